// Tree lists whose rows carry, per column, a control type: a drop-down list
// of the row's choices (1), a cell that ignores Enter (2), a query value (3),
// or a check box toggled by a click (5). CFlexTree is the general one (the
// truss ordering of the print wizard); CQueryTree holds the 28 truss
// selection queries, kept in section "Query" of the program INI as
// "Query#<n>" = "<checked>,<text>".
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <map>

#include "platform/tstring.h"
#include "platform/types.h"

class QComboBox;

// Control types of a cell.
enum : int {
  kCellChoices = 1,
  kCellNoEnter = 2,
  kCellQuery = 3,
  kCellCheck = 5,
};

// The item record of a row beside its texts and check state.
struct CRTreeRowRecord {
  std::map<int, int> types;  // by column - 1
  QStringList choices;
  bool bCellCheck = false;
  int nQuery = -1;  // query rows: the query number
};

class CRTreeListBase : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CRTreeListBase(QWidget* pParent = nullptr);

  static CRTreeRowRecord Record(const QTreeWidgetItem* pItem);
  static void vSetRecord(QTreeWidgetItem* pItem, const CRTreeRowRecord& record);
  // The control type of a cell; 0 when it has none.
  static int nGetCellType(const QTreeWidgetItem* pItem, int nColumn);
  // A new row with the source's texts, check state, control types and choices (no children).
  static QTreeWidgetItem* pCopyItemRecord(const QTreeWidgetItem* pSource);
  // Image 1 for a collapsed row with children, 0 expanded, 2 without children.
  static int nGetRowIcon(const QTreeWidgetItem* pItem);
  // Puts each row's image (of the row-icon picture, 16 pixels a piece) on it.
  void vUpdateIcons();

 private:
  QList<QIcon> m_icons;
};

class CFlexTree : public CRTreeListBase {
  Q_OBJECT
 public:
  static constexpr int kIdInPlaceList = 4661;
  explicit CFlexTree(QWidget* pParent = nullptr);

  // A click on a cell: opens the list (1) or toggles the cell check (5); answers the type.
  int nOnCellClick(QTreeWidgetItem* pItem, int nColumn);
  // Opens the drop-down list of the row's choices on the cell.
  void vOpenInPlaceList(QTreeWidgetItem* pItem, int nColumn);
  QComboBox* pGetInPlaceList() const { return m_pList; }
  int nGetCurrentColumn() const { return currentColumn(); }

 protected:
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  QPointer<QComboBox> m_pList;
};

// Comparison of a query text: 1 greater, 2 less, 0 none. Leading blanks go;
// then every ">", "<" and "=" is removed from the text.
int nParseComparison(CString& text);

class CQueryTree : public CRTreeListBase {
  Q_OBJECT
 public:
  static constexpr int kQueryCount = 28;
  explicit CQueryTree(QWidget* pParent = nullptr);

  void vLoadQueries();
  void vSaveQueries() const;
  void vFillTree();
  // Reads every query row into the queries (active, comparison, value), then saves.
  void vCollectQueries();

  // The stored queries.
  int m_nChecked[kQueryCount] = {};
  CString m_sText[kQueryCount];
  // After vCollectQueries.
  int m_nActive[kQueryCount] = {};
  int m_nCompare[kQueryCount] = {};
  double m_dValue[kQueryCount] = {};

  // The row of a query (null when the tree has none).
  QTreeWidgetItem* pQueryRow(int nQuery) const;
};
