/*
 * Checks the mapping between model coordinates and device points, in both directions, for single
 * points, lengths and rectangles. The scale, the origin and the offsets work together, and the
 * print scale is kept beside the drawing scale.
 */
#include "model/view_transform.h"

#include <gtest/gtest.h>

namespace {

TEST(CGViewTransformTest, DefaultMapsOneHundredthToTenthsOfMillimetres) {
  const CGViewTransform t;
  EXPECT_EQ(t.vToDevice(CGPoint(1000, 2000, 55)), CPoint(100, 200));
  const CGPoint back = t.vToWorld(CPoint(100, 200));
  EXPECT_DOUBLE_EQ(back.x, 1000);
  EXPECT_DOUBLE_EQ(back.y, 2000);
  EXPECT_DOUBLE_EQ(back.z, 0);
}

TEST(CGViewTransformTest, ConversionsTruncateTowardZero) {
  CGViewTransform t;
  t.dScale = 1.0;
  // Rounding down would give -1 for -0.5.
  EXPECT_EQ(t.vToDevice(CGPoint(-0.5, 0.9)), CPoint(0, 0));
  EXPECT_EQ(t.vToDevice(CGPoint(-1.5, -2.7)), CPoint(-1, -2));
  EXPECT_EQ(t.nToDeviceLength(-3.9), -3);
  // Points far beyond any output stay inside the integer range.
  EXPECT_EQ(t.vToDevice(CGPoint(1e300, 0)).x, 2147483647);
}

TEST(CGViewTransformTest, OffsetsAndOriginPlaceTheModel) {
  CGViewTransform t;
  t.pntOrigin = CGPoint(500, 500, 0);
  t.vSetOffset(CPoint(7500, 7500));
  // The origin lies at (nOffsetX, -nOffsetY).
  EXPECT_EQ(t.vToDevice(CGPoint(500, 500)), CPoint(7500, -7500));
  // At the default scale of 0.1, 100 device units are 1000 in the model: right is 500 + 1000, and
  // bottom is 500 - 200 / 0.1 = -1500.
  const CGRect r = t.vToWorldRect(CRect(7500, -7500, 7600, -7700));
  EXPECT_DOUBLE_EQ(r.left, 500);
  EXPECT_DOUBLE_EQ(r.right, 1500);
  EXPECT_DOUBLE_EQ(r.top, 500);
  EXPECT_DOUBLE_EQ(r.bottom, -1500);
  EXPECT_EQ(t.vToDeviceRect(r), CRect(7500, -7500, 7600, -7700));
}

TEST(CGViewTransformTest, CentreOnAndPrintScale) {
  CGViewTransform t;
  t.vCentreOn(CRect(0, 0, 801, -601));
  EXPECT_EQ(t.nOffsetX, 400);
  EXPECT_EQ(t.nOffsetY, 301);
  t.vSetPrintScale(50, 1);
  EXPECT_DOUBLE_EQ(t.dScale, 0.2);
  EXPECT_DOUBLE_EQ(t.dPrintScale, 0.2);
  t.vSetPrintScale(100, 2);
  // The second argument enlarges the drawing scale only: 10 / 100 * 2 = 0.2, while the print scale
  // stays 0.1.
  EXPECT_DOUBLE_EQ(t.dScale, 0.2);
  EXPECT_DOUBLE_EQ(t.dPrintScale, 0.1);
  // Lengths go by the drawing scale: 30 / 0.2 = 150.
  EXPECT_DOUBLE_EQ(t.dToWorldLength(30), 150);
}

}  // namespace
