/*
 * Hands a project's quotation over as an INI file, built section by section as lists of key and
 * value pairs. bWrite deletes the old file, then sends each list through one local function that
 * remembers whether a write failed. The multiplier Q, the measured roof quantities, the brace
 * settings and the path of the general settings file are fetched once and shared by the sections
 * that need them. Refused prices are collected as notes and do not make the write fail.
 * vWritePiecesFlag works on the general settings file instead and does not depend on bWrite.
 */
#include "printing/quote/quote_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "dialogs/records/pieces.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "loads/metal_work_lists.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "printing/quote/quote_measure.h"
#include "printing/quote/quote_prices.h"
#include "printing/quote/quote_tables.h"
#include "printing/quote/quote_valleys.h"
#include "printing/records/pricing.h"
#include "roof/roof_measure.h"
#include "truss/truss.h"
#include "util/format.h"

namespace {

using CRIniLines = std::vector<std::pair<CString, CString>>;

CString sKey(unsigned nId) { return sLoadString(nId); }
CString sKeyOf(unsigned nId, int n) { return sLoadFormat(nId, n); }

// The pieces of a truss mark among the trusses: count x plies of the first x Q.
int nPieces(const CObArray& trusses, const CString& sMark, int Q) {
  CObArray ofMark;
  vGetTrussesByMark(trusses, sMark, ofMark);
  // The first truss is read below, so an empty list has to leave here.
  if (ofMark.IsEmpty()) return 0;
  // Three trusses of a mark whose first gives 2 pieces, with Q = 2, make 3 x 2 x 2 = 12. The first
  // truss speaks for the whole mark.
  return ofMark.GetSize() * static_cast<CRTruss*>(ofMark.GetAt(0))->nGetPieces(true) * Q;
}

}  // namespace

CString sGetQuotePath(const CVogDoc& doc) {
  const CString sPath = doc.GetPathName();
  // Either kind of slash may end the folder part. A path with none, as in an unsaved project,
  // gives an empty result, which bWrite reports as an error. "/jobs/a.x" gives
  // "/jobs/tmp/quote.kbi".
  int i = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  if (i < 0) return CString();
  return sPath.Left(i) + "/tmp/quote.kbi";
}

bool CRQuoteWriter::bWrite(const CObArray& trusses) {
  // Error and notes describe the latest call only, so a writer can be used more than once.
  m_sError.Empty();
  m_notes.RemoveAll();
  const CString sPath = sGetQuotePath(m_doc);
  if (sPath.IsEmpty()) {
    m_sError = "the project has not been saved, so it has no folder for the quote";
    return false;
  }
  const char* file = sPath.c_str();
  const int Q = nGetQuoMultiplier(m_doc);

  // The trusses without a group give the mark list; the others their groups.
  CObArray ungrouped, grouped;
  for (CObject* p : trusses)
    if (p) (static_cast<CRTruss*>(p)->sGetGroup().IsEmpty() ? ungrouped : grouped).Add(p);
  CStringArray marks;
  vGetMarks(ungrouped, marks);
  // This return comes before the old file is deleted and the path announced, so with nothing to
  // quote both stay as they were.
  if (marks.IsEmpty() && grouped.IsEmpty()) return true;

  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(sPath.c_str()).parent_path(), ec);
  // INI writes change single keys and leave the rest, so sections of groups that no longer exist
  // would survive in an old file. The calls with an error code do not throw.
  std::filesystem::remove(std::filesystem::path(sPath.c_str()), ec);
  bWriteIniString(sKey(kIdsQuoteIniSection).c_str(), sKey(kIdsQuoteIniKey).c_str(), file, "VOG.INI");
  bWriteRegString("Export", "Quote", sPath);

  bool bOk = true;
  // One failed section sets bOk to false for good, but the later sections are still tried. An
  // empty list writes nothing and is no failure.
  auto write = [&](const CString& sSection, const CRIniLines& lines) {
    if (!lines.empty() && !bWriteIniValues(sSection.c_str(), lines, file)) bOk = false;
  };

  // Marks and groups.
  const CString sMain = sKey(kIdsQuoteMain);
  CRIniLines main;
  main.emplace_back(sKey(kIdsQuoteCount), CString::Formatted("%d", marks.GetSize()));
  main.emplace_back("NoPro", CString::Formatted("%d", Q));
  // The numbers in the keys start at 1, while the arrays start at 0.
  for (int i = 0; i < marks.GetSize(); ++i) main.emplace_back(sKeyOf(kIdsQuoteMarkKey, i + 1), marks[i]);
  CStringArray groups;
  for (CObject* p : grouped) {
    const CString g = static_cast<CRTruss*>(p)->sGetGroup();
    // Each group is taken once, in the order in which its first truss comes.
    if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.Add(g);
  }
  main.emplace_back(sKey(kIdsQuoteGroupCount), CString::Formatted("%d", groups.GetSize()));
  for (int i = 0; i < groups.GetSize(); ++i) main.emplace_back(sKeyOf(kIdsQuoteGroupKey, i + 1), groups[i]);
  // The main section is filled in two calls, here and after the project texts, so bWriteIniValues
  // must add to a section and not replace it.
  write(sMain, main);
  for (const CString& g : groups) {
    CObArray members;
    for (CObject* p : grouped)
      if (static_cast<CRTruss*>(p)->sGetGroup() == g) members.Add(p);
    CStringArray groupMarks;
    vGetMarks(members, groupMarks);
    // A null key removes the whole section, so the group starts empty even if the old file could
    // not be deleted.
    bWriteIniString(g.c_str(), nullptr, nullptr, file);
    CRIniLines lines;
    lines.emplace_back(sKey(kIdsQuoteCount), CString::Formatted("%d", groupMarks.GetSize()));
    for (int j = 0; j < groupMarks.GetSize(); ++j) {
      lines.emplace_back(sKeyOf(kIdsQuoteMarkKey, j + 1), groupMarks[j]);
      // Only the group's own trusses are counted: a mark that also occurs outside the group does
      // not bring those pieces in here.
      lines.emplace_back(sKeyOf(kIdsQuoteGroupQty, j + 1),
                         CString::Formatted("%d", nPieces(members, groupMarks[j], Q)));
    }
    write(g, lines);
  }

  // Project texts and the transport cost.
  CRIniLines texts;
  for (int i = 0; i < 4; ++i) texts.emplace_back(CString::Formatted("Text%d", i + 1), m_doc.sGetProjectText(i));
  texts.emplace_back("JobNo", m_doc.sGetProjectText(4));
  texts.emplace_back("CodeNo", m_doc.sGetProjectText(5));
  texts.emplace_back("DrawNo", m_doc.sGetProjectText(6));
  // Transport switched off is written as -1, which keeps it apart from transport switched on at a
  // cost of 0.
  texts.emplace_back("TransCost",
                     m_doc.nGetCommonShort(kCommonShortPricingTransportOn) != 0
                         ? CString::Formatted("%f", m_doc.dGetCommonDouble(kCommonRealPricingTransportCost))
                         : CString("-1"));
  write(sMain, texts);

  // Roof quantities.
  CRQuoQuantities q;
  vMeasureQuoQuantities(m_doc, q);
  const CRBraceSettings defaults;
  // The reference points either to the project's settings or to the local defaults, which must
  // therefore live to the end of the method: the stock length is read again for the brace pieces.
  const CRBraceSettings& bs = m_doc.pGetBraceSettings() ? *m_doc.pGetBraceSettings() : defaults;
  double d1 = 0, d2 = 0;
  CRIniLines roof;
  // These kinds are written as the measured text alone. Kinds 7, 8 and 10 to 14 follow below under
  // fixed key names, most of them together with sizes.
  const std::pair<unsigned, int> kinds[] = {
      {kIdsQuoteKind1, 1}, {kIdsQuoteKind2, 2}, {kIdsQuoteKind3, 3},   {kIdsQuoteKind4, 4},   {kIdsQuoteKind5, 5},
      {kIdsQuoteKind6, 6}, {kIdsQuoteKind9, 9}, {kIdsQuoteKind15, 15}, {kIdsQuoteKind16, 16}, {kIdsQuoteKind17, 17}};
  for (const auto& [nId, nKind] : kinds) roof.emplace_back(sKey(nId), q.sGet(nKind));
  // d1 and d2 are filled anew for each of the entries below, so every size call has to stay
  // directly before the entry that prints its result.
  bs.vGetBoardSize(d1, d2);
  roof.emplace_back("Bracing", CString::Formatted("%s,%f,%f,%f", q.sGet(7).c_str(), d1, d2, bs.m_dStockLength));
  bs.vGetSteelSize(d1, d2);
  roof.emplace_back("SteelBracing", CString::Formatted("%s,%f,%f", q.sGet(8).c_str(), d1, d2));
  int nInside = 0, nOutside = 0;
  vCountFolds(m_doc, nInside, nOutside);
  roof.emplace_back("InsideCornerQty", CString::Formatted("%d", nInside));
  roof.emplace_back("OutsideCornerQty", CString::Formatted("%d", nOutside));
  CString sGrade;
  bs.vGetStrongbackSize(d1, d2, sGrade);
  roof.emplace_back("Strongback", CString::Formatted("%s,%f,%f,%s", q.sGet(10).c_str(), d1, d2, sGrade.c_str()));
  bs.vGetRsSize(d1, d2);
  roof.emplace_back("RestraintStrap",
                    CString::Formatted("%s,%s,%f,%f", q.sGet(12).c_str(), q.sGet(13).c_str(), d1, d2));
  bs.vGetRsnSize(d1, d2);
  roof.emplace_back("RestraintStrapNoggin", CString::Formatted("%s,%f,%f", q.sGet(14).c_str(), d1, d2));
  roof.emplace_back("PlasticShoe", q.sGet(11));

  // Roof lines: the corrected quantity and the price as the roof page has them.
  CObArray own;
  if (!m_pRoofRecords && m_doc.pGetQuoRoofAr())
    for (CObject* p : *m_doc.pGetQuoRoofAr()) own.Add(p);
  const CObArray& lines = m_pRoofRecords ? *m_pRoofRecords : own;
  // Lines without a kind are counted and written too, so the Item and Desc numbers run from 1 to
  // Count without gaps.
  roof.emplace_back("Count", CString::Formatted("%i", lines.GetSize()));
  for (int i = 0; i < lines.GetSize(); ++i) {
    const auto* r = static_cast<const CRQuoRoof*>(lines.GetAt(i));
    const int nIndex = r->nGetTypeIndex();
    // kQuoOwnItem goes out as 0, and the Desc entry carries the line's name. Quantity and price
    // are both worked out from the same measured q as the section's other entries.
    roof.emplace_back(
        CString::Formatted("Item%i", i + 1),
        CString::Formatted("%i,%f,%f", nIndex == kQuoOwnItem ? 0 : nIndex, r->dGetTotalQuantity(q), r->dGetPrice(q)));
    roof.emplace_back(CString::Formatted("Desc%i", i + 1), r->sGetName());
  }
  write(sKey(kIdsQuoteRoof), roof);

  // Walls, metres.
  double w[6] = {0, 0, 0, 0, 0, 0};
  // The order of the six results must match the order of kWallKeys, since the two are joined by
  // index alone.
  vGetWallLengths(m_doc, w[0], w[1], w[2], w[3], w[4], w[5]);
  const char* kWallKeys[6] = {"SideWallLength",  "HeadWallLength",  "SupportWallLength",
                              "InnerWallLength", "OuterWallLength", "FireWallLength"};
  CRIniLines walls;
  // Lengths are divided by 1000 to give metres: 12500 is written as 12.500000.
  for (int i = 0; i < 6; ++i) walls.emplace_back(kWallKeys[i], CString::Formatted("%f", w[i] / 1000.0));
  write("Wall", walls);

  // Metal work with the prices of the design settings.
  CRMetalWorkCounts counts;
  CRMetalWorkNames names;
  vCountAllMetalWork(m_doc, trusses, counts, &names);
  const CString sKbi = sQuoteGeneralKbi(m_doc);
  const CRPricingTable* pPricing = m_doc.pGetPricing();
  CRIniLines metal;
  // A missing pricing table or a missing entry 5 both give a profit of 0.000.
  metal.emplace_back(
      "Profit", CString::Formatted("%.3f", pPricing && pPricing->pGetEntry(5) ? pPricing->pGetEntry(5)->dValue : 0.0));
  metal.emplace_back("MetalworkCount", CString::Formatted("%i", static_cast<int>(counts.size())));
  int i = 0;
  for (const auto& [sName, nCount] : counts) {
    ++i;
    // At most 256 characters of an entry are used, both for the parsing and for the price text
    // further down. Without a settings file every entry is empty.
    const CString sEntry =
        sKbi.IsEmpty() ? CString() : sGetIniString("MetalWork", sName.c_str(), "", sKbi.c_str()).Left(256);
    double dPrice = 0, dMarkup = 0;
    CString sDesc, sReason;
    // While this stays false the item is still written, with its own name as description and with
    // price and profit 0.
    bool bEntry = false;
    if (!bParseMetalWorkPrice(sEntry, dPrice, dMarkup, sDesc, bEntry, sReason))
      m_notes.Add(CString(sName.c_str()) + ": " + sReason);
    metal.emplace_back(CString::Formatted("Desc%i", i), bEntry ? sDesc : CString(sName.c_str()));
    metal.emplace_back(CString::Formatted("Count%i", i), CString::Formatted("%i", nCount * Q));
    // The price as it stands in the list, so the design program reads what the user wrote.
    CString sPrice = "0";
    if (bEntry) {
      sPrice = sEntry.Left(sEntry.Find(','));
      sPrice.Trim();
    }
    metal.emplace_back(CString::Formatted("Price%i", i), sPrice);
    // The mark-up is turned from a percentage into an amount per item: 15 % on a price of 20 gives
    // 15 / 100 x 20 = 3.000000.
    metal.emplace_back(CString::Formatted("Profit%i", i),
                       bEntry ? CString::Formatted("%f", dMarkup / 100.0 * dPrice) : CString("0"));
  }
  write("Metalwork", metal);

  // Valley sets: the runs of valley trusses, each by its design names.
  std::vector<CRValleySet> sets;
  vBuildQuoteValleySets(m_doc, trusses, sets);
  CRIniLines valley;
  int nSets = 0;
  for (const CRValleySet& set : sets) {
    CString sNames;
    // The names are joined by commas, as in "V1,V2,V3". Each truss adds its name, so trusses that
    // share a design name repeat it.
    for (const CRTruss* t : set) sNames += (sNames.IsEmpty() ? "" : ",") + t->sGetDesignName();
    valley.emplace_back(CString::Formatted("Set%d", ++nSets), sNames);
  }
  // The number of sets is known only after the loop; without valley trusses it is 0.
  valley.emplace_back("NoSet", CString::Formatted("%d", nSets));
  write("Valley", valley);

  // Layers holding trusses; with two or more, the marks of each.
  if (CRLayers* pLayers = m_doc.pGetLayers()) {
    CArray<int> numbers;
    pLayers->vGetLayerNumbers(numbers);
    auto trussesOn = [&](int n, CObArray& on) {
      for (CObject* p : trusses)
        if (p && static_cast<CRObject*>(p)->nGetLayer() == n) on.Add(p);
    };
    std::vector<int> used;
    for (int n : numbers) {
      CObArray on;
      trussesOn(n, on);
      // Layers without trusses are left out, so LayerCount can be smaller than the project's
      // number of layers.
      if (!on.IsEmpty()) used.push_back(n);
    }
    CRIniLines general;
    general.emplace_back("LayerCount", CString::Formatted("%i", static_cast<int>(used.size())));
    for (size_t k = 0; k < used.size(); ++k)
      general.emplace_back(CString::Formatted("Layer%i", static_cast<int>(k + 1)), pLayers->sGetName(used[k]));
    write("General", general);
    if (used.size() >= 2)
      for (int n : used) {
        CObArray on;
        trussesOn(n, on);
        CStringArray layerMarks;
        vGetMarks(on, layerMarks);
        vSortStringArray(layerMarks);
        CRIniLines lines;
        lines.emplace_back("TrussCount", CString::Formatted("%i", layerMarks.GetSize()));
        for (int j = 0; j < layerMarks.GetSize(); ++j) {
          // A mark with trusses on two layers is listed under both, each time with the pieces of
          // that layer only.
          lines.emplace_back(CString::Formatted("Truss%i", j + 1), layerMarks[j]);
          lines.emplace_back(CString::Formatted("Count%i", j + 1),
                             CString::Formatted("%i", nPieces(on, layerMarks[j], Q)));
        }
        write("Layer_" + pLayers->sGetName(n), lines);
      }
  }

  // Brace pieces: longer braces are cut into stock lengths that overlap by 600.
  const double M = bs.m_dStockLength;
  // Equal pieces are merged under one text key of thickness, width, length and type. The map also
  // fixes the order of the output, which is that of the key texts, not of the numbers.
  std::map<std::string, int> pieces;
  auto addPiece = [&](const CRBrace& b, double dLength, int n) {
    const std::string key = CString::Formatted("%f;%f;%f;%i", b.m_dThickness, b.m_dWidth, dLength, b.m_nType).c_str();
    pieces[key] += n;
  };
  if (const CRBraceTypedAr* pBraces = m_doc.pGetBraceAr())
    for (int k = 0; k < pBraces->GetSize(); ++k) {
      const CRBrace* b = pBraces->GetAt(k);
      if (!b) continue;
      const double L = b->dGetLength();
      // Braces that fit into one stock length stay whole. The second test keeps the divisor M -
      // 600 below above zero.
      if (L <= M || M <= 600) {
        addPiece(*b, L, 1);
        continue;
      }
      // Each full piece gains M - 600 of length. With L = 10000 and M = 4800 the step is 4200 and
      // r about 2.38, which gives two pieces of 4800 and a rest of 4200 x 0.38 = 1600. Laid with
      // overlaps of 600 they cover 4800 + 4200 + 1000 = 10000.
      const double r = L / (M - 600);
      const int n = static_cast<int>(std::floor(r));
      if (n > 0) addPiece(*b, M, n);
      const double rest = (M - 600) * (r - n);
      if (rest > 0) addPiece(*b, rest, 1);
    }
  CRIniLines bracing;
  int nPiece = 0;
  for (const auto& [key, nCount] : pieces) {
    CStringArray parts;
    CString s(key.c_str());
    // Splits the key at its semicolons. The last part finds no further one, so b becomes -1, which
    // takes the remaining text and ends the loop.
    for (int a = 0, b = 0; b >= 0; a = b + 1) {
      b = s.Find(';', a);
      parts.Add(b < 0 ? s.Mid(a) : s.Mid(a, b - a));
    }
    const double dLen = dQuoNumber(parts[2]);
    const int nType = static_cast<int>(dQuoNumber(parts[3]));
    double dSectionPrice = 0;
    // Types 6 and 7 are not looked up and keep a price of 0.
    if (nType != 6 && nType != 7 && !sKbi.IsEmpty()) {
      // Sizes are rounded to whole numbers for the price key: 25 by 100 is looked up as "25_100".
      const CString sPriceKey = CString::Formatted("%.0f_%.0f", dQuoNumber(parts[0]), dQuoNumber(parts[1]));
      CString sReason;
      if (!bParseQuoPrice(sGetIniString("Bracing", sPriceKey.c_str(), "", sKbi.c_str()), dSectionPrice, sReason)) {
        // One note per price, however many pieces take it.
        const CString sNote = "[Bracing] " + sPriceKey + ": " + sReason;
        if (std::find(m_notes.begin(), m_notes.end(), sNote) == m_notes.end()) m_notes.Add(sNote);
      }
    }
    // The second value is the length of all equal pieces together, the fifth that of a single one:
    // two pieces of 4800 give 9600 and 4800.
    bracing.emplace_back(CString::Formatted("Piece_%i", ++nPiece),
                         CString::Formatted("%s,%f,%s,%s,%s,%f", parts[3].c_str(), dLen * nCount, parts[0].c_str(),
                                            parts[1].c_str(), parts[2].c_str(), dSectionPrice));
  }
  // This counts the different entries, not the single pieces they stand for.
  bracing.emplace_back("PiecesCount", CString::Formatted("%i", nPiece));
  bracing.emplace_back("MaxLength", CString::Formatted("%f", M));
  write("Bracing", bracing);

  if (!bOk) m_sError = "the quote could not be written to " + sPath;
  return bOk;
}

void CRQuoteWriter::vWritePiecesFlag(bool bWithPieces) {
  const CString sKbi = sQuoteGeneralKbi(m_doc);
  // Without a general settings file there is nothing to update.
  if (sKbi.IsEmpty()) return;
  // The design program prices the pieces as the project holds them now.
  if (bWithPieces) {
    if (const CRPieceAr* pPieces = m_doc.pGetPieceAr()) pPieces->vWriteKbi(&m_doc, sKbi, 0);
    // Leaving here keeps the "0" below from replacing what the pieces have just written.
    return;
  }
  bWriteIniString(sKey(kIdsPiecesSection).c_str(), sKey(kIdsPiecesKey).c_str(), "0", sKbi.c_str());
}
