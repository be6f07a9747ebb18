// The roof-section command driven through the view: two points by click or
// typed, Esc and the right button on the way, names of further sections, one
// undo step per section and its drawing handed over as a DXF file; and the
// editing commands that hold objects of the project through an undo and a
// delete.
#include <QString>
#include <cstdlib>
#include <filesystem>

#include "annotation/annotation_services.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/roof_section.h"
#include "commands/cmd_scale.h"
#include "commands/cmd_section.h"
#include "commands/cmd_wall_dims.h"
#include "commands/cmd_zlevel.h"
#include "commands/context_menu.h"
#include "document/doc_shell.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace section_command_test {

// The document asks the command engine as the program's shell does.
class CEngineCommands : public CRDocCommandServices {
 public:
  // With no command running nothing stands against an undo; otherwise the running command decides.
  bool bCommandAllowsUndo() override {
    CRCommand* p = GetCommandEngine().pGetCommand();
    return !p || p->bAllowUndo();
  }
  // The cast yields null for an object that is no CRObject. Such an object may be deleted without
  // asking, as may any object while no command runs; in the remaining case the command is asked.
  bool bCommandMayDelete(CObject* pObject) override {
    auto* pModel = dynamic_cast<CRObject*>(pObject);
    return !GetCommandEngine().pGetCommand() || !pModel || GetCommandEngine().pGetCommand()->bMayDelete(pModel);
  }
  // An undo reads the project anew, which replaces its objects. These two calls tell the engine
  // before and after, so a running command can let go of its pointers and find the objects again.
  void vBeforeReload(CVogDoc&) override { GetCommandEngine().vBeforeReload(); }
  void vAfterReload(CVogDoc&) override { GetCommandEngine().vAfterReload(); }
  void vRefreshAfterUndo(CVogDoc&) override {}
};

// The section dialog: OK after renaming the section, or Cancel.
class CScriptedDialogs : public CRAnnotationDialogServices {
 public:
  CString sAskImageFile(const CVogDoc&) override { return CString(); }
  // The name is set whatever the answer will be, so a cancelled run also renames its section. "K"
  // differs from the letters given in sequence here, which lets a test tell that the dialog named
  // the section.
  int nRunDialog(ERAnnotationDialog eDialog, CObArray& objects, bool) override {
    ++m_nRuns;
    if (eDialog == ERAnnotationDialog::section)
      for (int i = 0; i < objects.GetSize(); ++i) static_cast<CRRoofSection*>(objects[i])->m_sName = "K";
    return m_nAnswer;
  }
  int m_nAnswer = IDOK;
  int m_nRuns = 0;
};

class SectionCommandTest : public CommandHarness {
 protected:
  // The surroundings are switched over before a command starts: the folder for temporary files,
  // the settings names, the undo hook, the option and the dialogs. What was there before is kept
  // in members for TearDown.
  void SetUp() override {
    CommandHarness::SetUp();
    // The drawings go into a folder of the test's own.
    const char* pszOld = std::getenv("TMPDIR");
    // getenv gives null for an unset variable, and a std::string must not be built from null. The
    // flag keeps "unset" apart from "set but empty". The value is copied before setenv, which may
    // invalidate the pointer.
    m_sOldTmp = pszOld ? pszOld : "";
    m_bHadTmp = pszOld != nullptr;
    setenv("TMPDIR", m_dir.Path().c_str(), 1);
    // A DXF program that takes the drawings (the drawing is written only for one).
    m_savedNames = GetAppIniNames();
    CRAppIniNames names = m_savedNames;
    names.m_sIniPath = CString((m_dir / "program.ini").c_str());
    names.m_sSetupIni =
        CString(m_dir.Write("setup.ini", "[Directories]\nTextureDir=" + m_dir.Path().string() + "/\n").c_str());
    vSetAppIniNames(names);
    // /bin/true ends at once with success whatever it is handed, so a drawing is written and
    // passed on without a real program opening.
    m_dir.Write("vog_conv.ini", "[DXF]\nProg=/bin/true\n");
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_nOption = CRCmdRoofSection::s_bOption;
    CRCmdRoofSection::s_bOption = 0;
    m_pOldDialogs = TRService<CRAnnotationDialogServices>::Set(&m_dialogs);
    // In this mode typed pairs count from the origin: after a first point at y -3000, typing 3000
    // gives an end at y 3000.
    Doc().m_nCoordMode = 0;
  }
  void TearDown() override {
    // The registered dialogs are a member of this fixture, so the earlier service has to be back
    // before the fixture is destroyed.
    TRService<CRAnnotationDialogServices>::Set(m_pOldDialogs);
    CRCmdRoofSection::s_bOption = m_nOption;
    pSetAddUndoHook(m_pOldUndo);
    vSetAppIniNames(m_savedNames);
    if (m_bHadTmp)
      setenv("TMPDIR", m_sOldTmp.c_str(), 1);
    else
      unsetenv("TMPDIR");
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  int nSections() { return Doc().pGetRoofSectionAr()->GetSize(); }
  CRRoofSection* Section(int i) { return Doc().pGetRoofSectionAr()->GetAt(i); }
  // Counts the .dxf files lying directly in the test's folder, where TMPDIR points; subfolders are
  // not searched.
  int nDrawings() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir.Path()))
      if (e.path().extension() == ".dxf") ++n;
    return n;
  }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vClick(const CGPoint& p) {
    Click(p);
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
  // A null result means that another command is current, so tests that use the pointer assert on
  // it first.
  CRCmdRoofSection* Start() {
    Post(ID_BUILD_ROOF_SECTION);
    Run();
    return dynamic_cast<CRCmdRoofSection*>(Cmd());
  }

  CTempFolder m_dir;
  std::string m_sOldTmp;
  CRAppIniNames m_savedNames;
  bool m_bHadTmp = false;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nOption = 0;
  CScriptedDialogs m_dialogs;
  CRAnnotationDialogServices* m_pOldDialogs = nullptr;
};

TEST_F(SectionCommandTest, TwoPointsPlaceASectionAsOneUndoStepAndHandItsDrawingOver) {
  struct Case {
    const char* what;
    bool bTyped;  // typed coordinates, else clicks
    bool bEscapeBetween, bRightClickBetween;
    int nAdded;
  };
  // The cases share one document, so sections from earlier cases remain. The four add 1, 1, 0 and
  // 1, and the checks therefore compare with counts read at the start of a case.
  for (const Case& c : {
           Case{"typed", true, false, false, 1},
           Case{"clicked", false, false, false, 1},
           Case{"Esc after the first point drops it", true, true, false, 0},
           Case{"the right button leaves the point", false, false, true, 1},
       }) {
    SCOPED_TRACE(c.what);
    CRCmdRoofSection* pCmd = Start();
    ASSERT_NE(pCmd, nullptr);
    const int nUndoBefore = nUndo();
    const int nBefore = nSections();
    const int nDrawingsBefore = nDrawings();
    // The x offset keeps a new section off the earlier ones: with one section present, both points
    // lie at x 1000.
    const CGPoint a(1000.0 * nBefore, -3000);
    const CGPoint b(1000.0 * nBefore, 3000);
    if (c.bTyped)
      vPoint(a.x, a.y);
    else
      vClick(a);
    EXPECT_EQ(pCmd->m_bBand, 1) << "the band follows from the first point";
    if (c.bEscapeBetween) {
      vEscape();
      EXPECT_EQ(pCmd->m_bBand, 0);
    }
    if (c.bRightClickBetween) {
      // The context menu over empty space: the next click only ends its state.
      vRightClick(CGPoint(5000, 2000));
      vClick(CGPoint(5000, 2000));
      EXPECT_EQ(nSections(), nBefore) << "the click that ends the menu is no point";
    }
    EXPECT_EQ(Cmd(), pCmd);
    // In the Esc case the first point is gone, so b counts as the first point of a new section and
    // nothing is added yet.
    if (c.bTyped)
      vPoint(b.x, b.y);
    else
      vClick(b);
    // This has to be an ASSERT, since Section(nBefore) below reads the entry that was just added.
    ASSERT_EQ(nSections(), nBefore + c.nAdded);
    EXPECT_EQ(nUndo(), nUndoBefore + c.nAdded);
    EXPECT_EQ(nDrawings(), nDrawingsBefore + c.nAdded) << "the drawing is written for the DXF program";
    if (c.nAdded) {
      // A click lands on the model point of its pixel (a pixel is about 26 model units here).
      const double dTol = c.bTyped ? 1e-6 : 30.0;
      EXPECT_NEAR(Section(nBefore)->m_pntStart.x, a.x, dTol);
      EXPECT_NEAR(Section(nBefore)->m_pntStart.y, a.y, dTol);
      EXPECT_NEAR(Section(nBefore)->m_pntEnd.x, b.x, dTol);
      EXPECT_NEAR(Section(nBefore)->m_pntEnd.y, b.y, dTol);
    }
    EXPECT_EQ(Cmd(), pCmd) << "the next section is asked for";
    if (c.bEscapeBetween) vEscape();  // b began a new section: it goes first
    vEscape();
    EXPECT_EQ(dynamic_cast<CRCmdRoofSection*>(Cmd()), nullptr) << "Esc before a first point ends the command";
  }
  EXPECT_EQ(Section(0)->m_sName, "A");
  EXPECT_EQ(Section(1)->m_sName, "B");
}

TEST_F(SectionCommandTest, FurtherSectionsTakeTheFirstFreeLetterAndAPointTwiceIsAskedAgain) {
  Start();
  vPoint(0, 0);
  // The second point is refused but the first one stays. The next point (0, 1000) then ends
  // section A, and the four points after it make B and C. Had the first point been dropped too,
  // there would be two sections here.
  vPoint(0, 0);
  EXPECT_EQ(nSections(), 0) << "a section needs a length";
  vPoint(0, 1000);
  vPoint(1000, 0);
  vPoint(1000, 1000);
  vPoint(2000, 0);
  vPoint(2000, 1000);
  ASSERT_EQ(nSections(), 3);
  EXPECT_EQ(Section(0)->m_sName, "A");
  EXPECT_EQ(Section(1)->m_sName, "B");
  EXPECT_EQ(Section(2)->m_sName, "C");
  // The names are now A, X and C, so the first letter not in use is B, not D.
  Section(1)->m_sName = "X";
  EXPECT_EQ(sNewSectionName(Doc()), "B") << "a letter set free is taken again";
}

TEST_F(SectionCommandTest, WithTheOptionTheDialogNamesTheSectionAndItsCancelDropsIt) {
  CRCmdRoofSection::s_bOption = 1;
  Start();
  // Cancel is scripted first. The dialog runs once for two points, so it comes after the second
  // one, and the command stays open for the pair that follows.
  m_dialogs.m_nAnswer = IDCANCEL;
  vPoint(0, 0);
  vPoint(0, 1000);
  EXPECT_EQ(m_dialogs.m_nRuns, 1);
  EXPECT_EQ(nSections(), 0) << "Cancel adds nothing";
  EXPECT_EQ(nDrawings(), 0);
  m_dialogs.m_nAnswer = IDOK;
  vPoint(0, 0);
  vPoint(0, 1000);
  ASSERT_EQ(nSections(), 1);
  EXPECT_EQ(Section(0)->m_sName, "K");
  EXPECT_EQ(nDrawings(), 1);
}

TEST_F(SectionCommandTest, SelectedTrussesAreKeptThroughAnUndoAndMayNotBeDeleted) {
  // The engine is declared before the scope that registers it. Locals are destroyed in reverse
  // order, so the registration ends while the object still exists.
  CEngineCommands engine;
  const TRServiceScope<CRDocCommandServices> commands(&engine);
  CRTruss* pKept = AddTruss(CGPoint(-2000, 0), CGPoint(2000, 0), "A");
  // The id is copied now because pKept must not be used after the undo, when the truss has been
  // read anew as another object.
  const int nId = pKept->m_nId;
  Sel().Add(pKept);
  // An undo point to go back to, made before the command.
  Doc().vAddUndo(0);
  CRCmdRoofSection* pCmd = Start();
  ASSERT_NE(pCmd, nullptr);
  ASSERT_EQ(pCmd->Trusses().GetSize(), 1);
  EXPECT_FALSE(pCmd->bMayDelete(pKept));
  Doc().m_pData->m_Undo.vUndo();
  ASSERT_EQ(Cmd(), pCmd) << "the command lives through the undo";
  ASSERT_EQ(pCmd->Trusses().GetSize(), 1);
  auto* pAfter = static_cast<CRTruss*>(pCmd->Trusses().GetAt(0));
  EXPECT_EQ(pAfter->m_nId, nId) << "the truss read anew, found by its id";
  // Being found in the document's array shows that the command holds the current truss and not a
  // leftover from before the undo.
  EXPECT_GE(Doc().pGetTrussAr()->Find(pAfter), 0);
}

// The scale and height commands hold the selection they took while undo
// stays open: an undo reads the project anew, so they let go of the objects
// and end instead of working on what is gone; and the objects may not be
// deleted under them.
TEST_F(SectionCommandTest, ScaleAndHeightLetGoOfTheirObjectsOnUndoAndKeepThemFromDeletion) {
  CEngineCommands engine;
  const TRServiceScope<CRDocCommandServices> commands(&engine);
  // Both commands go through the same steps. The casts give the list a single element type, which
  // the range loop needs to deduce it.
  for (const UINT nID : {static_cast<UINT>(ID_EDIT_SCALE), static_cast<UINT>(ID_EDIT_Z_LEVEL)}) {
    SCOPED_TRACE(nID);
    // A new line is made in each pass, since the undo in the pass before has replaced the
    // project's objects.
    auto* pLine = new CRLine(CGPoint(1000, 1000), CGPoint(2000, 1000));
    pLine->vAdd(&Doc());
    Doc().vAddUndo(0);
    Sel().Add(pLine);
    Post(nID);
    Run();
    CRCommand* pCmd = Cmd();
    // Either class will do here, because the loop posts a different id each time; the pointer is
    // then used through the base class.
    ASSERT_TRUE(dynamic_cast<CRCmdScaleObject*>(pCmd) || dynamic_cast<CRCmdChangeZLevel*>(pCmd));
    EXPECT_FALSE(pCmd->bMayDelete(pLine));
    ASSERT_TRUE(pCmd->bAllowUndo());
    Doc().m_pData->m_Undo.vUndo();
    // From the undo on, pLine and pCmd may point to objects that are gone. The checks below
    // therefore ask Cmd() again and touch neither.
    Run();
    EXPECT_EQ(dynamic_cast<CRCmdScaleObject*>(Cmd()), nullptr);
    EXPECT_EQ(dynamic_cast<CRCmdChangeZLevel*>(Cmd()), nullptr) << "the command ended with its objects";
  }
}

TEST_F(SectionCommandTest, WallDimensionsMeasureTheSelectedWallsOrElseTheOuterOnesAsOneUndoStep) {
  auto* pOuter = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  auto* pInner = new CRWallType("Inner", 100.0, 45.0, 10.0, CRWallType::kInner);
  Doc().pGetWallTypeAr()->Add(pOuter);
  Doc().pGetWallTypeAr()->Add(pInner);
  Doc().vSetCommonShort(112, 1);
  Doc().vSetCommonBool(21, 1);
  Doc().vSetCommonDouble(51, 1000);
  // Type and both ends are set before the wall joins the document, and vUpdate comes last, when
  // all of these are in place.
  const auto wall = [&](CRWallType* pType, const CGPoint& a, const CGPoint& b) {
    auto* p = new CRWall;
    p->vSetWallType(pType);
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->vAdd(&Doc());
    p->vUpdate();
    return p;
  };
  CRWall* a = wall(pOuter, CGPoint(0, 0), CGPoint(4000, 0));
  CRWall* b = wall(pOuter, CGPoint(4000, 0), CGPoint(4000, 3000));
  // End 1 of a and the start of b meet at (4000, 0). The corner turns by a right angle, so the
  // outer walls form two straight runs.
  a->vJoinEnds(1, b);
  CRWall* pInside = wall(pInner, CGPoint(2000, 0), CGPoint(2000, 3000));
  const int nUndoBefore = nUndo();
  // Nothing is selected, so the outer walls are measured. The inner wall is left out, and the two
  // lines together make one undo step.
  Post(ID_WALL_DIMENSIONS);
  Run();
  EXPECT_EQ(Doc().pGetMLineAr()->GetSize(), 2) << "a line for each straight run of the outer walls";
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  // With a selection the type no longer matters: the inner wall is measured, the outer ones are
  // not, and the count goes from 2 to 3.
  Sel().Add(pInside);
  Post(ID_WALL_DIMENSIONS);
  Run();
  EXPECT_EQ(Doc().pGetMLineAr()->GetSize(), 3) << "only the selected wall";
  EXPECT_EQ(Sel().GetSize(), 0) << "the selection is cleared";
  EXPECT_EQ(nUndo(), nUndoBefore + 2);
}

}  // namespace section_command_test
}  // namespace cmdtest
