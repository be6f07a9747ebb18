// Truss heights and outline edits, against hand-worked cases: the exchange
// order of the height sort, marks by the height of their first truss, and
// the point-array edits used while outlines are built.
#include "marks/heights.h"

#include <gtest/gtest.h>

#include <map>

#include "geometry/line.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

std::vector<CString> MarksOf(const std::vector<CRHeightSortingData>& d) {
  std::vector<CString> out;
  for (const auto& e : d) out.push_back(e.sMark);
  return out;
}

TEST(HeightSort, ExchangesFixTheOrderOfEqualHeights) {
  struct Case {
    std::vector<CRHeightSortingData> in;
    std::vector<CString> out;
  };
  const std::vector<Case> cases = {
      // i=0 takes B (D is not higher than B); i=1 takes C, then D; i=2 takes C.
      {{{"A", 1}, {"B", 3}, {"C", 2}, {"D", 3}}, {"B", "D", "C", "A"}},
      {{{"A", 2}, {"B", 2}, {"C", 2}}, {"A", "B", "C"}},
      {{{"A", 1}, {"B", 2}, {"C", 2}}, {"B", "C", "A"}},  // A goes back twice
      {{}, {}},
  };
  for (auto c : cases) {
    vSortByHeight(c.in);
    EXPECT_EQ(MarksOf(c.in), c.out);
  }
}

class HeightsTest : public MarksTest {
 protected:
  // The load line of each truss: two points at the heights given.
  LoadLineReader Reader() {
    return [this](const CRTruss& t, CGPointArray& line) {
      if (auto it = m_tops.find(&t); it != m_tops.end())
        for (double z : it->second) line.Add(CGPoint(0, 0, z));
    };
  }
  std::map<const CRTruss*, std::vector<double>> m_tops;
};

TEST_F(HeightsTest, LoadLineTopAndMarksByHeight) {
  CRTruss* a = Add("A");
  CRTruss* b = Add("B");
  CRTruss* c = Add("C");
  Add("C");
  m_tops[a] = {0, 1500, 300};
  m_tops[b] = {0, 2500};
  m_tops[c] = {-20, -5};
  double dTop = 1;
  int nCount = 1;
  vGetLoadLineTop(*a, dTop, nCount, Reader());
  EXPECT_EQ(dTop, 1500);
  EXPECT_EQ(nCount, 3);
  vGetLoadLineTop(*c, dTop, nCount, Reader());
  EXPECT_EQ(dTop, -5) << "the largest z, even below 0";
  m_tops.erase(c);
  vGetLoadLineTop(*c, dTop, nCount, Reader());
  EXPECT_EQ(dTop, 0);
  EXPECT_EQ(nCount, 0);

  CStringArray marks;
  for (const char* m : {"C", "X", "A", "B"}) marks.Add(m);
  vSortMarksByHeight(Trusses(), marks, Reader());
  EXPECT_EQ(Texts(marks), (std::vector<CString>{"B", "A", "C", "X"})) << "X has no truss: height 0 like C";
  CStringArray one;
  one.Add("Q");
  vSortMarksByHeight(Trusses(), one, Reader());
  EXPECT_EQ(Texts(one), (std::vector<CString>{"Q"}));
  EXPECT_EQ(nGetQuantityOfMark("nobody", Trusses()), 0);
  EXPECT_GT(nGetQuantityOfMark("c", Trusses()), 0) << "marks compare without case";
}

TEST(OutlineEdits, PointTests) {
  const CGLine line(CGPoint(0, 0), CGPoint(1000, 0));
  CGPointArray pts;
  for (const CGPoint& p : {CGPoint(10, 0), CGPoint(500, 0.04), CGPoint(600, 3), CGPoint(700, -3)}) pts.Add(p);
  CGPoint out;
  ASSERT_TRUE(bFirstOffLine(pts, line, out));
  EXPECT_EQ(out.x, 600) << "0.04 off the segment counts as on it";
  CGPointArray on;
  on.Add(CGPoint(1, 0));
  EXPECT_FALSE(bFirstOffLine(on, line, out));

  EXPECT_FALSE(bAllOnOneSide(CGPoint(0, 0), CGPoint(1000, 0), pts));
  CGPointArray above;
  above.Add(CGPoint(5, 10));
  above.Add(CGPoint(-500, 1));
  EXPECT_TRUE(bAllOnOneSide(CGPoint(0, 0), CGPoint(1000, 0), above));
  EXPECT_TRUE(bAllOnOneSide(CGPoint(0, 0), CGPoint(1000, 0), CGPointArray()));
}

TEST(OutlineEdits, SlidingAndMovingEnds) {
  // Along the array's direction (0 degrees here) onto the upright line x = 50.
  CGPointArray pts;
  for (const CGPoint& p : {CGPoint(100, 0), CGPoint(200, 10), CGPoint(500, 10), CGPoint(1000, 0)}) pts.Add(p);
  CGPointArray first = pts, last = pts;
  vSlideEndPair(false, CGPoint(50, 0), 90, first);
  EXPECT_NEAR(first[0].x, 50, 1e-9);
  EXPECT_NEAR(first[1].x, 50, 1e-9);
  EXPECT_NEAR(first[1].y, 10, 1e-9);
  EXPECT_EQ(first[2].x, 500) << "the other points stay";
  vSlideEndPair(true, CGPoint(50, 0), 90, last);
  EXPECT_NEAR(last[2].x, 50, 1e-9);
  EXPECT_NEAR(last[3].x, 50, 1e-9);
  EXPECT_EQ(last[0].x, 100);

  // A rising segment's end moved 100 back keeps the slope: z falls by 100.
  CGPointArray segs;
  for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(1000, 0, 1000), CGPoint(0, 0.3, 50), CGPoint(0, 0.2, 50)})
    segs.Add(p);
  vMoveEnds(CGPoint(0, 0), CGPoint(-100, 0), segs);
  EXPECT_EQ(segs[0].x, -100);
  EXPECT_NEAR(segs[0].z, -100, 1e-9);
  EXPECT_EQ(segs[1].x, 1000) << "the partner stays";
  EXPECT_EQ(segs[2].x, -100) << "a point on its partner keeps its own height";
  EXPECT_EQ(segs[2].z, 50);
  CGPointArray same = segs;
  vMoveEnds(CGPoint(1000, 0), CGPoint(1000.3, 0.2), same);
  EXPECT_EQ(same[1].x, 1000) << "from and to coincide: nothing moves";
}

}  // namespace
}  // namespace markstest
