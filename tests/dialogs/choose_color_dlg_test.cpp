// The print-colour command's dialog over bare print-colour records.
#include <QPushButton>

#include <iterator>
#include <vector>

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

// What the colour button shows for a set of print colours: the common colour,
// black when they differ, whatever the first one is and whatever the flags say.
TEST(PrintColourShown, TheCommonColourOrBlackWhenTheyDiffer) {
  const auto make = [](bool bOwn, COLORREF color) {
    CRPrintColor c;
    c.vSetOwnColor(bOwn);
    c.vSetColor(color);
    return c;
  };
  CRPrintColor red = make(true, RGB(255, 0, 0));
  CRPrintColor red2 = make(false, RGB(255, 0, 0));
  CRPrintColor blue = make(true, RGB(0, 0, 255));
  CRPrintColor black = make(true, RGB(0, 0, 0));
  const COLORREF kNone = RGB(1, 2, 3);
  struct Case {
    std::vector<CRPrintColor*> colors;
    COLORREF shown;
  };
  const Case cases[] = {
      {{}, kNone},                           // nothing to show: the button keeps its own
      {{&red}, RGB(255, 0, 0)},              // one colour
      {{&red, &red2}, RGB(255, 0, 0)},       // the same colour, the flags differing
      {{&red, &blue}, RGB(0, 0, 0)},         // different colours: black, not the first one's
      {{&blue, &red, &red2}, RGB(0, 0, 0)},  // the first one differs from the rest
      {{&red, &red2, &blue}, RGB(0, 0, 0)},  // the last one differs
      {{&black, &black}, RGB(0, 0, 0)},      // black in common
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(nSharedPrintColour(cases[i].colors, kNone), cases[i].shown) << i;
}

TEST_F(ChooseColorTest, MixedRecordsStayUnlessTheUserDecides) {
  vThen([](CDialog& dlg) {
    EXPECT_EQ(Item<QCheckBox>(dlg, CRPrintColorDlg::kIdOwnColour)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(dlg.GetDlgItem(CRPrintColorDlg::kIdColourButton)->isEnabled());
    EXPECT_EQ(Item<CColorBtn>(dlg, CRPrintColorDlg::kIdColourButton)->m_color, RGB(0, 0, 0))
        << "the colours differ: black, not the first record's red";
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
