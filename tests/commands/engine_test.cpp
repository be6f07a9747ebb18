// The command engine with the real plan view: a dummy command's life cycle,
// Esc at each step, typed entry and character filters through the real
// inputs, the option and the coordinate modes.
#include <clocale>
#include <string>
#include <vector>

#include "commands/cmd_sel.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"

namespace cmdtest {
namespace {

// A command that asks for a point, then a width, then makes "an object"
// and starts again; it logs what it does.
class CDummyCmd : public CRCommand {
 public:
  // It is static so that the option lives longer than one command. Each new CDummyCmd hands its
  // address to the engine side through m_pToggle, so a value left by one test is still there for
  // the next.
  static inline int s_bOption = 0;

  // vDo() runs from the constructor, so the first input is installed before the engine holds the
  // finished command. The virtual call reaches this class's own vDo(). It needs an active plan
  // view; without one the log gets only "construct" and m_nStep does not move.
  explicit CDummyCmd(std::vector<std::string>& log) : m_log(log) {
    m_nID = 33140;
    m_pToggle = &s_bOption;
    m_log.push_back("construct");
    vDo();
  }
  ~CDummyCmd() override { m_log.push_back("delete"); }

  // m_nStep names the input that is installed and waiting, and vDo() runs when that input is
  // complete. Step 0 asks for the point and sets 1; step 1 reads the point, asks for the width and
  // sets 2. At step 2 a call does nothing, because the width is taken by vOnReturn().
  void vDo() override {
    CVogView* pView = pActivePlanView();
    if (!pView) return;
    switch (m_nStep) {
      case 0:
        m_log.push_back("ask point");
        vSetUndoAllowed(true);
        TRService<CRPlanLink>::Get()->vSetInput(pView, new CRInpPnt(IDS_PROMPT_SELECT, 0), true);
        m_nStep = 1;
        break;
      case 1: {
        // The cast is unchecked and rests on step 1 being set only after a CRInpPnt was installed.
        // The point must be read before vSetInput() below, since after it pGetInput() answers the
        // width input.
        auto* pInput = static_cast<CRInpPnt*>(TRService<CRPlanLink>::Get()->pGetInput(pView));
        pInput->vGetPnt(m_pnt);
        m_log.push_back("point");
        // From the first point until the width is entered the object is half made, so undo is off;
        // case 0 turns it on again.
        vSetUndoAllowed(false);
        TRService<CRPlanLink>::Get()->vSetInput(pView, new CRInpFloat(IDS_PROMPT_SELECT, 0, 250, 1), true);
        m_nStep = 2;
        break;
      }
      default:
        break;
    }
  }
  // Enter counts only while the width is asked for; at step 1 it is ignored and the point input
  // stays. The value is read before vDo() replaces the input, and m_nStep goes back to 0 first,
  // because vDo() at step 2 would do nothing.
  void vOnReturn() override {
    if (m_nStep != 2) return;
    auto* pInput = static_cast<CRInpFloat*>(TRService<CRPlanLink>::Get()->pGetInput(pActivePlanView()));
    m_dWidth = pInput->dGetValue();
    m_log.push_back("object");
    m_nStep = 0;
    vDo();
  }
  void vTerminate() override { m_log.push_back("terminate"); }
  // ID_CMD_RETURN is left out on purpose of the enable test below, which expects Return disabled
  // and the toggle enabled while this command runs.
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_TOGGLE; }

  std::vector<std::string>& m_log;
  CGPoint m_pnt;
  double m_dWidth = 0;
};

class EngineTest : public CommandHarness {
 protected:
  // Outlives the commands, which the harness deletes after the test.
  std::vector<std::string> m_log;
};

TEST_F(EngineTest, ADummyCommandRunsItsStepsOnlyFromPostedIds) {
  // The command is passed as a function that makes it, not as an object, so the engine can decide
  // not to build one. When the same id is started again further down, the log shows no second
  // "construct".
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  auto* pCmd = dynamic_cast<CDummyCmd*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  EXPECT_EQ(pCmd->pGetView(), m_pView) << "installed on the active plan view";
  EXPECT_EQ(pCmd->m_nStep, 1);
  EXPECT_TRUE(Input()->bIsPntInput());
  EXPECT_EQ(Doc().m_bUndoAllowed, 1) << "waiting for the first input of an object";

  // A click completes the point input: it posts, it does not step.
  Click(CGPoint(500, 700));
  EXPECT_EQ(pCmd->m_nStep, 1);
  // The press and the release of one click together leave a single id in the queue.
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().front(), ID_CMD_NEXT_STEP);
  Run();
  EXPECT_EQ(pCmd->m_nStep, 2);
  // The click is rounded to a whole pixel, about 26 model units at the harness's scale, hence the
  // tolerance of 30.
  EXPECT_NEAR(pCmd->m_pnt.x, 500, 30);
  EXPECT_NEAR(pCmd->m_pnt.y, 700, 30);
  EXPECT_EQ(Doc().m_bUndoAllowed, 0) << "an object is half entered";

  Type("12.5");
  Enter();
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_RETURN);
  Run();
  EXPECT_DOUBLE_EQ(pCmd->m_dWidth, 12.5);
  EXPECT_EQ(pCmd->m_nStep, 1) << "the command starts over for the next object";

  // Choosing the running single command again leaves it alone.
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  EXPECT_EQ(Cmd(), pCmd);
  // Another command ends it: terminate, then the new one is made, then it is deleted.
  Engine().bOnCommand(ID_CMD_SELECT);
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  // The second "ask point" comes from vOnReturn() restarting the steps. "terminate" must stand
  // before "delete": the command is told to end while it still exists.
  const std::vector<std::string> expected = {"construct", "ask point", "point", "object",
                                             "ask point", "terminate", "delete"};
  EXPECT_EQ(m_log, expected);
}

TEST_F(EngineTest, EscAtTheFirstStepLeavesAndAtALaterStepRestartsTheObject) {
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  Click(CGPoint(0, 0));
  Run();
  ASSERT_EQ(Cmd()->m_nStep, 2);
  Escape();
  ASSERT_EQ(Engine().Posted().back(), ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Cmd()->m_nStep, 1) << "Esc at step 2 returns to the first input of the same command";
  EXPECT_NE(dynamic_cast<CDummyCmd*>(Cmd()), nullptr);
  EXPECT_TRUE(Input()->bIsPntInput());

  Escape();
  // One Run() is enough although the second id is posted while the first is running: the queue is
  // worked until it is empty.
  Run();  // 32799, which posts 32814, which installs the selection command
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "Esc at step 1 ends the command";
  EXPECT_EQ(Cmd()->m_nID, ID_CMD_SELECT);
  EXPECT_TRUE(Engine().bIsChecked(ID_CMD_SELECT));
  EXPECT_EQ(m_log.back(), "delete");
}

TEST_F(EngineTest, TheOptionTogglesAndTheStepEntriesFollowTheCommand) {
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_ESCAPE)) << "the inert command offers nothing";
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_TOGGLE));
  Engine().bOnCommand(ID_CMD_TOGGLE);
  EXPECT_FALSE(Engine().bIsChecked(ID_CMD_TOGGLE)) << "a command without an option ignores the toggle";

  // The static option may hold a value from an earlier command, so it is cleared before the
  // toggles are counted: 0, then 1, then 0.
  CDummyCmd::s_bOption = 0;
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  EXPECT_TRUE(Engine().bIsEnabled(ID_CMD_TOGGLE));
  EXPECT_FALSE(Engine().bIsEnabled(ID_CMD_RETURN));
  Post(ID_CMD_TOGGLE);
  Run();
  EXPECT_TRUE(Engine().bIsChecked(ID_CMD_TOGGLE));
  Post(ID_CMD_TOGGLE);
  Run();
  EXPECT_FALSE(Engine().bIsChecked(ID_CMD_TOGGLE)) << "twice leaves the option as it was";
}

TEST_F(EngineTest, CoordinateModesRebuildThePromptAndTypedPointsFollowThem) {
  // The insertion point is set before the command starts, because the first prompt already shows
  // it as the default.
  vSetInsertPnt(m_pView, CGPoint(1000, 2000));
  Engine().bOnCommand(ID_COORD_ABSOLUTE);
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (1000,2000): "));
  EXPECT_EQ(Engine().sGetPaneText(2), CString("Insertion point 1000, 2000"));

  // The mode changes while the point input is waiting, and the same input rewrites its prompt: the
  // default (1000,2000) becomes an offset of r(0,0).
  Engine().bOnCommand(ID_COORD_RELATIVE);
  EXPECT_EQ(Doc().m_nCoordMode, 1);
  EXPECT_TRUE(Engine().bIsChecked(ID_COORD_RELATIVE));
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects r(0,0): "));
  Type("100,200");
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects r(0,0): 100,200"));
  Enter();
  ASSERT_EQ(Engine().Posted().back(), ID_CMD_NEXT_STEP) << "a parsed text takes the next step";
  Run();
  auto* pCmd = dynamic_cast<CDummyCmd*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  // The typed pair is an offset from the insertion point: 1000 + 100 and 2000 + 200. No pixel is
  // involved, so the tolerance is tight.
  EXPECT_NEAR(pCmd->m_pnt.x, 1100, 1e-9);
  EXPECT_NEAR(pCmd->m_pnt.y, 2200, 1e-9);
}

TEST_F(EngineTest, AnUnreadableCoordinateIsEnterAndChangesNothing) {
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  // This text cannot be read as a point, so Enter goes out as ID_CMD_RETURN instead of the next
  // step, and vOnReturn() ignores it at step 1.
  Type("@5");
  Enter();
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_RETURN);
  Run();
  EXPECT_EQ(Cmd()->m_nStep, 1) << "the command decides; the dummy ignores Enter at step 1";
  EXPECT_EQ(Input()->sGetText(), CString("@5")) << "the typed text stays";
}

TEST_F(EngineTest, TypedPointsReadTheSameInAGermanLocale) {
  // The name is copied because the next setlocale() call may overwrite the buffer it points to. A
  // null locale argument only asks and changes nothing.
  const std::string sOld = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  Engine().bOnCommand(ID_COORD_ABSOLUTE);
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  // German writes decimals with a comma, which here separates the two coordinates. Reading by the
  // locale's rules would break 1.5 and 2.5 apart wrongly.
  Type("1.5,2.5");
  Enter();
  Run();
  auto* pCmd = dynamic_cast<CDummyCmd*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  EXPECT_DOUBLE_EQ(pCmd->m_pnt.x, 1.5);
  EXPECT_DOUBLE_EQ(pCmd->m_pnt.y, 2.5);
  Type("0.25");
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (250): 0.25")) << "the default is written with a point";
  Enter();
  Run();
  EXPECT_DOUBLE_EQ(pCmd->m_dWidth, 0.25);
  std::setlocale(LC_ALL, sOld.c_str());
}

TEST_F(EngineTest, TheInputsFilterAndEchoWhatIsTyped) {
  m_pView->vSetInput(new CRInpNum(IDS_PROMPT_SELECT, 0, 5), true);
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (5): "));
  Type("12a-");
  EXPECT_EQ(Input()->sGetText(), CString("12")) << "letters and a minus after a digit are refused";
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (5): 12"));
  EXPECT_EQ(static_cast<CRInpNum*>(Input())->nGetValue(), 12);
  Key(Qt::Key_Backspace, "\b");
  Key(Qt::Key_Backspace, "\b");
  // The third backspace meets an empty text. With nothing typed the value falls back to the
  // default, 5.
  Key(Qt::Key_Backspace, "\b");
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (5): ")) << "backspace never eats the prompt";
  EXPECT_EQ(static_cast<CRInpNum*>(Input())->nGetValue(), 5);

  m_pView->vSetInput(new CRInpFloat(IDS_PROMPT_SELECT, 0, 250, 0), true);
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (250mm): "));
  Type("-");
  // A minus alone negates the default, 250; the digits typed next continue the same text, so it
  // becomes -1.5 and the second point is refused.
  EXPECT_DOUBLE_EQ(static_cast<CRInpFloat*>(Input())->dGetValue(), -250);
  Type("1.5.");
  EXPECT_EQ(Input()->sGetText(), CString("-1.5"));

  m_pView->vSetInput(new CRInpFloat(IDS_PROMPT_SELECT, 9, 30, 1), true);
  Type("1/2");
  // With 9 as the second argument, a ratio is read as a slope and handed on in degrees: atan(1/2)
  // is 26.565051.
  EXPECT_NEAR(static_cast<CRInpFloat*>(Input())->dGetValue(), 26.565051, 1e-6);

  m_pView->vSetInput(new CRInpPair(IDS_PROMPT_SELECT, 0), true);
  Type("1.5,2.5.,");
  EXPECT_EQ(Input()->sGetText(), CString("1.5,2.5"));
  Type("R");
  EXPECT_EQ(Input()->sGetText(), CString("1.5,2.5")) << "a pair takes no letters";
}

TEST_F(EngineTest, StepKeysPostAPointAndRememberTheDistance) {
  vSetInsertPnt(m_pView, CGPoint(1000, 2000));
  Engine().bOnCommand(ID_COORD_RELATIVE);
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  Type("500");
  Key(Qt::Key_Right);
  ASSERT_EQ(Engine().Posted().back(), ID_CMD_NEXT_STEP);
  Run();
  auto* pCmd = dynamic_cast<CDummyCmd*>(Cmd());
  // The arrow moves the typed distance from the insertion point: 1000 + 500 in x, y unchanged.
  EXPECT_NEAR(pCmd->m_pnt.x, 1500, 1e-6);
  EXPECT_NEAR(pCmd->m_pnt.y, 2000, 1e-6);
  EXPECT_EQ(CRInpPair::s_dStepDist, 500);

  // A step key with a pair typed is not taken: nothing is posted.
  Escape();
  // The point above left the command at step 2, so this Esc brings back a point input to type into
  // and empties the queue.
  Run();
  Type("5,5");
  Key(Qt::Key_Right);
  EXPECT_EQ(Engine().nPendingCount(), 0u);
}

TEST_F(EngineTest, AnAltClickMovesTheInsertionPointAndCompletesNothing) {
  AddTruss(CGPoint(0, 0), CGPoint(6000, 0));
  // Snapping looks in the view's point buffer, which holds the truss only after a redraw.
  Redraw();
  Engine().bOnCommand(ID_COORD_ABSOLUTE);
  Engine().vStartCommand(33140, false, [&]() { return new CDummyCmd(m_log); });
  // Alt is reported by the engine's key source, which reads m_keys, and not by the mouse event's
  // modifiers.
  m_keys.insert(VK_MENU);
  Click(CGPoint(6010, 20));
  m_keys.clear();
  EXPECT_EQ(Engine().nPendingCount(), 0u) << "an Alt click never completes an input";
  EXPECT_NEAR(m_pView->m_pntInsert.x, 6000, 1e-6) << "snapped to the truss's end";
  EXPECT_NEAR(m_pView->m_pntInsert.y, 0, 1e-6);
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (6000,0): ")) << "the prompt shows the new default";
}

TEST_F(EngineTest, CancelWithoutAViewEndsTheCommandAndInstallsNothing) {
  vSetActiveVogView(nullptr);
  Engine().vSetCommand(new CDummyCmd(m_log));
  Engine().bOnCommand(ID_CMD_CANCEL);
  EXPECT_NE(dynamic_cast<CDummyCmd*>(Cmd()), nullptr) << "no plan window: the ended command stays installed";
  EXPECT_EQ(m_log.back(), "terminate");
  vSetActiveVogView(m_pView);
}

TEST_F(EngineTest, TheInstructionTableGrowsAndAnswersOnlyWhatItHolds) {
  CRInstr::vReset();
  CRInstr::vSetInstr(40, 7);
  // The size is the highest index set plus one. Entries skipped on the way read as 0, while an
  // index past the end or below zero answers false and a negative set is ignored.
  EXPECT_EQ(CRInstr::pGet()->size(), 41u);
  int n = -1;
  EXPECT_TRUE(CRInstr::bGetInstr(0, n));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(CRInstr::bGetInstr(40, n));
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(CRInstr::bGetInstr(41, n));
  EXPECT_FALSE(CRInstr::bGetInstr(-1, n));
  CRInstr::vSetInstr(-3, 1);
  EXPECT_EQ(CRInstr::pGet()->size(), 41u);
  CRInstr::vReset();
  EXPECT_TRUE(CRInstr::pGet()->empty());
}

}  // namespace
}  // namespace cmdtest

namespace cmdtest {
namespace {

TEST_F(EngineTest, TheRoofSurfaceModeIsSetAndSwitched) {
  Engine().bOnCommand(ID_SURFACE_MODE_ON);
  EXPECT_EQ(Doc().nGetCommonShort(208), 1);
  EXPECT_TRUE(Engine().bIsChecked(ID_SURFACE_MODE_ON));
  EXPECT_TRUE(Engine().bIsChecked(ID_SURFACE_MODE_SWITCH));
  Engine().bOnCommand(ID_SURFACE_MODE_SWITCH);
  EXPECT_EQ(Doc().nGetCommonShort(208), 0);
  EXPECT_TRUE(Engine().bIsChecked(ID_SURFACE_MODE_OFF));
  Engine().bOnCommand(ID_SURFACE_MODE_SWITCH);
  EXPECT_EQ(Doc().nGetCommonShort(208), 1);
  Engine().bOnCommand(ID_SURFACE_MODE_OFF);
  EXPECT_EQ(Doc().nGetCommonShort(208), 0);
  Doc().vSetCommonShort(245, 1);
  EXPECT_FALSE(Engine().bIsEnabled(ID_SURFACE_MODE_ON)) << "not in floor mode";
  EXPECT_TRUE(Engine().bIsEnabled(ID_SURFACE_MODE_SWITCH));
}

}  // namespace
}  // namespace cmdtest

namespace cmdtest {
namespace {

TEST_F(EngineTest, AnotherViewEndsTheCommandEvenWhenItsOwnWindowClosed) {
  Engine().bOnCommand(ID_CMD_SELECT);
  ASSERT_EQ(Cmd()->pGetView(), m_pView);
  auto* pOther = new CVogView(m_pDoc.get());
  Engine().vOnViewActivated(pOther);
  EXPECT_FALSE(dynamic_cast<CRInpSel*>(Input()->pGetInput())) << "the command's view got a plain input";
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().front(), ID_CMD_CANCEL);
  // The posted cancel is dropped unrun, so that the second half starts with an empty queue.
  Engine().vClearPosted();

  // The command bound to a view that is gone.
  vSetActiveVogView(pOther);
  Engine().bOnCommand(ID_CMD_SELECT);
  // The live view is made active before the other is deleted, so the cancel has a window in which
  // to install the selection command.
  vSetActiveVogView(m_pView);
  delete pOther;
  Engine().vOnViewActivated(m_pView);
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_CANCEL);
  Run();
  EXPECT_EQ(Cmd()->pGetView(), m_pView);
}

}  // namespace
}  // namespace cmdtest

namespace cmdtest {
namespace {

TEST(CoordinateTextTest, WholeUnitsInSevenPlacesWithHalvesAwayFromZero) {
  CRCommand command;
  struct Case {
    CGPoint pnt;
    bool bThree;
    const char* expected;
  };
  // Halves go away from zero, so 1234.5 gives 1235 and -0.5 gives -1. Seven places are a minimum:
  // the eight digits of 99999999 are not cut.
  const Case cases[] = {
      {CGPoint(1234.5, -0.5), false, "   1235,     -1"},
      {CGPoint(1233.5, 2.4, 10.5), true, "   1234,      2,     11"},
      {CGPoint(-1234.4, 99999999, 0), false, "  -1234,99999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(command.sGetCoordText(c.pnt, c.bThree), CString(c.expected));
}

}  // namespace
}  // namespace cmdtest
