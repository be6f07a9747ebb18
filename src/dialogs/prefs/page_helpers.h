// What the pages of the preference sheets build their controls with: the
// catalogue's "|"-separated label texts of a page, and controls made with
// their numeric ids.
#pragma once

#include <QCheckBox>
#include <QFormLayout>
#include <QString>

#include "platform/collections.h"
#include "platform/qt/ddx.h"
#include "platform/tstring.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "widgets/parsed_edit.h"

namespace prefpage {

// The catalogue's labels of a page, as many as asked for (missing ones empty).
inline CStringArray Labels(UINT nId, int nCount) {
  CStringArray texts;
  vSplitString(sLoadString(nId), "|", texts);
  while (texts.GetSize() < nCount) texts.Add(CString());
  return texts;
}

inline QString QText(const CString& s) { return QString::fromUtf8(s.c_str()); }
inline CString CText(const QString& s) { return CString(s.toUtf8().constData()); }

inline CParsedEdit* pNewField(QWidget* pPage, int nId, WORD nStyle) {
  auto* p = new CParsedEdit(pPage);
  vSetDlgCtrlId(p, nId);
  p->vSetStyle(nStyle);
  return p;
}

template <class T>
T* pNewControl(QWidget* pPage, int nId, const CString& sText) {
  auto* p = new T(QText(sText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

template <class T>
T* pNewControl(QWidget* pPage, int nId) {
  auto* p = new T(pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

// A check box of the page with its id and text, on a row of its own of the form.
inline QCheckBox* pNewCheckRow(QWidget* pPage, QFormLayout* pForm, int nId, const CString& sText) {
  auto* p = pNewControl<QCheckBox>(pPage, nId, sText);
  pForm->addRow(p);
  return p;
}

}  // namespace prefpage
