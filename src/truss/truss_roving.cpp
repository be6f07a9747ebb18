// The stretch of a truss under one roof polygon that takes roving loads: the
// truss's outer line cut by the polygon and pulled back to the wall plates of
// the outer walls that carry it.
#include <algorithm>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

// The positions along the line where the outer and inner edges of an outer
// wall's first plate cross it; empty for any other wall.
std::vector<double> PlatePositions(const CRWall& wall, const CGLine& line) {
  std::vector<double> positions;
  if (!wall.bIsOuterWall()) return positions;
  for (int nRef : {2, 3}) {
    const CGLine edge(wall.pntFace(0, nRef, 0), wall.pntFace(1, nRef, 0));
    CGPoint x;
    if (line.bCrossing(edge, x)) positions.push_back(line.dPosOf(x));
  }
  return positions;
}

CGPoint PntAt(const CGLine& line, double dPos) {
  CGPoint p;
  vPolarPnt(line.m_pntStart, dPos, line.dGetDirection(), p);
  p.z = line.dHeightAt(p);
  return p;
}

}  // namespace

bool CRTruss::bEndLinkedToTruss(int n) const {
  n &= 1;
  return m_nLinkUsed[n] == 1 && m_pLink[n] && m_nLinkType[n] < 100;
}

void CRTruss::lnGetRovingLine(CGLine& out, CVogDoc* pDoc, const CGPointArray& polygon, const CGLine& line) const {
  out = line;
  const CGPoint& r = line.m_pntStart;
  const double dDir = line.dGetDirection();
  const int n = polygon.GetSize();
  bool bFound = false;
  CGPoint pMin;
  CGPoint pMax;
  double tMin = 0;
  double tMax = 0;
  for (int i = 0; i < n; ++i) {
    const CGLine edge(polygon[i], polygon[(i + 1) % n]);
    CGPoint x;
    if (!edge.bCutByDir(r, dDir, x)) continue;
    const double t = line.dPosOf(x);
    if (!bFound || t < tMin) {
      tMin = t;
      pMin = x;
    }
    if (!bFound || t > tMax) {
      tMax = t;
      pMax = x;
    }
    bFound = true;
  }
  if (!bFound || pMin.bSame2D(pMax)) return;

  std::vector<std::vector<double>> walls;
  if (pDoc) {
    CObArray candidates;
    pDoc->vGetWallsForTruss(const_cast<CRTruss*>(this), candidates);
    for (CObject* p : candidates)
      if (const auto* pWall = dynamic_cast<const CRWall*>(p))
        if (std::vector<double> positions = PlatePositions(*pWall, line); !positions.empty())
          walls.push_back(std::move(positions));
  }
  bool bTrimNear = true;
  bool bTrimFar = true;
  if (walls.size() == 1) {
    const bool b0 = bEndLinkedToTruss(0);
    const bool b1 = bEndLinkedToTruss(1);
    bTrimNear = b1 && !b0;
    bTrimFar = b0 && !b1;
  }
  // The wall holding the smallest position serves the near side, the one
  // holding the largest the far side.
  const std::vector<double>* pNearWall = nullptr;
  const std::vector<double>* pFarWall = nullptr;
  double dSmallest = 0;
  double dLargest = 0;
  for (const std::vector<double>& w : walls)
    for (double d : w) {
      if (!pNearWall || d < dSmallest) {
        dSmallest = d;
        pNearWall = &w;
      }
      if (!pFarWall || d > dLargest) {
        dLargest = d;
        pFarWall = &w;
      }
    }
  CGPoint start = pMin;
  CGPoint end = pMax;
  if (bTrimNear && pNearWall) {
    double f = (*pNearWall)[0];
    for (double d : *pNearWall) f = std::max(f, d);
    if (f > tMin) start = PntAt(line, f);
  }
  if (bTrimFar && pFarWall) {
    double g = (*pFarWall)[0];
    for (double d : *pFarWall) g = std::min(g, d);
    if (g < tMax) end = PntAt(line, g);
  }
  out = CGLine(start, end);
}
