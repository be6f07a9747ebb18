// What the program's root gives the document of the shell: saving a project
// keeps numbered backups of the file it replaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "wiring/program/install_program.h"

namespace {

namespace fs = std::filesystem;

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallProgram();
    if (!pszGetCatalogueText(62430)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
    m_savedNames = GetAppIniNames();
    CRAppIniNames names = m_savedNames;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
  }
  void TearDown() override { vSetAppIniNames(m_savedNames); }
  bool bExists(const char* pszName) const { return fs::exists(m_folder.Path() / pszName); }

  CTempFolder m_folder;
  CRAppIniNames m_savedNames;
};

// Three saves with backups on: the first finds no file to keep, the second
// keeps the first's file as house.bak, the third moves that to house.1.bak.
TEST_F(BackupTest, EachSaveKeepsTheFileItReplacesAsANumberedBackup) {
  ASSERT_EQ(nGetSetting(5, 50), 1) << "backups on by default";
  CVogDoc doc;
  doc.SetPathName((m_folder / "house.vgp").c_str(), false);
  for (int n = 1; n <= 3; ++n) {
    doc.vSetProjectText(4, CString::Formatted("save %d", n));
    ASSERT_TRUE(doc.vSaveProject());
    EXPECT_TRUE(doc.sGetBackupError().IsEmpty()) << doc.sGetBackupError().str();
    EXPECT_EQ(bExists("house.bak"), n >= 2) << "save " << n;
    EXPECT_EQ(bExists("house.1.bak"), n >= 3) << "save " << n;
    EXPECT_FALSE(bExists("house.2.bak")) << "save " << n;
  }
  doc.vReleaseLock((m_folder / "house.vgp").c_str());
}

TEST_F(BackupTest, WithBackupsOffTheFileIsReplacedAlone) {
  vSetSetting(5, 50, 0);
  CVogDoc doc;
  doc.SetPathName((m_folder / "house.vgp").c_str(), false);
  ASSERT_TRUE(doc.vSaveProject());
  ASSERT_TRUE(doc.vSaveProject());
  EXPECT_FALSE(bExists("house.bak"));
  EXPECT_TRUE(bExists("house.vgp"));
  doc.vReleaseLock((m_folder / "house.vgp").c_str());
}

}  // namespace
