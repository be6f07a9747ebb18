// Adjusting trusses that new trusses cross: the question comes once for all
// references, girders first; Cancel changes nothing; new marks follow the
// old mark and the length.
#include "marks/crossing_adjust.h"

#include "marks_fixture.h"
#include "platform/service.h"

namespace {

using markstest::MarksTest;

class CRScriptedAdjust final : public CRAdjustChoiceServices {
 public:
  bool bAskAdjustChoice(CVogDoc&, int& nChoice) override {
    ++nAsked;
    nChoice = nAnswer;
    return bOk;
  }
  int nAsked = 0;
  int nAnswer = kAdjustNewMarks;
  bool bOk = true;
};

class CrossingAdjustTest : public MarksTest {
 protected:
  CrossingAdjustTest() : m_scope(&m_ask) {}
  CObArray Placed(std::initializer_list<CRTruss*> trusses) {
    CObArray a;
    for (CRTruss* t : trusses) a.Add(t);
    return a;
  }
  CRScriptedAdjust m_ask;
  TRServiceScope<CRAdjustChoiceServices> m_scope;
};

TEST_F(CrossingAdjustTest, NothingCrossedAsksNothing) {
  Add("G", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000))->vSetGirder(true);
  CRTruss* n = Add("N", 0, 0, CGPoint(20000, 0), CGPoint(20000, 6000));
  EXPECT_FALSE(bAdjustTrussesToGirders(Doc(), Placed({n}), CGPoint(20000, 1000)));
  EXPECT_EQ(m_ask.nAsked, 0);
  EXPECT_EQ(n->m_sMark, "N");
}

TEST_F(CrossingAdjustTest, OneQuestionForAllReferences) {
  Add("G", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000))->vSetGirder(true);
  Add("B", 0, 0, CGPoint(0, 4500), CGPoint(12000, 4500));
  CRTruss* n1 = Add("N", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
  CRTruss* n2 = Add("N", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
  m_ask.nAnswer = kAdjustOnly;
  EXPECT_TRUE(bAdjustTrussesToGirders(Doc(), Placed({n1, n2}), CGPoint(2000, 1000)));
  EXPECT_EQ(m_ask.nAsked, 1);
  EXPECT_EQ(n1->m_sMark, "N");
}

TEST_F(CrossingAdjustTest, CancelChangesNothing) {
  Add("G", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000))->vSetGirder(true);
  CRTruss* n = Add("N", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
  m_ask.bOk = false;
  EXPECT_FALSE(bAdjustTrussesToGirders(Doc(), Placed({n}), CGPoint(2000, 1000)));
  EXPECT_EQ(n->m_sMark, "N");
}

TEST_F(CrossingAdjustTest, NewMarksFollowTheOldMarkAndTheLength) {
  Add("G", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000))->vSetGirder(true);
  CRTruss* n1 = Add("N", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
  CRTruss* n2 = Add("N", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
  // Cut back to the girder on the clicked side, n3 keeps 2,500 where the others keep 3,000.
  CRTruss* n3 = Add("N", 0, 0, CGPoint(6000, 500), CGPoint(6000, 6000));
  ASSERT_TRUE(bAdjustTrussesToGirders(Doc(), Placed({n1, n2, n3}), CGPoint(2000, 1000)));
  EXPECT_NE(n1->m_sMark, "N");
  EXPECT_EQ(n2->m_sMark, n1->m_sMark) << "same old mark, same length";
  EXPECT_NE(n3->m_sMark, n1->m_sMark) << "another length";
  EXPECT_NE(n3->m_sMark, "N");
}

TEST_F(CrossingAdjustTest, APresetAnswersAndTheDefaultFollowsTheCode) {
  vSetAdjustPreset(2);
  bool bNewMarks = true;
  bool bHang = false;
  EXPECT_TRUE(bAskAdjustChoice(Doc(), bNewMarks, bHang));
  EXPECT_FALSE(bNewMarks);
  EXPECT_TRUE(bHang);
  EXPECT_EQ(m_ask.nAsked, 0);
  vSetAdjustPreset(-1);
  EXPECT_EQ(nGetDefaultAdjustChoice(Doc()), kAdjustNewMarks);
}

}  // namespace
