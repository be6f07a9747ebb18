// The grid of the program's dialogs: CGSpread keeps the interface of the
// spreadsheet wrapper the dialogs were written against (cells addressed by
// column and row from 1, column 0 the row headers, row -32767 the header row,
// row -1 every row of a column; edit, text, combo and check cell types;
// hidden columns; widths as shares of the grid) on a Qt table view over a
// model of our own (CGSpreadModel). Texts come back whole.
//
// Widths are kept in width units of the grid's font (one unit is the font's
// average character width); a hidden column reports width 0.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <map>
#include <memory>
#include <vector>

#include "platform/tstring.h"
#include "platform/types.h"

// The header row and "every row" / "every column" in cell addresses.
inline constexpr int kSpreadHeaderRow = -32767;
inline constexpr int kSpreadAll = -1;

// Cell-type codes of a column descriptor.
enum : int {
  kSpreadEditRight = 1024,
  kSpreadEditLeft = 2048,
  kSpreadNumEditRight = 4096,
  kSpreadNumEditLeft = 8192,
  kSpreadCombo = 16384,
};

struct CGSpreadCol {
  float fWidth = 0.0f;  // share of the grid's width
  int nType = 0;        // cell-type code (16-bit)
  int nParam = 0;       // maximum text length of the edit types
};

// A cell type as the grid applies it to a cell, a column or all cells.
struct CGSpreadCellType {
  enum Kind { kEdit, kText, kCombo, kCheck };
  Kind eKind = kEdit;
  bool bRight = false;                           // edit: right-aligned
  int nMaxLength = 0;                            // edit: 0 = no limit
  int nCharSet = 0;                              // edit: 0 any character, 3 numbers only
  int nStyle = 0;                                // text: the style value
  bool bThreeState = false;                      // check
  bool bSwitch = false;                          // check drawn as a switch
  std::shared_ptr<std::vector<CString>> pItems;  // combo: the list (shared by the cells of a column)
  bool bEditable = false;                        // combo: a typed text is taken as it is

  static CGSpreadCellType Edit(bool bRight, int nMaxLength, int nCharSet);
  static CGSpreadCellType Text(int nStyle);
  static CGSpreadCellType Combo();
  static CGSpreadCellType Check(bool bThreeState, bool bSwitch = false);
  // The type a column descriptor's code builds.
  static CGSpreadCellType FromCode(int nType, int nParam);
};

class CGSpreadModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CGSpreadModel(QObject* pParent = nullptr);

  void vSetMaxCols(int n);
  void vSetMaxRows(int n);
  int nGetMaxCols() const { return m_nCols; }
  int nGetMaxRows() const { return m_nRows; }

  // Cell texts (also header texts with row -32767 or column 0, and check states).
  void vSetText(int nCol, int nRow, const CString& text);
  CString sGetText(int nCol, int nRow) const;
  void vSetCellType(int nCol, int nRow, const CGSpreadCellType& type);
  // The type in force for a cell: its own, else its column's, else the grid's.
  const CGSpreadCellType& CellType(int nCol, int nRow) const;
  CGSpreadCellType* pTypeAt(int nCol, int nRow);
  void vSetColors(int nCol, COLORREF background, COLORREF text);
  void vSetLock(int nCol, int nRow, bool bLock);
  bool bIsLocked(int nCol, int nRow) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct CColumn {
    CString sHeader;
    bool bHasType = false;
    CGSpreadCellType type;
    bool bColored = false;
    COLORREF background = 0xFFFFFF;
    COLORREF text = 0;
  };

  int m_nCols = 0;
  int m_nRows = 0;
  std::vector<std::vector<CString>> m_cells;  // [row - 1][col - 1]
  std::vector<CString> m_rowHeaders;          // [row - 1]; empty: the row number
  std::vector<CColumn> m_columns;             // [col - 1]
  std::map<std::pair<int, int>, CGSpreadCellType> m_cellTypes;
  std::map<std::pair<int, int>, bool> m_locks;
  CGSpreadCellType m_allType;
};

class CGSpread : public QTableView {
  Q_OBJECT
 public:
  explicit CGSpread(QWidget* pParent = nullptr);
  ~CGSpread() override;

  CGSpreadModel& Model() { return *m_pModel; }
  const CGSpreadModel& Model() const { return *m_pModel; }

  // The wrapper's operations.
  void vSetupColumns(const CGSpreadCol* pCols, int nCount, const CString& header, BOOL bSetFont);
  void vFitColumns(const CGSpreadCol* pCols, int nCount, const char* pszHeader, BOOL bWidthsOnly);
  void vSetColumnHeaders(const CString& text);
  void vScaleRowHeight(int nRow, double dFactor);
  void vShowColumn(int nCol, int nMode);
  BOOL bMarkColumns(BOOL bOn, const int* pCols, int nCount);
  CString sGetCellText(int nCol, int nRow) const;
  double dGetCellDouble(int nCol, int nRow) const;
  int nGetCellInt(int nCol, int nRow) const;
  int nGetInteger(int nCol, int nRow) const { return nGetCellInt(nCol, nRow); }
  void vSetCellInt(int nCol, int nRow, int nValue);
  void vSetCellDouble(int nCol, int nRow, double dValue, int nDecimals);
  void vSetTextCell(int nCol, int nRow, const CString& text, int nStyle);
  void vSetCheck(int nCol, int nRow, int nState);
  void vSetCheckColumn(int nCol, BOOL bThreeState);
  void vSetCheckCell(int nCol, int nRow, BOOL bThreeState);
  void vSetSwitchColumn(int nCol);
  void vSetComboCell(int nCol, int nRow, UINT nStringId);
  void vSetComboColumn(int nCol, UINT nStringId) { vSetComboCell(nCol, kSpreadAll, nStringId); }
  int nGetComboSel(int nCol, int nRow) const;
  void vSetComboSel(int nCol, int nRow, int nIndex);
  BOOL bGetComboItemData(int nCol, int nRow, int nIndex, CString& data) const;
  int nGetComboItemData(int nCol, int nRow, int nIndex) const;
  int nGetComboSelData(int nCol, int nRow) const;
  int nSelectComboData(int nCol, int nRow, const CString& data);
  int nSelectComboData(int nCol, int nRow, int nData);
  BOOL bIsFirstShownCell(int nCol, int nRow) const;
  BOOL bIsLastShownCell(int nCol, int nRow) const;

  // What the dialogs also set on the grid directly.
  void vSetMaxCols(int n) { m_pModel->vSetMaxCols(n); }
  void vSetMaxRows(int n) { m_pModel->vSetMaxRows(n); }
  int nGetMaxCols() const { return m_pModel->nGetMaxCols(); }
  void vSetColWidth(int nCol, double dWidth);
  // FALSE when the column does not exist; a hidden column has width 0.
  BOOL bGetColWidth(int nCol, double& dWidth) const;
  void vSetRowHeight(int nRow, double dHeight);
  double dGetRowHeight(int nRow) const;
  void vShowCol(int nCol, bool bShow);
  bool bIsColHidden(int nCol) const;
  void vSetColUserData(int nCol, long nValue);
  BOOL bGetColUserData(int nCol, long& nValue) const;
  // Pixels into width units and back.
  double dPixelsToWidth(int nPixels) const;
  int nWidthToPixels(double dWidth) const;
  // The cell test of the arrow keys: a shown column and an unlocked cell.
  bool bCellReachable(int nCol, int nRow) const;
  // The grid-wide switch the column marking sets (1 redraws the marked grid at once).
  void vSetGridSwitch(int n) { m_nGridSwitch = n; }
  int nGetGridSwitch() const { return m_nGridSwitch; }

 private:
  // The combo list of a cell's type (the column's for row -1).
  const std::vector<CString>* pComboItems(int nCol, int nRow) const;
  void vApplyColumnType(int nCol, const CGSpreadCol& col);

  CGSpreadModel* m_pModel;
  std::map<int, double> m_colWidths;  // width units by column
  std::map<int, long> m_colUserData;
  std::map<int, bool> m_hidden;
  int m_nGridSwitch = 0;
};

// Draws and edits cells by their type.
class CGSpreadDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CGSpreadDelegate(CGSpreadModel* pModel, QObject* pParent = nullptr);
  QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* pEditor, const QModelIndex& index) const override;
  void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override;

 private:
  CGSpreadModel* m_pModel;
};

// The label part of a combo item ("label|data" shows "label").
CString sComboItemLabel(const CString& item);
