#include "truss/install.h"

#include <algorithm>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/meas_obj.h"
#include "truss/basic_truss.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "truss/truss_hooks.h"
#include "truss/truss_loads.h"

// The document's typed accessors of the truss arrays.
IMPLEMENT_DOC_RECORD(CRTrussAr, pGetTrussAr, m_pData->m_Trusses)
IMPLEMENT_DOC_RECORD(CRTrussAr, pGetBasicTrussAr, m_pData->m_BasicTrusses)
IMPLEMENT_DOC_RECORD(CRRimJoistData, pGetRimJoistSettings, m_pData->m_RimJoistSettings)
IMPLEMENT_DOC_RECORD(CRFloorTrussData, pGetFloorTrussSettings, m_pData->m_FloorTrussSettings)

CRTrussAr* CVogDoc::pGetAllTrusses() {
  pRefillAllTrusses();
  return m_pData->m_AllTrusses.pAs<CRTrussAr>();
}

namespace {

// A truss point for a reference: the end of a ply's centre line, or an
// outline corner counted from that end, with the end's height as z.
void vTrussRefPnt(const CRIDTruss& ref, CGPoint& pnt) {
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

int nTrussPlyCount(const CRMeasObj& obj) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(&obj);
  return pTruss ? pTruss->m_nPlies : 0;
}

CObject* pNewPlmLayout() { return new CRPlmLayout; }

}  // namespace

void vInstallTruss() {
  // The grid printout's layout stands in the document's slot of that name.
  CRRecordFactory::vRegister("CRPlmData", &pNewPlmLayout);
  // The run-time classes register themselves by name (CRTruss, CRBasicTruss,
  // CRTrussAr, CRTrussPair, CRSteelBeamPlate); the references need the points.
  CRIDTruss::s_pfnGetPnt = &vTrussRefPnt;
  CRIDTruss::s_pfnGetPlyCount = &nTrussPlyCount;
  vInstallTrussRoofLinks();
  // The workstation's option flags live with the document's numbered settings.
  CRTrussHooks::Get().pfnOptionFlag = &bGetOption;
}
