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

// A wall made by a command or a macro takes the defaults of the project it is
// made for, and knows that project before it is added; without a project the
// values are neutral. Another project's settings never leak in.
TEST(WallDefaults, FromTheProjectTheWallIsMadeFor) {
  CVogDoc doc;
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  doc.m_pWallType = pType;
  doc.vSetCommonShort(1, 3);      // reference side
  doc.vSetCommonShort(2, 0);      // direction
  doc.vSetCommonDouble(3, -150);  // bottom height
  doc.vSetCommonDouble(2, 2600);  // top height
  doc.vSetCommonDouble(30, 25);   // reference offset
  doc.vSetCommonDouble(31, 40);   // cavity difference
  CVogDoc other;
  other.vSetCommonDouble(2, 9999);
  struct Case {
    const char* pszWhat;
    CVogDoc* pDoc;
    CRWallType* pType;
    short nRef, nDir;
    double dBottom, dTop, dOffset, dCavity;
  };
  const Case cases[] = {
      {"the project's settings", &doc, pType, 3, 0, -150, 2600, 25, 40},
      {"no project", nullptr, nullptr, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRWall w;
    w.vSetDefaults(c.pDoc);
    EXPECT_EQ(w.pGetDoc(), c.pDoc);
    EXPECT_EQ(w.pGetWallType(), c.pType);
    EXPECT_EQ(w.nGetRef(), c.nRef);
    EXPECT_EQ(w.nGetDir(), c.nDir);
    for (int e = 0; e < 2; ++e) {
      EXPECT_DOUBLE_EQ(w.dGetHeight(e, 0), c.dBottom);
      EXPECT_DOUBLE_EQ(w.dGetHeight(e, 1), c.dTop);
    }
    EXPECT_DOUBLE_EQ(w.dGetWallOffset(), c.dOffset);
    EXPECT_DOUBLE_EQ(w.dGetCavityZdif(), c.dCavity);
  }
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
