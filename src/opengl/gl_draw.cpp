/*
 * Sends begin, vertex and end calls to one of three places: the open dump file, the batch being
 * recorded, or OpenGL. The dump is asked first, in vGlBegin, vGlVertex and vGlEnd; without one
 * they pass to the vGlRaw functions, which choose between batch and OpenGL. Texture coordinates
 * and normals go to OpenGL and, while a batch records, to it as well. During a dump the points
 * gather in one shared array and are written at vGlEnd, so primitives cannot nest.
 */
#include "opengl/gl_draw.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "geometry/plane.h"
#include "opengl/gl_batch.h"
#include "opengl/solids.h"

namespace {

double g_dFaceShift = 0.0;
COLORREF g_crLine = kDefaultLineColor;
std::FILE* g_pDump = nullptr;
CGPointArray g_aDumpPoints;
bool g_bDumpSkip = false;
// Identity until vSetWorldMatrix is called; dumped points are then only taken through the current
// model-view matrix.
double g_adWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

void vSetFaceShift(double dShift) { g_dFaceShift = dShift; }
double dGetFaceShift() { return g_dFaceShift; }

void vGlRawBegin(unsigned int nMode) {
  if (CRGlBatch* pBatch = pGetRecordingBatch())
    pBatch->vOnBegin(nMode);
  else
    glBegin(nMode);
}

void vGlRawVertex(double x, double y, double z) {
  if (CRGlBatch* pBatch = pGetRecordingBatch())
    pBatch->vOnVertex(x, y, z);
  else
    glVertex3d(x, y, z);
}

void vGlRawEnd() {
  if (CRGlBatch* pBatch = pGetRecordingBatch())
    pBatch->vOnEnd();
  else
    glEnd();
}

void vGlTexCoord(double s, double t) {
  glTexCoord2d(s, t);
  if (CRGlBatch* pBatch = pGetRecordingBatch()) pBatch->vOnTexCoord(s, t);
}

void vGlBegin(int nMode) {
  if (!g_pDump) {
    vGlRawBegin(static_cast<GLenum>(nMode));
    return;
  }
  g_aDumpPoints.RemoveAll();
  if (nMode != kGlPolygon) g_bDumpSkip = true;
}

void vGlVertex(const CGPoint& p) {
  if (!g_pDump) {
    // The shift moves y in the drawing's own coordinates, before the model-view matrix. Dumped
    // points are kept unshifted.
    vGlRawVertex(p.x, p.y + g_dFaceShift, p.z);
    return;
  }
  g_aDumpPoints.Add(p);
}

void vGlEnd() {
  if (!g_pDump)
    vGlRawEnd();
  else
    vGlDumpPolygon(g_aDumpPoints);
  g_bDumpSkip = false;
}

void vGlColor(COLORREF cr) { glColor3d(GetRValue(cr) / 255.0, GetGValue(cr) / 255.0, GetBValue(cr) / 255.0); }

void vGlColor4(COLORREF cr, double dAlpha) {
  glColor4d(GetRValue(cr) / 255.0, GetGValue(cr) / 255.0, GetBValue(cr) / 255.0, dAlpha);
}

void vGlNormal(const CGPoint& n) {
  glNormal3d(n.x, n.y, n.z);
  if (CRGlBatch* pBatch = pGetRecordingBatch()) pBatch->vOnNormal(n.x, n.y, n.z);
}

CGPoint vGlNormal3(const CGPoint& p, const CGPoint& q, const CGPoint& r) {
  // The cross product's length is twice the triangle's area, so very small triangles fall back to
  // (0, 0, 1) too: legs of 0.005 at a right angle give 0.000025, below 0.0001.
  CGPoint n = (p - q).vCross(p - r);
  const double dLen = std::sqrt(n.dDot(n));
  n = dLen < 0.0001 ? CGPoint(0.0, 0.0, 1.0) : n * (1.0 / dLen);
  vGlNormal(n);
  return n;
}

COLORREF nGetLineColor() { return g_crLine; }
void vSetLineColor(COLORREF cr) { g_crLine = cr; }

void vTexCoordAlong(const CGPoint& origin, const CGPoint& vertex, double dAngle, double dScale) {
  const CGPoint d = vertex - origin;
  // Turning by minus dAngle makes x the distance along that direction: with dAngle 90, scale 100
  // and an offset of (0, 300, 150), x is 300 and the coordinates are (3, 1.5).
  const double a = -dAngle * dPI / 180.0;
  const double x = d.x * std::cos(a) - d.y * std::sin(a);
  vGlTexCoord(x / dScale, d.z / dScale);
}

void vTexCoordHorizontal(const CGPoint& origin, const CGPoint& vertex, double dScale) {
  const CGPoint d = vertex - origin;
  // The plan distance has no sign, so points on opposite sides of the origin get the same s:
  // offsets (300, 400) and (-300, -400) both give 500 / dScale.
  vGlTexCoord(std::sqrt(d.x * d.x + d.y * d.y) / dScale, d.z / dScale);
}

void vGlOutlineLines(const CGPointArray& points) {
  const int n = points.GetSize();
  if (n < 2) return;
  vGlBegin(GL_LINES);
  for (int i = 0; i < n; ++i) {
    vGlVertex(points[i]);
    // The modulus joins the last point to the first; two points give the same segment twice, there
    // and back.
    vGlVertex(points[(i + 1) % n]);
  }
  vGlEnd();
}

namespace {

template <class TexCoord>
void vOutline(const CGPointArray& points, int nType, TexCoord texCoord) {
  if (points.GetSize() < 2) return;
  if (nType == kDrawEdges) {
    vGlOutlineLines(points);
  } else if (nType == kDrawFilled) {
    vGlBegin(GL_POLYGON);
    for (int i = 0; i < points.GetSize(); ++i) {
      // Must come before the vertex, which takes the texture coordinates current when it is sent.
      texCoord(points[i]);
      vGlVertex(points[i]);
    }
    vGlEnd();
  }
}

}  // namespace

void vGlOutline(const CGPointArray& points, int nType, double dScale) {
  if (points.GetSize() < 2) return;
  const CGPoint o = points[0];
  vOutline(points, nType, [&](const CGPoint& v) { vTexCoordHorizontal(o, v, dScale); });
}

void vGlOutlineAlong(const CGPointArray& points, int nType, double dScale, double dAngle) {
  if (points.GetSize() < 2) return;
  const CGPoint o = points[0];
  vOutline(points, nType, [&](const CGPoint& v) { vTexCoordAlong(o, v, dAngle, dScale); });
}

void vGlOutlineApplied(const CGPointArray& points, int nType, CRApplyTexture& applier) {
  vOutline(points, nType, [&](const CGPoint& v) { applier.vApply(v); });
}

void vSetDumpFile(std::FILE* pFile) {
  g_pDump = pFile;
  g_bDumpSkip = false;
}

void vClearDumpFile() {
  g_pDump = nullptr;
  g_bDumpSkip = false;
  g_aDumpPoints.RemoveAll();
}

std::FILE* pGetDumpFile() { return g_pDump; }

void vGlDumpString(const char* pszText) {
  if (g_pDump) std::fputs(pszText, g_pDump);
}

void vGlDumpTimber(int nTypeCode) {
  if (!g_pDump) return;
  std::fputs("$Timber\n", g_pDump);
  std::fprintf(g_pDump, "Type %d\n", nTypeCode);
}

void vGlDumpPolygon(const CGPointArray& points) {
  if (!g_pDump || g_bDumpSkip) return;
  std::fputs("Poly 0,0", g_pDump);
  for (int i = 0; i < points.GetSize(); ++i) {
    // The model-view matrix is read here, so it must still be the one the points were drawn under.
    const CGPoint w = pntToWorld(points[i]);
    std::fprintf(g_pDump, ",%.2f, %.2f, %.2f", w.x, w.y, w.z);
  }
  std::fputs("\n", g_pDump);
}

void vSetWorldMatrix(const double adMatrix[16]) { std::memcpy(g_adWorld, adMatrix, sizeof g_adWorld); }

CGPoint pntToWorld(const CGPoint& p) {
  double adModelView[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, adModelView);
  double m[16];
  vMatMultiply(g_adWorld, adModelView, m);
  return pntMatTransform(m, p);
}

void vMatMultiply(const double a[16], const double b[16], double out[16]) {
  // Collected apart from out, so out may be the same array as a or b.
  double r[16];
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  std::memcpy(out, r, sizeof r);
}

bool bMatInvert(const double m[16], double out[16]) {
  // Gauss-Jordan on a copy; column-major in and out.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c * 4 + r];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    // The largest remaining entry becomes the pivot: this limits rounding error and copes with a
    // zero on the diagonal.
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    // No usable pivot means a singular matrix; out is left untouched.
    if (std::fabs(a[piv][c]) < 1e-15) return false;
    if (piv != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
    const double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[c * 4 + r] = a[r][c + 4];
  return true;
}

CGPoint pntMatTransform(const double m[16], const CGPoint& p) {
  const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // w is 1 for rotations, shifts and scalings, which skip the division; a w near 0 returns the
  // undivided point.
  if (std::fabs(w) > 1e-15 && w != 1.0) return {x / w, y / w, z / w};
  return {x, y, z};
}
