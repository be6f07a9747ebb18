/*
 * Moves the selected objects by one of three interactive commands, each a step machine whose vDo
 * runs again when the input it asked for arrives. CRCmdMove turns two points or a typed pair into
 * a displacement, and CRCmdMoveAng inherits its ending and selection handling but moves along a
 * reference object's normal by a distance. Both change the model once, after adding an undo point.
 * CRCmdMoveMan instead shifts the real objects while the cursor moves, so it adds its undo point
 * at the start and must put the saved places back when it ends without a placement.
 */
#include "commands/cmd_move.h"

#include <cmath>

#include "commands/cmd_symbol.h"
#include "commands/command_host.h"
#include "commands/edit_selection.h"
#include "commands/ghost.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "platform/dc.h"

IMPLEMENT_DYNAMIC(CRCmdMove, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveAng, CRCmdMove)
IMPLEMENT_DYNAMIC(CRCmdMoveMan, CRCommand)

double CRCmdMoveAng::s_dLastDist = 0;

namespace {

// What every editing change is followed by: recalculation, extents, views, the changed flag.
void vMoveAfterChange(CVogDoc* pDoc) {
  pDoc->vRecalc(kRecalcAll);
  pDoc->vUpdateExtents();
  vRefreshDocViews(pDoc);
  pDoc->vSetChanged();
}

}  // namespace

// CRCmdMove

CRCmdMove::CRCmdMove(UINT nID, UINT nPrevID, CRSelAr* pSel) : m_pSel(pSel), m_nPrevID(nPrevID) {
  m_nID = nID;
  m_bBand = 0;
  // A point selection stretches: the ghost of whole objects would show the wrong shape.
  if (m_pSel && nGetClassCode(m_pSel.get()) != kClassSelPntAr) vCollectObjects(*m_pSel, m_ghost);
  vShowTitle(nID);
  vGoToQueued(EStep::kAsk);
}

CRCmdMove::~CRCmdMove() = default;

// Zero means a base point followed by a target point, any other value a typed displacement.
// Without a document the two-point form is used.
int CRCmdMove::nCoordMode() {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc ? pDoc->m_nCoordMode : 0;
}

// Serves both the first request and a change of mode halfway, which is why it goes back to kFirst
// whatever the current step is.
void CRCmdMove::vAskFirst(int nMode) {
  CVogView* pView = pActivePlanView();
  if (pView) {
    CRInput* pInput = nMode == 0 ? static_cast<CRInput*>(new CRInpPnt(IDS_MOVE_PROMPT_BASE, kKindLength))
                                 : new CRInpPair(IDS_MOVE_PROMPT_VECTOR, kKindLength);
    pPlanLink()->vSetInput(pView, pInput, true);
  }
  vGoTo(EStep::kFirst);
}

void CRCmdMove::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirst(nCoordMode());
      return;
    case EStep::kFirst:
      // The mode is read again here, so it has to agree with the input vAskFirst put up;
      // vSetCoordMode replaces that input when the mode changes.
      if (nCoordMode() != 0) {
        // The typed pair is the displacement itself.
        vApplyMove(ev.pnt.x, ev.pnt.y);
        return;
      }
      m_pntBase = ev.pnt;
      vSetActiveInsertPnt(m_pntBase);
      vAskPoint(IDS_MOVE_PROMPT_TARGET);
      vStartBand(m_pntBase);
      vGoTo(EStep::kTarget);
      return;
    case EStep::kTarget: {
      vStopBand();
      CGPoint target = ev.pnt;
      vSetActiveInsertPnt(target);
      // With the document's ortho mode on, the target is squared to the base point.
      CGPoint squared;
      vOrthoSnap(pGetCommandDoc(), m_pntBase, target, squared);
      target = squared;
      // Only the difference counts: base (100, 50) and squared target (350, 50) move the selection
      // by (250, 0).
      vApplyMove(target.x - m_pntBase.x, target.y - m_pntBase.y);
      return;
    }
  }
}

// The undo point comes before the move so that it holds the old places. With no document or an
// empty selection nothing changes, but the command still ends and returns to the previous one.
void CRCmdMove::vApplyMove(double dx, double dy) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && m_pSel && !m_pSel->IsEmpty()) {
    vAddUndo();
    m_pSel->vMove(dx, dy);
    vMoveAfterChange(pDoc);
  }
  // The moved objects are not selected any more.
  m_ghost.RemoveAll();
  if (m_pSel) m_pSel->vRemoveAll();
  vEnd();
  vReturnToSelection(m_nPrevID);
}

void CRCmdMove::vSetCoordMode(int nMode) {
  const int nOld = nCoordMode();
  // Only zero against non-zero matters: going from 1 to 2 keeps the current input, going from 0 to
  // 1 asks again.
  if ((nOld == 0) == (nMode == 0)) return;
  // A base point already given is dropped.
  vStopBand();
  vAskFirst(nMode);
}

void CRCmdMove::vDrawSelectionGhost(CDC* pDC, CRDrawContext* pCtx) {
  if (!m_bBand || !m_bBandVisible || m_ghost.IsEmpty()) return;
  vDrawGhost(m_ghost, CGPoint(m_pntCur.x - m_pntFix.x, m_pntCur.y - m_pntFix.y), pDC, pCtx);
}

// Line and ghost are drawn in XOR, so the same call shows and erases them. The points must not
// change between a drawing and its erasing.
void CRCmdMove::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  vDrawXorLine(m_pntFix, m_pntCur);
  vDrawSelectionGhost(nullptr, nullptr);
}

void CRCmdMove::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vDrawTaken(m_pSel, pDC, pCtx);
  {
    const CRPaintDCScope paint(pDC);
    if (m_bBand && m_bBandVisible && pActivePlanView()) vDrawXorLine(m_pntFix, m_pntCur);
    if (m_bMarkerShown) vDrawMarker(m_pntMarker);
  }
  vDrawSelectionGhost(pDC, pCtx);
}

void CRCmdMove::vOnEscape() {
  vStopBand();
  vEnd();
}

void CRCmdMove::vTerminate() {
  vStopBand();
  m_ghost.RemoveAll();
  vLetGoTaken(m_pSel);
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
  GetCommandHost().vSetPrompt(CString());
}

// Objects already in the selection are refused, so none can be taken twice.
bool CRCmdMove::bMayPick(CRObject* pObj) { return !m_pSel || nFindPtr(*m_pSel, pObj) < 0; }

// CRCmdMoveAng

CRCmdMoveAng::CRCmdMoveAng(UINT nID, UINT nPrevID, CRSelAr* pSel) : CRCmdMove(nID, nPrevID, pSel) {
  // The base constructor has already collected the ghost. It is emptied because this command shows
  // an arrow on the reference object instead.
  m_ghost.RemoveAll();
}

// Turning each midpoint by minus the first usable object's normal angle makes x the distance along
// that normal: at 90 degrees, (0, 5) becomes (5, 0). The largest x wins, and on a tie the earlier
// object stays. The result is null when the selection holds nothing but help circles.
CRObject* CRCmdMoveAng::pFindRefObject(const CRSelAr& sel) {
  CRObject* pRef = nullptr;
  double dAngle = 0;
  double dBestX = 0;
  for (int i = 0; i < sel.GetSize(); ++i) {
    CRObject* pObj = sel.pGetItem(i);
    if (!pObj || nGetClassCode(pObj) == kClassHelpCircle) continue;
    CGPoint mid;
    pObj->vGetMidPnt(mid);
    if (!pRef) dAngle = pObj->dGetNormalAngle();
    CGPoint turned;
    vRotateAbout(CGPoint(), mid, -dAngle, turned);
    if (!pRef || turned.x > dBestX) {
      pRef = pObj;
      dBestX = turned.x;
    }
  }
  return pRef;
}

// Tests the point against the line through the midpoint square to the normal. On the positive side
// the direction is reversed, so a normal of 90 gives 270; otherwise it stays 90.
void CRCmdMoveAng::vChooseSide(const CGPoint& pnt) {
  if (!m_pRef) return;
  CGPoint mid;
  m_pRef->vGetMidPnt(mid);
  const double dNormal = m_pRef->dGetNormalAngle();
  m_bSide = bIsOnPositiveSide(mid, dNormal + 90, pnt) ? 1 : 0;
  m_dAngle = m_bSide ? dNormal + 180 : dNormal;
}

void CRCmdMoveAng::vDo() {
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      if (!m_pSel || m_pSel->IsEmpty()) {
        vEnd();
        return;
      }
      if (m_pSel->GetSize() == 1) {
        m_pRef = m_pSel->pGetItem(0);
        // The place where the context menu was opened gives the first side, so a typed distance
        // has a direction without any click.
        vChooseSide(GetCommandHost().m_pntContextMenu);
      } else {
        // Several objects: the farthest along the first one's normal; all
        // help circles: the first of them, so that there is always a direction.
        m_pRef = pFindRefObject(*m_pSel);
        if (!m_pRef) m_pRef = m_pSel->pGetItem(0);
        m_dAngle = m_pRef->dGetNormalAngle();
        m_bSide = 0;
      }
      if (pView) {
        pPlanLink()->vSetInput(pView, new CRInpClick(IDS_MOVE_PROMPT_DISTANCE, kKindLength, s_dLastDist), true);
        vRefreshDocViews(pGetCommandDoc());
      }
      vGoTo(EStep::kDistance);
      return;
    case EStep::kDistance: {
      const CRInputEvent& ev = LastEvent();
      // Anything but a typed value reuses the last distance, which is static and therefore carries
      // over to the next run of the command.
      const double dDist = ev.eKind == EInputKind::kValue ? ev.dValue : s_dLastDist;
      s_dLastDist = dDist;
      // A click takes the offered distance and the side it lies on.
      if (ev.bClicked) vChooseSide(ev.pnt);
      CVogDoc* pDoc = pGetCommandDoc();
      if (pDoc) {
        vAddUndo();
        vMoveSelection(dDist);
        vMoveAfterChange(pDoc);
      }
      m_pSel->vRemoveAll();
      vEnd();
      vReturnToSelection(m_nPrevID);
      return;
    }
  }
}

void CRCmdMoveAng::vMoveSelection(double dDist) { m_pSel->vMoveDir(m_dAngle, dDist); }

void CRCmdMoveAng::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vDrawTaken(m_pSel, pDC, pCtx);
  if (m_pRef && pDC && pCtx && m_nStep == static_cast<short>(EStep::kDistance)) m_pRef->vDrawArrow(pDC, pCtx, m_bSide);
  const CRPaintDCScope paint(pDC);
  if (m_bMarkerShown) vDrawMarker(m_pntMarker);
}

// CRCmdMoveMan

CRCmdMoveMan::CRCmdMoveMan(UINT nID, UINT, CRSelAr* pSel) {
  m_nID = nID;
  m_bBand = 0;
  if (pSel) {
    // m_saved runs parallel to m_sel: index i in both belongs to the same object, and vPlaceAll
    // relies on this.
    for (int i = 0; i < pSel->GetSize(); ++i) {
      CRObject* pObj = pSel->pGetItem(i);
      CGPoint pnt;
      pObj->vGetMidPnt(pnt);
      m_sel.Add(pObj);
      m_saved.push_back(pnt);
    }
    pSel->vRemoveAll();
    delete pSel;
  }
  vShowTitle(nID);
  // Has to come before the first preview, because the preview already changes the objects
  // themselves.
  vAddUndo();
  vRunStep(EStep::kAsk);
}

CRCmdMoveMan::~CRCmdMoveMan() = default;

// Calls come in pairs, one to show and one to erase, with the objects unmoved in between. The
// point buffer is cleared on a copy, so the view keeps its own.
void CRCmdMoveMan::vDrawObjects() {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink || m_sel.IsEmpty()) return;
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, 3, nullptr);
    m_sel.vDraw(&dc, &ctx, 3, 0);
  });
}

// Places are computed from the saved points, not the current ones, so repeated calls do not add
// up: saved (10, 20) with d (5, 0) gives (15, 20) every time, and a zero d restores the start.
void CRCmdMoveMan::vPlaceAll(const CGPoint& d, bool bPlace) {
  for (int i = 0; i < m_sel.GetSize(); ++i) {
    const CGPoint& s = m_saved[static_cast<size_t>(i)];
    const CGPoint to(s.x + d.x, s.y + d.y, s.z);
    // A text is placed by its position; a dimension line also finds its line there.
    m_sel.pGetItem(i)->vSetRefPnt(to);
    if (bPlace) m_sel.pGetItem(i)->vPlaceAt(to);
  }
}

void CRCmdMoveMan::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_MOVE_PROMPT_SYMBOLS);
      vGoTo(EStep::kBase);
      return;
    case EStep::kBase:
      m_pntBase = ev.pnt;
      m_pntCur = ev.pnt;
      vSetActiveInsertPnt(m_pntBase);
      vAskPoint(IDS_MOVE_PROMPT_TARGET);
      // Puts up the first image at the old places, which the next mouse move or the target click
      // then erases.
      vDrawObjects();
      vGoTo(EStep::kTarget);
      return;
    case EStep::kTarget: {
      vDrawObjects();
      vPlaceAll(CGPoint(ev.pnt.x - m_pntBase.x, ev.pnt.y - m_pntBase.y, 0), true);
      // Tells vTerminate to keep the new places and the undo point, so it must be set before vEnd.
      m_bMoved = 1;
      if (CVogDoc* pDoc = pGetCommandDoc()) {
        pDoc->vSetChanged();
        pDoc->vUpdateExtents();
        vRefreshDocViews(pDoc);
      }
      // The user goes on dragging single symbols.
      vEnd();
      GetCommandHost().vPostCommand(ID_MOVE_SYMBOL);
      return;
    }
  }
}

void CRCmdMoveMan::vOnMouseMove(UINT nFlags, CPoint point) {
  CRCommand::vOnMouseMove(nFlags, point);
  if (m_nStep < static_cast<short>(EStep::kTarget)) return;
  // Erase at the old place, shift, draw at the new one; another order would leave stale images on
  // the view.
  vDrawObjects();
  vPlaceAll(CGPoint(m_pntCur.x - m_pntBase.x, m_pntCur.y - m_pntBase.y, 0), false);
  vDrawObjects();
}

void CRCmdMoveMan::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  // A repaint wipes the preview, so it is drawn again for the next erase to match.
  if (m_nStep == static_cast<short>(EStep::kTarget) && pDC && pCtx) m_sel.vDraw(pDC, pCtx, 3, 0);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdMoveMan::vOnEscape() {
  // The image is erased while the objects still stand where it was drawn, before they go back.
  if (m_nStep == static_cast<short>(EStep::kTarget)) vDrawObjects();
  vPlaceAll(CGPoint(), false);
  vEnd();
}

void CRCmdMoveMan::vTerminate() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!m_bMoved && pDoc) {
    // Nothing moved: the objects keep their places and the undo point goes.
    vPlaceAll(CGPoint(), false);
    pDoc->vDropUndo();
  }
  // The list is emptied only after the restore above, which walks through it.
  m_sel.RemoveAll();
  if (pDoc) vRefreshDocViews(pDoc);
}
