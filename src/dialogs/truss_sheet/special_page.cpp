/*
 * Compares what each control shows now with a snapshot taken once the page was filled, so that a
 * derived page can write back just what the user changed. vRememberShown stores each state as text
 * under the control's id, bEdited compares against it, and the readers built on bEdited return
 * nothing for an untouched control. The snapshot has to follow the filling: a value put in
 * afterwards would count as the user's edit.
 */
#include "dialogs/truss_sheet/special_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/dlg_util.h"
#include "dialogs/records/truss_sheet_values.h"
#include "platform/qt/ddx.h"
#include "widgets/parsed_edit.h"

CRSpecialKindPage::CRSpecialKindPage(UINT nTemplate) : CRTrussPage(nTemplate) {}

CVogDoc* CRSpecialKindPage::pProject() const {
  if (m_bDefaults) return m_pDefaultsDoc;
  return pData() ? &Doc() : nullptr;
}

QString CRSpecialKindPage::ShownState(int nControlId) const {
  QWidget* p = GetDlgItem(nControlId);
  if (auto* pEdit = qobject_cast<QLineEdit*>(p)) return pEdit->text().trimmed();
  if (auto* pCombo = qobject_cast<QComboBox*>(p)) return QString::number(pCombo->currentIndex());
  // This test has to come before the one for QAbstractButton: a check box is a button too, and
  // isChecked() alone would lose its partly checked state.
  if (auto* pBox = qobject_cast<QCheckBox*>(p)) return QString::number(static_cast<int>(pBox->checkState()));
  if (auto* pButton = qobject_cast<QAbstractButton*>(p)) return pButton->isChecked() ? "1" : "0";
  return QString();
}

void CRSpecialKindPage::vRememberShown() {
  m_shown.clear();
  for (QWidget* p : findChildren<QWidget*>()) {
    const int nId = nGetDlgCtrlId(p);
    // Widgets without a positive id are not tracked.
    if (nId > 0) m_shown[nId] = ShownState(nId);
  }
}

bool CRSpecialKindPage::bEdited(int nControlId) const {
  const auto it = m_shown.find(nControlId);
  // An id missing from the snapshot counts as not edited, so nothing is reported before
  // vRememberShown has run.
  return it != m_shown.end() && it->second != ShownState(nControlId);
}

std::optional<double> CRSpecialKindPage::EditedNumber(int nControlId, std::optional<double> dEmpty) const {
  if (!bEdited(nControlId)) return std::nullopt;
  auto* pEdit = qobject_cast<QLineEdit*>(GetDlgItem(nControlId));
  if (!pEdit) return std::nullopt;
  const CRFieldNumber n = ReadFieldNumber(dlgutil::FromQ(pEdit->text()));
  if (n.eState == CRFieldNumber::kNumber) return n.dValue;
  // Clearing a field that showed "12.00" returns 0 when dEmpty is 0, and nothing when no dEmpty is
  // given. Text that is no number also returns nothing; bCanClose is where it gets refused.
  return n.bEmpty() ? dEmpty : std::nullopt;
}

std::optional<int> CRSpecialKindPage::EditedData(int nControlId) const {
  auto* pCombo = qobject_cast<QComboBox*>(GetDlgItem(nControlId));
  if (!pCombo || !bEdited(nControlId) || pCombo->currentIndex() < 0) return std::nullopt;
  return pCombo->currentData().toInt();
}

std::optional<int> CRSpecialKindPage::EditedIndex(int nControlId) const {
  auto* pCombo = qobject_cast<QComboBox*>(GetDlgItem(nControlId));
  if (!pCombo || !bEdited(nControlId) || pCombo->currentIndex() < 0) return std::nullopt;
  return pCombo->currentIndex();
}

std::optional<bool> CRSpecialKindPage::EditedCheck(int nControlId) const {
  auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(nControlId));
  if (!pBox || !bEdited(nControlId)) return std::nullopt;
  return dlgutil::Determined(pBox);
}

std::optional<int> CRSpecialKindPage::EditedRadio(std::initializer_list<int> ids) const {
  // Moving the choice from A to B changes both buttons, but B alone is checked, so B's id is
  // returned. Moving back to A matches the snapshot again and returns nothing.
  for (int nId : ids)
    if (auto* p = qobject_cast<QAbstractButton*>(GetDlgItem(nId)); p && p->isChecked() && bEdited(nId)) return nId;
  return std::nullopt;
}

CParsedEdit* CRSpecialKindPage::pField(QFormLayout* pForm, int nId, WORD nStyle, const char* pszLabel) {
  CParsedEdit* p = dlgutil::pNumberField(this, nId, nStyle);
  pForm->addRow(QString::fromUtf8(pszLabel), p);
  // Without this entry bCanClose would not look at the field.
  m_numberFields.push_back(nId);
  return p;
}

QComboBox* CRSpecialKindPage::pCombo(QFormLayout* pForm, int nId, const char* pszLabel) {
  auto* p = new QComboBox(this);
  vSetDlgCtrlId(p, nId);
  pForm->addRow(QString::fromUtf8(pszLabel), p);
  return p;
}

QCheckBox* CRSpecialKindPage::pCheck(QFormLayout* pForm, int nId, const char* pszText) {
  auto* p = new QCheckBox(QString::fromUtf8(pszText), this);
  vSetDlgCtrlId(p, nId);
  pForm->addRow(p);
  return p;
}

void CRSpecialKindPage::vShowControl(int nId, bool bShow) {
  QWidget* p = GetDlgItem(nId);
  if (!p) return;
  p->setVisible(bShow);
  // The row's label goes with its control, in whichever column it stands.
  for (QFormLayout* pForm : findChildren<QFormLayout*>())
    if (QWidget* pLabel = pForm->labelForField(p)) pLabel->setVisible(bShow);
}

void CRSpecialKindPage::vEnableControl(int nId, bool bEnable) {
  if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bEnable);
}

// With two decimals 12.346 shows as "12.35". Edits are detected on that text, so the rounded value
// does not count as a change by itself.
void CRSpecialKindPage::vShowReal(int nId, std::optional<double> value, int nDecimals) {
  if (auto* pEdit = qobject_cast<QLineEdit*>(GetDlgItem(nId)))
    pEdit->setText(value ? QString::number(*value, 'f', nDecimals) : QString());
}

BOOL CRSpecialKindPage::bCanClose() {
  if (!bWasOpened()) return TRUE;
  vClearRefusal();
  for (int nId : m_numberFields) {
    auto* pEdit = qobject_cast<QLineEdit*>(GetDlgItem(nId));
    // isHidden() asks whether the field itself was hidden. isVisible() would also be false while
    // another page is in front, and the field would go unchecked.
    if (!pEdit || pEdit->isHidden() || !bEdited(nId)) continue;
    if (ReadFieldNumber(dlgutil::FromQ(pEdit->text())).bRefused()) return bRefuse(nId, "This is no number.");
  }
  return TRUE;
}
