/*
 * Finds the stretches of a truss that rest on walls and delivers them as point pairs, with
 * optional parallel lists of reals and flags. The three public crossing functions share
 * vCrossings, which cuts the truss line with each wall, turns the cuts into the truss frame and
 * merges them with the pairs found before. On the final pass it then looks for walls that carry a
 * still unsupported end. vGetEndSupports is a separate step: it takes finished crossings and adds
 * short bearings at ends standing in fire walls.
 */
#include "exchange/truss_bearings.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_geometry.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// The kinds that stand on no walls of their own: a bearing at each end.
void vAddMadeUpBearings(CVogDoc& doc, const CRTruss& t, CGPointArray& out, std::vector<double>* pR1,
                        std::vector<double>* pR2, std::vector<int>* pF) {
  const double dRise = t.m_dHeight[1] - t.m_dHeight[0];
  // The bearings are laid out along the slope: an overall length of 4000 with a rise of 3000 gives
  // L = 5000.
  const double L = std::sqrt(t.dGetOverallLength() * t.dGetOverallLength() + dRise * dRise);
  const auto* pDims = dynamic_cast<const CRDimensions*>(t.m_Dimensions.pGet());
  const CRDimensions* pProject = doc.pGetDimensions();
  double w0 = 0;
  double w1 = 0;
  if (t.bHasDesignStatus()) {
    w0 = pDims ? pDims->nGetMaxValue(5) : 0;
    w1 = pDims ? pDims->nGetMaxValue(6) : 0;
    const double dDefault = pProject ? pProject->nGetValue(3) : 0;
    // A designed truss takes each end's width from its own group, and a width of 0 falls back to
    // the project's value of kind 3.
    if (w0 == 0) w0 = dDefault;
    if (w1 == 0) w1 = dDefault;
  } else if (pDims) {
    // An undesigned truss has one width for both ends: kind 3, or kind 0 when that is 0.
    w0 = w1 = pDims->nGetValue(3) != 0 ? pDims->nGetValue(3) : pDims->nGetValue(0);
  }
  // With L = 5000, w0 = 200 and w1 = 300 the pairs are 0 to 200 and 4700 to 5000.
  for (const auto& [a, b] : {std::pair{0.0, w0}, std::pair{L - w1, L}}) {
    out.Add(CGPoint(a, 0, 0));
    out.Add(CGPoint(b, 0, 0));
    if (pR1) {
      pR1->push_back(0);
      pR1->push_back(L);
    }
    if (pR2) pR2->push_back(0);
    if (pF) pF->push_back(1);
  }
}

// The point of the wall a crossing segment bears on: where the segment
// crosses the wall's reference line, else the first crossing found.
CGPoint pntBearingRef(const CRWall& w, const CGPoint& a, const CGPoint& b, const CGPointArray& crossings) {
  CGPoint x;
  if (bSegIntersect(a, b, w.pntGetEnd(0), w.pntGetEnd(1), x)) return x;
  // The start of the segment is the last resort when there is no crossing at all.
  return crossings.GetSize() > 0 ? crossings[0] : a;
}

// A wall's bearing pairs (in the truss frame) merged with those in out, then
// added to out shifted by dOffset, each pair with its reals: dRef (where the
// wall's reference line meets the truss), the wall's end height dHeight, and
// flag 1 for a wall that is not an inner one.
void vAddWallBearingPairs(const CRTruss& t, const CRWall& w, CGPointArray& pairs, double dRef, double dHeight,
                          double dOffset, CGPointArray& out, std::vector<double>* pR1, std::vector<double>* pR2,
                          std::vector<int>* pF) {
  // Merging comes before the appending below, while out holds only pairs from earlier calls and
  // none of this wall's own.
  vMergeBearings(t, pairs, out, pR1, pR2, pF);
  // A wall without a wall type counts as not inner and gets flag 1.
  const bool bInner = w.pGetWallType() && w.pGetWallType()->nGetKind() == CRWallType::kInner;
  for (int i = 0; i + 1 < pairs.GetSize(); i += 2) {
    // Only x takes the offset; y and z go in as they are.
    for (int k = 0; k < 2; ++k) out.Add(CGPoint(pairs[i + k].x + dOffset, pairs[i + k].y, pairs[i + k].z));
    if (pR1) pR1->push_back(dRef);
    if (pR2) pR2->push_back(dHeight);
    if (pF) pF->push_back(bInner ? 0 : 1);
  }
}

void vCrossings(CVogDoc& doc, const CRTruss& t, int nMode, CGPointArray& out, std::vector<double>* pR1,
                std::vector<double>* pR2, std::vector<int>* pF, bool bFinal) {
  if (CRTrussKind(&t).bIs0Sub4() || CRTrussKind(&t).bIsInfillPost()) {
    // These kinds get their bearings on the final pass only; an earlier pass leaves out untouched.
    if (bFinal) vAddMadeUpBearings(doc, t, out, pR1, pR2, pF);
    return;
  }
  // Beams rest on walls only at their ends, which wait for the walls' end bearings.
  if (t.m_nMainType == kMainTypeWindBrace) return;
  const double a = t.dGetAngle();
  const CGPoint o = pntGetOuterEndOnSide(t, 0, -1);
  const CGPoint q0 = pntGetOuterEnd(t, 0);
  const CGPoint q1 = pntGetOuterEnd(t, 1);
  CGPoint e;
  // Turning the far end by the negative truss angle lays the truss along x; e then marks that end
  // for bToTrussFrame.
  vRotateAbout(o, q1, -a, e);
  CObArray walls;
  doc.vGetWallsForTruss(const_cast<CRTruss*>(&t), walls);
  const double dOffset = t.m_dExtraLength;
  for (CObject* p : walls) {
    auto* w = dynamic_cast<CRWall*>(p);
    if (!w) continue;
    CGPointArray c;
    if (w->nCutLine(q0, q1, c, nMode != 0, false) == 0 || c.GetSize() == 0) continue;
    // The wall's end height is passed on as returned; unlike the points below, it is not reduced
    // by the truss's end-0 height.
    const double h = w->dGetEndHeight(0, 0);
    CGPoint d;
    vRotateAbout(q0, pntBearingRef(*w, q0, q1, c), -a, d);
    if (!bToTrussFrame(t, o, e, c)) continue;
    // Taking off the base makes heights relative to end 0: with m_dHeight[0] = 2500, a point at z
    // 2750 comes out at 250.
    const CGPoint base(o.x, o.y, t.m_dHeight[0]);
    for (int i = 0; i < c.GetSize(); ++i) c[i] = c[i] - base;
    d = d - base;
    vAddWallBearingPairs(t, *w, c, d.x + dOffset, h, dOffset, out, pR1, pR2, pF);
  }
  // This has to follow the loop, because vAddWallBearings reads the pairs in out to decide which
  // ends are still free.
  if (bFinal) vAddWallBearings(doc, t, out, pR1, pR2, pF);
}

// Where the segment meets a face: crossing it, or an end of it within 1.
bool bMeetsFace(const CGPoint& f0, const CGPoint& f1, const CGPoint& a, const CGPoint& b, CGPoint& at) {
  if (bSegIntersect(a, b, f0, f1, at)) return true;
  for (const CGPoint& p : {a, b})
    if (dDistToSeg(p, f0, f1) <= 1) {
      at = p;
      return true;
    }
  return false;
}

// The z of the crossing farthest (along the truss) from an end of the truss.
double dFarthestCrossingZ(const CRTruss& t, const CGPointArray& crossings, int nEnd) {
  const CGPoint o = pntGetOuterEndOnSide(t, 0, -1);
  CGPoint e;
  vRotateAbout(o, t.pntGetEnd(nEnd), -t.dGetAngle(), e);
  // The extra length is added here because the crossings carry the same offset in their x.
  const double xEnd = e.x - o.x + t.m_dExtraLength;
  // Starting below 0 lets the first crossing win even at distance 0; on a tie the earlier one
  // stays.
  double dBest = -1;
  double z = 0;
  for (const CGPoint& p : crossings)
    if (std::fabs(p.x - xEnd) > dBest) {
      dBest = std::fabs(p.x - xEnd);
      z = p.z;
    }
  return z;
}

}  // namespace

void vAddWallBearings(CVogDoc& doc, const CRTruss& t, CGPointArray& collected, std::vector<double>* pR1,
                      std::vector<double>* pR2, std::vector<int>* pF) {
  const short m = t.m_nMainType;
  const short s = t.m_nSubType;
  const bool bKind =
      m == kMainTypeCommon || (m == kMainTypeInfill && (s == 0 || s == 1 || s == 2 || s == 13 || s == 14));
  // Other kinds get no end bearings, nor does a truss whose link type 1 is 2.
  if (!bKind || t.nGetLinkType(1) == 2) return;
  const CGPoint p0 = pntGetOuterEnd(t, 0);
  const CGPoint p1 = pntGetOuterEnd(t, 1);
  const double dLength = p0.dDist2D(p1);
  const double a = t.dGetAngle();
  CGPoint e;
  vRotateAbout(p0, p1, -a, e);
  // An end is free while no bearing found so far lies near it.
  bool bFree0 = true;
  bool bFree1 = true;
  for (const CGPoint& p : collected) {
    // With dLength 8000, collected points at x 0 and 240 make end 0 taken and leave end 1 free.
    // Both flags are settled before the walls are visited, so a bearing added in the loop does not
    // close an end for later walls.
    if (p.x < 100) bFree0 = false;
    if (std::fabs(p.x - dLength) < 100) bFree1 = false;
  }
  const double dOffset = t.m_dExtraLength;
  const CGPoint base(p0.x, p0.y, t.m_dHeight[0]);
  CRWallAr* pWalls = doc.pGetWallAr();
  if (!pWalls) return;
  for (CObject* o : *pWalls) {
    auto* w = dynamic_cast<CRWall*>(o);
    CGPointArray n;
    if (!w || !w->bGetEndBearing(p0, p1, bFree0, bFree1, 1, n)) continue;
    const double h = w->dGetEndHeight(0, 0);
    CGPoint d;
    vRotateAbout(p0, pntBearingRef(*w, p0, p1, n), -a, d);
    if (!bToTrussFrame(t, p0, e, n)) continue;
    for (int i = 0; i < n.GetSize(); ++i) n[i] = n[i] - base;
    d = d - base;
    // Like a crossed wall, the pair's real is where the wall's reference line meets the truss.
    vAddWallBearingPairs(t, *w, n, d.x + dOffset, h, dOffset, collected, pR1, pR2, pF);
  }
}

void vGetWallCrossingPairs(CVogDoc& doc, const CRTruss& t, int nMode, CGPointArray& out, std::vector<double>* pR1,
                           std::vector<double>* pR2, std::vector<int>* pF, bool bFinal) {
  vCrossings(doc, t, nMode, out, pR1, pR2, pF, bFinal);
}

// The heights go into the second list of reals, and the pass is always the final one.
void vGetWallCrossings(CVogDoc& doc, const CRTruss& t, int nMode, CGPointArray& out, std::vector<double>* pHeights) {
  vCrossings(doc, t, nMode, out, nullptr, pHeights, nullptr, true);
}

void vGetWallCrossingsEx(CVogDoc& doc, const CRTruss& t, CGPointArray& out, std::vector<double>* pReals,
                         std::vector<int>* pFlags, bool bFinal) {
  vCrossings(doc, t, 1, out, pReals, nullptr, pFlags, bFinal);
}

bool bFireWallAcross(CRWall& w, const CGPoint& a, const CGPoint& b) {
  if (!w.bIsFireWall()) return false;
  // Directions are in degrees. A difference near 0, 180 or 360 means the wall runs along the
  // segment, not across it: 90 against 270 gives 180 and is refused.
  const double d = std::fabs(dGetDirection(w.pntGetEnd(0), w.pntGetEnd(1)) - dGetDirection(a, b));
  if (d < 0.005 || std::fabs(d - 180) < 0.005 || std::fabs(d - 360) < 0.005) return false;
  CGPoint c[4];
  w.vGetCorners(CRWall::kWholeWall, c, -1);
  CGPoint x0;
  CGPoint x1;
  const bool b0 = bMeetsFace(c[0], c[3], a, b, x0);
  const bool b1 = bMeetsFace(c[1], c[2], a, b, x1);
  // A segment that passes through both faces, or reaches neither, does not end in this wall.
  if (b0 == b1) return false;
  const CGPoint& x = b0 ? x0 : x1;
  // The order of a and b matters: the caller puts the truss end it asks about first.
  return x.dDist2D(a) < x.dDist2D(b);
}

CRWall* pGetNearestWallAlong(const CObArray& walls, const CGPoint& pnt, double dAngle) {
  CRWall* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : walls) {
    auto* w = dynamic_cast<CRWall*>(p);
    if (!w || w->bIsFireWall() || w->bHeightFromRoof()) continue;
    const CGPoint s = w->pntGetEnd(0);
    const CGPoint e = w->pntGetEnd(1);
    CGPoint x;
    // bIntersectDir works with directions, so the point found may lie beyond the wall's ends; the
    // second test keeps only points on the wall itself.
    if (!bIntersectDir(pnt, dAngle, s, dGetDirection(s, e), x) || !bPntOnSeg(s, e, x, 0.05)) continue;
    const double d = x.dDist2D(pnt);
    if (!pBest || d < dBest) {
      pBest = w;
      dBest = d;
    }
  }
  return pBest;
}

void vGetEndSupports(CVogDoc& doc, const CRTruss& t, const CGPointArray& crossings, CGPointArray& out) {
  if (CRTrussKind(&t).bIsInfillPost()) return;
  CObArray walls;
  doc.vGetWallsForTruss(const_cast<CRTruss*>(&t), walls);
  const CGPoint a = pntGetOuterEnd(t, 0);
  const CGPoint b = pntGetOuterEnd(t, 1);
  const double z0 = t.m_dHeight[0];
  CObArray all;
  // The nearest-wall search below runs over every wall of the document, not just those the truss
  // rests on.
  if (CRWallAr* pAll = doc.pGetWallAr())
    for (CObject* p : *pAll) all.Add(p);
  for (int nEnd = 0; nEnd < 2; ++nEnd) {
    bool bFire = false;
    for (CObject* p : walls)
      if (auto* w = dynamic_cast<CRWall*>(p); w && bFireWallAcross(*w, nEnd == 0 ? a : b, nEnd == 0 ? b : a)) {
        bFire = true;
        break;
      }
    if (!bFire) continue;
    // Absolute height 0 seen from the truss frame, kept when there are no crossings and no
    // ordinary wall is found.
    double z = -z0;
    if (crossings.GetSize() > 0) {
      z = dFarthestCrossingZ(t, crossings, nEnd);
    } else {
      const double dAngle = t.dGetAngle() + (nEnd == 0 ? 0 : 180);
      // With z0 = 2500, a wall end height of 2750 gives z = 250.
      if (CRWall* w = pGetNearestWallAlong(all, t.pntGetEnd(nEnd), dAngle)) z = w->dGetEndHeight(0, 1) - z0;
    }
    vAddFireWallEnd(t, nEnd, z, out);
  }
}

void vSortCrossingsByX(CGPointArray& pnts, std::vector<double>* pReals, std::vector<int>* pFlags) {
  const int n = pnts.GetSize();
  if (n % 2 != 0 || n <= 2) return;
  // Pairs (7800, 8000) and (0, 240) have midpoints 7900 and 120, so they change places.
  const auto mid = [&pnts](int i) { return (pnts[2 * i].x + pnts[2 * i + 1].x) / 2; };
  for (int i = 0; i < n / 2 - 1; ++i)
    for (int j = i + 1; j < n / 2; ++j) {
      if (!(mid(i) > mid(j))) continue;
      pnts.vSwap(2 * i, 2 * j);
      pnts.vSwap(2 * i + 1, 2 * j + 1);
      // Each list holds one entry per pair, not per point. As i is below j, checking j alone keeps
      // both indices inside a list that is too short.
      if (pReals && static_cast<size_t>(j) < pReals->size()) std::swap((*pReals)[i], (*pReals)[j]);
      if (pFlags && static_cast<size_t>(j) < pFlags->size()) std::swap((*pFlags)[i], (*pFlags)[j]);
    }
}

void vAddFireWallEnd(const CRTruss& truss, int nEnd, double z, CGPointArray& out) {
  if (nEnd == 0) {
    out.Add(CGPoint(0, 0, z));
    out.Add(CGPoint(100, 0, z));
    return;
  }
  // The plan length of the middle line, its start moved back by the start extension.
  const CGLine side = lnGetSideLine(truss, 1);
  const double L = side.m_pntStart.dDist2D(side.m_pntEnd);
  // With a plan length of 8000 the bearing at end 1 runs from 7900 to 8000.
  out.Add(CGPoint(L - 100, 0, z));
  out.Add(CGPoint(L, 0, z));
}
