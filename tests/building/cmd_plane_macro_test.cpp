// The plane-macro command as a step machine: events into the command (as the
// macro files and the inputs hand them on), and one run through the plan
// view's mouse and keys. The dialog is answered by a script.
#include <cmath>

#include "building/cmd_plane_macro.h"
#include "commands/harness.h"
#include "commands/inputs.h"
#include "dialogs/plane_macro_dlg.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

constexpr double kTan27 = 0.50952544949;

class PlaneMacroCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    CRPlaneMacroDlg::vResetRemembered();
    CRPlaneMacroValues::vResetMacroDefaults(&Doc());
  }
  void TearDown() override {
    CRPlaneMacroDlg::vResetRemembered();
    CommandHarness::TearDown();
  }
  // The next dialog shows macro n of the list (0 is 1A) and is closed with the button.
  void vChoose(int n, int nButton = IDOK) {
    m_dialogs.vQueue([n, nButton](CDialog& d) {
      auto& dlg = static_cast<CRPlaneMacroDlg&>(d);
      for (int i = 0; i < n; ++i) dlg.vSelectMacro(true);
      dlg.OnCommand(nButton);
    });
  }
  void vStart() {
    Post(ID_CMD_PLANE_MACRO);
    Run();
  }
  CRCmdPlaneMacro* Macro() const { return dynamic_cast<CRCmdPlaneMacro*>(Cmd()); }
  void vPoint(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString::Formatted("%g,%g", p.x, p.y)));
    Run();
  }
  void vValue(UINT nID, double d) {
    Engine().vPostEvent(CRInputEvent::Value(nID, CString::Formatted("%g", d), d));
    Run();
  }
  int nPlanes() { return Doc().pGetRoofPlaneAr()->GetSize(); }
  CRRoofPlane* Plane(int n) { return static_cast<CRRoofPlane*>(Doc().pGetRoofPlaneAr()->GetAt(n)); }
  // The height of the first plane's surfaces over a plan point (the surface whose outline holds it).
  double dRoofHeight(const CGPoint& p) {
    CRRoofPlane* pPlane = Plane(0);
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
      CRRoofSurface* s = pPlane->pGetSurface(i);
      if (s && s->bIsInside(p)) {
        CGPoint q = p;
        s->vSetPointHeight(q);
        return q.z;
      }
    }
    ADD_FAILURE() << "no surface at " << p.x << "," << p.y;
    return 0;
  }
  void vBuild1B() {
    vChoose(1);
    vStart();
    ASSERT_NE(Macro(), nullptr);
    // The macro's sketch shows while its points are asked.
    EXPECT_TRUE(Macro()->bPictureShown());
    EXPECT_NE(dynamic_cast<CRInpPnt*>(Input()), nullptr);
    vPoint(CGPoint(0, 0));
    vPoint(CGPoint(8000, 0));
    vPoint(CGPoint(8000, 6000));
  }

  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
};

TEST_F(PlaneMacroCommandTest, CancellingTheDialogEndsTheCommand) {
  vChoose(0, IDCANCEL);
  vStart();
  // The command went back to the selection command.
  EXPECT_EQ(Macro(), nullptr);
  EXPECT_EQ(nPlanes(), 0);
}

// 1B over 8000 x 6000 with 500 overhangs and 27 degree slopes: the roof is
// 9000 x 7000 (x -500 to 8500, y -500 to 6500), every face rising at tan 27
// from its eaves; the ridge runs at y = 3000 from x = 3000 to 5000. A typed
// height puts the front eaves' start (-500, -500) at 2500.
TEST_F(PlaneMacroCommandTest, ThreePointsAndATypedHeightBuildAHippedRoof) {
  vBuild1B();
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetStep(), static_cast<short>(CRCmdPlaneMacro::EStep::kHeightPoint));
  ASSERT_EQ(nPlanes(), 1);
  EXPECT_EQ(Plane(0)->nGetSurfaceCount(), 4);
  EXPECT_FALSE(Macro()->bPictureShown());
  auto* pInput = dynamic_cast<CRInpPntOrHeight*>(Input());
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->m_dValue3, -1) << "no walls under the roof give no eaves heights";
  vValue(ID_CMD_NEXT_STEP, 2500);
  Run();
  EXPECT_EQ(Macro(), nullptr);
  ASSERT_EQ(nPlanes(), 1);
  struct Case {
    CGPoint p;
    double dHeight;
  };
  const Case cases[] = {
      {CGPoint(4000, 1000), 2500 + 1500 * kTan27},  // front face, 1500 in from its eaves
      {CGPoint(4000, 5000), 2500 + 1500 * kTan27},  // back face, 1500 in from the back eaves (y = 6500)
      {CGPoint(500, 3000), 2500 + 1000 * kTan27},   // start end, 1000 in from x = -500
      {CGPoint(7000, 3000), 2500 + 1500 * kTan27},  // far end, 1500 in from x = 8500
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_NEAR(dRoofHeight(c.p), c.dHeight, 0.01);
  }
}

// Trusses already standing where the roof comes tie their ends to its lines
// once the roof stands: one across the 1B roof from the front eaves
// (y = -500) to the back eaves (y = 6500), ends between the lines' corners;
// one ending at the front eaves' start corner (-500, -500); a rafter across
// stays untied.
TEST_F(PlaneMacroCommandTest, TheTrussesUnderTheNewRoofTieToItsLines) {
  const auto add = [this](short nMain, CGPoint a, CGPoint b) {
    auto* t = new CRTruss(&Doc(), CRTrussKind(nMain, 0));
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    Doc().pGetTrussAr()->Add(t);
    return t;
  };
  CRTruss* across = add(3, CGPoint(4000, -500), CGPoint(4000, 6500));
  CRTruss* corner = add(3, CGPoint(-500, -500), CGPoint(-2000, -2000));
  CRTruss* rafter = add(1, CGPoint(3500, -500), CGPoint(3500, 6500));
  vBuild1B();
  vValue(ID_CMD_NEXT_STEP, 2500);
  Run();
  ASSERT_EQ(Macro(), nullptr);
  ASSERT_EQ(nPlanes(), 1);
  const auto* front = dynamic_cast<CRRoofSurfaceLine*>(across->pGetLink(0));
  const auto* back = dynamic_cast<CRRoofSurfaceLine*>(across->pGetLink(1));
  ASSERT_TRUE(front && back);
  EXPECT_TRUE(front->m_Pnt1.bSame2D(CGPoint(-500, -500)) && front->m_Pnt2.bSame2D(CGPoint(8500, -500)));
  EXPECT_TRUE(back->m_Pnt1.bSame2D(CGPoint(8500, 6500)) && back->m_Pnt2.bSame2D(CGPoint(-500, 6500)));
  EXPECT_EQ(across->nGetLinkType(0), 104);
  EXPECT_EQ(across->nGetLinkType(1), 104);
  EXPECT_GE(front->rGetTrusses().Find(across), 0);
  EXPECT_GE(back->rGetTrusses().Find(across), 0);
  ASSERT_NE(corner->pGetLink(0), nullptr);
  EXPECT_TRUE(corner->nGetLinkType(0) == 101 || corner->nGetLinkType(0) == 102);
  EXPECT_EQ(corner->pGetLink(1), nullptr);
  EXPECT_EQ(rafter->pGetLink(0), nullptr);
  EXPECT_EQ(rafter->pGetLink(1), nullptr);
}

// The height input offers the heights of the wall under the front eaves,
// square from the eaves' two ends: the hipped roof's eaves run from x = -500
// to 8500, beyond the front wall, whose top rises from 2400 at x = 0 to 2600
// at x = 8000: its heights at its ends.
TEST_F(PlaneMacroCommandTest, TheHeightInputOffersTheEavesHeightsOfTheWallsUnderTheRoof) {
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  const CGPoint c[4] = {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}};
  for (int i = 0; i < 4; ++i) {
    auto* w = new CRWall;
    w->vSetWallType(pType);
    w->vSetEnd(0, c[i]);
    w->vSetEnd(1, c[(i + 1) % 4]);
    for (int e = 0; e < 2; ++e) w->vSetHeight(e, 1, i == 0 ? 2400 + 200 * e : 2500);
    Doc().pGetWallAr()->Add(w);
  }
  vBuild1B();
  auto* pInput = dynamic_cast<CRInpPntOrHeight*>(Input());
  ASSERT_NE(pInput, nullptr);
  EXPECT_NEAR(pInput->m_dValue2, 2400, 1e-6);
  EXPECT_NEAR(pInput->m_dValue3, 2600, 1e-6);
}

// A macro that needs no height step: the command ends as soon as the roof
// stands, and the roof stays.
TEST_F(PlaneMacroCommandTest, AMacroWithoutAHeightStepEndsTheCommandOnceBuilt) {
  m_dialogs.vQueue([](CDialog& d) {
    auto& dlg = static_cast<CRPlaneMacroDlg&>(d);
    dlg.vSelectMacro(true);
    dlg.pCurrentMacro()->m_bNoHeight = 1;
    dlg.OnCommand(IDOK);
  });
  vStart();
  vPoint(CGPoint(0, 0));
  vPoint(CGPoint(8000, 0));
  vPoint(CGPoint(8000, 6000));
  EXPECT_EQ(Macro(), nullptr);
  EXPECT_EQ(nPlanes(), 1);
}

TEST_F(PlaneMacroCommandTest, EscapeAfterBuildingRemovesThePlanesAndAsksThePointsAgain) {
  vBuild1B();
  ASSERT_EQ(nPlanes(), 1);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(nPlanes(), 0);
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetPntCount(), 0);
  EXPECT_EQ(Macro()->nGetStep(), static_cast<short>(CRCmdPlaneMacro::EStep::kPoint));
  EXPECT_NE(Macro()->pGetMacro(), nullptr);
  // The same macro builds again without a dialog.
  vPoint(CGPoint(0, 0));
  vPoint(CGPoint(8000, 0));
  vPoint(CGPoint(8000, 6000));
  EXPECT_EQ(nPlanes(), 1);
}

TEST_F(PlaneMacroCommandTest, EscapeBeforeBuildingOpensTheDialogAgain) {
  vChoose(1);
  vStart();
  vPoint(CGPoint(0, 0));
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetPntCount(), 1);
  // The second dialog is cancelled: the command ends.
  vChoose(0, IDCANCEL);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Macro(), nullptr);
  EXPECT_EQ(nPlanes(), 0);
}

TEST_F(PlaneMacroCommandTest, StepBackDropsTheLastPointOrTheBuiltRoof) {
  vBuild1B();
  ASSERT_EQ(nPlanes(), 1);
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(nPlanes(), 0);
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetPntCount(), 2);
  vPoint(CGPoint(8000, 6000));
  EXPECT_EQ(nPlanes(), 1);
}

// 6C takes its second point as a direction from the first.
TEST_F(PlaneMacroCommandTest, ADirectionIsAskedFromThePreviousPoint) {
  vChoose(14);
  vStart();
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(CRPlaneMacroPicture::sKindOf(Macro()->pGetMacro()), "6C");
  vPoint(CGPoint(1000, 2000));
  auto* pAngle = dynamic_cast<CRInpAngle*>(Input());
  ASSERT_NE(pAngle, nullptr);
  EXPECT_EQ(pAngle->m_pntStart.x, 1000);
  EXPECT_EQ(pAngle->m_pntStart.y, 2000);
}

// Points that make no roof (the second on the first) are refused with the
// macros' message; nothing is built and the points are asked again.
TEST_F(PlaneMacroCommandTest, PointsThatMakeNoRoofAreRefused) {
  vChoose(1);
  vStart();
  vPoint(CGPoint(0, 0));
  vPoint(CGPoint(0, 0));
  vPoint(CGPoint(8000, 6000));
  EXPECT_EQ(nPlanes(), 0);
  ASSERT_EQ(m_messages.Records().size(), 1U);
  EXPECT_EQ(m_messages.Records()[0].nStringId, IDS_PLANE_MACRO_INVALID_VALUES);
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetPntCount(), 0);
}

// The whole run through the view: three clicks, a click where the height is
// given, the height typed and Enter. The roof passes through the typed
// height at the clicked point, and its front eaves lie 3500 tan 27 lower.
TEST_F(PlaneMacroCommandTest, ARunThroughThePlanView) {
  vChoose(1);
  vStart();
  ASSERT_NE(Macro(), nullptr);
  for (const CGPoint& p : {CGPoint(-4000, -3000), CGPoint(4000, -3000), CGPoint(4000, 3000)}) {
    Click(p);
    Run();
  }
  ASSERT_EQ(nPlanes(), 1);
  ASSERT_NE(Macro(), nullptr);
  const CGPointArray corners = Macro()->Pnts();
  Click(CGPoint(0, -1500));
  Run();
  ASSERT_EQ(Macro()->nGetStep(), static_cast<short>(CRCmdPlaneMacro::EStep::kHeightValue));
  const CGPoint at = Macro()->pntHeight();
  Type("2500");
  Enter();
  Run();
  EXPECT_EQ(Macro(), nullptr);
  ASSERT_EQ(nPlanes(), 1);
  EXPECT_NEAR(dRoofHeight(at), 2500, 0.01);
  // The front eaves run 500 in front of the first two clicked corners.
  const double dFrontEaves = corners[0].y - 500;
  const CGPoint front(at.x, dFrontEaves + 100);
  EXPECT_NEAR(dRoofHeight(front), 2500 - (at.y - front.y) * kTan27, 0.5);
}

}  // namespace
