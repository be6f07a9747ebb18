/*
 * Works out where a dimension's points lie from references to points on other objects, and copies,
 * rebuilds and stores those references. Each kind of point handles its references in slot order,
 * and that order is also the file layout. A point gets its references from its constructor or
 * through vSerializeID when loaded; pCopy duplicates them, and pRebuildMPoint asks the referenced
 * objects for new ones. Rebuilt references are registered with their objects at once, while a copy
 * needs a later vRegisterRefs. Two checks exist: bIsBound judges the present state,
 * bIsValidAfterLoad also weighs the file version.
 */
#include "annotation/mpoint.h"

#include <cmath>

#include "annotation/annotation_services.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/version_gates.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRMPoint, CObject, 1)
IMPLEMENT_SERIAL(CRMPointEnd, CRMPoint, 1)
IMPLEMENT_SERIAL(CRMPointMiddle, CRMPoint, 1)
IMPLEMENT_SERIAL(CRMPointInter, CRMPoint, 1)

namespace {

bool bPresentAndValid(const CRID* p) { return p && p->bIsValid(); }

// An absent reference stays absent in the copy, so a partly filled point keeps its gaps in the
// same slots.
CRID* pCopyRef(const CRID* p) { return p ? p->pCopy() : nullptr; }

bool bRefersTo(const CRID* p, const CObArray& objects) { return p && p->pGetObj() && objects.Find(p->pGetObj()) >= 0; }

// Makes the referenced object aware of the reference. A null reference, or one without an object,
// is skipped, so callers can pass any slot.
void vRegister(CRID* p) {
  if (p && p->pGetObj()) p->pGetObj()->vAddRef(p);
}

// A fresh reference to the object of the source's reference n at its present point.
CRID* pRebuildRef(const CRMPoint& source, short n) {
  // A source of another kind may lack reference n and yield null, which leaves that slot of the
  // new point empty.
  const CRID* p = source.pGetID(n);
  if (!p || !p->pGetObj()) return nullptr;
  CGPoint pnt;
  p->vGetPnt(pnt);
  // The object may offer no reference at that point, as a polygon does away from its vertices;
  // null then passes through vRegister unharmed.
  CRID* pNew = p->pGetObj()->pGetID(pnt);
  vRegister(pNew);
  return pNew;
}

bool bBuildingPart(const CRID* p) { return p && p->pGetObj() && p->pGetObj()->bIsBuildingPart(); }

// The point where line p1-p2 meets line p3-p4 (z = 0), and whether it lies on
// both segments; the midpoint of p1 and p3 for parallel lines.
bool bIntersection(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, const CGPoint& p4, CGPoint& out) {
  // The cross product of the two directions: its size is both lengths times the sine of the angle
  // between them. For (0,0)-(10,0) and (4,-5)-(4,5) it is -100, so the lines cross.
  const double d = (p1.y - p2.y) * (p3.x - p4.x) - (p1.x - p2.x) * (p3.y - p4.y);
  // Long lines can pass the cross product test though nearly parallel: a rise of 0.0009 against a
  // length of 1000 already gives 0.9. These two tests catch such pairs along the axes.
  const bool bHorizontal = std::fabs(p1.y - p2.y) < 0.001 && std::fabs(p3.y - p4.y) < 0.001;
  const bool bVertical = std::fabs(p1.x - p2.x) < 0.001 && std::fabs(p3.x - p4.x) < 0.001;
  if (std::fabs(d) <= 0.01 || bHorizontal || bVertical) {
    out = CGPoint((p1.x + p3.x) / 2.0, (p1.y + p3.y) / 2.0, 0.0);
    return false;
  }
  CGPoint x;
  if (!bIntersectDir(p1, dGetDirection(p1, p2), p3, dGetDirection(p3, p4), x)) {
    out = CGPoint((p1.x + p3.x) / 2.0, (p1.y + p3.y) / 2.0, 0.0);
    return false;
  }
  // Must be set before bOnSeg runs, because the lambda measures its distances to out.
  out = CGPoint(x.x, x.y, 0.0);
  const auto bOnSeg = [&](const CGPoint& a, const CGPoint& b) {
    const double ab = a.dDist2D(b);
    const double ax = a.dDist2D(out);
    const double bx = b.dDist2D(out);
    // The point is on the segment when its distances to both ends add up to the length, within
    // 0.0005. On a segment of length 10, distances 4 and 6 pass; 12 and 2 fail.
    return ax <= ab + 0.0005 && bx <= ab + 0.0005 && std::fabs(ab - ax - bx) <= 0.0005;
  };
  return bOnSeg(p1, p2) && bOnSeg(p3, p4);
}

}  // namespace

// -------------------------------------------------------------- reference slots

CRID* pCreateIDByCode(short nCode, int nVersion) {
  // The caller owns the new, still empty reference and has to fill it, as vSerializeID does with
  // Serialize. The version matters for just two codes, whose meaning depends on which files they
  // come from.
  switch (nCode) {
    case kClassIDWall:
      return new CRIDWall;
    case kClassIDTruss:
      return new CRIDTruss;
    case kClassIDRoofSurface:
      return new CRIDRoofSurface;
    case 65:  // an old roof-surface reference, in files of version 116 only
      return nVersion == 116 ? new CRIDRoofSurface : nullptr;
    case kClassIDLine:
      return new CRIDLine;
    case kClassIDOpening:
      return new CRIDOpening;
    case kClassIDRectangle:
      return new CRIDRectangle;
    case kClassIDCircle:
      return new CRIDCircle;
    case kClassIDArc:
      return new CRIDArc;
    case kClassIDCassette:
      return new CRIDCassette;
    case kClassIDPolygon:
      return new CRIDPolygon;
    // Files of 438 to 450 wrote polygon references without their code.
    case kClassNone:
      return nVersion >= 438 && nVersion <= 450 ? new CRIDPolygon : nullptr;
    default:
      return nullptr;
  }
}

void vSerializeID(CArchive& ar, CRID*& pRef) {
  if (ar.IsStoring()) {
    // A null reference is written as code 0 with no data after it, so the slot still takes its
    // place in the sequence.
    const short nCode = pRef ? nGetClassCode(pRef) : 0;
    ar << nCode;
    if (nCode != 0) pRef->Serialize(ar);
    return;
  }
  short nCode = 0;
  ar >> nCode;
  CRID* p = pCreateIDByCode(nCode, ar.nGetVersion());
  // Without a reference for the code, nothing more is read and pRef keeps its earlier value.
  if (!p) return;
  try {
    p->Serialize(ar);
  } catch (...) {
    delete p;
    throw;
  }
  // The old reference is given up only after the new one has loaded completely; if loading throws,
  // pRef still holds the old one and the new one is freed above.
  delete pRef;
  pRef = p;
}

bool bRefsValidForVersion(int nVersion, const CRID* const* ppRefs, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const CRID* p = ppRefs[i];
    if (!p) return false;
    // Arc references are refused for versions before this gate, even when they are otherwise
    // valid.
    if (nVersion < kVerTiltUnturnedArcPoints && nGetClassCode(p) == kClassIDArc) return false;
    if (!p->bIsValid()) return false;
  }
  return true;
}

// The caller owns the result. A non-null point may still have empty slots, because pRebuildRef can
// return null, so test bIsBound before relying on it.
CRMPoint* pRebuildMPoint(short nCode, const CRMPoint& source) {
  switch (nCode) {
    case kClassMPointEnd:
      return CRMPointEnd::pRebuild(source);
    case kClassMPointMiddle:
      return CRMPointMiddle::pRebuild(source);
    case kClassMPointInter:
      return CRMPointInter::pRebuild(source);
    default:
      return nullptr;
  }
}

// -------------------------------------------------------------------- CRMPoint

CRMPoint::~CRMPoint() { delete m_pRef1; }

// The plain base class counts as neither bound nor valid and its pCopy gives null; the derived
// kinds supply the real answers.
bool CRMPoint::bIsBound() const { return false; }
bool CRMPoint::bIsValidAfterLoad(int) const { return false; }

void CRMPoint::vGetPnt(CGPoint& pnt) const {
  if (m_pRef1 && m_pRef1->pGetObj()) m_pRef1->vGetPnt(pnt);
}

// The slot number is ignored, and CRMPointEnd inherits this. Rebuilding an end point as a middle
// point therefore takes both references from the same one.
CRID* CRMPoint::pGetID(short) const { return m_pRef1; }

bool CRMPoint::bRefersToAny(const CObArray& objects) const { return bRefersTo(m_pRef1, objects); }

CRMPoint* CRMPoint::pCopy() const { return nullptr; }

void CRMPoint::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  if (m_pRef1) m_pRef1->vReplaceRef(pOld, pNew);
}

void CRMPoint::vRegisterRefs() { vRegister(m_pRef1); }

// Tests the point's own position, through the virtual vGetPnt, against the faces of the truss that
// reference 1 names. nFace is written only on success.
bool CRMPoint::bGetTrussFace(int& nFace) const {
  CRAnnotationTrussServices* pTrusses = TRService<CRAnnotationTrussServices>::Get();
  if (!m_pRef1 || nGetClassCode(m_pRef1) != kClassIDTruss || !m_pRef1->pGetObj() || !pTrusses) return false;
  CGPoint p;
  vGetPnt(p);
  for (int i = 0; i < 3; ++i) {
    CGPoint q;
    double a = 0.0;
    if (!pTrusses->bTrussFacePoint(*m_pRef1->pGetObj(), i, q, a)) continue;
    CGPoint r;
    // Turning the point by -a about the face point lays the face direction along x, so y shows the
    // distance from the face line. With q (0,0), a 90 and p (0,5), r is (5,0): on the face. The
    // first match wins where faces meet.
    vRotateAbout(q, p, -a, r);
    if (std::fabs(r.y - q.y) < 0.1) {
      nFace = i;
      return true;
    }
  }
  return false;
}

void CRMPoint::Serialize(CArchive& ar) { vSerializeID(ar, m_pRef1); }

// ----------------------------------------------------------------- CRMPointEnd

CRMPointEnd* CRMPointEnd::pRebuild(const CRMPoint& source) { return new CRMPointEnd(pRebuildRef(source, 1)); }

bool CRMPointEnd::bIsBound() const { return bPresentAndValid(m_pRef1); }

bool CRMPointEnd::bIsValidAfterLoad(int nVersion) const {
  const CRID* refs[] = {m_pRef1};
  return bRefsValidForVersion(nVersion, refs, 1);
}

CRMPoint* CRMPointEnd::pCopy() const { return new CRMPointEnd(pCopyRef(m_pRef1)); }

bool CRMPointEnd::bIsBuildingPart() const { return bBuildingPart(m_pRef1); }

// -------------------------------------------------------------- CRMPointMiddle

CRMPointMiddle::~CRMPointMiddle() { delete m_pRef2; }

CRMPointMiddle* CRMPointMiddle::pRebuild(const CRMPoint& source) {
  return new CRMPointMiddle(pRebuildRef(source, 1), pRebuildRef(source, 2));
}

bool CRMPointMiddle::bIsBound() const { return bPresentAndValid(m_pRef1) && bPresentAndValid(m_pRef2); }

bool CRMPointMiddle::bIsValidAfterLoad(int nVersion) const {
  const CRID* refs[] = {m_pRef1, m_pRef2};
  return bRefsValidForVersion(nVersion, refs, 2);
}

void CRMPointMiddle::vGetPnt(CGPoint& pnt) const {
  // Both objects are needed before either point is read; with one missing, pnt stays as the caller
  // set it.
  if (!m_pRef1 || !m_pRef2 || !m_pRef1->pGetObj() || !m_pRef2->pGetObj()) return;
  CGPoint a;
  CGPoint b;
  m_pRef1->vGetPnt(a);
  m_pRef2->vGetPnt(b);
  pnt = a.vGetMid(b);
}

CRID* CRMPointMiddle::pGetID(short n) const { return n == 1 ? m_pRef1 : n == 2 ? m_pRef2 : nullptr; }

bool CRMPointMiddle::bRefersToAny(const CObArray& objects) const {
  return bRefersTo(m_pRef1, objects) || bRefersTo(m_pRef2, objects);
}

CRMPoint* CRMPointMiddle::pCopy() const { return new CRMPointMiddle(pCopyRef(m_pRef1), pCopyRef(m_pRef2)); }

void CRMPointMiddle::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  if (m_pRef1) m_pRef1->vReplaceRef(pOld, pNew);
  if (m_pRef2) m_pRef2->vReplaceRef(pOld, pNew);
}

void CRMPointMiddle::vRegisterRefs() {
  vRegister(m_pRef1);
  vRegister(m_pRef2);
}

// Both ends must belong to building parts. CRMPointInter has no override and keeps the base
// answer, false.
bool CRMPointMiddle::bIsBuildingPart() const { return bBuildingPart(m_pRef1) && bBuildingPart(m_pRef2); }

void CRMPointMiddle::Serialize(CArchive& ar) {
  vSerializeID(ar, m_pRef1);
  vSerializeID(ar, m_pRef2);
}

// --------------------------------------------------------------- CRMPointInter

CRMPointInter::~CRMPointInter() {
  // Reference 1 is left to the base destructor, which runs after this one.
  delete m_pRef2;
  delete m_pRef3;
  delete m_pRef4;
}

CRMPointInter* CRMPointInter::pRebuild(const CRMPoint& source) {
  return new CRMPointInter(pRebuildRef(source, 1), pRebuildRef(source, 2), pRebuildRef(source, 3),
                           pRebuildRef(source, 4));
}

bool CRMPointInter::bIsBound() const {
  for (const CRID* p : {m_pRef1, m_pRef2, m_pRef3, m_pRef4})
    if (!bPresentAndValid(p)) return false;
  // The presence check above has to come first, since the references are used here without further
  // tests. Parallel lines or a crossing outside either segment make the point unbound.
  CGPoint p1, p2, p3, p4, x;
  m_pRef1->vGetPnt(p1);
  m_pRef2->vGetPnt(p2);
  m_pRef3->vGetPnt(p3);
  m_pRef4->vGetPnt(p4);
  return bIntersection(p1, p2, p3, p4, x);
}

bool CRMPointInter::bIsValidAfterLoad(int nVersion) const {
  const CRID* refs[] = {m_pRef1, m_pRef2, m_pRef3, m_pRef4};
  return bRefsValidForVersion(nVersion, refs, 4);
}

void CRMPointInter::vGetPnt(CGPoint& pnt) const {
  for (const CRID* p : {m_pRef1, m_pRef2, m_pRef3, m_pRef4})
    if (!p || !p->pGetObj()) return;
  CGPoint p1, p2, p3, p4;
  m_pRef1->vGetPnt(p1);
  m_pRef2->vGetPnt(p2);
  m_pRef3->vGetPnt(p3);
  m_pRef4->vGetPnt(p4);
  // The result is ignored on purpose of position: pnt is set even when the segments miss each
  // other. Segments (0,0)-(10,0) and (4,2)-(4,8) give (4,0), although bIsBound is false.
  bIntersection(p1, p2, p3, p4, pnt);
}

CRID* CRMPointInter::pGetID(short n) const {
  switch (n) {
    case 1:
      return m_pRef1;
    case 2:
      return m_pRef2;
    case 3:
      return m_pRef3;
    case 4:
      return m_pRef4;
    default:
      return nullptr;
  }
}

bool CRMPointInter::bRefersToAny(const CObArray& objects) const {
  for (const CRID* p : {m_pRef1, m_pRef2, m_pRef3, m_pRef4})
    if (bRefersTo(p, objects)) return true;
  return false;
}

CRMPoint* CRMPointInter::pCopy() const {
  return new CRMPointInter(pCopyRef(m_pRef1), pCopyRef(m_pRef2), pCopyRef(m_pRef3), pCopyRef(m_pRef4));
}

void CRMPointInter::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  if (m_pRef1) m_pRef1->vReplaceRef(pOld, pNew);
  for (CRID* p : {m_pRef2, m_pRef3, m_pRef4}) {
    if (!p) break;
    p->vReplaceRef(pOld, pNew);
  }
}

void CRMPointInter::vRegisterRefs() {
  for (CRID* p : {m_pRef1, m_pRef2, m_pRef3, m_pRef4}) vRegister(p);
}

void CRMPointInter::Serialize(CArchive& ar) {
  // The base Serialize is not called, since slot 1 is written here; the four slots must keep this
  // order to match stored files.
  vSerializeID(ar, m_pRef1);
  vSerializeID(ar, m_pRef2);
  vSerializeID(ar, m_pRef3);
  vSerializeID(ar, m_pRef4);
}
