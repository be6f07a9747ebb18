// Heights a truss takes from the roof and from the trusses around it, over a
// gable roof: a 12 m by 6 m plane with a 30 degree surface rising from each
// long side to the ridge at y = 3000 (1732.05 high there). Cases worked by hand.
#include "marks/end_heights.h"

#include <cmath>

#include "marks/load_lines.h"
#include "marks_fixture.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using markstest::Line;
using markstest::MarksTest;

const double kTan30 = std::tan(30 * M_PI / 180);
const double kRidge = kTan30 * 3000;

class EndHeightsTest : public MarksTest {
 protected:
  EndHeightsTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }

  CRTruss* AddPlaced(const CString& sMark, short nMain, short nSub, CGPoint a, CGPoint b) {
    CRTruss* t = Add(sMark, nMain, nSub, a, b);
    t->m_dPlyThickness = 45;
    return t;
  }

  // A designed member of the truss: a rectangle from x0 to x1 along the
  // truss (from its design origin) and from 0 up to z in its frame.
  static void AddMember(CRTruss& t, double x0, double x1, double z) {
    auto c = std::make_unique<CRChord>();
    c->m_polyShape.vSetPoints(Line({{x0, 0}, {x1, 0}, {x1, z}, {x0, z}}));
    t.m_aChords.push_back(std::move(c));
  }
};

// ---------------------------------------------------------------- end heights of roof pieces

TEST(PickEndHeights, TheLowestRoofAtEachEndWithSlopedPiecesBeforeFlatOnes) {
  struct Case {
    const char* name;
    CGPointArray points;
    bool bHigherEndWins;
    double hStart;
    double hEnd;
  };
  const Case cases[] = {
      {"one sloped piece", Line({{0, 100}, {3000, 1832}}), false, 100, 1832},
      {"a gable: both eaves", Line({{0, 0}, {3000, 1732}, {3000, 1732}, {6000, 0}}), false, 0, 0},
      {"two flat pieces at the start: the lower", Line({{0, 900}, {2000, 900}, {0, 800}, {2000, 800}}), false, 800,
       800},
      {"a sloped piece at the start wins over a lower flat one", Line({{0, 900}, {2000, 1900}, {0, 800}, {2000, 800}}),
       false, 900, 1900},
      {"a flat piece after a sloped one does not replace it", Line({{0, 900}, {2000, 1900}, {0.05, 500}, {2000, 500}}),
       false, 900, 1900},
      {"of two sloped pieces at the end the lower", Line({{0, 0}, {3000, 1500}, {0, 0}, {3000, 1200}}), false, 0, 1200},
      {"of two sloped pieces at the end the higher for kinds that rise to it",
       Line({{0, 0}, {3000, 1500}, {0, 0}, {3000, 1200}}), true, 0, 1500},
      {"a farther point replaces the end whatever its height", Line({{0, 0}, {3000, 1500}, {3000, 10}, {3100, 10}}),
       false, 0, 10},
  };
  for (const Case& c : cases) {
    double hStart = 0;
    double hEnd = 0;
    vPickEndHeights(c.points, c.bHigherEndWins, hStart, hEnd);
    EXPECT_NEAR(hStart, c.hStart, 1e-9) << c.name;
    EXPECT_NEAR(hEnd, c.hEnd, 1e-9) << c.name;
  }
}

TEST_F(EndHeightsTest, EndsThatFollowTheRoofTakeItsHeightWhereTheTrussMeetsIt) {
  // From 1500 up the slope over the ridge to the far eave.
  CRTruss* t = AddPlaced("C1", 0, 0, CGPoint(5000, 1500), CGPoint(5000, 6000));
  t->m_dHeight[0] = t->m_dHeight[1] = 999;
  t->m_bHeightSet[0] = t->m_bHeightSet[1] = 0;
  vUpdateHeights(Doc(), *t);
  EXPECT_NEAR(t->m_dHeight[0], kTan30 * 1500, 0.01);
  EXPECT_NEAR(t->m_dHeight[1], 0, 0.01);
  // A height that matches the roof but for rounding stays as stored.
  t->m_dHeight[0] = kTan30 * 1500 + 0.0005;
  vUpdateHeights(Doc(), *t);
  EXPECT_DOUBLE_EQ(t->m_dHeight[0], kTan30 * 1500 + 0.0005);
  // An end set by hand keeps its height.
  t->m_dHeight[0] = 999;
  t->m_bHeightSet[0] = 1;
  vUpdateHeights(Doc(), *t);
  EXPECT_DOUBLE_EQ(t->m_dHeight[0], 999);
}

TEST_F(EndHeightsTest, ATrussAlongTheRidgeTakesTheRidgeHeight) {
  CRTruss* t = AddPlaced("R1", 0, 0, CGPoint(1000, 3000), CGPoint(5000, 3000));
  t->m_bHeightSet[0] = t->m_bHeightSet[1] = 0;
  vUpdateHeights(Doc(), *t);
  EXPECT_NEAR(t->m_dHeight[0], kRidge, 0.01);
  EXPECT_NEAR(t->m_dHeight[1], kRidge, 0.01);
}

TEST_F(EndHeightsTest, ATrussOutsideTheRoofKeepsItsHeights) {
  CRTruss* t = AddPlaced("O1", 0, 0, CGPoint(20000, 0), CGPoint(20000, 3000));
  t->m_dHeight[0] = 250;
  t->m_dHeight[1] = 350;
  t->m_bHeightSet[0] = t->m_bHeightSet[1] = 0;
  vUpdateHeights(Doc(), *t);
  EXPECT_DOUBLE_EQ(t->m_dHeight[0], 250);
  EXPECT_DOUBLE_EQ(t->m_dHeight[1], 350);
}

// ---------------------------------------------------------------- designed heights and posts

TEST_F(EndHeightsTest, TheDesignedHeightIsTheHighestMemberOverThePoint) {
  CRTruss* t = AddPlaced("D1", 0, 0, CGPoint(0, 1500), CGPoint(12000, 1500));
  t->m_dHeight[0] = 500;
  const CGPoint o = t->pntGetKbwOrigin(1, -1);
  AddMember(*t, 0, 12000, 100);
  AddMember(*t, 1000, 2000, 300);
  double h = 0;
  // Measured along the truss from its design origin.
  ASSERT_TRUE(bGetDesignedHeightAt(Doc(), *t, CGPoint(o.x + 1500, 1500), h));
  EXPECT_NEAR(h, o.z + 300, 1e-6);
  ASSERT_TRUE(bGetDesignedHeightAt(Doc(), *t, CGPoint(o.x + 4000, 1600), h));
  EXPECT_NEAR(h, o.z + 100, 1e-6);
  EXPECT_FALSE(bGetDesignedHeightAt(Doc(), *t, CGPoint(o.x + 13000, 1500), h));
}

TEST_F(EndHeightsTest, APostStandsOnTheDesignedTrussUnderItAndReachesTheRoof) {
  CRTruss* pUnder = AddPlaced("D1", 0, 0, CGPoint(0, 1500), CGPoint(12000, 1500));
  AddMember(*pUnder, -1000, 13000, 100);
  pUnder->m_nDesignStatus = 2;
  const double dUnder = pUnder->pntGetKbwOrigin(1, -1).z + 100;
  CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(5000, 1400), CGPoint(5000, 1600));
  pPost->m_bHeightSet[0] = pPost->m_bHeightSet[1] = 0;
  double dBase = 0;
  ASSERT_TRUE(bGetPostBase(Doc(), *pPost, dBase));
  EXPECT_NEAR(dBase, dUnder, 1e-6);
  double dTop = 0;
  ASSERT_TRUE(bGetPostTop(Doc(), *pPost, dBase, dTop));
  EXPECT_NEAR(dTop, kTan30 * 1500, 0.01);
  vUpdateHeights(Doc(), *pPost);
  EXPECT_NEAR(pPost->m_dHeight[0], dUnder, 1e-6);
  EXPECT_NEAR(pPost->m_dHeight[1], kTan30 * 1500, 0.01);
  // Its load line stands from base to top.
  CGPointArray line;
  vGetLoadLine(Doc(), *pPost, line, 0);
  ASSERT_EQ(line.GetSize(), 2);
  EXPECT_NEAR(line[1].z, kTan30 * 1500 - dUnder, 0.01);
  // Without a design the truss under it gives no base, and no other rule does.
  pUnder->m_nDesignStatus = 0;
  EXPECT_FALSE(bGetPostBase(Doc(), *pPost, dBase));
}

TEST_F(EndHeightsTest, APostBesideAFloorTrussStandsAtTheFloorsHeight) {
  CRTruss* pFloor = AddPlaced("F1", 5, 12, CGPoint(4000, 1520), CGPoint(6000, 1520));
  pFloor->m_dHeight[0] = 420;
  AddMember(*pFloor, -1000, 3000, 50);
  CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(4900, 1500), CGPoint(5100, 1500));
  pPost->m_bHeightSet[0] = 0;
  double dBase = 0;
  ASSERT_TRUE(bGetPostBase(Doc(), *pPost, dBase));
  EXPECT_DOUBLE_EQ(dBase, 420);
  // Turned across it, the floor no longer stands beside the post.
  pFloor->m_pntEnd[0] = CGPoint(5000, 0);
  pFloor->m_pntEnd[1] = CGPoint(5000, 1000);
  EXPECT_FALSE(bGetPostBase(Doc(), *pPost, dBase));
}

// Between two floor trusses (5, 12) the post stands on the one whose designed
// height at its middle is lowest, at that floor's end-0 height; under two
// ceiling trusses (5, 11) it reaches the highest designed height there. The
// trusses lie 20 either side of the post, touching it.
TEST_F(EndHeightsTest, APostBetweenTwoFloorsOrCeilingsTakesTheLowestFloorAndTheHighestCeiling) {
  const struct {
    const char* name;
    double z20, z80;  // the members' heights of the trusses at y 1520 and 1480
  } cases[] = {{"the one at 1520 lower", 50, 400}, {"the one at 1480 lower", 400, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (short nSub : {12, 11}) {
      SCOPED_TRACE(nSub);
      CRTruss* a = AddPlaced("F1", 5, nSub, CGPoint(4000, 1520), CGPoint(6000, 1520));
      a->m_dHeight[0] = 420;
      AddMember(*a, -1000, 3000, c.z20);
      CRTruss* b = AddPlaced("F2", 5, nSub, CGPoint(4000, 1480), CGPoint(6000, 1480));
      b->m_dHeight[0] = 300;
      AddMember(*b, -1000, 3000, c.z80);
      CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(4900, 1500), CGPoint(5100, 1500));
      pPost->m_bHeightSet[0] = pPost->m_bHeightSet[1] = 0;
      const CGPoint m(5000, 1500);
      double ha = 0, hb = 0;
      ASSERT_TRUE(bGetDesignedHeightAt(Doc(), *a, m, ha));
      ASSERT_TRUE(bGetDesignedHeightAt(Doc(), *b, m, hb));
      ASSERT_NE(ha<hb, c.z20> c.z80) << "the lower member makes the lower truss here";
      double d = 0;
      if (nSub == 12) {
        ASSERT_TRUE(bGetPostBase(Doc(), *pPost, d));
        EXPECT_DOUBLE_EQ(d, ha < hb ? 420 : 300);
      } else {
        ASSERT_TRUE(bGetPostTop(Doc(), *pPost, 0, d));
        EXPECT_DOUBLE_EQ(d, std::max(ha, hb));
      }
      for (CRTruss* t : {pPost, b, a}) {
        Trusses().RemoveAt(Trusses().GetSize() - 1);
        delete t;
      }
      Doc().pRefillAllTrusses();
    }
  }
}

// With no floor and nothing designed crossing it, a post stands at the
// designed height, at its middle, of the first truss touching it.
TEST_F(EndHeightsTest, APostBesideOtherTrussesStandsOnTheFirst) {
  for (const bool bUpperFirst : {true, false}) {
    SCOPED_TRACE(bUpperFirst ? "the truss at 1520 first" : "the truss at 1480 first");
    CRTruss* a =
        AddPlaced("T1", 0, 0, CGPoint(4000, bUpperFirst ? 1520 : 1480), CGPoint(6000, bUpperFirst ? 1520 : 1480));
    AddMember(*a, -1000, 3000, bUpperFirst ? 50 : 400);
    CRTruss* b =
        AddPlaced("T2", 0, 0, CGPoint(4000, bUpperFirst ? 1480 : 1520), CGPoint(6000, bUpperFirst ? 1480 : 1520));
    AddMember(*b, -1000, 3000, bUpperFirst ? 400 : 50);
    CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(4900, 1500), CGPoint(5100, 1500));
    pPost->m_bHeightSet[0] = 0;
    double ha = 0, hb = 0, d = 0;
    ASSERT_TRUE(bGetDesignedHeightAt(Doc(), *a, CGPoint(5000, 1500), ha));
    ASSERT_TRUE(bGetDesignedHeightAt(Doc(), *b, CGPoint(5000, 1500), hb));
    ASSERT_NE(ha, hb);
    ASSERT_TRUE(bGetPostBase(Doc(), *pPost, d));
    EXPECT_DOUBLE_EQ(d, ha);
    for (CRTruss* t : {pPost, b, a}) {
      Trusses().RemoveAt(Trusses().GetSize() - 1);
      delete t;
    }
    Doc().pRefillAllTrusses();
  }
}

TEST_F(EndHeightsTest, APostUnderALowRoofReachesTheUpperRoof) {
  // A second, flat roof at 60 over the first plane's middle: the lowest roof
  // at the post lies within 50 of its base, so the post goes up to the highest.
  auto* pFlat = new CRRoofPlane;
  const CGPoint c[4] = {{4000, 1000}, {6000, 1000}, {6000, 2000}, {4000, 2000}};
  for (int i = 0; i < 4; ++i) pFlat->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pFlat->vAdd(&Doc());
  CRRoofSurface* s = pFlat->pAddSurface(pFlat->pGetLineAt(0), 0);
  ASSERT_NE(s, nullptr);
  s->vSetBaseHeight(0, 60);
  s->vSetBaseHeight(1, 60);
  Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(5000, 1400), CGPoint(5000, 1600));
  pPost->m_bHeightSet[1] = 0;
  double dTop = 0;
  ASSERT_TRUE(bGetPostTop(Doc(), *pPost, 20, dTop));
  EXPECT_NEAR(dTop, kTan30 * 1500, 0.01);
  ASSERT_TRUE(bGetPostTop(Doc(), *pPost, 0, dTop));
  EXPECT_NEAR(dTop, 60, 0.01);
}

// ---------------------------------------------------------------- bearings on supporting trusses

TEST_F(EndHeightsTest, ALineAcrossAGirderBearsBetweenItsSides) {
  CRTruss* s = AddPlaced("G1", 2, 0, CGPoint(0, 2000), CGPoint(6000, 2000));
  s->m_dHeight[0] = 2400;
  s->m_dHeight[1] = 2400;
  CGPoint c;
  CGPoint d;
  ASSERT_TRUE(bGetRestSegment(Doc(), *s, nullptr, CGPoint(3000, 0), CGPoint(3000, 4000), c, d));
  EXPECT_NEAR(c.x, 3000, 1e-6);
  EXPECT_NEAR(d.x, 3000, 1e-6);
  EXPECT_NEAR(c.dDist2D(d), s->dGetPlanWidth(), 1e-6);
  EXPECT_DOUBLE_EQ(c.z, 2400);
  EXPECT_DOUBLE_EQ(d.z, 2400);
  // A line that misses the girder does not bear on it.
  EXPECT_FALSE(bGetRestSegment(Doc(), *s, nullptr, CGPoint(7000, 0), CGPoint(7000, 4000), c, d));
}

TEST_F(EndHeightsTest, ALineEndingJustInsideAGirderBearsOverTheGirdersWidth) {
  CRTruss* s = AddPlaced("G1", 2, 0, CGPoint(0, 2000), CGPoint(6000, 2000));
  const CGPoint side0 = s->pntGetOutlineSideEnd(0, 0);
  const CGPoint side2 = s->pntGetOutlineSideEnd(0, 2);
  // Coming from the side-0 face, ending 3 past it.
  const double dir = side2.y > side0.y ? 1 : -1;
  const CGPoint a(3000, side0.y - dir * 3000);
  const CGPoint b(3000, side0.y + dir * 3);
  CGPoint c;
  CGPoint d;
  ASSERT_TRUE(bGetRestSegment(Doc(), *s, nullptr, a, b, c, d));
  EXPECT_NEAR(c.y, b.y, 1e-6);
  EXPECT_NEAR(c.dDist2D(d), s->dGetPlanWidth(), 1e-6);
  EXPECT_NEAR(d.y, b.y - dir * s->dGetPlanWidth(), 1e-6);
}

TEST_F(EndHeightsTest, ABeamOfMainTypeOneCarriesAcrossItsRectangleAtItsHeight) {
  CRTruss* s = AddPlaced("B1", 1, 0, CGPoint(0, 2000), CGPoint(6000, 2000));
  s->m_dHeight[0] = 2600;
  CGPoint r[4];
  s->vGetEnclosingRect(r);
  CGPoint c;
  CGPoint d;
  ASSERT_TRUE(bGetRestSegment(Doc(), *s, nullptr, CGPoint(3000, 0), CGPoint(3000, 4000), c, d));
  EXPECT_NEAR(c.dDist2D(d), s->dGetPlanWidth(), 1e-6);
  EXPECT_DOUBLE_EQ(c.z, 2600);
  EXPECT_DOUBLE_EQ(d.z, 2600);
}

TEST_F(EndHeightsTest, GirdersAtHeightsTooFarApartDoNotCarryEachOther) {
  CRTruss* s = AddPlaced("G1", 2, 0, CGPoint(0, 2000), CGPoint(6000, 2000));
  CRTruss* t = AddPlaced("G2", 2, 0, CGPoint(3000, 0), CGPoint(3000, 4000));
  s->m_dHeight[0] = 2400;
  t->m_dHeight[0] = 1000;
  CGPoint c;
  CGPoint d;
  EXPECT_FALSE(bGetRestSegment(Doc(), *s, t, t->m_pntEnd[0], t->m_pntEnd[1], c, d));
  EXPECT_TRUE(bGetRestSegment(Doc(), *s, nullptr, t->m_pntEnd[0], t->m_pntEnd[1], c, d));
}

TEST_F(EndHeightsTest, AnOnTopTrussPlacedBeforeItsCarrierDoesNotRestOnIt) {
  CRTruss* t = AddPlaced("T1", 0, 4, CGPoint(3000, 0), CGPoint(3000, 4000));
  CRTruss* s = AddPlaced("S1", 0, 2, CGPoint(0, 2000), CGPoint(6000, 2000));
  CGPoint c;
  CGPoint d;
  EXPECT_FALSE(bGetRestSegment(Doc(), *s, t, t->m_pntEnd[0], t->m_pntEnd[1], c, d));
  CRTruss* pLater = AddPlaced("T2", 0, 4, CGPoint(4000, 0), CGPoint(4000, 4000));
  EXPECT_TRUE(bGetRestSegment(Doc(), *s, pLater, pLater->m_pntEnd[0], pLater->m_pntEnd[1], c, d));
}

}  // namespace

namespace {

// A wall between two points on the plan, its outer face on that line and its
// body to the right, with the tops at its two ends and a bottom of 100.
CRWall* AddPostWall(CVogDoc& doc, CRWallType& type, CGPoint a, CGPoint b, double dTop0, double dTop1) {
  auto* w = new CRWall;
  w->vSetWallType(&type);
  w->vSetEnd(0, a);
  w->vSetEnd(1, b);
  w->vSetRef(1);
  w->vSetDir(1);
  w->vSetHeight(0, 0, 100);
  w->vSetHeight(1, 0, 100);
  w->vSetHeight(0, 1, dTop0);
  w->vSetHeight(1, 1, dTop1);
  doc.pGetWallAr()->Add(w);
  return w;
}

// A post (kind (5,10)) from (5000,1400) to (5000,1600) whose foot follows
// the roof stands on the first wall of the project it crosses, at that
// wall's top at its start; its head is held at 3000.
TEST_F(EndHeightsTest, APostOnAWallStandsOnTheWallsTopAtItsStart) {
  CRWallType outer("Outer", 200.0, 45.0, 10.0, CRWallType::kOuter);
  CRWallType fire("Fire", 200.0, 200.0, 0.0, CRWallType::kFire);
  struct SPostWall {
    CRWallType* pType;
    double y;  // the wall runs from (4000, y) to (6000, y); its plate lies 10 to 55 below y
    double dTop0, dTop1;
  };
  const struct {
    const char* name;
    std::vector<SPostWall> walls;
    bool bFootFollowsRoof;
    bool bFound;
    double dBase;
  } cases[] = {
      {"across one wall: its top at its start, not where the post crosses it",
       {{&outer, 1560, 2400, 2800}},
       true,
       true,
       2400},
      {"across two walls: the first in the project",
       {{&outer, 1560, 2400, 2800}, {&outer, 1500, 2000, 2000}},
       true,
       true,
       2400},
      {"the other order", {{&outer, 1500, 2000, 2000}, {&outer, 1560, 2400, 2800}}, true, true, 2000},
      {"a wall beside the post carries nothing", {{&outer, 1700, 2400, 2800}}, true, false, 0},
      {"a fire wall carries nothing", {{&fire, 1560, 2400, 2800}}, true, false, 0},
      {"a foot set by hand stays", {{&outer, 1560, 2400, 2800}}, false, true, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (CObject* p : *Doc().pGetWallAr()) delete p;
    Doc().pGetWallAr()->RemoveAll();
    for (const SPostWall& w : c.walls)
      AddPostWall(Doc(), *w.pType, CGPoint(4000, w.y), CGPoint(6000, w.y), w.dTop0, w.dTop1);
    CRTruss* pPost = AddPlaced("P1", 5, 10, CGPoint(5000, 1400), CGPoint(5000, 1600));
    pPost->m_dHeight[0] = 1000;
    pPost->m_dHeight[1] = 3000;
    pPost->m_bHeightSet[0] = c.bFootFollowsRoof ? 0 : 1;
    pPost->m_bHeightSet[1] = 1;
    double dBase = -1;
    ASSERT_EQ(bGetPostBase(Doc(), *pPost, dBase), c.bFound);
    if (c.bFound) {
      EXPECT_DOUBLE_EQ(dBase, c.dBase);
      vUpdateHeights(Doc(), *pPost);
      EXPECT_DOUBLE_EQ(pPost->m_dHeight[0], c.dBase);
      // Its load line stands from its foot to its head.
      CGPointArray line;
      vGetLoadLine(Doc(), *pPost, line, 0);
      ASSERT_EQ(line.GetSize(), 2);
      EXPECT_NEAR(line[1].z - line[0].z, 3000 - c.dBase, 1e-6);
    }
    Trusses().RemoveAt(Trusses().Find(pPost));
    delete pPost;
    Doc().pRefillAllTrusses();
  }
  for (CObject* p : *Doc().pGetWallAr()) delete p;
  Doc().pGetWallAr()->RemoveAll();
}

}  // namespace
