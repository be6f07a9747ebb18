// Autosave and numbered backups. The main frame's one-minute timer counts the
// minutes; every interval it saves the active project, when it changed since
// the last autosave, to its temporary save file (the project's name with
// ".$$$") and lists that file in the program INI, so that the next start can
// reopen it after a crash. The project counts as saved by the autosave only
// when the whole file was written; the last safety copy stays until a new one
// is whole. A copy that cannot be written (a full disk, a read-only folder) is
// told to the user once, with the reason; the following intervals try again
// without a word until that copy is saved or the user saves the project.
//
// Numbered backups: when the document saves, the file it replaces becomes
// base.X, the former base.X becomes base.1.X, and older ones move up one
// number, the oldest beyond the number kept being deleted. They move only
// once the new file is whole, so a save that fails leaves them as they were.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/tstring.h"
#include "platform/types.h"

class CVogDoc;

// The message of a safety copy that could not be saved (told once, with the reason).
inline constexpr UINT kIdsSafetyCopyFailed = 64716;

// The save settings exchanged with the preferences page, in order.
struct CRSaveSettings {
  int bUndo = 1;
  int nUndoSteps = 10;
  int bBackups = 1;
  int bAutosave = 1;
  int nAutosaveMinutes = 3;
  int nBackupsKept = 5;
};

class CRAutosave {
 public:
  enum class EResult { waiting, skipped, saved, failed };

  // Reads the four settings the frame keeps (5/51, 5/50, 5/52, 5/56).
  CRAutosave();

  // One tick of the minute timer. pDoc is the document of the active child
  // frame (null without one); fnStatus(true) before the write and
  // fnStatus(false) after it let the frame show and restore its status text;
  // fnSaveOpenDocuments records the open projects first.
  EResult eTick(CVogDoc* pDoc, const std::function<void(bool)>& fnStatus,
                const std::function<void()>& fnSaveOpenDocuments);
  // Store: the record goes to the document's undo stack and this object, and
  // all six settings are written; load fills the record from the same places.
  void vExchangeSaveSettings(bool bStore, CRSaveSettings& settings, CVogDoc* pDoc);

  int m_bAutosave;
  int m_bBackups;
  short m_nMinutes;
  int m_nBackupsKept;
  short m_nCounter = 0;

 private:
  // Tells the failure of the safety copy sCopy, unless it was told already.
  void vReportFailure(const CString& sCopy, const CString& sReason);

  // The safety copies whose failure the user was told, each until it is
  // saved or its project is.
  std::set<std::string> m_toldFailures;
};

// Writes the project to the file through a temporary file beside it and a
// rename; false (and the file as it was) when any part of the write failed,
// with the reason in *pReason when given.
bool bWriteProjectCopy(CVogDoc& doc, const CString& sPath, CString* pReason = nullptr);
// Moves the project file aside as its newest backup and ages the older ones.
// A rename or delete that fails raises CFileException.
void vRotateBackups(const CString& sPath, int nKept);
// As above, with sPrevious becoming the newest backup in place of the project
// file: the file a save has just replaced, kept under a second name (empty:
// none, the save made the project's first file).
void vRotateBackups(const CString& sPath, int nKept, const CString& sPrevious);
