#include "app/vogapp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/archive_open.h"
#include "app/childfrm.h"
#include "app/cmdline.h"
#include "app/doc_questions.h"
#include "app/mainfrm.h"
#include "app/quick_ref.h"
#include "app/recent_files.h"
#include "app/regression_link.h"
#include "app/single_instance.h"
#include "app/viewer_package.h"
#include "document/auto_scale.h"
#include "document/numbered_settings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/show_mode.h"
#include "platform/archive.h"
#include "platform/event_history.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer_job.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/macro/macro_handover.h"
#include "util/format.h"
#include "util/host.h"
#include "util/ini_switches.h"
#include "util/log.h"
#include "util/pathutil.h"
#include "views/vogview.h"
#include "walls/macro_manager.h"
#include "widgets/splash.h"
#include "widgets/widget_link.h"

namespace {
CVogApp* g_pApp = nullptr;

// A run the regression-test runner would do, refused while it is not there.
bool bRefuseRun(const char* pszWhat, const CString& sName) {
  const CString sLine =
      CString::Formatted("%s \"%s\" cannot run: this build has no regression-test runner.", pszWhat, sName.c_str());
  std::fprintf(stderr, "%s\n", sLine.c_str());
  vWriteLog(0, sLine);
  return false;
}
// A batch run's message boxes: answered at once by their default button, and
// every question is written to standard error and the log, so that the run
// neither waits for a person nor loses what it was asked.
class CRBatchMessages : public CRScriptedMessages {
 public:
  int nAsk(UINT nStringId, const CString& text, UINT nType, const CString& caption) override {
    const int nAnswer = CRScriptedMessages::nAsk(nStringId, text, nType, caption);
    vLog(text.IsEmpty() && nStringId ? sLoadString(nStringId) : text, nAnswer);
    return nAnswer;
  }
  int nAskQuestion(CRQuestion& question) override {
    const int nAnswer = CRScriptedMessages::nAskQuestion(question);
    vLog(question.sText, nAnswer);
    return nAnswer;
  }

 private:
  static void vLog(const CString& sText, int nAnswer) {
    const CString sLine = CString::Formatted("Batch run: message \"%s\" answered %d.", sText.c_str(), nAnswer);
    std::fprintf(stderr, "%s\n", sLine.c_str());
    vWriteLog(kLogLevelHigh, sLine);
  }
};

}  // namespace

CVogApp* pGetVogApp() { return g_pApp; }

CRAppGlobals::CRAppGlobals()
    : m_pMacroManager(std::make_unique<CRMacroManager>()), m_pAutoScale(std::make_unique<CRAutoScale>()) {}
CRAppGlobals::~CRAppGlobals() = default;

CVogApp::CVogApp() { g_pApp = this; }

CVogApp::~CVogApp() {
  // Only a program that started has a snap-cross setting to keep.
  if (m_pGlobals) vSnapCross(true);
  for (CVogDoc* pDoc : m_documents) delete pDoc;
  m_documents.clear();
  if (g_pApp == this) g_pApp = nullptr;
}

// ------------------------------------------------------------ INI files

CString CVogApp::sMakeIniPath(const CString& sName, bool bFullPath) {
  if (!bFullPath || sName.Find(":\\") >= 0) return sName;
  return sResolveIniPath(sName);
}

CString CVogApp::sGetSetupIni(bool bFullPath) const { return sMakeIniPath(m_sSetupIniName, bFullPath); }

CString CVogApp::sGetIniPath(bool bFullPath) const {
  const CString sSetup = sGetSetupIni(false);
  CString sName = sGetIniString("TEGVALD", "INI", "", sSetup);
  if (sName.IsEmpty()) sName = sGetIniString("TEGVALD", "INI", m_sIniName, sSetup);
  return sMakeIniPath(sName, bFullPath);
}

CString CVogApp::sGetKbwIniPath(bool bFullPath) const {
  CString sName = sGetIniString("BALKMONT", "INI", "", sGetIniPath(false));
  if (sName.IsEmpty()) sName = sGetIniString("BALKMONT", "INI", m_sKbwIniName, sGetSetupIni(false));
  return sMakeIniPath(sName, bFullPath);
}

CString CVogApp::sGetKbwSetupIniPath(bool bFullPath) const {
  CString sName = sGetIniString("BALKMONT", "SetupINI", "", sGetIniPath(false));
  if (sName.IsEmpty()) sName = sGetIniString("BALKMONT", "SetupINI", m_sKbwSetupIniName, sGetSetupIni(false));
  return sMakeIniPath(sName, bFullPath);
}

void CVogApp::vSetIniName(const CString& sName) {
  m_sIniName = sName;
  m_sProfileName = sName;
  m_bIniNameSet = 1;
}

void CVogApp::vSetSetupIniName(const CString& sName) {
  m_sSetupIniName = sName;
  m_bSetupIniNameSet = 1;
}

void CVogApp::vSetKbwIniName(const CString& sName) {
  m_sKbwIniName = sName;
  m_bKbwIniNameSet = 1;
}

void CVogApp::vSetKbwSetupIniName(const CString& sName) {
  m_sKbwSetupIniName = sName;
  m_bKbwSetupIniNameSet = 1;
}

void CVogApp::vSetResDllName(const CString& sName) { m_sResDll = sName.Find('.') < 0 ? sName + ".dll" : sName; }

CString CVogApp::sGetResDllName() const {
  if (!m_sResDll.IsEmpty()) return m_sResDll;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return CString((ec ? std::string("tegvald") : exe.stem().string()).c_str()) + ".dll";
}

bool CVogApp::bLoadResDll() {
  const CString sName = sGetResDllName();
  // $TEGVALD_CATALOGUE names another catalogue file (tests, installations elsewhere).
  const char* pszOverride = std::getenv("TEGVALD_CATALOGUE");
  const CString sFile = pszOverride && *pszOverride ? CString(pszOverride) : sCatalogueFileFor(sName);
  m_bResLoaded = bLoadCatalogue(sFile);
  if (!m_bResLoaded) {
    const CString sText = "Unable to find " + sName + ".";
    std::fprintf(stderr, "%s\n", sText.c_str());
    nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
  }
  return m_bResLoaded;
}

void CVogApp::vPublishIniNames() const {
  CRAppIniNames names = GetAppIniNames();
  names.m_sIniPath = sGetIniPath(false);
  names.m_sSetupIni = sGetSetupIni(false);
  names.m_sKbwIni = sGetKbwIniPath(false);
  names.m_sKbwSetupIni = sGetKbwSetupIniPath(false);
  names.m_sKbwLanguage = m_sKbwLanguage;
  vSetAppIniNames(names);
  vSetIniSwitches({m_bIniNameSet != 0, m_bSetupIniNameSet != 0});
}

void CVogApp::OnIdle(int nCount) {
  if (nCount > 0 && m_pMainWnd) m_pMainWnd->vEnableObjectInfo(true);
}

CR3DView* CVogApp::pOpen3DView(CVogDoc* pDoc, bool bVisible) {
  if (!m_pMainWnd || !pDoc) return nullptr;
  // The document's plan window is made active first: the view is made from it.
  for (QMdiSubWindow* pWindow : m_pMainWnd->pGetMdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (auto* pPlan = qobject_cast<CChildFrame*>(pWindow->widget()); pPlan && pPlan->GetActiveDocument() == pDoc) {
      m_pMainWnd->pGetMdiArea()->setActiveSubWindow(pWindow);
      return m_pMainWnd->pOpen3DView(bVisible);
    }
  return nullptr;
}

void CVogApp::vSetPrinterOrientation(short nOrientation, short nPaper) {
  AppPrinter().m_nOrientation = nOrientation;
  if (nPaper != -1) AppPrinter().m_nPaper = nPaper;
}

namespace {
constexpr const char* kPrinterSection = "Printer";
constexpr int kTestFlagPrintSwitch = 47;
}  // namespace

int CVogApp::nGetOpenGLQuality() {
  return std::clamp(nGetIniInt(kPrinterSection, "OpenGLQuality", 25, sGetProgramIni().c_str()), 0, 100);
}

void CVogApp::vSetOpenGLQuality(int n) {
  bWriteIniString(kPrinterSection, "OpenGLQuality", CString::Formatted("%d", n).c_str(), sGetProgramIni().c_str());
}

bool CVogApp::bGetOpenGLFatLines() {
  return nGetIniInt(kPrinterSection, "OpenGLFatLines", 1, sGetProgramIni().c_str()) != 0;
}

void CVogApp::vSetOpenGLFatLines(int n) {
  bWriteIniString(kPrinterSection, "OpenGLFatLines", CString::Formatted("%d", n).c_str(), sGetProgramIni().c_str());
}

int CVogApp::nGetPrintSwitch() { return nWidgetTestFlag(kTestFlagPrintSwitch) != 0 ? 1 : 2; }

void CVogApp::vSnapCross(bool bSave) {
  if (bSave)
    bWriteIniString("InfoSettings", "SnapCross", CString::Formatted("%i", m_nSnapCross), sGetIniPath(false));
  else
    m_nSnapCross = nGetIniInt("InfoSettings", "SnapCross", 1, sGetIniPath(false));
}

// ------------------------------------------------------------ start-up and exit

bool CVogApp::InitInstance(int argc, const char* const* argv) {
  CRCmdLineInfo info(this);
  info.vParse(argc, argv);
  vPublishIniNames();
  m_pGlobals = std::make_unique<CRAppGlobals>();
  vSnapCross(false);
  m_bNoGuide = info.m_bNoGuide;
  m_bBatchRun = info.m_sBatchFolder.IsEmpty() ? 0 : 1;
  if (m_bBatchRun && !m_pBatchMessages) m_pBatchMessages = std::make_unique<CRBatchMessages>();

  if (!bCheckSingleInstance(info, argc, argv)) return false;
  CSplashWnd::vSetVersionText(sGetVersionText());
  CSplashWnd::vEnableSplash(true);

  // The catalogue of the resource library's name is always the one loaded.
  m_sResDll = kDefaultResourceLibrary;
  if (!bLoadResDll()) return false;
  vReadOptions();
  if (sGetIniPath(false).CompareNoCase("vog.ini") != 0 && !m_bIniNameSet) m_sProfileName = sGetIniPath(false);
  LoadStdProfileSettings(8);
  if (!bCreateMainFrame()) return false;
  // Idle time comes whenever the event loop is about to wait.
  // The frame holds the connection: it goes with the frame, and the running
  // application object answers.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, m_pMainWnd, []() {
    if (CVogApp* pApp = pGetVogApp()) pApp->OnIdle(1);
  });
  CSplashWnd::vShowSplash(m_pMainWnd);
  m_pMainWnd->vRestorePlacement();
  m_pGlobals->GetAutoScale().vIniLoadSave(false);

  CRRegressionServices* pRunner = TRService<CRRegressionServices>::Get();
  if (m_bBatchRun) {
    if (!pRunner) {
      m_bStartFailed = true;
      return bRefuseRun("The batch over", info.m_sBatchFolder);
    }
    m_pMainWnd->vNotifyKbwBatch(1);
    m_bNoRecentFiles = 1;
    pRunner->vStartBatch(info.m_sBatchFolder, info.m_nBatchKind);
    return true;
  }
  if (info.m_sTestScript.IsEmpty()) {
    if (!bProcessCommandLineFiles(info)) return false;
    vCheckSaveInVersion();
    // A macro run asked for on the command line runs once the project's window shows.
    if (info.m_bVogMacro) {
      if (!info.m_sMacroFile.IsEmpty()) bHandOverMacroFile(info.m_sMacroFile);
      QTimer::singleShot(0, m_pMainWnd, [this]() { m_pMainWnd->vStartMacroRun(); });
      return true;
    }
    if (CVgvQuickRefDlg::bShowAtStart()) CVgvQuickRefDlg(m_pMainWnd).DoModal();
    return true;
  }
  if (!pRunner) {
    m_bStartFailed = true;
    return bRefuseRun("The test script", info.m_sTestScript);
  }
  pRunner->vSetTestScript(info.m_sTestScript, info.m_sTestOutput);
  m_pMainWnd->vPostCommand(ID_RUN_REGRESSION_TEST);
  return true;
}

int CVogApp::ExitInstance() {
  m_pChannel.reset();
  while (!m_documents.empty()) vCloseDocument(m_documents.front());
  if (m_pRecentFiles) m_pRecentFiles->WriteList(m_sProfileName.IsEmpty() ? sGetIniPath(false) : m_sProfileName);
  CSplashWnd::vHideSplash();
  delete m_pMainWnd;
  m_pMainWnd = nullptr;
  // Message boxes go back to whoever answered them before the run.
  m_pBatchMessages.reset();
  GetEventHistory().vRemoveAll();
  return 0;
}

bool CVogApp::bCreateMainFrame() {
  m_pMainWnd = new CMainFrame(this);
  return m_pMainWnd != nullptr;
}

void CVogApp::LoadStdProfileSettings(int nEntries) {
  if (nEntries == 0) return;
  m_pRecentFiles = std::make_unique<CRRecentFileList>("Recent File List", "File%d", nEntries);
  m_pRecentFiles->ReadList(m_sProfileName.IsEmpty() ? sGetIniPath(false) : m_sProfileName);
}

void CVogApp::AddToRecentFileList(const CString& sPath) {
  if (m_bNoRecentFiles || !m_pRecentFiles) return;
  m_pRecentFiles->Add(sPath);
  m_pRecentFiles->WriteList(m_sProfileName.IsEmpty() ? sGetIniPath(false) : m_sProfileName);
}

namespace {

// Names a file of the command line that is no viewer package, so that a start
// that opens nothing does not end unexplained.
void vNameNonPackage(const CString& sFile) {
  if (sGetExtension(sFile).CompareNoCase("vgv") != 0)
    std::fprintf(stderr, "%s is no viewer package (.vgv): only viewer packages are opened.\n", sFile.c_str());
}

}  // namespace

bool CVogApp::bProcessCommandLineFiles(const CRCmdLineInfo& info) {
  vReopenAutosaveList();
  if (info.m_bReopen) vReopenLastOpen();
  if (info.m_asParams.GetSize() == 2) {
    vNewFromTemplate(info.m_asParams[0], info.m_asParams[1]);
    return true;
  }
  if (info.m_nShellCommand == CRCmdLineInfo::FileOpen) {
    // A project archive named on the command line opens interactively: the
    // settings may let the user choose the project name and the folder.
    CString sLower = info.m_strFileName;
    sLower.MakeLower();
    if (sLower.Find(".vgz") >= 0) return bOpenProjectArchive(sNativePath(info.m_strFileName), true, m_pMainWnd);
    // A file that yields no document ends the start-up; one that is no viewer
    // package at all is named, so that the start does not end unexplained.
    vNameNonPackage(info.m_strFileName);
    return OpenDocumentFile(sNativePath(info.m_strFileName)) != nullptr;
  }
  return true;
}

namespace {

// Values n = 1, 2, ... of a list in the program INI up to the first empty one.
CStringArray ReadNumberedList(UINT nSectionId, UINT nKeyId) {
  CStringArray values;
  const CString sIni = sGetProgramIni();
  const CString sSection = sLoadString(nSectionId);
  CString sPreviousKey;
  for (int n = 1;; ++n) {
    const CString sKey = sLoadFormat(nKeyId, n);
    if (sKey.IsEmpty() || sKey == sPreviousKey) break;
    const CString sValue = sGetIniString(sSection, sKey, "", sIni);
    if (sValue.IsEmpty()) break;
    values.Add(sValue);
    sPreviousKey = sKey;
  }
  return values;
}

}  // namespace

void CVogApp::vReopenAutosaveList() {
  // Reopening a temporary save comes with the document's life cycle, which
  // opens projects; the application opens viewer packages only.
  const CStringArray saves = ReadNumberedList(IDS_INI_AUTOSAVE_SECTION, IDS_INI_AUTOSAVE_KEY);
  for (int i = 0; i < saves.GetSize(); ++i) OpenDocumentFile(sStripExtension(saves[i]) + ".vgp");
}

void CVogApp::vReopenLastOpen() {
  if (m_pMainWnd) m_pMainWnd->showMaximized();
  const CStringArray open = ReadNumberedList(IDS_INI_REOPEN_SECTION, IDS_INI_REOPEN_KEY);
  for (int i = 0; i < open.GetSize(); ++i) OpenDocumentFile(open[i]);
}

bool CVogApp::bHandOverMacroFile(const CString& sFile) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(sNativePath(sFile).str(), ec);
  const CString sHandOver = sGetHandOverFile();
  if (bWriteIniString("General", "MacroFile", ec ? sFile : CString(whole.lexically_normal().string()), sHandOver) &&
      bWriteIniString("General", "AutoPaste", "1", sHandOver))
    return true;
  // Nobody is told of a run that never reaches the hand-over file otherwise.
  const CString sLine = CString::Formatted("The macro file \"%s\" cannot be handed over: \"%s\" cannot be written.",
                                           sFile.c_str(), sNativePath(sHandOver).c_str());
  std::fprintf(stderr, "%s\n", sLine.c_str());
  vWriteLog(0, sLine);
  return false;
}

bool CVogApp::bCheckSingleInstance(const CRCmdLineInfo& info, int argc, const char* const* argv) {
  // A test or batch run works alone: its results must not land in another
  // instance's windows, nor another's hand-overs in its run.
  if (!info.m_sTestScript.IsEmpty() || !info.m_sBatchFolder.IsEmpty()) return true;
  // The files of the command line, made absolute for the other instance.
  CStringArray asFiles;
  bool bFileLike = false;
  for (int i = 1; i < argc; ++i) {
    CString sArg(argv[i]);
    CString sLower = sArg;
    sLower.MakeLower();
    if (sLower.FindOneOf(".vgp") >= 0) bFileLike = true;
  }
  for (int i = 0; i < info.m_asParams.GetSize(); ++i) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(sNativePath(info.m_asParams[i]).str(), ec);
    asFiles.Add(CString(p.string().c_str()));
  }
  const auto openHanded = [this](const CString& sPath) {
    OpenDocumentFile(sPath);
    if (m_pMainWnd) {
      m_pMainWnd->raise();
      m_pMainWnd->activateWindow();
    }
  };
  const auto busy = []() { return QApplication::activeModalWidget() != nullptr; };
  m_pChannel = std::make_unique<CRInstanceChannel>(openHanded, busy);
  m_pChannel->vSetMacroHandler([this](int nWParam) {
    if (m_pMainWnd) m_pMainWnd->OnVogMacro(nWParam);
  });
  if (m_pChannel->bListen()) return true;
  // Another instance runs: a macro run goes to it.
  if (info.m_bVogMacro) {
    // A macro file that cannot be written into the hand-over file is not announced.
    if (!info.m_sMacroFile.IsEmpty() && !bHandOverMacroFile(info.m_sMacroFile)) {
      m_bStartFailed = true;
      return false;
    }
    m_bHandedOver = CRInstanceChannel::bHandOverMacro(1);
    if (!m_bHandedOver) m_bStartFailed = true;
    return false;
  }
  // Another instance runs. Without anything like a file it starts as a second, independent one.
  if (!bFileLike) return true;
  const int nCode = info.m_asParams.GetSize() == 2 ? VOGCMD_TEMPLATE : VOGCMD_OPEN;
  // The running instance refuses a file that is no package as this one would:
  // the start that handed it over says why nothing opens.
  if (nCode == VOGCMD_OPEN && info.m_nShellCommand == CRCmdLineInfo::FileOpen) vNameNonPackage(info.m_strFileName);
  m_bHandedOver = CRInstanceChannel::bHandOver(nCode, asFiles);
  if (m_bHandedOver) return false;
  // Nobody took the files (no channel could be made): this instance opens them.
  std::fprintf(stderr, "No running instance took the files; this one opens them.\n");
  return true;
}

void CVogApp::vCheckSaveInVersion() {
  if (nGetDefaultSaveKey() == 0) return;
  // Yes keeps saving for the older version; No (also nobody to ask) goes back to the current one.
  if (nMessageBox(IDS_ASK_KEEP_SAVE_VERSION, MB_YESNO) == IDYES) return;
  CString sSection;
  sSection.LoadString(IDS_INI_SAVE_VERSION_SECTION);
  bWriteIniInt(sSection, "SaveInVersion", 0, sGetProgramIni());
  for (CVogDoc* pDoc : m_documents) {
    pDoc->m_pData->m_nSaveVersionKey = 0;
    pDoc->m_pData->m_nSaveVersionKey2 = 0;
  }
}

// ------------------------------------------------------------ documents

void CVogApp::vNewFromTemplate(const CString& sTemplateFile, const CString& sProjectFile) {
  CString sTemplateName = sTemplateFile;
  sTemplateName.TrimRight('"');
  if (sGetExtension(sTemplateName).CompareNoCase("vgt") != 0) return;
  // Bare names go to the projects and templates folders with their default extensions.
  const CString sProject = sCompleteProjectPath(0, sStoredPath(sProjectFile));
  const CString sTemplate = sCompleteProjectPath(1, sStoredPath(sTemplateName));
  std::error_code ec;
  if (std::filesystem::exists(sNativePath(sProject).str(), ec)) {
    // An existing project is never overwritten; the file opening takes packages only.
    OpenDocumentFile(sNativePath(sProject));
    return;
  }
  auto* pDoc = new CVogDoc;
  if (!pDoc->bNewFromTemplate(sProject, sTemplate)) {
    delete pDoc;
    return;
  }
  m_packagePaths[pDoc] = pDoc->GetPathName();
  m_documents.push_back(pDoc);
  if (!m_pMainWnd) return;
  CChildFrame* pFrame = pCreateFrame(pDoc);
  m_pMainWnd->vActivateFrame(pFrame);
  // The follow-up of a new project (its guide) comes with the main frame's new-project commands.
}

CVogDoc* CVogApp::pFindOpenDocument(const CString& sPath) const {
  for (CVogDoc* pDoc : m_documents)
    if (m_packagePaths.at(pDoc).CompareNoCase(sPath) == 0 || pDoc->GetPathName().CompareNoCase(sPath) == 0) return pDoc;
  return nullptr;
}

CString CVogApp::sGetOpenedPath(const CVogDoc* pDoc) const {
  const auto it = m_packagePaths.find(pDoc);
  return it != m_packagePaths.end() ? it->second : pDoc->GetPathName();
}

void CVogApp::vGetFrames(std::vector<CVogChildFrame*>& frames) const {
  if (!m_pMainWnd) return;
  for (CChildFrame* pFrame : m_pMainWnd->GetChildFrames())
    if (std::find(frames.begin(), frames.end(), pFrame) == frames.end()) frames.push_back(pFrame);
}

void CVogApp::vGetFrameSettings(const CVogDoc& doc, CObject** ppShowMode, int** ppLayer) {
  if (m_pMainWnd)
    for (CChildFrame* pChild : m_pMainWnd->GetChildFrames()) {
      if (pChild->GetActiveDocument() != &doc) continue;
      *ppShowMode = pChild->pGetShowMode();
      *ppLayer = &pChild->m_nCurrentLayer;
      return;
    }
  if (m_opening.pDoc == &doc && m_opening.pShowMode) {
    *ppShowMode = m_opening.pShowMode.get();
    *ppLayer = &m_opening.nCurrentLayer;
  }
}

CChildFrame* CVogApp::pCreateFrame(CVogDoc* pDoc) {
  auto* pFrame = new CChildFrame(pDoc, nullptr);
  // The first window of a project just opened shows what the project stored.
  if (m_opening.pDoc == pDoc && m_opening.pShowMode) {
    pFrame->GetView()->m_ShowMode = *m_opening.pShowMode;
    pFrame->m_nCurrentLayer = m_opening.nCurrentLayer;
  }
  m_pMainWnd->pAddChildFrame(pFrame);
  // Closing the document's last window closes the document.
  QObject::connect(pFrame, &QObject::destroyed, m_pMainWnd, [this, pDoc]() {
    if (std::find(m_documents.begin(), m_documents.end(), pDoc) == m_documents.end() || !m_pMainWnd) return;
    for (CChildFrame* pOther : m_pMainWnd->GetChildFrames())
      if (pOther->GetActiveDocument() == pDoc) return;
    vCloseDocument(pDoc);
  });
  pFrame->GetView()->OnInitialUpdate();
  return pFrame;
}

namespace {

// A project file read where it lies (a project unpacked from its archive):
// its folder is the project folder. A refused file leaves the document empty.
bool bReadProjectFile(CVogDoc& doc, const CString& sProject) {
  doc.SetPathName(sProject, false);
  CFile file;
  CFileException error;
  if (!file.Open(sProject, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone, &error)) {
    CString sWhy;
    error.GetErrorMessage(sWhy);
    vWriteLog(0, "\tProject file not opened: " + sWhy);
    return false;
  }
  {
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
  }
  file.Close();
  if (doc.GetLoadResult().bOpens()) {
    doc.SetModifiedFlag(false);
    return true;
  }
  doc.DeleteContents();
  return false;
}

}  // namespace

CVogDoc* CVogApp::OpenDocumentFile(const CString& sGivenPath) {
  // Only viewer packages are opened; anything else yields nothing, silently.
  if (sGetExtension(sGivenPath).CompareNoCase("vgv") != 0) return nullptr;
  return pOpenDocument(sGivenPath, false);
}

CVogDoc* CVogApp::pOpenProjectFile(const CString& sProject) {
  if (sGetExtension(sProject).CompareNoCase("vgp") != 0) return nullptr;
  return pOpenDocument(sProject, true);
}

CVogDoc* CVogApp::pOpenDocument(const CString& sGivenPath, bool bProjectFile) {
  // The whole path is kept: the recent files and the reopen lists are read
  // again from whatever folder the next start runs in.
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(sGivenPath.str(), ec);
  const CString sPath = ec ? sGivenPath : CString(whole.lexically_normal().string());
  if (CVogDoc* pOpen = pFindOpenDocument(sPath)) {
    if (m_pMainWnd)
      for (CChildFrame* pFrame : m_pMainWnd->GetChildFrames())
        if (pFrame->GetActiveDocument() == pOpen) m_pMainWnd->vActivateFrame(pFrame);
    return pOpen;
  }
  auto* pDoc = new CVogDoc;
  // The project's stored window settings are read into these until its window exists.
  m_opening.pDoc = pDoc;
  m_opening.pShowMode = std::make_unique<CRShowMode>();
  m_opening.nCurrentLayer = 0;
  struct CROpeningEnd {
    CROpening& opening;
    ~CROpeningEnd() {
      opening.pDoc = nullptr;
      opening.pShowMode.reset();
    }
  } openingEnd{m_opening};
  const bool bOpened = bProjectFile ? bReadProjectFile(*pDoc, sPath) : bOpenViewerPackage(*pDoc, sPath);
  if (bProjectFile) vReportLoadResult(pDoc->GetLoadResult());
  if (!bOpened) {
    delete pDoc;
    return nullptr;
  }
  pDoc->vAfterOpen();
  vDocReportAfterOpen(*pDoc);
  m_packagePaths[pDoc] = sPath;
  m_documents.push_back(pDoc);
  // A project file is reached again through its archive, not the recent files.
  if (!bProjectFile) AddToRecentFileList(sPath);
  if (!m_pMainWnd) return pDoc;
  CChildFrame* pFrame = pCreateFrame(pDoc);
  CVogView* pView = pFrame->GetView();
  pView->vFitToExtents(true);
  pView->OnUpdate();
  // Zoom to extents once the window has its final size.
  QTimer::singleShot(0, pFrame, [pFrame]() { pFrame->bOnCommand(ID_ZOOM_EXTENTS); });
  return pDoc;
}

void CVogApp::vCloseDocument(CVogDoc* pDoc) {
  const auto it = std::find(m_documents.begin(), m_documents.end(), pDoc);
  if (it == m_documents.end()) return;
  m_documents.erase(it);
  m_packagePaths.erase(pDoc);
  if (m_pMainWnd) {
    m_pMainWnd->vPreCloseFrame(pDoc, true);
    for (CChildFrame* pFrame : m_pMainWnd->GetChildFrames()) {
      if (pFrame->GetActiveDocument() != pDoc) continue;
      if (pGetActiveVogView() == pFrame->GetView()) vSetActiveVogView(nullptr);
      auto* pWindow = qobject_cast<QMdiSubWindow*>(pFrame->parentWidget());
      QWidget* pWidget = pWindow ? static_cast<QWidget*>(pWindow) : pFrame;
      delete pWidget;
    }
  }
  // The temporary save and the lock go with it; a project marked for it is archived.
  pDoc->OnCloseDocument();
  delete pDoc;
}
