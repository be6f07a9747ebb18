#include "widgets/drag_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

bool bIsMember(int nData) { return nData >= kDragRowMember; }

// Rows that a merge must leave alone: single rows, heads and members.
bool bMergeable(int nData) { return nData != kDragRowSingle && nData != kDragRowHead && !bIsMember(nData); }

std::vector<CString> Split(const CString& sText, const char* pszSeparator) {
  std::vector<CString> pieces;
  const std::string& s = sText.str();
  const std::string sep = pszSeparator;
  size_t nStart = 0;
  for (;;) {
    const size_t nAt = s.find(sep, nStart);
    pieces.emplace_back(s.substr(nStart, nAt == std::string::npos ? std::string::npos : nAt - nStart));
    if (nAt == std::string::npos) break;
    nStart = nAt + sep.size();
  }
  return pieces;
}

}  // namespace

void CRDragRows::vFill(const std::vector<CString>& texts) {
  for (const CString& sText : texts) {
    if (sText.Left(1) != CString("*")) {
      m_rows.push_back({sText, sText.Find(", ") >= 0 ? kDragRowMerged : kDragRowPlain});
      continue;
    }
    std::vector<CString> pieces = Split(sText.Mid(1), ";");
    const CString sName = pieces.front();
    std::vector<CString> members(pieces.begin() + 1, pieces.end());
    std::sort(members.begin(), members.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    if (!members.empty()) vAddGroup(sName, members);
  }
}

void CRDragRows::vAddGroup(const CString& sName, const std::vector<CString>& members) {
  if (members.empty()) return;
  m_rows.push_back({sName + " - " + members.front(), kDragRowHead});
  for (size_t i = 1; i < members.size(); ++i)
    m_rows.push_back({" - " + members[i], kDragRowMember + static_cast<int>(i)});
}

void CRDragRows::vSplitRow(int nRow) {
  if (nRow < 0 || nRow >= nCount()) return;
  const std::vector<CString> pieces = Split(m_rows[static_cast<size_t>(nRow)].sText, ", ");
  m_rows.erase(m_rows.begin() + nRow);
  for (size_t i = 0; i < pieces.size(); ++i)
    m_rows.insert(m_rows.begin() + nRow + static_cast<int>(i), CRow{pieces[i], kDragRowPlain});
}

int CRDragRows::nInsertRowAt(int nPos, const CString& sText) {
  nPos = std::clamp(nPos, 0, nCount());
  m_rows.insert(m_rows.begin() + nPos, CRow{sText, kDragRowSingle});
  return nPos;
}

int CRDragRows::nAppendRow(const CString& sText) { return nInsertRowAt(nCount(), sText); }

int CRDragRows::nHeadOf(int nRow) const {
  while (nRow > 0 && nRow < nCount() && bIsMember(m_rows[static_cast<size_t>(nRow)].nData)) --nRow;
  return nRow;
}

bool CRDragRows::bMove(int nSource, int nTarget) {
  if (nSource < 0 || nSource >= nCount()) return false;
  if (nTarget >= nCount()) nTarget = -1;
  nSource = nHeadOf(nSource);
  if (nTarget >= 0) nTarget = nHeadOf(nTarget);
  if (nSource == nTarget) return false;
  int nEnd = nSource + 1;
  if (m_rows[static_cast<size_t>(nSource)].nData == kDragRowHead)
    while (nEnd < nCount() && bIsMember(m_rows[static_cast<size_t>(nEnd)].nData)) ++nEnd;
  // The block lands before the target row, wherever that row is once the block is out.
  std::vector<CRow> block(m_rows.begin() + nSource, m_rows.begin() + nEnd);
  m_rows.erase(m_rows.begin() + nSource, m_rows.begin() + nEnd);
  int nAt = nCount();
  if (nTarget >= 0) nAt = nTarget > nSource ? nTarget - (nEnd - nSource) : nTarget;
  m_rows.insert(m_rows.begin() + nAt, block.begin(), block.end());
  return true;
}

bool CRDragRows::bMerge(int nSource, int nTarget, const PFN_MERGE& merge) {
  if (nTarget < 0 || nTarget >= nCount()) nTarget = nCount() - 1;
  if (nSource < 0 || nSource >= nCount() || nTarget < 0 || nSource == nTarget) return false;
  CRow& target = m_rows[static_cast<size_t>(nTarget)];
  const CRow& source = m_rows[static_cast<size_t>(nSource)];
  if (!bMergeable(target.nData) || !bMergeable(source.nData)) return false;
  // A merged text is cut at the list's limit.
  CString sMerged = merge(target.sText, source.sText);
  if (sMerged.GetLength() > kMaxText) sMerged = sMerged.Left(kMaxText);
  target.sText = sMerged;
  target.nData = kDragRowMerged;
  m_rows.erase(m_rows.begin() + nSource);
  return true;
}

void CRDragRows::vRemove(int nSource, const std::function<void(int nRow)>& report) {
  if (nSource < 0 || nSource >= nCount()) return;
  nSource = nHeadOf(nSource);
  const bool bHead = m_rows[static_cast<size_t>(nSource)].nData == kDragRowHead;
  if (report) report(nSource);
  m_rows.erase(m_rows.begin() + nSource);
  while (bHead && nSource < nCount() && bIsMember(m_rows[static_cast<size_t>(nSource)].nData)) {
    if (report) report(nSource);
    m_rows.erase(m_rows.begin() + nSource);
  }
}

CRDragListCtrl::CRDragListCtrl(QWidget* pParent, int nId) : QListWidget(pParent), m_nId(nId) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);  // the list drags its rows itself
}

CString CRDragListCtrl::sDefaultMerge(const CString& sTarget, const CString& sSource) {
  return sTarget + ", " + sSource;
}

void CRDragListCtrl::vRefresh(int nSelect) {
  clear();
  for (const CRDragRows::CRow& row : m_rows.Rows()) {
    auto* pItem = new QListWidgetItem(QString::fromUtf8(row.sText.c_str()));
    pItem->setData(Qt::UserRole, row.nData);
    addItem(pItem);
  }
  if (nSelect >= 0 && nSelect < count()) vSelectRow(nSelect);
}

void CRDragListCtrl::vFill(const std::vector<CString>& texts) {
  m_rows.vFill(texts);
  vRefresh(-1);
}

void CRDragListCtrl::vSetRows(const std::vector<CRDragRows::CRow>& rows) {
  m_rows.vSetRows(rows);
  vRefresh(-1);
}

void CRDragListCtrl::vAddGroup(const CString& sName, const std::vector<CString>& members) {
  m_rows.vAddGroup(sName, members);
  vRefresh(-1);
}

void CRDragListCtrl::vSplitRow(int nRow) {
  m_rows.vSplitRow(nRow);
  vRefresh(nRow);
}

void CRDragListCtrl::vInsertRow(int nPos, const CString& sText) { nInsertRowAt(nPos, sText); }

int CRDragListCtrl::nInsertRowAt(int nPos, const CString& sText) {
  const int nRow = m_rows.nInsertRowAt(nPos, sText);
  vRefresh(nGetFirstSelected());
  return nRow;
}

int CRDragListCtrl::nAppendRow(const CString& sText) { return nInsertRowAt(m_rows.nCount(), sText); }

int CRDragListCtrl::nGetFirstSelected() const {
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected()) return i;
  return -1;
}

void CRDragListCtrl::vSelectRow(int nRow) {
  if (nRow < 0 || nRow >= count()) return;
  setCurrentRow(nRow);
  item(nRow)->setSelected(true);
}

int CRDragListCtrl::nHitRow(int y) const {
  const QModelIndex index = indexAt(QPoint(2, y));
  return index.isValid() ? index.row() : -1;
}

void CRDragListCtrl::vGetRowText(int nRow, CString& sText) const {
  if (nRow >= 0 && nRow < m_rows.nCount()) sText = m_rows.Row(nRow).sText;
}

int CRDragListCtrl::nGetRowData(int nRow) const {
  return nRow >= 0 && nRow < m_rows.nCount() ? m_rows.Row(nRow).nData : -1;
}

void CRDragListCtrl::vSetGroupSize(short nGroupSize) {
  m_nGroupSize = nGroupSize;
  viewport()->update();
}

void CRDragListCtrl::vSetDropHighlight(int nRow, bool bOn) {
  if (QListWidgetItem* pItem = item(nRow))
    pItem->setBackground(bOn ? palette().brush(QPalette::Highlight).color().lighter(160) : QBrush());
}

void CRDragListCtrl::vBeginDrag(int nSource) {
  if (nSource < 0 || nSource >= count()) return;
  m_bDragging = true;
  m_nSource = nSource;
  m_nTarget = 0;
}

void CRDragListCtrl::vDragOver(int nTarget) {
  if (!m_bDragging || nTarget == m_nTarget) return;
  vSetDropHighlight(m_nTarget, false);
  m_nTarget = nTarget;
  vSetDropHighlight(m_nTarget, true);
}

void CRDragListCtrl::vCancelDrag() {
  if (!m_bDragging) return;
  vSetDropHighlight(m_nTarget, false);
  m_bDragging = false;
  m_nSource = m_nTarget = -1;
}

void CRDragListCtrl::vDrop(bool bOverList, int nTarget) {
  if (!m_bDragging) return;
  const int nSource = m_nSource;
  vCancelDrag();
  if (bOverList) {
    if (m_bCombining) {
      if (nTarget < 0) nTarget = m_rows.nCount() - 1;
      const int nKept = nTarget > nSource ? nTarget - 1 : nTarget;
      if (!m_rows.bMerge(nSource, nTarget, m_merge)) return;
      vRefresh(nKept);
    } else {
      const CString sMoved = m_rows.Row(m_rows.nHeadOf(nSource)).sText;
      if (!m_rows.bMove(nSource, nTarget)) return;
      int nNew = 0;
      while (nNew < m_rows.nCount() && m_rows.Row(nNew).sText != sMoved) ++nNew;
      vRefresh(nNew);
    }
  } else {
    m_rows.vRemove(nSource, [this](int nRow) { emit rowRemoved(m_nId, nRow); });
    vRefresh(-1);
  }
  emit dropped(m_nId, kNotifyDragDropped);
  viewport()->update();
}

void CRDragListCtrl::mousePressEvent(QMouseEvent* pEvent) {
  setFocus();
  QListWidget::mousePressEvent(pEvent);
  const int nRow = nHitRow(pEvent->position().toPoint().y());
  vSelectRow(nRow);
  m_bPressed = pEvent->button() == Qt::LeftButton && nRow >= 0;
  m_pressPos = pEvent->position().toPoint();
}

void CRDragListCtrl::mouseMoveEvent(QMouseEvent* pEvent) {
  const QPoint pos = pEvent->position().toPoint();
  if (!m_bDragging && m_bPressed && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
    vBeginDrag(nHitRow(m_pressPos.y()));
    setCursor(Qt::DragMoveCursor);
  }
  if (m_bDragging) {
    vDragOver(viewport()->rect().contains(pos) ? nHitRow(pos.y()) : -1);
    return;
  }
  QListWidget::mouseMoveEvent(pEvent);
}

void CRDragListCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
  m_bPressed = false;
  if (m_bDragging) {
    unsetCursor();
    const QPoint pos = pEvent->position().toPoint();
    const bool bOver = viewport()->rect().contains(pos);
    vDrop(bOver, bOver ? nHitRow(pos.y()) : -1);
    return;
  }
  QListWidget::mouseReleaseEvent(pEvent);
}

void CRDragListCtrl::keyPressEvent(QKeyEvent* pEvent) {
  if (m_bDragging && pEvent->key() == Qt::Key_Escape) {
    unsetCursor();
    m_bPressed = false;
    vCancelDrag();
    return;
  }
  QListWidget::keyPressEvent(pEvent);
}

void CRDragListCtrl::paintEvent(QPaintEvent* pEvent) {
  QListWidget::paintEvent(pEvent);
  if (m_nGroupSize <= 0 || count() == 0) return;
  // A line under every group of rows, counted from the list's first row.
  const int nTop = std::max(0, nHitRow(0));
  const int nRowHeight = std::max(1, sizeHintForRow(0));
  const int nFirstTop = visualItemRect(item(nTop)).top();
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::WindowText));
  for (int e = m_nGroupSize - nTop % m_nGroupSize; e <= count(); e += m_nGroupSize) {
    const int y = nFirstTop + e * nRowHeight - 1;
    painter.drawLine(0, y, viewport()->width(), y);
  }
}
