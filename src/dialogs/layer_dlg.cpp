/*
 * Edits a layer table through working copies: each page reads the table into m_rows when it is
 * constructed, and all edits change those rows until OK. A row's index in m_rows is also its index
 * in the tree, which vShowRows rebuilds after most changes, and the current layer is held as such
 * an index too. On OK the sheet empties the table, lets the pages write their kept rows, numbers
 * the new ones and only then settles the current layer and recalculates the project. The choose
 * dialog works apart from the pages and reads the project's table directly.
 */
#include "dialogs/layer_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "util/format.h"

namespace {

// Names go into Qt as UTF-8 and come back the same way, so letters outside ASCII survive editing
// in the list.
QString LayerText(const CString& s) { return QString::fromUtf8(s.c_str()); }
CString LayerFromQ(const QString& s) { return CString(s.toUtf8().constData()); }

// The list's columns.
constexpr int kColName = 0;
constexpr int kColCount = 1;
constexpr int kColVisible = 2;

// Compares as QString so that letters outside ASCII also ignore case. Names that differ only in
// case, such as "Roof" and "ROOF", count as equal.
bool bLessNoCase(const CString& a, const CString& b) {
  return QString::compare(LayerText(a), LayerText(b), Qt::CaseInsensitive) < 0;
}

}  // namespace

// ---------------------------------------------------------------- common page

CRLayerBase::CRLayerBase(UINT nTemplate, CVogDoc* pDoc, CRLayers* pLayers, bool bBackground)
    : CRPropPage(nTemplate), m_pDoc(pDoc), m_pLayers(pLayers), m_bBackground(bBackground) {
  // Derived pages append their own controls by casting layout() to QBoxLayout, so the outer layout
  // must stay a box layout.
  auto* pLayout = new QHBoxLayout(this);
  m_pList = new QTreeWidget(this);
  vSetDlgCtrlId(m_pList, kIdList);
  m_pList->setRootIsDecorated(false);
  m_pList->setColumnCount(3);
  // The split text is brought to exactly three titles: missing ones are padded with empty strings
  // and extra ones are cut off by mid(0, 3).
  QStringList titles = LayerText(sLoadString(kIdsColumns)).split('|');
  while (titles.size() < 3) titles << QString();
  m_pList->setHeaderLabels(titles.mid(0, 3));
  // Only the edit key starts an edit from the list itself; the Add and Rename buttons call
  // editItem directly. A click stays free for switching the visibility.
  m_pList->setEditTriggers(QAbstractItemView::EditKeyPressed);
  m_pList->setMinimumSize(300, 220);
  pLayout->addWidget(m_pList, 1);
  auto* pButtons = new QVBoxLayout;
  auto button = [&](int nId, const char* psz) {
    auto* p = new QPushButton(QString::fromUtf8(psz), this);
    vSetDlgCtrlId(p, nId);
    pButtons->addWidget(p);
    return p;
  };
  // The virtual nAddRow lets a page refuse with -1, and then no edit starts. The editor also stays
  // closed while the page is not on screen.
  connect(button(kIdAdd, "&Add"), &QPushButton::clicked, this, [this]() {
    const int nRow = nAddRow();
    if (nRow >= 0 && isVisible()) m_pList->editItem(m_pList->topLevelItem(nRow), kColName);
  });
  connect(button(kIdDelete, "&Delete"), &QPushButton::clicked, this, [this]() { OnDelete(); });
  if (!bBackground)
    connect(button(kIdMakeCurrent, "&Current"), &QPushButton::clicked, this, [this]() {
      // The cast runs at the click, when the derived page is complete. A background page has no
      // current layer and does not get this button.
      if (auto* p = dynamic_cast<CRLayerPage*>(this)) p->vMakeCurrent(nGetSelectedRow());
    });
  connect(button(kIdRename, "&Rename"), &QPushButton::clicked, this, [this]() {
    const int nRow = nGetSelectedRow();
    if (nRow >= 0 && isVisible()) m_pList->editItem(m_pList->topLevelItem(nRow), kColName);
  });
  connect(button(kIdAllVisible, "A&ll visible"), &QPushButton::clicked, this, [this]() { vSetAllVisible(true); });
  connect(button(kIdNoneVisible, "&None visible"), &QPushButton::clicked, this, [this]() { vSetAllVisible(false); });
  pButtons->addStretch();
  pLayout->addLayout(pButtons);

  connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this]() { vEnableButtons(); });
  connect(m_pList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* pItem, int nColumn) {
    if (nColumn == kColVisible) vToggleVisible(m_pList->indexOfTopLevelItem(pItem));
  });
  connect(m_pList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* pItem, int nColumn) {
    // This signal also comes when the program sets a text. Without the m_bFilling test, filling
    // the list would be taken for renaming by the user.
    if (m_bFilling || nColumn != kColName) return;
    vRenameRow(m_pList->indexOfTopLevelItem(pItem), LayerFromQ(pItem->text(kColName)));
  });
}

BOOL CRLayerBase::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // Rows built by a derived constructor are kept, with any edits made since; only an empty list is
  // read from the table here.
  if (m_rows.empty()) vBuildRows();
  // The name takes the room the count and the visibility leave.
  m_pList->header()->setStretchLastSection(false);
  m_pList->header()->setSectionResizeMode(kColName, QHeaderView::Stretch);
  m_pList->header()->setSectionResizeMode(kColCount, QHeaderView::ResizeToContents);
  m_pList->header()->setSectionResizeMode(kColVisible, QHeaderView::ResizeToContents);
  vEnableButtons();
  return TRUE;
}

// Takes the snapshot of the table that the page edits; without a table the page has no rows.
// Sorting happens only here: rows added or renamed later keep their place, because the selection
// and the current layer are remembered by index and would otherwise point to other rows.
void CRLayerBase::vBuildRows() {
  m_rows.clear();
  if (!m_pLayers) return;
  CArray<int> numbers;
  if (m_bBackground)
    m_pLayers->vGetBackgroundNumbers(numbers);
  else
    m_pLayers->vGetNormalNumbers(numbers);
  for (int i = 0; i < numbers.GetSize(); ++i) {
    CRow row;
    row.nNumber = numbers[i];
    row.sName = m_pLayers->sGetName(row.nNumber);
    row.bVisible = m_pLayers->bIsShown(row.nNumber);
    row.nCount = m_pDoc ? m_pDoc->nCountOnLayer(row.nNumber) : 0;
    // Judged once, when the rows are built: a layer with 3 objects is not deletable.
    // CRLayerPage::OnDelete obeys this flag, while the background page asks its question on OK
    // instead.
    row.bDeletable = row.nCount == 0;
    m_rows.push_back(row);
  }
  std::stable_sort(m_rows.begin(), m_rows.end(),
                   [](const CRow& a, const CRow& b) { return bLessNoCase(a.sName, b.sName); });
  vShowRows();
}

// Rebuilds the whole tree from m_rows. The selection is read before clear() destroys the items and
// is restored by index, or dropped when the list has become too short. The restoring comes after
// m_bFilling is reset, since selecting a row changes no text.
void CRLayerBase::vShowRows() {
  m_bFilling = true;
  const int nSelected = nGetSelectedRow();
  m_pList->clear();
  // Null on the background page, so no row is marked there.
  const auto* pPage = dynamic_cast<const CRLayerPage*>(this);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const CRow& r = m_rows[i];
    auto* pItem = new QTreeWidgetItem(m_pList);
    pItem->setText(kColName, LayerText(r.sName));
    pItem->setText(kColCount, QString::number(r.nCount));
    pItem->setText(kColVisible, r.bVisible ? "x" : " ");
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    // The current layer's row is marked.
    if (pPage && pPage->nGetCurrentRow() == static_cast<int>(i)) {
      QFont f = pItem->font(kColName);
      f.setBold(true);
      pItem->setFont(kColName, f);
    }
  }
  m_bFilling = false;
  if (nSelected >= 0 && nSelected < nGetRowCount()) vSelectRow(nSelected);
}

int CRLayerBase::nGetSelectedRow() const {
  const QList<QTreeWidgetItem*> sel = m_pList->selectedItems();
  return sel.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(sel.front());
}

// An index without an item, such as -1 after the last row was deleted, leaves nothing selected.
// The buttons are updated explicitly, so they are right even if the selection did not change.
void CRLayerBase::vSelectRow(int nRow) {
  m_pList->clearSelection();
  if (QTreeWidgetItem* p = m_pList->topLevelItem(nRow)) {
    m_pList->setCurrentItem(p);
    p->setSelected(true);
  }
  vEnableButtons();
}

void CRLayerBase::vEnableButtons() {
  const bool bRow = nGetSelectedRow() >= 0;
  for (int nId : {kIdDelete, kIdRename})
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bRow);
}

void CRLayerBase::vToggleVisible(int nRow) {
  if (nRow < 0 || nRow >= nGetRowCount()) return;
  m_rows[static_cast<size_t>(nRow)].bVisible = !m_rows[static_cast<size_t>(nRow)].bVisible;
  vShowRows();
}

void CRLayerBase::vSetAllVisible(bool bVisible) {
  for (CRow& r : m_rows) r.bVisible = bVisible;
  vShowRows();
}

// Writes the stored name back into the item, so an edit that leaves the field empty shows the old
// name again: clearing "Roof" brings "Roof" back.
void CRLayerBase::vRenameRow(int nRow, const CString& sName) {
  if (nRow < 0 || nRow >= nGetRowCount()) return;
  if (!sName.IsEmpty()) m_rows[static_cast<size_t>(nRow)].sName = sName;
  // Only the row's text: the rows stay, as the edit that ends here owns one.
  m_bFilling = true;
  // Setting the text raises itemChanged again, hence the m_bFilling guard around it.
  if (QTreeWidgetItem* pItem = m_pList->topLevelItem(nRow)) pItem->setText(kColName, LayerText(Row(nRow).sName));
  m_bFilling = false;
}

int CRLayerBase::nAddRow(const CString& sName) {
  CRow row;
  row.sName = sName;
  // Counts down and never takes a number back, so every row added on this page has its own
  // negative number even after others were deleted: -1, -2, then -3 although -2 is gone.
  row.nNumber = m_nNextNew--;
  m_rows.push_back(row);
  vShowRows();
  // The new row goes to the end, unsorted, so its index is the last one.
  const int nRow = nGetRowCount() - 1;
  vSelectRow(nRow);
  return nRow;
}

void CRLayerBase::OnDelete() {
  const int nRow = nGetSelectedRow();
  if (nRow < 0) return;
  m_rows.erase(m_rows.begin() + nRow);
  vShowRows();
  // Keeps the selection at the same place, or on the new last row. Deleting row 4 of rows 0 to 4
  // selects min(4, 3) = 3; deleting the only row gives min(0, -1) = -1 and selects nothing.
  vSelectRow(std::min(nRow, nGetRowCount() - 1));
}

// Writes only rows that already have a number. New rows wait for vOnSheetOK: nAdd takes a free
// number, and before all kept rows are written it could hand out one that a kept row still needs.
void CRLayerBase::vApply(CRLayers& layers) {
  for (const CRow& r : m_rows)
    if (r.nNumber >= 0) layers.vSet(r.nNumber, r.sName, r.bVisible, m_bBackground);
}

// ---------------------------------------------------------------- layer page

const CRLayerPage::COption CRLayerPage::kOptions[5] = {
    {1558, kSettingLoadsAcrossLayers, "Loads pass to trusses on other layers"},
    {1967, 266, "Hoist loads reach trusses on every layer"},
    {1564, 161, "Trusses fit to the roof planes of every layer"},
    {1569, 164, "Trusses see the walls and trusses of every layer"},
    {2043, 298, "Trusses link across layers"},
};

CRLayerPage::CRLayerPage(CVogDoc* pDoc, CRLayers* pLayers, int nCurrentLayer, bool bShowAll, bool bLayersOnly)
    : CRLayerBase(kTemplate, pDoc, pLayers, false),
      m_nCurrentLayer(nCurrentLayer),
      m_bShowAll(bShowAll),
      m_bLayersOnly(bLayersOnly) {
  vSetCaption(sLoadString(CRLayerDlg::kIdsCaption));
  auto* pChecks = new QVBoxLayout;
  m_pOnlyCurrent = new QCheckBox("&Only the current layer", this);
  vSetDlgCtrlId(m_pOnlyCurrent, kIdOnlyCurrent);
  m_pShowAll = new QCheckBox("&Show all layers", this);
  vSetDlgCtrlId(m_pShowAll, kIdShowAll);
  pChecks->addWidget(m_pOnlyCurrent);
  pChecks->addWidget(m_pShowAll);
  pChecks->addSpacing(12);
  for (const COption& option : kOptions) {
    auto* pBox = new QCheckBox(QString::fromUtf8(option.pszText), this);
    vSetDlgCtrlId(pBox, option.nControl);
    pChecks->addWidget(pBox);
  }
  pChecks->addStretch();
  // The check boxes go to the right of the list and buttons the base constructor has laid out.
  static_cast<QBoxLayout*>(layout())->addLayout(pChecks);
  connect(m_pOnlyCurrent, &QCheckBox::toggled, this, [this]() { vUpdateVisibilityColumn(); });
  connect(m_pShowAll, &QCheckBox::toggled, this, [this]() { vUpdateVisibilityColumn(); });
  // The rows must be built and sorted before the current layer's index can be looked up. A layer
  // number that is not among them leaves m_nCurrentRow at -1.
  vBuildRows();
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].nNumber == m_nCurrentLayer) m_nCurrentRow = static_cast<int>(i);
  m_pShowAll->setChecked(m_bShowAll);
  m_pOnlyCurrent->setChecked(pLayers && pLayers->bIsOnlyCurrent());
  // The first display, made by vBuildRows, came before the current row was known; this one draws
  // its bold mark.
  vShowRows();
  // Needed besides the connections above, as setChecked sends no toggled signal when the state
  // stays the same.
  vUpdateVisibilityColumn();
}

// The option boxes get their state here and not in the constructor, so bStoreOptions must not run
// before the page is initialized.
BOOL CRLayerPage::OnInitDialog() {
  CRLayerBase::OnInitDialog();
  if (QWidget* p = GetDlgItem(kIdAdd)) p->setEnabled(!m_bLayersOnly);
  for (const COption& option : kOptions)
    if (auto* pBox = static_cast<QCheckBox*>(GetDlgItem(option.nControl))) {
      pBox->setChecked(m_pDoc && m_pDoc->nGetCommonShort(option.nSetting) != 0);
      // The loads option can be changed only while the project's load transfer setting is on. A
      // disabled box still shows its setting, so storing it changes nothing.
      if (option.nSetting == kSettingLoadsAcrossLayers)
        pBox->setEnabled(m_pDoc && m_pDoc->nGetCommonShort(kCommonShortLoadTransfer) != 0);
    }
  vUpdateVisibilityColumn();
  return TRUE;
}

void CRLayerPage::vEnableButtons() {
  CRLayerBase::vEnableButtons();
  if (QWidget* p = GetDlgItem(kIdMakeCurrent)) p->setEnabled(nGetSelectedRow() >= 0);
}

bool CRLayerPage::bGetShowAll() const { return m_pShowAll->isChecked(); }
bool CRLayerPage::bGetOnlyCurrent() const { return m_pOnlyCurrent->isChecked(); }
void CRLayerPage::vSetShowAll(bool b) { m_pShowAll->setChecked(b); }
void CRLayerPage::vSetOnlyCurrent(bool b) { m_pOnlyCurrent->setChecked(b); }

// Before initialization the boxes are all unchecked, and storing them would switch every option
// off; hence the early return.
bool CRLayerPage::bStoreOptions() {
  if (!m_pDoc || !bIsInitialized()) return false;
  bool bLoadsChanged = false;
  for (const COption& option : kOptions) {
    auto* pBox = static_cast<QCheckBox*>(GetDlgItem(option.nControl));
    if (!pBox) continue;
    const int nValue = pBox->isChecked() ? 1 : 0;
    // Compares on and off, not the values: a setting of 2 with its box still checked stays 2. Only
    // a real change is written, as 0 or 1.
    if ((m_pDoc->nGetCommonShort(option.nSetting) != 0) == (nValue != 0)) continue;
    m_pDoc->vSetCommonShort(option.nSetting, nValue);
    bLoadsChanged = bLoadsChanged || option.nSetting == kSettingLoadsAcrossLayers;
  }
  return bLoadsChanged;
}

void CRLayerPage::vUpdateVisibilityColumn() {
  // While only the current layer or all layers show, the rows' own
  // visibility means nothing: its column goes.
  const bool bHide = m_pOnlyCurrent->isChecked() || m_pShowAll->isChecked();
  m_pList->setColumnHidden(kColVisible, bHide);
  // Show all takes precedence over only current: the second box is disabled but keeps its check
  // mark for when show all is switched off.
  m_pOnlyCurrent->setEnabled(!m_pShowAll->isChecked());
  const bool bPerRow = !m_pOnlyCurrent->isChecked();
  for (int nId : {kIdAllVisible, kIdNoneVisible})
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bPerRow);
}

int CRLayerPage::nAddRow(const CString& sName) {
  // The -1 also tells the Add button's handler not to open an editor.
  if (m_bLayersOnly) return -1;
  return CRLayerBase::nAddRow(sName);
}

void CRLayerPage::OnDelete() {
  const int nRow = nGetSelectedRow();
  if (nRow < 0) return;
  if (!Row(nRow).bDeletable) {
    CString sWhy;
    sWhy.Format(kIdsLayerHoldsObjects, Row(nRow).sName.c_str(), Row(nRow).nCount);
    nMessageBoxText(sWhy, MB_OK | MB_ICONWARNING);
    return;
  }
  // Must be noted before the base class erases the row, because afterwards the same index means
  // the next row.
  const bool bWasCurrent = nRow == m_nCurrentRow;
  // Rows below the deleted one move up by one: with row 4 current, deleting row 2 makes the
  // current index 3.
  if (m_nCurrentRow > nRow) --m_nCurrentRow;
  CRLayerBase::OnDelete();
  // The row that takes the deleted current layer's place becomes current.
  if (bWasCurrent) m_nCurrentRow = nGetSelectedRow();
  // The base class redrew the list before the new current index was set, so the mark is drawn
  // again.
  vShowRows();
}

void CRLayerPage::vMakeCurrent(int nRow) {
  if (nRow < 0 || nRow >= nGetRowCount()) return;
  m_nCurrentRow = nRow;
  vShowRows();
}

void CRLayerPage::vApply(CRLayers& layers) {
  CRLayerBase::vApply(layers);
  // For a new row this is still its negative number; vOnSheetOK replaces it once the row has a
  // real one. Without a current row the former number stays.
  m_nCurrentLayer = m_nCurrentRow >= 0 ? Row(m_nCurrentRow).nNumber : m_nCurrentLayer;
}

// ---------------------------------------------------------------- background page

CRBackgroundPage::CRBackgroundPage(CVogDoc* pDoc, CRLayers* pLayers) : CRLayerBase(kTemplate, pDoc, pLayers, true) {
  vSetCaption("Background layers");
  m_pShowBackground = new QCheckBox("&Show background layers", this);
  vSetDlgCtrlId(m_pShowBackground, kIdShowAll);
  static_cast<QBoxLayout*>(layout())->addWidget(m_pShowBackground);
  vBuildRows();
  m_pShowBackground->setChecked(pLayers && pLayers->bGetShowBackground());
}

BOOL CRBackgroundPage::OnInitDialog() {
  CRLayerBase::OnInitDialog();
  if (QWidget* p = GetDlgItem(kIdRename)) p->setEnabled(false);
  return TRUE;
}

bool CRBackgroundPage::bGetShowBackground() const { return m_pShowBackground->isChecked(); }
void CRBackgroundPage::vSetShowBackground(bool b) { m_pShowBackground->setChecked(b); }

void CRBackgroundPage::OnDelete() {
  const int nRow = nGetSelectedRow();
  if (nRow < 0) return;
  const CRow& r = Row(nRow);
  // The copy is made before the base class erases the row, since r refers into m_rows and is
  // invalid afterwards. vApply needs the name and visibility to put the layer back.
  m_aDeleted.push_back({r.sName, r.nNumber, r.bVisible});
  CRLayerBase::OnDelete();
}

// The sheet has already emptied the table, so Yes only records the numbers and leaves the layers
// out, while No has to write them again because m_rows no longer holds them.
void CRBackgroundPage::vApply(CRLayers& layers) {
  // Each call reports only its own result; numbers from an earlier OK must not be deleted again.
  m_aDeletedForGood.clear();
  if (!m_aDeleted.empty()) {
    if (nMessageBox(kIdsDeleteQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      for (const CRLayerData& d : m_aDeleted) m_aDeletedForGood.push_back(d.nNumber);
    } else {
      for (const CRLayerData& d : m_aDeleted) layers.vSet(d.nNumber, d.sName, d.bVisible, true);
    }
  }
  CRLayerBase::vApply(layers);
  layers.vSetShowBackground(bGetShowBackground());
}

// ---------------------------------------------------------------- sheet

CRLayerDlg::CRLayerDlg(CVogDoc* pDoc, CRLayers* pLayers, int nCurrentLayer, bool bAllLayers, QWidget* pParent)
    : CRPropertySheet(sLoadString(kIdsCaption), pParent),
      m_nCurrentLayer(nCurrentLayer),
      m_bAllLayers(bAllLayers),
      m_bLayersOnly(pDoc && pLayers != pDoc->pGetLayers()),
      m_pDoc(pDoc),
      m_pLayers(pLayers) {
  vSetName("LayerDialog");
  m_pLayerPage = new CRLayerPage(pDoc, pLayers, nCurrentLayer, bAllLayers, m_bLayersOnly);
  nAddPage(m_pLayerPage, 0);
  // A private copy gets no background page. The pointer then stays null, which is why vOnSheetOK
  // tests it before each use.
  if (!m_bLayersOnly) {
    m_pBackgroundPage = new CRBackgroundPage(pDoc, pLayers);
    nAddPage(m_pBackgroundPage, 1);
  }
}

int CRLayerDlg::DoModal() {
  // Without a project or a table the sheet does not open and counts as cancelled. The code run on
  // OK relies on both pointers being set.
  if (!m_pDoc || !m_pLayers) return IDCANCEL;
  return CRPropertySheet::DoModal();
}

// The order matters: initialize the pages, empty the table, write the kept rows, number the new
// rows, settle the current layer, then recalculate from the finished table.
void CRLayerDlg::vOnSheetOK() {
  // Every page exists before it writes: one never shown writes what it read.
  m_pLayerPage->bInitialize();
  if (m_pBackgroundPage) m_pBackgroundPage->bInitialize();
  CRLayers& layers = *m_pLayers;
  // The table holds exactly the pages' rows afterwards.
  CArray<int> numbers;
  layers.vGetNormalNumbers(numbers);
  layers.vGetBackgroundNumbers(numbers);
  // The numbers were collected beforehand, so removing layers does not disturb the listing.
  for (int i = 0; i < numbers.GetSize(); ++i) layers.bRemove(numbers[i]);
  m_pLayerPage->vApply(layers);
  if (m_pBackgroundPage) m_pBackgroundPage->vApply(layers);
  // Rows added in the sheet take the lowest free numbers now that every kept
  // row holds its own; the current layer follows a new row that was current.
  for (int i = 0; i < m_pLayerPage->nGetRowCount(); ++i) {
    const CRLayerBase::CRow& r = m_pLayerPage->Row(i);
    if (r.nNumber >= 0) continue;
    // With kept numbers 0, 1 and 3, two new rows get 2 and then 4. The vSet that follows adds the
    // visibility, which nAdd does not take.
    const int nNumber = layers.nAdd(r.sName, false);
    layers.vSet(nNumber, r.sName, r.bVisible, false);
    if (i == m_pLayerPage->nGetCurrentRow()) m_nCurrentLayer = nNumber;
  }
  if (m_pBackgroundPage)
    for (int i = 0; i < m_pBackgroundPage->nGetRowCount(); ++i) {
      const CRLayerBase::CRow& r = m_pBackgroundPage->Row(i);
      if (r.nNumber < 0) layers.vSet(layers.nAdd(r.sName, true), r.sName, r.bVisible, true);
    }
  // Covers a current row that already had a number. A new row still carries its negative number in
  // the page, so the number found in the loop above is left alone.
  if (m_pLayerPage->nGetCurrentRow() >= 0 && m_pLayerPage->Row(m_pLayerPage->nGetCurrentRow()).nNumber >= 0)
    m_nCurrentLayer = m_pLayerPage->Row(m_pLayerPage->nGetCurrentRow()).nNumber;
  CArray<int> normal;
  layers.vGetNormalNumbers(normal);
  // The table must not end without a normal layer: if all were deleted, a visible layer 0 is made
  // and becomes current.
  if (normal.GetSize() == 0) {
    layers.vSet(0, sLoadString(CRLayerBase::kIdsLayerZero), true, false);
    m_nCurrentLayer = 0;
  } else if (layers.sGetName(m_nCurrentLayer).IsEmpty() || layers.bIsBackground(m_nCurrentLayer)) {
    // No row is current any more: the first normal layer is.
    m_nCurrentLayer = normal[0];
  }
  layers.vSetOnlyCurrent(m_pLayerPage->bGetOnlyCurrent());
  m_bAllLayers = m_pLayerPage->bGetShowAll();
  // The project options exist only for the project's own table.
  if (!m_bLayersOnly) {
    // The first recalculation runs only when the setting of the loads across layers changed; the
    // load recalculation follows on every OK for the project's own table.
    if (m_pLayerPage->bStoreOptions()) m_pDoc->vRecalc(kRecalcAfterUndo);
    m_pDoc->vRecalc(kRecalcLoads);
  }
  if (m_pBackgroundPage && !m_pBackgroundPage->DeletedLayers().empty()) {
    CArray<int> removed;
    for (int n : m_pBackgroundPage->DeletedLayers()) removed.Add(n);
    m_pDoc->vDeleteOnRemovedLayers(removed);
  }
}

// ---------------------------------------------------------------- choose layer

CRChooseLayerDlg::CRChooseLayerDlg(CVogDoc* pDoc, QWidget* pParent) : CRDialog(kTemplate, pParent), m_pDoc(pDoc) {
  setWindowTitle("Layer");
  auto* pLayout = new QVBoxLayout(this);
  auto* pRow = new QHBoxLayout;
  m_pCombo = new QComboBox(this);
  vSetDlgCtrlId(m_pCombo, kIdCombo);
  m_pCombo->setMinimumWidth(200);
  pRow->addWidget(m_pCombo, 1);
  pRow->addWidget(pAddButton(kIdLayers, "&Layers..."));
  pLayout->addLayout(pRow);
  pLayout->addLayout(pOkCancelRow());
}

BOOL CRChooseLayerDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  vFill();
  return TRUE;
}

// Each entry carries its layer number as item data, because the position in the list and the
// number differ: numbers 0, 2 and 5 sit at positions 0, 1 and 2. Refilling starts from m_nLayer
// each time.
void CRChooseLayerDlg::vFill() {
  m_pCombo->clear();
  const CRLayers* pLayers = m_pDoc ? m_pDoc->pGetLayers() : nullptr;
  if (!pLayers) return;
  CArray<int> numbers;
  pLayers->vGetNormalNumbers(numbers);
  for (int i = 0; i < numbers.GetSize(); ++i) {
    m_pCombo->addItem(LayerText(pLayers->sGetName(numbers[i])), numbers[i]);
    if (numbers[i] == m_nLayer) m_pCombo->setCurrentIndex(i);
  }
  // Qt selects the first entry by itself when an empty combo box is filled, so having no layer
  // chosen must be set explicitly.
  if (m_nLayer < 0) m_pCombo->setCurrentIndex(-1);
}

BOOL CRChooseLayerDlg::OnCommand(int nId) {
  if (nId == kIdLayers) {
    if (m_fnLayers) m_fnLayers();
    // The command may have changed the table, so the names and numbers are read again before the
    // user goes on choosing.
    vFill();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

// OK also closes the dialog when nothing is selected. The caller then gets IDOK with m_nLayer at
// -1 and has to test for it.
void CRChooseLayerDlg::OnOK() {
  const int n = m_pCombo->currentIndex();
  m_nLayer = n >= 0 ? m_pCombo->itemData(n).toInt() : -1;
  EndDialog(IDOK);
}
