// Separately produced pieces: stored forms written
// field by field, read at both sides of every gate and written back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "support/stored_cases.h"

namespace {

void Piece(CRStoredBytes& b) {
  b.Text("Sill").I16(4).I16(12).F64(45).F64(145).F64(4800).Text("treated");
  if (b.nVersion() >= 146) b.F64(5100);
  if (b.nVersion() >= 355) b.I16(3);
}

const CRStoredCase kCases[] = {
    {"piece 466", 466, Piece, [] { return new CRSepPiece; },
     [](CObject& o) {
       auto& p = StoredAs<CRSepPiece>(o);
       EXPECT_EQ(p.m_sName, "Sill");
       EXPECT_EQ(p.m_nKind, 4);
       EXPECT_EQ(p.m_nCount, 12);
       EXPECT_DOUBLE_EQ(p.m_dValue1, 45);
       EXPECT_DOUBLE_EQ(p.m_dValue2, 145);
       EXPECT_DOUBLE_EQ(p.m_dValue3, 4800);
       EXPECT_DOUBLE_EQ(p.m_dValue4, 5100);
       EXPECT_EQ(p.m_sNote, "treated");
       EXPECT_EQ(p.m_nGroup, 3);
     }},
    {"piece 354: no group", 354, Piece, [] { return new CRSepPiece; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRSepPiece>(o).m_nGroup, 1);
       EXPECT_DOUBLE_EQ(StoredAs<CRSepPiece>(o).m_dValue4, 5100);
     }},
    {"piece 145: the fourth measure is the third's", 145, Piece, [] { return new CRSepPiece; },
     [](CObject& o) { EXPECT_DOUBLE_EQ(StoredAs<CRSepPiece>(o).m_dValue4, 4800); }, false},
};

TEST(PiecesTest, StoredFormsReadAndWriteBack) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) vRunStoredCase(c, doc);
  for (const CRStoredCase& c : kCases) vExpectTruncationsFail(c, doc);
}

TEST(PiecesTest, ANewPieceHasNoKindAndGroupOne) {
  const CRSepPiece p;
  EXPECT_EQ(p.m_nKind, -1);
  EXPECT_EQ(p.m_nCount, 0);
  EXPECT_EQ(p.m_nGroup, 1);
}

}  // namespace
