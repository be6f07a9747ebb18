/*
 * Checks the small drawing helpers against figures worked by hand. Helpers that need a device get
 * a recording context, and the drawing ones are judged by the records they leave in it. Rectangles
 * are changed in place and records pile up, so the tests reset both between cases.
 */
#include "model/draw_utils.h"

#include <gtest/gtest.h>

#include "model/view_transform.h"
#include "platform/dc_record.h"

namespace {

TEST(DrawUtilsTest, PenWidthsOfTheThicknessCodes) {
  EXPECT_EQ(nGetPenWidth(3, 0), 33);  // invisible unless edited
  EXPECT_EQ(nGetPenWidth(3, 1), 1);
  EXPECT_EQ(nGetPenWidth(2, 2), 3);
  EXPECT_EQ(nGetPenWidth(5, 1), 8);
  EXPECT_EQ(nGetPenWidth(4, 100), 3);
  EXPECT_EQ(nGetPenWidth(6, 0), 0);
  EXPECT_EQ(nGetMacroThickness(2), 3);
  EXPECT_EQ(nGetMacroThickness(4), 2);
  EXPECT_EQ(nGetMacroThickness(5), 4);
  EXPECT_EQ(nGetMacroThickness(3), 1);
}

TEST(DrawUtilsTest, LengthConversionsIgnoreTheSign) {
  CRecordingDC dc(CDeviceInfo{1000, 1000, 254, 254, false});
  dc.SetMapMode(MM_LOMETRIC);
  CGViewTransform t;  // 1:100
  // The expected values put one pixel equal to one logical unit on this device. At 0.1 units per
  // millimetre, 30 pixels are 30 / 0.1 = 300, and the way back gives 30.
  EXPECT_DOUBLE_EQ(dDeviceToWorld(0, dc, t), 0);
  EXPECT_DOUBLE_EQ(dDeviceToWorld(-30, dc, t), 300);
  EXPECT_DOUBLE_EQ(dDeviceToWorldLogical(30, dc, t), 300);
  EXPECT_EQ(nWorldToPixels(-300, dc, t), 30);
  // At 1:50, 5 mm on paper are 5 * 50 = 250 in the model.
  t.vSetPrintScale(50, 1);
  EXPECT_DOUBLE_EQ(dMillimetresToModel(5, t), 250);
}

TEST(DrawUtilsTest, FitRectToAspect) {
  CRect r(0, 0, 200, 100);
  vFitRectToAspect(r, 1.0, false, false);
  EXPECT_EQ(r, CRect(0, 0, 100, 100));
  r = CRect(0, 0, 200, 100);
  // The last flag centres the result: 200 - 100 leaves 100 over, 50 on each side.
  vFitRectToAspect(r, 1.0, false, true);
  EXPECT_EQ(r, CRect(50, 0, 150, 100));
  r = CRect(0, 0, 100, 200);
  vFitRectToAspect(r, 1.0, false, false);
  EXPECT_EQ(r, CRect(0, 0, 100, 100));
  r = CRect(0, 0, 200, 100);
  // Covering keeps the longer side and grows the shorter one, from 100 to 200.
  vFitRectToAspect(r, 1.0, true, false);  // covering
  EXPECT_EQ(r, CRect(0, 0, 200, 200));
}

TEST(DrawUtilsTest, SmallFigures) {
  // Rows are padded to four bytes: one 24-bit pixel takes 3, padded to 4, times 2 rows is 8. Ten
  // 1-bit pixels take 2, padded to 4, times 3 rows is 12.
  EXPECT_EQ(nGetDibSize(1, 2, 24), 8);
  EXPECT_EQ(nGetDibSize(10, 3, 1), 12);
  CGPoint before, after;
  vExtendSegment(CGPoint(0, 0), CGPoint(10, 0), 0, before, after);
  EXPECT_DOUBLE_EQ(before.x, 0);
  EXPECT_DOUBLE_EQ(after.x, 10);
  vExtendSegment(CGPoint(0, 0), CGPoint(0, 10), 5, before, after);
  EXPECT_NEAR(before.y, -5, 1e-9);
  EXPECT_NEAR(after.y, 15, 1e-9);
  CGPointArray corners;
  // Half sizes 5 and 2 around the centre; the corners run counter-clockwise from (5, 2).
  vAddRectCorners(CGPoint(0, 0), 0, 10, 4, corners);
  ASSERT_EQ(corners.GetSize(), 4);
  EXPECT_NEAR(corners[0].x, 5, 1e-9);
  EXPECT_NEAR(corners[0].y, 2, 1e-9);
  EXPECT_NEAR(corners[1].x, -5, 1e-9);
  EXPECT_NEAR(corners[2].y, -2, 1e-9);
  EXPECT_NEAR(corners[3].x, 5, 1e-9);
  CGRect extent;
  vSetDefaultExtent(extent);
  EXPECT_DOUBLE_EQ(extent.top, 20000);
  EXPECT_DOUBLE_EQ(extent.left, -20000);
  // A gap of exactly the tolerance already counts as clearly less; 0.4 against 0.5 does not.
  EXPECT_TRUE(bClearlyLess(1.0, 1.5, 0.5));
  EXPECT_FALSE(bClearlyLess(1.0, 1.4, 0.5));
  EXPECT_NEAR(dCosDeg(720 + 60), 0.5, 1e-9);
  CGPoint p;
  vPolarPntZ(CGPoint(1, 1, 7), 2, 90, p);
  EXPECT_NEAR(p.y, 3, 1e-9);
  EXPECT_DOUBLE_EQ(p.z, 7);
}

TEST(DrawUtilsTest, DeviceFigures) {
  CRecordingDC dc;
  vDrawRectOutline(dc, CRect(0, 0, 10, 20));
  EXPECT_EQ(dc.RecordsOf(CDCRecord::kLine).size(), 4u);
  dc.Clear();
  CGViewTransform t;
  t.dScale = 1.0;
  vDrawDirectionArrow(dc, t, CGPoint(0, 0), 0);
  const auto lines = dc.RecordsOf(CDCRecord::kLine);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].m_points[1], CPoint(35, 0));
  CBitmapImage image{4, 2, std::vector<DWORD>(8, 0)};
  dc.Clear();
  vDrawBitmapScaled(dc, image, 10, 10, 0x8000, 2.0);
  ASSERT_EQ(dc.Records().size(), 1u);
  // The 4 by 2 image doubled covers 8 by 4 from (10, 10); the recorded x runs from right to left.
  EXPECT_EQ(dc.Records()[0].m_points, (std::vector<CPoint>{{18, 10}, {10, 14}}));
}

}  // namespace
