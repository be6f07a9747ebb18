/*
 * Shows the project's printing types as grid rows, lets the user tick, choose and reorder them,
 * and writes them back when the dialog closes with OK or save only. Grid row r and entry r - 1 of
 * m_rowTypes describe the same printout, so both must be added, moved and cleared together.
 * OnInitDialog sets up the columns, then the rows, then the enabling of the options. While code
 * itself writes cells, m_bFilling silences the change handler, so the enabling has to be updated
 * by hand afterwards. Nothing is printed here: m_bRun and m_bShowPdf only hold what the user asked
 * for.
 */
#include "printing/print_wizard_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/paper.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "printing/print_wizard_step.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "util/format.h"
#include "views/print_jobs.h"
#include "widgets/spread.h"

using dlgutil::Text;

namespace {

// The grid's column headers.
constexpr UINT kIdsWizardHeaders = 62091;
// The orientation choices.
constexpr UINT kIdsWizardLandscape = 62041;
constexpr UINT kIdsWizardPortrait = 62042;
// The first scale choice: the print set-up's own scale.
constexpr UINT kIdsWizardOwnScale = IDS_PRINT_STANDARD;
// The 3-D row's options in the project's common settings.
constexpr int kWizard3dOptionBool = 6;
constexpr int kWizard3dOptionText = 21;
// The printing types the wizard knows.
constexpr int kWizardLastType = 9;
// Also the upper bound for a saved count: vFillRows clamps to it, so a project with 25 copies
// shows 10, and OK then stores 10.
constexpr int kWizardMaxCopies = 10;

// A4 stays first in both lists because vFillRows falls back to item 0 when a row's saved paper is
// not among the choices.
const int kWizardAllPapers[] = {DMPAPER_A4,       DMPAPER_A3,       DMPAPER_A2,
                                kPaperA4Variant1, kPaperA3Variant1, kPaperA2Variant1,
                                kPaperA4Variant2, kPaperA3Variant2, kPaperA2Variant2};
const int kWizardPlainPapers[] = {DMPAPER_A4, DMPAPER_A3, DMPAPER_A2};

// The names are found by adding the type to one base id, so their string ids must follow the
// numbering of the types.
CString sWizardTypeName(int nType) { return sLoadString(IDS_PRINTING_TYPE_NAME0 + static_cast<UINT>(nType), ""); }

// A combo cell whose items are "label|data".
CGSpreadCellType WizardCombo(const std::vector<std::pair<CString, int>>& items) {
  // The label is what the cell shows and the number is what vStore reads back, so labels can be
  // translated freely. The third copies item, for instance, is "3|3".
  CGSpreadCellType type = CGSpreadCellType::Combo();
  for (const auto& [sLabel, nData] : items) type.pItems->push_back(CString::Formatted("%s|%i", sLabel.c_str(), nData));
  return type;
}

std::vector<std::pair<CString, int>> WizardPapers(bool bAll) {
  std::vector<std::pair<CString, int>> items;
  if (bAll)
    for (int n : kWizardAllPapers) items.emplace_back(sGetPaperName(n), n);
  else
    for (int n : kWizardPlainPapers) items.emplace_back(sGetPaperName(n), n);
  return items;
}

// The row's paper (types 4 to 6 and others) and orientation (types 1 to 3, 8 and others).
bool bWizardAllPapers(int nType) { return !(nType == 1 || nType == 2 || nType == 3 || nType == 8); }

// A scale with at most 2 decimals, trailing zeros dropped.
CString sWizardScaleText(double dScale) {
  CString s = CString::Formatted("%.2f", dScale);
  // Zeros go only while a point is left, which protects whole numbers: 12.50 becomes 12.5, and
  // 100.00 becomes 100 and not 1.
  while (s.Find('.') >= 0 && (s.Right(1) == "0" || s.Right(1) == ".")) {
    const bool bPoint = s.Right(1) == ".";
    s = s.Left(s.GetLength() - 1);
    if (bPoint) break;
  }
  return s;
}

}  // namespace

// vFillRows and vStore must use this same test. A type accepted here gets a row and is stored from
// it; a type rejected here has no row and is carried over by vStore unchanged.
bool bIsOfferedType(int nType) {
  // Every printout this program makes; 9 is the truss drawings' viewer row.
  return nType >= kPrintingTypeLayout && nType <= kPrintingTypeCassettes;
}

double dWizardScaleFromText(const CString& sText) {
  std::string digits = sText.str();
  // The points are removed only from the copy being checked; the number is read from the full
  // text. "12.5" is checked as "125" and gives 12.5, while "-5", "1e3" and "12,5" give -1.
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atof(sText.c_str());
}

// The widgets are children of the dialog, so Qt deletes them with it and the raw pointers need no
// clean-up. The grid stays empty until OnInitDialog.
CRPrintWizardDlg::CRPrintWizardDlg(CVogDoc& doc, const CString& sCaption, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_doc(doc),
      m_sCaption(sCaption),
      m_pGrid(new CGSpread(this)),
      m_p3dOption(dlgutil::pCheckBox(this, kId3dOption, 0, "3-D picture: &own text")),
      m_p3dText(new QLineEdit(this)),
      m_pShowPdfBox(dlgutil::pCheckBox(this, kIdShowPdf, 0, "&Show the PDF folder afterwards")) {
  vSetDlgCtrlId(m_pGrid, kIdGrid);
  vSetDlgCtrlId(m_p3dText, kId3dText);
  m_pGrid->setMinimumSize(560, 180);
  auto* pMoves = new QVBoxLayout;
  pMoves->addWidget(pAddButton(kIdUp, "\xE2\x86\x91"));
  pMoves->addWidget(pAddButton(kIdDown, "\xE2\x86\x93"));
  pMoves->addStretch();
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(m_pGrid, 1);
  pTop->addLayout(pMoves);
  auto* pOptions = new QGridLayout;
  pOptions->addWidget(m_p3dOption, 0, 0);
  pOptions->addWidget(m_p3dText, 0, 1);
  pOptions->addWidget(m_pShowPdfBox, 1, 0, 1, 2);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pTop, 1);
  pMain->addLayout(pOptions);
  pMain->addLayout(pOkCancelRow({pAddButton(kIdPreferences, dlgutil::FromQ(Text(0, "&Preferences..."))),
                                 pAddButton(kIdSaveOnly, dlgutil::FromQ(Text(kIdsStepSaveOnly, "&Save only")))}));
  // Model indexes count from 0 and the grid's columns and rows from 1, hence the + 1. One signal
  // can cover a block of cells, so each cell in it is handled.
  connect(&m_pGrid->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            if (m_bFilling) return;
            for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
              for (int c = topLeft.column(); c <= bottomRight.column(); ++c) vOnCellChanged(c + 1, r + 1);
          });
  // The tick box is no grid cell, so its changes need a connection of their own.
  connect(m_p3dOption, &QCheckBox::toggled, this, [this](bool) { vUpdate3dOptions(); });
}

int CRPrintWizardDlg::nRowType(int nRow) const {
  // Rows count from 1. Any row outside the grid gives -1, which matches no printing type, so
  // callers need no check of their own.
  return nRow >= 1 && nRow <= nGetRowCount() ? m_rowTypes[static_cast<size_t>(nRow - 1)] : -1;
}

int CRPrintWizardDlg::nGetActiveRow() const {
  const QModelIndex index = m_pGrid->currentIndex();
  // 0 stands for no active row; vMoveRow relies on it to do nothing then.
  return index.isValid() ? index.row() + 1 : 0;
}

void CRPrintWizardDlg::vSetActiveRow(int nRow) {
  if (nRow < 1 || nRow > nGetRowCount()) return;
  const QModelIndex now = m_pGrid->currentIndex();
  // The current column is kept, so the cursor stays in its column when a row is moved.
  m_pGrid->setCurrentIndex(m_pGrid->Model().index(nRow - 1, now.isValid() ? now.column() : 0));
}

BOOL CRPrintWizardDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  CString sCaption = m_sCaption;
  // The caption may be a menu text: "&Print..." becomes "Print".
  sCaption.Replace("&", "");
  sCaption.Replace("...", "");
  SetWindowText(sCaption);
  vSetupGrid();
  vFillRows();
  m_p3dOption->setChecked(m_doc.bGetCommonBool(kWizard3dOptionBool) != 0);
  m_p3dText->setText(dlgutil::ToQ(m_doc.sGetCommonString(kWizard3dOptionText)));
  m_pShowPdfBox->setChecked(nGetIniInt("PDF", "ShowPDF", 1, sGetProgramIni().c_str()) != 0);
  // Filling the rows ran with the change handler silenced, and setChecked signals only a real
  // change of state, so both updates are called outright.
  vUpdateShowPdf();
  vUpdate3dOptions();
  if (nGetRowCount() > 0) vSetActiveRow(1);
  return TRUE;
}

void CRPrintWizardDlg::vSetupGrid() {
  // The entries are matched to the columns by position: their order must follow the kCol values,
  // as must the parts of the header text.
  static const CGSpreadCol kColumns[kCols] = {{0.415f, kSpreadEditLeft, 0},
                                              {0.07f, 0, 0},
                                              {0.07f, 0, 0},
                                              {0.09f, kSpreadCombo, 0},
                                              {0.09f, kSpreadCombo, 0},
                                              {0.14f, kSpreadCombo, 0},
                                              {0.14f, kSpreadCombo, 0}};
  m_pGrid->vSetMaxCols(kCols);
  m_pGrid->vSetMaxRows(0);
  m_pGrid->vSetupColumns(kColumns, kCols,
                         sLoadString(kIdsWizardHeaders, "Printout|Paper|PDF|Copies|Size|Orientation|Scale"), TRUE);
  m_pGrid->vSetCheckColumn(kColPaper, FALSE);
  m_pGrid->vSetCheckColumn(kColPdf, FALSE);
  std::vector<std::pair<CString, int>> copies;
  for (int i = 1; i <= kWizardMaxCopies; ++i) copies.emplace_back(CString::Formatted("%i", i), i);
  // The copies choice is the same for every type, so it is set once for the whole column. The
  // size, orientation and scale cells depend on the type and are left to nSetupRow.
  m_pGrid->Model().vSetCellType(kColCopies, kSpreadAll, WizardCombo(copies));
}

int CRPrintWizardDlg::nAddRow(int nType) {
  // The type goes in first because nGetRowCount counts m_rowTypes: its new size is both the new
  // row's number and the number of rows the grid must have.
  m_rowTypes.push_back(nType);
  const int nRow = nGetRowCount();
  m_pGrid->vSetMaxRows(nRow);
  m_pGrid->vScaleRowHeight(nRow, 1.2);
  m_pGrid->Model().vSetText(kColName, nRow, sWizardTypeName(nType));
  return nRow;
}

// Sets cell kinds and locks for a row that already exists, without choosing a value. The result
// tells vFillRows which of the size and orientation cells have a choice to select in.
int CRPrintWizardDlg::nSetupRow(int nRow, int nType) {
  CGSpreadModel& model = m_pGrid->Model();
  if (nType == 7 || nType == 9) {
    model.vSetCellType(kColSize, nRow, CGSpreadCellType::Text(0));
    model.vSetCellType(kColOrientation, nRow, CGSpreadCellType::Text(0));
    model.vSetLock(kColSize, nRow, true);
    model.vSetLock(kColOrientation, nRow, true);
    model.vSetText(kColSize, nRow, CString());
    model.vSetText(kColOrientation, nRow, CString());
  } else {
    model.vSetCellType(kColSize, nRow, WizardCombo(WizardPapers(bWizardAllPapers(nType))));
    model.vSetLock(kColSize, nRow, false);
    if (nType >= 4 && nType <= 6) {
      model.vSetCellType(kColOrientation, nRow, CGSpreadCellType::Text(0));
      model.vSetLock(kColOrientation, nRow, true);
      model.vSetText(kColOrientation, nRow, CString());
    } else {
      model.vSetCellType(kColOrientation, nRow,
                         WizardCombo({{sLoadString(kIdsWizardPortrait, "Portrait"), kPrintPortrait},
                                      {sLoadString(kIdsWizardLandscape, "Landscape"), kPrintLandscape}}));
      model.vSetLock(kColOrientation, nRow, false);
    }
  }
  if (nType == 1) {
    // These items carry no data part, since vStore reads the scale as the cell's text and not as
    // the chosen item.
    CGSpreadCellType scale = WizardCombo({});
    // A scale of one's own is typed in.
    scale.bEditable = true;
    scale.pItems->push_back(sLoadString(kIdsWizardOwnScale, "Own scale"));
    for (const char* psz : {"50", "100", "200"}) scale.pItems->push_back(psz);
    model.vSetCellType(kColScale, nRow, scale);
    model.vSetLock(kColScale, nRow, false);
  } else {
    model.vSetCellType(kColScale, nRow, CGSpreadCellType::Text(0));
    model.vSetLock(kColScale, nRow, true);
  }
  if (nType == 7 || nType == 9) return kRowNoPaper;
  return nType >= 4 && nType <= 6 ? kRowPaperOnly : kRowPaperAndOrientation;
}

void CRPrintWizardDlg::vFillRows() {
  // Every write below would otherwise reach vOnCellChanged while rows are still half built.
  m_bFilling = true;
  m_rowTypes.clear();
  m_pGrid->vSetMaxRows(0);
  const CRPrintingTypeAr* pTypes = m_doc.pGetPrintingTypeAr();
  const auto inGrid = [this](int nType) {
    return std::find(m_rowTypes.begin(), m_rowTypes.end(), nType) != m_rowTypes.end();
  };
  const auto fill = [this](const CRPrintingType& t) {
    const int nRow = nAddRow(t.m_nType);
    m_pGrid->vSetCheck(kColPaper, nRow, t.m_bPaper ? 1 : 0);
    m_pGrid->vSetCheck(kColPdf, nRow, t.m_bPdf ? 1 : 0);
    // Item 0 is one copy, so the index is the count less 1: 3 copies select item 2, and a saved 0
    // is raised to 1 and selects item 0.
    m_pGrid->vSetComboSel(kColCopies, nRow, std::clamp<int>(t.m_nCopies, 1, kWizardMaxCopies) - 1);
    const int nSetup = nSetupRow(nRow, t.m_nType);
    // A negative result means that the saved code is not among the cell's items; the first paper
    // is taken then.
    if (nSetup != kRowNoPaper && m_pGrid->nSelectComboData(kColSize, nRow, CString::Formatted("%i", t.m_nPaper)) < 0)
      m_pGrid->vSetComboSel(kColSize, nRow, 0);
    if (nSetup == kRowPaperAndOrientation &&
        m_pGrid->nSelectComboData(kColOrientation, nRow, CString::Formatted("%i", t.m_nOrientation)) < 0)
      m_pGrid->nSelectComboData(kColOrientation, nRow, CString::Formatted("%i", kPrintLandscape));
    // A scale of 0 or less means that the row has none of its own, and is shown as the first
    // choice.
    if (t.m_nType == 1) {
      if (t.m_dScale > 0)
        m_pGrid->Model().vSetText(kColScale, nRow, sWizardScaleText(t.m_dScale));
      else
        m_pGrid->vSetComboSel(kColScale, nRow, 0);
    }
  };
  if (pTypes)
    for (int i = 0; i < pTypes->GetSize(); ++i)
      if (bIsOfferedType((*pTypes)[i].m_nType) && !inGrid((*pTypes)[i].m_nType)) fill((*pTypes)[i]);
  // Offered types the project has no entry for follow the saved ones in ascending order, with the
  // defaults of CRPrintingType. Of two saved entries of one type only the first gets a row, so the
  // second is gone once the rows are stored.
  for (int nType = 1; nType <= kWizardLastType; ++nType)
    if (bIsOfferedType(nType) && !inGrid(nType)) {
      CRPrintingType t;
      t.m_nType = nType;
      fill(t);
    }
  m_pGrid->Model().vSetLock(kColName, kSpreadAll, true);
  // Without a PDF printer the column is locked and its ticks are taken out, so storing the rows
  // then saves PDF as off.
  m_pGrid->Model().vSetLock(kColPdf, kSpreadAll, !bHasPdfPrinter());
  if (!bHasPdfPrinter())
    for (int nRow = 1; nRow <= nGetRowCount(); ++nRow) m_pGrid->vSetCheck(kColPdf, nRow, 0);
  m_bFilling = false;
}

void CRPrintWizardDlg::vRefreshRows() {
  m_bFilling = true;
  for (int nRow = 1; nRow <= nGetRowCount(); ++nRow) {
    // The texts are read before nSetupRow, which replaces the cells and blanks some of them.
    const CString sSize = m_pGrid->sGetCellText(kColSize, nRow);
    const CString sOrientation = m_pGrid->sGetCellText(kColOrientation, nRow);
    const CString sScale = m_pGrid->sGetCellText(kColScale, nRow);
    nSetupRow(nRow, nRowType(nRow));
    m_pGrid->Model().vSetText(kColSize, nRow, sSize);
    m_pGrid->Model().vSetText(kColOrientation, nRow, sOrientation);
    m_pGrid->Model().vSetText(kColScale, nRow, sScale);
  }
  m_bFilling = false;
}

void CRPrintWizardDlg::vMoveRow(int nStep) {
  const int nRow = nGetActiveRow();
  const int nOther = nRow + nStep;
  // Also covers the top row moved up and the bottom row moved down: both stay where they are.
  if (nRow < 1 || nOther < 1 || nOther > nGetRowCount()) return;
  m_bFilling = true;
  CGSpreadModel& model = m_pGrid->Model();
  for (int c = 1; c <= kCols; ++c) {
    const CString a = model.sGetText(c, nRow);
    model.vSetText(c, nRow, model.sGetText(c, nOther));
    model.vSetText(c, nOther, a);
  }
  // Must come before vRefreshRows, which picks each row's cell kinds by its type. The loop above
  // exchanged only texts, so until then the cells still have the kinds of the old order.
  std::swap(m_rowTypes[static_cast<size_t>(nRow - 1)], m_rowTypes[static_cast<size_t>(nOther - 1)]);
  m_bFilling = false;
  vRefreshRows();
  vSetActiveRow(nOther);
  vUpdateShowPdf();
  vUpdate3dOptions();
}

void CRPrintWizardDlg::vUpdateShowPdf() {
  bool bAny = false;
  for (int nRow = 1; nRow <= nGetRowCount(); ++nRow)
    if (m_pGrid->nGetCellInt(kColPdf, nRow) > 0) bAny = true;
  // Only the enabling changes; the tick itself stays, so the user's choice returns with the next
  // PDF row.
  m_pShowPdfBox->setEnabled(bAny);
}

void CRPrintWizardDlg::vUpdate3dOptions() {
  bool b3d = false;
  for (int nRow = 1; nRow <= nGetRowCount(); ++nRow)
    if (nRowType(nRow) == kPrintingType3D &&
        (m_pGrid->nGetCellInt(kColPaper, nRow) > 0 || m_pGrid->nGetCellInt(kColPdf, nRow) > 0))
      b3d = true;
  m_p3dOption->setEnabled(b3d);
  m_p3dText->setEnabled(b3d && !m_p3dOption->isChecked());
}

void CRPrintWizardDlg::vOnCellChanged(int nCol, int nRow) {
  // Any cell of the 3-D row leads here, as a tick under either paper or PDF counts.
  if (nRowType(nRow) == kPrintingType3D) vUpdate3dOptions();
  if (nCol == kColPdf) vUpdateShowPdf();
}

BOOL CRPrintWizardDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdUp:
      vMoveRow(-1);
      return TRUE;
    case kIdDown:
      vMoveRow(1);
      return TRUE;
    case kIdPreferences:
      // Does nothing when no call was set. The document is marked as changed at once, whether or
      // not the dialog is later cancelled.
      if (m_preferences && m_preferences()) m_doc.vSetChanged();
      return TRUE;
    case kIdSaveOnly:
      // Set before OnOK closes the dialog. Both buttons end with IDOK, so only bRunWanted tells
      // them apart.
      m_bRun = false;
      OnOK();
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

void CRPrintWizardDlg::vStore() {
  CRPrintingTypeAr* pTypes = m_doc.pGetPrintingTypeAr();
  if (pTypes) {
    // Saved rows of types the wizard does not show (the viewer's truss
    // drawings, types of other versions) are kept as they were, after the
    // rows shown.
    std::vector<CRPrintingType> kept;
    // Copied out first, because RemoveAll empties the array they are in.
    for (int i = 0; i < pTypes->GetSize(); ++i)
      if (!bIsOfferedType((*pTypes)[i].m_nType)) kept.push_back((*pTypes)[i]);
    pTypes->RemoveAll();
    for (int nRow = 1; nRow <= nGetRowCount(); ++nRow) {
      CRPrintingType t;
      t.m_nType = nRowType(nRow);
      t.m_bPaper = m_pGrid->nGetCellInt(kColPaper, nRow) > 0;
      t.m_bPdf = m_pGrid->nGetCellInt(kColPdf, nRow) > 0;
      // The reverse of the index in vFillRows: item 2 gives 3 copies, and no selection (-1) gives
      // 1.
      t.m_nCopies = static_cast<short>(std::max(m_pGrid->nGetComboSel(kColCopies, nRow), 0) + 1);
      // These two types have no paper or orientation to choose, so both fields keep the defaults
      // of a new CRPrintingType.
      if (t.m_nType != 7 && t.m_nType != 9) {
        const int nPaper = m_pGrid->nGetComboSelData(kColSize, nRow);
        const int nOrientation = m_pGrid->nGetComboSelData(kColOrientation, nRow);
        // The item's data counts only if something is selected; otherwise A4 and, below, landscape
        // are stored.
        t.m_nPaper = static_cast<short>(m_pGrid->nGetComboSel(kColSize, nRow) >= 0 ? nPaper : DMPAPER_A4);
        t.m_nOrientation =
            static_cast<short>(m_pGrid->nGetComboSel(kColOrientation, nRow) >= 0 ? nOrientation : kPrintLandscape);
      }
      // A text such as "Own scale" gives -1, which vFillRows shows as the first choice again next
      // time.
      if (t.m_nType == 1) t.m_dScale = dWizardScaleFromText(m_pGrid->sGetCellText(kColScale, nRow));
      pTypes->Add(t);
    }
    for (const CRPrintingType& t : kept) pTypes->Add(t);
  }
  m_doc.vSetCommonBool(kWizard3dOptionBool, m_p3dOption->isChecked() ? 1 : 0);
  m_doc.vSetCommonString(kWizard3dOptionText, dlgutil::FromQ(m_p3dText->text()));
  m_bShowPdf = m_pShowPdfBox->isChecked();
  bWriteIniInt("PDF", "ShowPDF", m_bShowPdf ? 1 : 0, sGetProgramIni().c_str());
  // Comes after the ini write on purpose: the user's tick is remembered, but with no PDF row
  // ticked this run opens no folder.
  if (!m_pShowPdfBox->isEnabled()) m_bShowPdf = false;
  m_doc.vSetChanged();
}

void CRPrintWizardDlg::OnOK() {
  vStore();
  EndDialog(IDOK);
}
