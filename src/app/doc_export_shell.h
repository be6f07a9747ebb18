// The shell's side of the document's new-project and export commands: the
// dialogs the document reaches through its dialog services, and what is told
// to the user afterwards.
#pragma once

#include "document/doc_shell.h"
#include "platform/tstring.h"

class CVogDoc;
class QWidget;
struct CRNewProjectChoice;
struct CRViewerPackageOptions;

// The new-project dialog, the viewer-package options dialog and the export
// file dialog, as the document asks for them; the program's root installs it.
class CRAppDocDialogs : public CRDocDialogServices {
 public:
  bool bNewProjectDialog(CRNewProjectChoice& choice) override;
  bool bChooseExportFile(const CVogDoc& doc, const CString& sDefExt, const CString& sFileName, const CString& sFilter,
                         const CString& sFolder, CString& sChosen) override;
  bool bViewerPackageOptions(CVogDoc& doc, CRViewerPackageOptions& options) override;
};

// The viewer-package export of a project window: the options dialog, the
// package, and a message when a part of it could not be written. False when
// cancelled or when no package was written.
bool bDocExportViewerPackage(CVogDoc& doc, const CString& path);
