// The project search: project files (".vgp") and backups (".bak") below a
// folder whose project texts hold any of the given words.
//
// One worker thread walks the folders, depth first, sub-folders before the
// files of a folder, and posts what it finds to the search's owner; it never
// touches the owner's windows. The project texts are read on the owner's
// thread as each candidate arrives: the document's reader keeps a
// process-wide current project, which a second thread must not switch.
//
// Stopping first cuts the worker off the owner (nothing more is posted), then
// sets the stop flag, which the worker looks at before each folder,
// sub-folder and file, and waits up to kStopWaitMs for it to end. A worker that
// does not end in time is let go: it can post nothing more, and ends on its own
// at its next look at the flag (threads are never killed).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

// One found file: the full path and project texts 0 to 3.
struct CRSearchProjectItem {
  CString m_sPath;
  CString m_asTexts[4];

  // The folder of the path; when it ends, without regard to case, with the file
  // name without extension, that ending is cut off; then trailing "\" go.
  CString sGetFolder() const;
  // The file name, with or without its extension.
  CString sGetName(bool bWithExtension) const;
};

// The search order: the folder, the mask (pattern + extension), the words in lower case.
struct CRSearchProjectJob {
  CString m_sFolder;
  CString m_sMask;
  std::vector<CString> m_arWords;
};

// The words of the search-words text: split at every blank, empty pieces
// kept, each in lower case; an empty text gives no words.
std::vector<CString> SearchWords(const CString& sText);
// The mask for a pattern ("" becomes "*") and a file type (0 ".vgp", 1 ".bak", 2 ".*").
CString sSearchMask(const CString& sPattern, int nFileType);

// Project texts 0 to 3 of a project file into texts: 4, 0 when the file cannot
// be opened, -1 when reading it failed.
int nReadProjectTexts(const CString& sPath, CStringArray& texts);
// Whether the project's texts hold any word (an empty word is in every text);
// with no words every file matches. The texts read go to asTexts ("?" each when
// the file could not be read).
bool bProjectMatches(const CString& sPath, const std::vector<CString>& arWords, CString (&asTexts)[4]);

// Where the worker posts; each call is made on the worker's thread and must
// hand the value to the owner's thread (a posted message, a queue).
class CRSearchProjectSink {
 public:
  virtual ~CRSearchProjectSink() = default;
  virtual void vPostStatus(const CString& sText) = 0;     // a folder or file being looked at
  virtual void vPostCandidate(const CString& sPath) = 0;  // a ".vgp" or ".bak" file that fits the mask
  virtual void vPostEnd() = 0;                            // the walk has ended
};

class CRProjectSearch {
 public:
  static constexpr int kStopWaitMs = 2000;

  CRProjectSearch() = default;
  CRProjectSearch(const CRProjectSearch&) = delete;
  CRProjectSearch& operator=(const CRProjectSearch&) = delete;
  ~CRProjectSearch();

  // Starts the worker; false when a search runs or the thread cannot start.
  bool bStart(const CRSearchProjectJob& job, std::shared_ptr<CRSearchProjectSink> pSink);
  // The owner took the end post: the worker is joined.
  void vSearchEnded();
  // Stops a running worker; true when it had to be let go (it did not end within kStopWaitMs).
  bool bStopSearch();
  bool bIsSearching() const { return m_pState != nullptr; }

  // What the owner and the worker share (the source's business).
  struct State;

 private:
  std::shared_ptr<State> m_pState;
  std::thread m_thread;
};
