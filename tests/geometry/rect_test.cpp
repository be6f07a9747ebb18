/*
 * Checks the rectangle CGRect and the keepers that remember a best value together with an item.
 * Top is normally the larger y here, which decides how rectangles grow, contain points and are
 * stored. The archive tests write through the geotest helpers at 466 and load at the same number,
 * so both directions agree on the layout. The keeper tests depend on the order of their offers,
 * since a held value gives way only to a better one.
 */
#include "geometry/rect.h"

#include <gtest/gtest.h>

#include "archive_helpers.h"
#include "platform/exceptions.h"

namespace {

TEST(CGRect, ConstructorsTakeTheirSidesInTheirOwnOrder) {
  const CGRect r(1, 4, 3, 2);  // left, top, right, bottom
  EXPECT_EQ(r.left, 1.0);
  EXPECT_EQ(r.top, 4.0);
  EXPECT_EQ(r.right, 3.0);
  EXPECT_EQ(r.bottom, 2.0);
  const CGRect c(CGPoint(1, 2), CGPoint(3, 4));  // left-bottom, right-top
  EXPECT_EQ(c.bottom, 2.0);
  EXPECT_EQ(c.top, 4.0);
  // The sides are taken over as they are: top 20 stays below bottom 40, so this rectangle is not
  // normalised.
  const CGRect i(CRect(10, 20, 30, 40));
  EXPECT_EQ(i.top, 20.0);
  EXPECT_EQ(i.bottom, 40.0);
}

TEST(CGRect, IncludeKeepsTheOriginOfAZeroRectangle) {
  CGRect r;
  // The zero rectangle counts as already holding the origin, so (5, 7) stretches it to 0..5 by
  // 0..7 instead of collapsing it onto the point.
  r.vInclude(CGPoint(5, 7));
  EXPECT_EQ(r.left, 0.0);
  EXPECT_EQ(r.right, 5.0);
  EXPECT_EQ(r.top, 7.0);
  EXPECT_EQ(r.bottom, 0.0);
  r.vInclude(CGPoint(-1, -2));
  EXPECT_EQ(r.left, -1.0);
  EXPECT_EQ(r.bottom, -2.0);
}

TEST(CGRect, ContainsIncludesTheBorderAndNeedsANormalisedRectangle) {
  CGRect r(0, 10, 20, 0);
  EXPECT_TRUE(r.bContains(CGPoint(0, 10)));
  EXPECT_TRUE(r.bContains(CGPoint(20, 0)));
  EXPECT_FALSE(r.bContains(CGPoint(20.0001, 5)));
  CGRect flipped(0, 0, 20, 10);  // top below bottom
  EXPECT_FALSE(flipped.bContains(CGPoint(10, 5)));
  // Even its own corner fails: y would have to be at most top 0 and at least bottom 10.
  EXPECT_FALSE(flipped.bContains(CGPoint(0, 0)));
  flipped.vNormalize();
  EXPECT_TRUE(flipped.bContains(CGPoint(10, 5)));
  CGRect mirrored(20, 10, 0, 0);
  mirrored.vNormalize();
  EXPECT_EQ(mirrored.left, 0.0);
  EXPECT_EQ(mirrored.right, 20.0);
}

TEST(CGRect, CentreAndInflate) {
  CGRect r(10, 40, 30, 20);
  const CGPoint c = r.vGetCentre();
  EXPECT_EQ(c.x, 20.0);
  EXPECT_EQ(c.y, 30.0);
  EXPECT_EQ(c.z, 0.0);
  r.vInflate(1, 2);
  EXPECT_EQ(r.left, 9.0);
  EXPECT_EQ(r.right, 31.0);
  EXPECT_EQ(r.top, 42.0);
  EXPECT_EQ(r.bottom, 18.0);
}

TEST(CGRect, StoredAsLeftRightTopBottomAndAsAnObject) {
  CGRect r(1, 4, 3, 2);
  const auto bytes = geotest::StoreAt(466, [&](CArchive& ar) { r.Serialize(ar); });
  // Four doubles of 8 bytes and no header. Right comes before top, unlike in the constructor, so
  // offset 8 holds 3 and offset 16 holds 4.
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(geotest::BitsAt(bytes, 0), geotest::Bits(1));
  EXPECT_EQ(geotest::BitsAt(bytes, 8), geotest::Bits(3));
  EXPECT_EQ(geotest::BitsAt(bytes, 16), geotest::Bits(4));
  EXPECT_EQ(geotest::BitsAt(bytes, 24), geotest::Bits(2));
  CGRect q;
  geotest::LoadAt(466, bytes, [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_EQ(q.right, 3.0);
  EXPECT_EQ(q.bottom, 2.0);

  const auto objBytes = geotest::StoreAt(466, [&](CArchive& ar) { ar << &r; });
  geotest::LoadAt(466, objBytes, [&](CArchive& ar) {
    CGRect* p = nullptr;
    // Reading through a pointer creates a new object, which the caller owns and deletes.
    ar >> p;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->top, 4.0);
    EXPECT_EQ(RUNTIME_CLASS(CGRect)->GetSchemaNumber(), 1);
    delete p;
  });
}

TEST(CGRect, ReadingPastTheEndKeepsTheSidesRead) {
  CGRect r(1, 4, 3, 2);
  auto bytes = geotest::StoreAt(466, [&](CArchive& ar) { r.Serialize(ar); });
  // 20 bytes hold left and right whole but just 4 bytes of top, so the third read throws and top
  // keeps its 9.
  bytes.resize(20);
  CGRect q(9, 9, 9, 9);
  EXPECT_THROW(geotest::LoadAt(466, bytes, [&](CArchive& ar) { q.Serialize(ar); }), CArchiveException);
  EXPECT_EQ(q.left, 1.0);
  EXPECT_EQ(q.right, 3.0);
  EXPECT_EQ(q.top, 9.0);
}

TEST(Keepers, TheFirstOfEqualValuesStays) {
  CGMinValue<double, char> min;
  EXPECT_FALSE(min.m_bHeld);
  min.vOffer(5, 'A');
  min.vOffer(3, 'B');
  min.vOffer(3, 'C');
  EXPECT_EQ(min.m_Value, 3.0);
  EXPECT_EQ(min.m_Item, 'B');
  CGMaxValue<int, const char*> max;
  EXPECT_EQ(max.m_Item, nullptr);
  EXPECT_TRUE(max.bOffer(1, "a"));
  EXPECT_FALSE(max.bOffer(1, "b"));
  EXPECT_TRUE(max.bOffer(2, "c"));
  EXPECT_STREQ(max.m_Item, "c");
}

TEST(Keepers, RealKindsNeedToBeBetterByMoreThanTheTolerance) {
  CGMaxReal<char> max(0.1);
  max.vOffer(2.0, 'A');
  // Offers are measured against the held 2.0: 2.05 and 2.09 stay within 0.1 of it, while 2.2
  // passes 2.1 and is taken.
  max.vOffer(2.05, 'B');
  EXPECT_EQ(max.m_Item, 'A');
  max.vOffer(2.09, 'C');
  EXPECT_EQ(max.m_Item, 'A');
  max.vOffer(2.2, 'D');
  EXPECT_EQ(max.m_Value, 2.2);
  EXPECT_EQ(max.m_Item, 'D');
  CGMinReal<char> min(0.01);
  min.vOffer(1.0, 'A');
  min.vOffer(0.995, 'B');
  EXPECT_EQ(min.m_Item, 'A');
  min.vOffer(0.98, 'C');
  EXPECT_EQ(min.m_Item, 'C');
}

TEST(Keepers, AfterResetTheNextOfferIsTaken) {
  CGMinValue<short, int> min;
  min.vOffer(1, 10);
  min.vReset();
  EXPECT_FALSE(min.m_bHeld);
  EXPECT_EQ(min.m_Item, 10);  // value and item stay
  // 100 is worse than the old minimum 1 and is taken because the reset cleared the held flag.
  min.vOffer(100, 20);
  EXPECT_TRUE(min.m_bHeld);
  EXPECT_EQ(min.m_Value, 100);
  // A preset keeper holds from the start.
  CGMaxValue<double, int> preset(0.0, -1);
  preset.vOffer(0.0, 5);
  EXPECT_EQ(preset.m_Item, -1);
}

TEST(Keepers, MinMaxAndExtent) {
  CGMinMax mm;
  EXPECT_FALSE(mm.m_Min.m_bHeld);
  EXPECT_FALSE(mm.m_Max.m_bHeld);
  // Each value goes to both keepers and serves as its own item.
  for (double v : {4.0, -2.0, 9.0, 3.0}) mm.vAdd(v);
  EXPECT_EQ(mm.m_Min.m_Value, -2.0);
  EXPECT_EQ(mm.m_Max.m_Item, 9.0);
  CGExtent ext;
  ext.m_X.vAdd(1);
  ext.m_Y.vAdd(2);
  EXPECT_TRUE(ext.m_X.m_Max.m_bHeld);
  EXPECT_EQ(ext.m_Y.m_Min.m_Value, 2.0);
}

}  // namespace
