/*
 * Writes the sections "Load_Trans" and "TimeCase" for one truss. Both writers fetch the truss's
 * transfer partners from the same service; without that service they still write their counts, as
 * 0. Load_Trans describes each partner by distances, rise, name and a suffix with side index and
 * angle, then lists the fly cuts. TimeCase uses the partners and the trusses of the same design
 * name to choose the time cases that concern the truss.
 */
#include "exchange/kbi_transfer.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "exchange/crossing_index.h"
#include "exchange/kbi_exchange.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "platform/service.h"
#include "truss/truss.h"

namespace {

// fmod keeps the sign of its argument, so a negative rest is lifted by 180: -30 gives 150 and 270
// gives 90.
double dNorm180(double d) {
  d = std::fmod(d, 180.0);
  if (d < 0) d += 180.0;
  return d;
}

}  // namespace

CString sGetTransferSuffix(const CRTruss& t, const CRTruss& o, int nSideIndex) {
  CString s = nSideIndex > 0 ? CString::Formatted(",%d", nSideIndex) : CString();
  const double c = dNorm180(o.dGetAngle() - t.dGetAngle());
  double dAngle = c;
  CGPoint x;
  const CGPoint o0 = o.pntGetEnd(0);
  const CGPoint o1 = o.pntGetEnd(1);
  // A crossing within 5 of either end of the other truss does not count as inside; that truss is
  // then taken to lie on one side, and its middle decides the sign of the angle.
  const bool bCrossInside =
      bSegIntersect(t.pntGetEnd(0), t.pntGetEnd(1), o0, o1, x) && x.dDist2D(o0) > 5 && x.dDist2D(o1) > 5;
  if (!bCrossInside) {
    CGPoint mid((o0.x + o1.x) / 2, (o0.y + o1.y) / 2, 0);
    if (t.lnGetLine().bIsLeft(mid)) dAngle = -c;
  }
  // An index of 0 or less is written as ",0", so the suffix has two fields in every case, such as
  // ",0,90.00".
  if (s.IsEmpty()) s = ",0";
  return s + CString::Formatted(",%.2f", dAngle);
}

void vWriteLoadTransfers(const CRTruss& t, CVogDoc& doc, CRKbiSession& w) {
  std::vector<CRTransferPartner> partners;
  auto* pTransfers = TRService<CRExchangeTransferServices>::Get();
  if (pTransfers) pTransfers->vGetTransferRecords(doc, t, partners);
  // Records without a truss go before the count is written; Truss_No then matches the keys, and
  // the loop may dereference each pointer.
  partners.erase(std::remove_if(partners.begin(), partners.end(), [](const auto& r) { return !r.pTruss; }),
                 partners.end());
  const CGPoint o = pntGetOuterEndOnSide(t, 0, -1);
  const CGPoint ref = t.pntGetKbwOrigin(2, 0);
  w.vInt("Load_Trans", "Truss_No", static_cast<int>(partners.size()));
  int i = 0;
  for (const CRTransferPartner& r : partners) {
    const CRTruss& other = *r.pTruss;
    const CGPoint oOther = pntGetOuterEndOnSide(other, 0, -1);
    const double dRise = other.pntGetKbwOrigin(2, 0).z - ref.z;
    const int nIndex = pTransfers ? pTransfers->nGetSideDistanceIndex(doc, other, r.pnt) : 0;
    w.vSet("Load_Trans", CString::Formatted("Truss_%d", ++i),
           CString::Formatted("%.1f,%.1f,%.1f,%s,%d", o.dDist2D(r.pnt), oOther.dDist2D(r.pnt), dRise,
                              other.sGetDesignName(), r.nNumber + 1) +
               sGetTransferSuffix(t, other, nIndex));
  }
  std::vector<double> positions;
  std::vector<double> others;
  if (pTransfers) pTransfers->vGetLoadTransferPositions(doc, t, positions, others);
  // The first position is the reference for the others and is no cut itself, hence one less than
  // the size; an empty list must not give -1.
  w.vInt("Load_Trans", "FlyCut_No", positions.empty() ? 0 : static_cast<int>(positions.size()) - 1);
  for (size_t k = 1; k < positions.size(); ++k) {
    // The two sides are subtracted in opposite order. Positions 100 and 70 with others 200 and 230
    // both give 30 and write "30.0"; with 245 in place of 230 the text is "30.0, 45.0".
    const double dThis = positions[0] - positions[k];
    CString sValue = CString::Formatted("%.1f", dThis);
    // A hip whose other side moves by another amount gives both.
    if (k < others.size() && std::fabs(dThis - (others[k] - others[0])) >= 0.1)
      sValue = CString::Formatted("%.1f, %.1f", dThis, others[k] - others[0]);
    w.vSet("Load_Trans", CString::Formatted("FlyCut_%d", static_cast<int>(k)), sValue);
  }
}

void vWriteTimeCases(const CRTruss& t, CVogDoc& doc, CRKbiSession& w) {
  auto* pLoads = TRService<CRExchangeTransferServices>::Get();
  std::vector<const CRTruss*> trusses;
  std::vector<CRTransferPartner> partners;
  if (pLoads) pLoads->vGetTransferRecords(doc, t, partners);
  for (const CRTransferPartner& r : partners)
    if (r.pTruss && std::find(trusses.begin(), trusses.end(), r.pTruss) == trusses.end()) trusses.push_back(r.pTruss);
  // The project's trusses of this design name, without regard to case (a
  // batch of files looks them up in its index of the trusses).
  const auto vTake = [&trusses](const CRTruss* r) {
    if (r && std::find(trusses.begin(), trusses.end(), r) == trusses.end()) trusses.push_back(r);
  };
  if (CRTrussAr* pAll = doc.pGetTrussAr()) {
    // Both ways of searching end in vTake, so a truss already listed as a partner is not added
    // twice.
    if (const CRCrossingIndex* pIndex = CRKbiBatch::pCrossings(*pAll)) {
      for (const int i : pIndex->OfDesign(t.sGetDesignName())) vTake(pIndex->pGetTruss(i));
    } else {
      for (CObject* p : *pAll)
        if (const auto* r = dynamic_cast<const CRTruss*>(p);
            r && r->sGetDesignName().CompareNoCase(t.sGetDesignName()) == 0)
          vTake(r);
    }
  }
  int nWritten = 0;
  // Without the service the count is 0, which keeps the loop from using the null pointer.
  const int nCases = pLoads ? pLoads->nGetTimeCaseCount(doc) : 0;
  for (int i = 0; i < nCases; ++i) {
    if (!pLoads->bTimeCaseAppliesTo(doc, i, trusses)) continue;
    ++nWritten;
    // The keys run without gaps while the values name the project's cases. If the first and third
    // case apply, TC_1 is 1 and TC_2 is 3, and the tasks are written under the names TC_1 and
    // TC_3.
    w.vInt("TimeCase", CString::Formatted("TC_%d", nWritten), i + 1);
    pLoads->vWriteTasks(doc, i, t, trusses, CString::Formatted("TC_%d", i + 1), w);
  }
  w.vInt("TimeCase", "TC_No", nWritten);
}
