/*
 * Lets a check box or combo box switch other controls on and off, and show a picture for the
 * chosen entry. User actions arrive through Qt signals and end in vApplyCheck or vApplySelection,
 * which the set-up methods also call so that the controls match from the start. The controlled
 * widgets belong to others and are held by QPointer.
 */
#include "widgets/rule_controls.h"

#include "platform/qt/ddx.h"
#include "widgets/picture_btn.h"

CGRuleBtn::CGRuleBtn(QWidget* pParent) : QCheckBox(pParent) {
  // Qt emits clicked for the user's clicks but not for setCheckState, so code that changes the
  // state must call vApplyCheck itself.
  connect(this, &QAbstractButton::clicked, this, [this] { vApplyCheck(nGetCheckState()); });
}

int CGRuleBtn::nGetCheckState() const {
  switch (checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void CGRuleBtn::nextCheckState() {
  if (!isTristate()) {
    QCheckBox::nextCheckState();
    return;
  }
  // Qt's own cycle goes from unchecked to partially checked first; this one puts checked before
  // it.
  switch (checkState()) {
    case Qt::Unchecked:
      setCheckState(Qt::Checked);
      break;
    case Qt::Checked:
      setCheckState(Qt::PartiallyChecked);
      break;
    default:
      setCheckState(Qt::Unchecked);
      break;
  }
}

void CGRuleBtn::vAddControl(QWidget* pControl, BOOL bEnableWhenChecked, int nIndeterminate) {
  m_bEnableWhenChecked = bEnableWhenChecked;
  m_nIndeterminate = nIndeterminate;
  m_controls.emplace_back(pControl);
  vApplyCheck(nGetCheckState());
}

void CGRuleBtn::vSetControls(const std::vector<QWidget*>* pControls, BOOL bEnableWhenChecked, int nIndeterminate) {
  m_bEnableWhenChecked = bEnableWhenChecked;
  m_nIndeterminate = nIndeterminate;
  // Without a list only the rules change; the controls keep their enabled state until the next
  // click or vApplyCheck.
  if (!pControls) return;
  m_controls.assign(pControls->begin(), pControls->end());
  vApplyCheck(nGetCheckState());
}

// With bEnableWhenChecked FALSE, state 0 enables and state 1 disables. State 2 follows the
// indeterminate rule, where 2 returns early and touches nothing.
void CGRuleBtn::vApplyCheck(int nState) {
  bool bEnable;
  if (nState == 0)
    bEnable = !m_bEnableWhenChecked;
  else if (nState == 1)
    bEnable = m_bEnableWhenChecked;
  else if (m_nIndeterminate != 2)
    bEnable = m_nIndeterminate != 0;
  else
    return;
  for (const QPointer<QWidget>& p : m_controls)
    if (p) p->setEnabled(bEnable);
}

CGRuleCombo::CGRuleCombo(QWidget* pParent) : QComboBox(pParent) {
  connect(this, &QComboBox::activated, this, [this] { OnSelChange(); });
}

void CGRuleCombo::vSetControl(QWidget* pControl, int nPosition, BOOL bEnable) {
  if (!pControl) return;
  m_pControl = pControl;
  m_positions.push_back(nPosition);
  m_bEnable = bEnable;
  vApplySelection(currentIndex());
}

void CGRuleCombo::vAddIndex(int nPosition) {
  m_positions.push_back(nPosition);
  vApplySelection(currentIndex());
}

void CGRuleCombo::vApplySelection(int nPosition) {
  if (!m_pControl) return;
  // Both sides are compared as 16-bit values, so a listed 65535 equals -1, the index of a combo
  // box with no selection.
  const short nShort = static_cast<short>(nPosition);
  bool bListed = false;
  for (int n : m_positions)
    if (static_cast<short>(n) == nShort) bListed = true;
  // With positions 1 and 3 listed and the flag TRUE, entry 3 enables the control and entry 2
  // disables it.
  m_pControl->setEnabled(bListed ? m_bEnable != FALSE : m_bEnable == FALSE);
}

void CGRuleCombo::OnSelChange() {
  if (m_pControl) vApplySelection(currentIndex());
}

CGBmpCombo::CGBmpCombo(QWidget* pParent) : CGRuleCombo(pParent) {}

void CGBmpCombo::vShow(int nPosition) {
  // The bitmap ids must run in the order of the entries: first id 100 and position 2 show bitmap
  // 102.
  if (m_pPicture) m_pPicture->vSetBitmap(m_nFirstBitmapId + static_cast<UINT>(nPosition));
}

void CGBmpCombo::vSetPicture(CGPicture* pPicture, UINT nFirstBitmapId, int nPosition) {
  m_pPicture = pPicture;
  m_nFirstBitmapId = nFirstBitmapId;
  nSetCurSel(nPosition);
  if (nPosition >= 0) vShow(nPosition);
}

int CGBmpCombo::nSetCurSel(int nPosition) {
  if (nPosition != -1) vShow(nPosition);
  // setCurrentIndex does not emit activated, so OnSelChange does not run and the controlled widget
  // keeps its state.
  setCurrentIndex(nPosition);
  return currentIndex();
}

void CGBmpCombo::vSelectData(int nValue, UINT nFirstBitmapId) {
  if (nValue < 0 || nValue >= count()) return;
  m_nFirstBitmapId = nFirstBitmapId;
  const int nSelected = nSelectComboData(this, nValue);
  vShow(nSelected);
}

void CGBmpCombo::OnSelChange() {
  if (currentIndex() >= 0) vShow(currentIndex());
  CGRuleCombo::OnSelChange();
}
