// (Written beside stored_bytes.h, whose stored:: writer serves the design
// records; the two are to become one.)
// Stored forms written field by field, as a project file lays them out, for
// fixtures that do not come from the program's own writers: little-endian
// integers, IEEE doubles, texts with their length prefix, the framework's
// counts, points (x, z, y; scrambled from 464 on), and object references with
// their class records and the running index of class records and objects.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/point.h"
#include "platform/types.h"

class CRStoredBytes {
 public:
  explicit CRStoredBytes(int nVersion) : m_nVersion(nVersion) {}

  int nVersion() const { return m_nVersion; }
  const std::vector<BYTE>& Bytes() const { return m_bytes; }

  CRStoredBytes& U8(unsigned n) { return Put<BYTE>(static_cast<BYTE>(n)); }
  CRStoredBytes& I16(int n) { return Put<std::int16_t>(static_cast<std::int16_t>(n)); }
  CRStoredBytes& U16(unsigned n) { return Put<std::uint16_t>(static_cast<std::uint16_t>(n)); }
  CRStoredBytes& I32(int n) { return Put<std::int32_t>(n); }
  CRStoredBytes& U32(unsigned n) { return Put<std::uint32_t>(n); }
  CRStoredBytes& F64(double d) { return Put<double>(d); }
  // A bool stored as 32 bits.
  CRStoredBytes& B32(bool b) { return I32(b ? 1 : 0); }
  CRStoredBytes& Raw(const std::vector<BYTE>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A text of single-byte characters: its length in one byte below 255, else
  // 0xFF and 16 bits below 0xFFFE, else 0xFF, 0xFFFF and 32 bits.
  CRStoredBytes& Text(std::string_view s) {
    if (s.size() < 0xFF) {
      U8(static_cast<unsigned>(s.size()));
    } else if (s.size() < 0xFFFE) {
      U8(0xFF).U16(static_cast<unsigned>(s.size()));
    } else {
      U8(0xFF).U16(0xFFFF).U32(static_cast<unsigned>(s.size()));
    }
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    return *this;
  }
  // The framework's count: 16 bits, or 0xFFFF and 32 bits from 0xFFFF on.
  CRStoredBytes& Count(unsigned n) {
    if (n < 0xFFFF) return U16(n);
    return U16(0xFFFF).U32(n);
  }
  // A text list: the count, then each text.
  CRStoredBytes& Texts(const std::vector<std::string>& texts) {
    Count(static_cast<unsigned>(texts.size()));
    for (const std::string& s : texts) Text(s);
    return *this;
  }
  // A point as stored: x, z, y; from 464 on each coordinate scrambled.
  CRStoredBytes& Point(double x, double y, double z = 0) {
    for (double d : {x, z, y}) {
      std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
      if (m_nVersion >= 464) bits = dScrambleCoord(bits, true);
      Put<std::uint64_t>(bits);
    }
    return *this;
  }
  // A new object of the class: its class record the first time (0xFFFF,
  // schema, name length, name), else the reference to it (0x8000 | index).
  // Class records and objects share one running index from 1.
  CRStoredBytes& Object(const std::string& sClass, unsigned nSchema = 1) {
    const auto it = m_classes.find(sClass);
    if (it == m_classes.end()) {
      U16(0xFFFF).U16(nSchema).U16(static_cast<unsigned>(sClass.size()));
      m_bytes.insert(m_bytes.end(), sClass.begin(), sClass.end());
      m_classes[sClass] = m_nNextIndex++;
    } else {
      U16(0x8000u | it->second);
    }
    ++m_nNextIndex;
    return *this;
  }
  // A null object reference.
  CRStoredBytes& NullObject() { return U16(0); }

 private:
  template <class T>
  CRStoredBytes& Put(T v) {
    BYTE raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    m_bytes.insert(m_bytes.end(), raw, raw + sizeof v);
    return *this;
  }

  int m_nVersion;
  std::vector<BYTE> m_bytes;
  std::map<std::string, unsigned> m_classes;
  unsigned m_nNextIndex = 1;
};
