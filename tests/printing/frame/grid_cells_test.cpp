// The cells of the grid printout's pages: pages counted from the cell list,
// entries placed into cells with the text and layout blocks and their
// spacers, the production order taken over with the block anchors kept, and
// a cell's text with its fixed-pitch block.
#include "printing/frame/grid_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dc_record.h"
#include "truss/plm_layout.h"

namespace {

std::unique_ptr<CRPlmLayout> GridLayout(int nRows, int nCols, const std::vector<const char*>& entries) {
  auto pLayout = std::make_unique<CRPlmLayout>();
  pLayout->m_nRows = nRows;
  pLayout->m_nColumns = nCols;
  for (const char* psz : entries) pLayout->m_asOrder.Add(psz);
  return pLayout;
}

std::vector<std::string> GridTexts(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& s : texts) out.push_back(s.str());
  return out;
}

}  // namespace

TEST(GridCells, PagesCountEveryStartedPage) {
  struct Case {
    int nEntries;
    int nPages;
  };
  for (const Case& c : {Case{0, 0}, Case{7, 1}, Case{9, 1}, Case{10, 2}, Case{19, 3}}) {
    const auto pLayout = GridLayout(3, 3, {});
    for (int i = 0; i < c.nEntries; ++i) pLayout->m_asOrder.Add(CString::Formatted("T%d", i));
    EXPECT_EQ(nGetGridPageCount(*pLayout), c.nPages) << c.nEntries;
  }
  // The second page of ten entries holds the tenth alone.
  const auto pLayout = GridLayout(3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "T10"});
  std::vector<int> states;
  std::vector<CString> texts;
  vLayoutGridPage(*pLayout, 2, states, texts);
  EXPECT_EQ(states, (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(texts[0].str(), "T10");
}

TEST(GridCells, EntriesFillTheCellsWithTheirBlocksAndSpacers) {
  struct Case {
    const char* pszName;
    int nRows, nCols, nTextRows, nTextCols, nLayoutRows, nLayoutCols;
    std::vector<const char*> entries;
    std::vector<int> states;
    std::vector<std::string> texts;
  };
  const std::string L = kGridLayoutAnchor;
  const Case cases[] = {
      // The text block's box waits in cell 5 until the first spacer closes
      // it; the next two spacers empty the covered cells 2 and 6.
      {"text block on 2 x 4",
       2,
       4,
       2,
       2,
       1,
       1,
       {"A1", "*", " ", " ", " "},
       {1, 4, 0, -1, -1, 5, 0, -1},
       {"A1", "*", " ", "", "", "", " ", ""}},
      {"text block on 1 x 1", 1, 1, 1, 1, 1, 1, {"*"}, {2}, {"*"}},
      // Three rows from the last row: the box is clamped to that row, the anchor itself.
      {"text block cut at the last row", 3, 1, 3, 1, 1, 1, {"A", "B", "*"}, {1, 1, 2}, {"A", "B", "*"}},
      // An unclosed box is closed when the page is placed.
      {"box left waiting", 2, 1, 2, 1, 1, 1, {"*"}, {4, 5}, {"*", ""}},
      {"layout block with spacers and a truss after it",
       3,
       3,
       1,
       1,
       2,
       2,
       {kGridLayoutAnchor, " ", " ", " ", "A?B"},
       {3, 0, 1, 0, 0, -1, -1, -1, -1},
       {L, " ", "A?B", " ", " ", "", "", "", ""}},
      // An empty entry takes a free cell as an empty cell; a spacer with no covered cell too.
      {"empty cells", 1, 3, 1, 1, 1, 1, {"", "A", " "}, {0, 1, 0}, {"", "A", " "}},
      // Entries that find no free cell are skipped.
      {"block over the whole page", 1, 2, 1, 1, 1, 2, {kGridLayoutAnchor, "A"}, {3, 10}, {L, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const auto pLayout = GridLayout(c.nRows, c.nCols, c.entries);
    pLayout->m_nBlockRows = c.nTextRows;
    pLayout->m_nBlockColumns = c.nTextCols;
    pLayout->m_nPlaneRows = c.nLayoutRows;
    pLayout->m_nPlaneColumns = c.nLayoutCols;
    std::vector<int> states;
    std::vector<CString> texts;
    vLayoutGridPage(*pLayout, 1, states, texts);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(GridTexts(texts), c.texts);
  }
}

TEST(GridCells, TheProductionOrderKeepsTheBlockAnchorsInPlace) {
  const auto pLayout = GridLayout(3, 3, {"A", "*", "B", kGridLayoutAnchor, "C"});
  CRPlmLayout& layout = *pLayout;
  CStringArray cells, aside;
  for (const char* psz : {"X", "Y", "Z", "W"}) cells.Add(psz);
  aside.Add("Q");
  vTakeProdOrder(layout, cells, aside);
  std::vector<std::string> order;
  for (int i = 0; i < layout.m_asOrder.GetSize(); ++i) order.push_back(layout.m_asOrder[i].str());
  EXPECT_EQ(order, (std::vector<std::string>{"X", "*", "Y", kGridLayoutAnchor, "Z", "W"}));
  ASSERT_EQ(layout.m_asOrder2.GetSize(), 1);
  EXPECT_EQ(layout.m_asOrder2[0].str(), "Q");
  // Without anchors the order is taken as it is.
  const auto pPlain = GridLayout(3, 3, {"A"});
  vTakeProdOrder(*pPlain, cells, aside);
  EXPECT_EQ(pPlain->m_asOrder.GetSize(), 4);
}

TEST(GridCells, ACellTextPrintsItsFixedPitchBlockInCourierWithoutTheTags) {
  CRecordingDC dc;
  dc.SetMapMode(MM_LOMETRIC);
  vDrawGridText(dc, CRect(100, -100, 900, -900), "Roof\r\n<FIXEDFONT>\r\n  4 GN\r\n</FIXEDFONT>\r\nEnd", 30);
  const std::vector<CDCRecord> texts = dc.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].m_sText.str(), "Roof");
  EXPECT_EQ(texts[0].m_font.m_sFaceName.str(), "Arial");
  EXPECT_EQ(texts[1].m_sText.str(), "  4 GN");
  EXPECT_EQ(texts[1].m_font.m_sFaceName.str(), "Courier New");
  EXPECT_EQ(texts[2].m_sText.str(), "End");
  EXPECT_EQ(texts[2].m_font.m_sFaceName.str(), "Arial");
  // From the top-left corner downwards, one line pitch apart.
  EXPECT_EQ(texts[0].m_points[0], CPoint(100, -100));
  EXPECT_LT(texts[1].m_points[0].y, texts[0].m_points[0].y);
  EXPECT_EQ(texts[2].m_points[0].y - texts[1].m_points[0].y, texts[1].m_points[0].y - texts[0].m_points[0].y);
  // A last piece holding a tag is not printed.
  CRecordingDC tagged;
  vDrawGridText(tagged, CRect(0, 0, 100, -100), "A\n</FIXEDFONT>", 20);
  EXPECT_EQ(tagged.RecordsOf(CDCRecord::kText).size(), 1u);
}
