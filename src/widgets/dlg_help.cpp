/*
 * Gives dialogs a remembered placement, controls that follow the edges, and tool bars. During
 * initialisation CGDlgHelp restores the placement stored under m_sName, and OnDestroy writes it
 * back; an empty name switches both off. Each resizeEvent goes to the dialog's CDlgItemResizer,
 * which computes positions from the rectangles and the client size recorded when the controls were
 * anchored. Names and anchors must therefore be set before the base OnInitDialog runs. Tool bar
 * command lists live in one program-wide map and have to be registered before the dialog that uses
 * them initialises.
 */
#include "widgets/dlg_help.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>
#include <cstdlib>
#include <map>

#include "model/command_ids.h"
#include "platform/ini.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"
#include "widgets/widget_link.h"

namespace {

constexpr const char* kSizeSection = "SizeAndPosition";

// The control's rectangle in the dialog's client coordinates.
CRect rcInDialog(const QWidget* pControl, const QWidget* pDialog) {
  // mapTo needs pDialog to be an ancestor of the control. Right and bottom are start plus size, so
  // Width() and Height() give the control's size back.
  const QPoint topLeft = pControl->parentWidget() == pDialog ? pControl->pos() : pControl->mapTo(pDialog, QPoint(0, 0));
  return CRect(topLeft.x(), topLeft.y(), topLeft.x() + pControl->width(), topLeft.y() + pControl->height());
}

// The inverse of rcInDialog: setGeometry expects coordinates of the control's direct parent, so
// the rectangle is converted when the control sits inside a nested container.
void vPlaceInDialog(QWidget* pControl, const QWidget* pDialog, const CRect& rc) {
  QPoint topLeft(rc.left, rc.top);
  if (pControl->parentWidget() != pDialog && pControl->parentWidget() != nullptr) {
    topLeft = pControl->parentWidget()->mapFrom(pDialog, topLeft);
  }
  pControl->setGeometry(topLeft.x(), topLeft.y(), rc.Width(), rc.Height());
}

CSize PrimaryScreenSize() {
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  if (!pScreen) return {};
  return {pScreen->geometry().width(), pScreen->geometry().height()};
}

// The map is built on the first call, so lists can be registered even while other static objects
// are still being constructed.
std::map<UINT, std::vector<int>>& ToolBars() {
  static std::map<UINT, std::vector<int>> toolBars;
  return toolBars;
}

// One axis of an anchored item: anchored at both ends it keeps its start and
// grows with the window (by nGrowth), at the far end it keeps its distance to
// the far edge and its size, at the near end its start and its size. Not
// anchored, it stays where it is.
void vPlaceAnchoredSpan(bool bNear, bool bFar, int nRecordedStart, int nRecordedEnd, int nGrowth, int nSize,
                        int& nStart, int& nEnd) {
  // Take a recorded span of 10 to 110, a current size of 100 and a growth of 50: both ends
  // anchored give 10 to 160, the far end alone 60 to 160, the near end alone 10 to 110.
  if (bNear && bFar) {
    nStart = nRecordedStart;
    nEnd = nRecordedEnd + nGrowth;
  } else if (bFar) {
    nEnd = nRecordedEnd + nGrowth;
    // nSize is the current size, not the recorded one, so a size the program has given the control
    // since then survives.
    nStart = nEnd - nSize;
  } else if (bNear) {
    nStart = nRecordedStart;
    nEnd = nStart + nSize;
  }
}

}  // namespace

// --- CDlgItemResizer -------------------------------------------------------

void CDlgItemResizer::vAddItem(QWidget* pControl, int nFlags, QWidget* pDialog) {
  if (nFlags == 0 || pControl == nullptr) return;
  if (pDialog == nullptr) pDialog = pControl->window();
  m_items.push_back(Item{nFlags, pControl, rcInDialog(pControl, pDialog)});
  // The reference is taken once and shared by all items. Later controls must be added while the
  // dialog still has that size, or their growth is measured from the wrong start.
  if (m_nRefWidth == 0 || m_nRefHeight == 0) {
    m_nRefWidth = pDialog->width();
    m_nRefHeight = pDialog->height();
  }
}

// Starts from the recorded rectangle, not from the last placement, so repeated resizing does not
// let a control drift. The current rectangle supplies the size and any axis without an anchor.
CRect CDlgItemResizer::rcPlaceItem(int nFlags, const CRect& rcRecorded, const CRect& rcCurrent, CSize client,
                                   CSize reference) {
  CRect rc = rcCurrent;
  const int dx = client.cx - reference.cx;
  const int dy = client.cy - reference.cy;
  vPlaceAnchoredSpan(nFlags & kAnchorLeft, nFlags & kAnchorRight, rcRecorded.left, rcRecorded.right,
                     client.cx - reference.cx, rcCurrent.Width(), rc.left, rc.right);
  vPlaceAnchoredSpan(nFlags & kAnchorTop, nFlags & kAnchorBottom, rcRecorded.top, rcRecorded.bottom,
                     client.cy - reference.cy, rcCurrent.Height(), rc.top, rc.bottom);
  return rc;
}

void CDlgItemResizer::vResize(QWidget* pDialog) {
  // Without a recorded item the reference is 0 and nothing moves. A minimised dialog is skipped so
  // that its controls are not fitted to a size the user never sees.
  if (m_nRefWidth == 0 || m_nRefHeight == 0 || pDialog == nullptr || pDialog->isMinimized()) return;
  const CSize client(pDialog->width(), pDialog->height());
  const CRect rcClient(0, 0, client.cx, client.cy);
  for (const Item& item : m_items) {
    QWidget* pControl = item.pWnd.data();
    // The QPointer turns null when the control is deleted; its record stays in the list and is
    // passed over.
    if (pControl == nullptr) continue;
    const CRect rcNow = rcInDialog(pControl, pDialog);
    const CRect rc = rcPlaceItem(item.nFlags, item.rc, rcNow, client, {m_nRefWidth, m_nRefHeight});
    // A control with this flag cannot be kept hidden by hide() alone: the next resize at which it
    // fits brings it back.
    if ((item.nFlags & kAnchorDeferred) && !pControl->isVisible() && rc.left >= rcClient.left &&
        rc.top >= rcClient.top && rc.right <= rcClient.right && rc.bottom <= rcClient.bottom) {
      // A control outside the client area is never hidden, only shown again once it fits.
      pControl->show();
    }
    vPlaceInDialog(pControl, pDialog, rc);
  }
  pDialog->update();
}

// --- size and position memory --------------------------------------------

CRSizeAndPosition DecideSizeAndPosition(const CString& stored, CSize screen) {
  CStringArray pieces;
  vTokenize(stored, ',', pieces, TRUE);
  CRSizeAndPosition result;
  if (pieces.GetSize() != 4) return result;
  // Each piece as the C library reads a decimal number, cut to 16 bits as the stored format has them.
  auto piece = [&](int i) { return static_cast<int>(static_cast<short>(std::atoi(pieces[i].c_str()))); };
  // The cut to 16 bits wraps large numbers: 70000 becomes 4464. Negative positions survive it and
  // then fail the screen test below.
  const int left = piece(0);
  const int top = piece(1);
  const int width = piece(2);
  const int height = piece(3);
  const CRect rcScreen(0, 0, screen.cx, screen.cy);
  // On a 1920 x 1080 screen "100,50,640,480" has the corners (100,50) and (740,530) and is
  // restored. "1800,50,640,480" would reach to 2440 and is centred instead.
  if (rcScreen.PtInRect({left, top}) && rcScreen.PtInRect({left + width, top + height})) {
    result.eAction = CRSizeAndPosition::kRestore;
    result.rc = CRect(left, top, left + width, top + height);
  } else {
    result.eAction = CRSizeAndPosition::kCentre;
  }
  return result;
}

CString sFormatSizeAndPosition(const QWidget* pWnd) {
  // The position is the window's outer corner, the size its client area: moving
  // and resizing a window take exactly these, so a restored window lands where it was.
  return CString::Formatted("%i,%i,%i,%i", pWnd->x(), pWnd->y(), pWnd->width(), pWnd->height());
}

// Moves and resizes but does not show the window. With kKeep the window is left untouched, and the
// caller can tell from the answer.
CRSizeAndPosition::Action eRestoreSizeAndPosition(QWidget* pWnd, const CString& name) {
  const CString ini = GetAppIniNames().m_sIniPath;
  const CString stored = sGetIniString(kSizeSection, name.c_str(), "", ini.c_str());
  const CRSizeAndPosition decision = DecideSizeAndPosition(stored, PrimaryScreenSize());
  if (decision.eAction == CRSizeAndPosition::kRestore) {
    pWnd->move(decision.rc.left, decision.rc.top);
    pWnd->resize(decision.rc.Width(), decision.rc.Height());
  } else if (decision.eAction == CRSizeAndPosition::kCentre) {
    vCenterWindow(pWnd);
  }
  return decision.eAction;
}

void vSaveSizeAndPosition(const QWidget* pWnd, const CString& name) {
  const CString ini = GetAppIniNames().m_sIniPath;
  bWriteIniString(kSizeSection, name.c_str(), sFormatSizeAndPosition(pWnd).c_str(), ini.c_str());
}

// A hidden parent does not count; the primary screen's available area is used then. For an area
// from 0 to 1919 and a window 400 wide, the left edge is 959 - 200 = 759. With no screen either,
// the window stays where it is.
void vCenterWindow(QWidget* pWnd) {
  QRect area;
  if (const QWidget* pParent = pWnd->parentWidget(); pParent && pParent->isVisible()) {
    area = pParent->window()->frameGeometry();
  } else if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
    area = pScreen->availableGeometry();
  } else {
    return;
  }
  pWnd->move(area.center().x() - pWnd->width() / 2, area.center().y() - pWnd->height() / 2);
}

void vShowAllChildren(QWidget* pWnd) {
  if (!pWnd) return;
  for (QWidget* pChild : pWnd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Child widgets that are windows of their own, such as owned dialogs, are left out because
    // show() would open them.
    if (!pChild->isWindow()) pChild->show();
  }
}

// --- CGDlgHelp -------------------------------------------------------------

CGDlgHelp::CGDlgHelp(UINT nIDTemplate, QWidget* pParent) : CDialog(nIDTemplate, pParent) {
  // No help button in the caption: help requests open nothing anyway.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

CGDlgHelp::~CGDlgHelp() = default;

BOOL CGDlgHelp::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_sName.IsEmpty()) vRestoreSizeAndPosition();
  // Posted rather than handled here, so that a derived OnInitDialog can first finish hiding its
  // controls.
  vPostMessage(kMsgInitDone);
  return TRUE;
}

// The :: is needed because the member hides the free function of the same name.
void CGDlgHelp::vSaveSizeAndPosition() { ::vSaveSizeAndPosition(this, m_sName); }

// The action is dropped: a named dialog with no usable stored value keeps its default place.
void CGDlgHelp::vRestoreSizeAndPosition() { eRestoreSizeAndPosition(this, m_sName); }

// Passes this dialog explicitly, since vAddItem would otherwise measure against the top-level
// window. The first call fixes the reference size, so it belongs before any restored size is
// applied.
void CGDlgHelp::vAnchorItem(int nId, int nFlags) { m_resizer.vAddItem(GetDlgItem(nId), nFlags, this); }

void CGDlgHelp::vSetResizable(bool bResizable) { setSizeGripEnabled(bResizable); }

LRESULT CGDlgHelp::OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  if (nMessage == kMsgInitDone) {
    if (nWidgetTestFlag(kTestFlagShowAllControls) != 0) vShowAllChildren(this);
    return 0;
  }
  return CDialog::OnUserMessage(nMessage, wParam, lParam);
}

void CGDlgHelp::OnDestroy() {
  // The name is the key of the INI entry, so an unnamed dialog has nothing to write under.
  if (!m_sName.IsEmpty()) vSaveSizeAndPosition();
}

void CGDlgHelp::resizeEvent(QResizeEvent* pEvent) {
  CDialog::resizeEvent(pEvent);
  m_resizer.vResize(this);
}

bool CGDlgHelp::event(QEvent* pEvent) {
  // Help requests are handled by doing nothing.
  if (pEvent->type() == QEvent::WhatsThis || pEvent->type() == QEvent::EnterWhatsThisMode) {
    pEvent->accept();
    return true;
  }
  return CDialog::event(pEvent);
}

// --- CRDialog --------------------------------------------------------------

CRDialog::CRDialog(UINT nIDTemplate, QWidget* pParent) : CGDlgHelp(nIDTemplate, pParent) {}

BOOL CRDialog::OnInitDialog() {
  CGDlgHelp::OnInitDialog();
  // A named dialog has already been placed by the base class; centring it here would undo the
  // restored position.
  if (m_sName.IsEmpty()) vCenterWindow(this);
  return TRUE;
}

// --- CGDlgToolBar ----------------------------------------------------------

CGDlgToolBar::CGDlgToolBar(UINT nIDTemplate, QWidget* pParent) : CGDlgHelp(nIDTemplate, pParent) {}

BOOL CGDlgToolBar::OnInitDialog() {
  // The size is restored only once the bar has made its room.
  const CString name = m_sName;
  // An empty name makes the base class skip its restore. The name must be put back before each
  // return, because OnDestroy saves only under a name.
  m_sName.Empty();
  CGDlgHelp::OnInitDialog();

  std::vector<int> commands;
  if (m_nToolBarId == 0 || !bGetToolBar(m_nToolBarId, commands)) {
    m_sName = name;
    if (m_sName.IsEmpty()) vCenterWindow(this);
    return TRUE;
  }
  m_pToolBar = new QToolBar(this);
  vSetDlgCtrlId(m_pToolBar, ID_VIEW_TOOLBAR);
  for (int nCommand : commands) {
    if (nCommand == 0) {
      m_pToolBar->addSeparator();
      continue;
    }
    // The catalogue text is "message line text\ntip".
    const CString text = sLoadString(static_cast<UINT>(nCommand));
    // "Opens a file\nOpen" gives the label "Opens a file" and the tip "Open". Without a line feed
    // the whole text serves as both.
    const int nBreak = text.Find('\n');
    const CString label = nBreak < 0 ? text : text.Left(nBreak);
    const CString tip = nBreak < 0 ? text : text.Mid(nBreak + 1);
    QAction* pAction = m_pToolBar->addAction(QString::fromUtf8(label.c_str()));
    pAction->setToolTip(QString::fromUtf8(tip.c_str()));
    pAction->setStatusTip(QString::fromUtf8(label.c_str()));
    // The command id is captured by value because the loop variable is gone when the button is
    // clicked. With this as context, Qt drops the connection when the dialog is destroyed.
    connect(pAction, &QAction::triggered, this, [this, nCommand] { OnCommand(nCommand); });
  }
  m_pToolBar->adjustSize();
  const int nBarHeight = m_pToolBar->sizeHint().height();
  // Makes room for the bar: with a bar height of 30 a control at y = 10 moves to 40. The dialog
  // then grows by the same 30, so the distance to its lower edge is unchanged.
  for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (pChild != m_pToolBar && !pChild->isWindow()) pChild->move(pChild->x(), pChild->y() + nBarHeight);
  }
  resize(width(), height() + nBarHeight);
  m_pToolBar->setGeometry(0, 0, width(), nBarHeight);
  m_pToolBar->show();

  // The saved height includes the bar. Restoring before the dialog was enlarged would add
  // nBarHeight again on each run.
  m_sName = name;
  if (!m_sName.IsEmpty())
    vRestoreSizeAndPosition();
  else
    vCenterWindow(this);
  return TRUE;
}

// Registering an id again replaces its earlier list.
void vRegisterToolBar(UINT nId, const std::vector<int>& commands) { ToolBars()[nId] = commands; }

// Hands out a copy, so changes by the caller do not reach the map. For an unknown id commands is
// left as it was.
bool bGetToolBar(UINT nId, std::vector<int>& commands) {
  const auto it = ToolBars().find(nId);
  if (it == ToolBars().end()) return false;
  commands = it->second;
  return true;
}
