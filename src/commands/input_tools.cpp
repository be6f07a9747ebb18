// The right and the middle button of every input: the temporary zoom and pan
// tools while the button is held, and the context menu when it is released
// where it was pressed.
#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/input.h"
#include "commands/plan_link.h"
#include "commands/temp_tools.h"
#include "platform/keys.h"

bool CRInput::bOnRButtonDown(UINT nFlags, CPoint point) {
  m_pnt = pntToModel(point);
  if (m_pSuspended) return true;
  CRCommandHost& host = GetCommandHost();
  CRCommand* pCurrent = host.pGetCommand();
  const bool bPan = nFlags == MK_MBUTTON || (nFlags & MK_SHIFT) != 0;
  CRCmdButton* pTool = nullptr;
  if (bPan)
    pTool = new CRCmdPan(m_pnt, pCurrent);
  else
    pTool = new CRCmdZoom(m_pnt, pCurrent);
  m_pSuspended = host.pSwapCommand(pTool);
  pTool->vSetView(pActivePlanView());
  return true;
}

bool CRInput::bOnRButtonUp(UINT nFlags, CPoint point) {
  if (!m_pSuspended) return false;
  auto* pTool = static_cast<CRCmdButton*>(GetCommandHost().pSwapCommand(m_pSuspended));
  m_pSuspended = nullptr;
  CPoint logical = point;
  if (CVogView* pView = pActivePlanView()) logical = pPlanLink()->ptLogicalOf(pView, point);
  pTool->vOnButtonUp(nFlags, logical);
  const bool bClick = pTool->bWasClick();
  pTool->vTerminate();
  delete pTool;
  if (bClick) vOpenContextMenu();
  return true;
}

void CRInput::vEndTempTool() {
  if (!m_pSuspended) return;
  CRCommand* pTool = GetCommandHost().pSwapCommand(m_pSuspended);
  m_pSuspended = nullptr;
  pTool->vTerminate();
  delete pTool;
}
