// The commands that lay truss macros, driven through the plan view with the
// truss-macro dialog answered by a script and a macro that fulfils the
// contract: the truss-plane command (32839) on clicked roof surfaces, and
// the floor-macro command (33335) on a support line and a side point.
#include <memory>

#include "building/cmd_floor_macro.h"
#include "building/cmd_truss_macro.h"
#include "commands/build_tools.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "dialogs/truss_macro_dlg.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "platform/qt/dialog.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/test_truss_macro.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

using testmacro::CMacroLog;
using testmacro::CTestMacroRegistry;
using testmacro::CTestTrussMacro;

class TrussMacroCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    CRTrussMacroDlg::m_nLastChosen = 0;
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pRegistry = std::make_unique<CTestMacroRegistry>(
        m_log, std::vector<CTestMacroRegistry::CEntry>{{61001, 1, false}, {61002, 2, false}});
  }
  void TearDown() override {
    m_pRegistry.reset();
    pSetAddUndoHook(m_pOldUndo);
    CRTrussMacroDlg::m_nLastChosen = 0;
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  int nTrusses() { return Doc().pGetTrussAr()->GetSize(); }
  // The next truss-macro dialog is closed with the button, on the macro shown first.
  void vAnswerDialog(int nButton = IDOK) {
    m_dialogs.vQueue([nButton](CDialog& d) { d.OnCommand(nButton); });
  }
  // A roof plane of 10 x 8 m with one surface rising from its south side; its
  // arrow is what a click on the surface meets.
  CRRoofSurface* AddRoof() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    CRRoofSurface* s = pPlane->pAddSurface(pPlane->pGetLineAt(0), 45);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
    s->vUpdate();
    m_pView->m_ShowMode.vSetValue(SHOW_ROOF_SURFACES, 1);
    m_pView->m_ShowMode.vSetValue(SHOW_ROOF_ARROWS, 1);
    Redraw();
    return s;
  }
  static CGPoint ArrowOf(const CRRoofSurface& s) {
    const CGPoint& a = s.m_aPitchSymbol[0];
    const CGPoint& b = s.m_aPitchSymbol[4];
    return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
  }
  void vTyped(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString::Formatted("%g,%g", p.x, p.y)));
    Run();
  }

  CMacroLog m_log;
  std::unique_ptr<CTestMacroRegistry> m_pRegistry;
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
  FnAddUndo m_pOldUndo = nullptr;
};

TEST_F(TrussMacroCommandTest, TheToolsOfTheMacroCommandsAreOffered) {
  for (UINT nID : {UINT(ID_BUILD_TRUSS_MACRO), UINT(ID_BUILD_FLOOR_MACRO)}) {
    SCOPED_TRACE(nID);
    EXPECT_TRUE(Engine().bIsEnabled(nID));
    EXPECT_TRUE(Engine().Commands().sGetDisabledReason(nID).IsEmpty());
  }
}

TEST_F(TrussMacroCommandTest, ACancelledDialogEndsEitherCommandWithoutChanges) {
  for (UINT nID : {UINT(ID_CMD_TRUSS_PLANE), UINT(ID_BUILD_FLOOR_MACRO)}) {
    SCOPED_TRACE(nID);
    vAnswerDialog(IDCANCEL);
    Post(nID);
    Run();
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
    EXPECT_EQ(nTrusses(), 0);
    EXPECT_EQ(nUndo(), 0);
  }
}

// Each clicked surface gets the macro's trusses as one undo step; the command
// waits for the next surface; a surface the macro refuses, with no points to
// enter by hand, changes nothing and asks nothing (an unexpected question
// would find no scripted answer); Esc ends the command.
TEST_F(TrussMacroCommandTest, TheMacroIsLaidOnEachClickedSurface) {
  CRRoofSurface* s = AddRoof();
  ASSERT_GE(s->m_aPitchSymbol.GetSize(), 5);
  vAnswerDialog();
  Post(ID_CMD_TRUSS_PLANE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdTrussPlane*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  ASSERT_NE(pCmd->m_pMacro, nullptr);
  EXPECT_EQ(pCmd->m_pMacro->nGetNameId(), 61001);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdTrussPlane::EStep::kSurface));
  // Beside every surface: nothing.
  Click(CGPoint(-6000, -6000));
  Run();
  EXPECT_EQ(nTrusses(), 0);
  Click(ArrowOf(*s));
  Run();
  EXPECT_EQ(nTrusses(), 2);
  ASSERT_EQ(m_log.surfaces.size(), 1u);
  EXPECT_EQ(m_log.surfaces[0], s);
  EXPECT_EQ(nUndo(), 1);
  EXPECT_EQ(Cmd(), pCmd);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdTrussPlane::EStep::kSurface));
  EXPECT_FALSE(pCmd->m_bFirstBuild);

  static_cast<CTestTrussMacro&>(*pCmd->m_pMacro).m_bAccept = false;
  Redraw();
  Click(ArrowOf(*s));
  Run();
  EXPECT_EQ(nTrusses(), 2);
  EXPECT_EQ(nUndo(), 1);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdTrussPlane::EStep::kSurface));

  Escape();
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

// A macro bound to create that makes nothing has failed: its undo point is
// dropped and, with points to enter by hand, the user is asked; No leaves the
// surface pick as it was.
TEST_F(TrussMacroCommandTest, AFailedBuildDropsItsUndoPointAndOffersPointEntry) {
  CRRoofSurface* s = AddRoof();
  ASSERT_GE(s->m_aPitchSymbol.GetSize(), 5);
  vAnswerDialog();
  Post(ID_CMD_TRUSS_PLANE);
  Run();
  auto* pCmd = dynamic_cast<CRCmdTrussPlane*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  auto& macro = static_cast<CTestTrussMacro&>(*pCmd->m_pMacro);
  macro.m_nMake = 0;
  macro.m_bMustCreate = true;
  macro.m_nPoints = 3;
  m_messages.vQueueAnswer(IDNO);
  Click(ArrowOf(*s));
  Run();
  EXPECT_EQ(nTrusses(), 0);
  EXPECT_EQ(nUndo(), 0);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdTrussPlane::EStep::kSurface));
  EXPECT_EQ(pCmd->m_pTargetSurface, nullptr);
  EXPECT_TRUE(pCmd->bInUse(ID_CMD_ESCAPE));
  EXPECT_FALSE(pCmd->bInUse(ID_CMD_RETURN));
}

// The floor macro's support line by two typed points and a side point: the
// macro gets the floor area with the side point on the line's left and makes
// its trusses in one undo step; the command then ends. A macro that makes
// nothing leaves no undo step.
TEST_F(TrussMacroCommandTest, TheFloorMacroLaysItsTrussesOnTheGivenFloorArea) {
  struct Case {
    const char* pszWhat;
    int nMake;
    int nTrusses;
    int nUndo;
  };
  const Case cases[] = {{"two trusses", 2, 2, 1}, {"nothing made", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    vAnswerDialog();
    Post(ID_BUILD_FLOOR_MACRO);
    Run();
    auto* pCmd = dynamic_cast<CRCmdFloorMacro*>(Cmd());
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kWall));
    static_cast<CTestTrussMacro&>(*pCmd->m_pMacro).m_nMake = c.nMake;
    EXPECT_FALSE(pCmd->bInUse(ID_CMD_RETURN));
    Post(ID_CMD_FUNCTION);
    Run();
    EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kFirst));
    vTyped(CGPoint(0, 0));
    vTyped(CGPoint(6000, 0));
    EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kSide));
    const int nBefore = nTrusses();
    const int nUndoBefore = nUndo();
    m_log.areas.clear();
    // The floor lies below the line: its ends are exchanged so that it lies on the left.
    vTyped(CGPoint(3000, -2000));
    ASSERT_EQ(m_log.areas.size(), 1u);
    EXPECT_TRUE(m_log.areas[0].m_line.m_pntStart.bSame2D(CGPoint(6000, 0)));
    EXPECT_TRUE(m_log.areas[0].m_line.m_pntEnd.bSame2D(CGPoint(0, 0)));
    EXPECT_EQ(nTrusses() - nBefore, c.nTrusses);
    EXPECT_EQ(nUndo() - nUndoBefore, c.nUndo);
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "the command ends";
  }
}

// Step back and Esc: step back from the first line point returns to the
// dialog; Esc always restarts at the dialog, whose Cancel ends the command.
TEST_F(TrussMacroCommandTest, TheFloorMacroStepsBackAndRestartsAtTheDialog) {
  vAnswerDialog();
  Post(ID_BUILD_FLOOR_MACRO);
  Run();
  auto* pCmd = dynamic_cast<CRCmdFloorMacro*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  Post(ID_CMD_FUNCTION);
  Run();
  vTyped(CGPoint(0, 0));
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kSecond));
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kFirst));
  vAnswerDialog();
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kWall)) << "the dialog came again";
  vAnswerDialog(IDCANCEL);
  Escape();
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  EXPECT_EQ(nTrusses(), 0);
}

}  // namespace
