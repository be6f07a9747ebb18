/*
 * Makes marks through the document's formats and writes them to groups of trusses, together with
 * the values and files that belong to a mark. The order matters throughout: old marks are read,
 * and file paths built from them, before the new marks are set.
 */
#include "marks/new_marks.h"

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/design_files.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "marks/split_marks.h"
#include "truss/truss.h"

namespace {

using kinds::TrussOf;

// Without formats the result is an empty string.
CString sMakeMarkAmong(CVogDoc& doc, int nTypeIndex, const CRTrussAr& trusses) {
  CString sMark;
  if (CRFormats* pFormats = doc.pGetFormats()) pFormats->sMakeMark(nTypeIndex, trusses, sMark, &doc);
  return sMark;
}

}  // namespace

// The first truss alone decides the type, and the one mark made from it goes to every other
// non-null entry.
void vGiveGroupMark(CVogDoc& doc, const CObArray& trusses) {
  if (trusses.IsEmpty() || !trusses[0]) return;
  const CString sMark = sMakeMarkAmong(doc, TrussOf(trusses[0])->nGetTypeIndex(&doc), *doc.pGetTrussAr());
  for (CObject* p : trusses)
    if (p) TrussOf(p)->iSetMark(sMark);
}

void vRenumberMarksOfGroups(CVogDoc& doc, const std::vector<CObArray>& groups) {
  CObArray all;
  for (const CObArray& g : groups) all.Append(g);
  CStringArray marks;
  vGetMarks(all, marks);
  // The marks were gathered before the first renaming, so the loop runs over a fixed list while
  // the trusses change.
  for (const CString& sMark : marks) {
    CObArray same;
    vGetTrussesByMark(all, sMark, same);
    vGiveGroupMark(doc, same);
  }
}

CString sRenameVariant(const CObArray& trusses, const CString& sDesignName, CVogDoc& doc) {
  CObArray same;
  vGetTrussesByVariant(trusses, sDesignName, same);
  if (same.IsEmpty()) return CString();
  CRTrussAr all;
  // The fresh mark is sought among pGetAllTrusses, a different array from the one vGiveGroupMark
  // uses.
  all.Append(*doc.pGetAllTrusses());
  const CString sMark = sMakeMarkAmong(doc, TrussOf(same[0])->nGetTypeIndex(&doc), all);
  all.RemoveAll();
  for (CObject* p : same) TrussOf(p)->iSetMark(sMark);
  return sMark;
}

// Needs the trusses to carry their old marks still. If two laddered trusses leave T1 with count 3
// for T2 with count 4, T1 drops to 1 and both the moved trusses and T2 end at 6.
void vMoveLadderCounts(CVogDoc& doc, const CObArray& trusses, const CString& sNewMark) {
  CRTrussAr& all = *doc.pGetTrussAr();
  int nMoved = 0;
  for (CObject* p : trusses) {
    const CRTruss* t = TrussOf(p);
    // A truss already on the new mark is part of its count and must not be added again.
    if (!t || !t->bHasLadder() || t->m_sMark.CompareNoCase(sNewMark) == 0) continue;
    ++nMoved;
    for (CObject* q : all) {
      CRTruss* o = TrussOf(q);
      if (o->m_sMark.CompareNoCase(t->m_sMark) == 0 && o->nGetLadderCount() > 0)
        o->vSetLadderCount(o->nGetLadderCount() - 1);
    }
  }
  int nBase = 0;
  for (CObject* q : all)
    if (TrussOf(q)->m_sMark.CompareNoCase(sNewMark) == 0) {
      // The first truss found speaks for the whole mark; a mark nobody carries yet starts from 0.
      nBase = TrussOf(q)->nGetLadderCount();
      break;
    }
  for (CObject* p : trusses)
    if (p) TrussOf(p)->vSetLadderCount(nBase + nMoved);
  for (CObject* q : all)
    if (TrussOf(q)->m_sMark.CompareNoCase(sNewMark) == 0) TrussOf(q)->vSetLadderCount(nBase + nMoved);
}

void vEqualizeCC(const CObArray& trusses) {
  if (trusses.IsEmpty()) return;
  double dMax = 0;
  bool bAny = false;
  for (CObject* p : trusses)
    if (p && (!bAny || TrussOf(p)->dGetCC() > dMax)) {
      // The flag lets the first value stand whatever its sign, so the starting 0 is never taken
      // for a real spacing.
      dMax = TrussOf(p)->dGetCC();
      bAny = true;
    }
  for (CObject* p : trusses)
    if (p) TrussOf(p)->m_dCC = dMax;
}

// Works in two passes: it first records and unmarks the trusses concerned, then takes them design
// by design, giving each group its mark, files and common spacing.
void vSeparateSharedDesigns(CVogDoc& doc, const CObArray& trusses) {
  const CString sFolder = sGetProjectFolderSlash(doc);
  if (sFolder.IsEmpty()) return;
  struct Entry {
    CRTruss* pTruss;
    CString sMark, sDesign, sKbi, sKbp;
  };
  std::vector<Entry> entries;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t || t->m_sMark.CompareNoCase(t->m_sDesignName) == 0) continue;
    entries.push_back({t, t->m_sMark, t->m_sDesignName, t->sGetKbiPath(&doc), sGetKbpPath(doc, t->m_sMark)});
    // The paths above are built while the mark still stands. Emptying it keeps these trusses out
    // of the invalidation below, which goes by the old mark.
    t->iSetMark(CString());
  }
  while (!entries.empty()) {
    // A copy, because the erase on the next line would leave a reference pointing at another
    // entry.
    const Entry first = entries.front();
    entries.erase(entries.begin());
    CObArray group;
    group.Add(first.pTruss);
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = entries.size(); i-- > 0;)
      if (entries[i].sDesign.CompareNoCase(first.sDesign) == 0) {
        group.Add(entries[i].pTruss);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
    // The trusses left on the old mark lose the design the group shared.
    for (CObject* q : *doc.pGetTrussAr())
      if (TrussOf(q)->m_sMark.CompareNoCase(first.sMark) == 0) TrussOf(q)->vInvalidateDesign(&doc, nullptr);
    const CString sNew = sMakeMarkInDoc(doc, first.pTruss->nGetTypeIndex(&doc));
    // Only names that stay inside the project folders are copied; a failing copy is passed over.
    if (bCheckDesignFileName(sNew)) {
      bCopyDesignFile(doc, first.sKbi, sFolder + sNew + ".KBI");
      // A file already at the target path must not be copied onto itself.
      if (first.sKbp.CompareNoCase(sFolder + sNew + ".KBP") != 0)
        bCopyDesignFile(doc, first.sKbp, sFolder + sNew + ".KBP");
    }
    for (CObject* q : group) TrussOf(q)->iSetMark(sNew);
    vEqualizeCC(group);
    // The old exchange file may go only after it has been copied, and only if no truss still names
    // the design.
    if (!bContainsDesignName(*doc.pGetAllTrusses(), first.sDesign)) {
      CStringArray gone;
      gone.Add(first.sKbi);
      vDeleteFiles(doc, gone);
    }
  }
}
