// A dialog that serves either as an ordinary dialog (OK, Cancel) or as one
// step of a guide (Back, Next, Finish and the guide's Cancel). The caller sets
// the mode before DoModal and reads the end code after it:
//   OK 1 (IDOK), Cancel of either kind 2 (IDCANCEL), Next 1099 and Finish
//   1100 (IDOK), Back 1101 (IDCANCEL).
// The first button that sets the end code wins, so a derived OnOK or OnCancel
// that runs after Next, Finish or Back does not overwrite it.
#pragma once

#include "widgets/dlg_help.h"

class QHBoxLayout;

// Button ids of guide dialogs.
enum : int {
  kIdGuideNext = 1099,
  kIdGuideFinish = 1100,
  kIdGuideBack = 1101,
  kIdGuideCancel = 1102,
};

// Modes: 0, 3 and 5 show OK and Cancel only; 1, 4 and 6 the guide's buttons
// only; any other mode shows all six.
bool bGuideShowsOkCancel(int nMode);
bool bGuideShowsGuideButtons(int nMode);

class CGGuideDlg : public CRDialog {
  Q_OBJECT

 public:
  explicit CGGuideDlg(UINT nIDTemplate = 0, QWidget* pParent = nullptr);

  void vSetMode(int nMode) { m_nMode = nMode; }
  int nGetMode() const { return m_nMode; }
  int nGetEndCode() const { return m_nEndCode; }

  BOOL OnCommand(int nId) override;

 protected:
  // Builds the six buttons along the bottom unless the dialog has them.
  void vAddGuideButtons();
  // The six buttons as a row on the right, for a dialog laid out by layouts.
  QHBoxLayout* pGuideButtonRow();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // A derived dialog may check or store its values before the step is left.
  virtual void vOnGuideCancel();
  virtual void vOnGuideFinish();
  virtual void vOnGuideBack();
  virtual void vOnGuideNext();

  int m_nMode = 0;
  int m_nEndCode = 0;

 private:
  BOOL bDispatch(int nId);
};
