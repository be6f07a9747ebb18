/*
 * Builds small BMP files as byte strings, writes them to a temporary folder and has CTexture read
 * them, checking size, pixel bytes and the message shown. Bmp makes a well-formed file; Put16 and
 * Put32 fill its header and later overwrite single fields to damage it in one chosen way. The
 * fixture's Read clears the recorded messages first, so Message belongs to the latest Read.
 */
#include "platform/texture.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "support/temp_folder.h"

namespace {

// BMP numbers are stored low byte first: 0x1234 becomes 34 12. The bytes are overwritten in place,
// so the string must already reach past at + 1.
void Put16(std::string& s, size_t at, unsigned v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char(v >> 8 & 0xFF);
}
void Put32(std::string& s, size_t at, unsigned v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}

// A 24-bit BMP of the size whose pixel bytes count up from 1; the pixels start at nOffset.
std::string Bmp(int nWidth, int nHeight, unsigned nOffset = 54, int nBits = 24) {
  // Rows are filled up to a multiple of four bytes: 3 pixels take 9 bytes, and (9 + 3) / 4 * 4 =
  // 12.
  const unsigned nStride = (unsigned(nWidth) * 3 + 3) / 4 * 4;
  const unsigned nImage = nStride * unsigned(nHeight);
  std::string s(nOffset + nImage, '\0');
  s[0] = 'B', s[1] = 'M';
  Put32(s, 2, unsigned(s.size()));
  Put32(s, 10, nOffset);
  // The 40-byte info header follows the 14-byte file header, which makes 54 the smallest pixel
  // offset. The compression field at 30 keeps its 0, meaning uncompressed.
  Put32(s, 14, 40);
  Put32(s, 18, unsigned(nWidth));
  Put32(s, 22, unsigned(nHeight));
  Put16(s, 26, 1);
  // Just this field follows nBits; the rows stay laid out for three bytes a pixel.
  Put16(s, 28, unsigned(nBits));
  Put32(s, 34, nImage);
  // The values identify positions: pixel byte 0 holds 1 and byte 23 holds 24, so reading from a
  // wrong offset shows up.
  for (unsigned i = 0; i < nImage; ++i) s[nOffset + i] = char(1 + i);
  return s;
}

class TextureTest : public ::testing::Test {
 protected:
  CTempFolder dir;
  CRScriptedMessages messages;
  CTexture texture;

  bool Read(const std::string& name, const std::string& bytes) {
    messages.vClear();
    // The -1 values leave width, height and depth to the file's own header.
    return texture.bReadFile(dir.Write(name, bytes).c_str(), -1, -1, -1);
  }
  std::string Message() const { return messages.Records().empty() ? "" : messages.Records().back().sText.str(); }
};

TEST_F(TextureTest, ReadsAPaddedBmpFromItsPixelOffset) {
  // 3 x 2 pixels: rows of 9 bytes padded to 12, 24 bytes in all; the pixels
  // start 10 bytes behind the headers.
  ASSERT_TRUE(Read("wall01.BMP", Bmp(3, 2, 64)));
  EXPECT_TRUE(messages.Records().empty());
  EXPECT_EQ(texture.nWidth, 3);
  EXPECT_EQ(texture.nHeight, 2);
  EXPECT_EQ(texture.nStride, 12);
  ASSERT_EQ(texture.pData.size(), 24u);
  EXPECT_EQ(texture.pData[0], 1);
  EXPECT_EQ(texture.pData[23], 24);
  EXPECT_TRUE(texture.bIsValid());
  // Blue-green-red to red-green-blue, the padding left alone.
  ASSERT_TRUE(texture.bSwapRedBlue());
  EXPECT_EQ((std::vector<BYTE>(texture.pData.begin(), texture.pData.begin() + 12)),
            (std::vector<BYTE>{3, 2, 1, 6, 5, 4, 9, 8, 7, 10, 11, 12}));
}

TEST_F(TextureTest, RefusesDamagedAndUnsupportedFilesWithAMessageAndStaysEmpty) {
  std::string noSize = Bmp(3, 2);
  Put32(noSize, 34, 0);
  std::string tooSmallImage = Bmp(3, 2);
  Put32(tooSmallImage, 34, 12);  // less than two padded rows
  std::string huge = Bmp(3, 2);
  // Three bytes a pixel at this width exceed 32 bits, so a row size worked out in 32 bits would
  // wrap.
  Put32(huge, 18, 0x7FFFFFFF);
  std::string negative = Bmp(3, 2);
  // In a BMP a negative height marks rows stored from the top down; this reader refuses it.
  Put32(negative, 22, unsigned(-2));
  std::string offsetPastEnd = Bmp(3, 2);
  Put32(offsetPastEnd, 10, 0xFFFFFF00u);
  std::string compressed = Bmp(3, 2);
  Put32(compressed, 30, 1);
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    std::string message;
  };
  // 70 bytes are both headers and 16 of the 24 pixel bytes. The first 30 of them end inside the
  // info header.
  const std::string truncated = Bmp(3, 2).substr(0, 70);
  const Case cases[] = {
      {"truncated pixels", "a.bmp", truncated, "Error during reading image"},
      {"truncated header", "b.bmp", truncated.substr(0, 30), "Error during reading image header"},
      {"no file header", "c.bmp", "BM", "Error during reading file header"},
      {"not a bitmap", "d.bmp", "PK" + Bmp(3, 2).substr(2), "Invalid BMP file"},
      {"32 bits", "e.bmp", Bmp(3, 2, 54, 32), "Texture file must have 24 bits depth"},
      {"8 bits", "f.bmp", Bmp(3, 2, 54, 8), "Texture file must have 24 bits depth"},
      {"no image size", "g.bmp", noSize,
       "Unable to open " + (dir / "g.bmp") + ". It has width and height, but no size."},
      {"image size smaller than the rows", "h.bmp", tooSmallImage, "Invalid BMP file"},
      {"width beyond the cap", "i.bmp", huge, "Invalid BMP file"},
      {"negative height", "j.bmp", negative, "Invalid BMP file"},
      {"pixel offset past the end", "k.bmp", offsetPastEnd, "Error during reading image"},
      {"compressed", "l.bmp", compressed, "Compressed texture files are not supported"},
      {"other ending", "m.png", Bmp(3, 2), "CTexture::ReadFile : invalid file redirection : " + (dir / "m.png") + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read("good.bmp", Bmp(2, 2)));  // an old picture is always freed first
    EXPECT_FALSE(Read(c.file, c.bytes));
    EXPECT_EQ(Message(), c.message);
    EXPECT_TRUE(texture.pData.empty());
    EXPECT_FALSE(texture.bIsValid());
    EXPECT_FALSE(texture.bSwapRedBlue());
  }
}

TEST_F(TextureTest, RawFilesNeedASizeFromTheCaller) {
  const std::string path = dir.Write("tex.raw", std::string("\x01\x02\x03\x04\x05\x06", 6));
  ASSERT_TRUE(texture.bReadFile(path.c_str(), 2, 1, 24));
  // Two pixels are 6 bytes in the file but 8 in memory: the raw file has no row padding, while the
  // texture adds it.
  EXPECT_EQ(texture.nStride, 8);
  EXPECT_EQ(texture.pData.size(), 8u);
  EXPECT_EQ(texture.pData[5], 6);
  EXPECT_EQ(texture.info.biSizeImage, 8u);

  EXPECT_FALSE(texture.bReadFile(path.c_str(), -1, -1, -1));
  // 3 pixels need 9 bytes and the file has 6. The picture read before is gone afterwards all the
  // same.
  EXPECT_FALSE(texture.bReadFile(path.c_str(), 3, 1, 24));  // more bytes than the file holds
  EXPECT_EQ(Message(), "Error during reading image");
  EXPECT_TRUE(texture.pData.empty());
}

}  // namespace
