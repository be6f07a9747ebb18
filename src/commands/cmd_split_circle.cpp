/*
 * Turns two picked points and a number into equal divisions of a help circle. The constructor
 * takes the selection over, looks for the circle in it and runs the first step; from then on the
 * input events carry vDo from step to step, with the points kept in members until the number
 * arrives. The circle is changed only in the last step, behind an undo point, so leaving earlier
 * leaves its divisions as they were.
 */
#include "commands/cmd_split_circle.h"

#include "annotation/help_geometry.h"
#include "commands/command_host.h"
#include "commands/edit_selection.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/draw_utils.h"

IMPLEMENT_DYNAMIC(CRCmdSplitCircle, CRCommand)

short CRCmdSplitCircle::s_nParts = 2;

namespace {

// More parts than this would only paint the circle black.
constexpr int kMaxParts = 3600;

}  // namespace

CRCmdSplitCircle::CRCmdSplitCircle(UINT nID, CRSelAr* pSel) : m_pSel(pSel) {
  m_nID = nID;
  m_bBand = 0;
  vShowTitle(nID);
  if (m_pSel)
    for (int i = 0; i < m_pSel->GetSize() && !m_pCircle; ++i)
      m_pCircle = dynamic_cast<CRHelpCircle*>(m_pSel->pGetItem(i));
  vRunStep(EStep::kAsk);
}

void CRCmdSplitCircle::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_SPLIT_CIRCLE_FIRST);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      m_pntFirst = ev.pnt;
      vSetActiveInsertPnt(m_pntFirst);
      vAskPoint(IDS_SPLIT_CIRCLE_SECOND);
      vStartBand(m_pntFirst);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond:
      m_pntSecond = ev.pnt;
      vSetActiveInsertPnt(m_pntSecond);
      vAskInput<CRInpNum>(IDS_SPLIT_CIRCLE_PARTS, 0, s_nParts);
      vStopBand();
      vGoTo(EStep::kParts);
      return;
    case EStep::kParts: {
      // A number of no parts, or of more than can be drawn, is asked again.
      const int nParts = ev.eKind == EInputKind::kValue ? static_cast<int>(ev.dValue) : s_nParts;
      // A Return without a value takes the last number. A typed 2.9 gives 2 parts; 0.5 gives 0 and
      // is asked again. The upper limit also keeps the number within the short it is stored in.
      if (nParts < 1 || nParts > kMaxParts) {
        vAskInput<CRInpNum>(IDS_SPLIT_CIRCLE_PARTS, 0, s_nParts);
        return;
      }
      s_nParts = static_cast<short>(nParts);
      CVogDoc* pDoc = pGetCommandDoc();
      if (m_pCircle && pDoc) {
        vAddUndo();
        m_pCircle->vSetDivisions(m_pntFirst, m_pntSecond, s_nParts);
        pDoc->vSetChanged();
        vRefreshDocViews(pDoc);
      }
      vEnd();
      return;
    }
  }
}

bool CRCmdSplitCircle::bMayDelete(CRObject* pObj) { return pObj != static_cast<CRObject*>(m_pCircle); }

void CRCmdSplitCircle::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vDrawTaken(m_pSel, pDC, pCtx);
  CRCommand::vDraw(pDC, pCtx);
}

// The circle pointer is cleared along with the taken objects because it points to one of them.
void CRCmdSplitCircle::vTerminate() {
  vStopBand();
  m_nStep = 0;
  vLetGoTaken(m_pSel);
  m_pCircle = nullptr;
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
}
