// The questions and dialogs of a project's life cycle. The document answers
// what has to be asked (names, filters, whether a save needs a name); these
// functions ask the user through the message and file dialogs, then let the
// document do the work. Tests answer them with CRScriptedMessages and a file
// dialog driver.
#pragma once

#include "platform/tstring.h"
#include "widgets/file_dialog.h"

class CVogDoc;
class QWidget;

// The save-as dialog of a project: the project files first, then one entry
// per older format. The filter index (1-based, as the framework counts) picks
// the format: index n saves with save-as key nGetVersionKeyAt(n).
class CRProjectSaveAsDlg : public CFileDialogEx {
 public:
  CRProjectSaveAsDlg(const CVogDoc& doc, QWidget* pParent = nullptr);
  ~CRProjectSaveAsDlg() override;
  // Set before the run from the document's save-as key; read back after it.
  int m_nFilterIndex = 1;
  // The save-as key of the chosen filter entry.
  int nGetChosenKey() const;

 protected:
  void vPrepare(QFileDialog& dialog) override;
  void OnAccepted() override;
};

// Before a changed project closes: "Save changes to <name>?" with Yes, No and
// Cancel. True when the project may close: unchanged, No, or Yes with a save
// that succeeded. Cancel, and a failed save (reported), keep it open.
bool bDocSaveModified(CVogDoc& doc, QWidget* pParent = nullptr);

// The save command: under the project's path, or through the save-as dialog
// when it has no name yet, its file is read-only or it lives in a viewer
// package's unpack folder (which goes when it closes). A failed backup is
// reported and the save goes on; a failed save is reported. True when saved.
bool bDocFileSave(CVogDoc& doc, QWidget* pParent = nullptr);

// Tells the user what came of a save: a backup that could not be made (the
// save went on) and a save that failed, with the reason. Answers bSaved.
bool bDocReportSave(const CVogDoc& doc, bool bSaved);

// The save-as command: the dialog, then the save in the chosen format under
// the new path (the lock moves with it). False when cancelled or failed.
bool bDocFileSaveAs(CVogDoc& doc, QWidget* pParent = nullptr);

// After a project was opened: tells the user when a retired design code was
// replaced (message 62188 with both codes' names).
void vDocReportAfterOpen(const CVogDoc& doc);
