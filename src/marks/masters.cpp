/*
 * Picks one truss to stand for others: by mark, by a parallel line, or by position in front of a
 * hip end. The searches walk a truss array, weigh each candidate and keep the best so far, so a
 * null result means that no candidate passed the filters. pGetMaster is the entry for a single
 * truss: it hands kind (2, 2) to the line search and takes other kinds through two candidate
 * lists. The only state kept between calls is the replaceable hip end finder.
 */
#include "marks/masters.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "marks/roof_queries.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"
#include "truss/truss_services.h"

namespace {

using kinds::TrussOf;

// May be null, in which case pGetMaster skips the hip end step and goes by plain distance.
PFN_FIND_HIP_END_BASE g_pfnHipEndBase = &bFindHipEndBase;

// Same direction within 0.005 degrees across the 360 wrap; opposite ones differ.
bool bSameAngle(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 0.005; }

// Link types below this link an end to another truss; from it on to a roof line.
constexpr short kFirstRoofLineLink = 100;

// One used end is enough. An end of type 100 or above leaves the truss counted as unlinked.
bool bLinkedToTruss(const CRTruss& t) {
  for (int n = 0; n < 2; ++n)
    if (t.bLinkUsed(n) && t.nGetLinkType(n) < kFirstRoofLineLink) return true;
  return false;
}

// A missing service or dimension record reads as 0, which bHasDimsForSide takes as having no
// dimensions.
int nMaxDims(const CRTruss& t, int nGroup) {
  auto* pRecords = TRService<CRTrussRecordServices>::Get();
  const CObject* pDims = t.m_Dimensions.pGet();
  return pRecords && pDims ? pRecords->nGetMaxDimensionValue(*pDims, nGroup) : 0;
}

}  // namespace

// Hands back the finder that was set before, so that a caller can restore it afterwards.
PFN_FIND_HIP_END_BASE SetHipEndBaseFinder(PFN_FIND_HIP_END_BASE pfn) {
  const PFN_FIND_HIP_END_BASE old = g_pfnHipEndBase;
  g_pfnHipEndBase = pfn;
  return old;
}

// Direction outranks distance only in a near tie. With an opposite truss held at 500, one in the
// reference direction at 500.6 replaces it, while an opposite one at 499.5 cannot displace a held
// one of the right direction at 500.
void vOfferPreferringAngle(CRMasterFinder& finder, double d, CRTruss* t) {
  if (!finder.m_bHeld) {
    finder.vSet(d, t);
    return;
  }
  if (std::fabs(d - finder.m_Value) < 1) {
    const bool bHeldSame = finder.m_Item && bSameAngle(finder.m_Item->dGetAngle(), finder.m_dDirection);
    const bool bNewSame = t && bSameAngle(t->dGetAngle(), finder.m_dDirection);
    // If both or neither point the reference way, the plain comparison below decides, and an equal
    // distance keeps the earlier truss.
    if (bHeldSame != bNewSame) {
      if (bNewSame) finder.vSet(d, t);
      return;
    }
  }
  if (d < finder.m_Value) finder.vSet(d, t);
}

// The outputs are reset first, so a null truss, a truss without document or a missing service
// gives top 0, count 0 and no ridge.
void vGetLoadLineShape(CRTruss* pTruss, double& dTop, int& nCount, bool& bRidge) {
  dTop = 0;
  nCount = 0;
  bRidge = false;
  CVogDoc* pDoc = pTruss ? pDocOf(*pTruss) : nullptr;
  auto* pSupports = TRService<CRTrussSupportServices>::Get();
  if (!pTruss || !pDoc || !pSupports) return;
  CGPointArray line;
  pSupports->vGetLoadLine(*pDoc, *pTruss, line, 0);
  nCount = line.GetSize();
  // The first point seeds the maximum, so a line lying wholly below zero keeps its negative top.
  for (int i = 0; i < line.GetSize(); ++i) dTop = i == 0 ? line[i].z : std::max(dTop, line[i].z);
  // A rise of at least 1 that ends where a fall of at least 1 starts.
  for (int i = 0; i + 1 < line.GetSize(); ++i) {
    // The fall may start anywhere in the array, because it is found by its start point. Heights 0,
    // 3, 3, 0 with the two middle points equal make a ridge: the rise ends at the second point and
    // the fall starts at the third.
    if (line[i + 1].z < line[i].z + 1) continue;
    for (int j = 0; j + 1 < line.GetSize(); ++j)
      if (line[j].bEqual(line[i + 1]) && line[j + 1].z <= line[j].z - 1) bRidge = true;
  }
}

CRTruss* pGetMarkMaster(const CString& sMark, const CRTrussAr& trusses) {
  CObArray same;
  vGetTrussesByMark(trusses, sMark, same);
  if (same.IsEmpty()) return nullptr;
  CRTruss* b = TrussOf(same[0]);
  if (same.GetSize() == 1) return b;
  // The first truss's kind settles for the whole mark whether height counts.
  const bool bByTop = b->GetKind().bIs0Sub1358or5();
  double bTop = 0;
  int bCount = 0;
  bool bRidge = false;
  vGetLoadLineShape(b, bTop, bCount, bRidge);
  // A later criterion is reached only when the earlier ones differ by at most 1: lengths of 6000
  // and 6000.8 count as equal, so a ridge wins, and with equal ridge state the smaller point
  // count.
  for (int i = 1; i < same.GetSize(); ++i) {
    CRTruss* c = TrussOf(same[i]);
    double cTop = 0;
    int cCount = 0;
    bool cRidge = false;
    vGetLoadLineShape(c, cTop, cCount, cRidge);
    bool bTake;
    if (bByTop && std::fabs(cTop - bTop) > 1)
      bTake = cTop > bTop + 1;
    else if (std::fabs(c->dGetOverallLength() - b->dGetOverallLength()) > 1)
      bTake = c->dGetOverallLength() > b->dGetOverallLength() + 1;
    else if (cRidge == bRidge)
      bTake = cCount < bCount;
    else
      bTake = cRidge && !bRidge;
    // The shape values must move together with b, or the next truss would be compared with a
    // mixture of two.
    if (!bTake) continue;
    b = c;
    bTop = cTop;
    bCount = cCount;
    bRidge = cRidge;
  }
  return b;
}

CRTruss* pFindMasterOfLine(const CRTrussAr& trusses, const CGLine& line, bool bDesignedOnly) {
  const double r = dGetDirection(line.m_pntStart, line.m_pntEnd);
  CRMasterFinder finder(r);
  const CGPoint m = line.m_pntStart.vGetMid(line.m_pntEnd);
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t || (bDesignedOnly && !t->bHasDesignStatus()) || !t->bIsAtticTruss()) continue;
    if (!bParallel(t->dGetAngle(), r, 0.005)) continue;
    CGPoint foot;
    if (!t->lnGetLine().bProject(m, foot)) continue;
    // The trusses left are parallel to the line, so the plan distance of end 0 from it stands for
    // the whole truss.
    vOfferPreferringAngle(finder, line.vGetFoot(t->pntGetEnd(0)).dDist2D(t->pntGetEnd(0)), t);
  }
  return finder.m_bHeld ? finder.m_Item : nullptr;
}

// The lower end selects the dimension group: heights 300 and 2500 need group 1, 2500 and 300 need
// group 2. Sub-type 1 with heights less than 200 apart needs both.
bool bHasDimsForSide(const CRTruss& c, short nSubType) {
  const bool bEnd0Lower = c.m_dHeight[0] < c.m_dHeight[1];
  switch (nSubType) {
    case 1:
      if (std::fabs(c.m_dHeight[0] - c.m_dHeight[1]) < 200) return nMaxDims(c, 1) > 0 && nMaxDims(c, 2) > 0;
      return nMaxDims(c, bEnd0Lower ? 1 : 2) > 0;
    case 5:
      return nMaxDims(c, bEnd0Lower ? 1 : 2) > 0;
    case 2:
    case 3:
    case 8:
      return nMaxDims(c, 1) > 0;
    default:
      return true;
  }
}

// Unlinked candidates go through both the hip end and the distance step before linked ones are
// looked at, so a distant unlinked truss beats a near linked one.
CRTruss* pGetMaster(CVogDoc* pDoc, CRTruss* t) {
  if (!pDoc || !t || !pDoc->pGetTrussAr()) return nullptr;
  const CRTrussAr& all = *pDoc->pGetTrussAr();
  if (CRTrussKind(t).bIs2Sub2()) return pFindMasterOfLine(all, t->lnGetLine(), true);
  const CGPoint m = t->pntGetEnd(0).vGetMid(t->pntGetEnd(1));
  const double d = t->dGetAngle() + 90;
  std::vector<CRTruss*> listB, listA;
  for (CObject* p : all) {
    CRTruss* c = TrussOf(p);
    if (!c || c == t || c->m_nMainType != kMainTypeCommon || c->m_nSubType != 0 || !c->bHasDesignStatus()) continue;
    if (c->pGetPair() && c->pGetPair()->bIsFirst(c)) continue;
    if (!bHasDimsForSide(*c, t->m_nSubType)) continue;
    listB.push_back(c);
    if (!bLinkedToTruss(*c)) listA.push_back(c);
  }
  CGPoint base;
  double a = 0;
  const bool bHipEnd = g_pfnHipEndBase && g_pfnHipEndBase(*pDoc, m, d, base, a);
  CGMinValue<double, CRTruss*> best;
  for (const std::vector<CRTruss*>* pList : {&listA, &listB}) {
    if (bHipEnd) {
      for (CRTruss* c : *pList) {
        CGPoint cut;
        if (!c->bIsGirder() && bCutSegByDir(c->pntGetEnd(0), c->pntGetEnd(1), base, a, cut))
          best.vOffer(base.dDist2D(cut), c);
      }
      // Returning here keeps distances from the hip end's base from being compared with distances
      // from m in the same finder.
      if (best.m_bHeld) return best.m_Item;
    }
    for (CRTruss* c : *pList)
      if (!c->bIsGirder()) best.vOffer(dDistToSeg(m, c->pntGetEnd(0), c->pntGetEnd(1)), c);
    if (best.m_bHeld) return best.m_Item;
  }
  // Reached only when no candidate but girders is left, since both steps above pass them over.
  for (CRTruss* c : listB) best.vOffer(dDistToSeg(m, c->pntGetEnd(0), c->pntGetEnd(1)), c);
  return best.m_bHeld ? best.m_Item : nullptr;
}
