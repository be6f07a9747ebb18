// The program's root, for the document: what the shell, its dialogs, its
// windows and the current command answer the document (document/doc_shell.h,
// document/doc_frames.h).
#pragma once

#include <vector>

#include "wiring/hooks.h"

// Installs the shell's services of the document. Idempotent.
void vInstallDocumentShell();
