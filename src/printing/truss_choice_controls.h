// The truss choice of the print and cut dialogs, seen through the controls
// face the marks' choice routines work on, and kept on the project between
// two runs of a dialog.
#pragma once

#include "marks/kind_tests.h"

class CVogDoc;
class QButtonGroup;
class QGridLayout;
class QWidget;

// The controls of a dialog found by their ids; an id the dialog lacks does
// nothing and reads as unchecked, with no selection.
class CRDialogTrussChoice final : public CRTrussChoiceControls {
 public:
  explicit CRDialogTrussChoice(QWidget& dialog) : m_dialog(dialog) {}
  void vEnable(int nId, bool bEnable) override;
  void vCheck(int nId, bool bCheck) override;
  bool bIsChecked(int nId) const override;
  void vSelectData(int nId, int nData) override;
  int nGetSelectedData(int nId) const override;

 private:
  QWidget& m_dialog;
};

// What the project keeps of the last truss choice made in one of its dialogs.
CRTrussChoiceMemory TrussChoiceMemory(const CVogDoc& doc);
// Keeps the dialog's group choice on the project.
void vKeepTrussChoice(QWidget& dialog, CVogDoc& doc);

// The radios of a printout dialog's scope: all trusses, those on the shown
// layers, the selected ones, one floor, and the floor list.
struct CRScopeRadioIds {
  int nAll, nShown, nSelected, nFloor, nFloorCombo;
};
// Presets the scope of a printout dialog whose floor list is filled: the
// floor the project kept from its last choice is selected, and its floor
// radio checked by that choice unless trusses are selected; otherwise the
// selected trusses, else those shown, else all. A radio with nothing to
// choose is disabled. Quiet: the dialog fills its lists afterwards.
void vPresetScope(QWidget& dialog, CVogDoc& doc, const CRScopeRadioIds& ids);
// The scope's radios in rows 0 to 3 of the grid's first column, the floor
// list beside the floor radio; the group, when given, holds the radios.
void vAddScopeRadios(QWidget& dialog, QGridLayout& grid, const CRScopeRadioIds& ids, QButtonGroup* pGroup);
// The floor list holds the project's floors, the first selected; quietly.
void vFillScopeFloors(QWidget& dialog, CVogDoc& doc, int nFloorCombo);
// The floor the scope chose: the floor list's while the floor radio is
// checked, else 0. A floor chosen becomes the one the page frames of floor
// printouts name, and the choice is kept on the project.
short nKeepScopeFloor(QWidget& dialog, CVogDoc& doc, const CRScopeRadioIds& ids);
