// CRTrussPricingDlg: the pricing page. A grid of the pricing categories (an
// on/off box, the name, the value), the treatment the quote file offers and,
// by mode:
// - property mode (truss property sheet): the entries of the edited trusses,
//   written on OK to every truss carrying an edited truss's mark, with their
//   treatment and "RedPress" setting; a change asks whether to send the
//   marks to the design program;
// - defaults mode (truss preference sheet): the project's own entries, its
//   transport cost and default treatment, and a button that saves the
//   entries as this workstation's defaults in the program INI.
// A value the entries differ on shows empty (an indeterminate box, no
// treatment) and stays each one's own unless edited; a grid cell left as it
// was shown writes nothing (values that agree within 0.01 stay each one's). A treatment number the
// quote file does not list shows no choice and a note, and is kept.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "dialogs/prefs/page_observer.h"
#include "dialogs/prefs/pref_sheet.h"
#include "platform/tstring.h"

class CGSpread;
class CParsedEdit;
class CRPricing;
class CRPricingTable;
class CRTruss;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLabel;

class CRTrussPricingDlg : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 566;
  enum : int {
    kIdGrid = 1033,
    kIdTreatment = 1624,
    kIdTransportOn = 1499,
    kIdTransportCost = 1500,
    kIdSaveDefaults = 1627,
    kIdRedPressOn = 1857,
    kIdRedPress = 1856,
    kIdTransportLabel = 1195,
    kIdTransportUnit = 1246,
    kIdRedPressLabel = 1782,
    kIdRedPressUnit = 1783,
  };
  // The grid's columns.
  enum : int { kColOn = 1, kColName, kColValue, kColOrder };
  static constexpr int kCategories = 9;

  // Defaults mode: the project's own entries.
  CRTrussPricingDlg(CVogDoc& doc, CRPricingTable& project);
  // Property mode: the edited trusses and every truss of the project; the
  // other trusses of the edited marks are read from pSameMark at OK (the
  // sheet fills it before the pages apply).
  CRTrussPricingDlg(CVogDoc& doc, const std::vector<CRTruss*>& edited, const std::vector<CRTruss*>& all,
                    const std::vector<CRTruss*>* pSameMark);

  // The entries of a truss whose category applies to its kind, in category order.
  static std::vector<CRPricing*> TrussEntries(const CRTruss& truss);
  // A value as the grid shows it: at most 3 decimals, no trailing zeros.
  static CString sValueText(double d);

  BOOL OnInitDialog() override;
  // The grid's shown columns share its width as it is resized.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  // A value cell or field that holds no finite number is refused, named.
  BOOL bCanClose() override;
  void OnOK() override;
  // The refusal bCanClose last made (empty when none).
  CString m_sRefusal;
  // The sibling query: a new design configuration rebuilds the treatment list.
  LRESULT OnQuerySiblings(UINT nCode, LPARAM lParam);
  // The treatment list of the project's design code for a configuration;
  // the choice shown stays when the new list offers it.
  void vBuildTreatments(int nConfig);
  // Button 1627: asks, then writes every row's entry to [PricingDefaults].
  void OnSaveDefaults();
  // The grid's value cell was left: shown again as sValueText of its number.
  void vReformatValue(int nRow);
  // Where the page's configuration comes from in defaults mode (the design
  // configuration page of the same sheet); without it, 16-bit setting 79.
  std::function<int()> m_getDesignConfig;

  bool m_bDefaults;
  CGSpread* m_pGrid;
  QComboBox* m_pTreatment;
  QCheckBox* m_pTransportOn;
  CParsedEdit* m_pTransportCost;
  QCheckBox* m_pRedPressOn;
  CParsedEdit* m_pRedPress;
  QLabel* m_pTreatmentNote;  // names a stored treatment the list does not hold
  // The row of each category in the grid (0: no row).
  int nRowOf(int nCategory) const;
  // True after an OK in property mode that found a change (the question was asked).
  bool m_bAskedToSend = false;

 private:
  void vBuild();
  void vGroup(const std::vector<CRPricing*>& entries);
  void vUpdateTransport();
  void vUpdateRedPress();
  // The treatment number the choice stands for; nothing when none is chosen.
  bool bChosenTreatment(short& nTreat) const;
  void vSelectTreatment(bool bKnown, int nNumber);

  CVogDoc& m_doc;
  std::vector<CRPricing*> m_arEntries;
  std::array<std::vector<CRPricing*>, kCategories> m_arByCategory;
  std::vector<CRTruss*> m_arEditedTrusses;
  std::vector<CRTruss*> m_arAllTrusses;
  const std::vector<CRTruss*>* m_pSameMark = nullptr;
  std::array<CString, kCategories> m_asFirstOn;
  std::array<CString, kCategories> m_asFirstValue;
  short m_nFirstTreatment = -1;
  bool m_bTreatmentsAgree = false;
  double m_dFirstRedPress = -1;
  int m_nFirstRedPressOn = 2;
  int m_nTreatmentsListed = 0;  // the quote file's treatments in the combo
};
