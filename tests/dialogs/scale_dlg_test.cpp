// The scale command's dialog: the factor and its reciprocal follow each
// other, OK needs a usable factor, Cancel changes nothing.
#include <QLineEdit>

#include "dialogs/scale_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

// A step passed to vThen runs while the modal dialog is open. Afterwards the dialog closes with
// OK, or with the result given as second argument.
class ScaleDlgTest : public DialogTest {};

TEST(ScaleReciprocal, TheReciprocalOrEmptyForNothingUsable) {
  // Results have at most four decimals without trailing zeros: 1/3 gives 0.3333. Zero and 0.000001
  // are too small to invert and give an empty text.
  const struct {
    const char* pszIn;
    const char* pszOut;
  } cases[] = {{"2", "0.5"}, {"0.5", "2"}, {"3", "0.3333"}, {"0", ""}, {"0.000001", ""}, {"", ""}, {"-4", "-0.25"}};
  for (const auto& c : cases) EXPECT_EQ(sScaleReciprocal(c.pszIn), CString(c.pszOut)) << c.pszIn;
}

TEST_F(ScaleDlgTest, TypingInEitherFieldWritesTheOtherAndOkFollows) {
  double dFactor = 1.0;
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRScaleCmdDlg&>(d);
    EXPECT_EQ(dlg.pFactor()->text(), "1");
    EXPECT_EQ(dlg.pReciprocal()->text(), "1");
    dlg.pFactor()->setText("2");
    // The first id names the field that is read, the second the one that is rewritten. The test
    // makes this call itself after setText.
    dlg.vSyncReciprocal(CRScaleCmdDlg::kIdFactor, CRScaleCmdDlg::kIdReciprocal);
    EXPECT_EQ(dlg.pReciprocal()->text(), "0.5");
    dlg.pReciprocal()->setText("0");
    dlg.vSyncReciprocal(CRScaleCmdDlg::kIdReciprocal, CRScaleCmdDlg::kIdFactor);
    // 0 has no reciprocal, so the factor is emptied and OK is disabled until 0.25 gives 4.
    EXPECT_EQ(dlg.pFactor()->text(), "");
    EXPECT_FALSE(dlg.bOkEnabled());
    dlg.pReciprocal()->setText("0.25");
    dlg.vSyncReciprocal(CRScaleCmdDlg::kIdReciprocal, CRScaleCmdDlg::kIdFactor);
    EXPECT_EQ(dlg.pFactor()->text(), "4");
    EXPECT_TRUE(dlg.bOkEnabled());
  });
  EXPECT_TRUE(bAskScaleFactor("Scale", dFactor));
  EXPECT_EQ(dFactor, 4.0);
}

TEST_F(ScaleDlgTest, CancelKeepsTheFactor) {
  double dFactor = 1.5;
  vThen([](CDialog& d) { static_cast<CRScaleCmdDlg&>(d).pFactor()->setText("9"); }, IDCANCEL);
  EXPECT_FALSE(bAskScaleFactor("Scale", dFactor));
  EXPECT_EQ(dFactor, 1.5);
}

}  // namespace
