// The wall-macro command as a step machine: the dialog answered by a script,
// then the placement point and the angle as the inputs hand them on, and one
// run through the plan view's mouse.
#include <cmath>
#include <memory>

#include "building/cmd_wall_macro.h"
#include "commands/harness.h"
#include "commands/inputs.h"
#include "dialogs/wall_macro_dlg.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"
#include "widgets/spread.h"
#include "wiring/program/install_building.h"

namespace {

class WallMacroCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    CRWallMacroDlg::vResetRemembered();
    vResetWallMacros(&Doc());
    auto* pType = new CRWallType("Outer 365", 365, 90, 20, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(pType);
    Doc().m_pWallType = pType;
  }
  void TearDown() override {
    CRWallMacroDlg::vResetRemembered();
    CommandHarness::TearDown();
  }
  // The next dialog shows macro n (0 the rectangle) with the values and is closed with the button.
  void vChoose(int n, std::vector<const char*> values = {}, int nButton = IDOK) {
    m_dialogs.vQueue([n, values, nButton](CDialog& d) {
      auto& dlg = static_cast<CRWallMacroDlg&>(d);
      for (int i = 0; i < n; ++i) dlg.vSelectMacro(true);
      int r = 1;
      for (const char* p : values) dlg.Spread().Model().vSetText(1, r++, p);
      d.OnCommand(nButton);
    });
  }
  void vStart() {
    Post(ID_CMD_WALL_MACRO);
    Run();
  }
  CRCmdMacro* Macro() const { return dynamic_cast<CRCmdMacro*>(Cmd()); }
  void vPoint(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString::Formatted("%g,%g", p.x, p.y)));
    Run();
  }
  void vAngle(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, CString::Formatted("%g", d), d));
    Run();
  }
  int nWalls() { return Doc().pGetWallAr()->GetSize(); }
  CRWall* Wall(int n) { return static_cast<CRWall*>(Doc().pGetWallAr()->GetAt(n)); }

  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
};

void vExpectNear(const CGPoint& a, const CGPoint& b) {
  EXPECT_NEAR(a.x, b.x, 0.01);
  EXPECT_NEAR(a.y, b.y, 0.01);
}

TEST_F(WallMacroCommandTest, CancellingTheDialogEndsTheCommandWithoutChanges) {
  vChoose(0, {}, IDCANCEL);
  vStart();
  EXPECT_EQ(Macro(), nullptr);
  EXPECT_EQ(nWalls(), 0);
}

// The rectangle of 10000 x 6000 at (1000, 2000) turned by 90 degrees: its
// walls run from the placement point up, to the left, down and back.
TEST_F(WallMacroCommandTest, APointAndAnAnglePlaceTheRectangleAsLinkedWalls) {
  vChoose(0, {"10000", "6000"});
  vStart();
  ASSERT_NE(Macro(), nullptr);
  ASSERT_NE(Macro()->pGetMacro(), nullptr);
  EXPECT_NE(dynamic_cast<CRInpPnt*>(Input()), nullptr);
  vPoint(CGPoint(1000, 2000));
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetStep(), static_cast<short>(CRCmdMacro::EStep::kAngle));
  auto* pAngle = dynamic_cast<CRInpAngle*>(Input());
  ASSERT_NE(pAngle, nullptr);
  EXPECT_EQ(pAngle->m_pntStart.x, 1000);
  EXPECT_EQ(nWalls(), 0);
  vAngle(90);
  EXPECT_EQ(Macro(), nullptr);
  ASSERT_EQ(nWalls(), 4);
  const CGPoint corners[] = {CGPoint(1000, 2000), CGPoint(1000, 12000), CGPoint(-5000, 12000), CGPoint(-5000, 2000)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    vExpectNear(Wall(i)->PntStart, corners[i]);
    vExpectNear(Wall(i)->PntEnd, corners[(i + 1) % 4]);
    EXPECT_EQ(Wall(i)->pGetWallType(), Doc().m_pWallType);
  }
  // A closed loop: the last wall's end meets the first wall's start.
  EXPECT_EQ(Wall(0)->pLink[0], Wall(3));
  EXPECT_EQ(Wall(3)->pLink[1], Wall(0));
}

TEST_F(WallMacroCommandTest, EscapeAtTheAngleAsksThePointAgainWithTheAngleReset) {
  vChoose(0, {"8000", "6000"});
  vStart();
  vPoint(CGPoint(500, 500));
  ASSERT_NE(Macro(), nullptr);
  Macro()->m_dAngle = 30;
  Post(ID_CMD_ESCAPE);
  Run();
  ASSERT_NE(Macro(), nullptr);
  EXPECT_EQ(Macro()->nGetStep(), static_cast<short>(CRCmdMacro::EStep::kPoint));
  EXPECT_EQ(Macro()->dGetAngle(), 0);
  EXPECT_NE(dynamic_cast<CRInpPnt*>(Input()), nullptr);
  // A second Escape ends the command.
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Macro(), nullptr);
  EXPECT_EQ(nWalls(), 0);
}

TEST_F(WallMacroCommandTest, WithoutAWallTypeTheCommandEnds) {
  Doc().pGetWallTypeAr()->RemoveAll();
  Doc().m_pWallType = nullptr;
  vStart();
  EXPECT_EQ(Macro(), nullptr);
  EXPECT_EQ(nWalls(), 0);
}

// Through the view: the outline follows the mouse once the dialog is closed,
// a click places it, and a second click gives the direction.
TEST_F(WallMacroCommandTest, ARunThroughThePlanView) {
  vChoose(0, {"8000", "4000"});
  vStart();
  ASSERT_NE(Macro(), nullptr);
  Move(CGPoint(0, 0));
  Move(CGPoint(2000, 1000));
  EXPECT_TRUE(Macro()->bPreviewShown());
  Click(CGPoint(2000, 1000));
  Run();
  ASSERT_NE(Macro(), nullptr);
  ASSERT_EQ(Macro()->nGetStep(), static_cast<short>(CRCmdMacro::EStep::kAngle));
  const CGPoint place = Macro()->pntPlace();
  Click(CGPoint(place.x, place.y + 5000));
  Run();
  EXPECT_EQ(Macro(), nullptr);
  ASSERT_EQ(nWalls(), 4);
  // Turned by 90 degrees: the first wall runs up from the clicked point.
  EXPECT_NEAR(Wall(0)->PntEnd.x - Wall(0)->PntStart.x, 0, 1);
  EXPECT_NEAR(Wall(0)->PntEnd.y - Wall(0)->PntStart.y, 8000, 1);
}

}  // namespace
