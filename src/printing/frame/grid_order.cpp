/*
 * Turns the stored order of a grid printout into editable rows and back. vMergeGridOrder builds
 * the rows from the stored entries and the current marks, vPlaceGridBlocks adds the block rows and
 * spacers, and vStoreGridRows writes entries in the form vLayoutGridPage reads. Block rows are
 * recognised by their loaded text, so all three steps need the same string resources.
 */
#include "printing/frame/grid_order.h"

#include <algorithm>

#include "model/obarray.h"
#include "platform/string_ids.h"
#include "printing/frame/grid_cells.h"
#include "truss/plm_layout.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {

CString sGridRowText(UINT nId) { return sLoadString(nId); }

CRGridRow GridRowOf(const CString& sText) { return {sText, sText.Find(", ") >= 0 ? kGridRowMarks : kGridRowMark}; }

// One stored list merged: marks in scope taken out of the remaining marks.
void vMergeGridList(const CStringArray& stored, CStringArray& remaining, CRGridRows& rows) {
  std::vector<CString> entries;
  // Walking backwards and inserting at the front keeps the stored order. A mark that is in scope
  // once but stored twice stays at its last place, because that one takes it out of the remaining
  // marks.
  for (int e = stored.GetSize() - 1; e >= 0; --e) {
    CStringArray parts;
    vSplitString(stored[e], "?", parts);
    // An entry stored empty stays as an empty row, while one whose marks are all gone is dropped.
    // A spacer is neither mark nor anchor, so it goes too.
    const bool bHadParts = stored[e].GetLength() > 0;
    std::vector<CString> kept;
    for (int p = parts.GetSize() - 1; p >= 0; --p) {
      const CString& s = parts[p];
      const int nAt = nFindStr(remaining, s);
      if (nAt >= 0) {
        remaining.RemoveAt(nAt);
        kept.insert(kept.begin(), s);
      } else if (s == kGridLayoutAnchor) {
        kept.insert(kept.begin(), sGridRowText(kIdsGridLayoutRow));
      } else if (s == kGridTextAnchor) {
        kept.insert(kept.begin(), sGridRowText(kIdsGridTextRow));
      }
    }
    if (bHadParts && kept.empty()) continue;
    CString sJoined;
    // "A?B?C" with B out of scope becomes "A, C", which GridRowOf then takes for a row of several
    // marks.
    for (size_t i = 0; i < kept.size(); ++i) sJoined += (i > 0 ? ", " : "") + kept[i];
    entries.insert(entries.begin(), sJoined);
  }
  for (const CString& s : entries) rows.push_back(GridRowOf(s));
}

int nFindGridRow(const CRGridRows& rows, const CString& sText) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].sText == sText) return static_cast<int>(i);
  return -1;
}

void vPlaceGridBlock(bool bOn, const CString& sText, int nCells, CRGridRows& cells, CRGridRows& aside) {
  const int nInCells = nFindGridRow(cells, sText);
  const int nInAside = nFindGridRow(aside, sText);
  if (!bOn) {
    if (nInCells >= 0) cells.erase(cells.begin() + nInCells);
    if (nInAside >= 0) aside.erase(aside.begin() + nInAside);
    return;
  }
  int nAt = nInCells >= 0 ? nInCells : nInAside;
  if (nAt < 0) {
    cells.insert(cells.begin(), CRGridRow{sText, kGridRowPlaced});
    nAt = 0;
  }
  // The spacers go into the cell list after the found place, also when the
  // block's row waits in the set-aside list.
  const size_t nPos = std::min(static_cast<size_t>(nAt) + 1, cells.size());
  // The block's own row stands for one cell, so a 2 x 3 block gets 5 spacers and a size of 0 gets
  // none.
  cells.insert(cells.begin() + static_cast<long>(nPos), static_cast<size_t>(std::max(nCells - 1, 0)),
               CRGridRow{kGridSpacer, kGridRowPlaced});
}

}  // namespace

void vMergeGridOrder(const CStringArray& storedCells, const CStringArray& storedAside, const CStringArray& marks,
                     CRGridRows& cells, CRGridRows& aside) {
  cells.clear();
  aside.clear();
  // Without stored cells the stored set-aside list is not read either, and aside stays empty.
  if (storedCells.GetSize() == 0) {
    for (int i = 0; i < marks.GetSize(); ++i) cells.push_back({marks[i], kGridRowMark});
    return;
  }
  CStringArray remaining;
  remaining.Copy(marks);
  vMergeGridList(storedCells, remaining, cells);
  // The cell list has already taken its marks out of remaining, so a mark stored in both lists
  // stays in the cells.
  vMergeGridList(storedAside, remaining, aside);
  for (int i = 0; i < remaining.GetSize(); ++i) cells.push_back({remaining[i], kGridRowMark});
}

void vPlaceGridBlocks(const CRPlmLayout& layout, CRGridRows& cells, CRGridRows& aside) {
  // Old spacers must go before the blocks are placed, or each call would add another set.
  std::erase_if(cells, [](const CRGridRow& r) { return r.sText.IsEmpty() || r.sText == kGridSpacer; });
  vPlaceGridBlock(layout.m_bPlane != 0, sGridRowText(kIdsGridLayoutRow), layout.m_nPlaneRows * layout.m_nPlaneColumns,
                  cells, aside);
  // Handled after the layout block, so when both are new the text block ends up above it.
  vPlaceGridBlock(layout.m_bBlock != 0, sGridRowText(kIdsGridTextRow), layout.m_nBlockRows * layout.m_nBlockColumns,
                  cells, aside);
}

void vStoreGridRows(const CRGridRows& rows, CStringArray& entries) {
  entries.RemoveAll();
  const CString sText = sGridRowText(kIdsGridTextRow), sLayout = sGridRowText(kIdsGridLayoutRow);
  for (const CRGridRow& r : rows) {
    // The block texts are tested before the row value, since a merged block row carries
    // kGridRowMark and a newly placed one kGridRowPlaced.
    if (r.sText == sText) {
      entries.Add(kGridTextAnchor);
    } else if (r.sText == sLayout) {
      entries.Add(kGridLayoutAnchor);
    } else if (r.nValue != kGridRowPlaced || r.sText == kGridSpacer) {
      CString s = r.sText;
      s.Replace(", ", "?");
      entries.Add(s);
    } else {
      entries.Add(CString());
    }
  }
  while (entries.GetSize() > 0 && entries[entries.GetSize() - 1].IsEmpty()) entries.RemoveAt(entries.GetSize() - 1);
}

void vSplitGridRow(CRGridRows& rows, int nRow) {
  if (nRow < 0 || nRow >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(nRow)].nValue != kGridRowMarks)
    return;
  CStringArray parts;
  vSplitString(rows[static_cast<size_t>(nRow)].sText, ", ", parts);
  rows.erase(rows.begin() + nRow);
  // Inserting from the last part at the same index keeps the order: "A, B, C" in row 2 becomes
  // rows 2, 3 and 4.
  for (int i = parts.GetSize() - 1; i >= 0; --i) rows.insert(rows.begin() + nRow, CRGridRow{parts[i], kGridRowMark});
}
