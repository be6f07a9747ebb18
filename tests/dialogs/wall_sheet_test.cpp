// The wall property sheet: values shown only when the walls agree, written
// only where they hold a value, chains and linked neighbours, the fire-wall
// rule, the mirrored reference radios, and one undo step for the whole sheet.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "dialogs/wall_sheet.h"
#include "dialogs/wall_sheet_edit.h"
#include "dialogs_support.h"
#include "model/common_settings.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class WallSheetTest : public DialogTest {
 protected:
  // The order matters: the combo boxes list the types as added, so index 1 is the fire wall in the
  // tests below.
  WallSheetTest() {
    m_pOuter = new CRWallType("Outer 300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_pFire = new CRWallType("Fire 200", 200.0, 45.0, 10.0, CRWallType::kFire);
    m_doc.pGetWallTypeAr()->Add(m_pOuter);
    m_doc.pGetWallTypeAr()->Add(m_pFire);
  }

  // A wall of the document from a to b, 0 to 2400 high.
  CRWall* pWall(CGPoint a, CGPoint b) {
    auto* p = new CRWall;
    p->vSetDoc(&m_doc);
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->vSetWallType(m_pOuter);
    p->vSetDir(1);
    // The second argument 1 means the top of the wall; the base at index 0 stays at 0.
    for (int e : {0, 1}) p->vSetHeight(e, 1, 2400);
    m_doc.pGetWallAr()->Add(p);
    return p;
  }
  // A closed chain of four walls, each end joined to the next start.
  std::vector<CRWall*> Square() {
    std::vector<CRWall*> w = {pWall({0, 0}, {5000, 0}), pWall({5000, 0}, {5000, 5000}), pWall({5000, 5000}, {0, 5000}),
                              pWall({0, 5000}, {0, 0})};
    // The modulo joins the last wall's end to the first wall's start and so closes the ring.
    for (int i = 0; i < 4; ++i) w[i]->vJoinEnds(1, w[(i + 1) % 4]);
    return w;
  }
  static CObArray Sel(std::initializer_list<CRWall*> walls) {
    CObArray a;
    for (CRWall* p : walls) a.Add(p);
    return a;
  }
  // Makes the page active, then looks the control up by id. The cast gives null for a missing
  // control or one of another class, and the message names the page and id before the caller uses
  // the pointer.
  template <class T>
  static T* PageItem(CDialog& dlg, int nPage, int nId) {
    auto& sheet = static_cast<CPropertySheet&>(dlg);
    sheet.SetActivePage(nPage);
    T* p = qobject_cast<T*>(sheet.GetPage(nPage)->GetDlgItem(nId));
    EXPECT_NE(p, nullptr) << "page " << nPage << " control " << nId;
    return p;
  }

  CRWallType* m_pOuter;
  CRWallType* m_pFire;
};

TEST_F(WallSheetTest, DifferentHeightsStayUnlessTyped) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  CRWall* b = pWall({0, 1000}, {5000, 1000});
  // Both ends of b are raised, so each wall is level in itself and only the comparison between the
  // walls, 2400 against 2700, empties the field.
  b->vSetHeight(0, 1, 2700);
  b->vSetHeight(1, 1, 2700);
  CObArray sel = Sel({a, b});

  vThen([](CDialog& dlg) {
    EXPECT_TRUE(PageItem<CParsedEdit>(dlg, 0, CRWallProp1::kIdTop)->text().isEmpty());
    EXPECT_FALSE(PageItem<CParsedEdit>(dlg, 0, CRWallProp1::kIdBase)->text().isEmpty()) << "both at 0";
  });
  EXPECT_TRUE(a->nProperties(&sel));
  EXPECT_EQ(a->dGetHeight(0, 1), 2400);
  EXPECT_EQ(b->dGetHeight(1, 1), 2700);

  // The second round types a value, and it reaches both ends of both walls, overwriting the
  // different heights that the first, untouched round had to leave alone.
  vThen([](CDialog& dlg) { PageItem<CParsedEdit>(dlg, 0, CRWallProp1::kIdTop)->setText("2500"); });
  EXPECT_TRUE(a->nProperties(&sel));
  for (CRWall* p : {a, b})
    for (int e : {0, 1}) EXPECT_EQ(p->dGetHeight(e, 1), 2500);
}

TEST_F(WallSheetTest, DifferentRolesStayWhenTheSheetIsConfirmedUntouched) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  CRWall* b = pWall({0, 1000}, {5000, 1000});
  a->vSetWallRole(1);
  b->vSetWallRole(2);
  CObArray sel = Sel({a, b});
  // Index -1 stands for roles that differ; confirming it must not write a role to either wall.
  vThen([](CDialog& dlg) { EXPECT_EQ(PageItem<QComboBox>(dlg, 1, CRWallProp2::kIdRole)->currentIndex(), -1); });
  EXPECT_TRUE(a->nProperties(&sel));
  EXPECT_EQ(a->nGetWallRole(), 1);
  EXPECT_EQ(b->nGetWallRole(), 2);
}

TEST_F(WallSheetTest, ASingleWallWithSlopingTopShowsItsHeightsOnlyOnPageTwo) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  // A difference of 0.2 already counts as a slope: page one gets no common top, while the geometry
  // keeps 2400 and 2400.2 apart.
  a->vSetHeight(1, 1, 2400.2);
  const CRWallPlacement placement = ReadPlacement(CollectWallChains({a}), m_doc);
  EXPECT_FALSE(placement.dTop.has_value());
  const CRWallGeometry geometry = ReadGeometry({a}, m_doc);
  EXPECT_DOUBLE_EQ(*geometry.dStartTop, 2400);
  EXPECT_DOUBLE_EQ(*geometry.dEndTop, 2400.2);
  EXPECT_FALSE(geometry.bSameHeights);
}

TEST_F(WallSheetTest, ATypeChosenOnPageOneGoesToTheWholeChain) {
  const std::vector<CRWall*> square = Square();
  // One selected wall is enough to collect all four of its chain.
  EXPECT_EQ(CollectWallChains({square[2]}).size(), 4u);
  CObArray sel = Sel({square[2]});
  vThen([](CDialog& dlg) {
    auto* pType = PageItem<QComboBox>(dlg, 0, CRWallProp1::kIdType);
    pType->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // script emits it to make the sheet react.
    emit pType->activated(1);
    // Page 2's combo follows.
    EXPECT_EQ(PageItem<QComboBox>(dlg, 1, CRWallProp2::kIdType)->currentIndex(), 1);
  });
  EXPECT_TRUE(square[2]->nProperties(&sel));
  // Only square[2] was selected; the others get the type through the chain.
  for (CRWall* p : square) EXPECT_EQ(p->pGetWallType(), m_pFire);
}

TEST_F(WallSheetTest, MovingAStartMovesAJoinedWallOutsideTheSheetOnly) {
  const std::vector<CRWall*> square = Square();
  CRWallGeometry v;
  v.dStartX = 100.0;
  // Wall 0 ends where wall 1 starts. With only wall 1 in the list, its start moves from 5000 to
  // 100 and takes the joined end along.
  ApplyGeometry(v, {square[1]}, m_doc);
  EXPECT_EQ(square[1]->pntGetEnd(0).x, 100);
  EXPECT_EQ(square[0]->pntGetEnd(1).x, 100) << "the predecessor follows";

  // Now wall 0 is in the list as well, so its end is not dragged to 200 but stays at the 100 of
  // the step before.
  ApplyGeometry(CRWallGeometry{.dStartX = 200.0}, {square[1], square[0]}, m_doc);
  EXPECT_EQ(square[1]->pntGetEnd(0).x, 200);
  EXPECT_EQ(square[0]->pntGetEnd(1).x, 100) << "selected too: left alone";
}

TEST_F(WallSheetTest, AFireWallTypeLocksTheCutBoxAndSplitsTheTrusses) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  // Static because a local class cannot use the automatic variables of the function around it; set
  // to 0 separately so that a repeated run in the same process starts afresh.
  static int s_nSplits = 0;
  s_nSplits = 0;
  class CCountingSplits : public CRWallTrussServices {
   public:
    void vSplitTrussesOver(CVogDoc&, CRWall&) override { ++s_nSplits; }
    void vGetTrussLines(CVogDoc&, std::vector<CRWallTrussLine>& out) override { out.clear(); }
  } trusses;
  // Declared after trusses and therefore destroyed before it, so the service outlives the scope
  // that holds its address.
  const TRServiceScope<CRWallTrussServices> scope(&trusses);
  CObArray sel = Sel({a});
  vThen([](CDialog& dlg) {
    auto* pType = PageItem<QComboBox>(dlg, 1, CRWallProp2::kIdType);
    pType->setCurrentIndex(1);
    emit pType->activated(1);
    auto* pCut = PageItem<QCheckBox>(dlg, 1, CRWallProp2::kIdCutTruss);
    // Choosing the fire type ticks the cut box and locks it, and ticks the from-roof box, without
    // the script touching either.
    EXPECT_EQ(pCut->checkState(), Qt::Checked);
    EXPECT_FALSE(pCut->isEnabled());
    EXPECT_EQ(PageItem<QCheckBox>(dlg, 1, CRWallProp2::kIdFromRoof)->checkState(), Qt::Checked);
  });
  EXPECT_TRUE(a->nProperties(&sel));
  EXPECT_TRUE(a->bIsFireWall());
  EXPECT_TRUE(a->bIsCutTruss());
  EXPECT_EQ(s_nSplits, 1);
}

TEST_F(WallSheetTest, ReferenceRadiosAreMirroredForDirectionTwo) {
  // With direction 2 the radio is (5 - position) % 5: 1 becomes 4, 2 becomes 3 and 0 stays. The
  // mapping is its own inverse, so the same function turns a radio back into a position, which the
  // second check in the loop confirms.
  const int kCases[][3] = {// position, direction, radio
                           {0, 1, 0}, {1, 1, 1}, {4, 1, 4}, {0, 2, 0}, {1, 2, 4}, {2, 2, 3}, {4, 2, 1}};
  for (const auto& c : kCases) {
    EXPECT_EQ(nRefRadio(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    EXPECT_EQ(nRefRadio(c[2], c[1]), c[0]);
  }
  CRWall* a = pWall({0, 0}, {5000, 0});
  a->vSetDir(2);
  a->vSetRef(1);
  CObArray sel = Sel({a});
  // Position 1 shows as radio 4; checking radio 1 has to be mirrored back and stored as position
  // 4.
  vThen([](CDialog& dlg) {
    EXPECT_TRUE(PageItem<QRadioButton>(dlg, 0, CRWallProp1::kIdRef0 + 4)->isChecked()) << "radio 1032";
    PageItem<QRadioButton>(dlg, 0, CRWallProp1::kIdRef0 + 1)->setChecked(true);
  });
  EXPECT_TRUE(a->nProperties(&sel));
  EXPECT_EQ(a->nGetRef(), 4);
}

TEST_F(WallSheetTest, TheCountsPageNeedsItsProjectSetting) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  CObArray sel = Sel({a});
  for (short nSetting : {0, 1}) {
    m_doc.vSetCommonShort(kCommonShortCountStraps, nSetting);
    int nPages = -1;
    // Queued once per round, as each round opens its own sheet. Cancel makes nProperties return
    // false, while the page count was taken when the sheet was open.
    vThen([&nPages](CDialog& dlg) { nPages = static_cast<CPropertySheet&>(dlg).GetPageCount(); }, IDCANCEL);
    EXPECT_FALSE(a->nProperties(&sel));
    EXPECT_EQ(nPages, nSetting ? 4 : 3);
  }
}

TEST_F(WallSheetTest, EndsAndCountsAreWrittenOnlyWhereTheyHoldAValue) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  CRWall* b = pWall({0, 1000}, {5000, 1000});
  // Only b's start differs, 45 against a's 90, so the start angle has no common value while the
  // other end still reads 90.
  b->vSetEndAngle(0, 45);
  b->vSetStrapCount(2, 7);
  CRWallEnds ends = ReadEnds({a, b});
  EXPECT_FALSE(ends.dAngle[0].has_value());
  EXPECT_DOUBLE_EQ(*ends.dAngle[1], 90);
  EXPECT_FALSE(ends.bCanLink[0]) << "no wall is linked there";
  ends.dAngle[1] = 60.0;
  // Only the end angle holds a changed value: 60 goes to the walls, and b's start keeps its 45.
  vApplyEnds(ends, {a, b});
  EXPECT_EQ(b->dGetEndAngle(0), 45);
  EXPECT_EQ(a->dGetEndAngle(1), 60);

  CRWallCounts counts = ReadCounts({a, b});
  // The arrays count from 0 and the walls' strap counts from 1, so nCount[1] belongs to strap
  // count 2.
  EXPECT_FALSE(counts.nCount[1].has_value());
  // The manual flag is written on its own: with the count still empty, b keeps its 7 and a still
  // gets the flag.
  counts.bManual[1] = true;
  vApplyCounts(counts, {a, b});
  EXPECT_EQ(b->nGetStrapCount(2), 7);
  EXPECT_TRUE(a->bGetStrapSet(2));
}

TEST_F(WallSheetTest, ThePagesFitInsideTheSheet) {
  CRWall* a = pWall({0, 0}, {5000, 0});
  CObArray sel = Sel({a});
  vThen(
      [](CDialog& dlg) {
        // The edges are measured while the sheet is open, then Cancel closes it without a change.
        const QWidget* pTab = static_cast<CPropertySheet&>(dlg).pGetTabControl();
        EXPECT_LE(pTab->geometry().right(), dlg.width());
        EXPECT_LE(pTab->geometry().bottom(), dlg.height());
      },
      IDCANCEL);
  EXPECT_FALSE(a->nProperties(&sel));
}

TEST_F(WallSheetTest, OneUndoStepTakesTheWholeSheetBack) {
  const std::vector<CRWall*> square = Square();
  m_doc.vAddUndo(32816);  // the properties command records it before the sheet
  CObArray sel = Sel({square[0]});
  vThen([](CDialog& dlg) {
    PageItem<CParsedEdit>(dlg, 0, CRWallProp1::kIdTop)->setText("3000");
    PageItem<CParsedEdit>(dlg, 1, CRWallProp2::kIdStartX)->setText("-500");
  });
  ASSERT_TRUE(square[0]->nProperties(&sel));
  const CRWallAr& walls = *m_doc.pGetWallAr();
  // Only wall 0 was selected: the height reached wall 1 through the chain, and wall 3's end
  // followed the start it is joined to.
  EXPECT_EQ(walls.pGetAt(1)->dGetHeight(0, 1), 3000);
  EXPECT_EQ(walls.pGetAt(3)->pntGetEnd(1).x, -500);
  ASSERT_TRUE(m_doc.OnUpdateUndo());
  m_doc.OnUndo();
  // After the undo the walls are fetched from the document again, because the pointers in square
  // need not be its walls any more.
  ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_doc.pGetWallAr()->pGetAt(i)->dGetHeight(0, 1), 2400);
  EXPECT_EQ(m_doc.pGetWallAr()->pGetAt(3)->pntGetEnd(1).x, 0);
  EXPECT_EQ(m_doc.pGetWallAr()->pGetAt(0)->pntGetEnd(0).x, 0);
}

}  // namespace
