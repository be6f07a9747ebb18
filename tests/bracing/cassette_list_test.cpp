// The brace and cassette lists of the text tables: braces of one name, section
// and length counted on one line, cassettes ordered by name with their member
// marks, braces, weight and size, and the page-frame variant's font lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "bracing/cassette_list.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Builds joists, braces and cassettes through small helpers and compares the text of sGetBraceList
// and sGetAllCassettesList line by line. The fixture's vectors own the objects, while the document
// and the cassettes hold plain pointers to them. Joist and Cassette enter what they make in the
// document, whereas Brace leaves its result for the caller to pass on. Lines splits the finished
// text so that a test can address a row by its index.
class CassetteLists : public ::testing::Test {
 protected:
  CassetteLists() = default;
  ~CassetteLists() override {
    // The arrays are emptied first because the owning vectors, declared after m_doc, are destroyed
    // before it.
    m_doc.pGetCassetteAr()->RemoveAll();
    m_doc.pGetTrussAr()->RemoveAll();
  }
  CRTruss* Joist(const char* pszMark, double y, int nPlies = 1) {
    auto& t = m_trusses.emplace_back(std::make_unique<CRTruss>());
    t->m_nMainType = 8;
    t->m_sMark = pszMark;
    t->m_pntEnd[0] = CGPoint(0, y);
    t->m_pntEnd[1] = CGPoint(4000, y);
    t->m_dHeight[0] = 220;
    t->m_nPlies = nPlies;
    m_doc.pGetTrussAr()->Add(t.get());
    return t.get();
  }
  CRBrace* Brace(const char* pszName, double dLength) {
    auto& b = m_braces.emplace_back(std::make_unique<CRBrace>(&m_doc, 0, CGPoint(0, 0), CGPoint(dLength, 0)));
    b->m_sName = pszName;
    // Width first, then thickness; the list prints them the other way round, as 22 x 97.
    b->vSetSection(97, 22);
    return b.get();
  }
  CRCassette* Cassette(const char* pszName, std::vector<CRTruss*> trusses, std::vector<CRBrace*> braces) {
    CObArray t, b;
    for (CRTruss* p : trusses) t.Add(p);
    for (CRBrace* p : braces) b.Add(p);
    CGPointArray rect;
    // The outline is taken from the joists, so the size printed follows from their positions:
    // joists 4000 long at y 0 and 600 give 600 x 4000.
    vRectFromTrusses(t, rect);
    auto& c = m_cassettes.emplace_back(std::make_unique<CRCassette>(rect, t, CObArray()));
    // Appended directly instead of through vSetBraces, so the braces stay exactly as the test made
    // them.
    c->m_aBraces.Append(b);
    c->m_sName = pszName;
    m_doc.pGetCassetteAr()->Add(c.get());
    return c.get();
  }
  static std::vector<std::string> Lines(const CString& s) {
    std::vector<std::string> lines;
    std::string text = s.str();
    // Found lines are cut off the front, so each search starts at 0 again. Two line ends in a row
    // yield an empty entry, which the tests rely on to see the gap between blocks; a line end at
    // the very end adds none.
    for (size_t at = 0; (at = text.find("\r\n")) != std::string::npos;) {
      lines.push_back(text.substr(0, at));
      text.erase(0, at + 2);
    }
    if (!text.empty()) lines.push_back(text);
    return lines;
  }

  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRTruss>> m_trusses;
  std::vector<std::unique_ptr<CRBrace>> m_braces;
  std::vector<std::unique_ptr<CRCassette>> m_cassettes;
};

TEST_F(CassetteLists, BracesOfOneNameSectionAndLengthShareALine) {
  CObArray braces;
  for (int i = 0; i < 3; ++i) braces.Add(Brace("SB", 3600));
  // Added last but expected first: the shorter length leads.
  braces.Add(Brace("SB", 2400));
  const std::vector<std::string> lines = Lines(sGetBraceList(m_doc, braces, CObArray()));
  ASSERT_EQ(lines.size(), 2u);
  // Name, first size (thickness), second size (width), length and count.
  EXPECT_EQ(lines[0], "   SB 22 x 97 x 2400 1 pcs");
  EXPECT_EQ(lines[1], "   SB 22 x 97 x 3600 3 pcs");
}

TEST_F(CassetteLists, CassettesComeInNameOrderWithTheirMembers) {
  CRTruss* a = Joist("J1", 0);
  CRTruss* b = Joist("J1", 600);
  CRTruss* c = Joist("J22", 1200, 2);
  // K2 enters the project before K1, so the order of the output cannot come from the order of
  // adding.
  Cassette("K2", {c}, {});
  Cassette("K1", {a, b}, {Brace("SB", 600)});
  const std::vector<std::string> lines = Lines(sGetAllCassettesList(m_doc, false));
  // Five lines for K1, the empty one, and four for K2, which has no brace.
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "K1:");
  // The mark with its height, thickness, design length and number of trusses.
  EXPECT_EQ(lines[1].rfind("   J1 ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" 2 pcs"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("   SB  ", 0), 0u) << "the brace lines share the member columns: " << lines[2];
  EXPECT_EQ(lines[3].rfind("   Weight ", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4], "   Size 600 x 4000") << "the outline's first edge, then its second";
  EXPECT_EQ(lines[5], "") << "blocks are joined by an empty line";
  EXPECT_EQ(lines[6], "K2:");
  // The count is of trusses, not plies: one joist of two plies is 1 pcs.
  EXPECT_NE(lines[7].find(" 1 pcs 2-ply"), std::string::npos) << "a two-ply mark says so: " << lines[7];
}

TEST_F(CassetteLists, NoCassettesNoList) {
  EXPECT_TRUE(sGetAllCassettesList(m_doc, false).IsEmpty());
  EXPECT_TRUE(sGetAllCassettesList(m_doc, true).IsEmpty());
}

TEST_F(CassetteLists, TheFrameVariantSwitchesToAFixedFontAndBack) {
  Cassette("K1", {Joist("J1", 0)}, {});
  // Short 215 and string 17 supply the size and name in the closing font line; the opening line
  // takes the size only.
  m_doc.pGetCommon()->vSetShort(215, 12);
  m_doc.pGetCommon()->vSetString(17, "Arial");
  const std::vector<std::string> lines = Lines(sGetAllCassettesList(m_doc, true));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "[Courier New,12]");
  EXPECT_EQ(lines[1], "K1:");
  EXPECT_EQ(lines.back(), "[Arial,12]");
}

}  // namespace
