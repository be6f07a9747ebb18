/*
 * Builds the quote's two tables, prices them and writes the user's entries back to the document.
 * vBuild lists groups, marks by kind, valley sets, special trusses and metal work, each block
 * closed by a subtotal row, with figures from the design results or, failing those, from the
 * stored records. vRecalc then walks the rows in that order and derives row totals, subtotals and
 * quote totals. The roof table edits its own copies of the records against the measured
 * quantities. In both tables edits reach the document only through vStoreRecords, so rebuilding or
 * reloading before storing drops them.
 */
#include "printing/quote/quote_tables.h"

#include <algorithm>
#include <cmath>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "loads/metal_work_lists.h"
#include "marks/mark_lookup.h"
#include "platform/ini.h"
#include "printing/quote/quote_measure.h"
#include "printing/quote/quote_valleys.h"
#include "printing/records/pricing.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"

// Returns an empty path when the document has no exchange service; vAddMetalWork tests for that
// before it reads any setting.
CString sQuoteGeneralKbi(CVogDoc& doc) {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  return pExchange ? pExchange->sGetGeneralKbiPath(doc) : CString();
}

namespace {

// Appends the document's own pointers and leaves out null entries, so callers can cast and
// dereference without a check. The array does not own the trusses.
void vAllTrusses(CVogDoc& doc, CObArray& out) {
  if (const CRTrussAr* pAll = doc.pGetAllTrusses())
    for (CObject* p : *pAll)
      if (p) out.Add(p);
}

// The marks sorted naturally (A2 before A10).
void vSortMarks(CStringArray& marks) {
  std::vector<CString> v(marks.begin(), marks.end());
  std::stable_sort(v.begin(), v.end(),
                   [](const CString& a, const CString& b) { return sNaturalKey(a) < sNaturalKey(b); });
  marks.RemoveAll();
  for (const CString& s : v) marks.Add(s);
}

// Every sub-type of the main type in one block.
constexpr int kAnySubType = -1;

bool bSameName(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// The figures that are per piece (times the quantity); the set-up times are
// per row, the total is the price of one piece.
bool bPerPiece(int nFigure) { return nFigure != kFigPressSetup && nFigure != kFigCutSetup && nFigure != kFigTotal; }

// The marker follows the row value, so that a metal work subtotal carries the same marker as the
// rows it closes.
CRCalcTrussRow SubtotalRow(const CString& sCaption, int nRowValue) {
  CRCalcTrussRow r;
  r.sName = sCaption;
  r.nRowValue = nRowValue;
  r.nMarker = nRowValue == kRowMetalSubtotal ? kMarkerMetalWork : kMarkerTruss;
  return r;
}

}  // namespace

// With price 100, markup 10 and profit 0.2, a is 110. Rules other than 2 add 20 % of the cost and
// give 132; rule 2 gives 110 + 22 / 0.8 = 137.5, of which the profit of 27.5 is 20 %. The test
// near 1.0 keeps the division away from zero.
double dMetalWorkUnitPrice(double dPrice, double dMarkupPct, double dProfit, int nProfitRule) {
  const double a = dPrice * (1.0 + dMarkupPct / 100.0);
  if (nProfitRule != 2) return a + a * dProfit;
  // The profit as a share of the selling price; a share of all of it leaves the price.
  return std::fabs(dProfit - 1.0) < 0.01 ? a : a + dProfit * a / (1.0 - dProfit);
}

// Looks for a mark first, ignoring case, and only then for a group of exactly that name. The first
// truss that matches decides for all that share the name, and an unknown name counts as having no
// file, which makes its row a typed one.
bool bMarkHasKbiFile(CVogDoc& doc, const CString& sName) {
  CObArray all;
  vAllTrusses(doc, all);
  for (CObject* p : all)
    if (bSameName(static_cast<CRTruss*>(p)->m_sMark, sName)) return static_cast<CRTruss*>(p)->bHasKbiFile(&doc);
  for (CObject* p : all)
    if (static_cast<CRTruss*>(p)->sGetGroup() == sName) return static_cast<CRTruss*>(p)->bHasKbiFile(&doc);
  return false;
}

// Fills one row's figures and adds a note whenever they don't come from the design. pFirst may be
// null, as for a group without results; the design is then looked up by sName. Figures that can't
// be found stay as the row had them.
void CRCalcTrussTable::vFillFigures(CVogDoc& doc, const CString& sName, CRTruss* pFirst, bool bLadder,
                                    CRCalcTrussRow& row) {
  if (!bMarkHasKbiFile(doc, sName)) {
    // Without design results the figures are the user's: the quote says so.
    row.bTyped = true;
    const CRQuoTrussAr* pRecords = doc.pGetQuoTrussAr();
    if (const CRQuoTruss* q = pRecords ? pRecords->pFind(sName) : nullptr) {
      // The values are assigned by position, so their order must stay that of the kFig indices.
      // vStoreRecords passes the same ten in the same order.
      row.fig = {q->m_dTimber,   q->m_dPlate,   q->m_dTreat, q->m_dPressSetup,  q->m_dPressTime,
                 q->m_dCutSetup, q->m_dCutTime, q->m_dArea,  q->m_dOpeningArea, q->m_dTotal};
    }
    m_notes.Add(sLoadFormat(kIdsQuoTypedFigures, sName.c_str()));
    return;
  }
  CString sReason;
  // A missing or damaged design still leaves its row in the table, not typed, with a note telling
  // the user why.
  switch (eReadDesignPrices(doc, pFirst ? pFirst->sGetDesignName() : sName, bLadder, row.fig, sReason)) {
    case ERQuoPrices::kRead:
      break;
    case ERQuoPrices::kNoDesign:
      m_notes.Add(sLoadFormat(kIdsQuoNoDesignResults, sName.c_str()));
      break;
    case ERQuoPrices::kDamaged:
      m_notes.Add(sLoadFormat(kIdsQuoDamagedPrices, sName.c_str(), sReason.c_str()));
      break;
  }
}

// Adds the rows of one kind, and their subtotal only when at least one row was added. The first
// truss with the mark decides kind, sub-type and quantity for the whole mark. nNumber is carried
// from call to call, so numbering runs on across the blocks.
void CRCalcTrussTable::vAddMarkRows(CVogDoc& doc, const CObArray& trusses, const CStringArray& marks, int nMain,
                                    int nSub, bool bLadders, const CString& sCaption, int Q, int& nNumber) {
  bool bAny = false;
  for (const CString& sMark : marks) {
    CRTruss* pFirst = pFindTrussByMark(sMark, trusses);
    if (!pFirst || pFirst->nGetQuantity(true, 0) == 0) continue;
    bool bLadderRow = false;
    // A negative nSub skips the sub-type test, which is how kAnySubType takes in the whole main
    // type.
    if (pFirst->m_nMainType != nMain || (nSub >= 0 && pFirst->m_nSubType != nSub)) {
      // Group 6 also lists the ladders of other trusses, priced from their ladder section.
      if (!bLadders || pFirst->m_nMainType == kMainTypeLadder || pFirst->nGetLadderCount() <= 0) continue;
      CObArray ofMark;
      vGetTrussesByMark(trusses, sMark, ofMark);
      // A ladder count on the first truss is not enough: some truss of the mark must really have a
      // ladder.
      if (std::none_of(ofMark.begin(), ofMark.end(), [](CObject* p) { return static_cast<CRTruss*>(p)->bHasLadder(); }))
        continue;
      bLadderRow = true;
    }
    CRCalcTrussRow row;
    row.sName = sMark;
    row.nNumber = ++nNumber;
    row.nMarker = pFirst->m_nMainType == kMainTypeWallPanel ? kMarkerWallPanel : kMarkerTruss;
    // Q multiplies the whole quote: 4 trusses of a mark with Q = 3 give a quantity of 12.
    row.nQuantity = bLadderRow ? pFirst->nGetLadderCount() * Q : static_cast<short>(pFirst->nGetQuantity(true, 0) * Q);
    vFillFigures(doc, sMark, pFirst, bLadderRow, row);
    m_rows.push_back(row);
    bAny = true;
  }
  if (bAny) m_rows.push_back(SubtotalRow(sCaption, kRowTrussSubtotal));
}

// A mark can occur in several sets and then gets a row in each, counted within that set only. The
// caption uses the set's position, so a set without rows leaves a gap in the numbers, such as 1
// and 3.
void CRCalcTrussTable::vAddValleyRows(CVogDoc& doc, const CObArray& trusses, int Q, int& nNumber) {
  std::vector<CRValleySet> sets;
  vBuildQuoteValleySets(doc, trusses, sets);
  for (size_t i = 0; i < sets.size(); ++i) {
    CObArray inSet;
    for (CRTruss* t : sets[i]) inSet.Add(t);
    CStringArray marks;
    vGetMarks(inSet, marks);
    vSortStringArray(marks);
    bool bAny = false;
    for (const CString& sMark : marks) {
      CRTruss* pFirst = pFindTrussByMark(sMark, trusses);
      if (!pFirst || pFirst->nGetQuantity(true, 0) == 0) continue;
      CObArray ofMark;
      vGetTrussesByMark(inSet, sMark, ofMark);
      CRCalcTrussRow row;
      row.sName = sMark;
      row.nNumber = ++nNumber;
      // The run's own count of the mark.
      row.nQuantity = ofMark.GetSize() * Q;
      vFillFigures(doc, sMark, pFirst, false, row);
      m_rows.push_back(row);
      bAny = true;
    }
    if (bAny)
      m_rows.push_back(
          SubtotalRow(CString::Formatted("%s %d", sLoadString(kIdsQuoValleySubtotal).c_str(), static_cast<int>(i + 1)),
                      kRowTrussSubtotal));
  }
}

// Counts the metal work of all trusses, grouped ones included, unlike the mark rows, which leave
// those out. Without any metal work neither rows nor a subtotal appear.
void CRCalcTrussTable::vAddMetalWork(CVogDoc& doc, int Q) {
  CObArray all;
  vAllTrusses(doc, all);
  CRMetalWorkCounts counts;
  CRMetalWorkNames names;
  vCountAllMetalWork(doc, all, counts, &names);
  if (counts.empty()) return;
  // Sorted by description, digit runs padded so that 2 comes before 10.
  std::vector<std::string> keys;
  for (const auto& [k, n] : counts) keys.push_back(k);
  auto desc = [&](const std::string& k) {
    auto it = names.find(k);
    return it != names.end() ? it->second : CString(k.c_str());
  };
  std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
    return sPadDigits(desc(a), 3, '0') < sPadDigits(desc(b), 3, '0');
  });
  const CString sKbi = sQuoteGeneralKbi(doc);
  int nProfMet = sKbi.IsEmpty() ? 1 : nGetIniInt("General", "ProfMet", 1, sKbi.c_str());
  const CRPricingTable* pPricing = doc.pGetPricing();
  // The entry holds a percentage, while dMetalWorkUnitPrice expects a fraction: 15 becomes 0.15.
  // Without the entry there is no profit.
  const double p = pPricing && pPricing->pGetEntry(5) ? pPricing->pGetEntry(5)->dValue / 100.0 : 0.0;
  for (const std::string& k : keys) {
    CRCalcTrussRow row;
    row.sName = desc(k);
    row.nMarker = kMarkerMetalWork;
    row.nQuantity = counts[k] * Q;
    // Without a price file, or without an entry for the item, the row is still listed with its
    // quantity but gets no price. Only an entry that can't be parsed adds a note.
    if (!sKbi.IsEmpty()) {
      const CString sEntry = sGetIniString("MetalWork", k.c_str(), "", sKbi.c_str()).Left(256);
      double dPrice = 0, dMarkup = 0;
      CString sDesc, sReason;
      bool bEntry = false;
      if (!bParseMetalWorkPrice(sEntry, dPrice, dMarkup, sDesc, bEntry, sReason)) {
        m_notes.Add(sLoadFormat(kIdsQuoDamagedPrices, row.sName.c_str(), sReason.c_str()));
      } else if (bEntry) {
        row.fig[kFigTotal] = dMetalWorkUnitPrice(dPrice, dMarkup, p, nProfMet);
      }
    }
    m_rows.push_back(row);
  }
  m_rows.push_back(SubtotalRow(sLoadString(kIdsQuoMetalWorkSubtotal), kRowMetalSubtotal));
}

// Replaces all rows and notes. Typed figures are read again from the document's records, so
// changes made through bSetFigure must be stored first. Row totals and subtotals stay unset until
// vRecalc runs.
void CRCalcTrussTable::vBuild(CVogDoc& doc) {
  m_rows.clear();
  m_notes.RemoveAll();
  const int Q = nGetQuoMultiplier(doc);
  CObArray all, ungrouped;
  vAllTrusses(doc, all);
  CStringArray groups;
  m_bWallPanels = false;
  for (CObject* p : all) {
    auto* t = static_cast<CRTruss*>(p);
    if (t->m_nMainType == kMainTypeWallPanel) m_bWallPanels = true;
    const CString g = t->sGetGroup();
    if (g.IsEmpty())
      ungrouped.Add(t);
    else if (std::find(groups.begin(), groups.end(), g) == groups.end())
      groups.Add(g);
  }

  // Groups: one row each with the figures of its trusses, closed by their own
  // subtotal. Their trusses get no mark rows, so that nothing counts twice.
  for (const CString& g : groups) {
    CRCalcTrussRow row;
    row.sName = g;
    row.bGroup = true;
    // The group's figures already add up its members, so its quantity is the quote's multiplier
    // alone.
    row.nQuantity = Q;
    CObArray members;
    for (CObject* p : all)
      if (static_cast<CRTruss*>(p)->sGetGroup() == g) members.Add(p);
    // When the group has no design file, its figures are typed for the group as a whole and its
    // members are not looked at.
    if (!bMarkHasKbiFile(doc, g)) {
      vFillFigures(doc, g, nullptr, false, row);
    } else {
      // Per truss its mark's figures times its plies; set-up times once per mark.
      CStringArray marks;
      vGetMarks(members, marks);
      for (const CString& m : marks) {
        CObArray ofMark;
        vGetTrussesByMark(members, m, ofMark);
        CRCalcTrussRow one;
        vFillFigures(doc, m, static_cast<CRTruss*>(ofMark.GetAt(0)), false, one);
        for (CObject* p : ofMark) {
          // Two trusses of a mark with 2 plies each and 0.1 of timber per ply add 0.4 to the
          // group. The mark's set-up times are added once, after this loop.
          const int nPlies = static_cast<CRTruss*>(p)->nGetPieces(true);
          for (int f = 0; f < kFigCount; ++f)
            if (f != kFigPressSetup && f != kFigCutSetup) row.fig[f] += one.fig[f] * nPlies;
        }
        row.fig[kFigPressSetup] += one.fig[kFigPressSetup];
        row.fig[kFigCutSetup] += one.fig[kFigCutSetup];
      }
    }
    if (std::any_of(members.begin(), members.end(),
                    [](CObject* p) { return static_cast<CRTruss*>(p)->m_nMainType == kMainTypeWallPanel; }))
      row.nMarker = kMarkerWallPanel;
    m_rows.push_back(row);
  }
  if (!groups.IsEmpty()) m_rows.push_back(SubtotalRow(sLoadString(kIdsQuoGroupsSubtotal), kRowTrussSubtotal));

  // Mark rows of the trusses without a group, by kind in the mark formats' order.
  CStringArray marks;
  vGetMarks(ungrouped, marks);
  vSortMarks(marks);
  // Shared by the mark, valley and special blocks; group and metal work rows carry no running
  // number.
  int nNumber = 0;
  const CRFormats* pFormats = doc.pGetFormats();
  for (int j = 0; pFormats && j < CRFormats::kGroups; ++j) {
    if (j == 5) continue;
    const int n = pFormats->nGetGroupSize(static_cast<short>(j));
    std::vector<int> order;
    if (j == 0) {
      // Kind 0 has its own sequence: with 8 sub-types the order is 0, 1, 5, 2, 3, 6, 7. The k < n
      // test drops those the formats don't have.
      for (int k : {0, 1, 5, 2, 3})
        if (k < n) order.push_back(k);
      for (int k = 6; k < n; ++k) order.push_back(k);
    } else {
      for (int k = 0; k < n; ++k) order.push_back(k);
    }
    // Group 6 also lists the ladders of other trusses: once, with its first
    // entry, so that no ladder is priced twice.
    for (size_t i = 0; i < order.size(); ++i)
      vAddMarkRows(doc, ungrouped, marks, j, order[i], j == 6 && i == 0,
                   pFormats->sGetName(static_cast<short>(j), static_cast<short>(order[i])), Q, nNumber);
  }
  // Valley trusses, then the special trusses, each block with its subtotal.
  vAddValleyRows(doc, ungrouped, Q, nNumber);
  vAddMarkRows(doc, ungrouped, marks, kMainTypeInfill, kAnySubType, false, sLoadString(kIdsQuoSpecialSubtotal), Q,
               nNumber);
  vAddMetalWork(doc, Q);
}

// Relies on each block being followed by its subtotal row, since only a subtotal moves the prices
// gathered so far into the totals. It fills everything in totals except dRoof, which the caller
// adds.
void CRCalcTrussTable::vRecalc(CRQuoteTotals& totals) {
  CRQuoFigures sums{};
  CRQuoFigures page{};
  double dGroup = 0, dTrusses = 0, dMetal = 0;
  for (CRCalcTrussRow& r : m_rows) {
    // The subtotal takes the sums gathered since the previous one and resets them. Its price goes
    // into dRowTotal; the figure for the price of one piece stays 0, as it has no meaning for a
    // block.
    if (r.nRowValue == kRowTrussSubtotal || r.nRowValue == kRowMetalSubtotal) {
      r.fig = sums;
      r.fig[kFigTotal] = 0;
      r.dRowTotal = dRoundCents(dGroup);
      (r.nRowValue == kRowTrussSubtotal ? dTrusses : dMetal) += r.dRowTotal;
      sums.fill(0);
      dGroup = 0;
      continue;
    }
    const int n = r.nQuantity;
    for (int f = 0; f < kFigCount; ++f) {
      if (f == kFigTotal) continue;
      // With quantity 4, a press time of 0.5 counts as 2, while a press set-up of 10 stays 10.
      const double d = bPerPiece(f) ? r.fig[f] * n : r.fig[f];
      sums[f] += d;
      // Metal work counts in its own subtotal but stays out of the timber, plate, time and area
      // totals of the quote.
      if (r.nMarker != kMarkerMetalWork) page[f] += d;
    }
    // Rounding happens per row before adding, so the subtotal agrees with the row totals shown
    // above it.
    r.dRowTotal = dRoundCents(n * r.fig[kFigTotal]);
    dGroup += r.dRowTotal;
  }
  totals.dTrusses = dTrusses;
  totals.dMetalWork = dMetal;
  totals.dTimber = page[kFigTimber];
  totals.dPlate = page[kFigPlate];
  totals.dTreat = page[kFigTreat];
  totals.dPressSetup = page[kFigPressSetup];
  totals.dPressTime = page[kFigPressTime];
  totals.dCutSetup = page[kFigCutSetup];
  totals.dCutTime = page[kFigCutTime];
  totals.dArea = page[kFigArea];
  totals.dOpeningArea = page[kFigOpeningArea];
}

// Accepts only typed rows, so design figures can't be overwritten, and returns false for an index
// out of range. The value goes to all typed rows of that name, as a mark may stand in several
// valley sets. Totals are stale until vRecalc runs.
bool CRCalcTrussTable::bSetFigure(int nRow, int nFigure, double dValue) {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()) || nFigure < 0 || nFigure >= kFigCount) return false;
  if (!m_rows[nRow].bTyped) return false;
  const CString sName = m_rows[nRow].sName;
  for (CRCalcTrussRow& r : m_rows)
    if (r.bTyped && r.nRowValue == kRowItem && bSameName(r.sName, sName)) r.fig[nFigure] = dValue;
  return true;
}

// Frees the old records and creates new ones from the typed rows, one per name; repeated rows of a
// mark are skipped. Records whose name no longer has a typed row are gone afterwards.
void CRCalcTrussTable::vStoreRecords(CVogDoc& doc) const {
  CRQuoTrussAr* pRecords = doc.pGetQuoTrussAr();
  if (!pRecords) return;
  for (CObject* p : *pRecords) delete p;
  pRecords->RemoveAll();
  for (const CRCalcTrussRow& r : m_rows) {
    if (r.nMarker == kMarkerMetalWork || r.nRowValue != kRowItem || !r.bTyped || pRecords->pFind(r.sName)) continue;
    const CRQuoFigures& f = r.fig;
    pRecords->Add(new CRQuoTruss(r.sName, f[kFigTimber], f[kFigPlate], f[kFigTreat], f[kFigPressSetup],
                                 f[kFigPressTime], f[kFigCutSetup], f[kFigCutTime], f[kFigArea], f[kFigOpeningArea],
                                 f[kFigTotal]));
  }
}

// ------------------------------------------------------------ roof table

CRCalcRoofTable::~CRCalcRoofTable() { vClear(); }

void CRCalcRoofTable::vClear() {
  for (CRQuoRoof* p : m_rows) delete p;
  m_rows.clear();
}

// The temporary array only borrows the document's records; the overload below makes the copies.
void CRCalcRoofTable::vLoad(CVogDoc& doc) {
  CRQuoQuantities measured;
  vMeasureQuoQuantities(doc, measured);
  const CRQuoRoofAr* pRecords = doc.pGetQuoRoofAr();
  CObArray records;
  if (pRecords)
    for (CObject* p : *pRecords) records.Add(p);
  vLoad(records, measured);
}

// Each row is a copy owned by the table and freed by vClear, so edits leave the document's records
// untouched. Null records are skipped.
void CRCalcRoofTable::vLoad(const CObArray& records, const CRQuoQuantities& measured) {
  vClear();
  m_measured = measured;
  for (CObject* p : records)
    if (p) m_rows.push_back(new CRQuoRoof(*static_cast<CRQuoRoof*>(p)));
}

// An n equal to the row count appends a row, which takes over the profit of the row above; a
// larger or negative n is ignored. Kind 0 blanks the row but keeps it in place, so the indices of
// later rows don't shift; vStoreRecords leaves it out.
void CRCalcRoofTable::vSetKind(int n, int nIndex) {
  if (n < 0 || n > nGetCount()) return;
  if (n == nGetCount()) {
    auto* p = new CRQuoRoof;
    if (n > 0) p->m_dProfitPct = m_rows[n - 1]->m_dProfitPct;
    m_rows.push_back(p);
  }
  CRQuoRoof& r = *m_rows[n];
  r.vSetTypeIndex(nIndex);
  if (nIndex == 0) {
    r.m_sName.Empty();
    r.m_sQuantity.Empty();
    r.m_dUnitPrice = r.m_dUnitTime = r.m_dHourRate = r.m_dProfitPct = 0;
  }
}

CString CRCalcRoofTable::sMeasured(int n) const {
  return CRQuoRoof::sGetQuantity(m_measured, m_rows[n]->nGetTypeIndex());
}

// The record holds the correction without the quote's multiplier. This converts it for display and
// vSetCorrection converts it back, so shown text must not be put into m_sQuantity directly.
CString CRCalcRoofTable::sCorrection(int n) const {
  return sScaleQuantityText(m_measured.m_nMultiplier, m_rows[n]->m_sQuantity);
}

void CRCalcRoofTable::vSetCorrection(int n, const CString& sShown) {
  m_rows[n]->m_sQuantity = sUnscaleQuantityText(m_measured.m_nMultiplier, sShown);
}

CString CRCalcRoofTable::sCorrected(int n) const {
  const CRQuoRoof& r = *m_rows[n];
  if (r.nGetTypeIndex() == 0) return CString();
  // As many decimals as the measured quantity shows; without a point in it
  // as the correction shows, 3 when that has none or more than 3.
  auto decimals = [](const CString& s) {
    const int i = s.ReverseFind('.');
    return i < 0 ? -1 : s.GetLength() - i - 1;
  };
  // A measured "12.50" gives 2 decimals. With "12" the correction decides: "1.5" gives 1, while
  // "1.2345" or "2" gives 3.
  int d = decimals(sMeasured(n));
  if (d < 0) {
    d = decimals(sCorrection(n));
    if (d < 0 || d > 3) d = 3;
  }
  CString s;
  vFormatNumber(r.dGetTotalQuantity(m_measured), s, static_cast<short>(d), 0);
  return s;
}

double CRCalcRoofTable::dGetTotal() const {
  double d = 0;
  for (int n = 0; n < nGetCount(); ++n) d += dPrice(n);
  return d;
}

// Deletes the objects in the array before refilling it with copies, so the caller must hold no
// other pointers to them.
void CRCalcRoofTable::vStoreRecords(CObArray& records) const {
  for (CObject* p : records) delete p;
  records.RemoveAll();
  for (const CRQuoRoof* p : m_rows)
    if (p->nGetTypeIndex() > 0) records.Add(new CRQuoRoof(*p));
}

// Works from the stored records with temporary tables, so edits not yet stored are not included,
// and the notes of the build are dropped. The roof total comes last, after vRecalc has filled the
// truss part.
void vComputeQuoteTotals(CVogDoc& doc, CRQuoteTotals& totals) {
  totals = CRQuoteTotals();
  CRCalcTrussTable trusses;
  trusses.vBuild(doc);
  trusses.vRecalc(totals);
  CRCalcRoofTable roof;
  roof.vLoad(doc);
  totals.dRoof = roof.dGetTotal();
}
