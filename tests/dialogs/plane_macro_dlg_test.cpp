// The plane-macro dialog run by a script: browsing keeps edits in the macro
// but only OK writes them into the project, the short layout gives a group
// one value, values that make no roof keep the dialog open with its message,
// empty cells disable the buttons, the switches of the half-hip ends stay in
// pairs, and guide mode offers only the macros that fit the wall macro.
#include "dialogs/plane_macro_dlg.h"
#include "dialogs_support.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "util/format.h"
#include "walls/wall_macro.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

constexpr int kColSwitch = 1;
constexpr int kColValue = 2;

class PlaneMacroDlgTest : public DialogTest {
 protected:
  PlaneMacroDlgTest() {
    CRPlaneMacroDlg::vResetRemembered();
    CRPlaneMacroValues::vResetMacroDefaults(&m_doc);
  }
  ~PlaneMacroDlgTest() override { CRPlaneMacroDlg::vResetRemembered(); }

  static CRPlaneMacroDlg& Dlg(CDialog& d) { return static_cast<CRPlaneMacroDlg&>(d); }
  static CString Kind(const CRPlaneMacroDlg& dlg) { return CRPlaneMacroPicture::sKindOf(dlg.pCurrentMacro()); }
  static std::vector<CString> Column(CRPlaneMacroDlg& dlg, int nCol) {
    std::vector<CString> out;
    for (int r = 1; r <= dlg.nRowsShown(); ++r) out.push_back(dlg.Spread().sGetCellText(nCol, r));
    return out;
  }
  static void vSetValues(CRPlaneMacroDlg& dlg, std::initializer_list<const char*> values) {
    int r = 1;
    for (const char* p : values) dlg.Spread().Model().vSetText(kColValue, r++, p);
  }
  static void vSetLong(CRPlaneMacroDlg& dlg, bool bLong) {
    Item<QCheckBox>(dlg, CRPlaneMacroDlg::kIdLongLayout)->setChecked(bLong);
    dlg.vOnLayoutChanged();
  }
  std::vector<double> DocSet(int n) {
    std::vector<double> out;
    if (const CRDoubleAr* p = m_doc.pGetPlaneMacroValues(n))
      for (int i = 0; i < p->GetSize(); ++i) out.push_back((*p)[i]);
    return out;
  }
};

using Strings = std::vector<CString>;

TEST_F(PlaneMacroDlgTest, BrowsingWrapsRoundTheFifteenMacros) {
  vThen(
      [](CDialog& d) {
        CRPlaneMacroDlg& dlg = Dlg(d);
        EXPECT_EQ(dlg.Macros().GetSize(), 15);
        EXPECT_EQ(Kind(dlg), "1A");
        dlg.vSelectMacro(false);
        EXPECT_EQ(Kind(dlg), "6C");
        dlg.vSelectMacro(true);
        dlg.vSelectMacro(true);
        EXPECT_EQ(Kind(dlg), "1B");
        // 1B in the short layout: overhangs of eaves and ends, then the two slopes.
        EXPECT_EQ(Column(dlg, kColValue), (Strings{"500", "500", "27", "27"}));
        EXPECT_EQ(dlg.Spread().Model().sGetText(0, 3), "C");
      },
      IDCANCEL);
  CRPlaneMacroDlg dlg(&m_doc);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.pGetChosenMacro(), nullptr);
}

TEST_F(PlaneMacroDlgTest, TheShortLayoutGivesEveryValueOfAGroupTheGroupsValue) {
  vThen([](CDialog& d) {
    CRPlaneMacroDlg& dlg = Dlg(d);
    dlg.vSelectMacro(true);  // 1B
    vSetLong(dlg, true);
    ASSERT_EQ(dlg.nRowsShown(), 8);
    vSetValues(dlg, {"100", "200", "300", "400", "30", "40", "50", "60"});
    vSetLong(dlg, false);
    EXPECT_EQ(Column(dlg, kColValue), (Strings{"100", "300", "30", "50"}));
    vSetLong(dlg, true);
    EXPECT_EQ(Column(dlg, kColValue), (Strings{"100", "100", "300", "300", "30", "30", "50", "50"}));
  });
  CRPlaneMacroDlg dlg(&m_doc);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::unique_ptr<CRPlaneMacroBas> pChosen(dlg.pGetChosenMacro());
  ASSERT_NE(pChosen, nullptr);
  EXPECT_EQ(CRPlaneMacroPicture::sKindOf(pChosen.get()), "1B");
  EXPECT_EQ(DocSet(1), (std::vector<double>{100, 100, 300, 300, 30, 30, 50, 50}));
  // The next dialog opens on 1B in the long layout.
  vThen(
      [](CDialog& d) {
        EXPECT_EQ(Kind(Dlg(d)), "1B");
        EXPECT_EQ(Dlg(d).nRowsShown(), 8);
      },
      IDCANCEL);
  CRPlaneMacroDlg again(&m_doc);
  again.DoModal();
}

TEST_F(PlaneMacroDlgTest, BrowsingKeepsEditsButOnlyOkWritesThem) {
  vThen([](CDialog& d) {
    CRPlaneMacroDlg& dlg = Dlg(d);
    vSetValues(dlg, {"250", "600", "35"});  // 1A
    dlg.vSelectMacro(true);
    vSetValues(dlg, {"700"});  // 1B's eaves overhang, then back to 1A
    dlg.vSelectMacro(false);
    EXPECT_EQ(Column(dlg, kColValue), (Strings{"250", "600", "35"}));
  });
  CRPlaneMacroDlg dlg(&m_doc);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  delete dlg.pGetChosenMacro();
  EXPECT_EQ(DocSet(0), (std::vector<double>{250, 250, 600, 600, 35, 35}));
  // 1B was browsed away from: its edit never reached the project.
  EXPECT_EQ(DocSet(1), (std::vector<double>{500, 500, 500, 500, 27, 27, 27, 27}));
}

TEST_F(PlaneMacroDlgTest, CancelLeavesTheProjectAsItWas) {
  vThen([](CDialog& d) { vSetValues(Dlg(d), {"250", "600", "35"}); }, IDCANCEL);
  CRPlaneMacroDlg dlg(&m_doc);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.pGetChosenMacro(), nullptr);
  EXPECT_EQ(DocSet(0), (std::vector<double>{500, 500, 500, 500, 27, 27}));
}

// Slopes must lie within -90 to 90 and not be 0; a refused OK keeps the dialog open.
TEST_F(PlaneMacroDlgTest, ValuesThatMakeNoRoofAreRefused) {
  struct Case {
    const char* pszSlope;
    bool bRefused;
  };
  const Case cases[] = {{"0", true}, {"90.5", true}, {"-91", true}, {"90", false}, {"-90", false}, {"45", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszSlope);
    m_messages.vClear();
    bool bStillOpen = false;
    bool bEnabledAfter = true;
    m_dialogs.vQueue([&](CDialog& d) {
      CRPlaneMacroDlg& dlg = Dlg(d);
      vSetValues(dlg, {"500", "500", c.pszSlope});
      dlg.OnCommand(IDOK);
      bStillOpen = dlg.bIsOpen();
      bEnabledAfter = dlg.bButtonsEnabled();
      if (dlg.bIsOpen()) dlg.OnCommand(IDCANCEL);
    });
    CRPlaneMacroDlg dlg(&m_doc);
    const int nResult = dlg.DoModal();
    EXPECT_EQ(bStillOpen, c.bRefused);
    EXPECT_EQ(nResult, c.bRefused ? IDCANCEL : IDOK);
    ASSERT_EQ(m_messages.Records().size(), c.bRefused ? 1U : 0U);
    if (c.bRefused) {
      EXPECT_EQ(m_messages.Records()[0].sText, sLoadString(IDS_PLANE_MACRO_INVALID_VALUES));
      EXPECT_EQ(m_messages.Records()[0].nType & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
      EXPECT_FALSE(bEnabledAfter);
      EXPECT_EQ(DocSet(0), (std::vector<double>{500, 500, 500, 500, 27, 27}));
    }
    delete dlg.pGetChosenMacro();
  }
}

TEST_F(PlaneMacroDlgTest, AnEmptyCellDisablesTheButtonsAndAnglesShowTwoDecimals) {
  vThen(
      [](CDialog& d) {
        CRPlaneMacroDlg& dlg = Dlg(d);
        EXPECT_TRUE(dlg.bButtonsEnabled());
        dlg.Spread().Model().vSetText(kColValue, 2, "");
        EXPECT_FALSE(dlg.bButtonsEnabled());
        dlg.Spread().Model().vSetText(kColValue, 2, "12");
        EXPECT_TRUE(dlg.bButtonsEnabled());
        // Row 3 of 1A holds the slopes: a plain number is shown with two decimals at most.
        dlg.Spread().Model().vSetText(kColValue, 3, "27.456");
        EXPECT_EQ(dlg.Spread().sGetCellText(kColValue, 3), "27.46");
        // A length keeps what was typed.
        dlg.Spread().Model().vSetText(kColValue, 1, "333.333");
        EXPECT_EQ(dlg.Spread().sGetCellText(kColValue, 1), "333.333");
      },
      IDCANCEL);
  CRPlaneMacroDlg dlg(&m_doc);
  dlg.DoModal();
}

TEST_F(PlaneMacroDlgTest, ChoosingAFamilyOneMacroClearsTheOption) {
  m_doc.vSetCommonShort(30, 1);
  vThen([](CDialog&) {});
  CRPlaneMacroDlg dlg(&m_doc);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  delete dlg.pGetChosenMacro();
  EXPECT_EQ(m_doc.nGetCommonShort(30), 0);
}

// 1C in the long layout: rows 7 and 9 (and 8 and 10) choose the end slope or
// the end height; rows 11 and 13 the distance or the width. A click on a
// switch turns it on, its partners off, and locks the values that no longer count.
TEST_F(PlaneMacroDlgTest, HalfHipSwitchesStayInPairs) {
  vThen(
      [](CDialog& d) {
        CRPlaneMacroDlg& dlg = Dlg(d);
        dlg.vSelectMacro(true);
        dlg.vSelectMacro(true);
        ASSERT_EQ(Kind(dlg), "1C");
        vSetLong(dlg, true);
        ASSERT_EQ(dlg.nRowsShown(), 14);
        EXPECT_FALSE(dlg.Spread().bIsColHidden(kColSwitch));
        const auto states = [&dlg]() {
          std::vector<int> out;
          for (int r : {7, 9, 11, 13}) out.push_back(dlg.Spread().nGetCellInt(kColSwitch, r));
          return out;
        };
        EXPECT_TRUE(dlg.bOnSwitchClick(kColSwitch, 9));
        EXPECT_EQ(states(), (std::vector<int>{0, 1, 1, 0}));
        EXPECT_TRUE(dlg.Spread().Model().bIsLocked(kColValue, 7));
        EXPECT_FALSE(dlg.Spread().Model().bIsLocked(kColValue, 9));
        EXPECT_TRUE(dlg.bOnSwitchClick(kColSwitch, 13));
        EXPECT_EQ(states(), (std::vector<int>{1, 0, 0, 1}));
        EXPECT_TRUE(dlg.Spread().Model().bIsLocked(kColValue, 11));
        // A click on a switch that is on already keeps the pair as it is.
        EXPECT_TRUE(dlg.bOnSwitchClick(kColSwitch, 13));
        EXPECT_EQ(states(), (std::vector<int>{1, 0, 0, 1}));
        // Clicks in the value column are not the switches'.
        EXPECT_FALSE(dlg.bOnSwitchClick(kColValue, 9));
      },
      IDCANCEL);
  CRPlaneMacroDlg dlg(&m_doc);
  dlg.DoModal();
}

TEST_F(PlaneMacroDlgTest, GuideModeOffersOnlyTheMacrosThatFitTheWallMacro) {
  CRWallMacro4 annex(&m_doc);
  std::vector<CString> kinds;
  bool bNextEnabled = false;
  vThen(
      [&](CDialog& d) {
        CRPlaneMacroDlg& dlg = Dlg(d);
        for (int i = 0; i < dlg.Macros().GetSize(); ++i)
          kinds.push_back(CRPlaneMacroPicture::sKindOf(static_cast<CRPlaneMacroBas*>(dlg.Macros()[i])));
        while (Kind(dlg) != "1B") dlg.vSelectMacro(true);
        bNextEnabled = d.GetDlgItem(kIdGuideNext)->isEnabled();
      },
      kIdGuideFinish);
  CRPlaneMacroDlg dlg(&m_doc);
  dlg.vSetGuide(&annex);
  dlg.DoModal();
  EXPECT_EQ(kinds, (Strings{"5A", "5B", "5C", "1A", "1B", "1C"}));
  EXPECT_TRUE(bNextEnabled);
  EXPECT_EQ(dlg.nGetEndCode(), kIdGuideFinish);
  std::unique_ptr<CRPlaneMacroBas> pChosen(dlg.pGetChosenMacro());
  ASSERT_NE(pChosen, nullptr);
  EXPECT_EQ(CRPlaneMacroPicture::sKindOf(pChosen.get()), "1B");
}

// The sketch in a 160 x 120 picture is the 100 x 75 frame at 1.6: the hip
// from the rectangle's corner (10, 15) to the ridge end (32.5, 37.5) passes
// the pixel (34, 42) in 1B; 1A, a gable roof, has no hip there, and its
// ridge runs along y = 37.5 (pixel row 60) from end to end.
TEST_F(PlaneMacroDlgTest, SketchesShowTheVariantsEnds) {
  const QImage gable = CRPlaneMacroPicture::Render("1A", QSize(160, 120));
  const QImage hipped = CRPlaneMacroPicture::Render("1B", QSize(160, 120));
  const auto ink = [](const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.pixel(x + dx, y + dy) != qRgb(255, 255, 255)) return true;
    return false;
  };
  EXPECT_TRUE(ink(hipped, 34, 42));
  EXPECT_FALSE(ink(gable, 34, 42));
  EXPECT_TRUE(ink(gable, 24, 60));
  EXPECT_FALSE(ink(hipped, 24, 60));
  // An unknown kind draws nothing.
  const QImage blank = CRPlaneMacroPicture::Render("", QSize(40, 30));
  EXPECT_FALSE(ink(blank, 20, 15));
}

}  // namespace
