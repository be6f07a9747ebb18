// The main page of the truss preference sheet: the project's defaults read,
// changed and read again, the enabling rules, the family list of the design
// program's base-text file, splice methods and splice-pin types, and the
// recalculation a changed support asks for.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <memory>
#include <string>

#include "dialogs/codes/design_codes.h"
#include "dialogs/prefs/pref_main.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs_support.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "util/host.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Each test stores settings in m_doc, opens a page over them, works its controls, calls OnOK and
// reads the settings back. The ini names point into a temporary folder for the length of a test,
// so the page reads what the test wrote there and not the settings of the machine. Tests of a
// whole sheet queue their steps with vThen before they run it.
class PrefMainTest : public DialogTest {
 protected:
  // Starts from a copy of the current names, so names not set here keep their values. The KBW2
  // entry, which needs its trailing backslash, makes the temporary folder the one where the page
  // looks for grundtxt.dat.
  PrefMainTest() {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    names.m_sKbwIni = CString((m_folder / "kbw.ini").c_str());
    names.m_sKbwSetupIni = CString((m_folder / "kbwsetup.ini").c_str());
    names.m_sKbwLanguage = CString();
    vSetAppIniNames(names);
    const CString sFolder = sStoredPath(CString(m_folder.Path().string())) + "\\";
    bWriteIniString("ENV", "KBW2", sFolder, names.m_sKbwIni);
  }
  // The names are shared by the whole process. They are put back here, before m_folder is
  // destroyed, so that no later test reads from this folder.
  ~PrefMainTest() override { vSetAppIniNames(m_saved); }

  // The page takes its values from the document during this call, so a test must store its
  // settings first. Each call gives a new page.
  std::unique_ptr<CRPrefMain> Open() {
    auto p = std::make_unique<CRPrefMain>(m_doc, &m_observers);
    p->bInitialize();
    return p;
  }
  // Gives the texts in list order, so a comparison checks order and count as well as wording.
  std::vector<std::string> Families(const CRPrefMain& page) const {
    std::vector<std::string> texts;
    for (int i = 0; i < page.m_pFamily->count(); ++i) texts.push_back(page.m_pFamily->itemText(i).toStdString());
    return texts;
  }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
  std::vector<CRPrefMain::Observer> m_observers;
};

TEST_F(PrefMainTest, CheckBoxesShowAndStoreTheirSettings) {
  struct Case {
    int nSetting;
    // A pointer to member lets one table serve all rounds, although each round builds its own
    // page.
    QCheckBox* CRPrefMain::*pBox;
  };
  const Case cases[] = {
      {57, &CRPrefMain::m_pCheck57},      {73, &CRPrefMain::m_pCantilever}, {74, &CRPrefMain::m_pStubbed},
      {103, &CRPrefMain::m_pIntSup1},     {105, &CRPrefMain::m_pIntSup2},   {146, &CRPrefMain::m_pRoomActive},
      {213, &CRPrefMain::m_pRoomByStrut}, {147, &CRPrefMain::m_pAttic},     {196, &CRPrefMain::m_pIntLayout},
      {151, &CRPrefMain::m_pCheck151},    {102, &CRPrefMain::m_pCheck102},  {101, &CRPrefMain::m_pCheck101}};
  // Setting 100 is off because two of the boxes are supports, and a changed support asks for a
  // recalculation when link matching is on.
  m_doc.vSetCommonShort(100, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSetting);
    // Both values are needed: a box that ignored its setting, or an OnOK that stored a constant,
    // would pass with one of them. With 0 stored the box opens unchecked, is checked, and 1 must
    // come back.
    for (int nStored : {0, 1}) {
      m_doc.vSetCommonShort(c.nSetting, nStored);
      auto page = Open();
      EXPECT_EQ((page.get()->*c.pBox)->isChecked(), nStored == 1);
      (page.get()->*c.pBox)->setChecked(nStored == 0);
      page->OnOK();
      EXPECT_EQ(m_doc.nGetCommonShort(c.nSetting), nStored == 0 ? 1 : 0);
    }
  }
}

TEST_F(PrefMainTest, RealsAreShownWithThreeDecimalsAndStoredAsShown) {
  struct Case {
    int nSetting;
    CParsedEdit* CRPrefMain::*pField;
    double dStored;
    const char* pszShown;
  };
  // The text is rounded to three decimals and loses its trailing zeros: -12.34567 gives "-12.346"
  // and 1000.0004 gives "1000". These numbers belong to the real settings, so 74 here is not the
  // 74 of the check boxes.
  const Case cases[] = {{49, &CRPrefMain::m_pIntSupValue, 300, "300"},
                        {60, &CRPrefMain::m_pCeilingLevel, -12.34567, "-12.346"},
                        {70, &CRPrefMain::m_pCeilingPitch, 22.5, "22.5"},
                        {62, &CRPrefMain::m_pRoomWidth, 4000, "4000"},
                        {72, &CRPrefMain::m_pRoomStrut, 1000.0004, "1000"},
                        {63, &CRPrefMain::m_pRoomHeight, 2340, "2340"},
                        {74, &CRPrefMain::m_pOverhangDim, 100, "100"},
                        {137, &CRPrefMain::m_pHeelDim1, 12.5, "12.5"},
                        {138, &CRPrefMain::m_pHeelDim2, 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSetting);
    m_doc.vSetCommonDouble(c.nSetting, c.dStored);
    auto page = Open();
    EXPECT_EQ((page.get()->*c.pField)->sGetText(), c.pszShown);
    page->OnOK();
    // The expected value is read from the text, not from dStored: opening the page and pressing OK
    // replaces -12.34567 by -12.346 even when nobody edits the field.
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(c.nSetting), std::stod(c.pszShown));
  }
}

TEST_F(PrefMainTest, TheEnablingRulesFollowTheirControls) {
  // The start state has one support box of two checked, the room off but set to go by strut, and
  // the attic off, so that each click below changes one condition.
  m_doc.vSetCommonShort(103, 1);
  m_doc.vSetCommonShort(105, 0);
  m_doc.vSetCommonShort(146, 0);
  m_doc.vSetCommonShort(213, 1);
  m_doc.vSetCommonShort(147, 0);
  auto page = Open();
  // This is also a precondition of the click below, since click() does nothing on a disabled box.
  EXPECT_TRUE(page->m_pIntSup2->isEnabled());
  EXPECT_FALSE(page->m_pIntSupValue->isEnabled()) << "both support boxes are needed";
  page->m_pIntSup2->click();
  EXPECT_TRUE(page->m_pIntSupValue->isEnabled());
  EXPECT_FALSE(page->m_pRoomHeight->isEnabled());
  // isHidden() reads the control's own state, so it works although the page itself is not on
  // screen; isVisible() would also depend on the parent.
  EXPECT_FALSE(page->m_pRoomStrut->isHidden()) << "the room by strut shows the strut";
  EXPECT_TRUE(page->m_pRoomWidth->isHidden());
  page->m_pRoomActive->click();
  EXPECT_TRUE(page->m_pRoomHeight->isEnabled());
  // An active room alone does not free the layout box; it takes the attic as well.
  EXPECT_FALSE(page->m_pIntLayout->isEnabled());
  page->m_pAttic->click();
  EXPECT_TRUE(page->m_pIntLayout->isEnabled());
}

TEST_F(PrefMainTest, OverhangAndHeelTypesShowTheirDimensions) {
  struct Case {
    int nOverhang;
    bool bOverhangDim;
    int nHeel;
    bool bDim1;
    bool bDim2;
  };
  // Overhang type 4 enables its dimension. Heel type 5 shows the first heel dimension, type 6 the
  // second and type 2 neither. The overhang field is only disabled, while the heel fields are
  // hidden.
  const Case cases[] = {{3, false, 5, true, false}, {4, true, 6, false, true}, {0, false, 2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nOverhang);
    m_doc.vSetCommonShort(124, c.nOverhang);
    m_doc.vSetCommonShort(163, c.nHeel);
    auto page = Open();
    EXPECT_EQ(page->m_pOverhang->currentIndex(), c.nOverhang);
    EXPECT_EQ(page->m_pOverhangDim->isEnabled(), c.bOverhangDim);
    EXPECT_EQ(!page->m_pHeelDim1->isHidden(), c.bDim1);
    EXPECT_EQ(!page->m_pHeelDim2->isHidden(), c.bDim2);
    // OK without an edit must give both types back unchanged, whichever dimensions are hidden.
    page->OnOK();
    EXPECT_EQ(m_doc.nGetCommonShort(124), c.nOverhang);
    EXPECT_EQ(m_doc.nGetCommonShort(163), c.nHeel);
  }
}

TEST_F(PrefMainTest, TheFirstSpliceMethodStandsForNone) {
  m_doc.vSetCommonShort(180, -1);
  auto page = Open();
  // The list index is the stored number plus one: -1 selects entry 0, and entry 2 below is stored
  // as 1.
  EXPECT_EQ(page->m_pSpliceMethod->currentIndex(), 0);
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(180), -1);
  page->m_pSpliceMethod->setCurrentIndex(2);
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(180), 1);
  // Without splice-pin types the list is hidden and stores -1.
  m_doc.vSetCommonShort(212, 4);
  // A 4 was stored first, so the -1 read below can only have been written by OnOK.
  auto again = Open();
  EXPECT_TRUE(again->m_pSplicePin->isHidden());
  again->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(212), -1);
}

TEST_F(PrefMainTest, FamiliesComeFromTheBaseTextFile) {
  struct Case {
    const char* pszFile;
    int nStored;
    std::vector<std::string> families;
    int nSelected;
  };
  // The first line of the file is a header and gives no family. After it, a line counts when it
  // starts with a two-digit number; the one character behind the number is replaced, so
  // "91-Raised" and "12 x" become "91 - Raised" and "12 - x", while "ab" is passed over. The last
  // case has CRLF line ends, which must not show in the text.
  const Case cases[] = {
      {"header\n", 7, {"(not printed)"}, 0},
      {"header\n07 Attic trusses\nab\n91-Raised\n12 x\n",
       91,
       {"(not printed)", "07 - Attic trusses", "91 - Raised", "12 - x"},
       2},
      {"header\r\n07 Attic\r\n", 8, {"(not printed)", "07 - Attic"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    // The file must be in place before Open, which fills the list from it.
    m_folder.Write("grundtxt.dat", c.pszFile);
    m_doc.vSetCommonShort(58, c.nStored);
    auto page = Open();
    EXPECT_EQ(Families(*page), c.families);
    EXPECT_EQ(page->m_pFamily->currentIndex(), c.nSelected);
    // The switch belongs to family 91 and needs that family to be found in the file, not just
    // stored.
    EXPECT_EQ(page->m_pFamily91Switch->isEnabled(), c.nStored == 91 && c.nSelected > 0);
    page->OnOK();
    // A number the file does not list is lost on OK: 8 selects "(not printed)" and 0 is stored.
    EXPECT_EQ(m_doc.nGetCommonShort(58), c.nSelected > 0 ? c.nStored : 0);
  }
}

TEST_F(PrefMainTest, WithoutABaseTextFileTheFamilyKeepsItsValue) {
  m_doc.vSetCommonShort(58, 33);
  auto page = Open();
  // With no file the list lacks even "(not printed)". OK then has no choice to store and must
  // leave 33 alone, unlike a file with only a header, where the stored 7 turns into 0.
  EXPECT_EQ(page->m_pFamily->count(), 0);
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(58), 33);
}

TEST_F(PrefMainTest, AChangedSupportRecalculatesOnlyWithLinkMatching) {
  for (int nMatching : {0, 1}) {
    SCOPED_TRACE(nMatching);
    m_doc.vSetCommonShort(100, nMatching);
    // Set again in each round, because OnOK of the round before stored 0 and unchecking the box
    // would then change nothing.
    m_doc.vSetCommonShort(103, 1);
    auto page = Open();
    page->m_pIntSup1->setChecked(false);
    page->OnOK();
    EXPECT_EQ(m_doc.nGetCommonShort(103), 0);
    // The new support value is stored in both rounds; only the request to recalculate depends on
    // setting 100.
    EXPECT_EQ(page->m_bViewsChanged, nMatching == 1);
  }
}

TEST_F(PrefMainTest, TheAtticSwitchIsToldToTheSheetsObservers) {
  std::vector<std::pair<int, int>> told;
  // Added before the page opens, so that it also hears what is told during opening.
  m_observers.push_back([&told](int nEvent, int nValue) { told.emplace_back(nEvent, nValue); });
  m_doc.vSetCommonShort(147, 0);
  auto page = Open();
  page->m_pAttic->click();
  // Event 11 carries the state of the attic box: first the stored 0, then the 1 of the click.
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{11, 0}, {11, 1}}));
}

TEST_F(PrefMainTest, TheTrussPreferenceSheetShowsTheMainPageOutsideFloorMode) {
  m_doc.vSetCommonShort(73, 0);
  // The steps run while nDoModal below is running the sheet, so they are queued first. A failed
  // ASSERT leaves only this function, not the test.
  vThen([](CDialog& d) {
    auto& sheet = static_cast<CRTrussPref&>(d);
    ASSERT_NE(sheet.m_pPageMain, nullptr);
    ASSERT_NE(sheet.GetPageIndex(sheet.m_pPageMain.get()), -1);
    sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageMain.get()));
    sheet.m_pPageMain->m_pCantilever->setChecked(true);
    // Left on the first page, which the next sheet of the run starts on.
    sheet.SetActivePage(0);
  });
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDOK);
  EXPECT_EQ(m_doc.nGetCommonShort(73), 1);
}

TEST_F(PrefMainTest, SwitchingTheIntegratedLayoutOnTellsOfDesignsWithItsMembers) {
  struct Case {
    bool bDesigned;
    int nKind;
    bool bTold;
  };
  // The message needs both conditions, a designed truss and a chord of the integrated kind; the
  // second and third case each lack one.
  const Case cases[] = {{true, CRPrefMain::kChordKindIntegrated, true},
                        {false, CRPrefMain::kChordKindIntegrated, false},
                        {true, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKind);
    m_messages.vClear();
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->m_nDesignStatus = c.bDesigned ? 1 : 0;
    t->m_aChords.push_back(std::make_unique<CRChord>());
    t->m_aChords.back()->m_nType = c.nKind;
    m_doc.pGetTrussAr()->Add(t);
    // The attic must be on, or the layout box would be disabled and the click would have no
    // effect.
    m_doc.vSetCommonShort(147, 1);
    m_doc.vSetCommonShort(150, 0);
    auto page = Open();
    page->m_pIntLayout->click();
    EXPECT_TRUE(page->m_pIntLayout->isChecked()) << "the box stays checked";
    EXPECT_EQ(m_messages.Records().size(), c.bTold ? 1u : 0u);
    // Switching it off tells nothing.
    page->m_pIntLayout->click();
    // The records add up within a round, so an unchanged count means that the second click added
    // nothing.
    EXPECT_EQ(m_messages.Records().size(), c.bTold ? 1u : 0u);
    // The truss is taken out of the array before it is deleted, so the document keeps no pointer
    // to it.
    m_doc.pGetTrussAr()->RemoveAll();
    delete t;
  }
}

TEST_F(PrefMainTest, ACodePickedOnTheCodePageGivesTheMainPageThatCodesFamilies) {
  // The base-text file of code 7 in a folder of its own; other codes read the common one.
  m_folder.Write("grundtxt.dat", "header\n07 Common family\n");
  m_folder.Write("code7/grundtxt.dat", "header\n12 Family of code 7\n");
  const CString sCode7 = sStoredPath(CString((m_folder / "code7").c_str())) + "\\";
  // A section named "ENV" plus the code name gives that code its own folder. Code 4, set next, has
  // no such section here and falls back to the plain "ENV" entry.
  bWriteIniString("ENV" + sGetCodeName(7), "KBW2", sCode7, GetAppIniNames().m_sKbwIni);
  m_doc.m_nDesignCode = 4;
  vThen(
      [this](CDialog& d) {
        auto& sheet = static_cast<CRTrussPref&>(d);
        sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageMain.get()));
        EXPECT_EQ(Families(*sheet.m_pPageMain), (std::vector<std::string>{"(not printed)", "07 - Common family"}));
        sheet.SetActivePage(sheet.GetPageIndex(&sheet.m_pageCode));
        // The code is looked up by the number kept as item data, so the test does not depend on
        // the order of the list.
        sheet.m_pageCode.m_pCode->setCurrentIndex(sheet.m_pageCode.m_pCode->findData(QVariant(7LL)));
        sheet.m_pageCode.vApplyCodeLayout(true);
        // The list changes as soon as the code is applied, while the sheet is still open; the
        // sheet is then cancelled.
        EXPECT_EQ(Families(*sheet.m_pPageMain), (std::vector<std::string>{"(not printed)", "12 - Family of code 7"}));
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDCANCEL);
}

}  // namespace
