// The named dimensions of a truss definition for the design program
// (CRDimensions of CRDimData): heel heights, overhang and hip-end measures,
// joist and wall-panel measures, 48 kinds. A truss holds one list, stored with
// its definition; the project holds one as the default for new trusses.
#pragma once

#include "exchange/record_list.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CRKbiSession;
class CRTruss;
class CVogDoc;

// The framework's array of unsigned integers.
using CUIntArray = CArray<UINT, UINT>;

class CRDimData : public CObject {
  DECLARE_SERIAL(CRDimData)

 public:
  CRDimData() = default;
  CRDimData(int nKind, int nGroup, int nValue) : m_nKind(nKind), m_nGroup(nGroup), m_nValue(nValue) {}
  CRDimData(const CRDimData&) = default;
  CRDimData& operator=(const CRDimData&) = default;

  // Kind, group and value as 16 bits (read unsigned), text 1, text 2 (163 on),
  // extra A and extra B (169 on), text 3 (391 on).
  void Serialize(CArchive& ar) override;

  int m_nKind = 0;
  int m_nGroup = 0;
  int m_nValue = 0;  // millimetres
  int m_nExtraB = 0;
  int m_nExtraA = -1;
  CString m_sText1;  // only kept and stored
  CString m_sText2;  // given to the design program
  CString m_sText3;  // appended to text 2 in the explicit exchange form
};

class CRDimensions : public CRRecordList<CRDimData> {
  DECLARE_SERIAL(CRDimensions)

 public:
  // The default set without a project.
  CRDimensions();

  // The number of kinds.
  static constexpr int kKinds = 48;

  // The 48 default records; with a document the design code's values.
  void vSetDefaults(const CVogDoc* pDoc);
  // The other list's records (without text 3) and its active, text and extra
  // flags (not its default-form flag).
  void vAssign(const CRDimensions& other);
  void vAddRecord(int nKind, int nGroup, int nValue, const CString& sText2, int nExtraA, int nExtraB,
                  const CString& sText3);
  // A default record of the new kind with the value of the first kind.
  void vAddCopy(int nFromKind, int nNewKind);
  // Kinds 10, 20 and 11 for the design code (a list with a record of kind 0 only).
  void vAdjustForCode(const CVogDoc* pDoc);

  // Value of the first record of the kind; 0 when none.
  int nGetValue(int nKind) const;
  // Largest value of the group; 0 when none.
  int nGetMaxValue(int nGroup) const;
  // Sets the value of every record of the kind.
  void vSetValue(int nKind, int nValue);
  // Appends the values of the group's records (emptying out first when bClear); their number.
  int nGetValuesOfGroup(int nGroup, CUIntArray& out, bool bClear) const;
  void vGetAllKinds(CUIntArray& out) const;
  int nGetExtraA(int nKind) const;
  void vSetExtraA(int nKind, int nValue);
  // Sets extra B (the fourth integer of a record) of every record of the kind.
  void vSetExtraB(int nKind, int nValue);
  CString sGetText2(int nKind) const;
  void vSetText2(int nKind, const CString& sText);
  CString sGetText3(int nKind) const;

  // The records a project of that file version holds.
  static int nGetDimCountForVersion(int v);
  // Completes a list read from an older file to the current kinds.
  void vComplete(int v, const CVogDoc* pDoc);

  // Nothing up to 116: the count (scrambled from 464 on), the records, then
  // the active (124 on), text (163 on) and extra flags (169 on) as bytes.
  // Writing below 338 stores only the records that version held.
  void Serialize(CArchive& ar) override;

  // The list in the truss's exchange file (the dimension section): writing
  // gives the three list flags and the web dimension, then the default
  // form's key per kind (the value through the truss's default dimension) or
  // the explicit form's numbered records; reading (pWrite null) replaces the
  // records by the explicit form's.
  void vExchange(CRKbiSession* pWrite, const CString& sPath, CVogDoc* pDoc, const CRTruss& truss);
  // The joist kinds 41 and 42 into the joist section of the file.
  void vWriteJoistDims(CRKbiSession& write, CVogDoc* pDoc, const CRTruss& truss) const;
  // "%d,%s,%d,%d" of the truss's web dimension record (value, text, extra A,
  // extra B; -1 for a value or extra whose flag is off); empty when the
  // truss's kind has none or the list is too short.
  CString sGetWebDim(const CRTruss& truss) const;

  int m_bTextFlag = 0;
  int m_bExtraAFlag = 0;
  int m_bExtraBFlag = 0;

 private:
  // The text a record gives the design program: text 2 with the text flag,
  // else empty, and a blank for an empty text.
  CString sExchangeText(const CRDimData& r) const;
  // "%d,%s,%d,%d" of the record with the value given.
  CString sKindValue(const CRDimData& r, int nValue) const;
};

// The key of a kind in the default form; empty for kind 11 (not exchanged).
CString sGetDimKey(int nKind);
// The kind whose key a record at position k of the default set is written
// under for the truss; -1 when the truss's kind does not use it.
int nMapDimKind(int k, const CRTruss& truss);
// Whether a dimension kind applies to the type (flat type index of the
// project's formats; no type without a project) with the option and the
// attic flag.
bool bKindAppliesToType(CVogDoc* pDoc, int nKind, int nTypeIndex, int nOption, bool bAttic);
// Whether the property pages show the kind at all.
bool bKindShown(int nKind, const CVogDoc* pDoc, bool bFlag);

// 48 for the design codes 2 and 104, 47 for 3 and 102, else 45.
int nGetCodeWidth(int nCode);
