/*
 * Holds roof planes given by a base line and further outline points, with their geometry, drawing
 * and storage. The outline runs base start, base end, then the points, and closes back to the
 * start. vRecalc brings it into counter-clockwise order and places the slope arrow from it;
 * loading a plane ends with that call because neither orientation nor arrow is stored. The plane
 * array writes a class code ahead of each plane so that loading can choose the type.
 */
#include "roof/old_plane.h"

#include <cmath>

#include "document/version_table.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/class_codes.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRPlanePoint, CObject, 1)
IMPLEMENT_SERIAL(CRPlane, CRObject, 1)
IMPLEMENT_SERIAL(CRPlaneMan, CRPlane, 1)
IMPLEMENT_SERIAL(CRPlaneAut, CRPlane, 1)
IMPLEMENT_SERIAL(CRPlaneAr, CRObAr, 1)
IMPLEMENT_DOC_RECORD(CRPlaneAr, pGetPlaneAr, m_Planes)

namespace {

constexpr short kCodePlaneAut = 36;
constexpr short kCodePlaneMan = 60;

}  // namespace

// The plane owns its point objects, so code that empties m_aPoints has to delete them, as vRecalc
// does.
CRPlane::~CRPlane() {
  for (CObject* p : m_aPoints) delete p;
  m_aPoints.RemoveAll();
}

void CRPlane::vGetOutline(CGPointArray& out) const {
  out.Add(m_pntBaseStart);
  out.Add(m_pntBaseEnd);
  for (int i = 0; i < m_aPoints.GetSize(); ++i) out.Add(pntGetPoint(i));
}

bool CRPlane::bCheckOrientation() {
  CGPointArray outline;
  vGetOutline(outline);
  const CGPoint mid((m_pntBaseStart.x + m_pntBaseEnd.x) / 2.0, (m_pntBaseStart.y + m_pntBaseEnd.y) / 2.0, 0.0);
  const double a = ::dGetDirection(m_pntBaseStart, m_pntBaseEnd);
  CGPoint probe;
  // Turning the base middle by -a lays the base along x, so lowering y by 0.1 steps to the right
  // of the base before turning back. For a base (0,0)-(1000,0) the probe is (500,-0.1); if it is
  // not inside, the outline lies to the left and is counter-clockwise.
  vRotateAbout(m_pntBaseStart, mid, -a, probe);
  probe.y -= 0.1;
  vRotateAbout(m_pntBaseStart, probe, a, probe);
  m_bCounterClockwise = nPntInPoly(probe, outline, 0.05) <= 0 ? 1 : 0;
  return m_bCounterClockwise != 0;
}

// Finds the nearest crossing with an edge other than the base, on the outline's side of the base.
// It relies on m_bCounterClockwise, so bCheckOrientation has to run first. Without further points
// the result is p itself; without a crossing it is a default point.
void CRPlane::vOppositeEdgePnt(const CGPoint& p, double dAngle, CGPoint& out) const {
  if (m_aPoints.GetSize() == 0) {
    out = p;
    return;
  }
  out = CGPoint();
  CGPointArray sides;
  sides.Add(m_pntBaseEnd);
  for (int i = 0; i < m_aPoints.GetSize(); ++i) sides.Add(pntGetPoint(i));
  sides.Add(m_pntBaseStart);
  const CGLine base(m_pntBaseStart, m_pntBaseEnd);
  double dBest = -1.0;
  for (int i = 0; i + 1 < sides.GetSize(); ++i) {
    CGPoint x;
    if (!CGLine(sides[i], sides[i + 1]).bCutByDir(p, dAngle, x)) continue;
    const bool bLeft = base.bIsLeft(x);
    if (bLeft != (m_bCounterClockwise != 0)) continue;
    const double d = p.dDist2D(x);
    if (dBest < 0 || d < dBest) {
      dBest = d;
      out = x;
    }
  }
}

bool CRPlane::bNearestCrossing(const CGPoint& p, const CGPoint& q, CGPoint& out) const {
  CGPointArray outline;
  vGetOutline(outline);
  const int n = outline.GetSize();
  double dBest = 100000.0;
  bool bFound = false;
  for (int i = 0; i < n && n > 1; ++i) {
    const CGPoint& a = outline[i];
    const CGPoint& b = outline[(i + 1) % n];
    // Only level edges count, so the height of one end serves for the crossing too. Crossings
    // 100000 or more from p are not reported, and out is untouched when nothing is found.
    if (std::fabs(a.z - b.z) > 0.001) continue;
    CGPoint x;
    if (!bSegIntersect(p, q, a, b, x)) continue;
    const double d = p.dDist2D(x);
    if (d >= dBest) continue;
    dBest = d;
    out = CGPoint(x.x, x.y, a.z);
    bFound = true;
  }
  return bFound;
}

void CRPlane::vRecalc() {
  bCheckOrientation();
  if (!m_bCounterClockwise) {
    CGPointArray all;
    vGetOutline(all);
    for (CObject* p : m_aPoints) delete p;
    m_aPoints.RemoveAll();
    // Entries after the first reversed: the old base end comes first, the old base start last.
    CGPointArray rest;
    // An outline A, B, C, D gives rest D, C, B. The base then runs from B to A and the points are
    // D, C, so the order is B, A, D, C. The corners were copied into all beforehand, since the
    // point objects are already deleted.
    for (int i = all.GetSize() - 1; i >= 1; --i) rest.Add(all[i]);
    m_pntBaseEnd = all[0];
    m_pntBaseStart = rest[rest.GetSize() - 1];
    for (int i = 0; i + 1 < rest.GetSize(); ++i) m_aPoints.Add(new CRPlanePoint(rest[i]));
    m_bCounterClockwise = 1;
  }
  const double s = m_dPitch < 0 ? -1.0 : 1.0;
  // A base of practically no length has no direction, so angle 0 is used.
  const bool bShort =
      std::fabs(m_pntBaseStart.x - m_pntBaseEnd.x) < 0.0001 && std::fabs(m_pntBaseStart.y - m_pntBaseEnd.y) < 0.0001;
  const double a = bShort ? 0.0 : ::dGetDirection(m_pntBaseStart, m_pntBaseEnd);
  const CGPoint m((m_pntBaseStart.x + m_pntBaseEnd.x) / 2.0, (m_pntBaseStart.y + m_pntBaseEnd.y) / 2.0, 0.0);
  CGPoint r;
  vOppositeEdgePnt(m, a + 90.0, r);
  const CGPoint c((m.x + r.x) / 2.0, (m.y + r.y) / 2.0, 0.0);
  // Offsets are in a frame turned with the base, centred halfway between the base middle and the
  // opposite edge. For angle 0 and centre (500,400) the arrow runs from (500,950) to (500,-150),
  // towards the base; a negative pitch reverses it.
  const auto place = [&](double x, double y, CGPoint& out) { vRotateAbout(c, CGPoint(c.x + x, c.y + y, 0.0), a, out); };
  place(0, 550 * s, m_pntArrowStart);
  place(0, -550 * s, m_pntArrowTip);
  place(-100, -350 * s, m_pntHeadA);
  place(100, -350 * s, m_pntHeadB);
}

void CRPlane::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << static_cast<short>(m_aPoints.GetSize());
    for (CObject* p : m_aPoints) p->Serialize(ar);
    ar << m_dPitch << m_dHeight;
    m_pntBaseStart.Serialize(ar);
    m_pntBaseEnd.Serialize(ar);
    if (v >= kVerObjectLayer) ar << static_cast<short>(nGetLayer());
    return;
  }
  short n = 0;
  ar >> n;
  if (n > 0) ar.CheckCount(static_cast<ULONGLONG>(n), 24);
  for (short i = 0; i < n; ++i) {
    auto* p = new CRPlanePoint;
    // Added before it is read, so the plane's destructor frees the point even if reading throws.
    m_aPoints.Add(p);
    p->Serialize(ar);
  }
  ar >> m_dPitch >> m_dHeight;
  m_pntBaseStart.Serialize(ar);
  m_pntBaseEnd.Serialize(ar);
  if (v >= kVerObjectLayer) {
    short nLayer = 0;
    ar >> nLayer;
    vSetLayer(nLayer);
  }
  vRecalc();
}

// Takes the plane out of the document's array without deleting it; the array's destructor will no
// longer free it.
void CRPlane::vOnRemove(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  if (CRPlaneAr* pPlanes = p ? p->pGetPlaneAr() : nullptr) {
    const int i = pPlanes->Find(this);
    if (i >= 0) pPlanes->RemoveAt(i);
  }
}

void CRPlane::vGetExtent(CGExtent& extent) const {
  CGPointArray outline;
  vGetOutline(outline);
  for (const CGPoint& p : outline) {
    extent.m_X.vAdd(p.x);
    extent.m_Y.vAdd(p.y);
  }
}

void CRPlane::vSetRefPnt(const CGPoint& pnt) {
  // The shift is taken first because the base start is itself moved in the loop. The arrow points
  // move along, so no vRecalc is needed.
  const double dx = pnt.x - m_pntBaseStart.x;
  const double dy = pnt.y - m_pntBaseStart.y;
  for (CGPoint* p : {&m_pntBaseStart, &m_pntBaseEnd, &m_pntArrowStart, &m_pntArrowTip, &m_pntHeadA, &m_pntHeadB}) {
    p->x += dx;
    p->y += dy;
  }
  for (CObject* o : m_aPoints) {
    static_cast<CRPlanePoint*>(o)->m_pnt.x += dx;
    static_cast<CRPlanePoint*>(o)->m_pnt.y += dy;
  }
}

void CRPlane::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pCtx || (nMode != 3 && !pCtx->bLayerVisible(nGetLayer()))) return;
  const CPen green(PS_SOLID, 1, RGB(0, 255, 0));
  pCtx->nSetColor(8);
  pCtx->pSetObject(this, nMode);
  if (nMode == 0) pCtx->nSetRecord(1);
  if (nMode == 1 && !m_bDashedNext) {
    pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  } else if (nMode == 1) {
    pCtx->vSelectPen(green);
    pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
  } else {
    pCtx->vSelectPen(green);
    pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  }
  if (m_aPoints.GetSize() > 0) {
    CGPointArray outline;
    vGetOutline(outline);
    for (int i = 0; i < outline.GetSize(); ++i) pCtx->bDrawLine(outline[i], outline.vGetNext(i));
    if (pCtx->bIsShown(SHOW_ROOF_ARROWS)) {
      pCtx->nSetColor(9);
      pCtx->bDrawLine(m_pntArrowStart, m_pntArrowTip);
      if (nMode == 1) {
        pCtx->vSelectPen(green);
        pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
      }
      pCtx->bDrawLine(m_pntHeadA, m_pntHeadB);
      pCtx->nSetRecord(0);
      pCtx->bDrawLine(m_pntArrowTip, m_pntHeadA);
      pCtx->bDrawLine(m_pntHeadB, m_pntArrowTip);
    }
  }
  // The flag ends the recursion: the first pass in mode 1 sets it and calls vDraw again, and the
  // second pass clears it. Other modes clear it too, so the next mode 1 call starts with the white
  // pass.
  if (nMode != 1) {
    m_bDashedNext = 0;
  } else if (m_bDashedNext) {
    m_bDashedNext = 0;
  } else {
    // One edit-mode call erases in white, then draws dashed.
    m_bDashedNext = 1;
    vDraw(pDC, pCtx, nMode, nPass);
  }
}

// The array owns its planes and frees those still in it.
CRPlaneAr::~CRPlaneAr() {
  for (CObject* p : *this) delete p;
  RemoveAll();
}

void CRPlaneAr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<short>(GetSize());
    for (CObject* p : *this) {
      ar << nGetClassCode(p);
      p->Serialize(ar);
    }
    return;
  }
  short n = 0;
  ar >> n;
  if (n > 0) ar.CheckCount(static_cast<ULONGLONG>(n), 2);
  for (short i = 0; i < n; ++i) {
    short nCode = 0;
    ar >> nCode;
    if (nCode == kCodePlaneAut) {
      Add(new CRPlaneAut);
    } else if (nCode == kCodePlaneMan) {
      auto* p = new CRPlaneMan;
      // The plane joins the array before its record is read, so it is not lost if reading throws.
      Add(p);
      p->Serialize(ar);
    } else {
      // Reading on would take the next bytes for a plane record.
      ar.Fail(CArchiveException::badClass, CString::Formatted("old plane of class code %d", nCode));
    }
  }
}
