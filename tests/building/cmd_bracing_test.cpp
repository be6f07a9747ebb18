// The bracing command: the type list against the project kind, the joint
// display items by type, the band's joint snapping with its tie rule, and
// braces placed through the view in free mode: one brace tied to the trusses
// under its ends, a row of type 5, Esc, the function button and a cancelled
// properties dialog.
#include <cmath>
#include <memory>

#include "bracing/brace.h"
#include "bracing/bracing_dialog_services.h"
#include "building/cmd_bracing.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "document/undo.h"
#include "exchange/dimensions.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "platform/messages.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

// The brace dialog's answer.
class CBraceDialogs : public CRBracingDialogServices {
 public:
  int nRunBraceDialog(const std::vector<CRBrace*>& braces) override {
    m_nShown = static_cast<int>(braces.size());
    return m_nAnswer;
  }
  int nRunCassetteDialog(const std::vector<CRCassette*>&) override { return IDCANCEL; }
  int nRunBracingTypes(const CVogDoc&, CRBraceSettings&) override { return IDCANCEL; }
  int m_nAnswer = IDOK;
  int m_nShown = 0;
};

std::unique_ptr<CRKbwJoint> Joint(const char* pszText) {
  auto p = std::make_unique<CRKbwJoint>();
  EXPECT_TRUE(p->bParse(pszText));
  return p;
}

TEST(BracingHelpersTest, TypesFitTheProjectKind) {
  struct Case {
    int nType;
    bool bFloor;
    int nFitted;
  };
  for (const Case& c : {Case{1, true, 8}, Case{9, true, 9}, Case{16, true, 16}, Case{9, false, 1}, Case{8, false, 1},
                        Case{5, false, 5}, Case{0, true, 8}}) {
    EXPECT_EQ(nFitBraceType(c.nType, c.bFloor), c.nFitted) << c.nType << (c.bFloor ? " floor" : "");
  }
}

TEST(BracingHelpersTest, JointItemsFollowTheType) {
  struct Case {
    int nType;
    bool b33;
    bool b34;
  };
  for (const Case& c :
       {Case{3, false, true}, Case{7, false, true}, Case{4, true, false}, Case{6, true, false}, Case{8, false, false},
        Case{9, false, false}, Case{10, false, false}, Case{0, true, true}, Case{16, true, true}}) {
    bool b33 = false;
    bool b34 = false;
    vJointItemsFor(c.nType, b33, b34);
    EXPECT_EQ(b33, c.b33) << c.nType;
    EXPECT_EQ(b34, c.b34) << c.nType;
  }
}

// Joints along a truss running along x from the origin: a kind-1 joint at
// 1000 and a kind-2 joint at 1000.5 (within 1 of each other from a cursor
// between them), a splice (type 12) at 2000 that never counts, a kind-3
// joint at 3000.
TEST(BracingHelpersTest, TheNearestShownJointWinsAndTheTypeBreaksTies) {
  CRJointData data;
  data.pntOrigin = CGPoint(0, 0, 100);
  data.dDir = 0;
  data.joints.push_back(Joint("1,0,0,1,1000,0,1"));
  data.joints.push_back(Joint("1,0,0,2,1000.5,500,1"));
  data.joints.push_back(Joint("12,0,0,3,2000,0,1"));
  data.joints.push_back(Joint("1,0,0,3,3000,0,1"));
  CGPoint p;
  const CGPoint cursor(1000.25, 10);
  // Type 3 prefers the top chord's joint at about the same distance, type 4 the bottom's.
  ASSERT_TRUE(bNearestJoint(data, cursor, 3, true, true, p));
  EXPECT_NEAR(p.x, 1000.5, 1e-9);
  EXPECT_NEAR(p.z, 600, 1e-9) << "the origin's height plus the joint's";
  ASSERT_TRUE(bNearestJoint(data, cursor, 4, true, true, p));
  EXPECT_NEAR(p.x, 1000, 1e-9);
  // Other types take only a strictly nearer joint: the first found stays.
  ASSERT_TRUE(bNearestJoint(data, CGPoint(1000.25, 10), 1, true, true, p));
  EXPECT_NEAR(p.x, 1000, 1e-9);
  // With item 34 alone only kinds 2 and 3 are shown; the splice never is.
  ASSERT_TRUE(bNearestJoint(data, CGPoint(2100, 0), 1, false, true, p));
  EXPECT_NEAR(p.x, 3000, 1e-9) << "the splice at 2000 does not count";
  ASSERT_TRUE(bNearestJoint(data, CGPoint(900, 0), 1, true, false, p));
  EXPECT_NEAR(p.x, 1000, 1e-9);
  EXPECT_FALSE(bNearestJoint(data, cursor, 1, false, false, p));
}

TEST(BracingHelpersTest, AngleAndLengthOfABrace) {
  double a = 0;
  double l = 0;
  ASSERT_TRUE(bBraceAngleAndLength(1, CGPoint(0, 0, 0), CGPoint(0, 3000, 0), a, l));
  EXPECT_NEAR(a, 90, 1e-9) << "a plan direction";
  EXPECT_NEAR(l, 3000, 1e-9);
  ASSERT_TRUE(bBraceAngleAndLength(0, CGPoint(0, 0, 0), CGPoint(3000, 0, 3000), a, l));
  EXPECT_NEAR(a, 45, 1e-9) << "type 0's angle is its slope";
  EXPECT_NEAR(l, 3000 * std::sqrt(2.0), 1e-6);
  EXPECT_FALSE(bBraceAngleAndLength(1, CGPoint(5, 5, 0), CGPoint(5, 5, 100), a, l));
}

class BracingCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pDialogsScope = std::make_unique<TRServiceScope<CRBracingDialogServices>>(&m_dialogs);
    m_nType = CRCmdBracing::nLastBraceType;
    m_nCount = CRCmdBracing::nLastBraceCount;
    m_bProps = CRCmdBracing::bPropsAfterCreate;
    CRCmdBracing::nLastBraceType = 1;
    CRCmdBracing::bPropsAfterCreate = 0;
    for (int i = 0; i < 3; ++i) m_t[i] = AddTruss(CGPoint(0, 1000.0 * i), CGPoint(8000, 1000.0 * i), "T");
    Redraw();
  }
  void TearDown() override {
    CRCmdBracing::nLastBraceType = m_nType;
    CRCmdBracing::nLastBraceCount = m_nCount;
    CRCmdBracing::bPropsAfterCreate = m_bProps;
    m_pDialogsScope.reset();
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRCmdBracing* Start() {
    Post(ID_BRACING);
    Run();
    auto* p = dynamic_cast<CRCmdBracing*>(Cmd());
    // Free points: the trusses of the test have no design joints to snap to.
    if (p) {
      Post(ID_CMD_FUNCTION);
      Run();
    }
    return p;
  }
  void vPoint(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString()));
    Run();
  }
  void vPost(UINT nID) {
    Post(nID);
    Run();
  }
  void vValue(double d) {
    // As the height and count inputs hand on a value: with Enter.
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }
  int nBraces() { return Doc().pGetBraceAr()->GetSize(); }
  CRBrace* Brace(int i) { return Doc().pGetBraceAr()->GetAt(i); }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  static short S(CRCmdBracing::EStep e) { return static_cast<short>(e); }

  CRTruss* m_t[3] = {};
  CBraceDialogs m_dialogs;
  std::unique_ptr<TRServiceScope<CRBracingDialogServices>> m_pDialogsScope;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nType = 1;
  int m_nCount = 1;
  int m_bProps = 1;
};

// The menu entry wants trusses; the command switches the braces and the
// trusses on and sets the joint items of its type.
TEST_F(BracingCommandTest, StartingNeedsTrussesAndShowsBracesAndJoints) {
  m_pView->m_ShowMode.vSetValue(SHOW_BRACING, 0);
  m_pView->m_ShowMode.vSetValue(SHOW_RAFTER_JOINTS, 0);
  CRCmdBracing::nLastBraceType = 3;
  Post(ID_BRACING);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdBracing*>(Cmd()), nullptr);
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_BRACING), 1);
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_RAFTER_JOINTS), 0) << "type 3: the bottom chord's joints off";
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_CEILING_JOINTS), 1);
  auto* p = dynamic_cast<CRCmdBracing*>(Cmd());
  p->vSelectType(4);
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_RAFTER_JOINTS), 1);
  EXPECT_EQ(m_pView->m_ShowMode.nGetValue(SHOW_CEILING_JOINTS), 0);
  EXPECT_FALSE(p->bMayPick(m_t[0]));
  EXPECT_FALSE(p->bInUse(ID_CMD_STEP_BACK));
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  Doc().pGetTrussAr()->RemoveAll();
  for (CRTruss* t : m_t) delete t;
  EXPECT_FALSE(Engine().bIsEnabled(ID_BRACING)) << "no trusses, no bracing";
}

// In free mode both ends are typed with their heights; the brace takes the
// remembered type, is tied to no truss, and is one undo step. Esc at the
// second point goes back to the first; Esc at the first ends the command.
TEST_F(BracingCommandTest, AFreeBraceTakesTypedPointsAndHeights) {
  CRCmdBracing* p = Start();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->bJointMode);
  const int nUndo0 = nUndo();
  vPoint(CGPoint(1000, 0));
  ASSERT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kFirstHeight));
  vValue(2500);
  ASSERT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kSecond));
  vPoint(CGPoint(1000, 2000));
  ASSERT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kSecondHeight));
  vValue(2600);
  ASSERT_EQ(nBraces(), 1);
  const CRBrace* b = Brace(0);
  EXPECT_EQ(b->m_nType, 1);
  EXPECT_NEAR(b->m_pntStart.z, 2500, 1e-9);
  EXPECT_NEAR(b->m_pntEnd.z, 2600, 1e-9);
  EXPECT_NEAR(b->m_pntEnd.y, 2000, 1e-6);
  EXPECT_EQ(nUndo(), nUndo0 + 1);
  EXPECT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kFirst)) << "the next brace";

  vPoint(CGPoint(2000, 0));
  vValue(0);
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kFirst));
  EXPECT_FALSE(p->m_bBand);
  vPost(ID_CMD_ESCAPE);
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
  EXPECT_EQ(nBraces(), 1);
}

// Type 5 makes a row between the two points, as many as typed (the count is
// remembered); count 0 makes none; a properties dialog cancelled on the row
// removes the whole row again with its undo point.
TEST_F(BracingCommandTest, TypeFiveMakesARowOfTheTypedCount) {
  CRCmdBracing* p = Start();
  ASSERT_NE(p, nullptr);
  p->vSelectType(5);
  // From the first truss to a point further along the third: braces across at even steps.
  const auto row = [&](double dCount) {
    vPoint(CGPoint(1000, 0));
    vValue(2500);
    vPoint(CGPoint(5000, 2000));
    vValue(2500);
    EXPECT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kCount));
    vValue(dCount);
  };
  row(0);
  EXPECT_EQ(nBraces(), 0);
  EXPECT_EQ(CRCmdBracing::nLastBraceCount, 0);
  row(4);
  EXPECT_EQ(nBraces(), 4);
  EXPECT_EQ(CRCmdBracing::nLastBraceCount, 4);
  for (int i = 0; i < nBraces(); ++i) {
    EXPECT_EQ(Brace(i)->m_nType, 5);
    EXPECT_GT(Brace(i)->dGetLength(), 1000) << "across the trusses";
  }
  EXPECT_EQ(CRCmdBracing::nLastBraceType, 5);

  const int nUndo0 = nUndo();
  CRCmdBracing::bPropsAfterCreate = 1;
  m_dialogs.m_nAnswer = IDCANCEL;
  row(3);
  EXPECT_EQ(m_dialogs.m_nShown, 3) << "one dialog for the whole row";
  EXPECT_EQ(nBraces(), 4);
  EXPECT_EQ(nUndo(), nUndo0);
  m_dialogs.m_nAnswer = IDOK;
  row(2);
  EXPECT_EQ(nBraces(), 6);
}

// The function button toggles free points and joint mode and asks the
// current end again; a cancelled dialog takes a single brace back.
TEST_F(BracingCommandTest, TheFunctionButtonSwitchesModesAndACancelledDialogUndoes) {
  CRCmdBracing* p = Start();
  ASSERT_NE(p, nullptr);
  vPoint(CGPoint(1000, 0));
  ASSERT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kFirstHeight));
  vPost(ID_CMD_FUNCTION);
  EXPECT_TRUE(p->bJointMode);
  EXPECT_EQ(p->nGetStep(), S(CRCmdBracing::EStep::kFirst)) << "the first point again";
  vPost(ID_CMD_FUNCTION);
  EXPECT_FALSE(p->bJointMode);

  CRCmdBracing::bPropsAfterCreate = 1;
  m_dialogs.m_nAnswer = IDCANCEL;
  const int nUndo0 = nUndo();
  vPoint(CGPoint(1000, 0));
  vValue(0);
  vPoint(CGPoint(1000, 2000));
  vValue(0);
  EXPECT_EQ(m_dialogs.m_nShown, 1);
  EXPECT_EQ(nBraces(), 0);
  EXPECT_EQ(nUndo(), nUndo0);
}

// A wall brace runs 1450 from the wall's far face across the wall and takes
// its height by the first rule that applies: beside a parallel strongback,
// beside a parallel joist, under a joist across it (with a tie brace along
// the wall), else the project's joist height; each less the drop of
// dimension 26 where the rule says so. Without a joist height the click
// gives no brace.
TEST_F(BracingCommandTest, AWallBraceTakesItsHeightByTheFirstRuleThatApplies) {
  auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  auto* pWall = new CRWall;
  pWall->vSetWallType(pType);
  pWall->vSetEnd(0, CGPoint(0, -5000));
  pWall->vSetEnd(1, CGPoint(8000, -5000));
  pWall->vAdd(&Doc());
  pWall->vUpdate();
  Doc().pGetDimensions()->vSetValue(26, 100);
  CRCmdBracing* p = Start();
  ASSERT_NE(p, nullptr);
  const CGPoint click(4000, -4000);
  EXPECT_FALSE(p->bPlaceWallBrace(click)) << "no joist height kept";

  Doc().pGetDblList3(57)->SetSize(7);
  Doc().vSetJoistValue(2400);
  ASSERT_TRUE(p->bPlaceWallBrace(click));
  const CGPoint F = p->pntFirst;
  const CGPoint S = p->pntSecond;
  EXPECT_NEAR(F.x, 4000, 1e-6);
  EXPECT_NEAR(S.x, 4000, 1e-6);
  EXPECT_NEAR(std::fabs(S.y - F.y), 1450, 1e-6) << "across the wall";
  EXPECT_NEAR(F.z, 2300, 1e-9);
  EXPECT_NEAR(S.z, 2300, 1e-9);
  EXPECT_FALSE(p->bExtraBrace);

  const auto joist = [&](const CGPoint& a, const CGPoint& b) {
    CRTruss* t = AddTruss(a, b, "J");
    t->m_nMainType = 8;
    t->m_dPlyThickness = 45;
    return t;
  };
  const double yMid = (F.y + S.y) / 2;
  joist(CGPoint(0, yMid, 2800), CGPoint(8000, yMid, 2800));
  ASSERT_TRUE(p->bPlaceWallBrace(click));
  EXPECT_NEAR(p->pntFirst.z, 2700, 1e-9) << "under the joist across, less the drop";
  EXPECT_TRUE(p->bExtraBrace);
  EXPECT_NEAR(p->pntExtraEnd.y, S.y, 1e-6) << "no joist within 600 beyond the brace: the tie brace ends with it";

  p->bExtraBrace = false;
  joist(CGPoint(F.x + 30, F.y, 3000), CGPoint(S.x + 30, S.y, 3000));
  ASSERT_TRUE(p->bPlaceWallBrace(click));
  EXPECT_NEAR(p->pntFirst.z, 3000, 1e-9) << "beside the parallel joist";
  EXPECT_NEAR(p->pntFirst.x, F.x + 30 - (45 + 5) / 2.0, 1e-6) << "half the joist and the strap apart";
  EXPECT_FALSE(p->bExtraBrace);

  auto* pStrong = new CRBrace(&Doc(), 8, CGPoint(F.x - 20, F.y, 3200), CGPoint(S.x - 20, S.y, 3200));
  pStrong->vAdd(&Doc());
  ASSERT_TRUE(p->bPlaceWallBrace(click));
  EXPECT_NEAR(p->pntFirst.z, 3200 - (90 - 30) / 2.0, 1e-9) << "beside the strongback, centred on its depth";
  EXPECT_NEAR(p->pntFirst.x, F.x, 1e-6) << "half the strongback and the strap apart";
  EXPECT_FALSE(p->bExtraBrace);
}

}  // namespace
