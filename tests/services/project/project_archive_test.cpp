// Project archives: opening (unpack folder, backups, the project file found),
// packing back, and never overwriting an unpacked project without asking.
#include "services/project/project_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/zipfile.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Builds a small project in a temporary folder, zips it, and drives bOpenArchive and
// bArchiveProject over real files. The settings come from an ini file that the tests rewrite
// between calls, questions are answered from a queue filled beforehand, and the shell callback
// records which project file was opened and from which archive. Leftovers of one step, such as an
// unpacked folder or a queued answer, decide what the next one asks, so the order of the steps
// matters. A second fixture further down covers listing archive names and resolving a typed name
// to a file.
class ProjectArchive : public ::testing::Test {
 protected:
  ProjectArchive() {
    if (!pszGetCatalogueText(kIdsArchivedInto)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
    // Puts the user's trash under the temporary folder, so replaced and deleted projects land in
    // data/Trash, where the tests can look for them. It must be set before a test opens or packs
    // anything.
    setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    m_sIni = CString((m_folder / "vog.ini").c_str());
    m_sProjects = CString((m_folder / "projects").c_str());
    m_sArchives = CString((m_folder / "archives").c_str());
    m_folder.Write("src/house/house.vgp", "house");
    m_folder.Write("src/house/T1.kbi", "truss");
    fs::create_directories(m_folder.Path() / "archives");
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(bZipFolder(CString((m_folder / "archives/house.vgz").c_str()),
                           CString((m_folder / "src/house").c_str()), true, false));
    // Stands in for opening the project: it notes both paths and returns true, as if the project
    // had opened. Tests read m_opened and m_origin afterwards.
    m_shell.fnOpenProject = [this](const CString& sFile, const CString& sArchive) {
      m_opened = sFile.str();
      m_origin = sArchive.str();
      return true;
    };
  }
  ~ProjectArchive() override { unsetenv("XDG_DATA_HOME"); }
  bool bOpen(const std::string& archive) {
    return bOpenArchive(CString((m_folder / archive).c_str()), false, m_sIni, m_sProjects, m_sArchives, m_shell);
  }

  CTempFolder m_folder;
  CRScriptedMessages m_messages;
  CString m_sIni, m_sProjects, m_sArchives;
  CRArchiveShell m_shell;
  std::string m_opened, m_origin;
};

TEST_F(ProjectArchive, OpeningUnpacksIntoAFolderNamedAfterTheProject) {
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ(m_folder / "projects/house/house.vgp", m_opened);
  EXPECT_EQ(m_folder / "archives/house.vgz", m_origin);
  EXPECT_TRUE(fs::exists(m_folder.Path() / "archives/house.vgz"));  // kept without a backup setting
  // With "%f" in the unpack pattern, the pattern is the project folder itself.
  bWriteIniString("OpenArchive", "UnpackFolder", (m_folder / "work/%f-unpacked").c_str(), m_sIni);
  // The %f becomes house, giving work/house-unpacked with no further house folder inside. That
  // folder is new, so no question comes up although projects/house still exists.
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ(m_folder / "work/house-unpacked/house.vgp", m_opened);
}

TEST_F(ProjectArchive, AnUnpackedProjectThereIsReplacedOnlyWhenTheUserAgrees) {
  // A folder already standing at the unpack target is what raises the question. Each answer is
  // queued before the call that asks for it.
  m_folder.Write("projects/house/house.vgp", "edited since, not packed");
  m_messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(bOpen("archives/house.vgz"));
  EXPECT_EQ("edited since, not packed", CTempFolder::Read(m_folder / "projects/house/house.vgp"));
  m_messages.vQueueAnswer(IDYES);
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ("house", CTempFolder::Read(m_folder / "projects/house/house.vgp"));
  // The replaced folder is in the trash, not gone.
  EXPECT_EQ("edited since, not packed", CTempFolder::Read(m_folder / "data/Trash/files/house/house.vgp"));
  // The trash keeps an info record beside each entry in its files folder; without it a desktop
  // could not tell where to restore the folder to.
  EXPECT_TRUE(fs::exists(m_folder.Path() / "data/Trash/info/house.trashinfo"));
}

TEST_F(ProjectArchive, BackupsAndTheProjectFileFoundInTheFolder) {
  bWriteIniInt("OpenArchive", "BackupOnOpen", 1, m_sIni);
  bWriteIniInt("OpenArchive", "DeleteOriginalArchive", 1, m_sIni);
  bWriteIniString("OpenArchive", "BackupFolder", (m_folder / "backup").c_str(), m_sIni);
  m_folder.Write("backup/house.vgz", "old backup");
  // Declining to replace the old backup keeps it, and the archive stays where it is.
  m_messages.vQueueAnswer(IDNO);
  // The open still succeeds: the No concerns the backup alone. There is no projects/house yet, so
  // the queued answer cannot be used up by the question about replacing a project.
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ("old backup", CTempFolder::Read(m_folder / "backup/house.vgz"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "archives/house.vgz"));
  // Replaced automatically: the archive moves to the backup.
  bWriteIniInt("OpenArchive", "AutoDeleteExistingBackup", 1, m_sIni);
  // Clears the folder unpacked a moment ago; otherwise the next open would ask about replacing it,
  // and no answer is queued.
  fs::remove_all(m_folder.Path() / "projects/house");
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "archives/house.vgz"));
  // Comparing with the old text is enough to show that the backup was replaced by the archive that
  // left the archives folder.
  EXPECT_NE("old backup", CTempFolder::Read(m_folder / "backup/house.vgz"));
  // An archive whose project file has another name: the first ".vgp" in it.
  m_folder.Write("src/barn/stable.vgp", "stable");
  ASSERT_TRUE(bZipFolder(CString((m_folder / "archives/barn.zip").c_str()), CString((m_folder / "src/barn").c_str()),
                         true, false));
  // Both settings go back to 0, so opening barn.zip involves no backup and leaves the archive in
  // place.
  bWriteIniInt("OpenArchive", "BackupOnOpen", 0, m_sIni);
  bWriteIniInt("OpenArchive", "DeleteOriginalArchive", 0, m_sIni);
  // The folder takes the archive's name, barn, while the file opened is stable.vgp, as there is no
  // barn.vgp inside.
  ASSERT_TRUE(bOpen("archives/barn.zip"));
  EXPECT_EQ(m_folder / "projects/barn/stable.vgp", m_opened);
  // Not an archive: told, nothing opened, nothing left behind.
  m_folder.Write("archives/junk.vgz", "junk");
  // Still holds the path of the barn project; without clearing it the check for an empty path
  // would fail even when nothing was opened.
  m_opened.clear();
  EXPECT_FALSE(bOpen("archives/junk.vgz"));
  EXPECT_TRUE(m_opened.empty());
  EXPECT_FALSE(fs::exists(m_folder.Path() / "projects/junk"));
}

TEST_F(ProjectArchive, PackingBackIntoTheOriginAndDeletingAfterwards) {
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  m_folder.Write("projects/house/house.vgp", "edited");
  const CString sOrigin((m_folder / "archives/house.vgz").c_str());
  // "AutoArchiveOnClose" 0: back to the origin does nothing and says nothing.
  bWriteIniInt("OpenArchive", "AutoArchiveOnClose", 0, m_sIni);
  // Drops messages recorded while opening, so that the check below sees those of the packing call
  // alone.
  m_messages.vClear();
  EXPECT_FALSE(bArchiveProject(CString((m_folder / "projects/house").c_str()), "house", sOrigin, false, true, false,
                               m_sIni, m_sProjects, m_sArchives));
  EXPECT_TRUE(m_messages.Records().empty());
  bWriteIniInt("OpenArchive", "AutoArchiveOnClose", 1, m_sIni);
  bWriteIniInt("OpenArchive", "DeleteAfterArchiving", 1, m_sIni);
  // The folder is given with a trailing slash this time, and is packed and removed all the same.
  ASSERT_TRUE(bArchiveProject(CString((m_folder / "projects/house/").c_str()), "house", sOrigin, false, true, false,
                              m_sIni, m_sProjects, m_sArchives));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "projects/house"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "data/Trash/files/house/house.vgp"));
  // Clears what may remain of the projects folder, so the text edited read below can come from the
  // repacked archive alone.
  fs::remove_all(m_folder.Path() / "projects");
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ("edited", CTempFolder::Read(m_folder / "projects/house/house.vgp"));
  // A new project packed to the default place, which becomes its origin.
  CString sNewOrigin;
  // The unpacked project is to stay this time, unlike in the round before.
  bWriteIniInt("OpenArchive", "DeleteAfterArchiving", 0, m_sIni);
  bWriteIniString("OpenArchive", "ArchiveFolder", (m_folder / "arch/%f").c_str(), m_sIni);
  // With an empty origin the target comes from ArchiveFolder: arch/%f becomes arch/house, and the
  // file in it house.vgz. The callback is handed the new place, which a caller can keep as the
  // origin for later packing.
  ASSERT_TRUE(bArchiveProject(CString((m_folder / "projects/house").c_str()), "house", "", true, true, false, m_sIni,
                              m_sProjects, m_sArchives, [&](const CString& s) { sNewOrigin = s; }));
  EXPECT_NE(-1, sNewOrigin.Find("arch/house"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "arch/house/house.vgz"));
}

TEST_F(ProjectArchive, EmptyParentsGo) {
  fs::create_directories(m_folder.Path() / "a/b/c");
  m_folder.Write("a/keep.txt", "x");
  // The removal climbs from a/b/c through b and stops at a, which still holds keep.txt.
  vRemoveEmptyParents(CString((m_folder / "a/b/c").c_str()));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "a/b"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "a/keep.txt"));
}

}  // namespace

namespace {

// Works on names alone: the files written here hold a single letter or a few words and are no real
// archives, yet they are listed and found by name and extension.
class ArchiveNames : public ::testing::Test {
 protected:
  CString Folder(const char* psz) const { return CString((m_folder / psz).c_str()); }
  CTempFolder m_folder;
};

// Without "%f" every entry of the archive folder beginning with the typed
// text counts; a limited listing stops after 101 and offers the rest.
TEST_F(ArchiveNames, ALimitedListingShows101NamesAndTheRestOnRequest) {
  // Even numbers give job1000, job1002 and so on, odd ones Job1001 and on, so the typed JOB has to
  // match 150 names without regard to case. The file other.vgz must stay out.
  for (int i = 0; i < 150; ++i)
    m_folder.Write("arch/" + std::string(i % 2 ? "Job" : "job") + std::to_string(1000 + i) + ".vgz", "z");
  m_folder.Write("arch/other.vgz", "z");
  const CRArchiveNames limited = ListArchiveNames(Folder("arch"), Folder("p"), "JOB", true);
  EXPECT_EQ(limited.names.size(), 101u);
  EXPECT_TRUE(limited.bMore);
  EXPECT_FALSE(limited.bTimedOut);
  EXPECT_EQ(limited.nCounted, 101);
  // Capitals sort before small letters, so Job1001 comes ahead of job1000 despite the higher
  // number.
  EXPECT_EQ(limited.names.front(), "Job1001") << "names without their extension, in order";
  const CRArchiveNames all = ListArchiveNames(Folder("arch"), Folder("p"), "job", false);
  EXPECT_EQ(all.names.size(), 150u);
  EXPECT_FALSE(all.bMore);
  // The count is kept for limited listings; a full one leaves it at 0.
  EXPECT_EQ(all.nCounted, 0);
  // An empty text lists nothing, rather than matching every name.
  EXPECT_TRUE(ListArchiveNames(Folder("arch"), Folder("p"), "", true).names.empty());
  EXPECT_TRUE(ListArchiveNames(Folder("arch"), Folder("p"), "../arch/job", true).names.empty())
      << "a typed text never leads into another folder";
}

// With "%f" the archive folder holds one folder per project, and only a
// folder with its archive inside counts.
TEST_F(ArchiveNames, APerProjectPatternListsOnlyFoldersHoldingTheirArchive) {
  // Either extension makes a folder count, as long as the archive bears the folder's name; bare
  // matches the typed ba but holds no archive.
  m_folder.Write("arch/barn/barn.zip", "z");
  m_folder.Write("arch/bath/bath.vgz", "z");
  m_folder.Write("arch/bare/readme.txt", "no archive");
  const CRArchiveNames found = ListArchiveNames(Folder("arch/%f"), Folder("p"), "ba", true);
  EXPECT_EQ(found.names, (std::vector<CString>{"barn", "bath"}));
  // "%j" is the projects folder.
  m_folder.Write("p/arc/house/house.vgz", "z");
  // Backslashes in the pattern work as separators, so this one leads to p/arc/house for the
  // project house.
  EXPECT_EQ(ListArchiveNames("%j\\arc\\%f", Folder("p"), "h", true).names, std::vector<CString>{"house"});
}

TEST_F(ArchiveNames, ANameResolvesToItsVgzBeforeItsZipOrToAFullPath) {
  m_folder.Write("arch/both.vgz", "z");
  m_folder.Write("arch/both.zip", "z");
  m_folder.Write("arch/plain.zip", "z");
  m_folder.Write("elsewhere/x.vgz", "z");
  struct Case {
    const char* pszName;
    const char* pszFound;  // null: nothing found
  };
  // The last case names a file that does exist, elsewhere/x.vgz beside arch, and must still not be
  // found, because a short name may not climb out of the archive folder.
  for (const Case& c : {Case{"both", "arch/both.vgz"}, Case{"plain", "arch/plain.zip"}, Case{"missing", nullptr},
                        Case{"", nullptr}, Case{"../elsewhere/x", nullptr}}) {
    CString sFound;
    const bool bFound = bResolveArchiveName(c.pszName, Folder("arch"), Folder("p"), sFound);
    EXPECT_EQ(bFound, c.pszFound != nullptr) << c.pszName;
    if (c.pszFound) EXPECT_EQ(fs::path(sNativePath(sFound).str()), m_folder.Path() / c.pszFound) << c.pszName;
  }
  CString sFound;
  const CString sFull = Folder("elsewhere/x.vgz");
  // A full path is taken as it stands, even outside the archive folder, and comes back unchanged.
  EXPECT_TRUE(bResolveArchiveName(sFull, Folder("arch"), Folder("p"), sFound));
  EXPECT_EQ(sFound, sFull);
}

}  // namespace
