#include "printing/grid_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "marks/truss_searches.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "platform/string_ids.h"
#include "printing/frame/grid_cells.h"
#include "printing/frame/prod_order.h"
#include "printing/print_wizard_step.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "util/format.h"
#include "views/grid_print_job.h"
#include "views/vogview.h"
#include "widgets/drag_list.h"

using dlgutil::FromQ;
using dlgutil::pCheckBox;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The option flag: the grid printout and the production printout share their order.
constexpr int kGridOptionShareOrder = 4;

// A truss stands on the floor (a truss made of several counts each of its groups).
bool bGridTrussOnFloor(const CRTruss& t, int nFloor) {
  if (const auto* b = dynamic_cast<const CRBasicTruss*>(&t)) return b->nGetGroupCount(static_cast<short>(nFloor)) != 0;
  return t.m_nGroup == nFloor;
}
constexpr int kGridMaxCells = 10;

std::vector<CRDragRows::CRow> DragRowsOf(const CRGridRows& rows) {
  std::vector<CRDragRows::CRow> out;
  for (const CRGridRow& r : rows) out.push_back({r.sText, r.nValue});
  return out;
}

CRGridRows GridRowsOf(const CRDragListCtrl& list) {
  CRGridRows out;
  for (const CRDragRows::CRow& r : list.Rows().Rows())
    out.push_back({r.sText, r.nData == kDragRowMerged   ? kGridRowMarks
                            : r.nData == kDragRowSingle ? kGridRowPlaced
                                                        : kGridRowMark});
  return out;
}

QPushButton* pGridButton(QWidget* pPage, int nId, UINT nText, const char* pszFallback) {
  auto* p = new QPushButton(Text(nText, pszFallback), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

}  // namespace

// ---------------------------------------------------------------- ordering

CRPlmOrdering::CRPlmOrdering(CVogDoc& doc, CRPlmLayout& layout)
    : CRPropPage(kTemplate),
      m_doc(doc),
      m_layout(layout),
      m_pCells(new CRDragListCtrl(this, kIdCells)),
      m_pAside(new CRDragListCtrl(this, kIdAside)),
      m_pScopeAll(new QRadioButton(Text(kIdsGridScopeAll, "All trusses"), this)),
      m_pScopeShown(new QRadioButton(Text(kIdsGridScopeShown, "Trusses on the shown layers"), this)),
      m_pScopeSelected(new QRadioButton(Text(kIdsGridScopeSelected, "Selected trusses"), this)),
      m_pScopeFloor(new QRadioButton(Text(kIdsGridScopeFloor, "Trusses of floor"), this)),
      m_pFloors(new QComboBox(this)),
      m_pShareOrder(pCheckBox(this, kIdShareOrder, kIdsGridShareOrder, "Same order as the production printout")) {
  vSetCaption(FromQ(Text(kIdsGridOrderPage, "Order")));
  vSetDlgCtrlId(m_pCells, kIdCells);
  vSetDlgCtrlId(m_pAside, kIdAside);
  vSetDlgCtrlId(m_pScopeAll, kIdScopeAll);
  vSetDlgCtrlId(m_pScopeSelected, kIdScopeSelected);
  vSetDlgCtrlId(m_pScopeShown, kIdScopeShown);
  vSetDlgCtrlId(m_pScopeFloor, kIdScopeFloor);
  vSetDlgCtrlId(m_pFloors, kIdFloorCombo);
  auto* pMain = new QVBoxLayout(this);
  auto* pLists = new QHBoxLayout;
  pLists->addWidget(m_pCells);
  pLists->addWidget(m_pAside);
  pMain->addLayout(pLists);
  auto* pButtons = new QHBoxLayout;
  QPushButton* pInsert = pGridButton(this, kIdInsertEmpty, kIdsGridInsertEmpty, "Empty cell");
  QPushButton* pSplit = pGridButton(this, kIdSplit, kIdsGridSplit, "Split");
  QPushButton* pReset = pGridButton(this, kIdReset, kIdsGridReset, "Reset");
  for (QPushButton* p : {pInsert, pSplit, pReset}) pButtons->addWidget(p);
  pMain->addLayout(pButtons);
  pMain->addWidget(m_pScopeAll);
  pMain->addWidget(m_pScopeShown);
  pMain->addWidget(m_pScopeSelected);
  auto* pFloorRow = new QHBoxLayout;
  pFloorRow->addWidget(m_pScopeFloor);
  pFloorRow->addWidget(m_pFloors);
  pMain->addLayout(pFloorRow);
  pMain->addWidget(m_pShareOrder);
  m_pScopeAll->setChecked(true);
  connect(pInsert, &QPushButton::clicked, this, [this]() { vInsertEmptyCell(); });
  connect(pSplit, &QPushButton::clicked, this, [this]() { vSplitSelected(); });
  connect(pReset, &QPushButton::clicked, this, [this]() { vFillLists(true); });
  for (QRadioButton* p : {m_pScopeAll, m_pScopeShown, m_pScopeSelected, m_pScopeFloor})
    connect(p, &QRadioButton::toggled, this, [this](bool bOn) {
      if (bOn) OnScope();
    });
  connect(m_pFloors, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { OnScope(); });
  connect(m_pCells, &QListWidget::itemSelectionChanged, this, [this]() { m_nFocusList = kIdCells; });
  connect(m_pAside, &QListWidget::itemSelectionChanged, this, [this]() { m_nFocusList = kIdAside; });
  // A row dragged out of one list goes to the end of the other.
  for (CRDragListCtrl* pList : {m_pCells, m_pAside})
    connect(pList, &CRDragListCtrl::rowRemoved, this, [this](int nId, int nRow) {
      CRDragListCtrl* pFrom = nId == kIdCells ? m_pCells : m_pAside;
      CRDragListCtrl* pTo = nId == kIdCells ? m_pAside : m_pCells;
      if (nRow < 0 || nRow >= pFrom->Rows().nCount()) return;
      std::vector<CRDragRows::CRow> rows = pTo->Rows().Rows();
      rows.push_back(pFrom->Rows().Row(nRow));
      pTo->vSetRows(rows);
    });
}

bool CRPlmOrdering::bAllTrusses() const { return m_pScopeAll->isChecked(); }

int CRPlmOrdering::nGetScope() const {
  if (m_pScopeShown->isChecked()) return kScopeShown;
  if (m_pScopeSelected->isChecked()) return kScopeSelected;
  if (m_pScopeFloor->isChecked()) return kScopeFloorChoice;
  return kScopeAll;
}

int CRPlmOrdering::nGetFloor() const { return m_pFloors->currentIndex() >= 0 ? m_pFloors->currentData().toInt() : 0; }

void CRPlmOrdering::vGetMarksInScope(CStringArray& marks) const {
  marks.RemoveAll();
  CObArray trusses;
  const int nScope = nGetScope();
  if (nScope == kScopeSelected) {
    if (m_doc.m_pSelection) m_doc.m_pSelection->vGetByCode(kClassTruss, &trusses);
  } else if (CObArray* pAll = m_doc.pRefillAllTrusses()) {
    const int nFloor = nGetFloor();
    for (CObject* p : *pAll) {
      const auto* t = dynamic_cast<const CRTruss*>(p);
      if (!t) continue;
      if (nScope == kScopeShown && !bIsShownInActiveWindow(m_doc, p)) continue;
      if (nScope == kScopeFloorChoice && !bGridTrussOnFloor(*t, nFloor)) continue;
      trusses.Add(p);
    }
  }
  vGetMarks(trusses, marks);
  vSortStringArray(marks);
}

void CRPlmOrdering::vInitScope() {
  // The floors of the project, the first chosen.
  {
    const QSignalBlocker block(m_pFloors);
    m_pFloors->clear();
    for (int i = 1; i <= m_doc.nGetCommonShort(kCommonShortGroupCount); ++i) m_pFloors->addItem(QString::number(i), i);
    if (m_pFloors->count() > 0) m_pFloors->setCurrentIndex(0);
  }
  const auto any = [this](QRadioButton* pScope) {
    const QSignalBlocker block(pScope);
    pScope->setChecked(true);
    CStringArray marks;
    vGetMarksInScope(marks);
    return marks.GetSize() > 0;
  };
  // Offered when they hold trusses (the floors when the project uses them).
  const bool bSelected = any(m_pScopeSelected);
  const bool bShown = any(m_pScopeShown);
  m_pScopeSelected->setEnabled(bSelected);
  m_pScopeShown->setEnabled(bShown);
  m_pScopeFloor->setEnabled(m_doc.nGetCommonShort(kCommonShortGroupsInUse) != 0 && m_pFloors->count() > 0);
  const QSignalBlocker block(m_pScopeAll);
  m_pScopeAll->setChecked(true);
  m_pFloors->setEnabled(false);
}

void CRPlmOrdering::OnScope() {
  const int nScope = nGetScope();
  const int nFloor = nGetFloor();
  m_pFloors->setEnabled(nScope == kScopeFloorChoice);
  // The lists are filled again only when the trusses they come from changed.
  if (nScope == m_nFilledScope && (nScope != kScopeFloorChoice || nFloor == m_nFilledFloor)) return;
  vFillLists(false);
}

void CRPlmOrdering::vShowRows(const CRGridRows& cells, const CRGridRows& aside) {
  m_pCells->vSetRows(DragRowsOf(cells));
  m_pAside->vSetRows(DragRowsOf(aside));
}

void CRPlmOrdering::vFillLists(bool bReset) {
  m_nFilledScope = nGetScope();
  m_nFilledFloor = nGetFloor();
  CStringArray marks;
  vGetMarksInScope(marks);
  CRGridRows cells, aside;
  const CStringArray none;
  vMergeGridOrder(bReset ? none : m_layout.m_asOrder, bReset ? none : m_layout.m_asOrder2, marks, cells, aside);
  vPlaceGridBlocks(m_pSettings ? m_pSettings->Values() : m_layout, cells, aside);
  vShowRows(cells, aside);
}

BOOL CRPlmOrdering::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pShareOrder->setChecked(bGetOption(kGridOptionShareOrder));
  vInitScope();
  vFillLists(false);
  return TRUE;
}

BOOL CRPlmOrdering::OnSetActive() {
  if (!CRPropPage::OnSetActive()) return FALSE;
  // Printing starts from this page.
  if (QWidget* pOk = window() ? pGetDlgItem(window(), IDOK) : nullptr) pOk->setEnabled(true);
  // The blocks as the settings page has them now.
  CRGridRows cells = CellRows(), aside = AsideRows();
  vPlaceGridBlocks(m_pSettings ? m_pSettings->Values() : m_layout, cells, aside);
  vShowRows(cells, aside);
  return TRUE;
}

CRGridRows CRPlmOrdering::CellRows() const { return GridRowsOf(*m_pCells); }
CRGridRows CRPlmOrdering::AsideRows() const { return GridRowsOf(*m_pAside); }

void CRPlmOrdering::vInsertEmptyCell() {
  const int nRow = m_pCells->nGetFirstSelected();
  if (nRow < 0) return;
  m_pCells->nInsertRowAt(nRow, sLoadString(kIdsGridEmptyCell));
}

void CRPlmOrdering::vSplitSelected() {
  CRDragListCtrl* pList = m_nFocusList == kIdAside ? m_pAside : m_pCells;
  CRGridRows rows = GridRowsOf(*pList);
  vSplitGridRow(rows, pList->nGetFirstSelected());
  pList->vSetRows(DragRowsOf(rows));
}

void CRPlmOrdering::OnOK() {
  // The floor chosen is the one the page frames of the printout name.
  if (bFloorScope()) m_doc.m_nPrintFloor = static_cast<short>(nGetFloor());
  vStoreGridRows(CellRows(), m_asCells);
  vStoreGridRows(AsideRows(), m_asAside);
  vSetOption(kGridOptionShareOrder, m_pShareOrder->isChecked());
  if (m_pShareOrder->isChecked()) {
    // The production printout takes this order, without the blocks.
    CStringArray first, second;
    for (int i = 0; i < m_asCells.GetSize(); ++i)
      if (m_asCells[i] != kGridTextAnchor && m_asCells[i] != kGridLayoutAnchor) first.Add(m_asCells[i]);
    for (int i = 0; i < m_asAside.GetSize(); ++i)
      if (m_asAside[i] != kGridTextAnchor && m_asAside[i] != kGridLayoutAnchor) second.Add(m_asAside[i]);
    vSetOrderLists(m_doc, first, second, false);
  }
  m_doc.vSetChanged();
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- settings

CRPlmSettingsPage::CRPlmSettingsPage(CRPlmLayout& layout)
    : CRPropPage(kTemplate),
      m_layout(layout),
      m_pPrintLayout(pCheckBox(this, kIdPrintLayout, kIdsGridLayoutBlock, "Print the layout block")),
      m_pPrintText(pCheckBox(this, kIdPrintText, kIdsGridTextBlock, "Print the text block")),
      m_pCellText(new QPlainTextEdit(this)) {
  vSetCaption(FromQ(Text(kIdsGridSettingsPage, "Cells")));
  const int ids[6] = {kIdRows, kIdCols, kIdLayoutRows, kIdLayoutCols, kIdTextRows, kIdTextCols};
  auto* pMain = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    m_pSpin[i] = new QSpinBox(this);
    m_pSpin[i]->setRange(1, kGridMaxCells);
    vSetDlgCtrlId(m_pSpin[i], ids[i]);
    pGrid->addWidget(m_pSpin[i], i / 2, i % 2);
  }
  pMain->addWidget(new QLabel(Text(kIdsGridRowsCols, "Rows and columns: page, layout block, text block"), this));
  pMain->addLayout(pGrid);
  pMain->addWidget(m_pPrintLayout);
  pMain->addWidget(m_pPrintText);
  pMain->addWidget(new QLabel(Text(kIdsGridCellText, "Text of the text block:"), this));
  vSetDlgCtrlId(m_pCellText, kIdCellText);
  pMain->addWidget(m_pCellText);
}

BOOL CRPlmSettingsPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_local = m_layout;
  const int values[6] = {m_local.m_nRows,         m_local.m_nColumns,   m_local.m_nPlaneRows,
                         m_local.m_nPlaneColumns, m_local.m_nBlockRows, m_local.m_nBlockColumns};
  for (int i = 0; i < 6; ++i) m_pSpin[i]->setValue(values[i]);
  m_pPrintLayout->setChecked(m_local.m_bPlane != 0);
  m_pPrintText->setChecked(m_local.m_bBlock != 0);
  m_pCellText->setPlainText(ToQ(m_local.m_sText));
  return TRUE;
}

BOOL CRPlmSettingsPage::OnSetActive() {
  // Printing starts from the ordering page only.
  if (QWidget* pOk = window() ? pGetDlgItem(window(), IDOK) : nullptr) pOk->setEnabled(false);
  return CRPropPage::OnSetActive();
}

void CRPlmSettingsPage::vRead() {
  m_local.m_nRows = m_pSpin[0]->value();
  m_local.m_nColumns = m_pSpin[1]->value();
  m_local.m_nPlaneRows = m_pSpin[2]->value();
  m_local.m_nPlaneColumns = m_pSpin[3]->value();
  m_local.m_nBlockRows = m_pSpin[4]->value();
  m_local.m_nBlockColumns = m_pSpin[5]->value();
  m_local.m_bPlane = m_pPrintLayout->isChecked() ? 1 : 0;
  m_local.m_bBlock = m_pPrintText->isChecked() ? 1 : 0;
  m_local.m_sText = FromQ(m_pCellText->toPlainText());
}

BOOL CRPlmSettingsPage::OnKillActive() {
  vRead();
  // A block larger than the page is refused.
  const bool bFits = m_local.m_nPlaneRows <= m_local.m_nRows && m_local.m_nBlockRows <= m_local.m_nRows &&
                     m_local.m_nPlaneColumns <= m_local.m_nColumns && m_local.m_nBlockColumns <= m_local.m_nColumns;
  return bFits ? CRPropPage::OnKillActive() : FALSE;
}

void CRPlmSettingsPage::OnOK() {
  vRead();
  // The page text is the text page's.
  const CString sPageText = m_layout.m_sText2;
  m_layout = m_local;
  m_layout.m_sText2 = sPageText;
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- page text

CRPlmTextPage::CRPlmTextPage(CRPlmLayout& layout)
    : CRPropPage(kTemplate), m_layout(layout), m_pText(new QPlainTextEdit(this)) {
  vSetCaption(FromQ(Text(kIdsGridPageTextPage, "Page text")));
  vSetDlgCtrlId(m_pText, kIdPageText);
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pText);
}

BOOL CRPlmTextPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pText->setPlainText(ToQ(m_layout.m_sText2));
  return TRUE;
}

BOOL CRPlmTextPage::OnSetActive() {
  if (QWidget* pOk = window() ? pGetDlgItem(window(), IDOK) : nullptr) pOk->setEnabled(false);
  return CRPropPage::OnSetActive();
}

void CRPlmTextPage::OnOK() {
  m_layout.m_sText2 = FromQ(m_pText->toPlainText());
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- sheet

CRPlmSheet::CRPlmSheet(CVogDoc& doc, CRPlmLayout& layout, const CString& sCaption, QWidget* pParent)
    : CRPropertySheet(sCaption, pParent), m_ordering(doc, layout), m_settings(layout), m_text(layout) {
  m_ordering.vSetSettingsPage(&m_settings);
  nAddPage(&m_ordering, 0);
  nAddPage(&m_settings, 1);
  nAddPage(&m_text, 2);
  vSetStartPage(0);
}

BOOL CRPlmSheet::OnInitDialog() {
  CRPropertySheet::OnInitDialog();
  auto* pStore = new QPushButton(Text(IDS_PRINT_SAVE_ONLY, "&Save only"), this);
  vSetDlgCtrlId(pStore, kIdStore);
  vConnectCommand(pStore, kIdStore);
  QWidget* pOk = GetDlgItem(IDOK);
  QWidget* pCancel = GetDlgItem(IDCANCEL);
  if (pOk && pCancel) {
    if (auto* pButton = qobject_cast<QPushButton*>(pOk)) pButton->setText(Text(IDS_PRINT_BUTTON, "&Print"));
    // The store button has OK's size and stands left of it, as far from it as Cancel is.
    const QRect ok = pOk->geometry();
    const int nGap = pCancel->geometry().left() - ok.right();
    pStore->setGeometry(ok.left() - nGap - ok.width(), ok.top(), ok.width(), ok.height());
    pStore->setFont(pOk->font());
    pStore->show();
    Resizer().vAddItem(pStore, kAnchorRight | kAnchorBottom, this);
    setTabOrder(pStore, pOk);
  }
  if (m_bWizardStep) vSetStepButtons(*this);
  return TRUE;
}

BOOL CRPlmSheet::OnCommand(int nId) {
  if (nId == kIdStore) {
    // Kept without printing: the pages store as with OK.
    m_bPrint = false;
    return CRPropertySheet::OnCommand(IDOK);
  }
  if (nId == IDOK) m_bPrint = true;
  return CRPropertySheet::OnCommand(nId);
}

bool bRunGridSheet(CVogDoc& doc, const CString& sCaption, QWidget* pParent, bool bWizardStep, CRGridSheetResult& out) {
  CRPlmLayout* pLayout = pGetPlmLayout(doc);
  if (!pLayout) return false;
  CRPlmSheet sheet(doc, *pLayout, sCaption, pParent);
  if (bWizardStep) sheet.vSetWizardStep();
  if (sheet.DoModal() == IDCANCEL) return false;
  pLayout->m_asOrder.Copy(sheet.Ordering().m_asCells);
  pLayout->m_asOrder2.Copy(sheet.Ordering().m_asAside);
  out.bPrint = sheet.m_bPrint && pLayout->m_asOrder.GetSize() > 0;
  out.bAllTrusses = sheet.Ordering().bAllTrusses();
  out.bFloor = sheet.Ordering().bFloorScope();
  out.scope.nScope = static_cast<short>(sheet.Ordering().nGetScope());
  out.scope.nFloor = out.bFloor ? sheet.Ordering().nGetFloor() : 0;
  return true;
}

bool bRunGridPrintout(CVogDoc& doc, const CString& sCaption, QWidget* pParent,
                      const std::function<void(short nFloor)>& setCurrentFloor) {
  CRGridSheetResult result;
  if (!bRunGridSheet(doc, sCaption, pParent, false, result)) return false;
  if (result.bFloor && setCurrentFloor) setCurrentFloor(static_cast<short>(result.scope.nFloor));
  if (!result.bPrint) return false;
  CRPlmLayout* pLayout = pGetPlmLayout(doc);
  CVogView* pView = pGetActiveVogView();
  if (pView && pView->GetDocument() != &doc) pView = nullptr;
  CRPlmPrinterJob job(doc, *pLayout, result.scope, pView);
  if (!job.bRun(false)) return false;
  // A PDF copy as the plan's printout makes one, when the program INI asks for it.
  if (nGetIniInt("PDF", "PRNToPDF", 0, sGetProgramIni().c_str()) == 0) return true;
  return job.bRun(true);
}
