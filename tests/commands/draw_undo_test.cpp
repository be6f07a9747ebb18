// Edit > Undo while a drawing command waits for a point. While the command
// waits for an object's first point undo runs and the command goes on; once
// the first point is taken the object is half entered and undo is held back
// until the object is done or dropped.
#include "commands/cmd_3d_object.h"
#include "commands/cmd_arc.h"
#include "commands/cmd_circle.h"
#include "commands/cmd_line.h"
#include "commands/cmd_polygon.h"
#include "commands/cmd_rectangle.h"
#include "model/command_ids.h"
#include "undo_harness.h"

namespace draw_undo_test {

using DrawUndoTest = cmdtest::UndoHarness;

TEST_F(DrawUndoTest, UndoRunsAtTheFirstPointAndWaitsWhileAnObjectIsHalfEntered) {
  struct Case {
    UINT nID;
    const char* pName;
  };
  for (const Case& c :
       {Case{ID_DRAW_LINES, "chain of lines"}, Case{ID_DRAW_LINE, "single line"}, Case{ID_DRAW_RECTANGLE, "rectangle"},
        Case{ID_BUILD_POLYGON, "polygon"}, Case{ID_DRAW_ARC, "arc"}, Case{ID_DRAW_3D_OBJECTS, "3-D objects"},
        Case{ID_BUILD_MODULE_LINE, "module line"}, Case{ID_HELP_CIRCLE_2PNT, "help circle by two points"},
        Case{ID_HELP_CIRCLE_3PNT, "help circle by three points"}, Case{ID_BUILD_ROOF_SECTION, "roof section"}}) {
    SCOPED_TRACE(c.pName);
    Change();
    Post(c.nID);
    Run();
    CRCommand* pCmd = Cmd();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(pCmd->nGetID(), c.nID);
    EXPECT_TRUE(bUndo()) << "nothing begun: the undo runs";
    ASSERT_NE(Cmd(), nullptr);
    EXPECT_EQ(Cmd()->nGetID(), c.nID) << "the command waits on for its first point";

    Change();
    vPoint(1000, 1000);
    EXPECT_EQ(Cmd()->m_bBand, 1) << "the band follows from the first point";
    EXPECT_FALSE(bUndo()) << "an object half entered holds undo back";
    Escape();
    Run();
    ASSERT_NE(Cmd(), nullptr);
    EXPECT_EQ(Cmd()->nGetID(), c.nID) << "Esc drops the object only";
    EXPECT_TRUE(bUndo()) << "the dropped object gives undo back";
    Escape();
    Run();
  }
}

}  // namespace draw_undo_test
