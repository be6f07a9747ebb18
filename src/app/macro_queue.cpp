// Macro runs from outside: the main frame's queue of macro files, filled from
// the hand-over file when the "VOGMACRO" message (or the frame itself) asks,
// and run one step at a time on the active project.
#include <QTimer>

#include "app/childfrm.h"
#include "app/doc_frames.h"
#include "app/macro_shell.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "commands/cmd_import_paste.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "services/macro/macro_handover.h"
#include "services/macro/macro_run.h"
#include "services/macro/macro_truss.h"
#include "util/log.h"
#include "views/vogview.h"

namespace {

CMainFrame* pFrameOf() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

// The active plan window of the document, or null.
CChildFrame* pActiveChildOf(CVogDoc& doc) {
  CMainFrame* pFrame = pFrameOf();
  CChildFrame* pChild = pFrame ? pFrame->pGetActiveChildFrame() : nullptr;
  return pChild && pChild->GetActiveDocument() == &doc ? pChild : nullptr;
}

// What the follow-up setting of the input tool asks for after a placement.
constexpr int kAutomationNewJob = 1;
constexpr int kAutomationDesign = 2;

}  // namespace

// ---------------------------------------------------------------- the shell's services

int CRAppMacroShell::nCurrentLayer(CVogDoc& doc) {
  CChildFrame* pChild = pActiveChildOf(doc);
  return pChild ? pChild->m_nCurrentLayer : 0;
}

void CRAppMacroShell::vShowItem(CVogDoc& doc, int nItem) {
  if (CChildFrame* pChild = pActiveChildOf(doc)) pChild->vSetShowMode(nItem, 1);
}

void CRAppMacroShell::vLayersAdded(CVogDoc&) {
  if (CMainFrame* pFrame = pFrameOf()) pFrame->vFillLayers();
}

bool CRAppMacroShell::bDrawingExtents(CVogDoc& doc, CGRect& extents) {
  if (!pActiveChildOf(doc) || doc.vUpdateExtents() == 0) return false;
  extents = doc.rcGetExtents();
  return true;
}

void CRAppMacroShell::vAfterPlacement(CVogDoc& doc) {
  CChildFrame* pChild = pActiveChildOf(doc);
  for (int nItem : {SHOW_WALLS, SHOW_ROOF_SURFACES, SHOW_TRUSSES})
    if (pChild) pChild->vSetShowMode(nItem, 1);
  // The view measures the drawing again, new objects included, so that the
  // zoom below shows them.
  doc.vUpdateExtents();
  vUpdateAllViews(doc);
  CMainFrame* pFrame = pFrameOf();
  if (!pFrame) return;
  // The view shows the whole drawing once it has taken the new objects in.
  if (pChild) QTimer::singleShot(0, pChild, [pChild]() { pChild->bOnCommand(ID_ZOOM_EXTENTS); });
  const int nAutomation = nGetAutomation(sGetKbredIniFile());
  if (nAutomation == kAutomationNewJob) pFrame->vPostCommand(ID_AUTO_NEW_JOB);
  if (nAutomation == kAutomationDesign) pFrame->vPostCommand(ID_AUTO_DESIGN_JOB);
}

// ---------------------------------------------------------------- the queue

void CMainFrame::OnVogMacro(int nWParam) {
  if (nWParam == 0) return;
  const CString sHandOver = sGetHandOverFile();
  m_macroQueue.clear();
  // A hand-over file others may write steers nothing.
  if (!bHandOverFileIsSafe(sHandOver)) return;
  const CStringArray queue = ReadMacroQueue(sHandOver);
  for (int i = 0; i < queue.GetSize(); ++i) m_macroQueue.push_back(queue[i]);
  vRunNextMacro();
}

void CMainFrame::OnMacroFileList(const CString& sList) {
  const CString sHandOver = sGetHandOverFile();
  const CStringArray files = SplitMacroFileList(sList);
  for (int i = 0; i < files.GetSize(); ++i) {
    bWriteIniString("General", "MacroFile", files[i], sHandOver);
    bWriteIniString("General", "AutoPaste", "1", sHandOver);
    OnVogMacro(1);
  }
}

void CMainFrame::vRunNextMacro() {
  const CString sHandOver = sGetHandOverFile();
  if (m_macroQueue.empty()) {
    vOnCommand(ID_CMD_CANCEL);
    vResetDeleteFlag(sHandOver);
    return;
  }
  CVogDoc* pDoc = pGetActiveDocument();
  if (!pDoc) {
    // A macro handed to a program without an open project builds a new one,
    // as a user starting the program with a macro expects.
    CVogApp* pApp = pGetVogApp();
    pDoc = pApp ? pApp->OnFileNew() : nullptr;
  }
  if (!pDoc) {
    // No project could be made: the queue waits for nobody.
    vWriteLog(kLogLevelHigh, "Macro hand-over: no project is open; the queued macro files are not run");
    m_macroQueue.clear();
    return;
  }
  const CString sFile = m_macroQueue.front();
  m_macroQueue.pop_front();
  CObArray objects;
  CRTrussMacroParserAr parsers;
  CRMacroRunResult result;
  CRMacroTransaction transaction(*pDoc);
  if (!bRunMacroKeep(*pDoc, sFile, objects, parsers, result, transaction)) {
    if (result.error.nLine == 0 && result.error.sReason.Find("cannot be opened") == 0) {
      CString sText;
      sText.Format(IDS_MACRO_CANNOT_OPEN, sFile.c_str());
      nMessageBoxText(sText, MB_OK);
    } else {
      nMessageBoxText(result.error.sDescribe(sFile) + "\nThe project was not changed.", MB_OK | MB_ICONWARNING);
    }
    return;
  }
  if (bDeleteMacroAfterRun(sHandOver, sGetKbredIniFile())) bDeleteMacroFile(sFile);
  const CRMacroStepSettings step = TakeMacroStepSettings(sHandOver);
  if (objects.GetSize() == 0) {
    vShowLineNotes(sFile, result.lineNotes);
    return;
  }
  if (result.nImportMode == 0) vWarnBackgroundImport(*pDoc);
  if (result.nImportMode == 0 || result.nImportMode == 1) vMoveToReference(objects, step.bReference, step.reference);
  vOnCommand(ID_CMD_CANCEL);
  // Without "AutoPaste" the user places the objects with the import paste;
  // when it ends, the next pending file is taken. The truss macros of a file
  // run where its objects were placed, which only the direct placing knows:
  // such files are placed directly.
  if (!step.bAutoPaste && parsers.empty()) {
    transaction.vCommit();
    vResetDeleteFlag(sHandOver);
    // The lines skipped are listed before the user places what was built.
    vShowLineNotes(sFile, result.lineNotes);
    vStartImportPaste(*pDoc, objects, sFile, result.nImportMode, [this] {
      QTimer::singleShot(0, this, [this] {
        if (!m_macroQueue.empty()) vRunNextMacro();
      });
    });
    return;
  }
  if (!step.bAutoPaste)
    vWriteLog(kLogLevelMiddle, "Macro " + sFile + ": placed directly (it runs truss macros at its placement)");
  nPlaceImportedObjects(*pDoc, objects, parsers);
  transaction.vCommit();
  update();
  vResetDeleteFlag(sHandOver);
  vShowLineNotes(sFile, result.lineNotes);
}
