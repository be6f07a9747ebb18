/*
 * Finds the supports near a picked plan point, tells which truss takes each one, and records
 * transfers made by hand. A manual transfer is stored with the source truss and an automatic one
 * with the receiver, so bFindTransfer reads a different list depending on the truss it asks, and
 * vFindSupportPicks may have to ask several. vSetTransfer changes these records and then
 * invalidates the designs of the marks whose transfer counts changed.
 */
#include "loads/support_pick.h"

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "loads/load_transfer.h"
#include "truss/transfer_data.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

// A pick at height 2700 with design name T1, width 120 and automatic receiver G2 reads: 2700 mm
// (T1; 120 mm) -> G2.
CString sSupportPickLine(const CRSupportPick& pick) {
  CString s = CString::Formatted("%.0f mm (%s; %.0f mm)", pick.m_pnt.z,
                                 pick.m_pTruss ? pick.m_pTruss->sGetDesignName().c_str() : "", pick.m_dWidth);
  if (pick.m_pReceiver)
    s += CString::Formatted(" %s> %s", pick.m_bAutomatic ? "-" : "=", pick.m_pReceiver->sGetDesignName().c_str());
  return s;
}

namespace {

// Containment in a support rectangle is decided within this.
constexpr double kRectTolerance = 0.05;

CGPoint pntSupportPickAt(const CGPoint& p, double d, double a) {
  CGPoint out;
  vPolarPnt(p, d, a, out);
  return out;
}

}  // namespace

void vFindSupportPicks(CVogDoc& doc, const CGPoint& pnt, int nSide, std::vector<CRSupportPick>& out) {
  out.clear();
  CObArray* pAll = doc.pGetTrussAr();
  if (!pAll) return;
  for (CObject* o : *pAll) {
    auto* T = dynamic_cast<CRTruss*>(o);
    if (!T || !bIsActiveLoadSource(*T)) continue;
    std::vector<CRSupportPos> positions;
    T->vGetSupportPositions(&doc, nSide, positions);
    for (const CRSupportPos& pos : positions) {
      // The limit is strict: with a width of 100 a point 99 away is offered and one 100 away is
      // not.
      if (pos.pnt.dDist2D(pnt) >= pos.dWidth) continue;
      CRSupportPick pick;
      pick.m_pTruss = T;
      pick.m_pnt = pos.pnt;
      pick.m_nSupport = pos.nIndex;
      pick.m_dWidth = pos.dWidth;
      CRTransferData found;
      // The supported truss is asked first, so its manual transfer wins over an automatic record
      // held by another truss. The search stops at the first hit.
      bool bFound = bFindTransfer(*T, *T, pos.nIndex, found);
      for (int i = 0; !bFound && i < pAll->GetSize(); ++i)
        if (auto* X = dynamic_cast<CRTruss*>(pAll->GetAt(i)); X && X != T)
          bFound = bFindTransfer(*X, *T, pos.nIndex, found);
      if (bFound) {
        // A manual record to no truss is also a hit: the receiver stays null and the list line
        // ends after the width.
        pick.m_pReceiver = found.m_pReceiver;
        pick.m_bAutomatic = found.bIsAutomatic();
      }
      out.push_back(pick);
    }
  }
}

void vGetSupportRect(const CRTruss& truss, const CGPoint& pnt, double dWidth, CGPointArray& out) {
  out.RemoveAll();
  const double a = truss.dGetAngle();
  const double w = truss.dGetPlanWidth();
  // The first corner lies half the support's width back along the truss and half the truss width
  // to the side. For a point at 0,0, angle 0, width 100 and plan width 40 the corners span x from
  // -50 to 50 and y from -20 to 20.
  const CGPoint c0 = pntSupportPickAt(pntSupportPickAt(pnt, -dWidth / 2, a), -w / 2, a + 90);
  out.Add(c0);
  out.Add(pntSupportPickAt(c0, dWidth, a));
  out.Add(pntSupportPickAt(pntSupportPickAt(c0, dWidth, a), w, a + 90));
  out.Add(pntSupportPickAt(c0, w, a + 90));
}

void vGetSupportRect(const CRSupportPick& pick, CGPointArray& out) {
  out.RemoveAll();
  if (pick.m_pTruss) vGetSupportRect(*pick.m_pTruss, pick.m_pnt, pick.m_dWidth, out);
}

int nSupportAt(const std::vector<CRSupportPick>& picks, const CGPoint& pnt) {
  int nFound = -1;
  for (size_t i = 0; i < picks.size(); ++i) {
    CGPointArray rect;
    vGetSupportRect(picks[i], rect);
    if (rect.GetSize() < 3 || nPntInPoly(CGPoint(pnt.x, pnt.y, 0), rect, kRectTolerance) < 0) continue;
    if (nFound >= 0) return -1;
    nFound = static_cast<int>(i);
  }
  return nFound;
}

bool bCanTransfer(CVogDoc& doc, const CRTruss* pSource, int nSupport, CRTruss* pReceiver) {
  if (!pSource || !pReceiver || pSource == pReceiver) return false;
  CRTransferData t(nSupport, pReceiver, CGPoint());
  t.m_pntTransfer = pntTransferPoint(&doc, *pSource, pReceiver, nSupport);
  return bOnReceiver(&doc, t, *pSource);
}

bool bFindTransfer(const CRTruss& holder, const CRTruss& source, int nSupport, CRTransferData& out) {
  const CRTrussLoads* L = holder.pGetLoads();
  if (!L) return false;
  const bool bSource = &source == &holder;
  // m_pTruss holds the receiver in the manual list and the source in the incoming list, so only
  // the incoming search has to compare it with the source.
  for (const CRTransferData& t : bSource ? L->m_aManual : L->m_aIncoming)
    if (t.m_nSupport == nSupport && (bSource || t.m_pTruss == &source)) {
      out = t;
      out.m_pSupported = const_cast<CRTruss*>(&source);
      // An automatic record names its source; the lookup answers with its receiver.
      out.m_pReceiver = bSource ? t.m_pTruss : const_cast<CRTruss*>(&holder);
      return true;
    }
  return false;
}

namespace {

// Every truss of the mark goes back to the design program.
void vInvalidateMark(CVogDoc& doc, const CRTruss& truss) {
  if (CObArray* pAll = doc.pGetTrussAr())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && t->m_sMark.CompareNoCase(truss.m_sMark) == 0)
        t->vInvalidateDesign(&doc, nullptr);
}

}  // namespace

void vSetTransfer(CVogDoc* pDoc, CRTruss& source, int nSupport, CRTruss* pReceiver) {
  CRTrussLoads* L = source.pGetLoads();
  if (!L) return;
  // The truss that carried the support by hand before: it loses the load.
  const int nOld = L->nFindManual(nSupport);
  CRTruss* pOldReceiver = nOld >= 0 ? L->m_aManual[static_cast<size_t>(nOld)].m_pTruss : nullptr;
  // Both counts must be taken before any record is removed, because they are compared with the
  // counts after the new record is in place.
  const int nBeforeOld = nCountTransfersBetween(&source, pOldReceiver);
  const int nBefore = nCountTransfersBetween(&source, pReceiver);
  // The old record goes before the new one is appended, so that the support does not end up with
  // two manual transfers.
  L->vRemoveManual(nSupport);
  if (pReceiver && pReceiver->pGetLoads()) pReceiver->pGetLoads()->vRemoveIncoming(nSupport, &source);
  const CGPoint pnt = pReceiver ? pntTransferPoint(pDoc, source, pReceiver, nSupport) : CGPoint();
  L->m_aManual.emplace_back(nSupport, pReceiver, pnt);
  // Without a document the records still change, but no design is invalidated.
  if (!pDoc) return;
  if (pReceiver && nCountTransfersBetween(&source, pReceiver) != nBefore) vInvalidateMark(*pDoc, *pReceiver);
  if (pOldReceiver && pOldReceiver != pReceiver && nCountTransfersBetween(&source, pOldReceiver) != nBeforeOld)
    vInvalidateMark(*pDoc, *pOldReceiver);
}
