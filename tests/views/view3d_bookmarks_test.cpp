// The 3-D view's bookmarks: making one of the view, going to one, stepping
// through them, the keys, playing them and the sun, and the bookmark dialog
// (its edits reach the project only by OK, in one undo step, and survive an
// undo step taken while it is open).
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QToolBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "opengl/light_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/qt/dialog.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "truss/truss.h"
#include "views/bookmark_dlg.h"
#include "views/records/bookmark.h"
#include "views/view3d.h"
#include "views/view3d_animator.h"
#include "views/view3d_menu.h"
#include "wiring/install_model.h"
#include "wiring/program/truss_view_services.h"

namespace {

// Drives a 3-D view over an in-memory project by direct calls, key events and menu commands, and
// checks the bookmark list, the camera and the undo history behind them. The fixture owns project
// and view and sets glides to zero steps, so the result of a jump can be read in the next line.
// Angle Z of the camera serves as a bookmark's fingerprint: AddAt sets it before the bookmark is
// taken, and later checks read it back from the list or the renderer. The dialog tests build on
// the same fixture and run their steps while the dialog is open. The animator test needs no window
// and calls vStep itself.
std::string BookmarkStr(const CString& s) { return s.c_str(); }

// Lets the event loop run (timers included) until the condition holds or two
// seconds passed.
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 2000) {
    // The 20 ms only cap the work on events already pending; the call does not wait for new ones.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Without this nap the loop would spin at full load until the next timer is due.
    QThread::msleep(2);
  }
  // Asked again to tell the two ways out of the loop apart: true when the condition held, false
  // after the timeout. A condition is therefore evaluated at least twice and must have no side
  // effects.
  return condition();
}

// Project and view are new for each test. Anything program-wide that a test changes, such as the
// light's compass angle, it has to put back itself, because TearDown drops only these two objects.
class BookmarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text 64187 serves as a probe: once it is found, the catalogue is loaded and later tests skip
    // reading the file.
    if (!pszGetCatalogueText(64187)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    // Has to come before the view is made, since Qt allows no widget without an application
    // object.
    TestQtApp();
    vInstallModel();
    vInstallTrussViewServices();
    // Glides end at once: no steps, no pause.
    bWriteIniInt("InfoSettings", "AnimationSteps", 0, sGetProgramIni().c_str());
    m_pDoc = std::make_unique<CVogDoc>();
    m_pView = std::make_unique<CR3DView>(m_pDoc.get(), nullptr, 0);
  }
  void TearDown() override {
    // The view was given a plain pointer to the project, so it has to go first.
    m_pView.reset();
    m_pDoc.reset();
  }
  // Ids must differ within a test: a bookmark keeps its selection as truss ids, and two trusses
  // with one id could not be told apart when it is restored. The project's array receives the new
  // object; nothing here deletes it.
  CRTruss* AddTruss(int nId) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(0, 1));
    p->m_nId = nId;
    p->m_pntEnd[1] = CGPoint(6000, 0);
    m_pDoc->pGetTrussAr()->Add(p);
    m_pDoc->pRefillAllTrusses();
    return p;
  }
  // Fetches the list on each call instead of keeping it. An undo step reads the project anew, so a
  // bookmark pointer held across OnUndo may no longer be valid.
  CRBookmarkAr& List() { return *m_pDoc->pGetBookmarkAr(); }
  std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (int i = 0; i < List().GetSize(); ++i) v.push_back(BookmarkStr(List().pGetAt(i)->m_sName));
    return v;
  }
  // A bookmark of the view with angle Z set to tell it apart.
  void AddAt(double dAngleZ) {
    // OnAddBookmark takes the camera as it stands, so the angle goes in first. It also stays
    // there: after AddAt(10) and AddAt(20) the view itself is at 20.
    m_pView->rGetRenderer().m_adAngles[2] = dAngleZ;
    m_pView->OnAddBookmark();
  }
  void Key(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, nKey, mods);
    // sendEvent delivers the key before it returns, so its effect can be checked right after Key.
    // It does not take the event over, which is why one on the stack will do.
    QCoreApplication::sendEvent(m_pView.get(), &e);
  }

  // Declared before the view, so that the view is also destroyed first when the members go in
  // reverse order.
  std::unique_ptr<CVogDoc> m_pDoc;
  std::unique_ptr<CR3DView> m_pView;
};

TEST_F(BookmarkTest, ANewBookmarkHoldsTheViewAndANameNotYetUsed) {
  AddTruss(17);
  CRTruss* pSelected = AddTruss(4);
  // Truss 17 stays unselected to show that a bookmark stores the ids of the selection, not those
  // of every truss.
  m_pDoc->m_pSelection->Add(pSelected);
  CRRenderer& r = m_pView->rGetRenderer();
  r.m_adAngles[0] = -90;
  r.m_adTrans[1] = 1234;
  r.m_dTilt = 7;
  r.m_dZoom = 2.5;
  r.m_bParallel = true;
  // nAdd answers the index of the new layer; it is 1 here, as the check of m_nCurrentLayer below
  // confirms.
  r.vSetCurrentLayer(m_pDoc->pGetLayers()->nAdd("Roof", false));
  m_pView->rGetShowMode().vSetValue(25, 0);

  // Names skip the numbers other bookmarks of the list are named with.
  CRBookmarkAr list;
  // View 1 is free in this list and still View 3 is expected: a gap below is not filled.
  for (const char* psz : {"View 2", "Mine"}) {
    auto* p = new CRBookmark;
    p->m_sName = psz;
    list.Add(p);
  }
  // The name is chosen against the list handed in, not against the project's own list, which is
  // empty here. The caller owns the result.
  std::unique_ptr<CRBookmark> p(m_pView->pNewBookmark(list));
  // Frees the two bookmarks made above. The new one was never put into this list, so p stays valid
  // for the checks.
  list.vDeleteAll();
  EXPECT_EQ(BookmarkStr(p->m_sName), "View 3");
  EXPECT_DOUBLE_EQ(p->m_dAngleX, -90);
  EXPECT_DOUBLE_EQ(p->m_dTransY, 1234);
  EXPECT_DOUBLE_EQ(p->m_dTilt, 7);
  EXPECT_DOUBLE_EQ(p->m_dZoom, 2.5);
  EXPECT_TRUE(p->m_bParallel);
  EXPECT_EQ(p->m_nCurrentLayer, 1);
  EXPECT_TRUE(p->m_Layers.bEquals(*m_pDoc->pGetLayers()));
  EXPECT_TRUE(p->m_ShowMode.bEquals(m_pView->rGetShowMode()));
  EXPECT_EQ(p->m_aTrussIds, std::vector<int>({4}));

  CRBookmarkAr taken;
  for (const char* psz : {"View 1", "View 2", "View 3"}) {
    auto* q = new CRBookmark;
    q->m_sName = psz;
    taken.Add(q);
  }
  EXPECT_EQ(BookmarkStr(taken.sNewName()), "View 4");
  taken.vDeleteAll();
}

TEST_F(BookmarkTest, AddingIsOneUndoStepAndMarksTheProjectChanged) {
  AddAt(10);
  AddAt(20);
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1", "View 2"}));
  EXPECT_TRUE(m_pDoc->IsModified());
  m_pDoc->OnUndo();
  ASSERT_EQ(Names(), (std::vector<std::string>{"View 1"}));
  // The angle shows that the bookmark left over is the first one, with its camera and not just its
  // name.
  EXPECT_DOUBLE_EQ(List().pGetAt(0)->m_dAngleZ, 10);
  m_pDoc->OnUndo();
  EXPECT_TRUE(Names().empty());
}

TEST_F(BookmarkTest, GoingToABookmarkRestoresCameraSelectionSettingsAndLayers) {
  CRTruss* a = AddTruss(1);
  CRTruss* b = AddTruss(2);
  const int nRoof = m_pDoc->pGetLayers()->nAdd("Roof", false);
  m_pDoc->m_pSelection->Add(a);
  m_pView->rGetRenderer().vSetCurrentLayer(nRoof);
  m_pView->rGetShowMode().vSetValue(25, 0);
  // Stores in one go the selection of truss a, item 25 switched off, Roof as the current layer and
  // angle 45. Each of these is changed below, so that a part not restored would show.
  AddAt(45);
  // A truss that is gone since is passed over.
  List().pGetAt(0)->m_aTrussIds.push_back(99);

  // Everything changed since.
  m_pDoc->m_pSelection->RemoveAll();
  m_pDoc->m_pSelection->Add(b);
  m_pView->rGetShowMode().vSetValue(25, 1);
  // Added after the bookmark was made. Going there brings the stored layer list back, so Walls has
  // to be gone and nFind answers -1.
  m_pDoc->pGetLayers()->nAdd("Walls", false);
  m_pView->rGetRenderer().vSetCurrentLayer(0);
  m_pView->rGetRenderer().m_adAngles[2] = 200;

  m_pView->vGoToBookmarkIndex(0, true, true);
  EXPECT_EQ(m_pView->nGetBookmarkIndex(), 0);
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], 45);
  // The stored selection replaces the present one: b drops out, a comes back, and id 99 adds
  // nothing.
  ASSERT_EQ(m_pDoc->m_pSelection->GetSize(), 1);
  EXPECT_EQ(m_pDoc->m_pSelection->GetAt(0), a);
  EXPECT_FALSE(m_pView->rGetShowMode().bIsOn(25));
  EXPECT_EQ(m_pView->nGetCurrentLayer(), nRoof);
  EXPECT_EQ(m_pDoc->pGetLayers()->nFind("Walls", 0), -1);

  // A bookmark of an old file restores neither settings nor layers.
  List().pGetAt(0)->m_bRestoreShowMode = 0;
  List().pGetAt(0)->m_bRestoreLayers = 0;
  // The opposite of what the bookmark holds, which is item 25 off and layer Roof. Both values
  // surviving the jump proves that the two flags at 0 are heeded.
  m_pView->rGetShowMode().vSetValue(25, 1);
  m_pView->rGetRenderer().vSetCurrentLayer(0);
  m_pView->vGoToBookmarkIndex(0, false, true);
  EXPECT_TRUE(m_pView->rGetShowMode().bIsOn(25));
  EXPECT_EQ(m_pView->nGetCurrentLayer(), 0);
}

TEST_F(BookmarkTest, ABookmarkOfTheOtherProjectionIsTakenAtOnce) {
  AddAt(30);
  // The bookmark was taken in perspective; changing it by hand makes the jump cross from one
  // projection to the other.
  List().pGetAt(0)->m_bParallel = true;
  List().pGetAt(0)->m_dZoom = 3;
  ASSERT_FALSE(m_pView->rGetRenderer().bIsParallel());
  m_pView->vGoToBookmarkIndex(0, true, true);
  EXPECT_TRUE(m_pView->rGetRenderer().bIsParallel());
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_dZoom, 3);
  // Out of range: the index is kept, the view stays.
  m_pView->rGetRenderer().m_adAngles[2] = 5;
  m_pView->vGoToBookmarkIndex(7, true, true);
  // Only bookmark 0 exists, yet the index becomes 7. Code that reads nGetBookmarkIndex must check
  // it against the list's size before using it.
  EXPECT_EQ(m_pView->nGetBookmarkIndex(), 7);
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], 5);
}

TEST_F(BookmarkTest, NextAndPreviousWrapAndTheKeysReachThem) {
  // The last AddAt leaves the camera at 30, the angle of the third bookmark. In the first step
  // below, then, only the index shows that the jump took place.
  for (double d : {10.0, 20.0, 30.0}) AddAt(d);
  const struct {
    int nKey;
    Qt::KeyboardModifiers mods;
    int nIndex;
    double dAngle;
  } steps[] = {
      {Qt::Key_Backtab, Qt::ShiftModifier, 2, 30},  // previous from the start index -1: the last
      {Qt::Key_Tab, Qt::NoModifier, 0, 10},         // next after the last: the first
      {Qt::Key_Tab, Qt::NoModifier, 1, 20},
      {Qt::Key_3, Qt::NoModifier, 2, 30},
      {Qt::Key_1, Qt::KeypadModifier, 0, 10},
      {Qt::Key_0, Qt::NoModifier, 9, 10},  // bookmark 10: none, the view stays
  };
  // The steps build on each other: each starts from the index the one before it left, so their
  // order matters.
  for (const auto& s : steps) {
    Key(s.nKey, s.mods);
    EXPECT_EQ(m_pView->nGetBookmarkIndex(), s.nIndex) << s.nKey;
    EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], s.dAngle) << s.nKey;
  }
  // The commands of the menus.
  EXPECT_TRUE(m_pView->bOnCommand(ID_3D_BOOKMARK_FIRST + 1));
  // The command's distance from ID_3D_BOOKMARK_FIRST is the bookmark's index, so the index 9 left
  // by the key 0 plays no part here.
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], 20);
  EXPECT_TRUE(m_pView->bOnCommand(ID_3D_NEXT_BOOKMARK));
  EXPECT_EQ(m_pView->nGetBookmarkIndex(), 2);
  EXPECT_TRUE(m_pView->bOnCommand(ID_3D_PREVIOUS_BOOKMARK));
  EXPECT_EQ(m_pView->nGetBookmarkIndex(), 1);
}

TEST(Animator, PlaysEachBookmarkThenAnIdleStepAndReportsTheCycle) {
  std::vector<int> posted;
  int nReports = 0;
  // The animator knows no view: it hands a command and a number to the first callback and a text
  // to the second. The -100 marks a wrong command, as no step has that number.
  CRAnimator a(
      3, -1, [&](UINT nCommand, int n) { posted.push_back(nCommand == ID_3D_ANIMATION_STEP ? n : -100); },
      [&](const CString&) { ++nReports; });
  for (int i = 0; i < 10; ++i) a.vStep();
  // Started at -1 (no bookmark shown yet), then 0..3 with 3 idle, and over.
  EXPECT_EQ(posted, (std::vector<int>{-1, 0, 1, 2, 3, 0, 1, 2, 3, 0}));
  // Ten steps are the start value, two full rounds of four and the first step of a third, hence
  // two reports.
  EXPECT_EQ(nReports, 2);

  std::vector<int> angles;
  CRDayAnimator day([&](UINT nCommand, int n) { angles.push_back(nCommand == ID_3D_SUN_STEP ? n : -100); },
                    [&](const CString&) { ++nReports; });
  // Step i gives 5 * i degrees: 0 first, 360 at index 72, and the 74th call begins again at 0. The
  // report counter runs on from above, so one finished day makes it 3.
  for (int i = 0; i < 74; ++i) day.vStep();
  ASSERT_EQ(angles.size(), 74u);
  EXPECT_EQ(angles[1], 5);
  EXPECT_EQ(angles[72], 360);
  EXPECT_EQ(angles[73], 0) << "73 positions, then again";
  EXPECT_EQ(nReports, 3);
}

TEST_F(BookmarkTest, PlayingStepsThroughTheBookmarksUntilAKeyStopsIt) {
  for (double d : {10.0, 20.0}) AddAt(d);
  Key(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
  // An animator exists only while something plays; the null checks below rely on that.
  ASSERT_NE(m_pView->pGetAnimator(), nullptr);
  // The first step is posted; the next ones follow on the view's timer.
  EXPECT_TRUE(WaitFor([&]() { return m_pView->nGetBookmarkIndex() == 1; }));
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], 20);
  // While playing, the key is used up by stopping, so the angle must still be 20 afterwards.
  Key(Qt::Key_Left);
  EXPECT_EQ(m_pView->pGetAnimator(), nullptr);
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], 20) << "the key only stopped the play";

  // The sun: the first step turns the light's compass angle to 0.
  CRLightSettings& light = *pGetLightSettings();
  // The light settings are shared by the whole program, so the angle is kept and put back below.
  const float fKept = light.m_fCompassAngle;
  // Neither 0 nor 5, so the waits below cannot be met before a step has run.
  light.m_fCompassAngle = 330;
  EXPECT_TRUE(m_pView->bOnCommand(ID_3D_DAY_ANIMATION));
  ASSERT_NE(m_pView->pGetAnimator(), nullptr);
  EXPECT_TRUE(WaitFor([&]() { return light.m_fCompassAngle == 0.0f; }));
  EXPECT_TRUE(WaitFor([&]() { return light.m_fCompassAngle == 5.0f; })) << "the next step follows on the timer";
  // No events run between this line and the stop, so no timer step can turn the light again.
  light.m_fCompassAngle = fKept;
  m_pView->vStopAnimation();
  EXPECT_EQ(m_pView->pGetAnimator(), nullptr);
}

// The dialog's rows and buttons, driven as the user would.
class BookmarkDialogTest : public BookmarkTest {
 protected:
  // Runs the dialog with the steps; answers the dialog's result.
  int Run(const std::function<void(CREditBookmarkDlg&)>& steps) {
    // Must exist until DoModal returns, because the queued steps run while the dialog is open.
    // They have to end with a command that closes it.
    CRScriptedDialogs script;
    script.vQueue([&](CDialog& dlg) { steps(static_cast<CREditBookmarkDlg&>(dlg)); });
    CREditBookmarkDlg dlg(m_pDoc.get(), m_pView.get());
    return dlg.DoModal();
  }
  // Reads the dialog's own rows, while Names reads the project's list; the two differ until OK.
  static std::vector<std::string> Rows(const CREditBookmarkDlg& dlg) {
    std::vector<std::string> v;
    for (int i = 0; i < dlg.nGetRowCount(); ++i) v.push_back(BookmarkStr(dlg.rGetRow(i).m_sName));
    return v;
  }
};

TEST_F(BookmarkDialogTest, CancelLeavesTheProjectAsItWas) {
  AddAt(10);
  // AddAt has marked the project as changed; the flag is cleared so that a change made by the
  // dialog would show.
  m_pDoc->SetModifiedFlag(false);
  const int nUndo = m_pDoc->m_pData->m_Undo.nGetCount();
  Run([&](CREditBookmarkDlg& dlg) {
    dlg.OnCommand(CREditBookmarkDlg::kIdAdd);
    dlg.OnCommand(CREditBookmarkDlg::kIdAdd);
    // New names go by the dialog's rows. The project still holds View 1 alone, yet the second row
    // added becomes View 3.
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"View 1", "View 2", "View 3"}));
    dlg.vSelectRow(0);
    dlg.OnCommand(CREditBookmarkDlg::kIdDelete);
    dlg.OnCommand(IDCANCEL);
  });
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1"}));
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_EQ(m_pDoc->m_pData->m_Undo.nGetCount(), nUndo);
}

TEST_F(BookmarkDialogTest, RenamingMovingAndDeletingReachTheProjectByOkInOneUndoStep) {
  for (double d : {10.0, 20.0, 30.0, 40.0}) AddAt(d);
  const int nUndo = m_pDoc->m_pData->m_Undo.nGetCount();
  ASSERT_EQ(Run([&](CREditBookmarkDlg& dlg) {
              // The digit column: the keys that reach the first ten.
              EXPECT_EQ(dlg.pGetList()->topLevelItem(0)->text(1), "1");
              EXPECT_EQ(dlg.nGetSelectedRow(), 3) << "the last row starts selected";
              EXPECT_FALSE(dlg.bEndLabelEdit(0, "View 2")) << "another bookmark's name";
              EXPECT_TRUE(dlg.bEndLabelEdit(0, "View 1")) << "its own name";
              EXPECT_TRUE(dlg.bEndLabelEdit(0, "")) << "an empty text keeps the name";
              EXPECT_TRUE(dlg.bEndLabelEdit(0, "Ridge"));
              // Downwards: lands above the row under the cursor; below the
              // last row: to the end; upwards: at the row.
              EXPECT_TRUE(dlg.bMoveRow(0, 2));
              // Ridge leaves row 0, the others move up by one, and it ends above View 3 at index
              // 1, not 2.
              EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"View 2", "Ridge", "View 3", "View 4"}));
              // Target 4 is one past the last row, index 3, and stands for the end of the list.
              EXPECT_TRUE(dlg.bMoveRow(0, 4));
              EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"Ridge", "View 3", "View 4", "View 2"}));
              // Upwards no row before the target shifts, so the row lands exactly at 0.
              EXPECT_TRUE(dlg.bMoveRow(3, 0));
              EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"View 2", "Ridge", "View 3", "View 4"}));
              EXPECT_FALSE(dlg.bMoveRow(1, 1));
              // Dropping a row outside the list deletes it: View 4 goes, which makes row 2 the
              // last one for the delete below.
              dlg.vDropOutside(3);
              dlg.vSelectRow(2);
              dlg.OnCommand(CREditBookmarkDlg::kIdDelete);
              EXPECT_EQ(dlg.nGetSelectedRow(), 1) << "the new last row";
              dlg.OnCommand(IDOK);
            }),
            IDOK);
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 2", "Ridge"}));
  // Angle 10 belongs to the former View 1: the camera travelled with its row through the renaming
  // and the moves.
  EXPECT_DOUBLE_EQ(List().pGetAt(1)->m_dAngleZ, 10);
  EXPECT_EQ(m_pDoc->m_pData->m_Undo.nGetCount(), nUndo + 1);
  m_pDoc->OnUndo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1", "View 2", "View 3", "View 4"}));
}

TEST_F(BookmarkDialogTest, OkWithoutAChangeTakesNoUndoStep) {
  AddAt(10);
  const int nUndo = m_pDoc->m_pData->m_Undo.nGetCount();
  Run([&](CREditBookmarkDlg& dlg) { dlg.OnCommand(IDOK); });
  EXPECT_EQ(m_pDoc->m_pData->m_Undo.nGetCount(), nUndo);
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1"}));
}

TEST_F(BookmarkDialogTest, GoToClosesWithOkAndTheViewGlidesThere) {
  for (double d : {10.0, 20.0}) AddAt(d);
  // No bookmark has this angle, so the 10 at the end can come only from the jump.
  m_pView->rGetRenderer().m_adAngles[2] = 99;
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& d) {
    auto& dlg = static_cast<CREditBookmarkDlg&>(d);
    dlg.vSelectRow(0);
    dlg.OnCommand(CREditBookmarkDlg::kIdGoTo);
  });
  // The view opens the dialog itself here, which is why the script is set up by hand instead of
  // through Run. The call returns after the dialog has closed.
  m_pView->OnEditBookmarks();
  EXPECT_EQ(m_pView->nGetBookmarkIndex(), 0);
  EXPECT_DOUBLE_EQ(m_pView->rGetRenderer().m_adAngles[2], 10);
}

// Edit > Undo while the dialog is open reads the project anew: the dialog
// holds copies, so nothing it holds dangles, and OK writes its rows.
TEST_F(BookmarkDialogTest, AnUndoStepWhileTheDialogIsOpenLeavesItWorking) {
  for (double d : {10.0, 20.0}) AddAt(d);
  ASSERT_EQ(Run([&](CREditBookmarkDlg& dlg) {
              m_pDoc->OnUndo();
              ASSERT_EQ(Names(), (std::vector<std::string>{"View 1"}));
              // Row 1 is View 2, which the project has just lost; the edit works on the dialog's
              // copy.
              EXPECT_TRUE(dlg.bEndLabelEdit(1, "Eaves"));
              dlg.OnCommand(IDOK);
            }),
            IDOK);
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1", "Eaves"}));
  EXPECT_DOUBLE_EQ(List().pGetAt(1)->m_dAngleZ, 20);
  // This takes back what OK wrote and returns to the list as it was when OK was pressed, with one
  // bookmark, not to the two from before the dialog.
  m_pDoc->OnUndo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1"}));
}

}  // namespace

namespace {

// The 3-D window's bar: stepping waits for a bookmark, playing for two.
TEST_F(BookmarkTest, TheWindowsBarOffersSteppingAndPlayingOnlyWithBookmarksEnough) {
  // This window has a view of its own on the fixture's project, beside m_pView.
  CRThreeDFrame frame(m_pDoc.get(), nullptr, 0);
  // Finds a button by the command id kept in its data; null if the bar has none.
  auto action = [&](UINT nId) -> QAction* {
    for (QAction* a : frame.findChild<QToolBar*>()->actions())
      if (a->data().toInt() == static_cast<int>(nId)) return a;
    return nullptr;
  };
  for (UINT nId : {ID_3D_ADD_BOOKMARK, ID_3D_NEXT_BOOKMARK, ID_3D_PLAY_BOOKMARKS, ID_3D_DAY_ANIMATION})
    ASSERT_NE(action(nId), nullptr) << nId;
  EXPECT_FALSE(action(ID_3D_NEXT_BOOKMARK)->isEnabled());
  EXPECT_FALSE(action(ID_3D_PLAY_BOOKMARKS)->isEnabled());
  ASSERT_TRUE(frame.bOnCommand(ID_3D_ADD_BOOKMARK));
  // No events are processed since the command, so the bar has to be brought up to date within
  // bOnCommand.
  EXPECT_TRUE(action(ID_3D_NEXT_BOOKMARK)->isEnabled());
  EXPECT_FALSE(action(ID_3D_PLAY_BOOKMARKS)->isEnabled());
  ASSERT_TRUE(frame.bOnCommand(ID_3D_ADD_BOOKMARK));
  EXPECT_TRUE(action(ID_3D_PLAY_BOOKMARKS)->isEnabled());
  EXPECT_EQ(Names(), (std::vector<std::string>{"View 1", "View 2"}));
}

}  // namespace
