/*
 * Runs the wind bracing command: it turns the selection into a list of ordinary trusses, shows a
 * dialog and has a job object build the braces. The handler in the command table drives these
 * steps in order, and vRunWindBracing does the part after the dialog, so it can be called without
 * one. The selection is cleared and the display items are switched before the dialog opens, so
 * cancelling brings neither back.
 */
#include "building/cmd_windbrace.h"

#include "bracing/wind_brace.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/menu_rules.h"
#include "dialogs/bracing_strings.h"
#include "dialogs/wind_brace_dlg.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "marks/truss_searches.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "model/show_mode.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "widgets/small_dlgs.h"

namespace {

// The common setting that remembers the notice's "do not show again".
constexpr int kCommonWindNoticeOff = 206;

// The selected trusses, the selection then cleared.
void vTakeSelectedTrusses(CVogDoc& doc, CObArray& out) {
  CObArray trusses;
  if (CRSelAr* pSel = doc.m_pSelection) {
    // The pointers are copied out first, because vDeselectAll drops the selection they come from.
    // An object must pass both the cast and the class code.
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (auto* t = dynamic_cast<CRTruss*>(pSel->pGetObject(i)); t && nGetClassCode(t) == kClassTruss) trusses.Add(t);
    pSel->vDeselectAll();
  }
  pGetTrussesOfType(trusses, kMainTypeCommon, 0, out);
}

// Trusses and braces shown in the active view.
void vShowTrussesAndBraces(CVogDoc& doc) {
  CObject* pShow = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(doc, &pShow, &pLayer);
  auto* pMode = dynamic_cast<CRShowMode*>(pShow);
  if (!pMode || (pMode->nGetValue(SHOW_TRUSSES) && pMode->nGetValue(SHOW_BRACING))) return;
  pMode->vSetValue(SHOW_TRUSSES, 1);
  pMode->vSetValue(SHOW_BRACING, 1);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

void vShowNotice(CVogDoc& doc) {
  if (doc.nGetCommonShort(kCommonWindNoticeOff) != 0) return;
  CRChamferWarningDlg notice(MB_ICONINFORMATION);
  notice.m_nCaptionId = bracestr::kWindCaption;
  notice.m_nMessageId = bracestr::kWindNotice;
  notice.DoModal();
  if (notice.m_nSilence != 0) doc.vSetCommonShort(kCommonWindNoticeOff, 1);
}

}  // namespace

std::vector<CRTruss*> vRunWindBracing(CVogDoc& doc, const CObArray& trusses, const CRWindBraceValues& values) {
  // An empty list leaves before the undo point, so that no undo step is made for nothing.
  if (trusses.IsEmpty()) return {};
  vAddDocUndo(&doc, ID_WIND_BRACING, 0);
  vShowNotice(doc);
  CRWindBraceJob job(doc, trusses, values);
  return job.vGenerate();
}

void vAddWindBracingCommand(CRCommandTable& table) {
  table.vAdd(
      ID_WIND_BRACING,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        CObArray trusses;
        // The menu rule asks for more than one truss, but here a single one is enough to open the
        // dialog.
        vTakeSelectedTrusses(*pDoc, trusses);
        vShowTrussesAndBraces(*pDoc);
        if (!trusses.IsEmpty()) {
          CRWindBraceDlg dlg(WindBraceValues());
          if (dlg.DoModal() == IDOK) {
            // Stored only on OK, so a cancelled dialog leaves the remembered values alone.
            WindBraceValues() = dlg.m_values;
            vRunWindBracing(*pDoc, trusses, dlg.m_values);
          }
        }
        // Runs after a cancel too, since the selection has changed by then.
        if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
      },
      &bHasCommandDoc);
}

void vAddWindBracingMenuRules(CRMenuRules& rules) {
  // Wind bracing runs across two trusses or more.
  rules.vAdd(ID_WIND_BRACING, [](const CRMenuContext& ctx) { return ctx.bOfTrusses() && ctx.nSelected() > 1; });
}
