/*
 * Checks triangulating and merging of outlines against counts and areas that can be worked out by
 * hand. A simple outline of n points gives n - 2 triangles, and a hole adds its own points plus 2.
 * The triangulator and modeler cases read results from the objects, while the drawing cases let
 * OpenGL report what was drawn and so need a current context first.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gl_test_support.h"
#include "opengl/solids.h"
#include "opengl/tesselator.h"
#include "platform/exceptions.h"
#include "support/osmesa_context.h"

namespace {

int TriangleCount(const CGPointArray& outline, bool bSimplify = false) {
  CGTriangulator t;
  t.vTriangulate(outline, bSimplify);
  return t.nGetCount();
}

// The triangles the drawing tessellator really sends to OpenGL, counted in
// feedback mode.
int DrawnTriangles(const CGPointArray& outline, const std::vector<CGPointArray>* pHoles) {
  // A triangle takes 11 values, the token, the vertex count and 3 x 3 coordinates, so the 14
  // triangles of the largest case fill 154 of 65,536. On overflow glRenderMode returns -1, the
  // loop does not run and the count is 0.
  std::vector<GLfloat> buf(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
  glRenderMode(GL_FEEDBACK);
  // A culled triangle leaves no polygon token, so with culling the count would depend on the
  // winding.
  glDisable(GL_CULL_FACE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The outlines drawn here stay within 0 to 20, clear of the borders, where clipping could add
  // vertices or drop triangles.
  glOrtho(-50, 50, -50, 50, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  vDrawFace(outline, pHoles, kDrawFilled, 500.0, 0.0, CGPoint());
  const GLint n = glRenderMode(GL_RENDER);
  int nTriangles = 0;
  for (GLint i = 0; i < n;) {
    const auto token = static_cast<GLint>(buf[i]);
    if (token == GL_POLYGON_TOKEN) {
      const auto nVerts = static_cast<GLint>(buf[i + 1]);
      EXPECT_EQ(nVerts, 3) << "at " << i << " of " << n;
      ++nTriangles;
      i += 2 + nVerts * 3;
    } else {
      // The length of another token's record is not known here, so the walk stops instead of
      // reading coordinates as tokens.
      ADD_FAILURE() << "unexpected feedback token " << token << " at " << i << " of " << n;
      break;
    }
  }
  return nTriangles;
}

struct Case {
  const char* name;
  CGPointArray outline;
  int nTriangles;
};

TEST(Triangulator, CountsOfConvexAndConcaveOutlines) {
  const Case cases[] = {
      {"triangle", Pts({{0, 0}, {10, 0}, {0, 10}}), 1},
      {"square", Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 2},
      {"hexagon", Pts({{0, 0}, {10, 0}, {15, 8}, {10, 16}, {0, 16}, {-5, 8}}), 4},
      {"L shape", Pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), 4},
      {"comb", Pts({{0, 0}, {30, 0}, {30, 20}, {25, 20}, {25, 5}, {20, 5}, {20, 20}, {0, 20}}), 6},
      {"sloped roof face", Pts({{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}}), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(TriangleCount(c.outline), c.nTriangles) << c.name;
}

TEST(Triangulator, TrianglesCoverTheOutlineAndIndexingOutsideRaises) {
  CGTriangulator t;
  t.vTriangulate(Pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), false);
  double dArea = 0.0;
  for (int i = 0; i < t.nGetCount(); ++i) {
    const CGPointArray& tri = t.pGetTriangle(i);
    ASSERT_EQ(tri.GetSize(), 3);
    dArea +=
        std::fabs((tri[1].x - tri[0].x) * (tri[2].y - tri[0].y) - (tri[2].x - tri[0].x) * (tri[1].y - tri[0].y)) / 2;
  }
  // The L is 20 x 20 less 10 x 10. A gap lowers the sum and an overlap raises it, whatever the
  // winding, since each area is taken as positive.
  EXPECT_NEAR(dArea, 300.0, 1e-9);
  EXPECT_THROW(t.pGetTriangle(t.nGetCount()), CInvalidArgException);
  EXPECT_THROW(t.pGetTriangle(-1), CInvalidArgException);
}

TEST(Triangulator, SimplifyingRemovesRepeatedPointsAndSpikes) {
  // A square with a repeated corner and a spike running out and back along
  // the bottom edge's line.
  CGPointArray spiky = Pts({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {-8, 5}, {0, 5}});
  CGPointArray simplified = spiky;
  CGTriangulator::vSimplify(simplified);
  // The spike's tip and the repeated corner go; (0, 5) stays as a point of
  // the left edge.
  ASSERT_EQ(simplified.GetSize(), 5);
  for (int i = 0; i < simplified.GetSize(); ++i) EXPECT_GE(simplified[i].x, 0.0);
  // The 5 points left give 5 - 2 triangles, although (0, 5) lies on a straight edge.
  EXPECT_EQ(TriangleCount(spiky, true), 3);
}

TEST(Triangulator, SelfIntersectingOutlineUsesCombinedPoints) {
  // A bow tie: the crossing point is made by GLU and used by both triangles.
  CGTriangulator t;
  t.vTriangulate(Pts({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), false);
  ASSERT_EQ(t.nGetCount(), 2);
  int nCentre = 0;
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k)
      if (!t.pGetTriangle(i)[k].bDiffers(CGPoint(5, 5))) ++nCentre;
  // The diagonals cross at (5, 5), which is one corner of the left triangle and one of the right.
  EXPECT_EQ(nCentre, 2);
}

TEST(DrawingTessellator, ConvexConcaveAndHoledFacesInFeedback) {
  COffscreenGl gl;
  EXPECT_EQ(DrawnTriangles(Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), nullptr), 2);
  EXPECT_EQ(DrawnTriangles(Pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), nullptr), 4);
  const std::vector<CGPointArray> hole{Pts({{3, 3}, {3, 7}, {7, 7}, {7, 3}})};
  // With 4 outline points and 4 hole points this is 8 + 2 - 2; the two holes below give 12 + 4 -
  // 2.
  EXPECT_EQ(DrawnTriangles(Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), &hole), 8);
  const std::vector<CGPointArray> two{Pts({{1, 1}, {1, 4}, {4, 4}, {4, 1}}), Pts({{6, 6}, {6, 9}, {9, 9}, {9, 6}})};
  EXPECT_EQ(DrawnTriangles(Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), &two), 14);
}

TEST(SolidModeler, UnionOfOverlappingSquaresIsOneOutline) {
  CGSolidModeler m;
  CGPointArray result;
  m.vMergeOutline(Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {Pts({{5, 5}, {15, 5}, {15, 15}, {5, 15}})}, result);
  // The corners (10, 10) and (5, 5) vanish inside the union and the crossings (10, 5) and (5, 10)
  // join it, so 8 - 2 + 2.
  EXPECT_EQ(result.GetSize(), 8);
  // A contour that cancels the outline leaves nothing: the input comes back.
  const CGPointArray square = Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  CGPointArray reversed = square;
  reversed.vReverse();
  CGPointArray same;
  CGSolidModeler m2;
  m2.vMergeOutline(square, {reversed}, same);
  ASSERT_EQ(same.GetSize(), 4);
  // A plain reversal has (10, 0) at this index, so the check tells the outline from the contour.
  EXPECT_FALSE(same[2].bDiffers(CGPoint(10, 10)));
  CGPointArray alone;
  m2.vMergeOutline(square, {}, alone);
  EXPECT_EQ(alone.GetSize(), 4);
}

}  // namespace
