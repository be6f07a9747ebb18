#include "model/draw_context_passes.h"

#include <bit>

#include "model/draw_context.h"
#include "model/object.h"

void CRLaterPassLists::vBegin(CRObject* pObject) {
  if (m_nDepth++ > 0) return;
  m_pCurrent = pObject;
  m_bNoted = false;
  m_bLeftOut = false;
  m_nNoted = 0;
}

void CRLaterPassLists::vNote(const CRObject* pObject, unsigned nPasses) {
  if (m_nDepth != 1 || pObject != m_pCurrent) return;
  m_bNoted = true;
  m_nNoted |= nPasses;
}

void CRLaterPassLists::vNoteLeftOut(const CRObject* pObject) {
  if (m_nDepth != 1 || pObject != m_pCurrent) return;
  m_bLeftOut = true;
}

void CRLaterPassLists::vEnd() {
  if (m_nDepth == 0 || --m_nDepth > 0) return;
  // An object that named nothing is visited in every pass; one left out in none.
  const unsigned nPasses = m_bLeftOut ? 0u : m_bNoted ? m_nNoted : ~0u;
  // Only the passes kept and named are looked at, lowest first.
  for (unsigned nBits = m_nKept & nPasses & ((1u << kMaxPasses) - 1); nBits != 0; nBits &= nBits - 1)
    m_lists[std::countr_zero(nBits)].push_back(m_pCurrent);
  if (!m_bLeftOut) {
    m_pLast = m_pCurrent;
    m_nLastPasses = nPasses;
  }
  m_pCurrent = nullptr;
}

void CRLaterPassLists::vDraw(int nPass, CDC* pDC, CRDrawContext* pCtx, short nMode) const {
  if (!bKeeps(nPass)) return;
  CRDrawWalkMarks* pMarks = pCtx->pGetWalkMarks();
  const auto vDrawOne = [&](CRObject* pObj) {
    if (pMarks) pMarks->vBegin(pObj);
    pObj->vDraw(pDC, pCtx, nMode, nPass);
    if (pMarks) pMarks->vEnd();
  };
  for (CRObject* pObj : m_lists[nPass])
    if (!pObj->bIsExcluded()) vDrawOne(pObj);
  // The last object the whole walk would draw, left out of the list as it
  // draws nothing in this pass, is drawn all the same: what it leaves in the
  // context (its object, its pens) is what the whole walk leaves.
  if (m_pLast && !(m_nLastPasses >> nPass & 1u)) vDrawOne(m_pLast);
}
