// What a truss takes from the top of its load line, through the installed
// services, under a gable roof: a 12 m by 6 m plane with a 30 degree surface
// rising from each long side to the ridge at y = 3000 (1732.05 high there).
// A truss across the ridge from (5000, 0) to (5000, 6000) carries the load
// line (0, 0)-(3000, 1732.05) and (3000, 1732.05)-(6000, 0). Worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss/truss_pair.h"
#include "truss_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace trusstest {
namespace {

const double kApexRidge = std::tan(30 * M_PI / 180) * 3000;

class TrussApexTest : public TrussTest {
 protected:
  TrussApexTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
  ~TrussApexTest() override { Doc().pGetWallAr()->RemoveAll(); }

  CRTruss* Across() { return AddCentred(0, 0, "C1", CGPoint(5000, 0), CGPoint(5000, 6000)); }

  // A wall from a to b between -3000 and dTop.
  void vAddWall(CGPoint a, CGPoint b, double dTop) {
    auto* w = new CRWall;
    m_walls.emplace_back(w);
    w->vSetWallType(&m_type);
    w->vSetEnd(0, a);
    w->vSetEnd(1, b);
    w->vSetRef(1);
    w->vSetDir(1);
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, -3000);
      w->vSetHeight(e, 1, dTop);
    }
    Doc().pGetWallAr()->Add(w);
  }

  CRWallType m_type{"Outer", 300.0, 45.0, 10.0, CRWallType::kOuter};
  std::vector<std::unique_ptr<CRWall>> m_walls;
};

TEST_F(TrussApexTest, TheApexOfTheLoadLineLiesOverTheRidgeWithBothSlopes) {
  CRTruss* t = Across();
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  ASSERT_NE(pLoads, nullptr);
  CGPoint apex;
  double a0 = 0;
  double a1 = 0;
  ASSERT_TRUE(pLoads->bLoadLineApex(Doc(), *t, apex, a0, a1));
  EXPECT_NEAR(apex.x, 5000, 1e-3);
  EXPECT_NEAR(apex.y, 3000, 1e-3);
  EXPECT_NEAR(apex.z, kApexRidge, 1e-3);
  EXPECT_NEAR(a0, 30, 1e-6);
  EXPECT_NEAR(a1, -30, 1e-6);
  // Along the eaves only one level segment is left: no apex.
  CRTruss* pEaves = AddCentred(0, 0, "E1", CGPoint(1000, 3000), CGPoint(5000, 3000));
  EXPECT_FALSE(pLoads->bLoadLineApex(Doc(), *pEaves, apex, a0, a1));
}

TEST_F(TrussApexTest, TheHeightAboveTheWallIsTheApexOverTheNearestWall) {
  CRTruss* t = Across();
  double h = 0;
  EXPECT_FALSE(t->bGetHeightAboveWall(h)) << "no wall under it";
  // Two walls under the truss: the lower top (-500) is the nearest.
  vAddWall(CGPoint(4000, 500), CGPoint(6000, 500), -500);
  vAddWall(CGPoint(6000, 5500), CGPoint(4000, 5500), -300);
  t->m_dCeilHeight = 200;
  ASSERT_TRUE(t->bGetHeightAboveWall(h));
  // 0 + 1732.05 - (-500) - 200.
  EXPECT_NEAR(h, kApexRidge + 500 - 200, 1e-3);
}

TEST_F(TrussApexTest, TheSecondTrussOfAPairSpansTheSlopesAboveItsDepth) {
  CRTruss* f = Across();
  f->m_bCeilRelative = true;
  f->m_dCeilHeight = 200;
  CRTruss* s = AddCentred(0, 0, "C2", CGPoint(0, 0), CGPoint(1000, 0));
  auto* pPair = new CRTrussPair;
  pPair->m_pFirst = f;
  pPair->m_pSecond = s;
  pPair->m_dR[1] = 500;
  f->vSetPair(pPair);
  s->vSetPair(pPair);
  pPair->vPlaceSecond();
  // Height 1732.05 - 200; h = 1532.05 - 500 = 1032.05 reaches h / tan 30 =
  // 1787.56 down either slope; both lines 45 apart (two half widths of 45).
  EXPECT_NEAR(pPair->m_dHeight, kApexRidge - 200, 1e-3);
  const double r = (kApexRidge - 700) / std::tan(30 * M_PI / 180);
  EXPECT_NEAR(r, 1787.564, 1e-3);
  EXPECT_NEAR(s->m_pntEnd[0].x, 5045, 1e-6);
  EXPECT_NEAR(s->m_pntEnd[0].y, 3000 - 1787.564, 1e-3);
  EXPECT_NEAR(s->m_pntEnd[1].x, 5045, 1e-6);
  EXPECT_NEAR(s->m_pntEnd[1].y, 3000 + 1787.564, 1e-3);
  // A depth above the apex leaves the second truss where it is.
  s->m_pntEnd[0] = CGPoint(0, 0);
  pPair->m_dR[1] = 1600;
  pPair->vPlaceSecond();
  EXPECT_NEAR(s->m_pntEnd[0].x, 0, 1e-9);
}

TEST_F(TrussApexTest, OriginModeTwoStandsAtTheHighestPointOfTheLoadLine) {
  CRTruss* t = Across();
  t->m_nOrigin = 2;
  t->m_dOrigin = 77;
  double x = 0;
  double z = 0;
  t->vGetKbwOrigin(x, z);
  EXPECT_NEAR(x, 3000, 1e-3);
  EXPECT_NEAR(z, kApexRidge, 1e-3);
  // In plan the origin lies over the ridge.
  const CGPoint o = t->pntGetKbwOrigin(1, -1);
  EXPECT_NEAR(o.y, 3000, 1e-3);
  EXPECT_NEAR(o.z, kApexRidge, 1e-3);
  // Outside the roof the load line is empty: (0, 0) and no origin height.
  CRTruss* pOut = AddCentred(0, 0, "O1", CGPoint(20000, 0), CGPoint(20000, 6000));
  pOut->m_nOrigin = 2;
  pOut->m_dOrigin = 77;
  pOut->vGetKbwOrigin(x, z);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(pOut->m_dOrigin, 0);
}

// Two designed posts crossing each other, both with their origin on their
// load line: each post's base asks the other for its designed height, and so
// for its origin. The question comes back once and is answered (0, 0) then,
// instead of asking round for ever.
TEST_F(TrussApexTest, PostsOnEachOthersLoadLinesFindTheirOriginsOnce) {
  CRTruss* a = AddCentred(5, 10, "P1", CGPoint(5000, 1400), CGPoint(5000, 1600));
  CRTruss* b = AddCentred(5, 10, "P2", CGPoint(4900, 1500), CGPoint(5100, 1500));
  for (CRTruss* p : {a, b}) {
    p->m_nDesignStatus = 1;
    p->m_nOrigin = 2;
    p->m_bHeightSet[0] = p->m_bHeightSet[1] = 0;
    auto c = std::make_unique<CRChord>();
    c->m_nType = 1;
    c->m_dThickness = 45;
    CGPointArray box;
    for (const CGPoint& q : {CGPoint(0, 0, 0), CGPoint(200, 0, 0), CGPoint(200, 0, 100), CGPoint(0, 0, 100)})
      box.Add(q);
    c->m_polyShape.vSetPoints(box);
    p->m_aChords.push_back(std::move(c));
  }
  double x = 1;
  double z = 1;
  a->vGetKbwOrigin(x, z);
  // A post's load line stands upright at x = 0.
  EXPECT_EQ(x, 0);
  EXPECT_GE(z, 0);
}

// The load line's ends of stage -1 come from the outer ends of the truss.
TEST_F(TrussApexTest, StageMinusOneSpansTheLoadLineBetweenTheOuterEnds) {
  CRTruss* t = AddCentred(0, 0, "A", CGPoint(1000, 10000), CGPoint(7000, 10000));
  t->m_dExtraLength = 250;
  t->vLoadTransferStage(-1, &Doc());
  EXPECT_NEAR(t->m_pntLoadLine[0].x, 750, 1e-9);
  EXPECT_NEAR(t->m_pntLoadLine[0].y, 10000, 1e-9);
  EXPECT_NEAR(t->m_pntLoadLine[1].x, 7000, 1e-9);
  EXPECT_NEAR(t->m_pntLoadLine[1].y, 10000, 1e-9);
}

}  // namespace
}  // namespace trusstest
