// The multi-selection tests of the property pages: whether every object of a
// selection gives the same value. Each calls the getter on the objects in
// order, skipping null entries; the first object's value is the reference,
// and every later one is compared with it (not with its neighbour). A
// selection without objects agrees.
#pragma once

#include <cmath>
#include <functional>

#include "platform/collections.h"
#include "platform/tstring.h"

template <class T>
bool bAllSame(const std::function<T(const CObject&)>& get, const CObArray& objects);

// Reals: the same within the tolerance (a difference equal to it counts as the same).
inline bool bAllSame(const std::function<double(const CObject&)>& get, const CObArray& objects, double dTolerance) {
  bool bFirst = true;
  double dRef = 0;
  for (int i = 0; i < objects.GetSize(); ++i) {
    const CObject* p = objects[i];
    if (!p) continue;
    const double d = get(*p);
    if (bFirst) {
      dRef = d;
      bFirst = false;
    } else if (std::fabs(d - dRef) > dTolerance) {
      return false;
    }
  }
  return true;
}

// Flags, small numbers and texts: exactly the same (texts case-sensitive).
template <class T>
bool bAllSame(const std::function<T(const CObject&)>& get, const CObArray& objects) {
  bool bFirst = true;
  T ref{};
  for (int i = 0; i < objects.GetSize(); ++i) {
    const CObject* p = objects[i];
    if (!p) continue;
    T v = get(*p);
    if (bFirst) {
      ref = v;
      bFirst = false;
    } else if (!(v == ref)) {
      return false;
    }
  }
  return true;
}
