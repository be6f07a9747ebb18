// The pricing page in the truss property sheet: made for every selection,
// and reached by the sheet's query of a new design configuration, which
// rebuilds its treatment list and keeps the treatment chosen when the new
// list holds it (else it shows none, and names the number it had).
#include <QComboBox>
#include <QLabel>

#include "dialogs/dialogs_support.h"
#include "dialogs/prefs/pref_pricing.h"
#include "dialogs/truss_sheet/truss_sheet.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

using dlgtest::DialogTest;

class TrussPricingSheetTest : public DialogTest {
 protected:
  TrussPricingSheetTest() {
    m_doc.SetPathName((m_folder / "house.vgp").c_str(), false);
    m_doc.vSetCommonShort(227, 1);  // the project's own quote file
    vWriteTreatments(3);
  }
  void vWriteTreatments(int n) {
    std::string s = "[TREATMENT]\r\nCOUNT=" + std::to_string(n) + "\r\n";
    for (int i = 1; i <= n; ++i) s += "Treat_" + std::to_string(i) + "=Kind " + std::to_string(i) + "\r\n";
    m_folder.Write("QUOT.dat", s);
  }
  CTempFolder m_folder;
};

TEST_F(TrussPricingSheetTest, ANewDesignConfigurationRebuildsTheTreatments) {
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  t->m_sMark = "A";
  t->m_nTreat = 3;
  m_doc.pGetTrussAr()->Add(t);
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({t});
  sheet.vBuildPages();
  auto* pPage = dynamic_cast<CRTrussPricingDlg*>(sheet.pGetPageOf(ETrussPage::kPricing));
  ASSERT_NE(pPage, nullptr);
  pPage->bInitialize();
  ASSERT_EQ(pPage->m_pTreatment->count(), 5);
  EXPECT_EQ(pPage->m_pTreatment->currentIndex(), 4);

  vWriteTreatments(4);
  sheet.m_data.nQuerySiblings(nullptr, kTrussQueryDesignConfig, 2);
  EXPECT_EQ(pPage->m_pTreatment->count(), 6);
  EXPECT_EQ(pPage->m_pTreatment->currentIndex(), 4) << "treatment 3 is still offered";

  vWriteTreatments(1);
  sheet.m_data.nQuerySiblings(nullptr, kTrussQueryDesignConfig, 2);
  EXPECT_EQ(pPage->m_pTreatment->count(), 3);
  EXPECT_EQ(pPage->m_pTreatment->currentIndex(), -1) << "never another treatment in its place";
  EXPECT_FALSE(pPage->m_pTreatmentNote->isHidden());
  pPage->OnOK();
  EXPECT_EQ(t->m_nTreat, 3);
}

}  // namespace
