// CRSupportDlg: how the trusses of one mark that rest on different bearing
// patterns are resolved: the smaller groups get marks of their own, or every
// truss of the mark takes outer-support mode 2, or mode 1. "All" answers this
// mark and every one after it. A program-wide preset answers without showing
// anything.
#pragma once

#include "loads/outer_support.h"
#include "widgets/dlg_help.h"

class QRadioButton;

enum : UINT {
  kIdsSupportCaption = 64638,       // "Supports of the mark"
  kIdsSupportNewMarks = 64639,      // the first choice
  kIdsSupportOuterBoth = 64640,     // the second choice
  kIdsSupportOuterInner = 64641,    // the third choice
  kIdsSupportConfirmMode1 = 64642,  // the question before the third choice is taken
  kIdsSupportAll = 64643,           // the button that answers the remaining marks too
};

class CRSupportDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 524;
  static constexpr int kIdFirst = 1026;  // the radio group, three buttons
  static constexpr int kIdChoice1 = 1027;
  static constexpr int kIdAll = kIdSupportApplyAll;

  explicit CRSupportDlg(const CRSupportQuestion& question, QWidget* pParent = nullptr);

  int DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

  // The choice (0 to 2) after OK or "All".
  int m_nChoice = 0;

 private:
  // Takes the checked choice; false when the user drew back from choice 2.
  bool bTakeChoice();

  CRSupportQuestion m_question;
  QRadioButton* m_pChoices[3];
};

// Runs the dialog over the question; the answer goes into it.
int nRunSupportDlg(CRSupportQuestion& question);
