/*
 * Builds the plain-text lists about trusses: stock of infill members, counts per mark, joists and
 * scabs. The data comes from two places, the truss's own dimension records and the "GEO_KBW"
 * section of its exchange file. Lists with columns of variable width run in two passes: the first
 * finds the widest text of each column, the second formats the lines with templates made from
 * those widths. Grouping works on neighbours throughout, so each list sorts its texts or trusses
 * before it merges equal ones.
 */
#include "printing/frame/truss_list_texts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/joist_data.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/string_ids.h"
#include "printing/frame/frame_form.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kTrussListLineEnd = "\r\n";
// Exchange-file section and keys of the design results.
constexpr const char* kTrussListGeoSection = "GEO_KBW";
constexpr int kTrussListKbiText = 80;
// The truss types the lists look at.
constexpr short kListMainRafter = kMainTypeRafter;
constexpr short kListMainJoist = kMainTypeBeam;
constexpr short kListMainMember = kMainTypeInfill;
constexpr short kListMainFloor = kMainTypeJoist;
constexpr short kListSubLength = 18;
constexpr short kListSubHeight = 15;
constexpr short kListLastSub = 18;
// The dimension kind and group giving the height of members of sub-type 15.
constexpr int kListHeightKind = 14;
constexpr int kListHeightGroup = 4;
// The section code of profiled members.
constexpr int kListProfiledSection = 6;

const CRDimensions* pListDimensions(const CRTruss& t) {
  // Null when the truss holds no dimension object of this type; the helpers below turn that into
  // an empty text or 0.
  return dynamic_cast<const CRDimensions*>(t.m_Dimensions.pGet());
}

// The records of a truss's dimension list, null without any.
const CRDimensions* pListDimRecords(const CRTruss& t) {
  // A non-null result has at least one record, so callers may read GetAt(0) without a further
  // check.
  const CRDimensions* p = pListDimensions(t);
  return p && p->nGetCount() > 0 ? p : nullptr;
}

// The dimension kinds that apply: the explicit form's kinds of its records,
// the default form's fixed order (some kinds under the UK codes only).
void vListApplicableKinds(const CVogDoc& doc, const CRTruss& t, std::vector<int>& kinds) {
  kinds.clear();
  const CRDimensions* pDims = pListDimensions(t);
  if (!pDims) return;
  if (!pDims->bIsDefaultForm()) {
    for (int i = 0; i < pDims->nGetCount(); ++i) kinds.push_back(pDims->GetAt(i).m_nKind);
    return;
  }
  const bool bUk = bIsUkCode(doc.m_nDesignCode);
  static const int kDefaultOrder[] = {0,  1,  25, 2,  4,  3,  30, 31, 32, 5,  6,  7,  8,  9,  12, 13,
                                      14, 15, 16, 17, 18, 19, 38, 10, 20, 11, 21, 22, 23, 24, 26, 41,
                                      42, 27, 28, 29, 33, 34, 39, 40, 35, 36, 37, 43, 44, 45, 46, 47};
  for (int k : kDefaultOrder) {
    if (!bUk && (k == 12 || (k >= 16 && k <= 19))) continue;
    kinds.push_back(k);
  }
}

// The quality text (text 2) and the profile text (text 3) of a kind's record.
CString sListQuality(const CRTruss& t, int nKind) {
  const CRDimensions* p = pListDimensions(t);
  return p ? p->sGetText2(nKind) : CString();
}
CString sListProfile(const CRTruss& t, int nKind) {
  const CRDimensions* p = pListDimensions(t);
  return p ? p->sGetText3(nKind) : CString();
}
int nListDimValue(const CRTruss& t, int nKind) {
  const CRDimensions* p = pListDimensions(t);
  return p ? p->nGetValue(nKind) : 0;
}

CString sListKbiText(CVogDoc& doc, const CRTruss& t, const char* pszKey) {
  return CRKbiFile(t.sGetKbiPath(&doc)).sReadText(kTrussListGeoSection, pszKey, kTrussListKbiText);
}

std::vector<CRTruss*> ListTrusses(const CObArray& trusses) {
  std::vector<CRTruss*> out;
  // Objects that are not trusses, and null pointers, are left out here, so the lists need no check
  // of their own.
  for (CObject* p : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
  return out;
}

void vListWiden(int& n, const CString& s) { n = std::max(n, s.GetLength()); }

// A column format made from its template and its width ("%%-%is" and 5 give "%-5s").
CString sListColumn(const char* pszTemplate, int nWidth) { return CString::Formatted(pszTemplate, nWidth); }

// The head and tail that switch a page-frame field to a fixed-pitch face and back.
CString sListForFrame(const CVogDoc& doc, const CString& sBody) {
  const int nSize = doc.nGetCommonShort(kCommonShortFrameTextSize);
  return CString::Formatted("[Courier New,%i]", nSize) + kTrussListLineEnd + sBody + kTrussListLineEnd +
         CString::Formatted("[%s,%i]", doc.sGetCommonString(kCommonTextFrameFont).c_str(), nSize);
}

// "4800, 4800, 6000" as "2x4800,6000".
CString sRunLengthStock(const CStringArray& sorted) {
  CString sCell, c;
  int n = 0;
  for (int i = 0; i < sorted.GetSize(); ++i) {
    // Only neighbours merge, compared without regard to case, so the caller has to sort first. A
    // run is written when the text changes, and the last one after the loop, without a comma.
    const CString& s = sorted[i];
    if (c.IsEmpty()) c = s;
    if (s.CompareNoCase(c) != 0) {
      sCell += n < 2 ? CString::Formatted("%s,", c.c_str()) : CString::Formatted("%ix%s,", n, c.c_str());
      c = s;
      n = 0;
    }
    ++n;
  }
  sCell += n > 1 ? CString::Formatted("%ix%s", n, c.c_str()) : c;
  return sCell;
}

// The pieces a basic truss stands for within its mark, -1 for a negative quantity.
int nListMarkPieceCount(const CRTruss& t) {
  const int q = t.nGetQuantity(true);
  if (q < 0) return -1;
  // At least one ply, which also keeps the division from failing on 0. The division drops a
  // remainder: 7 with 2 plies gives 3.
  const int p = std::max<int>(t.m_nPlies, 1);
  return q / p;
}

// The height of a floor joist: its first dimension record's value.
double dListDimHeight(const CRTruss& t) {
  const CRDimensions* p = pListDimRecords(t);
  // Without records the height is 0, which makes the count list fall back to its line without a
  // cross-section.
  return p ? p->GetAt(0).m_nValue : 0.0;
}

}  // namespace

CString sGetStockText(CVogDoc& doc, const CRTruss& t) {
  CRKbiFile file(t.sGetKbiPath(&doc));
  // Members of sub-type 18 have their length as stock text. For the others an empty entry reads
  // "0", a single piece comes back as it stands, and "2400,3600" becomes "(2400+3600)".
  if (t.m_nMainType == kListMainMember && t.m_nSubType == kListSubLength)
    return file.sReadText(kTrussListGeoSection, "Length", kTrussListKbiText);
  CString s = file.sReadText(kTrussListGeoSection, "Stock", kTrussListKbiText);
  if (s.IsEmpty()) s = "0";
  if (s.Find(',') < 0) return s;
  CStringArray pieces;
  vSplitString(s, ",", pieces);
  CString sJoined;
  for (int i = 0; i < pieces.GetSize(); ++i) sJoined += pieces[i] + "+";
  // The loop puts a plus after each piece, the last one included; it has to go before the bracket
  // closes.
  sJoined.TrimRight('+');
  return "(" + sJoined + ")";
}

// Takes from the stock only the pieces marked with the given kind. "4800:1,3600:2,2400:1" gives
// "(4800+2400)" for kind 1 and "3600" for kind 2.
CString sGetStockTextOfKind(CVogDoc& doc, const CRTruss& t, int nKind) {
  CRKbiFile file(t.sGetKbiPath(&doc));
  if (t.m_nMainType == kListMainMember && t.m_nSubType == kListSubLength)
    return file.sReadText(kTrussListGeoSection, "Length", kTrussListKbiText);
  CString s = file.sReadText(kTrussListGeoSection, "Stock", kTrussListKbiText);
  if (s.IsEmpty()) s = "0";
  CStringArray pieces;
  vSplitString(s, ",", pieces);
  CString sJoined;
  int nMatched = 0;
  for (int i = 0; i < pieces.GetSize(); ++i) {
    CStringArray parts;
    vSplitString(pieces[i], ":", parts);
    // A piece that isn't exactly "length:kind" belongs to no kind here. The "0" put in for a
    // missing stock is such a piece, so the result is then empty, unlike in sGetStockText.
    if (parts.GetSize() != 2 || std::atoi(parts[1].c_str()) != nKind) continue;
    sJoined += parts[0] + "+";
    ++nMatched;
  }
  sJoined.TrimRight('+');
  return nMatched > 1 ? "(" + sJoined + ")" : sJoined;
}

// Sorts the texts by total length through a parallel list of keys; the texts themselves stay as
// they are.
void vSortStockTexts(CStringArray& texts) {
  CStringArray keys;
  for (int i = 0; i < texts.GetSize(); ++i) {
    CString s = texts[i];
    int nTotal = 0;
    int nCombined = 0;
    if (s.Find('+') >= 0) {
      // The brackets must go first: atoi stops at "(" and would count the first piece as 0.
      s.TrimLeft('(');
      s.TrimRight(')');
      CStringArray pieces;
      vSplitString(s, "+", pieces);
      for (int j = 0; j < pieces.GetSize(); ++j) nTotal += std::atoi(pieces[j].c_str());
      nCombined = 1;
    } else {
      nTotal = std::atoi(s.c_str());
    }
    // Zeros in front make the text order match the number order, and the last digit puts a single
    // piece before a combination of the same total: "4800" has key 00000048000, "(2400+2400)" has
    // 00000048001. Combinations with equal totals share a key.
    keys.Add(CString::Formatted("%010i%i", nTotal, nCombined));
  }
  vSortStringPairs(texts, keys);
}

bool bTrussHasScab(CVogDoc& doc, const CRTruss& t) {
  // The chords are read only after loading; a truss whose members can't be loaded counts as having
  // no scab.
  if (!t.bLoadMembers(&doc)) return false;
  for (const auto& pChord : t.m_aChords) {
    if (!pChord || pChord->m_nType == 15 || pChord->m_nType == 20 || pChord->m_nSection == 7) continue;
    // A shape without points has no first point to read, so it is passed over before the test
    // below.
    if (pChord->m_polyShape.nGetCount() == 0) continue;
    // A chord counts as a scab when its shape starts more than 1 away from the zero line, on
    // either side; exactly 1 is not enough.
    if (std::abs(pChord->m_polyShape.pntGetAt(0).y) > 1) return true;
  }
  return false;
}

bool bAnyOfMainType5(const CObArray& trusses) {
  for (CRTruss* t : ListTrusses(trusses))
    if (t->m_nMainType == kListMainMember) return true;
  return false;
}

// A list without trusses gives true, so callers that need at least one member must also ask
// bAnyOfMainType5.
bool bAllOfMainType5(const CObArray& trusses) {
  for (CRTruss* t : ListTrusses(trusses))
    if (t->m_nMainType != kListMainMember) return false;
  return true;
}

// The trusses a joist list has a line for: main type 2 sub-type 0 by their
// first applicable kind's profile (none: not profiled), then the other kind
// of joists (sub-type 1 when profiled, the rafters otherwise).
void vGetJoistListCandidates(CVogDoc& doc, const CObArray& trusses, bool bProfiled, CObArray& out) {
  for (CRTruss* t : ListTrusses(trusses)) {
    if (t->m_nMainType != kListMainJoist || t->m_nSubType != 0) continue;
    std::vector<int> kinds;
    vListApplicableKinds(doc, *t, kinds);
    // Only the first applicable kind decides, even if later kinds have a profile text. A joist
    // without kinds counts as not profiled.
    const bool bProfile = !kinds.empty() && !sListProfile(*t, kinds.front()).IsEmpty();
    if (bProfiled == bProfile) out.Add(t);
  }
  // A second pass over the same trusses, so the joists of sub-type 0 stand ahead of the others in
  // the result.
  for (CRTruss* t : ListTrusses(trusses)) {
    const bool bOther =
        bProfiled ? (t->m_nMainType == kListMainJoist && t->m_nSubType == 1) : t->m_nMainType == kListMainRafter;
    if (bOther) out.Add(t);
  }
}

bool bHasJoistListEntries(CVogDoc& doc, const CObArray& trusses, bool bWithProfile) {
  // The command is there whenever its list has lines: every candidate is one.
  CObArray candidates;
  // The same selection that sGetJoistList starts from; a change to the candidates therefore
  // affects command and list alike.
  vGetJoistListCandidates(doc, trusses, bWithProfile, candidates);
  return !candidates.IsEmpty();
}

// Goes through the sub-types one by one, collects a section text and a stock text per ply, sorts
// the pairs by section and writes one line for each distinct section. With bWithoutStock the last
// column stays empty.
CString sGetMemberStockList(CVogDoc& doc, const CObArray& trusses, bool bWithoutStock) {
  std::vector<CRTruss*> members;
  for (CRTruss* t : ListTrusses(trusses))
    if (t->m_nMainType == kListMainMember) members.push_back(t);
  const CRFormats* pFormats = doc.pGetFormats();
  CString sText;
  for (short s = 0; s <= kListLastSub; ++s) {
    // Members of sub-type 15 are not listed here; sGetTrussCountList gives them with their
    // cross-section.
    if (s == kListSubHeight) continue;
    CStringArray sections, stocks;
    for (CRTruss* t : members) {
      if (t->m_nSubType != s) continue;
      std::vector<int> kinds;
      vListApplicableKinds(doc, *t, kinds);
      const bool bFile = t->bHasKbiFile(&doc);
      if (!bFile) {
        const int nType = t->nGetTypeIndex(&doc);
        // Without an exchange file the kinds are narrowed to those that apply to the truss type.
        // The sections are still listed, with empty stock texts.
        std::erase_if(kinds, [&](int k) { return !bKindAppliesToType(&doc, k, nType, -1, false); });
      }
      for (int k : kinds) {
        const CString sSection = CString::Formatted("%3.0fx%-3i %-5s", t->dGetThickness(), nListDimValue(*t, k),
                                                    sListQuality(*t, k).c_str());
        CString sStock;
        // With a single kind the whole stock belongs to it, so no kind marks are needed; with
        // several, each kind picks its own pieces.
        if (bFile) sStock = kinds.size() == 1 ? sGetStockText(doc, *t) : sGetStockTextOfKind(doc, *t, k);
        // Each ply needs its own piece: a member of 2 plies and stock 4800 adds two entries and
        // shows as "2x4800". The two arrays must grow together, since the sort below pairs them by
        // index.
        for (int p = 0; p < t->m_nPlies; ++p) {
          sections.Add(sSection);
          stocks.Add(sStock);
        }
      }
    }
    if (sections.GetSize() == 0) continue;
    CStringArray keys;
    keys.Copy(sections);
    // Sorting moves keys and stocks together, so keys[i] and stocks[i] still belong to each other.
    // The array sections keeps its old order and must not be used with stocks from here on.
    vSortStringPairs(stocks, keys);
    const CString sTypeName = pFormats ? pFormats->sGetName(kListMainMember, s) : CString();
    bool bFirst = true;
    for (int i = 0; i < keys.GetSize();) {
      int j = i;
      CStringArray group;
      // The first comparison is of keys[i] with itself, so each group has at least one entry and
      // the outer loop always moves on.
      for (; j < keys.GetSize() && keys[j].CompareNoCase(keys[i]) == 0; ++j) group.Add(stocks[j]);
      CString sCell;
      if (!bWithoutStock) {
        // Sorting comes before sRunLengthStock because that merges only equal neighbours.
        vSortStrings(group);
        vSortStockTexts(group);
        sCell = sRunLengthStock(group);
      }
      sText +=
          CString::Formatted("%-11s%-11s%s", (bFirst ? sTypeName : CString()).c_str(), keys[i].c_str(), sCell.c_str()) +
          kTrussListLineEnd;
      // The type name stands on the first line of its sub-type only; the lines below leave that
      // column blank.
      bFirst = false;
      i = j;
    }
  }
  return sText;
}

// Sorts a copy of the list by design name, so the caller's order is kept, and then writes one line
// for each run of neighbours with the same mark.
CString sGetTrussCountList(CVogDoc& doc, const CObArray& trusses, bool bWithSizes) {
  CObArray sorted;
  sorted.Copy(trusses);
  vSortTrussesByDesignName(sorted);
  const bool bUk = bIsUkCode(doc.m_nDesignCode);
  std::vector<CRTruss*> taking;
  // Under a UK code infill members other than sub-type 15 are left out.
  for (CRTruss* t : ListTrusses(sorted))
    if (!(bUk && t->m_nMainType == kListMainMember && t->m_nSubType != kListSubHeight)) taking.push_back(t);
  int w = 0;
  // The mark column needs its final width before the first line is written.
  for (CRTruss* t : taking) vListWiden(w, t->m_sMark);
  CString sText;
  for (size_t i = 0; i < taking.size();) {
    const CRTruss& first = *taking[i];
    double L = 0, H = 0, T = 0;
    if (first.m_nMainType == kListMainRafter) {
      const CString sHeight = sListKbiText(doc, first, "Height");
      // -1 stands for a height missing from the exchange file and selects the line with a dash
      // below. It is assigned, not calculated, so the exact comparison there holds.
      L = sHeight.IsEmpty() ? -1 : std::atof(sHeight.c_str());
    } else {
      L = first.dGetLength2D();
    }
    if (first.m_nMainType == kListMainMember && first.m_nSubType == kListSubHeight) {
      const CRDimensions* pDims = pListDimensions(first);
      // With design status the largest value of dimension group 4 counts, without it the value of
      // kind 14. No dimensions give 0.
      H = !pDims                     ? 0
          : first.bHasDesignStatus() ? pDims->nGetMaxValue(kListHeightGroup)
                                     : pDims->nGetValue(kListHeightKind);
      T = first.dGetThickness();
    } else if (first.m_nMainType == kListMainFloor) {
      H = dListDimHeight(first);
      T = first.dGetThickness();
    }
    // Each entry is one piece and its value is that piece's number of plies, so two trusses of 2
    // plies give 2, 2.
    std::vector<int> entries;
    size_t j = i;
    for (; j < taking.size() && taking[j]->m_sMark.CompareNoCase(first.m_sMark) == 0; ++j) {
      const CRTruss& t = *taking[j];
      const int p = std::max<int>(t.m_nPlies, 1);
      if (!t.bIsBasic()) {
        entries.push_back(p);
      } else if (t.m_sMark.Compare(t.sGetDesignName()) == 0) {
        // A basic truss whose mark equals its design name keeps the remainder as single plies:
        // quantity 7 with 2 plies adds three entries of 2 and one of 1. The lower limit of 0
        // matters because a negative number would turn into a huge size_t.
        const int q = std::max(t.nGetQuantity(true), 0);
        entries.insert(entries.end(), static_cast<size_t>(q / p), p);
        entries.insert(entries.end(), static_cast<size_t>(q - (q / p) * p), 1);
      } else {
        // Here the remainder is dropped, so 7 with 2 plies adds just three entries of 2. The -1
        // for a negative quantity must not reach the cast, hence the test.
        const int n = nListMarkPieceCount(t);
        if (n > 0) entries.insert(entries.end(), static_cast<size_t>(n), p);
      }
    }
    std::sort(entries.begin(), entries.end());
    // After sorting, the first and last entries are the smallest and the largest, so both being 1
    // means every piece has one ply. Entries 1, 1, 2 take the wording with plies, as two of 1 and
    // one of 2.
    const bool bSingle = !entries.empty() && entries.front() == 1 && entries.back() == 1;
    CString sCounts;
    for (size_t k = 0; k < entries.size();) {
      size_t m = k;
      while (m < entries.size() && entries[m] == entries[k]) ++m;
      CString sRun;
      sRun.Format(bSingle ? kIdsCountListSinglePly : kIdsCountListPlies, static_cast<int>(m - k), entries[k]);
      if (!sCounts.IsEmpty()) sCounts += ", ";
      sCounts += sRun;
      k = m;
    }
    const CString sMark = first.m_sMark;
    if (!bWithSizes) {
      sText += CString::Formatted(sListColumn("%%-%is - %%s\r\n", w).c_str(), sMark.c_str(), sCounts.c_str());
    } else if (H != 0) {
      // H is set only for members of sub-type 15 and floor joists, so just these show thickness,
      // height and length.
      sText += CString::Formatted(sListColumn("%%-%is  %%3.0f x %%3.0f x %%4.0f   %%s\r\n", w).c_str(), sMark.c_str(),
                                  T, H, L, sCounts.c_str());
    } else if (L == -1) {
      sText += CString::Formatted(sListColumn("%%-%is -         - %%s\r\n", w).c_str(), sMark.c_str(), sCounts.c_str());
    } else {
      sText += CString::Formatted(sListColumn("%%-%is - %%-4.0f mm - %%s\r\n", w).c_str(), sMark.c_str(), L,
                                  sCounts.c_str());
    }
    i = j;
  }
  return sText;
}

// Writes one line per mark, with data of the one truss found for it. The first loop reads the data
// and measures the columns, the second formats; a column added to one must be measured in the
// other.
CString sGetJoistList(CVogDoc& doc, const CObArray& trusses, bool bProfiled, bool bWithLength, bool bForFrame) {
  CString sUnit;
  if (bForFrame)
    bGetFrameCaptionEx("QFT_COUNT", doc.sGetLanguageFilePath(), sUnit);
  else
    sUnit = sLoadString(IDS_LIST_COUNT_UNIT);
  CObArray candidates;
  vGetJoistListCandidates(doc, trusses, bProfiled, candidates);
  bool bQuantity = false;
  int wq = 0;
  for (CRTruss* t : ListTrusses(candidates)) {
    // One candidate with a quantity above 1 is enough to give every line the quantity column, so
    // the columns stay aligned.
    bQuantity = bQuantity || t->nGetQuantity(false) > 1;
    vListWiden(wq, CString::Formatted("%i", t->nGetQuantity(false)));
  }
  CStringArray marks;
  vGetMarks(candidates, marks);
  vSortStringArray(marks);
  int wm = 0, wt = 0, wl = 0, wq2 = 0, wh = 0, wp = 0;
  struct CJoistRow {
    CRTruss* pTruss = nullptr;
    bool bD = false;
    bool bR = false;
    std::map<std::string, CString> joist;
    CString sLength;
  };
  std::vector<CJoistRow> rows;
  for (int i = 0; i < marks.GetSize(); ++i) {
    vListWiden(wm, marks[i]);
    CJoistRow row;
    row.pTruss = pFindTrussByMark(marks[i], candidates);
    // A mark without a truss among the candidates gets no line; every row kept has a valid truss
    // pointer.
    if (!row.pTruss) continue;
    const CRTruss& t = *row.pTruss;
    // Without design status nothing more is read, and the line ends after mark and quantity.
    if (t.bHasDesignStatus()) {
      vListWiden(wt, CString::Formatted("%i", static_cast<int>(t.dGetThickness())));
      row.sLength = sListKbiText(doc, t, t.m_nMainType == kListMainRafter ? "Height" : "Length");
      vListWiden(wl, row.sLength);
      // The truss's own records come first; the joist data of the exchange file is read only when
      // there are none.
      if (const CRDimensions* pDims = pListDimRecords(t)) {
        row.bD = true;
        const int k = pDims->GetAt(0).m_nKind;
        vListWiden(wq2, sListQuality(t, k));
        vListWiden(wh, CString::Formatted("%i", pDims->nGetValue(k)));
        vListWiden(wp, sListProfile(t, k));
      } else if (bReadJoistData(t.sGetKbiPath(&doc), row.joist)) {
        vListWiden(wq2, row.joist["quality"]);
        vListWiden(wh, row.joist["height"]);
        vListWiden(wp, row.joist["profile"]);
      }
      // bD says the values come from the records, bR that there are values at all. Reading a
      // missing key with [] adds it to the map, so after a successful read the map is never empty
      // and bR is true even if all three texts are blank.
      row.bR = row.bD || !row.joist.empty();
    }
    rows.push_back(std::move(row));
  }
  const CString fMark = sListColumn("%%-%is", wm);
  const CString fQuantity = sListColumn(" %%%ii ", wq) + sUnit;
  const CString fQuality = sListColumn(" %%-%is", wq2);
  const CString fThickness = sListColumn(" %%%i.0f", wt);
  const CString fThicknessBlank = sListColumn(" %%%is", wt);
  const CString fHeight = sListColumn(" %%%ii", wh);
  const CString fHeightText = sListColumn(" %%%is", wh);
  const CString fProfile = sListColumn(" %%-%is", wp);
  const CString fLength = sListColumn(" %%%i.0f mm", wl);
  // The two bytes are the UTF-8 form of the diameter sign, one character wide. The column fills
  // the room of thickness, " x" and height together: with widths 2 and 3 those take 3 + 2 + 4 = 9
  // characters, and the diameter 3 + 6 = 9.
  const CString fDiameter = sListColumn(" \xC3\xB8 %%-%ii", wh + wt + 1);
  const CString fDiameterText = sListColumn("   %%-%is", wh + wt + 1);
  CStringArray lines;
  for (CJoistRow& row : rows) {
    const CRTruss& t = *row.pTruss;
    CString s = CString::Formatted(fMark.c_str(), t.m_sMark.c_str());
    if (bQuantity) s += CString::Formatted(fQuantity.c_str(), t.nGetQuantity(false));
    if (t.bHasDesignStatus()) {
      // True when the first chord has section code 6; such a joist shows a diameter in place of
      // thickness and height.
      const bool K = t.bLoadMembers(&doc) && !t.m_aChords.empty() && t.m_aChords.front() &&
                     t.m_aChords.front()->nGetSectionCode() == kListProfiledSection;
      // bD was set only with at least one record present, so the first record can be read here; 0
      // is a filler that isn't used otherwise.
      const int k = row.bD ? pListDimRecords(t)->GetAt(0).m_nKind : 0;
      if (K) {
        if (row.bD)
          s += CString::Formatted(fDiameter.c_str(), nListDimValue(t, k));
        else if (row.bR)
          s += CString::Formatted(sListColumn(" \xC3\xB8 %%-%is", wh + wt + 1).c_str(), row.joist["height"].c_str());
        else
          s += CString::Formatted(fDiameterText.c_str(), "");
      }
      if (!bProfiled && !K) {
        if (row.bR)
          s += CString::Formatted(fThickness.c_str(), t.dGetThickness());
        else
          s += CString::Formatted(fThicknessBlank.c_str(), "");
      }
      // Both branches write the same columns in the same order, first from the joist data and then
      // from the records, so lines from either source line up.
      if (!row.bD) {
        if (bProfiled)
          s += CString::Formatted(fProfile.c_str(), row.joist["profile"].c_str());
        else if (!K)
          s += (row.bR ? " x" : "  ") + CString::Formatted(fHeightText.c_str(), row.joist["height"].c_str());
        s += CString::Formatted(fQuality.c_str(), row.joist["quality"].c_str());
      } else {
        if (bProfiled)
          s += CString::Formatted(fProfile.c_str(), sListProfile(t, k).c_str());
        else if (!K)
          s += " x" + CString::Formatted(fHeight.c_str(), nListDimValue(t, k));
        s += CString::Formatted(fQuality.c_str(), sListQuality(t, k).c_str());
      }
      // A length that was not found leaves the column out instead of showing 0 mm.
      if (bWithLength && !row.sLength.IsEmpty())
        s += CString::Formatted(fLength.c_str(), std::atof(row.sLength.c_str()));
    }
    lines.Add(s);
  }
  CString sText;
  for (int i = 0; i < lines.GetSize(); ++i) {
    if (i > 0) sText += kTrussListLineEnd;
    sText += lines[i];
  }
  // An empty list stays empty, so no font switches are put around nothing. For the page frame
  // sListForFrame adds the line ends itself; otherwise the last line gets one here.
  if (sText.IsEmpty()) return sText;
  return bForFrame ? sListForFrame(doc, sText) : sText + kTrussListLineEnd;
}

CString sGetScabList(CVogDoc& doc, const CObArray& trusses, const CStringArray* pListOrder, bool bWithHeading) {
  CStringArray names;
  for (CRTruss* t : ListTrusses(trusses)) {
    if (!bTrussHasScab(doc, *t)) continue;
    // Several trusses can share a design name; each name is listed once, in the order of first
    // appearance unless a reference order is given.
    if (nFindStr(names, t->sGetDesignName()) < 0) names.Add(t->sGetDesignName());
  }
  if (pListOrder) vSortByReference(names, *pListOrder);
  CString sHeading;
  if (bWithHeading) bGetFrameCaptionEx("QFT_SCAB_LIST", doc.sGetLanguageFilePath(), sHeading);
  // The line end follows even without a heading, so the text then starts with an empty line.
  // Without scabs only this first line is returned, not an empty text.
  CString sText = sHeading + kTrussListLineEnd;
  for (int i = 0; i < names.GetSize(); ++i) {
    if (i > 0) sText += ", ";
    sText += names[i];
  }
  if (names.GetSize() > 0) sText += kTrussListLineEnd;
  return sText;
}
