/*
 * Answers which document is current: a scope's document goes before the shell's active one. All
 * scopes share one pointer, so they must end in reverse order of creation.
 */
#include "shell/current_doc.h"

#include "document/doc_shell.h"
#include "platform/service.h"

namespace {

CVogDoc* g_pScopeDoc = nullptr;

}  // namespace

CVogDoc* pGetCurrentDoc() {
  if (g_pScopeDoc) return g_pScopeDoc;
  CRDocShellServices* pShell = TRService<CRDocShellServices>::Get();
  return pShell ? pShell->pGetActiveDocument() : nullptr;
}

CRCurrentDocScope::CRCurrentDocScope(CVogDoc* pDoc) : m_pPrevious(g_pScopeDoc) {
  // A null document fixes whatever the shell reports at this moment.
  if (!g_pScopeDoc) g_pScopeDoc = pDoc ? pDoc : pGetCurrentDoc();
}

CRCurrentDocScope::~CRCurrentDocScope() { g_pScopeDoc = m_pPrevious; }
