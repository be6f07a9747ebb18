// The bodies of the picture fuzz targets: texture files of the 3-D view and the
// picture blob stored inside project files. The targets (fuzz_texture.cpp,
// fuzz_image.cpp) hand libFuzzer's inputs to them; the platform's corpus test
// runs every file of corpus/texture/ and corpus/image/ through them in the
// ordinary build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/archive.h"
#include "platform/document.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/image_object.h"
#include "platform/texture.h"

namespace fuzz_detail {

// What every texture that was read must hold: the rows it claims, padded as
// the mip-map builder reads them.
inline void vCheckTexture(const CTexture& texture) {
  if (texture.pData.empty()) return;
  const size_t nRow = static_cast<size_t>(texture.nWidth) * static_cast<size_t>(texture.nBitsPerPixel) / 8;
  if (texture.nStride < 0 || static_cast<size_t>(texture.nStride) < nRow || texture.nStride % 4 != 0) std::abort();
  if (texture.pData.size() < static_cast<size_t>(texture.nStride) * static_cast<size_t>(texture.nHeight)) std::abort();
}

inline std::vector<BYTE> StoreImage(CImageObject& image) {
  CMemFile file;
  CDocument doc;
  CArchive ar(&file, CArchive::store);
  ar.m_pDocument = &doc;
  image.vSerializeImage(ar);
  ar.Close();
  return file.Detach();
}

// Reads a stored picture; false when the archive refused it.
inline bool bLoadImage(CImageObject& image, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  CDocument doc;
  try {
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    image.vSerializeImage(ar);
  } catch (const CException&) {
    return false;
  }
  return true;
}

}  // namespace fuzz_detail

// Texture files: the bytes read as a BMP and as raw pixels of a size taken
// from the input's length. A texture read holds every row it claims; a refused
// one is empty.
inline int nFuzzTexture(const uint8_t* data, size_t size) {
  static const std::string bmp = ScratchPath("texture.bmp");
  static const std::string raw = ScratchPath("texture.raw");
  vQuietMessages();
  CTexture texture;
  if (bWriteScratch(bmp, data, size)) {
    if (texture.bReadFile(CString(bmp), -1, -1, -1)) {
      fuzz_detail::vCheckTexture(texture);
      texture.bSwapRedBlue();
    } else if (!texture.pData.empty()) {
      std::abort();
    }
    std::remove(bmp.c_str());
  }
  if (bWriteScratch(raw, data, size)) {
    const int nWidth = 1 + static_cast<int>(size % 13);
    const int nBits = size % 2 ? 32 : 24;
    if (texture.bReadFile(CString(raw), nWidth, 3, nBits)) {
      fuzz_detail::vCheckTexture(texture);
      texture.bSwapRedBlue();
    } else if (!texture.pData.empty()) {
      std::abort();
    }
    std::remove(raw.c_str());
  }
  return 0;
}

// The picture blob of picture rectangles: read from the bytes; a picture read
// is drawn into pixels, and what it writes reads back and writes the same.
inline int nFuzzImage(const uint8_t* data, size_t size) {
  vQuietMessages();
  CImageObject image;
  if (!fuzz_detail::bLoadImage(image, std::vector<BYTE>(data, data + size))) return 0;
  if (image.bIsLoaded()) {
    CBitmapImage pixels;
    image.bGetPixels(pixels);
    (void)image.dGetAspect();
  }
  const std::vector<BYTE> stored = fuzz_detail::StoreImage(image);
  CImageObject again;
  if (!fuzz_detail::bLoadImage(again, stored)) std::abort();
  if (fuzz_detail::StoreImage(again) != stored) std::abort();
  return 0;
}
