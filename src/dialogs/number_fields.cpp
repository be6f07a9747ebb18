#include "dialogs/number_fields.h"

#include "platform/qt/ddx.h"
#include "widgets/parsed_edit.h"

CParsedEdit* pNewNumberField(QWidget* pPage, int nId, WORD nStyle) {
  auto* p = new CParsedEdit(pPage);
  p->vSetStyle(nStyle);
  vSetDlgCtrlId(p, nId);
  return p;
}

CParsedEdit* pGetNumberField(const QWidget* pPage, int nId) {
  return qobject_cast<CParsedEdit*>(pGetDlgItem(pPage, nId));
}
