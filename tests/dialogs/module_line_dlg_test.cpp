// The module lines' dialog: shared labels, switches and end points show,
// differing ones stay empty or indeterminate, the label field follows the
// automatic-label switch, and OK writes only what is determined or filled in.
#include <QCheckBox>
#include <QLineEdit>

#include "annotation/module_line.h"
#include "dialogs/module_line_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

// Runs the module-line dialog on two lines that agree in some values and differ in others, then
// compares the lines with what was entered. The constructor sets up these differences and puts
// both lines into the array that nRun passes to the dialog. Fields left empty and boxes left
// indeterminate must keep each line's own value, and a cancel must keep everything.
class ModuleLineDlgTest : public DialogTest {
 protected:
  // The start x values 0 and 0.005 lie within the tolerance of 0.01 and count as shared; the end y
  // values 5000 and 7000 do not.
  ModuleLineDlgTest() : m_a(&m_doc, CGPoint(0, 0), CGPoint(0, 5000)), m_b(&m_doc, CGPoint(0.005, 0), CGPoint(0, 7000)) {
    m_a.m_sLabel = "A";
    m_b.m_sLabel = "B";
    m_a.m_bAutoLabel = m_b.m_bAutoLabel = FALSE;
    m_a.m_bLabelStart = TRUE;
    m_b.m_bLabelStart = FALSE;
    m_lines.Add(&m_a);
    m_lines.Add(&m_b);
  }
  // The argument tells whether the project labels module lines automatically; when it is false,
  // the dialog disables the automatic-label switch.
  int nRun(bool bProjectAutoLabel) {
    CRModuleLineDlg dlg(m_lines, bProjectAutoLabel);
    return dlg.DoModal();
  }
  CRModuleLine m_a;
  CRModuleLine m_b;
  CObArray m_lines;
};

TEST_F(ModuleLineDlgTest, SharedValuesShowAndOkWritesOnlyWhatIsDetermined) {
  vThen([](CDialog& d) {
    EXPECT_TRUE(Item<QLineEdit>(d, CRModuleLineDlg::kIdLabel)->text().isEmpty()) << "labels differ";
    EXPECT_TRUE(Item<QLineEdit>(d, CRModuleLineDlg::kIdLabel)->isEnabled()) << "both are labelled by hand";
    EXPECT_EQ(Item<QCheckBox>(d, CRModuleLineDlg::kIdLabelStart)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Item<QLineEdit>(d, CRModuleLineDlg::kIdStartX)->text(), "0") << "within 0.01 is shared";
    EXPECT_TRUE(Item<QLineEdit>(d, CRModuleLineDlg::kIdEndY)->text().isEmpty());
    // Switched on and off again: this shows the label field following the switch and ends with it
    // enabled, so the G typed next is taken by both lines.
    Item<QCheckBox>(d, CRModuleLineDlg::kIdAutoLabel)->setCheckState(Qt::Checked);
    EXPECT_FALSE(Item<QLineEdit>(d, CRModuleLineDlg::kIdLabel)->isEnabled())
        << "an automatically labelled line takes no typed label";
    Item<QCheckBox>(d, CRModuleLineDlg::kIdAutoLabel)->setCheckState(Qt::Unchecked);
    Item<QLineEdit>(d, CRModuleLineDlg::kIdLabel)->setText("G");
    Item<QLineEdit>(d, CRModuleLineDlg::kIdEndY)->setText("9000");
  });
  EXPECT_EQ(nRun(true), IDOK);
  EXPECT_EQ(m_a.m_sLabel, "G");
  EXPECT_EQ(m_b.m_sLabel, "G");
  EXPECT_EQ(m_a.m_bLabelStart, TRUE);
  EXPECT_EQ(m_b.m_bLabelStart, FALSE) << "an indeterminate box changes nothing";
  EXPECT_DOUBLE_EQ(m_a.m_pntEnd.y, 9000.0);
  EXPECT_DOUBLE_EQ(m_b.m_pntEnd.y, 9000.0);
}

// The label is changed before cancelling, so a dialog that wrote while typing would be caught.
TEST_F(ModuleLineDlgTest, WithoutTheProjectsLabellingTheSwitchIsOffLimitsAndCancelKeepsAll) {
  vThen(
      [](CDialog& d) {
        EXPECT_FALSE(Item<QCheckBox>(d, CRModuleLineDlg::kIdAutoLabel)->isEnabled());
        EXPECT_TRUE(Item<QLineEdit>(d, CRModuleLineDlg::kIdLabel)->isEnabled());
        Item<QLineEdit>(d, CRModuleLineDlg::kIdLabel)->setText("Q");
      },
      IDCANCEL);
  EXPECT_EQ(nRun(false), IDCANCEL);
  EXPECT_EQ(m_a.m_sLabel, "A");
  EXPECT_EQ(m_b.m_sLabel, "B");
}

}  // namespace
