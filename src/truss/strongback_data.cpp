/*
 * Reads, merges and writes the strongback points of a joist as comma-separated items of one list.
 * An item holds a distance along the joist and a height, so the same origin and direction must be
 * used for reading and writing, or the points shift. vReadStrongbacks first reduces the records to
 * what the plan knows and then lets the list add the design side again. Points are matched by
 * bSamePoint throughout, which looks at plan position alone.
 */
#include "truss/strongback_data.h"

#include <cmath>
#include <cstdlib>

#include "geometry/plane.h"
#include "platform/collections.h"
#include "truss/truss_small_ops.h"
#include "util/inilist.h"
#include "util/stringlist.h"

namespace {
constexpr const char* kListName = "SB";
}  // namespace

// Turns distance and height into a point: "1500,250.5,1" from origin 0,0,0 in direction 0 gives
// 1500,0,250.5. A false return may leave the record partly filled, so the caller has to discard
// it, as vReadStrongbacks does with its local one.
bool CRStrongbackData::bParse(const CString& sText, const CGPoint& origin, double dDirection) {
  CStringArray f;
  vTokenize(sText, ',', f, TRUE);
  if (f.GetSize() < 3) return false;
  const double a = dDirection * dPI / 180.0;
  // Distances are whole millimetres; a height that is no number refuses the item.
  const auto along = [](const CString& s) { return static_cast<double>(std::strtol(s.c_str(), nullptr, 10)); };
  const auto at = [&](double dAlong, double dHeight) {
    return CGPoint(origin.x + dAlong * std::cos(a), origin.y + dAlong * std::sin(a), origin.z + dHeight);
  };
  const double dHeight = std::atof(f[1].c_str());
  if (!std::isfinite(dHeight)) return false;
  m_pnt = at(along(f[0]), dHeight);
  const long nState = std::strtol(f[2].c_str(), nullptr, 10);
  // The state is held within 1 to 3: 0 becomes 1 and 7 becomes 3.
  m_nState = nState < 1 ? 1 : nState >= 4 ? 3 : static_cast<int>(nState);
  m_bSecond = f.GetSize() >= 6 && f[3] == "1";
  if (m_bSecond) {
    const double dHeight2 = std::atof(f[5].c_str());
    if (!std::isfinite(dHeight2)) return false;
    m_pnt2 = at(along(f[4]), dHeight2);
  }
  return true;
}

// The height is not compared, so points above one another count as the same.
bool CRStrongbackData::bSamePoint(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= 20 && std::fabs(a.y - b.y) <= 20;
}

int nFindStrongback(const CGPoint& pnt, const std::vector<CRStrongbackData>& records) {
  for (size_t i = 0; i < records.size(); ++i)
    if (CRStrongbackData::bSamePoint(records[i].m_pnt, pnt) ||
        (records[i].m_bSecond && CRStrongbackData::bSamePoint(records[i].m_pnt2, pnt)))
      return static_cast<int>(i);
  return -1;
}

void vReadStrongbacks(std::vector<CRStrongbackData>& a, const CGPoint& origin, double dDirection,
                      const CString& sSection, const CString& sPath) {
  // Running backwards keeps the earliest of each group and leaves the indices still to be visited
  // intact. Points at x 0, 15 and 30 shrink to the one at 0: 30 goes because of 15, then 15
  // because of 0.
  for (size_t i = a.size(); i-- > 0;) {
    bool bEarlier = false;
    for (size_t k = 0; k < i && !bEarlier; ++k) bEarlier = CRStrongbackData::bSamePoint(a[k].m_pnt, a[i].m_pnt);
    if (bEarlier) a.erase(a.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Forgets what an earlier design list said, so that a point no longer listed does not stay
  // marked as designed. With an empty path the merge ends after this, and the plan's records
  // remain.
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i].m_nState == 1)
      a[i].m_nState = 3;
    else if (a[i].m_nState == 2)
      a.erase(a.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (sPath.IsEmpty()) return;
  CStringArray items;
  vReadStringList(sSection, kListName, sPath, items);
  for (int k = 0; k < items.GetSize(); ++k) {
    CRStrongbackData r;
    if (!r.bParse(items[k], origin, dDirection) || r.m_nState == 3) continue;
    const int i = nFindStrongback(r.m_pnt, a);
    if (i >= 0) {
      a[static_cast<size_t>(i)].m_nState = 1;
    } else {
      r.m_nState = 2;
      a.push_back(r);
    }
  }
}

void vWriteStrongbacks(const std::vector<CRStrongbackData>& records, const CGPoint& origin, double dDirection,
                       const CString& sSection, const CString& sPath) {
  if (sPath.IsEmpty()) return;
  CStringArray items;
  vGetStrongbackItems(records, origin, dDirection, items);
  vWriteStringList(sSection, kListName, items, sPath);
}

// Appends to items without clearing it. dProjectOnDir undoes the placing done in bParse, and
// heights are relative again: a point at 3250 over an origin at 3000 is written as 250.00.
void vGetStrongbackItems(const std::vector<CRStrongbackData>& records, const CGPoint& origin, double dDirection,
                         CStringArray& items) {
  for (const CRStrongbackData& r : records)
    items.Add(CString::Formatted("%.2f,%.2f,%d", dProjectOnDir(origin, dDirection, r.m_pnt), r.m_pnt.z - origin.z,
                                 r.m_nState));
}

CString sStrongbackListName() { return kListName; }
