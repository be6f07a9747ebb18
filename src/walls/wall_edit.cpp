// How a wall answers the editing operations of the object contract, so that
// chains of walls stay joined while they are edited.
#include <cmath>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/document_link.h"
#include "model/edited_objects.h"
#include "model/layers.h"
#include "platform/exceptions.h"
#include "walls/stored_io.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

bool bSame3D(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= 0.01 && std::fabs(a.y - b.y) <= 0.01 && std::fabs(a.z - b.z) <= 0.01;
}

}  // namespace

// The order matters: references are passed on while pLink and nType still describe the joints, and
// after that the neighbours are told to let go.
void CRWall::vOnRemove(CDocument* pDoc) {
  if (CRWallAr* pWalls = pGetDocWalls(pDoc)) {
    const int i = pWalls->Find(this);
    if (i >= 0) pWalls->RemoveAt(i);
  }
  // References bound to the wall move to its neighbours where they can.
  while (m_aRefs.GetSize() > 0) {
    auto* r = dynamic_cast<CRIDWall*>(m_aRefs.pGetRef(0));
    m_aRefs.RemoveAt(0);
    if (!r) continue;
    r->vSetObj(nullptr);
    CRWall* target = nullptr;
    // Corner code 5 means an end of the axis, with m_nSide naming the end. Corner-linked walls
    // meet end to start, so side 0 here becomes side 1 of the neighbour. A T-joint meets the other
    // wall along its length, so there is no matching end to move to.
    if (r->m_nCorner == 5) {
      const int e = r->m_nSide & 1;
      if (bIsLinked(e) && nType[e] != kAbut) {
        target = pLink[e];
        r->m_nSide = static_cast<short>(1 - r->m_nSide);
      }
    } else if (r->m_nCorner >= 0 && r->m_nCorner <= 3) {
      const int e = r->m_nCorner >= 2 ? 1 : 0;
      if (bIsLinked(e)) {
        target = pLink[e];
        // Corners 0 and 3 lie on one face and 1 and 2 on the other, so 3 - n keeps the face and
        // changes the end: corner 1 at the start here is corner 2 at the end of the neighbour.
        r->m_nCorner = static_cast<short>(3 - r->m_nCorner);
      }
    }
    if (target) {
      r->vSetObj(target);
      target->vAddRef(r);
    }
  }
  for (int e = 0; e < 2; ++e) {
    CRWall* w = pLink[e];
    if (!w) continue;
    if (nType[e] == kCorner && w->pLink[1 - e] == this)
      w->vClearLink(1 - e);
    else if (nType[e] == kAbut)
      w->vRemoveAbutting(this);
  }
  while (m_aAbutting.GetSize() > 0) {
    CRWall* w = m_aAbutting.pGetAt(0);
    const int e = w->pLink[0] == this ? 0 : 1;
    w->vLinkAbut(e, nullptr);
    // A damaged list may name a wall that does not point here.
    vRemoveAbutting(w);
  }
}

// Settles which type object the wall uses in this document. A wall made by pCopy brings a clone in
// m_pWallTypeCopy. If its type is already listed the clone is dropped; otherwise an equal type is
// looked for, then one of the same name, and failing both a new clone joins the list.
void CRWall::vOnAdd(CDocument* pDoc) {
  CVogDoc* pVog = dynamic_cast<CVogDoc*>(pDoc);
  if (CRWallAr* pWalls = pGetDocWalls(pDoc)) pWalls->Add(this);
  CRWallTypeAr* pTypes = pVog ? pVog->pGetWallTypeAr() : nullptr;
  if (!pTypes || pTypes->Find(m_pWallType) >= 0 || !m_pWallTypeCopy) {
    delete m_pWallTypeCopy;
    m_pWallTypeCopy = nullptr;
    return;
  }
  CRWallType* pFound = nullptr;
  for (int i = 0; i < pTypes->GetSize() && !pFound; ++i)
    if (pTypes->pGetAt(i)->bSameAs(m_pWallTypeCopy)) pFound = pTypes->pGetAt(i);
  // A match by name alone takes the document's values: a copied type with different layers gives
  // way to the listed type of that name.
  for (int i = 0; i < pTypes->GetSize() && !pFound; ++i)
    if (pTypes->pGetAt(i)->sGetName() == m_pWallTypeCopy->sGetName()) pFound = pTypes->pGetAt(i);
  if (!pFound) {
    pFound = m_pWallTypeCopy->pClone();
    pTypes->Add(pFound);
  }
  // m_pWallType may still point at the private copy, so it moves to the listed type before the
  // copy is deleted.
  m_pWallType = pFound;
  delete m_pWallTypeCopy;
  m_pWallTypeCopy = nullptr;
}

int CRWall::nProperties(CObArray* pSel) {
  CRWallDialogServices* pDialogs = TRService<CRWallDialogServices>::Get();
  if (!pDialogs) throw CNotSupportedException("the wall property sheet is not installed");
  CObArray walls;
  vGetEditedObjects(this, pSel, walls);
  const int nResult = pDialogs->nEditProperties(walls);
  // Result 0 recalculates nothing, 2 recalculates the walls and then the loads, and other values
  // the walls alone.
  if (nResult == 0) return FALSE;
  if (CVogDoc* pDoc = pDocOf(*this)) {
    pDoc->vRecalc(kRecalcWalls);
    if (nResult == 2) pDoc->vRecalc(kRecalcLoads);
  }
  return TRUE;
}

// While the flag is set, vMove, vMoveDir and vOffset of a linked wall leave this wall alone. It
// gets a move of its own, and adjusting its end as well would shift the joint twice.
void CRWall::vBeginMove() { m_bMoving = 1; }
void CRWall::vBeginRotate() { m_bMoving = 1; }

void CRWall::vEndMove() {
  m_bMoving = 0;
  CRWallAr* pWalls = pGetDocWalls(pGetDoc());
  if (pWalls && pWalls->Find(this) >= 0) vLinkFreeEnds();
}

void CRWall::vEndRotate() {
  m_bMoving = 0;
  vLinkFreeEnds();
}

void CRWall::vGetVisibleWalls(const CObArray& walls, CObArray& out) const {
  out.RemoveAll();
  CVogDoc* pDoc = pDocOf(*this);
  const CRLayers* pLayers = pDoc ? pDoc->pGetLayers() : nullptr;
  for (CObject* o : walls) {
    const auto* w = dynamic_cast<const CRWall*>(o);
    if (!w) continue;
    if (w == this || !pLayers || pLayers->bIsVisible(w->nGetLayer(), nGetLayer())) out.Add(o);
  }
}

// Both steps work from the same filtered list, so walls on layers not visible from this one are
// not offered for joining. Without a wall list the links stay as they are.
void CRWall::vLinkFreeEnds() {
  const CRWallAr* pWalls = pGetDocWalls(pGetDoc());
  if (!pWalls) return;
  CObArray visible;
  vGetVisibleWalls(*pWalls, visible);
  vAutoLink(visible);
  vCollectAbutting(visible);
}

// Number 0 is the start and any other number the end. Moving an end takes it off the wall it abuts
// on, so a T-joint is released, while a corner link stays.
void CRWall::vMovePnt(int nPnt, double dx, double dy) {
  m_bCornersValid = 0;
  const int e = nPnt == 0 ? 0 : 1;
  CGPoint& p = e == 0 ? PntStart : PntEnd;
  p.x += dx;
  p.y += dy;
  if (bIsLinked(e) && nType[e] == kAbut) vLinkAbut(e, nullptr);
}

void CRWall::vMove(double dx, double dy) {
  m_bCornersValid = 0;
  if (m_aMarkedPnts.GetSize() > 0) {
    for (const CGPoint& m : m_aMarkedPnts) {
      for (int e = 0; e < 2; ++e) {
        CGPoint& p = e == 0 ? PntStart : PntEnd;
        if (!bSame3D(p, m)) continue;
        p.x += dx;
        p.y += dy;
        if (bIsLinked(e) && nType[e] == kAbut) vLinkAbut(e, nullptr);
        if (bIsLinked(e) && nType[e] == kCorner) pLink[e]->vUpdate();
      }
    }
    return;
  }
  for (CGPoint* p : {&PntStart, &PntEnd}) {
    p->x += dx;
    p->y += dy;
  }
  for (int e = 0; e < 2; ++e) {
    if (!bIsLinked(e) || pLink[e]->m_bMoving) continue;
    CRWall* w = pLink[e];
    // A neighbour running the same way has its joined end pulled to this wall's new end. One at an
    // angle is updated instead, since its corner points come from crossing its faces with this
    // wall's.
    if (std::fabs(w->dGetAngle() - dGetAngle()) < 0.1)
      w->vSetEnd(1 - e, pntGetEnd(e));
    else if (nType[e] == kCorner)
      w->vUpdate();
  }
}

void CRWall::vMoveDir(double dAngle, double dDist) {
  vPolarPnt(PntStart, dDist, dAngle, PntStart);
  vPolarPnt(PntEnd, dDist, dAngle, PntEnd);
  for (int e = 0; e < 2; ++e) {
    if (!bIsLinked(e) || pLink[e]->m_bMoving) continue;
    CRWall* w = pLink[e];
    if (bParallel(w->dGetAngle(), dGetAngle(), 0.005))
      w->vSetEnd(1 - e, pntGetEnd(e));
    else if (nType[e] == kCorner)
      w->vUpdate();
  }
  m_bCornersValid = 0;
}

// Shifts the wall and keeps the chain closed. Example: a neighbour runs from (-100, 0) to (0, 0)
// and this wall from (0, 0) to (100, 0). Moving this wall 20 at 90 degrees puts a new wall from
// (0, 0) to (0, 20) between them. Neighbours that are not parallel get no such wall.
void CRWall::vOffset(double dAngle, double dDist) {
  vPolarPnt(PntStart, dDist, dAngle, PntStart);
  vPolarPnt(PntEnd, dDist, dAngle, PntEnd);
  for (int e = 0; e < 2; ++e) {
    if (!bIsLinked(e) || pLink[e]->m_bMoving) continue;
    CRWall* n = pLink[e];
    if (!bParallel(n->dGetAngle(), dGetAngle(), 0.005)) {
      if (nType[e] == kCorner) n->vUpdate();
      continue;
    }
    // A connecting wall closes the gap to the straight neighbour.
    auto* c = new CRWall;
    c->vSetLayer(nGetLayer());
    c->nDir = nDir;
    c->nRef = nRef;
    c->bOpen = bOpen;
    c->m_pWallType = m_pWallType;
    c->m_dRefOffset = m_dRefOffset;
    for (int k = 0; k < 2; ++k) {
      c->m_nEndOption[k] = m_nEndOption[k];
      c->m_bAbsEndAngle[k] = m_bAbsEndAngle[k];
      c->m_dEndAngle[k] = m_dEndAngle[k];
      c->m_dLayerSetback[k] = m_dLayerSetback[k];
      c->m_dHeight[k][0] = m_dHeight[k][0];
      c->m_dHeight[k][1] = m_dHeight[k][1];
    }
    c->m_bCutTruss = m_bCutTruss;
    c->m_nHeightFromRoof = m_nHeightFromRoof;
    c->m_dRoofTolerance = m_dRoofTolerance;
    // Each joint pairs end 1 of one wall with end 0 of the next and is entered on both sides. The
    // new wall follows that order, so the chain keeps one direction.
    if (e == 0) {
      c->PntStart = n->PntEnd;
      c->PntEnd = PntStart;
      c->vLinkCorner(0, n);
      c->vLinkCorner(1, this);
      n->vLinkCorner(1, c);
      vLinkCorner(0, c);
    } else {
      c->PntStart = PntEnd;
      c->PntEnd = n->PntStart;
      c->vLinkCorner(0, this);
      c->vLinkCorner(1, n);
      n->vLinkCorner(0, c);
      vLinkCorner(1, c);
    }
    c->vAdd(pGetDoc());
  }
  m_bCornersValid = 0;
}

bool CRWall::bHasCollinearNeighbour() const {
  for (int e = 0; e < 2; ++e)
    if (pLink[e] && nType[e] != kAbut && bParallel(pLink[e]->dGetAngle(), dGetAngle(), 0.005)) return true;
  return false;
}

void CRWall::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  CGPoint& p = nPnt == 0 ? PntStart : PntEnd;
  vRotateAbout(centre, p, dAngle, p);
  m_bCornersValid = 0;
}

void CRWall::vRotate(const CGPoint& centre, double dAngle) {
  if (m_aMarkedPnts.GetSize() == 0) {
    vRotateAbout(centre, PntStart, dAngle, PntStart);
    vRotateAbout(centre, PntEnd, dAngle, PntEnd);
  } else {
    for (const CGPoint& m : m_aMarkedPnts) {
      CGPoint& p = bSame3D(m, PntStart) ? PntStart : PntEnd;
      vRotateAbout(centre, p, dAngle, p);
    }
  }
  m_bCornersValid = 0;
}

void CRWall::vMirror(const CGPoint& pnt, double dAngle) {
  for (CGPoint* p : {&PntStart, &PntEnd}) {
    const bool bAt = std::fabs(p->x - pnt.x) < 0.0001 && std::fabs(p->y - pnt.y) < 0.0001;
    const double b = bAt ? 0.0 : ::dGetDirection(pnt, *p);
    // Mirrors by turning: with the axis at 90, a point seen from pnt at direction 30 turns by 2 *
    // (90 - 30) = 120 and ends at 150. A point on pnt itself has no direction, but turning it
    // about itself leaves it in place.
    vRotateAbout(pnt, *p, 2.0 * (dAngle - b), *p);
  }
  // Mirroring swaps left and right, and pntFace picks the side of the faces from nDir, so 1 and 2
  // change places.
  nDir = static_cast<short>(3 - nDir);
  m_bCornersValid = 0;
}

// The new wall still points at the original's neighbours and abutting walls; vReplaceRefs turns
// these into their copies or drops them. It also carries its own clone of the type, from which
// vOnAdd can find or add a match in the document it goes into.
CRObject* CRWall::pCopy(CObArray* /*pCopied*/, CObArray* /*pOld*/, CObArray* /*pNew*/) const {
  auto* w = new CRWall;
  w->PntStart = PntStart;
  w->PntEnd = PntEnd;
  w->nDir = nDir;
  w->nRef = nRef;
  w->bOpen = bOpen;
  w->m_bSupport = m_bSupport;
  const CRWallTypeAr* pTypes = nullptr;
  if (CVogDoc* pDoc = pDocOf(*this)) pTypes = pDoc->pGetWallTypeAr();
  const bool bInDoc = pTypes && pTypes->Find(m_pWallType) >= 0;
  const CRWallType* pSource = bInDoc || !m_pWallTypeCopy ? m_pWallType : m_pWallTypeCopy;
  w->m_pWallTypeCopy = pSource ? pSource->pClone() : nullptr;
  w->m_pWallType = bInDoc ? m_pWallType : w->m_pWallTypeCopy;
  for (int e = 0; e < 2; ++e) {
    w->m_dHeight[e][0] = m_dHeight[e][0];
    w->m_dHeight[e][1] = m_dHeight[e][1];
    w->pLink[e] = pLink[e];
    w->bLinked[e] = bLinked[e];
    w->nType[e] = nType[e];
    w->m_nEndOption[e] = m_nEndOption[e];
    w->m_bAbsEndAngle[e] = m_bAbsEndAngle[e];
    w->m_dEndAngle[e] = m_dEndAngle[e];
    w->m_dLayerSetback[e] = m_dLayerSetback[e];
  }
  w->m_aAbutting.Append(m_aAbutting);
  w->m_dRefOffset = m_dRefOffset;
  w->m_bCutTruss = m_bCutTruss;
  w->m_nHeightFromRoof = m_nHeightFromRoof;
  w->m_dRoofTolerance = m_dRoofTolerance;
  w->m_PrintColor = m_PrintColor;
  return w;
}

void CRWall::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  for (int e = 0; e < 2; ++e) {
    auto* w = pCopyCounterpart(pLink[e], pOld, pNew);
    if (w)
      pLink[e] = w;
    else
      vClearLink(e);
  }
  // The index moves on just when an entry is kept, as RemoveAt brings the next one into the same
  // place.
  for (int i = 0; i < m_aAbutting.GetSize();) {
    if (CObject* w = pCopyCounterpart(m_aAbutting.GetAt(i), pOld, pNew)) {
      m_aAbutting.SetAt(i, w);
      ++i;
    } else {
      m_aAbutting.RemoveAt(i);
    }
  }
}

void CRWall::vMoveHeight(double dz, CObArray*, BOOL bAll) {
  for (int e = 0; e < 2; ++e) {
    m_dHeight[e][1] += dz;
    if (bAll) m_dHeight[e][0] += dz;
  }
}

// Measures against the lower of the two ends: with ends 2400 and 3000 high, a dz of 1300 gives
// 0.54 and exceeds, while 1200 gives exactly 0.5 and does not. If either end has no height, any dz
// other than zero exceeds.
bool CRWall::bExceedsHalfHeight(double dz) const {
  const double h = std::min(std::fabs(dGetEndHeight(0, 1) - dGetEndHeight(0, 0)),
                            std::fabs(dGetEndHeight(1, 1) - dGetEndHeight(1, 0)));
  return h > 0 ? std::fabs(dz) / h > 0.5 : dz != 0;
}

namespace {

// The project's selection of single points, when points are being picked.
CRSelPntAr* pPointSelection(CVogDoc* pDoc) { return pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr; }

}  // namespace

void CRWall::vSelectPntsInRect(const CGRect& rect) {
  CRSelPntAr* pSel = pPointSelection(pDocOf(*this));
  if (!pSel) return;
  if (rect.bContains(PntEnd)) pSel->vAddPnt(this, 1);
  if (rect.bContains(PntStart)) pSel->vAddPnt(this, 0);
}

void CRWall::vSelectNearestPnt(const CGPoint& pnt) {
  if (CRSelPntAr* pSel = pPointSelection(pDocOf(*this)))
    pSel->vAddPnt(this, pnt.dDist2D(PntEnd) < pnt.dDist2D(PntStart) ? 1 : 0);
}

void CRWall::vUnmarkPnts() {
  // A wall whose end is corner-linked shares its marks with the neighbour, which erases them.
  if (bIsLinked(1) && nType[1] == kCorner)
    m_aMarkedPnts.RemoveAll();
  else
    CRObject::vUnmarkPnts();
}

bool CRWall::bAcceptsType(int nMode, short nClassCode) const {
  if (nMode == 1) return false;
  return nClassCode == kClassHelpLine || nClassCode == kClassWall || nClassCode == kClassMLine;
}

// All four top heights are held against the start of this wall, so a sloping wall fails even
// against one that continues its slope. vJoin therefore merges walls with level tops.
bool CRWall::bSameTopHeights(const CRWall& other) const {
  const double h = m_dHeight[0][1];
  for (const CRWall* w : {this, &other})
    for (int e = 0; e < 2; ++e)
      if (std::fabs(w->m_dHeight[e][1] - h) > 0.0005) return false;
  return true;
}

// The far wall is told as well: a corner is linked back from its opposite end, and a T-joint swaps
// this wall for the target in its abutting list. The wall's own link is cleared last because its
// type is read until then.
void CRWall::vHandOverLink(int nEnd, CRWall* pTarget) {
  CRWall* far = pLink[nEnd];
  if (!bIsLinked(nEnd)) {
    pTarget->vClearLink(nEnd);
  } else {
    pTarget->pLink[nEnd] = far;
    pTarget->nType[nEnd] = nType[nEnd];
    pTarget->bLinked[nEnd] = bLinked[nEnd];
    if (nType[nEnd] == kCorner) {
      far->vLinkCorner(1 - nEnd, pTarget);
    } else if (nType[nEnd] == kAbut) {
      far->vRemoveAbutting(this);
      far->vAddAbutting(pTarget);
    }
  }
  vClearLink(nEnd);
}

// Merges a matching parallel neighbour at each end into this wall and deletes it. Example: a wall
// from 0 to 100 with a neighbour from 100 to 250 becomes one from 0 to 250.
void CRWall::vJoin() {
  for (int i = 0; i < 2; ++i) {
    CRWall* n = pLink[i];
    if (!n || n == this || n->m_pWallType != m_pWallType || n->nDir != nDir || n->nRef != nRef || n->bOpen != bOpen ||
        !bParallel(n->dGetAngle(), dGetAngle(), 0.005) || !bSameTopHeights(*n))
      continue;
    n->vHandOverLink(i, this);
    for (CObject* o : n->m_aAbutting) {
      auto* a = static_cast<CRWall*>(o);
      m_aAbutting.Add(a);
      a->vReplaceLink(n, this);
    }
    // vOnRemove releases the T-joint of each wall still in this list, so the walls just taken over
    // have to be out of it before the neighbour is removed.
    n->m_aAbutting.RemoveAll();
    vSetEnd(i, n->pntGetEnd(i));
    n->vClearLink(1 - i);
    n->vRemove(pGetDoc());
    delete n;
  }
  m_bCornersValid = 0;
}

// Adds two entries in every case, null links included, and vRemoveNeighbours counts on finding
// them at places 0 and 1.
void CRWall::vGetNeighbours(CObArray& neighbours) {
  neighbours.Add(pLink[0]);
  neighbours.Add(pLink[1]);
}

void CRWall::vRemoveNeighbours(CObArray& neighbours) {
  if (neighbours.GetSize() < 2) throw CInvalidArgException("a wall has two neighbour entries");
  if (neighbours.GetAt(1) == pLink[1]) neighbours.RemoveAt(1);
  if (neighbours.GetAt(0) == pLink[0]) neighbours.RemoveAt(0);
}

// Sets x and y; pnt.z stays as the caller had it.
void CRWall::vGetMidPnt(CGPoint& pnt) const {
  CGPoint m;
  vPolarPnt(PntStart, PntStart.dDist2D(PntEnd) / 2.0, dGetAngle(), m);
  pnt.x = m.x;
  pnt.y = m.y;
}
