/*
 * Connects the truss marks to the command engine: it installs the quantity link and the split
 * hooks, then adds the command that finds identical trusses. That command hands the matcher two
 * callbacks, one asking the user about a group and one ending the running command before changes
 * are applied. The matcher's result then decides whether the views are redrawn and whether the
 * select command follows.
 */
#include "wiring/program/install_marks.h"

#include "app/doc_frames.h"
#include "commands/cmd_split.h"
#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "marks/match_trusses.h"
#include "marks/truss_splitter.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/format.h"
#include "widgets/menus.h"
#include "wiring/program/quantity_link.h"

// Returns the id of the chosen button. The views are updated before the question opens, so the
// plan behind it shows the group being asked about. Group 2 of 5 ends the caption with " 2 (5)".
int nConfirmMatchGroup(CVogDoc& doc, const CString& sFrom, const CString& sTo, int nGroup, int nGroups) {
  vUpdateAllViews(doc);
  CRQuestion q;
  q.sCaption = sGetMenuText(ID_FIND_IDENTICAL_TRUSSES, 0);
  q.sCaption.AppendFormat(" %d (%d)", nGroup, nGroups);
  q.sText = sLoadFormat(IDS_MATCH_CONFIRM_GROUP, sFrom.c_str(), sTo.c_str());
  q.nIcon = MB_ICONQUESTION;
  q.buttons = {IDYES, kIdYesToAll, IDNO, IDCANCEL};
  q.nDefault = IDNO;
  return nAskQuestion(q);
}

void vInstallMarkCommands() {
  static bool s_bDone = false;
  if (s_bDone) return;
  s_bDone = true;
  // The sent-quantity memory reaches the trusses and the design program.
  vInstallQuantityLink();
  // The split command cuts trusses through the marks' splitter, which also
  // gives the pieces their marks.
  CRTrussSplitHooks hooks;
  // The hooks take the document first while the splitter takes the geometry first, and the
  // splitter's results are dropped.
  hooks.pfnAt = [](CVogDoc* pDoc, CObArray& trusses, const CGPoint& pnt) { nSplitAtProjection(pnt, trusses, pDoc); };
  hooks.pfnAlong = [](CVogDoc* pDoc, CObArray& trusses, const CGLine& line) { nSplitAtLine(line, trusses, pDoc); };
  SetTrussSplitHooks(hooks);
  GetCommandEngine().ExtendCommands().vAdd(
      ID_FIND_IDENTICAL_TRUSSES,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        // Read before the matching starts, because the redraw further down depends on the
        // selection as it was then.
        const bool bHadSelection = pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
        auto fnConfirm = [pDoc](const CObArray&, const CString& sFrom, const CString& sTo, int i, int n) {
          return nConfirmMatchGroup(*pDoc, sFrom, sTo, i, n);
        };
        auto fnBeforeApply = []() { GetCommandEngine().pGetCommand()->vTerminate(); };
        const EMatchResult result = eMatchIdenticalTrusses(*pDoc, fnConfirm, fnBeforeApply);
        if (result == EMatchResult::kApplied) {
          vUpdateAllViews(*pDoc);
          // Posted because the command that was running has been terminated by fnBeforeApply.
          GetCommandEngine().vPostCommand(ID_CMD_SELECT);
        } else if (bHadSelection || result == EMatchResult::kCancelled) {
          // With no selection at the start and no cancel, an unapplied match leaves the views
          // without a redraw here.
          vUpdateAllViews(*pDoc);
        }
      },
      [](UINT) {
        // Available only while the command document holds at least one truss.
        CVogDoc* pDoc = pGetCommandDoc();
        return pDoc && pDoc->pGetTrussAr() && !pDoc->pGetTrussAr()->IsEmpty();
      });
}
