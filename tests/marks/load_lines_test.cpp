// Load lines over a gable roof: a 12 m by 6 m plane with a 30 degree surface
// rising from each long side to the ridge at y = 3000 (1732.05 high there).
// Cases worked by hand.
#include "marks/load_lines.h"

#include <cmath>

#include "marks_fixture.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace load_lines_test {

using markstest::MarksTest;

const double kRidge = std::tan(30 * M_PI / 180) * 3000;

class LoadLinesTest : public MarksTest {
 protected:
  LoadLinesTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
};

void ExpectPoints(const CGPointArray& got, std::initializer_list<std::pair<double, double>> xz) {
  ASSERT_EQ(got.GetSize(), static_cast<int>(xz.size()));
  int i = 0;
  for (const auto& [x, z] : xz) {
    EXPECT_NEAR(got[i].x, x, 1e-3) << "point " << i;
    EXPECT_NEAR(got[i].z, z, 1e-3) << "point " << i;
    ++i;
  }
}

TEST_F(LoadLinesTest, ACommonTrussAcrossTheRidgeCarriesBothSlopes) {
  CRTruss* t = Add("C1", 0, 0, CGPoint(5000, 0), CGPoint(5000, 6000));
  CGPoint s0;
  CGPoint s1;
  CRRoofSurfaceLine* pLine = nullptr;
  // The ridge crosses the truss's width, not its ends: the middle line is the base.
  vGetSurfaceCutEnds(Doc(), *t, s0, s1, pLine);
  EXPECT_EQ(pLine, nullptr);
  EXPECT_NEAR(s0.y, 0, 1e-6);
  EXPECT_NEAR(s1.y, 6000, 1e-6);
  CGPointArray line;
  vGetLoadLine(Doc(), *t, line, 2);
  // Side 1 holds no roof: only surfaces of switch 0 carry.
  ExpectPoints(line, {{0, 0}, {3000, kRidge}, {3000, kRidge}, {6000, 0}});
  // The surface lines: the load line and the roof over both faces.
  CGPointArray lines[3];
  vGetChordSurfaceLines(Doc(), *t, true, lines, 0);
  for (const CGPointArray& l : lines) ExpectPoints(l, {{0, 0}, {3000, kRidge}, {3000, kRidge}, {6000, 0}});
  vGetChordSurfaceLines(Doc(), *t, true, lines, 1);
  for (const CGPointArray& l : lines) EXPECT_EQ(l.GetSize(), 0);
}

TEST_F(LoadLinesTest, ATrussUnderTheRidgeLineIsMeasuredAlongIt) {
  CRTruss* t = Add("R1", 0, 0, CGPoint(1000, 3000), CGPoint(5000, 3000));
  t->m_dHeight[0] = 1000;
  CGPoint s0;
  CGPoint s1;
  CRRoofSurfaceLine* pLine = nullptr;
  vGetSurfaceCutEnds(Doc(), *t, s0, s1, pLine);
  ASSERT_NE(pLine, nullptr);
  EXPECT_NEAR(s0.x, 1000, 1e-6);
  EXPECT_NEAR(s1.x, 5000, 1e-6);
  CGPointArray line;
  vGetLoadLineRaw(Doc(), *t, line);
  // Both surfaces meet there: one level segment is left, above the truss's 1000.
  ExpectPoints(line, {{0, kRidge - 1000}, {4000, kRidge - 1000}});
}

TEST_F(LoadLinesTest, BeamsAndPostsHaveTheirOwnRules) {
  CRTruss* pBeam = Add("B1", 4, 0, CGPoint(0, 0), CGPoint(3000, 0));
  pBeam->m_dHeight[1] = 4000;  // 3000 along, 4000 up: 5000 long
  pBeam->m_dDepth = 220;
  CGPointArray line;
  vGetLoadLine(Doc(), *pBeam, line, 0);
  ExpectPoints(line, {{0, 220}, {5000, 220}});

  CRTruss* pPost = Add("P1", 5, 10, CGPoint(20000, 0), CGPoint(21000, 0));
  pPost->m_dHeight[0] = 300;
  pPost->m_dHeight[1] = 2700;
  line.RemoveAll();
  vGetLoadLine(Doc(), *pPost, line, 0);
  ExpectPoints(line, {{0, 0}, {0, 2400}});
  // A top that follows the roof cannot be found yet: no points at all.
  pPost->m_bHeightSet[1] = 0;
  line.RemoveAll();
  vGetLoadLine(Doc(), *pPost, line, 0);
  EXPECT_EQ(line.GetSize(), 0);
  // Without the post rule it is an ordinary truss, here under no roof.
  vGetLoadLineRaw(Doc(), *pPost, line);
  EXPECT_EQ(line.GetSize(), 0);
}

}  // namespace load_lines_test
