// The passes that cut roof surfaces against each other. Every run starts again
// from each surface's uncut outline, so earlier cuts never accumulate.
#include <algorithm>
#include <cmath>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_cut.h"

namespace {

// The cast is unchecked, so the arrays passed in here must hold nothing but CRRoofSurface objects.
CRRoofSurface* pSurf(CObject* p) { return static_cast<CRRoofSurface*>(p); }

bool bParallelBases(const CRRoofSurface& a, const CRRoofSurface& b) {
  return bParallel(a.dGetAngle(), b.dGetAngle(), 0.005);
}

// The end point itself is thrown away; only the yes or no counts. A surface that answers no is not
// picked here as a base neighbour, a crossing surface or a parallel one.
bool bBaseEndOnLine(const CRRoofSurface& t) {
  CGPoint e;
  return t.bGetBaseEnd(e);
}

CGPointArray pathOf(const CGPoint& a, const CGPoint& b) {
  CGPointArray p;
  p.Add(a);
  p.Add(b);
  return p;
}

}  // namespace

CRCutDebug CutDebugFromShell() {
  CRCutDebug debug;
  if (auto* pShell = pDocService<CRDocShellServices>()) {
    debug.nLimit = pShell->nGetTestFlag(kTestFlagCutLimit);
    debug.nLevel = pShell->nGetTestFlag(kTestFlagCutLevel);
  }
  return debug;
}

// Each pass finishes for the whole array before the next starts, because surfaces read each
// other's state. vInitOutline compares base points, so vResetBasePnts must have run everywhere
// first. The top offset, the outline clean-up and the rebuilt lines run at every debug level.
void vCutSurfaces(CObArray& surfaces, const CRCutDebug& debug) {
  for (CObject* o : surfaces) pSurf(o)->vResetBasePnts();
  for (CObject* o : surfaces) pSurf(o)->vInitOutline(surfaces);
  const int nCount = surfaces.GetSize();
  // With 20 surfaces a limit of 5 gives 5, 50 gives 20 and -3 gives 0; only a limit of 0 means all
  // of them.
  const int m = debug.nLimit != 0 ? std::clamp(debug.nLimit, 0, nCount) : nCount;
  if (debug.nLevel < 7)
    for (int i = 0; i < m; ++i) pSurf(surfaces.GetAt(i))->vCollectCandidates(surfaces);
  // A surface that collects nothing must not cut by what an earlier run left
  // in its lists: those surfaces may be gone.
  for (int i = debug.nLevel < 7 ? m : 0; i < nCount; ++i) pSurf(surfaces.GetAt(i))->vForgetCutLists();
  // Removal has to wait until candidates are collected: the surfaces that stay already list the
  // dropped ones and can still be cut by them. Walking down keeps the lower indexes valid after
  // each RemoveAt.
  for (int i = m - 1; i >= 0; --i)
    if (!pSurf(surfaces.GetAt(i))->bParentCombined()) surfaces.RemoveAt(i);
  // Sorting must be complete for all surfaces before the second loop, which looks into the
  // crossing lists of sibling surfaces.
  if (debug.nLevel < 6) {
    for (CObject* o : surfaces) pSurf(o)->vSortCandidates();
    for (CObject* o : surfaces) pSurf(o)->vAddCrossingCandidate();
  }
  if (debug.nLevel < 5)
    for (CObject* o : surfaces) pSurf(o)->vCutCrossingPairs();
  if (debug.nLevel < 4)
    for (CObject* o : surfaces) pSurf(o)->vCutBySiblings();
  if (debug.nLevel < 3)
    for (CObject* o : surfaces) pSurf(o)->vCutByParallelSiblings();
  if (debug.nLevel < 2)
    for (CObject* o : surfaces) pSurf(o)->vCutCrossingRoofs(surfaces, debug.nLevel);
  if (debug.nLevel <= 0)
    for (CObject* o : surfaces) pSurf(o)->vCutByOtherRoofs();
  for (CObject* o : surfaces) pSurf(o)->vCutTopOffset(surfaces);
  for (CObject* o : surfaces) vCleanOutline(pSurf(o)->m_aPolygon);
  for (CObject* o : surfaces) pSurf(o)->vRebuildLines();
}

void CRRoofSurface::vInitOutline(const CObArray& surfaces) {
  vGetPlaneOutline(m_aUncutOutline);
  vFindBaseNeighbours(surfaces);
  const int n = m_aUncutOutline.GetSize();
  if (n == 0) return;
  // Turns the outline until the vertex at m_pntBase1 comes first, so that side 0 starts at the
  // base, as splicing expects. The bound on k ends the search when no vertex coincides with the
  // base point.
  for (int k = 0; k <= n && !m_aUncutOutline[0].bSame2D(m_pntBase1); ++k) m_aUncutOutline.vRotatePnts(-1);
  m_aPolygon.Copy(m_aUncutOutline);
}

// Both pointers are cleared before the flat test, so a flat surface ends up with no neighbours. If
// several surfaces of the plane meet at the same base point, the last one in the array wins.
void CRRoofSurface::vFindBaseNeighbours(const CObArray& surfaces) {
  m_pBase1Neighbour = nullptr;
  m_pBase2Neighbour = nullptr;
  if (bIsFlat()) return;
  for (CObject* o : surfaces) {
    CRRoofSurface* t = pSurf(o);
    if (t == this || t->m_pMyParent != m_pMyParent || t->bIsFlat() || !bBaseEndOnLine(*t)) continue;
    const auto meets = [&](const CGPoint& p) { return t->m_pntBase1.bSame2D(p) || t->m_pntBase2.bSame2D(p); };
    if (meets(m_pntBase1)) m_pBase1Neighbour = t;
    if (meets(m_pntBase2)) m_pBase2Neighbour = t;
  }
}

void CRRoofSurface::vForgetCutLists() {
  m_aCutCandidates.RemoveAll();
  m_aCrossingSurfaces.RemoveAll();
  m_aParallelSurfaces.RemoveAll();
}

// Base neighbours cut at once and are kept out of m_aCutCandidates, so the passes that walk that
// list don't meet them. A surface that is the neighbour at both ends cuts once, at the first base
// point.
void CRRoofSurface::vCollectCandidates(const CObArray& surfaces) {
  m_aCutCandidates.RemoveAll();
  m_aCrossingSurfaces.RemoveAll();
  for (CObject* o : surfaces) {
    CRRoofSurface* t = pSurf(o);
    if (t == this) continue;
    if (t == m_pBase1Neighbour)
      vCutByBaseNeighbour(*t, m_pntBase1);
    else if (t == m_pBase2Neighbour)
      vCutByBaseNeighbour(*t, m_pntBase2);
    else
      m_aCutCandidates.Add(t);
  }
  m_aParallelSurfaces.RemoveAll();
}

void CRRoofSurface::vCutByBaseNeighbour(const CRRoofSurface& t, const CGPoint& base) {
  CGPoint b = base;
  // The height of each surface is written into the same b, so hS has to be saved before t
  // overwrites it.
  vSetPointHeight(b);
  const double hS = b.z;
  t.vSetPointHeight(b);
  const double hT = b.z;
  CGPoint a1, a2;
  if (!bGetCutLine(t, a1, a2, true)) return;
  int nMode = 0;
  // Heights within 0.1 count as equal. With hS 2500 and hT 2300 this surface is higher, giving
  // mode 2 at its first base point and 1 at its second; with hT 2499.95 the mode stays 0.
  if (!(hS < hT || std::fabs(hT - hS) < 0.1)) nMode = &t == m_pBase1Neighbour ? 2 : 1;
  vSplicePath(m_aPolygon, pathOf(a1, a2), this, &t, nMode);
}

// Splits the candidates into three groups: surfaces of other planes whose base lines cross this
// one, parallel siblings, and the rest. Each surface leaves m_aCutCandidates as it enters another
// list, so it is handled by one pass. The loops run backwards because they remove entries.
void CRRoofSurface::vSortCandidates() {
  for (int i = m_aCutCandidates.GetSize() - 1; i >= 0; --i) {
    CRRoofSurface* t = pSurf(m_aCutCandidates.GetAt(i));
    if (t->m_pMyParent == m_pMyParent || !bBaseEndOnLine(*t) || bParallelBases(*this, *t)) continue;
    const bool a = bPntOnSeg(m_pntBase1, m_pntBase2, t->m_pntBase1, 0.05);
    const bool b = bPntOnSeg(m_pntBase1, m_pntBase2, t->m_pntBase2, 0.05);
    // Exactly one end of t's base on this base is a crossing. With both ends on it, t stays a
    // candidate; with neither, bBaseLinesMeet decides.
    if (a != b || (!a && !b && bBaseLinesMeet(m_pntBase1, m_pntBase2, t->m_pntBase1, t->m_pntBase2))) {
      m_aCutCandidates.RemoveAt(i);
      m_aCrossingSurfaces.Add(t);
    }
  }
  // A flat surface keeps its parallel siblings among the candidates, so vCutBySiblings handles
  // them.
  if (bIsFlat()) return;
  for (int i = m_aCutCandidates.GetSize() - 1; i >= 0; --i) {
    CRRoofSurface* t = pSurf(m_aCutCandidates.GetAt(i));
    if (t == this || t->m_pMyParent != m_pMyParent || !bBaseEndOnLine(*t) || !bParallelBases(*this, *t)) continue;
    m_aCutCandidates.RemoveAt(i);
    m_aParallelSurfaces.Add(t);
  }
}

// Gives a surface without crossings at most one, since the size test ends the loop after the first
// addition. The surface taken must already cross a parallel sibling. Additions are visible to
// surfaces visited later in the same pass, so array order matters.
void CRRoofSurface::vAddCrossingCandidate() {
  for (int i = m_aCutCandidates.GetSize() - 1; i >= 0; --i) {
    if (m_aCrossingSurfaces.GetSize() > 0) return;
    CRRoofSurface* t = pSurf(m_aCutCandidates.GetAt(i));
    if (t->m_pMyParent == m_pMyParent || !m_pMyParent) continue;
    bool bSeen = false;
    for (int k = 0; k < m_pMyParent->nGetSurfaceCount() && !bSeen; ++k) {
      const CRRoofSurface* u = m_pMyParent->pGetSurface(k);
      bSeen = bParallelBases(*u, *this) && u->m_aCrossingSurfaces.Find(t) >= 0;
    }
    if (!bSeen || !bBaseEndOnLine(*t) || bParallelBases(*this, *t)) continue;
    CGPoint x;
    // The two base lines are intersected without regard to their ends; the test after it demands
    // that the point lies on this surface's own base, while t's base may stop short.
    if (!bIntersectLinesXY(m_pntBase1.x, m_pntBase1.y, m_pntBase2.x, m_pntBase2.y, t->m_pntBase1.x, t->m_pntBase1.y,
                           t->m_pntBase2.x, t->m_pntBase2.y, x.x, x.y))
      continue;
    if (!bPntOnSeg(m_pntBase1, m_pntBase2, x, 0.05)) continue;
    m_aCutCandidates.RemoveAt(i);
    m_aCrossingSurfaces.Add(t);
  }
}

// Changes the outlines of the surfaces that cross this one, not its own. Every ordered pair is
// visited, so p is cut by q and later q by p, and each drops the other from its candidates.
void CRRoofSurface::vCutCrossingPairs() {
  CRObAr crossing = m_aCrossingSurfaces;
  for (CObject* op : crossing) {
    CRRoofSurface* p = pSurf(op);
    if (p->bIsFlat()) continue;
    for (CObject* oq : crossing) {
      CRRoofSurface* q = pSurf(oq);
      if (q == p || q->bIsFlat()) continue;
      p->vCutBy(*q);
      p->vForgetCandidate(q);
    }
  }
}

void CRRoofSurface::vCutBy(const CRRoofSurface& t) {
  CGPoint a, b;
  if (!bGetCutLine(t, a, b, false)) return;
  CGPointArray path = pathOf(a, b);
  // When bCutLineLeavesOutline holds, the two-point path is not enough and bChainCutLine has to
  // complete it from the remaining candidates; if that fails, the outline stays as it was.
  if (bCutLineLeavesOutline(a, b) && !bChainCutLine(t, m_aCutCandidates, a, b, path)) return;
  vSplicePath(m_aPolygon, path, this, &t, 0);
}

bool CRRoofSurface::bCutAgainst(const CRRoofSurface& t, int nMode) {
  CGPoint a, b;
  if (!bGetCutLine(t, a, b, false)) return false;
  CGPointArray path = pathOf(a, b);
  if (bCutLineLeavesOutline(a, b) && !bChainCutLine(t, m_aCutCandidates, a, b, path)) return false;
  // For a flat surface nMode is ignored: the part to keep is the one around a reference point, not
  // the one chosen from vertex 0.
  if (!bIsFlat()) {
    vSplicePath(m_aPolygon, path, this, &t, nMode);
  } else {
    const CGPoint ref = vGetFlatReference(*this, t, path);
    vSplicePathAround(m_aPolygon, path, this, &t, ref);
  }
  return true;
}

void CRRoofSurface::vCutBySiblings() {
  const CRObAr candidates = m_aCutCandidates;
  for (CObject* o : candidates) {
    const CRRoofSurface* t = pSurf(o);
    if (t->m_pMyParent == m_pMyParent) bCutAgainst(*t, 3);
  }
}

void CRRoofSurface::vCutByParallelSiblings() {
  const CRObAr parallel = m_aParallelSurfaces;
  for (CObject* o : parallel) {
    const CRRoofSurface* t = pSurf(o);
    CGPoint a, b;
    if (!bGetCutLine(*t, a, b, false)) continue;
    CGPointArray path = pathOf(a, b);
    if (bCutLineLeavesOutline(a, b) && !bChainCutLine(*t, m_aCutCandidates, a, b, path)) continue;
    if (!bIsFlat()) vSplicePath(m_aPolygon, path, this, t, t->m_pMyParent == m_pMyParent ? 3 : 0);
  }
  m_aParallelSurfaces.RemoveAll();
}

// Flat surfaces of other planes always get to cut, sloping ones only if m_bJoinAtTop is set. This
// is the last pass to use the candidates, so the list is emptied afterwards.
void CRRoofSurface::vCutByOtherRoofs() {
  const CRObAr candidates = m_aCutCandidates;
  for (CObject* o : candidates) {
    const CRRoofSurface* t = pSurf(o);
    if (t->m_pMyParent == m_pMyParent) continue;
    if (t->bIsFlat() || m_bJoinAtTop) bCutAgainst(*t, 0);
  }
  m_aCutCandidates.RemoveAll();
}

void CRRoofSurface::vCutCrossingRoofs(const CObArray& surfaces, int nLevel) {
  if (nLevel > 0) return;
  // vCutCrossingRoof may take a second surface out of the list, so the loop always restarts at
  // index 0. Removing the entry before the call guarantees that the loop ends.
  while (m_aCrossingSurfaces.GetSize() > 0) {
    CRRoofSurface* t = pSurf(m_aCrossingSurfaces.GetAt(0));
    m_aCrossingSurfaces.RemoveAt(0);
    vCutCrossingRoof(*t, surfaces);
  }
  // Path points may carry heights from elsewhere; this puts every vertex back on this surface's
  // own plane.
  for (CGPoint& p : m_aPolygon) vSetPointHeight(p);
}

// Tries to pair t with another crossing surface of the same plane. The path p ends at the top and
// the reversed q starts there, so together they run up along one and down along the other.
void CRRoofSurface::vCutCrossingRoof(CRRoofSurface& t, const CObArray& surfaces) {
  CGPointArray p;
  vGetCrossingPath(t, p);
  if (p.GetSize() < 2) return;
  CGPointArray q;
  for (int iu = 0; iu < m_aCrossingSurfaces.GetSize(); ++iu) {
    CRRoofSurface* u = pSurf(m_aCrossingSurfaces.GetAt(iu));
    if (u->m_pMyParent != t.m_pMyParent) continue;
    q.RemoveAll();
    vGetCrossingPath(*u, q);
    q.vReverse();
    if (q.GetSize() == 0) continue;
    // The two paths already meet at the top, so the shared point is taken from q to avoid a
    // repeated vertex.
    if (p[p.GetSize() - 1].bSame2D(q[0])) {
      m_aCrossingSurfaces.RemoveAt(iu);
      q.RemoveAt(0);
      break;
    }
    if (p.GetSize() < 2 || q.GetSize() < 2) continue;
    const CGPoint& p1 = p[p.GetSize() - 2];
    const CGPoint& p2 = p[p.GetSize() - 1];
    CGPoint x;
    if (bSegIntersect(p1, p2, q[0], q[1], x)) continue;
    // The last leg of p and the first leg of q are extended until they meet; x then seeds the
    // search for a third surface that closes the gap.
    if (!bIntersectDir(p1, ::dGetDirection(p1, p2), q[0], ::dGetDirection(q[0], q[1]), x)) continue;
    CGPointArray j;
    CRRoofSurface* pW = nullptr;
    for (CObject* o : surfaces) {
      CRRoofSurface* w = pSurf(o);
      if (w == this || w == u || w == &t) continue;
      j.RemoveAll();
      j.Add(x);
      if (vJoinAtTop(*w, t, *u, j)) {
        pW = w;
        break;
      }
    }
    if (!pW) continue;
    vSplicePath(m_aPolygon, j, this, pW, 0);
    // The joining path may come in either direction. It is added from the end that touches p,
    // without the shared point.
    if (j[0].bSame2D(p[p.GetSize() - 1])) {
      for (int k = 1; k < j.GetSize(); ++k) p.Add(j[k]);
    } else if (j[j.GetSize() - 1].bSame2D(p[p.GetSize() - 1])) {
      for (int k = j.GetSize() - 2; k >= 0; --k) p.Add(j[k]);
    } else {
      continue;
    }
    m_aCrossingSurfaces.RemoveAt(iu);
    break;
  }
  p.vAppend(q);
  // Whether q holds points decides which flag must be set for the splice: m_bKeepCrossingPath if
  // it does, m_bJoinAtTop if it is empty.
  if (q.GetSize() > 0 ? !m_bKeepCrossingPath : !m_bJoinAtTop) return;
  const CGPoint ref = p.GetSize() >= 2 ? vGetSideReference(*this, t, p) : CGPoint();
  vSplicePathAround(m_aPolygon, p, this, &t, ref);
}

// Finds where the base lines meet, trying a true crossing first, then this base's ends on t's
// base, then t's base extended. No meeting leaves the path empty, which callers must expect.
void CRRoofSurface::vGetCrossingPath(const CRRoofSurface& t, CGPointArray& path) const {
  path.RemoveAll();
  CGPoint m;
  bool bExtended = false;
  if (bSegIntersect(m_pntBase1, m_pntBase2, t.m_pntBase1, t.m_pntBase2, m)) {
  } else if (bPntOnSeg(t.m_pntBase1, t.m_pntBase2, m_pntBase1, 0.05)) {
    m = m_pntBase1;
  } else if (bPntOnSeg(t.m_pntBase1, t.m_pntBase2, m_pntBase2, 0.05)) {
    m = m_pntBase2;
  } else if (!bParallelBases(*this, t) &&
             bIntersectLinesXY(m_pntBase1.x, m_pntBase1.y, m_pntBase2.x, m_pntBase2.y, t.m_pntBase1.x, t.m_pntBase1.y,
                               t.m_pntBase2.x, t.m_pntBase2.y, m.x, m.y) &&
             bPntOnSeg(m_pntBase1, m_pntBase2, m, 0.05)) {
    bExtended = true;
  } else {
    return;
  }
  CGPoint ms = m;
  vSetPointHeight(ms);
  CGPoint mt = m;
  t.vSetPointHeight(mt);
  CGPoint c, d;
  // Compares the two surfaces at the meeting point. At 2500 against 2000, or 2450 against 2450.05,
  // the plain cut line serves; at 2000 against 2500 this surface is clearly lower and the path is
  // built by one of the helpers below.
  if (!(ms.z < mt.z && std::fabs(ms.z - mt.z) > 0.1)) {
    if (!bGetCutLine(t, c, d, bExtended)) return;
    // The lower end goes first because vCutCrossingRoof joins paths at their upper ends.
    const bool bCLower = bNotHigher(c, d);
    path.Add(bCLower ? c : d);
    path.Add(bCLower ? d : c);
    return;
  }
  if (!bGetCutLine(t, c, d, true)) return;
  if (m_bFollowOutline)
    vFollowOutline(*this, t, c, d, path);
  else
    vPathAlongBase(*this, t, c, d, path);
}

// Cuts the peak off along a line parallel to the base, m_dTopOffset from the highest vertex
// measured in plan. It must follow the other cuts, since it needs the final top and the neighbours
// that share it.
void CRRoofSurface::vCutTopOffset(const CObArray& surfaces) {
  if (bIsFlat() || m_dTopOffset < 1.0) return;
  const int n = m_aPolygon.GetSize();
  if (n == 0) return;
  int nTop = 0;
  for (int i = 1; i < n; ++i)
    if (m_aPolygon[i].z > m_aPolygon[nTop].z) nTop = i;
  const CGPoint top = m_aPolygon[nTop];
  const double dBase = ::dGetDirection(m_pntBase1, m_pntBase2);
  const bool bTopLeft = bIsOnPositiveSide(m_pntBase1, dBase, top);
  CGPoint r;
  vPolarPnt(top, m_dTopOffset, bTopLeft ? dBase - 90.0 : dBase + 90.0, r);
  const bool bRLeft = bIsOnPositiveSide(m_pntBase1, dBase, r);
  const bool bROn = dDistToLine(m_pntBase1, m_pntBase2, r) < 0.0001;
  // An offset that carries r across the base line, such as 3500 with the top 3000 away, leaves the
  // outline alone.
  if (bRLeft != bTopLeft || (bTopLeft && bROn)) return;
  const auto cross = [&](int i, CGPoint& out) {
    const CGPoint& a = m_aPolygon[i];
    const CGPoint b = m_aPolygon.vGetNext(i);
    return bIntersectDir(r, dBase, a, ::dGetDirection(a, b), out) && bPntOnSeg(a, b, out, 0.05);
  };
  int nC = -1;
  CGPoint c;
  for (int i = 0; i < n && nC < 0; ++i)
    if (cross(i, c)) nC = i;
  // The search for D starts at the top vertex and the one for C at vertex 0, so that they find the
  // sides on either side of the peak. In a triangle with the top at vertex 2, C falls on side 1
  // and D on side 2, giving vertices 0, 1, C, D.
  int nD = -1;
  CGPoint d;
  for (int k = 0; k < n && nD < 0; ++k)
    if (cross((nTop + k) % n, d)) nD = (nTop + k) % n;
  if (nC < 0 || nD < 0) return;
  vSetPointHeight(c);
  vSetPointHeight(d);
  // The vertices after C's side start up to D's side start give way to C and D.
  CGPointArray out;
  // If D's side comes before C's, the replaced stretch wraps past vertex 0 and only the vertices
  // from nD + 1 to nC remain.
  if (nD >= nC) {
    for (int i = 0; i <= nC; ++i) out.Add(m_aPolygon[i]);
    out.Add(c);
    out.Add(d);
    for (int i = nD + 1; i < n; ++i) out.Add(m_aPolygon[i]);
  } else {
    for (int i = nD + 1; i <= nC; ++i) out.Add(m_aPolygon[i]);
    out.Add(c);
    out.Add(d);
  }
  m_aPolygon = out;
  CGPoint e;
  bPerpFoot(c, d, r, e);
  // Surfaces that had the old top as a vertex take over the removed peak. The path runs from C or
  // D over a point raised to their own plane and ends at the old top.
  for (CObject* o : surfaces) {
    CRRoofSurface* u = pSurf(o);
    if (u == this || u->m_aPolygon.nFind(top) < 0) continue;
    CGPoint eu = e;
    u->vSetPointHeight(eu);
    const auto onSide = [&](const CGPoint& p) {
      for (int i = 0; i < u->m_aPolygon.GetSize(); ++i)
        if (bPntOnSeg(u->m_aPolygon[i], u->m_aPolygon.vGetNext(i), p, 0.05)) return true;
      return false;
    };
    if (onSide(c)) {
      CGPointArray path;
      path.Add(c);
      path.Add(eu);
      path.Add(top);
      vSplicePath(u->m_aPolygon, path, u, this, 0);
    }
    if (onSide(d)) {
      CGPointArray path;
      path.Add(d);
      path.Add(eu);
      path.Add(top);
      vSplicePath(u->m_aPolygon, path, u, this, 0);
    }
  }
}
