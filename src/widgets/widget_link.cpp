#include "widgets/widget_link.h"

namespace {
CRWidgetLink* pLink() { return TRService<CRWidgetLink>::Get(); }
}  // namespace

bool bWidgetOption(int nOption) { return pLink() && pLink()->bGetOption(nOption); }

void vSetWidgetOption(int nOption, bool bValue) {
  if (pLink()) pLink()->vSetOption(nOption, bValue);
}

int nWidgetTestFlag(int nFlag) { return pLink() ? pLink()->nGetTestFlag(nFlag) : 0; }

void vOpenInfoSettingsDialog(QWidget* pParent) {
  if (pLink()) pLink()->vOpenInfoSettings(pParent);
}
