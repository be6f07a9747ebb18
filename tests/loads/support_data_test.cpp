// The list operations on a truss's computed bearings: sameness, covering,
// order, the bearings that lie on wall-crossing pairs, and the exchange text.
#include <gtest/gtest.h>

#include "geometry/point_array.h"
#include "truss/support_data.h"
#include "truss/truss.h"

namespace {

// The height z comes before y in the arguments: Bearing(100, 250, 12.5) is raised by 12.5 and
// stays at y 0.
CRSupportData Bearing(double x0, double x1, double z = 0, double y = 0) {
  CRSupportData r;
  r.m_pntStart = CGPoint(x0, y, z);
  r.m_pntEnd = CGPoint(x1, y, z);
  return r;
}

// Start x alone stands for a bearing; the two 1050 entries further down share it, so there the
// height is checked as well.
std::vector<double> Starts(const CRSupportDataAr& a) {
  std::vector<double> out;
  for (const CRSupportData& r : a) out.push_back(r.m_pntStart.x);
  return out;
}

}  // namespace

TEST(ComputedBearings, SamenessTypeAndText) {
  CRTruss t;
  struct Case {
    short main, sub;
    int type;
  } kinds[] = {{2, 0, 2}, {5, 3, 2}, {5, 4, 4}, {0, 3, 4}};
  for (const Case& c : kinds) {
    t.m_nMainType = c.main;
    t.m_nSubType = c.sub;
    CRSupportData r;
    r.vSetTypeFromTruss(t);
    EXPECT_EQ(r.m_nType, c.type) << c.main << "," << c.sub;
  }
  CRSupportData r = Bearing(100, 250, 12.5);
  // An input of 7 ends up as type 4, while 2 is kept as given.
  r.vSetType(7);
  EXPECT_EQ(r.m_nType, 4);
  r.vSetType(2);
  // The last field is the length, 250 - 100 = 150, not the end x.
  EXPECT_EQ(r.sFormat(), CString("2,12.500000,100.000000,150.000000"));

  // Here the starts are 0.5 off in both x and y, 0.71 apart in plan, yet 0.6 in x alone fails
  // below: the axes are compared one by one, not as a distance.
  EXPECT_TRUE(r.bSame(Bearing(100.5, 249.5, 13.5, 0.5)));
  EXPECT_FALSE(r.bSame(Bearing(100.6, 250, 12.5))) << "x 0.6 apart";
  EXPECT_FALSE(r.bSame(Bearing(100, 250, 14))) << "start heights 1.5 apart";

  CRSupportDataAr a;
  // The sub type is still 3 from the last case of the loop.
  t.m_nMainType = 0;
  a.vAddSupport(CGPoint(0, 0, 0), CGPoint(100, 0, 0), t);
  a.vAddSupport(CGPoint(0.4, 0, 0.9), CGPoint(100, 0, 0), t);
  a.vAddSupport(CGPoint(0, 0, 1.5), CGPoint(100, 0, 0), t);
  EXPECT_EQ(a.size(), 2u) << "the same bearing is listed once; 1.5 higher is another";
}

TEST(ComputedBearings, CoveredDroppedSortedAndRemovedOnPairs) {
  CRSupportDataAr a;
  for (const CRSupportData& r : {Bearing(0, 500), Bearing(100, 200), Bearing(100, 200, 0.2), Bearing(-10, 600, 0.05)})
    a.push_back(r);
  // Heights 0.05 apart count as level, 0.15 apart (0.2 against 0.05) do not.
  a.vDropCovered();
  // 100-200 at 0 lies within 0-500; 0-500 within -10..600 (0.05 higher); the
  // one 0.2 higher lies within nothing at its height.
  EXPECT_EQ(Starts(a), (std::vector<double>{100, -10}));

  CRSupportDataAr b;
  // 500-600 stands before 450-650, so breaking the tie by start x would show as a changed order.
  for (const CRSupportData& r : {Bearing(900, 1000), Bearing(0, 2000), Bearing(500, 600), Bearing(450, 650)})
    b.push_back(r);
  b.vSortByMiddle();
  EXPECT_EQ(Starts(b), (std::vector<double>{500, 450, 900, 0}))
      << "middles 550, 550, 950, 1000; equal ones keep their order";

  // A wall-crossing pair from x 1000 to 1100 at height 0.
  CGPointArray pairs;
  pairs.Add(CGPoint(1000, 0, 0));
  pairs.Add(CGPoint(1100, 0, 0));
  CRSupportDataAr c;
  // One end on the pair, within 1, is enough for removal: 999.1 and 1100.9 go. 998.9-1200 spans
  // the whole pair but has both ends outside it, so it stays.
  for (const CRSupportData& r : {Bearing(999.1, 1200), Bearing(998.9, 1200), Bearing(800, 1100.9),
                                 Bearing(1050, 1060, 6), Bearing(1050, 1060, 4)})
    c.push_back(r);
  c.vRemoveOnPairs(pairs);
  EXPECT_EQ(Starts(c), (std::vector<double>{998.9, 1050}));
  EXPECT_EQ(c[1].m_pntStart.z, 6) << "6 above the pair is off it";

  CGPointArray pts;
  c.vAppendPoints(pts);
  ASSERT_EQ(pts.GetSize(), 4);
  // Points go in as start, end for each bearing in turn, so 1 is the first one's end and 2 the
  // second one's start.
  EXPECT_EQ(pts[1].x, 1200);
  EXPECT_EQ(pts[2].x, 1050);
}
