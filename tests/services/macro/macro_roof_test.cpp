// Macro keywords for roofs: manual, combined and complex roof planes.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/line.h"
#include "macro_support.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

using macro_test::MacroTest;
using macro_test::RunLines;

// Builds roofs from macro lines and checks the resulting planes: their surfaces, slopes, base
// heights and cut outlines. A manual roof is given by corner points with heights, a combined roof
// by a plan outline with a pitch for each edge, and a complex by separate eaves lines that must
// form one outline. The keywords come as a start line, then points or lines, then an end line that
// builds the plane; points without their start bring warnings, not a failed run. Wall heights and
// the roof type set by earlier lines carry over into later roofs, so the order of the lines
// changes the result.
constexpr double kDeg = M_PI / 180.0;

class MacroRoofTest : public MacroTest {
 protected:
  // Sets the project's wall height to a known 2500, the level that roofs count from when no wall
  // line in the macro gives another.
  MacroRoofTest() { doc.vSetCommonDouble(2, 2500.0); }
};

TEST_F(MacroRoofTest, AManualRoofSlopesFromItsLowestLevelEdge) {
  // Rising 1732 over 3000: 29.9987 degrees; counter-clockwise and clockwise alike.
  for (const auto& lines :
       std::vector<std::vector<std::string>>{{"StartManRoof 0,0,2500", "NextManPnt 10000,0,2500",
                                              "NextManPnt 10000,3000,4232", "NextManPnt 0,3000,4232", "EndManRoof"},
                                             {"StartManRoof 0,3000,4232", "NextManPnt 10000,3000,4232",
                                              "NextManPnt 10000,0,2500", "NextManPnt 0,0,2500", "EndManRoof"}}) {
    auto run = RunLines(doc, lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    const auto planes = run->Of<CRRoofPlane>();
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_FALSE(planes[0]->bIsCombined());
    ASSERT_EQ(planes[0]->nGetSurfaceCount(), 1);
    const CRRoofSurface& s = *planes[0]->pGetSurface(0);
    EXPECT_NEAR(s.dGetPlaneAngle(), std::atan2(1732.0, 3000.0) / kDeg, 1e-9);
    CGPoint start;
    CGPoint end;
    s.vGetBaseStart(start);
    ASSERT_TRUE(s.bGetBaseEnd(end));
    EXPECT_NEAR(start.y, 0.0, 1e-9);  // the base along y = 0
    EXPECT_NEAR(end.y, 0.0, 1e-9);
    // The base may run either way along x, depending on the order of the points, so its length is
    // checked without its sign.
    EXPECT_NEAR(std::fabs(end.x - start.x), 10000.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.dGetBaseHeight(0), 2500.0);
    EXPECT_DOUBLE_EQ(s.dGetBaseHeight(1), 2500.0);
  }
}

TEST_F(MacroRoofTest, ManualPointsNeedTheirStart) {
  // The first two lines have no roof to belong to. The roof begun after them has two points in
  // total, which span no surface.
  auto run = RunLines(doc, {"NextManPnt 0,0,0", "EndManRoof", "StartManRoof 0,0,0", "NextManPnt 1,0,0", "EndManRoof"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_TRUE(run->Of<CRRoofPlane>().empty());  // fewer than three points: no plane
  EXPECT_GE(run->reader.GetWarnings().GetSize(), 2);
}

TEST_F(MacroRoofTest, ACombinedRoofIsCutAndLiftedToItsLevel) {
  // A hip roof of 45 degrees on a 10 x 6 m plan, eaves 300 above the wall top.
  auto run = RunLines(doc, {"StartCombinedRoof 0,0", "NextCombinedPnt 10000,0,45", "NextCombinedPnt 10000,6000,45",
                            "NextCombinedPnt 0,6000,45", "NextCombinedPnt 0,0,45", "EndCombinedRoofZ 0,0,300"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 1u);
  ASSERT_EQ(planes[0]->nGetSurfaceCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const CRRoofSurface& s = *planes[0]->pGetSurface(i);
    EXPECT_DOUBLE_EQ(s.dGetPlaneAngle(), 45.0);
    // The eaves lie at the wall height plus the level of the end line: 2500 + 300 = 2800.
    EXPECT_NEAR(s.dGetBaseHeight(0), 2800.0, 1e-6) << i;  // 300 above the wall height
  }
  // Cut: the long sides are trapezoids, the ends triangles.
  EXPECT_EQ(planes[0]->pGetSurface(0)->rGetPolygon().GetSize(), 4);
  EXPECT_EQ(planes[0]->pGetSurface(1)->rGetPolygon().GetSize(), 3);
  // This point is 1000 inside the edge along y = 0 and further from the other edges, so the first
  // surface covers it. At 45 degrees it lies 1000 above the eaves, at 3800.
  CGPoint inside(5000.0, 1000.0, 0.0);
  double dHeight = 0.0;
  ASSERT_TRUE(planes[0]->bHeightAt(inside, dHeight));
  EXPECT_NEAR(dHeight, 2800.0 + 1000.0, 1e-6);
}

TEST_F(MacroRoofTest, TheLevelCountsFromTheLastWallEnd) {
  // The wall ends with a height of 3000 of its own, which replaces the project's 2500 as the level
  // the roof counts from. With a level of 0 the eaves lie at exactly 3000.
  auto run = RunLines(doc, {"StartWall 0,0", "EndWall 10000,0,0,3000", "StartCombinedRoof 0,0",
                            "NextCombinedPnt 10000,0,30", "NextCombinedPnt 10000,6000,90", "NextCombinedPnt 0,6000,90",
                            "NextCombinedPnt 0,0,90", "EndCombinedRoofZ 0,0,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 1u);
  ASSERT_EQ(planes[0]->nGetSurfaceCount(), 1);  // edges of 90 degrees are gables
  EXPECT_NEAR(planes[0]->pGetSurface(0)->dGetBaseHeight(0), 3000.0, 1e-6);
}

TEST_F(MacroRoofTest, TheLevelCountsFromTheWallHeightSetBeforeTheWalls) {
  // The walls take 3000 from the line before them, without heights of their
  // own: the roof's level counts from 3000 too, not from the project's 2500.
  auto run = RunLines(doc, {"SetWallHeight 0,3000", "StartWall 0,0", "EndWall 10000,0", "StartCombinedRoof 0,0",
                            "NextCombinedPnt 10000,0,30", "NextCombinedPnt 10000,6000,90", "NextCombinedPnt 0,6000,90",
                            "NextCombinedPnt 0,0,90", "EndCombinedRoofZ 0,0,-100"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 1u);
  // The level may be negative and then lowers the roof: 3000 - 100 = 2900.
  EXPECT_NEAR(planes[0]->pGetSurface(0)->dGetBaseHeight(0), 2900.0, 1e-6);
}

TEST_F(MacroRoofTest, ACombinedRoofThatDoesNotCloseMakesNoPlane) {
  // The outline stops at (0,6000) and never returns to (0,0). The first end line gives up the roof
  // together with its points, so the second one finds nothing begun.
  auto run = RunLines(doc, {"StartCombinedRoof 0,0", "NextCombinedPnt 10000,0,45", "NextCombinedPnt 10000,6000,45",
                            "NextCombinedPnt 0,6000,45", "EndCombinedRoofZ 0,0,0", "EndCombinedRoofZ 0,0,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_TRUE(run->Of<CRRoofPlane>().empty());
  EXPECT_EQ(run->reader.GetWarnings().GetSize(), 2);  // no plane; then no roof begun
}

TEST_F(MacroRoofTest, RoofTypesAndEdgeFlags) {
  // The fourth value of a point is an optional flag for its edge. The two edges of 90 degrees are
  // gables without a surface, so four edges give two surfaces. The roof type holds until the next
  // SetRoofType.
  auto run = RunLines(
      doc, {"SetRoofType 2", "StartCombinedRoof 0,0", "NextCombinedPnt 10000,0,45,1", "NextCombinedPnt 10000,6000,90,1",
            "NextCombinedPnt 0,6000,45,0", "NextCombinedPnt 0,0,90", "EndCombinedRoofZ 0,0,0", "SetRoofType 3",
            "StartManRoof 0,10000,0", "NextManPnt 1000,10000,0", "NextManPnt 1000,11000,500", "EndManRoof"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 2u);  // combined first, then manual
  const CRRoofPlane& combined = *planes[0];
  ASSERT_EQ(combined.nGetSurfaceCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(combined.pGetSurface(i)->nGetRoofType(), 2);
    EXPECT_EQ(combined.pGetSurface(i)->nGetSurfaceType(), 0);
  }
  // The flag of a gable is not kept: the surfaces take the flags of sloped edges in order.
  EXPECT_EQ(combined.pGetSurface(0)->m_bJoinAtTop, 1);
  // The flags in the macro are 1, 1 and 0, the middle one on a gable. If that one counted, this
  // surface would have 1 instead of 0.
  EXPECT_EQ(combined.pGetSurface(1)->m_bJoinAtTop, 0);
  EXPECT_EQ(planes[1]->pGetSurface(0)->nGetRoofType(), 0);  // 3 gives 0
}

TEST_F(MacroRoofTest, ACantileverRoofIsLiftedByItsPitch) {
  // 45 degrees, 1000 out, a depth of 100: 2000 + 1000 + 100 / cos 45.
  CRMacroReader::s_nTCDepth = 100;
  auto run =
      RunLines(doc, {"StartCombinedRoof 0,0", "NextCombinedPnt 10000,0,45", "NextCombinedPnt 10000,6000,90",
                     "NextCombinedPnt 0,6000,90", "NextCombinedPnt 0,0,90", "EndCombinedRoofCant 5000,1000,1000,2000"});
  // Put back before the first ASSERT, which would leave the test on failure and let the depth
  // change the roofs of later tests.
  CRMacroReader::s_nTCDepth = 0;
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 1u);
  CGPoint at(5000.0, 1000.0, 0.0);
  double dHeight = 0.0;
  ASSERT_TRUE(planes[0]->bHeightAt(at, dHeight));
  // 100 / cos 45 is 141.42, the depth measured upright instead of square to the slope, so the
  // expected height is about 3141.42.
  EXPECT_NEAR(dHeight, 3000.0 + 100.0 / std::cos(45.0 * kDeg), 1e-6);
}

TEST_F(MacroRoofTest, AComplexThatTilesItsPlaneReplacesTheCatchBlock) {
  // The catch block is the alternative to the try block and is built only if the complex fails.
  // Each AddRoofToComplex gives an eaves line by its two end points with their heights, then its
  // pitch; here the four lines run round a rectangle of 10 x 6 m.
  const std::vector<std::string> complex = {"StartTryRoofComplex",
                                            "StartRoofComplex",
                                            "AddRoofToComplex 0,0,2500,10000,0,2500,45",
                                            "AddRoofToComplex 10000,0,2500,10000,6000,2500,45",
                                            "AddRoofToComplex 10000,6000,2500,0,6000,2500,45",
                                            "AddRoofToComplex 0,6000,2500,0,0,2500,45",
                                            "EndRoofComplex",
                                            "EndTryRoofComplex",
                                            "StartCatchManRoof",
                                            "StartManRoof 0,0,2500",
                                            "NextManPnt 10000,0,2500",
                                            "NextManPnt 10000,3000,5500",
                                            "NextManPnt 0,3000,5500",
                                            "EndManRoof",
                                            "EndCatchManRoof"};
  auto run = RunLines(doc, complex);
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 1u);  // the manual roof of the catch block was skipped
  EXPECT_EQ(planes[0]->nGetSurfaceCount(), 4);
  // One plane comes out either way, so this flag tells which block built it: true for the complex,
  // false for the manual roof.
  EXPECT_TRUE(planes[0]->bIsCombined());

  // A complex whose lines do not close into one outline is dropped, and the
  // catch block builds its manual roof instead.
  std::vector<std::string> failing = complex;
  // Index 5 is the fourth eaves line. It now stops at (0,1000), which leaves a gap of 1000 to the
  // start of the first line at (0,0).
  failing[5] = "AddRoofToComplex 0,6000,2500,0,1000,2500,45";
  auto fallback = RunLines(doc, failing);
  ASSERT_FALSE(fallback->bFailed()) << fallback->Reason();
  planes = fallback->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 1u);
  EXPECT_FALSE(planes[0]->bIsCombined());
}

TEST_F(MacroRoofTest, AdjustRoofHeightRaisesEarlierManualPlanesOnly) {
  // The adjustment acts at once on planes that are already finished and is not kept as a setting:
  // the first plane goes from 2500 to 2600, the one begun afterwards stays at 2500.
  auto run = RunLines(doc, {"StartManRoof 0,0,2500", "NextManPnt 1000,0,2500", "NextManPnt 1000,1000,3000",
                            "EndManRoof", "AdjustRoofHeight 100", "StartManRoof 0,5000,2500",
                            "NextManPnt 1000,5000,2500", "NextManPnt 1000,6000,3000", "EndManRoof"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto planes = run->Of<CRRoofPlane>();
  ASSERT_EQ(planes.size(), 2u);
  EXPECT_DOUBLE_EQ(planes[0]->pGetSurface(0)->dGetBaseHeight(0), 2600.0);
  // Both ends of the base are raised by the same amount, so it stays level.
  EXPECT_DOUBLE_EQ(planes[0]->pGetSurface(0)->dGetBaseHeight(1), 2600.0);
  EXPECT_DOUBLE_EQ(planes[1]->pGetSurface(0)->dGetBaseHeight(0), 2500.0);
}

// Roof lines with arguments that do not fit are skipped and noted; the run goes on.
TEST_F(MacroRoofTest, RoofLinesWithBadArgumentsAreSkipped) {
  for (const char* line : {"StartManRoof 0,0", "EndManRoof 1,2", "StartCombinedRoof 0", "NextCombinedPnt 1",
                           "EndCombinedRoofZ 0,0", "AddRoofToComplex 1,2,3,4,5,6", "StartRoofComplex x"}) {
    auto run = RunLines(doc, {line, "LINE 0,0,1000,0"});
    ASSERT_FALSE(run->bFailed()) << line;
    ASSERT_EQ(run->Notes().size(), 1u) << line;
    // The reasons differ from line to line, so just the first 12 characters are compared: the line
    // number and the word that says it was skipped.
    EXPECT_EQ(run->Notes()[0].substr(0, 12), "1: skipped: ") << line;
    EXPECT_EQ(run->Of<CRLine>().size(), 1u) << line;
  }
  // A keyword of one whole value reads an empty one as 0.
  auto type = RunLines(doc, {"SetRoofType"});
  EXPECT_EQ(type->Notes(), std::vector<std::string>{"1: read as far as it goes: the value is empty, read as 0"});
}

}  // namespace
