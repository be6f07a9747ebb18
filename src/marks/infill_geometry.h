// Where the studs and cross lines of an infill section or an opening go: the
// working lines are clipped at the feet of other lines, break points are laid
// along a line and filled at a spacing, cross lines are drawn between two
// points, and lines are cut where an opening stands.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "marks/run_layout.h"

class CROpening;

class CRInfillGeometry {
 public:
  // A list of exactly one point makes the stud positions try the second arrangement too.
  explicit CRInfillGeometry(const CGPointArray& pnts) : m_bOnePoint(pnts.GetSize() == 1) {}

  // Cuts the working line at the foot of each list line's start on it, keeping
  // the part that holds the foot of the reference point.
  void vClipAtFeet(CGLine& line, const CGPoint& ref, const std::vector<CGLine>& lines) const;
  // The common parts longer than 10 of the line with the list lines along it.
  void vAddOverlaps(const CGLine& line, const std::vector<CGLine>& lines, std::vector<CGLine>& out) const;
  // P0, P1 and where the list lines' starts, at right angles to the angle,
  // meet P0-P1; sorted by distance from P0.
  void vBreakPoints(const CGPoint& p0, const CGPoint& p1, const std::vector<CGLine>& lines, double dAngle,
                    CGPointArray& out) const;
  // Stud positions from the middle of L across to R: the break points of S
  // filled at the spacing, or (with one point given) those of S and T
  // together when that needs no more points.
  void vStudPositions(const CGLine& left, const CGLine& right, const std::vector<CGLine>& s,
                      const std::vector<CGLine>& t, double dSpacing, CGPointArray& out) const;
  // Per list line, the segment across the lines through P0 and P1 at the angle.
  void vCrossLines(const CGPoint& p0, const CGPoint& p1, const std::vector<CGLine>& lines, double dAngle,
                   std::vector<CGLine>& out) const;
  // Lines that cross the opening's box (widened by the clearance along them)
  // are cut at the box: the start keeps its part, the rest beyond is appended.
  void vCutLinesAtOpening(const CROpening& opening, double dClearance, std::vector<CGLine>& lines) const;

  bool m_bOnePoint = false;
};
