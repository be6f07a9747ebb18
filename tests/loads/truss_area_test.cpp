// A roof area's candidate list and the plan helpers of the area lookers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "document/vogdoc.h"
#include "roof/truss_area.h"
#include "walls/truss_macro_bas.h"
#include "walls/wall.h"

namespace {

// Compares all three coordinates exactly, so a wrong height fails too; the expected points are
// whole numbers and need no tolerance.
bool bSame(const CGPoint& a, const CGPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

TEST(TrussArea, AnAreaWithoutCandidatesIsDroppedAndKeepsNothingChosen) {
  CGPointArray outline;
  outline.Add(CGPoint(0, 0, 1));
  outline.Add(CGPoint(4000, 0, 2));
  outline.Add(CGPoint(4000, 3000, 3));
  CRTrussArea area(7, nullptr, outline);
  // Changed only after the area was built: an area that merely referred to the caller's points
  // would now show 99.
  outline[0].x = 99;
  EXPECT_EQ(area.GetOutline()[0].x, 0) << "the outline is a copy";
  EXPECT_EQ(area.GetOutline()[2].z, 3);
  EXPECT_EQ(area.nGetAreaType(), 7);
  // With no candidates even index 0 is refused with the drop code, and since nothing is chosen the
  // append further down adds no element, not even a null one.
  EXPECT_EQ(area.nChoose(0), CRTrussArea::kDropArea);
  EXPECT_EQ(area.pGetChosen(), nullptr);
  CObArray chosen;
  area.vAppendChosen(chosen);
  EXPECT_EQ(chosen.GetSize(), 0);
  EXPECT_THROW(area.pGetCandidate(0), std::invalid_argument);
  EXPECT_THROW(area.pGetCandidate(-1), std::invalid_argument);
}

TEST(PlanHelpers, ParallelAnglesDoNotWrapAt360) {
  struct Case {
    double a, b;
    bool bParallel;
  } cases[] = {
      {0, 179.95, true}, {0, 179.8, false}, {-179.99, 179.99, false}, {370, 10, true},
      {90, -90, true},   {45, 45.09, true}, {45, 45.1, false},
  };
  // 179.95 misses 180 by 0.05 and passes, 179.8 misses it by 0.2 and fails. 359.98 apart fails,
  // yet 370 against 10, a full turn apart, passes.
  for (const Case& c : cases) EXPECT_EQ(bParallelAngles(c.a, c.b), c.bParallel) << c.a << " " << c.b;
}

TEST(PlanHelpers, ProjectingOneLineOntoAnother) {
  // The other line's ends dropped onto the line along x; heights are the other's.
  CGLine line(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  CGLine other(CGPoint(200, 300, 5), CGPoint(1500, -100, 7));
  vProjectLineOnto(line, other);
  EXPECT_TRUE(bSame(line.m_pntStart, CGPoint(200, 0, 5)));
  EXPECT_TRUE(bSame(line.m_pntEnd, CGPoint(1500, 0, 7))) << "feet beyond the segment count";
  EXPECT_TRUE(bSame(other.m_pntStart, CGPoint(200, 300, 5)));

  // A line of no length: the other collapses onto that point's foot.
  CGLine point(CGPoint(500, 500, 9), CGPoint(500, 500, 9));
  CGLine across(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  vProjectLineOnto(point, across);
  // The roles turn round here: the second argument is rewritten and takes the point's height 9,
  // while the first stays as it was.
  EXPECT_TRUE(bSame(across.m_pntStart, CGPoint(500, 0, 9)));
  EXPECT_TRUE(bSame(across.m_pntEnd, CGPoint(500, 0, 9)));
  EXPECT_TRUE(bSame(point.m_pntStart, CGPoint(500, 500, 9)));

  // With two points there is no direction to project along either way, so both stay put.
  CGLine a(CGPoint(1, 1), CGPoint(1, 1));
  CGLine b(CGPoint(5, 5), CGPoint(5, 5));
  vProjectLineOnto(a, b);
  EXPECT_TRUE(bSame(a.m_pntStart, CGPoint(1, 1)));
  EXPECT_TRUE(bSame(b.m_pntStart, CGPoint(5, 5)));
}

TEST(PlanHelpers, ClearanceAndWallLine) {
  CVogDoc doc;
  // The limit works out as 600 + 110 = 710, and 710 itself passes. Only the start of the last line
  // is measured, on either side, against the first line extended: x 5000 lies far beyond its end.
  doc.vSetCommonDouble(9, 600);
  const CGLine line(CGPoint(0, 0), CGPoint(1000, 0));
  EXPECT_TRUE(bBeyondClearance(doc, line, CGLine(CGPoint(5000, 710), CGPoint(0, 0))));
  EXPECT_FALSE(bBeyondClearance(doc, line, CGLine(CGPoint(5000, -709.9), CGPoint(0, 5000))));
  EXPECT_TRUE(bBeyondClearance(doc, line, CGLine(CGPoint(5000, -710), CGPoint(0, 0))));

  CRWall wall;
  wall.vSetEnd(0, CGPoint(10, 20));
  wall.vSetEnd(1, CGPoint(30, 40));
  const CGLine w = lnGetWallLine(wall);
  EXPECT_TRUE(bSame(w.m_pntStart, CGPoint(10, 20)));
  EXPECT_TRUE(bSame(w.m_pntEnd, CGPoint(30, 40)));
}
