/*
 * Helpers that let settings pages create, enable and read controls by id, without keeping pointers
 * to them.
 */
#include "views/page_controls.h"

#include <QCheckBox>

#include "platform/qt/ddx.h"

QString sPageText(const CString& s) { return QString::fromUtf8(s.c_str()); }

QCheckBox* pAddPageCheck(QWidget* pPage, int nId, const char* pszText) {
  auto* pCheck = new QCheckBox(pszText, pPage);
  vSetDlgCtrlId(pCheck, nId);
  return pCheck;
}

void vEnablePageControl(const QWidget* pPage, int nId, bool bEnable) {
  // An id the page lacks is passed over silently.
  if (QWidget* p = pGetDlgItem(pPage, nId)) p->setEnabled(bEnable);
}

bool bPageControlChecked(const QWidget* pPage, int nId) { return nGetCheck(pGetDlgItem(pPage, nId)) == 1; }
