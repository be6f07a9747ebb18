// Snapping where members meet at a shared end: the point is an end point
// with the height its own member has there, never a crossing of the two
// (whose height would be the higher of both). The two ends tie, and of a tie
// the member recorded later wins.
#include <gtest/gtest.h>

#include "draw_test_support.h"
#include "model/pick_snap.h"
#include "model/point_buffer.h"
#include "object_test_helpers.h"

namespace {

class SnapEnds : public ::testing::Test {
 protected:
  SnapEnds() {
    m_link.m_bActiveView = true;
    m_link.m_viewRect = CGRect(0, 2000, 3000, 0);
    m_link.m_snap.vSetFlags(SNAP_END | SNAP_INTERSECTION);
  }

  objtest::CTestProject m_project;
  drawtest::CFakeDrawLink m_link;
  CRPntBuffer m_buffer;
  objtest::CTestObj m_a{"CRLine"};
  objtest::CTestObj m_b{"CRWall"};
};

TEST_F(SnapEnds, SharedEndIsAnEndWithItsMembersOwnHeight) {
  // a rises to 500 at the shared end (1000, 0); b starts there at 800 and runs up the plan.
  const CGPoint aStart(0, 0, 0), aEnd(1000, 0, 500), bStart(1000, 0, 800), bEnd(1000, 1000, 800);
  struct Case {
    bool bAFirst;
    CGPoint q;
    double dZ;
    CRObject* pOwner;
  };
  const Case cases[] = {
      {true, {1001, 3}, 800, &m_b},
      {false, {1001, 3}, 500, &m_a},
      {true, {997, -1}, 800, &m_b},
      {false, {997, -1}, 500, &m_a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bAFirst ? "a first" : "b first") << ", at " << c.q.x << "," << c.q.y);
    m_buffer.vClear();
    if (c.bAFirst) m_buffer.vAddSeg(10, &m_a, aStart, aEnd);
    m_buffer.vAddSeg(10, &m_b, bStart, bEnd);
    if (!c.bAFirst) m_buffer.vAddSeg(10, &m_a, aStart, aEnd);
    CGPoint pnt = c.q;
    short nHow = 0;
    ASSERT_TRUE(m_buffer.bSnapStructural(pnt, nHow));
    EXPECT_EQ(nHow, SNAPHOW_END);
    EXPECT_DOUBLE_EQ(pnt.x, 1000);
    EXPECT_DOUBLE_EQ(pnt.y, 0);
    EXPECT_DOUBLE_EQ(pnt.z, c.dZ);
    double dDist = 0;
    CGPoint p, p1, p2, q1, q2;
    CRObject* pObject = nullptr;
    CRObject* pPartner = nullptr;
    m_buffer.vGetSnapDetail(dDist, p, p1, p2, pObject, q1, q2, pPartner);
    EXPECT_TRUE(pObject == c.pOwner);
  }
}

}  // namespace
