/*
 * Checks how a point array wraps around its ends, searches with a tolerance, reorders its points
 * and stores itself. Make builds each input from a literal list and Xs cuts a result down to its x
 * coordinates, so the cases give their points distinct x values and compare the order alone. The
 * storing tests write through geotest::StoreAt and read the same bytes back through
 * geotest::LoadAt, each at a stated archive version.
 */
#include "geometry/point_array.h"

#include <gtest/gtest.h>

#include <vector>

#include "archive_helpers.h"
#include "platform/exceptions.h"

namespace {

CGPointArray Make(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

std::vector<double> Xs(const CGPointArray& a) {
  std::vector<double> v;
  for (const CGPoint& p : a) v.push_back(p.x);
  return v;
}

TEST(CGPointArray, NeighboursWrapAround) {
  const CGPointArray a = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(a.vGetNext(3).x, 0.0);
  EXPECT_EQ(a.vGetPrev(0).x, 3.0);
  EXPECT_EQ(a.vGetNext(1).x, 2.0);
  // Position 5 of 4 points wraps to 5 - 4 = 1.
  EXPECT_EQ(a.vGetPntWrap(5).x, 1.0);
  EXPECT_EQ(a.vGetPntWrap(3).x, 3.0);
  const CGPointArray one = Make({{7, 7}});
  EXPECT_EQ(one.vGetNext(0).x, 7.0);
  EXPECT_EQ(one.vGetPrev(0).x, 7.0);
}

// Only vGetPntWrap takes a position past the end; the neighbour calls want a valid one and wrap
// just their result. An empty array has nothing to wrap to, so even position 0 raises.
TEST(CGPointArray, PositionsOutsideTheArrayRaise) {
  CGPointArray a = Make({{0, 0}, {1, 0}});
  const CGPointArray empty;
  EXPECT_THROW(a.vGetNext(2), CInvalidArgException);
  EXPECT_THROW(a.vGetPrev(-1), CInvalidArgException);
  EXPECT_THROW(a.vGetPntWrap(-1), CInvalidArgException);
  EXPECT_THROW(a.vSwap(0, 2), CInvalidArgException);
  EXPECT_THROW(empty.vGetNext(0), CInvalidArgException);
  EXPECT_THROW(empty.vGetPntWrap(0), CInvalidArgException);
  CGPointArray e;
  EXPECT_THROW(e.pGetPntWrap(3), CInvalidArgException);
  EXPECT_THROW(e.vRotatePnts(1), CInvalidArgException);
}

TEST(CGPointArray, FindUsesThePlanTolerance) {
  const CGPointArray a = Make({{10, 10}, {0, 0, 0}, {20, 0}});
  EXPECT_EQ(a.nFind(CGPoint(0.4, -0.4, 100)), 1);
  // The tolerance is strict: exactly 0.5 away is no match, and -1 reports that.
  EXPECT_EQ(a.nFind(CGPoint(0.5, 0, 0)), -1);
  EXPECT_TRUE(a.bContains(CGPoint(19.6, 0.3)));
  // An edge is found from either of its ends, in either direction, wrapping.
  EXPECT_EQ(a.nFindEdge(CGPoint(10, 10), CGPoint(20, 0)), 0);
  // The answer is the position of the first point passed, here 2, although the edge closes the
  // outline from 2 back to 0.
  EXPECT_EQ(a.nFindEdge(CGPoint(20, 0), CGPoint(10, 10)), 2);
  EXPECT_EQ(a.nFindEdge(CGPoint(0, 0), CGPoint(5, 5)), -1);
}

TEST(CGPointArray, RemoveDuplicatesKeepsFirstOccurrences) {
  // The third point matches the first although its z is 9, and the last matches the second without
  // being next to it. The z check below shows which of a pair stays.
  CGPointArray a = Make({{0, 0}, {5, 0}, {0.3, 0.3, 9}, {9, 9}, {5.2, 0}});
  a.vRemoveDuplicates();
  EXPECT_EQ(Xs(a), (std::vector<double>{0, 5, 9}));
  EXPECT_EQ(a[0].z, 0.0);
}

TEST(CGPointArray, ReverseSwapAndRotate) {
  CGPointArray a = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  a.vReverse();
  EXPECT_EQ(Xs(a), (std::vector<double>{4, 3, 2, 1, 0}));
  a.vSwap(0, 4);
  EXPECT_EQ(Xs(a), (std::vector<double>{0, 3, 2, 1, 4}));
  a.vSwap(2, 2);
  CGPointArray r = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // A positive turn moves points from the back to the front, a negative one from the front to the
  // back. Each call starts from the previous result; 6 turns of 4 points act as 2.
  r.vRotatePnts(1);
  EXPECT_EQ(Xs(r), (std::vector<double>{3, 0, 1, 2}));
  r.vRotatePnts(-2);
  EXPECT_EQ(Xs(r), (std::vector<double>{1, 2, 3, 0}));
  r.vRotatePnts(6);  // more turns than points
  EXPECT_EQ(Xs(r), (std::vector<double>{3, 0, 1, 2}));
  r.vRotatePnts(0);
  EXPECT_EQ(Xs(r), (std::vector<double>{3, 0, 1, 2}));
  CGPointArray one = Make({{7, 0}});
  one.vRotatePnts(3);
  EXPECT_EQ(Xs(one), (std::vector<double>{7}));
}

TEST(CGPointArray, SortByDistanceNearestFirst) {
  // The plan distances are 10, 3, 5 and 1. With z counted, the third point would be about 100 away
  // and sort last.
  CGPointArray a = Make({{10, 0}, {-3, 0}, {0, 5, 100}, {1, 0}});
  a.vSortByDist(CGPoint(0, 0, 0), false);
  EXPECT_EQ(Xs(a), (std::vector<double>{1, -3, 0, 10}));  // z ignored
  a.vSortByDist(CGPoint(0, 0, 0), true);
  EXPECT_EQ(Xs(a), (std::vector<double>{10, 0, -3, 1}));
}

TEST(CGPointArray, SortSegmentsByTheirMidpoints) {
  // Consecutive points form segments, with midpoints at x = 15, -2 and 5. Whole pairs move and
  // keep their inner order, so 0 still comes before -4.
  CGPointArray a = Make({{10, 0}, {20, 0}, {0, 0}, {-4, 0}, {4, 1}, {6, 1}});
  a.vSortSegsByX();
  EXPECT_EQ(Xs(a), (std::vector<double>{0, -4, 4, 6, 10, 20}));
  // Three points do not divide into pairs, so the array stays as it was.
  CGPointArray odd = Make({{3, 0}, {2, 0}, {1, 0}});
  odd.vSortSegsByX();
  EXPECT_EQ(Xs(odd), (std::vector<double>{3, 2, 1}));
  CGPointArray single = Make({{3, 0}, {2, 0}});
  single.vSortSegsByX();
  EXPECT_EQ(Xs(single), (std::vector<double>{3, 2}));
}

TEST(CGPointArray, AppendCopiesEvenItself) {
  // Source and target are the same array, so the source grows while it is read; the result must
  // hold exactly one extra copy.
  CGPointArray a = Make({{1, 0}, {2, 0}});
  a.vAppend(a);
  EXPECT_EQ(Xs(a), (std::vector<double>{1, 2, 1, 2}));
}

TEST(CGPointArraySerialize, CountThenPointsInTheirStoredForm) {
  CGPointArray a = Make({{1, 2, 3}, {4, 5, 6}});
  for (short nVersion : {463, 464}) {
    SCOPED_TRACE(nVersion);
    const auto bytes = geotest::StoreAt(nVersion, [&](CArchive& ar) { a.Serialize(ar); });
    // A two-byte count, low byte first, then 24 bytes for each point.
    ASSERT_EQ(bytes.size(), 2u + 2 * 24);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    // Each point as the point itself stores it.
    CGPoint p(4, 5, 6);
    const auto single = geotest::StoreAt(nVersion, [&](CArchive& ar) { p.Serialize(ar); });
    // The second point starts at 2 + 24 = 26.
    EXPECT_TRUE(std::equal(single.begin(), single.end(), bytes.begin() + 26));
    // Reading appends behind what the array holds.
    CGPointArray b = Make({{9, 9, 9}});
    geotest::LoadAt(nVersion, bytes, [&](CArchive& ar) { b.Serialize(ar); });
    EXPECT_EQ(Xs(b), (std::vector<double>{9, 1, 4}));
    EXPECT_EQ(b[2].y, 5.0);
    EXPECT_EQ(b[2].z, 6.0);
  }
}

TEST(CGPointArraySerialize, MoreThanTheSixteenBitCountIsRefusedNotCut) {
  CGPointArray a;
  a.SetSize(65535);
  EXPECT_NO_THROW(geotest::StoreAt(464, [&](CArchive& ar) { a.Serialize(ar); }));
  // 65536 cut to sixteen bits would be 0, and the stored array would read back as empty.
  a.SetSize(65536);
  EXPECT_THROW(geotest::StoreAt(464, [&](CArchive& ar) { a.Serialize(ar); }), CArchiveException);
}

TEST(CGPointArraySerialize, ACountBeyondTheDataIsRefusedBeforeAllocating) {
  CGPointArray a = Make({{1, 2, 3}});
  auto bytes = geotest::StoreAt(464, [&](CArchive& ar) { a.Serialize(ar); });
  // The count now claims 65535 points, while the data holds the 24 bytes of one.
  bytes[0] = 0xFF;
  bytes[1] = 0xFF;
  CGPointArray b;
  EXPECT_THROW(geotest::LoadAt(464, bytes, [&](CArchive& ar) { b.Serialize(ar); }), CArchiveException);
  EXPECT_TRUE(b.IsEmpty());
}

TEST(CGPolyArray, StoresLikeItsBase) {
  CGPolyArray poly(Make({{1, 2, 3}}));
  CGPointArray base = Make({{1, 2, 3}});
  EXPECT_EQ(geotest::StoreAt(464, [&](CArchive& ar) { poly.Serialize(ar); }),
            geotest::StoreAt(464, [&](CArchive& ar) { base.Serialize(ar); }));
}

}  // namespace
