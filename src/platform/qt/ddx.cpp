/*
 * Reads and writes Qt controls by numeric id, and moves values between them and variables in the
 * direction the CDataExchange object holds. The DDX functions fetch their control through
 * PrepareCtrl, which also remembers it. The DDV checks name no control and depend on that memory,
 * so a check must follow directly after the exchange of its value. A refused value is reported
 * first; Fail then throws CUserException, which skips the rest of the exchange. The plain get and
 * set helpers pick the widget type by casts and pass over types they do not know.
 */
#include "platform/qt/ddx.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include "platform/messages.h"
#include "platform/tstring.h"

namespace {
// The id lives in a dynamic property of the widget, so any widget class can carry one without
// being derived from.
constexpr const char* kIdProperty = "tegvaldCtrlId";

QString ToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }
CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }
}  // namespace

void vSetDlgCtrlId(QWidget* pControl, int nId) {
  if (pControl) pControl->setProperty(kIdProperty, nId);
}

int nGetDlgCtrlId(const QWidget* pControl) {
  if (!pControl) return 0;
  const QVariant v = pControl->property(kIdProperty);
  return v.isValid() ? v.toInt() : 0;
}

QWidget* pGetDlgItem(const QWidget* pDialog, int nId) {
  // 0 is what nGetDlgCtrlId answers for a widget without an id, so searching for it would match
  // the first unmarked widget.
  if (!pDialog || nId == 0) return nullptr;
  // The dialog's own controls first: a property sheet's OK and Cancel share
  // their ids with controls of its pages.
  for (QWidget* w : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (nGetDlgCtrlId(w) == nId) return w;
  }
  for (QWidget* w : pDialog->findChildren<QWidget*>()) {
    if (nGetDlgCtrlId(w) == nId) return w;
  }
  return nullptr;
}

// A null pointer fails every cast and gives the empty string, so the result of a failed
// pGetDlgItem can be passed straight in.
CString sGetDlgItemText(const QWidget* pControl) {
  if (auto* e = qobject_cast<const QLineEdit*>(pControl)) return FromQ(e->text());
  if (auto* c = qobject_cast<const QComboBox*>(pControl)) return FromQ(c->currentText());
  if (auto* t = qobject_cast<const QPlainTextEdit*>(pControl)) return FromQ(t->toPlainText());
  if (auto* t = qobject_cast<const QTextEdit*>(pControl)) return FromQ(t->toPlainText());
  if (auto* l = qobject_cast<const QLabel*>(pControl)) return FromQ(l->text());
  if (auto* b = qobject_cast<const QAbstractButton*>(pControl)) return FromQ(b->text());
  return CString();
}

void vSetDlgItemText(QWidget* pControl, const CString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(pControl)) {
    e->setText(ToQ(text));
  } else if (auto* c = qobject_cast<QComboBox*>(pControl)) {
    // A combo box that is not editable can show only its own items: for a text it lacks, findText
    // gives -1 and the selection is cleared.
    if (c->isEditable())
      c->setEditText(ToQ(text));
    else
      c->setCurrentIndex(c->findText(ToQ(text)));
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(pControl)) {
    t->setPlainText(ToQ(text));
  } else if (auto* t2 = qobject_cast<QTextEdit*>(pControl)) {
    t2->setPlainText(ToQ(text));
  } else if (auto* l = qobject_cast<QLabel*>(pControl)) {
    l->setText(ToQ(text));
  } else if (auto* b = qobject_cast<QAbstractButton*>(pControl)) {
    b->setText(ToQ(text));
  }
}

int nGetCheck(const QWidget* pControl) {
  // The check box must be tried before the general button, because it is one too and isChecked()
  // cannot tell the third state apart.
  if (auto* c = qobject_cast<const QCheckBox*>(pControl)) {
    switch (c->checkState()) {
      case Qt::Checked:
        return 1;
      case Qt::PartiallyChecked:
        return 2;
      default:
        return 0;
    }
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(pControl)) return b->isChecked() ? 1 : 0;
  return 0;
}

void vSetCheck(QWidget* pControl, int nState) {
  if (auto* c = qobject_cast<QCheckBox*>(pControl)) {
    if (nState == 2) {
      // Tristate stays on afterwards, so the user's clicks then pass through all three states.
      c->setTristate(true);
      c->setCheckState(Qt::PartiallyChecked);
    } else {
      c->setCheckState(nState ? Qt::Checked : Qt::Unchecked);
    }
  } else if (auto* b = qobject_cast<QAbstractButton*>(pControl)) {
    b->setChecked(nState != 0);
  }
}

int nGetCurSel(const QWidget* pControl) {
  auto* c = qobject_cast<const QComboBox*>(pControl);
  return c ? c->currentIndex() : -1;
}

void vSetCurSel(QWidget* pControl, int nIndex) {
  // An index out of range clears the selection: 5 in a list of 3 items becomes -1.
  if (auto* c = qobject_cast<QComboBox*>(pControl))
    c->setCurrentIndex(nIndex >= 0 && nIndex < c->count() ? nIndex : -1);
}

int nGetItemCount(const QWidget* pControl) {
  auto* c = qobject_cast<const QComboBox*>(pControl);
  return c ? c->count() : 0;
}

long long nGetItemData(const QWidget* pControl, int nIndex) {
  auto* c = qobject_cast<const QComboBox*>(pControl);
  // -1 also stands for a bad index or another kind of control, so an item whose data is -1 looks
  // the same to the caller.
  if (!c || nIndex < 0 || nIndex >= c->count()) return -1;
  return c->itemData(nIndex).toLongLong();
}

int nSelectComboData(QWidget* pControl, long long nData) {
  auto* c = qobject_cast<QComboBox*>(pControl);
  if (!c) return -1;
  for (int i = 0; i < c->count(); ++i) {
    // The first match wins. An item without data reads as 0 and is therefore found by a search for
    // 0.
    if (c->itemData(i).toLongLong() == nData) {
      c->setCurrentIndex(i);
      return i;
    }
  }
  c->setCurrentIndex(-1);
  return -1;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  // The variable keeps its value when the dialog lacks the control.
  if (!w) return;
  if (pDX->m_bSaveAndValidate)
    value = sGetDlgItemText(w);
  else
    vSetDlgItemText(w, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  if (!w) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(lTextToLong(sGetDlgItemText(w)));
  } else {
    vSetDlgItemText(w, CString::Formatted("%d", value));
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  if (!w) return;
  if (pDX->m_bSaveAndValidate)
    value = nGetCheck(w);
  else
    vSetCheck(w, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  if (!w) return;
  if (pDX->m_bSaveAndValidate)
    index = nGetCurSel(w);
  else
    vSetCurSel(w, index);
}

void CDataExchange::Fail() const {
  if (auto* pEdit = qobject_cast<QLineEdit*>(m_pLastCtrl)) {
    pEdit->setFocus();
    pEdit->selectAll();
  } else if (m_pLastCtrl) {
    m_pLastCtrl->setFocus();
  }
  throw CUserException("dialog data exchange failed");
}

namespace {
// A number as the user reads it: "%f" with trailing zeros and point dropped.
CString sPlainNumber(double d) {
  CString s = CString::Formatted("%f", d);
  // Only a text with a point may lose its zeros, or "100" would shrink to "1". 2.5 goes from
  // "2.500000" to "2.5", and 10 from "10.000000" through "10." to "10".
  if (s.Find('.') >= 0) {
    s.TrimRight('0');
    s.TrimRight('.');
  }
  return s;
}

bool bIsNumberText(const CString& text) {
  const QString t = ToQ(text).trimmed();
  if (t.isEmpty()) return false;
  bool bOk = false;
  // The C locale keeps the point as decimal sign whatever the system's settings are.
  QLocale::c().toDouble(t, &bOk);
  return bOk;
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  if (!w) return;
  if (!pDX->m_bSaveAndValidate) {
    vSetDlgItemText(w, CString::Formatted("%f", value));
    return;
  }
  const CString text = sGetDlgItemText(w);
  if (!bIsNumberText(text)) {
    nMessageBox(kIdsRealParse, MB_OK | MB_ICONWARNING);
    // Fail does not return, so a text that is no number never reaches the conversion and the
    // variable stays as it was.
    pDX->Fail();
  }
  value = dTextToDouble(text.c_str());
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax) {
  // Both limits belong to the range: with 1 to 10, the value 10 passes and 11 is refused. Nothing
  // is checked while the controls are being filled.
  if (!pDX->m_bSaveAndValidate || (value >= nMin && value <= nMax)) return;
  CString text;
  text.Format(kIdsIntRange, nMin, nMax);
  nMessageBoxText(text, MB_OK | MB_ICONWARNING);
  pDX->Fail();
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double dMin, double dMax) {
  // A NaN fails both comparisons and is refused like a value outside the range.
  if (!pDX->m_bSaveAndValidate || (value >= dMin && value <= dMax)) return;
  CString text;
  // The temporary strings live until the end of this statement, which is long enough for their
  // pointers.
  text.Format(kIdsRealRange, sPlainNumber(dMin).c_str(), sPlainNumber(dMax).c_str());
  nMessageBoxText(text, MB_OK | MB_ICONWARNING);
  pDX->Fail();
}
