/*
 * Searches wall lists in plan and hands back pointers to the walls found, never copies. Chains
 * come from following end links while striking walls off a work list. The search along a line
 * takes three sample points, finds the nearest parallel outer wall at each and lets the distances
 * vote. Walls and distances are filled in step, so one index serves both vectors.
 */
#include "marks/wall_lookups.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

constexpr short kWallLinkJoined = 2;
constexpr double kWallParallel = 0.005;
constexpr double kWallSamePoint = 0.0005;
constexpr double kWallLikeDistance = 0.1;

}  // namespace

void vGetWallChains(const CObArray& walls, std::vector<std::vector<CRWall*>>& chains) {
  std::vector<CRWall*> work;
  for (CObject* p : walls)
    if (auto* w = dynamic_cast<CRWall*>(p)) work.push_back(w);
  // False for a wall outside the list or already in a chain, which stops the walk there.
  const auto take = [&work](CRWall* w) {
    const auto it = std::find(work.begin(), work.end(), w);
    if (it == work.end()) return false;
    work.erase(it);
    return true;
  };
  while (!work.empty()) {
    CRWall* first = work.front();
    work.erase(work.begin());
    std::vector<CRWall*> chain{first};
    // Both walks start from the first wall. With B first, joined to A at end 0 and C at end 1, the
    // chain is B, A, C, so neighbours in it need not touch.
    for (int e = 0; e < 2; ++e)
      for (CRWall* cur = first; cur->nGetLinkType(e) == kWallLinkJoined;) {
        CRWall* next = cur->pGetLink(e);
        if (!next || next == first || !take(next)) break;
        chain.push_back(next);
        cur = next;
      }
    chains.push_back(std::move(chain));
  }
}

void vAppendWallChains(const CObArray& walls, std::vector<CRWallAr>& chains) {
  std::vector<std::vector<CRWall*>> found;
  vGetWallChains(walls, found);
  for (const std::vector<CRWall*>& chain : found) {
    CRWallAr& out = chains.emplace_back();
    for (CRWall* w : chain) out.Add(w);
  }
}

void vFindParallelOuterWall(const CObArray& walls, const CGPoint& p, double dDirection, bool bPositive,
                            std::vector<CRWall*>& found, std::vector<double>& distances) {
  CRWall* pBest = nullptr;
  double dBest = 0;
  for (CObject* o : walls) {
    auto* w = dynamic_cast<CRWall*>(o);
    if (!w || !bParallel(w->dGetAngle(), dDirection, kWallParallel) || !w->bIsOuterWall()) continue;
    CGPoint x;
    if (!bCutSegByDir(w->pntGetEnd(0), w->pntGetEnd(1), p, dDirection + 90, x)) continue;
    // A crossing within 0.0005 of P in both x and y passes for either side.
    if (bIsOnPositiveSide(p, dDirection, x) != bPositive &&
        (std::fabs(x.x - p.x) > kWallSamePoint || std::fabs(x.y - p.y) > kWallSamePoint))
      continue;
    const double d = p.dDist2D(x);
    if (!pBest || d < dBest) {
      pBest = w;
      dBest = d;
    }
  }
  if (!pBest) return;
  found.push_back(pBest);
  distances.push_back(dBest);
}

CRWall* pFindOuterWallAlong(CVogDoc& doc, const CGPoint& a, const CGPoint& b, bool bPositive) {
  const CObArray* pWalls = doc.pGetWallAr();
  if (!pWalls) return nullptr;
  const double d = a.dDist2D(b);
  const double x = dGetDirection(a, b);
  std::vector<CRWall*> found;
  std::vector<double> g;
  // A sample without a hit appends nothing, so an index is sure to match its sample only when all
  // three hit.
  for (const double f : {0.25, 0.5, 0.75}) {
    CGPoint p = a;
    vPolarPnt(a, f * d, x, p);
    vFindParallelOuterWall(*pWalls, p, x, bPositive, found, g);
  }
  const auto nearest = [&]() {
    size_t k = 0;
    for (size_t i = 1; i < g.size(); ++i)
      if (g[i] < g[k]) k = i;
    return found[k];
  };
  if (found.empty()) return nullptr;
  if (found.size() < 3) return nearest();
  const auto like = [](double u, double v) { return std::fabs(u - v) < kWallLikeDistance; };
  const auto apart = [](double u, double v) { return std::fabs(u - v) > kWallLikeDistance; };
  // Distances 50, 120, 120 give the second wall although the first is nearer; three alike or all
  // apart fall through to the nearest.
  if (apart(g[0], g[1]) && like(g[1], g[2])) return found[1];
  if (apart(g[1], g[2]) && like(g[0], g[2])) return found[2];
  if (apart(g[2], g[0]) && like(g[0], g[1])) return found[0];
  return nearest();
}

CGLine lnGetFaceLineTowards(const CRTruss& truss, const CGPoint& pnt) {
  // With three plies, left picks ply 2 and right ply 0.
  const int nPly = truss.lnGetLine().bIsLeft(pnt) ? truss.m_nPlies - 1 : 0;
  return CGLine(truss.pntGetSideEnd(nPly, 0, 1), truss.pntGetSideEnd(nPly, 1, 1));
}
