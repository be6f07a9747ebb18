/*
 * Runs the quotation's calculation sheet and gives its pages their common base. The pages share
 * one CRQuoteTotals and four show flags held by the sheet; a page changes them and calls
 * vShowTotals to bring its own summary up to date, and OnSetActive does the same for a page that
 * was hidden meanwhile. Copying and printing start from a button on either table page but work on
 * the whole sheet, so they initialise the truss and roof pages first. DoModal wraps the run in an
 * undo step.
 */
#include "dialogs/quote/calc_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/quote/calc_exe.h"
#include "dialogs/quote/calc_roof.h"
#include "dialogs/quote/calc_truss.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/ddx.h"
#include "printing/quote/quote_print.h"
#include "util/format.h"
#include "util/host.h"
#include "widgets/spread.h"

using dlgutil::Text;

namespace {

// The plate figure of the codes that count plates in thousandths.
bool bPlateInThousandths(const CVogDoc& doc) {
  // CRCalcTruss::vFillRows tests the same four codes for its plate column, so the two lists have
  // to stay alike. A plate figure of 0.1234 shows as 0.123 with these codes and as 0.12 with
  // others.
  const int n = doc.m_nDesignCode;
  return n == 3 || n == 4 || n == 8 || n == 102;
}

}  // namespace

// The totals are computed before a page is opened, so the truss page's summary already includes
// the roof even if the user never visits the roof page.
CRCalcSheet::CRCalcSheet(const CString& sCaption, CVogDoc& doc, QWidget* pParent)
    : CRPropertySheet(sCaption, pParent),
      m_doc(doc),
      m_pTruss(new CRCalcTruss(*this)),
      m_pRoof(new CRCalcRoof(*this)),
      m_pExe(new CRCalcExe(*this)) {
  vSetName("CalcDialog");
  vSetResizable(true);
  // The starting totals are those the pages compute: the same rows, the same rules.
  vComputeQuoteTotals(doc, m_totals);
}

CRCalcSheet::~CRCalcSheet() = default;

int CRCalcSheet::DoModal() {
  nAddPage(m_pTruss, 0);
  nAddPage(m_pRoof, 1);
  nAddPage(m_pExe, 2);
  // The state before the sheet is the undo step, so that undo takes back
  // what OK stored; a cancelled sheet leaves no step.
  m_doc.vAddUndo(ID_QUOTATION);
  const int nResult = CRPropertySheet::DoModal();
  if (nResult == IDOK)
    m_doc.vSetChanged();
  else
    m_doc.vDropUndo();
  return nResult;
}

// Nothing is left to do here: each table page stores its data in its own OnOK, and DoModal marks
// the project as changed.
void CRCalcSheet::vOnSheetOK() {}

void CRCalcSheet::vShowTotals(CGSpread& summary) {
  // Column numbers of the summary, which differ from those of the truss table: treatment is column
  // 3 here and column 5 there. Only the areas are 10 and 11 in both.
  const struct {
    int nCol;
    bool bShow;
  } flags[] = {{3, m_bShowTreatment}, {6, m_bShowPress},  {7, m_bShowPress}, {4, m_bShowCut},
               {5, m_bShowCut},       {10, m_bShowAreas}, {11, m_bShowAreas}};
  for (const auto& f : flags) summary.vShowCol(f.nCol, f.bShow);
  const CRQuoteTotals& t = m_totals;
  // The order must match the header texts set in CRCalcPage::OnInitDialog and the column numbers
  // above. Column 2 is the plate figure, the one whose decimals depend on the design code.
  const double values[13] = {t.dTimber,      t.dPlate,     t.dTreat,   t.dCutSetup,  t.dCutTime,
                             t.dPressSetup,  t.dPressTime, t.dTrusses, t.dMetalWork, t.dArea,
                             t.dOpeningArea, t.dRoof,      t.dGrand()};
  for (int c = 1; c <= 13; ++c)
    summary.Model().vSetText(c, 1, sFormatFixed(values[c - 1], c == 2 && bPlateInThousandths(m_doc) ? 3 : 2));
}

CString CRCalcSheet::sCopyText() {
  CString s;
  for (CRCalcPage* pPage : {static_cast<CRCalcPage*>(m_pTruss), static_cast<CRCalcPage*>(m_pRoof)}) {
    // A page the user has not opened yet has no rows, so it is initialised before its text is
    // taken.
    pPage->bInitialize();
    const CString t = pPage->sTableText();
    if (!t.IsEmpty()) s += t + "\r\n";
  }
  // Both pages' summaries show the same totals, so one of them is enough.
  const CString sum = m_pTruss->sTableTextOf(m_pTruss->Summary());
  if (!sum.IsEmpty()) s += sum + "\r\n";
  // Numbers in the user's decimal separator.
  const CString sDecimal = sGetIniString("Intl", "sDecimal", ".", GetAppIniNames().m_sIniPath.c_str());
  // With "," as the separator 12.50 becomes 12,50. An empty setting or "." leaves the text as it
  // is.
  if (!sDecimal.IsEmpty() && sDecimal[0] != '.') s.Replace('.', sDecimal[0]);
  return s;
}

void CRCalcSheet::vPrintQuote() {
  // The print data come from the pages' tables, so edits not yet confirmed with OK are printed
  // too. Both tables and the truss page's boxes have their contents only after initialisation.
  m_pTruss->bInitialize();
  m_pRoof->bInitialize();
  CRQuotePrintData data;
  vMakeQuotePrintData(m_doc, m_pTruss->Rows(), m_pRoof->Lines(), m_pTruss->bShowTrusses(), m_pTruss->bShowGroups(),
                      data);
  data.bShowTreatment = m_bShowTreatment;
  data.bShowPress = m_bShowPress;
  data.bShowCut = m_bShowCut;
  data.bShowAreas = m_bShowAreas;
  // The choice of columns goes to the program INI for the page frame's conditions.
  const CString sIni = GetAppIniNames().m_sIniPath;
  const struct {
    const char* pszKey;
    bool b;
  } flags[] = {{"ShowTreatment", m_bShowTreatment},
               {"ShowCut", m_bShowCut},
               {"ShowPress", m_bShowPress},
               {"ShowWPanArea", m_bShowAreas}};
  // These are the keys the truss page reads for its boxes, so a printed choice of columns is kept
  // even if the sheet is cancelled afterwards.
  for (const auto& f : flags) bWriteIniString("Quote", f.pszKey, f.b ? "1" : "0", sIni.c_str());
  CRQuotePrintJob job(m_doc, std::move(data));
  job.vDoPrint();
}

// ------------------------------------------------------------ page base

CRCalcPage::CRCalcPage(CRCalcSheet& sheet, UINT nTemplate, UINT nCaption)
    : CRPropPage(nTemplate, nCaption),
      m_sheet(sheet),
      m_pTable(new CGSpread(this)),
      m_pSummary(new CGSpread(this)),
      m_pCopy(new QPushButton(Text(kIdsCalcCopy, "Copy"), this)),
      m_pPrint(new QPushButton(Text(kIdsCalcPrint, "Print"), this)) {
  vSetDlgCtrlId(m_pTable, kIdTable);
  vSetDlgCtrlId(m_pSummary, kIdSummary);
  vSetDlgCtrlId(m_pCopy, kIdCopy);
  vSetDlgCtrlId(m_pPrint, kIdPrint);
  m_pSummary->setMaximumHeight(64);
  QObject::connect(m_pCopy, &QPushButton::clicked, this, [this] {
    const CString s = m_sheet.sCopyText();
    // The message appears only when the clipboard has taken the text.
    if (!s.IsEmpty() && bSetClipboardText(s, CString())) nMessageBox(kIdsCalcCopied);
  });
  QObject::connect(m_pPrint, &QPushButton::clicked, this, [this] { m_sheet.vPrintQuote(); });
}

// Sets up only the summary. The derived page fills its table after this call and sets
// m_bInitialised itself, since only then may signals, resizing and activation act on the table.
BOOL CRCalcPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pSummary->vSetMaxCols(13);
  m_pSummary->vSetMaxRows(1);
  CString sHeaders = sLoadString(kIdsCalcSummaryHeaders);
  for (int c = 1; c <= 13; ++c) {
    // Cuts one header off the front per column. "A|B" gives A, then B, and the remaining columns
    // get empty headers.
    const int i = sHeaders.Find('|');
    m_pSummary->Model().vSetText(c, kSpreadHeaderRow, i < 0 ? sHeaders : sHeaders.Left(i));
    sHeaders = i < 0 ? CString() : sHeaders.Mid(i + 1);
  }
  // Row 1 white with pure blue text (colours are 0x00BBGGRR).
  for (int c = 1; c <= 13; ++c) m_pSummary->Model().vSetColors(c, 0xFFFFFF, 0xFF0000);
  return TRUE;
}

// Each page has its own summary widget, so changes made on another page reach this one only when
// it is activated.
BOOL CRCalcPage::OnSetActive() {
  if (m_bInitialised) {
    m_sheet.vShowTotals(*m_pSummary);
    vSetupColumns();
    vSetupSummaryColumns();
  }
  return CRPropPage::OnSetActive();
}

void CRCalcPage::vSetupSummaryColumns() {
  CGSpreadCol cols[13];
  // Eleven columns of 0.07, one of 0.08 and one of 0.122 make 0.972 of the width.
  for (int c = 0; c < 13; ++c) cols[c] = {c < 11 ? 0.07f : c == 11 ? 0.08f : 0.122f, 2, 0};
  m_pSummary->vFitColumns(cols, 13, nullptr, TRUE);
}

void CRCalcPage::resizeEvent(QResizeEvent* pEvent) {
  CRPropPage::resizeEvent(pEvent);
  // Qt can resize the page before OnInitDialog has set up the columns.
  if (m_bInitialised) {
    vSetupColumns();
    vSetupSummaryColumns();
  }
}

CString CRCalcPage::sTableText() const { return sTableTextOf(*m_pTable); }

CString CRCalcPage::sTableTextOf(const CGSpread& table) const {
  CString s;
  const CGSpreadModel& m = table.Model();
  for (int r = 0; r <= m.nGetMaxRows(); ++r) {
    // Row 0 stands for the header row. Table rows count from 1 but isRowHidden counts from 0,
    // hence r - 1. Hidden rows and columns are left out, which also keeps the truss table's marker
    // column 14 out of the copied text.
    if (r > 0 && table.isRowHidden(r - 1)) continue;
    CString line;
    for (int c = 1; c <= m.nGetMaxCols(); ++c) {
      if (table.bIsColHidden(c)) continue;
      line += m.sGetText(c, r == 0 ? kSpreadHeaderRow : r) + "\t";
    }
    s += line + "\r\n";
  }
  return s;
}
