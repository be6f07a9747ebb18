/*
 * Asks for the name and folder of a new project, or of a copy in save-as mode, and leaves the
 * answers in members for the caller. The project folder is the base folder plus the folder name,
 * and the folder name follows the project name in lower case until the user edits it. OnOK trims
 * and checks the names, creates the folder, asks about an existing project file, has a template
 * chosen and stores the choices, in that order. A step that fails or is declined returns to the
 * open dialog. The text change handlers react to setText as well as typing, so code that fills the
 * fields must block the signals or set m_bShowingFolder.
 */
#include "dialogs/new_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <ctime>
#include <filesystem>

#include "dialogs/dlg_util.h"
#include "document/doc_new.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace fs = std::filesystem;

namespace {

// Folders typed or browsed here may be in either form: both separators count.
CString sWithBackslash(const CString& folder) {
  // An empty folder stays empty. Adding a separator would turn it into the root, and a folder name
  // appended later would land there.
  return folder.IsEmpty() || folder.Right(1) == "\\" || folder.Right(1) == "/" ? folder : folder + "\\";
}

CString sWithoutBackslash(const CString& folder) {
  CString s = folder;
  // Strips every trailing separator of either kind, not just one.
  s.TrimRight("\\/");
  return s;
}

// Tells the user why a name cannot be used.
void vReportNameFault(ENameFault eFault, const CString& name, bool bFolder) {
  // Turns each fault into its message text. The bFolder switch matters for the length message
  // alone, and ok shows nothing.
  CString text;
  switch (eFault) {
    case ENameFault::ok:
      return;
    case ENameFault::empty:
      text.LoadString(kIdsNameEmpty);
      break;
    case ENameFault::tooLong:
      text.Format(bFolder ? kIdsFolderTooLong : kIdsNameTooLong, kMaxProjectNameLength);
      break;
    case ENameFault::absolute:
      text.Format(kIdsFolderAbsolute, name);
      break;
    case ENameFault::dotPart:
      text.Format(kIdsNameDotPart, name);
      break;
    case ENameFault::badCharacter:
      text.Format(kIdsNameBadCharacter, name);
      break;
    case ENameFault::separator:
      text.Format(kIdsProjectNameSeparator, name);
      break;
  }
  nMessageBoxText(text, MB_OK | MB_ICONWARNING, sLoadString(kIdsNameCaption));
}

}  // namespace

CRNewDlg::CRNewDlg(QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pProjectName(new CParsedEdit(this)),
      m_pFolderName(new CParsedEdit(this)),
      m_pProjectFolder(new QLabel(this)),
      m_pInputTool(new QCheckBox(Text(kIdsNewInputTool, "Link the project to the input tool"), this)),
      m_pImportSettings(new QCheckBox(Text(kIdsNewImportSettings, "Import settings"), this)),
      m_pAutoArchive(new QCheckBox(Text(kIdsNewAutoArchive, "Archive new projects"), this)),
      m_pWithDesignFiles(new QCheckBox(Text(kIdsNewWithDesignFiles, "Take the design files along"), this)) {
  setWindowTitle(Text(kIdsNewCaption, "New project"));
  vSetName("NewProject");
  vSetDlgCtrlId(m_pProjectName, kIdProjectName);
  vSetDlgCtrlId(m_pFolderName, kIdFolderName);
  vSetDlgCtrlId(m_pProjectFolder, kIdProjectFolder);
  vSetDlgCtrlId(m_pInputTool, kIdInputTool);
  vSetDlgCtrlId(m_pImportSettings, kIdImportSettings);
  vSetDlgCtrlId(m_pAutoArchive, kIdAutoArchive);
  vSetDlgCtrlId(m_pWithDesignFiles, kIdWithDesignFiles);
  // File-name characters only; the folder name may hold subfolders.
  m_pProjectName->vSetStyle(PS_FILENAME);
  m_pFolderName->vSetStyle(PS_PATH);
  m_pProjectName->setMinimumWidth(320);
  m_pProjectFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_pProjectFolder->setFrameShape(QFrame::StyledPanel);
  // Hidden by default, and OnInitDialog shows it in save-as mode.
  m_pWithDesignFiles->hide();

  auto* pFields = new QGridLayout;
  pFields->addWidget(new QLabel(Text(kIdsNewProjectName, "Project name:"), this), 0, 0);
  pFields->addWidget(m_pProjectName, 0, 1, 1, 2);
  pFields->addWidget(new QLabel(Text(kIdsNewFolderName, "Folder name:"), this), 1, 0);
  pFields->addWidget(m_pFolderName, 1, 1, 1, 2);
  pFields->addWidget(new QLabel(Text(kIdsNewProjectFolder, "Project folder:"), this), 2, 0);
  pFields->addWidget(m_pProjectFolder, 2, 1);
  pFields->addWidget(pAddButton(kIdBrowse, FromQ(Text(kIdsNewBrowse, "&Browse..."))), 2, 2);
  pFields->setColumnStretch(1, 1);
  auto* pButtons = pOkCancelRow();
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pFields);
  pMain->addWidget(m_pInputTool);
  pMain->addWidget(m_pImportSettings);
  pMain->addWidget(m_pAutoArchive);
  pMain->addWidget(m_pWithDesignFiles);
  pMain->addLayout(pButtons);

  connect(m_pProjectName, &QLineEdit::textChanged, this, [this] { OnChangeProjectName(); });
  connect(m_pFolderName, &QLineEdit::textChanged, this, [this] { OnChangeFolderName(); });
}

CRNewDlg::~CRNewDlg() = default;

// Built from the current members, so it is right once OnOK has settled them. Folder D:\work\bridge
// and name Bridge give D:\work\bridge\Bridge followed by the project extension.
CString CRNewDlg::sGetProjectPath() const {
  return sWithoutBackslash(m_sProjectFolder) + "\\" + m_sProjectName + sGetProjectExtension();
}

BOOL CRNewDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  // Folders keep their case: on this file system another case is another folder.
  m_sBaseFolder = sWithBackslash(m_sProjectFolder);
  vShowProjectFolder();
  {
    // Without the blockers, setting the project name would overwrite the folder name given by the
    // caller, and setting the folder name would count as an edit by hand and stop it following the
    // project name.
    const QSignalBlocker blockName(m_pProjectName);
    const QSignalBlocker blockFolder(m_pFolderName);
    m_pProjectName->setText(ToQ(m_sProjectName));
    m_pFolderName->setText(ToQ(m_sFolderName));
  }
  // The three boxes are loaded in save-as mode too, although they are hidden there, because
  // vStoreChoices writes their states back after OK.
  CString sLink;
  vGetSettingString(SETTING_FOLDERS, 8, sLink);
  CString sYes = sLoadString(kIdsInputToolYes);
  sLink.MakeUpper();
  sYes.MakeUpper();
  // Both sides are upper case, so the stored answer matches the yes text whatever its case.
  m_pInputTool->setChecked(sLink == sYes);
  const CString sIni = sGetProgramIni();
  m_pImportSettings->setChecked(nGetIniInt("Directories", "ImportSettings", 0, sIni) != 0);
  m_pAutoArchive->setChecked(nGetIniInt("OpenArchive", "AutoArchiveNewProjects", 0, sIni) != 0);
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(!m_sFolderName.IsEmpty());
  if (m_bSaveAsMode) {
    m_pWithDesignFiles->setChecked(m_bWithDesignFiles != 0);
    m_pWithDesignFiles->setEnabled(!m_bDesignLocked);
    m_pWithDesignFiles->show();
    m_pInputTool->hide();
    m_pImportSettings->hide();
    m_pAutoArchive->hide();
    setWindowTitle(Text(kIdsSaveAsNewCaption, "Save as a new project"));
  }
  if (m_bHideInputTool) m_pInputTool->hide();
  return TRUE;
}

BOOL CRNewDlg::OnCommand(int nId) {
  if (nId == kIdBrowse) {
    OnBrowse();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRNewDlg::vShowProjectFolder() {
  // Shown where it lies on this machine; the field keeps the form the settings use.
  m_pProjectFolder->setText(ToQ(sNativePath(m_sProjectFolder)));
}

void CRNewDlg::vSetFolderText(const CString& text) {
  // Filling the folder name from the project name is no edit by hand.
  m_bShowingFolder = true;
  m_pFolderName->setText(ToQ(text));
  m_bShowingFolder = false;
}

void CRNewDlg::OnChangeProjectName() {
  m_sProjectName = FromQ(m_pProjectName->text());
  // Typing Bridge gives the folder name bridge. A project name over the limit, or a folder name
  // edited by hand, leaves the folder name unchanged.
  if (!m_bFolderEdited && m_sProjectName.GetLength() <= m_nMaxLength) {
    CString folder = m_sProjectName;
    folder.MakeLower();
    vSetFolderText(folder);
  }
  // The folder name decides about OK. By now vSetFolderText has updated m_sFolderName through the
  // folder field's own change handler.
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(!m_sFolderName.IsEmpty());
}

void CRNewDlg::OnChangeFolderName() {
  // The mark stays set for the rest of the dialog, even if the folder field is cleared again.
  if (!m_bShowingFolder) m_bFolderEdited = 1;
  m_sFolderName = FromQ(m_pFolderName->text());
  // For an overlong name the displayed project folder stays at the last one that fitted. OnOK
  // rebuilds the path, and bCheckNames then rejects the name.
  if (m_sFolderName.GetLength() <= m_nMaxLength) {
    m_sProjectFolder = sWithBackslash(m_sBaseFolder) + m_sFolderName;
    vShowProjectFolder();
  }
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(!m_sFolderName.IsEmpty());
}

void CRNewDlg::OnBrowse() {
  CGDirectoryBrowserDlg browser(m_sBaseFolder, kPlacesProject, CString(), this);
  if (browser.DoModal() != IDOK) return;
  const CString chosen = sWithBackslash(browser.sGetFolder());
  // Asked only when another folder was really chosen. The answer is just kept in
  // m_bMakeDefaultFolder, and the dialog does not change the default itself.
  if (!bSameFolderPath(chosen, m_sBaseFolder))
    m_bMakeDefaultFolder = nMessageBox(kIdsMakeDefaultFolder, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
  m_sBaseFolder = chosen;
  // The base ends in a separator after sWithBackslash, so the folder name can be appended
  // directly.
  m_sProjectFolder = m_sBaseFolder + m_sFolderName;
  vShowProjectFolder();
  vFocus(kIdProjectName);
}

void CRNewDlg::vFocus(int nId) {
  if (QWidget* p = GetDlgItem(nId)) p->setFocus();
}

// Stops at the first fault, reports it and puts the focus on the field concerned, so the user sees
// one message at a time. Both lengths are tested before the content of either name.
bool CRNewDlg::bCheckNames() {
  if (m_sProjectName.GetLength() > m_nMaxLength) {
    vReportNameFault(ENameFault::tooLong, m_sProjectName, false);
    vFocus(kIdProjectName);
    return false;
  }
  if (m_sFolderName.GetLength() > m_nMaxLength) {
    vReportNameFault(ENameFault::tooLong, m_sFolderName, true);
    vFocus(kIdFolderName);
    return false;
  }
  if (const ENameFault e = eCheckProjectName(m_sProjectName); e != ENameFault::ok) {
    vReportNameFault(e, m_sProjectName, false);
    vFocus(kIdProjectName);
    return false;
  }
  if (const ENameFault e = eCheckFolderName(m_sFolderName); e != ENameFault::ok) {
    vReportNameFault(e, m_sFolderName, true);
    vFocus(kIdFolderName);
    return false;
  }
  return true;
}

void CRNewDlg::OnOK() {
  m_sProjectName = FromQ(m_pProjectName->text());
  m_sFolderName = FromQ(m_pFolderName->text());
  // A name of blanks enables the OK button but becomes empty here, so the checks have to run on
  // the trimmed names.
  m_sProjectName.Trim();
  m_sFolderName.Trim();
  m_sBaseFolder.Trim();
  m_sProjectFolder = sWithBackslash(m_sBaseFolder) + m_sFolderName;
  {
    // Showing the trimmed names is not an edit, and with the signals live a changed folder text
    // would set m_bFolderEdited.
    const QSignalBlocker blockName(m_pProjectName);
    const QSignalBlocker blockFolder(m_pFolderName);
    m_pProjectName->setText(ToQ(m_sProjectName));
    m_pFolderName->setText(ToQ(m_sFolderName));
  }
  vShowProjectFolder();
  if (!bCheckNames()) return;

  // The project folder with any missing parents (a folder name may hold subfolders).
  const fs::path folder(sNativePath(sWithoutBackslash(m_sProjectFolder)).str());
  std::error_code ec;
  // Must be asked before the folder is created, because dropNewFolder uses the answer to tell a
  // new folder from one that was there. The error code variant reports a failure as false instead
  // of throwing.
  const bool bExisted = fs::is_directory(folder, ec);
  if (!bExisted && !bCreateFolderTree(CString(folder.string().c_str()))) {
    CString text;
    text.Format(kIdsFolderNotCreated, m_sProjectFolder);
    nMessageBoxText(text, MB_OK | MB_ICONWARNING);
    vFocus(kIdFolderName);
    return;
  }
  // A folder made here and then not used goes again (only while it is empty).
  const auto dropNewFolder = [&] {
    // Removes the last folder of the path and no parents. If a\b was created with both parts
    // missing, b goes and a stays.
    if (!bExisted) fs::remove(folder, ec);
  };

  const CString path = sGetProjectPath();
  // The callback may be unset. When it returns true for this path there is nothing to create, so
  // the dialog ends with IDCANCEL.
  if (m_fnActivateOpenDocument && m_fnActivateOpenDocument(path)) {
    dropNewFolder();
    EndDialog(IDCANCEL);
    return;
  }
  const fs::path file(sNativePath(path).str());
  if (fs::is_regular_file(file, ec)) {
    const long long nSize = static_cast<long long>(fs::file_size(file, ec));
    LONGLONG nTime = 0;
    int nStatus = 0;
    nTime = ftGetLastWriteTime(path, nStatus);
    const std::time_t t = static_cast<std::time_t>(nTime);
    std::tm local{};
    localtime_r(&t, &local);
    CString question;
    // The tm fields count years from 1900 and months from 0, so 124 and 0 are shown as 2024 and 1.
    question.Format(kIdsProjectExists, m_sProjectName, m_sProjectFolder, nSize, local.tm_year + 1900, local.tm_mon + 1,
                    local.tm_mday, local.tm_hour, local.tm_min);
    question += sLoadString(kIdsProjectExistsQuestion);
    // Declining needs no dropNewFolder, since a project file found inside the folder means the
    // folder was there before. Accepting does not delete the file here.
    if (nMessageBoxText(question, MB_YESNO | MB_ICONWARNING) != IDYES) {
      vFocus(kIdFolderName);
      return;
    }
  }
  // A copy has its content already, so save-as mode skips the template. Otherwise cancelling the
  // choice drops a folder made above and keeps this dialog open.
  if (!m_bSaveAsMode && !bChooseTemplate()) {
    dropNewFolder();
    vFocus(kIdFolderName);
    return;
  }
  // The flags must be set before vStoreChoices, which writes m_bImportSettings and m_bAutoArchive
  // from the members and not from the boxes.
  m_bWithDesignFiles = m_pWithDesignFiles->isChecked() ? 1 : 0;
  m_bImportSettings = m_pImportSettings->isChecked() ? 1 : 0;
  m_bAutoArchive = m_pAutoArchive->isChecked() ? 1 : 0;
  vStoreChoices();
  // After OK, a set m_bSaveAsMode therefore means a copy with its design files. The change comes
  // last because the template step above still needs the mode as it was opened.
  if (m_bSaveAsMode && !m_bWithDesignFiles) m_bSaveAsMode = 0;
  EndDialog(IDOK);
}

bool CRNewDlg::bChooseTemplate() {
  const CString sFilterText = sLoadString(kIdsTemplateFilter);
  // The extension is the last three characters of the filter text, so a filter ending in .vgt
  // gives vgt. A shorter text falls back to the same value.
  const CString sDefExt = sFilterText.GetLength() >= 3 ? sFilterText.Right(3) : CString("vgt");
  // A first start opens the templates that come with the program, the shipped one proposed.
  CString sStart = sGetTemplateFolder();
  // Takes off the closing separator of the template folder. The test for empty keeps Left from
  // being called with -1.
  if (!sStart.IsEmpty()) sStart = sStart.Left(sStart.GetLength() - 1);
  const CString sProposed = sGetProposedTemplate(sStart);

  CFileDialogEx dialog(kPlacesTemplate, TRUE, sDefExt, sProposed,
                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       sLoadString(kIdsTemplateDialogFilter) + "|", this);
  dialog.m_sTitle = sLoadString(kIdsTemplateDialogTitle);
  dialog.m_sInitialDir = sStart;
  // Returning here leaves the template path and the settings untouched.
  if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return false;
  m_sTemplatePath = dialog.GetPathName();
  const CString sFolder = sGetPathDirSlash(m_sTemplatePath);
  if (!sFolder.IsEmpty()) {
    const CString sSetupTemplate = sGetIniString("Directories", "Template", "", sGetSetupIniName());
    // When the folder equals the one in the setup INI, the program INI's own entry is deleted
    // instead of storing a second copy of it. The two are compared as folder paths, not as plain
    // text.
    if (bSameFolderPath(sFolder, sSetupTemplate))
      vDeleteIniKey(sGetProgramIni(), "Directories", "Template");
    else
      vSetSettingString(SETTING_FOLDERS, 4, sFolder);
  }
  vSetSettingString(SETTING_FOLDERS, 5, m_sTemplatePath);
  return true;
}

// Runs after the project folder exists, because the last entry goes into an INI file inside it.
void CRNewDlg::vStoreChoices() {
  const bool bLink = m_pInputTool->isChecked();
  // The link is stored as the yes or no text, and OnInitDialog compares against that same yes text
  // the next time.
  vSetSettingString(SETTING_FOLDERS, 8, sLoadString(bLink ? kIdsInputToolYes : kIdsInputToolNo));
  const CString sIni = sGetProgramIni();
  bWriteIniString("Directories", "ImportSettings", CString::Formatted("%i", m_bImportSettings), sIni);
  bWriteIniString("OpenArchive", "AutoArchiveNewProjects", CString::Formatted("%i", m_bAutoArchive), sIni);
  // The project's own file gets the link as 1 or 0, independent of the language of the texts. For
  // the folder D:\work\bridge it is general.kbi in that folder, converted to the native path form.
  const CString sGeneral = sNativePath(sCombinePath(sWithoutBackslash(m_sProjectFolder), "general.kbi"));
  bWriteIniString("Text_Link", "Kbred", bLink ? "1" : "0", sGeneral);
}
