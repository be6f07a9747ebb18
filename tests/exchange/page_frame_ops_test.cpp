// The page frame's signature texts and its clamps of points and rectangles.
#include <gtest/gtest.h>

#include <array>

#include "exchange/page_frame_ops.h"

namespace {

TEST(PageFrameOpsTest, SignatureTextsByIndexAndSignerNumber) {
  CStringArray texts;
  for (const char* p : {"cons", "revw", "signer 0", "signer 1"}) texts.Add(p);
  EXPECT_STREQ(sGetSignText(texts, 0), "cons");
  EXPECT_STREQ(sGetSignText(texts, 1), "revw");
  EXPECT_STREQ(sGetSignerText(texts, 0), "signer 0");
  EXPECT_STREQ(sGetSignerText(texts, 1), "signer 1");
  // Beyond the list: no text, nothing read past its end.
  EXPECT_STREQ(sGetSignerText(texts, 2), "");
  EXPECT_STREQ(sGetSignerText(texts, -1), "");
  EXPECT_STREQ(sGetSignText(texts, 4), "");
  EXPECT_STREQ(sGetSignText(CStringArray(), 0), "");
  EXPECT_STREQ(sGetSignerText(CStringArray(), 0), "");
}

TEST(PageFrameOpsTest, APointIsClampedIntoTheRectangle) {
  struct CCase {
    int x, y, xOut, yOut;
  };
  // Rectangle left 10, top 100, right 50, bottom 20.
  const CCase cases[] = {
      {30, 60, 30, 60},   // inside: unchanged
      {0, 200, 10, 100},  // left of and above: the top-left corner
      {80, 0, 50, 20},    // right of and below: the bottom-right corner
      {10, 20, 10, 20},   // on the corner
  };
  for (const CCase& c : cases) {
    int x = c.x;
    int y = c.y;
    vClampPointToRect(10, 100, 50, 20, x, y);
    EXPECT_EQ(x, c.xOut) << c.x << "," << c.y;
    EXPECT_EQ(y, c.yOut) << c.x << "," << c.y;
  }
  // A rectangle turned inside out: the later tests win, x at left and y at bottom.
  int x = 30;
  int y = 60;
  vClampPointToRect(50, 20, 10, 100, x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 100);
}

TEST(PageFrameOpsTest, ARectangleIsClippedToItsOverlap) {
  std::array<int, 4> r = {0, 200, 100, 0};
  vClipRectToRect(10, 100, 50, 20, r.data());
  EXPECT_EQ(r, (std::array<int, 4>{10, 100, 50, 20}));
  // By itself: unchanged.
  vClipRectToRect(10, 100, 50, 20, r.data());
  EXPECT_EQ(r, (std::array<int, 4>{10, 100, 50, 20}));
  // No overlap: turned inside out, as the caller may test.
  std::array<int, 4> apart = {60, 100, 80, 20};
  vClipRectToRect(10, 100, 50, 20, apart.data());
  EXPECT_GT(apart[0], apart[2]);
}

}  // namespace
