/*
 * Asks for one height difference and applies it to the taken objects. The first step offers the
 * last height; the second stores the answer, moves the objects through vApplyHeight and finishes
 * the command.
 */
#include "commands/cmd_zlevel.h"

#include "commands/command_host.h"
#include "commands/edit_selection.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/draw_utils.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdChangeZLevel, CRCmdOnTaken)

double CRCmdChangeZLevel::s_dLastHeight = 0;

CRCmdChangeZLevel::CRCmdChangeZLevel(UINT nID, UINT nPrevID, CRSelAr* pSel) : CRCmdOnTaken(nPrevID, pSel) {
  vBegin(nID, false);
}

void CRCmdChangeZLevel::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpFloat>(IDS_ZLEVEL_PROMPT, kKindLength, s_dLastHeight, 0);
      vGoTo(EStep::kValue);
      return;
    case EStep::kValue: {
      const CRInputEvent& ev = LastEvent();
      // A Return without a value repeats the last height. The value is static, so the next command
      // offers it too.
      s_dLastHeight = ev.eKind == EInputKind::kValue ? ev.dValue : s_dLastHeight;
      vApplyHeight(s_dLastHeight);
      vFinishTaken();
      return;
    }
  }
}

void CRCmdChangeZLevel::vApplyHeight(double dz) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pSel || m_pSel->IsEmpty()) return;
  vAddUndo();
  bool bAsk = false;
  // One object over the limit is enough to ask, and the single answer holds for the whole
  // selection. Without the question, or with No, bWhole is false.
  for (int i = 0; i < m_pSel->GetSize(); ++i)
    if (m_pSel->pGetItem(i)->bExceedsHalfHeight(dz)) bAsk = true;
  const BOOL bWhole = bAsk && nMessageBox(IDS_ZLEVEL_WHOLE_WALLS, MB_YESNO | MB_ICONQUESTION) == IDYES;
  // Each object is given the full list of those moving, besides its own height change.
  CObArray objects;
  objects.Append(*m_pSel);
  for (int i = 0; i < m_pSel->GetSize(); ++i) m_pSel->pGetItem(i)->vMoveHeight(dz, &objects, bWhole);
  pDoc->vRecalc(kRecalcAll);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}
