/*
 * A tree widget that keeps its own multiple selection, with Qt's selection mode switched off.
 * Mouse and arrow-key handlers change the selected flags of the items directly, and move the
 * current item, here called the caret, separately from them. Shift ranges run from an anchor item
 * that clicks set and plain arrow keys clear. Counting, walking and clearing go over the visible
 * items, so collapsing a branch deselects what it hides. A press on a selected item is settled on
 * release, which leaves room for a drag in between.
 */
#include "widgets/multi_tree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

CTreeCtrlEx::CTreeCtrlEx(QWidget* pParent) : QTreeWidget(pParent) {
  // The selection is ours: Qt's own mouse and key handling never changes it.
  setSelectionMode(QAbstractItemView::NoSelection);
  setHeaderHidden(true);
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* pItem) { OnCollapsed(pItem); });
}

// Visible means not hidden and with all ancestors expanded and not hidden; an item scrolled out of
// view still counts. An item of another tree does not.
bool CTreeCtrlEx::bIsVisibleItem(const QTreeWidgetItem* pItem) const {
  if (!pItem || pItem->treeWidget() != this || pItem->isHidden()) return false;
  for (const QTreeWidgetItem* p = pItem->parent(); p; p = p->parent())
    if (!p->isExpanded() || p->isHidden()) return false;
  return true;
}

// Gives the items in display order, from top to bottom. The list is built anew on each call, at a
// cost that grows with the tree.
QList<QTreeWidgetItem*> CTreeCtrlEx::VisibleItems() const {
  QList<QTreeWidgetItem*> items;
  for (QTreeWidgetItem* p = topLevelItemCount() ? topLevelItem(0) : nullptr; p; p = itemBelow(p))
    if (bIsVisibleItem(p)) items << p;
  return items;
}

// A selected item inside a collapsed branch is not counted.
int CTreeCtrlEx::nGetSelectedCount() const {
  int n = 0;
  for (QTreeWidgetItem* p : VisibleItems())
    if (p->isSelected()) ++n;
  return n;
}

QTreeWidgetItem* CTreeCtrlEx::hGetFirstSelected() const {
  for (QTreeWidgetItem* p : VisibleItems())
    if (p->isSelected()) return p;
  return nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::hGetNextSelected(QTreeWidgetItem* pItem) const {
  bool bAfter = false;
  for (QTreeWidgetItem* p : VisibleItems()) {
    // Tested before the flag is set, so pItem itself is never the answer. A pItem that is not
    // visible leaves the flag unset and gives null.
    if (bAfter && p->isSelected()) return p;
    if (p == pItem) bAfter = true;
  }
  return nullptr;
}

// NoUpdate moves the current item without touching any selected flag; the handlers set those
// themselves.
void CTreeCtrlEx::vSetCaret(QTreeWidgetItem* pItem) { setCurrentItem(pItem, 0, QItemSelectionModel::NoUpdate); }

BOOL CTreeCtrlEx::bSelectItemEx(QTreeWidgetItem* pItem, BOOL bKeep) {
  // Selecting the caret again switches it off, unless bKeep asks to leave it, which answers FALSE.
  // Other selected items stay as they are in both cases.
  if (pItem && pItem == currentItem()) {
    if (bKeep) return FALSE;
    pItem->setSelected(false);
    vSetCaret(nullptr);
    return TRUE;
  }
  vSetCaret(pItem);
  if (pItem) pItem->setSelected(true);
  // A null item gets here too: it clears caret and anchor and selects nothing.
  m_pAnchor = pItem;
  return TRUE;
}

// Selects the visible items between the two ends, in either order, and deselects the visible rest.
// FALSE, with nothing changed, when neither end is visible.
BOOL CTreeCtrlEx::bSelectRange(QTreeWidgetItem* pAnchor, QTreeWidgetItem* pItem) {
  const QList<QTreeWidgetItem*> items = VisibleItems();
  const int nA = static_cast<int>(items.indexOf(pAnchor));
  const int nB = static_cast<int>(items.indexOf(pItem));
  if (nA < 0 && nB < 0) return FALSE;
  // A missing end counts from the other one alone.
  const int nFirst = std::min(nA < 0 ? nB : nA, nB < 0 ? nA : nB);
  // Positions 4 and 2 give the range 2 to 4. If the anchor is not visible (-1) and the item is at
  // 2, both bounds are 2 and the item alone is selected.
  const int nLast = std::max(nA, nB);
  vSetCaret(pItem);
  for (int i = 0; i < items.size(); ++i) items[i]->setSelected(i >= nFirst && i <= nLast);
  return TRUE;
}

// With bKeepCaret the caret keeps both its place and its selected state; otherwise it is
// deselected and there is no caret afterwards.
void CTreeCtrlEx::vClearSelection(BOOL bKeepCaret) {
  QTreeWidgetItem* pCaret = currentItem();
  if (!bKeepCaret && pCaret) {
    pCaret->setSelected(false);
    vSetCaret(nullptr);
    pCaret = nullptr;
  }
  for (QTreeWidgetItem* p : VisibleItems())
    if (p != pCaret) p->setSelected(false);
}

// The common path of clicks on press and on release. Shift is tested first, so Shift with Ctrl
// selects a range.
void CTreeCtrlEx::vSelectItems(QTreeWidgetItem* pItem, Qt::KeyboardModifiers modifiers) {
  if (!pItem) return;
  // Read before the caret moves, as the signal at the end reports it.
  QTreeWidgetItem* pOld = currentItem();
  if (modifiers & Qt::ShiftModifier) {
    // Without an anchor the range starts at the old caret. The anchor then stays, so further Shift
    // clicks span from the same item.
    if (!m_pAnchor) m_pAnchor = pOld ? pOld : pItem;
    bSelectRange(m_pAnchor, pItem);
  } else if (modifiers & Qt::ControlModifier) {
    vSetCaret(pItem);
    pItem->setSelected(!pItem->isSelected());
    // Ctrl sets an anchor just when there is none; a plain click always moves it.
    if (!m_pAnchor) m_pAnchor = pItem;
  } else {
    vClearSelection(FALSE);
    vSetCaret(pItem);
    pItem->setSelected(true);
    m_pAnchor = pItem;
  }
  emit selChanged(0, pOld, pItem);
}

// Forgets the item pointers kept between events. They do not notice the deletion of an item, so
// this belongs before items are removed.
void CTreeCtrlEx::vResetClick() {
  m_pClicked = nullptr;
  m_pAnchor = nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::pHitItem(const QPoint& point) const {
  QTreeWidgetItem* pItem = itemAt(point);
  if (!pItem) return nullptr;
  const QRect rc = visualItemRect(pItem);
  // The expand button sits in the last indent step before an item with children.
  if (point.x() < rc.left() && point.x() >= rc.left() - indentation() && pItem->childCount() > 0) return nullptr;
  return pItem;
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent* pEvent) {
  const QPoint point = pEvent->position().toPoint();
  QTreeWidgetItem* pItem = pHitItem(point);
  if (pEvent->button() == Qt::RightButton) {
    // With two or more items selected a right click leaves them alone, so that a context menu can
    // apply to all; otherwise the selection moves to the clicked item.
    if (pItem && nGetSelectedCount() < 2) {
      vClearSelection(FALSE);
      vSetCaret(pItem);
      pItem->setSelected(true);
    }
    QTreeWidget::mousePressEvent(pEvent);
    return;
  }
  // Clicks on the expand button come here as well, since pHitItem answers null for them, and Qt
  // then opens or closes the branch.
  if (pEvent->button() != Qt::LeftButton || !pItem) {
    QTreeWidget::mousePressEvent(pEvent);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  m_pClicked = pItem;
  if (pItem->isSelected()) {
    // Selecting at once would reduce a multiple selection to this item before it could be dragged,
    // so the change waits for mouseReleaseEvent.
    m_bSelectOnRelease = true;
    m_clickPoint = point;
  } else {
    vSelectItems(pItem, pEvent->modifiers());
  }
}

void CTreeCtrlEx::mouseMoveEvent(QMouseEvent* pEvent) {
  const QPoint point = pEvent->position().toPoint();
  // One axis alone has to pass the distance: if that is 10, a move of 11 sideways starts a drag,
  // while 10 right and 10 down do not.
  if (m_pClicked && (pEvent->buttons() & Qt::LeftButton) && ((point - m_clickPoint).manhattanLength() > 0) &&
      (std::abs(point.x() - m_clickPoint.x()) > QApplication::startDragDistance() ||
       std::abs(point.y() - m_clickPoint.y()) > QApplication::startDragDistance())) {
    // The release after a drag must not change the selection.
    m_bSelectOnRelease = false;
    QTreeWidgetItem* pItem = m_pClicked;
    // Cleared before the signal, so one press starts one drag, even if more moves arrive while it
    // is handled.
    m_pClicked = nullptr;
    emit beginDrag(pItem, point);
  }
  QTreeWidget::mouseMoveEvent(pEvent);
}

void CTreeCtrlEx::mouseReleaseEvent(QMouseEvent* pEvent) {
  // The click ended without a drag, so the delayed selection happens now, with the modifiers held
  // at release.
  if (m_bSelectOnRelease && m_pClicked) vSelectItems(m_pClicked, pEvent->modifiers());
  m_bSelectOnRelease = false;
  m_pClicked = nullptr;
  QTreeWidget::mouseReleaseEvent(pEvent);
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent* pEvent) {
  const int nKey = pEvent->key();
  if (nKey != Qt::Key_Up && nKey != Qt::Key_Down) {
    QTreeWidget::keyPressEvent(pEvent);
    return;
  }
  QTreeWidgetItem* pCaret = currentItem();
  if (pEvent->modifiers() & Qt::ShiftModifier) {
    // Null at either end of the tree or without a caret; nothing moves then, but the signal is
    // still sent.
    QTreeWidgetItem* pNext = pCaret ? (nKey == Qt::Key_Up ? itemAbove(pCaret) : itemBelow(pCaret)) : nullptr;
    if (pNext) {
      // Towards unselected items the range grows; back over selected ones it shrinks.
      if (pNext->isSelected()) pCaret->setSelected(false);
      // With B selected as caret, Shift+Down selects C as well. Shift+Up then finds B already
      // selected, deselects C and returns the caret to B.
      pNext->setSelected(true);
      vSetCaret(pNext);
    }
    emit selChanged(nKey == Qt::Key_Up ? 0x26 : 0x28, nullptr, nullptr);
    return;
  }
  // The caret is kept because Qt moves on from it below.
  vClearSelection(TRUE);
  // A later Shift click starts its range from the caret of that moment.
  m_pAnchor = nullptr;
  QTreeWidget::keyPressEvent(pEvent);
  QTreeWidgetItem* pNew = currentItem();
  // At the end of the tree the caret does not move and keeps its selection. Qt moves the caret
  // without selecting, so the flags are carried over here.
  if (pNew != pCaret) {
    if (pCaret) pCaret->setSelected(false);
    if (pNew) pNew->setSelected(true);
  }
}

void CTreeCtrlEx::focusInEvent(QFocusEvent* pEvent) {
  QTreeWidget::focusInEvent(pEvent);
  // Repaints the whole view, as several rows can be selected and their look may depend on the
  // focus.
  viewport()->update();
}

void CTreeCtrlEx::focusOutEvent(QFocusEvent* pEvent) {
  QTreeWidget::focusOutEvent(pEvent);
  viewport()->update();
}

// The children are no longer visible by now, so vClearSelection would not reach them. The
// collapsed item itself keeps its state.
void CTreeCtrlEx::OnCollapsed(QTreeWidgetItem* pItem) {
  // A std::function, because the lambda has to call itself by name to go through all levels.
  std::function<void(QTreeWidgetItem*)> deselect = [&](QTreeWidgetItem* p) {
    for (int i = 0; i < p->childCount(); ++i) {
      p->child(i)->setSelected(false);
      deselect(p->child(i));
    }
  };
  deselect(pItem);
}
