/*
 * Checks the JPEG writer from both ends: whole pictures saved to disk, and the steps that turn
 * bitmap rows and 16-bit pixels into RGB. Dib24 builds bottom-up bitmaps in memory for the tests
 * that save, which write into a temporary folder of their own. A saved picture is read back
 * through QImage, so a mistake in row order or colour order shows up as a wrong pixel. The refusal
 * cases compare the exact error text and then look for a leftover file. The row and pixel
 * conversions are called directly, without any file.
 */
#include "platform/jpeg.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

// A bottom-up 24-bit bitmap whose rows are padded; pixel (x, y) of the picture
// (y = 0 at the top) is given by the colour function.
template <typename F>
CDib Dib24(int nWidth, int nHeight, F colour) {
  CDib dib;
  dib.nWidth = nWidth;
  dib.nHeight = nHeight;
  dib.nBitsPerPixel = 24;
  dib.bits.assign(dib.nStride() * nHeight, 0xEE);  // padding bytes that must not show
  for (int y = 0; y < nHeight; ++y) {
    // Picture row 0 goes into the last stride of the buffer: with a height of 16, y = 0 fills
    // stored row 15 and y = 15 fills stored row 0.
    BYTE* row = dib.bits.data() + dib.nStride() * (nHeight - 1 - y);
    for (int x = 0; x < nWidth; ++x) {
      const DWORD rgb = colour(x, y);
      // The colour is 0xRRGGBB while a 24-bit pixel is stored blue, green, red, so the low byte
      // goes first.
      row[3 * x] = BYTE(rgb);
      row[3 * x + 1] = BYTE(rgb >> 8);
      row[3 * x + 2] = BYTE(rgb >> 16);
    }
  }
  return dib;
}

TEST(JpegWriter, WritesAPictureAnIndependentDecoderReadsBackUpright) {
  CTempFolder dir;
  // 3 pixels wide: rows of 9 bytes padded to 12. Left column red, the rest blue;
  // the top half bright, the bottom half dark.
  const CDib dib = Dib24(3 * 8, 16, [](int x, int y) -> DWORD {
    const DWORD v = y < 8 ? 0xFF : 0x40;
    return x < 8 ? v << 16 : v;
  });
  const CString path = (dir / "out.jpg").c_str();
  CString error;
  ASSERT_TRUE(bSaveJpeg(dib, 100, path, &error)) << error.c_str();
  EXPECT_TRUE(error.IsEmpty());

  QImage image(QString::fromStdString(path.str()));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.width(), 24);
  ASSERT_EQ(image.height(), 16);
  // JPEG is lossy even at quality 100, so each channel may be off by up to 11. The points sampled
  // below stay clear of the colour edges at x = 8 and y = 8, where the loss is greatest.
  const auto near = [](QRgb c, int r, int g, int b) {
    return std::abs(qRed(c) - r) < 12 && std::abs(qGreen(c) - g) < 12 && std::abs(qBlue(c) - b) < 12;
  };
  EXPECT_TRUE(near(image.pixel(3, 3), 255, 0, 0));   // top left: bright red
  EXPECT_TRUE(near(image.pixel(20, 3), 0, 0, 255));  // top right: bright blue
  EXPECT_TRUE(near(image.pixel(3, 12), 64, 0, 0));   // bottom left: dark red
  EXPECT_TRUE(near(image.pixel(20, 12), 0, 0, 64));
}

TEST(JpegWriter, RefusesBadInputWithItsTextAndLeavesNoFile) {
  CTempFolder dir;
  const CDib good = Dib24(4, 4, [](int, int) { return 0x808080u; });
  CDib eightBits = good;
  eightBits.nBitsPerPixel = 7;
  CDib shortBits = good;
  // A 4 by 4 picture at 24 bits needs 4 rows of 12 bytes, 48 in all, so 10 bytes end within the
  // first row.
  shortBits.bits.resize(10);
  struct Case {
    const char* name;
    const CDib* dib;
    int quality;
    std::string file;
    const char* error;
  };
  const std::string missingFolder = dir / "missing/out.jpg";
  const Case cases[] = {
      {"quality above 100", &good, 101, dir / "a.jpg", "Invalid input data"},
      {"negative quality", &good, -1, dir / "b.jpg", "Invalid input data"},
      {"no file name", &good, 90, "", "Invalid input data"},
      {"bad depth", &eightBits, 90, dir / "c.jpg", "Invalid bitmap bit count"},
      {"fewer bytes than the size", &shortBits, 90, dir / "d.jpg", "Bitmap holds fewer pixels than its size"},
      {"missing folder", &good, 90, missingFolder, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString error;
    EXPECT_FALSE(bSaveJpeg(*c.dib, c.quality, c.file.c_str(), &error));
    // A null text marks the case whose message contains the temporary path, which is known only at
    // run time.
    if (c.error) {
      EXPECT_STREQ(error.c_str(), c.error);
    } else {
      EXPECT_STREQ(error.c_str(), ("Cannot open " + missingFolder).c_str());
    }
    if (!c.file.empty()) EXPECT_FALSE(std::filesystem::exists(c.file));
  }
  // Without an error text nothing happens at all.
  EXPECT_FALSE(bSaveJpeg(good, 90, (dir / "e.jpg").c_str(), nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir / "e.jpg"));
}

TEST(JpegWriter, SixteenBitPixelsWidenEachFiveBitValue) {
  EXPECT_EQ(nRgb555ToRgb(0x7FFF), 0xFFFFFFu);
  // Each five-bit field holds 1 and must become 16, not the 8 a plain shift by three would give.
  // The expected values here fit 8 * v + 8, capped at 255, with 0 staying 0.
  EXPECT_EQ(nRgb555ToRgb(0x0421), 0x101010u);
  EXPECT_EQ(nRgb555ToRgb(0x0000), 0u);
  EXPECT_EQ(nRgb555ToRgb(0x7C00), 0xFF0000u);  // red in bits 10 to 14
  EXPECT_EQ(nRgb555ToRgb(0x001E), 0x0000F8u);  // 30 -> 248
}

TEST(JpegWriter, RowsComeTopFirstFromEveryAcceptedDepth) {
  struct Case {
    int nBits;
    std::vector<BYTE> bottomRow, topRow;  // one pixel each, padded to 4 bytes
    std::vector<DWORD> palette;
    DWORD top, bottom;
  };
  // In the 16-bit case the bytes 21 04 form the little-endian value 0x0421, which widens to
  // 0x101010. In the 1-bit case the leftmost pixel is the highest bit, so 0x80 picks palette entry
  // 1. The fourth byte of a 32-bit pixel, 9 here, must not reach the result.
  const Case cases[] = {
      {24, {1, 2, 3, 0}, {10, 20, 30, 0}, {}, 0x1E140A, 0x030201},
      {32, {1, 2, 3, 9}, {10, 20, 30, 9}, {}, 0x1E140A, 0x030201},
      {16, {0xFF, 0x7F, 0, 0}, {0x21, 0x04, 0, 0}, {}, 0x101010, 0xFFFFFF},
      {8, {1, 0, 0, 0}, {0, 0, 0, 0}, {0x112233, 0x445566}, 0x112233, 0x445566},
      {1, {0x80, 0, 0, 0}, {0x00, 0, 0, 0}, {0x000000, 0xFFFFFF}, 0x000000, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nBits);
    CDib dib;
    dib.nWidth = 1;
    dib.nHeight = 2;
    dib.nBitsPerPixel = c.nBits;
    dib.palette = c.palette;
    dib.bits = c.bottomRow;
    // The top row is appended after the bottom one because the bitmap is stored bottom-up.
    dib.bits.insert(dib.bits.end(), c.topRow.begin(), c.topRow.end());
    BYTE rows[2][3] = {};
    BYTE* pRows[2] = {rows[0], rows[1]};
    CString error;
    ASSERT_TRUE(bGetBitmapRgbRows(dib, 3, pRows, &error)) << error.c_str();
    // Output bytes come as red, green, blue, the reverse of the stored order: 10, 20, 30 in the
    // bitmap reads back as 0x1E140A.
    EXPECT_EQ(DWORD(rows[0][0]) << 16 | DWORD(rows[0][1]) << 8 | rows[0][2], c.top);
    EXPECT_EQ(DWORD(rows[1][0]) << 16 | DWORD(rows[1][1]) << 8 | rows[1][2], c.bottom);
  }
}

}  // namespace
