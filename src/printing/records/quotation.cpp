#include "printing/records/quotation.h"

#include "document/vogdoc.h"
#include "platform/archive.h"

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
    m_nType = w == 0xFFFF ? -1 : w;
  }
  vStoreOrLoad(ar, m_sName);
  vStoreOrLoad(ar, m_sQuantity);
  vStoreOrLoad(ar, m_sUnit);
  vStoreOrLoad(ar, m_dUnitPrice);
  vStoreOrLoad(ar, m_dUnitTime);
  vStoreOrLoad(ar, m_dHourRate);
  if (ar.nGetVersion() > kVerQuoRoofProfit)
    vStoreOrLoad(ar, m_dProfitPct);
  else if (ar.IsLoading())
    m_dProfitPct = 0;
}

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
