// The main frame's status bar and the progress bar shown inside one of its panes.
//
// CRStatusBar: pane 0 shows the prompt texts (while text is enabled), pane 1
// is the info pane the views fill with information on the object under the
// cursor. The info pane is shown or hidden separately for the plan view and
// the 3-D view; its width is a setting in half-percent of the bar's width.
// The three settings live in section "InfoSettings" of the program INI
// ("Visible", "Visible3D", "Width"). A right click on the info pane opens menu
// 513, whose command 514 opens the info-settings dialog.
//
// CProgressBar: lives on the stack of a long operation (reading, searching,
// printing): created visible at the start beside a message text, stepped once
// per item, and destroyed at the end, which gives the pane its text back.
// Where the operation may be stopped, vEnableCancel lets Escape cancel it and
// the operation asks bIsCancelled between items. Without a main status bar it
// is not created and all its operations do nothing.
#pragma once

#include <QElapsedTimer>
#include <QProgressBar>
#include <QStatusBar>
#include <vector>

#include "platform/progress.h"
#include "platform/tstring.h"
#include "platform/types.h"

class QLabel;
class QMainWindow;

// Pane style bits of a hidden info pane (no borders, disabled).
inline constexpr UINT kPaneHiddenBits = 0x04000100;
// Menu of the info pane and its command that opens the info settings.
inline constexpr UINT kIdInfoPaneMenu = 513;
inline constexpr int kIdInfoSettings = 514;
// The framework's idle message, shown in pane 0 when a progress bar there ends.
inline constexpr UINT kIdsIdleMessage = 57345;

// Width of the info pane: nInfoWidth half-percent of the client width, 0 when hidden.
int nInfoPaneWidth(int nInfoWidth, int nClientWidth, bool bVisible);
// Where a progress bar goes inside its pane (Algorithms of bResize).
CRect rcProgressBarRect(const CRect& rcPane, int nTextWidth, int nBlankWidth, bool bHasText, int nSize);

class CRStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit CRStatusBar(QWidget* pParent = nullptr);
  ~CRStatusBar() override;

  void vLoadInfoSettings();
  void vSaveInfoSettings() const;
  void vShowInfoPane(bool bShow);
  void vShowInfoPane3D(bool bShow);
  void vApplyInfoPane();
  void vApplyInfoPane3D();
  bool bIsInfoVisible() const { return m_bInfoVisible; }
  bool bIsInfoVisible3D() const { return m_bInfoVisible3D; }
  int nGetInfoWidth() const { return m_nInfoWidth; }
  void vEnableText(bool bShow) { m_bShowText = bShow; }

  // A prompt text for pane 0: shown at once while text is enabled (0), else
  // dropped (0); -1 when the pane cannot take it.
  int nOnSetText(const CString& text);
  CString sGetPaneText(int nPane) const;
  void vSetPaneText(int nPane, const CString& text);
  // The pane's rectangle in the bar's coordinates.
  CRect rcGetPaneRect(int nPane) const;
  UINT nGetPaneStyle(int nPane) const { return nPane == 1 ? m_nInfoStyle : 0; }
  int nGetPaneWidth(int nPane) const;

  // Routes the frame's prompt texts (status tips) through nOnSetText.
  void vAttachToFrame(QMainWindow* pFrame);
  // The right click on the info pane: its menu, and the info settings for 514.
  void vOnInfoPaneMenu();

  // The status bar of the main frame (registered by the frame, else found on
  // the application's main window); nullptr when there is none.
  static CRStatusBar* pGetMain();
  static void vSetMain(CRStatusBar* pBar);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void vSetInfoPane(bool bShow);

  // 0 prompts, 1 the info pane, 2 the insertion point, 3 the cursor's coordinates.
  QLabel* m_pPanes[4];
  bool m_bShowText = true;
  bool m_bInfoVisible = true;
  bool m_bInfoVisible3D = true;
  int m_nInfoWidth = 33;
  bool m_bInfoShown = true;  // as last applied
  UINT m_nInfoStyle = 0;
};

class CProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  CProgressBar();
  CProgressBar(const CString& text, int nSize = 100, int nMax = 100, bool bSmooth = false, int nPane = 0);
  ~CProgressBar() override;

  bool bCreate(const CString& text, int nSize = 100, int nMax = 100, bool bSmooth = false, int nPane = 0);
  bool bSetRange(int nLower, int nUpper, int nStep = 1);
  void vSetStep(int nStep);
  void vStepIt();
  void vSetPos(int nPos);
  bool bResize();
  bool bIsCreated() const { return m_pBar != nullptr; }

  // Escape (or vRequestCancel) cancels from now on; bIsCancelled tells.
  void vEnableCancel();
  void vRequestCancel() { m_bCancelled = true; }
  // Lets pending painting and Escape through, then answers whether cancelled.
  bool bIsCancelled();

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void vKeepResponsive(bool bForce);

  CRStatusBar* m_pBar = nullptr;
  CString m_sText;
  int m_nSize = 0;
  int m_nPane = 0;
  int m_nStep = 1;
  CString m_sPrevious;
  CRect m_rcLast;
  bool m_bCancelEnabled = false;
  bool m_bCancelled = false;
  QElapsedTimer m_sinceEvents;
};

// Shows the long operations of the libraries below (CRProgress) as a progress
// bar in pane 0 of the main status bar; cancellable ones stop on Escape.
class CRStatusBarProgress : public CRProgressService {
 public:
  std::unique_ptr<CRProgressReport> pStart(const CString& text, int nMax, bool bCancellable) override;
};
