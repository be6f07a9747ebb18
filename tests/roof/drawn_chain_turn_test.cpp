// A closed chain of limit lines running clockwise is turned counter-clockwise
// with the base lines of its surfaces: each surface stays on its side, keeps
// its pitch and its heights at the same points, and now rises towards the
// inside. Open and counter-clockwise chains, and chains read from a file,
// stay as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/version_table.h"
#include "roof_fixtures.h"
#include "support/archive_io.h"

namespace {

bool bTurnedSamePlan(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01;
}

// The chain's lines as (start, end) pairs in chain order from its first line.
std::vector<std::pair<CGPoint, CGPoint>> ChainSides(const CRRoofPlane& p) {
  std::vector<std::pair<CGPoint, CGPoint>> out;
  const CRPlaneLimitLine* first = p.m_LimitArea.pGetLine(0);
  const CRPlaneLimitLine* l = first;
  do {
    out.emplace_back(l->m_Pnt1, l->m_Pnt2);
    l = l->m_pNext;
  } while (l && l != first && out.size() <= static_cast<size_t>(p.nGetLineCount()));
  return out;
}

// A triangle drawn clockwise: up the y axis, down to (6000, 0), back home.
const CGPoint kClockwiseTriangle[3] = {{0, 0}, {0, 6000}, {6000, 0}};

// One surface on the first side with a sloped base line (1000 at its start,
// 2000 at its end) at 45 degrees.
CRRoofPlane* MakeTriangle(CVogDoc& doc, bool bClose) {
  auto* p = new CRRoofPlane(&doc);
  const int n = bClose ? 3 : 2;
  for (int i = 0; i < n; ++i) p->nAddSegment(kClockwiseTriangle[i], kClockwiseTriangle[(i + 1) % 3], nullptr);
  CRRoofSurface* s = p->pAddSurface(p->m_LimitArea.pGetLine(0), 45.0);
  s->vSetBaseHeight(0, 1000);
  s->vSetBaseHeight(1, 2000);
  return p;
}

TEST(DrawnChainTurn, AClockwiseChainTurnsWithItsSurfaces) {
  CVogDoc doc;
  std::unique_ptr<CRRoofPlane> p(MakeTriangle(doc, true));
  CRRoofSurface* s = p->pGetSurface(0);
  CGPoint probe(1000, 3000);
  s->vSetPointHeight(probe);
  // As drawn the face falls into the triangle: 1500 at the base line's middle, 1000 lower.
  EXPECT_NEAR(probe.z, 500, 0.01);

  ASSERT_TRUE(p->bTurnCounterClockwise());
  EXPECT_TRUE(p->m_LimitArea.bRunsCounterClockwise());
  // Every side runs the other way.
  const auto sides = ChainSides(*p);
  ASSERT_EQ(sides.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    bool bFound = false;
    for (const auto& side : sides)
      bFound |= bTurnedSamePlan(side.first, kClockwiseTriangle[(i + 1) % 3]) &&
                bTurnedSamePlan(side.second, kClockwiseTriangle[i]);
    EXPECT_TRUE(bFound) << "side " << i << " reversed";
  }
  // The base line runs from (0, 6000) down to the origin, each end keeping its height.
  CGPoint a, b;
  s->vGetBaseStart(a);
  ASSERT_TRUE(s->bGetBaseEnd(b));
  EXPECT_TRUE(bTurnedSamePlan(a, {0, 6000}));
  EXPECT_TRUE(bTurnedSamePlan(b, {0, 0}));
  EXPECT_NEAR(a.z, 2000, 1e-9);
  EXPECT_NEAR(b.z, 1000, 1e-9);
  EXPECT_NEAR(s->dGetPlaneAngle(), 45, 1e-9);
  // It now rises inward: 1500 at the middle, 1000 higher 1000 inside.
  probe = CGPoint(1000, 3000);
  s->vSetPointHeight(probe);
  EXPECT_NEAR(probe.z, 2500, 0.01);
  // Both ends sit on the line they were made on, so a move notification puts
  // them back where they are.
  const CRPlaneLimitLine* pOn = s->m_pBase1Line;
  ASSERT_NE(pOn, nullptr);
  EXPECT_EQ(s->m_pBase2Line, pOn);
  EXPECT_GE(pOn->rGetSurfaces().Find(s), 0);
  p->m_LimitArea.vBeginSurfMove();
  p->m_LimitArea.vUpdate();
  s->vGetBaseStart(a);
  s->bGetBaseEnd(b);
  EXPECT_TRUE(bTurnedSamePlan(a, {0, 6000}));
  EXPECT_TRUE(bTurnedSamePlan(b, {0, 0}));
}

TEST(DrawnChainTurn, OpenAndCounterClockwiseChainsStay) {
  struct Case {
    const char* pszName;
    bool bClose;
    bool bCounterClockwiseFirst;
  };
  const Case cases[] = {{"open clockwise", false, false}, {"closed counter-clockwise", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CVogDoc doc;
    std::unique_ptr<CRRoofPlane> p(MakeTriangle(doc, c.bClose));
    if (c.bCounterClockwiseFirst) ASSERT_TRUE(p->bTurnCounterClockwise());
    const auto before = ChainSides(*p);
    CGPoint a0, b0;
    p->pGetSurface(0)->vGetBaseStart(a0);
    p->pGetSurface(0)->bGetBaseEnd(b0);
    EXPECT_FALSE(p->bTurnCounterClockwise());
    const auto after = ChainSides(*p);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_TRUE(bTurnedSamePlan(after[i].first, before[i].first)) << i;
      EXPECT_TRUE(bTurnedSamePlan(after[i].second, before[i].second)) << i;
    }
    CGPoint a, b;
    p->pGetSurface(0)->vGetBaseStart(a);
    p->pGetSurface(0)->bGetBaseEnd(b);
    EXPECT_TRUE(bTurnedSamePlan(a, a0));
    EXPECT_TRUE(bTurnedSamePlan(b, b0));
    EXPECT_NEAR(a.z, a0.z, 1e-9);
  }
}

// A file may hold a plane whose chain runs clockwise (macros and older
// programs made them): it reads back as stored, its surface still rising to
// the left of the side it was made on.
TEST(DrawnChainTurn, AClockwisePlaneReadFromAFileStaysClockwise) {
  CVogDoc original;
  CRRoofPlane* p = MakeTriangle(original, true);
  p->vAdd(&original);
  const auto bytes =
      StoreWith(original, kCurrentFileVersion, [&](CArchive& ar) { original.m_RoofPlanes.Serialize(ar); });
  CVogDoc copy;
  LoadWith(copy, kCurrentFileVersion, bytes, [&](CArchive& ar) { copy.m_RoofPlanes.Serialize(ar); });
  ASSERT_EQ(copy.pGetRoofPlaneAr()->GetSize(), 1);
  const CRRoofPlane* q = copy.pGetRoofPlaneAr()->pGetAt(0);
  ASSERT_TRUE(q->bIsClosed());
  EXPECT_FALSE(q->m_LimitArea.bRunsCounterClockwise());
  const auto sides = ChainSides(*q);
  ASSERT_EQ(sides.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(bTurnedSamePlan(sides[i].first, kClockwiseTriangle[i])) << i;
    EXPECT_TRUE(bTurnedSamePlan(sides[i].second, kClockwiseTriangle[(i + 1) % 3])) << i;
  }
  ASSERT_EQ(q->nGetSurfaceCount(), 1);
  CGPoint a, b;
  q->pGetSurface(0)->vGetBaseStart(a);
  q->pGetSurface(0)->bGetBaseEnd(b);
  EXPECT_TRUE(bTurnedSamePlan(a, {0, 0}));
  EXPECT_TRUE(bTurnedSamePlan(b, {0, 6000}));
  EXPECT_NEAR(a.z, 1000, 1e-9);
  CGPoint probe(1000, 3000);
  q->pGetSurface(0)->vSetPointHeight(probe);
  EXPECT_NEAR(probe.z, 500, 0.01);
}

}  // namespace
