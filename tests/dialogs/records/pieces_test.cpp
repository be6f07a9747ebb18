// Separately produced pieces and the truss-macro values: stored forms written
// field by field, read at both sides of every gate and written back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/records/pieces.h"
#include "dialogs/records/truss_macro_values.h"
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

TEST(TrussMacroValuesTest, NoMacrosAreStoredAndStoredOnesAreRefusedByName) {
  CVogDoc doc;
  for (const int v : {262, 466}) {
    doc.m_nVerToLoad = static_cast<short>(v);
    CRTrussMacroValues values;
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.m_pDocument = &doc;
      values.Serialize(ar);
      ar.Close();
    }
    const std::vector<BYTE> bytes = file.Detach();
    EXPECT_EQ(bytes, CRStoredBytes(v).U16(0).Bytes());
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &doc;
    EXPECT_NO_THROW(values.Serialize(ar));
  }
  CMemFile in(CRStoredBytes(466).U16(3).F64(1).Bytes());
  CArchive ar(&in, CArchive::load);
  ar.m_pDocument = &doc;
  CRTrussMacroValues values;
  try {
    values.Serialize(ar);
    FAIL() << "read";
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("CRTrussMacroDlg"), std::string::npos) << e.what();
  }
}

}  // namespace
