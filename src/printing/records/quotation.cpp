/*
 * Prices the lines of the roof quotation, and stores these lines and the cost figures of trusses.
 * A line keeps no computed result: the caller hands in the measured quantities, the text in
 * m_sQuantity corrects them, and the price follows from the corrected quantity. Quantities and
 * corrections are texts, and dQuoNumber turns them into numbers, so its reading rules decide what
 * a typed correction is worth.
 */
#include "printing/records/quotation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/string_ids.h"
#include "util/format.h"

IMPLEMENT_SERIAL(CRQuoRoof, CObject, 1)
IMPLEMENT_SERIAL(CRQuoTruss, CRObject, 1)
IMPLEMENT_SERIAL(CRQuoRoofAr, CObArray, 1)
IMPLEMENT_SERIAL(CRQuoTrussAr, CObArray, 1)

IMPLEMENT_DOC_RECORD(CRQuoRoofAr, pGetQuoRoofAr, m_pData->m_QuoRoofs)
IMPLEMENT_DOC_RECORD(CRQuoTrussAr, pGetQuoTrussAr, m_pData->m_QuoTrusses)

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRQuoRoof::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(m_nType == -1 ? 0xFFFF : m_nType);
  } else {
    WORD w = 0;
    ar >> w;
    // A WORD widens without a sign, so -1 has to be restored by hand. As 65535 the line would
    // still have type index 18, but vSetUnit, which tests for -1, would ignore its unit.
    m_nType = w == 0xFFFF ? -1 : w;
  }
  vStoreOrLoad(ar, m_sName);
  vStoreOrLoad(ar, m_sQuantity);
  vStoreOrLoad(ar, m_sUnit);
  vStoreOrLoad(ar, m_dUnitPrice);
  vStoreOrLoad(ar, m_dUnitTime);
  vStoreOrLoad(ar, m_dHourRate);
  // The comparison is strict: version 240 itself has no mark-up, and such a line loads with 0.
  if (ar.nGetVersion() > kVerQuoRoofProfit)
    vStoreOrLoad(ar, m_dProfitPct);
  else if (ar.IsLoading())
    m_dProfitPct = 0;
}

// The total is the last parameter but stands before the areas among the members. All figures are
// doubles, so the compiler does not notice swapped arguments.
CRQuoTruss::CRQuoTruss(const CString& sMark, double dTimber, double dPlate, double dTreat, double dPressSetup,
                       double dPressTime, double dCutSetup, double dCutTime, double dArea, double dOpeningArea,
                       double dTotal)
    : m_sMark(sMark),
      m_dTimber(dTimber),
      m_dPlate(dPlate),
      m_dTreat(dTreat),
      m_dPressSetup(dPressSetup),
      m_dPressTime(dPressTime),
      m_dCutSetup(dCutSetup),
      m_dCutTime(dCutTime),
      m_dTotal(dTotal),
      m_dArea(dArea),
      m_dOpeningArea(dOpeningArea) {}

// The total sits between the treatment cost and the times. On loading, a figure behind a gate
// keeps what the record held, which is 0 in a new one.
void CRQuoTruss::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  vStoreOrLoad(ar, m_sMark);
  vStoreOrLoad(ar, m_dTimber);
  vStoreOrLoad(ar, m_dPlate);
  if (v >= kVerQuoTrussTreat) vStoreOrLoad(ar, m_dTreat);
  vStoreOrLoad(ar, m_dTotal);
  if (v >= kVerQuoTrussTimes) {
    vStoreOrLoad(ar, m_dPressSetup);
    vStoreOrLoad(ar, m_dPressTime);
    vStoreOrLoad(ar, m_dCutSetup);
    vStoreOrLoad(ar, m_dCutTime);
  }
  if (v >= kVerQuoTrussAreas) {
    vStoreOrLoad(ar, m_dArea);
    vStoreOrLoad(ar, m_dOpeningArea);
  }
}

CRQuoTruss* CRQuoTrussAr::pFind(const CString& sMark) const {
  for (CObject* p : *this)
    if (p && static_cast<CRQuoTruss*>(p)->m_sMark.CompareNoCase(sMark) == 0) return static_cast<CRQuoTruss*>(p);
  return nullptr;
}

double dQuoNumber(const CString& s) {
  // Leading blanks, a sign, digits with one point: what a cell's leading
  // numeric part can be; anything after it is ignored.
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool bDigits = false;
  while (*p >= '0' && *p <= '9') ++p, bDigits = true;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, bDigits = true;
  }
  // A lone sign or point is no number, while ".5" and "5." are.
  if (!bDigits) return 0;
  // Only the scanned span reaches strtod, which would otherwise accept more: "1e3" gives 1 and
  // "0x10" gives 0.
  return std::strtod(std::string(start, p).c_str(), nullptr);
}

double dRoundCents(double d) {
  // The nearest cent, a half away from zero; the small allowance keeps a
  // half that binary fractions show as 0.00499999 a half.
  const double c = std::fabs(d) * 100.0;
  // 1.005 times 100 comes out just under 100.5; the allowance of about 0.0000001 lifts it over the
  // half, and the result is 1.01. It grows with the amount, as the binary error does.
  const double r = std::floor(c + 0.5 + 1e-9 * std::max(1.0, c)) / 100.0;
  return d < 0 ? -r : r;
}

CString CRQuoRoof::sGetUnit() const {
  switch (m_nType) {
    case 3:
    case 9:
    case 15:
    case 16:
      return "m2";
    case 11:
    case 12:
      return sLoadString(IDS_LIST_COUNT_UNIT);
    default:
      return m_nType >= 1 && m_nType <= kQuoKindLast ? CString("m") : m_sUnit;
  }
}

CString CRQuoRoof::sGetQuantity(const CRQuoQuantities& measured, int nKind) { return measured.sGet(nKind); }

// With 12.5 measured and multiplier 2, the correction "-1" gives 12.5 + 2 x -1 = 10.5. "*1.1"
// gives 13.75, without the multiplier, which the measured text already includes. An own item
// measures 0, so its plain text times the multiplier is the whole quantity and a factor yields 0.
double CRQuoRoof::dGetTotalQuantity(const CRQuoQuantities& measured) const {
  const int nIndex = nGetTypeIndex();
  if (nIndex == 0) return 0;
  const double q = dQuoNumber(sGetQuantity(measured, nIndex));
  if (m_sQuantity.Find('*') < 0) return q + measured.m_nMultiplier * dQuoNumber(m_sQuantity);
  CString sFactor = m_sQuantity;
  sFactor.Remove('*');
  return dQuoNumber(sFactor) * q;
}

CString CRQuoRoof::sGetTotalQuantity(const CRQuoQuantities& measured) const {
  if (nGetTypeIndex() == 0) return CString();
  return sFormatFixed(dGetTotalQuantity(measured), 3);
}

double CRQuoRoof::dGetPrice(const CRQuoQuantities& measured) const {
  if (nGetTypeIndex() == 0) return 0;
  const double q = dGetTotalQuantity(measured);
  // Rounded once, at the end, from the unrounded quantity. Price 10, time 0.5, rate 40, quantity
  // 10.5 and mark-up 10 give 1.1 x (105 + 210) = 346.50.
  return dRoundCents((1.0 + m_dProfitPct / 100.0) * (m_dUnitPrice * q + m_dHourRate * m_dUnitTime * q));
}

void vGetQuoRoofTypeNames(CStringArray& names) {
  names.RemoveAll();
  names.Add(sLoadString(kIdsQuoNoQuantity));
  // Positions must equal type indexes, so the own item, whose text is the base itself, is added
  // last to land at 18.
  for (int i = 1; i <= kQuoKindLast; ++i) names.Add(sLoadString(kIdsQuoKindNameBase + i));
  names.Add(sLoadString(kIdsQuoKindNameBase));
}

void vGetQuoRoofTypeOrder(std::vector<int>& order) {
  // Holds each index from 0 to 18 once; a new kind needs a place here too.
  order = {0, 1, 2, 3, 9, 15, 16, 4, 17, 5, 6, 7, 8, 10, 12, 13, 14, 11, 18};
}

int nGetQuoRoofTypeBitmap(int nIndex) {
  switch (nIndex) {
    case 1:
      return 220;
    case 2:
      return 221;
    case 3:
      return 222;
    case 4:
    case 17:
      return 223;
    case 5:
      return 224;
    case 6:
      return 225;
    case 15:
      return 996;
    default:
      return 0;
  }
}

namespace {

CString sRescaled(double dFactor, const CString& s) {
  // A factor is independent of the multiplier in dGetTotalQuantity, so it must not be scaled here
  // either.
  if (s.Find('*') >= 0) return s;
  CString sOut;
  vFormatNumber(dQuoNumber(s) * dFactor, sOut, 3, 0);
  return sOut;
}

}  // namespace

CString sScaleQuantityText(int nFactor, const CString& s) { return sRescaled(nFactor, s); }

CString sUnscaleQuantityText(int nDivisor, const CString& s) {
  // A divisor of 0 leaves the number unscaled. With divisor 2, a shown "3" is stored as 1.5.
  return sRescaled(nDivisor == 0 ? 1.0 : 1.0 / nDivisor, s);
}
