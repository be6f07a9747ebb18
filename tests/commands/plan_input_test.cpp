// What every plan command shares: the step opening, whose input built from
// the arguments goes to the active plan view (without a view nothing is
// built at all: building an input already touches the cursor, the marker and
// the command bar), and the usual registration of a command's id.
#include "commands/plan_input.h"

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/inputs.h"
#include "harness.h"
#include "model/command_ids.h"

namespace cmdtest {
namespace {

std::vector<std::string> g_trace;

// Records its construction, with the arguments it was handed, and its end.
class CTracingInput : public CRInput {
 public:
  CTracingInput(const std::string& sName, int nValue) : m_sName(sName) {
    g_trace.push_back("built " + sName + " " + std::to_string(nValue));
  }
  ~CTracingInput() override { g_trace.push_back("gone " + m_sName); }

 private:
  std::string m_sName;
};

// A decorator that records its own construction around the traced input.
class CTracingDecorator : public CRInputDecorator {
 public:
  explicit CTracingDecorator(CRInput* pInput) : CRInputDecorator(pInput) { g_trace.push_back("wrapped"); }
};

class PlanInputTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    g_trace.clear();
  }
  void TearDown() override {
    vSetActiveVogView(m_pView);
    CommandHarness::TearDown();
  }
};

TEST_F(PlanInputTest, AnInputAskedForGoesToTheActiveViewBuiltFromTheArguments) {
  vAskInput<CTracingInput>(std::string("first"), 7);
  ASSERT_NE(dynamic_cast<CTracingInput*>(Input()), nullptr);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"built first 7"}));

  // The next one replaces it; the view deletes the one it held.
  vAskDecorated<CTracingDecorator, CTracingInput>(std::string("second"), 3);
  EXPECT_NE(dynamic_cast<CTracingDecorator*>(Input()), nullptr);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"built first 7", "built second 3", "wrapped", "gone first"}));
}

TEST_F(PlanInputTest, WithoutAnActiveViewNothingIsBuilt) {
  CRInput* pBefore = Input();
  vSetActiveVogView(nullptr);
  vAskInput<CTracingInput>(std::string("plain"), 1);
  vAskDecorated<CTracingDecorator, CTracingInput>(std::string("decorated"), 2);
  EXPECT_TRUE(g_trace.empty());
  EXPECT_EQ(Input(), pBefore);
}

}  // namespace
}  // namespace cmdtest

namespace cmdtest {
namespace {

// A command that only knows its id.
class CBareCommand : public CRCommand {
 public:
  explicit CBareCommand(UINT nID) { m_nID = nID; }
};

using PlanCommandRegistrationTest = CommandHarness;

TEST_F(PlanCommandRegistrationTest, TheIdStartsTheCommandOfferedWithADocumentAndCheckedWhileItRuns) {
  CRCommandTable table;
  vAddPlanCommand<CBareCommand>(table, ID_BUILD_FIRST);
  vAddPlanCommand<CBareCommand>(table, ID_BUILD_FIRST + 1, [](UINT) { return false; });
  EXPECT_TRUE(table.bIsEnabled(ID_BUILD_FIRST));
  EXPECT_FALSE(table.bIsEnabled(ID_BUILD_FIRST + 1)) << "a state of its own replaces the document check";
  EXPECT_FALSE(table.bIsChecked(ID_BUILD_FIRST));

  EXPECT_TRUE(table.bRun(CRInputEvent::Command(ID_BUILD_FIRST)));
  auto* pCommand = dynamic_cast<CBareCommand*>(Cmd());
  ASSERT_NE(pCommand, nullptr);
  EXPECT_EQ(pCommand->nGetID(), static_cast<UINT>(ID_BUILD_FIRST));
  EXPECT_TRUE(table.bIsChecked(ID_BUILD_FIRST));
  EXPECT_FALSE(table.bIsChecked(ID_BUILD_FIRST + 1));
}

}  // namespace
}  // namespace cmdtest
