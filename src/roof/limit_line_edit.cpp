// Editing limit lines: moves, rotations, splits and joins that keep the chain's
// links and shared ends consistent and the roof surfaces attached.
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/document_link.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "roof/limit_line.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_plane_index.h"
#include "roof/roof_surface.h"

namespace {

// The lines through both middles at their directions cross: both shared ends go there.
void vMeet(CRPlaneLimitLine& self, CRPlaneLimitLine& other, bool bNext, double dDefault, bool bWasParallel) {
  // Each line stores its own copy of the shared corner, so both copies are written. With bNext the
  // corner is this line's m_Pnt2 and the next line's m_Pnt1, otherwise this m_Pnt1 and the
  // previous m_Pnt2.
  CGPoint& mine = bNext ? self.m_Pnt2 : self.m_Pnt1;
  CGPoint& theirs = bNext ? other.m_Pnt1 : other.m_Pnt2;
  // Parallel lines give no usable crossing, so the neighbour's end takes the whole point, z
  // included; the crossing below sets only x and y.
  if (bWasParallel) {
    theirs = mine;
    return;
  }
  CGPoint m1, m2;
  double a1 = 0.0, a2 = 0.0;
  self.vGetMidAndAngle(dDefault, m1, a1);
  other.vGetMidAndAngle(dDefault, m2, a2);
  CGPoint x;
  if (!bIntersectDir(m1, a1, m2, a2, x)) return;
  mine.x = theirs.x = x.x;
  mine.y = theirs.y = x.y;
}

bool bParallelLines(const CRPlaneLimitLine& a, const CRPlaneLimitLine& b) {
  return bParallel(a.dGetDirection(), b.dGetDirection(), 0.005);
}

}  // namespace

// Only the call that sets the flag starts the area's surface move; repeated calls do not. vMove
// does nothing while the flag is clear.
void CRPlaneLimitLine::vBeginMove() {
  const bool bWas = m_bToBeMoved != 0;
  m_bToBeMoved = 1;
  if (!bWas && m_pMyParent) m_pMyParent->vBeginSurfMove();
}

void CRPlaneLimitLine::vEndMove() {
  if (!m_bToBeMoved) return;
  m_bToBeMoved = 0;
  if (m_pMyParent) m_pMyParent->vUpdate();
}

// Shifts end 0 or 1 and ignores other indexes. It neither asks for the move flag nor touches the
// neighbour's copy of the corner.
void CRPlaneLimitLine::vMovePnt(int nPnt, double dx, double dy) {
  CGPoint* p = nPnt == 0 ? &m_Pnt1 : nPnt == 1 ? &m_Pnt2 : nullptr;
  if (!p) return;
  p->x += dx;
  p->y += dy;
}

// The flag is used up by one move. A neighbour still flagged is left alone, because its own vMove
// will shift it; adjusting its end here as well would move that end twice.
void CRPlaneLimitLine::vMove(double dx, double dy) {
  if (!m_bToBeMoved) return;
  m_bToBeMoved = 0;
  m_Pnt1.x += dx;
  m_Pnt1.y += dy;
  m_Pnt2.x += dx;
  m_Pnt2.y += dy;
  // Here the corner slides to the crossing of both lines: (0,0)-(100,0) moved by (0,10) meets a
  // next line (100,0)-(200,100) at (110,10). In the plain case below, the neighbour's end simply
  // follows to (100,10).
  if (m_pMyParent && m_pMyParent->bParentCombined()) {
    const double d = dGetDirectionXY(0.0, 0.0, dx, dy);
    if (m_pNext && !m_pNext->bToBeMoved()) {
      CGPoint m1, m2;
      double a1 = 0.0, a2 = 0.0;
      vGetMidAndAngle(d, m1, a1);
      m_pNext->vGetMidAndAngle(d, m2, a2);
      vMeet(*this, *m_pNext, true, d, bParallel(a1, a2, 0.005));
    }
    if (m_pPrev && !m_pPrev->bToBeMoved()) {
      CGPoint m1, m2;
      double a1 = 0.0, a2 = 0.0;
      vGetMidAndAngle(d, m1, a1);
      m_pPrev->vGetMidAndAngle(d, m2, a2);
      vMeet(*this, *m_pPrev, false, d, bParallel(a1, a2, 0.005));
    }
    return;
  }
  if (m_pNext && !m_pNext->bToBeMoved()) m_pNext->m_Pnt1 = m_Pnt2;
  if (m_pPrev && !m_pPrev->bToBeMoved()) m_pPrev->m_Pnt2 = m_Pnt1;
}

void CRPlaneLimitLine::vMoveDir(double dAngle, double dDist) {
  const double a = dDegToRad(std::fmod(dAngle, 360.0));
  vMove(std::cos(a) * dDist, std::sin(a) * dDist);
}

namespace {

bool bCoincide(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5;
}

}  // namespace

// Reattaching, bridging and height changes compare surface bases with the line's old ends, so they
// must come before vMoveDir. That last step needs the flag from vBeginMove; without it the
// preparations are made but the line stays put.
void CRPlaneLimitLine::vOffset(double dAngle, double dDist) {
  CRRoofPlane* pPlane = m_pMyParent ? m_pMyParent->pGetParent() : nullptr;
  CObArray carried;
  if (pPlane)
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
      if (CRRoofSurface* s = pPlane->pGetSurface(i); s && bCarriesSurface(*s)) carried.Add(s);
  for (CObject* o : carried) {
    auto* s = static_cast<CRRoofSurface*>(o);
    const CGPoint Q = s->m_pntBase1;
    CGPoint R = s->m_pntBase2;
    s->bGetBaseEnd(R);
    CRPlaneLimitLine* k = nullptr;
    for (int i = 0; m_pMyParent && i < m_pMyParent->nGetLineCount() && !k; ++i) {
      auto* other = m_pMyParent->pGetLineAt(i);
      if (other && other != this && other->bCarriesSurface(*s)) k = other;
    }
    if (k) {
      // Another line carries the surface too: it stays there, away from the moving line.
      vRemoveAssociatedSurface(s, true);
      // Cuts the base back to k. With k (0,0)-(400,0), this line (400,0)-(1000,0) and a base
      // (0,0)-(1000,0), R is at neither end of k, so the start stays (0,0); Q is at k's m_Pnt1, so
      // the end becomes (400,0).
      CGPoint start = Q;
      if (bCoincide(R, k->m_Pnt2))
        start = k->m_Pnt1;
      else if (bCoincide(R, k->m_Pnt1))
        start = k->m_Pnt2;
      s->vSetBaseStart(start, k);
      if (bCoincide(Q, k->m_Pnt1))
        s->vSetBaseEnd(k->m_Pnt2, k);
      else if (bCoincide(Q, k->m_Pnt2))
        s->vSetBaseEnd(k->m_Pnt1, k);
    } else {
      s->vSetBaseStart(bCoincide(Q, m_Pnt1) ? m_Pnt1 : m_Pnt2, this);
      s->vSetBaseEnd(bCoincide(R, m_Pnt2) ? m_Pnt2 : m_Pnt1, this);
    }
  }
  // A collinear neighbour stays where it is; a new line bridges the step.
  bool bBridged = false;
  const auto bridge = [&](bool bNext) {
    CRPlaneLimitLine* k = bNext ? m_pNext : m_pPrev;
    if (!k || !m_pMyParent || !bParallelLines(*this, *k)) return;
    auto* c = new CRPlaneLimitLine(m_pMyParent);
    // The bridge begins without length, both ends on the shared corner. The later move drags only
    // the end on this line's side: when the corner (1000,0) shifts by (0,200), a bridge to the
    // next line runs from (1000,200) to (1000,0).
    c->m_Pnt1 = c->m_Pnt2 = bNext ? m_Pnt2 : m_Pnt1;
    c->m_bPnt1 = c->m_bPnt2 = 1;
    if (bNext) {
      c->m_pPrev = this;
      c->m_pNext = k;
      k->m_pPrev = c;
      m_pNext = c;
    } else {
      c->m_pPrev = k;
      c->m_pNext = this;
      k->m_pNext = c;
      m_pPrev = c;
    }
    m_pMyParent->m_aLines.Add(c);
    bBridged = true;
  };
  bridge(false);
  bridge(true);
  // Heights change only if no bridge was inserted. At a plane angle of 45 degrees a shift of 200
  // gives a rise of 200, turned to -200 when a probe 10 units along the move falls outside the
  // surface. Base ends not on this line keep their height.
  if (!bBridged) {
    for (CObject* o : carried) {
      auto* s = static_cast<CRRoofSurface*>(o);
      const double a = std::fmod(s->dGetPlaneAngle(), 360.0);
      double dRise = std::tan(dDegToRad(a)) * dDist;
      // Moving into the surface raises its eaves, moving out of it lowers them.
      const double d = dDegToRad(dAngle);
      const CGPoint ref = pntBaseReference(*s);
      if (!s->bIsInside(CGPoint(ref.x + 10 * std::cos(d), ref.y + 10 * std::sin(d), ref.z))) dRise = -dRise;
      CGPoint end = s->m_pntBase2;
      s->bGetBaseEnd(end);
      if (bCoincide(s->m_pntBase1, m_Pnt1) || bCoincide(s->m_pntBase1, m_Pnt2))
        s->vSetBaseHeight(0, s->dGetBaseHeight(0) + dRise);
      if (bCoincide(end, m_Pnt1) || bCoincide(end, m_Pnt2)) s->vSetBaseHeight(1, s->dGetBaseHeight(1) + dRise);
    }
  }
  if (pPlane)
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
      if (CRRoofSurface* s = pPlane->pGetSurface(i)) s->vAddEndStubs(m_Pnt1, m_Pnt2);
  vMoveDir(dAngle, dDist);
}

void CRPlaneLimitLine::vBeginRotate() {
  const bool bWas = m_bToBeRotated != 0;
  m_bToBeRotated = 1;
  if (!bWas && m_pMyParent) m_pMyParent->vBeginSurfMove();
}

void CRPlaneLimitLine::vEndRotate() {
  if (!m_bToBeRotated) return;
  m_bToBeRotated = 0;
  if (m_pMyParent) m_pMyParent->vUpdate();
}

void CRPlaneLimitLine::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  if (!m_bToBeRotated) return;
  m_bToBeRotated = 0;
  if (nPnt == 0) vRotateAbout(centre, m_Pnt1, dAngle, m_Pnt1);
  if (nPnt == 1) vRotateAbout(centre, m_Pnt2, dAngle, m_Pnt2);
}

void CRPlaneLimitLine::vRotate(const CGPoint& centre, double dAngle) {
  if (!m_bToBeRotated) return;
  m_bToBeRotated = 0;
  // Tested before the turn: afterwards a neighbour that ran straight on is no longer parallel, and
  // vMeet would look for a crossing instead of letting it follow the turned end.
  const bool bNextParallel = m_pNext && bParallelLines(*this, *m_pNext);
  const bool bPrevParallel = m_pPrev && bParallelLines(*this, *m_pPrev);
  vRotateAbout(centre, m_Pnt1, dAngle, m_Pnt1);
  vRotateAbout(centre, m_Pnt2, dAngle, m_Pnt2);
  const double a = dGetDirection();
  if (m_pNext && !m_pNext->m_bToBeRotated) vMeet(*this, *m_pNext, true, a + 90.0, bNextParallel);
  if (m_pPrev && !m_pPrev->m_bToBeRotated) vMeet(*this, *m_pPrev, false, a + 90.0, bPrevParallel);
}

// A copy request for a line goes to its whole roof plane. The line's slot in pCopied is replaced
// by the plane, so a second line of the same plane finds it there, clears its own slot and returns
// null.
CRObject* CRPlaneLimitLine::pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const {
  CRRoofPlane* pPlane = m_pMyParent ? m_pMyParent->pGetParent() : nullptr;
  if (!pPlane) return nullptr;
  const int nSelf = pCopied ? pCopied->Find(this) : -1;
  if (pCopied && pCopied->Find(pPlane) >= 0) {
    if (nSelf >= 0) pCopied->SetAt(nSelf, nullptr);
    return nullptr;
  }
  if (nSelf >= 0) pCopied->SetAt(nSelf, pPlane);
  return pPlane->pCopy(pCopied, pOld, pNew);
}

bool CRPlaneLimitLine::bAcceptsType(int nMode, short /*nClassCode*/) const { return nMode != 1; }

// Splitting (0,0)-(1000,0) at (400,0) leaves (0,0)-(400,0) here and gives (400,0)-(1000,0) to the
// new line, which also takes over the link to the next line. The point is not tested here;
// bCanSplitAt does that.
void CRPlaneLimitLine::vSplit(CDocument* /*pDoc*/, const CGPoint& pnt) {
  auto* n = new CRPlaneLimitLine(m_pMyParent);
  n->m_Pnt1 = pnt;
  n->m_bPnt1 = 1;
  n->m_Pnt2 = m_Pnt2;
  n->m_bPnt2 = m_bPnt2;
  const CGPoint start = m_Pnt1;
  m_Pnt2 = pnt;
  m_bPnt2 = 1;
  n->m_pNext = m_pNext;
  if (m_pNext) m_pNext->m_pPrev = n;
  n->m_pPrev = this;
  m_pNext = n;
  if (m_pMyParent) m_pMyParent->vInsertAfter(this, n);
  CRRoofPlane* pPlane = m_pMyParent ? m_pMyParent->pGetParent() : nullptr;
  if (pPlane)
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) pPlane->pGetSurface(i)->vSplitLine(start, n->m_Pnt2, pnt);
  // Runs backwards so that RemoveAt does not shift entries still to be visited. Bases ending on
  // this line now end on n, and stay associated here only if they also start here.
  for (int i = m_aAssSurf.GetSize() - 1; i >= 0; --i) {
    auto* s = static_cast<CRRoofSurface*>(m_aAssSurf.GetAt(i));
    if (s->m_pBase2Line != this) continue;
    if (s->m_pBase1Line != this) m_aAssSurf.RemoveAt(i);
    s->vSetBaseEnd(n->m_Pnt2, n);
  }
}

bool CRPlaneLimitLine::bSplitPntWith(const CGLine& line, CGPoint& pnt) const {
  if (!bSegIntersect(m_Pnt1, m_Pnt2, line.m_pntStart, line.m_pntEnd, pnt)) return false;
  return bCanSplitAt(pnt);
}

// Both ends must be set, and a point equal to either is refused, since the split would yield a
// line without length.
bool CRPlaneLimitLine::bCanSplitAt(const CGPoint& pnt) const {
  if (!m_bPnt1 || !m_bPnt2 || pnt.bSame2D(m_Pnt1) || pnt.bSame2D(m_Pnt2)) return false;
  return bPntOnSeg(m_Pnt1, m_Pnt2, pnt, 0.05);
}

bool CRPlaneLimitLine::bCanJoin() const {
  return (m_pPrev && bParallelLines(*this, *m_pPrev)) || (m_pNext && bParallelLines(*this, *m_pNext));
}

// Absorbs at most one parallel neighbour per side, the previous one first: (400,0)-(1000,0) with a
// previous line (0,0)-(400,0) becomes (0,0)-(1000,0). The neighbour is deleted, so pointers to it
// must not be used afterwards.
void CRPlaneLimitLine::vJoin() {
  for (const bool bNext : {false, true}) {
    CRPlaneLimitLine* k = bNext ? m_pNext : m_pPrev;
    if (!k || k == this || !bParallelLines(*this, *k)) continue;
    if (bNext) {
      m_Pnt2 = k->m_Pnt2;
      m_bPnt2 = k->m_bPnt2;
      m_pNext = k->m_pNext;
      if (m_pNext) m_pNext->m_pPrev = this;
    } else {
      m_Pnt1 = k->m_Pnt1;
      m_bPnt1 = k->m_bPnt1;
      m_pPrev = k->m_pPrev;
      if (m_pPrev) m_pPrev->m_pNext = this;
    }
    k->m_pNext = nullptr;
    k->m_pPrev = nullptr;
    // Bases that refer to k are moved to this line before k is deleted; otherwise those surfaces
    // would point to freed memory.
    for (CObject* o : k->m_aAssSurf) {
      auto* s = static_cast<CRRoofSurface*>(o);
      if (s->m_pBase2Line == k) s->vSetBaseEnd(s->m_pntBase2, this);
      if (s->m_pBase1Line == k) s->vSetBaseStart(s->m_pntBase1, this);
    }
    for (CObject* o : k->m_aAssSurf) bAddUnique(m_aAssSurf, o);
    k->m_aAssSurf.RemoveAll();
    if (m_pMyParent) {
      m_pMyParent->vRemoveLine(k);
      delete k;
      m_pMyParent->bCheckClosed();
    } else {
      delete k;
    }
  }
}

// Null links are added too, so in an array that arrives empty the next line is at 0 and the
// previous at 1, where vRemoveNeighbours looks.
void CRPlaneLimitLine::vGetNeighbours(CObArray& neighbours) {
  neighbours.Add(m_pNext);
  neighbours.Add(m_pPrev);
}

void CRPlaneLimitLine::vRemoveNeighbours(CObArray& neighbours) {
  if (neighbours.GetSize() < 2)
    throw CInvalidArgException("CRPlaneLimitLine::vRemoveNeighbours: fewer than two entries");
  // Entry 1 goes first, because removing entry 0 would shift it down.
  if (neighbours.GetAt(1) == m_pPrev) neighbours.RemoveAt(1);
  if (neighbours.GetAt(0) == m_pNext) neighbours.RemoveAt(0);
}

void CRPlaneLimitLine::vGetMidPnt(CGPoint& pnt) const {
  pnt = CGPoint((m_Pnt1.x + m_Pnt2.x) / 2.0, (m_Pnt1.y + m_Pnt2.y) / 2.0, 0.0);
}

CRIndex* CRPlaneLimitLine::pCreateIndex() const {
  short nPlane = -1;
  CRRoofPlane* pPlane = m_pMyParent ? m_pMyParent->pGetParent() : nullptr;
  if (CRRoofPlaneAr* pPlanes = pPlane ? pGetDocRoofPlanes(pDocOf(*pPlane)) : nullptr)
    nPlane = static_cast<short>(pPlanes->Find(pPlane));
  return new CRRoofPlaneIndex(nPlane, -1, static_cast<short>(m_pMyParent ? m_pMyParent->nIndexOf(this) : -1));
}

// Decides by geometry, not by m_aAssSurf: a parallel base sharing one end is enough. A base
// (0,0)-(1000,0) is carried by both (0,0)-(400,0) and (400,0)-(1000,0), the case vOffset resolves
// in favour of the other line.
bool CRPlaneLimitLine::bCarriesSurface(const CRRoofSurface& s) const {
  if (!s.m_pBase2Line) return false;
  CGLine base;
  s.vGetBaseLine(base);
  if (!bParallel(base.dGetDirection(), dGetDirection(), 0.005)) return false;
  const auto same = [](const CGPoint& a, const CGPoint& b) {
    return std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5;
  };
  return same(base.m_pntStart, m_Pnt1) || same(base.m_pntStart, m_Pnt2) || same(base.m_pntEnd, m_Pnt1) ||
         same(base.m_pntEnd, m_Pnt2);
}

// Merges in other roof planes that report status 2 at a free end. The ends are collected once,
// before any merge. Surfaces and lines are taken over before the emptied plane is deleted, and
// planes are visited backwards because entries are removed on the way.
void CRPlaneLimitArea::vJoinAtFreeEnds() {
  if (m_bIsLocked || m_aLines.GetSize() == 0) return;
  CGPointArray ends;
  vGetFreeEnds(ends);
  if (CRRoofPlaneAr* pPlanes = m_pMyParent ? pGetDocRoofPlanes(pDocOf(*m_pMyParent)) : nullptr) {
    for (const CGPoint& end : ends) {
      for (int i = pPlanes->GetSize() - 1; i >= 0; --i) {
        CRRoofPlane* pOther = pPlanes->pGetAt(i);
        if (pOther == m_pMyParent || pOther->nStatusAt(end) != 2) continue;
        if (m_pMyParent) {
          CObArray surfaces;
          surfaces.Append(pOther->m_aSurfaces);
          pOther->m_aSurfaces.RemoveAll();
          for (CObject* o : surfaces) m_pMyParent->vAdoptSurface(static_cast<CRRoofSurface*>(o));
        }
        vAdoptLinesOf(pOther->m_LimitArea);
        pPlanes->RemoveAt(i);
        delete pOther;
      }
    }
  }
  vMakeCounterClockwise();
  vMergeCollinear();
  bCheckClosed();
  m_bMoving = 1;
  vUpdate();
}

namespace {

CRSelPntAr* pPointSelection(const CRPlaneLimitLine& line) {
  const CVogDoc* pDoc = line.pGetProject();
  return pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr;
}

// An end farther than this from the picked point is not taken.
constexpr double kNearestEnd = 500.0;

}  // namespace

void CRPlaneLimitLine::vSelectPntsInRect(const CGRect& rect) {
  CRSelPntAr* pSel = pPointSelection(*this);
  if (!pSel) return;
  if (m_bPnt1 && rect.bContains(m_Pnt1)) pSel->vAddPnt(this, 0);
  if (m_bPnt2 && rect.bContains(m_Pnt2)) pSel->vAddPnt(this, 1);
}

// A later end must be strictly nearer: distances 300 and 300 pick end 0, 300 and 200 pick end 1,
// and exactly 500 picks nothing.
void CRPlaneLimitLine::vSelectNearestPnt(const CGPoint& pnt) {
  CRSelPntAr* pSel = pPointSelection(*this);
  if (!pSel) return;
  int nPnt = -1;
  double dBest = kNearestEnd;
  if (m_bPnt1 && pnt.dDist2D(m_Pnt1) < dBest) {
    nPnt = 0;
    dBest = pnt.dDist2D(m_Pnt1);
  }
  if (m_bPnt2 && pnt.dDist2D(m_Pnt2) < dBest) nPnt = 1;
  if (nPnt >= 0) pSel->vAddPnt(this, nPnt);
}
