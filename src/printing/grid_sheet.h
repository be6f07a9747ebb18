// The grid printout's sheet: the ordering page (which marks go into which
// cells, in two lists: the cells and the marks set aside), the settings page
// (cells per page, the text and layout blocks, the cell text) and the page
// text. OK prints, the store button keeps the order without printing.
#pragma once

#include <functional>

#include <memory>

#include "platform/tstring.h"
#include "printing/frame/grid_order.h"
#include "truss/plm_layout.h"
#include "views/grid_print_job.h"
#include "widgets/prop_sheet.h"

class CRDragListCtrl;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

// Texts of the sheet's own labels.
enum : UINT {
  kIdsGridScopeAll = 61942,
  kIdsGridScopeSelected = 61943,
  kIdsGridShareOrder = 61944,
  kIdsGridSplit = 61956,
  kIdsGridInsertEmpty = 61957,
  kIdsGridReset = 61958,
  kIdsGridRowsCols = 61959,
  kIdsGridTextBlock = 61960,
  kIdsGridLayoutBlock = 61961,
  kIdsGridCellText = 61962,
  kIdsGridOrderPage = 61983,
  kIdsGridPageTextPage = 61964,
  kIdsGridSettingsPage = 61984,
  kIdsGridScopeShown = 69474,
  kIdsGridScopeFloor = 69475,
};

class CRPlmSettingsPage;

// The ordering page (template 394).
class CRPlmOrdering : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 394;
  static constexpr int kIdCells = 1250;
  static constexpr int kIdAside = 1423;
  static constexpr int kIdInsertEmpty = 1251;
  static constexpr int kIdSplit = 1256;
  static constexpr int kIdReset = 1365;
  static constexpr int kIdScopeAll = 1026;
  static constexpr int kIdScopeShown = 1027;
  static constexpr int kIdScopeSelected = 1028;
  static constexpr int kIdScopeFloor = 1913;
  static constexpr int kIdFloorCombo = 1914;
  static constexpr int kIdShareOrder = 1630;

  CRPlmOrdering(CVogDoc& doc, CRPlmLayout& layout);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;

  // The marks of the chosen trusses, sorted: every truss, those the active
  // window shows, the selected ones, or those of the chosen floor.
  void vGetMarksInScope(CStringArray& marks) const;
  // The scope chosen (0 all, 1 shown, 2 selected, 3 one floor) and the floor.
  int nGetScope() const;
  int nGetFloor() const;
  // Fills the lists from the stored order and the marks in scope (bReset: the marks alone).
  void vFillLists(bool bReset);
  void vInsertEmptyCell();
  void vSplitSelected();
  void vSetSettingsPage(const CRPlmSettingsPage* pSettings) { m_pSettings = pSettings; }

  CRGridRows CellRows() const;
  CRGridRows AsideRows() const;
  bool bAllTrusses() const;
  bool bFloorScope() const { return nGetScope() == kScopeFloorChoice; }
  static constexpr int kScopeFloorChoice = 3;
  CStringArray m_asCells;
  CStringArray m_asAside;

 private:
  void vShowRows(const CRGridRows& cells, const CRGridRows& aside);

  CVogDoc& m_doc;
  CRPlmLayout& m_layout;
  const CRPlmSettingsPage* m_pSettings = nullptr;
  CRDragListCtrl* m_pCells;
  CRDragListCtrl* m_pAside;
  void vInitScope();
  void OnScope();

  QRadioButton* m_pScopeAll;
  QRadioButton* m_pScopeShown;
  QRadioButton* m_pScopeSelected;
  QRadioButton* m_pScopeFloor;
  QComboBox* m_pFloors;
  // The scope and floor of the lists' last filling (-1: none yet).
  int m_nFilledScope = -1;
  int m_nFilledFloor = 0;
  QCheckBox* m_pShareOrder;
  int m_nFocusList = kIdCells;
};

// The settings page (template 393) on a copy of the layout.
class CRPlmSettingsPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 393;
  static constexpr int kIdRows = 1366;
  static constexpr int kIdCols = 1367;
  static constexpr int kIdLayoutRows = 1368;
  static constexpr int kIdLayoutCols = 1369;
  static constexpr int kIdTextRows = 1370;
  static constexpr int kIdTextCols = 1371;
  static constexpr int kIdPrintLayout = 1372;
  static constexpr int kIdPrintText = 1373;
  static constexpr int kIdCellText = 1180;

  explicit CRPlmSettingsPage(CRPlmLayout& layout);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  // The page's values; the layout's until the page was shown.
  const CRPlmLayout& Values() const { return bIsInitialized() ? m_local : m_layout; }

 private:
  void vRead();

  CRPlmLayout& m_layout;
  CRPlmLayout m_local;
  QSpinBox* m_pSpin[6];
  QCheckBox* m_pPrintLayout;
  QCheckBox* m_pPrintText;
  QPlainTextEdit* m_pCellText;
};

// The page-text page (template 562).
class CRPlmTextPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 562;
  static constexpr int kIdPageText = 1180;

  explicit CRPlmTextPage(CRPlmLayout& layout);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;

 private:
  CRPlmLayout& m_layout;
  QPlainTextEdit* m_pText;
};

class CRPlmSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  static constexpr int kIdStore = 1422;

  CRPlmSheet(CVogDoc& doc, CRPlmLayout& layout, const CString& sCaption, QWidget* pParent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnCommand(int nId) override;

  CRPlmOrdering& Ordering() { return m_ordering; }
  CRPlmSettingsPage& Settings() { return m_settings; }
  CRPlmTextPage& PageText() { return m_text; }
  // A step of the print wizard: the buttons say so when the sheet opens.
  void vSetWizardStep() { m_bWizardStep = true; }
  // Cleared by the store button: the order is kept, nothing prints.
  bool m_bPrint = true;

 private:
  bool m_bWizardStep = false;
  CRPlmOrdering m_ordering;
  CRPlmSettingsPage m_settings;
  CRPlmTextPage m_text;
};

// What the sheet came to: cancelled (false), or its order stored and whether
// to print, with the scope switches for the job.
struct CRGridSheetResult {
  bool bPrint = false;
  bool bAllTrusses = true;
  bool bFloor = false;
  // The ordering page's scope and floor, which the job's counts keep to.
  CRGridScope scope;
};
// The sheet on the project's layout, its order stored on OK or store; as a
// step of the print wizard its buttons say so. False on Cancel.
bool bRunGridSheet(CVogDoc& doc, const CString& sCaption, QWidget* pParent, bool bWizardStep, CRGridSheetResult& out);

// The whole grid printout of the command: the sheet on the project's layout,
// the order stored on OK or store, the job printed on OK when the list has
// cells. A floor chosen as the scope becomes the main window's current floor
// (through the hook). True when something printed; false also after a
// failed print.
bool bRunGridPrintout(CVogDoc& doc, const CString& sCaption, QWidget* pParent,
                      const std::function<void(short nFloor)>& setCurrentFloor = {});
