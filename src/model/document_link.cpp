/*
 * Looks up the installed link on every call and forwards the array request, caching nothing.
 */
#include "model/document_link.h"

CObArray* pGetDocArray(CDocument* pDoc, ERDocArray eArray) {
  const CRDocumentLink* pLink = TRService<CRDocumentLink>::Get();
  return (pLink && pDoc) ? pLink->pGetArray(pDoc, eArray) : nullptr;
}
