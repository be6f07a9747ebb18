/*
 * Answers the design exchange's questions about load transfer, time cases, hoist loads, and where
 * trusses bear, by forwarding to the loads and marks libraries. The classes declare no data of
 * their own here, apart from the held search scope: each call starts from the document or truss it
 * is given and fills the caller's containers. Where a needed table or service is absent, the
 * methods that look for it return zero or false or skip that part. The install function at the end
 * registers the four implementations, and callers reach them through the service interfaces.
 */
#include "wiring/exchange_transfer.h"

#include <algorithm>
#include <cmath>

#include "bracing/opening_trim.h"
#include "document/setting_warnings.h"
#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/truss_bearings.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/support_records.h"
#include "loads/time_case.h"
#include "loads/transfer_tree.h"
#include "marks/design_config.h"
#include "marks/design_supports.h"
#include "marks/end_heights.h"
#include "marks/load_lines.h"
#include "marks/side_distance.h"
#include "marks/support_search.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/support_data.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"
#include "util/format.h"
#include "walls/opening.h"
#include "walls/wall_services.h"

namespace {
// When not 0 the load-transfer cycle warning is not shown.
constexpr int kCommonNoCycleWarning = 308;
}  // namespace

void CRExchangeTransferFromLoads::vGetTransferRecords(CVogDoc&, const CRTruss& truss,
                                                      std::vector<CRTransferPartner>& out) {
  const CRTrussLoads* pLoads = truss.pGetLoads();
  // A truss without a load container adds nothing, and what the caller already has in the vector
  // stays.
  if (!pLoads) return;
  // Records whose truss pointer is null are dropped, so each partner passed on names a truss.
  const auto add = [&out](const std::vector<CRTransferData>& list) {
    for (const CRTransferData& d : list)
      if (d.m_pTruss) out.push_back(CRTransferPartner{d.m_pTruss, d.m_pntTransfer, d.m_nSupport});
  };
  // Its own transfers to other trusses, then those of other trusses to it.
  add(pLoads->m_aManual);
  add(pLoads->m_aIncoming);
  add(pLoads->m_aManualIn);
}

int CRExchangeTransferFromLoads::nGetTimeCaseCount(CVogDoc& doc) {
  const CRTimeCaseAr* pCases = doc.pGetTimeCases();
  return pCases ? pCases->nGetSize() : 0;
}

// True when at least one of the given trusses is in the case's direct or indirect list. Trusses
// are matched by address, not by design name, so a copy of a truss does not count. An index
// outside 0 to count - 1 gives false.
bool CRExchangeTransferFromLoads::bTimeCaseAppliesTo(CVogDoc& doc, int nCase,
                                                     const std::vector<const CRTruss*>& trusses) {
  CRTimeCaseAr* pCases = doc.pGetTimeCases();
  if (!pCases || nCase < 0 || nCase >= pCases->nGetSize()) return false;
  const CRTimeCase& c = pCases->GetAt(nCase);
  const auto in = [&](const std::vector<CRTruss*>& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](const CRTruss* p) { return std::find(trusses.begin(), trusses.end(), p) != trusses.end(); });
  };
  return in(c.m_direct) || in(c.m_indirect);
}

void CRExchangeTransferFromLoads::vWriteTasks(CVogDoc& doc, int nCase, const CRTruss& written,
                                              const std::vector<const CRTruss*>& trusses, const CString& sSection,
                                              CRKbiSession& w) {
  CRTimeCaseAr* pCases = doc.pGetTimeCases();
  if (!pCases || nCase < 0 || nCase >= pCases->nGetSize()) return;
  // Design names are compared without regard to case, so "T1" and "t1" count as one design here.
  // Null entries are skipped before the name is read.
  std::vector<const CRTruss*> design;
  for (const CRTruss* t : trusses)
    if (t && t->sGetDesignName().CompareNoCase(written.sGetDesignName()) == 0) design.push_back(t);
  // Without a load service the receiver list stays empty and the case is still written. The order
  // in which the service returns the receivers is kept, because the transfer pairs are numbered by
  // it.
  CObArray found;
  if (auto* pLoads = TRService<CRTrussLoadServices>::Get()) pLoads->vGetReceivers(written, found);
  std::vector<const CRTruss*> receivers;
  for (CObject* p : found)
    if (const auto* r = dynamic_cast<const CRTruss*>(p)) receivers.push_back(r);
  CStringArray points;
  CStringArray tasks;
  pCases->GetAt(nCase).vWriteExchange(doc, design, receivers, points, tasks);
  // The count key is written even for an empty list, and the items are numbered from 1: two points
  // give Point_No = 2, Point_1 and Point_2, while no tasks give just Task_No = 0.
  const auto list = [&](const char* pszName, const CStringArray& items) {
    w.vInt(sSection, CString(pszName) + "_No", items.GetSize());
    for (int i = 0; i < items.GetSize(); ++i) w.vSet(sSection, CString::Formatted("%s_%d", pszName, i + 1), items[i]);
  };
  list("Point", points);
  list("Task", tasks);
}

void CRExchangeTransferFromLoads::vGetHoistLoadTexts(CVogDoc& doc, const CRTruss& truss, CStringArray& points,
                                                     CStringArray& lines, CStringArray& areas) {
  if (const CRHoistLoadLineAr* pLines = doc.pGetHoistLoadLineAr())
    for (int i = 0; i < pLines->GetSize(); ++i)
      if (const CRHoistLoadLine* pLine = pLines->pGetLine(i)) pLine->vAddTrussLoadText(&truss, points, lines);
  if (const CRLoadAreaTypedAr* pAreas = doc.pGetLoadAreaAr())
    for (int i = 0; i < pAreas->GetSize(); ++i) {
      const CRLoadArea* pArea = pAreas->GetAt(i);
      if (!pArea) continue;
      // One area can yield several records for the truss; each becomes its own text under the
      // area's name. The area's position in the project's list goes into the query, so null areas
      // are skipped without renumbering the rest.
      std::vector<CRLoadAreaData> records;
      pArea->vGetTrussLoads(i, truss, records);
      for (const CRLoadAreaData& r : records) r.vAddText(pArea->m_sName, areas);
    }
  // A floor beam takes the two point loads of every floor opening it carries.
  auto* pOpenings = TRService<CROpeningTrussServices>::Get();
  CROpeningTypedAr* pAll = doc.pGetOpeningAr();
  // Openings are looked at last, since this return ends the method for any truss that is no floor
  // beam. The loop then compares addresses, so an opening's loads go just to the one truss found
  // to carry it.
  if (!pOpenings || !pAll || !bIsFloorBeam(truss)) return;
  for (CObject* o : *pAll)
    if (const auto* f = dynamic_cast<const CRFloorOpening*>(o); f && pOpenings->pGetLoadTruss(doc, *f) == &truss)
      vAddLoadTexts(*f, truss, points);
}

// Each cycle gets a line that is closed with the name of the truss asked about. For truss A, the
// cycles {A, B} and {A, C} give an empty line, then "A -> B -> A" and "A -> C -> A". An empty
// string means no cycle, and the warning below relies on that.
CString sLoadTransferCycleText(CRTruss& truss) {
  std::vector<std::vector<CRTruss*>> cycles;
  vFindCycles(truss, CRTransferTargets::InTrusses(), cycles);
  if (cycles.empty()) return CString();
  CString s = "\n";
  for (const std::vector<CRTruss*>& cycle : cycles) {
    s += "\n";
    for (const CRTruss* t : cycle) s += t->sGetDesignName() + " -> ";
    s += truss.sGetDesignName();
  }
  return s;
}

void CRExchangeTransferFromLoads::vWarnLoadTransferCycles(CVogDoc& doc, CRTruss& truss) {
  // The setting is tested first, so the cycle search is not run when the warning is switched off.
  // The same setting number is handed to the warning call.
  if (doc.nGetCommonShort(kCommonNoCycleWarning) != 0) return;
  const CString sCycles = sLoadTransferCycleText(truss);
  if (!sCycles.IsEmpty())
    vShowChamferWarningOnce(doc, kCommonNoCycleWarning, sLoadString(IDS_LOAD_TRANSFER_CYCLES) + sCycles);
}

void CRExchangeTransferFromLoads::vGetLoadTransferPositions(CVogDoc& doc, const CRTruss& truss,
                                                            std::vector<double>& positions,
                                                            std::vector<double>& others) {
  if (const CRTrussAr* pAll = doc.pGetTrussAr()) ::vGetLoadTransferPositions(doc, truss, *pAll, positions, others);
}

// Without a truss list the answer is 0.
int CRExchangeTransferFromLoads::nGetSideDistanceIndex(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  return pAll ? ::nGetSideDistanceIndex(doc, truss, *pAll, pnt) : 0;
}

// Just the lowest bit of the options is read, and it is inverted for the last argument: 0 and 2
// pass true, 1 and 3 pass false.
void CRTrussSupportsFromExchange::vGetWallCrossingsEx(CVogDoc& doc, const CRTruss& truss, CGPointArray& out,
                                                      int nOptions) {
  ::vGetWallCrossingsEx(doc, truss, out, nullptr, nullptr, (nOptions & 1) == 0);
}

void CRTrussSupportsFromExchange::vGetEndSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& walls,
                                                  CGPointArray& out) {
  ::vGetEndSupports(doc, truss, walls, out);
}

// The leading :: is needed here and in the similar forwarders: the member has the same name and
// parameters as the free function, so without it the method would call itself without end.
void CRTrussSupportsFromExchange::vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, int nSide) {
  ::vGetLoadLine(doc, truss, out, nSide);
}

void CRTrussSupportsFromExchange::vGetLineSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& line,
                                                   const CGPointArray& bearings, CGPointArray& out) {
  // The supports go through a local list so that those on the bearing pairs can be removed before
  // the points reach the caller; removing them after the append would be too late.
  CRSupportDataAr supports;
  ::vGetSupports(doc, truss, line, supports);
  supports.vRemoveOnPairs(bearings);
  supports.vAppendPoints(out);
}

void CRTrussDesignSupportsFromMarks::vGetSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& bearings,
                                                  CRSupportDataAr& out) {
  ::vGetSupports(doc, truss, bearings, out);
}

void CRTrussDesignSupportsFromMarks::vGetSupportRecords(CVogDoc& doc, const CRTruss& truss, CStringArray& out) {
  ::vGetSupportRecords(doc, truss, out);
}

void CRTrussDesignSupportsFromMarks::vUpdateHeights(CVogDoc& doc, CRTruss& truss) {
  // Called once the truss's ends moved onto its links and its outline was made again.
  vNoteTrussShapeChanged(doc, truss);
  ::vUpdateHeights(doc, truss);
}

namespace {
// Ties the marks' search scope to the lifetime of an object the exchange can hold through its own
// interface. The scope opens in the constructor and ends when the object is destroyed.
class CRHeldSupportSearchScope final : public CRHeldSupportSearch {
 public:
  explicit CRHeldSupportSearchScope(CVogDoc& doc) : m_scope(doc) {}

 private:
  CRSupportSearchScope m_scope;
};
}  // namespace

// The caller owns the result and must keep it for as long as the search is to stay open; dropping
// the returned pointer closes it at once. The document has to outlive it.
std::unique_ptr<CRHeldSupportSearch> CRExchangeSupportSearchFromMarks::pOpen(CVogDoc& doc) {
  return std::make_unique<CRHeldSupportSearchScope>(doc);
}

void vInstallExchangeTransferServices() {
  ProvideService<CRExchangeTransferServices, CRExchangeTransferFromLoads>();
  ProvideService<CRTrussSupportServices, CRTrussSupportsFromExchange>();
  ProvideService<CRTrussDesignSupportServices, CRTrussDesignSupportsFromMarks>();
  ProvideService<CRExchangeSupportSearchServices, CRExchangeSupportSearchFromMarks>();
}
