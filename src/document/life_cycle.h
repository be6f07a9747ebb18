#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): the life cycle: after opening, saving, closing, and what the
// shell asks about it. The bodies are in document/life_cycle.cpp.
class CDocLifeCycle : public virtual CDocState {
 public:
  // The work after a project was read: design results read back (with the
  // status bar's progress), design statuses converted, derived data refreshed.
  void vAfterOpen();
  // Whether vAfterOpen replaced a retired design code (the shell tells the user).
  bool bCodeReplacedOnOpen() const { return m_bCodeReplacedOnOpen; }
  // Saves under a new path in the format of the save-as key, moving the lock.
  bool bSaveAs(const CString& path, int nVersionKey);
  // The save body of every save command: backup, quotation export and its
  // pricing program, then the project written. False when the write failed
  // (sGetLastSaveError); a failed backup is in sGetBackupError.
  bool vSaveProject();
  const CString& sGetBackupError() const { return m_sBackupError; }
  // The quotation export of the next save is skipped once (the project copy).
  static void vSkipNextQuotationExport();
  // [Version] "VogVersion" and "LastSave" of the design program's general file,
  // and the project's separate pieces there.
  void vStampGeneralKbi();
  // A new project at a path, optionally from a template; false when the
  // template was refused (GetLoadResult says why).
  bool bNewFromTemplate(const CString& path, const CString& sTemplate);
  // Closing: the temporary save goes, a held lock is released, and the project
  // is archived when it was marked for that and the settings agree.
  void OnCloseDocument();

  // ---- What the shell asks the user about the life cycle (the document asks
  // nobody itself; app/doc_questions.* shows the questions).
  // The name the ask-to-save question shows: the path's file name, else the
  // title, else text 61443.
  CString sGetSaveQuestionName() const;
  // Whether the save command must ask for a path (a save-as): the project
  // has no title and no path, its file is read-only, or it lies in a viewer
  // package's unpack folder, which goes when the project closes.
  bool bSaveNeedsNewPath() const;
  bool bPathIsReadOnly() const;
  bool bPathInUnpackFolder() const;
  // The save-as dialog's default name (the title without its design-code
  // suffix, every "*" removed) and initial folder (that of the path).
  CString sGetSaveAsName() const;
  CString sGetSaveAsFolder() const;
  // The file filter of the save-as dialog: the project files, then one entry
  // per older format, in the order of the save-as keys (nGetVersionKeyAt).
  static CString sGetSaveAsFilter();

 protected:
  CDocLifeCycle() = default;
  ~CDocLifeCycle() = default;
};
