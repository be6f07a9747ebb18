#include "dialogs/adjust_truss_dlg.h"

#include <QApplication>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/adjust_choice.h"
#include "dialogs/adjust_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "truss/truss_kind.h"

using dlgutil::Text;

CRAdjustTrussDlg::CRAdjustTrussDlg(bool bUkOrSa, QWidget* pParent) : CRDialog(kTemplate, pParent), m_bUkOrSa(bUkOrSa) {
  m_pChoices[0] = new QRadioButton(Text(adjuststr::kNewMarks, "Cut back or lengthen and give new marks"), this);
  m_pChoices[1] = new QRadioButton(Text(adjuststr::kOnly, "Cut back or lengthen only"), this);
  m_pChoices[2] = new QRadioButton(Text(adjuststr::kHang, "Hang on the truss"), this);
  auto* pMain = new QVBoxLayout(this);
  for (int i = 0; i < 3; ++i) {
    vSetDlgCtrlId(m_pChoices[i], kIdFirst + i);
    pMain->addWidget(m_pChoices[i]);
  }
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
}

int CRAdjustTrussDlg::DoModal() {
  // A preset of the program answers at once.
  if (nGetAdjustPreset() >= 0) {
    m_nChoice = nGetAdjustPreset();
    return IDOK;
  }
  return CRDialog::DoModal();
}

BOOL CRAdjustTrussDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  setWindowTitle(Text(adjuststr::kCaption, "Trusses crossing the truss"));
  if (!m_bUkOrSa) {
    // Hanging is offered only under a UK or the SA code.
    m_pChoices[2]->hide();
    if (m_nChoice == kAdjustHang) m_nChoice = kAdjustNewMarks;
  }
  vShowChoice();
  return TRUE;
}

void CRAdjustTrussDlg::vShowChoice() {
  if (m_nChoice < 0 || m_nChoice > 2) m_nChoice = kAdjustNewMarks;
  m_pChoices[m_nChoice]->setChecked(true);
}

bool CRAdjustTrussDlg::bHangOffered() const { return !m_pChoices[2]->isHidden(); }

void CRAdjustTrussDlg::OnOK() {
  for (int i = 0; i < 3; ++i)
    if (m_pChoices[i]->isChecked()) m_nChoice = i;
  CRDialog::OnOK();
}

bool CRAdjustChoiceDialog::bAskAdjustChoice(CVogDoc& doc, int& nChoice) {
  CRAdjustTrussDlg dlg(bIsUkOrSaCode(doc.m_nDesignCode), QApplication::activeWindow());
  dlg.m_nChoice = nChoice;
  if (dlg.DoModal() != IDOK) return false;
  nChoice = dlg.m_nChoice;
  return true;
}
