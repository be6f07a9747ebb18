// The two load lists of a truss definition for the design program: the dead
// loads (CRDeadLoad of CRDead records) and the live loads (CRLiveLoad of CRLive
// records). A truss holds one of each, stored with its definition; the project
// holds one of each as the default for new trusses.
#pragma once

#include "exchange/record_list.h"

// One dead load.
class CRDead : public CObject {
  DECLARE_SERIAL(CRDead)

 public:
  CRDead() = default;
  CRDead(int nKind, int nTextIndex, double dValue, double dFactor)
      : m_nKind(nKind), m_nTextIndex(nTextIndex), m_dValue(dValue), m_dFactor(dFactor) {}
  CRDead(const CRDead&) = default;
  CRDead& operator=(const CRDead&) = default;

  // Kind and text index as 16 bits, the value, and the factor (294 on).
  void Serialize(CArchive& ar) override;

  int m_nKind = 0;
  // Selects the record's name text once the list is exchanged in its list form.
  int m_nTextIndex = 0;
  double m_dValue = 0;
  double m_dFactor = 0;
};

// The load factor every dead load had before files stored one: the single
// precision value of 1.2.
inline constexpr double kDefaultDeadFactor = static_cast<double>(1.2f);

class CRDeadLoad : public CRRecordList<CRDead> {
  DECLARE_SERIAL(CRDeadLoad)

 public:
  // The default set.
  CRDeadLoad();

  // Four records (kinds 0 to 3: 750, 300, 300, 900, factor 1.2), active and
  // in the default form.
  void vSetDefaults();
  // The other list's records and active flag (not its default-form flag).
  void vAssign(const CRDeadLoad& other);
  void vAddRecord(int nKind, int nTextIndex, double dValue, double dFactor);
  // Value and factor of the first record of the kind; 0 when none.
  double dGetValue(int nKind) const;
  double dGetFactor(int nKind) const;
  // Sets the field of every record of the kind.
  void vSetValue(int nKind, double dValue);
  void vSetFactor(int nKind, double dFactor);
  // The name of a kind: in the default form the kind's own string; else the
  // text the last record of the kind selects (kind 999 has a string of its
  // own); empty when no record has the kind.
  CString sGetKindText(int nKind) const;

  // Nothing below 117: the count, the records and the active flag (124 on).
  // Reading a list of at most three records with a kind 0 adds the kind 3
  // record that older programs did not keep.
  void Serialize(CArchive& ar) override;
};

// One live load.
class CRLive : public CObject {
  DECLARE_SERIAL(CRLive)

 public:
  CRLive() = default;
  CRLive(int nKind, int nSubKind, double dValue, double dFactor, bool bFlag)
      : m_nKind(nKind), m_nSubKind(nSubKind), m_dValue(dValue), m_dFactor(dFactor), m_bFlag(bFlag ? 1 : 0) {}
  CRLive(const CRLive&) = default;
  CRLive& operator=(const CRLive&) = default;

  // Its case number: 2 x (kind - 1) + sub-kind for kinds 1 to 3 and sub-kinds
  // 0 to 2, else 0.
  int nGetCase() const;
  // Kind and sub-kind as 16 bits, value, factor, and the flag byte (445 on).
  void Serialize(CArchive& ar) override;

  int m_nKind = 0;
  int m_nSubKind = 0;
  double m_dValue = 0;
  double m_dFactor = 0;
  BYTE m_bFlag = 0;
};

class CRLiveLoad : public CRRecordList<CRLive> {
  DECLARE_SERIAL(CRLiveLoad)

 public:
  // The default set.
  CRLiveLoad();

  // One record per case 1 to 6 (value 0, factor 1, flag off), in the default form.
  void vSetDefaults();
  // The (kind, sub-kind) of a case number; (0, 0) for other numbers.
  static void vCaseToKind(int nCase, int& nKind, int& nSubKind);
  // The other list's records and its flag of older files.
  void vAssign(const CRLiveLoad& other);
  void vAddRecord(int nKind, int nSubKind, double dValue, double dFactor, bool bFlag);
  // The first record of a case, or null.
  const CRLive* pFindCase(int nCase) const;
  bool bHasCase(int nCase) const { return pFindCase(nCase) != nullptr; }
  bool bGetFlag(int nCase) const;
  double dGetValue(int nCase) const;
  double dGetFactor(int nCase) const;
  // Set the field of every record of the case.
  void vSetFlag(int nCase, bool bFlag);
  void vSetValue(int nCase, double dValue);
  void vSetFactor(int nCase, double dFactor);
  // Case number and sub-kind of record i (0 outside the list).
  int nGetCaseAt(int i) const;
  int nGetSubAt(int i) const;
  // The name of a case by the design-code file: its format applied to the
  // case's kind, a blank, and the word of its sub-kind. A format that asks
  // for anything but one whole number gives the kind as it is.
  static CString sGetCaseText(int nCase, const CString& sCodeFile);

  // Nothing below 117. From 445: the count and the records. Below 445 the
  // list holds no records of kind 3 and one flag for all records after them.
  void Serialize(CArchive& ar) override;

  // The flag of every record in files older than 445.
  int m_nOldFlag = 0;
};
