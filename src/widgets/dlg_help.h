// Dialog bases: every dialog of the program derives from CGDlgHelp (general
// base) or CRDialog (the application's base, which centres unnamed dialogs).
//
// What every dialog gets:
// - help requests are swallowed (F1 opens nothing);
// - a dialog with a name remembers its size and position between runs, as
//   "%i,%i,%i,%i" (left, top, width, height) under its name in section
//   "SizeAndPosition" of the program INI; a stored value is used only when it
//   has exactly four pieces and both corners lie on the primary screen,
//   otherwise the dialog is centred; a value that is not four pieces changes
//   nothing;
// - anchored controls follow the dialog's edges when it is resized
//   (vAnchorItem, CDlgItemResizer);
// - message 1123 is posted at the end of initialisation; with test flag 53 set
//   it shows every control the dialog hid while initialising.
//
// A derived dialog builds its controls in its constructor (or at the start of
// its OnInitDialog), gives each the id its description names (vSetDlgCtrlId,
// pAddButton), sets its name and anchors its controls before the base
// initialisation runs.
#pragma once

#include <QPointer>
#include <vector>

#include "platform/qt/dialog.h"
#include "platform/types.h"

class QToolBar;

// Message a dialog or page posts itself at the end of its initialisation.
inline constexpr UINT kMsgInitDone = WM_USER + 99;  // 1123

// Anchoring flags of CDlgItemResizer.
enum : int {
  kAnchorLeft = 1,       // keeps its left edge and width
  kAnchorRight = 2,      // keeps its distance to the right edge (with 1: stretches)
  kAnchorTop = 4,        // keeps its top edge and height
  kAnchorBottom = 8,     // keeps its distance to the bottom edge (with 4: stretches)
  kAnchorDeferred = 16,  // placed in one batch; shown again when wholly inside the client area
};

// Controls that follow the edges of their dialog.
class CDlgItemResizer {
 public:
  struct Item {
    int nFlags = 0;
    QPointer<QWidget> pWnd;
    CRect rc;  // in the dialog's client coordinates when added
  };

  // Records the control with its current rectangle in the dialog (its window
  // when none is named); flags 0 record nothing. The first record takes the
  // dialog's client size as the reference.
  void vAddItem(QWidget* pControl, int nFlags, QWidget* pDialog = nullptr);
  // Places every recorded control for the dialog's current client size.
  void vResize(QWidget* pDialog);

  // Where a control goes: recorded rectangle, its current rectangle, the
  // dialog's client size now and the reference size.
  static CRect rcPlaceItem(int nFlags, const CRect& rcRecorded, const CRect& rcCurrent, CSize client, CSize reference);

  const std::vector<Item>& Items() const { return m_items; }
  CSize Reference() const { return {m_nRefWidth, m_nRefHeight}; }

 private:
  std::vector<Item> m_items;
  int m_nRefWidth = 0;
  int m_nRefHeight = 0;
};

// What a stored "SizeAndPosition" value asks for.
struct CRSizeAndPosition {
  enum Action { kKeep, kRestore, kCentre };
  Action eAction = kKeep;
  CRect rc;  // left, top, right, bottom when restoring
};
// Decides from the stored text and the primary screen's size.
CRSizeAndPosition DecideSizeAndPosition(const CString& stored, CSize screen);
// The stored text of a window's position (frame) and size (client area).
CString sFormatSizeAndPosition(const QWidget* pWnd);
// Restores a window under its name; answers the action taken.
CRSizeAndPosition::Action eRestoreSizeAndPosition(QWidget* pWnd, const CString& name);
void vSaveSizeAndPosition(const QWidget* pWnd, const CString& name);
// Centres a window on its parent, or on the primary screen without one.
void vCenterWindow(QWidget* pWnd);
// Shows every direct child window.
void vShowAllChildren(QWidget* pWnd);

class CGDlgHelp : public CDialog {
  Q_OBJECT

 public:
  explicit CGDlgHelp(UINT nIDTemplate = 0, QWidget* pParent = nullptr);
  ~CGDlgHelp() override;

  void vSetName(const CString& name) { m_sName = name; }
  const CString& sGetName() const { return m_sName; }
  virtual void vSaveSizeAndPosition();
  void vRestoreSizeAndPosition();
  void vAnchorItem(int nId, int nFlags);
  // A sizing border with a size grip.
  void vSetResizable(bool bResizable);
  CDlgItemResizer& Resizer() { return m_resizer; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void resizeEvent(QResizeEvent* pEvent) override;
  bool event(QEvent* pEvent) override;

  CString m_sName;

 private:
  CDlgItemResizer m_resizer;
};

class CRDialog : public CGDlgHelp {
  Q_OBJECT

 public:
  explicit CRDialog(UINT nIDTemplate = 0, QWidget* pParent = nullptr);

 protected:
  // Centres the dialog on its parent when it has no name.
  BOOL OnInitDialog() override;
};

// A dialog with a tool bar along its top. The tool bar resource lists the
// commands of its buttons (vRegisterToolBar); each button's text is the
// command's catalogue text before its first line feed, its tip the rest.
class CGDlgToolBar : public CGDlgHelp {
  Q_OBJECT

 public:
  explicit CGDlgToolBar(UINT nIDTemplate = 0, QWidget* pParent = nullptr);

  void vSetToolBarId(UINT nId) { m_nToolBarId = nId; }
  QToolBar* pGetToolBar() const { return m_pToolBar; }

 protected:
  BOOL OnInitDialog() override;

 private:
  UINT m_nToolBarId = 0;
  QToolBar* m_pToolBar = nullptr;
};

// Tool bar resources: command ids of the buttons in order, 0 for a separator.
void vRegisterToolBar(UINT nId, const std::vector<int>& commands);
bool bGetToolBar(UINT nId, std::vector<int>& commands);
