/*
 * Works out the start and end points of the infill lines in a four-cornered section whose edges
 * P0-P1 and P2-P3 run along its two trusses. Lines live in two parallel arrays, so one index in
 * starts and ends describes one line and both must grow and shrink together. Candidates come from
 * stepping at a spacing across the section or from the joints read for a truss; they are then
 * clipped to the outline and split, shortened or dropped at openings and crossing trusses. The
 * results are mostly appended to what the caller passes in. The attic layouts of types 1 and 8
 * measure from the type 7 posts in m_aMembers, so those must be there first.
 */
#include "bracing/infill_lines.h"
#include "bracing/sa_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "bracing/brace.h"
#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/kbw_joint.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "marks/design_files.h"
#include "marks/load_lines.h"
#include "marks/run_layout.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"
#include "walls/opening.h"

namespace {

// Serves both as the distance at which a point counts as lying on an opening interval and as the
// tolerance of the point-in-outline tests.
constexpr double kOnSegment = 0.05;
constexpr double kStepOvershoot = 1;  // a last step overshooting by less still counts
constexpr double kMiddleExtra = 0.6;  // a remaining gap above spacing + this gets a middle line
constexpr double kOnMemberLine = 1;   // a point on a line or interval
constexpr double kReach = 1e6;        // far enough to cross any outline
// The formats' member widths of the infill sub-types 0 and 1.
constexpr short kWidthType0 = 0;
constexpr short kWidthType1 = 1;
constexpr short kWidthType8 = 8;
constexpr short kWidthType9 = 9;
// Attic point lines hitting a crossing truss this far or more from its start are blocked.
constexpr double kBlockedFromStart = 100;

using sa::pntMoved;

// The crossing of the line through p at the angle with the (extended) line a-b.
bool bCrossLine(const CGPoint& p, double dAngle, const CGPoint& a, const CGPoint& b, CGPoint& out) {
  // The 1000 only gives the second point a direction; the crossing may lie any distance away on
  // either extended line.
  const CGPoint q = pntMoved(p, 1000, dAngle);
  double x = 0, y = 0;
  if (!bIntersectLinesXY(p.x, p.y, q.x, q.y, a.x, a.y, b.x, b.y, x, y)) return false;
  // The height is that of p, not of the line a-b, so callers that need another height set it
  // afterwards.
  out = CGPoint(x, y, p.z);
  return true;
}

// A line shorter in plan than kInfillMinLine is dropped without notice, so a caller that must know
// how many were added compares the array size before and after.
void vAddLine(const CGPoint& a, const CGPoint& b, CGPointArray& starts, CGPointArray& ends) {
  if (a.dDist2D(b) < kInfillMinLine) return;
  starts.Add(a);
  ends.Add(b);
}

// Callers loop from the last index down, so that a removal shifts just the lines they have already
// tested.
void vRemoveLine(int i, CGPointArray& starts, CGPointArray& ends) {
  starts.RemoveAt(i);
  ends.RemoveAt(i);
}

// The distance from S to where the line through S along the advance
// direction meets the line through R at right angles to it.
double dRunLength(const CGPoint& S, const CGPoint& R, double dAdvance) {
  // The sign is lost, so an R behind S also gives a positive length; dAdvance has to point from S
  // towards R for the run to end there.
  return std::fabs(dProjectOnDir(S, dAdvance, R));
}

// Without formats the mean is 0 and the lines are laid unshifted.
double dMeanWidth(const CVogDoc& doc, short a, short b) {
  const CRFormats* p = const_cast<CVogDoc&>(doc).pGetFormats();
  return p ? (p->dGetReal(a) + p->dGetReal(b)) / 2 : 0.0;
}

// Splits the line at the cut: the parts of 200 and more stay. False when no
// part stays.
bool bSplitLineAt(const CGPoint& a, const CGPoint& b, const CGPoint& cut, CGPointArray& starts, CGPointArray& ends) {
  const size_t nBefore = static_cast<size_t>(starts.GetSize());
  vAddLine(a, cut, starts, ends);
  vAddLine(cut, b, starts, ends);
  return static_cast<size_t>(starts.GetSize()) > nBefore;
}

}  // namespace

// Calls make with the distances from the start of a run of length f at spacing s, never with 0 or
// f themselves. With f = 1000 and s = 300 it gives 300 and 600, then 800 halfway through the
// remaining 400. With f = 900 it gives 300 and 600, since the last gap is exactly one spacing.
void vSpacingRule(double f, double s, const std::function<void(double)>& make) {
  // Written as negated comparisons so that a NaN is refused as well. The limit on f / s bounds the
  // loop when the spacing is tiny against the length.
  if (!(s > 0) || !(f > 0) || !(f / s <= kInfillMaxLines)) return;
  double g = 0;
  // A step is taken while a full spacing still fits behind it. The second test forgives rounding:
  // with s = 300 and f = 899.5 the line at 600 is still made although just 299.5 remain.
  while (g + 2 * s < f || std::fabs(g + 2 * s - f) < kStepOvershoot) {
    const double u = g + s;
    make(u);
    g = u;
  }
  // The loop leaves at most two spacings, so halving the gap keeps both halves within one spacing.
  if (f > g + s + kMiddleExtra) make((g + f) / 2);
}

// Spacing is measured from S to E, while each line runs at dLineAngle between the extended edges
// P0-P1 and P2-P3. The outline is not consulted, so with slanted ends a line can reach past a
// corner.
void vDistribute(const CRInfillSection& sec, const CGPoint& S, const CGPoint& E, double dLineAngle, double dAdvance,
                 double dSpacing, CGPointArray& starts, CGPointArray& ends) {
  const CGPoint* P = sec.m_pntCorner;
  vSpacingRule(S.dDist2D(E), dSpacing, [&](double u) {
    const CGPoint at = pntMoved(S, u, dAdvance);
    CGPoint a, b;
    if (bCrossLine(at, dLineAngle, P[0], P[1], a) && bCrossLine(at, dLineAngle, P[2], P[3], b))
      vAddLine(a, b, starts, ends);
  });
}

// The number of lines follows from the unshifted run from S to R. The offset then moves them all
// alike, so the distances between them stay the same.
void vDistributeOffset(const CRInfillSection& sec, const CGPoint& S, const CGPoint& R, double dAdvance, double dOffset,
                       double dShift1, double dShift2, double dSpacing, CGPointArray& starts, CGPointArray& ends) {
  // The lines stand at right angles to the advance direction, whatever the angle of the trusses.
  vSpacingRule(dRunLength(S, R, dAdvance), dSpacing, [&](double u) {
    CGPoint a, b;
    if (sec.bCutAcross(pntMoved(S, u + dOffset, dAdvance), dAdvance + 90, dShift1, dShift2, a, b))
      vAddLine(a, b, starts, ends);
  });
}

// Moves the template A-B as a whole, so each line keeps its angle and its slope in height. A and B
// must already be placed at S along dAdvance, because u is counted from there.
void vDistributeClipped(const CRInfillSection& sec, const CGPoint& S, const CGPoint& R, const CGPoint& A,
                        const CGPoint& B, double dAdvance, double dOffset, double dSpacing, CGPointArray& starts,
                        CGPointArray& ends) {
  vSpacingRule(dRunLength(S, R, dAdvance), dSpacing, [&](double u) {
    CGPoint a, b;
    if (sec.bClipToOutline(pntMoved(A, u + dOffset, dAdvance), pntMoved(B, u + dOffset, dAdvance), a, b))
      vAddLine(a, b, starts, ends);
  });
}

// Looks at the start points alone: a line that merely ends near a segment stays. Segments are
// consecutive pairs of points, and a single last point is ignored.
void vRemoveNearSegments(const CGPointArray& segments, CGPointArray& starts, CGPointArray& ends) {
  for (int i = starts.GetSize() - 1; i >= 0; --i)
    for (int k = 0; k + 1 < segments.GetSize(); k += 2)
      if (dDistToSeg(starts[i], segments[k], segments[k + 1]) < kInfillNearOpening) {
        // After the removal index i belongs to another line, so the search over the segments has
        // to stop.
        vRemoveLine(i, starts, ends);
        break;
      }
}

// The counterpart of vRemoveNearSegments for bare points, with the much tighter limit of
// kOnMemberLine.
void vRemoveOnSegments(const CGPointArray& segments, CGPointArray& points) {
  for (int i = points.GetSize() - 1; i >= 0; --i)
    for (int k = 0; k + 1 < segments.GetSize(); k += 2)
      if (dDistToSeg(points[i], segments[k], segments[k + 1]) < kOnMemberLine) {
        points.RemoveAt(i);
        break;
      }
}

// Treats each segment as an opening that reaches from the segment in direction dDir to the far
// edge, and takes that strip out of the lines. A line crossing both sides of the strip becomes
// two, a line crossing one side keeps its outer part.
void vCutLinesAtSegments(const CRInfillSection& sec, double dDir, const CGPointArray& segments, CGPointArray& starts,
                         CGPointArray& ends) {
  const CGPoint& P0 = sec.m_pntCorner[0];
  const double dAlong = dGetDirection(sec.m_pntLine1[0], sec.m_pntLine1[1]);
  for (int k = 0; k + 1 < segments.GetSize(); k += 2) {
    const CGPoint s = segments[k], e = segments[k + 1];
    const CGLine cut[2] = {CGLine(s, sec.pntProjectToFarEdge(s, dDir)), CGLine(e, sec.pntProjectToFarEdge(e, dDir))};
    // The segment may be stored in either direction, so its extent along the first truss is put in
    // order before the inside test.
    const double dLow = std::min(dProjectOnDir(P0, dAlong, s), dProjectOnDir(P0, dAlong, e));
    const double dHigh = std::max(dProjectOnDir(P0, dAlong, s), dProjectOnDir(P0, dAlong, e));
    const auto inside = [&](const CGPoint& p) {
      const double d = dProjectOnDir(P0, dAlong, p);
      return d > dLow && d < dHigh;
    };
    // The lines are rebuilt for each segment, so pieces left by one opening are cut again by the
    // next.
    CGPointArray outStarts, outEnds;
    for (int i = 0; i < starts.GetSize(); ++i) {
      const CGLine line(starts[i], ends[i]);
      CGPoint x[2];
      const bool bCross[2] = {line.bCrossing(cut[0], x[0]), line.bCrossing(cut[1], x[1])};
      // For a line from 0 to 9000 and an opening from 3000 to 5000 the pieces are 0 to 3000 and
      // 5000 to 9000. The nearer crossing has to be found first, since the line may run against
      // the direction of the segment.
      if (bCross[0] && bCross[1]) {
        // The part before the opening and the part after it.
        const bool bFirstNearer = starts[i].dDist2D(x[0]) <= starts[i].dDist2D(x[1]);
        const CGPoint& nearCut = bFirstNearer ? x[0] : x[1];
        const CGPoint& farCut = bFirstNearer ? x[1] : x[0];
        vAddLine(starts[i], nearCut, outStarts, outEnds);
        vAddLine(farCut, ends[i], outStarts, outEnds);
      } else if (bCross[0] || bCross[1]) {
        // With one crossing, one end lies within the opening's extent: if that is the start, the
        // piece from the cut to the end stays, otherwise the piece from the start to the cut.
        const CGPoint& c = bCross[0] ? x[0] : x[1];
        if (inside(starts[i]))
          vAddLine(c, ends[i], outStarts, outEnds);
        else
          vAddLine(starts[i], c, outStarts, outEnds);
      } else {
        // Lines that cross neither side are copied without the length test of vAddLine.
        outStarts.Add(starts[i]);
        outEnds.Add(ends[i]);
      }
    }
    starts = outStarts;
    ends = outEnds;
  }
  // Runs once after all cuts and over all lines, including those no opening touched.
  for (int i = starts.GetSize() - 1; i >= 0; --i)
    if (starts[i].dDist2D(ends[i]) < kInfillNearOpening) vRemoveLine(i, starts, ends);
}

// Splits the lines at each truss in turn, so a line crossing two trusses ends up as three pieces.
// Null entries are skipped.
void vMergeLineCuts(const std::vector<CRTruss*>& trusses, CGPointArray& starts, CGPointArray& ends) {
  for (const CRTruss* t : trusses) {
    if (!t) continue;
    const CGLine cutter = t->lnGetLine();
    CGPointArray outStarts, outEnds;
    for (int i = 0; i < starts.GetSize(); ++i) {
      CGPoint x;
      const CGLine line(starts[i], ends[i]);
      // A line that only touches the truss at one of its ends is not cut.
      if (line.bCrossing(cutter, x) && x.dDist2D(starts[i]) >= kOnMemberLine && x.dDist2D(ends[i]) >= kOnMemberLine) {
        // The result is not needed here: when both parts are too short the line simply disappears.
        bSplitLineAt(starts[i], ends[i], x, outStarts, outEnds);
      } else {
        outStarts.Add(starts[i]);
        outEnds.Add(ends[i]);
      }
    }
    starts = outStarts;
    ends = outEnds;
  }
}

// ---------------------------------------------------------------- outline cuts

void CRInfillSection::vGetOutline(CGPointArray& out) const {
  // The corner order 0, 1, 3, 2 walks round the section. Corners 0-1 and 2-3 run the same way, so
  // taking them as 0, 1, 2, 3 would give a polygon that crosses itself.
  out.RemoveAll();
  for (int i : {0, 1, 3, 2}) out.Add(m_pntCorner[i]);
}

// Lays a line through p at the angle from one edge of the outline to another, then shortens it by
// the two shifts. The edges are tried in fixed pairs, so which edge holds the start follows from
// the table and not from dAngle.
bool CRInfillSection::bCutAcross(const CGPoint& p, double dAngle, double dShift1, double dShift2, CGPoint& a,
                                 CGPoint& b) const {
  const CGPoint* P = m_pntCorner;
  enum { k01, k13, k32, k20 };
  const CGPoint edge[4][2] = {{P[0], P[1]}, {P[1], P[3]}, {P[3], P[2]}, {P[2], P[0]}};
  const auto cut = [&](int e, CGPoint& out) { return bCutSegByDir(edge[e][0], edge[e][1], p, dAngle, out); };
  // The first pair of edges both cut wins; the result starts on the pair's
  // second edge for the first four pairs, on P2-P0 for the last three.
  struct SPair {
    int nFirst, nSecond;
    bool bSecondFirst;
  };
  // The opposite edges P0-P1 and P3-P2 form no pair: a line that cuts just these two gives no
  // result. The usual line along the trusses is the pair P2-P0 and P1-P3, with its start on P2-P0.
  static constexpr SPair kPairs[] = {{k01, k20, true},  {k01, k13, true},  {k32, k20, true}, {k32, k13, true},
                                     {k20, k13, false}, {k20, k32, false}, {k20, k01, false}};
  bool bFound = false;
  for (const SPair& pair : kPairs) {
    CGPoint c1, c2;
    if (!cut(pair.nFirst, c1) || !cut(pair.nSecond, c2)) continue;
    a = pair.bSecondFirst ? c2 : c1;
    b = pair.bSecondFirst ? c1 : c2;
    bFound = true;
    break;
  }
  if (!bFound) return false;
  // The direction is taken before either end moves, so both shifts run along the same line. A
  // positive shift moves an end inwards, a negative one lengthens the line.
  const double d = dGetDirection(a, b);
  a = pntMoved(a, dShift1, d);
  b = pntMoved(b, dShift2, d + 180);
  CGPointArray outline;
  vGetOutline(outline);
  // The middle is tested after the shifts, so it is the finished line that has to lie in the
  // outline.
  const CGPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
  return nPntInPoly(mid, outline, kOnSegment) >= 0;
}

// Keeps an end that lies in the outline and moves an end that lies outside to the crossing next to
// it. The direction from A to B is kept, which vGetType9Lines relies on when it sets the heights
// of the ends.
bool CRInfillSection::bClipToOutline(const CGPoint& A, const CGPoint& B, CGPoint& outA, CGPoint& outB) const {
  CGPointArray outline;
  vGetOutline(outline);
  std::vector<std::pair<double, CGPoint>> crossings;
  const double dLength = A.dDist2D(B);
  for (int i = 0; i < 4; ++i) {
    CGPoint x;
    if (bSegIntersect(A, B, outline[i], outline[(i + 1) % 4], x)) crossings.emplace_back(A.dDist2D(x), x);
  }
  // Both outputs are filled even when the result is false, so the return value decides whether
  // they may be used.
  outA = A;
  outB = B;
  // Without a crossing the line is wholly inside or wholly outside, and its middle tells which.
  if (crossings.empty()) {
    const CGPoint mid((A.x + B.x) / 2, (A.y + B.y) / 2, 0);
    return nPntInPoly(mid, outline, kOnSegment) >= 0;
  }
  // Sorted by distance from A, so the front crossing belongs to A and the back one to B.
  std::sort(crossings.begin(), crossings.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  // Crossings take their height from the line itself. With A.z = 0, B.z = 1000 and a length of
  // 4000, a crossing 1000 from A gets 250. A line without length takes A.z, which avoids dividing
  // by zero.
  const auto height = [&](const CGPoint& x) { return dLength > 0 ? A.z + (B.z - A.z) * A.dDist2D(x) / dLength : A.z; };
  if (nPntInPoly(A, outline, kOnSegment) < 0) outA = crossings.front().second, outA.z = height(outA);
  if (nPntInPoly(B, outline, kOnSegment) < 0) outB = crossings.back().second, outB.z = height(outB);
  return true;
}

// Lays a line anew when its start lies on a side-A opening, using the first interval that holds
// it. When none does, both points are left as they were.
bool CRInfillSection::bProjectOnOpeningsA(CGPoint& start, CGPoint& end) const {
  for (int k = 0; k + 1 < m_aOpeningsA.GetSize(); k += 2) {
    const CGLine interval(m_aOpeningsA[k], m_aOpeningsA[k + 1]);
    if (interval.dDistToSeg(start) > kOnSegment) continue;
    // Square to the first truss: from its line straight across to the far edge.
    const CGLine first(m_pntLine1[0], m_pntLine1[1]);
    // The heights of both ends are put back after the projection, so the line changes in plan
    // only.
    const double z = start.z;
    start = first.vGetFoot(start);
    start.z = z;
    // Corner 2 tells which side the section lies on. If it lies on the first truss's own line it
    // gives no side, and corner 3 is used.
    const double dAcross =
        first.dNormalTowards(first.dDistToLine(m_pntCorner[2]) > kOnSegment ? m_pntCorner[2] : m_pntCorner[3]);
    const double zEnd = end.z;
    end = pntProjectToFarEdge(start, dAcross);
    end.z = zEnd;
    return true;
  }
  return false;
}

// When there is no crossing the point itself comes back. A line built from the two through
// vAddLine then has no length and is dropped.
CGPoint CRInfillSection::pntProjectToFarEdge(const CGPoint& p, double dDir) const {
  CGPoint out = p;
  bCrossLine(p, dDir, m_pntCorner[2], m_pntCorner[3], out);
  return out;
}

// Appends exactly one point for each input point, so the new entries match the input by index.
void CRInfillSection::vProjectToFarEdge(const CGPointArray& points, double dDir, CGPointArray& out) const {
  for (int i = 0; i < points.GetSize(); ++i) out.Add(pntProjectToFarEdge(points[i], dDir));
}

// The spacing starts afresh at each opening: from S to the first point of a pair, then from its
// second point to the next pair, and finally to E. Pairs are taken in stored order and no lines
// are laid within one. Without openings it is a single run from S to E.
void CRInfillSection::vDistributeBetweenOpenings(const CGPoint& S, const CGPoint& E, double dLineAngle, double dAdvance,
                                                 double dSpacing, CGPointArray& starts, CGPointArray& ends) const {
  CGPoint from = S;
  for (int k = 0; k + 1 < m_aOpeningsB.GetSize(); k += 2) {
    vDistribute(*this, from, m_aOpeningsB[k], dLineAngle, dAdvance, dSpacing, starts, ends);
    from = m_aOpeningsB[k + 1];
  }
  vDistribute(*this, from, E, dLineAngle, dAdvance, dSpacing, starts, ends);
}

// ---------------------------------------------------------------- line sources

void CRInfillSection::vGetSupportMemberLines(double dDir, CGPointArray& starts, CGPointArray& ends) const {
  const std::pair<bool, CGPoint> supports[2] = {{m_bLowSupport, m_pntLowSupport}, {m_bHighSupport, m_pntHighSupport}};
  for (const auto& [bSet, p] : supports)
    if (bSet) vAddLine(p, pntProjectToFarEdge(p, dDir), starts, ends);
  // Tests everything in the arrays, including lines the caller had put there before.
  vRemoveNearSegments(m_aOpeningsB, starts, ends);
}

// Lays lines along the trusses, spaced in direction dDir between the two extreme corners. Clipped
// lines are parallel copies of a template, either pTemplate's two points or the support edge; the
// others stand at right angles to dDir and are cut to the outline by bCutAcross.
void CRInfillSection::vLayLengthwise(const CVogDoc& doc, double dDir, double dSpacing, bool bClipped, double dOffset,
                                     CGPointArray& starts, CGPointArray& ends, const CGPoint* pTemplate) const {
  CGPoint a, b;
  vGetExtremeCorners(dDir, a, b);
  CGPoint edgeA, edgeB;
  if (pTemplate) {
    edgeA = pTemplate[0];
    edgeB = pTemplate[1];
  } else {
    vGetSupportEdge(edgeA, edgeB);
  }
  // The template runs along the first truss through the run's start corner.
  const auto run = [&](const CGPoint& S, const CGPoint& R, double dAdvance, double dOff) {
    if (bClipped) {
      // The template may lie anywhere along the advance direction. If edgeA is 40 ahead of S, both
      // its points go back by 40, which puts it at S without changing its angle.
      const double dBack = dProjectOnDir(S, dAdvance, edgeA);
      vDistributeClipped(*this, S, R, pntMoved(edgeA, -dBack, dAdvance), pntMoved(edgeB, -dBack, dAdvance), dAdvance,
                         dOff, dSpacing, starts, ends);
    } else {
      vDistributeOffset(*this, S, R, dAdvance, dOff, 0, 0, dSpacing, starts, ends);
    }
  };
  (void)doc;
  if (!m_bFromMiddle) {
    run(a, b, dDir, dOffset);
    return;
  }
  // From the middle: one line there (shifted by the offset), then runs both ways.
  const double dHalf = dProjectOnDir(a, dDir, b) / 2;
  // Half the projected distance, not half the distance from a to b, since the two corners need not
  // face each other.
  const CGPoint mid = pntMoved(a, dHalf, dDir);
  CGPointArray midStarts, midEnds;
  if (bClipped) {
    const double dBack = dProjectOnDir(mid, dDir, edgeA);
    CGPoint p, q;
    // One move does both: back to the middle and on by the offset.
    if (bClipToOutline(pntMoved(edgeA, dOffset - dBack, dDir), pntMoved(edgeB, dOffset - dBack, dDir), p, q))
      vAddLine(p, q, midStarts, midEnds);
  } else {
    CGPoint p, q;
    if (bCutAcross(pntMoved(mid, dOffset, dDir), dDir + 90, 0, 0, p, q)) vAddLine(p, q, midStarts, midEnds);
  }
  // The spacing rule never gives its own starting point, so the middle line has to be added
  // separately, and the two runs do not repeat it.
  starts.vAppend(midStarts);
  ends.vAppend(midEnds);
  run(mid, b, dDir, dOffset);
  // The offset changes sign because the advance is turned round. With an offset of 20 the line at
  // 300 lands 280 behind the middle, so both halves are shifted the same way.
  run(mid, a, dDir + 180, -dOffset);
}

void CRInfillSection::vGetType1LinesAtSupports(double dDir, CGPointArray& starts, CGPointArray& ends) const {
  // Lines across at the supports and between them.
  if (!m_bLowSupport || !m_bHighSupport) return;
  // With m_bSupportMembers set, vGetSupportMemberLines supplies the lines at the two supports, and
  // laying them here would double them.
  if (!m_bSupportMembers) {
    vAddLine(m_pntLowSupport, pntProjectToFarEdge(m_pntLowSupport, dDir), starts, ends);
    vAddLine(m_pntHighSupport, pntProjectToFarEdge(m_pntHighSupport, dDir), starts, ends);
  }
  vDistributeBetweenOpenings(m_pntLowSupport, m_pntHighSupport, dDir, dGetDirection(m_pntLowSupport, m_pntHighSupport),
                             m_dSpacing, starts, ends);
}

void CRInfillSection::vGetType1Lines(const CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) {
  if (m_bAttic) {
    // In the attic any value but 0 selects the layout by posts, whereas outside it just the value
    // 1 selects the layout at the supports.
    if (m_nPostLayout != 0)
      vGetType1LinesAtticPosts(dDir, starts, ends);
    else
      vGetType1LinesAttic(doc, dDir, starts, ends);
    return;
  }
  if (m_nPostLayout == 1) {
    vGetType1LinesAtSupports(dDir, starts, ends);
    return;
  }
  vLayLengthwise(doc, dDir, m_dSpacing, true, dMeanWidth(doc, kWidthType0, kWidthType1), starts, ends);
}

// The steps build on each other: the full lines are split at the type 5 trusses, the pieces are
// shortened at the crossing trusses, and what is left is cut at the side-A openings.
void CRInfillSection::vGetType0LinesRegular(const CVogDoc& doc, double dDir, const std::vector<CRTruss*>& type5,
                                            CGPointArray& starts, CGPointArray& ends) const {
  vLayLengthwise(doc, dDir, m_dSpacing, false, 0, starts, ends);
  vMergeLineCuts(type5, starts, ends);
  if (m_bAttic || (m_pTruss && m_pTruss->GetKind().bIs0Sub1()))
    if (const CObArray* pTrusses = const_cast<CVogDoc&>(doc).pGetTrussAr()) {
      // Rafters meeting a hip or valley stop at it: only the cut parts stay.
      CGPointArray cutStarts, cutEnds;
      vCutLinesAtTrusses(*pTrusses, starts, ends, cutStarts, cutEnds);
      // If no truss crosses any line, the lines stay as they were instead of being replaced by
      // nothing.
      if (!cutStarts.IsEmpty()) {
        starts = cutStarts;
        ends = cutEnds;
      }
    }
  vCutLinesAtSegments(*this, dDir, m_aOpeningsA, starts, ends);
}

void CRInfillSection::vGetType0Lines(const CVogDoc& doc, double dDir, const std::vector<CRTruss*>& type5,
                                     CGPointArray& starts, CGPointArray& ends) const {
  // Points come in pairs, so fewer than four means at most one side-A opening, which the regular
  // layout cuts out afterwards. From two openings on, each stretch between them gets its own
  // spacing.
  if (m_aOpeningsA.GetSize() < 4) {
    vGetType0LinesRegular(doc, dDir, type5, starts, ends);
    return;
  }
  // Hips and valleys across the section set where the runs between the
  // openings are measured from.
  std::vector<CGLine> crossing;
  if (const CObArray* pTrusses = const_cast<CVogDoc&>(doc).pGetTrussAr())
    for (CObject* o : *pTrusses)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && t->GetKind().bIsSub2Of0or5()) crossing.push_back(t->lnGetLine());
  vGetType0LinesAtOpenings(dDir, crossing, starts, ends);
  vMergeLineCuts(type5, starts, ends);
}

// Leaves the openings out from the start: it finds the uncovered stretches along the first truss,
// lays positions across the section for each stretch and draws a line there from one side of the
// stretch to the other.
void CRInfillSection::vGetType0LinesAtOpenings(double dDir, const std::vector<CGLine>& crossing, CGPointArray& starts,
                                               CGPointArray& ends) const {
  const double dAlong = dGetDirection(m_pntLine1[0], m_pntLine1[1]);
  // The outline's extent along the first truss, and the stretches of it that
  // no side-A opening covers: before the first, between each two, after the last.
  double dMin = 0, dMax = 0;
  // All four corners count, because a slanted section can reach before the start or past the end
  // of the first truss; dMin may therefore be negative.
  for (int i = 0; i < 4; ++i) {
    const double d = dProjectOnDir(m_pntLine1[0], dAlong, m_pntCorner[i]);
    if (i == 0 || d < dMin) dMin = d;
    if (i == 0 || d > dMax) dMax = d;
  }
  std::vector<std::pair<double, double>> stretches;
  double dFrom = dMin;
  for (int i = 0; i + 1 < m_aOpeningsA.GetSize(); i += 2) {
    const double a = dProjectOnDir(m_pntLine1[0], dAlong, m_aOpeningsA[i]);
    const double b = dProjectOnDir(m_pntLine1[0], dAlong, m_aOpeningsA[i + 1]);
    // dFrom remembers the furthest end so far, so overlapping openings merge. With an extent of 0
    // to 10000 and openings 2000-3000 and 2500-5000 the stretches are 0-2000 and 5000-10000. This
    // counts on the openings being ordered by their start.
    if (std::min(a, b) > dFrom) stretches.emplace_back(dFrom, std::min(a, b));
    dFrom = std::max(dFrom, std::max(a, b));
  }
  if (dMax > dFrom) stretches.emplace_back(dFrom, dMax);
  const CGLine farEdge(m_pntCorner[2], m_pntCorner[3]);
  for (const auto& [u0, u1] : stretches) {
    if (u1 - u0 < kInfillMinLine) continue;
    const CGPoint from = pntAlongFirst(u0);
    const CGPoint to = pntAlongFirst(u1);
    // Positions across the section, from the first truss to the far edge,
    // measured from the hips and valleys that cross the way.
    CGPointArray points;
    vLayoutBetweenTrusses(CGLine(from, to), farEdge, crossing, m_dSpacing, points);
    for (const CGPoint& p : points) {
      CGPoint a, b, inA, inB;
      // The line through p runs parallel to the first truss and ends where the stretch's two
      // sides, drawn in direction dDir, meet it. Clipping follows, since a slanted outline can be
      // narrower there.
      if (!bCrossLine(p, dAlong, from, pntMoved(from, 1000, dDir), a) ||
          !bCrossLine(p, dAlong, to, pntMoved(to, 1000, dDir), b) || !bClipToOutline(a, b, inA, inB))
        continue;
      vAddLine(inA, inB, starts, ends);
    }
  }
}

// Appends the plain, not special joints of the first truss. An nSide of 2 asks for side 2, any
// other value for side 1.
void CRInfillSection::vGetDesignJointPoints(CVogDoc& doc, int nSide, CGPointArray& out) const {
  if (!m_pTruss) return;
  CRKbwJointAr joints;
  vReadKbwJoints(m_pTruss->sGetKbiPath(&doc), joints);
  const CGPoint base = m_pTruss->pntGetSideEnd(-1, 0, 0);
  const double dTruss = m_pTruss->dGetAngle();
  const double dLength = m_pTruss->lnGetLine().dLength2D();
  for (const auto& j : joints) {
    if (!j || !j->bIsPlain() || j->bIsSpecial()) continue;
    if (nSide == 2 ? !j->bOnSide2() : !j->bOnSide1()) continue;
    const CGPoint p = j->pntGetPoint(base, dTruss);
    // Joints outside the truss's extent along its axis are dropped.
    const double d = dProjectOnDir(base, dTruss, p);
    // For a truss 5000 long, joints from -1 to 5001 stay, so one right at an end is not lost to
    // rounding.
    if (d < -kOnMemberLine || d > dLength + kOnMemberLine) continue;
    out.Add(p);
  }
}

// Draws a line from the first truss to the second through each side 2 joint. Blocked joints and
// joints on openings are taken out while they are still points, before any line exists.
void CRInfillSection::vGetType5Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) const {
  CGPointArray points;
  vGetDesignJointPoints(doc, 2, points);
  // Exactly two joints on a truss of this kind mean that there are no lines at all.
  if (points.GetSize() == 2 && m_pTruss && m_pTruss->GetKind().bIs0Sub1()) return;
  if (m_bAttic) {
    std::vector<CRTruss*> crossing;
    vFindAtticCrossTrusses(doc, crossing);
    vDropBlockedLines(crossing, dDir, points);
  }
  vRemoveOnSegments(m_aOpeningsA, points);
  for (int i = 0; i < points.GetSize(); ++i) {
    CGPoint a, b;
    if (!bCrossLine(points[i], dDir, m_pntLine1[0], m_pntLine1[1], a) ||
        !bCrossLine(points[i], dDir, m_pntLine2[0], m_pntLine2[1], b))
      continue;
    // Both ends take the joint's height, so the line is level.
    a.z = b.z = points[i].z;
    vAddLine(a, b, starts, ends);
  }
}

// ---------------------------------------------------------------- joint lines

namespace {

// The joint selection of each side: posts, raised joints, lower and all joints.
int nJointCode(int nSide) {
  // The codes are the selection that vCollectJointPoints expects. Side 0 comes out of the default
  // branch, as does any value not listed.
  switch (nSide) {
    case 1:
      return 2;
    case 2:
      return 0;
    case 3:
      return 3;
    default:
      return 1;
  }
}

constexpr int kRaiseDimensionKind = 13;
// Both ends of two lines must be this close for the lines to count as the same.
constexpr double kSameLine = 0.5;

}  // namespace

// Gives the slope in degrees of the load line at x, from the leftmost segment that covers x.
// Upright segments are passed over. On false dSlope is left untouched.
bool bFindSlopeAt(const CGPointArray& loadLine, double x, double& dSlope) {
  std::vector<std::pair<CGPoint, CGPoint>> segments;
  for (int i = 0; i + 1 < loadLine.GetSize(); ++i) {
    CGPoint a = loadLine[i], b = loadLine[i + 1];
    // With the left point first the angle stays between -90 and 90, and a falling segment gives a
    // negative slope.
    if (b.x < a.x) std::swap(a, b);
    segments.emplace_back(a, b);
  }
  // Stable, so segments starting at the same x keep the order of the load line and the choice
  // between them does not vary.
  std::stable_sort(segments.begin(), segments.end(),
                   [](const auto& p, const auto& q) { return p.first.x < q.first.x; });
  for (const auto& [a, b] : segments) {
    if (x < a.x || x > b.x || b.x - a.x <= 0) continue;
    // A flat segment ends the search with false. The caller divides by the tangent of the slope,
    // which would be zero here.
    if (std::fabs(b.z - a.z) <= 0) return false;
    dSlope = std::atan2(b.z - a.z, b.x - a.x) * 180 / dPI;
    return true;
  }
  return false;
}

// Moves the points in place. Without dimensions, or with a raise of 0, they stay unchanged and the
// load line is not fetched.
void CRInfillSection::vRaiseJoints(CVogDoc& doc, const CRTruss& truss, std::vector<CGPoint>& points) const {
  const auto* pDims = dynamic_cast<const CRDimensions*>(truss.m_Dimensions.pGet());
  const double dRaise = pDims ? pDims->nGetValue(kRaiseDimensionKind) : 0;
  if (dRaise == 0 || points.empty()) return;
  CGPointArray loadLine;
  vGetLoadLine(doc, truss, loadLine, 0);
  const CGPoint base = truss.pntGetKbwOrigin(0, -1);
  const double dTruss = truss.dGetAngle();
  for (CGPoint& p : points) {
    // Along the slope of the roof over the joint, so that the raised point
    // keeps its place under the roof line; a flat stretch only lifts it.
    double dSlope = 0;
    const double x = dProjectOnDir(base, dTruss, p);
    // A raise of 100 under a 45 degree slope moves the point 100 along the truss and 100 up; under
    // 30 degrees it moves about 173 along. A falling slope gives a negative tangent and moves it
    // the other way.
    if (bFindSlopeAt(loadLine, x, dSlope)) p = pntMoved(p, dRaise / std::tan(dSlope * dPI / 180), dTruss);
    p.z += dRaise;
  }
}

void CRInfillSection::vGetJointLines(CVogDoc& doc, double dDir, int nSide, CGPointArray& starts,
                                     CGPointArray& ends) const {
  if (!m_pTruss) return;
  vGetJointLinesOf(doc, *m_pTruss, dDir, nSide, starts, ends);
  // A truss of a pair shares the infill with its partner: its joints count too.
  if (const CRTrussPair* pPair = m_pTruss->pGetPair()) {
    // The first truss may be either member of the pair, so the partner is whichever one it is not.
    CRTruss* pOther = pPair->bIsFirst(m_pTruss) ? pPair->m_pSecond : pPair->m_pFirst;
    if (pOther && pOther != m_pTruss) vGetJointLinesOf(doc, *pOther, dDir, nSide, starts, ends);
  }
}

// Appends the lines for one truss's joints. Sides 0 and 1 give lines between the two truss lines,
// sides 2 and 3 give bare points on the first truss with start and end equal.
void CRInfillSection::vGetJointLinesOf(CVogDoc& doc, const CRTruss& t, double dDir, int nSide, CGPointArray& starts,
                                       CGPointArray& ends) const {
  CRKbwJointAr joints;
  vReadKbwJoints(t.sGetKbiPath(&doc), joints);
  // The file of the mark is a second choice, read when the first one yields no joints and the
  // design name differs from the mark.
  if (joints.empty() && t.sGetDesignName() != t.m_sMark) vReadKbwJoints(t.sGetKbiPathOfMark(&doc), joints);
  if (joints.empty()) return;
  const CGPoint base = t.pntGetKbwOrigin(0, -1);
  const double dTruss = t.dGetAngle();
  std::vector<CGPoint> points, points14;
  vCollectJointPoints(joints, nJointCode(nSide), base, dTruss, points, points14);
  // Just the second list is raised, so this has to happen before the two lists are joined.
  if (nSide == 1) vRaiseJoints(doc, t, points14);
  points.insert(points.end(), points14.begin(), points14.end());
  const double dLength = t.lnGetLine().dLength2D();
  // Marks where this call's lines begin, so that the later steps leave the caller's earlier lines
  // alone.
  const int nFirst = starts.GetSize();
  for (const CGPoint& p : points) {
    // Joints outside the truss's extent along its axis are dropped.
    const double d = dProjectOnDir(base, dTruss, p);
    if (d < -kOnMemberLine || d > dLength + kOnMemberLine) continue;
    CGPoint a, b;
    if (!bCrossLine(p, dDir, m_pntLine1[0], m_pntLine1[1], a)) continue;
    a.z = p.z;
    // Added directly because vAddLine would refuse a line without length.
    if (nSide >= 2) {
      starts.Add(a);
      ends.Add(a);
      continue;
    }
    if (!bCrossLine(p, dDir, m_pntLine2[0], m_pntLine2[1], b) || a.dDist2D(b) < kInfillMinLine) continue;
    b.z = p.z;
    starts.Add(a);
    ends.Add(b);
  }
  // The joints may stand at an angle to the first truss; those starting on a side-A opening are
  // laid square to it. This is done just for attic posts without side-B openings.
  if (nSide == 0 && m_bAttic && m_aOpeningsB.IsEmpty() && !m_aOpeningsA.IsEmpty())
    for (int i = nFirst; i < starts.GetSize(); ++i) bProjectOnOpeningsA(starts[i], ends[i]);
  if (nSide == 0 && m_bSupportMembers) {
    // Posts that would double a support member are left to it.
    CGPointArray supportStarts, supportEnds;
    // Collected into arrays of their own, since they serve for comparison and must not reach the
    // caller.
    vGetSupportMemberLines(dDir, supportStarts, supportEnds);
    for (int i = starts.GetSize() - 1; i >= nFirst; --i)
      for (int k = 0; k < supportStarts.GetSize(); ++k)
        if (starts[i].dDist2D(supportStarts[k]) <= kSameLine && ends[i].dDist2D(supportEnds[k]) <= kSameLine) {
          vRemoveLine(i, starts, ends);
          break;
        }
  }
}

// The posts at the openings come last in the arrays, and nAtOpenings tells how many of the final
// entries they are.
void CRInfillSection::vGetType7Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends,
                                     int& nAtOpenings) const {
  // When both attic layouts are 1 the joints give no posts, and the openings alone supply them.
  if (!(m_bAttic && m_nAtticLayout == 1 && m_nPostLayout == 1)) vGetJointLines(doc, dDir, 0, starts, ends);
  // Has to come before the opening posts are added: those start on the segments themselves and
  // would be removed at once.
  vRemoveNearSegments(m_aOpeningsB, starts, ends);
  // A post at each side of every side-B opening.
  const int nBefore = starts.GetSize();
  for (int i = 0; i < m_aOpeningsB.GetSize(); ++i) {
    // Added without a length test, so there is exactly one post for each opening point.
    starts.Add(m_aOpeningsB[i]);
    ends.Add(pntProjectToFarEdge(m_aOpeningsB[i], dDir));
  }
  nAtOpenings = starts.GetSize() - nBefore;
}

// Returns free lines in starts and ends, and lines stopped by an attic truss in crossStarts,
// crossEnds and crossTrusses. The last is cleared here but the other two are appended to, so they
// must come in empty for the three to match by index.
void CRInfillSection::vGetType6Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends,
                                     int& nAtOpenings, CGPointArray& crossStarts, CGPointArray& crossEnds,
                                     std::vector<CRTruss*>& crossTrusses) const {
  vGetJointLines(doc, dDir, 1, starts, ends);
  if (m_pTruss && m_pTruss->GetKind().bIs0Sub1()) {
    CGPointArray all, unused;
    vGetJointLines(doc, dDir, 3, all, unused);
    // Side 3 gives points only, so the line to the far edge is made here.
    for (int i = 0; i < all.GetSize(); ++i) vAddLine(all[i], pntProjectToFarEdge(all[i], dDir), starts, ends);
  }
  if (m_bAttic) {
    // Lines running into the attic's crossing trusses end at them.
    crossTrusses.clear();
    vFindAtticCrossTrusses(doc, crossTrusses);
    // vTakeCrossings thins out its input list and fills another with one truss for each line
    // taken, so the two need separate vectors.
    std::vector<CRTruss*> crossing = crossTrusses;
    crossTrusses.clear();
    vTakeCrossings(crossing, starts, ends, crossStarts, crossEnds, crossTrusses);
  }
  // Done before the opening lines are added, because those start on the very segments tested here.
  vRemoveNearSegments(m_aOpeningsA, starts, ends);
  // From each side-A opening point, lifted onto the roof above the first
  // truss's first end, across to the far edge.
  const int nBefore = starts.GetSize();
  CGPointArray lifted;
  lifted.vAppend(m_aOpeningsA);
  vLiftToSurfaces(doc, lifted, m_pTruss ? m_pTruss->pntGetEnd(0).z : 0);
  for (int i = 0; i < lifted.GetSize(); ++i) {
    CGPoint e = pntProjectToFarEdge(lifted[i], dDir);
    e.z = lifted[i].z;
    vAddLine(lifted[i], e, starts, ends);
  }
  // Counted from the array size and not from the number of points, as vAddLine may have refused
  // some.
  nAtOpenings = starts.GetSize() - nBefore;
}

// ---------------------------------------------------------------- attic layouts

CGPoint CRInfillSection::pntAlongFirst(double dPos) const {
  // The reverse of projecting onto the first truss's line: a position becomes a point again.
  // Negative positions and positions past the end are allowed, and the height is that of the
  // line's start.
  CGPoint p = pntMoved(m_pntLine1[0], dPos, dGetDirection(m_pntLine1[0], m_pntLine1[1]));
  p.z = m_pntLine1[0].z;
  return p;
}

// The cast is unchecked, so m_aMembers may hold nothing but CRTruss objects.
void CRInfillSection::vGetType7Members(std::vector<CRTruss*>& out) const {
  for (CObject* o : m_aMembers)
    if (auto* t = static_cast<CRTruss*>(o); t->m_nMainType == kMainTypeInfill && t->m_nSubType == 7) out.push_back(t);
}

// Measures the posts by their first end. A single post gives the same value for both limits;
// without posts the result is false and the limits are not set.
bool CRInfillSection::bGetType7Range(double& dFirst, double& dLast) const {
  std::vector<CRTruss*> posts;
  vGetType7Members(posts);
  if (posts.empty()) return false;
  const double dAlong = dGetDirection(m_pntLine1[0], m_pntLine1[1]);
  for (size_t i = 0; i < posts.size(); ++i) {
    const double d = dProjectOnDir(m_pntLine1[0], dAlong, posts[i]->m_pntEnd[0]);
    if (i == 0 || d < dFirst) dFirst = d;
    if (i == 0 || d > dLast) dLast = d;
  }
  return true;
}

namespace {

// The range of the posts as two points on the first truss's line, the one
// nearer to P0 first.
bool bType7RangePoints(const CRInfillSection& sec, CGPoint& nearP0, CGPoint& nearP1) {
  double dFirst = 0, dLast = 0;
  if (!sec.bGetType7Range(dFirst, dLast)) return false;
  nearP0 = sec.pntAlongFirst(dFirst);
  nearP1 = sec.pntAlongFirst(dLast);
  // The first truss's line may run against P0-P1, and then the smaller position is the one further
  // from P0.
  if (nearP1.dDist2D(sec.m_pntCorner[0]) < nearP0.dDist2D(sec.m_pntCorner[0])) std::swap(nearP0, nearP1);
  return true;
}

// Trims the outline for the life of the object and puts it back afterwards.
class CInfillTrim {
 public:
  // The corners have to be saved before the trim, which overwrites them.
  CInfillTrim(CRInfillSection& sec, const CGPoint& a, const CGPoint& b, double dAngle) : m_sec(sec) {
    m_sec.vGetCorners(m_saved);
    m_sec.vTrimCorners(a, b, dAngle);
  }
  // Doing this in the destructor restores the corners on every way out of the scope.
  ~CInfillTrim() { m_sec.vSetCorners(m_saved); }
  // A copy would put the corners back a second time, so copying is ruled out.
  CInfillTrim(const CInfillTrim&) = delete;
  CInfillTrim& operator=(const CInfillTrim&) = delete;

 private:
  CRInfillSection& m_sec;
  CGPoint m_saved[4];
};

}  // namespace

// Needs both supports and at least one post; otherwise no line is added.
void CRInfillSection::vGetType1LinesAtticPosts(double dDir, CGPointArray& starts, CGPointArray& ends) const {
  if (!m_bLowSupport || !m_bHighSupport) return;
  CGPoint nearP0, nearP1;
  if (!bType7RangePoints(*this, nearP0, nearP1)) return;
  // Between each support and the posts' range, away from the support.
  const std::pair<CGPoint, CGPoint> zones[2] = {{m_pntLowSupport, nearP0}, {m_pntHighSupport, nearP1}};
  for (const auto& [support, rangeEnd] : zones) {
    if (!m_bSupportMembers) vAddLine(support, pntProjectToFarEdge(support, dDir), starts, ends);
    // The advance goes from the support towards the posts, so the two zones are laid in opposite
    // directions and any uneven gap falls at the posts.
    vDistributeBetweenOpenings(support, rangeEnd, dDir, dGetDirection(support, rangeEnd), m_dSpacing, starts, ends);
  }
}

void CRInfillSection::vGetType1LinesAttic(const CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) {
  CGPoint nearP0, nearP1;
  if (!bType7RangePoints(*this, nearP0, nearP1)) return;
  const double dOffset = dMeanWidth(doc, kWidthType0, kWidthType1);
  // Taken as copies, so the points handed to the trim stay fixed while it changes the corners.
  const CGPoint P0 = m_pntCorner[0], P1 = m_pntCorner[1];
  // The joists lie in the two zones beyond the posts, each laid as if it were the whole section.
  if (nearP0.dDist2D(P0) >= kInfillMinLine) {
    // The block ends the trim before the second zone begins, which must start from the full
    // outline again.
    CInfillTrim trim(*this, P0, nearP0, dDir);
    vLayLengthwise(doc, dDir, m_dSpacing, true, dOffset, starts, ends);
  }
  if (nearP1.dDist2D(P1) >= kInfillMinLine) {
    CInfillTrim trim(*this, nearP1, P1, dDir);
    vLayLengthwise(doc, dDir, m_dSpacing, true, dOffset, starts, ends);
  }
}

// Fills the range between the outermost posts at the attic spacing. With m_nAtticLayout at 1 the
// lines run in direction dDir between the side-B openings; otherwise they run along the trusses in
// an outline trimmed to that range.
void CRInfillSection::vGetType8Lines(const CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) {
  CGPoint nearP0, nearP1;
  if (!bType7RangePoints(*this, nearP0, nearP1)) return;
  if (m_nAtticLayout == 1) {
    // The spacing rule leaves out both ends of its run, so lines at the outermost posts have to be
    // added here.
    if (m_nPostLayout == 1)
      for (const CGPoint& p : {nearP0, nearP1}) vAddLine(p, pntProjectToFarEdge(p, dDir), starts, ends);
    vDistributeBetweenOpenings(nearP0, nearP1, dDir, dGetDirection(nearP0, nearP1), m_dAtticSpacing, starts, ends);
    return;
  }
  CInfillTrim trim(*this, nearP0, nearP1, dDir);
  vLayLengthwise(doc, dDir, m_dAtticSpacing, false, dMeanWidth(doc, kWidthType0, kWidthType8), starts, ends);
}

// The line between the two side 2 joints, raised like the roof over them, is the template that is
// repeated across the section.
void CRInfillSection::vGetType9Lines(CVogDoc& doc, double dDir, CGPointArray& starts, CGPointArray& ends) const {
  if (!m_pTruss) return;
  CGPointArray jointStarts, unused;
  vGetJointLines(doc, dDir, 2, jointStarts, unused);
  std::vector<CGPoint> points(jointStarts.begin(), jointStarts.end());
  vRaiseJoints(doc, *m_pTruss, points);
  // A template needs exactly two points. The joints of a partner truss count as well, so more than
  // two are possible.
  if (points.size() != 2) return;
  const int nFirst = starts.GetSize();
  vLayLengthwise(doc, dDir, m_dSpacing, true, dMeanWidth(doc, kWidthType8, kWidthType9), starts, ends, points.data());
  // Clipping can give a shortened line heights in between, so the joints' heights are set at both
  // ends. Starting at nFirst spares lines that were there before.
  for (int i = nFirst; i < starts.GetSize(); ++i) {
    starts[i].z = points[0].z;
    ends[i].z = points[1].z;
  }
}

// Finds the sub-2 trusses crossing the section nearest to each of its two ends, measured on the
// line between the middles of the end sides. The result has none, one or two entries, the low end
// first.
void CRInfillSection::vFindAtticCrossTrusses(const CVogDoc& doc, std::vector<CRTruss*>& out) const {
  const CObArray* pTrusses = const_cast<CVogDoc&>(doc).pGetTrussAr();
  if (!pTrusses) return;
  const CGPoint* P = m_pntCorner;
  const CGPoint low((P[0].x + P[2].x) / 2, (P[0].y + P[2].y) / 2, 0);
  const CGPoint high((P[1].x + P[3].x) / 2, (P[1].y + P[3].y) / 2, 0);
  const double dAlong = dGetDirection(P[0], P[1]);
  CRTruss* pLow = nullptr;
  CRTruss* pHigh = nullptr;
  double dLow = 0, dHigh = 0;
  for (CObject* o : *pTrusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t || t == m_pTruss || t == m_pTruss2 || !t->GetKind().bIsSub2Of0or5()) continue;
    CGPoint x;
    // The truss itself must cut one of the two long edges. The measurement further down works on
    // extended lines and would also accept trusses elsewhere.
    if (!bSegIntersect(t->m_pntEnd[0], t->m_pntEnd[1], P[0], P[1], x) &&
        !bSegIntersect(t->m_pntEnd[0], t->m_pntEnd[1], P[2], P[3], x))
      continue;
    if (!bCrossLine(low, dAlong, t->m_pntEnd[0], t->m_pntEnd[1], x)) continue;
    // The first candidate is always taken and a later one has to be strictly nearer, so a tie
    // stays with the earlier truss.
    if (const double d = x.dDist2D(low); !pLow || d < dLow) pLow = t, dLow = d;
    if (const double d = x.dDist2D(high); !pHigh || d < dHigh) pHigh = t, dHigh = d;
  }
  if (pLow) out.push_back(pLow);
  // A truss nearest to both ends is entered once.
  if (pHigh && pHigh != pLow) out.push_back(pHigh);
}

// Removes a point when its line in direction dDir is blocked by at least one of the trusses.
void CRInfillSection::vDropBlockedLines(const std::vector<CRTruss*>& trusses, double dDir, CGPointArray& points) const {
  for (int i = points.GetSize() - 1; i >= 0; --i)
    for (const CRTruss* t : trusses) {
      CGPoint x;
      if (!bCrossLine(points[i], dDir, t->m_pntEnd[0], t->m_pntEnd[1], x)) continue;
      // A line meeting the crossing truss near its start (where it leaves the
      // first truss) or at its end passes; one running into it is blocked.
      const double dFromStart = dProjectOnDir(t->m_pntEnd[0], t->dGetAngle(), x);
      const bool bAtEnd = x.dDist2D(t->m_pntEnd[1]) < kOnMemberLine;
      // A hit 60 from the truss's start passes and one at 2500 blocks, unless it is within 1 of
      // the truss's end.
      if (dFromStart >= kBlockedFromStart && !bAtEnd) {
        points.RemoveAt(i);
        break;
      }
    }
}

// Adds a level line to the far edge for each start whose foot on the first truss lies on a side-A
// opening. A start touching two openings still gives one line.
void CRInfillSection::vExtendFromOpenings(const CGPointArray& starts, double dDir, CGPointArray& outStarts,
                                          CGPointArray& outEnds) const {
  const CGLine first(m_pntLine1[0], m_pntLine1[1]);
  for (int i = 0; i < starts.GetSize(); ++i) {
    const CGPoint foot = first.vGetFoot(starts[i]);
    for (int k = 0; k + 1 < m_aOpeningsA.GetSize(); k += 2) {
      if (dDistToSeg(foot, m_aOpeningsA[k], m_aOpeningsA[k + 1]) > kOnSegment) continue;
      CGPoint e = pntProjectToFarEdge(starts[i], dDir);
      e.z = starts[i].z;
      outStarts.Add(starts[i]);
      outEnds.Add(e);
      break;
    }
  }
}

// Appends one shortened line for each crossing, so a line crossing two trusses gives two and an
// uncrossed line gives none. The input arrays are not changed.
void vCutLinesAtTrusses(const CObArray& trusses, const CGPointArray& starts, const CGPointArray& ends,
                        CGPointArray& outStarts, CGPointArray& outEnds) {
  for (int i = 0; i < starts.GetSize(); ++i) {
    const CGLine line(starts[i], ends[i]);
    for (CObject* o : trusses) {
      auto* t = dynamic_cast<CRTruss*>(o);
      if (!t || !t->GetKind().bIsSub2Of0or5()) continue;
      CGPoint x;
      if (!line.bCrossing(t->lnGetLine(), x)) continue;
      // The part on the side away from where the truss starts.
      const CGPoint foot = line.vGetFoot(t->m_pntEnd[0]);
      // Take a line from 0 to 4000 with the foot at 500 and the crossing at 3000: the end at 4000
      // is further from the foot, so the piece from 4000 to 3000 stays. The result can therefore
      // run against the input line.
      const CGPoint& far = starts[i].dDist2D(foot) > ends[i].dDist2D(foot) ? starts[i] : ends[i];
      const double dLength = starts[i].dDist2D(ends[i]);
      // The crossing gets the line's own height at that place, in proportion to the distance from
      // the start.
      x.z = dLength > 0 ? starts[i].z + (ends[i].z - starts[i].z) * starts[i].dDist2D(x) / dLength : starts[i].z;
      outStarts.Add(far);
      outEnds.Add(x);
    }
  }
}

// Moves each line that crosses a truss out of starts and ends, cut off at the crossing. The first
// truss in the list that is crossed decides, not the nearest. Afterwards trusses holds just those
// that took a line.
void vTakeCrossings(std::vector<CRTruss*>& trusses, CGPointArray& starts, CGPointArray& ends, CGPointArray& outStarts,
                    CGPointArray& outEnds, std::vector<CRTruss*>& outTrusses) {
  std::vector<bool> crossed(trusses.size(), false);
  CGPointArray takenStarts, takenEnds;
  std::vector<CRTruss*> takenTrusses;
  // Going from last to first lets lines be removed on the way, and leaves the taken lines in
  // reverse order.
  for (int i = starts.GetSize() - 1; i >= 0; --i)
    for (size_t k = 0; k < trusses.size(); ++k) {
      CGPoint x;
      if (!CGLine(starts[i], ends[i]).bCrossing(trusses[k]->lnGetLine(), x)) continue;
      x.z = ends[i].z;
      // Start and end have to be copied before vRemoveLine takes the line away.
      takenStarts.Add(starts[i]);
      takenEnds.Add(x);
      takenTrusses.push_back(trusses[k]);
      crossed[k] = true;
      vRemoveLine(i, starts, ends);
      break;
    }
  outStarts.vAppend(takenStarts);
  outEnds.vAppend(takenEnds);
  outTrusses.insert(outTrusses.end(), takenTrusses.begin(), takenTrusses.end());
  // Erasing from the back keeps the remaining indices in step with crossed.
  for (size_t k = trusses.size(); k-- > 0;)
    if (!crossed[k]) trusses.erase(trusses.begin() + static_cast<long>(k));
}

void vLiftToSurfaces(const CVogDoc& doc, CGPointArray& points, double dHeight) {
  for (int i = 0; i < points.GetSize(); ++i) {
    // The height is set first because the roof lookup receives the whole point, including its z.
    points[i].z = dHeight;
    points[i].z = dGetRoofHeightAt(&doc, points[i]);
  }
}

// ---------------------------------------------------------------- beside openings

namespace {

// Two positions along the first truss count as one within this.
constexpr double kSamePosition = 0.0005;
// An opening edge this near a boundary's face gets no lines between them.
constexpr double kEdgeClearance = 100;

}  // namespace

// Lays lines parallel to the first truss beside each side-B opening, between the nearest post
// before it and the nearest one after it, filling the gap from the opening to each face. It needs
// at least two openings and both posts.
void CRInfillSection::vGetType1LinesAtOpenings(CVogDoc& doc, CGPointArray& starts, CGPointArray& ends) const {
  if (m_aOpeningsB.GetSize() < 4 || !m_pTruss) return;
  std::vector<CROpening*> openings;
  vGetOpeningsOfSide(doc, 1, openings);
  std::vector<CRTruss*> posts;
  vGetType7Members(posts);
  const double dAlong = dGetDirection(m_pntLine1[0], m_pntLine1[1]);
  const auto pos = [&](const CGPoint& p) { return dProjectOnDir(m_pntLine1[0], dAlong, p); };
  const double dHalf = dMeanWidth(doc, kWidthType1, kWidthType1) / 2;
  const CGLine faces[2] = {lnGetFirstFace(), lnGetSecondFace()};
  for (CROpening* o : openings) {
    CGPointArray corners;
    o->vGetOutline(corners);
    if (corners.GetSize() != 4) continue;
    // Opposite corners 0 and 2 give the centre whichever way the opening is turned.
    const double dCentre = pos(CGPoint((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0));
    // The nearest post on each side of the opening along the first truss.
    const CRTruss* pBefore = nullptr;
    const CRTruss* pAfter = nullptr;
    for (const CRTruss* t : posts) {
      const double d = pos(t->m_pntEnd[0]);
      // A post at the centre itself counts for neither side.
      if (d < dCentre - kSamePosition && (!pBefore || d > pos(pBefore->m_pntEnd[0]))) pBefore = t;
      if (d > dCentre + kSamePosition && (!pAfter || d < pos(pAfter->m_pntEnd[0]))) pAfter = t;
    }
    if (!pBefore || !pAfter) continue;
    for (const CGLine& face : faces) {
      if (face.dLength2D() <= 0) continue;
      // The opening's edge nearest the face, and the way from it to the face.
      int nNear = 0;
      for (int k = 1; k < 4; ++k)
        if (face.dDistToLine(corners[k]) < face.dDistToLine(corners[nNear])) nNear = k;
      const double dGap = face.dDistToLine(corners[nNear]);
      if (dGap <= kEdgeClearance) continue;
      // The normal points from the face to the corner, so half a turn makes it lead from the
      // opening to the face.
      const double dToFace = face.dNormalTowards(corners[nNear]) + 180;
      const auto lay = [&](double d) {
        const CGPoint at = pntMoved(corners[nNear], d, dToFace);
        CGPoint a, b;
        // The lines end on the posts' extended axes, so posts that are not parallel give lines of
        // different lengths.
        if (bCrossLine(at, dAlong, pBefore->m_pntEnd[0], pBefore->m_pntEnd[1], a) &&
            bCrossLine(at, dAlong, pAfter->m_pntEnd[0], pAfter->m_pntEnd[1], b))
          vAddLine(a, b, starts, ends);
      };
      // Beside the edge, then every spacing on towards the face.
      lay(dHalf);
      // The first line already stands half a width from the edge, so the rule covers the rest.
      // With a gap of 1000, a half width of 20 and a spacing of 300 the lines lie at 20, 320, 620
      // and 810.
      vSpacingRule(dGap - dHalf, m_dSpacing, [&](double u) { lay(dHalf + u); });
    }
  }
}
