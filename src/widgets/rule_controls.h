// Controls that enable or disable other controls by their own state, so that
// a dialog needs no handler for it: a check box (CGRuleBtn), a combo box that
// enables one control for listed entries (CGRuleCombo), and such a combo box
// that also shows the picture of the selected entry (CGBmpCombo).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <vector>

#include "platform/types.h"

class CGPicture;

class CGRuleBtn : public QCheckBox {
  Q_OBJECT
 public:
  explicit CGRuleBtn(QWidget* pParent = nullptr);

  // Sets both rules (for all controls), adds the control and applies the current state.
  void vAddControl(QWidget* pControl, BOOL bEnableWhenChecked = TRUE, int nIndeterminate = 2);
  // Sets both rules; with a list, replaces the controls and applies the current state.
  void vSetControls(const std::vector<QWidget*>* pControls, BOOL bEnableWhenChecked = TRUE, int nIndeterminate = 2);
  // 0 unchecked, 1 checked, 2 indeterminate (rule 0 disables, 1 enables, 2 leaves them).
  void vApplyCheck(int nState);
  int nGetCheckState() const;

 protected:
  // Three states cycle unchecked, checked, indeterminate.
  void nextCheckState() override;

 private:
  std::vector<QPointer<QWidget>> m_controls;
  BOOL m_bEnableWhenChecked = TRUE;
  int m_nIndeterminate = 2;
};

class CGRuleCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit CGRuleCombo(QWidget* pParent = nullptr);

  void vSetControl(QWidget* pControl, int nPosition, BOOL bEnable = TRUE);
  void vAddIndex(int nPosition);
  // A listed position sets the control's enabled state to the flag, any other to its opposite.
  void vApplySelection(int nPosition);

 protected:
  // The reaction to the user's choice.
  virtual void OnSelChange();

 private:
  std::vector<int> m_positions;
  QPointer<QWidget> m_pControl;
  BOOL m_bEnable = TRUE;
};

class CGBmpCombo : public CGRuleCombo {
  Q_OBJECT
 public:
  explicit CGBmpCombo(QWidget* pParent = nullptr);

  void vSetPicture(CGPicture* pPicture, UINT nFirstBitmapId, int nPosition);
  // Shows picture first id + position (unless -1), then selects the position.
  virtual int nSetCurSel(int nPosition);
  // For a value that is a valid position: selects the entry whose data equals it.
  void vSelectData(int nValue, UINT nFirstBitmapId);
  UINT nGetFirstBitmapId() const { return m_nFirstBitmapId; }

 protected:
  void OnSelChange() override;

 private:
  void vShow(int nPosition);

  QPointer<CGPicture> m_pPicture;
  UINT m_nFirstBitmapId = 0;
};
