#include "util/fileexists.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ini.h"
#include "util_fixture.h"

namespace {

class FileExistsTest : public utiltest::UtilTest {};

TEST_F(FileExistsTest, WithoutScopeEveryCallAsks) {
  const CString path = sStored("a.txt");
  EXPECT_FALSE(bFileExists(path));
  vWriteFile("a.txt", "x");
  EXPECT_TRUE(bFileExists(path));
  EXPECT_TRUE(bFileExists(CString(Native("a.txt").string())));  // native form too
  EXPECT_TRUE(bFileExists(sStoredDir()));                       // a folder
  EXPECT_TRUE(bFileExists(sStored("A.TXT")));                   // peers' spelling of the name
}

TEST_F(FileExistsTest, ScopeKeepsTheFirstAnswer) {
  const CString path = sStored("late.txt");
  {
    CGFileExistsCacheScope scope;
    EXPECT_FALSE(bFileExists(path));
    vWriteFile("late.txt", "x");
    EXPECT_FALSE(bFileExists(path));
  }
  EXPECT_TRUE(bFileExists(path));
}

TEST_F(FileExistsTest, OnlyTheOutermostScopeRemovesTheCache) {
  const CString path = sStored("nested.txt");
  {
    CGFileExistsCacheScope outer;
    {
      CGFileExistsCacheScope inner;
      EXPECT_FALSE(bFileExists(path));
    }
    vWriteFile("nested.txt", "x");
    EXPECT_FALSE(bFileExists(path));
  }
  EXPECT_TRUE(bFileExists(path));
}

// The project search asks from its worker thread while the user-interface
// thread opens and closes scopes.
TEST_F(FileExistsTest, SafeBesideAWorkerThread) {
  vWriteFile("w.txt", "x");
  const CString present = sStored("w.txt");
  const CString missing = sStored("none.txt");
  std::atomic<bool> bStop{false};
  std::atomic<int> nWrong{0};
  std::thread worker([&] {
    while (!bStop) {
      if (!bFileExists(present) || bFileExists(missing)) ++nWrong;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    CGFileExistsCacheScope scope;
    if (!bFileExists(present)) ++nWrong;
  }
  bStop = true;
  worker.join();
  EXPECT_EQ(nWrong, 0);
}

// Within an INI read scope a file whose bytes the operation took is there
// for the whole operation, as its keys are: no status is asked again, and
// the answer agrees with what the operation reads.
TEST_F(FileExistsTest, AFileTheReadScopeHoldsIsThereForTheOperation) {
  vWriteFile("held.kbi", "[Result]\nStatus=1\n");
  const CString path = sStored("held.kbi");
  const std::string native = Native("held.kbi").string();
  struct stat st {};
  ASSERT_EQ(stat(native.c_str(), &st), 0);
  {
    const CIniReadScope read;
    vHandIniBytes(path.c_str(), CString(native), std::make_shared<const std::string>("[Result]\nStatus=1\n"), st);
    std::filesystem::remove(native);  // by someone else, during the operation
    EXPECT_TRUE(bFileExists(path));
    EXPECT_EQ(sGetIniString("Result", "Status", "", path), "1");
    EXPECT_FALSE(bFileExists(sStored("other.kbi"))) << "only what the scope holds";
  }
  EXPECT_FALSE(bFileExists(path)) << "the operation over, the disk is asked";
}

}  // namespace
