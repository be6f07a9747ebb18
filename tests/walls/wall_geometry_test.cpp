// Wall outlines and links worked out by hand: the end cut at each end on its
// own (relative and absolute end angles, walls in several directions), the
// 0.9 height tolerance of corner and T-links on both sides of the limit and
// with either wall the higher, and the chain of a closed building walked both
// ways after linking walls drawn in mixed directions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr double kPi = 3.14159265358979;

::testing::AssertionResult Near(const CGPoint& got, const CGPoint& want, double tol = 0.01) {
  if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                       << ")";
}

// A point of a wall laid along x from the origin, turned with the wall to dDir.
CGPoint Turned(const CGPoint& p, double dDir) {
  const double r = dDir * kPi / 180.0;
  return CGPoint(p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r));
}

class WallGeometry : public ::testing::Test {
 protected:
  WallGeometry() {
    // 300 wide; the outer face (side 1) on the axis (nRef 1), the body to the right (nDir 1).
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
    m_doc.m_pWallType = m_pType;
  }
  CRWall* Wall(const CGPoint& a, const CGPoint& b, double dBottom = 0.0, double dTop = 2500.0) {
    return AddWall(m_doc, m_pType, a, b, dBottom, dTop);
  }

  CVogDoc m_doc;
  CRWallType* m_pType = nullptr;
};

// A free end is cut along the end angle; the two ends are cut independently.
//
// Worked for a wall from (0, 0) to (4000, 0): the first face is the axis
// (y 0), the second face y -300. The end line runs through the end point in
// direction c; it meets y -300 at x = end.x - 300 cot c.
//   relative 60 at the start: c = 0 - 60, x = 300 / tan 60 = 173.205
//   relative 45 at the end:   c = 0 + 45, x = 4000 - 300 = 3700
//   absolute 45 at the start: c = 45 + 180, x = -300
//   absolute 120 at the end:  c = 120, x = 4000 + 300 / tan 60 = 4173.205
TEST_F(WallGeometry, FreeEndsCutAtTheirOwnAngle) {
  struct Case {
    const char* pszName;
    double dEnd0, dEnd1;
    bool bAbs0, bAbs1;
    CGPoint c1, c2;  // corners on the second face at the start and at the end
  };
  const Case cases[] = {
      {"square ends", 90, 90, false, false, {0, -300}, {4000, -300}},
      {"start 60, end square", 60, 90, false, false, {173.205, -300}, {4000, -300}},
      {"start square, end 45", 90, 45, false, false, {0, -300}, {3700, -300}},
      {"start 60, end 45", 60, 45, false, false, {173.205, -300}, {3700, -300}},
      {"start 120 leans out", 120, 90, false, false, {-173.205, -300}, {4000, -300}},
      {"end 135 leans out", 90, 135, false, false, {0, -300}, {4300, -300}},
      {"absolute start 45", 45, 90, true, false, {-300, -300}, {4000, -300}},
      {"absolute end 120", 90, 120, false, true, {0, -300}, {4173.205, -300}},
  };
  // The same wall in several directions: relative end angles turn with it.
  for (const double dDir : {0.0, 90.0, 180.0, 270.0, 30.0}) {
    for (const Case& c : cases) {
      if ((c.bAbs0 || c.bAbs1) && dDir != 0.0) continue;
      SCOPED_TRACE(std::string(c.pszName) + ", wall direction " + std::to_string(dDir));
      CRWall* w = Wall({0, 0}, Turned({4000, 0}, dDir));
      w->vSetEndAngle(0, c.dEnd0);
      w->vSetEndAngle(1, c.dEnd1);
      w->vSetAbsEndAngle(0, c.bAbs0);
      w->vSetAbsEndAngle(1, c.bAbs1);
      w->vUpdate();
      CGPoint got[4];
      w->vGetCorners(CRWall::kWholeWall, got, -1);
      EXPECT_TRUE(Near(got[0], {0, 0}));
      EXPECT_TRUE(Near(got[1], Turned(c.c1, dDir)));
      EXPECT_TRUE(Near(got[2], Turned(c.c2, dDir)));
      EXPECT_TRUE(Near(got[3], Turned({4000, 0}, dDir)));
    }
  }
}

// An absolute end angle ignores the wall's direction. A wall up the y axis,
// its second face at x 300: absolute 30 at the end meets it at
// y = 4000 + 300 tan 30 = 4173.205; relative 30 there is direction 120 and
// meets it at y = 4000 - 300 tan 60 = 3480.385. At the start, absolute 0 is
// the direction 180 and cuts the end square along x.
TEST_F(WallGeometry, AbsoluteEndAnglesOnAWallAlongY) {
  struct Case {
    bool bAbs;
    double dEnd0, dEnd1;
    CGPoint c1, c2;
  };
  const Case cases[] = {
      {true, 0, 30, {300, 0}, {300, 4173.205}},
      {false, 90, 30, {300, 0}, {300, 3480.385}},
      {true, 30, 0, {300, 173.205}, {300, 4000}},
      {false, 30, 90, {300, 519.615}, {300, 4000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bAbs) + " " + std::to_string(c.dEnd0) + " " + std::to_string(c.dEnd1));
    CRWall* w = Wall({0, 0}, {0, 4000});
    w->vSetAbsEndAngle(0, c.bAbs);
    w->vSetAbsEndAngle(1, c.bAbs);
    w->vSetEndAngle(0, c.dEnd0);
    w->vSetEndAngle(1, c.dEnd1);
    w->vUpdate();
    CGPoint got[4];
    w->vGetCorners(CRWall::kWholeWall, got, -1);
    EXPECT_TRUE(Near(got[1], c.c1));
    EXPECT_TRUE(Near(got[2], c.c2));
  }
}

// Corner links need the height ranges at the meeting ends to overlap within
// 0.9: a wall whose bottom lies 0.8 above the other's top links, 1.0 above
// does not; the same below the other's bottom; and either wall may be the
// higher one.
TEST_F(WallGeometry, CornerLinkHeightToleranceOnBothSides) {
  struct Case {
    const char* pszName;
    double dBottom, dTop;  // of the second wall; the first stands from 0 to 2500
    bool bLinked;
  };
  const Case cases[] = {
      {"same heights", 0, 2500, true},
      {"bottom 0.8 above the top", 2500.8, 5000, true},
      {"bottom 1.0 above the top", 2501.0, 5000, false},
      {"top 0.8 below the bottom", -3000, -0.8, true},
      {"top 1.0 below the bottom", -3000, -1.0, false},
  };
  for (const bool bFromSecond : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.pszName) + (bFromSecond ? ", linked from the second wall" : ""));
      CRWall* a = Wall({0, 0}, {5000, 0});
      CRWall* b = Wall({5000, 0}, {5000, 4000}, c.dBottom, c.dTop);
      if (bFromSecond) {
        // The second wall links its start to the first's end: the ranges are compared the other way round.
        b->vLinkTo(0, a, 2);
      } else {
        a->vLinkTo(1, b, 1);
      }
      EXPECT_EQ(a->bIsLinked(1), c.bLinked);
      EXPECT_EQ(b->bIsLinked(0), c.bLinked);
      if (c.bLinked) {
        EXPECT_EQ(a->pGetLink(1), b);
        EXPECT_EQ(b->pGetLink(0), a);
        EXPECT_EQ(a->nGetLinkType(1), CRWall::kCorner);
        EXPECT_EQ(b->nGetLinkType(0), CRWall::kCorner);
      }
    }
  }
}

// A T-link compares the abutting end's range with the abutted wall's
// heights where the axes cross. The abutted wall rises from top 2000 at its
// start to 4000 at its end (x 0 to 4000), so at x 1000 its top is 2500.
TEST_F(WallGeometry, TLinkHeightToleranceAtTheCrossing) {
  struct Case {
    const char* pszName;
    double dBottom;  // of the abutting end, its top 1000 above
    bool bLinked;
  };
  const Case cases[] = {
      {"well inside", 1000, true},
      {"bottom 0.8 above the top there", 2500.8, true},
      {"bottom 1.0 above the top there", 2501.0, false},
  };
  for (const Case& c : cases) {
    for (const int nEnd : {0, 1}) {
      SCOPED_TRACE(std::string(c.pszName) + ", end " + std::to_string(nEnd));
      CRWall* host = Wall({0, 0}, {4000, 0});
      host->vSetHeight(0, 1, 2000.0);
      host->vSetHeight(1, 1, 4000.0);
      // The abutting wall stands on the host at x 1000 with the end under test.
      CRWall* t = nEnd == 1 ? Wall({1000, 3000}, {1000, 0}) : Wall({1000, 0}, {1000, 3000});
      t->vSetHeight(nEnd, 0, c.dBottom);
      t->vSetHeight(nEnd, 1, c.dBottom + 1000.0);
      t->vLinkTo(nEnd, host, 3);
      EXPECT_EQ(t->bIsLinked(nEnd), c.bLinked);
      EXPECT_EQ(t->bIsLinked(1 - nEnd), false);
      EXPECT_EQ(host->rGetAbutting().Find(t) >= 0, c.bLinked);
      if (c.bLinked) EXPECT_EQ(t->nGetLinkType(nEnd), CRWall::kAbut);
    }
  }
}

// Four walls of a closed 10 x 8 m building, the east and west sides drawn
// against the others, auto-linked either as each wall is made (as the macro
// reader does) or all after the last. Worked by hand: linking a wall to a
// wall that runs against it turns the other wall and every wall linked
// beyond it; a wall turned while it links its first end must still link the
// end that then lies at its other point. Either way the chain closes running
// counter-clockwise: south side east, east side up, north side west, west
// side down; the body (to the right) lies outside the axis.
TEST_F(WallGeometry, ClosedBuildingChainWalkedBothWays) {
  for (const bool bAsMade : {true, false}) {
    SCOPED_TRACE(bAsMade ? "linked as each wall is made" : "linked after the last wall");
    CVogDoc doc;
    doc.pGetWallTypeAr()->Add(new CRWallType(*m_pType));
    const auto make = [&](const CGPoint& a, const CGPoint& b) {
      CRWall* w = Wall(a, b);
      m_doc.pGetWallAr()->RemoveAt(m_doc.pGetWallAr()->GetSize() - 1);
      w->vSetDoc(&doc);
      doc.pGetWallAr()->Add(w);
      if (bAsMade) w->vAutoLink(*doc.pGetWallAr());
      return w;
    };
    CRWall* south = make({0, 0}, {10000, 0});
    CRWall* east = make({10000, 8000}, {10000, 0});
    CRWall* north = make({10000, 8000}, {0, 8000});
    CRWall* west = make({0, 0}, {0, 8000});
    if (!bAsMade)
      for (CRWall* w : {south, east, north, west}) w->vAutoLink(*doc.pGetWallAr());
    for (CRWall* w : {south, east, north, west}) w->vUpdate();

    struct Want {
      CRWall* w;
      CGPoint start, end;
      CGPoint outer0, outer1;  // corners on the second face, mitred at each corner
    };
    const Want chain[] = {
        {south, {0, 0}, {10000, 0}, {-300, -300}, {10300, -300}},
        {east, {10000, 0}, {10000, 8000}, {10300, -300}, {10300, 8300}},
        {north, {10000, 8000}, {0, 8000}, {10300, 8300}, {-300, 8300}},
        {west, {0, 8000}, {0, 0}, {-300, 8300}, {-300, -300}},
    };
    const int n = 4;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const Want& w = chain[i];
      EXPECT_TRUE(Near(w.w->PntStart, w.start));
      EXPECT_TRUE(Near(w.w->PntEnd, w.end));
      EXPECT_EQ(w.w->nDir, 1);
      CGPoint c[4];
      w.w->vGetCorners(CRWall::kWholeWall, c, -1);
      EXPECT_TRUE(Near(c[0], w.start));
      EXPECT_TRUE(Near(c[1], w.outer0));
      EXPECT_TRUE(Near(c[2], w.outer1));
      EXPECT_TRUE(Near(c[3], w.end));
    }
    // Forward through the ends, backward through the starts, each all the way round.
    for (const int nWay : {1, 0}) {
      SCOPED_TRACE(nWay == 1 ? "forward" : "backward");
      const CRWall* p = south;
      for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const int nNext = nWay == 1 ? k % n : (n - k) % n;
        ASSERT_EQ(p->nGetLinkType(nWay), CRWall::kCorner);
        const CRWall* q = p->pGetLink(nWay);
        ASSERT_EQ(q, chain[nNext].w);
        EXPECT_EQ(q->nGetLinkType(1 - nWay), CRWall::kCorner);
        EXPECT_EQ(q->pGetLink(1 - nWay), p);
        EXPECT_TRUE(Near(p->pntGetEnd(nWay), q->pntGetEnd(1 - nWay)));
        p = q;
      }
      EXPECT_EQ(p, south);
    }
  }
}

// Linking a wall's end to the end of a chain that runs against it turns the
// whole chain round, however long: here three walls beyond the one linked.
TEST_F(WallGeometry, LinkingTurnsTheWholeChainBeyond) {
  // A chain running east then south: d -> c -> b -> a, each 1000 long.
  CRWall* a = Wall({3000, 0}, {3000, -1000});
  CRWall* b = Wall({2000, 0}, {3000, 0});
  CRWall* c = Wall({1000, 0}, {2000, 0});
  CRWall* d = Wall({0, 0}, {1000, 0});
  d->vLinkTo(1, c, 1);
  c->vLinkTo(1, b, 1);
  b->vLinkTo(1, a, 1);
  ASSERT_EQ(a->pGetLink(0), b);
  // A new wall ending where a ends: a runs against it.
  CRWall* e = Wall({4000, -1000}, {3000, -1000});
  e->vLinkTo(1, a, 2);
  struct Want {
    CRWall* w;
    CGPoint start, end;
  };
  const Want chain[] = {{e, {4000, -1000}, {3000, -1000}},
                        {a, {3000, -1000}, {3000, 0}},
                        {b, {3000, 0}, {2000, 0}},
                        {c, {2000, 0}, {1000, 0}},
                        {d, {1000, 0}, {0, 0}}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(chain[i].w->PntStart, chain[i].start));
    EXPECT_TRUE(Near(chain[i].w->PntEnd, chain[i].end));
    if (i + 1 < 5) {
      EXPECT_EQ(chain[i].w->pGetLink(1), chain[i + 1].w);
      EXPECT_EQ(chain[i + 1].w->pGetLink(0), chain[i].w);
    }
  }
  EXPECT_FALSE(d->bIsLinked(1));
  EXPECT_FALSE(e->bIsLinked(0));
}

// A wall joining a chain hands its side (nDir) to every wall of the chain
// beyond the one it joins, walking away from itself: through the ends when it
// joins the chain's start, through the starts when it joins the chain's end.
TEST_F(WallGeometry, LinkingHandsTheSideAlongTheChainBeyond) {
  for (const bool bAtChainStart : {true, false}) {
    SCOPED_TRACE(bAtChainStart ? "joining the chain's start" : "joining the chain's end");
    // The chain runs along x, 1000 a wall, with its body on the other side (2).
    const double x0 = bAtChainStart ? 1000 : -2000;
    CRWall* p = Wall({x0, 0}, {x0 + 1000, 0});
    CRWall* q = Wall({x0 + 1000, 0}, {x0 + 2000, 0});
    p->vLinkTo(1, q, 1);
    ASSERT_EQ(q->pGetLink(0), p);
    p->nDir = q->nDir = 2;
    CRWall* w = Wall({0, 0}, {1000, 0});
    w->nDir = 1;
    if (bAtChainStart)
      w->vLinkTo(1, p, 1);  // its end on p's start
    else
      w->vLinkTo(0, q, 2);  // its start on q's end
    EXPECT_EQ(bAtChainStart ? w->pGetLink(1) : w->pGetLink(0), bAtChainStart ? p : q);
    EXPECT_EQ(p->nDir, 1);
    EXPECT_EQ(q->nDir, 1);
  }
}

}  // namespace

// The T-joint circles: one per counted layer at each T-joined end, spanning
// the layer's two corners there widened by a tenth of its thickness on each
// side, and the thickness forward and back along the wall; none at a free end.
TEST_F(WallGeometry, TJointMarksSpanTheLayerCornersAtTheJoinedEnd) {
  CRWall* host = Wall({0, 0}, {4000, 0});
  CRWall* t = Wall({1000, 0}, {1000, 3000});
  t->vLinkTo(0, host, 3);
  ASSERT_EQ(t->nGetLinkType(0), CRWall::kAbut);
  host->vUpdate();
  t->vUpdate();
  std::vector<CGRect> rects;
  host->vGetAbutMarkRects(rects);
  EXPECT_TRUE(rects.empty()) << "the host has no T-joined end";
  t->vGetAbutMarkRects(rects);
  ASSERT_EQ(static_cast<int>(rects.size()), t->nCountedLayers());
  for (int k = 0; k < t->nCountedLayers(); ++k) {
    SCOPED_TRACE(k);
    CGPoint c[4];
    t->vGetCorners(CRWall::kLayer, c, k);
    const double th = m_pType->dGetLayerThickness(k);
    CGRect r = rects[static_cast<size_t>(k)];
    r.vNormalize();
    // The wall runs along +y: across is x.
    EXPECT_NEAR(std::fabs(r.right - r.left), std::fabs(c[0].x - c[1].x) + 0.2 * th, 1e-6);
    EXPECT_NEAR(std::fabs(r.top - r.bottom), 2 * th, 1e-6);
    EXPECT_NEAR((r.top + r.bottom) / 2, (c[0].y + c[1].y) / 2, 1e-6);
  }
}
