// The truss's part of the editing contract: moving and rotating with the
// trusses that rest on it, end points picked for stretching, attaching,
// splitting and the reference point.
#include <cmath>

#include "document/pending_names.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/document_link.h"
#include "model/edited_objects.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "truss/truss.h"
#include "truss/truss_pair.h"

namespace {

// Roof-line links along the course of a line (its start or its end) let go while the truss moves.
bool bLetsGoWhileMoving(short nType) { return nType == 101 || nType == 102; }

// Follows truss `moved` that moved by (dx, dy): the ends of t resting on it
// move with it, and the trusses resting on t update for each such end.
void vFollowMove(CRTruss& t, const CRTruss& moved, double dx, double dy) {
  if (t.m_bMoving) return;
  for (int n = 0; n < 2; ++n)
    if (t.m_pLink[n] == &moved && t.bLinkUsed(n)) {
      t.m_pntEnd[n].x += dx;
      t.m_pntEnd[n].y += dy;
    }
  for (CObject* o : t.m_aLinkedBy) {
    auto* u = static_cast<CRTruss*>(o);
    if (u->m_bMoving) continue;
    for (int n = 0; n < 2; ++n)
      if (u->m_pLink[n] == &t && u->bLinkUsed(n)) u->vUpdate();
  }
  t.m_bOutlineValid = 0;
}

// Every truss resting on t that is not moving itself is updated.
void vUpdateLinkedBy(CRTruss& t) {
  for (CObject* o : t.m_aLinkedBy) {
    auto* u = static_cast<CRTruss*>(o);
    if (!u->m_bMoving) u->vUpdate();
  }
}

// The point selection of the truss's project.
CRSelPntAr* pPointSelection(const CRTruss& t) {
  CVogDoc* pDoc = pDocOf(t);
  return pDoc ? dynamic_cast<CRSelPntAr*>(pDoc->m_pSelection) : nullptr;
}

}  // namespace

void CRTruss::vBeginMove() {
  m_bMoving = 1;
  for (int n = 0; n < 2; ++n)
    if (m_nLinkUsed[n] == 1 && bLetsGoWhileMoving(m_nLinkType[n]) && m_pLink[n]) {
      vUnlinkEnd(n);
      vClearLink(n);
    }
}

void CRTruss::vEndMove() {
  m_bMoving = 0;
  CVogDoc* pDoc = pDocOf(*this);
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (pTrusses && pTrusses->Find(this) >= 0) vLinkFreeEnds();
}

void CRTruss::vBeginRotate() { m_bMoving = 1; }

void CRTruss::vEndRotate() {
  m_bMoving = 0;
  vLinkFreeEnds();
}

void CRTruss::vLinkFreeEnds() {
  for (int n = 0; n < 2; ++n)
    if (!bLinkUsed(n) && !m_pLink[n]) vAutoLinkEnd(n);
}

void CRTruss::vMovePnt(int nPnt, double dx, double dy) {
  CGPoint& p = m_pntEnd[nPnt == 1 ? 1 : 0];
  p.x += dx;
  p.y += dy;
  m_bOutlineValid = 0;
  vUpdateLinkedBy(*this);
}

void CRTruss::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  CGPoint& p = m_pntEnd[nPnt == 1 ? 1 : 0];
  const double z = p.z;
  vRotateAbout(centre, p, dAngle, p);
  p.z = z;
  m_bOutlineValid = 0;
  vUpdateLinkedBy(*this);
}

void CRTruss::vFollowLinkedBy(double dx, double dy) {
  for (CObject* o : m_aLinkedBy) vFollowMove(*static_cast<CRTruss*>(o), *this, dx, dy);
}

void CRTruss::vSelectPntsInRect(const CGRect& rect) {
  CRSelPntAr* pSel = pPointSelection(*this);
  if (!pSel) return;
  for (int n = 0; n < 2; ++n)
    if (rect.bContains(m_pntEnd[n]) || (bEndAtLink(n) && rect.bContains(m_pntCutoff[n]))) pSel->vAddPnt(this, n);
}

void CRTruss::vSelectNearestPnt(const CGPoint& pnt) {
  if (CRSelPntAr* pSel = pPointSelection(*this))
    pSel->vAddPnt(this, pnt.dDist2D(m_pntEnd[1]) < pnt.dDist2D(m_pntEnd[0]) ? 1 : 0);
}

bool CRTruss::bCanAttachTo(short nClassCode) const {
  return nClassCode == kClassRoofSurface || nClassCode == kClassTruss;
}

bool CRTruss::bSplitPntWith(const CGLine& line, CGPoint& pnt) const {
  return lnGetLine().bCrossing(line, pnt) && bCanSplitAt(pnt);
}

bool CRTruss::bCanSplitAt(const CGPoint& pnt) const {
  CGPoint foot;
  const CGLine outer = lnGetOuterLineOrAxis();
  if (!bPerpFoot(outer.m_pntStart, outer.m_pntEnd, pnt, foot)) return false;
  if (foot.dDist2D(pnt) > dGetPlanWidth() / 2 + 1) return false;
  return foot.dDist2D(outer.m_pntStart) > 0.5 && foot.dDist2D(outer.m_pntEnd) > 0.5;
}

void CRTruss::vSetRefPnt(const CGPoint& pnt) {
  m_pntEnd[0] = pnt;
  m_bOutlineValid = 0;
}

int CRTruss::nProperties(CObArray* pSel) {
  CRTrussSheetServices* pSheet = TRService<CRTrussSheetServices>::Get();
  if (!pSheet) throw CNotSupportedException("the truss property sheet is not installed");
  CObArray trusses;
  vGetEditedObjects(this, pSel, trusses);
  CStringArray marks;
  for (CObject* o : trusses) marks.Add(static_cast<CRTruss*>(o)->m_sMark);
  const int nResult = pSheet->nEditProperties(trusses);
  if (nResult == 0) return FALSE;
  if (CVogDoc* pDoc = pDocOf(*this)) {
    pDoc->vRecalc(kRecalcLoads);
    pDoc->vSetChanged();
    // A truss whose mark changed takes the design results of its new mark.
    const CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (int i = 0; i < trusses.GetSize(); ++i) {
      auto* t = static_cast<CRTruss*>(trusses[i]);
      if (pTrusses && pTrusses->Find(t) >= 0 && t->m_sMark != marks[i]) t->vReadKbi(pDoc, true, 0);
    }
    // The design program must see the edited marks again.
    if (CRPendingNames* pPending = pDoc->pGetPendingList()) {
      const CRTrussAr* pAll = pDoc->pGetAllTrusses();
      for (CObject* o : trusses)
        if (pAll && pAll->Find(o) >= 0) pPending->vAdd(static_cast<CRTruss*>(o)->m_sMark);
    }
    if (nResult == 2) pSheet->vOpenInDesignProgram(*this, bHasKbiFile(pDoc));
  }
  return TRUE;
}

void CRTruss::vFilterSel(UINT nCmd, CRSelAr* pSel) {
  if (!pSel) return;
  if (CRTrussBracingServices* pBracing = TRService<CRTrussBracingServices>::Get())
    for (CObject* pSection : m_aInfill)
      if (pSection) pBracing->vInfillFilterSel(*pSection, nCmd, *pSel);
  // The second truss of a pair is placed by the first: commands act on the first.
  if (!bPlacedByPair() || nCmd == ID_PROPERTIES) return;
  const int i = pSel->Find(this);
  if (i < 0) return;
  CRTruss* pFirst = m_pPair->m_pFirst;
  if (pFirst && pSel->Find(pFirst) < 0)
    pSel->SetAt(i, pFirst);
  else
    pSel->vRemoveAt(i);
}
