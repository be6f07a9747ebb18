// The load-area sheet: shared values of several areas, fields left empty
// leaving every area as it was, and the grid of a single area writing the
// vertex flags and the values of each case (a bad cell refusing OK whole).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/load_area_dlg.h"
#include "dialogs_support.h"
#include "loads/load_area.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Opens the load-area sheet on one or two areas built by vShape and compares the areas afterwards
// with what the script entered. Two areas exercise the merging of shared values; a single area
// brings up the grid, whose rows stand for the vertex flags and the load cases. nRun hands the
// areas to the dialog by pointer, so the results are read straight from m_a and m_b. Input that is
// refused has to leave the whole area unchanged, not just the bad field.
class LoadAreaDlgTest : public DialogTest {
 protected:
  // An area with four vertices and two load cases.
  static void vShape(CRLoadArea& a, const CString& sName, double dStep) {
    // Vertices are added to those already there, whereas flags and cases are cleared first. An
    // area shaped again must have its vertices removed beforehand.
    for (const auto& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(0, 3000)}) a.m_aVertices.Add(p);
    a.m_abVertexSet.RemoveAll();
    // Flags the first vertex alone; the grid test relies on this when it hides the columns without
    // values.
    for (int i = 0; i < 4; ++i) a.m_abVertexSet.Add(i == 0 ? 1 : 0);
    a.m_aCases.clear();
    a.m_aCases.emplace_back("Snow", 1, 4);
    a.m_aCases.emplace_back("Dead", 2, 4);
    a.m_aCases[0].m_adValues[0] = 1.5;
    a.m_sName = sName;
    a.m_dStep = dStep;
  }
  // Leaving b null runs the sheet on a single area, the condition under which the grid appears.
  static int nRun(CRLoadArea* a, CRLoadArea* b = nullptr) {
    CObArray areas;
    areas.Add(a);
    if (b) areas.Add(b);
    CRLoadAreaDlg dlg(areas);
    return dlg.DoModal();
  }
  CRLoadArea m_a;
  CRLoadArea m_b;
};

}  // namespace

// The steps 100 and 100.05 differ by 0.05 and so show as one value, while names and levels differ
// and show as empty. Only the step is typed, so 250 reaches both areas and the rest stays as it
// was in each.
TEST_F(LoadAreaDlgTest, TwoAreasShowOnlyWhatTheyShareAndKeepWhatIsLeftEmpty) {
  vShape(m_a, "A1", 100);
  vShape(m_b, "A2", 100.05);
  m_a.m_nLevel = 1;
  m_b.m_nLevel = 2;
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRLoadAreaDlg&>(d);
    dlg.SetActivePage(0);
    EXPECT_FALSE(dlg.LoadPage().bHasGrid()) << "no grid for two areas";
    EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdName))->text().isEmpty())
        << "the names differ";
    auto* pStep = static_cast<CParsedEdit*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdStep));
    double dStep = 0;
    EXPECT_TRUE(pStep->bGetValue(dStep)) << "steps within 0.1 count as the same";
    EXPECT_NEAR(dStep, 100, 0.1);
    // Index -1 is Qt's state for no selection; on OK it must not be taken for a level.
    EXPECT_EQ(static_cast<QComboBox*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdLevel))->currentIndex(), -1);
    pStep->setText("250");
  });
  ASSERT_EQ(nRun(&m_a, &m_b), IDOK);
  EXPECT_EQ(m_a.m_sName, "A1");
  EXPECT_EQ(m_b.m_sName, "A2");
  EXPECT_EQ(m_a.m_nLevel, 1);
  EXPECT_EQ(m_b.m_nLevel, 2);
  EXPECT_DOUBLE_EQ(m_a.m_dStep, 250);
  EXPECT_DOUBLE_EQ(m_b.m_dStep, 250);
}

TEST_F(LoadAreaDlgTest, TheGridWritesTheVertexFlagsAndTheCaseValues) {
  vShape(m_a, "A1", 100);
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRLoadAreaDlg&>(d);
    dlg.SetActivePage(0);
    ASSERT_TRUE(dlg.LoadPage().bHasGrid());
    QTableWidget* g = dlg.LoadPage().pGrid();
    // One label column plus four vertices gives 5 columns, and one flag row plus two load cases
    // gives 3 rows. Vertex i therefore stands in column i + 1 and case k in row k + 1.
    ASSERT_EQ(g->columnCount(), 5);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(1, 0)->text(), "Snow");
    EXPECT_EQ(g->item(1, 1)->text(), "1.5");
    // Hiding the vertices without values leaves column 1 (the flagged vertex) only.
    auto* pHide = static_cast<QCheckBox*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdHideVertices));
    pHide->setChecked(true);
    // Called directly after setChecked, which does not emit clicked.
    dlg.LoadPage().OnHideVertices();
    EXPECT_FALSE(g->isColumnHidden(1));
    EXPECT_TRUE(g->isColumnHidden(2));
    pHide->setChecked(false);
    dlg.LoadPage().OnHideVertices();
    EXPECT_FALSE(g->isColumnHidden(2));
    // Vertex 3 flagged with a value; vertex 1 unflagged keeps its value.
    g->item(0, 3)->setCheckState(Qt::Checked);
    // The handler takes the cell as column, then row, both counted from 1: the flag in row 0,
    // column 3 is passed as (4, 1).
    dlg.LoadPage().OnGridButton(4, 1);
    g->item(0, 1)->setCheckState(Qt::Unchecked);
    dlg.LoadPage().OnGridButton(2, 1);
    // Row 2, column 3 is the second case at the third vertex, found below as
    // m_aCases[1].m_adValues[2]. The comma is accepted as a decimal sign and gives 0.75.
    g->item(2, 3)->setText("0,75");
  });
  ASSERT_EQ(nRun(&m_a), IDOK);
  EXPECT_EQ(m_a.m_abVertexSet[0], 0);
  EXPECT_EQ(m_a.m_abVertexSet[2], 1);
  EXPECT_DOUBLE_EQ(m_a.m_aCases[0].m_adValues[0], 1.5);
  EXPECT_DOUBLE_EQ(m_a.m_aCases[1].m_adValues[2], 0.75);
}

// Each case also enters a valid new name. If the fields were written one after another until the
// bad one, the name would become B7; it has to stay A1.
TEST_F(LoadAreaDlgTest, BadInputIsRefusedInPlaceAndNothingIsWritten) {
  struct Case {
    const char* pszWhat;
    std::function<void(CRLoadAreaDlg&)> edit;
  };
  const Case cases[] = {{"a cell that is no number",
                         [](CRLoadAreaDlg& dlg) {
                           dlg.LoadPage().pGrid()->item(1, 2)->setText("x");
                           static_cast<QLineEdit*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdName))->setText("B7");
                         }},
                        {"a step of nothing", [](CRLoadAreaDlg& dlg) {
                           static_cast<CParsedEdit*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdStep))->setText("0");
                           static_cast<QLineEdit*>(dlg.GetDlgItem(CRLoadAreaDlg::kIdName))->setText("B7");
                         }}};
  for (const Case& c : cases) {
    vShape(m_a, "A1", 100);
    bool bStillOpen = false;
    vThen(
        [&](CDialog& d) {
          auto& dlg = static_cast<CRLoadAreaDlg&>(d);
          dlg.SetActivePage(0);
          c.edit(dlg);
          dlg.OnCommand(IDOK);
          // Read before the dialog is cancelled, because afterwards it could no longer tell
          // whether OK was refused.
          bStillOpen = dlg.bIsOpen();
        },
        IDCANCEL);
    EXPECT_EQ(nRun(&m_a), IDCANCEL) << c.pszWhat;
    EXPECT_TRUE(bStillOpen) << c.pszWhat;
    EXPECT_EQ(m_a.m_sName, "A1") << c.pszWhat;
    EXPECT_DOUBLE_EQ(m_a.m_dStep, 100) << c.pszWhat;
    // vShape only adds vertices, so without this the second case would start with eight instead of
    // four.
    m_a.m_aVertices.RemoveAll();
  }
}
