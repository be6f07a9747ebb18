// The roof sections' dialog: shared values show, differing ones stay empty or
// indeterminate, the limit fields follow their check boxes, and OK writes
// only what is determined or filled in.
#include <QCheckBox>
#include <QLineEdit>

#include "annotation/roof_section.h"
#include "dialogs/section_line_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

// Two sections that agree in some values and differ in others are edited by one dialog. Each step
// given to vThen runs inside DoModal, so its first checks see the values as the constructor set
// them.
class SectionLineDlgTest : public DialogTest {
 protected:
  // The start points differ by 0.05 in x, which still counts as shared, while the end points
  // differ by 3000. The y values are equal.
  SectionLineDlgTest() : m_a(CGPoint(0, 0), CGPoint(0, 5000)), m_b(CGPoint(0.05, 0), CGPoint(3000, 5000)) {
    m_a.m_sName = "A";
    m_b.m_sName = "B";
    m_a.m_Limits.bUpper = m_b.m_Limits.bUpper = TRUE;
    m_a.m_Limits.dUpper = 3000;
    m_b.m_Limits.dUpper = 3000.05;
    m_a.m_bMarkEnd = TRUE;
    m_b.m_bMarkEnd = FALSE;
    // The array holds pointers to the two members, so what OK writes can be read from m_a and m_b
    // directly.
    m_sections.Add(&m_a);
    m_sections.Add(&m_b);
  }
  int nRun() {
    // Each run builds a new dialog, which reads the sections as the previous run left them.
    CRSectionLineDlg dlg(m_sections);
    return dlg.DoModal();
  }
  CRRoofSection m_a;
  CRRoofSection m_b;
  CObArray m_sections;
};

TEST_F(SectionLineDlgTest, SharedValuesShowAndOkWritesOnlyWhatIsDetermined) {
  vThen([](CDialog& d) {
    EXPECT_TRUE(Item<QLineEdit>(d, CRSectionLineDlg::kIdName)->text().isEmpty()) << "names differ";
    EXPECT_EQ(Item<QCheckBox>(d, CRSectionLineDlg::kIdUpper)->checkState(), Qt::Checked);
    EXPECT_EQ(Item<QLineEdit>(d, CRSectionLineDlg::kIdUpperValue)->text(), "3000") << "within 0.1 is shared";
    EXPECT_TRUE(Item<QLineEdit>(d, CRSectionLineDlg::kIdUpperValue)->isEnabled());
    EXPECT_FALSE(Item<QLineEdit>(d, CRSectionLineDlg::kIdLowerValue)->isEnabled()) << "the lower limit is off";
    EXPECT_EQ(Item<QCheckBox>(d, CRSectionLineDlg::kIdMarkEnd)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Item<QLineEdit>(d, CRSectionLineDlg::kIdStartX)->text(), "0");
    EXPECT_TRUE(Item<QLineEdit>(d, CRSectionLineDlg::kIdEndX)->text().isEmpty());
    // Ticking the box enables its value field at once, before OK, so the limit can be typed in the
    // same visit.
    Item<QCheckBox>(d, CRSectionLineDlg::kIdLower)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Item<QLineEdit>(d, CRSectionLineDlg::kIdLowerValue)->isEnabled());
    Item<QLineEdit>(d, CRSectionLineDlg::kIdLowerValue)->setText("-200");
    // This replaces the shared 5000; the end x stays empty and must not be written.
    Item<QLineEdit>(d, CRSectionLineDlg::kIdEndY)->setText("7000");
  });
  EXPECT_EQ(nRun(), IDOK);
  EXPECT_EQ(m_a.m_sName, "A");
  EXPECT_EQ(m_b.m_sName, "B") << "an empty name changes none";
  EXPECT_TRUE(m_a.m_Limits.bLower && m_b.m_Limits.bLower);
  EXPECT_DOUBLE_EQ(m_b.m_Limits.dLower, -200.0);
  // The second section's 3000.05 becomes 3000: the shared display value replaces small differences
  // on OK.
  EXPECT_DOUBLE_EQ(m_b.m_Limits.dUpper, 3000.0) << "a shown value is written to every section";
  EXPECT_EQ(m_a.m_bMarkEnd, TRUE);
  EXPECT_EQ(m_b.m_bMarkEnd, FALSE) << "an indeterminate box changes nothing";
  EXPECT_DOUBLE_EQ(m_a.m_pntEnd.y, 7000.0);
  EXPECT_DOUBLE_EQ(m_b.m_pntEnd.y, 7000.0);
  // The empty end x was skipped, so this section keeps its own.
  EXPECT_DOUBLE_EQ(m_b.m_pntEnd.x, 3000.0);
}

TEST_F(SectionLineDlgTest, ANameIsAtMostSixLettersAndCancelChangesNothing) {
  vThen(
      [](CDialog& d) {
        auto* pName = Item<QLineEdit>(d, CRSectionLineDlg::kIdName);
        EXPECT_EQ(pName->maxLength(), 6);
        pName->setText("Z");
      },
      IDCANCEL);
  EXPECT_EQ(nRun(), IDCANCEL);
  EXPECT_EQ(m_a.m_sName, "A");
  // After the cancelled run the same entry is confirmed. A filled name goes to both sections,
  // although their names differed before.
  vThen([](CDialog& d) { Item<QLineEdit>(d, CRSectionLineDlg::kIdName)->setText("Z"); });
  EXPECT_EQ(nRun(), IDOK);
  EXPECT_EQ(m_a.m_sName, "Z");
  EXPECT_EQ(m_b.m_sName, "Z");
}

}  // namespace
