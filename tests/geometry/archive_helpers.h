// Archives in memory under a chosen file version, and the bit patterns of doubles.
#pragma once

#include <cstring>
#include <functional>
#include <vector>

#include "support/archive_io.h"

namespace geotest {

using ::LoadAt;
using ::StoreAt;

// The 8 bytes at offset as a little-endian 64-bit number.
inline std::uint64_t BitsAt(const std::vector<BYTE>& bytes, size_t offset) {
  std::uint64_t n = 0;
  std::memcpy(&n, bytes.data() + offset, sizeof n);
  return n;
}

inline std::uint64_t Bits(double d) {
  std::uint64_t n = 0;
  std::memcpy(&n, &d, sizeof n);
  return n;
}

inline double FromBits(std::uint64_t n) {
  double d = 0;
  std::memcpy(&d, &n, sizeof d);
  return d;
}

}  // namespace geotest
