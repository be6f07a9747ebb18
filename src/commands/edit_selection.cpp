/*
 * Objects taken out of the document's selection go into an array that the command owns through
 * m_pSel. A finished command empties the array before it ends, while a command that ends early
 * deselects what is still in it. Before a reload the array is emptied without that deselecting.
 */
#include "commands/edit_selection.h"

#include "commands/command_host.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/draw_utils.h"
#include "model/obarray.h"

CRSelAr* pTakeSelection(CVogDoc* pDoc, UINT nCmd) {
  CRCommandHost& host = GetCommandHost();
  const short nFilter = host.m_nKindFilter;
  // Cleared ahead of the checks, so an early return uses the filter up too and the next command
  // does not inherit it.
  host.m_nKindFilter = 0;
  if (!pDoc || !pDoc->m_pSelection || pDoc->m_pSelection->IsEmpty()) return nullptr;
  // Every selected object may change the selection before the command runs (a truss its partner).
  pDoc->m_pSelection->vFilterSel(nCmd);
  CRSelAr* pOut = nullptr;
  pDoc->m_pSelection->vSplitByCode(nFilter, &pOut);
  // The lists show what is selected now: the objects handed over are not.
  host.vSelectInLists(pDoc);
  if (pOut && pOut->IsEmpty()) {
    delete pOut;
    return nullptr;
  }
  return pOut;
}

void vReturnToSelection(UINT nPrevID) {
  if (nPrevID == ID_CMD_SELECT || nPrevID == ID_CMD_SELECT_AREA) GetCommandHost().vPostCommand(nPrevID);
}

void vDrawTaken(const std::unique_ptr<CRSelAr>& pSel, CDC* pDC, CRDrawContext* pCtx) {
  if (pSel && pDC && pCtx) pSel->vDraw(pDC, pCtx, 1, 0);
}

void vLetGoTaken(std::unique_ptr<CRSelAr>& pSel) {
  if (!pSel) return;
  if (pSel->GetSize() > 0) pSel->vDeselectAll();
  pSel.reset();
}

IMPLEMENT_DYNAMIC(CRCmdOnTaken, CRCommand)

CRCmdOnTaken::CRCmdOnTaken(UINT nPrevID, CRSelAr* pSel) : m_pSel(pSel), m_nPrevID(nPrevID) {}

// Defined here because deleting the array needs the complete CRSelAr, which the header only
// declares.
CRCmdOnTaken::~CRCmdOnTaken() = default;

void CRCmdOnTaken::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vDrawTaken(m_pSel, pDC, pCtx);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdOnTaken::vTerminate() {
  vLetGoTaken(m_pSel);
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
}

bool CRCmdOnTaken::bInUse(UINT nID) const { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }

// With the array gone or emptied, no object is refused.
bool CRCmdOnTaken::bMayDelete(CRObject* pObj) { return !m_pSel || nFindPtr(*m_pSel, pObj) < 0; }

void CRCmdOnTaken::vBeforeReload() {
  if (m_pSel) m_pSel->RemoveAll();
}

void CRCmdOnTaken::vFinishTaken() {
  // Emptied before the command ends, so vLetGoTaken finds no objects left to deselect.
  if (m_pSel) m_pSel->vRemoveAll();
  vEnd();
  vReturnToSelection(m_nPrevID);
}
