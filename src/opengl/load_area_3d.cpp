/*
 * Draws a load area in two passes over the same shape: dark red lines, then a light red fill.
 * vRenderPass triangulates the outline in plan; vRenderTriangle cuts each triangle into rows,
 * joins the points of a row with a strip and has vRenderCrossLines link it to the row before. The
 * top's heights come from the relief's dZ. Row points must run in ascending order, which
 * vGetReliefGridPoints sees to by swapping the ends.
 */
#include "opengl/load_area_3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "opengl/gl_draw.h"
#include "opengl/tesselator.h"

namespace {

constexpr double kStep = 200;

// The tolerance is a thousandth of a step, 0.2 units: 400.1 counts as on the grid, 400.3 does not.
bool bOnGrid(double x) { return std::fabs(x / kStep - nRound(x / kStep)) < 0.001; }

bool bHorizontal(const CGPoint& a, const CGPoint& b) {
  const double d = dGetDirection(a, b);
  return std::fabs(d) < 0.005 || std::fabs(d - 180) < 0.005 || std::fabs(d - 360) < 0.005;
}

void vVertex(const CRLoadRelief& r, const CGPoint& p) { vGlVertex(CGPoint(p.x, p.y, r.dZ(p))); }

// The grid lines between two rows of a triangle.
void vRenderCrossLines(const CRLoadRelief& r, const std::vector<CGPoint>& A, const std::vector<CGPoint>& B) {
  // Both rows must hold at least one point; edgeA and edgeB join their left ends and their right
  // ends.
  const size_t n = A.size();
  const size_t m = B.size();
  const CGLine edgeA(A[0], B[0]);
  const CGLine edgeB(A[n - 1], B[m - 1]);
  const auto segment = [&](const CGPoint& g, const CGPoint& f) {
    vVertex(r, g);
    vVertex(r, f);
  };
  vGlBegin(GL_LINES);
  // Points of B left of A's start have no partner in A, so they run to edgeA; the loop stops at
  // the first point that is not left of it.
  for (size_t i = 0; i < m && !(B[i].x > A[0].x - 0.1); ++i)
    if (bOnGrid(B[i].x)) segment(B[i], edgeA.vGetCutDir(B[i], 90));
  // With A at 0, 200, 400, 600 and B at 200, 400, the points at 200 and 400 meet their partners in
  // B, 0 runs to edgeA and 600 to edgeB.
  for (const CGPoint& g : A) {
    if (!bOnGrid(g.x)) continue;
    if (g.x < B[0].x - 0.1) {
      segment(g, edgeA.vGetCutDir(g, 90));
    } else if (g.x < B[m - 1].x + 0.1) {
      const auto it = std::find_if(B.begin(), B.end(), [&](const CGPoint& b) { return std::fabs(b.x - g.x) < 0.1; });
      if (it != B.end()) segment(g, *it);
    } else {
      segment(g, edgeB.vGetCutDir(g, 90));
    }
  }
  for (size_t i = m; i-- > 0 && !(B[i].x < A[n - 1].x + 0.1);)
    if (bOnGrid(B[i].x)) segment(B[i], edgeB.vGetCutDir(B[i], 90));
  vGlEnd();
}

void vRenderTriangle(const CRLoadRelief& r, const CGPointArray& t) {
  if (t.GetSize() < 3) return;
  double dMinY = t[0].y;
  double dMaxY = t[0].y;
  for (int i = 1; i < t.GetSize(); ++i) {
    dMinY = std::min(dMinY, t[i].y);
    dMaxY = std::max(dMaxY, t[i].y);
  }
  std::vector<CGPoint> rows;
  // The x of 0 only makes this a vertical line; the rows fall on the lowest y, the multiples of
  // kStep between, and the highest y.
  vGetReliefGridPoints(CGPoint(0, dMinY, 0), CGPoint(0, dMaxY, 0), rows);
  std::vector<CGPoint> previous;
  for (const CGPoint& row : rows) {
    bool bAny = false;
    double x0 = 0;
    double x1 = 0;
    for (int i = 0; i < t.GetSize(); ++i) {
      const CGPoint& a = t[i];
      const CGPoint& b = t[(i + 1) % t.GetSize()];
      if ((row.y < std::min(a.y, b.y)) || (row.y > std::max(a.y, b.y))) continue;
      // A level edge gives both its ends, which also avoids dividing by zero. For (0, 0), (600,
      // 0), (0, 300) the row at 200 cuts the sloping edge at 600 - 600 * 200 / 300 = 200 and spans
      // 0 to 200.
      const double x = a.y == b.y ? std::min(a.x, b.x) : a.x + (b.x - a.x) * (row.y - a.y) / (b.y - a.y);
      const double xOther = a.y == b.y ? std::max(a.x, b.x) : x;
      x0 = bAny ? std::min(x0, x) : x;
      x1 = bAny ? std::max(x1, xOther) : xOther;
      bAny = true;
    }
    std::vector<CGPoint> pnts;
    vGetReliefGridPoints(CGPoint(x0, row.y, 0), CGPoint(x1, row.y, 0), pnts);
    vGlBegin(GL_LINE_STRIP);
    for (const CGPoint& p : pnts) vVertex(r, p);
    vGlEnd();
    if (!previous.empty() && !pnts.empty()) vRenderCrossLines(r, previous, pnts);
    previous = pnts;
  }
}

void vRenderPass(const CRLoadRelief& r, bool bFill) {
  CGTriangulator triangles;
  triangles.vSetNormal(CGPoint(0, 0, 1));
  triangles.vTriangulate(r.polygon, false);
  for (int i = 0; i < triangles.nGetCount(); ++i) vRenderTriangle(r, triangles.pGetTriangle(i));
  const int n = r.polygon.GetSize();
  const auto base = [&](int i) { return CGPoint(r.polygon[i].x, r.polygon[i].y, r.dHeight); };
  const auto top = [&](int i) { return CGPoint(r.polygon[i].x, r.polygon[i].y, r.dZ(r.polygon[i])); };
  if (!bFill) {
    vGlBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) vGlVertex(base(i));
    vGlEnd();
    vGlBegin(GL_LINES);
    for (int i = 0; i < n; ++i) {
      vGlVertex(base(i));
      vGlVertex(top(i));
    }
    vGlEnd();
    return;
  }
  // The base face from the same triangles, then the side walls.
  vGlBegin(GL_TRIANGLES);
  for (int i = 0; i < triangles.nGetCount(); ++i) {
    const CGPointArray& t = triangles.pGetTriangle(i);
    for (int k = 0; k < t.GetSize(); ++k) vGlVertex(CGPoint(t[k].x, t[k].y, r.dHeight));
  }
  vGlEnd();
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Base edge first, then the top edge backwards, so the four points go round the wall without
    // crossing.
    vGlBegin(GL_TRIANGLE_FAN);
    vGlVertex(base(i));
    vGlVertex(base(j));
    vGlVertex(top(j));
    vGlVertex(top(i));
    vGlEnd();
  }
}

}  // namespace

void vGetReliefGridPoints(const CGPoint& a0, const CGPoint& b0, std::vector<CGPoint>& out) {
  const bool bX = bHorizontal(a0, b0);
  const auto coord = [&](const CGPoint& p) { return bX ? p.x : p.y; };
  CGPoint a = a0;
  CGPoint b = b0;
  if (coord(a) > coord(b)) std::swap(a, b);
  const double first = kStep * std::ceil(coord(a) / kStep);
  const double last = kStep * std::floor(coord(b) / kStep);
  // From 150 to 650 the result is 150, 200, 400, 600, 650; an end within 0.1 of its grid point is
  // left out so that it is not given twice.
  if (std::fabs(first - coord(a)) >= 0.1) out.push_back(a);
  for (double v = first; v < last + 0.1; v += kStep) {
    CGPoint p = a;
    // The point of the line at that coordinate.
    const double t = coord(b) == coord(a) ? 0 : (v - coord(a)) / (coord(b) - coord(a));
    p.x = a.x + (b.x - a.x) * t;
    p.y = a.y + (b.y - a.y) * t;
    // The stepped coordinate is set exactly, so interpolation error cannot disturb the grid tests.
    if (bX)
      p.x = v;
    else
      p.y = v;
    out.push_back(p);
  }
  if (std::fabs(last - coord(b)) >= 0.1) out.push_back(b);
}

void vRenderLoadRelief(const CRLoadRelief& relief) {
  if (relief.polygon.GetSize() < 3) return;
  glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  glPolygonOffset(-1, -1);
  glEnable(GL_POLYGON_OFFSET_LINE);
  vGlColor(RGB(128, 0, 0));
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  vRenderPass(relief, false);
  glDisable(GL_POLYGON_OFFSET_LINE);
  vGlColor4(RGB(204, 0, 0), 0.1);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  vRenderPass(relief, true);
  glPopAttrib();
}
