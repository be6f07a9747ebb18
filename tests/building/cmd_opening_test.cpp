// The opening command: a corner, the width and length typed or clicked, the
// direction; the opening joins the project (trimming its trusses through the
// recalculation) unless its property dialog is cancelled.
#include <memory>

#include "building/cmd_opening.h"
#include "commands/harness.h"
#include "dialogs/opening_dlg.h"
#include "platform/qt/dialog.h"
#include "walls/opening.h"
#include "walls/wall_services.h"
#include "wiring/program/install_building.h"

namespace {

// Drives the opening command with posted events: a typed point for the corner, then values for
// width, length and direction. Each event is followed by Run, so the command has taken it before
// the next one arrives. The checks read the document's opening array and the command's current
// step. The dialog service and the edit flag are static state that outlives a test, so SetUp saves
// both and TearDown puts them back.
class OpeningCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldDialogs = TRService<CROpeningDialogServices>::Set(&m_dialog);
    m_bEdit = CRCmdOpening::s_bEditNewOpening;
    // With the flag at 0 the direction value adds the opening with no dialog; the cancel test
    // turns it on for itself.
    CRCmdOpening::s_bEditNewOpening = 0;
  }
  void TearDown() override {
    CRCmdOpening::s_bEditNewOpening = m_bEdit;
    TRService<CROpeningDialogServices>::Set(m_pOldDialogs);
    CommandHarness::TearDown();
  }
  void vStart(UINT nID) {
    Post(nID);
    Run();
  }
  // Null as soon as another kind of command is current, which is how the tests see that this one
  // has ended.
  CRCmdOpening* Command() const { return dynamic_cast<CRCmdOpening*>(Cmd()); }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  void vValue(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }
  int nOpenings() { return Doc().pGetOpeningAr()->GetSize(); }
  CROpening* Opening(int n) { return Doc().pGetOpeningAr()->GetAt(n); }

  CROpeningPropertyDialog m_dialog;
  CROpeningDialogServices* m_pOldDialogs = nullptr;
  int m_bEdit = 1;
  CRScriptedDialogs m_dialogs;
};

TEST_F(OpeningCommandTest, TypedCornerSizesAndDirectionPlaceARoofOpeningAndTheNextOneStarts) {
  vStart(ID_CMD_OPENING);
  ASSERT_NE(Command(), nullptr);
  vPoint(1000, 2000);
  vValue(800);
  vValue(-600);  // a negative length lies on the other side of the width side
  EXPECT_EQ(nOpenings(), 0) << "nothing is added before the direction";
  vValue(90);
  ASSERT_EQ(nOpenings(), 1);
  const CROpening* p = Opening(0);
  EXPECT_FALSE(p->bIsFloorOpening());
  EXPECT_DOUBLE_EQ(p->dGetWidth(), 800);
  EXPECT_DOUBLE_EQ(p->dGetLength(), -600);
  EXPECT_DOUBLE_EQ(p->m_dAngle, 90);
  // Direction 90 lays the width side along +y, so corner 1 is at 2000 + 800 = 2800.
  EXPECT_NEAR(p->pntGetCorner(1).y, 2800, 1e-9);
  // The length side would run along -x; the minus sign turns it to +x, giving 1000 + 600 = 1600.
  EXPECT_NEAR(p->pntGetCorner(2).x, 1600, 1e-9);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->nGetStep(), static_cast<short>(CRCmdOpening::EStep::kCorner));
  EXPECT_DOUBLE_EQ(Command()->m_dWidth, 800) << "the sizes stay for the next opening";
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(OpeningCommandTest, AFloorOpeningGetsItsLoadsWorkedOutFromTheFirstCorner) {
  vStart(ID_CMD_FLOOR_OPENING);
  vPoint(0, 0);
  vValue(1200);
  vValue(1200);
  vValue(0);
  ASSERT_EQ(nOpenings(), 1);
  auto* p = dynamic_cast<CRFloorOpening*>(Opening(0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nLoadCorner, 1);
  // A quarter of 410 and of 1500 over 1.2 m by 1.2 m.
  EXPECT_NEAR(p->m_dLoad1[0], 147.6, 1e-9);
  // 1500 * 1.2 * 1.2 / 4 = 540.
  EXPECT_NEAR(p->m_dLoad2[1], 540, 1e-9);
}

TEST_F(OpeningCommandTest, CancellingThePropertyDialogDiscardsTheOpeningAndLeavesNoUndoStep) {
  CRCmdOpening::s_bEditNewOpening = 1;
  vStart(ID_CMD_OPENING);
  vPoint(0, 0);
  vValue(900);
  vValue(900);
  // Queued before the direction value, because the dialog opens and needs its answer while that
  // value is being run.
  m_dialogs.vQueueCommand(IDCANCEL);
  vValue(0);
  EXPECT_EQ(nOpenings(), 0);
  // Shows that the dialog really came up; a count of 0 alone would also fit a command still
  // waiting for input.
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  m_dialogs.vQueueCommand(IDOK);
  // No new start is needed: after the cancel the command is waiting for a corner again.
  vPoint(0, 0);
  vValue(900);
  vValue(900);
  vValue(0);
  EXPECT_EQ(nOpenings(), 1);
}

TEST_F(OpeningCommandTest, StepBackReturnsToTheSizeBeforeAndEscapeAtTheCornerEnds) {
  vStart(ID_CMD_OPENING);
  vPoint(0, 0);
  vValue(700);
  EXPECT_EQ(Command()->nGetStep(), static_cast<short>(CRCmdOpening::EStep::kLength));
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(Command()->nGetStep(), static_cast<short>(CRCmdOpening::EStep::kWidth));
  // Escape in the middle of the sizes only drops back to the corner step; the second one, given
  // there, ends the command.
  Post(ID_CMD_ESCAPE);
  Run();
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->nGetStep(), static_cast<short>(CRCmdOpening::EStep::kCorner));
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Command(), nullptr) << "back in the selection command";
  EXPECT_EQ(nOpenings(), 0);
}

}  // namespace
