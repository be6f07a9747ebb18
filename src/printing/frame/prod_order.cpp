/*
 * Converts the production printout's order between stored entries and list rows, merges it with
 * the marks in scope and packs the print choices into one number. Stored groups are joined by "?"
 * and shown groups by ", ": vMergeProdOrder takes the first form and leaves the second, which
 * vProdRowsFromEntries reads, and vProdEntriesFromRows writes the first form again. A merged group
 * must go through the rows before it can be split and merged once more.
 */
#include "printing/frame/prod_order.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "model/obarray.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kProdGroupJoin = ", ";
constexpr const char* kProdStoredJoin = "?";
constexpr const char* kProdValleyMark = "*";
constexpr const char* kProdValleyDash = " - ";
// Rows per sheet add 1, 2, 4 or 8; the variant and the check boxes their bits.
constexpr int kProdFlagValleys = 16;
constexpr int kProdFlagThin = 64;
constexpr int kProdFlagSigned = 128;
constexpr int kProdFlagPaper = 256;
constexpr int kProdFlagPdf = 512;
constexpr int kProdFlagWizard = 1024;
constexpr int kProdFlagJig = 2048;
// The bits of the paper sizes: the size in 8192s, the variant (1) or (2) above it.
constexpr int kProdBitsA3 = 8192;
// Counted in 8192s, A3 adds 1 and A2 adds 2, variant (1) adds 4 and variant (2) adds 8, so A3 (2)
// is 9 x 8192 = 73728.
constexpr int kProdBitsA2 = 16384;
constexpr int kProdBitsA4One = 32768;
constexpr int kProdBitsA3One = 40960;
constexpr int kProdBitsA2One = 49152;
constexpr int kProdBitsA4Two = 65536;
constexpr int kProdBitsA3Two = 73728;
constexpr int kProdBitsA2Two = 81920;

// The pieces of one stored list merged with the scope, last entry first.
void vMergeProdList(CStringArray& list, CStringArray& scope) {
  // Going backwards keeps the indexes still to visit valid when an entry is removed.
  for (int e = list.GetSize() - 1; e >= 0; --e) {
    CStringArray pieces;
    vSplitString(list[e], kProdStoredJoin, pieces);
    std::vector<CString> kept;
    for (int p = pieces.GetSize() - 1; p >= 0; --p) {
      const int nAt = nFindStr(scope, pieces[p]);
      if (nAt < 0) continue;
      // A matched piece leaves the scope, so what remains after both lists is new.
      scope.RemoveAt(nAt);
      kept.insert(kept.begin(), pieces[p]);
    }
    if (kept.empty()) {
      list.RemoveAt(e);
      continue;
    }
    CString sJoined;
    for (size_t i = 0; i < kept.size(); ++i) sJoined += (i > 0 ? kProdGroupJoin : "") + kept[i];
    list[e] = sJoined;
  }
}

}  // namespace

void vProdRowsFromEntries(const CStringArray& entries, CRProdRows& rows) {
  rows.clear();
  for (int i = 0; i < entries.GetSize(); ++i) {
    const CString& s = entries[i];
    if (s.Left(1) != kProdValleyMark) {
      if (s.IsEmpty())
        rows.push_back({sLoadString(kIdsProdSeparator), kProdRowSeparator});
      else
        rows.push_back({s, s.Find(kProdGroupJoin) >= 0 ? kProdRowGroup : kProdRowMark});
      continue;
    }
    CStringArray parts;
    vSplitString(s.Mid(1), ";", parts);
    // A valley entry without marks gives no row.
    if (parts.GetSize() < 2) continue;
    CStringArray marks;
    for (int p = 1; p < parts.GetSize(); ++p) marks.Add(parts[p]);
    vSortStringArray(marks);
    // The first sorted mark shares the head's row: "*V1;B;A" becomes "V1 - A" followed by " - B".
    rows.push_back({parts[0] + kProdValleyDash + marks[0], kProdRowValleyHead});
    for (int m = 1; m < marks.GetSize(); ++m) rows.push_back({kProdValleyDash + marks[m], kProdRowValleyMember + m});
  }
}

void vProdEntriesFromRows(const CRProdRows& rows, CStringArray& entries) {
  entries.RemoveAll();
  for (size_t i = 0; i < rows.size(); ++i) {
    const CRProdRow& r = rows[i];
    if (r.nData == kProdRowValleyHead) {
      CStringArray parts;
      vSplitString(r.sText, kProdValleyDash, parts);
      if (parts.GetSize() < 2) continue;
      CString s = kProdValleyMark + parts[0] + ";" + parts[1];
      // Moves i over the member rows, so the outer loop goes on behind the valley.
      for (; i + 1 < rows.size() && rows[i + 1].nData >= kProdRowValleyMember; ++i) {
        CString sMark = rows[i + 1].sText;
        // Strips the leading blanks and dash, so " - B" gives "B" again.
        sMark.TrimLeft(" -");
        s += ";" + sMark;
      }
      entries.Add(s);
    } else if (r.nData == kProdRowSeparator) {
      entries.Add(CString());
    } else if (r.nData < kProdRowValleyMember) {
      // Member rows that follow no valley head match none of the branches and are left out.
      CString s = r.sText;
      s.Replace(kProdGroupJoin, kProdStoredJoin);
      entries.Add(s);
    }
  }
  while (entries.GetSize() > 0 && entries[entries.GetSize() - 1].IsEmpty()) entries.RemoveAt(entries.GetSize() - 1);
}

void vMergeProdOrder(CStringArray& first, CStringArray& second, CStringArray& scope) {
  vMergeProdList(first, scope);
  vMergeProdList(second, scope);
  // With "A?B" in first, "C" in second and A, C, D in scope, first ends as A, D and second as C.
  first.Append(scope);
  scope.RemoveAll();
}

void vGetOrderLists(const CVogDoc& doc, CStringArray& first, CStringArray& second, bool bValleys) {
  // The first index keeps the orders with and without valleys apart, the second picks the list.
  first.Copy(doc.m_asProdOrder[bValleys ? 1 : 0][0]);
  second.Copy(doc.m_asProdOrder[bValleys ? 1 : 0][1]);
}

void vSetOrderLists(CVogDoc& doc, const CStringArray& first, const CStringArray& second, bool bValleys) {
  doc.m_asProdOrder[bValleys ? 1 : 0][0].Copy(first);
  doc.m_asProdOrder[bValleys ? 1 : 0][1].Copy(second);
}

const std::vector<CRProdPaper>& ProdPapers() {
  // Built on the first call and then shared, so the returned reference stays valid. The variants
  // have negative codes, which keeps them apart from the plain sizes.
  static const std::vector<CRProdPaper> papers = {
      {9, "A4", 0},
      {8, "A3", kProdBitsA3},
      {66, "A2", kProdBitsA2},
      {-3, "A4 (1)", kProdBitsA4One},
      {-2, "A3 (1)", kProdBitsA3One},
      {-1, "A2 (1)", kProdBitsA2One},
      {-6, "A4 (2)", kProdBitsA4Two},
      {-5, "A3 (2)", kProdBitsA3Two},
      {-4, "A2 (2)", kProdBitsA2Two},
  };
  return papers;
}

int nProdPaperBits(int nCode) {
  for (const CRProdPaper& p : ProdPapers())
    if (p.nCode == nCode) return p.nBits;
  // An unknown code gives 0, the same bits as plain A4.
  return 0;
}

int nProdPrintFlags(const CRProdFlagChoices& c) {
  // The clamp keeps the shift within 0 to 3: 3 rows give 4, while 0 gives 1 and 9 gives 8.
  int n = 1 << (std::clamp(c.nRowsPerSheet, 1, 4) - 1);
  if (c.bValleys) n += kProdFlagValleys;
  if (c.bThin) n += kProdFlagThin;
  if (c.bSigned) n += kProdFlagSigned;
  if (c.bPaper) n += kProdFlagPaper;
  if (c.bPdf) n += kProdFlagPdf;
  if (c.bWizard) n += kProdFlagWizard;
  if (c.bJigFiles) n += kProdFlagJig;
  // Adding works like setting bits, because no two choices share one: 3 rows, valleys, PDF and A3
  // give 4 + 16 + 512 + 8192 = 8724.
  return n + nProdPaperBits(c.nPaperCode);
}
