// What runs the printouts of a print wizard run: one call per row, and the
// run's final actions. The program's printouts and the shell's folder and
// command openers stand behind it; tests put doubles there.
#pragma once

#include <vector>

class CRPrintingType;

class CRPrintRunner {
 public:
  virtual ~CRPrintRunner() = default;
  // Runs the row's printout (on paper, as PDF or both, as the row asks);
  // false when any part of it failed or was cancelled.
  virtual bool bRunPrintingType(const CRPrintingType& row, bool bShowPdf) = 0;
  // The application's printer is a PDF file left from an earlier run.
  virtual bool bPrinterIsPdf() { return false; }
  // Makes the system's default printer the application's printer again.
  virtual void vResetPrinter() {}
  // Opens the PDF output folder.
  virtual void vShowPdf() = 0;
  // The command configured to run after the print wizard.
  virtual void vRunPostProcessing() = 0;
  // Tells the user which printouts failed (printing types in run order).
  virtual void vReportFailed(const std::vector<int>& types) = 0;
};
