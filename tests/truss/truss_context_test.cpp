// Whether trusses stand in the same load context, and the trace's lasting effects.
#include <gtest/gtest.h>

#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss_fixture.h"
#include "walls/opening.h"

namespace trusstest {
namespace {

CGPointArray ContextPnts(std::initializer_list<CGPoint> pnts) {
  CGPointArray a;
  for (const CGPoint& p : pnts) a.Add(p);
  return a;
}

// A bearing at x with height z (the truss frame keeps the height in z).
CGPoint Bearing(double x, double z) { return CGPoint(x, 0, z); }

TEST(TrussBearings, SamePointsXComparesPlaceByPlaceWithin10) {
  struct Case {
    CGPointArray a, b;
    bool bSame;
  } cases[] = {
      {ContextPnts({{0, 0}, {500, 0}}), ContextPnts({{10, 0}, {490, 99}}), true},
      {ContextPnts({{0, 0}, {500, 0}}), ContextPnts({{10.01, 0}, {500, 0}}), false},
      {ContextPnts({{0, 0}, {500, 0}}), ContextPnts({{0, 0}}), false},
      {ContextPnts({}), ContextPnts({}), true},
      // Order matters: the same points in another order are another list.
      {ContextPnts({{0, 0}, {500, 0}}), ContextPnts({{500, 0}, {0, 0}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(bSamePointsX(c.a, c.b), c.bSame) << c.a.GetSize() << " " << c.b.GetSize();
}

class TrussContextTest : public TrussTest {
 protected:
  TrussContextTest() {
    // Alike trusses: 45 thick, one ply, the same spacing.
    a = Add(0, 0, "A1");
    b = Add(0, 0, "A1", {0, 2000}, {6000, 2000});
    for (CRTruss* t : {a, b}) {
      t->m_dPlyThickness = 45;
      t->m_dCC = 600;
    }
  }
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
};

TEST_F(TrussContextTest, EndSupportsKeepTheOuterBearingsByKind) {
  struct Case {
    short nMain, nSub;
    int nPoints;
    std::vector<double> kept;
  } cases[] = {
      {0, 3, 3, {0}},                                           // a jack keeps its first bearing only
      {0, 2, 1, {0}},      {0, 8, 5, {0}},      {0, 0, 3, {}},  // fewer than 4: none
      {0, 0, 4, {0, 300}}, {5, 1, 6, {0, 500}},
  };
  for (const Case& c : cases) {
    CRTruss* t = Add(c.nMain, c.nSub, "K");
    CGPointArray pnts;
    for (int i = 0; i < c.nPoints; ++i) pnts.Add(Bearing(i * 100.0, 0));
    vKeepEndSupports(pnts, *t);
    ASSERT_EQ(pnts.GetSize(), static_cast<int>(c.kept.size())) << c.nMain << "/" << c.nSub << " " << c.nPoints;
    for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_DOUBLE_EQ(pnts[static_cast<int>(i)].x, c.kept[i]);
  }
}

TEST_F(TrussContextTest, BearingsAreKeptAtTheCeilingHeightAboveTheReference) {
  // Reference: the lower of the first and last bearing (the last when level).
  a->m_dCeilHeight = 2400;
  CGPointArray pnts = ContextPnts({Bearing(0, 0), Bearing(1000, 2450), Bearing(2000, 2299), Bearing(3000, 2301),
                                   Bearing(4000, 2500), Bearing(5000, 2501), Bearing(6000, 0)});
  a->vFilterSupportsByHeight(pnts);
  ASSERT_EQ(pnts.GetSize(), 3);
  EXPECT_DOUBLE_EQ(pnts[0].x, 1000);
  EXPECT_DOUBLE_EQ(pnts[1].x, 3000);
  EXPECT_DOUBLE_EQ(pnts[2].x, 4000);

  // The first bearing is lower: heights count from it.
  pnts =
      ContextPnts({Bearing(0, 100), Bearing(1000, 2500), Bearing(2000, 2600), Bearing(3000, 2300), Bearing(6000, 200)});
  a->vFilterSupportsByHeight(pnts);
  ASSERT_EQ(pnts.GetSize(), 2);
  EXPECT_DOUBLE_EQ(pnts[0].x, 1000);
  EXPECT_DOUBLE_EQ(pnts[1].x, 2000);

  // A hip always counts from its first bearing, even a higher one.
  CRTruss* hip = Add(0, 2, "H");
  hip->m_dCeilHeight = 2400;
  pnts =
      ContextPnts({Bearing(0, 200), Bearing(1000, 2600), Bearing(2000, 2499), Bearing(3000, 2701), Bearing(6000, 100)});
  hip->vFilterSupportsByHeight(pnts);
  ASSERT_EQ(pnts.GetSize(), 1);
  EXPECT_DOUBLE_EQ(pnts[0].x, 1000);

  // Relative to the end: lowered by end 0's height and the reference's (2400 - 300 - 0).
  a->m_bCeilRelative = true;
  a->m_dHeight[0] = 300;
  pnts = ContextPnts({Bearing(0, 0), Bearing(1000, 2100), Bearing(2000, 2400), Bearing(3000, 2001), Bearing(6000, 0)});
  a->vFilterSupportsByHeight(pnts);
  ASSERT_EQ(pnts.GetSize(), 2);
  EXPECT_DOUBLE_EQ(pnts[0].x, 1000);
  EXPECT_DOUBLE_EQ(pnts[1].x, 3000);

  // Four or fewer bearings say nothing about the ceiling.
  pnts = ContextPnts({Bearing(0, 0), Bearing(1000, 2400), Bearing(2000, 2400), Bearing(6000, 0)});
  a->vFilterSupportsByHeight(pnts);
  EXPECT_EQ(pnts.GetSize(), 0);
}

TEST_F(TrussContextTest, SpacingsMayDifferBy19) {
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  b->m_dCC = 601.9;
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  b->m_dCC = 602.0;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  b->m_dCC = 598.0;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
}

TEST_F(TrussContextTest, ContextNumberDecidesFirstThenTheSwitch) {
  b->vSetPlies(2, false);
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  // The switch off: any truss of the same context number matches.
  a->m_bSameContext = false;
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  b->m_nContext = 1;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  // The girder flag counts like the plies.
  a->m_bSameContext = true;
  b->m_nContext = 0;
  b->vSetPlies(1, false);
  b->m_bGirder = true;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
}

TEST_F(TrussContextTest, StoredOpeningCutsMayDifferBy5) {
  a->m_adOpeningCuts.Add(1000);
  a->m_adOpeningCuts.Add(2200);
  struct Case {
    double d0, d1;
    bool bDiffer;
  } cases[] = {{1004, 2196, false}, {996, 2205, false}, {1006, 2200, true}, {1000, 2194, true}};
  for (const Case& c : cases) {
    b->m_adOpeningCuts.RemoveAll();
    // Sorted before they are compared.
    b->m_adOpeningCuts.Add(c.d1);
    b->m_adOpeningCuts.Add(c.d0);
    EXPECT_EQ(a->bOpeningCutsDiffer(*b, CObArray()), c.bDiffer) << c.d0 << " " << c.d1;
  }
  b->m_adOpeningCuts.RemoveAll();
  EXPECT_TRUE(a->bOpeningCutsDiffer(*b, CObArray()));
}

TEST_F(TrussContextTest, InfilledOpeningsCutTheLineFromItsStart) {
  CROpening infill;
  infill.m_PntInsert = CGPoint(1000, -600);
  infill.m_dWidth = 1200;
  infill.m_dLength = 1200;
  infill.vSetMethod(2);
  infill.vBuildOutline();
  CROpening doubled;
  doubled.m_PntInsert = CGPoint(4000, -600);
  doubled.vSetMethod(1);
  doubled.vBuildOutline();
  CObArray openings;
  openings.Add(&infill);
  openings.Add(&doubled);

  CRDoubleAr cuts;
  a->vGetOpeningCuts(openings, cuts);
  ASSERT_EQ(cuts.GetSize(), 2);
  EXPECT_NEAR(cuts[0], 1000, 1e-9);
  EXPECT_NEAR(cuts[1], 2200, 1e-9);

  // The other direction measures from the other end.
  CRTruss* r = Add(0, 0, "R", {6000, 0}, {0, 0});
  cuts.RemoveAll();
  r->vGetOpeningCuts(openings, cuts);
  ASSERT_EQ(cuts.GetSize(), 2);
  EXPECT_NEAR(cuts[0], 3800, 1e-9);
  EXPECT_NEAR(cuts[1], 5000, 1e-9);

  // b at y = 2000 misses the opening: one truss cut, the other not.
  EXPECT_TRUE(a->bOpeningCutsDiffer(*b, openings));
  b->m_pntEnd[0] = CGPoint(0, 500);
  b->m_pntEnd[1] = CGPoint(6000, 500);
  EXPECT_FALSE(a->bOpeningCutsDiffer(*b, openings));
}

TEST_F(TrussContextTest, InfillNumbersOrSectionsShared) {
  struct Case {
    std::vector<int> a, b;
    bool bDiffer;
  } cases[] = {
      {{3, 7}, {7}, false},
      {{3, 7}, {4}, true},
      {{}, {4}, true},
      {{}, {}, false},
  };
  for (const Case& c : cases) {
    a->m_anInfillIndex.RemoveAll();
    b->m_anInfillIndex.RemoveAll();
    for (int n : c.a) a->m_anInfillIndex.Add(n);
    for (int n : c.b) b->m_anInfillIndex.Add(n);
    EXPECT_EQ(a->bInfillDiffers(*b), c.bDiffer) << c.a.size() << " " << c.b.size();
  }
  // Only common trusses (main type 0) compare their infill.
  CRTruss* c5 = Add(5, 0, "C");
  c5->m_anInfillIndex.Add(9);
  EXPECT_FALSE(a->bInfillDiffers(*c5));

  // Bound sections: a section both trusses list is shared.
  a->m_anInfillIndex.RemoveAll();
  b->m_anInfillIndex.RemoveAll();
  CGPointArray s1;  // stand-ins for two infill sections
  CGPointArray s2;
  a->m_aInfill.Add(&s1);
  EXPECT_TRUE(a->bInfillDiffers(*b));
  b->m_aInfill.Add(&s2);
  EXPECT_TRUE(a->bInfillDiffers(*b));
  b->m_aInfill.RemoveAll();
  b->m_aInfill.Add(&s1);
  EXPECT_FALSE(a->bInfillDiffers(*b));
  a->m_aInfill.RemoveAll();
  b->m_aInfill.RemoveAll();
}

TEST_F(TrussContextTest, BeamsLyingOnTheTrussWithinBothWidths) {
  CRTruss* beam = Add(5, 10, "B", {1000, 0}, {3000, 0});
  beam->m_dPlyThickness = 100;
  const double w = a->dGetPlanWidth() + beam->dGetPlanWidth();
  ASSERT_DOUBLE_EQ(w, 145);
  struct Case {
    CGPoint p0, p1;
    std::vector<double> positions;
  } cases[] = {
      {{1000, 145}, {3000, 145}, {2000}},    // at both widths: on the truss
      {{1000, 145.01}, {3000, 145.01}, {}},  // beyond
      {{3000, -100}, {1000, -100}, {2000}},  // either direction, either side
      {{1000, 0}, {1000, 2000}, {}},         // crossing, not parallel
      {{6500, 0}, {8500, 0}, {}},            // its middle beyond the truss's end
  };
  for (const Case& c : cases) {
    beam->m_pntEnd[0] = c.p0;
    beam->m_pntEnd[1] = c.p1;
    std::vector<double> got;
    a->vGetBeamPositions(&Doc(), got);
    ASSERT_EQ(got.size(), c.positions.size()) << c.p0.x << "," << c.p0.y;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.positions[i], 1e-9);
  }
  // Measured from end 0 of a reversed truss.
  beam->m_pntEnd[0] = CGPoint(1000, 50);
  beam->m_pntEnd[1] = CGPoint(3000, 50);
  CRTruss* r = Add(0, 0, "R", {6000, 0}, {0, 0});
  r->m_dPlyThickness = 45;
  std::vector<double> got;
  r->vGetBeamPositions(&Doc(), got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0], 4000, 1e-9);

  // b has no beam on it: the two differ; a beam at b's place within 1 is the same.
  EXPECT_TRUE(a->bBeamPositionsDiffer(&Doc(), *b));
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  CRTruss* beam2 = Add(5, 10, "B", {1001, 2050}, {3001, 2050});
  beam2->m_dPlyThickness = 100;
  EXPECT_FALSE(a->bBeamPositionsDiffer(&Doc(), *b));
  beam2->m_pntEnd[0].x = 1001.01;
  beam2->m_pntEnd[1].x = 3001.01;
  EXPECT_TRUE(a->bBeamPositionsDiffer(&Doc(), *b));
  // A beam itself does not compare beam positions.
  EXPECT_FALSE(beam->bBeamPositionsDiffer(&Doc(), *a));
}

TEST_F(TrussContextTest, HipEndTrussesCountTheHipsCrossingThem) {
  for (CRTruss* t : {a, b}) t->m_nSubType = 1;
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  // A hip crossing a alone.
  CRTruss* hip = Add(5, 2, "H", {3000, -500}, {3500, 500});
  hip->m_dPlyThickness = 45;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  // Type code 163 skips the count.
  a->m_nTypeCode = 163;
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  a->m_nTypeCode = 0;
  // The hip reaching b too: one each.
  hip->m_pntEnd[1] = CGPoint(3500, 2500);
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
}

TEST_F(TrussContextTest, AtticTrussesCompareTheirJoistsWithin005) {
  a->m_nAttic = 1;
  b->m_nAttic = 1;
  b->m_dIntJoist = 0.049;
  Doc().vSetCommonShort(196, 1);
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  b->m_dIntJoist = 0.05;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  // Without the project's attic condition the joists do not count.
  Doc().vSetCommonShort(196, 0);
  Doc().vSetCommonDouble(9, 600);
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  Doc().vSetCommonDouble(9, 601);
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
}

// The loads library's answers, as a test sets them.
class CFakeContext : public CRTrussContextServices {
 public:
  bool bGableWind(CVogDoc&) override { return bGable; }
  bool bTransferDiffers(CVogDoc&, const CRTruss&, const CRTruss&) override { return bTransfer; }
  bool bFloorOpeningDiffers(CVogDoc&, const CRTruss&, const CRTruss&) override { return bFloor; }
  bool bHoistLoadsDiffer(CVogDoc&, const CRTruss&, const CRTruss&) override { return bHoist; }
  bool bLoadAreasDiffer(CVogDoc&, const CRTruss&, const CRTruss&) override { return bAreas; }
  bool bGable = false, bTransfer = false, bFloor = false, bHoist = false, bAreas = false;
};

TEST_F(TrussContextTest, WhatTheLoadsKeepDecidesLast) {
  CFakeContext ctx;
  TRServiceScope<CRTrussContextServices> scope(&ctx);
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  for (bool CFakeContext::*p : {&CFakeContext::bTransfer, &CFakeContext::bHoist, &CFakeContext::bAreas}) {
    ctx.*p = true;
    EXPECT_FALSE(a->bSameContext(&Doc(), *b));
    ctx.*p = false;
  }
  // Floor openings count for floor trusses only.
  ctx.bFloor = true;
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  a->m_nMainType = 8;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  a->m_nMainType = 0;
  ctx.bFloor = false;
  // Gable-wind values count only under a code that sets gable wind.
  b->m_nGableWind = 2;
  EXPECT_TRUE(a->bSameContext(&Doc(), *b));
  ctx.bGable = true;
  EXPECT_FALSE(a->bSameContext(&Doc(), *b));
  // Trusses out of hoist loads carry none.
  ctx.bHoist = true;
  a->m_bHoistLoads = false;
  b->m_bHoistLoads = false;
  EXPECT_FALSE(a->bHoistLoadsDiffer(&Doc(), *b));
  b->m_bHoistLoads = true;
  EXPECT_TRUE(a->bHoistLoadsDiffer(&Doc(), *b));
}

TEST_F(TrussContextTest, HoistLoadsWithinAMark) {
  CFakeContext ctx;
  TRServiceScope<CRTrussContextServices> scope(&ctx);
  ctx.bHoist = true;
  EXPECT_TRUE(a->bHoistLoadsVaryInMark(&Doc()));
  // Marks with suffixes and the same-context switch: each truss stands alone.
  Doc().vSetCommonShort(100, 1);
  EXPECT_FALSE(a->bHoistLoadsVaryInMark(&Doc()));
  a->m_bSameContext = false;
  EXPECT_TRUE(a->bHoistLoadsVaryInMark(&Doc()));
  // A mark of one truss has nothing to vary.
  CRTruss* single = Add(0, 0, "S1");
  single->m_bSameContext = false;
  EXPECT_FALSE(single->bHoistLoadsVaryInMark(&Doc()));
}

TEST_F(TrussContextTest, GirdersCarryDesignedTrussesOnTheirLoadedSide) {
  CRTruss* g = Add(0, 0, "G", {0, 0}, {6000, 0});
  g->m_nRefLine = 0;  // loaded on the left of end 0 to end 1
  struct Case {
    const char* what;
    short nMain;
    CGPoint p0, p1;
    short nStatus;
    bool bLinked;      // in the girder's back-links
    int nEndOnGirder;  // the end whose end data ends on the girder, -1 none
    bool bCarried;
  } cases[] = {
      {"linked, left", 0, {1000, 3000}, {1000, 0}, 2, true, -1, true},
      {"linked, right", 0, {1000, -3000}, {1000, 0}, 2, true, -1, false},
      {"linked, not designed", 0, {1000, 3000}, {1000, 0}, 0, true, -1, false},
      {"linked, main type 5", 5, {1000, 3000}, {1000, 0}, 2, true, -1, false},
      {"end data, far end left", 0, {2000, 3000}, {2000, 0}, 1, false, 1, true},
      {"end data, far end right", 0, {2000, -3000}, {2000, 0}, 1, false, 1, false},
      {"end data at end 0", 0, {2000, 0}, {2000, 3000}, 1, false, 0, true},
      {"neither", 0, {2000, 3000}, {2000, 100}, 2, false, -1, false},
  };
  for (const Case& c : cases) {
    CRTruss* t = Add(c.nMain, 0, "T", c.p0, c.p1);
    t->m_nDesignStatus = c.nStatus;
    if (c.bLinked) g->m_aLinkedBy.Add(t);
    if (c.nEndOnGirder >= 0) {
      t->pGetLoads()->m_bEndSupported[c.nEndOnGirder] = true;
      t->pGetLoads()->m_pEndSupport[c.nEndOnGirder] = g;
    }
    CObArray out;
    g->vGetCarriedTrusses(Trusses(), out);
    EXPECT_EQ(out.Find(t) >= 0, c.bCarried) << c.what;
    g->m_aLinkedBy.RemoveAll();
    Trusses().RemoveAt(Trusses().GetSize() - 1);
    delete t;
  }
  // Linked and ending on the girder: listed once.
  CRTruss* t = Add(0, 0, "T", {1000, 3000}, {1000, 0});
  t->m_nDesignStatus = 2;
  g->m_aLinkedBy.Add(t);
  t->pGetLoads()->m_bEndSupported[1] = true;
  t->pGetLoads()->m_pEndSupport[1] = g;
  CObArray out;
  g->vGetCarriedTrusses(Trusses(), out);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0], t);
  g->m_aLinkedBy.RemoveAll();
}

TEST_F(TrussContextTest, TraceLevelsThatMakeTheOutlineCornersAnew) {
  struct Case {
    int nLevel;
    bool bMadeAnew;
  } cases[] = {{5, false}, {36, false}, {27, false}, {-1, true}, {34, true}, {4, false}};
  CGPoint expected[6];
  const int nExpected = a->nGetOutlinePoints(expected);
  ASSERT_EQ(nExpected, 4);
  for (const Case& c : cases) {
    a->m_bOutlineValid = 0;
    a->m_nOutlinePnts = 0;
    for (CGPoint& p : a->m_pntCorners) p = CGPoint(-1, -1);
    a->vTrace(c.nLevel);
    EXPECT_EQ(a->m_bOutlineValid != 0, c.bMadeAnew) << c.nLevel;
    EXPECT_EQ(a->m_nOutlinePnts, c.bMadeAnew ? nExpected : 0) << c.nLevel;
    if (c.bMadeAnew)
      for (int i = 0; i < nExpected; ++i) {
        EXPECT_NEAR(a->m_pntCorners[i].x, expected[i].x, 1e-9) << c.nLevel << " " << i;
        EXPECT_NEAR(a->m_pntCorners[i].y, expected[i].y, 1e-9) << c.nLevel << " " << i;
      }
  }
  // Every listed level runs on a truss outside the document's array too.
  CRTruss loose;
  for (int n : {4, -1, 24, 26, 27, 32, 33, 34, 36, 37, 39, 41, 42, 43}) loose.vTrace(n);
}

}  // namespace
}  // namespace trusstest
