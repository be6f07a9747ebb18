/*
 * Draws solids as two end caps joined by side quads, either filled or as edges. Caps go mostly
 * through vDrawFace or vDrawFaceApplied to the shared tesselator; sides are built one quad per
 * outline edge, pairing point i of the front with point i of the back. Normal, winding, face shift
 * and texture applier are current state rather than arguments, so each must be set before the
 * faces that use it. The vDrawFilled methods draw the fill first and the edges over it.
 */
#include "opengl/solids.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "geometry/plane.h"
#include "geometry/space.h"
#include "opengl/gl_draw.h"
#include "opengl/gl_state.h"
#include "opengl/pick.h"
#include "opengl/tesselator.h"

namespace {

double dSolidsLen(const CGPoint& p) { return std::sqrt(p.dDot(p)); }
CGPoint vUnit(const CGPoint& p) {
  const double l = dSolidsLen(p);
  return l > 0.0 ? p * (1.0 / l) : p;
}
// The remainder keeps the result within 0 to 1, both included, however large RAND_MAX is.
double dRand01() { return (std::rand() % 32768) / 32767.0; }

// Sets the face-side shift and the front-face winding for one face and puts
// both back at the end of the block.
class CFaceSide {
 public:
  explicit CFaceSide(double dShift, bool bClockwise = false) {
    vSetFaceShift(dShift);
    if (bClockwise) glFrontFace(GL_CW);
  }
  // Goes back to fixed defaults, not to the earlier values, so these blocks must not be nested.
  ~CFaceSide() {
    vSetFaceShift(0.0);
    glFrontFace(GL_CCW);
  }
};

// One quad as a polygon with texture coordinates along the angle from quad 0.
void vQuadAlong(const CGPointArray& q, int nType, double dScale, double dAngle) {
  vGlOutlineAlong(q, nType, dScale, dAngle);
}

CGPointArray vQuad(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d) {
  CGPointArray q;
  q.Add(a);
  q.Add(b);
  q.Add(c);
  q.Add(d);
  return q;
}

void vEdgePass(bool bFilled, const std::function<void()>& draw) {
  CRGlState state;
  // Edges lie at the same depth as the faces just drawn, so they are pulled towards the viewer to
  // stay visible. With no fill there is nothing to compete with.
  if (bFilled) {
    state.vEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(-1.0f, -1.0f);
  }
  state.vDisable(GL_LIGHTING);
  state.vDisable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  vGlColor(nGetLineColor());
  struct CFillBack {
    ~CFillBack() { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }
  } fillBack;
  draw();
}

}  // namespace

CRFaceApplier::CRFaceApplier(const CGPoint& origin, const CGPoint& u, const CGPoint& v, double dScale, double dOffset)
    : m_pntOrigin(origin), m_vecU(u), m_vecV(v), m_dScale(dScale), m_dOffset(dOffset) {}

CRFaceApplier::CRFaceApplier(const CGPoint& origin, const CGPointArray& outline, double dScale, double dOffset)
    : m_pntOrigin(origin), m_dScale(dScale), m_dOffset(dOffset) {
  if (outline.GetSize() >= 2) m_vecU = vUnit(outline[outline.GetSize() - 1] - outline[0]);
  m_vecV = vUnit(m_vecU.vCross(vPolyNormal(outline)));
}

// Projects onto u and v and divides by their lengths, so they need not be unit vectors. With u =
// (2, 0, 0), scale 300 and a vertex 150 along x from the origin point, s = 300 / 600 = 0.5. A
// zero-length direction gives 0 instead of a division by zero, and t still gets the offset.
void CRFaceApplier::vCompute(const CGPoint& vertex, double& s, double& t) const {
  const CGPoint d = vertex - m_pntOrigin;
  const double lu = dSolidsLen(m_vecU), lv = dSolidsLen(m_vecV);
  s = lu > 0.0 ? d.dDot(m_vecU) / (lu * m_dScale) : 0.0;
  t = (lv > 0.0 ? d.dDot(m_vecV) / (lv * m_dScale) : 0.0) + m_dOffset;
}

void CRFaceApplier::vApply(const CGPoint& vertex) {
  double s = 0.0, t = 0.0;
  vCompute(vertex, s, t);
  // The first vertex sets the maximum even when its t is negative, which a plain start at 0 would
  // hide.
  if (!m_bAnyT || t > m_dMaxT) m_dMaxT = t;
  m_bAnyT = true;
  vGlTexCoord(s, t);
}

CGPoint pntRandomTexShift(double dScale, double dAngle) {
  const double r1 = dRand01() * dScale;
  const double a = dAngle * dPI / 180.0;
  const double z = dRand01() * dScale * 0.1;
  return {r1 * std::cos(a), r1 * std::sin(a), z};
}

void vFirstPointsNormal(const CGPointArray& a, bool bReversed) {
  if (a.GetSize() < 3) return;
  const CGPoint& p = a.GetSize() == 3 ? a[2] : a[3];
  if (bReversed)
    vGlNormal3(a[0], a[1], p);
  else
    vGlNormal3(p, a[1], a[0]);
}

void vDrawFace(const CGPointArray& outline, const CRHoleList* pHoles, int nType, double dScale, double dAngle,
               const CGPoint& texOffset) {
  if (outline.GetSize() < 2) return;
  if (nType == kDrawEdges) {
    vGlOutlineLines(outline);
    if (pHoles)
      for (const CGPointArray& h : *pHoles) vGlOutlineLines(h);
  } else if (nType == kDrawFilled) {
    CRPolygonData data;
    data.m_pntOrigin = outline[0];
    data.m_pntTexOffset = texOffset;
    data.m_dTexAngle = dAngle;
    data.m_dTexScale = dScale;
    rGetDrawTesselator().vTessellate(&data, outline, pHoles);
  }
}

void vDrawFaceApplied(const CGPointArray& outline, const CRHoleList* pHoles, int nType, CRApplyTexture& applier) {
  if (outline.GetSize() < 2) return;
  if (nType == kDrawEdges) {
    vDrawFace(outline, pHoles, nType, 1.0, 0.0, CGPoint());
    return;
  }
  if (nType != kDrawFilled) return;
  // The applier is set globally and must stay alive until the face is drawn. The reset clears it
  // on leaving, so later faces do not pick it up.
  vSetTextureApplier(&applier);
  struct CReset {
    ~CReset() { vSetTextureApplier(nullptr); }
  } reset;
  vDrawFace(outline, pHoles, nType, 1.0, 0.0, CGPoint());
}

void vDrawHoleSides(const CGPointArray& hole, const CGPointArray& backHole, int nType, double dScale) {
  // Points are paired by index, so unequal counts draw nothing; hole walls are drawn only when
  // filling.
  if (nType != kDrawFilled || hole.GetSize() != backHole.GetSize()) return;
  const int n = hole.GetSize();
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n;
    const CGPointArray q = vQuad(backHole[next], backHole[i], hole[i], hole[next]);
    vGlNormal3(q[0], q[1], q[2]);
    vGlOutline(q, kDrawFilled, dScale);
  }
}

// Each corner proposes a plane from its two edges, and equal planes are kept once. Each kept plane
// then gathers the outline points within 0.1 of it, in outline order, so a point on a fold belongs
// to both pieces. An outline with no accepted corner gives no pieces, and CRSolid::vRender then
// draws no cap face for it.
std::vector<CGPointArray> vSplitIntoPlanes(const CGPointArray& a) {
  struct Plane {
    CGPoint p, n;
  };
  std::vector<Plane> planes;
  const int n = a.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGPoint prev = a.vGetPrev(i), cur = a[i], next = a.vGetNext(i);
    if (!prev.bDiffers(cur) || !next.bDiffers(cur) || !prev.bDiffers(next)) continue;
    CGPoint nrm = (cur - prev).vCross(next - cur);
    if (dSolidsLen(nrm) < 0.01) continue;
    nrm = vUnit(nrm);
    // 0.1 is the sine of about 5.7 degrees, the limit on how far an accepted plane may lean from
    // the y axis.
    if (std::fabs(nrm.y) >= 0.1) continue;
    bool bKnown = false;
    for (const Plane& pl : planes) {
      const double dist = std::fabs((cur - pl.p).dDot(pl.n));
      // A reflex corner gives the opposite normal for the same plane, so both signs count as a
      // match.
      const bool bSameN = !(nrm - pl.n).bDiffers(CGPoint()) || !(nrm + pl.n).bDiffers(CGPoint());
      if (dist < 0.1 && bSameN) bKnown = true;
    }
    if (!bKnown) planes.push_back({cur, nrm});
  }
  std::vector<CGPointArray> pieces;
  for (const Plane& pl : planes) {
    CGPointArray piece;
    for (int i = 0; i < n; ++i)
      if (std::fabs((a[i] - pl.p).dDot(pl.n)) < 0.1) piece.Add(a[i]);
    if (piece.GetSize() > 2) pieces.push_back(std::move(piece));
  }
  return pieces;
}

void CRSolid::vRender(int nType, double dScale, double dAngle) {
  if (!m_pFront || !m_pBack) return;
  // One shift serves both caps, so their textures are displaced alike.
  const CGPoint shift = pntRandomTexShift(dScale, dAngle);
  if (nType == kDrawFilled) nGlPolygon(*m_pFront);
  {
    // Front and back run through their points in the same order but face opposite ways, so one of
    // the two needs the reversed winding.
    CFaceSide side(+1.0, true);
    for (const CGPointArray& piece : vSplitIntoPlanes(*m_pFront))
      vDrawFace(piece, nullptr, nType, dScale, dAngle, shift);
  }
  if (nType == kDrawFilled) nGlPolygon(*m_pBack);
  {
    CFaceSide side(-1.0);
    for (const CGPointArray& piece : vSplitIntoPlanes(*m_pBack))
      vDrawFace(piece, nullptr, nType, dScale, dAngle, shift);
  }
  vSideFaces(nType, dScale, true);
}

void CRSolid::vSideFaces(int nType, double dScale, bool bForward) {
  if (!m_pFront || !m_pBack || m_pFront->IsEmpty() || m_pBack->IsEmpty()) return;
  const CGPointArray& f = *m_pFront;
  const CGPointArray& b = *m_pBack;
  // Direction from front to back in x and z, taken from the first pair of points and used for all
  // sides.
  const double dAngle = dGetDirectionXY(f[0].x, f[0].z, b[0].x, b[0].z);
  // The shorter outline sets the count, so the indices stay valid in both and the last quad closes
  // back to point 0.
  const int n = std::min(f.GetSize(), b.GetSize());
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n;
    const CGPointArray q = vQuad(b[next], b[i], f[i], f[next]);
    if (bForward)
      vGlNormal3(q[0], q[1], q[2]);
    else
      vGlNormal3(q[2], q[1], q[0]);
    if (nType == kDrawFilled) nGlPolygon(q);
    vQuadAlong(q, nType, dScale, dAngle);
  }
}

void CRSolid::vDrawFilled(bool bFilled, bool bEdges) {
  if (bFilled) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    vRender(kDrawFilled, 300.0, 0.0);
  }
  if (bEdges) vEdgePass(bFilled, [&] { vRender(kDrawEdges, 300.0, 0.0); });
}

void CRCylinderSolid::vRender(int nType, double dScale, double dAngle) {
  if (!m_pFront || !m_pBack || m_pFront->GetSize() <= 2 || m_pFront->GetSize() != m_pBack->GetSize()) return;
  const CGPointArray& f = *m_pFront;
  const CGPointArray& b = *m_pBack;
  vFirstPointsNormal(f, false);
  const double a = std::fmod(dAngle, 360.0) * dPI / 180.0;
  const CGPoint dir(std::cos(a), 0.0, std::sin(a));
  const CGPoint u = vReject(f[1], dir);
  const CGPoint v = u.vCross(dir);
  CRFaceApplier caps(f[0], u, v, dScale, 0.0);
  auto cap = [&](const CGPointArray& outline) {
    if (nType == kDrawEdges)
      vGlOutlineLines(outline);
    else if (nType == kDrawFilled)
      vDrawFaceApplied(outline, nullptr, nType, caps);
  };
  if (nType == kDrawFilled) nGlPolygon(f);
  {
    CFaceSide side(+1.0, true);
    cap(f);
  }
  if (nType == kDrawFilled) nGlPolygon(b);
  // The front cap's normal is still current here and must be replaced by the reversed one before
  // the back cap is drawn.
  vFirstPointsNormal(b, true);
  {
    CFaceSide side(-1.0);
    cap(b);
  }
  const int n = f.GetSize();
  const CGPoint a0 = b[0] - f[0];
  const CGPoint s0 = f[0];
  double dLastMaxT = 0.0;
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n;
    const CGPointArray q = vQuad(f[i], f[next], b[next], b[i]);
    const CGPoint axis = q[3] - q[0];
    const CGPoint around = vReject(q[1] - q[0], axis);
    // Only the part across the axis is kept, so s is measured from the same cross-section on all
    // sides even where the front is cut at a slant.
    const CGPoint origin = s0 + vReject(q[0] - s0, a0);
    // t continues where the last side ended, so the picture wraps round without a jump: sides 50
    // wide at scale 100 cover 0 to 0.5, then 0.5 to 1.
    CRFaceApplier applier(origin, axis, around, dScale, dLastMaxT);
    vGlNormal3(q[0], q[1], q[2]);
    if (nType == kDrawFilled) nGlPolygon(q);
    vGlOutlineApplied(q, nType, applier);
    dLastMaxT = applier.dGetMaxT();
  }
}

void CRHollowSolid::vRender(int nType, double dScale, double dAngle) {
  if (!m_pFront || !m_pBack || !m_pFrontInner || !m_pBackInner || m_pFront->IsEmpty() || m_pBack->IsEmpty()) return;
  CRPolygonData data;
  data.m_pntTexOffset = pntRandomTexShift(dScale, dAngle);
  data.m_dTexAngle = dAngle;
  data.m_dTexScale = dScale;
  data.m_pntOrigin = (*m_pFront)[0];
  vFirstPointsNormal(*m_pFront, false);
  {
    CFaceSide side(+1.0, true);
    rGetDrawTesselator().vTessellateHollow(&data, *m_pFront, *m_pFrontInner);
  }
  data.m_pntOrigin = (*m_pBack)[0];
  vFirstPointsNormal(*m_pBack, true);
  {
    CFaceSide side(-1.0);
    rGetDrawTesselator().vTessellateHollow(&data, *m_pBack, *m_pBackInner);
  }
  // The walls are drawn twice from the outer outlines: first facing out, then with normals and
  // winding reversed for the view from inside. The counter-clockwise default must come back
  // afterwards.
  vSideFaces(nType, dScale, true);
  glFrontFace(GL_CW);
  vSideFaces(nType, dScale, false);
  glFrontFace(GL_CCW);
}

namespace {

// Moves at 90 degrees clockwise from the angle, in x and y only: angle 0 and thickness 20 shift by
// (0, -20, 0).
CGPointArray vMoveAlong(const CGPointArray& a, double dThickness, double dAngle) {
  const double r = (dAngle - 90.0) * dPI / 180.0;
  const CGPoint d(dThickness * std::cos(r), dThickness * std::sin(r), 0.0);
  CGPointArray out;
  for (int i = 0; i < a.GetSize(); ++i) out.Add(a[i] + d);
  return out;
}

void vFlatBody(int nType, const CGPointArray& outline, const CRHoleList* pHoles, double dThickness, double dScale,
               double dAngle, bool bRotateTexture, double dTexRotation, bool bRecord) {
  if (outline.GetSize() <= 2) return;
  vFirstPointsNormal(outline, false);
  const CGPoint shift = pntRandomTexShift(dScale, dAngle);
  GLint nMode = GL_MODELVIEW;
  const bool bTexMatrix = bRotateTexture && nType == kDrawFilled;
  // The rotation goes onto the texture matrix for both caps and is popped before the sides, which
  // stay unrotated. The current matrix mode is read first so that it can be put back after the
  // push and again after the pop.
  if (bTexMatrix) {
    glGetIntegerv(GL_MATRIX_MODE, &nMode);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glRotated(-dTexRotation, 0.0, 0.0, 1.0);
    glMatrixMode(static_cast<GLenum>(nMode));
  }
  if (bRecord && nType == kDrawFilled) nGlPolygon(outline);
  {
    CFaceSide side(+1.0, true);
    vDrawFace(outline, pHoles, nType, dScale, dAngle, shift);
  }
  CGPointArray back;
  CRHoleList backHoles;
  // backHoles is filled here in step with pHoles, so the hole sides can index both. With zero
  // thickness it stays empty, only the front face is drawn and the early return below comes before
  // the sides.
  if (dThickness != 0.0) {
    back = vMoveAlong(outline, dThickness, dAngle);
    if (pHoles)
      for (const CGPointArray& h : *pHoles) backHoles.push_back(vMoveAlong(h, dThickness, dAngle));
    vFirstPointsNormal(back, true);
    if (bRecord && nType == kDrawFilled) nGlPolygon(back);
    CFaceSide side(-1.0);
    vDrawFace(back, pHoles ? &backHoles : nullptr, nType, dScale, dAngle, shift);
  }
  if (bTexMatrix) {
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(nMode));
  }
  if (dThickness == 0.0) return;
  const int n = outline.GetSize();
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n;
    // Both corner orders go round the quad the same way from a different start, so the normal
    // points the same way. The recording form also projects each side from its own first corner, s
    // along the edge and t across the thickness.
    if (bRecord) {
      const CGPointArray q = vQuad(outline[i], outline[next], back[next], back[i]);
      if (nType == kDrawFilled) nGlPolygon(q);
      CRFaceApplier applier(q[0], q[1] - q[0], q[3] - q[0], dScale, 0.0);
      vGlNormal3(q[0], q[1], q[2]);
      vGlOutlineApplied(q, nType, applier);
    } else {
      const CGPointArray q = vQuad(back[next], back[i], outline[i], outline[next]);
      vGlNormal3(q[0], q[1], q[2]);
      vGlOutline(q, nType, dScale);
    }
  }
  if (pHoles)
    for (size_t h = 0; h < pHoles->size(); ++h) vDrawHoleSides((*pHoles)[h], backHoles[h], nType, dScale);
}

}  // namespace

void CRFlatSolid::vRender(int nType, double dThickness, double dScale, double dAngle, double dTexRotation) {
  if (!m_pOutline) return;
  vFlatBody(nType, *m_pOutline, m_pHoles, dThickness, dScale, dAngle, true, dTexRotation, true);
}

void CRFlatSolid::vDrawFilled(double dThickness, double dTexRotation, bool bFilled, bool bEdges) {
  if (bFilled) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    vRender(kDrawFilled, dThickness, 800.0, 0.0, dTexRotation);
  }
  // Runs after the fill, whose depths must already be there for the offset edges to show in front
  // of them.
  if (bEdges) vEdgePass(bFilled, [&] { vRender(kDrawEdges, dThickness, 800.0, 0.0, dTexRotation); });
}

void vDrawSlab(int nType, const CGPointArray& outline, const CRHoleList* pHoles, double dThickness, double dScale,
               double dAngle) {
  vFlatBody(nType, outline, pHoles, dThickness, dScale, dAngle, false, 0.0, false);
}
