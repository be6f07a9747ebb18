/*
 * Finds a dialog's controls by id so that the marks' choice routines can work on them, and builds,
 * fills, presets and reads the scope radios of a printout dialog. The floor list has to be filled
 * by vFillScopeFloors before vPresetScope runs, since an empty list disables the floor radio;
 * nKeepScopeFloor reads the choice back afterwards. The document carries the choice from one run
 * to the next as a by-group flag and a group number.
 */
#include "printing/truss_choice_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <utility>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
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
  // An empty combo is left alone, having no entry to fall back on; otherwise a number the list
  // does not hold selects the first entry.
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
  // Starts from what the document holds, so that a value vStoreTrussChoice leaves alone is written
  // back unchanged.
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
  // The zeros stand for controls this scope does not offer. CRDialogTrussChoice does nothing for
  // id 0, so the choice routine touches the floor radio and its list alone.
  const CRTrussChoiceIds floorIds{0, 0, 0, 0, ids.nFloor, ids.nFloorCombo};
  vInitTrussChoice(doc, controls, floorIds, false, TrussChoiceMemory(doc));
  const auto* pFloors = qobject_cast<const QComboBox*>(pGetDlgItem(&dialog, ids.nFloorCombo));
  if (!pFloors || pFloors->count() == 0) controls.vEnable(ids.nFloor, false);
  const QWidget* pFloor = pGetDlgItem(&dialog, ids.nFloor);
  // Asks for the radio to be enabled as well as checked: a floor choice kept from earlier can
  // leave it checked although it has just been disabled for want of floors.
  const bool bByFloor = !bSelected && pFloor && pFloor->isEnabled() && controls.bIsChecked(ids.nFloor);
  if (!bByFloor) controls.vCheck(bSelected ? ids.nSelected : bShown ? ids.nShown : ids.nAll, true);
}

void vAddScopeRadios(QWidget& dialog, QGridLayout& grid, const CRScopeRadioIds& ids, QButtonGroup* pGroup) {
  int nRow = 0;
  for (auto [nId, pszText] :
       {std::pair{ids.nAll, "&All trusses"}, std::pair{ids.nShown, "Trusses on the s&hown layers"},
        std::pair{ids.nSelected, "S&elected trusses"}, std::pair{ids.nFloor, "Trusses of &floor"}}) {
    auto* p = new QRadioButton(dlgutil::Text(0, pszText), &dialog);
    vSetDlgCtrlId(p, nId);
    if (pGroup) pGroup->addButton(p);
    grid.addWidget(p, nRow++, 0);
  }
  auto* pFloors = new QComboBox(&dialog);
  vSetDlgCtrlId(pFloors, ids.nFloorCombo);
  grid.addWidget(pFloors, 3, 1);
}

void vFillScopeFloors(QWidget& dialog, CVogDoc& doc, int nFloorCombo) {
  auto* pFloors = qobject_cast<QComboBox*>(pGetDlgItem(&dialog, nFloorCombo));
  if (!pFloors) return;
  const QSignalBlocker block(pFloors);
  // The item data is the floor number itself, counted from 1, which leaves 0 free for "no floor"
  // in nKeepScopeFloor.
  for (int i = 1; i <= doc.nGetCommonShort(kCommonShortGroupCount); ++i) pFloors->addItem(QString::number(i), i);
  if (pFloors->count() > 0) pFloors->setCurrentIndex(0);
}

short nKeepScopeFloor(QWidget& dialog, CVogDoc& doc, const CRScopeRadioIds& ids) {
  const auto* pFloor = qobject_cast<const QAbstractButton*>(pGetDlgItem(&dialog, ids.nFloor));
  const auto* pFloors = qobject_cast<const QComboBox*>(pGetDlgItem(&dialog, ids.nFloorCombo));
  const short nFloor = pFloor && pFloor->isChecked() && pFloors && pFloors->currentIndex() >= 0
                           ? static_cast<short>(pFloors->currentData().toInt())
                           : static_cast<short>(0);
  // Another scope leaves the former print floor in place, while the choice itself is kept in both
  // cases.
  if (nFloor > 0) doc.m_nPrintFloor = nFloor;
  vKeepTrussChoice(dialog, doc);
  return nFloor;
}
