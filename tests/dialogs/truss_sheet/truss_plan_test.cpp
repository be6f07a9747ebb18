// The plan page on its worked cases: the quantity following the plies, the
// ply limits of the UK codes, ends that keep or lose their link, lengthened
// ends, the group quantities' balance, and what mark suffixes change.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <optional>
#include <vector>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_plan.h"
#include "document/common.h"
#include "marks/change_set.h"
#include "model/print_color.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/colour_btn.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

// Runs the plan page without its sheet. A test adds trusses to the fixture's document, opens a
// page on a chosen set of them, changes controls and calls OnOK, then reads the result back from
// the trusses. The page works through a data object that the fixture holds, so that object has to
// be there for as long as the page is used. Two rule tests skip the page and call the quantity
// balance and the ply limit directly, while later fixtures build on this one to add other
// main-type flags and list entries with groups.
class TrussPlanTest : public DialogTest {
 protected:
  CRTruss* AddPlanTruss(const char* pszMark, CGPoint a = CGPoint(0, 0), CGPoint b = CGPoint(1000, 0)) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // The page opened on the trusses, as the sheet does it.
  std::unique_ptr<CRTrussPlan> Open(const std::vector<CRTruss*>& trusses) {
    // vAttach is given a raw pointer, so the data lives in the fixture; as a local it would be
    // gone once the page is returned.
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    m_data->m_bAllMain0 = true;
    auto p = std::make_unique<CRTrussPlan>();
    // Attaching comes after the selection is set and before bInitialize, which fills the controls
    // from the attached trusses.
    p->vAttach(m_data.get());
    p->bInitialize();
    return p;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

// The first row takes what the other rows leave of the total: 10 less 4 and 3 gives 3. When the
// others ask for too much, later rows are served first: of 5, row 3 keeps its 3, row 2 is cut from
// 4 to 2 and row 1 gets 0. A blank among the other rows leaves no remainder to work out, so the
// first row is blanked too, even where it held 7.
TEST(TrussPlanRules, GroupQuantitiesBalanceIntoTheFirstRow) {
  struct Case {
    int total;
    std::vector<std::optional<int>> rows;
    std::vector<std::optional<int>> expected;
  };
  const std::vector<Case> cases = {
      {10, {std::nullopt, 4, 3}, {3, 4, 3}},
      {5, {std::nullopt, 4, 3}, {0, 2, 3}},
      {1, {std::nullopt, 4, 3}, {0, 0, 1}},
      {10, {7, std::nullopt, 3}, {std::nullopt, std::nullopt, 3}},
  };
  for (const Case& c : cases) {
    std::vector<std::optional<int>> rows = c.rows;
    vBalanceGroupQuantities(c.total, rows);
    EXPECT_EQ(rows, c.expected) << "total " << c.total;
  }
}

// The limit depends on both code and girder. Codes 3 and 102 raise a one-ply girder to 2, but a
// one-ply truss that is no girder stays at 1. Codes 3 and 15 cut 6 plies to 4, yet 15 accepts a
// one-ply girder, and code 4 lets 6 plies stand.
TEST(TrussPlanRules, PliesAreLimitedByTheCode) {
  struct Case {
    int code;
    bool girder;
    int plies;
    int expected;
  };
  for (const Case& c : {Case{3, true, 1, 2}, Case{102, true, 1, 2}, Case{3, false, 1, 1}, Case{3, true, 6, 4},
                        Case{15, false, 6, 4}, Case{15, true, 1, 1}, Case{4, true, 6, 6}})
    EXPECT_EQ(nLimitPlies(c.code, c.girder, c.plies), c.expected) << c.code << " " << c.plies;
}

TEST_F(TrussPlanTest, TheQuantityFollowsThePlies) {
  CRTruss* p = AddPlanTruss("Q1");
  p->m_nQuantity = 6;
  p->m_nPlies = 1;
  auto page = Open({p});
  page->m_pQuantityLock->setCheckState(Qt::Checked);
  // The lock was set by code, so the enabling is brought up to date by hand before the plies
  // change.
  page->vUpdateEnabling();
  page->m_pPlies->setText("3");
  // Called directly, as if the user had finished typing. With the lock checked the quantity keeps
  // its ratio to the plies: 6 at one ply becomes 18 at three.
  page->OnPliesOrGirderChanged();
  EXPECT_EQ(page->m_pQuantity->text(), "18");
}

TEST_F(TrussPlanTest, AUkGirderKeepsTwoPliesWhenThePliesFieldIsLeft) {
  m_doc.m_nDesignCode = 3;
  CRTruss* p = AddPlanTruss("G1");
  p->m_bGirder = true;
  auto page = Open({p});
  // The limits below apply to a girder, so the page must have read the truss as one first.
  ASSERT_EQ(page->m_pGirder->currentIndex(), 0);
  // Both values go through the same page: 1 is raised to 2, then 6 is cut to 4, and the field
  // itself shows the corrected number.
  for (auto [typed, shown] : {std::pair{"1", "2"}, std::pair{"6", "4"}}) {
    page->m_pPlies->setText(typed);
    page->OnPliesOrGirderChanged();
    EXPECT_EQ(page->m_pPlies->text().toStdString(), shown) << typed;
  }
}

// A shift of 0.005 is too small to count and keeps link 1, while 0.02 resets it to 0. Link 2 is
// the fixed kind and survives the same 0.02.
TEST_F(TrussPlanTest, AMovedEndLetsGoOfItsLinkUnlessFixed) {
  struct Case {
    double dx;
    int link;
    int expected;
  };
  for (const Case& c : {Case{0.005, 1, 1}, Case{0.02, 1, 0}, Case{0.02, 2, 2}}) {
    CRTruss* p = AddPlanTruss("E1");
    p->m_nLinkUsed[0] = c.link;
    auto page = Open({p});
    // End 0 starts at x 0, so the number typed is also the distance moved.
    page->m_pEnd[0][0]->setText(QString::number(c.dx));
    page->OnOK();
    EXPECT_EQ(p->nGetLinkUsed(0), c.expected) << c.dx << " link " << c.link;
  }
}

// Lengthening pushes the chosen end outwards along the truss, away from the other end. On a truss
// from 0 to 1000, 100 takes end 1 to 1100 but end 0 to -100, so the sign of the move depends on
// the end.
TEST_F(TrussPlanTest, ALengthenedEndMovesAlongTheTruss) {
  struct Case {
    int end;
    double x;
  };
  for (const Case& c : {Case{1, 1100}, Case{0, -100}}) {
    CRTruss* p = AddPlanTruss("L1");
    auto page = Open({p});
    page->m_pExtend[c.end]->setText("100");
    page->OnOK();
    EXPECT_NEAR(p->pntGetEnd(static_cast<short>(c.end)).x, c.x, 1e-9) << "end " << c.end;
    EXPECT_NEAR(p->pntGetEnd(static_cast<short>(c.end)).y, 0, 1e-9);
    // The opposite end must not move: it is at 0 when end 1 was lengthened and at 1000 when end 0
    // was.
    EXPECT_NEAR(p->pntGetEnd(static_cast<short>(1 - c.end)).x, c.end ? 0 : 1000, 1e-9);
  }
}

// The setting decides what happens to an unedited truss of the same mark. With suffixes on it
// keeps its 1 ply and its design status falls from 3 to 1; with them off it takes the 3 plies of
// the edited truss.
TEST_F(TrussPlanTest, WithMarkSuffixesOtherTrussesOfTheMarkLoseTheirDesign) {
  struct Case {
    short suffixes;
    int sharedPlies;
    short sharedStatus;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{0, 3, 3}}) {
    m_doc.pGetCommon()->vSetShort(100, c.suffixes);
    CRTruss* p = AddPlanTruss("M1");
    CRTruss* pShared = AddPlanTruss("M1");
    pShared->m_nDesignStatus = 3;
    auto page = Open({p});
    // There is no sheet here to collect the trusses sharing the mark, so the list is filled by
    // hand. This has to follow Open, which replaces m_data.
    m_data->m_arSameMark = {pShared};
    page->m_pPlies->setText("3");
    page->OnOK();
    EXPECT_EQ(p->m_nPlies, 3);
    EXPECT_EQ(pShared->m_nPlies, c.sharedPlies) << "suffixes " << c.suffixes;
    if (c.suffixes) {
      EXPECT_EQ(pShared->m_nDesignStatus, c.sharedStatus);
    }
  }
}

}  // namespace

namespace {

// The values the page had no control for: the sub-group text, the alignment
// choices, the chamfer value, the roof-line flag of main type 3 and the
// height of main type 4, each shown when the trusses agree and written when set.
class TrussPlanItemsTest : public TrussPlanTest {
 protected:
  // Common trusses: the sheet knows they are of main type 0 alone.
  std::unique_ptr<CRTrussPlan> OpenCommon(const std::vector<CRTruss*>& trusses) {
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    // The height field goes by these flags, so with both cleared bInitialize hides it.
    m_data->m_bAllMain4 = m_data->m_bAllMain10 = false;
    auto p = std::make_unique<CRTrussPlan>();
    p->vAttach(m_data.get());
    p->bInitialize();
    return p;
  }
};

TEST_F(TrussPlanItemsTest, SubGroupTextIsWrittenOnlyWhenChangedAndToTheEditedTrusses) {
  struct Case {
    const char* a;
    const char* b;
    const char* shown;
    const char* typed;  // null: left as shown
    const char* afterA;
    const char* afterB;
  };
  // An empty field can mean two things. Left empty because N and S differ, it writes nothing;
  // emptied by the user where it showed N, it is an edit and writes the empty text to both
  // trusses.
  const Case cases[] = {
      {"N", "N", "N", nullptr, "N", "N"},
      {"N", "S", "", nullptr, "N", "S"},  // differing texts stay each truss's own
      {"N", "S", "", "E", "E", "E"},
      {"N", "N", "N", "", "", ""},  // emptied is written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b);
    CRTruss* a = AddPlanTruss("A1");
    CRTruss* b = AddPlanTruss("A1");
    CRTruss* same = AddPlanTruss("A1");
    a->m_sSortKey = c.a;
    b->m_sSortKey = c.b;
    // Shares the mark but is not handed to Open, so it shows that this text does not spread to
    // other trusses of the mark.
    same->m_sSortKey = "kept";
    auto page = Open({a, b});
    EXPECT_EQ(page->m_pSubGroup->text().toStdString(), c.shown);
    // A null skips setText altogether, so the page sees an untouched field, unlike the typed empty
    // string.
    if (c.typed) page->m_pSubGroup->setText(c.typed);
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
    EXPECT_EQ(a->m_sSortKey, c.afterA);
    EXPECT_EQ(b->m_sSortKey, c.afterB);
    EXPECT_EQ(same->m_sSortKey, "kept") << "only the edited trusses";
  }
}

TEST_F(TrussPlanItemsTest, AlignmentChamferValueAndHeightAreShownAndWritten) {
  CRTruss* a = AddPlanTruss("B1");
  CRTruss* b = AddPlanTruss("B2");
  a->m_nMarkAnchor = b->m_nMarkAnchor = 2;
  a->m_nMarkSide = 0;
  b->m_nMarkSide = 1;
  // The value -1 means unset. It shows as a partially checked box, and OK then leaves it at -1,
  // while a checked box writes 1.
  a->m_nChamfer = b->m_nChamfer = -1;
  auto page = OpenCommon({a, b});
  EXPECT_EQ(page->m_pAlign1->currentIndex(), 2);
  EXPECT_EQ(page->m_pAlign2->currentIndex(), -1) << "the trusses differ";
  EXPECT_EQ(page->m_pChamferValue->checkState(), Qt::PartiallyChecked) << "unset shows indeterminate";
  EXPECT_TRUE(page->m_pHeight->isHidden()) << "main type 0 has no height here";
  // OK on an untouched page: the sides 0 and 1 differ, so the combo has no choice and each truss
  // must keep its own.
  page->OnOK();
  EXPECT_EQ(a->m_nMarkSide, 0) << "no choice writes nothing";
  EXPECT_EQ(b->m_nMarkSide, 1);
  EXPECT_EQ(a->m_nChamfer, -1);
  // A fresh page reads the trusses again, so the choices below start from stored values.
  page = OpenCommon({a, b});
  page->m_pAlign2->setCurrentIndex(2);
  page->m_pChamferValue->setCheckState(Qt::Checked);
  page->OnOK();
  EXPECT_EQ(a->m_nMarkSide, 2);
  EXPECT_EQ(b->m_nMarkSide, 2);
  EXPECT_EQ(a->m_nChamfer, 1);
  EXPECT_EQ(b->m_nChamfer, 1);
}

TEST_F(TrussPlanItemsTest, TheHeightFieldServesTypeFourAndTen) {
  // Built by hand because AddPlanTruss makes main type 0 and Open flags the selection as such,
  // which is not what the height field needs.
  auto* p4 = new CRTruss(&m_doc, CRTrussKind(4, 0));
  p4->m_dDepth = 300;
  m_doc.pGetTrussAr()->Add(p4);
  m_data = std::make_unique<CRTrussSheetData>(m_doc);
  m_data->m_arTrusses = {p4};
  m_data->m_bAllMain4 = true;
  auto page = std::make_unique<CRTrussPlan>();
  page->vAttach(m_data.get());
  page->bInitialize();
  EXPECT_FALSE(page->m_pHeight->isHidden());
  // For this type the field is backed by m_dDepth: it shows the 300 stored there, and OK writes
  // 360 back to it.
  EXPECT_NEAR(page->m_pHeight->dGetValue(), 300, 1e-9);
  page->m_pHeight->setText("360");
  ASSERT_TRUE(page->bCanClose());
  page->OnOK();
  EXPECT_DOUBLE_EQ(p4->m_dDepth, 360);
}

}  // namespace

namespace {

// The plan page's quantities per group of list entries, the change set a
// girder's new plies join, and the trusses' own print colour.
class TrussPlanMoreTest : public TrussPlanTest {
 protected:
  // List entries go into the document's basic truss array, apart from the placed trusses, and
  // carry the quantities per group that the grid edits.
  CRBasicTruss* AddEntry(const char* pszMark, int nQuantity) {
    auto* p = new CRBasicTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    p->m_nQuantity = nQuantity;
    m_doc.pGetBasicTrussAr()->Add(p);
    return p;
  }
};

TEST_F(TrussPlanMoreTest, TheGroupGridBalancesIntoRowOneAndWritesEachGroup) {
  m_doc.vSetCommonShort(254, 1);
  m_doc.vSetCommonShort(255, 3);
  CRBasicTruss* pEntry = AddEntry("L1", 10);
  // Groups 2 and 3 take 4 and 3 of the 10, which leaves the 3 that row 1 shows. Group 1 is given
  // no count of its own.
  pEntry->vSetGroupCount(2, 4);
  pEntry->vSetGroupCount(3, 3);
  auto page = Open({pEntry});
  ASSERT_FALSE(page->m_pGroupGrid->isHidden()) << "list entries with groups show the grid";
  ASSERT_EQ(page->m_pGroupGrid->Model().nGetMaxRows(), 3);
  EXPECT_EQ(page->m_pGroupGrid->sGetCellText(2, 1), "3") << "what rows 2 and 3 leave of 10";
  page->m_pQuantity->setText("5");
  // With the total down to 5, row 3 keeps 3, row 2 is cut from 4 to 2 and nothing remains for row
  // 1. OK must then write the cut 2 to the entry, not the 4 it had.
  page->vBalanceGroupGrid();
  EXPECT_EQ(page->m_pGroupGrid->sGetCellText(2, 1), "0");
  EXPECT_EQ(page->m_pGroupGrid->sGetCellText(2, 2), "2");
  EXPECT_EQ(page->m_pGroupGrid->sGetCellText(2, 3), "3");
  page->OnOK();
  EXPECT_EQ(pEntry->nGetGroupCount(2), 2);
  EXPECT_EQ(pEntry->nGetGroupCount(3), 3);
}

TEST_F(TrussPlanMoreTest, AGirdersNewPliesJoinTheChangeSet) {
  CRTruss* pGirder = AddPlanTruss("G1");
  pGirder->vSetGirder(true);
  pGirder->m_nPlies = 1;
  CRTruss* pCommon = AddPlanTruss("C1");
  pCommon->m_nPlies = 1;
  // Each truss gets a page and an OK of its own with the same edit, so being a girder is the
  // difference that counts.
  for (CRTruss* t : {pGirder, pCommon}) {
    auto page = Open({t});
    page->m_pPlies->setText("2");
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
  }
  // The set gathers over both OKs, so a size of 1 shows that the common truss added nothing to it.
  const CRTrussAr& changed = m_doc.pGetKbwQueue()->GetChanged();
  ASSERT_EQ(changed.GetSize(), 1) << "only the girder changes what rests on it";
  EXPECT_EQ(changed.GetAt(0), pGirder);
}

TEST_F(TrussPlanMoreTest, TheOwnPrintColourIsWrittenOnlyWhenDecided) {
  CRTruss* a = AddPlanTruss("P1");
  CRTruss* b = AddPlanTruss("P2");
  a->pPrintColor()->vSetOwnColor(true);
  b->pPrintColor()->vSetOwnColor(false);
  auto page = Open({a, b});
  EXPECT_EQ(page->m_pOwnColour->checkState(), Qt::PartiallyChecked);
  // The colour can be picked only once the box is decided; while the trusses disagree the button
  // stays disabled.
  EXPECT_FALSE(page->m_pColour->isEnabled());
  page->OnOK();
  EXPECT_TRUE(a->pPrintColor()->bGetOwnColor()) << "undecided writes nothing";
  EXPECT_FALSE(b->pPrintColor()->bGetOwnColor());
  page = Open({a, b});
  page->m_pOwnColour->setCheckState(Qt::Checked);
  page->OnOK();
  EXPECT_TRUE(a->pPrintColor()->bGetOwnColor());
  EXPECT_TRUE(b->pPrintColor()->bGetOwnColor());
}

}  // namespace
