/*
 * Loads pictures into one pixel buffer and keeps its dimensions and row stride beside it.
 * bReadFile empties the texture and picks a reader by file extension; the BMP reader checks the
 * headers before it sizes the buffer, while the raw reader relies on the caller's dimensions and
 * on bAlloc. Failures go through bFail, which shows the message and yields the false that the
 * caller returns. vFree resets the buffer and dimensions together, so code that changes one of
 * them must keep the others in step.
 */
#include "platform/texture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/messages.h"

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose. Early
// returns in the readers close the file through it.
struct CFileCloser {
  void operator()(std::FILE* p) const { std::fclose(p); }
};
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

bool bFail(const CString& text) {
  nMessageBoxText(text, MB_OK | MB_ICONERROR);
  return false;
}

// Assembling the value byte by byte makes it independent of the machine's byte order: 36 00 00 00
// in hex gives 54. Each byte is widened before the shift, so the top one can't run into the sign
// bit of an int.
DWORD nLe32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD nLe16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// Measures by seeking to the end, then returns to the previous position so that the caller's
// reading isn't disturbed. A failure to measure gives -1.
long nFileLength(std::FILE* pFile) {
  const long nHere = std::ftell(pFile);
  if (nHere < 0 || std::fseek(pFile, 0, SEEK_END) != 0) return -1;
  const long nLength = std::ftell(pFile);
  std::fseek(pFile, nHere, SEEK_SET);
  return nLength;
}

int nStrideOf(int nWidth, int nBits) {
  // (width x bits) / 8 rounded up to a multiple of 4, as the mip-map builder reads rows.
  const long long nRow = static_cast<long long>(nWidth) * nBits / 8;
  return static_cast<int>((nRow + 3) / 4 * 4);
}

}  // namespace

CTexture::~CTexture() = default;

bool CTexture::bReadFile(const CString& path, int nWidthIn, int nHeightIn, int nBits) {
  vFree();
  sPath = path;
  // The extension is compared without regard to case. The size arguments matter only for ".raw",
  // since a BMP carries its own.
  CString sEnd = path.Right(4);
  if (sEnd.CompareNoCase(".bmp") == 0) return bReadBmp(path);
  if (sEnd.CompareNoCase(".raw") == 0) return bReadRaw(path, nWidthIn, nHeightIn, nBits);
  CString text;
  text.Format("CTexture::ReadFile : invalid file redirection : %s\n", path.c_str());
  return bFail(text);
}

bool CTexture::bAlloc(int nWidthIn, int nHeightIn, int nBits) {
  vFree();
  // The order matters: the sides and depth are bounded before the stride and total are computed. A
  // picture of 16384 x 4096 at 32 bits takes exactly kMaxBytes and is still accepted.
  if (nWidthIn <= 0 || nHeightIn <= 0 || nBits <= 0 || nBits > 32 || nWidthIn > kMaxSide || nHeightIn > kMaxSide ||
      static_cast<size_t>(nStrideOf(nWidthIn, nBits)) * static_cast<size_t>(nHeightIn) > kMaxBytes) {
    return bFail("CTexture::Alloc : Insufisant memory");
  }
  nStride = nStrideOf(nWidthIn, nBits);
  pData.assign(static_cast<size_t>(nStride) * static_cast<size_t>(nHeightIn), 0);
  nWidth = nWidthIn;
  nHeight = nHeightIn;
  nBitsPerPixel = nBits;
  info = CBitmapInfoHeader();
  info.biSize = 40;
  info.biWidth = nWidthIn;
  info.biHeight = nHeightIn;
  info.biPlanes = 1;
  info.biBitCount = static_cast<WORD>(nBits);
  info.biSizeImage = static_cast<DWORD>(nStride) * static_cast<DWORD>(nHeightIn);
  return true;
}

bool CTexture::bIsValid() const {
  return (nBitsPerPixel == 24 || nBitsPerPixel == 32) && nWidth > 0 && nHeight > 0 && !pData.empty();
}

bool CTexture::bSwapRedBlue() {
  if (!bIsValid()) return false;
  const int nStep = nBitsPerPixel / 8;
  for (int y = 0; y < nHeight; ++y) {
    BYTE* pRow = pData.data() + static_cast<size_t>(y) * static_cast<size_t>(nStride);
    // Channels 0 and 2 change places and a fourth byte stays as it is. Stepping by row stride
    // leaves the padding alone, and a second call restores the first order.
    for (int x = 0; x < nWidth; ++x) std::swap(pRow[x * nStep], pRow[x * nStep + 2]);
  }
  return true;
}

void CTexture::vFree() {
  pData.clear();
  // clear alone keeps the capacity; this asks the vector to give the memory back. info and sPath
  // keep their last values.
  pData.shrink_to_fit();
  nWidth = nHeight = nBitsPerPixel = 0;
  nStride = 0;
}

bool CTexture::bReadBmp(const CString& path) {
  CFilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    // errno is saved first because later library calls may overwrite it.
    const int nErr = errno;
    CString text;
    text.Format("Unable to open file %s for reading: %d, %ld", path.c_str(), nErr == ENOENT ? 2 : 1, long(nErr));
    return bFail(text);
  }
  BYTE fileHeader[14];
  if (std::fread(fileHeader, 1, sizeof fileHeader, file.get()) != sizeof fileHeader)
    return bFail("Error during reading file header");
  // The file starts with the letters B (0x42) and M (0x4D), which read as a little-endian word
  // give 0x4D42.
  if (nLe16(fileHeader) != 0x4D42) return bFail("Invalid BMP file");
  BYTE h[40];
  if (std::fread(h, 1, sizeof h, file.get()) != sizeof h) return bFail("Error during reading image header");
  CBitmapInfoHeader header;
  header.biSize = nLe32(h);
  header.biWidth = static_cast<int>(nLe32(h + 4));
  // The cast turns a top-down picture's height into a negative number, which the range check below
  // then refuses.
  header.biHeight = static_cast<int>(nLe32(h + 8));
  header.biPlanes = nLe16(h + 12);
  header.biBitCount = nLe16(h + 14);
  header.biCompression = nLe32(h + 16);
  header.biSizeImage = nLe32(h + 20);
  header.biXPelsPerMeter = static_cast<int>(nLe32(h + 24));
  header.biYPelsPerMeter = static_cast<int>(nLe32(h + 28));
  header.biClrUsed = nLe32(h + 32);
  header.biClrImportant = nLe32(h + 36);
  if (header.biPlanes != 1 || header.biBitCount != 24) return bFail("Texture file must have 24 bits depth");
  if (header.biSizeImage == 0) {
    CString text;
    text.Format("Unable to open %s. It has width and height, but no size.", path.c_str());
    return bFail(text);
  }
  // Only plain bottom-up pictures of a sane size; the pixel bytes must hold
  // every padded row and lie inside the file.
  if (header.biCompression != 0) return bFail("Compressed texture files are not supported");
  if (header.biWidth <= 0 || header.biHeight <= 0 || header.biWidth > kMaxSide || header.biHeight > kMaxSide)
    return bFail("Invalid BMP file");
  const int nRowStride = nStrideOf(header.biWidth, 24);
  const size_t nNeeded = static_cast<size_t>(nRowStride) * static_cast<size_t>(header.biHeight);
  // biSizeImage may be larger than the padded rows need, but not smaller. Only nNeeded bytes are
  // later allocated and read.
  if (nNeeded > kMaxBytes || header.biSizeImage < nNeeded) return bFail("Invalid BMP file");
  const DWORD nOffset = nLe32(fileHeader + 10);
  const long nLength = nFileLength(file.get());
  // 54 is the 14-byte file header plus the 40-byte information header, so pixels can't start
  // inside them. The sum is formed in 64 bits and can't wrap around.
  if (nOffset < 54 || nLength < 0 ||
      static_cast<unsigned long long>(nOffset) + nNeeded > static_cast<unsigned long long>(nLength) ||
      std::fseek(file.get(), static_cast<long>(nOffset), SEEK_SET) != 0) {
    return bFail("Error during reading image");
  }
  vFree();
  info = header;
  pData.resize(nNeeded);
  if (std::fread(pData.data(), 1, nNeeded, file.get()) != nNeeded) {
    vFree();
    return bFail("Error during reading image");
  }
  // The dimensions are set only after the pixels have arrived, so a failed read leaves a texture
  // that bIsValid rejects.
  nWidth = header.biWidth;
  nHeight = header.biHeight;
  nBitsPerPixel = 24;
  nStride = nRowStride;
  sPath = path;
  return true;
}

bool CTexture::bReadRaw(const CString& path, int nWidthIn, int nHeightIn, int nBits) {
  CFilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return bFail("Unable to open file for reading");
  if (!bAlloc(nWidthIn, nHeightIn, nBits)) return bFail("Insuffisant memory");
  const size_t nBytes = static_cast<size_t>(nWidthIn) * static_cast<size_t>(nHeightIn) * static_cast<size_t>(nBits) / 8;
  // A file with fewer bytes than asked for is refused and the buffer released; bytes after them
  // are ignored.
  if (std::fread(pData.data(), 1, nBytes, file.get()) != nBytes) {
    vFree();
    return bFail("Error during reading image");
  }
  sPath = path;
  return true;
}
