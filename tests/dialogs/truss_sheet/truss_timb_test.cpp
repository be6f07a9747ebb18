// The timber page: the bracing value list by type, the dimension maximum
// following the value, the rows following the attic, a changed mark not
// stopping it, and cells refused before anything is written.
#include <QCheckBox>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/records/truss_timb_values.h"
#include "dialogs/truss_sheet/truss_timb.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

// Builds the timber page alone, on sheet data filled by hand, and drives its grids and boxes
// directly instead of through a modal sheet. A test prepares the truss records first, because Open
// loads them into the page. It then edits cells and calls OnOK, or bCanClose for input that must
// be refused, and reads the records back. The fixture keeps the shared data, as the page is given
// a bare pointer to it.
class TrussTimbTest : public DialogTest {
 protected:
  CRTruss* AddTruss(const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  std::unique_ptr<CRTrussTimb> Open(const std::vector<CRTruss*>& trusses, const std::vector<CRTruss*>& same = {}) {
    // Replaces the data of an earlier Open, so a page opened before must be gone by then. The
    // loops below keep their page local to one round for this reason.
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    // The same list serves as the distinct marks, so callers should pass trusses whose marks
    // differ.
    m_data->m_arDistinctMarks = trusses;
    m_data->m_arSameMark = same;
    auto p = std::make_unique<CRTrussTimb>();
    p->vAttach(m_data.get());
    // The list takes a plain pointer, and the caller keeps ownership through the returned
    // unique_ptr.
    m_data->m_pages.push_back(p.get());
    p->bInitialize();
    return p;
  }
  // Searches column 1, which holds the kind, from the given row on. Rows count from 1, so 0 can
  // stand for not found. Dimension searches start at 2 because row 1 of that grid holds the
  // switches.
  static int nTimbRowOf(CGSpread& grid, int nKind, int nFirstRow) {
    for (int r = nFirstRow; r <= grid.Model().nGetMaxRows(); ++r)
      if (grid.nGetCellInt(1, r) == nKind) return r;
    return 0;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

TEST_F(TrussTimbTest, ABracingRowOfType2StoresEntryEAsValueEPlusOne) {
  CRTruss* a = AddTruss("A");
  CRBracing* pBrac = pBracingOf(*a);
  ASSERT_TRUE(pBrac && pBrac->nGetCount() > 0);
  CRBracData& r = pBrac->GetAt(0);
  r.m_nThird = 2;
  r.m_nFourth = 1;
  auto page = Open({a});
  const int nRow = nTimbRowOf(*page->m_pBracing, r.m_nKind, 1);
  ASSERT_GT(nRow, 0);
  // The stored 1 appears as list position 0. The other way round, position 2 is stored as 3 below.
  EXPECT_EQ(page->m_pBracing->nGetComboSel(CRTrussTimb::kBracValue, nRow), 0);
  EXPECT_EQ(page->m_pBracing->sGetCellText(CRTrussTimb::kBracValue, nRow), sLoadString(62850))
      << "type 2 lists the value texts from the second on";
  page->m_pBracing->vSetComboSel(CRTrussTimb::kBracValue, nRow, 2);
  page->OnOK();
  // The record is fetched again after OnOK instead of trusting the reference taken before it.
  EXPECT_EQ(pBrac->GetAt(0).m_nFourth, 3);
}

TEST_F(TrussTimbTest, RaisingAValueAboveItsMaximumRaisesTheMaximum) {
  CRTruss* a = AddTruss("A");
  CRDimensions* pDims = pDimensionsOf(*a);
  ASSERT_TRUE(pDims && pDims->nGetCount() > 0);
  const int nKind = pDims->GetAt(0).m_nKind;
  pDims->vSetValue(nKind, 100);
  pDims->vSetExtraB(nKind, 200);
  auto page = Open({a});
  const int nRow = nTimbRowOf(*page->m_pDims, nKind, 2);
  ASSERT_GT(nRow, 0);
  // The value 250 passes the maximum of 200 and pulls it up to 250. Going back to 150 does not
  // lower it again, so OK stores 150 with a maximum of 250.
  page->m_pDims->Model().vSetText(CRTrussTimb::kDimValue, nRow, "250");
  EXPECT_EQ(page->m_pDims->sGetCellText(CRTrussTimb::kDimMax, nRow), "250");
  page->m_pDims->Model().vSetText(CRTrussTimb::kDimValue, nRow, "150");
  EXPECT_EQ(page->m_pDims->sGetCellText(CRTrussTimb::kDimMax, nRow), "250") << "a lower value leaves the maximum";
  page->OnOK();
  EXPECT_EQ(pDims->nGetValue(nKind), 150);
  EXPECT_EQ(pDims->GetAt(0).m_nExtraB, 250);
}

TEST_F(TrussTimbTest, CellsThatAreNoNumberOrNotInTheListAreRefused) {
  struct Case {
    bool bDims;
    int nCol;
    const char* pszText;
  };
  const Case cases[] = {
      {true, CRTrussTimb::kDimValue, "12a"},
      {true, CRTrussTimb::kDimMax, "1.5"},
      {true, CRTrussTimb::kDimChoice, "No such choice"},
      {false, CRTrussTimb::kBracValue, "No such size"},
  };
  for (const Case& c : cases) {
    CRTruss* a = AddTruss("A");
    // A nonzero status serves as a marker: if the refused page had touched the truss and reset its
    // status, the 2 would be lost.
    a->m_nDesignStatus = 2;
    CRDimensions* pDims = pDimensionsOf(*a);
    const int nKind = pDims->GetAt(0).m_nKind;
    const int nBefore = pDims->nGetValue(nKind);
    auto page = Open({a});
    CGSpread* pGrid = c.bDims ? page->m_pDims : page->m_pBracing;
    // The first data row is 2 in the dimension grid, below the switches, and 1 in the bracing
    // grid.
    pGrid->Model().vSetText(c.nCol, c.bDims ? 2 : 1, c.pszText);
    EXPECT_FALSE(page->bCanClose()) << c.pszText;
    EXPECT_EQ(page->nGetRefusedControl(), c.bDims ? CRTrussTimb::kIdDimensionGrid : CRTrussTimb::kIdBracingGrid);
    EXPECT_EQ(pDims->nGetValue(nKind), nBefore);
    EXPECT_EQ(a->m_nDesignStatus, 2);
  }
}

TEST_F(TrussTimbTest, AChangedMarkDoesNotStopThisPage) {
  CRTruss* a = AddTruss("A");
  a->m_nWedgeGrade = 0;
  auto page = Open({a});
  // The sheet tells its observers through the observer list, as during OK.
  vNotifyObservers({page.get()}, kPageEventMarkChanged, 0);
  page->m_pWedgeGrade->setCheckState(Qt::Checked);
  page->OnOK();
  EXPECT_EQ(a->m_nWedgeGrade, 1);
}

TEST_F(TrussTimbTest, TheAtticRowsFollowTheFitPage) {
  CRTruss* a = AddTruss("A");
  a->m_nAttic = 0;
  auto page = Open({a});
  // The row number is looked up once and stays good, because the attic event hides or shows the
  // row without moving it.
  const int nRow = nTimbRowOf(*page->m_pDims, 31, 2);
  ASSERT_GT(nRow, 0) << "the default list holds the attic kinds";
  EXPECT_FALSE(page->bDimRowShown(nRow));
  page->vNotify(kPageEventAttic, 1);
  EXPECT_TRUE(page->bDimRowShown(nRow));
  page->vNotify(kPageEventAttic, 0);
  EXPECT_FALSE(page->bDimRowShown(nRow));
}

}  // namespace

namespace {

// The switches of the dimension grid's row 1 step by click: 0, 1, 0 for one
// truss; 0, 1, 2, 0 when several trusses may differ. A switch at 0 locks its
// column below row 1.
TEST_F(TrussTimbTest, DimensionSwitchesStepInThePagesOrder) {
  struct Case {
    int nTrusses;
    std::vector<std::string> steps;
  };
  // The steps begin after the starting 0. Two trusses pass through the extra state 2 before
  // returning to 0.
  const Case cases[] = {{1, {"1", "0", "1"}}, {2, {"1", "2", "0", "1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nTrusses);
    std::vector<CRTruss*> trusses;
    for (int i = 0; i < c.nTrusses; ++i) trusses.push_back(AddTruss(i ? "B" : "A"));
    // Switching all trusses off makes them agree, so the switch starts at 0 even with two of them.
    for (CRTruss* t : trusses) pDimensionsOf(*t)->m_bActive = 0;
    auto page = Open(trusses);
    ASSERT_EQ(page->m_pDims->sGetCellText(CRTrussTimb::kDimValue, CRTrussTimb::kDimSwitchRow), "0");
    ASSERT_GE(page->m_pDims->Model().nGetMaxRows(), 2);
    EXPECT_TRUE(page->m_pDims->Model().bIsLocked(CRTrussTimb::kDimValue, 2)) << "switched off: locked";
    for (const std::string& s : c.steps) {
      page->vStepDimSwitch(CRTrussTimb::kDimValue);
      EXPECT_EQ(page->m_pDims->sGetCellText(CRTrussTimb::kDimValue, CRTrussTimb::kDimSwitchRow), s);
      // State 2 leaves the cells below open for editing just as 1 does; 0 alone locks them.
      EXPECT_EQ(page->m_pDims->Model().bIsLocked(CRTrussTimb::kDimValue, 2), s == "0");
    }
  }
}

}  // namespace
