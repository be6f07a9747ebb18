/*
 * Places texts one after another. A picked point leads to a new text object, which takes its
 * height and font from the project and shows its own dialog; if confirmed with some content it is
 * drawn, added behind an undo point and handed to the project. Whether it was kept or not, the
 * first step is queued again, so the command runs until Esc.
 */
#include "commands/cmd_text.h"

#include <memory>

#include "annotation/text.h"
#include "commands/cmd_line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/obarray.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdText, CRCommand)

CRCmdText::CRCmdText() { vBeginDrawing(ID_DRAW_TEXT, SHOW_TEXTS, nullptr); }

void CRCmdText::vDo() {
  CVogView* pView = pActivePlanView();
  CRPlanLink* pLink = pPlanLink();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_DRAW_PROMPT_FIRST);
      vGoTo(EStep::kPlace);
      return;
    case EStep::kPlace: {
      CVogDoc* pDoc = pGetCommandDoc();
      m_pntText = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntText);
      if (pDoc) {
        // The command owns the text until it is added, so a cancelled dialog or an empty text just
        // lets it be destroyed, with no undo point made.
        auto pText = std::make_unique<CRText>();
        pText->vSetDoc(pDoc);  // its dialog offers this project's tables
        pText->m_pntPos = m_pntText;
        pText->m_dHeight = pDoc->dGetCommonDouble(kCommonRealTextHeight);
        pText->m_sFont = pDoc->sGetCommonString(kCommonTextTextFont);
        if (pText->nProperties(nullptr) == IDOK && !pText->m_sText.IsEmpty()) {
          pText->vSetLayer(nActiveLayer());
          // The new text is drawn straight into the view, as this step asks for no refresh of the
          // views.
          if (pView)
            pLink->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
              CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
              pText->vDraw(&dc, &ctx, 0, 0);
            });
          vAddUndo();
          // The undo point is set before the project changes, and release gives up ownership so
          // that the text is not deleted at the end of the block.
          pText.release()->vAdd(pDoc);
          pDoc->vSetChanged();
          pDoc->vUpdateExtents();
        }
      }
      vGoToQueued(EStep::kAsk);
      return;
    }
  }
}

// The selection is cleared when the command ends, and the lists and views are brought up to date
// only if there was one.
void CRCmdText::vTerminate() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pDoc->m_pSelection || pDoc->m_pSelection->GetSize() == 0) return;
  pDoc->m_pSelection->vDeselectAll();
  GetCommandHost().vSelectInLists(pDoc);
  vRefreshDocViews(pDoc);
}

void vAddTextCommand(CRCommandTable& table) {
  table.vAdd(
      ID_DRAW_TEXT,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, false, []() { return new CRCmdText; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
}
