#include "roof/roof_level_queries.h"

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "roof/old_plane.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "util/value_groups.h"
#include "walls/wall.h"

namespace {

// Which end height of a wall is its top.
constexpr int kLevelQueriesWallTop = 1;

// Design choice for the side of the search: a wall counts only when the
// search line meets it ahead of the base line's middle, in the search
// direction (base direction + 90), which is the side of the base line the
// surface's outline lies on. The overhang is measured from the eaves inwards,
// so a wall behind the eaves (under a neighbouring roof, or a garden wall
// outside) never wins merely by being nearer.
bool bLevelQueriesAhead(const CGPoint& m, double dSearch, const CGPoint& cut) {
  const double r = dSearch * dPI / 180;
  return (cut.x - m.x) * std::cos(r) + (cut.y - m.y) * std::sin(r) > 0;
}

}  // namespace

bool bGetOverhangAndWallHeight(CVogDoc& doc, const CRRoofPlane& plane, double& dWallHeight, double& dDistance) {
  CRWallAr* pWalls = doc.pGetWallAr();
  if (!pWalls || pWalls->GetSize() == 0) return false;
  std::vector<double> distances;
  std::vector<double> heights;
  for (int k = 0; k < plane.nGetSurfaceCount(); ++k) {
    const CRRoofSurface* s = plane.pGetSurface(k);
    if (!s) continue;
    CGPoint a;
    CGPoint b;
    s->vGetBaseStart(a);
    s->bGetBaseEnd(b);
    const CGPoint m((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    const double dSearch = dGetDirection(a, b) + 90;
    CGMinValue<double, CRWall*> nearest;
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      CRWall* w = pWalls->pGetAt(i);
      CGPoint cut;
      if (!w || !bCutSegByDir(w->pntGetEnd(0), w->pntGetEnd(1), m, dSearch, cut)) continue;
      if (!bLevelQueriesAhead(m, dSearch, cut)) continue;
      nearest.vOffer(m.dDist2D(cut), w);
    }
    if (!nearest.m_bHeld) continue;
    CGPoint far;
    vPolarPnt(m, 2 * nearest.m_Value, dSearch, far);
    CGPoint face;
    if (!nearest.m_Item->bNearestFaceHit(m, far, CRWall::kLayer, face)) continue;
    distances.push_back(m.dDist2D(face));
    heights.push_back(nearest.m_Item->dGetEndHeight(0, kLevelQueriesWallTop));
  }
  if (distances.empty()) return false;
  std::vector<int> distanceCounts;
  std::vector<int> heightCounts;
  nMergeNearValues(distances, distanceCounts);
  nMergeNearValues(heights, heightCounts);
  dDistance = dGetValueOfLargestGroup(distances, distanceCounts);
  dWallHeight = dGetValueOfLargestGroup(heights, heightCounts);
  return true;
}

double dGetHighestLevel(CVogDoc& doc) {
  CGMinMax heights;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i)
      if (const CRWall* w = pWalls->pGetAt(i))
        for (int e = 0; e < 2; ++e) heights.vAdd(w->dGetEndHeight(e, kLevelQueriesWallTop));
  if (CRPlaneAr* pPlanes = doc.pGetPlaneAr())
    for (CObject* o : *pPlanes)
      if (const auto* p = dynamic_cast<const CRPlane*>(o)) {
        CGPointArray outline;
        p->vGetOutline(outline);
        for (const CGPoint& c : outline) heights.vAdd(c.z);
      }
  if (CRRoofPlaneAr* pRoofs = doc.pGetRoofPlaneAr())
    for (CObject* o : *pRoofs)
      if (const auto* r = dynamic_cast<const CRRoofPlane*>(o))
        for (int k = 0; k < r->nGetSurfaceCount(); ++k)
          if (const CRRoofSurface* s = r->pGetSurface(k))
            for (const CGPoint& c : s->rGetPolygon()) heights.vAdd(c.z);
  return heights.m_Max.m_bHeld ? heights.m_Max.m_Value : 0;
}
