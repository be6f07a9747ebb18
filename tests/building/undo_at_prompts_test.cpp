// Edit > Undo while a building command waits for a click or an answer. The
// undo goes the program's way: the document's undo reads the project anew and
// reaches the command engine through the link the program installs. A
// command that holds objects of the project either gives them up (whatever it
// holds afterwards lies in the project as read anew, and it goes on or ends
// cleanly) or keeps undo from running while it holds them.
#include <functional>
#include <memory>

#include "annotation/line.h"
#include "building/cmd_auto_planes.h"
#include "building/cmd_bracing.h"
#include "building/cmd_floor_macro.h"
#include "building/cmd_infill_post.h"
#include "building/cmd_infill_section.h"
#include "building/cmd_inter_beam.h"
#include "building/cmd_plane_macro.h"
#include "building/cmd_roof.h"
#include "building/cmd_roof_pitch.h"
#include "building/cmd_stretch.h"
#include "building/cmd_truss.h"
#include "building/cmd_truss_macro.h"
#include "building/cmd_wall.h"
#include "commands/build_tools.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "commands/undo_harness.h"
#include "dialogs/auto_planes_dlg.h"
#include "dialogs/plane_macro_dlg.h"
#include "dialogs/truss_macro_dlg.h"
#include "document/doc_shell.h"
#include "document/undo.h"
#include "exchange/exchange_provides.h"
#include "exchange/formats.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/test_truss_macro.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/format.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/document_shell.h"
#include "wiring/program/install_building.h"

namespace undo_at_prompts_test {

class UndoAtPromptsTest : public cmdtest::UndoHarness {
 protected:
  void SetUp() override {
    UndoHarness::SetUp();
    vInstallBuildingCommands();
    m_bEditTrusses = CRCmdTruss::s_bEditNewTrusses;
    CRCmdTruss::s_bEditNewTrusses = 0;
  }
  void TearDown() override {
    CRCmdTruss::s_bEditNewTrusses = m_bEditTrusses;
    UndoHarness::TearDown();
  }

  // Whether the object is one of the project's now.
  bool bInProject(const CObject* p) {
    if (!p) return true;
    for (CObject* o : *Doc().pGetTrussAr())
      if (o == p) return true;
    for (CObject* o : *Doc().pGetWallAr())
      if (o == p) return true;
    for (CObject* o : *Doc().pGetRoofPlaneAr()) {
      if (o == p) return true;
      const auto* pPlane = static_cast<const CRRoofPlane*>(o);
      for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        if (pPlane->pGetSurface(i) == p) return true;
    }
    CObArray drawn;
    Doc().vGetDrawObjs(drawn);
    for (CObject* o : drawn)
      if (o == p) return true;
    return false;
  }
  bool bAllInProject(const CObArray& objects) {
    for (CObject* o : objects)
      if (!bInProject(o)) return false;
    return true;
  }
  void vValue(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }
  void vPost(UINT nID) {
    Post(nID);
    Run();
  }
  int nTrusses() { return Doc().pGetTrussAr()->GetSize(); }
  template <class T>
  T* Command() const {
    return dynamic_cast<T*>(Cmd());
  }
  bool bSelectionCommand() const { return Command<CRCmdSel>() != nullptr; }

  int m_bEditTrusses = 0;
  CRScriptedMessages m_messages;
  CRScriptedDialogs m_dialogs;
};

// ---------------------------------------------------------------- truss placement

class TrussUndoTest : public UndoAtPromptsTest {
 protected:
  CRCmdTruss* Trusses() const { return Command<CRCmdTruss>(); }
  void vStart() {
    vPost(ID_PLACE_ROOF_TRUSS);
    ASSERT_NE(Trusses(), nullptr);
    ASSERT_TRUE(Trusses()->bSelectType(Doc().pGetFormats()->nGetTypeIndex(0, 0)));
  }
};

// A truss placed, Ctrl+Z, then two clicks on one point: the undone truss is
// not the command's last truss any more, so the line of no length makes
// nothing and reads nothing of it. The same at the second point's prompt.
TEST_F(TrussUndoTest, AnUndoneTrussIsNoLongerTheLastTruss) {
  vStart();
  vPoint(1000, 0);
  vPoint(1000, 8000);
  ASSERT_EQ(nTrusses(), 1);
  ASSERT_TRUE(Trusses()->bAllowUndo()) << "no question is open";
  ASSERT_TRUE(bUndo());
  EXPECT_EQ(nTrusses(), 0);
  ASSERT_NE(Trusses(), nullptr) << "the command goes on";
  EXPECT_TRUE(bInProject(Trusses()->m_pLastTruss)) << "it holds no truss the undo took";
  EXPECT_TRUE(bAllInProject(Trusses()->m_aCrossed));
  vPoint(3000, 3000);
  vPoint(3000, 3000);
  EXPECT_EQ(nTrusses(), 0) << "a line of no length makes nothing";
  EXPECT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kFirst));

  // Undo between the two points of the next truss.
  vPoint(1000, 0);
  vPoint(1000, 8000);
  ASSERT_EQ(nTrusses(), 1);
  vPoint(2000, 0);
  ASSERT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kSecond));
  ASSERT_TRUE(bUndo());
  EXPECT_EQ(nTrusses(), 0);
  EXPECT_TRUE(bInProject(Trusses()->m_pLastTruss));
  vPoint(2000, 8000);
  EXPECT_EQ(nTrusses(), 1) << "the line's second point makes the truss";
}

// While the crossed-truss question is open the command holds the new truss
// and the crossed ones: undo waits for the answer, even when the menu's
// greying is gone (the id arrives by a key or a macro), and they cannot be
// deleted. After the answer undo runs again.
TEST_F(TrussUndoTest, TheCrossedTrussQuestionHoldsUndoBack) {
  vStart();
  vPoint(0, 0);
  vPoint(10000, 0);
  vPoint(5000, -3000);
  vPoint(5000, 3000);
  ASSERT_EQ(nTrusses(), 2);
  ASSERT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kCrossed));
  EXPECT_FALSE(Trusses()->bAllowUndo());
  EXPECT_FALSE(Doc().OnUpdateUndo());
  EXPECT_FALSE(Trusses()->bMayDelete(Trusses()->m_pLastTruss));
  EXPECT_FALSE(Trusses()->bMayDelete(static_cast<CRObject*>(Trusses()->m_aCrossed.GetAt(0))));
  EXPECT_FALSE(bUndo());
  Doc().m_bUndoAllowed = 1;
  EXPECT_FALSE(bUndo()) << "the command itself refuses";
  EXPECT_EQ(nTrusses(), 2);
  EXPECT_TRUE(bInProject(Trusses()->m_pLastTruss));
  vValue(0);
  ASSERT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kFirst));
  EXPECT_TRUE(Trusses()->bAllowUndo());
  ASSERT_TRUE(bUndo());
  EXPECT_EQ(nTrusses(), 1);
}

// The infill posts run inside the truss command: the makers picked are the
// project's; an undo at the targets' prompt drops them and asks the makers again.
class InfillPostUndoTest : public UndoAtPromptsTest {
 protected:
  void SetUp() override {
    UndoAtPromptsTest::SetUp();
    m_pFormatsScope = std::make_unique<TRServiceScope<CRTrussFormatServices>>(&m_formats);
    CRTruss* pMaker = AddTruss(CGPoint(0, 3000), CGPoint(10000, 3000), "M");
    pMaker->m_dPlyThickness = 45;
    CRTruss* pTarget = AddTruss(CGPoint(2000, 0), CGPoint(2000, 6000), "T");
    pTarget->m_dPlyThickness = 45;
    Redraw();
  }
  void TearDown() override {
    UndoAtPromptsTest::TearDown();
    m_pFormatsScope.reset();
  }
  CRMarkFormatsForTrusses m_formats;
  std::unique_ptr<TRServiceScope<CRTrussFormatServices>> m_pFormatsScope;
};

TEST_F(InfillPostUndoTest, AnUndoAtTheTargetsDropsTheMakers) {
  Change();
  vPost(ID_PLACE_INFILL);
  ASSERT_NE(Command<CRCmdTruss>(), nullptr);
  ASSERT_TRUE(Command<CRCmdTruss>()->bSelectType(Doc().pGetFormats()->nGetTypeIndex(5, 10)));
  CRCmdInfillPost* pPosts = Command<CRCmdTruss>()->pGetInfillPost();
  ASSERT_NE(pPosts, nullptr);
  Click(CGPoint(1000, 3000));
  Run();
  vPost(ID_CMD_RETURN);
  ASSERT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kTargets));
  ASSERT_EQ(pPosts->m_aMakers.GetSize(), 1);
  EXPECT_FALSE(pPosts->bMayDelete(pPosts->m_aMakers.pGetItem(0))) << "a maker stays while held";
  ASSERT_TRUE(bUndo());
  ASSERT_EQ(Command<CRCmdTruss>()->pGetInfillPost(), pPosts);
  EXPECT_TRUE(bAllInProject(pPosts->m_aMakers));
  EXPECT_TRUE(bAllInProject(pPosts->m_aTargets));
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kMakers)) << "the makers are asked again";
  // The posts' run works on the project read anew.
  Redraw();
  const int nBefore = nTrusses();
  Click(CGPoint(1000, 3000));
  Run();
  vPost(ID_CMD_RETURN);
  Click(CGPoint(2000, 1000));
  Run();
  vPost(ID_CMD_RETURN);
  EXPECT_EQ(nTrusses(), nBefore + 1);
}

// The option of the truss command opens the truss property sheet on each
// new truss. Without the sheet it is greyed, says why, and its id changes
// nothing; with a sheet it can be switched on and the sheet opens.
class CCountingSheet : public CRTrussSheetServices {
 public:
  int nEditProperties(CObArray&) override {
    ++m_nShown;
    return 1;
  }
  void vOpenInDesignProgram(CRTruss&, bool) override {}
  int m_nShown = 0;
};

TEST_F(TrussUndoTest, TheOptionWaitsForTheTrussPropertySheet) {
  ASSERT_FALSE(TRService<CRTrussSheetServices>::bInstalled());
  vStart();
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_TOGGLE));
  EXPECT_EQ(Engine().Commands().sGetDisabledReason(ID_CMD_TOGGLE), sLoadString(IDS_TRUSS_SHEET_LATER));
  EXPECT_FALSE(Engine().Commands().sGetDisabledReason(ID_CMD_TOGGLE).IsEmpty());
  vPost(ID_CMD_TOGGLE);
  EXPECT_EQ(CRCmdTruss::s_bEditNewTrusses, 0) << "the greyed option stays off";
  // Switched on some other way (a setting of an older run): the truss is made all the same.
  CRCmdTruss::s_bEditNewTrusses = 1;
  vPoint(1000, 0);
  vPoint(1000, 8000);
  EXPECT_EQ(nTrusses(), 1);
  CRCmdTruss::s_bEditNewTrusses = 0;

  CCountingSheet sheet;
  const TRServiceScope<CRTrussSheetServices> scope(&sheet);
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_TOGGLE));
  EXPECT_TRUE(Engine().Commands().sGetDisabledReason(ID_CMD_TOGGLE).IsEmpty());
  vPost(ID_CMD_TOGGLE);
  EXPECT_EQ(CRCmdTruss::s_bEditNewTrusses, 1);
  EXPECT_TRUE(Engine().bIsChecked(ID_CMD_TOGGLE));
  vPoint(3000, 0);
  vPoint(3000, 8000);
  EXPECT_EQ(nTrusses(), 2);
  EXPECT_EQ(sheet.m_nShown, 1);
}

// ---------------------------------------------------------------- commands on the selection

// Intermediate beams, stretch, change pitch and match height hold the
// selected objects while they ask; an undo at any of their prompts takes the
// objects with it and the command ends, laying or changing nothing.
TEST_F(UndoAtPromptsTest, IntermediateBeamsEndAtAnUndoOnEitherQuestion) {
  AddTruss(CGPoint(0, 0), CGPoint(0, 8000), "A");
  AddTruss(CGPoint(1200, 0), CGPoint(1200, 8000), "B");
  for (int nAnswers = 0; nAnswers < 2; ++nAnswers) {
    SCOPED_TRACE(nAnswers == 0 ? "the count" : "the overhang");
    Change();
    Sel().vRemoveAll();
    for (CObject* o : *Doc().pGetTrussAr()) Sel().Add(o);
    vPost(ID_INTER_BEAMS);
    auto* pBeams = Command<CRCmdInterBeam>();
    ASSERT_NE(pBeams, nullptr);
    EXPECT_FALSE(pBeams->bMayDelete(static_cast<CRObject*>(Doc().pGetTrussAr()->GetAt(0))))
        << "its trusses stay while it asks";
    if (nAnswers == 1) vValue(2);
    ASSERT_EQ(pBeams->nGetStep(), nAnswers == 0 ? static_cast<short>(CRCmdInterBeam::EStep::kCount)
                                                : static_cast<short>(CRCmdInterBeam::EStep::kOverhang));
    const int nBefore = nTrusses();
    ASSERT_TRUE(bUndo());
    // The ended command is gone: nothing of it is read any more.
    if (auto* pLeft = Command<CRCmdInterBeam>()) EXPECT_TRUE(bAllInProject(pLeft->m_aTrusses));
    EXPECT_TRUE(bSelectionCommand()) << "the command ended";
    vValue(0);
    EXPECT_EQ(nTrusses(), nBefore) << "nothing is laid";
  }
}

TEST_F(UndoAtPromptsTest, StretchEndsAtAnUndoOnEachOfItsPrompts) {
  for (int nStep = 1; nStep <= 3; ++nStep) {
    SCOPED_TRACE(nStep);
    auto* pLine = new CRLine(CGPoint(0, 100), CGPoint(2000, 100));
    Doc().vAddToDrawList(pLine, 0);
    Change();
    Sel().vRemoveAll();
    Sel().Add(pLine);
    vPost(ID_EDIT_STRETCH);
    auto* pStretch = Command<CRCmdStretch>();
    ASSERT_NE(pStretch, nullptr);
    EXPECT_FALSE(pStretch->bMayDelete(pLine));
    if (nStep >= 2) vPoint(1500, -100);
    if (nStep >= 3) vValue(90);
    ASSERT_EQ(pStretch->nGetStep(), nStep);
    ASSERT_TRUE(bUndo());
    EXPECT_TRUE(bSelectionCommand()) << "the command ended";
    vPoint(500, 100);
    vValue(90);
  }
}

// A hip roof on a 10 x 8 m house, made by the automatic roof command.
class RoofUndoTest : public UndoAtPromptsTest {
 protected:
  void SetUp() override {
    UndoAtPromptsTest::SetUp();
    auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(pType);
    const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    CRWall* w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = new CRWall;
      w[i]->vSetWallType(pType);
      w[i]->vSetEnd(0, c[i]);
      w[i]->vSetEnd(1, c[(i + 1) % 4]);
      w[i]->nRef = 1;
      w[i]->nDir = 1;
      for (int e = 0; e < 2; ++e) w[i]->vSetHeight(e, 1, 2500);
      Doc().pGetWallAr()->Add(w[i]);
    }
    for (int i = 0; i < 4; ++i) w[i]->vJoinEnds(1, w[(i + 1) % 4]);
  }
  void vRoof() {
    m_dialogs.vQueue([](CDialog& d) {
      auto& dlg = static_cast<CRAutoPlanesDlg&>(d);
      dlg.m_dPitch = 45;
      dlg.m_dEngineValue = 500;
      dlg.UpdateData(FALSE);
      dlg.OnCommand(IDOK);
    });
    vPost(ID_CMD_AUTO_PLANES);
  }
  // The surface of the project's roof at the point.
  CRRoofSurface* Surface(const CGPoint& p) {
    for (CObject* o : *Doc().pGetRoofPlaneAr()) {
      auto* pPlane = static_cast<CRRoofPlane*>(o);
      for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        if (pPlane->pGetSurface(i)->bIsInside(p)) return pPlane->pGetSurface(i);
    }
    return nullptr;
  }
};

// The automatic roof holds its planes in the project while it asks each
// group's height: undo waits until the roof is done.
TEST_F(RoofUndoTest, TheAutomaticRoofHoldsUndoBackWhileItAsksTheHeight) {
  Change();
  vRoof();
  ASSERT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
  ASSERT_NE(Command<CRCmdAutoPlanes>(), nullptr);
  EXPECT_FALSE(bUndo());
  EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1) << "the roof's planes are still there";
  Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, "3000", 3000));
  Run();
  ASSERT_TRUE(bSelectionCommand());
  ASSERT_TRUE(bUndo());
  EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 0) << "the roof is one undo step";
}

TEST_F(RoofUndoTest, ChangePitchAndMatchHeightEndAtAnUndoOnEachPrompt) {
  vRoof();
  Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, "3000", 3000));
  Run();
  ASSERT_TRUE(bSelectionCommand());
  struct Case {
    UINT nID;
    int nStep;
  };
  for (const Case& c :
       {Case{ID_CHANGE_PITCH, 1}, Case{ID_CHANGE_PITCH, 2}, Case{ID_MATCH_HEIGHT, 1}, Case{ID_MATCH_HEIGHT, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.nID << " at step " << c.nStep);
    CRRoofSurface* pFront = Surface(CGPoint(5000, 1000));
    ASSERT_NE(pFront, nullptr);
    const double dPitch = pFront->dGetPlaneAngle();
    Change();
    Sel().vRemoveAll();
    Sel().Add(pFront);
    vPost(c.nID);
    ASSERT_NE(Cmd()->nGetID(), static_cast<UINT>(ID_CMD_SELECT));
    EXPECT_FALSE(Cmd()->bMayDelete(pFront));
    if (c.nStep == 2) vPoint(5000, 3000);
    ASSERT_EQ(Cmd()->nGetStep(), c.nStep);
    ASSERT_TRUE(bUndo());
    EXPECT_TRUE(bSelectionCommand()) << "the command ended";
    vPoint(5000, 3000);
    vValue(30);
    CRRoofSurface* pNow = Surface(CGPoint(5000, 1000));
    ASSERT_NE(pNow, nullptr);
    EXPECT_NEAR(pNow->dGetPlaneAngle(), dPitch, 1e-9) << "nothing changed";
  }
}

// The roof-plane and roof-surface commands hold a plane (and its new
// surface) from the first point on: undo waits until the plane or surface
// is done.
TEST_F(RoofUndoTest, RoofPlanesAndSurfacesHoldUndoBackWhileEntered) {
  vRoof();
  Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, "3000", 3000));
  Run();
  Change();
  const int nPlanes = Doc().pGetRoofPlaneAr()->GetSize();
  vPost(ID_CMD_ROOF);
  auto* pRoof = Command<CRCmdRoof>();
  ASSERT_NE(pRoof, nullptr);
  vPoint(20000, 0);
  ASSERT_NE(pRoof->m_pPlane, nullptr);
  EXPECT_FALSE(bUndo());
  EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), nPlanes);
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(pRoof->m_pPlane, nullptr);
  EXPECT_TRUE(bUndo()) << "the plane is dropped: undo runs again";
}

// ---------------------------------------------------------------- bracing

class BracingUndoTest : public UndoAtPromptsTest {
 protected:
  void SetUp() override {
    UndoAtPromptsTest::SetUp();
    m_nType = CRCmdBracing::nLastBraceType;
    m_bProps = CRCmdBracing::bPropsAfterCreate;
    CRCmdBracing::nLastBraceType = 1;
    CRCmdBracing::bPropsAfterCreate = 0;
    for (int i = 0; i < 3; ++i) AddTruss(CGPoint(0, 1000.0 * i), CGPoint(8000, 1000.0 * i), "T");
    Redraw();
  }
  void TearDown() override {
    CRCmdBracing::nLastBraceType = m_nType;
    CRCmdBracing::bPropsAfterCreate = m_bProps;
    UndoAtPromptsTest::TearDown();
  }
  bool bJointsInProject(const CRCmdBracing& cmd) {
    for (const auto& pData : cmd.arJointData)
      if (!bInProject(pData->pTruss)) return false;
    return true;
  }
  int m_nType = 1;
  int m_bProps = 0;
};

// The joints of every truss are read again from the project read anew; a
// brace whose first end lay on a truss starts over.
TEST_F(BracingUndoTest, AnUndoRereadsTheJointsAndStartsTheBraceOver) {
  Change();
  vPost(ID_BRACING);
  auto* p = Command<CRCmdBracing>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->arJointData.size(), 3u);
  ASSERT_TRUE(bUndo());
  ASSERT_EQ(Command<CRCmdBracing>(), p);
  EXPECT_EQ(p->arJointData.size(), 3u);
  EXPECT_TRUE(bJointsInProject(*p));
  EXPECT_EQ(p->nGetStep(), static_cast<short>(CRCmdBracing::EStep::kFirst));

  // Free points, the first end tied to a truss as a click on its joint ties it.
  vPost(ID_CMD_FUNCTION);
  Change();
  vPoint(1000, 0);
  ASSERT_EQ(p->nGetStep(), static_cast<short>(CRCmdBracing::EStep::kFirstHeight));
  vValue(2500);
  ASSERT_EQ(p->nGetStep(), static_cast<short>(CRCmdBracing::EStep::kSecond));
  p->pTruss1 = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(0));
  EXPECT_FALSE(p->bMayDelete(p->pTruss1));
  ASSERT_TRUE(bUndo());
  EXPECT_TRUE(bInProject(p->pTruss1));
  EXPECT_TRUE(bInProject(p->pTruss2));
  EXPECT_TRUE(bJointsInProject(*p));
  EXPECT_EQ(p->nGetStep(), static_cast<short>(CRCmdBracing::EStep::kFirst)) << "the brace starts over";
  vPoint(1000, 0);
  vValue(2500);
  vPoint(1000, 2000);
  vValue(2500);
  EXPECT_EQ(Doc().pGetBraceAr()->GetSize(), 1);
}

// ---------------------------------------------------------------- truss macros

class MacroUndoTest : public UndoAtPromptsTest {
 protected:
  void SetUp() override {
    UndoAtPromptsTest::SetUp();
    CRTrussMacroDlg::m_nLastChosen = 0;
    m_pRegistry = std::make_unique<testmacro::CTestMacroRegistry>(
        m_log, std::vector<testmacro::CTestMacroRegistry::CEntry>{{61001, 1, false}, {61002, 2, false}});
  }
  void TearDown() override {
    UndoAtPromptsTest::TearDown();
    m_pRegistry.reset();
    CRTrussMacroDlg::m_nLastChosen = 0;
  }
  void vAnswerDialog() {
    m_dialogs.vQueue([](CDialog& d) { d.OnCommand(IDOK); });
  }
  testmacro::CMacroLog m_log;
  std::unique_ptr<testmacro::CTestMacroRegistry> m_pRegistry;
};

// The points entered by hand lie on a target surface of the project: an undo
// takes it, and the surface is asked again.
TEST_F(MacroUndoTest, TheTrussPlanePointsStartOverOnASurfaceAskedAgain) {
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
  Change();
  vAnswerDialog();
  vPost(ID_CMD_TRUSS_PLANE);
  auto* pCmd = Command<CRCmdTrussPlane>();
  ASSERT_NE(pCmd, nullptr);
  auto& macro = static_cast<testmacro::CTestTrussMacro&>(*pCmd->m_pMacro);
  macro.m_nMake = 0;
  macro.m_bMustCreate = true;
  macro.m_nPoints = 3;
  m_messages.vQueueAnswer(IDYES);
  const CGPoint& a = s->m_aPitchSymbol[0];
  const CGPoint& b = s->m_aPitchSymbol[4];
  Click(CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, 0));
  Run();
  ASSERT_EQ(pCmd->m_pTargetSurface, s);
  vPoint(1000, 1000);
  ASSERT_GE(pCmd->nGetStep(), static_cast<short>(CRCmdTrussPlane::EStep::kAskPoint));
  EXPECT_FALSE(pCmd->bMayDelete(s));
  ASSERT_TRUE(bUndo());
  ASSERT_EQ(Command<CRCmdTrussPlane>(), pCmd);
  EXPECT_TRUE(bInProject(pCmd->m_pTargetSurface));
  EXPECT_TRUE(bInProject(pCmd->m_pMacro->pGetSurface()));
  EXPECT_TRUE(pCmd->m_apntPoints.empty());
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdTrussPlane::EStep::kManualSurfaceGiven))
      << "the surface is asked again";
}

// The floor macro's side point is taken against the wall picked: an undo
// takes the wall, and the wall is asked again.
TEST_F(MacroUndoTest, TheFloorMacroAsksTheWallAgain) {
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  auto* pWall = new CRWall;
  pWall->vSetWallType(pType);
  pWall->vSetEnd(0, CGPoint(0, 0));
  pWall->vSetEnd(1, CGPoint(6000, 0));
  for (int e = 0; e < 2; ++e) pWall->vSetHeight(e, 1, 2500);
  Doc().pGetWallAr()->Add(pWall);
  m_pView->m_ShowMode.vSetValue(SHOW_WALLS, 1);
  Redraw();
  Change();
  vAnswerDialog();
  vPost(ID_BUILD_FLOOR_MACRO);
  auto* pCmd = Command<CRCmdFloorMacro>();
  ASSERT_NE(pCmd, nullptr);
  vPoint(3000, 0);
  ASSERT_EQ(pCmd->m_pWall, pWall) << "the wall under the point";
  ASSERT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kSide));
  EXPECT_FALSE(pCmd->bMayDelete(pWall));
  ASSERT_TRUE(bUndo());
  ASSERT_EQ(Command<CRCmdFloorMacro>(), pCmd);
  EXPECT_TRUE(bInProject(pCmd->m_pWall));
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdFloorMacro::EStep::kWall)) << "the wall is asked again";
}

// ---------------------------------------------------------------- undo held back

// The commands that hold an object half entered keep undo back until it is
// done or dropped: the infill section between its first truss and its other
// limit, a wall chain between its points.
TEST_F(UndoAtPromptsTest, AHalfEnteredInfillSectionOrWallChainHoldsUndoBack) {
  CRTruss* t = AddTruss(CGPoint(0, 0), CGPoint(8000, 0), "T1");
  AddTruss(CGPoint(0, 1200), CGPoint(8000, 1200), "T2");
  Redraw();
  Change();
  vPost(ID_INFILL_SECTION);
  auto* pSection = Command<CRCmdInfillSection>();
  ASSERT_NE(pSection, nullptr);
  Click(CGPoint(4000, 20));
  Run();
  ASSERT_EQ(pSection->m_pTruss1, t);
  EXPECT_FALSE(bUndo());
  EXPECT_TRUE(bInProject(pSection->m_pTruss1));
  vPost(ID_CMD_ESCAPE);
  EXPECT_TRUE(bUndo());

  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  Doc().m_pNewWallType = pType;
  Change();
  vPost(ID_CMD_WALL);
  ASSERT_NE(Command<CRCmdWall>(), nullptr);
  vPoint(0, 5000);
  EXPECT_FALSE(bUndo());
  vPoint(5000, 5000);
  EXPECT_FALSE(bUndo()) << "the chain is still open";
  vPost(ID_CMD_ESCAPE);
  EXPECT_TRUE(bUndo());
}

// The building commands that enter a chain of points the way the drawing
// commands do hold undo back from the chain's first point until the chain is
// dropped.
TEST_F(UndoAtPromptsTest, ChainsOfPointsHoldUndoBackWhileEntered) {
  struct Case {
    UINT nID;
    const char* pName;
  };
  for (const Case& c : {Case{ID_BUILD_HOIST_LOAD, "hoist load line"}, Case{ID_BUILD_LOAD_AREA, "load area"},
                        Case{ID_BUILD_TRUSSES_FROM_POLYGON, "trusses from a polygon"}}) {
    SCOPED_TRACE(c.pName);
    Change();
    vPost(c.nID);
    ASSERT_NE(Cmd(), nullptr);
    ASSERT_EQ(Cmd()->nGetID(), c.nID);
    EXPECT_TRUE(bUndo()) << "nothing begun: the undo runs";
    Change();
    vPoint(1000, 1000);
    vPoint(3000, 1000);
    EXPECT_FALSE(bUndo()) << "the chain is open";
    vPost(ID_CMD_ESCAPE);
    EXPECT_EQ(Cmd()->nGetID(), c.nID) << "Esc drops the chain only";
    EXPECT_TRUE(bUndo());
    vPost(ID_CMD_ESCAPE);
  }
}

// The plane macro's planes are in the project from its build on: undo waits
// while the roof's height is asked.
TEST_F(UndoAtPromptsTest, ThePlaneMacroHoldsUndoBackWhileItAsksTheHeight) {
  CRPlaneMacroDlg::vResetRemembered();
  CRPlaneMacroValues::vResetMacroDefaults(&Doc());
  Change();
  m_dialogs.vQueue([](CDialog& d) {
    static_cast<CRPlaneMacroDlg&>(d).vSelectMacro(true);
    d.OnCommand(IDOK);
  });
  vPost(ID_CMD_PLANE_MACRO);
  auto* pMacro = Command<CRCmdPlaneMacro>();
  ASSERT_NE(pMacro, nullptr);
  vPoint(0, 0);
  vPoint(8000, 0);
  vPoint(8000, 6000);
  ASSERT_EQ(pMacro->nGetStep(), static_cast<short>(CRCmdPlaneMacro::EStep::kHeightPoint));
  ASSERT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
  EXPECT_FALSE(bUndo());
  EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
  Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, "2500", 2500));
  Run();
  EXPECT_TRUE(bSelectionCommand());
  EXPECT_TRUE(bUndo());
  EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 0) << "the roof is one undo step";
  CRPlaneMacroDlg::vResetRemembered();
}

}  // namespace undo_at_prompts_test
