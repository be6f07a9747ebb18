// The load commands of the plan: hoist load lines drawn as a polyline, load
// areas drawn as a polygon (with the sheet on the new area or without), the
// trusses excluded from a load area, and the cut by hand along a line.
#include <vector>

#include "building/cmd_hoist_load.h"
#include "building/cmd_load_area.h"
#include "building/cmd_manual_cut.h"
#include "commands/command_host.h"
#include "commands/harness.h"
#include "document/doc_records.h"
#include "document/project_data.h"
#include "document/recalc.h"
#include "document/undo.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/load_dialog_services.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "reload_commands.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "wiring/program/install_building.h"

namespace {

// The dialogs answer as the test says and count how often they were asked.
class CScriptedLoadDialogs : public CRLoadDialogServices {
 public:
  int nRunHoistLoadDialog(CObArray& lines) override {
    ++m_nHoist;
    m_nLastCount = lines.GetSize();
    if (m_nAnswer == IDOK)
      for (CObject* p : lines) static_cast<CRHoistLoadLine*>(p)->m_nThickness = 7;
    return m_nAnswer;
  }
  int nRunLoadAreaSheet(CObArray& areas) override {
    ++m_nAreas;
    m_nLastCount = areas.GetSize();
    return m_nAnswer;
  }
  int nRunSupportDialog(CRSupportQuestion&) override { return IDCANCEL; }
  int m_nAnswer = IDOK;
  int m_nHoist = 0;
  int m_nAreas = 0;
  int m_nLastCount = 0;
};

class LoadCommandsTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldDialogs = TRService<CRLoadDialogServices>::Set(&m_dialogs);
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_nHoistOption = CRCmdHoistLoad::s_bHoistPropsAfterCreate;
    m_nAreaOption = CRCmdLoadArea::s_bLoadAreaPropsAfterCreate;
    Doc().m_nCoordMode = 0;
    Redraw();
  }
  void TearDown() override {
    CRCmdHoistLoad::s_bHoistPropsAfterCreate = m_nHoistOption;
    CRCmdLoadArea::s_bLoadAreaPropsAfterCreate = m_nAreaOption;
    TRService<CRLoadDialogServices>::Set(m_pOldDialogs);
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vValue(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }
  std::vector<CRHoistLoadLine*> HoistLines() {
    std::vector<CRHoistLoadLine*> out;
    if (CObArray* p = Doc().pGetHoistLoadLineAr())
      for (CObject* o : *p)
        if (auto* l = dynamic_cast<CRHoistLoadLine*>(o)) out.push_back(l);
    return out;
  }
  std::vector<CRLoadArea*> Areas() {
    std::vector<CRLoadArea*> out;
    for (CObject* o : Doc().m_pData->m_LoadAreas1)
      if (auto* a = dynamic_cast<CRLoadArea*>(o)) out.push_back(a);
    return out;
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }

  CScriptedLoadDialogs m_dialogs;
  CRLoadDialogServices* m_pOldDialogs = nullptr;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nHoistOption = 1;
  int m_nAreaOption = 1;
};

TEST_F(LoadCommandsTest, AHoistPolylineMakesOneLinePerSegmentUnderOneNewName) {
  CRCmdHoistLoad::s_bHoistPropsAfterCreate = 0;
  Post(ID_BUILD_HOIST_LOAD);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdHoistLoad*>(Cmd()), nullptr);
  // The first point twice: nothing is made and a new polyline starts.
  vPoint(0, 0);
  vPoint(0, 0);
  EXPECT_TRUE(HoistLines().empty());
  // Four points: three lines, all named by the pattern's first free number.
  for (const auto& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(8000, 3000)}) vPoint(p.x, p.y);
  vPoint(8000, 3000);
  auto lines = HoistLines();
  ASSERT_EQ(lines.size(), 3u);
  for (const CRHoistLoadLine* l : lines) EXPECT_EQ(l->sName, "H1");
  // The next polyline takes the next free name.
  vPoint(0, 6000);
  vPoint(5000, 6000);
  vPoint(5000, 6000);
  lines = HoistLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back()->sName, "H2");
  EXPECT_NE(dynamic_cast<CRCmdHoistLoad*>(Cmd()), nullptr) << "the command waits for the next polyline";
}

TEST_F(LoadCommandsTest, TheHoistDialogOnNewLinesDecidesWhetherTheyAreAdded) {
  struct Case {
    int nAnswer;
    size_t nLines;
    int nUndoSteps;
  };
  for (const Case& c : {Case{IDCANCEL, 0, 0}, Case{IDOK, 2, 1}}) {
    CRCmdHoistLoad::s_bHoistPropsAfterCreate = 1;
    m_dialogs.m_nAnswer = c.nAnswer;
    const size_t nBefore = HoistLines().size();
    const int nUndoBefore = nUndo();
    Post(ID_BUILD_HOIST_LOAD);
    Run();
    vPoint(0, 0);
    vPoint(3000, 0);
    vPoint(3000, 2000);
    vPoint(3000, 2000);
    EXPECT_EQ(m_dialogs.m_nLastCount, 2) << "the dialog opens once over every new line";
    EXPECT_EQ(HoistLines().size() - nBefore, c.nLines) << c.nAnswer;
    EXPECT_EQ(nUndo() - nUndoBefore, c.nUndoSteps) << c.nAnswer;
    Escape();
    Run();
  }
  // The lines the dialog accepted leave their values for the next ones.
  EXPECT_EQ(Doc().pGetHoistLineSettings()->nThickness, 7);
}

TEST_F(LoadCommandsTest, ALoadAreaIsNamedFromTheTemplateAndTheSheetMayDropIt) {
  struct Case {
    int bOption;
    int nAnswer;
    size_t nAreas;
    int nSheets;
  };
  int nArea = 0;
  for (const Case& c : {Case{0, IDCANCEL, 1, 0}, Case{1, IDCANCEL, 1, 1}, Case{1, IDOK, 2, 1}}) {
    CRCmdLoadArea::s_bLoadAreaPropsAfterCreate = c.bOption;
    m_dialogs.m_nAnswer = c.nAnswer;
    m_dialogs.m_nAreas = 0;
    Post(ID_BUILD_LOAD_AREA);
    Run();
    ASSERT_NE(dynamic_cast<CRCmdLoadArea*>(Cmd()), nullptr);
    const double y = 5000.0 * nArea++;
    for (const auto& p : {CGPoint(0, y), CGPoint(4000, y), CGPoint(4000, y + 3000), CGPoint(0, y + 3000)})
      vPoint(p.x, p.y);
    vPoint(0, y + 3000);  // the last point again closes the polygon
    EXPECT_EQ(Areas().size(), c.nAreas) << c.bOption << " " << c.nAnswer;
    EXPECT_EQ(m_dialogs.m_nAreas, c.nSheets);
    Escape();
    Run();
  }
  const auto areas = Areas();
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0]->m_sName, "A1");
  EXPECT_EQ(areas[1]->m_sName, "A2");
  EXPECT_EQ(areas[0]->m_aVertices.GetSize(), 4);
}

// A name taken by an area of the second drawing list is taken as well.
TEST_F(LoadCommandsTest, ANewAreaNameAvoidsTheAreasOfBothLists) {
  const CString sFirst = sNewLoadAreaName(Doc(), "A%");
  auto* pOther = new CRLoadArea(&Doc(), CGPointArray());
  pOther->m_sName = sFirst;
  Doc().vSetDrawOrder(pOther, 0);  // to the top: the second list
  ASSERT_GE(Doc().m_pData->m_LoadAreas2.Find(pOther), 0);
  EXPECT_NE(sNewLoadAreaName(Doc(), "A%"), sFirst);
}

class LoadAreaExcludeTest : public LoadCommandsTest {
 protected:
  void SetUp() override {
    LoadCommandsTest::SetUp();
    // Three trusses across the area, one far outside it.
    for (int i = 0; i < 3; ++i)
      m_in[i] = AddTruss(CGPoint(1000.0 + 1000 * i, -1000), CGPoint(1000.0 + 1000 * i, 4000), "T1");
    m_out = AddTruss(CGPoint(9000, -1000), CGPoint(9000, 4000), "T2");
    m_pArea = new CRLoadArea(&Doc(), CGPointArray());
    for (const auto& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(0, 3000)})
      m_pArea->m_aVertices.Add(p);
    m_pArea->vAdd(&Doc());
    m_pArea->vUpdate();
    Redraw();
    Sel().Add(m_pArea);
    Post(ID_LOAD_AREA_EXCLUDE);
    Run();
  }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  CRTruss* m_in[3] = {};
  CRTruss* m_out = nullptr;
  CRLoadArea* m_pArea = nullptr;
};

TEST_F(LoadAreaExcludeTest, OnlyTheAreasTrussesArePickedAndEnterExcludesThem) {
  auto* pCmd = dynamic_cast<CRCmdLoadAreaExclude*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  ASSERT_TRUE(m_pArea->bCovers(m_in[0]));
  ASSERT_FALSE(m_pArea->bCovers(m_out));
  vClick(CGPoint(9000, 1500));  // not covered by the area
  EXPECT_EQ(Sel().GetSize(), 0);
  vClick(CGPoint(1000, 1500));
  EXPECT_EQ(Sel().GetSize(), 1);
  // A window over every truss takes only the area's.
  Drag(CGPoint(-500, -2000), CGPoint(9500, 5000));
  EXPECT_EQ(Sel().Find(m_out), -1);
  const int nUndoBefore = nUndo();
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_FALSE(m_pArea->bIsExcluded(m_out));
  int nExcluded = 0;
  for (CRTruss* t : m_in) nExcluded += m_pArea->bIsExcluded(t) ? 1 : 0;
  EXPECT_GE(nExcluded, 1);
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(dynamic_cast<CRCmdLoadAreaExclude*>(Cmd()), nullptr) << "back to the selection command";
}

TEST_F(LoadAreaExcludeTest, TheCommandStartsOnlyOnASingleSelectedLoadArea) {
  Escape();
  Run();
  Escape();
  Run();
  ASSERT_EQ(dynamic_cast<CRCmdLoadAreaExclude*>(Cmd()), nullptr);
  // A truss with the area, or a truss alone: the id does nothing.
  for (bool bWithArea : {true, false}) {
    Sel().vDeselectAll();
    if (bWithArea) Sel().Add(m_pArea);
    Sel().Add(m_in[0]);
    EXPECT_FALSE(Engine().bIsEnabled(ID_LOAD_AREA_EXCLUDE));
    Post(ID_LOAD_AREA_EXCLUDE);
    Run();
    EXPECT_EQ(dynamic_cast<CRCmdLoadAreaExclude*>(Cmd()), nullptr);
  }
}

// An undo while trusses are picked reads the project anew: the command finds
// its area again (a new object) with its trusses, or ends when it is gone.
TEST_F(LoadAreaExcludeTest, AnUndoFindsTheAreaAgainOrEndsTheCommand) {
  const CReloadToCommand reload;
  CRUndoStack& undo = Doc().m_pData->m_Undo;
  Doc().vAddUndo(ID_LOAD_AREA_EXCLUDE);
  // A second snapshot without the area.
  CObArray& first = Doc().m_pData->m_LoadAreas1;
  CObArray& second = Doc().m_pData->m_LoadAreas2;
  const bool bInFirst = first.Find(m_pArea) >= 0;
  CObArray& list = bInFirst ? first : second;
  const int nAt = list.Find(m_pArea);
  ASSERT_GE(nAt, 0);
  list.RemoveAt(nAt);
  Doc().vAddUndo(ID_LOAD_AREA_EXCLUDE);
  list.InsertAt(nAt, m_pArea);

  undo.vRestore(0);
  Doc().vRecalc(kRecalcLoads);  // the loads of the project read back
  Redraw();                     // and the plan showing it
  auto* pCmd = dynamic_cast<CRCmdLoadAreaExclude*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  CRLoadArea* pArea = pCmd->pGetArea();
  ASSERT_NE(pArea, nullptr);
  EXPECT_EQ((bInFirst ? first : second).Find(pArea), nAt) << "the area of the project read anew";
  vClick(CGPoint(2000, 1500));
  ASSERT_EQ(Sel().GetSize(), 1);
  auto* pPicked = dynamic_cast<CRTruss*>(Sel().pGetObject(0));
  EXPECT_TRUE(pCmd->bIsCandidate(pPicked));
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_TRUE(pArea->bIsExcluded(pPicked));

  Sel().Add(pArea);
  Post(ID_LOAD_AREA_EXCLUDE);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdLoadAreaExclude*>(Cmd()), nullptr);
  undo.vRestore(1);
  Redraw();  // the plan shows the project read back
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdLoadAreaExclude*>(Cmd()), nullptr) << "the area is gone: the command ended";
}

TEST_F(LoadCommandsTest, ACutByHandCutsEveryTrussButOneAlongTheLine) {
  CRTruss* a = AddTruss(CGPoint(0, 0), CGPoint(0, 6000), "T1");
  CRTruss* b = AddTruss(CGPoint(2000, 0), CGPoint(2000, 6000), "T2");
  CRTruss* c = AddTruss(CGPoint(-1000, 3000), CGPoint(5000, 3000), "T3");
  Redraw();
  for (CRTruss* t : {a, b, c}) Sel().Add(t);
  Post(ID_MANUAL_CUT);
  Run();
  auto* pCmd = dynamic_cast<CRCmdManCut*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  ASSERT_EQ(pCmd->Trusses().size(), 3u);
  vPoint(0, 5000);
  vValue(0);  // along x: parallel to the third truss, across the others
  EXPECT_EQ(a->pGetLoads()->m_aCuts.size(), 1u);
  EXPECT_EQ(b->pGetLoads()->m_aCuts.size(), 1u);
  EXPECT_TRUE(c->pGetLoads()->m_aCuts.empty()) << "a truss along the cut keeps none";
  EXPECT_DOUBLE_EQ(pCmd->dGetCutAngle(), 0);
  // The second cut offers the angle of the first.
  vPoint(0, 1000);
  vValue(30);
  EXPECT_DOUBLE_EQ(pCmd->dGetCutAngle(), 30);
  EXPECT_EQ(c->pGetLoads()->m_aCuts.size(), 1u);
  EXPECT_EQ(a->pGetLoads()->m_aCuts.size(), 2u);
}

}  // namespace
