// Automatic roof planes from the outer walls.

#include "roof/auto_planes.h"

#include <algorithm>
#include <cmath>

#include "document/doc_frames.h"
#include "document/doc_shell.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "geometry/polygon.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "platform/exceptions.h"
#include "platform/service.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// Directions this close are the same, or parallel.
constexpr double kAngleTol = 0.005;
// A bay's second edge lies this close to the line of the first.
constexpr double kBayLineReach = 1.0;
// Points this close to a polygon's edge lie on it.
constexpr double kOnOutline = 0.05;
// A piece's edge runs along the cut within this many degrees.
constexpr double kPieceAngleTol = 0.01;
// How far the probes of a corner look.
constexpr double kProbe = 10.0;
// Eaves heights this close share a group.
constexpr double kSameEaves = 1.0;
// A pitch this close to 0 is a flat roof: one surface.
constexpr double kFlatPitch = 0.1;
// Display item: walls on normal layers count whether shown or not.
constexpr int kItemAllNormalLayers = 26;
// Test flag: 1 stops before the cut, 2 keeps the second pass whatever it gives.
constexpr int kTestFlagAutoPlanes = 52;
// The one-shot entry's settings.
constexpr double kOneShotOverhang = 500.0;
constexpr double kOneShotPitch = 30.0;
constexpr int kTraceLevel = 30;

// A null wall counts as not joined, so a walk can test any wall and end before following a link.
// Only corner links count here; an abutting end stops a walk just as a free end does.
bool bJoined(const CRWall* w, int nEnd) { return w && w->bIsLinked(nEnd) && w->nGetLinkType(nEnd) == CRWall::kCorner; }

bool bAbuts(const CRWall* w, int nEnd) { return w && w->bIsLinked(nEnd) && w->nGetLinkType(nEnd) == CRWall::kAbut; }

bool bHolds(const std::vector<CRWall*>& walls, const CRWall* w) {
  return std::find(walls.begin(), walls.end(), w) != walls.end();
}

// Objects that are not walls are dropped here without error, so the rest of the code can work with
// plain wall pointers. Order and duplicates are kept.
std::vector<CRWall*> WallsOf(const CObArray& walls) {
  std::vector<CRWall*> out;
  for (CObject* o : walls)
    if (auto* w = dynamic_cast<CRWall*>(o)) out.push_back(w);
  return out;
}

// The end of `next` that is not joined to `from` (the far end of a walk).
int nFarEnd(const CRWall* next, const CRWall* from) { return bJoined(next, 0) && next->pGetLink(0) == from ? 1 : 0; }

// Walking each way from the first wall along joined ends, every wall met is
// an outer wall among the walls; a loop back to the first wall ends it early.
bool bOuterChain(CRWall* pFirst, const std::vector<CRWall*>& walls) {
  for (int e = 0; e < 2; ++e) {
    CRWall* cur = pFirst;
    int nEnd = e;
    // The step limit ends walks that run into a ring not containing the first wall, such as a tail
    // joined to a closed loop, which would otherwise circle forever.
    for (size_t nSteps = 0; nSteps <= walls.size() + 1; ++nSteps) {
      if (!cur->bIsOuterWall()) return false;
      if (!bJoined(cur, nEnd)) break;
      CRWall* next = cur->pGetLink(nEnd);
      // A joined neighbour missing from the given walls rejects the whole chain. Hiding one wall
      // of a house by its layer therefore removes the roof over all the walls chained to it, not
      // just over that wall.
      if (!bHolds(walls, next)) return false;
      // A closed loop has passed every wall reachable from the other end too, so the second
      // direction need not be walked.
      if (next == pFirst) return true;
      nEnd = nFarEnd(next, cur);
      cur = next;
    }
  }
  return true;
}

// The chain in walking order: from the wall with a free (or abutting) start,
// else a free far end, else the first; the walked walls go behind the rest.
void vOrderChain(std::vector<CRWall*>& chain) {
  // vGetWallChains collects a chain as first wall, then everything beyond its end 0, then
  // everything beyond its end 1. For A-B-C found from B that is B, A, C, which is no walking
  // order, so the order is rebuilt here from the links.
  CRWall* pStart = nullptr;
  for (CRWall* w : chain)
    if (!bJoined(w, 0)) {
      pStart = w;
      break;
    }
  if (!pStart)
    for (CRWall* w : chain)
      if (!bJoined(w, 1)) {
        pStart = w;
        break;
      }
  if (!pStart) pStart = chain.front();
  // The walk leaves through the joined end: a start with a free end 0 leaves by end 1, while one
  // with only end 1 free leaves by end 0. A closed ring also leaves by end 0.
  int nSide = 0;
  if (bJoined(pStart, 0))
    nSide = 0;
  else if (bJoined(pStart, 1))
    nSide = 1;
  else {
    // A wall with no joined end encloses nothing. The emptied chain is still passed on, and
    // vBuildData turns it away because it has fewer than two walls.
    chain.clear();
    return;
  }
  std::vector<CRWall*> walked{pStart};
  CRWall* cur = pStart;
  while (bJoined(cur, nSide)) {
    CRWall* next = cur->pGetLink(nSide);
    // The next wall must link back with its opposite end, so the walk only passes walls drawn in
    // the same sense. A wall drawn the other way round ends it, and the walls beyond stay in front
    // in their collected order.
    if (!bJoined(next, 1 - nSide) || next->pGetLink(1 - nSide) != cur) break;
    if (!bHolds(chain, next) || bHolds(walked, next)) break;
    walked.push_back(next);
    cur = next;
  }
  std::vector<CRWall*> out;
  for (CRWall* w : chain)
    if (!bHolds(walked, w)) out.push_back(w);
  out.insert(out.end(), walked.begin(), walked.end());
  chain.swap(out);
}

// Where the line through a at angle a meets the line through b at angle b;
// the fallback when they are parallel.
CGPoint pntCross(const CGPoint& a, double dA, const CGPoint& b, double dB, const CGPoint& fallback) {
  CGPoint out;
  return bIntersectDir(a, dA, b, dB, out) ? out : fallback;
}

// The reference point of an outline: the first wall's start, or with common
// short 168 the start corner of its last counted layer on the bearing side.
CGPoint pntBearingStart(CVogDoc* pDoc, CRWall* w) {
  if (!pDoc || pDoc->nGetCommonShort(kCommonShortRoofWallReference) == 0 || w->nGetRef() == 3) return w->PntStart;
  CGPoint c[4];
  w->vGetCorners(CRWall::kLayer, c, w->nCountedLayers() - 1);
  return c[1];
}

bool bInsideOrOn(const CGPoint& p, const CGPointArray& poly) {
  return poly.GetSize() >= 3 && nPntInPoly(p, poly, kOnOutline) >= 0;
}

}  // namespace

// ---------------------------------------------------------------- outlines

void CRAutoPlanes::CRData::vAdd(const CGPoint& p, bool bEaves, bool bJoin) {
  // The three arrays run in parallel. Flags at index i describe the edge from point i to point i +
  // 1, with the last edge returning to point 0. Every change to the points has to move the flags
  // with them.
  m_aPnts.Add(p);
  m_abEaves.push_back(bEaves);
  m_abJoinAtTop.push_back(bJoin);
}

// Removing point i also removes the flags of the edge leaving it. The edge before it keeps its own
// flags and now runs on to the following point.
void CRAutoPlanes::CRData::vRemoveAt(int i) {
  m_aPnts.RemoveAt(i);
  m_abEaves.erase(m_abEaves.begin() + i);
  m_abJoinAtTop.erase(m_abJoinAtTop.begin() + i);
}

void CRAutoPlanes::CRData::vRotate(int nTimes) {
  const int n = nCount();
  if (n == 0) return;
  // Brings any count, negative ones included, into 0 to n - 1. With n = 5 and nTimes = -1 this
  // gives 4, so the last point becomes the first. The return above keeps an empty outline from
  // dividing by zero.
  nTimes = ((nTimes % n) + n) % n;
  CGPointArray pts;
  for (int i = 0; i < n; ++i) pts.Add(m_aPnts[(i + nTimes) % n]);
  m_aPnts = pts;
  std::rotate(m_abEaves.begin(), m_abEaves.begin() + nTimes, m_abEaves.end());
  std::rotate(m_abJoinAtTop.begin(), m_abJoinAtTop.begin() + nTimes, m_abJoinAtTop.end());
}

// Returns a new plane that the caller owns, or null when no edge is an eaves or the outline does
// not close. Half-built planes are released by the unique_ptr on the early returns.
CRRoofPlane* CRAutoPlanes::CRData::pCreatePlane(CVogDoc* pDoc, double dPitch) const {
  const int n = nCount();
  if (n == 0 || std::find(m_abEaves.begin(), m_abEaves.end(), true) == m_abEaves.end()) return nullptr;
  auto pPlane = std::make_unique<CRRoofPlane>(pDoc);
  std::vector<CRPlaneLimitLine*> lines;
  for (int i = 0; i < n; ++i) {
    CRPlaneLimitLine* pLine = nullptr;
    const int r = pPlane->nAddSegment(m_aPnts[i], m_aPnts[(i + 1) % n], &pLine);
    // A segment result of 0 fails, and the last segment must report a closed loop. Without that
    // check an outline that does not end at its start could become a plane.
    if (r == 0 || (i == n - 1 && r != CRPlaneLimitArea::kSegmentClosedLoop)) return nullptr;
    lines.push_back(pLine);
  }
  for (int k = 0; k < n; ++k) {
    if (!m_abEaves[k]) continue;
    if (CRRoofSurface* s = pPlane->pAddSurface(lines[k], dPitch)) {
      // Both base heights are raised by the height of point 0, which stands for the whole outline.
      // The steps that build and split outlines therefore carry that height over to the points
      // they add.
      s->vSetBaseHeight(0, s->dGetBaseHeight(0) + m_aPnts[0].z);
      s->vSetBaseHeight(1, s->dGetBaseHeight(1) + m_aPnts[0].z);
      if (m_abJoinAtTop[k]) s->m_bJoinAtTop = true;
    }
    // For a flat roof the first eaves edge is enough: further surfaces would all lie in the same
    // level, so the loop stops there.
    if (std::fabs(dPitch) < kFlatPitch) break;
  }
  return pPlane.release();
}

// ---------------------------------------------------------------- chains

void CRAutoPlanes::vGetWallChains(const CObArray& walls, std::vector<std::vector<CRWall*>>& chains) {
  const std::vector<CRWall*> all = WallsOf(walls);
  // Shared by all chains, so a wall lands in one chain at most, and a pointer listed twice is
  // taken once.
  std::vector<CRWall*> used;
  for (CRWall* w : all) {
    if (bHolds(used, w)) continue;
    std::vector<CRWall*> chain{w};
    used.push_back(w);
    for (int e = 0; e < 2; ++e) {
      CRWall* cur = w;
      int nEnd = e;
      while (bJoined(cur, nEnd)) {
        CRWall* next = cur->pGetLink(nEnd);
        if (next == w || !bHolds(all, next) || bHolds(used, next)) break;
        chain.push_back(next);
        used.push_back(next);
        nEnd = nFarEnd(next, cur);
        cur = next;
      }
    }
    // The check comes after the walk, so the walls of a rejected chain are already marked as used
    // and do not start another chain from a different wall.
    if (!bOuterChain(w, all)) continue;
    vOrderChain(chain);
    chains.push_back(chain);
  }
}

namespace {

// The annex path: where a chain abuts another building, the outline closes
// along that building's faces.
struct AbutEnd {
  CRWall* pWall;
  int nEnd;
  CRWall* pAbutted;
  short nSide;
  CGPoint meet;
};

// Fills `out` as it goes, so its contents count only when the result is true. It fails when the
// link is empty or when the wall runs parallel to the face it abuts and so has no meeting point.
bool bAbutEnd(CRWall* w, int nEnd, AbutEnd& out) {
  out.pWall = w;
  out.nEnd = nEnd;
  out.pAbutted = w->pGetLink(nEnd);
  if (!out.pAbutted) return false;
  out.nSide = w->nAbutCornerCode(nEnd);
  const CGPoint corner = out.pAbutted->pntGetEndCorner(0, out.nSide, -1);
  return bIntersectDir(w->PntStart, w->dGetAngle(), corner, out.pAbutted->dGetAngle(), out.meet);
}

// The whole-wall corners at end i (side code nSide) from the abutted wall on,
// following joined end-i links until `pStop` (included) is met; false when a
// link is missing or the walk returns to its start first.
bool bCornerWalk(CRWall* pFrom, int i, short nSide, CRWall* pStop, bool bStopAtStart, CGPointArray& out) {
  // Corners are added even if the walk later fails, so callers pass a fresh array for each try and
  // drop it on false.
  out.Add(pFrom->pntGetEndCorner(i, nSide, -1));
  CRWall* cur = pFrom;
  for (int nGuard = 0; nGuard < 10000; ++nGuard) {
    if (!bStopAtStart && cur == pStop) return true;
    if (!bJoined(cur, i)) return false;
    CRWall* next = cur->pGetLink(i);
    // Coming back to the first wall is the goal when circling a whole building, but a failure when
    // looking for another wall, since the ring then does not contain it.
    if (next == pFrom) return bStopAtStart;
    out.Add(next->pntGetEndCorner(i, nSide, -1));
    cur = next;
  }
  return false;
}

int nInsideCount(const CGPointArray& path, const CGPointArray& outline) {
  int n = 0;
  // Point 0 of a path is the meeting point on the chain itself. It would count for both paths
  // alike, so it is left out.
  for (int k = 1; k < path.GetSize(); ++k)
    if (bInsideOrOn(path[k], outline)) ++n;
  return n;
}

// The path the outline closes along; null when there is none.
const CGPointArray* pChoosePath(const CGPointArray& outline, const CGPointArray* p1, const CGPointArray* p2) {
  if (!p1 && !p2) return nullptr;
  // The two lone cases differ: a lone second path is taken as it stands, while a lone first path
  // must have a point strictly inside the outline.
  if (!p1) return p2;
  if (!p2) {
    for (const CGPoint& p : *p1)
      if (outline.GetSize() >= 3 && nPntInPoly(p, outline, kOnOutline) > 0) return p1;
    return nullptr;
  }
  CGPointArray closed = outline;
  closed.Add((*p1)[0]);
  const int n1 = nInsideCount(*p1, closed);
  const int n2 = nInsideCount(*p2, closed);
  // If neither path touches the inside, the one with fewer points wins. Otherwise the one with
  // more points inside wins, and a tie goes to the first: counts of 1 and 3 choose p2, 2 and 2
  // choose p1.
  if (n1 == 0 && n2 == 0) return p2->GetSize() < p1->GetSize() ? p2 : p1;
  return n2 > n1 ? p2 : p1;
}

// The outline moved out by d along the chain but not along the path that
// starts at point nPath.
void vOffsetAnnex(CGPointArray& pts, int nPath, double d) {
  const int n = pts.GetSize();
  if (nPath < 1 || nPath >= n) return;
  const auto dir = [&](int i) { return dGetDirection(pts[i], pts[(i + 1) % n]); };
  const auto moved = [&](int i) { return pntPolarAtHeight(pts[i], d, dir(i) - 90.0); };
  // Results go into a copy because `dir` and `moved` read `pts`. Writing in place would make each
  // corner depend on neighbours that had already moved. Path points after the first keep their
  // places.
  CGPointArray out = pts;
  // Point 0: the unmoved closing edge meets the moved first edge.
  out[0] = pntCross(pts[n - 1], dir(n - 1), moved(0), dir(0), moved(0));
  out[0].z = pts[0].z;
  for (int i = 1; i < nPath; ++i) {
    out[i] = pntCross(moved(i - 1), dir(i - 1), moved(i), dir(i), moved(i));
    out[i].z = pts[i].z;
  }
  // The first path point: the moved edge that reaches it meets the path.
  const CGPoint into = pntPolarAtHeight(pts[nPath - 1], d, dir(nPath - 1) - 90.0);
  out[nPath] = pntCross(into, dir(nPath - 1), pts[nPath], dir(nPath), pts[nPath]);
  out[nPath].z = pts[nPath].z;
  pts = out;
}

}  // namespace

void CRAutoPlanes::vBuildData(CVogDoc* pDoc, const std::vector<CRWall*>& chain, const CObArray& walls,
                              std::vector<CRData>& out) const {
  // Two walls are the least that can make an outline. This also catches the chains that
  // vOrderChain emptied.
  if (chain.size() < 2) return;
  const std::vector<CRWall*> all = WallsOf(walls);
  CRData d;
  for (size_t i = 0; i < chain.size(); ++i) {
    // Each wall gives one point, its start, and the edge leaving that point is its eaves. The far
    // end of the last wall is added later, and only when the chain is open.
    d.vAdd(chain[i]->pntGetAbutEnd(0), true, false);
    if (i == 0) d.m_pntRef = pntBearingStart(pDoc, chain[i]);
  }

  // Against another building: close along its faces.
  std::vector<AbutEnd> abut;
  for (CRWall* w : chain)
    for (int e = 0; e < 2 && abut.size() < 2; ++e)
      if (bAbuts(w, e)) {
        AbutEnd a{};
        if (!bAbutEnd(w, e, a)) {
          abut.clear();
          break;
        }
        abut.push_back(a);
      }
  // Both ends of the chain must abut something for this way of closing. With one abutting end, or
  // no usable path, the ordinary steps below take over.
  if (abut.size() == 2) {
    CGPointArray path1;
    CGPointArray path2;
    bool b1 = false;
    bool b2 = false;
    if (abut[0].pAbutted == abut[1].pAbutted) {
      for (int i = 0; i < 2 && !b1; ++i) {
        CGPointArray corners;
        // Both ends meet the same building wall, so the path has to go right round that building.
        // The first direction that gets back to the wall is used, and there is no second path to
        // compare.
        if (!bCornerWalk(abut[0].pAbutted, i, abut[0].nSide, nullptr, true, corners)) continue;
        path1.RemoveAll();
        path1.Add(abut[1].meet);
        for (const CGPoint& p : corners) path1.Add(p);
        b1 = true;
      }
    } else {
      for (int i = 0; i < 2; ++i) {
        CGPointArray corners;
        if (!bCornerWalk(abut[0].pAbutted, i, abut[i].nSide, abut[1].pAbutted, false, corners)) continue;
        const int n = corners.GetSize();
        // The walk adds the far corner of the last wall, but the chain may meet that face before
        // it. If the meeting point lies between the last two corners, the far one is dropped;
        // otherwise the outline would overshoot and double back.
        if (n > 1 && bPntOnSeg(corners[n - 2], corners[n - 1], abut[1].meet, kOnOutline)) corners.RemoveAt(n - 1);
        corners.Add(abut[1].meet);
        CGPointArray& path = i == 0 ? path1 : path2;
        // The corners were gathered from the first abutted wall to the second, but the outline
        // arrives from the end of the chain. Reversing them makes the path start at the second
        // meeting point and lead back towards point 0.
        for (int k = corners.GetSize() - 1; k >= 0; --k) path.Add(corners[k]);
        (i == 0 ? b1 : b2) = true;
      }
    }
    if (const CGPointArray* pPath = pChoosePath(d.m_aPnts, b1 ? &path1 : nullptr, b2 ? &path2 : nullptr)) {
      const int nPath = d.nCount();
      for (CGPoint p : *pPath) {
        // Path points take the height of the outline and are not eaves, so no roof surface rises
        // from the side against the other building.
        p.z = d.m_aPnts[0].z;
        d.vAdd(p, false, false);
      }
      // nPath is the count before the path was added, hence the index of its first point. The
      // overhang is applied here, and the return below skips the general offset, so it is not
      // added twice.
      vOffsetAnnex(d.m_aPnts, nPath, m_dOverhang);
      out.push_back(d);
      return;
    }
  }

  CRWall* pFirst = chain.front();
  CRWall* pLast = chain.back();
  const bool bClosed = bJoined(pFirst, 0) && bJoined(pFirst, 1) && bJoined(pLast, 0) && bJoined(pLast, 1);
  if (!bClosed) {
    // An open chain of n walls has n + 1 points. The edge that returns from this extra point to
    // point 0 has no wall under it, so it gets no eaves flag.
    CGPoint end = pLast->pntGetAbutEnd(1);
    CRWall* pAbutted = pFirst->pGetLink(0);
    if (bAbuts(pFirst, 0) && bAbuts(pLast, 1) && pLast->pGetLink(1) == pAbutted && bHolds(all, pAbutted) &&
        d.nCount() >= 2) {
      // Both chain ends on one wall: drawn onto it.
      const double b = dGetDirection(d.m_aPnts[0], d.m_aPnts[1]);
      const CGPoint P = pntPolarAtHeight(pAbutted->PntStart, m_dOverhang, b);
      // Both ends are first brought to one line square to the first edge, then pushed back by half
      // their distance plus the overhang, so that the annex roof reaches into the other one. Ends
      // 6000 apart with an overhang of 500 go back 3500.
      const double h = d.m_aPnts[0].dDist2D(end) / 2 + m_dOverhang;
      const double z = d.m_aPnts[0].z;
      for (CGPoint* p : {&d.m_aPnts[0], &end}) {
        CGPoint on = pntCross(*p, b, P, b + 90.0, *p);
        on = pntPolarAtHeight(on, h, b + 180.0);
        on.z = z;
        *p = on;
      }
      d.m_abJoinAtTop[0] = true;
      // The count is still the number of walls here, because the end point is added afterwards.
      // The index therefore names the edge of the last wall; after the vAdd below it would name
      // the closing edge.
      d.m_abJoinAtTop[d.nCount() - 1] = true;
    }
    d.vAdd(end, false, false);
  }

  // Counter-clockwise, each flag staying with its edge.
  if (!bIsCounterClockwise(d.m_aPnts)) {
    CGPointArray pts;
    for (int i = d.nCount() - 1; i >= 0; --i) pts.Add(d.m_aPnts[i]);
    d.m_aPnts = pts;
    std::reverse(d.m_abEaves.begin(), d.m_abEaves.end());
    std::reverse(d.m_abJoinAtTop.begin(), d.m_abJoinAtTop.end());
    // Reversing the points shifts edges against them by one. With four points, new edge 0 runs
    // from old point 3 to old point 2, which was edge 2. Reversed flags read 3, 2, 1, 0, and the
    // rotation makes them 2, 1, 0, 3.
    std::rotate(d.m_abEaves.begin(), d.m_abEaves.begin() + 1, d.m_abEaves.end());
    std::rotate(d.m_abJoinAtTop.begin(), d.m_abJoinAtTop.begin() + 1, d.m_abJoinAtTop.end());
  }

  // Points in line with their neighbours go.
  if (d.nCount() > 2) {
    CRData kept;
    kept.m_pntRef = d.m_pntRef;
    const int n = d.nCount();
    // `pred` is the last point kept, not simply the one before, so a run of several points in line
    // collapses into one edge. That edge keeps the flags of the point where it starts.
    CGPoint pred = d.m_aPnts[n - 1];
    for (int i = 0; i < n; ++i) {
      const CGPoint& p = d.m_aPnts[i];
      if (bParallelSegs(pred, p, p, d.m_aPnts[(i + 1) % n], kAngleTol)) continue;
      kept.vAdd(p, d.m_abEaves[i], d.m_abJoinAtTop[i]);
      pred = p;
    }
    d = kept;
  }

  // Out by the overhang (and the wall type's correction) from the walls.
  double c = 0;
  // The correction comes from the last wall alone and applies to the whole outline. It is the
  // distance between the wall's own reference and reference 2 or 3, chosen by its direction, and
  // is 0 when the wall already uses that reference.
  if (pDoc && pDoc->nGetCommonShort(kCommonShortEavesOffsetByWallType) == 1 && pLast->pGetWallType()) {
    const CRWallType* t = pLast->pGetWallType();
    c = pLast->nGetDir() == 2 ? t->dGetRefOffset(pLast->nGetRef()) - t->dGetRefOffset(2)
                              : t->dGetRefOffset(3) - t->dGetRefOffset(pLast->nGetRef());
  }
  CGPointArray moved;
  if (bClosed)
    vOffsetPolygon(d.m_aPnts, c + m_dOverhang, moved);
  else
    vOffsetPolyline(d.m_aPnts, c + m_dOverhang, moved);
  // Only the plan position is taken over and the height is put back. The loop stops at the shorter
  // count, so a result with a different number of points cannot run past either array.
  for (int i = 0; i < moved.GetSize() && i < d.nCount(); ++i) {
    moved[i].z = d.m_aPnts[i].z;
    d.m_aPnts[i] = moved[i];
  }

  // An open chain closes where the lines square to its free ends meet.
  if (!bClosed) {
    const auto openEnd = [](const CRWall* w, CGPoint& p) {
      // Picks the unjoined end, with end 0 first, and reports failure for a wall joined at both
      // ends. Parallel first and last walls also add no point, since the lines square to them do
      // not meet, and the outline then closes straight.
      const int e = !bJoined(w, 0) ? 0 : !bJoined(w, 1) ? 1 : -1;
      if (e < 0) return false;
      p = w->pntGetEnd(e);
      return true;
    };
    CGPoint a;
    CGPoint b;
    CGPoint meet;
    if (openEnd(pFirst, a) && openEnd(pLast, b) &&
        bIntersectDir(a, pFirst->dGetAngle() + 90.0, b, pLast->dGetAngle() + 90.0, meet))
      d.vAdd(meet, false, false);
  }
  out.push_back(d);
}

// ---------------------------------------------------------------- bays

namespace {

// Whether every point between edges A and B lies outside the outline that
// bridges them.
bool bBayIsOutside(const CRAutoPlanes::CRData& d, int A, int B) {
  // The feet of the bay are points A + 1 and B. Dropping them and all between bridges the gap:
  // with n = 8, A = 1, B = 5 the bridged outline is 0, 1, 6, 7 and points 3 and 4 are tested.
  const int n = d.nCount();
  CGPointArray bridged;
  std::vector<int> between;
  if (A < B) {
    for (int i = 0; i <= A; ++i) bridged.Add(d.m_aPnts[i]);
    for (int i = B + 1; i < n; ++i) bridged.Add(d.m_aPnts[i]);
    for (int i = A + 2; i <= B - 1; ++i) between.push_back(i);
  } else {
    // Here the bay spans the end of the array. With n = 8, A = 6, B = 2 the bridged outline is 3
    // to 6, the feet are 7 and 2, and points 0 and 1 are tested. If A is 7, the first foot is
    // point 0, so testing starts at 1.
    for (int i = B + 1; i <= A; ++i) bridged.Add(d.m_aPnts[i]);
    for (int i = A + 2; i <= n - 1; ++i) between.push_back(i);
    for (int i = std::max(0, A - n + 2); i <= B - 1; ++i) between.push_back(i);
  }
  for (int i : between)
    if (bInsideOrOn(d.m_aPnts[i], bridged)) return false;
  return true;
}

bool bFindBay(const CRAutoPlanes::CRData& d, int& nA, int& nB) {
  const int n = d.nCount();
  double dBest = -1;
  for (int i = 0; i <= n - 2; ++i) {
    if (!d.m_abEaves[i]) continue;
    const CGPoint& pi = d.m_aPnts[i];
    const CGPoint& pi1 = d.m_aPnts[(i + 1) % n];
    const double di = dGetDirection(pi, pi1);
    for (int j = i + 1; j <= n - 1; ++j) {
      if (!d.m_abEaves[j]) continue;
      const CGPoint& pj = d.m_aPnts[j];
      // The directions must agree, not merely be parallel, so both edges belong to the same face
      // of the house and not to opposite sides of it.
      if (!bSameAngle(di, dGetDirection(pj, d.m_aPnts[(j + 1) % n]), kAngleTol)) continue;
      if (dDistToLine(pi, pi1, pj) > kBayLineReach) continue;
      CGPoint r;
      // Turning pj about pi by -di lays the shared line along x, so comparing x tells which edge
      // comes first. For di = 90, pi = (0, 0) and pj = (0, -5) the result is (-5, 0), so j becomes
      // A.
      vRotateAbout(pi, pj, -di, r);
      const int A = pi.x > r.x ? j : i;
      const int B = pi.x > r.x ? i : j;
      if (!bBayIsOutside(d, A, B)) continue;
      const double dGap = d.m_aPnts[(A + 1) % n].dDist2D(d.m_aPnts[B]);
      // The narrowest gap wins. Indices are written only with a candidate, and the negative start
      // value tells the caller that none was found.
      if (dBest < 0 || dGap < dBest) {
        dBest = dGap;
        nA = A;
        nB = B;
      }
    }
  }
  return dBest >= 0;
}

CRAutoPlanes::CRData pSplitBay(CRAutoPlanes::CRData& d, int A, int B) {
  const int n = d.nCount();
  if (A > B) {
    d.vRotate(A);
    // After the rotation edge A is number 0 and B moves with it: n = 8, A = 6, B = 2 gives B = 4.
    // From here on the bay's points are contiguous.
    B = B + n - A;
    A = 0;
  }
  const CGPoint& pA1 = d.m_aPnts[A + 1];
  const CGPoint& pB = d.m_aPnts[B];
  const double h = pA1.dDist2D(pB) / 2;
  CRAutoPlanes::CRData bay;
  bay.m_pntRef = pA1;
  // The foot is pushed back along the side of the bay by half its width, so the bay's roof reaches
  // into the main one. A bay 3000 wide goes back 1500. The other foot gets the same below, and the
  // edge joining the two is no eaves.
  const CGPoint P = A + 2 < n ? pntPolarAtHeight(pA1, h, dGetDirection(d.m_aPnts[A + 2], pA1)) : pA1;
  bay.vAdd(P, d.m_abEaves[A + 1], true);
  for (int i = A + 2; i <= B - 1; ++i) bay.vAdd(d.m_aPnts[i], d.m_abEaves[i], d.m_abJoinAtTop[i]);
  // The last edge so far is the second side of the bay, so both sides carry the join flag. This
  // must happen before the closing point is added, or that point's edge would get it.
  bay.m_abJoinAtTop.back() = true;
  bay.vAdd(pntPolarAtHeight(pB, h, dGetDirection(d.m_aPnts[B - 1], pB)), false, false);
  // Removing at the same index works because later points move down. Edge A then runs straight on
  // to the old point B + 1, and the main outline has lost the bay.
  for (int k = 0; k < B - A; ++k) d.vRemoveAt(A + 1);
  return bay;
}

}  // namespace

void CRAutoPlanes::vSplitBays(std::vector<CRData>& list) {
  // Only the outlines present at the start are searched. Bays split off are appended and left
  // whole.
  const size_t nBefore = list.size();
  for (size_t idx = 0; idx < nBefore; ++idx) {
    int A = 0;
    int B = 0;
    for (int nGuard = 0; nGuard < 1000 && bFindBay(list[idx], A, B); ++nGuard) {
      // The bay is held by value and the outline is indexed afresh each time, because push_back
      // may move the list's elements.
      CRData bay = pSplitBay(list[idx], A, B);
      list.push_back(bay);
    }
  }
}

// ---------------------------------------------------------------- corners

namespace {

bool bIsReflexRightCorner(const CRAutoPlanes::CRData& d, int a) {
  const int n = d.nCount();
  const CGPoint& prev = d.m_aPnts[(a - 1 + n) % n];
  const CGPoint& v = d.m_aPnts[a];
  const CGPoint& next = d.m_aPnts[(a + 1) % n];
  if (!bParallel(dGetDirection(prev, v), dGetDirection(v, next) + 90.0, kAngleTol)) return false;
  const CGPoint mid((prev.x + next.x) / 2, (prev.y + next.y) / 2);
  // The middle between the two neighbours lies on the inner side of an ordinary corner but outside
  // the outline at a reflex one, so a short probe towards it tells them apart.
  const CGPoint probe = pntPolarAtHeight(v, kProbe, dGetDirection(v, mid));
  return nPntInPoly(probe, d.m_aPnts, kOnOutline) < 0;
}

std::vector<CRAutoPlanes::CRProjection> Projections(const CRAutoPlanes::CRData& d, int a) {
  const int n = d.nCount();
  const CGPoint& v = d.m_aPnts[a];
  const double dIn = dGetDirection(d.m_aPnts[(a - 1 + n) % n], v);
  const double dOut = dGetDirection(v, d.m_aPnts[(a + 1) % n]);
  const auto edgeDir = [&](int e) { return dGetDirection(d.m_aPnts[(e + n) % n], d.m_aPnts[(e + 1 + n) % n]); };
  std::vector<CRAutoPlanes::CRProjection> out;
  for (int e = 0; e < n; ++e) {
    const int s = e;
    const int t = (e + 1) % n;
    if (s == a || t == a) continue;
    const double dEdge = edgeDir(e);
    double dLine = 0;
    // The cut prolongs one arm of the corner and must hit the target edge squarely. An edge
    // parallel to the incoming arm is therefore reached along the outgoing one, and the other way
    // round.
    if (bParallel(dEdge, dIn, kAngleTol))
      dLine = dOut;
    else if (bParallel(dEdge, dOut, kAngleTol))
      dLine = dIn;
    else
      continue;
    CGPoint foot;
    if (!CGLine(d.m_aPnts[s], d.m_aPnts[t]).bCutByDir(v, dLine, foot)) continue;
    // A foot at the end of an edge counts only if the neighbouring edge continues in line there.
    // At a real corner the cut would merely touch the outline. In-line edges can yield the same
    // foot twice, which bSeen filters out.
    if (foot.bSame2D(d.m_aPnts[s]) && !bParallel(edgeDir(e - 1), dEdge, kAngleTol)) continue;
    if (foot.bSame2D(d.m_aPnts[t]) && !bParallel(edgeDir(e + 1), dEdge, kAngleTol)) continue;
    bool bSeen = false;
    for (const auto& p : out) bSeen = bSeen || p.pnt.bSame2D(foot);
    if (!bSeen) out.push_back({a, e, foot});
  }
  return out;
}

// The two pieces a projection cuts the outline into, the one along the cut first.
bool bSplitPieces(const CRAutoPlanes::CRData& d, const CRAutoPlanes::CRProjection& pr, CGPointArray& first,
                  CGPointArray& second) {
  const int n = d.nCount();
  const int s = pr.nEdge;
  const int t = (pr.nEdge + 1) % n;
  const CGPoint& v = d.m_aPnts[pr.nCorner];
  CGPointArray one;
  CGPointArray two;
  // A foot that falls on a vertex is not added again, since a doubled point would give an edge of
  // no length and no direction.
  if (!pr.pnt.bSame2D(d.m_aPnts[t])) one.Add(pr.pnt);
  for (int i = t;; i = (i + 1) % n) {
    one.Add(d.m_aPnts[i]);
    if (i == pr.nCorner) break;
  }
  for (int i = pr.nCorner;; i = (i + 1) % n) {
    two.Add(d.m_aPnts[i]);
    if (i == s) break;
  }
  if (!pr.pnt.bSame2D(d.m_aPnts[s])) two.Add(pr.pnt);
  const double e = dGetDirection(pr.pnt, v);
  const int n1 = one.GetSize();
  // The main piece is the one whose edge at the corner runs in line with the cut, so the cut
  // simply prolongs that edge. The other piece is the wing. If neither fits, the projection is
  // refused.
  if (n1 > 2 && bParallel(dGetDirection(one[n1 - 1], one[n1 - 2]), e, kPieceAngleTol)) {
    first = one;
    second = two;
    return true;
  }
  if (two.GetSize() > 2 && bParallel(dGetDirection(two[0], two[1]), e, kPieceAngleTol)) {
    first = two;
    second = one;
    return true;
  }
  return false;
}

bool bFindProjection(const CRAutoPlanes::CRData& d, CRAutoPlanes::CRProjection& best, CGPointArray& bestFirst,
                     CGPointArray& bestSecond) {
  const int n = d.nCount();
  double dBest = -1;
  for (int a = 0; a <= n - 2; ++a) {
    if (!d.m_abEaves[a] || !bIsReflexRightCorner(d, a)) continue;
    for (const auto& pr : Projections(d, a)) {
      CGPointArray first;
      CGPointArray second;
      if (!bSplitPieces(d, pr, first, second)) continue;
      bool bInside = false;
      // The first and last points of the wing are the ends of the cut and lie on the main piece by
      // construction, so only those between are tested.
      for (int k = 1; k + 1 < second.GetSize() && !bInside; ++k) bInside = bInsideOrOn(second[k], first);
      if (bInside) continue;
      const double dDist = pr.pnt.dDist2D(d.m_aPnts[pr.nCorner]);
      // The shortest cut over all corners is made first. The caller then searches again, because
      // indices and pieces change with every split.
      if (dBest < 0 || dDist < dBest) {
        dBest = dDist;
        best = pr;
        bestFirst = first;
        bestSecond = second;
      }
    }
  }
  return dBest >= 0;
}

CRAutoPlanes::CRData pSplitCorner(CRAutoPlanes::CRData& d, const CRAutoPlanes::CRProjection& pr,
                                  const CGPointArray& first, const CGPointArray& second) {
  const int n = d.nCount();
  d.vRotate(pr.nCorner);
  // The edge index has to follow the rotation: with n = 8 and corner 3, edge 6 becomes 3 and edge
  // 1 becomes 6.
  const int nEdge = (pr.nEdge - pr.nCorner + n) % n;
  const CGPoint u = pr.pnt;
  const CGPoint C = d.m_aPnts[0];
  const double h = C.dDist2D(u) / 2;
  double dAngle = dGetDirection(C, u) + 90.0;
  // The wing has to reach into the main piece. If the probe square to the cut lands outside that
  // piece, the direction is turned round. The reach is half the cut, so a cut of 4000 gives 2000.
  if (nPntInPoly(pntPolarAtHeight(C, kProbe, dAngle), first, kOnOutline) < 0) dAngle += 180.0;
  CGPoint P = pntPolarAtHeight(C, h, dAngle);
  CGPoint R = pntPolarAtHeight(u, h, dAngle);
  P.z = R.z = C.z;
  // P must be the point next to the wing's first point. Taken the other way round, the two new
  // sides would cross.
  if (second.GetSize() > 0 && second[0].dDist2D(P) > second[0].dDist2D(R)) std::swap(P, R);
  // Read before the loop below removes points, which would shift this index.
  const bool bEdgeJoin = d.m_abJoinAtTop[nEdge];
  CRAutoPlanes::CRData piece;
  piece.m_pntRef = C;
  piece.vAdd(P, d.m_abEaves[0], true);
  // The wing's own points move over with their flags, matched by position because `second` carries
  // no indices. The ends of the cut are skipped; P and R take their place.
  for (int k = 1; k + 1 < second.GetSize(); ++k)
    for (int i = 0; i < d.nCount(); ++i)
      if (d.m_aPnts[i].bSame2D(second[k])) {
        piece.vAdd(d.m_aPnts[i], d.m_abEaves[i], d.m_abJoinAtTop[i]);
        d.vRemoveAt(i);
        break;
      }
  piece.m_abJoinAtTop.back() = true;
  piece.vAdd(R, false, false);
  d.m_abJoinAtTop[0] = bEdgeJoin;
  // The corner slides to the foot of the cut, so the edge in line with the cut now crosses the
  // mouth of the wing and closes the main outline.
  d.m_aPnts[0] = CGPoint(u.x, u.y, C.z);
  return piece;
}

}  // namespace

void CRAutoPlanes::vSplitCorners(std::vector<CRData>& list) {
  std::vector<size_t> work;
  for (size_t i = 0; i < list.size(); ++i) work.push_back(i);
  // Split-off pieces join the queue, so a wing with reflex corners of its own is split further.
  // The queue holds indices because the list may reallocate as it grows.
  for (size_t w = 0; w < work.size() && w < 10000; ++w) {
    const size_t idx = work[w];
    CRProjection pr;
    CGPointArray first;
    CGPointArray second;
    for (int nGuard = 0; nGuard < 1000 && bFindProjection(list[idx], pr, first, second); ++nGuard) {
      CRData piece = pSplitCorner(list[idx], pr, first, second);
      list.push_back(piece);
      work.push_back(list.size() - 1);
    }
  }
}

// ---------------------------------------------------------------- the run

CRAutoPlanes::CRAutoPlanes(double dOverhang, double dPitch) : m_dOverhang(dOverhang), m_dPitch(dPitch) {}

// Planes still held in groups are deleted here. Those handed out by vTakeGroup have left their
// group and belong to the caller.
CRAutoPlanes::~CRAutoPlanes() { vDeleteGroups(m_aGroups); }

void CRAutoPlanes::vDeleteGroups(Groups& groups) {
  for (auto& g : groups) {
    for (CObject* o : *g) delete o;
    g->RemoveAll();
  }
  groups.clear();
}

CGPoint CRAutoPlanes::pntGetGroupPnt(int i) const {
  if (i < 0 || i >= m_aGroupPnts.GetSize()) throw CInvalidArgException("automatic planes: no such group");
  return m_aGroupPnts[i];
}

void CRAutoPlanes::vTakeGroup(int i, CObArray& out) {
  if (i < 0 || i >= nGetGroupCount()) throw CInvalidArgException("automatic planes: no such group");
  for (CObject* o : *m_aGroups[i]) out.Add(o);
  // The group stays in place but empty, so the numbers and points of the others remain valid.
  // Taking the same group again adds nothing.
  m_aGroups[i]->RemoveAll();
}

void CRAutoPlanes::vMakePlanes(CVogDoc* pDoc, const CObArray& walls, bool bCorners, std::vector<CRRoofPlane*>& planes,
                               CGPointArray& points) const {
  int* pLayer = nullptr;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get(); pFrames && pDoc) {
    CObject* pShowMode = nullptr;
    pFrames->vGetFrameSettings(*pDoc, &pShowMode, &pLayer);
  }
  std::vector<std::vector<CRWall*>> chains;
  vGetWallChains(walls, chains);
  for (const auto& chain : chains) {
    std::vector<CRData> list;
    vBuildData(pDoc, chain, walls, list);
    if (bCorners)
      vSplitCorners(list);
    else
      vSplitBays(list);
    for (const CRData& d : list) {
      CRRoofPlane* p = d.pCreatePlane(pDoc, m_dPitch);
      // An outline without a plane adds no point either, which keeps `planes` and `points` in step
      // for vGroupPlanes.
      if (!p) continue;
      if (pLayer) p->vSetLayer(*pLayer);
      planes.push_back(p);
      points.Add(d.m_pntRef);
    }
  }
}

void CRAutoPlanes::vGroupPlanes(std::vector<CRRoofPlane*>& planes, CGPointArray& points) {
  // Both arrays are used up, the planes pass to the groups, and vCreate can fill the same arrays
  // again for its second pass.
  while (!planes.empty()) {
    CRRoofPlane* g = planes.front();
    const CGPoint pnt = points[0];
    planes.erase(planes.begin());
    points.RemoveAt(0);
    auto group = std::make_unique<CRRoofPlaneAr>();
    group->Add(g);
    const CRRoofSurface* s0 = g->nGetSurfaceCount() > 0 ? g->pGetSurface(0) : nullptr;
    // Counting down lets entries be erased without skipping any. Heights are compared with the
    // group's first plane only: 2500 and 2500.5 share a group, 2500 and 2501 do not. A first plane
    // without surfaces stays alone.
    for (int i = static_cast<int>(planes.size()) - 1; s0 && i >= 0; --i) {
      CRRoofPlane* p = planes[i];
      if (p->nGetSurfaceCount() == 0 ||
          std::fabs(p->pGetSurface(0)->dGetBaseHeight(0) - s0->dGetBaseHeight(0)) >= kSameEaves)
        continue;
      group->Add(p);
      planes.erase(planes.begin() + i);
      points.RemoveAt(i);
    }
    m_aGroups.push_back(std::move(group));
    m_aGroupPnts.Add(pnt);
  }
}

bool CRAutoPlanes::bCutAndCheck() {
  for (auto& g : m_aGroups)
    for (CObject* o : *g) {
      auto* p = static_cast<CRRoofPlane*>(o);
      for (int k = 0; k < p->nGetSurfaceCount(); ++k)
        if (CRRoofSurface* s = p->pGetSurface(k); s && s->m_bJoinAtTop) {
          // The cut runs with the join flags off. The surfaces concerned are remembered, so that
          // vCreate can set the flags again once it has settled on a result.
          s->m_bJoinAtTop = false;
          m_aHeldSurfaces.push_back(s);
        }
    }
  bool bValid = true;
  for (auto& g : m_aGroups) {
    // Each group is recut even after one has failed, because the result may be kept despite a
    // failed check.
    g->vRecutSurfaces();
    if (!bSurfacesTile(*g)) bValid = false;
  }
  return bValid;
}

void CRAutoPlanes::vFilterWalls(CVogDoc* pDoc, CObArray& walls) {
  // Walls on layers the active window hides are left out, unless it shows
  // every normal layer's walls.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get(); pFrames && pDoc && pDoc->pGetLayers()) {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    pFrames->vGetFrameSettings(*pDoc, &pShowMode, &pLayer);
    const CRLayers* pLayers = pDoc->pGetLayers();
    const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
    const bool bAllNormal = pShow && pShow->bIsOn(kItemAllNormalLayers);
    const int nCurrent = pLayer ? *pLayer : 0;
    // Runs backwards because RemoveAt moves later entries down. The caller's array itself is
    // changed, and objects that are not walls stay in it.
    for (int i = walls.GetSize() - 1; i >= 0; --i) {
      const auto* w = dynamic_cast<const CRWall*>(walls[i]);
      if (!w) continue;
      const int nLayer = w->nGetLayer();
      if (pLayers->bIsVisible(nLayer, nCurrent)) continue;
      if (bAllNormal && !pLayers->bIsBackground(nLayer)) continue;
      walls.RemoveAt(i);
    }
  }
}

void CRAutoPlanes::vCreatePlanes(CVogDoc* pDoc, CObArray& walls, std::vector<CRRoofPlane*>& planes,
                                 CGPointArray& points) const {
  // The walls array comes back reduced to those that count. The planes are new, ungrouped and
  // uncut, and belong to the caller.
  vFilterWalls(pDoc, walls);
  vMakePlanes(pDoc, walls, false, planes, points);
}

void CRAutoPlanes::vCreate(CVogDoc* pDoc, CObArray& walls) {
  auto* pShell = TRService<CRDocShellServices>::Get();
  const int nFlag = pShell ? pShell->nGetTestFlag(kTestFlagAutoPlanes) : 0;

  std::vector<CRRoofPlane*> planes;
  CGPointArray points;
  vCreatePlanes(pDoc, walls, planes, points);
  vGroupPlanes(planes, points);
  // At this point the join flags are still set as the outlines gave them, so there is nothing to
  // restore.
  if (nFlag == 1) return;
  if (!bCutAndCheck()) {
    // A second way: wings split at their reflex corners instead of bays.
    Groups saved = std::move(m_aGroups);
    m_aGroups.clear();
    const CGPointArray savedPnts = m_aGroupPnts;
    // The groups and their held surfaces are saved together: the held pointers lead into planes of
    // these groups and are valid only as long as they are.
    const std::vector<CRRoofSurface*> savedHeld = m_aHeldSurfaces;
    m_aGroupPnts.RemoveAll();
    m_aHeldSurfaces.clear();
    vMakePlanes(pDoc, walls, true, planes, points);
    vGroupPlanes(planes, points);
    if (bCutAndCheck() || nFlag == 2) {
      vDeleteGroups(saved);
    } else {
      // The second pass also failed, so the first result returns. The held list must be replaced
      // along with the groups, or the loop below would write to surfaces of planes just deleted.
      vDeleteGroups(m_aGroups);
      m_aGroups = std::move(saved);
      m_aGroupPnts = savedPnts;
      m_aHeldSurfaces = savedHeld;
    }
  }
  for (CRRoofSurface* s : m_aHeldSurfaces) s->m_bJoinAtTop = true;
  m_aHeldSurfaces.clear();
}

void vCreateAutoPlanes(CVogDoc* pDoc) {
  if (!pDoc || !pDoc->pGetWallAr()) return;
  const CRAutoPlanes planer(kOneShotOverhang, kOneShotPitch);
  CObArray walls;
  // Works on a copy of the list, since the filter removes entries and would otherwise take hidden
  // walls out of the document's own array.
  for (CObject* o : *pDoc->pGetWallAr()) walls.Add(o);
  std::vector<CRRoofPlane*> planes;
  CGPointArray points;
  planer.vCreatePlanes(pDoc, walls, planes, points);
  for (CRRoofPlane* p : planes) p->vAdd(pDoc);
  // One recalculation after all planes are in the document, so each is worked out with the others
  // present. Tracing comes last and shows the result.
  pDoc->vRecalc(kRecalcRoof);
  for (CRRoofPlane* p : planes) p->vTrace(kTraceLevel);
}
