#include "loads/support_records.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/support_rules.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "loads/end_supports.h"
#include "marks/design_supports.h"
#include "marks/hip_open.h"
#include "marks/kind_tests.h"
#include "marks/layout_policies.h"
#include "marks/load_lines.h"
#include "marks/outline_queries.h"
#include "marks/roof_queries.h"
#include "marks/support_search.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_small_ops.h"

namespace {

bool bIsKind(const CRTruss& t, short nMain, short nSub) { return t.m_nMainType == nMain && t.m_nSubType == nSub; }
bool bIsValleyKind(const CRTruss& t) {
  return (t.m_nMainType == kMainTypeCommon || t.m_nMainType == kMainTypeInfill) && t.m_nSubType == 2;
}

bool bIsTriangle(const CRRoofSurface* s) { return s && s->rGetPolygon().GetSize() == 3; }

// The width a post (5, 10) stands in: its last dimension record once
// designed, else its dimension 17.
double dGetPostWidth(const CRTruss& post) {
  const auto* pDims = dynamic_cast<const CRDimensions*>(post.m_Dimensions.pGet());
  if (!pDims) return 0;
  if (post.bHasDesignStatus()) return pDims->nGetCount() > 0 ? pDims->GetAt(pDims->nGetCount() - 1).m_nValue : 0;
  return pDims->nGetValue(17);
}

// The crossings and feet the record tests accept lie within rounding (0.001
// at most) of the line from p to q: a box this much wider holds them.
constexpr double kRecordReachMargin = 10;

}  // namespace

CRTriangleRef::CRTriangleRef(CVogDoc& doc, const CRTruss& t) {
  if (!bIsValleyKind(t)) return;
  const CGPoint mid = t.m_pntEnd[0].vGetMid(t.m_pntEnd[1]);
  CGPoint side[2];
  vPolarPnt(mid, 100, t.dGetAngle() - 90, side[0]);
  vPolarPnt(mid, 100, t.dGetAngle() + 90, side[1]);
  CRRoofSurface* s[2] = {pGetHighestSurfaceAt(doc, side[0]), pGetHighestSurfaceAt(doc, side[1])};
  if (bIsTriangle(s[0]) == bIsTriangle(s[1])) return;
  m_pSurface = bIsTriangle(s[0]) ? s[0] : s[1];
  CGLine base;
  m_pSurface->vGetBaseLine(base);
  m_dAngle = base.dGetDirection() + 90;
  m_bValid = true;
}

bool CRTriangleRef::bPassesGirder(const CRTruss& c) const {
  if (!m_bValid || !c.bIsGirder() || !bParallel(c.dGetAngle(), m_dAngle, 0.005)) return false;
  for (int e = 0; e < 2; ++e) {
    if (!c.bLinkUsed(e) || c.nGetLinkType(e) < 100) continue;
    const auto* pLine = dynamic_cast<const CRRoofSurfaceLine*>(c.pGetLink(e));
    if (pLine && pLine->pGetSurface() == m_pSurface) return false;
  }
  return true;
}

double dGetSlopeAt(CVogDoc& doc, const CRTruss& t, const CGPoint& pnt) {
  CGPointArray line;
  vGetLoadLine(doc, t, line, 0);
  line.vSortSegsByX();
  const double s = t.m_pntEnd[0].dDist2D(pnt);
  bool bFound = false;
  double dBest = 0;
  for (int i = 0; i + 1 < line.GetSize(); i += 2) {
    const CGPoint& a = line[i];
    const CGPoint& b = line[i + 1];
    const double dx = b.x - a.x;
    if (std::fabs(dx) < 0.01) continue;
    if (s < std::min(a.x, b.x) - 0.01 || s > std::max(a.x, b.x) + 0.01) continue;
    const double dSlope = dRadToDeg(std::atan((b.z - a.z) / dx));
    if (std::fabs(dSlope) < 0.1) continue;
    if (!bFound || std::fabs(dSlope) < std::fabs(dBest)) dBest = dSlope;
    bFound = true;
  }
  if (bFound) return dBest;
  // Nothing over the point itself: the sloped piece whose middle lies nearest.
  CGPoint q;
  vRotateAbout(t.m_pntEnd[0], pnt, -t.dGetAngle(), q);
  const double x = q.x - t.m_pntEnd[0].x;
  double dNearest = 0;
  for (int i = 0; i + 1 < line.GetSize(); i += 2) {
    const CGPoint& a = line[i];
    const CGPoint& b = line[i + 1];
    const double dx = b.x - a.x;
    if (std::fabs(dx) < 0.01) continue;
    const double dSlope = dRadToDeg(std::atan((b.z - a.z) / dx));
    if (std::fabs(dSlope) < 0.1) continue;
    const double d = std::fabs((a.x + b.x) / 2 - x);
    if (!bFound || d < dNearest) {
      dBest = dSlope;
      dNearest = d;
      bFound = true;
    }
  }
  return bFound ? dBest : 0;
}

bool bIsRoofLinkedSub2(CVogDoc& doc, const CRTruss& t) {
  if (!bIsValleyKind(t) || t.nGetLinkType(0) <= 99 || t.nGetLinkType(1) <= 99) return false;
  CGPointArray walls;
  vGetWallCrossingsEx(doc, t, walls, nullptr, nullptr, true);
  return walls.GetSize() > 3;
}

bool bGetMeetingEnd(CVogDoc& doc, const CRTruss& t, const CRTruss& other, bool bDefault, int& nEnd) {
  for (int e = 0; e < 2; ++e)
    if (t.pGetLink(e) == &other && t.bLinkUsed(e)) {
      nEnd = e;
      return true;
    }
  if (!bIsRoofLinkedSub2(doc, t)) return bDefault;
  // Corners: end 0 side 0, end 0 side 2, end 1 side 2, end 1 side 0; the long edges are 1-2 and 0-3.
  const auto vCorners = [](const CRTruss& u, CGPoint c[4]) {
    c[0] = u.pntGetSideEnd(-1, 0, 0);
    c[1] = u.pntGetSideEnd(-1, 0, 2);
    c[2] = u.pntGetSideEnd(-1, 1, 2);
    c[3] = u.pntGetSideEnd(-1, 1, 0);
  };
  CGPoint a[4];
  CGPoint b[4];
  vCorners(t, a);
  vCorners(other, b);
  const int edges[2][2] = {{1, 2}, {0, 3}};
  for (const auto& ea : edges)
    for (const auto& eb : edges) {
      CGPoint x;
      if (bSegIntersect(a[ea[0]], a[ea[1]], b[eb[0]], b[eb[1]], x)) {
        nEnd = -1;
        return true;
      }
    }
  return false;
}

bool bRaisedAbove(const CRTruss& s, const CRTruss& t) {
  if (!CRTrussKind(&s).bIs5Sub8() || !bIsKind(t, kMainTypeInfill, 7)) return false;
  return s.m_dHeight[0] + nGetDimValue(s, 4, 2) + 300 < t.m_dHeight[0];
}

int nGetEndTypeNearPoint(const CRTruss& s, const CRTruss& t, const CGPoint& x) {
  if (!(CRTrussKind(&s).bIs0Sub6() || CRTrussKind(&s).bIs5Sub2()) || !CRTrussKind(&t).bIs0Sub0() || !t.bIsAtticTruss())
    return -1;
  return nGetEndType(t, t.m_pntEnd[1].dDist2D(x) <= t.m_pntEnd[0].dDist2D(x) ? 1 : 0);
}

int nGetEndTypeNear(const CRTruss& s, const CRTruss& t) {
  CGPoint x;
  // Lines that stop short of each other meet where they would cross.
  if (!s.lnGetLine().bCrossing(t.lnGetLine(), x) &&
      !bIntersectDir(s.m_pntEnd[0], s.dGetAngle(), t.m_pntEnd[0], t.dGetAngle(), x))
    return -1;
  return nGetEndTypeNearPoint(s, t, x);
}

void vGetSupportRecords(CVogDoc& doc, const CRTruss& t, CStringArray& out) {
  const CRTriangleRef triangle(doc, t);
  const bool bHip = CRTrussKind(&t).bIs0Sub1or5();
  const double dFirst = dGetFirstSupportPos(doc, t);
  const double dAngle = t.dGetAngle();
  const CGPoint o = pntGetOuterEndOnSide(t, 0, -1);
  CGPoint p;
  vPolarPnt(o, t.m_dExtraLength, dAngle + 180, p);
  const CGPoint q = pntGetOuterEnd(t, 1);
  // A truss gives a record where its side line crosses the line from p to q,
  // where it meets an end of this truss (a link, or the corners' edges), or
  // as a post within its thickness and this truss's width of that line.
  CRPlanBox reach;
  reach.vAdd(p);
  reach.vAdd(q);
  for (int e = 0; e < 2; ++e)
    for (const int nSide : {0, 2}) reach.vAdd(t.pntGetSideEnd(-1, e, nSide));
  // (A width that is no number leaves the box unusable: every truss is tried.)
  reach.vGrow(std::max(t.dGetPlanWidth(), 0.0) + kRecordReachMargin);
  CObArray candidates;
  vGetCandidateTrussesNear(doc, t, reach, {t.pGetLink(0), t.pGetLink(1)}, candidates);
  const CRTrussAr* pAll = doc.pGetTrussAr();
  const int nOwnIndex = pAll ? nGetTrussPlace(doc, &t) : -1;
  int nGirders = 0;
  for (CObject* c : candidates) {
    const CRTruss& other = *static_cast<const CRTruss*>(c);
    // A truss hanging on this one bears through its link, unless this girder carries a valley.
    bool bLinkedHere = false;
    bool bSkip = false;
    for (int e = 0; e < 2; ++e) {
      if (other.pGetLink(e) != &t || !other.bLinkUsed(e)) continue;
      if (t.bIsGirder() && (other.m_nMainType == kMainTypeCommon || other.m_nMainType == kMainTypeInfill) &&
          other.m_nSubType == 2)
        bLinkedHere = true;
      else
        bSkip = true;
    }
    if (bSkip) continue;
    const bool bPost = CRTrussKind(&other).bIsInfillPost();
    CGPoint x;
    int nLinkEnd = -1;
    if (bSegIntersect(other.pntGetSideEndLinked(-1, 0, 1), other.pntGetSideEndLinked(-1, 1, 1), p, q, x)) {
      if (bPost) continue;
      nLinkEnd = t.pGetLink(0) == &other ? 0 : t.pGetLink(1) == &other ? 1 : -1;
    } else if (bPost) {
      // A post stands beside the truss, parallel to it.
      const CGPoint mid = other.m_pntEnd[0].vGetMid(other.m_pntEnd[1]);
      if (!bParallel(other.dGetAngle(), dAngle, 1) || !bPerpFoot(p, q, mid, x)) continue;
      if (mid.dDist2D(x) > other.dGetThickness() + t.dGetPlanWidth()) continue;
    } else {
      if (!bGetMeetingEnd(doc, t, other, false, nLinkEnd)) continue;
      if (!bIntersectDir(p, dAngle, other.m_pntEnd[0], other.dGetAngle(), x)) continue;
    }
    if (bRaisedAbove(t, other) || triangle.bPassesGirder(other) || p.dDist2D(x) < dFirst) continue;
    if (bHip && CRTrussKind(&other).bIs0Sub3or8()) ++nGirders;
    const bool bCentre = CRTrussKind(&other).bIs0Sub1358() && bIsCentrePolicy(other.m_nSupportOption);
    int nRelation = 0;
    if (!bPost) {
      if (bLinkedHere)
        nRelation = 3;
      else if (nLinkEnd >= 0)
        nRelation = 2;
      else
        nRelation = pAll && nGetTrussPlace(doc, &other) >= nOwnIndex ? 1 : 0;
    }
    const int nEndType = nGetEndTypeNearPoint(t, other, x);
    out.Add(CString::Formatted(
        "%d,%d,%f,%d,%d,%f,%f,%f,%f,%d,%d", other.m_nMainType, other.m_nSubType, o.dDist2D(x),
        bCentre ? 2 : nGetHipOpen(t, doc, other), nRelation, bPost ? 90.0 : dNormAngle360(other.dGetAngle() - dAngle),
        dGetSlopeAt(doc, other, x), static_cast<double>(nGetDesignHeight(other)),
        bPost ? dGetPostWidth(other) : other.dGetPlanWidth(), other.bIsGirder() ? 1 : 0, nEndType));
  }
  // A hip with no girder among the trusses it meets is told the girder that carries it.
  if (!bHip || nGirders > 0) return;
  // The girder is looked for among every candidate, near or not.
  CObArray all;
  vGetCandidateTrusses(doc, t, all);
  const CRTruss* g = pFindSupportingTruss(t, all);
  if (!g) return;
  CGPoint y;
  if (!bIntersectDir(p, dAngle, g->pntGetSideEnd(-1, 0, 1), g->dGetAngle(), y)) return;
  out.Add(CString::Formatted("%d,%d,%f,%d,%d,%f,%f,%f,%f,%d", g->m_nMainType, g->m_nSubType, p.dDist2D(y), 3, 0,
                             dNormAngle360(g->dGetAngle() - dAngle), dGetSlopeAt(doc, *g, y),
                             static_cast<double>(nGetDesignHeight(*g)), g->dGetPlanWidth(), g->bIsGirder() ? 1 : 0));
}
