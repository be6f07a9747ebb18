// The new-project dialog run by a script: the folder name following the
// project name, OK making the folder and storing the choices, names that
// would leave the projects folder, an existing project, a cancelled template.

#include <QFileDialog>
#include <QLabel>
#include <filesystem>
#include <string>

#include "dialogs/new_dlg.h"
#include "dialogs_support.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "widgets/file_dialog.h"
#include "widgets/parsed_edit.h"

namespace {

namespace fs = std::filesystem;

// Runs the new-project dialog against a temporary projects folder and INI files of its own, and
// checks the folders, settings and dialog members it leaves behind. A file dialog driver stands in
// for the template choice: it counts its calls, notes the title and either returns the template
// file or cancels. That count shows how far OK got, since the checks of the name, of an open
// document and of an existing project come before the template. The destructor restores the former
// driver and INI names.
class NewDlgTest : public dlgtest::DialogTest {
 protected:
  NewDlgTest() {
    // Loads the catalogue only if its texts are not there yet, so later tests in the same process
    // can reuse it.
    if (!pszGetCatalogueText(62420)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    m_savedNames = GetAppIniNames();
    CRAppIniNames names = m_savedNames;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
    fs::create_directories(m_folder.Path() / "projects");
    fs::create_directories(m_folder.Path() / "templates");
    m_sTemplate = m_folder.Write("templates/standard.vgt", "template");
    // The driver captures this, so it must not outlive the fixture; the former one is kept for the
    // destructor to put back.
    m_savedDriver = SetFileDialogDriver([this](CFileDialogEx& dialog) {
      ++m_nTemplateDialogs;
      m_sTemplateTitle = dialog.m_sTitle;
      if (m_bCancelTemplate) return IDCANCEL;
      CStringArray paths;
      paths.Add(m_sTemplate.c_str());
      dialog.vSetResult(paths, (m_folder / "templates").c_str());
      return IDOK;
    });
  }
  ~NewDlgTest() override {
    SetFileDialogDriver(m_savedDriver);
    vSetAppIniNames(m_savedNames);
  }
  // Ends in a slash, since the dialog gets this as the folder to which names are added.
  std::string Projects() const { return (m_folder.Path() / "projects").string() + "/"; }
  // Types into a field as the keyboard would, character by character.
  static void vType(CDialog& dlg, int nId, const char* pszText) {
    auto* pEdit = Item<CParsedEdit>(dlg, nId);
    // Goes through the field's typing filter, which setText bypasses. The cast keeps characters
    // above 127 from turning negative on the way.
    for (const char* p = pszText; *p; ++p) pEdit->vTypeChar(static_cast<unsigned char>(*p));
  }
  int nRun(CRNewDlg& dlg) {
    dlg.m_sProjectFolder = Projects().c_str();
    return dlg.DoModal();
  }
  std::string Ini() const { return m_folder / "program.ini"; }

  CTempFolder m_folder;
  CRAppIniNames m_savedNames;
  FileDialogDriver m_savedDriver;
  std::string m_sTemplate;
  bool m_bCancelTemplate = false;
  int m_nTemplateDialogs = 0;
  CString m_sTemplateTitle;
};

// Typing Hall proposes the folder hall. Once the folder reads mine, a further typed s changes the
// project name to Halls but leaves the folder alone. The cancel at the end must leave the projects
// folder empty.
TEST_F(NewDlgTest, TheFolderNameFollowsTheProjectNameUntilItIsEditedByHand) {
  vThen(
      [](CDialog& dlg) {
        vType(dlg, CRNewDlg::kIdProjectName, "Hall");
        EXPECT_EQ(Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->text(), "hall");
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
        Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->setText("mine");
        vType(dlg, CRNewDlg::kIdProjectName, "s");
        EXPECT_EQ(Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->text(), "mine");
        EXPECT_TRUE(Item<QLabel>(dlg, CRNewDlg::kIdProjectFolder)->text().endsWith("projects/mine"));
        Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->setText("");
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled()) << "an empty folder name keeps OK disabled";
        // A point is refused while typing.
        vType(dlg, CRNewDlg::kIdFolderName, "a.b");
        EXPECT_EQ(Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->text(), "ab");
      },
      IDCANCEL);
  CRNewDlg dlg;
  EXPECT_EQ(nRun(dlg), IDCANCEL);
  EXPECT_TRUE(fs::is_empty(m_folder.Path() / "projects"));
}

TEST_F(NewDlgTest, OkMakesTheFolderTakesTheTemplateAndStoresTheChoices) {
  // Stored as 1 beforehand, so the box has to open checked; the script then clears it to see the
  // change written back.
  bWriteIniString("Directories", "ImportSettings", "1", Ini().c_str());
  vThen([](CDialog& dlg) {
    vType(dlg, CRNewDlg::kIdProjectName, "Hall 7");
    // The backslash separates a parent folder, so both 2024 and hall 7 have to be created.
    Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->setText("2024\\hall 7");
    EXPECT_TRUE(Item<QCheckBox>(dlg, CRNewDlg::kIdImportSettings)->isChecked());
    Item<QCheckBox>(dlg, CRNewDlg::kIdImportSettings)->setChecked(false);
    Item<QCheckBox>(dlg, CRNewDlg::kIdAutoArchive)->setChecked(true);
    Item<QCheckBox>(dlg, CRNewDlg::kIdInputTool)->setChecked(true);
  });
  CRNewDlg dlg;
  ASSERT_EQ(nRun(dlg), IDOK);
  const fs::path folder = m_folder.Path() / "projects" / "2024" / "hall 7";
  EXPECT_TRUE(fs::is_directory(folder)) << "a folder name with a subfolder is made with its parent";
  EXPECT_EQ(dlg.m_sProjectName, "Hall 7");
  // Compared as file system paths after conversion, so the kind of separator does not matter. The
  // file takes the project name Hall 7, while its folder keeps the typed hall 7.
  EXPECT_EQ(fs::path(sNativePath(dlg.sGetProjectPath()).str()), folder / "Hall 7.vgp");
  EXPECT_EQ(dlg.m_sTemplatePath, CString(m_sTemplate.c_str()));
  EXPECT_EQ(m_nTemplateDialogs, 1);
  EXPECT_EQ(m_sTemplateTitle, "Choose the template of the new project");
  // The default 9 tells a missing entry from a stored 0 or 1.
  EXPECT_EQ(nGetIniInt("Directories", "ImportSettings", 9, Ini().c_str()), 0);
  EXPECT_EQ(nGetIniInt("OpenArchive", "AutoArchiveNewProjects", 9, Ini().c_str()), 1);
  EXPECT_EQ(sGetIniString("Text_Link", "Kbred", "", (folder / "general.kbi").c_str()), "1");
  CString sLink;
  vGetSettingString(SETTING_FOLDERS, 8, sLink);
  EXPECT_EQ(sLink, "Yes");
  CString sLast;
  vGetSettingString(SETTING_FOLDERS, 5, sLast);
  EXPECT_EQ(sLast, CString(m_sTemplate.c_str()));
}

// Covers parts made of dots, absolute paths with and without a drive, and a blank name. The check
// has to come before anything is created: the first name would climb two levels out of the
// projects folder.
TEST_F(NewDlgTest, FolderNamesThatLeaveTheProjectsFolderAreRefusedWithAMessage) {
  struct Case {
    const char* pszFolder;
    UINT nMessage;
  };
  const Case cases[] = {
      {"..\\..\\escaped", kIdsNameDotPart}, {"a\\..", kIdsNameDotPart}, {"\\escaped", kIdsFolderAbsolute},
      {"c:\\escaped", kIdsFolderAbsolute},  {"   ", kIdsNameEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFolder);
    // The cases share one fixture, so the records are emptied to let each case count its own
    // single message.
    m_messages.vClear();
    const char* pszFolder = c.pszFolder;
    // Set as a paste or a script would, past the typing filter; the dialog stays open.
    m_dialogs.vQueue([pszFolder](CDialog& dlg) {
      vType(dlg, CRNewDlg::kIdProjectName, "Job");
      Item<QLineEdit>(dlg, CRNewDlg::kIdFolderName)->setText(pszFolder);
      dlg.OnCommand(IDOK);
      EXPECT_TRUE(dlg.bIsOpen());
    });
    CRNewDlg dlg;
    EXPECT_EQ(nRun(dlg), IDCANCEL);
    ASSERT_EQ(m_messages.Records().size(), 1u);
    CString expected;
    // The message for an empty name takes no argument, while the others quote the folder name
    // without surrounding blanks.
    if (c.nMessage == kIdsNameEmpty)
      expected.LoadString(c.nMessage);
    else
      expected.Format(c.nMessage, CString(c.pszFolder).Trim());
    EXPECT_EQ(m_messages.Records()[0].sText, expected);
    // The refusal comes before the template is asked for.
    EXPECT_EQ(m_nTemplateDialogs, 0);
  }
  EXPECT_FALSE(fs::exists(m_folder.Path() / "escaped"));
  EXPECT_FALSE(fs::exists("/escaped"));
  EXPECT_TRUE(fs::is_empty(m_folder.Path() / "projects"));
}

// The name Barn leads to the folder barn and so meets the file written here. Its content, "old
// project", is 11 characters long, which is the size the question has to state. No stops before
// the template dialog; Yes in a second run carries on to OK.
TEST_F(NewDlgTest, AnExistingProjectIsReplacedOnlyAfterYes) {
  m_folder.Write("projects/barn/Barn.vgp", "old project");
  m_messages.vQueueAnswer(IDNO);
  vThen([](CDialog& dlg) { vType(dlg, CRNewDlg::kIdProjectName, "Barn"); });
  {
    CRNewDlg dlg;
    EXPECT_EQ(nRun(dlg), IDCANCEL) << "No keeps the dialog open";
  }
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("11 bytes"), -1) << m_messages.Records()[0].sText;
  EXPECT_EQ(m_nTemplateDialogs, 0);

  m_messages.vQueueAnswer(IDYES);
  vThen([](CDialog& dlg) { vType(dlg, CRNewDlg::kIdProjectName, "Barn"); });
  CRNewDlg dlg;
  EXPECT_EQ(nRun(dlg), IDOK);
}

// The callback stands for a program that already has the project open. Returning true ends the
// dialog with IDCANCEL, without a template being asked for, since no new project is made.
TEST_F(NewDlgTest, AnOpenProjectOfThatPathIsBroughtUpInstead) {
  CString asked;
  vThen([](CDialog& dlg) { vType(dlg, CRNewDlg::kIdProjectName, "Open"); });
  CRNewDlg dlg;
  dlg.m_fnActivateOpenDocument = [&asked](const CString& path) {
    asked = path;
    return true;
  };
  EXPECT_EQ(nRun(dlg), IDCANCEL);
  EXPECT_NE(asked.Find("Open.vgp"), -1);
  EXPECT_EQ(m_nTemplateDialogs, 0);
}

// The folder is created before the template is chosen, so a cancelled choice has to remove it
// again; otherwise an empty shed would remain.
TEST_F(NewDlgTest, WithoutATemplateTheDialogStaysAndTheFolderItMadeGoes) {
  m_bCancelTemplate = true;
  vThen([](CDialog& dlg) { vType(dlg, CRNewDlg::kIdProjectName, "Shed"); });
  CRNewDlg dlg;
  EXPECT_EQ(nRun(dlg), IDCANCEL);
  EXPECT_EQ(m_nTemplateDialogs, 1);
  EXPECT_FALSE(fs::exists(m_folder.Path() / "projects" / "shed"));
}

// On entry m_bSaveAsMode selects the mode; after OK it tells whether the design files were wanted,
// so an unchecked box turns the 1 into 0.
TEST_F(NewDlgTest, SaveAsModeAsksNoTemplateAndKeepsItsModeOnlyWhenChecked) {
  for (const bool bChecked : {false, true}) {
    vThen([bChecked](CDialog& dlg) {
      EXPECT_TRUE(Item<QCheckBox>(dlg, CRNewDlg::kIdInputTool)->isHidden());
      EXPECT_FALSE(Item<QCheckBox>(dlg, CRNewDlg::kIdWithDesignFiles)->isHidden());
      EXPECT_EQ(dlg.GetWindowText(), "Save as a new project");
      // Different names keep the second run from meeting the folder made by the first.
      vType(dlg, CRNewDlg::kIdProjectName, bChecked ? "Copy1" : "Copy2");
      Item<QCheckBox>(dlg, CRNewDlg::kIdWithDesignFiles)->setChecked(bChecked);
    });
    CRNewDlg dlg;
    dlg.m_bSaveAsMode = 1;
    ASSERT_EQ(nRun(dlg), IDOK);
    EXPECT_EQ(dlg.m_bSaveAsMode, bChecked ? 1 : 0);
  }
  EXPECT_EQ(m_nTemplateDialogs, 0);
}

}  // namespace
