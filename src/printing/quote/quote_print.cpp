#include "printing/quote/quote_print.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "platform/dc.h"
#include "printing/quote/quote_text.h"
#include "printing/records/quotation.h"
#include "util/format.h"

namespace {

constexpr int kTop = -200;
constexpr int kLeft = 150;
constexpr int kLineHeight = 45;
constexpr int kTextHeight = -35;
// The title of the job: the quotation.
constexpr unsigned kIdsQuoteTitle = 63088;

}  // namespace

CRQuotePrintJob::CRQuotePrintJob(CVogDoc& doc) {
  vGetQuoteLines(doc, m_lines);
  vSetTitle(sLoadString(kIdsQuoteTitle));
}

CRQuotePrintJob::CRQuotePrintJob(const CStringArray& lines) {
  m_lines.Append(lines);
  vSetTitle(sLoadString(kIdsQuoteTitle));
}

int CRQuotePrintJob::nGetPageCount() const {
  return std::max(1, static_cast<int>((m_lines.GetSize() + kLinesPerPage - 1) / kLinesPerPage));
}

bool CRQuotePrintJob::bPreparePrinting(CPrintInfo* pInfo, bool /*bNoDialog*/) {
  pInfo->SetMaxPage(static_cast<UINT>(nGetPageCount()));
  return bDoPreparePrinting(*pInfo);
}

void CRQuotePrintJob::vPrintPage(CDC* pDC, CPrintInfo* pInfo) {
  pDC->SetMapMode(MM_LOMETRIC);
  CFont font;
  font.m_nHeight = kTextHeight;
  // Columns line up in a font of fixed width.
  font.m_sFaceName = "DejaVu Sans Mono";
  pDC->SelectObject(font);
  const int nFirst = static_cast<int>(pInfo->m_nCurPage - 1) * kLinesPerPage;
  for (int i = 0; i < kLinesPerPage && nFirst + i < m_lines.GetSize(); ++i)
    pDC->TextOut(kLeft, kTop - i * kLineHeight, m_lines[nFirst + i]);
}
