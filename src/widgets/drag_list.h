// A one-column list whose rows the user reorders by dragging them.
//
// Rows can form groups (a head followed by member rows that always move with
// it); in combining mode dropping one row on another merges the two; dragging a
// row out of the list removes it. The printout ordering pages arrange trusses
// with it. The row logic lives in CRDragRows so it can be driven without mouse.
#pragma once

#include <QListWidget>

#include <functional>
#include <vector>

#include "platform/tstring.h"

// Item data of a row: its kind.
enum : int {
  kDragRowSingle = 0,  // added singly by its page; never merged
  kDragRowPlain = 1,
  kDragRowMerged = 2,    // its text holds ", "
  kDragRowHead = 3,      // a group head
  kDragRowMember = 100,  // 100 + i: member i of the group above
};

// The window message a row dragged out of the list is reported with.
inline constexpr int kMsgDragRowRemoved = 0x0400 + 1000;
// The notification code of a completed drop.
inline constexpr int kNotifyDragDropped = -200;

class CRDragRows {
 public:
  struct CRow {
    CString sText;
    int nData = kDragRowSingle;
  };
  using PFN_MERGE = std::function<CString(const CString& target, const CString& source)>;
  static constexpr int kMaxText = 255;

  // One row or one group per text: "*name;b;a" is the group "name" with the
  // members a and b (sorted); a text holding ", " is a merged row.
  void vFill(const std::vector<CString>& texts);
  void vAddGroup(const CString& sName, const std::vector<CString>& members);
  // The rows as they are given, with their kinds.
  void vSetRows(std::vector<CRow> rows) { m_rows = std::move(rows); }
  // One plain row per ", "-separated piece, in place of the row.
  void vSplitRow(int nRow);
  int nInsertRowAt(int nPos, const CString& sText);
  int nAppendRow(const CString& sText);

  // The group head of a row (the row itself when it is no member).
  int nHeadOf(int nRow) const;
  // Moves the source row (with its group) before the target row (-1: to the
  // end). False when nothing moved.
  bool bMove(int nSource, int nTarget);
  // Merges the source row into the target row (-1: the last row). False when
  // the two may not be merged.
  bool bMerge(int nSource, int nTarget, const PFN_MERGE& merge);
  // Removes the source row's group (or the row); each removed row is reported
  // by its index just before it goes.
  void vRemove(int nSource, const std::function<void(int nRow)>& report);

  int nCount() const { return static_cast<int>(m_rows.size()); }
  const CRow& Row(int nRow) const { return m_rows.at(static_cast<size_t>(nRow)); }
  const std::vector<CRow>& Rows() const { return m_rows; }

 private:
  std::vector<CRow> m_rows;
};

class CRDragListCtrl : public QListWidget {
  Q_OBJECT
 public:
  explicit CRDragListCtrl(QWidget* pParent = nullptr, int nId = 0);

  void vFill(const std::vector<CString>& texts);
  // The rows as they are given, with their kinds.
  void vSetRows(const std::vector<CRDragRows::CRow>& rows);
  void vAddGroup(const CString& sName, const std::vector<CString>& members);
  void vSplitRow(int nRow);
  void vInsertRow(int nPos, const CString& sText);
  int nGetFirstSelected() const;
  void vSelectRow(int nRow);
  int nAppendRow(const CString& sText);
  int nInsertRowAt(int nPos, const CString& sText);
  // The row at a height in the list's viewport (tested at x = 2); -1 for none.
  int nHitRow(int y) const;
  void vGetRowText(int nRow, CString& sText) const;
  int nGetRowData(int nRow) const;

  void vSetCombining(bool bCombining) { m_bCombining = bCombining; }
  void vSetGroupSize(short nGroupSize);
  void vSetMergeFunction(CRDragRows::PFN_MERGE merge) { m_merge = std::move(merge); }
  static CString sDefaultMerge(const CString& sTarget, const CString& sSource);

  // A drag in progress, as the mouse drives it: started on a row, followed
  // over rows, ended over the list (nTarget: row under the mouse or -1) or
  // outside it, or cancelled.
  void vBeginDrag(int nSource);
  void vDragOver(int nTarget);
  void vDrop(bool bOverList, int nTarget);
  void vCancelDrag();
  bool bIsDragging() const { return m_bDragging; }
  int nDropTarget() const { return m_nTarget; }

  const CRDragRows& Rows() const { return m_rows; }

 signals:
  // A row dragged out of the list, reported before it is deleted.
  void rowRemoved(int nId, int nRow);
  // Every completed drop.
  void dropped(int nId, int nCode);

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  void vRefresh(int nSelect);
  void vSetDropHighlight(int nRow, bool bOn);

  CRDragRows m_rows;
  int m_nId = 0;
  bool m_bDragging = false;
  int m_nSource = -1;
  int m_nTarget = -1;
  short m_nGroupSize = -1;
  bool m_bCombining = false;
  CRDragRows::PFN_MERGE m_merge = &CRDragListCtrl::sDefaultMerge;
  QPoint m_pressPos;
  bool m_bPressed = false;
};
