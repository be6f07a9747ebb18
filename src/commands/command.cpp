/*
 * Holds the behaviour plan commands share: steps, undo, the rubber band, the snap marker and the
 * coordinate display. The host passes events to vOnEvent, which stores them and calls vDo or a
 * handler; m_nStep tells vDo where to go on. Band and marker are drawn in XOR, so drawing one
 * again at the same points erases it, and each change of their points or flags has to come between
 * an erasing and a new drawing. vEnd marks the command as ended, after which further events are
 * ignored.
 */
#include "commands/command.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "platform/ini.h"
#include "util/format.h"
#include "widgets/menus.h"
#include "widgets/status_bar.h"

IMPLEMENT_DYNAMIC(CRCommand, CObject)

namespace {

// The menus whose entries name the commands: the main menu, then the plan windows' menu.
constexpr UINT kTitleMenus[] = {0, 3071};
// Primitive kinds the object information looks at, in this order.
constexpr WORD kInfoKinds[] = {1, 2, 5, 10, 12, 9, 28, 21, 31};

// -1 means the option has not been read from the ini file yet; after that it is 0 or 1.
int g_nSnapCross = -1;

}  // namespace

bool bGetSnapCrossOption() {
  if (g_nSnapCross < 0) g_nSnapCross = nGetIniInt("InfoSettings", "SnapCross", 1, sGetProgramIni()) != 0 ? 1 : 0;
  return g_nSnapCross != 0;
}

void vSetSnapCrossOption(bool bOn) {
  g_nSnapCross = bOn ? 1 : 0;
  bWriteIniInt("InfoSettings", "SnapCross", g_nSnapCross, sGetProgramIni());
}

void CRCommand::vShowTitle(UINT nID) {
  CString sText;
  // The first menu with a text for the command wins. If neither has one, the title is set to an
  // empty text.
  for (UINT nMenu : kTitleMenus) {
    sText = sGetMenuText(nID, 0, nMenu);
    if (!sText.IsEmpty()) break;
  }
  GetCommandHost().vSetTitle(sText);
}

bool CRCommand::bCursorInView() {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return false;
  return pLink->rcClientPixels(pView).PtInRect(pLink->ptCursor(pView));
}

void CRCommand::vDrawXorLine(const CGPoint& a, const CGPoint& b) { vDrawXorPolyline({a, b}); }

void CRCommand::vSetUndoAllowed(bool bAllowed) {
  m_bHoldsUndo = !bAllowed;
  if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->m_bUndoAllowed = bAllowed ? 1 : 0;
}

void CRCommand::vAddUndo(int nKind) const { vAddDocUndo(pGetCommandDoc(), m_nID, nKind); }

// Runs step 0 at once, so a constructor that calls this must have set whatever its first step
// needs.
void CRCommand::vBegin(UINT nID, bool bMarker) {
  m_nID = nID;
  m_bBand = 0;
  vShowTitle(nID);
  if (bMarker) vEnableMarker();
  m_nStep = 0;
  vDo();
}

// Called once the dragged thing is in its new place. It starts again at step 0 directly, ready for
// the next drag.
void CRCommand::vFinishDrag(bool bExtents) {
  if (CVogDoc* pDoc = pGetCommandDoc()) {
    if (bExtents) pDoc->vUpdateExtents();
    pDoc->vSetChanged();
    vRefreshDocViews(pDoc);
  }
  m_nStep = 0;
  vDo();
}

// Drops the undo point made when the drag began, so the caller has to put the object back itself.
// Without bAskAgain the command is ending, and no further step is queued.
void CRCommand::vAbandonDrag(bool bAskAgain) {
  if (CVogDoc* pDoc = pGetCommandDoc()) {
    pDoc->vDropUndo();
    if (bAskAgain) vRefreshDocViews(pDoc);
  }
  if (!bAskAgain) return;
  vGoToQueued(0);
}

// True only on the release. A press at (100, 100) sets pntDown and starts the band; a release at
// (400, 300) returns true with pntUp there and pntDown unchanged. The band is still on then, and
// stopping it is up to the caller.
bool CRCommand::bWindowDragged(const CRInputEvent& ev, int& bDrag, CGPoint& pntDown, CGPoint& pntUp) {
  if (ev.eKind != EInputKind::kPoint) return false;
  bDrag = ev.bPressed ? 1 : 0;
  pntUp = ev.pnt;
  if (!bDrag) return true;
  pntDown = pntUp;
  vStartBand(pntDown);
  return false;
}

void CRCommand::vDropObject() {
  vStopBand();
  vSetUndoAllowed(true);
  m_nStep = 0;
}

void CRCommand::vPostNextStep() { GetCommandHost().vPostCommand(ID_CMD_NEXT_STEP); }

void CRCommand::vStartBand(const CGPoint& pnt) {
  // Erases a band that is already running; this has to happen before its fixed point is
  // overwritten.
  vDrawBand();
  m_bBand = 1;
  m_bBandStarted = 1;
  m_pntFix = pnt;
  CGPoint cursor = pnt;
  CRPlanLink* pLink = pPlanLink();
  if (CVogView* pView = pActivePlanView(); pView && pLink)
    cursor = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, pLink->ptCursor(pView)));
  // If the cursor is outside the view the band stays hidden, and the mouse handler shows it once
  // the cursor comes in.
  m_bBandVisible = bCursorInView() ? 1 : 0;
  vSetCurPnt(cursor);
  vDrawBand();
}

void CRCommand::vStopBand() {
  // Erases the band while its flag and points are still valid; with m_bBand at 0 nothing would be
  // drawn and the line would stay on the screen.
  vDrawBand();
  m_bBand = 0;
  m_bBandStarted = 0;
  if (CRPlanLink* pLink = pPlanLink(); pLink && pActivePlanView()) pLink->vCaptureMouse(pActivePlanView(), false);
}

void CRCommand::vEnableMarker() {
  if (bGetSnapCrossOption()) m_bMarker = 1;
}

void CRCommand::vDrawMarker(const CGPoint& pnt) {
  if (!m_bMarker) return;
  bWithXorDC(pActivePlanView(),
             [&](CDC& dc, const FnToLogical& map) { vDrawXorCross(dc, map(pnt), RGB(255, 255, 255)); });
}

void CRCommand::vMoveMarker(const CGPoint& pnt) {
  if (!m_bMarker) return;
  // The old cross is erased at its own point before the new point replaces it.
  if (m_bMarkerShown) vDrawMarker(m_pntMarker);
  m_pntMarker = pnt;
  vDrawMarker(m_pntMarker);
  m_bMarkerShown = 1;
}

void CRCommand::vHideMarker() {
  if (!m_bMarker || !m_bMarkerShown) return;
  vDrawMarker(m_pntMarker);
  m_bMarkerShown = 0;
}

void CRCommand::vDisableMarker() {
  vHideMarker();
  m_bMarker = 0;
}

void CRCommand::vOnEvent(const CRInputEvent& ev) {
  // Events may still arrive between vEnd and the posted cancel; they must not start a step.
  if (bEnded()) return;
  m_event = ev;
  switch (ev.nID) {
    case ID_CMD_NEXT_STEP:
      vDo();
      break;
    case ID_CMD_RETURN:
      vOnReturn();
      break;
    case ID_CMD_ESCAPE:
      vOnEscape();
      break;
    case ID_CMD_STEP_BACK:
      vStepBack();
      break;
    case ID_CMD_TOGGLE:
      vSetToggle(bGetToggle() ? 0 : 1);
      break;
    default:
      break;
  }
}

// The cancel is posted, not carried out here, so the step that called this can return first. A
// second call posts nothing.
void CRCommand::vEnd() {
  if (bEnded()) return;
  m_nStep = kStepEnded;
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

void CRCommand::vOnEscape() {
  vStopBand();
  // At step 1 nothing has been entered yet, so Esc leaves. From step 3, say, it goes back to step
  // 0 and asks again, and a second Esc at step 1 ends the command.
  if (m_nStep == 1) {
    vEnd();
    return;
  }
  m_nStep = 0;
  vDo();
}

// Band and marker are drawn once here, without erasing first, because the repainted view no longer
// shows them.
void CRCommand::vDraw(CDC* pDC, CRDrawContext*) {
  const CRPaintDCScope paint(pDC);
  vDrawBand();
  if (m_bMarkerShown) vDrawMarker(m_pntMarker);
}

void CRCommand::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  vDrawXorLine(m_pntFix, m_pntCur);
}

void CRCommand::vOnMouseMove(UINT, CPoint point) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView || !pLink->bHasFocus(pView)) return;
  const CGPoint raw = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, point));
  vShowObjectInfo(raw);
  // Both are erased while m_pntCur still holds the point they were drawn at; the new point is set
  // further down.
  if (m_bBand && m_bBandVisible) vDrawBand();
  if (m_bMarker) vHideMarker();
  if (!pLink->rcClientPixels(pView).PtInRect(point)) {
    // The band has just been erased and stays hidden until a move inside the view sets the flag
    // again.
    m_bBandVisible = 0;
    pLink->vCaptureMouse(pView, false);
    return;
  }
  // The capture keeps mouse moves coming when the cursor leaves the view, so the band can be
  // erased there.
  if (m_bBand) pLink->vCaptureMouse(pView, true);
  if (!m_bBand && !m_bMarker) {
    vShowCoords(raw, false);
    return;
  }
  bool bSnapped = false;
  if (!m_bSnap && !m_bMarker) {
    vSetCurPnt(raw);
  } else {
    CGPoint pnt = raw;
    CGPoint snapped;
    CRPntBuffer* pBuffer = pLink->pGetPntBuffer(pView);
    if (m_bMarker && pBuffer && pBuffer->bSnapPnt(raw, snapped)) {
      bSnapped = true;
      pnt = snapped;
    }
    // Ortho follows the command's snap flag while the band is on.
    if (m_bBand && m_bSnap) {
      CGPoint ortho;
      // Ortho works on the point already snapped, so the result can lie beside the snap point.
      vOrthoSnap(pGetCommandDoc(), m_pntFix, pnt, ortho);
      pnt = ortho;
    }
    vSetCurPnt(pnt);
  }
  if (m_bBand) {
    m_bBandVisible = 1;
    vDrawBand();
  }
  vMoveMarker(m_pntCur);
  vShowCoords(m_pntCur, bSnapped);
}

void CRCommand::vShowCoords(const CGPoint& pnt, bool bThree) {
  GetCommandHost().vSetPaneText(3, sGetCoordText(pnt, bThree));
}

void CRCommand::vShowObjectInfo(const CGPoint& pnt) {
  CRCommandHost& engine = GetCommandHost();
  CRStatusBar* pBar = CRStatusBar::pGetMain();
  // The search runs on every mouse move, so it is skipped unless the information is switched on,
  // visible and has a function to show it.
  if (!engine.m_bObjectInfo || !pBar || !pBar->bIsInfoVisible() || !engine.m_fnShowObjectInfo) return;
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return;
  pBuffer->vClearKinds();
  for (WORD nKind : kInfoKinds) pBuffer->vAddKind(nKind);
  CRObject* pObj = nullptr;
  short nCode = 0;
  if (!pBuffer->bFindObjAt(pnt, pObj, nCode)) {
    pObj = nullptr;
    nCode = 0;
  }
  // With nothing under the cursor, null and 0 are passed on, so the display hears of that too.
  engine.m_fnShowObjectInfo(pObj, nCode);
  pBuffer->vClearKinds();
}

// Does what Esc does, but only after the first input; at step 0 or 1 the command is already
// waiting at its start.
void CRCommand::vRestart() {
  if (m_nStep > 1) vOnEscape();
}

void CRCommand::vOnViewSwitch() { vEnd(); }

CString CRCommand::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  // "%7.f" of each coordinate, halves rounded away from zero.
  if (bThree)
    return CString::Formatted("%7s,%7s,%7s", sFormatFixed(pnt.x, 0), sFormatFixed(pnt.y, 0), sFormatFixed(pnt.z, 0));
  // Each number is padded to seven characters: 1234.5 becomes three spaces and 1235.
  return CString::Formatted("%7s,%7s", sFormatFixed(pnt.x, 0), sFormatFixed(pnt.y, 0));
}

bool bIsCurrentCommand(UINT nID) { return pGetCommandDoc() && GetCommandHost().pGetCommand()->m_nID == nID; }

// Without a state function of its own, the command is enabled whenever there is a project.
void vAddPlanCommand(CRCommandTable& table, UINT nID, CRCommand* (*pfnCreate)(UINT nID),
                     FnPlanCommandState pfnEnabled) {
  table.vAdd(
      nID,
      [pfnCreate](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, [&ev, pfnCreate]() { return pfnCreate(ev.nID); });
      },
      pfnEnabled ? pfnEnabled : &bHasCommandDoc, &bIsCurrentCommand);
}

void vAddStepCommands(CRCommandTable& table) {
  const auto step = [](const CRInputEvent& ev) { GetCommandHost().pGetCommand()->vOnEvent(ev); };
  const auto inUse = [](UINT nID) { return GetCommandHost().pGetCommand()->bInUse(nID); };
  // The next step has no state test, because commands post it to themselves through vPostNextStep.
  table.vAdd(ID_CMD_NEXT_STEP, step);
  table.vAdd(ID_CMD_RETURN, step, inUse);
  table.vAdd(ID_CMD_ESCAPE, step, inUse);
  table.vAdd(ID_CMD_STEP_BACK, step, inUse);
  table.vAdd(ID_CMD_TOGGLE, step, inUse, [](UINT nID) {
    const CRCommand* pCommand = GetCommandHost().pGetCommand();
    return pCommand->bInUse(nID) && pCommand->bGetToggle();
  });
  // A step command the current command greys says why when the command
  // describes it (nGetMessageID): the text's status-bar part.
  for (UINT nID : {ID_CMD_RETURN, ID_CMD_ESCAPE, ID_CMD_STEP_BACK, ID_CMD_TOGGLE})
    table.vSetReason(nID, [](UINT n) {
      const UINT nMessage = GetCommandHost().pGetCommand()->nGetMessageID(n);
      // 0 or the command's own number means that there is no reason to show.
      if (nMessage == 0 || nMessage == n) return CString();
      const CString sText = sLoadString(nMessage);
      const int nBreak = sText.Find('\n');
      return nBreak < 0 ? sText : sText.Left(nBreak);
    });
}
