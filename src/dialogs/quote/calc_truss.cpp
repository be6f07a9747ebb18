/*
 * Shows the truss cost rows, takes typed figures for the rows that allow them, and controls which
 * rows and columns the quotation shows. OnInitDialog builds m_table from the document and sets the
 * boxes from the program INI. A typed cell goes through OnCellChanged into m_table, and vRecalc
 * then renews the sheet's totals, the cells and the summary. The boxes act through
 * vApplyShowFlags, which also sets the sheet's show flags used for the summary and the printed
 * quote. OnOK stores both the figures and the boxes.
 */
#include "dialogs/quote/calc_truss.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"
#include "widgets/spread.h"

using dlgutil::ToQ;

namespace {

// The ids, keys and defaults here, the label texts and m_pBoxes share one index: 0 trusses, 1
// groups, 2 treatment, 3 press, 4 cut, 5 areas. vApplyShowFlags and the accessors use these
// numbers directly, so a new order has to be made in all of them.
constexpr int kBoxIds[6] = {CRCalcTruss::kIdShowTrusses, CRCalcTruss::kIdShowGroups, CRCalcTruss::kIdShowTreatment,
                            CRCalcTruss::kIdShowPress,   CRCalcTruss::kIdShowCut,    CRCalcTruss::kIdShowAreas};
constexpr const char* kBoxKeys[6] = {"ShowTrusses", "ShowGroups", "ShowTreatment",
                                     "ShowPress",   "ShowCut",    "ShowWPanArea"};
// Used for a box whose key is not in the INI yet.
constexpr int kBoxDefaults[6] = {1, 1, 1, 0, 0, 0};
// The table's columns 3 to 12 by figure.
constexpr int kFigureColumn[kFigCount] = {3, 4, 5, 8, 9, 6, 7, 10, 11, 12};

CString sTrussIni() { return GetAppIniNames().m_sIniPath; }

// Notes shown under the table; the rest are in its tip.
constexpr int kShownNotes = 3;

}  // namespace

CRCalcTruss::CRCalcTruss(CRCalcSheet& sheet)
    : CRCalcPage(sheet, kTemplate, kIdsCalcTrussCaption), m_pNotes(new QLabel(this)) {
  m_pNotes->setWordWrap(true);
  m_pNotes->setStyleSheet("color: #a00000");
  const CString sBoxes = sLoadString(kIdsCalcTrussBoxes);
  auto* pBoxes = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) {
    m_pBoxes[i] = new QCheckBox(ToQ(sListPart(sBoxes, i)), this);
    vSetDlgCtrlId(m_pBoxes[i], kBoxIds[i]);
    pBoxes->addWidget(m_pBoxes[i]);
    QObject::connect(m_pBoxes[i], &QCheckBox::toggled, this, [this] {
      // While OnInitDialog sets the boxes nothing is applied; it calls vApplyShowFlags once at the
      // end.
      if (!m_bFilling) vApplyShowFlags();
    });
  }
  pBoxes->addStretch(1);
  pBoxes->addWidget(m_pCopy);
  pBoxes->addWidget(m_pPrint);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTable, 1);
  pLayout->addWidget(m_pNotes);
  pLayout->addWidget(m_pSummary);
  pLayout->addLayout(pBoxes);
  QObject::connect(&m_pTable->Model(), &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex& a, const QModelIndex&) {
                     if (m_bInitialised && !m_bFilling) OnCellChanged(a.column() + 1, a.row() + 1);
                   });
}

void CRCalcTruss::vSetupColumns() {
  static const CGSpreadCol kCols[13] = {{0.07f, 1, 0},     {0.05f, 4096, 9},  {0.072f, 4096, 9}, {0.072f, 4096, 9},
                                        {0.072f, 4096, 9}, {0.072f, 4096, 9}, {0.072f, 4096, 9}, {0.072f, 4096, 9},
                                        {0.072f, 4096, 9}, {0.075f, 4096, 9}, {0.08f, 4096, 9},  {0.095f, 4096, 9},
                                        {0.095f, 4096, 9}};
  m_pTable->vFitColumns(kCols, 13, sLoadString(kIdsCalcTrussHeaders).c_str(), TRUE);
}

BOOL CRCalcTruss::OnInitDialog() {
  CRCalcPage::OnInitDialog();
  m_table.vBuild(m_sheet.Doc());
  // Column 14 holds each row's marker and is hidden below; the user sees 13 columns.
  m_pTable->vSetMaxCols(14);
  const CString sHeaders = sLoadString(kIdsCalcTrussHeaders);
  for (int c = 1; c <= 13; ++c) m_pTable->Model().vSetText(c, kSpreadHeaderRow, sListPart(sHeaders, c - 1));
  m_pTable->vShowCol(14, false);
  vFillRows();
  // Set after vFillRows, which leaves the flag false when it returns. It keeps the six setChecked
  // calls from applying half-set boxes.
  m_bFilling = true;
  const CString sIniPath = sTrussIni();
  for (int i = 0; i < 6; ++i)
    m_pBoxes[i]->setChecked(nGetIniInt("Quote", kBoxKeys[i], kBoxDefaults[i], sIniPath.c_str()) != 0);
  // Without wall panels the areas box is off and cannot be used. OnOK skips a disabled box, so the
  // user's stored choice survives for projects that have panels.
  if (!m_table.m_bWallPanels) {
    m_pBoxes[5]->setChecked(false);
    m_pBoxes[5]->setEnabled(false);
  }
  m_bFilling = false;
  // The first notes under the table, all of them in its tip.
  CString sNotes, sShown;
  // With 5 notes the label shows the first 3 and a line of dots, while the tip has all 5.
  for (int i = 0; i < m_table.m_notes.GetSize(); ++i) {
    sNotes += (i ? "\n" : "") + m_table.m_notes[i];
    if (i < kShownNotes) sShown += (i ? "\n" : "") + m_table.m_notes[i];
  }
  if (m_table.m_notes.GetSize() > kShownNotes) sShown += "\n...";
  m_pNotes->setText(ToQ(sShown));
  m_pNotes->setToolTip(ToQ(sNotes));
  m_pNotes->setVisible(!sNotes.IsEmpty());
  m_bInitialised = true;
  vRecalc();
  vApplyShowFlags();
  vSetupColumns();
  vSetupSummaryColumns();
  return TRUE;
}

// Writes every cell from m_table, empty ones included, so nothing of an earlier state remains.
// m_bFilling keeps these writes from coming back through OnCellChanged.
void CRCalcTruss::vFillRows() {
  m_bFilling = true;
  const int n = static_cast<int>(m_table.m_rows.size());
  m_pTable->vSetMaxRows(n);
  const bool bThousandths = m_sheet.Doc().m_nDesignCode == 3 || m_sheet.Doc().m_nDesignCode == 4 ||
                            m_sheet.Doc().m_nDesignCode == 8 || m_sheet.Doc().m_nDesignCode == 102;
  CGSpreadModel& m = m_pTable->Model();
  for (int i = 0; i < n; ++i) {
    const CRCalcTrussRow& r = m_table.m_rows[i];
    const int row = i + 1;
    m.vSetText(0, row, r.nNumber > 0 ? CString::Formatted("%i", r.nNumber) : CString(" "));
    m.vSetText(1, row, r.sName);
    m.vSetText(2, row, r.nRowValue == kRowItem ? CString::Formatted("%d", r.nQuantity) : CString());
    for (int f = 0; f < kFigCount; ++f) {
      const int c = kFigureColumn[f];
      const bool bArea = f == kFigArea || f == kFigOpeningArea;
      // Columns 3, 5 and 12 have two decimals; column 4, the plate figure, has three only for the
      // codes above; the others have three.
      const int nDec = c == 3 || c == 5 || c == 12 ? 2 : c == 4 ? (bThousandths ? 3 : 2) : 3;
      CString sCell;
      // Metal-work rows show just the total, and only on item rows. Other subtotal rows show every
      // figure except the total. Other item rows show all figures, but the two areas only for wall
      // panels.
      if (r.nMarker == kMarkerMetalWork) {
        if (f == kFigTotal && r.nRowValue == kRowItem) sCell = sFormatFixed(r.fig[f], 2);
      } else if (r.nRowValue != kRowItem) {
        if (f != kFigTotal) sCell = sFormatFixed(r.fig[f], nDec);
      } else if (!bArea || r.nMarker == kMarkerWallPanel) {
        sCell = sFormatFixed(r.fig[f], nDec);
      }
      m.vSetText(c, row, sCell);
    }
    m.vSetText(13, row, sFormatFixed(r.dRowTotal, 2));
    m.vSetText(14, row, CString::Formatted("%d", r.nMarker));
    // Only rows marked bTyped can be edited, and there only the figures in columns 3 to 12; name,
    // quantity and row total stay locked.
    for (int c = 1; c <= 13; ++c) m.vSetLock(c, row, !(r.bTyped && c >= 3 && c <= 12));
  }
  m_bFilling = false;
}

// The totals are renewed before the cells and the summary, because both display what this
// calculation leaves behind.
void CRCalcTruss::vRecalc() {
  m_table.vRecalc(m_sheet.Totals());
  vFillRows();
  m_sheet.vShowTotals(*m_pSummary);
}

void CRCalcTruss::OnCellChanged(int nCol, int nRow) {
  if (nCol < 3 || nCol > 12) return;
  // The figures are not in column order, so the index is looked up: column 6 is figure 5, column 8
  // is figure 3.
  for (int f = 0; f < kFigCount; ++f)
    if (kFigureColumn[f] == nCol) {
      // The result is not tested: vRecalc rewrites the cells from m_table either way, so the cell
      // shows the figure the table holds.
      m_table.bSetFigure(nRow - 1, f, m_pTable->dGetCellDouble(nCol, nRow));
      vRecalc();
      return;
    }
}

void CRCalcTruss::vApplyShowFlags() {
  const bool bTrusses = m_pBoxes[0]->isChecked(), bGroups = m_pBoxes[1]->isChecked();
  m_sheet.m_bShowTreatment = m_pBoxes[2]->isChecked();
  m_sheet.m_bShowPress = m_pBoxes[3]->isChecked();
  m_sheet.m_bShowCut = m_pBoxes[4]->isChecked();
  m_sheet.m_bShowAreas = m_pBoxes[5]->isChecked();
  m_pTable->vShowCol(5, m_sheet.m_bShowTreatment);
  m_pTable->vShowCol(8, m_sheet.m_bShowPress);
  m_pTable->vShowCol(9, m_sheet.m_bShowPress);
  m_pTable->vShowCol(6, m_sheet.m_bShowCut);
  m_pTable->vShowCol(7, m_sheet.m_bShowCut);
  m_pTable->vShowCol(10, m_sheet.m_bShowAreas);
  m_pTable->vShowCol(11, m_sheet.m_bShowAreas);
  // Subtotal rows follow the groups box and item rows the trusses box, so either kind can be shown
  // alone. Row i of m_table is view row i, both counted from 0.
  for (size_t i = 0; i < m_table.m_rows.size(); ++i) {
    const bool bSubtotal = m_table.m_rows[i].nRowValue != kRowItem;
    m_pTable->setRowHidden(static_cast<int>(i), !(bSubtotal ? bGroups : bTrusses));
  }
  m_sheet.vShowTotals(*m_pSummary);
}

void CRCalcTruss::OnOK() {
  // Without initialisation m_table was never built and the boxes never read, so storing either
  // would overwrite good data with blanks.
  if (m_bInitialised) {
    m_table.vStoreRecords(m_sheet.Doc());
    const CString sIniPath = sTrussIni();
    for (int i = 0; i < 6; ++i)
      if (i < 5 || m_pBoxes[i]->isEnabled())
        bWriteIniString("Quote", kBoxKeys[i], CString::Formatted("%i", m_pBoxes[i]->isChecked() ? 1 : 0).c_str(),
                        sIniPath.c_str());
  }
  CRCalcPage::OnOK();
}

// A new QCheckBox is unchecked, so this and bShowGroups mean something only after OnInitDialog has
// read the INI; vPrintQuote initialises the page first for that reason.
bool CRCalcTruss::bShowTrusses() const { return m_pBoxes[0]->isChecked(); }

bool CRCalcTruss::bShowGroups() const { return m_pBoxes[1]->isChecked(); }
