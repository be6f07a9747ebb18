// The project search: the walk's order and mask, matching the project texts,
// the folder shown for a find, and stopping the worker in time.
#include "services/project/project_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Collects the posts; the test thread waits for the end.
class CSink : public CRSearchProjectSink {
 public:
  // The delay is slept with m_mutex held, so a slow status post also blocks Candidates() and
  // bWaitEnd() in the test thread until it returns.
  void vPostStatus(const CString& s) override {
    std::lock_guard lock(m_mutex);
    m_status.push_back(s.str());
    if (m_delay.count()) std::this_thread::sleep_for(m_delay);
  }
  // Keeps the file name alone, so the tests can compare results without knowing the path of the
  // temporary folder. The order of the posts is kept.
  void vPostCandidate(const CString& s) override {
    std::lock_guard lock(m_mutex);
    m_candidates.push_back(fs::path(s.str()).filename().string());
  }
  void vPostEnd() override {
    std::lock_guard lock(m_mutex);
    // Set under the same mutex that bWaitEnd() holds while it checks the flag, so the notification
    // cannot fall between check and wait.
    m_bEnded = true;
    m_ended.notify_all();
  }
  bool bWaitEnd() {
    std::unique_lock lock(m_mutex);
    // The predicate covers an end posted before the wait began. After 10 seconds without an end
    // the result is false, so a stuck worker fails the test instead of hanging it.
    return m_ended.wait_for(lock, 10s, [&] { return m_bEnded; });
  }
  std::vector<std::string> Candidates() {
    std::lock_guard lock(m_mutex);
    return m_candidates;
  }

  // Must be set before bStart(): the test thread writes it without the mutex, while the worker
  // reads it during its posts.
  std::chrono::milliseconds m_delay{0};

 private:
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_bEnded = false;
  std::vector<std::string> m_status;
  std::vector<std::string> m_candidates;
};

// Runs one search to its end and returns the names in the order they were posted, which is what
// lets a test check the order of the walk.
std::vector<std::string> Search(const CTempFolder& folder, const CString& mask) {
  CRProjectSearch search;
  auto pSink = std::make_shared<CSink>();
  EXPECT_TRUE(search.bStart({CString(folder.Path().string().c_str()), mask, {}}, pSink));
  EXPECT_TRUE(pSink->bWaitEnd());
  // The owner acknowledges the end here, after the end post has come in; only then is the search
  // expected to count as idle.
  search.vSearchEnded();
  EXPECT_FALSE(search.bIsSearching());
  return pSink->Candidates();
}

TEST(ProjectSearch, SubFoldersComeBeforeTheFilesOfTheirFolder) {
  CTempFolder folder;
  folder.Write("top.vgp", "x");
  folder.Write("A/a.vgp", "x");
  folder.Write("B/b.BAK", "x");
  folder.Write("B/notes.txt", "x");
  // Kind 2 gives the mask "*.*", yet three names are expected from four files: notes.txt is no
  // project file and is left out.
  const auto all = Search(folder, sSearchMask("*", 2));
  ASSERT_EQ(3u, all.size());
  EXPECT_EQ("top.vgp", all[2]);
  // Both orders are accepted because a directory listing promises no order between the sibling
  // folders A and B. Only the place of top.vgp, after both, is fixed.
  EXPECT_TRUE((all[0] == "a.vgp" && all[1] == "b.BAK") || (all[0] == "b.BAK" && all[1] == "a.vgp"));
  // Only the number of finds is compared, not the names: an empty mask of kind 0 becomes "*.vgp",
  // which fits a.vgp and top.vgp.
  EXPECT_EQ(std::vector<std::string>({"a.vgp", "top.vgp"}).size(), Search(folder, sSearchMask("", 0)).size());
  // The file on disk ends in "BAK" while the mask is built with "bak", so the mask has to match
  // without regard to letter case.
  EXPECT_EQ(std::vector<std::string>{"b.BAK"}, Search(folder, sSearchMask("b", 1)));
}

TEST(ProjectSearch, WordsSplitAtEveryBlankInLowerCase) {
  EXPECT_TRUE(SearchWords("").empty());
  // Three blanks give four words: two blanks between the names leave an empty word in the middle,
  // and the trailing one leaves an empty word at the end. Blanks are not merged, and an empty text
  // gives no word at all rather than one empty word.
  const auto words = SearchWords("Haus  Berg ");
  ASSERT_EQ(4u, words.size());
  EXPECT_EQ(CString("haus"), words[0]);
  EXPECT_EQ(CString(""), words[1]);
  EXPECT_EQ(CString("berg"), words[2]);
  EXPECT_EQ(CString(""), words[3]);
  EXPECT_EQ(CString("*.vgp"), sSearchMask("", 0));
  EXPECT_EQ(CString("h*.bak"), sSearchMask("h*", 1));
  EXPECT_EQ(CString("*.*"), sSearchMask("*", 2));
}

// The project's name is cut from the end of its folder path, ignoring case. If the whole last
// folder goes, its separator goes too: "c:\p\house1" becomes "c:\p". If only its tail matches, the
// rest stays: "myhouse1" leaves "my". In the last case folder "p" does not end in "x", so nothing
// is cut and only the slashes change.
TEST(ProjectSearch, TheFolderShownDropsTheProjectsOwnFolderName) {
  struct Case {
    const char* pszPath;
    const char* pszFolder;
  } const cases[] = {{"c:\\p\\house1\\house1.vgp", "c:\\p"},
                     {"c:\\p\\myhouse1\\house1.vgp", "c:\\p\\my"},
                     {"c:\\p\\HOUSE1\\house1.bak", "c:\\p"},
                     {"/data/p/x.vgp", "\\data\\p"}};
  for (const Case& c : cases) {
    CRSearchProjectItem item;
    item.m_sPath = c.pszPath;
    EXPECT_EQ(CString(c.pszFolder), item.sGetFolder()) << c.pszPath;
  }
}

TEST(ProjectSearch, ProjectTextsMatchAnyWord) {
  CRScriptedMessages messages;
  CTempFolder folder;
  const std::string path = folder / "house.vgp";
  {
    // The block closes the archive and the file before the search reads the project back from
    // disk.
    CVogDoc doc;
    doc.vSetProjectText(0, "Villa Berg");
    doc.vSetProjectText(2, "Main Street 4");
    CFile file;
    ASSERT_TRUE(file.Open(CString(path.c_str()), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  const std::string broken = folder.Write("broken.vgp", "not a project at all");
  CString texts[4];
  // The word is lower case and the text says "Main Street 4", so the text's case is ignored too.
  // The call also fills the four texts, which the next lines read.
  EXPECT_TRUE(bProjectMatches(CString(path.c_str()), SearchWords("street"), texts));
  EXPECT_EQ(CString("Villa Berg"), texts[0]);
  EXPECT_EQ(CString("Main Street 4"), texts[2]);
  // One hit is enough: "nothing" is in no text, but "BERG", lowered by SearchWords(), is found in
  // "Villa Berg".
  EXPECT_TRUE(bProjectMatches(CString(path.c_str()), SearchWords("nothing BERG"), texts));
  EXPECT_FALSE(bProjectMatches(CString(path.c_str()), SearchWords("castle"), texts));
  // An empty word is in every text.
  EXPECT_TRUE(bProjectMatches(CString(path.c_str()), SearchWords("castle "), texts));
  // A damaged file matches only without words, with the texts "?".
  EXPECT_FALSE(bProjectMatches(CString(broken.c_str()), SearchWords("berg"), texts));
  EXPECT_TRUE(bProjectMatches(CString(broken.c_str()), {}, texts));
  EXPECT_EQ(CString("?"), texts[3]);
}

// A deep tree and a slow owner: stopping ends the worker well within the
// limit, and nothing is posted after the stop.
TEST(ProjectSearch, StoppingEndsTheWorkerWithinTheLimit) {
  CTempFolder folder;
  fs::path deep = folder.Path();
  for (int i = 0; i < 60; ++i) {
    deep /= "d" + std::to_string(i);
    // 60 nested folders with 20 files each make 1200 candidates, the number the check after the
    // stop is measured against.
    for (int k = 0; k < 20; ++k)
      folder.Write((deep / ("p" + std::to_string(k) + ".vgp")).lexically_relative(folder.Path()).string(), "x");
  }
  CRProjectSearch search;
  auto pSink = std::make_shared<CSink>();
  pSink->m_delay = 5ms;
  ASSERT_TRUE(search.bStart({CString(folder.Path().string().c_str()), "*.vgp", {}}, pSink));
  std::this_thread::sleep_for(50ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(search.bStopSearch());  // ended in time, not let go
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
  EXPECT_FALSE(search.bIsSearching());
  const size_t nAfterStop = pSink->Candidates().size();
  // Fewer than the 1200 files written shows that the stop cut the walk short rather than waiting
  // for it to finish.
  EXPECT_LT(nAfterStop, 1200u);
  std::this_thread::sleep_for(50ms);
  // A count that is unchanged 50 ms later shows that no candidate arrives once bStopSearch() has
  // returned.
  EXPECT_EQ(nAfterStop, pSink->Candidates().size());
}

// An owner's post that hangs: the worker is let go after the limit, and the
// search can start again at once.
TEST(ProjectSearch, AWorkerThatDoesNotEndIsLetGoAfterTheLimit) {
  CTempFolder folder;
  folder.Write("a.vgp", "x");
  CRProjectSearch search;
  auto pSink = std::make_shared<CSink>();
  // Longer than the limit of about two seconds, so the worker is still asleep inside the post when
  // the limit runs out.
  pSink->m_delay = 3000ms;
  ASSERT_TRUE(search.bStart({CString(folder.Path().string().c_str()), "*.vgp", {}}, pSink));
  std::this_thread::sleep_for(50ms);
  const auto start = std::chrono::steady_clock::now();
  // True means the worker was let go while still running; false, as in the test above, means it
  // ended in time.
  EXPECT_TRUE(search.bStopSearch());
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the worker was really given the limit; the upper one shows that the
  // stop did not sit out the 3000 ms post.
  EXPECT_GE(waited, 1900ms);
  EXPECT_LT(waited, 2500ms);
  EXPECT_FALSE(search.bIsSearching());
  // A fresh sink without delay: the first worker may still be sleeping with the first sink's mutex
  // held, and its late posts must not mix with these results.
  auto pSecond = std::make_shared<CSink>();
  ASSERT_TRUE(search.bStart({CString(folder.Path().string().c_str()), "*.vgp", {}}, pSecond));
  EXPECT_TRUE(pSecond->bWaitEnd());
  search.vSearchEnded();
  EXPECT_EQ(std::vector<std::string>{"a.vgp"}, pSecond->Candidates());
  // The first worker ends on its own once its post returns.
  std::this_thread::sleep_for(1200ms);
}

}  // namespace
