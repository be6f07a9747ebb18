#include "dialogs/open_archive_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "platform/messages.h"
#include "util/format.h"
#include "widgets/control_utils.h"
#include "widgets/file_dialog.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The item data of the "more" item at the end of a cut listing.
constexpr int kMoreItemData = 1;
// Places contexts of the folder pickers.
constexpr int kPlacesProjects = 0;
constexpr int kPlacesArchives = 4;

CString sTrimSeparators(CString s) {
  while (s.GetLength() > 1 && (s.Right(1) == "\\" || s.Right(1) == "/")) s = s.Left(s.GetLength() - 1);
  return s;
}

QFrame* pSeparator(QWidget* pParent, int nId) {
  auto* pLine = new QFrame(pParent);
  pLine->setFrameShape(QFrame::HLine);
  pLine->setFrameShadow(QFrame::Sunken);
  vSetDlgCtrlId(pLine, nId);
  return pLine;
}

// A label whose "&" letter moves the focus to its field.
QLabel* pBuddyLabel(const QString& sText, QWidget* pBuddy) {
  auto* pLabel = new QLabel(sText, pBuddy->parentWidget());
  pLabel->setBuddy(pBuddy);
  return pLabel;
}

// The two drop lists: the items of the catalogue, or plain numbers without it.
void vFillChoiceList(QComboBox* pCombo) {
  vFillComboFromStrings(kIdsArchiveOnCloseItems, pCombo, true, false, false);
  if (pCombo->count() == 0) pCombo->addItems({"No", "Yes", "Ask"});
}

}  // namespace

CROpenArchiveDlg::CROpenArchiveDlg(bool bSettingsOnly, const CString& sIni, const CString& sProjects,
                                   const CString& sArchiveDefault, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_bSettingsOnly(bSettingsOnly),
      m_sIni(sIni),
      m_sProjects(sProjects),
      m_sArchiveDefault(sArchiveDefault),
      m_pName(new QComboBox(this)),
      m_pArchiveFolder(new QLineEdit(this)),
      m_pUnpackFolder(new QLineEdit(this)),
      m_pBackupOnOpen(new QCheckBox(Text(kIdsOpenArchiveBackupOn, "&Keep a backup of the archive when opening"), this)),
      m_pBackupFolder(new QLineEdit(this)),
      m_pAutoDeleteBackup(
          new QCheckBox(Text(kIdsOpenArchiveReplaceBackup, "Replace an existing backup without asking"), this)),
      m_pDeleteOriginal(
          new QCheckBox(Text(kIdsOpenArchiveDeleteOriginal, "Remove the opened archive from its place"), this)),
      m_pArchiveOnClose(new QComboBox(this)),
      m_pDeleteAfter(new QComboBox(this)),
      m_pConfirmFolder(new QCheckBox(Text(kIdsOpenArchiveConfirmFolder, "Let me choose the unpack &folder"), this)),
      m_pConfirmName(new QCheckBox(Text(kIdsOpenArchiveConfirmName, "Let me change the project &name"), this)),
      m_pTimer(new QTimer(this)) {
  setWindowTitle(Text(kIdsOpenArchiveCaption, "Open project archive"));
  vSetName("OpenArchive");
  m_pName->setEditable(true);
  m_pName->setInsertPolicy(QComboBox::NoInsert);
  m_pName->setMinimumWidth(360);
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pArchiveFolder, kIdArchiveFolder);
  vSetDlgCtrlId(m_pUnpackFolder, kIdUnpackFolder);
  vSetDlgCtrlId(m_pBackupOnOpen, kIdBackupOnOpen);
  vSetDlgCtrlId(m_pBackupFolder, kIdBackupFolder);
  vSetDlgCtrlId(m_pAutoDeleteBackup, kIdAutoDeleteBackup);
  vSetDlgCtrlId(m_pDeleteOriginal, kIdDeleteOriginal);
  vSetDlgCtrlId(m_pArchiveOnClose, kIdArchiveOnClose);
  vSetDlgCtrlId(m_pDeleteAfter, kIdDeleteAfter);
  vSetDlgCtrlId(m_pConfirmFolder, kIdConfirmFolder);
  vSetDlgCtrlId(m_pConfirmName, kIdConfirmName);
  vFillChoiceList(m_pArchiveOnClose);
  vFillChoiceList(m_pDeleteAfter);
  m_pTimer->setSingleShot(true);
  m_pTimer->setInterval(kTimerMs);

  auto* pMain = new QVBoxLayout(this);
  // A path's row: its label, its field and the button that browses for it.
  const auto pathRow = [this](QGridLayout* pGrid, int nRow, const QString& sLabel, QWidget* pField, int nBrowseId) {
    pGrid->addWidget(pBuddyLabel(sLabel, pField), nRow, 0);
    pGrid->addWidget(pField, nRow, 1);
    pGrid->addWidget(pAddButton(nBrowseId, "..."), nRow, 2);
  };
  auto* pNameRow = new QGridLayout;
  pathRow(pNameRow, 0, Text(kIdsOpenArchiveName, "&Archive:"), m_pName, kIdBrowseArchive);
  pNameRow->setColumnStretch(1, 1);
  pMain->addLayout(pNameRow);
  pMain->addWidget(pSeparator(this, kIdSeparators[0]));
  auto* pFolders = new QGridLayout;
  pathRow(pFolders, 0, Text(kIdsOpenArchiveFolder, "Archive folder:"), m_pArchiveFolder, kIdBrowseArchiveFolder);
  pathRow(pFolders, 1, Text(kIdsOpenArchiveUnpack, "Unpack into:"), m_pUnpackFolder, kIdBrowseUnpackFolder);
  pFolders->setColumnStretch(1, 1);
  pMain->addLayout(pFolders);
  pMain->addWidget(pSeparator(this, kIdSeparators[1]));
  pMain->addWidget(m_pBackupOnOpen);
  auto* pBackup = new QGridLayout;
  pathRow(pBackup, 0, Text(kIdsOpenArchiveBackupFolder, "Backup folder:"), m_pBackupFolder, kIdBrowseBackupFolder);
  pBackup->setColumnStretch(1, 1);
  pMain->addLayout(pBackup);
  pMain->addWidget(m_pAutoDeleteBackup);
  pMain->addWidget(m_pDeleteOriginal);
  pMain->addWidget(pSeparator(this, kIdSeparators[2]));
  auto* pClosing = new QGridLayout;
  pClosing->addWidget(pBuddyLabel(Text(kIdsOpenArchiveOnClose, "Pack the project back on closing:"), m_pArchiveOnClose),
                      0, 0);
  pClosing->addWidget(m_pArchiveOnClose, 0, 1);
  pClosing->addWidget(
      pBuddyLabel(Text(kIdsOpenArchiveDeleteAfter, "Delete the project folder after packing:"), m_pDeleteAfter), 1, 0);
  pClosing->addWidget(m_pDeleteAfter, 1, 1);
  pMain->addLayout(pClosing);
  pMain->addWidget(pSeparator(this, kIdSeparators[3]));
  pMain->addWidget(m_pConfirmFolder);
  pMain->addWidget(m_pConfirmName);
  pMain->addLayout(pOkCancelRow({pAddButton(kIdSaveOnly, FromQ(Text(kIdsOpenArchiveSaveOnly, "&Save settings")))}));
  if (auto* pOk = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK))) pOk->setText(Text(kIdsOpenArchiveOpen, "&Open"));

  connect(m_pBackupOnOpen, &QCheckBox::clicked, this, [this] { vUpdateControls(); });
  connect(m_pArchiveOnClose, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { vUpdateControls(); });
  connect(m_pName, &QComboBox::editTextChanged, this, [this] {
    if (!m_bFilling) m_pTimer->start();
  });
  connect(m_pTimer, &QTimer::timeout, this, [this] { vListArchives(true); });
  connect(m_pName, qOverload<int>(&QComboBox::activated), this, [this](int nIndex) { vChooseItem(nIndex); });
}

BOOL CROpenArchiveDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  CRArchiveSettings settings;
  settings.vLoad(m_sIni, m_sProjects, m_sArchiveDefault);
  m_sArchiveFolder = settings.sArchiveFolder;
  m_sUnpackFolder = settings.sUnpackFolder;
  m_sBackupFolder = settings.sBackupFolder;
  m_pArchiveFolder->setText(ToQ(m_sArchiveFolder));
  m_pUnpackFolder->setText(ToQ(m_sUnpackFolder));
  m_pBackupFolder->setText(ToQ(m_sBackupFolder));
  m_pBackupOnOpen->setChecked(settings.nBackupOnOpen != 0);
  m_pAutoDeleteBackup->setChecked(settings.nAutoDeleteExistingBackup != 0);
  m_pDeleteOriginal->setChecked(settings.nDeleteOriginalArchive != 0);
  m_pConfirmFolder->setChecked(settings.nConfirmFolderName != 0);
  m_pConfirmName->setChecked(settings.nConfirmProjectName != 0);
  // A value beyond the list shows on its last item ("ask"), as it acts.
  const auto select = [](QComboBox* pCombo, int nValue) {
    pCombo->setCurrentIndex(std::clamp(nValue, 0, std::max(0, pCombo->count() - 1)));
  };
  select(m_pArchiveOnClose, settings.nAutoArchiveOnClose);
  select(m_pDeleteAfter, settings.nDeleteAfterArchiving);
  vUpdateControls();
  if (m_bSettingsOnly) {
    m_pName->setEnabled(false);
    if (QWidget* p = GetDlgItem(kIdBrowseArchive)) p->setEnabled(false);
    if (QWidget* p = GetDlgItem(IDOK)) p->setEnabled(false);
  } else {
    m_pName->setFocus();
  }
  return TRUE;
}

void CROpenArchiveDlg::vUpdateControls() {
  const bool bBackup = m_pBackupOnOpen->isChecked();
  m_pBackupFolder->setEnabled(bBackup);
  if (QWidget* p = GetDlgItem(kIdBrowseBackupFolder)) p->setEnabled(bBackup);
  m_pAutoDeleteBackup->setEnabled(bBackup);
  m_pDeleteAfter->setEnabled(m_pArchiveOnClose->currentIndex() != 0);
}

CString CROpenArchiveDlg::sBrowseStartFolder() const {
  const CString sName = FromQ(m_pName->currentText());
  if (sName.Find("\\") < 0 && sName.Find("/") < 0)
    return sArchiveListFolder(FromQ(m_pArchiveFolder->text()), m_sProjects);
  return sName;
}

void CROpenArchiveDlg::vListArchives(bool bLimited) {
  m_pTimer->stop();
  QLineEdit* pEdit = m_pName->lineEdit();
  m_sTyped = FromQ(m_pName->currentText());
  m_nEditSel = pEdit ? pEdit->cursorPosition() : 0;
  m_bFilling = true;
  const auto restore = [&] {
    m_pName->setEditText(ToQ(m_sTyped));
    if (pEdit) pEdit->setCursorPosition(m_nEditSel);
    m_bFilling = false;
  };
  if (m_sTyped.IsEmpty()) {
    m_pName->clear();
    restore();
    return;
  }
  const CRArchiveNames found = ListArchiveNames(FromQ(m_pArchiveFolder->text()), m_sProjects, m_sTyped, bLimited);
  if (found.bTimedOut) nMessageBox(kIdsListingTooSlow, MB_OK | MB_ICONWARNING);
  if (found.names.empty() && !found.bMore) {
    restore();
    return;
  }
  const bool bReopen = m_nLastCount != found.nCounted && (m_nLastCount < 10 || found.nCounted < 10);
  if (bReopen) m_pName->hidePopup();
  m_pName->clear();
  for (const CString& sName : found.names) m_pName->addItem(ToQ(sName), 0);
  if (found.bMore)
    m_pName->addItem(ToQ(sLoadString(kIdsMoreArchives).IsEmpty() ? CString("More...") : sLoadString(kIdsMoreArchives)),
                     kMoreItemData);
  m_nLastCount = found.nCounted;
  restore();
  if (isVisible()) m_pName->showPopup();
  QApplication::restoreOverrideCursor();
}

void CROpenArchiveDlg::vChooseItem(int nIndex) {
  if (nIndex < 0) return;
  if (m_pName->itemData(nIndex).toInt() != kMoreItemData) return;
  // The "more" item: the typed text back, and everything listed.
  m_bFilling = true;
  m_pName->setEditText(ToQ(m_sTyped));
  m_bFilling = false;
  vListArchives(false);
}

CRArchiveSettings CROpenArchiveDlg::SettingsFromControls() {
  m_sArchiveFolder = sTrimSeparators(FromQ(m_pArchiveFolder->text()));
  m_sUnpackFolder = sTrimSeparators(FromQ(m_pUnpackFolder->text()));
  m_sBackupFolder = sTrimSeparators(FromQ(m_pBackupFolder->text()));
  CRArchiveSettings settings;
  settings.sArchiveFolder = m_sArchiveFolder;
  settings.sUnpackFolder = m_sUnpackFolder;
  settings.sBackupFolder = m_sBackupFolder;
  settings.nBackupOnOpen = m_pBackupOnOpen->isChecked() ? 1 : 0;
  settings.nAutoDeleteExistingBackup = m_pAutoDeleteBackup->isChecked() ? 1 : 0;
  settings.nDeleteOriginalArchive = m_pDeleteOriginal->isChecked() ? 1 : 0;
  settings.nConfirmFolderName = m_pConfirmFolder->isChecked() ? 1 : 0;
  settings.nConfirmProjectName = m_pConfirmName->isChecked() ? 1 : 0;
  settings.nAutoArchiveOnClose = std::max(0, m_pArchiveOnClose->currentIndex());
  settings.nDeleteAfterArchiving = std::max(0, m_pDeleteAfter->currentIndex());
  return settings;
}

void CROpenArchiveDlg::OnOK() {
  if (m_bSettingsOnly) return;
  const CRArchiveSettings settings = SettingsFromControls();
  m_sName = FromQ(m_pName->currentText());
  m_sName.Trim();
  CString sArchive;
  if (!bResolveArchiveName(m_sName, m_sArchiveFolder, m_sProjects, sArchive)) {
    nMessageBox(kIdsArchiveNotFound, MB_OK | MB_ICONWARNING);
    return;
  }
  m_sArchivePath = sArchive;
  m_bArchiveFound = true;
  settings.vSave(m_sIni);
  CRDialog::OnOK();
}

void CROpenArchiveDlg::vSaveOnly() {
  SettingsFromControls().vSave(m_sIni);
  m_bArchiveFound = false;
  EndDialog(IDOK);
}

BOOL CROpenArchiveDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdSaveOnly:
      vSaveOnly();
      return TRUE;
    case kIdBrowseArchive: {
      CString sFilter = sLoadString(kIdsArchiveFilter);
      if (sFilter.IsEmpty()) sFilter = "Project archives (*.vgz;*.zip)|*.vgz;*.zip|All files (*.*)|*.*||";
      CFileDialogEx dialog(kPlacesArchives, TRUE, "vgz", CString(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, sFilter,
                           this);
      dialog.m_sInitialDir = sBrowseStartFolder();
      if (dialog.DoModal() == IDOK && !dialog.GetPathName().IsEmpty()) {
        m_bFilling = true;
        m_pName->setEditText(ToQ(dialog.GetPathName()));
        m_bFilling = false;
      }
      return TRUE;
    }
    case kIdBrowseArchiveFolder:
    case kIdBrowseUnpackFolder:
    case kIdBrowseBackupFolder: {
      QLineEdit* pField = nId == kIdBrowseArchiveFolder  ? m_pArchiveFolder
                          : nId == kIdBrowseUnpackFolder ? m_pUnpackFolder
                                                         : m_pBackupFolder;
      CGDirectoryBrowserDlg browser(FromQ(pField->text()),
                                    nId == kIdBrowseUnpackFolder ? kPlacesProjects : kPlacesArchives, CString(), this);
      if (browser.DoModal() == IDOK) pField->setText(ToQ(browser.sGetFolder()));
      return TRUE;
    }
    default:
      return CRDialog::OnCommand(nId);
  }
}
