#include "marks/design_supports.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "exchange/kbi_geometry.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/end_heights.h"
#include "marks/kind_tests.h"
#include "marks/outline_queries.h"
#include "marks/roof_queries.h"
#include "marks/support_search.h"
#include "model/common_settings.h"
#include "roof/roof_surface.h"
#include "truss/support_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "walls/wall.h"

namespace {

// The crossings the rest test accepts lie within rounding (0.05 at most) of
// the segment and of the outline's edges: a box this much wider holds them.
constexpr double kSupportReachMargin = 10;

}  // namespace

bool bRestsOnWallOf(CVogDoc& doc, const CRTruss& t, const CRTruss& other) {
  CGPoint x;
  if (!bIntersectDir(pntGetOuterEnd(t, 0), t.dGetAngle(), other.m_pntEnd[0], other.dGetAngle(), x)) return false;
  CGPointArray walls;
  vGetWallCrossingsEx(doc, other, walls, nullptr, nullptr, true);
  // The wall bearings run along the other truss from its outer end 0.
  const double xAlong = dProjectOnDir(pntGetOuterEndOnSide(other, 0, -1), other.dGetAngle(), x);
  for (int i = 0; i + 1 < walls.GetSize(); i += 2)
    if (bBetween(walls[i].x, walls[i + 1].x, xAlong, 0.2)) return true;
  return false;
}

bool bHangsOn(CVogDoc& doc, const CRTruss& t, int nEnd, const CRTruss& other) {
  const int e = nEnd & 1;
  const CRTrussLoads* pLoads = t.pGetLoads();
  const bool bCarried = t.bEndAtLink(e) && pLoads && pLoads->m_pEndSupport[e] == &other;
  if (!bCarried) {
    if (t.pGetLink(e) != &other) return false;
    const bool bAnyCarrier =
        bIsUkCode(doc.m_nDesignCode) && (t.m_nMainType == kMainTypeInfill || t.m_nMainType == kMainTypeJoist);
    if (!bAnyCarrier && !other.bIsGirder()) return false;
  }
  return !bRestsOnWallOf(doc, t, other);
}

bool bGetHangerHeight(CVogDoc& doc, const CRTruss& t, const CRTruss& other, int nEnd, const CGPoint& pnt,
                      double& dHeight) {
  if (!bHangsOn(doc, t, nEnd, other)) return false;
  if (bGetCeilingHeight(doc, other, pnt, t.dGetAngle(), dHeight, nullptr)) return true;
  return bGetCeilingHeight(doc, t, other.m_pntEnd[0], other.dGetAngle(), dHeight, nullptr);
}

bool bSetCarrierAtEnd(CVogDoc&, CRTruss& t, int nEnd, CRTruss* pCarrier) {
  const int n = nEnd & 1;
  CRTrussLoads* pLoads = t.pGetLoads();
  if (!pCarrier || pCarrier == &t || !pLoads || !pLoads->m_bEndSupported[n]) return false;
  CGPoint x;
  if (!t.lnGetLine().bCrossing(pCarrier->lnGetLine(), x) || x.dDist2D(pLoads->m_pntEndSupport[n]) > 300.0) return false;
  pLoads->m_pEndSupport[n] = pCarrier;
  pLoads->m_nEndSupportIdx[n] = -1;
  return true;
}

void vGetCandidateTrusses(CVogDoc& doc, const CRTruss& t, CObArray& out) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  if (!pAll) return;
  const bool bAllLayers = doc.nGetCommonShort(kCommonShortAllLayersForTruss) != 0;
  for (CObject* o : *pAll) {
    const auto* u = dynamic_cast<const CRTruss*>(o);
    if (u && u != &t && (bAllLayers || u->nGetLayer() == t.nGetLayer())) out.Add(o);
  }
}

void vGetSupports(CVogDoc& doc, const CRTruss& t, const CGPointArray& bearings, CRSupportDataAr& out) {
  // The first truss of a pair bears where its pair places it, a rule that
  // waits for the pair's own supports: it gets none from other trusses.
  if (const CRTrussPair* pPair = t.pGetPair(); pPair && pPair->bIsFirst(&t)) return;
  if (CRTrussKind(&t).bIsInfillPost()) return;
  double dLowest = 0;
  for (int i = 0; i < bearings.GetSize(); ++i) dLowest = i == 0 ? bearings[i].z : std::min(dLowest, bearings[i].z);
  const double dBase = t.m_dHeight[0];
  if (t.m_dExtraLength > 0) dLowest = dBase;
  const double dAngle = t.dGetAngle();
  const CGPoint o = pntGetOuterEndOnSide(t, 0, -1);
  CGPoint p;
  // The design origin lies before the outer end by the start extension.
  vPolarPnt(o, t.m_dExtraLength, dAngle + 180, p);
  const CGPoint q = pntGetOuterEnd(t, 1);
  const CRTrussLoads* pLoads = t.pGetLoads();
  const bool bTypeIndex4 = t.nGetTypeIndex(&doc) == 4;
  // A truss gives a support only where it carries an end (its link or the
  // recorded carrier) or where the line from o to q crosses its outline.
  CRPlanBox reach;
  reach.vAdd(o);
  reach.vAdd(q);
  reach.vGrow(kSupportReachMargin);
  CObArray candidates;
  vGetCandidateTrussesNear(doc, t, reach,
                           {t.pGetLink(0), t.pGetLink(1), pLoads ? pLoads->m_pEndSupport[0] : nullptr,
                            pLoads ? pLoads->m_pEndSupport[1] : nullptr},
                           candidates);
  for (CObject* c : candidates) {
    const CRTruss& other = *static_cast<const CRTruss*>(c);
    const double w = other.dGetPlanWidth();
    if (bMayCarry(t, other)) {
      double h = 0;
      if (bGetHangerHeight(doc, t, other, 0, p, h)) {
        const bool bRecorded = pLoads && pLoads->m_pEndSupport[0] == &other;
        const double x0 = bRecorded ? dProjectOnDir(o, dAngle, pLoads->m_pntEndSupport[0]) : t.m_dExtraLength;
        out.vAddSupport(CGPoint(x0, 0, h - dBase), CGPoint(x0 + w, 0, h - dBase), other);
        continue;
      }
      if (bGetHangerHeight(doc, t, other, 1, p, h)) {
        const bool bRecorded = pLoads && pLoads->m_pEndSupport[1] == &other;
        const double x1 =
            t.m_dExtraLength + (bRecorded ? dProjectOnDir(o, dAngle, pLoads->m_pntEndSupport[1]) : o.dDist2D(q));
        out.vAddSupport(CGPoint(x1 - w, 0, h - dBase), CGPoint(x1, 0, h - dBase), other);
        continue;
      }
    }
    CGPoint a;
    CGPoint b;
    if (!bRestsOnKind(bTypeIndex4, other) || !bGetRestSegment(doc, other, &t, o, q, a, b)) continue;
    CGPoint ra;
    CGPoint rb;
    vRotateAbout(o, a, -dAngle, ra);
    vRotateAbout(o, b, -dAngle, rb);
    if (rb.x < ra.x) std::swap(ra, rb);
    // Girders and beams give their own heights; the others carry at the lowest bearing.
    const bool bOwnHeight =
        other.m_nMainType == kMainTypeRafter || other.m_nMainType == kMainTypeBeam || CRTrussKind(&other).bIs5Sub3();
    const double g = bOwnHeight ? dBase : -dLowest;
    out.vAddSupport(CGPoint(ra.x - o.x, ra.y - o.y, a.z - g), CGPoint(rb.x - o.x, rb.y - o.y, b.z - g), other);
  }
  out.vDropCovered();
}

bool bGetNearestWall(CVogDoc& doc, const CRTruss& t, const CObArray& walls, double& dHeight) {
  bool bFound = false;
  const auto vOffer = [&](double h) {
    if (!bFound || h < dHeight) dHeight = h;
    bFound = true;
  };
  for (CObject* o : walls) {
    auto* w = dynamic_cast<CRWall*>(o);
    CGPointArray cuts;
    if (w && w->nCutLine(t.m_pntEnd[0], t.m_pntEnd[1], cuts, true, false) > 0 && cuts.GetSize() > 0) vOffer(cuts[0].z);
  }
  if (bIs0or8or10or11(t)) {
    CGPoint p;
    vPolarPnt(pntGetOuterEndOnSide(t, 0, -1), t.m_dExtraLength, t.dGetAngle() + 180, p);
    // An end hangs only on its link or on the carrier recorded for it.
    const CRTrussLoads* pLoads = t.pGetLoads();
    CObArray candidates;
    vGetRelatedCandidates(doc, t,
                          {t.pGetLink(0), t.pGetLink(1), pLoads ? pLoads->m_pEndSupport[0] : nullptr,
                           pLoads ? pLoads->m_pEndSupport[1] : nullptr},
                          candidates);
    for (CObject* c : candidates) {
      const CRTruss& other = *static_cast<const CRTruss*>(c);
      if (!bIs0or8or10or11(other)) continue;
      for (int e = 0; e < 2; ++e) {
        double h = 0;
        if (bGetHangerHeight(doc, t, other, e, p, h)) vOffer(h);
      }
    }
  }
  return bFound;
}

bool bHeightOnWalls(CVogDoc& doc, const CRTruss& t, double& dHeight) {
  CObArray* pWalls = doc.pGetWallAr();
  if (!pWalls) return false;
  bool bFound = false;
  double dNearest = 0;
  for (CObject* o : *pWalls) {
    auto* w = dynamic_cast<CRWall*>(o);
    CGPointArray cuts;
    if (!w || w->nCutLine(t.m_pntEnd[0], t.m_pntEnd[1], cuts, true, false) <= 0) continue;
    for (const CGPoint& c : cuts) {
      const double d = t.m_pntEnd[0].dDist2D(c);
      if (bFound && d >= dNearest) continue;
      bFound = true;
      dNearest = d;
      dHeight = c.z;
    }
  }
  return bFound;
}

bool bGetBearingHeightAt(CVogDoc& doc, const CRTruss& c, const CGPoint& pnt, double dAngle, double& dHeight) {
  CGPointArray pairs;
  vGetWallCrossingsEx(doc, c, pairs, nullptr, nullptr, true);
  if (pairs.GetSize() < 2) return false;
  // Midpoints in the truss's frame (x along it from its design origin, z above its base).
  const auto mid = [&pairs](int i) { return pairs[2 * i].vGetMid(pairs[2 * i + 1]); };
  const int n = pairs.GetSize() / 2;
  const CGPoint a = c.pntGetEnd(0);
  const CGPoint b = c.pntGetEnd(1);
  const CGPoint origin = pntGetOuterEnd(c, 0);
  // Along the truss a midpoint's x stands for its plan place.
  const auto place = [&](const CGPoint& m) {
    CGPoint p;
    vPolarPnt(origin, m.x - c.m_dExtraLength, c.dGetAngle(), p);
    return p;
  };
  // The bearings nearest to either end. (Taking the one farthest from end 1
  // as the second would take the bearing nearest end 0 twice, and the height
  // would never follow the truss.)
  int nNear0 = 0;
  int nNear1 = 0;
  for (int i = 1; i < n; ++i) {
    if (place(mid(i)).dDist2D(a) < place(mid(nNear0)).dDist2D(a)) nNear0 = i;
    if (place(mid(i)).dDist2D(b) < place(mid(nNear1)).dDist2D(b)) nNear1 = i;
  }
  double z = mid(nNear0).z;
  if (n > 1) {
    CGPoint x;
    if (!bIntersectDir(pnt, dAngle, a, c.dGetAngle(), x)) return false;
    CGPoint turned;
    vRotateAbout(origin, x, -c.dGetAngle(), turned);
    const double s = turned.x - origin.x + c.m_dExtraLength;
    const CGPoint m0 = mid(nNear0);
    const CGPoint m1 = mid(nNear1);
    z = std::fabs(m1.x - m0.x) > 1e-9 ? dYAtX(m0.x, m0.z, m1.x, m1.z, s) : m0.z;
  }
  // The truss keeps no fixed height of its own to add.
  dHeight = z + c.m_dHeight[0];
  return true;
}

void vGetEndWalls(CVogDoc& doc, const CRTruss& t, CGPointArray& out, CRDoubleAr& heights) {
  if (CRTrussKind(&t).bIsInfillPost()) return;
  CObArray walls;
  doc.vGetWallsForTruss(const_cast<CRTruss*>(&t), walls);
  const CGPoint outer[2] = {pntGetOuterEnd(t, 0), pntGetOuterEnd(t, 1)};
  const double z0 = t.m_dHeight[0];
  for (int nEnd = 0; nEnd < 2; ++nEnd) {
    CRWall* pFire = nullptr;
    for (CObject* p : walls)
      if (auto* w = dynamic_cast<CRWall*>(p); w && bFireWallAcross(*w, outer[nEnd], outer[1 - nEnd])) {
        pFire = w;
        break;
      }
    if (!pFire) continue;
    CGPoint P = t.pntGetEnd(nEnd);
    double h = pFire->dGetEndHeight(0, 1);
    if (const CRRoofSurface* s = pGetFirstSurfaceAt(doc, P)) {
      s->vSetPointHeight(P);
      h = P.z;
    }
    const double z = h - z0;
    vAddFireWallEnd(t, nEnd, z, out);
    heights.Add(pFire->dGetEndHeight(0, 0));
  }
}
