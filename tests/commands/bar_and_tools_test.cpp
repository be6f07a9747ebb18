// The command bar's fields and buttons, the temporary zoom and pan tools, the
// point-list base, and the XOR figures that drawing twice erases.
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QToolButton>
#include <cstdlib>

#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/temp_tools.h"
#include "commands/tool_entry.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "widgets/menus.h"

namespace cmdtest {
namespace {

// Gives each test a bar of its own beside the harness's view and engine. The bar is shown and its
// events are processed before a test starts, because the field rectangles are only worth comparing
// once Qt has laid the bar out.
class BarTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pBar = new CRToolEntry;
    ASSERT_TRUE(m_pBar->bCreateControls());
    m_pBar->resize(1400, 30);
    m_pBar->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The bar goes first, while the engine and view it works with are still there.
    delete m_pBar;
    CommandHarness::TearDown();
  }
  CRToolEntry* m_pBar = nullptr;
};

TEST_F(BarTest, TheTitleShowsTheMenuTextUpToItsTabAndThePromptFollowsIt) {
  m_pBar->vSetPrompt("Wall\tCtrl+W");
  EXPECT_EQ(m_pBar->sGetTitleText(), CString(" Wall"));
  // QRect::right() is the last pixel inside the rectangle, so the next field starts one further
  // on.
  const int nShortEnd = m_pBar->rcTitle().right() + 1;
  EXPECT_EQ(m_pBar->rcPrompt().left(), nShortEnd) << "the prompt field starts where the title field ends";
  m_pBar->vSetPrompt("A much longer command name");
  EXPECT_GT(m_pBar->rcPrompt().left(), nShortEnd) << "a longer title moves the prompt field";
  m_pBar->vRestorePrompt();
  EXPECT_EQ(m_pBar->sGetTitleText(), CString(" "));
  // Inputs write the prompt field through the engine.
  m_pView->vSetInput(new CRInpNum(IDS_PROMPT_SELECT, 0, 5), true);
  // The 5 given to the input shows up in brackets behind the prompt text.
  EXPECT_EQ(m_pBar->sGetPromptText(), CString("Select objects (5): "));
}

// Every button of the bar shows its picture from the bar's strip, 12 by 12
// pixels and each its own; without the strip the bar is still made and the
// buttons show their labels.
TEST_F(BarTest, EveryButtonShowsItsOwnPicture) {
  std::vector<QImage> pictures;
  for (QAction* pAction : m_pBar->actions()) {
    // Only actions that carry a command number are buttons; separators and the bar's other actions
    // have no picture to check.
    if (pAction->isSeparator() || pAction->data().toUInt() == 0) continue;
    SCOPED_TRACE(pAction->data().toUInt());
    ASSERT_FALSE(pAction->icon().isNull());
    // QIcon may return a smaller pixmap than asked for, so the size check below also proves that
    // the strip holds pictures of the full 12 pixels.
    const QImage picture = pAction->icon().pixmap(12, 12).toImage();
    EXPECT_EQ(picture.size(), QSize(12, 12));
    // Each picture is compared with all earlier ones, so every pair is checked once.
    for (const QImage& other : pictures) EXPECT_NE(picture, other) << "two buttons share a picture";
    pictures.push_back(picture);
  }
  // The count keeps the test from passing on a bar where the loop found no buttons.
  EXPECT_EQ(pictures.size(), 8u);
}

TEST(BarPictures, WithoutTheStripTheButtonsShowTheirLabels) {
  // This test has no fixture, and a widget cannot be made before the application object exists.
  TestQtApp();
  const char* pszOld = std::getenv("TEGVALD_CATALOGUE");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  const std::string sOld = pszOld ? pszOld : "";
  setenv("TEGVALD_CATALOGUE", "/nonexistent/catalogue.lang", 1);
  {
    // The inner block destroys the bar before the variable gets its old value back, so the bar
    // lives entirely without the strip.
    CRToolEntry bar;
    EXPECT_TRUE(bar.bCreateControls());
    int nButtons = 0;
    for (QAction* pAction : bar.actions()) {
      if (pAction->isSeparator() || pAction->data().toUInt() == 0) continue;
      ++nButtons;
      EXPECT_TRUE(pAction->icon().isNull());
      EXPECT_FALSE(pAction->text().isEmpty());
    }
    EXPECT_EQ(nButtons, 8);
  }
  // A variable that was not set has to be removed again; setting it to an empty text would leave a
  // different environment for later tests.
  if (pszOld)
    setenv("TEGVALD_CATALOGUE", sOld.c_str(), 1);
  else
    unsetenv("TEGVALD_CATALOGUE");
}

// Inputs that need the function button register while they exist, from constructor to destructor.
// The button shows with the first user and hides with the last: two users are made, one is deleted
// and the button stays, the second is deleted and it goes.
TEST_F(BarTest, TheFunctionButtonCountsItsUsers) {
  EXPECT_TRUE(m_pBar->bIsButtonHidden(ID_CMD_FUNCTION));
  const int nLeft = m_pBar->rcPrompt().left();
  auto* pFirst = new CRInpFunctionDecorator(new CRInput(false));
  auto* pSecond = new CRInp2pRadius(0, 100, true);
  EXPECT_FALSE(m_pBar->bIsButtonHidden(ID_CMD_FUNCTION));
  // The button's state changes at once, but the fields move only when Qt handles the layout
  // events, so these run before each measurement.
  QApplication::processEvents();
  EXPECT_GT(m_pBar->rcPrompt().left(), nLeft) << "the fields move right by a button";
  delete pSecond;
  EXPECT_FALSE(m_pBar->bIsButtonHidden(ID_CMD_FUNCTION)) << "one user is left";
  delete pFirst;
  EXPECT_TRUE(m_pBar->bIsButtonHidden(ID_CMD_FUNCTION));
  QApplication::processEvents();
  EXPECT_EQ(m_pBar->rcPrompt().left(), nLeft) << "and back";
}

// In mode 2 the combo box stands after the prompt text and leaves the prompt field alone. In mode
// 1 it takes the prompt's place and pushes the field right by its own width, here 120. Hiding it
// has to restore the whole rectangle in both modes, not just its left edge.
TEST_F(BarTest, TheComboBoxStandsBehindThePromptOrInFrontOfIt) {
  GetCommandEngine().vSetPrompt("Choose");
  const QRect prompt = m_pBar->rcPrompt();
  m_pBar->vShowCombo(2, 120, 200);
  EXPECT_GT(m_pBar->rcCombo().left(), prompt.left()) << "mode 2: behind the prompt text";
  m_pBar->vHideCombo();
  EXPECT_EQ(m_pBar->rcPrompt(), prompt) << "the prompt field stays where it was";
  m_pBar->vShowCombo(1, 120, 200);
  EXPECT_EQ(m_pBar->rcCombo().left(), prompt.left());
  EXPECT_EQ(m_pBar->rcPrompt().left(), prompt.left() + 120);
  m_pBar->vHideCombo();
  EXPECT_EQ(m_pBar->rcPrompt(), prompt);
}

TEST_F(BarTest, TheComboInputFillsTheComboAndKeysInItReachTheCommand) {
  // The two string numbers become the two entries, and the 1 after them is the entry selected at
  // the start.
  m_pView->vSetInput(new CRInpCombo(IDS_PROMPT_SELECT, {62232, 62882}, 1, 120, 200), true);
  ASSERT_NE(m_pBar->pGetCombo(), nullptr);
  EXPECT_EQ(m_pBar->pGetCombo()->count(), 2);
  EXPECT_EQ(m_pBar->nGetComboSel(), 1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(m_pBar->pGetCombo(), &enter);
  // The key is only posted, not run, so it is still pending here. The queue is cleared after each
  // key so that the next count starts from zero.
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_RETURN);
  Engine().vClearPosted();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(m_pBar->pGetCombo(), &esc);
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_ESCAPE);
  Engine().vClearPosted();
  Click(CGPoint(0, 0));
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_RETURN) << "a click in the view is Enter too";
  m_pBar->vHideCombo();
}

// The edit field takes letters as text, while Enter and Esc in it step the
// command; the combo offers a choice only and takes no typed text.
TEST_F(BarTest, TheEditFieldEditsLettersAndPostsEnterAndEscape) {
  m_pBar->vShowEdit(2, 120);
  ASSERT_NE(m_pBar->pGetEdit(), nullptr);
  // The line edit inserts the event's text, not its key code, so the "a" has to be passed along.
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(m_pBar->pGetEdit(), &letter);
  EXPECT_EQ(m_pBar->vGetEditText(), CString("a"));
  EXPECT_EQ(Engine().nPendingCount(), 0u);
  // The UINT casts give both pairs the same type, which the braced list needs to be deduced.
  for (const auto& [nKey, nPosted] :
       {std::pair{Qt::Key_Return, UINT(ID_CMD_RETURN)}, std::pair{Qt::Key_Escape, UINT(ID_CMD_ESCAPE)}}) {
    QKeyEvent key(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(m_pBar->pGetEdit(), &key);
    ASSERT_EQ(Engine().nPendingCount(), 1u);
    EXPECT_EQ(Engine().Posted().back(), nPosted);
    Engine().vClearPosted();
  }
  EXPECT_EQ(m_pBar->vGetEditText(), CString("a")) << "the keys did not reach the text";
  m_pBar->vHideEdit();
  m_pBar->vShowCombo(2, 120, 200);
  EXPECT_FALSE(m_pBar->pGetCombo()->isEditable());
  m_pBar->vHideCombo();
}

TEST_F(BarTest, TipsComeFromTheRunningCommand) {
  EXPECT_EQ(m_pBar->sGetToolTip(ID_CMD_ESCAPE), CString("Esc"));
  Engine().bOnCommand(ID_CMD_SELECT);
  EXPECT_EQ(m_pBar->sGetToolTip(ID_CMD_FUNCTION), CString("Query")) << "the selection command names its function";
  // A message number of 0 means that the command has no text for the button, and the tip stays
  // empty instead of falling back to "Esc".
  class CNoTip : public CRCommand {
    UINT nGetMessageID(UINT) const override { return 0; }
  };
  Engine().vSetCommand(new CNoTip);
  EXPECT_EQ(m_pBar->sGetToolTip(ID_CMD_ESCAPE), CString());
}

// A command that leaves its option unused and says why.
class COptionLaterCmd : public CRCommand {
 public:
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }
  // Returning the button's own number keeps its usual text; only the option is given another
  // message, its reason.
  UINT nGetMessageID(UINT nID) const override { return nID == ID_CMD_TOGGLE ? IDS_TRUSS_SHEET_LATER : nID; }
};

// The bar greys the buttons the running command does not use; the greyed
// option carries the reason its command gives as its tips, and a click on it
// posts nothing. Another command brings the buttons back.
TEST_F(BarTest, ButtonsTheCommandDoesNotUseAreGreyedWithTheirReason) {
  // Finds the bar's action by command number. The same action objects are used again after the
  // next command, so the bar has to change their state, not replace them.
  const auto action = [this](UINT nID) -> QAction* {
    for (QAction* p : m_pBar->actions())
      if (p->data().toUInt() == nID) return p;
    return nullptr;
  };
  QAction* pOption = action(ID_CMD_TOGGLE);
  QAction* pStepBack = action(ID_CMD_STEP_BACK);
  QAction* pEscape = action(ID_CMD_ESCAPE);
  ASSERT_TRUE(pOption && pStepBack && pEscape);
  Engine().vSetCommand(new COptionLaterCmd);
  m_pBar->vUpdateButtonStates(Engine().Commands());
  EXPECT_FALSE(pOption->isEnabled());
  EXPECT_FALSE(pStepBack->isEnabled());
  EXPECT_TRUE(pEscape->isEnabled());
  const QString sReason = QString::fromUtf8(sLoadString(IDS_TRUSS_SHEET_LATER).c_str());
  // Two empty texts would compare equal below, so the reason has to exist first.
  ASSERT_FALSE(sReason.isEmpty());
  EXPECT_EQ(pOption->toolTip(), sReason);
  EXPECT_EQ(pOption->statusTip(), sReason);
  // Hovering is the moment a tip could be asked for afresh and overwrite the reason.
  pOption->hover();
  EXPECT_EQ(pOption->toolTip(), sReason) << "a hover keeps the reason";
  pOption->trigger();
  EXPECT_EQ(Engine().nPendingCount(), 0u) << "the greyed option posts nothing";

  class CAllInUse : public CRCommand {
    bool bInUse(UINT) const override { return true; }
  };
  // The second command uses everything, so enabling the option must also clear the reason left in
  // its status tip.
  Engine().vSetCommand(new CAllInUse);
  m_pBar->vUpdateButtonStates(Engine().Commands());
  EXPECT_TRUE(pOption->isEnabled());
  EXPECT_TRUE(pOption->statusTip().isEmpty());
}

using ToolTest = CommandHarness;

TEST_F(ToolTest, AReleaseWithinTheClickDistanceIsAClickNotAZoom) {
  const double dScale = m_pView->m_Transform.dScale;
  // 1600 x 900: 20 pixels.
  const QPoint press = Pixel(CGPoint(0, 0));
  // The press starts the zoom command at once; whether it was a click is decided only on release,
  // from the distance moved.
  Mouse(QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
  auto* pZoom = dynamic_cast<CRCmdZoom*>(Cmd());
  ASSERT_NE(pZoom, nullptr);
  EXPECT_EQ(pZoom->m_nClickDist, 20);
  // A right click opens the context menu. The chooser answers 0, nothing chosen, so that the test
  // does not wait for a user.
  const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
  // Exactly on the limit in both directions. The diagonal is about 28 pixels, so the distance is
  // judged for each axis by itself and 20 still counts as a click.
  Mouse(QEvent::MouseButtonRelease, press + QPoint(20, -20), Qt::RightButton, Qt::NoButton);
  CGContextMenu::SetChooser(old);
  EXPECT_EQ(m_pView->m_Transform.dScale, dScale) << "a click does not zoom";
}

TEST_F(ToolTest, APanMovesTheOriginAndAPanReleasedOutsideReturns) {
  Engine().bOnCommand(ID_CMD_SELECT);
  // The pointer is kept to show that the pan hands back the very same command object, not a new
  // selection command.
  CRCommand* pSel = Cmd();
  const CGPoint origin = m_pView->m_Transform.pntOrigin;
  const QPoint from = Pixel(CGPoint(0, 0));
  Mouse(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
  ASSERT_NE(dynamic_cast<CRCmdPan*>(Cmd()), nullptr) << "Shift with the right button pans";
  Mouse(QEvent::MouseMove, from + QPoint(50, 0), Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, from + QPoint(50, 0), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(Cmd(), pSel);
  // The origin is in drawing coordinates: when the picture moves right, the view begins at a
  // smaller x.
  EXPECT_LT(m_pView->m_Transform.pntOrigin.x, origin.x) << "the drawing followed the cursor to the right";

  const CGPoint moved = m_pView->m_Transform.pntOrigin;
  Mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
  ASSERT_NE(dynamic_cast<CRCmdPan*>(Cmd()), nullptr) << "the middle button alone pans";
  Mouse(QEvent::MouseMove, from + QPoint(50, 0), Qt::MiddleButton, Qt::MiddleButton);
  // The move before has already shifted the view, so this release outside has to undo it, back to
  // the origin saved in moved.
  Mouse(QEvent::MouseButtonRelease, QPoint(-50, -50), Qt::MiddleButton, Qt::NoButton);
  EXPECT_NEAR(m_pView->m_Transform.pntOrigin.x, moved.x, 1e-9) << "released outside the view: back where it was";

  Mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton, Qt::ControlModifier);
  EXPECT_NE(dynamic_cast<CRCmdZoom*>(Cmd()), nullptr) << "the middle button with Ctrl zooms";
  Escape();
  EXPECT_EQ(Cmd(), pSel);
}

// A command that holds a truss of the project while it asks: it gives the
// truss up only through its own reload handling.
class CHoldingCmd : public CRCommand {
 public:
  explicit CHoldingCmd(CRObject* pHeld) : m_pHeld(pHeld) {}
  bool bMayDelete(CRObject* pObj) override { return pObj != m_pHeld; }
  // After this the command refuses no deletion, because its pointer no longer names the truss.
  void vBeforeReload() override { m_pHeld = nullptr; }
  CRObject* m_pHeld;
};

// While a zoom or pan button is held, the interrupted command is out of the
// engine's reach: an undo then would read the project anew behind its back.
// So undo waits for the release, and what the interrupted command holds may
// not be deleted meanwhile.
TEST_F(ToolTest, AHeldButtonToolKeepsUndoBackAndTheInterruptedCommandsObjects) {
  CRTruss* pTruss = AddTruss(CGPoint(0, 0), CGPoint(6000, 0));
  // The second truss is the counter-check: a tool that refused every deletion would fail on it.
  CRTruss* pOther = AddTruss(CGPoint(0, 2000), CGPoint(6000, 2000), "T2");
  auto* pHolding = new CHoldingCmd(pTruss);
  Engine().vSetCommand(pHolding);
  ASSERT_TRUE(Cmd()->bAllowUndo());
  const QPoint from = Pixel(CGPoint(3000, 1000));
  for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
    SCOPED_TRACE(button == Qt::MiddleButton ? "pan" : "zoom");
    Mouse(QEvent::MouseButtonPress, from, button, button);
    // Both the pan and the zoom command derive from CRCmdButton, so one loop covers them.
    ASSERT_NE(dynamic_cast<CRCmdButton*>(Cmd()), nullptr);
    EXPECT_FALSE(Cmd()->bAllowUndo()) << "no undo while the button is held";
    // The tool holds no truss itself; it has to pass the question on to the command it
    // interrupted.
    EXPECT_FALSE(Cmd()->bMayDelete(pTruss)) << "the interrupted command's truss stays";
    EXPECT_TRUE(Cmd()->bMayDelete(pOther));
    Escape();
    // Esc brings back the same command with its truss still held, and the next pass of the loop
    // depends on that.
    ASSERT_EQ(Cmd(), pHolding);
    EXPECT_TRUE(Cmd()->bAllowUndo());
  }
}

// A command that holds undo back while its object is half entered, from its
// start or from a later step.
class CHalfEnteredCmd : public CRCommand {
 public:
  // With bFromStart the permission is taken in the constructor, before the engine is given the
  // command; otherwise vHold takes it at a later step.
  explicit CHalfEnteredCmd(bool bFromStart) {
    if (bFromStart) vSetUndoAllowed(false);
  }
  void vHold() { vSetUndoAllowed(false); }
};

// The permission to undo belongs to the command that took it away: replaced
// in any way while it holds it (another command, Esc, a reset) it gives it
// back, unless the command taking over holds it already.
TEST_F(ToolTest, ACommandReplacedWhileHoldingUndoBackGivesThePermissionBack) {
  auto* pFirst = new CHalfEnteredCmd(false);
  Engine().vSetCommand(pFirst);
  ASSERT_EQ(Doc().m_bUndoAllowed, 1);
  pFirst->vHold();
  ASSERT_EQ(Doc().m_bUndoAllowed, 0);
  Engine().bOnCommand(ID_CMD_SELECT);
  EXPECT_EQ(Doc().m_bUndoAllowed, 1) << "the selection command took over";

  auto* pSecond = new CHalfEnteredCmd(false);
  Engine().vSetCommand(pSecond);
  pSecond->vHold();
  // The new command is constructed, and takes the permission, while pSecond still holds it. When
  // pSecond is then replaced, it must not hand back what its successor now holds.
  Engine().vSetCommand(new CHalfEnteredCmd(true));
  EXPECT_EQ(Doc().m_bUndoAllowed, 0) << "the new command holds it from its start";
  // Setting no command at all also counts as a replacement and returns the permission.
  Engine().vSetCommand(nullptr);
  EXPECT_EQ(Doc().m_bUndoAllowed, 1);
}

// While the mouse pans, the view shows its quick picture: the moves do not run
// the full drawing (which records every object to snap to); the full picture
// follows the end of the pan.
TEST_F(ToolTest, APanDrawsTheQuickPictureUntilItEnds) {
  AddTruss(CGPoint(0, 0), CGPoint(6000, 0));
  Redraw();
  ASSERT_GT(m_pView->m_PntBuffer.nGetCount(), 0);
  Engine().bOnCommand(ID_CMD_SELECT);
  const QPoint from = Pixel(CGPoint(0, 0));
  const int nLength = Pixel(CGPoint(6000, 0)).x() - from.x();
  ASSERT_GT(nLength, 100);
  Mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
  ASSERT_NE(dynamic_cast<CRCmdPan*>(Cmd()), nullptr);
  // Emptied after the press, so that any entry found after the move could only come from a full
  // drawing.
  m_pView->m_PntBuffer.vClear();
  Mouse(QEvent::MouseMove, from + QPoint(60, 0), Qt::MiddleButton, Qt::MiddleButton);
  const QImage& quick = m_pView->GetPicture();
  EXPECT_EQ(m_pView->m_PntBuffer.nGetCount(), 0) << "a pan move draws the quick picture only";
  // Ink within a few pixels above or below a point of the picture.
  const auto bInk = [&quick](const QPoint& p) {
    // The mask drops the alpha byte, so any colour but white counts as ink. Seven rows are
    // searched because the line may lie a few pixels off the computed point.
    for (int dy = -3; dy <= 3; ++dy)
      if ((quick.pixel(p + QPoint(0, dy)) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
  };
  // This point is 10 pixels inside the moved end and 50 beyond the old one, so only the moved
  // truss can reach it. The next point, 30 from the old start, lies before the moved start at 60.
  EXPECT_TRUE(bInk(from + QPoint(60 + nLength - 10, 0))) << "the truss is drawn where the pan has moved it";
  EXPECT_FALSE(bInk(from + QPoint(30, 0))) << "and no longer where it was";
  Mouse(QEvent::MouseButtonRelease, from + QPoint(60, 0), Qt::MiddleButton, Qt::NoButton);
  // Called for its effect: asking for the picture makes the view draw what is due, and the full
  // drawing refills the buffer.
  m_pView->GetPicture();
  EXPECT_GT(m_pView->m_PntBuffer.nGetCount(), 0) << "the full picture follows the pan";
}

// A point-list command for the step-back test.
class CPolyCmd : public CRCmdPnts {};

TEST_F(ToolTest, StepBackRemovesTheLastPointAndMovesTheInsertionPointBack) {
  // Set before the command starts, because this is the place the last step back has to return to.
  vSetInsertPnt(m_pView, CGPoint(10, 20));
  auto* pCmd = new CPolyCmd;
  Engine().vSetCommand(pCmd);
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_STEP_BACK));
  pCmd->vAddPnt(CGPoint(100, 100));
  pCmd->vAddPnt(CGPoint(500, 100));
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_STEP_BACK));
  EXPECT_NEAR(m_pView->m_pntInsert.x, 500, 1e-9);
  // Each step back drops one point and moves the insertion point to the one before: 500, then 100,
  // then the 10 from before the command.
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->m_aPnts.GetSize(), 1);
  EXPECT_NEAR(m_pView->m_pntInsert.x, 100, 1e-9);
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->m_aPnts.GetSize(), 0);
  EXPECT_NEAR(m_pView->m_pntInsert.x, 10, 1e-9) << "back where the command started";
  EXPECT_NEAR(m_pView->m_pntInsert.y, 20, 1e-9);
}

TEST_F(ToolTest, BandsMarkersAndTheInsertionCrossEraseThemselves) {
  // The cursor inside the view, so that the band shows.
  Move(CGPoint(1000, 1000));
  // A deep copy, so that later drawing in the view cannot change the picture used for comparison.
  const QImage before = m_pView->GetPicture().copy();
  auto* pCmd = new CRCommand;
  Engine().vSetCommand(pCmd);
  pCmd->vStartBand(CGPoint(0, 0));
  EXPECT_NE(m_pView->GetPicture(), before) << "the band is on the screen";
  pCmd->vStopBand();
  EXPECT_EQ(m_pView->GetPicture(), before) << "and gone again";
  pCmd->m_bMarker = 1;
  // The second move has to erase the marker at 300 before drawing it at 600, and hiding erases the
  // last one; a missed step would leave a figure behind.
  pCmd->vMoveMarker(CGPoint(300, 300));
  pCmd->vMoveMarker(CGPoint(600, 300));
  pCmd->vHideMarker();
  EXPECT_EQ(m_pView->GetPicture(), before);
  vSetInsertPnt(m_pView, CGPoint(2000, 0));
  const QImage once = m_pView->GetPicture().copy();
  // Drawing the cross once more at the same place would erase it. The old cross has to be removed
  // first and the new one drawn after it, so that one remains.
  vSetInsertPnt(m_pView, CGPoint(2000, 0));
  EXPECT_EQ(m_pView->GetPicture(), once) << "moving the insertion point to where it is leaves one cross";
  EXPECT_NE(once, before);
  // The first picture was taken with the insertion point at the origin, so going back there must
  // reproduce it exactly.
  vSetInsertPnt(m_pView, CGPoint(0, 0));
  EXPECT_EQ(m_pView->GetPicture(), before);
}

}  // namespace
}  // namespace cmdtest

#include <QLineEdit>

#include "commands/insert_menus.h"

namespace cmdtest {
namespace {

TEST_F(BarTest, AnInsertButtonAppendsToTheTargetThatHadTheFocus) {
  QWidget dialog;
  auto* pTarget = new QLineEdit("ab", &dialog);
  auto* pOther = new QLineEdit("xy", &dialog);
  auto* pButton = new CRInsButton(&dialog);
  pButton->vSetText("%");
  // Only pTarget is registered; pOther can have the focus but must never receive the text.
  pButton->vSetTargets({pTarget});
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  pTarget->setFocus();
  QApplication::processEvents();
  if (!pTarget->hasFocus()) GTEST_SKIP() << "the platform gives no keyboard focus";
  // The caret is put between the two letters so that inserting at the caret would give "a%b" and
  // show the difference.
  pTarget->setCursorPosition(1);
  pButton->setFocus();
  QApplication::processEvents();
  // The button remembers which field lost the focus to it; the click below relies on that.
  ASSERT_EQ(pButton->pGetPrevFocus(), pTarget);
  pButton->vOnClicked();
  EXPECT_EQ(pTarget->text(), QString("ab%")) << "appended at the end, not at the caret";
  EXPECT_EQ(pTarget->cursorPosition(), 3);
  pOther->setFocus();
  QApplication::processEvents();
  pButton->setFocus();
  QApplication::processEvents();
  pButton->vOnClicked();
  EXPECT_EQ(pOther->text(), QString("xy")) << "not a target: only the focus goes back";
}

TEST_F(BarTest, TheVariableMenuDropsWhatTheDesignCodeLacksAndTheTableMenuGreysWhatIsMissing) {
  vSetMenuResource(700, {CRMenuItem::Popup("Vars", {CRMenuItem::Command(726, "a"), CRMenuItem::Command(753, "b"),
                                                    CRMenuItem::Command(760, "c")})});
  std::vector<int> ids;
  // Records the menu instead of showing it: an enabled entry as its number, a greyed one as the
  // negative number, a removed one not at all. The list is cleared on each call, so it describes
  // the latest menu only.
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu& menu) {
    ids.clear();
    for (QAction* p : menu.actions()) ids.push_back(p->isEnabled() ? nGetActionCommand(p) : -nGetActionCommand(p));
    return 0;
  });
  Doc().m_nDesignCode = 5;
  CRInsertVariableMenu().nTrackContextMenu(nullptr, 0);
  EXPECT_EQ(ids, (std::vector<int>{760})) << "code 5 has no 753; no code-file flag: no 726";
  // Code 105 keeps 753, while 726 is still missing because it depends on the flag and not on the
  // code.
  Doc().m_nDesignCode = 105;
  CRInsertVariableMenu().nTrackContextMenu(nullptr, 0);
  EXPECT_EQ(ids, (std::vector<int>{753, 760}));

  vSetMenuResource(563, {CRMenuItem::Popup("Tables", {CRMenuItem::Command(614, "a"), CRMenuItem::Command(33384, "b"),
                                                      CRMenuItem::Command(3000, "c")})});
  CStringArray names;
  CRInsertTableMenu(names, false).nTrackContextMenu(nullptr, 0);
  EXPECT_EQ(ids, (std::vector<int>{-614, -33384, 3000})) << "greyed without the data";
  // The same entries that were greyed before are now gone, while 3000 stays in both cases.
  CRInsertTableMenu(names, true).nTrackContextMenu(nullptr, 0);
  EXPECT_EQ(ids, (std::vector<int>{3000})) << "a print-layout page never shows them";
  // The chooser refers to the local list, so it has to be replaced before the list goes out of
  // scope.
  CGContextMenu::SetChooser(old);
}

}  // namespace
}  // namespace cmdtest
