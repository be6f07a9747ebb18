/*
 * Drives drawing passes against a recording device and compares what reached the device with what
 * reached the point buffer used for picking. The fixture owns the device, transform, buffer and
 * mode tables, and the view holds pointers to them, so a test can change a flag while a context is
 * alive. A test makes its context, sets pen, line type or clip rectangle, draws in model units and
 * reads the records back. Many cases turn on the two outputs differing: clipping, a null pen or
 * switched-off painting keep strokes from the device while the buffer still gets them. Both
 * outputs accumulate until cleared.
 */
#include "model/draw_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "draw_test_support.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "object_test_helpers.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

using Line = std::pair<CPoint, CPoint>;

// A pass on a recording device where one model unit is one logical unit,
// clipped to the model square (0, 0) - (100, 100).
class CRDrawContextTest : public ::testing::Test {
 protected:
  CRDrawContextTest() {
    m_transform.dScale = 1.0;
    m_view.m_pTransform = &m_transform;
    // The context follows this pointer when it draws, not just when it is made: tests below set
    // m_bPainting to false on a living context and the device output stops.
    m_view.m_pbPainting = &m_bPainting;
    m_view.m_pPntBuffer = &m_buffer;
    m_view.m_pShowMode = &m_show;
    m_view.m_pLayers = &m_layers;
  }

  // The rectangle runs left, top, right, bottom, with top above bottom because y grows upwards in
  // the model. It replaces the clip rectangle the constructor takes from the device; without this
  // step a coordinate such as 150 would not be cut at 100. The context goes on using m_dc and the
  // objects behind m_view, so it must not outlive the fixture.
  std::unique_ptr<CRDrawContext> Make(int nMode = DRAWOUT_SCREEN, CRDrawRecord* pRecord = nullptr) {
    auto ctx = std::make_unique<CRDrawContext>(m_dc, m_view, nMode, pRecord);
    ctx->vSetClipRect(CGRect(0, 100, 100, 0));
    return ctx;
  }

  // Flattens both stroke forms into segments in drawing order, so a polyline of n points counts as
  // n - 1 lines: 101 points give 100. Polygons, rectangles and device arcs are left out and have
  // to be looked up in the records themselves.
  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    for (const CDCRecord& r : m_dc.Records()) {
      if (r.m_kind == CDCRecord::kLine) lines.emplace_back(r.m_points[0], r.m_points[1]);
      if (r.m_kind == CDCRecord::kPolyline)
        for (size_t i = 1; i < r.m_points.size(); ++i) lines.emplace_back(r.m_points[i - 1], r.m_points[i]);
    }
    return lines;
  }
  // Counts strokes rather than segments, which tells one joined arc from a hundred loose chords.
  int nPolylines() const { return static_cast<int>(m_dc.RecordsOf(CDCRecord::kPolyline).size()); }

  CRecordingDC m_dc{CDeviceInfo{1000, 1000, 96, 96, false}};
  CGViewTransform m_transform;
  bool m_bPainting = true;
  CRPntBuffer m_buffer;
  CRShowMode m_show;
  CRLayers m_layers;
  CRDrawView m_view;
};

// At 254 dots per inch a pixel is 0.1 mm, the unit of MM_LOMETRIC, so 1000 by 800 pixels are 1000
// by 800 logical units, with y negative downwards. At 1:100 one logical unit is 10 model units,
// which makes the box 10000 wide and 8000 high. Each side then moves out by 200, giving -200,
// 10200, 200 and -8200.
TEST_F(CRDrawContextTest, ClipRectangleIsTheDeviceClipBoxWidened) {
  CRecordingDC dc(CDeviceInfo{1000, 800, 254, 254, false});
  dc.SetMapMode(MM_LOMETRIC);  // logical (0, 0) - (1000, -800)
  CGViewTransform transform;   // 1:100
  CRDrawView view;
  view.m_pTransform = &transform;
  const CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
  const CGRect& r = ctx.GetClipRect();
  EXPECT_DOUBLE_EQ(r.left, -200);
  EXPECT_DOUBLE_EQ(r.right, 10200);
  EXPECT_DOUBLE_EQ(r.top, 200);
  EXPECT_DOUBLE_EQ(r.bottom, -8200);
}

// The constructor selects a black pen of width 1 and a white brush of its own; vSelectPen and
// vSelectBrush replace these on the device. The inner scope matters: the earlier pen and brush
// come back when the context is destroyed, so they can be checked only after it ends.
TEST_F(CRDrawContextTest, OwnsOnePenAndBrushAndGivesTheOldOnesBack) {
  const CPen red(PS_DASH, 2, RGB(255, 0, 0));
  const CBrush green(RGB(0, 255, 0));
  m_dc.SelectObject(red);
  m_dc.SelectObject(green);
  {
    auto ctx = Make();
    EXPECT_EQ(m_dc.GetCurrentPen(), CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    EXPECT_EQ(m_dc.GetCurrentBrush(), CBrush(RGB(255, 255, 255)));
    ctx->vSelectPen(CPen(PS_SOLID, 5, RGB(0, 0, 255)));
    ctx->vSelectBrush(CBrush(HS_CROSS, RGB(1, 2, 3)));
    EXPECT_EQ(m_dc.GetCurrentPen().m_nWidth, 5);
  }
  EXPECT_EQ(m_dc.GetCurrentPen(), red);
  EXPECT_EQ(m_dc.GetCurrentBrush(), green);
}

// ---- segments and patterns ----

struct CPatternCase {
  const char* pszName;
  int nType;
  double dDash, dGap, dDot;
  double dLength;
  std::vector<std::pair<int, int>> strokes;  // x ranges drawn along y = 50
};

class CRDrawContextPatternTest : public CRDrawContextTest, public ::testing::WithParamInterface<CPatternCase> {};

// One body serves all line types: it draws a single horizontal line from x = 0 and compares the x
// ranges that reached the device. The longest case is 64 units, well inside the clip rectangle, so
// clipping has no part in the results.
TEST_P(CRDrawContextPatternTest, StretchesGapsBetweenWholeDashes) {
  const CPatternCase& c = GetParam();
  auto ctx = Make();
  ctx->vSetLineType(c.nType, c.dDash, c.dGap, c.dDot);
  ctx->bDrawLine(CGPoint(0, 50), CGPoint(c.dLength, 50));
  std::vector<std::pair<int, int>> strokes;
  for (const Line& l : Lines()) strokes.emplace_back(l.first.x, l.second.x);
  EXPECT_EQ(strokes, c.strokes);
  EXPECT_EQ(m_buffer.nGetCount(), 1);  // recorded once, whatever the pattern
}

// A patterned line starts and ends on a whole dash, so only the gaps stretch. Dashed, length 44:
// (44 - 10) / 15 gives 2 whole periods, three dashes take 30, and the two gaps share the other 14
// as 7 each. Length 40 leaves the gaps at 5. DashDot needs 10 + 22 = 32 for one period, so length
// 20 is one solid stroke. Its dots at 17.5 and 44.5 arrive as 17 and 44, since device coordinates
// are whole numbers. The unknown type 6 draws nothing but is still recorded.
INSTANTIATE_TEST_SUITE_P(
    Patterns, CRDrawContextPatternTest,
    ::testing::Values(CPatternCase{"Dashed", 1, 10, 5, 0, 44, {{0, 10}, {17, 27}, {34, 44}}},
                      CPatternCase{"WholePeriods", 1, 10, 5, 0, 40, {{0, 10}, {15, 25}, {30, 40}}},
                      CPatternCase{"ShorterThanADash", 1, 10, 5, 0, 6, {{0, 6}}},
                      CPatternCase{"DotDrawnLikeDashed", 4, 10, 5, 0, 44, {{0, 10}, {17, 27}, {34, 44}}},
                      CPatternCase{"Continuous", 0, 10, 5, 0, 44, {{0, 44}}},
                      // n = 2, g = 7.5, m = 2, g' = 7.5: dash, gap, dot, gap twice, then the last dash.
                      CPatternCase{"DashDot", 2, 10, 5, 2, 64, {{0, 10}, {17, 19}, {27, 37}, {44, 46}, {54, 64}}},
                      CPatternCase{"DashDotTooShort", 2, 10, 5, 2, 20, {{0, 20}}},
                      // n = 1, g = 5 + (42 - 29 - 10) / 3 = 6.
                      CPatternCase{"DashDotDot", 3, 10, 5, 2, 42, {{0, 10}, {16, 18}, {24, 26}, {32, 42}}},
                      CPatternCase{"UnknownType", 6, 10, 5, 0, 44, {}}),
    [](const ::testing::TestParamInfo<CPatternCase>& info) { return std::string(info.param.pszName); });

// With dash and gap both zero the period is zero: no number of repeats can be worked out from it,
// and a walk along the line would never move on. The segment therefore becomes one solid stroke.
TEST_F(CRDrawContextTest, PatternsThatCannotAdvanceAreDrawnSolid) {
  auto ctx = Make();
  ctx->vSetLineType(1, 0, 0, 0);
  ctx->bDrawLine(CGPoint(0, 50), CGPoint(44, 50));
  EXPECT_EQ(Lines(), (std::vector<Line>{{{0, 50}, {44, 50}}}));
}

// The clip rectangle is widened first, or the segment would be cut to 100 units and dashed as
// usual. At a period of 15 the full length would need about 133333 dashes; one solid line keeps
// the work and the number of device calls bounded.
TEST_F(CRDrawContextTest, VeryLongClippedSegmentsAreDrawnSolid) {
  auto ctx = Make();
  ctx->vSetClipRect(CGRect(0, 100, 3000000, 0));
  ctx->vSetLineType(1, 10, 5, 0);
  ctx->bDrawLine(CGPoint(0, 50), CGPoint(2000000, 50));
  EXPECT_EQ(Lines().size(), 1u);
}

// The last segment overlaps the clip rectangle in both x and y ranges and still misses it: at x =
// 0 it is already at y = 105, above the top at 100. Comparing ranges alone would let it through.
// The near-vertical one ends at x = 50.005 and is drawn at 50. Each call adds one buffer item, so
// five are expected although three lines are drawn.
TEST_F(CRDrawContextTest, SegmentsAreClippedButAlwaysRecorded) {
  auto ctx = Make();
  ctx->bDrawLine(CGPoint(-50, 50), CGPoint(150, 50));      // through
  ctx->bDrawLine(CGPoint(50, -50), CGPoint(50.005, 150));  // vertical: clamped
  ctx->bDrawLine(CGPoint(-50, -50), CGPoint(150, 150));    // diagonal
  ctx->bDrawLine(CGPoint(200, 0), CGPoint(300, 100));      // outside
  ctx->bDrawLine(CGPoint(-10, 90), CGPoint(10, 120));      // passes the corner outside
  EXPECT_EQ(Lines(), (std::vector<Line>{{{0, 50}, {100, 50}}, {{50, 0}, {50, 100}}, {{0, 0}, {100, 100}}}));
  EXPECT_EQ(m_buffer.nGetCount(), 5);
}

// A shown rectangle inside the clip rectangle (the window on a canvas):
// segments and polygons wholly outside it, beyond the pen's reach, leave the
// device alone; what crosses it or lies within the pen's width of it is
// clipped to the clip rectangle as without it. Everything is recorded.
TEST_F(CRDrawContextTest, WhatLiesWhollyOutsideTheShownRectangleIsLeftOutButRecorded) {
  auto ctx = Make();
  ctx->vSetShownRect(CGRect(40, 60, 60, 40));
  // The pen width sets how near a segment may pass before it is left out. With width 5, x = 34,
  // six off the left edge at 40, is still drawn, while x = 70, ten off the right edge at 60, is
  // not.
  ctx->vSelectPen(CPen(PS_SOLID, 5, RGB(0, 0, 0)));
  ctx->bDrawLine(CGPoint(10, 10), CGPoint(30, 20));    // outside
  ctx->bDrawLine(CGPoint(-50, 50), CGPoint(150, 50));  // across: cut at the clip rectangle
  ctx->bDrawLine(CGPoint(34, 0), CGPoint(34, 100));    // six off, within the pen's reach
  ctx->bDrawLine(CGPoint(70, 0), CGPoint(70, 100));    // ten off
  const CGPoint outside[3] = {CGPoint(80, 80), CGPoint(90, 80), CGPoint(90, 90)};
  ctx->vDrawPolygon(outside, 3);
  // The edge from (150, 60) back to (50, 50) meets x = 100 at y = 55, which is why the drawn
  // polygon ends at (100, 55). The cut is made at the clip rectangle, not at the shown rectangle's
  // edge at x = 60.
  const CGPoint across[3] = {CGPoint(50, 50), CGPoint(150, 50), CGPoint(150, 60)};
  ctx->vDrawPolygon(across, 3);
  EXPECT_EQ(Lines(), (std::vector<Line>{{{0, 50}, {100, 50}}, {{34, 0}, {34, 100}}}));
  ASSERT_EQ(m_dc.RecordsOf(CDCRecord::kPolygon).size(), 1u);
  EXPECT_EQ(m_dc.RecordsOf(CDCRecord::kPolygon)[0].m_points.back(), CPoint(100, 55));
  // The buffer counts edges: four segments and three edges for each triangle, ten in all, drawn or
  // not.
  EXPECT_EQ(m_buffer.nGetCount(), 4 + 3 + 3);
  // Without it, the clip rectangle alone decides.
  m_dc.Clear();
  ctx->vClearShownRect();
  ctx->bDrawLine(CGPoint(10, 10), CGPoint(30, 20));
  EXPECT_EQ(Lines().size(), 1u);
}

// bClipSeg moves its two arguments in place. An end inside stays put, and an end outside slides
// along the segment to the border: f lies half-way too far, so from (90, 90) to (110, 100) it
// stops at x = 100, y = 90 + 10 / 2 = 95.
TEST_F(CRDrawContextTest, ClipSegKeepsPointsInsideAndMovesTheOthers) {
  auto ctx = Make();
  CGPoint a(20, 20), b(80, 30);
  EXPECT_TRUE(ctx->bClipSeg(a, b));
  EXPECT_DOUBLE_EQ(b.x, 80);
  CGPoint c(50, 50), d(50, 250);  // vertical, upper end moved to the top
  EXPECT_TRUE(ctx->bClipSeg(c, d));
  EXPECT_DOUBLE_EQ(d.y, 100);
  CGPoint e(90, 90), f(110, 100);
  EXPECT_TRUE(ctx->bClipSeg(e, f));
  EXPECT_DOUBLE_EQ(f.x, 100);
  EXPECT_DOUBLE_EQ(f.y, 95);
}

// ---- pens, colours and state ----

TEST_F(CRDrawContextTest, InvisiblePenIsNullOnTheDeviceButRecorded) {
  auto ctx = Make();
  const CPen invisible(PS_SOLID, kInvisiblePenWidth, RGB(255, 0, 0));
  ctx->vSelectPen(invisible);
  EXPECT_FALSE(ctx->bPenDrawable());
  EXPECT_EQ(m_dc.GetCurrentPen().m_nStyle, PS_NULL);
  ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
  EXPECT_EQ(m_buffer.nGetCount(), 1);
  // This holds whether the device got no record at all or some with the null pen; the next test is
  // stricter and expects no line.
  for (const CDCRecord& r : m_dc.Records()) EXPECT_EQ(r.m_pen.m_nStyle, PS_NULL);
}

// A line of the null pen would leave no pixel: it is not handed to the
// device at all, but the point buffer still gets it for picking. Whether
// the pen is null is the device's pen in colour and the context's own pen
// printed in black, which is what each draws with.
TEST_F(CRDrawContextTest, ALineOfTheNullPenReachesNoDeviceButIsRecorded) {
  drawtest::CFakeDrawLink link;
  const COLORREF red = RGB(255, 0, 0);
  struct Case {
    const char* pszWhat;
    int nOutput;
    bool bOnTheDevice;  // selected on the device itself, not through the context
    CPen pen;
    bool bDrawn;
  };
  // In the last case the invisible width is selected straight on the device. It is vSelectPen that
  // turns this width into the null pen, so here the device keeps an ordinary solid pen and the
  // line is drawn.
  const Case cases[] = {
      {"invisible width", DRAWOUT_SCREEN, false, CPen(PS_SOLID, kInvisiblePenWidth, red), false},
      {"invisible width, printed black", DRAWOUT_PRINT, false, CPen(PS_SOLID, kInvisiblePenWidth, red), false},
      {"the null pen", DRAWOUT_SCREEN, false, CPen(PS_NULL, 1, red), false},
      {"the null pen, printed black", DRAWOUT_PRINT, false, CPen(PS_NULL, 1, red), false},
      {"the null pen on the device", DRAWOUT_SCREEN, true, CPen(PS_NULL, 1, red), false},
      {"a pen", DRAWOUT_SCREEN, false, CPen(PS_SOLID, 1, red), true},
      {"a pen, printed black", DRAWOUT_PRINT, false, CPen(PS_SOLID, 1, red), true},
      {"the invisible width on the device, a wide pen there", DRAWOUT_SCREEN, true,
       CPen(PS_SOLID, kInvisiblePenWidth, red), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_dc.Clear();
    m_buffer.vClear();
    // A new context selects its own pen on the device, so the pen of the case has to be selected
    // after Make; selected before, it would be replaced.
    auto ctx = Make(c.nOutput);
    if (c.bOnTheDevice)
      m_dc.SelectObject(c.pen);
    else
      ctx->vSelectPen(c.pen);
    ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
    EXPECT_EQ(Lines().size(), c.bDrawn ? 1u : 0u);
    EXPECT_EQ(m_buffer.nGetCount(), 1);
  }
}

// Without the colour option a printing pass keeps the pen's style and width and changes only its
// colour to black, for lines and polygon outlines alike. Bit 3 of m_nOptions turns colours on. A
// screen pass draws in blue even with the option off. Each part makes a new context after the
// option has changed.
TEST_F(CRDrawContextTest, PrintingWithoutColourDrawsLinesBlack) {
  drawtest::CFakeDrawLink link;
  const CPen blue(PS_DASH, 3, RGB(0, 0, 255));
  {
    auto ctx = Make(DRAWOUT_PRINT);
    EXPECT_FALSE(ctx->bUseColours());
    ctx->vSelectPen(blue);
    ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
    const CGPoint square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    ctx->vDrawPolygon(square, 4);
    EXPECT_EQ(m_dc.GetCurrentPen(), blue);  // the context's own pen is back
  }
  ASSERT_EQ(m_dc.Records().size(), 2u);
  EXPECT_EQ(m_dc.Records()[0].m_pen, CPen(PS_DASH, 3, RGB(0, 0, 0)));
  EXPECT_EQ(m_dc.Records()[1].m_pen, CPen(PS_DASH, 3, RGB(0, 0, 0)));
  m_dc.Clear();
  link.m_nOptions = 1u << 3;  // print in colour
  {
    auto ctx = Make(DRAWOUT_PRINT);
    ctx->vSelectPen(blue);
    ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
  }
  EXPECT_EQ(m_dc.Records()[0].m_pen, blue);
  m_dc.Clear();
  link.m_nOptions = 0;
  {
    auto ctx = Make(DRAWOUT_SCREEN);
    ctx->vSelectPen(blue);
    ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
  }
  EXPECT_EQ(m_dc.Records()[0].m_pen, blue);
}

// The setters return the value that was current before the call, so an expectation on a return
// value checks the earlier state, and the getter after it checks the new one.
TEST_F(CRDrawContextTest, ColourAndObjectFollowModesAndLock) {
  auto ctx = Make();
  objtest::CTestObj object;
  EXPECT_EQ(ctx->nSetColor(16), 0);
  EXPECT_EQ(ctx->nGetColor(), 16);
  // Mode 100 is the first that highlights; 99 still gives the colour asked for.
  EXPECT_EQ(ctx->nColorFor(16, 100), kHighlightColor);
  EXPECT_EQ(ctx->nColorFor(16, 99), 16);
  EXPECT_EQ(ctx->nColorFor(16, 65535), 16);  // a negative 16-bit mode is not highlighted
  EXPECT_TRUE(ctx->pSetObject(&object, 0) == nullptr);
  // A highlighting mode drops the object: the call hands back the one held so far and leaves none,
  // where mode 0 stores what it is given.
  EXPECT_TRUE(ctx->pSetObject(&object, 100) == &object);
  EXPECT_TRUE(ctx->pGetObject() == nullptr);

  ctx->vShiftMode(true);
  // While the mode is shifted, a colour asked for is replaced by kBackgroundColor. Shifting back
  // does not bring 16 back: the nSetColor(3) further down still finds the background colour.
  EXPECT_EQ(ctx->nSetColor(16), 16);
  EXPECT_EQ(ctx->nGetColor(), kBackgroundColor);
  ctx->vShiftMode(false);

  ctx->pSetObject(&object, 0);
  // Under the lock both setters leave the state alone and just return it: the null pointer does
  // not replace the object, and colour 3 does not replace the background colour.
  EXPECT_FALSE(ctx->bSetLock(true));
  EXPECT_TRUE(ctx->pSetObject(nullptr, 0) == &object);
  EXPECT_TRUE(ctx->pGetObject() == &object);
  EXPECT_EQ(ctx->nSetColor(3), kBackgroundColor);
  EXPECT_EQ(ctx->nGetColor(), kBackgroundColor);
  EXPECT_TRUE(ctx->bSetLock(false));

  ctx->nSetColor(12);
  ctx->bDrawLine(CGPoint(1, 1), CGPoint(2, 2));
  // A buffer item takes the current colour as its kind, together with the current object, so both
  // must be set before the shape is drawn.
  EXPECT_EQ(m_buffer.GetItem(0).nKind, 12);
  EXPECT_TRUE(m_buffer.GetItem(0).pObject == &object);
  EXPECT_EQ(ctx->nSetRecord(0), 1);
  ctx->bDrawLine(CGPoint(1, 1), CGPoint(2, 2));
  EXPECT_EQ(m_buffer.nGetCount(), 1);
}

// The record writes 0 to show mode 54 when it is made and puts the saved value back when it is
// destroyed. Both starting values are tried, so that restoring a fixed 1 would not pass. The
// context is declared after the record it points to and is therefore destroyed first.
TEST_F(CRDrawContextTest, DrawRecordSwitchesTheBackgroundPassOffWhileItLives) {
  for (const short nBefore : {short(1), short(0)}) {
    m_show.vSetValue(54, nBefore);
    {
      CRDrawRecord record(&m_show, &m_layers, 3);
      EXPECT_EQ(m_show.nGetValue(54), 0);
      auto ctx = Make(DRAWOUT_PRINT, &record);
      EXPECT_EQ(ctx->nGetCurrentLayer(), 3);
      m_show.vSetValue(54, 1);  // changed meanwhile: the saved value still comes back
    }
    EXPECT_EQ(m_show.nGetValue(54), nBefore);
  }
}

// Show mode 26 overrides the off switch of normal layers, while background layers wait for
// vSetShowBackground. That call reaches a context made earlier, so visibility is looked up in
// m_layers at the time of asking. Without a draw record the current layer is -1.
TEST_F(CRDrawContextTest, ShowAllLayersShowsNormalLayersOnly) {
  m_layers.vSet(1, "normal off", false, false);
  m_layers.vSet(2, "background off", false, true);
  m_view.m_nFrameLayer = 0;
  {
    auto ctx = Make();
    EXPECT_FALSE(ctx->bLayerVisible(1));
    EXPECT_TRUE(ctx->bLayerVisible(0));
  }
  m_show.vSetValue(26, 1);
  auto ctx = Make();
  EXPECT_EQ(ctx->nGetCurrentLayer(), -1);
  EXPECT_TRUE(ctx->bLayerVisible(1));
  EXPECT_FALSE(ctx->bLayerVisible(2));
  m_layers.vSetShowBackground(true);
  EXPECT_TRUE(ctx->bLayerVisible(2));
}

TEST_F(CRDrawContextTest, UserLineTypesComeFromTheTableOfTheProjectDrawn) {
  objtest::CTestProject project;
  CDocument other;
  drawtest::CFakeDrawLink link;
  // Row 1 holds type 3 with its three lengths. With two rows, index 2 is the first one past the
  // end and leaves the type as it was.
  link.m_lineTypes = {{0, 0, 0, 0}, {3, 40, 20, 5}};
  link.m_pOnly = &project.m_doc;
  m_view.m_pDoc = &project.m_doc;
  auto ctx = Make();
  ctx->vUseLineType(1);
  EXPECT_EQ(ctx->nGetLineType(), 3);
  ctx->vUseLineType(2);  // outside the table: unchanged
  EXPECT_EQ(ctx->nGetLineType(), 3);
  // A pass for another project (or for none) never takes this project's table.
  for (CDocument* pDoc : {&other, static_cast<CDocument*>(nullptr)}) {
    m_view.m_pDoc = pDoc;
    auto otherCtx = Make();
    otherCtx->vUseLineType(1);
    EXPECT_EQ(otherCtx->nGetLineType(), LINETYPE_CONTINUOUS);
  }
}

// A layer's own entry beats "All" in either file, and DXF2.INI beats DXF.INI at the same level; 7
// is the last resort. So Walls stays 5 when DXF2.INI gets "All" = 9, and changes to 1 only with
// its own entry there. The same context sees each edit at once, because a screen pass does not
// keep the settings as an export pass does.
TEST_F(CRDrawContextTest, DxfLayerColourComesFromTheSettingsFiles) {
  CTempFolder folder;
  drawtest::CFakeDocServices services;
  services.m_sSettingsFolder = (folder.Path().string() + "/").c_str();
  auto ctx = Make();
  EXPECT_EQ(ctx->nGetDxfColour("Walls"), 7);
  bWriteIniString("Colour", "All", "3", (folder / "DXF.INI").c_str());
  bWriteIniString("Colour", "Walls", "5", (folder / "DXF.INI").c_str());
  EXPECT_EQ(ctx->nGetDxfColour("Walls"), 5);
  EXPECT_EQ(ctx->nGetDxfColour("Roof"), 3);
  bWriteIniString("Colour", "All", "9", (folder / "DXF2.INI").c_str());
  EXPECT_EQ(ctx->nGetDxfColour("Roof"), 9);
  EXPECT_EQ(ctx->nGetDxfColour("Walls"), 5);
  bWriteIniString("Colour", "Walls", "1", (folder / "DXF2.INI").c_str());
  EXPECT_EQ(ctx->nGetDxfColour("Walls"), 1);
}

// ---- rectangles and polygons ----

TEST_F(CRDrawContextTest, FilledRectangleFillsWithoutOutlineThenDrawsItsEdges) {
  auto ctx = Make();
  ctx->vDrawRect(CGPoint(10, 10), CGPoint(30, 40), true);
  ASSERT_EQ(m_dc.Records().size(), 5u);
  // The fill comes first and with the null pen, so it cannot cover the edges drawn after it. Its
  // corners are shifted on the device: (10, 10) goes to (12, 8) and (30, 40) to (33, 37).
  const CDCRecord& fill = m_dc.Records()[0];
  EXPECT_EQ(fill.m_kind, CDCRecord::kRectangle);
  EXPECT_EQ(fill.m_pen.m_nStyle, PS_NULL);
  EXPECT_EQ(fill.m_points, (std::vector<CPoint>{{12, 8}, {33, 37}}));
  EXPECT_EQ(m_buffer.nGetCount(), 4);
  m_dc.Clear();
  m_buffer.vClear();
  m_bPainting = false;
  ctx->vDrawRect(CGPoint(10, 10), CGPoint(30, 40), true);
  EXPECT_TRUE(m_dc.Records().empty());
  EXPECT_EQ(m_buffer.nGetCount(), 4);
}

TEST_F(CRDrawContextTest, PolygonInsideIsDrawnAsGivenAndOutsideNotAtAll) {
  auto ctx = Make();
  const CGPoint inside[3] = {{10, 10}, {50, 10}, {30, 40}};
  ctx->vDrawPolygon(inside, 3);
  ASSERT_EQ(m_dc.Records().size(), 1u);
  EXPECT_EQ(m_dc.Records()[0].m_points, (std::vector<CPoint>{{10, 10}, {50, 10}, {30, 40}}));
  EXPECT_EQ(m_buffer.nGetCount(), 3);  // closing edge included
  m_dc.Clear();
  // Each polygon adds its three edges to the buffer whether or not it is visible, so the count
  // goes from 3 to 6.
  const CGPoint outside[3] = {{200, 10}, {250, 10}, {230, 40}};
  ctx->vDrawPolygon(outside, 3);
  EXPECT_TRUE(m_dc.Records().empty());
  EXPECT_EQ(m_buffer.nGetCount(), 6);
  // A count of zero adds nothing, not even a closing edge.
  ctx->vDrawPolygon(outside, 0);
  EXPECT_EQ(m_buffer.nGetCount(), 6);
}

// The cut points take the place of the corners outside, in the same order: the edges at y = 20 and
// y = 80 meet x = 100, so (150, 20) becomes (100, 20) and (150, 80) becomes (100, 80).
TEST_F(CRDrawContextTest, PolygonCrossingOneSideIsCutThere) {
  auto ctx = Make();
  const CGPoint points[4] = {{50, 20}, {150, 20}, {150, 80}, {50, 80}};
  ctx->vDrawPolygon(points, 4);
  ASSERT_EQ(m_dc.Records().size(), 1u);
  EXPECT_EQ(m_dc.Records()[0].m_points, (std::vector<CPoint>{{50, 20}, {100, 20}, {100, 80}, {50, 80}}));
}

TEST_F(CRDrawContextTest, PolygonClippingOfAllFourSides) {
  auto ctx = Make();
  CGPointArray big;
  for (const CGPoint& p : {CGPoint(-50, -50), CGPoint(150, -50), CGPoint(150, 150), CGPoint(-50, 150)}) big.Add(p);
  // A square around the whole clip rectangle crosses no side: it is left unchanged.
  EXPECT_TRUE(ctx->bClipPolygon(big));
  EXPECT_EQ(big.GetSize(), 4);
  // Each corner sticks out by 20 and gives way to two cut points, so four corners become eight.
  // The edge from (50, -20) to (120, 50) rises one for one: it enters at (70, 0) and leaves at
  // (100, 30).
  CGPointArray diamond;
  for (const CGPoint& p : {CGPoint(50, -20), CGPoint(120, 50), CGPoint(50, 120), CGPoint(-20, 50)}) diamond.Add(p);
  EXPECT_TRUE(ctx->bClipPolygon(diamond));
  for (const CGPoint& p : diamond) {
    EXPECT_TRUE(ctx->GetClipRect().bContains(p)) << p.x << "," << p.y;
  }
  EXPECT_EQ(diamond.GetSize(), 8);
}

// The top at y = 100 is crossed at x = 90, 70, 30 and, by the closing edge, 10. bClipPolygon still
// returns true and leaves the points beyond the top in place, so a caller cannot take true to mean
// that all points lie inside.
TEST_F(CRDrawContextTest, ConcavePolygonCrossingASideFourTimesIsLeftAsItIs) {
  auto ctx = Make();
  // A comb that reaches over the top side twice.
  CGPointArray comb;
  for (const CGPoint& p : {CGPoint(10, 10), CGPoint(90, 10), CGPoint(90, 150), CGPoint(70, 150), CGPoint(70, 50),
                           CGPoint(30, 50), CGPoint(30, 150), CGPoint(10, 150)}) {
    comb.Add(p);
  }
  EXPECT_TRUE(ctx->bClipPolygon(comb));
  EXPECT_EQ(comb.GetSize(), 8);
  EXPECT_DOUBLE_EQ(comb[2].y, 150);
}

// A side of 44 with dash 10 and gap 5 is the Dashed case above, hence three dashes. The polygon
// has already put its four sides into the buffer; recording the dashed outline too would enter
// each side twice.
TEST_F(CRDrawContextTest, PatternedPolygonIsFilledWithoutOutlineAndOutlinedUnrecorded) {
  auto ctx = Make();
  ctx->vSetLineType(1, 10, 5, 0);
  const CGPoint square[4] = {{0, 0}, {44, 0}, {44, 44}, {0, 44}};
  ctx->vDrawPolygon(square, 4);
  ASSERT_FALSE(m_dc.Records().empty());
  EXPECT_EQ(m_dc.Records()[0].m_kind, CDCRecord::kPolygon);
  EXPECT_EQ(m_dc.Records()[0].m_pen.m_nStyle, PS_NULL);
  EXPECT_EQ(Lines().size(), 12u);  // three dashes per side
  EXPECT_EQ(m_buffer.nGetCount(), 4);
}

// ---- circles and arcs ----

TEST_F(CRDrawContextTest, CircleOfRadiusZeroIsRecordedButNotDrawn) {
  auto ctx = Make();
  ctx->vDrawCircle(CGPoint(50, 50), 0.0, false);
  EXPECT_TRUE(m_dc.Records().empty());
  ASSERT_EQ(m_buffer.nGetCount(), 1);
  EXPECT_EQ(m_buffer.GetItem(0).nShape, CRPntBufItem::kCircle);
}

// A chord spans 3.6 degrees, so a full turn takes 100 chords and a quarter 25. Equal start and end
// points mean a full turn, not an empty arc. The arc runs counter-clockwise from its start point
// to its end point.
TEST_F(CRDrawContextTest, ArcsAreChordsOfAtMost3Point6Degrees) {
  m_transform.dScale = 100.0;  // room for exact chord ends
  auto ctx = Make();
  ctx->vSetClipRect(CGRect(-1000, 1000, 1000, -1000));
  ctx->vDrawCircle(CGPoint(0, 0), 10, false);
  EXPECT_EQ(Lines().size(), 100u);
  EXPECT_EQ(nPolylines(), 1);  // a solid arc is one stroke
  m_dc.Clear();
  // Start and end coincide: a full circle.
  ctx->vDrawArc(CGPoint(0, 0), 10, CGPoint(0, 10), CGPoint(0, 10));
  EXPECT_EQ(Lines().size(), 100u);
  m_dc.Clear();
  ctx->vDrawArc(CGPoint(0, 0), 10, CGPoint(10, 0), CGPoint(0, 10));
  const std::vector<Line> quarter = Lines();
  ASSERT_EQ(quarter.size(), 25u);
  EXPECT_EQ(quarter.front().first, CPoint(1000, 0));
  EXPECT_EQ(quarter.back().second, CPoint(0, 1000));
  for (const Line& l : quarter) {
    // The longest chord allowed is twice the radius times the sine of half its angle: 2 * 1000 *
    // sin(1.8 degrees), about 62.8. The extra 2 allows for both ends being whole device units.
    const double chord = std::hypot(l.second.x - l.first.x, l.second.y - l.first.y);
    EXPECT_LE(chord, 2 * 1000 * std::sin(1.8 * 3.14159265359 / 180) + 2);
  }
  ASSERT_EQ(m_buffer.nGetCount(), 3);
  EXPECT_EQ(m_buffer.GetItem(2).nShape, CRPntBufItem::kArc);
}

// Pattern lengths are measured along the arc in model units. A dash of nine degrees is two and a
// half chords, so it ends on a shorter third one, and 20 dashes make 60 segments.
TEST_F(CRDrawContextTest, DashedArcDrawsOnlyItsDashes) {
  m_transform.dScale = 100.0;
  auto ctx = Make();
  ctx->vSetClipRect(CGRect(-1000, 1000, 1000, -1000));
  const double nine = 10 * 3.14159265359 / 180 * 9;  // nine degrees on radius 10
  ctx->vSetLineType(1, nine, nine, 0);
  ctx->vDrawCircle(CGPoint(0, 0), 10, false);
  EXPECT_EQ(Lines().size(), 60u);  // 20 dashes of 3.6 + 3.6 + 1.8 degrees
  EXPECT_EQ(nPolylines(), 20);     // one stroke per dash
}

// Paper gets solid arcs as the device's own arc, turning the same way as the
// chords would; dashed arcs stay strokes.
TEST_F(CRDrawContextTest, PrintedSolidArcsAreDeviceArcs) {
  // The paper is a second device beside the fixture's, with the last value of its device info set.
  // A device arc is recorded as two corners of its bounding square, then its start and end points,
  // which is why the checks below look at indexes 2 and 3.
  CRecordingDC paper(CDeviceInfo{1000, 1000, 96, 96, true});
  m_transform.dScale = 100.0;
  CRDrawContext ctx(paper, m_view, DRAWOUT_PRINT, nullptr);
  ctx.vSetClipRect(CGRect(-1000, 1000, 1000, -1000));
  ctx.vDrawCircle(CGPoint(0, 0), 10, false);
  ctx.vDrawArc(CGPoint(0, 0), 10, CGPoint(10, 0), CGPoint(0, 10));
  const std::vector<CDCRecord> arcs = paper.RecordsOf(CDCRecord::kArc);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].m_points[2], arcs[0].m_points[3]);  // a full turn
  // Here model y runs down the output, so the model's counter-clockwise quarter
  // turns clockwise on paper: the device, which draws counter-clockwise, gets
  // it from its end to its start.
  EXPECT_EQ(arcs[1].m_points[2], CPoint(0, 1000));
  EXPECT_EQ(arcs[1].m_points[3], CPoint(1000, 0));
  paper.Clear();
  ctx.vSetLineType(1, 1.0, 1.0, 0);
  ctx.vDrawCircle(CGPoint(0, 0), 10, false);
  EXPECT_TRUE(paper.RecordsOf(CDCRecord::kArc).empty());
  EXPECT_FALSE(paper.RecordsOf(CDCRecord::kPolyline).empty());
}

// The fill is one polygon of 101 points for 100 chords, with no separate outline record after it.
// The buffer ends with three items: both circles and the arc, the last two added while painting
// was off.
TEST_F(CRDrawContextTest, FilledCircleIsOnePolygonAndNothingWithoutPainting) {
  auto ctx = Make();
  ctx->vDrawCircle(CGPoint(50, 50), 20, true);
  ASSERT_EQ(m_dc.Records().size(), 1u);
  EXPECT_EQ(m_dc.Records()[0].m_kind, CDCRecord::kPolygon);
  EXPECT_EQ(m_dc.Records()[0].m_points.size(), 101u);
  m_dc.Clear();
  m_bPainting = false;
  ctx->vDrawCircle(CGPoint(50, 50), 20, true);
  ctx->vDrawArc(CGPoint(50, 50), 20, CGPoint(70, 50), CGPoint(50, 70));
  EXPECT_TRUE(m_dc.Records().empty());
  EXPECT_EQ(m_buffer.nGetCount(), 3);
}

// The angles are in degrees. The end point's x gets a tolerance of 1 because the cosine of 90
// degrees is not exactly zero in floating point. An arc wholly outside the clip rectangle is not
// sent to the device, and neither call adds to the point buffer.
TEST_F(CRDrawContextTest, SimpleArcIsOneDeviceArcWhenItCanBeSeen) {
  auto ctx = Make();
  ctx->vDrawSimpleArc(CGPoint(50, 50), 10, 0, 90);
  ASSERT_EQ(m_dc.Records().size(), 1u);
  const std::vector<CPoint>& arc = m_dc.Records()[0].m_points;
  EXPECT_EQ(arc[0], CPoint(40, 60));  // bounding square
  EXPECT_EQ(arc[1], CPoint(60, 40));
  EXPECT_EQ(arc[2], CPoint(60, 50));  // start at 0 degrees
  EXPECT_NEAR(arc[3].x, 50, 1);       // end at 90 degrees
  EXPECT_EQ(arc[3].y, 60);
  ctx->vDrawSimpleArc(CGPoint(500, 500), 10, 0, 90);
  EXPECT_EQ(m_dc.Records().size(), 1u);
  EXPECT_EQ(m_buffer.nGetCount(), 0);
}

// ---- texts ----

struct CTextCase {
  const char* pszName;
  UINT nAlign;
  double x;
  bool bWritten;
};

class CRDrawContextTextTest : public CRDrawContextTest, public ::testing::WithParamInterface<CTextCase> {};

// Visibility depends on the text's width in the device's current font and on the device's
// alignment, so both are set before drawing. The text goes out at its given point even if that
// point is outside and only its run reaches in. No text enters the point buffer.
TEST_P(CRDrawContextTextTest, WrittenWhenItsBaseLineReachesIntoTheClip) {
  CFont font;
  font.m_nHeight = -10;  // "abcd" is 24 units wide on the recording device
  m_dc.SelectObject(font);
  m_dc.SetTextAlign(GetParam().nAlign);
  auto ctx = Make();
  ctx->vDrawText(CGPoint(GetParam().x, 50), 35, 0, "abcd");
  const auto texts = m_dc.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(texts.size(), GetParam().bWritten ? 1u : 0u);
  if (!texts.empty()) {
    EXPECT_EQ(texts[0].m_points[0], CPoint(static_cast<int>(GetParam().x), 50));
  }
  EXPECT_EQ(m_buffer.nGetCount(), 0);
}

// With a width of 24 a left-aligned text at -10 runs to 14, but at -30 it ends at -6.
// Right-aligned at 110 it begins at 86, at 130 only at 106. Centred, it reaches 12 to each side:
// 110 gives 98, just inside the right border at 100, and 113 gives 101, just outside.
INSTANTIATE_TEST_SUITE_P(Alignments, CRDrawContextTextTest,
                         ::testing::Values(CTextCase{"LeftInside", TA_LEFT | TA_BASELINE, 10, true},
                                           CTextCase{"LeftReachingIn", TA_LEFT | TA_BASELINE, -10, true},
                                           CTextCase{"LeftOutside", TA_LEFT | TA_BASELINE, -30, false},
                                           CTextCase{"RightReachingIn", TA_RIGHT | TA_BOTTOM, 110, true},
                                           CTextCase{"RightOutside", TA_RIGHT | TA_BOTTOM, 130, false},
                                           CTextCase{"CentredReachingIn", TA_CENTER | TA_TOP, 110, true},
                                           CTextCase{"CentredOutside", TA_CENTER | TA_TOP, 113, false}),
                         [](const ::testing::TestParamInfo<CTextCase>& info) {
                           return std::string(info.param.pszName);
                         });

TEST_F(CRDrawContextTest, TextsAreNotWrittenWithoutPainting) {
  m_bPainting = false;
  auto ctx = Make();
  ctx->vDrawText(CGPoint(10, 50), 35, 0, "abcd");
  EXPECT_TRUE(m_dc.Records().empty());
}

}  // namespace
