#pragma once

// Installs what the application shell serves to the libraries below it: the
// plan view's links, the document hooks the shell answers (window settings,
// temporary saves, the window-title option, quitting) and the active
// document and command. The composition root (vInstallProgram) calls it
// after installing the libraries below the shell. Idempotent.
void vInstallApp();

// Part of vInstallApp: the main frame as the target of the command-entry
// bar's keys, and the list forms' share of the selection commands.
void vInstallShellLinks();
// Part of vInstallApp: the start-up's batch and test script go to the main
// frame and the regression-test runner (app/regression_link.h).
void vInstallRegressionRunner();
// Whether the command-entry bar's keys have their target (the main frame).
bool bHasEntryKeyTarget();
// Asked by the program's hook table: the truss lists' list-form factory (it
// waits for them) and the regression-test runner's two entries.
bool bHasListFormFactory();
bool bHasBatchRunner();
bool bHasTestScriptRunner();
// Whether the printing has installed the plan view's print preview.
bool bHasPrintPreviewRunner();
