#pragma once

// Installs what the application shell serves to the libraries below it: the
// plan view's links and the current command. (What the shell answers the
// document is installed by the program's composition root.) The composition root (vInstallProgram) calls it
// after installing the libraries below the shell. Idempotent.
void vInstallApp();

// Part of vInstallApp: the main frame as the target of the command-entry
// bar's keys, and the list forms' share of the selection commands.
void vInstallShellLinks();
// Whether the command-entry bar's keys have their target (the main frame).
bool bHasEntryKeyTarget();
// What the shell waits for, asked by the program's hook table: the truss
// lists' list-form factory and the regression-test runner's two entries.
bool bHasListFormFactory();
bool bHasBatchRunner();
bool bHasTestScriptRunner();
// Whether the printing has installed the plan view's print preview.
bool bHasPrintPreviewRunner();
