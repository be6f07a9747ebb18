#include "widgets/widget_link.h"

namespace {
CRWidgetLink* g_pLink = nullptr;
}

CRWidgetLink* pSetWidgetLink(CRWidgetLink* pLink) {
  CRWidgetLink* pOld = g_pLink;
  g_pLink = pLink;
  return pOld;
}

CRWidgetLink* pGetWidgetLink() { return g_pLink; }

bool bWidgetOption(int nOption) { return g_pLink && g_pLink->bGetOption(nOption); }

void vSetWidgetOption(int nOption, bool bValue) {
  if (g_pLink) g_pLink->vSetOption(nOption, bValue);
}

int nWidgetTestFlag(int nFlag) { return g_pLink ? g_pLink->nGetTestFlag(nFlag) : 0; }

void vOpenInfoSettingsDialog(QWidget* pParent) {
  if (g_pLink) g_pLink->vOpenInfoSettings(pParent);
}
