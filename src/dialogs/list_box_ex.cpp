#include "dialogs/list_box_ex.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

CListBoxEx::CListBoxEx(QWidget* pParent) : QListWidget(pParent) { setSelectionMode(QAbstractItemView::MultiSelection); }

void CListBoxEx::vSelectOnly(int nIndex) {
  clearSelection();
  if (count() == 0) {
    m_nAnchor = -1;
    return;
  }
  if (nIndex < 0 || nIndex >= count()) nIndex = std::clamp(nIndex - 1, 0, count() - 1);
  item(nIndex)->setSelected(true);
  m_nAnchor = nIndex;
}

int CListBoxEx::nGetCurrent() const {
  if (m_nAnchor >= 0 && m_nAnchor < count() && item(m_nAnchor)->isSelected()) return m_nAnchor;
  for (int i = count() - 1; i >= 0; --i)
    if (item(i)->isSelected()) return i;
  return -1;
}

void CListBoxEx::vClick(int nItem, bool bControl, bool bShift) {
  if (nItem < 0 || nItem >= count()) return;
  if (bShift) {
    clearSelection();
    const int nFrom = m_nAnchor >= 0 && m_nAnchor < count() ? m_nAnchor : nItem;
    for (int i = std::min(nFrom, nItem); i <= std::max(nFrom, nItem); ++i) item(i)->setSelected(true);
  } else if (bControl) {
    item(nItem)->setSelected(!item(nItem)->isSelected());
  } else {
    clearSelection();
    item(nItem)->setSelected(true);
  }
  setCurrentRow(nItem, QItemSelectionModel::NoUpdate);
  m_nAnchor = nItem;
}

void CListBoxEx::vKey(int nKey) {
  if (nKey != Qt::Key_Space && currentRow() >= 0) m_nAnchor = currentRow();
}

void CListBoxEx::mousePressEvent(QMouseEvent* pEvent) {
  const QModelIndex index = indexAt(pEvent->position().toPoint());
  const Qt::KeyboardModifiers mods = pEvent->modifiers();
  if (pEvent->button() != Qt::LeftButton) {
    QListWidget::mousePressEvent(pEvent);
    return;
  }
  vClick(index.isValid() ? index.row() : -1, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier));
}

void CListBoxEx::keyPressEvent(QKeyEvent* pEvent) {
  vKey(pEvent->key());
  QListWidget::keyPressEvent(pEvent);
}
