// The open-archive dialog without a screen: its settings from the INI, the
// fields that follow the backup check and the on-close list, the name
// resolved on OK (or refused with a message), the settings written, and the
// listing of the name box with its "more" item.
#include "dialogs/open_archive_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

// Each test gets its own temporary folder holding the INI file, the projects and the archives.
// Only the paths are made here: a test writes the settings and archives it needs, and leaves the
// rest to the dialog's defaults.
class OpenArchiveDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, so this comes ahead
    // of the dialogs in the test bodies.
    TestQtApp();
    m_sIni = CString((m_folder / "vog.ini").c_str());
    m_sProjects = CString((m_folder / "projects").c_str());
    m_sArchives = CString((m_folder / "arch").c_str());
  }
  template <class T>
  T* Item(CROpenArchiveDlg& dlg, int nId) {
    // The cast is unchecked: T must be a class the item really has, or a base of it such as
    // QWidget.
    return static_cast<T*>(dlg.GetDlgItem(nId));
  }
  CTempFolder m_folder;
  CRScriptedMessages m_messages;
  CString m_sIni, m_sProjects, m_sArchives;
};

TEST_F(OpenArchiveDlg, TheFieldsFollowTheBackupCheckAndTheOnCloseList) {
  // Both switches are written as 0 to start with the dependent fields disabled. Without an entry
  // the on-close setting comes out as 1, as the OK test shows.
  bWriteIniInt("OpenArchive", "BackupOnOpen", 0, m_sIni);
  bWriteIniInt("OpenArchive", "AutoArchiveOnClose", 0, m_sIni);
  CROpenArchiveDlg dlg(false, m_sIni, m_sProjects, m_sArchives);
  ASSERT_TRUE(dlg.bInitialize());
  EXPECT_EQ(dlg.m_sArchiveFolder, m_sArchives) << "the default archive folder";
  EXPECT_EQ(dlg.m_sUnpackFolder, m_sProjects);
  EXPECT_FALSE(Item<QWidget>(dlg, CROpenArchiveDlg::kIdBackupFolder)->isEnabled());
  EXPECT_FALSE(Item<QWidget>(dlg, CROpenArchiveDlg::kIdAutoDeleteBackup)->isEnabled());
  EXPECT_FALSE(Item<QWidget>(dlg, CROpenArchiveDlg::kIdDeleteAfter)->isEnabled());
  // click() acts as the user would and emits clicked() as well as toggled(), which setChecked()
  // does not.
  Item<QCheckBox>(dlg, CROpenArchiveDlg::kIdBackupOnOpen)->click();
  Item<QComboBox>(dlg, CROpenArchiveDlg::kIdArchiveOnClose)->setCurrentIndex(2);
  EXPECT_TRUE(Item<QWidget>(dlg, CROpenArchiveDlg::kIdBackupFolder)->isEnabled());
  EXPECT_TRUE(Item<QWidget>(dlg, CROpenArchiveDlg::kIdBrowseBackupFolder)->isEnabled());
  EXPECT_TRUE(Item<QWidget>(dlg, CROpenArchiveDlg::kIdDeleteAfter)->isEnabled());
  EXPECT_TRUE(Item<QWidget>(dlg, IDOK)->isEnabled());

  // The first argument true opens the same dialog for settings alone: name box, archive browsing
  // and OK are disabled, and kIdSaveOnly is the way to finish.
  CROpenArchiveDlg settings(true, m_sIni, m_sProjects, m_sArchives);
  ASSERT_TRUE(settings.bInitialize());
  EXPECT_FALSE(Item<QWidget>(settings, CROpenArchiveDlg::kIdName)->isEnabled());
  EXPECT_FALSE(Item<QWidget>(settings, CROpenArchiveDlg::kIdBrowseArchive)->isEnabled());
  EXPECT_FALSE(Item<QWidget>(settings, IDOK)->isEnabled());
}

TEST_F(OpenArchiveDlg, OkResolvesTheNameAndWritesTheSettingsOrSaysNothingWasFound) {
  m_folder.Write("arch/house.zip", "z");
  CROpenArchiveDlg dlg(false, m_sIni, m_sProjects, m_sArchives);
  ASSERT_TRUE(dlg.bInitialize());
  // The literal holds two backslashes, so the stored folder proves that more than one trailing
  // separator is removed.
  Item<QLineEdit>(dlg, CROpenArchiveDlg::kIdUnpackFolder)->setText(QString::fromUtf8((m_sProjects + "\\\\").c_str()));
  Item<QComboBox>(dlg, CROpenArchiveDlg::kIdName)->setEditText("barn");
  dlg.OnCommand(IDOK);
  EXPECT_TRUE(dlg.bIsOpen()) << "nothing found: the dialog stays";
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, kIdsArchiveNotFound);
  // The settings are stored only once a name resolves, so a refused OK leaves the INI without the
  // entry.
  EXPECT_TRUE(sGetIniString("OpenArchive", "UnpackFolder", "", m_sIni).IsEmpty()) << "nothing written yet";

  Item<QComboBox>(dlg, CROpenArchiveDlg::kIdName)->setEditText("house");
  dlg.OnCommand(IDOK);
  EXPECT_FALSE(dlg.bIsOpen());
  EXPECT_TRUE(dlg.m_bArchiveFound);
  EXPECT_EQ(std::filesystem::path(sNativePath(dlg.m_sArchivePath).str()), m_folder.Path() / "arch/house.zip");
  EXPECT_EQ(sGetIniString("OpenArchive", "UnpackFolder", "", m_sIni), m_sProjects) << "trailing separators go";
  // The default -1 tells a missing entry from a stored 0 or 1.
  EXPECT_EQ(nGetIniInt("OpenArchive", "AutoArchiveOnClose", -1, m_sIni), 1);
}

TEST_F(OpenArchiveDlg, SaveOnlyWritesTheSettingsWithoutAnArchive) {
  CROpenArchiveDlg dlg(true, m_sIni, m_sProjects, m_sArchives);
  ASSERT_TRUE(dlg.bInitialize());
  Item<QCheckBox>(dlg, CROpenArchiveDlg::kIdConfirmName)->setChecked(true);
  Item<QComboBox>(dlg, CROpenArchiveDlg::kIdDeleteAfter)->setCurrentIndex(2);
  // No name was entered, so the dialog closes with m_bArchiveFound still false.
  dlg.OnCommand(CROpenArchiveDlg::kIdSaveOnly);
  EXPECT_FALSE(dlg.bIsOpen());
  EXPECT_FALSE(dlg.m_bArchiveFound);
  EXPECT_EQ(nGetIniInt("OpenArchive", "ConfirmProjectName", 0, m_sIni), 1);
  EXPECT_EQ(nGetIniInt("OpenArchive", "DeleteAfterArchiving", 0, m_sIni), 2);
  EXPECT_EQ(sGetIniString("OpenArchive", "ArchiveFolder", "", m_sIni), m_sArchives);
}

TEST_F(OpenArchiveDlg, TheNameBoxListsMatchingArchivesAndAllOfThemOnRequest) {
  // The names run from job100 to job219, so all 120 match "job" and exceed the 101 names listed at
  // first.
  for (int i = 0; i < 120; ++i) m_folder.Write("arch/job" + std::to_string(100 + i) + ".vgz", "z");
  CROpenArchiveDlg dlg(false, m_sIni, m_sProjects, m_sArchives);
  ASSERT_TRUE(dlg.bInitialize());
  QComboBox* pName = dlg.pNameBox();
  pName->setEditText("job");
  // Typing only starts a timer. Events are pumped for kTimerMs plus 300 ms so that it fires and
  // the list is filled.
  vPumpEvents(CROpenArchiveDlg::kTimerMs + 300);
  ASSERT_EQ(pName->count(), 102) << "101 names and the more item";
  EXPECT_EQ(pName->itemData(101).toInt(), 1);
  EXPECT_EQ(pName->currentText(), "job") << "the typed text stays";
  // Index 101 is the item after names 0 to 100; choosing it lists all 120 and drops the item
  // itself.
  dlg.vChooseItem(101);
  EXPECT_EQ(pName->count(), 120);
  EXPECT_EQ(pName->currentText(), "job");
  pName->setEditText("");
  // An empty name lists nothing, even when all matches are asked for and 120 archives are there.
  dlg.vListArchives(true);
  EXPECT_EQ(pName->count(), 0);
}

}  // namespace
