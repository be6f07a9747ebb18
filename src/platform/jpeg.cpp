/*
 * Turns a bitmap in memory into rows of red, green and blue bytes and has libjpeg write them to a
 * file. bSaveJpeg drives the work: it checks its arguments, has bGetBitmapRgbRows convert the
 * whole picture, then opens the file and passes the rows to bCompress. A libjpeg error comes back
 * through a long jump and ends as a text in the caller's error string. That string also decides
 * the outcome, because any text in it after the file is closed means the file is removed.
 */
#include "platform/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr const char* kInvalidInput = "Invalid input data";

// libjpeg's default error handler ends the process; this one jumps back to the
// writer with the library's message.
struct CJpegErrorManager {
  // Must stay the first member: libjpeg keeps only a pointer to this part, and vJpegErrorExit
  // casts that pointer back to the whole structure.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char szMessage[JMSG_LENGTH_MAX];
};

// Must not return, since libjpeg does not expect to go on after a fatal error. The message is
// formatted before the jump, while the library's state still describes the error.
void vJpegErrorExit(j_common_ptr pInfo) {
  auto* pErr = reinterpret_cast<CJpegErrorManager*>(pInfo->err);
  (*pInfo->err->format_message)(pInfo, pErr->szMessage);
  std::longjmp(pErr->jump, 1);
}

// Widens a 5-bit sample: 0 stays 0, 31 becomes 255, the others 8 x (v + 1).
BYTE nWiden5(unsigned v) { return v == 0 ? 0 : v == 31 ? 255 : static_cast<BYTE>(8 * (v + 1)); }

// Everything libjpeg touches lives in plain data here, so the jump out of the
// library skips no destructor. Answers the library's message, empty on success.
bool bCompress(std::FILE* pFile, int nWidth, int nHeight, int nQuality, BYTE* const* ppRows, char* pszMessage) {
  jpeg_compress_struct info;
  CJpegErrorManager err;
  err.szMessage[0] = '\0';
  info.err = jpeg_std_error(&err.pub);
  // Set after jpeg_std_error, which fills in every handler and would overwrite this one.
  err.pub.error_exit = vJpegErrorExit;
  // The first pass gets 0 and goes on. An error in any library call below lands here again with 1,
  // so this must be set before the first of them.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::snprintf(pszMessage, JMSG_LENGTH_MAX, "%s", err.szMessage);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, pFile);
  info.image_width = static_cast<JDIMENSION>(nWidth);
  info.image_height = static_cast<JDIMENSION>(nHeight);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs the input colour space set above, and resets the compression parameters, so the quality
  // has to follow it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, nQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // The library advances next_scanline itself as it accepts rows.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = ppRows[info.next_scanline];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

// Blue sits in the low five bits, red in bits 10 to 14, and the top bit is ignored: 0x7C00 gives
// 0xFF0000.
DWORD nRgb555ToRgb(WORD nPixel) {
  const DWORD b = nWiden5(nPixel & 0x1F);
  const DWORD g = nWiden5((nPixel >> 5) & 0x1F);
  const DWORD r = nWiden5((nPixel >> 10) & 0x1F);
  return r << 16 | g << 8 | b;
}

bool bGetBitmapRgbRows(const CDib& bitmap, int nRowLength, BYTE* const* ppRows, CString* pError) {
  CString sDummy;
  CString& sError = pError ? *pError : sDummy;
  // The width is tested for being positive before the cast, as a negative one would turn into a
  // huge size.
  if (nRowLength <= 0 || ppRows == nullptr || bitmap.nWidth <= 0 || bitmap.nHeight <= 0 ||
      static_cast<size_t>(nRowLength) < 3 * static_cast<size_t>(bitmap.nWidth)) {
    sError = kInvalidInput;
    return false;
  }
  const int nBits = bitmap.nBitsPerPixel;
  if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32) {
    sError = "Invalid bitmap bit count";
    return false;
  }
  const size_t nStride = bitmap.nStride();
  // Every read below relies on this check; the loops test no bounds on the pixel data.
  if (bitmap.bits.size() < nStride * static_cast<size_t>(bitmap.nHeight)) {
    sError = "Bitmap holds fewer pixels than its size";
    return false;
  }
  for (int i = 0; i < bitmap.nHeight; ++i) {
    // Stored rows run from the bottom up: with a height of 3, output row 0 comes from stored row
    // 2.
    const BYTE* pSrc = bitmap.bits.data() + nStride * static_cast<size_t>(bitmap.nHeight - 1 - i);
    BYTE* pDst = ppRows[i];
    for (int x = 0; x < bitmap.nWidth; ++x, pDst += 3) {
      DWORD rgb = 0;
      switch (nBits) {
        case 24:
        case 32: {
          // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is skipped.
          const BYTE* p = pSrc + static_cast<size_t>(x) * (nBits / 8);
          rgb = DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
          break;
        }
        case 16:
          rgb = nRgb555ToRgb(static_cast<WORD>(pSrc[2 * x] | pSrc[2 * x + 1] << 8));
          break;
        default: {  // an index into the colour table
          const int nPerByte = 8 / nBits;
          const BYTE byte = pSrc[x / nPerByte];
          // The leftmost pixel sits in the highest bits. With 4 bits and x = 2, byte 1 is read and
          // shifted by 4, giving its upper half; x = 3 shifts by 0 and gives the lower half.
          const int nShift = (nPerByte - 1 - x % nPerByte) * nBits;
          const unsigned nIndex = (byte >> nShift) & ((1u << nBits) - 1);
          if (nIndex < bitmap.palette.size()) {
            rgb = bitmap.palette[nIndex] & 0xFFFFFF;
          } else {
            // An index past the end of the table becomes a grey spread over the full range: index
            // 5 of a 4-bit picture gives 5 * 255 / 15 = 85.
            const DWORD g = nIndex * 255 / ((1u << nBits) - 1);
            rgb = g << 16 | g << 8 | g;
          }
        }
      }
      pDst[0] = static_cast<BYTE>(rgb >> 16);
      pDst[1] = static_cast<BYTE>(rgb >> 8);
      pDst[2] = static_cast<BYTE>(rgb);
    }
  }
  return true;
}

bool bSaveJpeg(const CDib& bitmap, int nQuality, const CString& fileName, CString* pError) {
  if (pError == nullptr) return false;
  // As unsigned, a negative quality becomes a very large number, so one comparison refuses both
  // ends.
  if (static_cast<unsigned>(nQuality) > 100 || fileName.IsEmpty()) {
    *pError = kInvalidInput;
    return false;
  }
  pError->Empty();
  // The rows are converted before the file is touched: a bitmap that cannot be
  // converted leaves no file behind.
  const size_t nRowLength = 3 * static_cast<size_t>(std::max(bitmap.nWidth, 0));
  // The upper limit keeps the row length within an int, which the conversion below takes.
  if (bitmap.nWidth <= 0 || bitmap.nHeight <= 0 || nRowLength > 0x7FFFFFFF) {
    *pError = kInvalidInput;
    return false;
  }
  std::vector<BYTE> pixels(nRowLength * static_cast<size_t>(bitmap.nHeight));
  std::vector<BYTE*> rows(static_cast<size_t>(bitmap.nHeight));
  // The row pointers point into pixels, which must therefore not be resized from here on.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = pixels.data() + i * nRowLength;
  if (!bGetBitmapRgbRows(bitmap, static_cast<int>(nRowLength), rows.data(), pError)) return false;

  std::FILE* pFile = std::fopen(fileName.c_str(), "wb");
  if (pFile == nullptr) {
    *pError = "Cannot open " + fileName;
    return false;
  }
  char szMessage[JMSG_LENGTH_MAX] = "";
  const bool bCompressed = bCompress(pFile, bitmap.nWidth, bitmap.nHeight, nQuality, rows.data(), szMessage);
  // Closed whether or not compression worked. Buffered data may only reach the disk now, so a
  // failed close counts as a failed write.
  const bool bClosed = std::fclose(pFile) == 0;
  if (!bCompressed) {
    *pError = szMessage[0] ? CString(szMessage) : CString("JPEG compression failed");
  } else if (!bClosed) {
    *pError = "Cannot write " + fileName;
  }
  if (!pError->IsEmpty()) {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing; the first error text is what
    // the caller gets.
    std::filesystem::remove(fileName.c_str(), ec);
    return false;
  }
  return true;
}

CString sJpegLibraryVersion() {
  CString s;
#ifdef LIBJPEG_TURBO_VERSION
// Two steps are needed so that the version macro is expanded before # turns it into text; one step
// would give the macro's name.
#define TEGVALD_STR2(x) #x
#define TEGVALD_STR(x) TEGVALD_STR2(x)
  s.Format("libjpeg-turbo %s (API %d)", TEGVALD_STR(LIBJPEG_TURBO_VERSION), JPEG_LIB_VERSION);
#else
  s.Format("libjpeg (API %d)", JPEG_LIB_VERSION);
#endif
  return s;
}
