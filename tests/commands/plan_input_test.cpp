// The step opening every plan command shares: an input built from the
// arguments goes to the active plan view, and without a view nothing is
// built at all (building an input already touches the cursor, the marker and
// the command bar).
#include "commands/plan_input.h"

#include <string>
#include <vector>

#include "commands/inputs.h"
#include "harness.h"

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
