// The roof drawn side by side: every side asks its pitch (90 or Escape: a
// vertical side without surface), the closed outline asks the height and the
// plane joins the project as one undo step; a plane's open chain is
// continued. A surface is added to a closed plane by two clicks on its
// limit lines; a second click on the first is refused.
#include "building/cmd_roof.h"

#include <QString>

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

}  // namespace
