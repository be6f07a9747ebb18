// Pictures of image rectangles: the checked reader of their stored form, the
// bytes kept as stored, the bottom-up rows drawn the right way up, and
// pictures loaded through the platform's image object.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "annotation/rectangle.h"
#include "platform/exceptions.h"
#include "platform/image_object.h"
#include "support/archive_io.h"

namespace {

CRImagePixels Pixels(int w, int h, int d, BYTE bpp, int format, std::vector<BYTE> bytes) {
  CRImagePixels p;
  p.m_nWidth = w;
  p.m_nHeight = h;
  p.m_nDepth = d;
  p.m_nBytesPerPixel = bpp;
  p.m_nFormat = format;
  p.m_nType = 0x1401;
  p.m_bytes = std::move(bytes);
  return p;
}

std::vector<BYTE> Store(CRImagePixels p) {
  return StoreAt(466, [&](CArchive& ar) { p.Serialize(ar); });
}

CRImagePixels Load(std::vector<BYTE> bytes) {
  CRImagePixels p;
  LoadAt(466, std::move(bytes), [&](CArchive& ar) { p.Serialize(ar); });
  return p;
}

// The data-size field of a stored picture: after 3 ints, a byte and 2 ints.
constexpr size_t kSizeField = 4 * 3 + 1 + 4 * 2;

void vPutInt(std::vector<BYTE>& bytes, size_t at, int n) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(n >> (8 * i));
}

TEST(ImagePictureTest, StoredPicturesReadBackAndReSaveToTheSameBytes) {
  const struct {
    const char* pszName;
    CRImagePixels picture;
  } kCases[] = {
      {"empty", CRImagePixels()},
      {"RGB 2 x 1", Pixels(2, 1, 1, 3, 0x1907, {1, 2, 3, 4, 5, 6})},
      {"BGRA 1 x 2", Pixels(1, 2, 1, 4, 0x80E1, {1, 2, 3, 4, 5, 6, 7, 8})},
      // A colour-index picture cannot be shown, but it is kept as stored.
      {"colour index 2 x 2", Pixels(2, 2, 1, 1, 0x1900, {9, 8, 7, 6})},
  };
  for (const auto& c : kCases) {
    const std::vector<BYTE> stored = Store(c.picture);
    const CRImagePixels read = Load(stored);
    EXPECT_EQ(read.m_bytes, c.picture.m_bytes) << c.pszName;
    EXPECT_EQ(Store(read), stored) << c.pszName;
  }
}

TEST(ImagePictureTest, DamagedPicturesGiveTheArchiveError) {
  const std::vector<BYTE> good = Store(Pixels(2, 1, 1, 3, 0x1907, {1, 2, 3, 4, 5, 6}));
  const struct {
    const char* pszName;
    size_t nAt;
    int nValue;
  } kCases[] = {
      {"byte count smaller than the size", kSizeField, 5},
      {"byte count larger than the size", kSizeField, 9},
      {"negative byte count", kSizeField, -6},
      {"negative width", 0, -2},
      {"width beyond the limit", 0, static_cast<int>(CImageObject::kMaxSide) + 1},
      {"zero height with bytes", 4, 0},
  };
  for (const auto& c : kCases) {
    std::vector<BYTE> bytes = good;
    vPutInt(bytes, c.nAt, c.nValue);
    EXPECT_THROW(Load(bytes), CArchiveException) << c.pszName;
  }
  // A count that agrees with the size but lies about what follows.
  std::vector<BYTE> cut = good;
  cut.resize(cut.size() - 2);
  EXPECT_THROW(Load(cut), CArchiveException);
}

TEST(ImagePictureTest, StoredRowsAreBottomUpAndDrawnTopRowFirst) {
  // Bottom row red, top row blue.
  const CRImagePixels p = Pixels(1, 2, 1, 3, 0x1907, {255, 0, 0, 0, 0, 255});
  const CBitmapImage image = p.ToBitmap();
  ASSERT_EQ(image.m_pixels.size(), 2u);
  EXPECT_EQ(image.m_pixels[0], 0x0000FFu) << "top: blue";
  EXPECT_EQ(image.m_pixels[1], 0xFF0000u) << "bottom: red";
}

// A 2 x 2 24-bit BMP: top row red, green; bottom row blue, white.
std::filesystem::path WriteBmp() {
  const auto path = std::filesystem::temp_directory_path() / "tegvald_image_rect_test.bmp";
  std::vector<BYTE> b = {'B', 'M'};
  auto put32 = [&](unsigned n) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(n >> (8 * i)));
  };
  auto put16 = [&](unsigned n) {
    b.push_back(static_cast<BYTE>(n));
    b.push_back(static_cast<BYTE>(n >> 8));
  };
  const unsigned nRow = 8;  // 2 pixels x 3 bytes, padded to 4
  put32(54 + 2 * nRow);
  put32(0);
  put32(54);
  put32(40);
  put32(2);
  put32(2);
  put16(1);
  put16(24);
  put32(0);
  put32(2 * nRow);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // Rows bottom-up, pixels as blue, green, red.
  for (BYTE v : {255, 0, 0, 255, 255, 255, 0, 0}) b.push_back(v);  // blue, white
  for (BYTE v : {0, 0, 255, 0, 255, 0, 0, 0}) b.push_back(v);      // red, green
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  return path;
}

TEST(ImagePictureTest, APictureFileLoadsThroughTheImageObjectAndDrawsAsTheLibraryReadsIt) {
  const auto path = WriteBmp();
  CRImagePixels picture;
  ASSERT_TRUE(bLoadImageRectPicture(CString(path.string().c_str()), picture));
  CBitmapImage expected;
  ASSERT_TRUE(bLoadPictureFile(CString(path.string().c_str()), expected));
  const CBitmapImage drawn = picture.ToBitmap();
  EXPECT_EQ(drawn.m_nWidth, 2);
  EXPECT_EQ(drawn.m_pixels, expected.m_pixels);
  EXPECT_EQ(drawn.m_pixels[0], 0xFF0000u) << "top left: red";

  // Stored and read back unchanged.
  const CRImagePixels read = Load(Store(picture));
  EXPECT_EQ(read.ToBitmap().m_pixels, expected.m_pixels);

  // A file that is no picture leaves the picture as it was.
  std::filesystem::remove(path);
  EXPECT_FALSE(bLoadImageRectPicture(CString(path.string().c_str()), picture));
  EXPECT_EQ(picture.ToBitmap().m_pixels, expected.m_pixels);
}

}  // namespace
