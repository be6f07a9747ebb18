// The wall-macro dialog run by a script: empty rows keep OK disabled,
// browsing keeps what was typed in each macro, refused values keep the dialog
// open with its message, and OK hands the chosen macro its values, reference,
// wall type and height and writes them into the project.
#include <QRadioButton>
#include <memory>

#include "dialogs/wall_macro_dlg.h"
#include "dialogs_support.h"
#include "util/format.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"
#include "widgets/spread.h"

namespace wall_macro_dlg_test {

using dlgtest::DialogTest;

// Column 0 of the spread holds the row letters (row 2 reads "B"), so the values sit in column 1.
constexpr int kColValue = 1;

class WallMacroDlgTest : public DialogTest {
 protected:
  // The dialog carries the last confirmed macro from one instance to the next in static state. It
  // is cleared here and again in the destructor, otherwise a test would open on the macro
  // confirmed by the test before it.
  WallMacroDlgTest() {
    CRWallMacroDlg::vResetRemembered();
    vResetWallMacros(&m_doc);
    for (const char* psz : {"Outer 365", "Inner 115"}) {
      auto* pType = new CRWallType(psz, 365, 90, 20, CRWallType::kOuter);
      m_doc.pGetWallTypeAr()->Add(pType);
    }
    // The second type is made current, not the first, so that a combo box that merely shows its
    // first entry fails the opening test.
    m_doc.m_pWallType = m_doc.pGetWallTypeAr()->GetAt(1);
  }
  ~WallMacroDlgTest() override { CRWallMacroDlg::vResetRemembered(); }

  // The cast is unchecked, so a script may use it only on a dialog opened as a CRWallMacroDlg.
  static CRWallMacroDlg& Dlg(CDialog& d) { return static_cast<CRWallMacroDlg&>(d); }
  // Rows count from 1, so the result's element 0 is row 1.
  static std::vector<CString> Column(CRWallMacroDlg& dlg) {
    std::vector<CString> out;
    for (int r = 1; r <= dlg.nRows(); ++r) out.push_back(dlg.Spread().sGetCellText(kColValue, r));
    return out;
  }
  // Fills the rows from 1 downwards and leaves those beyond the list as they are. It works on the
  // macro shown at the moment, so vSelectMacro has to come first.
  static void vSetValues(CRWallMacroDlg& dlg, std::initializer_list<const char*> values) {
    int r = 1;
    for (const char* p : values) dlg.Spread().Model().vSetText(kColValue, r++, p);
  }
  // Copies set n of the project's macro values; a missing set gives an empty list, so a comparison
  // fails instead of crashing. The set number is the picture number less 132: the L-shape 133 is
  // set 1, the annex 135 is set 3.
  std::vector<double> DocSet(int n) {
    std::vector<double> out;
    if (const CRDoubleAr* p = m_doc.pGetMacroValues(n))
      for (int i = 0; i < p->GetSize(); ++i) out.push_back((*p)[i]);
    return out;
  }
};

using Strings = std::vector<CString>;

TEST_F(WallMacroDlgTest, OpensOnTheProjectsValuesAndBrowsesRoundTheFourMacros) {
  // Short 1 holds the reference and double 2 the wall height; the OK test reads the same two
  // settings back.
  m_doc.vSetCommonShort(1, 4);
  m_doc.vSetCommonDouble(2, 2750);
  vThen(
      [](CDialog& d) {
        CRWallMacroDlg& dlg = Dlg(d);
        EXPECT_EQ(dlg.Macros().GetSize(), 4);
        EXPECT_EQ(dlg.nGetMacroPicture(), 132);
        EXPECT_EQ(Column(dlg), (Strings{"16000", "8000"}));
        EXPECT_EQ(dlg.Spread().Model().sGetText(0, 2), "B");
        EXPECT_TRUE(Item<QRadioButton>(d, CRWallMacroDlg::kIdRef0 + 4)->isChecked());
        EXPECT_EQ(Item<QLineEdit>(d, CRWallMacroDlg::kIdHeight)->text(), "2750");
        // The document's current type is chosen.
        EXPECT_EQ(Item<QComboBox>(d, CRWallMacroDlg::kIdWallType)->currentIndex(), 1);
        // isVisibleTo asks whether the box would show if the dialog did, so the answer does not
        // depend on the dialog itself being on screen.
        EXPECT_FALSE(Item<QCheckBox>(d, CRWallMacroDlg::kIdOption)->isVisibleTo(&d));
        // False steps backwards: from the first macro, 132, it wraps round to the last, 135, and
        // the next step gives 134.
        dlg.vSelectMacro(false);
        EXPECT_EQ(dlg.nGetMacroPicture(), 135);
        // Only the annex offers its option.
        EXPECT_TRUE(Item<QCheckBox>(d, CRWallMacroDlg::kIdOption)->isVisibleTo(&d));
        dlg.vSelectMacro(false);
        EXPECT_EQ(dlg.nGetMacroPicture(), 134);
        EXPECT_EQ(Column(dlg), (Strings{"16000", "8000", "4000", "6000", "5000"}));
        EXPECT_EQ(dlg.Spread().Model().sGetText(0, 5), "E");
      },
      IDCANCEL);
  CRWallMacroDlg dlg(&m_doc);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.pGetChosenMacro(), nullptr);
}

TEST_F(WallMacroDlgTest, AnEmptyRowDisablesOkUntilItIsFilled) {
  vThen(
      [](CDialog& d) {
        CRWallMacroDlg& dlg = Dlg(d);
        EXPECT_TRUE(dlg.bButtonsEnabled());
        dlg.Spread().Model().vSetText(kColValue, 2, "");
        EXPECT_FALSE(dlg.bButtonsEnabled());
        dlg.Spread().Model().vSetText(kColValue, 2, "9000");
        EXPECT_TRUE(dlg.bButtonsEnabled());
      },
      IDCANCEL);
  CRWallMacroDlg dlg(&m_doc);
  dlg.DoModal();
}

TEST_F(WallMacroDlgTest, BrowsingKeepsTypedValuesAndEmptyCells) {
  vThen(
      [](CDialog& d) {
        CRWallMacroDlg& dlg = Dlg(d);
        vSetValues(dlg, {"12000", ""});
        // The next macro has all its rows filled, so OK comes back on although the one just left
        // has an empty row. Stepping back restores that empty cell and has to disable OK again.
        dlg.vSelectMacro(true);
        EXPECT_EQ(dlg.nGetMacroPicture(), 133);
        EXPECT_EQ(Column(dlg), (Strings{"16000", "16000", "8000", "8000"}));
        EXPECT_TRUE(dlg.bButtonsEnabled());
        dlg.vSelectMacro(false);
        EXPECT_EQ(Column(dlg), (Strings{"12000", ""}));
        EXPECT_FALSE(dlg.bButtonsEnabled());
      },
      IDCANCEL);
  CRWallMacroDlg dlg(&m_doc);
  dlg.DoModal();
  // Nothing was confirmed: the project keeps its values.
  EXPECT_EQ(DocSet(0), (std::vector<double>{16000, 8000}));
}

// The L-shape needs its wing narrower than the whole and its main part
// shallower than the whole; a refused OK keeps the dialog open.
TEST_F(WallMacroDlgTest, ValuesTheMacroRefusesKeepTheDialogOpen) {
  struct Case {
    std::vector<const char*> values;
    bool bRefused;
  };
  // The rows stand for A to D, and equal values are already refused: A 16000 against C 16000, B
  // 8000 against D 8000. The accepted case has to stay last, because the document is shared by the
  // rounds: once OK has written 16000, 8000, 6000, 4000, a refused case after it would no longer
  // find the starting values in set 1.
  const Case cases[] = {
      {{"16000", "8000", "16000", "4000"}, true},  // A does not exceed C
      {{"16000", "8000", "6000", "8000"}, true},   // B does not exceed D
      {{"16000", "8000", "6000", "0"}, true},      // D is 0
      {{"16000", "8000", "6000", "4000"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values[2]);
    // Both carry over between rounds: old messages would spoil the count below, and a remembered
    // L-shape would make vSelectMacro(true) step past it.
    m_messages.vClear();
    CRWallMacroDlg::vResetRemembered();
    bool bStillOpen = false;
    bool bEnabledAfter = true;
    // Queued directly instead of through vThen, because the script presses OK itself and looks at
    // the dialog afterwards. The captured locals live until DoModal has returned.
    m_dialogs.vQueue([&](CDialog& d) {
      CRWallMacroDlg& dlg = Dlg(d);
      dlg.vSelectMacro(true);
      int r = 1;
      for (const char* p : c.values) dlg.Spread().Model().vSetText(kColValue, r++, p);
      dlg.OnCommand(IDOK);
      bStillOpen = dlg.bIsOpen();
      bEnabledAfter = dlg.bButtonsEnabled();
      // A refused dialog has to be cancelled here or the script would leave it open; an accepted
      // one has already closed.
      if (dlg.bIsOpen()) dlg.OnCommand(IDCANCEL);
    });
    CRWallMacroDlg dlg(&m_doc);
    const int nResult = dlg.DoModal();
    // The caller owns the chosen macro and deletes it; after a refusal and Cancel the pointer is
    // null.
    std::unique_ptr<CRWallMacroBas> pChosen(dlg.pGetChosenMacro());
    EXPECT_EQ(bStillOpen, c.bRefused);
    EXPECT_EQ(nResult, c.bRefused ? IDCANCEL : IDOK);
    ASSERT_EQ(m_messages.Records().size(), c.bRefused ? 1U : 0U);
    if (c.bRefused) {
      EXPECT_EQ(m_messages.Records()[0].sText, sLoadString(IDS_WALL_MACRO_REFUSED));
      EXPECT_EQ(m_messages.Records()[0].sCaption, sLoadString(IDS_WALL_MACRO_CAPTION));
      // A refusal switches OK off too, although no row is empty.
      EXPECT_FALSE(bEnabledAfter);
      EXPECT_EQ(pChosen, nullptr);
      EXPECT_EQ(DocSet(1), (std::vector<double>{16000, 16000, 8000, 8000}));
    } else {
      EXPECT_EQ(DocSet(1), (std::vector<double>{16000, 8000, 6000, 4000}));
    }
  }
}

TEST_F(WallMacroDlgTest, OkHandsTheMacroItsSettingsAndStoresThemInTheProject) {
  // No closing command is given, so vThen ends the script with OK.
  vThen([](CDialog& d) {
    CRWallMacroDlg& dlg = Dlg(d);
    dlg.vSelectMacro(false);  // the annex
    vSetValues(dlg, {"4000", "6000"});
    Item<QRadioButton>(d, CRWallMacroDlg::kIdRef0 + 2)->setChecked(true);
    Item<QComboBox>(d, CRWallMacroDlg::kIdWallType)->setCurrentIndex(0);
    Item<QLineEdit>(d, CRWallMacroDlg::kIdHeight)->setText("2400.5");
    Item<QCheckBox>(d, CRWallMacroDlg::kIdOption)->setChecked(true);
  });
  CRWallMacroDlg dlg(&m_doc);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::unique_ptr<CRWallMacroBas> pMacro(dlg.pGetChosenMacro());
  ASSERT_NE(pMacro, nullptr);
  EXPECT_EQ(pMacro->nGetMacroId(), 135);
  EXPECT_EQ(pMacro->nGetRef(), 2);
  EXPECT_DOUBLE_EQ(pMacro->dGetWallHeight(), 2400.5);
  // Values count from 0, so index 1 is row 2, the 6000 typed above.
  EXPECT_DOUBLE_EQ(pMacro->dGetValue(1), 6000);
  EXPECT_EQ(DocSet(3), (std::vector<double>{4000, 6000}));
  EXPECT_EQ(m_doc.nGetCommonShort(1), 2);
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(2), 2400.5);
  EXPECT_EQ(m_doc.m_pWallType, m_doc.pGetWallTypeAr()->GetAt(0));
  // The annex option is project setting 63.
  EXPECT_EQ(m_doc.nGetCommonShort(63), 1);
  // The next dialog opens on the annex.
  vThen([](CDialog& d) { EXPECT_EQ(Dlg(d).nGetMacroPicture(), 135); }, IDCANCEL);
  // The remembered macro is not reset in between, which is what this second dialog tests.
  CRWallMacroDlg again(&m_doc);
  again.DoModal();
}

TEST_F(WallMacroDlgTest, WithoutAWallTypeOkAsksForOne) {
  // The document's type and the combo's choice are both cleared; index -1 means that nothing is
  // selected.
  m_doc.m_pWallType = nullptr;
  bool bStillOpen = false;
  m_dialogs.vQueue([&](CDialog& d) {
    Item<QComboBox>(d, CRWallMacroDlg::kIdWallType)->setCurrentIndex(-1);
    d.OnCommand(IDOK);
    bStillOpen = d.bIsOpen();
    d.OnCommand(IDCANCEL);
  });
  CRWallMacroDlg dlg(&m_doc);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(bStillOpen);
  ASSERT_EQ(m_messages.Records().size(), 1U);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_WALL_MACRO_NO_TYPE));
}

TEST_F(WallMacroDlgTest, GuideModeShowsTheStepsOfTheMacroInTheTitle) {
  vThen(
      [](CDialog& d) {
        CRWallMacroDlg& dlg = Dlg(d);
        const CString sFormat = sLoadString(IDS_WALL_MACRO_GUIDE_TITLE);
        dlg.vSelectMacro(true);
        // The number in the title belongs to the macro: 5 for 133, and 4 for 135, which is two
        // steps back by way of 132.
        EXPECT_EQ(d.GetWindowText(), CString::Formatted(sFormat.c_str(), 5));
        dlg.vSelectMacro(false);
        dlg.vSelectMacro(false);
        EXPECT_EQ(d.GetWindowText(), CString::Formatted(sFormat.c_str(), 4));
        EXPECT_TRUE(d.GetDlgItem(kIdGuideBack)->isEnabled());
      },
      kIdGuideFinish);
  CRWallMacroDlg dlg(&m_doc);
  dlg.vSetMode(1);
  dlg.vSetCanGoBack(true);
  // Finish counts as OK for DoModal; nGetEndCode tells which button ended the dialog.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.nGetEndCode(), kIdGuideFinish);
  std::unique_ptr<CRWallMacroBas> pMacro(dlg.pGetChosenMacro());
  ASSERT_NE(pMacro, nullptr);
  EXPECT_EQ(pMacro->nGetMacroId(), 135);
}

}  // namespace wall_macro_dlg_test
