/*
 * Collects the bearings of a truss, thins them out and formats them. vAddSupport keeps equal
 * bearings out on entry, while vDropCovered, vSortByMiddle and vRemoveOnPairs are separate passes
 * over the finished list. The passes work on x and height in the truss's frame, and each pass that
 * erases runs from the back so that the indices still to come stay valid.
 */
#include "truss/support_data.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_array.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

void CRSupportData::vSetTypeFromTruss(const CRTruss& truss) {
  const bool b2 = truss.m_nMainType == kMainTypeBeam || CRTrussKind(&truss).bIs5Sub3();
  m_nType = b2 ? 2 : 4;
}

// The height of the end points and the type are left out of the comparison, so vAddSupport keeps
// the first of two bearings that differ in those alone.
bool CRSupportData::bSame(const CRSupportData& o) const {
  const auto same = [](const CGPoint& a, const CGPoint& b) {
    return std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5;
  };
  return same(m_pntStart, o.m_pntStart) && same(m_pntEnd, o.m_pntEnd) && std::fabs(m_pntStart.z - o.m_pntStart.z) <= 1;
}

// The width is the difference of the x values: type 4, height 2400, from 100 to 245 ends in a
// width of 145.
CString CRSupportData::sFormat() const {
  return CString::Formatted("%d,%f,%f,%f", m_nType, m_pntStart.z, m_pntStart.x, m_pntEnd.x - m_pntStart.x);
}

void CRSupportDataAr::vAddSupport(const CGPoint& start, const CGPoint& end, const CRTruss& truss) {
  CRSupportData r;
  r.m_pntStart = start;
  r.m_pntEnd = end;
  r.vSetTypeFromTruss(truss);
  if (!bContains(r)) push_back(r);
}

bool CRSupportDataAr::bContains(const CRSupportData& r) const {
  return std::any_of(begin(), end(), [&](const CRSupportData& e) { return e.bSame(r); });
}

// Of two identical bearings the later one goes and the earlier one then has nothing left to cover
// it, so one survives. The break after erasing is needed because r and o refer into the vector
// that was just changed.
void CRSupportDataAr::vDropCovered() {
  for (size_t i = size(); i-- > 0;) {
    const CRSupportData& r = (*this)[i];
    for (size_t k = 0; k < size(); ++k) {
      const CRSupportData& o = (*this)[k];
      if (k == i || o.m_pntStart.x > r.m_pntStart.x || o.m_pntEnd.x < r.m_pntEnd.x ||
          std::fabs(o.m_pntStart.z - r.m_pntStart.z) > 0.1)
        continue;
      erase(begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void CRSupportDataAr::vSortByMiddle() {
  std::stable_sort(begin(), end(), [](const CRSupportData& a, const CRSupportData& b) {
    return (a.m_pntStart.x + a.m_pntEnd.x) / 2 < (b.m_pntStart.x + b.m_pntEnd.x) / 2;
  });
}

// The points are taken two by two with the smaller x first, and an odd last point is ignored. A
// pair from 1000 to 1200 at height 2400 catches x 999 to 1201 at heights 2395 to 2405. A bearing
// that spans the whole pair with both ends outside it stays.
void CRSupportDataAr::vRemoveOnPairs(const CGPointArray& pairs) {
  const auto onPair = [&](const CGPoint& p) {
    for (int k = 0; k + 1 < pairs.GetSize(); k += 2) {
      const CGPoint& a = pairs[k];
      const CGPoint& b = pairs[k + 1];
      if (std::fabs(p.z - a.z) <= 5 && p.x >= a.x - 1 && p.x <= b.x + 1) return true;
    }
    return false;
  };
  for (size_t i = size(); i-- > 0;)
    if (onPair((*this)[i].m_pntStart) || onPair((*this)[i].m_pntEnd)) erase(begin() + static_cast<std::ptrdiff_t>(i));
}

void CRSupportDataAr::vAppendPoints(CGPointArray& out) const {
  for (const CRSupportData& r : *this) {
    out.Add(r.m_pntStart);
    out.Add(r.m_pntEnd);
  }
}
