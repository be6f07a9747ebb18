#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "app/app_version.h"
#include "app/exception_report.h"
#include "app/vogapp.h"
#include "platform/crash_log.h"
#include "platform/paths.h"
#include "platform/qt/wheel_hook.h"
#include "util/pathutil.h"
#include "wiring/hooks.h"
#include "wiring/program/install_program.h"

int main(int argc, char** argv) {
  // A crash from here on leaves an entry in the crash log: in the INI folder
  // until the settings name the root folder.
  vInitCrashLog(pszProgramVersion(), CString());
  vInstallCrashFilter();
  CRApplication qtApp(argc, argv);
  QApplication::setApplicationName("Tegvald");
  // The settings' default folders are drive paths ("c:\vog\settings"); without a
  // drive root of the user's choosing they go under the user's own one, not to
  // the root of the file system.
  if (const char* pszRoot = std::getenv("TEGVALD_DRIVE_ROOT"); !pszRoot || !*pszRoot) {
    const CString sRoot = sGetUserDriveRoot();
    if (bCreateFolderTree(sRoot)) vSetDriveRoot(sRoot);
  }
  // Numbers in files and on screen always use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  // Every service and link, before anything can use one; a missing one is
  // named in the log, and so is every one still waiting for its subsystem,
  // and every step of the design exchange that still waits.
  vInstallProgram();
  bCheckServices(ProgramServiceStates());
  vReportWaitingSteps();
  vReportHollowAnswers();

  CVogApp app;
  if (!app.InitInstance(argc, argv)) {
    app.ExitInstance();
    // A second instance that handed its files over ends normally (it never
    // loads the catalogue).
    return (app.m_bHandedOver || app.m_bResLoaded) && !app.m_bStartFailed ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  vInitCrashLog(pszProgramVersion(), sGetDirectorySetting("Root"));
  vSetWheelHook(true);
  const int nResult = QApplication::exec();
  vSetWheelHook(false);
  app.ExitInstance();
  // A regression run that found differences ends the program with its own status.
  return nResult != 0 ? nResult : app.m_nExitStatus;
}
