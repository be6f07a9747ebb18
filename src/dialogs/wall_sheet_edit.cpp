/*
 * Carries values between the pages of the wall property sheet and the walls. The Read functions
 * reduce a set of walls to one optional per control through Shared, and the Apply functions write
 * the optionals that hold a value back into each wall. An empty optional therefore means mixed
 * values or no walls, and applying it changes nothing. Wall types travel as a position in the list
 * DocWallTypes builds, so that list must keep its order between reading and applying. Moving or
 * relinking an end can also change a wall outside the set, through its corner link.
 */
#include "dialogs/wall_sheet_edit.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// The value every wall gives, or none when two differ (reals within 0.01).
template <class Fn>
auto Shared(const std::vector<CRWall*>& walls, Fn&& get) -> std::optional<decltype(get(*walls.front()))> {
  using T = decltype(get(*walls.front()));
  // Must come before front(), which is undefined on an empty vector; the front() in the return
  // type is never evaluated.
  if (walls.empty()) return std::nullopt;
  const T first = get(*walls.front());
  for (const CRWall* p : walls) {
    const T v = get(*p);
    if constexpr (std::is_floating_point_v<T>) {
      // Each value is held against the first wall's, and that first value is what comes back:
      // 100.000 and 100.006 agree and give 100.000, while 100.000 and 100.020 give none.
      if (std::fabs(v - first) > 0.01) return std::nullopt;
    } else if (v != first) {
      return std::nullopt;
    }
  }
  return first;
}

// Gives -1 for a type that is not in the list; the readers turn that into an empty value.
int nTypeIndex(const CRWall& wall, const std::vector<CRWallType*>& types) {
  const auto it = std::find(types.begin(), types.end(), wall.pGetWallType());
  return it == types.end() ? -1 : static_cast<int>(it - types.begin());
}

// Gives null for a position outside the list, which the Apply functions take as leaving the wall's
// type alone. With 3 types, 0 to 2 are valid and 3 gives null.
CRWallType* pTypeAt(const std::vector<CRWallType*>& types, int n) {
  return n >= 0 && n < static_cast<int>(types.size()) ? types[static_cast<size_t>(n)] : nullptr;
}

// Compares pointers, so it looks for this very wall, not for one with equal values.
bool bIn(const std::vector<CRWall*>& walls, const CRWall* p) {
  return std::find(walls.begin(), walls.end(), p) != walls.end();
}

// Moves one end of a wall; a wall joined there (kind 2) that is not among the
// sheet's walls has its joined end moved along.
void vMoveEnd(CRWall& wall, int nEnd, std::optional<double> x, std::optional<double> y,
              const std::vector<CRWall*>& sheet) {
  if (!x && !y) return;
  // Starting from the present end point keeps a coordinate that was not given: with only x = 500,
  // an end at (200, 300) goes to (500, 300).
  CGPoint p = wall.pntGetEnd(nEnd);
  if (x) p.x = *x;
  if (y) p.y = *y;
  wall.vSetEnd(nEnd, p);
  CRWall* pOther = wall.pGetLink(nEnd);
  // A joined wall from the sheet is skipped because ApplyGeometry sets its ends in its own turn.
  if (pOther && wall.nGetLinkType(nEnd) == CRWall::kCorner && !bIn(sheet, pOther)) {
    // The joined end is the one linked back to this wall.
    const int nOtherEnd = pOther->pGetLink(1) == &wall ? 1 : 0;
    CGPoint q = pOther->pntGetEnd(nOtherEnd);
    q.x = p.x;
    q.y = p.y;
    pOther->vSetEnd(nOtherEnd, q);
    pOther->vInvalidateCorners();
  }
  wall.vInvalidateCorners();
}

}  // namespace

// An absent type array gives an empty list, so type lookups then yield -1 or null. The cast is
// unchecked and relies on the array holding CRWallType objects only.
std::vector<CRWallType*> DocWallTypes(CVogDoc& doc) {
  std::vector<CRWallType*> types;
  if (CObArray* p = pGetDocWallTypes(&doc))
    for (CObject* pType : *p) types.push_back(static_cast<CRWallType*>(pType));
  return types;
}

// Walks from each wall along the start links first and then along the end links. For a sheet with
// only B of the chain A-B-C the result is B, A, C.
std::vector<CRWall*> CollectWallChains(const std::vector<CRWall*>& walls) {
  std::vector<CRWall*> out;
  const auto add = [&](CRWall* p) {
    // The false for null or for a wall already collected is what ends the walk below; without it a
    // closed ring of walls would loop forever.
    if (!p || bIn(out, p)) return false;
    out.push_back(p);
    return true;
  };
  for (CRWall* pWall : walls) {
    // A wall already reached from an earlier one is not added twice, but its links are still
    // followed.
    add(pWall);
    for (int nEnd : {0, 1}) {
      CRWall* p = pWall;
      while (p->nGetLinkType(nEnd) == CRWall::kCorner && add(p->pGetLink(nEnd))) p = p->pGetLink(nEnd);
    }
  }
  return out;
}

// For direction 2, position 1 gives 4 and 3 gives 2; positions outside 1 to 4 pass through
// unchanged.
int nRefRadio(int nRef, int nDir) { return nDir == 2 && nRef >= 1 && nRef <= 4 ? 5 - nRef : nRef; }

CRWallPlacement ReadPlacement(const std::vector<CRWall*>& chains, CVogDoc& doc) {
  CRWallPlacement v;
  const std::vector<CRWallType*> types = DocWallTypes(doc);
  v.nWallType = Shared(chains, [&](const CRWall& w) { return nTypeIndex(w, types); });
  // Walls whose types are all missing from the list agree on -1, which is no position, so the
  // value is emptied.
  if (v.nWallType && *v.nWallType < 0) v.nWallType.reset();
  for (int nIdx : {0, 1}) {
    // Index 0 reads the base and 1 the top; d is the height shared at the start, e the one shared
    // at the end.
    std::optional<double> d = Shared(chains, [&](const CRWall& w) { return w.dGetEndHeight(0, nIdx); });
    const std::optional<double> e = Shared(chains, [&](const CRWall& w) { return w.dGetEndHeight(1, nIdx); });
    if (!chains.empty()) {
      // When d and e both hold a value, each wall lies within 0.01 of the first, so the first
      // wall's two ends stand for all. Ends at 0 and 50 empty the value, ends at 0 and 0.05 keep
      // the start's 0.
      const CRWall& first = *chains.front();
      if (!e || std::fabs(first.dGetEndHeight(0, nIdx) - first.dGetEndHeight(1, nIdx)) >= 0.1) d.reset();
    }
    (nIdx == 0 ? v.dBase : v.dTop) = d;
  }
  v.dCavity = Shared(chains, [](const CRWall& w) { return w.dGetCavityZdif(); });
  v.dOffset = Shared(chains, [](const CRWall& w) { return w.dGetWallOffset(); });
  v.nDir = Shared(chains, [](const CRWall& w) { return static_cast<int>(w.nGetDir()); });
  v.nRef = Shared(chains, [](const CRWall& w) { return static_cast<int>(w.nGetRef()); });
  return v;
}

// Both ends get the same base and top, so a given height levels the wall, while an empty one
// leaves a sloping wall sloping.
void vApplyPlacement(const CRWallPlacement& v, const std::vector<CRWall*>& chains, CVogDoc& doc) {
  const std::vector<CRWallType*> types = DocWallTypes(doc);
  for (CRWall* p : chains) {
    if (v.nWallType)
      if (CRWallType* pType = pTypeAt(types, *v.nWallType)) p->vSetWallType(pType);
    for (int nEnd : {0, 1}) {
      if (v.dBase) p->vSetHeight(nEnd, 0, *v.dBase);
      if (v.dTop) p->vSetHeight(nEnd, 1, *v.dTop);
    }
    if (v.dCavity) p->vSetCavityZdif(*v.dCavity);
    if (v.dOffset) p->vSetWallOffset(*v.dOffset);
    if (v.nDir) p->vSetDir(static_cast<short>(*v.nDir));
    if (v.nRef) p->vSetRef(static_cast<short>(*v.nRef));
    p->vInvalidateCorners();
  }
}

CRWallGeometry ReadGeometry(const std::vector<CRWall*>& walls, CVogDoc& doc) {
  CRWallGeometry v;
  v.dStartX = Shared(walls, [](const CRWall& w) { return w.pntGetEnd(0).x; });
  v.dStartY = Shared(walls, [](const CRWall& w) { return w.pntGetEnd(0).y; });
  v.dEndX = Shared(walls, [](const CRWall& w) { return w.pntGetEnd(1).x; });
  v.dEndY = Shared(walls, [](const CRWall& w) { return w.pntGetEnd(1).y; });
  v.dStartBase = Shared(walls, [](const CRWall& w) { return w.dGetEndHeight(0, 0); });
  v.dStartTop = Shared(walls, [](const CRWall& w) { return w.dGetEndHeight(0, 1); });
  v.dEndBase = Shared(walls, [](const CRWall& w) { return w.dGetEndHeight(1, 0); });
  v.dEndTop = Shared(walls, [](const CRWall& w) { return w.dGetEndHeight(1, 1); });
  // All four heights must hold a value before they are dereferenced; one height that is mixed
  // among the walls leaves the box off.
  v.bSameHeights = v.dStartBase && v.dStartTop && v.dEndBase && v.dEndTop &&
                   std::fabs(*v.dStartBase - *v.dEndBase) <= 0.01 && std::fabs(*v.dStartTop - *v.dEndTop) <= 0.01;
  const std::vector<CRWallType*> types = DocWallTypes(doc);
  v.nWallType = Shared(walls, [&](const CRWall& w) { return nTypeIndex(w, types); });
  if (v.nWallType && *v.nWallType < 0) v.nWallType.reset();
  // Shown only when every wall has it: taking the first wall's role would give
  // it to every other wall on OK, though the user changed nothing.
  v.nRole = Shared(walls, [](const CRWall& w) { return w.nGetWallRole(); });
  v.bOpen = Shared(walls, [](const CRWall& w) { return w.bIsOpen(); });
  v.bBearing = Shared(walls, [](const CRWall& w) { return w.bIsSupport(); });
  v.bCutTruss = Shared(walls, [](const CRWall& w) { return w.bIsCutTruss(); });
  v.bFromRoof = Shared(walls, [](const CRWall& w) { return w.bHeightFromRoof(); });
  v.dTolerance = Shared(walls, [](const CRWall& w) { return w.dGetRoofTolerance(); });
  // Rounds to one decimal: 2.46 becomes 24.6, then 25, then 2.5.
  if (v.dTolerance) v.dTolerance = std::round(*v.dTolerance * 10.0) / 10.0;
  return v;
}

// Finishes one wall before the next. The returned flags add up over the walls, so a single wall
// that changes is enough to set them.
CRGeometryChanges ApplyGeometry(const CRWallGeometry& v, const std::vector<CRWall*>& walls, CVogDoc& doc) {
  CRGeometryChanges changes;
  const std::vector<CRWallType*> types = DocWallTypes(doc);
  for (CRWall* p : walls) {
    vMoveEnd(*p, 0, v.dStartX, v.dStartY, walls);
    vMoveEnd(*p, 1, v.dEndX, v.dEndY, walls);
    if (v.dStartBase) p->vSetHeight(0, 0, *v.dStartBase);
    if (v.dStartTop) p->vSetHeight(0, 1, *v.dStartTop);
    // With box 1253 the end takes the start's heights.
    const std::optional<double> endBase = v.bSameHeights ? v.dStartBase : v.dEndBase;
    const std::optional<double> endTop = v.bSameHeights ? v.dStartTop : v.dEndTop;
    if (endBase) p->vSetHeight(1, 0, *endBase);
    if (endTop) p->vSetHeight(1, 1, *endTop);
    if (v.nWallType)
      if (CRWallType* pType = pTypeAt(types, *v.nWallType)) p->vSetWallType(pType);
    if (v.nRole && *v.nRole >= 0) p->vSetWallRole(*v.nRole);
    if (v.bOpen) p->vSetOpen(*v.bOpen);
    if (v.bBearing) {
      // Compared before the setter runs, since afterwards the old and new values would be the
      // same.
      if (p->bIsSupport() != *v.bBearing) changes.bBearingChanged = true;
      p->vSetSupport(*v.bBearing);
    }
    if (v.bCutTruss) {
      // Reports only the step from off to on; switching it off, or on where it was on already,
      // sets no flag.
      if (*v.bCutTruss && !p->bIsCutTruss()) changes.bCutTrussNewlySet = true;
      p->vSetCutTruss(*v.bCutTruss);
    }
    if (v.bFromRoof) p->vSetHeightFromRoof(*v.bFromRoof);
    if (v.dTolerance) p->vSetRoofTolerance(*v.dTolerance);
    p->vInvalidateCorners();
  }
  return changes;
}

CRWallEnds ReadEnds(const std::vector<CRWall*>& walls) {
  CRWallEnds v;
  for (int e : {0, 1}) {
    v.bLinked[e] = Shared(walls, [e](const CRWall& w) { return w.bIsLinked(e); });
    // With no walls all_of gives true, so both ends count as linkable while the optionals stay
    // empty.
    v.bCanLink[e] = std::all_of(walls.begin(), walls.end(), [e](const CRWall* p) { return p->pGetLink(e) != nullptr; });
    v.dAngle[e] = Shared(walls, [e](const CRWall& w) { return w.dGetEndAngle(e); });
    v.dOffset[e] = Shared(walls, [e](const CRWall& w) { return w.dGetLayerSetback(e); });
    v.bEndFlag[e] = Shared(walls, [e](const CRWall& w) { return w.nGetEndOption(e) != 0; });
    v.bAbsAngle[e] = Shared(walls, [e](const CRWall& w) { return w.bGetAbsEndAngle(e); });
  }
  return v;
}

void vApplyEnds(const CRWallEnds& v, const std::vector<CRWall*>& walls) {
  for (CRWall* p : walls) {
    for (int e : {0, 1}) {
      if (v.bLinked[e]) {
        p->vSetLinked(e, *v.bLinked[e]);
        // The wall joined there keeps its joined end the same way.
        CRWall* pOther = p->pGetLink(e);
        // Both ends of the joined wall are tested, since it may meet this one with its start or
        // its end; an end joined to some other wall keeps its flag.
        if (pOther && p->nGetLinkType(e) == CRWall::kCorner)
          for (int f : {0, 1})
            if (pOther->pGetLink(f) == p) pOther->vSetLinked(f, *v.bLinked[e]);
      }
      if (v.dAngle[e]) p->vSetEndAngle(e, *v.dAngle[e]);
      if (v.dOffset[e]) p->vSetLayerSetback(e, *v.dOffset[e]);
      if (v.bEndFlag[e]) p->vSetEndOption(e, *v.bEndFlag[e] ? 1 : 0);
      if (v.bAbsAngle[e]) p->vSetAbsEndAngle(e, *v.bAbsAngle[e]);
    }
    p->vInvalidateCorners();
  }
}

CRWallCounts ReadCounts(const std::vector<CRWall*>& walls) {
  CRWallCounts v;
  for (int k = 0; k < 3; ++k) {
    // Slots 0 to 2 stand for the wall's strap numbers 1 to 3, hence k + 1 here and in
    // vApplyCounts.
    v.bManual[k] = Shared(walls, [k](const CRWall& w) { return w.bGetStrapSet(k + 1); });
    v.nCount[k] = Shared(walls, [k](const CRWall& w) { return w.nGetStrapCount(k + 1); });
  }
  return v;
}

void vApplyCounts(const CRWallCounts& v, const std::vector<CRWall*>& walls) {
  for (CRWall* p : walls)
    for (int k = 0; k < 3; ++k) {
      // Flag and count are tested separately, so one can be written while the other is still
      // mixed.
      if (v.bManual[k]) p->vSetStrapSet(k + 1, *v.bManual[k]);
      if (v.nCount[k]) p->vSetStrapCount(k + 1, *v.nCount[k]);
    }
}

// A document without a wall list counts as 0; the list is expected to hold no null entries.
int nCountFireWalls(CVogDoc& doc) {
  int n = 0;
  if (CRWallAr* pWalls = pGetDocWalls(&doc))
    for (int i = 0; i < pWalls->GetSize(); ++i) n += pWalls->pGetAt(i)->bIsFireWall() ? 1 : 0;
  return n;
}
