// The list texts of the tables and page-frame fields: tagged blocks, the
// note table's columns (also as the frame prints them), the connector plates
// of marks from their exchange files (a damaged file read only so far), and
// the separate pieces.
#include "printing/frame/list_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "printing/frame/frame_form.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "util/instr.h"

namespace {

std::vector<std::string> ListLines(const CString& s) {
  std::vector<std::string> lines;
  std::string text = s.str();
  for (size_t at = 0; (at = text.find("\r\n")) != std::string::npos;) {
    lines.push_back(text.substr(0, at));
    text.erase(0, at + 2);
  }
  if (!text.empty()) lines.push_back(text);
  return lines;
}

TEST(ListTexts, AWrappedBlockPutsItsTagsOnLinesOfTheirOwn) {
  EXPECT_EQ(sWrapInTag("FIXEDFONT", "  4 GN 100 x 200\r\n", "\r\n").str(),
            "<FIXEDFONT>\r\n  4 GN 100 x 200\r\n</FIXEDFONT>");
  EXPECT_EQ(sWrapInTag("B", "x", "").str(), "<B>x</B>");
}

class NoteColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc.vSetCommonString(17, "Arial");
    m_doc.vSetCommonShort(215, 25);
  }
  CVogDoc m_doc;
};

TEST_F(NoteColumns, RowsFillTheThreeColumnsSideBySide) {
  struct Case {
    int nStyle;
    std::vector<std::string> first;
  };
  const Case cases[] = {{2, {"A. Roof", "B. Walls", "C. Floor"}},
                        {1, {"1. Roof", "2. Walls", "3. Floor"}},
                        {0, {"Roof", "Walls", "Floor"}}};
  m_doc.m_asDrawPageTexts.Add("Roof||tiles||2026-01");
  m_doc.m_asDrawPageTexts.Add("Walls");
  m_doc.m_asDrawPageTexts.Add("Floor||||x||dropped");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStyle);
    m_doc.m_nDrawPageMode = c.nStyle;
    CString c1, c2, c3;
    ASSERT_TRUE(bGetNoteColumns(m_doc, c1, c2, c3));
    const std::vector<std::string> expected1 = {"[Arial,25]", "[BLOCK_INVERSE_NEWLINE]", "", c.first[0], c.first[1],
                                                c.first[2]};
    EXPECT_EQ(ListLines(c1), expected1);
    EXPECT_EQ(ListLines(c2),
              (std::vector<std::string>{"[Arial,25]", "[BLOCK_INVERSE_NEWLINE]", "[BLOCK_ALIGN]", "", "tiles", ""}));
    // The row without a second cell keeps its (empty) line, so the rows stay aligned.
    const std::vector<std::string> lines3 = ListLines(c3 + "\r\n");
    EXPECT_EQ(lines3, (std::vector<std::string>{"[Arial,25]", "[BLOCK_INVERSE_NEWLINE]", "[BLOCK_ALIGN]", "", "2026-01",
                                                "", "x"}));
  }
}

TEST_F(NoteColumns, AnEmptyTableGivesNothingAndLeavesTheColumns) {
  CString c1 = "a", c2 = "b", c3 = "c";
  EXPECT_FALSE(bGetNoteColumns(m_doc, c1, c2, c3));
  EXPECT_EQ(c1.str() + c2.str() + c3.str(), "abc");
}

// The frame prints the columns from their field codes, rows upwards.
TEST_F(NoteColumns, TheFramePrintsTheColumnsOfItsFields) {
  CRInstr::vReset();
  m_doc.m_nDrawPageMode = 1;
  m_doc.m_asDrawPageTexts.Add("Roof||tiles");
  m_doc.m_asDrawPageTexts.Add("Walls||brick");
  CDeviceInfo info;
  info.m_nWidth = 2970;
  info.m_nHeight = 2100;
  info.m_nDpiX = info.m_nDpiY = 254;
  info.m_bPrinting = true;
  CRecordingDC dc(info);
  CGViewTransform transform;
  CRFrameForm form(&dc, &transform, &m_doc);
  std::vector<CRFramePage> areas;
  form.vRunText("TEXT_10000 100 100 <126>\nTEXT_10000 1000 100 <127>\n", CRFramePage{0, 0, 2970, -2100}, 0, areas,
                true);
  std::vector<std::string> texts;
  for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kText)) texts.push_back(r.m_sText.str());
  EXPECT_EQ(texts, (std::vector<std::string>{"", "1. Roof", "2. Walls", "", "tiles", "brick"}));
  const std::vector<CDCRecord> records = dc.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(records.size(), 6u);
  // Upwards: the second row above the first.
  EXPECT_GT(records[2].m_points[0].y, records[1].m_points[0].y);
  // The second column ends at its anchor.
  EXPECT_LT(records[4].m_points[0].x, 1000);
  CRInstr::vReset();
}

class PlateList : public ::testing::Test {
 protected:
  PlateList() {
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.vSetCommonShort(155, 1);
  }
  ~PlateList() override { m_doc.pGetTrussAr()->RemoveAll(); }
  void Truss(const char* pszMark, int nQuantity) {
    auto& t = m_trusses.emplace_back(std::make_unique<CRTruss>());
    t->m_sMark = pszMark;
    t->m_sDesignName = pszMark;
    t->m_nQuantity = static_cast<short>(nQuantity);
    m_doc.pGetTrussAr()->Add(t.get());
  }
  // An exchange file with its plates: "x,z,y,timber,angle,length,width,depth,type,placement,name".
  void Kbi(const char* pszMark, const std::vector<std::string>& plates, int nCount = -1) {
    std::string s = "[Geo_KBW]\nPlate_no=" + std::to_string(nCount < 0 ? plates.size() : nCount) + "\n";
    for (size_t i = 0; i < plates.size(); ++i) s += "Plate_" + std::to_string(i + 1) + "=" + plates[i] + "\n";
    m_folder.Write(std::string(pszMark) + ".kbi", s);
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRTruss>> m_trusses;
};

TEST_F(PlateList, EqualPlatesCountTogetherAndPlatesOnBothFacesTwice) {
  Truss("A", 3);
  Truss("B", 2);
  Kbi("A", {"0,0,0,0,0,200,100,0,2,0,GN", "5,0,0,0,0,200,100,0,2,1,gn", "0,0,0,0,0,300,150,40,4,1,GS",
            "0,0,0,0,0,300,150,0,1,0,Nail", "not,a,plate"});
  Kbi("B", {"0,0,0,0,0,200,100,0,2,1,GN", "0,0,0,0,0,120,80,0,3,0,AB"});
  CStringArray marks;
  marks.Add("A");
  marks.Add("B");
  marks.Add("none");
  const std::vector<std::string> lines = ListLines(sGetPlateList(m_doc, marks, false));
  // A: GN on both faces 2 x 3 and one face 3; B: one face 2. Types 1 and
  // unparsed lines are left out; an empty line ends the list.
  EXPECT_EQ(lines, (std::vector<std::string>{"  11 GN         100 x 200", "   4 AB          80 x 120",
                                             "   3 GS         150 x 300 x  40", ""}));
  const std::string wrapped = sGetPlateList(m_doc, marks, true).str();
  EXPECT_EQ(wrapped.rfind("<FIXEDFONT>\r\n", 0), 0u);
  EXPECT_NE(wrapped.find("</FIXEDFONT>\r\n"), std::string::npos);
}

TEST_F(PlateList, ADamagedCountReadsOnlySoManyPlates) {
  Truss("A", 1);
  Kbi("A", {"0,0,0,0,0,200,100,0,2,1,GN"}, 2000000000);
  CStringArray marks;
  marks.Add("A");
  EXPECT_EQ(ListLines(sGetPlateList(m_doc, marks, false)), (std::vector<std::string>{"   1 GN         100 x 200", ""}));
  // A mark whose design name is a path reads nothing.
  Truss("../../etc/passwd", 1);
  marks.RemoveAll();
  marks.Add("../../etc/passwd");
  EXPECT_EQ(sGetPlateList(m_doc, marks, false).str(), "\r\n");
}

TEST(PieceList, NameKindCountSizesAndNote) {
  CVogDoc doc;
  doc.vSetCommonShort(155, 3);
  auto add = [&](const char* pszName, short nKind, short nCount, const char* pszNote) {
    auto* p = new CRSepPiece;
    p->m_sName = pszName;
    p->m_nKind = nKind;
    p->m_nCount = nCount;
    p->m_dValue1 = 45;
    p->m_dValue2 = 195;
    p->m_dValue3 = 4800.4;
    p->m_sNote = pszNote;
    doc.pGetPieceAr()->Add(p);
  };
  add("P1", 0, 2, "C24");
  add("", -1, 5, "");
  // The count unit comes from the language file; without one it is empty.
  doc.vSetCommonShort(175, 0);
  EXPECT_EQ(ListLines(sGetPieceList(doc)),
            (std::vector<std::string>{"P1 Rafter 2  45 x 195 x 4800 C24", "5  45 x 195 x 4800 "}));
  // With the switch the counts take the quantity multiplier.
  doc.vSetCommonShort(175, 1);
  EXPECT_EQ(ListLines(sGetPieceList(doc))[1], "15  45 x 195 x 4800 ");
}

}  // namespace
