// The roof drawn side by side: every side asks its pitch (90 or Escape: a
// vertical side without surface), the closed outline asks the height and the
// plane joins the project as one undo step; a plane's open chain is
// continued. A surface is added to a closed plane by two clicks on its
// limit lines; a second click on the first is refused.
#include "building/cmd_roof.h"

#include <QString>
#include <cmath>
#include <vector>

#include "commands/harness.h"
#include "document/vogdoc.h"
#include "roof/limit_line.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "wiring/program/install_building.h"

namespace {

int g_nUndo = 0;

class RoofCommandsTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    Doc().m_nCoordMode = 0;  // typed points are absolute
    g_nUndo = 0;
    m_pOldUndo = pSetAddUndoHook([](CVogDoc*, UINT, int) { ++g_nUndo; });
    m_bEditRoof = CRCmdRoof::s_bEditRoofSurfaces;
    m_bEditSurf = CRCmdSurf::s_bEditNewSurface;
    CRCmdRoof::s_bEditRoofSurfaces = 0;
    CRCmdSurf::s_bEditNewSurface = 0;
  }
  void TearDown() override {
    CRCmdRoof::s_bEditRoofSurfaces = m_bEditRoof;
    CRCmdSurf::s_bEditNewSurface = m_bEditSurf;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vValue(double d) {
    Type(QString::number(d));
    Enter();
    Run();
  }
  void vClick(double x, double y) {
    Click(CGPoint(x, y));
    Run();
  }
  CRCmdRoof* Roof() const { return dynamic_cast<CRCmdRoof*>(Cmd()); }
  CRCmdSurf* Surf() const { return dynamic_cast<CRCmdSurf*>(Cmd()); }
  int nPlanes() { return Doc().pGetRoofPlaneAr()->GetSize(); }
  CRRoofPlane* Plane(int n) { return Doc().pGetRoofPlaneAr()->pGetAt(n); }
  // A house 8000 by 4000: the long sides sloped at 30, the short ones vertical.
  void vDrawGableRoof() {
    Post(ID_CMD_ROOF);
    Run();
    ASSERT_NE(Roof(), nullptr);
    vPoint(0, 0);
    vPoint(8000, 0);
    vValue(30);
    vPoint(8000, 4000);
    vValue(90);
    vPoint(0, 4000);
    vValue(30);
    vPoint(0, 0);
    // Escape at the pitch: a vertical side.
    Escape();
    Run();
  }

  FnAddUndo m_pOldUndo = nullptr;
  int m_bEditRoof = 0;
  int m_bEditSurf = 1;
};

TEST_F(RoofCommandsTest, TheClosedOutlineAsksTheHeightAndMakesOnePlane) {
  vDrawGableRoof();
  ASSERT_NE(Roof(), nullptr);
  ASSERT_EQ(Roof()->nGetStep(), static_cast<short>(CRCmdRoof::EStep::kHeightOrPoint));
  EXPECT_EQ(nPlanes(), 0) << "the plane waits for its height outside the project";
  vValue(2500);
  ASSERT_EQ(nPlanes(), 1);
  EXPECT_EQ(g_nUndo, 1);
  CRRoofPlane* p = Plane(0);
  EXPECT_TRUE(p->bIsClosed());
  EXPECT_EQ(p->nGetLineCount(), 4);
  ASSERT_EQ(p->nGetSurfaceCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(p->pGetSurface(i)->dGetPlaneAngle(), 30, 1e-9);
    EXPECT_NEAR(p->pGetSurface(i)->dGetBaseHeight(0), 2500, 1e-6);
  }
  // The command waits for the next plane.
  EXPECT_EQ(Roof()->nGetStep(), static_cast<short>(CRCmdRoof::EStep::kFirst));
  Escape();
  Run();
  EXPECT_EQ(Roof(), nullptr);
}

TEST_F(RoofCommandsTest, EscapeBeforeTheHeightLeavesNothing) {
  vDrawGableRoof();
  Escape();
  Run();
  EXPECT_EQ(nPlanes(), 0);
  ASSERT_NE(Roof(), nullptr);
  EXPECT_EQ(Roof()->m_pPlane, nullptr);
  EXPECT_EQ(Roof()->nGetStep(), static_cast<short>(CRCmdRoof::EStep::kFirst));
}

TEST_F(RoofCommandsTest, StepBackTakesTheLastSideAndItsSurfaceAway) {
  Post(ID_CMD_ROOF);
  Run();
  vPoint(0, 0);
  vPoint(8000, 0);
  vValue(30);
  vPoint(8000, 4000);
  vValue(45);
  ASSERT_EQ(Roof()->m_pPlane->nGetSurfaceCount(), 2);
  ASSERT_EQ(Roof()->nGetStep(), static_cast<short>(CRCmdRoof::EStep::kNext));
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(Roof()->m_pPlane->nGetSurfaceCount(), 1);
  EXPECT_EQ(Roof()->m_pPlane->nGetLineCount(), 1);
  EXPECT_EQ(Roof()->m_aPnts.GetSize(), 2);
  // The lines name only the surfaces the plane still has: the next step back
  // walks them.
  for (CObject* pLine : Roof()->m_aLines)
    for (CObject* o : static_cast<CRPlaneLimitLine*>(pLine)->rGetSurfaces())
      EXPECT_GE(Roof()->m_pPlane->nIndexOfSurface(static_cast<CRRoofSurface*>(o)), 0);
  // Both sides stepped back: an empty plane again.
  Post(ID_CMD_STEP_BACK);
  Run();
  ASSERT_NE(Roof()->m_pPlane, nullptr);
  EXPECT_EQ(Roof()->m_pPlane->nGetLineCount(), 0);
  EXPECT_EQ(Roof()->m_pPlane->nGetSurfaceCount(), 0);
}

TEST_F(RoofCommandsTest, ASurfaceIsAddedOnTheLimitLinesOfAClosedPlane) {
  vDrawGableRoof();
  vValue(2500);
  Escape();
  Run();
  ASSERT_EQ(nPlanes(), 1);
  const int nUndo = g_nUndo;
  Post(ID_CMD_SURFACE);
  Run();
  ASSERT_NE(Surf(), nullptr);
  Redraw();
  // Outside any plane the first point is asked again.
  vClick(20000, 20000);
  EXPECT_EQ(Surf()->nGetStep(), static_cast<short>(CRCmdSurf::EStep::kFirst));
  vClick(8000, 0);
  ASSERT_EQ(Surf()->nGetStep(), static_cast<short>(CRCmdSurf::EStep::kSecond));
  // An end within 5 of the start is refused.
  vClick(8003, 2);
  EXPECT_EQ(Surf()->nGetStep(), static_cast<short>(CRCmdSurf::EStep::kSecond));
  vClick(8000, 4000);
  EXPECT_EQ(Surf()->nGetStep(), static_cast<short>(CRCmdSurf::EStep::kFirst));
  ASSERT_EQ(Plane(0)->nGetSurfaceCount(), 3);
  CGPoint a;
  CGPoint b;
  Plane(0)->pGetSurface(2)->vGetBaseStart(a);
  ASSERT_TRUE(Plane(0)->pGetSurface(2)->bGetBaseEnd(b));
  EXPECT_TRUE(a.bSame2D(CGPoint(8000, 0)));
  EXPECT_TRUE(b.bSame2D(CGPoint(8000, 4000)));
  EXPECT_GT(g_nUndo, nUndo);
  // Escape after a first click (the middle of a side) takes the started surface away.
  vClick(4000, 4000);
  ASSERT_EQ(Surf()->nGetStep(), static_cast<short>(CRCmdSurf::EStep::kSecond));
  Escape();
  Run();
  EXPECT_EQ(Plane(0)->nGetSurfaceCount(), 3);
}

// ---------------------------------------------------------------- drawn either way round

// One side as the user gives it: the point it runs to and its pitch.
struct DrawnSide {
  CGPoint to;
  double dPitch;
};

// A surface as it must come out: its base line and its pitch.
struct ExpectedSurface {
  CGPoint start;
  CGPoint end;
  double dPitch;
};

struct DrawnRoofCase {
  const char* pszName;
  CGPoint first;
  std::vector<DrawnSide> sides;  // the last one runs back to the first point
  std::vector<ExpectedSurface> surfaces;
};

// An 8000 x 4000 hip roof, long sides at 30 and short sides at 45, and an L,
// all at 30; surfaces rise to the left of their base lines, so on a chain
// running counter-clockwise they rise towards the inside.
const std::vector<ExpectedSurface> kHipSurfaces = {
    {{0, 0}, {8000, 0}, 30}, {{8000, 0}, {8000, 4000}, 45}, {{8000, 4000}, {0, 4000}, 30}, {{0, 4000}, {0, 0}, 45}};

const DrawnRoofCase kDrawnRoofs[] = {
    {"rectangle counter-clockwise",
     {0, 0},
     {{{8000, 0}, 30}, {{8000, 4000}, 45}, {{0, 4000}, 30}, {{0, 0}, 45}},
     kHipSurfaces},
    {"rectangle clockwise", {0, 0}, {{{0, 4000}, 45}, {{8000, 4000}, 30}, {{8000, 0}, 45}, {{0, 0}, 30}}, kHipSurfaces},
    {"rectangle clockwise from another corner",
     {8000, 4000},
     {{{8000, 0}, 45}, {{0, 0}, 30}, {{0, 4000}, 45}, {{8000, 4000}, 30}},
     kHipSurfaces},
    {"L clockwise",
     {0, 0},
     {{{0, 6000}, 30}, {{4000, 6000}, 30}, {{4000, 2000}, 30}, {{10000, 2000}, 30}, {{10000, 0}, 30}, {{0, 0}, 30}},
     {{{0, 6000}, {0, 0}, 30},
      {{4000, 6000}, {0, 6000}, 30},
      {{4000, 2000}, {4000, 6000}, 30},
      {{10000, 2000}, {4000, 2000}, 30},
      {{10000, 0}, {10000, 2000}, 30},
      {{0, 0}, {10000, 0}, 30}}},
};

bool bSamePlanPnt(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01;
}

// The plane's surface whose base line runs from the expected start to the expected end.
const CRRoofSurface* pSurfaceOnBase(const CRRoofPlane& p, const ExpectedSurface& e) {
  for (int i = 0; i < p.nGetSurfaceCount(); ++i) {
    CGPoint a, b;
    p.pGetSurface(i)->vGetBaseStart(a);
    p.pGetSurface(i)->bGetBaseEnd(b);
    if (bSamePlanPnt(a, e.start) && bSamePlanPnt(b, e.end)) return p.pGetSurface(i);
  }
  return nullptr;
}

TEST_F(RoofCommandsTest, ARoofDrawnEitherWayRoundRisesInward) {
  constexpr double kEaves = 2500;
  // Each roof well away from the others, so that none cuts another.
  double ox = 0;
  for (const DrawnRoofCase& c : kDrawnRoofs) {
    SCOPED_TRACE(c.pszName);
    const int nBefore = nPlanes();
    ox = 20000.0 * nBefore;
    Post(ID_CMD_ROOF);
    Run();
    ASSERT_NE(Roof(), nullptr);
    vPoint(c.first.x + ox, c.first.y);
    for (const DrawnSide& side : c.sides) {
      vPoint(side.to.x + ox, side.to.y);
      vValue(side.dPitch);
    }
    ASSERT_EQ(Roof()->nGetStep(), static_cast<short>(CRCmdRoof::EStep::kHeightOrPoint));
    vValue(kEaves);
    ASSERT_EQ(nPlanes(), nBefore + 1);
    CRRoofPlane* p = Plane(nBefore);
    EXPECT_TRUE(p->rGetArea().bRunsCounterClockwise());
    ASSERT_EQ(p->nGetSurfaceCount(), static_cast<int>(c.surfaces.size()));
    for (ExpectedSurface e : c.surfaces) {
      e.start.x += ox;
      e.end.x += ox;
      const CRRoofSurface* found = pSurfaceOnBase(*p, e);
      ASSERT_NE(found, nullptr) << "base " << e.start.x << "," << e.start.y << " to " << e.end.x << "," << e.end.y;
      EXPECT_NEAR(found->dGetPlaneAngle(), e.dPitch, 1e-9);
      EXPECT_NEAR(found->dGetBaseHeight(0), kEaves, 1e-6);
      EXPECT_NEAR(found->dGetBaseHeight(1), kEaves, 1e-6);
      // 1000 inside the middle of the base line: 1000 x tan(pitch) above the
      // eaves (577.35 at 30, 1000 at 45).
      const double dx = e.end.x - e.start.x;
      const double dy = e.end.y - e.start.y;
      const double l = std::hypot(dx, dy);
      CGPoint in((e.start.x + e.end.x) / 2 - dy / l * 1000, (e.start.y + e.end.y) / 2 + dx / l * 1000);
      found->vSetPointHeight(in);
      EXPECT_NEAR(in.z, kEaves + (e.dPitch == 30 ? 577.3503 : 1000.0), 0.01);
    }
    Escape();
    Run();
  }
  // The hip roofs' ridge: the long faces meet 2000 in from the eaves at
  // 2500 + 2000 x tan 30 = 3654.70, however the outline was drawn.
  for (int n = 0; n < 3; ++n) {
    CRRoofPlane* p = Plane(n);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) {
      if (std::fabs(p->pGetSurface(i)->dGetPlaneAngle() - 30) > 1e-9) continue;
      CGPoint ridge(4000 + 20000.0 * n, 2000);
      p->pGetSurface(i)->vSetPointHeight(ridge);
      EXPECT_NEAR(ridge.z, 3654.7005, 0.01) << "plane " << n << " surface " << i;
    }
  }
}

// While the chain is open nothing is turned: each surface lies on its side
// as drawn, rising to its left.
TEST_F(RoofCommandsTest, AnOpenChainStaysAsDrawn) {
  Post(ID_CMD_ROOF);
  Run();
  vPoint(0, 0);
  vPoint(0, 4000);
  vValue(30);
  vPoint(8000, 4000);
  vValue(30);
  vPoint(8000, 0);
  vValue(30);
  CRRoofPlane* p = Roof()->m_pPlane;
  ASSERT_FALSE(p->bIsClosed());
  ASSERT_EQ(p->nGetSurfaceCount(), 3);
  const CGPoint kDrawn[4] = {{0, 0}, {0, 4000}, {8000, 4000}, {8000, 0}};
  for (int i = 0; i < 3; ++i) {
    CGPoint a, b;
    p->pGetSurface(i)->vGetBaseStart(a);
    p->pGetSurface(i)->bGetBaseEnd(b);
    EXPECT_TRUE(bSamePlanPnt(a, kDrawn[i])) << i;
    EXPECT_TRUE(bSamePlanPnt(b, kDrawn[i + 1])) << i;
  }
  EXPECT_FALSE(p->bTurnCounterClockwise());
}

// A plane left open in the project (three sides drawn round clockwise, each
// with its surface) closed by the roof command: the whole chain turns, the
// old surfaces with it, and every side rises inward.
TEST_F(RoofCommandsTest, ClosingAnOpenPlaneTurnsItsEarlierSurfacesToo) {
  auto* open = new CRRoofPlane(&Doc());
  const CGPoint kSides[4] = {{0, 0}, {0, 4000}, {8000, 4000}, {8000, 0}};
  for (int i = 0; i < 3; ++i) {
    CRPlaneLimitLine* pLine = nullptr;
    open->nAddSegment(kSides[i], kSides[i + 1], &pLine);
    CRRoofSurface* s = open->pAddSurface(pLine, i == 1 ? 30 : 45);
    s->vSetBaseHeight(0, 2500);
    s->vSetBaseHeight(1, 2500);
  }
  open->vAdd(&Doc());
  ASSERT_FALSE(open->bIsClosed());
  Post(ID_CMD_ROOF);
  Run();
  vPoint(8000, 0);
  ASSERT_EQ(Roof()->m_pPlane, open);
  vPoint(0, 0);
  vValue(30);
  ASSERT_EQ(nPlanes(), 1);
  ASSERT_TRUE(open->bIsClosed());
  EXPECT_TRUE(open->rGetArea().bRunsCounterClockwise());
  ASSERT_EQ(open->nGetSurfaceCount(), 4);
  for (const ExpectedSurface& e : kHipSurfaces) {
    const CRRoofSurface* found = pSurfaceOnBase(*open, e);
    ASSERT_NE(found, nullptr) << "base " << e.start.x << "," << e.start.y << " to " << e.end.x << "," << e.end.y;
    EXPECT_NEAR(found->dGetPlaneAngle(), e.dPitch, 1e-9);
    // Every face is higher in the middle of the house than at its eaves.
    CGPoint mid(4000, 2000);
    found->vSetPointHeight(mid);
    EXPECT_GT(mid.z, found->dGetBaseHeight(0) + 1000);
  }
}

// Closed clockwise, the closing side stepped back at its pitch and drawn
// again: the chain stays turned and every side still rises inward.
TEST_F(RoofCommandsTest, SteppingBackTheClosingSideKeepsTheTurn) {
  Post(ID_CMD_ROOF);
  Run();
  vPoint(0, 0);
  vPoint(0, 4000);
  vValue(45);
  vPoint(8000, 4000);
  vValue(30);
  vPoint(8000, 0);
  vValue(45);
  vPoint(0, 0);
  ASSERT_EQ(Roof()->nGetStep(), static_cast<short>(CRCmdRoof::EStep::kPitch));
  Post(ID_CMD_STEP_BACK);
  Run();
  ASSERT_FALSE(Roof()->m_pPlane->bIsClosed());
  EXPECT_EQ(Roof()->m_pPlane->nGetLineCount(), 3);
  vPoint(0, 0);
  vValue(30);
  vValue(2500);
  ASSERT_EQ(nPlanes(), 1);
  CRRoofPlane* p = Plane(0);
  EXPECT_TRUE(p->rGetArea().bRunsCounterClockwise());
  ASSERT_EQ(p->nGetSurfaceCount(), 4);
  for (const ExpectedSurface& e : kHipSurfaces) {
    const CRRoofSurface* found = pSurfaceOnBase(*p, e);
    ASSERT_NE(found, nullptr) << "base " << e.start.x << "," << e.start.y << " to " << e.end.x << "," << e.end.y;
    EXPECT_NEAR(found->dGetPlaneAngle(), e.dPitch, 1e-9);
    CGPoint mid(4000, 2000);
    found->vSetPointHeight(mid);
    EXPECT_GT(mid.z, 2500 + 1000);
  }
}

}  // namespace
