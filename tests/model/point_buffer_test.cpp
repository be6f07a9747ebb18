/*
 * Checks the buffer that records drawn primitives with their kind and object and then answers
 * snapping, picking, extent and rectangle questions about them. The tests add entries, set the
 * grid, snap word or pick box through the fake draw link, and run a search. The buffer reaches
 * those settings through its document, so the fixture hands it one before anything else. Some
 * calls depend on earlier ones: the snap details and the perpendicular snap use what the last
 * search found, and bFindObjAt looks only at kinds put on the list beforehand.
 */
#include "model/point_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "draw_test_support.h"
#include "object_test_helpers.h"

namespace {

// A buffer of the project's view, whose pick box is 100 model units
// (5 % of a view 2000 units high) unless a test changes it.
class CRPntBufferTest : public ::testing::Test {
 protected:
  CRPntBufferTest() {
    m_buffer.vSetDoc(&m_project.m_doc);
    m_link.m_bActiveView = true;
    m_link.m_viewRect = CGRect(0, 2000, 3000, 0);
  }

  // Without pFound a search that finds nothing fails the test; with it the caller judges the
  // result. The start value of -1 keeps an untouched point apart from a snap to the origin.
  CGPoint Snap(const CGPoint& q, bool* pFound = nullptr) {
    CGPoint snapped(-1, -1, -1);
    const bool bFound = m_buffer.bSnapPnt(q, snapped);
    if (pFound) *pFound = bFound;
    EXPECT_TRUE(bFound || pFound);
    return snapped;
  }

  // Members are destroyed in reverse order, so the project stays alive longer than the buffer that
  // points to its document.
  objtest::CTestProject m_project;
  drawtest::CFakeDrawLink m_link;
  CRPntBuffer m_buffer;
  // The class names matter: picking turns the name into a class code, and a name it does not know
  // cannot be picked.
  objtest::CTestObj m_a{"CRLine"};
  objtest::CTestObj m_b{"CRWall"};
};

TEST_F(CRPntBufferTest, EmptyBufferFindsOnlyTheGrid) {
  CGPoint p1, p2, pnt;
  CRObject* pObject = nullptr;
  EXPECT_FALSE(m_buffer.bFindNearest(CGPoint(1, 1), p1, p2, pnt, pObject, PNTBUF_SNAP));
  bool bFound = true;
  Snap(CGPoint(10, 10), &bFound);
  EXPECT_FALSE(bFound);
  m_link.m_grid.vSetOn(true);
  // (590, 20) is 10 and 20 units away from the grid point (600, 0), well within the pick box.
  const CGPoint g = Snap(CGPoint(590, 20), &bFound);
  EXPECT_TRUE(bFound);
  EXPECT_DOUBLE_EQ(g.x, 600);
  EXPECT_DOUBLE_EQ(g.y, 0);
  // A grid point beyond the pick box is no snap.
  Snap(CGPoint(300, 300), &bFound);
  EXPECT_FALSE(bFound);
}

// The grid, the snap word and the pick box are those of the buffer's own
// project: a buffer of no project (a view of none) has none of them, even
// while the project's are on.
TEST_F(CRPntBufferTest, OnlyTheBuffersOwnProjectSteersTheSearch) {
  m_link.m_grid.vSetOn(true);
  bool bFound = false;
  EXPECT_DOUBLE_EQ(Snap(CGPoint(590, 20), &bFound).x, 600);
  EXPECT_TRUE(bFound);
  CRPntBuffer alone;
  CGPoint snapped;
  EXPECT_EQ(alone.pGetDoc(), nullptr);
  EXPECT_FALSE(alone.bSnapPnt(CGPoint(590, 20), snapped)) << "no project, no grid";
  // A copy records for the same view: it keeps the project.
  const CRPntBuffer copy(m_buffer);
  EXPECT_EQ(copy.pGetDoc(), &m_project.m_doc);
}

TEST_F(CRPntBufferTest, GridPointReplacesAFartherCandidate) {
  m_link.m_grid.vSetOn(true);
  m_buffer.vAddSeg(1, &m_a, CGPoint(640, -500), CGPoint(640, 500));
  m_link.m_snap.vSetFlags(SNAP_END | 0x10);  // nearest points too
  // From (605, 10) the segment is 35 away and the grid point (600, 0) about 11, so the grid wins.
  // From (635, 10) the segment is only 5 away and keeps its place.
  EXPECT_DOUBLE_EQ(Snap(CGPoint(605, 10)).x, 600);
  EXPECT_DOUBLE_EQ(Snap(CGPoint(635, 10)).x, 640);
}

TEST_F(CRPntBufferTest, IntersectionsAndEndPoints) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 0), CGPoint(100, 100));
  m_buffer.vAddSeg(1, &m_b, CGPoint(0, 100), CGPoint(100, 0));
  // The crossing at (50, 50) is 5 away, while the nearest ends are about 67 away. For (97, 2)
  // below, the end (100, 0) is the closer one.
  const CGPoint x = Snap(CGPoint(55, 50));
  EXPECT_NEAR(x.x, 50, 1e-9);
  EXPECT_NEAR(x.y, 50, 1e-9);
  const CGPoint e = Snap(CGPoint(97, 2));
  EXPECT_DOUBLE_EQ(e.x, 100);
  EXPECT_DOUBLE_EQ(e.y, 0);
  // Without the intersection bit the crossing is no candidate.
  m_link.m_snap.vSetFlags(SNAP_END);
  const CGPoint end = Snap(CGPoint(55, 50));
  // The ends (100, 100) and (100, 0) are equally far from (55, 50), so either is accepted. What
  // counts is that the result is an end and not the crossing at x = 50.
  EXPECT_TRUE((end.x == 100 && end.y == 100) || (end.x == 100 && end.y == 0) || end.x == 0);
}

TEST_F(CRPntBufferTest, IntersectionHeightComesFromTheHigherEntry) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 0, 0), CGPoint(100, 100, 100));
  m_buffer.vAddSeg(1, &m_b, CGPoint(0, 100, 20), CGPoint(100, 0, 20));
  // At the crossing the first segment is 50 high and the second 20; the greater height is taken.
  EXPECT_NEAR(Snap(CGPoint(50, 52)).z, 50, 1e-9);
  m_buffer.vClear();
  m_buffer.vAddSeg(17, &m_a, CGPoint(0, 0, 0), CGPoint(100, 100, 100));  // kind 17 has no height
  m_buffer.vAddSeg(1, &m_b, CGPoint(0, 100, 20), CGPoint(100, 0, 20));
  // Same geometry, but the sloping segment's 50 no longer counts, which leaves the 20 of the
  // other.
  EXPECT_NEAR(Snap(CGPoint(50, 52)).z, 20, 1e-9);
}

TEST_F(CRPntBufferTest, ACommonEndIsAnEndPointNeverAnIntersection) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 0), CGPoint(10, 0));
  m_buffer.vAddSeg(1, &m_b, CGPoint(10, 0), CGPoint(10, 10));
  CGPoint pnt(10.2, 0.1);
  short nHow = 0;
  // The point goes in as the cursor position and comes back as the snapped one, so it must be set
  // again before another call.
  ASSERT_TRUE(m_buffer.bSnapStructural(pnt, nHow));
  EXPECT_EQ(nHow, SNAPHOW_END);
  EXPECT_DOUBLE_EQ(pnt.x, 10);
  EXPECT_DOUBLE_EQ(pnt.y, 0);
}

TEST_F(CRPntBufferTest, StructuralSnapKeepsTheIntersectionPartner) {
  m_buffer.vAddSeg(2, &m_a, CGPoint(0, 0), CGPoint(100, 100));
  m_buffer.vAddSeg(7, &m_b, CGPoint(0, 100), CGPoint(100, 0));  // not structural
  m_buffer.vAddSeg(5, &m_b, CGPoint(0, 90), CGPoint(100, 10));
  CGPoint pnt(50, 52);
  short nHow = 0;
  ASSERT_TRUE(m_buffer.bSnapStructural(pnt, nHow));
  EXPECT_EQ(nHow, SNAPHOW_INTERSECTION);
  double dDist = 0;
  CGPoint p, p1, p2, q1, q2;
  CRObject* pObject = nullptr;
  CRObject* pPartner = nullptr;
  m_buffer.vGetSnapDetail(dDist, p, p1, p2, pObject, q1, q2, pPartner);
  EXPECT_TRUE(pObject == &m_a);
  EXPECT_TRUE(pPartner == &m_b);
  // The segments of kind 7 and kind 5 both cross the first at (50, 50) and both belong to m_b, so
  // neither point nor partner object tells them apart. The partner's first end does: y is 90 for
  // kind 5 and would be 100 for kind 7.
  EXPECT_DOUBLE_EQ(q1.y, 90);
}

TEST_F(CRPntBufferTest, NoNearestPointBeyondTheEnds) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 0), CGPoint(10, 0));
  CGPoint p1, p2;
  // The foot of the perpendicular would be at x = 20, past the end at 10. The segment is then no
  // candidate at all, rather than being measured to its end.
  EXPECT_FALSE(m_buffer.bNearestSegment(CGPoint(20, 5), p1, p2));
  ASSERT_TRUE(m_buffer.bNearestSegment(CGPoint(5, 5), p1, p2));
  EXPECT_DOUBLE_EQ(p2.x, 10);
}

TEST_F(CRPntBufferTest, CircleOffersItsCentreButNoMidpoint) {
  m_link.m_snap.vSetFlags(SNAP_END | SNAP_MID);
  m_buffer.vAddCircle(1, &m_a, CGPoint(50, 50), 30);
  // The centre is about 21 away and comes with the end bit. With the midpoint bit alone, the same
  // position finds nothing.
  const CGPoint c = Snap(CGPoint(70, 55));
  EXPECT_DOUBLE_EQ(c.x, 50);
  EXPECT_DOUBLE_EQ(c.y, 50);
  m_link.m_snap.vSetFlags(SNAP_MID);
  bool bFound = true;
  Snap(CGPoint(70, 55), &bFound);
  EXPECT_FALSE(bFound);
}

TEST_F(CRPntBufferTest, MidpointOfAnArcAcrossZeroDegrees) {
  m_link.m_snap.vSetFlags(SNAP_MID);
  const double r = 100;
  const double a = 10 * 3.14159265358979 / 180;
  // The arc runs counterclockwise from 350 to 10 degrees. A plain average of the two angles gives
  // 180, the far side at (-100, 0); the true middle is at 0 degrees, (100, 0). Its height is the
  // mean of the ends, (4 + 8) / 2 = 6.
  m_buffer.vAddArc(1, &m_a, CGPoint(r * std::cos(-a), r * std::sin(-a), 4),
                   CGPoint(r * std::cos(a), r * std::sin(a), 8), CGPoint(0, 0), r);
  const CGPoint m = Snap(CGPoint(101, 3));
  EXPECT_NEAR(m.x, 100, 1e-9);
  EXPECT_NEAR(m.y, 0, 1e-9);
  EXPECT_DOUBLE_EQ(m.z, 6);
}

TEST_F(CRPntBufferTest, HighlightedPrimitivesSnapButAreNeverPicked) {
  m_buffer.vAddSeg(1, nullptr, CGPoint(0, 0), CGPoint(100, 0));
  EXPECT_DOUBLE_EQ(Snap(CGPoint(98, 3)).x, 100);
  // Both results start with values a miss must not be mistaken for; the code is expected back as
  // 0.
  CRObject* pObject = &m_a;
  short nCode = -1;
  // Opens the search to kind 1, so that the miss comes from the null object and not from an empty
  // kind list.
  m_buffer.vAddKind(0);
  EXPECT_FALSE(m_buffer.bFindObjAt(CGPoint(50, 3), pObject, nCode));
  EXPECT_FALSE(m_buffer.bPickObjAt(CGPoint(50, 3), false, pObject, nCode));
  EXPECT_EQ(nCode, 0);
}

TEST_F(CRPntBufferTest, PickingFindsTheObjectAndItsClassCode) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 0), CGPoint(100, 0));
  m_buffer.vAddSeg(9, &m_b, CGPoint(0, 50), CGPoint(100, 50));  // pick-only kind
  CRObject* pObject = nullptr;
  short nCode = 0;
  // The wall's line at y = 50 is 5 away, the other 45. The code 2 checked below belongs to the
  // class name CRWall.
  ASSERT_TRUE(m_buffer.bPickObjAt(CGPoint(50, 45), false, pObject, nCode));
  EXPECT_TRUE(pObject == &m_b);
  EXPECT_EQ(nCode, 2);
  // Snapping does not see the pick-only kind.
  EXPECT_DOUBLE_EQ(Snap(CGPoint(3, 45)).y, 0);
  // Far away only without the pick box; the pick settings come back.
  EXPECT_FALSE(m_buffer.bPickObjAt(CGPoint(50, 400), false, pObject, nCode));
  EXPECT_TRUE(m_buffer.bPickObjAt(CGPoint(50, 400), true, pObject, nCode));
  short nMode = 0, nPercent = 0;
  int nNoBox = 1;
  m_link.m_pick.vGet(nMode, nPercent, nNoBox);
  EXPECT_EQ(nNoBox, 0);
}

TEST_F(CRPntBufferTest, FindObjAtTakesOnlyListedKinds) {
  m_buffer.vAddSeg(19, &m_a, CGPoint(0, 0), CGPoint(100, 0));
  m_buffer.vAddSeg(1, &m_b, CGPoint(0, 20), CGPoint(100, 20));
  CRObject* pObject = nullptr;
  short nCode = 0;
  m_buffer.vAddKind(0);  // every kind but 19 and 28
  // The kind 19 segment is only 2 away and the other 18, yet the farther one is found because of
  // its kind. The search at (50, 18) turns this round with 19 as the only listed kind.
  ASSERT_TRUE(m_buffer.bFindObjAt(CGPoint(50, 2), pObject, nCode));
  EXPECT_TRUE(pObject == &m_b);
  m_buffer.vClearKinds();
  m_buffer.vAddKind(19);
  ASSERT_TRUE(m_buffer.bFindObjAt(CGPoint(50, 18), pObject, nCode));
  EXPECT_TRUE(pObject == &m_a);
  objtest::CTestObj unknown("CRUnknownClass");
  m_buffer.vAddSeg(19, &unknown, CGPoint(0, 50), CGPoint(100, 50));
  // The point lies right on the unknown object. The search fails there and does not fall back to
  // m_a, which also has kind 19 and lies 50 away.
  EXPECT_FALSE(m_buffer.bFindObjAt(CGPoint(50, 50), pObject, nCode));  // no class code
}

// One pair of nearly equally distant segments: their kinds in the order added, the search used,
// and whether the second is expected to win. The name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct CTieCase {
  const char* pszName;
  short nFirstKind;
  short nSecondKind;
  bool bPick;
  bool bSecondWins;
};

class CRPntBufferTieTest : public CRPntBufferTest, public ::testing::WithParamInterface<CTieCase> {};

TEST_P(CRPntBufferTieTest, EqualDistances) {
  const CTieCase& c = GetParam();
  m_buffer.vAddSeg(c.nFirstKind, &m_a, CGPoint(0, 0), CGPoint(100, 0));
  // Seen from (50, 10) this segment is 9.998 away and the first 10. The second is thus slightly
  // closer, but 0.002 still counts as a tie, which the kinds and the order decide.
  m_buffer.vAddSeg(c.nSecondKind, &m_b, CGPoint(0, 0.002), CGPoint(100, 0.002));
  CGPoint p1, p2, pnt;
  CRObject* pObject = nullptr;
  // Both offer their nearest point (no search window), 0.002 apart.
  const int nFlags = c.bPick ? PNTBUF_PICK : PNTBUF_NO_7_20_28;
  ASSERT_TRUE(m_buffer.bFindNearest(CGPoint(50, 10), p1, p2, pnt, pObject, nFlags));
  EXPECT_TRUE(pObject == (c.bSecondWins ? static_cast<CRObject*>(&m_b) : &m_a));
}

// When picking, a tie between like kinds goes to the entry added first, but kind decides before
// order: 13 displaces an earlier 12, 12 holds against a later 1, and 6 gives way. Without picking,
// the later entry takes the tie.
INSTANTIATE_TEST_SUITE_P(Ties, CRPntBufferTieTest,
                         ::testing::Values(CTieCase{"WithoutPickingTheLaterWins", 1, 1, false, true},
                                           CTieCase{"PickingKeepsTheEarlier", 1, 1, true, false},
                                           CTieCase{"ThirteenReplacesTwelve", 12, 13, true, true},
                                           CTieCase{"TwelveStaysBeforeOne", 12, 1, true, false},
                                           CTieCase{"AnyReplacesSix", 6, 1, true, true}),
                         [](const ::testing::TestParamInfo<CTieCase>& info) {
                           return std::string(info.param.pszName);
                         });

TEST_F(CRPntBufferTest, CloserByTheToleranceAlwaysWins) {
  m_buffer.vAddSeg(12, &m_a, CGPoint(0, 0), CGPoint(100, 0));
  // Now 9.99 against 10. A difference of 0.01 is beyond the tie tolerance, so kind 12 loses the
  // precedence over kind 1 that it has at 0.002.
  m_buffer.vAddSeg(1, &m_b, CGPoint(0, 0.01), CGPoint(100, 0.01));
  CGPoint p1, p2, pnt;
  CRObject* pObject = nullptr;
  ASSERT_TRUE(m_buffer.bFindNearest(CGPoint(50, 10), p1, p2, pnt, pObject, PNTBUF_PICK));
  EXPECT_TRUE(pObject == &m_b);
}

TEST_F(CRPntBufferTest, GrowsInBlocksAndKeepsEveryEntry) {
  EXPECT_EQ(m_buffer.nGetAllocated(), 1000);
  for (int i = 0; i < 1500; ++i) m_buffer.vAddSeg(1, &m_a, CGPoint(i, 0), CGPoint(i, 1));
  EXPECT_EQ(m_buffer.nGetCount(), 1500);
  // The buffer starts with one block of 1000 entries, and the 1001st adds a second. Clearing gives
  // no block back.
  EXPECT_EQ(m_buffer.nGetAllocated(), 2000);
  for (int i = 0; i < 1500; ++i) ASSERT_DOUBLE_EQ(m_buffer.GetItem(i).P1.x, i);
  EXPECT_TRUE(m_buffer.bRemoveLast());
  EXPECT_EQ(m_buffer.nGetCount(), 1499);
  m_buffer.vClear();
  EXPECT_EQ(m_buffer.nGetCount(), 0);
  EXPECT_EQ(m_buffer.nGetAllocated(), 2000);
  // Removing from an empty buffer also returns true and leaves the count at 0, so the result does
  // not tell whether an entry was there.
  EXPECT_TRUE(m_buffer.bRemoveLast());
  EXPECT_EQ(m_buffer.nGetCount(), 0);
}

// A polygon's sides go in as the segments they are, the last closing it,
// wherever the buffer stands against the end of its allocated block.
TEST_F(CRPntBufferTest, APolygonGoesInAsItsSides) {
  const CGPoint points[] = {{0, 0, 1}, {10, 0, 2}, {10, 5, 3}, {-4, 8, 4}, {2, 3, 5}};
  // The counts before the polygon put its sides on both sides of the block's end: after 995
  // entries five sides fill the 1000 exactly, after 996 the last one needs a new block, and after
  // 1000 the first one does.
  for (const int nCount : {1, 2, 4, 5})
    for (const int nBefore : {0, 994, 995, 996, 998, 999, 1000}) {
      SCOPED_TRACE(testing::Message() << nCount << " points after " << nBefore << " entries");
      CRPntBuffer polygon, sides;
      for (CRPntBuffer* p : {&polygon, &sides})
        for (int i = 0; i < nBefore; ++i) p->vAddSeg(1, &m_a, CGPoint(i, 0), CGPoint(i, 1));
      polygon.vAddPolygon(7, &m_b, points, nCount);
      // The remainder leads the last side back to the first point. A count of 1 gives one side of
      // no length, a count of 2 the same line there and back.
      for (int i = 0; i < nCount; ++i) sides.vAddSeg(7, &m_b, points[i], points[(i + 1) % nCount]);
      ASSERT_EQ(polygon.nGetCount(), sides.nGetCount());
      // The polygon must also grow the buffer exactly as single segments do, without reserving a
      // block too early.
      EXPECT_EQ(polygon.nGetAllocated(), sides.nGetAllocated());
      for (int i = nBefore; i < sides.nGetCount(); ++i) {
        const CRPntBufItem& a = polygon.GetItem(i);
        const CRPntBufItem& b = sides.GetItem(i);
        EXPECT_EQ(std::tie(a.nShape, a.nKind, a.nUsed, a.pObject), std::tie(b.nShape, b.nKind, b.nUsed, b.pObject));
        // Compares exactly, without a tolerance: both buffers get the same points, so even a
        // last-bit difference would mean they were treated differently.
        const auto same = [](const CGPoint& p, const CGPoint& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
        EXPECT_TRUE(same(a.P1, b.P1) && same(a.P2, b.P2) && same(a.centre, b.centre) && a.radius == b.radius)
            << "side " << i;
      }
    }
}

TEST_F(CRPntBufferTest, SegmentsAreStoredLeftToRight) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(10, 0), CGPoint(0, 5));
  m_buffer.vAddKind4(1, &m_a, CGPoint(10, 0), CGPoint(0, 5));
  EXPECT_DOUBLE_EQ(m_buffer.GetItem(0).P1.x, 0);
  // Unlike a segment, a kind 4 entry keeps its ends in the order given, so its first point is
  // still the one at x = 10.
  EXPECT_DOUBLE_EQ(m_buffer.GetItem(1).P1.x, 10);
}

TEST_F(CRPntBufferTest, ExtentLeavesOutKindsWithoutExtent) {
  m_buffer.vAddSeg(6, &m_a, CGPoint(-500, -500), CGPoint(500, 500));
  m_buffer.vAddSeg(27, nullptr, CGPoint(-900, 0), CGPoint(900, 0));
  CGRect r;
  // Kinds 6 and 27 are all the buffer holds so far, so there is no extent and the rectangle must
  // not be used.
  EXPECT_FALSE(m_buffer.bGetExtent(r));
  m_buffer.vAddArc(1, &m_a, CGPoint(0, 10), CGPoint(-10, 0), CGPoint(0, 0), 10);  // upper left quarter
  m_buffer.vAddSeg(17, &m_a, CGPoint(-700, 0), CGPoint(700, 0));
  ASSERT_TRUE(m_buffer.bGetExtent(r));
  // The arc runs counterclockwise from 90 to 180 degrees, so it covers x from -10 to 0 and y from
  // 0 to 10. Taking the whole circle would give 10 on the right and -10 at the bottom. The kind 17
  // segment out to 700 adds nothing.
  EXPECT_NEAR(r.left, -10, 1e-9);
  EXPECT_NEAR(r.right, 0, 1e-9);
  EXPECT_NEAR(r.top, 10, 1e-9);
  EXPECT_NEAR(r.bottom, 0, 1e-9);
  m_buffer.vAddCircle(1, &m_b, CGPoint(100, 100), 5);
  ASSERT_TRUE(m_buffer.bGetExtent(r));
  EXPECT_DOUBLE_EQ(r.right, 105);
  EXPECT_NEAR(r.bottom, 0, 1e-9);
}

TEST_F(CRPntBufferTest, RectangleSelectionByWindowAndByCrossing) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(10, 10), CGPoint(20, 20));
  m_buffer.vAddSeg(1, &m_a, CGPoint(20, 20), CGPoint(200, 20));  // leaves the window
  m_buffer.vAddSeg(1, &m_b, CGPoint(30, 30), CGPoint(40, 40));
  objtest::CTestObj image("CRImageRect");
  m_buffer.vAddSeg(19, &image, CGPoint(30, 30), CGPoint(40, 40));  // never selected by rectangle
  const CGRect window(0, 100, 100, 0);
  CObArray selection, removed, added;
  // Mode 0 takes an object only if all its segments lie within the window. m_a has one inside, but
  // its other one runs on to x = 200, so only m_b is selected.
  EXPECT_TRUE(m_buffer.bSelectInRect(0, window, selection, removed, added, false));
  ASSERT_EQ(selection.GetSize(), 1);
  EXPECT_TRUE(selection[0] == &m_b);
  CObArray crossing;
  // Mode 1 is content with a part inside, so m_a joins m_b. The image still stays out, although
  // its segment lies wholly within the window.
  EXPECT_TRUE(m_buffer.bObjectsInRect(1, window, crossing));
  EXPECT_EQ(crossing.GetSize(), 2);
  // Selecting again takes the object out.
  added.RemoveAll();
  // The selection array is both input and output: m_b is already in it, so the same window now
  // moves it to the removed array.
  EXPECT_TRUE(m_buffer.bSelectInRect(0, window, selection, removed, added, false));
  EXPECT_EQ(selection.GetSize(), 0);
  EXPECT_EQ(removed.GetSize(), 1);
}

TEST_F(CRPntBufferTest, ObjectsAtAnEndAndCrossingALine) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 0), CGPoint(10, 0));
  m_buffer.vAddSeg(1, &m_a, CGPoint(10, 0), CGPoint(10, 10));
  m_buffer.vAddSeg(1, &m_b, CGPoint(10.0005, 0), CGPoint(20, 0));
  m_buffer.vAddCircle(1, &m_b, CGPoint(10, 0), 3);
  CObArray objects;
  EXPECT_TRUE(m_buffer.bObjectsAtEnd(CGPoint(10, 0), false, objects));
  // m_a ends here with two segments but is reported once. The end of m_b is 0.0005 off and still
  // counts as the same place.
  EXPECT_EQ(objects.GetSize(), 2);
  CObArray crossing;
  // The line at x = 5 meets the first segment of m_a only. The circle of m_b reaches from x = 7 to
  // 13 and is not touched.
  m_buffer.vCollectCrossing(CGLine(CGPoint(5, -5), CGPoint(5, 5)), crossing);
  ASSERT_EQ(crossing.GetSize(), 1);
  EXPECT_TRUE(crossing[0] == &m_a);
}

TEST_F(CRPntBufferTest, OrthogonalAndPerpendicularSnaps) {
  CGPoint r;
  vOrthoSnap(&m_project.m_doc, CGPoint(0, 0), CGPoint(10, 30), r);
  EXPECT_DOUBLE_EQ(r.x, 10);  // bit 8 off: unchanged
  m_link.m_snap.vSetFlags(SNAP_END | SNAP_ORTHO);
  // The larger offset decides the axis: 30 up against 10 across keeps y and sets x back to the
  // start. With (-30, 10) it is the other way round, and the sign does not matter.
  vOrthoSnap(&m_project.m_doc, CGPoint(0, 0), CGPoint(10, 30), r);
  EXPECT_DOUBLE_EQ(r.x, 0);
  EXPECT_DOUBLE_EQ(r.y, 30);
  vOrthoSnap(&m_project.m_doc, CGPoint(0, 0), CGPoint(-30, 10), r);
  EXPECT_DOUBLE_EQ(r.x, -30);
  EXPECT_DOUBLE_EQ(r.y, 0);
  vOrthoSnap(nullptr, CGPoint(0, 0), CGPoint(10, 30), r);
  EXPECT_DOUBLE_EQ(r.x, 10) << "without a document a new document's snap word: no orthogonal snap";

  m_buffer.vAddSeg(1, &m_a, CGPoint(0, 100), CGPoint(100, 100));
  m_buffer.vPerpSnap(CGPoint(40, 0), CGPoint(41, 99), r);
  EXPECT_DOUBLE_EQ(r.x, 41);  // before any search
  // This search finds the end (100, 100) and so leaves the segment at y = 100 behind for
  // vPerpSnap, which has no segment argument of its own.
  Snap(CGPoint(98, 99));
  m_buffer.vPerpSnap(CGPoint(40, 0), CGPoint(41, 99), r);
  EXPECT_DOUBLE_EQ(r.x, 41);  // bit 0x10 off
  m_link.m_snap.vSetFlags(SNAP_END | 0x10);
  m_buffer.vPerpSnap(CGPoint(40, 0), CGPoint(41, 99), r);
  // The foot of the perpendicular from (40, 0) on that segment is (40, 100). In the calls before,
  // the second point came back unchanged.
  EXPECT_DOUBLE_EQ(r.x, 40);
  EXPECT_DOUBLE_EQ(r.y, 100);
}

TEST_F(CRPntBufferTest, CopiesRotateWithoutTouchingTheOriginal) {
  m_buffer.vAddSeg(1, &m_a, CGPoint(10, 0), CGPoint(20, 0));
  m_buffer.vAddKind(1);
  CRPntBuffer copy(m_buffer);
  // A quarter turn counterclockwise about the origin takes (10, 0) to (0, 10). The copy has
  // entries of its own, so the original's stay put.
  copy.vRotateAll(CGPoint(0, 0), 90);
  EXPECT_NEAR(copy.GetItem(0).P1.y, 10, 1e-9);
  EXPECT_DOUBLE_EQ(m_buffer.GetItem(0).P1.y, 0);
  CObArray objects;
  // The segment does end at (0, 10) after the turn, so the miss comes from the kind list: true
  // asks for listed kinds only, and kind 1 was listed in the original alone.
  EXPECT_FALSE(copy.bObjectsAtEnd(CGPoint(0, 10), true, objects));  // the kind list is not copied
}

}  // namespace
