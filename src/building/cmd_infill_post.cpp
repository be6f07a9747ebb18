/*
 * Collects makers, then targets, and creates infill posts from the two lists. Point events in vDo
 * lead to vPickAt, which edits the document's selection; Return moves that selection into
 * m_aMakers or m_aTargets and goes on to the next stage. When both lists are filled, nCreatePosts
 * builds the posts and the command starts over. The lists hold pointers to project objects, so a
 * reload or the end of the command empties them.
 */
#include "building/cmd_infill_post.h"

#include <cstdlib>

#include "building/cmd_truss.h"
#include "commands/command_host.h"
#include "commands/drag_rect.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "marks/split_marks.h"
#include "model/class_codes.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdInfillPost, CRCommand)

namespace {

// Primitive kinds picked: trusses for the makers; walls, roof lines and
// dimension-line kinds as well for the targets.
constexpr WORD kInfillPostKindTruss = 10;
constexpr WORD kTargetKinds[] = {1, 2, 5};
// A press and release this many pixels apart (x or y) or more span a rectangle.
constexpr int kInfillPostDragPixels = 2;

}  // namespace

// Runs from the end because RemoveAt shifts the later entries down. Taking A and B out of A, B, C
// removes index 1 first, which moves C to index 1, and A is still found at index 0.
void vRemoveListed(CObArray& array, const CObArray& list) {
  for (int i = array.GetSize() - 1; i >= 0; --i)
    if (nFindPtr(list, array.GetAt(i)) >= 0) array.RemoveAt(i);
}

CRCmdInfillPost::CRCmdInfillPost(CRCmdTruss* pOwner) : m_pOwner(pOwner) {
  m_nID = pOwner ? pOwner->nGetID() : 0;
  m_bBand = 0;
  vRunStep(EStep::kStart);
}

void CRCmdInfillPost::vAsk(UINT nPrompt) { vAskInput<CRInpSel>(nPrompt); }

void CRCmdInfillPost::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAsk(IDS_INFILL_POST_PROMPT_MAKERS);
      vGoTo(EStep::kMakers);
      return;
    case EStep::kMakers:
    case EStep::kTargets: {
      const CRInputEvent& ev = LastEvent();
      // Other kinds of event leave the step waiting for a point.
      if (ev.eKind != EInputKind::kPoint) return;
      m_pntRelease = ev.pnt;
      m_pPressFlag = ev.bPressed ? 1 : 0;
      // A pick takes two point events: the press stores the first corner and starts the band, and
      // the release stops the band and evaluates both corners.
      if (m_pPressFlag) {
        m_pntPress = ev.pnt;
        vStartBand(m_pntPress);
        return;
      }
      vStopBand();
      vPickAt();
      return;
    }
  }
}

// The distance is measured in pixels, not in model units. A press at (100,100) released at
// (101,101) is a click, while a release at (102,100) spans a rectangle. Without a plan link or an
// active view the pick counts as a click.
bool CRCmdInfillPost::bIsWindowDrag() const {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return false;
  const CPoint a = pLink->ptPixelOf(pView, pLink->ptToScreen(pView, m_pntPress));
  const CPoint b = pLink->ptPixelOf(pView, pLink->ptToScreen(pView, m_pntRelease));
  return std::abs(a.x - b.x) >= kInfillPostDragPixels || std::abs(a.y - b.y) >= kInfillPostDragPixels;
}

void CRCmdInfillPost::vPickAt() {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pBuffer || !pDoc || !pDoc->m_pSelection) return;
  CRSelAr& sel = *pDoc->m_pSelection;
  // The kind filter belongs to the active buffer, not to this command, so it is cleared before use
  // and again after the pick.
  pBuffer->vClearKinds();
  pBuffer->vAddKind(kInfillPostKindTruss);
  if (eGetStep<EStep>() == EStep::kTargets)
    for (WORD n : kTargetKinds) pBuffer->vAddKind(n);
  bool bChanged = false;
  if (bIsWindowDrag()) {
    const CRDragRect rect(m_pntPress, m_pntRelease);
    CObArray removed;
    CObArray added;
    if (pBuffer->bSelectInRect(rect.bCrossing() ? 1 : 0, rect.rcTurned(), sel, removed, added, true)) {
      // A source object is never a target as well.
      vRemoveListed(sel, m_aMakers);
      bChanged = true;
    }
  } else {
    CRObject* pObj = nullptr;
    short nCode = 0;
    // A click accepts a truss or a wall; an object of another class found under the point is
    // ignored.
    if (pBuffer->bPickObjAt(m_pntRelease, false, pObj, nCode) && pObj &&
        (nCode == kClassTruss || nCode == kClassWall)) {
      // An object already selected is taken out again. One not yet selected is added, unless it is
      // held as a maker.
      const int nAt = nFindPtr(sel, pObj);
      if (nAt >= 0) {
        sel.RemoveAt(nAt);
        bChanged = true;
      } else if (nFindPtr(m_aMakers, pObj) < 0) {
        sel.Add(pObj);
        bChanged = true;
      }
    }
  }
  pBuffer->vClearKinds();
  if (bChanged) {
    GetCommandHost().vSelectInLists(pDoc);
    vRefreshDocViews(pDoc);
  }
}

// Deselecting after the copy lets the next stage begin with an empty selection. If there is no
// document or selection the list stays unchanged, so the caller tests the list for being empty.
void CRCmdInfillPost::vTakeSelection(CRSelAr& list) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pDoc->m_pSelection) return;
  list.Append(*pDoc->m_pSelection);
  pDoc->m_pSelection->vDeselectAll();
  GetCommandHost().vSelectInLists(pDoc);
  vRefreshDocViews(pDoc);
}

void CRCmdInfillPost::vOnReturn() {
  switch (eGetStep<EStep>()) {
    case EStep::kMakers:
      vTakeSelection(m_aMakers);
      // Return with nothing picked keeps the command in the same step.
      if (m_aMakers.IsEmpty()) return;
      vAsk(IDS_INFILL_POST_PROMPT_TARGETS);
      vGoTo(EStep::kTargets);
      return;
    case EStep::kTargets:
      vTakeSelection(m_aTargets);
      if (m_aTargets.IsEmpty()) return;
      nCreatePosts();
      // The lists are emptied once the posts are made, so bMayDelete no longer protects these
      // objects when the next run begins.
      m_aMakers.RemoveAll();
      m_aTargets.RemoveAll();
      vRunStep(EStep::kStart);
      return;
    default:
      return;
  }
}

void CRCmdInfillPost::vOnEscape() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  const bool bSelected = pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
  // The lambda uses pDoc and its selection without a test, so it may be called only where
  // bSelected is true, which implies that both exist.
  const auto vDeselect = [pDoc]() {
    pDoc->m_pSelection->vDeselectAll();
    GetCommandHost().vSelectInLists(pDoc);
    vRefreshDocViews(pDoc);
  };
  // Escape goes back one level at a time. While something is selected it only clears that; with
  // nothing selected it ends the command in the makers step, or returns from the targets step to
  // picking makers.
  switch (eGetStep<EStep>()) {
    case EStep::kMakers:
      if (!bSelected) {
        vEnd();
        return;
      }
      m_aMakers.RemoveAll();
      vDeselect();
      return;
    case EStep::kTargets:
      if (bSelected) {
        m_aTargets.RemoveAll();
        vDeselect();
        return;
      }
      m_aMakers.RemoveAll();
      vRunStep(EStep::kStart);
      return;
    default:
      return;
  }
}

void CRCmdInfillPost::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  CRDragRect(m_pntFix, m_pntCur).vPreview(true);
}

bool CRCmdInfillPost::bMayDelete(CRObject* pObj) {
  return nFindPtr(m_aMakers, pObj) < 0 && nFindPtr(m_aTargets, pObj) < 0;
}

void CRCmdInfillPost::vBeforeReload() {
  m_aMakers.RemoveAll();
  m_aTargets.RemoveAll();
}

void CRCmdInfillPost::vAfterReload() {
  // In the makers step nothing has been moved into a list yet, so that step can simply go on. In
  // the targets step the makers were lost with the reload and must be picked again.
  if (eGetStep<EStep>() != EStep::kTargets) return;
  vStopBand();
  vRunStep(EStep::kStart);
}

void CRCmdInfillPost::vTerminate() {
  vStopBand();
  m_aMakers.RemoveAll();
  m_aTargets.RemoveAll();
}

int CRCmdInfillPost::nCreatePosts() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return 0;
  // The undo point has to exist before the trusses are asked for posts; if none result, it is
  // dropped below.
  vAddUndo();
  CObArray made;
  {
    // A truss makes its posts across every target, a truss or a wall; a wall
    // picked as a source makes none of its own.
    for (int i = 0; i < m_aMakers.GetSize(); ++i)
      if (auto* pTruss = dynamic_cast<CRTruss*>(m_aMakers.pGetItem(i))) pTruss->vCreateTrusses(m_aTargets, made);
  }
  if (made.IsEmpty()) {
    // Nothing changed: the undo point goes again.
    pDoc->vDropUndo();
    pDoc->pGetAllTrusses();
    return 0;
  }
  const CString sMark = m_pOwner ? m_pOwner->sGetMarkText() : CString();
  CRTruss* pLast = nullptr;
  for (int i = 0; i < made.GetSize(); ++i) {
    // The cast is unchecked, so vCreateTrusses must put nothing but trusses into this array.
    auto* pTruss = static_cast<CRTruss*>(made.GetAt(i));
    // The mark is set before the post joins the document. With an empty mark field, or without an
    // owner, the post keeps the mark it was created with.
    if (!sMark.IsEmpty()) pTruss->iSetMark(sMark);
    pTruss->vAdd(pDoc);
    pLast = pTruss;
  }
  pDoc->vRecalc(kRecalcLoads);
  pDoc->vSetChanged();
  pDoc->vUpdateExtents();
  vRefreshDocViews(pDoc);
  // The next mark is worked out after all posts are in the document, from the type index of the
  // last one.
  if (m_pOwner && pLast) m_pOwner->vSetMarkText(sMakeMarkInDoc(*pDoc, pLast->nGetTypeIndex(pDoc)));
  return made.GetSize();
}
