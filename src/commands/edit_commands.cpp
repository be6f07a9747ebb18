#include "commands/edit_commands.h"

#include "commands/clipboard.h"
#include "commands/cmd_copy.h"
#include "commands/cmd_move.h"
#include "commands/cmd_move_wall.h"
#include "commands/cmd_rotate.h"
#include "commands/cmd_scale.h"
#include "commands/cmd_split_circle.h"
#include "commands/cmd_symbol.h"
#include "commands/cmd_zlevel.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/edit_selection.h"
#include "commands/menu_rules.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "truss/basic_truss.h"

namespace {

bool bEditCommandsHasSelection(UINT) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
}

bool bCanPaste(UINT) { return pGetCommandDoc() && !GetPasteBuffer().IsEmpty(); }

// The edit dispatcher: the selection taken out, the current command ended,
// the command of the id installed with the selection it now owns.
void vDispatch(UINT nID) {
  CRCommandHost& host = GetCommandHost();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  const UINT nPrevID = host.pGetCommand()->m_nID;
  CRSelAr* pSel = pTakeSelection(pDoc, nID);
  if (!pSel) return;
  host.pGetCommand()->vTerminate();
  switch (nID) {
    case ID_EDIT_MOVE:
      // One text or dimension line alone is dragged by its symbol.
      if (pSel->GetSize() == 1 && pSel->pGetItem(0)->m_bMovesBySymbol && nGetClassCode(pSel) != kClassSelPntAr) {
        host.vSetCommand(new CRCmdMoveSymb(ID_MOVE_SYMBOL, pSel));
        return;
      }
      // Several of them are moved by their position points.
      if (pSel->GetSize() > 1 && pSel->bAllFlagged() && nGetClassCode(pSel) != kClassSelPntAr) {
        host.vSetCommand(new CRCmdMoveMan(nID, nPrevID, pSel));
        return;
      }
      host.vSetCommand(new CRCmdMove(nID, nPrevID, pSel));
      return;
    case ID_EDIT_MOVE_ANGLED:
      host.vSetCommand(new CRCmdMoveAng(nID, nPrevID, pSel));
      return;
    case ID_EDIT_MOVE_WALL_ANGLED:
      host.vSetCommand(new CRCmdMoveWallAng(nID, nPrevID, pSel));
      return;
    case ID_EDIT_ROTATE:
      host.vSetCommand(new CRCmdRotate(nID, nPrevID, pSel));
      return;
    case ID_EDIT_COPY:
      host.vSetCommand(new CRCmdCopy(nID, pSel));
      return;
    case ID_EDIT_CUT:
      host.vSetCommand(new CRCmdCut(nID, pSel));
      return;
    case ID_EDIT_SCALE:
      host.vSetCommand(new CRCmdScaleObject(nID, nPrevID, pSel));
      return;
    case ID_EDIT_Z_LEVEL:
      host.vSetCommand(new CRCmdChangeZLevel(nID, nPrevID, pSel));
      return;
    case ID_SPLIT_CIRCLE:
      host.vSetCommand(new CRCmdSplitCircle(nID, pSel));
      return;
    default:
      delete pSel;
      return;
  }
}

}  // namespace

void vAddEditCommands(CRCommandTable& table) {
  for (UINT nID : {ID_EDIT_MOVE, ID_EDIT_MOVE_ANGLED, ID_EDIT_MOVE_WALL_ANGLED, ID_EDIT_ROTATE, ID_EDIT_COPY,
                   ID_EDIT_CUT, ID_EDIT_Z_LEVEL, ID_EDIT_SCALE, ID_SPLIT_CIRCLE})
    table.vAdd(
        nID, [](const CRInputEvent& ev) { vDispatch(ev.nID); }, &bEditCommandsHasSelection);
  table.vAdd(
      ID_EDIT_PASTE,
      [](const CRInputEvent& ev) {
        if (GetPasteBuffer().IsEmpty()) return;
        GetCommandHost().vStartCommand(ev.nID, true, [&ev]() { return pNewPaste(ev.nID); });
      },
      &bCanPaste);
}

void vAddEditMenuRules(CRMenuRules& rules) {
  rules.vAdd({ID_EDIT_MOVE, ID_EDIT_PASTE}, &bMenuRuleOffered);
  rules.vAdd({ID_EDIT_ROTATE, ID_EDIT_Z_LEVEL, ID_EDIT_SCALE}, &bMenuRuleOfKind);
  // Of a mixed selection: all kinds are copied, cut, lifted and scaled
  // together; turned when one kind turns; moved along an angle when every
  // object lies along one; help circles are split one kind at a time.
  rules.vSetAllKinds({ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_Z_LEVEL, ID_EDIT_SCALE}, CRAllKinds::kAlways);
  rules.vSetAllKinds({ID_EDIT_ROTATE}, CRAllKinds::kAnyKind);
  rules.vSetAllKinds({ID_EDIT_MOVE_ANGLED, ID_EDIT_MOVE_WALL_ANGLED}, CRAllKinds::kSameAngle);
  rules.vSetAllKinds({ID_SPLIT_CIRCLE}, CRAllKinds::kNever);
  // Basic trusses are copied only alone, one at a time; dimension lines are not copied.
  rules.vAdd(ID_EDIT_COPY, [](const CRMenuContext& ctx) {
    if (!ctx.bOfTrusses()) return ctx.nCode != kClassMLine;
    const int nBasic = ctx.sel.nCountOfClass(RUNTIME_CLASS(CRBasicTruss));
    if (ctx.sel.nCountOfClass(RUNTIME_CLASS(CRTruss)) == 0 && ctx.nSelected() == 1) return nBasic == 1;
    return nBasic == 0;
  });
  rules.vAdd(ID_EDIT_CUT, [](const CRMenuContext& ctx) {
    return ctx.nCode != kClassMLine && !(ctx.bOfTrusses() && ctx.sel.nCountOfClass(RUNTIME_CLASS(CRBasicTruss)) > 0);
  });
  rules.vAdd(ID_EDIT_MOVE_ANGLED,
             [](const CRMenuContext& ctx) { return ctx.bKindOffers() && bSameNormalAngle(ctx.ObjectsOfKind()); });
  rules.vAdd(ID_EDIT_MOVE_WALL_ANGLED, [](const CRMenuContext& ctx) {
    return ctx.bAnyOfKind([](CRObject* p) { return p->bHasCollinearNeighbour(); });
  });
  rules.vAdd(ID_SPLIT_CIRCLE,
             [](const CRMenuContext& ctx) { return ctx.bKindOffers() && ctx.sel.nCountCode(kClassHelpCircle) == 1; });
}
