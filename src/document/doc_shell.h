// What the document needs of the program's shell: the application and its
// main frame, the dialogs the document's commands open, and the current
// command. Like the model's services (document/doc_services.h) they are
// seams of platform/service.h, installed by the program's composition root;
// a program without windows (the tests, the sample generator) leaves them
// out or installs stand-ins, and the document does without them.
//
// The document's windows themselves are reached through CRDocFrameLink
// (document/doc_frames.h).
#pragma once

#include <vector>

#include "document/doc_export.h"
#include "document/doc_new.h"
#include "platform/service.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CObject;
class CVogDoc;

class CRDocShellServices {
 public:
  static constexpr const char* kServiceName = "document <- shell";
  virtual ~CRDocShellServices() = default;
  // The document of the main frame's active child window; null without one.
  virtual CVogDoc* pGetActiveDocument() = 0;
  // Removes the temporary save file of a project path (and its entry in the
  // list of temporary saves).
  virtual void vRemoveTempSave(const CString& sPath) = 0;
  // Window titles: whether option flag 14 (append the design code) is on.
  virtual bool bAppendCodeOption() = 0;
  // The program quits with the exit code.
  virtual void vQuitApplication(int nExitCode) = 0;
  // The numbered backups of a project path rotated when a save has put its
  // new file in place (CMainFrame::vRotateBackups): sPrevious, the file the
  // save replaced kept under a second name, becomes the newest backup (empty:
  // there was none). Raises the framework's file exception when a rename or
  // delete fails.
  virtual void vRotateBackups(const CString& sPath, const CString& sPrevious) = 0;
  // Whether a test flag of the main frame is set.
  virtual bool bTestFlag(int nFlag) = 0;
  // The value of a test flag of the main frame; a shell that only knows
  // whether a flag is set answers 1 or 0.
  virtual int nGetTestFlag(int nFlag) { return bTestFlag(nFlag) ? 1 : 0; }
  // Text in pane 0 of the main frame's status bar.
  virtual void vSetStatusText(const CString& sText) = 0;
  // A command posted to the main window.
  virtual void vPostCommand(UINT nCommand) = 0;
  // The warning that two trusses of one mark lie on each other; true when the
  // user asked not to be warned again.
  virtual bool bChamferWarning(const CString& sText) = 0;
};

// A shell that is not there: no active document, no flags, nothing shown.
// Stand-ins of tests and batch tools derive from it and answer what they need.
class CRNoDocShell : public CRDocShellServices {
 public:
  CVogDoc* pGetActiveDocument() override { return nullptr; }
  void vRemoveTempSave(const CString&) override {}
  bool bAppendCodeOption() override { return false; }
  void vQuitApplication(int) override {}
  void vRotateBackups(const CString&, const CString&) override {}
  bool bTestFlag(int) override { return false; }
  void vSetStatusText(const CString&) override {}
  void vPostCommand(UINT) override {}
  bool bChamferWarning(const CString&) override { return false; }
};

// The dialogs the document's commands open. The document asks nobody itself:
// the program's root installs the real dialogs, tests install scripted stand-ins.
class CRDocDialogServices {
 public:
  static constexpr const char* kServiceName = "document <- dialogs";
  virtual ~CRDocDialogServices() = default;
  // The new-project dialog: starts with the base folder in sProjectFolder and
  // the names empty; false unless it ended with OK.
  virtual bool bNewProjectDialog(CRNewProjectChoice& choice) = 0;
  // A save dialog for an export file of a project (its folder is the dialog's
  // project place): default extension, proposed file name, filter and initial
  // folder go in; false when cancelled, else the chosen path.
  virtual bool bChooseExportFile(const CVogDoc& doc, const CString& sDefExt, const CString& sFileName,
                                 const CString& sFilter, const CString& sFolder, CString& sChosen) = 0;
  // The viewer-package options dialog; false unless it ended with OK.
  virtual bool bViewerPackageOptions(CVogDoc& doc, CRViewerPackageOptions& options) = 0;
};

// No dialogs: every one is cancelled. Stand-ins derive from it.
class CRNoDocDialogs : public CRDocDialogServices {
 public:
  bool bNewProjectDialog(CRNewProjectChoice&) override { return false; }
  bool bChooseExportFile(const CVogDoc&, const CString&, const CString&, const CString&, const CString&,
                         CString&) override {
    return false;
  }
  bool bViewerPackageOptions(CVogDoc&, CRViewerPackageOptions&) override { return false; }
};

// The main frame's current command.
class CRDocCommandServices {
 public:
  static constexpr const char* kServiceName = "document <- commands";
  virtual ~CRDocCommandServices() = default;
  // Whether the current command allows undo, and lets the object be deleted.
  virtual bool bCommandAllowsUndo() = 0;
  virtual bool bCommandMayDelete(CObject* pObject) = 0;
  // An undo restore begins: the current command is told and put aside with the
  // active view's input; it ends: both are given back and the command is told.
  virtual void vBeforeReload(CVogDoc& doc) = 0;
  virtual void vAfterReload(CVogDoc& doc) = 0;
  // After undo and redo: the current command refreshed when it needs it and
  // the layer bar refilled.
  virtual void vRefreshAfterUndo(CVogDoc& doc) = 0;
};

// ------------------------------------------------------------ caches, new projects, previews

// Clearing the contents: the program-wide integer list of the insert-variable
// menu and the print layouts freed.
class CRDocCacheServices {
 public:
  static constexpr const char* kServiceName = "document <- widget caches";
  virtual ~CRDocCacheServices() = default;
  virtual void vFreeCaches() = 0;
};

// The main frame's follow-up of a new project (input-tool link, imported
// settings, archiving new projects), posted to run once the project's window exists.
class CRDocNewProjectServices {
 public:
  static constexpr const char* kServiceName = "document <- new-project follow-up";
  virtual ~CRDocNewProjectServices() = default;
  virtual void vNewProjectFollowUp(CVogDoc& doc) = 0;
};

// A new wall type from the wall-type dialog; null when it was cancelled.
class CRDocWallTypeDialog {
 public:
  static constexpr const char* kServiceName = "document <- wall-type dialog";
  virtual ~CRDocWallTypeDialog() = default;
  virtual CObject* pNewWallType(CVogDoc& doc) = 0;
};

// The project file's second preview picture: the elevation of the first
// truss chosen in the active window's truss list that counts (trusses of no
// count are passed over), drawn alone at the offset (0.1 mm) into the
// picture's device. Draws nothing when there is no such truss or it has no
// designed members.
class CDC;
class CRDocPreviewServices {
 public:
  static constexpr const char* kServiceName = "document <- truss preview picture";
  virtual ~CRDocPreviewServices() = default;
  virtual void vCreateTrussPreview(CVogDoc& doc, CDC& dc, CPoint ptOffset) = 0;
};
