// The supports other trusses give a truss for the design program, worked by
// hand: a common truss 6 m long at 2000 crossing a girder in its middle.
#include "marks/design_supports.h"

#include "exchange/truss_frame.h"
#include "marks_fixture.h"
#include "truss/support_data.h"

namespace {

using markstest::MarksTest;

class DesignSupportsTest : public MarksTest {
 protected:
  CRTruss* AddPlaced(const CString& sMark, short nMain, short nSub, CGPoint a, CGPoint b, double dHeight) {
    CRTruss* t = Add(sMark, nMain, nSub, a, b);
    t->m_dPlyThickness = 45;
    t->m_dHeight[0] = t->m_dHeight[1] = dHeight;
    return t;
  }
};

TEST_F(DesignSupportsTest, ATrussRestsOnAGirderItCrossesAtTheGirdersHeight) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  CRTruss* g = AddPlaced("G1", 2, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  const double w = g->dGetPlanWidth();
  ASSERT_GT(w, 0);
  const CGPoint o = pntGetOuterEndOnSide(*t, 0, -1);
  CRSupportDataAr supports;
  vGetSupports(Doc(), *t, CGPointArray(), supports);
  ASSERT_EQ(supports.size(), 1u);
  const CRSupportData& s = supports[0];
  EXPECT_EQ(s.m_nType, 2) << "a girder's support";
  EXPECT_NEAR(s.m_pntStart.x, 3000 - w / 2 - o.x, 1e-6);
  EXPECT_NEAR(s.m_pntEnd.x, 3000 + w / 2 - o.x, 1e-6);
  EXPECT_NEAR(s.m_pntStart.z, 400, 1e-6) << "above the truss's own end-0 height";
  // A girder beyond the truss's end does not carry it.
  g->m_pntEnd[0] = CGPoint(7000, -3000);
  g->m_pntEnd[1] = CGPoint(7000, 3000);
  supports.clear();
  vGetSupports(Doc(), *t, CGPointArray(), supports);
  EXPECT_TRUE(supports.empty());
}

TEST_F(DesignSupportsTest, CommonTrussesDoNotCarryAndPostsGetNoSupports) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  AddPlaced("C2", 0, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  CRSupportDataAr supports;
  vGetSupports(Doc(), *t, CGPointArray(), supports);
  EXPECT_TRUE(supports.empty());
  AddPlaced("G1", 2, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  vGetSupports(Doc(), *pPost, CGPointArray(), supports);
  EXPECT_TRUE(supports.empty());
}

TEST_F(DesignSupportsTest, OnlyTrussesOnTheSameLayerCountUnlessSettingAllLayers) {
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(0, 0), CGPoint(6000, 0), 2000);
  CRTruss* g = AddPlaced("G1", 2, 0, CGPoint(3000, -3000), CGPoint(3000, 3000), 2400);
  g->vSetLayer(t->nGetLayer() + 1);
  Doc().vSetCommonShort(164, 0);
  CObArray candidates;
  vGetCandidateTrusses(Doc(), *t, candidates);
  EXPECT_EQ(candidates.GetSize(), 0);
  Doc().vSetCommonShort(164, 1);
  candidates.RemoveAll();
  vGetCandidateTrusses(Doc(), *t, candidates);
  ASSERT_EQ(candidates.GetSize(), 1);
  EXPECT_EQ(candidates[0], g);
}

}  // namespace
