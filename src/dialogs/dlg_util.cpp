/*
 * Builds and reads the small controls the property dialogs have in common. A shared value travels
 * as a std::optional that is empty when the objects differ: vShowShared and vShowFieldValue turn
 * that into a partly checked box or an empty field, and Determined and FieldValue turn such a
 * control back into an empty optional.
 */
#include "dialogs/dlg_util.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "platform/qt/ddx.h"
#include "util/format.h"
#include "widgets/controls.h"
#include "widgets/parsed_edit.h"

namespace dlgutil {

QString Text(UINT nId, const char* pszFallback) { return ToQ(sLoadString(nId, pszFallback)); }

void vAddCatalogueItems(QComboBox* pCombo, UINT nId, const char* pszFallback) {
  // Empty parts are kept, so an entry's index matches its position in the text: "a||b" gives three
  // entries, the second one blank.
  pCombo->addItems(Text(nId, pszFallback).split('|'));
}

void vShowShared(QCheckBox* pBox, std::optional<bool> value) {
  // A known value turns the third state off, so that clicks only switch between checked and
  // unchecked.
  pBox->setTristate(!value.has_value());
  pBox->setCheckState(!value ? Qt::PartiallyChecked : *value ? Qt::Checked : Qt::Unchecked);
}

std::optional<bool> Determined(const QCheckBox* pBox) {
  switch (pBox->checkState()) {
    case Qt::Checked:
      return true;
    case Qt::Unchecked:
      return false;
    default:
      return std::nullopt;
  }
}

CParsedEdit* pNumberField(QWidget* pPage, int nId, WORD nStyle) {
  auto* p = new CParsedEdit(pPage);
  p->vSetStyle(nStyle);
  vSetDlgCtrlId(p, nId);
  return p;
}

void vShowFieldValue(CParsedEdit* pField, std::optional<double> value, int nDecimals) {
  if (value)
    pField->vSetValue(*value, nDecimals);
  else
    pField->setText(QString());
}

std::optional<double> FieldValue(CParsedEdit* pField) {
  double d = 0;
  if (!pField->bGetValue(d)) return std::nullopt;
  return d;
}

QCheckBox* pCheckBox(QWidget* pPage, int nId, UINT nText, const char* pszFallback) {
  auto* p = new QCheckBox(Text(nText, pszFallback), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

CSXButton* pEditorButton(QWidget* pPage, int nId) {
  auto* p = new CSXButton(QString(), pPage);
  p->setFixedWidth(28);
  vSetDlgCtrlId(p, nId);
  return p;
}

void CRFormRows::operator()(UINT nLabel, const char* pszLabel, QWidget* a, QWidget* b, QWidget* c) {
  m_pGrid->addWidget(new QLabel(Text(nLabel, pszLabel), m_pPage), nRow, 0);
  m_pGrid->addWidget(a, nRow, 1);
  if (b) m_pGrid->addWidget(b, nRow, 2);
  // Columns are fixed: without b, c still goes to column 3.
  if (c) m_pGrid->addWidget(c, nRow, 3);
  ++nRow;
}

}  // namespace dlgutil
