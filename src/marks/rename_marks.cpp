/*
 * Renames marks and keeps what is named after them in step: ini entries, pending names, design
 * files and the name map. bCheckTrussFiles puts its checks and questions first and then runs
 * vMoveMark twice for each mark, to a temporary name and on to the final one. vCloseMarkGaps feeds
 * it marks shifted down by one, and vApplyMatchesFreeingMarks chains matching, deletion of freed
 * files and gap closing.
 */
#include "marks/rename_marks.h"

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "exchange/rewrite_list.h"
#include "marks/design_files.h"
#include "marks/find_matching.h"
#include "marks/kind_tests.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/mark_parts.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/pathutil.h"

namespace {

using kinds::TrussOf;

// The file paths of one truss as they were under its old mark; all empty for a truss without an
// exchange file.
struct Paths {
  CString sKbp, sMarkKbi, sKbi, sDat;
};

Paths PathsOf(CVogDoc& doc, const CRTruss& t) {
  if (!t.bHasKbiFile(&doc)) return {};
  Paths p{sGetKbpPath(doc, t.m_sMark), t.sGetKbiPathOfMark(&doc), t.sGetKbiPath(&doc), t.sGetTmpDatPath(&doc)};
  // Without variants the mark's exchange file is the design name's: it moves once.
  if (p.sMarkKbi.CompareNoCase(p.sKbi) == 0) p.sMarkKbi.Empty();
  return p;
}

// One pass: the trusses of sFrom take sTo, with their "VERSION" entry and files.
void vMoveMark(CVogDoc& doc, const CString& sFrom, const CString& sTo, const CString& sGeneral) {
  // The trusses are collected while they still carry sFrom; after iSetMark a search for that mark
  // would no longer find them.
  CObArray same;
  vGetTrussesByMark(*doc.pGetAllTrusses(), sFrom, same);
  const CString sVersion = sGetIniString("VERSION", sFrom, "", sGeneral).Left(31);
  bWriteIniString("VERSION", sTo, sVersion, sGeneral);
  bWriteIniString("VERSION", sFrom, nullptr, sGeneral);
  std::vector<Paths> before;
  // The paths depend on the mark, so they are noted before it changes. Entry i belongs to same[i],
  // which is how the moving loop below pairs old and new paths.
  for (CObject* p : same) before.push_back(PathsOf(doc, *TrussOf(p)));
  // A mark waiting to be written again keeps waiting under its new name.
  if (CRPendingNames* pPending = doc.pGetPendingList(); pPending && same.GetSize() > 0)
    vCarryPendingName(*pPending, *TrussOf(same[0]), sTo);
  for (CObject* p : same) TrussOf(p)->iSetMark(sTo);
  // The variants take their letters under the new mark before any file
  // moves: their exchange files are named by them, and without the letters
  // every variant's file would land on the same name.
  vRebuildMark(doc, sTo);
  for (int i = 0; i < same.GetSize(); ++i) {
    const CRTruss& t = *TrussOf(same[i]);
    const Paths& old = before[static_cast<size_t>(i)];
    bMoveDesignFile(doc, old.sKbp, sGetKbpPath(doc, t.m_sMark));
    bMoveDesignFile(doc, old.sMarkKbi, t.sGetKbiPathOfMark(&doc));
    bMoveDesignFile(doc, old.sKbi, t.sGetKbiPath(&doc));
    bMoveDesignFile(doc, old.sDat, t.sGetTmpDatPath(&doc));
  }
}

}  // namespace

// Each return of false comes before the first vMoveMark, so a refusal leaves marks and files as
// they were. When the lists differ in length, the surplus entries are ignored.
bool bCheckTrussFiles(CVogDoc& doc, const CStringArray& oldMarks, const CStringArray& newMarks) {
  const int n = std::min(oldMarks.GetSize(), newMarks.GetSize());
  // Marks name files in the project folder: one that would name a file
  // elsewhere stops the renaming before anything changes.
  for (int i = 0; i < n; ++i)
    if (!bCheckDesignFileName(newMarks[i])) return false;
  const CString sGeneral = sGetProjectFolderSlash(doc) + "general.kbi";
  const CObArray& all = *doc.pGetAllTrusses();
  // The first designed mark ends this loop, so the question is asked at most once however many
  // marks have files. The flag later clears the undo list too.
  bool bClearUndo = false;
  for (int i = 0; i < n && !bClearUndo; ++i) {
    CObArray same;
    vGetTrussesByMark(all, oldMarks[i], same);
    if (same.IsEmpty() || !TrussOf(same[0])->bHasKbiFile(&doc)) continue;
    if (nMessageBoxText(sLoadFormat(IDS_MARK_RENAME_DESIGNED, oldMarks[i].c_str()), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return false;
    bClearUndo = true;
  }
  CString sConflicts;
  for (int i = 0; i < n; ++i) {
    // A new name already in use, or one that this same renaming gives up, is no conflict; only a
    // leftover .kbp file of a mark outside both is asked about.
    if (bContainsMark(all, newMarks[i]) || nCountText(newMarks[i], oldMarks) > 0) continue;
    const CString sKbp = sGetProjectFolderSlash(doc) + newMarks[i] + ".kbp";
    if (bFileExists(sKbp)) sConflicts += newMarks[i] + ", ";
  }
  if (!sConflicts.IsEmpty()) {
    sConflicts = sConflicts.Left(sConflicts.GetLength() - 2);
    if (nMessageBoxText(sLoadFormat(IDS_MARK_RENAME_CONFLICT, sConflicts.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  // Through temporary marks, so that two marks can change places.
  for (int i = 0; i < n; ++i) vMoveMark(doc, oldMarks[i], "_" + oldMarks[i], sGeneral);
  // Starts only after every mark has its temporary name. With A to B and B to A, renaming directly
  // would put A's trusses under B before B's had left, and the two could not be told apart again.
  for (int i = 0; i < n; ++i) {
    vMoveMark(doc, "_" + oldMarks[i], newMarks[i], sGeneral);
    CObArray same;
    vGetTrussesByMark(all, newMarks[i], same);
    // Status and exchange data are read again only now, when the files lie under their final
    // names.
    for (CObject* p : same) {
      TrussOf(p)->iReadDesignStatus(&doc);
      TrussOf(p)->vReadKbi(&doc, true, 0);
    }
  }
  CMapStringToString& names = *doc.pGetTrussNameMap();
  for (int i = 0; i < n; ++i) {
    CString sValue;
    if (names.Lookup(oldMarks[i], sValue)) {
      names.RemoveKey(oldMarks[i]);
      names[newMarks[i]] = sValue;
    }
  }
  if (bClearUndo) doc.vClearUndo();
  return true;
}

// Goes backwards so that, in an ascending list, closing one gap does not move the gaps still to
// come. With 3 and 6 freed, 7 first becomes 6, and then 4 to 6 move down to 3 to 5. Starting with
// 3 would shift the gap at 6 to 5. If the user declines a renaming, that gap stays and the loop
// goes on.
void vCloseMarkGaps(CVogDoc& doc, const CStringArray& freed) {
  for (int i = freed.GetSize() - 1; i >= 0; --i) {
    CString sPre, sNum, sSuf;
    vSplitLitt(freed[i], sPre, sNum, sSuf);
    CStringArray above, shifted;
    vGetMarksInRange(*doc.pGetTrussAr(), sPre, above, kMarksFrom, sNextNumber(sNum));
    if (above.IsEmpty()) continue;
    vShiftMarks(above, -1, shifted);
    bCheckTrussFiles(doc, above, shifted);
  }
}

void vShiftMarks(const CStringArray& marks, int nStep, CStringArray& out) {
  for (const CString& s : marks) out.Add(sShiftLitt(s, nStep));
}

// The matched marks are noted before the matches are applied, as the trusses may carry other marks
// afterwards. Files of freed marks are dealt with before the gaps close, because closing renames
// the next mark to the freed name and a leftover .kbp file there would raise the conflict
// question.
void vApplyMatchesFreeingMarks(CVogDoc& doc, CRFindMatching& finder, const CRMatchAr& matches) {
  CStringArray marks;
  CRFindMatching::vGetMatchedMarks(matches, marks);
  finder.vApplyMatches(matches);
  finder.vGetVanishedMarks(marks);
  vAskDeleteFreedDesignFiles(doc, marks);
  vCloseMarkGaps(doc, marks);
}

// Does nothing when no frame service is registered.
void vUpdateListViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vRefreshListCounts(doc);
}

// One question covers all freed marks that have a .kbp file, and any answer but yes keeps them
// all. Names that are not plain are left out before a path is built from them.
void vAskDeleteFreedDesignFiles(CVogDoc& doc, const CStringArray& freed) {
  CStringArray withFiles;
  for (const CString& s : freed)
    if (bIsPlainName(s) && bFileExists(sGetProjectFolderSlash(doc) + s + ".kbp")) withFiles.Add(s);
  if (withFiles.IsEmpty()) return;
  if (nMessageBox(IDS_FREED_MARK_FILES, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (const CString& s : withFiles) vDeleteUnusedDesignFiles(doc, s);
}

// Without a match it returns early: no mark changes, no question appears and the list views are
// not refreshed.
void vApplyTrussMatching(CVogDoc& doc, const CObArray& trusses, const CObArray& others) {
  CRFindMatching finder(&doc);
  CRMatchAr matches;
  finder.vFindMatches(trusses, others, matches);
  if (matches.IsEmpty()) return;
  vApplyMatchesFreeingMarks(doc, finder, matches);
  vUpdateListViews(doc);
}
