// CListBoxEx: a list with multiple selection that keeps its own anchor item,
// so that a Shift-click selects the range from the last clicked item and a
// caller can ask for the current item of a multiple selection.
#pragma once

#include <QListWidget>

class CListBoxEx : public QListWidget {
 public:
  explicit CListBoxEx(QWidget* pParent = nullptr);

  // Clears the selection and selects the item, which becomes the anchor; an
  // index past the items selects the item before it instead.
  void vSelectOnly(int nIndex);
  // The anchor when it is set and selected; -1 when nothing is selected;
  // otherwise the highest selected item.
  int nGetCurrent() const;
  int nGetAnchor() const { return m_nAnchor; }

  // What a click on an item does (nItem -1: outside the items): a plain
  // click selects the item alone, Control switches it, Shift selects the
  // range from the anchor. The clicked item becomes the anchor.
  void vClick(int nItem, bool bControl, bool bShift);
  // A key other than the space bar makes the item that has the caret the anchor.
  void vKey(int nKey);

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  int m_nAnchor = -1;
};
