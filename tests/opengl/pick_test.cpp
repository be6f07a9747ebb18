#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "gl_test_support.h"
#include "opengl/pick.h"
#include "support/osmesa_context.h"

namespace {

const double kPickIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

CRMathPlane Ray(const CGPoint& p, const CGPoint& d) {
  CRMathPlane r;
  r.m_Point = p;
  r.m_Normal = d;
  return r;
}

// Two members, each one horizontal square at its own height, and a wall
// triangle drawn outside any member; recorded through the drawing path.
class PickFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    vSetWorldMatrix(kPickIdentity);
    vClearTriangleCache(m_cache);
    vBeginTriangleCache(&m_cache);
    nGlPolygon(Pts({{0, 0, 0}, {0, 50, 0}, {50, 0, 0}}));  // no member
    vSetTriangleKey(&m_low);
    nGlPolygon(Pts({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}}));
    vSetTriangleKey(&m_high);
    nGlPolygon(Pts({{0, 0, 200}, {100, 0, 200}, {100, 100, 200}, {0, 100, 200}}));
    vSetTriangleKey(&m_low);  // a second pass of the same member
    nGlPolygon(Pts({{200, 0, 100}, {300, 0, 100}, {300, 100, 100}}));
    vSetTriangleKey(nullptr);
    vBeginTriangleCache(nullptr);
  }
  COffscreenGl m_gl;
  CRTriangleCache m_cache;
  int m_low = 0, m_high = 0;
};

TEST_F(PickFixture, MembersKeepTheirTrianglesAcrossPasses) {
  EXPECT_EQ(m_cache.m_Map.at(&m_low).size(), 3u);
  EXPECT_EQ(m_cache.m_Map.at(&m_high).size(), 2u);
  EXPECT_EQ(m_cache.m_Map.at(nullptr).size(), 1u);
}

TEST_F(PickFixture, RaysFindTheMemberUnderThem) {
  struct {
    const char* name;
    CRMathPlane ray;
    const void* expected;
  } cases[] = {
      {"down through both squares", Ray({50, 50, 1000}, {0, 0, -1}), &m_high},
      {"from between the squares", Ray({50, 50, 150}, {0, 0, -1}), &m_low},
      {"second pass of the low member", Ray({280, 10, 1000}, {0, 0, -1}), &m_low},
      {"triangle outside any member is never returned", Ray({10, 10, 50}, {0, 0, -1}), nullptr},
      {"beside everything", Ray({500, 500, 1000}, {0, 0, -1}), nullptr},
      {"parallel to the squares", Ray({-10, 50, 100}, {1, 0, 0}), nullptr},
      {"squares behind the start", Ray({50, 50, 1000}, {0, 0, 1}), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(pFindMemberOnRay(m_cache, c.ray), c.expected) << c.name;
}

TEST_F(PickFixture, FrustumFindsTheVertexNearestToItsNearPlane) {
  // A box around x, y in [-1, 120], looking down from z = 1000: the near
  // plane faces down, the four sides face inwards.
  const CRMathPlane planes[5] = {
      CRMathPlane(CGPoint(0, 0, -1), CGPoint(0, 0, 1000)), CRMathPlane(CGPoint(1, 0, 0), CGPoint(-1, 0, 0)),
      CRMathPlane(CGPoint(-1, 0, 0), CGPoint(120, 0, 0)),  CRMathPlane(CGPoint(0, 1, 0), CGPoint(0, -1, 0)),
      CRMathPlane(CGPoint(0, -1, 0), CGPoint(0, 120, 0)),
  };
  CGPoint v;
  ASSERT_TRUE(bFindVertexInFrustum(m_cache, planes, v));
  EXPECT_DOUBLE_EQ(v.z, 200.0);
  const CRMathPlane empty[5] = {
      CRMathPlane(CGPoint(0, 0, -1), CGPoint(0, 0, 1000)), CRMathPlane(CGPoint(1, 0, 0), CGPoint(400, 0, 0)),
      CRMathPlane(CGPoint(-1, 0, 0), CGPoint(500, 0, 0)),  CRMathPlane(CGPoint(0, 1, 0), CGPoint(0, -1, 0)),
      CRMathPlane(CGPoint(0, -1, 0), CGPoint(0, 120, 0)),
  };
  EXPECT_FALSE(bFindVertexInFrustum(m_cache, empty, v));
}

TEST(Projector, ClearedProjectorGivesTheRayAlongX) {
  CRGlProjector p;
  p.vClear();
  CRMathPlane ray;
  p.vGetPickRay(10, 10, ray);
  EXPECT_FALSE(ray.m_Point.bDiffers(CGPoint(0, 0, 0)));
  EXPECT_FALSE(ray.m_Normal.bDiffers(CGPoint(1, 0, 0)));
}

TEST(Projector, PickRayThroughTheWindowCentreRunsAlongTheViewAxis) {
  COffscreenGl gl(100, 80);
  glViewport(0, 0, 100, 80);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, 100.0 / 80.0, 0.1, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(0, 0, -5);
  const CRGlProjector p(CRWindowRect{0, 0, 100, 80});
  CRMathPlane ray;
  p.vGetPickRay(50, 40, ray);
  EXPECT_NEAR(ray.m_Normal.z, -1.0, 1e-6);
  EXPECT_NEAR(ray.m_Point.x, 0.0, 1e-6);
  EXPECT_NEAR(ray.m_Point.z, 5.0 - 0.1, 1e-6);
  // The origin of the model lies at the window depth of 5 units in front.
  const double d = p.dGetWindowDepth(CGPoint(0, 0, 0));
  EXPECT_GT(d, 0.9);
  EXPECT_LT(d, 1.0);
  // A ray left of the centre points to the left.
  p.vGetPickRay(10, 40, ray);
  EXPECT_LT(ray.m_Normal.x, 0.0);
}

TEST(Vectors, RejectKeepsThePerpendicularPart) {
  const CGPoint r = vReject(CGPoint(3, 4, 5), CGPoint(0, 0, 2));
  EXPECT_FALSE(r.bDiffers(CGPoint(3, 4, 0)));
}

}  // namespace

namespace {

TEST(ZoomWindow, FittingEyeLooksAtTheQuadrilateralFromTheFieldOfViewDistance) {
  // A 2 x 2 square in the plane z = 0, corners left-top, right-top, left-bottom, right-bottom.
  const CGPoint p[4] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
  const CGPoint eye = pntFittingEye(p);
  EXPECT_NEAR(eye.x, 0.0, 1e-12);
  EXPECT_NEAR(eye.y, 0.0, 1e-12);
  // Half the height (1) fills 20 degrees: 1 / tan 20 in front of the square.
  EXPECT_NEAR(std::fabs(eye.z), 1.0 / std::tan(20.0 * 3.14159265359 / 180.0), 1e-9);
  EXPECT_FALSE(vClampLength(CGPoint(3, 4, 0), 2.5).bDiffers(CGPoint(1.5, 2, 0)));
  EXPECT_FALSE(vClampLength(CGPoint(3, 4, 0), 10).bDiffers(CGPoint(3, 4, 0)));
}

TEST(ZoomWindow, FrustumOfFourRaysHoldsWhatLiesBetweenThem) {
  // Parallel rays down the -z axis through the corners of [0, 10] x [0, 10].
  auto ray = [](double x, double y) {
    CRMathPlane r;
    r.m_Point = CGPoint(x, y, 100);
    r.m_Normal = CGPoint(0, 0, -1);
    return r;
  };
  CRMathPlane planes[5];
  // Window corners: right-bottom (10, 0), left-bottom (0, 0), left-top (0, 10), right-top (10, 10).
  vFrustumPlanes(ray(10, 0), ray(0, 0), ray(0, 10), ray(10, 10), planes);
  EXPECT_TRUE(bInsideFrustum(planes, CGPoint(5, 5, 0)));
  EXPECT_FALSE(bInsideFrustum(planes, CGPoint(15, 5, 0)));
  EXPECT_FALSE(bInsideFrustum(planes, CGPoint(5, -1, 0)));
  EXPECT_FALSE(bInsideFrustum(planes, CGPoint(5, 5, 200)));  // behind the near plane
}

}  // namespace
