/*
 * Checks the separator, slider, picture button and splitter bar mostly through numbers: computed
 * line and layout positions, slider values and widget geometry. The separator and button cases ask
 * for a layout without painting, while the slider gets real key and click events. The splitter
 * fixture places a widget on each side of a bar and records each move signal, so a test can
 * compare the distance asked for with the one carried out.
 */
#include "widgets/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>

#include "support/qt_app.h"
#include "support/qt_input.h"

namespace {

TEST(Separator, EtchedLinesBesideTheText) {
  struct Case {
    const char* name;
    int width, height, text, style;
    std::vector<std::tuple<int, int, int, bool>> lines;  // x, y, length, vertical
  };
  // A gap of 10 separates text and line. Centred text of 40 in 100 runs from 30 to 70, which
  // leaves lines from 0 to 20 and from 80 to 100. The gap stays with empty text, and a control
  // taller than wide gets one vertical line at half its width, whatever the text. SS_NOPREFIX
  // checks that extra style bits do not disturb the alignment.
  const Case cases[] = {
      {"left", 100, 16, 40, SS_LEFT, {{50, 8, 50, false}}},
      {"centred", 100, 16, 40, SS_CENTER, {{0, 8, 20, false}, {80, 8, 20, false}}},
      {"right", 100, 16, 40, SS_RIGHT | SS_NOPREFIX, {{0, 8, 50, false}}},
      {"empty text", 100, 16, 0, SS_LEFT, {{10, 8, 90, false}}},
      {"taller than wide", 10, 50, 40, SS_CENTER, {{5, 0, 50, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::tuple<int, int, int, bool>> lines;
    for (const CSeparator::CLine& l : CSeparator::Lines(c.width, c.height, c.text, c.style))
      lines.emplace_back(l.x, l.y, l.nLength, l.bVertical);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(SliderEx, NavigationKeysAndClicksEndTheUndeterminedState) {
  TestQtApp();
  CSliderCtrlEx slider;
  slider.setRange(0, 10);
  slider.setValue(5);
  slider.resize(200, 30);
  slider.vSetUndetermined(true);
  // Tab only moves the focus, so it must leave both the state and the value alone.
  SendKey(&slider, Qt::Key_Tab);
  EXPECT_TRUE(slider.bIsUndetermined());
  EXPECT_EQ(slider.value(), 5);
  SendKey(&slider, Qt::Key_Home);
  EXPECT_FALSE(slider.bIsUndetermined());
  EXPECT_EQ(slider.value(), 0);  // the key acts on the slider as well
  slider.vSetUndetermined(true);
  SendClick(&slider, QPoint(190, 15));
  EXPECT_FALSE(slider.bIsUndetermined());
}

TEST(SXButton, PictureAndTextPositions) {
  TestQtApp();
  CSXButton button;
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::magenta);
  EXPECT_FALSE(button.bSetBitmap(999999, 16, 16));  // a missing picture leaves the button as it was
  EXPECT_FALSE(button.bHasPicture());
  const QRgb transparent = qRgb(255, 0, 255);
  ASSERT_TRUE(button.bSetImage(picture, 16, 16, &transparent));
  struct Case {
    const char* name;
    QSize text;
    bool pressed;
    QPoint image;
    int textX;
  };
  // Without text the picture is centred: (80 - 16) / 2 = 32 and (24 - 16) / 2 = 4. With text it
  // moves to the left edge, and the text centres on x 54: 54 - 30 / 2 = 39. Pressing shifts both
  // by one pixel.
  const Case cases[] = {
      {"no text", QSize(0, 0), false, QPoint(32, 4), 54},
      {"no text, pressed", QSize(0, 0), true, QPoint(33, 5), 55},
      {"with text", QSize(30, 14), false, QPoint(4, 4), 39},
      {"with text, pressed", QSize(30, 14), true, QPoint(5, 5), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CSXButton::CLayout layout = button.Layout(80, 24, c.text, c.pressed);
    EXPECT_EQ(layout.image, c.image);
    EXPECT_EQ(layout.nTextX, c.textX);
  }
  EXPECT_EQ(button.Layout(80, 24, QSize(30, 14), false).nTextY, 4);  // centred, one pixel up
  // The inset shrinks on a low button but stops growing at 3, as heights 12 and 40 show.
  EXPECT_EQ(CSXButton::nFocusInset(80, 10), 2);
  EXPECT_EQ(CSXButton::nFocusInset(80, 12), 3);
  EXPECT_EQ(CSXButton::nFocusInset(80, 40), 3);
}

class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    pParent = std::make_unique<QWidget>();
    QWidget& parent = *pParent;
    parent.resize(200, 400);
    above = new QWidget(&parent);
    above->setGeometry(10, 10, 180, 189);  // ends one pixel above the bar
    // The parent owns all three widgets, so the raw pointers are valid as long as pParent. The id
    // 77 comes back with each move signal.
    bar = new CySplitterWnd(&parent, 77);
    bar->setGeometry(10, 200, 180, 6);
    below = new QWidget(&parent);
    below->setGeometry(10, 207, 180, 183);
    bar->bAddAbove(above);
    bar->bAddBelow(below);
    QObject::connect(bar, &CySplitterWnd::movedBy, [this](int d, int id) { moves.emplace_back(d, id); });
  }
  std::unique_ptr<QWidget> pParent;
  QWidget* above = nullptr;
  QWidget* below = nullptr;
  CySplitterWnd* bar = nullptr;
  std::vector<std::pair<int, int>> moves;
};

TEST_F(SplitterTest, DraggingSharesTheHeightWithinTheLeastHeights) {
  bar->vSetMinHeights(100, 0);
  bar->vMoveBy(0);
  EXPECT_TRUE(moves.empty());
  // The bar's top may not go above 10 + 100 = 110, so -150 is cut to -90, and the signal reports
  // the cut distance. The lower widget starts after the bar's 6 pixels and a gap of one: 110 + 6 +
  // 1 = 117.
  bar->vMoveBy(-150);  // the tree above keeps 100 pixels
  EXPECT_EQ(bar->geometry().top(), 110);
  EXPECT_EQ(above->height(), 110 - 10 - 1);
  EXPECT_EQ(below->geometry().top(), 117);
  EXPECT_EQ(below->geometry().bottom(), 389);  // the bottom stays
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{-90, 77}}));
  bar->vMoveBy(1000);  // the preview below may shrink to nothing
  EXPECT_EQ(below->height(), 0);
}

TEST_F(SplitterTest, NoDragWhenBothSidesAreAtTheirLeast) {
  bar->vSetMinHeights(190, 190);
  // The least heights exceed the present 189 and 183, so the upper limit is not above the lower
  // one; the bar then stays put and sends no signal.
  const auto [t, b] = bar->DragLimits();
  EXPECT_GE(t, b);
  bar->vMoveBy(-5);
  EXPECT_EQ(bar->geometry().top(), 200);
  EXPECT_TRUE(moves.empty());
}

}  // namespace
