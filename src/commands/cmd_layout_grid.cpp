/*
 * Asks for the origin, spacing, interval and angle of a grid one after the other and writes them
 * to the project's grid together at the end. vAsk puts up the input for the current step and moves
 * the step on by one, so the step then names the value being waited for; vDo takes the answer and
 * calls vAsk again. Until vApply runs, the answers live in the command's members, so leaving early
 * changes nothing in the project's grid.
 */
#include "commands/cmd_layout_grid.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/draw_utils.h"
#include "model/grid.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdLayoutGrid, CRCommand)

namespace {

CRLayoutGrid* pGrid() {
  CVogDoc* pDoc = pGetCommandDoc();
  return pDoc ? pDoc->pGetLayoutGrid() : nullptr;
}

}  // namespace

CRCmdLayoutGrid::CRCmdLayoutGrid(UINT nID) { vBegin(nID, false); }

bool CRCmdLayoutGrid::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_nStep > static_cast<short>(EStep::kOrigin);
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN;
}

void CRCmdLayoutGrid::vAsk() {
  const CRLayoutGrid* pG = pGrid();
  // Offered when the project has no grid; otherwise the grid's present values are offered.
  double dSpacingX = 600, dSpacingY = 600;
  int nMajorI = 1, nMajorJ = 1;
  if (pG) {
    pG->vGetSpacing(dSpacingX, dSpacingY);
    pG->vGetMajorEvery(nMajorI, nMajorJ);
  }
  CRInput* pInput = nullptr;
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      pInput = new CRInpPnt(IDS_GRID_PROMPT_ORIGIN, kKindLength);
      vSetUndoAllowed(true);
      break;
    case EStep::kOrigin:
      pInput = new CRInpClick(IDS_GRID_PROMPT_SPACING, kKindLength, dSpacingX);
      vSetUndoAllowed(false);
      break;
    case EStep::kSpacing:
      pInput = new CRInpNumClick(IDS_GRID_PROMPT_INTERVAL, kKindLength, nMajorI);
      break;
    case EStep::kInterval:
      pInput = new CRInpAngle(IDS_GRID_PROMPT_ANGLE, kKindLength, pG ? pG->dGetAngle() : 0.0, m_pntOrigin);
      break;
    case EStep::kAngle:
      return;
  }
  vSetViewInput(pInput);
  ++m_nStep;
}

void CRCmdLayoutGrid::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAsk();
      return;
    case EStep::kOrigin:
      m_pntOrigin = ev.pnt;
      vSetActiveInsertPnt(m_pntOrigin);
      vStartBand(m_pntOrigin);
      vAsk();
      return;
    case EStep::kSpacing: {
      // An event that carries no value counts as 0 and so is refused below; the negated test
      // refuses a NaN too.
      const double dSpacing = ev.eKind == EInputKind::kValue ? ev.dValue : 0;
      // A spacing of zero or less would make a grid without lines: the
      // spacing is asked again.
      if (!(dSpacing > 0)) {
        nMessageBox(IDS_GRID_BAD_SPACING, MB_OK | MB_ICONWARNING);
        m_nStep = static_cast<short>(EStep::kOrigin);
        vAsk();
        return;
      }
      m_dSpacing = dSpacing;
      vAsk();
      return;
    }
    // A fraction is cut off, so 2.7 gives 2; 0.5 or an event without a value gives 1.
    case EStep::kInterval:
      // The grid keeps an interval of at least 1.
      m_nInterval = ev.eKind == EInputKind::kValue && ev.dValue >= 1 ? static_cast<int>(ev.dValue) : 1;
      vAsk();
      return;
    case EStep::kAngle:
      m_dAngle = ev.eKind == EInputKind::kValue ? ev.dValue : 0;
      vStopBand();
      vApply();
      vRunStep(EStep::kAsk);
      return;
  }
}

void CRCmdLayoutGrid::vApply() {
  CVogDoc* pDoc = pGetCommandDoc();
  CRLayoutGrid* pG = pGrid();
  if (!pDoc || !pG) return;
  // The undo point comes before the first change, so that it holds the grid as it was.
  vAddUndo();
  pG->vSetOn(true);
  pG->vSetOrigin(m_pntOrigin.x, m_pntOrigin.y);
  pG->vSetSpacing(m_dSpacing, m_dSpacing);
  pG->vSetMajorEvery(m_nInterval, m_nInterval);
  pG->vSetAngle(m_dAngle);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}

void CRCmdLayoutGrid::vOnEscape() {
  vStopBand();
  if (m_nStep <= static_cast<short>(EStep::kSpacing)) {
    vSetUndoAllowed(true);
    vEnd();
    return;
  }
  vRunStep(EStep::kAsk);
}

void CRCmdLayoutGrid::vStepBack() {
  if (m_nStep <= static_cast<short>(EStep::kOrigin)) return;
  if (eGetStep<EStep>() == EStep::kSpacing) vStopBand();
  // Two back, because vAsk adds one: waiting at kInterval (3) goes to kOrigin (1), where vAsk asks
  // the spacing and ends at kSpacing (2). From kSpacing it goes to kAsk and the origin is asked
  // afresh, which is why the band from the old origin is stopped first.
  m_nStep = static_cast<short>(m_nStep - 2);
  vAsk();
}

void CRCmdLayoutGrid::vTerminate() { vDropObject(); }

void vAddLayoutGridCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdLayoutGrid>(table, ID_BUILD_LAYOUT_GRID); }
