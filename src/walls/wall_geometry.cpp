// The derived shape of a wall: face points, corner sets, heights along the
// wall, roof heights and hit tests.
#include <cmath>

#include "geometry/plane.h"
#include "platform/exceptions.h"
#include "util/log.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

// An offset of the wall type; a type without the values asked for (a damaged
// file) counts them as zero rather than stopping the drawing.
template <class F>
double dSafe(F f) {
  try {
    return f();
  } catch (const CInvalidArgException&) {
    return 0.0;
  }
}

// Runs f(mode, index, corners) over the whole-wall set and then every layer
// set, until f answers true; answers whether it did.
template <class F>
bool bForEachCornerSet(CRWall& wall, F f) {
  for (int nMode = CRWall::kWholeWall; nMode <= CRWall::kLayer; ++nMode) {
    int nFrom = 0;
    int nTo = 0;
    wall.vGetLayerRange(nMode, nFrom, nTo);
    for (int idx = nFrom; idx < nTo; ++idx) {
      CGPoint c[4];
      wall.vGetCorners(nMode, c, idx);
      if (f(nMode, idx, c)) return true;
    }
  }
  return false;
}

CGPoint pntCross(const CGPoint& p, double a, const CGPoint& q, double b, const CGPoint& fallback) {
  CGPoint out;
  return bIntersectDir(p, a, q, b, out) ? out : fallback;
}

}  // namespace

int CRWall::nGetLayerCount() const { return m_pWallType ? m_pWallType->nGetLayerCount() : 0; }

// At most two layers count, however many the type has.
int CRWall::nCountedLayers() const {
  const int n = nGetLayerCount();
  if (n == 0) return 0;
  return n >= 2 && m_pWallType->bSecondLayerCounts() ? 2 : 1;
}

double CRWall::dGetAngle() const { return ::dGetDirection(PntStart, PntEnd); }

// Gives the point of a face square to the axis end, before any cut or joint. The distance is
// m_dRefOffset plus the face's offset less that of the reference nRef, to the right of the wall
// for nDir 1 and to the left otherwise. Example: nDir 1, angle 0, no m_dRefOffset, reference at 0
// and face at 200 give a point at y = -200; with the reference at 200, a face at 0 lies at y =
// 200.
CGPoint CRWall::pntFace(int nEnd, int nSide, int nLayer) const {
  const CRWallType* t = m_pWallType;
  const double r = t ? dSafe([&] { return t->dGetRefOffset(nRef); }) : 0.0;
  double p = 0.0;
  if (t)
    p = nLayer == -1 ? dSafe([&] { return t->dGetRefOffset(nSide); })
                     : dSafe([&] { return t->dGetLayerOffset(nLayer, nSide); });
  const double d = m_dRefOffset + p - r;
  const double a = nDir == 1 ? dGetAngle() - 90.0 : dGetAngle() + 90.0;
  const CGPoint& e = pntGetEnd(nEnd);
  CGPoint out;
  vPolarPnt(e, d, a, out);
  out.z = e.z;
  return out;
}

void CRWall::vGetLayerRange(int nMode, int& nFrom, int& nTo) const {
  if (nMode == kWholeWall) {
    nFrom = -1;
    nTo = 0;
  } else {
    nFrom = 0;
    nTo = nGetLayerCount();
  }
}

// Corners 0 and 1 are at the start, 3 and 2 at the end, so they run round the wall and 0-3 and 1-2
// are its long faces. Example: axis (0, 0) to (1000, 0), nDir 1, faces at 0 and 200 and square
// free ends give (0, 0), (0, -200), (1000, -200), (1000, 0). The cache holds the outline and the
// first two layers; further layers are worked out on each call. Storing a set here does not raise
// m_bCornersValid.
void CRWall::vGetCorners(int nMode, CGPoint out[4], int nIndex) {
  int idx = nIndex;
  if (idx >= nGetLayerCount()) idx = nMode == kWholeWall ? -1 : 0;
  const int nSet = idx < 0 ? 0 : idx + 1;
  if (m_bCornersValid && nSet < 3) {
    for (int k = 0; k < 4; ++k) out[k] = m_aCorners[nSet][k];
    return;
  }
  vEndCorners(nMode, 0, idx, out[0], out[1]);
  vEndCorners(nMode, 1, idx, out[3], out[2]);
  if (nSet < 3)
    for (int k = 0; k < 4; ++k) m_aCorners[nSet][k] = out[k];
}

void CRWall::vEndCornersFree(int nMode, int nEnd, int nLayer, CGPoint& a, CGPoint& b) const {
  const int s1 = nMode == kWholeWall ? 1 : 2;
  const int s2 = nMode == kWholeWall ? 4 : 3;
  const double dir = dGetAngle();
  double c = 0.0;
  // Both ways of giving the angle lead to the same cut: at direction 0 a relative 90 gives -90 at
  // the start and 90 at the end, and an absolute 90 gives 270 and 90.
  if (m_bAbsEndAngle[nEnd])
    c = nEnd == 0 ? m_dEndAngle[0] + 180.0 : m_dEndAngle[1];
  else
    c = nEnd == 0 ? dir - m_dEndAngle[0] : dir + m_dEndAngle[1];
  CGPoint anchor = pntFace(nEnd, nRef, nLayer);
  // A positive value moves the layer's end outwards: at direction 0 with square ends, c - 90
  // points to 180 at the start and to 0 at the end.
  if (nMode == kLayer) vPolarPnt(anchor, m_dLayerSetback[nEnd], dNormAngle360(c - 90.0), anchor);
  const CGPoint f1 = pntFace(nEnd, s1, nLayer);
  const CGPoint f2 = pntFace(nEnd, s2, nLayer);
  a = pntCross(anchor, c, f1, dir, f1);
  b = pntCross(anchor, c, f2, dir, f2);
  a.z = b.z = dGetEndHeight(nEnd, 1);
}

void CRWall::vEndCorners(int nMode, int nEnd, int nLayer, CGPoint& a, CGPoint& b) {
  // No face to abut on: the end becomes free.
  if (!bLinkedEndCorners(nMode, nEnd, nLayer, a, b)) vLinkAbut(nEnd, nullptr);
}

// Fills a and b in every case and answers false just when a T-joint finds no face to end on; the
// corners are then those of a free end. It changes no link itself, so vEndCorners can act on the
// answer while bGetOutlinePoints merely reports it.
bool CRWall::bLinkedEndCorners(int nMode, int nEnd, int nLayer, CGPoint& a, CGPoint& b) const {
  const int s1 = nMode == kWholeWall ? 1 : 2;
  const int s2 = nMode == kWholeWall ? 4 : 3;
  const double dir = dGetAngle();
  const CRWall* w = pLink[nEnd];
  if (bIsLinked(nEnd) && nType[nEnd] == kCorner) {
    const CGPoint qA = pntFace(nEnd, s1, nLayer);
    const CGPoint qB = pntFace(nEnd, s2, nLayer);
    a = qA;
    b = qB;
    if (!bOpen && !w->bOpen && !bParallel(dir, w->dGetAngle(), 0.005)) {
      const bool bDiffer = nMode == kLayer && nGetLayerCount() != w->nGetLayerCount();
      const int wl = bDiffer ? 0 : nLayer;
      if (bDiffer) {
        CGPoint m1;
        CGPoint m2;
        if (bIntersectDir(pntFace(0, s1, -1), dir, w->pntFace(0, s1, -1), w->dGetAngle(), m1) &&
            bIntersectDir(pntFace(0, s2, -1), dir, w->pntFace(0, s2, -1), w->dGetAngle(), m2)) {
          const double dm = ::dGetDirection(m1, m2);
          a = pntCross(qA, dir, m1, dm, qA);
          b = pntCross(qB, dir, m1, dm, qB);
        }
      } else {
        // Each face runs to the like-numbered face of the neighbour: faces y = 0 and y = -200
        // meeting x = 1000 and x = 1200 give the corners (1000, 0) and (1200, -200).
        const CGPoint sA = w->pntFace(1 - nEnd, s1, wl);
        const CGPoint sB = w->pntFace(1 - nEnd, s2, wl);
        a = pntCross(qA, dir, sA, w->dGetAngle(), qA);
        b = pntCross(qB, dir, sB, w->dGetAngle(), qB);
      }
    }
    a.z = b.z = dGetEndHeight(nEnd, 1);
    return true;
  }
  bool bFound = true;
  if (bIsLinked(nEnd) && nType[nEnd] == kAbut) {
    CGPoint f1;
    CGPoint f2;
    // The faces are followed from the opposite end, taken as free so that its own joint plays no
    // part. The nearest crossing is then the side of the other wall that is reached first.
    vEndCornersFree(nMode, 1 - nEnd, nLayer, f1, f2);
    if (w->bNearestFaceCross(nMode, f1, dir, a) && w->bNearestFaceCross(nMode, f2, dir, b)) {
      a.z = b.z = dGetEndHeight(nEnd, 1);
      return true;
    }
    bFound = false;
  }
  vEndCornersFree(nMode, nEnd, nLayer, a, b);
  return bFound;
}

bool CRWall::bGetOutlinePoints(std::vector<CGPoint>& out) const {
  out.clear();
  out.push_back(PntStart);
  out.push_back(PntEnd);
  bool bKeeps = true;
  for (int nMode = kWholeWall; nMode <= kLayer; ++nMode) {
    int nFrom = 0;
    int nTo = 0;
    vGetLayerRange(nMode, nFrom, nTo);
    for (int idx = nFrom; idx < nTo; ++idx) {
      // As vGetCorners: an index beyond the layers, the cache while it is valid.
      int k = idx;
      if (k >= nGetLayerCount()) k = nMode == kWholeWall ? -1 : 0;
      const int nSet = k < 0 ? 0 : k + 1;
      if (m_bCornersValid && nSet < 3) {
        for (const CGPoint& c : m_aCorners[nSet]) out.push_back(c);
      } else {
        CGPoint c[4];
        // The call stands before bKeeps so that the corners are still worked out after an earlier
        // end has failed.
        bKeeps = bLinkedEndCorners(nMode, 0, k, c[0], c[1]) && bKeeps;
        bKeeps = bLinkedEndCorners(nMode, 1, k, c[3], c[2]) && bKeeps;
        out.insert(out.end(), c, c + 4);
      }
      // Free ends too: a T-joint let go while the corners are worked out
      // leaves the end there.
      for (int e = 0; e < 2; ++e) {
        if (!bIsLinked(e)) continue;
        CGPoint a;
        CGPoint b;
        vEndCornersFree(nMode, e, k, a, b);
        out.push_back(a);
        out.push_back(b);
      }
    }
  }
  return bKeeps;
}

// The faces are taken as endless lines, so a crossing beyond the ends of this wall counts too. A
// wall without layers offers nothing in layer mode; the answer is then false and vEndCorners
// releases the T-joint.
bool CRWall::bNearestFaceCross(int nMode, const CGPoint& p, double dAngle, CGPoint& out) const {
  double dBest = -1.0;
  const auto offer = [&](int nSide, int nLayer) {
    CGPoint x;
    if (!bIntersectDir(pntFace(0, nSide, nLayer), dGetAngle(), p, dAngle, x)) return;
    const double d = p.dDist2D(x);
    if (dBest < 0 || d < dBest) {
      dBest = d;
      out = x;
    }
  };
  if (nMode == kWholeWall) {
    offer(1, -1);
    offer(4, -1);
  } else {
    for (int k = 0; k < nGetLayerCount(); ++k) {
      offer(2, k);
      offer(3, k);
    }
  }
  return dBest >= 0;
}

// Codes 1 and 4 take the outline, 2 and 3 the layer, and 0 the middle of the layer's end. Codes
// above 4 ignore the joints and go straight to pntFace.
CGPoint CRWall::pntGetEndSide(int nEnd, int nType, int nLayer) {
  if (nType > 4) return pntFace(nEnd, nType, nLayer);
  CGPoint c[4];
  vGetCorners(nType == 1 || nType == 4 ? kWholeWall : kLayer, c, nLayer);
  const CGPoint first = nEnd == 0 ? c[0] : c[3];
  const CGPoint second = nEnd == 0 ? c[1] : c[2];
  if (nType == 0) return first.vGetMid(second);
  return nType == 3 || nType == 4 ? second : first;
}

bool CRWall::bGetLayerRefLine(int nLayer, CGPoint& outStart, CGPoint& outEnd, int& nSideOut) {
  if (nLayer < 0 || nLayer >= nGetLayerCount() || nRef < 0 || nRef > 4) return false;
  int nCode = 0;
  if (nRef == 0) {
    nCode = 0;
    nSideOut = 1;
  } else if (nRef >= 3) {
    nCode = 3;
    nSideOut = 0;
  } else {
    nCode = 2;
    nSideOut = 2;
  }
  outStart = pntGetEndSide(0, nCode, nLayer);
  outEnd = pntGetEndSide(1, nCode, nLayer);
  return true;
}

CGPoint CRWall::pntGetEndCorner(int nEnd, int nType, int nLayer) {
  CGPoint c[4];
  vGetCorners(nType == 1 || nType == 4 ? kWholeWall : kLayer, c, nLayer);
  CGPoint p = nType == 4 ? (nEnd == 0 ? c[1] : c[2]) : (nEnd == 0 ? c[0] : c[3]);
  p.z = dGetEndHeight(nEnd, 1);
  return p;
}

// Takes the same numbers that pGetID puts into a CRIDWall. For corner 5, nSide is the end of the
// axis; otherwise it is the corner-set mode for vGetCorners.
CGPoint CRWall::vGetCornerPnt(int nSide, int nCorner, int nLayer) {
  vWriteLog(1, "CRWall::vGetPnt");
  if (nCorner == 5) {
    CGPoint p = pntGetEnd(nSide == 0 ? 0 : 1);
    p.z = dGetEndHeight(nSide == 0 ? 0 : 1, 1);
    return p;
  }
  CGPoint c[4];
  vGetCorners(nSide, c, nLayer);
  CGPoint p = c[nCorner & 3];
  p.z = dGetEndHeight((nCorner & 3) < 2 ? 0 : 1, 1);
  vWriteLog(1, "CRWall::vGetPnt,Exit");
  return p;
}

double CRWall::dGetHeightAt(int nIdx, const CGPoint& p) const {
  const double h0 = dGetEndHeight(0, nIdx);
  const double h1 = dGetEndHeight(1, nIdx);
  const double l = PntStart.dDist2D(PntEnd);
  // Nearly level and very short walls answer the start height, which also avoids interpolating
  // over a length of zero.
  if (std::fabs(h1 - h0) < 0.01 || l < 0.001) return h0;
  CGPoint r;
  // Turning p back by the wall's angle makes r.x - PntStart.x its distance along the axis.
  // Example: a top rising from 2400 to 3000 over 4000 gives 2550 at 1000.
  vRotateAbout(PntStart, p, -dGetAngle(), r);
  return dYAtX(0.0, h0, l, h1, r.x - PntStart.x);
}

void CRWall::vGetHeightsAt(const CGPoint& p, double out[2]) const {
  const double l = PntStart.dDist2D(PntEnd);
  const double t = PntStart.dDist2D(p);
  for (int i = 0; i < 2; ++i) out[i] = dYAtX(0.0, dGetEndHeight(0, i), l, dGetEndHeight(1, i), t);
}

bool CRWall::bHeightWithin(const CGPoint& p) const { return p.z > dGetHeightAt(0, p) && p.z < dGetHeightAt(1, p); }

// Finds the lowest roof point for each end and lays a line through the two to get the heights at
// the axis ends. A layer takes part if the roof service answers for all four of its corners.
// Unless both ends have a low point, m_bUsePlaneHeight goes to 0.
void CRWall::vComputePlaneHeights() {
  if (!bHeightFromRoof()) return;
  CRWallRoofServices* pRoof = TRService<CRWallRoofServices>::Get();
  double dLow[2] = {0, 0};
  CGPoint pLow[2];
  bool bFound[2] = {false, false};
  const double dir = dGetAngle();
  const auto axis = [&](const CGPoint& p) {
    CGPoint r;
    vRotateAbout(PntStart, p, -dir, r);
    return r.x - PntStart.x;
  };
  const auto offer = [&](int nSearch, const CGPoint& p) {
    if (!bFound[nSearch] || p.z < dLow[nSearch]) {
      bFound[nSearch] = true;
      dLow[nSearch] = p.z;
      pLow[nSearch] = p;
    }
  };
  const auto offerEdge = [&](int nSearch, const CGPoint& a, const CGPoint& b) {
    // Where the two corners of an end differ by 1.0 or more in height, both compete to be lowest.
    // On a nearly level end the outermost corner along the axis is offered instead.
    if (std::fabs(a.z - b.z) >= 1.0) {
      offer(nSearch, a);
      offer(nSearch, b);
      return;
    }
    const bool bNearStart = a.dDist2D(PntStart) < a.dDist2D(PntEnd);
    const double ta = axis(a);
    const double tb = axis(b);
    if (bNearStart)
      offer(nSearch, tb < ta ? b : a);
    else
      offer(nSearch, tb > ta ? b : a);
  };
  for (int k = 0; k < nCountedLayers(); ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    bool bAll = pRoof != nullptr;
    for (int i = 0; i < 4 && bAll; ++i) bAll = pRoof->bHighestRoofHeight(pGetDoc(), c[i]);
    if (!bAll) continue;
    offerEdge(0, c[0], c[1]);
    offerEdge(1, c[2], c[3]);
  }
  if (bFound[0] && bFound[1]) {
    m_dPlaneHeight[0] = dLow[0];
    m_dPlaneHeight[1] = dLow[1];
    if (std::fabs(dLow[0] - dLow[1]) > 0.1) {
      const double t0 = axis(pLow[0]);
      const double t1 = axis(pLow[1]);
      // Example: lows of 2400 at 100 and 3000 at 3100 rise 0.2 per unit, so an axis from 0 to 3200
      // gets 2380 and 3020.
      m_dPlaneHeight[0] = dYAtX(t0, dLow[0], t1, dLow[1], axis(PntStart));
      m_dPlaneHeight[1] = dYAtX(t0, dLow[0], t1, dLow[1], axis(PntEnd));
    }
    m_bUsePlaneHeight = 1;
  } else {
    m_bUsePlaneHeight = 0;
  }
}

// Answers 1 for a corner at the start, 2 for one at the end, 3 for a point within 0.5 of a long
// face and 0 otherwise. Corners are tested first because they lie on the faces too and would count
// as 3, the one answer bCanSplitAt accepts.
short CRWall::nSplit(const CGPoint& p) {
  short nResult = 0;
  bForEachCornerSet(*this, [&](int, int, const CGPoint* c) {
    for (int k = 0; k < 4 && !nResult; ++k)
      if (p.bSame2D(c[k])) nResult = k < 2 ? 1 : 2;
    if (!nResult && (dDistToSeg(p, c[0], c[3]) < 0.5 || dDistToSeg(p, c[1], c[2]) < 0.5)) nResult = 3;
    return nResult != 0;
  });
  return nResult;
}

// An angle above -9998 acts as a filter: if it is parallel to the wall, hits along the faces do
// not count, but free ends still do. Hitting a corner of a free end moves p onto the axis end.
short CRWall::nSnapOnWall(CGPoint& p, double dAngle) {
  const bool bFilter = dAngle > -9998.0;
  const bool bAlong = bFilter && bParallel(dAngle, dGetAngle(), 0.005);
  for (int nMode = kWholeWall; nMode <= kLayer; ++nMode) {
    int nFrom = 0;
    int nTo = 0;
    vGetLayerRange(nMode, nFrom, nTo);
    for (int idx = nFrom; idx < nTo; ++idx) {
      CGPoint c[4];
      vGetCorners(nMode, c, idx);
      if ((p.bSame2D(c[0]) || p.bSame2D(c[1])) && !bIsLinked(0)) {
        p = PntStart;
        return 1;
      }
      if ((p.bSame2D(c[2]) || p.bSame2D(c[3])) && !bIsLinked(1)) {
        p = PntEnd;
        return 2;
      }
      if (bAlong) continue;
      if (dDistToSeg(p, c[0], c[3]) < 0.5 || dDistToSeg(p, c[1], c[2]) < 0.5) return 3;
    }
    if (nRef != 0 && std::fabs(m_dRefOffset) <= 0.1) continue;
    if (p.bSame2D(PntStart) && !bIsLinked(0)) return 1;
    if (p.bSame2D(PntEnd) && !bIsLinked(1)) return 2;
    if (bAlong) return 0;
    if (dDistToSeg(p, PntStart, PntEnd) < 0.5) return 3;
  }
  return 0;
}

bool CRWall::bCanSplitAt(const CGPoint& pnt) const { return const_cast<CRWall*>(this)->nSplit(pnt) == 3; }

bool CRWall::bSplitPntWith(const CGLine& line, CGPoint& pnt) const {
  return lnGetLine().bCrossing(line, pnt) && bCanSplitAt(pnt);
}

// Axis ends come before corners and the outline before the layers, so a point shared by several
// gets the first of these. The caller receives a new reference, or null when nothing matches.
CRID* CRWall::pGetID(const CGPoint& pnt) {
  if (pnt.bSame2D(PntStart)) return new CRIDWall(this, 0, 5, -1);
  if (pnt.bSame2D(PntEnd)) return new CRIDWall(this, 1, 5, -1);
  CRID* pRef = nullptr;
  bForEachCornerSet(*this, [&](int nMode, int idx, const CGPoint* c) {
    for (int k = 0; k < 4 && !pRef; ++k)
      if (pnt.bSame2D(c[k]))
        pRef = new CRIDWall(this, static_cast<short>(nMode), static_cast<short>(k), static_cast<short>(idx));
    return pRef != nullptr;
  });
  return pRef;
}

bool CRWall::bGetSegment(const CGPoint& pnt, CGLine& line) const {
  if (lnGetLine().bOnLine(pnt)) {
    line = lnGetLine();
    return true;
  }
  return bForEachCornerSet(*const_cast<CRWall*>(this), [&](int, int, const CGPoint* c) {
    // The remainder closes the ring, so the two end edges are found as well as the long faces.
    for (int k = 0; k < 4; ++k)
      if (dDistToSeg(pnt, c[k], c[(k + 1) % 4]) < 0.5) {
        line = CGLine(c[k], c[(k + 1) % 4]);
        return true;
      }
    return false;
  });
}

bool CRWall::bCollinearSameType(int nEnd) const {
  if (!bIsLinked(nEnd)) return false;
  const CRWall* w = pLink[nEnd];
  return !w->bOpen && bParallel(dGetAngle(), w->dGetAngle(), 0.005) && w->m_pWallType == m_pWallType;
}

bool CRWall::bCanJoin() const { return bCollinearSameType(0) || bCollinearSameType(1); }

// A joint hides the end line unless the neighbour is open or is a wall of the same type in line,
// where the seam would otherwise not show.
bool CRWall::bEndLineVisible(int nEnd) const {
  return !bIsLinked(nEnd) || pLink[nEnd]->bOpen || bCollinearSameType(nEnd);
}

CGLine CRWall::lnGetNearestFace(const CGPoint& p) {
  if (nGetLayerCount() == 0) return lnGetLine();
  CGLine best;
  double dBest = -1.0;
  for (int k = 0; k < nCountedLayers(); ++k) {
    CGPoint c[4];
    vGetCorners(kLayer, c, k);
    for (const CGLine& l : {CGLine(c[0], c[3]), CGLine(c[1], c[2])}) {
      const double d = l.dDistToLine(p);
      if (dBest < 0 || d < dBest) {
        dBest = d;
        best = l;
      }
    }
  }
  return best;
}

// The face is taken square at both axis ends, whatever the joints do; dDist is not set on failure.
bool CRWall::bFaceProjection(const CGPoint& p, int nSide, int nLayer, CGPoint& out, double& dDist) const {
  const CGLine l(pntFace(0, nSide, nLayer), pntFace(1, nSide, nLayer));
  if (!l.bProject(p, out)) return false;
  dDist = p.dDist2D(out);
  return true;
}

// Finds which outline face, 1 or 4, of the abutted wall this wall comes from, by the side on which
// its other end lies. Example: the abutted wall runs along x with nDir 1, so its face offsets
// count to the right; an end at y = 500 is on the left and gives 1.
short CRWall::nAbutCornerCode(int nEnd) const {
  const CRWall* w = pLink[nEnd & 1];
  if (!w) return 1;
  const bool bLeft = w->lnGetLine().bIsLeft(pntGetEnd(1 - (nEnd & 1)));
  if (bLeft) return w->nDir == 1 ? 1 : 4;
  return w->nDir == 1 ? 4 : 1;
}

CGPoint CRWall::pntGetAbutEnd(int nEnd) {
  CGPoint p = pntGetEnd(nEnd);
  CRWall* w = pLink[nEnd & 1];
  if (bIsLinked(nEnd) && nType[nEnd & 1] == kAbut && w) {
    // Either corner on the near face will do, since just the line through it along the other wall
    // is used. If that line is parallel to this axis, the end stays where it is.
    const CGPoint corner = w->pntGetEndCorner(0, nAbutCornerCode(nEnd), -1);
    CGPoint x;
    if (bIntersectDir(p, dGetAngle(), corner, w->dGetAngle(), x)) p = x;
  }
  p.z = dGetEndHeight(nEnd, 1);
  return p;
}
