// The ordering of the grid printout's cells as its sheet shows it: the
// stored cell and set-aside lists merged with the marks in scope, the rows
// of the text and layout blocks with their spacers, and the rows stored back
// as cell entries.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

class CRPlmLayout;

// Texts of the ordering rows: an empty cell, the layout and the text block.
inline constexpr UINT kIdsGridEmptyCell = 64155;
inline constexpr UINT kIdsGridLayoutRow = 64245;
inline constexpr UINT kIdsGridTextRow = 64246;

// Row values: a row placed by the user (block, spacer, empty cell), a row of
// one mark or a stored entry, a row of several marks (", " between them).
inline constexpr int kGridRowPlaced = 0;
inline constexpr int kGridRowMark = 1;
inline constexpr int kGridRowMarks = 2;

struct CRGridRow {
  CString sText;
  int nValue = kGridRowMark;
  bool operator==(const CRGridRow&) const = default;
};
using CRGridRows = std::vector<CRGridRow>;

// The stored lists (entries with "?" between marks) merged with the marks in
// scope (sorted): a mark still in scope keeps its place and group, a mark
// gone leaves its entry (an entry left empty goes), the block anchors stay,
// new marks go to the end of the cell list. Without stored cells the cell
// list is the marks in scope.
void vMergeGridOrder(const CStringArray& storedCells, const CStringArray& storedAside, const CStringArray& marks,
                     CRGridRows& cells, CRGridRows& aside);

// The blocks as the settings ask: spacers and empty rows dropped from the
// cell list, then each block that is on gets its row (at the top of the cell
// list when neither list has it) followed by its spacers; a block that is
// off loses its row.
void vPlaceGridBlocks(const CRPlmLayout& layout, CRGridRows& cells, CRGridRows& aside);

// The rows as stored entries: the block rows as their anchors, marks joined
// by "?", a spacer as it is, other placed rows as empty cells; trailing empty
// entries dropped.
void vStoreGridRows(const CRGridRows& rows, CStringArray& entries);

// One row per mark of a row of several marks, in its place.
void vSplitGridRow(CRGridRows& rows, int nRow);
