// Dividing a help circle (32939) and dragging dimension lines onto others
// (32995), driven through the view: typed points and numbers, press-drag-
// release gestures, Esc and the right button. Each finished change is one
// undo step; Esc and a right click change nothing.
#include <cmath>

#include "annotation/group.h"
#include "annotation/help_geometry.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/movers.h"
#include "annotation/mpoint.h"
#include "annotation/text.h"
#include "bracing/brace.h"
#include "bracing/brace_mover.h"
#include "commands/cmd_arc.h"
#include "commands/cmd_circle.h"
#include "commands/cmd_help_lines.h"
#include "commands/cmd_line.h"
#include "commands/cmd_move_multi.h"
#include "commands/cmd_rectangle.h"
#include "commands/cmd_sel.h"
#include "commands/cmd_split_circle.h"
#include "commands/cmd_symbol.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/meas_obj.h"
#include "platform/keys.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

class DragCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_nParts = CRCmdSplitCircle::s_nParts;
    Doc().m_nCoordMode = 0;
    m_pView->m_ShowMode.vSetValue(SHOW_HELP_GEOMETRY, 1);
    m_pView->m_ShowMode.vSetValue(SHOW_DIMENSION_LINES, 1);
    m_pView->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
    Engine().bOnCommand(ID_CMD_SELECT);
  }
  void TearDown() override {
    CRCmdSplitCircle::s_nParts = m_nParts;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vNumber(const QString& s) {
    Type(s);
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
  // A horizontal dimension line over the start points of two short lines at
  // (x0, y) and (x1, y), its line at yLine.
  CRMLine* AddDim(double x0, double x1, double y, double yLine) {
    auto* pDim = new CRMLine;
    pDim->m_nDirection = 2;
    for (double x : {x0, x1}) {
      auto* pLine = new CRLine(CGPoint(x, y), CGPoint(x + 10, y - 100));
      pLine->vAdd(&Doc());
      pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(pLine, 1)));
    }
    pDim->vPlaceAt(CGPoint((x0 + x1) / 2, yLine));
    pDim->vUpdate();
    pDim->vAdd(&Doc());
    return pDim;
  }
  static double dLineY(const CRMLine* p) {
    CGPoint m;
    p->vGetMidPnt(m);
    return m.y;
  }

  FnAddUndo m_pOldUndo = nullptr;
  short m_nParts = 2;
};

// The circle handed over is divided between the two typed points into the
// typed number of parts, which the next division offers; without a help
// circle among the objects, or after Esc, nothing changes.
TEST_F(DragCommandTest, ACircleIsDividedBetweenTwoPointsIntoTheTypedParts) {
  auto* pCircle = new CRHelpCircle(CGPoint(0, 0), 2000);
  pCircle->vAdd(&Doc());
  struct Case {
    const char* pszName;
    bool bCircle;    // the circle is among the objects handed over
    bool bEscape;    // Esc at the number of parts
    QString sParts;  // typed (empty: the default)
    bool bDivided;   // one undo step, the circle divided
    short nDefault;  // parts offered next
  };
  for (const Case& c : {Case{"typed 6", true, false, "6", true, 6}, Case{"the default", true, false, "", true, 6},
                        Case{"Esc", true, true, "3", false, 6}, Case{"no circle", false, false, "4", false, 4}}) {
    SCOPED_TRACE(c.pszName);
    pCircle->m_DivAngles.RemoveAll();
    const int nUndoBefore = nUndo();
    auto* pLine = new CRLine(CGPoint(5000, 5000), CGPoint(6000, 5000));
    pLine->vAdd(&Doc());
    Sel().Add(c.bCircle ? static_cast<CRObject*>(pCircle) : pLine);
    Post(ID_SPLIT_CIRCLE);
    Run();
    auto* pCmd = dynamic_cast<CRCmdSplitCircle*>(Cmd());
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(pCmd->m_pCircle, c.bCircle ? pCircle : nullptr);
    EXPECT_EQ(Sel().GetSize(), 0) << "the objects are handed over";
    EXPECT_FALSE(pCmd->bAllowUndo());
    vPoint(2000, 0);
    vPoint(0, 2000);
    if (c.bEscape) {
      // Esc at a later step asks for the first point again; at the first it leaves.
      Type(c.sParts);
      Escape();
      Run();
      EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdSplitCircle::EStep::kFirst));
      Escape();
      Run();
    } else {
      vNumber(c.sParts);
    }
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "the command has ended";
    EXPECT_EQ(nUndo(), nUndoBefore + (c.bDivided ? 1 : 0));
    if (c.bDivided) {
      // A quarter of the circle in six parts: 15 degrees apart from 0 on.
      ASSERT_EQ(pCircle->m_DivAngles.GetSize(), 7);
      EXPECT_NEAR(pCircle->m_DivAngles[1], 15.0, 1e-9);
      EXPECT_NEAR(pCircle->m_DivAngles[6], 90.0, 1e-9);
    } else {
      EXPECT_EQ(pCircle->m_DivAngles.GetSize(), 0);
    }
    EXPECT_EQ(CRCmdSplitCircle::s_nParts, c.nDefault);
  }
}

// A number of no parts is asked again; a right click changes nothing.
TEST_F(DragCommandTest, ANumberOfNoPartsIsAskedAgain) {
  auto* pCircle = new CRHelpCircle(CGPoint(0, 0), 2000);
  pCircle->vAdd(&Doc());
  Sel().Add(pCircle);
  Post(ID_SPLIT_CIRCLE);
  Run();
  vPoint(2000, 0);
  vRightClick(CGPoint(-5000, -5000));
  vPoint(-2000, 0);
  auto* pCmd = dynamic_cast<CRCmdSplitCircle*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdSplitCircle::EStep::kParts));
  vNumber("0");
  EXPECT_EQ(Cmd(), pCmd) << "still asking";
  EXPECT_EQ(pCircle->m_DivAngles.GetSize(), 0);
  vNumber("2");
  // Opposite points: the half circle in two parts, the other half as well.
  EXPECT_EQ(pCircle->m_DivAngles.GetSize(), 5);
}

// A dimension line dragged to a point it takes moves by the drag; dropped
// where it cannot lie, onto another dimension line of its direction, it
// lands on that line. Esc during a drag puts it back; Esc before a press
// leaves the command.
TEST_F(DragCommandTest, DimensionLinesAreDraggedAndDroppedOntoOthers) {
  CRMLine* pA = AddDim(0, 6000, 0, -1500);
  CRMLine* pB = AddDim(4000, 10000, -4000, -3000);
  Redraw();
  Post(ID_MOVE_MULTI_MLINE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdMoveMultMLine*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  EXPECT_TRUE(pCmd->bAllowUndo());
  int nUndoBefore = nUndo();

  // A press beside every line starts nothing.
  Press(CGPoint(3000, 5000));
  Run();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveMulti::EStep::kPress));
  Release(CGPoint(3000, 5000));
  Run();

  // A plain drag within its own span.
  Press(CGPoint(3000, -1500));
  Run();
  ASSERT_EQ(pCmd->m_pObj, pA);
  EXPECT_FALSE(pCmd->bAllowUndo()) << "no undo while a line is held";
  Move(CGPoint(3000, -2000), Qt::LeftButton);
  Release(CGPoint(3000, -2500));
  Run();
  EXPECT_NEAR(dLineY(pA), -2500, 30);
  EXPECT_EQ(nUndo(), ++nUndoBefore);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveMulti::EStep::kPress)) << "the next line at once";

  // Beyond its own span, onto B: it lands exactly on B's line.
  Redraw();
  Press(CGPoint(3000, dLineY(pA)));
  Run();
  ASSERT_EQ(pCmd->m_pObj, pA);
  Release(CGPoint(8000, -3000));
  Run();
  EXPECT_NEAR(dLineY(pA), -3000, 1e-6);
  EXPECT_EQ(nUndo(), ++nUndoBefore);

  // Esc while dragging puts it back and waits for the next press.
  Redraw();
  const double dBefore = dLineY(pB);
  Press(CGPoint(7000, dBefore));
  Run();
  ASSERT_EQ(pCmd->m_pObj, pB);
  Move(CGPoint(7000, dBefore - 2000), Qt::LeftButton);
  Escape();
  Run();
  EXPECT_NEAR(dLineY(pB), dBefore, 1e-6);
  EXPECT_EQ(nUndo(), nUndoBefore);
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveMulti::EStep::kPress));
  Release(CGPoint(7000, dBefore - 2000));
  Run();
  EXPECT_NEAR(dLineY(pB), dBefore, 1e-6) << "the release after Esc moves nothing";

  // A right click changes nothing; Esc before a press leaves.
  vRightClick(CGPoint(-8000, 8000));
  EXPECT_EQ(nUndo(), nUndoBefore);
  Escape();
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

// A dragged text lines up with the vertical or the horizontal through
// another text's position once the cursor has passed over that text, as long
// as it stays within the pick distance of that line; with Ctrl held it goes
// exactly where it is dropped.
TEST_F(DragCommandTest, ATextLinesUpWithAnotherTextItPassedUnlessCtrlIsHeld) {
  m_pView->m_ShowMode.vSetValue(SHOW_TEXTS, 1);
  auto vAddText = [&](const CGPoint& at, const char* psz) {
    auto* p = new CRText;
    p->m_sText = psz;
    p->m_pntPos = at;
    p->m_bHeightOnPaper = 0;
    p->m_dHeight = 400;
    p->vAdd(&Doc());
    return p;
  };
  CRText* pFixed = vAddText(CGPoint(0, 0), "FIXED");
  struct Case {
    const char* pszWhat;
    bool bCtrl;
    CGPoint drop;      // relative to the fixed text
    CGPoint expected;  // where the dragged text's position ends
  };
  const Case cases[] = {
      {"near the vertical", false, CGPoint(150, -3000), CGPoint(0, -3000)},
      {"near the horizontal", false, CGPoint(-3000, 120), CGPoint(-3000, 0)},
      {"Ctrl held: no alignment", true, CGPoint(150, -3000), CGPoint(150, -3000)},
      {"beyond the pick distance of both lines", false, CGPoint(-5000, -4000), CGPoint(-5000, -4000)},
  };
  for (const Case& c : cases) {
    CRText* pMoved = vAddText(CGPoint(-6000, 5000), "MOVED");
    Redraw();
    Post(ID_MOVE_SYMBOL);
    Run();
    auto* pCmd = dynamic_cast<CRCmdMoveSymb*>(Cmd());
    ASSERT_NE(pCmd, nullptr) << c.pszWhat;
    const int nUndoBefore = nUndo();
    const double dPick = CRMoveText::dTextPickDistance(pMoved->pGetDoc());
    ASSERT_GT(dPick, 300) << c.pszWhat;
    ASSERT_LT(dPick, 3000) << c.pszWhat;
    if (c.bCtrl) m_keys.insert(VK_CONTROL);
    // The text is held at its position; the cursor passes over the fixed
    // text's first letters, then goes to the drop point.
    const CGPoint grip(-6000 + 100, 5000 - 200);
    Press(grip);
    Run();
    ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kRelease)) << c.pszWhat;
    Move(CGPoint(100, -200), Qt::LeftButton);
    const CGPoint drop = c.drop + CGPoint(100, -200);
    Move(drop, Qt::LeftButton);
    Release(drop);
    Run();
    m_keys.erase(VK_CONTROL);
    // A pixel is about 26 model units: the free coordinates are as near as the mouse gets.
    const bool bOnVertical = c.expected.x == 0 && !c.bCtrl;
    const bool bOnHorizontal = c.expected.y == 0 && !c.bCtrl;
    EXPECT_NEAR(pMoved->m_pntPos.x, c.expected.x, bOnVertical ? 1e-9 : 40) << c.pszWhat;
    EXPECT_NEAR(pMoved->m_pntPos.y, c.expected.y, bOnHorizontal ? 1e-9 : 40) << c.pszWhat;
    EXPECT_EQ(nUndo(), nUndoBefore + 1) << c.pszWhat;
    EXPECT_TRUE(pFixed->m_pntPos.bSame2D(CGPoint(0, 0))) << c.pszWhat;
    Escape();
    Run();
    pMoved->nDelete(&Doc());
  }
}

// The alignment is one-sided: a line turned up to 1 degree counter-clockwise
// from the target lands on it, one turned clockwise does not.
TEST(MoveMultiAlign, OnlyALineTurnedSlightlyCounterClockwiseLandsOnTheTarget) {
  class CAngled : public CRObject {
   public:
    CAngled(double a, const CGPoint& p) : m_a(a), m_p(p) {}
    double dGetAngle() const override { return m_a; }
    void vGetMidPnt(CGPoint& pnt) const override { pnt = m_p; }
    double m_a;
    CGPoint m_p;
  };
  const CAngled target(0, CGPoint(5000, -3000));
  struct Case {
    double dPicked;
    bool bAligned;
  };
  for (const Case& c : {Case{0, true}, Case{0.5, true}, Case{1.0, true}, Case{1.5, false}, Case{-0.5, false},
                        Case{180, false}, Case{360.5, true}}) {
    const CAngled picked(c.dPicked, CGPoint(1000, 0));
    CGPoint out;
    EXPECT_EQ(CRCmdMoveMulti::bAlignOnTarget(picked, CGPoint(1000, 0), target, out), c.bAligned) << c.dPicked;
    if (c.bAligned && c.dPicked == 0) {
      EXPECT_NEAR(out.x, 1000, 1e-9);
      EXPECT_NEAR(out.y, -3000, 1e-9);
    }
  }
}

// The drawing and dragging commands of the Build and Edit menus, and the
// editing commands on a selection, each driven with a click, a typed point,
// a right click or nothing: none of this input alone makes an object or an
// undo step or ends the command; Esc (once more after a point was taken)
// leads back to the selection command with the project unchanged.
TEST_F(DragCommandTest, EachCommandTakesAClickATypedPointARightClickAndEsc) {
  CRMLine* pDim = AddDim(0, 6000, 0, -1500);
  auto* pCircle = new CRHelpCircle(CGPoint(0, 0), 2000);
  pCircle->vAdd(&Doc());
  auto* pLine = new CRLine(CGPoint(-3000, 4000), CGPoint(3000, 4000));
  pLine->vAdd(&Doc());
  struct Tool {
    UINT nID;
    CRObject* pSelected;  // handed over with the selection, or null
  };
  const Tool tools[] = {
      {ID_DRAW_LINES, nullptr},         {ID_DRAW_LINE, nullptr},
      {ID_DRAW_RECTANGLE, nullptr},     {ID_DRAW_IMAGE_RECT, nullptr},
      {ID_DRAW_ARC, nullptr},           {ID_HELP_CIRCLE, nullptr},
      {ID_HELP_CIRCLE_2PNT, nullptr},   {ID_HELP_CIRCLE_3PNT, nullptr},
      {ID_CMD_MLINE, nullptr},          {ID_MOVE_MULTI_MLINE, nullptr},
      {ID_MOVE_SURFACE_ARROW, nullptr}, {ID_MOVE_SYMBOL, nullptr},
      {ID_MOVE_TRUSS_MARK, nullptr},    {ID_EDIT_MOVE, pLine},
      {ID_SPLIT_CIRCLE, pCircle},
  };
  const auto nObjects = [&]() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    return all.GetSize() + Doc().pGetMLineAr()->GetSize() + Doc().pGetTrussAr()->GetSize();
  };
  const auto bRunning = [&](UINT nID) { return Cmd() && Cmd()->nGetID() == nID && !Cmd()->bEnded(); };
  enum class EInput { kClick, kTyped, kRightClick, kNothing };
  for (const Tool& tool : tools) {
    for (EInput eInput : {EInput::kClick, EInput::kTyped, EInput::kRightClick, EInput::kNothing}) {
      SCOPED_TRACE(::testing::Message() << "command " << tool.nID << ", input " << static_cast<int>(eInput));
      Engine().vSetCommand(nullptr);
      Post(ID_CMD_CANCEL);
      Run();
      Redraw();
      if (tool.pSelected) Sel().Add(tool.pSelected);
      ASSERT_TRUE(Engine().bIsEnabled(tool.nID));
      Post(tool.nID);
      Run();
      ASSERT_TRUE(bRunning(tool.nID));
      const int nUndoBefore = nUndo();
      const int nBefore = nObjects();
      const double dDimY = dLineY(pDim);
      switch (eInput) {
        case EInput::kClick:
          Click(CGPoint(-4000, -3000));
          Run();
          break;
        case EInput::kTyped:
          vPoint(1000, 1000);
          break;
        case EInput::kRightClick:
          vRightClick(CGPoint(2000, 2000));
          break;
        case EInput::kNothing:
          break;
      }
      EXPECT_TRUE(bRunning(tool.nID)) << "one input never ends a command";
      EXPECT_EQ(nObjects(), nBefore) << "one input makes nothing";
      EXPECT_EQ(nUndo(), nUndoBefore);
      for (int n = 0; n < 2 && bRunning(tool.nID); ++n) {
        Escape();
        Run();
      }
      EXPECT_FALSE(bRunning(tool.nID)) << "Esc leads back to the selection command";
      ASSERT_NE(Cmd(), nullptr);
      EXPECT_EQ(Cmd()->nGetID(), static_cast<UINT>(ID_CMD_SELECT));
      EXPECT_EQ(nObjects(), nBefore);
      EXPECT_EQ(nUndo(), nUndoBefore) << "an abandoned object leaves no undo step";
      EXPECT_EQ(pLine->m_pntStart.x, -3000) << "nothing moved";
      EXPECT_EQ(pCircle->m_DivAngles.GetSize(), 0);
      EXPECT_EQ(dLineY(pDim), dDimY);
    }
  }
}

// A brace label dragged by the symbol command slides along the brace to the
// foot of the drop point; the drop is one undo step, Esc during the drag
// puts the label back.
TEST_F(DragCommandTest, ABraceLabelSlidesAlongItsBrace) {
  m_pView->m_ShowMode.vSetValue(SHOW_BRACING, 1);
  m_pView->m_ShowMode.vSetValue(SHOW_BRACING_ALL_TYPES, 1);
  auto* pBrace = new CRBrace(&Doc(), 0, CGPoint(0, 0), CGPoint(4000, 0));
  pBrace->vAdd(&Doc());
  ASSERT_FALSE(pBrace->sGetName().IsEmpty());
  {
    std::unique_ptr<CGMoveObject> p(pBrace->pCreateSymbMover(CGPoint(2000, 0)));
    auto* pMover = dynamic_cast<CRMoveBrace*>(p.get());
    ASSERT_NE(pMover, nullptr);
    const CGPoint at = pMover->pntLabelAt(CGPoint(500, 900));
    EXPECT_NEAR(at.x, 2500, 1e-9);
    EXPECT_NEAR(at.y, 0, 1e-9) << "on the brace, however far aside the cursor";
    pMover->vSetDefault();
    EXPECT_NEAR(pBrace->pntGetMarkOffset().dLength2D(), 0, 1e-9);
  }
  Redraw();
  Post(ID_MOVE_SYMBOL);
  Run();
  auto* pCmd = dynamic_cast<CRCmdMoveSymb*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  Press(CGPoint(2000, 0));
  Run();
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kRelease)) << "the label is picked";
  Move(CGPoint(2300, 400), Qt::LeftButton);
  Release(CGPoint(2600, 800));
  Run();
  EXPECT_NEAR(pBrace->pntGetMarkOffset().x, 600, 30);
  EXPECT_NEAR(pBrace->pntGetMarkOffset().y, 800, 30);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);

  Redraw();
  const CGPoint before = pBrace->pntGetMarkOffset();
  Press(CGPoint(2600, 0));
  Run();
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kRelease));
  Move(CGPoint(3500, 0), Qt::LeftButton);
  Escape();
  Run();
  EXPECT_NEAR(pBrace->pntGetMarkOffset().x, before.x, 1e-9);
  EXPECT_NEAR(pBrace->pntGetMarkOffset().y, before.y, 1e-9);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
}

// A group object dragged by the symbol command takes its members along; Esc
// during the drag puts them back.
TEST_F(DragCommandTest, AGroupObjectIsDraggedWithItsMembers) {
  auto* pLine = new CRLine(CGPoint(-8000, -8000), CGPoint(-5000, -8000));
  auto* pGroup = new CRGroupObject;
  pGroup->vAddMember(pLine, FALSE);
  pGroup->vAdd(&Doc());
  Redraw();
  Post(ID_MOVE_SYMBOL);
  Run();
  auto* pCmd = dynamic_cast<CRCmdMoveSymb*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  Press(CGPoint(-6500, -8000));
  Run();
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kRelease)) << "the group is picked";
  Move(CGPoint(-6000, -7500), Qt::LeftButton);
  Release(CGPoint(-5500, -7000));
  Run();
  CGPoint a, b;
  pLine->vGetPnts(a, b);
  EXPECT_NEAR(a.x, -7000, 30);
  EXPECT_NEAR(a.y, -7000, 30);
  EXPECT_NEAR(b.x - a.x, 3000, 1e-6) << "moved, not stretched";
  EXPECT_EQ(nUndo(), nUndoBefore + 1);

  Redraw();
  const CGPoint before = a;
  Press(CGPoint(a.x + 1500, a.y));
  Run();
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kRelease));
  Move(CGPoint(a.x + 3000, a.y + 2000), Qt::LeftButton);
  Escape();
  Run();
  pLine->vGetPnts(a, b);
  EXPECT_NEAR(a.x, before.x, 1e-6);
  EXPECT_NEAR(a.y, before.y, 1e-6);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
}

}  // namespace
}  // namespace cmdtest
