// The new-mark command: picking one truss proposes its type and the next free
// mark; Return gives the picked trusses the mark of the field (in the spelling
// of an existing mark) and the chosen type, and the command stays for the
// next pick.
#include "building/cmd_new_mark.h"

#include "commands/command_host.h"
#include "commands/harness.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

class NewMarkTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    for (int i = 0; i < 3; ++i) m_t[i] = AddTruss(CGPoint(2000.0 * i, 0), CGPoint(2000.0 * i, 6000), "T1");
    Redraw();
    Post(ID_CMD_NEW_MARK);
    Run();
  }
  CRCmdUnique* NewMark() const { return dynamic_cast<CRCmdUnique*>(Cmd()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  CRTruss* m_t[3] = {};
};

TEST_F(NewMarkTest, PickedTrussesBecomeADefinitionOfTheirOwn) {
  ASSERT_NE(NewMark(), nullptr);
  vClick(CGPoint(2000, 3000));
  ASSERT_EQ(Sel().GetSize(), 1);
  // The first pick proposes the truss's own type.
  EXPECT_EQ(NewMark()->nGetChosenType(), Doc().pGetFormats()->nGetTypeIndex(0, 0));
  EXPECT_FALSE(NewMark()->sGetMarkText().IsEmpty());
  vClick(CGPoint(4000, 3000));
  NewMark()->vSetMarkText("N7");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_t[0]->m_sMark, "T1");
  EXPECT_EQ(m_t[1]->m_sMark, "N7");
  EXPECT_EQ(m_t[2]->m_sMark, "N7");
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(NewMark(), nullptr);
  EXPECT_EQ(NewMark()->nGetStep(), static_cast<short>(CRCmdUnique::EStep::kPick));
}

TEST_F(NewMarkTest, AMarkTypedInAnotherCaseJoinsTheExistingMark) {
  vClick(CGPoint(0, 3000));
  NewMark()->vSetMarkText("t1");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(m_t[0]->m_sMark, "T1");
}

TEST_F(NewMarkTest, ReturnRecordsAnUndoStepOnlyWhenTrussesChange) {
  // The commands' undo steps go to the document as in the program.
  const FnAddUndo pOld = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  const auto nUndo = [this] { return Doc().m_pData->m_Undo.nGetCount(); };
  const int nBefore = nUndo();
  // Nothing picked: Return changes nothing and leaves no step to undo.
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(nUndo(), nBefore);
  EXPECT_EQ(m_t[0]->m_sMark, "T1");
  // One truss picked: one step.
  vClick(CGPoint(0, 3000));
  NewMark()->vSetMarkText("N2");
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(nUndo(), nBefore + 1);
  EXPECT_EQ(m_t[0]->m_sMark, "N2");
  pSetAddUndoHook(pOld);
}

TEST_F(NewMarkTest, EscapeDeselectsThenEnds) {
  vClick(CGPoint(0, 3000));
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(NewMark(), nullptr);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(NewMark(), nullptr);
}

}  // namespace
