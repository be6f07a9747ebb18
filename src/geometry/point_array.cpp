#include "geometry/point_array.h"

#include <algorithm>
#include <limits>

#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

// A stored point: three 8-byte doubles.
constexpr ULONGLONG kStoredPointBytes = 24;

}  // namespace

int CGPointArray::nWrapIndex(int i) const {
  if (IsEmpty()) throw CInvalidArgException("CGPointArray: no points to wrap around");
  if (i < 0) throw CInvalidArgException(CString::Formatted("CGPointArray: position %d is negative", i));
  return i % GetSize();
}

bool CGPointArray::bContains(const CGPoint& p) const { return nFind(p) >= 0; }

int CGPointArray::nFind(const CGPoint& p) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (m_v[static_cast<size_t>(i)].bSame2D(p)) return i;
  }
  return -1;
}

int CGPointArray::nFindEdge(const CGPoint& p1, const CGPoint& p2) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (!GetAt(i).bSame2D(p1)) continue;
    if (vGetPrev(i).bSame2D(p2) || vGetNext(i).bSame2D(p2)) return i;
  }
  return -1;
}

CGPoint CGPointArray::vGetNext(int i) const {
  Check(i);
  return i == GetSize() - 1 ? GetAt(0) : GetAt(i + 1);
}

CGPoint CGPointArray::vGetPrev(int i) const {
  Check(i);
  return i == 0 ? GetAt(GetSize() - 1) : GetAt(i - 1);
}

CGPoint CGPointArray::vGetPntWrap(int i) const { return GetAt(nWrapIndex(i)); }

CGPoint* CGPointArray::pGetPntWrap(int i) { return &ElementAt(nWrapIndex(i)); }

void CGPointArray::vAppend(const CGPointArray& other) {
  // other may be this array itself
  const std::vector<CGPoint> copy = other.m_v;
  m_v.insert(m_v.end(), copy.begin(), copy.end());
}

void CGPointArray::vReverse() { std::reverse(m_v.begin(), m_v.end()); }

void CGPointArray::vSwap(int a, int b) {
  Check(a);
  Check(b);
  if (a == b) return;
  std::swap(m_v[static_cast<size_t>(a)], m_v[static_cast<size_t>(b)]);
}

void CGPointArray::vRemoveDuplicates() {
  for (int i = GetSize() - 1; i > 0; --i) {
    for (int j = 0; j < i; ++j) {
      if (GetAt(j).bSame2D(GetAt(i))) {
        RemoveAt(i);
        break;
      }
    }
  }
}

void CGPointArray::vRotatePnts(int n) {
  if (IsEmpty()) throw CInvalidArgException("CGPointArray: no points to rotate");
  if (n == 0 || GetSize() == 1) return;
  const int nCount = GetSize();
  if (n > 0) {
    std::rotate(m_v.begin(), m_v.end() - (n % nCount), m_v.end());
  } else {
    // -n computed without overflowing at the smallest int
    const int nShift = static_cast<int>(-(static_cast<long long>(n) % nCount));
    std::rotate(m_v.begin(), m_v.begin() + nShift, m_v.end());
  }
}

void CGPointArray::vSortByDist(const CGPoint& p, bool bReverse) {
  const int nCount = GetSize();
  for (int i = 0; i < nCount; ++i) {
    for (int j = i + 1; j < nCount; ++j) {
      if (GetAt(j).dDist2D(p) < GetAt(i).dDist2D(p)) vSwap(i, j);
    }
  }
  if (bReverse) vReverse();
}

void CGPointArray::vSortSegsByX() {
  const int nCount = GetSize();
  if (nCount % 2 != 0 || nCount < 4) return;
  const int nSegs = nCount / 2;
  const auto dMidX = [this](int nSeg) { return (GetAt(2 * nSeg) + GetAt(2 * nSeg + 1)).x * 0.5; };
  for (int i = 0; i < nSegs - 1; ++i) {
    for (int j = i + 1; j < nSegs; ++j) {
      if (dMidX(i) > dMidX(j)) {
        vSwap(2 * i, 2 * j);
        vSwap(2 * i + 1, 2 * j + 1);
      }
    }
  }
}

void CGPointArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The stored count is 16 bits wide; cutting it would leave points behind
    // that the reader takes for the next field.
    if (GetSize() > std::numeric_limits<WORD>::max()) {
      ar.Fail(CArchiveException::genericException,
              CString::Formatted("%d points are more than a stored point list can hold (65535)", GetSize()));
    }
    ar << static_cast<WORD>(GetSize());
    for (CGPoint& p : m_v) p.Serialize(ar);
  } else {
    WORD nCount = 0;
    ar >> nCount;
    ar.CheckCount(nCount, kStoredPointBytes);
    m_v.reserve(m_v.size() + nCount);
    for (WORD i = 0; i < nCount; ++i) {
      CGPoint p;
      p.Serialize(ar);
      m_v.push_back(p);
    }
  }
}
