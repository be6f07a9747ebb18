#include "dialogs/dlg_util.h"

#include "platform/qt/ddx.h"
#include "util/format.h"
#include "widgets/parsed_edit.h"

namespace dlgutil {

QString Text(UINT nId, const char* pszFallback) {
  const CString s = sLoadString(nId);
  return s.IsEmpty() ? QString::fromUtf8(pszFallback) : ToQ(s);
}

void vShowShared(QCheckBox* pBox, std::optional<bool> value) {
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

QCheckBox* pCheckBox(QWidget* pPage, int nId, UINT nText, const char* pszFallback) {
  auto* p = new QCheckBox(Text(nText, pszFallback), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

}  // namespace dlgutil
