// Deleting a project's scratch folder: its own files go and the folder with
// them; subfolders, links' targets and a cancelled run are left alone.
#include "services/project/tmp_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/resources.h"
#include "support/temp_folder.h"
#include "util/format.h"

namespace {

namespace fs = std::filesystem;

// Checks how a scratch folder is named after its project and how it is emptied. Each test builds
// real files in a temporary folder, runs one service call and then looks at the disk. The deletion
// asks a callback before it removes files, and the callback's answer decides whether the run goes
// on.
CString S(const std::string& s) { return CString(s.c_str()); }

TEST(TmpFolders, TheProjectItBelongsTo) {
  // The text compared below comes from the message catalogue, which is loaded only if no earlier
  // test has done so.
  if (!pszGetCatalogueText(kIdsProjectSavedOn)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
  CTempFolder folder;
  folder.Write("House/tmp/a.dat", "1");
  folder.Write("Barn/tmp/a.dat", "1");
  folder.Write("House/House.vgp", "project");
  const CString sHouse = sTmpFolderProject(S(folder / "House/tmp"));
  // Only the first seven characters are compared; the name comes back in lower case although the
  // folder is "House".
  EXPECT_EQ(sHouse.Left(7), CString("house ("));
  EXPECT_NE(sHouse.Find(sLoadString(kIdsProjectSavedOn)), -1);
  EXPECT_EQ(sTmpFolderProject(S(folder / "Barn/tmp")), CString("barn"));  // no project file: the name alone
}

TEST(TmpFolders, FilesAndTheEmptyFolderGo) {
  CTempFolder folder;
  folder.Write("p/tmp/a.dat", "1");
  folder.Write("p/tmp/b.dat", "2");
  folder.Write("outside.txt", "keep");
  fs::create_symlink(folder.Path() / "outside.txt", folder.Path() / "p/tmp/link");
  int nFiles = 0;
  CString sFailed;
  int nError = 0;
  const ETmpDelete e = eDeleteTmpFolder(
      S(folder / "p/tmp"),
      [&](const CString&) {
        ++nFiles;
        return true;
      },
      sFailed, nError);
  EXPECT_EQ(e, ETmpDelete::done);
  // Two files and the link make three calls: a link counts as a file of the folder, and only the
  // link itself is removed.
  EXPECT_EQ(nFiles, 3);
  EXPECT_FALSE(fs::exists(folder.Path() / "p/tmp"));
  EXPECT_EQ(CTempFolder::Read(folder / "outside.txt"), "keep") << "a link's target is never touched";
}

TEST(TmpFolders, SubfoldersKeepTheFolderAndCancelStops) {
  CTempFolder folder;
  folder.Write("p/tmp/a.dat", "1");
  folder.Write("p/tmp/b.dat", "1");
  folder.Write("p/tmp/sub/c.dat", "1");
  CString sFailed;
  int nError = 0;
  // The refusal at the first question must leave both files, as either of them may be asked about
  // first.
  EXPECT_EQ(eDeleteTmpFolder(
                S(folder / "p/tmp"), [](const CString&) { return false; }, sFailed, nError),
            ETmpDelete::cancelled);
  EXPECT_TRUE(fs::exists(folder.Path() / "p/tmp/a.dat"));
  EXPECT_TRUE(fs::exists(folder.Path() / "p/tmp/b.dat"));
  // Without a callback nothing is asked. The result is still done, although the folder stays
  // because of its subfolder.
  EXPECT_EQ(eDeleteTmpFolder(S(folder / "p/tmp"), nullptr, sFailed, nError), ETmpDelete::done);
  EXPECT_FALSE(fs::exists(folder.Path() / "p/tmp/a.dat"));
  EXPECT_TRUE(fs::exists(folder.Path() / "p/tmp/sub/c.dat")) << "subfolders are not touched";
}

}  // namespace
