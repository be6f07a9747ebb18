/*
 * Converts stored quantities for display and back, and saves which unit was chosen for each.
 * CRUnit owns the converters and forwards each indexed call to one of them; that converter's
 * chosen unit then decides factor, name and decimals. Only the chosen unit numbers go to the
 * archive, by position, so the order of the converters is part of the file format.
 */
#include "model/units.h"

#include "util/format.h"

namespace {
enum : UINT { IDS_UNIT_KILONEWTON = 64938, IDS_UNIT_NEWTON = 64939 };
// The position is the unit number that dConvert tests and files store, so the order must stay.
constexpr UINT kDeadLoadUnitNames[] = {IDS_UNIT_KILONEWTON, IDS_UNIT_NEWTON};
}  // namespace

// --------------------------------------------------------- CRDeadLoadConverter

CString CRDeadLoadConverter::sGetUnitName() const {
  CStringArray names;
  vGetUnitNames(names);
  return names.GetAt(m_nUnit);
}

void CRDeadLoadConverter::vGetUnitNames(CStringArray& names) const {
  for (UINT nId : kDeadLoadUnitNames) {
    CString s;
    s.LoadString(nId);
    names.Add(s);
  }
}

double CRDeadLoadConverter::dConvert(double x, BOOL bDivide) const {
  // Unit 0 turns a stored 2500 into 2.5 with bDivide, and 2.5 back into 2500 without it.
  if (m_nUnit == 1) return x;
  return bDivide ? x / 1000.0 : x * 1000.0;
}

void CRDeadLoadConverter::vGetUnitRange(short& nMin, short& nMax) const {
  if (m_nUnit == 1) {
    nMin = 0;
    nMax = 1;
  } else {
    nMin = 2;
    nMax = 3;
  }
}

// ---------------------------------------------------------------------- CRUnit

CRUnit::CRUnit() { m_aConverters.Add(new CRDeadLoadConverter); }

CRUnit::~CRUnit() {
  // The constructor's Add handed over ownership; copying is deleted, so no second CRUnit shares
  // these pointers.
  for (CRUnitConverter* p : m_aConverters) delete p;
  m_aConverters.RemoveAll();
}

void CRUnit::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_aConverters.GetSize());
    for (const CRUnitConverter* p : m_aConverters) ar << static_cast<int>(p->nGetUnit());
    return;
  }
  DWORD nCount = 0;
  ar >> nCount;
  ar.CheckCount(nCount, sizeof(int));
  for (DWORD i = 0; i < nCount; ++i) {
    int nUnit = 0;
    ar >> nUnit;
    // Surplus entries are still read, so that the archive stands right for whatever follows; with
    // fewer entries, the remaining converters keep their units.
    if (i < static_cast<DWORD>(m_aConverters.GetSize())) m_aConverters.GetAt(static_cast<int>(i))->vSetUnit(nUnit);
  }
}

double CRUnit::dConvert(int i, double x, BOOL bDivide) const { return m_aConverters.GetAt(i)->dConvert(x, bDivide); }
CString CRUnit::sGetUnitName(int i) const { return m_aConverters.GetAt(i)->sGetUnitName(); }
void CRUnit::vGetUnitNames(int i, CStringArray& names) const { m_aConverters.GetAt(i)->vGetUnitNames(names); }
void CRUnit::vSetUnit(int i, int n) { m_aConverters.GetAt(i)->vSetUnit(n); }
int CRUnit::nGetUnit(int i) const { return m_aConverters.GetAt(i)->nGetUnit(); }

void CRUnit::vGetUnitRange(int i, short& nMin, short& nMax) const { m_aConverters.GetAt(i)->vGetUnitRange(nMin, nMax); }

bool CRUnit::bIsBaseUnit(BOOL bAlways) const { return bAlways || nGetUnit(0) == 0; }

CString CRUnit::sFormatLength(int nDecimals, double x) const {
  CString s;
  vFormatNumber(x, s, static_cast<short>(nDecimals), 0);
  if (nDecimals == 0) s += "mm";
  return s;
}

CString CRUnit::sFormatPnt(const CGPoint& p) const { return CString::Formatted("%.0f,%.0f", p.x, p.y); }
