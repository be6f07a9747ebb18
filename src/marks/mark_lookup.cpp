/*
 * Searches here scan an array of trusses from the front, so where several trusses share a mark or
 * name the first one answers. Listing functions add to the caller's array and check what it
 * already holds, which lets several calls build one list without repeats. Sorting computes a
 * natural key per element once, orders the indexes by key and then rearranges the elements. The
 * selection counts first fetch the selected trusses from the document and then count over that
 * array.
 */
#include "marks/mark_lookup.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "document/vogdoc.h"
#include "marks/exchange_order.h"
#include "marks/mark_parts.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "truss/truss_small_ops.h"
#include "util/format.h"

namespace {

CRTruss* TrussAt(const CObArray& trusses, int i) { return static_cast<CRTruss*>(trusses.GetAt(i)); }

bool bSameNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// Selection by exchange on precomputed keys: a later element whose key is
// strictly smaller takes position i. Equal keys move only when an exchange
// moves them; the exchanges are found through a tree (ExchangeOrder).
template <typename Array>
void vSortByKeysExchange(std::vector<CString>& keys, Array& items) {
  // Elements beyond the shorter of the two lists keep their places.
  const int n = std::min(items.GetSize(), static_cast<int>(keys.size()));
  const std::vector<int> order = ExchangeOrder(
      n, [&keys](int a, int b) { return keys[static_cast<size_t>(a)].Compare(keys[static_cast<size_t>(b)]) < 0; });
  // The new order is built in copies first, since writing in place would overwrite elements still
  // to be read. An order of 2, 0, 1 turns a, b, c into c, a, b.
  std::vector<CString> sortedKeys;
  std::vector<std::remove_reference_t<decltype(items[0])>> sorted;
  sortedKeys.reserve(static_cast<size_t>(n));
  sorted.reserve(static_cast<size_t>(n));
  for (const int i : order) {
    sortedKeys.push_back(keys[static_cast<size_t>(i)]);
    sorted.push_back(items[i]);
  }
  for (int i = 0; i < n; ++i) {
    keys[static_cast<size_t>(i)] = sortedKeys[static_cast<size_t>(i)];
    items[i] = sorted[static_cast<size_t>(i)];
  }
}

// The same order in n log n time. Distinct keys have one order whatever the
// sort; equal keys (two marks whose digits pad alike) keep the order the
// exchange gives them, so those lists are left to it.
template <typename Array>
void vSortByKeys(std::vector<CString>& keys, Array& items) {
  const size_t n = static_cast<size_t>(items.GetSize());
  if (keys.size() != n) return vSortByKeysExchange(keys, items);
  // std::string's < also compares what follows a NUL character, so keys holding one are left to
  // the order that Compare gives.
  for (const CString& k : keys)
    if (k.str().find('\0') != std::string::npos) return vSortByKeysExchange(keys, items);
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].str() < keys[b].str(); });
  // After sorting, equal keys are neighbours, so one pass finds them; A2 and A02 both have the key
  // A002. Only indexes have moved so far, so the exchange sort still starts from the caller's
  // original order, on which its result for equal keys depends.
  for (size_t i = 1; i < n; ++i)
    if (keys[order[i - 1]].str() == keys[order[i]].str()) return vSortByKeysExchange(keys, items);
  std::vector<std::remove_reference_t<decltype(items[0])>> sorted;
  sorted.reserve(n);
  for (size_t i : order) sorted.push_back(items[static_cast<int>(i)]);
  // The keys are not rearranged on this path, unlike in the exchange sort, so a caller must not
  // pair them with the items afterwards.
  for (size_t i = 0; i < n; ++i) items[static_cast<int>(i)] = sorted[i];
}

}  // namespace

// A2B10 becomes A002B010. Three digits keep numbers up to 999 in numeric order under a plain text
// comparison.
CString sNaturalKey(const CString& sText) { return sPadDigits(sText, 3, '0'); }

std::string sFolded(const CString& sText) {
  CString s = sText;
  s.MakeLower();
  return s.str();
}

void vGetMarks(const CObArray& trusses, CStringArray& marks) {
  // Folded marks in a set: a project of many marks is listed in linear time.
  std::unordered_set<std::string> seen;
  // Marks from earlier calls count as seen, so that they are not added again.
  for (const CString& s : marks) seen.insert(sFolded(s));
  for (CObject* p : trusses) {
    if (!p) continue;
    const CString& sMark = static_cast<CRTruss*>(p)->m_sMark;
    // The insertion succeeds just for a folded mark not met before: T1, t1, T2 yields T1, T2.
    if (seen.insert(sFolded(sMark)).second) marks.Add(sMark);
  }
}

void vGetTrussesByMark(const CObArray& trusses, const CString& sMark, CObArray& out) {
  for (CObject* p : trusses)
    if (p && bSameNoCase(static_cast<CRTruss*>(p)->m_sMark, sMark)) out.Add(p);
}

void vRemoveTrussesByMark(CObArray& trusses, const CString& sMark) {
  // Going backwards matters because a removal moves the later elements down by one; a forward scan
  // would skip the element after each removed one.
  for (int i = trusses.GetSize() - 1; i >= 0; --i)
    if (trusses[i] && bSameNoCase(TrussAt(trusses, i)->m_sMark, sMark)) trusses.RemoveAt(i);
}

CRTruss* pFindTrussByMark(const CString& sText, const CObArray& trusses, short nGroup, bool bDesignName) {
  for (CObject* p : trusses) {
    if (!p) continue;
    auto* t = static_cast<CRTruss*>(p);
    if (!bSameNoCase(bDesignName ? t->m_sDesignName : t->m_sMark, sText)) continue;
    // Group 0 cannot be asked for here, because 0 turns the test off; pFindTrussByMarkInGroup
    // compares it like any other group.
    if (nGroup > 0 && t->m_nGroup != nGroup) continue;
    return t;
  }
  return nullptr;
}

CRTruss* pFindTrussByMarkInGroup(CVogDoc& doc, const CString& sMark, short nGroup) {
  for (CObject* p : *doc.pGetTrussAr()) {
    auto* t = static_cast<CRTruss*>(p);
    if (t && bSameNoCase(t->m_sMark, sMark) && t->m_nGroup == nGroup) return t;
  }
  return nullptr;
}

bool bContainsMark(const CObArray& trusses, const CString& sMark) {
  return pFindTrussByMark(sMark, trusses) != nullptr;
}

bool bContainsDesignName(const CObArray& trusses, const CString& sDesignName) {
  return pFindTrussByMark(sDesignName, trusses, 0, true) != nullptr;
}

bool bIsOnlyTrussOfMark(const CRTruss* pTruss, const CObArray& trusses) {
  if (!pTruss) return false;
  int n = 0;
  for (CObject* p : trusses)
    if (p && bSameNoCase(static_cast<CRTruss*>(p)->m_sMark, pTruss->m_sMark)) ++n;
  // The count goes by mark, not by pointer: the truss itself need not be in the array, and one
  // other truss with its mark also gives true.
  return n == 1;
}

void vGetQuantitiesOfMarks(const CStringArray& marks, const CObArray& trusses, CArray<WORD, WORD>& quantities) {
  for (const CString& sMark : marks) {
    const CRTruss* t = pFindTrussByMark(sMark, trusses);
    // A mark without a truss still adds an entry, which keeps the new quantities in step with the
    // marks by index. A WORD holds values up to 65535.
    quantities.Add(static_cast<WORD>(t ? t->nGetQuantity(true, 0) : 0));
  }
}

void vSortStringArray(CStringArray& texts) {
  std::vector<CString> keys;
  for (const CString& s : texts) keys.push_back(sNaturalKey(s));
  vSortByKeys(keys, texts);
}

void vSortTrussesByDesignName(CObArray& trusses) {
  std::vector<CString> keys;
  // Null entries get an empty key and therefore sort to the front.
  for (CObject* p : trusses) keys.push_back(p ? sNaturalKey(static_cast<CRTruss*>(p)->m_sDesignName) : CString());
  vSortByKeys(keys, trusses);
}

void vGetMarksInRange(const CObArray& trusses, const CString& sPrefix, CStringArray& marks, short nMode,
                      const CString& sBound) {
  // A bound counts as a number when it starts with a digit and its value is above 0. Up to 10, T9
  // is then kept and T12 dropped, whereas as text "9" would come after "10". Other bounds, such as
  // B, are compared as text without regard to case.
  const bool bNumeric = !sBound.IsEmpty() && bIsDigit(sBound.GetAt(0)) && atoi(sBound.c_str()) > 0;
  const int nBound = bNumeric ? atoi(sBound.c_str()) : 0;
  for (CObject* p : trusses) {
    if (!p) continue;
    const CString& sMark = static_cast<CRTruss*>(p)->m_sMark;
    CString sPre, sNum, sSuf;
    vSplitLitt(sMark, sPre, sNum, sSuf);
    // The prefix must match in case too, although the check for repeats further down ignores case.
    // The suffix plays no part: T10a and T10b both stand for 10.
    if (sPre.Compare(sPrefix) != 0) continue;
    bool bKeep = true;
    if (nMode == kMarksUpTo)
      bKeep = bNumeric ? atoi(sNum.c_str()) <= nBound : sNum.CompareNoCase(sBound) <= 0;
    else if (nMode == kMarksFrom)
      bKeep = bNumeric ? atoi(sNum.c_str()) >= nBound : sNum.CompareNoCase(sBound) >= 0;
    if (!bKeep) continue;
    bool bFound = false;
    for (const CString& s : marks) bFound = bFound || bSameNoCase(s, sMark);
    if (!bFound) marks.Add(sMark);
  }
}

void vGetVariants(const CObArray& trusses, CStringArray& variants) {
  for (CObject* p : trusses) {
    if (!p) continue;
    const CString& sName = static_cast<CRTruss*>(p)->m_sDesignName;
    bool bFound = false;
    for (const CString& s : variants) bFound = bFound || s.Compare(sName) == 0;
    if (!bFound) variants.Add(sName);
  }
}

CRTruss* pFindTrussByVariant(const CObArray& trusses, const CString& sDesignName) {
  for (CObject* p : trusses)
    if (p && static_cast<CRTruss*>(p)->m_sDesignName.Compare(sDesignName) == 0) return static_cast<CRTruss*>(p);
  return nullptr;
}

void vGetTrussesByVariant(const CObArray& trusses, const CString& sDesignName, CObArray& out) {
  // vGetVariants lists Ab and AB as two names, but either spelling gathers the trusses of both
  // here.
  for (CObject* p : trusses)
    if (p && bSameNoCase(static_cast<CRTruss*>(p)->m_sDesignName, sDesignName)) out.Add(p);
}

void vGetSubGroups(const CObArray& trusses, CStringArray& texts) {
  for (CObject* p : trusses) {
    if (!p) continue;
    const CString s = sGetSubGroup(*static_cast<CRTruss*>(p));
    if (s.IsEmpty()) continue;
    bool bSeen = false;
    for (int i = 0; i < texts.GetSize() && !bSeen; ++i) bSeen = texts[i] == s;
    if (!bSeen) texts.Add(s);
  }
}

void vGetTrussesOfSubGroup(const CObArray& trusses, const CString& sText, CObArray& out) {
  for (CObject* p : trusses)
    if (p && sGetSubGroup(*static_cast<CRTruss*>(p)) == sText) out.Add(p);
}

void vSplitBySubGroup(const CObArray& trusses, CObArray& without, CObArray& with) {
  // The sub-group text picks the target array, so a truss lands in exactly one of the two; null
  // entries land in neither.
  for (CObject* p : trusses)
    if (p) (sGetSubGroup(*static_cast<CRTruss*>(p)).IsEmpty() ? without : with).Add(p);
}

CString sGetExistingMark(const CObArray& trusses, const CString& sText) {
  const CRTruss* t = pFindTrussByMark(sText, trusses);
  return t ? t->m_sMark : sText;
}

namespace {
void vSelectedTrusses(CVogDoc& doc, CObArray& out) {
  // Without a selection the array stays empty and the counts below come out as 0. Those that cast
  // the entries directly do not test for null, so the array must hold trusses.
  if (doc.m_pSelection) doc.m_pSelection->vGetByCode(4, &out);
}
}  // namespace

int nCountSelectedDesigned(CVogDoc& doc) {
  CObArray sel;
  vSelectedTrusses(doc, sel);
  int n = 0;
  for (CObject* p : sel) n += static_cast<CRTruss*>(p)->bHasDesignStatus() ? 1 : 0;
  return n;
}

int nCountSelectedWithStatus(CVogDoc& doc, short nStatus) {
  CObArray sel;
  vSelectedTrusses(doc, sel);
  int n = 0;
  for (CObject* p : sel) n += static_cast<CRTruss*>(p)->m_nDesignStatus == nStatus ? 1 : 0;
  return n;
}

int nCountSelectedMarks(CVogDoc& doc) {
  CObArray sel;
  vSelectedTrusses(doc, sel);
  CStringArray marks;
  // Marks that differ only in case count once, so T1, t1 and T2 selected together give 2.
  vGetMarks(sel, marks);
  return marks.GetSize();
}
