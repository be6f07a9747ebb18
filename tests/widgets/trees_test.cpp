/*
 * Sends synthetic mouse and key events, or direct calls, to the tree widgets and checks the
 * selection, the announced changes, the cell types and the INI text that result. Events go through
 * sendEvent, which returns after handling, so an expectation can follow its input at once. A test
 * that reads announced changes or drags must call vRecord before that input. The query tests write
 * INI keys, fill the tree from them, edit rows and collect them back, in that order.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ini.h"
#include "source_catalogue.h"
#include "widgets/multi_tree.h"
#include "widgets/tree_lists.h"
#include "widgets_fixture.h"

namespace {

// A tree of A, B (with children B1, B2), C, D.
class MultiTreeTest : public WidgetsTest {
 protected:
  // Each item gets a parent here, so the tree owns and deletes it; the raw pointers are for lookup
  // only.
  MultiTreeTest() {
    m_tree.resize(300, 400);
    m_a = new QTreeWidgetItem(&m_tree, QStringList{"A"});
    m_b = new QTreeWidgetItem(&m_tree, QStringList{"B"});
    m_b1 = new QTreeWidgetItem(m_b, QStringList{"B1"});
    m_b2 = new QTreeWidgetItem(m_b, QStringList{"B2"});
    m_c = new QTreeWidgetItem(&m_tree, QStringList{"C"});
    m_d = new QTreeWidgetItem(&m_tree, QStringList{"D"});
    m_b->setExpanded(true);
    m_tree.show();
  }
  // The point is in viewport coordinates, so mouse events go to the viewport and not to the tree.
  // A row hidden in a collapsed branch has no rectangle to click.
  QPoint Centre(QTreeWidgetItem* p) const { return m_tree.visualItemRect(p).center(); }
  void vMouse(QEvent::Type type, QTreeWidgetItem* p, Qt::KeyboardModifiers mods = Qt::NoModifier,
              Qt::MouseButton button = Qt::LeftButton, QPoint offset = QPoint()) {
    const QPoint pt = Centre(p) + offset;
    // The held buttons are the state after the event: none on a release, the button itself on a
    // press or move.
    QMouseEvent event(type, pt, m_tree.viewport()->mapToGlobal(pt), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, mods);
    QApplication::sendEvent(m_tree.viewport(), &event);
  }
  // Both events land on the same point, so no drag can start. The release is needed because a
  // press on a selected item is decided only then.
  void vClick(QTreeWidgetItem* p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    vMouse(QEvent::MouseButtonPress, p, mods);
    vMouse(QEvent::MouseButtonRelease, p, mods);
  }
  void vKey(int nKey, Qt::KeyboardModifiers mods) {
    QKeyEvent event(QEvent::KeyPress, nKey, mods);
    QApplication::sendEvent(&m_tree, &event);
  }
  // The chain runs in tree order, not click order: clicking C and then Shift+clicking B reads B,
  // B1, B2, C.
  std::vector<QString> Selected() const {
    std::vector<QString> names;
    for (QTreeWidgetItem* p = m_tree.hGetFirstSelected(); p; p = m_tree.hGetNextSelected(p))
      names.push_back(p->text(0));
    return names;
  }
  using Names = std::vector<QString>;
  // What the tree announced.
  struct CRChange {
    // 0 for a click; for an arrow key its code, such as 0x26 for Up.
    int nAction;
    QTreeWidgetItem* pOld;
    QTreeWidgetItem* pNew;
  };
  void vRecord() {
    QObject::connect(&m_tree, &CTreeCtrlEx::selChanged, [this](int n, QTreeWidgetItem* o, QTreeWidgetItem* w) {
      m_changes.push_back({n, o, w});
    });
    QObject::connect(&m_tree, &CTreeCtrlEx::beginDrag, [this](QTreeWidgetItem* p, QPoint) { m_drags.push_back(p); });
  }
  // Declared before m_tree and so destroyed after it: the connected lambdas never write to a dead
  // vector.
  std::vector<CRChange> m_changes;
  std::vector<QTreeWidgetItem*> m_drags;

  CTreeCtrlEx m_tree;
  QTreeWidgetItem *m_a, *m_b, *m_b1, *m_b2, *m_c, *m_d;
};

TEST_F(MultiTreeTest, ClickCtrlAndShiftFollowTheListRules) {
  vRecord();
  vClick(m_a);
  EXPECT_EQ(Selected(), (Names{"A"}));
  // The range runs over visible rows from the anchor A down to B1, so B2 just below stays out.
  vClick(m_b1, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Names{"A", "B", "B1"}));
  EXPECT_EQ(m_tree.pGetCaret(), m_b1);
  vClick(m_b, Qt::ControlModifier);  // Ctrl+click a selected item removes it
  EXPECT_EQ(Selected(), (Names{"A", "B1"}));
  vClick(m_d, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (Names{"A", "B1", "D"}));
  EXPECT_EQ(m_tree.nGetSelectedCount(), 3);
  // Every click selection is announced with the old caret and the clicked item.
  ASSERT_GE(m_changes.size(), 4u);
  EXPECT_EQ(m_changes.back().nAction, 0);
  // Ctrl+click took B out of the selection but still made it the caret, hence the old item here.
  EXPECT_EQ(m_changes.back().pOld, m_b);
  EXPECT_EQ(m_changes.back().pNew, m_d);
}

TEST_F(MultiTreeTest, ShiftClickAboveTheAnchorKeepsTheAnchor) {
  vClick(m_c);
  vClick(m_b, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Names{"B", "B1", "B2", "C"}));
  vClick(m_a, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Names{"A", "B", "B1", "B2", "C"}));
  // The range is rebuilt from the anchor C each time, so going below it drops A to B2 instead of
  // adding D to them.
  vClick(m_d, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Names{"C", "D"}));
  EXPECT_EQ(m_tree.pGetAnchor(), m_c);
}

TEST_F(MultiTreeTest, PressOnASelectedItemDecidesOnReleaseUnlessADragStarts) {
  vRecord();
  vClick(m_a);
  vClick(m_c, Qt::ShiftModifier);
  // Press and drag: the selection stays and a drag of the press item starts.
  vMouse(QEvent::MouseButtonPress, m_b);
  // Five pixels past the drag threshold: with a threshold of 10 the move is 15. It is horizontal,
  // so the pointer stays at the height of B's row.
  vMouse(QEvent::MouseMove, m_b, Qt::NoModifier, Qt::LeftButton, QPoint(QApplication::startDragDistance() + 5, 0));
  vMouse(QEvent::MouseButtonRelease, m_b);
  ASSERT_EQ(m_drags.size(), 1u);
  EXPECT_EQ(m_drags[0], m_b);
  EXPECT_EQ(Selected(), (Names{"A", "B", "B1", "B2", "C"}));
  // Press and release without moving: that item alone.
  vClick(m_b1);
  EXPECT_EQ(Selected(), (Names{"B1"}));
  EXPECT_EQ(m_drags.size(), 1u);
}

TEST_F(MultiTreeTest, CollapsingDeselectsTheBranchAndRightClickKeepsAMultipleSelection) {
  vClick(m_a);
  vClick(m_c, Qt::ShiftModifier);
  // B1 and B2 were in the range, so hiding them takes the selection from five items to three; the
  // chain and the count must agree.
  m_b->setExpanded(false);
  EXPECT_FALSE(m_b1->isSelected());
  EXPECT_EQ(Selected(), (Names{"A", "B", "C"}));
  EXPECT_EQ(m_tree.nGetSelectedCount(), 3);
  vMouse(QEvent::MouseButtonPress, m_d, Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(Selected(), (Names{"A", "B", "C"}));
  // With one item selected, a right click moves the caret there.
  vClick(m_a);
  vMouse(QEvent::MouseButtonPress, m_d, Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(m_tree.pGetCaret(), m_d);
  EXPECT_EQ(Selected(), (Names{"D"}));
}

TEST_F(MultiTreeTest, ShiftArrowsGrowAndShrinkTheRange) {
  vRecord();
  vClick(m_b);
  m_tree.setFocus();
  vKey(Qt::Key_Down, Qt::ShiftModifier);
  vKey(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Names{"B", "B1", "B2"}));
  // The caret goes back from B2 to B1 while the anchor stays at B, so the range loses its last
  // row.
  vKey(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Names{"B", "B1"}));
  EXPECT_EQ(m_changes.back().nAction, 0x26);
  // Without Shift the selection is the caret alone, moved.
  vKey(Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(Selected(), (Names{"B2"}));
  EXPECT_EQ(m_tree.pGetAnchor(), nullptr);
}

TEST_F(MultiTreeTest, SelectItemExAndClear) {
  EXPECT_TRUE(m_tree.bSelectItemEx(m_a, FALSE));
  EXPECT_TRUE(m_tree.bSelectItemEx(m_c, FALSE));
  EXPECT_EQ(Selected(), (Names{"A", "C"}));
  EXPECT_FALSE(m_tree.bSelectItemEx(m_c, TRUE));
  // With FALSE the call toggles: C was selected, so it is removed and no caret remains. With TRUE,
  // just above, the call on the selected C answers FALSE.
  EXPECT_TRUE(m_tree.bSelectItemEx(m_c, FALSE));
  EXPECT_EQ(m_tree.pGetCaret(), nullptr);
  EXPECT_EQ(Selected(), (Names{"A"}));
  m_tree.bSelectItemEx(m_d, FALSE);
  // TRUE spares D, the item selected last, and drops A; FALSE below empties the selection.
  m_tree.vClearSelection(TRUE);
  EXPECT_EQ(Selected(), (Names{"D"}));
  m_tree.vClearSelection(FALSE);
  EXPECT_TRUE(Selected().empty());
  // The ends of a range must be visible, so with B collapsed B1 to B2 is refused.
  m_b->setExpanded(false);
  EXPECT_FALSE(m_tree.bSelectRange(m_b1, m_b2));
}

// ---------------------------------------------------------------- tree lists

TEST(Comparison, ParsesTheLeadingSignAndDropsAllSigns) {
  // Code 1 is a leading '>', 2 a leading '<', 0 anything else. Blanks before the sign are skipped,
  // and a sign further in changes only the text: "1<2>" gives 0 and "12".
  const struct {
    const char* pszIn;
    int nCode;
    const char* pszOut;
  } cases[] = {{"  >2500", 1, "2500"}, {"<=3", 2, "3"},   {"=4", 0, "4"},
               {"12", 0, "12"},        {"1<2>", 0, "12"}, {"", 0, ""}};
  for (const auto& c : cases) {
    // The parser strips the signs from its argument in place, so each case needs a string of its
    // own.
    CString text = c.pszIn;
    EXPECT_EQ(nParseComparison(text), c.nCode) << c.pszIn;
    EXPECT_EQ(text, c.pszOut) << c.pszIn;
  }
}

class QueryTreeTest : public WidgetsTest {
 protected:
  void SetUp() override {
    // The base goes first: it points the INI path at the test's folder before anything is loaded.
    WidgetsTest::SetUp();
    vLoadSourceCatalogue();
  }
};

TEST_F(QueryTreeTest, QueriesRoundTripThroughTheIni) {
  // Keys count from 1 and queries from 0. The value is the check, a comma and the text.
  bWriteIniString("Query", "Query#3", "1,>2500", sIni().c_str());  // query 2 (kind 1)
  bWriteIniString("Query", "Query#13", "1,", sIni().c_str());      // query 12 (kind 0)
  bWriteIniString("Query", "Query#5", "0,a,b", sIni().c_str());    // a text with a comma
  CQueryTree tree;
  tree.vFillTree();
  // Only the first comma separates, so later ones stay in the text.
  EXPECT_EQ(tree.m_sText[4], "a,b");
  QTreeWidgetItem* pRow = tree.pQueryRow(2);
  ASSERT_TRUE(pRow);
  EXPECT_EQ(pRow->text(1).toStdString(), ">2500");
  EXPECT_EQ(pRow->checkState(0), Qt::Checked);
  EXPECT_EQ(CRTreeListBase::nGetCellType(pRow, 1), kCellQuery);
  EXPECT_EQ(CRTreeListBase::nGetCellType(tree.pQueryRow(12), 1), kCellNoEnter);
  // 28 query rows, all expanded, the first row current.
  int nRows = 0;
  // pQueryRow may answer null for a number without a row, so the rows are counted.
  for (int n = 0; n < CQueryTree::kQueryCount; ++n) nRows += tree.pQueryRow(n) ? 1 : 0;
  EXPECT_EQ(nRows, 28);
  EXPECT_TRUE(tree.pQueryRow(24)->parent()->isExpanded());
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));

  tree.pQueryRow(3)->setText(1, "<  7.5");
  tree.pQueryRow(3)->setCheckState(0, Qt::Checked);
  tree.pQueryRow(4)->setCheckState(0, Qt::Checked);
  tree.pQueryRow(4)->setText(1, ">=");  // nothing left: inactive
  // Fills the m_nActive, m_nCompare and m_dValue arrays and writes the rows back to the INI, so
  // both are read only after it.
  tree.vCollectQueries();
  EXPECT_EQ(tree.m_nActive[2], 1);
  EXPECT_EQ(tree.m_nCompare[2], 1);
  EXPECT_DOUBLE_EQ(tree.m_dValue[2], 2500.0);
  EXPECT_EQ(tree.m_nCompare[3], 2);
  EXPECT_DOUBLE_EQ(tree.m_dValue[3], 7.5);
  EXPECT_EQ(tree.m_nActive[4], 0);
  EXPECT_EQ(tree.m_nActive[12], 1);
  EXPECT_DOUBLE_EQ(tree.m_dValue[12], 1.0);  // a check row's value is its check
  EXPECT_EQ(tree.m_nActive[0], 0);
  // The INI keeps the text as typed, blanks and signs included; parsing affects only the arrays.
  // Thus query 4 is inactive yet still stored as checked with ">=".
  EXPECT_EQ(sIniValue("Query", "Query#4"), "1,<  7.5");
  EXPECT_EQ(sIniValue("Query", "Query#5"), "1,>=");
  EXPECT_EQ(sIniValue("Query", "Query#1"), "0,");
}

TEST_F(QueryTreeTest, FlexTreeCellsActByTheirType) {
  CFlexTree tree;
  tree.setColumnCount(3);
  tree.resize(400, 300);
  auto* pRow = new QTreeWidgetItem(&tree, QStringList{"T1", "Short", ""});
  CRTreeRowRecord record;
  // types[0] belongs to column 1 and types[1] to column 2; column 0 has no type, so a click there
  // answers 0.
  record.types[0] = kCellChoices;
  record.types[1] = kCellCheck;
  record.choices = {"Short", "A much longer choice"};
  CRTreeListBase::vSetRecord(pRow, record);
  // Gives the row something to expand: its icon is 1 collapsed and 0 expanded, while the childless
  // copy gets 2.
  auto* pChild = new QTreeWidgetItem(pRow, QStringList{"x"});
  (void)pChild;

  EXPECT_EQ(tree.nOnCellClick(pRow, 0), 0);
  EXPECT_EQ(tree.nOnCellClick(pRow, 2), kCellCheck);
  // The click must flip the record's flag and the visible check together.
  EXPECT_TRUE(CRTreeListBase::Record(pRow).bCellCheck);
  EXPECT_EQ(pRow->checkState(2), Qt::Checked);
  EXPECT_EQ(tree.nOnCellClick(pRow, 1), kCellChoices);
  ASSERT_TRUE(tree.pGetInPlaceList());
  // The list opens on the choice equal to the cell's text, "Short".
  EXPECT_EQ(tree.pGetInPlaceList()->currentIndex(), 0);
  EXPECT_EQ(tree.pGetInPlaceList()->count(), 2);

  // A copy has the record but no children.
  std::unique_ptr<QTreeWidgetItem> pCopy(CRTreeListBase::pCopyItemRecord(pRow));
  EXPECT_EQ(pCopy->text(1).toStdString(), "Short");
  EXPECT_EQ(CRTreeListBase::Record(pCopy.get()).choices.size(), 2);
  EXPECT_TRUE(CRTreeListBase::Record(pCopy.get()).bCellCheck);
  EXPECT_EQ(pCopy->childCount(), 0);
  EXPECT_EQ(CRTreeListBase::nGetRowIcon(pRow), 1);
  pRow->setExpanded(true);
  EXPECT_EQ(CRTreeListBase::nGetRowIcon(pRow), 0);
  EXPECT_EQ(CRTreeListBase::nGetRowIcon(pCopy.get()), 2);

  // Enter on a type-2 cell does nothing; on a choice cell it opens the list.
  record.types[0] = kCellNoEnter;
  auto* pPlain = new QTreeWidgetItem(&tree, QStringList{"T2", "v"});
  CRTreeListBase::vSetRecord(pPlain, record);
  tree.setCurrentItem(pPlain, 1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // A QPointer turns null if the old list is deleted, so a new list at the same address cannot
  // pass for the old one.
  QPointer<QComboBox> pOld = tree.pGetInPlaceList();
  QApplication::sendEvent(&tree, &enter);
  EXPECT_EQ(tree.pGetInPlaceList(), pOld);
  tree.setCurrentItem(pRow, 1);
  QApplication::sendEvent(&tree, &enter);
  EXPECT_NE(tree.pGetInPlaceList(), pOld);
}

}  // namespace
