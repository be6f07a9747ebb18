/*
 * Splits the trusses that share a mark into variants that can each take one design, and keeps
 * their link IDs, variant indexes, design names and exchange files in step. A full rebuild records
 * the old counts and names, clears the link maps, runs vLinkMark on each mark, then compares old
 * with new to carry file sections over and invalidate designs. It ends by writing the "Link"
 * section from the new names. Rebuilding a single mark runs only the vLinkMark step. The later
 * functions read the resulting indexes and design names to pick one truss per variant for the file
 * exchange.
 */
#include "marks/link_marks.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "marks/design_files.h"
#include "marks/design_master.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "truss/truss_links.h"
#include "truss/truss_loads.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/pathutil.h"

namespace {

using kinds::TrussOf;
using Group = std::vector<CRTruss*>;

// Compares case-sensitively, so two spellings of one text both stay in the list. Returns true only
// when the text was added.
bool bAddOnce(CStringArray& list, const CString& s) {
  for (const CString& t : list)
    if (t.Compare(s) == 0) return false;
  list.Add(s);
  return true;
}

// The distinct marks of the trusses (first spelling, order of first
// appearance) with their trusses in array order, grouped once through folded
// keys so that a project's many marks are not each looked for among all trusses.
struct MarkGroups {
  // The two lists run in parallel, and index maps a folded mark to its position in both.
  CStringArray marks;
  std::vector<CObArray> trusses;
  std::unordered_map<std::string, size_t> index;
};

MarkGroups GroupByMark(const CObArray& all) {
  MarkGroups g;
  for (CObject* p : all) {
    if (!p) continue;
    // The list size before the insertion becomes the index of a new mark, so a new key always
    // points at the group appended just below. For a known key try_emplace changes nothing and
    // returns the existing entry.
    const auto [it, bNew] = g.index.try_emplace(sFolded(TrussOf(p)->m_sMark), g.trusses.size());
    if (bNew) {
      g.marks.Add(TrussOf(p)->m_sMark);
      g.trusses.emplace_back();
    }
    g.trusses[it->second].Add(p);
  }
  return g;
}

// Per truss: the stored count of its mark, or its mark's distinct design names.
std::vector<int> Counts(const CObArray& all, const CRTrussLinks& links) {
  // The result is parallel to the input, so the caller can compare two results by position. The
  // array must hold no null entries, because the loop below dereferences each one.
  const MarkGroups groups = GroupByMark(all);
  // -1 means not counted yet. The names of a mark are gathered once, for the first truss that
  // needs them, and reused for the others.
  std::vector<int> named(groups.trusses.size(), -1);
  std::vector<int> out;
  for (CObject* p : all) {
    const CRTruss* t = TrussOf(p);
    const int nStored = links.nGetCountEntries() > 0 ? links.nGetVariantCount(t->m_sMark) : -1;
    if (nStored >= 0) {
      out.push_back(nStored);
      continue;
    }
    const size_t k = groups.index.at(sFolded(t->m_sMark));
    if (named[k] < 0) {
      CStringArray names;
      vGetVariants(groups.trusses[k], names);
      named[k] = names.GetSize();
    }
    out.push_back(named[k]);
  }
  return out;
}

}  // namespace

bool CRModelLinkInputs::bSameDesign(CVogDoc& doc, const CRTruss& representative, const CRTruss& truss) {
  return representative.bSameContext(&doc, truss);
}

int CRModelLinkInputs::nGetLinkID(const CRTruss& truss) { return truss.m_nChangeMark; }

// The ID is stored whatever the result. Going from 0 to 3 returns false, since a first ID replaces
// nothing; going from 2 to 3 returns true if the truss is designed and its loads have a regen
// value above 0. A truss without loads returns false.
bool CRModelLinkInputs::bSetLinkID(CRTruss& truss, int nID) {
  const int nOld = truss.m_nChangeMark;
  truss.m_nChangeMark = nID;
  const CRTrussLoads* pLoads = truss.pGetLoads();
  return nOld != 0 && nOld != nID && truss.bHasDesignStatus() && pLoads && pLoads->m_nRegen > 0;
}

int CRModelLinkInputs::nGetLinkClass(const CRTruss& truss) { return truss.m_nContext; }

// The question comes last, when names, IDs and the "Link" section are already settled. With
// linking off the list stays empty and nothing is asked.
void vRebuildTrussLinks(CVogDoc& doc) {
  CRTrussLinks* pLinks = doc.pGetTrussLinks();
  if (!pLinks || !doc.pGetAllTrusses()) return;
  CRModelLinkInputs inputs;
  CStringArray redesign;
  vRebuildLinks(doc, *pLinks, inputs, redesign);
  vAskRedesign(doc, redesign);
}

void vRebuildMark(CVogDoc& doc, const CString& sMark) {
  CRTrussLinks* pLinks = doc.pGetTrussLinks();
  if (!pLinks || !doc.pGetAllTrusses() || doc.nGetCommonShort(kCommonShortSharedMarks) == 0) return;
  // All trusses are grouped, though one mark is linked, because vLinkMark needs the other marks to
  // avoid their names.
  const MarkGroups groups = GroupByMark(*doc.pGetAllTrusses());
  const auto it = groups.index.find(sFolded(sMark));
  if (it == groups.index.end()) return;
  CRModelLinkInputs inputs;
  // Filled by vLinkMark and then dropped, as this path asks no question.
  CStringArray redesign;
  vLinkMark(doc, *pLinks, inputs, groups.marks, sMark, groups.trusses[it->second], redesign);
}

void vAskRedesign(CVogDoc& doc, const CStringArray& redesign) {
  if (redesign.IsEmpty()) return;
  CString sJoined;
  for (const CString& s : redesign) sJoined += (sJoined.IsEmpty() ? "" : ", ") + s;
  if (nMessageBoxText(sLoadFormat(IDS_MARK_REDESIGN, sJoined.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Yes replaces the user's selection with every truss of the listed marks, not just those whose
  // ID changed. It must be complete before the command below is posted, since that command works
  // on the selected trusses.
  if (doc.m_pSelection) {
    doc.m_pSelection->vRemoveAll();
    for (const CString& sMark : redesign) {
      CObArray same;
      vGetTrussesByMark(*doc.pGetAllTrusses(), sMark, same);
      for (CObject* p : same) doc.m_pSelection->Add(p);
    }
  }
  if (auto* pShell = pDocService<CRDocShellServices>()) pShell->vPostCommand(ID_SEND_SELECTED_MARKS);
}

void vLinkMark(CVogDoc& doc, CRTrussLinks& links, CRLinkInputs& in, const CStringArray& allMarks, const CString& sMark,
               const CObArray& trusses, CStringArray& redesign) {
  // The first truss decides for the whole mark. A wind brace mark gets no index, count or new
  // design name here.
  if (!trusses.IsEmpty() && TrussOf(trusses[0])->m_nMainType == kMainTypeWindBrace) return;
  std::vector<int> used;
  for (CObject* p : trusses) {
    const int id = in.nGetLinkID(*TrussOf(p));
    if (std::find(used.begin(), used.end(), id) == used.end()) used.push_back(id);
  }
  // One above the highest ID seen in this mark, and remembered at once so that two calls never
  // give the same number. With 0, 2 and 5 in use it gives 6, then 7; with only 0 it gives 1.
  auto NewID = [&]() {
    const int id = used.empty() ? 1 : *std::max_element(used.begin(), used.end()) + 1;
    used.push_back(id);
    return id;
  };
  // Letters that would make a design name another mark of the project are skipped.
  CStringArray extensions;
  // With "T1" being linked and "T1a" also in the project, "a" is collected here. The prefix test
  // is case-sensitive, while the letter test further down ignores case.
  for (const CString& m : allMarks)
    if (m.GetLength() > sMark.GetLength() && std::strncmp(m.c_str(), sMark.c_str(), sMark.GetLength()) == 0)
      extensions.Add(m.Mid(sMark.GetLength()));
  // The position in this list becomes the variant index, and an empty entry is a skipped letter.
  // The first truss of a group represents it.
  std::vector<std::optional<Group>> slots;
  int nNext = 0;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    bool bJoined = false;
    // A truss joins the first group whose representative accepts it and is not compared with the
    // other members, so the order of the trusses can affect the grouping.
    for (auto& slot : slots)
      if (slot && in.bSameDesign(doc, *slot->front(), *t)) {
        slot->push_back(t);
        bJoined = true;
        break;
      }
    if (bJoined) continue;
    int nSkip = 0;
    // Position n stands for the letter 'a' + n. If "a" is taken, the first group goes to position
    // 1, position 0 stays empty, and the next group tries "c". When 26 letters in a row are taken,
    // none is skipped.
    while (nSkip < 26) {
      const CString sLetter(static_cast<CString::XCHAR>('a' + nNext + nSkip));
      bool bTaken = false;
      for (const CString& e : extensions) bTaken = bTaken || e.CompareNoCase(sLetter) == 0;
      if (!bTaken) break;
      ++nSkip;
    }
    if (nSkip == 26) nSkip = 0;
    nNext += nSkip;
    slots.resize(static_cast<size_t>(nNext) + 1);
    slots[static_cast<size_t>(nNext)] = Group{t};
    ++nNext;
  }
  // The larger variant first; equal sizes: fewer plies, then the lower link class.
  auto SortsAfter = [&](const CRTruss& a, const CRTruss& b) {
    return a.m_nPlies > b.m_nPlies || (a.m_nPlies == b.m_nPlies && in.nGetLinkClass(a) > in.nGetLinkClass(b));
  };
  // Only filled positions are swapped, so the gaps left for taken letters stay where they are.
  // Groups of 2 and 5 trusses at positions 1 and 2 change places.
  for (size_t i = 0; i < slots.size(); ++i)
    for (size_t j = i + 1; j < slots.size(); ++j)
      if (slots[i] && slots[j] &&
          (slots[j]->size() > slots[i]->size() ||
           (slots[j]->size() == slots[i]->size() && SortsAfter(*slots[i]->front(), *slots[j]->front()))))
        std::swap(slots[i], slots[j]);
  // A lone variant moves to index 0 even if letters were skipped for it. With several variants the
  // gaps must stay.
  if (std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); }) == 1)
    std::erase_if(slots, [](const auto& s) { return !s.has_value(); });

  auto SetID = [&](Group& g, int id) {
    for (CRTruss* t : g)
      if (in.bSetLinkID(*t, id)) bAddOnce(redesign, t->m_sMark);
  };
  // Each group takes the non-zero ID most common among its members, so that existing designs keep
  // their identity where possible. IDs 3, 3, 7 give 3, and 0, 0, 5 give 5. On a tie the lowest
  // wins, because the map runs in ascending order and only a higher count replaces the best. A
  // group with only zeros gets a new ID.
  for (auto& slot : slots) {
    if (!slot) continue;
    std::map<int, int> freq;
    for (CRTruss* t : *slot)
      if (const int id = in.nGetLinkID(*t); id != 0) ++freq[id];
    int id = 0, nBest = 0;
    for (const auto& [k, n] : freq)
      if (n > nBest) {
        id = k;
        nBest = n;
      }
    SetID(*slot, nBest > 0 ? id : NewID());
  }
  // Two variants claiming one ID: the larger keeps it.
  std::vector<int> firstIDs;
  // After the step above all members of a group share one ID, so reading the first is enough. The
  // list is taken before any ID is reassigned; an ID listed twice does no harm, as its second pass
  // finds a single claimant.
  for (auto& slot : slots)
    if (slot) firstIDs.push_back(in.nGetLinkID(*slot->front()));
  for (int id : firstIDs) {
    std::vector<size_t> claim;
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i] && in.nGetLinkID(*slots[i]->front()) == id) claim.push_back(i);
    if (claim.size() < 2) continue;
    // With equal sizes the earlier position keeps the ID. The others get numbers above all used
    // ones, so no new clash can arise.
    size_t keep = claim[0];
    for (size_t i : claim)
      if (slots[i]->size() > slots[keep]->size()) keep = i;
    for (size_t i : claim)
      if (i != keep) SetID(*slots[i], NewID());
  }
  int nGroups = 0;
  // The index is the position, gaps included, while the count covers only real groups. Groups at
  // positions 1 and 2 give indexes 1 and 2 but a count of 2.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    ++nGroups;
    for (CRTruss* t : *slots[i]) links.vSetVariantIndex(t, static_cast<int>(i));
  }
  links.vSetVariantCount(sMark, nGroups);
  // Design names follow; a mark whose trusses of one old name now differ must be written again.
  std::vector<CString> oldNames;
  bool bChanged = false;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    oldNames.push_back(t->m_sDesignName);
    t->vSetDesignName(links.sGetLinkedName(*t));
    bChanged = bChanged || t->m_sDesignName.CompareNoCase(oldNames.back()) != 0;
  }
  // Looks for two trusses that shared an old name, ignoring case, and now have different ones,
  // such as "T1" twice becoming "T1a" and "T1b". A plain renaming of all of them together is not a
  // split. An empty list leaves this false, which keeps the access to trusses[0] below valid.
  bool bSplit = false;
  for (int i = 0; i < trusses.GetSize() && !bSplit; ++i)
    for (int j = 0; j < trusses.GetSize() && !bSplit; ++j)
      bSplit = i != j && oldNames[static_cast<size_t>(i)].CompareNoCase(oldNames[static_cast<size_t>(j)]) == 0 &&
               TrussOf(trusses[i])->m_sDesignName.Compare(TrussOf(trusses[j])->m_sDesignName) != 0;
  if (bChanged && bSplit) links.vAddPending(TrussOf(trusses[0])->m_sMark);
}

void vRebuildLinks(CVogDoc& doc, CRTrussLinks& links, CRLinkInputs& inputs, CStringArray& redesign) {
  // A read that failed part-way can leave empty places in the truss array.
  CObArray all;
  for (CObject* p : *doc.pGetAllTrusses())
    if (p) all.Add(p);
  const bool bLinking = doc.nGetCommonShort(kCommonShortSharedMarks) > 0;
  std::vector<int> oldCounts;
  std::vector<CString> oldNames;
  // Both lists must be taken before vClearMaps, since the stored counts are read from the links
  // and vLinkMark overwrites the names. They run parallel to the filtered array.
  if (bLinking) {
    oldCounts = Counts(all, links);
    for (CObject* p : all) oldNames.push_back(TrussOf(p)->m_sDesignName);
  }
  links.vClearMaps();
  if (!bLinking) {
    for (CObject* p : all) TrussOf(p)->vDesignNameFromMark();
  } else {
    const MarkGroups groups = GroupByMark(all);
    for (size_t k = 0; k < groups.trusses.size(); ++k)
      vLinkMark(doc, links, inputs, groups.marks, groups.marks[static_cast<int>(k)], groups.trusses[k], redesign);
    const std::vector<int> newCounts = Counts(all, links);
    // A design name taken over from another keeps its load transfer and texts.
    for (int i = 0; i < all.GetSize(); ++i) {
      const CRTruss* t = TrussOf(all[i]);
      // Most names stay: their files are not looked at.
      if (oldNames[static_cast<size_t>(i)].Compare(t->m_sDesignName) == 0) continue;
      const CString sOld = doc.sGetKbiPath(oldNames[static_cast<size_t>(i)]);
      const CString sNew = doc.sGetKbiPath(t->m_sDesignName);
      if (sOld.Compare(sNew) == 0 || !bIsPlainName(t->m_sDesignName)) continue;
      // The sections are copied only if the new name has no file yet, so an existing file is never
      // overwritten with the old name's values.
      if (!bFileExists(sNew) && bFileExists(sOld) && bIsPlainName(oldNames[static_cast<size_t>(i)]))
        for (const char* pszSection : {"Load_Trans", "Text"}) {
          std::vector<std::pair<CString, CString>> values;
          if (bGetIniValues(pszSection, values, sOld)) bWriteIniValues(pszSection, values, sNew);
        }
      doc.pGetNameMap()->RemoveKey(t->m_sDesignName);
    }
    // Marks whose number of variants changed lose their designs.
    std::unordered_set<std::string> changed;
    std::vector<size_t> changedGroups;
    auto* pShell = pDocService<CRDocShellServices>();
    for (int i = 0; i < all.GetSize(); ++i) {
      const size_t k = static_cast<size_t>(i);
      const std::string sKey = sFolded(TrussOf(all[i])->m_sMark);
      // The key is inserted only when the counts differ, so each changed mark is handled once, at
      // its first truss.
      if (oldCounts[k] == newCounts[k] || !changed.insert(sKey).second) continue;
      changedGroups.push_back(groups.index.at(sKey));
      if (pShell && pShell->nGetTestFlag(42) != 0 && TrussOf(all[i])->m_nDesignStatus > 1) {
        CString sTrace;
        sTrace.Format("#suffixes changed for %s. Was %d, is now %d.", TrussOf(all[i])->m_sMark.c_str(), oldCounts[k],
                      newCounts[k]);
        nMessageBoxText(sTrace, MB_OK);
      }
    }
    // Every truss of a changed mark is invalidated, including those whose own design name stayed
    // the same.
    for (size_t g : changedGroups)
      for (CObject* p : groups.trusses[g]) TrussOf(p)->vInvalidateDesign(&doc, nullptr);
  }
  // Also runs with linking off, so the section then lists the names just reset from the marks.
  vWriteLinkSection(doc);
}

void vGetVariantTrusses(CVogDoc& doc, const CRTrussLinks& links, CRTruss& truss, CObArray& out, bool bSelectedOnly) {
  CObArray source;
  if (bSelectedOnly) {
    if (doc.m_pSelection) doc.m_pSelection->vGetByCode(4, &source);
  } else {
    source = *doc.pGetAllTrusses();
  }
  std::vector<int> seen;
  // The output is appended to, not cleared, so the fallback at the end tests whether this call
  // added something.
  const int nFirst = out.GetSize();
  for (CObject* p : source) {
    CRTruss* t = TrussOf(p);
    if (t->m_sMark.CompareNoCase(truss.m_sMark) != 0) continue;
    const int nIndex = links.nGetVariantIndex(t);
    if (nIndex < 0 || std::find(seen.begin(), seen.end(), nIndex) != seen.end()) continue;
    seen.push_back(nIndex);
    // The first truss met stands for its variant, except that the given truss replaces it when
    // both have the same design name. Trusses without an index are passed over.
    out.Add(t->m_sDesignName.Compare(truss.m_sDesignName) == 0 ? &truss : t);
  }
  if (out.GetSize() == nFirst) out.Add(&truss);
}

void vWriteFiles(CVogDoc& doc, CRTruss* pTruss, bool bWrite, int nParts, bool bNoApply) {
  if (!pTruss) return;
  CObArray variants;
  if (const CRTrussLinks* pLinks = doc.pGetTrussLinks())
    vGetVariantTrusses(doc, *pLinks, *pTruss, variants, (nParts & kKbiPartsSelectedOnly) != 0);
  else
    variants.Add(pTruss);
  const CRKbiBatch batch;  // "general.kbi" once for all variants
  // The given truss is exchanged as itself, even if it takes its design from another. Only the
  // other variants are redirected to their master, when there is one.
  for (CObject* p : variants) {
    CRTruss* pVariant = TrussOf(p);
    // Another variant is written through the truss whose design it takes.
    if (pVariant != pTruss)
      if (CRTruss* pMaster = pGetDesignMaster(doc, pVariant, *doc.pGetTrussAr())) pVariant = pMaster;
    vExchangeKbi(*pVariant, &doc, bWrite, nParts, bNoApply);
  }
}

void vGetDesignNames(CVogDoc& doc, const CRTruss& truss, CStringArray& names) {
  CObArray same;
  vGetTrussesByMark(*doc.pGetAllTrusses(), truss.m_sMark, same);
  const int nFirst = names.GetSize();
  for (CObject* p : same) {
    bool bFound = false;
    // The search starts at the entries of this call, so names already in the caller's list are
    // neither matched nor removed.
    for (int i = nFirst; i < names.GetSize(); ++i) bFound = bFound || names[i].Compare(TrussOf(p)->m_sDesignName) == 0;
    if (!bFound) names.Add(TrussOf(p)->m_sDesignName);
  }
  if (names.GetSize() == nFirst) names.Add(truss.m_sMark);
}

void vWriteLinkSection(CVogDoc& doc) {
  const CObArray& all = *doc.pGetAllTrusses();
  if (all.IsEmpty()) return;
  const CString sDir = sGetProjectFolderSlash(doc);
  if (sDir.IsEmpty()) return;
  const CString sFile = sDir + "general.kbi";
  // The null key and value clear the whole section first, so marks that have left the project keep
  // no entry. A project without trusses returns earlier and leaves the section as it was.
  bWriteIniString("Link", nullptr, nullptr, sFile);
  const MarkGroups groups = GroupByMark(all);
  std::vector<std::pair<CString, CString>> values;
  for (size_t k = 0; k < groups.trusses.size(); ++k) {
    const CString& sMark = groups.marks[static_cast<int>(k)];
    CStringArray names;
    vGetVariants(groups.trusses[k], names);
    std::vector<CString> sorted(names.begin(), names.end());
    // Sorting makes the text independent of the order of the trusses in the document.
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    CString sJoined;
    for (const CString& s : sorted) sJoined += (sJoined.IsEmpty() ? "" : ",") + s;
    values.emplace_back(sMark, sJoined);
  }
  bWriteIniValues("Link", values, sFile);
}
