// A plane being placed takes in the document's planes whose free ends meet
// its own, and a limit line knows the surfaces whose base runs along it.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "geometry/rect.h"
#include "model/obarray.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

TEST(LimitJoinTest, APlacedPlaneTakesInThePlanesMeetingItsFreeEnds) {
  CVogDoc doc;
  // In the document: the back side of a 10 x 8 m rectangle, an open plane
  // with a surface on it; and an unrelated closed plane far away.
  auto* pBack = new CRRoofPlane;
  CRPlaneLimitLine* pBackLine = nullptr;
  pBack->nAddSegment(CGPoint(10000, 8000), CGPoint(0, 8000), &pBackLine);
  CRRoofSurface* pBackFace = pBack->pAddSurface(pBackLine, 45.0);
  ASSERT_NE(pBackFace, nullptr);
  pBack->vAdd(&doc);
  auto* pFar = new CRRoofPlane;
  const CGPoint f[4] = {{50000, 0}, {52000, 0}, {52000, 2000}, {50000, 2000}};
  for (int i = 0; i < 4; ++i) pFar->nAddSegment(f[i], f[(i + 1) % 4], nullptr);
  pFar->vAdd(&doc);
  // Being placed in the project, not yet in its list: the other three sides,
  // turned by nothing.
  CRRoofPlane placed(&doc);
  placed.nAddSegment(CGPoint(0, 8000), CGPoint(0, 0), nullptr);
  CRPlaneLimitLine* pFront = nullptr;
  placed.nAddSegment(CGPoint(0, 0), CGPoint(10000, 0), &pFront);
  placed.nAddSegment(CGPoint(10000, 0), CGPoint(10000, 8000), nullptr);
  ASSERT_NE(placed.pAddSurface(pFront, 45.0), nullptr);
  EXPECT_FALSE(placed.bIsClosed());
  placed.vBeginRotate();
  placed.vRotate(CGPoint(0, 0), 0.0);
  placed.vEndRotate();
  EXPECT_TRUE(placed.bIsClosed());
  EXPECT_EQ(placed.nGetLineCount(), 4);
  EXPECT_EQ(placed.nGetSurfaceCount(), 2);
  EXPECT_TRUE(placed.bHasSurface(pBackFace));
  EXPECT_EQ(pBackFace->pGetParent(), &placed);
  ASSERT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 1) << "the back plane is gone, the far one stays";
  EXPECT_EQ(doc.pGetRoofPlaneAr()->GetAt(0), pFar);
  CGPointArray poly;
  placed.nGetPolygon(poly);
  EXPECT_EQ(poly.GetSize(), 4);
}

TEST(LimitJoinTest, APlaneInTheDocumentJoinsNothingWhenTurned) {
  CVogDoc doc;
  auto* a = new CRRoofPlane;
  a->nAddSegment(CGPoint(0, 0), CGPoint(1000, 0), nullptr);
  a->vAdd(&doc);
  auto* b = new CRRoofPlane;
  b->nAddSegment(CGPoint(1000, 0), CGPoint(1000, 1000), nullptr);
  b->vAdd(&doc);
  a->vBeginRotate();
  a->vRotate(CGPoint(0, 0), 0.0);
  a->vEndRotate();
  EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 2);
}

TEST(LimitJoinTest, ALineCarriesTheSurfacesAlongIt) {
  CVogDoc doc;
  auto* p = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
  for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  p->vAdd(&doc);
  CRRoofSurface* s = p->pAddSurface(p->pGetLineAt(0), 30.0);
  EXPECT_TRUE(p->pGetLineAt(0)->bCarriesSurface(*s));
  EXPECT_FALSE(p->pGetLineAt(1)->bCarriesSurface(*s)) << "not parallel";
  EXPECT_FALSE(p->pGetLineAt(2)->bCarriesSurface(*s)) << "parallel, no shared end";
}

}  // namespace

namespace {

// Picking single points of a limit line toggles its ends in the point selection.
TEST(LimitPointPickTest, ARectangleTakesTheEndsInsideItAndAClickTheNearerEndWithin500) {
  CVogDoc doc;
  auto* pPlane = new CRRoofPlane;
  CRPlaneLimitLine* pLine = nullptr;
  pPlane->nAddSegment(CGPoint(0, 0), CGPoint(10000, 0), &pLine);
  pPlane->vAdd(&doc);
  auto* pSel = new CRSelPntAr;
  doc.vSetSelection(pSel);
  const auto picked = [&] {
    std::vector<int> out;
    for (int i = 0; i < pSel->GetSize(); ++i) {
      EXPECT_EQ(pSel->pGetSelPnt(i)->m_pObj, pLine);
      out.push_back(pSel->pGetSelPnt(i)->m_nPnt);
    }
    return out;
  };
  pLine->vSelectPntsInRect(CGRect(CGPoint(-100, -100), CGPoint(100, 100)));
  EXPECT_EQ(picked(), std::vector<int>{0});
  pLine->vSelectPntsInRect(CGRect(CGPoint(-100, -100), CGPoint(10100, 100)));
  EXPECT_EQ(picked(), std::vector<int>{1}) << "the start is let go again, the end taken";
  pSel->vRemoveAll();
  struct Case {
    CGPoint click;
    std::vector<int> want;
  };
  const Case cases[] = {
      {CGPoint(499, 0), {0}},
      {CGPoint(9600, 0), {1}},
      {CGPoint(5000, 0), {}},  // both ends too far
      {CGPoint(0, 500), {}},   // 500 is not within
  };
  for (const Case& c : cases) {
    pLine->vSelectNearestPnt(c.click);
    EXPECT_EQ(picked(), c.want) << c.click.x << "," << c.click.y;
    pSel->vRemoveAll();
  }
}

}  // namespace

// The plane's line along a direction from one of its ends: the first line in
// order that ends at the point and runs either way along the direction.
TEST(LimitLineAlongTest, TheFirstLineEndingAtThePointAndRunningAlongTheDirection) {
  CRRoofPlane plane;
  const CGPoint c[4] = {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 8000), CGPoint(0, 8000)};
  for (int i = 0; i < 4; ++i) plane.nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  struct Case {
    CGPoint p;
    double dDirection;
    bool bFound;
    CGPoint start;
    CGPoint end;
    const char* what;
  };
  const Case cases[] = {
      {CGPoint(0, 0), 0, true, c[0], c[1], "the front line from its start"},
      {CGPoint(10000.4, 0.3), 180, true, c[0], c[1], "from its end, against its direction, within 0.5"},
      {CGPoint(10000, 0), 90.004, true, c[1], c[2], "the side line, within 0.005 degrees"},
      {CGPoint(0, 0), 270, true, c[3], c[0], "the closing line, which ends at the point"},
      {CGPoint(0, 0), 360, true, c[0], c[1], "a full turn is the same direction"},
      {CGPoint(0, 0), 45, false, CGPoint(), CGPoint(), "no line along a diagonal"},
      {CGPoint(0, 0), 0.01, false, CGPoint(), CGPoint(), "beyond 0.005 degrees"},
      {CGPoint(5000, 0), 0, false, CGPoint(), CGPoint(), "a point inside a line is no end"},
      {CGPoint(0.6, 0), 0, false, CGPoint(), CGPoint(), "beyond 0.5 of the end"},
  };
  for (const Case& k : cases) {
    CGPoint a(-1, -1);
    CGPoint b(-1, -1);
    const CRPlaneLimitLine* pLine = plane.pLineAlong(k.p, k.dDirection, a, b);
    ASSERT_EQ(pLine != nullptr, k.bFound) << k.what;
    if (!pLine) continue;
    EXPECT_TRUE(a.bSame2D(k.start) && b.bSame2D(k.end)) << k.what;
  }
}
