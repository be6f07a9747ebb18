/*
 * Connects the import of design-program project files to the main window. sAskKbpFiles stands
 * alone and yields the paths, while the class answers what an import asks of the shell, going
 * through the frame pointer it was given. That pointer may be null: the settings dialog then opens
 * without a parent, the layer is 0, status texts are dropped and nothing is sent.
 */
#include "app/kbp_import_shell.h"

#include "app/childfrm.h"
#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/host.h"
#include "util/kbwenv.h"
#include "widgets/file_dialog.h"
#include "widgets/small_dlgs.h"

namespace {

constexpr const char* kFoldersSection = "Directories";
constexpr const char* kImportFolderKey = "ImportKBP";

}  // namespace

bool CRAppKbpImportShell::bAskSettings(CVogDoc& doc, CRKbpImportRecord& record, const CString& sFileName) {
  if (m_pFrame) {
    m_pFrame->raise();
    m_pFrame->activateWindow();
  }
  CRKbpImpSettings settings;
  // The dialog edits this copy, so Cancel leaves the caller's record as it was.
  settings.m_nA = record.bKeepFileMarks ? 1 : 0;
  settings.m_nB = record.bKeepSecondList ? 1 : 0;
  settings.m_nC = record.bDoNotAsk ? 1 : 0;
  settings.m_pDoc = &doc;
  CRKbpImpSettingsDlg dialog(&settings, sFileName, m_pFrame);
  if (dialog.DoModal() != IDOK) return false;
  record.bKeepFileMarks = settings.m_nA != 0;
  record.bKeepSecondList = settings.m_nB != 0;
  record.bDoNotAsk = settings.m_nC != 0;
  return true;
}

int CRAppKbpImportShell::nCurrentLayer(CVogDoc& doc) {
  CChildFrame* pChild = m_pFrame ? m_pFrame->pGetActiveChildFrame() : nullptr;
  // Layer numbers belong to a document, so an active window on another project gives 0, not its
  // own layer.
  return pChild && pChild->GetActiveDocument() == &doc ? pChild->m_nCurrentLayer : 0;
}

void CRAppKbpImportShell::vShowStatus(const CString& sText) {
  if (m_pFrame) m_pFrame->vSetMessageText(sText);
}

bool CRAppKbpImportShell::bSendToKbw(int nCode, const CString& sText) {
  if (!m_pFrame) return false;
  const std::unique_ptr<CRKbwWindow> pWindow = m_pFrame->pFindKbwWindow(1, 0);
  if (!pWindow) return false;
  // True means that a running design program was found; a failed delivery is only logged.
  m_pFrame->vSendToKbw(pWindow.get(), nCode, sText, true);
  return true;
}

BOOL sAskKbpFiles(CVogDoc& doc, CStringArray& paths) {
  const CString sIni = GetAppIniNames().m_sIniPath;
  CString sFolder = sGetIniString(kFoldersSection, kImportFolderKey, "", sIni);
  if (sFolder.IsEmpty()) sFolder = sFindInKbwEnv("ENV", "KBW3", "");
  CFileDialogEx dialog(kPlacesKbwJob, TRUE, "kbp", CString(),
                       OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, sLoadString(IDS_KBP_IMPORT_FILTER));
  dialog.vSetProject(&doc);
  dialog.m_sTitle = sLoadString(IDS_KBP_IMPORT_TITLE);
  dialog.m_sInitialDir = sFolder;
  if (dialog.DoModal() != IDOK) return FALSE;
  // Cleared only after OK, so Cancel keeps the caller's list.
  paths.RemoveAll();
  for (int i = 0; i < dialog.GetPathNames().GetSize(); ++i) paths.Add(dialog.GetPathNames()[i]);
  // An empty folder path must not overwrite the remembered one.
  if (!dialog.GetFolderPath().IsEmpty())
    bWriteIniString(kFoldersSection, kImportFolderKey, dialog.GetFolderPath(), sIni);
  return TRUE;
}
