// Finding identical trusses as the user runs it: the groups asked in turn,
// what each answer keeps or changes, the selected trusses as the only
// candidates, and the marks closing up behind a mark that fell free.
#include <gtest/gtest.h>

#include <map>

#include "marks/design_files.h"
#include "marks/find_matching.h"
#include "marks/match_trusses.h"
#include "marks_fixture.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "platform/string_ids.h"

namespace markstest {
namespace match_trusses_test {

// Every truss shaped as the test says; two walls under every truss.
class CShapes : public CRMatchInputs {
 public:
  void vGetLoadLine(CVogDoc&, const CRTruss& t, CGPointArray& out) override { out = m_load[&t]; }
  void vGetWallCrossings(CVogDoc&, const CRTruss&, CGPointArray& out) override {
    out = Line({{0, 0}, {100, 0}, {5900, 0}, {6000, 0}});
  }
  void vAddEndBearings(CVogDoc&, const CRTruss&, CGPointArray&) override {}
  int nGetMatchGroup(const CRTruss&) override { return 0; }
  void vSetMatchGroup(CRTruss&, int) override {}
  int nGetPolicy(const CRTruss&) override { return 0; }
  int nGetEndType(const CRTruss&, int) override { return 0; }
  bool bGetStagedRise(CVogDoc&, const CRTruss&, double&) override { return false; }
  std::map<const CRTruss*, CGPointArray> m_load;
};

const CGPointArray kRoof = Line({{0, 0}, {3000, 1000}, {3000, 1000}, {6000, 0}});
const CGPointArray kFlat = Line({{0, 0}, {5000, 0}});

struct Asked {
  CString sFrom, sTo;
  int nGroup, nGroups, nSelected;
};

class MatchTrussesTest : public MarksTest {
 protected:
  CRTruss* Shaped(const CString& sMark, const CGPointArray& load) {
    CRTruss* t = Add(sMark, 0, 2);
    m_in.m_load[t] = load;
    return t;
  }
  // Answers in turn; every question is recorded with the selection it showed.
  EMatchResult Run(std::vector<int> answers) {
    size_t k = 0;
    auto fnConfirm = [&](const CObArray& group, const CString& sFrom, const CString& sTo, int i, int n) {
      m_asked.push_back({sFrom, sTo, i, n, Doc().m_pSelection->GetSize()});
      EXPECT_EQ(Doc().m_pSelection->GetSize(), group.GetSize()) << "the group is shown selected";
      return k < answers.size() ? answers[k++] : IDYES;
    };
    return eMatchIdenticalTrusses(
        Doc(), fnConfirm, [&] { ++m_nBeforeApply; }, &m_in);
  }
  std::vector<CString> Marks() {
    std::vector<CString> out;
    for (CObject* p : Trusses()) out.push_back(static_cast<CRTruss*>(p)->m_sMark);
    return out;
  }
  CShapes m_in;
  CRScriptedMessages m_messages;
  TRServiceScope<CRMessageService> m_messageScope{&m_messages};
  std::vector<Asked> m_asked;
  int m_nBeforeApply = 0;
};

// T1 (twice), T2, T3 and T4 share one shape, F is flat: T2, T3 and T4 each
// form a group that would take T1.
TEST_F(MatchTrussesTest, EachAnswerKeepsOrChangesItsGroup) {
  struct Case {
    const char* pszName;
    std::vector<int> answers;
    EMatchResult result;
    std::vector<CString> marks;  // T1, T1, T2, T3, T4, F after the run
    size_t nAsked;
  };
  const std::vector<Case> cases = {
      // Asked T4, T3, T2: T4 takes T1; T3 stays and closes up to T2 behind T2, which takes T1.
      {"yes, no, yes", {IDYES, IDNO, IDYES}, EMatchResult::kApplied, {"T1", "T1", "T1", "T2", "T1", "F"}, 3},
      {"yes to all at once", {kIdYesToAll}, EMatchResult::kApplied, {"T1", "T1", "T1", "T1", "T1", "F"}, 1},
      {"no to every group", {IDNO, IDNO, IDNO}, EMatchResult::kNone, {"T1", "T1", "T2", "T3", "T4", "F"}, 3},
      {"cancel at the second", {IDYES, IDCANCEL}, EMatchResult::kCancelled, {"T1", "T1", "T2", "T3", "T4", "F"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    for (CObject* p : Trusses()) delete p;
    Trusses().RemoveAll();
    m_asked.clear();
    m_nBeforeApply = 0;
    for (const char* m : {"T1", "T1", "T2", "T3", "T4"}) Shaped(m, kRoof);
    Shaped("F", kFlat);
    EXPECT_EQ(Run(c.answers), c.result);
    EXPECT_EQ(Marks(), c.marks);
    ASSERT_EQ(m_asked.size(), c.nAsked);
    EXPECT_EQ(m_asked[0].sFrom, CString("T4")) << "the pool is walked from its end";
    EXPECT_EQ(m_asked[0].sTo, CString("T1"));
    EXPECT_EQ(m_asked[0].nGroups, 3);
    EXPECT_EQ(m_nBeforeApply, c.result == EMatchResult::kApplied ? 1 : 0) << "the command ends only to apply";
    EXPECT_EQ(Doc().m_pSelection->GetSize(), 0) << "the selection is emptied in every case";
  }
}

TEST_F(MatchTrussesTest, OnlyTheSelectedTrussesAreCandidates) {
  Shaped("T1", kRoof);
  Shaped("T2", kRoof);
  CRTruss* t3 = Shaped("T3", kRoof);
  Doc().m_pSelection->Add(t3);
  EXPECT_EQ(Run({IDYES}), EMatchResult::kApplied);
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_EQ(m_asked[0].sFrom, CString("T3"));
  EXPECT_EQ(Marks(), (std::vector<CString>{"T1", "T2", "T1"})) << "T2 was no candidate";
}

TEST_F(MatchTrussesTest, NothingIdenticalAsksNothing) {
  Shaped("A", kRoof);
  Shaped("B", kFlat);
  Shaped("C", CGPointArray());  // no load line known: like nothing, not like each other
  Shaped("D", CGPointArray());
  EXPECT_EQ(Run({}), EMatchResult::kNone);
  EXPECT_TRUE(m_asked.empty());
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, IDS_MATCH_NONE) << "the user is told";
  EXPECT_EQ(Marks(), (std::vector<CString>{"A", "B", "C", "D"}));
}

}  // namespace match_trusses_test
}  // namespace markstest
