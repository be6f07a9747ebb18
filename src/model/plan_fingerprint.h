// What the plan view needs of the objects its truss passes draw: a
// fingerprint of every value of an object that those passes read, so that
// what they drew can be kept and drawn again while no fingerprint changes.
// A change made to an object directly, without the project being told,
// changes its fingerprint all the same; nothing kept can then go stale.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "geometry/point.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CObArray;
class CRShowMode;
class CVogDoc;

// A 64-bit fingerprint grown value by value. Each value is mixed into what
// the values before it made, so that the same values in another order
// differ. A value is spread over all its bits by a multiplication before it
// joins (a change of sign moves only a double's top bit), and each step is
// a one-to-one map of what came before: two runs that differ in one value
// never meet. The values go by turns to two running states, so that a long
// run of values is not one chain of multiplications each waiting on the
// last; both are folded together when the fingerprint is read.
class CRPlanFingerprint {
 public:
  void vAdd(std::uint64_t n) {
    const std::uint64_t h = std::rotl(m_nA + n * kSpread, 31) * kStep;
    m_nA = m_nB;
    m_nB = h;
  }
  // Doubles by their bits: -0 and 0 differ, a NaN equals itself.
  void vAdd(double d) { vAdd(std::bit_cast<std::uint64_t>(d)); }
  void vAdd(const void* p) { vAdd(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void vAdd(const CGPoint& p) {
    vAdd(p.x);
    vAdd(p.y);
    vAdd(p.z);
  }
  // A text by its bytes, with their count.
  void vAddText(const CString& s) { vAddBytes(s.str().data(), s.str().size()); }
  // Bytes with their count.
  void vAddBytes(const char* p, std::size_t nCount) {
    vAdd(static_cast<std::uint64_t>(nCount));
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < nCount; i += 8) {
      n = 0;
      std::memcpy(&n, p + i, nCount - i < 8 ? nCount - i : 8);
      vAdd(n);
    }
  }
  std::uint64_t nGet() const {
    std::uint64_t h = std::rotl(m_nA, 7) ^ (m_nB * kStep);
    h ^= h >> 33;
    h *= kSpread;
    h ^= h >> 29;
    h *= kFold;
    return h ^ (h >> 32);
  }

 private:
  static constexpr std::uint64_t kSpread = 0xC2B2AE3D27D4EB4Full;
  static constexpr std::uint64_t kStep = 0x9E3779B185EBCA87ull;
  static constexpr std::uint64_t kFold = 0x165667B19E3779F9ull;
  std::uint64_t m_nA = 0xCBF29CE484222325ull;
  std::uint64_t m_nB = 0x84222325CBF29CE4ull;
};

// The library of the objects the truss passes draw (the trusses).
class CRPlanFingerprintServices {
 public:
  static constexpr const char* kServiceName = "model <- plan fingerprints";
  virtual ~CRPlanFingerprintServices() = default;
  // Appends, for each object of the array in its order, the object and its
  // fingerprint: every value of it that the truss passes read to draw it in
  // these display settings, and those of the objects it draws from (its
  // members, supports, outline). An object whose drawing reads what no
  // fingerprint shows (files it has not read into itself, other objects of
  // the project) gets a fingerprint no paint had before, so that it is drawn
  // anew at every paint. False, with what was appended taken back, when an
  // object is not one the passes draw: such a frame is not kept.
  virtual bool bAddPlanFingerprints(const CObArray& objects, const CRShowMode& show,
                                    std::vector<std::uint64_t>& out) = 0;
};

// The library of the objects the truss passes draw, for what every one of
// them draws from the project rather than from itself: the project's
// settings (mark formats, the girder prefix, shared marks, the design code).
// What an object reads of the objects linked to it is in its own
// fingerprint instead.
class CRPlanProjectFingerprintServices {
 public:
  static constexpr const char* kServiceName = "model <- plan fingerprint of the project";
  virtual ~CRPlanProjectFingerprintServices() = default;
  // A fingerprint of every value of the project that the truss passes read
  // in these display settings, the same for the trusses of any project.
  virtual std::uint64_t nProjectPlanFingerprint(CVogDoc* pDoc, const CRShowMode& show) = 0;
};
