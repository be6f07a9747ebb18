// Outlines compared vertex by vertex within a tolerance, with both printed
// when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/point_array.h"

namespace rooftest {

// Streams print six significant digits by default, so a corner at 12500.004 shows as 12500 and two
// outlines that differ by less than that can print alike.
inline std::string Text(const CGPointArray& p) {
  std::ostringstream s;
  for (const CGPoint& q : p) s << "(" << q.x << ", " << q.y << ", " << q.z << ") ";
  return s.str();
}

inline ::testing::AssertionResult SameOutline(const CGPointArray& got, const std::vector<CGPoint>& want,
                                              double dTolerance) {
  // Unequal sizes stop the loop before it starts, so want is not read past its end. Corners are
  // paired by index: the same ring begun at another corner differs.
  bool bSame = got.GetSize() == static_cast<int>(want.size());
  for (int i = 0; bSame && i < got.GetSize(); ++i)
    bSame = std::fabs(got[i].x - want[i].x) < dTolerance && std::fabs(got[i].y - want[i].y) < dTolerance &&
            std::fabs(got[i].z - want[i].z) < dTolerance;
  if (bSame) return ::testing::AssertionSuccess();
  std::ostringstream s;
  for (const CGPoint& q : want) s << "(" << q.x << ", " << q.y << ", " << q.z << ") ";
  return ::testing::AssertionFailure() << "got  " << Text(got) << "\nwant " << s.str();
}

}  // namespace rooftest
