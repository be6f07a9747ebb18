/*
 * Lets the user choose what a project mail carries, with the public members as the exchange
 * between caller and dialog. vReadMailKeys fills them from the INI, OnInitDialog copies them to
 * the controls, OnOK takes them back, and vWriteMailKeys stores them. In between, OnCommand
 * answers clicks with the vUpdate methods, which set enabling and visibility from the controls and
 * not from the members. The callbacks and the bars such as m_bCanPrintFirst must be set before the
 * dialog runs, because OnInitDialog applies them once.
 */
#include "dialogs/send_mail_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "document/version_table.h"
#include "platform/ini.h"
#include "widgets/file_dialog.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Formats the flags and also the attachment number 0 to 2, so it writes the plain integer and does
// not reduce it to 0 or 1.
CString sFlag(int n) { return CString::Formatted("%d", n); }

}  // namespace

// Cuts at the tab first, which drops a shortcut text, then strips the marks: "&Mail
// project...\tCtrl+M" gives "Mail project". Text without a tab is kept whole.
CString sMailDialogTitle(const CString& sMenuText) {
  CString s = sMenuText;
  const int nTab = s.Find('\t');
  if (nTab >= 0) s = s.Left(nTab);
  s.Replace("&", "");
  s.Replace("...", "");
  return s;
}

// Only builds, numbers and lays out the controls. Their states come in OnInitDialog, so the caller
// can still set members between construction and DoModal.
CRSendMailDlg::CRSendMailDlg(const CString& sIni, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_sIni(sIni),
      m_pCurrent(new QRadioButton(Text(kIdsMailCurrentVersion, "&Current program version"), this)),
      m_pOlder(new QRadioButton(Text(kIdsMailOlderVersion, "&Older program version:"), this)),
      m_pVersionName(new QComboBox(this)),
      m_pAttachmentsLabel(new QLabel(Text(kIdsMailAttachments, "Send:"), this)),
      m_pFileOnly(new QRadioButton(Text(kIdsMailFileOnly, "The project &file only"), this)),
      m_pWithFiles(new QRadioButton(Text(kIdsMailWithFiles, "The project with its &files"), this)),
      m_pWithTmp(new QRadioButton(Text(kIdsMailWithTmp, "The project with its files and the \"&tmp\" folder"), this)),
      m_pTroubleshooting(new QCheckBox(Text(kIdsMailTroubleshooting, "A t&roubleshooting package"), this)),
      m_pDesignFolders(new QCheckBox(Text(kIdsMailDesignFolders, "With the design program's f&olders"), this)),
      m_pLocalFiles(new QCheckBox(Text(kIdsMailLocalFiles, "&Local files of the design program"), this)),
      m_pLockTimber(new QCheckBox(Text(kIdsMailLockTimber, "Lock timber and &plates"), this)),
      m_pVgz(new QCheckBox(Text(kIdsMailVgz, "Pack as a \".&vgz\" archive (else \".zip\")"), this)),
      m_pViewer(new QCheckBox(Text(kIdsMailViewer, "Send a vie&wer package instead"), this)),
      m_pBackground(new QCheckBox(Text(kIdsMailBackground, "Include the &background drawing"), this)),
      m_pLayers(new QCheckBox(Text(kIdsMailLayers, "Include the la&yers"), this)),
      m_pViewerLink(new QCheckBox(Text(kIdsMailViewerLink, "Mail text with the viewer's download &hint"), this)),
      m_pPdfLabel(new QLabel(Text(kIdsMailPdfFolder, "PDF folder:"), this)),
      m_pAttachPdf(new QCheckBox(this)),
      m_pPdfFolder(new QLineEdit(this)),
      m_pProjectFlag(new QCheckBox(Text(kIdsMailLockPrinting, "Loc&k printing in the sent project"), this)),
      m_pAutomation(new QCheckBox(Text(kIdsMailAutomation, "Try the mail program's &automation first"), this)) {
  vSetDlgCtrlId(m_pVersionName, kIdVersionName);
  vSetDlgCtrlId(m_pAttachmentsLabel, kIdAttachmentsLabel);
  vSetDlgCtrlId(m_pPdfLabel, kIdPdfLabel);
  vSetDlgCtrlId(m_pPdfFolder, kIdPdfFolder);
  vSetDlgCtrlId(m_pProjectFlag, kIdProjectFlag);
  vSetDlgCtrlId(m_pAutomation, kIdAutomation);
  // The controls wired with vConnectCommand are the ones OnCommand has a case for, since a click
  // on them changes other controls. Those given only an id need no reaction. A new control that
  // enables or hides others needs both the connection and a case.
  vConnectCommand(m_pCurrent, kIdCurrentVersion);
  vConnectCommand(m_pOlder, kIdOlderVersion);
  vConnectCommand(m_pFileOnly, kIdFileOnly);
  vConnectCommand(m_pWithFiles, kIdWithFiles);
  vConnectCommand(m_pWithTmp, kIdWithTmp);
  vConnectCommand(m_pTroubleshooting, kIdTroubleshooting);
  vSetDlgCtrlId(m_pDesignFolders, kIdDesignFolders);
  vSetDlgCtrlId(m_pLocalFiles, kIdLocalFiles);
  vSetDlgCtrlId(m_pLockTimber, kIdLockTimber);
  vSetDlgCtrlId(m_pVgz, kIdVgz);
  vConnectCommand(m_pViewer, kIdViewer);
  vSetDlgCtrlId(m_pBackground, kIdBackground);
  vSetDlgCtrlId(m_pLayers, kIdLayers);
  vSetDlgCtrlId(m_pViewerLink, kIdViewerLink);
  vConnectCommand(m_pAttachPdf, kIdAttachPdf);
  m_pBrowse = pAddButton(kIdBrowse, FromQ(Text(kIdsMailBrowse, "&Browse...")));
  m_pPrintFirst = pAddButton(kIdPrintFirst, FromQ(Text(kIdsMailPrintFirst, "Print the trusses first...")));
  m_pDisplaySettings = pAddButton(kIdDisplaySettings, FromQ(Text(kIdsMailDisplaySettings, "&Display settings...")));
  // Makes the button look like a link, while it still arrives in OnCommand as kIdPrintFirst.
  m_pPrintFirst->setStyleSheet("text-decoration: underline; color: palette(link); border: none; text-align: left;");
  m_pPrintFirst->setCursor(Qt::PointingHandCursor);
  m_pPdfFolder->setMinimumWidth(320);
  // Two choices of radio buttons, each exclusive on its own.
  auto* pVersions = new QButtonGroup(this);
  // All five radio buttons have the dialog as parent, and Qt makes such siblings one exclusive set
  // by default. Without the groups, choosing an attachment would clear the choice of version.
  pVersions->addButton(m_pCurrent);
  pVersions->addButton(m_pOlder);
  auto* pAttachments = new QButtonGroup(this);
  for (QRadioButton* p : {m_pFileOnly, m_pWithFiles, m_pWithTmp}) pAttachments->addButton(p);
  // Version names are chosen, never typed.
  m_pVersionName->setEditable(false);

  auto* pVersion = new QGridLayout;
  pVersion->addWidget(m_pCurrent, 0, 0);
  pVersion->addWidget(m_pOlder, 1, 0);
  pVersion->addWidget(m_pVersionName, 1, 1);
  // The indent sets the design folders box beneath the troubleshooting box, which is the last
  // widget of the list below and the one it depends on.
  auto* pIndent = new QHBoxLayout;
  pIndent->addSpacing(20);
  pIndent->addWidget(m_pDesignFolders, 1);
  auto* pFolder = new QHBoxLayout;
  pFolder->addWidget(m_pPdfLabel);
  pFolder->addWidget(m_pPdfFolder, 1);
  pFolder->addWidget(m_pBrowse);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pVersion);
  pMain->addWidget(m_pAttachmentsLabel);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pFileOnly, m_pWithFiles, m_pWithTmp, m_pLocalFiles, m_pLockTimber,
                                                    m_pVgz, m_pTroubleshooting})
    pMain->addWidget(p);
  pMain->addLayout(pIndent);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pViewer, m_pBackground, m_pLayers, m_pViewerLink, m_pAttachPdf})
    pMain->addWidget(p);
  pMain->addLayout(pFolder);
  pMain->addWidget(m_pPrintFirst);
  pMain->addWidget(m_pProjectFlag);
  pMain->addWidget(m_pAutomation);
  pMain->addLayout(pOkCancelRow({m_pDisplaySettings}));
  // A folder typed by hand is counted again once the field is left.
  connect(m_pPdfFolder, &QLineEdit::editingFinished, this, [this] {
    // The member is set first because vShowPdfCount counts in m_sPdfFolder and not in the field's
    // text.
    m_sPdfFolder = FromQ(m_pPdfFolder->text());
    vShowPdfCount();
  });
}

CRSendMailDlg::~CRSendMailDlg() = default;

// Fills the members that are kept between mails. The choice of current or older version, the two
// troubleshooting flags and the project flag have no key here, so they stay as the caller set
// them.
void CRSendMailDlg::vReadMailKeys(const CString& sIni, const CString& sPdfDefault) {
  const CRVersionTable* pTable = pGetVersionTable();
  // The default name is the second entry of the version table, so the table needs at least two
  // entries.
  m_sVersionName = sGetIniString("Mail", "VersionName", pTable[1].m_szName, sIni);
  m_bViewer = nGetIniInt("Mail", "Viewer", 0, sIni);
  m_nAttachment = nGetIniInt("Mail", "Attachment", 0, sIni);
  m_bBackground = nGetIniInt("Mail", "Background", 0, sIni);
  m_bLayers = nGetIniInt("Mail", "Layer", 0, sIni);
  m_bViewerLink = nGetIniInt("Mail", "ViewerLink", 0, sIni);
  m_bAttachPdf = nGetIniInt("Mail", "AttachPDF", 0, sIni);
  m_bLocalFiles = nGetIniInt("Mail", "LocalFiles", 0, sIni);
  m_bLockTimberAndPlates = nGetIniInt("Mail", "LockTimberAndPlates", 0, sIni);
  // Unlike the other flags this one defaults to 1, in step with the member's initial value.
  m_bVgz = nGetIniInt("Mail", "VGZ", 1, sIni);
  m_sPdfFolder = sGetIniString("PDF", "ViewerOutputPath", sPdfDefault, sIni);
}

// Writes the same keys that vReadMailKeys reads, so a key added to one belongs in the other. The
// members hold the user's choices only after OnOK has run vTakeValues.
void CRSendMailDlg::vWriteMailKeys(const CString& sIni) const {
  bWriteIniString("Mail", "VersionName", m_sVersionName, sIni);
  bWriteIniString("Mail", "Viewer", sFlag(m_bViewer), sIni);
  bWriteIniString("Mail", "Attachment", sFlag(m_nAttachment), sIni);
  bWriteIniString("Mail", "Background", sFlag(m_bBackground), sIni);
  bWriteIniString("Mail", "Layer", sFlag(m_bLayers), sIni);
  bWriteIniString("Mail", "ViewerLink", sFlag(m_bViewerLink), sIni);
  bWriteIniString("Mail", "AttachPDF", sFlag(m_bAttachPdf), sIni);
  bWriteIniString("Mail", "LocalFiles", sFlag(m_bLocalFiles), sIni);
  bWriteIniString("Mail", "LockTimberAndPlates", sFlag(m_bLockTimberAndPlates), sIni);
  bWriteIniString("Mail", "VGZ", sFlag(m_bVgz), sIni);
  bWriteIniString("PDF", "ViewerOutputPath", m_sPdfFolder, sIni);
}

// Copies the members to the controls, then applies the enabling rules. The rules read the
// controls, so they must come after the last setChecked they depend on.
BOOL CRSendMailDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  CString sMenu;
  // The dialog shares its title with the menu command and uses the built-in text when the string
  // cannot be loaded.
  if (!sMenu.LoadString(kIdsMailCaption)) sMenu = "&Mail project...";
  setWindowTitle(ToQ(sMailDialogTitle(sMenu)));
  CStringArray names;
  vGetVersionNames(names, true);
  m_pVersionName->clear();
  for (int i = 0; i < names.GetSize(); ++i) m_pVersionName->addItem(ToQ(names[i]));
  (m_nVersion == 1 ? m_pOlder : m_pCurrent)->setChecked(true);
  // MatchFixedString compares the whole name without regard to case. A stored name that is not in
  // the list selects the first entry, and OK then takes that entry's name over the stored one.
  const int nName = m_pVersionName->findText(ToQ(m_sVersionName), Qt::MatchFixedString);
  m_pVersionName->setCurrentIndex(nName >= 0 ? nName : 0);
  QRadioButton* apAttachment[] = {m_pFileOnly, m_pWithFiles, m_pWithTmp};
  // A value from an edited INI outside 0..2 checks none; such a mail sends nothing.
  for (int i = 0; i < 3; ++i) apAttachment[i]->setChecked(m_nAttachment == i);
  m_pTroubleshooting->setChecked(m_bTroubleshooting != 0);
  m_pDesignFolders->setChecked(m_bDesignFolders != 0);
  m_pLocalFiles->setChecked(m_bLocalFiles != 0);
  m_pLockTimber->setChecked(m_bLockTimberAndPlates != 0);
  m_pVgz->setChecked(m_bVgz != 0);
  m_pViewer->setChecked(m_bViewer != 0);
  m_pBackground->setChecked(m_bBackground != 0);
  m_pLayers->setChecked(m_bLayers != 0);
  m_pViewerLink->setChecked(m_bViewerLink != 0);
  m_pAttachPdf->setChecked(m_bAttachPdf != 0);
  m_pPdfFolder->setText(ToQ(m_sPdfFolder));
  vUpdateVersion();
  vUpdateAttachment();
  vUpdateTroubleshooting();
  vUpdatePdf();
  vUpdateViewer();
  vShowPdfCount();
  // An empty callback converts to false and so disables the button.
  m_pDisplaySettings->setEnabled(static_cast<bool>(m_fnEditDisplaySettings));
  m_pPrintFirst->setEnabled(m_bCanPrintFirst);
  // Read here from the dialog's own INI and defaulting to 1, since no member carries this setting.
  m_pAutomation->setChecked(nGetIniInt("Mail", "AdvancedMethod", 1, m_sIni) != 0);
  m_pProjectFlag->setChecked(m_bProjectFlag != 0);
  return TRUE;
}

// Returns TRUE for the ids handled here and passes the others to the base class.
BOOL CRSendMailDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdCurrentVersion:
    case kIdOlderVersion:
      vUpdateVersion();
      return TRUE;
    case kIdFileOnly:
    case kIdWithFiles:
    case kIdWithTmp:
      vUpdateAttachment();
      return TRUE;
    case kIdTroubleshooting:
      vUpdateTroubleshooting();
      return TRUE;
    case kIdAttachPdf:
      vUpdatePdf();
      return TRUE;
    case kIdViewer:
      vUpdateViewer();
      return TRUE;
    case kIdBrowse:
      vBrowse();
      return TRUE;
    case kIdDisplaySettings:
      if (m_fnEditDisplaySettings) m_fnEditDisplaySettings();
      return TRUE;
    case kIdPrintFirst:
      // The flag is set before OnOK, which ends the dialog. The link thus acts as a full OK: the
      // values are taken, DoModal gives IDOK, and the caller tells the two apart by m_bPrintFirst.
      if (!m_bCanPrintFirst) return TRUE;
      m_bPrintFirst = true;
      OnOK();
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

// Disabling the list does not clear it. vTakeValues reads the name even for the current version,
// so the last older version chosen is remembered.
void CRSendMailDlg::vUpdateVersion() { m_pVersionName->setEnabled(m_pOlder->isChecked()); }

// Packing options apply only when more than the project file is sent. With files chosen and
// m_bLocalFilesBarred set, the lock and archive boxes are enabled and the local files box is not.
// Disabled boxes keep their check marks and are still read on OK, so m_bVgz can be 1 while
// m_nAttachment is 0.
void CRSendMailDlg::vUpdateAttachment() {
  const bool bFileOnly = m_pFileOnly->isChecked();
  m_pLockTimber->setEnabled(!bFileOnly);
  m_pVgz->setEnabled(!bFileOnly);
  m_pLocalFiles->setEnabled(!bFileOnly && !m_bLocalFilesBarred);
}

void CRSendMailDlg::vUpdateTroubleshooting() { m_pDesignFolders->setEnabled(m_pTroubleshooting->isChecked()); }

// Only the folder field and its button follow the check box; the count in its text is shown either
// way.
void CRSendMailDlg::vUpdatePdf() {
  const bool bAttach = m_pAttachPdf->isChecked();
  m_pPdfFolder->setEnabled(bAttach);
  m_pBrowse->setEnabled(bAttach);
}

// Swaps two sets of controls: the project options are shown without the viewer package, the
// drawing and PDF options with it. The version choice, the printing lock, the automation box and
// the display settings button are in neither list and stay in both modes. Hidden controls keep
// their states and are read on OK as well.
void CRSendMailDlg::vUpdateViewer() {
  const bool bViewer = m_pViewer->isChecked();
  for (QWidget* p :
       std::initializer_list<QWidget*>{m_pAttachmentsLabel, m_pFileOnly, m_pWithFiles, m_pWithTmp, m_pTroubleshooting,
                                       m_pDesignFolders, m_pLocalFiles, m_pLockTimber, m_pVgz})
    p->setVisible(!bViewer);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pBackground, m_pLayers, m_pViewerLink, m_pAttachPdf, m_pBrowse,
                                                    m_pPrintFirst, m_pPdfFolder, m_pPdfLabel})
    p->setVisible(bViewer);
  // With the project options shown again, the design folders box follows the troubleshooting check
  // once more.
  if (!bViewer) vUpdateTroubleshooting();
}

// Puts the count into the text of the PDF check box, which is why the constructor creates that box
// without one. With no callback set, both numbers stay 0.
void CRSendMailDlg::vShowPdfCount() {
  int nFound = 0, nExpected = 0;
  if (m_fnCountPdfs) m_fnCountPdfs(m_sPdfFolder, nFound, nExpected);
  CString text;
  text.Format(kIdsMailPdfCount, nFound, nExpected);
  m_pAttachPdf->setText(ToQ(text));
}

void CRSendMailDlg::vBrowse() {
  // A folder typed but not yet taken over becomes the browser's starting point. If the browser is
  // cancelled, the member keeps this typed folder and the field is unchanged.
  m_sPdfFolder = FromQ(m_pPdfFolder->text());
  CGDirectoryBrowserDlg browser(m_sPdfFolder, kPlacesProject, "*.pdf", this);
  if (browser.DoModal() != IDOK) return;
  m_sPdfFolder = browser.sGetFolder();
  m_pPdfFolder->setText(ToQ(m_sPdfFolder));
  // setText does not emit editingFinished, so the count has to be renewed here.
  vShowPdfCount();
}

// The reverse of OnInitDialog for the members it covers. If no attachment button is checked,
// m_nAttachment keeps its value: a 7 from the INI is still 7 after OK and is not turned into one
// of the three choices.
void CRSendMailDlg::vTakeValues() {
  m_nVersion = m_pOlder->isChecked() ? 1 : 0;
  m_sVersionName = FromQ(m_pVersionName->currentText());
  if (m_pFileOnly->isChecked())
    m_nAttachment = 0;
  else if (m_pWithFiles->isChecked())
    m_nAttachment = 1;
  else if (m_pWithTmp->isChecked())
    m_nAttachment = 2;
  m_bTroubleshooting = m_pTroubleshooting->isChecked() ? 1 : 0;
  m_bDesignFolders = m_pDesignFolders->isChecked() ? 1 : 0;
  m_bLocalFiles = m_pLocalFiles->isChecked() ? 1 : 0;
  m_bLockTimberAndPlates = m_pLockTimber->isChecked() ? 1 : 0;
  m_bVgz = m_pVgz->isChecked() ? 1 : 0;
  m_bViewer = m_pViewer->isChecked() ? 1 : 0;
  m_bBackground = m_pBackground->isChecked() ? 1 : 0;
  m_bLayers = m_pLayers->isChecked() ? 1 : 0;
  m_bViewerLink = m_pViewerLink->isChecked() ? 1 : 0;
  m_bAttachPdf = m_pAttachPdf->isChecked() ? 1 : 0;
  m_sPdfFolder = FromQ(m_pPdfFolder->text());
}

// Cancel never comes here, so the flags keep their old values then. m_sPdfFolder is the exception,
// as leaving the field or browsing has already set it.
void CRSendMailDlg::OnOK() {
  m_bProjectFlag = m_pProjectFlag->isChecked() ? 1 : 0;
  // Written at once, while the other settings wait in the members for the caller's vWriteMailKeys.
  bWriteIniString("Mail", "AdvancedMethod", m_pAutomation->isChecked() ? "1" : "0", m_sIni);
  vTakeValues();
  EndDialog(IDOK);
}
