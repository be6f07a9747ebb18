/*
 * Lets the user pick one support from a list. Each line carries its candidate's index as item
 * data, OnOK reads that index back, and bSelectSupport runs the dialog and sets nIndex only after
 * OK.
 */
#include "dialogs/select_support_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"

using dlgutil::Text;
using dlgutil::ToQ;

// The candidates are held by reference, so the vector must outlive the dialog.
CRSelectSupportDlg::CRSelectSupportDlg(const std::vector<CRSupportPick>& candidates, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_candidates(candidates), m_pList(new QComboBox(this)) {
  vSetDlgCtrlId(m_pList, kIdSupports);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsSelectSupportLabel, "&Support:"), m_pList);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRSelectSupportDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  setWindowTitle(Text(kIdsSelectSupportCaption, "Select support"));
  m_pList->clear();
  for (size_t i = 0; i < m_candidates.size(); ++i)
    m_pList->addItem(ToQ(sSupportPickLine(m_candidates[i])), static_cast<int>(i));
  // An empty list has no row 0 to select, so OK then gives -1.
  m_pList->setCurrentIndex(m_candidates.empty() ? -1 : 0);
  return TRUE;
}

void CRSelectSupportDlg::OnOK() {
  const int n = m_pList->currentIndex();
  m_nResult = n < 0 ? -1 : m_pList->itemData(n).toInt();
  EndDialog(IDOK);
}

// On Cancel nIndex keeps the caller's value.
bool bSelectSupport(const std::vector<CRSupportPick>& candidates, int& nIndex) {
  CRSelectSupportDlg dlg(candidates);
  if (dlg.DoModal() != IDOK) return false;
  nIndex = dlg.nGetResult();
  return true;
}
