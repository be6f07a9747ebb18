// The print-colour command's dialog over bare print-colour records.
#include <QPushButton>

#include "dialogs/choose_color_dlg.h"
#include "dialogs_support.h"
#include "model/print_color.h"
#include "widgets/colour_btn.h"

namespace {

using dlgtest::DialogTest;

class ChooseColorTest : public DialogTest {
 protected:
  ChooseColorTest() {
    m_old = SetColourChooser([](COLORREF, COLORREF& chosen) {
      chosen = RGB(0, 128, 0);
      return true;
    });
    m_a.vSetOwnColor(true);
    m_a.vSetColor(RGB(255, 0, 0));
  }
  ~ChooseColorTest() override { SetColourChooser(m_old); }

  ColourChooser m_old;
  CRPrintColor m_a;
  CRPrintColor m_b;
};

TEST_F(ChooseColorTest, MixedRecordsStayUnlessTheUserDecides) {
  vThen([](CDialog& dlg) {
    EXPECT_EQ(Item<QCheckBox>(dlg, CRPrintColorDlg::kIdOwnColour)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(dlg.GetDlgItem(CRPrintColorDlg::kIdColourButton)->isEnabled());
    EXPECT_FALSE(dlg.windowTitle().isEmpty());
  });
  EXPECT_TRUE(bChoosePrintColors({&m_a, &m_b}));
  EXPECT_TRUE(m_a.bGetOwnColor());
  EXPECT_FALSE(m_b.bGetOwnColor());
  EXPECT_EQ(m_a.nGetColor(), RGB(255, 0, 0));
}

TEST_F(ChooseColorTest, OkWritesTheSwitchAndTheChosenColourIntoEveryRecordCancelNothing) {
  vThen(
      [](CDialog& dlg) {
        Item<QCheckBox>(dlg, CRPrintColorDlg::kIdOwnColour)->setCheckState(Qt::Checked);
        Item<QPushButton>(dlg, CRPrintColorDlg::kIdColourButton)->click();
      },
      IDCANCEL);
  EXPECT_FALSE(bChoosePrintColors({&m_a, &m_b}));
  EXPECT_FALSE(m_b.bGetOwnColor());

  vThen([](CDialog& dlg) {
    Item<QCheckBox>(dlg, CRPrintColorDlg::kIdOwnColour)->setCheckState(Qt::Checked);
    Item<QPushButton>(dlg, CRPrintColorDlg::kIdColourButton)->click();
  });
  EXPECT_TRUE(bChoosePrintColors({&m_a, &m_b}));
  for (const CRPrintColor* p : {&m_a, &m_b}) {
    EXPECT_TRUE(p->bGetOwnColor());
    EXPECT_EQ(p->nGetColor(), RGB(0, 128, 0));
  }
}

}  // namespace
