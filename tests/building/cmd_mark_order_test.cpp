// The mark-order command: the field's next mark after each click, a truss
// clicked again moving its pair to the end, step back, and Return renaming
// the marks when the pairs may be given (and refusing them otherwise).
#include "building/cmd_mark_order.h"

#include "commands/harness.h"
#include "platform/messages.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

TEST(NextMark, DigitsCountUpAndLettersCarry) {
  const char* cases[][2] = {
      {"T9", "T10"},
      {"T09", "T10"},
      {"T01", "T2"},
      {"1A2", "1A3"},
      {"A", "B"},
      {"Az", "Ba"},
      {"zz", "aaa"},
      {"Zz", "AAa"},
      {"", "a"},
      // Runs of digits longer than any integer type holds (typed in the field).
      {"T99999999999999999999", "T100000000000000000000"},
      {"M123456789012345678901234567890x", "M123456789012345678901234567891x"},
  };
  for (const auto& c : cases) EXPECT_EQ(sNextMark(c[0]), c[1]) << c[0];
}

class MarkOrderTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_a = AddTruss(CGPoint(0, 0), CGPoint(0, 6000), "A");
    m_b = AddTruss(CGPoint(2000, 0), CGPoint(2000, 6000), "B");
    m_c = AddTruss(CGPoint(4000, 0), CGPoint(4000, 6000), "C");
    Redraw();
    Post(ID_CMD_MARK_ORDER);
    Run();
  }
  CRCmdLittOrder* Order() const { return dynamic_cast<CRCmdLittOrder*>(Cmd()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  CRTruss *m_a = nullptr, *m_b = nullptr, *m_c = nullptr;
  CRScriptedMessages m_messages;
};

TEST_F(MarkOrderTest, ClicksPairMarksAndReturnRenamesThem) {
  ASSERT_NE(Order(), nullptr);
  EXPECT_EQ(Order()->sGetNextText(), "A");
  Order()->vSetNextText("T1");
  vClick(CGPoint(4000, 3000));
  vClick(CGPoint(0, 3000));
  EXPECT_EQ(Order()->sGetNextText(), "T3");
  // C clicked again: one pair for C, moved to the end, with T3.
  vClick(CGPoint(4000, 3000));
  ASSERT_EQ(Order()->m_asOldMarks.GetSize(), 2);
  EXPECT_EQ(Order()->m_asOldMarks[1], "C");
  EXPECT_EQ(Order()->m_asNewMarks[1], "T3");
  // Step back gives T3 back to the field.
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(Order()->sGetNextText(), "T3");
  vClick(CGPoint(2000, 3000));
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_a->m_sMark, "T2");
  EXPECT_EQ(m_b->m_sMark, "T3");
  EXPECT_EQ(m_c->m_sMark, "C");
  EXPECT_EQ(Order()->m_asOldMarks.GetSize(), 0);
}

TEST_F(MarkOrderTest, AMarkThatStaysCannotBeTaken) {
  CStringArray oldMarks, newMarks;
  oldMarks.Add("A");
  newMarks.Add("B");
  EXPECT_FALSE(bCanShiftMarks(Doc(), oldMarks, newMarks));
  // Swapping two marks is fine.
  oldMarks.Add("B");
  newMarks.Add("A");
  EXPECT_TRUE(bCanShiftMarks(Doc(), oldMarks, newMarks));
  // An old mark twice is refused.
  oldMarks.Add("a");
  newMarks.Add("Q");
  EXPECT_FALSE(bCanShiftMarks(Doc(), oldMarks, newMarks));
  // Through the command: the refusal is told and nothing changes.
  Order()->vSetNextText("B");
  vClick(CGPoint(0, 3000));
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_a->m_sMark, "A");
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, IDS_MARK_ORDER_REFUSED);
}

}  // namespace
