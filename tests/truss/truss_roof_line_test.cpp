// The roof-surface line a truss end stands on: the search of one surface,
// the choice among the surfaces of the roof, the cut of an end at a hip
// corner and the offset of a truss under the ridge of two surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

using Pnts = std::vector<std::pair<double, double>>;

void vSetOutline(CRRoofSurface& s, const Pnts& pnts) {
  for (const auto& [x, y] : pnts) s.m_aPolygon.Add(CGPoint(x, y));
  s.vRebuildLines();
}

struct LineCase {
  const char* pszWhat;
  CGPoint pnt;
  double dDirection;
  int nLine;  // -1: none
  int nCode;
};

// Lines of the square: 0 (0,0)-(6000,0), 1 up the right side, 2 back along
// the top, 3 down the left side.
TEST(SurfaceLineAtTest, EndsBeforePassingLinesAndTheSteeperLineFirst) {
  CRRoofSurface s;
  vSetOutline(s, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
  const LineCase cases[] = {
      {"a tie at the corner: the first line, ending there", {6000, 0}, 45, 0, 2},
      {"the steeper line at the corner", {6000, 0}, 30, 1, 1},
      {"the steeper line, the other way round", {6000, 0}, 60, 0, 2},
      {"a line along the direction never counts", {6000, 0}, 0, 1, 1},
      {"the same along the other line", {6000, 0}, 270, 0, 2},
      {"corners coincide within half a unit", {6000.45, -0.45}, 30, 1, 1},
      {"passing within 0.19", {3000, 0.18}, 90, 0, 4},
      {"passing at 0.2: no line", {3000, 0.2}, 90, -1, -1},
      {"passing the other side", {3000, -0.18}, 270, 0, 4},
      {"beyond the corner, past every tolerance", {6000.6, -0.6}, 30, -1, -1},
  };
  for (const LineCase& c : cases) {
    int nCode = 99;
    const CRRoofSurfaceLine* pLine = s.pFindTruss(c.pnt, c.dDirection, nCode);
    EXPECT_EQ(pLine, c.nLine < 0 ? nullptr : s.pGetLine(c.nLine)) << c.pszWhat;
    EXPECT_EQ(nCode, c.nCode) << c.pszWhat;
  }
  CRRoofSurface empty;
  int nCode = 99;
  EXPECT_EQ(empty.pFindTruss(CGPoint(0, 0), 0, nCode), nullptr);
  EXPECT_EQ(nCode, -1);
}

// A line that only passes the point gives way to any line that meets it with
// an end, however flat: 0 passes (3000,0) at 80 degrees, 2 ends there at
// about 47, 3 starts there at 80.
TEST(SurfaceLineAtTest, ALinePassingGivesWayToOneEndingThere) {
  CRRoofSurface s;
  vSetOutline(s, {{0, 0}, {6000, 0}, {6000, 4000}, {3000, 0}});
  int nCode = 0;
  EXPECT_EQ(s.pFindTruss(CGPoint(3000, 0), 100, nCode), s.pGetLine(3));
  EXPECT_EQ(nCode, 1);
  // Without the line that starts there the flatter line that ends there wins.
  CRRoofSurface t;
  vSetOutline(t, {{0, 0}, {6000, 0}, {6000, 4000}, {3000, 0}});
  t.vRemoveLine(t.pGetLine(3));
  EXPECT_EQ(t.pFindTruss(CGPoint(3000, 0), 100, nCode), t.pGetLine(2));
  EXPECT_EQ(nCode, 2);
}

class TrussRoofLineTest : public TrussTest {
 protected:
  TrussRoofLineTest() {
    for (int n : {31, 32, 97, 145, 153, 154}) Doc().vSetCommonShort(n, 0);
  }
  CRRoofSurface* Surface(const Pnts& pnts, short nType = 0, double dAngle = 0) {
    auto* pPlane = new CRRoofPlane;
    Doc().pGetRoofPlaneAr()->Add(pPlane);
    auto* s = new CRRoofSurface;
    s->vSetParent(pPlane);
    pPlane->m_aSurfaces.Add(s);
    vSetOutline(*s, pnts);
    s->m_nSurfaceType = nType;
    s->vSetPlaneAngle(dAngle);
    return s;
  }
  CRTruss* Plain(CGPoint a, CGPoint b) {
    CRTruss* t = Add(0, 0, "T", a, b);
    t->vSetPlies(1, false);
    t->vSetPlyThickness(45, false);
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    return t;
  }
};

// Two squares side by side share the side x = 4000.
TEST_F(TrussRoofLineTest, TheOtherLineAtAnEndIsTheOneNotLinked) {
  CRRoofSurface* s1 = Surface({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}});
  CRRoofSurface* s2 = Surface({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}});
  // Up the shared side to the eaves corner: each eaves line meets the end.
  CRTruss* t = Plain({4000, -3000}, {4000, 0});
  EXPECT_EQ(t->pFindRoofLine(1), s1->pGetLine(0));
  t->iLink(1, s1->pGetLine(0), 102);
  EXPECT_EQ(t->pFindRoofLine(1), s2->pGetLine(0));
  t->vUnlinkEnd(1);
  t->vClearLink(1);
  // Along the ridge to the shared side's top: both surfaces offer the shared
  // side; the one found second overlaps the first and is dropped.
  CRTruss* u = Plain({0, 4000}, {4000, 4000});
  EXPECT_EQ(u->pFindRoofLine(1), s1->pGetLine(1));
  // An end meeting no line's end: none.
  CRTruss* v = Plain({2000, -3000}, {2000, 2000});
  EXPECT_EQ(v->pFindRoofLine(1), nullptr);
}

TEST_F(TrussRoofLineTest, ThreeLinesAtAnEndAreTooManyAndOneIsTakenAsItIs) {
  CRRoofSurface* s1 = Surface({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}});
  CRTruss* t = Plain({4000, -3000}, {4000, 0});
  t->iLink(1, s1->pGetLine(0), 102);
  // The only line found is taken even though the end is linked to it.
  EXPECT_EQ(t->pFindRoofLine(1), s1->pGetLine(0));
  Surface({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}});
  Surface({{4000, 0}, {8000, -4000}, {4000, -4000}});
  EXPECT_EQ(t->pFindRoofLine(1), nullptr);
  t->vUnlinkEnd(1);
  t->vClearLink(1);
}

// A truss at 45 degrees ends at the corner (4000, 0) where the eaves y = 0 of
// the left square (its link) meet the shared side x = 4000, which the
// triangle beside offers. Each line, lengthened by 2 only, clips the end where
// it crosses the outline twice: the shared side crosses it once and leaves
// it, the eaves cut off the corner that stands above them. s = 22.5 / sqrt 2.
TEST_F(TrussRoofLineTest, AnEndAtACornerIsCutWhereTheLinesCrossIt) {
  CRRoofSurface* s1 = Surface({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}});
  CRRoofSurface* s2 = Surface({{4000, 0}, {8000, 2000}, {4000, 4000}});
  CRTruss* t = Plain({1000, -3000}, {4000, 0});
  t->iLink(1, s1->pGetLine(0), 102);
  EXPECT_EQ(t->pFindRoofLine(1), s2->pGetLine(2)) << "the steeper of the triangle's lines at the corner";
  CGPoint p[6];
  const int n = t->nGetOutlinePoints(p);
  std::vector<std::pair<double, double>> got;
  for (int i = 0; i < n; ++i) got.emplace_back(std::round(p[i].x * 1000) / 1000, std::round(p[i].y * 1000) / 1000);
  std::sort(got.begin(), got.end());
  const double s = 15.909902576697318;
  const auto r = [](double v) { return std::round(v * 1000) / 1000; };
  Pnts want = {
      {r(1000 + s), r(-3000 - s)}, {r(1000 - s), r(-3000 + s)}, {r(4000 - 2 * s), 0}, {4000, 0}, {r(4000 + s), r(-s)}};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  t->vUnlinkEnd(1);
  t->vClearLink(1);
}

struct OffsetCase {
  const char* pszWhat;
  short nType1, nType2;  // the linked line's surface, the other's
  double dAngle1, dAngle2;
  double dOffset;
  bool bResult;
};

// w = 45; under slopes of 45 (linked) and 30 degrees r = tan 30 / tan 45, r² = 1/3:
// offset 22.5 - 45 / (4/3) = -11.25. The other surface's eaves run away from
// the truss to the right (negative side): kept; the linked eaves run to the
// left: negated.
TEST_F(TrussRoofLineTest, TheOffsetUnderTwoSurfacesFollowsTheirSlopes) {
  const OffsetCase cases[] = {
      {"other of kind 3, linked steeper kind", 4, 3, 45, 30, -11.25, true},
      {"linked of kind 3, other of kind 5", 3, 5, 30, 45, 11.25, false},
      {"both of kind 3", 3, 3, 30, 45, 7, false},
      {"both steeper kinds", 4, 4, 30, 45, 7, false},
      {"kind 3 beside kind 2", 2, 3, 30, 45, 7, false},
  };
  for (const OffsetCase& c : cases) {
    CRRoofPlaneAr& planes = *Doc().pGetRoofPlaneAr();
    for (int i = 0; i < planes.GetSize(); ++i) delete planes.pGetAt(i);
    planes.RemoveAll();
    CRRoofSurface* s1 = Surface({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}}, c.nType1, c.dAngle1);
    Surface({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}}, c.nType2, c.dAngle2);
    CRTruss* t = Plain({4000, -3000}, {4000, 0});
    t->iLink(1, s1->pGetLine(0), 102);
    t->m_dRefOffset = 7;
    EXPECT_EQ(t->bFitSideOffsetToRoof(), c.bResult) << c.pszWhat;
    EXPECT_NEAR(t->m_dRefOffset, c.dOffset, 1e-9) << c.pszWhat;
    t->vUnlinkEnd(1);
    t->vClearLink(1);
  }
}

TEST_F(TrussRoofLineTest, NoOffsetWithoutAnEndAtARoofLinesEnd) {
  CRRoofSurface* s1 = Surface({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}}, 4, 45);
  Surface({{4000, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}}, 3, 30);
  CRTruss* t = Plain({4000, -3000}, {4000, 0});
  t->m_dRefOffset = 7;
  EXPECT_FALSE(t->bFitSideOffsetToRoof());
  t->iLink(1, s1->pGetLine(0), 104);  // along the line, not at its end
  EXPECT_FALSE(t->bFitSideOffsetToRoof());
  EXPECT_EQ(t->m_dRefOffset, 7);
  t->vUnlinkEnd(1);
  t->vClearLink(1);
}

}  // namespace
}  // namespace trusstest
