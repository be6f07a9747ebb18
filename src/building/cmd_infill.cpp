/*
 * Deletes, empties or dissolves the infill sections of the selected trusses. Each command handler
 * asks its question where one is needed, calls the matching worker function and then refreshes the
 * views and list counts. The workers find the sections through the selection, set an undo point
 * before changing anything and mark the document as changed. They ask nothing themselves, so a
 * caller that wants a confirmation must get it first.
 */
#include "building/cmd_infill.h"

#include <vector>

#include "bracing/infill.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/menu_rules.h"
#include "dialogs/bracing_strings.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"

namespace {

// Without a selection the result is empty; null entries and objects other than trusses are passed
// over.
CObArray SelectedTrusses(CVogDoc& doc) {
  CObArray out;
  if (CRSelAr* pSel = doc.m_pSelection)
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (CRObject* p = pSel->pGetObject(i); p && nGetClassCode(p) == kClassTruss) out.Add(p);
  return out;
}

std::vector<CRInfillSection*> SelectedSections(CVogDoc& doc) {
  std::vector<CRInfillSection*> sections;
  vGetInfillSections(SelectedTrusses(doc), sections);
  return sections;
}

void vInfillDeselect(CVogDoc& doc) {
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
}

// The removal of infill members asks first; Cancel only clears the selection.
bool bConfirmRemoval(CVogDoc& doc) {
  if (nMessageBox(bracestr::kRemoveInfillQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) return true;
  vInfillDeselect(doc);
  return false;
}

// After the recalculation, outside the undo step: the new members were listed
// before their quantities were set, so the lists count them again.
void vInfillUpdateViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) {
    pFrames->vUpdateAllViews(doc);
    pFrames->vRefreshListCounts(doc);
  }
}

}  // namespace

int nDeleteInfillSections(CVogDoc& doc) {
  // The sections must be collected before the selection is cleared, because SelectedSections reads
  // that selection.
  const std::vector<CRInfillSection*> sections = SelectedSections(doc);
  vInfillDeselect(doc);
  // Leaving here, before the undo point is set, keeps a call that finds nothing from adding an
  // undo step.
  if (sections.empty()) return 0;
  vAddDocUndo(&doc, ID_DELETE_INFILL_SECTIONS, 0);
  for (CRInfillSection* s : sections) {
    // The members go while their section still exists, then the section itself. Afterwards the
    // vector holds dangling pointers, so only its size may be used.
    s->vDeleteWithMembers(doc);
    delete s;
  }
  doc.vRecalc(kRecalcAfterUndo);
  doc.vSetChanged();
  return static_cast<int>(sections.size());
}

int nRemoveInfillTrusses(CVogDoc& doc) {
  const std::vector<CRInfillSection*> sections = SelectedSections(doc);
  vInfillDeselect(doc);
  if (sections.empty()) return 0;
  vAddDocUndo(&doc, ID_REMOVE_INFILL_TRUSSES, 0);
  // The section objects survive this call; only their members go, and the recalculation that
  // follows works on the emptied sections.
  for (CRInfillSection* s : sections) s->vRemoveMembers(doc);
  doc.vRecalc(kRecalcLoads);
  doc.vSetChanged();
  return static_cast<int>(sections.size());
}

int nDissolveInfillSections(CVogDoc& doc) {
  const CObArray trusses = SelectedTrusses(doc);
  // Exactly one truss must be selected. With none or with two, the function returns 0 and leaves
  // the selection as it was.
  if (trusses.GetSize() != 1) return 0;
  std::vector<CRInfillSection*> sections;
  vGetInfillSections(trusses, sections);
  vAddDocUndo(&doc, ID_REMOVE_INFILL_SECTIONS, 0);
  // Each section lets go of its trusses and members first, so the members stay.
  for (CRInfillSection* s : sections) {
    s->vReleaseAll(&doc);
    delete s;
  }
  vInfillDeselect(doc);
  doc.vSetChanged();
  return static_cast<int>(sections.size());
}

void vAddInfillCommands(CRCommandTable& table) {
  table.vAdd(
      ID_DELETE_INFILL_SECTIONS,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        // The question appears if at least one section has designed members; otherwise the
        // deletion starts at once. Declining it ends the command before any section is touched.
        bool bDesigned = false;
        for (CRInfillSection* s : SelectedSections(*pDoc)) bDesigned = bDesigned || s->bHasDesignedMembers();
        if (bDesigned && !bConfirmRemoval(*pDoc)) return;
        nDeleteInfillSections(*pDoc);
        vInfillUpdateViews(*pDoc);
      },
      &bHasCommandDoc);
  table.vAdd(
      ID_REMOVE_INFILL_TRUSSES,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        // Here the question does not depend on designed members, unlike in the delete command.
        if (!pDoc || !bConfirmRemoval(*pDoc)) return;
        nRemoveInfillTrusses(*pDoc);
        vInfillUpdateViews(*pDoc);
      },
      &bHasCommandDoc);
  table.vAdd(
      ID_REMOVE_INFILL_SECTIONS,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        // No question is asked, since the members stay in the project.
        nDissolveInfillSections(*pDoc);
        vInfillUpdateViews(*pDoc);
      },
      &bHasCommandDoc);
}

void vAddInfillMenuRules(CRMenuRules& rules) {
  // The infill of one object that has it.
  rules.vAdd({ID_DELETE_INFILL_SECTIONS, ID_REMOVE_INFILL_TRUSSES, ID_REMOVE_INFILL_SECTIONS},
             [](const CRMenuContext& ctx) { return ctx.bOneAllowing(); });
}
