/*
 * Checks child windows that reopen as the last one was left, combo boxes filled from catalogue
 * strings, and small control and pointer helpers. A closing child window writes its show command
 * to the ini, and the next first child reads it. The combo tests load a small catalogue of their
 * own and put the usual one back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>

#include "platform/dc_record.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "widgets/child_frame.h"
#include "widgets/control_utils.h"
#include "widgets/window_utils.h"
#include "widgets_fixture.h"

namespace {

class CTestChild : public CGMaxChildWnd {
 public:
  CTestChild() {
    m_sIniSection = "ChildInfo";
    m_sIniKey = "State";
    setWidget(new QWidget);
    // Qt must not free the window on close, because the test deletes it itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
};

class ChildFrameTest : public WidgetsTest {};

TEST_F(ChildFrameTest, FirstChildOpensAsTheLastWasLeft) {
  QMdiArea area;
  area.resize(800, 600);
  {
    auto* pFirst = new CTestChild;
    area.addSubWindow(pFirst);
    // The normal state asked for here gives way to the first-child rule.
    pFirst->ActivateFrame(SW_SHOWNORMAL);
    // Nothing stored: maximised.
    EXPECT_TRUE(pFirst->isMaximized());
    pFirst->showNormal();
    pFirst->close();
    EXPECT_EQ(sIniValue("ChildInfo", "State"), "1");
    delete pFirst;
  }
  auto* pNext = new CTestChild;
  area.addSubWindow(pNext);
  pNext->ActivateFrame(-1);
  EXPECT_FALSE(pNext->isMaximized());
  EXPECT_FALSE(pNext->isMinimized());
}

TEST(ChildFrameRules, ShowCommands) {
  EXPECT_EQ(nShowCommandOf(Qt::WindowMaximized), SW_SHOWMAXIMIZED);
  // Minimised wins when both flags are set.
  EXPECT_EQ(nShowCommandOf(Qt::WindowMinimized | Qt::WindowMaximized), SW_SHOWMINIMIZED);
  EXPECT_EQ(nShowCommandOf(Qt::WindowNoState), SW_SHOWNORMAL);
  // With false the third argument is returned, with true the second.
  EXPECT_EQ(nFirstChildShowCommand(false, SW_SHOWNORMAL, SW_SHOWMAXIMIZED), SW_SHOWMAXIMIZED);
  EXPECT_EQ(nFirstChildShowCommand(true, SW_SHOWNORMAL, SW_SHOWMAXIMIZED), SW_SHOWNORMAL);
}

class ComboTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // Text 7000 holds the count and the items follow it. 7003 has no number after a bar, and 7100
    // counts none.
    m_catalogue = m_dir.Write("c.lang", "7000\t3\n7001\tHip|10\n7002\tValley|20\n7003\tGable\n7100\t0\n");
    ASSERT_TRUE(bLoadCatalogue(m_catalogue.c_str()));
  }
  void TearDown() override {
    bLoadCatalogue(std::getenv("TEGVALD_CATALOGUE"));
    WidgetsTest::TearDown();
  }
  std::string m_catalogue;
};

TEST_F(ComboTest, FillFromStringsWithTextOrIndexData) {
  struct Case {
    bool bTextData;
    bool bIndexData;
    std::vector<long> data;
    const char* pszFirst;
  };
  // Text data splits "Hip|10" into Hip and 10, and Gable gets 0. Index data counts from 1 and wins
  // when both are asked for.
  for (const Case& c : {Case{true, false, {10, 20, 0}, "Hip"}, Case{false, true, {1, 2, 3}, "Hip|10"},
                        Case{true, true, {1, 2, 3}, "Hip"}}) {
    QComboBox combo;
    combo.addItem("old");
    vFillComboFromStrings(7000, &combo, true, c.bTextData, c.bIndexData);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), c.pszFirst);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(combo.itemData(i).toLongLong(), c.data[static_cast<size_t>(i)]);
  }
  // A zero count and an unknown id both leave the old item, although clearing was requested.
  for (UINT nEmpty : {7100u, 7200u}) {
    QComboBox combo;
    combo.addItem("old");
    vFillComboFromStrings(nEmpty, &combo, true, true, false);
    EXPECT_EQ(combo.count(), 1);
  }
  QComboBox combo;
  vFillComboFromStrings(7000, &combo, false, true, false);
  EXPECT_EQ(nGetComboSelData(&combo), 10);
  // A value not found also clears the selection.
  EXPECT_EQ(nSelectComboData(&combo, 99), -1);
  EXPECT_EQ(nGetComboSelData(&combo), -1);
}

TEST(SmallControls, ThreeStateToggleAndAlignment) {
  TestQtApp();
  QCheckBox box;
  EXPECT_FALSE(box.isTristate());
  nToggleThreeState(&box);
  EXPECT_TRUE(box.isTristate());
  nToggleThreeState(&box);
  EXPECT_FALSE(box.isTristate());
  EXPECT_TRUE(bIsTrue(0x101));
  EXPECT_FALSE(bIsTrue(0x100));
  CNullDC dc;
  dc.SetTextAlign(TA_CENTER | TA_BASELINE | TA_UPDATECP);
  // The horizontal part keeps TA_UPDATECP, so comparing it with TA_CENTER alone would fail.
  EXPECT_EQ(nGetHorzAlign(dc), static_cast<UINT>(TA_CENTER | TA_UPDATECP));
  EXPECT_EQ(nGetVertAlign(dc), static_cast<UINT>(TA_BASELINE));
}

TEST(CursorWrap, JumpsToTheOppositeEdge) {
  const CRect client(0, 0, 200, 100);
  EXPECT_EQ(ptWrapPoint(50, 0, client, 0), CPoint(50, 100));
  EXPECT_EQ(ptWrapPoint(50, 50, client, 0), CPoint(50, 50));
  EXPECT_EQ(ptWrapPoint(0, 0, client, 0), CPoint(200, 100));
  // The margin of 10 moves the right edge to 190; 195 lies beyond it and lands at 0 + 10.
  EXPECT_EQ(ptWrapPoint(195, 50, client, 10), CPoint(10, 50));
}

}  // namespace
