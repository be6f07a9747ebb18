// PDF files of the printouts: their names (per printing type, per project,
// numbered in a series), the spooler titles, and the handler that turns one
// printout run into a PDF file.
//
// PDF files are written by the program's own PDF writer (Qt's): a handler
// makes the PDF file the application's printer for the run (the job then
// prints without a dialog), and checks afterwards that the file was written.
// A PDF printer driver named in the design program's settings is still read,
// for what depends on its make (whether it shows the file itself); the
// program's writer stands in for every make.
#pragma once

#include "platform/tstring.h"

class CGPrinterJob;

class CRPrintSettings;
class CVogDoc;

// The print settings of a printout kind: kinds 1 to 4 have their own, every
// other kind the default one; null while the project has none.
CRPrintSettings* pGetPrintSettings(CVogDoc& doc, int nKind);

// The PDF base name of a printing type: with bStore the text is written as
// the project's own name for the type and the text answers; otherwise the
// project's own name, else the language file's, else the type's key word,
// with "-n" when nNumber is above 0 and ".pdf" with bExtension.
CString sGetPdfName(const CVogDoc& doc, int nType, bool bStore, bool bExtension, const CString& sText, int nNumber);
// The spooler title of a printing type: the prefix and the base name, the
// folder macros replaced; one name, never a path.
CString sGetPrintTitle(CVogDoc& doc, int nType);

// The PDF printer driver of the design program's settings (name, driver,
// port separated by commas); empty when none is set.
CString sGetPdfPrinter();
// PDF output is always there: the program's own writer.
bool bHasPdfPrinter();
bool bIsPdfCreator();
bool bIsAcrobatPdfWriter();
bool bIsAcrobatDistiller();
// Drivers that show the file themselves.
bool bCanShowPdf();

// One begin or end of a PDF run of a printout.
class CRPDFHandler {
 public:
  CRPDFHandler(CVogDoc& doc, CRPrintSettings& settings);
  virtual ~CRPDFHandler() = default;
  CRPDFHandler(const CRPDFHandler&) = delete;
  CRPDFHandler& operator=(const CRPDFHandler&) = delete;

  // Makes the target file the application's printer; false when no target.
  virtual bool bBeforePrint();
  // Puts the printer back; false, with a warning, when the file was not written.
  virtual bool bAfterPrint();

  // The target of the printout index (printing type - 1), numbered with the
  // settings' file number in a series, its folder made.
  void vPreparePath();
  void vSetPrintoutIndex(int n) { m_nPrintoutIndex = n; }
  const CString& sGetTarget() const { return m_sTarget; }
  const CString& sGetPrinterName() const { return m_sPrinterName; }

 private:
  CVogDoc& m_doc;
  CRPrintSettings& m_settings;
  CString m_sPrinter;
  CString m_sPrinterName;
  int m_nPrintoutIndex = -1;
  CString m_sTarget;
};

CRPDFHandler* pCreatePdfHandler(CVogDoc& doc, CRPrintSettings& settings);

// Begins (bBegin) or ends the PDF run of a printout of index nIndex
// (printing type - 1): a printout prints its PDF pass only when begin
// answered true, and then calls end.
bool bPdfRun(CVogDoc& doc, CRPrintSettings& settings, bool bBegin, int nIndex);

// Prints a job titled after its printing type, on the printer, or (bViaPdf)
// as that type's PDF run with the print settings of its kind; true when it
// printed and, for a PDF run, the file was written. The PDF run ends also
// after a failed print, so the next printout prints on the printer.
bool bRunPrinterJob(CGPrinterJob& job, CVogDoc& doc, int nPrintKind, int nPrintingType, bool bViaPdf);

// Prints the job into the PDF file sTarget (its folder made, an old file of
// the name removed first), the application's printer turned to nOrientation
// for the run (0 keeps its orientation) and given back afterwards; true when
// the job printed and the file holds something.
bool bPrintJobToPdfFile(CGPrinterJob& job, const CString& sTarget, short nOrientation = 0);
