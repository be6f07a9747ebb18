// CRSpecialKindPage: the base of the pages of the special truss kinds (top
// hat, metal-web joist, wall panel, floor truss, rim joist). Each serves two
// sheets: in the truss property sheet it edits the selected trusses, in the
// truss preference sheet (defaults mode, set before the page is created) the
// project's defaults for new trusses.
//
// A control writes on OK only when the user changed what it showed: a value
// the selected trusses disagree on stays untouched, and a value shown rounded
// is not written back rounded. A numeric field holding text that is no number
// refuses OK, named in its field, before any page applies.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "dialogs/truss_sheet/truss_page.h"

class CParsedEdit;
class QAbstractButton;
class QFormLayout;

class CRSpecialKindPage : public CRTrussPage {
  Q_OBJECT

 public:
  explicit CRSpecialKindPage(UINT nTemplate);

  // Defaults mode over the project; set before the page is created.
  void vSetDefaults(CVogDoc& doc) {
    m_bDefaults = true;
    m_pDefaultsDoc = &doc;
  }
  bool m_bDefaults = false;

  // The project the page works on in either mode (null without one).
  CVogDoc* pProject() const;

  BOOL bCanClose() override;

  // ---- What the controls showed when the page was filled, and what changed.
  // Takes the state of every control the page made as the shown state.
  void vRememberShown();
  // The control shows something else than it was filled with.
  bool bEdited(int nControlId) const;

  // ---- Reading back what the user changed (nothing when unchanged).
  // A number field: its number; an emptied field answers dEmpty when given.
  std::optional<double> EditedNumber(int nControlId, std::optional<double> dEmpty = std::nullopt) const;
  std::optional<int> EditedData(int nControlId) const;   // a combo's item data
  std::optional<int> EditedIndex(int nControlId) const;  // a combo's index
  std::optional<bool> EditedCheck(int nControlId) const;
  // A radio button of a group was checked by the user: the button's id.
  std::optional<int> EditedRadio(std::initializer_list<int> ids) const;

  // ---- Building the page.
  CParsedEdit* pField(QFormLayout* pForm, int nId, WORD nStyle, const char* pszLabel);
  QComboBox* pCombo(QFormLayout* pForm, int nId, const char* pszLabel);
  QCheckBox* pCheck(QFormLayout* pForm, int nId, const char* pszText);
  void vShowControl(int nId, bool bShow);
  void vEnableControl(int nId, bool bEnable);
  // Shows a real with that many decimals, or empties the field.
  void vShowReal(int nId, std::optional<double> value, int nDecimals = 2);

 protected:
  // The numeric fields checked for text that is no number (visible ones only).
  std::vector<int> m_numberFields;

 private:
  QString ShownState(int nControlId) const;
  CVogDoc* m_pDefaultsDoc = nullptr;
  std::map<int, QString> m_shown;
};

// The value every item gives, or none when two differ by more than the
// tolerance (none for no items).
template <class T, class F>
std::optional<double> CommonValueOf(const std::vector<T*>& items, F value, double dTolerance) {
  if (items.empty()) return std::nullopt;
  const double dFirst = static_cast<double>(value(*items.front()));
  for (const T* p : items) {
    const double d = static_cast<double>(value(*p));
    if (d > dFirst + dTolerance || d < dFirst - dTolerance) return std::nullopt;
  }
  return dFirst;
}

template <class T, class F>
std::optional<int> CommonIntOf(const std::vector<T*>& items, F value) {
  const std::optional<double> d = CommonValueOf(items, value, 0);
  return d ? std::optional<int>(static_cast<int>(*d)) : std::nullopt;
}

template <class T, class F>
std::optional<bool> CommonFlagOf(const std::vector<T*>& items, F value) {
  const std::optional<double> d = CommonValueOf(
      items, [&value](const T& x) { return value(x) ? 1.0 : 0.0; }, 0);
  return d ? std::optional<bool>(*d != 0) : std::nullopt;
}
