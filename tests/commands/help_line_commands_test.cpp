// The help-line and space-line commands driven through the view: points and
// values typed and clicked, a line picked on its side, Enter offering the
// last value, Esc starting over or leaving, and the right button. Each line
// goes into the project as one undo step, with the help geometry shown.
#include <QString>

#include "annotation/help_geometry.h"
#include "commands/cmd_help_lines.h"
#include "commands/context_menu.h"
#include "document/undo.h"
#include "harness.h"
#include "model/display_items.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

class HelpLineCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    Doc().m_nCoordMode = 0;
    m_pView->m_ShowMode.vSetValue(SHOW_HELP_GEOMETRY, 0);
    Redraw();
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  int nHelpLines() { return Doc().pGetHelpLineAr()->GetSize(); }
  CRHelpLine* HelpLine(int i) { return static_cast<CRHelpLine*>(Doc().pGetHelpLineAr()->GetAt(i)); }
  void vType(const QString& text) {
    Type(text);
    Enter();
    Run();
  }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  void vRightClick(const CGPoint& pnt) {
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }
  void vStart(UINT nID) {
    Post(nID);
    Run();
    ASSERT_NE(Cmd(), nullptr);
    ASSERT_EQ(Cmd()->nGetID(), nID);
  }

  FnAddUndo m_pOldUndo = nullptr;
};

TEST_F(HelpLineCommandTest, ThroughAPointAtATypedThenTheOfferedAngle) {
  vStart(ID_HELP_LINE_POINT);
  CRCommand* pCmd = Cmd();
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_HELP_GEOMETRY), 1) << "the help geometry is switched on";
  const int nBefore = nUndo();
  vType("1000,2000");
  EXPECT_EQ(pCmd->m_bBand, 1);
  vType("45");
  ASSERT_EQ(nHelpLines(), 1);
  EXPECT_TRUE(HelpLine(0)->m_Pnt.bSame2D(CGPoint(1000, 2000)));
  EXPECT_DOUBLE_EQ(HelpLine(0)->dAng, 45);
  EXPECT_EQ(nUndo(), nBefore + 1);
  // A clicked point and Enter: the angle entered last is offered; a negative
  // angle is brought into 0..360.
  vClick(CGPoint(-3000, -3000));
  Enter();
  Run();
  ASSERT_EQ(nHelpLines(), 2);
  EXPECT_DOUBLE_EQ(HelpLine(1)->dAng, 45);
  vType("0,0");
  vType("-90");
  ASSERT_EQ(nHelpLines(), 3);
  EXPECT_DOUBLE_EQ(HelpLine(2)->dAng, 270);
  EXPECT_EQ(nUndo(), nBefore + 3);
  // Esc at the angle starts over; the right button changes nothing; Esc at the point leaves.
  vType("500,500");
  vRightClick(CGPoint(2000, 2000));
  Escape();
  Run();
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRHlPnt::EStep::kPoint));
  Escape();
  Run();
  EXPECT_NE(Cmd()->nGetID(), static_cast<UINT>(ID_HELP_LINE_POINT));
  EXPECT_EQ(nHelpLines(), 3);
}

TEST_F(HelpLineCommandTest, ParallelOnThePickedSideOrTheSideOfTheEndingClick) {
  AddTruss(CGPoint(-6000, 0), CGPoint(6000, 0));
  Redraw();
  vStart(ID_HELP_LINE_PARALLEL);
  CRCommand* pCmd = Cmd();
  // Enter while a line is asked for does nothing.
  Enter();
  Run();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRHlPar::EStep::kLine));
  const int nBefore = nUndo();
  vClick(CGPoint(0, 300));
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRHlPar::EStep::kDistance));
  vType("1000");
  ASSERT_EQ(nHelpLines(), 1);
  EXPECT_NEAR(HelpLine(0)->m_Pnt.y, 1000, 1e-6) << "on the side where the line was picked";
  EXPECT_NEAR(std::fmod(HelpLine(0)->dAng, 180.0), 0, 1e-6);
  EXPECT_EQ(CRHlPar::s_dLastDistance, 1000);
  // Picked below, then the distance input ended by a click above: the last
  // distance, on the side of that click.
  // The window paints the new line (and the truss) again before the next pick.
  Redraw();
  vClick(CGPoint(0, -300));
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRHlPar::EStep::kDistance));
  vClick(CGPoint(2500, 2500));
  ASSERT_EQ(nHelpLines(), 2);
  EXPECT_NEAR(HelpLine(1)->m_Pnt.y, 1000, 1e-6);
  // Typed and Enter: below, where it was picked.
  Redraw();
  vClick(CGPoint(3000, -300));
  vType("400");
  ASSERT_EQ(nHelpLines(), 3);
  EXPECT_NEAR(HelpLine(2)->m_Pnt.y, -400, 1e-6);
  EXPECT_EQ(nUndo(), nBefore + 3);
  // Esc at the distance starts over; Esc at the line leaves.
  Redraw();
  vClick(CGPoint(0, -300));
  Escape();
  Run();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRHlPar::EStep::kLine));
  Escape();
  Run();
  EXPECT_NE(Cmd()->nGetID(), static_cast<UINT>(ID_HELP_LINE_PARALLEL));
  EXPECT_EQ(nHelpLines(), 3);
}

TEST_F(HelpLineCommandTest, AtRightAnglesThroughTheMiddleOfTwoPoints) {
  vStart(ID_HELP_LINE_CENTRE);
  CRCommand* pCmd = Cmd();
  vType("0,0");
  // The same point again has no direction: the second point is asked again.
  vType("0,0");
  EXPECT_EQ(nHelpLines(), 0);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHlCenter::EStep::kSecond));
  vType("2000,0");
  ASSERT_EQ(nHelpLines(), 1);
  EXPECT_TRUE(HelpLine(0)->m_Pnt.bSame2D(CGPoint(1000, 0)));
  EXPECT_DOUBLE_EQ(HelpLine(0)->dAng, 90);
  Escape();
  Run();
  EXPECT_NE(Cmd()->nGetID(), static_cast<UINT>(ID_HELP_LINE_CENTRE));
}

TEST_F(HelpLineCommandTest, ASpaceLineFromAPointAtAHeightDirectionAndSlope) {
  vStart(ID_SPACE_LINE);
  CRCommand* pCmd = Cmd();
  const int nBefore = nUndo();
  vType("1000,1000");
  vType("500");
  vType("90");
  // Esc at the slope starts over without a line.
  Escape();
  Run();
  EXPECT_EQ(Doc().pGetSpaceAr()->GetSize(), 0);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdSlPnt::EStep::kPoint));
  vType("1000,1000");
  vType("500");
  vType("90");
  vType("30");
  ASSERT_EQ(Doc().pGetSpaceAr()->GetSize(), 1);
  auto* pLine = static_cast<CRSpaceLine*>(Doc().pGetSpaceAr()->GetAt(0));
  EXPECT_EQ(pLine->m_Pnt.z, 500);
  EXPECT_EQ(pLine->dAng, 90);
  EXPECT_EQ(pLine->dSlope, 30);
  EXPECT_GT(pLine->m_PntEnd.z, 1e9) << "no roof: the end lies far along the ray";
  EXPECT_EQ(nUndo(), nBefore + 1);
  // Chosen again while it runs: the same command goes on.
  Post(ID_SPACE_LINE);
  Run();
  EXPECT_EQ(Cmd(), pCmd);
}

}  // namespace
}  // namespace cmdtest
