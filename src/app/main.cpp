#include <QApplication>
#include <QLabel>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/app_version.h"
#include "platform/messages.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/wheel_hook.h"
#include "platform/resources.h"
#include "platform/zipfile.h"
#include "roof/install.h"
#include "util/log.h"
#include "walls/install.h"

namespace {

// Whether a message box can be shown: QApplication aborts without a display.
bool bHasDisplay() {
  const CString sPlatform(std::getenv("QT_QPA_PLATFORM"));
  if (sPlatform.Find("offscreen") >= 0 || sPlatform.Find("minimal") >= 0) return false;
  return !CString(std::getenv("DISPLAY")).IsEmpty() || !CString(std::getenv("WAYLAND_DISPLAY")).IsEmpty();
}

// The program cannot run without its texts: say so on the screen when there is
// one, and always on standard error.
void vReportMissingCatalogue(int& argc, char** argv, const CString& sCatalogue) {
  const CString sText = "Unable to find " + sCatalogue + ".";
  std::fprintf(stderr, "%s\n", sText.c_str());
  if (!bHasDisplay()) return;
  QApplication app(argc, argv);
  CRQtMessages messages;
  nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
}

}  // namespace

int main(int argc, char** argv) {
  // The string catalogue holds every text the program shows.
  const CString sCatalogue = sCatalogueFileFor(kDefaultResourceLibrary);
  if (!bLoadCatalogue(sCatalogue)) {
    vReportMissingCatalogue(argc, argv, sCatalogue);
    return EXIT_FAILURE;
  }

  // The model libraries' records and hooks (until the composition root installs them all).
  vInstallWalls();
  vInstallRoof();

  QApplication app(argc, argv);
  // Numbers in files and on screen always use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  CRQtMessages messages;
  vSetWheelHook(true);
  // Refused or failed archive entries go to the program's log.
  pSetZipLogSink([](const CString& sLine) { vWriteLog(0, sLine); });

  QLabel label(QString("Tegvald Viewer %1").arg(pszProgramVersion()));
  label.resize(480, 320);
  label.show();
  const int nResult = app.exec();
  vSetWheelHook(false);
  return nResult;
}
