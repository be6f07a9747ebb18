// Base of the program's MDI child frames. The first child of the main frame
// opens in the state the user left the last child in (maximised, normal or
// minimised), maximised when nothing is stored. Each subclass names the INI
// section and key of that state in its constructor ("ChildInfo", "State").
#pragma once

#include <QMdiSubWindow>

#include "platform/tstring.h"

// Show commands as stored.
enum : int { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

// The show command of a window state.
int nShowCommandOf(Qt::WindowStates states);
// The show command a child opens with: the stored one when no other child is active.
int nFirstChildShowCommand(bool bOtherChildActive, int nGiven, int nStored);

class CGMaxChildWnd : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit CGMaxChildWnd(QWidget* pParent = nullptr);

  // Shows the frame with the show command (the stored one for the first child)
  // and makes it the active child.
  virtual void ActivateFrame(int nCmdShow = -1);
  // The child was activated or deactivated; when it is left and no other child
  // becomes active, its show state is stored.
  void OnMDIActivate(bool bActivate, QMdiSubWindow* pActivated, QMdiSubWindow* pDeactivated);

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  void vWriteState();

  CString m_sIniSection;
  CString m_sIniKey;

 private:
  bool m_bConnected = false;
  bool m_bActive = false;
};
