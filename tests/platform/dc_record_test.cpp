#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/dc_record.h"

namespace {

// A low-metric device of 96 dots per inch, as the plan view uses it.
class CDCMappingTest : public ::testing::Test {
 protected:
  CRecordingDC dc{CDeviceInfo{800, 600, 96, 96, false}};
};

TEST_F(CDCMappingTest, LowMetricMapsTenthsOfMillimetresWithYUp) {
  dc.SetMapMode(MM_LOMETRIC);
  // 254 units (one inch) are 96 pixels; y grows upwards.
  EXPECT_EQ(dc.LPtoDP(CPoint(254, -254)), CPoint(96, 96));
  EXPECT_EQ(dc.DPtoLP(CPoint(96, 96)), CPoint(254, -254));
  // Extents of a fixed map mode cannot be changed.
  dc.SetWindowExt(1, 1);
  EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
  dc.SetViewportOrg(400, 300);
  EXPECT_EQ(dc.LPtoDP(CPoint(0, 0)), CPoint(400, 300));
  EXPECT_EQ(dc.LPtoDP(CPoint(254, 254)), CPoint(496, 204));
}

TEST_F(CDCMappingTest, AnisotropicFollowsWindowAndViewport) {
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowOrg(100, 100);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(500, -250);
  EXPECT_EQ(dc.LPtoDP(CPoint(1100, 1100)), CPoint(500, -250));
  EXPECT_EQ(dc.DPtoLP(CPoint(500, -250)), CPoint(1100, 1100));
}

// Halves round away from zero on both sides of the origin, as mapped
// coordinates always have; just below a half rounds towards it.
TEST_F(CDCMappingTest, MappingRoundsHalvesAwayFromZero) {
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(2, 2);
  dc.SetViewportExt(1, -1);
  const struct {
    int n;
    CPoint expected;
  } cases[] = {{1, CPoint(1, -1)}, {-1, CPoint(-1, 1)}, {3, CPoint(2, -2)}, {-3, CPoint(-2, 2)}, {0, CPoint(0, 0)}};
  for (const auto& c : cases) EXPECT_EQ(dc.LPtoDP(CPoint(c.n, c.n)), c.expected) << c.n;
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(999, 999);
  EXPECT_EQ(dc.LPtoDP(CPoint(500, -500)), CPoint(500, -500));  // 499.5 and -499.5
  EXPECT_EQ(dc.LPtoDP(CPoint(499, -499)), CPoint(499, -499));  // 498.501
  EXPECT_EQ(dc.LPtoDP(CPoint(2000000, -2000000)), CPoint(1998000, -1998000));
}

TEST_F(CDCMappingTest, IsotropicKeepsUnitsSquare) {
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(400, 200);
  // The smaller scale (2 pixels per unit) serves both axes.
  EXPECT_EQ(dc.GetViewportExt(), CSize(200, 200));
}

TEST_F(CDCMappingTest, ClipBoxIsLogicalAndIntersects) {
  dc.SetMapMode(MM_LOMETRIC);
  CRect box;
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 2117, -1588));
  dc.IntersectClipRect(0, 0, 254, -254);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 254, -254));
  // The clip is kept in device units: moving the origin does not move it.
  dc.SetViewportOrg(96, 0);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(-254, 0, 0, -254));
  dc.RemoveClip();
  dc.GetClipBox(&box);
  EXPECT_EQ(box.right - box.left, 2117);
}

TEST_F(CDCMappingTest, SaveAndRestoreBringBackObjectsModesAndMapping) {
  const int level = dc.SaveDC();
  dc.SelectObject(CPen(PS_DASH, 5, RGB(255, 0, 0)));
  dc.SelectObject(CBrush(HS_CROSS, RGB(0, 255, 0)));
  dc.SetROP2(R2_XORPEN);
  dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
  dc.SetMapMode(MM_LOMETRIC);
  dc.SaveDC();
  dc.SetROP2(R2_NOT);
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
  EXPECT_TRUE(dc.RestoreDC(level));
  EXPECT_EQ(dc.GetCurrentPen(), CPen());
  EXPECT_EQ(dc.GetCurrentBrush(), CBrush());
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_FALSE(dc.RestoreDC(level));
}

TEST(CRecordingDCTest, RecordsCallsWithLogicalPointsAndState) {
  CRecordingDC dc;
  dc.SetMapMode(MM_LOMETRIC);
  const CPen red(PS_SOLID, 3, RGB(255, 0, 0));
  EXPECT_EQ(dc.SelectObject(red), CPen());
  dc.SetROP2(R2_XORPEN);
  dc.MoveTo(10, 20);
  dc.LineTo(30, -40);
  dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
  CFont font;
  font.m_nHeight = -50;
  font.m_sFaceName = "Arial";
  dc.SelectObject(font);
  dc.TextOut(5, 6, "Truss");
  const CPoint triangle[3] = {{0, 0}, {100, 0}, {0, 100}};
  dc.Polygon(triangle, 3);
  dc.Arc(CRect(-10, 10, 10, -10), CPoint(10, 0), CPoint(0, 10));

  ASSERT_EQ(dc.Records().size(), 4u);
  const CDCRecord& line = dc.Records()[0];
  EXPECT_EQ(line.m_kind, CDCRecord::kLine);
  EXPECT_EQ(line.m_points, (std::vector<CPoint>{{10, 20}, {30, -40}}));
  EXPECT_EQ(line.m_pen, red);
  EXPECT_EQ(line.m_nRop2, R2_XORPEN);
  const CDCRecord& text = dc.Records()[1];
  EXPECT_EQ(text.m_kind, CDCRecord::kText);
  EXPECT_EQ(text.m_sText, "Truss");
  EXPECT_EQ(text.m_nTextAlign, TA_CENTER | TA_BOTTOM);
  EXPECT_EQ(text.m_font.m_sFaceName, "Arial");
  EXPECT_EQ(dc.Records()[2].m_points.size(), 3u);
  EXPECT_EQ(dc.Records()[3].m_points[3], CPoint(0, 10));
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, -40));
}

// A record's points, held in the record up to four and apart beyond: every
// count either side of that edge answers as the vector of its points, made
// at once or point by point, copied, moved and read past its end.
TEST(CRecordingDCTest, RecordPointsAnswerAsTheirVector) {
  for (size_t nCount = 0; nCount <= CDCPoints::kInline + 2; ++nCount) {
    SCOPED_TRACE(nCount);
    std::vector<CPoint> points;
    for (size_t i = 0; i < nCount; ++i) points.emplace_back(static_cast<int>(i) * 10, -static_cast<int>(i));
    CDCPoints grown;
    for (const CPoint& p : points) grown.push_back(p);
    const CDCPoints made(points.data(), points.size());
    EXPECT_EQ(grown, points);
    EXPECT_EQ(made, grown);
    EXPECT_EQ(std::vector<CPoint>(made), points);
    EXPECT_EQ(made.size(), nCount);
    EXPECT_EQ(made.empty(), nCount == 0);
    EXPECT_THROW(made.at(nCount), std::out_of_range);
    CDCPoints copy = made;
    CDCPoints moved = std::move(grown);
    EXPECT_EQ(copy, points);
    EXPECT_EQ(moved, points);
    EXPECT_TRUE(grown.empty());  // NOLINT: what a move leaves
    // A copy is its own: changing it leaves the first as it was.
    copy.push_back(CPoint(1, 1));
    EXPECT_EQ(made, points);
    EXPECT_NE(copy, made);
    moved = copy;
    EXPECT_EQ(moved, copy);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved.push_back(CPoint(7, 7));
    EXPECT_EQ(moved, (std::vector<CPoint>{CPoint(7, 7)}));
  }
}

TEST(CRecordingDCTest, TextExtentFollowsTheFontHeightInLogicalUnits) {
  CRecordingDC dc(CDeviceInfo{1000, 1000, 254, 254, false});
  dc.SetMapMode(MM_LOMETRIC);  // one pixel a logical unit at 254 dots per inch
  CFont font;
  font.m_nHeight = -100;
  dc.SelectObject(font);
  EXPECT_EQ(dc.GetTextExtent("abcd"), CSize(240, 100));
}

TEST(CRecordingDCTest, InvertedPixelsOutsideTheClipAreDropped) {
  CRecordingDC dc(CDeviceInfo{100, 100, 96, 96, false});
  dc.InvertPixel(CPoint(5, 5));
  dc.InvertPixel(CPoint(150, 5));
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].m_kind, CDCRecord::kInvertPixel);
}

// Records kept of a whole canvas, replayed on a window that shows a part of
// it: those that cannot reach the window are left out, those that reach in
// by a wide pen or a text's glyphs are drawn, a text at the current position
// always, and the device ends as the full replay leaves it.
TEST(CRecordingDCTest, AReplayInTheClipLeavesOutWhatCannotReachIt) {
  CRecordingDC canvas;  // MM_TEXT: a logical unit a pixel
  const auto line = [&](int x0, int y0, int x1, int y1, int nWidth) {
    canvas.SelectObject(CPen(PS_SOLID, nWidth, RGB(nWidth, 0, 0)));
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
  };
  line(10, 10, 50, 50, 1);      // inside
  line(-400, 10, -300, 90, 1);  // far left
  line(-12, 0, -12, 90, 20);    // left, its pen reaching in
  CFont font;
  font.m_nHeight = 10;
  canvas.SelectObject(font);
  canvas.TextOut(-60, 40, "WWWW");  // its glyphs reaching in
  canvas.TextOut(5000, 40, "far");
  canvas.SetTextAlign(TA_UPDATECP);
  canvas.TextOut(9000, 9000, "moves");
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  line(900, 900, 950, 990, 3);  // far below, last
  const std::vector<CDCRecord> records = canvas.TakeRecords();

  CRecordingDC window(CDeviceInfo{100, 100, 96, 96, false});
  vReplayRecordsInClip(records, window);
  std::vector<int> kept;
  for (const CDCRecord& r : window.Records())
    for (size_t i = 0; i < records.size(); ++i)
      if (r.m_points == records[i].m_points && r.m_kind == records[i].m_kind) kept.push_back(static_cast<int>(i));
  EXPECT_EQ(kept, (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(window.GetCurrentPen(), records.back().m_pen);
  EXPECT_EQ(window.GetCurrentPosition(), CPoint(950, 990));
}

// Records packed for keeping draw as the records themselves: every kind,
// points beyond those a record holds in itself, texts at the current
// position, states that come back after many others, and any stretch of
// them, with the device left in the same state.
TEST(CPackedRecordsTest, DrawAsTheRecordsTheyWereMadeFrom) {
  CRecordingDC made;
  std::vector<CPen> pens;
  for (int i = 0; i < 12; ++i) pens.emplace_back(PS_SOLID, 1 + i % 3, RGB(i * 20, 0, 0));
  const auto line = [&](int nPen, int x) {
    made.SelectObject(pens[static_cast<size_t>(nPen)]);
    made.MoveTo(x, 0);
    made.LineTo(x + 5, 7);
  };
  line(0, 0);
  line(0, 10);                                   // the same state
  for (int i = 1; i < 12; ++i) line(i, 10 * i);  // more states than are looked back over
  line(0, 200);
  line(11, 210);
  const CPoint six[6] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {-3, 4}, {0, 1}};
  made.Polyline(six, 6);
  made.SelectObject(CBrush(RGB(1, 2, 3)));
  made.Polygon(six, 5);
  made.Rectangle(CRect(1, 2, 30, 40));
  made.Ellipse(CRect(-5, -5, 5, 5));
  made.Arc(CRect(-10, 10, 10, -10), CPoint(10, 0), CPoint(0, 10));
  CFont font;
  font.m_nHeight = -40;
  font.m_sFaceName = "Arial";
  made.SelectObject(font);
  made.SetTextColor(RGB(0, 0, 255));
  made.TextOut(3, 4, "H3");
  made.SetTextAlign(TA_UPDATECP);
  made.SetBkMode(TRANSPARENT);
  made.TextOut(70, 80, "2xG1");
  made.SetTextAlign(TA_LEFT | TA_TOP);
  made.FillSolidRect(CRect(0, 0, 4, 4), RGB(9, 8, 7));
  made.SetROP2(R2_NOT);
  made.InvertRect(CRect(2, 2, 6, 6));
  made.InvertPixel(CPoint(1, 1));
  line(3, 300);
  const std::vector<CDCRecord> records = made.TakeRecords();
  const CPackedRecords packed(records);
  ASSERT_EQ(packed.size(), records.size());
  EXPECT_TRUE(packed.bCanReplay());

  const auto vExpectSame = [](const CDCRecord& a, const CDCRecord& b) {
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_EQ(a.m_points, b.m_points);
    EXPECT_EQ(a.m_sText, b.m_sText);
    EXPECT_EQ(a.m_fillColor, b.m_fillColor);
    EXPECT_EQ(a.m_pen, b.m_pen);
    EXPECT_EQ(a.m_brush, b.m_brush);
    EXPECT_EQ(a.m_font, b.m_font);
    EXPECT_EQ(a.m_nRop2, b.m_nRop2);
    EXPECT_EQ(a.m_nTextAlign, b.m_nTextAlign);
    EXPECT_EQ(a.m_textColor, b.m_textColor);
    EXPECT_EQ(a.m_bkColor, b.m_bkColor);
    EXPECT_EQ(a.m_nBkMode, b.m_nBkMode);
  };
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    vExpectSame(packed.Record(i), records[i]);
  }
  const size_t n = records.size();
  for (const auto& [nFirst, nCount] :
       std::vector<std::pair<size_t, size_t>>{{0, n}, {1, n - 2}, {2, 1}, {13, 3}, {n - 9, 9}, {n - 1, 1}, {5, 0}}) {
    SCOPED_TRACE(testing::Message() << nFirst << " + " << nCount);
    CRecordingDC fromPacked, fromRecords;
    // A device whose state differs from every record's to begin with.
    for (CDC* pDC : {static_cast<CDC*>(&fromPacked), static_cast<CDC*>(&fromRecords)}) {
      pDC->SelectObject(CPen(PS_DOT, 7, RGB(7, 7, 7)));
      pDC->SetTextColor(RGB(7, 7, 7));
      pDC->MoveTo(-1, -1);
    }
    packed.vReplay(nFirst, nCount, fromPacked);
    vReplayRecords(std::span<const CDCRecord>(records).subspan(nFirst, nCount), fromRecords);
    ASSERT_EQ(fromPacked.Records().size(), fromRecords.Records().size());
    for (size_t i = 0; i < fromPacked.Records().size(); ++i)
      vExpectSame(fromPacked.Records()[i], fromRecords.Records()[i]);
    EXPECT_EQ(fromPacked.GetCurrentPen(), fromRecords.GetCurrentPen());
    EXPECT_EQ(fromPacked.GetCurrentBrush(), fromRecords.GetCurrentBrush());
    EXPECT_EQ(fromPacked.GetCurrentFont(), fromRecords.GetCurrentFont());
    EXPECT_EQ(fromPacked.GetTextColor(), fromRecords.GetTextColor());
    EXPECT_EQ(fromPacked.GetBkMode(), fromRecords.GetBkMode());
    EXPECT_EQ(fromPacked.GetROP2(), fromRecords.GetROP2());
    EXPECT_EQ(fromPacked.GetTextAlign(), fromRecords.GetTextAlign());
    EXPECT_EQ(fromPacked.GetCurrentPosition(), fromRecords.GetCurrentPosition());
    if (nCount == 0) continue;
    // Left as after the last record of the stretch, as a replay that leaves it out leaves it.
    CRecordingDC leftPacked, leftRecord;
    packed.vLeaveAsAfter(nFirst + nCount - 1, leftPacked);
    vLeaveAsAfter(records[nFirst + nCount - 1], leftRecord);
    EXPECT_EQ(leftPacked.GetCurrentPen(), leftRecord.GetCurrentPen());
    EXPECT_EQ(leftPacked.GetCurrentFont(), leftRecord.GetCurrentFont());
    EXPECT_EQ(leftPacked.GetCurrentPosition(), leftRecord.GetCurrentPosition());
  }

  // A picture's pixels are not recorded: packed records that hold one draw nothing.
  made.MoveTo(0, 0);
  made.LineTo(1, 1);
  CBitmapImage image;
  image.m_nWidth = image.m_nHeight = 1;
  made.StretchBlt(0, 0, 4, 4, image);
  const CPackedRecords withPicture(made.TakeRecords());
  EXPECT_FALSE(withPicture.bCanReplay());
  CRecordingDC target;
  withPicture.vReplay(0, withPicture.size(), target);
  EXPECT_TRUE(target.Records().empty());
}

TEST(CNullDCTest, DrawsNothingButKeepsState) {
  CNullDC dc(CDeviceInfo{10, 10, 300, 300, true});
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
  dc.MoveTo(1, 2);
  EXPECT_TRUE(dc.LineTo(3, 4));
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3, 4));
}

}  // namespace
