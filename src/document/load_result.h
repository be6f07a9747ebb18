// What reading a project, a template or a viewer package came to.
//
// The document never talks to the user about it: the shell and the commands
// that asked for the read look at the result and show the message whose
// catalogue id it carries. A file refused for its version or its contents is
// never opened as an empty document, so it can never be saved over.
#pragma once

#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

enum class ELoadStatus {
  ok,
  tooOld,     // a file version below the oldest this program reads
  tooNew,     // written by a newer program
  damaged,    // broken bytes or a refused archive; sReason says what
  cancelled,  // the user or the caller stopped it
};

struct CRLoadResult {
  ELoadStatus eStatus = ELoadStatus::ok;
  // What went wrong, in words for the log and for the message's detail line.
  CString sReason;
  // The file version read (0 when the header was not reached).
  int nVersion = 0;
  // Set for a damaged project file whose objects read before the fault are
  // kept: the document holds them and may be shown.
  bool bPartial = false;

  bool bOk() const { return eStatus == ELoadStatus::ok; }
  // Whether the document may be opened in a window: a clean read, or a
  // damaged project that kept what was read before the fault.
  bool bOpens() const { return eStatus == ELoadStatus::ok || (eStatus == ELoadStatus::damaged && bPartial); }

  static CRLoadResult Ok(int nVersion = 0) { return {ELoadStatus::ok, CString(), nVersion, false}; }
  static CRLoadResult TooOld(int nVersion) { return {ELoadStatus::tooOld, CString(), nVersion, false}; }
  static CRLoadResult TooNew(int nVersion) { return {ELoadStatus::tooNew, CString(), nVersion, false}; }
  static CRLoadResult Damaged(const CString& sReason, bool bPartial = false, int nVersion = 0) {
    return {ELoadStatus::damaged, sReason, nVersion, bPartial};
  }
  static CRLoadResult Cancelled() { return {ELoadStatus::cancelled, CString(), 0, false}; }
};

// Catalogue ids of the messages the callers show for a result.
enum : UINT {
  kIdsLoadTooOld = 62432,                   // "...too old; it cannot be opened."
  kIdsLoadTooNew = 62022,                   // question: open the download page?
  kIdsTemplateTooNew = 62434,               // a template written by a newer program
  kIdsLoadDamaged = 64715,                  // what was read before the error is kept
  kIdsSaveFailed = 64714,                   // the file on disk was not changed
  kIdsDownloadPage = 61997,                 // the address of the download page
  kIdsPackageRefused = 62050,               // a viewer package that cannot be opened, with the reason
  kIdsPackageZipFailed = 62031,             // a step of building a viewer package failed
  kIdsAskToSave = 61699,                    // "Save changes to %s?" before a changed project closes
  kIdsUntitled = 61443,                     // the name of a project without path and title
  kIdsProjectFilter = IDS_FILTER_PROJECTS,  // the project files' filter text and extension
  kIdsOpenFailed = 61697,                   // a template that cannot be read for a new project
  kIdsBackupFailed = 62143,                 // the backup before a save failed, with the reason
  kIdsReadingDesignResults = 64659,         // the progress text while an opened project reads its design results
  kIdsDesignCodeReplaced = 62188,           // a retired design code was replaced on opening (two code names)
};

// The catalogue id of the message a caller shows for a result; 0 for none
// (a clean read, or a read the user cancelled).
inline UINT nLoadMessageId(const CRLoadResult& result, bool bTemplate = false) {
  switch (result.eStatus) {
    case ELoadStatus::tooOld:
      return kIdsLoadTooOld;
    case ELoadStatus::tooNew:
      return bTemplate ? kIdsTemplateTooNew : kIdsLoadTooNew;
    case ELoadStatus::damaged:
      return result.bPartial ? kIdsLoadDamaged : kIdsPackageRefused;
    case ELoadStatus::ok:
    case ELoadStatus::cancelled:
      break;
  }
  return 0;
}
