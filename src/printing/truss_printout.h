// The truss printout: truss drawings of the project on paper, as a PDF file,
// or both. A sheet of two pages: the ordering page (CRPrintTrussOrdering, also
// the print wizard's step "PrintTrusses"), whose tree (CRPrintTree) shows the
// trusses of the chosen scope grouped and in print order, each with the
// configuration of up to three columns and a collect flag per group; and the
// settings page (CRPrintTrussSettings) with the grouping and the job flags in
// [PrintTruss] of the program INI. OK stores the tree into the project's
// truss-printout record and, unless the sheet was left through its button
// 1422, prints the print list: one page per truss and configuration, drawn by
// this program through the print job.
#pragma once

#include <QTreeWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/printer_job.h"
#include "platform/tstring.h"
#include "printing/print_wizard_step.h"
#include "printing/records/truss_print_data.h"
#include "widgets/prop_sheet.h"

class CRPrintTrussOrdering;

// The caption of the truss printout sheet.
inline constexpr UINT kIdsTrussSheetCaption = 69201;
class CRChord;
class CRTruss;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QRadioButton;

// ------------------------------------------------------------ settings page

class CRPrintTrussSettings : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 526;
  static constexpr int kIdSepTypes = 1548;
  static constexpr int kIdSepFolders = 1703;
  static constexpr int kIdConfNames = 1632;
  static constexpr int kIdCollInfill = 1547;
  static constexpr int kIdGroupByType = 1026;  // then 1027 standard and other, 1028 no groups
  static constexpr int kIdCollectDefault = 1825;
  static constexpr int kIdCollectAllDefault = 2044;

  CRPrintTrussSettings();
  void vSetOrdering(CRPrintTrussOrdering* pOrdering) { m_pOrdering = pOrdering; }

  // From the page once it was shown, else from the program INI.
  bool bSepTypes() const;
  bool bSepFolders() const;
  bool bConfNames() const;
  bool bCollInfill() const;
  bool bCollectDefault() const;
  bool bCollectAllDefault() const;
  int nGrouping() const;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnGrouping();
  void OnSepTypes();
  void OnCollectDefault();
  void OnCollInfill();

 private:
  bool bBox(int nId, const char* pszKey, int nDefault) const;

  CRPrintTrussOrdering* m_pOrdering = nullptr;
  int m_nGrouping = -1;
  bool m_bShown = false;
  bool m_bChanged = false;
};

// ------------------------------------------------------------ the tree

class CRPrintTree : public QTreeWidget {
  Q_OBJECT

 public:
  enum ERowKind { kRowRoot = 0, kRowGroup = 1, kRowTruss = 2 };
  static constexpr int kColText = 0;
  static constexpr int kColConfig1 = 1;
  static constexpr int kColConfig2 = 2;
  static constexpr int kColViewer = 3;
  static constexpr int kColCollect = 4;

  explicit CRPrintTree(QWidget* pParent = nullptr);

  // The entry list of the truss-printout record's rule.
  void vLoadConfigNames(const CVogDoc* pDoc);
  const std::vector<CRConfigEntry>& ConfigEntries() const { return m_aConfigEntries; }

  QTreeWidgetItem* pInsertRoot(const CString& sText, bool bCollect);
  QTreeWidgetItem* pInsertGroup(QTreeWidgetItem* pParent, const CString& sText, bool bCollect);
  QTreeWidgetItem* pInsertTruss(QTreeWidgetItem* pParent, const CString& sMark);
  QTreeWidgetItem* pGetRoot() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }

  static ERowKind RowKind(const QTreeWidgetItem* pItem);
  static CString sRowText(const QTreeWidgetItem* pItem);
  static bool bCollected(const QTreeWidgetItem* pItem);
  static void vSetCollected(QTreeWidgetItem* pItem, bool bCollect);
  // A configuration cell: its entry; false for an empty cell (a group whose rows differ).
  static bool bGetEntry(const QTreeWidgetItem* pItem, int nCol, CRConfigEntry& entry);
  static void vSetEntry(QTreeWidgetItem* pItem, int nCol, const CRConfigEntry* pEntry);

  // Columns 1..3 of every row keyed by row text, and the truss rows' texts in tree order.
  void vGetConfigColumns(std::map<CString, CRConfigEntry> maps[3]) const;
  void vGetLeafMarks(CStringArray& marks) const;
  // Every row below the item gets the entry in the column.
  void vSetColumnBelow(QTreeWidgetItem* pItem, int nCol, const CRConfigEntry* pEntry);
  // A group row shows the column's entry when all its children show the same
  // text, else nothing; sub-groups are settled first.
  void vUpdateGroupColumn(QTreeWidgetItem* pItem, int nCol);
  // Hiding keeps the column's width for showing it again.
  void vShowColumn(int nCol, bool bShow);

 private:
  std::vector<CRConfigEntry> m_aConfigEntries;
  std::map<int, int> m_widths;
};

// ------------------------------------------------------------ ordering page

class CRPrintTrussOrdering : public CRPropPage, public CRPrintWizardStep {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 527;
  static constexpr int kIdTree = 4097;
  static constexpr int kIdAll = 1026;
  static constexpr int kIdShown = 1027;
  static constexpr int kIdSelected = 1028;
  static constexpr int kIdFloor = 1913;
  static constexpr int kIdFloorCombo = 1914;
  static constexpr int kIdPaper = 1455;
  static constexpr int kIdCopies = 2009;
  static constexpr int kIdPdf = 1545;
  static constexpr int kIdShowPdf = 2033;
  static constexpr int kIdSelectPrinter = 1665;
  static constexpr int kIdDualConfig = 2014;
  static constexpr int kIdViewer = 2110;
  static constexpr int kIdClearFolder = 1546;
  static constexpr int kIdDefaults = 1365;

  CRPrintTrussOrdering(CVogDoc& doc, CRPrintTrussData& data, CRPrintTrussSettings& settings);

  // The wizard's values (printing type 7: viewer 0, 9: viewer 1).
  virtual void vSetupStep(bool bPdf, bool bPaper, short nCopies, bool bShowPdf, BYTE nViewer);
  // The viewer value handed in outside the wizard.
  void vPresetViewer(BYTE nViewer);
  // The step's values and the viewer handed in outside the wizard: shown
  // as given, and the step stays the user's (its values are stored on OK,
  // the viewer box is not).
  void vPresetStep(bool bPdf, bool bPaper, short nCopies, bool bShowPdf, BYTE nViewer);

  CRPrintTree& Tree() { return *m_pTree; }
  void vFillTree(bool bDefaults);
  CString sBuildPrintList(QTreeWidgetItem* pRow, bool bReset, bool bParentCollected);
  void vUpdateColumns();
  // A configuration cell was chosen (what editing the cell does).
  void vOnCellEdited(QTreeWidgetItem* pItem, int nCol, const CRConfigEntry& entry);
  void OnTrussChoice();
  void OnPaper();
  void OnPdf();
  // The truss choice of the radio buttons, -1 for none.
  int nGetTrussChoice() const;
  bool bViewer() const;
  bool bPaperChecked() const;
  bool bPdfChecked() const;
  int nCopiesChosen() const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Set by the sheet: whether OK prints.
  bool m_bPrint = true;
  // The print list of the last OK that printed (empty when nothing printed).
  CString m_sLastList;
  // Whether the last print printed every page it was asked for.
  bool m_bLastPrintOk = true;

 private:
  void vInitTrussChoice();
  void vPrint();

  CVogDoc& m_doc;
  CRPrintTrussData& m_data;
  CRPrintTrussSettings& m_settings;
  CRPrintTree* m_pTree;
  short m_nLastChoice = -1;
  short m_nLastFloor = 0;
  BYTE m_nViewer = 0;
  BYTE m_bViewerPreset = 0;
  // The configuration pair last written into the print list.
  int m_nPairE = -1;
  int m_nPairF = -1;
};

// ------------------------------------------------------------ the sheet

class CRPrintTrussSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  CRPrintTrussSheet(CVogDoc& doc, CRPrintTrussData& data, const CString& sCaption, QWidget* pParent = nullptr);
  ~CRPrintTrussSheet() override;

  CRPrintTrussOrdering& Ordering() { return *m_pOrdering; }
  CRPrintTrussSettings& Settings() { return *m_pSettings; }
  bool bPrintFlag() const { return m_pOrdering->m_bPrint; }

  int DoModal() override;
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  std::unique_ptr<CRPrintTrussSettings> m_pSettings;
  std::unique_ptr<CRPrintTrussOrdering> m_pOrdering;
};

// ------------------------------------------------------------ the printout

// One page of the truss printout: a truss's design name and the configuration it prints with.
struct CRTrussPrintPage {
  CString sGroup;
  CString sDesignName;
  int nConfig = 0;
};

// The pages of a print list: its sections' designs in order, one page per
// configuration that is 0 or more (the second one only when given).
std::vector<CRTrussPrintPage> TrussPrintPages(const CString& sList);

class CRTrussPrintJob : public CGPrinterJob {
 public:
  CRTrussPrintJob(CVogDoc& doc, std::vector<CRTrussPrintPage> pages);
  ~CRTrussPrintJob() override;
  bool bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) override;
  void vPrintPage(CDC* pDC, CPrintInfo* pInfo) override;

 private:
  CVogDoc& m_doc;
  std::vector<CRTrussPrintPage> m_pages;
  // The configuration names, read once per run and not once per page.
  std::vector<CRConfigEntry> m_aConfigEntries;
  // The truss of each page (null: none), looked up once per run.
  std::vector<CRTruss*> m_pageTrusses;
  // The members of the design file the last page drew, with the file and the
  // chamfer side they were read with: a design printed with two
  // configurations takes two pages in a row, and its file is read once.
  // Only the last file's are held, so a run of many pages stays small.
  CString m_sHeldKbi;
  int m_nHeldChamfer = 0;
  std::vector<std::unique_ptr<CRChord>> m_heldMembers;
  // The stand-in truss that reads the design files of a run.
  std::unique_ptr<CRTruss> m_pReader;
  // The catalogue's texts of the pages, taken once per run.
  CString m_sMarkFormat;
  CString m_sConfigFormat;
  CString m_sNoDrawing;
};

// The truss printout's PDF file: the project's PDF folder and the name of
// printing type 7 (9 for the viewer's), "Trusses" when it has none.
CString sGetTrussPdfPath(CVogDoc& doc, bool bViewer);
// The drawing files the command "print truss drawings" hands to the printer,
// in selection order: one per mark (compared exactly), the selected truss's
// drawing (its design name's PDF file in the project folder, else its
// mark's). A truss without a drawing ends the list and the answer is false.
bool bGetTrussDrawingFiles(CVogDoc& doc, const CObArray& selection, CStringArray& files);
// The viewer's PDF folder: [PDF] "ViewerOutputPath" of the program INI
// ("%p\\Viewer" when unset) with the project's folder macros, ending in "\\".
CString sGetViewerPdfFolder(CVogDoc& doc);
// Prints the pages on paper (the print dialog, copies as given) and/or into
// PDF: one file of all pages (sGetTrussPdfPath), or for the viewer one file
// per design, named by the design, in the viewer's PDF folder, where the
// viewer package and the mail look for a truss's drawing. False when a
// wanted part did not print.
bool bPrintTrussPages(CVogDoc& doc, const std::vector<CRTrussPrintPage>& pages, bool bPaper, int nCopies, bool bPdf,
                      bool bViewer);
