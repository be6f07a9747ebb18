/*
 * Works out the name and path of a printout's PDF, points the application's printer at that file
 * for one run and checks what was written. bRunPrinterJob brackets the print with two bPdfRun
 * calls, begin before and end after, also when the print failed. The two calls share no handler,
 * only the document, the print settings and the printer's m_sPdfFile, so each works out the target
 * path anew. bPrintJobToPdfFile bypasses the handlers and takes a finished path.
 */
#include "printing/records/pdf_output.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer_job.h"
#include "printing/records/print_records.h"
#include "util/kbwenv.h"

namespace {

// The printout kinds with print settings of their own.
constexpr int kFirstOwnSettingsKind = 1;
constexpr int kLastOwnSettingsKind = 4;

// Lower case because Find is case-sensitive: the driver names searched for below have to be
// written in lower case too.
CString sLowerPdfPrinter() {
  CString s = sGetPdfPrinter();
  s.MakeLower();
  return s;
}

// Without a print record the section is the bare "PDF_", so such projects share one set of stored
// names.
CString sPrintKeySection(const CVogDoc& doc) {
  const CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  return CString("PDF_") + (pPrint ? pPrint->sGetPrintKey() : CString());
}

// The paper code of the print settings of a printing type's kind.
int nPaperOfType(CVogDoc& doc, int nType) {
  // Types 1 to 3 use kinds 0 to 2, type 8 uses kind 3 and the rest kind 0: type 3 takes the paper
  // of kind 2.
  int nKind = 0;
  if (nType == 1 || nType == 2 || nType == 3) nKind = nType - 1;
  if (nType == 8) nKind = 3;
  const CRPrintSettings* p = pGetPrintSettings(doc, nKind);
  return p ? p->m_nPaperSize : 0;
}

// A missing file and an empty one both give 0, so one comparison covers both.
std::uintmax_t nFileSize(const CString& sPath) {
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(std::filesystem::path(sNativePath(sPath).c_str()), ec);
  return ec ? 0 : n;
}

}  // namespace

CRPrintSettings* pGetPrintSettings(CVogDoc& doc, int nKind) {
  // Keeps the index within 0 to 4 whatever the caller passes; kind 7 or -1 lands on slot 0.
  const int i = nKind >= kFirstOwnSettingsKind && nKind <= kLastOwnSettingsKind ? nKind : 0;
  return doc.m_pData->m_PrintSettings[i].pAs<CRPrintSettings>();
}

CString sGetPdfName(const CVogDoc& doc, int nType, bool bStore, bool bExtension, const CString& sText, int nNumber) {
  const CString k = sGetPrintingTypeKey(nType);
  const CString sSection = sPrintKeySection(doc);
  const CString sIni = sGetProgramIni();
  if (bStore) {
    // A type without a key word has no entry to write to, yet the text is still returned.
    if (!k.IsEmpty()) bWriteIniString(sSection.c_str(), k.c_str(), sText.c_str(), sIni.c_str());
    return sText;
  }
  CString name;
  if (!k.IsEmpty()) {
    // The language file's name, or else the key itself, becomes the default for the project's
    // look-up, which therefore wins when it is set.
    const CString d = sGetIniString("PDF", k.c_str(), k.c_str(), doc.sGetLanguageFilePath().c_str());
    name = sGetIniString(sSection.c_str(), k.c_str(), d.c_str(), sIni.c_str());
  }
  // Number 3 turns "Plan" into "Plan-3"; 0 and -1 add nothing. The extension has to come after the
  // number.
  if (nNumber > 0) name += CString::Formatted("-%i", nNumber);
  if (bExtension) name += ".pdf";
  return name;
}

CString sGetPrintTitle(CVogDoc& doc, int nType) {
  const CString sIni = sGetProgramIni();
  const CString prefix = sGetIniString("PDF", "Prefix", "", sIni.c_str()).Left(255);
  const CString name = sGetPdfName(doc, nType, false, false, CString(), 0);
  if (name.IsEmpty() && prefix.IsEmpty()) return doc.sGetProjectName();
  // The file part of a PDF path is the title: the same replacements, one name.
  const CString path =
      sExpandPdfPath("", prefix, name, doc.sGetProjectName(), doc.sGetProjectDir(), nPaperOfType(doc, nType), true);
  // Cuts the first character and the last four, so the expansion has to give a leading separator
  // and the extension: "\Plan.pdf" becomes "Plan".
  CString title = path.Mid(1);
  return title.Left(title.GetLength() - 4);
}

CString sGetPdfPrinter() { return sGetIniString("PRINTER", "PDFPrinter", "", sGetKbwIniFile(FALSE).c_str()); }

bool bHasPdfPrinter() { return true; }
bool bIsPdfCreator() { return sLowerPdfPrinter().Find("pdfcreator") >= 0; }
bool bIsAcrobatPdfWriter() { return sLowerPdfPrinter().Find("acrobat pdfwriter") >= 0; }
bool bIsAcrobatDistiller() { return sLowerPdfPrinter().Find("acrobat distiller") >= 0; }
bool bCanShowPdf() { return bIsPdfCreator() || bIsAcrobatPdfWriter(); }

CRPDFHandler::CRPDFHandler(CVogDoc& doc, CRPrintSettings& settings)
    : m_doc(doc), m_settings(settings), m_sPrinter(sGetPdfPrinter()) {
  if (bIsPdfCreator())
    m_sPrinterName = "PDFCreator";
  else if (bIsAcrobatPdfWriter())
    m_sPrinterName = "Acrobat PDFWriter";
  else if (bIsAcrobatDistiller())
    m_sPrinterName = "Acrobat Distiller";
}

void CRPDFHandler::vPreparePath() {
  if (m_nPrintoutIndex < 0) return;
  // Outside a series -1 is passed, which sGetPdfName treats as no number.
  const int nNumber = m_settings.bPdfSeries() ? m_settings.nGetFileNumber() : -1;
  m_sTarget = m_doc.sGetPdfPath(static_cast<short>(m_nPrintoutIndex), nNumber, m_settings.m_nPaperSize,
                                m_settings.m_nPaperSize != 0);
  // ReverseFind gives -1 without a separator and 0 for one at the very start; neither leaves a
  // folder to create.
  const int nSlash = m_sTarget.ReverseFind('\\');
  if (nSlash > 0) vCreateFolderPath(m_sTarget.Left(nSlash));
}

bool CRPDFHandler::bBeforePrint() {
  // A printing type without a file name gives the folder: nothing to write to.
  if (m_sTarget.IsEmpty() || m_sTarget.Right(4).CompareNoCase(".pdf") != 0) return false;
  std::error_code ec;
  // An old file left here would let bAfterPrint take it for the output of a print that wrote
  // nothing.
  std::filesystem::remove(std::filesystem::path(sNativePath(m_sTarget).c_str()), ec);
  AppPrinter().m_sPdfFile = sNativePath(m_sTarget);
  return true;
}

bool CRPDFHandler::bAfterPrint() {
  // Cleared before any return, so that a failed run does not send the next printout into this
  // file.
  AppPrinter().m_sPdfFile.Empty();
  if (m_sTarget.IsEmpty()) return false;
  if (nFileSize(m_sTarget) > 0) return true;
  nMessageBoxText(CString::Formatted("Unable to find and PDF output file '%s'.", m_sTarget.c_str()),
                  MB_OK | MB_ICONWARNING);
  return false;
}

// The caller owns the handler; bPdfRun holds it in a unique_ptr.
CRPDFHandler* pCreatePdfHandler(CVogDoc& doc, CRPrintSettings& settings) { return new CRPDFHandler(doc, settings); }

bool bPdfRun(CVogDoc& doc, CRPrintSettings& settings, bool bBegin, int nIndex) {
  if (!bHasPdfPrinter()) return false;
  // The flag is set before the handler exists and stays set only between a successful begin and
  // its end; a failed begin clears it again below.
  if (bBegin) settings.m_bPdfRun = true;
  std::unique_ptr<CRPDFHandler> pHandler(pCreatePdfHandler(doc, settings));
  pHandler->vSetPrintoutIndex(nIndex);
  // The end call reads the paper size and file number again, so they must not change during the
  // run, or the check looks for a different file.
  pHandler->vPreparePath();
  const bool bOk = bBegin ? pHandler->bBeforePrint() : pHandler->bAfterPrint();
  if (!bBegin || !bOk) settings.m_bPdfRun = false;
  return bOk;
}

bool bRunPrinterJob(CGPrinterJob& job, CVogDoc& doc, int nPrintKind, int nPrintingType, bool bViaPdf) {
  job.vSetTitle(sGetPrintTitle(doc, nPrintingType));
  if (!bViaPdf) {
    job.vDoPrint();
    return job.bLastRunPrinted();
  }
  CRPrintSettings* pSettings = pGetPrintSettings(doc, nPrintKind);
  // The index is the type less one: type 0 gives -1, vPreparePath then leaves the target empty and
  // begin answers false without printing.
  if (!pSettings || !bPdfRun(doc, *pSettings, true, nPrintingType - 1)) return false;
  job.vDoPrint();
  const bool bPrinted = job.bLastRunPrinted();
  // Kept out of the return expression, where a failed print would short-circuit it and leave the
  // PDF file set on the printer.
  const bool bWritten = bPdfRun(doc, *pSettings, false, nPrintingType - 1);
  return bPrinted && bWritten;
}

bool bPrintJobToPdfFile(CGPrinterJob& job, const CString& sTarget, short nOrientation) {
  const int nSlash = std::max(sTarget.ReverseFind('\\'), sTarget.ReverseFind('/'));
  if (nSlash > 0) vCreateFolderPath(sTarget.Left(nSlash));
  const std::filesystem::path file(sNativePath(sTarget).c_str());
  std::error_code ec;
  std::filesystem::remove(file, ec);
  CGAppPrinter& printer = AppPrinter();
  // Saved and put back rather than cleared, so a target that was already set survives this job.
  const CString sOldFile = printer.m_sPdfFile;
  const short nOldOrientation = printer.m_nOrientation;
  printer.m_sPdfFile = sNativePath(sTarget);
  if (nOrientation != 0) printer.m_nOrientation = nOrientation;
  job.vDoPrint();
  printer.m_sPdfFile = sOldFile;
  printer.m_nOrientation = nOldOrientation;
  // On failure file_size returns the largest value, which passes the test above 0; ec, tested
  // after the call, catches that case.
  return job.bLastRunPrinted() && std::filesystem::file_size(file, ec) > 0 && !ec;
}
