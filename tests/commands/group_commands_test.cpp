// Grouping and ungrouping: the selected lines, then Group and Ungroup run by
// their menu ids through the command engine. A group owns its members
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
    // The hook is shared by the whole program, so the former one is kept for TearDown(). This one
    // passes each undo request on to the document, which lets nUndo() count them.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pA = new CRLine(CGPoint(0, 0), CGPoint(4000, 0));
    m_pB = new CRLine(CGPoint(0, 2000), CGPoint(4000, 2000));
    m_pA->vAdd(&Doc());
    m_pB->vAdd(&Doc());
    m_pTruss = AddTruss(CGPoint(0, 5000), CGPoint(6000, 5000), "T", true);
    // Drawing objects must be switched on before Redraw(), or the lines would be missing from the
    // picture.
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
  // Looks only at the document's own list of drawing objects, so a line held by a group counts as
  // not in the project.
  bool bInProject(CRObject* p) {
    const auto all = DrawObjects();
    return std::find(all.begin(), all.end(), p) != all.end();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }

  FnAddUndo m_pOldUndo = nullptr;
  CRLine* m_pA = nullptr;
  CRLine* m_pB = nullptr;
  CRTruss* m_pTruss = nullptr;
};

TEST_F(GroupCommandTest, GroupTakesTheClickedLinesAndUngroupGivesThemBack) {
  // Three objects are selected but only the two lines can be grouped, so the group ends with two
  // members. The casts give the list one element type.
  for (CRObject* p : {static_cast<CRObject*>(m_pA), static_cast<CRObject*>(m_pB), static_cast<CRObject*>(m_pTruss)})
    Sel().Add(p);
  EXPECT_TRUE(Engine().bIsEnabled(ID_GROUP));
  // Counts are compared with this start value, so undo steps made earlier do not matter; grouping
  // and ungrouping add one each.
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

  // Grouping emptied the selection, so the group has to be selected before it can be taken apart.
  Sel().Add(pGroup);
  Post(ID_UNGROUP);
  Run();
  EXPECT_TRUE(Groups().empty());
  // The same pointers are looked up again: ungrouping returns the original lines, not copies.
  EXPECT_TRUE(bInProject(m_pA));
  EXPECT_TRUE(bInProject(m_pB));
  EXPECT_EQ(nUndo(), nUndoBefore + 2);
}

TEST_F(GroupCommandTest, OneDrawingObjectAloneIsNotGrouped) {
  // Two objects are selected, but the truss does not count, which leaves one line and no group.
  Sel().Add(m_pA);
  Sel().Add(m_pTruss);
  Post(ID_GROUP);
  Run();
  EXPECT_TRUE(Groups().empty());
  EXPECT_TRUE(bInProject(m_pA));
  for (short nCode : {kClassLine, kClassText, kClassPolygon}) EXPECT_TRUE(bIsGroupable(nCode));
  for (short nCode : {kClassTruss, kClassWall, kClassGroupObject}) EXPECT_FALSE(bIsGroupable(nCode));
}

}  // namespace
}  // namespace cmdtest
