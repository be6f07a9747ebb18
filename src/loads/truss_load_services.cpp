#include "loads/truss_load_services.h"

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "loads/end_supports.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/metal_work.h"
#include "marks/design_supports.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "walls/wall.h"

void CRLoadsForTrusses::vGetReceivers(const CRTruss& truss, CObArray& out) {
  const CRTrussLoads* L = truss.pGetLoads();
  if (!L) return;
  const auto add = [&](CRTruss* p) {
    if (p && p != &truss && out.Find(p) < 0) out.Add(p);
  };
  for (const auto& pair : L->m_aTargets) add(pair.first);
  for (const CRTransferData& t : L->m_aManual) add(t.m_pTruss);
}

bool CRLoadsForTrusses::bLoadLineApex(CVogDoc&, const CRTruss&, CGPoint&, double&, double&) { return false; }

bool CRLoadsForTrusses::bNearestWallHeight(CVogDoc& doc, const CRTruss& truss, double& dHeight) {
  CObArray walls;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (CObject* p : *pWalls) walls.Add(p);
  return bGetNearestWall(doc, truss, walls, dHeight);
}

void CRLoadsForTrusses::vMetalWorkItems(const CRTruss& truss, CObArray& items) {
  CVogDoc* pDoc = pGetCurrentDoc();
  CRMetalWorkData* pData = pDoc ? pDoc->pGetMetalWorkData() : nullptr;
  const CRMetalWorkList* pList = pData ? pData->pFind(truss.sGetDesignName()) : nullptr;
  if (!pList) return;
  for (const auto& m : *pList) items.Add(m.get());
}

// Only the marks of classes the project shows can be found.
bool CRLoadsForTrusses::bMetalWorkFindNearest(const CObject& item, const CRTruss& truss, const CGPoint& pnt,
                                              double& dDist, int& nIndex) {
  const auto* m = dynamic_cast<const CRMetalWork*>(&item);
  CVogDoc* pDoc = pGetCurrentDoc();
  if (!m || !pDoc || !m->bClassShown(*pDoc)) return false;
  return m->bFindNearest(truss, pnt, dDist, nIndex);
}

// Roving loads stand on side 0, the side a hoist line of side 0 may load:
// never beams, wind braces, ladders, spandrels, wall panels or valley
// trusses; of the infill kinds (16 always) those of side 0; of a pair only
// its first truss.
bool CRLoadsForTrusses::bTakesRovingLoads(const CRTruss& truss) {
  const CRTrussKind kind = truss.GetKind();
  const short nMain = kind.nGetMain();
  if (nMain == 3 || nMain == 4 || nMain == 6 || nMain == 7 || nMain == 9) return false;
  if (nMain == 0 && kind.nGetSub() == 4) return false;
  if (nMain == 5 && kind.nGetSub() == 16) return true;
  if (nMain == 5 && !kind.bIs5Side0()) return false;
  const CRTrussPair* pPair = truss.pGetPair();
  return !pPair || !pPair->bIsSecond(&truss);
}

// The stretch of the truss's outer line under the chord rectangle, pulled
// back to the wall plates that carry it.
CObject* CRLoadsForTrusses::pNewRovingLoadLine(CRTruss& truss, const CGPointArray& rect, const CGLine& outer) {
  CVogDoc* pDoc = pGetCurrentDoc();
  CGLine line;
  truss.lnGetRovingLine(line, pDoc, rect, outer);
  return new CRRovingLoadLine(pDoc, &truss, line);
}

void CRLoadsForTrusses::vGetSupportPositions(const CRTruss& truss, int nSide, std::vector<CRSupportPos>& out) {
  truss.vGetSupportPositions(pGetCurrentDoc(), nSide, out);
}

void CRLoadsForTrusses::vGetLoadMarkers(const CRTruss& truss, std::vector<CRLoadMarker>& out) {
  if (const CRTrussLoads* L = truss.pGetLoads())
    for (const CRStrongbackData& r : L->m_aStrongbacks) out.push_back({r.m_nState, r.m_pnt});
}

bool CRLoadsForTrusses::bGetEndPiece(const CRTruss& truss, int nEnd, CGPoint pnts[4]) {
  const CRTrussLoads* L = truss.pGetLoads();
  if (!L || !L->m_bEndSupported[nEnd & 1] || !truss.bEndAtLink(nEnd)) return false;
  int n = 0;
  return CREndSupports::bGetEndSupportQuad(truss, nEnd, pnts, n) && n == 4;
}

void CRLoadsForTrusses::vDrawLoadAreasOver(CVogDoc& doc, const CRTruss& truss, CDC* pDC, CRDrawContext& ctx) {
  for (const CObArray* pAreas : {&doc.m_pData->m_LoadAreas1, &doc.m_pData->m_LoadAreas2})
    for (CObject* p : *pAreas)
      if (const auto* pArea = dynamic_cast<const CRLoadArea*>(p)) pArea->vDrawTrussStrip(pDC, ctx, 1, truss);
}
