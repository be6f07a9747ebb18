#include "marks/truss_geometry_functions.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "truss/truss.h"

namespace {

constexpr double kPi = 3.14159265359;

double dFolded(double a) {
  double d = dAngle180(a);
  if (d < 0) d += 180;
  return d >= 180 ? d - 180 : d;
}

}  // namespace

double dRunFromRise(double a, double b, double dPitch, double c) {
  const double r = dReduceAngle(dPitch) * kPi / 180;
  const double d = (b - a) / std::tan(r);
  return std::fabs(std::sin(r)) > 0.01 ? d + c / std::sin(r) : d;
}

bool bSameTurn(double a, double b, double c) { return std::fabs(dFolded(b - a) - dFolded(a - c)) < 0.1; }

void vClipLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& q0, const CGPoint& q1, int nMode, CGPoint& a,
               CGPoint& b) {
  CGPoint x;
  if (!bSegIntersect(p0, p1, q0, q1, x)) {
    a = p0;
    b = p1;
  } else if (nMode == 1) {
    a = p0;
    b = x;
  } else if (nMode == 2) {
    a = x;
    b = p1;
  }
}

int nSideOfFarEnd(const CRTruss& t, const CGPoint& a, const CGPoint& b, const CGPoint& c) {
  const CGPoint e0 = t.pntGetEnd(0), e1 = t.pntGetEnd(1);
  CGPoint x, foot;
  if (!bSegIntersect(e0, e1, a, b, x)) return 0;
  if (!bPerpFoot(e0, e1, c, foot) || foot.dDist2D(x) > 5) return 0;
  const CGPoint far = x.dDist2D(e0) > x.dDist2D(e1) ? e0 : e1;
  return bIsOnPositiveSide(a, dGetDirection(a, b), far) ? 2 : 1;
}

bool bEndOnFaces(const CRTruss& a, const CRTruss& b) {
  const CGPoint f0a = b.pntGetSideEnd(-1, 0, 0), f0b = b.pntGetSideEnd(-1, 1, 0);
  const CGPoint f2a = b.pntGetSideEnd(-1, 0, 2), f2b = b.pntGetSideEnd(-1, 1, 2);
  for (int n = 0; n < 2; ++n) {
    const CGPoint e = a.pntGetCentreEnd(n);
    if (bPntOnSeg(f2a, f2b, e, 0.05) || bPntOnSeg(f0a, f0b, e, 0.05)) return true;
  }
  return false;
}

bool bIs7Or0Not23468(const CRTruss& t) {
  if (t.m_nMainType == 7) return true;
  const short s = t.m_nSubType;
  return t.m_nMainType == 0 && s != 2 && s != 3 && s != 4 && s != 6 && s != 8;
}

bool bCrossesOther(const CRTruss& a, const CRTruss& b, const CGPoint& p, const CGPoint& q) {
  if (!bIs7Or0Not23468(b)) return false;
  CGPoint x;
  if (!bSegIntersect(b.pntGetEnd(0), b.pntGetEnd(1), p, q, x)) return false;
  if (b.pGetLink(0) == &a || b.pGetLink(1) == &a) return false;
  if (x.bSame2D(b.pntGetEnd(0)) || x.bSame2D(b.pntGetEnd(1))) return false;
  return !bEndOnFaces(a, b);
}

int nNearerEnd(const CRTruss& t, const CGPoint& pnt) {
  return pnt.dDist2D(t.pntGetEnd(0)) < pnt.dDist2D(t.pntGetEnd(1)) ? 1 : 2;
}

void vSetEndHeights(CRTruss& t, double d0, double d1) {
  t.m_dHeight[0] = d0;
  t.m_dHeight[1] = d1;
  t.m_bHeightSet[0] = 0;
  t.m_bHeightSet[1] = 0;
}

void vSetBothEndHeights(CRTruss& t, double d) { vSetEndHeights(t, d, d); }

int nLeftCode(const CGLine& line, const CGPoint& pnt) { return line.bIsLeft(pnt) ? 0 : 2; }
int nRightCode(const CGLine& line, const CGPoint& pnt) { return line.bIsLeft(pnt) ? 2 : 0; }

double dGetSideOffset(const CRTruss& t) { return (t.dGetPlanWidth() - t.dGetThickness()) / 2; }

CRTruss* pFindTrussOnRay(const CObArray& trusses, int nTypeIndex, const CGPoint& pnt, double dAngle) {
  CVogDoc* pDoc = pGetCurrentDoc();
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : trusses) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || t->nGetTypeIndex(pDoc) != nTypeIndex) continue;
    CGPoint x;
    if (!bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), pnt, dAngle, x)) continue;
    const double d = pnt.dDist2D(x);
    if (!pBest || d < dBest) {
      pBest = t;
      dBest = d;
    }
  }
  return pBest;
}
