#include "loads/load_context.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/vogdoc.h"
#include "exchange/kbi_loads.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/load_transfer.h"
#include "platform/service.h"
#include "truss/support_result.h"
#include "truss/transfer_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/opening.h"
#include "walls/wall_services.h"

namespace {

// Two records of the same mark match when their distances from their
// trusses' reference points differ by no more than this.
constexpr double kTransferPlace = 50;
// How far support positions may lie off a mirror image and still count as symmetric.
constexpr double kSymmetry = 300;
// The tolerance of the handed-over loads: the UK codes, and every other code.
constexpr double kLoadToleranceUk = 250;
constexpr double kLoadTolerance = 50;

// End 0 moved back by the extra length, against the truss's direction.
CGPoint pntReference(const CRTruss& t) {
  const CGPoint a = t.pntGetEnd(0);
  const CGPoint b = t.pntGetEnd(1);
  const double l = a.dDist2D(b);
  if (l <= 0) return a;
  const double k = t.m_dExtraLength / l;
  return CGPoint(a.x - (b.x - a.x) * k, a.y - (b.y - a.y) * k, a.z);
}

// The support positions of the source's design, along it from its design origin.
std::vector<double> SupportPositions(CVogDoc& doc, const CRTruss& s) {
  double x = 0, z = 0;
  s.vGetKbwOrigin(x, z);
  std::vector<double> out;
  for (const CRSupportResult& r : s.GetSupportResults(&doc))
    if (r.m_nType != -1 && r.bIsBearing()) out.push_back(r.m_pntPos.x + x);
  std::sort(out.begin(), out.end());
  return out;
}

// The load the source hands over at a support, read from its design exchange.
// The first span's loads are taken: the span numbers of multi-span designs
// come with the marks' span lookup.
std::unique_ptr<CRLoadData> pHandedOver(CVogDoc& doc, const CRTruss& source, int nSupport) {
  const CString sPath = source.sGetKbiPath(&doc);
  if (sPath.IsEmpty() || !source.bHasKbiFile(&doc)) return nullptr;
  std::unique_ptr<CRLoadDataList> pList = pReadLoadTrans(sPath, nSupport);
  if (!pList || pList->empty() || !pList->front()) return nullptr;
  return std::move(pList->front());
}

bool bSameSource(CVogDoc& doc, const CRTransferData& a, const CRTransferData& b) {
  if (!a.m_pTruss || !b.m_pTruss) return !a.m_pTruss && !b.m_pTruss;
  if (a.m_pTruss == b.m_pTruss && a.m_nSupport != b.m_nSupport &&
      !bSymmetricSupports(SupportPositions(doc, *a.m_pTruss), a.m_pTruss->dGetOverallLength()))
    return false;
  const std::unique_ptr<CRLoadData> la = pHandedOver(doc, *a.m_pTruss, a.m_nSupport);
  const std::unique_ptr<CRLoadData> lb = pHandedOver(doc, *b.m_pTruss, b.m_nSupport);
  if (!la && !lb) return true;
  if (!la || !lb) return false;
  return la->bEqual(*lb, bIsUkCode(doc.m_nDesignCode) ? kLoadToleranceUk : kLoadTolerance);
}

// The floor opening whose loads the truss carries, or none.
const CRFloorOpening* pCarriedOpening(CVogDoc& doc, const CRTruss& t) {
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  CROpeningTypedAr* pAll = doc.pGetOpeningAr();
  if (!pTrusses || !pAll) return nullptr;
  for (CObject* o : *pAll)
    if (const auto* f = dynamic_cast<const CRFloorOpening*>(o); f && pTrusses->pGetLoadTruss(doc, *f) == &t) return f;
  return nullptr;
}

}  // namespace

void vGetReceivedTransfers(const CRTruss& truss, std::vector<const CRTransferData*>& out) {
  out.clear();
  const CRTrussLoads* L = truss.pGetLoads();
  if (!L) return;
  for (const CRTransferData& t : L->m_aIncoming) out.push_back(&t);
  for (const CRTransferData& t : L->m_aManualIn) out.push_back(&t);
}

bool bSymmetricSupports(const std::vector<double>& p, double L) {
  if (p.size() < 2) return false;
  if (p.size() > 4) return true;
  if (std::fabs(p.front() - (L - p.back())) > kSymmetry) return false;
  if (p.size() == 3) return std::fabs(L / 2 - p[1]) < kSymmetry;
  if (p.size() == 4) return std::fabs(std::fabs(L / 2 - p[1]) - std::fabs(L / 2 - p[2])) < kSymmetry;
  return true;
}

void vGetTrussHoistLoads(CVogDoc& doc, const CRTruss& truss, int nKey, std::vector<const CRHoistLoadData*>& out) {
  out.clear();
  if (!truss.m_bHoistLoads) return;
  const CRHoistLoadLineAr* pLines = doc.pGetHoistLoadLineAr();
  if (!pLines) return;
  for (int i = 0; i < pLines->GetSize(); ++i) {
    const CRHoistLoadLine* pLine = pLines->pGetLine(i);
    if (!pLine || !(nKey == -1 || pLine->nSide == 2 || pLine->nSide == nKey)) continue;
    if (const CRHoistLoadData* r = pLine->pGetRecord(&truss)) out.push_back(r);
  }
}

bool CRLoadContextForTrusses::bGableWind(CVogDoc& doc) { return ::bGableWind(&doc); }

bool CRLoadContextForTrusses::bTransferDiffers(CVogDoc& doc, const CRTruss& a, const CRTruss& b) {
  std::vector<const CRTransferData*> ra, rb;
  vGetReceivedTransfers(a, ra);
  vGetReceivedTransfers(b, rb);
  if (ra.size() != rb.size()) return true;
  if (ra.empty()) return false;
  const CGPoint refA = pntReference(a);
  const CGPoint refB = pntReference(b);
  std::vector<bool> taken(rb.size(), false);
  for (const CRTransferData* x : ra) {
    const double dA = x->m_pntTransfer.dDist2D(refA);
    bool bFound = false;
    for (size_t j = 0; j < rb.size() && !bFound; ++j) {
      const CRTransferData* y = rb[j];
      if (taken[j] || std::fabs(y->m_pntTransfer.dDist2D(refB) - dA) > kTransferPlace) continue;
      if ((x->m_pTruss == nullptr) != (y->m_pTruss == nullptr)) continue;
      if (x->m_pTruss && x->m_pTruss->m_sMark.CompareNoCase(y->m_pTruss->m_sMark) != 0) continue;
      if (!bSameSource(doc, *x, *y)) continue;
      taken[j] = bFound = true;
    }
    if (!bFound) return true;
  }
  if (a.GetKind().bIs5Sub6or7or15or16()) {
    // The supports the sources hand over, as numbers: each source names its
    // support at the record's distance from its reference point.
    const auto numbers = [&](const CRTruss& receiver, const std::vector<const CRTransferData*>& r) {
      std::vector<int> n;
      for (const CRTransferData* t : r)
        if (t->m_pTruss)
          n.push_back(
              nFindSupportAt(&doc, *t->m_pTruss, t->m_pntTransfer.dDist2D(pntReference(*t->m_pTruss)), receiver));
      std::sort(n.begin(), n.end());
      return n;
    };
    const std::vector<int> na = numbers(a, ra), nb = numbers(b, rb);
    for (size_t i = 0; i < std::min(na.size(), nb.size()); ++i)
      if (na[i] != nb[i]) return true;
  }
  return false;
}

bool CRLoadContextForTrusses::bFloorOpeningDiffers(CVogDoc& doc, const CRTruss& a, const CRTruss& b) {
  const CRFloorOpening* fa = pCarriedOpening(doc, a);
  const CRFloorOpening* fb = pCarriedOpening(doc, b);
  if (!fa && !fb) return false;
  // The opening on a compares itself with b's; without one, b's compares
  // itself with none (its loads against none).
  return fa ? fa->bLoadsDiffer(doc, fb) : fb->bLoadsDiffer(doc, nullptr);
}

bool CRLoadContextForTrusses::bHoistLoadsDiffer(CVogDoc& doc, const CRTruss& a, const CRTruss& b) {
  std::vector<const CRHoistLoadData*> ha, hb;
  vGetTrussHoistLoads(doc, a, 0, ha);
  vGetTrussHoistLoads(doc, b, 0, hb);
  if (ha.size() != hb.size()) return true;
  // Sorted copies: the records belong to their lines.
  const auto sorted = [](const std::vector<const CRHoistLoadData*>& in,
                         std::vector<std::unique_ptr<CRHoistLoadData>>& own) {
    std::vector<CRHoistLoadData*> out;
    for (const CRHoistLoadData* r : in) {
      own.emplace_back(r->pClone());
      out.push_back(own.back().get());
    }
    vSortLoadRecords(out);
    return out;
  };
  std::vector<std::unique_ptr<CRHoistLoadData>> ownA, ownB;
  const std::vector<CRHoistLoadData*> sa = sorted(ha, ownA), sb = sorted(hb, ownB);
  for (size_t i = 0; i < sa.size(); ++i)
    if (sa[i]->bDiffers(*sb[i])) return true;
  return false;
}

bool CRLoadContextForTrusses::bLoadAreasDiffer(CVogDoc& doc, const CRTruss& a, const CRTruss& b) {
  std::vector<CRLoadAreaData> la, lb;
  vCollectAreaLoads(doc, a, la);
  vCollectAreaLoads(doc, b, lb);
  if (la.size() != lb.size()) return true;
  for (size_t i = 0; i < la.size(); ++i)
    if (la[i].bDiffers(lb[i])) return true;
  return false;
}
