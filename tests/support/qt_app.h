// The one Qt application object of a test executable (offscreen in tests).
// Made on first use and kept to the end of the process, so widgets, fonts and
// the clipboard work in every test that asks for it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

inline QApplication& TestQtApp() {
  static int argc = 1;
  static char name[] = "tegvald-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance());
    return existing ? existing : new QApplication(argc, argv);
  }();
  return *app;
}

// Delivers posted events for a while, as the event loop would.
inline void vPumpEvents(int nMs) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  } while (timer.elapsed() < nMs);
}
