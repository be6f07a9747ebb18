// CRFormats: the project's truss-mark formats. For each of the 12 type groups
// (main types 0 to 11) the sub-types with their names, the pattern new marks
// are made from, the start of their numbering, whether their marks are shown,
// whether they are offered for new trusses, and an own colour; the flat type
// index over all (main type, sub-type) pairs; and two values per hip-end
// sub-type (group 5).
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;
class CRTrussAr;
class CVogDoc;

class CRFormats : public CObject {
  DECLARE_SERIAL(CRFormats)

 public:
  static constexpr int kGroups = 12;

  // Empty arrays, then the defaults without a project.
  CRFormats();

  // ------------------------------------------------------------ flat type index
  int nGetTypeIndex(short nGroup, short nEntry) const;
  // The group and entry of a flat index (the last group takes any rest).
  void nSplitTypeIndex(int nIndex, short& nGroup, short& nEntry) const;
  int nGetGroupSize(short nGroup) const;

  // ------------------------------------------------------------ per entry
  // Getters outside the group raise CInvalidArgException; setters may append
  // at the end of the group and raise it beyond.
  CString sGetName(short nGroup, short nEntry) const;
  void vSetName(short nGroup, short nEntry, const CString& s);
  CString sGetPattern(short nGroup, short nEntry) const;
  void vSetPattern(short nGroup, short nEntry, const CString& s);
  CString sGetStart(short nGroup, short nEntry) const;
  void vSetStart(short nGroup, short nEntry, const CString& s);
  bool bShowMark(short nGroup, short nEntry) const;
  void vSetShowMark(short nGroup, short nEntry, bool b);
  // The entry is active, or (with trusses) a truss of the array has that kind.
  bool bIsActive(short nGroup, short nEntry, const CRTrussAr* pTrusses = nullptr) const;
  void vSetActive(short nGroup, short nEntry, bool b);
  // Whether the type may be chosen for a new truss (main type 4: never its
  // tilted sub-types 1 and 2); bFloorMode is the application's floor mode.
  bool bIsTypeOffered(short nGroup, short nEntry, const CRTrussAr* pTrusses, bool bFloorMode = false) const;
  bool bHasOwnColor(short nGroup, short nEntry) const;
  void vSetOwnColor(short nGroup, short nEntry, bool b);
  COLORREF nGetColor(short nGroup, short nEntry) const;
  void vSetColor(short nGroup, short nEntry, COLORREF c);

  // ------------------------------------------------------------ group 5 values and last types
  short nGetState(short nIndex) const;
  void vSetState(short nIndex, short nValue);
  double dGetReal(short nIndex) const;
  void vSetReal(short nIndex, double d);
  // When the index is the number of states: a state 0 and common real 28 there.
  void vAddGroup5Values(short nIndex, const CVogDoc* pDoc);
  // The common real holding the default timber thickness of a main type.
  static int nGetRealSetting(int nMainType);
  int nGetLastType(UINT nCommand) const;
  void vSetLastType(UINT nCommand, int nIndex);

  // ------------------------------------------------------------ marks
  // The next free mark of the type among the trusses.
  void sMakeMark(int nTypeIndex, const CRTrussAr& trusses, CString& sMark, const CVogDoc* pDoc) const;

  // ------------------------------------------------------------ life cycle and storage
  // The defaults for a design code (-1: none).
  void vReset(int nCode);
  // Loading: the groups in the file, then the types later versions added.
  // Storing: 12 groups (7 below 338), without the types the version being
  // written did not know (the reader of that version inserts them again).
  void Serialize(CArchive& ar) override;
  // Completes the group-5 values after reading and applies the workstation's
  // active flags (program INI path; empty: none).
  void vAfterRead(int v, const CVogDoc* pDoc, const CString& sIniPath);
  void vReadActive(const CString& sIniPath);
  void vWriteActive(const CString& sIniPath) const;

  // The default entry counts, names (catalogue texts) and patterns.
  static int nDefaultGroupSize(int nGroup);
  static CString sDefaultName(int nGroup, int nEntry);
  static CString sDefaultPattern(int nGroup, int nEntry, int nCode);
  // Whether a type is active by default for a design code.
  static bool bIsTypeAllowed(int nCode, int nGroup, int nEntry);
  // The workstation works with Stavmerin joists (group 8 then has other
  // patterns and no names); Kronfelt otherwise.
  static bool s_bStavmerin;

  struct CGroup {
    CStringArray names;
    CStringArray patterns;
    CStringArray starts;
    CArray<BOOL, BOOL> showMark;
    CArray<BOOL, BOOL> active;
    CArray<BOOL, BOOL> ownColor;
    CArray<COLORREF, COLORREF> color;
  };
  const CGroup& GetGroup(int nGroup) const { return m_aGroups[nCheckGroup(nGroup)]; }

 private:
  static int nCheckGroup(int nGroup);
  void vCheckEntry(short nGroup, short nEntry) const;
  // Index of a setter's entry: the end of the group appends an entry there.
  int nSetterEntry(short nGroup, short nEntry);
  void vInsertType(int nCode, int nGroup, int nEntry);
  void vRemoveType(CGroup& g, int nEntry) const;

  CGroup m_aGroups[kGroups];
  int m_nLastType[3] = {0, 0, 0};
  CArray<short, short> m_anStates;
  CArray<double, double> m_adReals;
};

// Whether a mark follows a pattern: 0 not, 1 with a number, 2 with letters,
// with the placeholder's part (nCode: the project's design code).
int nMatchPattern(const CString& sMark, const CString& sPattern, CString& sPart, int nCode = -1);
// 0 no placeholder, 1 "%" first, 2 "&" first, with its position.
int nFindPlaceholder(const CString& sPattern, int* pPosition);
// Kind 1: only digits; kind 2: only letters; others (and the empty text): true.
bool bIsAllOfKind(int nKind, const CString& s);
// The letters counted up by one (a, b, ... z, aa ...).
CString sNextLetters(const CString& s);
