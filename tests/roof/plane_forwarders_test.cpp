// What a roof plane answers over its surfaces: the points where a segment
// hits the surfaces' lines (lifted onto each surface) and the surface line
// that two segments both cross. Worked on the 10 x 8 m gable with 45 degree
// faces from eaves at height 0 (ridge along y 4000 at 4000).
#include <gtest/gtest.h>

#include <vector>

#include "roof_fixtures.h"

namespace plane_forwarders_test {

class PlaneForwarders : public ::testing::Test {
 protected:
  PlaneForwarders() {
    rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    m_pPlane = m_doc.pGetRoofPlaneAr()->pGetAt(0);
  }
  CVogDoc m_doc;
  CRRoofPlane* m_pPlane = nullptr;
};

TEST_F(PlaneForwarders, EachSurfaceHitGivesItsPointOnTheSurface) {
  struct Case {
    const char* what;
    CGPoint a, b;
    std::vector<CGPoint> hits;
  };
  const Case cases[] = {
      {"across the south eaves", {3000, -1000}, {3000, 2000}, {{3000, 0, 0}}},
      {"across the ridge: both faces", {3000, 3000}, {3000, 5000}, {{3000, 4000, 4000}, {3000, 4000, 4000}}},
      {"inside the south face", {3000, 1000}, {3000, 2000}, {}},
      {"beside the roof", {-3000, -1000}, {-3000, 9000}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGPointArray out;
    m_pPlane->vCrossingPnts(c.a, c.b, out);
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.hits.size()));
    for (int i = 0; i < out.GetSize(); ++i) {
      EXPECT_NEAR(out[i].x, c.hits[static_cast<size_t>(i)].x, 1e-3);
      EXPECT_NEAR(out[i].y, c.hits[static_cast<size_t>(i)].y, 1e-3);
      EXPECT_NEAR(out[i].z, c.hits[static_cast<size_t>(i)].z, 1e-3);
    }
  }
}

TEST_F(PlaneForwarders, TheLineTwoSegmentsBothCross) {
  CRRoofSurfaceLine* eaves =
      m_pPlane->pFindSurfaceLine(CGPoint(2000, -500), CGPoint(2000, 500), CGPoint(7000, -500), CGPoint(7000, 500));
  ASSERT_NE(eaves, nullptr);
  EXPECT_EQ(eaves->pGetSurface(), m_pPlane->pGetSurface(0));
  EXPECT_NEAR(eaves->m_Pnt1.y, 0, 1e-6);
  EXPECT_NEAR(eaves->m_Pnt2.y, 0, 1e-6);
  // One segment over the eaves, the other over the ridge: no line is crossed by both.
  EXPECT_EQ(
      m_pPlane->pFindSurfaceLine(CGPoint(2000, -500), CGPoint(2000, 500), CGPoint(7000, 3500), CGPoint(7000, 4500)),
      nullptr);
}

}  // namespace plane_forwarders_test
