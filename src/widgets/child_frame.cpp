/*
 * Restores and saves the show state of MDI child windows. ActivateFrame picks a show command,
 * applies it and makes the child active; its first call inside an MDI area also subscribes to that
 * area's activation signal, which feeds OnMDIActivate. The state is written when activation passes
 * to no window, or when the child closes as the last one, provided the INI section and key are
 * both set.
 */
#include "widgets/child_frame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "platform/ini.h"
#include "util/host.h"

// Minimised is tested first, so a state holding both flags gives 2 and not 3.
int nShowCommandOf(Qt::WindowStates states) {
  if (states & Qt::WindowMinimized) return SW_SHOWMINIMIZED;
  if (states & Qt::WindowMaximized) return SW_SHOWMAXIMIZED;
  return SW_SHOWNORMAL;
}

int nFirstChildShowCommand(bool bOtherChildActive, int nGiven, int nStored) {
  return bOtherChildActive ? nGiven : nStored;
}

CGMaxChildWnd::CGMaxChildWnd(QWidget* pParent) : QMdiSubWindow(pParent) {}

void CGMaxChildWnd::ActivateFrame(int nCmdShow) {
  QMdiArea* pArea = mdiArea();
  // mdiArea() is null until the child has been added to an area, so the connection waits for this
  // call. The flag keeps repeated calls from connecting twice.
  if (pArea && !m_bConnected) {
    m_bConnected = true;
    connect(pArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* pWindow) {
      if (pWindow == this) {
        OnMDIActivate(true, this, nullptr);
      } else if (m_bActive) {
        OnMDIActivate(false, pWindow, this);
      }
    });
  }
  if (pArea) {
    QMdiSubWindow* pActive = pArea->activeSubWindow();
    const bool bOtherActive = pActive != nullptr && pActive != this;
    const CString ini = GetAppIniNames().m_sIniPath;
    // With another child active the INI is not read; the constant is then ignored, because
    // nFirstChildShowCommand returns the given command.
    const int nStored = bOtherActive
                            ? SW_SHOWMAXIMIZED
                            : nGetIniInt(m_sIniSection.c_str(), m_sIniKey.c_str(), SW_SHOWMAXIMIZED, ini.c_str());
    nCmdShow = nFirstChildShowCommand(bOtherActive, nCmdShow, nStored);
  }
  switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
      showMaximized();
      break;
    case SW_SHOWMINIMIZED:
    case 6:  // minimise
    case 7:  // minimised without activation
      showMinimized();
      break;
    case SW_SHOWNORMAL:
    case 9:  // restore
      showNormal();
      break;
    // The default argument of -1 lands here when another child is active.
    default:
      show();
      break;
  }
  if (pArea) pArea->setActiveSubWindow(this);
}

void CGMaxChildWnd::OnMDIActivate(bool bActivate, QMdiSubWindow* pActivated, QMdiSubWindow*) {
  m_bActive = bActivate;
  if (!bActivate && pActivated == nullptr) vWriteState();
}

void CGMaxChildWnd::vWriteState() {
  if (m_sIniSection.IsEmpty() || m_sIniKey.IsEmpty()) return;
  const CString ini = GetAppIniNames().m_sIniPath;
  bWriteIniInt(m_sIniSection.c_str(), m_sIniKey.c_str(), nShowCommandOf(windowState()), ini.c_str());
}

void CGMaxChildWnd::closeEvent(QCloseEvent* pEvent) {
  QMdiSubWindow::closeEvent(pEvent);
  if (!pEvent->isAccepted()) return;
  // The last child going away leaves nothing active: its state is kept.
  QMdiArea* pArea = mdiArea();
  bool bOthers = false;
  if (pArea) {
    for (QMdiSubWindow* pWindow : pArea->subWindowList()) bOthers = bOthers || pWindow != this;
  }
  if (!bOthers) {
    m_bActive = false;
    vWriteState();
  }
}
