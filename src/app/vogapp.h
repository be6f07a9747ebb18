// CVogApp: the application object. It reads the command line, resolves the INI
// files and the string catalogue, keeps to a single instance, creates the main
// frame, opens the projects named on the command line and exits in order.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CChildFrame;
class CMainFrame;
class CObject;
class CR3DView;
class CRAutoScale;
class CRCmdLineInfo;
class CRInstanceChannel;
class CRMacroManager;
class CRRecentFileList;
class CRScriptedMessages;
class CRShowMode;
class CVogChildFrame;
class CVogDoc;

// The application's globals: the truss-macro manager and the drawing-scale
// list (the signed-in user comes with its subsystem).
class CRAppGlobals {
 public:
  CRAppGlobals();
  ~CRAppGlobals();
  CRMacroManager& GetMacroManager() { return *m_pMacroManager; }
  CRAutoScale& GetAutoScale() { return *m_pAutoScale; }

 private:
  std::unique_ptr<CRMacroManager> m_pMacroManager;
  std::unique_ptr<CRAutoScale> m_pAutoScale;
};

class CVogApp {
 public:
  CVogApp();
  ~CVogApp();
  CVogApp(const CVogApp&) = delete;
  CVogApp& operator=(const CVogApp&) = delete;

  // Version texts: the one written into projects, and the one shown.
  static CString sGetVersion() { return "2011.2.1"; }
  static CString sGetVersionText() { return "2011.3.0 BETA4"; }

  // Start-up and exit. InitInstance needs the Qt application; false ends the process.
  bool InitInstance(int argc, const char* const* argv);
  int ExitInstance();

  // INI files and the resource library.
  CString sGetSetupIni(bool bFullPath) const;
  CString sGetIniPath(bool bFullPath) const;
  CString sGetKbwIniPath(bool bFullPath) const;
  CString sGetKbwSetupIniPath(bool bFullPath) const;
  void vSetIniName(const CString& sName);
  void vSetSetupIniName(const CString& sName);
  void vSetKbwIniName(const CString& sName);
  void vSetKbwSetupIniName(const CString& sName);
  void vSetResDllName(const CString& sName);
  void vSetKbwLanguage(const CString& sLanguage) { m_sKbwLanguage = sLanguage; }
  CString sGetKbwLanguage() const { return m_sKbwLanguage; }
  CString sGetResDllName() const;
  // Loads the string catalogue that stands for the resource library; on
  // failure says "Unable to find <name>." and answers false.
  bool bLoadResDll();
  // The framework's profile file (recent files, reopen lists).
  CString sGetProfileName() const { return m_sProfileName; }
  // Hands the resolved INI names to the shared helpers.
  void vPublishIniNames() const;

  // Documents and frames.
  CVogDoc* OpenDocumentFile(const CString& sPath);
  // Opens a project file where it lies (a project unpacked from its archive).
  CVogDoc* pOpenProjectFile(const CString& sProject);
  // File > New: the new-project dialog, then the project in a window of its own (app/doc_export_shell.cpp).
  CVogDoc* OnFileNew();
  // The project templates (app/templates.cpp). Choosing a template file: the
  // chosen path becomes the last template used; empty when the dialog was
  // cancelled.
  CString sChooseTemplateFile();
  // Command 32853: a new project from a chosen template (the new-project
  // dialog proposes it).
  CVogDoc* OnOpenTemplate();
  // Command 32852: the active project's settings, wall type and texts written
  // to a chosen template file.
  bool OnSaveAsTemplate(CVogDoc& doc);
  bool bSaveAsTemplate(CVogDoc& doc, const CString& sPath);
  CVogDoc* pFindOpenDocument(const CString& sPath) const;
  // The file the document was opened from: its viewer package, else its own path.
  CString sGetOpenedPath(const CVogDoc* pDoc) const;
  void vGetFrames(std::vector<CVogChildFrame*>& frames) const;
  // The display settings and current layer a document reads and writes with
  // its project: those of its first window; while a project is being opened
  // (its window is made after loading) those its window will take.
  void vGetFrameSettings(const CVogDoc& doc, CObject** ppShowMode, int** ppLayer);
  const std::vector<CVogDoc*>& GetDocuments() const { return m_documents; }
  // Closes a document with all its frames; the document is deleted.
  void vCloseDocument(CVogDoc* pDoc);
  void AddToRecentFileList(const CString& sPath);
  CRRecentFileList* pGetRecentFiles() { return m_pRecentFiles.get(); }
  void LoadStdProfileSettings(int nEntries);

  bool bProcessCommandLineFiles(const CRCmdLineInfo& info);
  // Two plain parameters: a template (".vgt") and a project. A project that
  // does not exist is made from the template and shown; an existing one goes
  // to the file opening.
  void vNewFromTemplate(const CString& sTemplateFile, const CString& sProjectFile);
  void vReopenAutosaveList();
  void vReopenLastOpen();
  // At start: projects set to be saved for an older version ask whether to
  // keep that; No writes the current version back and every open project takes it.
  void vCheckSaveInVersion();
  // A second instance hands its files (or its macro run) to the first and
  // answers false. Test and batch runs run on their own.
  bool bCheckSingleInstance(const CRCmdLineInfo& info, int argc, const char* const* argv);
  // A macro file for the hand-over file: run by the running program (or, in
  // the first instance, by this one once its window shows the project).
  // False, said on standard error and in the log, when it cannot be written.
  static bool bHandOverMacroFile(const CString& sFile);

  CRAppGlobals* pGetGlobals() { return m_pGlobals.get(); }
  CMainFrame* pGetMainFrame() const { return m_pMainWnd; }
  // Another plan window on an open document (the window command 57648).
  CChildFrame* pOpenNewWindow(CVogDoc* pDoc) { return pCreateFrame(pDoc); }
  bool bIsBatchRun() const { return m_bBatchRun != 0; }
  // During a batch run nobody answers message boxes: each is answered by its
  // default button and logged; these are the questions asked so far.
  const CRScriptedMessages* pGetBatchMessages() const { return m_pBatchMessages.get(); }
  void vSetNoRecentFiles(bool b) { m_bNoRecentFiles = b ? 1 : 0; }
  void vSnapCross(bool bSave);

  // Idle time (the event loop is about to wait): the object info a command
  // switched off while it worked shows again.
  void OnIdle(int nCount);
  // The document's 3-D view: its own window activated, else a new one (shown
  // when bVisible); null when the document has no plan window to make it from.
  CR3DView* pOpen3DView(CVogDoc* pDoc, bool bVisible);
  // The application's printer: the orientation, and the paper unless it is -1.
  static void vSetPrinterOrientation(short nOrientation, short nPaper);
  // [Printer] "OpenGLQuality" of the program INI (0 to 100, default 25) and
  // "OpenGLFatLines" (default 1): how the 3-D picture prints.
  static int nGetOpenGLQuality();
  static void vSetOpenGLQuality(int n);
  static bool bGetOpenGLFatLines();
  static void vSetOpenGLFatLines(int n);
  // How a printout draws: 1 while test flag 47 is set, else 2.
  static int nGetPrintSwitch();

  // Members, with their initial values.
  CString m_sIniName = "ZuzUdezuv.ini";
  CString m_sSetupIniName = "ZuzUdezuvSetup.ini";
  CString m_sKbwIniName = "BALKMONT.INI";
  CString m_sKbwSetupIniName = "KbwSetup.ini";
  BYTE m_bIniNameSet = 0;
  BYTE m_bSetupIniNameSet = 0;
  BYTE m_bKbwIniNameSet = 0;
  BYTE m_bKbwSetupIniNameSet = 0;
  CString m_sResDll;
  bool m_bResLoaded = false;
  // The start-up ended on a fault (not a hand-over to a running instance).
  bool m_bStartFailed = false;
  // This start handed its files or its macro run to the running instance.
  bool m_bHandedOver = false;
  CString m_sKbwLanguage;
  BYTE m_bNoGuide = 0;
  BYTE m_bBatchRun = 0;
  BYTE m_bNoRecentFiles = 0;
  int m_nSnapCross = 1;
  // The status the program ends with: a regression run that found differences sets 1.
  int m_nExitStatus = 0;

 private:
  // The INI path rule: a name without a drive becomes a path in the INI folder.
  static CString sMakeIniPath(const CString& sName, bool bFullPath);
  bool bCreateMainFrame();
  CChildFrame* pCreateFrame(CVogDoc* pDoc);
  CVogDoc* pOpenDocument(const CString& sPath, bool bProjectFile);

  CString m_sProfileName;
  std::unique_ptr<CRAppGlobals> m_pGlobals;
  std::unique_ptr<CRRecentFileList> m_pRecentFiles;
  std::unique_ptr<CRInstanceChannel> m_pChannel;
  CMainFrame* m_pMainWnd = nullptr;
  std::vector<CVogDoc*> m_documents;
  std::map<const CVogDoc*, CString> m_packagePaths;  // the package each document was opened from
  // The window settings read while a project opens, for the window made after it.
  struct CROpening {
    const CVogDoc* pDoc = nullptr;
    std::unique_ptr<CRShowMode> pShowMode;
    int nCurrentLayer = 0;
  };
  CROpening m_opening;
  std::unique_ptr<CRScriptedMessages> m_pBatchMessages;
};

// The application object of the running program; null before it exists.
CVogApp* pGetVogApp();
