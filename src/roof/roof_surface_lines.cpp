// How a roof surface keeps its lines in step with its outline, and the sides
// it shares with other surfaces.
#include <cmath>

#include "geometry/plane.h"
#include "model/command_ids.h"
#include "roof/limit_line.h"
#include "roof/roof_surface.h"

namespace {

// Two points closer than 0.0001 in plan give no usable direction, so 0.0 stands in and such a side
// compares as one running at angle 0.
double dSideDir(const CGPoint& a, const CGPoint& b) { return a.dDist2D(b) < 0.0001 ? 0.0 : ::dGetDirection(a, b); }

// The polygon has a side joining a and b (in either direction).
bool bHasSide(const CGPointArray& poly, const CGPoint& a, const CGPoint& b) {
  for (int i = 0; i < poly.GetSize(); ++i) {
    // The search goes on past a matching corner whose neighbours are not b, because an outline may
    // touch the same plan point twice. Heights play no part.
    if (!poly[i].bSame2D(a)) continue;
    if (poly.vGetPrev(i).bSame2D(b) || poly.vGetNext(i).bSame2D(b)) return true;
  }
  return false;
}

// Direction is ignored but height counts: two lines over the same plan points stay separate when
// the heights at an end differ by 0.5 or more.
bool bListed(const CObArray& out, const CGPoint& a, const CGPoint& b) {
  for (CObject* o : out) {
    const auto* c = static_cast<CRCommLine*>(o);
    const auto same = [](const CGPoint& p, const CGPoint& q) { return p.bSame2D(q) && std::fabs(p.z - q.z) < 0.5; };
    if ((same(c->m_pntStart, a) && same(c->m_pntEnd, b)) || (same(c->m_pntStart, b) && same(c->m_pntEnd, a)))
      return true;
  }
  return false;
}

}  // namespace

// Compares in plan and in one direction only: a line stored from p2 to p1 is not found and gives
// -1.
int CRRoofSurface::nFindLineByPnts(const CGPoint& p1, const CGPoint& p2) const {
  for (int i = 0; i < m_aLines.GetSize(); ++i) {
    const CRRoofSurfaceLine* l = pGetLine(i);
    if (l->m_Pnt1.bSame2D(p1) && l->m_Pnt2.bSame2D(p2)) return i;
  }
  return -1;
}

// With no lines yet, one is made per side; with equal counts, line i simply takes side i;
// otherwise old lines are matched to sides, so that their objects, and the trusses and limit lines
// they hold, survive a corner being added or removed.
void CRRoofSurface::vRebuildLines() {
  const int n = m_aPolygon.GetSize();
  if (n == 0) return;
  if (m_aLines.GetSize() == 0) {
    for (int i = 0; i < n; ++i) {
      auto* l = new CRRoofSurfaceLine(this);
      l->vSetPnts(m_aPolygon[i], m_aPolygon.vGetNext(i));
      m_aLines.Add(l);
    }
  } else if (m_aLines.GetSize() == n) {
    vChainLines();
    for (int i = 0; i < n; ++i) pGetLine(i)->vSetPnts(m_aPolygon[i], m_aPolygon.vGetNext(i));
  } else {
    CGPointArray starts;
    CGPointArray ends;
    for (int i = 0; i < n; ++i) {
      starts.Add(m_aPolygon[i]);
      ends.Add(m_aPolygon.vGetNext(i));
    }
    // A copy of the pointers: matched lines are struck from it while m_aLines keeps its own order.
    CObArray work;
    work.Append(m_aLines);
    // Takes the side out of both arrays at the same index, so they stay paired and no side is
    // given twice. The line leaves work too, which is why the loops below advance i only when
    // nothing matched.
    const auto match = [&](CRRoofSurfaceLine* l, int j) {
      l->vSetPnts(starts[j], ends[j]);
      starts.RemoveAt(j);
      ends.RemoveAt(j);
      work.RemoveAt(work.Find(l));
    };
    // The strict pass comes first, so that a looser match cannot claim a side which another line
    // still fits in both direction and start or end.
    for (int i = 0; i < work.GetSize();) {
      auto* l = static_cast<CRRoofSurfaceLine*>(work.GetAt(i));
      int j = 0;
      for (; j < starts.GetSize(); ++j)
        if (bParallel(dSideDir(starts[j], ends[j]), l->dGetAngle(), 0.005) &&
            (starts[j].bSame2D(l->m_Pnt1) || ends[j].bSame2D(l->m_Pnt2)))
          break;
      if (j < starts.GetSize())
        match(l, j);
      else
        ++i;
    }
    // Lines left over now accept the first free side that is parallel or touches either of their
    // ends, so the order of the lines can decide who gets it.
    for (int i = 0; i < work.GetSize();) {
      auto* l = static_cast<CRRoofSurfaceLine*>(work.GetAt(i));
      int j = 0;
      for (; j < starts.GetSize(); ++j) {
        const bool bShares = starts[j].bSame2D(l->m_Pnt1) || starts[j].bSame2D(l->m_Pnt2) ||
                             ends[j].bSame2D(l->m_Pnt1) || ends[j].bSame2D(l->m_Pnt2);
        if (bParallel(dSideDir(starts[j], ends[j]), l->dGetAngle(), 0.005) || bShares) break;
      }
      if (j < starts.GetSize())
        match(l, j);
      else
        ++i;
    }
    for (CObject* o : work) vRemoveLine(static_cast<CRRoofSurfaceLine*>(o));
    for (int j = 0; j < starts.GetSize(); ++j) {
      auto* l = new CRRoofSurfaceLine(this);
      l->vSetPnts(starts[j], ends[j]);
      m_aLines.Add(l);
    }
    // New lines were appended last, so swaps bring each line to the index of its side. Cutting one
    // corner of a rectangle gives five sides: the four old lines match, the new one for side 2
    // sits at 4, trades places with the line at 2, and the next step puts that one at 3.
    for (int j = 0; j < n && j < m_aLines.GetSize(); ++j) {
      const int k = nFindLineByPnts(m_aPolygon[j], m_aPolygon.vGetNext(j));
      if (k >= 0 && k != j) {
        CObject* a = m_aLines.GetAt(j);
        m_aLines.SetAt(j, m_aLines.GetAt(k));
        m_aLines.SetAt(k, a);
      }
    }
  }
  // References to corners that are gone become empty.
  const int nLast = m_aLines.GetSize() - 1;
  for (int i = m_aRefs.GetSize() - 1; i >= 0; --i) {
    auto* r = dynamic_cast<CRIDRoofSurface*>(m_aRefs.pGetRef(i));
    if (r && r->m_nLine > nLast) {
      m_aRefs.RemoveAt(i);
      r->vSetObj(nullptr);
    }
  }
}

// p and q must be given in the line's own direction, else nothing happens. The old line keeps p-m
// and the new one follows it directly, sharing its limit line.
void CRRoofSurface::vSplitLine(const CGPoint& p, const CGPoint& q, const CGPoint& m) {
  const int i = nFindLineByPnts(p, q);
  if (i < 0) return;
  CRRoofSurfaceLine* l = pGetLine(i);
  auto* n = new CRRoofSurfaceLine(this);
  n->vSetPnts(m, l->m_Pnt2);
  n->m_pLimitLine = l->m_pLimitLine;
  m_aLines.InsertAt(i + 1, n);
  // Trusses standing on the far piece stand on the new line from now on.
  l->vMoveTrussesTo(m, l->m_Pnt2, *n);
  // Shortened last, since the steps above still read the old far end.
  l->m_Pnt2 = m;
}

// Adds a line of length 10 at each end of p-q, turned 90 degrees from its direction. Both start at
// the corner and run away from it, so the lines no longer join end to start here.
void CRRoofSurface::vAddEndStubs(const CGPoint& p, const CGPoint& q) {
  const int i = nFindLineByPnts(p, q);
  if (i < 0) return;
  const double a = ::dGetDirection(p, q) + 90.0;
  CGPoint qs;
  CGPoint ps;
  vPolarPnt(q, 10.0, a, qs);
  vPolarPnt(p, 10.0, a, ps);
  auto* after = new CRRoofSurfaceLine(this);
  after->vSetPnts(q, qs);
  auto* before = new CRRoofSurfaceLine(this);
  before->vSetPnts(p, ps);
  // The later position is filled first, while i still names the found line; the order becomes
  // before, line, after.
  m_aLines.InsertAt(i + 1, after);
  m_aLines.InsertAt(i, before);
}

// Also drops the base line pointers, after which vCollectBaseChain returns nothing until a base
// start line is set again.
void CRRoofSurface::vReleaseLineTrusses() {
  for (CObject* o : m_aLines) static_cast<CRRoofSurfaceLine*>(o)->vReleaseTrusses();
  m_pBase1Line = nullptr;
  m_pBase2Line = nullptr;
}

void CRRoofSurface::vCollectTrusses() {
  CVogDoc* pDoc = pGetProject();
  if (!pDoc) return;
  for (CObject* o : m_aLines) static_cast<CRRoofSurfaceLine*>(o)->vCollectTrusses(*pDoc);
}

// Sides match in plan, and the line takes its heights from this surface. Entries already in out
// are skipped, so one array can gather the results of several surfaces without listing a shared
// side from both.
void CRRoofSurface::vGetCommonLines(const CObArray& surfaces, CObArray& out) const {
  for (CObject* o : surfaces) {
    auto* t = static_cast<CRRoofSurface*>(o);
    if (t == this) continue;
    for (int i = 0; i < m_aPolygon.GetSize(); ++i) {
      const CGPoint a = m_aPolygon[i];
      const CGPoint b = m_aPolygon.vGetNext(i);
      if (bHasSide(t->m_aPolygon, a, b) && !bListed(out, a, b))
        out.Add(new CRCommLine(a, b, const_cast<CRRoofSurface*>(this), t));
    }
  }
}

void CRRoofSurface::vGetEdgeLines(const CObArray& surfaces, CObArray& out) const {
  for (int i = 0; i < m_aPolygon.GetSize(); ++i) {
    const CGPoint a = m_aPolygon[i];
    const CGPoint b = m_aPolygon.vGetNext(i);
    bool bShared = false;
    for (CObject* o : surfaces)
      if (o != this && bHasSide(static_cast<CRRoofSurface*>(o)->m_aPolygon, a, b)) bShared = true;
    // The same surface on both sides marks the line as an unshared edge.
    if (!bShared) out.Add(new CRCommLine(a, b, const_cast<CRRoofSurface*>(this), const_cast<CRRoofSurface*>(this)));
  }
}

bool CRRoofSurface::bBaseLinesCross(const CRRoofSurface* pOther) const {
  if (!pOther || pOther == this) return false;
  CGPoint x;
  if (!bSegIntersect(m_pntBase1, m_pntBase2, pOther->m_pntBase1, pOther->m_pntBase2, x)) return false;
  // Only this surface's ends are ruled out, so the answer can differ when the other surface is
  // asked.
  return !x.bSame2D(m_pntBase1) && !x.bSame2D(m_pntBase2);
}

void CRRoofSurface::vCollectBaseChain(CObArray& out) const {
  if (!m_pBase1Line) return;
  // Adds up whole limit lines, the first and last included. With sides 10, 4, 10, 4 and the base
  // end two sides on, next gives 14 and prev 24, so next is taken.
  const auto walk = [&](bool bNext, CObArray& lines) {
    double dSum = 0.0;
    CRPlaneLimitLine* p = m_pBase1Line;
    // The test stands at the end because the walk starts on the very line that also stops it after
    // a full round.
    do {
      lines.Add(p);
      dSum += p->m_Pnt1.dDist2D(p->m_Pnt2);
      if (p->m_Pnt1.bSame2D(m_pntBase2) || p->m_Pnt2.bSame2D(m_pntBase2)) break;
      p = bNext ? p->m_pNext : p->m_pPrev;
    } while (p && p != m_pBase1Line);
    return dSum;
  };
  CObArray next;
  CObArray prev;
  const double dNext = walk(true, next);
  const double dPrev = walk(false, prev);
  out.Append(dNext < dPrev ? next : prev);
}

// Each surface is compared with the first one only. An unknown nWhat gives false, but a list of
// one or none gives true before nWhat is looked at.
bool CRRoofSurface::bSameValue(int nWhat, const CObArray& surfaces) {
  if (surfaces.GetSize() <= 1) return true;
  const auto* a = static_cast<const CRRoofSurface*>(surfaces.GetAt(0));
  for (int i = 1; i < surfaces.GetSize(); ++i) {
    const auto* b = static_cast<const CRRoofSurface*>(surfaces.GetAt(i));
    bool bSame = false;
    switch (nWhat) {
      case 1:
        bSame = std::fabs(a->m_dOnTopSheeting - b->m_dOnTopSheeting) <= 0.1;
        break;
      case 2:
        bSame = a->m_nHiddenLines == b->m_nHiddenLines;
        break;
      case 3:
        bSame = (a->m_bFollowOutline != 0) == (b->m_bFollowOutline != 0);
        break;
      case 4:
        bSame = (a->m_bJoinAtTop != 0) == (b->m_bJoinAtTop != 0);
        break;
      case 5:
        bSame = a->m_bCutSeparately == b->m_bCutSeparately;
        break;
      case 6:
        bSame = a->m_bKeepCrossingPath == b->m_bKeepCrossingPath;
        break;
      case 7:
        // The texture name counts only when textures are in use.
        bSame = a->m_bOwnColour == b->m_bOwnColour && a->m_bTexture == b->m_bTexture &&
                (!a->m_bTexture || a->m_sTexture == b->m_sTexture);
        break;
      case 8:
        bSame = a->m_nSurfaceType == b->m_nSurfaceType;
        break;
      case 9:
        bSame = a->m_nTransparency == b->m_nTransparency;
        break;
      case 10:
        bSame = a->m_crColour == b->m_crColour;
        break;
      case 11:
        bSame = a->m_bOwnTransparency == b->m_bOwnTransparency;
        break;
      default:
        return false;
    }
    if (!bSame) return false;
  }
  return true;
}

// Both commands need a straight base: every limit line of the base chain must be parallel to the
// first, and an unset base start line gives an empty chain and a refusal.
bool CRRoofSurface::bAllowCommand(UINT nCmd) const {
  if (nCmd != ID_EQUAL_CANTILEVER && nCmd != ID_OVERHANG) return false;
  CObArray chain;
  vCollectBaseChain(chain);
  if (chain.GetSize() == 0) return false;
  const double a = static_cast<CRPlaneLimitLine*>(chain.GetAt(0))->dGetDirection();
  for (CObject* o : chain)
    if (!bParallel(static_cast<CRPlaneLimitLine*>(o)->dGetDirection(), a, 0.005)) return false;
  return true;
}
