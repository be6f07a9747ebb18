/*
 * Sets short trusses between two neighbouring trusses along a line. vInit gathers the candidate
 * trusses and must run first, because the searches read that list. vFillLine then splits the line
 * where it crosses trusses, finds two trusses for a piece, moves the piece's ends to their faces,
 * places points along it and makes a noggin at a point. The new trusses gather in m_made, which
 * vMatchNew compares with the project's afterwards. The candidate list holds plain pointers, so it
 * must be gathered again once trusses have been deleted.
 */
#include "bracing/noggin.h"

#include <algorithm>
#include <cmath>

#include "bracing/brace.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "marks/design_supports.h"
#include "marks/kind_tests.h"
#include "marks/rename_marks.h"
#include "marks/run_layout.h"
#include "marks/split_marks.h"
#include "model/draw_utils.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_small_ops.h"
#include "walls/wall.h"

namespace {

constexpr short kNogginMain = kMainTypeInfill;
constexpr short kNogginLinkSupported = 2;
constexpr double kNogginParallelTol = 0.005;  // degrees
constexpr double kNogginOnLine = 0.05;
constexpr double kAcross = 0.001;     // |cos| below this: the piece runs across the trusses
constexpr double kFitsExactly = 0.1;  // first + last equal to the free length
constexpr double kMinNoggin = 200;
constexpr double kFloorJoistDrop = 35;  // a floor noggin sits this far above the joist's underside

CGPoint pntPolar(const CGPoint& p, double dDist, double dAngle) {
  CGPoint q;
  vPolarPntZ(p, dDist, dAngle, q);
  return q;
}

// Without a document or its formats the width is 0, and vPlaceAlong then measures its distances to
// the noggin's centre line instead of its edge.
double dWidthOf(CVogDoc* pDoc, int nSubType) {
  const CRFormats* p = pDoc ? pDoc->pGetFormats() : nullptr;
  return p ? p->dGetReal(static_cast<short>(nSubType)) : 0.0;
}

}  // namespace

int nNogginSubType(int nSide, const CRTruss& first) {
  if (first.m_nMainType == kMainTypeJoist) return 16;
  if (nSide == 1) return 6;
  if (nSide == 2) return 9;
  return 7;
}

// An end moves only when it lies on its truss's outer line, and it slides along the piece's own
// direction g, so a skewed piece keeps its course. With a plan width of 45 and a piece at 45
// degrees to the truss, the end moves 22.5 * 1.414 = 31.8. The second truss is taken to run
// parallel to the first, whose angle serves for both.
void vFitToFaces(CGLine& piece, const CRTruss& first, const CRTruss& second) {
  const double a = first.dGetAngle();
  const double g = piece.dGetDirection();
  CGPoint& P0 = piece.m_pntStart;
  CGPoint& P1 = piece.m_pntEnd;
  const auto fit = [&](CGPoint& end, const CGPoint& other, const CRTruss& t) {
    const double w = t.dGetPlanWidth() / 2;
    const CGPoint face = pntPolar(end, bIsOnPositiveSide(end, a, other) ? w : -w, a + 90);
    CGPoint x;
    if (bIntersectDir(end, g, face, a, x)) {
      // The face point is built in plan; the end keeps its own height.
      x.z = end.z;
      end = x;
    }
  };
  if (first.lnGetOuterLineOrAxis().bOnLine(P0)) fit(P0, P1, first);
  if (second.lnGetOuterLineOrAxis().bOnLine(P1)) fit(P1, P0, second);
}

void CRNogginMaker::vInit(CVogDoc& doc) {
  m_pDoc = &doc;
  // Noggins made later go into m_made and not into m_candidates, so filling one line does not
  // change which trusses the next line sees.
  m_made.RemoveAll();
  m_candidates.clear();
  if (const CObArray* pTrusses = doc.pGetTrussAr())
    for (CObject* o : *pTrusses)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && !(CRTrussKind(t).bIs0Sub4())) m_candidates.push_back(t);
}

bool CRNogginMaker::bLiesOnTruss(const CGLine& L) const {
  for (const CRTruss* t : m_candidates) {
    if (!bParallel(t->dGetAngle(), L.dGetDirection(), kNogginParallelTol)) continue;
    const CGLine outer = t->lnGetOuterLineOrAxis();
    CGPoint f0, f1;
    if (!outer.bProject(L.m_pntStart, f0) || !outer.bProject(L.m_pntEnd, f1)) continue;
    // One end is enough here: the truss and the line are parallel within 0.005 degrees, so over a
    // length of 5000 the distance changes by less than 0.5.
    if (L.m_pntEnd.dDist2D(f1) < t->dGetPlanWidth() / 2) return true;
  }
  return false;
}

// The crossings are sorted from the line's start, so n crossings give n + 1 pieces that join end
// to end. A line of 1800 crossed at 600 and 1200 gives three pieces of 600; without a crossing the
// whole line is the one piece.
void CRNogginMaker::vSplitAtTrusses(const CGLine& L, std::vector<CGLine>& pieces) const {
  std::vector<CGPoint> cuts;
  for (const CRTruss* t : m_candidates) {
    // Infill trusses do not divide the line, so noggins that already stand in the bay leave it
    // whole.
    if (t->m_nMainType == kNogginMain) continue;
    CGPoint x;
    if (t->lnGetOuterLineOrAxis().bCrossing(L, x)) cuts.push_back(x);
  }
  std::sort(cuts.begin(), cuts.end(),
            [&](const CGPoint& p, const CGPoint& q) { return p.dDist2D(L.m_pntStart) < q.dDist2D(L.m_pntStart); });
  CGPoint from = L.m_pntStart;
  for (CGPoint x : cuts) {
    x.z = L.dHeightAt(x);
    pieces.emplace_back(from, x);
    from = x;
  }
  pieces.emplace_back(from, L.m_pntEnd);
}

// Serves a line that crosses no truss: the neighbours run parallel to it on either side. With
// offsets across the piece of 1200, 600, -300 and -900, the left truss is the one at 600 and the
// right one that at -300. An offset of exactly 0 counts as right.
void CRNogginMaker::vFindSideTrusses(const CGLine& piece, CRTruss*& pLeft, CRTruss*& pRight) const {
  pLeft = pRight = nullptr;
  const CGPoint M = piece.vGetMidPnt();
  const double dAcrossDir = piece.dGetDirection() + 90;
  double dLeft = 0, dRight = 0;
  for (CRTruss* t : m_candidates) {
    if (!bParallel(t->dGetAngle(), piece.dGetDirection(), kNogginParallelTol)) continue;
    CGPoint F;
    if (!t->lnGetOuterLineOrAxis().bProject(M, F)) continue;
    const double s = dProjectOnDir(M, dAcrossDir, F);
    if (s > 0) {
      if (!pLeft || s < dLeft) pLeft = t, dLeft = s;
    } else if (!pRight || s > dRight) {
      pRight = t, dRight = s;
    }
  }
}

// Serves a piece cut out of a longer line: its trusses are those whose outer lines pass through
// its ends. When just one end has a truss, the other is looked for beyond the free end.
void CRNogginMaker::vFindBayTrusses(const CGLine& piece, CRTruss*& pFirst, CRTruss*& pSecond) const {
  pFirst = pSecond = nullptr;
  const double g = piece.dGetDirection();
  for (CRTruss* t : m_candidates) {
    // A truss at right angles to the piece is no use here, since vPlaceAlong places nothing for
    // that angle.
    if (bParallel(t->dGetAngle(), g + 90, kNogginParallelTol)) continue;
    const CGLine outer = t->lnGetOuterLineOrAxis();
    if (outer.bOnLine(piece.m_pntStart))
      pFirst = t;
    else if (outer.bOnLine(piece.m_pntEnd))
      pSecond = t;
  }
  if ((pFirst != nullptr) == (pSecond != nullptr)) return;
  // An end piece: the nearest parallel truss on the free end's side.
  CRTruss* T = pFirst ? pFirst : pSecond;
  // B is the end standing on the known truss T and C the free end. The partner must be parallel to
  // T, lie on C's side of it and be reached from the piece's middle; the one nearest to B wins.
  const CGPoint& B = pFirst ? piece.m_pntStart : piece.m_pntEnd;
  const CGPoint& C = pFirst ? piece.m_pntEnd : piece.m_pntStart;
  const double a = T->dGetAngle();
  const bool bSide = bIsOnPositiveSide(B, a, C);
  const CGPoint M = piece.vGetMidPnt();
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CRTruss* t : m_candidates) {
    if (t == T || !bParallel(t->dGetAngle(), a, kNogginParallelTol)) continue;
    if (bIsOnPositiveSide(B, a, t->m_pntEnd[0]) != bSide) continue;
    CGPoint F;
    if (!t->lnGetLine().bProject(M, F)) continue;
    const double d = t->lnGetOuterLineOrAxis().dDistToLine(B);
    if (!pBest || d < dBest) pBest = t, dBest = d;
  }
  (pFirst ? pSecond : pFirst) = pBest;
}

// dFirst and dLast are clear distances to the noggin's edge, while the points are centres. With w
// = 45, trusses parallel to the piece, a length of 2000 and both distances 100, the first centre
// is at 122.5 and the last at 1877.5, with the spacing filled in between.
void CRNogginMaker::vPlaceAlong(const CGLine& piece, int nSubType, double dTrussAngle, double dSpacing, double dFirst,
                                double dLast, std::vector<CGPoint>& points) const {
  const double w = dWidthOf(m_pDoc, nSubType);
  const double dFree = piece.dLength2D() - w;
  const double g = piece.dGetDirection();
  const double k = std::fabs(std::cos(dDegToRad(dReduceAngle(dTrussAngle - g))));
  if (k < kAcross) return;
  // Half the noggin's width as measured along the piece: at 60 degrees between piece and truss k
  // is 0.5, so a width of 45 takes 45 instead of 22.5.
  const double h = (w / 2) / k;
  const double first = dFirst + h;
  const double last = dLast + h;
  if (dFree < first || dFree < last) return;
  CGPoint P1 = pntPolar(piece.m_pntStart, first, g);
  P1.z = piece.dHeightAt(P1);
  // One noggin satisfies both distances. A piece of 290 with w = 45 and both distances 100 has 245
  // free, and first + last is 245 too.
  if (bNearlyEqual(first + last, dFree, kFitsExactly)) {
    points.push_back(P1);
    return;
  }
  if (first + last > dFree) return;
  CGPoint P2 = pntPolar(piece.m_pntEnd, last, g + 180);
  P2.z = piece.dHeightAt(P2);
  points.push_back(P1);
  CGPointArray between;
  vPointsAlongLine(P1, P2, dSpacing, between);
  for (CGPoint p : between) {
    p.z = piece.dHeightAt(p);
    points.push_back(p);
  }
  points.push_back(P2);
}

// The noggin's ends must be set already, because the roof case reads the surface above end 0.
// Where a wall or a roof surface cannot be found the result falls back to the first truss's own
// height.
double CRNogginMaker::dNogginHeight(const CRTruss& noggin, int nSide, const CRTruss& first) const {
  const double base = first.m_dHeight[0];
  // Beside the plate a noggin on floor joists stands just above their
  // underside: their floor depth (named dimension and depth code, not the
  // truss's own depth) below their height.
  if (first.m_nMainType == kMainTypeJoist) return nSide == 0 ? base - dGetStackHeight(first) + kFloorJoistDrop : base;
  if (nSide == 1) {
    // Under the roof: the noggin's upper edge follows the lowest surface.
    CGPoint p = noggin.m_pntEnd[0];
    if (const CRRoofSurface* s = pGetLowestSurfaceAt(m_pDoc, p)) {
      s->vSetPointHeight(p);
      const double dSlope = std::tan(dDegToRad(dReduceAngle(s->dGetPlaneAngle())));
      // Lowers the middle so that the upper edge meets the surface: a plan width of 45 under a 30
      // degree slope gives 45 * 0.577 / 2 = 13 less.
      return p.z - noggin.dGetPlanWidth() * dSlope / 2;
    }
  }
  // Beside the wall plate (side 0) a noggin sits at the height of the first
  // truss's nearest wall crossing; at the room's side (2) it stands the
  // room's second size and its own dimension above it.
  if (nSide != 0 && nSide != 2) return base;
  CObArray walls;
  if (m_pDoc)
    if (CRWallAr* pWalls = m_pDoc->pGetWallAr())
      for (CObject* p : *pWalls) walls.Add(p);
  double dWall = 0;
  if (!m_pDoc || !bGetNearestWall(*m_pDoc, first, walls, dWall)) return base;
  if (nSide == 0) return dWall;
  return dGetRoomSize2(first) + dWall + nGetDimValue(noggin, 2, 4);
}

int CRNogginMaker::nMakeNoggin(int nSide, int nSubType, const CGPoint& pnt, CRTruss& first, CRTruss& second) {
  CGPoint E1, E2;
  if (!first.lnGetLine().bProject(pnt, E1) || !second.lnGetLine().bProject(pnt, E2)) return 0;
  const double d = E1.dDist2D(E2);
  // The tolerance lets a bay of exactly 200 pass although rounding may put it a hair below.
  if (d < kMinNoggin && !bNearlyEqual(d, kMinNoggin, 0.0005)) return 0;
  auto* t = new CRTruss(m_pDoc, CRTrussKind(kNogginMain, static_cast<short>(nSubType)));
  // Ends come before the height and the height before adding: dNogginHeight reads the ends, and
  // the truss enters the document with its links, height and mark complete.
  t->vSetEnd(0, E1);
  t->vSetEnd(1, E2);
  t->iLink(0, &first, kNogginLinkSupported);
  t->iLink(1, &second, kNogginLinkSupported);
  t->m_dHeight[0] = t->m_dHeight[1] = dNogginHeight(*t, nSide, first);
  t->iSetMark(sMakeMarkInDoc(*m_pDoc, t->nGetTypeIndex(m_pDoc)));
  t->vAdd(m_pDoc);
  m_made.Add(t);
  return 1;
}

void CRNogginMaker::vFillLine(const CGLine& L, int nSide, double dSpacing, double dFirst, double dLast) {
  if (!m_pDoc || bLiesOnTruss(L)) return;
  std::vector<CGLine> pieces;
  vSplitAtTrusses(L, pieces);
  for (CGLine piece : pieces) {
    CRTruss *T1 = nullptr, *T2 = nullptr;
    // A single piece means the line crossed no truss, so its trusses lie beside it; otherwise they
    // stand at the piece's ends.
    if (pieces.size() == 1)
      vFindSideTrusses(piece, T1, T2);
    else
      vFindBayTrusses(piece, T1, T2);
    if (!T1 || !T2 || T1 == T2) continue;
    vFitToFaces(piece, *T1, *T2);
    const int nSub = nNogginSubType(nSide, *T1);
    std::vector<CGPoint> points;
    vPlaceAlong(piece, nSub, T1->dGetAngle(), dSpacing, dFirst, dLast, points);
    for (const CGPoint& p : points) nMakeNoggin(nSide, nSub, p, *T1, *T2);
  }
}

void CRNogginMaker::vFillLine(const CRHoistLoadLine& line, double dSpacing, double dFirst, double dLast) {
  vFillLine(line.lnGetLine(), line.nSide, dSpacing, dFirst, dLast);
}

void CRNogginMaker::vMatchNew() {
  if (!m_pDoc || m_made.IsEmpty()) return;
  if (const CObArray* pTrusses = m_pDoc->pGetTrussAr()) vApplyTrussMatching(*m_pDoc, m_made, *pTrusses);
}
