#include "platform/progress.h"

#include <algorithm>

namespace {
CRProgressService* g_pProgressService = nullptr;
}  // namespace

CRProgressService* pSetProgressService(CRProgressService* pService) {
  CRProgressService* pPrevious = g_pProgressService;
  g_pProgressService = pService;
  return pPrevious;
}

CRProgress::CRProgress(const CString& text, int nMax, bool bCancellable)
    : m_nMax(std::max(nMax, 0)), m_bCancellable(bCancellable) {
  if (g_pProgressService) m_pReport = g_pProgressService->pStart(text, m_nMax, bCancellable);
}

CRProgress::~CRProgress() = default;

void CRProgress::vStepIt() {
  if (m_nPos < m_nMax) ++m_nPos;
  if (m_pReport) m_pReport->vStepIt();
}

void CRProgress::vSetPos(int nPos) {
  m_nPos = std::clamp(nPos, 0, m_nMax);
  if (m_pReport) m_pReport->vSetPos(m_nPos);
}

bool CRProgress::bIsCancelled() {
  if (!m_bCancelled && m_bCancellable && m_pReport) m_bCancelled = m_pReport->bIsCancelled();
  return m_bCancelled;
}
