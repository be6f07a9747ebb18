// Grouping and ungrouping through the view: lines clicked with the selection
// command, then Group and Ungroup from the menu ids. A group owns its members
// while it lasts; a truss selected with them stays where it is.
#include "annotation/group.h"
#include "annotation/line.h"
#include "commands/cmd_group.h"
#include "commands/cmd_sel.h"
#include "document/undo.h"
#include "harness.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"

namespace cmdtest {
namespace {

class GroupCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pA = new CRLine(CGPoint(0, 0), CGPoint(4000, 0));
    m_pB = new CRLine(CGPoint(0, 2000), CGPoint(4000, 2000));
    m_pA->vAdd(&Doc());
    m_pB->vAdd(&Doc());
    m_pTruss = AddTruss(CGPoint(0, 5000), CGPoint(6000, 5000), "T", true);
    m_pView->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
    Redraw();
    Engine().bOnCommand(ID_CMD_SELECT);
    ASSERT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  std::vector<CRObject*> DrawObjects() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    std::vector<CRObject*> out;
    for (int i = 0; i < all.GetSize(); ++i) out.push_back(static_cast<CRObject*>(all.GetAt(i)));
    return out;
  }
  std::vector<CRGroupObject*> Groups() {
    std::vector<CRGroupObject*> out;
    for (CRObject* p : DrawObjects())
      if (auto* g = dynamic_cast<CRGroupObject*>(p)) out.push_back(g);
    return out;
  }
  bool bInProject(CRObject* p) {
    const auto all = DrawObjects();
    return std::find(all.begin(), all.end(), p) != all.end();
  }
  void vClickSelect(const CGPoint& pnt) {
    Click(pnt);
    Run();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }

  FnAddUndo m_pOldUndo = nullptr;
  CRLine* m_pA = nullptr;
  CRLine* m_pB = nullptr;
  CRTruss* m_pTruss = nullptr;
};

TEST_F(GroupCommandTest, GroupTakesTheClickedLinesAndUngroupGivesThemBack) {
  vClickSelect(CGPoint(2000, 0));
  vClickSelect(CGPoint(2000, 2000));
  vClickSelect(CGPoint(3000, 5000));
  ASSERT_EQ(Sel().GetSize(), 3);
  EXPECT_TRUE(Engine().bIsEnabled(ID_GROUP));
  const int nUndoBefore = nUndo();
  Post(ID_GROUP);
  Run();
  ASSERT_EQ(Groups().size(), 1U);
  CRGroupObject* pGroup = Groups()[0];
  EXPECT_EQ(pGroup->pGetMembers()->GetCount(), 2);
  EXPECT_FALSE(bInProject(m_pA)) << "the group owns its members";
  EXPECT_FALSE(bInProject(m_pB));
  EXPECT_GE(nFindPtr(*Doc().pGetTrussAr(), m_pTruss), 0) << "a truss is never taken into a group";
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_TRUE(Doc().IsModified());

  // A click on a member picks the group.
  Redraw();
  vClickSelect(CGPoint(2000, 2000));
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().pGetItem(0), pGroup);
  Post(ID_UNGROUP);
  Run();
  EXPECT_TRUE(Groups().empty());
  EXPECT_TRUE(bInProject(m_pA));
  EXPECT_TRUE(bInProject(m_pB));
  EXPECT_EQ(nUndo(), nUndoBefore + 2);
}

TEST_F(GroupCommandTest, OneDrawingObjectAloneIsNotGrouped) {
  vClickSelect(CGPoint(2000, 0));
  vClickSelect(CGPoint(3000, 5000));
  Post(ID_GROUP);
  Run();
  EXPECT_TRUE(Groups().empty());
  EXPECT_TRUE(bInProject(m_pA));
  for (short nCode : {kClassLine, kClassText, kClassPolygon}) EXPECT_TRUE(bIsGroupable(nCode));
  for (short nCode : {kClassTruss, kClassWall, kClassGroupObject}) EXPECT_FALSE(bIsGroupable(nCode));
}

}  // namespace
}  // namespace cmdtest
