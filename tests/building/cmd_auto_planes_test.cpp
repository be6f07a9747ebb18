// The automatic roof command: its dialog, then each group of planes shown in
// the project in turn and moved to the height the user gives; every plane
// stays only when the last group has its height, and leaving earlier removes
// them all.
#include "building/cmd_auto_planes.h"

#include "commands/harness.h"
#include "commands/inputs.h"
#include "dialogs/auto_planes_dlg.h"
#include "model/command_ids.h"
#include "platform/qt/dialog.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

class AutoPlanesCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(m_pType);
    // Two houses with different wall heights: two groups.
    vHouse(0, 2500);
    vHouse(20000, 3000);
  }
  void TearDown() override { CommandHarness::TearDown(); }
  void vHouse(double x0, double dTop) {
    const CGPoint c[4] = {{x0, 0}, {x0 + 10000, 0}, {x0 + 10000, 8000}, {x0, 8000}};
    CRWall* w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = new CRWall;
      w[i]->vSetWallType(m_pType);
      w[i]->vSetEnd(0, c[i]);
      w[i]->vSetEnd(1, c[(i + 1) % 4]);
      w[i]->nRef = 1;
      w[i]->nDir = 1;
      for (int e = 0; e < 2; ++e) w[i]->vSetHeight(e, 1, dTop);
      Doc().pGetWallAr()->Add(w[i]);
    }
    for (int i = 0; i < 4; ++i) w[i]->vJoinEnds(1, w[(i + 1) % 4]);
  }
  // The dialog is closed with the button after the pitch and overhang are typed.
  void vStart(double dPitch, double dOverhang, int nButton = IDOK) {
    m_dialogs.vQueue([=](CDialog& d) {
      auto& dlg = static_cast<CRAutoPlanesDlg&>(d);
      dlg.m_dPitch = dPitch;
      dlg.m_dEngineValue = dOverhang;
      dlg.UpdateData(FALSE);
      dlg.OnCommand(nButton);
    });
    Post(ID_CMD_AUTO_PLANES);
    Run();
  }
  CRCmdAutoPlanes* Auto() const { return dynamic_cast<CRCmdAutoPlanes*>(Cmd()); }
  void vValue(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, CString::Formatted("%g", d), d));
    Run();
  }
  int nPlanes() { return Doc().pGetRoofPlaneAr()->GetSize(); }
  CRRoofSurface* FirstSurface(int nPlane) {
    return static_cast<CRRoofPlane*>(Doc().pGetRoofPlaneAr()->GetAt(nPlane))->pGetSurface(0);
  }

  CRWallType* m_pType = nullptr;
  CRScriptedDialogs m_dialogs;
};

TEST_F(AutoPlanesCommandTest, CancellingTheDialogStartsNothing) {
  vStart(30, 500, IDCANCEL);
  EXPECT_EQ(Auto(), nullptr);
  EXPECT_EQ(nPlanes(), 0);
}

// Each group is shown in turn; a typed height puts the base-line start of the
// group's first surface there. After the last group the planes stay.
TEST_F(AutoPlanesCommandTest, EachGroupTakesItsHeightAndThePlanesStay) {
  vStart(30, 500);
  ASSERT_NE(Auto(), nullptr);
  EXPECT_EQ(Auto()->m_Planes.nGetGroupCount(), 2);
  EXPECT_EQ(nPlanes(), 1);  // only the first group is shown
  EXPECT_NE(dynamic_cast<CRInpPntOrHeight*>(Input()), nullptr);
  vValue(4000);
  ASSERT_NE(Auto(), nullptr);
  EXPECT_EQ(nPlanes(), 2);
  // Typed into the command bar, the height comes as a point's text without a comma.
  Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(5000, 0), "5000"));
  Run();
  EXPECT_EQ(Auto(), nullptr);
  ASSERT_EQ(nPlanes(), 2);
  EXPECT_NEAR(FirstSurface(0)->dGetBaseHeight(0), 4000, 1e-6);
  EXPECT_NEAR(FirstSurface(1)->dGetBaseHeight(0), 5000, 1e-6);
  EXPECT_NEAR(FirstSurface(0)->dGetPlaneAngle(), 30, 1e-9);
}

// Escape before the last group removes every plane made so far, the
// accepted group's too.
TEST_F(AutoPlanesCommandTest, EscapeRemovesEveryPlaneOfTheCommand) {
  vStart(30, 500);
  vValue(4000);
  ASSERT_EQ(nPlanes(), 2);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Auto(), nullptr);
  EXPECT_EQ(nPlanes(), 0);
}

// With walls selected only they are roofed.
TEST_F(AutoPlanesCommandTest, OnlyTheSelectedWallsAreRoofed) {
  CRSelAr sel;
  for (int i = 0; i < 4; ++i) sel.Add(Doc().pGetWallAr()->GetAt(i));
  Doc().m_pSelection = &sel;
  vStart(30, 500);
  Doc().m_pSelection = nullptr;
  ASSERT_NE(Auto(), nullptr);
  EXPECT_EQ(Auto()->m_Planes.nGetGroupCount(), 1);
  vValue(4000);
  EXPECT_EQ(Auto(), nullptr);
  EXPECT_EQ(nPlanes(), 1);
}

}  // namespace
