// Cut outlines of trusses: clipping an outline by a line, trusses resting on
// trusses, mitres of trusses meeting a third one symmetrically, roof lines
// along the truss, user cuts and squared ends, all worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "roof/roof_surface.h"
#include "truss/outline_clip.h"
#include "truss/truss_loads.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

using Pnts = std::vector<std::pair<double, double>>;

CGPointArray Outline(const Pnts& pnts) {
  CGPointArray out;
  for (const auto& [x, y] : pnts) out.Add(CGPoint(x, y));
  return out;
}

void ExpectOutline(const CGPointArray& got, const Pnts& want, double dTol = 1e-4) {
  ASSERT_EQ(got.GetSize(), static_cast<int>(want.size()));
  for (int i = 0; i < got.GetSize(); ++i) {
    EXPECT_NEAR(got[i].x, want[static_cast<size_t>(i)].first, dTol) << "point " << i;
    EXPECT_NEAR(got[i].y, want[static_cast<size_t>(i)].second, dTol) << "point " << i;
  }
}

void ExpectOutline(const CRTruss& t, const Pnts& want, double dTol = 1e-4) {
  CGPoint p[6];
  const int n = t.nGetOutlinePoints(p);
  CGPointArray got;
  for (int i = 0; i < n; ++i) got.Add(p[i]);
  ExpectOutline(got, want, dTol);
}

const Pnts kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST(OutlineClip, KeepsThePartTheDirectionPointsTo) {
  struct {
    const char* what;
    CGPoint a, b;
    double dKeep;
    Pnts want;
  } const cases[] = {
      {"across, keep right", {50, -10}, {50, 110}, 0, {{50, 100}, {50, 0}, {100, 0}, {100, 100}}},
      {"across, keep left", {50, -10}, {50, 110}, 180, {{0, 0}, {50, 0}, {50, 100}, {0, 100}}},
      {"through two corners, keep below", {-10, -10}, {110, 110}, -45, {{0, 0}, {100, 0}, {100, 100}}},
      {"through two corners, keep above", {-10, -10}, {110, 110}, 135, {{0, 0}, {100, 100}, {0, 100}}},
      {"missing it", {200, 0}, {200, 100}, 0, kSquare},
      {"touching once", {50, -10}, {50, 50}, 0, kSquare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGPointArray o = Outline(kSquare);
    CRTruss::vClip(o, c.a, c.b, c.dKeep);
    ExpectOutline(o, c.want);
  }
}

TEST(OutlineClip, LeavesAnOutlineOfOddCrossingsOrTooManyPointsAlone) {
  // Four crossings through a U.
  const Pnts u = {{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}};
  CGPointArray o = Outline(u);
  CRTruss::vClip(o, CGPoint(-10, 50), CGPoint(110, 50), 270);
  ExpectOutline(o, u);
  // Cutting a corner off a hexagon would leave seven points: unchanged; the corner itself may be kept.
  const Pnts hex = {{0, 0}, {100, 0}, {150, 50}, {100, 100}, {0, 100}, {-50, 50}};
  o = Outline(hex);
  CRTruss::vClip(o, CGPoint(140, -10), CGPoint(140, 110), 180);
  ExpectOutline(o, hex);
  CRTruss::vClip(o, CGPoint(140, -10), CGPoint(140, 110), 0);
  ExpectOutline(o, {{140, 60}, {140, 40}, {150, 50}});
}

TEST(OutlineClip, SmallLineAndAngleTests) {
  CGPoint a(1, 1);
  CGPoint b(2, 2);
  vClipLine({0, 0}, {100, 0}, {40, -10}, {40, 10}, 1, a, b);
  EXPECT_EQ(a.x, 0);
  EXPECT_NEAR(b.x, 40, 1e-9);
  vClipLine({0, 0}, {100, 0}, {40, -10}, {40, 10}, 2, a, b);
  EXPECT_NEAR(a.x, 40, 1e-9);
  EXPECT_EQ(b.x, 100);
  a = CGPoint(1, 1);
  vClipLine({0, 0}, {100, 0}, {40, -10}, {40, 10}, 3, a, b);
  EXPECT_EQ(a.x, 1) << "another mode leaves the outputs as they were";
  vClipLine({0, 0}, {100, 0}, {140, -10}, {140, 10}, 1, a, b);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(b.x, 100) << "no crossing: the segment itself";

  EXPECT_TRUE(bSymmetricAbout(90, 135, 45));
  EXPECT_TRUE(bSymmetricAbout(90, 135, 225)) << "modulo a half turn";
  EXPECT_TRUE(bSymmetricAbout(90, 135, 44.95));
  EXPECT_FALSE(bSymmetricAbout(90, 135, 44.85));

  EXPECT_TRUE(bAllOnOneSide({0, 0}, {100, 0}, Outline({{0, 1}, {50, 20}})));
  EXPECT_FALSE(bAllOnOneSide({0, 0}, {100, 0}, Outline({{0, 1}, {50, -20}})));
  EXPECT_TRUE(bAllOnOneSide({0, 0}, {100, 0}, CGPointArray()));

  CGPointArray o = Outline({{0, 0}, {0, 45}, {6000, 45}, {6000, 0}});
  CRTruss::vCutEndAtLine(1, CGPoint(5000, 0), 45, o);
  ExpectOutline(o, {{0, 0}, {0, 45}, {5045, 45}, {5000, 0}});
}

class TrussCuttingTest : public TrussTest {
 protected:
  TrussCuttingTest() {
    for (int n : {31, 32, 97, 145, 153, 154}) Doc().vSetCommonShort(n, 0);
  }
  // A one-ply truss 45 thick on its centre line.
  CRTruss* Plain(CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    CRTruss* t = Add(nMain, nSub, "T", a, b);
    t->vSetPlies(1, false);
    t->vSetPlyThickness(45, false);
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    return t;
  }
  // s = 22.5 / sqrt(2): half the ply across a truss at 45 degrees.
  static constexpr double s = 15.909902576697318;
};

TEST_F(TrussCuttingTest, RaftersAndLeanTosKeepTheirStrip) {
  CRTruss* n = Plain({0, 0}, {0, 6000});
  for (short nMain : {1, 4}) {
    CRTruss* t = Plain({3000, 3000}, {0, 3000}, nMain, 0);
    t->iLink(1, n, 2);
    t->m_dTilt = 0;
    ExpectOutline(*t, {{3000, 3022.5}, {3000, 2977.5}, {0, 2977.5}, {0, 3022.5}});
  }
}

TEST_F(TrussCuttingTest, ATrussRestingOnAnotherIsCutAtItsNearFace) {
  CRTruss* n = Plain({0, 0}, {0, 6000});
  CRTruss* square = Plain({3000, 5000}, {0, 5000});
  square->iLink(1, n, 2);
  ExpectOutline(*square, {{3000, 5022.5}, {3000, 4977.5}, {22.5, 4977.5}, {22.5, 5022.5}});
  EXPECT_NEAR(square->dGetOverallLength(), 2977.5, 1e-6);
  CRTruss* slant = Plain({3000, 0}, {0, 3000});
  slant->iLink(1, n, 2);
  // Far from the square one, which would clip it where they meet.
  ExpectOutline(*slant, {{3000 + s, s}, {3000 - s, -s}, {22.5, 3000 - 22.5 - 2 * s}, {22.5, 3000 - 22.5 + 2 * s}});
}

TEST_F(TrussCuttingTest, AJackOnAHipAtAnAngleIsCutAtTheHipsAxis) {
  CRTruss* hip = Plain({0, 0}, {0, 6000}, 0, 2);
  CRTruss* jack = Plain({3000, 0}, {0, 3000}, 0, 4);
  jack->iLink(1, hip, 2);
  ExpectOutline(*jack, {{3000 + s, s}, {3000 - s, -s}, {0, 3000 - 2 * s}, {0, 3000 + 2 * s}});
  // Square to the hip it meets its face instead.
  CRTruss* square = Plain({3000, 5000}, {0, 5000}, 0, 4);
  square->iLink(1, hip, 2);
  ExpectOutline(*square, {{3000, 5022.5}, {3000, 4977.5}, {22.5, 4977.5}, {22.5, 5022.5}});
}

TEST_F(TrussCuttingTest, TwoTrussesMeetingAThirdSymmetricallyAreMitred) {
  CRTruss* n = Plain({0, 0}, {0, 6000});
  CRTruss* t = Plain({3000, 0}, {0, 3000});
  CRTruss* u = Plain({3000, 6000}, {0, 3000});
  t->iLink(1, n, 2);
  u->iLink(1, n, 2);
  // Cut at the face, then along the mitre y = 3000 where the outer faces meet.
  ExpectOutline(*t, {{3000 + s, s}, {3000 - s, -s}, {22.5, 3000 - 22.5 - 2 * s}, {22.5, 3000}, {2 * s, 3000}});
  ExpectOutline(*u,
                {{3000 - s, 6000 + s}, {3000 + s, 6000 - s}, {2 * s, 3000}, {22.5, 3000}, {22.5, 3000 + 22.5 + 2 * s}});
  // Offsets that do not cancel: no mitre, each cut at the face only.
  t->m_dRefOffset = 0.2;
  t->m_bOutlineValid = 0;
  CGPoint p[6];
  EXPECT_EQ(t->nGetOutlinePoints(p), 4);
}

TEST_F(TrussCuttingTest, AnEndAlongARoofLineIsCutOnIt) {
  CRRoofSurfaceLine line;
  line.vSetPnts(CGPoint(6000, -1000), CGPoint(7000, 1000));
  CRTruss* t = Plain({0, 0}, {6000, 0});
  t->iLink(1, &line, 104);
  EXPECT_EQ(line.rGetTrusses().Find(t), 0) << "the line knows the truss";
  ExpectOutline(*t, {{0, -22.5}, {0, 22.5}, {6511.25, 22.5}, {6488.75, -22.5}});
  t->vClearLink(1);
  line.vRemoveTruss(t);
}

TEST_F(TrussCuttingTest, AUserCutKeepsThePartWithTheMiddleAndTurnsWhenMirrored) {
  CRTruss* t = Plain({0, 0}, {6000, 0});
  t->vAddCut(CGPoint(5000, 100), 30);  // crosses the axis at 5000 - 100 / tan 30
  const double x = 5000 - 100 / std::tan(M_PI / 6);
  const double r = 22.5 / std::tan(M_PI / 6);
  ASSERT_EQ(t->pGetLoads()->m_aCuts.size(), 1u);
  EXPECT_EQ(t->pGetLoads()->m_aCuts[0].nEnd, 1);
  EXPECT_NEAR(t->pGetLoads()->m_aCuts[0].dDistance, x - 6000, 1e-6);
  EXPECT_NEAR(t->pGetLoads()->m_aCuts[0].dAngle, 30, 1e-9);
  ExpectOutline(*t, {{0, -22.5}, {0, 22.5}, {x + r, 22.5}, {x - r, -22.5}});
  EXPECT_NEAR(t->dGetOverallLength(), x + r, 1e-6);
  // Mirrored about the x axis the cut runs at 150 degrees to the truss (the
  // line of -30), and the reference line stays in the middle.
  t->vMirror(CGPoint(0, 0), 0);
  EXPECT_NEAR(t->pGetLoads()->m_aCuts[0].dAngle, 150, 1e-9);
  EXPECT_EQ(t->m_nRefLine, 1);
  ExpectOutline(*t, {{0, -22.5}, {0, 22.5}, {x - r, 22.5}, {x + r, -22.5}});
  // A cut along the truss is no cut.
  t->vAddCut(CGPoint(100, 100), 180);
  EXPECT_EQ(t->pGetLoads()->m_aCuts.size(), 1u);
  t->vClearCuts();
  ExpectOutline(*t, {{0, -22.5}, {0, 22.5}, {6000, 22.5}, {6000, -22.5}});
}

TEST_F(TrussCuttingTest, CommonTrussEndsSquaredOrHalfSquaredBySetting97) {
  // Reference line 0, width 45: a 45 degree cut at end 0 mitres it.
  CRTruss* t = Plain({1000, 1000}, {7000, 1000});
  t->m_nRefLine = 0;
  t->vAddCut(CGPoint(1000, 1000), 45);
  ExpectOutline(*t, {{1000, 1000}, {1045, 1045}, {7000, 1045}, {7000, 1000}});
  Doc().vSetCommonShort(97, 2);
  t->m_bOutlineValid = 0;
  ExpectOutline(*t, {{1045, 1000}, {1045, 1045}, {7000, 1045}, {7000, 1000}});
  Doc().vSetCommonShort(97, 3);
  t->m_bOutlineValid = 0;
  ExpectOutline(*t, {{1045, 1000}, {1022.5, 1022.5}, {1045, 1045}, {7000, 1045}, {7000, 1000}});
}

}  // namespace
}  // namespace trusstest
