/*
 * Passes the view and document requests on to the widget link, answering false without one, and
 * does the window, mouse, cursor and page work directly through Qt. No function keeps state
 * between calls. ptWrapCursor adds the cursor move to the plain arithmetic of ptWrapPoint.
 */
#include "widgets/window_utils.h"

#include <QApplication>
#include <QCursor>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "widgets/widget_link.h"

void vSendToAllViews(bool bPost, UINT nMessage, std::uintptr_t wParam, std::intptr_t lParam) {
  if (CRWidgetLink* pLink = TRService<CRWidgetLink>::Get()) pLink->vSendToAllViews(bPost, nMessage, wParam, lParam);
}

bool bFindDocument(const CString& path, bool bActivate) {
  CRWidgetLink* pLink = TRService<CRWidgetLink>::Get();
  return pLink && pLink->bFindDocument(path, bActivate);
}

// Without a link, x and y keep the caller's values.
bool bCursorInView(double& x, double& y) {
  CRWidgetLink* pLink = TRService<CRWidgetLink>::Get();
  return pLink && pLink->bCursorInView(x, y);
}

void vBringToForeground(QWidget* pOwn, QWidget* pTarget) {
  if (!pOwn || !pTarget || QApplication::activeWindow() == pTarget->window()) return;
  pTarget->window()->raise();
  pTarget->window()->activateWindow();
}

void vBringClassToForeground(const char* pszClassName, QWidget* pTarget) {
  if (!pTarget || !pszClassName) return;
  for (QWidget* pTop : QApplication::topLevelWidgets()) {
    // inherits() also matches subclasses of the named class, and the first match ends the search.
    if (pTop->inherits(pszClassName)) {
      vBringToForeground(pTop, pTarget);
      return;
    }
  }
}

void vWaitMouseRelease() {
  while (QGuiApplication::mouseButtons() & Qt::LeftButton) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  // What the mouse did meanwhile is not acted on.
  QCoreApplication::removePostedEvents(nullptr, QEvent::MouseMove);
  QCoreApplication::removePostedEvents(nullptr, QEvent::MouseButtonPress);
  QCoreApplication::removePostedEvents(nullptr, QEvent::MouseButtonRelease);
  QCoreApplication::removePostedEvents(nullptr, QEvent::MouseButtonDblClick);
}

// With a client range of 0 to 100 and a margin of 5 the limits are 5 and 95: 3 becomes 95, 97
// becomes 5 and 50 stays.
CPoint ptWrapPoint(int x, int y, const CRect& rcClient, int nMargin) {
  CRect r = rcClient;
  r.InflateRect(-nMargin, -nMargin);
  if (y <= r.top)
    y = r.bottom;
  else if (y >= r.bottom)
    y = r.top;
  if (x <= r.left)
    x = r.right;
  else if (x >= r.right)
    x = r.left;
  return {x, y};
}

// x and y are relative to the widget, since its rectangle starts at 0, 0; mapToGlobal turns the
// result into the screen position that setPos takes.
CPoint ptWrapCursor(int x, int y, QWidget* pWnd, int nMargin) {
  if (!pWnd) return {x, y};
  const CPoint p = ptWrapPoint(x, y, CRect(0, 0, pWnd->width(), pWnd->height()), nMargin);
  if (p.x != x || p.y != y) QCursor::setPos(pWnd->mapToGlobal(QPoint(p.x, p.y)));
  return p;
}

CRect rcGetPrintableArea(int nOrientation) {
  QPrinter printer(QPrinterInfo::defaultPrinter());
  printer.setPageOrientation(nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  // Adding 0.5 before the cast rounds to the nearest tenth: 200.04 mm gives 2000 and 200.06 mm
  // gives 2001.
  const int nWidth = static_cast<int>(mm.width() * 10.0 + 0.5);
  const int nHeight = static_cast<int>(mm.height() * 10.0 + 0.5);
  return CRect(0, 0, nWidth, -nHeight);
}
