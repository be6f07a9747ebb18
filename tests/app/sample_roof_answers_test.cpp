// The sample house's hip roof as the program runs it, through the services
// the program installs: an infill strut that takes roving loads shows one
// time case per place of its roving line, and the hip trusses of a staged
// hip (layout policy 1) are matched by the staged rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/project_data.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/time_case.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

namespace {

class SampleRoofAnswersTest : public apptest::SampleProgramTest {
 protected:
  std::vector<CRTruss*> OfMark(const char* pszMark) const {
    std::vector<CRTruss*> out;
    for (CObject* p : *m_pDoc->pGetTrussAr())
      if (auto* t = static_cast<CRTruss*>(p); t->m_sMark == pszMark) out.push_back(t);
    return out;
  }
  void Run(UINT nID) {
    m_pFrame->vOnCommand(nID);
    GetCommandEngine().nProcessPosted();
  }
};

// U5, the strut between the trusses at x 6600 and 7800 (y 6000), takes
// roving loads on its chord (7777.5 to 6577.5, the chord's span). With its
// time cases on, the roving settings' spacing of 600 gives one place inside
// (7177.5) and the two ends, which stand on the strut's support joints: three
// time cases of one load each, with the settings' values (400, 500) in full.
// The time-case commands step through them; past the last comes "none".
TEST_F(SampleRoofAnswersTest, AStrutWithTimeCasesHasOneCasePerPlaceOfItsRovingLine) {
  ASSERT_EQ(m_pDoc->nGetTimeCaseCount(), 0) << "no truss of the sample has time cases";
  const std::vector<CRTruss*> struts = OfMark("U5");
  ASSERT_EQ(struts.size(), 1u);
  CRTruss& strut = *struts[0];
  strut.m_bTimeCases = true;
  m_pDoc->vRecalc(kRecalcLoads);

  const CObArray* pOwn = m_pDoc->m_pData->m_HoistLoadLines2.pGetObArray();
  ASSERT_NE(pOwn, nullptr);
  ASSERT_EQ(pOwn->GetSize(), 1) << "one roving line, the strut's";
  const auto* pLine = dynamic_cast<const CRRovingLoadLine*>(pOwn->GetAt(0));
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->pGetTruss(), &strut);
  EXPECT_NEAR(pLine->lnGetLine().m_pntStart.x, 7777.5, 0.01);
  EXPECT_NEAR(pLine->lnGetLine().m_pntEnd.x, 6577.5, 0.01);

  std::vector<CRSupportPos> joints;
  strut.vGetSupportPositions(m_pDoc, 0, joints);
  ASSERT_EQ(joints.size(), 2u) << "the strut rests on two joints";
  ASSERT_EQ(m_pDoc->nGetTimeCaseCount(), 3);
  CRTimeCaseAr& cases = *m_pDoc->pGetTimeCases();
  const CGPoint kPlaces[] = {joints[0].pnt.x > joints[1].pnt.x ? joints[0].pnt : joints[1].pnt,
                             CGPoint(7177.5, 6000, 0),
                             joints[0].pnt.x > joints[1].pnt.x ? joints[1].pnt : joints[0].pnt};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CRTimeCase& c = cases.GetAt(i);
    ASSERT_EQ(c.m_loads.size(), 1u);
    EXPECT_EQ(c.m_loads[0]->pTruss, &strut);
    EXPECT_NEAR(c.m_loads[0]->pnt.x, kPlaces[i].x, 0.01);
    EXPECT_NEAR(c.m_loads[0]->pnt.y, kPlaces[i].y, 0.01);
    EXPECT_NEAR(c.m_loads[0]->dValue1, 400, 1e-9);
    EXPECT_NEAR(c.m_loads[0]->dValue2, 500, 1e-9);
  }

  const struct {
    UINT nCommand;
    int nCurrent;
  } kSteps[] = {{ID_TIME_CASE_NEXT, 1}, {ID_TIME_CASE_NEXT, 2},     {ID_TIME_CASE_NEXT, 3}, {ID_TIME_CASE_NEXT, 0},
                {ID_TIME_CASE_LAST, 3}, {ID_TIME_CASE_PREVIOUS, 2}, {ID_TIME_CASE_NONE, 0}};
  for (const auto& step : kSteps) {
    Run(step.nCommand);
    EXPECT_EQ(m_pDoc->nGetCurTimeCase(), step.nCurrent) << "after command " << step.nCommand;
  }
}

// The hip ends of the sample: H1 to H6 at x 600 to 3600 (T2 stands in H4's
// place at 2400, beside the opening) and mirrored at 8400 to 11400, all
// spanning 8000 with a load line of six points that rises at 35 degrees,
// runs level and falls at 35 degrees, only the level part's height
// differing. Made hip trusses (0, 1) of layout policy 1, a staged hip, they
// share the staged rise of their reference and match by the shape of their
// load lines: all eleven take one mark. Under policy 0 the heights keep the
// six marks apart.
struct CRStagedCase {
  int nPolicy;
  std::set<std::string> hipMarks;
};

class SampleStagedHipTest : public SampleRoofAnswersTest, public ::testing::WithParamInterface<CRStagedCase> {};

TEST_P(SampleStagedHipTest, TheHipTrussesMatchByTheRuleOfTheirPolicy) {
  std::vector<CRTruss*> hips;
  for (CObject* p : *m_pDoc->pGetTrussAr())
    if (auto* t = static_cast<CRTruss*>(p); t->m_sMark.Left(1) == "H") hips.push_back(t);
  ASSERT_EQ(hips.size(), 11u);
  for (CRTruss* t : hips) {
    t->m_nSubType = 1;
    t->m_nSupportOption = GetParam().nPolicy;
  }
  CRScriptedMessages messages;
  for (int i = 0; i < 40; ++i) messages.vQueueAnswer(IDYES);
  Run(ID_FIND_IDENTICAL_TRUSSES);
  std::set<std::string> marks;
  for (CRTruss* t : hips) marks.insert(t->m_sMark.c_str());
  EXPECT_EQ(marks, GetParam().hipMarks);
}

INSTANTIATE_TEST_SUITE_P(Policies, SampleStagedHipTest,
                         ::testing::Values(CRStagedCase{0, {"H1", "H2", "H3", "H4", "H5", "H6"}},
                                           CRStagedCase{1, {"H1"}}));

}  // namespace
