// A cleared point buffer records the next pass into the entries it kept: each
// new entry is written whole, so nothing of the entry before shows through.
#include <gtest/gtest.h>

#include "model/point_buffer.h"
#include "platform/exceptions.h"

namespace {

TEST(CRPntBufferReuseTest, EntriesRecordedAfterClearingHoldNothingOfTheOldOnes) {
  CRPntBuffer buffer;
  auto* pOwner = reinterpret_cast<CRObject*>(0x1000);
  for (int i = 0; i < 1200; ++i) buffer.vAddArc(12, pOwner, CGPoint(i, 1, 2), CGPoint(i, 3, 4), CGPoint(i, 5, 6), 7.5);
  const int nAllocated = buffer.nGetAllocated();
  buffer.vClear();
  EXPECT_EQ(buffer.nGetCount(), 0);
  EXPECT_EQ(buffer.nGetAllocated(), nAllocated) << "the entries stay for the next pass";
  EXPECT_THROW(buffer.GetItem(0), CInvalidArgException);

  buffer.vAddSeg(1, nullptr, CGPoint(9, 8, 0), CGPoint(1, 2, 0));
  buffer.vAddKind4(3, nullptr, CGPoint(1, 1, 0), CGPoint(2, 2, 0));
  buffer.vAddCircle(5, nullptr, CGPoint(4, 4, 0), 2.0);
  ASSERT_EQ(buffer.nGetCount(), 3);
  const CRPntBufItem& seg = buffer.GetItem(0);
  EXPECT_EQ(seg.nShape, CRPntBufItem::kSegment);
  EXPECT_EQ(seg.nKind, 1);
  EXPECT_EQ(seg.nUsed, 1);
  EXPECT_TRUE(seg.pObject == nullptr);
  EXPECT_DOUBLE_EQ(seg.P1.x, 1);  // kept left to right
  EXPECT_DOUBLE_EQ(seg.centre.x, 0);
  EXPECT_DOUBLE_EQ(seg.centre.z, 0);
  EXPECT_DOUBLE_EQ(seg.radius, 0);
  const CRPntBufItem& mark = buffer.GetItem(1);
  EXPECT_EQ(mark.nShape, CRPntBufItem::kMark);
  EXPECT_DOUBLE_EQ(mark.radius, 0);
  EXPECT_DOUBLE_EQ(mark.centre.y, 0);
  const CRPntBufItem& circle = buffer.GetItem(2);
  EXPECT_EQ(circle.nShape, CRPntBufItem::kCircle);
  EXPECT_DOUBLE_EQ(circle.radius, 2.0);
  EXPECT_DOUBLE_EQ(circle.centre.x, 4);

  // Nothing past the count is found any more.
  CGPoint p1, p2, pnt;
  CRObject* pFound = nullptr;
  EXPECT_FALSE(buffer.bFindNearest(CGPoint(600, 3, 0), p1, p2, pnt, pFound, PNTBUF_PICK) && pFound == pOwner);
}

}  // namespace
