/*
 * Sorts trusses, plates and marks in place. Trusses are ordered by keys computed once beforehand,
 * plates by comparing the objects themselves, and marks through CRMarkOrderPair, whose slot 0
 * holds the mark at the current position and slot 1 the candidate from further down. Both slots
 * must have been filled by a successful bTakeMark before bSecondFirst is asked, because a failed
 * call leaves the earlier contents in place.
 */
#include "marks/truss_order.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/point.h"
#include "marks/exchange_order.h"
#include "marks/mark_lookup.h"
#include "truss/plate.h"
#include "truss/truss.h"

void vSortTrussesAlong(double dAngle, CObArray& trusses) {
  // Turning the plan by -dAngle lays the direction on the x axis: with 90 degrees an end at (0, 5)
  // turns to (5, 0) and gets the key 5.
  auto Key = [&](CObject* p) {
    CGPoint out;
    vRotateAbout(CGPoint(0, 0, 0), static_cast<CRTruss*>(p)->pntGetEnd(0), -dAngle, out);
    return out.x;
  };
  std::vector<double> keys;
  for (CObject* p : trusses) keys.push_back(Key(p));
  const int n = trusses.GetSize();
  if (std::none_of(keys.begin(), keys.end(), [](double d) { return std::isnan(d); })) {
    // Equal keys take the places the exchanges give them.
    const std::vector<int> order =
        ExchangeOrder(n, [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    std::vector<CObject*> sorted;
    sorted.reserve(static_cast<size_t>(n));
    for (const int i : order) sorted.push_back(trusses[i]);
    for (int i = 0; i < n; ++i) trusses[i] = sorted[static_cast<size_t>(i)];
    return;
  }
  // A key that is no number compares neither way: the exchanges are made one by one.
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (keys[static_cast<size_t>(j)] < keys[static_cast<size_t>(i)]) {
        // The key moves with its truss, so that keys[i] still describes trusses[i] in later
        // comparisons.
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        CObject* p = trusses[i];
        trusses[i] = trusses[j];
        trusses[j] = p;
      }
}

void vSortPlates(CObArray& plates) {
  const int n = plates.GetSize();
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (static_cast<CRPlate*>(plates[j])->nCompare(*static_cast<CRPlate*>(plates[i])) < 0) {
        CObject* p = plates[i];
        plates[i] = plates[j];
        plates[j] = p;
      }
}

bool bReadChordSlope(const CRTruss& truss, double& dSlope) { return truss.nGetChordAxisAngle(dSlope) > 0; }

bool CRMarkOrderPair::bTakeMark(int nSlot, const CString& sMark) {
  const CRTruss* t = pFindTrussByMark(sMark, m_trusses);
  if (!t) return false;
  double dSlope = 0;
  if (!m_slope(*t, dSlope)) return false;
  Slot& s = m_slot[nSlot & 1];
  s.sMark = sMark;
  s.nMain = t->m_nMainType;
  s.nSub = t->m_nSubType;
  s.dSlope = dSlope;
  return true;
}

bool CRMarkOrderPair::bSecondFirst() const {
  const Slot& a = m_slot[0];
  const Slot& b = m_slot[1];
  // Slopes no more than 0.1 apart count as equal: 30 and 30.05 are decided by the types, 30 and
  // 30.2 by the slope.
  if (a.dSlope < b.dSlope - 0.1) return true;
  if (b.dSlope + 0.1 < a.dSlope) return false;
  if (a.nMain != b.nMain) return b.nMain < a.nMain;
  if (a.nSub != b.nSub) return b.nSub < a.nSub;
  return b.sMark.Compare(a.sMark) <= 0;
}

void vSortMarksForDesign(const CObArray& trusses, CStringArray& marks, const SlopeReader& slope) {
  CRMarkOrderPair pair(trusses, slope);
  for (int i = 0; i < marks.GetSize();) {
    if (!pair.bTakeMark(0, marks[i])) {
      marks.RemoveAt(i);
      continue;
    }
    // A candidate that cannot be read is passed over here and removed once i reaches it.
    for (int j = i + 1; j < marks.GetSize(); ++j)
      if (pair.bTakeMark(1, marks[j]) && pair.bSecondFirst()) {
        marks[i] = pair.sGetSlotMark(1);
        marks[j] = pair.sGetSlotMark(0);
        // Slot 0 is not read again in this loop, so it has to follow the mark just put at i.
        pair.vTakeSecondSlot();
      }
    ++i;
  }
}
