/*
 * Walks a folder tree on a worker thread and posts project files by name alone, while separate
 * functions read a candidate's texts and test them against the words. Worker and owner share a
 * State that each holds by shared_ptr, so it outlives the CRProjectSearch if the worker is let go.
 * A set m_pState means a search is on; it must be cleared through vSearchEnded or bStopSearch
 * before bStart works again.
 */
#include "services/project/project_search.h"

#include <fnmatch.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <system_error>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

// For "C:\Jobs\Pump\pump.vgp" the folder "C:\Jobs\Pump" ends with the name "pump", which leaves
// "C:\Jobs\" and after trimming "C:\Jobs". The result uses backslashes even when the path came
// with "/".
CString CRSearchProjectItem::sGetFolder() const {
  CString sPath = m_sPath;
  sPath.Replace("/", "\\");
  const int nSlash = sPath.ReverseFind('\\');
  CString sFolder = nSlash >= 0 ? sPath.Left(nSlash) : CString();
  CString sName = sGetName(false);
  if (sFolder.GetLength() >= sName.GetLength()) {
    CString sEnd = sFolder.Right(sName.GetLength());
    if (sEnd.CompareNoCase(sName) == 0) sFolder = sFolder.Left(sFolder.GetLength() - sName.GetLength());
  }
  sFolder.TrimRight('\\');
  return sFolder;
}

CString CRSearchProjectItem::sGetName(bool bWithExtension) const {
  CString sPath = m_sPath;
  sPath.Replace("/", "\\");
  // Without a separator ReverseFind gives -1, so Mid(0) takes the whole path as the name.
  CString sName = sPath.Mid(sPath.ReverseFind('\\') + 1);
  if (!bWithExtension) {
    const int nDot = sName.ReverseFind('.');
    if (nDot >= 0) sName = sName.Left(nDot);
  }
  return sName;
}

std::vector<CString> SearchWords(const CString& sText) {
  std::vector<CString> words;
  if (sText.IsEmpty()) return words;
  int nStart = 0;
  for (;;) {
    const int nBlank = sText.Find(' ', nStart);
    CString sWord = nBlank < 0 ? sText.Mid(nStart) : sText.Mid(nStart, nBlank - nStart);
    sWord.MakeLower();
    // Pushed before the end test, so the piece behind the last blank counts too: "Pump " gives
    // "pump" and an empty word.
    words.push_back(sWord);
    if (nBlank < 0) break;
    nStart = nBlank + 1;
  }
  return words;
}

CString sSearchMask(const CString& sPattern, int nFileType) {
  const CString sStart = sPattern.IsEmpty() ? CString("*") : sPattern;
  return sStart + (nFileType == 0 ? ".vgp" : nFileType == 1 ? ".bak" : ".*");
}

int nReadProjectTexts(const CString& sPath, CStringArray& texts) {
  texts.RemoveAll();
  CFile file;
  if (!file.Open(sPath, CFile::modeRead | CFile::shareDenyWrite)) return 0;
  try {
    CVogDoc doc;
    doc.m_bInfoOnly = 1;
    // An empty file is not deserialized; the texts of the fresh document are returned and the
    // result is still 4.
    if (file.GetLength() > 0) {
      CArchive ar(&file, CArchive::load, 4096);
      doc.Serialize(ar);
    }
    // Catches failures the reader reports without throwing; the handler below covers thrown ones.
    // Texts are added only after this test.
    if (doc.bLastSerializeFailed()) return -1;
    for (int i = 0; i < 4; ++i) texts.Add(doc.sGetProjectText(i));
  } catch (...) {
    return -1;
  }
  return 4;
}

bool bProjectMatches(const CString& sPath, const std::vector<CString>& arWords, CString (&asTexts)[4]) {
  CStringArray texts;
  const int nRead = nReadProjectTexts(sPath, texts);
  // Filled before any return, so the caller can show the texts even for a file that does not
  // match. A file that could not be opened gives empty strings.
  for (int i = 0; i < 4; ++i) asTexts[i] = nRead == -1 ? CString("?") : i < texts.GetSize() ? texts[i] : CString();
  if (arWords.empty()) return true;
  if (nRead == -1) return false;
  for (int i = 0; i < texts.GetSize(); ++i) {
    CString sText = texts[i];
    sText.MakeLower();
    // Only the text is lowered here, so the words must already be in lower case, as SearchWords
    // delivers them.
    for (const CString& sWord : arWords)
      if (sText.Find(sWord) >= 0) return true;
  }
  return false;
}

// What the owner and the worker share: the stop flag, the sink while the
// owner listens, and whether the worker has ended.
struct CRProjectSearch::State {
  std::atomic<bool> bStop{false};
  std::mutex mutex;
  std::condition_variable ended;
  bool bEnded = false;
  std::shared_ptr<CRSearchProjectSink> pSink;

  // Hands out its own reference, so the post runs without the mutex held and the sink stays alive
  // until it returns, even if bStopSearch drops pSink meanwhile.
  std::shared_ptr<CRSearchProjectSink> Sink() {
    std::lock_guard lock(mutex);
    return pSink;
  }
  void vStatus(const CString& s) {
    if (auto p = Sink()) p->vPostStatus(s);
  }
  void vCandidate(const CString& s) {
    if (auto p = Sink()) p->vPostCandidate(s);
  }
};

namespace {

bool bIsProjectFile(const fs::path& path) {
  CString sExt(path.extension().string().c_str());
  return sExt.CompareNoCase(".vgp") == 0 || sExt.CompareNoCase(".bak") == 0;
}

void vSearchFolder(CRProjectSearch::State& state, const fs::path& folder, const CRSearchProjectJob& job) {
  if (state.bStop) return;
  state.vStatus(CString(folder.string().c_str()));
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (state.bStop) return;
    std::error_code ecType;
    // Linked folders are not entered, so a link pointing back up the tree cannot make the
    // recursion endless.
    if (it->is_directory(ecType) && !it->is_symlink(ecType))
      vSearchFolder(state, it->path(), job);
    else if (it->is_regular_file(ecType))
      files.push_back(it->path());
  }
  for (const fs::path& path : files) {
    if (state.bStop) return;
    if (fnmatch(job.m_sMask.c_str(), path.filename().string().c_str(), FNM_CASEFOLD) != 0) continue;
    // The mask ".*" lets other extensions through; this test keeps them out.
    if (!bIsProjectFile(path)) continue;
    const CString sPath(path.string().c_str());
    state.vStatus(sPath);
    state.vCandidate(sPath);
  }
}

}  // namespace

// Destroying a std::thread that is still joinable would terminate the program. The wait can hold
// up the destructor for up to kStopWaitMs.
CRProjectSearch::~CRProjectSearch() { bStopSearch(); }

bool CRProjectSearch::bStart(const CRSearchProjectJob& job, std::shared_ptr<CRSearchProjectSink> pSink) {
  if (m_pState) return false;
  auto pState = std::make_shared<State>();
  pState->pSink = std::move(pSink);
  const fs::path folder(sNativePath(job.m_sFolder).c_str());
  try {
    // The lambda owns copies of the job and the State pointer, because the caller's job may be
    // gone while the worker runs.
    m_thread = std::thread([pState, job, folder] {
      vSearchFolder(*pState, folder, job);
      if (auto p = pState->Sink()) p->vPostEnd();
      std::lock_guard lock(pState->mutex);
      pState->bEnded = true;
      pState->ended.notify_all();
    });
  } catch (const std::system_error&) {
    return false;
  }
  // Set only once the thread exists, so a failed start leaves the object ready for another try.
  m_pState = std::move(pState);
  return true;
}

void CRProjectSearch::vSearchEnded() {
  // The end post comes shortly before the thread finishes, so the join is brief then; called
  // earlier, it blocks until the walk is over.
  if (m_thread.joinable()) m_thread.join();
  m_pState.reset();
}

bool CRProjectSearch::bStopSearch() {
  if (!m_pState) return false;
  bool bLetGo = false;
  {
    std::unique_lock lock(m_pState->mutex);
    m_pState->pSink.reset();
    m_pState->bStop = true;
    // A worker that does not end in time ends at its next look at the flag.
    bLetGo = !m_pState->ended.wait_for(lock, std::chrono::milliseconds(kStopWaitMs), [&] { return m_pState->bEnded; });
  }
  if (bLetGo)
    m_thread.detach();
  else if (m_thread.joinable())
    m_thread.join();
  m_pState.reset();
  return bLetGo;
}
