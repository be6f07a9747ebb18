// Plan geometry of a truss (widths, face and ply points, outlines, lengths)
// and the object operations that move, turn and count it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "truss/basic_truss.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss/truss_services.h"

namespace {

// The result lies above -180 and up to 180. fmod keeps the sign of its input, so both corrections
// are needed: 270 becomes -90, -270 becomes 90 and -180 becomes 180.
double dNormalise180(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

using drawutil::pntMoved;

}  // namespace

// ---------------------------------------------------------------- widths

bool CRTruss::bIsUpright() const {
  // Any multiple of 180 counts as upright. The second test is needed because a tilt of 179.998
  // leaves a remainder just below 180 instead of one near 0.
  const double r = std::fmod(std::fabs(m_dTilt), 180.0);
  return r < 0.005 || 180.0 - r < 0.005;
}

double CRTruss::dGetPlanWidth() const {
  if (m_nMainType == kMainTypeRoofCutBeam) return dGetOutlineWidth();
  return m_nPlies * m_dPlyThickness;
}

double CRTruss::dGetOutlineWidth() const {
  if (m_nMainType == kMainTypeWindBrace && !bIsUpright()) {
    // For sub types 1 and 2 the plan shows the depth as the tilt projects it: a depth of 200 at 30
    // degrees gives 100. The other sub types lie with their full depth in plan.
    if (m_nSubType == 1 || m_nSubType == 2) return std::fabs(dSinDeg(m_dTilt)) * m_dDepth;
    return m_dDepth;
  }
  if (m_nMainType == kMainTypeRoofCutBeam) {
    // A beam is as wide as its dimensions say: the designed width once the
    // design program has answered, the chosen one before.
    CRTrussRecordServices* pRecords = TRService<CRTrussRecordServices>::Get();
    // Without the record service, or while the dimensions are still pending, the width is 0. Every
    // offset built on it then collapses onto the reference line.
    if (!pRecords || m_Dimensions.bIsPending()) return 0.0;
    return bHasDesignStatus() ? pRecords->nGetMaxDimensionValue(*m_Dimensions.pGet(), 1)
                              : pRecords->nGetDimensionValue(*m_Dimensions.pGet(), 0);
  }
  return m_nPlies * m_dPlyThickness;
}

double CRTruss::dGetSideWidth(int nSide) const {
  double w = dGetOutlineWidth();
  // The tilted kind replaces the outline width by the projected thickness of a single ply, so its
  // sides are not those of dGetOutlineWidth.
  if (GetKind().bIsTiltedType4()) w = m_dPlyThickness * std::fabs(dCosDeg(m_dTilt));
  // Side 1 is the middle and side 2 the far face. With a width of 100 the sides 0, 1 and 2 lie at
  // 0, 50 and 100, and any other number gives 0 as well.
  if (nSide == 1) return w / 2;
  if (nSide == 2) return w;
  return 0;
}

double CRTruss::dGetPlyOffset(int nPly, int nSide) const {
  // Ply -1 means the whole truss. Beams and the remaining wind braces have no separate plies here,
  // so they get the whole width whatever ply is asked for.
  if (nPly == -1 || m_nMainType == kMainTypeRoofCutBeam ||
      (m_nMainType == kMainTypeWindBrace && m_nSubType != 1 && m_nSubType != 2))
    return dGetSideWidth(nSide);
  const double dPart = nSide == 1 ? m_dPlyThickness / 2 : nSide == 2 ? m_dPlyThickness : 0.0;
  // Plies count from 0 at face 0. With plies of 50, the middle of ply 1 lies at 50 + 25 = 75.
  return m_dPlyThickness * nPly + dPart;
}

// ---------------------------------------------------------------- points

double CRTruss::dGetAngle() const {
  const double ends[4] = {m_pntEnd[0].x, m_pntEnd[0].y, m_pntEnd[1].x, m_pntEnd[1].y};
  // The stored angle is tied to the bytes of the four plan coordinates. Code that moves an end
  // need not reset anything, in contrast to m_bOutlineValid. The heights are not part of the key,
  // as they do not affect the direction.
  if (m_AngleMemo.bSet && std::memcmp(ends, m_AngleMemo.ends, sizeof ends) == 0) return m_AngleMemo.dAngle;
  std::memcpy(m_AngleMemo.ends, ends, sizeof ends);
  m_AngleMemo.dAngle = dGetDirection(m_pntEnd[0], m_pntEnd[1]);
  m_AngleMemo.bSet = true;
  return m_AngleMemo.dAngle;
}

CGPoint CRTruss::pntGetSideEnd(int nPly, int nEnd, int nSide) const {
  const double d = dGetPlyOffset(nPly, nSide) - dGetSideWidth(m_nRefLine) + m_dRefOffset;
  return pntMoved(m_pntEnd[nEnd & 1], d, dGetAngle() + 90);
}

CGPoint CRTruss::pntGetLinkedEnd(int nEnd) const {
  CGPoint p = pntGetEndCut(nEnd);
  // Only the plan position comes from the cut; the height stays that of the stored end.
  p.z = m_pntEnd[nEnd & 1].z;
  return p;
}

CGPoint CRTruss::pntGetSideEndLinked(int nPly, int nEnd, int nSide) const {
  // This is the same offset as in pntGetSideEnd, but set off from the linked end. The two must
  // change together, or the outline drifts away from the faces.
  const double d = dGetPlyOffset(nPly, nSide) - dGetSideWidth(m_nRefLine) + m_dRefOffset;
  return pntMoved(pntGetLinkedEnd(nEnd), d, dGetAngle() + 90);
}

CGPoint CRTruss::pntGetCentreEnd(int nEnd) const {
  const CGPoint& p = m_pntEnd[nEnd & 1];
  const double a = dGetAngle();
  switch (m_nRefLine) {
    case 0:
      return pntMoved(p, dGetPlanWidth() / 2 + m_dRefOffset, a + 90);
    case 1:
      return pntMoved(p, m_dRefOffset, a + 90);
    case 2:
      // The move goes the opposite way to the first case, so the offset changes sign. With a width
      // of 100 and an offset of 10, the point moves 40 towards -90, which is 10 further towards
      // +90 than without the offset.
      return pntMoved(p, dGetPlanWidth() / 2 - m_dRefOffset, a - 90);
    default:
      return CGPoint();
  }
}

CGPoint CRTruss::pntGetCentreMid() const {
  CGPoint mid;
  vGetMidPnt(mid);
  const double a = dGetAngle();
  switch (m_nRefLine) {
    case 0:
      return pntMoved(mid, dGetPlanWidth() / 2 + m_dRefOffset, a + 90);
    case 1:
      return mid;
    case 2:
      return pntMoved(mid, dGetPlanWidth() / 2 - m_dRefOffset, a - 90);
    default:
      return CGPoint();
  }
}

CGPoint CRTruss::pntGetCentreEndLinked(int nEnd) const {
  const CGPoint p = pntGetLinkedEnd(nEnd);
  const double a = dGetAngle();
  switch (m_nRefLine) {
    case 0:
      return pntMoved(p, dGetPlanWidth() / 2 + m_dRefOffset, a + 90);
    case 2:
      return pntMoved(p, dGetPlanWidth() / 2 - m_dRefOffset, a - 90);
    default:
      return p;
  }
}

double CRTruss::dGetLinkedLength() const { return pntGetLinkedEnd(0).dDist2D(pntGetLinkedEnd(1)); }

void CRTruss::vGetBasicOutline(CGPoint p[4]) const {
  const double w = dGetOutlineWidth();
  const double l = dGetLinkedLength();
  const double d = dGetAngle();
  // The tilted kind starts from the bare end point, not from the reference line. A negative tilt
  // puts the body on the -90 side and a positive one on the +90 side.
  if (GetKind().bIsTiltedType4() && !bIsUpright()) {
    if (m_dTilt < 0) {
      // The end point becomes corner 1 here and corner 0 in the other branch. In both, p[0] to
      // p[1] runs towards +90, so readers of the outline find the corners in the same order.
      p[1] = m_pntEnd[0];
      p[0] = pntMoved(p[1], w, d - 90);
      p[2] = pntMoved(p[1], l, d);
      p[3] = pntMoved(p[0], l, d);
    } else {
      p[0] = m_pntEnd[0];
      p[1] = pntMoved(p[0], w, d + 90);
      p[2] = pntMoved(p[1], l, d);
      p[3] = pntMoved(p[2], w, d - 90);
    }
    return;
  }
  // Corners 0 and 1 lie at end 0, corners 2 and 3 at end 1. nGetFirstLongSide and
  // dGetOverallLength build on this order round the truss.
  p[0] = pntGetSideEndLinked(-1, 0, 0);
  p[1] = pntMoved(p[0], w, d + 90);
  p[2] = pntMoved(p[1], l, d);
  p[3] = pntMoved(p[2], w, d - 90);
}

void CRTruss::vGetEnclosingRect(CGPoint r[4]) const {
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  const double d = dGetAngle();
  int iMin = 0;
  int iMax = 0;
  double xMin = 0;
  double xMax = 0;
  for (int i = 0; i < n; ++i) {
    CGPoint q;
    vRotateAbout(pnts[0], pnts[i], -d, q);
    // Positions are measured from outline point 0. That point has x = 0, so 0 is a valid start for
    // both limits and index 0 for both corners.
    const double x = q.x - pnts[0].x;
    if (x < xMin) xMin = x, iMin = i;
    if (x > xMax) xMax = x, iMax = i;
  }
  const CGLine axis(pnts[0], pntMoved(pnts[0], 1000, d));
  // The outermost points are carried square onto the axis through point 0. With points from -30 to
  // 3020 along the truss, the rectangle is 3050 long and encloses slanting ends too.
  r[0] = axis.vGetCutDir(pnts[iMin], d + 90);
  r[3] = axis.vGetCutDir(pnts[iMax], d + 90);
  r[1] = pntMoved(r[0], dGetPlanWidth(), d + 90);
  r[2] = pntMoved(r[3], dGetPlanWidth(), d + 90);
}

CGPoint CRTruss::pntGetRectSidePnt(int nPly, int nEnd, int nSide) const {
  if (nEnd != 0 && nEnd != 1) return CGPoint();
  CGPoint r[4];
  vGetEnclosingRect(r);
  // The rectangle starts at its own edge from r[0] to r[3], so the ply offset is added without the
  // reference-line correction that pntGetSideEnd needs.
  return pntMoved(r[nEnd == 0 ? 0 : 3], dGetPlyOffset(nPly, nSide), dGetAngle() + 90);
}

int CRTruss::nGetFirstLongSide(const CGPoint* p, int n, double dDirection) {
  if (n < 4) return 0;
  const double dTruss = dNormalise180(dDirection);
  // The search starts at side 1, because side 0 closes end 0. The index returned is the point
  // where the long side begins, so points 0 to that index belong to end 0.
  for (int i = 1; i + 1 < n; ++i) {
    const double dSide = p[i].dDist2D(p[i + 1]) < 0.0001 ? 0 : dNormalise180(dGetDirection(p[i], p[i + 1]));
    // The difference is normalised once more because directions near 180 can differ in sign:
    // 179.98 and -179.98 are 359.96 apart as numbers but only 0.04 as angles. A side running the
    // opposite way does not match.
    if (std::fabs(dNormalise180(dSide - dTruss)) < 0.1) return i;
  }
  return 1;
}

CGPoint CRTruss::pntGetOutlineSideEnd(int nEnd, int nSide) const {
  const CGPoint a = pntGetSideEnd(-1, 0, nSide);
  const CGPoint b = pntGetSideEnd(-1, 1, nSide);
  CGPoint before;
  CGPoint after;
  // The side is lengthened by 500 at both ends, so that it still meets an outline that reaches
  // past the end points.
  vExtendSegment(a, b, 500, before, after);
  const CGLine side(before, after);
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  const int k = nGetFirstLongSide(pnts, n, dGetAngle());
  int iFrom = 0;
  int iTo = -1;
  // End 0 tries the outline sides 0 to k, end 1 those after k. For four points with k = 1 these
  // are sides 0 and 1, then side 2. The side that closes the outline is left out.
  if (nEnd == 0) {
    iFrom = 0;
    iTo = k;
  } else if (nEnd == 1) {
    iFrom = k + 1;
    iTo = n - 2;
  }
  for (int i = iFrom; i <= iTo && i + 1 < n; ++i) {
    CGPoint x;
    if (side.bCrossing(CGLine(pnts[i], pnts[i + 1]), x)) return x;
  }
  // An outline that the side does not meet leaves the plain end of the side as the answer.
  return pntGetSideEnd(-1, nEnd, nSide);
}

void CRTruss::vGetPlyLine(int nPly, CGPoint& a, CGPoint& b) const {
  // The factor nPly + 1 places the line on the far face of the ply: with plies of 50, ply 0 lies
  // 50 from face 0 and ply 1 lies 100 from it.
  const double d = m_dPlyThickness * (nPly + 1) - dGetSideWidth(m_nRefLine) + m_dRefOffset;
  const double dAngle = dGetAngle();
  a = pntMoved(m_pntEnd[0], d, dAngle + 90);
  b = pntMoved(m_pntEnd[1], d, dAngle + 90);
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  for (int i = 0; i < n; ++i) {
    // The index wraps round, so the closing side trims the line too. Each crossing replaces the
    // nearer end at once, and the next side is tested against the line already shortened.
    const CGLine side(pnts[i], pnts[(i + 1) % n]);
    CGPoint x;
    if (!CGLine(a, b).bCrossing(side, x)) continue;
    (a.dDist2D(x) < b.dDist2D(x) ? a : b) = x;
  }
}

double CRTruss::dGetOverallLength() const {
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  if (n < 1) return 0;
  // The direction is taken from the outline's closing side, from its first point to its last, and
  // not from the end points.
  const double d = dGetDirection(pnts[0], pnts[n - 1]);
  double xMin = 0;
  double xMax = 0;
  for (int i = 0; i < n; ++i) {
    CGPoint q;
    vRotateAbout(m_pntEnd[0], pnts[i], -d, q);
    // The first point sets both limits, because the rotation centre is an end of the truss and
    // need not belong to the outline.
    if (i == 0 || q.x < xMin) xMin = q.x;
    if (i == 0 || q.x > xMax) xMax = q.x;
  }
  double dLength = xMax - xMin;
  // An end cut off short of its link still reaches it.
  if (bExtendsEnds())
    for (int e = 0; e < 2; ++e)
      if (bEndAtLink(e)) dLength += m_pntEnd[e].dDist2D(m_pntCutoff[e]);
  return dLength;
}

double CRTruss::dGetDesignLength(const CVogDoc* pDoc) const {
  const double dOverall = dGetOverallLength();
  if (!bHasKbiFile(pDoc)) return dOverall;
  // A damaged value keeps the overall length (the reader logs why).
  double d = dOverall;
  CRKbiFile(sGetKbiPath(pDoc)).bReadReal("GEO_KBW", "Length", dOverall, d);
  return d;
}

double CRTruss::dGetAxialLimit(bool bMax) const {
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  CGPoint origin = pntGetKbwOrigin(0, -1);
  // A frame served from outside the truss stands in for its own (none: no axis to measure along).
  if (pExchange && !pExchange->bGetKbwOrigin(*this, 0, -1, origin)) return 500;
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  const double d = dGetAngle();
  // The outline is split at k: the lower limit looks only at the points up to k, the upper one
  // only at those after it.
  const int k = nGetFirstLongSide(pnts, n, d);
  bool bTaken = false;
  double dLimit = 0;
  const auto vOffer = [&](double x) {
    // The direction of the comparison follows bMax. The first value is taken whatever its sign,
    // since a limit may well be negative.
    if (!bTaken || (bMax ? x > dLimit : x < dLimit)) dLimit = x;
    bTaken = true;
  };
  for (int i = 0; i < n; ++i) {
    if (bMax ? i <= k : i > k) continue;
    CGPoint q;
    vRotateAbout(origin, pnts[i], -d, q);
    vOffer(q.x - origin.x);
  }
  // This exit comes before the support joint, so a joint alone does not replace the 500.
  if (!bTaken) return 500;
  CGPoint joint;
  // The joint can only push the limit outwards. With a lower limit of -20 a joint at -35 gives
  // -35, while one at 10 changes nothing.
  if (pExchange && pExchange->bGetSupportJointAt(*this, pDocOf(*this), bMax ? 1 : 0, joint)) vOffer(joint.x);
  return dLimit;
}

bool CRTruss::bGetOuterLine(CGLine& line) const {
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  // The two ends are asked in turn. When the second fails, the start may already have been
  // written, so the line is of use only on true.
  return pExchange && pExchange->bGetOuterEnd(*this, 0, line.m_pntStart) &&
         pExchange->bGetOuterEnd(*this, 1, line.m_pntEnd);
}

void CRTruss::vCreateRovingLoadLines(CVogDoc* pDoc, CObArray* pOut) {
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  // The chords are worked out only for a truss that has m_bTimeCases set and whose load service
  // accepts roving loads. In every other case pOut stays as it was.
  if (!pOut || !m_bTimeCases || !pLoads || !pLoads->bTakesRovingLoads(*this)) return;
  if (!pExchange) return;
  CGLine outer;
  if (!bGetOuterLine(outer)) return;
  std::vector<CGPointArray> rects;
  vGetChordRects(pDoc, 1, rects);
  // A rectangle can yield no line, and then nothing is added, so pOut may grow by fewer entries
  // than there are rectangles.
  for (const CGPointArray& rect : rects)
    if (CObject* pLine = pLoads->pNewRovingLoadLine(*this, rect, outer)) pOut->Add(pLine);
}

// The result carries no sign: a point whose foot lies 200 before end 0 gives the same value as one
// 200 after it.
double CRTruss::dGetFootDistance(const CGPoint& pnt) const { return m_pntEnd[0].dDist2D(lnGetLine().vGetFoot(pnt)); }

// ---------------------------------------------------------------- object operations

void CRTruss::vGetMidPnt(CGPoint& pnt) const { pnt = m_pntEnd[0].vGetMid(m_pntEnd[1]); }

void CRTruss::vGetPnt(int nPnt, CGPoint& pnt) const {
  // Every number other than 1 means end 0. The height comes from m_dHeight and replaces the z of
  // the stored end.
  pnt = m_pntEnd[nPnt == 1 ? 1 : 0];
  pnt.z = m_dHeight[nPnt == 1 ? 1 : 0];
}

bool CRTruss::bAcceptsType(int nMode, short) const { return nMode == 0; }

// The second truss of a pair stands where its pair puts it.
bool CRTruss::bPlacedByPair() const { return m_pPair && m_pPair->bIsSecond(this); }

void CRTruss::vMove(double dx, double dy) {
  if (bPlacedByPair()) return;
  for (CGPoint& p : m_pntEnd) {
    // With marked points, only an end that coincides with one of them in plan is moved, so the
    // truss stretches or turns. Without any, both ends go.
    if (m_aMarkedPnts.GetSize() > 0) {
      bool bMarked = false;
      for (int i = 0; i < m_aMarkedPnts.GetSize(); ++i) bMarked = bMarked || m_aMarkedPnts[i].bSame2D(p);
      if (!bMarked) continue;
    }
    p.x += dx;
    p.y += dy;
  }
  // The transfer points go with a truss moved as a whole.
  if (m_aMarkedPnts.GetSize() == 0 && m_pLoads) m_pLoads->vMoveTransfers(dx, dy);
  m_bOutlineValid = 0;
}

void CRTruss::vMoveDir(double dAngle, double dDist) {
  if (bPlacedByPair()) return;
  // The start is kept so that the followers get the shift as dx and dy. A move of 100 at 90
  // degrees gives them 0 and 100.
  const CGPoint before = m_pntEnd[0];
  for (CGPoint& p : m_pntEnd) vPolarPntZ(p, dDist, dAngle, p);
  m_bOutlineValid = 0;
  // The trusses resting on this one come along.
  vFollowLinkedBy(m_pntEnd[0].x - before.x, m_pntEnd[0].y - before.y);
}

void CRTruss::vRotate(const CGPoint& centre, double dAngle) {
  if (bPlacedByPair()) return;
  for (CGPoint& p : m_pntEnd) {
    // The turn happens in plan only, so the height is saved and put back after the rotation has
    // written to the same point.
    const double z = p.z;
    vRotateAbout(centre, p, dAngle, p);
    p.z = z;
  }
  // The mark offset stays as it is: it lies in the truss's own frame.
  if (m_pLoads) m_pLoads->vRotateTransfers(centre, dAngle);
  m_bOutlineValid = 0;
}

void CRTruss::vMirror(const CGPoint& pnt, double dAngle) {
  // The direction has to be read before the ends change, as the mark anchor below depends on
  // comparing old and new.
  const double dBefore = dGetAngle();
  for (CGPoint& p : m_pntEnd) {
    const double z = p.z;
    const double c = p.bSame2D(pnt) ? 0.0 : dGetDirection(pnt, p);
    // The reflection is made as a turn by twice the angle between the point and the axis. With an
    // axis at 90 and a point at 30, the turn is 120 and the point lands at 150. A point on the
    // centre has no direction, and the turn leaves it in place.
    vRotateAbout(pnt, p, 2.0 * (dAngle - c), p);
    p.z = z;
  }
  // The reference line goes to the other face, and the mark anchor to the
  // other end when the truss now runs the other way.
  m_nRefLine = static_cast<short>(2 - m_nRefLine);
  if (!bSameAngle(dBefore, dGetAngle(), 0.1)) m_nMarkAnchor = static_cast<short>(2 - m_nMarkAnchor);
  // A cut keeps its place along the truss; its angle to the truss turns the other way.
  if (m_pLoads)
    for (CRCutData& cut : m_pLoads->m_aCuts) cut.dAngle = 180.0 - cut.dAngle;
  m_bOutlineValid = 0;
}

void CRTruss::vExtendTo(const CGPoint& pnt, double dAngle, int nSide) {
  if (bPlacedByPair()) return;
  CGPoint x;
  // Ends that coincide give no direction, and a line parallel to the truss gives no crossing. The
  // truss stays unchanged in both cases.
  if (m_pntEnd[0].bSame2D(m_pntEnd[1]) || !bIntersectDir(m_pntEnd[0], dGetAngle(), pnt, dAngle, x)) return;
  const bool bSide0 = bIsOnPositiveSide(pnt, dAngle, m_pntEnd[0]);
  const bool bSide1 = bIsOnPositiveSide(pnt, dAngle, m_pntEnd[1]);
  int n = 0;
  // With both ends on one side the truss does not reach the line yet, so the end nearer to it is
  // drawn out. That distance is taken to a piece 10000 long that starts at pnt.
  if (bSide0 == bSide1) {
    CGPoint far;
    vPolarPnt(pnt, 10000.0, dAngle, far);
    n = dDistToSeg(m_pntEnd[0], pnt, far) < dDistToSeg(m_pntEnd[1], pnt, far) ? 0 : 1;
  } else {
    // The line cuts the truss here, and the end lying on side nSide stays. With nSide 1 and end 0
    // on the positive side, n becomes 1 and end 1 moves.
    n = (bSide0 ? 1 : 0) == nSide ? 1 : 0;
  }
  // The moving end lets go of what it rested on.
  if (m_pLink[n]) {
    // The release comes first, while the link still says what the end rested on; only then is it
    // cleared.
    vUnlinkEnd(n);
    vClearLink(n);
  }
  m_nLinkType[n] = 0;
  // Only the plan position changes, so the end keeps its height.
  m_pntEnd[n].x = x.x;
  m_pntEnd[n].y = x.y;
  m_bOutlineValid = 0;
  // The new link is sought last, when the end already stands in its new place and its old link
  // type is gone.
  vAutoLinkEnd(n);
}

void CRTruss::vGetExtent(CGExtent& extent) const {
  // Only the two reference ends count, so the width of the truss is not part of the extent.
  for (const CGPoint& p : m_pntEnd) {
    extent.m_X.vAdd(p.x);
    extent.m_Y.vAdd(p.y);
  }
}

void CRTruss::vMoveHeight(double dz, CObArray* pSel, BOOL) {
  for (int n = 0; n < 2; ++n) {
    m_dHeight[n] += dz;
    // An end held on a roof line whose surface stays behind no longer keeps its set height.
    if (m_bHeightSet[n] && bEndOnRoofLineMovedApart(n, pSel)) m_bHeightSet[n] = 0;
  }
  if (GetKind().bIsTiltedType4()) {
    // Bringing the tilt into 0 to 360 leaves its tangent unchanged: -45 becomes 315, and both give
    // -1.
    double t = std::fmod(m_dTilt, 360.0);
    if (t < 0) t += 360;
    // The sideways shift follows the tilt: at 45 degrees a rise of 100 moves the ends 100 across,
    // and at 0 they keep their place.
    const double dSide = std::tan(t * M_PI / 180.0) * dz;
    // Both ends move across the axis as it lay before the move: asked after
    // the first end moved, the direction would skew the second end.
    const double dAcross = dGetAngle() + 90;
    for (CGPoint& p : m_pntEnd) vPolarPntZ(p, dSide, dAcross, p);
  }
  m_bOutlineValid = 0;
}

void CRTruss::vOnAdd(CDocument* pDoc) {
  auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc);
  if (!pVogDoc) return;
  CRTrussAr* pArray = bIsBasic() ? pVogDoc->pGetBasicTrussAr() : pVogDoc->pGetTrussAr();
  // A truss already in the list is not added again, so a second call only refreshes the windows.
  if (pArray && pArray->Find(this) < 0) {
    // Wall panels of kind (9, 0) keep together at the front of the list.
    if (GetKind().bIs9Sub0() && pArray == pVogDoc->pGetTrussAr()) {
      int nAt = 0;
      for (int i = 0; i < pArray->GetSize(); ++i) {
        const auto* t = static_cast<const CRTruss*>(pArray->GetAt(i));
        // The position ends up just behind the last panel of this kind. With none in the list it
        // stays 0, and the first panel goes to the very front.
        if (CRTrussKind(t).bIs9Sub0()) nAt = i + 1;
      }
      pArray->InsertAt(nAt, this);
    } else {
      pArray->Add(this);
    }
  }
  // The list forms of the document's windows show the new truss at once.
  pVogDoc->vUpdateInLists(this);
}

void CRTruss::vOnRemove(CDocument* pDoc) {
  auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc);
  if (!pVogDoc) return;
  CRTrussAr* pArray = bIsBasic() ? pVogDoc->pGetBasicTrussAr() : pVogDoc->pGetTrussAr();
  if (!pArray) return;
  const int i = pArray->Find(this);
  // The truss leaves the list before the loop below, which then meets only the others.
  if (i >= 0) pArray->RemoveAt(i);
  // The lines forget the truss, and the truss their pointers: a removed truss
  // may outlive the roof (on the undo list) and must not point into it.
  vUnlinkRoofLines();
  // Only links of type 100 and above are emptied. A link to another truss has a lower type and
  // stays on the removed truss.
  for (int n = 0; n < 2; ++n)
    if (m_nLinkType[n] >= 100) m_pLink[n] = nullptr;
  // Trusses linked to this one let go of it.
  for (CObject* p : *pArray) {
    auto* pOther = static_cast<CRTruss*>(p);
    for (int n = 0; n < 2; ++n)
      if (pOther->m_pLink[n] == this) pOther->vClearLink(n);
    const int j = pOther->m_aLinkedBy.Find(this);
    if (j >= 0) pOther->m_aLinkedBy.RemoveAt(j);
    // Nor does any transfer of load name it.
    if (pOther->m_pLoads) pOther->m_pLoads->vForgetTruss(this);
  }
  if (m_pLoads) m_pLoads->vClearAutomatic();
}

CRObject* CRTruss::pCopy(CObArray*, CObArray*, CObArray*) const {
  // The copy belongs to this truss's project.
  CVogDoc* pDoc = pDocOf(*this);
  // Without a document the copy starts from the default constructor. It is not entered in any
  // list; that is left to the caller, who receives the new object.
  CRTruss* pNew = pDoc ? new CRTruss(pDoc, GetKind()) : new CRTruss;
  vCopyTo(pNew);
  return pNew;
}

int CRTruss::nDelete(CDocument* pDoc) {
  if (m_pPair && m_pPair->bIsSecond(this)) return 0;
  auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc);
  // The partner has to go first, while this truss still holds the pair that leads to it.
  if (bIsPairFirst()) vDeletePair(pVogDoc);
  vRemove(pDoc);
  // After a return of 1 the object no longer exists, so the caller must not use its pointer again.
  // A return of 0 means that the second truss of a pair refused and is unchanged.
  delete this;
  return 1;
}

bool CRTruss::bCanDelete() const { return !m_pPair || m_pPair->bIsFirst(this); }

bool CRTruss::bIsPairFirst() const { return m_pPair && m_pPair->bIsFirst(this); }

void CRTruss::vDeletePair(CVogDoc* pDoc) {
  if (!bIsPairFirst()) return;
  CRTruss* pSecond = m_pPair->m_pSecond;
  if (pSecond && pSecond != this) {
    // The second truss lets go of the pair before it is removed and deleted, so neither step can
    // reach back through it to this truss.
    pSecond->m_pPair = nullptr;
    pSecond->vRemove(pDoc);
    delete pSecond;
  }
  // The pair must not name the deleted truss any more when vSetPair lets go of it.
  m_pPair->m_pSecond = nullptr;
  vSetPair(nullptr);
}

void CRTruss::vUpdatePairPlacement() {
  if (m_pPair && m_pPair->bIsSecond(this)) m_pPair->vPlaceSecond();
}

// ---------------------------------------------------------------- quantities and marks

int CRTruss::nGetQuantity(bool bSum, int nGroup) const {
  const CVogDoc* pDoc = pDocOf(*this);
  if (const auto* pBasic = dynamic_cast<const CRBasicTruss*>(this);
      pBasic && !bSum && pDoc && pDoc->nGetCommonShort(kCommonShortGroupsInUse) != 0 && nGroup > 0)
    return pBasic->nGetGroupCount(nGroup);
  if (bSum && pDoc && pDoc->nGetCommonShort(kCommonShortGroupsInUse) != 0) {
    int nTotal = 0;
    std::vector<int> groups;
    for (const CObArray* pArray :
         {const_cast<CVogDoc*>(pDoc)->pGetTrussAr(), const_cast<CVogDoc*>(pDoc)->pGetBasicTrussAr()}) {
      if (!pArray) continue;
      for (CObject* p : *pArray) {
        auto* t = static_cast<CRTruss*>(p);
        if (t->m_sMark.CompareNoCase(m_sMark) != 0) continue;
        // Each group counts once, with the first truss found in it. For one mark in groups 1, 1
        // and 2 with quantities 4, 4 and 3, the sum is 7.
        if (std::find(groups.begin(), groups.end(), t->m_nGroup) != groups.end()) continue;
        groups.push_back(t->m_nGroup);
        // Passing false keeps this call out of the summing branch, so the recursion goes one level
        // deep.
        nTotal += t->nGetQuantity(false, t->m_nGroup);
      }
    }
    return nTotal;
  }
  return m_nQuantity;
}

int CRTruss::nCountSameMark(bool bAllLayers, bool bAnyText, int nGroup) const {
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc) return 0;
  int nCount = 0;
  for (const CObArray* pArray : {pDoc->pGetTrussAr(), pDoc->pGetBasicTrussAr()}) {
    if (!pArray) continue;
    for (CObject* p : *pArray) {
      auto* t = static_cast<CRTruss*>(p);
      // The mark must match exactly here, including upper and lower case, while the sum in
      // nGetQuantity ignores case.
      if (t->m_sMark != m_sMark) continue;
      if (!bAllLayers && !pDoc->bPassesLayerTest(t)) continue;
      if (!bAnyText && t->m_sSortKey.CompareNoCase(m_sSortKey) != 0) continue;
      // Plies are counted, not trusses: two trusses with 2 and 3 plies give 5. From group 1 on, a
      // basic truss adds its quantity for that group, with negative values taken as 0, and another
      // truss adds its plies only if it belongs to the group.
      if (nGroup < 1)
        nCount += t->m_nPlies;
      else if (t->bIsBasic())
        nCount += t->nGetQuantity(false, nGroup) > 0 ? t->nGetQuantity(false, nGroup) : 0;
      else if (t->m_nGroup == nGroup)
        nCount += t->m_nPlies;
    }
  }
  return nCount;
}

void CRTruss::vCollectOthersOfMarks(const CObArray& trusses, CObArray& out) {
  // Each truss adds everything with its mark, itself included. With A and B of one mark both
  // listed, the result first holds each of them twice, and one of each remains after the second
  // loop.
  for (CObject* p : trusses)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p)) pTruss->vCollectSameMark(out);
  // One occurrence of each listed truss leaves the result.
  for (CObject* p : trusses) {
    const int i = out.Find(p);
    if (i >= 0) out.RemoveAt(i);
  }
}

bool CRTruss::bGetHeightAboveWall(double& dHeight) const {
  CVogDoc* pDoc = pDocOf(*this);
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pDoc || !pLoads) return false;
  double dWall = 0;
  if (!pLoads->bNearestWallHeight(*pDoc, *this, dWall)) return false;
  CGPoint apex;
  double dSlope0 = 0;
  double dSlope1 = 0;
  if (!pLoads->bLoadLineApex(*pDoc, *this, apex, dSlope0, dSlope1)) return false;
  // The apex is measured from the height of end 0. With that end at 5000, an apex of 2000, a wall
  // at 4000 and m_dCeilHeight 300, the result is 2700. When the method returns false, dHeight is
  // left untouched.
  dHeight = m_dHeight[0] + apex.z - dWall - m_dCeilHeight;
  return true;
}

void CRTruss::vCollectSameMark(CObArray& out) const {
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc) return;
  for (const CObArray* pArray : {pDoc->pGetTrussAr(), pDoc->pGetBasicTrussAr()})
    if (pArray)
      for (CObject* p : *pArray)
        if (static_cast<CRTruss*>(p)->m_sMark == m_sMark) out.Add(p);
}

int CRTruss::nCompareByPlies(const CRTruss& o) const {
  // Fewer plies sort first, and m_nContext decides only between equal numbers. A result of 0 means
  // equal in these two values, not that the trusses are the same.
  if (m_nPlies != o.m_nPlies) return m_nPlies < o.m_nPlies ? -1 : 1;
  if (m_nContext != o.m_nContext) return m_nContext < o.m_nContext ? -1 : 1;
  return 0;
}

void CRTruss::vMakePair(CVogDoc* pDoc, const CString& sMark) {
  // A truss already in a pair keeps it, whether it is the first or the second one there.
  if (m_pPair || !pDoc) return;
  auto* pPair = new CRTrussPair(this, pDoc);
  vSetPair(pPair);
  // Both trusses point to the same pair object, and bIsFirst and bIsSecond tell them apart. The
  // second must exist as soon as the pair is constructed, since it is used here at once.
  pPair->m_pSecond->m_pPair = pPair;
  pPair->m_pSecond->iSetMark(sMark);
}
