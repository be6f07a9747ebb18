// The floor opening sheet run by a script over two floor openings: shared
// values show and untouched ones stay, S2 follows S1 while asked to, the
// loads-on switch rules the load fields, and the calculation works the loads
// out of the area loads.
#include <QRadioButton>

#include "dialogs/floor_opening_sheet.h"
#include "dialogs_support.h"
#include "walls/opening.h"
#include "walls/wall_services.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// The openings are edited through nProperties, which reaches the sheet by way of the registered
// service. The fixture therefore puts its own sheet in that place for the length of a test.
class FloorOpeningSheetTest : public DialogTest {
 protected:
  FloorOpeningSheetTest() {
    m_pOld = TRService<CRFloorOpeningDialogServices>::Set(&m_sheet);
    for (CRFloorOpening* o : {&m_a, &m_b}) {
      o->vSetDoc(&m_doc);
      o->m_dWidth = 1200;
      o->m_dLength = 1200;
      // Width and length are assigned straight to the fields, so the outline has to be built
      // afterwards to match them.
      o->vBuildOutline();
      o->m_bInfillLoad = true;
      o->vSetLoadCorner(1);
    }
    // The only value in which the two openings differ: the offset of side S1 is 80 here and 50 on
    // the other one. Index 0 is S1, index 1 is S2.
    m_b.m_dLoadOffset[0] = 80;
    m_sel.Add(&m_a);
    m_sel.Add(&m_b);
  }
  // The earlier service goes back before the members are destroyed; otherwise the registration
  // would keep pointing at a sheet that no longer exists.
  ~FloorOpeningSheetTest() override { TRService<CRFloorOpeningDialogServices>::Set(m_pOld); }
  template <class T>
  static T* PageItem(CDialog& dlg, int nPage, int nId) {
    auto& sheet = static_cast<CPropertySheet&>(dlg);
    // Each lookup brings its page to the front, so a script may switch between pages from line to
    // line.
    sheet.SetActivePage(nPage);
    T* p = qobject_cast<T*>(sheet.GetPage(nPage)->GetDlgItem(nId));
    EXPECT_NE(p, nullptr) << "page " << nPage << " control " << nId;
    return p;
  }
  // Imitates a user's typing: the old text is selected and removed, then the new text inserted.
  // editingFinished is emitted by hand because the script neither presses Enter nor moves the
  // focus away.
  static void vType(QLineEdit* p, const QString& text) {
    p->setFocus();
    p->selectAll();
    p->del();
    p->insert(text);
    p->editingFinished();
  }

  CRFloorOpeningPropertySheet m_sheet;
  CRFloorOpeningDialogServices* m_pOld = nullptr;
  CRFloorOpening m_a;
  CRFloorOpening m_b;
  CObArray m_sel;
};

TEST_F(FloorOpeningSheetTest, ADifferingOffsetShowsEmptyAndStaysWhileOthersAreWritten) {
  vThen([](CDialog& dlg) {
    EXPECT_EQ(PageItem<QLineEdit>(dlg, 0, CRFloorOpeningDlg::kIdWidth)->text(), "1200");
    EXPECT_TRUE(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdOffset1)->text().isEmpty());
    EXPECT_EQ(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of1)->text(), "147.6");
    EXPECT_FALSE(PageItem<QCheckBox>(dlg, 1, CRFloorOpeningLoadDlg::kIdSame)->isChecked())
        << "S1's offset is not shown, so S2 cannot be seen to equal it";
    EXPECT_TRUE(PageItem<QRadioButton>(dlg, 1, CRFloorOpeningLoadDlg::kIdCorner3 + 1)->isChecked()) << "corner 1";
    vType(PageItem<QLineEdit>(dlg, 0, CRFloorOpeningDlg::kIdLength), "1500");
    // The buttons are not in the order of the corner numbers: the first stands for corner 3 and
    // the second for corner 1. Choosing the first therefore stores 3.
    PageItem<QRadioButton>(dlg, 1, CRFloorOpeningLoadDlg::kIdCorner3)->setChecked(true);
  });
  EXPECT_TRUE(m_a.nProperties(&m_sel));
  EXPECT_EQ(m_a.m_dLoadOffset[0], 50);
  EXPECT_EQ(m_b.m_dLoadOffset[0], 80);
  EXPECT_EQ(m_b.m_dLength, 1500);
  // The far corner moving to 1500 shows that the outline was rebuilt from the new length, not just
  // the number stored.
  EXPECT_NEAR(m_b.pntGetCorner(2).y, 1500, 1e-9);
  EXPECT_EQ(m_a.m_nLoadCorner, 3) << "the first radio button is corner 3";
  EXPECT_EQ(m_b.m_nLoadCorner, 3);
}

TEST_F(FloorOpeningSheetTest, S2FollowsS1WhileAskedAndTheLoadsOnSwitchRulesTheFields) {
  CObArray one;
  one.Add(&m_a);
  vThen([](CDialog& dlg) {
    auto* pSame = PageItem<QCheckBox>(dlg, 1, CRFloorOpeningLoadDlg::kIdSame);
    EXPECT_TRUE(pSame->isChecked()) << "both sides were worked out alike";
    EXPECT_FALSE(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of2)->isEnabled());
    vType(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of1), "200");
    EXPECT_EQ(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of2)->text(), "200");
    pSame->click();
    EXPECT_TRUE(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of2)->isEnabled());
    vType(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of2), "250");
    auto* pOn = PageItem<QCheckBox>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoadsOn);
    // The switch closes the fields of both sides, even though S2 has just been released from S1.
    pOn->click();
    EXPECT_FALSE(pOn->isChecked());
    EXPECT_FALSE(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of1)->isEnabled());
    EXPECT_FALSE(PageItem<QLineEdit>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoad1Of2)->isEnabled());
  });
  EXPECT_TRUE(m_a.nProperties(&one));
  // Turning the loads off does not discard what was typed before: 200 and 250 are both written,
  // only the infill load is off.
  EXPECT_EQ(m_a.m_dLoad1[0], 200);
  EXPECT_EQ(m_a.m_dLoad1[1], 250);
  EXPECT_FALSE(m_a.bGetInfillLoad());
  EXPECT_EQ(m_doc.nGetCommonShort(129), 0) << "the last loads-on choice is kept";
}

// The loads-on choice is kept in the openings' own project, not in the
// current one.
TEST_F(FloorOpeningSheetTest, TheLoadsOnChoiceGoesToTheOpeningsProject) {
  CVogDoc project;
  // Both projects start at 1, so the one that holds 0 afterwards is the one the sheet wrote to.
  project.vSetCommonShort(129, 1);
  m_doc.vSetCommonShort(129, 1);
  m_a.vSetDoc(&project);
  CObArray one;
  one.Add(&m_a);
  vThen([](CDialog& dlg) { PageItem<QCheckBox>(dlg, 1, CRFloorOpeningLoadDlg::kIdLoadsOn)->click(); });
  EXPECT_TRUE(m_a.nProperties(&one));
  EXPECT_EQ(project.nGetCommonShort(129), 0);
  EXPECT_EQ(m_doc.nGetCommonShort(129), 1) << "the current project is untouched";
  // The local project is destroyed when the test ends, but the opening belongs to the fixture and
  // lives on, so it must be pointed back to the fixture's project first.
  m_a.vSetDoc(&m_doc);
}

TEST_F(FloorOpeningSheetTest, TheCalculationWorksTheLoadsOutOfTheAreaLoads) {
  CRFloorOpeningCalcLoad calc(&m_a, 0);
  // Fills the fields without a modal run, so the test can set texts and read the results directly.
  calc.bInitialize();
  EXPECT_EQ(calc.GetDlgItemText(CRFloorOpeningCalcLoad::kIdResult1), "147.6");
  EXPECT_EQ(calc.GetDlgItemText(CRFloorOpeningCalcLoad::kIdResult2), "540");
  // The second result is proportional to the span: 1200 gives 540, so 2400 gives 1080. It is
  // recalculated as soon as the text changes.
  calc.SetDlgItemText(CRFloorOpeningCalcLoad::kIdSpan, "2400");
  EXPECT_EQ(calc.GetDlgItemText(CRFloorOpeningCalcLoad::kIdResult2), "1080");
  calc.SetDlgItemText(CRFloorOpeningCalcLoad::kIdSideLength, "abc");
  EXPECT_EQ(calc.GetDlgItemText(CRFloorOpeningCalcLoad::kIdResult1), "0") << "no number counts as 0";
  // Puts a valid number back before OK, so that the dialog is not closed on the unreadable text.
  calc.SetDlgItemText(CRFloorOpeningCalcLoad::kIdSideLength, "1200");
  calc.OnCommand(IDOK);
  EXPECT_EQ(m_a.m_dSpan[0], 2400);
  EXPECT_EQ(m_a.m_dSpan[1], 1200) << "only the side it was asked for";
}

TEST_F(FloorOpeningSheetTest, CancelLeavesTheOpeningsAsTheyWere) {
  // The typed width is finished like a real edit, yet it stays in the sheet: after Cancel both
  // openings still have 1200.
  vThen([](CDialog& dlg) { vType(PageItem<QLineEdit>(dlg, 0, CRFloorOpeningDlg::kIdWidth), "3000"); }, IDCANCEL);
  EXPECT_FALSE(m_a.nProperties(&m_sel));
  EXPECT_EQ(m_a.m_dWidth, 1200);
  EXPECT_EQ(m_b.m_dWidth, 1200);
}

}  // namespace
