// What the plan view needs of the objects its truss passes draw: a
// fingerprint of every value of an object that those passes read, so that
// what they drew can be kept and drawn again while no fingerprint changes.
// A change made to an object directly, without the project being told,
// changes its fingerprint all the same; nothing kept can then go stale.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/service.h"

class CObArray;
class CRShowMode;
class CVogDoc;

// A 64-bit fingerprint grown value by value. Each value is mixed into what
// the values before it made, so that the same values in another order differ.
class CRPlanFingerprint {
 public:
  void vAdd(std::uint64_t n) {
    m_nHash = (m_nHash ^ n) * 0x9E3779B97F4A7C15ull;
    m_nHash ^= m_nHash >> 29;
  }
  // Doubles by their bits: -0 and 0 differ, a NaN equals itself.
  void vAdd(double d) {
    std::uint64_t n = 0;
    std::memcpy(&n, &d, sizeof n);
    vAdd(n);
  }
  void vAdd(const void* p) { vAdd(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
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
  std::uint64_t nGet() const { return m_nHash; }

 private:
  std::uint64_t m_nHash = 0xCBF29CE484222325ull;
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
