// The main frame's commands that start the system's separate programs and
// let them feed the project back through the macro hand-over: the DXF
// converter (33091), the import of other formats through their converters
// (32894) and the design program's input tool (33114); and the follow-up
// after a new project was made (import files, archiving, guide).
#include <filesystem>

#include "app/mainfrm.h"
#include "app/project_commands.h"
#include "app/vogapp.h"
#include "commands/engine.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/doc_state.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/truss_searches.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "services/macro/macro_handover.h"
#include "util/format.h"
#include "util/log.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"
#include "widgets/import_pickers.h"

namespace {

// The programs, looked up in PATH and started with an argument list.
constexpr const char* kDxfConverter = "dxf_conv";
constexpr const char* kInputTool = "kbred";
// The language code the converter is told.
constexpr UINT kIdsConverterLanguage = IDS_LANGUAGE_CODE;
// Setting (0, 8) equals this text when new projects are linked to the input tool.
constexpr UINT kIdsInputToolYes = IDS_YES;
// The DXF converter's file dialog: the places of the program's own files.
constexpr int kPlacesDxf = 3;
// A program that did not start is named with the system's reason.
constexpr UINT kIdsProgramNotStarted = 65461;
// The input tool needs the design code's short name.
constexpr UINT kIdsNoDesignCodeName = 65465;
// The hand-over file's filters and converter names are read up to this length.
constexpr int kIniValueMax = 126;

// The options both programs get: the INI files named on the command line.
void vAddIniOptions(const CVogApp& app, CStringArray& args) {
  if (app.m_bIniNameSet) args.Add("/VOGINI=" + app.sGetIniPath(true));
  if (app.m_bSetupIniNameSet) args.Add("/VOGSETUPINI=" + app.sGetSetupIni(true));
}

bool bStart(const char* pszProgram, const CStringArray& args) {
  CRProcessStatus status;
  if (bStartProcess(pszProgram, args, CString(), &status)) return true;
  vWriteLog(kLogLevelHigh, CString("Not started: ") + pszProgram + ": " + status.sError);
  CString sText = sLoadString(kIdsProgramNotStarted);
  sText.Replace("%s", pszProgram);
  nMessageBoxText(sText + "\n" + status.sError, MB_OK | MB_ICONWARNING);
  return false;
}

// The chosen drawings in the hand-over file's batch list, which one run of
// the DXF converter takes.
void vWriteBatchList(const CString& sHandOver, const CStringArray& files) {
  for (int i = 0; i < files.GetSize(); ++i)
    bWriteIniString("Batch", CString::Formatted("File%d", i).c_str(), files[i].c_str(), sHandOver.c_str());
  bWriteIniInt("Batch", "Files", static_cast<int>(files.GetSize()), sHandOver.c_str());
}

// The DXF converter's arguments: the hand-over file, the language, the INI
// files named on the command line, and the variant switch.
CStringArray DxfConverterArgs(const CVogApp& app, const CString& sHandOver) {
  CStringArray args;
  args.Add(sNativePath(sHandOver));
  args.Add("/LANG=" + sLoadString(kIdsConverterLanguage));
  vAddIniOptions(app, args);
  if (bIsXbVariant()) args.Add("/XB");
  return args;
}

}  // namespace

void CMainFrame::OnConvertDxf() {
  CVogDoc* pDoc = pGetActiveDocument();
  CString sFolder = pDoc ? sGetPathDirSlash(sStoredPath(pDoc->GetPathName())) : CString();
  if (sFolder.IsEmpty()) vGetSettingString(SETTING_FOLDERS, 2, sFolder);
  // The selected trusses' marks that have a drawing of their name in the folder are proposed.
  CString sProposed;
  if (pDoc) {
    CStringArray marks;
    vGetMarksInScope(*pDoc, kScopeSelected, marks, 0);
    std::error_code ec;
    for (int i = 0; i < marks.GetSize(); ++i)
      if (std::filesystem::is_regular_file(sNativePath(sFolder + marks[i] + ".dxf").str(), ec))
        sProposed += marks[i] + ".dxf ";
  }
  sProposed.TrimRight();
  CFileDialogEx dialog(kPlacesDxf, TRUE, "dxf", sProposed, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                       "DXF file (*.dxf)|*.dxf||", this);
  dialog.vSetProject(pGetActiveDocument());
  dialog.m_sInitialDir = sFolder;
  if (dialog.DoModal() != IDOK) return;
  const CStringArray& files = dialog.GetPathNames();
  if (files.GetSize() == 0) return;
  const CString sHandOver = sGetHandOverFile();
  vWriteBatchList(sHandOver, files);
  bStart(kDxfConverter, DxfConverterArgs(*m_pApp, sHandOver));
}

CString CMainFrame::sImportFilter() {
  const CString sHandOver = sGetHandOverFile();
  CString sFilter;
  for (int i = 1;; ++i) {
    const CString sFormat =
        sGetIniString("Formats", CString::Formatted("Format%d", i).c_str(), "", sHandOver.c_str()).Left(kIniValueMax);
    if (sFormat.IsEmpty()) break;
    if (!sFilter.IsEmpty()) sFilter += "|";
    sFilter += sFormat;
  }
  return sFilter.IsEmpty() ? CString("|") : sFilter + "||";
}

void CMainFrame::OnImportFormats() {
  const CString sIni = sGetProgramIni();
  const CString sHandOver = sGetHandOverFile();
  CFileDialogEx dialog(kPlacesDxf, TRUE, CString(), CString(), OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, sImportFilter(),
                       this);
  dialog.vSetProject(pGetActiveDocument());
  dialog.m_sInitialDir = sGetIniString("Import", "PrevPath", "", sIni.c_str());
  if (dialog.DoModal() != IDOK) return;
  const CStringArray& files = dialog.GetPathNames();
  if (files.GetSize() == 0) return;
  const CString sFirst = files[0];
  CString sFormat = sGetExtension(sFirst);
  sFormat.MakeUpper();
  bWriteIniString("Import", "PrevPath", sGetPathDirSlash(sFirst).c_str(), sIni.c_str());
  CString sProgram = sGetIniString(sFormat.c_str(), "Prog", "", sHandOver.c_str()).Left(kIniValueMax);
  // A format without a converter is a macro file of our own: it runs at once.
  if (sFormat.IsEmpty() || sProgram.IsEmpty()) {
    bWriteIniString("General", "MacroFile", sFirst.c_str(), sHandOver.c_str());
    vStartMacroRun();
    return;
  }
  // A bare converter name lies in the program folder.
  if (sProgram.Find('\\') < 0 && sProgram.Find('/') < 0) {
    CString sExe = sGetIniString("Directories", "Exe", "", sGetSetupIniName().c_str());
    if (sExe.IsEmpty()) sExe = sGetIniString("Directories", "Exe", "", sIni.c_str());
    if (!sExe.IsEmpty()) sProgram = sCombinePath(sExe, sProgram);
  }
  const CString sNativeProgram = sNativePath(sProgram);
  if (sFormat != "DXF") {
    CStringArray args;
    args.Add(sNativePath(sFirst));
    args.Add("/LANG=" + sLoadString(kIdsConverterLanguage));
    vAddIniOptions(*m_pApp, args);
    bStart(sNativeProgram.c_str(), args);
    return;
  }
  vWriteBatchList(sHandOver, files);
  bStart(sNativeProgram.c_str(), DxfConverterArgs(*m_pApp, sHandOver));
}

bool CMainFrame::bCanStartInputTool() const {
  CVogDoc* pDoc = pGetActiveDocument();
  return pDoc && !pDoc->bIsFloorMode();
}

void CMainFrame::OnInputTool() {
  CVogDoc* pDoc = pGetActiveDocument();
  if (!pDoc) return;
  const CString sCode = sDocCodeName(pDoc->m_nDesignCode);
  if (sCode.IsEmpty()) {
    nMessageBoxText(sLoadString(kIdsNoDesignCodeName), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CStringArray args;
  args.Add("/c");
  args.Add(sCode);
  vAddIniOptions(*m_pApp, args);
  bStart(kInputTool, args);
}

void CMainFrame::OnNewProject(int nWParam) {
  const CString sIni = sGetProgramIni();
  if (nGetIniInt("Directories", "ImportSettings", 0, sIni.c_str()) != 0)
    if (const std::unique_ptr<CString> pList = pPickImportFiles(pGetActiveDocument())) OnMacroFileList(*pList);
  if (nGetIniInt("OpenArchive", "AutoArchiveNewProjects", 0, sIni.c_str()) != 0)
    if (CVogDoc* pDoc = pGetActiveDocument()) pDoc->m_bArchiveOnClose[1] = 1;
  bool bGuide = false;
  if (nWParam == 0) {
    // The start-up's own new project: "noguide" holds for it alone.
    if (m_pApp->m_bNoGuide) {
      m_pApp->m_bNoGuide = 0;
      return;
    }
    bGuide = true;
  } else {
    CString sLink;
    vGetSettingString(SETTING_FOLDERS, 8, sLink);
    bGuide = sLink.CompareNoCase(sLoadString(kIdsInputToolYes)) == 0;
  }
  if (!bGuide) return;
  // The guide is a building command; until one answers its id nothing starts.
  if (GetCommandEngine().Commands().bHandles(ID_NEW_PROJECT_GUIDE))
    vPostCommand(ID_NEW_PROJECT_GUIDE);
  else
    vWriteLog(kLogLevelMiddle, "New project: the new-project guide is not part of this program yet");
}
