/*
 * Runs the rotation as a small state machine: vDo performs the current step, which asks for the
 * next input and names the step that will receive it. The centre comes first, then an angle that
 * is typed or read from a click; vApplyRotation then changes the document and ends the command.
 * Escape and termination both stop the rubber band as well, so it does not outlive the angle step.
 */
#include "commands/cmd_rotate.h"

#include "commands/command_host.h"
#include "commands/edit_selection.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"

IMPLEMENT_DYNAMIC(CRCmdRotate, CRCommand)

double CRCmdRotate::s_dLastAngle = 0;

CRCmdRotate::CRCmdRotate(UINT nID, UINT nPrevID, CRSelAr* pSel) : m_pSel(pSel), m_nPrevID(nPrevID) {
  m_nID = nID;
  m_bBand = 0;
  vShowTitle(nID);
  vGoToQueued(EStep::kAsk);
}

CRCmdRotate::~CRCmdRotate() = default;

void CRCmdRotate::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_ROTATE_PROMPT_CENTRE);
      vGoTo(EStep::kCentre);
      return;
    case EStep::kCentre:
      m_pntCentre = ev.pnt;
      vSetActiveInsertPnt(m_pntCentre);
      vAskInput<CRInpClick>(IDS_ROTATE_PROMPT_ANGLE, kKindLength, s_dLastAngle);
      vStartBand(m_pntCentre);
      vGoTo(EStep::kAngle);
      return;
    case EStep::kAngle: {
      vStopBand();
      // An event that carries no typed value falls back to the last angle, and a click overrides
      // either.
      double dAngle = ev.eKind == EInputKind::kValue ? ev.dValue : s_dLastAngle;
      if (ev.bClicked) {
        // A click turns by the direction of the clicked point as seen from the centre.
        const CGPoint pnt = pntSnappedToDrawing(ev.pnt);
        dAngle = dGetDirection(m_pntCentre, pnt);
        vSetActiveInsertPnt(pnt);
      }
      s_dLastAngle = dAngle;
      vApplyRotation(dAngle);
      return;
    }
  }
}

void CRCmdRotate::vApplyRotation(double dAngle) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && m_pSel && !m_pSel->IsEmpty()) {
    // Recorded before the objects turn, because the undo step must hold their old positions.
    vAddUndo();
    m_pSel->vRotate(m_pntCentre, dAngle);
    pDoc->vRecalc(kRecalcAll);
    pDoc->vUpdateExtents();
    vRefreshDocViews(pDoc);
    pDoc->vSetChanged();
  }
  if (m_pSel) m_pSel->vRemoveAll();
  vEnd();
  vReturnToSelection(m_nPrevID);
}

void CRCmdRotate::vOnEscape() {
  vStopBand();
  vEnd();
}

void CRCmdRotate::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vDrawTaken(m_pSel, pDC, pCtx);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdRotate::vTerminate() {
  vStopBand();
  vLetGoTaken(m_pSel);
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
  GetCommandHost().vSetPrompt(CString());
}

// Objects already taken for the rotation are refused, and without a selection array nothing is.
bool CRCmdRotate::bMayPick(CRObject* pObj) { return !m_pSel || nFindPtr(*m_pSel, pObj) < 0; }
