// The extended-selection list: ranges from the anchor, Control switching one
// item, selecting one item past the end, and the current item of a multiple
// selection.
#include "dialogs/list_box_ex.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/qt_app.h"

namespace {

std::vector<int> Selected(const CListBoxEx& list) {
  std::vector<int> out;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) out.push_back(i);
  return out;
}

class ListBoxExTest : public ::testing::Test {
 protected:
  // The list needs the application before it is made.
  ListBoxExTest() : m_pList((TestQtApp(), std::make_unique<CListBoxEx>())), m_list(*m_pList) {
    for (int i = 0; i < 7; ++i) m_list.addItem(QString::number(i));
  }
  std::unique_ptr<CListBoxEx> m_pList;
  CListBoxEx& m_list;
};

TEST_F(ListBoxExTest, ShiftClicksSelectRangesFromTheAnchor) {
  m_list.vClick(2, false, false);
  m_list.vClick(5, false, true);
  EXPECT_EQ(Selected(m_list), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(m_list.nGetAnchor(), 5);
  m_list.vClick(3, false, true);
  EXPECT_EQ(Selected(m_list), (std::vector<int>{3, 4, 5})) << "from the new anchor, either way";
  m_list.vClick(6, true, false);
  EXPECT_EQ(Selected(m_list), (std::vector<int>{3, 4, 5, 6}));
  m_list.vClick(4, true, false);
  EXPECT_EQ(Selected(m_list), (std::vector<int>{3, 5, 6})) << "Control switches one item";
  EXPECT_EQ(m_list.nGetAnchor(), 4);
  m_list.vClick(-1, false, false);
  EXPECT_EQ(Selected(m_list), (std::vector<int>{3, 5, 6})) << "outside the items nothing changes";
}

TEST_F(ListBoxExTest, SelectOnlyAndTheCurrentItem) {
  struct Case {
    int nIndex, nSelected;
  };
  for (const Case& c : {Case{3, 3}, Case{7, 6}, Case{0, 0}}) {
    m_list.vSelectOnly(c.nIndex);
    EXPECT_EQ(Selected(m_list), (std::vector<int>{c.nSelected})) << c.nIndex;
    EXPECT_EQ(m_list.nGetAnchor(), c.nSelected);
    EXPECT_EQ(m_list.nGetCurrent(), c.nSelected);
  }
  m_list.vClick(1, false, false);
  m_list.vClick(4, true, false);
  m_list.vClick(2, true, false);
  m_list.vClick(2, true, false);  // the anchor on an unselected item
  EXPECT_EQ(m_list.nGetCurrent(), 4) << "the highest selected item";
  m_list.clearSelection();
  EXPECT_EQ(m_list.nGetCurrent(), -1);
}

}  // namespace
