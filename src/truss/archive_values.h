// One value of a truss record in either direction of the archive.
#pragma once

#include "platform/archive.h"

template <class T>
void vSerializeValue(CArchive& ar, T& v) {
  if (ar.IsStoring())
    ar << v;
  else
    ar >> v;
}

// A flag stored in a value of type T (1 or 0); reading: non-zero is true.
template <class T>
void vSerializeFlagAs(CArchive& ar, bool& b) {
  T n = b ? 1 : 0;
  vSerializeValue(ar, n);
  if (ar.IsLoading()) b = n != 0;
}
