/*
 * Checks how dialogs place themselves, remember their place and move their controls. The first
 * tests call the placement decision and the anchor arithmetic directly, with plain numbers. The
 * others open a small dialog with four buttons, either through bInitialize alone or through
 * DoModal with scripted answers. Size and position pass from one dialog to the next through the
 * ini file, under the dialog's name. Since the dialogs are not on a screen, a test has to deliver
 * resize events itself before it reads the controls.
 */
#include "widgets/dlg_help.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets_fixture.h"

namespace {

// One stored text and the decision expected for it. rc is compared only for kRestore, so the other
// cases leave it empty.
struct StoredCase {
  const char* pszStored;
  CRSizeAndPosition::Action eAction;
  CRect rc;
};

class SizeAndPositionDecision : public ::testing::TestWithParam<StoredCase> {};

TEST_P(SizeAndPositionDecision, OnA1024By768Screen) {
  const StoredCase& c = GetParam();
  const CRSizeAndPosition d = DecideSizeAndPosition(c.pszStored, CSize(1024, 768));
  EXPECT_EQ(d.eAction, c.eAction) << c.pszStored;
  if (c.eAction == CRSizeAndPosition::kRestore) {
    EXPECT_EQ(d.rc, c.rc) << c.pszStored;
  }
}

// The text holds left, top, width and height, while the expected rectangle holds edges:
// "100,100,300,200" gives right 100 + 300 = 400 and bottom 100 + 200 = 300. On the 1024 wide
// screen 723 + 300 = 1023 still fits, but 724 + 300 = 1024 does not. A width of 65836 is cut to
// 65836 - 65536 = 300.
INSTANTIATE_TEST_SUITE_P(
    Values, SizeAndPositionDecision,
    ::testing::Values(StoredCase{"100,100,300,200", CRSizeAndPosition::kRestore, CRect(100, 100, 400, 300)},
                      StoredCase{" 100, 100 ,300,200", CRSizeAndPosition::kRestore, CRect(100, 100, 400, 300)},
                      // The right edge 1200 lies off the screen.
                      StoredCase{"900,100,300,200", CRSizeAndPosition::kCentre, {}},
                      // A corner on the screen's own right edge is off it.
                      StoredCase{"724,100,300,200", CRSizeAndPosition::kCentre, {}},
                      StoredCase{"723,100,300,200", CRSizeAndPosition::kRestore, CRect(723, 100, 1023, 300)},
                      StoredCase{"-5,100,300,200", CRSizeAndPosition::kCentre, {}},
                      // 70000 is cut to 16 bits (4464) before the test.
                      StoredCase{"0,0,70000,200", CRSizeAndPosition::kCentre, {}},
                      StoredCase{"0,0,65836,200", CRSizeAndPosition::kRestore, CRect(0, 0, 300, 200)},
                      // Pieces that are no numbers count as 0.
                      StoredCase{"x,y,300,200", CRSizeAndPosition::kRestore, CRect(0, 0, 300, 200)},
                      // Not four pieces: nothing changes.
                      StoredCase{"100,100,300", CRSizeAndPosition::kKeep, {}},
                      StoredCase{"100,100,300,200,5", CRSizeAndPosition::kKeep, {}},
                      StoredCase{"", CRSizeAndPosition::kKeep, {}}));

struct PlaceCase {
  int nFlags;
  CRect rcExpected;
};

// The flags act as bits that tie an edge of the control to the same edge of the dialog: 1 left, 2
// right, 4 top, 8 bottom. The dialog grew by 50 and 30. Flags 10 tie right and bottom only, so the
// control moves to (60, 50)-(110, 70). Flags 15 tie all four edges and stretch it to (10,
// 20)-(110, 70). With 0 it stays where it was.
TEST(DlgItemResizerPlace, FollowsTheEdgesByFlags) {
  // A control recorded at (10, 20)-(60, 40) in a 200 x 100 dialog, now 250 x 130.
  const CRect rc(10, 20, 60, 40);
  for (const PlaceCase& c : {PlaceCase{10, CRect(60, 50, 110, 70)}, PlaceCase{15, CRect(10, 20, 110, 70)},
                             PlaceCase{5, CRect(10, 20, 60, 40)}, PlaceCase{11, CRect(10, 50, 110, 70)},
                             PlaceCase{6, CRect(60, 20, 110, 40)}, PlaceCase{0, rc}}) {
    EXPECT_EQ(CDlgItemResizer::rcPlaceItem(c.nFlags, rc, rc, CSize(250, 130), CSize(200, 100)), c.rcExpected)
        << "flags " << c.nFlags;
  }
}

// A dialog with three anchored controls and a hidden one.
class CTestDlg : public CRDialog {
 public:
  explicit CTestDlg(const CString& name = CString()) {
    m_sName = name;
    resize(200, 100);
    for (auto [nId, rc] : {std::pair{101, QRect(150, 70, 40, 20)}, std::pair{102, QRect(10, 10, 180, 50)},
                           std::pair{103, QRect(10, 70, 40, 20)}, std::pair{104, QRect(60, 70, 40, 20)}}) {
      auto* pButton = new QPushButton(this);
      // GetDlgItem and vAnchorItem find a button by this id, so it has to be set before the dialog
      // is initialised.
      vSetDlgCtrlId(pButton, nId);
      pButton->setGeometry(rc);
    }
  }
  QRect Geometry(int nId) const { return GetDlgItem(nId)->geometry(); }

 protected:
  // The anchors are registered before the base handler runs, while the dialog still has its
  // created size of 200 x 100. A size restored on opening can then carry the controls along.
  BOOL OnInitDialog() override {
    vAnchorItem(101, 10);
    vAnchorItem(102, 15);
    vAnchorItem(103, 5);
    vAnchorItem(104, 0);
    // Button 104 is hidden for the test flag that reveals hidden controls. Its anchor flags are 0,
    // so it also shows that such a control ignores a resize.
    GetDlgItem(104)->hide();
    return CRDialog::OnInitDialog();
  }
};

class DlgHelpTest : public WidgetsTest {};

TEST_F(DlgHelpTest, AnchoredControlsFollowAResize) {
  CTestDlg dlg;
  dlg.bInitialize();
  dlg.resize(250, 100);
  // Qt holds back the resize event of a widget that is not shown, so resize() alone would leave
  // the anchored controls where they are.
  vDeliverResize(dlg);
  // Only the width grew, by 50: button 101 moves from 150 to 200, and button 102 widens from 180
  // to 230.
  EXPECT_EQ(dlg.Geometry(101), QRect(200, 70, 40, 20));
  EXPECT_EQ(dlg.Geometry(102), QRect(10, 10, 230, 50));
  EXPECT_EQ(dlg.Geometry(103), QRect(10, 70, 40, 20));
  EXPECT_EQ(dlg.Geometry(104), QRect(60, 70, 40, 20));
}

TEST_F(DlgHelpTest, ADialogNobodyCouldAnswerRemembersNothing) {
  // Off screen and without a script nobody can answer: the dialog is cancelled unseen.
  CTestDlg dlg("Unseen");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(sIniValue("SizeAndPosition", "Unseen"), "") << "a size nobody saw is not stored";
}

TEST_F(DlgHelpTest, NamedDialogRemembersItsPlace) {
  {
    CRScriptedDialogs script;
    // This step stays queued until a dialog runs modally. The first dialog below is only
    // initialised and ended, so it is the second one, "again", that uses it.
    script.vQueue([](CDialog& dlg) {
      dlg.move(120, 110);
      dlg.resize(300, 200);
      dlg.OnCommand(IDOK);
    });
    CTestDlg dlg("TestDialog");
    const QPoint created = dlg.pos();
    dlg.bInitialize();
    // Opened for the first time: it keeps its created position.
    EXPECT_EQ(dlg.pos(), created);
    dlg.EndDialog(IDCANCEL);
    // Ending with IDCANCEL stores the place too. What counts is that the dialog was initialised,
    // not which answer closed it.
    EXPECT_EQ(sIniValue("SizeAndPosition", "TestDialog"), sFormatSizeAndPosition(&dlg));
    EXPECT_EQ(script.Captions().size(), 0u);
    CTestDlg again("TestDialog");
    EXPECT_EQ(again.DoModal(), IDOK);
  }
  EXPECT_EQ(sIniValue("SizeAndPosition", "TestDialog"), "120,110,300,200");
  CTestDlg restored("TestDialog");
  restored.bInitialize();
  vDeliverResize(restored);
  EXPECT_EQ(restored.pos(), QPoint(120, 110));
  EXPECT_EQ(restored.size(), QSize(300, 200));
  // Restoring resized the dialog, and its anchored controls followed.
  EXPECT_EQ(restored.Geometry(101), QRect(250, 170, 40, 20));
}

TEST_F(DlgHelpTest, MinimisedDialogLeavesControlsInPlace) {
  CTestDlg dlg;
  dlg.bInitialize();
  dlg.setWindowState(Qt::WindowMinimized);
  dlg.resize(250, 100);
  // The resizer is called directly here. The width has changed by 50, so it is the minimised state
  // that keeps button 101 at 150.
  dlg.Resizer().vResize(&dlg);
  EXPECT_EQ(dlg.Geometry(101), QRect(150, 70, 40, 20));
}

TEST_F(DlgHelpTest, MalformedValueLeavesTheDialogWhereItWas) {
  // Three pieces instead of four mean "keep": the dialog is neither restored nor centred, unlike
  // with a well-formed value that lies off the screen.
  bWriteIniString("SizeAndPosition", "TestDialog", "5,5,300", sIni().c_str());
  CTestDlg dlg("TestDialog");
  dlg.move(33, 44);
  dlg.bInitialize();
  EXPECT_EQ(dlg.pos(), QPoint(33, 44));
  EXPECT_EQ(dlg.size(), QSize(200, 100));
}

TEST_F(DlgHelpTest, UnnamedApplicationDialogIsCentred) {
  CTestDlg dlg;
  dlg.move(0, 0);
  dlg.bInitialize();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The top left corner is the screen's centre less half the dialog, 200 / 2 = 100 and 100 / 2 =
  // 50.
  EXPECT_EQ(dlg.pos(), QPoint(screen.center().x() - 100, screen.center().y() - 50));

  // The general base never centres by itself.
  CGDlgHelp plain;
  plain.resize(200, 100);
  plain.move(0, 0);
  plain.bInitialize();
  EXPECT_EQ(plain.pos(), QPoint(0, 0));
}

TEST_F(DlgHelpTest, TestFlag53ShowsHiddenControls) {
  for (int nFlag : {0, 1}) {
    m_link.m_testFlags[kTestFlagShowAllControls] = nFlag;
    CTestDlg dlg;
    dlg.bInitialize();
    // Directly after bInitialize the button is hidden for both flag values, because the showing is
    // posted and not done at once. Delivering the posted calls below carries it out. isHidden() is
    // asked since isVisible() would be false in a dialog that is not shown.
    EXPECT_TRUE(dlg.GetDlgItem(104)->isHidden());
    QCoreApplication::sendPostedEvents(&dlg, QEvent::MetaCall);
    EXPECT_EQ(dlg.GetDlgItem(104)->isHidden(), nFlag == 0);
  }
}

TEST_F(DlgHelpTest, ModalDialogWithoutScriptOrScreenIsCancelled) {
  CTestDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DlgHelpTest, ModalDialogWithoutAScriptStepIsCancelled) {
  CRScriptedDialogs script;
  CTestDlg dlg;
  dlg.SetWindowText("Asked");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The caption is recorded even though no step was queued, so a test can see that a window was
  // asked for and ended with IDCANCEL.
  ASSERT_EQ(script.Captions().size(), 1u);
  EXPECT_EQ(script.Captions()[0], "Asked");
}

}  // namespace
