// The louvre-hip face: a four-sided face with a level line beyond each end of
// its base line and a line in front of it; and the ray probe over the roof
// lines that finds those lines.
#include "roof/louvre_hip_face.h"

#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof_fixtures.h"

namespace {

using rooftest::Roof;

// The surface of the plane whose base line starts at the point.
CRRoofSurface* SurfaceFrom(CVogDoc& doc, const CGPoint& s) {
  CRRoofPlane* p = doc.pGetRoofPlaneAr()->pGetAt(0);
  for (int i = 0; i < p->nGetSurfaceCount(); ++i) {
    CGPoint b;
    p->pGetSurface(i)->vGetBaseStart(b);
    if (b.bSame2D(s)) return p->pGetSurface(i);
  }
  return nullptr;
}

TEST(RoofLineProbe, TheNearestLineAlongTheRay) {
  // A hip roof over 10 x 8 m, faces at 45 degrees: the ridge from (4000, 4000) to (6000, 4000) at 4000.
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  struct Case {
    const char* what;
    CGPoint from;
    double dDirection;
    bool bHit;
    double dZ;  // the height of the line found, at both ends
  };
  const Case cases[] = {
      {"north from the south eaves' middle meets the ridge", {5000, 10}, 90, true, 4000},
      {"south from inside meets the south eaves", {5000, 10}, 270, true, 0},
      {"west from outside the roof", {-100, 4000}, 180, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRRoofSurfaceLine* pLine = nullptr;
    CRRoofSurface* s = pNearestSurface(&doc, c.from, c.dDirection, &pLine);
    if (!c.bHit) {
      EXPECT_EQ(s, nullptr);
      EXPECT_EQ(pLine, nullptr);
      continue;
    }
    ASSERT_NE(s, nullptr);
    ASSERT_NE(pLine, nullptr);
    EXPECT_NEAR(pLine->m_Pnt1.z, c.dZ, 1e-3);
    EXPECT_NEAR(pLine->m_Pnt2.z, c.dZ, 1e-3);
  }
}

TEST(LouvreHipFace, AFourSidedFaceBetweenLevelLines) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* south = SurfaceFrom(doc, CGPoint(0, 0));
  ASSERT_NE(south, nullptr);
  CRLouvreHipFace face(&doc);
  EXPECT_TRUE(CRLouvreHipFace::bMoreThanThreeLines(*south));
  ASSERT_TRUE(face.bFind(*south)) << "the side eaves beyond both ends are level";
  CGPoint s, e, c1, c2;
  face.vGetCorners(s, e, c1, c2);
  EXPECT_TRUE(s.bSame2D(CGPoint(0, 0)));
  EXPECT_TRUE(e.bSame2D(CGPoint(10000, 0)));
  EXPECT_TRUE(c1.bSame2D(CGPoint(6000, 4000)));
  EXPECT_TRUE(c2.bSame2D(CGPoint(4000, 4000)));
  EXPECT_NEAR(face.m_dDirection, 0, 1e-9);
  // A hip end is a triangle.
  CRRoofSurface* east = SurfaceFrom(doc, CGPoint(10000, 0));
  ASSERT_NE(east, nullptr);
  EXPECT_FALSE(face.bFind(*east));
}

TEST(LouvreHipFace, ARisingLineBeyondTheBaseEndIsNoSideLine) {
  // A gable: beyond the south face's ends lie the rising verges.
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kGable);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* south = SurfaceFrom(doc, CGPoint(0, 0));
  ASSERT_NE(south, nullptr);
  CRLouvreHipFace face(&doc);
  EXPECT_FALSE(face.bFind(*south));
  EXPECT_EQ(face.m_pSideLine, nullptr);
}

}  // namespace
