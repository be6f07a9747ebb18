// Straps a wall needs (gable straps along it and along its top, wall-plate
// straps), and the length of its top edge under the roof they are counted on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/document_link.h"
#include "model/truss_main_types.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

// Stored top heights that differ by this much or more make the wall a sloping one.
constexpr double kSlopingTop = 4.0;
// A truss this close to the wall's axis counts as beside it.
constexpr double kBesideWall = 600.0;
// Profile points closer than this are the same.
constexpr double kSame = 0.9;

// Folds the difference into half a turn so that opposite directions count as parallel: 10 and 190
// give 0, and 359.998 against 0 gives 179.998, which the second test accepts as 0.002 away from
// 180.
bool bParallelDir(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return d <= 0.005 || 180.0 - d <= 0.005;
}

}  // namespace

// Counts the sides of the wall, 0 to 2, that have a truss running beside it. The gable strap
// counts are multiplied by this number, so 0 means no such straps.
int CRWall::nParallelTrussSides(const std::vector<CRWallTrussLine>& trusses) const {
  const int nKind = m_pWallType ? m_pWallType->nGetKind() : 0;
  if (nKind != 0 && nKind != 2) return 0;
  const double dWall = dGetAngle();
  const double L = PntStart.dDist2D(PntEnd);
  if (L <= 0) return 0;
  const double ux = (PntEnd.x - PntStart.x) / L;
  const double uy = (PntEnd.y - PntStart.y) / L;
  const auto along = [&](const CGPoint& p) { return (p.x - PntStart.x) * ux + (p.y - PntStart.y) * uy; };
  bool bSide[2] = {false, false};
  for (const CRWallTrussLine& t : trusses) {
    // These kinds are skipped before the crossing test, so one of them lying across the wall does
    // not cancel the result.
    if ((t.nMainType == kMainTypeCommon && t.nSubType == 4) || t.nMainType == kMainTypeJoist ||
        t.nMainType == kMainTypeWallPanel)
      continue;
    CGPoint x;
    // A single truss meeting the wall line makes the whole answer 0, even when sides were already
    // found.
    if (bSegIntersect(t.a, t.b, PntStart, PntEnd, x)) return 0;
    if (t.a.bSame2D(t.b) || !bParallelDir(dGetDirection(t.a, t.b), dWall)) continue;
    const CGPoint mid((t.a.x + t.b.x) / 2, (t.a.y + t.b.y) / 2, 0);
    if (dDistToLine(PntStart, PntEnd, mid) > kBesideWall) continue;
    // The truss is projected onto the wall line and clamped to the wall; min and max allow for a
    // truss drawn the other way round. On a wall of 10000, a truss from -2000 to 6000 covers 0 to
    // 6000, more than half, and counts. One wholly past an end gives a negative overlap and is
    // dropped.
    const double lo = std::max(0.0, std::min(along(t.a), along(t.b)));
    const double hi = std::min(L, std::max(along(t.a), along(t.b)));
    if (hi - lo <= L / 2) continue;
    // A flag instead of a counter, so several trusses on the same side still count once.
    bSide[bIsOnPositiveSide(PntStart, dWall, t.a) ? 1 : 0] = true;
  }
  return (bSide[0] ? 1 : 0) + (bSide[1] ? 1 : 0);
}

int CRWall::nParallelTrussSides(CVogDoc& doc) const {
  std::vector<CRWallTrussLine> lines;
  if (CRWallTrussServices* p = TRService<CRWallTrussServices>::Get()) p->vGetTrussLines(doc, lines);
  return nParallelTrussSides(lines);
}

// Joins roof pieces that meet end to end along a-b and returns the greatest sloping length of such
// a chain, 0 without pieces. A piece rising 4000 over 3000, followed by one falling 4000 over the
// next 3000, gives 5000 + 5000 = 10000.
double dLongestRoofRun(const CGPoint& a, const CGPoint& b, const std::vector<CGLine>& pieces) {
  const double L = a.dDist2D(b);
  if (L <= 0) return 0;
  const double ux = (b.x - a.x) / L;
  const double uy = (b.y - a.y) / L;
  // Each piece in the line's frame: x along the line, z the height, in ascending x.
  struct CPair {
    double x0, z0, x1, z1;
  };
  std::vector<CPair> pairs;
  for (const CGLine& l : pieces) {
    CPair p{(l.m_pntStart.x - a.x) * ux + (l.m_pntStart.y - a.y) * uy, l.m_pntStart.z,
            (l.m_pntEnd.x - a.x) * ux + (l.m_pntEnd.y - a.y) * uy, l.m_pntEnd.z};
    // Ends are swapped with their heights so that the chaining below can rely on x0 being the
    // lower position.
    if (p.x1 < p.x0) p = {p.x1, p.z1, p.x0, p.z0};
    const bool bTwin = std::any_of(pairs.begin(), pairs.end(), [&](const CPair& q) {
      return std::fabs(q.x0 - p.x0) <= kSame && std::fabs(q.z0 - p.z0) <= kSame && std::fabs(q.x1 - p.x1) <= kSame &&
             std::fabs(q.z1 - p.z1) <= kSame;
    });
    if (!bTwin) pairs.push_back(p);
  }
  const auto len = [](const CPair& p) { return std::hypot(p.x1 - p.x0, p.z1 - p.z0); };
  double dBest = 0;
  // Every piece is tried as the start of a chain, which then takes up only pieces later in the
  // list; the order of the pieces therefore matters.
  for (size_t i = 0; i < pairs.size(); ++i) {
    double dRun = len(pairs[i]);
    double xEnd = pairs[i].x1;
    double zEnd = pairs[i].z1;
    bool bFirstJoint = true;
    for (size_t j = i + 1; j < pairs.size(); ++j) {
      if (std::fabs(pairs[j].x0 - xEnd) > kSame) continue;
      // The heights have to meet only at the first joint; after that, meeting in position along
      // the line is enough.
      if (bFirstJoint && std::fabs(pairs[j].z0 - zEnd) > kSame) continue;
      bFirstJoint = false;
      dRun += len(pairs[j]);
      xEnd = pairs[j].x1;
      zEnd = pairs[j].z1;
    }
    dBest = std::max(dBest, dRun);
  }
  return dBest;
}

double CRWall::dGetTopLength(CVogDoc& doc) const {
  const double L = PntStart.dDist2D(PntEnd);
  // Clearly different stored top heights settle the length without asking the roof: a plan length
  // of 4000 and a difference of 3000 give 5000.
  const double d = m_dHeight[0][1] - m_dHeight[1][1];
  if (std::fabs(d) >= kSlopingTop) return std::sqrt(L * L + d * d);
  std::vector<CGLine> pieces;
  if (CRWallRoofServices* p = TRService<CRWallRoofServices>::Get())
    p->vGetRoofPieces(doc, nGetLayer(), doc.nGetCommonShort(kCommonShortAllRoofPlanesForTruss) != 0, PntStart, PntEnd,
                      pieces);
  // Without the roof service the list stays empty and the length is 0, so straps counted on it
  // come to 0 as well.
  return dLongestRoofRun(PntStart, PntEnd, pieces);
}

int CRWall::nGableStrapsLength(CVogDoc& doc) const {
  if (doc.nGetCommonShort(kCommonShortCountStraps) == 0) return 0;
  // A count set on the wall replaces the calculation, but only while the project counts straps at
  // all.
  if (bGetStrapSet(1)) return nGetStrapCount(1);
  // Sides times places: trusses on both sides of a 6000 wall at a spacing of 2000 give 2 * 2 = 4.
  return nParallelTrussSides(doc) *
         nCountBySpacing(PntStart.dDist2D(PntEnd), doc.dGetCommonDouble(kCommonRealGableStrapSpacing));
}

int CRWall::nGableStrapsTop(CVogDoc& doc) const {
  if (doc.nGetCommonShort(kCommonShortCountStraps) == 0) return 0;
  if (bGetStrapSet(2)) return nGetStrapCount(2);
  return nParallelTrussSides(doc) *
         nCountBySpacing(dGetTopLength(doc), doc.dGetCommonDouble(kCommonRealGableStrapSpacing));
}

int CRWall::nWallplateStraps(CVogDoc& doc) const {
  if (doc.nGetCommonShort(kCommonShortCountStraps) == 0) return 0;
  if (bGetStrapSet(3)) return nGetStrapCount(3);
  const int nKind = m_pWallType ? m_pWallType->nGetKind() : 0;
  if (nKind != 0 || !m_bSupport) return 0;
  // Wall-plate straps are counted once along the top; unlike gable straps they do not depend on
  // trusses beside the wall.
  return nCountBySpacing(dGetTopLength(doc), doc.dGetCommonDouble(kCommonRealWallplateStrapSpacing));
}

// Recalculates one kind and stores it on the wall; a wall outside a document keeps its stored
// count. Kinds other than 1 and 2 are handled as wall-plate straps.
int CRWall::nRefreshStraps(int nKind) {
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc) return nGetStrapCount(nKind);
  const int n = nKind == 1 ? nGableStrapsLength(*pDoc) : nKind == 2 ? nGableStrapsTop(*pDoc) : nWallplateStraps(*pDoc);
  vSetStrapCount(nKind, n);
  return n;
}

int CRWall::nRefreshStraps3() { return nRefreshStraps(3); }

void CRWall::vGetStrapCounts(CVogDoc& doc, int& nGable, int& nWallplate) const {
  nGable = nGableStrapsLength(doc) + nGableStrapsTop(doc);
  nWallplate = nWallplateStraps(doc);
}
