/*
 * Computes circles and arcs from plan coordinates, with directions in degrees. The functions
 * taking points mostly unpack them for a twin taking plain coordinates, which does the work. Arc
 * crossings are found in two stages: the full circle is cut first, then bOnArc drops the points
 * outside the sweep and the survivors move up so that a single one stands in first. The rectangle
 * tests at the end build on the same crossings, side by side. Points are meaningful only up to the
 * returned count.
 */
#include "geometry/circle.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"

namespace {

void vSetXY(CGPoint& out, double x, double y) {
  out.x = x;
  out.y = y;
}

// The top is the larger y here; with top below bottom no point would be inside.
bool bInRect(double x, double y, double left, double top, double right, double bottom) {
  return left <= x && x <= right && bottom <= y && y <= top;
}

}  // namespace

// Subtracting the circle's equation at point 1 from that at points 2 and 3 removes the squares of
// the centre and leaves two linear equations. For (0, 0), (2, 0), (0, 2) they give t = -16, the
// centre (1, 1) and r = 1.414. On failure the outputs stay unwritten.
bool bCircle3PntXY(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                   double& r) {
  const double d1 = dGetDirectionXY(x1, y1, x2, y2);
  const double d2 = dGetDirectionXY(x2, y2, x3, y3);
  const double a = std::fabs(d1 - d2);
  // Chords running the same or the opposite way mean three points in one line, which no circle
  // passes through.
  if (a < 0.001 || std::fabs(a - 180.0) < 0.001) return false;

  // a1*cx + b1*cy = c1 and a2*cx + b2*cy = c2
  const double a1 = 2.0 * (x1 - x2);
  const double b1 = 2.0 * (y1 - y2);
  const double c1 = (x1 * x1 + y1 * y1) - (x2 * x2 + y2 * y2);
  const double a2 = 2.0 * (x1 - x3);
  const double b2 = 2.0 * (y1 - y3);
  const double c2 = (x1 * x1 + y1 * y1) - (x3 * x3 + y3 * y3);
  const double t = b1 * a2 - a1 * b2;
  if (std::fabs(t) < 0.01) return false;
  const double dCy = (c1 * a2 - a1 * c2) / t;
  // Points 1 and 2 with the same x make a1 zero, so the second equation has to give cx. Its a2
  // cannot be zero too: t would then be zero and already refused.
  const double dCx = std::fabs(a1) < 0.01 ? (c2 - b2 * dCy) / a2 : (c1 - b1 * dCy) / a1;
  cx = dCx;
  cy = dCy;
  r = dDistXY(x1, y1, dCx, dCy);
  return true;
}

bool bCircle3Pnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, CGPoint& centre, double& r) {
  return bCircle3PntXY(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, centre.x, centre.y, r);
}

bool bArcCentreXY(double x1, double y1, double x2, double y2, double r, double& x, double& y) {
  if (std::fabs(x1 - x2) < 0.001 && std::fabs(y1 - y2) < 0.001) return false;
  const double h = dDistXY(x1, y1, x2, y2) / 2.0;
  // The chord is the diameter within the tolerance: the centre is its middle, and r * r - h * h,
  // which could come out slightly negative, is not needed.
  if (std::fabs(h - r) < 0.001) {
    x = (x1 + x2) / 2.0;
    y = (y1 + y2) / 2.0;
    return true;
  }
  if (h > r) return false;
  const double c = std::sqrt(r * r - h * h);
  // The centre is placed as if the chord ran along +x, then turned about point 1 into the chord's
  // direction. From (0, 0) to (6, 0) with r = 5: h = 3, c = 4, centre (3, -4).
  vRotateXY(x1, y1, x1 + h, y1 - c, dGetDirectionXY(x1, y1, x2, y2), x, y);
  return true;
}

bool bArcCentre(const CGPoint& p1, const CGPoint& p2, double r, CGPoint& out) {
  return bArcCentreXY(p1.x, p1.y, p2.x, p2.y, r, out.x, out.y);
}

void vPntOnCircleXY(double px, double py, double cx, double cy, double r, double& x, double& y) {
  const double a = dDegToRad(dGetDirectionXY(cx, cy, px, py));
  x = cx + r * std::cos(a);
  y = cy + r * std::sin(a);
}

void vPntOnCircle(const CGPoint& p, const CGPoint& c, double r, CGPoint& out) {
  double x = 0.0;
  double y = 0.0;
  vPntOnCircleXY(p.x, p.y, c.x, c.y, r, x, y);
  vSetXY(out, x, y);
}

// Both angles are measured from a1, so an arc across 0 needs no special case: from 350 to 20 the
// sweep is 30, direction 10 lies at 20 and is on it, direction 40 lies at 50 and is not. Equal a1
// and a2 give a sweep of 0, not a full turn, so a caller meaning a full circle must handle that
// before.
bool bOnArc(double cx, double cy, double a1, double a2, double px, double py) {
  const double g = dGetDirectionXY(cx, cy, px, py);
  return dNormAngle360(a2 - a1) >= dNormAngle360(g - a1);
}

bool bProjectOntoArcXY(double px, double py, double cx, double cy, double sx, double sy, double ex, double ey,
                       double& x, double& y) {
  double dx = 0.0;
  double dy = 0.0;
  vPntOnCircleXY(px, py, cx, cy, dDistXY(cx, cy, sx, sy), dx, dy);
  x = dx;
  y = dy;
  // The point is written whatever the answer; on false it lies on the circle but beyond the arc.
  return bOnArc(cx, cy, dGetDirectionXY(cx, cy, sx, sy), dGetDirectionXY(cx, cy, ex, ey), dx, dy);
}

bool bProjectOntoArc(const CGPoint& p, const CGPoint& c, const CGPoint& s, const CGPoint& e, CGPoint& out) {
  return bProjectOntoArcXY(p.x, p.y, c.x, c.y, s.x, s.y, e.x, e.y, out.x, out.y);
}

// A segment parameter on the segment; an end computed a rounding step off
// (a segment starting on the circle) still counts as the end.
namespace {
bool bWithinSegment(double u) { return u >= -1e-9 && u <= 1.0 + 1e-9; }
}  // namespace

int nSegCircleXY(double x1, double y1, double x2, double y2, double cx, double cy, double r, CGPoint& first,
                 CGPoint& second) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double m = dx * dx + dy * dy;
  if (m < 0.001) return 0;
  const double wx = x1 - cx;
  const double wy = y1 - cy;
  const double b = 2.0 * (dx * wx + dy * wy);
  const double dCross = dx * wy - dy * wx;
  // The discriminant of the quadratic in u, where 0 is point 1 and 1 is point 2. dCross squared is
  // m times the squared distance of the centre from the line, so the sign tells whether the line
  // reaches the circle. This form avoids subtracting the large, nearly equal squares that
  // coordinates far from the origin would bring.
  const double disc = 4.0 * (m * r * r - dCross * dCross);
  // Touching: both roots fall together, and one point is reported.
  if (std::fabs(disc) < 0.001) {
    const double u = -b / (2.0 * m);
    if (!bWithinSegment(u)) return 0;
    vSetXY(first, x1 + std::clamp(u, 0.0, 1.0) * dx, y1 + std::clamp(u, 0.0, 1.0) * dy);
    return 1;
  }
  if (disc < 0.0) return 0;
  // u1 is the crossing farther along the segment, so first is the far one when both count. From
  // (0, 0) to (10, 0) with centre (5, 0) and r = 2, u1 = 0.7 and u2 = 0.3: first is (7, 0), second
  // (3, 0).
  const double u1 = (std::sqrt(disc) - b) / (2.0 * m);
  const double u2 = (-b - std::sqrt(disc)) / (2.0 * m);
  const bool bValid1 = bWithinSegment(u1);
  const bool bValid2 = bWithinSegment(u2);
  // Parameters accepted a rounding step outside are pulled back, so the point does not overshoot
  // the segment's end.
  const double v1 = std::clamp(u1, 0.0, 1.0);
  const double v2 = std::clamp(u2, 0.0, 1.0);
  if (bValid1) {
    vSetXY(first, x1 + v1 * dx, y1 + v1 * dy);
  } else if (bValid2) {
    // A lone crossing goes into first whichever root it came from; second is then left as it was.
    vSetXY(first, x1 + v2 * dx, y1 + v2 * dy);
  }
  if (bValid1 && bValid2) vSetXY(second, x1 + v2 * dx, y1 + v2 * dy);
  return (bValid1 ? 1 : 0) + (bValid2 ? 1 : 0);
}

int nSegCircle(const CGPoint& p1, const CGPoint& p2, const CGPoint& c, double r, CGPoint& first, CGPoint& second) {
  return nSegCircleXY(p1.x, p1.y, p2.x, p2.y, c.x, c.y, r, first, second);
}

int nCircleCircleXY(double x1, double y1, double r1, double x2, double y2, double r2, CGPoint& first, CGPoint& second) {
  // A shared centre gives no line of centres to work along, so even two equal circles report no
  // points.
  if (std::fabs(x1 - x2) < 0.001 && std::fabs(y1 - y2) < 0.001) return 0;
  const double b = dDistXY(x1, y1, x2, y2);
  // f is the distance from centre 1, along the line of centres, to the chord joining the
  // crossings; h is half that chord. Centres 8 apart with both radii 5 give f = 4 and h = 3, so
  // from (0, 0) towards (8, 0) the points are (4, 3) and (4, -3).
  const double f = (r1 * r1 - r2 * r2) / (2.0 * b) + b / 2.0;
  if (std::fabs(f - r1) > 0.001 && (f < -r1 || f > r1)) return 0;
  const double h2 = r1 * r1 - f * f;
  // The tolerance above lets f pass r1 slightly, which makes h2 negative; it then counts as 0
  // instead of giving NaN.
  const double h = h2 < 0.0 ? 0.0 : std::sqrt(h2);
  const double g = std::atan2(y2 - y1, x2 - x1);
  const double c = std::cos(g);
  const double s = std::sin(g);
  vSetXY(first, x1 + c * f - s * h, y1 + s * f + c * h);
  if (std::fabs(f - r1) < 0.001) return 1;
  vSetXY(second, x1 + c * f + s * h, y1 + s * f - c * h);
  return 2;
}

int nCircleCircle(const CGPoint& c1, double r1, const CGPoint& c2, double r2, CGPoint& first, CGPoint& second) {
  return nCircleCircleXY(c1.x, c1.y, r1, c2.x, c2.y, r2, first, second);
}

int nSegArcXY(double x1, double y1, double x2, double y2, double cx, double cy, double sx, double sy, double ex,
              double ey, CGPoint& first, CGPoint& second) {
  int n = nSegCircleXY(x1, y1, x2, y2, cx, cy, dDistXY(cx, cy, sx, sy), first, second);
  // Without a crossing of the circle there is nothing to test on the arc (and no count below 0).
  if (n == 0) return 0;
  const double a1 = dGetDirectionXY(cx, cy, sx, sy);
  const double a2 = dGetDirectionXY(cx, cy, ex, ey);
  if (n >= 1 && std::fabs(a1 - a2) < 0.1) return n;  // a full circle
  // The second point is tested before the first, while first still holds its own crossing;
  // afterwards second may have to move into its place.
  if (n == 2 && !bOnArc(cx, cy, a1, a2, second.x, second.y)) n = 1;
  if (bOnArc(cx, cy, a1, a2, first.x, first.y)) return n;
  // Reached when first is off the arc. With n = 2 the good second point moves up and 1 is
  // returned; with n = 1 the answer is 0 and first holds nothing to be used.
  vSetXY(first, second.x, second.y);
  return n - 1;
}

int nSegArc(const CGPoint& p1, const CGPoint& p2, const CGPoint& c, const CGPoint& s, const CGPoint& e, CGPoint& first,
            CGPoint& second) {
  return nSegArcXY(p1.x, p1.y, p2.x, p2.y, c.x, c.y, s.x, s.y, e.x, e.y, first, second);
}

namespace {

// Keeps the crossings of two circles that pass bKeep; a dropped first point is
// replaced by the second.
template <class Keep>
int nKeepCrossings(int n, CGPoint& first, CGPoint& second, Keep bKeep) {
  // The count is checked before bKeep, so a point the crossing function did not write is not
  // tested.
  const bool bFirst = n >= 1 && bKeep(first);
  const bool bSecond = n >= 2 && bKeep(second);
  if (bFirst) return bSecond ? 2 : 1;
  if (!bSecond) return 0;
  vSetXY(first, second.x, second.y);
  return 1;
}

}  // namespace

// The radii come from the start points; the end points give directions only and need not lie
// exactly on their circles. A crossing must lie in both sweeps to count.
int nArcArcXY(double c1x, double c1y, double s1x, double s1y, double e1x, double e1y, double c2x, double c2y,
              double s2x, double s2y, double e2x, double e2y, CGPoint& first, CGPoint& second) {
  const int n =
      nCircleCircleXY(c1x, c1y, dDistXY(c1x, c1y, s1x, s1y), c2x, c2y, dDistXY(c2x, c2y, s2x, s2y), first, second);
  const double a11 = dGetDirectionXY(c1x, c1y, s1x, s1y);
  const double a12 = dGetDirectionXY(c1x, c1y, e1x, e1y);
  const double a21 = dGetDirectionXY(c2x, c2y, s2x, s2y);
  const double a22 = dGetDirectionXY(c2x, c2y, e2x, e2y);
  return nKeepCrossings(n, first, second, [&](const CGPoint& p) {
    return bOnArc(c1x, c1y, a11, a12, p.x, p.y) && bOnArc(c2x, c2y, a21, a22, p.x, p.y);
  });
}

int nArcArc(const CGPoint& c1, const CGPoint& s1, const CGPoint& e1, const CGPoint& c2, const CGPoint& s2,
            const CGPoint& e2, CGPoint& first, CGPoint& second) {
  return nArcArcXY(c1.x, c1.y, s1.x, s1.y, e1.x, e1.y, c2.x, c2.y, s2.x, s2.y, e2.x, e2.y, first, second);
}

int nArcCircleXY(double c1x, double c1y, double s1x, double s1y, double e1x, double e1y, double c2x, double c2y,
                 double r2, CGPoint& first, CGPoint& second) {
  const int n = nCircleCircleXY(c1x, c1y, dDistXY(c1x, c1y, s1x, s1y), c2x, c2y, r2, first, second);
  const double a1 = dGetDirectionXY(c1x, c1y, s1x, s1y);
  const double a2 = dGetDirectionXY(c1x, c1y, e1x, e1y);
  // The second circle is whole, so only the first one's sweep filters the points.
  return nKeepCrossings(n, first, second, [&](const CGPoint& p) { return bOnArc(c1x, c1y, a1, a2, p.x, p.y); });
}

int nArcCircle(const CGPoint& c1, const CGPoint& s1, const CGPoint& e1, const CGPoint& c2, double r2, CGPoint& first,
               CGPoint& second) {
  return nArcCircleXY(c1.x, c1.y, s1.x, s1.y, e1.x, e1.y, c2.x, c2.y, r2, first, second);
}

double dArcLength(double a1, double a2, double r) {
  // An infinite angle would keep the loop below running for ever, since subtracting 360 does not
  // change it.
  if (!std::isfinite(a1) || !std::isfinite(a2)) return std::nan("");
  // Far apart, subtracting 360 no longer changes the number; whole turns go first.
  if (a1 - a2 > 1e6) a1 = a2 + std::fmod(a1 - a2, 360.0);
  while (a1 >= a2) a1 -= 360.0;
  // From 350 to 10 the loop has brought a1 to -10, so the sweep is 20 degrees; with r = 90 that is
  // about 31.4. Only a1 is lowered, so an a2 more than 360 above it keeps its extra turns.
  return (a2 - a1) / 360.0 * 2.0 * dPI * r;
}

double dArcLengthPnts(const CGPoint& p1, const CGPoint& p2, const CGPoint& c, double r) {
  return dArcLength(dGetDirection(c, p1), dGetDirection(c, p2), r);
}

double dLeftmostOfArc(double a1, double a2) {
  a1 = dNormAngle360(a1);
  a2 = dNormAngle360(a2);
  // Running counter-clockwise from the upper half to the lower one, the arc must pass 180. From
  // 120 to 200 the answer is 180; from 100 to 150 the end with the smaller cosine wins, 150.
  if (std::sin(dDegToRad(a1)) > 0.0 && std::sin(dDegToRad(a2)) < 0.0) return 180.0;
  return std::cos(dDegToRad(a1)) < std::cos(dDegToRad(a2)) ? a1 : a2;
}

double dRightmostOfArc(double a1, double a2) {
  a1 = dNormAngle360(a1);
  a2 = dNormAngle360(a2);
  // From the lower half to the upper one the way leads through 0, as from 300 to 40.
  if (std::sin(dDegToRad(a1)) < 0.0 && std::sin(dDegToRad(a2)) > 0.0) return 0.0;
  return std::cos(dDegToRad(a2)) > std::cos(dDegToRad(a1)) ? a2 : a1;
}

double dLowestOfArc(double a1, double a2) {
  a1 = dNormAngle360(a1);
  a2 = dNormAngle360(a2);
  // From the left half to the right one the way leads through 270, as from 200 to 300.
  if (std::cos(dDegToRad(a1)) < 0.0 && std::cos(dDegToRad(a2)) > 0.0) return 270.0;
  return std::sin(dDegToRad(a1)) < std::sin(dDegToRad(a2)) ? a1 : a2;
}

double dHighestOfArc(double a1, double a2) {
  a1 = dNormAngle360(a1);
  a2 = dNormAngle360(a2);
  // From the right half to the left one the way leads through 90, as from 30 to 100.
  if (std::cos(dDegToRad(a1)) > 0.0 && std::cos(dDegToRad(a2)) < 0.0) return 90.0;
  return std::sin(dDegToRad(a2)) > std::sin(dDegToRad(a1)) ? a2 : a1;
}

// The caller sets the number of points by sizing the array beforehand. s and e give directions
// only and r the radius. Five points from 0 to 90 degrees stand 22.5 apart, both ends included;
// equal directions make a full turn, so the first and last points coincide.
void vSpreadOnArc(const CGPoint& s, const CGPoint& e, const CGPoint& c, double r, CGPointArray& points) {
  const double a1 = dGetDirection(c, s);
  double a2 = dGetDirection(c, e);
  while (a2 <= a1) a2 += 360.0;
  const int n = points.GetSize();
  for (int k = 0; k < n; ++k) {
    // A single point stands at the start rather than at 0 / 0.
    const double dStep = n > 1 ? k * (a2 - a1) / (n - 1) : 0.0;
    const double a = dDegToRad(dReduceAngle(a1 + dStep));
    CGPoint& p = points[k];
    p.x = c.x + r * std::cos(a);
    p.y = c.y + r * std::sin(a);
  }
}

// bInsideOnly matters for lines only: it spares the border test, so a line with both ends outside
// answers 0 even if it crosses.
int nClassifyInRect(int nType, bool bInsideOnly, double left, double top, double right, double bottom,
                    const CGPoint& p1, const CGPoint& p2, const CGPoint& centre, double r) {
  const bool bIn1 = bInRect(p1.x, p1.y, left, top, right, bottom);
  const bool bIn2 = bInRect(p2.x, p2.y, left, top, right, bottom);
  // The four sides: left, top, right, bottom.
  const CGPoint side[4][2] = {{{left, top}, {left, bottom}},
                              {{left, top}, {right, top}},
                              {{right, top}, {right, bottom}},
                              {{left, bottom}, {right, bottom}}};
  switch (nType) {
    case 1:
    case 4: {
      if (bIn2) return bIn1 ? 1 : 2;
      if (bIn1) return 2;
      if (bInsideOnly) return 0;
      for (const auto& s : side) {
        double x = 0.0;
        double y = 0.0;
        if (bSegIntersectXY(p1.x, p1.y, p2.x, p2.y, s[0].x, s[0].y, s[1].x, s[1].y, x, y) &&
            bInRect(x, y, left - 0.001, top + 0.001, right + 0.001, bottom - 0.001)) {
          return 3;
        }
      }
      return 0;
    }
    case 2: {
      if (bIn1 != bIn2) return 2;
      bool bCrossed = false;
      for (const auto& s : side) {
        CGPoint a;
        CGPoint b;
        // Only the count is of interest; the points themselves are dropped.
        if (nSegArc(s[0], s[1], centre, p1, p2, a, b) > 0) bCrossed = true;
      }
      if (bIn1) return bCrossed ? 4 : 1;
      return bCrossed ? 3 : 0;
    }
    case 3: {
      // One rim point is enough together with the crossings: an uncrossed circle lies wholly on
      // one side of the border. Answers 1 and 4 also ask for p1 or p2 inside, so these points
      // matter for a circle too.
      const bool bRimIn = bInRect(centre.x + r, centre.y, left, top, right, bottom);
      bool bCrossed = false;
      for (const auto& s : side) {
        CGPoint a;
        CGPoint b;
        if (nSegCircle(s[0], s[1], centre, r, a, b) > 0) bCrossed = true;
      }
      if ((bIn1 || bIn2) && bRimIn) return bCrossed ? 4 : 1;
      return bCrossed ? 3 : 0;
    }
    default:
      return 0;
  }
}

int nClassifyLineInRect(int nType, bool bInsideOnly, const CGRect& rect, const CGPoint& p1, const CGPoint& p2) {
  // The centre and radius are placeholders, so only the line types 1 and 4 give a meaningful
  // answer here.
  return nClassifyInRect(nType, bInsideOnly, rect.left, rect.top, rect.right, rect.bottom, p1, p2, CGPoint(), 0.0);
}

int nCircleRectCrossings(const CGRect& rect, const CGPoint& centre, double r, CGPointArray& points) {
  const CGPoint corner[4] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  const CGPoint rim(centre.x + r, centre.y);
  points.RemoveAll();
  for (int i = 0; i < 4; ++i) {
    CGPoint found[2];
    // The same rim point as start and end makes nSegArc treat the arc as a full circle.
    const int n = nSegArc(corner[i], corner[(i + 1) % 4], centre, rim, rim, found[0], found[1]);
    for (int k = 0; k < n; ++k) {
      // A crossing at a corner is found on both sides that meet there, but is kept once.
      if (!points.bContains(found[k])) points.Add(found[k]);
    }
  }
  // Without crossings a single rim point decides for the whole circle; -1 also covers a circle
  // that surrounds the rectangle.
  if (points.IsEmpty()) return rect.bContains(rim) ? 0 : -1;
  return points.GetSize();
}
