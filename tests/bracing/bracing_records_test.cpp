// The stored forms of braces, bracing settings, cassettes and infill sections
// at each side of their gates, laid out byte by byte; records that name
// trusses outside the truss array; and the defaults of the batten records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "support/archive_io.h"
#include "support/stored_bytes.h"
#include "truss/truss.h"

namespace {

using stored::Bytes;
using stored::CWriter;

// A document with three trusses (no records of their own in these tests).
class BracingRecords : public ::testing::Test {
 protected:
  // The three trusses take places 0 to 2. The tests below rely on that count: places such as 3, 5,
  // 7 and 9 are chosen to lie outside the array.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto* p = new CRTruss;
      p->m_sMark = "A";
      doc.pGetTrussAr()->Add(p);
    }
  }
  CRTruss* Truss(int i) { return doc.pGetTrussAr()->pGetTruss(i); }
  CVogDoc doc;
};

// Spells the record out by hand, so a mistake made alike in reading and writing still shows. The
// fields stand in stored order, not in order of version: the 379 field comes before the 204 one.
// The first end names nTruss0 at joint 4; the second end holds -1 and is bound to nothing.
Bytes BraceBytes(int v, int nTruss0) {
  CWriter w(v);
  w.point(100, 200, 2400);
  if (v >= 198) w.i32(4).u16(1).i32(nTruss0);
  w.point(1300, 200, 2500);
  if (v >= 198) w.i32(-1).u16(0).i32(-1);
  w.text("RK3").i32(2).i32(6);
  if (v >= 379) w.i32(3);
  w.u16(5);
  if (v >= 204) w.i32(0);
  if (v >= 212) w.point(10, 20, 0);
  if (v >= 214) w.f64(33).i32(1);
  if (v >= 215) w.f64(120);
  if (v >= 216) w.u16(1);
  if (v >= 332) w.f64(30).f64(110);
  if (v >= 422) w.f64(12.5).i32(0);
  return w.bytes();
}

TEST_F(BracingRecords, BraceGatesBothSides) {
  // Mostly pairs of the last version without a field and the first with it, such as 197 and 198.
  // The pair 239 and 240 has the same layout on both sides; only the meaning of the line type
  // changes there.
  for (const int v : {197, 198, 203, 204, 211, 212, 213, 214, 215, 216, 239, 240, 331, 332, 378, 379, 421, 422, 466}) {
    SCOPED_TRACE(v);
    const Bytes bytes = BraceBytes(v, 1);
    CRBrace b;
    LoadWith(doc, static_cast<short>(v), bytes, [&](CArchive& ar) {
      b.Serialize(ar);
      // Nothing may be left over: a gate that skips a stored field would leave bytes here and
      // shift each field read after it.
      EXPECT_EQ(ar.GetRemaining(), 0u);
    });
    EXPECT_EQ(b.m_pTruss[0], v >= 198 ? Truss(1) : nullptr);
    EXPECT_EQ(b.m_bBound[0], v >= 198);
    EXPECT_EQ(b.m_nJoint[0], v >= 198 ? 4 : -1);
    EXPECT_EQ(b.m_nType, 2);
    // The record holds 6 in every version. Read at 239 it becomes 6 + 5 = 11, read at 240 it stays
    // 6.
    EXPECT_EQ(b.m_nLineType, v >= 240 ? 6 : 11) << "older files counted line types 5 lower";
    EXPECT_EQ(b.m_nLineThickness, v >= 379 ? 3 : 1);
    EXPECT_EQ(b.nGetLayer(), 5);
    // From 204 on the stored 0 clears the flag; a record without the field leaves the brace
    // manual.
    EXPECT_EQ(b.m_bManual, v < 204);
    EXPECT_TRUE(b.m_pntMarkOffset.bEqual(v >= 212 ? CGPoint(10, 20) : CGPoint()));
    EXPECT_DOUBLE_EQ(b.m_dPlaneAngle, v >= 214 ? 33 : 0);
    // A record without a chord plane falls back to the default for the brace's type, here type 2,
    // not to one fixed value.
    EXPECT_EQ(b.m_nChordPlane, v >= 214 ? 1 : CRBrace::nDefaultChordPlane(2));
    EXPECT_DOUBLE_EQ(b.m_dDepth, v >= 215 ? 120 : 0);
    EXPECT_EQ(b.m_bFlip, v >= 216);
    // Before 332 the section comes from the project's settings (a board).
    EXPECT_DOUBLE_EQ(b.m_dThickness, v >= 332 ? 30 : 25);
    EXPECT_DOUBLE_EQ(b.m_dWidth, v >= 332 ? 110 : 100);
    EXPECT_DOUBLE_EQ(b.m_dRotation, v >= 422 ? 12.5 : 0);
    EXPECT_EQ(b.m_bAutoRotation, v < 422);
    // Of the versions listed, those from 331 on must write back the very bytes they were read
    // from. At 331 the section taken from the settings must therefore stay out of the record.
    if (v >= 262) {
      EXPECT_EQ(StoreWith(doc, static_cast<short>(v), [&](CArchive& ar) { b.Serialize(ar); }), bytes);
    }
  }
}

TEST_F(BracingRecords, ABraceNamingATrussOutsideTheArrayFailsByName) {
  // 3 is the first place past the end and -2 is a negative other than -1. The value -1 is left out
  // because it marks an unbound end and loads without error.
  for (const int nIndex : {3, -2, 70000}) {
    CRBrace b;
    try {
      LoadWith(doc, 466, BraceBytes(466, nIndex), [&](CArchive& ar) { b.Serialize(ar); });
      // Reached only if the load did not throw. It records the failure and lets the loop go on to
      // the next index.
      ADD_FAILURE() << nIndex << " read";
    } catch (const CArchiveException& e) {
      EXPECT_NE(std::string(e.what()).find("CRBrace"), std::string::npos) << e.what();
    }
  }
}

TEST_F(BracingRecords, TheBraceArrayOwnsWhatItReadBeforeAFailure) {
  CWriter w(466);
  // The first brace names truss 0 and loads; the second names place 9 of three trusses and fails
  // partway through its record.
  w.i32(2).append(BraceBytes(466, 0)).append(BraceBytes(466, 9));
  EXPECT_THROW(LoadWith(doc, 466, w.bytes(), [&](CArchive& ar) { vSerializeBraceAr(ar, doc); }), CArchiveException);
  // Both braces are the document's, the second half-read; the document frees them.
  EXPECT_EQ(doc.pGetBraceAr()->GetSize(), 2);
  CWriter huge(466);
  // The count promises a million braces but no bytes follow it, so the load has to end in the
  // archive's own exception.
  huge.i32(1000000);
  EXPECT_THROW(LoadWith(doc, 466, huge.bytes(), [&](CArchive& ar) { vSerializeBraceAr(ar, doc); }), CArchiveException);
}

// Some gates use > and others >=, so the edges differ: "v > 353" first holds at 354, "v >= 350" at
// 350 itself. Each entry carries its own type number, and the prefix and the 32-bit value differ
// from entry to entry, so a mix-up between types shows.
Bytes SettingsBytes(int v, int nEntries) {
  CWriter w(v);
  w.f64(2).f64(15).f64(5400).f64(22).f64(95);
  if (v > 353) w.f64(31).f64(6).f64(48).f64(73);
  if (v >= 350) w.f64(91).f64(36).text("C24");
  if (v > 281) w.f64(3).f64(41);
  if (v > 226) w.i16(2).i16(3);
  if (v > 250) w.u8(1);
  w.i32(nEntries);
  for (int t = 0; t < nEntries; ++t) {
    w.i32(t);
    if (v > 378) w.i32(2);
    w.text("Q" + std::to_string(t)).u32(0x10u * static_cast<unsigned>(t)).u16(1);
    if (v > 200) w.u16(0);
  }
  return w.bytes();
}

TEST_F(BracingRecords, SettingsStoreTheTypesTheirVersionKnew) {
  // The cases sit on both sides of each step in the count, for example 355 with 12 - 1 = 11 types
  // and 356 with 12.
  struct {
    int v, nStored;
  } const cases[] = {{281, 6},  {282, 8},  {349, 8},  {350, 11}, {355, 11}, {356, 12},
                     {357, 13}, {358, 13}, {359, 16}, {414, 16}, {415, 17}, {466, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(CRBraceSettings::nStoredBraceTypeCount(c.v), c.nStored);
    const Bytes bytes = SettingsBytes(c.v, c.nStored);
    CRBraceSettings s;
    LoadWith(doc, static_cast<short>(c.v), bytes, [&](CArchive& ar) { s.Serialize(ar); });
    for (int t = 0; t < kBraceTypes; ++t) {
      if (t < c.nStored) {
        EXPECT_EQ(s.sGetPrefix(t), CString(("Q" + std::to_string(t)).c_str())) << t;
        EXPECT_EQ(s.nGetLineType(t), c.v >= 240 ? t : t + 5) << t;
        EXPECT_FALSE(s.bIsAvailable(t)) << t;
      } else {
        // A type the version did not know must keep what a freshly made settings object has.
        EXPECT_EQ(s.sGetPrefix(t), CRBraceSettings().sGetPrefix(t)) << t;
      }
    }
    // Writing at an old version must stop at the types that version knew: at 281 six entries go
    // out, though the object holds all of them.
    EXPECT_EQ(StoreWith(doc, static_cast<short>(c.v), [&](CArchive& ar) { s.Serialize(ar); }), bytes);
  }
  // A file with 13 entries read at the current version keeps types 13 to 16 at their defaults.
  CRBraceSettings s;
  LoadWith(doc, 466, SettingsBytes(466, 13), [&](CArchive& ar) { s.Serialize(ar); });
  EXPECT_EQ(s.sGetPrefix(13), CString("SH"));
  EXPECT_EQ(s.sGetPrefix(12), CString("Q12"));
  // More entries than types: the surplus is read and dropped.
  LoadWith(doc, 466, SettingsBytes(466, 19), [&](CArchive& ar) {
    s.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
}

TEST_F(BracingRecords, OrderedLengthsAndValidation) {
  CRBraceSettings s;
  // All three braces are 1000 long. With default settings type 4 is ordered 200 longer, type 9 is
  // ordered 150 longer and type 6 at its exact length.
  CRBrace b4(nullptr, 4, CGPoint(0, 0), CGPoint(1000, 0));
  EXPECT_DOUBLE_EQ(s.dGetOrderedLength(b4), 1200);
  CRBrace b9(nullptr, 9, CGPoint(0, 0), CGPoint(1000, 0));
  EXPECT_DOUBLE_EQ(s.dGetOrderedLength(b9), 1150);
  CRBrace b6(nullptr, 6, CGPoint(0, 0), CGPoint(1000, 0));
  EXPECT_DOUBLE_EQ(s.dGetOrderedLength(b6), 1000);
  EXPECT_DOUBLE_EQ(b6.m_dThickness, 2) << "steel straps take the steel section";
  // 99 is no valid line type. The setter does not have to refuse it, as validation brings it back
  // to 0.
  s.vSetLineType(3, 99);
  s.vValidate(&doc, 214);
  EXPECT_EQ(s.nGetLineType(3), 0);
  for (int t = 0; t < kBraceTypes; ++t) EXPECT_EQ(s.bIsAvailable(t), t == 5) << t;
  // Validation takes the document, so the design code has to be set before the call for type 11 to
  // be hidden and unavailable.
  doc.m_nDesignCode = 3;
  CRBraceSettings uk;
  uk.vValidate(&doc, 466);
  EXPECT_FALSE(uk.bGetShown(11));
  EXPECT_FALSE(uk.bIsAvailable(11));
  EXPECT_FALSE(uk.bIsAvailable(0, true)) << "the floor program offers floor types only";
  EXPECT_TRUE(uk.bIsAvailable(8, true));
}

// The brace list came in at 413 but is stored ahead of the corner offsets, which date from 387.
// The offsets have a 16-bit count, the two lists 32-bit ones.
Bytes CassetteBytes(int v, std::vector<int> trusses, std::vector<int> braces) {
  CWriter w(v);
  w.text("K1").i16(3).i16(4).i32(2).i32(1).u8(1).u8(2).u8(3);
  w.points({{0, 0, 0}, {1200, 0, 0}, {1200, 8000, 0}, {0, 8000, 0}});
  w.i32(static_cast<int>(trusses.size()));
  for (int t : trusses) w.i32(t);
  if (v >= 413) {
    w.i32(static_cast<int>(braces.size()));
    for (int b : braces) w.i32(b);
  }
  if (v >= 387) w.u16(4).f64(100).f64(0).f64(0).f64(0);
  return w.bytes();
}

TEST_F(BracingRecords, CassetteGatesAndMembersOutsideTheArrays) {
  // One brace in the document makes place 0 valid, while place 4 in the record lies outside.
  auto* pBrace = new CRBrace;
  doc.pGetBraceAr()->Add(pBrace);
  for (const int v : {386, 387, 412, 413, 466}) {
    SCOPED_TRACE(v);
    CRCassette c;
    // Of the truss places 2, 7, -1 and 0 only 2 and 0 exist. They are kept in stored order and the
    // load goes on, unlike a brace, which fails on a bad truss place.
    LoadWith(doc, static_cast<short>(v), CassetteBytes(v, {2, 7, -1, 0}, {0, 4}), [&](CArchive& ar) {
      c.Serialize(ar);
      EXPECT_EQ(ar.GetRemaining(), 0u);
    });
    ASSERT_EQ(c.m_aTrusses.GetSize(), 2) << "places outside the truss list are dropped";
    EXPECT_EQ(c.m_aTrusses[0], Truss(2));
    EXPECT_EQ(c.m_aTrusses[1], Truss(0));
    EXPECT_EQ(c.m_aBraces.GetSize(), v >= 413 ? 1 : 0);
    // At 386 no offsets are stored, yet the cassette must still end up with one per outline
    // corner, each starting at zero.
    ASSERT_EQ(c.m_aOffsets.GetSize(), 4) << "one offset per corner";
    EXPECT_DOUBLE_EQ(c.m_aOffsets[0], v >= 387 ? 100 : 0);
    EXPECT_EQ(c.nGetLayer(), 2);
    // The record expected on writing: the dropped places are gone and the counts have shrunk to
    // match.
    const Bytes clean = CassetteBytes(v, {2, 0}, v >= 413 ? std::vector<int>{0} : std::vector<int>{});
    if (v >= 387) {
      EXPECT_EQ(StoreWith(doc, static_cast<short>(v), [&](CArchive& ar) { c.Serialize(ar); }), clean);
    }
  }
}

Bytes InfillBytes(int v, int nFirst, int nSecond, std::vector<int> members) {
  CWriter w(v);
  if (v >= 195) w.i16(1).f64(620).f64(410).i32(1).i32(0).i32(2);
  w.i32(nFirst).i32(nSecond);
  w.point(0, 0, 0).point(0, 0, 0);
  w.i32(static_cast<int>(members.size()));
  for (int m : members) w.i32(m);
  if (v >= 199) w.i16(1);
  // Everything after this point was added at 210 or later, so an older record ends here.
  if (v < 210) return w.bytes();
  w.point(0, 0, 2400).point(0, 8000, 2400).point(600, 0, 2400).point(600, 8000, 2400);
  w.i16(1).i16(0).point(0, 200, 2400).point(0, 0, 0);
  w.points({{0, 3000, 0}, {0, 3900, 0}}).points({}).points({{0, 1000, 2400}});
  if (v >= 258) w.i32(1);
  if (v >= 268) w.i32(1);
  return w.bytes();
}

TEST_F(BracingRecords, InfillSectionGatesBothSides) {
  for (const int v : {194, 195, 198, 199, 209, 210, 257, 258, 267, 268, 466}) {
    SCOPED_TRACE(v);
    CWriter w(v);
    // One section between trusses 0 and 1, with truss 2 as a member and -1 as a place to skip.
    w.i32(1).append(InfillBytes(v, 0, 1, {2, -1}));
    LoadWith(doc, static_cast<short>(v), w.bytes(), [&](CArchive& ar) {
      vSerializeInfillSections(ar, doc);
      EXPECT_EQ(ar.GetRemaining(), 0u);
    });
    ASSERT_EQ(Truss(0)->m_aInfill.GetSize(), 1);
    auto* s = static_cast<CRInfillSection*>(Truss(0)->m_aInfill[0]);
    // Both trusses and the member list the same object, not copies, so it must be deleted just
    // once.
    EXPECT_EQ(Truss(1)->m_aInfill[0], s);
    EXPECT_EQ(Truss(2)->m_aInfill[0], s) << "the member lists its section";
    ASSERT_EQ(s->m_aMembers.GetSize(), 1) << "a negative member place is skipped";
    EXPECT_EQ(s->bGetFromMiddle(), v >= 195);
    EXPECT_EQ(s->nGetPostLayout(), v >= 195 ? 2 : 0);
    // Without the 195 block the section takes member layout 1 and post layout 0, so the two
    // defaults are not the same number.
    EXPECT_EQ(s->nGetMemberLayout(), v >= 195 ? 0 : 1);
    EXPECT_EQ(s->bGetSupportMembers(), v >= 199);
    EXPECT_EQ(s->m_bLowSupport, v >= 210);
    EXPECT_EQ(s->m_aJoints.GetSize(), v >= 210 ? 1 : 0);
    EXPECT_EQ(s->m_bOpeningInfill, v >= 258);
    EXPECT_EQ(s->m_bNoTrim, v >= 268);
    EXPECT_FALSE(s->bNeedsRegeneration());
    // Deleting the section must take it out of all three lists. The next version in the loop
    // relies on this, as it expects exactly one section per truss again.
    delete s;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Truss(i)->m_aInfill.GetSize(), 0) << "a deleted section leaves every list";
  }
}

TEST_F(BracingRecords, ASectionWithoutItsFirstTrussIsDroppedAndTheNextStillReads) {
  CWriter w(466);
  // The first section has no first truss but is otherwise complete. Its remaining fields must
  // still be read, or the second would start at the wrong byte.
  w.i32(2).append(InfillBytes(466, -1, 1, {2})).append(InfillBytes(466, 0, 1, {}));
  LoadWith(doc, 466, w.bytes(), [&](CArchive& ar) {
    vSerializeInfillSections(ar, doc);
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
  ASSERT_EQ(Truss(0)->m_aInfill.GetSize(), 1);
  EXPECT_EQ(Truss(1)->m_aInfill.GetSize(), 1) << "only the second section";
  EXPECT_EQ(Truss(2)->m_aInfill.GetSize(), 0);
  std::vector<CRInfillSection*> sections;
  // The section is listed by trusses 0 and 1 but must be gathered once; otherwise it would be
  // written twice.
  vGetInfillSections(*doc.pGetTrussAr(), sections);
  ASSERT_EQ(sections.size(), 1u);
  // Written back: the count and that one section.
  CWriter expected(466);
  expected.i32(1).append(InfillBytes(466, 0, 1, {}));
  EXPECT_EQ(StoreWith(doc, 466, [&](CArchive& ar) { vSerializeInfillSections(ar, doc); }), expected.bytes());
  CWriter bad(466);
  // A second truss at place 5 is an error that stops the load, whereas -1 for the first truss only
  // drops the section.
  bad.i32(1).append(InfillBytes(466, 0, 5, {}));
  EXPECT_THROW(LoadWith(doc, 466, bad.bytes(), [&](CArchive& ar) { vSerializeInfillSections(ar, doc); }),
               CArchiveException);
}

TEST_F(BracingRecords, BattenDefaultsByDesignCode) {
  // b holds the seven values expected in m_adValue, in order, for one design code and batten
  // index. Code 15 appears twice because its sizes also depend on the index.
  struct {
    int nCode, nIndex;
    double b[7];
  } const cases[] = {
      {2, 1, {30, 48, 48, 30, 0, 340, 25}},  {104, 3, {48, 30, 48, 30, 0, -1, 0}}, {7, 2, {70, 45, 70, 45, 0, -1, 100}},
      {15, 2, {50, 76, 50, 76, 0, -1, 100}}, {15, 0, {60, 36, 60, 36, 0, -1, 0}},  {9, 1, {60, 36, 60, 36, 0, 340, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nCode << " " << c.nIndex);
    doc.m_nDesignCode = static_cast<short>(c.nCode);
    // The 36 set here and the 60 set below are the sizes expected for code 15 index 0 and code 9
    // index 1. The other cases expect sizes that do not follow these two.
    doc.vSetCommonDouble(21, 36);
    CRDimensions* pDims = doc.pGetDimensions();
    ASSERT_TRUE(pDims);
    pDims->vSetValue(11, 60);
    CRBattenData b;
    b.vSetDefaults(c.nIndex, &doc);
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(b.m_adValue[i], c.b[i]) << i;
  }
}

}  // namespace
