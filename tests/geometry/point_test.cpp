/*
 * Pins the point's tolerance comparisons, text forms, slope, vector arithmetic, log output and
 * stored form. Where exactness matters, doubles are compared as 64-bit patterns through Bits,
 * BitsAt and ExpectSameBits. The storing tests write with StoreAt, look at the bytes at offsets 0,
 * 8 and 16, which hold x, z and y, and read them back with LoadAt. Version 463 stores plain
 * doubles, while 464 passes each through dScrambleCoord.
 */
#include "geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "archive_helpers.h"
#include "platform/exceptions.h"
#include "util/log.h"

using geotest::Bits;
using geotest::BitsAt;
using geotest::FromBits;
using geotest::LoadAt;
using geotest::StoreAt;

namespace {

// Comparing bits tells -0 from 0 and lets a NaN match itself, neither of which == does.
void ExpectSameBits(const CGPoint& a, const CGPoint& b) {
  EXPECT_EQ(Bits(a.x), Bits(b.x));
  EXPECT_EQ(Bits(a.y), Bits(b.y));
  EXPECT_EQ(Bits(a.z), Bits(b.z));
}

TEST(CGPoint, ComparisonsAtTheirToleranceBoundaries) {
  struct Case {
    CGPoint a, b;
    bool bEqual, bDiffers, bSame2D;
  };
  const Case cases[] = {
      // 0.01 apart: neither equal nor different
      {{0, 0, 0}, {0.01, 0, 0}, false, false, true},
      {{0, 0, 0}, {0, 0, 0.01}, false, false, true},
      {{0, 0, 0}, {0.0099, 0, 0}, true, false, true},
      {{0, 0, 0}, {0.0101, 0, 0}, false, true, true},
      {{0, 0, 0}, {0, 0, 0.02}, false, true, true},
      // plan sameness: strictly below 0.5, z ignored
      {{0, 0, 0}, {0.5, 0, 0}, false, true, false},
      {{0, 0, 0}, {0, 0.4999, 0}, false, true, true},
      {{0, 0, 0}, {0.4, -0.4, 100}, false, true, true},
      {{1, 2, 3}, {1, 2, 3}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b.sFormat(3));
    EXPECT_EQ(c.a.bEqual(c.b), c.bEqual);
    // bDiffers is not the negation of bEqual: at exactly 0.01 both are false, so one cannot stand
    // in for the other.
    EXPECT_EQ(c.a.bDiffers(c.b), c.bDiffers);
    // Each axis is tested on its own: (0.4, -0.4) is about 0.57 away in plan and still counts as
    // the same.
    EXPECT_EQ(c.a.bSame2D(c.b), c.bSame2D);
  }
}

TEST(CGPoint, TextForms) {
  const CGPoint p(1.234, -5.678, 9.005);
  EXPECT_EQ(p.sFormat(1), "1.23");
  EXPECT_EQ(p.sFormat(3), "1.23, -5.68, 9.01");
  // A count other than 1 or 3 falls back to x and y instead of raising.
  for (int n : {0, 2, 7, -1}) EXPECT_EQ(p.sFormat(n), "1.23, -5.68") << n;
}

TEST(CGPoint, SlopeIsZeroBelowAPlanDistanceOfAThousandth) {
  // A rise of 1000 over 0.0005 is almost vertical, yet it reads as flat; callers cannot recognise
  // a vertical pair by its slope.
  EXPECT_EQ(CGPoint(0, 0, 0).dSlopeTo(CGPoint(0.0005, 0, 1000)), 0.0);
  EXPECT_EQ(CGPoint(0, 0, 0).dSlopeTo(CGPoint(0.0009, 0, -5)), 0.0);
  EXPECT_NEAR(CGPoint(0, 0, 0).dSlopeTo(CGPoint(100, 0, 100)), 45.0, 1e-9);
  // The sign follows the target's height minus the point's own, here 0 - 100.
  EXPECT_NEAR(CGPoint(0, 0, 100).dSlopeTo(CGPoint(0, 100, 0)), -45.0, 1e-9);
}

TEST(CGPoint, VectorOperations) {
  const CGPoint a(1, 2, 3);
  const CGPoint b(4, 5, 6);
  // By hand: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
  ExpectSameBits(a.vCross(b), CGPoint(-3, 6, -3));
  EXPECT_EQ(a.dDot(b), 32.0);
  ExpectSameBits(a.vGetXZY(), CGPoint(1, 3, 2));
  ExpectSameBits(a.vGetMid(b), CGPoint(2.5, 3.5, 4.5));
  ExpectSameBits(CGPoint(CPoint(7, -3)), CGPoint(7, -3, 0));
}

TEST(CGPoint, TraceHandsTheLineToTheLogWriterWithItsLevel) {
  CRLogSettings log;
  log.m_nLogTarget = kLogTargetDebugger;
  log.m_nLogLevel = kLogLevelMiddle;
  vSetMainFrameLog(&log);
  const CGPoint p(1, 2.5, -3);
  testing::internal::CaptureStderr();
  p.vTrace();
  p.vTrace("at %.1f/%.1f/%.1f", kLogLevelMiddle);
  // Low lies below the Middle level set above, so this line must not appear in the output.
  p.vTrace("dropped %f %f %f", kLogLevelLow);
  const std::string out = testing::internal::GetCapturedStderr();
  // The settings are a local of this test, so they are unregistered before it returns.
  vSetMainFrameLog(nullptr);
  EXPECT_EQ(out, "CGPoint,  x=1.000000,  y=2.500000,  z=-3.000000\nat 1.0/2.5/-3.0\n");
}

// x, z, y as plain doubles below 464.
TEST(CGPointSerialize, Version463StoresPlainDoublesXZY) {
  CGPoint p(1.5, -2.25, 1000.125);
  const auto bytes = StoreAt(463, [&](CArchive& ar) { p.Serialize(ar); });
  // The reads below reach up to byte 24, so a shorter result has to stop the test here.
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(BitsAt(bytes, 0), Bits(1.5));
  EXPECT_EQ(BitsAt(bytes, 8), Bits(1000.125));
  EXPECT_EQ(BitsAt(bytes, 16), Bits(-2.25));
  CGPoint q(9, 9, 9);
  LoadAt(463, bytes, [&](CArchive& ar) { q.Serialize(ar); });
  ExpectSameBits(q, p);
}

TEST(CGPointSerialize, Version464StoresScrambledDoublesXZY) {
  CGPoint p(1.5, -2.25, 1000.125);
  const CGPoint before = p;
  const auto bytes = StoreAt(464, [&](CArchive& ar) { p.Serialize(ar); });
  ASSERT_EQ(bytes.size(), 24u);
  // The point in memory is unchanged by writing.
  ExpectSameBits(p, before);
  // The expected values come from dScrambleCoord itself, so these lines prove where and when it is
  // applied; the scrambler's own test covers what it does.
  EXPECT_EQ(BitsAt(bytes, 0), dScrambleCoord(Bits(1.5), true));
  EXPECT_EQ(BitsAt(bytes, 8), dScrambleCoord(Bits(1000.125), true));
  EXPECT_EQ(BitsAt(bytes, 16), dScrambleCoord(Bits(-2.25), true));
  EXPECT_NE(BitsAt(bytes, 0), Bits(1.5));

  CGPoint q;
  LoadAt(464, bytes, [&](CArchive& ar) { q.Serialize(ar); });
  ExpectSameBits(q, p);
  // Read under the wrong version the coordinates come back scrambled.
  CGPoint r;
  // Both forms take 24 bytes and the wrong version raises nothing, so the reader depends on the
  // archive's version being right.
  LoadAt(463, bytes, [&](CArchive& ar) { r.Serialize(ar); });
  EXPECT_NE(Bits(r.x), Bits(1.5));
}

TEST(CGPointSerialize, ScramblerXorsThenReversesAllEightBytes) {
  // Whatever the constants, writing is XOR with a fixed mask followed by a
  // byte reversal; reading is the exact inverse.
  const std::uint64_t mask = dScrambleCoord(0, true);  // reversed mask
  for (std::uint64_t n : {0x0123456789ABCDEFull, 0ull, ~0ull, 0x7FF0000000000001ull}) {
    const std::uint64_t s = dScrambleCoord(n, true);
    // Reversing bytes distributes over XOR: reverse(n ^ m) equals reverse(n) ^ reverse(m).
    // Removing the reversed mask therefore leaves n with its bytes reversed.
    EXPECT_EQ(s ^ mask, __builtin_bswap64(n)) << std::hex << n;
    EXPECT_EQ(dScrambleCoord(s, false), n);
  }
}

TEST(CGPointSerialize, EveryBitPatternSurvivesWriteAndRead) {
  // A coordinate whose stored (scrambled) pattern is a signalling NaN, one that
  // is itself a signalling NaN, a quiet NaN with payload, infinities, -0 and a
  // subnormal.
  const std::uint64_t sNaN = 0x7FF0000000000001ull;
  // The first pattern is unscrambled from sNaN, so that writing it produces sNaN. Such a value
  // held as a double may be turned into a quiet NaN on some processors, which would change its
  // bits.
  const std::uint64_t patterns[] = {dScrambleCoord(sNaN, false), sNaN,
                                    0xFFF8DEADBEEF0001ull,       Bits(std::numeric_limits<double>::infinity()),
                                    0x8000000000000000ull,       0x0000000000000001ull};
  for (std::uint64_t n : patterns) {
    for (short nVersion : {463, 464, 466}) {
      SCOPED_TRACE(nVersion);
      CGPoint p(FromBits(n), FromBits(n), FromBits(n));
      const auto bytes = StoreAt(nVersion, [&](CArchive& ar) { p.Serialize(ar); });
      EXPECT_EQ(Bits(p.x), n);
      // Makes sure the signalling pattern really reaches the archive in this case.
      if (n == dScrambleCoord(sNaN, false) && nVersion >= 464) {
        EXPECT_EQ(BitsAt(bytes, 0), sNaN);
      }
      CGPoint q;
      LoadAt(nVersion, bytes, [&](CArchive& ar) { q.Serialize(ar); });
      EXPECT_EQ(Bits(q.x), n);
      EXPECT_EQ(Bits(q.y), n);
      EXPECT_EQ(Bits(q.z), n);
    }
  }
}

TEST(CGPointSerialize, ReadingPastTheEndRaisesAndKeepsWhatWasRead) {
  CGPoint p(1, 2, 3);
  auto bytes = StoreAt(464, [&](CArchive& ar) { p.Serialize(ar); });
  // z is stored second, so the cut falls inside it and y is never reached.
  bytes.resize(12);  // x and half of z
  CGPoint q(7, 8, 9);
  EXPECT_THROW(LoadAt(464, bytes, [&](CArchive& ar) { q.Serialize(ar); }), CArchiveException);
  // A failed read is not undone: x is already the new value while y keeps its old 8.
  EXPECT_EQ(q.x, 1.0);
  EXPECT_EQ(q.y, 8.0);
}

}  // namespace
