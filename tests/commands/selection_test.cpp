// The selection command on a small project of three trusses: clicks, window
// and crossing rectangles, Esc; the right button's zoom, pan and context menu.
#include "commands/cmd_sel.h"
#include "commands/context_menu.h"
#include "commands/inputs.h"
#include "commands/temp_tools.h"
#include "document/doc_frames.h"
#include "harness.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "roof/roof_plane.h"
#include "walls/opening.h"
#include "walls/wall.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

// Fixture in which each test begins with CRCmdSel as the current command and three trusses drawn.
// The 3 m gaps leave room for a click that hits nothing, such as (3000,1500), and let a rectangle
// choose its trusses by its y range alone.
class SelectionTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    // Three parallel trusses 6 m long, 3 m apart.
    m_pA = AddTruss(CGPoint(0, 0), CGPoint(6000, 0), "A", true);
    m_pB = AddTruss(CGPoint(0, 3000), CGPoint(6000, 3000), "B");
    m_pC = AddTruss(CGPoint(0, 6000), CGPoint(6000, 6000), "C");
    // The redraw comes after the last AddTruss, so that the view's point buffer holds entries for
    // the trusses when a test begins.
    Redraw();
    Engine().bOnCommand(ID_CMD_SELECT);
    // A failed assertion in SetUp makes gtest skip the test body, so tests may cast Cmd() to
    // CRCmdSel without checking it again.
    ASSERT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  }
  // Looks for the pointer itself. The order in the selection plays no part, and an empty selection
  // gives false.
  bool Selected(CRTruss* p) { return nFindPtr(Sel(), p) >= 0; }

  CRTruss* m_pA = nullptr;
  CRTruss* m_pB = nullptr;
  CRTruss* m_pC = nullptr;
};

TEST_F(SelectionTest, TheProjectDrawsItsTrussesIntoThePointBuffer) {
  int nTrussEntries = 0;
  // Counts entries of A alone and asks only for more than none, so the test does not depend on how
  // many points a truss puts into the buffer.
  for (int i = 0; i < m_pView->m_PntBuffer.nGetCount(); ++i)
    if (m_pView->m_PntBuffer.GetItem(i).pObject == m_pA) ++nTrussEntries;
  EXPECT_GT(nTrussEntries, 0);
}

TEST_F(SelectionTest, AClickTogglesTheTrussUnderIt) {
  // Press and Release are sent without a Run between them to show when posted steps are carried
  // out. The count of 1 after the release is the release's own step; 2 would mean that the press's
  // step was still waiting.
  Press(CGPoint(3000, 0));
  EXPECT_EQ(Engine().nPendingCount(), 1u) << "the press posts the next step";
  Release(CGPoint(3000, 0));
  EXPECT_EQ(Engine().nPendingCount(), 1u) << "the press's step ran before the release was handled";
  EXPECT_EQ(static_cast<CRCmdSel*>(Cmd())->m_bDrag, 1);
  // The release's step is still pending here, so the selection is read only after Run.
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_TRUE(Selected(m_pA));
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_ESCAPE));
  // A truss that is already selected is no longer offered for picking, yet the next click on it
  // must still find it to take it out.
  EXPECT_FALSE(Cmd()->bMayPick(m_pA));
  Click(CGPoint(3000, 0));
  Run();
  EXPECT_EQ(Sel().GetSize(), 0) << "a second click deselects";
  Click(CGPoint(3000, 1500));
  Run();
  EXPECT_EQ(Sel().GetSize(), 0) << "a click on nothing changes nothing";
}

TEST_F(SelectionTest, AWindowToTheRightTakesWhatLiesInsideACrossingToTheLeftWhatItTouches) {
  // Around A and B entirely, and across the middle of C.
  Drag(CGPoint(-500, -500), CGPoint(7000, 4000));
  // The rectangle covers y from -500 to 4000 and x from -500 to 7000. A at y 0 and B at y 3000 lie
  // wholly inside, while C at y 6000 is beyond it.
  EXPECT_TRUE(Selected(m_pA));
  EXPECT_TRUE(Selected(m_pB));
  EXPECT_FALSE(Selected(m_pC));
  // Called directly on the command, Esc takes effect at once and needs no Run. It also clears the
  // way for the next rectangle, which would otherwise toggle trusses that are still selected.
  Cmd()->vOnEscape();
  EXPECT_EQ(Sel().GetSize(), 0);

  // Only a part of each truss, dragged right to left: crossing.
  Drag(CGPoint(4000, 6500), CGPoint(2000, 2500));
  // This rectangle covers y from 2500 to 6500, so it cuts B at 3000 and C at 6000 but stays clear
  // of A at 0.
  EXPECT_FALSE(Selected(m_pA));
  EXPECT_TRUE(Selected(m_pB));
  EXPECT_TRUE(Selected(m_pC));
  // The same rectangle dragged left to right catches nothing (no truss lies inside).
  Cmd()->vOnEscape();
  Drag(CGPoint(2000, 2500), CGPoint(4000, 6500));
  EXPECT_EQ(Sel().GetSize(), 0);
}

TEST_F(SelectionTest, ASecondRectangleOverTheSameTrussesDeselectsThem) {
  Drag(CGPoint(-500, -500), CGPoint(7000, 3500));
  EXPECT_EQ(Sel().GetSize(), 2);
  // Nothing is cleared between the two drags: A and B are still selected, and the same window
  // takes each of them out again.
  Drag(CGPoint(-500, -500), CGPoint(7000, 3500));
  EXPECT_EQ(Sel().GetSize(), 0);
}

TEST_F(SelectionTest, EscEmptiesTheSelectionAndTheCommandStays) {
  Click(CGPoint(3000, 3000));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  Escape();
  Run();
  EXPECT_EQ(Sel().GetSize(), 0);
  // The cast proves the type of the current command, not that it is the same object as before the
  // Esc.
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  Escape();
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "Esc with nothing selected does nothing";
}

TEST_F(SelectionTest, TheAreaSelectionReturnsOnEscWithNothingPicked) {
  Engine().bOnCommand(ID_CMD_SELECT_AREA);
  EXPECT_EQ(Engine().m_nSelMode, 2);
  // The area selection works with a different selection object: while it runs, the document's
  // m_pSelection is a CRSelPntAr.
  EXPECT_NE(dynamic_cast<CRSelPntAr*>(Doc().m_pSelection), nullptr);
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_ESCAPE));
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_RETURN));
  Escape();
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  EXPECT_EQ(Engine().m_nSelMode, 0);
}

TEST_F(SelectionTest, ARightDragZoomsAndHandsTheCommandBack) {
  // The pointer is kept to compare identity later. A new CRCmdSel would pass a type check but
  // would have lost the state of the interrupted one.
  CRCommand* pSel = Cmd();
  const double dScale = m_pView->m_Transform.dScale;
  Press(CGPoint(0, 0), Qt::RightButton);
  EXPECT_NE(dynamic_cast<CRCmdZoom*>(Cmd()), nullptr) << "the zoom tool runs while the button is held";
  Release(CGPoint(3000, 3000), Qt::RightButton);
  EXPECT_EQ(Cmd(), pSel) << "the interrupted command is current again, untouched";
  EXPECT_GT(m_pView->m_Transform.dScale, dScale) << "the rectangle was zoomed to";
  // No step may be left over from the zoom, since the next Run would carry it out with the
  // selection command current again.
  EXPECT_EQ(Engine().nPendingCount(), 0u);
}

TEST_F(SelectionTest, EscDuringAPanHandsTheCommandBack) {
  CRCommand* pSel = Cmd();
  Press(CGPoint(0, 0), Qt::MiddleButton);
  EXPECT_NE(dynamic_cast<CRCmdPan*>(Cmd()), nullptr);
  Escape();
  // Checked without a Run and with the middle button not yet released, so Esc alone has to end the
  // pan.
  EXPECT_EQ(Cmd(), pSel);
  EXPECT_EQ(Engine().nPendingCount(), 0u) << "Esc ended the tool and posted nothing";
}

TEST_F(SelectionTest, ARightClickOnATrussSelectsItAndOpensTheObjectMenu) {
  CRMenuResource objects = {CRMenuItem::Popup(
      "Objects",
      {CRMenuItem::Popup("Truss", {}), CRMenuItem::Command(32845, "Ant"), CRMenuItem::Command(32773, "Delete"),
       CRMenuItem::Separator(), CRMenuItem::Command(33359, "Walls only"), CRMenuItem::Separator(),
       CRMenuItem::Command(32888, "Trusses only")})};
  // The same menu is stored under both numbers, so the expected items hold whichever of the two
  // the click opens.
  vSetMenuResource(288, objects);
  vSetMenuResource(338, objects);
  std::vector<int> shown;
  std::vector<std::vector<int>> items;
  // The chooser answers in place of a user: the number it returns counts as the chosen command. It
  // records the items at that moment, after the menu has been adapted to the selection.
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu& menu) {
    shown.push_back(static_cast<int>(menu.nGetMenuId()));
    std::vector<int> ids;
    for (QAction* p : menu.actions()) ids.push_back(nGetActionCommand(p));
    items.push_back(ids);
    return 32888;
  });
  Press(CGPoint(3000, 0), Qt::RightButton);
  Release(CGPoint(3000, 0), Qt::RightButton);
  // The chooser refers to local variables of this test, so the old one is put back before the
  // first ASSERT that could leave the function.
  CGContextMenu::SetChooser(old);
  EXPECT_TRUE(Selected(m_pA)) << "the truss under the click becomes the selection";
  ASSERT_EQ(items.size(), 1u);
  // Seven entries become four: the empty Truss popup and command 33359 are gone, and the two
  // separators that then meet are reduced to one, which reads as 0.
  const std::vector<int> expected = {32845, 32773, 0, 32888};
  EXPECT_EQ(items[0], expected) << "the wall command goes, and one of the two separators around it";
  EXPECT_EQ(Engine().m_nSelClassCode, 4);
  // An ASSERT, because front() on an empty queue would be undefined.
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().front(), 32888u) << "the chosen command is posted to the main frame";
}

TEST_F(SelectionTest, ARightClickOnNothingOpensTheWhitespaceMenu) {
  std::vector<int> shown;
  // Returning 0 stands for a menu closed without a choice.
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu& menu) {
    shown.push_back(static_cast<int>(menu.nGetMenuId()));
    return 0;
  });
  Press(CGPoint(3000, 1500), Qt::RightButton);
  Release(CGPoint(3000, 1500), Qt::RightButton);
  CGContextMenu::SetChooser(old);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], 285);
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(Engine().m_bMenuClosed, 1) << "closed without a choice";
  // The next left click only ends the closed menu's state.
  Click(CGPoint(3000, 0));
  // The flag is cleared by the click itself, before Run. The click lies on truss A, so the empty
  // selection after Run shows that it was swallowed and not merely delayed.
  EXPECT_EQ(Engine().m_bMenuClosed, 0);
  Run();
  EXPECT_EQ(Sel().GetSize(), 0) << "the click after a closed menu selects nothing";
}

}  // namespace
}  // namespace cmdtest

namespace cmdtest {
namespace {

TEST_F(SelectionTest, EscReleasedAfterAClosedMenuDeselects) {
  Click(CGPoint(3000, 0));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  // The closed menu's state is set by hand, so no menu has to be opened first.
  Engine().m_bMenuClosed = 1;
  // Only the key release is sent, with no press before it, so the deselection has to come from the
  // handling of the release. sendEvent delivers it at once, and no Run is needed.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(m_pView, &release);
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(Engine().m_bMenuClosed, 0);
}

// Select all and select all trusses take what the active view shows, from
// whatever command runs: the selection command is started first unless it
// already runs, and the truss lists are told the new selection.
class SelectAllTest : public SelectionTest {
 protected:
  // The base SetUp runs first because the settings pointer is taken from the view. The pointer is
  // set anew for every test.
  void SetUp() override {
    SelectionTest::SetUp();
    s_pShowMode = &m_pView->m_ShowMode;
    m_pOldFrames = TRService<CRDocFrameLink>::Set(&m_window);
    // The callback captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    Engine().m_fnSelectInLists = [this](CVogDoc* pDoc, const CObArray& objects) {
      EXPECT_EQ(pDoc, &Doc());
      m_nListed = objects.GetSize();
    };
  }
  // The frame service points at the member m_window and the callback at this fixture; both are
  // withdrawn before the base tears down the rest.
  void TearDown() override {
    TRService<CRDocFrameLink>::Set(m_pOldFrames);
    Engine().m_fnSelectInLists = nullptr;
    SelectionTest::TearDown();
  }
  // Static because CWindow, a nested struct, has no pointer to the fixture that contains it.
  static inline CRShowMode* s_pShowMode = nullptr;
  // The view's display settings are those of the document's first window.
  struct CWindow : CRNoDocFrames {
    // Hands out the view's live settings and not a copy, so a change a test makes to m_ShowMode
    // counts for the very next command.
    void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
      *ppShowMode = s_pShowMode;
      *ppLayer = nullptr;
    }
  } m_window;
  CRDocFrameLink* m_pOldFrames = nullptr;
  // -1 means that the lists were never told, which differs from being told of an empty selection.
  int m_nListed = -1;
};

TEST_F(SelectAllTest, SelectAllStartsTheSelectionCommandFromAnotherCommand) {
  const struct {
    const char* pszName;
    UINT nID;
  } cases[] = {{"select all", ID_SELECT_ALL}, {"select all trusses", ID_SELECT_ALL_TRUSSES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A plain CRCommand plays the other command, so that finding a CRCmdSel afterwards proves a
    // start.
    Engine().vStartCommand(33140, false, []() { return new CRCommand; });
    // Mode and count are reset for each case, otherwise the second could pass on values left by
    // the first.
    Engine().m_nSelMode = 0;
    m_nListed = -1;
    ASSERT_TRUE(Engine().bOnCommand(c.nID));
    ASSERT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
    // The command started on the way carries the selection command's own number, not that of the
    // select-all command that caused it.
    EXPECT_EQ(Cmd()->m_nID, static_cast<UINT>(ID_CMD_SELECT));
    EXPECT_EQ(Engine().m_nSelMode, 1);
    EXPECT_EQ(Sel().GetSize(), 3);
    EXPECT_TRUE(Selected(m_pA) && Selected(m_pB) && Selected(m_pC));
    EXPECT_EQ(m_nListed, 3) << "the truss lists select the new selection";
  }
}

TEST_F(SelectAllTest, TheRunningSelectionCommandStaysAndHiddenTrussesAreLeftOut) {
  CRCommand* pRunning = Cmd();
  ASSERT_TRUE(Engine().bOnCommand(ID_SELECT_ALL_TRUSSES));
  EXPECT_EQ(Cmd(), pRunning) << "the selection command is not started again";
  EXPECT_EQ(Sel().GetSize(), 3);
  m_pView->m_ShowMode.vSetValue(6, 0);
  ASSERT_TRUE(Engine().bOnCommand(ID_SELECT_ALL_TRUSSES));
  // The three trusses selected just before are gone as well: the command does not keep an earlier
  // selection.
  EXPECT_EQ(Sel().GetSize(), 0) << "trusses the view hides are not selected";
  ASSERT_TRUE(Engine().bOnCommand(ID_SELECT_ALL));
  EXPECT_EQ(Sel().GetSize(), 0);
}

// Command 33231 goes back to the selection command, then has the roof areas
// looked up again; it is offered only outside floor mode, in a project with
// walls and a roof plane to look at.
TEST_F(SelectionTest, RoofAreaAnalysisCancelsFirstThenAnalysesTheDocument) {
  // The hook's lambda captures nothing, so it passes its findings out through statics. s_pAnalysed
  // is cleared below because statics outlive a run of the test.
  static CVogDoc* s_pAnalysed = nullptr;
  static int s_nSelectedThen = -1;
  static bool s_bSelectingThen = false;
  s_pAnalysed = nullptr;
  const FnRoofAreaAnalysis pfnOld = pSetRoofAreaAnalysisHook([](CVogDoc* pDoc) {
    s_pAnalysed = pDoc;
    // -1 marks a document without a selection object, so the 0 expected later means one that
    // exists and is empty.
    s_nSelectedThen = pDoc->m_pSelection ? pDoc->m_pSelection->GetSize() : -1;
    s_bSelectingThen = dynamic_cast<CRCmdSel*>(GetCommandEngine().pGetCommand()) != nullptr;
  });
  Click(CGPoint(3000, 0));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  // With a truss selected and another command running, the hook can see whether both were dealt
  // with before it was called.
  Engine().vStartCommand(33140, false, []() { return new CRCommand; });
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_CANCEL_ROOF_AREAS)) << "no walls and roof planes yet";
  EXPECT_FALSE(Engine().Commands().sGetDisabledReason(ID_CMD_CANCEL_ROOF_AREAS).IsEmpty()) << "greyed with its reason";
  Doc().pGetWallAr()->Add(new CRWall);
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_CANCEL_ROOF_AREAS)) << "walls alone give no roof areas";
  Doc().pGetRoofPlaneAr()->Add(new CRRoofPlane);
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_CANCEL_ROOF_AREAS));
  ASSERT_TRUE(Engine().bOnCommand(ID_CMD_CANCEL_ROOF_AREAS));
  EXPECT_EQ(s_pAnalysed, &Doc());
  EXPECT_EQ(s_nSelectedThen, 0) << "the selection was emptied before the analysis";
  EXPECT_TRUE(s_bSelectingThen) << "the selection command ran before the analysis";
  EXPECT_EQ(Engine().m_nSelMode, 0);
  // Without the analysis installed the command still goes back to the selection command.
  pSetRoofAreaAnalysisHook(nullptr);
  Engine().vStartCommand(33140, false, []() { return new CRCommand; });
  ASSERT_TRUE(Engine().bOnCommand(ID_CMD_CANCEL_ROOF_AREAS));
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  pSetRoofAreaAnalysisHook(pfnOld);
  // The wall and the roof plane are still there, so only the mode can now disable the command.
  Doc().vSetCommonShort(245, 1);
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_CANCEL_ROOF_AREAS)) << "not in floor mode";
}

}  // namespace
}  // namespace cmdtest

namespace cmdtest {
namespace {

// Beside the trusses the idle selection's click also takes the plan's other
// objects, so that their object menu (Properties among it) reaches them.
class PlanObjectPickTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    m_pOpening = new CROpening(m_pDoc.get(), CGPoint(2000, 1000), 0);
    m_pOpening->vAdd(m_pDoc.get());
    // The base SetUp drew the view before the opening existed, so it is drawn once more.
    Redraw();
  }
  CROpening* m_pOpening = nullptr;
};

TEST_F(PlanObjectPickTest, AClickOnAnOpeningsEdgeTogglesItBesideTheTrusses) {
  Click(CGPoint(2600, 1000));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().GetAt(0), m_pOpening);
  Click(CGPoint(3000, 0));
  Run();
  // A click adds to the selection and does not replace it, even across different kinds of object.
  EXPECT_EQ(Sel().GetSize(), 2) << "a truss joins the opening";
  Click(CGPoint(2600, 1000));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1) << "a second click lets the opening go";
  EXPECT_TRUE(Selected(m_pA));
}

TEST_F(PlanObjectPickTest, ARightClickOnAnOpeningSelectsItForTheObjectMenu) {
  // The menu is dismissed without a choice, and the opening must stay selected all the same.
  const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
  Press(CGPoint(2600, 1000), Qt::RightButton);
  Release(CGPoint(2600, 1000), Qt::RightButton);
  CGContextMenu::SetChooser(old);
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().GetAt(0), m_pOpening);
  EXPECT_EQ(Engine().m_nSelClassCode, kClassOpening);
}

}  // namespace
}  // namespace cmdtest
