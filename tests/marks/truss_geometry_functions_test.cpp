// The small geometry functions of the truss library.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "marks/truss_geometry_functions.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

class GeometryTest : public MarksTest {};

constexpr double kDegToRad = 3.14159265359 / 180.0;

TEST(GeometryFunctions, RunsTurnsAndClippedLines) {
  EXPECT_NEAR(dRunFromRise(0, 1000, 45, 0), 1000, 1e-6);
  EXPECT_NEAR(dRunFromRise(0, 1000, 45, 100), 1000 + 100 / std::sin(3.14159265359 / 4), 1e-6);
  EXPECT_NEAR(dRunFromRise(0, 1000, 405, 0), 1000, 1e-6) << "whole turns drop out";
  // Table of turns: (a, b, c) and whether both turns agree within 0.1.
  struct Turn {
    double a, b, c;
    bool bSame;
  } turns[] = {{0, 30, -30, true}, {0, 30, -30.2, false}, {10, 200, 0, true}, {0, 90, -270, true}};
  for (const Turn& t : turns) EXPECT_EQ(bSameTurn(t.a, t.b, t.c), t.bSame) << t.a << " " << t.b << " " << t.c;
  CGPoint a, b;
  const CGPoint p0(0, 0), p1(10, 0), q0(4, -1), q1(4, 1);
  vClipLine(p0, p1, q0, q1, 1, a, b);
  EXPECT_NEAR(b.x, 4, 1e-9);
  vClipLine(p0, p1, q0, q1, 2, a, b);
  EXPECT_NEAR(a.x, 4, 1e-9);
  EXPECT_NEAR(b.x, 10, 1e-9);
  vClipLine(p0, p1, CGPoint(20, -1), CGPoint(20, 1), 1, a, b);
  EXPECT_NEAR(b.x, 10, 1e-9) << "no crossing: the whole line";
  EXPECT_EQ(nLeftCode(CGLine(p0, p1), CGPoint(5, 1)), 0);
  EXPECT_EQ(nRightCode(CGLine(p0, p1), CGPoint(5, 1)), 2);
}

TEST_F(GeometryTest, FarEndsCrossingsAndEnds) {
  CRTruss* t = Add("T", 0, 0, {0, 0}, {0, 6000});
  // The line A-B at y 2000 from left to right; C on the truss near the crossing.
  const CGPoint a(-1000, 2000), b(1000, 2000);
  const int nFar = nSideOfFarEnd(*t, a, b, CGPoint(300, 2003));
  EXPECT_NE(nFar, 0);
  EXPECT_EQ(nSideOfFarEnd(*t, a, b, CGPoint(300, 2010)), 0) << "the foot lies 10 from the crossing";
  EXPECT_EQ(nSideOfFarEnd(*t, CGPoint(-1000, 7000), CGPoint(1000, 7000), CGPoint(0, 7000)), 0);
  EXPECT_EQ(nNearerEnd(*t, CGPoint(0, 1000)), 1);
  EXPECT_EQ(nNearerEnd(*t, CGPoint(0, 3000)), 2);
  CRTruss* beam = Add("B", 0, 1, {-3000, 3000}, {3000, 3000});
  EXPECT_TRUE(bCrossesOther(*beam, *t, beam->pntGetEnd(0), beam->pntGetEnd(1)));
  t->m_nSubType = 2;
  EXPECT_FALSE(bCrossesOther(*beam, *t, beam->pntGetEnd(0), beam->pntGetEnd(1))) << "sub-type 2 never";
  vSetTrussEndHeights(*t, 2500);
  EXPECT_EQ(t->m_dHeight[1], 2500);
  EXPECT_EQ(t->m_bHeightSet[0], 0);
}

TEST_F(GeometryTest, FreeSideTrussesAndTrussesAhead) {
  CRTruss* s = Add("S1", 5, 1, CGPoint(0, 0), CGPoint(0, 3000));
  EXPECT_TRUE(bIsFreeType5(*s, Doc()));
  EXPECT_FALSE(bIsFreeType5(*Add("A1", 0, 0, CGPoint(10000, 0), CGPoint(16000, 0)), Doc())) << "main type 5 only";
  // A main truss across it takes its freedom, unless the two are linked.
  CRTruss* a = Add("A2", 0, 0, CGPoint(-1000, 1500), CGPoint(1000, 1500));
  EXPECT_FALSE(bIsFreeType5(*s, Doc()));
  s->m_pLink[0] = a;
  EXPECT_TRUE(bIsFreeType5(*s, Doc()));
  // Ahead: only trusses in front of the point along the angle, nearest first.
  CRTruss* pNear = Add("B1", 0, 0, CGPoint(-500, 5000), CGPoint(500, 5000));
  Add("B2", 0, 0, CGPoint(-500, 8000), CGPoint(500, 8000));
  Add("B3", 0, 0, CGPoint(-500, -1000), CGPoint(500, -1000));
  const int nType = pNear->nGetTypeIndex(&Doc());
  EXPECT_EQ(pFindTrussAhead(Doc(), nType, CGPoint(0, 4000), 90), pNear);
  EXPECT_EQ(pFindTrussAhead(Doc(), nType, CGPoint(0, 9000), 90), nullptr);
}

// Beams and the like that a truss crosses, by its two faces: a truss that
// only reaches a face, ending there, rests against it and is left out.
TEST_F(GeometryTest, CrossingTrussesAreThoseThroughTheFacesAwayFromTheirEnds) {
  const auto place = [&](const char* pszMark, short nMain, short nSub, CGPoint a, CGPoint b) {
    CRTruss* t = Add(pszMark, nMain, nSub, a, b);
    t->m_dPlyThickness = 45;
    t->m_nPlies = 1;
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    return t;
  };
  CRTruss* f = place("F", 0, 1, {-3000, 0}, {3000, 0});
  // One ply of 45 placed on its centre line: faces 22.5 either side.
  ASSERT_NEAR(std::fabs(f->pntGetSideEnd(-1, 0, 0).y), 22.5, 1e-9);
  ASSERT_NEAR(f->pntGetSideEnd(-1, 0, 0).y, -f->pntGetSideEnd(-1, 0, 2).y, 1e-9);
  struct Case {
    const char* pszMark;
    short nMain, nSub;
    CGPoint a, b;
    bool bIn;
  } cases[] = {
      {"through", 0, 0, {0, -2000}, {0, 2000}, true},
      {"ends inside", 0, 0, {500, -2000}, {500, 0}, true},
      {"ends on face", 0, 0, {1000, -2000}, {1000, -22.5}, false},
      {"starts on face", 0, 0, {1500, 22.5}, {1500, 2000}, false},
      {"valley kind", 0, 2, {-500, -2000}, {-500, 2000}, false},
      {"girder kind", 0, 3, {-1000, -2000}, {-1000, 2000}, true},
      {"main type 7", 7, 0, {-1500, -2000}, {-1500, 2000}, true},
      {"main type 5", 5, 0, {-2000, -2000}, {-2000, 2000}, false},
      {"beyond", 0, 0, {4000, -2000}, {4000, 2000}, false},
  };
  std::vector<CRTruss*> placed;
  for (const Case& c : cases) placed.push_back(place(c.pszMark, c.nMain, c.nSub, c.a, c.b));
  CRTruss* linked = place("linked", 0, 0, {2500, -2000}, {2500, 2000});
  f->m_pLink[1] = linked;
  CObArray list;
  CRTruss* pEarlier = place("earlier", 0, 0, {9000, 0}, {9000, 1000});
  list.Add(pEarlier);
  const int n = vCollectCrossingTrusses(f, &list);
  EXPECT_EQ(n, list.GetSize()) << "the list's new size";
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(list.Find(placed[i]) >= 0, cases[i].bIn) << cases[i].pszMark;
  EXPECT_LT(list.Find(linked), 0) << "the truss F is linked to";
  EXPECT_EQ(list[0], pEarlier) << "appended after what the list held";
  EXPECT_EQ(n, 5);
  // Only beams of their kinds collect; a girder (0, 3) does not.
  CObArray again;
  EXPECT_EQ(nCollectCrossingTrussesOfKind(f, &again), 4);
  f->m_nSubType = 3;
  CObArray none;
  EXPECT_EQ(nCollectCrossingTrussesOfKind(f, &none), 0);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(vCollectCrossingTrusses(nullptr, &none), 0);
  EXPECT_EQ(vCollectCrossingTrusses(f, nullptr), 0);
}

// The line between two trusses stands where the point's feet are, moved
// along them by the offset away from A's middle.
TEST_F(GeometryTest, TheLineBetweenTwoTrussesMovesAwayFromTheMiddleOfTheFirst) {
  CRTruss* a = Add("A", 0, 0, {0, 0}, {6000, 0});
  CRTruss* b = Add("B", 0, 0, {0, 3000}, {6000, 3000});
  struct Case {
    double x, dOffset, dExpected;
  } cases[] = {{1000, 100, 900}, {5000, 100, 5100}, {1000, 0, 1000}, {5000, -50, 4950}};
  for (const Case& c : cases) {
    CGLine l;
    lnBetweenTrusses(l, *a, *b, CGPoint(c.x, 1500), c.dOffset);
    EXPECT_NEAR(l.m_pntStart.x, c.dExpected, 1e-9) << c.x << " " << c.dOffset;
    EXPECT_NEAR(l.m_pntEnd.x, c.dExpected, 1e-9) << c.x << " " << c.dOffset;
    EXPECT_NEAR(a->lnGetOuterLineOrAxis().dDistToLine(l.m_pntStart), 0, 1e-9) << "starts on A's outer line";
    EXPECT_NEAR(b->lnGetOuterLineOrAxis().dDistToLine(l.m_pntEnd), 0, 1e-9) << "ends on B's outer line";
  }
}

// The brace line runs from (0, 0) to (1000, 0), direction 0; left of it is y > 0.
TEST(GeometryFunctions, TheOutlineSideAlongABraceLine) {
  const auto Poly = [](std::initializer_list<CGPoint> pts) {
    CGPointArray a;
    for (const CGPoint& p : pts) a.Add(p);
    return a;
  };
  // A truss outline below the line: its lower side (100, -200)-(900, -200)
  // runs along it, 200 off; the upper side runs the other way.
  const CGPointArray box = Poly({{100, -200}, {900, -200}, {900, -100}, {100, -100}});
  struct Case {
    const char* what;
    std::vector<CGPointArray> polygons;
    CGPoint q, r;
  };
  const Case cases[] = {
      {"no polygons: the line itself", {}, {0, 0}, {1000, 0}},
      {"the side running the line's way", {box}, {100, -200}, {900, -200}},
      {"a nearer side whose middle falls beyond b is left out",
       {box, Poly({{1200, -50}, {1800, -50}})},
       {100, -200},
       {900, -200}},
      {"a nearer side starting left of the line off it is left out",
       {box, Poly({{200, 50}, {600, 50}})},
       {100, -200},
       {900, -200}},
      {"a side starting left of the line but on it counts",
       {box, Poly({{300, 0.03}, {700, 0.03}})},
       {300, 0.03},
       {700, 0.03}},
      {"4 degrees off the line's way counts",
       {box, Poly({{100, -150}, {100 + 500 * std::cos(4 * kDegToRad), -150 + 500 * std::sin(4 * kDegToRad)}})},
       {100, -150},
       {100 + 500 * std::cos(4 * kDegToRad), -150 + 500 * std::sin(4 * kDegToRad)}},
      {"6 degrees off does not",
       {box, Poly({{100, -150}, {100 + 500 * std::cos(6 * kDegToRad), -150 + 500 * std::sin(6 * kDegToRad)}})},
       {100, -200},
       {900, -200}},
      {"of two equally near sides the first",
       {Poly({{0, -300}, {400, -300}}), Poly({{500, -300}, {900, -300}})},
       {0, -300},
       {400, -300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CGLine l = lnFindParallelOutlineEdge(CGPoint(0, 0), CGPoint(1000, 0), c.polygons);
    EXPECT_NEAR(l.m_pntStart.x, c.q.x, 1e-9);
    EXPECT_NEAR(l.m_pntStart.y, c.q.y, 1e-9);
    EXPECT_NEAR(l.m_pntEnd.x, c.r.x, 1e-9);
    EXPECT_NEAR(l.m_pntEnd.y, c.r.y, 1e-9);
  }
}

}  // namespace
}  // namespace markstest
