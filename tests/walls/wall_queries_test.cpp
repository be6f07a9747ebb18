// Whether a wall type is in use, and the wall height at a plan point.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "platform/service.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_queries.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

TEST(WallTypeUsed, OnlyAWallStillInTheProjectCounts) {
  CVogDoc doc;
  auto* pOuter = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  auto* pInner = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
  doc.pGetWallTypeAr()->Add(pOuter);
  doc.pGetWallTypeAr()->Add(pInner);
  AddWall(doc, pOuter, {0, 0}, {5000, 0});
  CRWall* pGone = AddWall(doc, pInner, {0, 0}, {0, 4000});
  EXPECT_TRUE(bIsWallTypeUsed(doc, pOuter));
  EXPECT_TRUE(bIsWallTypeUsed(doc, pInner));
  EXPECT_FALSE(bIsWallTypeUsed(doc, nullptr));
  doc.pGetWallAr()->RemoveAt(1);
  delete pGone;
  EXPECT_FALSE(bIsWallTypeUsed(doc, pInner)) << "its only wall was deleted";
  EXPECT_TRUE(bIsWallTypeUsed(doc, pOuter));
}

// The plan view's pick: one wall wherever the point is.
class CPickedWall final : public CRWallViewServices {
 public:
  CRWall* pWallAt(CVogDoc&, const CGPoint&) override { return m_pWall; }
  CRWall* m_pWall = nullptr;
};

TEST(WallHeightAt, TheNearerEndsTopAndTheEndPointOnATie) {
  CVogDoc doc;
  doc.vSetCommonDouble(2, 2400);
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  CRWall* w = AddWall(doc, pType, {0, 0}, {4000, 0});
  w->vSetHeight(0, 1, 2600);
  w->vSetHeight(1, 1, 2800);
  CPickedWall views;
  EXPECT_DOUBLE_EQ(dGetWallHeightAt(doc, CGPoint(1000, 0)), 2400) << "no plan view: the project's wall height";
  const TRServiceScope<CRWallViewServices> scope(&views);
  EXPECT_DOUBLE_EQ(dGetWallHeightAt(doc, CGPoint(1000, 0)), 2400) << "no wall there";
  views.m_pWall = w;
  EXPECT_DOUBLE_EQ(dGetWallHeightAt(doc, CGPoint(1000, 0)), 2600);
  EXPECT_DOUBLE_EQ(dGetWallHeightAt(doc, CGPoint(3000, 0)), 2800);
  EXPECT_DOUBLE_EQ(dGetWallHeightAt(doc, CGPoint(2000, 0)), 2800) << "half way: the end point";
}

}  // namespace
