// The shell's side of the document's new-project and export commands: the
// dialogs the document reaches through its hooks (the composition root
// installs them), and what is told to the user afterwards.
#pragma once

#include "platform/tstring.h"

class CVogDoc;
class QWidget;
struct CRNewProjectChoice;
struct CRViewerPackageOptions;

// The new-project dialog on the choice; false when cancelled.
bool bRunNewProjectDialog(CRNewProjectChoice& choice);
// The viewer-package options dialog of a project; false when cancelled.
bool bRunViewerPackageOptions(CVogDoc& doc, CRViewerPackageOptions& options);
// The export file dialog in the folder; false when cancelled or no file was chosen.
bool bChooseExportFile(const CString& sDefExt, const CString& sFileName, const CString& sFilter, const CString& sFolder,
                       CString& sChosen);

// The viewer-package export of a project window: the options dialog, the
// package, and a message when a part of it could not be written. False when
// cancelled or when no package was written.
bool bDocExportViewerPackage(CVogDoc& doc, const CString& path);
