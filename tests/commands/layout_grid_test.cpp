// The layout-grid command driven through the view: the origin, the spacing,
// the main-line interval and the angle clicked or typed, Esc and step back at
// each value, a right click, a spacing that makes no grid, and one undo step
// per grid placed.
#include "commands/cmd_layout_grid.h"

#include "commands/context_menu.h"
#include "document/undo.h"
#include "harness.h"
#include "model/grid.h"
#include "platform/messages.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

class LayoutGridTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    Doc().m_nCoordMode = 0;
    Grid().vSetOn(false);
    Grid().vSetOrigin(0, 0);
    Grid().vSetSpacing(600, 600);
    Grid().vSetMajorEvery(1, 1);
    Grid().vSetAngle(0);
    Redraw();
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRLayoutGrid& Grid() { return *Doc().pGetLayoutGrid(); }
  CRCmdLayoutGrid* GridCmd() const { return dynamic_cast<CRCmdLayoutGrid*>(Cmd()); }
  CRCmdLayoutGrid::EStep Step() const { return static_cast<CRCmdLayoutGrid::EStep>(GridCmd()->nGetStep()); }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  void vStart() {
    Post(ID_BUILD_LAYOUT_GRID);
    Run();
    ASSERT_NE(GridCmd(), nullptr);
  }
  void vTyped(const QString& text) {
    Type(text);
    Enter();
    Run();
  }
  void vRightClick(const CGPoint& pnt) {
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }
  void vExpectGrid(double x, double y, double dSpacing, int nEvery, double dAngle) {
    double ox = 0, oy = 0, sx = 0, sy = 0;
    int i = 0, j = 0;
    Grid().vGetOrigin(ox, oy);
    Grid().vGetSpacing(sx, sy);
    Grid().vGetMajorEvery(i, j);
    EXPECT_TRUE(Grid().bIsOn());
    EXPECT_NEAR(ox, x, 1e-6);
    EXPECT_NEAR(oy, y, 1e-6);
    EXPECT_DOUBLE_EQ(sx, dSpacing);
    EXPECT_DOUBLE_EQ(sy, dSpacing) << "one spacing for both directions";
    EXPECT_EQ(i, nEvery);
    EXPECT_EQ(j, nEvery);
    EXPECT_NEAR(Grid().dGetAngle(), dAngle, 1e-6);
  }

  FnAddUndo m_pOldUndo = nullptr;
  CRScriptedMessages m_messages;
};

TEST_F(LayoutGridTest, TypedValuesPlaceTheGridAsOneUndoStepAndTheNextGridIsAskedAtOnce) {
  vStart();
  EXPECT_EQ(Step(), CRCmdLayoutGrid::EStep::kOrigin);
  const int nBefore = nUndo();
  vTyped("1000,2000");
  EXPECT_EQ(GridCmd()->m_bBand, 1) << "the band runs from the origin";
  vTyped("1200");
  vTyped("5");
  EXPECT_FALSE(Grid().bIsOn()) << "nothing changes before the last value";
  vTyped("30");
  vExpectGrid(1000, 2000, 1200, 5, 30);
  EXPECT_EQ(nUndo(), nBefore + 1);
  EXPECT_EQ(Step(), CRCmdLayoutGrid::EStep::kOrigin) << "the next grid's origin is asked";
  EXPECT_EQ(GridCmd()->m_bBand, 0);
  // The undo step gives back the grid as it was.
  Doc().m_pData->m_Undo.vUndo();
  EXPECT_FALSE(Doc().pGetLayoutGrid()->bIsOn());
}

TEST_F(LayoutGridTest, ClicksTakeTheOfferedValuesAndTheClickedDirection) {
  vStart();
  Click(CGPoint(0, 0));
  Run();
  ASSERT_EQ(Step(), CRCmdLayoutGrid::EStep::kSpacing);
  Click(CGPoint(5000, 5000));  // the spacing offered: the grid's own 600
  Run();
  ASSERT_EQ(Step(), CRCmdLayoutGrid::EStep::kInterval);
  Click(CGPoint(5000, 5000));  // the interval offered: 1
  Run();
  ASSERT_EQ(Step(), CRCmdLayoutGrid::EStep::kAngle);
  Click(CGPoint(0, 4000));  // straight up from the origin
  Run();
  const CGPoint origin = Model(Pixel(CGPoint(0, 0)));
  double ox = 0, oy = 0;
  Grid().vGetOrigin(ox, oy);
  EXPECT_NEAR(ox, origin.x, 30) << "the clicked origin, within a pixel";
  EXPECT_NEAR(oy, origin.y, 30);
  double sx = 0, sy = 0;
  Grid().vGetSpacing(sx, sy);
  EXPECT_DOUBLE_EQ(sx, 600);
  EXPECT_NEAR(Grid().dGetAngle(), 90, 1);
}

// What Esc, step back and a right click do while each value is asked.
TEST_F(LayoutGridTest, EscStepBackAndRightClickAtEachValue) {
  struct Case {
    const char* pszName;
    int nValues;                   // values given before the key
    UINT nKey;                     // ID_CMD_ESCAPE, ID_CMD_STEP_BACK, or 0 for a right click
    bool bEnds;                    // the command ends
    CRCmdLayoutGrid::EStep eStep;  // else the step it waits at
  };
  using S = CRCmdLayoutGrid::EStep;
  const Case cases[] = {
      {"Esc at the origin leaves", 0, ID_CMD_ESCAPE, true, S::kOrigin},
      {"Esc at the spacing leaves", 1, ID_CMD_ESCAPE, true, S::kOrigin},
      {"Esc at the interval starts over", 2, ID_CMD_ESCAPE, false, S::kOrigin},
      {"Esc at the angle starts over", 3, ID_CMD_ESCAPE, false, S::kOrigin},
      {"step back at the spacing asks the origin again", 1, ID_CMD_STEP_BACK, false, S::kOrigin},
      {"step back at the interval asks the spacing again", 2, ID_CMD_STEP_BACK, false, S::kSpacing},
      {"step back at the angle asks the interval again", 3, ID_CMD_STEP_BACK, false, S::kInterval},
      {"a right click at the origin changes nothing", 0, 0, false, S::kOrigin},
      {"a right click at the interval changes nothing", 2, 0, false, S::kInterval},
  };
  const char* values[] = {"100,100", "900", "3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    Engine().vSetCommand(nullptr);
    vStart();
    for (int i = 0; i < c.nValues; ++i) vTyped(values[i]);
    if (c.nKey == ID_CMD_ESCAPE) {
      Escape();
      Run();
    } else if (c.nKey == ID_CMD_STEP_BACK) {
      EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_STEP_BACK));
      Post(ID_CMD_STEP_BACK);
      Run();
    } else {
      vRightClick(CGPoint(-5000, -5000));
    }
    EXPECT_FALSE(Grid().bIsOn()) << "no grid is placed";
    if (c.bEnds) {
      EXPECT_EQ(GridCmd(), nullptr);
      continue;
    }
    ASSERT_NE(GridCmd(), nullptr);
    EXPECT_EQ(Step(), c.eStep);
  }
  // After stepping back the values go on from there to a grid.
  Engine().vSetCommand(nullptr);
  vStart();
  vTyped("100,100");
  vTyped("900");
  Post(ID_CMD_STEP_BACK);
  Run();
  vTyped("450");
  vTyped("2");
  vTyped("0");
  vExpectGrid(100, 100, 450, 2, 0);
}

TEST_F(LayoutGridTest, ASpacingOfZeroOrLessIsRefusedAndAskedAgain) {
  vStart();
  vTyped("0,0");
  for (const char* psz : {"0", "-600"}) {
    SCOPED_TRACE(psz);
    m_messages.vClear();
    vTyped(psz);
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_GRID_BAD_SPACING));
    EXPECT_EQ(Step(), CRCmdLayoutGrid::EStep::kSpacing) << "the spacing is asked again";
  }
  vTyped("300");
  vTyped("0");  // an interval below 1 counts as 1
  vTyped("0");
  vExpectGrid(0, 0, 300, 1, 0);
}

}  // namespace
}  // namespace cmdtest
