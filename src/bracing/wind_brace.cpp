/*
 * Fills chosen bays between neighbouring roof trusses with struts, spacers and crossing wind
 * braces, and adds them to the document. CRWindBraceJob::vGenerate drives it: the trusses are
 * split into runs, sorted across their direction, bays are picked by vPickBays, and vBuildBay
 * makes the members of a bay. The braces come after that, because they are drawn from the finished
 * struts of the whole run. Marking, reading of truss files and the recalculation follow once, over
 * all new trusses. The web strut helpers work in the upright plane of a truss, with x along it and
 * y as height, and vAddWebStruts carries their result back into the plan.
 */
#include "bracing/wind_brace.h"
#include "bracing/sa_geometry.h"

#include <algorithm>
#include <cmath>

#include "bracing/brace.h"
#include "bracing/bracing_data.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/joist_data.h"
#include "geometry/plane.h"
#include "marks/design_files.h"
#include "marks/spacing.h"
#include "marks/split_marks.h"
#include "marks/truss_geometry_functions.h"
#include "marks/truss_order.h"
#include "marks/truss_runs.h"
#include "model/common_settings.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

// Truss kinds made here.
constexpr short kMainStrut = kMainTypeWindBrace;
constexpr short kSubFaceStrut = 0;
constexpr short kSubWebStrut = 2;
constexpr short kMainSpacer = kMainTypeBeam;
constexpr short kSubSpacer = 0;
// Link kind of a strut end on a truss.
constexpr short kLinkOnTruss = 2;
// The dimension kind of a spacer's height.
constexpr int kSpacerHeightDim = 2;
// Wall crossings closer than this count as one wall.
constexpr double kSingleWall = 300;
// Face struts line up when their starts lie within this across their line.
constexpr double kLinedUp = 100;

// Gives 0 when the document has no formats, which is why pNewWindTruss tests for them itself
// before relying on an index.
int nTypeIndex(CVogDoc& doc, short nMain, short nSub) {
  CRFormats* pFormats = doc.pGetFormats();
  return pFormats ? pFormats->nGetTypeIndex(nMain, nSub) : 0;
}

// The new truss is not yet in the document: the maker sets its ends, heights and codes first and
// then calls vAdd on it.
CRTruss* pNewWindTruss(CVogDoc& doc, short nMain, short nSub) {
  if (doc.pGetFormats()) return new CRTruss(&doc, nTypeIndex(doc, nMain, nSub));
  return new CRTruss(&doc, CRTrussKind(nMain, nSub));
}

// Null when no roof surface is found at the point. The first surface is taken whatever its height,
// so heights below zero work too, and of equally high ones the first found stays.
CRRoofSurface* pHighestSurfaceAt(const CVogDoc& doc, const CGPoint& pnt) {
  CObArray surfaces;
  vFindSurfacesAt(&doc, pnt, surfaces, false);
  CRRoofSurface* pHighest = nullptr;
  double dHighest = 0;
  for (CObject* o : surfaces) {
    auto* s = dynamic_cast<CRRoofSurface*>(o);
    if (!s) continue;
    // Works on a copy, since vSetPointHeight writes the height into the point it is given and the
    // next surface has to start from the same one.
    CGPoint p = pnt;
    s->vSetPointHeight(p);
    if (!pHighest || p.z > dHighest) pHighest = s, dHighest = p.z;
  }
  return pHighest;
}

using sa::dHeightOn;

// A pitch of 90, 270 or 450 degrees stands upright.
bool bVerticalPitch(double dPitch) {
  // The cosine of these pitches is practically zero, and pMakeBaySpacer divides by the cosine of
  // the pitch.
  for (double v : {90.0, 270.0, 450.0})
    if (std::fabs(dPitch - v) <= 0.005) return true;
  return false;
}

using sa::pntMoved;

// A face strut from p to q of depth G (the clear gap of the bay).
CRTruss* pMakeFaceStrut(CVogDoc& doc, const CGPoint& p, const CGPoint& q, double G, short nSide) {
  // The end heights are taken from p.z and q.z, so both points must carry their height already.
  // vFaceBetweenWalls and pntRidgeSplit supply it for vBuildBay.
  CRTruss* t = pNewWindTruss(doc, kMainStrut, kSubFaceStrut);
  t->m_pntEnd[0] = p;
  t->m_pntEnd[1] = q;
  t->m_dDepth = G;
  t->m_nRefLine = nSide;
  t->m_nMarkAnchor = 1;
  t->m_nMarkSide = 1;
  vSetEndHeights(*t, p.z, q.z);
  t->vAdd(&doc);
  return t;
}

// The side code and label placement of a spacer: side 0 when B's middle lies
// left of it; the label turns with the spacer when its upright direction differs.
void vSetStrutSide(CRTruss& spacer, const CRTruss& B) {
  // The codes 0 and 2 stand for the two sides of a line, so 2 - c is the opposite side. With B on
  // the left c is 0: a spacer whose direction is already upright gets mark side 2, a turned one
  // gets 0.
  const CGLine line = spacer.lnGetLine();
  const short c = line.bIsLeft(B.lnGetOuterLineOrAxis().vGetMidPnt()) ? 0 : 2;
  spacer.m_nRefLine = c;
  spacer.m_nMarkAnchor = 1;
  const double dDir = line.dGetDirection();
  const double dTurn = std::fabs(dAngle180(dUprightAngle(dDir) - dDir));
  spacer.m_nMarkSide = static_cast<short>(dTurn >= 0.1 ? c : 2 - c);
}

// X is a point on A's face, an end of the inner segment. The spacer runs between the feet of X on
// the two truss lines, shifted sideways by dOffset, and X.z is the level its height dimension
// counts from.
CRTruss* pMakeBaySpacer(CVogDoc& doc, const CGPoint& X, double dOffset, CRTruss& A, CRTruss& B) {
  const CGLine la = A.lnGetOuterLineOrAxis();
  const CGLine lb = B.lnGetOuterLineOrAxis();
  CGPoint p = la.vGetFoot(X);
  CGPoint q = lb.vGetFoot(X);
  const double pq = dGetDirection(p, q);
  const CGPoint midA = la.vGetMidPnt();
  // A positive offset moves both ends to the side of the spacer on which A's middle does not lie,
  // hence towards the near end of A. Both ends move alike, so the spacer stays parallel to the
  // line between the feet.
  const double dShift = bIsOnPositiveSide(p, pq, midA) ? pq - 90 : pq + 90;
  p = pntMoved(p, dOffset, dShift);
  q = pntMoved(q, dOffset, dShift);
  CRTruss* t = pNewWindTruss(doc, kMainSpacer, kSubSpacer);
  t->m_pntEnd[0] = p;
  t->m_pntEnd[1] = q;
  t->iLink(0, &A, kLinkOnTruss);
  t->iLink(1, &B, kLinkOnTruss);
  // Linking and fitting come before the roof is looked up, because the height below is taken at
  // the fitted ends and uses their middle.
  t->vFitToLinks(&doc);
  // The spacer's top follows the roof over it: the higher of the roof at its
  // middle and one plan width further away from A.
  double dHeight = 0;
  if (const CRRoofSurface* s = pHighestSurfaceAt(doc, t->m_pntEnd[0])) {
    const CGLine axis = t->lnGetLine();
    const CGPoint mid = axis.vGetMidPnt();
    const double dAxis = axis.dGetDirection();
    const double dAway = bIsOnPositiveSide(X, dAxis, midA) ? dAxis + 90 : dAxis - 90;
    const CGPoint probe = pntMoved(mid, t->dGetPlanWidth(), dAway);
    dHeight = std::max(dHeightOn(*s, mid), dHeightOn(*s, probe));
    const double dPitch = s->dGetPlaneAngle();
    // The gap is measured square to the roof and turned into a vertical one: 100 under a pitch of
    // 60 degrees lowers the top by 100 / 0.5 = 200. An upright surface has no such vertical
    // distance, so the height stays as it is.
    if (!bVerticalPitch(dPitch)) dHeight -= doc.dGetCommonDouble(kCommonRealSpacerTopGap) / std::cos(dDegToRad(dPitch));
    // The dimension is a whole number above X.z, while the end heights set below keep the
    // unrounded value.
    t->vSetDimension(kSpacerHeightDim, static_cast<int>(std::lround(dHeight - X.z)));
  } else {
    // Without a roof the calculation runs the other way: the truss's own height dimension gives
    // the top.
    dHeight = t->nGetDimensionValue(kSpacerHeightDim) + X.z;
  }
  vSetTrussEndHeights(*t, dHeight);
  vSetStrutSide(*t, B);
  t->vAdd(&doc);
  return t;
}

// Spacers at both ends of the inner segment of A's face towards B.
void vAddBaySpacers(CVogDoc& doc, const CGLine& inner, double dOffset, CRTruss& A, CRTruss& B,
                    std::vector<CRTruss*>& out) {
  // A spacer is made at each end of the segment, start first, and both are appended to out already
  // added to the document.
  out.push_back(pMakeBaySpacer(doc, inner.m_pntStart, dOffset, A, B));
  out.push_back(pMakeBaySpacer(doc, inner.m_pntEnd, dOffset, A, B));
}

// A's face looking at B: its two ends, the side code of B, the clear gap.
struct CFace {
  CGPoint d;
  CGPoint e;
  short nSide = 0;
  double dGap = 0;
};

CFace FaceTowards(const CRTruss& A, const CRTruss& B) {
  const CGLine L = A.lnGetOuterLineOrAxis();
  const CGLine LB = B.lnGetOuterLineOrAxis();
  const bool bLeft = L.bIsLeft(LB.m_pntStart);
  const double D = L.dGetDirection() + (bLeft ? 90 : -90);
  CFace f;
  f.nSide = bLeft ? 0 : 2;
  f.d = pntMoved(L.m_pntStart, A.dGetPlanWidth() / 2, D);
  f.e = pntMoved(L.m_pntEnd, A.dGetPlanWidth() / 2, D);
  f.dGap = L.dDistToLine(LB.m_pntStart) - A.dGetPlanWidth() / 2 - B.dGetPlanWidth() / 2;
  return f;
}

// The ridge split point of a face: where it meets the highest horizontal line
// of the roof over its middle, else its middle.
CGPoint pntRidgeSplit(const CVogDoc& doc, const CGPoint& d, const CGPoint& e) {
  // The middle is the answer for every failure below: no roof there, no horizontal line on it, or
  // no crossing with that line.
  CGPoint P((d.x + e.x) / 2, (d.y + e.y) / 2, (d.z + e.z) / 2);
  const CRRoofSurface* s = pHighestSurfaceAt(doc, P);
  if (!s) return P;
  bool bFound = false;
  double dBest = 0;
  CGLine best;
  for (int i = 0; i < s->nGetLineCount(); ++i) {
    const CRRoofSurfaceLine* pLine = s->pGetLine(i);
    if (!pLine) continue;
    const CGLine l = pLine->vGetLine();
    const double h0 = dHeightOn(*s, l.m_pntStart);
    const double h1 = dHeightOn(*s, l.m_pntEnd);
    // Ends within 1 of each other in height count as horizontal. Eaves and ridge can both pass
    // this test, and the comparison of heights then keeps the upper one.
    if (std::fabs(h0 - h1) > 1) continue;
    if (!bFound || h0 > dBest) bFound = true, dBest = h0, best = l;
  }
  if (!bFound) return P;
  double x = 0, y = 0;
  if (!bIntersectLinesXY(d.x, d.y, e.x, e.y, best.m_pntStart.x, best.m_pntStart.y, best.m_pntEnd.x, best.m_pntEnd.y, x,
                         y))
    return P;
  // Only the place in plan moves; P.z remains the mean height of d and e.
  P.x = x;
  P.y = y;
  return P;
}

bool bStrutsParallel(const CRTruss& a, const CRTruss& b) {
  return bParallel(a.lnGetLine().dGetDirection(), b.lnGetLine().dGetDirection(), 0.005);
}

// A strut's face from end 0 to end 1 on the side.
CGLine FaceOf(const CRTruss& t, int nSide) {
  return CGLine(t.pntGetSideEnd(-1, 0, nSide), t.pntGetSideEnd(-1, 1, nSide));
}

}  // namespace

// One set of values shared by all callers. It is handed out by reference, so a change made through
// it is seen by the next caller.
CRWindBraceValues& WindBraceValues() {
  static CRWindBraceValues values;
  return values;
}

// Picks the first and last candidate, then spreads the others between them. With candidates 0 to 9
// and a count of 4, 0 and 9 come first; of 1 to 8 the entry at 8 / 3 = 2 is 3, and of the
// remaining 4 to 8 the middle one is 6. The result 0, 9, 3, 6 is in order of choice, not
// ascending.
std::vector<int> vPickBays(const std::vector<int>& candidates, int nCount) {
  std::vector<int> chosen;
  if (candidates.empty() || nCount < 1) return chosen;
  if (nCount == 1) {
    // The middle candidate; with an even number it is the later of the two middle ones, so of four
    // candidates the one at index 2.
    chosen.push_back(candidates[candidates.size() / 2]);
    return chosen;
  }
  // Two or more bays need two different candidates, as front and back would otherwise be the same
  // bay. The result is then empty.
  if (candidates.size() < 2) return chosen;
  chosen.push_back(candidates.front());
  chosen.push_back(candidates.back());
  std::vector<int> rest(candidates.begin() + 1, candidates.end() - 1);
  int nWanted = nCount - 2;
  while (nWanted > 0 && !rest.empty()) {
    if (nWanted == 1) {
      chosen.push_back(rest[rest.size() / 2]);
      break;
    }
    const size_t i = rest.size() / static_cast<size_t>(nWanted + 1);
    chosen.push_back(rest[i]);
    // Everything up to and including the pick is dropped and the rest turned round, so the next
    // pick is counted from the opposite end and the choices close in from both sides.
    rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    std::reverse(rest.begin(), rest.end());
    --nWanted;
  }
  return chosen;
}

// Turns distances along the face into the stretch between the outermost walls. The crossings may
// come in any order; without any, the whole length counts.
void vRangeFromCrossings(const std::vector<double>& crossings, double dLength, double dMargin, double& dMin,
                         double& dMax) {
  if (crossings.empty()) {
    dMin = 0;
    dMax = dLength;
    return;
  }
  dMin = *std::min_element(crossings.begin(), crossings.end());
  dMax = *std::max_element(crossings.begin(), crossings.end());
  vAdjustSingleWall(dLength, dMargin, dMin, dMax);
}

// Handles the case where the outermost crossings are at most 300 apart. On a face of 10000 with
// margin 200, a wall at 1000 gives 1000 to 9800 and a wall at 9000 gives 200 to 9000.
// vFaceBetweenWalls then adds the margin again, so the open end of the extended line falls exactly
// on the end of the face.
void vAdjustSingleWall(double dLength, double dMargin, double& dMin, double& dMax) {
  if (dMax - dMin > kSingleWall) return;
  // One wall: the face runs from it to the far end, short by the margin.
  if (dMin < dLength / 2)
    dMax = dLength - dMargin;
  else
    dMin = dMargin;
}

// Walls at 500 and 9500 from the start with a margin of 200 give an inner segment from 500 to 9500
// and an extended one from 300 to 9700. Without any wall the extended line reaches past both ends
// of the given one by the margin.
void vFaceBetweenWalls(CVogDoc& doc, const CGPoint& start, const CGPoint& end, double dMargin, CGLine& inner,
                       CGLine& extended) {
  const CGLine seg(start, end);
  const double dLength = seg.dLength2D();
  std::vector<double> crossings;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      CRWall* w = pWalls->pGetAt(i);
      if (!w) continue;
      CGPointArray cuts;
      if (!w->nCutLine(start, end, cuts, true, false)) continue;
      for (int k = 0; k < cuts.GetSize(); ++k) crossings.push_back(CGPoint(start.x, start.y, 0).dDist2D(cuts[k]));
    }
  double dMin = 0, dMax = 0;
  vRangeFromCrossings(crossings, dLength, dMargin, dMin, dMax);
  const double dDir = seg.dGetDirection();
  const auto along = [&](double d) {
    CGPoint p = pntMoved(start, d, dDir);
    // The height follows the slope from start to end, also for distances below zero or beyond the
    // length. A line without length would divide by zero, so it keeps the start's height.
    p.z = dLength > 0 ? start.z + (end.z - start.z) * d / dLength : start.z;
    return p;
  };
  inner = CGLine(along(dMin), along(dMax));
  extended = CGLine(along(dMin - dMargin), along(dMax + dMargin));
}

// Takes dLength as measured along the roof slope and gives its plan length, using the roof over
// the middle of a and b. A gap of 100 under a pitch of 60 degrees becomes 50; without a roof it
// stays 100.
double dRidgeGapInPlan(const CVogDoc& doc, const CGPoint& a, const CGPoint& b, double dLength) {
  const CGPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  const CRRoofSurface* s = pHighestSurfaceAt(doc, mid);
  if (!s) return dLength;
  return dLength * std::cos(dDegToRad(s->dGetPlaneAngle()));
}

// A point with no roof over it keeps the height it came with.
void vSetOnHighestRoof(const CVogDoc& doc, CGPoint& pnt) {
  if (const CRRoofSurface* s = pHighestSurfaceAt(doc, pnt)) s->vSetPointHeight(pnt);
}

// The brace takes its layer from layerOf and its mark sits a quarter of the plan length along. It
// is in the document on return, so callers may drop the pointer.
CRBrace* pMakeWindBrace(CVogDoc& doc, const CGPoint& a, const CGPoint& b, const CRTruss& layerOf) {
  auto* p = new CRBrace(&doc, 6, a, b);
  p->vSetLayer(layerOf.nGetLayer());
  p->vSetMarkOffset(CGPoint(CGLine(a, b).dLength2D() / 4, 0, 0));
  p->vAdd(&doc);
  return p;
}

// ---------------------------------------------------------------- web struts

namespace {

constexpr double kWebEdgeAngle = 5;    // an outline edge runs along the web within this
constexpr double kAlongCutAngle = 15;  // the far face of a member runs along the near one within this
constexpr double kFartherCut = 1;      // the far face lies at least this beyond the near one
constexpr double kOnSeg = 0.05;
constexpr double kChanged = 0.01;
// The common real: the depth of the member a web strut is fixed to.
constexpr int kCommonWebStrutGap = 132;

// Two directions run along each other (either way) within the tolerance.
bool bAlong(double a, double b, double dTol) {
  // Opposite directions count as well: 178 and 1 degrees differ by 177, and 180 - 177 = 3 is
  // within a tolerance of 5.
  const double d = std::fabs(dAngle180(a - b));
  return d <= dTol || 180 - d <= dTol;
}

// Where the line through p at the angle crosses the segment: the signed
// distance from p along the angle, false when it misses or runs along it.
bool bCrossAt(const CGPoint& p, double dAngle, const CGPoint& a, const CGPoint& b, double& dAlong) {
  const double ux = std::cos(dDegToRad(dAngle)), uy = std::sin(dDegToRad(dAngle));
  const double ex = b.x - a.x, ey = b.y - a.y;
  // The cross product of the probe's unit direction and the edge. It is zero for parallel lines
  // and for an edge of no length, and both quotients below divide by it.
  const double den = ux * ey - uy * ex;
  if (std::fabs(den) < 1e-12) return false;
  const double wx = a.x - p.x, wy = a.y - p.y;
  const double s = (wx * uy - wy * ux) / den;  // along the edge, 0..1 within
  // The allowance of 0.05 is a length while s is a fraction of the edge, so it is divided by the
  // edge's length: on an edge of 100 it is 0.0005.
  const double dTol = kOnSeg / std::max(std::hypot(ex, ey), 1e-9);
  if (s < -dTol || s > 1 + dTol) return false;
  dAlong = (wx * ey - wy * ex) / den;
  return true;
}

// The other two fields mean something only when bFound is set. dAlong is signed, negative behind
// the probe's point, and dEdgeDir is the direction of the edge that was cut.
struct CCut {
  bool bFound = false;
  double dAlong = 0;
  double dEdgeDir = 0;
};

// The nearest crossing behind (negative) and ahead (positive) of p along the
// angle with any edge of the outlines; with pFilter only edges running along
// its direction and lying beyond its cut by the minimum.
void vAddOutlineCuts(const CGPoint& p, double dAngle, const std::vector<CRTrussPolygon>& polys, CCut& behind,
                     CCut& ahead) {
  for (const CRTrussPolygon& poly : polys)
    for (int i = 0; i < poly.GetSize(); ++i) {
      const CGPoint& a = poly[i];
      // The index wraps round, so the edge from the last point back to the first is tested too.
      const CGPoint& b = poly[(i + 1) % poly.GetSize()];
      double d = 0;
      if (!bCrossAt(p, dAngle, a, b, d)) continue;
      // A crossing exactly at p has distance 0 and counts as ahead.
      CCut& c = d < 0 ? behind : ahead;
      if (!c.bFound || std::fabs(d) < std::fabs(c.dAlong)) c = {true, d, dGetDirection(a, b)};
    }
}

// Looks for the far face of the member whose near face vAddOutlineCuts found, so it has to run
// after it. With the near cut ahead at 40, a roughly parallel edge at 40.5 is passed over and one
// at 60 is taken, as it must lie at 41 or more. Without a near cut, far stays unset.
void vAddOutlineCutsAlong(const CGPoint& p, double dAngle, const std::vector<CRTrussPolygon>& polys, const CCut& near,
                          bool bAhead, CCut& far) {
  if (!near.bFound) return;
  for (const CRTrussPolygon& poly : polys)
    for (int i = 0; i < poly.GetSize(); ++i) {
      const CGPoint& a = poly[i];
      const CGPoint& b = poly[(i + 1) % poly.GetSize()];
      double d = 0;
      if (!bAlong(dGetDirection(a, b), near.dEdgeDir, kAlongCutAngle) || !bCrossAt(p, dAngle, a, b, d)) continue;
      const bool bBeyond = bAhead ? d >= near.dAlong + kFartherCut : d <= near.dAlong - kFartherCut;
      if (bBeyond && (!far.bFound || std::fabs(d) < std::fabs(far.dAlong))) far = {true, d, dGetDirection(a, b)};
    }
}

// Keeps p.z, as pntRidgeSplit does, so a height has to be set separately where it matters.
CGPoint pntAlong(const CGPoint& p, double dDist, double dAngle) {
  return CGPoint(p.x + dDist * std::cos(dDegToRad(dAngle)), p.y + dDist * std::sin(dDegToRad(dAngle)), p.z);
}

bool bDiffers(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) > kChanged || std::fabs(a.y - b.y) > kChanged;
}

// The foot of p on the line, and whether it lies outside the segment.
bool bFootOutside(const CGLine& line, const CGPoint& p, CGPoint& foot) {
  // The foot is written in either case, so the caller must heed the result before using it.
  foot = line.vGetFoot(p);
  const double t = line.dPosOf(p);
  return t < -kOnSeg || t > line.dLength2D() + kOnSeg;
}

}  // namespace

// Probes from the middle of the line both ways and puts each end on the far face of the member met
// there, which can lengthen the line as well as shorten it. An end for which no far face is found
// stays where it was.
CGLine lnClipToOutline(const CGLine& line, const std::vector<CRTrussPolygon>& polys) {
  const CGPoint M = line.vGetMidPnt();
  const double dAngle = line.dGetDirection();
  CCut behind, ahead, farBehind, farAhead;
  vAddOutlineCuts(M, dAngle, polys, behind, ahead);
  vAddOutlineCutsAlong(M, dAngle, polys, behind, false, farBehind);
  vAddOutlineCutsAlong(M, dAngle, polys, ahead, true, farAhead);
  CGLine out = line;
  if (farBehind.bFound) out.m_pntStart = pntAlong(M, farBehind.dAlong, dAngle);
  if (farAhead.bFound) out.m_pntEnd = pntAlong(M, farAhead.dAlong, dAngle);
  return out;
}

// Finds the outline edge that stands for one face of the web. It must run nearly parallel, lie on
// the accepted side or within 0.05 of the web, and have its middle between the web's ends; the
// nearest such edge wins. If none qualifies, the web's own line is returned.
CGLine lnWebEdge(const CGLine& web, const std::vector<CRTrussPolygon>& polys) {
  const double dWeb = web.dGetDirection();
  const double dLength = web.dLength2D();
  bool bFound = false;
  double dBest = 0;
  CGLine best = web;
  for (const CRTrussPolygon& poly : polys)
    for (int i = 0; i < poly.GetSize(); ++i) {
      const CGLine e(poly[i], poly[(i + 1) % poly.GetSize()]);
      if (!bAlong(e.dGetDirection(), dWeb, kWebEdgeAngle)) continue;
      if (bIsOnPositiveSide(web.m_pntStart, dWeb, e.m_pntStart) && web.dDistToSeg(e.m_pntStart) > kOnSeg) continue;
      const CGPoint mid = e.vGetMidPnt();
      const double t = web.dPosOf(mid);
      if (t < -kOnSeg || t > dLength + kOnSeg) continue;
      const double d = web.dDistToLine(mid);
      if (!bFound || d < dBest) bFound = true, dBest = d, best = e;
    }
  return best;
}

// Gives the line in the truss plane along which a web strut stands. The web's edge and a copy of
// it dGap to the side are both clipped to the outlines, and the result lies on the first but takes
// the ends of the second into account.
CGLine lnWebStrutLine(const CGPoint& p1, const CGPoint& p2, const std::vector<CRTrussPolygon>& polys, double w,
                      double dGap) {
  const CGLine web(p1, p2);
  const CGLine E = lnWebEdge(web, polys);
  const CGLine E2 = E.vShift(dGap, E.dGetDirection() + 90);
  const CGLine C1 = lnClipToOutline(E, polys);
  const CGLine C2 = lnClipToOutline(E2, polys);
  // The web's higher point: 1 when p2 lies above p1, otherwise 0. It decides which clipped ends
  // are compared with the unclipped ones and which end may be extended below.
  const int u = p2.y > p1.y ? 1 : 0;
  const bool bChanged1 = bDiffers(C1.vGetPnt(u), E.vGetPnt(u));
  const bool bChanged2 = bDiffers(C2.vGetPnt(u), E2.vGetPnt(u));
  const bool bBoth = bChanged1 && bChanged2;
  CGPoint h = C1.m_pntStart, l = C1.m_pntEnd, foot;
  // Where the shifted line reaches past the first one, the end moves out to its foot. The end
  // opposite u gets this treatment, or both ends when clipping moved end u of both lines.
  if ((u == 1 || bBoth) && bFootOutside(C1, C2.m_pntStart, foot)) h = foot;
  if ((u == 0 || bBoth) && bFootOutside(C1, C2.m_pntEnd, foot)) l = foot;
  if (bBoth) {
    // The higher end keeps the strut's width clear of the member it meets.
    const bool bHigh = l.y < h.y;
    CGPoint& p = bHigh ? h : l;
    // B runs along the member's face, from the end of the first line to that of the shifted one.
    // Going w square to B and back onto the line parallel to B measures the clearance square to
    // the member. With a level face at height 1000, an upright line and w = 50, the end comes down
    // to 950. If the cut fails, the end stays.
    const double B = bHigh ? dGetDirection(C1.m_pntStart, C2.m_pntStart) : dGetDirection(C1.m_pntEnd, C2.m_pntEnd);
    const CGPoint moved = pntAlong(p, w, bHigh ? B - 90 : B + 90);
    CGPoint cut;
    if (C1.bCutByDir(moved, B, cut)) p = CGPoint(cut.x, cut.y, p.z);
  }
  return CGLine(h, l);
}

// Tells whether the strut must be turned so that the higher end of the face strut beside it lies
// to its left. When the first face strut does not cover the strut's middle, the second one is
// used; at equal heights end 1 counts as the higher.
bool bReverseWebStrut(const CRTruss& strut, const std::vector<CRTruss*>& faceStruts) {
  if (faceStruts.empty()) return false;
  const CGLine line = strut.lnGetLine();
  const CGPoint mid = line.vGetMidPnt();
  const CRTruss* pFace = faceStruts.front();
  CGPoint foot;
  if (faceStruts.size() > 1 && !pFace->lnGetLine().bProject(mid, foot)) pFace = faceStruts[1];
  const int nHigh = pFace->m_dHeight[1] < pFace->m_dHeight[0] ? 0 : 1;
  return !line.bIsLeft(pFace->m_pntEnd[nHigh]);
}

// Makes a level strut across the bay for every web with restraints, from A's face to B's. Webs and
// outlines come from A's file; if either is lacking, or there is no face strut to take the width
// from, nothing is made.
void vAddWebStruts(CVogDoc& doc, CRTruss& A, CRTruss& B, const std::vector<CRTruss*>& faceStruts,
                   std::vector<CRTruss*>& out) {
  if (faceStruts.empty()) return;
  const CString sPath = A.sGetKbiPath(&doc);
  std::vector<CRWeb> webs;
  vReadWebs(sPath, webs);
  std::vector<CRTrussPolygon> polys;
  vReadTrussPolygons(sPath, polys);
  // Every edge loop above joins consecutive points, so a polygon needs at least two to give an
  // edge with a length.
  std::erase_if(polys, [](const CRTrussPolygon& p) { return !p.bHasKind1To4() || p.GetSize() < 2; });
  if (webs.empty() || polys.empty()) return;
  const CGLine L = A.lnGetOuterLineOrAxis();
  const CGLine LB = B.lnGetOuterLineOrAxis();
  const double dA = L.dGetDirection();
  const CGPoint O = pntAlong(A.pntGetKbwOrigin(0, -1), A.dGetPlanWidth() / 2, dA + 90);
  const double w = faceStruts.front()->dGetPlanWidth();
  const double dGap = doc.dGetCommonDouble(kCommonWebStrutGap);
  const double dNormal = L.dNormalTowards(LB.m_pntStart);
  const bool bBLeft = L.bIsLeft(LB.m_pntStart);
  for (const CRWeb& web : webs) {
    if (web.m_nRestraints == 0) continue;
    CGLine W =
        lnWebStrutLine(CGPoint(web.m_pnt1.x, web.m_pnt1.z, 0), CGPoint(web.m_pnt2.x, web.m_pnt2.z, 0), polys, w, dGap);
    // From here on the line runs upwards, so its start gives the strut's foot. bSwapped remembers
    // the turn, because the side code below depends on it.
    const bool bSwapped = W.m_pntEnd.y < W.m_pntStart.y;
    if (bSwapped) W = W.vGetReversed();
    // Back from the truss plane to the plan: x is measured along A from O, y is added to the
    // height of O. A start at (3000, 500) with O.z = 2800 lies 3000 along A at height 3300.
    CGPoint S = pntAlong(O, W.m_pntStart.x, dA);
    S.z = O.z + W.m_pntStart.y;
    // Across the bay to B's line, each end then set back onto its truss's face.
    double x = 0, y = 0;
    // The 1000 here and below only gives each line a second point to fix its direction; it does
    // not limit the crossing.
    const CGPoint S2 = pntAlong(S, 1000, dNormal);
    const CGPoint B2 = pntAlong(LB.m_pntStart, 1000, dNormal + 90);
    if (!bIntersectLinesXY(S.x, S.y, S2.x, S2.y, LB.m_pntStart.x, LB.m_pntStart.y, B2.x, B2.y, x, y)) continue;
    CGPoint E = pntAlong(CGPoint(x, y, S.z), B.dGetPlanWidth() / 2, dNormal + 180);
    S = pntAlong(S, A.dGetPlanWidth() / 2, dNormal);
    CRTruss* t = pNewWindTruss(doc, kMainStrut, kSubWebStrut);
    t->m_pntEnd[0] = S;
    t->m_pntEnd[1] = E;
    t->m_nMarkAnchor = 1;
    t->m_nMarkSide = 1;
    // The strut stands along the web, so the length of the line in the truss plane becomes its
    // depth. An upright web of 90 degrees gives a tilt of 0 below.
    t->m_dDepth = W.dLength2D();
    short c = bSwapped ? 0 : 2;
    // Seen from the other side of A the sides change places, so the code is mirrored: an unswapped
    // line gives 2 with B on the right and 0 with B on the left.
    if (bBLeft) c = static_cast<short>(2 - c);
    t->m_nRefLine = c;
    t->vSetLinkUsed(0, 2);
    t->vSetLinkUsed(1, 2);
    t->vSetTilt(W.dGetDirection() - 90);
    vSetTrussEndHeights(*t, S.z);
    if (bReverseWebStrut(*t, faceStruts)) t->vReverse();
    t->vAdd(&doc);
    out.push_back(t);
  }
}

// A and B are neighbours, and A's face carries the struts. Plane kind 1 gets a single strut over
// the whole face, without spacers or web struts; other kinds get two spacers and up to two face
// struts meeting near the ridge.
void vBuildBay(CVogDoc& doc, int nStrutType, int nPlaneKind, double dRidgeGap, double dWallMargin, double dStrutOffset,
               CRTruss& A, CRTruss& B, std::vector<CRTruss*>& out, std::vector<CRTruss*>* pWebStruts) {
  (void)nStrutType;  // the strut kind is fixed; its type index comes from the formats
  CFace f = FaceTowards(A, B);
  CGLine inner, extended;
  vFaceBetweenWalls(doc, f.d, f.e, dWallMargin, inner, extended);
  // The struts use the extended line, which goes past the outer walls by the margin, while the
  // spacers below stand at the ends of the inner one.
  f.d = extended.m_pntStart;
  f.e = extended.m_pntEnd;
  if (nPlaneKind == 1) {
    out.push_back(pMakeFaceStrut(doc, f.d, f.e, f.dGap, f.nSide));
    return;
  }
  vAddBaySpacers(doc, inner, dStrutOffset, A, B, out);
  const CGPoint P = pntRidgeSplit(doc, f.d, f.e);
  std::vector<CRTruss*> faces;
  if (!bPntOnSeg(f.e, P, f.d, 0.05)) {
    // The strut stops short of the split point by the ridge gap, taken back towards its own start
    // and reduced to plan by the pitch on its side.
    const CGPoint end = pntMoved(P, dRidgeGapInPlan(doc, f.d, P, dRidgeGap), dGetDirection(P, f.d));
    faces.push_back(pMakeFaceStrut(doc, f.d, end, f.dGap, f.nSide));
  }
  if (!bPntOnSeg(f.d, P, f.e, 0.05)) {
    const CGPoint end = pntMoved(P, dRidgeGapInPlan(doc, f.e, P, dRidgeGap), dGetDirection(P, f.e));
    // This strut starts at the opposite end and so runs the other way, which puts B on its other
    // side: the code 0 becomes 2 and the reverse.
    faces.push_back(pMakeFaceStrut(doc, f.e, end, f.dGap, static_cast<short>(2 - f.nSide)));
  }
  out.insert(out.end(), faces.begin(), faces.end());
  if (pWebStruts) vAddWebStruts(doc, A, B, faces, *pWebStruts);
}

// Gives one mark to all trusses of equal kind and nearly equal size. Sizes are compared with the
// first of a group, not with each other: lengths 1000, 1000.8 and 1001.6 give a group of two and
// one of one. The first truss is always in its own group, so the list shrinks with each pass and
// the loop ends.
void vMarkNewTrusses(CVogDoc& doc, std::vector<CRTruss*> trusses) {
  while (!trusses.empty()) {
    CRTruss* pFirst = trusses.front();
    const double dLength = pFirst->lnGetLine().dLength2D();
    std::vector<CRTruss*> group;
    std::vector<CRTruss*> rest;
    for (CRTruss* t : trusses) {
      bool bSame = t == pFirst || (t->m_nMainType == pFirst->m_nMainType && t->m_nSubType == pFirst->m_nSubType &&
                                   std::fabs(t->lnGetLine().dLength2D() - dLength) <= 0.9);
      // Main struts must agree in depth within 5 as well; spacers are grouped by length alone.
      if (bSame && t != pFirst && pFirst->m_nMainType == kMainStrut)
        bSame = std::fabs(t->m_dDepth - pFirst->m_dDepth) <= 5;
      (bSame ? group : rest).push_back(t);
    }
    const CString sMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (CRTruss* t : group) t->iSetMark(sMark);
    trusses.swap(rest);
  }
}

// ---------------------------------------------------------------- the job

CRWindBraceJob::CRWindBraceJob(CVogDoc& doc, const CObArray& trusses, const CRWindBraceValues& values)
    : m_doc(doc), m_values(values) {
  m_trusses.Append(trusses);
}

// Bay i lies between run[i] and run[i + 1], so the run must be sorted already. Pairs closer than
// half the usual spacing are no bays: at a spacing of 1000, two trusses 80 apart are passed over.
std::vector<int> CRWindBraceJob::vChooseBays(const CObArray& run) const {
  const double S = dGetTrussSpacing(&m_doc, run);
  std::vector<int> candidates;
  for (int i = 0; i + 1 < run.GetSize(); ++i) {
    const auto* a = static_cast<const CRTruss*>(run[i]);
    const auto* b = static_cast<const CRTruss*>(run[i + 1]);
    if (b->lnGetOuterLineOrAxis().dDistToLine(a->lnGetOuterLineOrAxis().m_pntStart) >= S / 2) candidates.push_back(i);
  }
  std::vector<int> chosen = vPickBays(candidates, m_values.nCount);
  return chosen;
}

// Joins neighbouring lined-up struts of a run by two crossing braces. Lining up is judged at the
// starts, so struts that begin at opposite ends of the face fall into separate groups unless those
// ends are close. A strut alone in its group gets no brace.
void CRWindBraceJob::vCrossStruts(const std::vector<CRTruss*>& newTrusses) {
  std::vector<CRTruss*> pool;
  for (CRTruss* t : newTrusses)
    if (t->m_nMainType == kMainStrut && t->m_nSubType != kSubWebStrut) pool.push_back(t);
  while (!pool.empty()) {
    CRTruss* F = pool.front();
    const CGLine fl = F->lnGetLine();
    std::vector<CRTruss*> group;
    std::vector<CRTruss*> rest;
    for (CRTruss* t : pool) {
      const bool bIn =
          t == F || (bStrutsParallel(*F, *t) &&
                     fl.vGetFoot(t->m_pntEnd[0]).dDist2D(CGPoint(fl.m_pntStart.x, fl.m_pntStart.y, 0)) <= kLinedUp);
      (bIn ? group : rest).push_back(t);
    }
    const double dAcross = fl.dGetDirection() + 90;
    // Sorted by position across the strut, so that consecutive entries are true neighbours and no
    // brace passes over a strut in between.
    std::stable_sort(group.begin(), group.end(), [&](const CRTruss* a, const CRTruss* b) {
      return dProjectOnDir(fl.m_pntStart, dAcross, a->m_pntEnd[0]) <
             dProjectOnDir(fl.m_pntStart, dAcross, b->m_pntEnd[0]);
    });
    for (size_t i = 0; i + 1 < group.size(); ++i) {
      const CRTruss& R = *group[i];
      const CRTruss& N = *group[i + 1];
      const bool bPositive = bIsOnPositiveSide(R.m_pntEnd[0], R.lnGetLine().dGetDirection(), N.m_pntEnd[0]);
      // The two faces that look at each other: side 0 of R and side 2 of N when N lies on the
      // positive side of R, and the reverse otherwise.
      const CGLine r = FaceOf(R, bPositive ? 0 : 2);
      const CGLine n = FaceOf(N, bPositive ? 2 : 0);
      // Pairs 0-1 and 2-3 are the diagonals, start to end and end to start. Every corner is lifted
      // onto the roof before the braces are made.
      CGPoint p[4] = {r.m_pntStart, n.m_pntEnd, r.m_pntEnd, n.m_pntStart};
      for (CGPoint& q : p) vSetOnHighestRoof(m_doc, q);
      pMakeWindBrace(m_doc, p[0], p[1], R);
      pMakeWindBrace(m_doc, p[2], p[3], R);
    }
    pool.swap(rest);
  }
}

// Appends two lines, from the outermost trusses F and Z to the strut's corners at end 1, which for
// a split face strut is the end near the ridge.
void vAddSingleBayLines(const CRTruss& strut, const CRTruss& F, const CRTruss& Z, std::vector<CGLine>& lines) {
  // Of the strut's two ends, the one whose foot on the line lies nearest to an end of the line: that foot.
  const auto nearest = [&](const CGLine& line) {
    const auto gap = [&](const CGPoint& p) {
      const CGPoint foot = line.vGetFoot(p);
      return std::min(foot.dDist2D(line.m_pntStart), foot.dDist2D(line.m_pntEnd));
    };
    return line.vGetFoot(gap(strut.m_pntEnd[0]) <= gap(strut.m_pntEnd[1]) ? strut.m_pntEnd[0] : strut.m_pntEnd[1]);
  };
  const CGPoint a = nearest(F.lnGetLine());
  const CGPoint b = nearest(Z.lnGetLine());
  CGPoint face0 = strut.pntGetSideEnd(-1, 1, 0);
  CGPoint face2 = strut.pntGetSideEnd(-1, 1, 2);
  // After this face2 is the corner on F's side and face0 the one on Z's, so neither line cuts
  // through the strut.
  if (strut.lnGetLine().bIsLeft(F.m_pntEnd[0])) std::swap(face0, face2);
  lines.emplace_back(a, face2);
  lines.emplace_back(b, face0);
}

// Only the inner segment is used here: spacers stand at the walls, and no strut is made in this
// bay.
void CRWindBraceJob::vAddEndSpacers(CRTruss& A, CRTruss& B, std::vector<CRTruss*>& out) {
  const CFace f = FaceTowards(A, B);
  CGLine inner, extended;
  vFaceBetweenWalls(m_doc, f.d, f.e, m_values.dWallMargin, inner, extended);
  vAddBaySpacers(m_doc, inner, m_values.dStrutOffset, A, B, out);
}

void CRWindBraceJob::vSingleBayBraces(const std::vector<CRTruss*>& newTrusses, const CObArray& run,
                                      std::vector<CRTruss*>& out) {
  if (run.GetSize() < 2) return;
  auto* F = static_cast<CRTruss*>(run[0]);
  auto* Z = static_cast<CRTruss*>(run[run.GetSize() - 1]);
  for (CRTruss* t : newTrusses) {
    if (t->m_nMainType != kMainStrut) continue;
    std::vector<CGLine> lines;
    vAddSingleBayLines(*t, *F, *Z, lines);
    for (CGLine& l : lines) {
      vSetOnHighestRoof(m_doc, l.m_pntStart);
      vSetOnHighestRoof(m_doc, l.m_pntEnd);
      pMakeWindBrace(m_doc, l.m_pntStart, l.m_pntEnd, *F);
    }
  }
  // With four evenly spaced trusses, vPickBays takes the middle of three bays, which leaves the
  // two end bays without spacers. With three trusses or fewer, a braced bay is itself an end bay.
  if (run.GetSize() > 3) {
    vAddEndSpacers(*static_cast<CRTruss*>(run[1]), *F, out);
    vAddEndSpacers(*static_cast<CRTruss*>(run[run.GetSize() - 2]), *Z, out);
  }
}

// Handles one plane kind for all runs. The sorting direction comes from the first truss of the
// selection and holds for every run.
void CRWindBraceJob::vGenerateKind(int nPlaneKind, std::vector<CRTruss*>& out) {
  if (m_trusses.IsEmpty()) return;
  CRTrussAr trusses;
  for (CObject* o : m_trusses) trusses.Add(o);
  CRRunSet runs(&m_doc, trusses, false);
  trusses.RemoveAll();
  const double dAcross = static_cast<CRTruss*>(m_trusses[0])->dGetAngle() + 90;
  const int nStrutType = nTypeIndex(m_doc, kMainStrut, kSubFaceStrut);
  for (int r = 0; r < runs.nGetRunCount(); ++r) {
    // A copy, so that sorting leaves the run set as it is. The bay indices from vChooseBays refer
    // to this sorted copy.
    CObArray run;
    for (CObject* o : *runs.pGetRun(r)) run.Add(o);
    vSortTrussesAlong(dAcross, run);
    if (run.GetSize() < 2) continue;
    std::vector<CRTruss*> made, webStruts;
    for (int i : vChooseBays(run))
      vBuildBay(m_doc, nStrutType, nPlaneKind, m_values.dRidgeGap, m_values.dWallMargin, m_values.dStrutOffset,
                *static_cast<CRTruss*>(run[i]), *static_cast<CRTruss*>(run[i + 1]), made, &webStruts);
    if (m_values.nCount == 1 && m_values.bSingleBayBraces && nPlaneKind == 0) {
      // The end spacers join the run's new trusses; the braces go to the bay's struts only.
      const std::vector<CRTruss*> bay = made;
      vSingleBayBraces(bay, run, made);
    } else {
      vCrossStruts(made);
    }
    out.insert(out.end(), made.begin(), made.end());
    // Web struts join only after the braces are drawn. vSingleBayBraces looks at the main type
    // alone and would otherwise brace them like face struts.
    out.insert(out.end(), webStruts.begin(), webStruts.end());
  }
}

// Kind 2 makes both plane kinds, the unsplit one first. The returned trusses are already in the
// document, and trusses of both passes are marked together, so equal ones share a mark.
std::vector<CRTruss*> CRWindBraceJob::vGenerate() {
  std::vector<CRTruss*> made;
  if (m_values.nKind == 1 || m_values.nKind == 2) vGenerateKind(1, made);
  if (m_values.nKind == 0 || m_values.nKind == 2) vGenerateKind(0, made);
  vMarkNewTrusses(m_doc, made);
  CObArray marked;
  for (CRTruss* t : made) marked.Add(t);
  // The files go before the trusses are read below, so that vReadKbi does not pick up leftovers.
  vDeleteTrussFiles(m_doc, marked);
  for (CRTruss* t : made) {
    t->vReadKbi(&m_doc, true, 0);
    t->iReadDesignStatus(&m_doc);
  }
  m_doc.vSetChanged();
  m_doc.vRecalc(kRecalcAll);
  return made;
}
