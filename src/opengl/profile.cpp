/*
 * Turns a member's comma-separated data text into an outer and, for hollow kinds, an inner
 * outline, and places the outer one on a reference line. Reading fills both arrays from the kind
 * and its numbers, with the circle and rectangle builders supplying the round and hollow shapes.
 * Extent and placement then work on the outer outline alone, so they give 0 or add nothing while
 * it is empty.
 */
#include "opengl/profile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/plane.h"

namespace {

// Empty fields are kept so that later ones hold their position: "a,,b" gives three fields, and an
// empty text gives one empty field.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find(',', start);
    std::string f = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t a = f.find_first_not_of(" \t");
    const size_t b = f.find_last_not_of(" \t");
    out.push_back(a == std::string::npos ? std::string() : f.substr(a, b - a + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// The C library's decimal conversion, refusing what would make no outline.
bool bNumber(const std::string& s, double& d) {
  d = std::atof(s.c_str());
  return std::isfinite(d);
}

}  // namespace

void CRProfile::vCircle(double r, CGPointArray& out) {
  for (int i = 0; i < kCirclePoints; ++i) {
    // Steps of 20 degrees about the centre (r, -r). With r = 50, point 0 is (100, -50) and point 9
    // is (0, -50). No point falls on 90 degrees, so the highest lies at about z = -0.76.
    const double a = i * 20.0 * dPI / 180.0;
    out.Add(CGPoint(0.0, r + r * std::cos(a), r * std::sin(a) - r));
  }
}

void CRProfile::vRectangle(double w, double h, CGPointArray& out) {
  out.Add(CGPoint(0.0, 0.0, -h));
  out.Add(CGPoint(0.0, w, -h));
  out.Add(CGPoint(0.0, w, 0.0));
  out.Add(CGPoint(0.0, 0.0, 0.0));
}

bool CRProfile::bReadProfile(const CString& sText) {
  // Emptied before parsing, so a failed read leaves no outline of the previous profile behind.
  m_aOuter.RemoveAll();
  m_aInner.RemoveAll();
  m_nKind = 0;
  const std::vector<std::string> f = Split(sText.c_str());
  if (f.size() < 2) return false;
  const int nKind = std::atoi(f[1].c_str());
  std::vector<double> v;
  for (size_t i = 2; i < f.size(); ++i) {
    double d = 0.0;
    if (!bNumber(f[i], d)) return false;
    v.push_back(d);
  }
  switch (nKind) {
    case kPolygon:
      // Numbers pair up as y, z; an odd last one is dropped.
      for (size_t i = 0; i + 1 < v.size(); i += 2) m_aOuter.Add(CGPoint(0.0, v[i], v[i + 1]));
      break;
    case kRoundBar:
      if (v.size() < 1) return false;
      vCircle(v[0], m_aOuter);
      break;
    case kRoundTube:
      if (v.size() < 2) return false;
      vCircle(v[0], m_aOuter);
      vCircle(v[0] - 2.0 * v[1], m_aInner);
      break;
    case kHollowRect: {
      if (v.size() < 3) return false;
      vRectangle(v[0], v[1], m_aOuter);
      vRectangle(v[0] - 2.0 * v[2], v[1] - 2.0 * v[2], m_aInner);
      // Moves the hole in by one wall thickness. For 100 x 60 with wall 5, the 90 x 50 hole comes
      // to span y 5 to 95 and z -55 to -5.
      for (int i = 0; i < m_aInner.GetSize(); ++i) m_aInner[i] = m_aInner[i] + CGPoint(0.0, v[2], -v[2]);
      break;
    }
    default:
      return false;
  }
  m_nKind = nKind;
  return true;
}

double CRProfile::dGetProfileExtent(int n) const {
  if (m_aOuter.IsEmpty()) return 0.0;
  auto c = [n](const CGPoint& p) { return n == 0 ? p.x : n == 1 ? p.y : p.z; };
  double lo = c(m_aOuter[0]), hi = lo;
  for (int i = 1; i < m_aOuter.GetSize(); ++i) {
    lo = std::min(lo, c(m_aOuter[i]));
    hi = std::max(hi, c(m_aOuter[i]));
  }
  return hi - lo;
}

void CRProfile::vGetProfileOnLine(const CGLine& line, double dAngle, double dThickness, CGPointArray& out) const {
  if (m_aOuter.IsEmpty()) return;
  const double a = dAngle * dPI / 180.0;
  CGPointArray pts;
  for (int i = 0; i < m_aOuter.GetSize(); ++i) {
    const CGPoint& p = m_aOuter[i];
    pts.Add(CGPoint(p.x * std::cos(a) - p.z * std::sin(a), p.y, p.x * std::sin(a) + p.z * std::cos(a)));
  }
  int nTop = 0;
  for (int i = 1; i < pts.GetSize(); ++i)
    if (pts[i].z > pts[nTop].z) nTop = i;
  const CGPoint top = pts[nTop];
  for (int i = 0; i < pts.GetSize(); ++i) {
    pts[i].x -= top.x;
    pts[i].z -= top.z;
  }
  const double y1 = std::min(line.m_pntStart.y, line.m_pntEnd.y);
  double y2 = y1;
  for (int i = 0; i < pts.GetSize(); ++i) y2 = std::min(y2, pts[i].y);
  // With the line starting at y = 0, width 100 and thickness 60, the shift is 20 and the profile
  // spans -20 to 80, centred on 0 to 60.
  const double dShift = (y2 - y1) + (dGetProfileWidth() - dThickness) / 2.0;
  for (int i = 0; i < pts.GetSize(); ++i) {
    CGPoint p = pts[i];
    p.y -= dShift;
    // The line goes in with x and y swapped, which yields its x at the point's y. This replaces
    // the x left by the rotation.
    p.x = dYAtX(line.m_pntStart.y, line.m_pntStart.x, line.m_pntEnd.y, line.m_pntEnd.x, p.y);
    out.Add(p);
  }
}
