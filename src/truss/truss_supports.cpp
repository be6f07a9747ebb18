// Where a truss bears: its wall, end and line bearings gathered in order, and
// whether a metal support may stand at a point of it.
#include <cmath>

#include "geometry/plane.h"
#include "truss/truss.h"

void CRTruss::vGetSupportPoints(CVogDoc* pDoc, const CGPointArray* pLine, CGPointArray& out) const {
  CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get();
  if (!pDoc || !pSupports) return;
  CGPointArray bearings;
  pSupports->vGetWallCrossingsEx(*pDoc, *this, bearings, 0);
  CGPointArray ends;
  pSupports->vGetEndSupports(*pDoc, *this, bearings, ends);
  bearings.vAppend(ends);
  CGPointArray line;
  if (pLine) {
    line.Copy(*pLine);
  } else {
    pSupports->vGetLoadLine(*pDoc, *this, line, 0);
    line.vSortSegsByX();
  }
  // A support lying on a wall or end bearing is that bearing: counted once.
  CGPointArray others;
  pSupports->vGetLineSupports(*pDoc, *this, line, bearings, others);
  out.vAppend(bearings);
  out.vAppend(others);
  out.vSortSegsByX();
}

bool CRTruss::bNoTransferNear(const CGPoint& pnt) const {
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads) return true;
  CObArray receivers;
  pLoads->vGetReceivers(*this, receivers);
  for (CObject* p : receivers) {
    const auto* pOther = dynamic_cast<const CRTruss*>(p);
    if (!pOther) continue;
    CGPoint x;
    if (bIntersectDir(pOther->m_pntLoadLine[0], pOther->dGetAngle(), m_pntLoadLine[0], dGetAngle(), x) &&
        x.dDist2D(pnt) < 200)
      return false;
  }
  return true;
}
