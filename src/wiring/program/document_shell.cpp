/*
 * Answers the document's service interfaces from the main frame, the paste buffer and the command
 * engine, and registers the answering objects in their TRService slots. A call from the document
 * lands in one of the classes here, which looks up the frame or the current command at that moment
 * and caches neither. A missing frame or command is an expected state: the call then does nothing,
 * returns null or a permissive answer, or takes a fallback that needs no window.
 */
#include "wiring/program/document_shell.h"

#include <QApplication>

#include "app/autosave.h"
#include "app/childfrm.h"
#include "app/doc_export_shell.h"
#include "app/doc_frames.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "commands/clipboard.h"
#include "commands/command.h"
#include "commands/engine.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/trace_dump.h"
#include "model/class_codes.h"
#include "model/object.h"
#include "model/point_buffer.h"
#include "util/fileutil.h"
#include "util/log.h"
#include "views/vogview.h"
#include "widgets/small_dlgs.h"
#include "widgets/widget_link.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

// The kind the dimension lines of the copy buffer trace with.
constexpr int kTraceClipboardKind = -2;

// The numbered setting of the backups kept, read when no main frame keeps it.
constexpr int kSettingBackupsKept = 56;

class CRProgramShell : public CRDocShellServices {
 public:
  CVogDoc* pGetActiveDocument() override {
    CMainFrame* pFrame = pMainFrame();
    return pFrame ? pFrame->pGetActiveDocument() : nullptr;
  }
  void vRemoveTempSave(const CString& sPath) override {
    if (!sPath.IsEmpty()) vDeleteTempFile(sGetTempName(sPath));
  }
  bool bAppendCodeOption() override { return bGetOption(14); }
  // QApplication::exit tells the event loop to end and then returns, so the caller's code after
  // this call still runs.
  void vQuitApplication(int nExitCode) override { QApplication::exit(nExitCode); }
  // The frame rotates the backups when there is one. Otherwise the free function does it, with the
  // number to keep read from setting 56. The leading :: is needed there, because the plain name
  // would find this member first.
  void vRotateBackups(const CString& sPath, const CString& sPrevious) override {
    if (CMainFrame* pFrame = pMainFrame())
      pFrame->vRotateBackups(sPath, sPrevious);
    else
      ::vRotateBackups(sPath, nGetSetting(5, kSettingBackupsKept), sPrevious);
  }
  // Any non-zero value counts as set: a flag holding 2 is true here, while nGetTestFlag returns
  // the 2 itself.
  bool bTestFlag(int nFlag) override { return nWidgetTestFlag(nFlag) != 0; }
  int nGetTestFlag(int nFlag) override { return nWidgetTestFlag(nFlag); }
  void vSetStatusText(const CString& sText) override {
    if (CMainFrame* pFrame = pMainFrame()) pFrame->vSetMessageText(sText);
  }
  void vPostCommand(UINT nCommand) override {
    if (CMainFrame* pFrame = pMainFrame()) pFrame->vPostCommand(nCommand);
  }
  bool bChamferWarning(const CString& sText) override {
    CRChamferWarningDlg dialog(MB_ICONWARNING);
    // The text comes formatted; the dialog fills it in as it is.
    dialog.m_sMessage = "%s";
    dialog.m_sArgument = sText;
    dialog.DoModal();
    return dialog.m_nSilence != 0;
  }
};

// The trace dump's parts of the main frame and the active plan view.
class CRProgramTraces : public CRDocTraceShellServices {
 public:
  void vTraceClipboardMLines() override {
    CObArray lines;
    GetPasteBuffer().vCollectByCode(kClassMLine, lines);
    // Entries that are null or no CRObject fail the cast and are skipped.
    for (int i = 0; i < lines.GetSize(); ++i)
      if (auto* p = dynamic_cast<const CRObject*>(lines.GetAt(i))) p->vTrace(kTraceClipboardKind);
  }
  int nGetClipboardCount() override { return static_cast<int>(GetPasteBuffer().GetSize()); }
  void vTraceActiveView(CVogDoc& doc, int nKind) override {
    CMainFrame* pFrame = pMainFrame();
    CChildFrame* pChild = pFrame ? pFrame->pGetActiveChildFrame() : nullptr;
    // Writes nothing unless the active child window shows this very document and has a view. The
    // child is tested first because the other two tests go through it.
    if (!pChild || pChild->GetActiveDocument() != &doc || !pChild->GetView()) return;
    const CRPntBuffer& buffer = pChild->GetView()->m_PntBuffer;
    vWriteLog(kLogLevelHigh, CString::Formatted("PntBuffer %d (kind %d)", buffer.nGetCount(), nKind));
    for (int i = 0; i < buffer.nGetCount(); ++i) {
      const CRPntBufItem& item = buffer.GetItem(i);
      // Item 0 of kind 3 from (1, 2) to (4, 5) is logged, after a tab, as "0: 3 (1.00, 2.00)
      // (4.00, 5.00)".
      vWriteLog(kLogLevelLow, CString::Formatted("\t%d: %d (%.2f, %.2f) (%.2f, %.2f)", i, item.nKind, item.P1.x,
                                                 item.P1.y, item.P2.x, item.P2.y));
    }
  }
};

// The main frame's current command, as the command engine holds it.
class CRProgramCommands : public CRDocCommandServices {
 public:
  // With no current command there is nothing to object, so undo is allowed.
  bool bCommandAllowsUndo() override {
    CRCommand* pCommand = GetCommandEngine().pGetCommand();
    return !pCommand || pCommand->bAllowUndo();
  }
  bool bCommandMayDelete(CObject* pObject) override {
    CRCommand* pCommand = GetCommandEngine().pGetCommand();
    auto* pModel = dynamic_cast<CRObject*>(pObject);
    // The command is asked last, once both pointers are known to be set. A null object or one that
    // is no CRObject never reaches it and may be deleted.
    return !pCommand || !pModel || pCommand->bMayDelete(pModel);
  }
  void vBeforeReload(CVogDoc&) override { GetCommandEngine().vBeforeReload(); }
  void vAfterReload(CVogDoc&) override { GetCommandEngine().vAfterReload(); }
  // The command refreshes first, if it wants to; the frame's layers are filled again in either
  // case.
  void vRefreshAfterUndo(CVogDoc&) override {
    CRCommand* pCommand = GetCommandEngine().pGetCommand();
    if (pCommand && pCommand->bNeedsRefresh()) pCommand->vRefresh();
    if (CMainFrame* pFrame = pMainFrame()) pFrame->vFillLayers();
  }
};

}  // namespace

// The object is built on the first call and shared from then on, so a test that calls this
// directly gets the same one that vInstallDocumentShell registers.
CRDocCommandServices& ProgramCommandLink() {
  static CRProgramCommands s_commands;
  return s_commands;
}

void vInstallDocumentShell() {
  // The slots receive addresses, so the objects are static to stay valid after this function
  // returns. A second call registers the same addresses again.
  static CRProgramShell s_shell;
  static CRProgramTraces s_traces;
  static CRAppFrameLink s_frames;
  static CRAppDocDialogs s_dialogs;
  TRService<CRDocShellServices>::Set(&s_shell);
  TRService<CRDocCommandServices>::Set(&ProgramCommandLink());
  TRService<CRDocTraceShellServices>::Set(&s_traces);
  TRService<CRDocFrameLink>::Set(&s_frames);
  TRService<CRDocDialogServices>::Set(&s_dialogs);
}
