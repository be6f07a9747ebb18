// The truss choice of the print and cut dialogs, seen through the controls
// face the marks' choice routines work on, and kept on the project between
// two runs of a dialog.
#pragma once

#include "marks/kind_tests.h"

class CVogDoc;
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
