// The context menus' questions, answered by the libraries that own the objects
// once the program's composition root has installed them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotation/rectangle.h"
#include "bracing/brace.h"
#include "commands/context_menu.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/program/install_program.h"

namespace {

struct LoadAreaCase {
  const char* pszName;
  int nCovered;
  int nExcluded;
  bool bCanExclude;
  bool bHasExcluded;
};

class MenuQueriesLoadArea : public ::testing::TestWithParam<LoadAreaCase> {};

}  // namespace

// Exclude is offered while some loaded truss is still in; clearing while any is out.
TEST_P(MenuQueriesLoadArea, ExcludeAndClearFollowTheAreasTrusses) {
  vInstallProgram();
  const LoadAreaCase& c = GetParam();
  std::vector<std::unique_ptr<CRTruss>> trusses;
  CRLoadArea area;
  for (int i = 0; i < c.nCovered; ++i) area.m_mapCoverage[trusses.emplace_back(std::make_unique<CRTruss>()).get()] = {};
  for (int i = 0; i < c.nExcluded; ++i) area.vExclude(trusses[static_cast<size_t>(i)].get());
  const CRMenuQueries& q = GetMenuQueries();
  ASSERT_TRUE(q.bLoadAreaCanExclude && q.bLoadAreaHasExcluded);
  EXPECT_EQ(q.bLoadAreaCanExclude(&area), c.bCanExclude);
  EXPECT_EQ(q.bLoadAreaHasExcluded(&area), c.bHasExcluded);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuQueriesLoadArea,
                         ::testing::Values(LoadAreaCase{"LoadsNothing", 0, 0, false, false},
                                           LoadAreaCase{"NoneExcluded", 2, 0, true, false},
                                           LoadAreaCase{"OneOfTwoExcluded", 2, 1, true, true},
                                           LoadAreaCase{"AllExcluded", 2, 2, false, true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(MenuQueries, OtherObjectsAreNoLoadAreas) {
  vInstallProgram();
  CRTruss truss;
  EXPECT_FALSE(GetMenuQueries().bLoadAreaCanExclude(&truss));
  EXPECT_FALSE(GetMenuQueries().bLoadAreaHasExcluded(&truss));
}

// A truss without a design file has no status; its status once read is offered as it is.
TEST(MenuQueries, DesignStatusIsTheTrussOwn) {
  vInstallProgram();
  CRTruss truss;
  EXPECT_EQ(GetMenuQueries().nTrussDesignStatus(&truss), 0);
  truss.m_nDesignStatus = 3;
  EXPECT_EQ(GetMenuQueries().nTrussDesignStatus(&truss), 3);
  EXPECT_EQ(GetMenuQueries().nTimeCases(nullptr), 0);
}

// Sending braced trusses is offered for a strongback that crosses a truss of
// its own project, whichever project is active.
TEST(MenuQueries, AStrongbackCollectsTheTrussesItCrosses) {
  vInstallProgram();
  CVogDoc doc;
  CVogDoc active;  // another project, without trusses, is the active one
  const CRCurrentDocScope scope(&active);
  auto* pTruss = new CRTruss();
  pTruss->m_pntEnd[0] = CGPoint(0, 0);
  pTruss->m_pntEnd[1] = CGPoint(0, 4000);
  doc.pGetTrussAr()->Add(pTruss);
  CRBrace across(&doc, 8, CGPoint(-500, 2000), CGPoint(500, 2000));
  CRBrace beside(&doc, 8, CGPoint(100, 2000), CGPoint(900, 2000));
  CRBrace binder(&doc, 0, CGPoint(-500, 2000), CGPoint(500, 2000));
  const CRMenuQueries& q = GetMenuQueries();
  ASSERT_TRUE(q.bBraceCollectsTrusses);
  EXPECT_TRUE(q.bBraceCollectsTrusses(&across));
  EXPECT_FALSE(q.bBraceCollectsTrusses(&beside));
  EXPECT_FALSE(q.bBraceCollectsTrusses(&binder));
  EXPECT_FALSE(q.bBraceCollectsTrusses(pTruss));
  doc.pGetTrussAr()->RemoveAll();
  delete pTruss;
}

// Moving marks down by one asks about the truss's own project, whichever
// project is active: T2 and T3 of the project may become T1 and T2; the first
// number may not, nor a mark whose lower neighbour is taken.
TEST(MenuQueries, MarksShiftWithinTheTrussesOwnProject) {
  vInstallProgram();
  CVogDoc own;
  CVogDoc active;  // another project, without trusses, is the active one
  const CRCurrentDocScope scope(&active);
  const auto add = [&own](CVogDoc& doc, const char* pszMark) {
    auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    doc.pGetTrussAr()->Add(p);
    return p;
  };
  CRTruss* pT2 = add(own, "T2");
  add(own, "T3");
  CRTruss* pK1 = add(own, "K1");
  own.pRefillAllTrusses();
  const CRMenuQueries& q = GetMenuQueries();
  ASSERT_TRUE(q.bCanShiftMarks);
  EXPECT_TRUE(q.bCanShiftMarks(pT2));
  EXPECT_FALSE(q.bCanShiftMarks(pK1)) << "the first number";
  CVogDoc crowded;
  CRTruss* pC2 = add(crowded, "T2");
  add(crowded, "T1");
  crowded.pRefillAllTrusses();
  EXPECT_FALSE(q.bCanShiftMarks(pC2)) << "T1 is taken";
}

namespace {

struct DrawOrderCase {
  const char* pszName;
  int nSelected;  // 0 the drawing object at the bottom, 1 the one on top, 2 both
  bool bToFront;
  bool bToBack;
};

class MenuQueriesDrawOrder : public ::testing::TestWithParam<DrawOrderCase> {};

}  // namespace

// To the front is offered unless every selected object is drawn last already,
// to the back unless every one is drawn first.
TEST_P(MenuQueriesDrawOrder, TheStackingCommandsFollowWhereTheObjectsStand) {
  vInstallProgram();
  const DrawOrderCase& c = GetParam();
  CVogDoc doc;
  const CRCurrentDocScope active(&doc);  // the context menu answers for the active project's selection
  auto* pBottom = new CRRectangle(CGPoint(0, 0), CGPoint(100, 100));
  auto* pTop = new CRRectangle(CGPoint(50, 50), CGPoint(150, 150));
  pBottom->vSetDoc(&doc);
  pTop->vSetDoc(&doc);
  doc.vAddToDrawList(pBottom, 0);
  doc.vAddToDrawList(pTop, 2);
  auto* pSel = new CRSelAr;
  if (c.nSelected != 1) pSel->Add(pBottom);
  if (c.nSelected != 0) pSel->Add(pTop);
  doc.vSetSelection(pSel);
  EXPECT_EQ(bMenuItemAllowed(ID_DRAW_TO_FRONT, kClassRectangle, {}), c.bToFront);
  EXPECT_EQ(bMenuItemAllowed(ID_DRAW_TO_BACK, kClassRectangle, {}), c.bToBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuQueriesDrawOrder,
                         ::testing::Values(DrawOrderCase{"AtTheBottom", 0, true, false},
                                           DrawOrderCase{"OnTop", 1, false, true},
                                           DrawOrderCase{"OneOfEach", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Texts and hoist-load lines keep collections of their own: no stacking for
// them; the row and stretch commands take lines and module lines.
TEST(MenuQueries, OnlyDrawnKindsStackAndLinesAreTheLineKinds) {
  vInstallProgram();
  const CRMenuQueries& q = GetMenuQueries();
  ASSERT_TRUE(q.bHasDrawOrder && q.bIsLineKind);
  for (short k : {kClassTruss, kClassLine, kClassRectangle, kClassPolygon, kClassLoadArea, kClassGroupObject})
    EXPECT_TRUE(q.bHasDrawOrder(k)) << k;
  for (short k : {kClassText, kClassHoistLoadLine, kClassWall, kClassCassette, kClassBrace})
    EXPECT_FALSE(q.bHasDrawOrder(k)) << k;
  for (short k : {kClassLine, kClassModuleLine}) EXPECT_TRUE(q.bIsLineKind(k)) << k;
  for (short k : {kClassTruss, kClassRoofSection, kClassHoistLoadLine, kClassMLine})
    EXPECT_FALSE(q.bIsLineKind(k)) << k;
}
