// A tree in which several items can be selected at once, with the usual
// rules of a multi-selection list: a click selects one item, Ctrl+click adds
// or removes one, Shift+click selects a range from the anchor, Shift+Up and
// Shift+Down grow or shrink the range, and dragging a selected item starts a
// drag of the selection. Only visible items (not inside collapsed branches)
// take part; collapsing a branch deselects everything below it. The caret
// (the current item) is one of the selected items.
#pragma once

#include <QPoint>
#include <QTreeWidget>

#include "platform/types.h"

class CTreeCtrlEx : public QTreeWidget {
  Q_OBJECT
 public:
  // The notifications' codes.
  static constexpr int kSelChanged = -402;
  static constexpr int kBeginDrag = -407;

  explicit CTreeCtrlEx(QWidget* pParent = nullptr);

  int nGetSelectedCount() const;
  QTreeWidgetItem* hGetFirstSelected() const;
  QTreeWidgetItem* hGetNextSelected(QTreeWidgetItem* pItem) const;
  // The item becomes the caret and the anchor (the old caret stays selected);
  // when it is the caret already: FALSE with bKeep, else the caret goes.
  BOOL bSelectItemEx(QTreeWidgetItem* pItem, BOOL bKeep);
  // Selects the visible items from the first of the two to the last and
  // deselects every other; the item becomes the caret. FALSE when neither is visible.
  BOOL bSelectRange(QTreeWidgetItem* pAnchor, QTreeWidgetItem* pItem);
  void vClearSelection(BOOL bKeepCaret);
  // The click rules for the item with the mouse message's modifiers.
  void vSelectItems(QTreeWidgetItem* pItem, Qt::KeyboardModifiers modifiers);
  void vResetClick();

  QTreeWidgetItem* pGetCaret() const { return currentItem(); }
  QTreeWidgetItem* pGetAnchor() const { return m_pAnchor; }
  // Whether the item is shown (all its ancestors expanded).
  bool bIsVisibleItem(const QTreeWidgetItem* pItem) const;
  // The visible items in display order.
  QList<QTreeWidgetItem*> VisibleItems() const;

 signals:
  // After a click selection (action 0; the caret before and the clicked
  // item) or after Shift+Up/Down (action = the key; no items).
  void selChanged(int nAction, QTreeWidgetItem* pOld, QTreeWidgetItem* pNew);
  // A press on an item turned into a drag; the point in viewport pixels.
  void beginDrag(QTreeWidgetItem* pItem, QPoint point);

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

 private:
  // The item under a point when the point is on the item (its icon, its
  // label or the indent left of it), not on its expand button or empty space.
  QTreeWidgetItem* pHitItem(const QPoint& point) const;
  void vSetCaret(QTreeWidgetItem* pItem);
  void OnCollapsed(QTreeWidgetItem* pItem);

  bool m_bSelectOnRelease = false;
  QPoint m_clickPoint;
  QTreeWidgetItem* m_pClicked = nullptr;
  QTreeWidgetItem* m_pAnchor = nullptr;
};
