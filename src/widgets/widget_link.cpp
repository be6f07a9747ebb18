/*
 * Free functions that ask the service registry for the link at each call and keep no pointer to
 * it, so they may be called before one is installed.
 */
#include "widgets/widget_link.h"

namespace {
CRWidgetLink* pWidgetLinkLink() { return TRService<CRWidgetLink>::Get(); }
}  // namespace

bool bWidgetOption(int nOption) { return pWidgetLinkLink() && pWidgetLinkLink()->bGetOption(nOption); }

void vSetWidgetOption(int nOption, bool bValue) {
  if (pWidgetLinkLink()) pWidgetLinkLink()->vSetOption(nOption, bValue);
}

int nWidgetTestFlag(int nFlag) { return pWidgetLinkLink() ? pWidgetLinkLink()->nGetTestFlag(nFlag) : 0; }

void vOpenInfoSettingsDialog(QWidget* pParent) {
  if (pWidgetLinkLink()) pWidgetLinkLink()->vOpenInfoSettings(pParent);
}
