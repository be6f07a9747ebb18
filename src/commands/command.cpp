#include "commands/command.h"

#include "commands/engine.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "commands/xor_draw.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/point_buffer.h"
#include "platform/ini.h"
#include "widgets/menus.h"
#include "widgets/status_bar.h"

IMPLEMENT_DYNAMIC(CRCommand, CObject)

CDC* CRCommand::s_pPaintDC = nullptr;

namespace {

// The menus whose entries name the commands: the main menu, then the plan windows' menu.
constexpr UINT kTitleMenus[] = {0, 3071};
// Primitive kinds the object information looks at, in this order.
constexpr WORD kInfoKinds[] = {1, 2, 5, 10, 12, 9, 28, 21, 31};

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
  for (UINT nMenu : kTitleMenus) {
    sText = sGetMenuText(nID, 0, nMenu);
    if (!sText.IsEmpty()) break;
  }
  GetCommandEngine().vSetTitle(sText);
}

bool CRCommand::bCursorInView() {
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return false;
  return pLink->rcClientPixels(pView).PtInRect(pLink->ptCursor(pView));
}

void CRCommand::vDrawXorLine(const CGPoint& a, const CGPoint& b) { vDrawXorPolyline({a, b}); }

void CRCommand::vSetUndoAllowed(bool bAllowed) {
  if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->m_bUndoAllowed = bAllowed ? 1 : 0;
}

void CRCommand::vAddUndo(int nKind) const { vAddDocUndo(pGetCommandDoc(), m_nID, nKind); }

void CRCommand::vStartBand(const CGPoint& pnt) {
  vDrawBand();
  m_bBand = 1;
  m_bBandStarted = 1;
  m_pntFix = pnt;
  CGPoint cursor = pnt;
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  if (CVogView* pView = pActivePlanView(); pView && pLink)
    cursor = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, pLink->ptCursor(pView)));
  m_bBandVisible = bCursorInView() ? 1 : 0;
  vSetCurPnt(cursor);
  vDrawBand();
}

void CRCommand::vStopBand() {
  vDrawBand();
  m_bBand = 0;
  m_bBandStarted = 0;
  if (CRPlanLink* pLink = TRService<CRPlanLink>::Get(); pLink && pActivePlanView())
    pLink->vCaptureMouse(pActivePlanView(), false);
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

void CRCommand::vOnEscape() {
  vStopBand();
  if (m_nStep == 1) {
    GetCommandEngine().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  m_nStep = 0;
  vDo();
}

void CRCommand::vDraw(CDC* pDC, CRDrawContext*) {
  CDC* pOuter = s_pPaintDC;
  s_pPaintDC = pDC;
  vDrawBand();
  if (m_bMarkerShown) vDrawMarker(m_pntMarker);
  s_pPaintDC = pOuter;
}

void CRCommand::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  vDrawXorLine(m_pntFix, m_pntCur);
}

void CRCommand::vOnMouseMove(UINT, CPoint point) {
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView || !pLink->bHasFocus(pView)) return;
  const CGPoint raw = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, point));
  vShowObjectInfo(raw);
  if (m_bBand && m_bBandVisible) vDrawBand();
  if (m_bMarker) vHideMarker();
  if (!pLink->rcClientPixels(pView).PtInRect(point)) {
    m_bBandVisible = 0;
    pLink->vCaptureMouse(pView, false);
    return;
  }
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
      vOrthoSnap(m_pntFix, pnt, ortho);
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
  GetCommandEngine().vSetPaneText(3, sGetCoordText(pnt, bThree));
}

void CRCommand::vShowObjectInfo(const CGPoint& pnt) {
  CRCommandEngine& engine = GetCommandEngine();
  CRStatusBar* pBar = CRStatusBar::pGetMain();
  if (!engine.m_bObjectInfo || !pBar || !pBar->bIsInfoVisible() || !engine.m_fnShowObjectInfo) return;
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  CVogView* pView = pActivePlanView();
  CRPntBuffer* pBuffer = pLink && pView ? pLink->pGetPntBuffer(pView) : nullptr;
  if (!pBuffer) return;
  pBuffer->vClearKinds();
  for (WORD nKind : kInfoKinds) pBuffer->vAddKind(nKind);
  CRObject* pObj = nullptr;
  short nCode = 0;
  if (!pBuffer->bFindObjAt(pnt, pObj, nCode)) {
    pObj = nullptr;
    nCode = 0;
  }
  engine.m_fnShowObjectInfo(pObj, nCode);
  pBuffer->vClearKinds();
}

void CRCommand::vRestart() {
  if (m_nStep > 1) vOnEscape();
}

void CRCommand::vOnViewSwitch() { GetCommandEngine().vPostCommand(ID_CMD_CANCEL); }

CString CRCommand::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  CString s;
  if (bThree)
    s.Format("%7.f,%7.f,%7.f", pnt.x, pnt.y, pnt.z);
  else
    s.Format("%7.f,%7.f", pnt.x, pnt.y);
  return s;
}
