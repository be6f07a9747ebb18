// Commands take events: what each input hands on when its value is complete,
// the selection command taking its points from the events (not from the
// input), a command stepping through its states without any window, and the
// building tools that have no command yet.
#include <vector>

#include "commands/build_tools.h"
#include "commands/cmd_sel.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"

namespace cmdtest {
namespace {

class EventsTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    // A truss from (0, 0) to (6000, 0): something to snap to and to pick.
    m_pTruss = AddTruss(CGPoint(0, 0), CGPoint(6000, 0), "A", true);
    Redraw();
  }
  // The events posted by what fn does, in order (they are taken off the queue,
  // also those the next mouse event drains, and not run).
  template <class Fn>
  std::vector<CRInputEvent> Events(Fn fn) {
    Engine().vClearPosted();
    std::vector<CRInputEvent> events;
    Engine().vSetDispatcher([&events](const CRInputEvent& ev) { events.push_back(ev); });
    fn();
    Run();
    Engine().vSetDispatcher(nullptr);
    return events;
  }
  template <class T>
  T* Install(T* pInput) {
    m_pView->vSetInput(pInput, true);
    return pInput;
  }

  CRTruss* m_pTruss = nullptr;
};

TEST_F(EventsTest, APointClickHandsOnTheSnappedPointOrTheClickedOne) {
  struct Case {
    const char* pszName;
    CGPoint click;
    bool bSnapped;
    CGPoint expected;
    double dTolerance;
  };
  const Case cases[] = {
      // Near the truss's end: exactly the end.
      {"snapped", CGPoint(6010, 20), true, CGPoint(6000, 0), 1e-9},
      // Far from everything: the clicked point, within a pixel (about 26 model units).
      {"not snapped", CGPoint(3000, 4000), false, CGPoint(3000, 4000), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    Install(new CRInpPnt(IDS_PROMPT_SELECT, 0));
    const std::vector<CRInputEvent> events = Events([&]() { Click(c.click); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].nID, ID_CMD_NEXT_STEP);
    EXPECT_EQ(events[0].eKind, EInputKind::kSnappedPoint);
    EXPECT_EQ(events[0].bSnapped, c.bSnapped);
    EXPECT_TRUE(events[0].bClicked);
    EXPECT_NEAR(events[0].pnt.x, c.expected.x, c.dTolerance);
    EXPECT_NEAR(events[0].pnt.y, c.expected.y, c.dTolerance);
  }
}

TEST_F(EventsTest, TypedValuesArriveReadByTheInputsRules) {
  struct Case {
    const char* pszName;
    CRInput* (*pfnMake)();
    const char* pszTyped;
    UINT nID;
    EInputKind eKind;
    double dValue;
  };
  const Case cases[] = {
      {"integer typed", []() -> CRInput* { return new CRInpNum(IDS_PROMPT_SELECT, 0, 5); }, "12", ID_CMD_RETURN,
       EInputKind::kValue, 12},
      {"integer default", []() -> CRInput* { return new CRInpNum(IDS_PROMPT_SELECT, 0, 5); }, "", ID_CMD_RETURN,
       EInputKind::kValue, 5},
      {"decimal: a lone minus negates the default",
       []() -> CRInput* { return new CRInpFloat(IDS_PROMPT_SELECT, 0, 250, 1); }, "-", ID_CMD_RETURN,
       EInputKind::kValue, -250},
      {"slope ratio as an angle", []() -> CRInput* { return new CRInpFloat(IDS_PROMPT_SELECT, 9, 30, 1); }, "1/2",
       ID_CMD_RETURN, EInputKind::kValue, 26.565051},
      {"slope percentage as an angle", []() -> CRInput* { return new CRInpFloat(IDS_PROMPT_SELECT, 9, 30, 1); }, "100%",
       ID_CMD_RETURN, EInputKind::kValue, 45},
      {"two-point radius typed", []() -> CRInput* { return new CRInp2pRadius(IDS_PROMPT_SELECT, 100, false); }, "75",
       ID_CMD_RETURN, EInputKind::kValue, 75},
      {"execute decorator: Enter is the next step, unread",
       []() -> CRInput* { return new CRInpExecDecorator(new CRInpSel(IDS_PROMPT_SELECT)); }, "", ID_CMD_NEXT_STEP,
       EInputKind::kCommand, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRInput* pInput = Install(c.pfnMake());
    const std::vector<CRInputEvent> events = Events([&]() {
      Type(c.pszTyped);
      Enter();
    });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].nID, c.nID);
    EXPECT_EQ(events[0].eKind, c.eKind);
    EXPECT_NEAR(events[0].dValue, c.dValue, 1e-6);
    EXPECT_FALSE(events[0].bClicked);
    EXPECT_EQ(events[0].sText, pInput->pGetInput()->sGetText()) << "the text is handed on as typed";
  }
}

TEST_F(EventsTest, TypedPointsAndStepKeysArriveAsPoints) {
  vSetInsertPnt(m_pView, CGPoint(1000, 2000));
  Engine().bOnCommand(ID_COORD_RELATIVE);
  Install(new CRInpPnt(IDS_PROMPT_SELECT, 0));
  std::vector<CRInputEvent> events = Events([&]() {
    Type("100,200");
    Enter();
  });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].eKind, EInputKind::kTypedPoint);
  EXPECT_EQ(events[0].pnt.x, 1100) << "relative to the insertion point";
  EXPECT_EQ(events[0].pnt.y, 2200);

  Install(new CRInpPnt(IDS_PROMPT_SELECT, 0));
  events = Events([&]() {
    Type("500");
    Key(Qt::Key_Up);
  });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].eKind, EInputKind::kKey);
  EXPECT_EQ(events[0].nKey, static_cast<UINT>(VK_UP));
  EXPECT_NEAR(events[0].pnt.x, 1000, 1e-6);
  EXPECT_NEAR(events[0].pnt.y, 2500, 1e-6);
}

TEST_F(EventsTest, ClicksOfTheOtherKindsCarryTheirValue) {
  // A line pick: the foot on the truss's line and its direction, and the clicked point beside it.
  Install(new CRInpLine(IDS_PROMPT_SELECT));
  std::vector<CRInputEvent> events = Events([&]() { Click(CGPoint(2000, 60)); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].eKind, EInputKind::kPick);
  EXPECT_NEAR(events[0].pnt.y, 0, 1e-6);
  EXPECT_NEAR(events[0].pntClick.y, 60, 30);
  EXPECT_NEAR(events[0].dAngle, 0, 1e-9);

  // A number click is Enter with the value, and says a click made it.
  Install(new CRInpClick(IDS_PROMPT_SELECT, 0, 5));
  events = Events([&]() { Click(CGPoint(0, 3000)); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].nID, ID_CMD_RETURN);
  EXPECT_TRUE(events[0].bClicked);
  EXPECT_EQ(events[0].dValue, 5);

  // A selection input: the press and then the release, with Shift in the flags of both.
  Install(new CRInpSel(IDS_PROMPT_SELECT));
  events = Events([&]() { Click(CGPoint(1000, 3000), Qt::ShiftModifier); });
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].bPressed);
  EXPECT_FALSE(events[1].bPressed);
  for (const CRInputEvent& ev : events) {
    EXPECT_EQ(ev.eKind, EInputKind::kPoint);
    EXPECT_EQ(ev.nKeyFlags & MK_SHIFT, static_cast<UINT>(MK_SHIFT));
    EXPECT_NEAR(ev.pnt.y, 3000, 30);
  }
}

// The selection command reads the press and the release from the events: a
// command driven by events alone (as a macro file drives it) selects, and an
// event's point counts even where the input holds another.
TEST_F(EventsTest, TheSelectionCommandTakesItsPointsFromTheEvents) {
  Engine().bOnCommand(ID_CMD_SELECT);
  ASSERT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  Input()->pGetInput()->m_pnt = CGPoint(3000, 5000);  // nothing there
  Engine().vPostEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(3000, 0), true));
  Engine().vPostEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(3000, 0), false));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().GetAt(0), m_pTruss);
  // A rectangle around the truss, dragged by events: window mode takes it out again.
  Cmd()->vOnEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(-500, -500), true));
  Cmd()->vOnEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(7000, 500), false));
  EXPECT_EQ(Sel().GetSize(), 0);
  // A bare next step (no press, no release) picks nothing.
  Cmd()->vOnEvent(CRInputEvent::Command(ID_CMD_NEXT_STEP));
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(static_cast<CRCmdSel*>(Cmd())->m_nStep, 1);
}

// A command with typed steps and an explicit end, driven without a window.
class CTwoPointCmd : public CRCommand {
 public:
  enum class EStep : short { kSetUp = 0, kFirst = 1, kSecond = 2 };
  CTwoPointCmd() {
    m_nID = ID_CMD_MLINE;
    vDo();
  }
  void vDo() override {
    switch (eGetStep<EStep>()) {
      case EStep::kSetUp:
        vGoTo(EStep::kFirst);
        return;
      case EStep::kFirst:
        m_first = LastEvent().pnt;
        vGoTo(EStep::kSecond);
        return;
      case EStep::kSecond:
        m_second = LastEvent().pnt;
        ++m_nObjects;
        vGoTo(EStep::kFirst);
        return;
    }
  }
  CGPoint m_first;
  CGPoint m_second;
  int m_nObjects = 0;
};

TEST_F(EventsTest, WithoutAWindowACommandStepsAndEndsOnce) {
  vSetActiveVogView(nullptr);
  auto* pCmd = new CTwoPointCmd;
  Engine().vSetCommand(pCmd);
  ASSERT_EQ(Cmd(), pCmd);
  pCmd->vOnEvent(CRInputEvent::TypedPoint(CGPoint(100, 200), "100,200"));
  pCmd->vOnEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(400, 600), false));
  EXPECT_EQ(pCmd->m_nObjects, 1);
  EXPECT_EQ(pCmd->m_first.x, 100);
  EXPECT_EQ(pCmd->m_second.y, 600);
  EXPECT_EQ(pCmd->m_nStep, 1) << "back at the first point for the next object";

  // Esc at the second point starts the object again; at the first it ends the command.
  pCmd->vOnEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(1, 1), false));
  pCmd->vOnEvent(CRInputEvent::Command(ID_CMD_ESCAPE));
  EXPECT_EQ(pCmd->m_nStep, 1);
  EXPECT_FALSE(pCmd->bEnded());
  EXPECT_EQ(Engine().nPendingCount(), 0u);
  pCmd->vOnEvent(CRInputEvent::Command(ID_CMD_ESCAPE));
  EXPECT_TRUE(pCmd->bEnded());
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().front(), ID_CMD_CANCEL);
  // Ended: it takes nothing more, and asks to go back only once.
  pCmd->vOnEvent(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(9, 9), false));
  pCmd->vOnEvent(CRInputEvent::Command(ID_CMD_ESCAPE));
  EXPECT_EQ(pCmd->m_first.x, 1) << "the ended command took no point";
  EXPECT_EQ(pCmd->m_nObjects, 1);
  EXPECT_EQ(Engine().nPendingCount(), 1u);
  Engine().vClearPosted();
  vSetActiveVogView(m_pView);
}

TEST_F(EventsTest, BuildingToolsWithoutACommandAreGreyedAndLeaveTheRunningCommand) {
  Engine().bOnCommand(ID_CMD_SELECT);
  Click(CGPoint(3000, 0));
  Run();
  ASSERT_EQ(Sel().GetSize(), 1);
  CRCommand* pSel = Cmd();
  for (UINT nID : {UINT(ID_BUILD_FIRST), UINT((ID_BUILD_FIRST + ID_BUILD_LAST) / 2), UINT(ID_BUILD_LAST)}) {
    SCOPED_TRACE(nID);
    EXPECT_FALSE(Engine().bIsEnabled(nID)) << "greyed";
    EXPECT_FALSE(Engine().bIsChecked(nID));
    EXPECT_TRUE(Engine().bOnCommand(nID)) << "the id is the engine's";
    EXPECT_EQ(Cmd(), pSel) << "the selection command runs on: no inert command takes its place";
    EXPECT_EQ(Cmd()->m_nID, static_cast<UINT>(ID_CMD_SELECT));
    EXPECT_EQ(Sel().GetSize(), 1) << "and its selection stays";
  }
  // A greyed tool says what it waits for; a tool with a command says nothing.
  const CRCommandTable& table = Engine().Commands();
  const struct {
    UINT nID;
    UINT nReason;  // 0: none
  } reasons[] = {
      {ID_BUILD_FIRST, IDS_TOOL_NO_COMMAND},
      {ID_BUILD_BEAM_MACRO, IDS_TOOL_WAITS_TRUSS_MACROS},
      {ID_BUILD_LAST, IDS_TOOL_NO_COMMAND},
      {ID_BUILD_LAYOUT_GRID, 0},
      {ID_BUILD_POLYGON, 0},
  };
  for (const auto& r : reasons) {
    SCOPED_TRACE(r.nID);
    const CString sReason = table.sGetDisabledReason(r.nID);
    if (r.nReason == 0) {
      EXPECT_TRUE(Engine().bIsEnabled(r.nID));
      EXPECT_TRUE(sReason.IsEmpty());
    } else {
      ASSERT_NE(pszGetCatalogueText(r.nReason), nullptr);
      EXPECT_EQ(sReason, CString(pszGetCatalogueText(r.nReason)));
    }
  }
  // The ids around the range are not building tools.
  EXPECT_FALSE(Engine().bHandlesUpdate(ID_BUILD_FIRST - 1));
  EXPECT_FALSE(Engine().bHandlesUpdate(ID_BUILD_LAST + 1));
}

}  // namespace
}  // namespace cmdtest
