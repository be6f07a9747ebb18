/*
 * Lays out the cut list as a table and prints it on paper, into a PDF file or both. CutPrintRows
 * flattens the piece lines and the section totals into one row list, which the job builds once in
 * its constructor; the page count and the drawing of a page both work from that list, so they
 * agree on where pages break. bPrintCutBill runs the same job for either target and joins the
 * results.
 */
#include "printing/cut_bill_print.h"

#include <algorithm>

#include "document/project_folders.h"
#include "document/vogdoc.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "printing/records/pdf_output.h"
#include "util/format.h"

namespace {

// Catalogue texts of the printed cut bill.
constexpr UINT kIdsCutPrintTitle = 69366;
constexpr UINT kIdsCutPrintColumns = 69367;
constexpr UINT kIdsCutPrintTotals = 69368;
constexpr UINT kIdsCutPrintTotalLine = 69369;

// Left edges of the table's columns, in thousandths of the printable width.
constexpr int kCutColumnEdges[] = {0, 200, 370, 520, 700, 850};

}  // namespace

// The piece lines keep the order given; the heading and the totals follow only when there are
// totals. An empty list gives no rows and therefore no pages.
std::vector<CRCutPrintRow> CutPrintRows(const std::vector<CRCutLine>& lines) {
  std::vector<CRCutPrintRow> rows;
  for (const CRCutLine& line : lines) rows.push_back({CRCutPrintRow::kLine, line, {}});
  const std::vector<CRCutTotal> totals = CutTotals(lines);
  if (!totals.empty()) rows.push_back({CRCutPrintRow::kTotalsHeading, {}, {}});
  for (const CRCutTotal& t : totals) rows.push_back({CRCutPrintRow::kTotal, {}, t});
  return rows;
}

CRCutBillPrintJob::CRCutBillPrintJob(CVogDoc& doc, const std::vector<CRCutLine>& lines)
    : m_doc(doc), m_rows(CutPrintRows(lines)) {}

int CRCutBillPrintJob::nPageCount() const {
  // Rounds up: 32 rows make (32 + 31) / 32 = 1 page, 33 rows make 2, and no rows make 0.
  return static_cast<int>((m_rows.size() + kCutRowsPerPage - 1) / kCutRowsPerPage);
}

bool CRCutBillPrintJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  // The range is at least one page even for an empty list; without the dialog such a job is
  // accepted and its one page stays blank, because vPrintPage draws nothing past nPageCount.
  pInfo->SetMaxPage(static_cast<UINT>(std::max(nPageCount(), 1)));
  if (bNoDialog) return true;
  return !m_rows.empty() && bDoPreparePrinting(*pInfo);
}

void CRCutBillPrintJob::vPrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || pInfo->m_nCurPage < 1 || static_cast<int>(pInfo->m_nCurPage) > nPageCount()) return;
  const CRect rc = pInfo->m_rectDraw;
  const int w = rc.right - rc.left, h = std::abs(rc.bottom - rc.top);
  const int nMargin = std::max(w, h) / 30;
  // Title, project, column heads and a gap above the rows; the same line
  // height on every paper.
  const int nLine = (h - 2 * nMargin) / (kCutRowsPerPage + 5);
  CFont font;
  font.m_nHeight = nLine * 2 / 3;
  font.m_sFaceName = "Arial";
  CFont bold = font;
  bold.m_nWeight = FW_BOLD;
  const CFont oldFont = pDC->SelectObject(bold);
  const int x0 = rc.left + nMargin, nWidth = w - 2 * nMargin;
  // Column edges scale with the printable width: at a width of 2000, column 2 starts 370 * 2000 /
  // 1000 = 740 to the right of x0.
  const auto col = [&](int i) { return x0 + nWidth * kCutColumnEdges[i] / 1000; };
  int y = rc.top + nMargin;
  pDC->TextOut(x0, y, sLoadString(kIdsCutPrintTitle, "Cut bill"));
  pDC->TextOut(col(5), y, CString::Formatted("%u / %i", pInfo->m_nCurPage, nPageCount()));
  y += nLine;
  pDC->SelectObject(font);
  pDC->TextOut(x0, y, m_doc.sGetProjectName());
  y += nLine * 3 / 2;
  pDC->SelectObject(bold);
  // The column heads, separated by "|" in the catalogue.
  const CString sHeads = sLoadString(kIdsCutPrintColumns, "Design|Section|Length|Per truss|Trusses|Pieces");
  for (int i = 0, nAt = 0; i < 6; ++i) {
    const int nBar = sHeads.Find("|", nAt);
    pDC->TextOut(col(i), y, nBar < 0 ? sHeads.Mid(nAt) : sHeads.Mid(nAt, nBar - nAt));
    if (nBar < 0) break;
    nAt = nBar + 1;
  }
  y += nLine;
  pDC->MoveTo(x0, y);
  pDC->LineTo(x0 + nWidth, y);
  // The head uses 1 + 1.5 + 1 + 1/3 line heights, so with 32 rows a full page needs just under 36
  // of the 37 that nLine divides the height into.
  y += nLine / 3;
  pDC->SelectObject(font);
  const size_t nFirst = static_cast<size_t>(pInfo->m_nCurPage - 1) * kCutRowsPerPage;
  for (size_t i = nFirst; i < m_rows.size() && i < nFirst + kCutRowsPerPage; ++i, y += nLine) {
    const CRCutPrintRow& row = m_rows[i];
    if (row.eKind == CRCutPrintRow::kTotalsHeading) {
      pDC->SelectObject(bold);
      pDC->TextOut(x0, y, sLoadString(kIdsCutPrintTotals, "Totals per section"));
      pDC->SelectObject(font);
      continue;
    }
    if (row.eKind == CRCutPrintRow::kTotal) {
      const CRCutTotal& t = row.total;
      pDC->TextOut(col(1), y, CString::Formatted("%.0f x %.0f", t.dThickness, t.dDepth));
      pDC->TextOut(col(2), y,
                   CString::Formatted(sLoadString(kIdsCutPrintTotalLine, "%.2f m").c_str(), t.dLength / 1000.0));
      pDC->TextOut(col(5), y, CString::Formatted("%i", t.nPieces));
      continue;
    }
    const CRCutLine& l = row.line;
    pDC->TextOut(col(0), y, l.sDesign);
    pDC->TextOut(col(1), y, CString::Formatted("%.0f x %.0f", l.dThickness, l.dDepth));
    pDC->TextOut(col(2), y, CString::Formatted("%.0f", l.dLength));
    pDC->TextOut(col(3), y, CString::Formatted("%i", l.nPerTruss));
    pDC->TextOut(col(4), y, CString::Formatted("%i", l.nTrusses));
    pDC->TextOut(col(5), y, CString::Formatted("%i", l.nPieces()));
  }
  pDC->SelectObject(oldFont);
}

CString sGetCutBillPdfPath(CVogDoc& doc) {
  CString sPath = doc.sGetPdfPath(static_cast<short>(kPrintingTypeCutBill - 1), -1, 0, false);
  // A path that already ends in .pdf, in upper or lower case, is taken as the full file name;
  // otherwise it is a folder and the name is built below.
  if (sPath.Right(4).CompareNoCase(".pdf") == 0) return sPath;
  CString sName = sGetPdfName(doc, kPrintingTypeCutBill, false, false, CString(), 0);
  // One name inside the PDF folder, whatever separators the setting holds.
  for (const char* psz : {"\\", "/", ":"}) sName.Replace(psz, "_");
  if (sName.IsEmpty() || sName == "." || sName == "..") sName = "CutBill";
  if (!sPath.IsEmpty() && sPath.Right(1) != "\\" && sPath.Right(1) != "/") sPath += "\\";
  return sPath + sName + ".pdf";
}

bool bPrintCutBill(CVogDoc& doc, const std::vector<CRCutLine>& lines, bool bPaper, int nCopies, bool bPdf) {
  if (lines.empty()) return false;
  bool bOk = true;
  CRCutBillPrintJob job(doc, lines);
  job.vSetTitle(doc.sGetProjectName());
  if (bPaper) {
    // The printer settings live outside this job, so the old copies and orientation are put back
    // after the run; otherwise they would carry over to the next print.
    const int nOldCopies = AppPrinter().m_nCopies;
    const short nOldOrientation = AppPrinter().m_nOrientation;
    AppPrinter().m_nCopies = nCopies;
    AppPrinter().m_nOrientation = kPrintPortrait;
    job.vDoPrint();
    AppPrinter().m_nCopies = nOldCopies;
    AppPrinter().m_nOrientation = nOldOrientation;
    bOk = job.bLastRunPrinted();
  }
  // The PDF call stands left of && so that it runs even after the paper print failed; the result
  // is true only when every wanted part succeeded.
  if (bPdf) bOk = bPrintJobToPdfFile(job, sGetCutBillPdfPath(doc), kPrintPortrait) && bOk;
  return bOk;
}
