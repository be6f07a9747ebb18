#include "marks/load_lines.h"

#include <cmath>

#include "geometry/plane.h"
#include "marks/end_heights.h"
#include "marks/kind_tests.h"
#include "marks/roof_lines.h"
#include "marks/truss_geometry_functions.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

namespace {

using kinds::bIsKind;

// Where a side line of the truss ends at an end: at its side end when the end
// reaches its link, else where the side line leaves the outline.
CGPoint pntSideLineEnd(const CRTruss& t, int nEnd, int nSide) {
  return t.bEndAtLink(nEnd) ? t.pntGetSideEnd(-1, nEnd, nSide) : t.pntGetOutlineSideEnd(nEnd, nSide);
}

// The first point moved outward, away from the second, by the truss's start offset.
void vMoveStartOut(const CRTruss& t, CGPoint& s0, const CGPoint& s1) {
  if (t.m_dExtraLength != 0 && !s0.bSame2D(s1)) vPolarPnt(s0, t.m_dExtraLength, dGetDirection(s1, s0), s0);
}

}  // namespace

void vGetSurfaceCutEnds(CVogDoc& doc, const CRTruss& t, CGPoint& s0, CGPoint& s1, CRRoofSurfaceLine*& pLine) {
  pLine = nullptr;
  CGPoint r[4];
  t.vGetEnclosingRect(r);
  // A surface line that enters at one end of the truss and leaves at the
  // other runs along it: the roof is measured along that line. (A line
  // crossing the long sides, like a ridge over a common truss, would shrink
  // the base segment to the truss's width.)
  if (CRRoofSurfaceLine* l = pFindSurfaceLineCrossedBy(doc, r[0], r[1], r[3], r[2])) {
    const double dLine = dGetDirection(l->m_Pnt1, l->m_Pnt2);
    CGPoint a;
    CGPoint b;
    if (bIntersectDir(r[0], dGetDirection(r[0], r[1]), l->m_Pnt1, dLine, a) &&
        bIntersectDir(r[3], dGetDirection(r[3], r[2]), l->m_Pnt1, dLine, b)) {
      const CGPoint& e0 = t.m_pntEnd[0];
      s0 = a.dDist2D(e0) <= b.dDist2D(e0) ? a : b;
      s1 = a.dDist2D(e0) <= b.dDist2D(e0) ? b : a;
      s0.z = s1.z = 0;
      pLine = l;
      return;
    }
  }
  s0 = pntSideLineEnd(t, 0, 1);
  s1 = pntSideLineEnd(t, 1, 1);
}

void vBuildLoadLine(CVogDoc& doc, const CRTruss& t, bool bPostRule, CGPointArray& out, int nSide) {
  if (nSide == 0 && bPostRule && CRTrussKind(&t).bIsInfillPost()) {
    double dBase = 0;
    double dTop = 0;
    if (bGetPostBase(doc, t, dBase) && bGetPostTop(doc, t, dBase, dTop)) {
      out.Add(CGPoint(0, 0, 0));
      out.Add(CGPoint(0, 0, std::fabs(dTop - dBase)));
    }
    return;
  }
  if (nSide == 0 && t.m_nMainType == kMainTypeWindBrace) {
    // A beam carries along its top: its depth over its sloped length.
    const double dRise = t.m_dHeight[1] - t.m_dHeight[0];
    const double L = std::sqrt(t.dGetOverallLength() * t.dGetOverallLength() + dRise * dRise);
    out.Add(CGPoint(0, 0, t.m_dDepth));
    out.Add(CGPoint(L, 0, t.m_dDepth));
    return;
  }
  CGPoint s0;
  CGPoint s1;
  CRRoofSurfaceLine* pLine = nullptr;
  if (CRTrussKind(&t).bIs5Sub0() || CRTrussKind(&t).bIs5Sub13()) {
    s0 = pntSideLineEnd(t, 0, 1);
    s1 = pntSideLineEnd(t, 1, 1);
  } else {
    vGetSurfaceCutEnds(doc, t, s0, s1, pLine);
  }
  vMoveStartOut(t, s0, s1);
  vGetRoofLines(doc, t, s0, s1, pLine != nullptr, out, nSide);
}

void vGetLoadLine(CVogDoc& doc, const CRTruss& t, CGPointArray& out, int nSides) {
  if (nSides == 0 || nSides == 2) vBuildLoadLine(doc, t, true, out, 0);
  if (nSides == 1 || nSides == 2) vBuildLoadLine(doc, t, true, out, 1);
}

void vGetLoadLineRaw(CVogDoc& doc, const CRTruss& t, CGPointArray& out) { vBuildLoadLine(doc, t, false, out, 0); }

void vGetChordSurfaceLines(CVogDoc& doc, const CRTruss& t, bool bSpecial, CGPointArray lines[3], int nSide) {
  for (int i = 0; i < 3; ++i) lines[i].RemoveAll();
  vBuildLoadLine(doc, t, bSpecial, lines[1], nSide);
  if ((bSpecial && CRTrussKind(&t).bIsInfillPost()) || t.m_nMainType == kMainTypeWindBrace) return;
  for (const int nLine : {0, 2}) {
    CGPoint a = pntSideLineEnd(t, 0, nLine);
    const CGPoint b = pntSideLineEnd(t, 1, nLine);
    vMoveStartOut(t, a, b);
    vGetRoofLines(doc, t, a, b, false, lines[nLine], nSide);
  }
}
