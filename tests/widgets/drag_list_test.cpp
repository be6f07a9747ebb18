/*
 * Checks a list whose rows can be dragged, grouped, merged and split. Most tests work on the row
 * model CRDragRows alone, without a window, and compare its texts and row data after each
 * operation. The last test drives the list control through begin, over, drop and cancel calls and
 * watches the signals it sends. Row numbers shift after each change, so the numbers in a later
 * step refer to the list as the earlier steps left it.
 */
#include "widgets/drag_list.h"

#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace {

std::vector<std::string> Texts(const CRDragRows& rows) {
  std::vector<std::string> texts;
  for (const CRDragRows::CRow& row : rows.Rows()) texts.push_back(row.sText.str());
  return texts;
}

std::vector<int> Data(const CRDragRows& rows) {
  std::vector<int> data;
  for (const CRDragRows::CRow& row : rows.Rows()) data.push_back(row.nData);
  return data;
}

// Rows: A, B, G1 - m1, " - m2", " - m3", C, G2 - x, " - y"
CRDragRows Sample() {
  CRDragRows rows;
  // A leading "*" starts a group, whose members are sorted and whose first member shares the
  // head's row. A group without members gives no row. The rows are 0 A, 1 B, 2 to 4 G1, 5 C, 6 and
  // 7 G2, and the tests below count on these numbers.
  rows.vFill({"A", "B", "*G1;m3;m1;m2", "C", "*G2;y;x", "*Empty"});
  return rows;
}

TEST(DragRows, FillMakesRowsGroupsAndMergedRows) {
  CRDragRows rows;
  rows.vFill({"A", "B, C", "*G;zz;Ab;aa", "*Nothing", "D"});
  // The members are sorted with capitals before small letters, so "Ab" comes before "aa".
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"A", "B, C", "G - Ab", " - aa", " - zz", "D"}));
  // A plain row carries 1, a text with a comma 2 and a group head 3. Further members count up from
  // 101.
  EXPECT_EQ(Data(rows), (std::vector<int>{1, 2, 3, 101, 102, 1}));
}

TEST(DragRows, MovingRowsAndGroups) {
  struct Case {
    const char* name;
    int source, target;
    bool moved;
    std::vector<std::string> texts;
  };
  // Source and target are row numbers before the move, and target -1 means behind the last row. A
  // row dropped on a group member lands before that group's head: source 0 on target 4 puts A in
  // front of G1. Groups stay whole, whether they are dragged or dropped on. Cases that do not move
  // list no texts.
  const Case cases[] = {
      {"on itself", 1, 1, false, {}},
      {"member on its own head", 3, 2, false, {}},
      {"row down before C", 0, 5, true, {"B", "G1 - m1", " - m2", " - m3", "A", "C", "G2 - x", " - y"}},
      {"row up before A", 5, 0, true, {"C", "A", "B", "G1 - m1", " - m2", " - m3", "G2 - x", " - y"}},
      {"row to the end", 0, -1, true, {"B", "G1 - m1", " - m2", " - m3", "C", "G2 - x", " - y", "A"}},
      {"member drags its group", 4, 0, true, {"G1 - m1", " - m2", " - m3", "A", "B", "C", "G2 - x", " - y"}},
      {"into the middle of a group", 0, 4, true, {"B", "A", "G1 - m1", " - m2", " - m3", "C", "G2 - x", " - y"}},
      {"group down to the end", 2, -1, true, {"A", "B", "C", "G2 - x", " - y", "G1 - m1", " - m2", " - m3"}},
      {"group before another group", 2, 7, true, {"A", "B", "C", "G1 - m1", " - m2", " - m3", "G2 - x", " - y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRDragRows rows = Sample();
    const std::vector<std::string> before = Texts(rows);
    EXPECT_EQ(rows.bMove(c.source, c.target), c.moved);
    EXPECT_EQ(Texts(rows), c.moved ? c.texts : before);
  }
}

TEST(DragRows, MergingAndSplitting) {
  CRDragRows rows = Sample();
  // The target's text comes first and the dragged text follows, so "A" onto "B" reads "B, A".
  const auto merge = [](const CString& t, const CString& s) { return t + ", " + s; };
  // Heads, members, single rows and a row on itself are never merged.
  EXPECT_FALSE(rows.bMerge(0, 0, merge));
  EXPECT_FALSE(rows.bMerge(0, 2, merge));
  EXPECT_FALSE(rows.bMerge(3, 0, merge));
  // Inserting at 0 shifts the other rows down by one: A is now row 1 and B row 2. The new row
  // refuses a merge both as source and as target.
  rows.nInsertRowAt(0, "single");
  EXPECT_FALSE(rows.bMerge(0, 1, merge));
  EXPECT_FALSE(rows.bMerge(1, 0, merge));
  // "A" onto "B": one row "B, A" of a merged kind; split, it is two rows again.
  ASSERT_TRUE(rows.bMerge(1, 2, merge));
  EXPECT_EQ(rows.Row(1).sText.str(), "B, A");
  EXPECT_EQ(rows.Row(1).nData, kDragRowMerged);
  // The eight sample rows plus the inserted one make nine, and the merge takes one away.
  EXPECT_EQ(rows.nCount(), 8);
  rows.vSplitRow(1);
  EXPECT_EQ(Texts(rows)[1], "B");
  EXPECT_EQ(Texts(rows)[2], "A");
  EXPECT_EQ(rows.Row(2).nData, kDragRowPlain);
  // A merged text is cut at 255 characters.
  CRDragRows longRows;
  longRows.vFill({CString(std::string(200, 'x')), CString(std::string(200, 'y'))});
  // Target -1 stands for the last row here, row 1. The full text would have 200 + 2 + 200 = 402
  // characters.
  ASSERT_TRUE(longRows.bMerge(0, -1, merge));
  EXPECT_EQ(longRows.Row(0).sText.GetLength(), 255);
}

TEST(DragRows, RemovingAGroupReportsEveryRow) {
  CRDragRows rows = Sample();
  std::vector<int> reported;
  rows.vRemove(3, [&](int nRow) { reported.push_back(nRow); });  // a member: its whole group goes
  // The group's rows 2, 3 and 4 are reported as 2 three times, because each removal moves the next
  // one up. A receiver that drops the reported row from its own list each time stays in step.
  EXPECT_EQ(reported, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{"A", "B", "C", "G2 - x", " - y"}));
  reported.clear();
  rows.vRemove(1, [&](int nRow) { reported.push_back(nRow); });
  EXPECT_EQ(reported, (std::vector<int>{1}));
}

TEST(DragList, DropsNotifyTheParentAndEscapeChangesNothing) {
  TestQtApp();
  CRDragListCtrl list(nullptr, 1234);
  list.vFill({"A", "B", "*G;m1;m2", "C"});
  std::vector<std::pair<int, int>> removed;
  int nDrops = 0;
  QObject::connect(&list, &CRDragListCtrl::rowRemoved, [&](int id, int row) { removed.emplace_back(id, row); });
  QObject::connect(&list, &CRDragListCtrl::dropped, [&](int id, int code) {
    EXPECT_EQ(id, 1234);
    EXPECT_EQ(code, kNotifyDragDropped);
    ++nDrops;
  });

  // A cancelled drag and a drop of a row on itself both send no notice and leave the five rows
  // alone.
  list.vBeginDrag(1);
  list.vDragOver(0);
  list.vCancelDrag();
  list.vBeginDrag(1);
  list.vDrop(true, 1);  // on itself
  EXPECT_EQ(nDrops, 0);
  EXPECT_EQ(list.count(), 5);

  // Row 4 is C. After the drop the rows are C, A, B and the two rows of the group, now 3 and 4.
  list.vBeginDrag(4);
  list.vDrop(true, 0);
  EXPECT_EQ(nDrops, 1);
  CString text;
  list.vGetRowText(0, text);
  EXPECT_STREQ(text.c_str(), "C");
  EXPECT_EQ(list.item(0)->text(), "C");
  EXPECT_EQ(list.nGetFirstSelected(), 0);  // the moved row stays selected

  list.vBeginDrag(4);  // a member: its group leaves the list
  // A first argument of false is a drop outside the list, which removes what was dragged. Both
  // group rows are reported as 3, and the drop itself is still notified once.
  list.vDrop(false, -1);
  EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{1234, 3}, {1234, 3}}));
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(nDrops, 2);

  // With combining on, a drop merges instead of moving. The rows are C, A, B, so dragging row 1
  // onto row 2 joins A to B.
  list.vSetCombining(true);
  list.vBeginDrag(1);
  list.vDrop(true, 2);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(1)->text(), "B, A");
  EXPECT_EQ(list.nGetRowData(1), kDragRowMerged);
}

}  // namespace
