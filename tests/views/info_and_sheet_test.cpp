/*
 * Plays the user on modal dialogs: a test queues a callback, opens the info dialog or a display
 * settings sheet, and the callback edits the controls and closes it with OK or Cancel. Afterwards
 * the test compares the show mode, the document, the INI and the shared colour or light settings
 * with what that button should leave behind. A temporary program INI stands in for the real one,
 * so stored keys start out absent. Colours, light and the colour chooser outlive a single sheet,
 * so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <string>

#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/common_settings.h"
#include "model/grid.h"
#include "model/pick_snap.h"
#include "opengl/light_settings.h"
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
#include "widgets/colour_btn.h"

namespace {

// Reads with a default of -1 tell a key that was never written from one that was stored, because
// each test starts with its own INI file.
class ViewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text 57344 serves as the sign that the catalogue is loaded, so later tests in the same
    // process skip the load.
    if (!pszGetCatalogueText(57344)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    TestQtApp();
    m_saved = GetAppIniNames();
    // Starts from a copy of the present names so that the INI path alone differs during the test.
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
    // Drops colours held in memory, so none set under the former INI names reaches the test.
    vFreeColorTable();
  }
  void TearDown() override {
    // The table is freed while the names still point to the temporary INI; colours set by the test
    // then do not outlive it.
    vFreeColorTable();
    vSetAppIniNames(m_saved);
  }
  std::string Program() const { return m_folder / "program.ini"; }

  // Destroyed with the fixture, which is after TearDown has put the old INI names back.
  CTempFolder m_folder;
  CRAppIniNames m_saved;
};

// ASSERT_NE needs a function returning void. When the control is missing it leaves just this
// helper, so the caller runs on with the failure recorded.
void vCheck(QWidget* pPage, int nId, bool bOn) {
  QWidget* pBox = pGetDlgItem(pPage, nId);
  ASSERT_NE(pBox, nullptr) << nId;
  vSetCheck(pBox, bOn ? 1 : 0);
}

TEST_F(ViewDialogTest, InfoDialogRemembersOnlyAConfirmedTick) {
  bWriteIniString("InfoDlg", "Hint", "1", Program().c_str());
  // Nothing is queued here; the object serves to show that no dialog was opened, by its empty list
  // of captions.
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
  // Cancel has to come first. Both cases use the key "Other" in the same INI, and the 1 stored by
  // OK would break the -1 expected after Cancel. That -1 is the read's default, meaning no key.
  for (const Case& c : {Case{"cancel writes nothing", IDCANCEL, -1}, Case{"OK keeps the tick", IDOK, 1}}) {
    SCOPED_TRACE(c.name);
    CRScriptedDialogs script;
    CString sShownText;
    // Queued before DoModal, which runs it once the dialog is open. It must end with OnCommand,
    // since nobody else closes the window.
    script.vQueue([&](CDialog& dlg) {
      sShownText = dlg.GetDlgItemText(CRInfoDialog::kIdText);
      vCheck(&dlg, CRInfoDialog::kIdCheck, true);
      dlg.OnCommand(c.nButton);
    });
    CRInfoDialog dialog("InfoDlg", "Other");
    dialog.vLoadTexts(64171, 0);
    // Set after vLoadTexts, so that the test's own text is the one shown.
    dialog.m_sText = "Something worth knowing";
    EXPECT_EQ(dialog.DoModal(), c.nButton);
    EXPECT_EQ(sShownText.str(), "Something worth knowing");
    ASSERT_EQ(script.Captions().size(), 1u);
    EXPECT_EQ(script.Captions()[0], sLoadString(57344)) << "no title: the application's";
    EXPECT_EQ(nGetIniInt("InfoDlg", "Other", -1, Program().c_str()), c.nStored);
  }
  // The OK case ran last and left 1 under the key, which now keeps the dialog away.
  EXPECT_FALSE(CRInfoDialog("InfoDlg", "Other").bWouldShow());
}

// Runs the plan view's display settings with the user's edit on the sheet, then OK.
bool bRunSheet(CVogView& view, int nStartPage, const std::function<void(CRDrawAlt&)>& edit) {
  // The script must live until bEditDisplaySettings returns. A failed ASSERT inside edit leaves
  // edit alone, so OK is still sent and the sheet closes.
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& dlg) {
    auto& sheet = static_cast<CRDrawAlt&>(dlg);
    edit(sheet);
    sheet.OnCommand(IDOK);
  });
  return bEditDisplaySettings(view, nStartPage);
}

// The first case gives the starting state: level 0, dimension lines on, document unchanged. Each
// further case differs from it by one edit.
TEST_F(ViewDialogTest, DisplaySheetAppliesOnlyWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(CRDrawAlt&)> edit;
    bool bMarksChanged;
    short nLevel;
    bool bDimensionLines;
  };
  // The level buttons have consecutive ids, so kIdLevelFirst + 2 must give level 2 in value 37.
  // Control 1082 belongs to item 4, the dimension lines.
  const Case cases[] = {
      {"no change", [](CRDrawAlt&) {}, false, 0, true},
      {"level only", [](CRDrawAlt& s) { vCheck(&s.m_ShowPage, CRShowPage::kIdLevelFirst + 2, true); }, true, 2, true},
      {"a display item", [](CRDrawAlt& s) { vCheck(&s.m_ShowPage, 1082, false); }, true, 0, false},
      {"joist switch clicked twice",
       [](CRDrawAlt& s) {
         // Two clicks bring the switch back to where it was, yet the document must still count as
         // changed: the page notes that it was touched and does not compare values.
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
    // Cleared so that m_bChanged afterwards speaks for the sheet alone.
    doc.SetModifiedFlag(false);
    CVogView view(&doc);
    // Read before the sheet runs, as every case, the double click included, must leave this value
    // as it was.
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
  // Item 6, the truss switch, starts off and item 8 on, so control 1098 opens disabled while its
  // item holds a 1.
  view.m_ShowMode.vSetValue(6, 0);
  view.m_ShowMode.vSetValue(8, 1);
  ASSERT_TRUE(bRunSheet(view, 0, [](CRDrawAlt& s) {
    EXPECT_FALSE(s.m_ShowPage.GetDlgItem(1098)->isEnabled());
    EXPECT_FALSE(s.m_ShowPage.GetDlgItem(1404)->isEnabled()) << "always disabled";
    static_cast<QCheckBox*>(s.m_ShowPage.GetDlgItem(1049))->click();
    EXPECT_TRUE(s.m_ShowPage.GetDlgItem(1098)->isEnabled());
    // Switched off again so that OK meets 1098 disabled. Item 8 must then keep its 1 and not be
    // stored as 0.
    static_cast<QCheckBox*>(s.m_ShowPage.GetDlgItem(1049))->click();
  }));
  EXPECT_EQ(view.m_ShowMode.nGetValue(8), 1) << "a disabled item keeps its value";
}

TEST_F(ViewDialogTest, SnapPageKeepsItsHiddenBitAndEvensTheSpacing) {
  CVogDoc doc;
  doc.m_SnapMode.pAs<CRSnapMode>()->vSetFlags(SNAP_END | SNAP_PERPENDICULAR);
  // The two spacings differ by 0.4. The sheet is confirmed without an edit, yet y takes the value
  // of x and both end at 600.
  doc.pGetLayoutGrid()->vSetSpacing(600, 600.4);
  CVogView view(&doc);
  int nOpenedOn = -1;
  ASSERT_TRUE(bRunSheet(view, 1, [&](CRDrawAlt& s) { nOpenedOn = s.GetActiveIndex(); }));
  EXPECT_EQ(nOpenedOn, 1);
  // Both flags must come through the page's load and store unchanged.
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
  // Taken before the table is changed, as the value that both the reset and the later reload must
  // give.
  const COLORREF def = nGetDefaultColor(1, false);
  // Makes row 0 differ from its default, without which the reset buttons would have nothing to do.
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
    // Reset and Choose work on the selected row, whereas Reset All was enabled before any
    // selection.
    page.vSelectRow(0);
    EXPECT_TRUE(page.GetDlgItem(CRShowColor::kIdReset)->isEnabled());
    page.vOnButton(CRShowColor::kIdReset);
    EXPECT_EQ(page.nGetRowValue(0), def);
    EXPECT_FALSE(page.GetDlgItem(CRShowColor::kIdReset)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(CRShowColor::kIdResetAll)->isEnabled()) << "every row at its default";
    // The reset has already counted as a change; clearing the flag lets the next check see the
    // effect of the chooser alone.
    page.bChanged = false;
    page.vOnButton(CRShowColor::kIdChoose);
    EXPECT_TRUE(page.bChanged) << "the same colour again still redraws";
  }));
  EXPECT_TRUE(doc.m_bChanged);
  // With the table gone, nGetColor has to come up with the colour anew and cannot answer from the
  // edited table.
  vFreeColorTable();
  EXPECT_EQ(nGetColor(1, false, -1), def) << "the reset colour was saved";
  // The chooser is set for the whole class, so it would otherwise stay in force for later tests.
  CRShowColor::vSetColorChooser(nullptr);
}

TEST_F(ViewDialogTest, JoistPageOfTheThreeDSheetShowsOnlyItsSwitchAndKeepsTheExportSwitches) {
  // A 5 that comes back as 1 shows that any such non-zero value is read as on and written as a
  // plain switch, although its box is hidden. CassettesIncludeDim is absent at first and is
  // written as 0.
  bWriteIniInt("Export", "CassettesIncludeInfo", 5, Program().c_str());
  CRShowMode show;
  CRDrawAlt sheet("3-D", &show);
  // Chooses the 3-D set of pages, so it is set before DoModal builds on it.
  sheet.nMode = 1;
  CRScriptedDialogs script;
  script.vQueue([](CDialog& dlg) {
    auto& s = static_cast<CRDrawAlt&>(dlg);
    // The 3-D page, the textures, the light, then the joist products.
    EXPECT_EQ(s.GetPageCount(), 4);
    EXPECT_EQ(s.GetPage(3), &s.m_KronfeltPage);
    ASSERT_TRUE(s.SetActivePage(3));
    // isVisibleTo asks whether the control would show if the page did, so the answer does not hang
    // on the window being on screen.
    EXPECT_FALSE(s.m_KronfeltPage.GetDlgItem(CRShowKronfelt::kIdIncludeInfo)->isVisibleTo(&s.m_KronfeltPage));
    EXPECT_TRUE(s.m_KronfeltPage.GetDlgItem(CRShowKronfelt::kIdShow)->isVisibleTo(&s.m_KronfeltPage));
    s.OnCommand(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nGetIniInt("Export", "CassettesIncludeInfo", -1, Program().c_str()), 1);
  EXPECT_EQ(nGetIniInt("Export", "CassettesIncludeDim", -1, Program().c_str()), 0);
}

// The 3-D page's sliders: the scale factors by position and the animation
// pause, which comes back from the slider a little rounded.
TEST_F(ViewDialogTest, ThreeDSlidersMapScaleAndPause) {
  struct ScaleCase {
    double dFactor;
    int nPosition;
  };
  // 0.3 matches no step and falls back to position 9, the factor 1, while 1/3 + 0.0005 is close
  // enough to count as position 7.
  for (const ScaleCase& c : {ScaleCase{0.25, 6}, ScaleCase{1.0, 9}, ScaleCase{10.0, 18}, ScaleCase{0.1, 0},
                             ScaleCase{0.3, 9}, ScaleCase{1.0 / 3 + 0.0005, 7}}) {
    EXPECT_EQ(CRShow3DPage::nScaleIndex(c.dFactor), c.nPosition) << c.dFactor;
  }
  EXPECT_DOUBLE_EQ(CRShow3DPage::dScaleFactor(18), 10.0);
  EXPECT_DOUBLE_EQ(CRShow3DPage::dScaleFactor(19), 1.0) << "outside the slider: the factor 1";
  // The pause falls by 20 per step up to position 25, by 10 up to 50 and by 5 up to 100. So 750
  // lies at 12.5, rounds to 13 and comes back as 1000 - 13 * 20 = 740.
  EXPECT_EQ(CRShow3DPage::nPauseToSlider(750), 13);
  EXPECT_EQ(CRShow3DPage::nSliderToPause(13), 740);
  struct PauseCase {
    int nPosition;
    int nPause;
  };
  for (const PauseCase& c : {PauseCase{0, 1000}, PauseCase{25, 500}, PauseCase{50, 250}, PauseCase{100, 0}})
    EXPECT_EQ(CRShow3DPage::nSliderToPause(c.nPosition), c.nPause) << c.nPosition;
  EXPECT_EQ(CRShow3DPage::nPauseToSlider(0), 100);
  // In the middle stretch: 25 + (500 - 300) / 10 = 45.
  EXPECT_EQ(CRShow3DPage::nPauseToSlider(300), 45);
}

// The 3-D view's sheet: the 3-D page loads the project's values; OK stores
// the scale, the level, the pause (also in the INI) and reports a change;
// Cancel stores nothing.
TEST_F(ViewDialogTest, ThreeDSheetStoresItsPageOnOkOnly) {
  // Cancel goes first because both rounds share one INI: a pause stored by OK would spoil the -1
  // expected after Cancel.
  for (const int nButton : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(nButton);
    CVogDoc doc;
    doc.vSetCommonDouble(kCommonRealLoadAreaScale, 0.25);
    CRShowMode show;
    CR3DDisplayValues values;
    values.nPause = 750;
    CRScriptedDialogs script;
    script.vQueue([&](CDialog& dlg) {
      auto& s = static_cast<CRDrawAlt&>(dlg);
      ASSERT_EQ(s.GetPage(0), &s.m_3DPage);
      ASSERT_TRUE(s.SetActivePage(0));
      auto* pScale = static_cast<QSlider*>(s.m_3DPage.GetDlgItem(CRShow3DPage::kIdScaleSlider));
      EXPECT_EQ(pScale->value(), 6);
      EXPECT_EQ(static_cast<QSlider*>(s.m_3DPage.GetDlgItem(CRShow3DPage::kIdPauseSlider))->value(), 13);
      // Position 18 stands for the factor 10, the value expected in the document after OK.
      pScale->setValue(18);
      vCheck(&s.m_3DPage, CRShow3DPage::kIdLevelFirst + 1, true);
      s.OnCommand(nButton);
    });
    EXPECT_EQ(bEdit3DDisplaySettings(show, &doc, values, {}), nButton == IDOK);
    EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(kCommonRealLoadAreaScale), nButton == IDOK ? 10.0 : 0.25);
    EXPECT_EQ(show.nGetValue(37), nButton == IDOK ? 1 : 0);
    // The script never moves the pause slider, but OK stores what the slider reads: 750 became
    // position 13, which gives 740.
    EXPECT_EQ(values.nPause, nButton == IDOK ? 740 : 750);
    EXPECT_EQ(values.bChanged, nButton == IDOK);
    EXPECT_EQ(nGetIniInt("InfoSettings", "AnimatePause", -1, Program().c_str()), nButton == IDOK ? 740 : -1);
  }
}

// The texture page applies a choice at once, the text item of no picture as
// an empty text, and gives everything back on Cancel, telling the view both times.
TEST_F(ViewDialogTest, TexturePageAppliesLiveAndCancelRestores) {
  CVogDoc doc;
  // Starts with a picture, so that both the emptied text and the restored one can be told from the
  // opening state.
  doc.vSetCommonString(7, "roof_red");
  doc.vSetCommonShort(kCommonShortTransparency, 30);
  doc.vSetCommonShort(CRShowTexture::kCommonColour1On, 0);
  const COLORREF crRoof = doc.m_clrTexture2;
  CRShowMode show;
  CR3DDisplayValues values;
  // Declared ahead of the script because both the script and the refresh callback capture it by
  // reference.
  int nRefreshed = 0;
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& dlg) {
    auto& s = static_cast<CRDrawAlt&>(dlg);
    ASSERT_TRUE(s.SetActivePage(1));
    CRShowTexture& page = s.m_TexturePage;
    auto* pRoof = static_cast<QComboBox*>(page.GetDlgItem(1313));
    ASSERT_GT(pRoof->count(), 0);
    EXPECT_EQ(pRoof->itemText(0).toStdString(), sLoadString(CRShowTexture::kIdsNoTexture).c_str());
    pRoof->setCurrentIndex(0);
    page.vOnComboChanged();
    EXPECT_TRUE(doc.sGetCommonString(7).IsEmpty()) << "no picture";
    EXPECT_TRUE(page.bChanged);
    page.vOnTransparency(80);
    EXPECT_EQ(doc.nGetCommonShort(kCommonShortTransparency), 80);
    // The colour and its box are set first, since vOnColour(1) takes both over into the document.
    static_cast<CColorBtn*>(page.GetDlgItem(CRShowTexture::kIdColour1))->m_color = RGB(9, 8, 7);
    vCheck(&page, CRShowTexture::kIdColour1Rule, true);
    page.vOnColour(1);
    EXPECT_EQ(doc.m_clrTexture2, RGB(9, 8, 7));
    EXPECT_EQ(doc.nGetCommonShort(CRShowTexture::kCommonColour1On), 1);
    // One refresh each for the picture, the transparency and the colour.
    EXPECT_EQ(nRefreshed, 3);
    s.OnCommand(IDCANCEL);
  });
  EXPECT_FALSE(bEdit3DDisplaySettings(show, &doc, values, [&]() { ++nRefreshed; }));
  EXPECT_EQ(doc.sGetCommonString(7), CString("roof_red"));
  EXPECT_EQ(doc.nGetCommonShort(kCommonShortTransparency), 30);
  EXPECT_EQ(doc.m_clrTexture2, crRoof);
  EXPECT_EQ(doc.nGetCommonShort(CRShowTexture::kCommonColour1On), 0);
  // The light page, when the sheet showed it too, puts its light back as well.
  EXPECT_GE(nRefreshed, 4) << "Cancel shows the old values too";
}

// The light page: a preset moves the sliders and applies; dragging the compass
// makes the preset the user's own; Cancel puts the opening values back.
TEST_F(ViewDialogTest, LightPagePresetsDragsAndCancel) {
  CRLightSettings& light = *pGetLightSettings();
  // A copy, while light refers to the shared settings themselves; the last line of the test needs
  // it to undo the values set here.
  const CRLightSettings saved = light;
  light.m_fBackground = 0.5f;
  light.m_fCompassAngle = 330;
  light.m_fLightHeight = 45;
  CRShowMode show;
  CR3DDisplayValues values;
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& dlg) {
    auto& s = static_cast<CRDrawAlt&>(dlg);
    ASSERT_TRUE(s.SetActivePage(2));
    CRShowLight& page = s.m_LightPage;
    // The angle 330 with height 45 is recognised as preset 1. Preset 0 then turns the angle to 210
    // and leaves the height at 45.
    EXPECT_EQ(page.m_nPreset, 1);
    page.vOnPreset(0);
    EXPECT_FLOAT_EQ(light.m_fCompassAngle, 210);
    EXPECT_FLOAT_EQ(light.m_fLightHeight, 45);
    static_cast<QSlider*>(page.GetDlgItem(CRShowLight::kIdCompass))->setValue(250);
    // The release is what applies the slider's value. An angle of 250 fits neither preset, so the
    // choice moves to 2, and the background stays as it was.
    page.vOnSliderReleased(CRShowLight::kIdCompass);
    EXPECT_EQ(page.m_nPreset, 2);
    EXPECT_FLOAT_EQ(light.m_fCompassAngle, 250);
    EXPECT_FLOAT_EQ(light.m_fBackground, 0.5f);
    s.OnCommand(IDCANCEL);
  });
  // No document is passed: the light page works on the shared settings alone.
  bEdit3DDisplaySettings(show, nullptr, values, {});
  // Cancel returns to 330, the value on opening, and not to the 210 of the preset tried in
  // between.
  EXPECT_FLOAT_EQ(light.m_fCompassAngle, 330);
  EXPECT_FLOAT_EQ(light.m_fLightHeight, 45);
  light = saved;
}

}  // namespace
