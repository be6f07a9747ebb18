// The collect-mark command: a clicked reference truss, targets toggled by
// clicks and windows (the reference never among them), and Return giving the
// targets the reference's mark.
#include "building/cmd_collect.h"

#include "commands/harness.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

class CollectCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    for (int i = 0; i < 4; ++i)
      m_t[i] = AddTruss(CGPoint(2000.0 * i, 0), CGPoint(2000.0 * i, 6000), CString::Formatted("T%d", i + 1));
    Redraw();
    Post(ID_CMD_COLLECT);
    Run();
  }
  CRCmdCollect* Collect() const { return dynamic_cast<CRCmdCollect*>(Cmd()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }

  CRTruss* m_t[4] = {};
};

TEST_F(CollectCommandTest, PickedTrussesTakeTheReferencesMark) {
  ASSERT_NE(Collect(), nullptr);
  vClick(CGPoint(3000, 3000));  // no truss there: still the reference pick
  EXPECT_EQ(Collect()->m_pRefTruss, nullptr);
  vClick(CGPoint(0, 3000));
  ASSERT_EQ(Collect()->m_pRefTruss, m_t[0]);
  vClick(CGPoint(2000, 3000));
  vClick(CGPoint(4000, 3000));
  vClick(CGPoint(0, 3000));  // the reference itself is not taken
  EXPECT_EQ(Sel().GetSize(), 2);
  vClick(CGPoint(4000, 3000));  // a second click lets it go again
  EXPECT_EQ(Sel().GetSize(), 1);
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_t[1]->m_sMark, "T1");
  EXPECT_EQ(m_t[2]->m_sMark, "T3");
  EXPECT_EQ(Sel().GetSize(), 0);
  // The command starts over with a new reference.
  ASSERT_NE(Collect(), nullptr);
  EXPECT_EQ(Collect()->m_pRefTruss, nullptr);
  EXPECT_EQ(Collect()->nGetStep(), static_cast<short>(CRCmdCollect::EStep::kReference));
}

TEST_F(CollectCommandTest, AWindowTakesTheTrussesInsideButNotTheReference) {
  vClick(CGPoint(2000, 3000));
  ASSERT_EQ(Collect()->m_pRefTruss, m_t[1]);
  // Left to right around every truss.
  Drag(CGPoint(-500, -500), CGPoint(6500, 6500));
  EXPECT_EQ(Sel().GetSize(), 3);
  EXPECT_LT(Sel().Find(m_t[1]), 0);
  Post(ID_CMD_RETURN);
  Run();
  for (CRTruss* t : m_t) EXPECT_EQ(t->m_sMark, "T2");
}

TEST_F(CollectCommandTest, EscapeDropsTheReferenceThenEndsTheCommand) {
  vClick(CGPoint(0, 3000));
  vClick(CGPoint(2000, 3000));
  Post(ID_CMD_ESCAPE);
  Run();
  ASSERT_NE(Collect(), nullptr);
  EXPECT_EQ(Collect()->m_pRefTruss, nullptr);
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(m_t[1]->m_sMark, "T2");
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Collect(), nullptr);
}

}  // namespace
