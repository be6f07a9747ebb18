// The load transfer by hand: a click on a support, then on the truss that is
// to carry it; a truss not under the support is refused, Enter hands the
// support to no truss, a receiver that takes no transferred load is asked
// about first, and an undo that takes the source away starts over.
#include "building/cmd_man_load_transfer.h"

#include <vector>

#include "commands/harness.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "reload_commands.h"
#include "truss/support_result.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "wiring/program/install_building.h"

namespace {

using EStep = CRCmdManLoadTransfer::EStep;

CRSupportResult Support(double x) {
  CRSupportResult s;
  s.m_pntPos = CGPoint(x, 100, 0);  // position, width, height
  s.m_nFlags = 2;                   // a bearing
  return s;
}

class ManLoadTransferTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    Doc().vSetCommonShort(72, 1);
    // A jack resting on a wall plate at its start and on a girder at its end;
    // another girder far off.
    m_jack = Add(CGPoint(0, 0), CGPoint(3000, 0), "J1");
    m_girder = Add(CGPoint(3000, -2000), CGPoint(3000, 2000), "G1");
    m_far = Add(CGPoint(6000, -2000), CGPoint(6000, 2000), "G2");
    m_jack->m_nDesignStatus = 2;
    m_jack->m_aSupports = {Support(0), Support(2990)};
    m_jack->m_bSupportsRead = true;
    std::vector<CRSupportPos> positions;
    m_jack->vGetSupportPositions(&Doc(), 0, positions);
    ASSERT_EQ(positions.size(), 2u);
    m_support = positions[1].pnt;
    Redraw();
    Post(ID_BUILD_LOAD_TRANSFER);
    Run();
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRTruss* Add(const CGPoint& a, const CGPoint& b, const char* pszMark) {
    CRTruss* t = AddTruss(a, b, pszMark);
    t->m_dPlyThickness = 47;
    t->m_sDesignName = pszMark;
    return t;
  }
  CRCmdManLoadTransfer* Command() const { return dynamic_cast<CRCmdManLoadTransfer*>(Cmd()); }
  EStep Step() const { return static_cast<EStep>(Command()->nGetStep()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  std::vector<UINT> Asked() const {
    std::vector<UINT> ids;
    for (const CRMessageRecord& r : m_messages.Records()) ids.push_back(r.nStringId);
    return ids;
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  const std::vector<CRTransferData>& Manual() const { return m_jack->pGetLoads()->m_aManual; }

  CRTruss* m_jack = nullptr;
  CRTruss* m_girder = nullptr;
  CRTruss* m_far = nullptr;
  CGPoint m_support;
  CRScriptedMessages m_messages;
  FnAddUndo m_pOldUndo = nullptr;
};

TEST_F(ManLoadTransferTest, ASupportThenItsReceiverMakeOneTransferByHand) {
  ASSERT_NE(Command(), nullptr);
  EXPECT_TRUE(Engine().bIsChecked(ID_BUILD_LOAD_TRANSFER));
  EXPECT_FALSE(Command()->bInUse(ID_CMD_RETURN)) << "Enter waits for the receiver";
  vClick(CGPoint(1500, 1500));  // no support there
  EXPECT_EQ(Command()->pFromTruss, nullptr);
  EXPECT_EQ(Step(), EStep::kSupport);
  vClick(CGPoint(m_support.x - 30, m_support.y + 10));
  ASSERT_EQ(Command()->pFromTruss, m_jack);
  EXPECT_EQ(Command()->nFromSupport, 1);
  EXPECT_EQ(Step(), EStep::kReceiver);
  EXPECT_TRUE(Command()->bInUse(ID_CMD_RETURN));

  // The jack itself and the far girder are refused; the command waits on.
  for (const CGPoint& p : {CGPoint(1500, 0), CGPoint(6000, 1000)}) {
    m_messages.vClear();
    vClick(p);
    EXPECT_EQ(Asked(), std::vector<UINT>{IDS_LOAD_TRANSFER_REFUSED});
    EXPECT_EQ(Step(), EStep::kReceiver);
  }
  EXPECT_TRUE(Manual().empty());
  const int nBefore = nUndo();
  vClick(CGPoint(3000, 1000));
  ASSERT_EQ(Manual().size(), 1u);
  EXPECT_EQ(Manual()[0].m_pTruss, m_girder);
  EXPECT_EQ(Manual()[0].m_nSupport, 1);
  EXPECT_EQ(nUndo(), nBefore + 1);
  EXPECT_EQ(Command()->pFromTruss, nullptr) << "it starts over";
  EXPECT_EQ(Step(), EStep::kSupport);
}

TEST_F(ManLoadTransferTest, EnterHandsTheSupportToNoTrussAfterAWarning) {
  vClick(m_support);
  ASSERT_EQ(Step(), EStep::kReceiver);
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_EQ(Asked(), std::vector<UINT>{IDS_LOAD_TRANSFER_REMOVED});
  ASSERT_EQ(Manual().size(), 1u);
  EXPECT_EQ(Manual()[0].m_pTruss, nullptr);
  EXPECT_EQ(Step(), EStep::kSupport);
  // Escape with no support chosen goes back to the selection command.
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Command(), nullptr);
}

// The girder that carried the support by hand loses it: its design no
// longer holds, whether the support goes to no truss or to another one.
TEST_F(ManLoadTransferTest, TheTrussThatLosesASupportIsDesignedAgain) {
  vClick(m_support);
  vClick(CGPoint(3000, 1000));
  ASSERT_EQ(Manual().size(), 1u);
  ASSERT_EQ(Manual()[0].m_pTruss, m_girder);
  m_girder->m_nDesignStatus = 2;
  m_messages.vClear();
  vClick(m_support);
  Post(ID_CMD_RETURN);
  Run();
  ASSERT_EQ(Manual().size(), 1u);
  EXPECT_EQ(Manual()[0].m_pTruss, nullptr);
  EXPECT_EQ(m_girder->m_nDesignStatus, 1) << "the girder lost the jack's load";
}

TEST_F(ManLoadTransferTest, AReceiverThatTakesNoTransferredLoadIsAskedAbout) {
  m_girder->m_bActLTReceiver = 0;
  struct Case {
    int nAnswer;
    size_t nManual;
  } cases[] = {{IDNO, 0}, {IDYES, 1}};
  for (const Case& c : cases) {
    m_messages.vClear();
    m_messages.vQueueAnswer(c.nAnswer);
    vClick(m_support);
    vClick(CGPoint(3000, 1000));
    EXPECT_EQ(Asked(), std::vector<UINT>{IDS_LOAD_TRANSFER_ASK_RECEIVER});
    EXPECT_EQ(Manual().size(), c.nManual) << c.nAnswer;
    EXPECT_EQ(m_girder->m_bActLTReceiver, c.nAnswer == IDYES ? 1 : 0);
    EXPECT_EQ(Step(), EStep::kSupport);
  }
}

TEST_F(ManLoadTransferTest, AnUndoFindsTheSourceAgainOrStartsOver) {
  const CReloadToCommand reload;
  CRUndoStack& undo = Doc().m_pData->m_Undo;
  Doc().vAddUndo(ID_BUILD_LOAD_TRANSFER);
  CObArray& all = *Doc().pGetTrussAr();
  all.RemoveAt(all.Find(m_jack));
  Doc().vAddUndo(ID_BUILD_LOAD_TRANSFER);
  all.InsertAt(0, m_jack);

  vClick(m_support);
  ASSERT_EQ(Step(), EStep::kReceiver);
  undo.vRestore(0);
  Redraw();  // the plan shows the project read back
  ASSERT_NE(Command()->pFromTruss, nullptr);
  EXPECT_EQ(Command()->pFromTruss->m_sMark, "J1") << "the jack as read back";
  EXPECT_EQ(Step(), EStep::kReceiver);
  undo.vRestore(1);
  Redraw();  // the plan shows the project read back
  EXPECT_EQ(Command()->pFromTruss, nullptr);
  EXPECT_EQ(Step(), EStep::kSupport) << "the source is gone: start over";
}

}  // namespace
