// The line a wall panel stands on, per layer and reference position, worked
// by hand for a wall from (0, 0) to (4000, 0) with free square ends.
//
// The wall's axis holds the type's reference position R (dGetRefOffset of the
// wall's nRef); a line at layer position P lies d = P - R from the axis, to
// the right of the wall (y = -d) for direction 1 and to the left (y = +d) for
// direction 2.
//
// Type "One":  width 300, layout [10, 45]: layer 0 from 10 to 55, middle 32.5.
//   R: 0 -> 32.5, 1 -> 0, 2 -> 10, 3 -> 55, 4 -> 300.
// Type "Two":  width 300, layout [10, 45, 100, 70], second layer counted:
//   layer 0 from 10 to 55 (middle 32.5), layer 1 from 155 to 225 (middle 190).
//   R: 0 -> 32.5, 1 -> 0, 2 -> 10, 3 -> 225, 4 -> 300.
// Type "TwoOff": as "Two" with the second layer not counted: R 3 -> 55.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/vogdoc.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

CRWallType* NewLayeredType(const char* pszName, bool bSecondCounts) {
  auto* t = new CRWallType;
  t->vSetName(pszName);
  CRDoubleAr values;
  for (double d : {10.0, 45.0, 100.0, 70.0}) values.Add(d);
  t->vSetGeometry(300.0, values, CRWallType::kOuter);
  t->vSetSecondPlate(bSecondCounts);
  return t;
}

struct PanelLineCase {
  const char* pszType;
  short nRef;
  short nDir;
  int nLayer;
  double dY;  // of both ends; x runs from 0 to 4000
  int nSide;
};

class WallPanelLine : public ::testing::TestWithParam<PanelLineCase> {};

TEST_P(WallPanelLine, LiesOnTheReferenceSideOfTheLayer) {
  const PanelLineCase& c = GetParam();
  CVogDoc doc;
  auto* pOne = new CRWallType("One", 300.0, 45.0, 10.0, CRWallType::kOuter);
  CRWallType* pTwo = NewLayeredType("Two", true);
  CRWallType* pTwoOff = NewLayeredType("TwoOff", false);
  for (CRWallType* t : {pOne, pTwo, pTwoOff}) doc.pGetWallTypeAr()->Add(t);
  CRWallType* pType = std::string(c.pszType) == "One" ? pOne : std::string(c.pszType) == "Two" ? pTwo : pTwoOff;
  CRWall* w = AddWall(doc, pType, CGPoint(0, 0), CGPoint(4000, 0));
  w->vSetRef(c.nRef);
  w->vSetDir(c.nDir);

  CGPoint a(-1, -1), b(-1, -1);
  int nSide = -7;
  ASSERT_TRUE(w->bGetLayerRefLine(c.nLayer, a, b, nSide));
  EXPECT_NEAR(a.x, 0.0, 0.01);
  EXPECT_NEAR(a.y, c.dY, 0.01);
  EXPECT_NEAR(b.x, 4000.0, 0.01);
  EXPECT_NEAR(b.y, c.dY, 0.01);
  EXPECT_EQ(nSide, c.nSide);
}

INSTANTIATE_TEST_SUITE_P(ByReferenceAndLayer, WallPanelLine,
                         ::testing::Values(
                             // One layer: middle for 0, first face for 1 and 2, second face for 3 and 4.
                             PanelLineCase{"One", 0, 1, 0, 0.0, 1}, PanelLineCase{"One", 1, 1, 0, -10.0, 2},
                             PanelLineCase{"One", 2, 1, 0, 0.0, 2}, PanelLineCase{"One", 3, 1, 0, 0.0, 0},
                             PanelLineCase{"One", 4, 1, 0, 245.0, 0},
                             // The other direction mirrors the line about the axis.
                             PanelLineCase{"One", 1, 2, 0, 10.0, 2}, PanelLineCase{"One", 4, 2, 0, -245.0, 0},
                             // Two layers: each layer gives its own line.
                             PanelLineCase{"Two", 0, 1, 0, 0.0, 1}, PanelLineCase{"Two", 0, 1, 1, -157.5, 1},
                             PanelLineCase{"Two", 1, 1, 1, -155.0, 2}, PanelLineCase{"Two", 2, 1, 1, -145.0, 2},
                             PanelLineCase{"Two", 3, 1, 0, 170.0, 0}, PanelLineCase{"Two", 3, 1, 1, 0.0, 0},
                             PanelLineCase{"Two", 4, 1, 1, 75.0, 0},
                             // The reference of position 3 follows the counted layers.
                             PanelLineCase{"TwoOff", 3, 1, 1, -170.0, 0}, PanelLineCase{"TwoOff", 3, 1, 0, 0.0, 0}));

// No line for a layer the type lacks, a negative layer, a reference position
// outside 0 to 4, or a wall without a type; the outputs stay untouched.
TEST(WallPanelLineRefused, LayersAndPositionsOutsideTheType) {
  CVogDoc doc;
  auto* pOne = new CRWallType("One", 300.0, 45.0, 10.0, CRWallType::kOuter);
  CRWallType* pTwo = NewLayeredType("Two", true);
  doc.pGetWallTypeAr()->Add(pOne);
  doc.pGetWallTypeAr()->Add(pTwo);
  struct Refused {
    CRWallType* pType;
    short nRef;
    int nLayer;
  };
  const Refused cases[] = {{pOne, 1, 1}, {pOne, 1, -1}, {pTwo, 1, 2}, {pOne, 5, 0}, {pTwo, -1, 0}, {nullptr, 1, 0}};
  for (const Refused& c : cases) {
    CRWall* w = AddWall(doc, c.pType, CGPoint(0, 0), CGPoint(4000, 0));
    w->vSetRef(c.nRef);
    CGPoint a(7, 8), b(9, 10);
    int nSide = -7;
    EXPECT_FALSE(w->bGetLayerRefLine(c.nLayer, a, b, nSide)) << "ref " << c.nRef << " layer " << c.nLayer;
    EXPECT_EQ(nSide, -7);
    EXPECT_EQ(a.x, 7.0);
    EXPECT_EQ(b.y, 10.0);
  }
}

// A wall along y: the line turns with the wall (right of +y is +x).
TEST(WallPanelLineTurned, FollowsTheWallDirection) {
  CVogDoc doc;
  CRWallType* pTwo = NewLayeredType("Two", true);
  doc.pGetWallTypeAr()->Add(pTwo);
  CRWall* w = AddWall(doc, pTwo, CGPoint(1000, 500), CGPoint(1000, 3500));
  w->vSetRef(1);
  CGPoint a, b;
  int nSide = -1;
  ASSERT_TRUE(w->bGetLayerRefLine(1, a, b, nSide));
  EXPECT_NEAR(a.x, 1155.0, 0.01);
  EXPECT_NEAR(a.y, 500.0, 0.01);
  EXPECT_NEAR(b.x, 1155.0, 0.01);
  EXPECT_NEAR(b.y, 3500.0, 0.01);
  EXPECT_EQ(nSide, 2);
}

}  // namespace
