/*
 * Shows messages in a four-pane status bar and overlays a progress bar on one of those panes while
 * long work runs. Work asks pStart for a report object, which owns the progress bar and forwards
 * position, step and cancel calls to it. The progress bar finds its host through the registered
 * main status bar, so creation fails when there is none. Each position, step or cancel call also
 * lets pending events run, at a limited rate, and that is how painting continues and Escape is
 * noticed inside a busy loop.
 */
#include "widgets/status_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>
#include <algorithm>

#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "util/format.h"
#include "util/host.h"
#include "widgets/menus.h"
#include "widgets/widget_link.h"

namespace {

constexpr const char* kInfoSection = "InfoSettings";
// Pending painting is let through at most this often while work runs (ms).
constexpr int kEventInterval = 50;

QString StatusBarToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

// The QPointer clears itself when the registered bar is destroyed, so pGetMain then falls back to
// its search instead of returning a dangling pointer.
QPointer<CRStatusBar>& MainBar() {
  static QPointer<CRStatusBar> pBar;
  return pBar;
}

// The static string keeps the characters alive after the return; the pointer holds only until the
// next call reassigns it, so use it at once.
const char* pszIni() {
  static CString ini;
  ini = GetAppIniNames().m_sIniPath;
  return ini.c_str();
}

}  // namespace

// The setting is a percentage of half the bar: 66 on a bar 1000 wide gives 66 * 1000 / 200 = 330,
// and 100 gives 500.
int nInfoPaneWidth(int nInfoWidth, int nClientWidth, bool bVisible) {
  return bVisible ? nInfoWidth * nClientWidth / 200 : 0;
}

// Leaves room for the text plus four blanks, then keeps nSize percent of what remains. With a pane
// from 0 to 400, text 80, blank 4 and size 50, left becomes 96 and right 400 - 152 = 248. A text
// wider than the pane yields an empty rectangle, not a negative width. A tenth of the height is
// trimmed at top and bottom.
CRect rcProgressBarRect(const CRect& rcPane, int nTextWidth, int nBlankWidth, bool bHasText, int nSize) {
  CRect r = rcPane;
  if (bHasText) r.left += nTextWidth + 4 * nBlankWidth;
  r.right -= ((100 - nSize) * (r.right - r.left)) / 100;
  if (r.right < r.left) r.right = r.left;
  const int d = (r.bottom - r.top) / 10;
  r.top += d;
  r.bottom -= d;
  return r;
}

// --- CRStatusBar ----------------------------------------------------------------

CRStatusBar::CRStatusBar(QWidget* pParent) : QStatusBar(pParent) {
  for (QLabel*& pPane : m_pPanes) {
    pPane = new QLabel(this);
    pPane->setTextFormat(Qt::PlainText);
  }
  m_pPanes[1]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  addWidget(m_pPanes[0], 1);
  addPermanentWidget(m_pPanes[1]);
  // The commands' insertion point and the cursor's coordinates, beside the info pane.
  for (int i = 2; i < 4; ++i) {
    m_pPanes[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pPanes[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-00000.0, -00000.0")));
    addPermanentWidget(m_pPanes[i]);
  }
  m_pPanes[0]->setText(StatusBarToQ(sLoadString(kIdsIdleMessage)));
  vSetInfoPane(true);
}

CRStatusBar::~CRStatusBar() = default;

void CRStatusBar::vLoadInfoSettings() {
  vShowInfoPane(nGetIniInt(kInfoSection, "Visible", 1, pszIni()) != 0);
  vShowInfoPane3D(nGetIniInt(kInfoSection, "Visible3D", 1, pszIni()) != 0);
  // The width applies when a view becomes active next.
  m_nInfoWidth = std::clamp(nGetIniInt(kInfoSection, "Width", 66, pszIni()), 0, 100);
}

void CRStatusBar::vSaveInfoSettings() const {
  bWriteIniInt(kInfoSection, "Visible", m_bInfoVisible ? 1 : 0, pszIni());
  bWriteIniInt(kInfoSection, "Visible3D", m_bInfoVisible3D ? 1 : 0, pszIni());
  bWriteIniInt(kInfoSection, "Width", m_nInfoWidth, pszIni());
}

// Shared by the visibility setters and the apply methods, so the latest call decides whether the
// pane is shown. m_bInfoShown is that current state, which resizing and nGetPaneWidth rely on; the
// saved settings are separate fields.
void CRStatusBar::vSetInfoPane(bool bShow) {
  m_bInfoShown = bShow;
  m_nInfoStyle = bShow ? (m_nInfoStyle & ~kPaneHiddenBits) : (m_nInfoStyle | kPaneHiddenBits);
  const int nWidth = nInfoPaneWidth(m_nInfoWidth, width(), bShow);
  m_pPanes[1]->setFixedWidth(nWidth);
  m_pPanes[1]->setVisible(bShow);
}

void CRStatusBar::vShowInfoPane(bool bShow) {
  m_bInfoVisible = bShow;
  vSetInfoPane(bShow);
}

void CRStatusBar::vShowInfoPane3D(bool bShow) {
  m_bInfoVisible3D = bShow;
  vSetInfoPane(bShow);
}

void CRStatusBar::vApplyInfoPane() { vSetInfoPane(m_bInfoVisible); }

void CRStatusBar::vApplyInfoPane3D() { vSetInfoPane(m_bInfoVisible3D); }

// The info pane's width is computed from the setting, so it is 0 while hidden; an unknown pane
// also gives 0.
int CRStatusBar::nGetPaneWidth(int nPane) const {
  if (nPane == 1) return nInfoPaneWidth(m_nInfoWidth, width(), m_bInfoShown);
  return nPane == 0 || nPane == 2 || nPane == 3 ? m_pPanes[nPane]->width() : 0;
}

int CRStatusBar::nOnSetText(const CString& text) {
  if (!m_bShowText) return 0;
  m_pPanes[0]->setText(StatusBarToQ(text));
  // Paints now, because a busy caller may not return to the event loop for some time.
  m_pPanes[0]->repaint();
  return 0;
}

CString CRStatusBar::sGetPaneText(int nPane) const {
  if (nPane < 0 || nPane > 3) return CString();
  return CString(m_pPanes[nPane]->text().toUtf8().toStdString());
}

void CRStatusBar::vSetPaneText(int nPane, const CString& text) {
  if (nPane < 0 || nPane > 3) return;
  m_pPanes[nPane]->setText(StatusBarToQ(text));
}

CRect CRStatusBar::rcGetPaneRect(int nPane) const {
  if (nPane < 0 || nPane > 3) return {};
  const QRect g = m_pPanes[nPane]->geometry();
  return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void CRStatusBar::vAttachToFrame(QMainWindow* pFrame) {
  if (pFrame) pFrame->installEventFilter(this);
}

bool CRStatusBar::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() == QEvent::StatusTip) {
    nOnSetText(CString(static_cast<QStatusTipEvent*>(pEvent)->tip().toUtf8().toStdString()));
    // Consuming the event keeps QMainWindow from showing the tip itself as a temporary message,
    // which would cover pane 0.
    return true;
  }
  return QStatusBar::eventFilter(pWatched, pEvent);
}

void CRStatusBar::vOnInfoPaneMenu() {
  CGContextMenu menu(kIdInfoPaneMenu, this);
  if (menu.nTrackContextMenu(this) == kIdInfoSettings) vOpenInfoSettingsDialog(window());
}

void CRStatusBar::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton && m_pPanes[1]->isVisible() &&
      m_pPanes[1]->geometry().contains(pEvent->position().toPoint())) {
    vOnInfoPaneMenu();
    return;
  }
  QStatusBar::mouseReleaseEvent(pEvent);
}

void CRStatusBar::resizeEvent(QResizeEvent* pEvent) {
  QStatusBar::resizeEvent(pEvent);
  // The pane's width is a share of the bar's, so it has to be recomputed on every resize.
  m_pPanes[1]->setFixedWidth(nInfoPaneWidth(m_nInfoWidth, width(), m_bInfoShown));
}

// The registered bar wins; otherwise the first main window with a status bar as direct child
// supplies it. The result can be null.
CRStatusBar* CRStatusBar::pGetMain() {
  if (MainBar()) return MainBar();
  for (QWidget* pTop : QApplication::topLevelWidgets()) {
    if (auto* pFrame = qobject_cast<QMainWindow*>(pTop)) {
      if (auto* pBar = pFrame->findChild<CRStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) return pBar;
    }
  }
  return nullptr;
}

void CRStatusBar::vSetMain(CRStatusBar* pBar) { MainBar() = pBar; }

// --- CProgressBar -------------------------------------------------------------------

CProgressBar::CProgressBar() = default;

CProgressBar::CProgressBar(const CString& text, int nSize, int nMax, bool bSmooth, int nPane) {
  bCreate(text, nSize, nMax, bSmooth, nPane);
}

CProgressBar::~CProgressBar() {
  if (m_bCancelEnabled) qApp->removeEventFilter(this);
  if (!m_pBar) return;
  hide();
  // Pane 0 returns to the idle message; another pane gets back the text saved in bCreate.
  m_pBar->vSetPaneText(m_nPane, m_nPane == 0 ? sLoadString(kIdsIdleMessage) : m_sPrevious);
  m_pBar->repaint();
}

// Order matters here: reparenting hides a widget, so show() comes after it, and the pane's old
// text is saved before bResize overwrites it with the progress text.
bool CProgressBar::bCreate(const CString& text, int nSize, int nMax, bool bSmooth, int nPane) {
  CRStatusBar* pBar = CRStatusBar::pGetMain();
  if (!pBar) return false;
  m_pBar = pBar;
  setParent(pBar);
  vSetDlgCtrlId(this, 1);
  setTextVisible(false);
  // A block bar where the style has one; smooth otherwise.
  setProperty("smooth", bSmooth);
  setRange(0, nMax);
  setValue(0);
  m_nStep = 1;
  show();
  m_sText = text;
  m_nSize = nSize;
  m_nPane = nPane;
  m_sPrevious = pBar->sGetPaneText(nPane);
  m_sinceEvents.start();
  bResize();
  return true;
}

bool CProgressBar::bSetRange(int nLower, int nUpper, int nStep) {
  if (!m_pBar) return false;
  // Read before setRange, since QProgressBar resets its value when the new range excludes it.
  // Position 80 moved to the range 0 to 50 ends at 50.
  const int nPos = value();
  setRange(nLower, nUpper);
  // The position stays, within the new range.
  setValue(std::clamp(nPos, nLower, std::max(nLower, nUpper)));
  m_nStep = nStep;
  return true;
}

void CProgressBar::vSetStep(int nStep) {
  if (!m_pBar) return;
  show();
  m_nStep = nStep;
}

void CProgressBar::vStepIt() {
  if (!m_pBar) return;
  show();
  int nNew = value() + m_nStep;
  // Past the end the bar starts over, as the progress control does.
  if (nNew > maximum()) nNew = minimum() + (nNew - maximum());
  setValue(nNew);
  vKeepResponsive(false);
}

void CProgressBar::vSetPos(int nPos) {
  if (!m_pBar) return;
  // QProgressBar ignores values outside its range, so clamping makes 120 of 100 show as full.
  setValue(std::clamp(nPos, minimum(), maximum()));
  vKeepResponsive(false);
}

// Rewrites the pane text and lays the bar beside it; the geometry is touched only when the
// rectangle differs from the last one. Fails before bCreate has found a status bar.
bool CProgressBar::bResize() {
  if (!m_pBar) return false;
  if (isVisible()) {
    m_pBar->vSetPaneText(m_nPane, m_sText);
    m_pBar->repaint();
  }
  const QFontMetrics metrics(m_pBar->font());
  const CRect r = rcProgressBarRect(m_pBar->rcGetPaneRect(m_nPane), metrics.horizontalAdvance(StatusBarToQ(m_sText)),
                                    metrics.horizontalAdvance(QStringLiteral(" ")), !m_sText.IsEmpty(), m_nSize);
  if (!(r == m_rcLast)) {
    setGeometry(r.left, r.top, r.Width(), r.Height());
    m_rcLast = r;
  }
  return true;
}

void CProgressBar::vEnableCancel() {
  if (m_bCancelEnabled) return;
  m_bCancelEnabled = true;
  // Installed on the application, the filter sees the input of every window, not just this
  // widget's. The destructor removes it.
  qApp->installEventFilter(this);
}

// Runs events before reading the flag, so a loop that merely polls this still notices Escape.
bool CProgressBar::bIsCancelled() {
  vKeepResponsive(false);
  return m_bCancelled;
}

void CProgressBar::vKeepResponsive(bool bForce) {
  if (!bForce && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventInterval) return;
  // Restarted before events run, so a nested call from a handler returns early within the
  // interval.
  m_sinceEvents.restart();
  // Painting always goes through; user input only where Escape may cancel,
  // and then the filter lets nothing but Escape reach the windows.
  QCoreApplication::processEvents(m_bCancelEnabled ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool CProgressBar::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::KeyPress:
      // Escape is recorded and swallowed like the other keys; events outside the listed input
      // types, such as paints and timers, pass through.
      if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) m_bCancelled = true;
      return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return QProgressBar::eventFilter(pWatched, pEvent);
  }
}

namespace {

class CRStatusBarReport : public CRProgressReport {
 public:
  explicit CRStatusBarReport(CProgressBar* pBar) : m_pBar(pBar) {}
  // The report owns the bar, and deleting it restores the pane text. If the status bar already
  // destroyed its child, the pointer is null and the delete does nothing.
  ~CRStatusBarReport() override { delete m_pBar.data(); }
  void vSetPos(int nPos) override {
    if (m_pBar) m_pBar->vSetPos(nPos);
  }
  void vStepIt() override {
    if (m_pBar) m_pBar->vStepIt();
  }
  bool bIsCancelled() override { return m_pBar && m_pBar->bIsCancelled(); }

 private:
  // The status bar may go first (the main window closing during the work).
  QPointer<CProgressBar> m_pBar;
};

}  // namespace

// Returns null when there is no main status bar, so callers must check. The bar takes the full
// remaining width of pane 0, and ownership passes to the report only after creation succeeds.
std::unique_ptr<CRProgressReport> CRStatusBarProgress::pStart(const CString& text, int nMax, bool bCancellable) {
  auto pBar = std::make_unique<CProgressBar>(text, 100, nMax, false, 0);
  if (!pBar->bIsCreated()) return nullptr;
  if (bCancellable) pBar->vEnableCancel();
  return std::make_unique<CRStatusBarReport>(pBar.release());
}
