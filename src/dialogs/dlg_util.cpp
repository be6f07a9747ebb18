#include "dialogs/dlg_util.h"

#include "util/format.h"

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

}  // namespace dlgutil
