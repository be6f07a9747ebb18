// The bracing record list of a truss definition (CRBracing of CRBracData): how
// the design program is to brace the truss's chords and webs. A truss holds one,
// stored with its definition; the project holds one as the default for new trusses.
#pragma once

#include "exchange/record_list.h"
#include "platform/tstring.h"

class CRKbiSession;

class CRBracData : public CObject {
  DECLARE_SERIAL(CRBracData)

 public:
  CRBracData() = default;
  CRBracData(int nKind, int nSecond, int nThird, int nFourth, double dReal, int nFifth)
      : m_nKind(nKind), m_nSecond(nSecond), m_nThird(nThird), m_nFourth(nFourth), m_nFifth(nFifth), m_dReal(dReal) {}
  CRBracData(const CRBracData&) = default;
  CRBracData& operator=(const CRBracData&) = default;

  // Kind, second, third and fourth as 16 bits (read unsigned), the real, and
  // the fifth as 32 bits (356 on).
  void Serialize(CArchive& ar) override;

  int m_nKind = 0;
  int m_nSecond = 0;
  int m_nThird = 0;
  int m_nFourth = 0;
  int m_nFifth = 0;
  double m_dReal = 0;
};

class CRBracing : public CRRecordList<CRBracData> {
  DECLARE_SERIAL(CRBracing)

 public:
  // The default set.
  CRBracing();

  // Five records, active and in the default form.
  void vSetDefaults();
  // The other list's records and active flag (not its default-form flag).
  void vAssign(const CRBracing& other);
  void vAddRecord(int nKind, int nSecond, int nThird, int nFourth, double dReal, int nFifth);
  // Fourth integer of the first record of the kind; 0 when none.
  int nGetFourthOfKind(int nKind) const;
  // Sets the real of every record of the kind.
  void vSetReal(int nKind, double dReal);
  // Sets the fourth integer of every record of the kind.
  void vSetValue(int nKind, int nValue);
  // Real of the first record whose second integer is the key; 0 when none.
  double dGetRealOfSecond(int nKey) const;
  // The second integer of the first record of the kind; the kind itself when
  // a record of kind 0 comes before it; 0 when none matches.
  int nMapKind(int nKind) const;

  // The list in the truss's exchange file (the dimension section): reading
  // (pWrite null) replaces the records by the explicit form's; writing, only
  // while the list is active, gives the explicit form, or the default form's
  // short keys while the list holds the defaults.
  void vExchange(CRKbiSession* pWrite, const CString& sPath);

  // Nothing below 117: the count, the records and the active flag (124 on).
  // Below 376 the default form is written without its sixth record, and
  // reading adds what older programs did not keep.
  void Serialize(CArchive& ar) override;
};
