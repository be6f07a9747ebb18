// The drawing and building tools of the Build menu's range, each started by
// its id and driven through the view with a right click, a click, a typed
// point and Esc: none of this input makes an object or an undo step, a right
// click never ends the tool, and Esc (once more after a point was taken)
// always leads back to the selection command.
#include "building/cmd_load_area.h"
#include "building/cmd_truss_from_poly.h"
#include "commands/build_tools.h"
#include "commands/cmd_3d_object.h"
#include "commands/cmd_layout_grid.h"
#include "commands/cmd_split.h"
#include "commands/command_table.h"
#include "commands/context_menu.h"
#include "commands/harness.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "walls/wall.h"
#include "widgets/menus.h"
#include "wiring/program/install_building.h"

namespace {

class ToolRangeTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    Doc().m_nCoordMode = 0;
    Redraw();
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nObjects() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    return all.GetSize() + Doc().pGetTrussAr()->GetSize() + Doc().pGetWallAr()->GetSize();
  }
  void vRightClick(const CGPoint& pnt) {
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }
  bool bRunning(UINT nID) const { return Cmd() && Cmd()->nGetID() == nID && !Cmd()->bEnded(); }

  FnAddUndo m_pOldUndo = nullptr;
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
};

TEST_F(ToolRangeTest, EachToolTakesAClickATypedPointARightClickAndEsc) {
  const UINT tools[] = {
      ID_BUILD_LAYOUT_GRID,          ID_SPLIT_OBJECTS, ID_BUILD_MODULE_LINE, ID_BUILD_HOIST_LOAD, ID_BUILD_ROOF_SECTION,
      ID_BUILD_TRUSSES_FROM_POLYGON, ID_BUILD_POLYGON, ID_BUILD_LOAD_AREA,   ID_DRAW_3D_OBJECTS,  ID_DRAW_3D_OBJECT,
  };
  enum class EInput { kClick, kTyped, kRightClick, kNothing };
  for (UINT nID : tools) {
    for (EInput eInput : {EInput::kClick, EInput::kTyped, EInput::kRightClick, EInput::kNothing}) {
      SCOPED_TRACE(::testing::Message() << "tool " << nID << ", input " << static_cast<int>(eInput));
      Engine().vSetCommand(nullptr);
      Post(ID_CMD_CANCEL);
      Run();
      ASSERT_TRUE(Engine().bIsEnabled(nID));
      Post(nID);
      Run();
      ASSERT_TRUE(bRunning(nID));
      const int nUndo = Doc().m_pData->m_Undo.nGetCount();
      const int nBefore = nObjects();
      switch (eInput) {
        case EInput::kClick:
          Click(CGPoint(-4000, -3000));
          Run();
          break;
        case EInput::kTyped:
          Type("1000,1000");
          Enter();
          Run();
          break;
        case EInput::kRightClick:
          vRightClick(CGPoint(2000, 2000));
          break;
        case EInput::kNothing:
          break;
      }
      EXPECT_TRUE(bRunning(nID)) << "one input never ends a tool";
      EXPECT_EQ(nObjects(), nBefore) << "one input makes nothing";
      EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo);
      // Esc starts the object over or leaves; a second Esc always leaves.
      for (int n = 0; n < 2 && bRunning(nID); ++n) {
        Escape();
        Run();
      }
      EXPECT_FALSE(bRunning(nID)) << "Esc leads back to the selection command";
      EXPECT_EQ(Cmd()->nGetID(), static_cast<UINT>(ID_CMD_SELECT));
      EXPECT_EQ(nObjects(), nBefore);
      EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo) << "an abandoned object leaves no undo step";
    }
  }
}

// With the building commands installed, every id of the Build tools' range
// is either offered on an open project or greyed with the reason in its
// tooltip; none is greyed without saying why.
TEST_F(ToolRangeTest, EveryToolIsOfferedOrSaysWhyItIsGreyed) {
  const CRCommandTable& table = Engine().Commands();
  int nOffered = 0;
  for (UINT nID = ID_BUILD_FIRST; nID <= ID_BUILD_LAST; ++nID) {
    SCOPED_TRACE(nID);
    ASSERT_TRUE(table.bHandles(nID));
    if (Engine().bIsEnabled(nID)) {
      ++nOffered;
      EXPECT_TRUE(table.sGetDisabledReason(nID).IsEmpty());
    } else {
      EXPECT_FALSE(table.sGetDisabledReason(nID).IsEmpty()) << "greyed without a reason";
    }
  }
  EXPECT_TRUE(Engine().bIsEnabled(ID_BUILD_DORMER_WIZARD)) << "the dormer wizards are offered";
  EXPECT_GT(nOffered, 10);
}

}  // namespace
