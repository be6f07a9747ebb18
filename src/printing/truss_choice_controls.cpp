#include "printing/truss_choice_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

#include "document/vogdoc.h"
#include "marks/truss_searches.h"
#include "platform/qt/ddx.h"

void CRDialogTrussChoice::vEnable(int nId, bool bEnable) {
  if (QWidget* p = nId ? pGetDlgItem(&m_dialog, nId) : nullptr) p->setEnabled(bEnable);
}

void CRDialogTrussChoice::vCheck(int nId, bool bCheck) {
  // Checked quietly: the dialog reacts to its choice once it is set up.
  if (auto* p = nId ? qobject_cast<QAbstractButton*>(pGetDlgItem(&m_dialog, nId)) : nullptr) {
    const QSignalBlocker block(p);
    p->setChecked(bCheck);
  }
}

bool CRDialogTrussChoice::bIsChecked(int nId) const {
  const auto* p = nId ? qobject_cast<const QAbstractButton*>(pGetDlgItem(&m_dialog, nId)) : nullptr;
  return p && p->isChecked();
}

void CRDialogTrussChoice::vSelectData(int nId, int nData) {
  auto* p = nId ? qobject_cast<QComboBox*>(pGetDlgItem(&m_dialog, nId)) : nullptr;
  if (!p || p->count() == 0) return;
  const int nAt = p->findData(nData);
  const QSignalBlocker block(p);
  p->setCurrentIndex(nAt >= 0 ? nAt : 0);
}

int CRDialogTrussChoice::nGetSelectedData(int nId) const {
  const auto* p = nId ? qobject_cast<const QComboBox*>(pGetDlgItem(&m_dialog, nId)) : nullptr;
  return p && p->currentIndex() >= 0 ? p->currentData().toInt() : -1;
}

CRTrussChoiceMemory TrussChoiceMemory(const CVogDoc& doc) {
  return CRTrussChoiceMemory{doc.m_bTrussChoiceByGroup, doc.m_nTrussChoiceGroup};
}

void vKeepTrussChoice(QWidget& dialog, CVogDoc& doc) {
  CRTrussChoiceMemory memory = TrussChoiceMemory(doc);
  vStoreTrussChoice(CRDialogTrussChoice(dialog), memory);
  doc.m_bTrussChoiceByGroup = memory.bByGroup;
  doc.m_nTrussChoiceGroup = memory.nGroup;
}

void vPresetScope(QWidget& dialog, CVogDoc& doc, const CRScopeRadioIds& ids) {
  const auto any = [&doc](short nScope) {
    CObArray trusses;
    vGetTrussesInScope(doc, nScope, trusses, 0);
    return trusses.GetSize() > 0;
  };
  const bool bSelected = any(kScopeSelected), bShown = any(kScopeShown);
  CRDialogTrussChoice controls(dialog);
  controls.vEnable(ids.nSelected, bSelected);
  const CRTrussChoiceIds floorIds{0, 0, 0, 0, ids.nFloor, ids.nFloorCombo};
  vInitTrussChoice(doc, controls, floorIds, false, TrussChoiceMemory(doc));
  const auto* pFloors = qobject_cast<const QComboBox*>(pGetDlgItem(&dialog, ids.nFloorCombo));
  if (!pFloors || pFloors->count() == 0) controls.vEnable(ids.nFloor, false);
  const QWidget* pFloor = pGetDlgItem(&dialog, ids.nFloor);
  const bool bByFloor = !bSelected && pFloor && pFloor->isEnabled() && controls.bIsChecked(ids.nFloor);
  if (!bByFloor) controls.vCheck(bSelected ? ids.nSelected : bShown ? ids.nShown : ids.nAll, true);
}
