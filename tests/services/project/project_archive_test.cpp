// Project archives: opening (unpack folder, backups, the project file found),
// packing back, and never overwriting an unpacked project without asking.
#include "services/project/project_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/zipfile.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ProjectArchive : public ::testing::Test {
 protected:
  ProjectArchive() {
    if (!pszGetCatalogueText(kIdsArchivedInto)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
    setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    m_sIni = CString((m_folder / "vog.ini").c_str());
    m_sProjects = CString((m_folder / "projects").c_str());
    m_sArchives = CString((m_folder / "archives").c_str());
    m_folder.Write("src/house/house.vgp", "house");
    m_folder.Write("src/house/T1.kbi", "truss");
    fs::create_directories(m_folder.Path() / "archives");
    EXPECT_TRUE(bZipFolder(CString((m_folder / "archives/house.vgz").c_str()),
                           CString((m_folder / "src/house").c_str()), true, false));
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
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ(m_folder / "work/house-unpacked/house.vgp", m_opened);
}

TEST_F(ProjectArchive, AnUnpackedProjectThereIsReplacedOnlyWhenTheUserAgrees) {
  m_folder.Write("projects/house/house.vgp", "edited since, not packed");
  m_messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(bOpen("archives/house.vgz"));
  EXPECT_EQ("edited since, not packed", CTempFolder::Read(m_folder / "projects/house/house.vgp"));
  m_messages.vQueueAnswer(IDYES);
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ("house", CTempFolder::Read(m_folder / "projects/house/house.vgp"));
  // The replaced folder is in the trash, not gone.
  EXPECT_EQ("edited since, not packed", CTempFolder::Read(m_folder / "data/Trash/files/house/house.vgp"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "data/Trash/info/house.trashinfo"));
}

TEST_F(ProjectArchive, BackupsAndTheProjectFileFoundInTheFolder) {
  bWriteIniInt("OpenArchive", "BackupOnOpen", 1, m_sIni);
  bWriteIniInt("OpenArchive", "DeleteOriginalArchive", 1, m_sIni);
  bWriteIniString("OpenArchive", "BackupFolder", (m_folder / "backup").c_str(), m_sIni);
  m_folder.Write("backup/house.vgz", "old backup");
  // Declining to replace the old backup keeps it, and the archive stays where it is.
  m_messages.vQueueAnswer(IDNO);
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ("old backup", CTempFolder::Read(m_folder / "backup/house.vgz"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "archives/house.vgz"));
  // Replaced automatically: the archive moves to the backup.
  bWriteIniInt("OpenArchive", "AutoDeleteExistingBackup", 1, m_sIni);
  fs::remove_all(m_folder.Path() / "projects/house");
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "archives/house.vgz"));
  EXPECT_NE("old backup", CTempFolder::Read(m_folder / "backup/house.vgz"));
  // An archive whose project file has another name: the first ".vgp" in it.
  m_folder.Write("src/barn/stable.vgp", "stable");
  ASSERT_TRUE(bZipFolder(CString((m_folder / "archives/barn.zip").c_str()), CString((m_folder / "src/barn").c_str()),
                         true, false));
  bWriteIniInt("OpenArchive", "BackupOnOpen", 0, m_sIni);
  bWriteIniInt("OpenArchive", "DeleteOriginalArchive", 0, m_sIni);
  ASSERT_TRUE(bOpen("archives/barn.zip"));
  EXPECT_EQ(m_folder / "projects/barn/stable.vgp", m_opened);
  // Not an archive: told, nothing opened, nothing left behind.
  m_folder.Write("archives/junk.vgz", "junk");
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
  m_messages.vClear();
  EXPECT_FALSE(bArchiveProject(CString((m_folder / "projects/house").c_str()), "house", sOrigin, false, true, false,
                               m_sIni, m_sProjects, m_sArchives));
  EXPECT_TRUE(m_messages.Records().empty());
  bWriteIniInt("OpenArchive", "AutoArchiveOnClose", 1, m_sIni);
  bWriteIniInt("OpenArchive", "DeleteAfterArchiving", 1, m_sIni);
  ASSERT_TRUE(bArchiveProject(CString((m_folder / "projects/house/").c_str()), "house", sOrigin, false, true, false,
                              m_sIni, m_sProjects, m_sArchives));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "projects/house"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "data/Trash/files/house/house.vgp"));
  fs::remove_all(m_folder.Path() / "projects");
  ASSERT_TRUE(bOpen("archives/house.vgz"));
  EXPECT_EQ("edited", CTempFolder::Read(m_folder / "projects/house/house.vgp"));
  // A new project packed to the default place, which becomes its origin.
  CString sNewOrigin;
  bWriteIniInt("OpenArchive", "DeleteAfterArchiving", 0, m_sIni);
  bWriteIniString("OpenArchive", "ArchiveFolder", (m_folder / "arch/%f").c_str(), m_sIni);
  ASSERT_TRUE(bArchiveProject(CString((m_folder / "projects/house").c_str()), "house", "", true, true, false, m_sIni,
                              m_sProjects, m_sArchives, [&](const CString& s) { sNewOrigin = s; }));
  EXPECT_NE(-1, sNewOrigin.Find("arch/house"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "arch/house/house.vgz"));
}

TEST_F(ProjectArchive, EmptyParentsGo) {
  fs::create_directories(m_folder.Path() / "a/b/c");
  m_folder.Write("a/keep.txt", "x");
  vRemoveEmptyParents(CString((m_folder / "a/b/c").c_str()));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "a/b"));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "a/keep.txt"));
}

}  // namespace
