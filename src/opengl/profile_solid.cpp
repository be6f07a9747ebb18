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
  for (int k = 0; k < placed.GetSize(); ++k) {
    front.Add(pntOnChain(placed[k], x, a));
    back.Add(pntOnChain(placed[k], x, b));
  }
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
