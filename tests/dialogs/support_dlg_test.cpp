// The question how the trusses of a mark on different bearing patterns are
// resolved: the title names the mark (and which of several), choice 1 is
// offered only when allowed, choice 2 is confirmed first, "All" answers the
// remaining marks, and a preset answers without showing anything.
#include <QRadioButton>

#include "dialogs/support_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

class SupportDlgTest : public DialogTest {
 protected:
  void TearDown() override {
    vClearSupportChoice();
    DialogTest::TearDown();
  }
  static CRSupportQuestion Question(int nChoice, int nSet, int nSets, bool bChoice1) {
    CRSupportQuestion q;
    q.nChoice = nChoice;
    q.sMark = "A7";
    q.nSet = nSet;
    q.nSets = nSets;
    q.bChoice1Allowed = bChoice1;
    return q;
  }
};

TEST_F(SupportDlgTest, APresetAnswersWithoutShowing) {
  vPresetSupportChoice(2);
  CRSupportQuestion q = Question(0, 1, 1, true);
  // Nothing is shown: a driver step would fail the test.
  EXPECT_EQ(nRunSupportDlg(q), IDOK);
  EXPECT_EQ(q.nChoice, 2);
  EXPECT_TRUE(m_messages.Records().empty()) << "no confirmation either";
}

TEST_F(SupportDlgTest, TheTitleAndTheOfferedChoices) {
  struct Case {
    int nChoice, nSet, nSets;
    bool bChoice1;
    const char* pszTitleEnd;
    int nChecked;
  } const cases[] = {
      {1, 1, 1, true, " A7", 1},
      {1, 2, 3, false, " A7, 2 (3)", 0},  // choice 1 not allowed: the first is checked
      {2, 1, 2, false, " A7, 1 (2)", 2},
  };
  for (const Case& c : cases) {
    CRSupportQuestion q = Question(c.nChoice, c.nSet, c.nSets, c.bChoice1);
    vThen(
        [&](CDialog& d) {
          const CString sTitle = d.GetWindowText();
          EXPECT_EQ(sTitle.Right(CString(c.pszTitleEnd).GetLength()), CString(c.pszTitleEnd)) << sTitle.c_str();
          EXPECT_TRUE(Item<QRadioButton>(d, CRSupportDlg::kIdFirst + c.nChecked)->isChecked());
          EXPECT_EQ(Item<QRadioButton>(d, CRSupportDlg::kIdChoice1)->isEnabled(), c.bChoice1);
        },
        IDCANCEL);
    EXPECT_EQ(nRunSupportDlg(q), IDCANCEL);
    EXPECT_EQ(q.nChoice, c.nChoice) << "Cancel gives no answer";
  }
}

TEST_F(SupportDlgTest, ChoiceTwoIsConfirmedAndCancelThereKeepsTheDialogOpen) {
  CRSupportQuestion q = Question(0, 1, 1, true);
  m_messages.vQueueAnswer(IDCANCEL);
  m_messages.vQueueAnswer(IDOK);
  vThen([&](CDialog& d) {
    Item<QRadioButton>(d, CRSupportDlg::kIdFirst + 2)->setChecked(true);
    d.OnCommand(IDOK);
    EXPECT_TRUE(d.bIsOpen()) << "the confirmation was cancelled";
  });
  EXPECT_EQ(nRunSupportDlg(q), IDOK);
  EXPECT_EQ(q.nChoice, 2);
  ASSERT_EQ(m_messages.Records().size(), 2u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(kIdsSupportConfirmMode1));
}

TEST_F(SupportDlgTest, AllEndsWithItsOwnResult) {
  CRSupportQuestion q = Question(0, 1, 2, true);
  vThen([&](CDialog& d) { Item<QRadioButton>(d, CRSupportDlg::kIdChoice1)->setChecked(true); }, CRSupportDlg::kIdAll);
  EXPECT_EQ(nRunSupportDlg(q), kIdSupportApplyAll);
  EXPECT_EQ(q.nChoice, 1);
  EXPECT_TRUE(m_messages.Records().empty()) << "choice 1 asks nothing";
}

}  // namespace
