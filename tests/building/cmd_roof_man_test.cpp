// The roof drawn by its outline: clicks on the plan give the eaves line and
// the outline, a click on the first or the last point closes it, then the
// typed pitch and height finish one plane with one surface as one undo step.
// Refused points, step back and Escape leave nothing in the project.
#include "building/cmd_roof_man.h"

#include <QString>
#include <cmath>

#include "commands/harness.h"
#include "document/vogdoc.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "wiring/program/install_building.h"

namespace {

int g_nUndoSteps = 0;

class RoofManTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    Doc().m_nCoordMode = 0;  // typed points are absolute
    g_nUndoSteps = 0;
    m_pOldUndo = pSetAddUndoHook([](CVogDoc*, UINT, int) { ++g_nUndoSteps; });
    m_bEdit = CRCmdRoofMan::s_bEditManualSurface;
    CRCmdRoofMan::s_bEditManualSurface = 0;
  }
  void TearDown() override {
    CRCmdRoofMan::s_bEditManualSurface = m_bEdit;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRCmdRoofMan* Roof() const { return dynamic_cast<CRCmdRoofMan*>(Cmd()); }
  void vStart() {
    Post(ID_CMD_MANUAL_ROOF);
    Run();
  }
  // A point typed on the plan view's keyboard and confirmed with Enter.
  void vClick(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vTypeValue(double d) {
    Type(QString::number(d));
    Enter();
    Run();
  }
  int nPlanes() { return Doc().pGetRoofPlaneAr()->GetSize(); }
  CRRoofPlane* Plane(int n) { return static_cast<CRRoofPlane*>(Doc().pGetRoofPlaneAr()->GetAt(n)); }
  short Step() const { return Roof() ? Roof()->nGetStep() : -1; }
  // A rectangle whose eaves line runs along y = 0 from x = 0 to 8000.
  void vOutline() {
    vClick(0, 0);
    vClick(8000, 0);
    vClick(8000, 4000);
    vClick(0, 4000);
  }

  FnAddUndo m_pOldUndo = nullptr;
  int m_bEdit = 0;
};

TEST_F(RoofManTest, ClosingAtTheFirstOrTheLastPointMakesOnePlaneAsOneUndoStep) {
  for (bool bAtFirst : {true, false}) {
    SCOPED_TRACE(bAtFirst ? "the first point" : "the last point");
    vStart();
    ASSERT_NE(Roof(), nullptr);
    const int nBefore = nPlanes();
    const int nUndo = g_nUndoSteps;
    vOutline();
    if (bAtFirst)
      vClick(0, 0);
    else
      vClick(0, 4000);
    ASSERT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kPitch));
    // The plane waits outside the project until it is finished.
    EXPECT_EQ(nPlanes(), nBefore);
    ASSERT_NE(Roof()->m_pPlane, nullptr);
    EXPECT_TRUE(Roof()->m_pPlane->bIsClosed());
    vTypeValue(35);
    ASSERT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kHeightOrPoint));
    vTypeValue(2700);
    ASSERT_EQ(nPlanes(), nBefore + 1);
    EXPECT_EQ(g_nUndoSteps, nUndo + 1);
    CRRoofPlane* p = Plane(nBefore);
    EXPECT_FALSE(p->bIsCombined());
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    const CRRoofSurface* s = p->pGetSurface(0);
    EXPECT_NEAR(s->dGetPlaneAngle(), 35, 1e-9);
    EXPECT_NEAR(s->dGetBaseHeight(0), 2700, 1e-9);
    EXPECT_NEAR(s->dGetBaseHeight(1), 2700, 1e-9);
    CGPoint a;
    CGPoint b;
    s->vGetBaseStart(a);
    ASSERT_TRUE(s->bGetBaseEnd(b));
    EXPECT_TRUE(a.bSame2D(CGPoint(0, 0)));
    EXPECT_TRUE(b.bSame2D(CGPoint(8000, 0)));
    // The command starts over for the next roof.
    ASSERT_NE(Roof(), nullptr);
    EXPECT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kFirst));
    EXPECT_TRUE(Roof()->m_aPnts.IsEmpty());
  }
}

TEST_F(RoofManTest, AClickedHeightPointSetsTheHeightThere) {
  vStart();
  vOutline();
  vClick(0, 0);
  vTypeValue(45);
  // The middle of the roof, 2000 from the eaves line, at 5000.
  vClick(4000, 2000);
  ASSERT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kHeightAtPoint));
  vTypeValue(5000);
  ASSERT_EQ(nPlanes(), 1);
  const CRRoofSurface* s = Plane(0)->pGetSurface(0);
  // At 45 degrees the eaves lie 2000 lower.
  EXPECT_NEAR(s->dGetBaseHeight(0), 3000, 1e-6);
  EXPECT_NEAR(s->dGetBaseHeight(1), 3000, 1e-6);
}

TEST_F(RoofManTest, RefusedPointsStepBackAndEscapeLeaveNothing) {
  vStart();
  vClick(0, 0);
  // A second point within 5 of the first is refused.
  vClick(3, 4);
  EXPECT_EQ(Roof()->m_aPnts.GetSize(), 1);
  vClick(8000, 0);
  vClick(8000, 4000);
  // A point already in the outline is refused.
  vClick(8000, 0);
  EXPECT_EQ(Roof()->m_aPnts.GetSize(), 3);
  vClick(0, 4000);
  vClick(0, 0);
  ASSERT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kPitch));
  // Step back from the pitch deletes the unfinished plane and reopens the outline.
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(Roof()->m_pPlane, nullptr);
  EXPECT_EQ(Roof()->m_aPnts.GetSize(), 4);
  EXPECT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kMore));
  vClick(0, 0);
  vTypeValue(30);
  // After a step back from the height, the pitch is asked as an angle only.
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(Step(), static_cast<short>(CRCmdRoofMan::EStep::kPitch));
  Escape();
  Run();
  EXPECT_EQ(nPlanes(), 0);
  ASSERT_NE(Roof(), nullptr);
  EXPECT_EQ(Roof()->m_pPlane, nullptr);
  EXPECT_TRUE(Roof()->m_aPnts.IsEmpty());
  EXPECT_EQ(g_nUndoSteps, 0);
  // At the first point Escape ends the command.
  Escape();
  Run();
  EXPECT_EQ(Roof(), nullptr);
}

// The slope arrow crosses the middle of the eaves line at right angles, 1000
// long, its head on the right of the line.
TEST(RoofManArrow, TheArrowCrossesTheEavesLineToItsRight) {
  const struct {
    CGPoint a, b;
    CGPoint back, tip;
  } kCases[] = {
      {CGPoint(0, 0), CGPoint(8000, 0), CGPoint(4000, 500), CGPoint(4000, -500)},
      {CGPoint(100, 100), CGPoint(100, 2100), CGPoint(-400, 1100), CGPoint(600, 1100)},
  };
  for (const auto& c : kCases) {
    CGPoint shaft[2];
    CGPoint head[3];
    vGetSlopeArrow(c.a, c.b, shaft, head);
    EXPECT_NEAR(shaft[0].dDist2D(c.back), 0, 1e-6);
    EXPECT_NEAR(head[0].dDist2D(c.tip), 0, 1e-6);
    EXPECT_NEAR(shaft[0].dDist2D(head[0]), 1000, 1e-6);
    EXPECT_NEAR(head[1].dDist2D(head[2]), 200, 1e-6);
  }
}

// The eaves line drawn first, the rest of the outline on either side of it:
// the roof rises from the eaves into the outline. Drawn round clockwise, the
// eaves line runs from the second point to the first, as it would have been
// drawn the other way round.
TEST_F(RoofManTest, TheRoofRisesIntoTheOutlineWhicheverWayItIsDrawn) {
  struct Case {
    const char* pszName;
    CGPoint outline[4];
    CGPoint baseStart;
    CGPoint baseEnd;
  };
  const Case cases[] = {
      {"counter-clockwise", {{0, 0}, {8000, 0}, {8000, 4000}, {0, 4000}}, {0, 0}, {8000, 0}},
      {"clockwise", {{8000, 0}, {0, 0}, {0, 4000}, {8000, 4000}}, {0, 0}, {8000, 0}},
      {"clockwise, eaves on the left", {{0, 0}, {0, 4000}, {8000, 4000}, {8000, 0}}, {0, 4000}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const int nBefore = nPlanes();
    vStart();
    for (const CGPoint& q : c.outline) vClick(q.x, q.y);
    vClick(c.outline[0].x, c.outline[0].y);
    vTypeValue(45);
    vTypeValue(2700);
    ASSERT_EQ(nPlanes(), nBefore + 1);
    CRRoofPlane* p = Plane(nBefore);
    EXPECT_TRUE(p->rGetArea().bRunsCounterClockwise());
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    const CRRoofSurface* s = p->pGetSurface(0);
    CGPoint a;
    CGPoint b;
    s->vGetBaseStart(a);
    ASSERT_TRUE(s->bGetBaseEnd(b));
    EXPECT_TRUE(a.bSame2D(c.baseStart));
    EXPECT_TRUE(b.bSame2D(c.baseEnd));
    EXPECT_NEAR(s->dGetBaseHeight(0), 2700, 1e-9);
    // The middle of the outline, 2000 (or 4000) from the eaves at 45 degrees.
    CGPoint mid(4000, 2000);
    s->vSetPointHeight(mid);
    const double dIn = c.baseStart.y == c.baseEnd.y ? 2000 : 4000;
    EXPECT_NEAR(mid.z, 2700 + dIn, 0.01);
    Escape();
    Run();
  }
}

}  // namespace
