// Noggins along a line between parallel trusses: where they stand, what they
// link to, and the lines that get none.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bracing/noggin.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/kind_tests.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

class Noggins : public ::testing::Test {
 protected:
  Noggins() {
    for (double x : {0.0, 600.0, 1200.0}) m_trusses.push_back(Add(CGPoint(x, 0), CGPoint(x, 4000)));
    m_maker.vInit(m_doc);
  }
  ~Noggins() override {
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  CRTruss* Add(CGPoint a, CGPoint b) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    m_doc.pGetTrussAr()->Add(t);
    return t;
  }
  double Width(int nSub) { return m_doc.pGetFormats()->dGetReal(static_cast<short>(nSub)); }

  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
  CRNogginMaker m_maker;
};

TEST_F(Noggins, ALineAlongABaySpansNogginsBetweenItsTwoTrusses) {
  m_maker.vFillLine(CGLine(CGPoint(300, 500), CGPoint(300, 3500)), 0, 600, 0, 0);
  const CObArray& made = m_maker.GetMade();
  // The first and last stand half a noggin width in from the ends, the rest
  // at 600 from the first while a further 600 fits behind; the rest beyond
  // (more than 600.6) gets one in its middle.
  const double w = Width(7);
  const double first = 500 + w / 2, last = 3500 - w / 2;
  ASSERT_GT(last - first, 2400.6);
  ASSERT_LT(last - first, 3000 - 1);
  const std::vector<double> expected = {first, first + 600, first + 1200, first + 1800, (first + 1800 + last) / 2,
                                        last};
  ASSERT_EQ(made.GetSize(), static_cast<int>(expected.size()));
  for (int i = 0; i < made.GetSize(); ++i) {
    const auto* t = static_cast<const CRTruss*>(made[i]);
    EXPECT_EQ(t->m_nMainType, 5);
    EXPECT_EQ(t->m_nSubType, 7);
    EXPECT_NEAR(t->m_pntEnd[0].y, expected[static_cast<size_t>(i)], 1e-6);
    EXPECT_NEAR(t->m_pntEnd[0].x, 0, 1e-6);
    EXPECT_NEAR(t->m_pntEnd[1].x, 600, 1e-6);
    EXPECT_EQ(t->pGetLink(0), m_trusses[0]);
    EXPECT_EQ(t->pGetLink(1), m_trusses[1]);
    EXPECT_FALSE(t->m_sMark.IsEmpty());
  }
}

TEST_F(Noggins, LinesAcrossOrOnATrussGetNone) {
  struct Case {
    const char* pszWhat;
    CGLine line;
  } const cases[] = {
      {"at right angles across the trusses", CGLine(CGPoint(-300, 2000), CGPoint(1500, 2000))},
      {"on a truss", CGLine(CGPoint(600, 500), CGPoint(600, 3500))},
      {"beside all trusses", CGLine(CGPoint(2000, 500), CGPoint(2000, 3500))},
  };
  for (const Case& c : cases) {
    m_maker.vFillLine(c.line, 0, 600, 0, 0);
    EXPECT_EQ(m_maker.GetMade().GetSize(), 0) << c.pszWhat;
  }
}

TEST_F(Noggins, TheSubTypeFollowsTheLineSideAndFloorJoists) {
  CRTruss joist(&m_doc, CRTrussKind(8, 0));
  EXPECT_EQ(nNogginSubType(1, *m_trusses[0]), 6);
  EXPECT_EQ(nNogginSubType(2, *m_trusses[0]), 9);
  EXPECT_EQ(nNogginSubType(0, *m_trusses[0]), 7);
  EXPECT_EQ(nNogginSubType(1, joist), 16);
}

TEST_F(Noggins, APieceTooShortForTheDistancesGetsNone) {
  std::vector<CGPoint> points;
  m_maker.vPlaceAlong(CGLine(CGPoint(300, 0), CGPoint(300, 1000)), 7, 90, 600, 600, 600, points);
  EXPECT_TRUE(points.empty());
  m_maker.vPlaceAlong(CGLine(CGPoint(300, 0), CGPoint(300, 1000)), 7, 90, 0, 0, 0, points);
  EXPECT_EQ(points.size(), 2u) << "without a spacing only the first and the last";
}

// Between the first and the last noggin they stand every spacing, and a rest
// longer than a spacing gets one in its middle; a tiny spacing from a
// damaged setting gives no endless row.
TEST_F(Noggins, NogginsBetweenTheFirstAndTheLastFollowTheSpacingRule) {
  const double w = Width(7);
  struct Case {
    double dSpacing;
    std::vector<double> between;  // after the first noggin
  } const cases[] = {{400, {400, 700}}, {500, {500}}, {0.001, {}}};
  for (const Case& c : cases) {
    std::vector<CGPoint> points;
    // The first and the last noggin 1000 apart.
    m_maker.vPlaceAlong(CGLine(CGPoint(300, 0), CGPoint(300, 1000 + w)), 7, 90, c.dSpacing, 0, 0, points);
    ASSERT_EQ(points.size(), c.between.size() + 2) << c.dSpacing;
    EXPECT_NEAR(points.back().y - points.front().y, 1000, 1e-6);
    for (size_t i = 0; i < c.between.size(); ++i)
      EXPECT_NEAR(points[i + 1].y - points.front().y, c.between[i], 1e-6) << c.dSpacing;
  }
}

}  // namespace

namespace {

// Trusses up y (from y 0 to 4000) at given x, in the order given; a line up
// the bay at x from y 500 to 3500 (or down it). The nearest truss on either
// side of the line bounds the noggins, the one on the line's left first.
class NogginBays : public ::testing::Test {
 protected:
  NogginBays() = default;
  ~NogginBays() override { vClearBay(); }
  void vClearBay() {
    for (CObArray* pArray : {static_cast<CObArray*>(m_doc.pGetTrussAr()), static_cast<CObArray*>(m_doc.pGetWallAr())}) {
      for (int i = pArray->GetSize() - 1; i >= 0; --i) delete pArray->GetAt(i);
      pArray->RemoveAll();
    }
  }
  CRTruss* AddBayTruss(double x, short nMain = 0) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    t->m_pntEnd[0] = CGPoint(x, 0);
    t->m_pntEnd[1] = CGPoint(x, 4000);
    t->m_dHeight[0] = t->m_dHeight[1] = 2500;
    m_doc.pGetTrussAr()->Add(t);
    return t;
  }
  CRTruss* TrussAt(double x) {
    for (CObject* p : *m_doc.pGetTrussAr())
      if (auto* t = static_cast<CRTruss*>(p); t->m_pntEnd[0].x == x) return t;
    return nullptr;
  }
  // A line at 45 degrees from (-300, 1000) to (1500, 2800) over trusses at the given x.
  void vExpectNogginsAcrossTheTrusses(const std::vector<double>& trusses);

  CVogDoc m_doc;
};

TEST_F(NogginBays, TheNearestTrussOnEachSideBoundsTheNoggins) {
  const struct {
    const char* name;
    std::vector<double> trusses;
    double dLineX;
    bool bDown;
    double dFirstX, dSecondX;  // the trusses at end 0 and end 1 of every noggin
  } cases[] = {
      {"nearer the left truss, farther ones first", {-300, 600, 0, 1500}, 100, false, 0, 600},
      {"nearer the right truss", {-300, 600, 0, 1500}, 500, false, 0, 600},
      {"down the bay: the left is the other side", {-300, 600, 0, 1500}, 100, true, 600, 0},
      {"an uneven bay", {1500, 0, -300, 2000}, 1400, false, 0, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClearBay();
    for (double x : c.trusses) AddBayTruss(x);
    CRNogginMaker maker;
    maker.vInit(m_doc);
    const CGPoint a(c.dLineX, 500), b(c.dLineX, 3500);
    maker.vFillLine(c.bDown ? CGLine(b, a) : CGLine(a, b), 0, 600, 0, 0);
    const CObArray& made = maker.GetMade();
    ASSERT_GT(made.GetSize(), 0);
    for (CObject* p : made) {
      const auto* n = static_cast<const CRTruss*>(p);
      EXPECT_NEAR(n->m_pntEnd[0].x, c.dFirstX, 1e-6);
      EXPECT_NEAR(n->m_pntEnd[1].x, c.dSecondX, 1e-6);
      EXPECT_EQ(n->pGetLink(0), TrussAt(c.dFirstX));
      EXPECT_EQ(n->pGetLink(1), TrussAt(c.dSecondX));
    }
  }
}

// The noggins' heights between trusses at x 0 and 600 whose end 0 stands at
// 2500: on floor joists at the plate side 35 above the joists' underside,
// their floor depth below their height (here only the 159 of their depth
// code 10: their named dimension 26 is 0, and their own depth of 300 does not
// count), elsewhere at the joists' height; beside a wall crossing the
// first truss with its top at 2600, at that top on the plate side and the
// room's second size (400) and the noggin's own dimension above it on the
// room side; else the truss's height.
TEST_F(NogginBays, TheNogginHeightBySideOnJoistsAndWalls) {
  CRWallType outer("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  const struct {
    const char* name;
    short nMain;
    bool bWall;
    int nSide;
    double dHeight;
  } cases[] = {
      {"floor joists, plate side", 8, false, 0, 2500 - 159 + 35},
      {"floor joists, roof side", 8, false, 1, 2500},
      {"floor joists, room side", 8, false, 2, 2500},
      {"floor joists over a wall, plate side", 8, true, 0, 2500 - 159 + 35},
      {"over a wall, plate side", 0, true, 0, 2600},
      {"over a wall, room side", 0, true, 2, 400 + 2600},
      {"over a wall, no roof over the roof side", 0, true, 1, 2500},
      {"over a wall, another side", 0, true, 3, 2500},
      {"no wall, plate side", 0, false, 0, 2500},
      {"no wall, room side", 0, false, 2, 2500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vClearBay();
    for (double x : {0.0, 600.0}) {
      CRTruss* t = AddBayTruss(x, c.nMain);
      t->m_dDepth = 300;
      t->m_dRoomSize[1] = 400;
      t->m_nJoistHeight = 10;
      t->vSetDimensionValue(26, 0);
    }
    if (c.bWall) {
      auto* w = new CRWall;
      w->vSetWallType(&outer);
      w->vSetEnd(0, CGPoint(-1000, 2000));
      w->vSetEnd(1, CGPoint(2000, 2000));
      w->vSetRef(1);
      w->vSetDir(1);
      for (int e = 0; e < 2; ++e) {
        w->vSetHeight(e, 0, 0);
        w->vSetHeight(e, 1, 2600);
      }
      m_doc.pGetWallAr()->Add(w);
    }
    CRNogginMaker maker;
    maker.vInit(m_doc);
    maker.vFillLine(CGLine(CGPoint(300, 500), CGPoint(300, 3500)), c.nSide, 600, 0, 0);
    const CObArray& made = maker.GetMade();
    ASSERT_GT(made.GetSize(), 0);
    for (CObject* p : made) {
      const auto* n = static_cast<const CRTruss*>(p);
      // On the room side the noggin's own dimension of kind 2 adds to it.
      const double dOwn = c.bWall && c.nMain == kMainTypeCommon && c.nSide == 2 ? nGetDimValue(*n, 2, 4) : 0;
      if (c.bWall && c.nMain == kMainTypeCommon && c.nSide == 2) EXPECT_NE(dOwn, 0) << "the project's noggins have one";
      EXPECT_DOUBLE_EQ(n->m_dHeight[0], c.dHeight + dOwn);
      EXPECT_DOUBLE_EQ(n->m_dHeight[1], c.dHeight + dOwn);
    }
  }
  vClearBay();  // before the wall type goes
}

}  // namespace

namespace {

// A line drawn at 45 degrees across trusses 45 wide at x 0, 600 and 1200 (up
// y), from (-300, 1000) to (1500, 2800), with trusses beside its ends at
// x -600 and 1800 that it does not reach: the trusses cut it into four
// pieces. Each piece between two trusses is pulled back to their faces
// (22.5 off each axis, so 22.5 along y too); the end pieces take the nearest
// truss beyond their free end. Without a spacing each piece gets its first
// and its last noggin, w / 2 / cos 45 along the piece from its ends, which is
// w / 2 along y; each noggin spans from axis to axis. Trusses farther out
// beyond the free ends, listed first, change nothing: the nearest is taken.
TEST_F(NogginBays, ALineAcrossTheTrussesGetsNogginsInEveryBayBetweenTheFaces) {
  const std::vector<double> layouts[] = {{-600, 0, 600, 1200, 1800}, {-1200, 2400, -600, 0, 600, 1200, 1800}};
  for (const std::vector<double>& layout : layouts) {
    SCOPED_TRACE(layout.size());
    vClearBay();
    vExpectNogginsAcrossTheTrusses(layout);
  }
}

void NogginBays::vExpectNogginsAcrossTheTrusses(const std::vector<double>& trusses) {
  for (double x : trusses) AddBayTruss(x)->m_dPlyThickness = 45;
  CRNogginMaker maker;
  maker.vInit(m_doc);
  maker.vFillLine(CGLine(CGPoint(-300, 1000), CGPoint(1500, 2800)), 0, 0, 0, 0);
  const double w = m_doc.pGetFormats()->dGetReal(7);
  const struct {
    double dFirstX, dSecondX, y;
  } expected[] = {
      {-600, 0, 1000 + w / 2},     {-600, 0, 1277.5 - w / 2},  // the first end piece, to its face on the truss at 0
      {0, 600, 1322.5 + w / 2},    {0, 600, 1877.5 - w / 2},     {600, 1200, 1922.5 + w / 2},
      {600, 1200, 2477.5 - w / 2}, {1200, 1800, 2522.5 + w / 2}, {1200, 1800, 2800 - w / 2},
  };
  const CObArray& made = maker.GetMade();
  ASSERT_EQ(made.GetSize(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const auto* n = static_cast<const CRTruss*>(made[i]);
    const auto& e = expected[i];
    EXPECT_NEAR(n->m_pntEnd[0].x, e.dFirstX, 1e-6);
    EXPECT_NEAR(n->m_pntEnd[1].x, e.dSecondX, 1e-6);
    EXPECT_NEAR(n->m_pntEnd[0].y, e.y, 1e-6);
    EXPECT_NEAR(n->m_pntEnd[1].y, e.y, 1e-6);
    EXPECT_EQ(n->pGetLink(0), TrussAt(e.dFirstX));
    EXPECT_EQ(n->pGetLink(1), TrussAt(e.dSecondX));
  }
}

}  // namespace

namespace {

// Under a roof (the line's side 1) a noggin's upper edge follows the lowest
// roof surface over its end 0: the surface's height there less half the
// noggin's plan width up the slope (tan 30 of it). The roof rises at 30
// degrees from y = 0 (eaves at height 0) over the bay of trusses at x 0 and
// 600; without a roof over it a noggin on that side keeps the truss's height.
TEST_F(NogginBays, UnderTheRoofANogginFollowsTheSurfaceAboveIt) {
  for (double x : {0.0, 600.0}) AddBayTruss(x);
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{-1000, 0}, {11000, 0}, {11000, 6000}, {-1000, 6000}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&m_doc);
  ASSERT_NE(pPlane->pAddSurface(pPlane->pGetLineAt(0), 30), nullptr);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  const double t30 = std::tan(30 * M_PI / 180);
  for (bool bRoof : {true, false}) {
    SCOPED_TRACE(bRoof ? "under the roof" : "no roof over it");
    if (!bRoof) {
      pPlane->vRemove(&m_doc);
      delete pPlane;
    }
    CRNogginMaker maker;
    maker.vInit(m_doc);
    maker.vFillLine(CGLine(CGPoint(300, 500), CGPoint(300, 3500)), 1, 600, 0, 0);
    const CObArray& made = maker.GetMade();
    ASSERT_GT(made.GetSize(), 1);
    for (CObject* p : made) {
      const auto* n = static_cast<const CRTruss*>(p);
      const double y = n->m_pntEnd[0].y;
      const double z = bRoof ? y * t30 - n->dGetPlanWidth() * t30 / 2 : 2500;
      if (bRoof) EXPECT_GT(n->dGetPlanWidth(), 0) << "a noggin has a width across its line";
      EXPECT_NEAR(n->m_dHeight[0], z, 1e-6) << y;
      EXPECT_NEAR(n->m_dHeight[1], z, 1e-6) << y;
    }
  }
}

}  // namespace
