// Snapping at a member's end where other members cross the same point: the
// end wins over any crossing there, whatever order the members were recorded
// in. With two members alone the later one's own end always decides, so these
// cases add a third member that passes through the point.
#include <gtest/gtest.h>

#include "draw_test_support.h"
#include "model/pick_snap.h"
#include "model/point_buffer.h"
#include "object_test_helpers.h"

namespace {

class SharedEndSnap : public ::testing::Test {
 protected:
  SharedEndSnap() {
    m_link.m_bActiveView = true;
    m_link.m_viewRect = CGRect(0, 2000, 3000, -1000);
    m_link.m_snap.vSetFlags(SNAP_END | SNAP_INTERSECTION);
  }

  struct Seg {
    CRObject* pObject;
    CGPoint p1;
    CGPoint p2;
  };

  // Records the segments in order and snaps at q; nHow, the point and its owner.
  void Snap(std::initializer_list<Seg> segs, const CGPoint& q, short& nHow, CGPoint& pnt, CRObject*& pOwner) {
    m_buffer.vClear();
    for (const Seg& s : segs) m_buffer.vAddSeg(10, s.pObject, s.p1, s.p2);
    pnt = q;
    nHow = 0;
    ASSERT_TRUE(m_buffer.bSnapStructural(pnt, nHow));
    double dDist = 0;
    CGPoint p, p1, p2, q1, q2;
    CRObject* pPartner = nullptr;
    m_buffer.vGetSnapDetail(dDist, p, p1, p2, pOwner, q1, q2, pPartner);
  }

  objtest::CTestProject m_project;
  drawtest::CFakeDrawLink m_link;
  CRPntBuffer m_buffer;
  objtest::CTestObj m_a{"CRLine"};
  objtest::CTestObj m_b{"CRWall"};
  objtest::CTestObj m_c{"CRLine"};
};

// a and b share the end (1000, 0) at heights 500 and 800; c, higher, runs
// through it. The crossings there are ends of a and b, so they are no
// crossings: the point is b's end (the later of the tie) at b's height.
TEST_F(SharedEndSnap, AMemberRunningThroughASharedEndDoesNotMakeItACrossing) {
  const Seg a{&m_a, CGPoint(0, 0, 0), CGPoint(1000, 0, 500)};
  const Seg b{&m_b, CGPoint(1000, 0, 800), CGPoint(1000, 1000, 800)};
  const Seg c{&m_c, CGPoint(500, -500, 900), CGPoint(1500, 500, 900)};
  for (const CGPoint& q : {CGPoint(1001, 3), CGPoint(997, -1)}) {
    SCOPED_TRACE(testing::Message() << "at " << q.x << "," << q.y);
    short nHow = 0;
    CGPoint pnt;
    CRObject* pOwner = nullptr;
    Snap({a, b, c}, q, nHow, pnt, pOwner);
    EXPECT_EQ(nHow, SNAPHOW_END);
    EXPECT_DOUBLE_EQ(pnt.x, 1000);
    EXPECT_DOUBLE_EQ(pnt.y, 0);
    EXPECT_DOUBLE_EQ(pnt.z, 800);
    EXPECT_TRUE(pOwner == &m_b);
  }
}

// a ends exactly where b and c cross in their middles: the end and the
// crossing tie, and the end is kept with a's own height, in either order of
// the crossing members.
TEST_F(SharedEndSnap, AnEndOnACrossingOfTwoOthersStaysAnEnd) {
  const Seg a{&m_a, CGPoint(0, 0, 0), CGPoint(1000, 0, 500)};
  const Seg b{&m_b, CGPoint(500, -500, 800), CGPoint(1500, 500, 800)};
  const Seg c{&m_c, CGPoint(500, 500, 900), CGPoint(1500, -500, 900)};
  for (const bool bSwap : {false, true}) {
    SCOPED_TRACE(bSwap ? "c before b" : "b before c");
    short nHow = 0;
    CGPoint pnt;
    CRObject* pOwner = nullptr;
    if (bSwap)
      Snap({a, c, b}, CGPoint(1002, 1), nHow, pnt, pOwner);
    else
      Snap({a, b, c}, CGPoint(1002, 1), nHow, pnt, pOwner);
    EXPECT_EQ(nHow, SNAPHOW_END);
    EXPECT_DOUBLE_EQ(pnt.x, 1000);
    EXPECT_DOUBLE_EQ(pnt.y, 0);
    EXPECT_DOUBLE_EQ(pnt.z, 500);
    EXPECT_TRUE(pOwner == &m_a);
  }
}

}  // namespace
