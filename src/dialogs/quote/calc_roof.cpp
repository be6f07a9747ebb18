/*
 * Shows the project's roof lines as an editable table and keeps their total in the sheet's shared
 * totals. OnInitDialog loads m_table from the document, and from then on m_table holds the truth
 * while the cells only display it. An edit goes from the model's dataChanged signal to
 * OnCellChanged, which changes m_table and then calls vRecalc to update the total, rewrite the
 * rows and refresh the summary. The document's roof lines are replaced only in OnOK.
 */
#include "dialogs/quote/calc_roof.h"

#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "platform/qt/pictures.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "widgets/spread.h"

CRCalcRoof::CRCalcRoof(CRCalcSheet& sheet)
    : CRCalcPage(sheet, kTemplate, kIdsCalcRoofCaption), m_pPicture(new QLabel(this)) {
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pPicture);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pCopy);
  pButtons->addWidget(m_pPrint);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTable, 1);
  pLayout->addWidget(m_pSummary);
  pLayout->addLayout(pButtons);
  QObject::connect(&m_pTable->Model(), &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex& a, const QModelIndex&) {
                     // Model indexes count from 0 and the handlers from 1, so index (0, 0) is
                     // column 1, row 1. m_bFilling shuts out the signals caused by vFillRows
                     // itself; without it each cell written would start another recalculation.
                     if (m_bInitialised && !m_bFilling) OnCellChanged(a.column() + 1, a.row() + 1);
                   });
  QObject::connect(m_pTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex& now, const QModelIndex& before) {
                     // Moving between columns of one row keeps the picture. An invalid index has
                     // row -1 and arrives as row 0, for which OnActiveCellChanged shows no
                     // picture.
                     if (m_bInitialised && now.row() != before.row())
                       OnActiveCellChanged(before.row() + 1, now.row() + 1);
                   });
}

void CRCalcRoof::vSetupColumns() {
  // The first figures are shares of the table's width and add up to 0.985.
  static const CGSpreadCol kCols[11] = {{0.185f, 0x4000, 0}, {0.13f, 1024, 30},  {0.05f, 1024, 9},  {0.09f, 2, 0},
                                        {0.095f, 1024, 20},  {0.07f, 2, 0},      {0.07f, 4096, 20}, {0.07f, 4096, 20},
                                        {0.07f, 4096, 20},   {0.075f, 4096, 15}, {0.08f, 2, 15}};
  m_pTable->vFitColumns(kCols, 11, sLoadString(kIdsCalcRoofHeaders).c_str(), TRUE);
}

BOOL CRCalcRoof::OnInitDialog() {
  CRCalcPage::OnInitDialog();
  m_table.vLoad(m_sheet.Doc());
  m_pTable->vSetMaxCols(11);
  const CString sHeaders = sLoadString(kIdsCalcRoofHeaders);
  for (int c = 1; c <= 11; ++c) m_pTable->Model().vSetText(c, kSpreadHeaderRow, sListPart(sHeaders, c - 1));
  // The kinds in the page's order, each "name|index".
  CStringArray names;
  vGetQuoRoofTypeNames(names);
  std::vector<int> order;
  vGetQuoRoofTypeOrder(order);
  auto items = std::make_shared<std::vector<CString>>();
  // The type index travels with the name because the list follows the page's order, not the index.
  // A selection is read back and set by this index, never by its place in the list.
  for (int n : order) items->push_back(names[n] + "|" + CString::Formatted("%i", n));
  CGSpreadCellType combo = CGSpreadCellType::Combo();
  combo.pItems = items;
  m_pTable->Model().vSetCellType(1, kSpreadAll, combo);
  // White with blue text, for the kind selector and the three computed columns that stay locked
  // for every kind.
  for (int c : {1, 4, 6, 11}) m_pTable->Model().vSetColors(c, 0xFFFFFF, 0xFF0000);
  vFillRows();
  m_bInitialised = true;
  vRecalc();
  vSetupColumns();
  vSetupSummaryColumns();
  vShowPicture(m_table.nGetCount() > 0 ? m_table.Row(0).nGetTypeIndex() : 0);
  return TRUE;
}

// Takes a type index, not a picture number. A kind without a picture and a picture that fails to
// load end the same way: label hidden and m_nPictureShown 0.
void CRCalcRoof::vShowPicture(int nIndex) {
  const int nPicture = nGetQuoRoofTypeBitmap(nIndex);
  QImage picture;
  if (nPicture != 0 && bLoadResourcePicture(static_cast<UINT>(nPicture), picture)) {
    m_pPicture->setPixmap(QPixmap::fromImage(picture));
    m_pPicture->show();
    m_nPictureShown = nPicture;
  } else {
    m_pPicture->clear();
    m_pPicture->hide();
    m_nPictureShown = 0;
  }
}

void CRCalcRoof::OnActiveCellChanged(int nOldRow, int nNewRow) {
  if (nNewRow == nOldRow) return;
  const int n = nNewRow - 1;
  // The empty row after the lines has no entry in m_table, so the range is checked before Row is
  // called.
  vShowPicture(n >= 0 && n < m_table.nGetCount() ? m_table.Row(n).nGetTypeIndex() : 0);
}

void CRCalcRoof::vFillRow(int n) {
  CGSpreadModel& m = m_pTable->Model();
  const int row = n + 1;
  // Column 3 starts out locked here and is released further down only for kQuoOwnItem; columns 4,
  // 6 and 11 are results and stay locked.
  for (int c = 1; c <= 11; ++c) m.vSetLock(c, row, c == 3 || c == 4 || c == 6 || c == 11);
  if (n >= m_table.nGetCount()) {
    for (int c = 1; c <= 11; ++c) m.vSetText(c, row, CString());
    return;
  }
  const CRQuoRoof& r = m_table.Row(n);
  const int nIndex = r.nGetTypeIndex();
  m_pTable->nSelectComboData(1, row, nIndex);
  if (nIndex == 0) {
    // A line of kind 0 shows only its selector. The other cells are cleared because the row may
    // still hold the texts of its former kind.
    for (int c = 2; c <= 11; ++c) m.vSetText(c, row, CString());
    return;
  }
  m.vSetText(2, row, r.m_sName);
  m.vSetText(3, row, r.sGetUnit());
  m.vSetLock(3, row, nIndex != kQuoOwnItem);
  m.vSetText(4, row, m_table.sMeasured(n));
  m.vSetText(5, row, m_table.sCorrection(n));
  m.vSetText(6, row, m_table.sCorrected(n));
  m.vSetText(7, row, sFormatFixed(r.m_dUnitPrice, 2));
  m.vSetText(8, row, sFormatFixed(r.m_dUnitTime, 2));
  m.vSetText(9, row, sFormatFixed(r.m_dHourRate, 2));
  m.vSetText(10, row, sFormatFixed(r.m_dProfitPct, 2));
  m.vSetText(11, row, sFormatFixed(m_table.dPrice(n), 2));
}

// With 3 lines the table has 4 rows, with 24 it has 25, and with 25 lines no empty row is left.
void CRCalcRoof::vFillRows() {
  m_bFilling = true;
  // One empty row after the lines for a new one.
  m_pTable->vSetMaxRows(std::min(kMaxRows, m_table.nGetCount() + 1));
  for (int n = 0; n < m_pTable->Model().nGetMaxRows(); ++n) vFillRow(n);
  m_bFilling = false;
}

void CRCalcRoof::vRecalc() {
  // The total goes into the sheet first, since vShowTotals reads it from there and not from this
  // page.
  m_sheet.Totals().dRoof = m_table.dGetTotal();
  vFillRows();
  m_sheet.vShowTotals(*m_pSummary);
}

void CRCalcRoof::OnCellChanged(int nCol, int nRow) {
  const int n = nRow - 1;
  // n may equal the line count: that is the empty row, where only a choice of kind in column 1 is
  // accepted. Row(n) is read right after vSetKind, so vSetKind has to leave a line at n.
  if (n < 0 || n > m_table.nGetCount()) return;
  const CString sText = m_pTable->sGetCellText(nCol, nRow);
  if (nCol == 1) {
    m_table.vSetKind(n, m_pTable->nGetComboSelData(1, nRow));
    vShowPicture(m_table.Row(n).nGetTypeIndex());
  } else if (n < m_table.nGetCount()) {
    CRQuoRoof& r = m_table.Row(n);
    switch (nCol) {
      case 2:
        r.m_sName = sText;
        break;
      case 3:
        r.vSetUnit(sText);
        break;
      case 5:
        m_table.vSetCorrection(n, sText);
        break;
      case 7:
        r.m_dUnitPrice = dQuoNumber(sText);
        break;
      case 8:
        r.m_dUnitTime = dQuoNumber(sText);
        break;
      case 9:
        r.m_dHourRate = dQuoNumber(sText);
        break;
      case 10:
        r.m_dProfitPct = dQuoNumber(sText);
        break;
      default:
        return;
    }
  } else {
    return;
  }
  // The whole table is written again, so typed text gives way to the stored value: a price read as
  // 12.5 shows as 12.50.
  vRecalc();
}

void CRCalcRoof::OnOK() {
  // A page that was never initialised has not loaded m_table; storing it would replace the
  // project's roof lines with an empty set.
  if (m_bInitialised && m_sheet.Doc().pGetQuoRoofAr()) m_table.vStoreRecords(*m_sheet.Doc().pGetQuoRoofAr());
  CRCalcPage::OnOK();
}
