// The dormer wizards (33129): the UK rectangle turned so that its corner lies
// at the roof's lower edge, Finish in the roof dialog skipping the truss
// macros, and Escape taking back the roof a dormer has built.
#include <algorithm>
#include <cmath>
#include <memory>

#include "building/cmd_dormer.h"
#include "commands/build_tools.h"
#include "commands/harness.h"
#include "dialogs/plane_macro_dlg.h"
#include "dialogs/truss_macro_dlg.h"
#include "document/undo.h"
#include "exchange/dimensions.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "platform/qt/dialog.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"
#include "widgets/guide_dlg.h"
#include "wiring/program/install_building.h"

namespace {

// A roof rising 0.5 per unit of y: its lower edge lies at small y.
double dDormerTestRoof(const CGPoint& p) { return 0.5 * p.y; }

// The rectangle's four corners, in any order, rounded for comparing.
std::vector<std::pair<long, long>> DormerTestCorners(const CGPoint& c, double w, double l, double a) {
  CGPoint p1;
  CGPoint p2;
  CGPoint p3;
  vPolarPnt(c, w, a, p1);
  vPolarPnt(p1, l, a + 90, p2);
  vPolarPnt(c, l, a + 90, p3);
  std::vector<std::pair<long, long>> out;
  for (const CGPoint& p : {c, p1, p2, p3}) out.emplace_back(std::lround(p.x), std::lround(p.y));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(DormerRectangle, IsTurnedSoItsCornerLiesAtTheLowerEdgeWithPositiveSizes) {
  const struct {
    const char* what;
    CGPoint corner;
    double w, l, a;
    CGPoint corner2;  // expected
    double w2, l2, a2;
  } cases[] = {
      {"already at the lower edge", {0, 0}, 500, 400, 0, {0, 0}, 500, 400, 0},
      {"length drawn down from the upper corner", {0, 400}, 500, -400, 0, {0, 0}, 500, 400, 0},
      {"negative width and length", {500, 400}, -500, -400, 0, {0, 0}, 500, 400, 0},
      {"drawn from the upper corner, turned by 180", {500, 400}, 500, 400, 180, {0, 0}, 500, 400, 0},
      {"width up the roof: sizes exchange, corner moves along the length",
       {0, 0},
       400,
       500,
       90,
       {-500, 0},
       500,
       400,
       0},
      {"width down the roof: sizes exchange, corner moves along the width",
       {0, 400},
       400,
       500,
       270,
       {0, 0},
       500,
       400,
       360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGPoint corner = c.corner;
    double w = c.w;
    double l = c.l;
    double a = c.a;
    vNormaliseDormerRect(&dDormerTestRoof, corner, w, l, a);
    EXPECT_NEAR(corner.x, c.corner2.x, 1e-6);
    EXPECT_NEAR(corner.y, c.corner2.y, 1e-6);
    EXPECT_DOUBLE_EQ(w, c.w2);
    EXPECT_DOUBLE_EQ(l, c.l2);
    EXPECT_NEAR(std::fmod(a - c.a2 + 720, 360), 0, 1e-9);
    EXPECT_EQ(DormerTestCorners(corner, w, l, a), DormerTestCorners(c.corner, c.w, c.l, c.a))
        << "the same area is covered";
    // The length runs up the roof from the corner.
    CGPoint up;
    vPolarPnt(corner, l, a + 90, up);
    EXPECT_GT(dDormerTestRoof(up), dDormerTestRoof(corner));
  }
}

// The opening's property dialog: recorded, answered as told.
class CDormerTestOpeningDialog final : public CROpeningDialogServices {
 public:
  explicit CDormerTestOpeningDialog(std::vector<std::string>& shown) : m_shown(shown) {}
  bool bEditOpenings(CObArray&) override {
    m_shown.push_back("opening");
    return m_bOk;
  }
  std::vector<std::string>& m_shown;
  bool m_bOk = true;
};

class DormerCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    CRPlaneMacroDlg::vResetRemembered();
    CRPlaneMacroValues::vResetMacroDefaults(&Doc());
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CRPlaneMacroDlg::vResetRemembered();
    CommandHarness::TearDown();
  }
  // The next dialog is left with the button; records its kind.
  void vAnswer(int nButton) {
    m_dialogs.vQueue([this, nButton](CDialog& d) {
      if (auto* pDlg = dynamic_cast<CRPlaneMacroDlg*>(&d)) {
        m_shown.push_back("roof");
        // A dormer roof whose remembered sizes make a roof.
        for (int i = 0;
             i < pDlg->Macros().GetSize() && CRPlaneMacroPicture::sKindOf(pDlg->pCurrentMacro()) != m_sRoofKind; ++i)
          pDlg->vSelectMacro(true);
      }
      if (dynamic_cast<CRTrussMacroDlg*>(&d)) m_shown.push_back("trusses");
      d.OnCommand(nButton);
    });
  }
  void vStart() {
    Post(ID_BUILD_DORMER_WIZARD);
    Run();
  }
  void vPoint(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString::Formatted("%g,%g", p.x, p.y)));
    Run();
  }
  void vNumber(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }
  int nRoofPlanes() { return Doc().pGetRoofPlaneAr()->GetSize(); }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  CRCommand* Wizard() const { return dynamic_cast<CRCmdDormerBase*>(Cmd()); }

  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
  std::vector<std::string> m_shown;
  CString m_sRoofKind = "6A";
  FnAddUndo m_pOldUndo = nullptr;
};

TEST_F(DormerCommandTest, TheDesignCodeChoosesTheWizard) {
  for (const short nCode : {short(3), short(102), short(7)}) {
    SCOPED_TRACE(nCode);
    Doc().m_nDesignCode = nCode;
    vAnswer(kIdGuideCancel);
    vStart();
    const bool bUk = nCode != 7;
    EXPECT_EQ(dynamic_cast<CRCmdUKDormerWizard*>(Cmd()) != nullptr, bUk);
    if (bUk) {
      // The UK wizard asks for the corner first; Escape there ends it.
      EXPECT_EQ(Cmd()->nGetStep(), 1);
      Post(ID_CMD_ESCAPE);
      Run();
    } else {
      EXPECT_EQ(m_shown, std::vector<std::string>{"roof"});
    }
    EXPECT_EQ(Wizard(), nullptr) << "a refused roof dialog ends the standard wizard";
    m_shown.clear();
  }
  EXPECT_EQ(nUndo(), 0) << "nothing was built, no undo step is left nor taken";
}

// Finish in the roof dialog: the front line, the height point and the height
// build the dormer, no truss-macro dialog comes, and the wizard ends. Escape
// after the roof was built takes it back, with its undo step.
TEST_F(DormerCommandTest, FinishSkipsTheTrussMacrosAndEscapeTakesTheRoofBack) {
  vAnswer(kIdGuideFinish);
  vStart();
  for (const auto& r : m_messages.Records()) ADD_FAILURE() << "message: " << static_cast<const char*>(r.sText);
  ASSERT_NE(Wizard(), nullptr);
  ASSERT_EQ(Cmd()->nGetStep(), 1);
  vPoint(CGPoint(0, 0));
  vPoint(CGPoint(2000, 0));
  ASSERT_NE(Wizard(), nullptr);
  EXPECT_EQ(Cmd()->nGetStep(), 3) << "the roof stands, its height point is asked";
  {
    EXPECT_GT(nRoofPlanes(), 0);
    EXPECT_EQ(nUndo(), 1);
    // Escape takes the roof back and asks for the roof macro again.
    vAnswer(kIdGuideFinish);
    Post(ID_CMD_ESCAPE);
    Run();
    EXPECT_EQ(nRoofPlanes(), 0);
    EXPECT_EQ(m_shown, (std::vector<std::string>{"roof", "roof"}));
    ASSERT_NE(Wizard(), nullptr);
    vPoint(CGPoint(0, 0));
    vPoint(CGPoint(2000, 0));
    vPoint(CGPoint(1000, 0));
    vNumber(2500);
  }
  EXPECT_EQ(Wizard(), nullptr) << "Finish ends the standard wizard after the height";
  for (const auto& s : m_shown) EXPECT_EQ(s, "roof") << "no truss-macro dialog after Finish";
}

// With Next the truss macros of the dormer's roof areas are asked; Back in
// the first of them returns to the height input.
TEST_F(DormerCommandTest, BackInTheFirstTrussMacroDialogAsksTheHeightAgain) {
  m_sRoofKind = "5C";
  vAnswer(kIdGuideNext);
  vStart();
  vPoint(CGPoint(0, 0));
  vPoint(CGPoint(2000, 0));
  vPoint(CGPoint(1000, 0));
  ASSERT_NE(Wizard(), nullptr);
  ASSERT_EQ(Cmd()->nGetStep(), 4);
  vAnswer(kIdGuideBack);
  vNumber(2500);
  EXPECT_EQ(m_shown, (std::vector<std::string>{"roof", "trusses"}));
  ASSERT_NE(Wizard(), nullptr);
  EXPECT_EQ(Cmd()->nGetStep(), 4);
  EXPECT_GT(nRoofPlanes(), 0) << "the dormer's roof stays while its height is asked again";
}

// The UK wizard cuts an opening, builds the roof on it at once and, after
// Finish, starts the next dormer without asking for truss macros. Back in the
// roof dialog takes the opening back.
TEST_F(DormerCommandTest, TheUkWizardBuildsOnANewOpeningAndBackTakesItBack) {
  Doc().m_nDesignCode = 3;
  m_sRoofKind = "5C";
  CDormerTestOpeningDialog dialog(m_shown);
  const TRServiceScope<CROpeningDialogServices> scope(&dialog);
  const int nOpenings = Doc().pGetOpeningAr()->GetSize();
  auto vRectangle = [this]() {
    vPoint(CGPoint(0, 0));
    vNumber(1000);
    vNumber(800);
    vNumber(0);
  };
  vStart();
  ASSERT_NE(Wizard(), nullptr);
  vAnswer(kIdGuideFinish);  // the dormer's roof
  vRectangle();
  for (const auto& r : m_messages.Records()) ADD_FAILURE() << "message: " << static_cast<const char*>(r.sText);
  EXPECT_EQ(m_shown, (std::vector<std::string>{"opening", "roof"}));
  EXPECT_EQ(Doc().pGetOpeningAr()->GetSize(), nOpenings + 1);
  EXPECT_GT(nRoofPlanes(), 0) << "the roof is built as the dialog closes";
  ASSERT_NE(Wizard(), nullptr);
  ASSERT_EQ(Cmd()->nGetStep(), 5);
  vNumber(2400);  // a typed height at the surface's eaves
  vNumber(2600);  // the dormer's height
  EXPECT_EQ(m_shown, (std::vector<std::string>{"opening", "roof"})) << "no truss-macro dialog after Finish";
  ASSERT_NE(Wizard(), nullptr) << "the next dormer starts";
  EXPECT_EQ(Cmd()->nGetStep(), 1);
  EXPECT_EQ(Doc().pGetOpeningAr()->GetSize(), nOpenings + 1) << "the finished dormer stays";
  const int nPlanes = nRoofPlanes();

  // Back in the roof dialog of the next dormer takes its opening back.
  m_shown.clear();
  vAnswer(kIdGuideBack);
  vRectangle();
  EXPECT_EQ(m_shown, (std::vector<std::string>{"opening", "roof"}));
  EXPECT_EQ(Doc().pGetOpeningAr()->GetSize(), nOpenings + 1);
  EXPECT_EQ(nRoofPlanes(), nPlanes);
  ASSERT_NE(Wizard(), nullptr);
  EXPECT_EQ(Cmd()->nGetStep(), 1);
}

// The dormer's height before the slope comes from the truss nearest to the
// height point (by its end 0): its height on the wall its line meets first
// from that end (else the project's wall height), its depth (the designed
// depth once it has a design status) and its second attic-room size.
// Without trusses the project's rafter depth and allowances stand in.
TEST_F(DormerCommandTest, TheHeightDefaultComesFromTheNearestTruss) {
  Doc().pGetDimensions()->vSetValue(2, 180);
  Doc().vSetCommonDouble(60, 40);
  Doc().vSetCommonDouble(63, 25);
  Doc().vSetCommonDouble(2, 2400);
  EXPECT_DOUBLE_EQ(dDormerHeightBase(Doc(), CGPoint(0, 0)), 180 + 40 + 25) << "no truss";

  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  // A wall along x at y = 1000 whose top rises from 2500 at x = 0 to 2700 at
  // x = 4000: the truss at x = 1000 stands on it at 2550.
  auto* pWall = new CRWall;
  pWall->vSetWallType(pType);
  pWall->vSetEnd(0, CGPoint(0, 1000));
  pWall->vSetEnd(1, CGPoint(4000, 1000));
  pWall->vSetHeight(0, 1, 2500);
  pWall->vSetHeight(1, 1, 2700);
  pWall->vAdd(&Doc());
  pWall->vUpdate();
  CRTruss* pOnWall = AddTruss(CGPoint(1000, 0), CGPoint(1000, 6000), "A");
  CRTruss* pFree = AddTruss(CGPoint(8000, 0), CGPoint(8000, 6000), "B");
  pOnWall->vSetDimensionValue(2, 200);
  pOnWall->vSetDimensionValue(4, 260);
  pOnWall->m_dRoomSize[1] = 300;
  pFree->vSetDimensionValue(2, 150);
  pFree->m_dRoomSize[1] = 70;

  const double dOnWall = dDormerHeightBase(Doc(), CGPoint(1200, 3000));
  EXPECT_NEAR(dOnWall, 2550 + 200 + 300, 1.0) << "the wall under the nearest truss";
  EXPECT_NEAR(dDormerHeightBase(Doc(), CGPoint(7000, 3000)), 2400 + 150 + 70, 1e-9)
      << "a truss on no wall starts from the project's wall height";
  pOnWall->m_nDesignStatus = 1;
  EXPECT_NEAR(dDormerHeightBase(Doc(), CGPoint(1200, 3000)), dOnWall + 60, 1e-9)
      << "a designed truss gives its designed depth";
}

}  // namespace
