// Fit transform, tracers, line pickers, colour controls and the command-bar keys.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include "platform/dc_record.h"
#include "platform/qt/qpainter_dc.h"
#include "source_catalogue.h"
#include "widgets/colour_btn.h"
#include "widgets/entry_keys.h"
#include "widgets/fit_transform.h"
#include "widgets/line_pickers.h"
#include "widgets/tracers.h"
#include "widgets_fixture.h"

namespace {

// ---------------------------------------------------------------- fit transform

TEST(FitTransform, FillsThePixelsWithoutDistortionYUp) {
  CGFitTransform fit;
  ASSERT_TRUE(fit.bFit(CGRect(0, 500, 1000, 0), CRect(0, 0, 200, 200)));
  // The smaller ratio wins: 200 / 1000 = 0.2 against 200 / 500 = 0.4. The model then takes 100 of
  // the 200 pixels in height, which leaves 50 above and below. As y points up in the model, its 0
  // lands at 150 and its 500 at 50.
  EXPECT_DOUBLE_EQ(fit.dGetScale(), 0.2);
  EXPECT_EQ(fit.ptToPixel(0, 0), CPoint(0, 150));
  EXPECT_EQ(fit.ptToPixel(1000, 500), CPoint(200, 50));
  // A tall model is limited by the height and centred sideways.
  ASSERT_TRUE(fit.bFit(CGRect(-50, 100, 50, -100), CRect(10, 10, 110, 60)));
  // 50 pixels for a height of 200 give 0.25, while the width alone would allow 1. Model x 0 lies
  // in the middle of the pixel range 10 to 110, at 60.
  EXPECT_DOUBLE_EQ(fit.dGetScale(), 0.25);
  EXPECT_EQ(fit.ptToPixel(0, 0), CPoint(60, 35));
  EXPECT_EQ(fit.ptToPixel(0, 100), CPoint(60, 10));
}

TEST(FitTransform, ModelWithoutWidthOrHeightChangesNothing) {
  CGFitTransform fit;
  ASSERT_TRUE(fit.bFit(CGRect(0, 10, 10, 0), CRect(0, 0, 100, 100)));
  const CPoint before = fit.ptToPixel(3, 4);
  // A refused fit returns false and keeps the earlier transform whole, so a caller may go on
  // drawing with it. The second call tests a model without width.
  EXPECT_FALSE(fit.bFit(CGRect(0, 5, 1000, 5), CRect(0, 0, 200, 200)));
  EXPECT_FALSE(fit.bFit(CGRect(7, 0, 7, 100), CRect(0, 0, 200, 200)));
  EXPECT_EQ(fit.ptToPixel(3, 4), before);
}

// ---------------------------------------------------------------- tracers

class TracerTest : public ::testing::Test {
 protected:
  TracerTest() : m_image(120, 90, QImage::Format_RGB32) {
    TestQtApp();
    // A pattern, so that inverting twice has something to restore.
    for (int y = 0; y < m_image.height(); ++y)
      for (int x = 0; x < m_image.width(); ++x) m_image.setPixel(x, y, qRgb(x * 2, y * 2, (x ^ y) & 0xFF));
    // A deep copy, taken before drawing starts, to compare the painted image with.
    m_original = m_image.copy();
  }
  QImage m_image;
  QImage m_original;
};

// Tracers draw by inverting, so an even number of drawings of one outline cancels out. vDraw shows
// the outline, each vTrackTo removes the old one and shows the new, and one more vDraw removes the
// last.
TEST_F(TracerTest, DrawingTwiceLeavesTheWindowAsItWas) {
  QPainter painter(&m_image);
  CQPainterDC dc(painter);
  CGRectTracer stretch(CPoint(10, 10));
  stretch.vDraw(dc);
  stretch.vTrackTo(dc, CPoint(60, 40));
  stretch.vTrackTo(dc, CPoint(5, 70));  // left of and below the anchor: drawn the same way
  // The painter is ended before the image is compared and begun again on the same image. The
  // outline at the last position is still showing, so the images must differ at this point.
  dc.GetPainter().end();
  EXPECT_NE(m_image, m_original);
  painter.begin(&m_image);
  stretch.vDraw(dc);
  CGMovingRectTracer move(CRect(20, 20, 50, 40), CPoint(25, 25));
  move.vDraw(dc);
  move.vTrackTo(dc, CPoint(70, 60));
  move.vDraw(dc);
  dc.GetPainter().end();
  EXPECT_EQ(m_image, m_original);
}

TEST(Tracers, OffsetsAndOutlines) {
  CGRectTracer stretch(CPoint(10, 20));
  CGMovingRectTracer move(CRect(0, 0, 30, 10), CPoint(5, 5));
  EXPECT_EQ(stretch.vGetOffset(), CSize(0, 0));
  EXPECT_EQ(move.vGetOffset(), CSize(0, 0));

  CRecordingDC dc;
  stretch.vTrackTo(dc, CPoint(4, 8));
  // The offset runs from the starting point to the current one: (4 - 10, 8 - 20) = (-6, -12).
  EXPECT_EQ(stretch.vGetOffset(), CSize(-6, -12));
  move.vTrackTo(dc, CPoint(15, 2));
  // The rectangle was grabbed at (5, 5) and not at its corner. Moving to (15, 2) shifts it by (10,
  // -3) as a whole, and its size stays 30 x 10.
  EXPECT_EQ(move.vGetOffset(), CSize(10, -3));
  EXPECT_EQ(move.rcGetRect(), CRect(10, -3, 40, 7));

  // Every move draws twice (remove, show), always inverting, and restores the mode.
  const std::vector<CDCRecord> lines = dc.RecordsOf(CDCRecord::kPolyline);
  // Two calls to vTrackTo with two drawings each. The first record is the rectangle at its old
  // place, so the second, index 1, shows the new one.
  ASSERT_EQ(lines.size(), 4u);
  for (const CDCRecord& r : lines) EXPECT_EQ(r.m_nRop2, R2_NOT);
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  // The stretched rectangle: anchor, (ax, cy), corner, (cx, ay), anchor.
  EXPECT_EQ(lines[1].m_points, (std::vector<CPoint>{{10, 20}, {10, 8}, {4, 8}, {4, 20}, {10, 20}}));
}

// ---------------------------------------------------------------- line pickers

// The strokes (solid pen) of a sample as x ranges.
std::vector<std::pair<int, int>> Strokes(const CRecordingDC& dc) {
  std::vector<std::pair<int, int>> strokes;
  for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kLine))
    if (r.m_pen.m_nStyle == PS_SOLID) strokes.emplace_back(r.m_points[0].x, r.m_points[1].x);
  return strokes;
}

TEST(LineTypeSample, ScalesTheLongestPatternTo25Pixels) {
  // Dash 10, gap 5: 16 and 8 pixels; cycles while they start before right + first element.
  CRecordingDC dc;
  vDrawLineTypeSample(dc, CRLineTypeValues{1, 10, 5, 0}, 15, 100, 0, 150, 10, RGB(0, 0, 0), 1);
  // The pattern is 15 long and scaled to 25 pixels: 10 * 25 / 15 gives 16 and 5 * 25 / 15 gives 8,
  // both cut to whole pixels. A cycle takes 24, so strokes start at 100, 124 and 148. The next
  // start, 172, is past 150 + 16 = 166.
  EXPECT_EQ(Strokes(dc), (std::vector<std::pair<int, int>>{{100, 116}, {124, 140}, {148, 164}}));
  for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kLine)) EXPECT_EQ(r.m_points[0].y, 5);

  // A tiny gap against a long pattern still shows 2 pixels.
  dc.Clear();
  vDrawLineTypeSample(dc, CRLineTypeValues{2, 100, 1, 20}, 200, 0, 0, 40, 0, RGB(0, 0, 0), 1);
  // Scaled by 25 / 200, the dash 100 becomes 12, the second stroke 20 becomes 2, and the gap 1
  // becomes 0 and is raised to 2. A cycle takes 12 + 2 + 2 + 2 = 18. The start at 36 is still
  // below 40 + 12 = 52, and the one at 54 is not.
  EXPECT_EQ(Strokes(dc), (std::vector<std::pair<int, int>>{{0, 12}, {14, 16}, {18, 30}, {32, 34}, {36, 48}, {50, 52}}));

  // Continuous: one line; unknown kind or an empty pattern: nothing.
  dc.Clear();
  // The longest pattern is 0 here. A continuous line must not depend on scaling by it.
  vDrawLineTypeSample(dc, CRLineTypeValues{0, 0, 0, 0}, 0, 3, 0, 40, 20, RGB(0, 0, 0), 2);
  ASSERT_EQ(dc.RecordsOf(CDCRecord::kLine).size(), 1u);
  EXPECT_EQ(dc.RecordsOf(CDCRecord::kLine)[0].m_pen.m_nWidth, 2);
  dc.Clear();
  vDrawLineTypeSample(dc, CRLineTypeValues{4, 10, 10, 10}, 30, 0, 0, 40, 20, RGB(0, 0, 0), 1);
  vDrawLineTypeSample(dc, CRLineTypeValues{1, 0, 0, 0}, 30, 0, 0, 40, 20, RGB(0, 0, 0), 1);
  EXPECT_TRUE(dc.Records().empty());
}

class LinePickerTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    vLoadSourceCatalogue();
  }
};

// Codes and list positions differ: code 2 sits at index 3. Callers must go through vSetThickness
// and nGetThickness and not store currentIndex(). The codes 0 and 6, just outside the range, clear
// the selection and read back as -1.
TEST_F(LinePickerTest, ThicknessCodesSelectAndReadBack) {
  CRLineThick thick;
  thick.vFill();
  ASSERT_EQ(thick.count(), 5);
  EXPECT_EQ(thick.itemText(0).toStdString(), "1");
  for (int nCode : {3, 1, 4, 2, 5}) {
    thick.vSetThickness(nCode);
    EXPECT_EQ(thick.nGetThickness(), nCode);
  }
  thick.vSetThickness(2);
  EXPECT_EQ(thick.currentIndex(), 3);
  for (int nCode : {0, 6}) {
    thick.vSetThickness(nCode);
    EXPECT_EQ(thick.nGetThickness(), -1);
  }
  // Code 4 is drawn 2 pixels wide, inset by 3 from the shrunk rectangle.
  CRecordingDC dc;
  CRLineThick::DrawItem(dc, CRect(0, 0, 100, 20), 4, CRItemDrawState{true, true, false});
  const std::vector<CDCRecord> lines = dc.RecordsOf(CDCRecord::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].m_pen.m_nWidth, 2);
  EXPECT_EQ(lines[0].m_points[0], CPoint(5, 10));
  EXPECT_EQ(lines[0].m_points[1], CPoint(95, 10));
}

TEST_F(LinePickerTest, RefillKeepsThePositionAndTheLongestPattern) {
  CRLineType combo;
  EXPECT_EQ(combo.nRefill({}), 0);
  EXPECT_EQ(combo.count(), 0);
  // The result is the largest sum of the three lengths of an entry, here 20 + 5 + 5 = 30. The
  // sample drawing takes such a length as its scale.
  EXPECT_EQ(combo.nRefill({{1, 10, 5, 0}, {2, 20, 5, 5}, {0, 0, 0, 0}}), 30);
  combo.setCurrentIndex(2);
  // The selection is kept by position and not by content: index 2 stays selected although the
  // entries are all different. The longest is now 4 + 4 = 8.
  EXPECT_EQ(combo.nRefill({{1, 1, 1, 0}, {1, 2, 2, 0}, {1, 3, 3, 0}, {1, 4, 4, 0}}), 8);
  EXPECT_EQ(combo.nGetCurSel(), 2);
  EXPECT_EQ(combo.itemText(3).toStdString(), "4");
  combo.nRefill({{1, 1, 1, 0}});  // past the new end: no selection
  EXPECT_EQ(combo.nGetCurSel(), -1);

  CRLineTypeList list;
  list.nRefill({{1, 10, 5, 0}, {1, 10, 10, 0}});
  list.vSetCurSel(1);
  EXPECT_EQ(list.nRefill({{1, 1, 1, 0}, {1, 2, 2, 0}}), 4);
  EXPECT_EQ(list.nGetCurSel(), 1);
  // A greyed item is drawn in light grey with its number first.
  CRecordingDC dc;
  list.DrawItem(dc, CRect(0, 0, 120, 20), 1, CRItemDrawState{true, false, true});
  const std::vector<CDCRecord> texts = dc.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(texts.size(), 1u);
  // The number shown is the index plus one, so index 1 reads "2".
  EXPECT_EQ(texts[0].m_sText, "2");
  EXPECT_EQ(texts[0].m_textColor, RGB(192, 192, 192));
  ASSERT_FALSE(Strokes(dc).empty());
  // Index -1 means no item, as when nothing is selected. No output is checked; the call only has
  // to return.
  list.DrawItem(dc, CRect(0, 0, 120, 20), -1, CRItemDrawState{});
}

// ---------------------------------------------------------------- colours

class ColourTest : public WidgetsTest {
 protected:
  void TearDown() override {
    // The chooser set by a test holds references to that test's local variables, so it must be
    // removed before the next test runs.
    SetColourChooser(nullptr);
    WidgetsTest::TearDown();
  }
};

TEST_F(ColourTest, ButtonOpensOnItsColourAndShowsTheChoice) {
  COLORREF asked = 0;
  bool bConfirm = true;
  SetColourChooser([&](COLORREF initial, COLORREF& chosen) {
    asked = initial;
    // The colour is filled in even when the chooser returns false. The first click so shows that
    // the button goes by the return value and ignores the colour of a cancelled choice.
    chosen = RGB(1, 2, 3);
    return bConfirm;
  });
  CColorBtn button;
  button.m_color = RGB(200, 0, 0);
  button.vShowColor(FALSE);
  bConfirm = false;
  button.click();
  EXPECT_EQ(asked, RGB(200, 0, 0));  // opened on its stored colour even without a swatch
  EXPECT_FALSE(button.bColorShown());
  EXPECT_EQ(button.m_color, RGB(200, 0, 0));
  bConfirm = true;
  button.click();
  EXPECT_TRUE(button.bColorShown());
  EXPECT_EQ(button.m_color, RGB(1, 2, 3));
}

TEST_F(ColourTest, SwatchShowsColourStrokeOrGreyChecker) {
  const CRect rc(0, 0, 40, 20);
  EXPECT_EQ(CColorBtn::rcInner(rc), CRect(3, 3, 36, 16));
  // The focus frame keeps 3 pixels from each edge, while the inner rectangle above gives up one
  // more at the right and bottom. On an 8 x 8 button the frame's margin shrinks to 2.
  EXPECT_EQ(CColorBtn::rcFocus(rc), CRect(3, 3, 37, 17));
  EXPECT_EQ(CColorBtn::rcFocus(CRect(0, 0, 8, 8)), CRect(2, 2, 6, 6));

  CRecordingDC dc;
  CColorBtn::vDrawSwatch(dc, rc, RGB(10, 20, 30), true, false);
  std::vector<CDCRecord> fills = dc.RecordsOf(CDCRecord::kFillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].m_fillColor, RGB(10, 20, 30));
  // The fill starts one pixel inside the inner rectangle, at 4 instead of 3, which leaves room for
  // the outline.
  EXPECT_EQ(fills[0].m_points[0], CPoint(4, 4));

  dc.Clear();
  // With the last argument true the stored colour must not appear in any fill, and the first
  // outline is mid grey.
  CColorBtn::vDrawSwatch(dc, rc, RGB(10, 20, 30), true, true);
  fills = dc.RecordsOf(CDCRecord::kFillRect);
  ASSERT_FALSE(fills.empty());
  for (const CDCRecord& r : fills) EXPECT_NE(r.m_fillColor, RGB(10, 20, 30));
  EXPECT_EQ(dc.RecordsOf(CDCRecord::kPolyline)[0].m_pen.m_color, RGB(128, 128, 128));

  dc.Clear();
  // Without a colour to show there is no fill, only one diagonal from the bottom left to the top
  // right of the inner rectangle.
  CColorBtn::vDrawSwatch(dc, rc, RGB(10, 20, 30), false, false);
  EXPECT_TRUE(dc.RecordsOf(CDCRecord::kFillRect).empty());
  const std::vector<CDCRecord> stroke = dc.RecordsOf(CDCRecord::kLine);
  ASSERT_EQ(stroke.size(), 1u);
  EXPECT_EQ(stroke[0].m_points[0], CPoint(3, 16));
  EXPECT_EQ(stroke[0].m_points[1], CPoint(36, 3));
}

TEST_F(ColourTest, ListKeepsTheColourOfEachRowAndSelectsWholeRows) {
  CRRGBListCtrl list;
  list.pAddRow("Walls", RGB(255, 0, 0));
  QTreeWidgetItem* pSecond = list.pAddRow("Trusses", RGB(0, 0, 255));
  EXPECT_EQ(CRRGBListCtrl::nGetRowColor(pSecond), RGB(0, 0, 255));
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  // The margins are uneven: 2 at the left and top, 3 at the right and 1 at the bottom.
  EXPECT_EQ(CRRGBListCtrl::rcSwatchFill(CRect(100, 0, 160, 18)), CRect(102, 2, 157, 17));
}

// ---------------------------------------------------------------- command-bar keys

class CRFakeKeyTarget : public CREntryKeyTarget {
 public:
  void vOnTab(UINT nChar, UINT, UINT) override { m_events.push_back(static_cast<int>(nChar)); }
  void vPostCommand(UINT nCommandId) override { m_events.push_back(static_cast<int>(nCommandId)); }
  std::vector<int> m_events;
};

class EntryKeysTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // The target lives in the fixture. TearDown puts the earlier one back before m_target is
    // destroyed.
    m_pOld = TRService<CREntryKeyTarget>::Set(&m_target);
  }
  void TearDown() override {
    TRService<CREntryKeyTarget>::Set(m_pOld);
    WidgetsTest::TearDown();
  }
  void vPress(QWidget& w, int nKey) {
    // The letter needs its text in the event, because a line edit inserts the event's text and not
    // the key code.
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, nKey == Qt::Key_A ? QString("a") : QString());
    QApplication::sendEvent(&w, &press);
  }
  CRFakeKeyTarget m_target;
  CREntryKeyTarget* m_pOld = nullptr;
};

TEST_F(EntryKeysTest, TabEnterAndEscapeGoToTheCommandNotToTheDialog) {
  QDialog dialog;
  auto* pEdit = new CREditInp(&dialog);
  auto* pCombo = new CRComboInp(&dialog);
  auto* pOther = new QLineEdit(&dialog);
  (void)pOther;
  // For the combo box the keys go to its inner line edit, which is the widget that receives
  // typing. The list of events is emptied for each field, so both must give the same result alone.
  for (QWidget* pField : {static_cast<QWidget*>(pEdit), static_cast<QWidget*>(pCombo->lineEdit())}) {
    m_target.m_events.clear();
    vPress(*pField, Qt::Key_Tab);
    vPress(*pField, Qt::Key_Return);
    vPress(*pField, Qt::Key_Escape);
    vPress(*pField, Qt::Key_A);
    // Tab arrives as character 9, Enter as command 32802 and Escape as 32799. The letter A is not
    // passed on and ends up in the field as text.
    EXPECT_EQ(m_target.m_events, (std::vector<int>{9, 32802, 32799}));
  }
  EXPECT_EQ(pEdit->text().toStdString(), "a");
  EXPECT_EQ(dialog.result(), 0);  // Escape did not close the dialog
  // The shortcut test is answered too, so no default button or shortcut takes Enter.
  QKeyEvent overrideEvent(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
  // A new Qt event starts out accepted. Without this ignore() the check below would pass even if
  // the field did nothing.
  overrideEvent.ignore();
  QApplication::sendEvent(pEdit, &overrideEvent);
  EXPECT_TRUE(overrideEvent.isAccepted());
}

}  // namespace
