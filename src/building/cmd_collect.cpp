/*
 * Runs the collect command and supplies the truss-picking helpers that other commands share. vDo
 * moves through three steps: it asks for the reference, finds the truss under the click, then
 * hands the following press and release events to bPickTrussStep. The picked trusses are kept in
 * the document's selection, not in the command, so Return reads them from there and Esc only has
 * to empty it. Nothing in the trusses changes before Return. The point buffer's kind filter is
 * shared too, so a helper that sets it clears it again before it returns.
 */
#include "building/cmd_collect.h"

#include <cstdlib>

#include "building/shown_items.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "geometry/rect.h"
#include "marks/mark_lookup.h"
#include "marks/new_marks.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "platform/service.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdCollect, CRCmdSel)
IMPLEMENT_DYNAMIC(CRCmdPickTrusses, CRCmdSel)

namespace {

// The kind trusses record their primitives with.
constexpr WORD kTrussKind = 10;
// A release this many pixels or more from the press (in x or in y) is a window.
constexpr int kDragPixels = 2;
// Truss drawing modes: normal, selected, the reference of a collect command.
constexpr short kModeNormal = 0;
constexpr short kModeSelected = 1;
constexpr short kModeReference = 6;
// Common settings: the picked trusses keep their own spacing; truss groups are on.
constexpr int kKindPlain = 2;

// The two points are compared in pixels of the active plan view, so the zoom does not matter. From
// (100,100) to (101,101) both differences are 1 and the release is a click; to (102,100) it is a
// window. Without a plan view the answer is false and the release counts as a click.
bool bApartInPixels(const CGPoint& a, const CGPoint& b) {
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink()) return false;
  const CPoint pa = pPlanLink()->ptPixelOf(pView, pPlanLink()->ptToScreen(pView, a));
  const CPoint pb = pPlanLink()->ptPixelOf(pView, pPlanLink()->ptToScreen(pView, b));
  return std::abs(pa.x - pb.x) >= kDragPixels || std::abs(pa.y - pb.y) >= kDragPixels;
}

}  // namespace

void vCollectToReference(CVogDoc& doc, const CRTruss& reference, const CObArray& trusses) {
  const CString sMark = reference.m_sMark;
  const bool bKeepSpacing = doc.nGetCommonShort(kCommonShortSharedMarks) != 0;
  const bool bGroups = doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    // Objects that are not trusses are passed over, and so is the reference, which must not be
    // copied onto itself.
    if (!t || t == &reference) continue;
    t->iSetMark(sMark);
    t->vCopyDefinition(&reference);
    if (!bKeepSpacing) t->m_dCC = reference.dGetCC();
    // The truss already carries the new mark here, so the lookup may find the truss itself; u != t
    // rules that out. Another truss of the same mark and group passes on its quantity and its
    // lock, so that they agree within the group.
    if (bGroups)
      if (CRTruss* u = pFindTrussByMarkInGroup(doc, sMark, t->m_nGroup); u && u != t) {
        t->vLockQuantity(u->bQuantityLocked());
        t->m_nQuantity = u->m_nQuantity;
      }
  }
}

CObject* pOnlySelected() {
  CVogDoc* pDoc = pGetCommandDoc();
  CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  return pSel && pSel->GetSize() == 1 ? pSel->pGetObject(0) : nullptr;
}

void vEndTrussPick() {
  if (CRPntBuffer* b = pActivePntBuffer()) b->vClearKinds();
  if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
}

// A null truss draws nothing, so callers may pass the result of a failed cast or an unset
// reference without a test of their own. The drawing context is built anew for each view, as it
// depends on that view's device and scale.
void vDrawTrussInViews(CRTruss* pTruss, short nMode) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pTruss || !pLink || !pDoc) return;
  pLink->vForEachPlanView(pDoc, [&](CDC& dc, const CRDrawView& view) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    pTruss->vDraw(&dc, &ctx, nMode, 0);
  });
}

// Press and release arrive as two separate calls, so the pressed point is kept by the caller in
// pntDown. The press only starts the band and answers false; the release decides between window
// and click and changes the selection.
bool bPickTrussStep(CRCommand& command, const CRInputEvent& ev, CGPoint& pntDown, const CRTruss* pReference,
                    const std::function<bool(const CRTruss*)>& fnAllowed) {
  CVogDoc* pDoc = pGetCommandDoc();
  CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  CRPntBuffer* b = pActivePntBuffer();
  if (!pSel || !b) return false;
  if (ev.bPressed) {
    pntDown = ev.pnt;
    command.vStartBand(ev.pnt);
    return false;
  }
  const CGPoint pntUp = ev.pnt;
  command.vStopBand();
  if (bApartInPixels(pntDown, pntUp)) {
    // The user may drag in any direction, so the corners are sorted first: a press at (500,200)
    // and a release at (300,400) give the rectangle (300,200) to (500,400). The drag direction is
    // then read from the unsorted points: 300 < 500 gives mode 1.
    const CGRect rect(CGPoint(std::min(pntDown.x, pntUp.x), std::min(pntDown.y, pntUp.y)),
                      CGPoint(std::max(pntDown.x, pntUp.x), std::max(pntDown.y, pntUp.y)));
    const int nMode = pntUp.x < pntDown.x ? 1 : 0;
    b->vAddKind(kTrussKind);
    CObArray removed, added;
    b->bSelectInRect(nMode, rect, *pSel, removed, added, true);
    b->vClearKinds();
    // The window selects without knowing the reference, so the reference is taken out of the
    // selection afterwards. It is also skipped in the redraw below, which would otherwise replace
    // its highlight with the selected look.
    if (const int n = pReference ? pSel->Find(pReference) : -1; n >= 0) pSel->vRemoveAt(n);
    // Refused trusses leave both the selection and the added list, so they are neither drawn as
    // selected nor counted in the answer. The loop runs backwards because RemoveAt moves the later
    // entries down.
    if (fnAllowed)
      for (int i = added.GetSize() - 1; i >= 0; --i)
        if (!fnAllowed(dynamic_cast<const CRTruss*>(added[i]))) {
          if (const int n = pSel->Find(added[i]); n >= 0) pSel->vRemoveAt(n);
          added.RemoveAt(i);
        }
    for (CObject* o : added)
      if (o != pReference) vDrawTrussInViews(dynamic_cast<CRTruss*>(o), kModeSelected);
    for (CObject* o : removed) vDrawTrussInViews(dynamic_cast<CRTruss*>(o), kModeNormal);
    return added.GetSize() > 0 || removed.GetSize() > 0;
  }
  CRObject* pObj = nullptr;
  short nCode = 0;
  // A click that hits nothing, another kind of object or the reference leaves the selection as it
  // was.
  if (!b->bPickObjAt(pntUp, false, pObj, nCode) || nCode != kClassTruss || pObj == pReference) return false;
  auto* pTruss = dynamic_cast<CRTruss*>(pObj);
  if (!pTruss || (fnAllowed && !fnAllowed(pTruss))) return false;
  if (pSel->Find(pTruss) < 0) {
    pSel->Add(pTruss);
    vDrawTrussInViews(pTruss, kModeSelected);
  } else {
    pSel->vRemoveAt(pSel->Find(pTruss));
    vDrawTrussInViews(pTruss, kModeNormal);
  }
  return true;
}

CRCmdCollect::CRCmdCollect(UINT nID) : CRCmdSel(nID) {
  m_pRefTruss = nullptr;
  m_bSnap = 0;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get())
    for (int nItem : {6, 10}) bShowActiveItem(*pFrames, nItem);
  vBegin(nID, false);
}

void CRCmdCollect::vDrawTruss(CRTruss* pTruss, short nMode) const { vDrawTrussInViews(pTruss, nMode); }

// The command holds a plain pointer to the reference between the steps, so the reference may be
// neither picked as a target nor deleted while it is held.
bool CRCmdCollect::bMayPick(CRObject* pObj) { return pObj != m_pRefTruss; }
bool CRCmdCollect::bMayDelete(CRObject* pObj) { return pObj != m_pRefTruss; }

void CRCmdCollect::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskInput<CRInpPoint>(IDS_COLLECT_PROMPT_REFERENCE, kKindPlain);
      vGoTo(EStep::kReference);
      return;
    case EStep::kReference: {
      CRPntBuffer* b = pActivePntBuffer();
      // A click that finds no truss returns without changing the step, so the next click tries
      // again for the reference.
      if (!b) return;
      CRTruss* pTruss = pTrussAtPoint(*b, LastEvent().pnt);
      if (!pTruss) return;
      m_pRefTruss = pTruss;
      vDrawTruss(pTruss, kModeReference);
      vAskInput<CRInpSel>(IDS_COLLECT_PROMPT_TARGETS);
      vGoTo(EStep::kTargets);
      return;
    }
    case EStep::kTargets:
      vPickTrusses(LastEvent());
      return;
  }
}

void CRCmdCollect::vPickTrusses(const CRInputEvent& ev) { bPickTrussStep(*this, ev, m_pntDown, m_pRefTruss); }

// Return does nothing until a reference is chosen. The undo point is recorded before anything is
// changed, so that one undo takes back the whole collecting.
void CRCmdCollect::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (eGetStep<EStep>() == EStep::kReference || !m_pRefTruss || !pDoc) return;
  vAddUndo();
  pDoc->vSetChanged();
  CObArray picked;
  if (pDoc->m_pSelection) pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
  // The ladder numbering follows the trusses to the reference's mark.
  vMoveLadderCounts(*pDoc, picked, m_pRefTruss->m_sMark);
  // This must follow the ladder call above: from here on the picked trusses carry the reference's
  // mark and their old marks are gone.
  vCollectToReference(*pDoc, *m_pRefTruss, picked);
  vDrawTruss(m_pRefTruss, kModeNormal);
  // The step is still kTargets while the views are updated below. Clearing the pointer first keeps
  // vDraw from painting the reference highlight again.
  m_pRefTruss = nullptr;
  if (pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  pDoc->vRecalc(kRecalcLoads);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
  if (CRKbpOrder* pOrder = pDoc->pGetKbpOrder()) pOrder->vRemoveUnknown(pDoc);
  vGoToQueued(EStep::kStart);
}

// Esc works in two stages: while targets are picked it drops the picks and the reference and asks
// for a new reference; while the reference is asked for it ends the command.
void CRCmdCollect::vOnEscape() {
  if (eGetStep<EStep>() == EStep::kReference) {
    vEnd();
    return;
  }
  vStopBand();
  if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  vDrawTruss(m_pRefTruss, kModeNormal);
  m_pRefTruss = nullptr;
  vRunStep(EStep::kStart);
}

// A repaint of the view wipes the highlight, so the reference is drawn again with it from the
// targets step on.
void CRCmdCollect::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  if (m_nStep >= static_cast<short>(EStep::kTargets) && m_pRefTruss && pCtx)
    m_pRefTruss->vDraw(pDC, pCtx, kModeReference, 0);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdCollect::vTerminate() {
  if (CRPntBuffer* b = pActivePntBuffer()) b->vClearKinds();
  if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  if (m_pRefTruss && pActivePlanView()) vDrawTruss(m_pRefTruss, kModeNormal);
  vStopBand();
}

// Object pointers may not outlive a reload, so the reference is remembered by its id, with -1 for
// none.
void CRCmdCollect::vBeforeReload() { m_nRefTrussId = m_pRefTruss ? m_pRefTruss->m_nId : -1; }

void CRCmdCollect::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  m_pRefTruss = nullptr;
  if (pDoc && m_nRefTrussId >= 0) m_pRefTruss = pFindTrussById(pDoc->pGetAllTrusses(), m_nRefTrussId);
  // With no reference before the reload, or one that no longer exists after it, the command begins
  // again at its first step.
  if (!m_pRefTruss) {
    vRunStep(EStep::kStart);
  }
}

// A running collect command goes on.
void vAddCollectCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdCollect>(table, ID_CMD_COLLECT); }

void CRCmdPickTrusses::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskInput<CRInpSel>(IDS_COLLECT_PROMPT_TARGETS);
      vGoTo(EStep::kPick);
      return;
    case EStep::kPick:
      // The hook runs before fnMayJoin is asked, so the filter already sees the candidates as the
      // hook left them. The null reference means that no truss is shut out for being one.
      vBeforePick();
      bPickTrussStep(*this, LastEvent(), m_pntDown, nullptr, fnMayJoin());
      return;
  }
}

void CRCmdPickTrusses::vTerminate() {
  vEndTrussPick();
  vStopBand();
}

bool CRCmdPickTrusses::bPickedAtEscape(CObArray& was) const {
  CVogDoc* pDoc = pGetCommandDoc();
  CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  if (!pSel || pSel->GetSize() == 0) {
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return false;
  }
  pSel->vGetByCode(kClassTruss, &was);
  return true;
}

void CRCmdPickTrusses::vObjectReloaded(bool bFound) const {
  if (!bFound) {
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
}

CRTruss* pTrussAtPoint(CRPntBuffer& buffer, const CGPoint& pnt) {
  buffer.vAddKind(kTrussKind);
  CRObject* pObj = nullptr;
  short nCode = 0;
  const bool bFound = buffer.bFindObjAt(pnt, pObj, nCode);
  // The filter is cleared before the result is judged, so a miss does not leave it set for the
  // next search in the buffer.
  buffer.vClearKinds();
  return bFound && nCode == kClassTruss ? dynamic_cast<CRTruss*>(pObj) : nullptr;
}

void vEndFieldPick(bool bAtPick) {
  vHideToolEntryFields();
  if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  if (bAtPick) GetCommandHost().vSetPrompt(CString());
}
