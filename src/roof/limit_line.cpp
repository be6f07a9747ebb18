/*
 * Keeps the outline of a roof plane as a doubly linked ring of plan segments and holds the same
 * segments in a list that owns them. Points or segments are added until the links lead back to the
 * start; bCheckClosed then sets the lock, which refuses further points and segments and opens the
 * chain reads that depend on it. Loop tests follow the links while storage uses list positions, so
 * an edit has to keep both in step. Copying takes two passes: vCopyFrom takes over the pointers of
 * the source, then vReplaceRefs turns them to the copies.
 */
#include "roof/limit_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/command_ids.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/stored_io.h"

IMPLEMENT_SERIAL(CRPlaneLimitLine, CRObject, 1)
IMPLEMENT_SERIAL(CRPlaneLimitArea, CRObject, 1)

namespace {

// One value for every limit line of the program, so a scope that lowers it affects all areas while
// it lives.
double g_dLimitSnapTol = 1.0;

}  // namespace

CRLimitSnapTolScope::CRLimitSnapTolScope(double dTol) : m_dSaved(g_dLimitSnapTol) { g_dLimitSnapTol = dTol; }
// Puts back the value found at construction, so nested scopes have to end in reverse order of
// their start.
CRLimitSnapTolScope::~CRLimitSnapTolScope() { g_dLimitSnapTol = m_dSaved; }
double CRLimitSnapTolScope::dGet() { return g_dLimitSnapTol; }

// ---------------------------------------------------------------- limit line

void CRPlaneLimitLine::vReset() {
  // The parent, the coordinates and the surfaces are left alone; the constructor that takes an
  // area relies on this, as it sets the parent before calling here.
  m_pNext = nullptr;
  m_pPrev = nullptr;
  m_bPnt1 = 0;
  m_bPnt2 = 0;
  m_bToBeMoved = 0;
  m_bToBeRotated = 0;
}

// Drops the surfaces and the area without telling either of them. The links to the neighbours
// stay.
void CRPlaneLimitLine::vDetach() {
  m_aAssSurf.RemoveAll();
  m_pMyParent = nullptr;
}

CRPlaneLimitLine* CRPlaneLimitLine::pGetNeighbour(int nEnd) const {
  if (nEnd == 1) return m_pPrev;
  if (nEnd == 2) return m_pNext;
  return nullptr;
}

void CRPlaneLimitLine::vSetNeighbour(int nEnd, CRPlaneLimitLine* p) {
  if (nEnd == 1)
    m_pPrev = p;
  else if (nEnd == 2)
    m_pNext = p;
}

void CRPlaneLimitLine::vSetEndPnt(int nEnd, const CGPoint& p) {
  if (nEnd == 1) {
    m_Pnt1 = p;
    // The flag marks the point as defined. Until both flags are set the line is not drawn and
    // neither of its ends counts as free.
    m_bPnt1 = 1;
  } else if (nEnd == 2) {
    m_Pnt2 = p;
    m_bPnt2 = 1;
  }
}

short CRPlaneLimitLine::nFreeEndAt(const CGPoint& p) const {
  const double t = g_dLimitSnapTol;
  // The tolerance applies to x and y separately: at 1.0 a point off by 0.9 in both still matches,
  // although it lies about 1.27 away.
  const auto bAt = [&](const CGPoint& q) { return std::fabs(p.x - q.x) < t && std::fabs(p.y - q.y) < t; };
  const bool bAt2 = m_bPnt2 && bAt(m_Pnt2);
  const bool bAt1 = m_bPnt1 && bAt(m_Pnt1);
  if (!bAt1 && !bAt2) return 0;
  // A line with one point still undefined answers -1 even at its defined end, so the line being
  // drawn never offers itself as a place to join.
  if ((m_pNext && m_pPrev) || !m_bPnt1 || !m_bPnt2) return -1;
  if (!m_pPrev && bAt1) return 1;
  if (!m_pNext && bAt2) return 2;
  return -1;
}

short CRPlaneLimitLine::nPntPos(const CGPoint& p) const {
  // The order of the tests decides: an end wins over the middle, and the middle over the rest of
  // the segment. A point in the middle at a height other than 0 falls through to the segment test.
  if (p.bSame2D(m_Pnt1)) return 1;
  if (p.bSame2D(m_Pnt2)) return 2;
  const CGPoint mid((m_Pnt1.x + m_Pnt2.x) / 2.0, (m_Pnt1.y + m_Pnt2.y) / 2.0, 0.0);
  if (std::fabs(p.x - mid.x) <= 0.01 && std::fabs(p.y - mid.y) <= 0.01 && std::fabs(p.z) <= 0.01) return 3;
  if (bPntOnSeg(m_Pnt1, m_Pnt2, p, 0.05)) return 4;
  return 0;
}

void CRPlaneLimitLine::vAddAssociatedSurface(CRRoofSurface* pSurface) { bAddUnique(m_aAssSurf, pSurface); }

void CRPlaneLimitLine::vRemoveAssociatedSurface(CRRoofSurface* pSurface, bool bAll) {
  for (int i = 0; i < m_aAssSurf.GetSize();) {
    if (m_aAssSurf.GetAt(i) == pSurface) {
      // The next entry moves into place i, so the index stays where it is after a removal.
      m_aAssSurf.RemoveAt(i);
      if (!bAll) return;
    } else {
      ++i;
    }
  }
}

double CRPlaneLimitLine::dGetDirection() const { return ::dGetDirection(m_Pnt1, m_Pnt2); }

void CRPlaneLimitLine::vGetMidAndAngle(double dDefault, CGPoint& mid, double& dAngle) const {
  mid.x = (m_Pnt1.x + m_Pnt2.x) / 2.0;
  mid.y = (m_Pnt1.y + m_Pnt2.y) / 2.0;
  // A line shorter than 0.1 has no dependable direction, so the caller's default is used. The
  // height of mid is not set.
  dAngle = m_Pnt1.dDist2D(m_Pnt2) < 0.1 ? dDefault : dGetDirection();
}

bool CRPlaneLimitLine::bParallelTo(const CRPlaneLimitLine* pOther) const {
  if (!pOther) return false;
  if (pOther == this) return true;
  return bParallelSegs(m_Pnt1, m_Pnt2, pOther->m_Pnt1, pOther->m_Pnt2, 0.1);
}

void CRPlaneLimitLine::vCopyFrom(const CRPlaneLimitLine& other) {
  // Parent, links and surfaces still point at the objects of the source afterwards; vReplaceRefs
  // has to follow before the copy is walked or edited.
  m_pMyParent = other.m_pMyParent;
  m_pNext = other.m_pNext;
  m_pPrev = other.m_pPrev;
  m_Pnt1 = other.m_Pnt1;
  m_Pnt2 = other.m_Pnt2;
  m_bPnt1 = other.m_bPnt1;
  m_bPnt2 = other.m_bPnt2;
  m_bToBeMoved = other.m_bToBeMoved;
  m_bToBeRotated = other.m_bToBeRotated;
  m_aAssSurf.Append(other.m_aAssSurf);
}

void CRPlaneLimitLine::vReverse(int nDir) {
  // Each line is reversed once; the walk stops at none, at the start, or at a
  // line already reversed (a damaged chain cannot make it run for ever).
  std::vector<CRPlaneLimitLine*> done;
  CRPlaneLimitLine* p = this;
  while (p) {
    std::swap(p->m_pNext, p->m_pPrev);
    std::swap(p->m_Pnt1, p->m_Pnt2);
    std::swap(p->m_bPnt1, p->m_bPnt2);
    done.push_back(p);
    // The links are already swapped here, so direction 1 follows the former previous line. In an
    // open chain A, B, C a call on C with 1 visits C, B, A and leaves the chain running C, B, A.
    CRPlaneLimitLine* q = nDir == 1 ? p->m_pNext : p->m_pPrev;
    if (!q || q == this || std::find(done.begin(), done.end(), q) != done.end()) break;
    p = q;
  }
}

// Joins this line and its next into one and returns the one left over, unlinked but still in the
// area's list; the caller takes it out and deletes it, as vMergeCollinear does. The next line
// survives when it carries surfaces, otherwise this one.
CRPlaneLimitLine* CRPlaneLimitLine::pMergeWithNext() {
  CRPlaneLimitLine* pNext = m_pNext;
  if (!pNext) return nullptr;
  const bool bKeepNext = pNext->m_aAssSurf.GetSize() > 0;
  CRPlaneLimitLine* pKept = bKeepNext ? pNext : this;
  CRPlaneLimitLine* pDropped = bKeepNext ? this : pNext;
  // End e is the side on which the kept line grows, and 3 - e is the opposite end. With A from 0
  // to 1000 and next B from 1000 to 3000 carrying a surface, B is kept, e is 1, and B then runs
  // from 0 to 3000.
  const int e = bKeepNext ? 1 : 2;
  pKept->vSetEndPnt(e, pDropped->pntGetEnd(e));
  CRPlaneLimitLine* pFar = pDropped->pGetNeighbour(e);
  pKept->vSetNeighbour(e, pFar);
  if (pFar) pFar->vSetNeighbour(3 - e, pKept);
  for (CObject* p : pDropped->m_aAssSurf) {
    auto* pSurface = static_cast<CRRoofSurface*>(p);
    pSurface->vReplaceBaseLine(pDropped, pKept);
    pKept->vAddAssociatedSurface(pSurface);
  }
  pDropped->m_pNext = nullptr;
  pDropped->m_pPrev = nullptr;
  pDropped->m_aAssSurf.RemoveAll();
  for (CObject* p : pKept->m_aAssSurf) static_cast<CRRoofSurface*>(p)->vResetBasePnts();
  // Two surfaces that rested on the two halves may now have the same base points. The earlier one
  // in the list stays and the later one is removed from the project and deleted; running backwards
  // keeps the places still to be checked valid.
  for (int i = pKept->m_aAssSurf.GetSize() - 1; i > 0; --i) {
    auto* pSurface = static_cast<CRRoofSurface*>(pKept->m_aAssSurf.GetAt(i));
    for (int j = 0; j < i; ++j) {
      auto* pEarlier = static_cast<CRRoofSurface*>(pKept->m_aAssSurf.GetAt(j));
      if (pSurface->m_pntBase1.bSame2D(pEarlier->m_pntBase1) && pSurface->m_pntBase2.bSame2D(pEarlier->m_pntBase2)) {
        pKept->m_aAssSurf.RemoveAt(i);
        pSurface->vRemove(pSurface->pGetProject());
        delete pSurface;
        break;
      }
    }
  }
  return pDropped;
}

void CRPlaneLimitLine::Serialize(CArchive& ar) {
  // Neighbours are stored as positions in the area's list, with -2 for none. The list order must
  // therefore not change between storing the first and the last line.
  const auto nIndexOf = [this](const CRPlaneLimitLine* p) -> short {
    if (!p) return -2;
    return m_pMyParent ? static_cast<short>(m_pMyParent->nIndexOf(p)) : -1;
  };
  if (ar.IsStoring()) {
    m_Pnt1.Serialize(ar);
    m_Pnt2.Serialize(ar);
    ar << static_cast<BYTE>(m_bPnt1) << static_cast<BYTE>(m_bPnt2) << static_cast<BYTE>(m_bToBeMoved);
    ar << nIndexOf(m_pNext) << nIndexOf(m_pPrev);
    return;
  }
  m_Pnt1.Serialize(ar);
  m_Pnt2.Serialize(ar);
  BYTE b1 = 0;
  BYTE b2 = 0;
  BYTE bMoved = 0;
  short nNext = -2;
  short nPrev = -2;
  ar >> b1 >> b2 >> bMoved >> nNext >> nPrev;
  m_bPnt1 = b1;
  m_bPnt2 = b2;
  m_bToBeMoved = bMoved;
  const int nCount = m_pMyParent ? m_pMyParent->nGetLineCount() : 0;
  // Without a parent the count is 0, so an index of 0 or more fails here and the parent is not
  // dereferenced below.
  if (nNext >= nCount || nPrev >= nCount)
    ar.Fail(CArchiveException::badIndex,
            CString::Formatted("limit line neighbours %d, %d outside the %d lines", nNext, nPrev, nCount));
  m_pNext = nNext >= 0 ? m_pMyParent->pGetLine(nNext) : nullptr;
  m_pPrev = nPrev >= 0 ? m_pMyParent->pGetLine(nPrev) : nullptr;
}

CVogDoc* CRPlaneLimitLine::pGetProject() const {
  const CRRoofPlane* pPlane = m_pMyParent ? m_pMyParent->pGetParent() : nullptr;
  if (CVogDoc* pDoc = pPlane ? pDocOf(*pPlane) : nullptr) return pDoc;
  return pDocOf(*this);
}

void CRPlaneLimitLine::vOnRemove(CDocument* pDoc) {
  if (m_pNext) m_pNext->m_pPrev = nullptr;
  if (m_pPrev) m_pPrev->m_pNext = nullptr;
  // True means that the last line has gone and the plane's vDeleteEmptied has run, so the method
  // leaves without touching its own members again.
  if (m_pMyParent && m_pMyParent->bTakeOutLine(this)) return;
  for (int i = 0; i < m_aAssSurf.GetSize();) {
    const int nBefore = m_aAssSurf.GetSize();
    auto* pSurface = static_cast<CRRoofSurface*>(m_aAssSurf.GetAt(i));
    pSurface->vLineDissapears(this);
    // vLineDissapears may take the surface out of this list. The index moves on only when the list
    // kept its size and the same surface still stands at i; otherwise place i is looked at again.
    if (m_aAssSurf.GetSize() == nBefore && i < m_aAssSurf.GetSize() && m_aAssSurf.GetAt(i) == pSurface) ++i;
  }
  (void)pDoc;
}

void CRPlaneLimitLine::vDraw(CDC* /*pDC*/, CRDrawContext* pCtx, short nMode, int /*nPass*/) {
  if (!pCtx || !m_bPnt1 || !m_bPnt2) return;
  pCtx->nSetColor(13);
  pCtx->pSetObject(this, nMode);
  // In mode 1 a solid white line goes under a dashed black one, so the gaps show white. Recording
  // is off meanwhile and gets its former setting back at the end.
  if (nMode == 1) {
    const short nWas = pCtx->nSetRecord(0);
    pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    pCtx->bDrawLine(m_Pnt1, m_Pnt2);
    pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    pCtx->vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    pCtx->bDrawLine(m_Pnt1, m_Pnt2);
    pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    pCtx->nSetRecord(nWas);
    return;
  }
  pCtx->nSetRecord(nMode == 0 ? 1 : 0);
  pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  pCtx->bDrawLine(m_Pnt1, m_Pnt2);
  if (nMode == 0 && m_pNext && bParallel(m_pNext->dGetDirection(), dGetDirection(), 0.005)) {
    // A tick marks a joint where the two lines could merge.
    const double a = dGetDirection();
    CGPoint p;
    CGPoint q;
    // The tick runs 250 to either side of end 2, 500 in all, and is kept out of the record.
    vPolarPnt(m_Pnt2, 250, a + 90, p);
    vPolarPnt(m_Pnt2, 250, a - 90, q);
    const short nWas = pCtx->nSetRecord(0);
    pCtx->bDrawLine(p, q);
    pCtx->nSetRecord(nWas);
  }
}

int CRPlaneLimitLine::nGetLayer() const { return m_pMyParent ? m_pMyParent->nGetLayer() : 0; }
void CRPlaneLimitLine::vSetLayer(int nLayer) {
  if (m_pMyParent) m_pMyParent->vSetLayer(nLayer);
}

void CRPlaneLimitLine::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  // Second pass of a copy: pointers into the source are exchanged for their counterparts in the
  // two lists, which therefore have to be complete before this runs.
  const auto map = [&](CObject* p) { return pCopyCounterpart(p, pOld, pNew); };
  m_pMyParent = static_cast<CRPlaneLimitArea*>(map(m_pMyParent));
  m_pNext = static_cast<CRPlaneLimitLine*>(map(m_pNext));
  m_pPrev = static_cast<CRPlaneLimitLine*>(map(m_pPrev));
  CRObAr surfaces;
  // Surfaces for which the mapping gives null are dropped from the line instead of leaving a null
  // entry.
  for (CObject* p : m_aAssSurf)
    if (CObject* q = map(p)) surfaces.Add(q);
  m_aAssSurf.RemoveAll();
  m_aAssSurf.Append(surfaces);
}

void CRPlaneLimitLine::vMirror(const CGPoint& pnt, double dAngle) {
  for (CGPoint* p : {&m_Pnt1, &m_Pnt2}) {
    // A point on the centre has no direction, so 0 stands in; turning it about itself leaves it in
    // place.
    const bool bAt = std::fabs(p->x - pnt.x) < 0.0001 && std::fabs(p->y - pnt.y) < 0.0001;
    const double b = bAt ? 0.0 : ::dGetDirection(pnt, *p);
    // Mirroring is done as a turn by twice the angle from the point to the axis: with the axis at
    // 90 and the point at 30 the turn is 120, which brings it to 150.
    vRotateAbout(pnt, *p, 2.0 * (dAngle - b), *p);
  }
  // A mirrored line runs the other way round its loop.
  std::swap(m_Pnt1, m_Pnt2);
  // The links change sides together with the points, so every line of the loop has to be mirrored
  // for them to stay symmetric.
  std::swap(m_pNext, m_pPrev);
  std::swap(m_bPnt1, m_bPnt2);
}

// ---------------------------------------------------------------- limit area

CRPlaneLimitArea::~CRPlaneLimitArea() {
  // The line being drawn is also in the list, so it is taken out first; otherwise the loop below
  // would delete it a second time.
  if (m_pNew) {
    vRemoveLine(m_pNew);
    delete m_pNew;
  }
  for (CObject* p : m_aLines) delete p;
  m_aLines.RemoveAll();
}

bool CRPlaneLimitArea::bParentCombined() const { return m_pMyParent && m_pMyParent->bIsCombined(); }

void CRPlaneLimitArea::vRemoveLine(CRPlaneLimitLine* p) {
  const int i = m_aLines.Find(p);
  if (i >= 0) m_aLines.RemoveAt(i);
}

void CRPlaneLimitArea::vInsertAfter(CRPlaneLimitLine* pLine, CRPlaneLimitLine* pNew) {
  // Only the place in the list is set. Links and parent are left to the caller, and nothing
  // happens when pLine is not in this area.
  const int i = m_aLines.Find(pLine);
  if (i >= 0) m_aLines.InsertAt(i + 1, pNew);
}

int CRPlaneLimitArea::nIndexOf(const CRPlaneLimitLine* p) const {
  if (!p) return -2;
  return m_aLines.Find(const_cast<CRPlaneLimitLine*>(p));
}

CRPlaneLimitLine* CRPlaneLimitArea::pGetLine(short n) const {
  if (n < 0) return nullptr;
  return static_cast<CRPlaneLimitLine*>(m_aLines.GetAt(n));
}

CRPlaneLimitLine* CRPlaneLimitArea::pGetLineAt(int k) const {
  // Counts along the links, not in list order, and needs the lock. The count runs on round the
  // loop: with four lines, 5 gives the same line as 1.
  if (!m_bIsLocked || m_aLines.GetSize() == 0 || k < 0) return nullptr;
  CRPlaneLimitLine* p = pGetLine(0);
  for (int i = 0; i < k && p; ++i) p = p->m_pNext;
  return p;
}

void CRPlaneLimitArea::vGetChainLinePnts(CGPoint& p1, CGPoint& p2, int k) const {
  // Without such a line both points keep what the caller put in them.
  if (const CRPlaneLimitLine* p = pGetLineAt(k)) p->vGetPnts(p1, p2);
}

void CRPlaneLimitArea::vGetLines(CObArray& out) const { out.Append(m_aLines); }

int CRPlaneLimitArea::nStatusAt(const CGPoint& p) const {
  for (CObject* o : m_aLines) {
    // The first line in the list that touches the point decides: 2 for an end that can be
    // continued, 1 for one that cannot, 0 when no line ends there.
    const short n = static_cast<CRPlaneLimitLine*>(o)->nFreeEndAt(p);
    if (n == 1 || n == 2) return 2;
    if (n == -1) return 1;
  }
  return 0;
}

CRPlaneLimitLine* CRPlaneLimitArea::pLineAt(const CGPoint& p) const {
  for (CObject* o : m_aLines)
    if (static_cast<CRPlaneLimitLine*>(o)->nPntPos(p) != 0) return static_cast<CRPlaneLimitLine*>(o);
  return nullptr;
}

bool CRPlaneLimitArea::bIsClosedLoop() const {
  if (m_aLines.GetSize() == 0) return false;
  for (CObject* o : m_aLines) {
    const auto* p = static_cast<CRPlaneLimitLine*>(o);
    if (!p->m_pNext || !p->m_pPrev) return false;
  }
  // Each line has to be met exactly once on the way round. Two separate triangles in one area are
  // thus not closed: the walk returns to its start with three lines left over. Only links are
  // tested, not whether the points meet.
  std::vector<CObject*> work(m_aLines.begin(), m_aLines.end());
  CRPlaneLimitLine* pStart = pGetLine(0);
  work.erase(work.begin());
  // At most one step per line: a damaged chain that never returns ends as not closed.
  CRPlaneLimitLine* p = pStart->m_pNext;
  for (int nSteps = 0; p && nSteps <= m_aLines.GetSize(); ++nSteps) {
    if (p == pStart) return work.empty();
    const auto it = std::find(work.begin(), work.end(), p);
    if (it == work.end()) return false;
    work.erase(it);
    p = p->m_pNext;
  }
  return false;
}

bool CRPlaneLimitArea::bCheckClosed() {
  // The lock is a stored answer and does not follow later changes of the links by itself; code
  // that relinks lines has to call this again.
  m_bIsLocked = bIsClosedLoop() ? 1 : 0;
  return m_bIsLocked != 0;
}

void CRPlaneLimitArea::vAddLine(CRPlaneLimitLine* pL) {
  if (!pL || m_aLines.Find(pL) >= 0) return;
  const CGPoint p1 = pL->m_Pnt1;
  const CGPoint p2 = pL->m_Pnt2;
  for (CObject* o : m_aLines) {
    auto* k = static_cast<CRPlaneLimitLine*>(o);
    // A line with both neighbours has no end to offer. For the others, matching ends of opposite
    // kind link directly, while two starts or two ends need the added line reversed first.
    if (k->m_pNext && k->m_pPrev) continue;
    if (k->m_pNext && !k->m_pPrev) {
      if (k->m_Pnt1.bSame2D(p2) && !pL->m_pNext) {
        pL->m_pNext = k;
        k->m_pPrev = pL;
      } else if (k->m_Pnt1.bSame2D(p1) && !pL->m_pPrev) {
        pL->vReverse(0);
        pL->m_pNext = k;
        k->m_pPrev = pL;
      }
    } else if (!k->m_pNext) {
      if (k->m_Pnt2.bSame2D(p1) && !pL->m_pPrev) {
        pL->m_pPrev = k;
        k->m_pNext = pL;
      } else if (k->m_Pnt2.bSame2D(p2) && !pL->m_pNext) {
        pL->vReverse(1);
        pL->m_pPrev = k;
        k->m_pNext = pL;
      }
    }
  }
  m_aLines.Add(pL);
  // The area now owns the line. The lock is not renewed here, even when the line has closed the
  // loop.
  pL->m_pMyParent = this;
}

void CRPlaneLimitArea::vAdoptLinesOf(CRPlaneLimitArea& other) {
  for (CObject* o : other.m_aLines) vAddLine(static_cast<CRPlaneLimitLine*>(o));
  // The lines now belong to this area; emptying the other list keeps its destructor from deleting
  // them.
  other.m_aLines.RemoveAll();
}

int CRPlaneLimitArea::nAddSegment(const CGPoint& a, const CGPoint& b, CRPlaneLimitLine** ppLine) {
  // Answers 0 when the area is locked, 1 when at least one end of the segment met no free end, 2
  // when both did without closing the loop, and 3 when the loop closed.
  if (ppLine) *ppLine = nullptr;
  if (m_bIsLocked) return 0;
  const auto find = [this](const CGPoint& pt, int& n) -> CRPlaneLimitLine* {
    for (CObject* o : m_aLines) {
      auto* p = static_cast<CRPlaneLimitLine*>(o);
      const short s = p->nFreeEndAt(pt);
      if (s == 1 || s == 2) {
        n = s;
        return p;
      }
    }
    n = 0;
    return nullptr;
  };
  int na = 0;
  int nb = 0;
  CRPlaneLimitLine* p = find(a, na);
  CRPlaneLimitLine* q = find(b, nb);
  if (na == nb && na != 0) {
    q->vReverse(1);
    nb = 3 - nb;
  }
  auto* n = new CRPlaneLimitLine(this);
  m_aLines.Add(n);
  if (ppLine) *ppLine = n;
  // The new line runs from b to a when a meets a free start or b meets a free end. With a at the
  // start of p and b in the open, its end 2 lies on p's start, so p becomes its next.
  if (na != 2 && nb != 1 && (na != 0 || nb != 0)) {
    n->vSetEndPnt(1, b);
    n->vSetEndPnt(2, a);
  } else {
    n->vSetEndPnt(1, a);
    n->vSetEndPnt(2, b);
  }
  if (na == 1) {
    n->m_pNext = p;
    p->m_pPrev = n;
  } else if (na == 2) {
    n->m_pPrev = p;
    p->m_pNext = n;
  }
  if (nb == 1) {
    n->m_pNext = q;
    q->m_pPrev = n;
  } else if (nb == 2) {
    n->m_pPrev = q;
    q->m_pNext = n;
  }
  if (na < 1 || nb < 1) return 1;
  return bCheckClosed() ? 3 : 2;
}

int CRPlaneLimitArea::nAddPoint(const CGPoint& pt, CRPlaneLimitLine** ppLine) {
  // Answers 1 when the point was used and 0 when it was refused. Clicks at (0,0), (1000,0),
  // (0,1000) and (0,0) give three lines: the first starts a line, the next two each finish one and
  // start another, and the last finds the free start of the first line and closes the loop.
  if (ppLine) *ppLine = nullptr;
  if (m_bIsLocked) return 0;
  CRPlaneLimitLine* k = nullptr;
  int a = 0;
  for (CObject* o : m_aLines) {
    auto* p = static_cast<CRPlaneLimitLine*>(o);
    const short s = p->nFreeEndAt(pt);
    // A point on an occupied joint, or on the defined end of the line still being drawn, is
    // refused.
    if (s == -1) return 0;
    if (s == 1 || s == 2) {
      k = p;
      a = s;
      break;
    }
  }
  const auto make = [&]() {
    auto* n = new CRPlaneLimitLine(this);
    // m_pNew is the line with one point still missing. It is in the list from the start, so a
    // later point completes it in place.
    m_pNew = n;
    m_aLines.Add(n);
    if (ppLine) *ppLine = n;
    return n;
  };
  if (a != 0 && !m_pNew) {
    // No line is being drawn, so the point picks up an existing chain. At a free start the new
    // line gets its end 2 here and the chain grows backwards; at a free end it grows forwards.
    CRPlaneLimitLine* n = make();
    if (a == 1) {
      n->vSetEndPnt(2, pt);
      if (!k->m_pPrev) {
        n->m_pNext = k;
        k->m_pPrev = n;
      }
    } else {
      n->vSetEndPnt(1, pt);
      if (!k->m_pNext) {
        k->m_pNext = n;
        n->m_pPrev = k;
      }
    }
    return 1;
  }
  if (a == 1) {
    if (!m_pNew->m_pNext) {
      m_pNew->vSetEndPnt(2, pt);
      m_pNew->m_pNext = k;
      k->m_pPrev = m_pNew;
    } else if (!m_pNew->m_pPrev) {
      m_pNew->vSetEndPnt(1, pt);
      m_pNew->m_pPrev = k;
      k->vReverse(1);
      k->m_pNext = m_pNew;
    }
  } else if (a == 2) {
    if (!m_pNew->m_pPrev) {
      m_pNew->vSetEndPnt(1, pt);
      m_pNew->m_pPrev = k;
      k->m_pNext = m_pNew;
    } else if (!m_pNew->m_pNext) {
      m_pNew->vSetEndPnt(2, pt);
      m_pNew->m_pNext = k;
      k->vReverse(1);
      k->m_pPrev = m_pNew;
    }
  }
  if (a != 0) {
    // The chain has met a free end, so no line is pending any more. The surfaces are renewed only
    // if this closed the loop.
    m_pNew = nullptr;
    if (bCheckClosed() && m_pMyParent) m_pMyParent->vUpdateSurfaces();
    return 1;
  }
  if (m_pNew) {
    // In the open, the point finishes the pending line and starts the next one. A line without a
    // next grows forwards, so the first line of an area does too.
    auto* n2 = new CRPlaneLimitLine(this);
    if (!m_pNew->m_pNext) {
      m_pNew->vSetEndPnt(2, pt);
      n2->vSetEndPnt(1, pt);
      m_pNew->m_pNext = n2;
      n2->m_pPrev = m_pNew;
    } else if (!m_pNew->m_pPrev) {
      m_pNew->vSetEndPnt(1, pt);
      n2->vSetEndPnt(2, pt);
      m_pNew->m_pPrev = n2;
      n2->m_pNext = m_pNew;
    }
    m_pNew = n2;
    m_aLines.Add(n2);
    if (ppLine) *ppLine = n2;
    return 1;
  }
  // With lines present and none pending, a point away from the free ends would start a second
  // chain, so it is refused.
  if (m_aLines.GetSize() > 0) return 0;
  make()->vSetEndPnt(1, pt);
  return 1;
}

bool CRPlaneLimitArea::bTakeOutLine(CRPlaneLimitLine* pLine) {
  if (m_bIsLocked) {
    // The symbols are handled while the area is still locked and the line still in it.
    if (m_pMyParent)
      for (int i = 0; i < m_pMyParent->nGetSurfaceCount(); ++i) m_pMyParent->pGetSurface(i)->vPlaceSymbols(false);
    m_bIsLocked = 0;
  }
  if (pLine == m_pNew) m_pNew = nullptr;
  // The line is taken out but not deleted. True is returned only when the list became empty and
  // the plane was told so.
  vRemoveLine(pLine);
  if (m_aLines.GetSize() == 0 && m_pMyParent) {
    m_pMyParent->vDeleteEmptied();
    return true;
  }
  return false;
}

void CRPlaneLimitArea::vReleaseLines(const CObArray* pSelection) {
  for (int i = m_aLines.GetSize() - 1; i >= 0; --i) {
    auto* p = static_cast<CRPlaneLimitLine*>(m_aLines.GetAt(i));
    p->vDetach();
    // Selected lines leave the list undeleted and are no longer owned here; the others stay owned
    // but have lost parent and surfaces.
    if (pSelection && pSelection->Find(p) >= 0) m_aLines.RemoveAt(i);
  }
}

void CRPlaneLimitArea::vMergeCollinear() {
  for (int i = m_aLines.GetSize() - 1; i >= 0 && i < m_aLines.GetSize();) {
    auto* p = static_cast<CRPlaneLimitLine*>(m_aLines.GetAt(i));
    if (p->m_pNext && p->m_pNext != p && p->bParallelTo(p->m_pNext)) {
      CRPlaneLimitLine* pDropped = p->pMergeWithNext();
      const int j = m_aLines.Find(pDropped);
      if (j >= 0) m_aLines.RemoveAt(j);
      if (pDropped == m_pNew) m_pNew = nullptr;
      delete pDropped;
      // Removing a line in front of i shifts the rest down by one, hence the step of 2: with i at
      // 3 and the dropped line at 1, the line formerly at 2 is now at 1 and comes next. A line
      // dropped at i or behind it needs a step of 1.
      i -= (j >= 0 && j < i) ? 2 : 1;
    } else {
      --i;
    }
  }
}

bool CRPlaneLimitArea::bRunsCounterClockwise() const {
  if (!bIsClosedLoop()) return false;
  CGPointArray poly;
  const CRPlaneLimitLine* pFirst = pGetLine(0);
  const CRPlaneLimitLine* p = pFirst;
  do {
    poly.Add(p->m_Pnt1);
    p = p->m_pNext;
  } while (p && p != pFirst && poly.GetSize() <= m_aLines.GetSize());
  return bIsCounterClockwise(poly);
}

void CRPlaneLimitArea::vMakeCounterClockwise() {
  if (!bIsClosedLoop() || bRunsCounterClockwise()) return;
  CRPlaneLimitLine* pFirst = pGetLine(0);
  CRPlaneLimitLine* p = pFirst;
  CRPlaneLimitLine* pOldPrev = pFirst->m_pPrev;
  CRPlaneLimitLine* pOldNext = pFirst->m_pNext;
  // The ring is cut on both sides of the first line, so the reversal started at its old previous
  // line runs through the others and stops at the old next. The first line is turned by hand and
  // linked in again: A, B, C, D becomes A, D, C, B.
  pFirst->m_pPrev = nullptr;
  pFirst->m_pNext = nullptr;
  pOldPrev->m_pNext = nullptr;
  pOldNext->m_pPrev = nullptr;
  pOldPrev->vReverse(1);
  std::swap(pFirst->m_Pnt1, pFirst->m_Pnt2);
  std::swap(pFirst->m_bPnt1, pFirst->m_bPnt2);
  pFirst->m_pNext = pOldPrev;
  pFirst->m_pPrev = pOldNext;
  pOldPrev->m_pPrev = pFirst;
  pOldNext->m_pNext = pFirst;
  // The list is put into walking order with the same first line, but only if the walk met as many
  // lines as the list holds, so that none is lost.
  CObArray ordered;
  p = pFirst;
  do {
    ordered.Add(p);
    p = p->m_pNext;
  } while (p && p != pFirst && ordered.GetSize() < m_aLines.GetSize());
  if (ordered.GetSize() == m_aLines.GetSize()) {
    m_aLines.RemoveAll();
    m_aLines.Append(ordered);
  }
}

int CRPlaneLimitArea::nGetPolygon(CGPointArray& out) const {
  if (!bIsClosedLoop()) return 0;
  const int nBefore = out.GetSize();
  CRPlaneLimitLine* pFirst = pGetLine(0);
  CRPlaneLimitLine* p = pFirst;
  int k = 0;
  do {
    if (k % 2 == 0) {
      out.Add(p->m_Pnt1);
      out.Add(p->m_Pnt2);
    }
    ++k;
    p = p->m_pNext;
  } while (p && p != pFirst && k < m_aLines.GetSize());
  // The polygon is appended, so the comparison starts at the first point added here and the result
  // counts only the added ones.
  if (out.GetSize() - nBefore >= 2 && out[out.GetSize() - 1].bEqual(out[nBefore])) out.RemoveAt(out.GetSize() - 1);
  return out.GetSize() - nBefore;
}

void CRPlaneLimitArea::vGetChainPnts(CGPointArray& out) const {
  if (!m_bIsLocked || m_aLines.GetSize() == 0) {
    // An area that is not locked still yields two points per line, so the number of points added
    // is the same in both cases.
    for (int i = 0; i < 2 * m_aLines.GetSize(); ++i) out.Add(CGPoint());
    return;
  }
  CRPlaneLimitLine* pFirst = pGetLine(0);
  CRPlaneLimitLine* p = pFirst;
  int k = 0;
  do {
    out.Add(p->m_Pnt1);
    out.Add(p->m_Pnt2);
    p = p->m_pNext;
  } while (p && p != pFirst && ++k < m_aLines.GetSize());
}

void CRPlaneLimitArea::vGetSegmentPnts(CGPointArray& out) const {
  for (CObject* o : m_aLines) {
    out.Add(static_cast<CRPlaneLimitLine*>(o)->m_Pnt1);
    out.Add(static_cast<CRPlaneLimitLine*>(o)->m_Pnt2);
  }
}

void CRPlaneLimitArea::vGetFreeEnds(CGPointArray& out) const {
  for (CObject* o : m_aLines) {
    const auto* p = static_cast<CRPlaneLimitLine*>(o);
    if (!p->m_pNext) out.Add(p->m_Pnt2);
    if (!p->m_pPrev) out.Add(p->m_Pnt1);
  }
}

void CRPlaneLimitArea::vBeginSurfMove() {
  // The flag pairs this with vUpdate: a second begin does nothing until vUpdate has ended the
  // move, and vUpdate without a begin does nothing.
  if (m_bMoving) return;
  for (CObject* o : m_aLines)
    for (CObject* s : static_cast<CRPlaneLimitLine*>(o)->m_aAssSurf) static_cast<CRRoofSurface*>(s)->vBeginPlaneMove();
  m_bMoving = 1;
}

void CRPlaneLimitArea::vUpdate() {
  if (!m_bMoving) return;
  for (CObject* o : m_aLines)
    for (CObject* s : static_cast<CRPlaneLimitLine*>(o)->m_aAssSurf) static_cast<CRRoofSurface*>(s)->vEndPlaneMove();
  m_bMoving = 0;
}

void CRPlaneLimitArea::vCopyFrom(const CRPlaneLimitArea& source, CObArray* pOld, CObArray* pNew) {
  m_bIsLocked = source.m_bIsLocked;
  m_bMoving = source.m_bMoving;
  // m_pNew and the parent are still those of the source, and so are the links and parents of the
  // copied lines. The lines are entered in the two lists here, but the pair of areas is not.
  m_pNew = source.m_pNew;
  m_pMyParent = source.m_pMyParent;
  for (CObject* o : source.m_aLines) {
    auto* n = new CRPlaneLimitLine(this);
    if (pOld) pOld->Add(o);
    if (pNew) pNew->Add(n);
    m_aLines.Add(n);
    n->vCopyFrom(*static_cast<CRPlaneLimitLine*>(o));
  }
}

void CRPlaneLimitArea::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<short>(m_aLines.GetSize());
    for (CObject* o : m_aLines) o->Serialize(ar);
    ar << static_cast<BYTE>(m_bIsLocked ? 1 : 0);
    return;
  }
  short n = 0;
  ar >> n;
  if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("limit area with %d lines", n));
  // A line record is at least two points and seven bytes.
  ar.CheckCount(static_cast<ULONGLONG>(n), 55);
  // All lines first, so that the stored neighbour indices resolve.
  for (short i = 0; i < n; ++i) m_aLines.Add(new CRPlaneLimitLine(this));
  for (CObject* o : m_aLines) o->Serialize(ar);
  BYTE b = 0;
  ar >> b;
  m_bIsLocked = b;
  // A line that was pending when stored comes back as an ordinary line with one undefined point.
  // The parent is left null for the owner to set.
  m_pNew = nullptr;
  m_pMyParent = nullptr;
}

void CRPlaneLimitArea::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  const auto map = [&](CObject* p) { return pCopyCounterpart(p, pOld, pNew); };
  m_pNew = static_cast<CRPlaneLimitLine*>(map(m_pNew));
  m_pMyParent = static_cast<CRRoofPlane*>(map(m_pMyParent));
  for (CObject* o : m_aLines) static_cast<CRPlaneLimitLine*>(o)->vReplaceRefs(pOld, pNew);
}

void CRPlaneLimitArea::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  for (CObject* o : m_aLines) static_cast<CRPlaneLimitLine*>(o)->vDraw(pDC, pCtx, nMode, nPass);
}

int CRPlaneLimitArea::nGetLayer() const { return m_pMyParent ? m_pMyParent->nGetLayer() : 0; }
void CRPlaneLimitArea::vSetLayer(int nLayer) {
  if (m_pMyParent) m_pMyParent->vSetLayer(nLayer);
}

bool CRPlaneLimitLine::bKindOffers(UINT nCmd) const {
  // Joining is offered and properties are refused whatever the base class says; other commands are
  // left to it.
  switch (nCmd) {
    case ID_JOIN:
      return true;
    case ID_PROPERTIES:
      return false;
    default:
      return CRObject::bKindOffers(nCmd);
  }
}
