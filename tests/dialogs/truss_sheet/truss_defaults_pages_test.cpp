// The drawing, load and timber pages in defaults mode, as the truss
// preference sheet gets them from the installed page maker: each reads the
// project's defaults, writes what was changed into the project and nowhere
// else, refuses what is no number, and its apply-to-all button gives the
// values to the project's trusses.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/codes/code_files.h"
#include "dialogs/dialogs_support.h"
#include "dialogs/prefs/truss_pref_pages.h"
#include "dialogs/records/truss_timb_values.h"
#include "dialogs/truss_sheet/truss_draw.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/truss_sheet/truss_timb.h"
#include "document/project_data.h"
#include "document/recalc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "model/units.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/reports.h"
#include "platform/service.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/host.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

// Builds a small program setting in a temporary folder: ini files, one code file and a project
// that points at them. Each test prepares the document first, then opens a page with Open, because
// the page reads the project when it is initialized. Edits reach the project through OnOK, and a
// second Open proves that they were stored.
class TrussDefaultsPagesTest : public DialogTest {
 protected:
  TrussDefaultsPagesTest() {
    // The ini names are shared by the whole program, so they are saved here and put back by the
    // destructor. Without that, later tests would look into a folder that is gone.
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    names.m_sKbwIni = CString((m_folder / "kbw.ini").c_str());
    vSetAppIniNames(names);
    // Ends in a backslash; the same text serves as the settings folder and as the project folder.
    m_sFolder = sStoredPath(CString(m_folder.Path().string())) + "\\";
    bWriteIniString("Directories", "SettingsDir", m_sFolder, names.m_sSetupIni);
    m_doc.pGetData()->m_sProjectDir = m_sFolder;
    // CodeNr=4 matches the design code set on the next line. The tests of the drawing page rely on
    // the DN as well, in section names such as DESIGN_DN.
    m_folder.Write("code_DN.int", "[KBW]\nCodeNr=4\n[Code]\nName=DN\n");
    m_doc.m_nDesignCode = 4;
    m_doc.pGetUnit()->vSetUnit(0, 1);  // loads shown as stored
    // The context holds pointers to fixture members, so a test may fill m_states later, as long as
    // it does so before Open.
    m_context.pDoc = &m_doc;
    m_context.pFormatStates = &m_states;
  }
  ~TrussDefaultsPagesTest() override { vSetAppIniNames(m_saved); }

  // Gets a page as the sheet does, from the installed maker, and initializes it. The result is
  // null when no maker is installed or the page has another type. EXPECT does not stop the caller,
  // so tests check the pointer before they use it.
  template <class T>
  std::unique_ptr<T> Open(ETrussPrefPage page) {
    auto* pMaker = TRService<CRTrussPrefPageMaker>::Get();
    EXPECT_NE(pMaker, nullptr) << "the program installs the page maker";
    if (!pMaker) return nullptr;
    std::unique_ptr<CRPropPage> p = pMaker->MakeDefaultsPage(page, m_context);
    auto* pTyped = dynamic_cast<T*>(p.get());
    EXPECT_NE(pTyped, nullptr);
    if (!pTyped) return nullptr;
    // Ownership moves only after the cast has succeeded. Until then p still holds the page and
    // destroys it on the early return.
    p.release();
    std::unique_ptr<T> owned(pTyped);
    owned->bInitialize();
    return owned;
  }
  // Gives a plain pointer for looking at the truss later; tests do not delete it, since it stays
  // in the document's array.
  CRTruss* AddTruss(const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // Rows count from 1 and 0 means that no row was found. The first match wins, so nFirstRow lets a
  // caller skip leading rows, as the dimension grid's callers do with 2.
  static int nRowOf(CGSpread& grid, int nCol, int nValue, int nFirstRow = 1) {
    for (int r = nFirstRow; r <= grid.Model().nGetMaxRows(); ++r)
      if (grid.nGetCellInt(nCol, r) == nValue) return r;
    return 0;
  }

  // Declared first and so destroyed last: the folder outlives the other members and is still there
  // when the destructor puts the ini names back.
  CTempFolder m_folder;
  CRAppIniNames m_saved;
  CString m_sFolder;
  CRTrussPrefContext m_context;
  std::vector<unsigned> m_states;
};

// ---------------------------------------------------------------- load page

TEST_F(TrussDefaultsPagesTest, TheLoadPageReadsChangesAndReReadsTheProjectsSwitches) {
  // One row per switch: a pointer to the page's check box member, and a pair of functions that
  // read and write the same value in the project without the page.
  struct Case {
    const char* pszWhat;
    QCheckBox* CRTrussLoad::*pBox;
    std::function<bool(CVogDoc&)> stored;
    std::function<void(CVogDoc&, bool)> store;
  };
  // Makes the read and write functions for one numbered setting. They capture n by value, because
  // they are used after this lambda has returned.
  const auto shortSetting = [](int n) {
    return std::make_pair(std::function<bool(CVogDoc&)>([n](CVogDoc& d) { return d.nGetCommonShort(n) != 0; }),
                          std::function<void(CVogDoc&, bool)>([n](CVogDoc& d, bool b) { d.vSetCommonShort(n, b); }));
  };
  const auto c162 = shortSetting(162), c14 = shortSetting(14), c125 = shortSetting(125);
  const Case cases[] = {
      {"self weight", &CRTrussLoad::m_pSelfWeight, [](CVogDoc& d) { return d.pGetDeadLoad()->bIsActive(); },
       [](CVogDoc& d, bool b) { d.pGetDeadLoad()->vSetActive(b); }},
      {"construction load", &CRTrussLoad::m_pConstruction, c162.first, c162.second},
      {"centre spacing in use", &CRTrussLoad::m_pCCBox, c14.first, c14.second},
      {"small building", &CRTrussLoad::m_pSmallBuilding, c125.first, c125.second},
      {"time cases", &CRTrussLoad::m_pTimeCases, [](CVogDoc& d) { return d.bGetCommonBool(5) != 0; },
       [](CVogDoc& d, bool b) { d.vSetCommonBool(5, b ? 1 : 0); }},
  };
  // Both starting states are tried, so a page that can only switch a box on, or only off, fails in
  // one of the two rounds.
  for (const Case& c : cases)
    for (bool bStart : {false, true}) {
      SCOPED_TRACE(std::string(c.pszWhat) + (bStart ? " on" : " off"));
      c.store(m_doc, bStart);
      {
        auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
        ASSERT_NE(page, nullptr);
        QCheckBox* pBox = (*page).*c.pBox;
        EXPECT_FALSE(pBox->isTristate()) << "defaults are one value";
        EXPECT_EQ(pBox->isChecked(), bStart);
        pBox->setChecked(!bStart);
        ASSERT_TRUE(page->bCanClose());
        page->OnOK();
      }
      EXPECT_EQ(c.stored(m_doc), !bStart);
      // The first page is already destroyed, so the state shown here can only have come from the
      // project.
      auto again = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
      EXPECT_EQ(((*again).*c.pBox)->isChecked(), !bStart) << "read again";
    }
}

TEST_F(TrussDefaultsPagesTest, TheLoadPageWritesTheProjectsListsAndSpacingButNoTruss) {
  CRTruss* pTruss = AddTruss("A1");
  // The truss gets 700 and 1200 where the project has 750 and 600. With four different numbers, a
  // page that reads or writes the wrong place is noticed.
  pTruss->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(0, 700);
  pTruss->m_dCC = 1200;
  m_doc.pGetDeadLoad()->vSetValue(0, 750);
  m_doc.vSetCommonDouble(9, 600);
  {
    auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
    ASSERT_NE(page, nullptr);
    // isHidden looks at the control's own state, so the check does not depend on the page being on
    // the screen.
    EXPECT_TRUE(page->m_pHoist->isHidden()) << "the trusses' own switches are not the project's";
    EXPECT_TRUE(page->m_pReceiver->isHidden());
    EXPECT_FALSE(page->m_pLoadTransfer->isHidden());
    const int r0 = nRowOf(*page->m_pDead, CRTrussLoad::kDeadKind, 0);
    ASSERT_GT(r0, 0);
    EXPECT_NEAR(page->m_pDead->dGetCellDouble(CRTrussLoad::kDeadValue, r0), 750, 1e-9);
    EXPECT_NEAR(page->m_pCC->dGetValue(), 600, 1e-9);
    // Load unit 1 shows values as they are stored, so 820 typed is 820 in the project, with no
    // factor between them.
    page->m_pDead->Model().vSetText(CRTrussLoad::kDeadValue, r0, "820");
    page->m_pCC->setText("625.5");
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
  }
  EXPECT_DOUBLE_EQ(m_doc.pGetDeadLoad()->dGetValue(0), 820);
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(9), 625.5);
  EXPECT_DOUBLE_EQ(pTruss->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(0), 700) << "a truss keeps its own loads";
  EXPECT_DOUBLE_EQ(pTruss->m_dCC, 1200);
}

TEST_F(TrussDefaultsPagesTest, TheStandardDeadLoadKindsShowNoNumbersAndTheFourthOnlyWhereCodesLoadIt) {
  // The second case sets design code 3, which needs a code file of its own beside the one for code
  // 4.
  m_folder.Write("code_UK.int", "[KBW]\nCodeNr=3\n[Code]\nName=UK\n");
  struct Case {
    short nCode;
    bool bFourthShown;
  };
  for (const Case& c : {Case{4, false}, Case{3, true}}) {
    SCOPED_TRACE(c.nCode);
    // Set before the page is opened, since the rows to show are looked at right after Open.
    m_doc.m_nDesignCode = c.nCode;
    auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
    ASSERT_NE(page, nullptr);
    // A precondition: the hidden kind column is expected for a list in its default form, so the
    // test stops here if the project's list is not.
    ASSERT_TRUE(m_doc.pGetDeadLoad()->bIsDefaultForm());
    EXPECT_TRUE(page->m_pDead->bIsColHidden(CRTrussLoad::kDeadKind));
    const int r3 = nRowOf(*page->m_pDead, CRTrussLoad::kDeadKind, 3);
    // Kinds count from 0 and rows from 1, so kind 3 is the fourth row.
    ASSERT_EQ(r3, 4);
    // isRowHidden counts rows from 0, unlike the cell functions, so grid row 4 is asked for as 3.
    EXPECT_EQ(!page->m_pDead->isRowHidden(r3 - 1), c.bFourthShown);
  }
}

TEST_F(TrussDefaultsPagesTest, TheLoadPageRefusesTextThatIsNoNumberAndKeepsItOut) {
  m_doc.vSetCommonDouble(9, 600);
  auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
  ASSERT_NE(page, nullptr);
  page->m_pCC->setText("six hundred");
  // Only the question is asked and OnOK is not called, so the unchanged 600 below shows that
  // asking writes nothing.
  EXPECT_FALSE(page->bCanClose());
  EXPECT_EQ(page->nGetRefusedControl(), CRTrussLoad::kIdCC);
  EXPECT_FALSE(page->sGetRefusal().IsEmpty()) << "the refusal says why";
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(9), 600);
}

TEST_F(TrussDefaultsPagesTest, SwitchingLoadTransferResetsEveryDesignAndRedrawsTheViews) {
  CRTruss* pTruss = AddTruss("A1");
  pTruss->m_nDesignStatus = 3;
  // The switch starts on so that clearing the box is a real change; the reset of the designs is
  // tied to that change.
  m_doc.vSetCommonShort(72, 1);
  auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->m_pLoadTransfer->isChecked());
  page->m_pLoadTransfer->setChecked(false);
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(72), 0);
  // The exact new status is left open; it only has to fall below the 3 set above.
  EXPECT_LT(pTruss->m_nDesignStatus, 3) << "no design made with the other rule stands";
  EXPECT_TRUE(page->bViewsChanged());
}

// Without load transfer no truss is computed by another mark's design: the
// trusses of a shared design get a mark and design files of their own, and
// keep them through the next recalculation.
TEST_F(TrussDefaultsPagesTest, SwitchingLoadTransferOffGivesSharedDesignsTheirOwnMarks) {
  // Gives the project a path in the temporary folder, where the design files written below lie.
  m_doc.SetPathName(CString((m_folder / "roof.vgp").c_str()), false);
  CRTruss* x = AddTruss("A");
  CRTruss* y = AddTruss("A");
  CRTruss* z = AddTruss("C");
  // x and y carry the mark A but use the design B, so they are the shared case. z has the same
  // mark and design and must come through untouched.
  x->m_sDesignName = y->m_sDesignName = "B";
  z->m_sDesignName = "C";
  // The two files are found by different names: the KBI by the design, B, and the KBP by the mark,
  // A. Both must end up under the one new mark.
  m_folder.Write("B.kbi", "[General]\nDesign=B\n");
  m_folder.Write("A.KBP", "project of A");
  m_doc.vSetCommonShort(72, 1);
  auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
  ASSERT_NE(page, nullptr);
  page->m_pLoadTransfer->setChecked(false);
  page->OnOK();
  m_doc.vRecalc(kRecalcAll);
  // Read after the recalculation, so a mark that was given and then taken back would not pass.
  const CString sNew = x->m_sMark;
  EXPECT_NE(sNew.CompareNoCase("A"), 0) << "a fresh mark";
  EXPECT_NE(sNew.CompareNoCase("C"), 0);
  EXPECT_EQ(y->m_sMark, sNew) << "one mark for the design they shared";
  for (CRTruss* t : {x, y}) EXPECT_EQ(t->m_sDesignName.CompareNoCase(t->m_sMark), 0) << "its own design";
  EXPECT_EQ(z->m_sMark, "C") << "a truss with its own design keeps its mark";
  // The content is carried over as it was, even the line that names B; only the file name follows
  // the new mark.
  EXPECT_EQ(CTempFolder::Read(m_folder / (sNew.str() + ".KBI")), "[General]\nDesign=B\n");
  EXPECT_EQ(CTempFolder::Read(m_folder / (sNew.str() + ".KBP")), "project of A");
  EXPECT_FALSE(std::filesystem::exists(m_folder / "B.kbi")) << "no truss uses the old design any more";
}

TEST_F(TrussDefaultsPagesTest, ApplyToAllGivesTheLoadsToTrussesWithoutDesignFilesOnYesOnly) {
  CRTruss* pTruss = AddTruss("A1");
  pTruss->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(0, 700);
  m_doc.pGetDeadLoad()->vSetValue(0, 750);
  auto page = Open<CRTrussLoad>(ETrussPrefPage::kLoad);
  ASSERT_NE(page, nullptr);
  const int r0 = nRowOf(*page->m_pDead, CRTrussLoad::kDeadKind, 0);
  ASSERT_GT(r0, 0);
  // Typed into the grid but not confirmed. The truss is later expected to get this 900 and not the
  // stored 750, so the button works from what the page shows.
  page->m_pDead->Model().vSetText(CRTrussLoad::kDeadValue, r0, "900");
  // An answer is queued before each press, as each press asks again. No comes first, while the
  // truss still has its 700, so a write despite No is seen.
  m_messages.vQueueAnswer(IDNO);
  page->vApplyToAllTrusses();
  EXPECT_DOUBLE_EQ(pTruss->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(0), 700) << "No changes nothing";
  m_messages.vQueueAnswer(IDYES);
  page->vApplyToAllTrusses();
  EXPECT_DOUBLE_EQ(pTruss->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(0), 900);
  EXPECT_DOUBLE_EQ(m_doc.pGetDeadLoad()->dGetValue(0), 750) << "the project's own list waits for OK";
}

// ---------------------------------------------------------------- timber page

TEST_F(TrussDefaultsPagesTest, TheTimberPageEditsTheProjectsListsAndWedgeGrade) {
  CRTruss* pTruss = AddTruss("A1");
  CRBracing* pBrac = m_doc.pGetBracing();
  // The test takes its kind from the project's first bracing entry, so the list must not be empty.
  ASSERT_TRUE(pBrac && pBrac->nGetCount() > 0);
  const int nKind = pBrac->GetAt(0).m_nKind;
  // Kept before the page is opened, to compare with at the end; the truss has its own list, whose
  // value the test does not choose.
  const double dTrussReal = pBracingOf(*pTruss)->pFindKind(nKind)->m_dReal;
  m_doc.vSetCommonShort(291, 0);
  {
    auto page = Open<CRTrussTimb>(ETrussPrefPage::kTimber);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->m_pWedgeGrade->isTristate());
    EXPECT_FALSE(page->m_pWedgeGrade->isChecked());
    EXPECT_FALSE(page->m_pBracingActive->isTristate()) << "the project's one list";
    const int r = nRowOf(*page->m_pBracing, CRTrussTimb::kBracKind, nKind);
    ASSERT_GT(r, 0);
    // The grid has two columns for the real value, and the entry's m_nThird decides which one
    // applies: 1 means the first, anything else the second.
    const int nRealCol = pBrac->GetAt(0).m_nThird == 1 ? CRTrussTimb::kBracReal1 : CRTrussTimb::kBracReal2;
    page->m_pBracing->Model().vSetText(nRealCol, r, "345");
    page->m_pWedgeGrade->setChecked(true);
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
  }
  EXPECT_EQ(m_doc.nGetCommonShort(291), 1);
  EXPECT_DOUBLE_EQ(pBrac->pFindKind(nKind)->m_dReal, 345);
  EXPECT_DOUBLE_EQ(pBracingOf(*pTruss)->pFindKind(nKind)->m_dReal, dTrussReal) << "a truss keeps its own";
  auto again = Open<CRTrussTimb>(ETrussPrefPage::kTimber);
  EXPECT_TRUE(again->m_pWedgeGrade->isChecked()) << "read again";
}

TEST_F(TrussDefaultsPagesTest, TheTimberPageShowsTheAtticRowsByTheProjectsAttic) {
  for (int nAttic : {0, 1}) {
    SCOPED_TRACE(nAttic);
    m_doc.vSetCommonShort(147, nAttic);
    auto page = Open<CRTrussTimb>(ETrussPrefPage::kTimber);
    ASSERT_NE(page, nullptr);
    // The search begins at row 2, as for the other lookups in the dimension grid.
    const int r31 = nRowOf(*page->m_pDims, CRTrussTimb::kDimKind, 31, 2);
    ASSERT_GT(r31, 0);
    EXPECT_EQ(page->bDimRowShown(r31), nAttic == 1);
    // The main page's attic box tells the page while the sheet is open.
    page->vNotify(kPageEventAttic, 1 - nAttic);
    // The notified value wins over the one read at opening: with a stored 0 the page is told 1 and
    // shows the row, with a stored 1 it is told 0 and hides it.
    EXPECT_EQ(page->bDimRowShown(r31), nAttic == 0);
  }
}

TEST_F(TrussDefaultsPagesTest, AFormatFixedDimensionIsLockedByTheSheetsCopyOfTheStates) {
  // Filled before Open, because the page reads it through the context's pointer. Kind 5 is left
  // free for comparison, so a page that locks every row fails.
  m_states = {0, 1};  // entry 1: kind 6 is fixed by the truss-mark format
  auto page = Open<CRTrussTimb>(ETrussPrefPage::kTimber);
  ASSERT_NE(page, nullptr);
  const int r5 = nRowOf(*page->m_pDims, CRTrussTimb::kDimKind, 5, 2);
  const int r6 = nRowOf(*page->m_pDims, CRTrussTimb::kDimKind, 6, 2);
  ASSERT_GT(r5, 0);
  ASSERT_GT(r6, 0);
  EXPECT_FALSE(page->m_pDims->Model().bIsLocked(CRTrussTimb::kDimValue, r5));
  EXPECT_TRUE(page->m_pDims->Model().bIsLocked(CRTrussTimb::kDimValue, r6));
}

// ---------------------------------------------------------------- drawing page

TEST_F(TrussDefaultsPagesTest, TheDrawingPageEditsProjectTextsSevenToThirteenAndTheSwitch) {
  // Field i shows project text 7 + i: field 0 is text 7 and field 6 is text 13. Field 7 is no
  // project text but common string 22.
  for (int i = 0; i < 7; ++i) m_doc.vSetProjectText(7 + i, CString::Formatted("text %d", 7 + i));
  // Lies outside the page's range, to show that OK leaves the project's other texts alone.
  m_doc.vSetProjectText(0, "title");
  m_doc.vSetCommonString(22, "2026-12");
  m_doc.vSetCommonShort(11, 1);
  {
    auto page = Open<CRTrussDraw>(ETrussPrefPage::kDraw);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_bPrefMode);
    EXPECT_EQ(page->m_pTexts[0]->text(), QString("text 7"));
    EXPECT_EQ(page->m_pTexts[6]->text(), QString("text 13"));
    EXPECT_EQ(page->m_pTexts[7]->text(), QString("2026-12"));
    EXPECT_TRUE(page->m_pDrawTexts->isChecked());
    // Field 1 is project text 8; it is the only line edited, so text 7 must stay as it was.
    page->m_pTexts[1]->setText("new 8");
    page->m_pDrawTexts->setChecked(false);
    page->OnOK();
  }
  EXPECT_EQ(m_doc.sGetProjectText(8), "new 8");
  EXPECT_EQ(m_doc.sGetProjectText(7), "text 7") << "an untouched line is left";
  EXPECT_EQ(m_doc.sGetProjectText(0), "title");
  EXPECT_EQ(m_doc.nGetCommonShort(11), 0);
  auto again = Open<CRTrussDraw>(ETrussPrefPage::kDraw);
  EXPECT_EQ(again->m_pTexts[1]->text(), QString("new 8")) << "read again";
  EXPECT_FALSE(again->m_pDrawTexts->isChecked());
}

TEST_F(TrussDefaultsPagesTest, ClientConfigurationsComeFromTheDesignProgramsSettings) {
  // MaxRegCfg is the highest number looked for, not the number of names. Of 1 to 5 only 1 and 3
  // have a section, and the gaps are skipped.
  m_folder.Write("kbw.ini", "[DESIGN_DN]\nMaxRegCfg=5\n[FILES_DN_1]\nName=First\n[FILES_DN_3]\nName=Third\n");
  m_doc.vSetCommonShort(79, 3);
  m_doc.vSetCommonShort(78, 1);
  {
    auto page = Open<CRTrussDraw>(ETrussPrefPage::kDraw);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_pClientConfig->count(), 3) << "the first entry, then names 1 and 3";
    // An entry's data holds the configuration number, which is not its position once there are
    // gaps: position 2 holds number 3.
    EXPECT_EQ(page->m_pClientConfig->itemData(1).toInt(), 1);
    EXPECT_EQ(page->m_pClientConfig->itemData(2).toInt(), 3);
    EXPECT_EQ(page->m_pClientConfig->currentIndex(), 2) << "the project's configuration";
    EXPECT_FALSE(page->m_pLanguage->isEnabled()) << "no languages without LANG.INI";
    page->m_pClientConfig->setCurrentIndex(1);
    page->OnOK();
  }
  // Position 1 was chosen, and its number 1 replaces the 3 set at the start.
  EXPECT_EQ(m_doc.nGetCommonShort(79), 1);
  EXPECT_TRUE(m_doc.sGetCommonString(25).IsEmpty()) << "no language chosen";
}

// The lines the platform layer tells.
class CDrawToldLines final : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override { m_lines.push_back(sLine.str()); }
  std::vector<std::string> m_lines;
};

TEST_F(TrussDefaultsPagesTest, ADamagedConfigurationCountReadsAsTheDefaultAndIsToldOnce) {
  struct Case {
    const char* pszMax;
    int nEntries;  // the first entry and the names found
    bool bTold;
  };
  // A count of 2 stops before name 3, which leaves the first entry and one name. The negative and
  // the huge count are replaced by the default, which reaches name 3 and so gives three entries.
  const Case cases[] = {{"2", 2, false}, {"-5", 3, true}, {"2000000000", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszMax);
    m_folder.Write("kbw.ini", std::string("[DESIGN_DN]\nMaxRegCfg=") + c.pszMax +
                                  "\n[FILES_DN_1]\nName=First\n[FILES_DN_3]\nName=Third\n");
    CDrawToldLines told;
    // Declared after told and so destroyed before it, which keeps the service from outliving the
    // object it points to.
    TRServiceScope<CGPlatformReports> scope(&told);
    // Clears what was already told, so that a line told in an earlier case cannot keep this case's
    // line back.
    vForgetPlatformReports();
    // The page is opened twice, since one opening could not tell "told once" from "told each
    // time".
    for (int nRun = 0; nRun < 2; ++nRun) {
      auto page = Open<CRTrussDraw>(ETrussPrefPage::kDraw);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->m_pClientConfig->count(), c.nEntries);
    }
    EXPECT_EQ(told.m_lines.size(), c.bTold ? 1u : 0u) << "told once, not per opening";
  }
}

}  // namespace
