// CRTestFlagDlg: the test-flag dialog of command 32796. It shows the main
// frame's trace target and level, sets single test flags at once, and runs
// the open project's object trace to a chosen target.
//
//   1022  trace target: "Av", "DebugWin", "TraceWin", "Printer", "Fil"
//   1094  trace level: "Högnivå", "Mellannivå", "Lågnivå"
//   1095  target of a trace now: "DebugWin", "TraceWin", "Printer", "Fil" (index + 1 is the target)
//   1003  trace item of a trace now
//   1000  flag number; leaving it shows the flag's value in 1001
//   1001  flag value
//   1096  set the flag (at once, whatever ends the dialog)
//   1097  trace now
//
// OK stores the two list choices in the trace settings (not in the INI file);
// Cancel leaves them.
#pragma once

#include "model/command_ids.h"
#include "widgets/dlg_help.h"

struct CRLogSettings;
class CRTestFlags;
class CVogDoc;

class CRTestFlagDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = ID_TEST_FLAGS;
  enum : int {
    kIdTarget = 1022,
    kIdLevel = 1094,
    kIdTraceTarget = 1095,
    kIdTraceItem = 1003,
    kIdFlag = 1000,
    kIdValue = 1001,
    kIdSetFlag = 1096,
    kIdTraceNow = 1097,
  };

  // pDoc: the document a trace now traces (null: none).
  CRTestFlagDlg(CRTestFlags& flags, CRLogSettings& settings, CVogDoc* pDoc, QWidget* pParent = nullptr);

  // The steps behind the controls, for the buttons and for tests.
  // The flag number left: its value goes to the value field.
  void vOnFlagNumberLeft();
  // The flag of the number field takes the value field's value.
  void vOnSetFlag();
  // The chosen target's trace of the item; nothing without a choice or a document.
  // Answers whether a trace ran.
  bool bOnTraceNow();

  int m_nTraceTarget;
  int m_nTraceLevel;
  int m_nTraceNowTarget = -1;
  int m_nTraceItem = 0;
  int m_nFlag = 0;
  int m_nValue = 0;

  // Buttons 1096 and 1097 run their steps; the rest as in any dialog.
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CRTestFlags& m_flags;
  CRLogSettings& m_settings;
  CVogDoc* m_pDoc;
};
