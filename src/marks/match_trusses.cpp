/*
 * Searches, asks and applies in that order, so that a cancelled or empty run ends before any mark
 * is touched. The document's selection first supplies the trusses to match and then shows the
 * group being asked about; it is left empty afterwards.
 */
#include "marks/match_trusses.h"

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "marks/find_matching.h"
#include "marks/rename_marks.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "truss/truss.h"

EMatchResult eMatchIdenticalTrusses(CVogDoc& doc, const MatchConfirm& fnConfirm,
                                    const std::function<void()>& fnBeforeApply, CRMatchInputs* pInputs) {
  CRSelAr* pSel = doc.m_pSelection;
  CObArray all;
  if (const CRTrussAr* pTrusses = doc.pGetTrussAr()) all = *pTrusses;
  CObArray trusses;
  // A selection that yields nothing for this code counts as no selection.
  if (pSel) pSel->vGetByCode(4, &trusses);
  if (trusses.IsEmpty()) trusses = all;

  CRFindMatching finder(&doc, pInputs);
  CRMatchAr matches;
  finder.vFindMatches(trusses, all, matches);

  const CRMatchGroups groups(matches);
  bool bAll = false;
  for (int i = 0; i < groups.nGetCount() && !bAll; ++i) {
    CObArray group;
    CString sTo;
    groups.vGetGroup(i, group, sTo);
    if (group.IsEmpty()) continue;
    if (pSel) {
      pSel->vRemoveAll();
      for (CObject* p : group) pSel->Add(p);
    }
    const CString sFrom = static_cast<const CRTruss*>(group[0])->m_sMark;
    // Without a confirm function each group counts as accepted.
    const int nAnswer = fnConfirm ? fnConfirm(group, sFrom, sTo, i + 1, groups.nGetCount()) : IDYES;
    if (nAnswer == IDCANCEL) {
      if (pSel) pSel->vRemoveAll();
      return EMatchResult::kCancelled;
    }
    if (nAnswer == IDNO) matches.vRemoveTrusses(group);
    // Only a refusal takes trusses out, so the groups not asked about after a yes to all stay in
    // the matches.
    bAll = nAnswer == kIdYesToAll;
  }
  if (pSel) pSel->vRemoveAll();
  if (matches.IsEmpty()) {
    nMessageBox(IDS_MATCH_NONE, MB_OK | MB_ICONINFORMATION);
    return EMatchResult::kNone;
  }

  if (fnBeforeApply) fnBeforeApply();
  // The undo step has to be recorded while the trusses still carry their old marks.
  doc.vAddUndo(ID_FIND_IDENTICAL_TRUSSES);
  vApplyMatchesFreeingMarks(doc, finder, matches);
  doc.vRecalc(kRecalcLoads);
  doc.vSetChanged();
  vUpdateListViews(doc);
  return EMatchResult::kApplied;
}
