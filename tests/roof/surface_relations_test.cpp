// How roof surfaces relate through their outlines and base lines: level
// edges and the top level height, base lines that meet or strike, the surface
// under a base line's middle, and the valley pair found by base lines. Small
// outlines are written by hand; the searches run on worked roofs: the L of a
// gable and a wing, a hip roof with gables standing on it.
#include <gtest/gtest.h>

#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/point_array.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_search.h"
#include "roof_fixtures.h"

namespace surface_relations_test {

using rooftest::COutlineFace;

TEST(LevelEdges, TopLevelEdgeAndHeightUseTheirOwnBounds) {
  struct Case {
    const char* pszWhat;
    std::vector<CGPoint> corners;
    bool bTopEdge;
    CGPoint topStart;
    double dTopHeight;
  };
  const Case cases[] = {
      {"a ridge at 500 over eaves at 0", {{0, 0, 0}, {100, 0, 0}, {100, 50, 500}, {0, 50, 500}}, true, {100, 50}, 500},
      {"a triangle without a level edge: its highest corner",
       {{0, 0, 0}, {100, 0, 50}, {50, 100, 200}},
       false,
       {},
       200},
      // Ends 0.5 apart are level for the top edge (below 1) but not for the
      // top height (below 0.1): that falls back on the eaves.
      {"a top edge 0.5 out of level", {{0, 0, 0}, {100, 0, 0}, {100, 50, 300}, {0, 50, 300.5}}, true, {100, 50}, 0},
      {"ends exactly 1 apart are no level edge", {{0, 0, 0}, {100, 0, 1}, {50, 100, 200}}, false, {}, 200},
      {"ends 0.08 apart count for both",
       {{0, 0, 0}, {100, 0, 40}, {100, 50, 300}, {0, 50, 300.08}},
       true,
       {100, 50},
       300},
  };
  for (const Case& c : cases) {
    const COutlineFace o(c.corners);
    CGLine top;
    ASSERT_EQ(bGetTopLevelEdge(o.surface, top), c.bTopEdge) << c.pszWhat;
    if (c.bTopEdge) {
      EXPECT_TRUE(top.m_pntStart.bSame2D(c.topStart)) << c.pszWhat;
    }
    EXPECT_DOUBLE_EQ(dGetTopLevelHeight(o.surface), c.dTopHeight) << c.pszWhat;
  }
  CRRoofSurface empty;
  empty.vSetBaseHeight(0, 250);
  EXPECT_DOUBLE_EQ(dGetTopLevelHeight(empty), 250) << "no corners: the base start's height";
}

TEST(LevelEdges, APointOnAnEdgeAtMostOneOutOfLevel) {
  // Bottom edge 1 out of level, top edge 1.5 out of level, sides sloped.
  const COutlineFace o({{0, 0, 0}, {100, 0, 1}, {100, 50, 300}, {0, 50, 301.5}});
  struct Case {
    CGPoint p;
    bool bOn;
  };
  const Case cases[] = {
      {{50, 0.04}, true},   // on the bottom edge within 0.05
      {{50, -0.04}, true},  // either side
      {{50, 0.06}, false},  // too far off it
      {{0, 0}, true},       // its corner
      {{50, 50}, false},    // the top edge is 1.5 out of level
      {{100, 25}, false},   // a sloped side
      {{150, 0}, false},    // on the line, beyond the edge
  };
  for (const Case& c : cases) EXPECT_EQ(bOnLevelEdge(c.p, &o.surface), c.bOn) << c.p.x << ", " << c.p.y;
  EXPECT_FALSE(bOnLevelEdge(CGPoint(50, 0), nullptr));
}

TEST(BaseLines, MeetWhenTheyCrossOrAnEndComesWithinOne) {
  const COutlineFace a({}, CGPoint(0, 0), CGPoint(1000, 0));
  struct Case {
    const char* pszWhat;
    CGPoint b1, b2;
    bool bMeet;
  };
  const Case cases[] = {
      {"crossing", {500, -500}, {500, 500}, true},
      {"an end 0.9 off", {500, 0.9}, {500, 1000}, true},
      {"an end 1.0 off", {500, 1.0}, {500, 1000}, false},
      {"A's end 0.9 from B", {1000.9, -500}, {1000.9, 500}, true},
      {"joined at a corner", {1000, 0}, {1000, 1000}, true},
      {"parallel and touching", {500, 0}, {1500, 0}, false},
      {"opposite and overlapping", {800, 0.5}, {-200, 0.5}, false},
      {"0.01 degrees apart, an end on A", {0, 0}, {5000, 0.87}, false},
      {"far apart", {3000, -500}, {3000, 500}, false},
  };
  for (const Case& c : cases) {
    const COutlineFace b({}, c.b1, c.b2);
    EXPECT_EQ(bBaseLinesMeet(&a.surface, &b.surface), c.bMeet) << c.pszWhat;
    EXPECT_EQ(bBaseLinesMeet(&b.surface, &a.surface), c.bMeet) << c.pszWhat << ", the other way round";
  }
  EXPECT_FALSE(bBaseLinesMeet(&a.surface, nullptr));
  EXPECT_FALSE(bBaseLinesMeet(nullptr, &a.surface));
}

// The L of a 12 x 6 m gable (faces south and north, ridge y 3000) and a 4 m
// wing from x 4000 to 8000 running north from the main ridge to y 12000
// (faces west and east). Base lines: south y 0, north y 6000 (x 12000 to 0),
// wing west x 4000 (y 12000 to 3000), wing east x 8000 (y 3000 to 12000).
class LRoofTest : public ::testing::Test {
 protected:
  LRoofTest() {
    rooftest::BuildL(m_doc, rooftest::Wing{rooftest::kSquareWing});
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    m_pSouth = Surface(0, 0);
    m_pNorth = Surface(0, 1);
    m_pWest = Surface(1, 0);
    m_pEast = Surface(1, 1);
  }
  CRRoofSurface* Surface(int nPlane, int nSurface) {
    return m_doc.pGetRoofPlaneAr()->pGetAt(nPlane)->pGetSurface(nSurface);
  }
  CVogDoc m_doc;
  CRRoofSurface* m_pSouth = nullptr;
  CRRoofSurface* m_pNorth = nullptr;
  CRRoofSurface* m_pWest = nullptr;
  CRRoofSurface* m_pEast = nullptr;
};

TEST_F(LRoofTest, AWingsBaseLineStrikesTheMainEavesBehindTheMainRoof) {
  // The wing's base lines, run on south, reach the south eaves at x 4000 and
  // 8000 and pass through the north eaves on the way: they strike the south
  // face. They cross the north eaves, which is a meeting, not a strike.
  struct Case {
    const char* pszWhat;
    CRRoofSurface* S;
    CRRoofSurface* X;
    bool bStrikes;
    bool bMeet;
  };
  const Case cases[] = {
      {"south by wing west", m_pSouth, m_pWest, true, false},
      {"south by wing east", m_pSouth, m_pEast, true, false},
      {"north by wing west: they cross", m_pNorth, m_pWest, false, true},
      {"wing west by south: the crossing is off the wing's base", m_pWest, m_pSouth, false, false},
      {"one plane", m_pSouth, m_pNorth, false, false},
      {"parallel", m_pWest, m_pEast, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bBaseLineStrikes(c.S, c.X), c.bStrikes) << c.pszWhat;
    EXPECT_EQ(bBaseLinesMeet(c.S, c.X), c.bMeet) << c.pszWhat;
  }
  EXPECT_FALSE(bBaseLineStrikes(m_pSouth, nullptr));
  EXPECT_FALSE(bBaseLineStrikes(nullptr, m_pWest));

  EXPECT_EQ(pGetSurfaceMeetingBase(m_doc, m_pSouth), nullptr);
  EXPECT_EQ(pGetSurfaceStruckBy(m_doc, m_pSouth), m_pWest) << "the first of the two wing faces";
  EXPECT_EQ(pGetSurfaceMeetingBase(m_doc, m_pWest), m_pNorth);
  EXPECT_EQ(pGetSurfaceStruckBy(m_doc, m_pWest), nullptr);
  EXPECT_EQ(pGetSurfaceMeetingBase(m_doc, nullptr), nullptr);
  EXPECT_EQ(pGetSurfaceStruckBy(m_doc, nullptr), nullptr);
}

TEST_F(LRoofTest, TheFallbackPairsByMeetingOrStrikingBaseLines) {
  CRRoofSurface* N = m_pSouth;
  CRRoofSurface* O = m_pSouth;
  // The wing's west face meets the north eaves; its neighbour is the face
  // sharing its ridge whose base line meets the north eaves too.
  vFindValleyPairFallback(m_doc, m_pWest, N, O);
  EXPECT_EQ(O, m_pNorth);
  EXPECT_EQ(N, m_pEast);
  // The south face meets no base line but is struck by the wing's; the
  // face across its ridge meets the wing's west face.
  vFindValleyPairFallback(m_doc, m_pSouth, N, O);
  EXPECT_EQ(O, m_pWest);
  EXPECT_EQ(N, m_pNorth);
  vFindValleyPairFallback(m_doc, nullptr, N, O);
  EXPECT_EQ(N, nullptr);
  EXPECT_EQ(O, nullptr);
}

TEST_F(LRoofTest, TheValleyCornerIsWhereTheWingsRidgeMeetsTheMainRoof) {
  // After cutting: wing west (4000, 12000), (4000, 6000), (6000, 4000),
  // (6000, 12000); the north face's notch (8000, 6000), (6000, 4000),
  // (4000, 6000). The ridge's end (6000, 4000) lies on the north face's
  // border.
  CGPoint P;
  ASSERT_TRUE(bGetValleyCorner(m_pWest, m_pEast, m_pNorth, P));
  EXPECT_TRUE(P.bSame2D(CGPoint(6000, 4000)));
  ASSERT_TRUE(bGetValleyCorner(m_pEast, m_pWest, m_pNorth, P));
  EXPECT_TRUE(P.bSame2D(CGPoint(6000, 4000)));
  // Without a face across the ridge only corners strictly inside count.
  EXPECT_FALSE(bGetHighestCornerIn(m_pWest, m_pNorth, P));
  EXPECT_FALSE(bGetValleyCorner(m_pWest, nullptr, m_pNorth, P));
  // A B sharing no edge with A: A's corners on the north face, the highest
  // there (6000, 4000) at the north face's height 2000.
  ASSERT_TRUE(bGetValleyCorner(m_pWest, m_pSouth, m_pNorth, P));
  EXPECT_TRUE(P.bSame2D(CGPoint(6000, 4000)));
  EXPECT_NEAR(P.z, 2000, 0.01);
  EXPECT_FALSE(bGetValleyCorner(m_pWest, m_pEast, m_pSouth, P)) << "the wing touches the south face nowhere";
  EXPECT_FALSE(bGetValleyCorner(nullptr, m_pEast, m_pNorth, P));
}

TEST_F(LRoofTest, CornersOfAnEdgeSharedWithBInsideC) {
  // Hand-made faces over the north face (height there 6000 - y) west of the
  // wing, sharing the edge (1000, 5000) - (3000, 4000).
  struct Case {
    const char* pszWhat;
    std::vector<CGPoint> a;
    std::vector<CGPoint> b;
    CGPoint want;
  };
  const Case cases[] = {
      {"both ends inside: the one farther from the eaves (end)",
       {{1000, 4000}, {1000, 5000}, {3000, 4000}},
       {{3000, 4000}, {1000, 5000}, {3000, 5000}},
       {3000, 4000}},
      {"both ends inside: the one farther from the eaves (start)",
       {{3000, 4000}, {1000, 5000}, {1000, 4000}},
       {{3000, 4000}, {1000, 5000}, {3000, 5000}},
       {3000, 4000}},
      {"only the start inside",
       {{1000, 5000}, {1000, 7000}, {0, 7000}},
       {{1000, 7000}, {1000, 5000}, {2000, 6500}},
       {1000, 5000}},
      {"only the end inside",
       {{1000, 7000}, {1000, 5000}, {0, 7000}},
       {{1000, 5000}, {1000, 7000}, {2000, 6500}},
       {1000, 5000}},
      {"equally far: the end",
       {{1000, 4000}, {3000, 4000}, {2000, 3500}},
       {{3000, 4000}, {1000, 4000}, {2000, 4500}},
       {3000, 4000}},
  };
  for (const Case& c : cases) {
    const COutlineFace a(c.a);
    const COutlineFace b(c.b);
    CGPoint P;
    ASSERT_TRUE(bGetValleyCorner(&a.surface, &b.surface, m_pNorth, P)) << c.pszWhat;
    EXPECT_TRUE(P.bSame2D(c.want)) << c.pszWhat << ": " << P.x << ", " << P.y;
  }
}

TEST_F(LRoofTest, TheHighestCornerStrictlyInsideMustBeAtTheTopLevel) {
  struct Case {
    const char* pszWhat;
    std::vector<CGPoint> a;
    bool bFound;
    CGPoint want;
  };
  const Case cases[] = {
      // Heights on the north face 1000, 2000 and 1500: (3000, 4000) is highest,
      // and A's top level edge starts at 2000 there.
      {"at A's top", {{2000, 5000, 1000}, {3000, 4000, 2000}, {1000, 4500, 2000}}, true, {3000, 4000}},
      {"A's top 0.9 off", {{2000, 5000, 1000}, {3000, 4000, 2000.9}, {1000, 4500, 2000.9}}, true, {3000, 4000}},
      {"A's top 500 lower", {{2000, 5000, 1000}, {3000, 4000, 1500}, {1000, 4500, 1500}}, false, {}},
      {"A without a level edge", {{2000, 5000, 100}, {3000, 4000, 900}, {1000, 4500, 400}}, true, {3000, 4000}},
      // (3000, 3000) on the ridge is the north face's border; (2000, 6000) on its eaves.
      {"the border does not count", {{2000, 6000, 0}, {3000, 3000, 3000}, {1000, 4500, 1500}}, true, {1000, 4500}},
      {"nothing inside", {{2000, 6500}, {3000, 7000}, {1000, 7000}}, false, {}},
  };
  for (const Case& c : cases) {
    const COutlineFace a(c.a);
    CGPoint P;
    ASSERT_EQ(bGetHighestCornerIn(&a.surface, m_pNorth, P), c.bFound) << c.pszWhat;
    if (!c.bFound) continue;
    EXPECT_TRUE(P.bSame2D(c.want)) << c.pszWhat << ": " << P.x << ", " << P.y;
    EXPECT_NEAR(P.z, 6000 - c.want.y, 0.01) << c.pszWhat << ": lifted onto the north face";
  }
}

TEST_F(LRoofTest, TheSlopedLineNearTheValleyCorner) {
  // The probe 5 up the wing's ridge from (6000, 4000), square to it, meets
  // each face's valley line.
  const CGPoint P(6000, 4000);
  const CRRoofSurfaceLine* l = pGetSlopedLineNear(P, *m_pWest);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(CGLine(l->m_Pnt1, l->m_Pnt2).bIsEnd(CGPoint(4000, 6000)));
  EXPECT_TRUE(CGLine(l->m_Pnt1, l->m_Pnt2).bIsEnd(P));
  l = pGetSlopedLineNear(P, *m_pEast);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(CGLine(l->m_Pnt1, l->m_Pnt2).bIsEnd(CGPoint(8000, 6000)));
  // Within 0.5 of the corner still finds the ridge.
  EXPECT_EQ(pGetSlopedLineNear(CGPoint(6000.4, 3999.6), *m_pEast), l);
  // No level line ends in the middle of the valley.
  EXPECT_EQ(pGetSlopedLineNear(CGPoint(5000, 5000), *m_pWest), nullptr);
  // At the wing's gable the probe along the ridge runs off the face.
  EXPECT_EQ(pGetSlopedLineNear(CGPoint(6000, 12000), *m_pWest), nullptr);
}

// A hip roof over 10 x 8 m with two small gables standing on its south face,
// each cut on its own: one across the eaves (x 3000 to 7000, y -2000 to
// 4000, faces east and west), one along them (x 3500 to 6500, y 1000 to
// 3000, faces south and north, eaves at the hip face's height 1000).
class GablesOnAHipTest : public ::testing::Test {
 protected:
  GablesOnAHipTest() {
    rooftest::AddSurfaces(rooftest::AddRect(m_doc), {0, 1, 2, 3}, 45.0);
    CRRoofPlane* across = rooftest::AddRect(m_doc, 3000, -2000, 7000, 4000);
    rooftest::AddSurfaces(across, {1, 3}, 45.0);
    CRRoofPlane* along = rooftest::AddRect(m_doc, 3500, 1000, 6500, 3000);
    rooftest::AddSurfaces(along, {0, 2}, 45.0, 1000.0);
    for (CRRoofPlane* p : {across, along})
      for (int i = 0; i < p->nGetSurfaceCount(); ++i) p->pGetSurface(i)->vSetCutSeparately(true);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRRoofSurface* Surface(int nPlane, int nSurface) {
    return m_doc.pGetRoofPlaneAr()->pGetAt(nPlane)->pGetSurface(nSurface);
  }
  CVogDoc m_doc;
};

TEST_F(GablesOnAHipTest, TheSurfaceUnderTheMiddleOfABaseLine) {
  CRRoofSurface* pHipSouth = Surface(0, 0);
  CRRoofSurface* pAlongSouth = Surface(2, 0);
  CRRoofSurface* pAlongNorth = Surface(2, 1);
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, pAlongSouth), pHipSouth) << "(5000, 1000) lies on the hip's south face";
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, pAlongNorth), pHipSouth);
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, Surface(1, 0)), pHipSouth) << "(7000, 1000)";
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, pHipSouth), Surface(1, 0))
      << "(5000, 0) lies on the ridge of the gable across the eaves, the border of its east face";
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, Surface(0, 2)), nullptr) << "(5000, 8000)";
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, nullptr), nullptr);
}

TEST_F(GablesOnAHipTest, TheFallbackTakesTheSurfaceUnderTheBaseWhenNoBaseLineMeets) {
  CRRoofSurface* pHipSouth = Surface(0, 0);
  CRRoofSurface* N = nullptr;
  CRRoofSurface* O = nullptr;
  // The gable along the eaves: its base lines are parallel to the hip's
  // eaves and end 500 short of the other gable's; its middle lies on the
  // hip's south face, and so does the middle of the face across its ridge
  // (the other gable's faces have theirs there too but share no edge with it).
  vFindValleyPairFallback(m_doc, Surface(2, 0), N, O);
  EXPECT_EQ(O, pHipSouth);
  EXPECT_EQ(N, Surface(2, 1));
  // The gable across the eaves: its base lines cross the hip's eaves.
  vFindValleyPairFallback(m_doc, Surface(1, 0), N, O);
  EXPECT_EQ(O, pHipSouth);
  EXPECT_EQ(N, Surface(1, 1));
  // Without a base end nothing lies under the middle.
  Surface(2, 0)->vClearBaseEnd();
  EXPECT_EQ(pGetSurfaceAtBaseMid(m_doc, Surface(2, 0)), nullptr);
}

// Faces written by hand into a document, outline, base line and pitch, with
// no cutting, so each case holds exactly the outlines it says.
class HandFacesTest : public ::testing::Test {
 protected:
  HandFacesTest() = default;
  CRRoofPlane* AddPlane() {
    auto* p = new CRRoofPlane;
    p->vAdd(&m_doc);
    return p;
  }
  // The base runs from b1 to b2 at their heights.
  CRRoofSurface* AddFace(CRRoofPlane* p, std::vector<CGPoint> corners, const CGPoint& b1, const CGPoint& b2,
                         double dPitch) {
    auto* s = new CRRoofSurface(p, &m_doc);
    for (const CGPoint& c : corners) s->m_aPolygon.Add(c);
    s->vRebuildLines();
    s->m_pntBase1 = b1;
    s->m_pntBase2 = b2;
    s->m_nBase2 = 1;
    s->vSetBaseHeight(0, b1.z);
    s->vSetBaseHeight(1, b2.z);
    s->vSetPlaneAngle(dPitch);
    p->vAdoptSurface(s);
    return s;
  }
  CVogDoc m_doc;
};

// A hip roof over 10 x 8 m at 45 degrees whose top is a flat strip at 3000
// from (3000, 3000) to (7000, 5000): the south and north faces do not touch;
// the strip lies between them.
TEST_F(HandFacesTest, AcrossAFlatStripTheFallbackTakesTheFaceBeyondIt) {
  CRRoofPlane* p = AddPlane();
  CRRoofSurface* S =
      AddFace(p, {{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}}, {0, 0, 0}, {10000, 0, 0}, 45);
  CRRoofSurface* E = AddFace(p, {{10000, 0, 0}, {10000, 8000, 0}, {7000, 5000, 3000}, {7000, 3000, 3000}},
                             {10000, 0, 0}, {10000, 8000, 0}, 45);
  CRRoofSurface* X = AddFace(p, {{10000, 8000, 0}, {0, 8000, 0}, {3000, 5000, 3000}, {7000, 5000, 3000}},
                             {10000, 8000, 0}, {0, 8000, 0}, 45);
  AddFace(p, {{0, 8000, 0}, {0, 0, 0}, {3000, 3000, 3000}, {3000, 5000, 3000}}, {0, 8000, 0}, {0, 0, 0}, 45);
  // Without the strip the roof has a hole; S and X share nothing.
  CRRoofSurface* N = S;
  CRRoofSurface* O = S;
  vFindValleyPairFallback(m_doc, S, N, O);
  EXPECT_EQ(O, E) << "the east end's eaves meet the south eaves at (10000, 0)";
  EXPECT_EQ(N, nullptr) << "the north face meets the east eaves but shares no edge with the south face";
  // The strip shares an edge with S and with X. Its own base line, along its
  // south edge, ends 3000 short of the east eaves, so it is not taken itself.
  AddFace(p, {{3000, 3000, 3000}, {7000, 3000, 3000}, {7000, 5000, 3000}, {3000, 5000, 3000}}, {3000, 3000, 3000},
          {7000, 3000, 3000}, 0);
  vFindValleyPairFallback(m_doc, S, N, O);
  EXPECT_EQ(O, E);
  EXPECT_EQ(N, X);
  // The whole search: the hips lean out from the tops of S and X, so there
  // are no valley points and the base lines decide.
  CGPointArray points;
  EXPECT_FALSE(bCollectValleyPoints(S, X, points));
  vFindValleyPair(m_doc, S, N, O);
  EXPECT_EQ(O, E);
  EXPECT_EQ(N, X);
}

// A big face O (base y 0, up to y 4000) carrying a small roof cut on its own:
// a south face S from y 1000 to 1500, a flat strip from 1500 to 2500 placed
// at a point (it has no base end) and a north face X from 2500 to 3000.
// Heights play no part here.
TEST_F(HandFacesTest, UnderTheBaseMiddleTheFallbackTakesTheFaceBeyondAFlatStrip) {
  CRRoofSurface* pBig = AddFace(AddPlane(), {{0, 0, 0}, {10000, 0, 0}, {10000, 4000, 4000}, {0, 4000, 4000}}, {0, 0, 0},
                                {10000, 0, 0}, 45);
  CRRoofPlane* p = AddPlane();
  CRRoofSurface* S = AddFace(p, {{3000, 1000, 1000}, {7000, 1000, 1000}, {7000, 1500, 1500}, {3000, 1500, 1500}},
                             {3000, 1000, 1000}, {7000, 1000, 1000}, 45);
  CRRoofSurface* X = AddFace(p, {{7000, 3000, 1000}, {3000, 3000, 1000}, {3000, 2500, 1500}, {7000, 2500, 1500}},
                             {7000, 3000, 1000}, {3000, 3000, 1000}, 45);
  CRRoofSurface* N = S;
  CRRoofSurface* O = S;
  vFindValleyPairFallback(m_doc, S, N, O);
  EXPECT_EQ(O, pBig) << "no base line meets or strikes S's; its middle (5000, 1000) lies on the big face";
  EXPECT_EQ(N, nullptr) << "X's base middle lies on the big face too, but X shares no edge with S";
  CRRoofSurface* pStrip = AddFace(p, {{3000, 1500, 1500}, {7000, 1500, 1500}, {7000, 2500, 1500}, {3000, 2500, 1500}},
                                  {3000, 1500, 1500}, {7000, 1500, 1500}, 0);
  pStrip->vClearBaseEnd();
  ASSERT_TRUE(pStrip->bIsFlat());
  vFindValleyPairFallback(m_doc, S, N, O);
  EXPECT_EQ(O, pBig);
  EXPECT_EQ(N, X) << "the strip, without a base middle, is passed over; X lies beyond it";
}

}  // namespace surface_relations_test
