/*
 * Turns a chain of walls into dimension lines. vCreateWallDimLines takes walls off the list until
 * it is empty, lets vCollectWallRun move the continuing ones into the run, and has
 * vCreateWallDimLine build a line from the run's end points. The line is placed from the outermost
 * wall end and kept only if none in the made list measures the same chain. vSplitWallChains works
 * apart from this and orders loose walls by their links.
 */
#include "annotation/wall_dims.h"

#include <limits>

#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "walls/wall.h"

namespace {

CRWall* Wall(CObject* p) { return static_cast<CRWall*>(p); }

// The largest measuring reference a wall end is asked at.
constexpr int kLastReference = 4;

}  // namespace

CGPoint pntWallEndAt(const CRWall& wall, int nEnd, int nReference) {
  if (nReference < 0 || nReference > kLastReference) return wall.pntGetEnd(nEnd);
  return wall.pntFace(nEnd, nReference, -1);
}

// pWall must already be out of walls and in run, as the caller does it, since it would otherwise
// be tested against itself. The points a and b are the ends of the run so far and move outwards
// with each wall taken.
void vCollectWallRun(CVogDoc& doc, CRWall* pWall, CObArray& walls, CObArray& run) {
  CGPoint a = pWall->pntGetEnd(0);
  CGPoint b = pWall->pntGetEnd(1);
  const CGPoint lineA = a;
  const CGPoint lineB = b;
  const double dAngle = pWall->dGetAngle();
  const double t = doc.dGetCommonDouble(kCommonRealWallDimRunTolerance);
  CObArray candidates;
  for (CObject* p : walls)
    if (bSameAngle(Wall(p)->dGetAngle(), dAngle, 0.005) && dDistToLine(lineA, lineB, Wall(p)->pntGetEnd(0)) <= t)
      candidates.Add(p);
  // A wall taken moves an end of the run, so one refused before may fit now. For a run from 0 to 5
  // and candidates 5-10 and 10-15, the first pass refuses 10-15 and takes 5-10, and the second
  // takes 10-15.
  for (bool bChanged = true; bChanged;) {
    bChanged = false;
    // Going backwards keeps the indexes still to come valid after RemoveAt(i).
    for (int i = candidates.GetSize() - 1; i >= 0; --i) {
      CRWall* c = Wall(candidates[i]);
      CGPoint footEnd;
      CGPoint footStart;
      // The ends are compared by their feet on the first wall's line, so a wall lying slightly
      // beside it, within the tolerance, can still join.
      bPerpFoot(lineA, lineB, c->pntGetEnd(1), footEnd);
      bPerpFoot(lineA, lineB, c->pntGetEnd(0), footStart);
      if (footEnd.bSame2D(a))
        a = footStart;
      else if (footStart.bSame2D(b))
        b = footEnd;
      else
        continue;
      run.Add(c);
      if (const int n = walls.Find(c); n >= 0) walls.RemoveAt(n);
      candidates.RemoveAt(i);
      bChanged = true;
    }
  }
}

CGPoint pntOuterWallEnd(const CObArray& run) {
  CGPoint best;
  if (run.GetSize() == 0) return best;
  const double a = Wall(run[0])->dGetAngle();
  double dMin = std::numeric_limits<double>::max();
  for (CObject* p : run)
    for (int e = 0; e < 2; ++e) {
      const CGPoint end = Wall(p)->pntGetEnd(e);
      CGPoint turned;
      // Turning by -a lays the wall direction along the x axis, so the smallest y is farthest to
      // the right. For a wall at 90 degrees, the end (5, 0) turns to (0, -5).
      vRotateAbout(CGPoint(), end, -a, turned);
      if (turned.y < dMin) {
        dMin = turned.y;
        best = end;
      }
    }
  return best;
}

void vCreateWallDimLine(CVogDoc& doc, CObArray& run, CObArray& made) {
  if (run.GetSize() == 0) return;
  const CGPoint r = pntOuterWallEnd(run);
  CRWall* pFirst = Wall(run[0]);
  const double a = pFirst->dGetAngle();
  const bool bAtEnds = doc.bGetCommonBool(kCommonBoolWallDimAtEnds) != 0;
  const int nReference = doc.nGetCommonShort(kCommonShortWallDimReference);
  CObArray points;
  for (CObject* p : run)
    for (int e = 0; e < 2; ++e) {
      const CGPoint end = bAtEnds ? Wall(p)->pntGetEnd(e) : pntWallEndAt(*Wall(p), e, nReference);
      if (CRID* pId = Wall(p)->pGetID(end)) points.Add(new CRMPointEnd(pId));
    }
  // No line has taken the points over yet, so they are freed here.
  if (points.GetSize() < 2) {
    for (CObject* p : points) delete p;
    return;
  }
  CGPoint at;
  vPolarPnt(r, doc.dGetCommonDouble(kCommonRealWallDimDistance), a - 90.0, at);
  auto* pLine = new CRMLine(&doc);
  pLine->vSetFromPoints(&points, at, pFirst->pGetID(pFirst->pntGetEnd(0)), pFirst->pGetID(pFirst->pntGetEnd(1)));
  // The line owns the points now: equal ones (a shared end offered twice) cancelled out.
  if (bSameAngle(pLine->dGetAngle(), a, 0.005)) pLine->m_nSide = 1;
  for (int i = made.GetSize() - 1; i >= 0; --i)
    if (pLine->bSameChain(static_cast<CRMLine*>(made[i]))) {
      delete pLine;
      return;
    }
  made.Add(pLine);
}

void vCreateWallDimLines(CVogDoc& doc, CObArray& walls, CObArray& out) {
  CObArray made;
  const bool bRuns = doc.nGetCommonShort(kCommonShortWallDimRuns) != 0;
  while (walls.GetSize() > 0) {
    CRWall* w = Wall(walls[0]);
    walls.RemoveAt(0);
    CObArray run;
    run.Add(w);
    if (bRuns) vCollectWallRun(doc, w, walls, run);
    vCreateWallDimLine(doc, run, made);
  }
  for (CObject* p : made) static_cast<CRMLine*>(p)->vUpdate();
  out.Append(made);
}

// The chains are allocated here and belong to the caller.
void vSplitWallChains(const CObArray& walls, std::vector<CObArray*>& chains) {
  CObArray left;
  left.Copy(walls);
  // Taking a wall fails once it has left the list. That ends the walk below when a closed chain
  // comes back to its start, or when a link leads to a wall outside the given ones.
  const auto vTake = [&left](CRWall* p) {
    const int n = left.Find(p);
    if (n < 0) return false;
    left.RemoveAt(n);
    return true;
  };
  while (left.GetSize() > 0) {
    // A chain starts at a wall whose start joins none of the walls left (an
    // open chain's first wall); a closed chain starts anywhere.
    CRWall* pStart = Wall(left[0]);
    for (CObject* p : left) {
      CRWall* pPrev = Wall(p)->bIsLinked(0) ? Wall(p)->pGetLink(0) : nullptr;
      if (!pPrev || left.Find(pPrev) < 0) {
        pStart = Wall(p);
        break;
      }
    }
    auto* pChain = new CObArray;
    for (CRWall* p = pStart; p && vTake(p); p = p->bIsLinked(1) ? p->pGetLink(1) : nullptr) pChain->Add(p);
    chains.push_back(pChain);
  }
}
