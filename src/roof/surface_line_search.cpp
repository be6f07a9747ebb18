// The line of a roof surface that a truss end stands on.
#include <cmath>

#include "geometry/plane.h"
#include "roof/roof_surface.h"

namespace {

// The angle between two directions folded into 0 to 90 degrees.
double dFoldedAngle(double a, double b) {
  const double d = dAngleHalfTurn(a - b);
  return d > 90 ? 180 - d : d;
}

}  // namespace

CRRoofSurfaceLine* CRRoofSurface::pFindTruss(const CGPoint& pnt, double dDirection, int& nCode) const {
  CRRoofSurfaceLine* pBest = nullptr;
  double dBestAngle = -1;
  nCode = -1;
  for (int i = 0; i < m_aLines.GetSize(); ++i) {
    auto* pLine = static_cast<CRRoofSurfaceLine*>(m_aLines[i]);
    const double dLineDir = pLine->dGetAngle();
    if (bParallel(dLineDir, dDirection, 0.005)) continue;
    const double a = dFoldedAngle(dLineDir, dDirection);
    // A line meeting the point with an end is preferred to one merely passing
    // it, and among those the steeper one wins: a truss ending at a corner
    // stands on the line across it rather than the one along it.
    const bool bTakes = a > dBestAngle || nCode == 4;
    int nFound = -1;
    if (pLine->m_Pnt1.bSame2D(pnt))
      nFound = bTakes ? 1 : -1;
    else if (pLine->m_Pnt2.bSame2D(pnt))
      nFound = bTakes ? 2 : -1;
    else if (!pBest && bPntOnSeg(pLine->m_Pnt1, pLine->m_Pnt2, pnt, 0.19))
      nFound = 4;
    if (nFound < 0) continue;
    pBest = pLine;
    dBestAngle = a;
    nCode = nFound;
  }
  return pBest;
}
