#include "marks/truss_order.h"

#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/point.h"
#include "marks/mark_lookup.h"
#include "truss/plate.h"
#include "truss/truss.h"

void vSortTrussesAlong(double dAngle, CObArray& trusses) {
  auto Key = [&](CObject* p) {
    CGPoint out;
    vRotateAbout(CGPoint(0, 0, 0), static_cast<CRTruss*>(p)->pntGetEnd(0), -dAngle, out);
    return out.x;
  };
  std::vector<double> keys;
  for (CObject* p : trusses) keys.push_back(Key(p));
  const int n = trusses.GetSize();
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (keys[static_cast<size_t>(j)] < keys[static_cast<size_t>(i)]) {
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        CObject* p = trusses[i];
        trusses[i] = trusses[j];
        trusses[j] = p;
      }
}

double dGetTrussSpacing(const CVogDoc* pDoc, const CObArray& trusses) {
  // The project's truss spacing setting.
  constexpr int kCommonSpacing = 9;
  if (trusses.GetSize() < 2) return pDoc ? pDoc->dGetCommonDouble(kCommonSpacing) : 0.0;
  CObArray row;
  row.Copy(trusses);
  vSortTrussesAlong(static_cast<CRTruss*>(row[0])->dGetAngle() - 90.0, row);
  std::vector<double> values;
  std::vector<int> counts;
  for (int i = 0; i + 1 < row.GetSize(); ++i) {
    const auto* a = static_cast<CRTruss*>(row[i]);
    const auto* b = static_cast<CRTruss*>(row[i + 1]);
    const double d = dDistToLine(a->pntGetEnd(0), a->pntGetEnd(1), b->pntGetEnd(0));
    size_t k = 0;
    while (k < values.size() && std::fabs(values[k] - d) > 1.0) ++k;
    if (k == values.size()) {
      values.push_back(d);
      counts.push_back(1);
    } else {
      ++counts[k];
    }
  }
  size_t best = 0;
  for (size_t k = 1; k < counts.size(); ++k)
    if (counts[k] > counts[best]) best = k;
  return values[best];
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
    for (int j = i + 1; j < marks.GetSize(); ++j)
      if (pair.bTakeMark(1, marks[j]) && pair.bSecondFirst()) {
        marks[i] = pair.sGetSlotMark(1);
        marks[j] = pair.sGetSlotMark(0);
        pair.vTakeSecondSlot();
      }
    ++i;
  }
}
