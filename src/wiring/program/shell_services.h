// The window libraries' services to the libraries below them, as the
// program's composition root installs them: one function per providing
// library (the tests of a library install the providers their fixtures need),
// all of them in vInstallShellServices (part of vInstallProgram), and their
// rows of the start-up check.
#pragma once

#include <vector>

#include "platform/service.h"

// The program's answers to the platform: questions in Qt message boxes, the
// zip packages' reports in the program's log.
void vInstallPlatformServices();
// The clipboard's pictures and the status bar's progress.
void vInstallWidgetServices();
// The plan views' links (model, drawing, commands, snapshot dialog).
void vInstallViewServices();
// The off-screen context of the 3-D pictures: the window system's.
void vInstallView3DServices();
// The property dialogs, the wall sheet, the line-type editor and the text
// dialog's tables.
void vInstallDialogServices();
// The shell's links (widgets, command entry, trusses' test flags, the
// regression-test runner). (What the shell serves the document:
// wiring/program/document_shell.h.)
void vInstallAppServices();
// All of the above.
void vInstallShellServices();

// Every interface the window libraries and the platform's services declare:
// installed, or what it waits for.
std::vector<CRServiceState> ShellServiceStates();
