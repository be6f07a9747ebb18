#include "loads/truss_load_services.h"

#include <cmath>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "loads/end_supports.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/metal_work.h"
#include "marks/design_supports.h"
#include "marks/load_lines.h"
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

namespace {

// The slope of a load-line segment in the truss's frame, in degrees: rising
// towards end 1 positive.
double dApexSlope(const CGPoint& a, const CGPoint& b) { return std::atan2(b.z - a.z, b.x - a.x) * 180.0 / M_PI; }

// The apex of load-line segments (points 2k and 2k + 1 in the truss's frame):
// the end of a segment rising by 1 or more where a segment falling by 1 or
// more starts; a single segment gives its higher end (none when it is level
// within 1). The slopes towards end 0 and end 1 come with it; a side without
// a segment has slope 0.
bool bFindApexOfLoadLine(const CGPointArray& w, CGPoint& apex, double& dRising, double& dFalling) {
  const int n = w.GetSize() / 2;
  if (n == 1) {
    const CGPoint& a = w[0];
    const CGPoint& b = w[1];
    if (std::fabs(b.z - a.z) < 1) return false;
    const double s = dApexSlope(a, b);
    apex = b.z > a.z ? b : a;
    dRising = b.z > a.z ? s : 0;
    dFalling = b.z > a.z ? 0 : s;
    return true;
  }
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = w[2 * i];
    const CGPoint& b = w[2 * i + 1];
    if (b.z - a.z < 1) continue;
    for (int j = 0; j < n; ++j) {
      const CGPoint& c = w[2 * j];
      const CGPoint& d = w[2 * j + 1];
      if (j == i || c.z - d.z < 1) continue;
      if (std::fabs(c.x - b.x) > 1 || std::fabs(c.z - b.z) > 1) continue;
      apex = b;
      dRising = dApexSlope(a, b);
      dFalling = dApexSlope(c, d);
      return true;
    }
  }
  return false;
}

}  // namespace

// The apex of the load line of side 0, in plan: its x along the truss from
// where the load line starts (the outer end of the middle line at end 0,
// moved out by the origin shift), its height above end 0 as z.
bool CRLoadsForTrusses::bLoadLineApex(CVogDoc& doc, const CRTruss& truss, CGPoint& apex, double& dSlope0,
                                      double& dSlope1) {
  CGPointArray line;
  vGetLoadLine(doc, truss, line, 0);
  CGPoint top;
  if (!bFindApexOfLoadLine(line, top, dSlope0, dSlope1)) return false;
  CGPoint start;
  vPolarPnt(pntGetOuterEndOnSide(truss, 0, 1), truss.m_dExtraLength, truss.dGetAngle() + 180, start);
  vPolarPnt(start, top.x, truss.dGetAngle(), apex);
  apex.z = top.z;
  return true;
}

bool CRLoadsForTrusses::bNearestWallHeight(CVogDoc& doc, const CRTruss& truss, double& dHeight) {
  CObArray walls;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (CObject* p : *pWalls) walls.Add(p);
  return bGetNearestWall(doc, truss, walls, dHeight);
}

void CRLoadsForTrusses::vMetalWorkItems(const CRTruss& truss, CObArray& items) {
  CVogDoc* pDoc = pDocOf(truss);
  CRMetalWorkData* pData = pDoc ? pDoc->pGetMetalWorkData() : nullptr;
  const CRMetalWorkList* pList = pData ? pData->pFind(truss.sGetDesignName()) : nullptr;
  if (!pList) return;
  for (const auto& m : *pList) items.Add(m.get());
}

// Only the marks of classes the project shows can be found.
bool CRLoadsForTrusses::bMetalWorkFindNearest(const CObject& item, const CRTruss& truss, const CGPoint& pnt,
                                              double& dDist, int& nIndex) {
  const auto* m = dynamic_cast<const CRMetalWork*>(&item);
  CVogDoc* pDoc = pDocOf(truss);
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
  if (nMain == kMainTypeRoofCutBeam || nMain == kMainTypeWindBrace || nMain == kMainTypeLadder ||
      nMain == kMainTypeSpandrel || nMain == kMainTypeWallPanel)
    return false;
  if (nMain == kMainTypeCommon && kind.nGetSub() == 4) return false;
  if (nMain == kMainTypeInfill && kind.nGetSub() == 16) return true;
  if (nMain == kMainTypeInfill && !kind.bIs5Side0()) return false;
  const CRTrussPair* pPair = truss.pGetPair();
  return !pPair || !pPair->bIsSecond(&truss);
}

// The stretch of the truss's outer line under the chord rectangle, pulled
// back to the wall plates that carry it.
CObject* CRLoadsForTrusses::pNewRovingLoadLine(CRTruss& truss, const CGPointArray& rect, const CGLine& outer) {
  CVogDoc* pDoc = pDocOf(truss);
  CGLine line;
  truss.lnGetRovingLine(line, pDoc, rect, outer);
  return new CRRovingLoadLine(pDoc, &truss, line);
}

void CRLoadsForTrusses::vGetSupportPositions(const CRTruss& truss, int nSide, std::vector<CRSupportPos>& out) {
  truss.vGetSupportPositions(pDocOf(truss), nSide, out);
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
