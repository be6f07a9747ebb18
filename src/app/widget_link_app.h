// What the shell serves the dialog framework below it (CRWidgetLink): the
// workstation's option flags, the main frame's test flags, the info-settings
// dialog, and the documents and views the shell owns (AppWidgetLink of
// app/shell_provides.h is the program's one).
#pragma once

#include "widgets/widget_link.h"

class CRAppWidgetLink : public CRWidgetLink {
 public:
  bool bGetOption(int nOption) override;
  void vSetOption(int nOption, bool bValue) override;
  int nGetTestFlag(int nFlag) override;
  void vOpenInfoSettings(QWidget* pParent) override;
  // Commands (kMsgCommand) reach the plan window of each view; the views
  // handle no other message.
  void vSendToAllViews(bool bPost, UINT nMessage, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool bFindDocument(const CString& path, bool bActivate) override;
  bool bCursorInView(double& x, double& y) override;
};
