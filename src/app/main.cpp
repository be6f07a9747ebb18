#include <QApplication>
#include <QLabel>
#include <clocale>

#include "app/app_version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Numbers in files and on screen always use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  QLabel label(QString("Tegvald Viewer %1").arg(pszProgramVersion()));
  label.resize(480, 320);
  label.show();
  return app.exec();
}
