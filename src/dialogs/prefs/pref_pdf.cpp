/*
 * Each of the three pages builds its controls in its constructor, fills them from the program INI
 * in OnInitDialog and writes them back in OnOK. A flag set at the end of OnInitDialog links the
 * two: OnOK does nothing until the fields hold stored values. The small helpers at the top do the
 * INI text reading and writing for all three pages. The PDF page also has a table of name
 * patterns, which goes through sGetPdfName with the project instead of the text helpers.
 */
#include "dialogs/prefs/pref_pdf.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "dialogs/prefs/page_helpers.h"
#include "dialogs/prefs/pref_ini.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "widgets/file_dialog.h"
#include "widgets/spread.h"

using namespace prefpage;

namespace {

constexpr const char* kPdfSection = "PDF";
// The key OutputPath exists in this section and in the PDF section with different meanings, so the
// section passed to the helpers is what keeps the two pages' folders apart.
constexpr const char* kViewerSection = "Viewer";
constexpr const char* kPostProcSection = "PostProc";
// Every text value is read as at most this many characters.
constexpr int kMaxText = 255;
// The printing types of the name table: the layout and the 3-D view.
constexpr int kTableTypes[] = {1, 3};
// The owner of the post-processing file dialog's places.
constexpr int kBrowseDialogKind = 3;

// The default is for a key the INI does not hold. Placeholders such as %p are shown and saved as
// plain text; nothing on these pages expands them.
CString sIniText(const char* pszSection, const char* pszKey, const char* pszDefault) {
  const CString sIni = sGetProgramIni();
  return sGetIniString(pszSection, pszKey, pszDefault, sIni.c_str()).Left(kMaxText);
}

void vWriteText(const char* pszSection, const char* pszKey, const QLineEdit* pField) {
  const CString sIni = sGetProgramIni();
  bWriteIniString(pszSection, pszKey, CText(pField->text()).c_str(), sIni.c_str());
}

// Adds the field as the next row of the form, so the order of the calls is the order on the page.
QLineEdit* pNewEdit(QWidget* pPage, QFormLayout* pLayout, int nId, const CString& sLabel) {
  auto* p = pNewControl<QLineEdit>(pPage, nId);
  pLayout->addRow(QText(sLabel), p);
  return p;
}

}  // namespace

// ---------------------------------------------------------------- PDF

CRPrefPDF::CRPrefPDF(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_PDF_CAPTION));
  const CStringArray t = Labels(IDS_PREF_PDF_LABELS, 7);
  auto* pLayout = new QFormLayout(this);
  m_pOutputPath = pNewEdit(this, pLayout, kIdOutputPath, t[0]);
  m_pViewerPath = pNewEdit(this, pLayout, kIdViewerPath, t[1]);
  m_pPrefix = pNewEdit(this, pLayout, kIdPrefix, t[2]);
  m_pPrefixCfg1 = pNewEdit(this, pLayout, kIdPrefixCfg1, t[3]);
  m_pPrefixCfg2 = pNewEdit(this, pLayout, kIdPrefixCfg2, t[4]);
  m_pPrintToPdf = pNewControl<QCheckBox>(this, kIdPrintToPdf, t[5]);
  m_p3DToPdf = pNewControl<QCheckBox>(this, kId3DToPdf, t[6]);
  pLayout->addRow(m_pPrintToPdf);
  pLayout->addRow(m_p3DToPdf);
  m_pTable = pNewControl<CGSpread>(this, kIdTable);
  pLayout->addRow(m_pTable);
}

BOOL CRPrefPDF::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pOutputPath->setText(QText(sIniText(kPdfSection, "OutputPath", "%p")));
  m_pViewerPath->setText(QText(sIniText(kPdfSection, "ViewerOutputPath", "%p\\Viewer")));
  m_pPrefix->setText(QText(sIniText(kPdfSection, "Prefix", "")));
  m_pPrefixCfg1->setText(QText(sIniText(kPdfSection, "PrefixCfg1", "")));
  m_pPrefixCfg2->setText(QText(sIniText(kPdfSection, "PrefixCfg2", "-2")));
  // The INI's keys do not care for case: "PRNToPDF" is read where "PrnToPdf" is written.
  m_pPrintToPdf->setChecked(nReadIniWhole(kPdfSection, "PRNToPDF", 0, 0, 1) != 0);
  m_p3DToPdf->setChecked(nReadIniWhole(kPdfSection, "3DToPDF", 0, 0, 1) != 0);
  // Without a PDF printer the boxes only become read-only: they keep showing the stored state, and
  // OnOK writes that same state back.
  if (!bHasPdfPrinter()) {
    m_pPrintToPdf->setEnabled(false);
    m_p3DToPdf->setEnabled(false);
  }
  vSetupTable();
  vRefreshNames();
  m_bSetUp = true;
  return TRUE;
}

void CRPrefPDF::vSetupTable() {
  static const CGSpreadCol cols[2] = {{0.7f, 1, 20}, {0.33f, kSpreadEditLeft, 128}};
  m_pTable->vSetupColumns(cols, 2, sLoadString(IDS_PDF_TABLE_HEADERS), TRUE);
  m_pTable->vScaleRowHeight(kSpreadHeaderRow, 1.2);
}

void CRPrefPDF::vRefreshNames() {
  m_pTable->vSetMaxRows(static_cast<int>(std::size(kTableTypes)));
  int nRow = 1;
  for (int nType : kTableTypes) {
    // The type number is added to the base id in both branches. The two table types take the first
    // one: type 3, in row 2, gets IDS_PRINTING_TYPE_NAME0 + 3.
    const UINT nName = nType <= 9 ? IDS_PRINTING_TYPE_NAME0 + static_cast<UINT>(nType)
                                  : IDS_PRINTING_TYPE_NAME10 + static_cast<UINT>(nType);
    m_pTable->Model().vSetText(1, nRow, sLoadString(nName));
    // Only the pattern in column 2 is for editing; the type's name is locked because OnOK reads
    // nothing but column 2.
    m_pTable->Model().vSetLock(1, nRow, true);
    m_pTable->Model().vSetText(2, nRow, sGetPdfName(m_doc, nType, false, false, CString(), 0));
    ++nRow;
  }
}

void CRPrefPDF::vOnLanguageChanged() {
  // Before the page is set up there is no table to refresh, and OnInitDialog will read the
  // patterns of the language then current.
  if (m_bSetUp) vRefreshNames();
}

void CRPrefPDF::OnOK() {
  // A page that was never opened has empty fields, and saving them would wipe the stored paths and
  // prefixes.
  if (!m_bSetUp) return;
  vWriteText(kPdfSection, "OutputPath", m_pOutputPath);
  vWriteText(kPdfSection, "ViewerOutputPath", m_pViewerPath);
  vWriteText(kPdfSection, "Prefix", m_pPrefix);
  vWriteText(kPdfSection, "PrefixCfg1", m_pPrefixCfg1);
  vWriteText(kPdfSection, "PrefixCfg2", m_pPrefixCfg2);
  const CString sIni = sGetProgramIni();
  bWriteIniInt(kPdfSection, "PrnToPdf", m_pPrintToPdf->isChecked() ? 1 : 0, sIni.c_str());
  bWriteIniInt(kPdfSection, "3DToPdf", m_p3DToPdf->isChecked() ? 1 : 0, sIni.c_str());
  int nRow = 1;
  // Rows carry no type number, so this loop must walk kTableTypes in the same order as
  // vRefreshNames: row 1 belongs to type 1, row 2 to type 3. Here the cell's text is handed over
  // with the third argument true, where vRefreshNames passes false and an empty text.
  for (int nType : kTableTypes) sGetPdfName(m_doc, nType, true, false, m_pTable->sGetCellText(2, nRow++), 0);
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- print wizard

CRPrefPrnWizMisc::CRPrefPrnWizMisc() : CRPropPage(kTemplate, 0) {
  vSetCaption(sLoadString(IDS_PREF_WIZMISC_CAPTION));
  const CStringArray t = Labels(IDS_PREF_WIZMISC_LABELS, 2);
  auto* pLayout = new QFormLayout(this);
  m_pOutputPath = pNewEdit(this, pLayout, kIdOutputPath, t[0]);
  m_pOutputFile = pNewEdit(this, pLayout, kIdOutputFile, t[1]);
}

BOOL CRPrefPrnWizMisc::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pOutputPath->setText(QText(sIniText(kViewerSection, "OutputPath", "%p")));
  m_pOutputFile->setText(QText(sIniText(kViewerSection, "OutputFile", "%f")));
  m_bInitialised = true;
  return TRUE;
}

void CRPrefPrnWizMisc::OnOK() {
  if (!m_bInitialised) return;
  vWriteText(kViewerSection, "OutputPath", m_pOutputPath);
  vWriteText(kViewerSection, "OutputFile", m_pOutputFile);
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- post-processing

CRPrefPrnPostProc::CRPrefPrnPostProc() : CRPropPage(kTemplate, 0) {
  vSetCaption(sLoadString(IDS_PREF_POSTPROC_CAPTION));
  // The two commands, the browse button.
  const CStringArray t = Labels(IDS_PREF_POSTPROC_LABELS, 3);
  auto* pLayout = new QFormLayout(this);
  // Builds one command row: field and browse button share a box, and the field takes the spare
  // width. The member pointer comes in by reference because the control is created here.
  auto vRow = [this, pLayout, &t](QLineEdit*& pField, int nId, int nBrowseId, const CString& sLabel) {
    auto* pBox = new QWidget(this);
    auto* pRow = new QHBoxLayout(pBox);
    pRow->setContentsMargins(0, 0, 0, 0);
    pField = pNewControl<QLineEdit>(pBox, nId);
    auto* pBrowse = pNewControl<QPushButton>(pBox, nBrowseId, t[2]);
    pRow->addWidget(pField, 1);
    pRow->addWidget(pBrowse);
    pLayout->addRow(QText(sLabel), pBox);
    // The id is captured by value since the click comes long after this lambda's parameters are
    // gone; vBrowseCommand turns it back into the field.
    connect(pBrowse, &QPushButton::clicked, this, [this, nId] { vBrowseCommand(nId); });
  };
  vRow(m_pWizardCmd, kIdWizardCmd, kIdBrowseWizard, t[0]);
  vRow(m_pProdCmd, kIdProdCmd, kIdBrowseProd, t[1]);
  // The default chooser reads m_pProject when it is called, so the sheet may set the project after
  // construction. On cancel it returns false and leaves sChosen alone.
  m_chooseProgram = [this](const CString& sStart, CString& sChosen) {
    CFileDialogEx dialog(kBrowseDialogKind, TRUE, CString(), sStart,
                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, sLoadString(IDS_POSTPROC_FILTER),
                         this);
    dialog.vSetProject(m_pProject);
    if (dialog.DoModal() != IDOK) return false;
    sChosen = dialog.GetPathName();
    return true;
  };
}

BOOL CRPrefPrnPostProc::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pWizardCmd->setText(QText(sIniText(kPostProcSection, "PrintWizardCmd", "")));
  m_pProdCmd->setText(QText(sIniText(kPostProcSection, "PrintProdCmd", "")));
  m_bInitialised = true;
  return TRUE;
}

void CRPrefPrnPostProc::vBrowseCommand(int nFieldId) {
  // An id that is neither command field gives null, and the call then ends without opening the
  // dialog.
  QLineEdit* pField = nFieldId == kIdWizardCmd ? m_pWizardCmd : nFieldId == kIdProdCmd ? m_pProdCmd : nullptr;
  if (!pField || !m_chooseProgram) return;
  // The program part of the command: leading quotes dropped, cut at the next one.
  CString sStart = CText(pField->text());
  while (!sStart.IsEmpty() && sStart[0] == '"') sStart = sStart.Mid(1);
  // For example "C:\Tools\post.exe" /a first loses its leading quote and is then cut before the
  // second, leaving C:\Tools\post.exe. A command without quotes is passed on whole, arguments
  // included.
  if (const int nQuote = sStart.Find('"'); nQuote >= 0) sStart = sStart.Left(nQuote);
  CString sChosen;
  if (!m_chooseProgram(sStart, sChosen)) return;
  // The quotes keep a path with spaces together as one program, and let the next browse find where
  // it ends. The INI is not touched until OnOK.
  pField->setText(QText("\"" + sChosen + "\""));
}

void CRPrefPrnPostProc::OnOK() {
  if (!m_bInitialised) return;
  vWriteText(kPostProcSection, "PrintWizardCmd", m_pWizardCmd);
  vWriteText(kPostProcSection, "PrintProdCmd", m_pProdCmd);
  CRPropPage::OnOK();
}
