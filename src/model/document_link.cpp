#include "model/document_link.h"

#include "util/host.h"

namespace {
CRDocumentLink* g_pLink = nullptr;
}  // namespace

CRDocumentLink* pSetDocumentLink(CRDocumentLink* pLink) {
  CRDocumentLink* pPrevious = g_pLink;
  g_pLink = pLink;
  return pPrevious;
}

CDocument* pGetLinkedDoc() { return DocServices().pGetCurrentDoc(); }

CObArray* pGetDocArray(CDocument* pDoc, ERDocArray eArray) {
  return (g_pLink && pDoc) ? g_pLink->pGetArray(pDoc, eArray) : nullptr;
}
