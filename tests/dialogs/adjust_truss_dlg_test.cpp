// The adjust question for crossed trusses: a preset answers without showing
// anything, hanging is offered only under a UK or the SA code, and the
// question's answer becomes the truss library's two switches.
#include <QRadioButton>

#include "dialogs/adjust_choice.h"
#include "dialogs/adjust_truss_dlg.h"
#include "dialogs_support.h"
#include "platform/service.h"

namespace {

using dlgtest::DialogTest;

class AdjustTrussDlgTest : public DialogTest {
 protected:
  void TearDown() override {
    vSetAdjustPreset(-1);
    DialogTest::TearDown();
  }
};

TEST_F(AdjustTrussDlgTest, APresetAnswersWithoutShowing) {
  vSetAdjustPreset(1);
  CRAdjustTrussDlg dlg(true);
  dlg.m_nChoice = 2;
  // Nothing is shown: a driver step would fail the test.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nChoice, 1);
}

TEST_F(AdjustTrussDlgTest, HangingOnlyUnderUkOrSaCodes) {
  struct Case {
    bool bUkOrSa;
    int nPreset, nShown;
    bool bHangOffered;
  } const cases[] = {
      {false, 2, 0, false},  // the third choice is hidden and the first one checked
      {true, 2, 2, true},
      {false, 1, 1, false},
  };
  for (const Case& c : cases) {
    CRAdjustTrussDlg dlg(c.bUkOrSa);
    dlg.m_nChoice = c.nPreset;
    vThen(
        [&](CDialog& d) {
          EXPECT_TRUE(Item<QRadioButton>(d, CRAdjustTrussDlg::kIdFirst + c.nShown)->isChecked());
          EXPECT_EQ(static_cast<CRAdjustTrussDlg&>(d).bHangOffered(), c.bHangOffered);
        },
        IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(AdjustTrussDlgTest, OkTakesTheCheckedChoice) {
  CRAdjustTrussDlg dlg(true);
  vThen([&](CDialog& d) { Item<QRadioButton>(d, CRAdjustTrussDlg::kIdLast)->setChecked(true); });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nChoice, kAdjustHang);
}

TEST_F(AdjustTrussDlgTest, TheAnswerBecomesTheTwoSwitches) {
  CVogDoc& doc = m_doc;
  CRAdjustChoiceDialog ask;
  const TRServiceScope<CRAdjustChoiceServices> scope(&ask);
  struct Case {
    int nChoice;
    bool bNewMarks, bHang;
  } const cases[] = {{0, true, false}, {1, false, false}};
  for (const Case& c : cases) {
    bool bNewMarks = !c.bNewMarks;
    bool bHang = !c.bHang;
    vThen([&](CDialog& d) { Item<QRadioButton>(d, CRAdjustTrussDlg::kIdFirst + c.nChoice)->setChecked(true); });
    ASSERT_TRUE(bAskAdjustChoice(doc, bNewMarks, bHang));
    EXPECT_EQ(bNewMarks, c.bNewMarks);
    EXPECT_EQ(bHang, c.bHang);
  }
  // Cancel: no answer.
  bool bNewMarks = false;
  bool bHang = false;
  vThen([](CDialog&) {}, IDCANCEL);
  EXPECT_FALSE(bAskAdjustChoice(doc, bNewMarks, bHang));
}

}  // namespace
