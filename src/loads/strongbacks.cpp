/*
 * Keeps a joist's strongback records in step with the plan and the exchange file. The record state
 * drives the work: 1 is in plan and design, 2 in the design only, 3 in the plan only. vUpdate
 * first ages the old records, then lets vAdd mark or append the crossings, and reads the exchange
 * file last. Reading and writing must use the same origin, angle and section.
 */
#include "loads/strongbacks.h"

#include <cmath>

#include "exchange/kbi_special.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

namespace {

// A strongback counts for a joist when its first point lies this near the
// joist's origin height.
constexpr double kHeightReach = 200;

CGPoint pntOrigin(const CRTruss& joist) { return joist.pntGetKbwOrigin(0, -1); }

}  // namespace

CString CRStrongbacks::sSection() { return sGetJoistSection(); }

void CRStrongbacks::vAdd(CRTrussLoads& loads, const CGPoint& pnt) {
  const int i = nFindStrongback(pnt, loads.m_aStrongbacks);
  if (i >= 0) {
    loads.m_aStrongbacks[static_cast<size_t>(i)].m_nState = 1;
    return;
  }
  CRStrongbackData r;
  r.m_nState = 3;
  r.m_pnt = pnt;
  loads.m_aStrongbacks.push_back(r);
}

void CRStrongbacks::vRead(CRTruss& joist, const CString& sPath) {
  if (CRTrussLoads* L = joist.pGetLoads())
    vReadStrongbacks(L->m_aStrongbacks, pntOrigin(joist), joist.dGetAngle(), sSection(), sPath);
}

void CRStrongbacks::vWrite(const CRTruss& joist, const CString& sPath) {
  if (const CRTrussLoads* L = joist.pGetLoads())
    vWriteStrongbacks(L->m_aStrongbacks, pntOrigin(joist), joist.dGetAngle(), sSection(), sPath);
}

bool CRStrongbacks::bFind(const CRTrussLoads& loads, const CGPoint& pnt, CRStrongbackData& out) {
  for (const CRStrongbackData& r : loads.m_aStrongbacks)
    if (CRStrongbackData::bSamePoint(r.m_pnt, pnt)) {
      out = r;
      return true;
    }
  return false;
}

// Appends to out without clearing it.
void CRStrongbacks::vGetPoints(const CRTrussLoads& loads, CGPointArray& out) {
  for (const CRStrongbackData& r : loads.m_aStrongbacks)
    if (r.m_nState != 3) out.Add(r.m_pnt);
}

void CRStrongbacks::vUpdate(CVogDoc& doc, CRTruss& joist, const std::vector<CGLine>& lines) {
  CRTrussLoads* L = joist.pGetLoads();
  if (!L || joist.m_nMainType != kMainTypeJoist) return;
  std::vector<CRStrongbackData>& a = L->m_aStrongbacks;
  // Must run before the crossings are added: state 1 drops to 2 until vAdd confirms the point
  // again. The loop runs backwards so that an erase does not shift records still to be visited.
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i].m_nState == 1)
      a[i].m_nState = 2;
    else if (a[i].m_nState == 3)
      a.erase(a.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const CGLine outer = lnOuterLineOf(joist);
  const double z = pntOrigin(joist).z;
  for (const CGLine& line : lines) {
    CGPoint x;
    // Only the height of the line's start is compared: with an origin at 3000, starts from 2800 to
    // 3200 count.
    if (!line.bCrossing(outer, x) || std::fabs(line.m_pntStart.z - z) > kHeightReach) continue;
    vAdd(*L, x);
  }
  vRead(joist, joist.sGetKbiPath(&doc));
}
