#include "geometry/point.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "geometry/plane.h"
#include "platform/archive.h"
#include "util/log.h"

namespace {

// The scrambler's two fixed constants: the first for the low 32 bits of a
// coordinate's pattern, the second for the high 32 bits. Changing either makes
// every project file of version 464 or later unreadable.
constexpr std::uint32_t kScrambleLow = 0x6A3D95C1u;
constexpr std::uint32_t kScrambleHigh = 0xB2E4705Fu;
constexpr std::uint64_t kScrambleMask = (std::uint64_t{kScrambleHigh} << 32) | kScrambleLow;

// From this file version on, stored point coordinates are scrambled.
constexpr int kVerScrambledPoints = 464;

void vWriteCoord(CArchive& ar, double d, bool bScramble) {
  std::uint64_t nBits = std::bit_cast<std::uint64_t>(d);
  if (bScramble) nBits = dScrambleCoord(nBits, true);
  ar << static_cast<unsigned long long>(nBits);
}

double dReadCoord(CArchive& ar, bool bScramble) {
  unsigned long long nStored = 0;
  ar >> nStored;
  std::uint64_t nBits = nStored;
  if (bScramble) nBits = dScrambleCoord(nBits, false);
  return std::bit_cast<double>(nBits);
}

std::uint64_t nReverseBytes(std::uint64_t n) { return __builtin_bswap64(n); }

}  // namespace

std::uint64_t dScrambleCoord(std::uint64_t nBits, bool bWriting) {
  if (bWriting) return nReverseBytes(nBits ^ kScrambleMask);
  return nReverseBytes(nBits) ^ kScrambleMask;
}

CGPoint& CGPoint::operator+=(const CGPoint& o) {
  x += o.x;
  y += o.y;
  z += o.z;
  return *this;
}

CGPoint& CGPoint::operator-=(const CGPoint& o) {
  x -= o.x;
  y -= o.y;
  z -= o.z;
  return *this;
}

CGPoint CGPoint::vCross(const CGPoint& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }

CGPoint CGPoint::vGetMid(const CGPoint& o) const { return {(x + o.x) / 2.0, (y + o.y) / 2.0, (z + o.z) / 2.0}; }

double CGPoint::dLength2D() const { return std::sqrt(x * x + y * y); }

double CGPoint::dDist2D(const CGPoint& o) const {
  const double dx = o.x - x;
  const double dy = o.y - y;
  return std::sqrt(dx * dx + dy * dy);
}

double CGPoint::dDist3D(const CGPoint& o) const {
  const double dx = o.x - x;
  const double dy = o.y - y;
  const double dz = o.z - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CGPoint::dSlopeTo(const CGPoint& o) const {
  const double d = dDist2D(o);
  if (d < 0.001) return 0.0;
  return dRadToDeg(std::atan((o.z - z) / d));
}

bool CGPoint::bEqual(const CGPoint& o) const {
  return std::fabs(x - o.x) < 0.01 && std::fabs(y - o.y) < 0.01 && std::fabs(z - o.z) < 0.01;
}

bool CGPoint::bDiffers(const CGPoint& o) const {
  return std::fabs(x - o.x) > 0.01 || std::fabs(y - o.y) > 0.01 || std::fabs(z - o.z) > 0.01;
}

bool CGPoint::bSame2D(const CGPoint& o) const { return std::fabs(x - o.x) < 0.5 && std::fabs(y - o.y) < 0.5; }

CString CGPoint::sFormat(int n) const {
  if (n == 1) return CString::Formatted("%.2f", x);
  if (n == 3) return CString::Formatted("%.2f, %.2f, %.2f", x, y, z);
  return CString::Formatted("%.2f, %.2f", x, y);
}

void CGPoint::vTrace(const char* pszFormat, short nLevel) const {
  const char* pszUsed = pszFormat ? pszFormat : "CGPoint,  x=%6.6f,  y=%6.6f,  z=%6.6f";
  vWriteLog(nLevel, CString::Formatted(pszUsed, x, y, z));
}

void CGPoint::Serialize(CArchive& ar) {
  const bool bScramble = ar.nGetVersion() >= kVerScrambledPoints;
  // Stored order is x, z, y. Writing scrambles copies of the bit patterns, so
  // the point itself is never changed.
  if (ar.IsStoring()) {
    vWriteCoord(ar, x, bScramble);
    vWriteCoord(ar, z, bScramble);
    vWriteCoord(ar, y, bScramble);
  } else {
    x = dReadCoord(ar, bScramble);
    z = dReadCoord(ar, bScramble);
    y = dReadCoord(ar, bScramble);
  }
}
