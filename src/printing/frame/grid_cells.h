// The cells of the grid printout: which entry of the layout's cell list goes
// into which cell of a page (truss cells, the text and layout blocks with
// their spacers, empty cells), the number of pages, the production
// printout's order taken over into the cell list, and the texts of the text
// cells with their fixed-pitch blocks.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/dc.h"
#include "platform/tstring.h"

class CRPlmLayout;

// The states of a page's cells; the page-frame template tests them ("TYPE").
inline constexpr int kGridCellFree = -1;
inline constexpr int kGridCellEmpty = 0;
inline constexpr int kGridCellTruss = 1;
inline constexpr int kGridCellTextAndBox = 2;
inline constexpr int kGridCellLayout = 3;
inline constexpr int kGridCellTextAnchor = 4;
inline constexpr int kGridCellTextBoxClosed = 5;
inline constexpr int kGridCellCovered = 10;
inline constexpr int kGridCellTextBoxWaiting = 11;

// The anchors of the two blocks in the cell list, and a spacer.
inline constexpr const char* kGridLayoutAnchor = "\xC2\xA4";
inline constexpr const char* kGridTextAnchor = "*";
inline constexpr const char* kGridSpacer = " ";

// Pages of the cell list: its entries over the cells of a page, a part page counting.
int nGetGridPageCount(const CRPlmLayout& layout);

// The states and texts of page nPage's cells (from 1), index row x columns +
// column. Entries that find no cell of their kind are skipped; a block is
// cut at the grid's last row and column.
void vLayoutGridPage(const CRPlmLayout& layout, int nPage, std::vector<int>& states, std::vector<CString>& texts);

// The production printout's order becomes the cell list and the set-aside
// list; the text and layout anchors keep their places in the cell list.
void vTakeProdOrder(CRPlmLayout& layout, const CStringArray& cells, const CStringArray& setAside);

// A cell's text from the rectangle's top-left corner downwards, in Arial of
// the height; lines between "<FIXEDFONT>" and "</FIXEDFONT>" in Courier New,
// the tag lines not printed. Not clipped.
void vDrawGridText(CDC& dc, const CRect& rc, const CString& sText, int nHeight);
