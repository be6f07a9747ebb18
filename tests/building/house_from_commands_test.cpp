// A house built from nothing through the building commands alone, driven by
// keys and clicks on the plan view: four walls, the automatic hip roof, one
// truss, a row of copies at 600, the middle truss made a definition of its
// own (the girder's mark) and its neighbour collected into it, and a roof
// opening; the same walls and trusses as a macro file builds them.
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "building/cmd_collect.h"
#include "building/cmd_new_mark.h"
#include "building/cmd_opening.h"
#include "building/cmd_truss.h"
#include "building/cmd_wall.h"
#include "commands/harness.h"
#include "dialogs/auto_planes_dlg.h"
#include "exchange/formats.h"
#include "model/command_ids.h"
#include "platform/qt/dialog.h"
#include "roof/roof_plane.h"
#include "services/macro/macro_run.h"
#include "truss/truss.h"
#include "walls/opening.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

class HouseFromCommandsTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    auto* pType = new CRWallType("Outer wall 300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(pType);
    Doc().m_pWallType = pType;
    Doc().m_nCoordMode = 0;  // typed points are absolute
    m_bEditWalls = CRCmdWall::s_bEditNewWalls;
    m_bEditTrusses = CRCmdTruss::s_bEditNewTrusses;
    CRCmdWall::s_bEditNewWalls = 0;
    CRCmdTruss::s_bEditNewTrusses = 0;
  }
  void TearDown() override {
    CRCmdWall::s_bEditNewWalls = m_bEditWalls;
    CRCmdTruss::s_bEditNewTrusses = m_bEditTrusses;
    CommandHarness::TearDown();
  }
  // A point typed on the plan view's keyboard and confirmed with Enter.
  void vTypePoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vTypeValue(double d) {
    Type(QString::number(d));
    Enter();
    Run();
  }
  void vEscape() {
    Escape();
    Run();
  }

  static std::vector<CRTruss*> SortedTrusses(CVogDoc& doc) {
    std::vector<CRTruss*> out;
    for (int i = 0; i < doc.pGetTrussAr()->GetSize(); ++i) out.push_back(doc.pGetTrussAr()->pGetTruss(i));
    std::sort(out.begin(), out.end(),
              [](const CRTruss* a, const CRTruss* b) { return a->pntGetEnd(0).x < b->pntGetEnd(0).x; });
    return out;
  }

  int m_bEditWalls = 1;
  int m_bEditTrusses = 1;
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
};

TEST_F(HouseFromCommandsTest, TheDrawnHouseEqualsTheMacroHouse) {
  // Four walls corner to corner, the chain closed on its start.
  Post(ID_CMD_WALL);
  Run();
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(12000, 0), CGPoint(12000, 8000), CGPoint(0, 8000), CGPoint(0, 0)})
    vTypePoint(p.x, p.y);
  ASSERT_EQ(Doc().pGetWallAr()->GetSize(), 4);
  vEscape();

  // The automatic roof: 35 degrees with 500 overhang, its eaves at 2750.
  m_dialogs.vQueue([](CDialog& d) {
    auto& dlg = static_cast<CRAutoPlanesDlg&>(d);
    dlg.m_dPitch = 35;
    dlg.m_dEngineValue = 500;
    dlg.UpdateData(FALSE);
    dlg.OnCommand(IDOK);
  });
  Post(ID_CMD_AUTO_PLANES);
  Run();
  vTypeValue(2750);
  ASSERT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
  EXPECT_EQ(static_cast<CRRoofPlane*>(Doc().pGetRoofPlaneAr()->GetAt(0))->nGetSurfaceCount(), 4);

  // One common truss across the house, marked T1 in the command bar's field.
  Post(ID_PLACE_ROOF_TRUSS);
  Run();
  auto* pTrussCmd = dynamic_cast<CRCmdTruss*>(Cmd());
  ASSERT_NE(pTrussCmd, nullptr);
  ASSERT_TRUE(pTrussCmd->bSelectType(Doc().pGetFormats()->nGetTypeIndex(0, 0)));
  pTrussCmd->vSetMarkText("T1");
  vTypePoint(600, 0);
  vTypePoint(600, 8000);
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 1);
  vEscape();
  EXPECT_EQ(dynamic_cast<CRCmdTruss*>(Cmd()), nullptr);

  // The truss picked with the mouse, then a row of 18 copies 600 apart to
  // the side clicked.
  Redraw();
  Click(CGPoint(600, 4000));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  Post(ID_TC_ANT);
  Run();
  Type("600");
  Click(CGPoint(3000, 4000));
  Run();
  vTypeValue(18);
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 19);

  // The truss over the middle becomes a definition of its own, G1, picked with the mouse.
  Redraw();
  Post(ID_CMD_NEW_MARK);
  Run();
  auto* pNewMark = dynamic_cast<CRCmdUnique*>(Cmd());
  ASSERT_NE(pNewMark, nullptr);
  Click(CGPoint(4800, 4000));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  pNewMark->vSetMarkText("G1");
  Enter();
  Run();
  vEscape();

  // The girder's neighbour collected into the girder's mark: G1 picked as
  // the reference, the truss beside it as the target, Enter.
  Redraw();
  Post(ID_CMD_COLLECT);
  Run();
  Click(CGPoint(4800, 4000));
  Run();
  Click(CGPoint(5400, 4000));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  Enter();
  Run();
  vEscape();

  // A roof opening 1200 by 900 at (2000, 2000), square to the walls, without its sheet.
  const int bEditOpening = CRCmdOpening::s_bEditNewOpening;
  CRCmdOpening::s_bEditNewOpening = 0;
  Post(ID_CMD_OPENING);
  Run();
  vTypePoint(2000, 2000);
  vTypeValue(1200);
  vTypeValue(900);
  vTypeValue(0);
  vEscape();
  CRCmdOpening::s_bEditNewOpening = bEditOpening;
  ASSERT_EQ(Doc().pGetOpeningAr()->GetSize(), 1);
  EXPECT_NEAR(Doc().pGetOpeningAr()->GetAt(0)->dGetWidth(), 1200, 1e-9);
  EXPECT_NEAR(Doc().pGetOpeningAr()->GetAt(0)->dGetLength(), 900, 1e-9);

  // The same house from the macro file.
  CVogDoc built;
  CRMacroRunResult result;
  {
    ASSERT_TRUE(bRunMacroFile(built, TEGVALD_TEST_DATA "/macros/house_commands.vgt", false, CGPoint(), result))
        << result.error.sDescribe("house_commands.vgt").str();
    ASSERT_TRUE(result.lineNotes.empty()) << result.lineNotes[0].sDescribe("house_commands.vgt").str();
  }
  ASSERT_EQ(built.pGetWallAr()->GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CRWall& a = *Doc().pGetWallAr()->pGetAt(i);
    const CRWall& b = *built.pGetWallAr()->pGetAt(i);
    EXPECT_TRUE(a.PntStart.bSame2D(b.PntStart));
    EXPECT_TRUE(a.PntEnd.bSame2D(b.PntEnd));
    EXPECT_EQ(a.pGetWallType()->sGetName(), b.pGetWallType()->sGetName());
    EXPECT_EQ(a.nGetRef(), b.nGetRef());
    EXPECT_EQ(a.nGetDir(), b.nGetDir());
  }
  const std::vector<CRTruss*> drawn = SortedTrusses(Doc());
  const std::vector<CRTruss*> macro = SortedTrusses(built);
  ASSERT_EQ(drawn.size(), macro.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    const CRTruss& a = *drawn[i];
    const CRTruss& b = *macro[i];
    for (short e = 0; e < 2; ++e) {
      EXPECT_NEAR(a.pntGetEnd(e).x, b.pntGetEnd(e).x, 1e-6);
      EXPECT_NEAR(a.pntGetEnd(e).y, b.pntGetEnd(e).y, 1e-6);
    }
    EXPECT_EQ(a.m_sMark, b.m_sMark);
    EXPECT_EQ(a.m_nMainType, b.m_nMainType);
    EXPECT_EQ(a.m_nSubType, b.m_nSubType);
    EXPECT_EQ(a.m_nRefLine, b.m_nRefLine);
    EXPECT_EQ(a.m_nPlies, b.m_nPlies);
    EXPECT_EQ(a.bIsGirder(), b.bIsGirder());
  }
}

}  // namespace
