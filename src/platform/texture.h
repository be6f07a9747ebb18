// A texture picture of the 3-D view, held in the layout the mip-map builder
// accepts: rows bottom-up, each padded to 4 bytes.
//
// Textures are read from uncompressed 24-bit BMP files or from raw pixel files
// of a size the caller gives. Every size read from a file is checked against the
// file and against a cap, so a damaged or crafted file is refused with a message
// instead of being read past its end. Failures are shown through the message
// service and leave the texture empty.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

// The 40-byte information header of a bitmap.
struct CBitmapInfoHeader {
  DWORD biSize = 0;
  int biWidth = 0;
  int biHeight = 0;
  WORD biPlanes = 0;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  int biXPelsPerMeter = 0;
  int biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

class CTexture : public CObject {
 public:
  // Largest side and largest pixel buffer a texture may have.
  static constexpr int kMaxSide = 16384;
  static constexpr size_t kMaxBytes = size_t(256) << 20;

  CTexture() = default;
  ~CTexture() override;
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;

  // ".bmp" files are read as BMP, ".raw" files as raw pixels of the given size.
  bool bReadFile(const CString& path, int nWidth, int nHeight, int nBits);
  bool bAlloc(int nWidth, int nHeight, int nBits);
  bool bIsValid() const;
  // Blue-green-red pixels to red-green-blue.
  bool bSwapRedBlue();
  void vFree();

  std::vector<BYTE> pData;  // empty when there is no picture
  int nWidth = 0;
  int nHeight = 0;
  int nBitsPerPixel = 0;
  CBitmapInfoHeader info;
  int nStride = 0;
  CString sPath;

 private:
  bool bReadBmp(const CString& path);
  bool bReadRaw(const CString& path, int nWidth, int nHeight, int nBits);
};
