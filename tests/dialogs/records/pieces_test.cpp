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

// The gated fields come after the note, not beside the related ones: the fourth measure from
// version 146, the group from 355. Both the order and the limits must match what the piece reads.
void Piece(CRStoredBytes& b) {
  b.Text("Sill").I16(4).I16(12).F64(45).F64(145).F64(4800).Text("treated");
  if (b.nVersion() >= 146) b.F64(5100);
  if (b.nVersion() >= 355) b.I16(3);
}

// Versions 354 and 145 lie just below the two gates, so each case lacks one more field than the
// one before and checks the value that stands in for it: group 1, then the third measure, 4800.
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

// The project's list: the framework's object array, a class record before the
// first piece and a reference to it before the next.
TEST(PiecesTest, TheListIsAnObjectArrayOfPieces) {
  CVogDoc doc;
  // Matches the version the bytes are built for, so both gated fields are present in each piece.
  doc.m_nVerToLoad = 466;
  CRStoredBytes bytes(466);
  bytes.Count(2).Object("CRSepPiece");
  Piece(bytes);
  bytes.Object("CRSepPiece").Text("Post").I16(-1).I16(1).F64(45).F64(95).F64(2700).Text("").F64(2750).I16(1);
  CRPieceAr list;
  {
    CMemFile file(bytes.Bytes());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    ASSERT_NO_THROW(list.Serialize(ar));
    // Nothing left over means the reading took exactly the bytes of two pieces; a misplaced gate
    // would shift the second.
    EXPECT_EQ(ar.GetRemaining(), 0u);
  }
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.pGetAt(0)->m_sName, "Sill");
  EXPECT_EQ(list.pGetAt(1)->m_sName, "Post");
  EXPECT_EQ(list.pGetAt(1)->m_nKind, -1);
  EXPECT_DOUBLE_EQ(list.pGetAt(1)->m_dValue4, 2750);
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    ar.m_pDocument = &doc;
    list.Serialize(ar);
    // The archive is closed before the bytes are taken out of the file for comparison.
    ar.Close();
  }
  EXPECT_EQ(out.Detach(), bytes.Bytes()) << "written back as stored";
  // The list was filled with pieces created while loading, so they are released here.
  list.vDeleteAll();
}

// These values matter when a piece is written: kind -1 goes into the settings file as 0.
TEST(PiecesTest, ANewPieceHasNoKindAndGroupOne) {
  const CRSepPiece p;
  EXPECT_EQ(p.m_nKind, -1);
  EXPECT_EQ(p.m_nCount, 0);
  EXPECT_EQ(p.m_nGroup, 1);
}

}  // namespace
