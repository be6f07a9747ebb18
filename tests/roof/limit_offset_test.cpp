// Offsetting a limit line sideways: the surfaces on it move with it and their
// eaves heights follow the slope, a collinear neighbour gets a bridging line,
// and a surface carried by another line too stays on that one.
#include <gtest/gtest.h>

#include <cmath>

#include "document/vogdoc.h"
#include "roof/limit_line.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace limit_offset_test {

// A 10 x 8 m rectangle plane; line 0 runs from (0, 0) to (10000, 0).
CRRoofPlane* AddRect(CVogDoc& doc) {
  auto* p = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
  for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  p->vAdd(&doc);
  return p;
}

void Offset(CRPlaneLimitLine& line, double dAngle, double dDist) {
  line.vBeginMove();
  line.vOffset(dAngle, dDist);
  line.vEndMove();
}

struct OffsetCase {
  const char* name;
  bool bCombined;
  double dSlope;
  double dAngle;  // direction of the offset
  double dDist;
  double dLineY;  // where the eaves line lies afterwards
  double dEaves;  // the surface's base heights afterwards (from 0)
};

TEST(LimitLineOffset, EavesLineMovesAndItsHeightFollowsTheSlope) {
  const OffsetCase cases[] = {
      // Into the surface: the eaves climb the slope.
      {"inward 45", true, 45.0, 90.0, 1000.0, 1000.0, 1000.0},
      {"inward 30", true, 30.0, 90.0, 600.0, 600.0, 600.0 * std::tan(30.0 * M_PI / 180.0)},
      // Out of it: they drop.
      {"outward 45", true, 45.0, 270.0, 500.0, -500.0, -500.0},
      {"outward, manual plane", false, 45.0, 270.0, 500.0, -500.0, -500.0},
      // A direction beyond a whole turn is the same direction.
      {"inward, 450 degrees", true, 45.0, 450.0, 200.0, 200.0, 200.0},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    CRRoofPlane* p = AddRect(doc);
    CRPlaneLimitLine* eaves = p->pGetLineAt(0);
    ASSERT_NE(eaves, nullptr);
    CRRoofSurface* s = p->pAddSurface(eaves, c.dSlope);
    ASSERT_NE(s, nullptr);
    if (!c.bCombined) p->vSetManual();
    s->vSetBaseHeight(0, 0);
    s->vSetBaseHeight(1, 0);
    Offset(*eaves, c.dAngle, c.dDist);
    EXPECT_NEAR(eaves->m_Pnt1.y, c.dLineY, 1e-6);
    EXPECT_NEAR(eaves->m_Pnt2.y, c.dLineY, 1e-6);
    EXPECT_EQ(p->nGetLineCount(), 4) << "perpendicular neighbours need no bridge";
    // The neighbours follow the moved ends.
    EXPECT_TRUE(eaves->m_pNext->m_Pnt1.bSame2D(eaves->m_Pnt2));
    EXPECT_TRUE(eaves->m_pPrev->m_Pnt2.bSame2D(eaves->m_Pnt1));
    EXPECT_NEAR(s->dGetBaseHeight(0), c.dEaves, 1e-6);
    EXPECT_NEAR(s->dGetBaseHeight(1), c.dEaves, 1e-6);
    EXPECT_EQ(s->m_pBase1Line, eaves);
  }
}

TEST(LimitLineOffset, ACollinearNeighbourGetsABridgeAndHeightsStay) {
  CVogDoc doc;
  // The front side in two collinear pieces: (0,0)-(5000,0) and (5000,0)-(10000,0).
  auto* p = new CRRoofPlane;
  const CGPoint c[5] = {{0, 0}, {5000, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
  for (int i = 0; i < 5; ++i) p->nAddSegment(c[i], c[(i + 1) % 5], nullptr);
  p->vAdd(&doc);
  CRPlaneLimitLine* right = nullptr;
  for (int i = 0; i < p->nGetLineCount(); ++i)
    if (p->pGetLineAt(i)->m_Pnt1.bSame2D(CGPoint(5000, 0))) right = p->pGetLineAt(i);
  ASSERT_NE(right, nullptr) << "the pieces stay apart";
  CRPlaneLimitLine* left = right->m_pPrev;
  ASSERT_NE(left, nullptr);
  CRRoofSurface* s = p->pAddSurface(right, 45.0);
  ASSERT_NE(s, nullptr);
  p->vSetManual();
  s->vSetBaseHeight(0, 0);
  s->vSetBaseHeight(1, 0);
  const int nBefore = p->nGetLineCount();
  Offset(*right, 90.0, 1000.0);
  ASSERT_EQ(p->nGetLineCount(), nBefore + 1);
  CRPlaneLimitLine* bridge = right->m_pPrev;
  ASSERT_NE(bridge, left);
  EXPECT_EQ(bridge->m_pPrev, left);
  EXPECT_EQ(left->m_pNext, bridge);
  EXPECT_TRUE(bridge->m_Pnt1.bSame2D(CGPoint(5000, 0)));
  EXPECT_TRUE(bridge->m_Pnt2.bSame2D(CGPoint(5000, 1000)));
  EXPECT_TRUE(left->m_Pnt2.bSame2D(CGPoint(5000, 0))) << "the collinear neighbour stays put";
  EXPECT_TRUE(right->m_Pnt2.bSame2D(CGPoint(10000, 1000)));
  EXPECT_NEAR(s->dGetBaseHeight(0), 0.0, 1e-9) << "a bridged offset leaves the heights";
  EXPECT_NEAR(s->dGetBaseHeight(1), 0.0, 1e-9);
}

TEST(LimitLineOffset, TheLineNeedsAnArmedMove) {
  CVogDoc doc;
  CRRoofPlane* p = AddRect(doc);
  CRPlaneLimitLine* eaves = p->pGetLineAt(0);
  eaves->vOffset(90.0, 1000.0);
  EXPECT_NEAR(eaves->m_Pnt1.y, 0.0, 1e-9) << "without a begun edit the line stays";
}

}  // namespace limit_offset_test
