// CGPoint: the one value type for positions and vectors (millimetres; x and y
// span the plan, z is the height).
#pragma once

#include <cstdint>

#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;

class CGPoint {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  CGPoint() = default;
  CGPoint(double dx, double dy, double dz = 0.0) : x(dx), y(dy), z(dz) {}
  // An integer screen point; z = 0.
  explicit CGPoint(const CPoint& pt) : x(pt.x), y(pt.y), z(0.0) {}

  void vSet(double dx, double dy, double dz) {
    x = dx;
    y = dy;
    z = dz;
  }

  // Arithmetic on all three coordinates.
  CGPoint operator+(const CGPoint& o) const { return {x + o.x, y + o.y, z + o.z}; }
  CGPoint operator-(const CGPoint& o) const { return {x - o.x, y - o.y, z - o.z}; }
  CGPoint& operator+=(const CGPoint& o);
  CGPoint& operator-=(const CGPoint& o);
  CGPoint operator*(double d) const { return {x * d, y * d, z * d}; }
  double dDot(const CGPoint& o) const { return x * o.x + y * o.y + z * o.z; }
  // this x other
  CGPoint vCross(const CGPoint& o) const;
  CGPoint vGetMid(const CGPoint& o) const;
  // Copy with y and z exchanged.
  CGPoint vGetXZY() const { return {x, z, y}; }

  // Measures.
  double dLength2D() const;
  double dDist2D(const CGPoint& o) const;
  double dDist3D(const CGPoint& o) const;
  // Slope angle in degrees up to the other point; 0 when the plan distance is below 0.001.
  double dSlopeTo(const CGPoint& o) const;

  // Comparisons. bEqual and bDiffers are separate tests, not negations of each
  // other: points 0.01 apart in one coordinate are neither.
  bool bEqual(const CGPoint& o) const;    // every |delta| < 0.01
  bool bDiffers(const CGPoint& o) const;  // some |delta| > 0.01
  bool bSame2D(const CGPoint& o) const;   // |dx| < 0.5 and |dy| < 0.5, z ignored

  // n = 1: x; n = 3: x, y, z; any other n: x, y (each "%.2f").
  CString sFormat(int n) const;
  // Hands the point (formatted with pszFormat, or a default text, always with
  // x, y, z as arguments) to the log writer at the given level.
  void vTrace(const char* pszFormat = nullptr, short nLevel = 0) const;

  // Stored as x, z, y; scrambled from file version 464 on.
  void Serialize(CArchive& ar);
};

// The stored-coordinate scrambler. It works on the raw 64-bit pattern of a
// double (never on the number), so that every pattern, NaNs included, comes
// back bit for bit. bWriting selects the direction; reading is the exact
// inverse of writing.
std::uint64_t dScrambleCoord(std::uint64_t nBits, bool bWriting);
