// Where a brace lies: its ends on the joints of its trusses, the roof under
// it, and how its section is turned and shifted in 3-D.
#include <algorithm>
#include <cmath>
#include <memory>

#include "bracing/brace.h"
#include "bracing/brace_factory.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "bracing/joint_read_scope.h"
#include "document/vogdoc.h"
#include "exchange/kbw_joint.h"
#include "geometry/plane.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace {

double dRad(double d) { return d * dPI / 180.0; }
double dDeg(double r) { return r * 180.0 / dPI; }
double dCos(double d) { return std::cos(dRad(dNormAngle360(d))); }
double dSin(double d) { return std::sin(dRad(dNormAngle360(d))); }

// Compares addresses without calling into the truss, so vUpdateEnds and vEndMove can test a stored
// pointer before they use it.
bool bTrussInDocument(CVogDoc* pDoc, const CRTruss* pTruss) {
  CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return false;
  for (CObject* o : *pTrusses)
    if (o == pTruss) return true;
  return false;
}

// The direction of (a, b) in degrees in [0, 360); 0 when both are tiny.
double dVectorAngle(double a, double b) {
  if (std::fabs(a) < 0.0001 && std::fabs(b) < 0.0001) return 0;
  return dNormAngle360(dDeg(std::atan2(b, a)));
}

double dBaseDirection(const CRRoofSurface& s) {
  CGLine base;
  s.vGetBaseLine(base);
  return dGetDirection(base.m_pntStart, base.m_pntEnd);
}

bool bHasJoints(const CRTruss& truss) {
  CRKbwJointAr storage;
  return !rReadTrussJointsOnce(truss, storage).empty();
}

}  // namespace

void vReadJoints(const CRTruss& truss, CRKbwJointAr& joints) {
  CRKbwJointAr storage;
  // The result is either the local storage, whose joints may be moved out, or a list held by a
  // scope, which other readers still need and which is therefore copied.
  const CRKbwJointAr& read = rReadTrussJointsOnce(truss, storage);
  // Added after what the list holds, copies of what a scope holds.
  for (const std::unique_ptr<CRKbwJoint>& j : read)
    joints.push_back(&read == &storage ? std::make_unique<CRKbwJoint>(std::move(*j))
                                       : std::make_unique<CRKbwJoint>(*j));
}

// Returns the index of the nearest joint less than 10 away, or -1. Distance is taken along the
// truss and in height: a point 6 along and 8 up from a joint is exactly 10 away and finds nothing.
// Of two joints equally near, the first wins.
int nFindJointAt(const CRTruss& truss, const CGPoint& pnt) {
  CRKbwJointAr storage;
  const CRKbwJointAr& joints = rReadTrussJointsOnce(truss, storage);
  const CGPoint base = truss.pntGetKbwOrigin(0, -1);
  const double dDir = truss.dGetAngle();
  // Compared in the truss's own plane: a brace end lies on the face of the
  // truss, beside the joint rather than on it.
  const double ux = dCos(dDir), uy = dSin(dDir);
  const double dAlong = (pnt.x - base.x) * ux + (pnt.y - base.y) * uy;
  int nBest = -1;
  double dBest = 10;
  for (size_t i = 0; i < joints.size(); ++i) {
    const CGPoint j = joints[i]->pntGetPoint(base, dDir);
    const double dJointAlong = (j.x - base.x) * ux + (j.y - base.y) * uy;
    const double d = std::hypot(dAlong - dJointAlong, pnt.z - j.z);
    if (d < dBest) dBest = d, nBest = static_cast<int>(i);
  }
  return nBest;
}

// False leaves pnt untouched and has two causes, an index outside the list or a design that gave
// no joints. vUpdateEnds tells them apart with bHasJoints.
bool bGetJointPnt(const CRTruss& truss, int nJoint, bool bSecond, CGPoint& pnt) {
  if (nJoint < 0) return false;
  CRKbwJointAr storage;
  const CRKbwJointAr& joints = rReadTrussJointsOnce(truss, storage);
  if (nJoint >= static_cast<int>(joints.size())) return false;
  const CGPoint base = truss.pntGetKbwOrigin(0, -1);
  const double dDir = truss.dGetAngle();
  pnt = bSecond ? joints[nJoint]->pntGetSecondPoint(base, dDir) : joints[nJoint]->pntGetPoint(base, dDir);
  return true;
}

// Compares the heights of the surfaces at the point itself; null when no roof surface lies there.
CRRoofSurface* pGetLowestSurfaceAt(const CVogDoc* pDoc, const CGPoint& pnt) {
  CObArray surfaces;
  vFindSurfacesAt(pDoc, pnt, surfaces, false);
  CRRoofSurface* pLowest = nullptr;
  double dLowest = 0;
  for (CObject* o : surfaces) {
    auto* s = dynamic_cast<CRRoofSurface*>(o);
    if (!s) continue;
    CGPoint p = pnt;
    s->vSetPointHeight(p);
    if (!pLowest || p.z < dLowest) pLowest = s, dLowest = p.z;
  }
  return pLowest;
}

double dGetRoofHeightAt(const CVogDoc* pDoc, const CGPoint& pnt) {
  CObArray surfaces;
  vFindSurfacesAt(pDoc, pnt, surfaces, false);
  bool bFound = false;
  double dLowest = pnt.z;
  for (CObject* o : surfaces) {
    auto* s = dynamic_cast<CRRoofSurface*>(o);
    if (!s) continue;
    CGPoint p = pnt;
    s->vSetPointHeight(p);
    // Surfaces more than 5 below the point do not count as the roof over it. For a point at 3000
    // with surfaces at 2990, 2996 and 3400 the result is 2996; with none left the point keeps its
    // own height.
    if (p.z < pnt.z - 5) continue;
    if (!bFound || p.z < dLowest) dLowest = p.z, bFound = true;
  }
  return bFound ? dLowest : pnt.z;
}

void CRBrace::vBindEnd(int nEnd, CRTruss* pTruss) {
  const CGPoint& p = (nEnd & 1) ? m_pntEnd : m_pntStart;
  // With no joint near enough the end is bound to the truss with index -1, and vUpdateEnds then
  // leaves it where it is.
  vBindEnd(nEnd, pTruss, pTruss ? nFindJointAt(*pTruss, p) : -1);
}

// The first bound end with a usable joint decides and the other is not consulted. If neither has
// one, the chord plane keeps its value.
void CRBrace::vTakeChordFromJoint() {
  if (m_nType != 0) return;
  for (int n = 0; n < 2; ++n) {
    if (!m_bBound[n] || !m_pTruss[n] || m_nJoint[n] < 0) continue;
    CRKbwJointAr storage;
    const CRKbwJointAr& joints = rReadTrussJointsOnce(*m_pTruss[n], storage);
    if (m_nJoint[n] >= static_cast<int>(joints.size()) || !joints[m_nJoint[n]]) continue;
    // A joint's longitudinal brace lies in the chord plane its side names.
    m_nChordPlane = joints[m_nJoint[n]]->nGetSide();
    return;
  }
}

void CRBrace::vUpdateEnds() {
  CGPoint* ends[2] = {&m_pntStart, &m_pntEnd};
  for (int n = 0; n < 2; ++n) {
    if (!m_bBound[n] || !m_pTruss[n]) continue;
    // This test must come before any use of the truss, since the brace may still point to one that
    // has left the document.
    if (!bTrussInDocument(pDocOf(*this), m_pTruss[n])) {
      vUnbindEnd(n);
      continue;
    }
    if (m_nJoint[n] < 0) continue;
    CGPoint p;
    if (!bGetJointPnt(*m_pTruss[n], m_nJoint[n], bIsWindBrace(), p)) {
      // A truss whose design data cannot be read now (no design file in a
      // viewer package, a folder not reachable) keeps the binding: only a
      // joint missing from a design that was read unbinds the end.
      if (bHasJoints(*m_pTruss[n])) vUnbindEnd(n);
      continue;
    }
    // A joint gives the height of the truss, but a brace of type 6 ends at the roof, so only its
    // height is replaced.
    if (m_nType == 6) p.z = dGetRoofHeightAt(pDocOf(*this), p);
    *ends[n] = p;
  }
}

// Clears just the bound flags. The trusses and joint indices stay, because vEndMove needs them to
// decide whether an end is still on its joint.
void CRBrace::vBeginMove() { m_bBound[0] = m_bBound[1] = false; }

void CRBrace::vEndMove() {
  const CGPoint* ends[2] = {&m_pntStart, &m_pntEnd};
  for (int n = 0; n < 2; ++n) {
    if (m_bBound[n] || !m_pTruss[n]) continue;
    if (!bTrussInDocument(pDocOf(*this), m_pTruss[n]) || m_nJoint[n] < 0) {
      vUnbindEnd(n);
      continue;
    }
    CGPoint p;
    // A joint that cannot be computed now keeps its truss and index.
    if (!bGetJointPnt(*m_pTruss[n], m_nJoint[n], bIsWindBrace(), p)) continue;
    // Measured in plan, so an end that vUpdateEnds lifted to the roof height still matches its
    // joint.
    if (p.dDist2D(*ends[n]) < 10)
      m_bBound[n] = true;
    else
      vUnbindEnd(n);
  }
}

bool CRBrace::bTypeShown() const {
  CVogDoc* pDoc = pDocOf(*this);
  const CRBraceSettings* p = pDoc ? pDoc->pGetBraceSettings() : nullptr;
  // Without settings in the document the defaults of a fresh CRBraceSettings decide.
  return p ? p->bGetShown(m_nType) : CRBraceSettings().bGetShown(m_nType);
}

CRCassette* CRBrace::pGetCassette() const {
  CVogDoc* pDoc = pDocOf(*this);
  CRCassetteAr* pCassettes = pDoc ? pDoc->pGetCassetteAr() : nullptr;
  if (!pCassettes) return nullptr;
  for (int i = 0; i < pCassettes->GetSize(); ++i)
    if (CRCassette* c = pCassettes->pGetCassette(i); c && c->m_aBraces.bAnyUsedBy(const_cast<CRBrace*>(this))) return c;
  return nullptr;
}

// The angle lies in [0, 360), so a falling brace gives a large value: 1000 down over 1000 in plan
// is 315, not -45.
double CRBrace::dGetPitch() const { return dVectorAngle(m_pntStart.dDist2D(m_pntEnd), m_pntEnd.z - m_pntStart.z); }

// A rectangle on the face at y = t / 2, running from 0 to L along x and centred on z = 0, with its
// corners in order round the edge.
void CRBrace::vSideOutline(double L, double t, double w, CGPointArray& out) {
  out.RemoveAll();
  out.Add(CGPoint(0, t / 2, -w / 2));
  out.Add(CGPoint(L, t / 2, -w / 2));
  out.Add(CGPoint(L, t / 2, w / 2));
  out.Add(CGPoint(0, t / 2, w / 2));
}

// A vertical brace has no direction in plan, so it is turned square to its first truss, else to
// its second, else along the base line of the lowest roof at its end.
double CRBrace::dGetPlanRotation() const {
  if (m_pntStart.bSame2D(m_pntEnd)) {
    if (m_pTruss[0]) return m_pTruss[0]->dGetAngle() - 90;
    if (m_pTruss[1]) return m_pTruss[1]->dGetAngle() - 90;
    if (const CRRoofSurface* s = pGetLowestSurfaceAt(pDocOf(*this), m_pntEnd)) return dBaseDirection(*s);
  }
  return dGetAngle();
}

// S is the slope and R the turn of the section about the brace's axis. Both stay 0 for the types
// excluded here and where no roof is found.
void CRBrace::vGetSectionAngles(double& S, double& R) const {
  S = R = 0;
  if (m_nType == 3 || m_nType == 7 || bIsFloorBrace()) return;
  CGPoint q;
  // The roof is looked up 100 back from the end towards the start, so that the surface under the
  // brace is found rather than one that merely meets its end.
  vPolarPnt(m_pntEnd, 100, dGetDirection(m_pntEnd, m_pntStart), q);
  q.z = m_pntEnd.z;
  const CRRoofSurface* F = pGetLowestSurfaceAt(pDocOf(*this), q);
  if (!F) return;
  const double dPitch = F->dGetPlaneAngle();
  const double dAxis = dGetAngle();
  if (m_nType == 13) {
    R = dPitch;
    // The sign comes from the roof heights at q and at a point 100 to its side: R is negative
    // where the roof falls towards dAxis + 90.
    CGPoint q2;
    vPolarPnt(q, 100, dAxis + 90, q2);
    F->vSetPointHeight(q);
    F->vSetPointHeight(q2);
    if (q.z > q2.z) R = -dPitch;
    return;
  }
  const double B = dBaseDirection(*F);
  if (bAngleIsSlope()) {
    S = -m_dPlaneAngle;
  } else if (m_nType == 6) {
    CGPoint x;
    // Meeting at the start means the brace runs square to the base line, and then S is 0.
    S = bIntersectDir(m_pntStart, B, m_pntEnd, B + 90, x) && x.bSame2D(m_pntStart) ? 0 : dPitch;
  } else {
    CGPoint x;
    // x is reached from the start square to the base line and from the end parallel to it, so
    // start to x is the run up the slope. With B = 0 and a brace going 3000 along x, 4000 along y
    // and 3000 up, the run is 4000 and S is about 36.9. When x falls on the start there is no run,
    // and the roof pitch is used instead.
    if (bIntersectDir(m_pntStart, B + 90, m_pntEnd, B + 180, x) && !x.bSame2D(m_pntStart))
      S = dVectorAngle(m_pntStart.dDist2D(x), m_pntEnd.z - m_pntStart.z);
    else
      S = std::fabs(dAngle180(dAxis - B)) > 0.005 ? dPitch : -dPitch;
  }
  const double D = dAxis - B;
  if (m_nType == 6)
    R = dAsinDeg(dCos(D) * std::fabs(dSin(S)));
  else
    R = dDeg(std::atan(dSin(S) / (std::fabs(dCos(S)) < 1e-12 ? 1e-12 : dCos(S)) * std::fabs(dCos(D))));
  // The absolute values above lose the sign, which is restored here from the brace's direction.
  // The two tests are independent, so when both apply the sign is unchanged.
  if (!bAngleIsSlope() && m_nType != 6) {
    const double H = dHalfTurnAngle(B + 90);
    CGPoint e;
    vRotateAbout(m_pntStart, m_pntEnd, -H, e);
    if (m_pntStart.x > e.x) R = -R;
    if (dCos(dAxis - (H - 90)) < 0) R = -R;
  }
}

void CRBrace::vGetSectionOffset(double t, double A, double& dSide, double& dUp) const {
  const double c = dCos(A);
  // Within about 3 degrees of vertical, dividing by the cosine would give huge shifts, so the
  // types that test this move sideways instead.
  const bool bSteep = std::fabs(c) < 0.05;
  const bool bRising = m_pntEnd.z > m_pntStart.z;
  dSide = dUp = 0;
  switch (m_nType) {
    case 1:
    case 2: {
      double D = m_dDepth;
      if (D <= 0) D = 72;
      if (bSteep)
        dSide = (m_bFlip ? -1 : 1) * std::fabs(dCos(A + 90)) * (D + t) / 2;
      else
        dUp = (bRising ? -1 : 1) * (D + t) / 2 / std::fabs(c);
      break;
    }
    case 0:
    case 5:
    case 12:
      dSide = bSteep ? -t / 2 : (c < 0 ? -t / 2 : t / 2);
      break;
    case 11:
      break;
    case 6:
    case 13:
      if (bSteep)
        dSide = t / 2;
      else
        dUp = t / 2 / std::fabs(c);
      break;
    case 7:
      if (bSteep)
        dSide = -t / 2;
      else
        dUp = (bRising ? 1 : -1) * t / 2 / std::fabs(c);
      break;
    case 8:
    case 9:
    case 10:
    case 15:
    case 16:
      // A practically vertical brace gets no shift here, which also avoids dividing by a cosine
      // near 0.
      if (std::fabs(c) > 0.005) dUp = -t / 2 / std::fabs(c);
      break;
    default:
      // The section is moved into the truss: up from the bottom chord, down from the top chord,
      // and not at all when it is on neither.
      if (bOnBottomChord())
        dUp = t / 2 / std::fabs(c);
      else if (bOnTopChord())
        dUp = -t / 2 / std::fabs(c);
      break;
  }
}

double CRBrace::dGetRotation() const {
  // A rotation set by hand is returned as stored; an automatic one is worked out from the roof on
  // each call.
  if (!m_bAutoRotation) return m_dRotation;
  double S = 0, R = 0;
  vGetSectionAngles(S, R);
  return R;
}

bool CRBrace::bGetRoofSlope(double& dSlope) const {
  return bGetRoofSlopeAt(pDocOf(*this), m_nType, m_pTruss[0], m_pTruss[1], m_pntStart, m_pntEnd, dSlope);
}

double dTanDeg(double dAngle) { return std::tan(dDegToRad(dReduceAngle(dAngle))); }

// An argument outside -1 to 1 gives 0, not the nearest limit of 90 or -90.
double dAsinDeg(double x) { return std::fabs(x) > 1 ? 0.0 : dRadToDeg(std::asin(x)); }

// Folds a direction and its opposite into one angle: 200 becomes 20 and 300 becomes 120.
// Directions within about 3 degrees of an axis snap to exactly 90 or 0, so 179 gives 0 rather than
// 179.
double dHalfTurnAngle(double a) {
  if (std::fabs(dCos(a)) < 0.05) return 90;
  if (std::fabs(dSin(a)) < 0.05) return 0;
  return dSin(a) < 0 ? a - 180 : a;
}
