/*
 * Checks the grid widget through its own calls and through the Qt model and delegate under it. The
 * grid counts columns and rows from 1 and takes the column first, while model indexes count from 0
 * and take the row first, so index(0, 1) is column 2 of row 1. Numbers, checks and combo choices
 * are turned into cell texts when written and read back out of them. A test that loads its own
 * string catalogue has the source one put back afterwards.
 */
#include "widgets/spread.h"

#include <QComboBox>
#include <QStyleOptionViewItem>
#include <memory>

#include "platform/resources.h"
#include "source_catalogue.h"
#include "widgets_fixture.h"

namespace {

class SpreadTest : public WidgetsTest {
 protected:
  SpreadTest() {
    m_grid.resize(600, 300);
    m_grid.vSetMaxRows(20);
  }
  void TearDown() override {
    if (m_bCatalogueLoaded) {
      vLoadSourceCatalogue();
    }
    WidgetsTest::TearDown();
  }
  void vLoadCatalogue(const std::string& text) {
    ASSERT_TRUE(bLoadCatalogue(CString(m_dir.Write("grid.lang", text))));
    m_bCatalogueLoaded = true;
  }
  double dWidth(int nCol) const {
    double d = -1;
    EXPECT_TRUE(m_grid.bGetColWidth(nCol, d));
    return d;
  }

  // A widget member is built before SetUp runs, so the QApplication must exist by the time the
  // base class is constructed.
  CGSpread m_grid;
  bool m_bCatalogueLoaded = false;
};

TEST_F(SpreadTest, HeaderTextSplitsAtEveryBar) {
  const CGSpreadCol cols[3] = {{0.3f, kSpreadEditLeft, 20}, {0.3f, kSpreadEditRight, 8}, {0.4f, 0x20, 0}};
  // The bar at the end opens a third, empty title. A list with fewer titles, like Name below,
  // leaves the titles of the other columns alone.
  m_grid.vSetupColumns(cols, 3, "Width|Height|", FALSE);
  EXPECT_EQ(m_grid.nGetMaxCols(), 3);
  EXPECT_EQ(m_grid.sGetCellText(1, kSpreadHeaderRow), "Width");
  EXPECT_EQ(m_grid.sGetCellText(2, kSpreadHeaderRow), "Height");
  EXPECT_EQ(m_grid.sGetCellText(3, kSpreadHeaderRow), "");
  m_grid.vSetColumnHeaders("Name");
  EXPECT_EQ(m_grid.sGetCellText(1, kSpreadHeaderRow), "Name");
  EXPECT_EQ(m_grid.sGetCellText(2, kSpreadHeaderRow), "Height");
  // Each column got the type of its code; widths share the grid.
  EXPECT_EQ(m_grid.Model().CellType(1, 5).eKind, CGSpreadCellType::kEdit);
  EXPECT_EQ(m_grid.Model().CellType(1, 5).nMaxLength, 20);
  EXPECT_TRUE(m_grid.Model().CellType(2, 5).bRight);
  EXPECT_EQ(m_grid.Model().CellType(3, 5).eKind, CGSpreadCellType::kText);
  EXPECT_NEAR(dWidth(3) / dWidth(1), 0.4 / 0.3, 1e-6);
  EXPECT_FALSE(m_grid.Model().flags(m_grid.Model().index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(SpreadTest, NumbersAndChecksAreWrittenAsTexts) {
  m_grid.vSetMaxCols(2);
  m_grid.vSetCellDouble(1, 1, 3.14159, 2);
  EXPECT_EQ(m_grid.sGetCellText(1, 1), "3.14");
  m_grid.vSetCellDouble(1, 2, 3.14159, 0);
  EXPECT_EQ(m_grid.sGetCellText(1, 2), "3");
  m_grid.vSetCellInt(2, 1, -42);
  EXPECT_EQ(m_grid.nGetCellInt(2, 1), -42);
  // The number comes back from the text, so decimals dropped at writing are gone: 3.14159 reads as
  // 3.14.
  EXPECT_DOUBLE_EQ(m_grid.dGetCellDouble(1, 1), 3.14);
  EXPECT_EQ(m_grid.nGetCellInt(2, 3), 0);  // empty cell
  EXPECT_DOUBLE_EQ(m_grid.dGetCellDouble(2, 3), 0.0);

  m_grid.vSetCheckColumn(2, TRUE);
  // States are held between 0 and 2: -1 is written as 0 and 5 as 2.
  m_grid.vSetCheck(2, 1, -1);
  EXPECT_EQ(m_grid.sGetCellText(2, 1), "0");
  m_grid.vSetCheck(2, 2, 5);
  EXPECT_EQ(m_grid.sGetCellText(2, 2), "2");
  // The grid's 2 is the partly checked state and its 1 the checked one. Qt numbers them the other
  // way round, PartiallyChecked 1 and Checked 2, so the model has to translate and a raw number
  // must not be passed through.
  EXPECT_EQ(m_grid.Model().data(m_grid.Model().index(1, 1), Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
  // A click on a cell goes through the model and reads back with nGetCellInt.
  m_grid.Model().setData(m_grid.Model().index(0, 1), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(m_grid.nGetCellInt(2, 1), 1);
  // A long text comes back whole.
  const CString longText(CString::XCHAR('x'), 5000);
  m_grid.vSetTextCell(1, 3, longText, 0);
  EXPECT_EQ(m_grid.sGetCellText(1, 3), longText);
  // Outside the grid: nothing written, nothing read.
  m_grid.vSetCellInt(3, 1, 7);
  m_grid.vSetCellInt(1, 21, 7);
  EXPECT_EQ(m_grid.sGetCellText(3, 1), "");
}

TEST_F(SpreadTest, FitGivesTheShareOfHiddenColumnsToTheShownOnes) {
  const CGSpreadCol cols[4] = {{0.25f, 0, 0}, {0.25f, 0, 0}, {0.25f, 0, 0}, {0.25f, 0, 0}};
  m_grid.vSetupColumns(cols, 4, "a|b|c|d", FALSE);
  const double dBefore = dWidth(1);
  m_grid.vShowColumn(2, 0);
  m_grid.vFitColumns(cols, 4, nullptr, TRUE);
  EXPECT_EQ(dWidth(2), 0.0);
  // The hidden column's 0.25 plus 0.0016 is divided among the three shown columns: 0.25 + 0.2516 /
  // 3 is about 0.3339, or 1.335 times the width before.
  const double dShare = 0.25 + (0.25 + 0.0016) / 3;
  EXPECT_NEAR(dWidth(1), dWidth(3), 1e-9);
  EXPECT_NEAR(dWidth(4), dWidth(3), 1e-9);
  // The same grid width both times, so the ratio tells the share.
  EXPECT_NEAR(dWidth(1) / dBefore, dShare / 0.25, 0.02);
  EXPECT_EQ(m_grid.sGetCellText(1, kSpreadHeaderRow), "a");
}

TEST_F(SpreadTest, HiddenColumnKeepsTheWidthItHadWhenFirstHidden) {
  m_grid.vSetMaxCols(3);
  m_grid.vSetColWidth(2, 12.37);
  m_grid.vShowColumn(2, 0);
  long nStored = 0;
  ASSERT_TRUE(m_grid.bGetColUserData(2, nStored));
  // Hiding stores the width in tenths in the column's user data, cut off and not rounded: 12.37
  // becomes 123, so showing the column gives 12.3.
  EXPECT_EQ(nStored, 123);
  EXPECT_TRUE(m_grid.isColumnHidden(1));
  m_grid.vShowColumn(2, 1);
  EXPECT_FALSE(m_grid.isColumnHidden(1));
  EXPECT_DOUBLE_EQ(dWidth(2), 12.3);
  // The stored 123 is not replaced when the column is hidden again, so the 20.0 set here is lost.
  m_grid.vSetColWidth(2, 20.0);
  m_grid.vShowColumn(2, 0);
  m_grid.vShowColumn(2, 1);
  EXPECT_DOUBLE_EQ(dWidth(2), 12.3);
  m_grid.vShowColumn(2, 7);  // other modes do nothing
  EXPECT_FALSE(m_grid.isColumnHidden(1));
}

TEST_F(SpreadTest, ComboItemsCarryTheirDataBehindTheLastBar) {
  // Entry 700 holds the number of items and the entries after it the items. Data is what follows
  // the last bar, so a|b|Cx has the data Cx and Blue has none.
  vLoadCatalogue("700\t3\n701\tRed | 7\n702\tBlue\n703\ta|b|Cx\n");
  m_grid.vSetMaxCols(2);
  m_grid.vSetComboColumn(1, 700);
  EXPECT_EQ(m_grid.nGetComboSel(1, 4), -1);
  EXPECT_EQ(m_grid.nGetComboItemData(1, 4, 0), 7);
  CString data = "untouched";
  // Without data the text form returns false and leaves its argument alone; the number form
  // returns 0, which a caller cannot tell from a real 0.
  EXPECT_FALSE(m_grid.bGetComboItemData(1, 4, 1, data));
  EXPECT_EQ(data, "untouched");
  EXPECT_EQ(m_grid.nGetComboItemData(1, 4, 1), 0);
  ASSERT_TRUE(m_grid.bGetComboItemData(1, 4, 2, data));
  EXPECT_EQ(data, "Cx");
  // Letter case does not count in the search. A search without a match returns -1 and keeps the
  // item selected before.
  EXPECT_EQ(m_grid.nSelectComboData(1, 4, "cX"), 2);
  EXPECT_EQ(m_grid.nGetComboSel(1, 4), 2);
  EXPECT_EQ(m_grid.nSelectComboData(1, 4, "none"), -1);
  EXPECT_EQ(m_grid.nGetComboSel(1, 4), 2);
  EXPECT_EQ(m_grid.nSelectComboData(1, 5, 7), 0);
  EXPECT_EQ(m_grid.nGetComboSelData(1, 5), 7);
  // The cell shows the label of its item.
  EXPECT_EQ(m_grid.Model().data(m_grid.Model().index(4, 0), Qt::DisplayRole).toString().toStdString(), "Red ");
  // An empty count adds nothing.
  m_grid.vSetComboCell(2, 1, 799);
  EXPECT_EQ(m_grid.nSelectComboData(2, 1, "7"), -1);
}

TEST_F(SpreadTest, AnEditableComboTakesATypedTextAndAChosenItemWithItsData) {
  m_grid.vSetMaxCols(2);
  CGSpreadCellType type = CGSpreadCellType::Combo();
  type.bEditable = true;
  type.pItems->push_back("Own|0");
  type.pItems->push_back("50|50");
  m_grid.Model().vSetCellType(1, 1, type);
  m_grid.Model().vSetCellType(1, 2, CGSpreadCellType::Combo());
  m_grid.Model().pTypeAt(1, 2)->pItems->push_back("Own|0");
  // Row 1 is editable and row 2 is not. Typed text goes into the cell as it is, a chosen item goes
  // in with its data (50|50), and row 2, which takes no typing, keeps Own|0.
  const struct {
    int nRow;
    QString sTyped;  // empty: the second item chosen
    CString sCell;
  } cases[] = {{1, "75", "75"}, {1, "", "50|50"}, {2, "75", "Own|0"}};
  for (const auto& c : cases) {
    m_grid.Model().vSetText(1, c.nRow, "Own|0");
    const QModelIndex index = m_grid.Model().index(c.nRow - 1, 0);
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> pEditor(m_grid.itemDelegate()->createEditor(&m_grid, option, index));
    auto* pCombo = qobject_cast<QComboBox*>(pEditor.get());
    ASSERT_NE(pCombo, nullptr);
    m_grid.itemDelegate()->setEditorData(pCombo, index);
    EXPECT_EQ(pCombo->currentIndex(), 0);
    if (c.sTyped.isEmpty())
      pCombo->setCurrentIndex(1 < pCombo->count() ? 1 : 0);
    else if (pCombo->isEditable())
      pCombo->setEditText(c.sTyped);
    m_grid.itemDelegate()->setModelData(pCombo, &m_grid.Model(), index);
    EXPECT_EQ(m_grid.Model().sGetText(1, c.nRow), c.sCell) << c.nRow << " " << c.sTyped.toStdString();
  }
  // A typed text shows again in the editor.
  const QModelIndex index = m_grid.Model().index(0, 0);
  m_grid.Model().vSetText(1, 1, "75");
  QStyleOptionViewItem option;
  std::unique_ptr<QWidget> pEditor(m_grid.itemDelegate()->createEditor(&m_grid, option, index));
  auto* pCombo = qobject_cast<QComboBox*>(pEditor.get());
  m_grid.itemDelegate()->setEditorData(pCombo, index);
  EXPECT_EQ(pCombo->currentText(), QString("75"));
}

TEST_F(SpreadTest, MarkedColumnsAndShownCellsAtTheEdges) {
  m_grid.vSetMaxCols(5);
  const int marked[2] = {2, 4};
  // FALSE colours the listed columns blue and TRUE black; an unlisted column gets no colour of its
  // own.
  EXPECT_FALSE(m_grid.bMarkColumns(FALSE, marked, 2));
  EXPECT_EQ(m_grid.Model().data(m_grid.Model().index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_FALSE(m_grid.Model().data(m_grid.Model().index(0, 2), Qt::ForegroundRole).isValid());
  EXPECT_EQ(m_grid.nGetGridSwitch(), 1);
  EXPECT_TRUE(m_grid.bMarkColumns(TRUE, marked, 2));
  EXPECT_EQ(m_grid.Model().data(m_grid.Model().index(0, 3), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));

  m_grid.vShowColumn(1, 0);
  m_grid.vShowColumn(5, 0);
  // Columns 1 and 5 are hidden and 4 is locked in all rows. The locked column is passed over
  // though it is shown, so the first cell is in column 2 and the last in column 3.
  m_grid.Model().vSetLock(4, kSpreadAll, true);
  EXPECT_TRUE(m_grid.bIsFirstShownCell(2, 1));
  EXPECT_FALSE(m_grid.bIsFirstShownCell(3, 1));
  EXPECT_TRUE(m_grid.bIsLastShownCell(3, 1));
  EXPECT_FALSE(m_grid.bIsLastShownCell(2, 1));
}

TEST_F(SpreadTest, HeaderRowHeightScales) {
  m_grid.vSetMaxCols(2);
  const double dBefore = m_grid.dGetRowHeight(kSpreadHeaderRow);
  m_grid.vScaleRowHeight(kSpreadHeaderRow, 2.0);
  EXPECT_NEAR(m_grid.dGetRowHeight(kSpreadHeaderRow), 2 * dBefore, 1.0);
}

TEST_F(SpreadTest, TenThousandRowsFillAndReadBack) {
  m_grid.vSetMaxCols(4);
  m_grid.vSetMaxRows(10000);
  // The value r * 10 + c differs for every cell, as c stays below 10, so a mixed-up cell would
  // show: row 9999, column 3 holds 99993.
  for (int r = 1; r <= 10000; ++r)
    for (int c = 1; c <= 4; ++c) m_grid.vSetCellInt(c, r, r * 10 + c);
  m_grid.scrollToBottom();
  EXPECT_EQ(m_grid.nGetCellInt(3, 9999), 99993);
  EXPECT_EQ(m_grid.Model().rowCount(), 10000);
}

}  // namespace
