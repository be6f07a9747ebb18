/*
 * Lets the user add, delete, rename, reorder and pick bookmarks in a list, working on copies that
 * reach the document only through OnOK. OnInitDialog fills m_aWorking with the copies, and row i
 * of the list shows entry i, so additions, deletions and moves go to m_aWorking first and
 * vFillRows then rebuilds the rows. The list widget only reports a finished drag through
 * rowDropped; the dialog turns it into a move or a deletion. m_bChanged records whether anything
 * needs writing back, and m_bFilling marks the dialog's own cell updates.
 */
#include "views/bookmark_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/resources.h"
#include "views/records/bookmark.h"
#include "views/view3d.h"
#include "views/view3d_menu.h"

namespace {

QString BookmarkText(const CString& s) { return QString::fromUtf8(s.c_str()); }
CString FromQ(const QString& s) { return CString(s.toUtf8().constData()); }

// The digit keys of the 3-D view reach the first ten bookmarks.
constexpr int kKeyedRows = 10;

}  // namespace

// ---------------------------------------------------------------- list

CRBookmarkDragListCtrl::CRBookmarkDragListCtrl(QWidget* pParent) : QTreeWidget(pParent) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing starts from the edit key or from editItem, which leaves the double click free for
  // OnGoTo.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
}

void CRBookmarkDragListCtrl::mousePressEvent(QMouseEvent* e) {
  // The base class handles the press first, so the row is selected as usual. Each press then
  // forgets the last drag, and m_nSource stays -1 unless the left button hit a row, so no drag can
  // start elsewhere.
  QTreeWidget::mousePressEvent(e);
  m_bDragging = false;
  m_nSource = -1;
  if (e->button() != Qt::LeftButton || !m_bReorder) return;
  if (QTreeWidgetItem* pItem = itemAt(e->position().toPoint())) {
    m_nSource = indexOfTopLevelItem(pItem);
    m_Pressed = e->position().toPoint();
  }
}

void CRBookmarkDragListCtrl::mouseMoveEvent(QMouseEvent* e) {
  // Until the pointer has moved startDragDistance, the press may still be a click and moves go to
  // the base class.
  if (m_nSource >= 0 && (e->buttons() & Qt::LeftButton) &&
      (e->position().toPoint() - m_Pressed).manhattanLength() >= QApplication::startDragDistance()) {
    m_bDragging = true;
    setCursor(Qt::DragMoveCursor);
    return;
  }
  QTreeWidget::mouseMoveEvent(e);
}

void CRBookmarkDragListCtrl::mouseReleaseEvent(QMouseEvent* e) {
  QTreeWidget::mouseReleaseEvent(e);
  if (!m_bDragging) return;
  m_bDragging = false;
  unsetCursor();
  // Copied and reset before the signal, since its handler rebuilds the rows.
  const int nSource = m_nSource;
  m_nSource = -1;
  const QPoint p = e->position().toPoint();
  if (!viewport()->rect().contains(p)) {
    emit rowDropped(nSource, -1, true);
    return;
  }
  QTreeWidgetItem* pTarget = itemAt(p);
  // A drop below the last row answers the row count, which bMoveRow takes as the end of the list.
  emit rowDropped(nSource, pTarget ? indexOfTopLevelItem(pTarget) : topLevelItemCount(), false);
}

// ---------------------------------------------------------------- dialog

CREditBookmarkDlg::CREditBookmarkDlg(CVogDoc* pDoc, CR3DView* pView, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pDoc(pDoc), m_pView(pView) {
  setWindowTitle(BookmarkText(CString(pszGetCatalogueText(kIdsNameColumn))));
  auto* pLayout = new QHBoxLayout(this);
  m_pList = new CRBookmarkDragListCtrl(this);
  vSetDlgCtrlId(m_pList, kIdList);
  m_pList->setColumnCount(2);
  m_pList->setHeaderLabels({BookmarkText(CString(pszGetCatalogueText(kIdsNameColumn))),
                            BookmarkText(CString(pszGetCatalogueText(kIdsKeyColumn)))});
  m_pList->setMinimumSize(260, 200);
  pLayout->addWidget(m_pList, 1);
  auto* pButtons = new QVBoxLayout;
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk)));
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel)));
  pButtons->addSpacing(12);
  pButtons->addWidget(pAddButton(kIdAdd, "&Add"));
  pButtons->addWidget(pAddButton(kIdDelete, "&Delete"));
  pButtons->addWidget(pAddButton(kIdRename, "&Rename"));
  pButtons->addWidget(pAddButton(kIdGoTo, "&Go to"));
  pButtons->addStretch();
  pLayout->addLayout(pButtons);
  vSetName("3DBookmarkDialog");

  connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this]() { vEnableButtons(); });
  connect(m_pList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* pItem, int) {
    m_pList->setCurrentItem(pItem);
    vEnableButtons();
  });
  connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int nColumn) {
    if (nColumn != 0 || !m_pList->isPersistentEditorOpen(m_pList->currentItem())) OnGoTo();
  });
  connect(m_pList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* pItem, int nColumn) {
    // setText raises this signal as well; without the flag, vFillRows and the write-back below
    // would come in as renames.
    if (m_bFilling || nColumn != 0) return;
    const int nRow = m_pList->indexOfTopLevelItem(pItem);
    if (nRow < 0 || nRow >= nGetRowCount()) return;
    const CString sText = FromQ(pItem->text(0));
    if (sText == rGetRow(nRow).m_sName) return;
    // The answer is not needed: a refused or empty name leaves m_sName alone, and the row is then
    // set back from it.
    bEndLabelEdit(nRow, sText);
    // The row shows the name the bookmark has now.
    m_bFilling = true;
    pItem->setText(0, BookmarkText(rGetRow(nRow).m_sName));
    m_bFilling = false;
  });
  connect(m_pList, &CRBookmarkDragListCtrl::rowDropped, this, [this](int nSource, int nTarget, bool bOutside) {
    if (bOutside)
      vDropOutside(nSource);
    else
      bMoveRow(nSource, nTarget);
  });
}

CREditBookmarkDlg::~CREditBookmarkDlg() = default;

BOOL CREditBookmarkDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_aWorking.clear();
  m_bChanged = false;
  m_nGoTo = -1;
  // Copies, so that leaving without OK drops the edits and the document keeps its list.
  if (const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc))
    for (int i = 0; i < pList->GetSize(); ++i) m_aWorking.push_back(std::make_unique<CRBookmark>(*pList->pGetAt(i)));
  m_pList->vSetReorder(true);
  vFillRows();
  // For an empty list this is row -1, for which topLevelItem gives null and nothing is selected.
  vSelectRow(nGetRowCount() - 1);
  // The name takes what the key leaves.
  m_pList->header()->setStretchLastSection(false);
  m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_pList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  return TRUE;
}

void CREditBookmarkDlg::vFillRows() {
  m_bFilling = true;
  // Takes the selection with it, so callers that want one call vSelectRow afterwards.
  m_pList->clear();
  for (const auto& p : m_aWorking) {
    auto* pItem = new QTreeWidgetItem(m_pList);
    pItem->setText(0, BookmarkText(p->m_sName));
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
  }
  m_bFilling = false;
  vNumberRows();
  vEnableButtons();
}

void CREditBookmarkDlg::vNumberRows() {
  m_bFilling = true;
  // Rows 0 to 8 show 1 to 9, row 9 shows 0 as (9 + 1) % 10, and later rows stay blank.
  for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
    m_pList->topLevelItem(i)->setText(1, i < kKeyedRows ? QString::number((i + 1) % kKeyedRows) : QString());
  m_bFilling = false;
}

void CREditBookmarkDlg::vEnableButtons() {
  const bool bRow = nGetSelectedRow() >= 0;
  for (int nId : {kIdDelete, kIdRename, kIdGoTo})
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bRow);
}

int CREditBookmarkDlg::nGetSelectedRow() const {
  const QList<QTreeWidgetItem*> sel = m_pList->selectedItems();
  return sel.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(sel.front());
}

void CREditBookmarkDlg::vSelectRow(int nRow) {
  m_pList->clearSelection();
  if (QTreeWidgetItem* p = m_pList->topLevelItem(nRow)) {
    m_pList->setCurrentItem(p);
    p->setSelected(true);
  }
  vEnableButtons();
}

BOOL CREditBookmarkDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdAdd:
      OnAdd();
      return TRUE;
    case kIdDelete:
      OnDelete();
      return TRUE;
    case kIdRename:
      OnRename();
      return TRUE;
    case kIdGoTo:
      OnGoTo();
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

void CREditBookmarkDlg::OnAdd() {
  if (!m_pView) return;
  // The default name is numbered against the working list.
  CRBookmarkAr names;
  // names only borrows the pointers; m_aWorking owns them, so the list is emptied again before it
  // goes out of scope.
  for (const auto& p : m_aWorking) names.Add(p.get());
  std::unique_ptr<CRBookmark> pNew(m_pView->pNewBookmark(names));
  names.RemoveAll();
  m_aWorking.push_back(std::move(pNew));
  m_bChanged = true;
  vFillRows();
  const int nRow = nGetRowCount() - 1;
  vSelectRow(nRow);
  m_pList->setFocus();
  if (isVisible()) m_pList->editItem(m_pList->topLevelItem(nRow), 0);
}

void CREditBookmarkDlg::OnDelete() {
  const int nRow = nGetSelectedRow();
  if (nRow < 0) return;
  m_aWorking.erase(m_aWorking.begin() + nRow);
  m_bChanged = true;
  vFillRows();
  // The selection stays at the same position where it can: after deleting index 4 of five rows,
  // min gives 3, and an emptied list gives -1.
  vSelectRow(std::min(nRow, nGetRowCount() - 1));
}

void CREditBookmarkDlg::OnRename() {
  const int nRow = nGetSelectedRow();
  if (nRow < 0) return;
  m_pList->setFocus();
  if (isVisible()) m_pList->editItem(m_pList->topLevelItem(nRow), 0);
}

// Answers whether the text was accepted. An empty text is accepted but changes nothing, a name
// held by another row is refused with a beep, and m_bChanged is set only when the name differs.
bool CREditBookmarkDlg::bEndLabelEdit(int nRow, const CString& sText) {
  if (nRow < 0 || nRow >= nGetRowCount()) return false;
  if (sText.IsEmpty()) return true;
  for (int i = 0; i < nGetRowCount(); ++i)
    if (i != nRow && rGetRow(i).m_sName == sText) {
      QApplication::beep();
      return false;
    }
  if (m_aWorking[static_cast<size_t>(nRow)]->m_sName != sText) {
    m_aWorking[static_cast<size_t>(nRow)]->m_sName = sText;
    m_bChanged = true;
  }
  return true;
}

bool CREditBookmarkDlg::bMoveRow(int nSource, int nTarget) {
  const int n = nGetRowCount();
  // nTarget is the row to land in front of, so n is allowed and means the end. With A, B, C, D,
  // moving 0 to 2 gives B, A, C, D with row 1 selected; moving 3 to 1 gives A, D, B, C.
  if (nSource < 0 || nSource >= n || nTarget < 0 || nTarget > n || nTarget == nSource) return false;
  std::unique_ptr<CRBookmark> p = std::move(m_aWorking[static_cast<size_t>(nSource)]);
  if (nTarget > nSource) {
    // Downwards: in before the target first, then the old entry out, so that
    // it lands just above the row under the cursor.
    m_aWorking.insert(m_aWorking.begin() + nTarget, std::move(p));
    m_aWorking.erase(m_aWorking.begin() + nSource);
  } else {
    m_aWorking.erase(m_aWorking.begin() + nSource);
    m_aWorking.insert(m_aWorking.begin() + nTarget, std::move(p));
  }
  m_bChanged = true;
  vFillRows();
  vSelectRow(nTarget > nSource ? nTarget - 1 : nTarget);
  return true;
}

void CREditBookmarkDlg::vDropOutside(int nRow) {
  if (nRow < 0 || nRow >= nGetRowCount()) return;
  m_aWorking.erase(m_aWorking.begin() + nRow);
  m_bChanged = true;
  vFillRows();
}

void CREditBookmarkDlg::OnGoTo() {
  // Set before OnOK, which closes the dialog. The index fits the document's list too, as OnOK
  // writes it in working order; -1 means no row was selected.
  m_nGoTo = nGetSelectedRow();
  OnOK();
}

void CREditBookmarkDlg::OnOK() {
  // An unchanged list leaves the document without an undo step or modified mark.
  if (m_bChanged && m_pDoc && pGetDocBookmarks(m_pDoc)) {
    // Called before the list is replaced, so that the undo step can hold the old bookmarks.
    m_pDoc->vAddUndo(ID_3D_EDIT_BOOKMARKS);
    // Asked anew after the snapshot: the list is the document's as it is now.
    CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
    pList->vDeleteAll();
    // release() hands each bookmark to the document's list; m_aWorking is left with null pointers
    // and is cleared.
    for (auto& p : m_aWorking) pList->Add(p.release());
    m_aWorking.clear();
    m_pDoc->SetModifiedFlag();
  }
  EndDialog(IDOK);
}
