// The bases of the preference sheets.
//
// CRPropPrefSheet: a property sheet that can run as one step of the house
//   guide. In guide mode it carries two more buttons (1100 closes as OK does,
//   1101 as Cancel does) and the OK button reads as the step forward; its exit
//   code tells the caller which button closed it.
// CRPrefNoApply: a page of the truss preference sheet that does not serve
//   the sheet's apply-to-all-trusses button, and so disables it while shown.
#pragma once

#include "widgets/prop_sheet.h"

class QAbstractButton;

enum : UINT {
  IDS_PREF_GUIDE_NEXT = 63115,
  IDS_PREF_GUIDE_BACK = 63116,
  IDS_PREF_GUIDE_FINISH = 63117,
};

class CRPropPrefSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  // Exit codes.
  static constexpr int kExitOk = 1099;
  static constexpr int kExitExtraOk = 1100;
  static constexpr int kExitExtraCancel = 1101;
  static constexpr int kExitCancel = 2;
  // The buttons guide mode adds.
  static constexpr int kIdExtraOk = 1100;
  static constexpr int kIdExtraCancel = 1101;

  explicit CRPropPrefSheet(const CString& sCaption, QWidget* pParent = nullptr);

  BOOL OnCommand(int nId) override;
  void OnExtraOk();
  void OnExtraCancel();

  bool m_bGuide = false;
  int m_nExitCode = kExitOk;
  QAbstractButton* m_pExtraOk = nullptr;
  QAbstractButton* m_pExtraCancel = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void vOnSheetCancel() override;
  // Places a button of the sheet's bottom row, anchored like the standard buttons.
  void vPlaceButton(QWidget* pButton, const QRect& rc, int nAnchors = kAnchorRight | kAnchorBottom);
};

// The apply-to-all-trusses button of the truss preference sheet.
inline constexpr int kIdApplyToAll = 1248;

class CRPrefNoApply : public CRPropPage {
  Q_OBJECT

 public:
  explicit CRPrefNoApply(UINT nTemplate);

  BOOL OnSetActive() override;
};
