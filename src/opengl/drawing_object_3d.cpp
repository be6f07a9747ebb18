/*
 * Handles a box or cylinder swept along an axis between two 3-D points: its plan footprint, its
 * solid, its contact with trusses and its stored form. End points, section sizes and axis position
 * are the source; the inherited polygon vertices are derived from them, so a change has to be
 * followed by vRebuildOutline. vUpdateCrossings tests the body against the trusses and stores the
 * contact points that the plan drawing marks. sGetTrussSection describes as text the cut a truss
 * line makes through the body. A vertical body has no direction in plan and takes its own branch
 * in many of the methods.
 */
#include "opengl/drawing_object_3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "geometry/scale_transform.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/edited_objects.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "model/text_font.h"
#include "opengl/gl_draw.h"
#include "opengl/renderer.h"
#include "opengl/scene_services.h"
#include "opengl/solids.h"
#include "platform/archive.h"
#include "truss/truss.h"

IMPLEMENT_SERIAL(CR3DDrawingObject, CRPolygon, 1)
IMPLEMENT_DOC_RECORD(CR3DDrawingObject, pGet3DDrawingObjectSettings, m_pData->m_3DObjectSettings)

namespace {

// Round sections have this many points.
constexpr int kCirclePoints = 20;
// Sub-kind of the label's pick segment in the point buffer.
constexpr short kLabelPickKind = 7;

CGPoint pntPolar(const CGPoint& p, double dDist, double dAngle) {
  CGPoint q = p;
  vPolarPnt(p, dDist, dAngle, q);
  return q;
}

// Both ends move by the same vector, so length and direction stay as they were.
CGLine lnShift(const CGLine& l, double d, double dAngle) {
  return CGLine(pntPolar(l.m_pntStart, d, dAngle), pntPolar(l.m_pntEnd, d, dAngle));
}

// Two plan segments crossing, parameters within the tolerance of the ends.
bool bSegCross(const CGLine& a, const CGLine& b, double dTol, CGPoint& out) {
  // Solves a.start + t * r = b.start + u * s. For a from (0,0) to (10,0) and b from (5,-5) to
  // (5,5), den is 100 and t and u are both 0.5, which gives (5,0).
  const double rx = a.m_pntEnd.x - a.m_pntStart.x, ry = a.m_pntEnd.y - a.m_pntStart.y;
  const double sx = b.m_pntEnd.x - b.m_pntStart.x, sy = b.m_pntEnd.y - b.m_pntStart.y;
  const double den = rx * sy - ry * sx;
  // The cross product vanishes for parallel segments and for a segment without length; dividing by
  // it would give no usable point.
  if (std::fabs(den) < 1e-12) return false;
  const double qx = b.m_pntStart.x - a.m_pntStart.x, qy = b.m_pntStart.y - a.m_pntStart.y;
  const double t = (qx * sy - qy * sx) / den;
  const double u = (qx * ry - qy * rx) / den;
  // The tolerance is a share of the segment's length, not a distance: 0.0005 on a segment of 10000
  // allows 5 units beyond the end.
  if (t < -dTol || t > 1.0 + dTol || u < -dTol || u > 1.0 + dTol) return false;
  // Any height in the result is that of a, so the order of the arguments matters.
  out = a.m_pntStart + (a.m_pntEnd - a.m_pntStart) * t;
  return true;
}

// The point where the (infinite) 3-D line meets the vertical plane through the
// plan line; its height taken along the 3-D line.
bool bMeetVerticalPlane(const CGLine& line, const CGLine& plane, CGPoint& out) {
  const double rx = line.m_pntEnd.x - line.m_pntStart.x, ry = line.m_pntEnd.y - line.m_pntStart.y;
  const double sx = plane.m_pntEnd.x - plane.m_pntStart.x, sy = plane.m_pntEnd.y - plane.m_pntStart.y;
  const double den = rx * sy - ry * sx;
  if (std::fabs(den) < 1e-12) return false;
  const double qx = plane.m_pntStart.x - line.m_pntStart.x, qy = plane.m_pntStart.y - line.m_pntStart.y;
  // Neither line is limited to its ends. With a line rising from 0 to 100 and t = 1.5, the height
  // becomes 150.
  const double t = (qx * sy - qy * sx) / den;
  out = line.m_pntStart + (line.m_pntEnd - line.m_pntStart) * t;
  return true;
}

bool bParallelDirs(double a, double b) {
  const double d = std::fabs(dNormAngle360(a) - dNormAngle360(b));
  // The directions count as parallel when equal or opposite. The test against 360 catches the
  // wrap: 359.999 and 0.001 differ by 359.998.
  return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// (position along the truss line, height above its start).
struct CRSectionPnt {
  double pos = 0.0;
  double h = 0.0;
};

CRSectionPnt SectionPnt(const CGLine& l, const CGPoint& p) { return {l.dPosOf(p), p.z - l.m_pntStart.z}; }

double dSecDist(const CRSectionPnt& a, const CRSectionPnt& b) { return std::hypot(a.pos - b.pos, a.h - b.h); }

// A side runs horizontally or vertically within 0.1 degrees; length 0 counts as horizontal.
bool bAxisParallel(const CRSectionPnt& a, const CRSectionPnt& b) {
  const double dx = b.pos - a.pos, dy = b.h - a.h;
  if (std::fabs(dx) < 1e-9 && std::fabs(dy) < 1e-9) return true;
  // Dropping the sign folds downward sides onto upward ones, so three target angles are enough. A
  // side 1000 long that rises by 1 lies at 0.057 degrees and counts as level.
  const double deg = std::fabs(dRadToDeg(std::atan2(dy, dx)));
  for (double k : {0.0, 90.0, 180.0})
    if (std::fabs(deg - k) <= 0.1) return true;
  return false;
}

CString sFmt2(double d) { return CString::Formatted("%.2f", d); }

}  // namespace

// ---------------------------------------------------------------- construction

CR3DDrawingObject::CR3DDrawingObject() { vSetDefaults3D(); }

CR3DDrawingObject::CR3DDrawingObject(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end) {
  vSetDoc(pDoc);
  vSetDefaults3D();
  if (pDoc) {
    // The document's settings object overrides the defaults just set. The end points follow after
    // it because vCopyValues does not carry them.
    if (const CR3DDrawingObject* pSettings = pDoc->pGet3DDrawingObjectSettings()) {
      vCopyAttrs(*pSettings);
      vCopyValues(*pSettings);
    }
  }
  m_pntStart = start;
  m_pntEnd = end;
  vRebuildOutline();
}

CR3DDrawingObject::CR3DDrawingObject(const CR3DDrawingObject& other) : CRPolygon(other) {
  m_pntStart = other.m_pntStart;
  m_pntEnd = other.m_pntEnd;
  // The base constructor does not know these members. The crossings are not taken over here;
  // vUpdateCrossings finds them for the copy.
  vCopyValues(other);
  vRebuildOutline();
}

void CR3DDrawingObject::vSetDefaults3D() {
  m_nPattern = HATCH_LINES_DIAGCROSS;
  m_fillColor = 0x808080;
  m_PrintColor.vSetColor(0x808080);
  m_dSpacing = 100.0;
}

// Serves both the copy constructor and the settings object, so a new section or label value
// belongs here as well, or copies lose it. End points are left out because the settings must not
// place an object.
void CR3DDrawingObject::vCopyValues(const CR3DDrawingObject& o) {
  m_sLabel = o.m_sLabel;
  m_nLabelAlign = o.m_nLabelAlign;
  m_nLabelSide = o.m_nLabelSide;
  m_sFontName = o.m_sFontName;
  m_dLabelHeight = o.m_dLabelHeight;
  m_dRadius = o.m_dRadius;
  m_dWidth = o.m_dWidth;
  m_dHeight = o.m_dHeight;
  m_nAxisCol = o.m_nAxisCol;
  m_nAxisRow = o.m_nAxisRow;
  m_nShape = o.m_nShape;
  m_crBody = o.m_crBody;
  m_nTransparency = o.m_nTransparency;
}

// ---------------------------------------------------------------- derived values

double CR3DDrawingObject::dGetHalfWidth() const { return m_nShape == k3DShapeCylinder ? m_dRadius : m_dWidth / 2.0; }
// For a cylinder both half sizes are the radius; width and height are kept but have no effect.
double CR3DDrawingObject::dGetHalfHeight() const { return m_nShape == k3DShapeCylinder ? m_dRadius : m_dHeight / 2.0; }

// Distance from the axis to the body's centre, positive to the left of the direction from start to
// end. A width of 200 in column 2 gives +100, so the body covers 0 to 200 left of the axis.
double CR3DDrawingObject::dGetColOffset() const {
  if (bIsVertical()) return 0.0;
  return m_nAxisCol == 0 ? -dGetHalfWidth() : m_nAxisCol == 2 ? dGetHalfWidth() : 0.0;
}

// The same for the height, measured square to the slope. A height of 300 in row 0 gives -150: the
// body hangs from the axis.
double CR3DDrawingObject::dGetRowOffset() const {
  if (bIsVertical()) return 0.0;
  return m_nAxisRow == 0 ? -dGetHalfHeight() : m_nAxisRow == 2 ? dGetHalfHeight() : 0.0;
}

// The index counts 0 to 8 row by row: 5 is column 2, row 1. The footprint is not rebuilt here, so
// a rebuilding call has to follow before it is read.
void CR3DDrawingObject::vSetAxisPos(int nIndex) {
  m_nAxisCol = static_cast<short>(nIndex % 3);
  m_nAxisRow = static_cast<short>(nIndex / 3);
}

double CR3DDrawingObject::dGetAngle() const {
  if (bIsVertical()) return 0.0;
  return dGetDirection(m_pntStart, m_pntEnd);
}

double CR3DDrawingObject::dGetNormalAngle() const {
  // The footprint must be up to date. Its first side runs from start to end, so the result is the
  // object's angle plus 90, not brought back into one full turn.
  if (bIsVertical() || m_aVertices.GetSize() < 2) return 0.0;
  return dGetDirection(m_aVertices[0], m_aVertices[1]) + 90.0;
}

CGLine CR3DDrawingObject::lnGetCentreLine() const {
  const double c = dGetHalfWidth();
  // With no plan direction to follow, the line is laid along x through the start point, as long as
  // the body is wide.
  if (bIsVertical()) {
    return CGLine(CGPoint(m_pntStart.x - c, m_pntStart.y, m_pntStart.z),
                  CGPoint(m_pntStart.x + c, m_pntStart.y, m_pntStart.z));
  }
  CGLine l = lnShift(lnGetAxis(), dGetColOffset(), dGetAngle() + 90.0);
  const double dCos = std::cos(dDegToRad(dGetSlope()));
  // The half height is square to the slope, but the line is shifted vertically, hence the
  // division: 100 at a slope of 60 degrees becomes 200. The guard avoids dividing by zero on a
  // steep body.
  const double dz = std::fabs(dCos) < 1e-9 ? 0.0 : dGetHalfHeight() / dCos;
  if (m_nAxisRow == 0) {
    l.m_pntStart.z -= dz;
    l.m_pntEnd.z -= dz;
  } else if (m_nAxisRow == 2) {
    l.m_pntStart.z += dz;
    l.m_pntEnd.z += dz;
  }
  return l;
}

void CR3DDrawingObject::vSetRadius(double d) {
  // Zero and negative sizes become 1, so the section cannot collapse. The setters for width and
  // height do the same.
  m_dRadius = d < 1.0 ? 1.0 : d;
  vRebuildOutline();
}

void CR3DDrawingObject::vSetWidth(double d) {
  m_dWidth = d < 1.0 ? 1.0 : d;
  vRebuildOutline();
}

void CR3DDrawingObject::vSetHeight(double d) {
  m_dHeight = d < 1.0 ? 1.0 : d;
  vRebuildOutline();
}

void CR3DDrawingObject::vSetPoints(const CGPoint& start, const CGPoint& end) {
  m_pntStart = start;
  m_pntEnd = end;
  vRebuildOutline();
}

// ---------------------------------------------------------------- footprint and body

void CR3DDrawingObject::vRebuildOutline() {
  m_aVertices.RemoveAll();
  const CGPoint& s = m_pntStart;
  if (bIsVertical()) {
    if (m_nShape == k3DShapeCylinder) {
      // Twenty steps of 18 degrees close the circle, so kCirclePoints and the step have to change
      // together, here and in vGetProfile.
      for (int k = 0; k < kCirclePoints; ++k) {
        const double a = dDegToRad(k * 18.0);
        m_aVertices.Add(CGPoint(s.x + m_dRadius * std::cos(a), s.y + m_dRadius * std::sin(a), s.z));
      }
    } else {
      // Standing upright, the section lies flat in plan: width runs along x and height along y,
      // both centred on the start point.
      const double w = m_dWidth / 2.0, h = m_dHeight / 2.0;
      m_aVertices.Add(CGPoint(s.x - w, s.y - h, s.z));
      m_aVertices.Add(CGPoint(s.x - w, s.y + h, s.z));
      m_aVertices.Add(CGPoint(s.x + w, s.y + h, s.z));
      m_aVertices.Add(CGPoint(s.x + w, s.y - h, s.z));
    }
    return;
  }
  // The order is start left, end left, end right, start right, and vSelectNearestPnt and
  // dGetNormalAngle depend on it. An axis from (0,0) to (1000,0) with width 200 in column 2 gives
  // (0,200), (1000,200), (1000,0), (0,0).
  const double a = dGetAngle() + 90.0, c = dGetHalfWidth(), e = dGetColOffset();
  m_aVertices.Add(pntPolar(m_pntStart, e + c, a));
  m_aVertices.Add(pntPolar(m_pntEnd, e + c, a));
  m_aVertices.Add(pntPolar(m_pntEnd, e - c, a));
  m_aVertices.Add(pntPolar(m_pntStart, e - c, a));
}

// The section lies in the plane x = 0 with y across and z up, centred on the origin. The axis
// position is not included; vPlaceBody and vGetSideTriangles add it.
void CR3DDrawingObject::vGetProfile(CGPointArray& profile) const {
  profile.RemoveAll();
  if (m_nShape == k3DShapeCylinder) {
    for (int k = 0; k < kCirclePoints; ++k) {
      const double a = dDegToRad(k * 18.0);
      profile.Add(CGPoint(0.0, m_dRadius * std::cos(a), m_dRadius * std::sin(a)));
    }
    return;
  }
  const double w = m_dWidth / 2.0, h = m_dHeight / 2.0;
  profile.Add(CGPoint(0.0, -w, -h));
  profile.Add(CGPoint(0.0, -w, h));
  profile.Add(CGPoint(0.0, w, h));
  profile.Add(CGPoint(0.0, w, -h));
}

void CR3DDrawingObject::vPlaceBody() const {
  glTranslated(m_pntStart.x, m_pntStart.y, m_pntStart.z);
  // Pitched upright without this turn, a vertical body would have its width along y; the 90
  // degrees bring it onto x, matching the footprint.
  glRotated(bIsVertical() ? 90.0 : dGetAngle(), 0.0, 0.0, 1.0);
  // Ends that differ by less than 0.1 in height are drawn level.
  if (std::fabs(m_pntStart.z - m_pntEnd.z) >= 0.1) glRotated(-dGetSlope(), 0.0, 1.0, 0.0);
  // As the last call it acts first, in the body's own frame, so the row offset ends up square to
  // the slope.
  glTranslated(0.0, dGetColOffset(), dGetRowOffset());
}

void CR3DDrawingObject::vRender3D() const {
  CGPointArray front, back;
  vGetProfile(front);
  const double len = m_pntStart.dDist3D(m_pntEnd);
  // The far section is the near one moved by the axis length, point for point, because the solids
  // join equal indices.
  for (int i = 0; i < front.GetSize(); ++i) back.Add(CGPoint(len, front[i].y, front[i].z));
  glPushMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  // A transparency outside 0..100 from a damaged file draws as its bound.
  vGlColor4(m_crBody, 1.0 - std::clamp<int>(m_nTransparency, 0, 100) / 100.0);
  // The line colour is shared drawing state: it is set to the body's colour for the edges and put
  // back after the solid.
  const COLORREF oldEdge = nGetLineColor();
  vSetLineColor(m_crBody);
  vPlaceBody();
  if (m_nShape == k3DShapeCylinder) {
    CRCylinderSolid solid(&front, &back);
    solid.vDrawFilled(true, true);
  } else {
    CRSolid solid(&front, &back);
    solid.vDrawFilled(true, true);
  }
  vSetLineColor(oldEdge);
  // Texture and lighting are switched on whatever they were before, not restored.
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glPopMatrix();
}

void CR3DDrawingObject::vGetSideTriangles(CRTriangleList& triangles) const {
  triangles.clear();
  // Slightly inside the body, so that a truss touching a face does not count.
  CR3DDrawingObject inner(*this);
  // Half a unit off the radius and a whole one off width and height both move a face inwards by
  // 0.5. The length stays as it is.
  inner.m_dRadius = m_dRadius - 0.5;
  inner.m_dWidth = m_dWidth - 1.0;
  inner.m_dHeight = m_dHeight - 1.0;
  CGPointArray profile;
  inner.vGetProfile(profile);
  const double len = m_pntStart.dDist3D(m_pntEnd);
  const double s = dDegToRad(dGetSlope());
  // A vertical body is turned as it is drawn (and as its footprint lies), so
  // that its width runs along x and its height along y.
  const double a = dDegToRad(bIsVertical() ? 90.0 : dGetAngle());
  // The offsets come from the full body, so the reduced section stays centred in it. For width 200
  // in column 2 the offset must be 100; the reduced body's own would be 99.5.
  const double colOff = dGetColOffset(), rowOff = dGetRowOffset();
  // Does by arithmetic what vPlaceBody does with matrices: offset, pitch, plan turn, move to the
  // start. The two have to stay in step, or the crossings no longer match the picture.
  auto place = [&](double x, const CGPoint& p) {
    const double y = p.y + colOff, z = p.z + rowOff;
    // The pitch in the x-z plane. At a slope of 90 degrees a point 1000 along the axis gets xs = 0
    // and zs = 1000.
    const double xs = x * std::cos(s) - z * std::sin(s);
    const double zs = x * std::sin(s) + z * std::cos(s);
    return CGPoint(m_pntStart.x + xs * std::cos(a) - y * std::sin(a), m_pntStart.y + xs * std::sin(a) + y * std::cos(a),
                   m_pntStart.z + zs);
  };
  const int n = profile.GetSize();
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last profile point to the first and closes the ring. A box gives eight
    // triangles and a cylinder forty; the end faces are not covered.
    const CGPoint f0 = place(0.0, profile[i]), f1 = place(0.0, profile[(i + 1) % n]);
    const CGPoint b0 = place(len, profile[i]), b1 = place(len, profile[(i + 1) % n]);
    CGPointArray t1, t2;
    // The two triangles of a side share the diagonal from f0 to b1, so they leave no gap.
    t1.Add(f0);
    t1.Add(b1);
    t1.Add(f1);
    t2.Add(f0);
    t2.Add(b0);
    t2.Add(b1);
    triangles.push_back(t1);
    triangles.push_back(t2);
  }
}

// ---------------------------------------------------------------- crossings

bool CR3DDrawingObject::bTouchesTruss(const CRTruss& truss, CGPoint& pnt) const {
  // A test in plan alone; whether the body meets the truss in height is left to bIntersectsFaces
  // in vUpdateCrossings.
  CR3DObjectTrussServices* pTrusses = TRService<CR3DObjectTrussServices>::Get();
  if (!pTrusses) return false;
  const CGLine t = pTrusses->lnOuterLine(truss);
  if (bIsVertical()) {
    // For a box the full longer side is used, not half of it, which makes this a coarse first
    // test: a 200 by 300 box accepts trusses closer than 300.
    const double reach = m_nShape == k3DShapeCylinder ? m_dRadius : std::max(m_dWidth, m_dHeight);
    if (t.dDistToSeg(m_pntStart) >= reach) return false;
    pnt = t.vGetFoot(m_pntStart);
    return true;
  }
  const CGLine c = lnGetCentreLine();
  // Plan width of the truss, half the body and 5 units of slack: 50 and 100 give 155.
  const double reach = truss.dGetPlanWidth() + dGetHalfWidth() + 5.0;
  CGPoint x;
  // The lines are crossed as infinite ones, so the point must then prove to be near both real
  // segments.
  if (bIntersectDir(c.m_pntStart, c.dGetDirection(), t.m_pntStart, t.dGetDirection(), x)) {
    if (c.dDistToSeg(x) >= reach) return false;
  } else {
    // Parallel lines have no single crossing; they count as touching where they overlap, and the
    // middle of the overlap is reported.
    CGLine common;
    if (!c.bGetOverlap(t, common)) return false;
    x = common.vGetMidPnt();
  }
  if (t.dDistToSeg(x) >= reach) return false;
  pnt = x;
  return true;
}

void CR3DDrawingObject::vUpdateCrossings(const CRTrussAr* pTrusses) {
  vRebuildOutline();
  // Cleared before the services are checked, so without trusses or services the object ends up
  // with no crossings instead of outdated ones.
  m_arCrossings.RemoveAll();
  CR3DObjectTrussServices* pTrussServices = TRService<CR3DObjectTrussServices>::Get();
  if (!pTrusses || !pTrussServices) return;
  // The triangles depend on this object alone, so they are built once and used for all trusses.
  CRTriangleList triangles;
  vGetSideTriangles(triangles);
  for (int i = 0; i < pTrusses->GetSize(); ++i) {
    const CRTruss* pTruss = pTrusses->pGetTruss(i);
    if (!pTruss || !pTrussServices->bHasDesignStatus(*pTruss)) continue;
    CGPoint p;
    // The plan test comes first because it supplies the point and spares most of the work on the
    // faces when it fails.
    if (bTouchesTruss(*pTruss, p) && pTrussServices->bIntersectsFaces(*pTruss, triangles)) m_arCrossings.Add(p);
  }
}

// The order of the edges is a contract with sGetTrussSection. A box gives left top, left bottom,
// right bottom, right top; a cylinder gives top, left, bottom, right.
void CR3DDrawingObject::vGetEdges(CGLine edges[4]) const {
  const double a = dGetAngle() + 90.0, e = dGetColOffset();
  // The edges hang from the top of the body: for the axis on the top row that
  // is the axis itself.
  const double top = dGetRowOffset() + dGetHalfHeight();
  const CGLine axis = lnGetAxis();
  // Each edge as (offset across the axis, depth below the top).
  std::array<std::pair<double, double>, 4> at;
  if (m_nShape == k3DShapeCylinder) {
    // With radius 100 and the axis in row 0, top is 0, so the edges lie 0, 100, 200 and 100 below
    // the axis.
    const double r = m_dRadius;
    at = {{{e, 0.0}, {e + r, r}, {e, 2.0 * r}, {e - r, r}}};
  } else {
    const double c = dGetHalfWidth();
    at = {{{e + c, 0.0}, {e + c, m_dHeight}, {e - c, m_dHeight}, {e - c, 0.0}}};
  }
  for (int i = 0; i < 4; ++i) {
    edges[i] = lnShift(axis, at[i].first, a);
    edges[i].m_pntStart.z += top - at[i].second;
    edges[i].m_pntEnd.z += top - at[i].second;
  }
}

// The text starts with a shape number: 0 for an upright rectangle, 10 for a list of corners, 12
// for a circle, 15 for an ellipse. Positions run along L and heights count from its start. The
// label comes last, so a comma in it cannot shift the fields before it. An empty text means there
// is no usable cut.
CString CR3DDrawingObject::sGetTrussSection(const CGLine& L) const {
  if (bIsVertical()) {
    CGPointArray cuts;
    const int n = m_aVertices.GetSize();
    for (int i = 0; i < n; ++i) {
      CGPoint x;
      // A line through a corner crosses two sides at the same point; the search keeps that point
      // from being counted twice.
      if (bSegCross(L, CGLine(m_aVertices[i], m_aVertices[(i + 1) % n]), 0.0005, x) && cuts.nFind(x) < 0) cuts.Add(x);
    }
    // A line that touches just one corner has no width inside the body and gives nothing.
    if (cuts.GetSize() != 2) return CString();
    const CGPoint mid = cuts[0].vGetMid(cuts[1]);
    // Width is the length of the cut, height that of the axis. For an axis from 0 to 3000 and a
    // line starting at 500, the middle is written as 1500 - 500 = 1000.
    return CString::Formatted("0,%.2f,%.2f,%.2f,%.2f,%d,%d,%d,%s", L.dPosOf(mid),
                              (m_pntStart.z + m_pntEnd.z) / 2.0 - L.m_pntStart.z, cuts[0].dDist2D(cuts[1]),
                              std::fabs(m_pntStart.z - m_pntEnd.z), -1, -1, -1, m_sLabel.c_str());
  }
  CGPoint x;
  if (!bSegCross(lnGetAxis(), L, 0.0005, x)) return CString();
  // At almost equal directions the cut would stretch along the body without a sensible size.
  if (bParallelDirs(lnGetAxis().dGetDirection(), L.dGetDirection())) return CString();
  CGPoint c;
  if (!bMeetVerticalPlane(lnGetCentreLine(), L, c)) return CString();
  CGLine edges[4];
  vGetEdges(edges);
  CRSectionPnt p[4];
  for (int i = 0; i < 4; ++i) {
    CGPoint m;
    // The edges are taken as infinite lines, so a corner is found even where the cut passes beyond
    // the end of an edge.
    if (!bMeetVerticalPlane(edges[i], L, m)) return CString();
    p[i] = SectionPnt(L, m);
  }
  const CRSectionPnt sc = SectionPnt(L, c);
  if (m_nShape == k3DShapeCylinder) {
    // Opposite edges give the two half axes: a from left to right, b from top to bottom. A level
    // cylinder of radius 100 crossed at 45 degrees gives a = 141.42 and b = 100.
    const double a = dSecDist(p[1], p[3]) / 2.0, b = dSecDist(p[0], p[2]) / 2.0;
    if (std::fabs(a - b) <= 0.1)
      return CString::Formatted("12,%.2f,%.2f,%.2f,-1,-1,-1,%s", sc.pos, sc.h, a, m_sLabel.c_str());
    // The tilt of the ellipse is the direction from the left edge to the right edge within the
    // section.
    const double dir = dNormAngle360(dRadToDeg(std::atan2(p[3].h - p[1].h, p[3].pos - p[1].pos)));
    return CString::Formatted("15,%.2f,%.2f,%.2f,%.2f,%.2f,-1,-1,-1,%s", sc.pos, sc.h, dir, a, b, m_sLabel.c_str());
  }
  bool bUpright = true;
  // One side out of true is enough to leave the rectangle form, which has no place for an angle.
  for (int i = 0; i < 4; ++i) bUpright = bUpright && bAxisParallel(p[i], p[(i + 1) % 4]);
  if (bUpright)
    return CString::Formatted("0,%.2f,%.2f,%.2f,%.2f,%d,%d,%d,%s", sc.pos, sc.h, dSecDist(p[0], p[3]),
                              dSecDist(p[0], p[1]), -1, -1, -1, m_sLabel.c_str());
  // A skewed section is written by its corners, as pairs of position and height in the order of
  // vGetEdges.
  CString sPoints;
  for (int i = 0; i < 4; ++i) {
    if (i) sPoints += ",";
    sPoints += sFmt2(p[i].pos) + "," + sFmt2(p[i].h);
  }
  return CString::Formatted("10,%d,%s,-1,-1,-1,%s", 4, sPoints.c_str(), m_sLabel.c_str());
}

// ---------------------------------------------------------------- object interface

int CR3DDrawingObject::nProperties(CObArray* pSel) {
  CR3DObjectDialogServices* pDialogs = TRService<CR3DObjectDialogServices>::Get();
  if (!pDialogs) return 0;
  CObArray objects;
  // The sheet works on a set of objects, which may be more than this one.
  vGetEditedObjects(this, pSel, objects);
  // The sheet holds the objects until it closes: no undo step may take
  // them away meanwhile.
  CVogDoc* pDoc = pDocOf(*this);
  const int nUndoAllowed = pDoc ? pDoc->m_bUndoAllowed : 0;
  if (pDoc) pDoc->m_bUndoAllowed = 0;
  const bool bOk = pDialogs->bPropertiesDlg(objects);
  if (pDoc) pDoc->m_bUndoAllowed = nUndoAllowed;
  if (!bOk) return 0;
  // Edited sizes or positions can change what is touched, so the crossings are found again, for
  // all objects of the document.
  if (pDoc) vUpdate3DCrossings(*pDoc);
  return 1;
}

void CR3DDrawingObject::vMovePnt(int nPnt, double dx, double dy) {
  // Point 0 is the start and 1 the end, as in the selection methods; other numbers are ignored.
  CGPoint* p = nPnt == 0 ? &m_pntStart : nPnt == 1 ? &m_pntEnd : nullptr;
  if (!p) return;
  p->x += dx;
  p->y += dy;
  vRebuildOutline();
}

void CR3DDrawingObject::vMove(double dx, double dy) {
  for (CGPoint* p : {&m_pntStart, &m_pntEnd}) {
    p->x += dx;
    p->y += dy;
  }
  // Like the other moving methods, this renews the footprint but not the crossings, which stay as
  // they were until vUpdateCrossings runs.
  vRebuildOutline();
}

void CR3DDrawingObject::vMoveDir(double dAngle, double dDist) {
  for (CGPoint* p : {&m_pntStart, &m_pntEnd}) *p = pntPolar(*p, dDist, dAngle);
  vRebuildOutline();
}

void CR3DDrawingObject::vRotate(const CGPoint& centre, double dAngle) {
  for (CGPoint* p : {&m_pntStart, &m_pntEnd}) vRotateAbout(centre, *p, dAngle, *p);
  vRebuildOutline();
}

void CR3DDrawingObject::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  CGPoint* p = nPnt == 0 ? &m_pntStart : nPnt == 1 ? &m_pntEnd : nullptr;
  if (p) vRotateAbout(centre, *p, dAngle, *p);
  vRebuildOutline();
}

void CR3DDrawingObject::vMirror(const CGPoint& pnt, double dAngle) {
  // Mirroring is done as a turn by twice the angle between point and mirror line: a point at 30
  // degrees and a line at 90 give a turn of 120, ending at 150. The height is not mirrored.
  for (CGPoint* p : {&m_pntStart, &m_pntEnd}) vRotateAbout(pnt, *p, 2.0 * (dAngle - dGetDirection(pnt, *p)), *p);
  vRebuildOutline();
}

void CR3DDrawingObject::vTransform(const CGScaleTransform& transform) {
  m_pntStart = transform.pntTransform(m_pntStart);
  m_pntEnd = transform.pntTransform(m_pntEnd);
  vRebuildOutline();
}

void CR3DDrawingObject::vMoveHeight(double dz, CObArray*, BOOL) {
  m_pntStart.z += dz;
  m_pntEnd.z += dz;
  // The footprint vertices are derived from the end points, heights included, so a purely vertical
  // move needs a rebuild too.
  vRebuildOutline();
}

void CR3DDrawingObject::vSelectPntsInRect(const CGRect& rect) {
  CVogDoc* pDoc = pDocOf(*this);
  // Point selection needs the selection class that holds points; with another kind the call does
  // nothing.
  auto* pSel = pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr;
  if (!pSel) return;
  if (rect.bContains(m_pntStart)) pSel->vAddPnt(this, 0);
  if (rect.bContains(m_pntEnd)) pSel->vAddPnt(this, 1);
}

void CR3DDrawingObject::vSelectNearestPnt(const CGPoint& pnt) {
  CVogDoc* pDoc = pDocOf(*this);
  auto* pSel = pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr;
  // The corner indices below make sense for a four-sided footprint only; an upright cylinder has
  // twenty vertices and is left out.
  if (!pSel || m_aVertices.GetSize() != 4) return;
  // Corners 0 and 3 belong to the start and 1 and 2 to the end. On an upright box both ends share
  // one plan point, so a hit there selects both.
  if (pnt.bSame2D(m_pntStart) || pnt.bSame2D(m_aVertices[0]) || pnt.bSame2D(m_aVertices[3])) pSel->vAddPnt(this, 0);
  if (pnt.bSame2D(m_pntEnd) || pnt.bSame2D(m_aVertices[1]) || pnt.bSame2D(m_aVertices[2])) pSel->vAddPnt(this, 1);
}

// Any number other than 0 gives the end point.
void CR3DDrawingObject::vGetPnt(int nPnt, CGPoint& pnt) const { pnt = nPnt == 0 ? m_pntStart : m_pntEnd; }

CRObject* CR3DDrawingObject::pCopy(CObArray*, CObArray*, CObArray*) const { return new CR3DDrawingObject(*this); }

// ---------------------------------------------------------------- plan drawing

void CR3DDrawingObject::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (nMode == 3 || !pCtx->bLayerVisible(nGetLayer())) return;
  // The body comes first, so that the label and the marks lie on top of it.
  CRPolygon::vDraw(pDC, pCtx, nMode, nPass);
  vDrawLabel(pDC, pCtx, nMode);
  if (pCtx->bIsShown(SHOW_3D_CROSSING_MARKS)) vDrawCrossings(pCtx);
}

void CR3DDrawingObject::vDrawLabel(CDC* pDC, CRDrawContext* pCtx, short nMode) {
  CRDrawContext& ctx = *pCtx;
  CDC& dc = *pDC;
  const CGViewTransform& transform = ctx.GetTransform();
  const CGLine centre = lnGetCentreLine();
  CGPoint a = centre.m_pntStart, b = centre.m_pntEnd;
  const double t = dUprightDir(a, b);
  // If the reading direction runs against the object, the ends are swapped so that a comes first
  // in reading order. Angle 180 with text at 0 differs by 180 and swaps.
  if (std::fabs(dAngle180(t - dGetAngle())) > 90.0) std::swap(a, b);
  const double H = dMillimetresToModel(m_dLabelHeight, transform);
  // Measured in a font at angle 0 and then drawn in one at angle t. The font replaced here is the
  // one to put back at the end.
  const CFont measuring = vCreateTypeFont(dc, transform, H, 0.0, 0, 0, 2);
  CFont oldFont = dc.SelectObject(measuring);
  const CSize extent = dc.GetTextExtent(m_sLabel);
  const double W = dDeviceToWorld(extent.cx, dc, transform);
  const double Hm = dDeviceToWorld(extent.cy, dc, transform);
  dc.SelectObject(vCreateTextFont(dc, transform, H, t, 0, 0, false, m_sFontName));

  CGPoint p = m_nLabelAlign == 1 ? a.vGetMid(b) : m_nLabelAlign == 2 ? b : a;
  const double c = dGetHalfWidth();
  // Sides 0 and 2 move the anchor to the edge of the body, above and below in reading direction;
  // side 1 stays on the centre line.
  if (m_nLabelSide == 0)
    p = pntPolar(p, c, t + 90.0);
  else if (m_nLabelSide == 2)
    p = pntPolar(p, c, t - 90.0);
  const bool bDxf = ctx.nGetOutputMode() == DRAWOUT_DXF;
  // In DXF the device aligns the text, so it is not measured for the offset.
  const double wHalf = bDxf ? 0.0 : W / 2.0;
  const double wBack = bDxf ? 60.0 : W + 60.0;
  // Labels beside the body stay within its length, 60 units from the end. On the centre line they
  // go outside it instead: with W = 400 and alignment 0 the text starts 460 before a and ends 60
  // short of it.
  double along = 0.0;
  if (m_nLabelAlign == 1)
    along = -wHalf;
  else if (m_nLabelAlign == 0)
    along = m_nLabelSide != 1 ? 60.0 : -wBack;
  else if (m_nLabelAlign == 2)
    along = m_nLabelSide == 1 ? 60.0 : -wBack;
  p = pntPolar(p, along, t);
  // The text hangs from its top edge, so a label above the body is raised by its full height, one
  // on the centre line by half, and one below not at all.
  const double across = m_nLabelSide == 0 ? Hm : m_nLabelSide == 1 ? Hm / 2.0 : 0.0;
  p = pntPolar(p, across, t + 90.0);

  const UINT nAlign = bDxf ? (m_nLabelAlign == 0   ? TA_RIGHT
                              : m_nLabelAlign == 1 ? TA_CENTER
                                                   : TA_LEFT) |
                                 TA_TOP
                           : TA_LEFT | TA_TOP;
  const UINT nOldAlign = dc.SetTextAlign(nAlign);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
  ctx.pSetObject(this, nMode);
  ctx.vDrawText(p, H, t, m_sLabel);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(nOldBk);
  dc.SetTextAlign(nOldAlign);
  dc.SelectObject(oldFont);

  // A click on the label finds the object.
  if (CRPntBuffer* pBuffer = ctx.GetView().m_pPntBuffer) {
    // The pick segment runs through the text, 0.3 of its height below the top, for its full
    // measured width.
    const CGPoint q = pntPolar(p, 0.3 * Hm, t - 90.0);
    pBuffer->vAddKind4(kLabelPickKind, this, q, pntPolar(q, W, t));
  }
}

void CR3DDrawingObject::vDrawCrossings(CRDrawContext* pCtx) {
  CRDrawContext& ctx = *pCtx;
  // The marks are drawn under record 0, and the former record is set again at the end.
  const short nOldRecord = ctx.nSetRecord(0);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  // The pen is 12 model units thick. At small scales this may come to 0, which GDI draws one pixel
  // wide.
  const int nWidth = std::max(0, nWorldToPixels(12.0, ctx.GetDC(), ctx.GetTransform()));
  ctx.vSelectPen(CPen(PS_SOLID, nWidth, ctx.bUseColours() ? RGB(255, 0, 0) : RGB(0, 0, 0)));
  const double a = dGetAngle();
  for (int i = 0; i < m_arCrossings.GetSize(); ++i) {
    const CGPoint& x = m_arCrossings[i];
    ctx.vDrawCircle(x, 100.0, false);
    // The arms reach 140 from the centre, past the circle of 100, and stand at 45 degrees to the
    // object's direction so that they do not merge with its edges.
    ctx.bDrawLine(pntPolar(x, 140.0, a + 45.0), pntPolar(x, 140.0, a + 225.0));
    ctx.bDrawLine(pntPolar(x, 140.0, a + 135.0), pntPolar(x, 140.0, a - 45.0));
  }
  ctx.nSetRecord(nOldRecord);
}

// ---------------------------------------------------------------- serialization

void CR3DDrawingObject::Serialize(CArchive& ar) {
  CRPolygon::Serialize(ar);
  // The sequence of fields is the file format: reading has to follow writing step by step, and new
  // fields need a version test.
  m_pntStart.Serialize(ar);
  m_pntEnd.Serialize(ar);
  // Holds for storing as well, so an archive of an older version gets neither label font and
  // height nor crossings.
  const bool bNew = ar.nGetVersion() >= kVersion3DObjectLabelFont;
  if (ar.IsStoring()) {
    ar << m_sLabel << m_nLabelAlign << m_nLabelSide << m_nShape << m_dRadius << m_dWidth << m_dHeight << m_nAxisCol
       << m_nAxisRow << static_cast<unsigned int>(m_crBody) << m_nTransparency;
    if (bNew) ar << m_sFontName << m_dLabelHeight;
    if (bNew) m_arCrossings.Serialize(ar);
    return;
  }
  // The colour passes through an unsigned int in both directions, which keeps its size in the file
  // the same.
  unsigned int nBody = 0;
  ar >> m_sLabel >> m_nLabelAlign >> m_nLabelSide >> m_nShape >> m_dRadius >> m_dWidth >> m_dHeight >> m_nAxisCol >>
      m_nAxisRow >> nBody >> m_nTransparency;
  m_crBody = nBody;
  if (bNew) {
    ar >> m_sFontName >> m_dLabelHeight;
    // Emptied first, so nothing from before the load can remain.
    m_arCrossings.RemoveAll();
    m_arCrossings.Serialize(ar);
  }
  // In these older versions, objects without length in plan, the upright ones, get the default
  // grey in place of the colours just read.
  if (ar.nGetVersion() < kVersion3DObjectColours && lnGetAxis().dLength2D() < 0.0005) {
    m_crBody = 0x808080;
    m_fillColor = 0x808080;
    m_PrintColor.vSetColor(0x808080);
  }
}

// ---------------------------------------------------------------- document and renderer

void vUpdate3DCrossings(CVogDoc& doc) {
  CR3DDrawingObjectTypedAr* pObjects = doc.pGet3DDrawingObjectAr();
  if (!pObjects) return;
  // May be null; vUpdateCrossings then still renews the footprint and clears the crossings.
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  for (int i = 0; i < pObjects->GetSize(); ++i)
    if (CR3DDrawingObject* p = pObjects->GetAt(i)) p->vUpdateCrossings(pTrusses);
}

void vDraw3DDrawingObjects(CRRenderer& renderer, int) {
  CVogDoc* pDoc = renderer.pGetDoc();
  CR3DDrawingObjectTypedAr* pObjects = pDoc ? pDoc->pGet3DDrawingObjectAr() : nullptr;
  if (!pObjects) return;
  for (int i = 0; i < pObjects->GetSize(); ++i) {
    const CR3DDrawingObject* p = pObjects->GetAt(i);
    // Layers are tested here because vRender3D itself draws without asking.
    if (p && renderer.bPassesLayer(p->nGetLayer())) p->vRender3D();
  }
}

bool CR3DDrawingObject::bKindOffers(UINT nCmd) const {
  // These answers override those of the polygon class; commands not named here are left to it.
  switch (nCmd) {
    case ID_EDIT_Z_LEVEL:
      return true;
    case ID_EDIT_SCALE:
    case ID_MOVE_TO_BACKGROUND:
      return false;
    default:
      return CRPolygon::bKindOffers(nCmd);
  }
}
