// Stored forms written field by field, as the file format lays them out, for
// fixtures that do not come from the program's own writers: little-endian
// integers and reals, framework counts and texts, points (x, z, y; scrambled
// from file version 464 on), and class tags of the object archive.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/object.h"
#include "platform/types.h"

namespace stored {

using Bytes = std::vector<BYTE>;

// Little-endian 32-bit words, one after the other.
inline Bytes Words(std::initializer_list<DWORD> words) {
  Bytes out;
  for (DWORD n : words)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(n >> (8 * i)));
  return out;
}

// The bytes of a followed by those of b.
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The two halves of a point's coordinates are scrambled with these from 464 on.
inline constexpr std::uint32_t kScrambleLow = 0x6A3D95C1u;
inline constexpr std::uint32_t kScrambleHigh = 0xB2E4705Fu;
inline constexpr int kVerScrambled = 464;

// Appends fields to a byte vector.
class CWriter {
 public:
  explicit CWriter(int nVersion) : m_nVersion(nVersion) {}

  int v() const { return m_nVersion; }
  const Bytes& bytes() const { return m_bytes; }
  Bytes& bytes() { return m_bytes; }

  template <class T>
  CWriter& raw(T x) {
    BYTE b[sizeof(T)];
    std::memcpy(b, &x, sizeof(T));
    m_bytes.insert(m_bytes.end(), b, b + sizeof(T));
    return *this;
  }
  CWriter& u8(unsigned n) { return raw(static_cast<std::uint8_t>(n)); }
  CWriter& i16(int n) { return raw(static_cast<std::int16_t>(n)); }
  CWriter& u16(unsigned n) { return raw(static_cast<std::uint16_t>(n)); }
  CWriter& i32(int n) { return raw(static_cast<std::int32_t>(n)); }
  CWriter& u32(unsigned n) { return raw(static_cast<std::uint32_t>(n)); }
  CWriter& f32(float f) { return raw(f); }
  CWriter& f64(double d) { return raw(d); }
  // A framework count: 16 bits, or 0xFFFF and 32 bits.
  CWriter& count(unsigned n) {
    if (n < 0xFFFF) return u16(n);
    return u16(0xFFFF).u32(n);
  }
  // A text of code page 1252 characters (the tests use plain ASCII).
  CWriter& text(const std::string& s) {
    if (s.size() < 255) {
      u8(static_cast<unsigned>(s.size()));
    } else {
      u8(0xFF);
      u16(static_cast<unsigned>(s.size()));
    }
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    return *this;
  }
  CWriter& coord(double d) {
    if (m_nVersion < kVerScrambled) return f64(d);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    bits ^= (std::uint64_t{kScrambleHigh} << 32) | kScrambleLow;
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i) reversed |= ((bits >> (8 * i)) & 0xFF) << (8 * (7 - i));
    return raw(reversed);
  }
  // A point: x, z, y.
  CWriter& point(double x, double y, double z = 0) { return coord(x).coord(z).coord(y); }
  // A point list: a 16-bit count and the points.
  CWriter& points(const std::vector<std::array<double, 3>>& pnts) {
    u16(static_cast<unsigned>(pnts.size()));
    for (const auto& p : pnts) point(p[0], p[1], p[2]);
    return *this;
  }
  CWriter& append(const Bytes& b) {
    m_bytes.insert(m_bytes.end(), b.begin(), b.end());
    return *this;
  }

 private:
  int m_nVersion;
  Bytes m_bytes;
};

// A stand-in that writes hand-made bytes where the program writes a record:
// it reports the class it stands for, so that class tags and class codes are
// those of the real record, and writes its bytes into the live archive (the
// archive then knows it as an object, as it knows the real one).
class CHandRecord : public CObject {
 public:
  CHandRecord(const CRuntimeClass* pClass, std::function<void(CArchive&)> write)
      : m_pClass(pClass), m_write(std::move(write)) {}
  const CRuntimeClass* GetRuntimeClass() const override { return m_pClass; }
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) throw CNotSupportedException("a hand-made record is written only");
    m_write(ar);
  }

 private:
  const CRuntimeClass* m_pClass;
  std::function<void(CArchive&)> m_write;
};

// Writes the fields a builder gathers for the archive's file version.
inline void vWriteInto(CArchive& ar, const std::function<void(CWriter&)>& build) {
  CWriter w(ar.nGetVersion());
  build(w);
  ar.Write(w.bytes().data(), w.bytes().size());
}

}  // namespace stored
