// The separate pieces in the design program's settings file: the sections
// and keys written (checked against the text a person expects), the mark
// group filter, the roof quantity, and the project's own writing that leaves
// no piece of an earlier writing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

// The piece comes from new and is handed to the list by Add; the fixture's destructor empties that
// list, so a test must not delete the piece itself.
CRSepPiece* pPiece(const char* pszName, short nKind, short nCount, short nGroup, double d1, double d2, double d3,
                   double d4, const char* pszNote) {
  auto* p = new CRSepPiece;
  p->m_sName = pszName;
  p->m_nKind = nKind;
  p->m_nCount = nCount;
  p->m_nGroup = nGroup;
  p->m_dValue1 = d1;
  p->m_dValue2 = d2;
  p->m_dValue3 = d3;
  p->m_dValue4 = d4;
  p->m_sNote = pszNote;
  return p;
}

// Removes each carriage return, so that expected text can be written with plain \n even where the
// file's lines end in \r\n.
std::string sWithoutReturns(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

class PiecesKbiTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so m_doc and its list still exist here; the pieces the
  // tests allocated are released through the list.
  ~PiecesKbiTest() override {
    if (CRPieceAr* p = m_doc.pGetPieceAr()) p->vDeleteAll();
  }
  CRPieceAr& Pieces() { return *m_doc.pGetPieceAr(); }
  std::string Kbi() { return sWithoutReturns(CTempFolder::Read(m_sPath)); }

  CVogDoc m_doc;
  CTempFolder m_folder;
  // Built from m_folder, which therefore has to stay declared above it: members are initialised in
  // the order of declaration.
  std::string m_sPath = m_folder / "general.kbi";
};

// Group 0 as the last argument selects no single group: pieces of groups 1 and 2 both appear. The
// written kind is m_nKind plus one, so 4 becomes 5, 13 becomes 14 and -1, no kind, becomes 0. A
// piece with an empty name still gets a section and is counted.
TEST_F(PiecesKbiTest, EveryPieceGetsItsSectionAndTheCountFollows) {
  Pieces().Add(pPiece("Sill", 4, 12, 1, 45, 145, 4800, 5100, "treated"));
  Pieces().Add(pPiece("Trim", 13, 2, 2, 22, 95, 3000, 3000, ""));
  Pieces().Add(pPiece("", -1, 1, 1, 0, 0, 0, 0, ""));
  Pieces().vWriteKbi(&m_doc, m_sPath.c_str(), 0);
  EXPECT_EQ(Kbi(),
            "[SeparatePiece1]\n"
            "Name=Sill\n"
            "Kind=5\n"
            "Pieces=12\n"
            "SplitProd=1\n"
            "Thickness=45.000000\n"
            "Width=145.000000\n"
            "Length=4800.000000\n"
            "Length2=5100.000000\n"
            "Note=treated\n"
            "\n"
            "[SeparatePiece2]\n"
            "Name=Trim\n"
            "Kind=14\n"
            "Pieces=2\n"
            "SplitProd=2\n"
            "Thickness=22.000000\n"
            "Width=95.000000\n"
            "Length=3000.000000\n"
            "Length2=3000.000000\n"
            "Note=\n"
            "\n"
            "[SeparatePiece3]\n"
            "Name=\n"
            "Kind=0\n"
            "Pieces=1\n"
            "SplitProd=1\n"
            "Thickness=0.000000\n"
            "Width=0.000000\n"
            "Length=0.000000\n"
            "Length2=0.000000\n"
            "Note=\n"
            "\n"
            "[SeparatePieces]\n"
            "Pieces=3\n");
}

// Sections are numbered by the pieces written, not by their place in the list: for group 2, B
// (second) and D (fourth) become sections 1 and 2, and the total is 2.
TEST_F(PiecesKbiTest, AGroupNumbersItsOwnPiecesOnly) {
  Pieces().Add(pPiece("A", 0, 1, 1, 0, 0, 0, 0, ""));
  Pieces().Add(pPiece("B", 0, 1, 2, 0, 0, 0, 0, ""));
  Pieces().Add(pPiece("C", 0, 1, 3, 0, 0, 0, 0, ""));
  Pieces().Add(pPiece("D", 0, 1, 2, 0, 0, 0, 0, ""));
  Pieces().vWriteKbi(&m_doc, m_sPath.c_str(), 2);
  const char* f = m_sPath.c_str();
  EXPECT_EQ(sGetIniString("SeparatePiece1", "Name", "?", f), "B");
  EXPECT_EQ(sGetIniString("SeparatePiece2", "Name", "?", f), "D");
  // Reading back the default shows that no third section was written.
  EXPECT_EQ(sGetIniString("SeparatePiece3", "Name", "none", f), "none");
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "?", f), "2");
}

TEST_F(PiecesKbiTest, TheRoofQuantityMultipliesTheWrittenCountOnly) {
  Pieces().Add(pPiece("Sill", 0, 4, 1, 0, 0, 0, 0, ""));
  // Setting 155 holds the roof quantity, here 3, and setting 175 decides whether it applies: 4
  // pieces are written as 4 * 3 = 12 with 1, and as 4 with 0.
  m_doc.vSetCommonShort(155, 3);
  const struct {
    short nTimesRoof;
    const char* pszCount;
  } cases[] = {{1, "12"}, {0, "4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nTimesRoof);
    m_doc.vSetCommonShort(175, c.nTimesRoof);
    Pieces().vWriteKbi(&m_doc, m_sPath.c_str(), 0);
    EXPECT_EQ(sGetIniString("SeparatePiece1", "Pieces", "?", m_sPath.c_str()), c.pszCount);
    // The product must not go back into the piece, or a second writing would multiply it again.
    EXPECT_EQ(Pieces().pGetAt(0)->m_nCount, 4);
  }
}

// The list holds a piece, so the missing file is due to the null document and not to an empty
// list.
TEST_F(PiecesKbiTest, WithoutADocumentNothingIsWritten) {
  Pieces().Add(pPiece("Sill", 0, 4, 1, 0, 0, 0, 0, ""));
  Pieces().vWriteKbi(nullptr, m_sPath.c_str(), 0);
  EXPECT_FALSE(std::filesystem::exists(m_sPath));
}

TEST_F(PiecesKbiTest, TheProjectsWritingLeavesNoPieceOfAnEarlierOneAndKeepsOtherSections) {
  // Three old sections against one new piece: sections 2 and 3 would survive if the writing merely
  // replaced the sections it needs.
  m_folder.Write("general.kbi",
                 "[Version]\r\nVogVersion=1\r\n"
                 "[SeparatePiece1]\r\nName=Old1\r\n[SeparatePiece2]\r\nName=Old2\r\n[SeparatePiece3]\r\nName=Old3\r\n"
                 "[SeparatePieces]\r\nPieces=3\r\n");
  Pieces().Add(pPiece("New", 0, 1, 1, 0, 0, 0, 0, ""));
  vWriteProjectPiecesKbi(m_doc, m_sPath.c_str());
  const char* f = m_sPath.c_str();
  EXPECT_EQ(sGetIniString("SeparatePiece1", "Name", "?", f), "New");
  EXPECT_EQ(sGetIniString("SeparatePiece2", "Name", "gone", f), "gone");
  EXPECT_EQ(sGetIniString("SeparatePiece3", "Name", "gone", f), "gone");
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "?", f), "1");
  EXPECT_EQ(sGetIniString("Version", "VogVersion", "?", f), "1");

  // With an empty list the count is still written, as 0, and the section left by the previous
  // writing goes too.
  Pieces().vDeleteAll();
  vWriteProjectPiecesKbi(m_doc, m_sPath.c_str());
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "?", f), "0");
  EXPECT_EQ(sGetIniString("SeparatePiece1", "Name", "gone", f), "gone");
}

}  // namespace
