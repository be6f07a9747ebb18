// The noggin dialog: OK takes the three distances, and a spacing that is not
// above 0 is refused with a message while the dialog stays open.
#include <QLineEdit>

#include "dialogs/bracing_strings.h"
#include "dialogs/noggin_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

class NogginDlgTest : public DialogTest {};

TEST_F(NogginDlgTest, ASpacingNotAboveZeroIsRefused) {
  CRNogginDlg dlg;
  dlg.m_dFirst = 100;
  dlg.m_dLast = 100;
  dlg.m_dSpacing = 600;
  vThen([&](CDialog& d) {
    Item<QLineEdit>(d, CRNogginDlg::kIdFirst)->setText("250");
    Item<QLineEdit>(d, CRNogginDlg::kIdSpacing)->setText("0");
    d.OnCommand(IDOK);
    ASSERT_EQ(m_messages.Records().size(), 1u) << "the refused OK says why";
    EXPECT_EQ(m_messages.Records()[0].nStringId, bracestr::kNogginSpacingInvalid);
    EXPECT_DOUBLE_EQ(dlg.m_dFirst, 100) << "nothing is taken from a refused OK";
    Item<QLineEdit>(d, CRNogginDlg::kIdSpacing)->setText("450");
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dFirst, 250);
  EXPECT_DOUBLE_EQ(dlg.m_dLast, 100);
  EXPECT_DOUBLE_EQ(dlg.m_dSpacing, 450);
}

}  // namespace
