/*
 * Places the entries of a layout's cell list in the cells of one printed page and draws a cell's
 * text. A page takes a fixed slice of the list, and vLayoutGridPage reads it in order while the
 * state array records which cells are free, covered or waiting, so an entry's place depends on the
 * entries before it. Spacers in the list use up the cells that a block covers, which keeps entries
 * and cells in step for the page count.
 */
#include "printing/frame/grid_cells.h"

#include <algorithm>

#include "truss/plm_layout.h"

namespace {

// Rows and columns count as at least 1, so dividing by this number cannot hit zero.
int nGridCellsPerPage(const CRPlmLayout& layout) {
  return std::max(layout.m_nRows, 1) * std::max(layout.m_nColumns, 1);
}

// The first cell in the state, -1 when none.
int nFirstGridCell(const std::vector<int>& states, int nState) {
  const auto it = std::find(states.begin(), states.end(), nState);
  return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

// Marks the block of rows x columns from the anchor as covered, cut at the grid's edges.
void vCoverGridBlock(std::vector<int>& states, int nAnchor, int nCols, int nRowsAll, int nBlockRows, int nBlockCols) {
  // The anchor's own cell is marked as covered too, so callers must write its real state after
  // this call.
  const int r0 = nAnchor / nCols, c0 = nAnchor % nCols;
  for (int r = r0; r < std::min(r0 + std::max(nBlockRows, 1), nRowsAll); ++r)
    for (int c = c0; c < std::min(c0 + std::max(nBlockCols, 1), nCols); ++c)
      states[static_cast<size_t>(r * nCols + c)] = kGridCellCovered;
}

// The first entry equal to the text, -1 when none.
int nFindGridEntry(const CStringArray& entries, const char* psz) {
  for (int i = 0; i < entries.GetSize(); ++i)
    if (entries[i] == psz) return i;
  return -1;
}

}  // namespace

int nGetGridPageCount(const CRPlmLayout& layout) {
  const int n = layout.m_asOrder.GetSize();
  const int nPer = nGridCellsPerPage(layout);
  // Seven entries on 2 x 3 cells give 1 + 1 = 2 pages; an empty list gives 0.
  return n / nPer + (n % nPer != 0 ? 1 : 0);
}

void vLayoutGridPage(const CRPlmLayout& layout, int nPage, std::vector<int>& states, std::vector<CString>& texts) {
  const int nRows = std::max(layout.m_nRows, 1), nCols = std::max(layout.m_nColumns, 1);
  const int nPer = nRows * nCols;
  states.assign(static_cast<size_t>(nPer), kGridCellFree);
  texts.assign(static_cast<size_t>(nPer), CString());
  const int nFrom = (nPage - 1) * nPer;
  // A page below 1 makes nFrom negative and a page past the end starts behind the list; both leave
  // the cells free.
  for (int i = nFrom; i >= 0 && i < std::min(nFrom + nPer, layout.m_asOrder.GetSize()); ++i) {
    const CString& sEntry = layout.m_asOrder[i];
    const int nQuestion = sEntry.Find('?');
    // The part before the first "?" decides the kind of the entry: "M1?M2" is tested as "M1",
    // while the truss cell keeps the whole entry.
    const CString sFirst = nQuestion < 0 ? sEntry : sEntry.Left(nQuestion);
    if (sFirst.IsEmpty() || sFirst == kGridSpacer) {
      // A spacer first closes a waiting text box, else fills a covered cell or a free one.
      const int nWaiting = nFirstGridCell(states, kGridCellTextBoxWaiting);
      if (nWaiting >= 0) {
        states[static_cast<size_t>(nWaiting)] = kGridCellTextBoxClosed;
        continue;
      }
      int nCell = nFirstGridCell(states, kGridCellCovered);
      if (nCell < 0) nCell = nFirstGridCell(states, kGridCellFree);
      if (nCell < 0) continue;
      states[static_cast<size_t>(nCell)] = kGridCellEmpty;
      texts[static_cast<size_t>(nCell)] = sFirst;
      continue;
    }
    const int nAnchor = nFirstGridCell(states, kGridCellFree);
    if (nAnchor < 0) continue;
    if (sFirst == kGridTextAnchor) {
      vCoverGridBlock(states, nAnchor, nCols, nRows, layout.m_nBlockRows, layout.m_nBlockColumns);
      states[static_cast<size_t>(nAnchor)] = kGridCellTextAnchor;
      texts[static_cast<size_t>(nAnchor)] = kGridTextAnchor;
      // The box cell lies in the block's last row, in the middle column or just left of the
      // middle: a 3 x 4 block at cell 0 of a 5 x 6 grid gives row 2, column 1, so cell 13.
      const int nBoxRow = std::min(nAnchor / nCols + std::max(layout.m_nBlockRows, 1) - 1, nRows - 1);
      const int nBoxCol = std::min(nAnchor % nCols + (std::max(layout.m_nBlockColumns, 1) - 1) / 2, nCols - 1);
      const int nBox = nBoxRow * nCols + nBoxCol;
      // A block of one row and one or two columns has its box on the anchor, which then waits for
      // no spacer.
      states[static_cast<size_t>(nBox)] = nBox == nAnchor ? kGridCellTextAndBox : kGridCellTextBoxWaiting;
    } else if (sFirst == kGridLayoutAnchor) {
      vCoverGridBlock(states, nAnchor, nCols, nRows, layout.m_nPlaneRows, layout.m_nPlaneColumns);
      states[static_cast<size_t>(nAnchor)] = kGridCellLayout;
      texts[static_cast<size_t>(nAnchor)] = kGridLayoutAnchor;
    } else {
      states[static_cast<size_t>(nAnchor)] = kGridCellTruss;
      texts[static_cast<size_t>(nAnchor)] = sEntry;
    }
  }
  // A box that met no spacer on this page is closed here, so the waiting state does not reach the
  // caller.
  std::replace(states.begin(), states.end(), kGridCellTextBoxWaiting, kGridCellTextBoxClosed);
}

void vTakeProdOrder(CRPlmLayout& layout, const CStringArray& cells, const CStringArray& setAside) {
  // Both places must be read before Copy replaces the old list.
  const int nText = nFindGridEntry(layout.m_asOrder, kGridTextAnchor);
  const int nLayout = nFindGridEntry(layout.m_asOrder, kGridLayoutAnchor);
  layout.m_asOrder.Copy(cells);
  layout.m_asOrder2.Copy(setAside);
  // When the new list is shorter, the anchor goes to its end: old place 8 with 5 cells gives 5.
  if (nText >= 0) layout.m_asOrder.InsertAt(std::min(nText, layout.m_asOrder.GetSize()), kGridTextAnchor);
  if (nLayout >= 0) layout.m_asOrder.InsertAt(std::min(nLayout, layout.m_asOrder.GetSize()), kGridLayoutAnchor);
}

void vDrawGridText(CDC& dc, const CRect& rc, const CString& sText, int nHeight) {
  if (nHeight <= 0) nHeight = 20;
  CFont arial;
  arial.m_nHeight = nHeight;
  arial.m_sFaceName = "Arial";
  CFont courier = arial;
  courier.m_sFaceName = "Courier New";
  const CFont old = dc.SelectObject(arial);
  const UINT nOldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  // Measured while Arial is selected and used for the Courier New lines too, so the line step
  // stays the same throughout.
  const int nLine = std::max(static_cast<int>(dc.GetTextExtent("abc").cy), 1);
  bool bFixed = false;
  int y = rc.top;
  CString sRest = sText;
  for (;;) {
    const int nFeed = sRest.Find('\n');
    CString sLine = nFeed < 0 ? sRest : sRest.Left(nFeed);
    sLine.TrimRight('\r');
    const bool bOpen = sLine.Find("<FIXEDFONT>") >= 0;
    const bool bClose = sLine.Find("</FIXEDFONT>") >= 0;
    if (nFeed < 0) {
      // The text after the last line feed prints unless it holds a tag.
      if (!bOpen && !bClose && !sLine.IsEmpty()) dc.TextOut(rc.left, y, sLine);
      break;
    }
    // A line whose tag switches the font is dropped whole, without a step down. A tag that does
    // not fit the current state, such as a second opening one, is printed as text.
    if (!bFixed && bOpen) {
      dc.SelectObject(courier);
      bFixed = true;
    } else if (bFixed && bClose) {
      dc.SelectObject(arial);
      bFixed = false;
    } else {
      dc.TextOut(rc.left, y, sLine);
      // The page's y axis points up: the next line lies below.
      y -= nLine;
    }
    sRest = sRest.Mid(nFeed + 1);
  }
  dc.SetTextAlign(nOldAlign);
  dc.SelectObject(old);
}
