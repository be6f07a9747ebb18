#include "opengl/profile_solid.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>

#include "geometry/plane.h"
#include "geometry/space.h"
#include "opengl/gl_draw.h"
#include "opengl/solids.h"

namespace {

bool bAlongAngle(double a, double x, double tol) {
  for (double d : {0.0, 180.0, -180.0, 360.0, -360.0})
    if (std::fabs(a - (x + d)) < tol) return true;
  return false;
}

// Distance across the member direction x (degrees) in the x-z plane.
double dAcross(const CGPoint& p, double x) {
  const double r = dDegToRad(x);
  return -p.x * std::sin(r) + p.z * std::cos(r);
}

double dAlong(const CGPoint& p, double x) {
  const double r = dDegToRad(x);
  return p.x * std::cos(r) + p.z * std::sin(r);
}

// The vertex, walking once around from s, whose edge to the next runs in the
// member direction and lies farthest across the member from vertex s.
std::optional<int> nSideEdge(const CGPointArray& a, int s, double x) {
  const int n = a.GetSize();
  std::optional<int> best;
  double dBest = -1.0;
  const double d0 = dAcross(a[s], x);
  for (int k = 0; k < n; ++k) {
    const int v = (s + k) % n;
    if (!a[v].bDiffers(a.vGetNext(v))) continue;
    if (!bAlongAngle(dAngleXZ(a[v], a.vGetNext(v)), x, 0.1)) continue;
    const double d = std::fabs(dAcross(a[v], x) - d0);
    if (!best || d > dBest + 0.1) {
      best = v;
      dBest = d;
    }
  }
  return best;
}

// A chain segment running in the member direction (within the tolerance, or
// against it). A segment of no length runs in every direction: the break
// points are inserted as such pairs, so that the other chain gets as many
// points as a fold of this one.
bool bRunsAlong(const CGPoint& a, const CGPoint& b, double x, double tol) {
  if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.z - b.z) < 1e-9) return true;
  return bAlongAngle(dAngleXZ(a, b), x, tol);
}

// The crossing of the line through p in direction x with the line a-b, in x
// and z: the parameter s along a-b (0 at a, 1 at b).
bool bMeetLine(const CGPoint& p, double x, const CGPoint& a, const CGPoint& b, double& s) {
  const double r = dDegToRad(x);
  const double ux = std::cos(r), uz = std::sin(r);
  const double ex = b.x - a.x, ez = b.z - a.z;
  const double det = ux * (-ez) - uz * (-ex);
  if (std::fabs(det) < 1e-12) return false;
  const double rx = a.x - p.x, rz = a.z - p.z;
  s = (ux * rz - uz * rx) / det;
  return true;
}

// A point of the segment a-b (within 0.05) that is more than 0.1 away, in x
// or z, from both of its ends.
bool bInnerPointOf(const CGPoint& a, const CGPoint& b, double s, CGPoint& q) {
  const double len = std::hypot(b.x - a.x, b.z - a.z);
  if (len <= 0.0) return false;
  const double tol = 0.05 / len;
  if (s < -tol || s > 1.0 + tol) return false;
  q = a + (b - a) * s;
  auto bAway = [&](const CGPoint& e) { return std::fabs(q.x - e.x) > 0.1 || std::fabs(q.z - e.z) > 0.1; };
  return bAway(a) && bAway(b);
}

// Break points between the chains: where a fold of one chain (a segment in
// the member direction) lies in line with an edge of the other, that edge
// gets a pair of points, so that both cuts fold at the same level.
void vInsertChainBreaks(const CGPointArray& from, CGPointArray& into, double x) {
  for (int i = 0; i + 1 < from.GetSize(); ++i) {
    const CGPoint& p = from[i];
    const CGPoint& p2 = from[i + 1];
    if (std::fabs(p.x - p2.x) < 1e-9 && std::fabs(p.z - p2.z) < 1e-9) continue;
    if (!bAlongAngle(dAngleXZ(p, p2), x, 0.005)) continue;
    for (int k = into.GetSize() - 2; k >= 0; --k) {
      double s = 0.0;
      CGPoint q;
      if (!bMeetLine(p, x, into[k], into[k + 1], s) || !bInnerPointOf(into[k], into[k + 1], s, q)) continue;
      q.y = into[k].y;
      into.InsertAt(k + 1, q);
      into.InsertAt(k + 1, q);
    }
  }
}

// Break points in the contour: a point wherever the line of an inner vertex
// of the chain in the member direction meets a contour edge, so that the
// swept solid can fold there.
void vInsertContourBreaks(const CGPointArray& chain, CGPointArray& contour, double x) {
  for (int i = 1; i + 1 < chain.GetSize(); ++i) {
    const CGPoint& p = chain[i];
    for (int k = contour.GetSize() - 1; k >= 0; --k) {
      const int n = contour.GetSize();
      const CGPoint a = contour[k], b = contour[(k + 1) % n];
      double s = 0.0;
      CGPoint q;
      if (!bMeetLine(p, x, a, b, s) || !bInnerPointOf(a, b, s, q)) continue;
      contour.InsertAt(k + 1, q);
    }
  }
}

// The point where the line through p in direction x meets the chain.
CGPoint pntOnChain(const CGPoint& p, double x, const CGPointArray& chain) {
  const double r = dDegToRad(x);
  const double ux = std::cos(r), uz = std::sin(r);
  auto meet = [&](const CGPoint& a, const CGPoint& b, double& t, double& s) {
    // p + t u = a + s (b - a), in x and z.
    const double ex = b.x - a.x, ez = b.z - a.z;
    const double det = ux * (-ez) - uz * (-ex);
    if (std::fabs(det) < 1e-12) return false;
    const double rx = a.x - p.x, rz = a.z - p.z;
    t = (rx * (-ez) - rz * (-ex)) / det;
    s = (ux * rz - uz * rx) / det;
    return true;
  };
  for (int i = 0; i + 1 < chain.GetSize(); ++i) {
    double t = 0, s = 0;
    if (!meet(chain[i], chain[i + 1], t, s)) continue;
    const double len = std::hypot(chain[i + 1].x - chain[i].x, chain[i + 1].z - chain[i].z);
    const double tol = len > 0 ? 0.1 / len : 0.0;
    if (s >= -tol && s <= 1.0 + tol) return CGPoint(p.x + t * ux, p.y, p.z + t * uz);
  }
  double t = 0, s = 0;
  if (chain.GetSize() >= 2 && meet(chain[0], chain[chain.GetSize() - 1], t, s))
    return CGPoint(p.x + t * ux, p.y, p.z + t * uz);
  return p;
}

// Projects the contour onto one chain. A contour point in line with a fold of
// the chain gets both ends of the fold, the one nearer to the last point
// first; any other point its crossing with the chain.
void vProjectOntoChain(const CGPointArray& contour, const CGPointArray& chain, double x, CGPointArray& out) {
  for (int k = 0; k < contour.GetSize(); ++k) {
    const CGPoint& p = contour[k];
    bool bFold = false;
    if (k > 0) {
      for (int i = 0; i + 1 < chain.GetSize() && !bFold; ++i) {
        const CGPoint& a = chain[i];
        const CGPoint& b = chain[i + 1];
        if (!bRunsAlong(a, b, x, 0.005) || std::fabs(dAcross(a, x) - dAcross(p, x)) >= 1.0) continue;
        CGPoint first(a.x, p.y, a.z), second(b.x, p.y, b.z);
        if (!out.IsEmpty()) {
          const double last = dAlong(out[out.GetSize() - 1], x);
          if (std::fabs(dAlong(second, x) - last) < std::fabs(dAlong(first, x) - last)) std::swap(first, second);
        }
        out.Add(first);
        out.Add(second);
        bFold = true;
      }
    }
    if (!bFold) out.Add(pntOnChain(p, x, chain));
  }
}

}  // namespace

void vBuildSweptOutlines(const CGPointArray& member, const CGPointArray& contour, CGPointArray& front,
                         CGPointArray& back) {
  if (member.GetSize() < 2 || contour.IsEmpty()) return;
  const double x = dAngleXZ(member[0], member[member.GetSize() - 1]);
  // The start chain A and the end chain B of the member outline.
  const std::optional<int> i = nSideEdge(member, 0, x);
  if (!i) return;
  CGPointArray a, b;
  for (int k = 0; k <= *i; ++k) a.Add(member[k]);
  std::optional<int> j;
  // The end chain starts at the vertex farthest ahead of vertex i exactly in
  // the member direction.
  for (int k = *i + 1; k < member.GetSize(); ++k) {
    if (!member[*i].bDiffers(member[k])) continue;
    if (std::fabs(dAngle180(dAngleXZ(member[*i], member[k]) - x)) >= 0.1) continue;
    if (!j || dAlong(member[k], x) > dAlong(member[*j], x)) j = k;
  }
  if (j) {
    const std::optional<int> e = nSideEdge(member, *j, x);
    if (e && *e >= *j)
      for (int k = *j; k <= *e; ++k) b.Add(member[k]);
  }
  if (b.GetSize() < 2) return;
  // Place the contour against the member's outer edge.
  double dOuter = dAcross(a[0], x);
  for (int k = 1; k < a.GetSize(); ++k) dOuter = std::max(dOuter, dAcross(a[k], x));
  const double r = dDegToRad(x);
  CGPointArray placed;
  for (int k = 0; k < contour.GetSize(); ++k) {
    const CGPoint& p = contour[k];
    const CGPoint q(p.x * std::cos(r) - p.z * std::sin(r), p.y, p.x * std::sin(r) + p.z * std::cos(r));
    placed.Add(CGPoint(q.x - dOuter * std::sin(r), q.y, q.z + dOuter * std::cos(r)));
  }
  vInsertChainBreaks(a, b, x);
  vInsertChainBreaks(b, a, x);
  vInsertContourBreaks(a, placed, x);
  vInsertContourBreaks(b, placed, x);
  vProjectOntoChain(placed, a, x, front);
  vProjectOntoChain(placed, b, x, back);
}

void vDrawProfileSolid(const CRProfile& profile, const CGPointArray& member, double dThickness, bool bFilled,
                       bool bEdges) {
  glPushMatrix();
  glTranslated(0.0, -(profile.dGetProfileWidth() + dThickness) / 2.0, 0.0);
  CGPointArray front, back, frontInner, backInner;
  vBuildSweptOutlines(member, profile.m_aOuter, front, back);
  vBuildSweptOutlines(member, profile.m_aInner, frontInner, backInner);
  const COLORREF crOld = nGetLineColor();
  vSetLineColor(RGB(100, 100, 100));
  const bool bRound = profile.m_nKind == CRProfile::kRoundBar || profile.m_nKind == CRProfile::kRoundTube;
  struct CRestore {
    COLORREF cr;
    ~CRestore() {
      vSetLineColor(cr);
      glPopMatrix();
    }
  } restore{crOld};
  if (!frontInner.IsEmpty()) {
    CRHollowSolid(&front, &back, &frontInner, &backInner).vDrawFilled(bFilled, bEdges && !bRound);
  } else if (profile.m_nKind == CRProfile::kRoundBar) {
    CRCylinderSolid(&front, &back).vDrawFilled(bFilled, false);
  } else {
    CRSolid(&front, &back).vDrawFilled(bFilled, bEdges && !bRound);
  }
}
