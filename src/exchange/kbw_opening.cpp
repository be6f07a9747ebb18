#include "exchange/kbw_opening.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/space.h"
#include "model/draw_utils.h"
#include "truss/chord.h"

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

double dNum(const CString& s) { return std::atof(s.str().c_str()); }

// The direction of a line in the truss plane (x, z), degrees in (-180, 180].
double dPlaneDirection(const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x;
  const double dz = b.z - a.z;
  if (dx == 0 && dz == 0) return 0;
  return std::atan2(dz, dx) * kRadToDeg;
}

bool bVertical(const CGLine& l) {
  const double d = dPlaneDirection(l.vGetPnt(0), l.vGetPnt(1));
  for (const double v : {90.0, -90.0, 270.0, 450.0})
    if (std::fabs(d - v) < 0.005) return true;
  return false;
}

bool bSamePlanePoint(const CGPoint& a, const CGPoint& b, double dTol) {
  return std::fabs(a.x - b.x) < dTol && std::fabs(a.z - b.z) < dTol;
}

// The vertex keeps its end information; a new point carries the given one (or none).
void vAppendPart(CRChordPolygon& part, const CGPoint& p, const CRAvfInfo* pInfo) {
  if (part.nGetCount() > 0 && bSamePlanePoint(part.pntGetAt(part.nGetCount() - 1), p, 0.5)) return;
  part.vAddPnt(p, pInfo);
}

// A part of two points or fewer, or less than 1 wide or high, is no part.
void vDropFlat(CRChordPolygon& part) {
  if (part.nGetCount() <= 2) {
    part.vRemoveAll();
    return;
  }
  double x0 = 1e300, x1 = -1e300, z0 = 1e300, z1 = -1e300;
  for (const CGPoint& p : part.Points()) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    z0 = std::min(z0, p.z);
    z1 = std::max(z1, p.z);
  }
  if (x1 - x0 < 1 || z1 - z0 < 1) part.vRemoveAll();
}

// A part runs the member's way round when one of its edges runs as an edge of the member.
bool bSharesEdgeDirection(const CRChordPolygon& part, const CRChordPolygon& member) {
  const int n = part.nGetCount();
  const int m = member.nGetCount();
  for (int i = 0; i < n; ++i) {
    const CGPoint a = part.pntGetAt(i);
    const CGPoint b = part.pntGetAt((i + 1) % n);
    for (int k = 0; k < m; ++k)
      if (bSamePlanePoint(a, member.pntGetAt(k), 0.5) && bSamePlanePoint(b, member.pntGetAt((k + 1) % m), 0.5))
        return true;
  }
  return false;
}

void vOrientLike(CRChordPolygon& part, const CRChordPolygon& member) {
  if (part.nGetCount() > 0 && !bSharesEdgeDirection(part, member)) part.vReverse();
}

// The crossing of the edge a-b with the level v of one coordinate (x or z):
// none when both ends lie on it, or when it lies outside the edge widened by 0.2.
bool bEdgeCrossing(const CGPoint& a, const CGPoint& b, double v, bool bByX, CGPoint& out) {
  const double av = bByX ? a.x : a.z;
  const double bv = bByX ? b.x : b.z;
  if (std::fabs(av - v) < 0.0005 && std::fabs(bv - v) < 0.0005) return false;
  if (v < std::min(av, bv) - 0.2 || v > std::max(av, bv) + 0.2) return false;
  if (bByX)
    out = CGPoint(v, a.y, dYAtX(a.x, a.z, b.x, b.z, v));
  else
    out = CGPoint(dYAtX(a.z, a.x, b.z, b.x, v), a.y, v);
  return true;
}

// One sweep of the rectangular cut across the low and high levels of x (or of z).
void vSweep(const CRChordPolygon& m, double dLow, double dHigh, bool bByX, CRChordPolygon& partA,
            CRChordPolygon& partB) {
  const int n = m.nGetCount();
  for (int i = 0; i < n; ++i) {
    const CGPoint a = m.pntGetAt(i);
    const CGPoint b = m.pntGetAt((i + 1) % n);
    const double av = bByX ? a.x : a.z;
    const double bv = bByX ? b.x : b.z;
    if (av <= dLow)
      vAppendPart(partA, a, m.pGetBevel(i));
    else if (av >= dHigh)
      vAppendPart(partB, a, m.pGetBevel(i));
    // Where the edge leaves the opening on its far side, the new point
    // carries on the edge's end information.
    const bool bOutHigh = av < dHigh - 0.1 && bv > dHigh + 0.1;
    const bool bOutLow = bv < dLow - 0.1 && av > dLow + 0.1;
    CGPoint x;
    if (bEdgeCrossing(a, b, dLow, bByX, x)) vAppendPart(partA, x, bOutLow ? m.pGetBevel(i) : nullptr);
    if (bEdgeCrossing(a, b, dHigh, bByX, x)) vAppendPart(partB, x, bOutHigh ? m.pGetBevel(i) : nullptr);
  }
}

}  // namespace

void CRKbwOpening::vSetFromFields(const std::vector<CString>& fields) {
  if (fields.size() == 4) {
    double x1 = dNum(fields[0]), z1 = dNum(fields[1]), x2 = dNum(fields[2]), z2 = dNum(fields[3]);
    if (x1 > x2) std::swap(x1, x2);
    if (z1 > z2) std::swap(z1, z2);
    m_left = CGLine(CGPoint(x1, 0, z2), CGPoint(x1, 0, z1));
    m_right = CGLine(CGPoint(x2, 0, z1), CGPoint(x2, 0, z2));
    return;
  }
  std::vector<CGPoint> pnts;
  for (size_t i = 0; i + 1 < fields.size(); i += 2) pnts.emplace_back(dNum(fields[i]), 0, dNum(fields[i + 1]));
  if (pnts.size() != 4) return;
  m_left = CGLine(pnts[0], pnts[1]);
  m_right = CGLine(pnts[2], pnts[3]);
}

void CRKbwOpening::vSetMembers(const CString& sText) {
  // Read in place: each number starts after a comma and ends at the next
  // one at the latest (a comma is no part of a number, and the reading skips
  // only the blanks before one), as each field read on its own would give.
  const std::string& s = sText.str();
  size_t k = s.find(',');
  if (k == std::string::npos) {
    if (std::strcmp(s.c_str(), "0") == 0) m_aMembers.push_back(0);
    return;
  }
  for (; k != std::string::npos; k = s.find(',', k + 1)) {
    const long n = std::strtol(s.c_str() + k + 1, nullptr, 10);
    if (n > 0 && n <= 0x7fffffffL) m_aMembers.push_back(static_cast<unsigned>(n));
  }
}

bool CRKbwOpening::bAppliesTo(unsigned nMember) const {
  return m_aMembers.empty() || std::find(m_aMembers.begin(), m_aMembers.end(), nMember) != m_aMembers.end();
}

bool CRKbwOpening::bIsRectangular() const {
  return bVertical(m_left) && bVertical(m_right) && m_right.vGetPnt(1).x >= m_left.vGetPnt(0).x &&
         std::fabs(m_left.vGetPnt(0).z - m_right.vGetPnt(1).z) <= 0.1 &&
         std::fabs(m_left.vGetPnt(1).z - m_right.vGetPnt(0).z) <= 0.1;
}

bool CRKbwOpening::bContainsPoint(const CGPoint& pnt) const {
  constexpr double kBorder = 0.05;  // a point this near an edge is on it, not in
  const CGPoint corners[] = {m_left.vGetPnt(0), m_left.vGetPnt(1), m_right.vGetPnt(0), m_right.vGetPnt(1)};
  // A point beyond the border outside the corners' box is outside (most
  // plates are): no edge comes that near it, and a ray from it crosses the
  // closed outline evenly often, so the test below would find it outside
  // too. (Not so for a corner that is no finite number: its edges count for
  // nothing there, and the outline is no longer closed.)
  double dMinX = corners[0].x, dMaxX = corners[0].x, dMinZ = corners[0].z, dMaxZ = corners[0].z;
  bool bFinite = true;
  for (const CGPoint& c : corners) {
    bFinite = bFinite && std::isfinite(c.x) && std::isfinite(c.z);
    dMinX = std::min(dMinX, c.x);
    dMaxX = std::max(dMaxX, c.x);
    dMinZ = std::min(dMinZ, c.z);
    dMaxZ = std::max(dMaxZ, c.z);
  }
  if (bFinite &&
      (pnt.x < dMinX - kBorder || pnt.x > dMaxX + kBorder || pnt.z < dMinZ - kBorder || pnt.z > dMaxZ + kBorder))
    return false;
  CGPointArray poly;
  for (const CGPoint& p : corners) poly.Add(CGPoint(p.x, p.z, 0));
  return nPntInPoly(CGPoint(pnt.x, pnt.z, 0), poly, kBorder) == 1;
}

bool CRKbwOpening::bCutMember(const CRChordPolygon& member, CRChordPolygon& partA, CRChordPolygon& partB) const {
  return bIsRectangular() ? bCutRect(member, partA, partB) : bCutPolygonal(member, partA, partB);
}

bool CRKbwOpening::bPassesThrough(const CRChordPolygon& m) const {
  const double L = dGetLeftX(), R = dGetRightX(), Bt = dGetBottomZ(), Tp = dGetTopZ();
  const int n = m.nGetCount();
  if (n == 0) return false;
  int nWithin = 0;
  std::vector<double> zs;
  for (int i = 0; i < n; ++i) {
    const CGPoint a = m.pntGetAt(i);
    const CGPoint b = m.pntGetAt((i + 1) % n);
    if (a.x >= L - 0.2 && a.x <= R + 0.2) ++nWithin;
    for (const double x : {L, R}) {
      CGPoint c;
      if (bEdgeCrossing(a, b, x, true, c) && c.z >= Bt - 0.2 && c.z <= Tp + 0.2) zs.push_back(c.z);
    }
  }
  if (zs.empty()) {
    if (nWithin == 0 || nWithin < n) return false;
    for (const CGPoint& p : m.Points()) zs.push_back(p.z);
  }
  const auto [pMin, pMax] = std::minmax_element(zs.begin(), zs.end());
  return *pMin <= Tp - 0.2 && *pMax >= Bt + 0.2;
}

bool CRKbwOpening::bCutRect(const CRChordPolygon& m, CRChordPolygon& partA, CRChordPolygon& partB) const {
  if (!bPassesThrough(m)) return false;
  partA.vRemoveAll();
  partB.vRemoveAll();
  vSweep(m, dGetLeftX(), dGetRightX(), true, partA, partB);
  // A member within the opening's width (a web standing in it) is cut by height.
  if (partA.nGetCount() == 0 && partB.nGetCount() == 0) vSweep(m, dGetBottomZ(), dGetTopZ(), false, partA, partB);
  vDropFlat(partA);
  vDropFlat(partB);
  vOrientLike(partA, m);
  vOrientLike(partB, m);
  return true;
}

namespace {

bool bOnOutline(const CRChordPolygon& m, const CGPoint& p) {
  const int n = m.nGetCount();
  for (int i = 0; i < n; ++i) {
    const CGPoint a = m.pntGetAt(i);
    const CGPoint b = m.pntGetAt((i + 1) % n);
    if (bPntOnSeg(CGPoint(a.x, a.z, 0), CGPoint(b.x, b.z, 0), CGPoint(p.x, p.z, 0), 0.05)) return true;
  }
  return false;
}

// The member clipped by an edge, keeping the side away from the far point.
void vClipByEdge(const CRChordPolygon& m, const CGLine& edge, const CGPoint& far, CRChordPolygon& out) {
  const CGPoint s = edge.vGetPnt(0);
  const CGPoint e = edge.vGetPnt(1);
  double d = 0;
  if (std::fabs(e.x - s.x) >= 0.0001 || std::fabs(e.z - s.z) >= 0.0001) {
    d = std::atan2(e.z - s.z, e.x - s.x) * kRadToDeg;
    if (d < 0) d += 360;
  }
  const bool bFarLeft = (e.x - s.x) * (far.z - s.z) - (e.z - s.z) * (far.x - s.x) > 0;
  const double dKeep = bFarLeft ? d - 90 : d + 90;
  // The clip works in the plan (x, y): the truss plane's z goes to y and back.
  CGPoint before;
  CGPoint after;
  vExtendSegment(CGPoint(s.x, s.z, 0), CGPoint(e.x, e.z, 0), 20, before, after);
  out.vRemoveAll();
  out.vCopyFrom(m);
  out.vSwapYZ();
  out.vClipPolygon(before, after, dKeep);
  out.vSwapYZ();
  vOrientLike(out, m);
}

}  // namespace

bool CRKbwOpening::bCutPolygonal(const CRChordPolygon& m, CRChordPolygon& partA, CRChordPolygon& partB) const {
  // An edge of no length (an opening whose corners the file did not give) cuts nothing.
  const auto bCutsOutline = [&m](const CGLine& e) {
    const CGPoint a = e.vGetPnt(0);
    const CGPoint b = e.vGetPnt(1);
    if (std::fabs(b.x - a.x) < 0.0001 && std::fabs(b.z - a.z) < 0.0001) return false;
    return bOnOutline(m, a) && bOnOutline(m, b);
  };
  const bool bLeftOn = bCutsOutline(m_left);
  const bool bRightOn = bCutsOutline(m_right);
  if (!bLeftOn && !bRightOn) return false;
  vClipByEdge(m, m_left, m_right.vGetPnt(0), partA);
  vClipByEdge(m, m_right, m_left.vGetPnt(0), partB);
  vDropFlat(partA);
  vDropFlat(partB);
  return true;
}

// ---------------------------------------------------------------- crossing of a tessellation

namespace {

double dDot(const CGPoint& a, const CGPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The segment where a polygon passes through a plane: exactly two crossings of its edges.
bool bCutSegment(const std::vector<CGPoint>& poly, const CGPoint& origin, const CGPoint& normal, CGPoint& s0,
                 CGPoint& s1) {
  std::vector<CGPoint> cuts;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const CGPoint& a = poly[i];
    const CGPoint& b = poly[(i + 1) % n];
    const double da = dDot(normal, a - origin);
    const double db = dDot(normal, b - origin);
    if ((da > 0 && db > 0) || (da < 0 && db < 0) || da == db) continue;
    const double t = da / (da - db);
    cuts.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  }
  if (cuts.size() != 2) return false;
  s0 = cuts[0];
  s1 = cuts[1];
  return true;
}

bool bOnSegment(const CGPoint& p, const CGPoint& a, const CGPoint& b) {
  double t = 0;
  if (std::fabs(b.x - a.x) >= 0.01)
    t = (p.x - a.x) / (b.x - a.x);
  else if (std::fabs(b.y - a.y) >= 0.01)
    t = (p.y - a.y) / (b.y - a.y);
  else if (std::fabs(b.z - a.z) >= 0.01)
    t = (p.z - a.z) / (b.z - a.z);
  return t >= 0 && t <= 1;
}

}  // namespace

bool bTessCrosses(const std::vector<std::array<CGPoint, 3>>& triangles, const CGPointArray& polygon) {
  if (polygon.GetSize() < 3) return false;
  std::vector<CGPoint> q(polygon.begin(), polygon.end());
  const CGPoint nq = vPolyNormal(polygon);
  for (const auto& tri : triangles) {
    CGPointArray t;
    for (const CGPoint& p : tri) t.Add(p);
    const CGPoint nt = vPolyNormal(t);
    CGPoint a0, a1, b0, b1;
    if (!bCutSegment(std::vector<CGPoint>(tri.begin(), tri.end()), q[0], nq, a0, a1)) continue;
    if (!bCutSegment(q, tri[0], nt, b0, b1)) continue;
    if (bOnSegment(a0, b0, b1) || bOnSegment(a1, b0, b1) || bOnSegment(b0, a0, a1) || bOnSegment(b1, a0, a1))
      return true;
  }
  return false;
}
