/*
 * Supplies what the command inputs share: turning client pixels into model points, collecting
 * typed characters, and packing both into an event for the current command. Mouse and key handlers
 * update m_pnt, m_sText and m_nKeyFlags; MakeEvent copies these, lets vFillEvent add the value,
 * and the host posts the result. A derived input can run bOnLButtonUp first and go on with its own
 * click only when that returns false. The double click and the context menu work on the document's
 * selection instead and post a command id.
 */
#include "commands/input.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/context_menu.h"
#include "commands/insert_point.h"
#include "commands/menu_ids.h"
#include "commands/pickable.h"
#include "commands/plan_link.h"
#include "commands/typed_entry.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/keys.h"
#include "truss/truss.h"

namespace {

// Class codes the input base tests.

CRTrussDrawingHook g_pfnTrussDrawing = nullptr;

// The shell's "open" of a file, in a normal window; the result is not checked.
void vOpenWithShell(const CString& sPath) {
  // The path goes through fromLocalFile so that characters such as # or % stay part of the file
  // name instead of being read as URL syntax.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(sPath.c_str())));
}

}  // namespace

// The previous hook is returned so that a caller can put it back later. Null is allowed: the
// double click tests the pointer before using it.
CRTrussDrawingHook pSetTrussDrawingHook(CRTrussDrawingHook pfn) {
  CRTrussDrawingHook pOld = g_pfnTrussDrawing;
  g_pfnTrussDrawing = pfn;
  return pOld;
}

// With bResetCursor set, a current command must already exist, since its marker is switched off
// here.
CRInput::CRInput(bool bResetCursor) {
  if (!bResetCursor) return;
  if (CVogView* pView = pActivePlanView()) pPlanLink()->vSetCursor(pView, ECursor::kArrow);
  GetCommandHost().pGetCommand()->vDisableMarker();
}

CRInput::~CRInput() = default;

void CRInput::vShowPrompt(const CString& sText) { GetCommandHost().vSetPrompt(sText); }

// vFillEvent runs last, so an override sees the copied point and text and may replace any field of
// the event.
CRInputEvent CRInput::MakeEvent(UINT nID, EInputKind eKind) const {
  CRInputEvent ev;
  ev.nID = nID;
  ev.eKind = eKind;
  ev.pnt = m_pnt;
  ev.sText = m_sText;
  ev.nKeyFlags = m_nKeyFlags;
  vFillEvent(ev);
  return ev;
}

void CRInput::vFillEvent(CRInputEvent& ev) const { ev.dValue = dGetNumber(); }

void CRInput::vHandOn(const CRInputEvent& ev) { GetCommandHost().vPostEvent(ev); }

CGPoint CRInput::pntToModel(CPoint pixel) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return CGPoint();
  return pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, pixel));
}

// Without an active point buffer the result is false and snapped is left as it was, so callers use
// snapped only after testing the result.
bool CRInput::bSnap(const CGPoint& pnt, CGPoint& snapped) {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  return pBuffer && pBuffer->bSnapPnt(pnt, snapped);
}

bool CRInput::bIsAltDown() { return GetCommandHost().bIsKeyDown(VK_MENU); }

double CRInput::dGetNumber() const { return dReadNumber(m_sText); }

bool CRInput::bAcceptChar(UINT nChar) const { return bAcceptTypedChar(ECharRule::kControlOnly, m_sText, nChar); }

// The prompt field holds the prompt followed by the typed text, so both strings are edited
// together. With "12" typed after "Length: ", Backspace leaves "1" in m_sText and "Length: 1" in
// the field.
void CRInput::vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) {
  if (!bAcceptChar(nChar)) return;
  CRCommandHost& engine = GetCommandHost();
  CString sField = engine.sGetPrompt();
  switch (nChar) {
    case 8:
      engine.pGetCommand()->vOnBackspace(nChar, nRepeat, nFlags);
      // With nothing typed the field is not shortened, otherwise Backspace would eat into the
      // prompt itself. The command hears of the key in either case.
      if (!m_sText.IsEmpty()) {
        m_sText = m_sText.Left(m_sText.GetLength() - 1);
        if (!sField.IsEmpty()) sField = sField.Left(sField.GetLength() - 1);
        engine.vSetPrompt(sField);
      }
      return;
    case 9:
      engine.pGetCommand()->vOnTab(nChar, nRepeat, nFlags);
      return;
    case 13:
      // Enter is posted even when the text is empty; the vFillEvent of the derived input decides
      // which default that stands for.
      vHandOn(ID_CMD_RETURN, EInputKind::kValue);
      return;
    case 27:
      // While a temporary tool is active, Esc ends only that tool. The suspended command becomes
      // current again and receives no escape event.
      if (m_pSuspended)
        vEndTempTool();
      else
        vHandOn(ID_CMD_ESCAPE);
      return;
    default: {
      const CString sChar(static_cast<CString::XCHAR>(nChar));
      m_sText += sChar;
      engine.vSetPrompt(sField + sChar);
      return;
    }
  }
}

void CRInput::vOnFunction() { GetCommandHost().pGetCommand()->vOnFunction(); }

bool CRInput::bEndClosedMenu() { return GetCommandHost().bEndClosedMenu(); }

// True means the click is used up, by a closed menu or by Alt. False leaves a plain click to the
// derived input, with m_pnt holding the unsnapped model point and m_nKeyFlags the button flags.
bool CRInput::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (bEndClosedMenu()) return true;
  m_pnt = pntToModel(point);
  if (!bIsAltDown()) {
    m_nKeyFlags = nFlags;
    return false;
  }
  CGPoint snapped;
  if (bSnap(m_pnt, snapped)) {
    m_pnt = snapped;
    if (CVogView* pView = pActivePlanView()) vSetInsertPnt(pView, snapped);
    const CVogDoc* pDoc = pGetCommandDoc();
    // Passing the unchanged mode makes a coordinate input drop its typed text and rebuild its
    // prompt around the new insertion point.
    vSetCoordMode(pDoc ? pDoc->m_nCoordMode : 0);
  }
  return true;
}

bool CRInput::bOnLButtonDblClk(UINT, CPoint point) {
  // Only the area selection command gets its double click back; every other path returns true,
  // even when no truss is hit.
  if (nGetClassCode(GetCommandHost().pGetCommand()) == kClassCmdSelArea) return false;
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  CVogDoc* pDoc = pGetCommandDoc();
  CRPntBuffer* pBuffer = pLink && pView ? pLink->pGetPntBuffer(pView) : nullptr;
  if (!pBuffer || !pDoc) return true;
  CRObject* pObj = nullptr;
  short nCode = 0;
  if (!pBuffer->bPickObjAt(pntToModel(point), false, pObj, nCode) || nCode != kClassTruss) return true;
  auto* pTruss = dynamic_cast<CRTruss*>(pObj);
  if (!pTruss) return true;
  // A truss with design files opens its drawing; one without has no drawing
  // to open, and its property sheet opens instead.
  CString sPath;
  // The hook fills sPath as well as answering. Without a hook bDesigned is false and the property
  // sheet opens; with a design but an empty path, the truss is selected and nothing opens.
  const bool bDesigned = g_pfnTrussDrawing && g_pfnTrussDrawing(pTruss, sPath);
  // The old selection is deselected before the new one replaces it in the document.
  if (pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  auto* pSel = new CRSelAr;
  pSel->Add(pTruss);
  vSetDocSelection(pDoc, pSel);
  if (!bDesigned)
    GetCommandHost().vPostCommand(ID_PROPERTIES);
  else if (!sPath.IsEmpty())
    vOpenWithShell(sPath);
  return true;
}

namespace {
// Over an empty selection the idle selection command's context menu works on
// any object a click of that command would select there (trusses, walls,
// roof surfaces, limit lines, openings, roof section lines; the list of
// CRCmdSel::bClickPicks), so that Properties reaches a clicked roof surface,
// wall or opening and a section line's menu its "Generate section"; every
// other command offers it for trusses only.
bool bContextPicks(CRCommand* pCommand, short nCode) {
  if (!pCommand || nGetClassCode(pCommand) != kClassCmdSel) return nCode == kClassTruss;
  return bIsClickPickable(nCode);
}
}  // namespace

void CRInput::vOpenKeyboardContextMenu() {
  if (m_pSuspended) return;
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pActivePlanView()) return;
  if (!pDoc->m_pSelection || pDoc->m_pSelection->GetSize() == 0) {
    GetCommandHost().m_pntContextMenu = m_pnt;
    vShowWhitespaceMenu(IDR_MENU_WHITESPACE, m_pnt);
    return;
  }
  vOpenContextMenu();
}

void CRInput::vOpenContextMenu() {
  CRCommandHost& engine = GetCommandHost();
  // Stored before any early return, so the press point is known whichever menu follows.
  engine.m_pntContextMenu = m_pnt;
  CVogDoc* pDoc = pGetCommandDoc();
  CVogView* pView = pActivePlanView();
  if (!pDoc || !pView) return;
  if (!pDoc->m_pSelection || pDoc->m_pSelection->GetSize() == 0) {
    CRPntBuffer* pBuffer = pPlanLink()->pGetPntBuffer(pView);
    CRObject* pObj = nullptr;
    short nCode = 0;
    const bool bFound = pBuffer && pBuffer->bPickObjAt(m_pnt, false, pObj, nCode);
    // The test of bFound comes first because pObj is valid only after a hit. An m_nNoMenuKind of 0
    // bars no class. A refused object leads to the whitespace menu and leaves the selection alone.
    if (!bFound || (engine.m_nNoMenuKind != 0 && nCode == engine.m_nNoMenuKind) ||
        !engine.pGetCommand()->bMayPick(pObj) || !bContextPicks(engine.pGetCommand(), nCode)) {
      vShowWhitespaceMenu(IDR_MENU_WHITESPACE, m_pnt);
      return;
    }
    auto* pSel = new CRSelAr;
    pSel->Add(pObj);
    vSetDocSelection(pDoc, pSel);
    // The picked object is drawn straight into the client area, so it changes on screen before the
    // menu starts tracking.
    pPlanLink()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
      CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
      pObj->vDraw(&dc, &ctx, 1, 0);
    });
  }
  if (pDoc->m_pSelection->bSameType()) engine.m_nSelClassCode = nGetClassCode(pDoc->m_pSelection->pGetItem(0));
  CVogMenu menu;
  // Set before tracking begins. While the flag is set, CRInpSel ignores button presses, and the
  // next left release goes to bEndClosedMenu.
  engine.m_bMenuClosed = 1;
  // Zero or less means that nothing was chosen, and no command is posted.
  const int nChosen = menu.nTrackContextMenu(nullptr, TPM_CENTERALIGN);
  if (nChosen > 0) engine.vPostCommand(static_cast<UINT>(nChosen));
}

void CRInput::vAutoFunction(CVogDoc* pDoc) {
  if (!pDoc) return;
  if (pDoc->nGetCommonShort(kCommonShortFixedHeight) == 0 && pDoc->nGetCommonShort(kCommonShortAutoInput) != 0 &&
      pDoc->nGetCommonShort(kCommonShortSurfaceMode) == 0)
    GetCommandHost().vPostCommand(ID_CMD_FUNCTION);
}

void vAddInputCommands(CRCommandTable& table) {
  table.vAdd(ID_CMD_FUNCTION, [](const CRInputEvent&) {
    if (CVogView* pView = pActivePlanView())
      if (CRInput* pInput = pPlanLink()->pGetInput(pView)) pInput->vOnFunction();
  });
  // The command, then the input, then the document: a command still sees the old mode.
  const std::pair<UINT, short> modes[] = {{ID_COORD_ABSOLUTE, 0}, {ID_COORD_RELATIVE, 1}, {ID_COORD_POLAR, 2}};
  for (const auto& mode : modes) {
    const short nMode = mode.second;  // a structured binding cannot be captured before C++20 compilers catch up
    table.vAdd(
        mode.first,
        [nMode](const CRInputEvent&) {
          GetCommandHost().pGetCommand()->vSetCoordMode(nMode);
          // The input gets the new mode as an argument because the document still holds the old
          // one at this moment.
          if (CVogView* pView = pActivePlanView())
            if (CRInput* pInput = pPlanLink()->pGetInput(pView)) pInput->vSetCoordMode(nMode);
          if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->m_nCoordMode = nMode;
        },
        &bHasCommandDoc,
        [nMode](UINT) {
          // The answer comes from the document, so exactly the entry whose mode equals
          // m_nCoordMode reports true, and none does without a document.
          const CVogDoc* pDoc = pGetCommandDoc();
          return pDoc && pDoc->m_nCoordMode == nMode;
        });
  }
}
