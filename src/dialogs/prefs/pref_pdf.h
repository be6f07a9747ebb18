// Three pages of the program preference sheet over output settings of the
// workstation, kept in the program INI; none of them changes the project.
//
// CRPrefPDF: the PDF output folders and name prefixes, whether the plan
//   view's and the 3-D view's print commands print to PDF, and the PDF name
//   patterns of the layout and 3-D printing types for the project's print
//   language (the printing page tells it when the language changes).
// CRPrefPrnWizMisc: the folder and name of the viewer package written for a
//   project.
// CRPrefPrnPostProc: the command lines run after the print wizard and the
//   production printout, each with a button to browse for the program.
//
// Each writes the INI only in its OK.
#pragma once

#include <functional>

#include "platform/string_ids.h"
#include "widgets/prop_sheet.h"

class CGSpread;
class CVogDoc;
class QCheckBox;
class QLineEdit;
class QPushButton;

enum : UINT {
  IDS_PREF_PDF_CAPTION = 60538,
  IDS_PREF_PDF_LABELS = 60539,
  IDS_PREF_WIZMISC_CAPTION = 60540,
  IDS_PREF_WIZMISC_LABELS = 60541,
  IDS_PREF_POSTPROC_CAPTION = 60542,
  IDS_PREF_POSTPROC_LABELS = 60543,
  IDS_PDF_TABLE_HEADERS = 62069,
};

class CRPrefPDF : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 525;
  static constexpr int kIdTable = 1033;
  static constexpr int kIdOutputPath = 1238;
  static constexpr int kIdViewerPath = 2111;
  static constexpr int kIdPrefix = 2011;
  static constexpr int kIdPrefixCfg1 = 2012;
  static constexpr int kIdPrefixCfg2 = 2013;
  static constexpr int kIdPrintToPdf = 1540;
  static constexpr int kId3DToPdf = 2015;

  explicit CRPrefPDF(CVogDoc& doc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vSetupTable();
  // The table's rows from the patterns of the project's print language.
  void vRefreshNames();
  // The printing page chose another language: a page already set up shows its patterns.
  void vOnLanguageChanged();

  QLineEdit* m_pOutputPath;
  QLineEdit* m_pViewerPath;
  QLineEdit* m_pPrefix;
  QLineEdit* m_pPrefixCfg1;
  QLineEdit* m_pPrefixCfg2;
  QCheckBox* m_pPrintToPdf;
  QCheckBox* m_p3DToPdf;
  CGSpread* m_pTable;
  bool m_bSetUp = false;

 private:
  CVogDoc& m_doc;
};

class CRPrefPrnWizMisc : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3104;
  static constexpr int kIdOutputPath = 1238;
  static constexpr int kIdOutputFile = 2102;

  CRPrefPrnWizMisc();

  BOOL OnInitDialog() override;
  void OnOK() override;

  QLineEdit* m_pOutputPath;
  QLineEdit* m_pOutputFile;

 private:
  bool m_bInitialised = false;
};

class CRPrefPrnPostProc : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3122;
  static constexpr int kIdWizardCmd = 2190;
  static constexpr int kIdProdCmd = 2191;
  static constexpr int kIdBrowseWizard = 1249;
  static constexpr int kIdBrowseProd = 1705;

  CRPrefPrnPostProc();

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The field of that id becomes the chosen program, in double quotes; the
  // arguments it had are dropped. Cancelled: the field stays.
  void vBrowseCommand(int nFieldId);
  // The program's path from a start text; the file dialog unless a test puts its answer here.
  std::function<bool(const CString& sStart, CString& sChosen)> m_chooseProgram;
  // The project of the sheet: its folder is the file dialog's project place.
  const CVogDoc* m_pProject = nullptr;

  QLineEdit* m_pWizardCmd;
  QLineEdit* m_pProdCmd;

 private:
  bool m_bInitialised = false;
};
