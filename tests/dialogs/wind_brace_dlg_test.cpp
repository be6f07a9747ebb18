// The wind-bracing dialog: the fields open by the count and the members
// chosen, OK takes the typed values and Cancel keeps the remembered ones.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "bracing/wind_brace.h"
#include "dialogs/wind_brace_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

class WindBraceDlgTest : public DialogTest {};

TEST_F(WindBraceDlgTest, FieldsOpenByCountAndMembers) {
  // bRidge is expected for both the ridge gap and the strut offset, bSingle for the single-bay
  // box. Kind 1 closes all three; otherwise the box needs a count of exactly 1, so "2" and the
  // unreadable "x" both close it.
  struct Case {
    const char* pszCount;
    int nKind;
    bool bRidge, bSingle;
  } const cases[] = {
      {"1", 0, true, true}, {"2", 0, true, false}, {"1", 1, false, false}, {"1", 2, true, true}, {"x", 0, true, false},
  };
  for (const Case& c : cases) {
    // The braces are needed: with round brackets this line would declare a function instead of a
    // dialog.
    CRWindBraceDlg dlg{CRWindBraceValues()};
    vThen(
        [&](CDialog& d) {
          Item<QLineEdit>(d, CRWindBraceDlg::kIdCount)->setText(c.pszCount);
          Item<QComboBox>(d, CRWindBraceDlg::kIdKind)->setCurrentIndex(c.nKind);
          EXPECT_EQ(Item<QLineEdit>(d, CRWindBraceDlg::kIdRidgeGap)->isEnabled(), c.bRidge) << c.pszCount << c.nKind;
          EXPECT_EQ(Item<QLineEdit>(d, CRWindBraceDlg::kIdStrutOffset)->isEnabled(), c.bRidge);
          EXPECT_EQ(Item<QCheckBox>(d, CRWindBraceDlg::kIdSingleBay)->isEnabled(), c.bSingle)
              << c.pszCount << " " << c.nKind;
          EXPECT_TRUE(d.GetDlgItem(CRWindBraceDlg::kIdPreferences)->isHidden());
        },
        IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(WindBraceDlgTest, OkTakesTheValuesAndCancelKeepsThem) {
  CRWindBraceValues v;
  v.nCount = 3;
  v.dWallMargin = 70;
  CRWindBraceDlg dlg(v);
  vThen([&](CDialog& d) {
    EXPECT_EQ(Item<QLineEdit>(d, CRWindBraceDlg::kIdCount)->text(), QString("3"));
    Item<QLineEdit>(d, CRWindBraceDlg::kIdCount)->setText("2");
    Item<QLineEdit>(d, CRWindBraceDlg::kIdRidgeGap)->setText("150");
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_values.nCount, 2);
  EXPECT_DOUBLE_EQ(dlg.m_values.dRidgeGap, 150);
  // The script never touched the wall margin, so 70 shows that OK keeps the values the dialog was
  // given.
  EXPECT_DOUBLE_EQ(dlg.m_values.dWallMargin, 70);

  // Starts from v again, whose count is still 3: the first dialog changed only its own m_values.
  // The typed 9 must be dropped on Cancel.
  CRWindBraceDlg cancelled(v);
  vThen([&](CDialog& d) { Item<QLineEdit>(d, CRWindBraceDlg::kIdCount)->setText("9"); }, IDCANCEL);
  ASSERT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_values.nCount, 3);
}

}  // namespace
