// The context menus' questions, answered by the libraries that own the objects
// once the program's composition root has installed them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "commands/context_menu.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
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

// Sending braced trusses is offered for a strongback that crosses a truss of the project.
TEST(MenuQueries, AStrongbackCollectsTheTrussesItCrosses) {
  vInstallProgram();
  CVogDoc doc;
  CRCurrentDocScope scope(&doc);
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
