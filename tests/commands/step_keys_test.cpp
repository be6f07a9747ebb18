// Esc and the right button at every step of a two-point and a three-point
// command, and the distance at which a released button is a drag rather
// than a click in the selection commands, in each axis alone.
#include <string>
#include <vector>

#include "commands/cmd_sel.h"
#include "commands/inputs.h"
#include "commands/temp_tools.h"
#include "harness.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "platform/string_ids.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

// A command that asks for n points one after another and then makes "an
// object" of them and starts over for the next one.
class CPointsCmd : public CRCommand {
 public:
  CPointsCmd(int nPoints, std::vector<std::vector<CGPoint>>& objects) : m_nPoints(nPoints), m_objects(objects) {
    m_nID = 33140;
    vDo();
  }

  void vDo() override {
    CVogView* pView = pActivePlanView();
    if (!pView) return;
    if (m_nStep == 0) {
      m_points.clear();
    } else {
      auto* pInput = static_cast<CRInpPnt*>(TRService<CRPlanLink>::Get()->pGetInput(pView));
      CGPoint p;
      pInput->vGetPnt(p);
      m_points.push_back(p);
    }
    if (m_nStep == m_nPoints) {
      m_objects.push_back(m_points);
      m_points.clear();
      m_nStep = 0;
    }
    TRService<CRPlanLink>::Get()->vSetInput(pView, new CRInpPnt(IDS_PROMPT_SELECT, 0), true);
    ++m_nStep;
  }
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }

  int m_nPoints;
  std::vector<CGPoint> m_points;
  std::vector<std::vector<CGPoint>>& m_objects;
};

class StepKeysTest : public CommandHarness {
 protected:
  CPointsCmd* Start(int nPoints) {
    Engine().vStartCommand(33140, false, [&]() { return new CPointsCmd(nPoints, m_objects); });
    return dynamic_cast<CPointsCmd*>(Cmd());
  }
  // Clicks k points of the current object, 1000 apart along x from x0.
  void ClickPoints(int k, double x0) {
    for (int i = 0; i < k; ++i) {
      Click(CGPoint(x0 + 1000 * i, 500));
      Run();
    }
  }
  // The object's points lie where they were clicked (a pixel is about 26 mm).
  void ExpectObject(const std::vector<CGPoint>& got, int nPoints, double x0) {
    ASSERT_EQ(static_cast<int>(got.size()), nPoints);
    for (int i = 0; i < nPoints; ++i) {
      EXPECT_NEAR(got[static_cast<size_t>(i)].x, x0 + 1000 * i, 30) << i;
      EXPECT_NEAR(got[static_cast<size_t>(i)].y, 500, 30) << i;
    }
  }

  std::vector<std::vector<CGPoint>> m_objects;
};

// Esc at step 1 leaves the command; at any later step it drops the points
// entered so far and asks for the first point again. The next object then
// takes only the points clicked after the Esc.
TEST_F(StepKeysTest, EscAtEveryStep) {
  for (const int nPoints : {2, 3}) {
    for (int nStep = 1; nStep <= nPoints; ++nStep) {
      SCOPED_TRACE("a " + std::to_string(nPoints) + "-point command, Esc at step " + std::to_string(nStep));
      m_objects.clear();
      CPointsCmd* pCmd = Start(nPoints);
      ASSERT_NE(pCmd, nullptr);
      ClickPoints(nStep - 1, 0);
      ASSERT_EQ(pCmd->m_nStep, nStep);
      Escape();
      Run();
      EXPECT_TRUE(m_objects.empty()) << "Esc makes no object";
      if (nStep == 1) {
        EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "Esc at the first step ends the command";
        continue;
      }
      ASSERT_EQ(Cmd(), pCmd) << "Esc at a later step keeps the command";
      EXPECT_EQ(pCmd->m_nStep, 1);
      EXPECT_TRUE(Input()->bIsPntInput());
      ClickPoints(nPoints, 5000);
      ASSERT_EQ(m_objects.size(), 1u);
      ExpectObject(m_objects[0], nPoints, 5000);
      EXPECT_EQ(pCmd->m_nStep, 1) << "ready for the next object";
      Engine().bOnCommand(ID_CMD_SELECT);
    }
  }
}

// A right click at any step opens the empty-spot menu and leaves the command
// where it was: same command, same step, same input, the points entered so
// far kept; a right drag zooms and hands the command back the same way.
TEST_F(StepKeysTest, RightButtonAtEveryStep) {
  int nMenus = 0;
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu&) {
    ++nMenus;
    return 0;
  });
  for (const bool bDrag : {false, true}) {
    for (const int nPoints : {2, 3}) {
      for (int nStep = 1; nStep <= nPoints; ++nStep) {
        SCOPED_TRACE("a " + std::to_string(nPoints) + "-point command, right " + (bDrag ? "drag" : "click") +
                     " at step " + std::to_string(nStep));
        m_objects.clear();
        nMenus = 0;
        CPointsCmd* pCmd = Start(nPoints);
        ASSERT_NE(pCmd, nullptr);
        ClickPoints(nStep - 1, 0);
        CRInput* pInput = Input();
        const double dScale = m_pView->m_Transform.dScale;
        Press(CGPoint(3000, 3000), Qt::RightButton);
        EXPECT_NE(dynamic_cast<CRCmdZoom*>(Cmd()), nullptr) << "the zoom tool runs while the button is held";
        Release(bDrag ? CGPoint(6000, 5000) : CGPoint(3000, 3000), Qt::RightButton);
        Run();
        EXPECT_EQ(Cmd(), pCmd);
        EXPECT_EQ(pCmd->m_nStep, nStep);
        EXPECT_EQ(Input(), pInput);
        EXPECT_EQ(static_cast<int>(pCmd->m_points.size()), nStep - 1);
        EXPECT_TRUE(m_objects.empty());
        EXPECT_EQ(nMenus, bDrag ? 0 : 1);
        if (bDrag) {
          EXPECT_GT(m_pView->m_Transform.dScale, dScale);
          m_pView->m_Transform.dScale = dScale;
          m_pView->m_Transform.pntOrigin = CGPoint();
          m_pView->GetPicture();
        }
        Engine().m_bMenuClosed = 0;
        // The object goes on from where it was.
        for (int i = nStep - 1; i < nPoints; ++i) {
          Click(CGPoint(1000 * i, 500));
          Run();
        }
        ASSERT_EQ(m_objects.size(), 1u);
        ExpectObject(m_objects[0], nPoints, 0);
        Engine().bOnCommand(ID_CMD_SELECT);
      }
    }
  }
  CGContextMenu::SetChooser(old);
}

// A release 2 pixels or more from the press in x or in y is a drag (a
// rectangle), closer it is a click; the point selection needs 3 pixels.
// Pressed on a truss: a click toggles it, a small window rectangle to the
// right, up or down catches nothing; a small crossing rectangle to the left
// touches it.
class DragThresholdTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pTruss = AddTruss(CGPoint(-6000, 0), CGPoint(6000, 0), "A");
    Redraw();
  }
  CRTruss* m_pTruss = nullptr;
};

TEST_F(DragThresholdTest, SelectionClickOrDragInEachAxisAlone) {
  struct Case {
    int dx, dy;
    bool bDrag;
  };
  const Case cases[] = {
      {1, 0, false},  {2, 0, true},  {-1, 0, false}, {0, 1, false},  {0, 2, true},
      {0, -1, false}, {0, -2, true}, {1, 1, false},  {1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    Engine().bOnCommand(ID_CMD_SELECT);
    auto* pSel = dynamic_cast<CRCmdSel*>(Cmd());
    ASSERT_NE(pSel, nullptr);
    Sel().RemoveAll();
    const QPoint down = Pixel(CGPoint(0, 0));
    const QPoint up = down + QPoint(c.dx, c.dy);
    Mouse(QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
    Run();
    Mouse(QEvent::MouseMove, up, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
    Run();
    // A window rectangle of a pixel or two holds no whole truss.
    EXPECT_EQ(Sel().GetSize(), c.bDrag ? 0 : 1);
  }
}

// The point selection picks a wall's end by a click; a rectangle of 3 pixels
// or more that does not reach the end picks nothing.
class PointThresholdTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(pType);
    auto* w = new CRWall;
    w->vSetWallType(pType);
    w->vSetEnd(0, CGPoint(-6000, 0));
    w->vSetEnd(1, CGPoint(6000, 0));
    w->vSetHeight(0, 1, 2500.0);
    w->vSetHeight(1, 1, 2500.0);
    w->vAdd(&Doc());
    w->vUpdate();
    m_pView->m_ShowMode.vSetValue(SHOW_WALLS, 1);
    m_pView->m_ShowMode.vSetValue(SHOW_WALL_OUTSIDE, 1);
    Redraw();
  }
};

TEST_F(PointThresholdTest, PointSelectionClickOrDragInEachAxisAlone) {
  struct Case {
    int dx, dy;
    bool bDrag;
  };
  const Case cases[] = {
      {2, 0, false}, {3, 0, true}, {-2, 0, false}, {-3, 0, true},
      {0, 2, false}, {0, 3, true}, {0, -2, false}, {0, -3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    Engine().bOnCommand(ID_CMD_SELECT_AREA);
    auto* pArea = dynamic_cast<CRCmdSelArea*>(Cmd());
    ASSERT_NE(pArea, nullptr);
    // Pressed a pixel beyond the wall's end and released farther away: a
    // click still snaps to the end, a rectangle does not reach back to it.
    const QPoint end = Pixel(CGPoint(6000, 0));
    const QPoint down = end + QPoint((c.dx > 0) - (c.dx < 0), (c.dy > 0) - (c.dy < 0));
    const QPoint up = down + QPoint(c.dx, c.dy);
    Mouse(QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
    Run();
    Mouse(QEvent::MouseMove, up, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
    Run();
    auto* pPoints = dynamic_cast<CRSelPntAr*>(Doc().m_pSelection);
    ASSERT_NE(pPoints, nullptr);
    EXPECT_EQ(pPoints->GetSize() > 0, !c.bDrag) << "a click snaps to the end; a rectangle here holds no point";
    Escape();
    Run();
  }
}

}  // namespace
}  // namespace cmdtest
