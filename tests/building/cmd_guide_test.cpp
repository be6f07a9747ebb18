// The house guide (32836) with its dialogs answered by a script: which
// steps an empty and a non-empty project go through, Finish in the wall-macro
// step going straight to the placing, Back between the dialogs, Cancel
// ending the guide, and Escape after the placing undoing it completely.
#include <memory>

#include "building/cmd_guide.h"
#include "commands/build_tools.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "commands/inputs.h"
#include "dialogs/plane_macro_dlg.h"
#include "dialogs/truss_macro_dlg.h"
#include "dialogs/wall_macro_dlg.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "platform/qt/dialog.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

// Preference sheets that record their runs and answer as told.
class CScriptedPrefs final : public CRGuidePrefServices {
 public:
  int nRunPrefSheet(CVogDoc&, const CString&) override {
    m_runs.push_back("prefs");
    return m_nPrefEnd;
  }
  int nRunTrussPref(CVogDoc&, const CString&) override {
    m_runs.push_back("truss prefs");
    return m_nTrussPrefEnd;
  }
  int m_nPrefEnd = kIdGuideNext;
  int m_nTrussPrefEnd = kIdGuideNext;
  std::vector<std::string> m_runs;
};

class GuideCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    CRWallMacroDlg::vResetRemembered();
    vResetWallMacros(&Doc());
    auto* pType = new CRWallType("Outer 365", 365, 90, 20, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(pType);
    Doc().m_pWallType = pType;
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
  }
  void TearDown() override {
    pSetAddUndoHook(m_pOldUndo);
    CRWallMacroDlg::vResetRemembered();
    CommandHarness::TearDown();
  }
  // The next dialog (of any kind) is left with the button; records its kind.
  void vAnswer(int nButton) {
    m_dialogs.vQueue([this, nButton](CDialog& d) {
      if (dynamic_cast<CRWallMacroDlg*>(&d)) m_shown.push_back("walls");
      if (dynamic_cast<CRPlaneMacroDlg*>(&d)) m_shown.push_back("roof");
      if (dynamic_cast<CRTrussMacroDlg*>(&d)) m_shown.push_back("trusses");
      d.OnCommand(nButton);
    });
  }
  void vStart() {
    Post(ID_BUILD_GUIDE);
    Run();
  }
  CRCmdGuide* Guide() const { return dynamic_cast<CRCmdGuide*>(Cmd()); }
  int nWalls() { return Doc().pGetWallAr()->GetSize(); }
  void vPoint(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString::Formatted("%g,%g", p.x, p.y)));
    Run();
  }
  void vNumber(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, CString::Formatted("%g", d), d));
    Run();
  }
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
  std::vector<std::string> m_shown;
  FnAddUndo m_pOldUndo = nullptr;
};

// An empty project runs both preference sheets first; a project with walls
// starts at the wall macro. Finish there places the outline at once: a
// point, an angle, and the walls stand, one undo step, the guide ends.
TEST_F(GuideCommandTest, AnEmptyProjectAsksThePreferencesThenFinishPlacesTheOutline) {
  CScriptedPrefs prefs;
  const TRServiceScope<CRGuidePrefServices> scope(&prefs);
  vAnswer(kIdGuideFinish);
  vStart();
  EXPECT_EQ(prefs.m_runs, (std::vector<std::string>{"prefs", "truss prefs"}));
  EXPECT_EQ(m_shown, (std::vector<std::string>{"walls"}));
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->nGetStep(), static_cast<short>(CRCmdGuide::EStep::kPointGiven));
  EXPECT_TRUE(Guide()->bInUse(ID_CMD_ESCAPE));
  vPoint(CGPoint(1000, 2000));
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->nGetStep(), static_cast<short>(CRCmdGuide::EStep::kAngleGiven));
  EXPECT_TRUE(Guide()->bInUse(ID_CMD_RETURN));
  vNumber(0);
  EXPECT_EQ(nWalls(), 4);
  EXPECT_EQ(Guide(), nullptr) << "without a roof nor truss macros the guide ends after the placing";
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), 1);

  // Now the project holds walls: the preferences are skipped.
  prefs.m_runs.clear();
  m_shown.clear();
  vAnswer(IDCANCEL);
  vStart();
  EXPECT_TRUE(prefs.m_runs.empty());
  EXPECT_EQ(m_shown, (std::vector<std::string>{"walls"}));
  EXPECT_EQ(Guide(), nullptr) << "Cancel ends the guide";
  EXPECT_EQ(nWalls(), 4);
}

// Without the preference sheets their steps pass as with Next; Back in the
// wall-macro step asks the truss preferences again (here: none, so the
// wall-macro dialog comes again); Back in the roof step returns to the walls.
TEST_F(GuideCommandTest, BackGoesToThePreviousDialog) {
  vAnswer(kIdGuideNext);  // walls
  vAnswer(kIdGuideBack);  // roof: back to the walls
  vAnswer(kIdGuideBack);  // walls: back to the (absent) truss preferences, then the walls again
  vAnswer(IDCANCEL);      // walls: the guide ends
  vStart();
  EXPECT_EQ(m_shown, (std::vector<std::string>{"walls", "roof", "walls", "walls"}));
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(nWalls(), 0);
}

// Escape at the angle goes back to the last dialog; the outline was not
// placed yet, so nothing is undone.
TEST_F(GuideCommandTest, EscapeBeforeThePlacingGoesBackToTheWallMacro) {
  vAnswer(kIdGuideFinish);
  vStart();
  vPoint(CGPoint(0, 0));
  ASSERT_NE(Guide(), nullptr);
  vAnswer(IDCANCEL);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(m_shown, (std::vector<std::string>{"walls", "walls"}));
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(nWalls(), 0);
}

// A roof that needs no height step ends the guide once the outline and the
// roof are placed; both stay, as one undo step.
TEST_F(GuideCommandTest, ARoofWithoutAHeightStepEndsTheGuideAfterThePlacing) {
  CRPlaneMacroValues::vResetMacroDefaults(&Doc());
  CRPlaneMacroDlg::vResetRemembered();
  vAnswer(kIdGuideNext);  // walls: the first wall macro
  m_dialogs.vQueue([](CDialog& d) {
    auto& dlg = static_cast<CRPlaneMacroDlg&>(d);
    dlg.pCurrentMacro()->m_bNoHeight = 1;
    d.OnCommand(kIdGuideFinish);
  });
  vStart();
  for (const auto& r : m_messages.Records()) ADD_FAILURE() << "message: " << static_cast<const char*>(r.sText);
  vPoint(CGPoint(0, 0));
  vNumber(0);
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(nWalls(), 4);
  EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), 1);
  CRPlaneMacroDlg::vResetRemembered();
}

// An annex takes each roof against an existing roof with its remembered
// values as they stand in the dialog's short layout: the walls and the roof
// are placed and the roof height is asked. Escape there takes both back.
TEST_F(GuideCommandTest, AnAnnexTakesEachRoofThatFitsItWithItsRememberedValues) {
  CRPlaneMacroValues::vResetMacroDefaults(&Doc());
  CRPlaneMacroDlg::vResetRemembered();
  for (const char* pszKind : {"5A", "5B", "5C"}) {
    SCOPED_TRACE(pszKind);
    m_dialogs.vQueue([](CDialog& d) {
      auto& dlg = static_cast<CRWallMacroDlg&>(d);
      while (!dynamic_cast<CRWallMacro4*>(dlg.pCurrentMacro())) dlg.vSelectMacro(true);
      d.OnCommand(kIdGuideNext);
    });
    const CString sKind = pszKind;
    m_dialogs.vQueue([sKind](CDialog& d) {
      auto& dlg = static_cast<CRPlaneMacroDlg&>(d);
      ASSERT_FALSE(dlg.m_bLongLayout);
      for (int i = 0; i < dlg.Macros().GetSize() && CRPlaneMacroPicture::sKindOf(dlg.pCurrentMacro()) != sKind; ++i)
        dlg.vSelectMacro(true);
      d.OnCommand(kIdGuideFinish);
    });
    vStart();
    for (const auto& r : m_messages.Records()) ADD_FAILURE() << "message: " << static_cast<const char*>(r.sText);
    ASSERT_NE(Guide(), nullptr);
    vPoint(CGPoint(0, 0));
    vNumber(0);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->nGetStep(), static_cast<short>(CRCmdGuide::EStep::kHeightPoint));
    EXPECT_GT(nWalls(), 0);
    EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
    vAnswer(IDCANCEL);  // the roof dialog again, after Escape
    Post(ID_CMD_ESCAPE);
    Run();
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(nWalls(), 0);
    EXPECT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 0);
    m_messages.vClear();
  }
  CRPlaneMacroDlg::vResetRemembered();
}

}  // namespace
