// The load page: the grids show one load list per distinct mark and write back
// only edited cells, the centre spacing's tolerance for designs, the building
// types worked by hand, and a design-code change reaching the page through the
// sheet's sibling query.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <memory>

#include "dialogs/codes/code_files.h"
#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "document/project_data.h"
#include "exchange/load_records.h"
#include "model/units.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "util/host.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

// Gives the tests their own program, setup and code files in a temporary folder, so the results do
// not depend on the settings of the machine.
class TrussLoadTest : public DialogTest {
 protected:
  TrussLoadTest() {
    // The ini names are shared by the whole process. This copy lets the destructor put them back
    // for the tests that follow.
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    // The new names have to be in force before a page or a code lookup reads any setting.
    vSetAppIniNames(names);
    // The folder is stored with a closing backslash, and the same text serves as settings folder
    // and as project folder, so both lead to the code files written below.
    const CString sFolder = sStoredPath(CString(m_folder.Path().string())) + "\\";
    bWriteIniString("Directories", "SettingsDir", sFolder, names.m_sSetupIni);
    m_doc.pGetData()->m_sProjectDir = sFolder;
    // Code DN shows building types that set live loads; every sub-kind of live load is listed.
    m_folder.Write("code_DN.int", CString::Formatted("[KBW]\nCodeNr=4\n[Code]\nName=DN\n[BuildingType]\nShow=1\n"
                                                     "UpdateLiveLoad=1\nTextNr=3\nText_1=A\nText_2=B\nText_3=C\n"
                                                     "[%s]\n%s=1\n",
                                                     sCodeFileName(IDS_CODE_LIVE_SECTION).c_str(),
                                                     sCodeFileName(IDS_CODE_LIVE_SWITCH2_KEY).c_str())
                                      .c_str());
    m_folder.Write("code_UK.int", "[KBW]\nCodeNr=3\n[Code]\nName=UK\n");
    // Matches CodeNr=4 of the DN file. The UK file has number 3, which the code change test
    // switches to.
    m_doc.m_nDesignCode = 4;
    m_doc.pGetUnit()->vSetUnit(0, 1);  // loads shown as stored
  }
  ~TrussLoadTest() override { vSetAppIniNames(m_saved); }

  CRTruss* AddTruss(const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // Creates new sheet data and a page filled from it. The caller keeps the page only as long as
  // m_data is not replaced by another call.
  std::unique_ptr<CRTrussLoad> Open(const std::vector<CRTruss*>& trusses, const std::vector<CRTruss*>& same = {}) {
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    m_data->m_arSameMark = same;
    auto p = std::make_unique<CRTrussLoad>();
    p->vAttach(m_data.get());
    // The data's page list is the way a sibling query reaches the page. The pointer is not owned,
    // so no query may be sent once the page is gone.
    m_data->m_pages.push_back(p.get());
    p->bInitialize();
    return p;
  }
  // Finds a row by the number in the given column, because the order of the rows depends on the
  // load lists. Grid rows count from 1, so 0 means not found and callers check for it.
  static int nRowOf(CGSpread& grid, int nNumberCol, int nNumber) {
    for (int r = 1; r <= grid.Model().nGetMaxRows(); ++r)
      if (grid.nGetCellInt(nNumberCol, r) == nNumber) return r;
    return 0;
  }

  // Declared first, so it exists before the constructor body writes into it and is removed after
  // the other members.
  CTempFolder m_folder;
  CRAppIniNames m_saved;
  std::unique_ptr<CRTrussSheetData> m_data;
};

TEST_F(TrussLoadTest, TheCentreSpacingInvalidatesDesignsOnlyBeyondItsTolerance) {
  struct Case {
    const char* typed;
    short status;
  };
  // From 600, a step of 0.5 keeps status 3 and a step of 1 lowers it to 1.
  for (const Case& c : {Case{"600.5", 3}, Case{"601", 1}}) {
    CRTruss* p = AddTruss("C1");
    CRTruss* pShared = AddTruss("C1");
    p->m_dCC = pShared->m_dCC = 600;
    p->m_nDesignStatus = pShared->m_nDesignStatus = 3;
    auto page = Open({p}, {pShared});
    page->m_pCC->setText(c.typed);
    page->OnOK();
    // The spacing is stored in both cases, 600.5 as well. The tolerance decides only about the
    // design status.
    EXPECT_DOUBLE_EQ(pShared->m_dCC, std::stod(c.typed)) << "the mark's trusses share the spacing";
    EXPECT_EQ(p->m_nDesignStatus, c.status) << c.typed;
    EXPECT_EQ(pShared->m_nDesignStatus, c.status) << c.typed;
  }
}

// A load or factor typed sends the truss back to design only beyond its
// tolerance: 0.1 for loads, 0.01 for live-load factors.
TEST_F(TrussLoadTest, LoadsAndFactorsInvalidateDesignsOnlyBeyondTheirTolerance) {
  struct Case {
    const char* pszName;
    bool bLive;
    int nCol;
    double dStored;  // what the truss's list holds
    double dDelta;
    short nStatus;  // after OK; 3 kept, 1 sent back
  };
  // The pairs straddle the limits: 750.05 and 2.05 stay within 0.1 of the stored loads, 750.5 and
  // 2.5 do not; 1.205 stays within 0.01 of the factor 1.2, 1.25 does not.
  const Case cases[] = {
      {"dead load within", false, CRTrussLoad::kDeadValue, 750, 0.05, 3},
      {"dead load beyond", false, CRTrussLoad::kDeadValue, 750, 0.5, 1},
      {"live load within", true, CRTrussLoad::kLiveValue, 2, 0.05, 3},
      {"live load beyond", true, CRTrussLoad::kLiveValue, 2, 0.5, 1},
      {"live factor within", true, CRTrussLoad::kLiveFactor, 1.2, 0.005, 3},
      {"live factor beyond", true, CRTrussLoad::kLiveFactor, 1.2, 0.05, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRTruss* p = AddTruss("L1");
    p->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(0, 750);
    // The same load and factor go into cases 1 to 6, so the stored value is known whichever of
    // them the first live row shows.
    for (int nCase = 1; nCase <= 6; ++nCase) {
      p->m_LiveLoad.pAs<CRLiveLoad>()->vSetValue(nCase, 2);
      p->m_LiveLoad.pAs<CRLiveLoad>()->vSetFactor(nCase, 1.2);
    }
    p->m_nDesignStatus = 3;
    auto page = Open({p});
    CGSpread& grid = c.bLive ? *page->m_pLive : *page->m_pDead;
    // The live grid can use row 1 because its cases are alike; the dead load has to be looked up
    // by its kind 0, the only one set here.
    const int r = c.bLive ? 1 : nRowOf(grid, CRTrussLoad::kDeadKind, 0);
    ASSERT_GT(r, 0);
    ASSERT_LE(r, grid.Model().nGetMaxRows());
    // Three decimals are needed: 1.2 + 0.005 gives 1.205, which two decimals could not hold.
    grid.Model().vSetText(c.nCol, r, CString::Formatted("%.3f", c.dStored + c.dDelta));
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
    EXPECT_EQ(p->m_nDesignStatus, c.nStatus);
    // The array is emptied before the truss is deleted, so the document keeps no pointer to it.
    // The page and its data still hold one until the end of this pass, so neither may be used for
    // the truss any more.
    m_doc.pGetTrussAr()->RemoveAll();
    delete p;
  }
}

// The plaster-board label names the project's load unit, whatever the unit.
TEST_F(TrussLoadTest, ThePlasterLabelNamesTheLoadUnit) {
  CRTruss* p = AddTruss("P1");
  for (int nUnit : {0, 1}) {
    // The unit is set before Open, so the label is built with it.
    m_doc.pGetUnit()->vSetUnit(0, nUnit);
    auto page = Open({p});
    const CString sUnit = m_doc.pGetUnit()->sGetUnitName(0);
    ASSERT_FALSE(sUnit.IsEmpty());
    // Only the unit's name is looked for, so the rest of the label may be worded freely. The name
    // is converted as UTF-8 to keep characters beyond ASCII intact.
    EXPECT_NE(page->m_pPlasterLabel->text().indexOf(QString::fromUtf8(sUnit.c_str())), -1)
        << page->m_pPlasterLabel->text().toStdString();
  }
  m_doc.pGetUnit()->vSetUnit(0, 1);
}

TEST_F(TrussLoadTest, GridsShowWhatTheMarksShareAndWriteOnlyEditedCells) {
  CRTruss* pA = AddTruss("A1");
  CRTruss* pB = AddTruss("B1");
  pA->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(0, 750);
  // 750 and 800 lie 50 apart, far beyond the tolerance of 1 for showing a common value.
  pB->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(0, 800);  // differs: the cell stays empty
  pA->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(1, 300);
  pB->m_DeadLoad.pAs<CRDeadLoad>()->vSetValue(1, 300.5);  // within 1: shown
  auto page = Open({pA, pB});
  // The rows are found by load kind, the same number that vSetValue took above.
  const int r0 = nRowOf(*page->m_pDead, CRTrussLoad::kDeadKind, 0);
  const int r1 = nRowOf(*page->m_pDead, CRTrussLoad::kDeadKind, 1);
  ASSERT_GT(r0, 0);
  ASSERT_GT(r1, 0);
  EXPECT_TRUE(page->m_pDead->sGetCellText(CRTrussLoad::kDeadValue, r0).IsEmpty());
  // For 300 and 300.5 the cell shows the value of the first truss, not a mean.
  EXPECT_NEAR(page->m_pDead->dGetCellDouble(CRTrussLoad::kDeadValue, r1), 300, 1e-9);
  // An edited cell goes to both trusses, so the 300.5 of the second one becomes 350 too, while the
  // empty cell of kind 0 stays out of the write.
  page->m_pDead->Model().vSetText(CRTrussLoad::kDeadValue, r1, "350");
  ASSERT_TRUE(page->bCanClose());
  page->OnOK();
  EXPECT_DOUBLE_EQ(pA->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(0), 750) << "the empty cell changed nothing";
  EXPECT_DOUBLE_EQ(pB->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(0), 800);
  EXPECT_DOUBLE_EQ(pA->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(1), 350);
  EXPECT_DOUBLE_EQ(pB->m_DeadLoad.pAs<CRDeadLoad>()->dGetValue(1), 350);
}

TEST_F(TrussLoadTest, ACellThatIsNoNumberIsRefusedByName) {
  CRTruss* p = AddTruss("A1");
  auto page = Open({p});
  const int r = nRowOf(*page->m_pDead, CRTrussLoad::kDeadKind, 0);
  ASSERT_GT(r, 0);
  // A number followed by a letter has to be refused as a whole; reading only the leading 7 would
  // let it through.
  page->m_pDead->Model().vSetText(CRTrussLoad::kDeadValue, r, "7x");
  EXPECT_FALSE(page->bCanClose());
  EXPECT_EQ(page->nGetRefusedControl(), CRTrussLoad::kIdDeadGrid);
  // The message must contain the row's name as the grid shows it, so the user can find the cell.
  EXPECT_NE(
      std::string(page->sGetRefusal().c_str()).find(page->m_pDead->sGetCellText(CRTrussLoad::kDeadName, r).c_str()),
      std::string::npos);
}

// The load grids refuse a value or factor that is no number or below 0,
// named by its row.
TEST_F(TrussLoadTest, EachLoadGridRefusesABadCellByTheRowsName) {
  struct Case {
    const char* pszName;
    int nGrid;     // the grid typed into
    int nCol;      // the column typed into
    int nNameCol;  // the column naming the row
    const char* pszTyped;
  };
  // Both grids are tried with a negative value and with a factor that is no number. In the last
  // case the comma is followed by a letter, so the text is no number whichever decimal sign is
  // taken.
  const Case cases[] = {
      {"a dead load below 0", CRTrussLoad::kIdDeadGrid, CRTrussLoad::kDeadValue, CRTrussLoad::kDeadName, "-1"},
      {"a dead factor that is no number", CRTrussLoad::kIdDeadGrid, CRTrussLoad::kDeadFactor, CRTrussLoad::kDeadName,
       "x"},
      {"a live load below 0", CRTrussLoad::kIdLiveGrid, CRTrussLoad::kLiveValue, CRTrussLoad::kLiveName, "-2"},
      {"a live factor that is no number", CRTrussLoad::kIdLiveGrid, CRTrussLoad::kLiveFactor, CRTrussLoad::kLiveName,
       "1,5x"},
  };
  CRTruss* p = AddTruss("A1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto page = Open({p});
    CGSpread* pGrid = c.nGrid == CRTrussLoad::kIdDeadGrid ? page->m_pDead : page->m_pLive;
    // Takes the second row where there is one. A message that named the first row regardless would
    // then fail.
    const int nRow = pGrid->Model().nGetMaxRows() >= 2 ? 2 : 1;
    ASSERT_GE(pGrid->Model().nGetMaxRows(), nRow);
    pGrid->Model().vSetText(c.nCol, nRow, c.pszTyped);
    EXPECT_FALSE(page->bCanClose());
    EXPECT_EQ(page->nGetRefusedControl(), c.nGrid);
    const std::string sName = pGrid->sGetCellText(c.nNameCol, nRow).c_str();
    // The colon and space are part of the check: the name has to stand as a label in front of the
    // reason.
    EXPECT_NE(std::string(page->sGetRefusal().c_str()).find(sName + ": "), std::string::npos)
        << page->sGetRefusal().c_str();
    // The same page is asked again after the correction, so an earlier refusal must not stick.
    pGrid->Model().vSetText(c.nCol, nRow, "1");
    EXPECT_TRUE(page->bCanClose()) << "a good number is taken";
  }
}

TEST_F(TrussLoadTest, BuildingTypesSetTheLiveLoadsOfNumbersFourAndThree) {
  struct Case {
    BYTE secondHalf;
    int type;
    double four;
    const char* factor;
    double three;
    bool psi2Shown;
  };
  // With the switch at 0, type 2 gives 3000 and factor 1.00 to number 4, and type 0 gives 1000 to
  // both numbers with factor 0.50. With the switch at 1, type 2 gives 2500 and no factor; a null
  // factor here means the typed one has to stay.
  const Case cases[] = {
      {0, 2, 3000, "1.00", 0, true},
      {0, 0, 1000, "0.50", 1000, true},
      {1, 2, 2500, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    // Set before Open, as the page is filled and the type applied under this switch.
    m_doc.vSetCommonBool(7, c.secondHalf);
    CRTruss* p = AddTruss("B1");
    auto page = Open({p});
    const int r4 = nRowOf(*page->m_pLive, CRTrussLoad::kLiveNumber, 4);
    const int r3 = nRowOf(*page->m_pLive, CRTrussLoad::kLiveNumber, 3);
    ASSERT_GT(r4, 0);
    ASSERT_GT(r3, 0);
    // A marker value no building type sets. Afterwards 9.99 shows that the factor was left alone,
    // and another text that it was written.
    page->m_pLive->Model().vSetText(CRTrussLoad::kLiveFactor, r4, "9.99");
    page->m_pBuildingType->setCurrentIndex(c.type);
    // Called directly, so the test does not rely on what setting the list's index by itself does.
    page->vApplyBuildingType(false);
    EXPECT_NEAR(page->m_pLive->dGetCellDouble(CRTrussLoad::kLiveValue, r4), c.four, 1e-9) << c.type;
    EXPECT_NEAR(page->m_pLive->dGetCellDouble(CRTrussLoad::kLiveValue, r3), c.three, 1e-9) << c.type;
    EXPECT_EQ(page->m_pLive->sGetCellText(CRTrussLoad::kLiveFactor, r4), c.factor ? c.factor : "9.99");
    // The page is not shown on screen, where isVisible would be false for its children.
    // isVisibleTo asks whether the field would be seen if the page were shown.
    EXPECT_EQ(page->m_pPsi2->isVisibleTo(page.get()), c.psi2Shown);
    if (c.psi2Shown && c.type == 2) EXPECT_EQ(page->m_pPsi2->text(), "Psi2: 0.60");
    // OK writes the values to the truss and its building type.
    page->OnOK();
    // Up to here the values stood only in the grid; OK carries them into the truss's load list.
    EXPECT_NEAR(p->m_LiveLoad.pAs<CRLiveLoad>()->dGetValue(4), c.four, 1e-9);
    EXPECT_EQ(p->m_nBuildingType, c.type);
  }
}

TEST_F(TrussLoadTest, ACodeChangeReachesThePageThroughTheSiblingQuery) {
  CRTruss* p = AddTruss("U1");
  auto page = Open({p});
  EXPECT_FALSE(page->m_pTank->isVisibleTo(page.get()));
  // The document gets the new code before the pages are told, so a page that reads the document
  // and one that uses the passed number both see 3.
  m_doc.m_nDesignCode = 3;
  // The null first argument names no page as the sender, so this page is asked as well.
  m_data->nQuerySiblings(nullptr, kTrussQueryCodeChanged, 3);
  EXPECT_TRUE(page->m_pTank->isVisibleTo(page.get())) << "the UK code shows the tank load at once";
  EXPECT_TRUE(page->m_pSmallBuilding->isVisibleTo(page.get()));
  EXPECT_EQ(page->m_nShownCode, 3);
}

TEST_F(TrussLoadTest, AfterTheMarkChangedThePageWritesNothing) {
  CRTruss* p = AddTruss("A1");
  p->m_dCC = 600;
  p->m_bTimeCases = false;
  auto page = Open({p});
  // Both edits are pending when the event comes, a field and a box, so the test covers more than
  // one way of writing.
  page->m_pCC->setText("900");
  page->m_pTimeCases->setCheckState(Qt::Checked);
  // After this event the page's trusses may no longer be the ones it was filled from, so OK must
  // drop the typed 900 and the checked box instead of storing them.
  vNotifyObservers({page.get()}, kPageEventMarkChanged, 0);
  page->OnOK();
  EXPECT_DOUBLE_EQ(p->m_dCC, 600);
  EXPECT_FALSE(p->bUseTimeCases());
}

}  // namespace

namespace {

// The switches the load page lacked in truss mode: the self weight of the
// definitions' dead loads, the construction load of trusses other than main
// type 4, and the live rows that open only while their flag is on.
class TrussLoadSwitchTest : public TrussLoadTest {};

TEST_F(TrussLoadSwitchTest, SelfWeightAndConstructionLoadGoToTheMarksTrusses) {
  CRTruss* a = AddTruss("S1");
  CRTruss* same = AddTruss("S1");
  // Both trusses start with self weight on and uplift mode 0, the opposite of what the page is to
  // write.
  a->m_DeadLoad.pAs<CRDeadLoad>()->vSetActive(true);
  same->m_DeadLoad.pAs<CRDeadLoad>()->vSetActive(true);
  a->vSetUpliftMode(0);
  same->vSetUpliftMode(0);
  {
    // Only the selected truss decides what the boxes show; the other one of the mark is just
    // written to on OK.
    auto page = Open({a}, {same});
    EXPECT_FALSE(page->m_pSelfWeight->isTristate()) << "one truss: two states";
    EXPECT_TRUE(page->m_pSelfWeight->isChecked());
    EXPECT_FALSE(page->m_pConstruction->isChecked());
    // Switching self weight off locks the dead values at once, before OK, so nothing can be typed
    // that would have no use.
    page->m_pSelfWeight->setChecked(false);
    EXPECT_TRUE(page->m_pDead->Model().bIsLocked(CRTrussLoad::kDeadValue, 1)) << "no self weight: read only";
    page->m_pConstruction->setChecked(true);
    page->OnOK();
  }
  EXPECT_FALSE(a->m_DeadLoad.pAs<CRDeadLoad>()->bIsActive());
  EXPECT_FALSE(same->m_DeadLoad.pAs<CRDeadLoad>()->bIsActive());
  // The construction box is stored as the uplift mode: checked becomes 1.
  EXPECT_EQ(a->nGetUpliftMode(), 1);
  EXPECT_EQ(same->nGetUpliftMode(), 1);
}

// Where the design code counts dead load against uplift, the page shows and
// writes each truss's uplift switch and values; values the trusses do not
// share stay empty and untouched, and a change above 0.1 asks for a design.
TEST_F(TrussLoadSwitchTest, TheTrussesUpliftFollowsTheDesignCode) {
  CRTruss* a = AddTruss("U1");
  CRTruss* b = AddTruss("U2");
  for (CRTruss* t : {a, b}) {
    // Switch, first value and status are alike in both trusses. Only the second value differs, 2.0
    // against 4.0, which gives one shared and one empty cell.
    t->pGetLoads()->m_bUplift = 1;
    t->pGetLoads()->m_adUplift[0] = 1.5;
    t->m_nDesignStatus = 3;
  }
  a->pGetLoads()->m_adUplift[1] = 2.0;
  b->pGetLoads()->m_adUplift[1] = 4.0;
  // A code that does not count it: nothing shown, nothing written.
  {
    auto page = Open({a, b});
    EXPECT_FALSE(page->m_pUpliftBox->isVisibleTo(page.get()));
    page->OnOK();
    EXPECT_EQ(a->m_nDesignStatus, 3);
  }
  // Replaces the file under the same code number, now with DeadUplift=1. The next page has to read
  // the file again for the box to appear.
  m_folder.Write("code_DN.int", "[KBW]\nCodeNr=4\n[Code]\nName=DN\nDeadUplift=1\n");
  {
    auto page = Open({a, b});
    EXPECT_TRUE(page->m_pUpliftBox->isVisibleTo(page.get()));
    EXPECT_TRUE(page->m_pUpliftBox->isChecked());
    // Row n of column 2 shows m_adUplift[n - 1], so row 1 is the shared 1.5 and row 2 the
    // differing value.
    EXPECT_EQ(page->m_pUplift->sGetCellText(2, 1), "1.5") << "shared";
    EXPECT_EQ(page->m_pUplift->sGetCellText(2, 2), "") << "differs";
    // 1.5 to 1.55 is a step of 0.05, below the limit of 0.1: the value is stored but the status
    // stays 3.
    page->m_pUplift->vSetCellDouble(2, 1, 1.55, 2);
    page->OnOK();
  }
  for (CRTruss* t : {a, b}) {
    EXPECT_DOUBLE_EQ(t->pGetLoads()->m_adUplift[0], 1.55);
    EXPECT_EQ(t->m_nDesignStatus, 3) << "0.05 is no change for the design";
  }
  EXPECT_DOUBLE_EQ(a->pGetLoads()->m_adUplift[1], 2.0);
  EXPECT_DOUBLE_EQ(b->pGetLoads()->m_adUplift[1], 4.0);
  {
    // Only the first truss is selected, so the second keeps its switch, as the last check shows.
    auto page = Open({a});
    // The single truss has no one to differ from, so this cell holds 2.0 and is edited to 2.5, a
    // step of 0.5 and beyond the limit.
    page->m_pUplift->vSetCellDouble(2, 2, 2.5, 2);
    page->m_pUpliftBox->setChecked(false);
    page->OnOK();
  }
  EXPECT_DOUBLE_EQ(a->pGetLoads()->m_adUplift[1], 2.5);
  EXPECT_EQ(a->pGetLoads()->m_bUplift, 0);
  EXPECT_LT(a->m_nDesignStatus, 3) << "a new design is needed";
  EXPECT_EQ(b->pGetLoads()->m_bUplift, 1);
}

TEST_F(TrussLoadSwitchTest, ALiveRowOpensOnlyWhileItsFlagIsOn) {
  CRTruss* a = AddTruss("L1");
  CRLiveLoad* pLive = a->m_LiveLoad.pAs<CRLiveLoad>();
  ASSERT_GT(pLive->nGetCount(), 0);
  // Takes the number of the first listed case instead of a fixed one, since the list depends on
  // the truss.
  const int nCase = pLive->nGetCaseAt(0);
  pLive->vSetFlag(nCase, false);
  auto page = Open({a});
  const int r = nRowOf(*page->m_pLive, CRTrussLoad::kLiveNumber, nCase);
  ASSERT_GT(r, 0);
  EXPECT_TRUE(page->m_pLive->Model().bIsLocked(CRTrussLoad::kLiveValue, r));
  // Called as the grid would on a click. The flag goes from 0 to 1 and the lock of the row has to
  // follow in the same step.
  page->vClickLiveFlag(r);
  EXPECT_EQ(page->m_pLive->sGetCellText(CRTrussLoad::kLiveFlag, r), "1");
  EXPECT_FALSE(page->m_pLive->Model().bIsLocked(CRTrussLoad::kLiveValue, r)) << "the flag unlocks its row";
  // The title switches every row: off while one is on, else on.
  page->vClickLiveFlag(kSpreadHeaderRow);
  for (int i = 1; i <= page->m_pLive->Model().nGetMaxRows(); ++i)
    EXPECT_EQ(page->m_pLive->sGetCellText(CRTrussLoad::kLiveFlag, i), "0");
  // The title has to renew the locks as well as the flags, or the row would stay open with its
  // flag off.
  EXPECT_TRUE(page->m_pLive->Model().bIsLocked(CRTrussLoad::kLiveValue, r));
  page->vClickLiveFlag(kSpreadHeaderRow);
  for (int i = 1; i <= page->m_pLive->Model().nGetMaxRows(); ++i)
    EXPECT_EQ(page->m_pLive->sGetCellText(CRTrussLoad::kLiveFlag, i), "1");
}

TEST_F(TrussLoadSwitchTest, AnUndecidedLiveFlagGoesOffByClick) {
  CRTruss* a = AddTruss("M1");
  CRTruss* b = AddTruss("M2");
  const int nCase = a->m_LiveLoad.pAs<CRLiveLoad>()->nGetCaseAt(0);
  a->m_LiveLoad.pAs<CRLiveLoad>()->vSetFlag(nCase, true);
  b->m_LiveLoad.pAs<CRLiveLoad>()->vSetFlag(nCase, false);
  auto page = Open({a, b});
  const int r = nRowOf(*page->m_pLive, CRTrussLoad::kLiveNumber, nCase);
  ASSERT_GT(r, 0);
  // The text 2 stands for a flag the selected trusses do not share, beside 0 for off and 1 for on.
  ASSERT_EQ(page->m_pLive->sGetCellText(CRTrussLoad::kLiveFlag, r), "2");
  // From undecided the click leads to off and not to on. That is a decided state, so OK writes it
  // to both trusses and the first one loses its flag.
  page->vClickLiveFlag(r);
  EXPECT_EQ(page->m_pLive->sGetCellText(CRTrussLoad::kLiveFlag, r), "0");
  page->OnOK();
  EXPECT_FALSE(a->m_LiveLoad.pAs<CRLiveLoad>()->bGetFlag(nCase));
  EXPECT_FALSE(b->m_LiveLoad.pAs<CRLiveLoad>()->bGetFlag(nCase));
}

}  // namespace
