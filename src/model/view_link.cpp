/*
 * Keeps one global link, not owned; installing another hands back the previous one.
 */
#include "model/view_link.h"

namespace {
CRViewLink* g_pLink = nullptr;
}  // namespace

CRViewLink* pSetViewLink(CRViewLink* pLink) {
  CRViewLink* pPrevious = g_pLink;
  g_pLink = pLink;
  return pPrevious;
}

CRViewLink* pGetViewLink() { return g_pLink; }
