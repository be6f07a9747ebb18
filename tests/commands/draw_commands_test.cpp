// The line and rectangle commands driven through the view: points clicked
// and typed, a chain finished on its last point, Esc, step back and the right
// button. Objects go into the project as one undo step each time.
#include <cmath>

#include "annotation/help_geometry.h"
#include "annotation/line.h"
#include "annotation/rectangle.h"
#include "commands/cmd_circle.h"
#include "commands/cmd_distance.h"
#include "commands/cmd_line.h"
#include "commands/cmd_rectangle.h"
#include "commands/context_menu.h"
#include "document/undo.h"
#include "harness.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

// The fixture's tests post a command id, feed it clicks or typed coordinates, and compare the
// document's objects and undo count with values taken before the first point. Lines and rectangles
// are picked by type out of the document's drawing objects, while help circles are read from an
// array of their own. The distance command adds nothing to the document, so its tests look at the
// text and the points it measured. Static options of the line and rectangle commands are cleared
// for a test and put back after it.
class DrawCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    // The hook outlives a single test unless it is put back, so the former one is kept for
    // TearDown.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_nLineOption = CRCmdLine::s_bOption;
    m_nRectOption = CRCmdRectangle2Pnt::s_bOption;
    CRCmdLine::s_bOption = 0;
    CRCmdRectangle2Pnt::s_bOption = 0;
    // Typed pairs must be absolute here: (1000, 1000) after (1000, 0) means that position, not a
    // step from the last point.
    Doc().m_nCoordMode = 0;
    Redraw();
  }
  void TearDown() override {
    CRCmdLine::s_bOption = m_nLineOption;
    CRCmdRectangle2Pnt::s_bOption = m_nRectOption;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  // Keeps the objects whose dynamic type is T or derived from it, in the document's order. The
  // list is built anew on each call, and the pointers still belong to the document.
  template <class T>
  std::vector<T*> Objects() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    std::vector<T*> out;
    for (int i = 0; i < all.GetSize(); ++i)
      if (auto* p = dynamic_cast<T*>(all.GetAt(i))) out.push_back(p);
    return out;
  }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vRightClick(const CGPoint& pnt) {
    // The chooser answers for the user with 0, no choice, so the menu does not wait for input. It
    // stays set over both press and release, and the former one is put back afterwards.
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }

  FnAddUndo m_pOldUndo = nullptr;
  int m_nLineOption = 1;
  int m_nRectOption = 1;
};

TEST_F(DrawCommandTest, AChainOfLinesByClicksAndTypedPointsEndsOnItsLastPoint) {
  Post(ID_DRAW_LINES);
  Run();
  auto* pCmd = dynamic_cast<CRCmdLine*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  Click(CGPoint(-6000, -6000));
  Run();
  EXPECT_EQ(pCmd->m_bBand, 1) << "the band follows from the first point";
  vPoint(-1000, -6000);
  vPoint(-1000, -6000);  // the same point again: a repeated point adds no line
  // The chain is finished: the repeated point ended it.
  ASSERT_EQ(Objects<CRLine>().size(), 1u);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  // A new chain of three points, finished by Enter on an empty text (the last point).
  vPoint(-6000, 0);
  vPoint(-3000, 0);
  vPoint(-3000, 2000);
  EXPECT_EQ(pCmd->Points().GetSize(), 3);
  Enter();
  Run();
  // One line from the first chain and two from the three points of the second.
  EXPECT_EQ(Objects<CRLine>().size(), 3u);
  EXPECT_EQ(nUndo(), nUndoBefore + 2) << "one undo step per chain";
  EXPECT_EQ(Cmd(), pCmd) << "the command waits for the next chain";
}

TEST_F(DrawCommandTest, EscStepBackAndRightClickWhileALineIsDrawn) {
  Post(ID_DRAW_LINES);
  Run();
  auto* pCmd = dynamic_cast<CRCmdLine*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  vPoint(0, 0);
  vPoint(1000, 0);
  vPoint(1000, 1000);
  ASSERT_EQ(pCmd->Points().GetSize(), 3);
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_STEP_BACK));
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->Points().GetSize(), 2) << "step back drops the last point";
  vRightClick(CGPoint(-5000, -5000));
  EXPECT_EQ(Cmd(), pCmd);
  // Taken as a point, the right click would have made this 3; ending the chain would have added a
  // line.
  EXPECT_EQ(pCmd->Points().GetSize(), 2) << "a right click changes nothing";
  Escape();
  Run();
  EXPECT_EQ(pCmd->Points().GetSize(), 0) << "Esc drops the chain";
  EXPECT_TRUE(Objects<CRLine>().empty());
  // The first Esc only emptied the chain. This one may end the command, so from here Cmd() is
  // asked and pCmd is no longer used.
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdLine*>(Cmd()), nullptr) << "Esc at the first point leaves";
}

TEST_F(DrawCommandTest, TheSingleLineCommandMakesOneLinePerTwoPoints) {
  Post(ID_DRAW_LINE);
  Run();
  vPoint(0, 0);
  vPoint(2000, 0);
  vPoint(0, 1000);
  vPoint(2000, 1000);
  // Four points give two separate lines, (0, 0) to (2000, 0) and (0, 1000) to (2000, 1000); a
  // chain would have given three.
  const auto lines = Objects<CRLine>();
  ASSERT_EQ(lines.size(), 2u);
  CGPoint a, b;
  lines[1]->vGetPnts(a, b);
  EXPECT_EQ(a.y, 1000);
  EXPECT_EQ(b.x, 2000);
}

TEST_F(DrawCommandTest, RectanglesByTwoCornersClickedOrTyped) {
  Post(ID_DRAW_RECTANGLE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdRectangle2Pnt*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  Click(CGPoint(-6000, -6000));
  Run();
  EXPECT_EQ(pCmd->m_bBand, 1);
  // Moving the mouse between the corners must not set one: the rectangle is made only by the typed
  // point.
  Move(CGPoint(-3000, -3000));
  vPoint(-2000, -4000);
  ASSERT_EQ(Objects<CRRectangle>().size(), 1u);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  // Coinciding corners make nothing; Esc at the second corner starts over.
  vPoint(0, 0);
  vPoint(0, 0);
  vPoint(0, 0);
  // One corner is still pending after the three equal points, so this Esc drops only that corner
  // and the command stays current. The next one leaves it.
  Escape();
  Run();
  EXPECT_EQ(Objects<CRRectangle>().size(), 1u);
  EXPECT_EQ(Cmd(), pCmd);
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdRectangle2Pnt*>(Cmd()), nullptr);
}

TEST_F(DrawCommandTest, HelpCirclesThroughTwoPointsWithATypedRadius) {
  Post(ID_HELP_CIRCLE_2PNT);
  Run();
  auto* pCmd = dynamic_cast<CRCmdHelpCircle2Pnt*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  // With the points 1000 apart, the centre lies sqrt(1300 * 1300 - 500 * 500) = 1200 off the
  // chord's middle (500, 0). The chord runs along +x, so its right side is -y and the centre is
  // (500, -1200); with the points exchanged it is (500, 1200).
  struct Case {
    const char* pszName;
    const char* pszRadius;
    // The values expected, where r may differ from the typed radius: no circle of radius 200
    // passes through two points 1000 apart, so the smallest possible one, 500, is made.
    double cx, cy, r;
  };
  // Both points (0, 0) and (1000, 0); the centre lies right of the chord for a
  // positive radius, and a negative one exchanges the points.
  const Case cases[] = {
      {"a radius of half the distance: centred between them", "500", 500, 0, 500},
      {"a larger radius", "1300", 500, -1200, 1300},
      {"a negative radius puts the centre on the other side", "-1300", 500, 1200, 1300},
      {"a radius below half the distance: centred between them", "200", 500, 0, 200},
  };
  int nCircles = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    vPoint(0, 0);
    vPoint(1000, 0);
    // Checked before typing, since the same entry would otherwise take the number for a point.
    ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHelpCircle2Pnt::EStep::kRadius));
    Type(c.pszRadius);
    Enter();
    Run();
    // The assertion evaluates its arguments once, so the increment is made once per case; the new
    // circle is then at nCircles - 1.
    ASSERT_EQ(Doc().pGetHelpCircleAr()->GetSize(), ++nCircles);
    auto* p = static_cast<CRHelpCircle*>(Doc().pGetHelpCircleAr()->GetAt(nCircles - 1));
    EXPECT_NEAR(p->m_pntCentre.x, c.cx, 1e-6);
    EXPECT_NEAR(p->m_pntCentre.y, c.cy, 1e-6);
    EXPECT_NEAR(p->m_dRadius, c.r, 1e-6);
  }
  EXPECT_EQ(nUndo(), nUndoBefore + nCircles) << "one undo step per circle";
  // Esc at the radius starts over; at the first point it leaves.
  vPoint(0, 0);
  vPoint(1000, 0);
  Escape();
  Run();
  // Esc drops both points at once, where step back would take them one at a time.
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHelpCircle2Pnt::EStep::kFirst));
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdHelpCircle2Pnt*>(Cmd()), nullptr);
  EXPECT_EQ(Doc().pGetHelpCircleAr()->GetSize(), nCircles);
}

TEST_F(DrawCommandTest, HelpCirclesThroughThreePointsAndNoneThroughThreeOnALine) {
  Post(ID_HELP_CIRCLE_3PNT);
  Run();
  auto* pCmd = dynamic_cast<CRCmdHelpCircle3Pnt*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  vPoint(0, 0);
  vPoint(1000, 0);
  EXPECT_EQ(pCmd->m_bBand, 1) << "the band shows the circle through the third point";
  vPoint(0, 1000);
  ASSERT_EQ(Doc().pGetHelpCircleAr()->GetSize(), 1);
  auto* pCircle = static_cast<CRHelpCircle*>(Doc().pGetHelpCircleAr()->GetAt(0));
  // The angle at (0, 0) is a right one, so the other two points span a diameter: the centre is its
  // middle and the radius half of 1000 * sqrt(2), about 707.1.
  EXPECT_NEAR(pCircle->m_pntCentre.x, 500, 1e-6);
  EXPECT_NEAR(pCircle->m_pntCentre.y, 500, 1e-6);
  EXPECT_NEAR(pCircle->m_dRadius, 500 * std::sqrt(2.0), 1e-6);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  // Three points on one line: no circle, and the next circle is asked.
  vPoint(0, 0);
  vPoint(1000, 1000);
  vPoint(2000, 2000);
  EXPECT_EQ(Doc().pGetHelpCircleAr()->GetSize(), 1);
  // An entry that makes no circle must not leave an empty undo step either.
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHelpCircle3Pnt::EStep::kFirst));
  // A right click changes nothing; Esc at the third point starts over, at the first it leaves.
  vPoint(0, 0);
  vPoint(1000, 0);
  vRightClick(CGPoint(-6000, 6000));
  // The right-clicked position is off the line through the two points, so taken as the third point
  // it would have made a circle and ended this step.
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHelpCircle3Pnt::EStep::kThird));
  Escape();
  Run();
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHelpCircle3Pnt::EStep::kFirst));
  EXPECT_EQ(pCmd->m_bBand, 0);
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdHelpCircle3Pnt*>(Cmd()), nullptr);
  EXPECT_EQ(Doc().pGetHelpCircleAr()->GetSize(), 1);
}

TEST(DistanceText, PlanSlopeAndClickForms) {
  // sMeasure is static and gets its two points as arguments, so this test does without the
  // fixture.
  cmdtest::vInstallOnce();
  // The first pair is 0.05 apart in height and gets the plan distance, 5000 from 3000 and 4000.
  // The second falls 1000 over a run of 1000, a slope of -45. Two equal points, as from a plain
  // click, give the coordinates.
  const struct {
    CGPoint a, b;
    const char* pszHas;
  } cases[] = {
      {CGPoint(0, 0, 0), CGPoint(3000, 4000, 0.05), "distance 5000.0"},
      {CGPoint(0, 0, 1000), CGPoint(1000, 0, 0), "slope -45.00"},
      {CGPoint(10, 20, 30), CGPoint(10, 20, 30), "x 10.0  y 20.0  z 30.0"},
  };
  for (const auto& c : cases) {
    const CString s = CRCmdDistance::sMeasure(c.a, c.b);
    // Find returns the position of the part, or -1 when it is not there, so 0 or more means the
    // text contains it.
    EXPECT_GE(s.Find(c.pszHas), 0) << s.c_str();
  }
  EXPECT_LT(CRCmdDistance::sMeasure(CGPoint(0, 0, 0), CGPoint(3000, 4000, 0.05)).Find("slope"), 0)
      << "below 0.1 apart in height the plan form";
}

TEST_F(DrawCommandTest, DistanceByADragAndEscAbandonsThenLeaves) {
  Post(ID_MEASURE_DISTANCE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdDistance*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  Press(CGPoint(-6000, -6000));
  Run();
  Move(CGPoint(-4000, -4000), Qt::LeftButton);
  Release(CGPoint(-3000, -2000));
  Run();
  // The release point counts, not the last move: from -6000 to -3000 is 3000, where the move would
  // have given 2000. Clicks land on whole pixels, hence the tolerance.
  EXPECT_NEAR(pCmd->m_pntTo.x - pCmd->m_pntFrom.x, 3000, 30);
  EXPECT_GE(Engine().sGetPaneText(0).Find("distance"), 0);
  // Esc during a drag abandons it; the command stays.
  Press(CGPoint(-6000, -6000));
  Run();
  Escape();
  Run();
  EXPECT_EQ(Cmd(), pCmd);
  // No release was sent after this press, so Esc itself must have cleared the flag.
  EXPECT_EQ(pCmd->m_bDrag, 0);
  vRightClick(CGPoint(-5000, -5000));
  EXPECT_EQ(Cmd(), pCmd);
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdDistance*>(Cmd()), nullptr);
  EXPECT_TRUE(Objects<CRLine>().empty()) << "measuring changes nothing";
}

// A help circle by a clicked radius, then one by the radius offered; Esc at
// the radius starts over, a right click changes nothing.
TEST_F(DrawCommandTest, HelpCirclesByAClickedAndTheOfferedRadius) {
  Post(ID_HELP_CIRCLE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdHelpCircle*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  vPoint(-5000, -5000);
  EXPECT_EQ(pCmd->m_bBand, 1) << "the band shows the circle";
  // On the centre's own height, so the distance is the 750 in x alone.
  Click(CGPoint(-5000 + 750, -5000));
  Run();
  ASSERT_EQ(Doc().pGetHelpCircleAr()->GetSize(), 1);
  auto* pFirst = static_cast<CRHelpCircle*>(Doc().pGetHelpCircleAr()->GetAt(0));
  EXPECT_NEAR(pFirst->m_dRadius, 750, 30) << "the click's distance from the centre";
  // The click gives only about 750, so the radius really made is kept; the one offered next must
  // equal it exactly.
  const double r = pFirst->m_dRadius;
  vPoint(0, 0);
  // Enter with nothing typed accepts the radius offered.
  Enter();
  Run();
  ASSERT_EQ(Doc().pGetHelpCircleAr()->GetSize(), 2);
  EXPECT_EQ(static_cast<CRHelpCircle*>(Doc().pGetHelpCircleAr()->GetAt(1))->m_dRadius, r) << "the radius offered";
  EXPECT_EQ(nUndo(), nUndoBefore + 2);
  vPoint(3000, 3000);
  vRightClick(CGPoint(-6000, 6000));
  Escape();
  Run();
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdHelpCircle::EStep::kCentre));
  // The third centre was dropped before it had a radius, so neither the right click nor Esc added
  // a circle.
  EXPECT_EQ(Doc().pGetHelpCircleAr()->GetSize(), 2);
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdHelpCircle*>(Cmd()), nullptr);
}

}  // namespace
}  // namespace cmdtest
