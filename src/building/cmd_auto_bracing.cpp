/*
 * Removes old braces, generates new ones and leaves the trusses that got none selected. The
 * command settles its questions first and then calls nRunAutoBracing, which asks nothing itself.
 * One truss array carries the work: it goes into vGenerateBracing as the trusses to brace and is
 * read afterwards as those left unbraced.
 */
#include "building/cmd_auto_bracing.h"

#include "bracing/brace_factory.h"
#include "bracing/brace_settings.h"
#include "bracing/bracing_dialog_services.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "model/show_mode.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/truss.h"

int nRunAutoBracing(CVogDoc& doc, bool bDeleteManual) {
  // The undo entry comes before the first change, the deletion of braces.
  vAddDocUndo(&doc, ID_CMD_AUTO_BRACING, 0);
  vDeleteBraces(&doc, bDeleteManual);
  CObArray trusses;
  if (CRSelAr* pSel = doc.m_pSelection)
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (auto* t = dynamic_cast<CRTruss*>(pSel->pGetObject(i))) trusses.Add(t);
  // A selection without trusses, such as one of walls alone, counts as none: the whole project is
  // braced.
  if (trusses.IsEmpty())
    if (CObArray* pAll = doc.pGetTrussAr())
      for (CObject* o : *pAll) trusses.Add(o);
  CObject* pShow = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(doc, &pShow, &pLayer);
  vGenerateBracing(&doc, trusses, pLayer ? *pLayer : 0);
  if (doc.m_pSelection)
    for (CObject* o : trusses) doc.m_pSelection->Add(o);
  if (auto* pMode = dynamic_cast<CRShowMode*>(pShow)) pMode->vSetValue(SHOW_BRACING, 1);
  doc.vSetChanged();
  doc.vRecalc(kRecalcBracing);
  // The size after generation: 40 trusses handed over with 3 left unbraced give 3.
  return trusses.GetSize();
}

void vAddAutoBracingCommand(CRCommandTable& table) {
  table.vAdd(
      ID_CMD_AUTO_BRACING,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        // The brace types first: which are shown and which the run generates.
        if (auto* pDialogs = TRService<CRBracingDialogServices>::Get())
          if (CRBraceSettings* pSettings = pDoc->pGetBraceSettings()) {
            // The dialog edits a copy, so leaving it without OK changes nothing; Cancel at the
            // later question does not take back settings already accepted.
            CRBraceSettings edited = *pSettings;
            if (pDialogs->nRunBracingTypes(*pDoc, edited) != IDOK) return;
            *pSettings = edited;
          }
        bool bDeleteManual = false;
        if (bHasManualBraces(pDoc)) {
          const int n = nMessageBox(IDS_BRACING_DELETE_MANUAL, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
          if (n == IDCANCEL) return;
          bDeleteManual = n == IDYES;
        }
        const int nUnbraced = nRunAutoBracing(*pDoc, bDeleteManual);
        // The lists show the braces of the run, and none of those it deleted.
        pDoc->vUpdateInLists(pDoc->pGetBraceAr());
        if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
        if (nUnbraced > 0) nMessageBox(IDS_BRACING_UNBRACED, MB_OK | MB_ICONINFORMATION);
      },
      &bHasCommandDoc);
}
