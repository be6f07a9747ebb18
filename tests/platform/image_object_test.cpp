/*
 * Puts CImageObject through storing, loading, copying, placing and drawing, using small pictures
 * whose pixels are computed. StoreAt and LoadAt run vSerializeImage against byte vectors, so a
 * test can check the stored layout or damage a single field before loading. Drawing goes to a
 * CRecordingDC, whose records give the corners to compare. The clipboard reader is a service that
 * a test sets for the length of a scope.
 */
#include "platform/image_object.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/dc_record.h"
#include "platform/exceptions.h"
#include "support/archive_io.h"

namespace {

// Pixel i holds (i + 1) times 0x010203, cut to 24 bits: 0x010203, 0x020406 and so on. The values
// all differ in pictures this small, so a moved pixel shows, and the unequal bytes of the first
// one reveal swapped colour channels.
CBitmapImage Picture(int nWidth, int nHeight) {
  CBitmapImage image;
  image.m_nWidth = nWidth;
  image.m_nHeight = nHeight;
  for (int i = 0; i < nWidth * nHeight; ++i) image.m_pixels.push_back(DWORD(0x010203 * (i + 1)) & 0xFFFFFF);
  return image;
}

TEST(ImageObject, StoredPictureRoundTripsWithSizeFormatTypeAndPixels) {
  CImageObject original;
  ASSERT_TRUE(original.bSetPixels(Picture(3, 2)));
  EXPECT_FLOAT_EQ(original.dGetAspect(), 1.5f);
  const std::vector<BYTE> bytes = StoreAt(466, [&](CArchive& ar) { original.vSerializeImage(ar); });
  // width, height, depth, bytes per pixel, format, type, count, then 3 x 2 x 3 pixel bytes.
  ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 1 + 4 + 4 + 4 + 18u);
  // Numbers are stored low byte first. Width starts at 0, height at 4 and depth at 8, which puts
  // the single byte for bytes per pixel at 12. Format follows at 13, type at 17, count at 21 and
  // the pixels at 25. Rows of 9 bytes are stored without padding.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes[12], 3);

  CImageObject copy;
  LoadAt(466, bytes, [&](CArchive& ar) { copy.vSerializeImage(ar); });
  ASSERT_TRUE(copy.bIsLoaded());
  CBitmapImage a, b;
  ASSERT_TRUE(original.bGetPixels(a));
  ASSERT_TRUE(copy.bGetPixels(b));
  EXPECT_EQ(b.m_nWidth, 3);
  EXPECT_EQ(b.m_nHeight, 2);
  EXPECT_EQ(a.m_pixels, b.m_pixels);
  EXPECT_EQ(b.m_pixels.front(), 0x010203u);  // top-left pixel stays at the top left
  // Stored again, the bytes are the same: format and type codes are kept.
  EXPECT_EQ(StoreAt(466, [&](CArchive& ar) { copy.vSerializeImage(ar); }), bytes);
}

TEST(ImageObject, DamagedStoredPicturesRaiseTheArchiveException) {
  CImageObject original;
  ASSERT_TRUE(original.bSetPixels(Picture(3, 2)));
  const std::vector<BYTE> good = StoreAt(466, [&](CArchive& ar) { original.vSerializeImage(ar); });
  // Returns a copy of the good bytes with four of them replaced, so each case differs from a
  // loadable picture only where it says. memcpy is needed because offsets such as 13 and 21 are
  // not aligned for a DWORD.
  auto with32 = [&](size_t at, DWORD v) {
    std::vector<BYTE> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  // The good picture has a count of 18, from 3 x 2 x 3. Width 4 would need 4 x 2 x 3 = 24 bytes,
  // and the last case keeps only 13 of the 18 pixel bytes.
  const Case cases[] = {
      {"byte count larger than the pixels", with32(21, 19)},
      {"byte count smaller than the pixels", with32(21, 17)},
      {"byte count far beyond the data", with32(21, 0x7FFFFFF0)},
      {"width that does not fit the count", with32(0, 4)},
      {"giant size with a matching count",
       [&] {
         std::vector<BYTE> b = with32(0, 30000);
         // The count is 2700000000, which fits a DWORD but not a signed 32-bit int. It agrees with
         // the size, so comparing the two does not catch this case.
         DWORD h = 30000, n = 30000u * 30000u * 3u;
         std::memcpy(b.data() + 4, &h, 4);
         std::memcpy(b.data() + 21, &n, 4);
         return b;
       }()},
      {"unknown format", with32(13, 0x1234)},
      {"unknown type", with32(17, 0x1234)},
      {"zero depth", with32(8, 0)},
      {"cut short", std::vector<BYTE>(good.begin(), good.end() - 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageObject copy;
    EXPECT_THROW(LoadAt(466, c.bytes, [&](CArchive& ar) { copy.vSerializeImage(ar); }), CArchiveException);
  }
}

// A file that cannot be opened leaves the object unloaded instead of throwing. That state survives
// storing and loading, and drawing such an object records nothing.
TEST(ImageObject, AnObjectWithoutAPictureStoresAnEmptyOne) {
  CImageObject missing("/no/such/picture.png");
  EXPECT_FALSE(missing.bIsLoaded());
  const std::vector<BYTE> bytes = StoreAt(466, [&](CArchive& ar) { missing.vSerializeImage(ar); });
  CImageObject copy;
  LoadAt(466, bytes, [&](CArchive& ar) { copy.vSerializeImage(ar); });
  EXPECT_FALSE(copy.bIsLoaded());
  CRecordingDC dc;
  copy.vDraw(&dc);
  EXPECT_TRUE(dc.Records().empty());
}

TEST(ImageObject, PlacementKeepsTheAspect) {
  struct Case {
    const char* name;
    CRect rect;
    double aspect;
    bool alignLeft;
    int left, top, width, height;
  };
  // The first rectangle has ratio 1, below 2, so the width stays 100, the height becomes 100 / 2 =
  // 50 and the top moves down by (100 - 50) / 2 = 25. The tall picture gets 100 x 0.5 = 50 of the
  // 400 width and starts at (400 - 50) / 2 = 175, or at the rectangle's own left when aligned
  // there. Heights come back positive although y points up.
  const Case cases[] = {
      // Relatively narrower than the picture: full width, centred vertically (y up: h < 0).
      {"narrow rectangle", CRect(0, 0, 100, -100), 2.0, false, 0, 25 - 50, 100, 50},
      // Exactly the picture's ratio: the second branch, full height.
      {"same ratio", CRect(0, 0, 200, -100), 2.0, false, 0, 0, 200, 100},
      {"tall picture centred", CRect(0, 0, 400, -100), 0.5, false, 200 - 25, 0, 50, 100},
      {"tall picture at the left", CRect(10, 0, 410, -100), 0.5, true, 10, 0, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CImageObject::CPlacement p = CImageObject::Place(c.rect, c.aspect, c.alignLeft);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.nWidth, c.width);
    EXPECT_EQ(p.nHeight, c.height);
  }
}

TEST(ImageObject, DrawsIntoItsRectangleKeepingTheAspect) {
  CImageObject image;
  ASSERT_TRUE(image.bSetPixels(Picture(2, 4)));  // a tall picture
  struct Case {
    bool alignLeft;
    CPoint topLeft, bottomRight;
  };
  // A wide rectangle of y-up logical units: full height, width from the aspect.
  const Case cases[] = {{false, CPoint(175, 0), CPoint(225, -100)}, {true, CPoint(0, 0), CPoint(50, -100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignLeft);
    // Drawing moves the object's rectangle to the placed corner, so it has to be set again for
    // each case.
    image.vSetRect(0, 0, 400, -100);
    image.m_bAlignLeft = c.alignLeft;
    CRecordingDC dc;
    image.vDraw(&dc);
    const std::vector<CDCRecord> pictures = dc.RecordsOf(CDCRecord::kBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].m_points[0], c.topLeft);
    EXPECT_EQ(pictures[0].m_points[1], c.bottomRight);
    EXPECT_EQ(image.GetRect().left, c.topLeft.x);  // the rectangle keeps the moved corner
  }
}

TEST(ImageObject, ClipboardNeedsItsReaderAndCopiesGoThroughTheLibrary) {
  CImageObject object;
  {
    // With no reader registered, loading from the clipboard throws instead of returning false.
    const TRServiceScope<CRClipboardPictures> none(nullptr);
    EXPECT_THROW(object.bLoadFromClipboard(), CNotSupportedException);
  }
  class CTwoByFour : public CRClipboardPictures {
   public:
    bool bReadPicture(CBitmapImage& image) override {
      image = Picture(4, 2);
      return true;
    }
  } clipboard;
  {
    // The scope ends before the copy below, so copying has to work without a clipboard reader.
    const TRServiceScope<CRClipboardPictures> scope(&clipboard);
    EXPECT_TRUE(object.bLoadFromClipboard());
    EXPECT_FLOAT_EQ(object.dGetAspect(), 2.0f);
  }

  CImageObject copy;
  // The copy is given only the image name, not the object, and must still end up with the same
  // pixels.
  copy.vCopyImage(object.nGetImageName());
  CBitmapImage a, b;
  ASSERT_TRUE(object.bGetPixels(a));
  ASSERT_TRUE(copy.bGetPixels(b));
  EXPECT_EQ(a.m_pixels, b.m_pixels);
}

}  // namespace
