// What the windows fill in of the document's own seams (its hook tables, its
// frame link, the active document and its dialogs), moved here unchanged from
// the shell's former install functions. Called by vInstallShellServices.
// Idempotent.
#pragma once

void vInstallDocumentPartsOfShell();
