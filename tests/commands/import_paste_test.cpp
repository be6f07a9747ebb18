// The import paste driven through the view: the objects read from a file go
// in at one click in quick mode, with mirror and angle after the function
// button, not at all after Esc; the next file is asked for once whatever
// ends the command, and the undo point comes only with the insertion.
#include "annotation/line.h"
#include "commands/clipboard.h"
#include "commands/cmd_import_paste.h"
#include "document/undo.h"
#include "harness.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace cmdtest {
namespace {

class ImportPasteTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    Doc().m_nCoordMode = 0;
    Redraw();
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    GetPasteBuffer().vClear();
    CommandHarness::TearDown();
  }
  // Two lines as a file would give them: from the origin along x, and up.
  void vStart(int nKind = 1) {
    CObArray objects;
    auto* pA = new CRLine(CGPoint(0, 0), CGPoint(1000, 0));
    auto* pB = new CRLine(CGPoint(0, 0), CGPoint(0, 500));
    pA->vSetLayer(3);
    objects.Add(pA);
    objects.Add(pB);
    vStartImportPaste(Doc(), objects, "C:\\imports\\roof.part.vgt", nKind, [this] { ++m_nNext; });
    Run();
  }
  std::vector<CRLine*> Lines() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    std::vector<CRLine*> out;
    for (int i = 0; i < all.GetSize(); ++i)
      if (auto* p = dynamic_cast<CRLine*>(all.GetAt(i))) out.push_back(p);
    return out;
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  void vTyped(const QString& text) {
    Type(text);
    Enter();
    Run();
  }

  FnAddUndo m_pOldUndo = nullptr;
  int m_nNext = 0;
};

TEST_F(ImportPasteTest, QuickModeInsertsAtOneClickAsReadAndTakesTheNextFileOnce) {
  vStart();
  auto* pCmd = dynamic_cast<CRCmdImportPaste*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  EXPECT_TRUE(pCmd->bIsQuick());
  EXPECT_NE(GetCommandHost().sGetTitle().Find("roof"), -1) << "the title names the file";
  EXPECT_EQ(GetCommandHost().sGetTitle().Find(".part"), -1) << "the file's title ends at its first point";
  const int nUndoBefore = nUndo();
  Move(CGPoint(3000, 2000));
  EXPECT_EQ(nUndo(), nUndoBefore) << "no undo point before the insertion";
  Click(CGPoint(5000, 4000));
  Run();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_NEAR(lines[0]->m_pntStart.x, 5000, 30);
  EXPECT_NEAR(lines[0]->m_pntStart.y, 4000, 30);
  EXPECT_NEAR(lines[0]->m_pntEnd.x - lines[0]->m_pntStart.x, 1000, 1e-6) << "neither mirrored nor turned";
  EXPECT_EQ(lines[0]->nGetLayer(), 3) << "the copies keep the layers read";
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_EQ(m_nNext, 1);
  EXPECT_EQ(dynamic_cast<CRCmdImportPaste*>(Cmd()), nullptr);
  EXPECT_EQ(GetPasteBuffer().GetSize(), 2) << "the buffer keeps the file's objects for a later Paste";
  EXPECT_EQ(m_nNext, 1);
}

// Trusses read from another project's file take new marks of this project:
// a mark group that this project already uses (A) and one it does not (Q)
// both get the next free marks, and the buffer counts as this project's after.
TEST_F(ImportPasteTest, TrussesFromAnotherProjectTakeNewMarks) {
  AddTruss(CGPoint(0, 8000), CGPoint(6000, 8000), "A");
  CRClipboard& buffer = GetPasteBuffer();
  buffer.vClear();
  for (const char* pszMark : {"A", "Q"}) {
    auto* t = new CRTruss(&Doc(), CRTrussKind(0, 0));
    t->iSetMark(pszMark);
    t->m_pntEnd[1] = CGPoint(6000, 0);
    buffer.Add(t);
  }
  buffer.m_sFromPath = "C:\\elsewhere\\other.vgp";
  buffer.m_nFromCode = Doc().m_nDesignCode;
  GetCommandHost().vStartCommand(ID_EDIT_PASTE, false, [] {
    return new CRCmdImportPaste(ID_EDIT_PASTE, "C:\\imports\\trusses.vgt", true, 1, nullptr);
  });
  Run();
  ASSERT_NE(dynamic_cast<CRCmdImportPaste*>(Cmd()), nullptr);
  Click(CGPoint(2000, 2000));
  Run();
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 3);
  const CString sA = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(1))->m_sMark;
  const CString sQ = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(2))->m_sMark;
  for (const CString& s : {sA, sQ}) {
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_NE(s, "A");
    EXPECT_NE(s, "Q");
  }
  EXPECT_NE(sA, sQ);
  EXPECT_EQ(buffer.m_sFromPath, Doc().GetPathName());
}

TEST_F(ImportPasteTest, EscDropsTheFilesObjectsAndTakesTheNextFile) {
  vStart();
  ASSERT_NE(dynamic_cast<CRCmdImportPaste*>(Cmd()), nullptr);
  const int nUndoBefore = nUndo();
  Escape();
  Run();
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(nUndo(), nUndoBefore);
  EXPECT_EQ(m_nNext, 1);
  // Another command replacing it ends it too, and the next file comes once.
  vStart();
  Post(ID_CMD_SELECT);
  Run();
  EXPECT_EQ(m_nNext, 2);
}

TEST_F(ImportPasteTest, TheFunctionButtonGivesMirrorAndAngle) {
  vStart();
  auto* pCmd = dynamic_cast<CRCmdImportPaste*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  Post(ID_CMD_FUNCTION);
  Run();
  EXPECT_FALSE(pCmd->bIsQuick());
  vTyped("");     // the mirror choice as it stands: as read
  vTyped("0,0");  // the insertion point
  vTyped("90");   // the angle
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_NEAR(lines[0]->m_pntEnd.x, 0, 1e-6) << "turned by the angle about the insertion point";
  EXPECT_NEAR(lines[0]->m_pntEnd.y, 1000, 1e-6);
  EXPECT_EQ(m_nNext, 1);
}

TEST_F(ImportPasteTest, KindZeroGoesToTheAlternativeCollectionAndShowsTheBackground) {
  m_pView->m_ShowMode.vSetValue(SHOW_BACKGROUND, 0);
  vStart(0);
  Click(CGPoint(0, 0));
  Run();
  EXPECT_TRUE(Lines().empty()) << "not among the project's drawing objects";
  EXPECT_EQ(Doc().m_BackgroundObjs.GetCount(), 2);
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_BACKGROUND), 1);
}

}  // namespace
}  // namespace cmdtest
