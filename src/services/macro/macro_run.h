// A macro run on a document as one change: the document is recorded before
// the run, and a run that stops on an error puts it back as it was (what the
// run created is deleted); a run that succeeds places what it created, moved
// to the reference point when the file asks for it, as one undo step.
//
// The pieces serve the program's macro queue too, which hands the objects to
// the interactive paste command instead of placing them directly.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/tstring.h"
#include "services/macro/macro_reader.h"

class CVogDoc;

// Message texts of the runs (the catalogue's).
inline constexpr UINT IDS_MACRO_CANNOT_OPEN = 64349;
inline constexpr UINT IDS_MACRO_BACKGROUND_WARNING = 62193;
inline constexpr UINT IDS_MACRO_MOVE_TO_ORIGIN = 62185;
// The lines a run skipped or read in part, listed after it; and the line
// that stands for those beyond the list.
inline constexpr UINT IDS_MACRO_LINES_NOTED = 65195;
inline constexpr UINT IDS_MACRO_LINES_MORE = 65196;
// The most lines the message lists; the log has them all.
inline constexpr int kMaxListedMacroLines = 20;
// Common setting: the background-import warning was shown in this project.
inline constexpr int kCommonBackgroundWarned = 259;
// Imported objects nearer to the origin than this are not offered a move.
inline constexpr double kFarFromOrigin = 5000.0;
// The undo step's command id of a macro run (the paste command's).
inline constexpr UINT kMacroUndoCommand = ID_EDIT_PASTE;

struct CRMacroRunResult {
  bool bOk = false;
  CRMacroError error;
  CStringArray asWarnings;
  // The lines the run skipped or read in part, in file order.
  std::vector<CRMacroError> lineNotes;
  int nImportMode = -1;
  int nObjects = 0;  // objects placed (or handed over)
  int nTrusses = 0;  // trusses the truss-macro blocks made
};

// Records the document before a run and either puts it back or keeps the
// run's changes as one undo step. The program-wide chord depths go back too.
class CRMacroTransaction {
 public:
  explicit CRMacroTransaction(CVogDoc& doc);
  ~CRMacroTransaction();
  CRMacroTransaction(const CRMacroTransaction&) = delete;
  CRMacroTransaction& operator=(const CRMacroTransaction&) = delete;
  // Deletes the objects (not in the document) and restores the document.
  void vRollBack(CObArray& objects, CRTrussMacroParserAr& parsers);
  void vCommit();

 private:
  CVogDoc& m_doc;
  int m_bUndoEnabled;
  int m_nTCDepth;
  int m_nBCDepth;
  bool m_bOpen = true;
};

// Deletes objects a run made that never reached the document.
void vDeleteRunObjects(CObArray& objects);

// Runs the file on the document in a transaction: on failure the document is
// back as it was and the result names the line and the reason; on success
// the objects are in the array (not yet in the document).
bool bRunMacroKeep(CVogDoc& doc, const CString& sFile, CObArray& objects, CRTrussMacroParserAr& parsers,
                   CRMacroRunResult& result, CRMacroTransaction& transaction);

// The objects moved by -offset: with a reference point that point; without
// one the point of the objects nearest to the origin, when it lies 5000 or
// more from it and the user agrees (message 62185).
void vMoveToReference(CObArray& objects, bool bReference, const CGPoint& reference);
// The objects' point nearest to the origin (the ends, corners and centres
// they report); false when they have none.
bool bNearestToOrigin(const CObArray& objects, CGPoint& nearest);

// Places the objects in the document (their insertion offset is 0 in an
// empty project, else right of the drawing), then builds the truss-macro
// blocks at the same offset. Answers the trusses the blocks made.
int nPlaceImportedObjects(CVogDoc& doc, CObArray& objects, CRTrussMacroParserAr& parsers);

// The message listing the lines a run skipped or read in part (the first
// kMaxListedMacroLines of them); empty when there are none.
CString sLineNotesMessage(const CString& sFile, const std::vector<CRMacroError>& notes);
// Shows that message after a run, when there are lines to list.
void vShowLineNotes(const CString& sFile, const std::vector<CRMacroError>& notes);

// The one-time note of a background import (message 62193 with a box that
// stops it for the project, common setting 259).
void vWarnBackgroundImport(CVogDoc& doc);

// A whole run from a file: run, move to the reference when the import mode
// asks for it, warn once about a background import, place. The document is
// unchanged when it fails.
bool bRunMacroFile(CVogDoc& doc, const CString& sFile, bool bReference, const CGPoint& reference,
                   CRMacroRunResult& result);
