/*
 * Scales the objects taken from the selection: one base point is asked, then vScaleAt gets the
 * factor through an installable dialog hook and transforms each object. Whatever can stop the
 * scaling is checked before the undo step is recorded, so a cancelled dialog leaves the objects
 * alone. vFinishTaken follows in either case.
 */
#include "commands/cmd_scale.h"

#include "commands/command_host.h"
#include "commands/edit_selection.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "geometry/scale_transform.h"
#include "model/draw_utils.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdScaleObject, CRCmdOnTaken)

double CRCmdScaleObject::s_dFactor = 1.0;

namespace {

// The plan window's menu, which names the command.
constexpr UINT kPlanMenu = 3071;

FnScaleDialog g_pfnScaleDialog = nullptr;

}  // namespace

// Returns the hook installed before, so that a caller can put it back.
FnScaleDialog pSetScaleDialogHook(FnScaleDialog fn) {
  const FnScaleDialog old = g_pfnScaleDialog;
  g_pfnScaleDialog = fn;
  return old;
}

CRCmdScaleObject::CRCmdScaleObject(UINT nID, UINT nPrevID, CRSelAr* pSel) : CRCmdOnTaken(nPrevID, pSel) {
  vBegin(nID, false);
}

void CRCmdScaleObject::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_SCALE_PROMPT_BASE);
      vGoTo(EStep::kBase);
      return;
    case EStep::kBase:
      m_pntBase = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntBase);
      vScaleAt();
      vFinishTaken();
      return;
  }
}

void CRCmdScaleObject::vScaleAt() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pSel || m_pSel->IsEmpty() || !g_pfnScaleDialog) return;
  // The dialog edits a copy: with 2.0 remembered, entering 3.0 and cancelling still offers 2.0
  // next time.
  double dFactor = s_dFactor;
  if (!g_pfnScaleDialog(sGetMenuText(m_nID, 0, kPlanMenu), dFactor)) return;
  s_dFactor = dFactor;
  vAddUndo();
  const CGScaleTransform transform(m_pntBase, dFactor);
  for (int i = 0; i < m_pSel->GetSize(); ++i) m_pSel->pGetItem(i)->vTransform(transform);
  pDoc->vUpdateExtents();
  // Scaled objects are a change of the project like any other.
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}
