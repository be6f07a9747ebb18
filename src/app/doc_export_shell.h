// The shell's side of the document's new-project and export commands: the
// dialogs the document reaches through its hooks, and what is told to the
// user afterwards.
#pragma once

#include "platform/tstring.h"

class CVogDoc;
class QWidget;

// Installs the new-project dialog, the viewer-package options dialog and the
// export file dialog behind the document's hooks. Called by the program's root.
void vInstallDocDialogs();

// The viewer-package export of a project window: the options dialog, the
// package, and a message when a part of it could not be written. False when
// cancelled or when no package was written.
bool bDocExportViewerPackage(CVogDoc& doc, const CString& path);
