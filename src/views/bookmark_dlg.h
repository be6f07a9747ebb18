// CREditBookmarkDlg: the list of the project's 3-D bookmarks, to add, rename,
// reorder (by dragging rows), delete and go to. It works on copies of the
// bookmarks; OK makes them the project's list in one undo step, Cancel
// leaves the project as it was.
#pragma once

#include <QTreeWidget>
#include <memory>
#include <vector>

#include "widgets/dlg_help.h"

class CVogDoc;
class CR3DView;
class CRBookmark;

// The bookmark list: rows dragged to a new place, or out of the list.
class CRBookmarkDragListCtrl : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CRBookmarkDragListCtrl(QWidget* pParent = nullptr);
  void vSetReorder(bool b) { m_bReorder = b; }

 signals:
  // The row dragged was released over the target row (the row count when
  // below the last row), or outside the list (bOutside).
  void rowDropped(int nSource, int nTarget, bool bOutside);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool m_bReorder = false;
  bool m_bDragging = false;
  int m_nSource = -1;
  QPoint m_Pressed;
};

class CREditBookmarkDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 538;
  static constexpr int kIdList = 1004;
  static constexpr int kIdAdd = 1007;
  static constexpr int kIdDelete = 1013;
  static constexpr int kIdRename = 1361;
  static constexpr int kIdGoTo = 1352;
  static constexpr UINT kIdsNameColumn = 64657;
  static constexpr UINT kIdsKeyColumn = 64662;

  CREditBookmarkDlg(CVogDoc* pDoc, CR3DView* pView, QWidget* pParent = nullptr);
  ~CREditBookmarkDlg() override;

  // The working list's rows and what the buttons do, without the mouse.
  int nGetRowCount() const { return static_cast<int>(m_aWorking.size()); }
  const CRBookmark& rGetRow(int nRow) const { return *m_aWorking.at(static_cast<size_t>(nRow)); }
  int nGetSelectedRow() const;
  void vSelectRow(int nRow);
  void OnAdd();
  void OnDelete();
  void OnRename();
  // The end of editing a row's name: an empty text keeps the name; a name
  // another bookmark of the list has is refused with a beep. False when refused.
  bool bEndLabelEdit(int nRow, const CString& sText);
  // A row dropped before the target row (the row count: to the end); false
  // when nothing moved.
  bool bMoveRow(int nSource, int nTarget);
  // A row dragged out of the list: its bookmark leaves the working list.
  void vDropOutside(int nRow);
  void OnGoTo();
  // The row to go to after OK (go-to button or double click); -1 none.
  int nGetGoToRow() const { return m_nGoTo; }
  CRBookmarkDragListCtrl* pGetList() const { return m_pList; }

  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vFillRows();
  void vNumberRows();
  void vEnableButtons();

  CVogDoc* m_pDoc;
  CR3DView* m_pView;
  std::vector<std::unique_ptr<CRBookmark>> m_aWorking;
  CRBookmarkDragListCtrl* m_pList = nullptr;
  bool m_bChanged = false;
  bool m_bFilling = false;
  int m_nGoTo = -1;
};
