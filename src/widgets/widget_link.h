// What the dialog bases and bars need of the layers above them: the
// workstation's option flags (numbered settings of the document library), the
// main frame's test flags, and the info-settings dialog of the plan view.
//
// The application shell provides the link and the composition root installs
// it at start (vInstallProgram). Without one, every option and test flag is
// off, setting an option is dropped, and the info-settings command does
// nothing.
#pragma once

#include <cstdint>

#include "platform/service.h"
#include "platform/tstring.h"

class QWidget;

// The window message that carries a command id in its first parameter.
inline constexpr UINT kMsgCommand = 0x0111;

class CRWidgetLink {
 public:
  static constexpr const char* kServiceName = "widgets <- shell";
  virtual ~CRWidgetLink() = default;
  // Option flag n (bGetOption) and setting it, which writes it to its INI entry (vSetOption).
  virtual bool bGetOption(int nOption) = 0;
  virtual void vSetOption(int nOption, bool bValue) = 0;
  // Test flag n of the main frame (CRTestFlags::nGet).
  virtual int nGetTestFlag(int nFlag) = 0;
  // Opens the modal info-settings dialog (CRInfoSettingsDlg) for the parent.
  virtual void vOpenInfoSettings(QWidget* pParent) = 0;

  // The documents and views of the application's document templates, which
  // the shell owns.
  // Every view of every document, in template, document and view order,
  // gets the message (posted, or sent and waited for).
  virtual void vSendToAllViews(bool bPost, UINT nMessage, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  // The first open document whose path equals the given one without regard
  // to case; with bActivate its first view's frame comes to the top.
  virtual bool bFindDocument(const CString& path, bool bActivate) = 0;
  // The cursor as a model point of the active plan view (x, y), and whether
  // it lies in the view's visible model rectangle; false without a plan view.
  virtual bool bCursorInView(double& x, double& y) = 0;
};

// The link's answers, or those of "no link".
bool bWidgetOption(int nOption);
void vSetWidgetOption(int nOption, bool bValue);
int nWidgetTestFlag(int nFlag);
void vOpenInfoSettingsDialog(QWidget* pParent);

// Test flag that shows every control a dialog hid while it initialised.
inline constexpr int kTestFlagShowAllControls = 53;
