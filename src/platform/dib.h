// A device-independent bitmap held in memory: the picture the program can reach
// pixel by pixel (off-screen renderings, window pictures on their way to a file).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

struct CDib {
  int nWidth = 0;
  int nHeight = 0;
  int nBitsPerPixel = 0;
  // Colour table of pictures of up to 8 bits per pixel: 0x00RRGGBB per entry.
  std::vector<DWORD> palette;
  // Rows bottom-up, each padded to a multiple of 4 bytes.
  std::vector<BYTE> bits;

  // Bytes per stored row: the row's bits rounded up to whole 32-bit words.
  static size_t nStride(int nWidth, int nBitsPerPixel) {
    return ((static_cast<size_t>(nWidth) * static_cast<size_t>(nBitsPerPixel) + 31) / 32) * 4;
  }
  size_t nStride() const { return nStride(nWidth, nBitsPerPixel); }
  // Colour-table entries the stored form carries: 2^bits up to 8 bits, else none.
  int nPaletteEntries() const { return nBitsPerPixel <= 8 ? 1 << nBitsPerPixel : 0; }
};
