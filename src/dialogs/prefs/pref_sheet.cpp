#include "dialogs/prefs/pref_sheet.h"

#include <QAbstractButton>

#include "util/format.h"

CRPropPrefSheet::CRPropPrefSheet(const CString& sCaption, QWidget* pParent) : CRPropertySheet(sCaption, pParent, 0) {}

BOOL CRPropPrefSheet::OnInitDialog() {
  const BOOL bResult = CRPropertySheet::OnInitDialog();
  if (!m_bGuide || m_pExtraOk) return bResult;
  auto* pOk = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK));
  auto* pCancel = qobject_cast<QAbstractButton*>(GetDlgItem(IDCANCEL));
  if (!pOk || !pCancel) return bResult;
  // The sheet's buttons are placed by hand: all four take Cancel's size and
  // read, from left to right, Cancel, back (1101), next (OK), finish (1100).
  const QRect rcCancel = pCancel->geometry();
  const int nStep = rcCancel.right() - pOk->geometry().right();
  m_pExtraOk = pAddButton(kIdExtraOk, sLoadString(IDS_PREF_GUIDE_FINISH));
  m_pExtraCancel = pAddButton(kIdExtraCancel, sLoadString(IDS_PREF_GUIDE_BACK));
  pOk->setText(QString::fromUtf8(sLoadString(IDS_PREF_GUIDE_NEXT).c_str()));
  vPlaceButton(m_pExtraOk, rcCancel);
  vPlaceButton(pOk, rcCancel.translated(-nStep, 0));
  vPlaceButton(m_pExtraCancel, rcCancel.translated(-2 * nStep, 0));
  vPlaceButton(pCancel, rcCancel.translated(-3 * nStep, 0));
  setTabOrder(pCancel, m_pExtraCancel);
  setTabOrder(m_pExtraCancel, pOk);
  setTabOrder(pOk, m_pExtraOk);
  return bResult;
}

void CRPropPrefSheet::vPlaceButton(QWidget* pButton, const QRect& rc, int nAnchors) {
  pButton->setGeometry(rc);
  pButton->setFont(font());
  pButton->show();
  // The last record of a control is the one the resizing follows.
  Resizer().vAddItem(pButton, nAnchors, this);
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
