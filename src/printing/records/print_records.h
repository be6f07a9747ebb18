// The project's print records: the print set-up (CRPrint: page-frame
// templates, print key, the plan layout's drawing scale), the print settings
// of each printout kind (CRPrintSettings: paper orientation and size), and the
// rows of the print wizard (CRPrintingType in CRPrintingTypeAr).
#pragma once

#include <vector>

#include "model/version_gates.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

// The print set-up stores the list of frame templates (before: one name).
inline constexpr int kVerPrintFrameList = 162;
// The print set-up stores its automatic-scaling switch.
inline constexpr int kVerPrintAutoScale = 244;
// Drawing scales are stored as reals (before: 16- or 32-bit integers).
inline constexpr int kVerRealScales = 326;
// Printing types store paper and orientation.
inline constexpr int kVerPrintingTypePaper = 410;
// Printing types store a drawing scale.
inline constexpr int kVerPrintingTypeScale = 439;

class CRPrint : public CObject {
  DECLARE_SERIAL(CRPrint)

 public:
  static constexpr int kKinds = 5;

  // Frame templates empty but kind 1 "frame01.sec"; logo and kind flags from
  // the workstation settings; fixed scale 100, automatic scaling on.
  CRPrint();
  CRPrint(const CRPrint&) = default;
  CRPrint& operator=(const CRPrint&) = default;

  // 0 to 4 for kinds 0 to 4, -1 for others.
  static int nKindIndex(int nKind);
  CString sGetFrameFile(int nKind) const;
  void vSetFrameFile(int nKind, const CString& sName);
  int nGetKindValue(int nKind) const;
  int nSetKindValue(int nKind, int nValue);
  CString sGetLogoFile() const { return m_sLogoFile; }
  void vSetLogoFile(const CString& s) { m_sLogoFile = s; }
  CString sGetPrintKey() const { return m_sPrintKey; }
  void vSetPrintKey(const CString& s) { m_sPrintKey = s; }
  // Fixed scale 100, automatic scaling on, no automatic scale found.
  void vResetScale();
  // The automatic scale when automatic scaling is on and one was found, else the fixed scale.
  double dGetScale() const;
  // A new project's defaults: the scale value 100.
  void vSetDocDefaults() { m_dFixedScale = 100.0; }

  // Before 162 the kind-0 template name; the print key; the fixed scale (a
  // real from 326, before a 16-bit integer); from 162 a count and the names
  // of kinds 0 to 3; from 244 the automatic-scaling switch.
  void Serialize(CArchive& ar) override;

  CString m_asFrameFile[kKinds];
  CString m_sLogoFile;  // not stored
  CString m_sPrintKey;
  int m_anKindValue[kKinds] = {0, 0, 0, 0, 0};  // not stored
  double m_dFixedScale = 100.0;
  int m_bAutoScale = 1;
  double m_dAutoScale = 0;     // not stored
  int m_bAutoScaleFound = 0;   // not stored
  int m_bNewDocAutoScale = 0;  // set by a file older than 244; not stored
};

// One printout kind's paper: orientation (1 portrait, 2 landscape, 0 keep
// the printer's) and paper size (0 keep the printer's), and its PDF state.
class CRPrintSettings : public CObject {
  DECLARE_SERIAL(CRPrintSettings)

 public:
  CRPrintSettings() = default;
  CRPrintSettings(const CRPrintSettings&) = default;
  CRPrintSettings& operator=(const CRPrintSettings&) = default;

  // Orientation and paper of the application's printer into the record.
  virtual void vReadPrinter();
  // The record's orientation and paper (when not 0) and copies (when 0 or
  // more) into the application's printer.
  virtual void vApplyToPrinter() const;
  // PDF series on or off; on restarts the file number at 1. False when the
  // program has no PDF output.
  virtual bool bSetPdf(bool bOn);
  virtual bool bPdfRunActive() const { return m_bPdfRun; }
  virtual bool bPdfSeries() const { return m_bPdfRun && m_bPdfSeries; }
  virtual short nGetFileNumber() const { return m_nFileNumber; }
  virtual void vSetFileNumber(short n) { m_nFileNumber = n; }
  virtual void vNextFileNumber() { ++m_nFileNumber; }
  void vSetCopies(int n) { m_nCopies = n; }
  void vSetPageList(const std::vector<UINT>& pages) { m_aPages = pages; }
  void vClearPageList() { m_aPages.clear(); }

  // The orientation; the paper size from 400 on.
  void Serialize(CArchive& ar) override;

  bool m_bPdfRun = false;
  short m_nOrientation = 0;
  short m_nPaperSize = 0;
  bool m_bPdfSeries = false;
  short m_nFileNumber = 1;
  int m_nCopies = -1;  // -1: keep the printer's
  std::vector<UINT> m_aPages;
};

// One row of the print wizard.
class CRPrintingType {
 public:
  // The type, paper and PDF flags (a byte each), copies, paper and
  // orientation (410 on), scale (439 on).
  void Serialize(CArchive& ar);

  int m_nType = -1;
  bool m_bPaper = false;
  bool m_bPdf = false;
  short m_nCopies = 1;  // 1 to 10
  short m_nPaper = 9;   // A4
  short m_nOrientation = 2;
  double m_dScale = -1;  // above 0: the plan layout's scale for the run
};

// The printing types of the printouts (their PDF names, titles and wizard rows).
inline constexpr int kPrintingTypeLayout = 1;
inline constexpr int kPrintingTypeGrid = 2;
inline constexpr int kPrintingType3D = 3;
inline constexpr int kPrintingTypeCutBill = 4;
inline constexpr int kPrintingTypeProduction = 5;
inline constexpr int kPrintingTypeProductionValleys = 6;
inline constexpr int kPrintingTypeTrusses = 7;
inline constexpr int kPrintingTypeCassettes = 8;
inline constexpr int kPrintingTypeTrussesViewer = 9;

// The key word of a printing type (PDF file names, INI keys); empty when it has none.
CString sGetPrintingTypeKey(int nType);

class CRPrintRunner;

class CRPrintingTypeAr : public CObject {
  DECLARE_SERIAL(CRPrintingTypeAr)

 public:
  CRPrintingTypeAr() = default;
  CRPrintingTypeAr(const CRPrintingTypeAr&) = default;
  CRPrintingTypeAr& operator=(const CRPrintingTypeAr&) = default;

  int GetSize() const { return static_cast<int>(m_aTypes.size()); }
  CRPrintingType& operator[](int i) { return m_aTypes.at(static_cast<size_t>(i)); }
  const CRPrintingType& operator[](int i) const { return m_aTypes.at(static_cast<size_t>(i)); }
  void Add(const CRPrintingType& t) { m_aTypes.push_back(t); }
  void RemoveAll() { m_aTypes.clear(); }
  // The first row of the type, -1 when none.
  int nFind(int nType) const;

  // Nothing below 400; then a 32-bit count and each row. Reading empties first.
  void Serialize(CArchive& ar) override;

  // A run of the print wizard kept in this list: the rows of the types that
  // print on paper or as PDF, run in order by the runner (print_run.h);
  // bit 1 of the run flags opens the PDF folder at the end.
  void vStartRun(const CRPrintingTypeAr& types, int nRunFlags, CRPrintRunner& runner);
  // Runs the rows left, then the run's final actions.
  void vRunNext();

  std::vector<CRPrintingType> m_aTypes;
  // The run: the row being run (-1 before the first), the show flag, the
  // runner, and the types whose printout failed.
  int m_nRunRow = -1;
  bool m_bRunShowPdf = false;
  CRPrintRunner* m_pRunner = nullptr;
  std::vector<int> m_aFailedTypes;
};
