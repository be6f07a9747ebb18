/*
 * Runs the dialog that settles what a viewer package contains and leaves the answers in the
 * dialog's public members for the caller. DoModal loads the remembered choices before the window
 * opens, OnInitDialog moves them into the controls, and vTakeValues brings them back on OK or
 * before browsing. A folder that is typed or browsed goes through vShowPdfCount, which has the
 * document count the drawings again and rewrites the label of the attach switch.
 */
#include "dialogs/viewer_settings_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/layers.h"
#include "platform/ini.h"
#include "util/format.h"
#include "widgets/file_dialog.h"
#include "widgets/import_pickers.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

// The attach switch is created without a label because its text carries the PDF counts, which
// vShowPdfCount first supplies from OnInitDialog.
CRViewerSettingsDlg::CRViewerSettingsDlg(CVogDoc& doc, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_doc(doc),
      m_pBackground(new QCheckBox(Text(kIdsViewerBackground, "Include the background drawing"), this)),
      m_pLayers(new QCheckBox(Text(kIdsViewerLayers, "Include the layers"), this)),
      m_pAttachPdf(new QCheckBox(this)),
      m_pFolder(new QLineEdit(this)) {
  setWindowTitle(Text(kIdsViewerCaption, "Viewer package"));
  vSetName("ViewerSettings");
  vSetDlgCtrlId(m_pFolder, kIdFolder);
  vConnectCommand(m_pBackground, kIdBackground);
  vConnectCommand(m_pLayers, kIdLayers);
  vConnectCommand(m_pAttachPdf, kIdAttachPdf);
  m_pBrowse = static_cast<QPushButton*>(pAddButton(kIdBrowse, FromQ(Text(kIdsViewerBrowse, "&Browse..."))));
  m_pDisplaySettings = static_cast<QPushButton*>(
      pAddButton(kIdDisplaySettings, FromQ(Text(kIdsViewerDisplaySettings, "&Display settings..."))));
  m_pFolder->setMinimumWidth(320);

  auto* pFolder = new QHBoxLayout;
  pFolder->addWidget(new QLabel(Text(kIdsViewerFolder, "PDF folder:"), this));
  pFolder->addWidget(m_pFolder, 1);
  pFolder->addWidget(m_pBrowse);
  auto* pButtons = pOkCancelRow({m_pDisplaySettings});
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pBackground);
  pMain->addWidget(m_pLayers);
  pMain->addWidget(m_pAttachPdf);
  pMain->addLayout(pFolder);
  pMain->addLayout(pButtons);
  // A folder typed by hand is counted again once the field is left.
  connect(m_pFolder, &QLineEdit::editingFinished, this, [this] {
    m_sOutputFolder = FromQ(m_pFolder->text());
    vShowPdfCount();
  });
}

CRViewerSettingsDlg::~CRViewerSettingsDlg() = default;

// A document without layers leaves both counts at 0, and OnBackground then keeps the layer switch
// disabled.
void CRViewerSettingsDlg::vReadDefaults() {
  m_bNoBackground = !m_doc.bHasBackground();
  CArray<int> numbers;
  m_nBackgroundLayers = 0;
  m_nNormalLayers = 0;
  if (const CRLayers* pLayers = m_doc.pGetLayers()) {
    pLayers->vGetBackgroundNumbers(numbers);
    m_nBackgroundLayers = static_cast<int>(numbers.GetSize());
    // The array serves both queries, so it is emptied in between to keep background numbers out of
    // the normal count.
    numbers.RemoveAll();
    pLayers->vGetNormalNumbers(numbers);
    m_nNormalLayers = static_cast<int>(numbers.GetSize());
  }
  const CString sIni = sGetProgramIni();
  m_bBackground = nGetIniInt("Mail", "Background", 0, sIni);
  m_bLayers = nGetIniInt("Mail", "Layer", 0, sIni);
  m_bAttachPdf = nGetIniInt("Mail", "AttachPDF", 0, sIni);
  // "%p" the project folder, "%f" the project name. The case is kept: on this
  // file system another case names another folder.
  m_sOutputFolder = sGetIniString("PDF", "ViewerOutputPath", "%p\\Viewer", sIni);
  // Expanded before the dialog opens, so the edit field, the folder browser and the PDF count all
  // start from the same expanded folder.
  vExpandFolderMacros(&m_doc, m_sOutputFolder);
}

void CRViewerSettingsDlg::vWriteDefaults() const {
  const CString sIni = sGetProgramIni();
  bWriteIniString("Mail", "Background", CString::Formatted("%d", m_bBackground), sIni);
  bWriteIniString("Mail", "Layer", CString::Formatted("%d", m_bLayers), sIni);
  bWriteIniString("Mail", "AttachPDF", CString::Formatted("%d", m_bAttachPdf), sIni);
}

// Switches and folder set by a caller beforehand are overwritten by vReadDefaults. After a cancel
// the members may still have changed, since OnBrowse and the folder field store into them while
// the dialog is open.
int CRViewerSettingsDlg::DoModal() {
  vReadDefaults();
  const int nResult = CRDialog::DoModal();
  if (nResult != IDCANCEL) vWriteDefaults();
  return nResult;
}

// The check marks are set before OnBackground and OnAttachPdf run, because both derive the enabled
// states from them.
BOOL CRViewerSettingsDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  m_pBackground->setChecked(m_bBackground != 0);
  m_pLayers->setChecked(m_bLayers != 0);
  m_pAttachPdf->setChecked(m_bAttachPdf != 0);
  m_pFolder->setText(ToQ(m_sOutputFolder));
  m_pBackground->setEnabled(!m_bNoBackground);
  OnBackground();
  // Decided once at opening, so the callback has to be assigned before DoModal.
  m_pDisplaySettings->setEnabled(static_cast<bool>(m_fnEditDisplaySettings));
  OnAttachPdf();
  vShowPdfCount();
  return TRUE;
}

BOOL CRViewerSettingsDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdBackground:
      OnBackground();
      return TRUE;
    case kIdLayers:
      return TRUE;
    case kIdAttachPdf:
      OnAttachPdf();
      return TRUE;
    case kIdBrowse:
      OnBrowse();
      return TRUE;
    case kIdDisplaySettings:
      if (m_fnEditDisplaySettings) m_fnEditDisplaySettings();
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

// With one normal and one background layer the switch is enabled while the background is checked
// (1 + 1 = 2) and disabled once it is not (1 + 0 = 1). Only the enabled state changes; the check
// mark stays.
void CRViewerSettingsDlg::OnBackground() {
  // Layers are worth keeping only when the package would hold more than one.
  const int nLayers = m_nNormalLayers + (m_pBackground->isChecked() ? m_nBackgroundLayers : 0);
  m_pLayers->setEnabled(nLayers > 1);
}

void CRViewerSettingsDlg::OnAttachPdf() {
  const bool bAttach = m_pAttachPdf->isChecked();
  m_pBrowse->setEnabled(bAttach);
  m_pFolder->setEnabled(bAttach);
}

// Disabled controls are read like enabled ones.
void CRViewerSettingsDlg::vTakeValues() {
  m_bBackground = m_pBackground->isChecked() ? 1 : 0;
  m_bLayers = m_pLayers->isChecked() ? 1 : 0;
  m_bAttachPdf = m_pAttachPdf->isChecked() ? 1 : 0;
  m_sOutputFolder = FromQ(m_pFolder->text());
}

void CRViewerSettingsDlg::OnBrowse() {
  // Picks up a folder typed by hand, so that the browser starts there; cancelling the browser
  // leaves that text in place.
  vTakeValues();
  CGDirectoryBrowserDlg browser(m_sOutputFolder, kPlacesProject, "*.pdf", this);
  if (browser.DoModal() != IDOK) return;
  m_sOutputFolder = browser.sGetFolder();
  m_pFolder->setText(ToQ(m_sOutputFolder));
  vShowPdfCount();
}

void CRViewerSettingsDlg::vShowPdfCount() {
  m_doc.vCountTrussPdfs(m_sOutputFolder, m_nPdfFound, m_nPdfExpected);
  CString text;
  text.Format(kIdsViewerPdfCount, m_nPdfFound, m_nPdfExpected);
  m_pAttachPdf->setText(ToQ(text));
}

void CRViewerSettingsDlg::OnOK() {
  vTakeValues();
  EndDialog(IDOK);
}
