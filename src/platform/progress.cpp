/*
 * Counts the position here, within 0 and the maximum, and passes moves on to a report that may be
 * null.
 */
#include "platform/progress.h"

#include <algorithm>

// A negative maximum becomes 0, because std::clamp in vSetPos needs ordered bounds.
CRProgress::CRProgress(const CString& text, int nMax, bool bCancellable)
    : m_nMax(std::max(nMax, 0)), m_bCancellable(bCancellable) {
  if (CRProgressService* pService = TRService<CRProgressService>::Get())
    m_pReport = pService->pStart(text, m_nMax, bCancellable);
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
  // The answer is latched: after one true the report isn't asked again.
  if (!m_bCancelled && m_bCancellable && m_pReport) m_bCancelled = m_pReport->bIsCancelled();
  return m_bCancelled;
}
