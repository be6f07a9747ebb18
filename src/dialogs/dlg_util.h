// Small helpers the property dialogs share: text conversion, catalogue texts
// with a fallback, and the three states of a check box.
#pragma once

#include <QCheckBox>
#include <QString>
#include <optional>

#include "platform/tstring.h"
#include "platform/types.h"

class CParsedEdit;
class CSXButton;
class QComboBox;
class QGridLayout;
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
// A number shown in a numeric field with up to nDecimals decimals; none
// leaves the field empty.
void vShowFieldValue(CParsedEdit* pField, std::optional<double> value, int nDecimals);
// A numeric field's value; none while it holds no number.
std::optional<double> FieldValue(CParsedEdit* pField);
// A check box of the page with its control id and catalogue text.
QCheckBox* pCheckBox(QWidget* pPage, int nId, UINT nText, const char* pszFallback);
// The entries of a "|"-separated catalogue text (else of the fallback)
// added to the list.
void vAddCatalogueItems(QComboBox* pCombo, UINT nId, const char* pszFallback);

// The narrow button beside a list that opens the list's editor (the line
// types' editor beside a line-type list), with its control id.
CSXButton* pEditorButton(QWidget* pPage, int nId);

// The rows of a form grid, one after the other: a catalogue label in
// column 0 and up to three fields after it. nRow is the next free row.
class CRFormRows {
 public:
  CRFormRows(QGridLayout* pGrid, QWidget* pPage) : m_pGrid(pGrid), m_pPage(pPage) {}
  void operator()(UINT nLabel, const char* pszLabel, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr);

  int nRow = 0;

 private:
  QGridLayout* m_pGrid;
  QWidget* m_pPage;
};

}  // namespace dlgutil
