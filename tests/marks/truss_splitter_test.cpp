// Cutting trusses over cutting walls, at beams, at points and along lines.
#include <gtest/gtest.h>

#include <cmath>

#include "marks/truss_splitter.h"
#include "marks_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace markstest {
namespace {

class SplitterTest : public MarksTest {
 protected:
  SplitterTest()
      : m_fire("Fire", 200.0, 200.0, 0.0, CRWallType::kFire), m_plain("Plain", 300.0, 45.0, 10.0, CRWallType::kInner) {}

  // A wall of the type along x = dX from y = -1000 to 10000, top at 2500.
  CRWall* Wall(CRWallType& type, double dX, bool bCut = false) {
    auto* w = new CRWall;
    w->vSetWallType(&type);
    w->vSetEnd(0, CGPoint(dX, -1000));
    w->vSetEnd(1, CGPoint(dX, 10000));
    w->nRef = 1;
    w->nDir = 1;
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, 2500.0);
    }
    w->vSetCutTruss(bCut);
    Doc().pGetWallAr()->Add(w);
    w->vUpdate();
    return w;
  }

  CObArray Walls() {
    CObArray a;
    a.Append(*Doc().pGetWallAr());
    return a;
  }
  CObArray All() {
    CObArray a;
    a.Append(Trusses());
    return a;
  }
  // The trusses of the array along the line y, ordered by their smaller x.
  std::vector<std::pair<double, double>> Spans(double dY) {
    std::vector<std::pair<double, double>> spans;
    for (CObject* p : Trusses()) {
      auto* t = static_cast<CRTruss*>(p);
      if (std::fabs(t->pntGetEnd(0).y - dY) > 1e-6 || std::fabs(t->pntGetEnd(1).y - dY) > 1e-6) continue;
      const double a = t->pntGetEnd(0).x, b = t->pntGetEnd(1).x;
      spans.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(spans.begin(), spans.end());
    return spans;
  }

  CRWallType m_fire;
  CRWallType m_plain;
};

TEST_F(SplitterTest, TwoFireWallsCutATrussIntoThreeWithTheWallsAsGaps) {
  Wall(m_fire, 3000);
  Wall(m_fire, 7000);
  CRTruss* t = Add("T1", 0, 0, {0, 0}, {10000, 0});
  t->m_nRefLine = 1;
  Doc().vSetCommonDouble(66, 0);  // no added short trusses
  const int n = nSplitTrussesOverWalls(Walls(), All(), &Doc());
  EXPECT_EQ(n, 2);
  const auto spans = Spans(0);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_NEAR(spans[0].first, 0, 1e-6);
  EXPECT_NEAR(spans[2].second, 10000, 1e-6);
  // Each gap is the wall's width, 200.
  EXPECT_NEAR(spans[1].first - spans[0].second, 200, 1e-6);
  EXPECT_NEAR(spans[2].first - spans[1].second, 200, 1e-6);
  EXPECT_EQ(Trusses().GetSize(), 3);
  EXPECT_EQ(Trusses()[0], t) << "the pieces follow their truss in the array";
}

TEST_F(SplitterTest, AGapFollowsTheReferenceSideOfASkewTruss) {
  Wall(m_fire, 3000);
  // At 45 degrees the wall's width along the truss is 200 * sqrt(2).
  CRTruss* t = Add("T1", 0, 0, {0, 0}, {6000, 6000});
  t->m_nRefLine = 1;
  CGPoint n, f;
  ASSERT_TRUE(bGetWallGap(*static_cast<CRWall*>(Doc().pGetWallAr()->GetAt(0)), *t, n, f));
  EXPECT_GT(n.x, 2800);
  EXPECT_LT(f.x, 3400);
  // Both points lie on the truss's line.
  EXPECT_NEAR(n.x, n.y, 1e-6);
  EXPECT_NEAR(f.x, f.y, 1e-6);
  EXPECT_GT(f.x, n.x);
}

// A truss of two 45 plies (90 wide) from (0,0) to (6000,0), its stored line
// on reference side 0, 1 or 2, over a fire wall 200 thick whose outer face
// runs through (3000,0): square to the truss or at 45 degrees either way. The
// gap runs from where the whole width has entered the wall to where the first
// face leaves it, measured on the stored line (y = 0). Across the skew wall
// the faces 45 off the centre line enter 45 apart and leave 45 apart; the
// wall's width along the truss is 200 * sqrt(2).
TEST_F(SplitterTest, TheWallGapLiesOnTheReferenceSideForEachSkewAndSide) {
  const double d = 200 * std::sqrt(2.0);
  const struct {
    const char* name;
    CGPoint a, b;  // the wall's outer face, its body to the right
    short nRefLine;
    double dNear, dFar;
  } cases[] = {
      {"square, centre line", {3000, -1000}, {3000, 10000}, 1, 3000, 3200},
      {"square, side 0", {3000, -1000}, {3000, 10000}, 0, 3000, 3200},
      {"square, side 2", {3000, -1000}, {3000, 10000}, 2, 3000, 3200},
      // Face 0 (y - 45 from the centre) enters at 2955, face 2 at 3045.
      {"skew rising, centre line", {2000, -1000}, {4000, 1000}, 1, 3045, 2955 + d},
      // The stored line is face 0: the centre lies 45 on, face 2 90 on.
      {"skew rising, side 0", {2000, -1000}, {4000, 1000}, 0, 3090, 3000 + d},
      // The stored line is face 2: face 0 lies 90 back.
      {"skew rising, side 2", {2000, -1000}, {4000, 1000}, 2, 3000, 2910 + d},
      // Face 0 now enters later, at 3045, face 2 at 2955.
      {"skew falling, centre line", {4000, -1000}, {2000, 1000}, 1, 3045, 2955 + d},
      {"skew falling, side 0", {4000, -1000}, {2000, 1000}, 0, 3000, 2910 + d},
      {"skew falling, side 2", {4000, -1000}, {2000, 1000}, 2, 3090, 3000 + d},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = new CRWall;
    w->vSetWallType(&m_fire);
    w->vSetEnd(0, c.a);
    w->vSetEnd(1, c.b);
    w->nRef = 1;
    w->nDir = 1;
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, 2500.0);
    }
    w->vUpdate();
    CRTruss* t = Add("T1", 0, 0, {0, 0}, {6000, 0});
    t->m_dPlyThickness = 45;
    t->m_nPlies = 2;
    t->m_nRefLine = c.nRefLine;
    CGPoint n, f;
    ASSERT_TRUE(bGetWallGap(*w, *t, n, f));
    EXPECT_NEAR(n.x, c.dNear, 1e-6);
    EXPECT_NEAR(f.x, c.dFar, 1e-6);
    EXPECT_NEAR(n.y, 0, 1e-6) << "the near point lies on the stored line";
    EXPECT_NEAR(f.y, 0, 1e-6) << "the far point lies on the stored line";
    delete w;
  }
}

// A truss of two 45 plies from (2000,0) to (2000,6000) across a beam of three
// 45 plies along y = 3000: the gap is the beam's 135 on the truss's stored
// line, whichever side that is.
TEST_F(SplitterTest, TheBeamGapLiesOnTheReferenceSideForEachSide) {
  CRTruss* beam = Add("G1", 0, 1, {0, 3000}, {10000, 3000});
  beam->m_nRefLine = 1;
  beam->m_dPlyThickness = 45;
  beam->m_nPlies = 3;
  for (short nRef : {0, 1, 2}) {
    SCOPED_TRACE(nRef);
    CRTruss* t = Add("A", 0, 0, {2000, 0}, {2000, 6000});
    t->m_dPlyThickness = 45;
    t->m_nPlies = 2;
    t->m_nRefLine = nRef;
    CGPoint n, f;
    ASSERT_TRUE(bGetBeamGap(*beam, *t, n, f));
    EXPECT_NEAR(n.x, 2000, 1e-6);
    EXPECT_NEAR(f.x, 2000, 1e-6);
    EXPECT_NEAR(n.y, 3000 - 67.5, 1e-6);
    EXPECT_NEAR(f.y, 3000 + 67.5, 1e-6);
  }
}

TEST_F(SplitterTest, AFireWallBelowTheBearingLevelLetsTheTrussPass) {
  CRWall* w = Wall(m_fire, 3000);
  w->vSetHeightFromRoof(false);
  for (int e = 0; e < 2; ++e) w->vSetHeight(e, 1, 100.0);
  Doc().vSetCommonDouble(2, 2500);  // the wall top without a crossed wall
  CRTruss* t = Add("T1", 0, 0, {0, 0}, {10000, 0});
  EXPECT_FALSE(bSplitsAtWall(Doc(), *w, *t));
  EXPECT_EQ(nSplitTrussesOverWalls(Walls(), All(), &Doc()), 0);
  EXPECT_EQ(Trusses().GetSize(), 1);
  for (int e = 0; e < 2; ++e) w->vSetHeight(e, 1, 2501.0);
  EXPECT_TRUE(bSplitsAtWall(Doc(), *w, *t)) << "one above the bearing level cuts";
}

TEST_F(SplitterTest, AWallTheTrussDoesNotCrossOrAHiddenOneChangesNothing) {
  Wall(m_plain, 3000);  // neither a fire wall nor set to cut
  Add("T1", 0, 0, {0, 0}, {10000, 0});
  EXPECT_EQ(nSplitTrussesOverWalls(Walls(), All(), &Doc()), 0);
  EXPECT_EQ(nSplitTrussesOverWalls(Walls(), All(), nullptr), 0);
  EXPECT_EQ(Trusses().GetSize(), 1);
}

TEST_F(SplitterTest, ShortPiecesGetAnAddedTrussOnlyWithinTheLimits) {
  Doc().vSetCommonDouble(66, 3000);
  Doc().vSetCommonDouble(2, 2500);
  CRTruss* t = Add("T1", 0, 0, {0, 0}, {6000, 0});
  // Table: piece from (0,0) to (len,0), with a truss of main type 0 and 5.
  struct Case {
    double dLength;
    short nMain;
    bool bMade;
  } cases[] = {{150, 0, false}, {2000, 0, true}, {3000, 0, true}, {3001, 0, false}, {2000, 5, false}};
  for (const Case& c : cases) {
    t->m_nMainType = c.nMain;
    std::unique_ptr<CRTruss> f(pMakeFiller(Doc(), *t, CGPoint(0, 0), CGPoint(c.dLength, 0)));
    EXPECT_EQ(f != nullptr, c.bMade) << c.dLength << " main " << c.nMain;
    if (!f) continue;
    EXPECT_EQ(f->m_nMainType, 5);
    EXPECT_EQ(f->m_nSubType, 1);
    EXPECT_NEAR(f->m_dHeight[0], 2500, 1e-9);
    EXPECT_NEAR(f->m_dHeight[1], 2500, 1e-9);
  }
}

TEST_F(SplitterTest, SplitAtALineCutsOnlyTheCrossedTrussesAndMarksThePieces) {
  Add("T1", 0, 0, {0, 0}, {6000, 0});
  Add("T1", 0, 0, {0, 1000}, {6000, 1000});
  Add("T2", 0, 0, {0, 5000}, {6000, 5000});
  const int n = nSplitAtLine(CGLine(CGPoint(3000, -500), CGPoint(3000, 1500)), All(), &Doc());
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Trusses().GetSize(), 5);
  const auto spans = Spans(0);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_NEAR(spans[0].second, 3000, 1e-6);
  EXPECT_NEAR(spans[1].first, 3000, 1e-6);
  // Both trusses of T1 cut in the middle: they keep T1 and their pieces take it.
  for (CObject* p : Trusses()) {
    auto* t = static_cast<CRTruss*>(p);
    if (t->pntGetEnd(0).y < 2000) EXPECT_EQ(t->m_sMark, CString("T1"));
  }
  // An ordinary piece is turned so that its cut end is end 1.
  for (CObject* p : Trusses()) {
    auto* t = static_cast<CRTruss*>(p);
    if (t->pntGetEnd(0).y < 2000 && std::fabs(t->pntGetEnd(0).x - 6000) < 1e-6)
      EXPECT_NEAR(t->pntGetEnd(1).x, 3000, 1e-6);
  }
  EXPECT_EQ(nSplitAtLine(CGLine(CGPoint(3000, 8000), CGPoint(4000, 9000)), All(), &Doc()), 0);
}

TEST_F(SplitterTest, SplittingAWallPanelKeepsTheHalvesLinkedEndToEnd) {
  CRTruss* t = Add("P1", 9, 0, {0, 0}, {6000, 0});
  const int n = nSplitAtProjection(CGPoint(2000, 300), All(), &Doc());
  ASSERT_EQ(n, 1);
  auto* piece = static_cast<CRTruss*>(Trusses()[1]);
  EXPECT_EQ(t->pGetLink(1), piece);
  EXPECT_EQ(piece->pGetLink(0), t);
  EXPECT_EQ(t->nGetLinkType(1), 10);
  EXPECT_NEAR(t->pntGetEnd(1).x, 2000, 1e-6);
  EXPECT_NEAR(piece->pntGetEnd(0).x, 2000, 1e-6) << "a panel keeps its direction";
}

TEST_F(SplitterTest, ABeamGapIsTheBeamsWidthOnTheTrussLine) {
  CRTruss* beam = Add("G1", 0, 1, {0, 3000}, {10000, 3000});
  beam->m_nRefLine = 1;
  CRTruss* t = Add("A", 0, 0, {2000, 0}, {2000, 6000});
  t->m_nRefLine = 1;
  CGPoint n, f;
  ASSERT_TRUE(bGetBeamGap(*beam, *t, n, f));
  const double w = beam->dGetPlanWidth();
  EXPECT_NEAR(n.x, 2000, 1e-6);
  EXPECT_NEAR(f.x, 2000, 1e-6);
  EXPECT_NEAR(std::fabs(f.y - n.y), w, 1e-6);
  EXPECT_LT(std::min(n.y, f.y), 3000);
  EXPECT_GT(std::max(n.y, f.y), 3000);
  EXPECT_EQ(nSplitAtBeam(beam, All(), &Doc()), 1);
  EXPECT_EQ(t->pGetLink(1), beam);
}

}  // namespace
}  // namespace markstest
