// The export page of the calculation sheet: the quote handed to the design
// program for the chosen trusses, the documents to open afterwards, and the
// automatic export when the project is saved (with, for UK codes, the
// pricing program started on it).
#pragma once

#include "dialogs/quote/calc_sheet.h"
#include "platform/string_ids.h"
#include "printing/quote/quote_export.h"

class CRBrowseBtn;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

inline constexpr UINT kIdsCalcExeCaption = 63080;
inline constexpr UINT kIdsCalcExeTexts = 63090;
// The numbered setting that keeps the files to open.
inline constexpr short kSettingQuoteFilesType = 7;
inline constexpr short kSettingQuoteFilesNumber = 72;
// Filters of the two browse buttons: any documents to open, and programs.
inline constexpr UINT kIdsQuoteFilesFilter = 63125;
inline constexpr UINT kIdsQuoteProgramFilter = IDS_POSTPROC_FILTER;

class CRCalcExe : public CRCalcPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 283;
  static constexpr int kIdFiles = 1238;
  static constexpr int kIdBrowseFiles = 1249;
  static constexpr int kIdAutoExport = 1575;
  static constexpr int kIdAutoRun = 1704;
  static constexpr int kIdAutoRunPath = 1706;
  static constexpr int kIdBrowseAutoRun = 1705;
  static constexpr int kIdAll = 1028;
  static constexpr int kIdVisible = 1029;
  static constexpr int kIdSelected = 1030;
  static constexpr int kIdPieces = 1257;
  static constexpr int kIdExport = 1239;

  explicit CRCalcExe(CRCalcSheet& sheet);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void vSetupColumns() override {}
  void vUpdateAutoRun();
  // The export button: false with the reason shown when the quote could not be written.
  bool bExport();
  // The shell's part of the export; the program's shell unless one is given.

 private:
  QLineEdit* m_pFiles;
  CRBrowseBtn* m_pBrowseFiles;
  QCheckBox* m_pAutoExport;
  QCheckBox* m_pAutoRun;
  QLabel* m_pAutoRunLabel;
  QLineEdit* m_pAutoRunPath;
  CRBrowseBtn* m_pBrowseAutoRun;
  QRadioButton* m_pScope[3];
  QCheckBox* m_pPieces;
  QPushButton* m_pExport;
  bool m_bAutoExportAtStart = false;
};

// The program's shell of the export (the design program's window, opening
// documents, the active window's layers), installed by the program's root.
class CRQuoteShellServices {
 public:
  static constexpr const char* kServiceName = "quotation <- shell";
  virtual ~CRQuoteShellServices() = default;
  virtual CRQuoteExportShell& Shell() = 0;
};
