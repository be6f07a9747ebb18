/*
 * Reads and writes the print set-up, the printer settings and the print wizard's rows, and drives
 * a wizard run. Each Serialize takes both directions and asks the archive for its version, so the
 * order of its statements is the file format. A run begins in vStartRun, which copies the rows
 * that print into its own list, and goes on in vRunNext, which hands them one by one to a
 * CRPrintRunner and then calls the closing actions.
 */
#include "printing/records/print_records.h"

#include <algorithm>
#include <cmath>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/printer_job.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_run.h"

IMPLEMENT_SERIAL(CRPrint, CObject, 1)
IMPLEMENT_SERIAL(CRPrintSettings, CObject, 1)
IMPLEMENT_SERIAL(CRPrintingTypeAr, CObject, 1)

IMPLEMENT_DOC_RECORD(CRPrintingTypeAr, pGetPrintingTypeAr, m_pData->m_PrintingTypes)

double CVogDoc::dGetPrintValue() {
  // The fixed scale, even when an automatic one is in force; dGetScale makes that choice. Without
  // a print record the answer is 100, the value a new record starts with.
  const CRPrint* pPrint = m_pData->m_Print.pAs<CRPrint>();
  return pPrint ? pPrint->m_dFixedScale : 100.0;
}

namespace {

// Workstation settings (type 1) of the print set-up.
constexpr short kSettingLogo = 10;
constexpr short kSettingKindValue[3][2] = {{0, 11}, {1, 14}, {3, 17}};  // kind, setting number
// Frame templates stored in the list: kinds 0 to 3.
constexpr int kStoredFrames = 4;

// A flag takes one byte in the archive. Any non-zero byte loads as true and is written back as 1.
void vStoreOrLoadByte(CArchive& ar, bool& b) {
  BYTE n = b ? 1 : 0;
  vStoreOrLoad(ar, n);
  b = n != 0;
}

}  // namespace

// ---------------------------------------------------------------- CRPrintSettings

void CRPrintSettings::vReadPrinter() {
  m_nOrientation = AppPrinter().m_nOrientation;
  m_nPaperSize = AppPrinter().m_nPaper;
}

// Values that mean "keep" are skipped one by one: orientation 2, paper 0 and copies -1 change the
// orientation alone.
void CRPrintSettings::vApplyToPrinter() const {
  CGAppPrinter& app = AppPrinter();
  if (m_nOrientation != 0) app.m_nOrientation = m_nOrientation;
  if (m_nPaperSize != 0) app.m_nPaper = m_nPaperSize;
  if (m_nCopies >= 0) app.m_nCopies = m_nCopies;
}

// On failure neither field changes. Switching off leaves the file number where it was, and
// bPdfSeries still answers false until m_bPdfRun is set as well.
bool CRPrintSettings::bSetPdf(bool bOn) {
  if (!bHasPdfPrinter()) return false;
  m_bPdfSeries = bOn;
  if (bOn) m_nFileNumber = 1;
  return true;
}

// ---------------------------------------------------------------- CRPrint

CRPrint::CRPrint() {
  m_asFrameFile[1] = "frame01.sec";
  // Kind 3 starts as a copy of kind 0, the same rule Serialize follows for files without a name
  // for kind 3.
  m_asFrameFile[3] = m_asFrameFile[0];
  vGetSettingString(1, kSettingLogo, m_sLogoFile);
  // Kinds 2 and 4 have no row in the table and keep the 0 of their initializer.
  for (const auto& [nKind, nSetting] : kSettingKindValue) m_anKindValue[nKind] = nGetSetting(1, nSetting);
}

int CRPrint::nKindIndex(int nKind) { return nKind >= 0 && nKind < kKinds ? nKind : -1; }

CString CRPrint::sGetFrameFile(int nKind) const {
  const int i = nKindIndex(nKind);
  return i < 0 ? CString() : m_asFrameFile[i];
}

void CRPrint::vSetFrameFile(int nKind, const CString& sName) {
  if (const int i = nKindIndex(nKind); i >= 0) m_asFrameFile[i] = sName;
}

int CRPrint::nGetKindValue(int nKind) const {
  const int i = nKindIndex(nKind);
  return i < 0 ? 0 : m_anKindValue[i];
}

// Returns the index written, or -1 when the kind is outside 0 to 4 and nothing was stored.
int CRPrint::nSetKindValue(int nKind, int nValue) {
  const int i = nKindIndex(nKind);
  if (i >= 0) m_anKindValue[i] = nValue;
  return i;
}

// m_dAutoScale may keep its old value: dGetScale does not read it while the found flag is 0.
void CRPrint::vResetScale() {
  m_dFixedScale = 100.0;
  m_bAutoScale = 1;
  m_bAutoScaleFound = 0;
}

double CRPrint::dGetScale() const { return m_bAutoScale && m_bAutoScaleFound ? m_dAutoScale : m_dFixedScale; }

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRPrint::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  // The single name stands before the print key, whereas the later list follows the scale, so the
  // two gates cannot be merged.
  if (v < kVerPrintFrameList) vStoreOrLoad(ar, m_asFrameFile[0]);
  vStoreOrLoad(ar, m_sPrintKey);
  if (v >= kVerRealScales) {
    vStoreOrLoad(ar, m_dFixedScale);
  } else if (ar.IsStoring()) {
    // The old format holds whole numbers from 0 to 65535: 99.6 is written as 100, 70000 as 65535
    // and a negative scale as 0.
    ar << static_cast<WORD>(std::clamp(std::lround(m_dFixedScale), 0L, 0xFFFFL));
  } else {
    WORD n = 0;
    ar >> n;
    m_dFixedScale = n;
  }
  if (v >= kVerPrintFrameList) {
    if (ar.IsStoring()) {
      ar.WriteCount(kStoredFrames);
      for (int i = 0; i < kStoredFrames; ++i) ar << m_asFrameFile[i];
    } else {
      const ULONGLONG n = ar.ReadCount();
      ar.CheckCount(n, 1);
      for (ULONGLONG i = 0; i < n; ++i) {
        CString s;
        ar >> s;
        // Names past the fourth are still read, so that the archive stands at the next field, and
        // then dropped.
        if (i < kStoredFrames) m_asFrameFile[i] = s;
      }
      if (n < kStoredFrames) m_asFrameFile[3] = m_asFrameFile[0];
    }
  } else if (ar.IsLoading()) {
    m_asFrameFile[3] = m_asFrameFile[0];
  }
  if (v >= kVerPrintAutoScale) {
    vStoreOrLoad(ar, m_bAutoScale);
  } else if (ar.IsLoading()) {
    // Files without the switch load with automatic scaling off, which keeps their stored fixed
    // scale in force.
    m_bAutoScale = 0;
    m_bNewDocAutoScale = 1;
  }
}

// ---------------------------------------------------------------- CRPrintSettings

void CRPrintSettings::Serialize(CArchive& ar) {
  vStoreOrLoad(ar, m_nOrientation);
  if (ar.nGetVersion() >= kVerPrintingTypes) vStoreOrLoad(ar, m_nPaperSize);
}

// ---------------------------------------------------------------- printing types

void CRPrintingType::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  vStoreOrLoad(ar, m_nType);
  vStoreOrLoadByte(ar, m_bPaper);
  vStoreOrLoadByte(ar, m_bPdf);
  vStoreOrLoad(ar, m_nCopies);
  // Fields behind a gate keep their defaults on loading. A row of version 420 brings its paper and
  // orientation, while its scale stays -1.
  if (v >= kVerPrintingTypePaper) {
    vStoreOrLoad(ar, m_nPaper);
    vStoreOrLoad(ar, m_nOrientation);
  }
  if (v >= kVerPrintingTypeScale) vStoreOrLoad(ar, m_dScale);
}

CString sGetPrintingTypeKey(int nType) {
  switch (nType) {
    case 1:
      return "Layout";
    case 2:
      return "Plm";
    case 3:
      return "3D";
    case 4:
      return "BatchedCutting";
    case 5:
      return "BatchedProd";
    case 6:
      return "BatchedProdValleys";
    case 8:
      return "Cassettes";
    case 10:
      return "BatchedPicklist";
    default:
      return CString();
  }
}

int CRPrintingTypeAr::nFind(int nType) const {
  for (int i = 0; i < GetSize(); ++i)
    if (m_aTypes[static_cast<size_t>(i)].m_nType == nType) return i;
  return -1;
}

void CRPrintingTypeAr::Serialize(CArchive& ar) {
  if (ar.nGetVersion() < kVerPrintingTypes) return;
  if (ar.IsStoring()) {
    ar << GetSize();
    for (CRPrintingType& t : m_aTypes) t.Serialize(ar);
    return;
  }
  int n = 0;
  ar >> n;
  // Has to come before the cast below, which would turn -1 into a huge unsigned count.
  if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRPrintingTypeAr: %d rows", n));
  // A row is at least its type, two flags and the copies.
  ar.CheckCount(static_cast<ULONGLONG>(n), 8);
  m_aTypes.assign(static_cast<size_t>(n), CRPrintingType());
  for (CRPrintingType& t : m_aTypes) t.Serialize(ar);
}

// The list passed in must not be this one, since the own rows are emptied before it is read. The
// runner is kept by pointer and has to live until the run has ended.
void CRPrintingTypeAr::vStartRun(const CRPrintingTypeAr& types, int nRunFlags, CRPrintRunner& runner) {
  m_bRunShowPdf = (nRunFlags & 1) != 0;
  m_pRunner = &runner;
  m_aFailedTypes.clear();
  RemoveAll();
  bool bPaper = false;
  for (const CRPrintingType& t : types.m_aTypes)
    if (t.m_bPaper || t.m_bPdf) {
      Add(t);
      bPaper = bPaper || t.m_bPaper;
    }
  // vRunNext increments before it looks, so -1 makes row 0 the first.
  m_nRunRow = -1;
  // Paper goes to the system's printer, not to a PDF file left from before.
  if (bPaper && runner.bPrinterIsPdf()) runner.vResetPrinter();
  vRunNext();
}

void CRPrintingTypeAr::vRunNext() {
  if (!m_pRunner) return;
  CRPrintRunner& runner = *m_pRunner;
  // Every printout of this program has ended when its call returns, so the
  // run goes on at once.
  while (++m_nRunRow < GetSize()) {
    const CRPrintingType& row = (*this)[m_nRunRow];
    // A failed row does not stop the run; its type is noted and the next row follows.
    if (!runner.bRunPrintingType(row, m_bRunShowPdf)) m_aFailedTypes.push_back(row.m_nType);
  }
  if (!m_aFailedTypes.empty()) runner.vReportFailed(m_aFailedTypes);
  if (m_bRunShowPdf) runner.vShowPdf();
  runner.vRunPostProcessing();
  // With the runner gone, a further call returns at once and the closing actions are not repeated.
  m_pRunner = nullptr;
}
