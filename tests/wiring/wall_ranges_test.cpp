// The recalculation's wall-ranges step runs through the walls' document
// service that the root installs: a wall that takes its height from the roof
// follows the roof surface above it when the walls are recalculated.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

// A manual roof plane over x 0..4000, y 0..3000 whose surface rises from
// height 3000 along y = 0 at 20 degrees: height 3000 + y tan 20.
void vAddRoof(CVogDoc& doc) {
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);
  pPlane->vSetManual();
  CRRoofSurface* s = pPlane->pAddSurfaceAt(CGPoint(0, 0));
  s->vSetBaseEnd(CGPoint(4000, 0), pPlane->pGetLineAt(0));
  s->vSetPlaneAngle(20);
  s->vSetBaseHeight(0, 3000);
  s->vSetBaseHeight(1, 3000);
  s->vBuildFromPlane();
}

CRWall* pAddWall(CVogDoc& doc, CRWallType* pType, CGPoint a, CGPoint b) {
  auto* w = new CRWall;
  w->vSetDoc(&doc);
  w->vSetWallType(pType);
  w->vSetEnd(0, a);
  w->vSetEnd(1, b);
  for (int e = 0; e < 2; ++e) {
    w->vSetHeight(e, 0, 0.0);
    w->vSetHeight(e, 1, 2500.0);
  }
  doc.pGetWallAr()->Add(w);
  return w;
}

}  // namespace

TEST(WallRangesTest, RecalculatingTheWallsRunsTheWallRangesStep) {
  vInstallModel();
  auto doc = std::make_unique<CVogDoc>();
  vAddRoof(*doc);
  auto* pType = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
  doc->pGetWallTypeAr()->Add(pType);
  // Across the slope, from y 1000 to y 2000 at x 2000; another wall keeps its own height.
  CRWall* pUnder = pAddWall(*doc, pType, {2000, 1000}, {2000, 2000});
  pUnder->vSetHeightFromRoof(true);
  CRWall* pOwn = pAddWall(*doc, pType, {1000, 1000}, {1000, 2000});
  pOwn->vSetHeightFromRoof(false);
  ASSERT_EQ(pUnder->m_bUsePlaneHeight, 0);

  doc->vRecalc(2);  // the walls changed
  ASSERT_EQ(pUnder->m_bUsePlaneHeight, 1) << "the wall-ranges step ran";
  const double dTan20 = std::tan(20.0 * M_PI / 180.0);                 // 0.363970234
  EXPECT_NEAR(pUnder->m_dPlaneHeight[0], 3000 + 1000 * dTan20, 0.01);  // 3363.970
  EXPECT_NEAR(pUnder->m_dPlaneHeight[1], 3000 + 2000 * dTan20, 0.01);  // 3727.940
  EXPECT_EQ(pOwn->m_bUsePlaneHeight, 0);

  // A kind that does not touch walls or the roof leaves the ranges alone.
  pUnder->m_bUsePlaneHeight = 0;
  doc->vRecalc(3);
  EXPECT_EQ(pUnder->m_bUsePlaneHeight, 0);
}
