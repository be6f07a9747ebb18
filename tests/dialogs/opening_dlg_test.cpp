// The opening dialog run by a script: only shared values show, untouched
// ones stay, the method rules the variant and new-marks controls, a size that
// is no number is refused, and the choices become the next opening's.
#include <QRadioButton>

#include "dialogs/opening_dlg.h"
#include "dialogs/roof_height_dlg.h"
#include "dialogs_support.h"
#include "walls/opening.h"

namespace {

using dlgtest::DialogTest;

// Holds two openings of one project, selected together. The selection stores pointers to the
// fixture's own members, so a test can read the results straight from m_a and m_b once the dialog
// has closed.
class OpeningDlgTest : public DialogTest {
 protected:
  OpeningDlgTest() {
    for (CROpening* o : {&m_a, &m_b}) {
      o->vSetDoc(&m_doc);
      o->m_dWidth = 1200;
      o->m_dLength = 800;
      o->vBuildOutline();
    }
    // From here the two disagree on width (1200 and 1500) and on trimmers but still share the
    // length 800, so one selection covers both mixed and agreed values.
    m_b.m_dWidth = 1500;
    m_b.m_bTrimmers = false;
    m_sel.Add(&m_a);
    m_sel.Add(&m_b);
  }
  CROpening m_a;
  CROpening m_b;
  CObArray m_sel;
};

TEST_F(OpeningDlgTest, SharedValuesShowAndUntouchedOnesStay) {
  m_doc.vSetCommonShort(134, 5);
  // The step has to be queued before nProperties, which runs the dialog modally. It acts on the
  // open dialog, which is then closed with OK.
  vThen([](CDialog& dlg) {
    EXPECT_TRUE(Item<QLineEdit>(dlg, CROpeningDlg::kIdWidth)->text().isEmpty());
    EXPECT_EQ(Item<QLineEdit>(dlg, CROpeningDlg::kIdLength)->text(), "800.0");
    EXPECT_EQ(Item<QCheckBox>(dlg, CROpeningDlg::kIdTrimmers)->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(Item<QRadioButton>(dlg, CROpeningDlg::kIdMethodDouble)->isChecked());
  });
  EXPECT_TRUE(m_a.nProperties(&m_sel));
  // The width field was blank at OK, so each opening keeps its own width instead of taking the
  // other's.
  EXPECT_EQ(m_a.m_dWidth, 1200);
  EXPECT_EQ(m_b.m_dWidth, 1500);
  EXPECT_TRUE(m_a.m_bTrimmers);
  EXPECT_FALSE(m_b.m_bTrimmers);
  EXPECT_EQ(m_doc.nGetCommonShort(134), 5);
}

TEST_F(OpeningDlgTest, TheMethodRulesTheVariantAndNewMarks) {
  vThen([](CDialog& dlg) {
    auto* pDlg = static_cast<CROpeningDlg*>(&dlg);
    // New openings work on both chord sides: trimming offers new marks only
    // on one side.
    EXPECT_TRUE(Item<QRadioButton>(dlg, CROpeningDlg::kIdSideTop + 2)->isChecked());
    // setChecked emits no clicked signal, and the enabled states are read only after an explicit
    // vUpdateControls.
    Item<QRadioButton>(dlg, CROpeningDlg::kIdMethodTrim)->setChecked(true);
    pDlg->vUpdateControls();
    EXPECT_FALSE(Item<QCheckBox>(dlg, CROpeningDlg::kIdNewMarks)->isEnabled());
    Item<QRadioButton>(dlg, CROpeningDlg::kIdSideTop)->setChecked(true);
    pDlg->vUpdateControls();
    EXPECT_FALSE(Item<QRadioButton>(dlg, CROpeningDlg::kIdVariant0)->isEnabled());
    EXPECT_FALSE(Item<QCheckBox>(dlg, CROpeningDlg::kIdMoveToEdges)->isEnabled());
    EXPECT_TRUE(Item<QCheckBox>(dlg, CROpeningDlg::kIdNewMarks)->isEnabled());
    // Going back to both sides must disable the box again, so the state has to follow the current
    // choice in both directions.
    Item<QRadioButton>(dlg, CROpeningDlg::kIdSideTop + 2)->setChecked(true);
    pDlg->vUpdateControls();
    EXPECT_FALSE(Item<QCheckBox>(dlg, CROpeningDlg::kIdNewMarks)->isEnabled());
    // Infill lifts both limits: variants can be chosen, and new marks are offered although both
    // sides are still selected.
    Item<QRadioButton>(dlg, CROpeningDlg::kIdMethodInfill)->setChecked(true);
    Item<QRadioButton>(dlg, CROpeningDlg::kIdVariant0 + 2)->setChecked(true);
    pDlg->vUpdateControls();
    EXPECT_TRUE(Item<QRadioButton>(dlg, CROpeningDlg::kIdVariant0)->isEnabled());
    EXPECT_TRUE(Item<QCheckBox>(dlg, CROpeningDlg::kIdNewMarks)->isEnabled());
    // Infill, top chords, variant 2 chosen.
    Item<QRadioButton>(dlg, CROpeningDlg::kIdSideTop)->setChecked(true);
    // This replaces the third variant checked above. The button's offset from kIdVariant0 is the
    // stored value, so m_nVariant becomes 1.
    Item<QRadioButton>(dlg, CROpeningDlg::kIdVariant0 + 1)->setChecked(true);
  });
  EXPECT_TRUE(m_a.nProperties(&m_sel));
  // nProperties was called on m_a, so checking m_b shows that the choices reach the whole
  // selection.
  EXPECT_EQ(m_b.m_nMethod, 2);
  EXPECT_EQ(m_b.m_nSide, 0);
  EXPECT_EQ(m_b.m_nVariant, 1);
  const CROpening next(&m_doc, CGPoint(0, 0), 0);
  EXPECT_EQ(next.m_nMethod, 2);
  EXPECT_EQ(next.m_nSide, 0);
  EXPECT_EQ(next.m_nVariant, 1);
}

TEST_F(OpeningDlgTest, ASizeThatIsNoNumberIsRefused) {
  vThen([this](CDialog& dlg) {
    Item<QLineEdit>(dlg, CROpeningDlg::kIdLength)->setText("abc");
    // A refused OK leaves the dialog open, so the same step can look at the message and then
    // correct the field for the closing OK.
    dlg.OnCommand(IDOK);
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_OPENING_BAD_SIZE));
    EXPECT_EQ(m_a.m_dLength, 800) << "nothing written while refused";
    Item<QLineEdit>(dlg, CROpeningDlg::kIdLength)->setText("950");
  });
  EXPECT_TRUE(m_a.nProperties(&m_sel));
  EXPECT_EQ(m_a.m_dLength, 950);
  EXPECT_EQ(m_b.m_dLength, 950);
  // Corner 2 lies at y = length, so 950 here shows that the outline was rebuilt and not just the
  // number stored.
  EXPECT_NEAR(m_b.pntGetCorner(2).y, 950, 1e-9) << "every edited outline follows";
}

TEST_F(OpeningDlgTest, ANegativeSizeIsKeptAndAZeroOneRefused) {
  // A mirrored opening, or one clicked out to the left, has a negative length.
  m_a.m_dLength = m_b.m_dLength = -600;
  vThen([this](CDialog& dlg) {
    Item<QLineEdit>(dlg, CROpeningDlg::kIdWidth)->setText("0");
    dlg.OnCommand(IDOK);
    ASSERT_EQ(m_messages.Records().size(), 1u) << "no size at all";
    // The widths differ, so a blank field means "leave as is" and the closing OK passes, with the
    // length of -600 accepted.
    Item<QLineEdit>(dlg, CROpeningDlg::kIdWidth)->setText("");
  });
  EXPECT_TRUE(m_a.nProperties(&m_sel));
  EXPECT_EQ(m_a.m_dLength, -600);
  EXPECT_EQ(m_b.m_dLength, -600);
}

TEST_F(OpeningDlgTest, RoofHeightCalculators) {
  {
    CRRoofHeightDlg dlg(&m_doc, 0, 0);
    dlg.m_dPitch = 45;
    dlg.m_dBase = 2500;
    // No modal loop runs here: the members are set first, OnInitDialog takes them up, and each
    // setText updates the result.
    dlg.OnInitDialog();
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdDistance)->setText("200");
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdThickness)->setText("100");
    // Base + distance x tan(pitch) + thickness / cos(pitch): 2500 + 200 x 1 + 100 / 0.7071 =
    // 2841.42.
    EXPECT_EQ(Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdResult)->text(), "2841.42");
  }
  {
    // Only pitch and thickness count in mode 1.
    CRRoofHeightDlg dlg(&m_doc, 0, 1);
    dlg.m_dBase = 2500;
    dlg.OnInitDialog();
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdPitch)->setText("60");
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdThickness)->setText("100");
    // 100 / cos(60) = 200; the base of 2500 stays out of it.
    EXPECT_EQ(Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdResult)->text(), "200");
  }
  // Slots 34 and 35 supply this calculator's starting distance and base.
  m_doc.vSetCommonDouble(34, 200);
  m_doc.vSetCommonDouble(35, 2500);
  {
    CRRoofHeightAbsDlg dlg(&m_doc);
    dlg.m_dPitch = 45;
    dlg.OnInitDialog();
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdThickness)->setText("100");
    // Here the distance is subtracted: 2500 - 200 + 141.42 = 2441.42. With base 3000 it becomes
    // 2941.42.
    EXPECT_EQ(Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdResult)->text(), "2441.42");
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdBase)->setText("3000");
    EXPECT_EQ(m_doc.dGetCommonDouble(35), 2500) << "kept only on OK";
    dlg.OnCommand(IDOK);
    EXPECT_EQ(m_doc.dGetCommonDouble(35), 3000);
    EXPECT_EQ(dlg.m_sResult, "2941.42");
  }
  {
    // The calculator reads and keeps the values of the project it is given,
    // not of the current one.
    CVogDoc project;
    // With distance and thickness both 0 the result is the base alone, so 1000 can only come from
    // this project; m_doc holds 3000 by now.
    project.vSetCommonDouble(34, 0);
    project.vSetCommonDouble(35, 1000);
    CRRoofHeightAbsDlg dlg(&project);
    dlg.m_dPitch = 45;
    dlg.OnInitDialog();
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdThickness)->setText("0");
    EXPECT_EQ(Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdResult)->text(), "1000");
    Item<QLineEdit>(dlg, CRRoofHeightBaseDlg::kIdBase)->setText("1500");
    dlg.OnCommand(IDOK);
    EXPECT_EQ(project.dGetCommonDouble(35), 1500);
    EXPECT_EQ(m_doc.dGetCommonDouble(35), 3000) << "the current project is untouched";
  }
}

}  // namespace
