/*
 * Asks for a scale factor through two fields that hold each other's reciprocal. Both directions,
 * the state of OK and the final check rest on sScaleReciprocal, whose empty result means that the
 * number cannot be used. What the dialog returns is always read from the factor field's text.
 */
#include "dialogs/scale_dlg.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "dialogs/dlg_util.h"
#include "platform/messages.h"
#include "util/format.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

// For example 3 gives 0.3333, and a negative number keeps its sign. atof reads the leading number
// only, so "2x" counts as 2, and text without a number counts as 0 and gives the empty result.
CString sScaleReciprocal(const CString& sText) {
  if (sText.IsEmpty()) return CString();
  const double v = std::atof(sText.c_str());
  if (std::fabs(v) < 0.00001) return CString();
  return sFormatNumber(1.0 / v, 4);
}

// dFactor is changed only on OK.
bool bAskScaleFactor(const CString& sCaption, double& dFactor) {
  CRScaleCmdDlg dlg(sCaption, dFactor);
  if (dlg.DoModal() != IDOK) return false;
  dFactor = dlg.dGetFactor();
  return true;
}

CRScaleCmdDlg::CRScaleCmdDlg(const CString& sCaption, double dFactor, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_sCaption(sCaption),
      m_dFactor(dFactor),
      m_pFactor(new QLineEdit(this)),
      m_pReciprocal(new QLineEdit(this)) {
  vSetDlgCtrlId(m_pFactor, kIdFactor);
  vSetDlgCtrlId(m_pReciprocal, kIdReciprocal);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsScaleFactor, "&Factor:"), m_pFactor);
  pForm->addRow(Text(kIdsScaleReciprocal, "&Reciprocal:"), m_pReciprocal);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(pOkCancelRow());
  // Only the field being typed in writes the other one.
  connect(m_pFactor, &QLineEdit::textEdited, this, [this]() { vSyncReciprocal(kIdFactor, kIdReciprocal); });
  connect(m_pReciprocal, &QLineEdit::textEdited, this, [this]() { vSyncReciprocal(kIdReciprocal, kIdFactor); });
}

bool CRScaleCmdDlg::bOkEnabled() const {
  const QWidget* pOk = GetDlgItem(IDOK);
  return pOk && pOk->isEnabled();
}

void CRScaleCmdDlg::vSyncReciprocal(int nFromId, int nToId) {
  auto* pFrom = nFromId == kIdFactor ? m_pFactor : m_pReciprocal;
  auto* pTo = nToId == kIdFactor ? m_pFactor : m_pReciprocal;
  const CString sResult = sScaleReciprocal(FromQ(pFrom->text()));
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(!sResult.IsEmpty());
  // setText does not emit textEdited, so this write does not start the other field's handler. An
  // unusable number empties the other field.
  pTo->setText(ToQ(sResult));
}

BOOL CRScaleCmdDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  setWindowTitle(m_sCaption.IsEmpty() ? Text(kIdsScaleCaption, "Scale") : ToQ(m_sCaption));
  m_pFactor->setText(ToQ(sFormatNumber(m_dFactor, 4)));
  // Fills the second field and sets OK for the starting value: a factor of 0 opens with an empty
  // reciprocal and OK disabled.
  vSyncReciprocal(kIdFactor, kIdReciprocal);
  return TRUE;
}

void CRScaleCmdDlg::OnOK() {
  const CString sText = FromQ(m_pFactor->text());
  // Tests the factor's own text once more, since the state of OK may stem from the reciprocal
  // field; the dialog stays open if it fails.
  if (sScaleReciprocal(sText).IsEmpty()) return;
  // Takes the factor as displayed: after typing 3 as reciprocal it is 0.3333, not an exact third.
  m_dFactor = std::atof(sText.c_str());
  EndDialog(IDOK);
}
