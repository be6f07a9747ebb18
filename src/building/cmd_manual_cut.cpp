/*
 * Cuts a fixed set of trusses along a line given by a point and an angle, again and again until
 * the command is ended. vDo collects point and angle, vApplyCut gives the same cut to each truss
 * in m_trusses, and the steps start over. The set is copied at the start, so later changes of the
 * selection do not alter it. Around a reload the trusses are carried as positions in the project's
 * array.
 */
#include "building/cmd_manual_cut.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdManCut, CRCommand)

double CRCmdManCut::s_dCutAngle = 0;

namespace {
// The object menu of the plan view, which holds the command.
constexpr UINT kObjectMenu = 288;
}  // namespace

CRCmdManCut::CRCmdManCut(UINT nID, const std::vector<CRTruss*>& trusses) : m_trusses(trusses) {
  m_nID = nID;
  // The last angle used, also by an earlier run, becomes the default of the first prompt.
  m_dCutAngle = s_dCutAngle;
  // The title names the first truss's design after the command.
  CString sTitle = sGetMenuText(nID, 0, kObjectMenu);
  if (sTitle.IsEmpty()) sTitle = sGetMenuText(nID, 0);
  if (!m_trusses.empty()) sTitle = sTitle + " " + m_trusses.front()->sGetDesignName();
  GetCommandHost().vSetTitle(sTitle);
  m_nStep = 0;
  vDo();
}

void CRCmdManCut::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskPoint(IDS_CUT_PROMPT_POINT);
      vGoTo(EStep::kPoint);
      return;
    case EStep::kPoint:
      m_pntCut = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntCut);
      // The band hangs on the cut point while the angle is asked for; the next step takes it down
      // before the cut is applied.
      vStartBand(m_pntCut);
      vAskInput<CRInpAngle>(IDS_CUT_PROMPT_DIRECTION, kKindAngle, m_dCutAngle, m_pntCut);
      vGoTo(EStep::kAngle);
      return;
    case EStep::kAngle:
      vStopBand();
      // Stored twice: the member serves the next cut of this run, the static the next run.
      m_dCutAngle = s_dCutAngle = LastEvent().dValue;
      vApplyCut();
      vRunStep(EStep::kStart);
      return;
  }
}

void CRCmdManCut::vApplyCut() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || m_trusses.empty()) return;
  // One undo step covers the cuts in all the trusses, so they are undone together.
  vAddUndo();
  for (CRTruss* t : m_trusses) t->vAddCut(m_pntCut, m_dCutAngle);
  pDoc->vSetChanged();
  pDoc->vRecalc(kRecalcLoads);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  vRefreshDocViews(pDoc);
}

void CRCmdManCut::vBeforeReload() {
  m_indices.clear();
  CVogDoc* pDoc = pGetCommandDoc();
  CObArray* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr;
  // A truss not found in the array, or a project without one, is noted as -1, which vAfterReload
  // skips.
  for (CRTruss* t : m_trusses) m_indices.push_back(pAll ? pAll->Find(t) : -1);
}

void CRCmdManCut::vAfterReload() {
  m_trusses.clear();
  CVogDoc* pDoc = pGetCommandDoc();
  CObArray* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pAll) return;
  for (int n : m_indices)
    if (n >= 0 && n < pAll->GetSize())
      if (auto* t = dynamic_cast<CRTruss*>(pAll->GetAt(n))) m_trusses.push_back(t);
}

namespace {

// Used both to start the command and to decide whether it is enabled, so the two agree on what
// counts as a selected truss.
std::vector<CRTruss*> ManualCutSelectedTrusses() {
  std::vector<CRTruss*> out;
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pDoc->m_pSelection) return out;
  CObArray picked;
  pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
  for (CObject* o : picked)
    if (auto* t = dynamic_cast<CRTruss*>(o)) out.push_back(t);
  return out;
}

}  // namespace

void vAddManualCutCommand(CRCommandTable& table) {
  table.vAdd(
      ID_MANUAL_CUT,
      [](const CRInputEvent& ev) {
        const std::vector<CRTruss*> trusses = ManualCutSelectedTrusses();
        if (trusses.empty()) return;
        // The list is captured by reference and copied by the constructor, so the factory must run
        // before this handler returns.
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdManCut(ev.nID, trusses); });
        if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
      },
      [](UINT) { return !ManualCutSelectedTrusses().empty(); });
}

void vAddManualCutMenuRules(CRMenuRules& rules) {
  // One truss of a kind that takes manual cuts.
  rules.vAdd(ID_MANUAL_CUT, [](const CRMenuContext& ctx) {
    // Narrower than the command table, which accepts any number of selected trusses from one up
    // and does not ask for their kind.
    return ctx.bOfTrusses() && ctx.nSelected() == 1 && !ctx.trusses.empty() &&
           ctx.trusses.front()->GetKind().bTakesManualCut();
  });
}
