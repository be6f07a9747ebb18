#include <gtest/gtest.h>

#include "opengl/offscreen.h"

namespace {

struct FitCase {
  const char* name;
  int cw, ch;
  CRRenderRect page;
  CRRenderRect want;
};

TEST(PrintPicture, ThePictureKeepsTheViewsAspectAndStaysOnThePage) {
  const FitCase cases[] = {
      // A wide view on a portrait page fills the width and is centred vertically.
      {"wide on portrait", 800, 400, {0, 0, 2000, 3000}, {0, 1000, 2000, 2000}},
      // A high view on a landscape page fills the height, centred horizontally.
      {"high on landscape", 300, 600, {0, 0, 3000, 2000}, {1000, 0, 2000, 2000}},
      {"same aspect", 400, 300, {100, 100, 500, 400}, {100, 100, 500, 400}},
  };
  for (const FitCase& c : cases) {
    const CRRenderRect r = rcFitPictureToPage(c.cw, c.ch, c.page);
    EXPECT_EQ(r.left, c.want.left) << c.name;
    EXPECT_EQ(r.top, c.want.top) << c.name;
    EXPECT_EQ(r.right, c.want.right) << c.name;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.name;
  }
}

TEST(PrintPicture, GrabFillsTheFreeAreaWithinTheMargins) {
  // 1000 x 1400 page, margins 100 all round: a 400 x 300 grab fills 800 wide.
  CRRenderRect r = rcFitGrabToPage(400, 300, 1000, 1400, 100, 100, 100, 100);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 900);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(r.top, 100 + (1200 - 600) / 2);
  // A tall grab is limited by the free height.
  r = rcFitGrabToPage(100, 1000, 1000, 1400, 100, 100, 100, 100);
  EXPECT_EQ(r.bottom - r.top, 1200);
  EXPECT_EQ(r.right - r.left, 120);
}

TEST(PrintPicture, BitmapMemoryIsTwiceTheSixteenBitImage) {
  EXPECT_EQ(nPrintBitmapMegabytes(1024, 1024), 4);
  EXPECT_EQ(nPrintBitmapMegabytes(4000, 3000), 45);
  EXPECT_EQ(nPrintBitmapMegabytes(1, 1), 0);
}

}  // namespace
