/*
 * Takes pictures through the clipboard and into files, then checks the results byte by byte or by
 * letting Qt read them again. The picture tests share a fixture that starts each of them with an
 * empty clipboard, and recorded messages show whether a call reported an error. The timestamp test
 * needs no clipboard, as it parses plain strings.
 */
#include "platform/qt/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/messages.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

class ClipboardPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application must exist before the clipboard is used.
    TestQtApp();
    QGuiApplication::clipboard()->clear();
  }
};

TEST_F(ClipboardPictureTest, OpeningForReadingOrWritingSucceedsWithAnApplication) {
  CRScriptedMessages messages;
  EXPECT_TRUE(bOpenClipboardRetry(true));
  EXPECT_TRUE(bOpenClipboardRetry(false));
  EXPECT_TRUE(messages.Records().empty());
}

TEST_F(ClipboardPictureTest, PicturesComeBackAsPixels) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(qRgb(10, 20, 30));
  image.setPixel(0, 0, qRgb(200, 100, 50));
  QGuiApplication::clipboard()->setImage(image);
  CBitmapImage pixels;
  ASSERT_TRUE(bReadClipboardPicture(pixels));
  EXPECT_EQ(pixels.m_nWidth, 4);
  EXPECT_EQ(pixels.m_nHeight, 3);
  // Index 0 holds the top left pixel as 0xRRGGBB: 200, 100, 50 gives C8, 64, 32. QImage's opaque
  // alpha byte must be gone.
  EXPECT_EQ(pixels.m_pixels[0], 0xC86432u);
  EXPECT_EQ(pixels.m_pixels[5], 0x0A141Eu);
}

TEST_F(ClipboardPictureTest, BmpFilesHaveTheirHeaderSizesAndOffsets) {
  CTempFolder dir;
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  struct Case {
    int bits;
    size_t image, offset;
  };
  // Offsets add the 14-byte file header, the 40-byte info header and four bytes per colour. At 1
  // bit, ten pixels need 2 bytes, padded to 4, so ten rows take 40.
  const Case cases[] = {
      {24, 320, 54},  // rows of 30 bytes padded to 32
      {32, 400, 54},
      {8, 120, 14 + 40 + 1024},  // a colour table of 256 entries
      {1, 40, 14 + 40 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    const std::optional<CDib> dib = hDibFromBitmap(image, BI_RGB, nullptr, c.bits);
    ASSERT_TRUE(dib.has_value());
    const std::string path = dir / ("p" + std::to_string(c.bits) + ".bmp");
    ASSERT_TRUE(bWriteDibFile(path.c_str(), &*dib));
    const std::string bytes = CTempFolder::Read(path);
    ASSERT_EQ(bytes.size(), c.offset + c.image);
    // BYTE stops a signed char from spreading its sign: the 8-bit file has 1198 bytes, 0x4AE,
    // whose low byte is above 0x7F.
    auto le32 = [&](size_t at) {
      return unsigned(BYTE(bytes[at])) | unsigned(BYTE(bytes[at + 1])) << 8 | unsigned(BYTE(bytes[at + 2])) << 16 |
             unsigned(BYTE(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(2), bytes.size());
    EXPECT_EQ(le32(10), c.offset);
    EXPECT_EQ(le32(34), c.image);
    // Qt reads the file back as the same picture.
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(10, 10));
    // Lower depths go through a colour table, so the exact colour is asked only of 24 and 32 bits.
    if (c.bits >= 24) {
      EXPECT_EQ(back.pixel(5, 5) & 0xFFFFFF, 0x010203u);
    }
  }
  EXPECT_FALSE(hDibFromBitmap(image, BI_BITFIELDS, nullptr, 32).has_value());
  EXPECT_FALSE(bWriteDibFile((dir / "none.bmp").c_str(), nullptr));
  const std::optional<CDib> dib = hDibFromBitmap(image, BI_RGB, nullptr, 24);
  EXPECT_FALSE(bWriteDibFile((dir / "missing/x.bmp").c_str(), &*dib));
}

TEST_F(ClipboardPictureTest, JpegOfAWindowPictureOrTheWritersErrorShown) {
  CTempFolder dir;
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(qRgb(0, 128, 255));
  CRScriptedMessages messages;
  ASSERT_TRUE(bSaveBitmapAsJpeg((dir / "a.jpg").c_str(), image));
  EXPECT_FALSE(QImage(QString::fromStdString(dir / "a.jpg")).isNull());
  EXPECT_TRUE(messages.Records().empty());
  EXPECT_FALSE(bSaveBitmapAsJpeg((dir / "missing/a.jpg").c_str(), image));
  // One record in total, so only the failed save reported.
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].sText.str(), "Cannot open " + (dir / "missing/a.jpg"));
}

TEST(Timestamp, FirstLineOfAPastedMacro) {
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {
      {"; Timestamp 2011-03-05 14:07:09", true},  {"   ; tImEsTaMp 2011-03-05 14:07:09 rest", true},
      {";Timestamp 2011-03-05 14:07:09", false},  {"; Timestamp 2011-03-05", false},
      {"; Timestamp 2011-0x-05 14:07:09", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A refused line must leave this value untouched.
    std::time_t t = 1;
    EXPECT_EQ(bParseTimestamp(c.line, t), c.ok);
    if (!c.ok) {
      EXPECT_EQ(t, 1);
      continue;
    }
    // The stamp counts as local time; tm_year starts at 1900 and tm_mon at 0, so 2011-03 reads 111
    // and 2.
    const std::tm* tm = std::localtime(&t);
    EXPECT_EQ(tm->tm_year, 111);
    EXPECT_EQ(tm->tm_mon, 2);
    EXPECT_EQ(tm->tm_mday, 5);
    EXPECT_EQ(tm->tm_hour, 14);
    EXPECT_EQ(tm->tm_min, 7);
    EXPECT_EQ(tm->tm_sec, 9);
  }
}

}  // namespace
