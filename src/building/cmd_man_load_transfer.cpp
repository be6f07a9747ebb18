/*
 * Reassigns the load at one truss support to another truss, in a loop of two clicks. bFindSupport
 * sets the source as the pair pFromTruss and nFromSupport, and the receiver step, Enter and the
 * redrawing all work on that pair. Both a chosen receiver and Enter end in vApplyTransfer, which
 * treats a null receiver as removal. The start step clears the source, so whatever still needs it
 * must happen before that step runs.
 */
#include "building/cmd_man_load_transfer.h"

#include <algorithm>
#include <vector>

#include "building/cmd_collect.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "dialogs/select_support_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/support_pick.h"
#include "model/class_codes.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdManLoadTransfer, CRCommand)

namespace {

constexpr int kManLoadTransferKindPlain = 2;
// Draw modes for the source truss: selected while a receiver is awaited, normal once it is let go.
constexpr short kManLoadTransferModeNormal = 0;
constexpr short kManLoadTransferModeSelected = 1;

void vUpdateAll(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  vRefreshDocViews(&doc);
}

}  // namespace

CRCmdManLoadTransfer::CRCmdManLoadTransfer(UINT nID) {
  m_nID = nID;
  vShowTitle(nID);
  // The supports must show while they are picked.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get())
    if (pFrames->nGetActiveViewItem(SHOW_SUPPORT_MARKS) == 0) {
      // The call flips the item, so the test for 0 above matters: without it, marks already
      // showing would be hidden.
      pFrames->bToggleActiveViewItem(SHOW_SUPPORT_MARKS);
      if (CVogDoc* pDoc = pGetCommandDoc()) pFrames->vUpdateAllViews(*pDoc);
    }
  m_nStep = 0;
  vDo();
}

bool CRCmdManLoadTransfer::bInUse(UINT nID) const {
  // Enter means removal and needs a source, so it is claimed only while a receiver is awaited.
  // Escape is claimed at every step.
  if (nID == ID_CMD_RETURN) return eGetStep<EStep>() == EStep::kReceiver;
  return nID == ID_CMD_ESCAPE;
}

void CRCmdManLoadTransfer::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      pFromTruss = nullptr;
      vAskInput<CRInpPoint>(IDS_LOAD_TRANSFER_PROMPT_SUPPORT, kManLoadTransferKindPlain);
      vGoTo(EStep::kSupport);
      return;
    case EStep::kSupport:
      // A click that finds no support leaves the step unchanged, so the next click is tried as a
      // support again.
      if (!bFindSupport(LastEvent().pnt)) {
        pFromTruss = nullptr;
        return;
      }
      vDrawSource(kManLoadTransferModeSelected);
      vAskInput<CRInpPoint>(IDS_LOAD_TRANSFER_PROMPT_RECEIVER, kManLoadTransferKindPlain);
      vGoTo(EStep::kReceiver);
      return;
    case EStep::kReceiver: {
      CRTruss* pTruss = pTrussAt(LastEvent().pnt);
      // A click beside any truss, or on one that is refused, keeps both step and source, and the
      // user can simply click another receiver.
      if (!pTruss) return;
      if (!bCanTransfer(pTruss)) {
        nMessageBox(IDS_LOAD_TRANSFER_REFUSED, MB_OK | MB_ICONINFORMATION);
        return;
      }
      vApplyTransfer(pTruss);
      if (CVogDoc* pDoc = pGetCommandDoc()) vUpdateAll(*pDoc);
      // Reached also when the user declines the question in vApplyTransfer; the source is then
      // dropped with nothing changed.
      vRunStep(EStep::kStart);
      return;
    }
  }
}

bool CRCmdManLoadTransfer::bFindSupport(const CGPoint& pnt) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return false;
  int nSide = 0;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get())
    nSide = std::max(0, pFrames->nGetActiveViewItem(SHOW_VIEW_LEVEL));
  std::vector<CRSupportPick> picks;
  vFindSupportPicks(*pDoc, pnt, nSide, picks);
  if (picks.empty()) return false;
  int n = 0;
  if (picks.size() > 1) {
    // A single pick is taken as it is. Among several, the one whose rectangle holds the point
    // wins, and only when there is none does the list open. An index outside the picks falls back
    // to the first.
    n = nSupportAt(picks, pnt);
    if (n < 0) {
      if (!bSelectSupport(picks, n)) return false;
      if (n < 0 || n >= static_cast<int>(picks.size())) n = 0;
    }
  }
  pFromTruss = picks[static_cast<size_t>(n)].m_pTruss;
  nFromSupport = picks[static_cast<size_t>(n)].m_nSupport;
  return pFromTruss != nullptr;
}

CRTruss* CRCmdManLoadTransfer::pTrussAt(const CGPoint& pnt) const {
  CRPntBuffer* b = pActivePntBuffer();
  if (!b) return nullptr;
  return pTrussAtPoint(*b, pnt);
}

bool CRCmdManLoadTransfer::bCanTransfer(CRTruss* pTruss) const {
  CVogDoc* pDoc = pGetCommandDoc();
  // The leading colons are needed: the member of the same name hides the free function that makes
  // the decision.
  return pDoc && ::bCanTransfer(*pDoc, pFromTruss, nFromSupport, pTruss);
}

void CRCmdManLoadTransfer::vApplyTransfer(CRTruss* pReceiver) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pFromTruss || !pDoc) return;
  // The question comes before the undo step, so a No leaves no trace. Removal has no receiver and
  // skips it.
  if (pReceiver && !pReceiver->m_bActLTReceiver &&
      nMessageBox(IDS_LOAD_TRANSFER_ASK_RECEIVER, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  vAddUndo();
  // Set after vAddUndo, so that undoing the transfer also takes back the receiver's new flag.
  if (pReceiver) pReceiver->m_bActLTReceiver = 1;
  ::vSetTransfer(pDoc, *pFromTruss, nFromSupport, pReceiver);
  pDoc->vSetChanged();
  pDoc->vRecalc(kRecalcAfterUndo);
}

void CRCmdManLoadTransfer::vOnReturn() {
  if (eGetStep<EStep>() != EStep::kReceiver) return;
  // The message has only an OK button: it announces the removal and cannot stop it.
  nMessageBox(IDS_LOAD_TRANSFER_REMOVED, MB_OK | MB_ICONWARNING);
  vApplyTransfer(nullptr);
  if (CVogDoc* pDoc = pGetCommandDoc()) vUpdateAll(*pDoc);
  vRunStep(EStep::kStart);
}

void CRCmdManLoadTransfer::vOnEscape() {
  // Escape works in two stages: with a source chosen it only gives that up and asks anew,
  // otherwise it ends the command.
  if (eGetStep<EStep>() != EStep::kReceiver) {
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  // Must come before the start step, which sets pFromTruss to null and would leave nothing to
  // redraw.
  vDrawSource(kManLoadTransferModeNormal);
  vRunStep(EStep::kStart);
}

void CRCmdManLoadTransfer::vDrawSource(short nMode) const { vDrawTrussInViews(pFromTruss, nMode); }

void CRCmdManLoadTransfer::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  // Views that repaint meanwhile draw the source as selected again, for as long as the command
  // holds it.
  if (pFromTruss && pCtx) pFromTruss->vDraw(pDC, pCtx, kManLoadTransferModeSelected, 0);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdManLoadTransfer::vTerminate() { vDrawSource(kManLoadTransferModeNormal); }

// The pointer does not outlast the reload but the id can be looked up afterwards; -1 stands for no
// source.
void CRCmdManLoadTransfer::vBeforeReload() { nFromTrussId = pFromTruss ? pFromTruss->m_nId : -1; }

void CRCmdManLoadTransfer::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  // If the truss is found, the step and nFromSupport carry on as they were. Otherwise the command
  // returns to asking for a support.
  pFromTruss = pDoc && nFromTrussId >= 0 ? pFindTrussById(pDoc->pGetTrussAr(), nFromTrussId) : nullptr;
  if (!pFromTruss) {
    vRunStep(EStep::kStart);
  }
}

void vAddManLoadTransferCommand(CRCommandTable& table) {
  vAddPlanCommand<CRCmdManLoadTransfer>(table, ID_BUILD_LOAD_TRANSFER);
}
