#include "truss/truss_provides.h"

#include <algorithm>

#include "model/meas_obj.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

void CRTrussesForModel::vGetTrussPoint(const CRIDTruss& ref, CGPoint& pnt) {
  pnt = CGPoint();
  const auto* pTruss = dynamic_cast<const CRTruss*>(ref.pGetObj());
  if (!pTruss) return;
  const int nEnd = ref.m_nEnd == 1 ? 1 : 0;
  int nPly = ref.m_nPly;
  if (nPly >= pTruss->m_nPlies) nPly = 0;
  if (nPly >= 0 || ref.m_nCorner < 0) {
    pnt = pTruss->pntGetSideEnd(nPly, nEnd, 1);
  } else {
    CGPoint corners[6];
    const int n = pTruss->nGetOutlinePoints(corners);
    const int g = CRTruss::nGetFirstLongSide(corners, n, pTruss->dGetAngle());
    const int i = nEnd == 0 ? std::min<int>(ref.m_nCorner, g) : g + 1 + std::min<int>(ref.m_nCorner, n - g - 1);
    pnt = corners[std::clamp(i, 0, std::max(n - 1, 0))];
  }
  pnt.z = pTruss->m_dHeight[nEnd];
}

int CRTrussesForModel::nGetPlyCount(const CRMeasObj& obj) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(&obj);
  return pTruss ? pTruss->m_nPlies : 0;
}

void CRTrussesForRoof::vReleaseTrussEnd(CObject& obj, CRRoofSurfaceLine& line) {
  if (auto* pTruss = dynamic_cast<CRTruss*>(&obj)) pTruss->vClearLinkTo(&line);
}
