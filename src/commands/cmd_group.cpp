/*
 * Turns the selection into a group or dissolves selected groups, through two commands that share
 * one course: filter and clear the selection, stop if too little is left, record the undo point,
 * change the project, then mark it changed and refresh. The filter by class code also serves the
 * menu rule, so the menu and the command agree on what can be grouped.
 */
#include "commands/cmd_group.h"

#include <memory>

#include "annotation/group.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/edit_selection.h"
#include "commands/menu_rules.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_utils.h"
#include "model/obarray.h"

// A group's own class code is not in the list, so the group command does not nest groups.
bool bIsGroupable(short nClassCode) {
  switch (nClassCode) {
    case kClassLine:
    case kClassText:
    case kClassCircle:
    case kClassRectangle:
    case kClassArc:
    case kClassImageRect:
    case kClassPolygon:
      return true;
    default:
      return false;
  }
}

namespace {

bool bHasSelection(UINT) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
}

// The selected objects of the kind filter that the command takes, the rest
// of the taken selection deselected; the document's selection is empty after.
std::vector<CRObject*> Taken(CVogDoc& doc, UINT nID, bool (*bTakes)(short)) {
  // The pointers are used after pSel is destroyed, so this relies on the list not owning its
  // objects. The selection is cleared even when the caller then finds too few objects and stops.
  std::vector<CRObject*> taken;
  std::unique_ptr<CRSelAr> pSel(pTakeSelection(&doc, nID));
  if (pSel) {
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (CRObject* p = pSel->pGetItem(i); p && bTakes(nGetClassCode(p))) taken.push_back(p);
    pSel->vDeselectAll();
  }
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
  return taken;
}

void vGroupAfterChange(CVogDoc& doc) {
  doc.vSetChanged();
  vRefreshDocViews(&doc);
}

void vGroup(UINT nID) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  const std::vector<CRObject*> objects = Taken(*pDoc, nID, &bIsGroupable);
  // A group of one would only hide its object.
  if (objects.size() < 2) return;
  // The undo point comes after the size check, so a refused command leaves no empty undo step, and
  // before the first change, so that it holds the ungrouped state.
  vAddDocUndo(pDoc, nID, 0);
  auto* pGroup = new CRGroupObject;
  pGroup->vAdd(pDoc);
  for (CRObject* p : objects) pGroup->vTakeMember(p);
  vGroupAfterChange(*pDoc);
}

void vUngroup(UINT nID) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  const std::vector<CRObject*> groups =
      Taken(*pDoc, nID, [](short nCode) { return nCode == static_cast<short>(kClassGroupObject); });
  if (groups.empty()) return;
  vAddDocUndo(pDoc, nID, 0);
  for (CRObject* p : groups) static_cast<CRGroupObject*>(p)->vDissolve(pDoc);
  vGroupAfterChange(*pDoc);
}

}  // namespace

void vAddGroupCommands(CRCommandTable& table) {
  table.vAdd(
      ID_GROUP, [](const CRInputEvent& ev) { vGroup(ev.nID); }, &bHasSelection);
  table.vAdd(
      ID_UNGROUP, [](const CRInputEvent& ev) { vUngroup(ev.nID); }, &bHasSelection);
}

void vAddGroupMenuRules(CRMenuRules& rules) {
  rules.vAdd(ID_UNGROUP, &bMenuRuleOfKind);
  // Two objects or more, each of a kind that groups.
  rules.vAdd(ID_GROUP, [](const CRMenuContext& ctx) {
    // Stricter than the command itself: with two lines and a wall selected the menu does not offer
    // grouping, while the command would drop the wall and group the two lines.
    if (ctx.nSelected() <= 1) return false;
    for (int i = 0; i < ctx.sel.GetSize(); ++i)
      if (!bIsGroupable(ctx.sel.nGetItemCode(i))) return false;
    return true;
  });
}
