// A project saved as a new project: which files follow it, which are renamed,
// the design files with their check and the "tmp" folder, and the general
// design file put back when the copy changed it.
#include "services/project/project_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ProjectCopy, CopiedFileNames) {
  struct Case {
    const char* pszFile;
    const char* pszCopied;
  } const cases[] = {
      {"old.notes.txt", "new.notes.txt"},  // the old name and a dot
      {"OLD.pdf", "new.pdf"},              // in any letter case
      {"older.txt", "older.txt"},          // a longer name is another name
      {"old", "old"},                      // no dot after it
      {"x-old.txt", "x-old.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(sCopiedFileName(c.pszFile, "old", "new"), CString(c.pszCopied)) << c.pszFile;
}

class ProjectFolders : public ::testing::Test {
 protected:
  ProjectFolders() {
    m_folder.Write("old/old.vgp", "project");
    m_folder.Write("old/old.notes.txt", "notes");
    m_folder.Write("old/older.txt", "other");
    m_folder.Write("old/old.$$$", "temporary save");
    m_folder.Write("old/A1.kbp", "design A1");
    m_folder.Write("old/A1.kbi", "exchange A1");
    m_folder.Write("old/ZZ.kbi", "leftover");
    m_folder.Write("old/general.kbi", "[Version]\nVogVersion=1\n");
    m_folder.Write("old/tmp/A1.dat", "scratch");
    fs::create_directories(m_folder.Path() / "new");
  }
  CString Old() const { return CString((m_folder / "old").c_str()); }
  CString New() const { return CString((m_folder / "new").c_str()); }
  bool bInNew(const char* psz) const { return fs::exists(m_folder.Path() / "new" / psz); }

  CTempFolder m_folder;
};

TEST_F(ProjectFolders, OtherFilesFollowWithoutDesignOrProjectFiles) {
  CStringArray failed;
  vCopyProjectFiles(Old(), New(), "old", "new", failed);
  EXPECT_TRUE(failed.IsEmpty());
  EXPECT_TRUE(bInNew("new.notes.txt"));
  EXPECT_TRUE(bInNew("older.txt"));
  for (const char* psz : {"old.vgp", "new.vgp", "old.$$$", "A1.kbp", "A1.kbi", "general.kbi", "tmp"})
    EXPECT_FALSE(bInNew(psz)) << psz;
  EXPECT_EQ(CTempFolder::Read(m_folder / "new/new.notes.txt"), "notes");
  // The old folder is left as it was.
  EXPECT_TRUE(fs::exists(m_folder.Path() / "old/old.notes.txt"));
}

TEST_F(ProjectFolders, ALinkIsNeverFollowed) {
  m_folder.Write("secret.txt", "outside");
  fs::create_symlink(m_folder.Path() / "secret.txt", m_folder.Path() / "old/old.link.txt");
  CStringArray failed;
  vCopyProjectFiles(Old(), New(), "old", "new", failed);
  EXPECT_FALSE(bInNew("new.link.txt"));
}

TEST_F(ProjectFolders, DesignFilesAskOnceForTheRejectedOnes) {
  struct Case {
    bool bCopyRejected;
    bool bLeftoverCopied;
  } const cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    fs::remove_all(m_folder.Path() / "new");
    fs::create_directories(m_folder.Path() / "new");
    CRDesignCopy copy;
    int nAsked = 0;
    copy.fnAccepts = [](const CString& s) { return s.Left(2) == "A1"; };
    copy.fnCopyRejected = [&] {
      ++nAsked;
      return c.bCopyRejected;
    };
    vCopyDesignFiles(Old(), New(), copy);
    EXPECT_EQ(nAsked, 1);
    EXPECT_TRUE(bInNew("A1.kbp"));
    EXPECT_TRUE(bInNew("A1.kbi"));
    EXPECT_TRUE(bInNew("general.kbi"));  // never checked
    EXPECT_TRUE(bInNew("general.kbi.tmp"));
    EXPECT_EQ(bInNew("ZZ.kbi"), c.bLeftoverCopied);
    EXPECT_TRUE(bInNew("tmp/A1.dat"));
    EXPECT_FALSE(bInNew("new.notes.txt"));  // not a design file
    EXPECT_TRUE(copy.failed.IsEmpty());
    EXPECT_FALSE(copy.bTmpNotCreated);
  }
}

TEST_F(ProjectFolders, ATmpFolderThatCannotBeMadeIsReported) {
  m_folder.Write("new/tmp", "a file in the way");
  CRDesignCopy copy;
  vCopyDesignFiles(Old(), New(), copy);
  EXPECT_TRUE(copy.bTmpNotCreated);
  EXPECT_TRUE(bInNew("A1.kbp"));
}

TEST_F(ProjectFolders, TheGeneralFileComesBackWhenItChanged) {
  CRDesignCopy copy;
  vCopyDesignFiles(Old(), New(), copy);
  // Something rewrote the new general file after the copy.
  m_folder.Write("new/general.kbi", "[Version]\nVogVersion=2\n");
  vSettleGeneralKbi(Old(), New());
  EXPECT_EQ(CTempFolder::Read(m_folder / "new/general.kbi"), "[Version]\nVogVersion=1\n");
  EXPECT_FALSE(bInNew("general.kbi.tmp"));
  EXPECT_TRUE(bHasDesignFiles(Old()));
  EXPECT_FALSE(bHasDesignFiles(CString((m_folder / "old/tmp").c_str())));
}

}  // namespace
