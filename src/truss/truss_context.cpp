// Whether two trusses that look alike stand in the same load context and may
// therefore share one design: plies, spacing, supports, beams, openings,
// infill, ceiling joists, transferred and hoist loads, load areas. Each single
// test answers whether its aspect differs, with its own tolerance.
//
// What the loads library keeps for a truss (its transfer records, the hoist
// loads and load-area rows on it, the floor openings it carries, the design
// code's gable-wind setting) is compared through CRTrussContextServices; until
// that library serves it, those aspects count as alike.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"
#include "walls/opening.h"

namespace {

CRTrussContextServices* pContext() { return TRService<CRTrussContextServices>::Get(); }

// Two sorted lists of the same length with some pair farther apart than the tolerance.
bool bSortedListsDiffer(std::vector<double> a, std::vector<double> b, double dTolerance) {
  if (a.size() != b.size()) return true;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > dTolerance) return true;
  return false;
}

std::vector<double> ToVector(const CRDoubleAr& values) {
  std::vector<double> out;
  for (int i = 0; i < values.GetSize(); ++i) out.push_back(values[i]);
  return out;
}

// The hips (main type 0 or 5 with sub-type 2) of the array whose segment crosses the truss's segment.
int nCountCrossingHips(const CObArray& trusses, const CRTruss& t) {
  int n = 0;
  for (CObject* p : trusses) {
    const auto* u = static_cast<const CRTruss*>(p);
    if (u == &t || !u->GetKind().bIsSub2Of0or5()) continue;
    CGPoint x;
    if (bSegIntersect(t.m_pntEnd[0], t.m_pntEnd[1], u->m_pntEnd[0], u->m_pntEnd[1], x)) ++n;
  }
  return n;
}

// The project's attic condition: a wide spacing (real 9 at least 601) or short 196 at 1.
bool bAtticProject(const CVogDoc& doc) {
  return doc.dGetCommonDouble(kCommonRealTrussSpacing) >= 601 || doc.nGetCommonShort(kCommonShortInterJoists) == 1;
}

}  // namespace

// ---------------------------------------------------------------- bearings

bool bSamePointsX(const CGPointArray& a, const CGPointArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    if (std::fabs(a[i].x - b[i].x) > 10) return false;
  return true;
}

void vKeepEndSupports(CGPointArray& points, const CRTruss& t) {
  if (CRTrussKind(&t).bIs0Sub238()) {
    if (points.GetSize() > 1) points.SetSize(1);
    return;
  }
  if (points.GetSize() < 4) {
    points.RemoveAll();
    return;
  }
  const CGPoint first = points[0];
  const CGPoint last = points[points.GetSize() - 1];
  points.RemoveAll();
  points.Add(first);
  points.Add(last);
}

void CRTruss::vFilterSupportsByHeight(CGPointArray& points) const {
  if (points.GetSize() <= 4) {
    points.RemoveAll();
    return;
  }
  const CGPoint& first = points[0];
  const CGPoint& last = points[points.GetSize() - 1];
  const CGPoint ref = GetKind().bIs0Sub238or5Sub2() || first.z < last.z ? first : last;
  // The ceiling counts from the reference bearing; a ceiling taken relative
  // to the end is lowered by the end's height and the bearing's.
  double dWanted = m_dCeilHeight;
  if (m_bCeilRelative) dWanted -= m_dHeight[0] + ref.z;
  CGPointArray kept;
  for (const CGPoint& p : points)
    if (std::fabs((p.z - ref.z) - dWanted) <= 100) kept.Add(p);
  points = kept;
}

bool CRTruss::bSupportsDiffer(CVogDoc* pDoc, const CRTruss& other) const {
  if (!pDoc || !GetKind().bIs0Sub0157or8() || pDoc->nGetCommonShort(kCommonShortIntSup1) == 0) return false;
  CGPointArray a;
  CGPointArray b;
  vGetSupportPoints(pDoc, nullptr, a);
  other.vGetSupportPoints(pDoc, nullptr, b);
  vFilterSupportsByHeight(a);
  other.vFilterSupportsByHeight(b);
  // The outer bearings of a longer list belong to the ends, which differ between rows.
  for (CGPointArray* p : {&a, &b})
    if (p->GetSize() > 3) {
      p->RemoveAt(p->GetSize() - 2, 2);
      p->RemoveAt(0, 2);
    }
  return !bSamePointsX(a, b);
}

bool CRTruss::bEndSupportsDiffer(CVogDoc* pDoc, const CRTruss& other) const {
  if (!pDoc || !GetKind().bIsNot3Nor0Sub4() || pDoc->nGetCommonShort(kCommonShortHoistLoadsUpdate) == 0) return false;
  CGPointArray a;
  CGPointArray b;
  vGetSupportPoints(pDoc, nullptr, a);
  other.vGetSupportPoints(pDoc, nullptr, b);
  vKeepEndSupports(a, *this);
  vKeepEndSupports(b, other);
  return !bSamePointsX(a, b);
}

// ---------------------------------------------------------------- beams, openings, infill

void CRTruss::vGetBeamPositions(CVogDoc* pDoc, std::vector<double>& out) const {
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return;
  const CGPoint s = pntGetCentreEnd(0);
  const CGPoint e = pntGetCentreEnd(1);
  for (CObject* p : *pTrusses) {
    const auto* u = static_cast<const CRTruss*>(p);
    if (u == this || u->m_nMainType != kMainTypeInfill || u->m_nSubType != 10) continue;
    if (!bParallel(u->dGetAngle(), dGetAngle(), 0.005)) continue;
    const CGPoint mid = u->m_pntEnd[0].vGetMid(u->m_pntEnd[1]);
    CGPoint foot;
    if (!bPerpFoot(s, e, mid, foot)) continue;
    if (mid.dDist2D(foot) <= dGetPlanWidth() + u->dGetPlanWidth()) out.push_back(s.dDist2D(foot));
  }
}

bool CRTruss::bBeamPositionsDiffer(CVogDoc* pDoc, const CRTruss& other) const {
  if (GetKind().bIsInfillPost()) return false;
  std::vector<double> a;
  std::vector<double> b;
  vGetBeamPositions(pDoc, a);
  other.vGetBeamPositions(pDoc, b);
  return bSortedListsDiffer(a, b, 1);
}

void CRTruss::vGetOpeningCuts(const CObArray& openings, CRDoubleAr& out) const {
  const CGLine line = lnGetLine();
  for (CObject* p : openings) {
    const auto* pOpening = dynamic_cast<const CROpening*>(p);
    if (!pOpening || pOpening->nGetMethod() != 2) continue;
    double dNear = 0;
    double dFar = 0;
    if (!pOpening->bGetCutRange(line, dNear, dFar)) continue;
    out.Add(dNear);
    out.Add(dFar);
  }
}

bool CRTruss::bOpeningCutsDiffer(const CRTruss& other, const CObArray& openings) const {
  CRDoubleAr a;
  CRDoubleAr b;
  if (m_adOpeningCuts.GetSize() > 0 || other.m_adOpeningCuts.GetSize() > 0) {
    // Cut ranges stored with the project stand for openings not yet placed again.
    a = m_adOpeningCuts;
    b = other.m_adOpeningCuts;
  } else {
    vGetOpeningCuts(openings, a);
    other.vGetOpeningCuts(openings, b);
  }
  return bSortedListsDiffer(ToVector(a), ToVector(b), 5);
}

bool CRTruss::bInfillDiffers(const CRTruss& other) const {
  if (m_nMainType != kMainTypeCommon || other.m_nMainType != kMainTypeCommon) return false;
  if (m_anInfillIndex.GetSize() > 0 || other.m_anInfillIndex.GetSize() > 0) {
    // Numbers read from the file: a shared section is one number in both lists.
    for (int i = 0; i < m_anInfillIndex.GetSize(); ++i)
      for (int j = 0; j < other.m_anInfillIndex.GetSize(); ++j)
        if (m_anInfillIndex[i] == other.m_anInfillIndex[j]) return false;
    return true;
  }
  if (m_aInfill.GetSize() != other.m_aInfill.GetSize()) return true;
  if (m_aInfill.GetSize() == 0) return false;
  // A section lists the trusses it involves, and each of them lists the section.
  for (CObject* pSection : m_aInfill)
    if (other.m_aInfill.Find(pSection) >= 0) return false;
  return true;
}

// ---------------------------------------------------------------- what the loads keep

bool CRTruss::bTransferDiffers(CVogDoc* pDoc, const CRTruss& other) const {
  CRTrussContextServices* p = pContext();
  return pDoc && p && p->bTransferDiffers(*pDoc, *this, other);
}

bool CRTruss::bFloorOpeningDiffers(CVogDoc* pDoc, const CRTruss& other) const {
  if (m_nMainType != kMainTypeJoist && !(GetKind().bIs5Sub15())) return false;
  CRTrussContextServices* p = pContext();
  return pDoc && p && p->bFloorOpeningDiffers(*pDoc, *this, other);
}

bool CRTruss::bHoistLoadsDiffer(CVogDoc* pDoc, const CRTruss& other) const {
  // A truss that takes no part in hoist loads carries none.
  if (!m_bHoistLoads && !other.m_bHoistLoads) return false;
  CRTrussContextServices* p = pContext();
  return pDoc && p && p->bHoistLoadsDiffer(*pDoc, *this, other);
}

bool CRTruss::bLoadAreasDiffer(CVogDoc* pDoc, const CRTruss& other) const {
  CRTrussContextServices* p = pContext();
  return pDoc && p && p->bLoadAreasDiffer(*pDoc, *this, other);
}

bool CRTruss::bHoistLoadsVaryInMark(CVogDoc* pDoc) const {
  if (!pDoc) return false;
  if (pDoc->nGetCommonShort(kCommonShortSharedMarks) == 1 && m_bSameContext) return false;
  const CRTrussAr* pTrusses = pDoc->pGetTrussAr();
  if (!pTrusses) return false;
  std::vector<const CRTruss*> same;
  for (CObject* p : *pTrusses) {
    const auto* t = static_cast<const CRTruss*>(p);
    if (t->m_sMark.CompareNoCase(m_sMark) == 0) same.push_back(t);
  }
  for (size_t i = 0; i < same.size(); ++i)
    for (size_t j = i + 1; j < same.size(); ++j)
      if (same[i]->bHoistLoadsDiffer(pDoc, *same[j])) return true;
  return false;
}

// ---------------------------------------------------------------- the whole comparison

bool CRTruss::bSameContext(CVogDoc* pDoc, const CRTruss& b) const {
  if (m_nContext != b.m_nContext) return false;
  if (!m_bSameContext) return true;
  if (m_nPlies != b.m_nPlies || m_bGirder != b.m_bGirder) return false;
  if (CRTrussContextServices* p = pContext(); pDoc && p && p->bGableWind(*pDoc) && m_nGableWind != b.m_nGableWind)
    return false;
  if (std::fabs(m_dCC - b.m_dCC) > 1.9) return false;
  if (bTransferDiffers(pDoc, b) || bFloorOpeningDiffers(pDoc, b)) return false;
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (pTrusses && GetKind().bIs0Sub1or5() && m_nTypeCode != 163 &&
      nCountCrossingHips(*pTrusses, *this) != nCountCrossingHips(*pTrusses, b))
    return false;
  if (bSupportsDiffer(pDoc, b) || bBeamPositionsDiffer(pDoc, b)) return false;
  if (m_nPanelOption == 2 && bEndSupportsDiffer(pDoc, b)) return false;
  if (pDoc && !GetKind().bIs1to9Not4() && bOpeningCutsDiffer(b, *pDoc->pGetOpeningAr())) return false;
  if (bInfillDiffers(b)) return false;
  if (pDoc && bAtticProject(*pDoc) && bIsAtticTruss() && std::fabs(m_dIntJoist - b.m_dIntJoist) >= 0.05) return false;
  if (bHoistLoadsDiffer(pDoc, b)) return false;
  return !bLoadAreasDiffer(pDoc, b);
}

bool CRTruss::bGetOpeningHalfWidth(CVogDoc* pDoc, double& dHalf) const {
  CROpeningTypedAr* pOpenings = pDoc && m_nOpeningSide != 0 ? pDoc->pGetOpeningAr() : nullptr;
  if (!pOpenings) return false;
  CGPoint pts[6];
  const int n = nGetOutlinePoints(pts);
  for (int i = 0; i < pOpenings->GetSize(); ++i) {
    const CROpening* o = pOpenings->GetAt(i);
    if (!o || !((m_nOpeningSide == 1 && o->bUsesSideB()) || (m_nOpeningSide == 2 && o->bUsesSideA()))) continue;
    CGPointArray outline;
    o->vGetOutline(outline);
    const int m = outline.GetSize();
    if (m < 3 || n < 2) continue;
    int nMeets = 0;
    for (int a = 0; a < m; ++a)
      for (int b = 0; b < n; ++b) {
        CGPoint x;
        if (bSegIntersect(outline[a], outline[(a + 1) % m], pts[b], pts[(b + 1) % n], x)) ++nMeets;
      }
    if (nMeets <= 2) continue;
    dHalf = outline[1].dDist2D(outline[2]) / 2;
    return true;
  }
  return false;
}
