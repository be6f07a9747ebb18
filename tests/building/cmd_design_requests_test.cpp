// The plate and item copies (32992, 33393) and the infill posts made inside
// the truss placement command, driven through the view: trusses picked by
// clicks, Return and Esc.
#include <cmath>
#include <memory>

#include "building/cmd_copy_design.h"
#include "building/cmd_infill_post.h"
#include "building/cmd_truss.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "document/undo.h"
#include "exchange/exchange_provides.h"
#include "exchange/formats.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/quantity_memory.h"
#include "wiring/program/install_building.h"

namespace {

// The design program as the copies see it: the requests it received.
class CFakeKbw : public CRQuantityLink {
 public:
  CString sGetMark(CObject*) override { return CString(); }
  int nGetQuantity(CObject*) override { return 0; }
  bool bHasDesignStatus(CObject*) override { return false; }
  CObject* pFindTrussByMark(CDocument*, const CString&) override { return nullptr; }
  void vWriteFiles(CDocument*, CObject*) override {}
  bool bSendToKbw(int nCommand, const CString& text) override {
    m_sent.emplace_back(nCommand, text.str());
    return true;
  }
  std::vector<std::pair<int, std::string>> m_sent;
};

class DesignRequestTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    Doc().SetPathName(CString((m_tmp / "house.vgp").c_str()), false);
    const char* marks[4] = {"A", "B", "a", "C"};
    for (int i = 0; i < 4; ++i) {
      m_t[i] = AddTruss(CGPoint(2000.0 * i, 0), CGPoint(2000.0 * i, 6000), marks[i]);
      m_t[i]->vSetDesignName(CString("d") + marks[i]);
      m_t[i]->m_nDesignStatus = i == 3 ? 0 : 2;
    }
    Redraw();
    Engine().bOnCommand(ID_CMD_SELECT);
  }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  void vStart(UINT nID) {
    Sel().Add(m_t[0]);
    Post(nID);
    Run();
  }

  CTempFolder m_tmp;
  CRTruss* m_t[4] = {};
  CFakeKbw m_kbw;
  TRServiceScope<CRQuantityLink> m_scope{&m_kbw};
};

// Only designed trusses of other marks are taken (a mark differing from the
// source's in letter case counts as another); Return sends the source's design name and the
// targets' to the design program and ends the command.
TEST_F(DesignRequestTest, PlatesAndItemsGoToThePickedDesigns) {
  struct Case {
    UINT nID;
    int nCode;
  };
  for (const Case& c : {Case{ID_COPY_PLATE, kKbwCopyPlates}, Case{ID_COPY_THING, kKbwCopyItems}}) {
    SCOPED_TRACE(c.nID);
    m_kbw.m_sent.clear();
    vStart(c.nID);
    auto* pCmd = dynamic_cast<CRCmdCopyPlate*>(Cmd());
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(dynamic_cast<CRCmdCopyThing*>(Cmd()) != nullptr, c.nID == ID_COPY_THING);
    EXPECT_FALSE(pCmd->bIsCopyTarget(m_t[0])) << "never the source";
    EXPECT_FALSE(pCmd->bIsCopyTarget(m_t[3])) << "an undesigned truss";
    for (int i = 0; i < 4; ++i) vClick(CGPoint(2000.0 * i, 3000));
    ASSERT_EQ(Sel().GetSize(), 2);
    Post(ID_CMD_RETURN);
    Run();
    ASSERT_EQ(m_kbw.m_sent.size(), 1u);
    EXPECT_EQ(m_kbw.m_sent[0].first, c.nCode);
    EXPECT_EQ(m_kbw.m_sent[0].second, "dA|dB|da");
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "one request, then the command ends";
    EXPECT_EQ(Sel().GetSize(), 0);
  }
}

// Return without targets sends nothing; Esc drops the picks, then leaves.
TEST_F(DesignRequestTest, NoTargetSendsNothingAndEscLeaves) {
  vStart(ID_COPY_PLATE);
  vClick(CGPoint(2000, 3000));
  ASSERT_EQ(Sel().GetSize(), 1);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Sel().GetSize(), 0);
  ASSERT_NE(dynamic_cast<CRCmdCopyPlate*>(Cmd()), nullptr) << "the first Esc drops the picks";
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  vStart(ID_COPY_THING);
  Post(ID_CMD_RETURN);
  Run();
  EXPECT_TRUE(m_kbw.m_sent.empty());
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

class InfillPostTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pFormatsScope = std::make_unique<TRServiceScope<CRTrussFormatServices>>(&m_formats);
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_bEdit = CRCmdTruss::s_bEditNewTrusses;
    CRCmdTruss::s_bEditNewTrusses = 0;
    // The maker across two trusses, 45 thick.
    m_pMaker = AddTruss(CGPoint(0, 3000), CGPoint(10000, 3000), "M");
    for (int i = 0; i < 2; ++i) {
      m_pTarget[i] = AddTruss(CGPoint(2000.0 + 3000 * i, 0), CGPoint(2000.0 + 3000 * i, 6000), "T");
      m_pTarget[i]->m_dPlyThickness = 45;
    }
    m_pMaker->m_dPlyThickness = 45;
    Redraw();
  }
  void TearDown() override {
    CRCmdTruss::s_bEditNewTrusses = m_bEdit;
    pSetAddUndoHook(m_pOldUndo);
    m_pFormatsScope.reset();
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  int nTrusses() { return Doc().pGetTrussAr()->GetSize(); }
  CRCmdTruss* Trusses() const { return dynamic_cast<CRCmdTruss*>(Cmd()); }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  void vPost(UINT nID) {
    Post(nID);
    Run();
  }
  // The infill command with the infill-post type chosen in its combo.
  CRCmdInfillPost* Start() {
    vPost(ID_PLACE_INFILL);
    if (!Trusses()) return nullptr;
    if (!Trusses()->bSelectType(Doc().pGetFormats()->nGetTypeIndex(5, 10))) return nullptr;
    return Trusses()->pGetInfillPost();
  }

  // The posts take their type from the project's own mark formats (installed
  // after the harness's own).
  CRMarkFormatsForTrusses m_formats;
  std::unique_ptr<TRServiceScope<CRTrussFormatServices>> m_pFormatsScope;
  FnAddUndo m_pOldUndo = nullptr;
  int m_bEdit = 1;
  CRTruss* m_pMaker = nullptr;
  CRTruss* m_pTarget[2] = {};
};

// Sources picked, Return, targets picked, Return: one post across each
// target, all with the mark of the field, as one undo step; the field then
// offers the next mark and the next run begins.
TEST_F(InfillPostTest, PostsAcrossThePickedTrussesTakeTheFieldsMark) {
  CRCmdInfillPost* pPosts = Start();
  ASSERT_NE(pPosts, nullptr) << "the infill-post type runs the posts' command";
  Trusses()->vSetMarkText("P1");
  const int nBefore = nTrusses();
  const int nUndoBefore = nUndo();
  vPost(ID_CMD_RETURN);
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kMakers)) << "nothing picked: stays";
  vClick(CGPoint(1000, 3000));
  ASSERT_EQ(Sel().GetSize(), 1);
  vPost(ID_CMD_RETURN);
  ASSERT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kTargets));
  EXPECT_EQ(pPosts->m_aMakers.GetSize(), 1);
  EXPECT_EQ(Sel().GetSize(), 0);
  // The source clicked again is no target.
  vClick(CGPoint(1000, 3000));
  EXPECT_EQ(Sel().GetSize(), 0);
  vPost(ID_CMD_RETURN);
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kTargets)) << "no target: stays";
  vClick(CGPoint(2000, 1000));
  vClick(CGPoint(5000, 1000));
  ASSERT_EQ(Sel().GetSize(), 2);
  vPost(ID_CMD_RETURN);
  ASSERT_EQ(nTrusses(), nBefore + 2);
  for (int i = nBefore; i < nTrusses(); ++i) {
    auto* pPost = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(i));
    EXPECT_EQ(pPost->m_sMark, "P1");
    EXPECT_EQ(pPost->m_nMainType, 5);
    EXPECT_EQ(pPost->m_nSubType, 10);
  }
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_NE(Trusses()->sGetMarkText(), "P1") << "the next free mark";
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kMakers));
  EXPECT_TRUE(pPosts->m_aMakers.IsEmpty());
}

// A wall among the targets gets a post across its first layer, along the
// maker's first face; a wall among the sources makes none.
TEST_F(InfillPostTest, WallTargetsGetAPostAcrossTheirFirstLayer) {
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  auto* pWall = new CRWall;
  pWall->vSetWallType(pType);
  pWall->vSetEnd(0, CGPoint(8000, 0));
  pWall->vSetEnd(1, CGPoint(8000, 6000));
  pWall->nRef = 1;
  pWall->nDir = 1;
  Doc().pGetWallAr()->Add(pWall);
  CRCmdInfillPost* pPosts = Start();
  ASSERT_NE(pPosts, nullptr);
  Trusses()->vSetMarkText("P2");
  const int nBefore = nTrusses();
  pPosts->m_aMakers.Add(m_pMaker);
  pPosts->m_aTargets.Add(pWall);
  ASSERT_EQ(pPosts->nCreatePosts(), 1);
  auto* pPost = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(nBefore));
  EXPECT_EQ(pPost->m_nMainType, 5);
  EXPECT_EQ(pPost->m_nSubType, 10);
  EXPECT_EQ(pPost->m_nPlies, 2);
  EXPECT_DOUBLE_EQ(pPost->dGetThickness(), 45);
  const CGPoint a = pPost->m_pntEnd[0];
  const CGPoint b = pPost->m_pntEnd[1];
  const CGPoint face = m_pMaker->pntGetSideEnd(-1, 0, 0);
  EXPECT_NEAR(a.y, face.y, 1e-6) << "along the maker's first face";
  EXPECT_NEAR(b.y, face.y, 1e-6);
  EXPECT_GT(std::fabs(a.x - b.x), 0.5);
  for (const CGPoint& p : {a, b}) {
    EXPECT_GE(p.x, 8000 - 300.5) << "on the wall";
    EXPECT_LE(p.x, 8000 + 300.5);
  }

  // A wall the maker's face does not cross, and a wall as a source: no post.
  pWall->vSetEnd(0, CGPoint(8000, 4000));
  pWall->vInvalidateCorners();
  pPosts->m_aMakers.RemoveAll();
  pPosts->m_aTargets.RemoveAll();
  pPosts->m_aMakers.Add(m_pMaker);
  pPosts->m_aTargets.Add(pWall);
  EXPECT_EQ(pPosts->nCreatePosts(), 0);
  pPosts->m_aMakers.RemoveAll();
  pPosts->m_aTargets.RemoveAll();
  pPosts->m_aMakers.Add(pWall);
  pPosts->m_aTargets.Add(m_pTarget[0]);
  EXPECT_EQ(pPosts->nCreatePosts(), 0);
  EXPECT_EQ(nTrusses(), nBefore + 1);
}

// Esc with picks drops them; Esc in the target step without picks goes back
// to the sources; Esc without picks at the sources ends the truss command.
// Another type in the combo ends the posts' command.
TEST_F(InfillPostTest, EscStepsBackAndAnotherTypeLeavesThePosts) {
  CRCmdInfillPost* pPosts = Start();
  ASSERT_NE(pPosts, nullptr);
  vClick(CGPoint(1000, 3000));
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kMakers));
  vClick(CGPoint(1000, 3000));
  vPost(ID_CMD_RETURN);
  vClick(CGPoint(2000, 1000));
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(Sel().GetSize(), 0);
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kTargets));
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(pPosts->nGetStep(), static_cast<short>(CRCmdInfillPost::EStep::kMakers));
  EXPECT_TRUE(pPosts->m_aMakers.IsEmpty());

  // Another type: the truss line is asked again.
  const std::vector<int>& types = Trusses()->OfferedTypes();
  const int nPost = Doc().pGetFormats()->nGetTypeIndex(5, 10);
  for (int n : types)
    if (n != nPost) {
      ASSERT_TRUE(Trusses()->bSelectType(n));
      break;
    }
  EXPECT_EQ(Trusses()->pGetInfillPost(), nullptr);
  EXPECT_EQ(Trusses()->nGetStep(), static_cast<short>(CRCmdTruss::EStep::kFirst));
  ASSERT_TRUE(Trusses()->bSelectType(nPost));
  ASSERT_NE(Trusses()->pGetInfillPost(), nullptr);
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(Trusses(), nullptr) << "Esc without picks ends the truss command as well";
  EXPECT_EQ(nTrusses(), 3);
}

}  // namespace
