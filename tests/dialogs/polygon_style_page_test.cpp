// The polygon style page over two load areas: values they share show and can
// be changed; a hatch colour or an on/off switch they disagree on stays as
// each area has it when the page is confirmed without touching it, and a
// hatch spacing below 0.9 changes nothing. The hatch controls follow the
// pattern.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "annotation/polygon.h"
#include "dialogs/polygon_style_page.h"
#include "dialogs_support.h"
#include "loads/load_area.h"
#include "widgets/colour_btn.h"
#include "widgets/prop_sheet.h"

namespace {

using dlgtest::DialogTest;

class PolygonStylePageTest : public DialogTest {
 protected:
  PolygonStylePageTest() {
    m_a.m_nPattern = m_b.m_nPattern = 9;
    m_a.m_fillColor = RGB(255, 0, 0);
    m_b.m_fillColor = RGB(0, 0, 255);
    m_a.m_bSnapToHatch = TRUE;
    m_b.m_bSnapToHatch = FALSE;
    m_a.m_dSpacing = m_b.m_dSpacing = 300.0;
    m_sel.Add(&m_a);
    m_sel.Add(&m_b);
  }
  // Runs the page in a sheet; the step sees the page and ends the sheet with OK.
  void vRun(const std::function<void(CRLoadAreaStylePage&)>& step) {
    // The sheet first: the page leaves it before it goes.
    CRPropertySheet sheet(CString("Load area"));
    CRLoadAreaStylePage page(m_sel);
    sheet.nAddPage(&page, 0);
    vThen([&](CDialog& d) {
      static_cast<CPropertySheet&>(d).SetActivePage(0);
      step(page);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
  }
  template <class T>
  static T* Ctrl(CRPropPage& page, int nId) {
    T* p = qobject_cast<T*>(page.GetDlgItem(nId));
    EXPECT_NE(p, nullptr) << nId;
    return p;
  }

  CRLoadArea m_a;
  CRLoadArea m_b;
  CObArray m_sel;
};

TEST_F(PolygonStylePageTest, ValuesTheAreasDisagreeOnStayWhenUntouched) {
  vRun([](CRLoadAreaStylePage& page) {
    EXPECT_EQ(Ctrl<QComboBox>(page, CRPolygonStylePage::kIdPattern)->currentIndex(), 9);
    EXPECT_EQ(Ctrl<QCheckBox>(page, CRPolygonStylePage::kIdFilled)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(Ctrl<QLineEdit>(page, CRPolygonStylePage::kIdSpacing)->text().isEmpty());
    // A spacing below 0.9 is no spacing.
    Ctrl<QLineEdit>(page, CRPolygonStylePage::kIdSpacing)->setText("0.5");
  });
  EXPECT_EQ(m_a.m_fillColor, RGB(255, 0, 0));
  EXPECT_EQ(m_b.m_fillColor, RGB(0, 0, 255));
  EXPECT_EQ(m_a.m_bSnapToHatch, TRUE);
  EXPECT_EQ(m_b.m_bSnapToHatch, FALSE);
  EXPECT_DOUBLE_EQ(m_a.m_dSpacing, 300.0);
  EXPECT_DOUBLE_EQ(m_b.m_dSpacing, 300.0);
}

TEST_F(PolygonStylePageTest, ChangedValuesReachEveryArea) {
  vRun([](CRLoadAreaStylePage& page) {
    Ctrl<QComboBox>(page, CRPolygonStylePage::kIdPattern)->setCurrentIndex(11);
    Ctrl<QCheckBox>(page, CRPolygonStylePage::kIdFilled)->setCheckState(Qt::Unchecked);
    Ctrl<QLineEdit>(page, CRPolygonStylePage::kIdSpacing)->setText("125.5");
  });
  for (const CRLoadArea* p : {&m_a, &m_b}) {
    EXPECT_EQ(p->m_nPattern, 11);
    EXPECT_EQ(p->m_bSnapToHatch, FALSE);
    EXPECT_DOUBLE_EQ(p->m_dSpacing, 125.5);
  }
}

TEST_F(PolygonStylePageTest, TheHatchControlsFollowThePattern) {
  const struct {
    int nPattern;
    bool bColour, bLines;
  } kCases[] = {{0, false, false}, {1, true, false}, {7, true, false}, {8, true, true}, {13, true, true}};
  vRun([&kCases](CRLoadAreaStylePage& page) {
    for (const auto& k : kCases) {
      SCOPED_TRACE(k.nPattern);
      Ctrl<QComboBox>(page, CRPolygonStylePage::kIdPattern)->setCurrentIndex(k.nPattern);
      EXPECT_EQ(page.GetDlgItem(CRPolygonStylePage::kIdHatchColour)->isEnabled(), k.bColour);
      for (int nId : {CRPolygonStylePage::kIdFilled, CRPolygonStylePage::kIdHatchLineType,
                      CRPolygonStylePage::kIdHatchThickness, CRPolygonStylePage::kIdSpacing})
        EXPECT_EQ(page.GetDlgItem(nId)->isEnabled(), k.bLines) << nId;
    }
    Ctrl<QComboBox>(page, CRPolygonStylePage::kIdPattern)->setCurrentIndex(9);
  });
}

}  // namespace
