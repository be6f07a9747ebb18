// Trusses of one mark resting on different bearing patterns: which ones are
// grouped, when the user is asked, and what each answer does. Trusses run
// along y over walls across them; one truss of a mark gets a wall of its own
// near its far end, so its last bearing lies elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "geometry/point_array.h"
#include "loads/load_dialog_services.h"
#include "loads/outer_support.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

// Answers the support question as the test says and records what it showed.
class CScriptedSupportDialogs : public CRLoadDialogServices {
 public:
  int nRunHoistLoadDialog(CObArray&) override { return IDCANCEL; }
  int nRunLoadAreaSheet(CObArray&) override { return IDCANCEL; }
  int nRunSupportDialog(CRSupportQuestion& q) override {
    asked.push_back(q);
    if (answers.empty()) return IDCANCEL;
    const auto [nResult, nChoice] = answers.front();
    answers.erase(answers.begin());
    q.nChoice = nChoice;
    return nResult;
  }
  std::vector<std::pair<int, int>> answers;  // result, choice
  std::vector<CRSupportQuestion> asked;
};

class OuterSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.vSetCommonShort(164, 0);
    m_doc.vSetCommonShort(100, 1);
    AddWall(-500, 4500, 300);
    AddWall(-500, 4500, 2500);
  }
  void TearDown() override { vClearSupportChoice(); }

  CRTruss* Add(const char* pszMark, double x, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_nPlies = 1;
    p->m_dPlyThickness = 47;
    p->vSetEnd(0, CGPoint(x, 0));
    p->vSetEnd(1, CGPoint(x, 4000));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // A wall 120 thick along x from x0 to x1 at y, 2500 high.
  void AddWall(double x0, double x1, double y) {
    if (!m_pType) {
      m_pType = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
      m_doc.pGetWallTypeAr()->Add(m_pType);
    }
    auto* w = new CRWall;
    w->vSetWallType(m_pType);
    w->vSetEnd(0, CGPoint(x0, y));
    w->vSetEnd(1, CGPoint(x1, y));
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, 2500.0);
    }
    m_doc.pGetWallAr()->Add(w);
  }
  // A wall under the truss at x alone, beyond the shared ones.
  void AddOwnWall(double x) { AddWall(x - 200, x + 200, 3500); }
  std::vector<CRTruss*> All() {
    std::vector<CRTruss*> out;
    for (CObject* o : *m_doc.pGetTrussAr()) out.push_back(static_cast<CRTruss*>(o));
    return out;
  }

  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
  CScriptedSupportDialogs m_dialogs;
  const TRServiceScope<CRLoadDialogServices> m_dialogScope{&m_dialogs};
};

}  // namespace

TEST(BearingPattern, SameWhenEveryPointLiesWithinTenInX) {
  const auto pattern = [](std::initializer_list<double> xs) {
    CGPointArray a;
    for (double x : xs) a.Add(CGPoint(x, 0, 0));
    return a;
  };
  struct Case {
    CGPointArray a, b;
    bool bSame;
  } const cases[] = {
      {pattern({100, 3900}), pattern({110, 3890}), true},
      {pattern({100, 3900}), pattern({110.5, 3900}), false},
      {pattern({100, 3900}), pattern({100}), false},
      {pattern({}), pattern({}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(bSamePattern(c.a, c.b), c.bSame) << c.a.GetSize() << " " << c.b.GetSize();
}

TEST_F(OuterSupportTest, TheFixtureGivesTheOddTrussAnotherPattern) {
  CRTruss* a = Add("A", 0);
  CRTruss* c = Add("A", 2000);
  AddOwnWall(2000);
  CGPointArray pa, pc;
  vGetBearingPattern(m_doc, *a, pa);
  vGetBearingPattern(m_doc, *c, pc);
  ASSERT_EQ(pa.GetSize(), 2) << "first and last bearing point";
  EXPECT_FALSE(bSamePattern(pa, pc));
}

TEST_F(OuterSupportTest, OnePatternAsksNothingAndASplitMarkIsAskedOnce) {
  Add("A", 0);
  Add("A", 1000);
  Add("B", 3000);
  vComputeOuterSupports(m_doc, All());
  EXPECT_TRUE(m_dialogs.asked.empty());

  CRTruss* odd = Add("A", 2000);
  AddOwnWall(2000);
  m_dialogs.answers = {{IDOK, CRSupportQuestion::kChoiceNewMarks}};
  vComputeOuterSupports(m_doc, All());
  ASSERT_EQ(m_dialogs.asked.size(), 1u);
  EXPECT_EQ(m_dialogs.asked[0].sMark, CString("A"));
  EXPECT_EQ(m_dialogs.asked[0].nSet, 1);
  EXPECT_EQ(m_dialogs.asked[0].nSets, 1);
  EXPECT_TRUE(m_dialogs.asked[0].bChoice1Allowed);
  // The two on the shared walls keep the mark; the odd one gets a new one.
  const std::vector<CRTruss*> all = All();
  EXPECT_EQ(all[0]->m_sMark, CString("A"));
  EXPECT_EQ(all[1]->m_sMark, CString("A"));
  EXPECT_NE(odd->m_sMark, CString("A"));
  EXPECT_FALSE(odd->m_sMark.IsEmpty());
  for (const CRTruss* t : all) EXPECT_EQ(t->m_nSupportOption, 0);
}

TEST_F(OuterSupportTest, ThePresetAnswersWithoutAskingAndChoiceOneSetsModeTwo) {
  Add("A", 0);
  Add("A", 2000);
  AddOwnWall(2000);
  vPresetSupportChoice(1);
  vComputeOuterSupports(m_doc, All());
  EXPECT_TRUE(m_dialogs.asked.empty());
  for (const CRTruss* t : All()) {
    EXPECT_EQ(t->m_nSupportOption, 2);
    EXPECT_EQ(t->m_sMark, CString("A"));
  }
  // Resolved trusses take no part the next time.
  vClearSupportChoice();
  vComputeOuterSupports(m_doc, All());
  EXPECT_TRUE(m_dialogs.asked.empty());
}

TEST_F(OuterSupportTest, MainType5IsResolvedWithoutAQuestion) {
  Add("P", 0, 5, 0);
  Add("P", 2000, 5, 0);
  AddOwnWall(2000);
  vComputeOuterSupports(m_doc, All());
  EXPECT_TRUE(m_dialogs.asked.empty());
  for (const CRTruss* t : All()) EXPECT_EQ(t->m_nSupportOption, 2);
}

TEST_F(OuterSupportTest, AllAnswersTheRemainingMarksAndCancelLeavesAMark) {
  Add("A", 0);
  Add("A", 2000);
  Add("B", 1000);
  Add("B", 3000);
  AddOwnWall(2000);
  AddOwnWall(3000);
  m_doc.vSetCommonShort(100, 0);
  m_dialogs.answers = {{kIdSupportApplyAll, CRSupportQuestion::kChoiceMode1}};
  vComputeOuterSupports(m_doc, All());
  ASSERT_EQ(m_dialogs.asked.size(), 1u) << "the second mark is not asked";
  EXPECT_EQ(m_dialogs.asked[0].nSets, 2);
  EXPECT_FALSE(m_dialogs.asked[0].bChoice1Allowed) << "setting 100 off";
  for (const CRTruss* t : All()) EXPECT_EQ(t->m_nSupportOption, 1);

  // A new truss of a resolved mark on another pattern: one group, but the
  // mark's other trusses keep their design, so the question comes; Cancel
  // leaves it, and the next question starts with the last answer.
  CRTruss* c = Add("A", 4000);
  AddOwnWall(4000);
  vComputeOuterSupports(m_doc, {c});
  ASSERT_EQ(m_dialogs.asked.size(), 2u);
  EXPECT_EQ(m_dialogs.asked[1].nChoice, CRSupportQuestion::kChoiceMode1);
  EXPECT_EQ(c->m_nSupportOption, 0);
  EXPECT_EQ(c->m_sMark, CString("A"));
}

TEST_F(OuterSupportTest, ASingleGroupTakingNewMarksLeavesTheMarkToTheOthers) {
  CRTruss* a = Add("A", 0);
  a->m_nSupportOption = 1;
  CRTruss* b = Add("A", 2000);
  m_dialogs.answers = {{IDOK, CRSupportQuestion::kChoiceNewMarks}};
  vComputeOuterSupports(m_doc, All());
  ASSERT_EQ(m_dialogs.asked.size(), 1u);
  EXPECT_EQ(a->m_sMark, CString("A"));
  EXPECT_NE(b->m_sMark, CString("A"));
}
