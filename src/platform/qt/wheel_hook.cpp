/*
 * Redirects vertical wheel turns over a spreadsheet widget to its vertical scroll bar. An event
 * filter on the application object sees each event before its target does and passes it to
 * nWheelHookProc, whose 1 stops the event there and whose 0 lets it go on.
 */
#include "platform/qt/wheel_hook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

namespace {

constexpr const char* kSpreadClass = "va32Spread25";

bool bIsSpread(const QObject* pObject) {
  // Either name is enough, so a plain scroll area can be marked through its object name.
  return QString::fromLatin1(pObject->metaObject()->className())
                 .compare(QLatin1String(kSpreadClass), Qt::CaseInsensitive) == 0 ||
         pObject->objectName().compare(QLatin1String(kSpreadClass), Qt::CaseInsensitive) == 0;
}

// The spreadsheet a wheel event is meant for: the target itself, or the scroll
// area whose viewport the target is (Qt hands wheel turns to the viewport first).
QAbstractScrollArea* pSpreadOf(QObject* pTarget) {
  auto* pArea = qobject_cast<QAbstractScrollArea*>(pTarget);
  if (pArea == nullptr && pTarget->parent() != nullptr) {
    auto* pParent = qobject_cast<QAbstractScrollArea*>(pTarget->parent());
    // Other children of the scroll area, such as its scroll bars, do not match and keep their own
    // wheel handling.
    if (pParent != nullptr && pParent->viewport() == pTarget) pArea = pParent;
  }
  return pArea != nullptr && bIsSpread(pArea) ? pArea : nullptr;
}

class CRWheelHook : public QObject {
 public:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override { return nWheelHookProc(pWatched, pEvent) != 0; }
};

std::unique_ptr<CRWheelHook> g_pHook;

}  // namespace

void vSetWheelHook(bool bOn) {
  // Turning the hook on twice installs one filter, and without an application object nothing is
  // installed.
  if (bOn && !g_pHook && QCoreApplication::instance() != nullptr) {
    g_pHook = std::make_unique<CRWheelHook>();
    QCoreApplication::instance()->installEventFilter(g_pHook.get());
  } else if (!bOn && g_pHook) {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(g_pHook.get());
    g_pHook.reset();
  }
}

int nWheelHookProc(QObject* pTarget, QEvent* pEvent) {
  if (pEvent->type() != QEvent::Wheel) return 0;
  const QPoint delta = static_cast<QWheelEvent*>(pEvent)->angleDelta();
  if (delta.y() == 0 && delta.x() != 0) return 0;  // a sideways wheel is not the vertical wheel
  QAbstractScrollArea* pSpread = pSpreadOf(pTarget);
  if (pSpread == nullptr) return 0;
  const QAbstractSlider::SliderAction action =
      delta.y() <= 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
  // Going through the scroll bar's actions keeps its own step size and range limits in force.
  for (int i = 0; i < 3; ++i) pSpread->verticalScrollBar()->triggerAction(action);
  return 1;
}
