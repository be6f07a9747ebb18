#include "widgets/file_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/qt/qt_messages.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/host.h"
#include "util/kbwenv.h"
#include "util/pathutil.h"
#include "util/stringlist.h"
#include "widgets/control_utils.h"
#include "widgets/msg_box.h"
#include "widgets/qt_text.h"
#include "widgets/splash.h"

namespace {

FileDialogDriver& Driver() {
  static FileDialogDriver driver;
  return driver;
}

CString sFileDialogIniPath() { return GetAppIniNames().m_sIniPath; }

// A native folder without its trailing separator (the root stays "/").
CString sTrimFolder(CString folder) {
  while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
    folder.Truncate(folder.GetLength() - 1);
  return folder;
}

}  // namespace

// ---------------------------------------------------------------- places

CString sPlacesSection(int nKind) {
  switch (nKind) {
    case kPlacesProject:
      return "Places";
    case kPlacesTemplate:
      return "PlacesTemplate";
    case kPlacesSystem:
      return "PlacesSys";
    case kPlacesResource:
      return "PlacesResource";
    case kPlacesArchive:
      return "PlacesArchive";
    case kPlacesKbwJob:
      return "PlacesKbwJob";
    default:
      return "PlacesOther";
  }
}

CString sDefaultPlace(int nPlace) {
  static const char* const kDefaults[kPlaceCount] = {"2|-1", "0|6", "0|8", "0|5", "0|18"};
  return (nPlace >= 0 && nPlace < kPlaceCount) ? CString(kDefaults[nPlace]) : CString();
}

CString sReadPlace(int nKind, int nPlace) {
  char szValue[256] = {};
  nGetIniString(sPlacesSection(nKind).c_str(), CString::Formatted("Place%i", nPlace).c_str(),
                sDefaultPlace(nPlace).c_str(), szValue, sizeof szValue, sFileDialogIniPath().c_str());
  return CString(szValue);
}

CRPlace ParsePlace(const CString& value) {
  CRPlace place;
  CStringArray pieces;
  vSplitString(value, "|", pieces);
  if (pieces.GetSize() != 2) return place;  // no button
  switch (lTextToLong(pieces[0].c_str())) {
    case 0:
      place.eKind = CRPlace::kSpecialFolder;
      place.nNumber = static_cast<int>(lTextToLong(pieces[1].c_str()));
      break;
    case 1:
      place.eKind = CRPlace::kFolder;
      place.sPath = pieces[1];
      break;
    case 2:
      place.eKind = CRPlace::kProgramFolder;
      place.nNumber = static_cast<int>(lTextToLong(pieces[1].c_str()));
      break;
    default:
      place.eKind = CRPlace::kUnchanged;
      break;
  }
  return place;
}

CString sGetPlaceProgramFolder(int nFolderKind, int nDialogKind, const CDocument* pProject) {
  if (nFolderKind == -1) nFolderKind = nDialogKind;
  CString folder;
  switch (nFolderKind) {
    case 1:
      vGetSettingString(SETTING_FOLDERS, 4, folder);
      break;
    case 2:
      vGetSettingString(SETTING_FOLDERS, 1, folder);
      break;
    case 3: {
      // A dialog opened for no project (one may run before any is open) or
      // for one never saved leads to the projects folder below.
      if (pProject && !pProject->GetPathName().IsEmpty()) {
        folder = sGetPathDirSlash(pProject->GetPathName());
        break;
      }
      vGetSettingString(SETTING_FOLDERS, 2, folder);
      break;
    }
    case 5:
      folder = sGetIniString("ENV", "KBW3", "", sGetKbwIniFile(TRUE).c_str());
      break;
    default:
      vGetSettingString(SETTING_FOLDERS, 2, folder);
      break;
  }
  return folder;
}

CString sGetSpecialFolder(int nNumber) {
  QString folder;
  switch (nNumber) {
    case 0:   // desktop
    case 16:  // desktop folder
      folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
      break;
    case 5:  // documents
      folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      break;
    case 6:   // favourites: the user's own folder is what this desktop offers
    case 40:  // the user's profile
      folder = QDir::homePath();
      break;
    case 13:
      folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
      break;
    case 14:
      folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
      break;
    case 17:  // the computer
      folder = QDir::rootPath();
      break;
    case 39:
      folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
      break;
    default:  // recent files (8), network places (18) and the rest have no folder here
      break;
  }
  return CText(folder);
}

CString sResolvePlace(const CRPlace& place, int nDialogKind, const CDocument* pProject) {
  switch (place.eKind) {
    case CRPlace::kSpecialFolder:
      return sGetSpecialFolder(place.nNumber);
    case CRPlace::kFolder:
      return place.sPath.IsEmpty() ? CString() : sTrimFolder(sNativePath(place.sPath));
    case CRPlace::kProgramFolder: {
      const CString folder = sGetPlaceProgramFolder(place.nNumber, nDialogKind, pProject);
      return folder.IsEmpty() ? CString() : sTrimFolder(sNativePath(folder));
    }
    default:
      return CString();
  }
}

std::vector<CString> PlaceFolders(int nKind, const CDocument* pProject) {
  std::vector<CString> folders;
  for (int i = 0; i < kPlaceCount; ++i) {
    const CString folder = sResolvePlace(ParsePlace(sReadPlace(nKind, i)), nKind, pProject);
    if (!folder.IsEmpty()) folders.push_back(folder);
  }
  return folders;
}

QStringList FilterToNameFilters(const CString& filter) {
  QStringList filters;
  const QStringList parts = QText(filter).split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    const QString patterns = parts[i + 1].trimmed();
    if (description.isEmpty() && patterns.isEmpty()) break;  // the closing "||"
    // Qt reads the patterns from the last parentheses: a description that
    // names its patterns loses them, and the real ones follow.
    if (description.endsWith(')')) {
      const int nOpen = description.lastIndexOf('(');
      if (nOpen >= 0) description = description.left(nOpen).trimmed();
    }
    QString qtPatterns = patterns;
    qtPatterns.replace(';', ' ');
    filters << QString("%1 (%2)").arg(description.isEmpty() ? qtPatterns : description, qtPatterns.simplified());
  }
  return filters;
}

// ---------------------------------------------------------------- the file dialog

FileDialogDriver SetFileDialogDriver(FileDialogDriver driver) {
  FileDialogDriver old = std::move(Driver());
  Driver() = std::move(driver);
  return old;
}

CFileDialogEx::CFileDialogEx(int nKind, BOOL bOpenFileDialog, const CString& defExt, const CString& fileName,
                             DWORD dwFlags, const CString& filter, QWidget* pParent)
    : m_sFileName(fileName),
      m_dwFlags(dwFlags | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLETEMPLATE),
      m_pParent(pParent),
      m_nKind(nKind),
      m_bOpen(bOpenFileDialog),
      m_sDefExt(defExt),
      m_sFilter(filter) {}

CFileDialogEx::~CFileDialogEx() = default;

CString CFileDialogEx::GetPathName() const { return m_asPaths.IsEmpty() ? CString() : m_asPaths[0]; }

void CFileDialogEx::vSetResult(const CStringArray& paths, const CString& folder, const CString& fileText) {
  m_asPaths = paths;
  m_sFolder = folder;
  m_sFileText = fileText;
}

void CFileDialogEx::vRestartInFolder(const CString& folder) {
  m_bRestart = true;
  m_sRememberedFolder = folder;
  if (m_pDialog) m_pDialog->reject();
}

int CFileDialogEx::DoModal() {
  m_bRestart = false;
  int nResult = nRunOnce();
  while (m_bRestart) {
    m_bRestart = false;
    m_sInitialDir = m_sRememberedFolder;
    nResult = nRunOnce();
  }
  return nResult;
}

void CFileDialogEx::vPrepare(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (m_bOpen)
    dialog.setFileMode((m_dwFlags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  else
    dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_dwFlags & OFN_OVERWRITEPROMPT));
  const QStringList filters = FilterToNameFilters(m_sFilter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  CString ext = m_sDefExt;
  ext.TrimLeft("*.");
  if (!ext.IsEmpty() && ext.FindOneOf("*?") < 0) dialog.setDefaultSuffix(QText(ext));
  if (!m_sTitle.IsEmpty()) dialog.setWindowTitle(QText(m_sTitle));

  // The start folder: the one asked for, else that of the file name.
  CString folder = m_sInitialDir;
  CString name = m_sFileName;
  const int nSlash = name.ReverseFind('\\') >= 0 ? name.ReverseFind('\\') : name.ReverseFind('/');
  if (nSlash >= 0) {
    if (folder.IsEmpty()) folder = name.Left(nSlash);
    name = name.Mid(nSlash + 1);
  }
  if (!folder.IsEmpty()) dialog.setDirectory(QText(sNativePath(folder)));
  if (!name.IsEmpty()) {
    // Several names "a; b; " select each of them.
    const QStringList names = QText(name).split(';', Qt::SkipEmptyParts);
    if (names.size() > 1) {
      QStringList quoted;
      for (const QString& n : names) quoted << '"' + n.trimmed() + '"';
      dialog.selectFile(quoted.join(' '));
    } else {
      dialog.selectFile(QText(name).trimmed());
    }
  }
}

void CFileDialogEx::OnInitDone() {
  if (!m_bPlacesBarShown || !m_pDialog) return;
  // Room for the names of the places.
  if (auto* pSplitter = m_pDialog->findChild<QSplitter*>("splitter")) pSplitter->setSizes({170, 480});
  auto* pGrid = qobject_cast<QGridLayout*>(m_pDialog->layout());
  if (!pGrid) return;
  auto* pButton = new QPushButton(QText(sLoadString(kIdsPlacesButton)), m_pDialog);
  pButton->setObjectName("placesButton");
  vSetDlgCtrlId(pButton, 1874);
  pGrid->addWidget(pButton, pGrid->rowCount(), 0);
  QObject::connect(pButton, &QPushButton::clicked, m_pDialog, [this] {
    CRCustomizePlacesDlg places(m_nKind, nullptr);
    if (places.DoModal() == IDOK && m_pDialog)
      vRestartInFolder(sStoredPath(CText(m_pDialog->directory().absolutePath())));
  });
}

void CFileDialogEx::OnAccepted() {
  CStringArray paths;
  for (const QString& file : m_pDialog->selectedFiles()) paths.Add(sStoredPath(CText(file)));
  QString text;
  if (auto* pEdit = m_pDialog->findChild<QLineEdit*>("fileNameEdit")) text = pEdit->text();
  vSetResult(paths, sStoredPath(CText(m_pDialog->directory().absolutePath())), CText(text));
}

int CFileDialogEx::nRunOnce() {
  m_asPaths.RemoveAll();
  m_sFolder.Empty();
  m_sFileText.Empty();
  QFileDialog dialog(m_pParent);
  m_pDialog = &dialog;
  vPrepare(dialog);
  // The places: read from the INI before every run, so the sidebar always
  // shows what the INI holds.
  QList<QUrl> urls;
  for (const CString& folder : PlaceFolders(m_nKind, m_pProject)) urls << QUrl::fromLocalFile(QText(folder));
  dialog.setSidebarUrls(urls);
  m_bPlacesBarShown = true;
  OnInitDone();

  int nResult = IDCANCEL;
  if (Driver()) {
    nResult = Driver()(*this) == IDOK ? IDOK : IDCANCEL;
  } else if (bCanAskSomebody()) {
    if (dialog.exec() == QDialog::Accepted) {
      OnAccepted();
      nResult = IDOK;
    }
  }
  m_pDialog = nullptr;
  if (nResult != IDOK) m_asPaths.RemoveAll();
  return nResult;
}

// ---------------------------------------------------------------- places dialog

CRCustomizePlacesDlg::CRCustomizePlacesDlg(int nKind, QWidget* pParent) : CRDialog(kTemplate, pParent), m_nKind(nKind) {
  setWindowTitle(QText(sLoadString(kIdsPlacesButton)).remove('&').remove("..."));
  auto* pGrid = new QGridLayout(this);
  for (int i = 0; i < kPlaceCount; ++i) {
    m_pType[i] = new QComboBox(this);
    m_pPath[i] = new QLineEdit(this);
    m_pFolder[i] = new QComboBox(this);
    m_pBrowse[i] = qobject_cast<QPushButton*>(pAddButton(kIdBrowse + i, "...", this));
    m_pLabel[i] = new QLabel(QString("%1:").arg(i + 1), this);
    m_pPath[i]->setMinimumWidth(280);
    m_pFolder[i]->setMinimumWidth(280);
    vSetDlgCtrlId(m_pType[i], kIdType + i);
    vSetDlgCtrlId(m_pPath[i], kIdPath + i);
    vSetDlgCtrlId(m_pFolder[i], kIdFolder + i);
    vSetDlgCtrlId(m_pLabel[i], kIdLabel + i);
    pGrid->addWidget(m_pType[i], i, 0);
    pGrid->addWidget(m_pLabel[i], i, 1);
    pGrid->addWidget(m_pPath[i], i, 2);
    pGrid->addWidget(m_pFolder[i], i, 2);
    pGrid->addWidget(m_pBrowse[i], i, 3);
    QObject::connect(m_pType[i], &QComboBox::activated, this, [this, i] { vUpdateRow(i); });
  }
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk), this));
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), this));
  pGrid->addLayout(pButtons, kPlaceCount, 0, 1, 4);
}

BOOL CRCustomizePlacesDlg::OnInitDialog() {
  // No help button and no posted end of initialisation: the plain dialog's.
  CDialog::OnInitDialog();
  const CString section = sPlacesSection(m_nKind);
  for (int i = 0; i < kPlaceCount; ++i) {
    vFillComboFromStrings(kIdsPlaceTypes, m_pType[i], false, true, false);
    const CString value =
        sGetIniString(section.c_str(), CString::Formatted("place%i", i).c_str(), "*", sFileDialogIniPath().c_str());
    CStringArray pieces;
    vSplitString(value, "|", pieces);
    int nType;
    if (value.IsEmpty())
      nType = kTypeNoButton;
    else if (value.Left(1) == "*" || pieces.GetSize() != 2)
      nType = kTypeDefault;
    else
      nType = static_cast<int>(lTextToLong(pieces[0].c_str()));
    nSelectComboData(m_pType[i], nType);
    vUpdateRow(i);
    if (nType == 1)
      m_pPath[i]->setText(QText(pieces[1]));
    else if (nType == 0 || nType == 2)
      nSelectComboData(m_pFolder[i], lTextToLong(pieces[1].c_str()));
  }
  return TRUE;
}

void CRCustomizePlacesDlg::vUpdateRow(int nRow) {
  if (nRow < 0 || nRow >= kPlaceCount) return;
  const long nType = nGetComboSelData(m_pType[nRow]);
  bool bCombo = false;
  bool bEdit = false;
  if (nType == 0) {
    vFillComboFromStrings(kIdsSpecialFolders, m_pFolder[nRow], true, true, false);
    nSelectComboData(m_pFolder[nRow], 5);
    bCombo = true;
  } else if (nType == 1) {
    bEdit = true;
  } else if (nType == 2) {
    vFillComboFromStrings(kIdsProgramFolders, m_pFolder[nRow], true, true, false);
    nSelectComboData(m_pFolder[nRow], -1);
    bCombo = true;
  }
  m_pFolder[nRow]->setVisible(bCombo);
  m_pPath[nRow]->setVisible(bEdit);
  m_pBrowse[nRow]->setVisible(bEdit);
  m_pLabel[nRow]->setVisible(bCombo || bEdit);
}

BOOL CRCustomizePlacesDlg::OnCommand(int nId) {
  if (nId >= kIdBrowse && nId < kIdBrowse + kPlaceCount) {
    const int nRow = nId - kIdBrowse;
    CGDirectoryBrowserDlg browser(CText(m_pPath[nRow]->text()), 0, CString(), nullptr);
    if (browser.DoModal() == IDOK) {
      CString folder = browser.sGetFolder();
      folder.TrimRight('\\');
      m_pPath[nRow]->setText(QText(folder));
    }
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRCustomizePlacesDlg::OnOK() {
  const CString section = sPlacesSection(m_nKind);
  for (int i = 0; i < kPlaceCount; ++i) {
    const CString key = CString::Formatted("place%i", i);
    const long nType = nGetComboSelData(m_pType[i]);
    if (nType == kTypeDefault) {
      bWriteIniString(section.c_str(), key.c_str(), nullptr, sFileDialogIniPath().c_str());
    } else if (nType == kTypeNoButton) {
      bWriteIniString(section.c_str(), key.c_str(), "", sFileDialogIniPath().c_str());
    } else if (nType == 1) {
      bWriteIniString(section.c_str(), key.c_str(),
                      CString::Formatted("%i|%s", 1, CText(m_pPath[i]->text()).c_str()).c_str(),
                      sFileDialogIniPath().c_str());
    } else {
      bWriteIniString(section.c_str(), key.c_str(),
                      CString::Formatted("%i|%s", static_cast<int>(nType),
                                         CString::Formatted("%ld", nGetComboSelData(m_pFolder[i])).c_str())
                          .c_str(),
                      sFileDialogIniPath().c_str());
    }
  }
  CRDialog::OnOK();
}

// ---------------------------------------------------------------- folder browser

CGDirectoryBrowserDlg::CGDirectoryBrowserDlg(const CString& startFolder, int nKind, const CString& fileName,
                                             QWidget* pParent)
    : CFileDialogEx(nKind, TRUE, CString(), fileName, OFN_EXPLORER | OFN_HIDEREADONLY, CString(), pParent),
      m_sChosen(startFolder) {
  m_sInitialDir = startFolder;
  m_sWantedExt = sGetExtension(fileName);
  m_sWantedExt.MakeLower();
}

int CGDirectoryBrowserDlg::DoModal() {
  // The dialog stays open while the choice names no folder (the warning was shown).
  for (;;) {
    const int nResult = CFileDialogEx::DoModal();
    if (nResult != IDOK) return nResult;
    CString chosen;
    if (bDecideFolder(GetFolderPath(), GetFileText(), m_sWantedExt, chosen)) {
      m_sChosen = chosen;
      return IDOK;
    }
    nMessageBoxText(sLoadString(kIdsBrowseFolderMissing), MB_OK | MB_ICONWARNING);
    m_sInitialDir = GetFolderPath();
  }
}

BOOL CGDirectoryBrowserDlg::bDecideFolder(const CString& shownFolder, const CString& text, const CString& wantedExt,
                                          CString& chosen) {
  CString name = text;
  name.Trim();
  name.Trim('"');
  if (!wantedExt.IsEmpty() && !name.IsEmpty()) {
    CString ext = sGetExtension(name);
    ext.MakeLower();
    // A file of the wanted kind, named with or without its extension, picks its folder.
    if (ext == wantedExt)
      name.Empty();
    else if (bFileExists(sCombinePath(shownFolder, name) + "." + wantedExt))
      name.Empty();
  }
  const CString folder = name.IsEmpty() ? shownFolder : sCombinePath(shownFolder, name);
  if (!bDirExists(folder)) return FALSE;
  chosen = folder;
  return TRUE;
}

void CGDirectoryBrowserDlg::vPrepare(QFileDialog& dialog) {
  CFileDialogEx::vPrepare(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (m_sWantedExt.IsEmpty()) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    // The files of the wanted kind are listed too; choosing one picks its folder.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString("*.%1").arg(QText(m_sWantedExt)));
  }
  dialog.setWindowTitle(QText(sLoadString(kIdsBrowseFolderCaption)));
  dialog.setLabelText(QFileDialog::Accept, QText(sLoadString(kIdsBrowseFolderOk)));
  dialog.setLabelText(QFileDialog::FileName, QText(sLoadString(kIdsBrowseFolderLabel)));
  dialog.selectFile(QString());
}

void CGDirectoryBrowserDlg::OnInitDone() {
  CFileDialogEx::OnInitDone();
  // No file-type label and combo.
  if (QDialog* pDialog = pGetDialog()) {
    if (auto* pLabel = pDialog->findChild<QLabel*>("fileTypeLabel")) pLabel->hide();
    if (auto* pCombo = pDialog->findChild<QComboBox*>("fileTypeCombo")) pCombo->hide();
  }
}

void CGDirectoryBrowserDlg::OnAccepted() {
  QFileDialog* pDialog = pGetDialog();
  CStringArray none;
  if (pDialog->fileMode() == QFileDialog::Directory) {
    const QStringList selected = pDialog->selectedFiles();
    const QString folder = selected.isEmpty() ? pDialog->directory().absolutePath() : selected.first();
    vSetResult(none, sStoredPath(CText(folder)), CString());
    return;
  }
  QString text;
  if (auto* pEdit = pDialog->findChild<QLineEdit*>("fileNameEdit")) text = pEdit->text();
  vSetResult(none, sStoredPath(CText(pDialog->directory().absolutePath())), CText(text));
}
