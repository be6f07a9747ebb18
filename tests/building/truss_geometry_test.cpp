// The geometry of placing a truss: the reference line from the walls, the
// cutting of a floor line at crossed beams and the side of the arrow of the
// crossed-truss question, each on cases worked out by hand.
#include "building/truss_geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bracing/opening_trim.h"
#include "building/cmd_truss_rows.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

class TrussGeometry : public ::testing::Test {
 protected:
  // An upright single-ply truss 45 wide, on its centre line.
  CRTruss* Truss(short nMain, const CGPoint& a, const CGPoint& b) {
    m_trusses.push_back(std::make_unique<CRTruss>());
    CRTruss* t = m_trusses.back().get();
    t->m_nMainType = nMain;
    t->m_nSubType = 0;
    t->m_nPlies = 1;
    t->m_dPlyThickness = 45;
    t->m_nRefLine = 1;
    t->vSetEnd(0, a);
    t->vSetEnd(1, b);
    m_all.Add(t);
    return t;
  }
  static void vExpectPairs(const CGPointArray& pnts, std::initializer_list<double> xs) {
    ASSERT_EQ(pnts.GetSize(), static_cast<int>(xs.size()));
    int i = 0;
    for (double x : xs) {
      EXPECT_NEAR(pnts[i].x, x, 1e-6) << i;
      EXPECT_NEAR(pnts[i].y, 0, 1e-6) << i;
      ++i;
    }
  }

  std::vector<std::unique_ptr<CRTruss>> m_trusses;
  CObArray m_all;
};

// Beams 45 wide across the line at x = 1000, 2000 and 3000: one piece per
// gap, each cut back to the beams' faces 22.5 from their axes.
TEST_F(TrussGeometry, AFloorLineIsCutIntoOnePiecePerGap) {
  for (double x : {1000.0, 2000.0, 3000.0}) Truss(8, CGPoint(x, -500), CGPoint(x, 500));
  CGPointArray pnts;
  pnts.Add(CGPoint(0, 0));
  pnts.Add(CGPoint(4000, 0));
  vSplitAtCrossings(m_all, false, pnts);
  vExpectPairs(pnts, {0, 977.5, 1022.5, 1977.5, 2022.5, 2977.5, 3022.5, 4000});
}

TEST_F(TrussGeometry, APieceInsideACrossedBeamIsCutAway) {
  Truss(8, CGPoint(1000, -500), CGPoint(1000, 500));
  struct Case {
    double d, e;
    std::vector<double> xs;
  };
  const Case cases[] = {
      {1010, 3000, {1022.5, 3000}},  // starts inside the beam
      {0, 990, {0, 977.5}},          // ends inside it
      {1022, 1500, {1022.5, 1500}},  // starts half a millimetre short of the face
      {977, 1010, {}},               // shorter than 1 once cut back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    CGPointArray pnts;
    pnts.Add(CGPoint(c.d, 0));
    pnts.Add(CGPoint(c.e, 0));
    vSplitAtCrossings(m_all, false, pnts);
    ASSERT_EQ(pnts.GetSize(), static_cast<int>(c.xs.size()));
    for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_NEAR(pnts[static_cast<int>(i)].x, c.xs[i], 1e-6);
  }
}

TEST_F(TrussGeometry, OnlyBeamsCutTheLineUnlessAllTrussesDo) {
  Truss(0, CGPoint(1000, -500), CGPoint(1000, 500));
  CGPointArray pnts;
  pnts.Add(CGPoint(0, 0));
  pnts.Add(CGPoint(2000, 0));
  vSplitAtCrossings(m_all, false, pnts);
  vExpectPairs(pnts, {0, 2000});
  vSplitAtCrossings(m_all, true, pnts);
  vExpectPairs(pnts, {0, 977.5, 1022.5, 2000});
}

// The new truss runs along the x axis; the arrow points to the side where
// most of the crossed trusses' length lies.
TEST_F(TrussGeometry, TheArrowPointsWhereMostCrossedLengthLies) {
  CRTruss* last = Truss(0, CGPoint(0, 0), CGPoint(10000, 0));
  struct Case {
    double y0, y1, dAngle;
  };
  const Case cases[] = {
      {-1000, 3000, 90},   // 3000 of 4000 to the left
      {3000, -1000, 90},   // the same truss drawn the other way
      {-3000, 1000, -90},  // 1000 of 4000 to the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y0);
    CObArray crossed;
    crossed.Add(Truss(0, CGPoint(5000, c.y0), CGPoint(5000, c.y1)));
    EXPECT_NEAR(dGetArrowAngle(*last, crossed), c.dAngle, 1e-9);
  }
  EXPECT_NEAR(dGetArrowAngle(*last, CObArray()), -90, 1e-9);
}

TEST_F(TrussGeometry, OnlyCertainKindsAskAboutCrossedTrusses) {
  CRTruss* common = Truss(0, CGPoint(0, 0), CGPoint(10000, 0));
  Truss(0, CGPoint(5000, -1000), CGPoint(5000, 1000));
  CRTruss* jack = Truss(0, CGPoint(7000, -1000), CGPoint(7000, 1000));
  jack->m_nSubType = 4;
  // Meeting only at an end is no crossing.
  Truss(0, CGPoint(3000, 0), CGPoint(3000, 2000));
  CObArray out;
  EXPECT_EQ(vGetCrossedTrusses(m_all, *common, out), 1);
  common->m_nSubType = 3;
  out.RemoveAll();
  EXPECT_EQ(vGetCrossedTrusses(m_all, *common, out), 0);
  EXPECT_TRUE(bAsksForCrossed(7, 3));
  EXPECT_FALSE(bCountsAsCrossed(0, 6));
}

class WallSides : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pType = std::make_unique<CRWallType>("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_pWall = std::make_unique<CRWall>();
    m_pWall->vSetWallType(m_pType.get());
    m_pWall->vSetEnd(0, CGPoint(0, 0));
    m_pWall->vSetEnd(1, CGPoint(10000, 0));
    m_walls.Add(m_pWall.get());
    // The faces of the whole wall, lower and upper.
    const double y0 = m_pWall->pntFace(0, 0, -1).y;
    const double y1 = m_pWall->pntFace(0, 2, -1).y;
    m_dLower = std::min(y0, y1);
    m_dUpper = std::max(y0, y1);
  }
  std::unique_ptr<CRWallType> m_pType;
  std::unique_ptr<CRWall> m_pWall;
  CObArray m_walls;
  double m_dLower = 0;
  double m_dUpper = 0;
};

// Along the lower face from left to right the wall body lies on the left:
// ordinary trusses take reference line 2, wall panels and main type 7 line 0.
TEST_F(WallSides, TheReferenceLineFollowsTheWallBodysSide) {
  ASSERT_GT(m_dUpper - m_dLower, 1);
  const CGPoint a(2000, m_dLower), b(8000, m_dLower);
  EXPECT_EQ(nSideOfWalls(m_walls, a, b), 2);
  EXPECT_EQ(nGetReferenceSide(m_walls, 0, 0, a, b), 2);
  EXPECT_EQ(nGetReferenceSide(m_walls, 9, 0, a, b), 0);
  EXPECT_EQ(nGetReferenceSide(m_walls, 7, 0, a, b), 0);
  // Drawn the other way the body lies on the right.
  EXPECT_EQ(nGetReferenceSide(m_walls, 0, 0, b, a), 0);
  EXPECT_EQ(nGetReferenceSide(m_walls, 9, 0, b, a), 2);
  // Along the upper face, left to right: the body on the right.
  EXPECT_EQ(nGetReferenceSide(m_walls, 0, 0, CGPoint(0, m_dUpper), CGPoint(10000, m_dUpper)), 0);
  // A line along no wall keeps the centre; main type 4 always takes 0.
  EXPECT_EQ(nGetReferenceSide(m_walls, 0, 0, CGPoint(0, 3000), CGPoint(10000, 3000)), 1);
  EXPECT_EQ(nGetReferenceSide(m_walls, 4, 0, a, b), 0);
  // A line across the wall is along no face.
  EXPECT_EQ(nSideOfWalls(m_walls, CGPoint(5000, -1000), CGPoint(5000, 1000)), 1);
}

TEST(RoundSpacing, SpacingsAreBroughtToWholeMultiples) {
  struct Case {
    double x;
    int nCode;
    double dRounded;
  };
  const Case cases[] = {
      {612.3, 7, 650},  {600.5, 7, 600},  {600.95, 7, 650}, {485.5, 7, 500},
      {612.3, 15, 620}, {600.5, 15, 600}, {49.0, 7, 50},    {0.5, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(dRoundSpacing(c.x, c.nCode), c.dRounded) << c.x << " " << c.nCode;
}

}  // namespace

namespace span_and_floor_heights {

// A gable over 10 x 8 m: the south face on the eaves y = 0 (direction 0),
// the north face on the eaves y = 8000 (direction 180).
class SpanAcrossASurface : public ::testing::Test {
 protected:
  SpanAcrossASurface() {
    auto* p = new CRRoofPlane;
    const CGPoint c[] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    p->vAdd(&m_doc);
    for (int k : {0, 2}) p->pAddSurface(p->pGetLineAt(k), 45.0);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    m_pPlane = p;
  }
  CVogDoc m_doc;
  CRRoofPlane* m_pPlane = nullptr;
};

TEST_F(SpanAcrossASurface, AClickSpansTheSurfaceSquareToItsDirectionFromTheNearerSide) {
  struct Case {
    const char* what;
    int nSurface;
    CGPoint click;
    bool bSpans;
    CGPoint start, end;
  };
  const Case cases[] = {
      {"south face, near its eaves", 0, {3000, 1000}, true, {3000, 0}, {3000, 8000}},
      {"north face, near its eaves", 1, {3000, 7000}, true, {3000, 8000}, {3000, 0}},
      {"south face, nearer the far eaves", 0, {6000, 5000}, true, {6000, 8000}, {6000, 0}},
      {"outside the outline: one side only", 0, {3000, -1000}, false, {3000, -1000}, {3000, -1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGPoint start = c.click, end = c.click;
    EXPECT_EQ(vSpanSurfaceAt(*m_pPlane->pGetSurface(c.nSurface), c.click, start, end), c.bSpans);
    EXPECT_NEAR(start.x, c.start.x, 1e-6);
    EXPECT_NEAR(start.y, c.start.y, 1e-6);
    EXPECT_NEAR(end.x, c.end.x, 1e-6);
    EXPECT_NEAR(end.y, c.end.y, 1e-6);
  }
}

// Every floor kind 300 deep, for the rules to show the depth they take.
class CFloorDepths final : public CRJoistDepthServices {
 public:
  double dGetJoistDepth(const CRTruss&) override { return 300.0; }
};

TEST(FloorHeights, ANewFloorTrussStandsAtTheLevelOfWhatCarriesIt) {
  CFloorDepths depths;
  const TRServiceScope<CRJoistDepthServices> scope(&depths);
  CVogDoc doc;
  CRDoubleAr& joists = *doc.pGetDblList3(57);
  for (int i = 0; i < 7; ++i) joists.Add(0.0);
  doc.vSetJoistValue(1800.0);
  struct Case {
    const char* what;
    short nMain, nSub;
    short nSupportMain, nSupportSub;  // -1: no link
    short nLinkType;
    double dHeight;
  };
  const Case cases[] = {
      {"a beam on a beam", 8, 0, 8, 0, 1, 2500},
      {"a joist hung in a beam", 5, 15, 8, 0, 1, 2500 - 300},
      {"a beam on a joist", 8, 0, 5, 15, 1, 2500 + 300},
      {"a joist on a joist", 5, 15, 5, 15, 1, 2500},
      {"a floor panel beside a joist: no support", 10, 0, 5, 15, 1, 1800},
      {"a beam tied to a roof line: no support", 8, 0, 8, 0, 101, 1800},
      {"nothing linked", 8, 0, -1, 0, 0, 1800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRTruss support(&doc, CRTrussKind(c.nSupportMain < 0 ? 8 : c.nSupportMain, c.nSupportSub));
    support.m_dHeight[0] = 2500;
    support.m_dHeight[1] = 9999;
    CRTruss t(&doc, CRTrussKind(c.nMain, c.nSub));
    t.m_dHeight[0] = t.m_dHeight[1] = -1;
    t.m_bHeightSet[0] = t.m_bHeightSet[1] = 1;
    if (c.nSupportMain >= 0) {
      t.vSetLink(1, &support);
      t.vSetLinkType(1, c.nLinkType);
    }
    vTakeSupportHeights(doc, t);
    EXPECT_EQ(t.m_dHeight[0], c.dHeight);
    EXPECT_EQ(t.m_dHeight[1], c.dHeight);
    EXPECT_EQ(t.m_bHeightSet[0], 0);
    EXPECT_EQ(t.m_bHeightSet[1], 0);
    t.vClearLink(1);
  }
}

// A wall panel takes the height of the truss linked at its end 0, at that
// truss's end that links back; with nothing linked it keeps its heights.
TEST(FloorHeights, AWallPanelTakesTheHeightOfItsLinkedTruss) {
  CVogDoc doc;
  CRTruss carrier(&doc, CRTrussKind(0, 0));
  carrier.m_dHeight[0] = 2400;
  carrier.m_dHeight[1] = 2700;
  for (bool bBack : {true, false}) {
    SCOPED_TRACE(bBack ? "linked back through end 1" : "not linked back");
    CRTruss panel(&doc, CRTrussKind(9, 0));
    panel.m_dHeight[0] = panel.m_dHeight[1] = -1;
    panel.vSetLink(0, &carrier);
    panel.vSetLinkType(0, 1);
    if (bBack) carrier.vSetLink(1, &panel);
    vTakeSupportHeights(doc, panel);
    EXPECT_EQ(panel.m_dHeight[0], bBack ? 2700 : 2400);
    EXPECT_EQ(panel.m_dHeight[1], bBack ? 2700 : 2400);
    carrier.vClearLink(1);
    panel.vClearLink(0);
  }
  CRTruss alone(&doc, CRTrussKind(9, 0));
  alone.m_dHeight[0] = 1234;
  alone.m_dHeight[1] = 1234;
  vTakeSupportHeights(doc, alone);
  EXPECT_EQ(alone.m_dHeight[0], 1234);
}

}  // namespace span_and_floor_heights
