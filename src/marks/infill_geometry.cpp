/*
 * Computes plan positions for studs and cross lines and cuts working lines where other lines or an
 * opening limit them. Stud positions are built in two steps, sorted break points first and then
 * the fill of each interval between neighbours; the other methods work on their own. Clipping and
 * cutting change the caller's lines in place, while the rest append to the output. The one-point
 * flag is the only state, and only the stud positions read it.
 */
#include "marks/infill_geometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"
#include "walls/opening.h"

namespace {

// The position of p along the line's direction, from its start.
double dAlong(const CGLine& line, const CGPoint& p) {
  // Directions are in degrees and need converting here. The result is signed, so a point before
  // the start gives a negative position.
  const double a = line.dGetDirection() * M_PI / 180.0;
  return (p.x - line.m_pntStart.x) * std::cos(a) + (p.y - line.m_pntStart.y) * std::sin(a);
}

// Break points with the fill points of each interval between them.
void vFill(const CGPointArray& breaks, double dSpacing, CGPointArray& out) {
  for (int i = 0; i < breaks.GetSize(); ++i) {
    out.Add(breaks[i]);
    if (i + 1 < breaks.GetSize()) vPointsAlongLine(breaks[i], breaks[i + 1], dSpacing, out);
  }
}

bool bHolds(const CGPointArray& pnts, const CGPoint& p) {
  for (int i = 0; i < pnts.GetSize(); ++i)
    if (pnts[i].bSame2D(p)) return true;
  return false;
}

}  // namespace

void CRInfillGeometry::vClipAtFeet(CGLine& line, const CGPoint& ref, const std::vector<CGLine>& lines) const {
  // Each cut works on what the previous one left. With a line from 0 to 100, the reference at 40
  // and feet at 70 and 20, the first cut leaves 0 to 70 and the second 20 to 70. A reference
  // exactly at a foot keeps the part before it.
  for (const CGLine& other : lines) {
    CGPoint foot;
    if (!bPerpFoot(line.m_pntStart, line.m_pntEnd, other.m_pntStart, foot)) continue;
    // Both positions are measured anew for each list line because a cut may have moved the start
    // they are counted from.
    const double dRef = dAlong(line, ref);
    const double dFoot = dAlong(line, foot);
    if (dRef <= dFoot)
      line.m_pntEnd = foot;
    else
      line.m_pntStart = foot;
  }
}

void CRInfillGeometry::vAddOverlaps(const CGLine& line, const std::vector<CGLine>& lines,
                                    std::vector<CGLine>& out) const {
  for (const CGLine& other : lines) {
    CGLine common;
    if (line.bGetOverlap(other, common) && common.m_pntStart.dDist2D(common.m_pntEnd) > 10) out.push_back(common);
  }
}

void CRInfillGeometry::vBreakPoints(const CGPoint& p0, const CGPoint& p1, const std::vector<CGLine>& lines,
                                    double dAngle, CGPointArray& out) const {
  out.Add(p0);
  out.Add(p1);
  for (const CGLine& other : lines) {
    CGPoint x;
    // Only the start of a list line counts, not its length or direction. Two lines whose starts
    // lie at the same position along P0-P1 add the same point twice.
    if (bIntersectDir(p0, dAngle, other.m_pntStart, dAngle + 90, x) && bPntOnSeg(p0, p1, x, 0.05)) out.Add(x);
  }
  // The fill works between neighbouring points, so unsorted breaks would give overlapping
  // intervals. The sort covers the whole array, which is why callers pass an empty one.
  out.vSortByDist(p0, false);
}

void CRInfillGeometry::vStudPositions(const CGLine& left, const CGLine& right, const std::vector<CGLine>& s,
                                      const std::vector<CGLine>& t, double dSpacing, CGPointArray& out) const {
  const CGPoint mid = left.vGetMidPnt();
  const double dAngle = left.dGetDirection() + 90;
  CGPoint e;
  // When the line across from the middle does not meet the right line, the output is left
  // unchanged.
  if (!right.bCutByDir(mid, dAngle, e)) return;
  CGPointArray breaksA;
  vBreakPoints(mid, e, s, dAngle, breaksA);
  CGPointArray a;
  vFill(breaksA, dSpacing, a);
  if (m_bOnePoint) {
    std::vector<CGLine> both = s;
    both.insert(both.end(), t.begin(), t.end());
    CGPointArray all;
    vBreakPoints(mid, e, both, dAngle, all);
    CGPointArray breaksB;
    for (int i = 0; i < all.GetSize(); ++i)
      if (!bHolds(breaksB, all[i])) breaksB.Add(all[i]);
    CGPointArray b;
    vFill(breaksB, dSpacing, b);
    // The break points the first arrangement lacks stay in the second.
    for (int i = 0; i < breaksA.GetSize(); ++i)
      if (!bHolds(b, breaksA[i])) b.Add(breaksA[i]);
    // The second arrangement wins a tie: 9 points against 9 take it, 10 against 9 keep the first.
    if (b.GetSize() > 0 && b.GetSize() <= a.GetSize()) {
      out.vAppend(b);
      return;
    }
  }
  out.vAppend(a);
}

void CRInfillGeometry::vCrossLines(const CGPoint& p0, const CGPoint& p1, const std::vector<CGLine>& lines,
                                   double dAngle, std::vector<CGLine>& out) const {
  for (const CGLine& other : lines) {
    CGPoint a;
    CGPoint b;
    // With angle 0, P0 (0,0), P1 (0,50) and a list line starting at (30,10), the segment runs from
    // (30,0) to (30,50).
    if (bIntersectDir(other.m_pntStart, dAngle + 90, p0, dAngle, a) &&
        bIntersectDir(other.m_pntStart, dAngle + 90, p1, dAngle, b))
      out.emplace_back(a, b);
  }
}

void CRInfillGeometry::vCutLinesAtOpening(const CROpening& opening, double dClearance,
                                          std::vector<CGLine>& lines) const {
  if (lines.empty()) return;
  CGPointArray outline;
  opening.vGetOutline(outline);
  if (outline.GetSize() == 0) return;
  // The first line's direction sets the along and across axes of the box for the whole list, so
  // the box fits lines that run parallel to it.
  const CGLine first = lines.front();
  const double dDir = first.dGetDirection();
  const double u = dDir * M_PI / 180.0;
  double aMin = 0;
  double aMax = 0;
  double cMin = 0;
  double cMax = 0;
  for (int i = 0; i < outline.GetSize(); ++i) {
    // The outline is turned into the frame of the lines: at 90 degrees the point (3,7) lies 7
    // along and -3 across.
    const double dAlongP = outline[i].x * std::cos(u) + outline[i].y * std::sin(u);
    const double dAcross = -outline[i].x * std::sin(u) + outline[i].y * std::cos(u);
    if (i == 0 || dAlongP < aMin) aMin = dAlongP;
    if (i == 0 || dAlongP > aMax) aMax = dAlongP;
    if (i == 0 || dAcross < cMin) cMin = dAcross;
    if (i == 0 || dAcross > cMax) cMax = dAcross;
  }
  aMin -= dClearance;
  aMax += dClearance;
  const auto toPlan = [&](double a, double c) {
    return CGPoint(a * std::cos(u) - c * std::sin(u), a * std::sin(u) + c * std::cos(u), 0);
  };
  // The box is tested by its diagonal: a line parallel to the axes that runs right through the box
  // between cMin and cMax must cross it.
  const CGPoint d0 = toPlan(aMin, cMin);
  const CGPoint d1 = toPlan(aMax, cMax);
  // Walking backwards keeps the appended rests out of the loop, since they land behind the index
  // and are not cut again.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    CGLine& line = lines[static_cast<size_t>(i)];
    CGPoint x;
    if (!bSegIntersect(line.m_pntStart, line.m_pntEnd, d0, d1, x)) continue;
    // The box edges across the line, where its own direction meets them.
    const double dLen = line.m_pntStart.dDist2D(line.m_pntEnd);
    if (dLen <= 0) continue;
    const double sA = line.m_pntStart.x * std::cos(u) + line.m_pntStart.y * std::sin(u);
    const double eA = line.m_pntEnd.x * std::cos(u) + line.m_pntEnd.y * std::sin(u);
    // A line straight across the axes has no extent along them, and the division in `at` would
    // fail.
    if (std::fabs(eA - sA) < 1e-9) continue;
    // The near edge is the one met first from the line's start. For a box from 35 to 65, a line
    // from 0 to 100 becomes 0 to 35 and 65 to 100; one from 100 to 0 becomes 100 to 65 and 35 to
    // 0.
    const double dNear = eA > sA ? aMin : aMax;
    const double dFar = eA > sA ? aMax : aMin;
    const auto at = [&](double a) {
      const double k = (a - sA) / (eA - sA);
      return CGPoint(line.m_pntStart.x + k * (line.m_pntEnd.x - line.m_pntStart.x),
                     line.m_pntStart.y + k * (line.m_pntEnd.y - line.m_pntStart.y),
                     line.m_pntStart.z + k * (line.m_pntEnd.z - line.m_pntStart.z));
    };
    // The rest is built first because `at` reads the line's old end. The append comes last because
    // it may move the vector's storage and leave `line` dangling.
    const CGLine rest(at(dFar), line.m_pntEnd);
    line.m_pntEnd = at(dNear);
    lines.push_back(rest);
  }
}
