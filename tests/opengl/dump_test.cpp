#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl_test_support.h"
#include "opengl/gl_draw.h"
#include "opengl/pick.h"
#include "opengl/solids.h"
#include "support/osmesa_context.h"

namespace {

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class DumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    vSetWorldMatrix(kIdentity);
  }
  COffscreenGl m_gl;
};

TEST_F(DumpTest, PolygonIsOneLineOfWorldCoordinatesAndLinesAreSkipped) {
  const std::string s = DumpOf([] {
    vSetFaceShift(1.0);  // never reaches the dump
    vGlBegin(kGlPolygon);
    vGlVertex(CGPoint(0, 0, 0));
    vGlVertex(CGPoint(1000, 0, 0));
    vGlVertex(CGPoint(0, 500, 250));
    vGlEnd();
    vSetFaceShift(0.0);
    vGlOutlineLines(Pts({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}}));
  });
  EXPECT_EQ(s, "Poly 0,0,0.00, 0.00, 0.00,1000.00, 0.00, 0.00,0.00, 500.00, 250.00\n");
}

TEST_F(DumpTest, WorldMatrixTimesModelViewPlacesThePoints) {
  // The camera moved the model by (10, 0, 0); the world matrix undoes it and
  // shifts by (0, 0, 5) on top, as a camera inverse would.
  glTranslated(10, 0, 0);
  const double world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -10, 0, 5, 1};
  vSetWorldMatrix(world);
  const std::string s = DumpOf([] {
    vGlBegin(kGlPolygon);
    vGlVertex(CGPoint(1, 2, 3));
    vGlEnd();
  });
  EXPECT_EQ(s, "Poly 0,0,1.00, 2.00, 8.00\n");
}

TEST_F(DumpTest, BoxSolidWritesItsSixFacesAndRecordsTwelveTriangles) {
  // A 100 x 200 section swept 1000 along x: front and back in y-z planes.
  const CGPointArray front = Pts({{0, 0, 0}, {0, 100, 0}, {0, 100, 200}, {0, 0, 200}});
  const CGPointArray back = Pts({{1000, 0, 0}, {1000, 100, 0}, {1000, 100, 200}, {1000, 0, 200}});
  CRTriangleCache cache;
  vBeginTriangleCache(&cache);
  const std::string s = DumpOf([&] {
    vGlDumpTimber(3);
    CRSolid(&front, &back).vRender(kDrawFilled, 300.0, 0.0);
  });
  vBeginTriangleCache(nullptr);
  const auto lines = Lines(s);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "$Timber");
  EXPECT_EQ(lines[1], "Type 3");
  EXPECT_EQ(CountPrefix(lines, "Poly 0,0,"), 6);
  // Front cap first, exactly as given.
  EXPECT_EQ(lines[2], "Poly 0,0,0.00, 0.00, 0.00,0.00, 100.00, 0.00,0.00, 100.00, 200.00,0.00, 0.00, 200.00");
  EXPECT_EQ(cache.nGetTriangleCount(), 12);

  // Edges only: nothing is dumped and nothing recorded.
  CRTriangleCache edges;
  vBeginTriangleCache(&edges);
  const std::string e = DumpOf([&] { CRSolid(&front, &back).vRender(kDrawEdges, 300.0, 0.0); });
  vBeginTriangleCache(nullptr);
  EXPECT_EQ(e, "");
  EXPECT_EQ(edges.nGetTriangleCount(), 0);
}

TEST_F(DumpTest, FlatSolidOfThicknessZeroDrawsOnlyItsFront) {
  const CGPointArray plate = Pts({{0, 0, 0}, {500, 0, 0}, {500, 0, 300}, {0, 0, 300}});
  const std::string thin = DumpOf([&] { CRFlatSolid(&plate, nullptr).vRender(kDrawFilled, 0.0, 800.0, 0.0, 0.0); });
  EXPECT_EQ(CountPrefix(Lines(thin), "Poly"), 1);
  const std::string thick = DumpOf([&] { CRFlatSolid(&plate, nullptr).vRender(kDrawFilled, 20.0, 800.0, 0.0, 0.0); });
  // Front, back and four sides.
  EXPECT_EQ(CountPrefix(Lines(thick), "Poly"), 6);
}

TEST_F(DumpTest, FoldedOutlineIsDrawnOnePiecePerPlane) {
  // A member end folding around a corner: the plane x = 0 and the plane
  // x - z + 100 = 0; the two corner points belong to both pieces.
  const CGPointArray folded = Pts({{0, 0, 0}, {0, 100, 0}, {0, 100, 100}, {100, 100, 200}, {100, 0, 200}, {0, 0, 100}});
  const auto pieces = vSplitIntoPlanes(folded);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].GetSize(), 4);
  EXPECT_EQ(pieces[1].GetSize(), 4);
  const CGPointArray back = Pts({{0, 0, 0}, {0, 100, 0}, {0, 100, 100}, {100, 100, 200}, {100, 0, 200}, {0, 0, 100}});
  CGPointArray moved;
  for (int i = 0; i < back.GetSize(); ++i) moved.Add(back[i] + CGPoint(1000, 0, 0));
  const std::string s = DumpOf([&] { CRSolid(&folded, &moved).vRender(kDrawFilled, 300.0, 0.0); });
  // Two pieces at each end and six sides.
  EXPECT_EQ(CountPrefix(Lines(s), "Poly"), 10);
}

TEST(PlanDirection, TinyDifferencesGiveZeroAndAnglesAreNormalised) {
  EXPECT_EQ(dGetDirection(CGPoint(0, 0), CGPoint(0.00005, 0.00005)), 0.0);
  EXPECT_NEAR(dGetDirection(CGPoint(0, 0), CGPoint(0, -1)), 270.0, 1e-9);
  EXPECT_NEAR(dNormAngle360(-30.0), 330.0, 1e-12);
  EXPECT_NEAR(dNormAngle360(720.0), 0.0, 1e-12);
}

}  // namespace
