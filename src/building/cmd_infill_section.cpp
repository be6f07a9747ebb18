/*
 * Leads the user from a first truss to a finished infill section. vDo handles the clicks and
 * vOnReturn confirms the combo's choice; both paths end in vCreateSection, followed by vRestart
 * for the next section. m_pTruss2 carries the decision about the second limit: if it is set, the
 * section lies between two trusses, otherwise it is built from m_pnt1 and m_pnt2. The points path
 * therefore clears it before asking. The combo is open from vShowChoice to vHideChoice, and
 * m_nChoice holds the choice outside that time.
 */
#include "building/cmd_infill_section.h"

#include <cstdlib>
#include <limits>

#include "bracing/infill.h"
#include "building/cmd_collect.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/engine.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/format.h"

IMPLEMENT_DYNAMIC(CRCmdInfillSection, CRCommand)

int CRCmdInfillSection::s_bOpenSheet = 1;

namespace {

// The kind trusses record their primitives with.
constexpr WORD kInfillSectionTrussKind = 10;
// Input kinds: a plain click on the release; a point clicked, snapped or typed.
constexpr UINT kInfillSectionReleaseClick = 2;
constexpr short kInfillSectionKindPoint = 7;
// Truss drawing modes.
constexpr short kInfillSectionModeNormal = 0;
constexpr short kInfillSectionModeSelected = 1;
// The combo's size in pixels.
constexpr int kInfillSectionComboWidth = 95;
constexpr int kInfillSectionComboDrop = 105;
// A crossing this close beyond a segment's end still lies on it.
constexpr double kOnSegment = 0.05;

}  // namespace

// ---------------------------------------------------------------- CRInpTabbed

void CRInpTabbed::vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) {
  if (nChar == 9) {
    GetCommandHost().pGetCommand()->vOnTab(nChar, nRepeat, nFlags);
    return;
  }
  m_pInput->vOnChar(nChar, nRepeat, nFlags);
}

// ---------------------------------------------------------------- the command

CRCmdInfillSection::CRCmdInfillSection(UINT nID) {
  m_nID = nID;
  m_bSnap = 0;
  vShowItemOn(SHOW_TRUSSES);
  vShowTitle(nID);
  m_pToggle = &s_bOpenSheet;
  vRunStep(EStep::kStart);
}

bool CRCmdInfillSection::bInUse(UINT nID) const {
  // The tests below rely on the numeric order of EStep. At kFirstPnt, which is 4, both step back
  // and Return are in use; at kChoice, 2, only Return is; at kTruss, 1, neither is.
  const short nStep = m_nStep;
  switch (nID) {
    case ID_CMD_ESCAPE:
    case ID_CMD_TOGGLE:
      return true;
    case ID_CMD_STEP_BACK:
      return nStep >= static_cast<short>(EStep::kPoints);
    case ID_CMD_RETURN:
      return nStep >= static_cast<short>(EStep::kChoice);
    default:
      return false;
  }
}

CRTruss* CRCmdInfillSection::pTrussAt(const CGPoint& pnt) const {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return nullptr;
  // The filter limits the pick to truss primitives and is cleared right after it, so that later
  // picks in the same buffer are not restricted by it.
  pBuffer->vAddKind(kInfillSectionTrussKind);
  CRObject* pObj = nullptr;
  short nCode = 0;
  const bool bFound = pBuffer->bPickObjAt(pnt, false, pObj, nCode);
  pBuffer->vClearKinds();
  return bFound && nCode == kClassTruss ? dynamic_cast<CRTruss*>(pObj) : nullptr;
}

void CRCmdInfillSection::vDrawTrusses(short nMode) const {
  if (m_pTruss1) vDrawTrussInViews(m_pTruss1, nMode);
  if (m_pTruss2) vDrawTrussInViews(m_pTruss2, nMode);
}

void CRCmdInfillSection::vFindNeighbour() {
  // Reset first, so that an early return or a search without a hit leaves no neighbour from an
  // earlier pick.
  m_pTruss2 = nullptr;
  CVogDoc* pDoc = pGetCommandDoc();
  if (!m_pTruss1 || !pDoc || !pDoc->pGetTrussAr()) return;
  const double a = m_pTruss1->dGetAngle();
  // The search runs at right angles to the first truss, towards the clicked side. For a truss from
  // (0,0) to (10,0) and a click at (4,1), the angle is 0 and the search direction 90 degrees. A
  // parallel truss at y = 5 is met at (4,5), at distance 4; one at y = -3 is met at (4,-3), behind
  // the click, and is rejected.
  const double dSearch = bIsOnPositiveSide(m_pTruss1->pntGetEnd(0), a, m_pntClick) ? a + 90 : a - 90;
  double dBest = std::numeric_limits<double>::max();
  for (CObject* o : *pDoc->pGetTrussAr()) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t || t == m_pTruss1) continue;
    CGPoint x;
    if (!bCutSegByDir(t->pntGetEnd(0), t->pntGetEnd(1), m_pntClick, dSearch, x)) continue;
    // The crossing can lie past the truss's end. For a truss ending at x = 10 a crossing at 10.03
    // in line with it still counts, one at 10.2 does not.
    if (dDistToSeg(x, t->pntGetEnd(0), t->pntGetEnd(1)) > kOnSegment) continue;
    // Ahead of the click: on the left of the line across the search direction.
    if (!bIsOnPositiveSide(m_pntClick, dSearch - 90, x)) continue;
    const double d = x.dDist2D(m_pntClick);
    // The strict comparison keeps the truss found first when two are equally far away.
    if (d < dBest) {
      dBest = d;
      m_pTruss2 = t;
    }
  }
}

// The combo is asked only while this command shows it; at other times, or without a command bar,
// the stored value answers.
int CRCmdInfillSection::nGetChoice() const {
  if (const CRToolEntry* pBar = ::pGetToolEntry(); pBar && m_bChoiceShown && pBar->pGetCombo())
    return pBar->nGetComboSel();
  return m_nChoice;
}

void CRCmdInfillSection::vSetChoice(int nChoice) {
  m_nChoice = nChoice;
  if (CRToolEntry* pBar = ::pGetToolEntry(); pBar && m_bChoiceShown && pBar->pGetCombo()) pBar->vSetComboSel(nChoice);
}

void CRCmdInfillSection::vShowChoice(int nSelect) {
  // Both members are set before the command bar is looked up, so the choice also works when there
  // is no bar.
  m_nChoice = nSelect;
  m_bChoiceShown = true;
  CRToolEntry* pBar = ::pGetToolEntry();
  if (!pBar) return;
  pBar->vShowCombo(2, kInfillSectionComboWidth, kInfillSectionComboDrop);
  // The number of entries comes from a string resource. A text of 2 loads the first choice's id
  // and the one after it; a text that is not a number gives 0 and leaves the combo empty.
  const int nItems = std::atoi(sLoadString(IDS_INFILL_SECTION_CHOICE_COUNT).c_str());
  for (int i = 0; i < nItems; ++i) pBar->vAddComboString(sLoadString(IDS_INFILL_SECTION_CHOICE_FIRST + i));
  pBar->vSetComboSel(nSelect);
  pBar->vFocusCombo();
}

void CRCmdInfillSection::vHideChoice() {
  // The choice must be read before the flag is cleared, because nGetChoice looks at the combo only
  // while the flag is set.
  m_nChoice = nGetChoice();
  m_bChoiceShown = false;
  if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vHideCombo();
}

void CRCmdInfillSection::vAskOther() {
  vDrawTrusses(kInfillSectionModeSelected);
  vSetUndoAllowed(false);
  vSetViewInput(new CRInpTabbed(new CRInpAcc(IDS_INFILL_SECTION_PROMPT_OTHER)));
  // The neighbour is preselected if the search found one, otherwise the two points.
  vShowChoice(m_pTruss2 ? kChoiceNeighbour : kChoicePoints);
  vGoTo(EStep::kChoice);
}

void CRCmdInfillSection::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      m_pTruss1 = nullptr;
      m_pTruss2 = nullptr;
      vSetViewInput(new CRInpPoint(IDS_INFILL_SECTION_PROMPT_TRUSS, kInfillSectionReleaseClick));
      vGoTo(EStep::kTruss);
      return;
    case EStep::kTruss: {
      if (!bCarriesPoint(ev)) return;
      m_pntClick = ev.pnt;
      CRTruss* pTruss = pTrussAt(ev.pnt);
      // A click that misses every truss leaves the step unchanged, and the command waits for
      // another one.
      if (!pTruss) return;
      m_pTruss1 = pTruss;
      vFindNeighbour();
      vAskOther();
      return;
    }
    case EStep::kChoice: {
      // An event without a point is treated like Return and confirms what the combo shows.
      if (!bCarriesPoint(ev)) {
        vOnReturn();
        return;
      }
      CRTruss* pTruss = pTrussAt(ev.pnt);
      // A click on empty space or on the first truss again is ignored. Any other truss replaces
      // the neighbour found, whatever the combo shows.
      if (!pTruss || pTruss == m_pTruss1) return;
      m_pTruss2 = pTruss;
      vHideChoice();
      vCreateSection();
      vRestart();
      return;
    }
    case EStep::kPoints:
      // Both trusses go back to normal drawing before the second is forgotten; cleared first, it
      // would stay highlighted. Then only the first is highlighted again.
      vDrawTrusses(kInfillSectionModeNormal);
      m_pTruss2 = nullptr;
      vDrawTrusses(kInfillSectionModeSelected);
      vSetViewInput(new CRInpPnt(IDS_INFILL_SECTION_PROMPT_FIRST, kInfillSectionKindPoint));
      vGoTo(EStep::kFirstPnt);
      return;
    case EStep::kFirstPnt:
      if (!bCarriesPoint(ev)) return;
      m_pnt1 = ev.pnt;
      vSetActiveInsertPnt(m_pnt1);
      vStartBand(m_pnt1);
      vSetViewInput(new CRInpPnt(IDS_INFILL_SECTION_PROMPT_SECOND, kInfillSectionKindPoint));
      vGoTo(EStep::kSecondPnt);
      return;
    case EStep::kSecondPnt:
      if (!bCarriesPoint(ev)) return;
      m_pnt2 = ev.pnt;
      vSetActiveInsertPnt(m_pnt2);
      vStopBand();
      vCreateSection();
      vRestart();
      return;
  }
}

void CRCmdInfillSection::vOnReturn() {
  if (eGetStep<EStep>() != EStep::kChoice) return;
  const int nChoice = nGetChoice();
  vHideChoice();
  // Without a neighbour the first choice has no second limit: the points are asked instead.
  if (nChoice == kChoicePoints || !m_pTruss2) {
    vRunStep(EStep::kPoints);
    return;
  }
  vCreateSection();
  vRestart();
}

void CRCmdInfillSection::vCreateSection() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pTruss1) return;
  // The undo point comes before the section is constructed, so a cancelled sheet can delete the
  // section and drop that point.
  vAddUndo();
  CRInfillSection* pSection = nullptr;
  {
    pSection =
        m_pTruss2 ? new CRInfillSection(m_pTruss1, m_pTruss2, false) : new CRInfillSection(m_pTruss1, m_pnt1, m_pnt2);
  }
  // The section's settings are asked on the truss property sheet's
  // infill-section page; Cancel there takes the section back.
  if (s_bOpenSheet)
    if (CRTrussSheetServices* pSheet = TRService<CRTrussSheetServices>::Get();
        pSheet && pSheet->nEditInfillSection(*pSection) == 0) {
      // An answer of 0 means the sheet was cancelled. With the option off, or without a sheet
      // service, this branch is not reached and the section keeps the settings it was constructed
      // with.
      delete pSection;
      pDoc->vDropUndo();
      vDrawTrusses(kInfillSectionModeNormal);
      return;
    }
  pDoc->vSetChanged();
  pDoc->vRecalc(kRecalcLoads);
  vRefreshDocViews(pDoc);
  // The section's members were listed before the recalculation counted them.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vRefreshListCounts(*pDoc);
}

void CRCmdInfillSection::vRestart() {
  vSetUndoAllowed(true);
  // The start step is queued, not run here. The two truss pointers keep their values until it runs
  // and clears them.
  vGoToQueued(EStep::kStart);
}

void CRCmdInfillSection::vStepBack() {
  switch (eGetStep<EStep>()) {
    case EStep::kSecondPnt:
      vStopBand();
      // Going back from the second point asks for the first point again, through the step that
      // sets up its prompt.
      vGoToQueued(EStep::kPoints);
      return;
    case EStep::kFirstPnt:
      // The points path cleared m_pTruss2, so the neighbour is searched again from the stored
      // click before the combo returns.
      vFindNeighbour();
      vAskOther();
      return;
    default:
      return;
  }
}

void CRCmdInfillSection::vOnEscape() {
  // Escape ends the command only while it waits for a first truss; later it abandons the current
  // section and starts over.
  if (eGetStep<EStep>() == EStep::kTruss) {
    vEnd();
    return;
  }
  // The highlight must go before the restart, since the start step forgets which trusses were
  // highlighted.
  vDrawTrusses(kInfillSectionModeNormal);
  if (eGetStep<EStep>() == EStep::kChoice) vHideChoice();
  vStopBand();
  vRestart();
}

void CRCmdInfillSection::vOnTab(UINT, UINT, UINT) { vTabComboAndPlan(); }

void CRCmdInfillSection::vTerminate() {
  if (eGetStep<EStep>() == EStep::kChoice) {
    vSetUndoAllowed(true);
    vDrawTrusses(kInfillSectionModeNormal);
    vHideChoice();
  }
  vStopBand();
}

void CRCmdInfillSection::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  // A redrawn view would otherwise show the picked trusses without their highlight.
  vDrawTrusses(kInfillSectionModeSelected);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdInfillSection::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !m_pTruss1 || !pActivePlanView()) return;
  const CGPoint e0 = m_pTruss1->pntGetEnd(0);
  const CGPoint e1 = m_pTruss1->pntGetEnd(1);
  CGPoint f1;
  CGPoint f2;
  // The band runs between the feet of the two points on the first truss. Where no foot is found,
  // the truss's start stands in for the first point and its end for the second.
  if (!bPerpFoot(e0, e1, m_pnt1, f1)) f1 = e0;
  if (!bPerpFoot(e0, e1, m_pntCur, f2)) f2 = e1;
  CGPoint x;
  // The outline over the first truss, drawn so that its sides never cross.
  const bool bCross = bSegIntersect(f1, m_pnt1, f2, m_pntCur, x);
  // If the two sides cross, the outer corners are swapped. For a truss from (0,0) to (10,0), a
  // first point (2,3) and a cursor at (6,4), nothing crosses and the corners are (2,0), (2,3),
  // (6,4), (6,0); the last side closes the outline back to (2,0).
  const CGPoint q[4] = {f1, bCross ? m_pntCur : m_pnt1, bCross ? m_pnt1 : m_pntCur, f2};
  for (int i = 0; i < 4; ++i) vDrawXorLine(q[i], q[(i + 1) % 4]);
}

void vAddInfillSectionCommand(CRCommandTable& table) {
  table.vAdd(
      ID_INFILL_SECTION,
      [](const CRInputEvent& ev) {
        // The factory captures the event by reference, so the engine has to call it before this
        // handler returns.
        GetCommandEngine().vStartCommand(ev.nID, true, [&ev]() { return new CRCmdInfillSection(ev.nID); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
