// The program's root, for the document: what the shell, its dialogs, its
// windows and the current command answer the document (document/doc_shell.h,
// document/doc_frames.h).
#pragma once

#include <vector>

#include "wiring/hooks.h"

class CRDocCommandServices;

// Installs the shell's services of the document. Idempotent.
void vInstallDocumentShell();
// The program's link from the document to the current command (undo asks
// it, and an undo's reload reaches the command engine through it), as
// vInstallDocumentShell installs it: for the tests that undo while a command
// runs without installing the rest of the shell.
CRDocCommandServices& ProgramCommandLink();
