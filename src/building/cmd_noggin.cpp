/*
 * Noggins are filled along the selected hoist load lines from three distances kept in the project.
 * The command handler runs the dialog and refreshes the views, while nMakeNoggins does the work
 * without any user interface.
 */
#include "building/cmd_noggin.h"

#include "bracing/noggin.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/menu_rules.h"
#include "dialogs/noggin_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/service.h"

int nMakeNoggins(CVogDoc& doc, double dFirst, double dLast, double dSpacing) {
  doc.vSetCommonDouble(kCommonNogginFirst, dFirst);
  doc.vSetCommonDouble(kCommonNogginLast, dLast);
  doc.vSetCommonDouble(kCommonNogginSpacing, dSpacing);
  CObArray lines;
  if (CRSelAr* pSel = doc.m_pSelection) {
    // The lines are taken into an array of their own first, because the selection is cleared right
    // after.
    pSel->vGetByCode(kClassHoistLoadLine, &lines);
    pSel->vDeselectAll();
  }
  vAddDocUndo(&doc, ID_NOGGINS, 0);
  CRNogginMaker maker;
  maker.vInit(doc);
  for (CObject* p : lines)
    if (auto* pLine = dynamic_cast<CRHoistLoadLine*>(p)) maker.vFillLine(*pLine, dSpacing, dFirst, dLast);
  // Matching runs once, after all lines are filled and before the recalculation.
  maker.vMatchNew();
  doc.vRecalc(kRecalcAll);
  return maker.GetMade().GetSize();
}

void vAddNogginCommand(CRCommandTable& table) {
  table.vAdd(
      ID_NOGGINS,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        CRNogginDlg dlg;
        dlg.m_dFirst = pDoc->dGetCommonDouble(kCommonNogginFirst);
        dlg.m_dLast = pDoc->dGetCommonDouble(kCommonNogginLast);
        dlg.m_dSpacing = pDoc->dGetCommonDouble(kCommonNogginSpacing);
        // Nothing has been stored yet, so cancelling leaves the project's distances as they were.
        if (dlg.DoModal() != IDOK) return;
        nMakeNoggins(*pDoc, dlg.m_dFirst, dlg.m_dLast, dlg.m_dSpacing);
        if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
      },
      &bHasCommandDoc);
}

void vAddNogginMenuRules(CRMenuRules& rules) { rules.vAdd(ID_NOGGINS, &bMenuRuleOfKind); }
