// The grid printout's ordering rows: the stored order merged with the marks
// in scope, the blocks placed with their spacers, rows stored as entries.
#include "printing/frame/grid_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/string_ids.h"
#include "printing/frame/grid_cells.h"
#include "truss/plm_layout.h"
#include "util/format.h"

namespace {

CStringArray GridOrderList(const std::vector<const char*>& items) {
  CStringArray a;
  for (const char* psz : items) a.Add(psz);
  return a;
}

std::vector<std::string> GridOrderTexts(const CRGridRows& rows) {
  std::vector<std::string> out;
  for (const CRGridRow& r : rows) out.push_back(r.sText.str());
  return out;
}

}  // namespace

TEST(GridOrder, StoredEntriesKeepTheirMarksInScopeAndNewMarksGoLast) {
  const std::string sLayout = sLoadString(kIdsGridLayoutRow).str();
  CRGridRows cells, aside;
  // A and B were a group, B is gone; C stays; "Gone" vanishes with its entry; D is new.
  vMergeGridOrder(GridOrderList({"A?B", "C", "Gone", kGridLayoutAnchor}), GridOrderList({"E"}),
                  GridOrderList({"A", "C", "D", "E"}), cells, aside);
  EXPECT_EQ(GridOrderTexts(cells), (std::vector<std::string>{"A", "C", sLayout, "D"}));
  EXPECT_EQ(GridOrderTexts(aside), (std::vector<std::string>{"E"}));
  EXPECT_EQ(cells[0].nValue, kGridRowMark);
  // Two marks still together show as one row of several marks.
  vMergeGridOrder(GridOrderList({"A?C"}), CStringArray(), GridOrderList({"A", "C"}), cells, aside);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], (CRGridRow{"A, C", kGridRowMarks}));
  // Nothing stored: the marks in scope as they come.
  vMergeGridOrder(CStringArray(), CStringArray(), GridOrderList({"A", "B"}), cells, aside);
  EXPECT_EQ(GridOrderTexts(cells), (std::vector<std::string>{"A", "B"}));
}

TEST(GridOrder, BlocksTakeTheirRowAndSpacersAndGoWhenSwitchedOff) {
  const CString sText = sLoadString(kIdsGridTextRow);
  CRPlmLayout layout;
  layout.m_bPlane = 0;
  layout.m_nBlockRows = 2;
  layout.m_nBlockColumns = 2;
  CRGridRows cells = {{"A", kGridRowMark}, {" ", kGridRowPlaced}, {"", kGridRowPlaced}, {"B", kGridRowMark}};
  CRGridRows aside;
  vPlaceGridBlocks(layout, cells, aside);
  EXPECT_EQ(GridOrderTexts(cells), (std::vector<std::string>{sText.str(), " ", " ", " ", "A", "B"}));
  // Switched off, the row goes, and the spacers with it.
  layout.m_bBlock = 0;
  vPlaceGridBlocks(layout, cells, aside);
  EXPECT_EQ(GridOrderTexts(cells), (std::vector<std::string>{"A", "B"}));
}

TEST(GridOrder, RowsStoreAsEntriesWithoutTrailingEmptyCells) {
  const CRGridRows rows = {{sLoadString(kIdsGridTextRow), kGridRowPlaced},
                           {" ", kGridRowPlaced},
                           {"A, B", kGridRowMarks},
                           {sLoadString(kIdsGridEmptyCell), kGridRowPlaced},
                           {sLoadString(kIdsGridLayoutRow), kGridRowPlaced},
                           {"C", kGridRowMark},
                           {sLoadString(kIdsGridEmptyCell), kGridRowPlaced}};
  CStringArray entries;
  vStoreGridRows(rows, entries);
  std::vector<std::string> stored;
  for (int i = 0; i < entries.GetSize(); ++i) stored.push_back(entries[i].str());
  EXPECT_EQ(stored, (std::vector<std::string>{"*", " ", "A?B", "", kGridLayoutAnchor, "C"}));
  CRGridRows split = {{"A, B", kGridRowMarks}, {"C", kGridRowMark}};
  vSplitGridRow(split, 0);
  EXPECT_EQ(GridOrderTexts(split), (std::vector<std::string>{"A", "B", "C"}));
}
