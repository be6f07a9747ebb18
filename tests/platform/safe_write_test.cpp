// Safe writes and batches of them: a crash at any moment leaves every file as
// it was or as written, never torn; a batch flushes each folder once, after
// every rename into it, and only then is all of it on the disk for good.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/disk_faults.h"
#include "platform/paths.h"
#include "support/crash_replay.h"
#include "support/temp_folder.h"

namespace safe_write_test {

namespace fs = std::filesystem;

// The folder flushes among the steps, by folder.
std::map<std::string, int> FolderSyncs(const std::vector<CRDiskStep>& steps) {
  std::map<std::string, int> n;
  for (const CRDiskStep& s : steps)
    if (s.eKind == CRDiskStep::kSyncFolder) ++n[s.path];
  return n;
}

std::vector<std::string> LeftOverTemporaries(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string()[0] == '.') left.push_back(e.path().string());
  return left;
}

struct CBatchCase {
  const char* pszName;
  bool bScope;       // the writes run in a folder-sync scope
  bool bInnerScope;  // ... and in a second scope inside it
  bool bFailMiddle;  // the rename onto the second file fails
};

TEST(SafeWriteTest, ACrashAnywhereLeavesEachFileWholeAndABatchFlushesEachFolderOnceAtItsEnd) {
  const CBatchCase cases[] = {
      {"one by one", false, false, false},
      {"batch", true, false, false},
      {"batch in a batch", true, true, false},
      {"batch with a failing rename", true, false, true},
  };
  for (const CBatchCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CTempFolder folder;
    const std::string a = folder.Write("a/one.kbi", "[Old]\r\nA=1\r\n");
    const std::string b = folder / "a/two.kbi";  // new
    const std::string d = folder.Write("b/three.kbi", "old three");
    const std::map<std::string, std::string> before{{a, "[Old]\r\nA=1\r\n"}, {d, "old three"}};
    std::map<std::string, std::string> after{{a, "[New]\r\nA=2\r\n"}, {b, "two"}, {d, std::string(5000, 'x')}};
    if (c.bFailMiddle) after.erase(b);
    std::vector<CRDiskStep> steps;
    CRDiskFaults faults;
    faults.pSteps = &steps;
    if (c.bFailMiddle) faults.failingRenames = {b};
    const CRDiskFaultScope faultScope(faults);
    std::vector<CRDiskStep> stepsBeforeTheEnd;
    {
      std::optional<CRFolderSyncScope> scope;
      std::optional<CRFolderSyncScope> inner;
      if (c.bScope) scope.emplace();
      if (c.bInnerScope) inner.emplace();
      EXPECT_TRUE(bWriteFileAtomic(CString(a.c_str()), "[New]\r\nA=2\r\n"));
      EXPECT_EQ(bWriteFileAtomic(CString(b.c_str()), "two"), !c.bFailMiddle);
      EXPECT_TRUE(bWriteFileAtomic(CString(d.c_str()), std::string(5000, 'x')));
      inner.reset();
      stepsBeforeTheEnd = steps;
    }
    for (const auto& [path, bytes] : after) EXPECT_EQ(CTempFolder::Read(path), bytes) << path;
    EXPECT_EQ(CTempFolder::Read(a.substr(0, a.rfind('/')) + "/two.kbi").empty(), c.bFailMiddle);
    EXPECT_TRUE(LeftOverTemporaries(folder.Path()).empty());
    EXPECT_TRUE(crash_replay::TornByACrash(steps, before, after).empty())
        << ::testing::PrintToString(crash_replay::TornByACrash(steps, before, after));
    EXPECT_TRUE(crash_replay::NotYetDurable(steps, after).empty())
        << ::testing::PrintToString(crash_replay::NotYetDurable(steps, after));
    const std::map<std::string, int> nSyncs = FolderSyncs(steps);
    const std::string folderA = (folder.Path() / "a").string();
    const std::string folderB = (folder.Path() / "b").string();
    if (c.bScope) {
      // Nothing flushed before the end (the inner scope's end included); at
      // the end each folder once, after every rename.
      EXPECT_TRUE(FolderSyncs(stepsBeforeTheEnd).empty());
      EXPECT_EQ(crash_replay::NotYetDurable(stepsBeforeTheEnd, after).size(), after.size());
      EXPECT_EQ(nSyncs, (std::map<std::string, int>{{folderA, 1}, {folderB, 1}}));
      EXPECT_EQ(steps.back().eKind, CRDiskStep::kSyncFolder);
    } else {
      EXPECT_EQ(nSyncs, (std::map<std::string, int>{{folderA, 2}, {folderB, 1}}));
    }
  }
}

// The replay itself tells a sound order from the faults it is there to catch.
TEST(SafeWriteTest, TheCrashReplayFindsATornFileAndARenameNotYetOnTheDisk) {
  using K = CRDiskStep;
  const std::string t = "/p/f.kbi";
  const std::string tmp = "/p/.f.kbi.1";
  const struct {
    const char* pszName;
    std::vector<CRDiskStep> steps;
    bool bTorn;
    bool bLoose;
  } cases[] = {
      {"sound",
       {{K::kWrite, tmp, "", "new"},
        {K::kSyncFile, tmp, "", ""},
        {K::kRename, tmp, t, ""},
        {K::kSyncFolder, "/p", "", ""}},
       false,
       false},
      {"renamed before its flush",
       {{K::kWrite, tmp, "", "new"},
        {K::kRename, tmp, t, ""},
        {K::kSyncFile, tmp, "", ""},
        {K::kSyncFolder, "/p", "", ""}},
       true,
       false},
      {"never flushed",
       {{K::kWrite, tmp, "", "new"}, {K::kRename, tmp, t, ""}, {K::kSyncFolder, "/p", "", ""}},
       true,
       true},
      {"folder not flushed",
       {{K::kWrite, tmp, "", "new"}, {K::kSyncFile, tmp, "", ""}, {K::kRename, tmp, t, ""}},
       false,
       true},
      {"another folder flushed",
       {{K::kWrite, tmp, "", "new"},
        {K::kSyncFile, tmp, "", ""},
        {K::kRename, tmp, t, ""},
        {K::kSyncFolder, "/q", "", ""}},
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(!crash_replay::TornByACrash(c.steps, {{t, "old"}}, {{t, "new"}}).empty(), c.bTorn);
    EXPECT_EQ(!crash_replay::NotYetDurable(c.steps, {{t, "new"}}).empty(), c.bLoose);
  }
}

TEST(SafeWriteTest, AScopeFlushesWhenAskedOnItsOwnThreadAndReportsAFailedFlush) {
  CTempFolder folder;
  const std::string a = folder / "a.kbi";
  std::vector<CRDiskStep> steps;
  CRDiskFaults faults;
  faults.pSteps = &steps;
  const CRDiskFaultScope faultScope(faults);
  CRFolderSyncScope scope;
  ASSERT_TRUE(bWriteFileAtomic(CString(a.c_str()), "1"));
  {
    // An inner scope asked to flush flushes the outer one's folders.
    CRFolderSyncScope inner;
    EXPECT_TRUE(inner.bSyncNow());
  }
  EXPECT_EQ(FolderSyncs(steps), (std::map<std::string, int>{{folder.Path().string(), 1}}));
  EXPECT_TRUE(scope.bSyncNow()) << "nothing left to flush";
  EXPECT_EQ(FolderSyncs(steps).size(), 1u);
  // Another thread's writes are not the scope's: they flush their folder themselves.
  std::thread([&] { EXPECT_TRUE(bWriteFileAtomic(CString((folder / "b.kbi").c_str()), "2")); }).join();
  EXPECT_EQ(FolderSyncs(steps)[folder.Path().string()], 2);
  // A folder that cannot be flushed: the file is in place, the scope says so.
  faults.bFailingFolderSyncs = true;
  ASSERT_TRUE(bWriteFileAtomic(CString(a.c_str()), "3"));
  EXPECT_EQ(CTempFolder::Read(a), "3");
  EXPECT_FALSE(scope.bSyncNow());
  faults.bFailingFolderSyncs = false;
  EXPECT_TRUE(scope.bSyncNow()) << "the failed folder is not asked again";
}

// What the target is decides what is written: a new file gets 0644, an
// existing one keeps its mode, a link is written through to the file it
// names; a folder or a link to nothing is refused and left as it was.
TEST(SafeWriteTest, ATargetKeepsItsModeALinkIsWrittenThroughAndAFolderIsRefused) {
  CTempFolder folder;
  const std::string file = folder.Write("kept.kbi", "old");
  chmod(file.c_str(), 0640);
  fs::create_symlink(file, folder / "link.kbi");
  fs::create_symlink(folder / "missing.kbi", folder / "dangling.kbi");
  fs::create_directory(folder / "dir.kbi");
  const struct {
    const char* pszName;
    bool bWritten;
    const char* pszFileRead;  // where the bytes land
    unsigned nMode;
  } cases[] = {
      {"new.kbi", true, "new.kbi", 0644},  {"kept.kbi", true, "kept.kbi", 0640}, {"link.kbi", true, "kept.kbi", 0640},
      {"dangling.kbi", false, nullptr, 0}, {"dir.kbi", false, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(bWriteFileAtomic(CString((folder / c.pszName).c_str()), c.pszName), c.bWritten);
    if (!c.pszFileRead) continue;
    EXPECT_EQ(CTempFolder::Read(folder / c.pszFileRead), c.pszName);
    struct stat st {};
    ASSERT_EQ(stat((folder / c.pszFileRead).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.nMode);
  }
  EXPECT_TRUE(fs::is_symlink(folder / "link.kbi"));
  EXPECT_FALSE(fs::exists(folder / "missing.kbi"));
  EXPECT_TRUE(fs::is_directory(folder / "dir.kbi"));
  EXPECT_TRUE(LeftOverTemporaries(folder.Path()).empty());
}

}  // namespace safe_write_test
