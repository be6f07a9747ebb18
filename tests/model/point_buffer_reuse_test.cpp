// A cleared point buffer records the next pass into the entries it kept: each
// new entry is written whole, so nothing of the entry before shows through.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Kept entries handed to the buffer again are taken where they lie only when
// the filling before put the same ones there and nothing wrote over them
// since. Each sequence runs on the buffer and on one that copies every time;
// after every step both hold the same entries. Steps: K appends the kept
// run A (stamp 1), k its first two entries, B the run B, J the run A under
// another stamp, N adds A's entries and names them kept as A, S a segment,
// R removes the last entry, T turns everything, | clears.
TEST(CRPntBufferReuseTest, KeptEntriesAreTakenInPlaceOnlyWhereTheyLieUntouched) {
  std::vector<CRPntBufItem> a(3), b(2);
  for (int i = 0; i < 3; ++i) {
    a[static_cast<size_t>(i)].nShape = CRPntBufItem::kSegment;
    a[static_cast<size_t>(i)].nKind = static_cast<short>(10 + i);
    a[static_cast<size_t>(i)].P1 = CGPoint(i, 1, 0);
    a[static_cast<size_t>(i)].P2 = CGPoint(i, 2, 0);
  }
  for (int i = 0; i < 2; ++i) {
    b[static_cast<size_t>(i)].nShape = CRPntBufItem::kMark;
    b[static_cast<size_t>(i)].nKind = static_cast<short>(20 + i);
    b[static_cast<size_t>(i)].P1 = CGPoint(5, i, 0);
  }
  const std::uint64_t nA = CRPntBuffer::NewKeptStamp(), nB = CRPntBuffer::NewKeptStamp(),
                      nOther = CRPntBuffer::NewKeptStamp();
  const struct {
    const char* name;
    std::string steps;
  } cases[] = {
      {"the same run at the same place", "K|K|K"},
      {"an entry before it now", "K|SK"},
      {"written over, then stepped back to its place", "K|SSSRRRK"},
      {"where it lay two fillings ago", "K|SK|K"},
      {"stepped back into, then written", "KRS|K"},
      {"stepped back into, then the run again", "KR|K|K"},
      {"another stamp", "K|J"},
      {"fewer of its entries", "K|k|K"},
      {"fewer of its entries, then another after them", "K|kS|K"},
      {"turned", "KT|K"},
      {"two runs, then the first shorter", "BK|BK|kK|BK"},
      {"cleared twice", "K||K"},
      {"entries after it, then removed", "KSS|KRR|K"},
      {"named kept where they were added", "N|K|K"},
      {"named kept after others", "SN|SK"},
      {"named kept, then stepped back into", "NR|K"},
      {"named kept over a run", "K|SRN|K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRPntBuffer buffer, copied;
    for (const char step : c.steps) {
      const auto vBoth = [&](auto&& f) {
        f(buffer, true);
        f(copied, false);
      };
      switch (step) {
        case 'K':
        case 'k':
        case 'J':
        case 'B': {
          const std::vector<CRPntBufItem>& run = step == 'B' ? b : a;
          const int n = step == 'k' ? 2 : static_cast<int>(run.size());
          const std::uint64_t nStamp = step == 'B' ? nB : step == 'J' ? nOther : nA;
          vBoth([&](CRPntBuffer& buf, bool bKept) {
            if (bKept)
              buf.vAppendKept(run.data(), n, nStamp, 0);
            else
              buf.vAppend(run.data(), n);
          });
          break;
        }
        case 'N':
          vBoth([&](CRPntBuffer& buf, bool bKept) {
            const int nFirst = buf.nGetCount();
            buf.vAppend(a.data(), 3);
            if (bKept) buf.vNameKept(nFirst, nA);
          });
          break;
        case 'S':
          vBoth([](CRPntBuffer& buf, bool) { buf.vAddSeg(7, nullptr, CGPoint(9, 9, 9), CGPoint(8, 8, 8)); });
          break;
        case 'R':
          vBoth([](CRPntBuffer& buf, bool) { buf.bRemoveLast(); });
          break;
        case 'T':
          vBoth([](CRPntBuffer& buf, bool) { buf.vRotateAll(CGPoint(0, 0, 0), 1.0); });
          break;
        default:
          vBoth([](CRPntBuffer& buf, bool) { buf.vClear(); });
      }
      ASSERT_EQ(buffer.nGetCount(), copied.nGetCount());
      for (int i = 0; i < buffer.nGetCount(); ++i) {
        const CRPntBufItem &x = buffer.GetItem(i), &y = copied.GetItem(i);
        EXPECT_EQ(x.nShape, y.nShape) << i;
        EXPECT_EQ(x.nKind, y.nKind) << i;
        for (const auto& [p, q] : {std::pair(x.P1, y.P1), std::pair(x.P2, y.P2)})
          EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << i;
      }
    }
  }

  // And where they lie untouched, they are not read again: contents changed
  // under the same stamp (which a keeper never does) are not seen.
  CRPntBuffer buffer;
  buffer.vAppendKept(a.data(), 3, nA, 0);
  buffer.vClear();
  std::vector<CRPntBufItem> changed = a;
  changed[1].nKind = 99;
  buffer.vAppendKept(changed.data(), 3, nA, 0);
  EXPECT_EQ(buffer.GetItem(1).nKind, 11);
  buffer.vClear();
  buffer.vAppendKept(changed.data(), 3, nOther, 0);
  EXPECT_EQ(buffer.GetItem(1).nKind, 99);
  // The same for entries named kept where they were made.
  buffer.vClear();
  buffer.vAddSeg(1, nullptr, CGPoint(0, 0, 0), CGPoint(1, 0, 0));
  buffer.vAppend(a.data(), 3);
  buffer.vNameKept(1, nA);
  buffer.vClear();
  buffer.vAddSeg(1, nullptr, CGPoint(0, 0, 0), CGPoint(1, 0, 0));
  buffer.vAppendKept(changed.data(), 3, nA, 0);
  EXPECT_EQ(buffer.GetItem(2).nKind, 11);
}

}  // namespace
