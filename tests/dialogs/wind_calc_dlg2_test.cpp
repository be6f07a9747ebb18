// The Eurocode and DIN wind calculator: the category list with the
// Eurocodes' category 0 on top, the orography factor open for D6 only, the
// German codes' zones with their reference pressures, the second reference
// height, and a calculation without a number refused with OK disabled.
#include <QAbstractButton>
#include <QComboBox>
#include <cmath>
#include <cstdlib>

#include "dialogs/wind_calc_dlg2.h"
#include "dialogs_support.h"
#include "loads/wind_settings.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class WindCalcDlg2Test : public DialogTest {
 protected:
  // Initializes the dialog without running it modally, so the tests work on its controls and call
  // its handlers directly. The project height of 12000 appears as 12 in the height field.
  std::unique_ptr<CWindCalcDlg2> Open(int nCode, bool bSecond = false) {
    auto p = std::make_unique<CWindCalcDlg2>(m_settings, nCode, nullptr, 12000, bSecond);
    p->bInitialize();
    return p;
  }
  // setText does not emit editingFinished, so it is emitted by hand to make the dialog
  // recalculate.
  static void vType(CParsedEdit* p, const char* psz) {
    p->setText(QString(psz));
    emit p->editingFinished();
  }
  static double dShown(CParsedEdit* p) { return std::atof(p->sGetText().c_str()); }

  // Handed to the dialog, which writes the accepted values back into it in OnOK.
  CRWindSettings m_settings;
};

}  // namespace

TEST(MixedProfiles, PressuresOfTheGermanProfiles) {
  // Category 0 at 20 m gives 1.7 * 390 * (20 / 10)^0.37, about 857. Category 2 is expected as
  // plain pressures instead of multiples of dQref. A height of 51, a category of 3 and a reference
  // pressure of 0 are refused.
  struct Case {
    int nCategory;
    double dQref, dHeight, dExpected;
    bool bOk;
  } cases[] = {
      {0, 390, 5, 1.5 * 390, true}, {0, 390, 20, 1.7 * 390 * std::pow(2.0, 0.37), true},
      {1, 320, 4, 1.8 * 320, true}, {1, 320, 10, 2.3 * 320, true},
      {2, 560, 1, 1100, true},      {2, 560, 10, 1500, true},
      {0, 390, 51, 0, false},       {3, 390, 10, 0, false},
      {0, 0, 10, 0, false},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that a refusal is seen to set the result to 0.
    double d = -1;
    EXPECT_EQ(bCalcMixedProfilePressure(c.nCategory, c.dQref, c.dHeight, d), c.bOk);
    EXPECT_NEAR(d, c.dExpected, 1e-9) << c.nCategory << " " << c.dHeight;
  }
  EXPECT_EQ(dZoneReferencePressure(2), 470);
  // An index beyond the zones gives 0.
  EXPECT_EQ(dZoneReferencePressure(4), 0);
}

TEST_F(WindCalcDlg2Test, EurocodesPutCategoryZeroOnTopAndFixTheOrographyFactor) {
  m_settings.nCategory = -1;
  auto dlg = Open(101);
  ASSERT_EQ(dlg->m_pCategory->count(), 5);
  EXPECT_EQ(dlg->m_pCategory->currentIndex(), 0) << "category 0 stored as -1";
  EXPECT_EQ(dlg->nGetCategory(), -1);
  EXPECT_FALSE(dlg->m_pC0->isEnabled());
  EXPECT_EQ(dShown(dlg->m_pC0), 1);
  EXPECT_TRUE(dlg->m_pZone->isHidden());
  EXPECT_NEAR(dShown(dlg->m_pHeight), 12, 1e-9) << "no height set: the project's";

  // Category II, vb 24, 10 m: kr 0.19, ln(10 / 0.05), six times the turbulence.
  dlg->m_pCategory->setCurrentIndex(2);
  vType(dlg->m_pHeight, "10");
  const double l = std::log(10 / 0.05);
  // In numbers: l is ln 200, about 5.298, so 0.19 * l is about 1.007, and the result is about
  // 2.132 * 360 * 1.013, or 778.
  const double q = (1 + 6 / l) * 0.625 * 24 * 24 * (0.19 * l) * (0.19 * l);
  EXPECT_NEAR(dShown(dlg->m_pResult), q, 0.001);
  EXPECT_TRUE(dlg->m_pOk->isEnabled());
  EXPECT_EQ(dlg->m_pOk->text().toStdString(), "OK") << "the buttons say what they do";
  dlg->OnOK();
  // The list runs one ahead of the stored number: entry 0 is -1, so entry 2 is stored as 1.
  EXPECT_EQ(m_settings.nCategory, 1);
  EXPECT_NEAR(m_settings.dHeight, 10, 1e-6);
}

TEST_F(WindCalcDlg2Test, OtherCodesStartAtTheFirstCategoryAndD6OpensTheOrographyFactor) {
  // These codes have no entry for a negative category, so the list falls back to its first.
  m_settings.nCategory = -3;
  auto dlg = Open(14);
  ASSERT_EQ(dlg->m_pCategory->count(), 4);
  EXPECT_EQ(dlg->m_pCategory->currentIndex(), 0);
  EXPECT_TRUE(dlg->m_pC0->isEnabled());
  // An orography factor of 0 gives no number: refused, OK off.
  vType(dlg->m_pC0, "0");
  EXPECT_FALSE(dlg->m_pOk->isEnabled());
  EXPECT_EQ(dlg->m_pResult->sGetText(), CString("No result: check the values"));
  // Called directly, past the disabled button, so OnOK itself has to refuse; the stored factor
  // stays 1.
  dlg->OnOK();
  EXPECT_EQ(m_settings.dC0, 1) << "nothing taken over";
  vType(dlg->m_pC0, "1.1");
  EXPECT_TRUE(dlg->m_pOk->isEnabled());
}

TEST_F(WindCalcDlg2Test, GermanCodesChooseAZoneAndKeepTheFirstHeight) {
  m_settings.dHeight = 8;
  m_settings.dHeight2 = 15;
  auto dlg = Open(13, true);
  EXPECT_TRUE(dlg->m_pVb->isHidden());
  EXPECT_EQ(dlg->m_pCategory->count(), 3);
  EXPECT_NEAR(dShown(dlg->m_pHeight), 15, 1e-9) << "the second height";
  // Under this code the field that holds the orography factor elsewhere shows the zone's reference
  // pressure.
  EXPECT_NEAR(dShown(dlg->m_pC0), 320, 1e-9) << "zone 1";
  dlg->m_pZone->setCurrentIndex(2);
  // The script calls the zone handler itself after changing the index; the pressure then goes from
  // 320 to 470 and the result to 1.7 * 470 * (15 / 10)^0.37, about 928.
  dlg->vOnZone();
  EXPECT_NEAR(dShown(dlg->m_pC0), 470, 1e-9);
  EXPECT_NEAR(dShown(dlg->m_pResult), 1.7 * 470 * std::pow(1.5, 0.37), 0.001);
  vType(dlg->m_pHeight, "12");
  dlg->OnOK();
  EXPECT_NEAR(m_settings.dHeight2, 12, 1e-6);
  EXPECT_NEAR(m_settings.dHeight, 8, 1e-6) << "the first height keeps its value";
  EXPECT_EQ(m_settings.nZone, 2);
  EXPECT_EQ(m_settings.nMixCategory, 0);
}
