// Where a truss line passes through a wall's layers: across the wall, ending
// inside it, running along a layer (clipped to the layer's end lines), and
// running on into a corner neighbour that takes the cut when asked to.
//
// The wall runs from (0, 0) to (4000, 0), its first face on the axis and its
// body to the right (towards -y); its layer's faces are read from the wall
// itself, so the cases check the cutting, not the layer geometry.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

class WallCutLine : public ::testing::Test {
 protected:
  WallCutLine() {
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
    m_doc.m_pWallType = m_pType;
    m_pWall = AddWall(m_doc, m_pType, CGPoint(0, 0, 0), CGPoint(4000, 0, 0));
    CGPoint c[4];
    m_pWall->vGetCorners(CRWall::kLayer, c, 0);
    m_dFirst = c[0].y;
    m_dSecond = c[1].y;
    m_dMiddle = (m_dFirst + m_dSecond) / 2;
  }

  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
  CRWall* m_pWall = nullptr;
  double m_dFirst = 0, m_dSecond = 0, m_dMiddle = 0;
};

void ExpectPoints(const CGPointArray& pts, std::initializer_list<CGPoint> expected) {
  ASSERT_EQ(pts.GetSize(), static_cast<int>(expected.size()));
  int i = 0;
  for (const CGPoint& e : expected) {
    EXPECT_NEAR(pts[i].x, e.x, 1e-6) << "point " << i;
    EXPECT_NEAR(pts[i].y, e.y, 1e-6) << "point " << i;
    EXPECT_NEAR(pts[i].z, 2500, 1e-6) << "point " << i << " at the wall's top";
    ++i;
  }
}

TEST_F(WallCutLine, ASegmentAcrossAlongOrEndingInsideTheLayer) {
  ASSERT_LT(m_dSecond, m_dFirst);
  const double ym = m_dMiddle;
  struct Case {
    const char* name;
    CGPoint a, b;
    std::vector<CGPoint> expected;
  } cases[] = {
      {"across: second face, then first",
       CGPoint(2000, 1000, 0),
       CGPoint(2000, -1000, 0),
       {CGPoint(2000, m_dSecond, 0), CGPoint(2000, m_dFirst, 0)}},
      {"ending inside: the end stands for the face not crossed",
       CGPoint(2000, 1000, 0),
       CGPoint(2000, ym, 0),
       {CGPoint(2000, ym, 0), CGPoint(2000, m_dFirst, 0)}},
      {"along, through both end lines",
       CGPoint(-1000, ym, 0),
       CGPoint(5000, ym, 0),
       {CGPoint(0, ym, 0), CGPoint(4000, ym, 0)}},
      {"along, starting inside",
       CGPoint(1000, ym, 0),
       CGPoint(5000, ym, 0),
       {CGPoint(1000, ym, 0), CGPoint(4000, ym, 0)}},
      {"along, ending inside", CGPoint(-1000, ym, 0), CGPoint(2500, ym, 0), {CGPoint(0, ym, 0), CGPoint(2500, ym, 0)}},
      {"along, wholly inside: no end line crossed", CGPoint(1000, ym, 0), CGPoint(3000, ym, 0), {}},
      {"along, outside the wall's ends", CGPoint(5000, ym, 0), CGPoint(6000, ym, 0), {}},
      {"missing the wall", CGPoint(5000, 1000, 0), CGPoint(5000, -1000, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGPointArray pts;
    const int n = m_pWall->nCutLine(c.a, c.b, pts, true, false);
    EXPECT_EQ(n, c.expected.empty() ? 0 : 1);
    ASSERT_EQ(pts.GetSize(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < pts.GetSize(); ++i) {
      EXPECT_NEAR(pts[i].x, c.expected[i].x, 1e-6) << "point " << i;
      EXPECT_NEAR(pts[i].y, c.expected[i].y, 1e-6) << "point " << i;
      EXPECT_NEAR(pts[i].z, 2500, 1e-6) << "point " << i << " at the wall's top";
    }
  }
}

TEST_F(WallCutLine, OnlyBearingWallsCutForSupportsAndOnlyTheOthersForNonSupports) {
  const CGPoint a(2000, 1000, 0), b(2000, -1000, 0);
  CGPointArray pts;
  EXPECT_EQ(m_pWall->nCutLine(a, b, pts, false, true), 0) << "a bearing wall is no non-support";
  m_pWall->vSetSupport(false);
  EXPECT_EQ(m_pWall->nCutLine(a, b, pts, false, false), 0);
  EXPECT_EQ(m_pWall->nCutLine(a, b, pts, false, true), 1);
  // A segment along a non-bearing wall cuts nothing.
  pts.RemoveAll();
  EXPECT_EQ(m_pWall->nCutLine(CGPoint(-1000, m_dMiddle, 0), CGPoint(5000, m_dMiddle, 0), pts, false, true), 0);
  EXPECT_EQ(pts.GetSize(), 0);
}

TEST_F(WallCutLine, ASegmentRunningOnIntoACornerNeighbourIsLeftToItWhenAsked) {
  // The neighbour turns down at the wall's end, its body inside the corner.
  CRWall* pNext = AddWall(m_doc, m_pType, CGPoint(4000, 0, 0), CGPoint(4000, -3000, 0));
  m_pWall->vJoinEnds(1, pNext);
  ASSERT_TRUE(m_pWall->bIsLinked(1));
  const CGPoint a(1000, m_dMiddle, 0), b(6000, m_dMiddle, 0);
  CGPointArray neighbour;
  ASSERT_EQ(pNext->nCutLine(a, b, neighbour, false, false), 1) << "the segment crosses the neighbour";

  CGPointArray pts;
  EXPECT_EQ(m_pWall->nCutLine(a, b, pts, true, false), 0) << "the neighbour takes the cut";
  EXPECT_EQ(pts.GetSize(), 0);
  EXPECT_EQ(m_pWall->nCutLine(a, b, pts, false, false), 1) << "without neighbours the wall clips the segment";
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_NEAR(pts[0].x, 1000, 1e-6) << "the segment's start lies over the layer";

  // A segment leaving the wall at its free start still cuts it.
  pts.RemoveAll();
  EXPECT_EQ(m_pWall->nCutLine(CGPoint(-1000, m_dMiddle, 0), CGPoint(2000, m_dMiddle, 0), pts, true, false), 1);
  ExpectPoints(pts, {CGPoint(0, m_dMiddle, 0), CGPoint(2000, m_dMiddle, 0)});
}

}  // namespace
