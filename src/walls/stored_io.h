// Small helpers of the stored forms of walls and roofs: one call reads or
// writes a field, flags keep to 0 and 1, and a typed object array is stored as
// the framework stores one and read back refusing other classes.
#pragma once

#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/object.h"

// A flag stored as one byte (or as four with b32); any non-zero value reads as set.
template <class T>
void vStoreOrLoadFlag(CArchive& ar, T& v, bool b32 = false) {
  if (b32) {
    int n = v ? 1 : 0;
    vStoreOrLoad(ar, n);
    v = n ? 1 : 0;
  } else {
    BYTE b = v ? 1 : 0;
    vStoreOrLoad(ar, b);
    v = b ? 1 : 0;
  }
}

// Count and objects with their class records; reading empties the array first.
// The array owns its elements: each is read as owned (an element that is the
// array's own or another container's object is refused). An empty element,
// which our writers never store, refuses the file unless the caller keeps the
// place and drops it itself once the places have served their indexes.
inline void vSerializeTypedObArray(CArchive& ar, CObArray& array, const CRuntimeClass* pClass,
                                   bool bKeepEmptyPlaces = false) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<ULONGLONG>(array.GetSize()));
    for (CObject* p : array) ar.WriteObject(p);
    return;
  }
  const ULONGLONG n = ar.ReadCount();
  ar.CheckCount(n, 2);
  array.RemoveAll();
  for (ULONGLONG i = 0; i < n; ++i) {
    CObject* p = ar.ReadOwnedObject(pClass);
    if (!p && !bKeepEmptyPlaces)
      ar.Fail(CArchiveException::badIndex, CString::Formatted("an empty %s", pClass->m_lpszClassName));
    array.Add(p);
  }
}

// After a set of objects was copied (element i of pNew is the copy of element
// i of pOld): the copy of p, null when p is not in the copied set.
template <class T>
T* pCopyCounterpart(T* p, const CObArray* pOld, const CObArray* pNew) {
  if (!p || !pOld || !pNew) return nullptr;
  const int i = pOld->Find(p);
  return i >= 0 && i < pNew->GetSize() ? static_cast<T*>(pNew->GetAt(i)) : nullptr;
}
