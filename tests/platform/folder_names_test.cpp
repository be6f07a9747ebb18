// Looking up a file whose name differs only in case reads its folder; while
// an operation holds the folder names, each folder is read once, the
// program's own writes and removals are noted in the names, and a folder
// changed from outside is read again. Answers are the same either way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/file.h"
#include "platform/folder_names.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

class FolderNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("tegvald-folder-names-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    for (const char* psz : {"Code_BK.INT", "t1.kbi", "T1.KBI", "\xc3\x89tage.txt", "plain.txt"}) vTouch(psz);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  void vTouch(const std::string& name) const { std::ofstream(m_dir / name) << "x"; }
  CString Path(const std::string& name) const { return CString((m_dir.string() + "/" + name).c_str()); }
  std::string Resolved(const std::string& name) const {
    const std::string s = sResolveNoCase(Path(name)).str();
    return s.substr(s.rfind('/') + 1);
  }

  fs::path m_dir;
};

TEST_F(FolderNamesTest, TheNamesGiveWhatReadingTheFolderGives) {
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"code_bk.int", "Code_BK.INT"}, {"CODE_BK.INT", "Code_BK.INT"},
      {"t1.KBI", "T1.KBI"},                                                      // two match: the smaller in byte order
      {"plain.txt", "plain.txt"},     {"\xc3\xa9tage.TXT", "\xc3\x89tage.txt"},  // letters beyond ASCII fold too
      {"missing.int", "missing.int"},                                            // nothing matches: the name as asked
      {"code_bk.in", "code_bk.in"},
  };
  for (const bool bScoped : {false, true}) {
    std::unique_ptr<CRFolderNamesScope> pScope;
    if (bScoped) pScope = std::make_unique<CRFolderNamesScope>();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.asked) + (bScoped ? " (names held)" : ""));
      EXPECT_EQ(Resolved(c.asked), c.found);
    }
    EXPECT_EQ(sFindFileNoCase(CString((m_dir.string() + "/").c_str()), "CODE_bk.int"), Path("Code_BK.INT"));
  }
}

TEST_F(FolderNamesTest, AFolderIsReadOncePerOperation) {
  unsigned long long n0 = nFolderReads();
  for (int i = 0; i < 50; ++i) Resolved("code_bk.int");
  EXPECT_EQ(nFolderReads() - n0, 50u) << "without an operation every miss reads the folder";
  {
    const CRFolderNamesScope names;
    n0 = nFolderReads();
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(Resolved("code_bk.int"), "Code_BK.INT");
      EXPECT_EQ(Resolved("missing.int"), "missing.int");
    }
    EXPECT_EQ(nFolderReads() - n0, 1u);
    const CRFolderNamesScope inner;  // an operation within another reads nothing again
    Resolved("missing.int");
    EXPECT_EQ(nFolderReads() - n0, 1u);
  }
  n0 = nFolderReads();
  Resolved("code_bk.int");
  EXPECT_EQ(nFolderReads() - n0, 1u) << "the operation over, the names are read afresh";
}

TEST_F(FolderNamesTest, TheProgramsOwnWritesAreNotedWithoutReadingAgain) {
  const CRFolderNamesScope names;
  EXPECT_EQ(Resolved("new.txt"), "new.txt");
  const unsigned long long n0 = nFolderReads();
  ASSERT_TRUE(bWriteFileAtomic(Path("New.TXT"), "abc"));
  EXPECT_EQ(Resolved("new.txt"), "New.TXT");
  { CFile f(Path("Made.BIN"), CFile::modeCreate | CFile::modeWrite); }
  EXPECT_EQ(Resolved("made.bin"), "Made.BIN");
  CFile::Rename(Path("Made.BIN"), Path("Moved.BIN"));
  EXPECT_EQ(Resolved("made.bin"), "made.bin");
  EXPECT_EQ(Resolved("MOVED.bin"), "Moved.BIN");
  CFile::Remove(Path("Code_BK.INT"));
  EXPECT_EQ(Resolved("code_bk.int"), "code_bk.int");
  EXPECT_EQ(nFolderReads() - n0, 0u);
}

TEST_F(FolderNamesTest, AFolderChangedFromOutsideIsReadAgain) {
  const CRFolderNamesScope names;
  EXPECT_EQ(Resolved("other.txt"), "other.txt");
  vTouch("OTHER.TXT");
  // Another program's change within the same clock tick would leave the
  // folder's time as it was: the test moves it on.
  struct stat st {};
  ASSERT_EQ(stat(m_dir.c_str(), &st), 0);
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_sec += 5;
  ASSERT_EQ(utimensat(AT_FDCWD, m_dir.c_str(), times, 0), 0);
  const unsigned long long n0 = nFolderReads();
  EXPECT_EQ(Resolved("other.txt"), "OTHER.TXT");
  EXPECT_EQ(nFolderReads() - n0, 1u);
}

// A name the held names lack is known to be missing without a look-up of
// its own, only while that knowledge is sure: within an operation, once the
// folder is read, until it changes.
TEST_F(FolderNamesTest, AMissingNameIsKnownOnlyWhileTheHeldNamesStand) {
  const std::string missing = Path("missing.int").str();
  EXPECT_FALSE(bKnownMissing(missing)) << "no operation: the disk is asked";
  const CRFolderNamesScope names;
  EXPECT_FALSE(bKnownMissing(missing)) << "the folder not read yet";
  EXPECT_EQ(Resolved("missing.int"), "missing.int");
  struct Case {
    const char* name;
    bool bMissing;
  } cases[] = {
      {"missing.int", true},       {"CODE_BK.INT", false},    {"code_bk.int", false},
      {"\xc3\xa9TAGE.txt", false}, {"\xc3\xa9tage.tx", true}, {"code_bk.in", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bKnownMissing(Path(c.name).str()), c.bMissing);
  }
  EXPECT_FALSE(bKnownMissing((m_dir / "sub" / "missing.int").string())) << "a folder never read";
  const unsigned long long n0 = nFolderReads();
  EXPECT_EQ(Resolved("missing.int"), "missing.int");
  EXPECT_EQ(nFolderReads() - n0, 0u);
  // The program's own write is noted: the name is there now, in any case.
  ASSERT_TRUE(bWriteFileAtomic(Path("Missing.INT"), "abc"));
  EXPECT_FALSE(bKnownMissing(missing));
  EXPECT_EQ(Resolved("missing.int"), "Missing.INT");
  CFile::Remove(Path("Missing.INT"));
  EXPECT_TRUE(bKnownMissing(missing));
  // Made by someone else: the folder's time moved on, so nothing is known
  // until the folder is read again.
  vTouch("missing.int");
  struct stat st {};
  ASSERT_EQ(stat(m_dir.c_str(), &st), 0);
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_sec += 5;
  ASSERT_EQ(utimensat(AT_FDCWD, m_dir.c_str(), times, 0), 0);
  EXPECT_FALSE(bKnownMissing(missing));
  EXPECT_EQ(Resolved("missing.int"), "missing.int");
  EXPECT_TRUE(fs::exists(missing));
}

}  // namespace
