/*
 * Carries a printout dialog's output choices from the program INI or a wizard row into the
 * controls and back. The constructor reads the INI, vSetup may then replace those values, the
 * attach methods copy them into the controls, and vSaveStep reads the controls back.
 * CRPrintStepDialog builds the controls and finds them by id, so a derived dialog adds the output
 * rows first and fills and attaches them when it opens. The flag m_bSetByWizard decides whether
 * the choices are written to the INI.
 */
#include "printing/print_wizard_step.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "platform/qt/printers.h"
#include "platform/resources.h"
#include "printing/frame/prod_order.h"
#include "printing/records/pdf_output.h"

namespace {

// Also the length of the copies list: the count is clamped to it, so m_nCopies - 1 is a valid
// index there.
constexpr short kStepMaxCopies = 10;
// The paper code of A4.
constexpr int kStepPaperA4 = 9;

CString sStepKey(const CString& sName, const char* pszSuffix) { return sName + pszSuffix; }

}  // namespace

CRPrintWizardStep::CRPrintWizardStep(const CString& sName) : m_sStepName(sName) {
  const CString sIni = sGetProgramIni();
  m_bPdf = nGetIniInt("Printer", sStepKey(sName, "PDF").c_str(), 0, sIni.c_str()) != 0;
  m_bPaper = nGetIniInt("Printer", sStepKey(sName, "Paper").c_str(), 1, sIni.c_str()) != 0;
  const int nCopies = nGetIniInt("Printer", sStepKey(sName, "PaperCopies").c_str(), 1, sIni.c_str());
  // Clamped as int before narrowing, so a large INI value cannot wrap: 0 becomes 1 and 25 becomes
  // 10.
  m_nCopies = static_cast<short>(std::clamp(nCopies, 1, static_cast<int>(kStepMaxCopies)));
  m_bShowPdf = nGetIniInt("Printer", sStepKey(sName, "ShowPDF").c_str(), 1, sIni.c_str()) != 0;
}

// Call it before the controls are attached, since attaching copies the members into them; later
// values would be overwritten by vSaveStep.
void CRPrintWizardStep::vSetup(bool bPdf, bool bPaper, short nCopies, bool bShowPdf, int nValue1, int nValue2) {
  m_bPdf = bPdf;
  m_bPaper = bPaper;
  m_nCopies = std::clamp(nCopies, short(1), kStepMaxCopies);
  m_bShowPdf = bShowPdf;
  m_nValue1 = nValue1;
  m_nValue2 = nValue2;
  m_bSetByWizard = true;
}

void CRPrintWizardStep::vAttachPdfCheck(QCheckBox* pBox) {
  m_pPdfCheck = pBox;
  if (pBox) pBox->setChecked(m_bPdf);
}

void CRPrintWizardStep::vAttachPaperCheck(QCheckBox* pBox) {
  m_pPaperCheck = pBox;
  if (pBox) pBox->setChecked(m_bPaper);
}

void CRPrintWizardStep::vAttachCopies(QComboBox* pBox) {
  m_pCopies = pBox;
  if (!pBox) return;
  // Cleared first so that attaching a second time does not double the items.
  pBox->clear();
  for (int i = 1; i <= kStepMaxCopies; ++i) pBox->addItem(QString::number(i));
  pBox->setCurrentIndex(m_nCopies - 1);
}

void CRPrintWizardStep::vAttachShowPdf(QCheckBox* pBox) {
  m_pShowPdf = pBox;
  if (pBox) pBox->setChecked(m_bShowPdf);
}

void CRPrintWizardStep::vUpdateCopies() {
  // A dialog without a paper box keeps its copies list enabled.
  if (m_pCopies) m_pCopies->setEnabled(!m_pPaperCheck || m_pPaperCheck->isChecked());
}

void CRPrintWizardStep::vUpdateShowPdf() {
  if (!m_pShowPdf) return;
  // Without a PDF box the step's own value decides.
  const bool bPdf = m_pPdfCheck ? m_pPdfCheck->isChecked() : m_bPdf;
  m_pShowPdf->setEnabled(bPdf && !m_bSetByWizard && bCanShowPdf());
}

void CRPrintWizardStep::vSaveStep() {
  // The members are refreshed in a wizard run too, because callers read them after this call to
  // learn what to print.
  if (m_pPdfCheck) m_bPdf = m_pPdfCheck->isChecked();
  if (m_pPaperCheck) m_bPaper = m_pPaperCheck->isChecked();
  // Index 2 means 3 copies; with nothing selected (-1) the old count stays.
  if (m_pCopies && m_pCopies->currentIndex() >= 0) m_nCopies = static_cast<short>(m_pCopies->currentIndex() + 1);
  if (m_pShowPdf) m_bShowPdf = m_pShowPdf->isChecked();
  if (m_bSetByWizard) return;
  const CString sIni = sGetProgramIni();
  bWriteIniInt("Printer", sStepKey(m_sStepName, "PDF").c_str(), m_bPdf ? 1 : 0, sIni.c_str());
  bWriteIniInt("Printer", sStepKey(m_sStepName, "Paper").c_str(), m_bPaper ? 1 : 0, sIni.c_str());
  bWriteIniInt("Printer", sStepKey(m_sStepName, "PaperCopies").c_str(), m_nCopies, sIni.c_str());
  bWriteIniInt("Printer", sStepKey(m_sStepName, "ShowPDF").c_str(), m_bShowPdf ? 1 : 0, sIni.c_str());
}

void vSetStepButtons(QWidget& dialog) {
  if (auto* pBack = qobject_cast<QAbstractButton*>(pGetDlgItem(&dialog, kIdStepSaveOnly)))
    pBack->setText(dlgutil::Text(kIdsStepBack, "< &Back"));
  // The mark is appended to the present text, so "OK" becomes "OK >" and a second call would add
  // another.
  if (auto* pOk = qobject_cast<QAbstractButton*>(pGetDlgItem(&dialog, 1))) pOk->setText(pOk->text() + " >");
}

CRPrintStepDialog::CRPrintStepDialog(UINT nTemplate, const CString& sStepName, QWidget* pParent)
    : CRDialog(nTemplate, pParent), CRPrintWizardStep(sStepName) {}

bool CRPrintStepDialog::bChecked(int nId) const {
  // An id that is missing or is not a button reads as unticked.
  const auto* p = qobject_cast<const QAbstractButton*>(GetDlgItem(nId));
  return p && p->isChecked();
}

bool CRPrintStepDialog::bEnabled(int nId) const {
  const QWidget* p = GetDlgItem(nId);
  return p && p->isEnabled();
}

void CRPrintStepDialog::vSetChecked(int nId, bool bOn) {
  if (auto* p = qobject_cast<QAbstractButton*>(GetDlgItem(nId))) p->setChecked(bOn);
}

// Takes three grid rows, nRow to nRow + 2. The paper-size and copies lists stay empty until
// vFillStepPaperSizes and vAttachStepOutput fill them.
void CRPrintStepDialog::vAddStepOutputRows(QGridLayout& grid, int nRow, const char* pszPaper, const char* pszPdf) {
  auto* pPaperSize = new QComboBox(this);
  vSetDlgCtrlId(pPaperSize, kIdPaperSize);
  auto* pCopies = new QComboBox(this);
  vSetDlgCtrlId(pCopies, kIdCopies);
  auto* pPaperLabel = new QLabel(dlgutil::Text(0, "Paper si&ze"), this);
  pPaperLabel->setBuddy(pPaperSize);
  grid.addWidget(pPaperLabel, nRow, 0);
  grid.addWidget(pPaperSize, nRow, 1);
  grid.addWidget(dlgutil::pCheckBox(this, kIdPaper, 0, pszPaper), nRow + 1, 0);
  grid.addWidget(pCopies, nRow + 1, 1);
  grid.addWidget(dlgutil::pCheckBox(this, kIdPdf, 0, pszPdf), nRow + 2, 0);
  grid.addWidget(dlgutil::pCheckBox(this, kIdShowPdf, 0, "Sho&w the PDF"), nRow + 2, 1);
}

void CRPrintStepDialog::vAttachStepOutput() {
  {
    // Keeps the dialog's own toggled handlers from running while the boxes get their first values;
    // a dialog that depends on them must set that state itself afterwards.
    const QSignalBlocker b1(GetDlgItem(kIdPaper)), b2(GetDlgItem(kIdPdf));
    vAttachPaperCheck(qobject_cast<QCheckBox*>(GetDlgItem(kIdPaper)));
    vAttachPdfCheck(qobject_cast<QCheckBox*>(GetDlgItem(kIdPdf)));
    vAttachShowPdf(qobject_cast<QCheckBox*>(GetDlgItem(kIdShowPdf)));
    vAttachCopies(qobject_cast<QComboBox*>(GetDlgItem(kIdCopies)));
  }
  // Outside the blockers' scope, so clearing the box does signal. vSaveStep later reads the
  // cleared box, and the step then asks for no PDF.
  if (!bHasPdfPrinter()) {
    vSetChecked(kIdPdf, false);
    GetDlgItem(kIdPdf)->setEnabled(false);
  }
  // Last, because both read the paper and PDF boxes as they finally stand.
  vUpdateCopies();
  vUpdateShowPdf();
}

void CRPrintStepDialog::vFillStepPaperSizes(const char* pszKey, int nPreset) {
  std::vector<int> codes;
  for (const CRProdPaper& p : ProdPapers()) codes.push_back(p.nCode);
  int nPaper = nGetIniInt("Printer", pszKey, kStepPaperA4, sGetProgramIni().c_str());
  // The preset counts only after vSetup; otherwise the remembered size stays.
  if (m_bSetByWizard && nPreset != kStepNoPaperPreset) nPaper = nPreset;
  vFillPaperCombo(qobject_cast<QComboBox*>(GetDlgItem(kIdPaperSize)), codes.data(), static_cast<int>(codes.size()),
                  nPaper);
}

int CRPrintStepDialog::nStepPaperSize() const {
  const auto* pPaper = qobject_cast<const QComboBox*>(GetDlgItem(kIdPaperSize));
  // Reads the item's data, the paper code, and not its text.
  return pPaper && pPaper->currentIndex() >= 0 ? pPaper->currentData().toInt() : kStepPaperA4;
}

void CRPrintStepDialog::vKeepStepPaperSize(const char* pszKey, int nPaper) const {
  if (!m_bSetByWizard)
    bWriteIniString("Printer", pszKey, CString::Formatted("%i", nPaper).c_str(), sGetProgramIni().c_str());
}
