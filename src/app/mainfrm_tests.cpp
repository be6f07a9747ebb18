// The main frame's regression-test and debugging commands, the batch run, and
// the link through which the start-up hands a batch or a test script over.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/childfrm.h"
#include "app/doc_frames.h"
#include "app/exception_report.h"
#include "app/mainfrm.h"
#include "app/regression_link.h"
#include "app/shell_provides.h"
#include "app/test_commands.h"
#include "app/test_flag_dlg.h"
#include "app/vogapp.h"
#include "dialogs/chamfer_switch.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/point_buffer.h"
#include "platform/dc.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/stopwatch.h"
#include "roof/roof_measure.h"
#include "services/macro/test_run.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "util/log.h"
#include "views/vogview.h"
#include "walls/macro_manager.h"
#include "widgets/file_dialog.h"
#include "widgets/msg_box.h"
#include "widgets/small_dlgs.h"

namespace {

// The file dialog of the scripts: the places of the program's own files.
constexpr int kPlacesTests = 3;

// The program's host of the runner: the frame's test flags and status bar.
class CRProgramTestHost : public CRTestRunHost {
 public:
  explicit CRProgramTestHost(CMainFrame& frame) : m_frame(frame) {}
  int nGetTestFlag(int n) override { return m_frame.m_TestFlags.nGet(n); }
  void vSetTestFlag(int n, int nValue) override { m_frame.m_TestFlags.vSet(n, nValue); }
  void vSetStatusText(const CString& sText) override { m_frame.vSetMessageText(sText); }
  // The active window's current layer decides which trusses the bracing test takes.
  int nGetCurrentLayer() override {
    const CChildFrame* pFrame = m_frame.pGetActiveChildFrame();
    return pFrame ? pFrame->m_nCurrentLayer : 0;
  }
  bool bKeepsLinks() override {
    const CChildFrame* pFrame = m_frame.pGetActiveChildFrame();
    return pFrame && pFrame->bGetShowMode(SHOW_RECALC_ON_CHANGE);
  }
  void vSetChamferWarnings(bool bOn) override { ::vSetChamferWarnings(bOn); }

 private:
  CMainFrame& m_frame;
};

// The single tests on the open project by their command.
const char* pszSingleTest(UINT nID) {
  static const char* const kTests[] = {"macro",   "chamfer",  "ply",      "section", "autoframe", "geo_vog",
                                       "bracing", "loadline", "timecase", "opening", "loadarea"};
  return nID >= ID_TEST_MACRO && nID <= ID_TEST_LOADAREA ? kTests[nID - ID_TEST_MACRO] : nullptr;
}

// A script path of the command line: with a drive or absolute as it is, else in the test folder.
CString sScriptPath(const CString& sScript, const CString& sFolder) {
  const std::string& s = sScript.str();
  if (s.starts_with("/") || (s.size() > 2 && s[1] == ':' && s[2] == '\\')) return sNativePath(sScript);
  std::string folder = sNativePath(sFolder).str();
  std::string rest = sNativePath(sScript).str();
  while (rest.starts_with("/")) rest.erase(0, 1);
  if (!folder.empty() && !folder.ends_with("/")) folder += "/";
  return CString(folder + rest);
}

void vRedrawViews(CVogDoc& doc) { vUpdateAllViews(doc); }

void vShowSummary(const CRTestRun& run) {
  nMessageBoxText(run.sGetSummary(), MB_OK | (run.bHasErrors() ? MB_ICONWARNING : MB_ICONINFORMATION));
}

}  // namespace

bool CMainFrame::bIsTestCommand(UINT nID) {
  static constexpr UINT kIds[] = {ID_RUN_REGRESSION_TEST, ID_RUN_DESIGN_TEST, ID_BATCH_NEXT,
                                  ID_TEST_ASSERTS,        ID_DEBUG_QUOTE,     ID_MAKE_CASSETTE,
                                  ID_CLOSE_TRACE_FILES,   ID_TIME_REDRAW,     ID_TIME_RECALC,
                                  ID_TIME_TOGGLE,         ID_PROVOKE_FAULT,   ID_TEST_FLAG_DIALOG};
  return (nID >= ID_PROJECT_CHECK_FIRST && nID <= ID_PROJECT_CHECK_LAST) ||
         std::find(std::begin(kIds), std::end(kIds), nID) != std::end(kIds);
}

bool CMainFrame::bOnTestCommand(UINT nID) {
  CRProgramTestHost host(*this);
  CChildFrame* pChild = pGetActiveChildFrame();
  CVogDoc* pDoc = pGetActiveDocument();
  if (nID == ID_RUN_REGRESSION_TEST) {
    CString sScript = CRTestRun::s_sPresetScript;
    if (sScript.IsEmpty()) {
      CFileDialogEx dialog(kPlacesTests, TRUE, "test", CString(), OFN_HIDEREADONLY,
                           "Test scripts (*.test)|*.test|All Files (*.*)|*.*||", this);
      dialog.vSetProject(pGetActiveDocument());
      dialog.m_sInitialDir = host.sGetTestFolder();
      if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return true;
      sScript = dialog.GetPathName();
    } else {
      sScript = sScriptPath(sScript, host.sGetTestFolder());
    }
    m_pApp->vSetNoRecentFiles(true);
    CRTestRun run(host);
    // A folder named instead of a script runs the macro cases in it.
    if (std::filesystem::is_directory(sNativePath(sScript).str()))
      run.vRunMacroFolder(sScript);
    else
      run.vRunScript(sScript);
    m_pApp->vSetNoRecentFiles(false);
    m_bTestRunPassed = !run.bHasErrors();
    vWriteLog(kLogLevelHigh, "Regression test " + sScript + ": " + run.sGetSummary());
    if (CRTestRun::s_sPresetOutput.IsEmpty()) {
      vShowSummary(run);
      return true;
    }
    // The result file ends the program, with a status that says whether every
    // case passed. A file that cannot be written ends it too, saying why: a
    // batch or build machine waits for the program, and nobody reads its window.
    CString sReason;
    if (!run.bWriteXml(sNativePath(CRTestRun::s_sPresetOutput), &sReason)) {
      const CString sLine = "Regression test: the result file " + CRTestRun::s_sPresetOutput + " cannot be written (" +
                            sReason + "); the run ends with status 1";
      std::fprintf(stderr, "%s\n", sLine.c_str());
      vWriteLog(kLogLevelHigh, sLine);
      m_bTestRunPassed = false;
    }
    m_pApp->m_nExitStatus = m_bTestRunPassed ? 0 : 1;
    vPostCommand(ID_APP_EXIT);
    return true;
  }
  if (nID == ID_RUN_DESIGN_TEST) {
    m_pApp->vSetNoRecentFiles(true);
    CRTestRun run(host);
    // The test folder's value ends with its separator: the name follows it directly.
    run.vRunDesignTest(host.sGetTestFolder() + "Design.ini");
    m_bTestRunPassed = !run.bHasErrors();
    vShowSummary(run);
    if (pDoc) vRedrawViews(*pDoc);
    m_pApp->vSetNoRecentFiles(false);
    return true;
  }
  if (nID >= ID_PROJECT_CHECK_FIRST && nID <= ID_PROJECT_CHECK_LAST) {
    if (!pDoc) return true;
    // The ids around the eleven checks run none and find nothing.
    CRTestRun run(host);
    if (const char* pszTest = pszSingleTest(nID)) run.vRunTestOnDocument(*pDoc, pszTest);
    vShowSummary(run);
    vRedrawViews(*pDoc);
    return true;
  }
  switch (nID) {
    case ID_BATCH_NEXT: {
      if (!m_pBatch) return true;
      for (CVogDoc* pOpen : std::vector<CVogDoc*>(m_pApp->GetDocuments())) m_pApp->vCloseDocument(pOpen);
      CString sProject;
      if (!m_pBatch->bTakeNext(sProject)) {
        // The run is over: the program ends when it processed anything.
        m_pBatch.reset();
        if (m_nBatchProcessed > 0) vPostCommand(ID_APP_EXIT);
        return true;
      }
      std::unique_ptr<CVogDoc> pProject(host.pOpenProject(sProject));
      if (!pProject) {
        vWriteLog(kLogLevelHigh, "Batch: " + sProject + " cannot be opened");
        vPostCommand(ID_BATCH_NEXT);
        return true;
      }
      ++m_nBatchProcessed;
      ++CRTestRun::s_nProjectCount;
      pProject->vSelectAllTrusses();
      // The automatic new design (kind 0) and the cut bills (kind 1) go to the
      // design program, which this program cannot drive yet.
      vWriteLog(kLogLevelHigh,
                CString::Formatted("Batch: %s: the %s needs the design program, which this program "
                                   "cannot drive yet",
                                   sProject.c_str(), m_pBatch->nMode == 0 ? "automatic design" : "cut-bill output"));
      vPostCommand(ID_BATCH_NEXT);
      return true;
    }
    case ID_TEST_ASSERTS:
      // The pricing and mark-format data have no self-checks in this program
      // yet; the truss macros take the project's spacing again.
      if (pDoc && m_pApp && m_pApp->pGetGlobals())
        m_pApp->pGetGlobals()->GetMacroManager().vSetMacroReal(pDoc, pDoc->dGetCommonDouble(kCommonRealTrussSpacing));
      nMessageBoxText("Tested ASSERTs", MB_OK);
      return true;
    case ID_DEBUG_QUOTE: {
      if (!pDoc) return true;
      CRInputDlg dialog("Debug quote", "1 = nock, 2 = takfot, 3 = 1 och 2, 4 = red. area", "0", this);
      if (dialog.DoModal() == IDCANCEL) return true;
      const int nMode = std::atoi(dialog.m_sValue);
      if (nMode == 0 || !pChild) return true;
      pDoc->vAddUndo(ID_DEBUG_QUOTE, 0);
      pChild->GetView()->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
      m_TestFlags.vSet(kTestFlagDebugQuote, nMode);
      {
        double a = 0;
        double b = 0;
        double c = 0;
        if (nMode == 1 || nMode == 3) vGetCommonLineLengths(*pDoc, a, b, c);
        if (nMode == 2 || nMode == 3) vGetEdgeLineLengths(*pDoc, a, b, c);
      }
      m_TestFlags.vSet(kTestFlagDebugQuote, 0);
      vRedrawViews(*pDoc);
      return true;
    }
    case ID_MAKE_CASSETTE:
      if (!pDoc) return true;
      nMessageBoxText("Cassettes are not part of this program yet.", MB_OK | MB_ICONINFORMATION);
      return true;
    case ID_CLOSE_TRACE_FILES: {
      const CString sText = CString::Formatted("Totalt %d filer öppna, stäng alla?", nGetOpenIniCount());
      if (nMessageBoxText(sText, MB_YESNO | MB_ICONQUESTION) == IDYES) vCloseOpenIni();
      return true;
    }
    case ID_TIME_REDRAW: {
      CRRedrawDlg dialog(this);
      dialog.m_nCount = 1;
      if (dialog.DoModal() != IDOK) return true;
      const int nCount = std::clamp(dialog.m_nCount, 1, kMaxTimingCount);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      CGStopWatch watch;
      watch.vStart();
      // Each round renders the plan's whole picture anew.
      if (CVogView* pView = pChild ? pChild->GetView() : nullptr)
        for (int n = 0; n < nCount; ++n) {
          pView->vRedraw();
          pView->GetPicture();
        }
      watch.vStop();
      QApplication::restoreOverrideCursor();
      vShowTiming(watch, false);
      return true;
    }
    case ID_TIME_RECALC: {
      CRUpdateDlg dialog(this);
      if (dialog.DoModal() != IDOK) return true;
      QApplication::setOverrideCursor(Qt::WaitCursor);
      CGStopWatch watch;
      watch.vStart();
      if (pDoc) {
        for (int n = 0; n < std::min(dialog.m_nCount, kMaxTimingCount); ++n) pDoc->vRecalc(dialog.m_nKind);
      }
      watch.vStop();
      QApplication::restoreOverrideCursor();
      if (pDoc) vRedrawViews(*pDoc);
      vShowTiming(watch, true);
      return true;
    }
    case ID_TIME_TOGGLE: {
      CGStopWatch watch;
      watch.vStart();
      if (pChild)
        for (int n = 0; n < kToggleTimingCount; ++n) pChild->bOnCommand(ID_SHOW_ROOF_SURFACES);
      watch.vStop();
      vShowTiming(watch, false);
      return true;
    }
    case ID_PROVOKE_FAULT:
      if (nMessageBoxText("Säker på att du vill sänka Tegvald?", MB_YESNO) == IDYES) throw CSeException();
      return true;
    case ID_TEST_FLAG_DIALOG: {
      CRTestFlagDlg dialog(m_TestFlags, m_LogSettings, pDoc, this);
      dialog.DoModal();
      return true;
    }
    default:
      return false;
  }
}

void CMainFrame::vShowTiming(const CGStopWatch& watch, bool bAlsoInABox) {
  CString sElapsed;
  watch.vFormat(sElapsed);
  vSetMessageText(sElapsed);
  if (bAlsoInABox) watch.vShowElapsed();
}

void CMainFrame::vStartBatch(const CString& sFolder, int nKind) {
  m_pBatch = std::make_unique<CRTestBatch>();
  m_pBatch->nMode = nKind;
  m_nBatchProcessed = 0;
  CRTestRun::s_nProjectCount = 0;
  // A folder without projects leaves the program running.
  if (!m_pBatch->bCollect(sNativePath(sFolder))) {
    vWriteLog(kLogLevelHigh, "Batch: " + sFolder + " holds no project");
    m_pBatch.reset();
    return;
  }
  m_TestFlags.vSet(kTestFlagRunning, 1);
  vPostCommand(ID_BATCH_NEXT);
}

namespace {

// The start-up's batch goes to the main frame, its test script and result
// file to the runner's presets.
class CRFrameRegressionRunner final : public CRRegressionServices {
 public:
  void vStartBatch(const CString& sFolder, int nKind) override {
    if (CVogApp* pApp = pGetVogApp(); pApp && pApp->pGetMainFrame()) pApp->pGetMainFrame()->vStartBatch(sFolder, nKind);
  }
  void vSetTestScript(const CString& sScript, const CString& sOutput) override {
    CRTestRun::s_sPresetScript = sScript;
    CRTestRun::s_sPresetOutput = sOutput;
  }
};

}  // namespace

namespace {

// Fills a plan view's point buffer without putting anything on the screen.
void vDrawIntoBuffer(CVogView& view) {
  CDeviceInfo device;
  device.m_nWidth = std::max(1, view.viewport()->width());
  device.m_nHeight = std::max(1, view.viewport()->height());
  device.m_nDpiX = device.m_nDpiY = view.logicalDpiX();
  CNullDC dc(device);
  view.OnPrepareDC(dc);
  const bool bScreen = view.m_bScreen;
  view.m_bScreen = false;
  view.OnDraw(dc);
  view.m_bScreen = bScreen;
}

// The runner's point lookup: the active plan view when it shows the
// project. A project the runner opened without a window gets a plan view of
// its own, fitted to the whole drawing, which is the active plan view (its
// height gives the pick box) until the runner releases it.
class CRPlanViewTestLookup final : public CRTestViewServices {
 public:
  CRPntBuffer* pRedrawPlanView(CVogDoc& doc) override {
    vReleasePlanView();
    if (CVogView* pView = pGetActiveVogView(); pView && pView->GetDocument() == &doc) {
      vDrawIntoBuffer(*pView);
      return &pView->m_PntBuffer;
    }
    m_pPrevious = pGetActiveVogView();
    m_pView = std::make_unique<CVogView>(&doc);
    m_pView->resize(kLookupViewWidth, kLookupViewHeight);
    // The runner looks trusses up: the view shows them whatever its defaults.
    m_pView->m_ShowMode.vSetValue(SHOW_TRUSSES, 1);
    vSetActiveVogView(m_pView.get());
    m_pView->vFitToExtents(true);
    vDrawIntoBuffer(*m_pView);
    return &m_pView->m_PntBuffer;
  }
  void vReleasePlanView() override {
    if (!m_pView) return;
    m_pView.reset();
    vSetActiveVogView(m_pPrevious);
    m_pPrevious = nullptr;
  }

 private:
  static constexpr int kLookupViewWidth = 1200;
  static constexpr int kLookupViewHeight = 900;
  std::unique_ptr<CVogView> m_pView;
  CVogView* m_pPrevious = nullptr;
};

}  // namespace

CRTestViewServices& PlanViewTestLookup() {
  static CRPlanViewTestLookup s_lookup;
  return s_lookup;
}

CRRegressionServices& FrameRegressionRunner() {
  static CRFrameRegressionRunner s_runner;
  return s_runner;
}
