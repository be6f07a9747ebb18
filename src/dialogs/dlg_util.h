// Small helpers the property dialogs share: text conversion, catalogue texts
// with a fallback, and the three states of a check box.
#pragma once

#include <QCheckBox>
#include <QString>
#include <optional>

#include "platform/tstring.h"
#include "platform/types.h"

class CParsedEdit;
class QWidget;

namespace dlgutil {

inline QString ToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }
inline CString FromQ(const QString& s) { return CString(s.toUtf8().constData()); }
// The catalogue text of the id; the fallback when the catalogue lacks it.
QString Text(UINT nId, const char* pszFallback);

// A check box showing a shared flag: two-state with the value, or three-state
// and indeterminate when the objects differ.
void vShowShared(QCheckBox* pBox, std::optional<bool> value);
// What a check box leaves determined: none while indeterminate.
std::optional<bool> Determined(const QCheckBox* pBox);

// A numeric field of the page with its control id and parse style.
CParsedEdit* pNumberField(QWidget* pPage, int nId, WORD nStyle);
// A check box of the page with its control id and catalogue text.
QCheckBox* pCheckBox(QWidget* pPage, int nId, UINT nText, const char* pszFallback);

}  // namespace dlgutil
