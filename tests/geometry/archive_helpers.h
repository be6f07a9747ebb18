// Writing and reading archives in memory under a chosen file version.
#pragma once

#include <cstring>
#include <functional>
#include <vector>

#include "platform/archive.h"
#include "platform/document.h"
#include "platform/file.h"

namespace geotest {

inline std::vector<BYTE> StoreAt(short nVersion, const std::function<void(CArchive&)>& write) {
  CMemFile file;
  CDocument doc;
  doc.m_nVerToLoad = nVersion;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

inline void LoadAt(short nVersion, std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(std::move(bytes));
  CDocument doc;
  doc.m_nVerToLoad = nVersion;
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  read(ar);
}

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
