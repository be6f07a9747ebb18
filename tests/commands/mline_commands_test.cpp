// The dimension-line, measure-point and module-line commands driven through
// the view: measure points clicked on truss ends and caught by a window, the
// kind from the settings file, the line placed by a click, Enter, Esc and the
// right button. Each finished line is one undo step.
#include <QString>

#include "annotation/mline.h"
#include "annotation/module_line.h"
#include "commands/cmd_mline.h"
#include "commands/cmd_sel.h"
#include "commands/context_menu.h"
#include "document/numbered_settings.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

// The fixture sets up two parallel trusses, A along y 0 and B along y 3000, both from x 0 to 6000,
// so the four truss ends are known places to snap to. Its helpers send one input and then call
// Run(), so an assertion after a helper looks at the command's state once that input has been
// handled.
class MLineCommandTest : public CommandHarness {
 protected:
  // The base comes first because Doc() and AddTruss need its document. The settings names are
  // saved before they are replaced, and the replacement points at a file in the test's own folder,
  // so writing a kind leaves the program's own settings alone.
  void SetUp() override {
    CommandHarness::SetUp();
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_dir / "program.ini").c_str());
    vSetAppIniNames(names);
    // The hook passes undo requests on to the document, which is what makes nUndo() grow. The hook
    // that was set before is returned and kept for TearDown.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    // These options are static and outlive a test, so their values are kept here and put back in
    // TearDown. With both at 0 the commands run without their dialogs.
    m_nOption = CRCmdMLine::s_bOption;
    m_nModuleOption = CRCmdModuleLine::s_bOption;
    CRCmdMLine::s_bOption = 0;
    CRCmdModuleLine::s_bOption = 0;
    Doc().m_nCoordMode = 0;
    m_pA = AddTruss(CGPoint(0, 0), CGPoint(6000, 0), "A");
    m_pB = AddTruss(CGPoint(0, 3000), CGPoint(6000, 3000), "B");
    Redraw();
  }
  // The settings names go back last, after the base teardown, so anything that reads settings
  // while the harness closes still sees the test's file.
  void TearDown() override {
    CRCmdMLine::s_bOption = m_nOption;
    CRCmdModuleLine::s_bOption = m_nModuleOption;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
    vSetAppIniNames(m_saved);
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  int nLines() { return Doc().pGetMLineAr()->GetSize(); }
  CRMLine* Line(int i) { return Doc().pGetMLineAr()->pGetLine(i); }
  // To count for a line, this has to run before the picks are ended with Enter; the tests call it
  // before Start().
  void vSetKind(int nKind) { bWriteIniInt("Settings", "DimLineType", nKind, sGetProgramIni()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  void vEnter() {
    Enter();
    Run();
  }
  void vEscape() {
    Escape();
    Run();
  }
  void vRightClick(const CGPoint& pnt) {
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }
  // Types the pair as text, for example "0,-2000". QString::arg writes a double with six
  // significant digits, so longer coordinates would arrive rounded.
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  // Gives null if another command is current afterwards, so callers assert on the result before
  // using it.
  CRCmdMLine* Start() {
    Post(ID_CMD_MLINE);
    Run();
    return dynamic_cast<CRCmdMLine*>(Cmd());
  }

  CTempFolder m_dir;
  CRAppIniNames m_saved;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nOption = 1;
  int m_nModuleOption = 1;
  CRTruss* m_pA = nullptr;
  CRTruss* m_pB = nullptr;
};

TEST_F(MLineCommandTest, TwoClickedPointsEnterAndAPlacingClickMakeOneLine) {
  vSetKind(1);
  CRCmdMLine* pCmd = Start();
  ASSERT_NE(pCmd, nullptr);
  // Read just before the picks, so the later comparison counts the steps this line adds and not
  // those the setup may have left.
  const int nUndoBefore = nUndo();
  vClick(CGPoint(0, 0));
  vClick(CGPoint(6000, 0));
  ASSERT_EQ(pCmd->m_aMarks.GetSize(), 2) << "each snapped click is marked";
  EXPECT_FALSE(pCmd->bAllowUndo()) << "no undo while points are picked";
  // Enter ends the picking. Both points have y 0, so the command goes straight to placing, and the
  // project still has no line until the next click.
  vEnter();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMLine::EStep::kPlace))
      << "a horizontal chain needs no align points";
  EXPECT_EQ(nLines(), 0);
  vClick(CGPoint(3000, -1500));
  ASSERT_EQ(nLines(), 1);
  EXPECT_EQ(Line(0)->m_arrMPoints.size(), 2u);
  EXPECT_EQ(Line(0)->m_nType, 1);
  EXPECT_EQ(nUndo(), nUndoBefore + 1) << "one undo step per line";
  EXPECT_EQ(Cmd(), pCmd) << "the next line starts";
  EXPECT_TRUE(pCmd->m_aMarks.IsEmpty());
  EXPECT_TRUE(Doc().m_bUndoAllowed);
}

TEST_F(MLineCommandTest, PickingAPointTwiceDropsItAndAClickOnNothingIsIgnored) {
  CRCmdMLine* pCmd = Start();
  ASSERT_NE(pCmd, nullptr);
  vClick(CGPoint(0, 0));
  vClick(CGPoint(-20000, 9000));  // nothing there to snap to
  EXPECT_EQ(pCmd->m_pMLine->m_arrMPoints.size(), 1u);
  // A pick at a point already in the list takes it out again, so the count goes 1, then 0.
  vClick(CGPoint(0, 0));
  EXPECT_TRUE(pCmd->m_pMLine->m_arrMPoints.empty()) << "the second pick at the same point removes it";
  vEnter();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMLine::EStep::kPress)) << "Enter without points does nothing";
}

// The window spans x -1000 to 1000 and y -1000 to 4000. It holds the ends (0, 0) and (0, 3000),
// while the right ends at x 6000 stay outside, hence two points.
TEST_F(MLineCommandTest, AWindowCatchesTheTrussEndsInside) {
  CRCmdMLine* pCmd = Start();
  ASSERT_NE(pCmd, nullptr);
  // A window around the left ends of both trusses.
  Drag(CGPoint(-1000, -1000), CGPoint(1000, 4000));
  EXPECT_EQ(pCmd->m_pMLine->m_arrMPoints.size(), 2u);
  EXPECT_EQ(pCmd->m_aMarks.GetSize(), 2);
  // The same window again toggles them out.
  Drag(CGPoint(-1000, -1000), CGPoint(1000, 4000));
  EXPECT_TRUE(pCmd->m_pMLine->m_arrMPoints.empty());
}

TEST_F(MLineCommandTest, TheKindFromTheSettingsFileMustFitThePoints) {
  struct Case {
    int nIni;
    std::vector<CGPoint> picks;
    short nKind;
  };
  // Kind 6 stays with one point but becomes 1 with two; kind 3 stays with two points; kind 5 with
  // two points becomes 1.
  for (const Case& c : {Case{6, {CGPoint(0, 0)}, 6}, Case{6, {CGPoint(0, 0), CGPoint(6000, 0)}, 1},
                        Case{3, {CGPoint(0, 0), CGPoint(6000, 0)}, 3}, Case{5, {CGPoint(0, 0), CGPoint(6000, 0)}, 1}}) {
    vSetKind(c.nIni);
    CRCmdMLine* pCmd = Start();
    ASSERT_NE(pCmd, nullptr);
    for (const CGPoint& p : c.picks) vClick(p);
    vEnter();
    ASSERT_NE(pCmd->m_pMLine, nullptr);
    EXPECT_EQ(pCmd->m_pMLine->m_nType, c.nKind) << "settings kind " << c.nIni << " with " << c.picks.size();
    // The first Esc drops the line being built, the second leaves the command, so the next case
    // begins with a fresh one that meets the newly written kind.
    vEscape();
    vEscape();
    EXPECT_EQ(dynamic_cast<CRCmdMLine*>(Cmd()), nullptr);
    Run();
  }
  EXPECT_EQ(nLines(), 0);
  // The last case wrote 5 and the command worked with 1. Finding 5 still in the file shows that
  // the replaced kind stays with the line.
  EXPECT_EQ(nGetIniInt("Settings", "DimLineType", 0, sGetProgramIni()), 5)
      << "without the dialog the kind is not written";
}

TEST_F(MLineCommandTest, EscDropsTheLineBeingBuiltThenLeavesRightClickChangesNothing) {
  CRCmdMLine* pCmd = Start();
  ASSERT_NE(pCmd, nullptr);
  vClick(CGPoint(0, 0));
  vRightClick(CGPoint(-9000, -9000));
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_EQ(pCmd->m_pMLine->m_arrMPoints.size(), 1u) << "a right click keeps the picks";
  vClick(CGPoint(6000, 0));
  vEnter();
  // Enter has moved the command on to placing, so this Esc is tested there: it drops the picks but
  // keeps the command.
  vEscape();
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_TRUE(pCmd->m_pMLine->m_arrMPoints.empty()) << "Esc starts a new, empty line";
  EXPECT_TRUE(pCmd->m_aMarks.IsEmpty());
  vEscape();
  EXPECT_EQ(dynamic_cast<CRCmdMLine*>(Cmd()), nullptr) << "Esc on an empty line leaves";
  EXPECT_EQ(nLines(), 0);
}

// A dimension line over the two ends of truss A, made by the command.
class EditMeasTest : public MLineCommandTest {
 protected:
  // After the placing click the command waits with a new, empty line, so a single Esc leaves it.
  // If the final ASSERT fails, googletest skips the test body, and Line(0) is not touched there.
  void SetUp() override {
    MLineCommandTest::SetUp();
    vSetKind(1);
    Start();
    vClick(CGPoint(0, 0));
    vClick(CGPoint(6000, 0));
    vEnter();
    vClick(CGPoint(3000, -1500));
    vEscape();
    Run();
    ASSERT_EQ(nLines(), 1);
    Redraw();
  }
  // The command gets its line through the selection, so the line has to be added before the id is
  // posted.
  CRCmdEditMeas* StartEdit() {
    Sel().Add(Line(0));
    Post(ID_EDIT_MEASURE_POINTS);
    Run();
    return dynamic_cast<CRCmdEditMeas*>(Cmd());
  }
};

TEST_F(EditMeasTest, PointsAddedByAClickAndAWindowApplyAsOneUndoStep) {
  const int nUndoBefore = nUndo();
  CRCmdEditMeas* pCmd = StartEdit();
  ASSERT_NE(pCmd, nullptr);
  EXPECT_EQ(Sel().GetSize(), 0) << "the line was taken out of the selection";
  EXPECT_EQ(pCmd->m_aPoints.GetSize(), 2);
  // The right end of B is not yet in the line, so the click adds it: 2 points become 3.
  vClick(CGPoint(6000, 3000));
  EXPECT_EQ(pCmd->m_aPoints.GetSize(), 3);
  // This window starts at y 2000, so it catches B's left end at (0, 3000) and leaves out A's at
  // (0, 0), which is already in the line and would be toggled out.
  Drag(CGPoint(-1000, 2000), CGPoint(1000, 4000));
  EXPECT_EQ(pCmd->m_aPoints.GetSize(), 4);
  vEnter();
  // The edit works on the command's own m_aPoints; Enter is what carries the four points over to
  // the line.
  EXPECT_EQ(Line(0)->m_arrMPoints.size(), 4u);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

TEST_F(EditMeasTest, EscKeepsTheOldPointsAndEditingDownToOnePointDeletesTheLine) {
  CRCmdEditMeas* pCmd = StartEdit();
  ASSERT_NE(pCmd, nullptr);
  vClick(CGPoint(6000, 3000));
  vEscape();
  Run();
  EXPECT_EQ(Line(0)->m_arrMPoints.size(), 2u) << "Esc leaves the line as it was";
  pCmd = StartEdit();
  ASSERT_NE(pCmd, nullptr);
  // This point belongs to the line already, so the click removes it and one point is left.
  vClick(CGPoint(6000, 0));
  EXPECT_EQ(pCmd->m_aPoints.GetSize(), 1);
  vEnter();
  EXPECT_EQ(nLines(), 0) << "a line with one point left is deleted";
}

TEST_F(MLineCommandTest, AModuleLineByTwoPointsIsLabelledAndIdenticalPointsMakeNone) {
  Post(ID_BUILD_MODULE_LINE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdModuleLine*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  vPoint(0, -2000);
  EXPECT_EQ(pCmd->m_bBand, 1) << "the band follows from the first point";
  vPoint(0, -2000);
  EXPECT_EQ(Doc().pGetModuleLineAr()->GetSize(), 0) << "two identical points make nothing";
  vPoint(0, -2000);
  vPoint(8000, -2000);
  ASSERT_EQ(Doc().pGetModuleLineAr()->GetSize(), 1);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  // A vertical line by clicks, after the horizontal one by typed points. The labels below show the
  // two directions counted apart: "A" for the horizontal, "1" for the vertical.
  vClick(CGPoint(-500, -6000));
  vClick(CGPoint(-500, 5000));
  ASSERT_EQ(Doc().pGetModuleLineAr()->GetSize(), 2);
  EXPECT_EQ(Doc().pGetModuleLineAr()->GetAt(0)->m_sLabel, "A");
  EXPECT_EQ(Doc().pGetModuleLineAr()->GetAt(1)->m_sLabel, "1");
  EXPECT_EQ(Cmd(), pCmd) << "the next module line is asked for";
  vPoint(100, 100);
  vEscape();
  EXPECT_EQ(Cmd(), pCmd) << "Esc after the first point starts the line again";
  vEscape();
  EXPECT_EQ(dynamic_cast<CRCmdModuleLine*>(Cmd()), nullptr);
  EXPECT_EQ(Doc().pGetModuleLineAr()->GetSize(), 2);
}

}  // namespace
}  // namespace cmdtest
