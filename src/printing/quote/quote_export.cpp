/*
 * Selects the trusses of a quotation, writes the quote file and tells the design program which
 * designs it covers. The trusses gathered by vCollectExportTrusses are meant for bExportQuotation,
 * which stops at the first failed write and sends its request only after the exchange files are
 * written. The other functions share the document's truss-name map: bOfferNameUpdate compares it
 * with the trusses, asks the user through the shell and rebuilds it only after an update. Both
 * sides treat the first truss of a mark as standing for all others of that mark.
 */
#include "printing/quote/quote_export.h"

#include <algorithm>
#include <vector>

#include "document/vogdoc.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "model/class_codes.h"
#include "model/obarray.h"
#include "printing/quote/quote_writer.h"
#include "truss/truss.h"

namespace {

// The design program's write mode of the exchange files: 1, 5 with only the
// visible trusses.
constexpr int kWriteAll = 1;
constexpr int kWriteVisible = 5;

// The quantity of a mark as the name map keeps it; empty when the truss keeps none.
CString sNameMapQuantity(const CRTruss& t) {
  const int n = t.nGetQuantity(true, 0);
  return n < 0 ? CString() : CString::Formatted("%d", n);
}

// The first truss of each distinct mark (compared exactly), in list order.
std::vector<CRTruss*> FirstTrussOfEachName(const CObArray& trusses) {
  // Entries that are not trusses are skipped; the order of first appearance is kept, so the marks
  // shown to the user follow the list.
  std::vector<CRTruss*> firsts;
  for (CObject* p : trusses) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t) continue;
    if (std::none_of(firsts.begin(), firsts.end(), [t](const CRTruss* q) { return q->m_sMark == t->m_sMark; }))
      firsts.push_back(t);
  }
  return firsts;
}

}  // namespace

void vGetNamesToUpdate(CVogDoc& doc, const CObArray& trusses, CStringArray& marks) {
  CMapStringToString& map = *doc.pGetTrussNameMap();
  for (CRTruss* t : FirstTrussOfEachName(trusses)) {
    CString sStored;
    const CString sKept = sNameMapQuantity(*t);
    // A stored "12" against a present 14 lists the mark. A mark stored with an empty quantity is
    // listed as soon as its truss keeps one, because "5" differs from the empty text.
    if (map.Lookup(t->m_sMark, sStored) && (sKept.IsEmpty() || sKept == sStored)) continue;
    marks.Add(t->m_sMark);
  }
}

void vRebuildNameMap(CVogDoc& doc, const CObArray& trusses) {
  CMapStringToString& map = *doc.pGetTrussNameMap();
  // Emptying first drops marks that no longer occur among the trusses.
  map.RemoveAll();
  for (CRTruss* t : FirstTrussOfEachName(trusses)) map[t->m_sMark] = sNameMapQuantity(*t);
}

bool bOfferNameUpdate(CVogDoc& doc, const CObArray& trusses, CRQuoteNameMapShell& shell) {
  CStringArray marks;
  vGetNamesToUpdate(doc, trusses, marks);
  // After a No the map stays as it was, so the same differences are found at the next call.
  if (marks.IsEmpty() || !shell.bAskUpdateNames(doc, marks)) return false;
  shell.vUpdateNames(doc, marks);
  vRebuildNameMap(doc, trusses);
  return true;
}

void vCollectExportTrusses(CVogDoc& doc, ERQuoteScope eScope, CRQuoteExportShell& shell, CObArray& out) {
  CObArray candidates;
  if (eScope == ERQuoteScope::kSelected) {
    if (doc.m_pSelection) doc.m_pSelection->vGetByCode(kClassTruss, &candidates);
  } else if (const CRTrussAr* pAll = doc.pGetAllTrusses()) {
    for (CObject* p : *pAll) candidates.Add(p);
  }
  for (CObject* p : candidates) {
    auto* t = dynamic_cast<CRTruss*>(p);
    // Only a quantity of exactly 0 excludes a truss; a negative one, meaning none is kept, passes.
    if (!t || t->nGetQuantity(true, 0) == 0 || !t->bHasKbiFile(&doc)) continue;
    if (eScope == ERQuoteScope::kVisible && !shell.bLayerVisible(doc, t->nGetLayer())) continue;
    out.Add(t);
  }
  vSortTrussesByDesignName(out);
}

void vSplitFileList(const CString& sText, CStringArray& out) {
  if (sText.Find('"') < 0) {
    if (!sText.IsEmpty()) out.Add(sText);
    return;
  }
  // Text outside the quotes is ignored: "a.pdf" "b c.pdf" in quotes gives a.pdf and b c.pdf. A
  // last quote without a partner ends the search and its text is dropped.
  for (int a = sText.Find('"'); a >= 0;) {
    const int b = sText.Find('"', a + 1);
    if (b < 0) break;
    const CString s = sText.Mid(a + 1, b - a - 1);
    if (!s.IsEmpty()) out.Add(s);
    a = sText.Find('"', b + 1);
  }
}

bool bExportQuotation(CVogDoc& doc, const CObArray& trusses, const CObArray* pRoofLines, bool bWithPieces,
                      bool bVisibleMode, const CString& sFiles, CRQuoteExportShell& shell, CString& sError) {
  if (trusses.IsEmpty()) return true;
  CRQuoteWriter writer(doc);
  writer.vSetRoofRecords(pRoofLines);
  if (!writer.bWrite(trusses)) {
    sError = writer.sGetError();
    return false;
  }
  // The flag is written even when the design program does not run.
  writer.vWritePiecesFlag(bWithPieces);
  if (!shell.bHasDesignProgram()) return true;
  CStringArray marks;
  vGetMarks(trusses, marks);
  CString sNames;
  for (const CString& sMark : marks) {
    CRTruss* pFirst = pFindTrussByMark(sMark, trusses);
    if (!pFirst) continue;
    vWriteFiles(doc, pFirst, true, bVisibleMode ? kWriteVisible : kWriteAll, false);
    // The bar goes in front of each name but the first, so two designs give A|B, and A|B|¤ with
    // pieces.
    if (!sNames.IsEmpty()) sNames += "|";
    sNames += pFirst->sGetDesignName();
  }
  // The currency sign marks a request that includes the separate pieces.
  if (bWithPieces) sNames += "|\xC2\xA4";
  shell.bSendToKbw(kKbwReqQuote, sNames, true);
  CStringArray files;
  vSplitFileList(sFiles, files);
  for (const CString& s : files) shell.vOpenDocument(s);
  return true;
}
