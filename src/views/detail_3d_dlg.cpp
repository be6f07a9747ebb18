/*
 * Asks the user which entry of a list a 3-D detail shows, answered as an index into the caller's
 * entries, and lets its display settings be edited in place.
 */
#include "views/detail_3d_dlg.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "views/draw_alt.h"
#include "widgets/menus.h"

CR3dDetailDlg::CR3dDetailDlg(const std::vector<CString>& entries, int nSelected, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_entries(entries), m_nSelected(nSelected), m_pList(new QComboBox(this)) {
  vSetDlgCtrlId(m_pList, kIdList);
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pList);
  pMain->addLayout(pOkCancelRow());
}

BOOL CR3dDetailDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_pList->clear();
  for (const CString& s : m_entries) m_pList->addItem(QString::fromUtf8(s.c_str()));
  // An index outside the list selects nothing: with 3 entries, 3 becomes -1.
  m_pList->setCurrentIndex(m_nSelected >= 0 && m_nSelected < m_pList->count() ? m_nSelected : -1);
  return TRUE;
}

void CR3dDetailDlg::OnOK() {
  m_nSelected = m_pList->currentIndex();
  CRDialog::OnOK();
}

// Returns -1 on Cancel and also on OK with nothing selected.
int CR3dDetailViewChoice::nChooseView(const std::vector<CString>& entries, int nPreselected) {
  CR3dDetailDlg dlg(entries, nPreselected);
  if (dlg.DoModal() != IDOK) return -1;
  return dlg.nGetSelected();
}

// False both when the sheet is not accepted and when it is accepted without a change.
bool CR3dDetailViewChoice::bEditShowMode(CVogDoc& doc, CRShowMode& showMode) {
  CR3DDisplayValues values;
  if (!bEdit3DDisplaySettings(showMode, &doc, values, {}, sGetMenuText(ID_DETAIL_DISPLAY_SETTINGS, 0, kDetailMenu)))
    return false;
  return values.bChanged;
}
