// The program preference sheet and its pages: the program settings through
// the program INI (read, changed, read again; refused and damaged values),
// the release projects are saved for, the roof and miscellaneous defaults of
// the project, the working copy of the wall types, Cancel leaving files and
// project as they were, and the guide's run.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/pref_notes.h"
#include "dialogs/prefs/prog_pref.h"
#include "dialogs/wall_dialogs.h"
#include "dialogs_support.h"
#include "document/numbered_settings.h"
#include "document/project_data.h"
#include "document/version_table.h"
#include "model/units.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/reports.h"
#include "pref_support.h"
#include "roof/plane_macro.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

using preftest::CToldLines;

// Each test runs with the program INI and the setup INI redirected into its own temporary folder,
// with the platform layer's lines caught in m_told and with a project that holds no wall types.
// Values stored by one test therefore never reach the next one through these files.
class ProgPrefTest : public DialogTest {
 protected:
  ProgPrefTest() : m_reportScope(&m_told) {
    m_saved = GetAppIniNames();
    // The new names start as a copy of the current ones, so only the two paths set below differ;
    // m_saved keeps the originals for the destructor.
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
    // A damaged value is told once and then stays quiet. Without this call a line already told in
    // an earlier test would be missing from m_told here, and the counts of told lines would depend
    // on the order of the tests.
    vForgetPlatformReports();
    // The remembered page outlives a single sheet, so it goes back to 0 before each test;
    // otherwise a sheet could start from the page an earlier test left behind.
    CRPrefSheet::RememberedPage() = 0;
    // The project starts without wall types; the tests add their own.
    CRWallTypeAr* pTypes = m_doc.pGetWallTypeAr();
    // The objects are deleted while the array still holds their pointers, then the array is
    // emptied. The two single pointers after it may refer to one of the deleted types, so they are
    // cleared as well.
    for (int i = 0; i < pTypes->GetSize(); ++i) delete pTypes->GetAt(i);
    pTypes->RemoveAll();
    m_doc.m_pWallType = nullptr;
    m_doc.m_pNewWallType = nullptr;
  }
  // The names go back in the destructor's body, which runs before the members are destroyed, so
  // the program's names no longer point into m_folder when that member goes.
  ~ProgPrefTest() override { vSetAppIniNames(m_saved); }

  // Reads the file from disk at each call, so a test sees what was really written and not a value
  // a page still holds in memory.
  std::string Ini() const { return CTempFolder::Read(m_folder / "program.ini"); }
  void vWriteIni(const std::string& text) { m_folder.Write("program.ini", text); }

  // Forwards to the shared helper. Being static, it can be called by its bare name from the
  // lambdas below that capture nothing. It also activates the page it finds, and gives null after
  // recording a failure when the sheet has no such page.
  template <class T>
  static T* PageOf(CDialog& dlg) {
    return preftest::PageOf<T>(dlg);
  }

  // The project as its file holds it.
  std::vector<BYTE> ProjectBytes() { return preftest::ProjectBytes(m_doc); }
  // The project's array takes the raw pointer, and the same pointer is returned so that a test can
  // check later that the project still holds this very object and not an equal copy. The width is
  // the only measure the tests vary.
  CRWallType* AddWallType(const char* pszName, double dWidth) {
    auto* p = new CRWallType(pszName, dWidth, 45, 0, 0);
    m_doc.pGetWallTypeAr()->Add(p);
    return p;
  }
  // The names come in array order, so a comparison with the result checks the order of the types
  // as well as which ones are there.
  std::vector<std::string> WallTypeNames() {
    std::vector<std::string> names;
    CRWallTypeAr* pTypes = m_doc.pGetWallTypeAr();
    for (int i = 0; i < pTypes->GetSize(); ++i) names.push_back(pTypes->pGetAt(i)->sGetName().str());
    return names;
  }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
  CToldLines m_told;
  // Declared after m_told because members are destroyed in reverse order: the scope that registers
  // the listener ends before the listener itself goes. The constructor relies on the same order
  // when it passes the address of m_told.
  TRServiceScope<CGPlatformReports> m_reportScope;
};

// ---------------------------------------------------------------- save-in version

TEST_F(ProgPrefTest, SaveInVersionReadsOnlyKeysOfTheTableAndTellsADamagedOneOnce) {
  struct Case {
    const char* pszStored;
    int nKey;
    bool bTold;
  };
  // Blanks around a number are accepted, trailing letters are not. A missing value and a stored 0
  // both give 0 without a line, while a number that is no key of the table gives 0 with one.
  // 4294967306 is 2^32 + 10, so a reader that cut it to 32 bits would wrongly find the valid key
  // 10.
  const Case cases[] = {
      {nullptr, 0, false}, {"10", 10, false}, {"1", 1, false}, {" 12 ", 12, false}, {"0", 0, false},
      {"abc", 0, true},    {"99", 0, true},   {"-3", 0, true}, {"10x", 0, true},    {"4294967306", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszStored ? c.pszStored : "(none)");
    // Both the memory of what was told and the lines caught so far are dropped for each case, so
    // the count checked below belongs to this stored value alone.
    vForgetPlatformReports();
    m_told.m_lines.clear();
    vWriteIni(c.pszStored ? std::string("[SaveVersion]\nSaveInVersion=") + c.pszStored + "\n" : "");
    EXPECT_EQ(nGetSaveInVersion(), c.nKey);
    // The second read must give the same key and add no line; the count that follows would be 2 if
    // each read told the damage.
    EXPECT_EQ(nGetSaveInVersion(), c.nKey);
    // An ASSERT and not an EXPECT, because the next check reads element 0 and must not run on an
    // empty vector.
    ASSERT_EQ(m_told.m_lines.size(), c.bTold ? 1u : 0u);
    if (c.bTold) EXPECT_NE(m_told.m_lines[0].find(c.pszStored), std::string::npos) << "the line names the value";
  }
}

TEST_F(ProgPrefTest, SettingTheSaveInVersionReachesTheIniAndTheProject) {
  // Key 10 stands for the release shown as "2008", which is the text the notice below has to
  // contain. The setting goes to the INI and to both key members of the project.
  vSetSaveInVersion(10, &m_doc);
  EXPECT_NE(Ini().find("SaveInVersion=10"), std::string::npos);
  EXPECT_EQ(m_doc.m_pData->m_nSaveVersionKey, 10);
  EXPECT_EQ(m_doc.m_pData->m_nSaveVersionKey2, 10);
  vShowSaveInVersion();
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("2008"), -1) << m_messages.Records()[0].sText.str();
  // Back to the current release: 0 written, no notice.
  vSetSaveInVersion(0, &m_doc);
  EXPECT_EQ(m_doc.m_pData->m_nSaveVersionKey, 0);
  vShowSaveInVersion();
  // The count is still the 1 from the notice for key 10, so showing the setting with key 0 added
  // nothing.
  EXPECT_EQ(m_messages.Records().size(), 1u);
}

// The project saved after the page chose a release is a file of that
// release's version, which the project's reader takes back.
TEST_F(ProgPrefTest, AProjectSavedForAnOlderReleaseReadsBackAtThatVersion) {
  m_doc.vSetProjectText(0, "Garage");
  AddWallType("Outer wall", 145);
  CDWordArray keys;
  vFillVersionKeys(keys);
  // Runs through the keys the version table itself supplies, so a release added there is covered
  // without a change here. SCOPED_TRACE names the key in a failure.
  for (int i = 0; i < keys.GetSize(); ++i) {
    const int nKey = static_cast<int>(keys[i]);
    SCOPED_TRACE(nKey);
    vSetSaveInVersion(nKey, &m_doc);
    CMemFile file;
    {
      // The archive lives in its own block and is closed there, so it has finished with the file
      // before Detach takes the bytes out of it.
      CArchive ar(&file, CArchive::store);
      m_doc.Serialize(ar);
      ar.Close();
    }
    const std::vector<BYTE> bytes = file.Detach();
    CVogDoc copy;
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    copy.Serialize(ar);
    EXPECT_FALSE(copy.bLastSerializeFailed());
    // The version found on loading must be the one the table gives for the key, which shows the
    // project was really written in the older format and not just marked with it.
    EXPECT_EQ(copy.m_nVerLoaded, nGetFileVersion(nKey));
    EXPECT_EQ(copy.pGetWallTypeAr()->GetSize(), 1);
  }
}

// The leading bytes of a project saved for release "7.00", laid out by hand:
// an 80-byte header block (the header text, 0x1A, zeros) and the file
// version 262 as 16 bits, low byte first.
TEST_F(ProgPrefTest, AProjectSavedForRelease700BeginsAsThatReleaseWroteIt) {
  // Key 1 is the release named "7.00" in the header text below.
  vSetSaveInVersion(1, &m_doc);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    m_doc.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.Detach();
  const std::string sHeader = "Tegvald project, file version 262, written by 2011.2.1 -> 7.00 -";
  std::vector<BYTE> expected(80, 0);
  std::copy(sHeader.begin(), sHeader.end(), expected.begin());
  // The header text is 64 characters long, so 0x1A lands at index 64 and the bytes 65 to 79 stay
  // zero.
  expected[sHeader.size()] = 0x1A;
  // 262 is 0x0106, so the two bytes are 0x06 and then 0x01, which makes 82 expected bytes in all.
  expected.push_back(262 & 0xFF);
  expected.push_back(262 >> 8);
  // Guards the iterator arithmetic below, which would run past the end of a shorter file. Only the
  // first 82 bytes are compared; what follows them is not fixed by this test.
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
}

// ---------------------------------------------------------------- program settings page

TEST_F(ProgPrefTest, ProgramSettingsAreReadChangedAndReadAgain) {
  vWriteIni("[SaveVersion]\nBackups=1\nAutosave=0\nAutosaveMinutes=7\nBackupsKept=4\nUndo=1\nUndoSteps=12\n");
  // The undo maximum starts at the 12 the INI holds, so the 25 checked after OK can only have come
  // from the page.
  m_doc.pGetUndo()->vSetMaximum(12);
  // The lambda is queued before the sheet is opened, because nRunProgramPrefs comes back only once
  // the sheet has closed. Without a second argument the sheet is closed with IDOK; other tests
  // pass the button they want.
  vThen([](CDialog& dlg) {
    auto* pPage = PageOf<CRPrefProg>(dlg);
    // Inside the lambda an ASSERT leaves only the lambda, not the test: it keeps the lines below
    // from using a null page, and the checks after the run still take place.
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->m_pBackupCount->sGetText(), "4");
    EXPECT_EQ(pPage->m_pAutosaveMinutes->sGetText(), "7");
    EXPECT_FALSE(pPage->m_pAutosave->isChecked());
    EXPECT_FALSE(pPage->m_pAutosaveMinutes->isEnabled()) << "autosave off disables its minutes";
    EXPECT_EQ(pPage->m_pVersion->currentIndex(), 0);
    pPage->m_pAutosave->setChecked(true);
    pPage->m_pAutosaveMinutes->setText("15");
    pPage->m_pBackupCount->setText("9");
    pPage->m_pUndoSteps->setText("25");
    // The release is looked up by its label, so the test does not depend on its row in the combo
    // box; the INI then has to hold the key 10 and not that row.
    pPage->m_pVersion->setCurrentIndex(pPage->m_pVersion->findText("2008"));
  });
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDOK);
  const std::string sIni = Ini();
  for (const char* psz : {"Autosave=1", "AutosaveMinutes=15", "BackupsKept=9", "UndoSteps=25", "SaveInVersion=10"})
    EXPECT_NE(sIni.find(psz), std::string::npos) << psz << " in\n" << sIni;
  EXPECT_EQ(m_doc.pGetUndo()->nGetMaximum(), 25);
  EXPECT_EQ(m_doc.m_pData->m_nSaveVersionKey, 10);
  ASSERT_FALSE(m_messages.Records().empty()) << "the notice of the older release";

  // A second page, without a sheet or controls, loads from the INI and the project. It shows that
  // the stored values are read back the same way they were written.
  CRPrefProg again;
  again.vLoadValues(&m_doc);
  EXPECT_EQ(again.m_values.nAutosaveMinutes, 15);
  EXPECT_EQ(again.m_values.nBackups, 9);
  EXPECT_EQ(again.m_values.bAutosave, 1);
  EXPECT_EQ(again.m_values.nUndoSteps, 25);
  // m_nVersion is an index into m_arVersions and not a key, so the key has to be fetched through
  // the array; at() throws if the index is out of range.
  EXPECT_EQ(again.m_arVersions.at(again.m_nVersion), 10);
}

TEST_F(ProgPrefTest, NumbersOutsideTheirRangeAreRefusedWithTheRangeAndKeptOut) {
  struct Case {
    int nField;
    const char* pszTyped;
    const char* pszRange;
  };
  // Each number lies outside the range named beside it, mostly by one, as 61 against 0 to 60. The
  // empty text is refused too and does not count as 0.
  const Case cases[] = {
      {CRPrefProg::kIdAutosaveMinutes, "61", "0 to 60"},
      {CRPrefProg::kIdBackupCount, "100", "0 to 99"},
      // Would wrap to 5 through a 32-bit cast.
      {CRPrefProg::kIdBackupCount, "4294967301", "0 to 99"},
      {CRPrefProg::kIdUndoSteps, "40000", "0 to 32767"},
      {CRPrefProg::kIdBackupCount, "", "0 to 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszTyped);
    m_messages.vClear();
    CRPrefProg page;
    page.vLoadValues(&m_doc);
    // The values are copied before anything is typed. A refused entry must leave all three
    // compared numbers as they were, not only the one whose field was changed.
    const CRProgValues before = page.m_values;
    page.bInitialize();
    page.SetDlgItemText(c.nField, c.pszTyped);
    // OnKillActive is what a sheet asks before it leaves a page; false refuses the change, and the
    // message that names the range has to appear exactly once.
    EXPECT_FALSE(page.OnKillActive()) << "the page stays in front";
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_NE(m_messages.Records()[0].sText.Find(c.pszRange), -1) << m_messages.Records()[0].sText.str();
    EXPECT_EQ(page.m_values.nBackups, before.nBackups);
    EXPECT_EQ(page.m_values.nAutosaveMinutes, before.nAutosaveMinutes);
    EXPECT_EQ(page.m_values.nUndoSteps, before.nUndoSteps);
  }
}

TEST_F(ProgPrefTest, StoredValuesOutOfRangeReadAsTheDefaultsAndAreToldOnce) {
  // 500 is above the 60 minutes allowed, -2 is below 0 and 77 is no key of the version table. Each
  // falls back on its own to 3, 5 and index 0, and each gives one line, hence three in total.
  vWriteIni("[SaveVersion]\nAutosaveMinutes=500\nBackupsKept=-2\nSaveInVersion=77\n");
  CRPrefProg page;
  page.vLoadValues(&m_doc);
  EXPECT_EQ(page.m_values.nAutosaveMinutes, 3);
  EXPECT_EQ(page.m_values.nBackups, 5);
  EXPECT_EQ(page.m_nVersion, 0);
  EXPECT_EQ(m_told.m_lines.size(), 3u);
  CRPrefProg second;
  second.vLoadValues(&m_doc);
  EXPECT_EQ(m_told.m_lines.size(), 3u) << "told once";
}

TEST_F(ProgPrefTest, CancelLeavesTheIniAndTheProjectAsTheyWere) {
  vWriteIni("[SaveVersion]\nBackups=1\nAutosave=1\nAutosaveMinutes=3\nBackupsKept=5\nUndo=1\nUndoSteps=10\n");
  m_doc.vSetCommonDouble(7, 27);
  AddWallType("Outer", 145);
  CRWallType* pInner = AddWallType("Inner", 95);
  // The current type is the one the lambda removes from the working copy, so a Cancel that let the
  // removal through would show in the names and in this pointer.
  m_doc.m_pWallType = pInner;
  const std::string sBefore = Ini();
  // Taken after the setup, so the comparison at the end covers whatever the project writes to its
  // file, including values the test does not name.
  const std::vector<BYTE> projectBefore = ProjectBytes();
  vThen(
      [](CDialog& dlg) {
        auto* pProg = PageOf<CRPrefProg>(dlg);
        pProg->m_pBackupCount->setText("9");
        pProg->m_pVersion->setCurrentIndex(3);
        auto* pRoof = PageOf<CRPrefRoof>(dlg);
        pRoof->m_pAngle->setText("35");
        auto& sheet = static_cast<CRPrefSheet&>(dlg);
        // This takes Inner out of the sheet's working copy only; the project's own array must
        // still hold both types after Cancel.
        sheet.m_arWallTypes.vRemoveAt(1);
      },
      IDCANCEL);
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDCANCEL);
  EXPECT_EQ(Ini(), sBefore);
  EXPECT_EQ(ProjectBytes(), projectBefore);
  EXPECT_EQ(m_doc.dGetCommonDouble(7), 27);
  EXPECT_EQ(WallTypeNames(), (std::vector<std::string>{"Outer", "Inner"}));
  EXPECT_EQ(m_doc.m_pWallType, pInner);
  EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ProgPrefTest, ARefusedCloseKeepsTheSheetOpenAndLeavesNoExitCode) {
  vThen(
      [](CDialog& dlg) {
        auto& sheet = static_cast<CRPrefSheet&>(dlg);
        PageOf<CRPrefProg>(dlg)->m_pBackupCount->setText("100");
        // Sends the extra OK as a command while the backup count holds 100, which is over its
        // limit of 99. The sheet must stay open and its exit code must not become kExitExtraOk;
        // the Cancel that follows then decides the result.
        sheet.OnCommand(CRPropPrefSheet::kIdExtraOk);
        EXPECT_TRUE(sheet.bIsOpen()) << "the page refused";
        EXPECT_EQ(sheet.m_nExitCode, CRPropPrefSheet::kExitOk);
      },
      IDCANCEL);
  EXPECT_EQ(nRunProgramPrefInGuide(m_doc, "Program preferences"), CRPropPrefSheet::kExitCancel);
  EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ProgPrefTest, TheGuideStoresTheProgramSettingsOnlyWhenThePagesWereApplied) {
  struct Case {
    int nButton;
    int nExit;
    const char* pszKept;
  };
  // The two OK buttons must store the typed 8 and the two Cancel buttons must leave the 5. Each
  // button has an exit code of its own, so the guide can tell the four apart.
  const Case cases[] = {{IDOK, CRPropPrefSheet::kExitOk, "BackupsKept=8"},
                        {CRPropPrefSheet::kIdExtraOk, CRPropPrefSheet::kExitExtraOk, "BackupsKept=8"},
                        {CRPropPrefSheet::kIdExtraCancel, CRPropPrefSheet::kExitExtraCancel, "BackupsKept=5"},
                        {IDCANCEL, CRPropPrefSheet::kExitCancel, "BackupsKept=5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nButton);
    // The INI is written anew for each case, since an 8 stored by the case before would otherwise
    // still be there when a Cancel is checked.
    vWriteIni("[SaveVersion]\nBackupsKept=5\n");
    vThen([](CDialog& dlg) { PageOf<CRPrefProg>(dlg)->m_pBackupCount->setText("8"); }, c.nButton);
    EXPECT_EQ(nRunProgramPrefInGuide(m_doc, "Program preferences"), c.nExit);
    EXPECT_NE(Ini().find(c.pszKept), std::string::npos) << Ini();
  }
}

TEST_F(ProgPrefTest, TheSheetWithoutPrintingPagesShowsTheProjectsPreferencesOnly) {
  vThen(
      [](CDialog& dlg) {
        auto& sheet = static_cast<CRPrefSheet&>(dlg);
        for (int i = 0; i < sheet.GetPageCount(); ++i) EXPECT_EQ(dynamic_cast<CRPrefProg*>(sheet.GetPage(i)), nullptr);
        // The loop above would pass on a sheet without pages, so the count is checked as well.
        EXPECT_NE(sheet.GetPageCount(), 0);
      },
      IDCANCEL);
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS_BATTENS), IDCANCEL);
}

// ---------------------------------------------------------------- roof and miscellaneous

TEST_F(ProgPrefTest, TheRoofPageEditsTheProjectsRoofDefaults) {
  m_doc.vSetCommonDouble(7, 27);
  m_doc.vSetCommonDouble(8, 0);
  m_doc.vSetCommonDouble(48, 1000);
  m_doc.vSetCommonShort(27, 1);
  m_doc.vSetCommonShort(114, 0);
  m_doc.vSetCommonShort(169, 1);
  // The page works straight on the project here, without a sheet: bInitialize fills the controls
  // and OnOK writes them back. Short 27 holds the index of the checked choice button, so a stored
  // 1 checks button 1 and button 2 is stored as 2.
  CRPrefRoof page(m_doc);
  page.bInitialize();
  EXPECT_EQ(page.m_pAngle->sGetText(), "27");
  EXPECT_TRUE(page.m_apChoice[1]->isChecked());
  EXPECT_TRUE(page.m_apWallB[1]->isChecked());
  EXPECT_FALSE(page.m_pBaseHeight->isEnabled()) << "the base height follows the fixed-height switch";
  // The dependent fields have to follow the switch at once, before OnOK: the base height becomes
  // available and the point switch is disabled.
  page.m_pFixedHeight->setChecked(true);
  EXPECT_TRUE(page.m_pBaseHeight->isEnabled());
  EXPECT_FALSE(page.m_pPointSwitch->isEnabled());
  page.m_pBaseHeight->setText("2400");
  page.m_pValue48->setText("1200.5");
  page.m_apChoice[2]->setChecked(true);
  page.m_apWallA[1]->setChecked(true);
  page.OnOK();
  EXPECT_EQ(m_doc.dGetCommonDouble(8), 2400);
  EXPECT_EQ(m_doc.dGetCommonDouble(48), 1200.5);
  EXPECT_EQ(m_doc.nGetCommonShort(27), 2);
  EXPECT_EQ(m_doc.nGetCommonShort(114), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(168), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(169), 1);
}

TEST_F(ProgPrefTest, ANewPlaneAngleBecomesEveryAngleOfThePlaneMacros) {
  // Every value of the fourteen stored macros, in order.
  auto vMacroValues = [this](std::vector<double>& values, std::vector<bool>& angles) {
    values.clear();
    angles.clear();
    // vCreateMacros fills the array with new objects that belong to the caller, so each is deleted
    // below once its values are copied out.
    CObArray macros;
    CRPlaneMacroValues::vCreateMacros(&m_doc, macros);
    ASSERT_EQ(macros.GetSize(), 14);
    for (CObject* o : macros) {
      auto* pMacro = static_cast<CRPlaneMacroBas*>(o);
      CRDoubleAr row;
      pMacro->vGetValues(row);
      for (int i = 0; i < row.GetSize(); ++i) {
        values.push_back(row[i]);
        // The rows count from 0 but bIsAngleParam counts parameters from 1, hence i + 1. Values
        // and flags are pushed in pairs, so both vectors share one index.
        angles.push_back(pMacro->bIsAngleParam(i + 1, true));
      }
      delete pMacro;
    }
  };
  struct Case {
    const char* pszAngle;
    bool bChanges;
  };
  // The stored angle is 27 in both cases. 27.05 is only 0.05 away and leaves the macros alone,
  // while 30 is a real change and has to reach their angles.
  const Case cases[] = {{"27.05", false}, {"30", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszAngle);
    m_doc.vSetCommonDouble(7, 27);
    // Builds the macro defaults again after the angle is set back to 27, so the second case does
    // not start from what the first one left.
    CRPlaneMacroValues::vResetMacroDefaults(&m_doc);
    std::vector<double> before;
    std::vector<bool> angles;
    vMacroValues(before, angles);
    CRPrefRoof page(m_doc);
    page.bInitialize();
    page.m_pAngle->setText(c.pszAngle);
    page.OnOK();
    std::vector<double> after;
    vMacroValues(after, angles);
    ASSERT_EQ(after.size(), before.size());
    int nAngles = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      if (angles[i]) ++nAngles;
      // The condition groups as (angles[i] && c.bChanges), so an angle is expected to be 30 only
      // in the changing case. Any other value, such as a length, must equal what it was before.
      EXPECT_EQ(after[i], angles[i] && c.bChanges ? 30.0 : before[i]) << "value " << i;
    }
    // With fourteen macros, more than 14 angles means that at least one macro has several, so a
    // change that reached only one angle per macro would fail above.
    EXPECT_GT(nAngles, 14);
  }
}

TEST_F(ProgPrefTest, AChoiceOutsideItsButtonsChecksNoneAndIsKept) {
  // With no button checked, OnOK has nothing to store and must leave the 7, not replace it with an
  // index of its own.
  m_doc.vSetCommonShort(27, 7);
  CRPrefRoof page(m_doc);
  page.bInitialize();
  for (QRadioButton* p : page.m_apChoice) EXPECT_FALSE(p->isChecked());
  page.OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(27), 7);
}

TEST_F(ProgPrefTest, TheMiscPageEditsDimensionsUnitsAndTheWallLine) {
  struct Case {
    int nStoredLine;
    int nCheckedButton;  // -1: none
    int nStoredOnOk;
  };
  // Values 1 to 4 check the button one below them, so 2 checks button 1 and is stored as 2 again.
  // A stored 0 shows as the first button and becomes 1. Unlike the roof choice, a 5 is not kept:
  // no button is checked and OK stores 1.
  const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 1, 2}, {4, 3, 4}, {5, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStoredLine);
    m_doc.vSetCommonShort(313, c.nStoredLine);
    CRPrefMisc page(m_doc);
    page.bInitialize();
    // With an expected button of -1 the comparison is false for all four indices, so the same line
    // also checks that none is checked.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(page.m_apWallLine[i]->isChecked(), i == c.nCheckedButton) << i;
    page.OnOK();
    EXPECT_EQ(m_doc.nGetCommonShort(313), c.nStoredOnOk);
  }
  m_doc.vSetCommonDouble(5, 3);
  // Factor 1000 appears as row 0 of the unit box, and row 1 is stored as factor 1.
  m_doc.m_nDisplayFactor = 1000;
  CRPrefMisc page(m_doc);
  page.bInitialize();
  EXPECT_EQ(page.m_pTextHeight->sGetText(), "3.0") << "exactly one decimal";
  EXPECT_EQ(page.m_pDimUnit->currentIndex(), 0);
  page.m_pTextHeight->setText("4.5");
  page.m_pDimUnit->setCurrentIndex(1);
  page.m_pOwnOutline->setChecked(true);
  EXPECT_FALSE(page.m_apWallLine[0]->isEnabled());
  page.OnOK();
  EXPECT_EQ(m_doc.dGetCommonDouble(5), 4.5);
  EXPECT_EQ(m_doc.m_nDisplayFactor, 1);
  EXPECT_EQ(m_doc.bGetCommonBool(21), 1);
}

// The workstation switch shares its number with the load-area width: a box
// the user leaves alone leaves the width.
TEST_F(ProgPrefTest, TheWorkstationSwitchLeavesTheSharedNumberUnlessChanged) {
  // 1250 stands for a width. It reads as a checked box, and a page that simply stored the box
  // would turn it into 1, so the first OnOK must leave the number untouched; only the cleared box
  // may write 0.
  vSetSetting(SETTING_MISC, 21, 1250);
  CRPrefMisc page(m_doc);
  page.bInitialize();
  EXPECT_TRUE(page.m_pWorkstationSwitch->isChecked());
  page.OnOK();
  EXPECT_EQ(nGetSetting(SETTING_MISC, 21), 1250);
  page.m_pWorkstationSwitch->setChecked(false);
  page.OnOK();
  EXPECT_EQ(nGetSetting(SETTING_MISC, 21), 0);
}

// ---------------------------------------------------------------- wall types

TEST_F(ProgPrefTest, OkMergesTheWallTypesKeepingTheirIdentity) {
  CRWallType* pOuter = AddWallType("Outer", 145);
  CRWallType* pInner = AddWallType("Inner", 95);
  CRWallType* pGable = AddWallType("Gable", 170);
  auto* pWall = new CRWall();
  pWall->vSetWallType(pInner);
  m_doc.pGetWallAr()->Add(pWall);
  // Outer is current and is deleted in the sheet, while Inner is used by a wall and only renamed.
  // The one case tests the choice of a new current type, the other the wall's pointer.
  m_doc.m_pWallType = pOuter;
  vThen([](CDialog& dlg) {
    auto& sheet = static_cast<CRPrefSheet&>(dlg);
    CRPrefWallTypeAr& types = sheet.m_arWallTypes;
    ASSERT_EQ(types.GetSize(), 3);
    // The question needs the project as well as the index, because the walls refer to the
    // project's own types and not to the entries of the working copy.
    EXPECT_FALSE(types.bCanRemove(1, *sheet.GetDoc())) << "a wall uses Inner";
    EXPECT_TRUE(types.bCanRemove(0, *sheet.GetDoc()));
    types.pGetAt(1)->vSetName("Inner 95");
    types.vRemoveAt(0);                                     // Inner 95, Gable
    types.vAddNew(new CRWallType("Porch", 120, 45, 0, 0));  // Inner 95, Gable, Porch
    types.vMove(2, 0);                                      // Porch, Inner 95, Gable
    types.vMove(0, 3);                                      // past the end: Inner 95, Gable, Porch
  });
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDOK);
  EXPECT_EQ(WallTypeNames(), (std::vector<std::string>{"Inner 95", "Gable", "Porch"}));
  // Compares pointers: the rename must be carried over into the existing object, since the wall
  // still points at it. Replacing it with the edited copy would leave the wall with a type the
  // project no longer holds.
  EXPECT_EQ(m_doc.pGetWallTypeAr()->pGetAt(0), pInner) << "the edited type keeps its identity";
  EXPECT_EQ(m_doc.pGetWallTypeAr()->pGetAt(1), pGable);
  EXPECT_EQ(pWall->pGetWallType()->sGetName(), CString("Inner 95"));
  EXPECT_EQ(m_doc.m_pWallType, pInner) << "the current type was deleted: the first one is current";
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ProgPrefTest, DeletingEveryWallTypeLeavesNoCurrentOne) {
  m_doc.m_pWallType = AddWallType("Outer", 145);
  vThen([](CDialog& dlg) { static_cast<CRPrefSheet&>(dlg).m_arWallTypes.vRemoveAt(0); });
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDOK);
  EXPECT_EQ(m_doc.pGetWallTypeAr()->GetSize(), 0);
  // With no type left there is no first one to fall back on, so the pointer has to be null and
  // must not keep the address of the deleted type.
  EXPECT_EQ(m_doc.m_pWallType, nullptr);
}

TEST_F(ProgPrefTest, SheetsThatLeaveTheWallTypesAloneCopyNone) {
  AddWallType("Outer", 145);
  struct Case {
    int nMode;
    BYTE bNoPrintPages;
    bool bEdits;
  };
  const Case cases[] = {{CRPrefSheet::kModeProgram, 0, true},
                        {CRPrefSheet::kModePrintPreview, 0, false},
                        {CRPrefSheet::kModeWallPage, 0, true},
                        {CRPrefSheet::kModeProgram, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode);
    // Capturing c by reference works because the sheet opens and closes within the same turn of
    // the loop.
    vThen([&c](CDialog& dlg) {
      auto& sheet = static_cast<CRPrefSheet&>(dlg);
      EXPECT_EQ(sheet.m_arWallTypes.GetSize(), c.bEdits ? 1 : 0);
      EXPECT_GT(sheet.GetPageCount(), 0);
    });
    CRPrefSheet sheet("Preferences", c.nMode, m_doc);
    // The flag is set after construction and before the sheet opens, so the decision to copy the
    // wall types cannot be made in the constructor.
    sheet.m_bNoPrintPages = c.bNoPrintPages;
    EXPECT_EQ(sheet.bEditsWallTypes(), c.bEdits);
    EXPECT_EQ(sheet.nDoModal(-1), IDOK);
    // The project keeps its type even where the working copy is empty. A sheet that does not edit
    // the types must not merge on OK, or the empty copy would count as every type deleted.
    EXPECT_EQ(m_doc.pGetWallTypeAr()->GetSize(), 1);
  }
}

// ---------------------------------------------------------------- wall page

TEST_F(ProgPrefTest, TheWallPageEditsTheDefaultsOfNewWallsAndTheCurrentWallType) {
  CRWallType* pOuter = AddWallType("Outer", 145);
  CRWallType* pInner = AddWallType("Inner", 95);
  m_doc.m_pWallType = pOuter;
  m_doc.vSetCommonDouble(3, 100);   // base height
  m_doc.vSetCommonDouble(2, 2500);  // top height
  m_doc.vSetCommonDouble(30, 12);   // reference offset
  m_doc.vSetCommonShort(2, 2);      // direction 2 ...
  m_doc.vSetCommonShort(1, 1);      // ... with position 1, drawn mirrored on radio 4
  vThen([](CDialog& dlg) {
    auto* pPage = PageOf<CRWallProp1>(dlg);
    ASSERT_NE(pPage, nullptr);
    auto* pType = qobject_cast<QComboBox*>(pPage->GetDlgItem(CRWallProp1::kIdType));
    auto* pBase = dynamic_cast<CParsedEdit*>(pPage->GetDlgItem(CRWallProp1::kIdBase));
    // Both casts give null when the control is missing or of another class, so they are checked
    // together before use.
    ASSERT_TRUE(pType && pBase);
    EXPECT_EQ(pType->currentText(), QString("Outer"));
    EXPECT_NEAR(pBase->dGetValue(), 100, 1e-9);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(pPage->GetDlgItem(CRWallProp1::kIdDir2))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(pPage->GetDlgItem(CRWallProp1::kIdRef0 + 4))->isChecked());
    pType->setCurrentIndex(1);
    pBase->setText("240");
    // The radios are mirrored for direction 2, so the mapping is tested both ways: stored position
    // 1 was shown on radio 4, and radio 1 chosen here has to come back as position 4.
    qobject_cast<QRadioButton*>(pPage->GetDlgItem(CRWallProp1::kIdRef0 + 1))->setChecked(true);
  });
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDOK);
  EXPECT_EQ(m_doc.m_pWallType, pInner);
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(3), 240);
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(2), 2500) << "an untouched field keeps its value";
  EXPECT_EQ(m_doc.nGetCommonShort(1), 4) << "radio 1 with direction 2 is position 4";
  EXPECT_EQ(m_doc.nGetCommonShort(2), 2);
}

TEST_F(ProgPrefTest, TheWallPageEditedThenCancelledLeavesTheProjectAsItWas) {
  AddWallType("Outer", 145);
  m_doc.m_pWallType = AddWallType("Inner", 95);
  m_doc.vSetCommonDouble(3, 100);
  // The whole stored form is compared, so a change made early by either control would be found, as
  // would one in a field the test does not look at.
  const std::vector<BYTE> before = ProjectBytes();
  vThen(
      [](CDialog& dlg) {
        auto* pPage = PageOf<CRWallProp1>(dlg);
        ASSERT_NE(pPage, nullptr);
        qobject_cast<QComboBox*>(pPage->GetDlgItem(CRWallProp1::kIdType))->setCurrentIndex(0);
        dynamic_cast<CParsedEdit*>(pPage->GetDlgItem(CRWallProp1::kIdBase))->setText("333");
      },
      IDCANCEL);
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDCANCEL);
  EXPECT_EQ(ProjectBytes(), before);
}

TEST_F(ProgPrefTest, TheWallPageFollowsTheWallTypesDeletedOnTheWallTypePage) {
  AddWallType("Outer", 145);
  AddWallType("Inner", 95);
  m_doc.m_pWallType = AddWallType("Gable", 170);
  vThen([](CDialog& dlg) {
    auto* pWall = PageOf<CRWallProp1>(dlg);
    ASSERT_NE(pWall, nullptr);
    auto* pCombo = qobject_cast<QComboBox*>(pWall->GetDlgItem(CRWallProp1::kIdType));
    EXPECT_EQ(pCombo->currentText(), QString("Gable"));
    auto* pTypes = PageOf<CRPrefType>(dlg);
    // vDelete works on the current row, so the row is chosen first. Row 2 is Gable, the last type
    // and also the project's current one.
    pTypes->m_pList->setCurrentRow(2);
    pTypes->vDelete();
    ASSERT_EQ(pCombo->count(), 2) << "the wall page's list was filled again";
    // Row 2 no longer exists after the deletion, so the choice moves up to row 1, which is Inner,
    // and OK makes that type current.
    EXPECT_EQ(pCombo->currentText(), QString("Inner")) << "the entry at the row now chosen";
  });
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS), IDOK);
  ASSERT_EQ(m_doc.pGetWallTypeAr()->GetSize(), 2);
  EXPECT_EQ(m_doc.m_pWallType, m_doc.pGetWallTypeAr()->pGetAt(1));
}

// A stored save-in version naming no release: new projects save in the
// current format with the plain header, and the value is told once.
TEST_F(ProgPrefTest, ADamagedSaveInVersionGivesNewProjectsTheCurrentFormat) {
  // The INI has to be written before the project is constructed, since the new project takes its
  // save-in key from there.
  vWriteIni("[SaveVersion]\nSaveInVersion=77\n");
  m_told.m_lines.clear();
  vForgetPlatformReports();
  CVogDoc doc;
  EXPECT_EQ(doc.m_pData->m_nSaveVersionKey, 0);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.Detach();
  const std::string sHeader = "Tegvald project, file version 466, written by 2011.2.1";
  ASSERT_GE(bytes.size(), 82u);
  // Built from an iterator range, the string keeps all 80 bytes; made from a plain pointer it
  // would stop at the first zero.
  const std::string sWritten(bytes.begin(), bytes.begin() + 80);
  EXPECT_EQ(sWritten.substr(0, sHeader.size()), sHeader);
  EXPECT_EQ(sWritten.find("->"), std::string::npos) << "no older release named";
  // The version follows the header block with its low byte first: 466 is 0x01D2, stored as 0xD2
  // and 0x01.
  EXPECT_EQ(bytes[80] | (bytes[81] << 8), 466);
  EXPECT_EQ(nGetSaveInVersion(), 0);
  // The value was read for the new project and again just above, yet only one line may have been
  // told.
  EXPECT_EQ(m_told.m_lines.size(), 1u) << "told once";
}

TEST_F(ProgPrefTest, AnOriginOutsideTheCopyIsRefused) {
  // The copy is empty, so even index 0 is outside it; a negative index has to throw in the same
  // way.
  CRPrefWallTypeAr types;
  EXPECT_THROW(types.pGetOrigin(0), CInvalidArgException);
  EXPECT_THROW(types.vRemoveAt(-1), CInvalidArgException);
}

// ---------------------------------------------------------------- wall-type page

class PrefTypeTest : public ProgPrefTest {
 protected:
  PrefTypeTest() {
    // The set file lives in the settings folder.
    const CString sFolder = sStoredPath(CString(m_folder.Path().string())) + "\\";
    // The base class constructor has already redirected the names by now, so this goes into the
    // temporary setup INI and the wall-type sets are looked for in the test's own folder.
    bWriteIniString("Directories", "SettingsDir", sFolder, GetAppIniNames().m_sSetupIni);
  }
  // Reads what the list control shows, while Copy below reads the working copy behind it. Tests
  // compare both with one expected order to catch a list that was not refreshed.
  std::vector<std::string> Rows(const CRPrefType& page) const {
    std::vector<std::string> rows;
    for (int i = 0; i < page.m_pList->count(); ++i) rows.push_back(page.m_pList->item(i)->text().toStdString());
    return rows;
  }
  std::vector<std::string> Copy(const CRPrefWallTypeAr& types) const {
    std::vector<std::string> names;
    for (int i = 0; i < types.GetSize(); ++i) names.push_back(types.pGetAt(i)->sGetName().str());
    return names;
  }
  // A wall that refers to a type is what makes the type count as used; the project's wall array
  // takes the new wall.
  CRWall* AddWallOf(CRWallType* pType) {
    auto* pWall = new CRWall();
    pWall->vSetWallType(pType);
    m_doc.pGetWallAr()->Add(pWall);
    return pWall;
  }
};

TEST_F(PrefTypeTest, DroppingMovesDeletesOrKeepsAsTheDropPointSays) {
  struct Case {
    int nSource;
    bool bOverList;
    int nTarget;
    std::vector<std::string> rows;
  };
  // Rows count from 0 and the types start as A, B, Used, D. Dragging row 3 to row 0 puts D in
  // front, and a target of -1 over the list means below the last row. Outside the list the target
  // plays no part, and only the use by a wall decides.
  const Case cases[] = {
      {0, true, -1, {"B", "Used", "D", "A"}},                                          // below the last row: to the end
      {3, true, 0, {"D", "A", "B", "Used"}},   {1, true, 1, {"A", "B", "Used", "D"}},  // onto itself: nothing
      {0, false, -1, {"B", "Used", "D"}},       // out of the list, unused: deleted
      {2, false, -1, {"A", "B", "Used", "D"}},  // out of the list, used by a wall: stays
  };
  CRWallType* pUsed = nullptr;
  for (const char* psz : {"A", "B", "Used", "D"}) {
    CRWallType* p = AddWallType(psz, 100);
    if (std::string(psz) == "Used") pUsed = p;
  }
  AddWallOf(pUsed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSource);
    // Each case gets a fresh working copy made from the project, which the drops do not change, so
    // the cases do not depend on their order.
    CRPrefWallTypeAr types;
    for (int i = 0; i < m_doc.pGetWallTypeAr()->GetSize(); ++i) types.vAddCopy(m_doc.pGetWallTypeAr()->pGetAt(i));
    CRPrefType page(m_doc, types);
    page.bInitialize();
    page.vDrop(c.nSource, c.bOverList, c.nTarget);
    EXPECT_EQ(Rows(page), c.rows);
    EXPECT_EQ(Copy(types), c.rows) << "the rows mirror the working copy";
  }
}

TEST_F(PrefTypeTest, DeleteIsOfferedOnlyForTypesNoWallUses) {
  CRWallType* pUsed = AddWallType("Used", 145);
  AddWallType("Free", 95);
  AddWallOf(pUsed);
  CRPrefWallTypeAr types;
  for (int i = 0; i < 2; ++i) types.vAddCopy(m_doc.pGetWallTypeAr()->pGetAt(i));
  CRPrefType page(m_doc, types);
  // The page is given the project's own type and has to find the row of its copy, here row 0.
  page.vSetInitialType(pUsed);
  page.bInitialize();
  EXPECT_EQ(page.m_pList->currentRow(), 0);
  EXPECT_FALSE(page.GetDlgItem(CRPrefType::kIdDelete)->isEnabled());
  // The command is sent directly and so passes by the disabled button; the handler itself has to
  // refuse as well, and the size stays 2.
  page.OnCommand(CRPrefType::kIdDelete);
  EXPECT_EQ(types.GetSize(), 2);
  page.m_pList->setCurrentRow(1);
  EXPECT_TRUE(page.GetDlgItem(CRPrefType::kIdDelete)->isEnabled());
  page.OnCommand(CRPrefType::kIdDelete);
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"Used"}));
  EXPECT_EQ(page.m_pList->currentRow(), 0);
}

TEST_F(PrefTypeTest, ASavedSetLoadsInPlaceOfTheUnusedTypes) {
  // The set as its file holds it, written by hand: two readable types and a broken line.
  m_folder.Write("walltypes.ini",
                 "[Index]\nCount=1\nSet1=Villa\n"
                 "[Villa]\nCount=4\nWallType1=Outer,200,45,0,0\nWallType2=broken\nWallType3=\n"
                 "WallType4=Kept,100,45,0,0\n");
  // Kept is used by a wall and has width 145 here but 100 in the set, while Gone is unused and has
  // no entry there. The unreadable entries 2 and 3 must not end the reading, because Kept is only
  // the fourth.
  CRWallType* pKept = AddWallType("Kept", 145);
  AddWallType("Gone", 95);
  AddWallOf(pKept);
  CRPrefWallTypeAr types;
  for (int i = 0; i < 2; ++i) types.vAddCopy(m_doc.pGetWallTypeAr()->pGetAt(i));
  CRPrefType page(m_doc, types);
  page.bInitialize();
  // The choice in the dialog and the answer to the question are both queued before the command,
  // since the command runs through to its end before it returns.
  vThen([](CDialog& dlg) { static_cast<CRArchiveDlg&>(dlg).vSelect(0); });
  m_messages.vQueueAnswer(IDYES);  // take the set's values for the kept type
  page.OnCommand(CRPrefType::kIdLoadSet);
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"Kept", "Outer"}));
  EXPECT_EQ(types.pGetOrigin(0), pKept) << "the used type stays itself";
  // The answer Yes gives the kept entry the set's width of 100 while its origin stays the same
  // object. The single message shows that Gone was dropped without a question.
  EXPECT_EQ(types.pGetAt(0)->dGetWidth(), 100);
  EXPECT_EQ(types.pGetAt(1)->dGetWidth(), 200);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("Kept"), -1);
}

TEST_F(PrefTypeTest, SavingUnderANameOfOtherCaseAsksAndAddsNoSecondIndexEntry) {
  // The stored set has no WallType1, so finding one later proves that it was written. Its old
  // WallType3 lies beyond the single type saved here, and the Count of 1 checked at the end keeps
  // it from counting.
  m_folder.Write("walltypes.ini", "[Index]\nCount=1\nSet1=Villa\n[Villa]\nCount=3\nWallType3=Old,1,1,0,0\n");
  AddWallType("Outer", 145);
  CRPrefWallTypeAr types;
  types.vAddCopy(m_doc.pGetWallTypeAr()->pGetAt(0));
  CRPrefType page(m_doc, types);
  page.bInitialize();
  struct Case {
    int nAnswer;
    bool bWritten;
  };
  // No comes before Yes because both cases share one file and one page: after a Yes the entry
  // would exist, and the check that No writes nothing could not hold.
  for (const Case& c : {Case{IDNO, false}, Case{IDYES, true}}) {
    SCOPED_TRACE(c.nAnswer);
    vThen([](CDialog& dlg) { qobject_cast<QLineEdit*>(dlg.GetDlgItem(CRSaveDlg::kIdName))->setText("VILLA"); });
    m_messages.vQueueAnswer(c.nAnswer);
    page.OnCommand(CRPrefType::kIdSaveSet);
    const CString sFile = CRPrefType::sSetFile();
    // The index still holds one set after either answer, so VILLA was recognised as the existing
    // Villa and not added beside it.
    EXPECT_EQ(nGetIniInt("Index", "Count", 0, sFile), 1);
    EXPECT_EQ(sGetIniString("VILLA", "WallType1", "", sFile).IsEmpty(), !c.bWritten);
  }
  EXPECT_EQ(nGetIniInt("VILLA", "Count", 0, CRPrefType::sSetFile()), 1) << "the count governs";
}

}  // namespace
