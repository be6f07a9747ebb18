#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <string>

#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/grid.h"
#include "model/pick_snap.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "util/format.h"
#include "util/host.h"
#include "views/draw_alt.h"
#include "views/info_dialog.h"
#include "views/vogview.h"

namespace {

class ViewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pszGetCatalogueText(57344)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    TestQtApp();
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
    vFreeColorTable();
  }
  void TearDown() override {
    vFreeColorTable();
    vSetAppIniNames(m_saved);
  }
  std::string Program() const { return m_folder / "program.ini"; }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
};

void vCheck(QWidget* pPage, int nId, bool bOn) {
  QWidget* pBox = pGetDlgItem(pPage, nId);
  ASSERT_NE(pBox, nullptr) << nId;
  vSetCheck(pBox, bOn ? 1 : 0);
}

TEST_F(ViewDialogTest, InfoDialogRemembersOnlyAConfirmedTick) {
  bWriteIniString("InfoDlg", "Hint", "1", Program().c_str());
  CRScriptedDialogs none;
  CRInfoDialog ticked("InfoDlg", "Hint");
  EXPECT_EQ(ticked.DoModal(), 0) << "no window once the box was ticked";
  EXPECT_TRUE(none.Captions().empty());

  bWriteIniString("InfoDlg", "Hint", "2", Program().c_str());
  EXPECT_TRUE(CRInfoDialog("InfoDlg", "Hint").bWouldShow()) << "only 1 counts as ticked";

  struct Case {
    const char* name;
    int nButton;
    int nStored;
  };
  for (const Case& c : {Case{"cancel writes nothing", IDCANCEL, -1}, Case{"OK keeps the tick", IDOK, 1}}) {
    SCOPED_TRACE(c.name);
    CRScriptedDialogs script;
    CString sShownText;
    script.vQueue([&](CDialog& dlg) {
      sShownText = dlg.GetDlgItemText(CRInfoDialog::kIdText);
      vCheck(&dlg, CRInfoDialog::kIdCheck, true);
      dlg.OnCommand(c.nButton);
    });
    CRInfoDialog dialog("InfoDlg", "Other");
    dialog.vLoadTexts(64171, 0);
    dialog.m_sText = "Something worth knowing";
    EXPECT_EQ(dialog.DoModal(), c.nButton);
    EXPECT_EQ(sShownText.str(), "Something worth knowing");
    ASSERT_EQ(script.Captions().size(), 1u);
    EXPECT_EQ(script.Captions()[0], sLoadString(57344)) << "no title: the application's";
    EXPECT_EQ(nGetIniInt("InfoDlg", "Other", -1, Program().c_str()), c.nStored);
  }
  EXPECT_FALSE(CRInfoDialog("InfoDlg", "Other").bWouldShow());
}

// Runs the plan view's display settings with the user's edit on the sheet, then OK.
bool bRunSheet(CVogView& view, int nStartPage, const std::function<void(CRDrawAlt&)>& edit) {
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& dlg) {
    auto& sheet = static_cast<CRDrawAlt&>(dlg);
    edit(sheet);
    sheet.OnCommand(IDOK);
  });
  return bEditDisplaySettings(view, nStartPage);
}

TEST_F(ViewDialogTest, DisplaySheetAppliesOnlyWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(CRDrawAlt&)> edit;
    bool bMarksChanged;
    short nLevel;
    bool bDimensionLines;
  };
  const Case cases[] = {
      {"no change", [](CRDrawAlt&) {}, false, 0, true},
      {"level only", [](CRDrawAlt& s) { vCheck(&s.m_ShowPage, CRShowPage::kIdLevelFirst + 2, true); }, true, 2, true},
      {"a display item", [](CRDrawAlt& s) { vCheck(&s.m_ShowPage, 1082, false); }, true, 0, false},
      {"joist switch clicked twice",
       [](CRDrawAlt& s) {
         ASSERT_TRUE(s.SetActivePage(3));
         auto* pShow = static_cast<QCheckBox*>(s.m_KronfeltPage.GetDlgItem(CRShowKronfelt::kIdShow));
         pShow->click();
         pShow->click();
       },
       true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    doc.SetModifiedFlag(false);
    CVogView view(&doc);
    const short nJoists = view.m_ShowMode.nGetValue(57);
    ASSERT_TRUE(bRunSheet(view, 0, c.edit));
    EXPECT_EQ(doc.m_bChanged != 0, c.bMarksChanged);
    EXPECT_EQ(view.m_ShowMode.nGetValue(37), c.nLevel);
    EXPECT_EQ(view.m_ShowMode.bIsOn(4) != 0, c.bDimensionLines);
    EXPECT_EQ(view.m_ShowMode.nGetValue(57), nJoists);
  }
}

TEST_F(ViewDialogTest, TrussDependentControlsFollowTheTrussSwitch) {
  CVogDoc doc;
  CVogView view(&doc);
  view.m_ShowMode.vSetValue(6, 0);
  view.m_ShowMode.vSetValue(8, 1);
  ASSERT_TRUE(bRunSheet(view, 0, [](CRDrawAlt& s) {
    EXPECT_FALSE(s.m_ShowPage.GetDlgItem(1098)->isEnabled());
    EXPECT_FALSE(s.m_ShowPage.GetDlgItem(1404)->isEnabled()) << "always disabled";
    static_cast<QCheckBox*>(s.m_ShowPage.GetDlgItem(1049))->click();
    EXPECT_TRUE(s.m_ShowPage.GetDlgItem(1098)->isEnabled());
    static_cast<QCheckBox*>(s.m_ShowPage.GetDlgItem(1049))->click();
  }));
  EXPECT_EQ(view.m_ShowMode.nGetValue(8), 1) << "a disabled item keeps its value";
}

TEST_F(ViewDialogTest, SnapPageKeepsItsHiddenBitAndEvensTheSpacing) {
  CVogDoc doc;
  doc.m_SnapMode.pAs<CRSnapMode>()->vSetFlags(SNAP_END | SNAP_PERPENDICULAR);
  doc.pGetLayoutGrid()->vSetSpacing(600, 600.4);
  CVogView view(&doc);
  int nOpenedOn = -1;
  ASSERT_TRUE(bRunSheet(view, 1, [&](CRDrawAlt& s) { nOpenedOn = s.GetActiveIndex(); }));
  EXPECT_EQ(nOpenedOn, 1);
  EXPECT_EQ(doc.m_SnapMode.pAs<CRSnapMode>()->nGetFlags(), SNAP_END | SNAP_PERPENDICULAR);
  double dx = 0, dy = 0;
  doc.pGetLayoutGrid()->vGetSpacing(dx, dy);
  EXPECT_DOUBLE_EQ(dx, 600);
  EXPECT_DOUBLE_EQ(dy, 600) << "the same spacing in both directions starts on";

  // The next sheet of the plan view opens where this one was left.
  ASSERT_TRUE(bRunSheet(view, -1, [&](CRDrawAlt& s) { nOpenedOn = s.GetActiveIndex(); }));
  EXPECT_EQ(nOpenedOn, 1);
}

TEST_F(ViewDialogTest, ColourPageResetsChoosesAndSavesOnOk) {
  // Colour 1 sits in row 0; the chooser answers with the value it was given.
  CRShowColor::vSetColorChooser([](COLORREF&, COLORREF*) { return true; });
  const COLORREF def = nGetDefaultColor(1, false);
  pGetColorTable()->vSetColor(1, RGB(1, 2, 3));
  CVogDoc doc;
  doc.SetModifiedFlag(false);
  CVogView view(&doc);
  ASSERT_TRUE(bRunSheet(view, 2, [&](CRDrawAlt& s) {
    CRShowColor& page = s.m_ColorPage;
    ASSERT_EQ(page.nGetRowColor(0), 1);
    EXPECT_EQ(page.nGetRowValue(0), RGB(1, 2, 3));
    EXPECT_TRUE(page.GetDlgItem(CRShowColor::kIdResetAll)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(CRShowColor::kIdChoose)->isEnabled()) << "nothing selected";
    page.vSelectRow(0);
    EXPECT_TRUE(page.GetDlgItem(CRShowColor::kIdReset)->isEnabled());
    page.vOnButton(CRShowColor::kIdReset);
    EXPECT_EQ(page.nGetRowValue(0), def);
    EXPECT_FALSE(page.GetDlgItem(CRShowColor::kIdReset)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(CRShowColor::kIdResetAll)->isEnabled()) << "every row at its default";
    page.bChanged = false;
    page.vOnButton(CRShowColor::kIdChoose);
    EXPECT_TRUE(page.bChanged) << "the same colour again still redraws";
  }));
  EXPECT_TRUE(doc.m_bChanged);
  vFreeColorTable();
  EXPECT_EQ(nGetColor(1, false, -1), def) << "the reset colour was saved";
  CRShowColor::vSetColorChooser(nullptr);
}

TEST_F(ViewDialogTest, JoistPageOfTheThreeDSheetShowsOnlyItsSwitchAndKeepsTheExportSwitches) {
  bWriteIniInt("Export", "CassettesIncludeInfo", 5, Program().c_str());
  CRShowMode show;
  CRDrawAlt sheet("3-D", &show);
  sheet.nMode = 1;
  CRScriptedDialogs script;
  script.vQueue([](CDialog& dlg) {
    auto& s = static_cast<CRDrawAlt&>(dlg);
    EXPECT_EQ(s.GetPageCount(), 1);
    EXPECT_FALSE(s.m_KronfeltPage.GetDlgItem(CRShowKronfelt::kIdIncludeInfo)->isVisibleTo(&s.m_KronfeltPage));
    EXPECT_TRUE(s.m_KronfeltPage.GetDlgItem(CRShowKronfelt::kIdShow)->isVisibleTo(&s.m_KronfeltPage));
    s.OnCommand(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nGetIniInt("Export", "CassettesIncludeInfo", -1, Program().c_str()), 1);
  EXPECT_EQ(nGetIniInt("Export", "CassettesIncludeDim", -1, Program().c_str()), 0);
}

}  // namespace
