#include "printing/quote/quote_print.h"

#include <algorithm>
#include <cstdlib>

#include "document/vogdoc.h"
#include "model/view_transform.h"
#include "platform/dc.h"
#include "platform/string_ids.h"
#include "printing/frame/frame_form.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "printing/records/quotation.h"
#include "util/format.h"
#include "util/instr.h"

namespace {

// The title of the job: the quotation.
constexpr unsigned kIdsQuoteTitle = IDS_QUOTATION_TITLE;
// The totals' captions.
constexpr unsigned kIdsQuoteTotalsCaptions = IDS_CALC_SUMMARY_HEADERS;
constexpr unsigned kIdsQuoteNotes = 63038;
constexpr const char* kFrameTemplate = "quote.sqe";
// The print settings of the quotation.
constexpr int kPrintKindQuote = 4;
constexpr short kPortrait = 1;
constexpr double kQuoteFrameScale = 10.0;

// The figures a floor printout leaves out.
bool bLeftOutOnFloors(int nFigure) { return nFigure == kFigTimber || nFigure == kFigPlate || nFigure == kFigTreat; }

// Truss columns by their instruction: the figure printed, the decimals, and
// the show flag that prints it (0 always, 1 treatment, 2 cutting, 3 press, 4
// areas); timber, plate and treatment are left out in floor mode.
struct CRTrussColumn {
  int nInstr;
  int nFigure;  // -1 mark, -2 quantity, -3 row total
  int nDecimals;
  int nFlag;
};
constexpr CRTrussColumn kTrussColumns[] = {
    {15, -1, 0, 0},
    {16, -2, 0, 0},
    {17, kFigTimber, 2, 0},
    {18, kFigPlate, 2, 0},
    {71, kFigTreat, 2, 1},
    {72, kFigCutSetup, 3, 2},
    {73, kFigCutTime, 3, 2},
    {74, kFigPressSetup, 3, 3},
    {75, kFigPressTime, 3, 3},
    {76, kFigArea, 3, 4},
    {77, kFigOpeningArea, 3, 4},
    {19, kFigTotal, 2, 0},
    {20, -3, 2, 0},
};

void vText(CDC* pDC, int x, int y, const CString& s, bool bRight) {
  pDC->SetTextAlign((bRight ? TA_RIGHT : TA_LEFT) | TA_BASELINE);
  pDC->TextOut(x, y, s);
}

CFont Font(bool bBold = false) {
  CFont f;
  f.m_nHeight = -nGetQuoteLayout(kLayoutRowHeight) * 8 / 10;
  f.m_nWeight = bBold ? FW_BOLD : FW_NORMAL;
  f.m_sFaceName = "Arial";
  return f;
}

}  // namespace

int nGetQuoteLayout(int nKey) {
  int n = 0;
  if (CRInstr::bGetInstr(nKey, n) && n != 0) return n;
  switch (nKey) {
    case kLayoutTrussTop:
      return -220;
    case kLayoutTrussBottom:
      return -1600;
    case kLayoutRoofTop:
      return nGetQuoteLayout(kLayoutTrussBottom) - 20;
    case kLayoutRoofBottom:
      return -2250;
    case kLayoutRowHeight:
      return 30;
    default:
      return 0;
  }
}

bool bGetQuoteColumn(int nKey, int& x) { return CRInstr::bGetInstr(nKey, x) && x != 0; }

int nGetTrussRowsPerColumn() {
  const int h = std::max(1, nGetQuoteLayout(kLayoutRowHeight));
  return std::abs(nGetQuoteLayout(kLayoutTrussBottom) - nGetQuoteLayout(kLayoutTrussTop)) / h;
}

int nGetRoofRowsPerPage() {
  const int h = std::max(1, nGetQuoteLayout(kLayoutRowHeight));
  return std::abs(nGetQuoteLayout(kLayoutRoofBottom) - nGetQuoteLayout(kLayoutRoofTop)) / h + 1;
}

void vMakeQuotePrintData(CVogDoc& doc, const CRCalcTrussTable& trusses, const CRCalcRoofTable& roof, bool bShowTrusses,
                         bool bShowGroups, CRQuotePrintData& data) {
  CRCalcTrussTable table;
  table.m_rows = trusses.m_rows;
  table.vRecalc(data.totals);
  for (const CRCalcTrussRow& r : table.m_rows)
    if (r.nRowValue != kRowItem ? bShowGroups : bShowTrusses) data.trussRows.push_back(r);
  CStringArray names;
  vGetQuoRoofTypeNames(names);
  for (int i = 0; i < roof.nGetCount(); ++i) {
    const CRQuoRoof& r = roof.Row(i);
    const int nIndex = r.nGetTypeIndex();
    if (nIndex <= 0) continue;
    CRQuotePrintData::CRRoofRow row;
    row.sDescription = !r.m_sName.IsEmpty() ? r.m_sName : nIndex < names.GetSize() ? names[nIndex] : CString();
    row.sUnit = r.sGetUnit();
    row.dQuantity = r.dGetTotalQuantity(roof.Measured());
    row.dUnitPrice = r.m_dUnitPrice;
    row.dUnitTime = r.m_dUnitTime;
    row.dHourRate = r.m_dHourRate;
    row.dProfitPct = r.m_dProfitPct;
    row.dPrice = roof.dPrice(i);
    data.roofRows.push_back(row);
  }
  data.totals.dRoof = roof.dGetTotal();
  const int nCode = doc.m_nDesignCode;
  data.bPlateThousandths = nCode == 3 || nCode == 4 || nCode == 8 || nCode == 102;
  data.bFloorMode = doc.bIsFloorMode();
  data.sCurrency = doc.sGetCurrency();
  data.notes.Append(trusses.m_notes);
}

CRQuotePrintJob::CRQuotePrintJob(CVogDoc& doc) : m_doc(doc) {
  CRCalcTrussTable trusses;
  trusses.vBuild(doc);
  CRCalcRoofTable roof;
  roof.vLoad(doc);
  vMakeQuotePrintData(doc, trusses, roof, true, true, m_data);
  vSetTitle(sLoadString(kIdsQuoteTitle));
}

CRQuotePrintJob::CRQuotePrintJob(CVogDoc& doc, CRQuotePrintData data) : m_doc(doc), m_data(std::move(data)) {
  vSetTitle(sLoadString(kIdsQuoteTitle));
}

int CRQuotePrintJob::nGetPageCount() const {
  const int nTruss = std::max(1, nGetTrussRowsPerColumn());
  const int nRoof = std::max(1, nGetRoofRowsPerPage());
  const int nTrussPages = std::max(1, static_cast<int>((m_data.trussRows.size() + 2 * nTruss - 1) / (2 * nTruss)));
  const int nRoofPages = static_cast<int>((m_data.roofRows.size() + nRoof - 1) / nRoof);
  return std::max(nTrussPages, nRoofPages);
}

void CRQuotePrintJob::vDoPrint() {
  CRPrintSettings saved;
  saved.vReadPrinter();
  CRPrintSettings* pQuote = pGetPrintSettings(m_doc, kPrintKindQuote);
  CRPrintSettings run = pQuote ? *pQuote : CRPrintSettings();
  if (run.m_nOrientation == 0) run.m_nOrientation = kPortrait;
  run.vApplyToPrinter();
  CGPrinterJob::vDoPrint();
  if (pQuote) {
    pQuote->vReadPrinter();
    pQuote->m_nCopies = run.m_nCopies;
  }
  saved.m_nCopies = -1;
  saved.vApplyToPrinter();
}

bool CRQuotePrintJob::bPreparePrinting(CPrintInfo* pInfo, bool /*bNoDialog*/) {
  // The page frame sets the layout the page count depends on.
  vFreeInstr();
  vRunFrame(nullptr, nullptr, false);
  pInfo->SetMaxPage(static_cast<UINT>(nGetPageCount()));
  return bDoPreparePrinting(*pInfo);
}

void CRQuotePrintJob::vRunFrame(CDC* pDC, CPrintInfo* pInfo, bool bDraw) {
  const CString sPath = sFindFrameFile(&m_doc, kFrameTemplate);
  if (sPath.IsEmpty()) return;
  // The sheet in logical units from its top-left corner; A4 while there is none.
  CRFramePage sheet{0, 0, 2100, -2970};
  if (pDC && pInfo) {
    CPoint a(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top), b(pInfo->m_rectDraw.right, pInfo->m_rectDraw.bottom);
    pDC->DPtoLP(&a);
    pDC->DPtoLP(&b);
    sheet = {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
  }
  m_nSheetBottom = sheet.bottom;
  // The frame is laid out at full size (ten logical units to the millimetre)
  // from the sheet's corner, never at the scale a plan view left behind.
  CGViewTransform transform;
  transform.dScale = kQuoteFrameScale;
  transform.dPrintScale = kQuoteFrameScale;
  transform.nOffsetX = 0;
  transform.nOffsetY = 0;
  CRFrameForm form(pDC, &transform, &m_doc);
  if (pInfo) form.vSetPageNumbers(static_cast<int>(pInfo->m_nCurPage), nGetPageCount());
  std::vector<CRFramePage> areas;
  form.vRun(sPath, sheet, 0, areas, bDraw);
  const CRFramePage& area = areas.empty() ? sheet : areas.front();
  m_rcTableArea = CRect(area.left, area.top, area.right, area.bottom);
}

void CRQuotePrintJob::vPrintPage(CDC* pDC, CPrintInfo* pInfo) {
  pDC->SetMapMode(MM_LOMETRIC);
  pDC->SetBkMode(TRANSPARENT);
  vRunFrame(pDC, pInfo, true);
  // The tables are laid out from the sheet's corner; a printer draws from
  // the corner of its printable area, so the origin moves back by the
  // distance between the two.
  const CPoint origin = pDC->GetViewportOrg();
  CSize offset(pDC->GetDeviceCaps(PHYSICALOFFSETX), pDC->GetDeviceCaps(PHYSICALOFFSETY));
  pDC->SetViewportOrg(origin.x - offset.cx, origin.y - offset.cy);
  // What the frame measured from the printable corner now counts from the sheet's.
  pDC->DPtoLP(&offset);
  const int dx = std::abs(offset.cx), dy = std::abs(offset.cy);
  m_rcTableArea.OffsetRect(dx, -dy);
  m_nSheetBottom -= dy;
  const int nPage = static_cast<int>(pInfo->m_nCurPage);
  vPrintTrussRows(pDC, nPage);
  vPrintRoofRows(pDC, nPage);
  if (nPage == 1) vPrintTotals(pDC);
}

void CRQuotePrintJob::vPrintTrussRows(CDC* pDC, int nPage) {
  const int r = std::max(1, nGetTrussRowsPerColumn());
  const int h = nGetQuoteLayout(kLayoutRowHeight);
  const int nFirst = (nPage - 1) * 2 * r;
  const int n = static_cast<int>(m_data.trussRows.size());
  for (int i = nFirst; i < std::min(n, nFirst + 2 * r); ++i) {
    const CRCalcTrussRow& row = m_data.trussRows[static_cast<size_t>(i)];
    const bool bSubtotal = row.nRowValue != kRowItem;
    pDC->SelectObject(Font(bSubtotal));
    const int k = i - nFirst;
    const int dx = k >= r ? nGetQuoteLayout(kLayoutSecondColumn) : 0;
    const int y = nGetQuoteLayout(kLayoutTrussTop) - (k % r) * h;
    for (const CRTrussColumn& c : kTrussColumns) {
      const bool bShown =
          (c.nFlag == 0 || (c.nFlag == 1 && m_data.bShowTreatment) || (c.nFlag == 2 && m_data.bShowCut) ||
           (c.nFlag == 3 && m_data.bShowPress) || (c.nFlag == 4 && m_data.bShowAreas)) &&
          !(m_data.bFloorMode && bLeftOutOnFloors(c.nFigure));
      int x = 0;
      // A column the page frame does not place is left out.
      if (!bShown || !bGetQuoteColumn(c.nInstr, x)) continue;
      CString s;
      if (c.nFigure == -1)
        s = row.sName;
      else if (c.nFigure == -2)
        s = bSubtotal ? CString() : CString::Formatted("%d", row.nQuantity);
      else if (c.nFigure == -3)
        s = sFormatFixed(row.dRowTotal, 2);
      else if (!(bSubtotal && c.nFigure == kFigTotal))
        s = sFormatFixed(row.fig[static_cast<size_t>(c.nFigure)],
                         c.nFigure == kFigPlate && m_data.bPlateThousandths ? 3 : c.nDecimals);
      vText(pDC, dx + x, y, s, c.nFigure != -1);
    }
  }
}

void CRQuotePrintJob::vPrintRoofRows(CDC* pDC, int nPage) {
  const int r = std::max(1, nGetRoofRowsPerPage());
  const int h = nGetQuoteLayout(kLayoutRowHeight);
  const int nFirst = (nPage - 1) * r;
  const int n = static_cast<int>(m_data.roofRows.size());
  pDC->SelectObject(Font());
  for (int i = nFirst; i < std::min(n, nFirst + r); ++i) {
    const CRQuotePrintData::CRRoofRow& row = m_data.roofRows[static_cast<size_t>(i)];
    const int y = nGetQuoteLayout(kLayoutRoofTop) - (i - nFirst) * h;
    const struct {
      int nInstr;
      CString s;
    } cells[] = {{3, row.sDescription},
                 {4, row.sUnit},
                 {5, sFormatFixed(row.dQuantity, 2)},
                 {6, sFormatFixed(row.dUnitPrice, 2)},
                 {7, sFormatFixed(row.dUnitTime, 2)},
                 {8, sFormatFixed(row.dHourRate, 2)},
                 {26, sFormatFixed(row.dProfitPct, 2)},
                 {9, sFormatFixed(row.dPrice, 2)}};
    for (const auto& c : cells) {
      int x = 0;
      if (bGetQuoteColumn(c.nInstr, x)) vText(pDC, x, y, c.s, c.nInstr != 3);
    }
  }
}

void CRQuotePrintJob::vPrintTotals(CDC* pDC) {
  const CRQuoteTotals& t = m_data.totals;
  const int h = nGetQuoteLayout(kLayoutRowHeight);
  // The line, by default 22 mm below the frame's table area, stays on the
  // sheet whatever its size: a line below it moves up to its bottom.
  int nLine = nGetQuoteLayout(kLayoutTotalsLine);
  if (nLine == 0) nLine = m_rcTableArea.bottom - 220;
  nLine = std::max(nLine, m_nSheetBottom + 8 * h);
  // With instruction 25 the items run down a column: the place along the run
  // is measured down from the sheet's top, and the column stands at the
  // line's value when the frame sets it, else at the table area's right edge.
  int nColumn = 0;
  const bool bColumn = CRInstr::bGetInstr(kLayoutTotalsInColumn, nColumn) && nColumn != 0;
  if (bColumn) {
    int nSet = 0;
    nColumn = CRInstr::bGetInstr(kLayoutTotalsLine, nSet) && nSet != 0 ? nSet : m_rcTableArea.right;
  }
  int y = nLine;
  // Caption over value, right-aligned, from 310 on in steps; the last is the total with the currency.
  const CString sCaptions = sLoadString(kIdsQuoteTotalsCaptions);
  auto caption = [&](int n) {
    CString s = sCaptions;
    for (int i = 0; i < n && s.Find('|') >= 0; ++i) s = s.Mid(s.Find('|') + 1);
    return s.Find('|') >= 0 ? s.Left(s.Find('|')) : s;
  };
  const struct {
    int nInstr;
    int nCaption;
    double dValue;
    bool bShown;
    int nStep;
    int nDecimals;
  } items[] = {{10, 0, t.dTimber, !m_data.bFloorMode, 310, 2},
               {11, 1, t.dPlate, !m_data.bFloorMode, 170, m_data.bPlateThousandths ? 3 : 2},
               {70, 2, t.dTreat, !m_data.bFloorMode && m_data.bShowTreatment, 170, 2},
               {78, 3, t.dCutSetup, m_data.bShowCut, 170, 2},
               {79, 4, t.dCutTime, m_data.bShowCut, 170, 2},
               {80, 5, t.dPressSetup, m_data.bShowPress, 170, 2},
               {81, 6, t.dPressTime, m_data.bShowPress, 170, 2},
               {82, 9, t.dArea, m_data.bShowAreas, 170, 2},
               {83, 10, t.dOpeningArea, m_data.bShowAreas, 170, 2},
               {12, 7, t.dTrusses, true, 170, 2},
               {60, 8, t.dMetalWork, true, 130, 2},
               {13, 11, t.dRoof, true, 130, 2},
               {14, 12, t.dGrand(), true, 150, 2}};
  int nRun = 0;
  for (const auto& item : items) {
    if (!item.bShown) continue;
    int nSet = 0;
    nRun = bGetQuoteColumn(item.nInstr, nSet) ? nSet : nRun + item.nStep;
    const int x = bColumn ? nColumn : nRun;
    y = bColumn ? -std::abs(nRun) : nLine;
    CString sValue = sFormatFixed(item.dValue, item.nDecimals);
    if (item.nInstr == 14 && !m_data.sCurrency.IsEmpty()) sValue = m_data.sCurrency + " " + sValue;
    pDC->SelectObject(Font(item.nInstr == 14));
    vText(pDC, x, y + h, caption(item.nCaption), true);
    vText(pDC, x, y, sValue, true);
  }
  // What the quote must say about figures that are not the design program's:
  // under the totals, in two columns, as many as the sheet holds.
  if (m_data.notes.IsEmpty()) return;
  constexpr int kNotesLeft = 150;
  pDC->SelectObject(Font(true));
  const int yFirst = y - 2 * h;
  vText(pDC, kNotesLeft, yFirst, sLoadString(kIdsQuoteNotes), false);
  pDC->SelectObject(Font());
  const int nPerColumn = std::max(1, (yFirst - m_nSheetBottom) / h - 2);
  const int nSecond = nGetQuoteLayout(kLayoutSecondColumn) != 0 ? nGetQuoteLayout(kLayoutSecondColumn) : 960;
  for (int i = 0; i < m_data.notes.GetSize() && i < 2 * nPerColumn; ++i) {
    const bool bLast = i == 2 * nPerColumn - 1 && m_data.notes.GetSize() > 2 * nPerColumn;
    vText(pDC, kNotesLeft + (i >= nPerColumn ? nSecond : 0), yFirst - (i % nPerColumn + 1) * h,
          bLast ? CString("...") : m_data.notes[i], false);
  }
}
