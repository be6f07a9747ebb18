// The printouts of a print wizard run: the plan layout and the 3-D picture
// through their views' print jobs, the grid printout and the truss drawings
// through their sheets as wizard steps, the cassettes, each on paper and/or as PDF as its row
// asks, with the row's paper, orientation, copies and (plan layout) scale
// for that run only; and the run's final actions: the PDF folder opened, the
// post-processing command run, the printouts that did not print named.
#pragma once

#include <functional>
#include <vector>

#include "platform/tstring.h"
#include "printing/records/print_records.h"
#include "printing/records/print_run.h"

class CR3DView;
class CVogDoc;
class CVogView;
class QWidget;

class CRWizardPrintouts : public CRPrintRunner {
 public:
  CRWizardPrintouts(CVogDoc& doc, QWidget* pParent);

  // Where the program finds the project's plan and 3-D views (opening one
  // when it has none), opens a folder and starts a command line.
  std::function<CVogView*()> m_planView;
  std::function<CR3DView*()> m_view3d;
  std::function<bool(const CString&)> m_openFolder;
  std::function<bool(const CString& sProgram, const CString& sParameters)> m_runProgram;
  // The cut bill and the production lists (of valley trusses with the flag)
  // as wizard steps, through the main frame's way to the design program:
  // true when what the row asked for was done.
  std::function<bool(const CRPrintingType& row, bool bShowPdf)> m_cutBill;
  std::function<bool(const CRPrintingType& row, bool bShowPdf, bool bValleys)> m_production;
  // A floor chosen as a step's scope becomes the main window's current floor.
  std::function<void(short nFloor)> m_setCurrentFloor;

  bool bRunPrintingType(const CRPrintingType& row, bool bShowPdf) override;
  bool bPrinterIsPdf() override;
  void vResetPrinter() override;
  void vShowPdf() override;
  void vRunPostProcessing() override;
  void vReportFailed(const std::vector<int>& types) override;

  // The failures told, for whoever asks after the run.
  const CString& sGetReport() const { return m_sReport; }

 private:
  bool bRunPlan(const CRPrintingType& row);
  bool bRun3D(const CRPrintingType& row);
  bool bRunGrid(const CRPrintingType& row);
  bool bRunCassettes(const CRPrintingType& row);

  CVogDoc& m_doc;
  QWidget* m_pParent;
  CString m_sReport;
};

// What a run of the truss printout sheet came to.
enum class ERTrussPrintout { kCancelled, kFailed, kDone };
// The truss printout sheet run on the project, as a wizard step when a row
// is given: done when what it was asked to print printed (or it only stored
// its settings), failed when a part of it did not print.
ERTrussPrintout eRunTrussPrintout(CVogDoc& doc, QWidget* pParent, const CRPrintingType* pRow, bool bShowPdf);
// The sheet with the values the mail's "print first" asks for: PDF on, paper
// off, one copy, show-PDF off and the viewer preset on, not as a wizard step.
// bPrinted tells whether it was closed to print rather than only to store.
ERTrussPrintout eRunTrussPrintoutPreset(CVogDoc& doc, QWidget* pParent, bool& bPrinted);
// Tells the user that the printouts of the printing types did not print.
CString sReportNotPrinted(const std::vector<int>& types);
// The same message for printouts named as given (comma-separated).
CString sReportNotPrintedFiles(const CString& sNames);

// A command line split as the shell starts it: a quoted program up to its
// closing quote, else up to the first blank; the rest without leading blanks.
void vSplitCommandLine(const CString& sLine, CString& sProgram, CString& sParameters);
