/*
 * Puts a three-way question and hands the answer back through the caller's question. DoModal
 * answers from the preset or shows the dialog; OK and the All button both go through bTakeChoice,
 * so they share one confirmation. The dialog works on a copy, and nRunSupportDlg writes m_nChoice
 * back only after OK or All.
 */
#include "dialogs/support_dlg.h"

#include <QApplication>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/hoist_load_dlg.h"
#include "platform/messages.h"

using dlgutil::Text;

CRSupportDlg::CRSupportDlg(const CRSupportQuestion& question, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_nChoice(question.nChoice), m_question(question) {
  m_pChoices[0] = new QRadioButton(Text(kIdsSupportNewMarks, "Give the trusses on other supports new marks"), this);
  m_pChoices[1] = new QRadioButton(Text(kIdsSupportOuterBoth, "Set support mode 2 on all trusses of the mark"), this);
  m_pChoices[2] = new QRadioButton(Text(kIdsSupportOuterInner, "Set support mode 1 on all trusses of the mark"), this);
  auto* pMain = new QVBoxLayout(this);
  for (int i = 0; i < 3; ++i) {
    vSetDlgCtrlId(m_pChoices[i], kIdFirst + i);
    pMain->addWidget(m_pChoices[i]);
  }
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow({pAddButton(kIdAll, dlgutil::FromQ(Text(kIdsSupportAll, "&All")), this)}));
}

int CRSupportDlg::DoModal() {
  // A preset of the program answers at once.
  if (nGetSupportPreset() >= 0) {
    // This path skips bTakeChoice as well, so mode 1 is taken without its confirmation. The result
    // is IDOK, not kIdAll.
    m_nChoice = nGetSupportPreset();
    return IDOK;
  }
  return CRDialog::DoModal();
}

BOOL CRSupportDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  CString sTitle = dlgutil::FromQ(Text(kIdsSupportCaption, "Supports of the mark"));
  // With several sets the title also carries the set's number and their count: mark T1, set 2 of
  // 3, adds " T1, 2 (3)".
  if (m_question.nSets <= 1)
    sTitle += " " + m_question.sMark;
  else
    sTitle += CString::Formatted(" %s, %d (%d)", m_question.sMark.c_str(), m_question.nSet, m_question.nSets);
  SetWindowText(sTitle);
  // A disabled choice must not stay preselected, so it falls back to new marks.
  if (!m_question.bChoice1Allowed) {
    m_pChoices[1]->setEnabled(false);
    if (m_nChoice == CRSupportQuestion::kChoiceMode2) m_nChoice = CRSupportQuestion::kChoiceNewMarks;
  }
  // Keeps the index into m_pChoices within 0 to 2.
  if (m_nChoice < 0 || m_nChoice > 2) m_nChoice = CRSupportQuestion::kChoiceNewMarks;
  m_pChoices[m_nChoice]->setChecked(true);
  return TRUE;
}

bool CRSupportDlg::bTakeChoice() {
  for (int i = 0; i < 3; ++i)
    if (m_pChoices[i]->isChecked()) m_nChoice = i;
  // Drawing back leaves the dialog open with m_nChoice already changed; the next OK or All reads
  // the buttons again, and Cancel does not pass it on.
  if (m_nChoice != CRSupportQuestion::kChoiceMode1) return true;
  return nMessageBox(kIdsSupportConfirmMode1, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CRSupportDlg::OnOK() {
  if (bTakeChoice()) EndDialog(IDOK);
}

BOOL CRSupportDlg::OnCommand(int nId) {
  if (nId == kIdAll) {
    // Ending with its own code lets the caller tell All from a plain OK.
    if (bTakeChoice()) EndDialog(kIdAll);
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

int nRunSupportDlg(CRSupportQuestion& question) {
  CRSupportDlg dlg(question, QApplication::activeWindow());
  const int nResult = dlg.DoModal();
  if (nResult == IDOK || nResult == CRSupportDlg::kIdAll) question.nChoice = dlg.m_nChoice;
  return nResult;
}

int CRHoistLoadDialogs::nRunSupportDialog(CRSupportQuestion& question) { return nRunSupportDlg(question); }
