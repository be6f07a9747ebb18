#include "building/cmd_copy_design.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "loads/design_takeover.h"
#include "marks/mark_lookup.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdCopyKbp, CRCmdCollect)

namespace {

// Truss drawing modes: normal, and the source of the copy.
constexpr short kModeNormal = 0;
constexpr short kModeSource = 6;

CRPlanLink* Link() { return TRService<CRPlanLink>::Get(); }

}  // namespace

CRCmdCopyKbp::CRCmdCopyKbp(UINT nID, CRTruss* pSource) : CRCmdCollect(nID) {
  m_nID = nID;
  m_pRefTruss = pSource;
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pSource) vSetCopyFiles(*pSource, *pDoc);
  m_nStep = 0;
  vDo();
}

bool CRCmdCopyKbp::bIsCopyTarget(const CRTruss* pTruss) const {
  return pTruss && pTruss != m_pRefTruss && (!m_pRefTruss || pTruss->m_sMark != m_pRefTruss->m_sMark);
}

void CRCmdCopyKbp::vDo() {
  CVogView* pView = pActivePlanView();
  if (m_nStep == 0) {
    vDrawTruss(m_pRefTruss, kModeSource);
    if (pView && Link()) Link()->vSetInput(pView, new CRInpSel(IDS_COLLECT_PROMPT_TARGETS), true);
    vGoTo(EStep::kTargets);
    return;
  }
  bPickTrussStep(*this, LastEvent(), m_pntDown, m_pRefTruss, [this](const CRTruss* t) { return bIsCopyTarget(t); });
}

void CRCmdCopyKbp::vOnEscape() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0) {
    pDoc->m_pSelection->vDeselectAll();
    m_nStep = 0;
    vDo();
    return;
  }
  vDrawTruss(m_pRefTruss, kModeNormal);
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

void vCopyDesignWithCommand(CVogDoc& doc, UINT nCommandId, const CStringArray& marks) {
  vCopyDesignToMarks(doc, sGetMenuText(nCommandId, 0), GetCopyFiles(), marks, true);
}

void CRCmdCopyKbp::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!m_pRefTruss || !pDoc) return;
  CObArray picked;
  if (pDoc->m_pSelection) {
    pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
    pDoc->m_pSelection->vDeselectAll();
  }
  CStringArray marks;
  vGetMarks(picked, marks);
  for (int i = 0; i < marks.GetSize(); ++i)
    if (marks[i] == m_pRefTruss->m_sMark) {
      marks.RemoveAt(i);
      break;
    }
  vDrawTruss(m_pRefTruss, kModeNormal);
  vSetCopyFiles(*m_pRefTruss, *pDoc);
  vCopyDesignWithCommand(*pDoc, m_nID, marks);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

void vAddCopyDesignCommand(CRCommandTable& table) {
  table.vAdd(
      ID_COPY_DESIGN,
      [](const CRInputEvent& ev) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc || !pDoc->m_pSelection) return;
        CObArray selected;
        pDoc->m_pSelection->vGetByCode(kClassTruss, &selected);
        pDoc->m_pSelection->vDeselectAll();
        CStringArray marks;
        vGetMarks(selected, marks);
        if (marks.GetSize() != 1) return;
        auto* pSource = static_cast<CRTruss*>(selected[0]);
        GetCommandEngine().vStartCommand(ev.nID, true, [&ev, pSource]() { return new CRCmdCopyKbp(ev.nID, pSource); });
      },
      // Offered while the selection's trusses are all of one mark.
      [](UINT) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc || !pDoc->m_pSelection) return false;
        CObArray selected;
        pDoc->m_pSelection->vGetByCode(kClassTruss, &selected);
        CStringArray marks;
        vGetMarks(selected, marks);
        return marks.GetSize() == 1;
      },
      &bIsCurrentCommand);
}
