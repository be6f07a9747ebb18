#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "opengl/profile.h"

namespace {

TEST(Profile, RoundBarIsEighteenPointsAroundItsCentre) {
  CRProfile p;
  ASSERT_TRUE(p.bReadProfile("0,2,50"));
  EXPECT_EQ(p.m_nKind, CRProfile::kRoundBar);
  ASSERT_EQ(p.m_aOuter.GetSize(), 18);
  EXPECT_FALSE(p.m_aOuter[0].bDiffers(CGPoint(0, 100, -50)));
  for (int i = 0; i < 18; ++i) EXPECT_NEAR(p.m_aOuter[i].dDist3D(CGPoint(0, 50, -50)), 50.0, 1e-9) << i;
  EXPECT_TRUE(p.m_aInner.IsEmpty());
  EXPECT_NEAR(p.dGetProfileWidth(), 100.0, 1e-9);
}

TEST(Profile, HollowSectionHasItsInnerRectangleInsideByTheWall) {
  CRProfile p;
  ASSERT_TRUE(p.bReadProfile("0, 4, 100, 200, 10"));
  ASSERT_EQ(p.m_aOuter.GetSize(), 4);
  ASSERT_EQ(p.m_aInner.GetSize(), 4);
  EXPECT_FALSE(p.m_aOuter[0].bDiffers(CGPoint(0, 0, -200)));
  EXPECT_FALSE(p.m_aOuter[2].bDiffers(CGPoint(0, 100, 0)));
  EXPECT_FALSE(p.m_aInner[0].bDiffers(CGPoint(0, 10, -190)));
  EXPECT_FALSE(p.m_aInner[2].bDiffers(CGPoint(0, 90, -10)));
  EXPECT_NEAR(p.dGetProfileExtent(2), 200.0, 1e-9);
}

TEST(Profile, TextsThatAreRefused) {
  const char* bad[] = {"", "0", "0,4,100,200", "0,2", "0,3,50", "0,7,1,2,3", "0,2,nan", "0,2,1e999"};
  for (const char* s : bad) {
    CRProfile p;
    EXPECT_FALSE(p.bReadProfile(s)) << s;
    EXPECT_TRUE(p.m_aOuter.IsEmpty()) << s;
  }
  CRProfile poly;
  ASSERT_TRUE(poly.bReadProfile("0,1,0,0,40,0,40,-80,7"));  // the odd last field is dropped
  EXPECT_EQ(poly.m_aOuter.GetSize(), 3);
  CRProfile none;
  EXPECT_TRUE(none.bReadProfile("0,1"));
  EXPECT_EQ(none.m_aOuter.GetSize(), 0);
  EXPECT_EQ(none.dGetProfileWidth(), 0.0);
}

TEST(Profile, OnALineTheTopPointSitsOnTheLine) {
  CRProfile p;
  ASSERT_TRUE(p.bReadProfile("0,4,60,120,5"));
  CGPointArray out;
  // A vertical reference line in the x-y sense: x = 500 for every y.
  p.vGetProfileOnLine(CGLine(CGPoint(500, 0, 0), CGPoint(500, 1000, 0)), 0.0, 60.0, out);
  ASSERT_EQ(out.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i].x, 500.0, 1e-9) << i;
  double zMax = out[0].z;
  for (int i = 1; i < 4; ++i) zMax = std::max(zMax, out[i].z);
  EXPECT_NEAR(zMax, 0.0, 1e-9);
}

}  // namespace

#include <GL/gl.h>

#include "gl_test_support.h"
#include "opengl/profile_solid.h"
#include "support/osmesa_context.h"

namespace {

TEST(ProfileSolid, RectangularSectionIsCarriedFromTheStartCutToTheEndCut) {
  // A horizontal member 1000 long and 200 high in the truss plane; its start
  // cut is the first edge, its end cut the third.
  const CGPointArray member = Pts({{0, 0, 200}, {0, 0, 0}, {1000, 0, 0}, {1000, 0, 200}});
  CRProfile p;
  ASSERT_TRUE(p.bReadProfile("0,4,45,100,5"));
  CGPointArray front, back;
  vBuildSweptOutlines(member, p.m_aOuter, front, back);
  ASSERT_EQ(front.GetSize(), 4);
  ASSERT_EQ(back.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(front[i].x, 0.0, 1e-9) << i;
    EXPECT_NEAR(back[i].x, 1000.0, 1e-9) << i;
    // Hung from the member's top edge: 100 deep below z = 200.
    EXPECT_GE(front[i].z, 100.0 - 1e-9) << i;
    EXPECT_LE(front[i].z, 200.0 + 1e-9) << i;
    EXPECT_DOUBLE_EQ(front[i].y, back[i].y) << i;
  }
  // A member outline without side edges gives nothing.
  CGPointArray none1, none2;
  vBuildSweptOutlines(Pts({{0, 0, 0}, {0, 0, 100}}), p.m_aOuter, none1, none2);
  EXPECT_TRUE(none1.IsEmpty());
}

// A start cut stepped at half height (a fold along the member) and a straight
// end cut: the solid folds with the start cut, and both outlines keep one
// point for another.
TEST(ProfileSolid, SteppedCutFoldsTheSolid) {
  const CGPointArray member =
      Pts({{0, 0, 0}, {0, 0, -100}, {50, 0, -100}, {50, 0, -200}, {1000, 0, -200}, {1000, 0, 0}});
  CGPointArray rect;
  CRProfile::vRectangle(40, 200, rect);
  CGPointArray front, back;
  vBuildSweptOutlines(member, rect, front, back);
  ASSERT_EQ(front.GetSize(), back.GetSize());
  // Four corners, two contour points at the fold's level, each folding twice.
  ASSERT_EQ(front.GetSize(), 8);
  int nAtFold = 0;
  for (int i = 0; i < front.GetSize(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(back[i].x, 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(front[i].y, back[i].y);
    EXPECT_NEAR(front[i].z, back[i].z, 1e-9);
    // Above the step the cut is at x = 0, below it at x = 50.
    if (front[i].z > -99.0) EXPECT_NEAR(front[i].x, 0.0, 1e-9);
    if (front[i].z < -101.0) EXPECT_NEAR(front[i].x, 50.0, 1e-9);
    if (std::fabs(front[i].z + 100.0) < 1e-9) ++nAtFold;
  }
  EXPECT_EQ(nAtFold, 4);
  // The fold runs along the member: its two ends follow each other.
  for (int i = 0; i + 1 < front.GetSize(); ++i)
    if (std::fabs(front[i].z + 100.0) < 1e-9 && std::fabs(front[i + 1].z + 100.0) < 1e-9)
      EXPECT_NEAR(std::fabs(front[i].x - front[i + 1].x), 50.0, 1e-9);
}

TEST(ProfileSolid, TubeIsHollowAndDumpedWithItsCaps) {
  COffscreenGl gl;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  vSetWorldMatrix(kIdentity);
  const CGPointArray member = Pts({{0, 0, 200}, {0, 0, 0}, {1000, 0, 0}, {1000, 0, 200}});
  CRProfile tube;
  ASSERT_TRUE(tube.bReadProfile("0,3,50,5"));
  const std::string s = DumpOf([&] { vDrawProfileSolid(tube, member, 45.0, true, true); });
  // Two caps (each outer with its inner contour) and 18 outer sides drawn
  // facing out and in.
  EXPECT_EQ(CountPrefix(Lines(s), "Poly"), 2 + 2 * 18);
  EXPECT_EQ(nGetLineColor(), kDefaultLineColor);
}

}  // namespace
