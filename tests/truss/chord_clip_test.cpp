// Cutting a member's outline at a line and at a range of x, worked by hand:
// which points remain, in which order, and which edges keep their bevels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "truss/chord.h"

namespace {

// Each edge i gets a bevel whose front angle is 10 + i, so that a test can
// tell which original edge a surviving edge came from.
CRChordPolygon Beveled(std::initializer_list<CGPoint> pnts) {
  CRChordPolygon p;
  int i = 0;
  for (const CGPoint& q : pnts) {
    CRAvfInfo b;
    b.dFrontAngle = 10 + i++;
    p.vAddPnt(q, &b);
  }
  return p;
}

// The front angle of the bevel at point i, -1 for none.
double Bevel(const CRChordPolygon& p, int i) {
  const CRAvfInfo* b = p.pGetBevel(i);
  return b ? b->dFrontAngle : -1;
}

void ExpectPoints(const CRChordPolygon& p, const std::vector<CGPoint>& want) {
  ASSERT_EQ(p.nGetCount(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(p.pntGetAt(static_cast<int>(i)).x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(p.pntGetAt(static_cast<int>(i)).y, want[i].y, 1e-6) << i;
  }
}

CRChordPolygon Rectangle() { return Beveled({{0, 0}, {100, 0}, {100, 50}, {0, 50}}); }

TEST(ChordClip, AVerticalLineKeepsTheSideOfItsKeepAngle) {
  // x = 60 from below to above the rectangle.
  const CGPoint p1(60, -10);
  const CGPoint p2(60, 60);
  {
    CRChordPolygon p = Rectangle();
    p.vClipPolygon(p1, p2, 180);
    ExpectPoints(p, {{0, 0}, {60, 0}, {60, 50}, {0, 50}});
    // Edge 0 shortened, the cut edge bare, edge 2 shortened, edge 3 whole.
    EXPECT_EQ(Bevel(p, 0), 10);
    EXPECT_EQ(Bevel(p, 1), -1);
    EXPECT_EQ(Bevel(p, 2), 12);
    EXPECT_EQ(Bevel(p, 3), 13);
  }
  {
    CRChordPolygon p = Rectangle();
    p.vClipPolygon(p1, p2, 0);
    // The part beyond x = 60, starting at the cut's first end: its first
    // point differs from the outline's, so its last point comes to the front.
    ExpectPoints(p, {{60, 50}, {60, 0}, {100, 0}, {100, 50}});
    EXPECT_EQ(Bevel(p, 0), -1) << "the cut edge";
    EXPECT_EQ(Bevel(p, 1), 10);
    EXPECT_EQ(Bevel(p, 2), 11);
    EXPECT_EQ(Bevel(p, 3), 12);
  }
  {
    // A keep angle off by 0.09 still keeps that side; off by 0.11 or a whole
    // turn round either way too (360 is the same side as 0).
    CRChordPolygon p = Rectangle();
    p.vClipPolygon(p1, p2, 180.09);
    EXPECT_NEAR(p.pntGetAt(1).x, 60, 1e-6);
    CRChordPolygon q = Rectangle();
    q.vClipPolygon(p1, p2, -180);
    EXPECT_NEAR(q.pntGetAt(0).x, 0, 1e-6);
    CRChordPolygon r = Rectangle();
    r.vClipPolygon(p1, p2, 180.11);
    EXPECT_NEAR(r.pntGetAt(0).x, 60, 1e-6) << "180.11 is not the side of A";
  }
}

TEST(ChordClip, ALineThroughAVertexCountsItOnce) {
  // y = x - 50 crosses edge 0 at (50, 0) and passes through the corner (100, 50).
  CRChordPolygon p = Rectangle();
  p.vClipPolygon({25, -25}, {125, 75}, 135);
  ExpectPoints(p, {{0, 0}, {50, 0}, {100, 50}, {0, 50}});
  EXPECT_EQ(Bevel(p, 0), 10);
  EXPECT_EQ(Bevel(p, 1), -1) << "the cut";
  EXPECT_EQ(Bevel(p, 2), 12) << "the repeated corner went, its edge stays";
  CRChordPolygon q = Rectangle();
  q.vClipPolygon({25, -25}, {125, 75}, -45);
  ExpectPoints(q, {{100, 50}, {50, 0}, {100, 0}});
}

TEST(ChordClip, LinesThatCannotCutLeaveTheOutline) {
  // Missing it; crossing a U-shaped outline four times; ending inside it (one crossing).
  const CRChordPolygon u0 =
      Beveled({{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 50}, {100, 50}, {100, 100}, {0, 100}});
  struct Case {
    const CRChordPolygon* pOutline;
    CGPoint p1, p2;
  } const cases[] = {
      {nullptr, {200, -10}, {200, 60}},
      {&u0, {-10, 75}, {310, 75}},
      {nullptr, {60, -10}, {60, 25}},
  };
  const CRChordPolygon rect = Rectangle();
  for (const Case& c : cases) {
    const CRChordPolygon& original = c.pOutline ? *c.pOutline : rect;
    CRChordPolygon p = original;
    p.vClipPolygon(c.p1, c.p2, 180);
    ASSERT_EQ(p.nGetCount(), original.nGetCount());
    for (int i = 0; i < p.nGetCount(); ++i) {
      EXPECT_TRUE(p.pntGetAt(i).bEqual(original.pntGetAt(i))) << i;
      EXPECT_EQ(Bevel(p, i), Bevel(original, i)) << i;
    }
  }
}

TEST(ChordSplit, ARangeInsideKeepsBothPartsWithoutBevels) {
  CRChordPolygon p = Beveled({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 100}, {0, 0, 100}});
  std::unique_ptr<CRChordPolygon> pHigh = p.pSplitAtRange(400, 600);
  ExpectPoints(p, {{0, 0}, {400, 0}, {400, 0}, {0, 0}});
  EXPECT_NEAR(p.pntGetAt(1).z, 0, 1e-9);
  EXPECT_NEAR(p.pntGetAt(2).z, 100, 1e-9);
  ASSERT_TRUE(pHigh);
  ExpectPoints(*pHigh, {{600, 0}, {1000, 0}, {1000, 0}, {600, 0}});
  EXPECT_NEAR(pHigh->pntGetAt(3).z, 100, 1e-9);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Bevel(p, i), -1);
    EXPECT_EQ(Bevel(*pHigh, i), -1);
  }
}

TEST(ChordSplit, ARangeOverAnEndLeavesOnePartInPlace) {
  CRChordPolygon p = Beveled({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 100}, {0, 0, 100}});
  EXPECT_FALSE(p.pSplitAtRange(-10, 50));
  ExpectPoints(p, {{50, 0}, {1000, 0}, {1000, 0}, {50, 0}});
  EXPECT_NEAR(p.pntGetAt(3).z, 100, 1e-9);
  CRChordPolygon q = Beveled({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 100}, {0, 0, 100}});
  EXPECT_FALSE(q.pSplitAtRange(900, 1100));
  ExpectPoints(q, {{0, 0}, {900, 0}, {900, 0}, {0, 0}});
}

// A sloping edge is cut at the z the edge has at that x.
TEST(ChordSplit, TheCutPointsLieOnSlopingEdges) {
  CRChordPolygon p;
  CGPointArray pts;
  for (const CGPoint& q : {CGPoint(0, 0, 0), CGPoint(1000, 0, 500), CGPoint(1000, 0, 600), CGPoint(0, 0, 100)})
    pts.Add(q);
  p.vSetPoints(pts);
  std::unique_ptr<CRChordPolygon> pHigh = p.pSplitAtRange(200, 800);
  ASSERT_TRUE(pHigh);
  EXPECT_NEAR(p.pntGetAt(1).z, 100, 1e-9);
  EXPECT_NEAR(p.pntGetAt(2).z, 200, 1e-9);
  EXPECT_NEAR(pHigh->pntGetAt(0).z, 400, 1e-9);
  EXPECT_NEAR(pHigh->pntGetAt(3).z, 500, 1e-9);
}

}  // namespace

namespace {

// A member 1000 long and 100 deep in the truss plane, clipped at the sloping
// segments of the truss outline (x, z).
std::unique_ptr<CRChord> Member() {
  auto c = std::make_unique<CRChord>();
  EXPECT_TRUE(c->bSetLines(1, "45,4,0,0,1000,0,1000,100,0,100,0,1", "", false, ""));
  return c;
}

void ExpectXZ(const CRChordPolygon& p, const std::vector<std::pair<double, double>>& want) {
  ASSERT_EQ(p.nGetCount(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(p.pntGetAt(static_cast<int>(i)).x, want[i].first, 0.001) << i;
    EXPECT_NEAR(p.pntGetAt(static_cast<int>(i)).z, want[i].second, 0.001) << i;
    EXPECT_NEAR(p.pntGetAt(static_cast<int>(i)).y, 0, 1e-9) << i;
  }
}

CGPointArray Segments(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

TEST(ChordClipToOutline, AFallingEndKeepsWhatLiesBeforeIt) {
  std::unique_ptr<CRChord> c = Member();
  // Falling at x = 800 (direction 270): the greatest x, the side before it stays.
  c->vClipToOutline(Segments({{800, 0, 500}, {800, 0, -50}}));
  ExpectXZ(c->m_polyShape, {{0, 0}, {800, 0}, {800, 100}, {0, 100}});
  ExpectXZ(c->m_polyDesign, {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}});
}

TEST(ChordClipToOutline, BothKindsClipTheLeastFirstThenTheGreatest) {
  std::unique_ptr<CRChord> c = Member();
  // Rising to the right from (100, -50) to (150, 500): the least x, the side
  // after it stays; it meets z 0 at 104.545 and z 100 at 113.636.
  // Two falling ends: only the one of the greatest x counts.
  c->vClipToOutline(
      Segments({{800, 0, 500}, {800, 0, -50}, {100, 0, -50}, {150, 0, 500}, {600, 0, 500}, {600, 0, -50}}));
  ExpectXZ(c->m_polyShape, {{113.636, 100}, {104.545, 0}, {800, 0}, {800, 100}});
}

TEST(ChordClipToOutline, SegmentsAlmostLevelAreNotClippedAt) {
  std::unique_ptr<CRChord> c = Member();
  // A rise of 1 is level, and a single point is no segment.
  c->vClipToOutline(Segments({{500, 0, 50}, {700, 0, 51}, {100, 0, 0}}));
  ExpectXZ(c->m_polyShape, {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}});
}

}  // namespace

namespace {

// The member 1000 by 100 with a bevel on each edge (front angle 10 + edge).
std::unique_ptr<CRChord> BeveledMember() {
  std::unique_ptr<CRChord> c = Member();
  for (CRChordPolygon* p : {&c->m_polyDesign, &c->m_polyShape})
    for (int i = 0; i < 4; ++i) {
      auto b = std::make_unique<CRAvfInfo>();
      b->dFrontAngle = 10 + i;
      p->vSetBevel(i, std::move(b));
    }
  return c;
}

TEST(ChordCutOuts, AHoleAtAnEdgeCutsItsArcIntoTheOutlineAndTheOtherEdgesKeepTheirBevels) {
  std::unique_ptr<CRChord> c = BeveledMember();
  // Radius 20, 10 above the lower edge: the 20-sided circle crosses z = 0.
  c->vAddHole(500, 10, 20);
  ASSERT_EQ(c->m_aCutOuts.size(), 1u);
  c->vApplyCutOuts();
  for (const CRChordPolygon* p : {&c->m_polyDesign, &c->m_polyShape}) {
    // The rectangle's four corners, the two crossings of the lower edge and
    // the 13 corners of the circle above it (from 198 down to -18 degrees).
    ASSERT_EQ(p->nGetCount(), 19);
    // Its closing edge stays the one from (0, 100) to (0, 0).
    EXPECT_NEAR(p->pntGetAt(0).x, 0, 1e-6);
    EXPECT_NEAR(p->pntGetAt(0).z, 0, 1e-6);
    EXPECT_NEAR(p->pntGetAt(18).x, 0, 1e-6);
    EXPECT_NEAR(p->pntGetAt(18).z, 100, 1e-6);
    // Along the lower edge to the first crossing, over the arc, on to (1000, 0).
    EXPECT_NEAR(p->pntGetAt(1).z, 0, 1e-6);
    EXPECT_GT(p->pntGetAt(1).x, 480);
    EXPECT_LT(p->pntGetAt(1).x, 483);
    for (int i = 2; i <= 14; ++i)
      EXPECT_NEAR(p->pntGetAt(i).dDist3D(CGPoint(500, 0, 10)), 20, 1e-6) << "corner " << i << " of the circle";
    EXPECT_NEAR(p->pntGetAt(15).z, 0, 1e-6);
    EXPECT_NEAR(p->pntGetAt(16).x, 1000, 1e-6);
    // The shortened lower edge loses its bevel; the three whole edges keep theirs.
    EXPECT_EQ(p->pGetBevel(0), nullptr);
    EXPECT_EQ(p->pGetBevel(15), nullptr);
    for (int i = 1; i < 15; ++i) EXPECT_EQ(p->pGetBevel(i), nullptr) << i;
    ASSERT_NE(p->pGetBevel(16), nullptr);
    EXPECT_EQ(p->pGetBevel(16)->dFrontAngle, 11);
    EXPECT_EQ(p->pGetBevel(17)->dFrontAngle, 12);
    EXPECT_EQ(p->pGetBevel(18)->dFrontAngle, 13);
  }
}

TEST(ChordCutOuts, ACutOutThatMissesTheOutlineLeavesItAndItsBevels) {
  std::unique_ptr<CRChord> c = BeveledMember();
  auto pCut = std::make_unique<CGPointArray>();
  for (const CGPoint& p : {CGPoint(2000, 0, 0), CGPoint(2100, 0, 0), CGPoint(2100, 0, 50), CGPoint(2000, 0, 50)})
    pCut->Add(p);
  c->m_aCutOuts.push_back(std::move(pCut));
  c->vApplyCutOuts();
  ExpectXZ(c->m_polyShape, {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c->m_polyShape.pGetBevel(i)->dFrontAngle, 10 + i);
}

TEST(ChordCutOuts, AMemberOffTheTrussAxisKeepsItsPlaceAcrossIt) {
  // A clockwise outline 22.5 beside the axis: the cut keeps its turn and its y.
  CRChordPolygon p;
  for (const CGPoint& q :
       {CGPoint(0, -22.5, 100), CGPoint(1000, -22.5, 100), CGPoint(1000, -22.5, 0), CGPoint(0, -22.5, 0)})
    p.vAddPnt(q);
  std::vector<std::unique_ptr<CGPointArray>> cuts;
  cuts.push_back(std::make_unique<CGPointArray>());
  for (const CGPoint& q : {CGPoint(900, 0, -10), CGPoint(1100, 0, -10), CGPoint(1100, 0, 50), CGPoint(900, 0, 50)})
    cuts.back()->Add(q);
  p.vSubtractCutOuts(cuts);
  ASSERT_EQ(p.nGetCount(), 6);
  // Clockwise in (x, z) as before; the corner (1000, 0) is gone.
  const std::vector<std::pair<double, double>> want = {{0, 100}, {1000, 100}, {1000, 50}, {900, 50}, {900, 0}, {0, 0}};
  for (int i = 0; i < 6; ++i) {
    // Where the outlines cross the modeller works to a few hundred-thousandths.
    EXPECT_NEAR(p.pntGetAt(i).x, want[static_cast<size_t>(i)].first, 1e-3) << i;
    EXPECT_NEAR(p.pntGetAt(i).z, want[static_cast<size_t>(i)].second, 1e-3) << i;
    EXPECT_NEAR(p.pntGetAt(i).y, -22.5, 1e-9) << i;
  }
}

}  // namespace
