#include "dialogs/prefs/pref_sheet.h"

#include <QAbstractButton>
#include <QBoxLayout>

#include "util/format.h"

CRPropPrefSheet::CRPropPrefSheet(const CString& sCaption, QWidget* pParent) : CRPropertySheet(sCaption, pParent, 0) {}

BOOL CRPropPrefSheet::OnInitDialog() {
  const BOOL bResult = CRPropertySheet::OnInitDialog();
  if (!m_bGuide || m_pExtraOk) return bResult;
  auto* pOk = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK));
  auto* pCancel = qobject_cast<QAbstractButton*>(GetDlgItem(IDCANCEL));
  auto* pMain = qobject_cast<QBoxLayout*>(layout());
  QBoxLayout* pRow = nullptr;
  if (pMain && pOk)
    for (int i = 0; i < pMain->count() && !pRow; ++i)
      if (auto* pLayout = qobject_cast<QBoxLayout*>(pMain->itemAt(i)->layout()); pLayout && pLayout->indexOf(pOk) >= 0)
        pRow = pLayout;
  if (!pRow || !pCancel) return bResult;
  m_pExtraOk = pAddButton(kIdExtraOk, sLoadString(IDS_PREF_GUIDE_FINISH));
  m_pExtraCancel = pAddButton(kIdExtraCancel, sLoadString(IDS_PREF_GUIDE_BACK));
  pOk->setText(QString::fromStdString(sLoadString(IDS_PREF_GUIDE_NEXT).str()));
  // From left to right: Cancel, back (1101), next (OK), finish (1100), all
  // of one size, in that tab order.
  pRow->removeWidget(pOk);
  pRow->removeWidget(pCancel);
  for (QWidget* p : {static_cast<QWidget*>(pCancel), static_cast<QWidget*>(m_pExtraCancel), static_cast<QWidget*>(pOk),
                     static_cast<QWidget*>(m_pExtraOk)}) {
    p->setMinimumWidth(pCancel->sizeHint().width());
    pRow->addWidget(p);
  }
  setTabOrder(pCancel, m_pExtraCancel);
  setTabOrder(m_pExtraCancel, pOk);
  setTabOrder(pOk, m_pExtraOk);
  return bResult;
}

BOOL CRPropPrefSheet::OnCommand(int nId) {
  if (nId == kIdExtraOk) {
    OnExtraOk();
    return TRUE;
  }
  if (nId == kIdExtraCancel) {
    OnExtraCancel();
    return TRUE;
  }
  return CRPropertySheet::OnCommand(nId);
}

void CRPropPrefSheet::OnExtraOk() {
  m_nExitCode = kExitExtraOk;
  CRPropertySheet::OnCommand(IDOK);
  // A page that refused to close keeps the sheet open: the sheet did not end
  // with this button, and a later Cancel must not read as if it had.
  if (bIsOpen()) m_nExitCode = kExitOk;
}

void CRPropPrefSheet::OnExtraCancel() {
  m_nExitCode = kExitExtraCancel;
  CRPropertySheet::OnCommand(IDCANCEL);
}

void CRPropPrefSheet::vOnSheetCancel() {
  if (m_nExitCode == kExitOk) m_nExitCode = kExitCancel;
}

CRPrefNoApply::CRPrefNoApply(UINT nTemplate) : CRPropPage(nTemplate, 0) {}

BOOL CRPrefNoApply::OnSetActive() {
  const BOOL bResult = CRPropPage::OnSetActive();
  // The page sits in the sheet's tab control; the button belongs to the sheet.
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* pSheet = qobject_cast<CPropertySheet*>(p)) {
      if (QWidget* pButton = pSheet->GetDlgItem(kIdApplyToAll)) pButton->setEnabled(false);
      break;
    }
  return bResult;
}
