// Adjusting trusses that new trusses cross: the question comes once for all
// references, girders first; Cancel changes nothing; new marks follow the
// old mark and the length.
#include "marks/crossing_adjust.h"

#include <algorithm>
#include <functional>

#include "document/doc_frames.h"
#include "marks_fixture.h"
#include "model/view_link.h"
#include "platform/service.h"
#include "truss/truss_loads.h"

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

// A command's adjust state: the first call with crossing trusses asks; the
// answer holds for the command's later calls, and Cancel stops them.
TEST_F(CrossingAdjustTest, ACommandsStateAsksOnceAndCancelStopsTheCommand) {
  CRTruss* r = Add("R", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000));
  CRTruss* a = Add("A", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
  CRTruss* b = Add("A", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
  CRTruss* far = Add("F", 0, 0, CGPoint(20000, 0), CGPoint(20000, 6000));  // crosses nothing
  struct Case {
    int nAnswer;
    bool bOk;
    int nState;
    double dKeptY;  // the end of A that moved to the reference, or 6000 when A stays
  };
  const Case cases[] = {
      {kAdjustHang, true, kAdjustStateHang, 6000},
      {kAdjustOnly, true, kAdjustStateOnly, 3000},
      {kAdjustOnly, false, kAdjustCancelled, 6000},
  };
  for (const Case& c : cases) {
    a->m_pntEnd[0] = CGPoint(2000, 0);
    a->m_pntEnd[1] = CGPoint(2000, 6000);
    m_ask.nAsked = 0;
    m_ask.nAnswer = c.nAnswer;
    m_ask.bOk = c.bOk;
    int nState = kAdjustNotAsked;
    vAdjustCrossingTrusses(Placed({far}), r, 0, &nState);
    EXPECT_EQ(nState, kAdjustNotAsked) << "nothing crossed: no question";
    vAdjustCrossingTrusses(Placed({a}), r, 0, &nState);
    EXPECT_EQ(nState, c.nState);
    EXPECT_EQ(m_ask.nAsked, 1);
    EXPECT_NEAR(std::max(a->pntGetEnd(0).y, a->pntGetEnd(1).y), c.dKeptY, 1) << c.nAnswer;
    // A later call of the same command does not ask again.
    vAdjustCrossingTrusses(Placed({b}), r, 0, &nState);
    EXPECT_EQ(m_ask.nAsked, 1);
  }
}

TEST_F(CrossingAdjustTest, NewMarksOnlyForTrussesThatShareTheirMark) {
  CRTruss* r = Add("R", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000));
  CRTruss* a = Add("A", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
  Add("A", 0, 0, CGPoint(30000, 0), CGPoint(30000, 6000));  // another truss of mark A, crossing nothing
  CRTruss* lone = Add("L", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
  m_ask.nAnswer = kAdjustNewMarks;
  vAdjustCrossingTrussesOnce(Placed({a, lone}), r, 0);
  EXPECT_NE(a->m_sMark, "A");
  EXPECT_FALSE(a->m_sMark.IsEmpty());
  EXPECT_EQ(lone->m_sMark, "L") << "the only truss of its mark keeps it";
}

// Hanging: the end on the half where the reference crosses rests on it, when
// that end has a support point near the crossing; a truss with no support
// point there stays as it was.
TEST_F(CrossingAdjustTest, HangingRecordsTheReferenceAsTheCarrierOfTheNearEnd) {
  CRTruss* g = Add("G", 0, 0, CGPoint(0, 1800), CGPoint(12000, 1800));
  g->vSetGirder(true);
  CRTruss* n = Add("N", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));  // crossed at 30 %
  CRTruss* m = Add("M", 0, 0, CGPoint(4000, 0), CGPoint(4000, 6000));
  for (CRTruss* t : {n, m})
    for (int e = 0; e < 2; ++e) {
      t->pGetLoads()->m_bEndSupported[e] = true;
      t->pGetLoads()->m_pntEndSupport[e] = CGPoint(t->pntGetEnd(0).x, e == 0 ? 1700 : 6000);
    }
  m->pGetLoads()->m_bEndSupported[0] = false;
  m_ask.nAnswer = kAdjustHang;
  ASSERT_TRUE(bAdjustTrussesToGirders(Doc(), Placed({n, m}), CGPoint(2000, 1000)));
  EXPECT_EQ(n->pGetLoads()->m_pEndSupport[0], g);
  EXPECT_EQ(n->pGetLoads()->m_pEndSupport[1], nullptr);
  EXPECT_EQ(m->pGetLoads()->m_pEndSupport[0], nullptr) << "no support point at that end";
  EXPECT_NEAR(n->pntGetEnd(0).y, 0, 1e-9) << "hanging moves no end";
  // Crossed at 70 %, and its support point 400 from the crossing: too far.
  CRTruss* k = Add("K", 0, 0, CGPoint(6000, 6000), CGPoint(6000, 0));
  k->pGetLoads()->m_bEndSupported[1] = true;
  k->pGetLoads()->m_pntEndSupport[1] = CGPoint(6000, 1400);
  ASSERT_TRUE(bAdjustTrussesToGirders(Doc(), Placed({k}), CGPoint(6000, 1000)));
  EXPECT_EQ(k->pGetLoads()->m_pEndSupport[1], nullptr);
  k->pGetLoads()->m_pntEndSupport[1] = CGPoint(6000, 1600);
  ASSERT_TRUE(bAdjustTrussesToGirders(Doc(), Placed({k}), CGPoint(6000, 1000)));
  EXPECT_EQ(k->pGetLoads()->m_pEndSupport[1], g);
}

// The trusses to adjust are drawn highlighted on the plan view before the
// question is asked, so the user sees what the answer applies to.
TEST_F(CrossingAdjustTest, TheCandidatesAreShownBeforeTheQuestion) {
  struct Views final : CRViewLink {
    void vForEachPlanView(CDocument*, const FnDraw&) override {}
    void vRefreshOtherViews(CDocument*) override {}
    bool bWithEraseDC(const FnDraw&) override { return false; }
    void vWithClientDC(const CRDrawView&, const std::function<void(CDC& dc)>&) override { ++nDrawn; }
    void vSetDeselecting(bool) override {}
    int nDrawn = 0;
  } views;
  struct Frames : CRNoDocFrames {
    bool bGetActiveDrawView(CRDrawView&) override { return true; }
  } frames;
  struct Ask final : CRAdjustChoiceServices {
    bool bAskAdjustChoice(CVogDoc&, int& nChoice) override {
      nDrawnWhenAsked = pViews->nDrawn;
      nChoice = kAdjustOnly;
      return true;
    }
    const Views* pViews = nullptr;
    int nDrawnWhenAsked = -1;
  } ask;
  ask.pViews = &views;
  TRServiceScope<CRViewLink> viewScope(&views);
  TRServiceScope<CRDocFrameLink> frameScope(&frames);
  TRServiceScope<CRAdjustChoiceServices> askScope(&ask);
  Add("G", 0, 0, CGPoint(0, 3000), CGPoint(12000, 3000))->vSetGirder(true);
  CRTruss* n = Add("N", 0, 0, CGPoint(2000, 0), CGPoint(2000, 6000));
  CRTruss* away = Add("F", 0, 0, CGPoint(20000, 0), CGPoint(20000, 6000));
  EXPECT_FALSE(bAdjustTrussesToGirders(Doc(), Placed({away}), CGPoint(20000, 1000)));
  EXPECT_EQ(views.nDrawn, 0) << "nothing crossed: nothing drawn";
  EXPECT_TRUE(bAdjustTrussesToGirders(Doc(), Placed({n}), CGPoint(2000, 1000)));
  EXPECT_EQ(ask.nDrawnWhenAsked, 1);
}

}  // namespace
