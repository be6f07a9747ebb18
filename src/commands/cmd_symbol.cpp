/*
 * Lets the user drag symbols with the button held down. CRCmdDragSymbol runs the steps and leaves
 * four things to its subclasses: grabbing, telling whether something is held, dropping and letting
 * go. The symbol commands hold a mover made for the object found, while the arrow command writes
 * trial offsets straight into the roof surface and keeps the old offset to go back to. The band is
 * drawn through the held thing, so it has to be stopped before that thing is released. After a
 * drop or an Esc during a drag the steps start again at the prompt.
 */
#include "commands/cmd_symbol.h"

#include <cmath>

#include "annotation/movers.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "model/view_transform.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdDragSymbol, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveSymb, CRCmdDragSymbol)
IMPLEMENT_DYNAMIC(CRCmdMoveTrussmark, CRCmdMoveSymb)
IMPLEMENT_DYNAMIC(CRCmdMoveArr, CRCmdDragSymbol)

int CRCmdMoveArr::s_nArrow = 0;

namespace {

// A release this many pixels or fewer from the press is a click.
constexpr int kClickPixels = 9;
// Primitive kinds of the symbols: texts, dimension lines, truss marks and metal-work marks.
constexpr WORD kSymbolKinds[] = {35, 9, 23, 24, 19, 20, 15, 7};
constexpr WORD kTrussmarkKinds[] = {19, 20};
constexpr WORD kArrowKinds[] = {9};
// A roof-surface arrow released this many pixels or more from the press is moved.
constexpr int kArrowMovePixels = 10;
constexpr int kColourArrowDrag = 3;

// The 2-D length of a model distance in pixels of the active view.
int nToViewPixels(double dLength) {
  // Without an active view the length counts as 0 pixels, so an arrow released then goes back to
  // its own place.
  CVogView* pView = pActivePlanView();
  if (!pView) return 0;
  return static_cast<int>(std::lround(dLength * pPlanLink()->Transform(pView).dScale));
}

template <size_t N>
CRObject* pFindAt(const CGPoint& pnt, const WORD (&kinds)[N]) {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return nullptr;
  // The kinds stay set in the buffer, which other searches use as well, such as the object
  // information under the cursor. They are cleared before the search so that no earlier kinds
  // widen it, and afterwards so that these do not affect the next one.
  pBuffer->vClearKinds();
  for (WORD n : kinds) pBuffer->vAddKind(n);
  CRObject* pObj = nullptr;
  short nCode = 0;
  if (!pBuffer->bFindObjAt(pnt, pObj, nCode)) pObj = nullptr;
  pBuffer->vClearKinds();
  return pObj;
}

}  // namespace

CRCmdMoveSymb::CRCmdMoveSymb(UINT nID, CRSelAr* pSel) {
  m_nID = nID;
  m_bBand = 0;
  // With snap and marker both off, the mouse handler hands on the raw cursor point, so the symbol
  // follows the cursor without snapping or ortho.
  m_bSnap = 0;
  m_bMarker = 0;
  vShowTitle(nID);
  if (pSel) {
    // Only the first object counts, and only when it is flagged as moving by symbol. The array is
    // emptied and deleted here, while m_pPreset goes on pointing to the object.
    if (pSel->GetSize() > 0 && pSel->pGetItem(0)->m_bMovesBySymbol) m_pPreset = pSel->pGetItem(0);
    pSel->vRemoveAll();
    delete pSel;
  }
  vRunStep(EStep::kAsk);
}

CRCmdMoveSymb::~CRCmdMoveSymb() = default;

// The preset object serves one press only: it is cleared before use, so the second press searches
// at its own point. The caller owns the mover returned.
CGMoveObject* CRCmdMoveSymb::pFindMover(const CGPoint& pnt) {
  CRObject* pObj = m_pPreset;
  m_pPreset = nullptr;
  if (!pObj) pObj = pFindAt(pnt, kSymbolKinds);
  return pObj ? pObj->pCreateSymbMover(pnt) : nullptr;
}

// ------------------------------------------------------------ the shared steps

void CRCmdDragSymbol::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpSel>(m_nPrompt);
      m_bButtonHeld = 0;
      vGoTo(EStep::kPress);
      return;
    case EStep::kPress:
      if (ev.eKind != EInputKind::kPoint) return;
      m_bButtonHeld = ev.bPressed ? 1 : 0;
      m_pntFix = ev.pnt;
      // A press that grabs nothing leaves the step at kPress, so the user can simply press again.
      // The undo point comes after the grab, so a miss leaves none behind, and before the band,
      // whose preview may already move the object.
      if (!m_bButtonHeld || !bGrab(ev.pnt)) return;
      vAddUndo();
      vStartBand(m_pntFix);
      vGoTo(EStep::kRelease);
      return;
    case EStep::kRelease:
      if (ev.eKind != EInputKind::kPoint) return;
      m_bButtonHeld = ev.bPressed ? 1 : 0;
      if (m_bButtonHeld || !bHolding()) return;
      // A press at (1000, 2000) released at (1300, 1900) gives the delta (300, -100). The height
      // is not dragged.
      vDrop(ev.pnt, CGPoint(ev.pnt.x - m_pntFix.x, ev.pnt.y - m_pntFix.y, 0));
      return;
  }
}

void CRCmdDragSymbol::vOnEscape() {
  if (eGetStep<EStep>() != EStep::kRelease) {
    vEnd();
    return;
  }
  // The order matters: stopping the band draws it once more to erase it, which needs the thing
  // still held; then the thing is put back, and last the undo point is dropped and the prompt
  // queued.
  vStopBand();
  vLetGo(true);
  vAbandonDrag(true);
}

// Ending the command in the middle of a drag drops the undo point too, but asks for nothing more.
void CRCmdDragSymbol::vTerminate() {
  if (eGetStep<EStep>() != EStep::kRelease) return;
  vStopBand();
  vLetGo(false);
  vAbandonDrag(false);
}

// ------------------------------------------------------------ symbols

bool CRCmdMoveSymb::bGrab(const CGPoint& pnt) {
  m_pMover.reset(pFindMover(pnt));
  return m_pMover != nullptr;
}

void CRCmdMoveSymb::vDrop(const CGPoint& pnt, const CGPoint& delta) {
  // The preview goes to the release point first: movers that move their
  // object while previewing leave it where the last preview put it.
  if (m_bBand && !m_pntCur.bSame2D(pnt)) {
    vDrawBand();
    m_pntCur = pnt;
    vDrawBand();
  }
  vStopBand();
  // The start value makes a release without an active view count as a drag. Otherwise the length
  // is scaled and rounded: a delta of (300, 400) is 500 long, which at scale 0.02 is 10 pixels and
  // a drag, at 0.018 is 9 pixels and a click.
  int nPixels = kClickPixels + 1;
  if (CVogView* pView = pActivePlanView())
    nPixels = static_cast<int>(std::lround(delta.dLength2D() * pPlanLink()->Transform(pView).dScale));
  if (nPixels > kClickPixels)
    m_pMover->vDragTo(delta);
  else
    m_pMover->vSetDefault();
  m_pMover.reset();
  vFinishDrag(true);
}

void CRCmdMoveSymb::vLetGo(bool bEscape) {
  if (bEscape && m_pMover) m_pMover->vRestore();
  m_pMover.reset();
}

void CRCmdMoveSymb::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !m_pMover) return;
  m_pMover->vDrawDrag(CGPoint(m_pntCur.x - m_pntFix.x, m_pntCur.y - m_pntFix.y, 0));
}

bool CRCmdMoveSymb::bMayPick(CRObject* pObj) { return !m_pMover || m_pMover->pGetObject() != pObj; }

// The base constructor has already run the first step with the general symbol prompt, since
// m_nPrompt is only changed after it returns.
CRCmdMoveTrussmark::CRCmdMoveTrussmark(UINT nID) : CRCmdMoveSymb(nID, nullptr) {
  m_nPrompt = IDS_TRUSSMARK_PROMPT;
  // The prompt of this command: ask again with it.
  vRunStep(EStep::kAsk);
}

// The preset object is not looked at here. A truss gets the mark mover directly and a group mark
// makes its own; for anything else null is returned and the press does nothing.
CGMoveObject* CRCmdMoveTrussmark::pFindMover(const CGPoint& pnt) {
  CRObject* pObj = pFindAt(pnt, kTrussmarkKinds);
  if (!pObj) return nullptr;
  if (auto* pTruss = dynamic_cast<CRTruss*>(pObj)) return new CRMoveTrussmark(*pTruss);
  if (nGetClassCode(pObj) == kClassGroupmark) return pObj->pCreateSymbMover(pnt);
  return nullptr;
}

CRCmdMoveArr::CRCmdMoveArr(UINT nID) { vBegin(nID, false); }

// Needs m_pSurface set, and s_nArrow chosen for that surface. It returns a reference into the
// surface, so assigning to it moves the arrow.
CGPoint& CRCmdMoveArr::ArrowOffset() {
  return s_nArrow == 1 ? m_pSurface->m_pntSlopeOffset : m_pSurface->m_pntPitchOffset;
}

bool CRCmdMoveArr::bGrab(const CGPoint& pnt) {
  auto* pSurface = dynamic_cast<CRRoofSurface*>(pFindAt(pnt, kArrowKinds));
  if (!pSurface) return false;
  m_pSurface = pSurface;
  // The arrow has to be chosen before its offset is saved, because ArrowOffset reads s_nArrow.
  s_nArrow = m_pSurface->nNearestSymbol(pnt);
  m_pntSaved = ArrowOffset();
  m_pntCur = pnt;
  return true;
}

void CRCmdMoveArr::vDrop(const CGPoint& /*pnt*/, const CGPoint& delta) {
  vStopBand();
  // The new offset is worked out from the saved one, not from the last preview: saved (50, 20) and
  // delta (300, -100) give (350, -80). Below the limit it becomes zero, whatever it was before the
  // drag.
  if (nToViewPixels(delta.dLength2D()) < kArrowMovePixels)
    ArrowOffset() = CGPoint();
  else
    ArrowOffset() = CGPoint(m_pntSaved.x + delta.x, m_pntSaved.y + delta.y, m_pntSaved.z);
  m_pSurface->vUpdate();
  m_pSurface = nullptr;
  vFinishDrag(false);
}

void CRCmdMoveArr::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !m_pSurface) return;
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  // The preview changes the surface's real offset so that vDrawSymbols draws the arrow at the
  // cursor. This is why giving up a drag must write the saved offset back.
  ArrowOffset() = CGPoint(m_pntSaved.x + m_pntCur.x - m_pntFix.x, m_pntSaved.y + m_pntCur.y - m_pntFix.y, m_pntSaved.z);
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    // The copied view has no point buffer, so the preview enters nothing there for later searches
    // to find.
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, 3, nullptr);
    m_pSurface->vDrawSymbols(&dc, &ctx, 3, s_nArrow + 1, CPen(PS_SOLID, 1, nGetColor(kColourArrowDrag, true, 100)));
  });
}

void CRCmdMoveArr::vLetGo(bool /*bEscape*/) {
  if (m_pSurface) ArrowOffset() = m_pntSaved;
  m_pSurface = nullptr;
}

bool CRCmdMoveArr::bMayPick(CRObject* pObj) { return pObj != m_pSurface; }

void vAddSymbolCommands(CRCommandTable& table) {
  // Added by hand because this constructor takes a selection as well; null means that no object is
  // preset.
  table.vAdd(
      ID_MOVE_SYMBOL,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, [&ev]() { return new CRCmdMoveSymb(ev.nID, nullptr); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
  vAddPlanCommand<CRCmdMoveTrussmark>(table, ID_MOVE_TRUSS_MARK);
  vAddPlanCommand<CRCmdMoveArr>(table, ID_MOVE_SURFACE_ARROW);
}

bool CRCommandKeysForMovers::bIsCtrlDown() { return GetCommandHost().bIsKeyDown(VK_CONTROL); }
