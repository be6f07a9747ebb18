/*
 * Checks the project's table of numbered settings: its defaults, its limits, and its record in
 * files of different versions. Records are built by hand or by Serialize and read back into a
 * document, with a known number behind them that shows whether the reader stopped at the right
 * byte. The document's file version and design code steer both the layout and the values filled in
 * for entries that an older file lacks, so tests set them before reading. The last tests cover the
 * rules applied to old settings and templates and the list of values that can be reset.
 */
#include "document/common.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "support/archive_io.h"
#include "support/doc_service_doubles.h"

namespace {

using documenttest::Bytes;

// Writes with the archive's document at a file version.
Bytes WriteWith(CVogDoc& doc, int nVersion, const std::function<void(CArchive&)>& write) {
  return StoreWith(doc, static_cast<short>(nVersion), write);
}

// A stored common record with the given table sizes; every value is its number
// (16-bit), its number + 0.5 (real), "t<number>" (text) or the byte given.
Bytes RawRecord(CVogDoc& doc, int nVersion, int nShorts, int nDoubles, int nTexts, std::vector<BYTE> bools,
                int nSentinel = 0x5EED) {
  return WriteWith(doc, nVersion, [&](CArchive& ar) {
    ar << static_cast<WORD>(nShorts);
    for (int i = 0; i < nShorts; ++i) ar << static_cast<short>(i);
    ar << static_cast<WORD>(nDoubles);
    for (int i = 0; i < nDoubles; ++i) ar << (i + 0.5);
    ar << static_cast<WORD>(nTexts);
    for (int i = 0; i < nTexts; ++i) ar << CString::Formatted("t%d", i);
    // Files before 380 have no on/off table, not even its count, so the bools given are ignored
    // for them.
    if (nVersion >= 380) {
      ar << static_cast<WORD>(bools.size());
      for (BYTE b : bools) ar << b;
    }
    // If the reader takes one byte too many or too few, this number comes out wrong, and the tests
    // notice it through the value ReadInto returns.
    ar << nSentinel;
  });
}

// Reads a record into the document's common settings; answers the int after it.
int ReadInto(CVogDoc& doc, int nVersion, const Bytes& bytes) {
  // The version must be set before Serialize, which decides by it whether an on/off table follows.
  doc.m_nVerToLoad = static_cast<short>(nVersion);
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  doc.pGetCommon()->Serialize(ar);
  int sentinel = 0;
  ar >> sentinel;
  return sentinel;
}

class CommonTest : public documenttest::DocTest {
 protected:
  CVogDoc m_doc;
  CRCommon& common() { return *m_doc.pGetCommon(); }
};

TEST_F(CommonTest, NewProjectHoldsItsDefaults) {
  EXPECT_EQ(common().nGetShort(322), 2001);
  EXPECT_EQ(common().nGetShort(179), 600);
  EXPECT_EQ(common().nGetShort(1), 2);
  EXPECT_EQ(common().nGetShort(48), 1);  // inside the range 45..52
  EXPECT_EQ(common().nGetShort(53), 0);  // just after it
  EXPECT_EQ(common().nGetShort(174), -1);
  EXPECT_EQ(common().nGetShort(325), common().nGetShort(130));
  EXPECT_DOUBLE_EQ(common().dGetDouble(1), 1200);
  EXPECT_DOUBLE_EQ(common().dGetDouble(3), -2400);
  EXPECT_DOUBLE_EQ(common().dGetDouble(88), 2400);
  // The default is the float 1.01f widened to double, which is not the double 1.01; without the
  // cast the comparison would fail.
  EXPECT_DOUBLE_EQ(common().dGetDouble(113), static_cast<double>(1.01f));
  EXPECT_DOUBLE_EQ(common().dGetDouble(2), 0);
  EXPECT_EQ(common().sGetString(12), "Arial");
  EXPECT_EQ(common().sGetString(23), "Cassette %");
  EXPECT_EQ(common().sGetString(13), common().sGetString(4));
  EXPECT_EQ(common().bGetBool(1), 1);
  EXPECT_EQ(common().bGetBool(2), 0);
  EXPECT_EQ(common().bGetBool(23), 1);
  // The document's shortcuts reach the same table.
  EXPECT_EQ(m_doc.nGetCommonShort(322), 2001);
  m_doc.vSetCommonShort(7, 0x12345);  // the low 16 bits are kept
  EXPECT_EQ(common().nGetShort(7), 0x2345);
}

TEST_F(CommonTest, NumbersOutsideTheTablesAreRefused) {
  CRCommon common;
  // The tables hold 326 short values, 145 reals, 26 texts and 30 on/off values, counted from 0.
  // The first number past each end must throw, and so must a negative one, while 325 is still
  // accepted.
  EXPECT_THROW(common.nGetShort(326), CInvalidArgException);
  EXPECT_THROW(common.vSetShort(-1, 0), CInvalidArgException);
  EXPECT_THROW(common.dGetDouble(145), CInvalidArgException);
  EXPECT_THROW(common.sGetString(26), CInvalidArgException);
  EXPECT_THROW(common.vSetBool(30, 1), CInvalidArgException);
  EXPECT_NO_THROW(common.vSetShort(325, 7));
  EXPECT_EQ(common.nGetShort(325), 7);
}

TEST_F(CommonTest, RecordLayoutHasTheOnOffTableFrom380) {
  common().vSetBool(2, 0);
  common().vSetBool(5, 7);
  common().vSetString(0, "abc");
  // Three counts of 2 bytes, 326 × 2 and 145 × 8 bytes of values, "abc" with its length byte, and
  // one length byte for each other text make 1847. The sum holds while each text is short enough
  // for a single length byte.
  const size_t nFixed = 2 + 326 * 2 + 2 + 145 * 8 + 2 + (1 + 3) + 25;  // 25 other texts
  size_t nTexts = 0;
  // Starts at 1, because text 0 is already counted in the fixed part.
  for (int i = 1; i < 26; ++i) nTexts += static_cast<size_t>(common().sGetString(i).GetByteLength());

  const Bytes at379 = WriteWith(m_doc, 379, [&](CArchive& ar) { common().Serialize(ar); });
  EXPECT_EQ(at379.size(), nFixed + nTexts);

  const Bytes at380 = WriteWith(m_doc, 380, [&](CArchive& ar) { common().Serialize(ar); });
  // From 380 on there are a 2-byte count and 30 values of one byte more at the end of the record.
  ASSERT_EQ(at380.size(), nFixed + nTexts + 2 + 30);
  const BYTE* pBools = at380.data() + at380.size() - 30;
  // The low byte of the count, which is stored first and stands 30 + 2 bytes before the end.
  EXPECT_EQ(at380[at380.size() - 32], 30);
  EXPECT_EQ(pBools[2], 1) << "on/off value 2 is always written on";
  EXPECT_EQ(pBools[5], 1) << "a non-zero value is written as 1";
  EXPECT_EQ(pBools[0], 0);
  EXPECT_EQ(pBools[1], 1);
  // Reading the record back keeps the stored value 2 (on) until the next write.
  CVogDoc other;
  // Cleared first, so the 1 found after reading can come only from the record.
  other.pGetCommon()->vSetBool(2, 0);
  Bytes withSentinel = at380;
  // The number 0x5EED as a 4-byte integer, low byte first, as ReadInto expects it behind the
  // record.
  for (BYTE b : {0xED, 0x5E, 0, 0}) withSentinel.push_back(b);
  EXPECT_EQ(ReadInto(other, 380, withSentinel), 0x5EED);
  EXPECT_EQ(other.pGetCommon()->bGetBool(2), 1);
  EXPECT_EQ(other.pGetCommon()->sGetString(0), "abc");
}

TEST_F(CommonTest, ShortTablesOfOlderFilesAreFilledByTheRules) {
  // The file holds the short values 0 to 299, so 300 to 325 have to be filled. Each stored value
  // equals its number, which makes the source of a copied entry visible: 300 shows 6 and 325 shows
  // 130.
  const Bytes bytes = RawRecord(m_doc, 380, 300, 145, 26, std::vector<BYTE>(30, 1));
  common().vSetShort(301, 77);  // not held by the file: keeps what the document had
  ASSERT_EQ(ReadInto(m_doc, 380, bytes), 0x5EED);
  EXPECT_EQ(common().nGetShort(299), 299);
  EXPECT_EQ(common().nGetShort(300), 6) << "entry 300 takes entry 6";
  EXPECT_EQ(common().nGetShort(325), 130) << "entry 325 takes entry 130";
  EXPECT_EQ(common().nGetShort(301), 77);
  EXPECT_EQ(common().nGetShort(322), 2001);
  EXPECT_EQ(common().nGetShort(156), 156) << "held by the file";

  // Entry 130 holding 2 gives 325 = 0; small tables fill the earlier entries too.
  const Bytes small = WriteWith(m_doc, 379, [&](CArchive& ar) {
    ar << static_cast<WORD>(150);
    // Here a value is its number + 1000, so 1144 in entry 156 can only have come from entry 144.
    // Entry 130 is the exception and holds the 2 that turns 325 into 0.
    for (int i = 0; i < 150; ++i) ar << static_cast<short>(i == 130 ? 2 : i + 1000);
    ar << static_cast<WORD>(0) << static_cast<WORD>(0) << 0x5EED;
  });
  ASSERT_EQ(ReadInto(m_doc, 379, small), 0x5EED);
  EXPECT_EQ(common().nGetShort(325), 0);
  EXPECT_EQ(common().nGetShort(156), 1144) << "156 takes 144";
  // Both entries lie beyond the 150 stored ones, so this compares two filled values.
  EXPECT_EQ(common().nGetShort(164), common().nGetShort(161)) << "164 takes 161";
  EXPECT_EQ(common().nGetShort(294), 1109) << "294 takes 109";
}

TEST_F(CommonTest, RealTablesOfOlderFilesAreFilledByTheRules) {
  m_doc.m_nDesignCode = 4;  // DN
  // The file holds the reals 0 to 79. Entry 39 is therefore read, while 87 and above come from the
  // rules, either as defaults of the design code or as copies, such as 2.5 from entry 2.
  const Bytes bytes = RawRecord(m_doc, 379, 326, 80, 26, {});
  ASSERT_EQ(ReadInto(m_doc, 379, bytes), 0x5EED);
  EXPECT_DOUBLE_EQ(common().dGetDouble(39), 39.5) << "held by the file";
  EXPECT_DOUBLE_EQ(common().dGetDouble(87), 240) << "the DN default";
  EXPECT_DOUBLE_EQ(common().dGetDouble(88), 2850);
  EXPECT_DOUBLE_EQ(common().dGetDouble(95), 95);
  EXPECT_DOUBLE_EQ(common().dGetDouble(99), 2.5) << "99 takes entry 2";
  EXPECT_DOUBLE_EQ(common().dGetDouble(144), 76.5) << "144 takes entry 76";

  // Every design code's defaults for real 87 (by code family), 88 (the two
  // German codes) and 95 (the Norwegian and British ones).
  struct Case {
    int nCode;
    double d87;
    double d95;
    double d88 = 2400;
  };
  // A row without a fourth number expects 2400 for real 88; codes 4 and 13 expect 2850.
  const Case cases[] = {
      {1, 170, 95},       {7, 170, 95},        {101, 170, 95}, {2, 148, 98},  {104, 148, 98},
      {4, 240, 95, 2850}, {13, 240, 95, 2850}, {6, 150, 95},   {8, 150, 95},  {103, 150, 95},
      {10, 160, 95},      {11, 140, 95},       {12, 140, 95},  {17, 140, 95}, {106, 140, 95},
      {15, 73, 95},       {3, 100, 97},        {102, 100, 97}, {0, 100, 95},  {5, 100, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCode);
    // The code must be set before reading, since the defaults are chosen while the record is read.
    // With 30 stored reals the entries 39 and 69 are missing too and take 9.5 and 10.5 from
    // entries 9 and 10.
    m_doc.m_nDesignCode = static_cast<short>(c.nCode);
    ASSERT_EQ(ReadInto(m_doc, 379, RawRecord(m_doc, 379, 326, 30, 26, {})), 0x5EED);
    EXPECT_DOUBLE_EQ(common().dGetDouble(87), c.d87);
    EXPECT_DOUBLE_EQ(common().dGetDouble(88), c.d88);
    EXPECT_DOUBLE_EQ(common().dGetDouble(95), c.d95);
    EXPECT_DOUBLE_EQ(common().dGetDouble(39), 9.5) << "39 takes 9";
    EXPECT_DOUBLE_EQ(common().dGetDouble(69), 10.5) << "69 takes 10";
  }
}

TEST_F(CommonTest, OnOffValuesReadOnlyOneAsOn) {
  // 25 values cover the numbers 0 to 24. The first two beyond them are set to 0 and 1 below, so
  // the forced value 25 can be told from the unchanged 26.
  std::vector<BYTE> bools(25, 1);
  bools[3] = 2;
  bools[4] = 0xFF;
  common().vSetBool(25, 0);
  common().vSetBool(26, 1);
  ASSERT_EQ(ReadInto(m_doc, 380, RawRecord(m_doc, 380, 326, 145, 26, bools)), 0x5EED);
  EXPECT_EQ(common().bGetBool(3), 0) << "a stored 2 reads as off";
  EXPECT_EQ(common().bGetBool(4), 0);
  EXPECT_EQ(common().bGetBool(24), 1);
  EXPECT_EQ(common().bGetBool(25), 1) << "25 or fewer stored values force value 25 on";
  EXPECT_EQ(common().bGetBool(26), 1) << "not stored: unchanged";

  // A file of 379 has no on/off table: the values keep theirs.
  common().vSetBool(7, 1);
  ASSERT_EQ(ReadInto(m_doc, 379, RawRecord(m_doc, 379, 326, 145, 26, {})), 0x5EED);
  EXPECT_EQ(common().bGetBool(7), 1);
}

TEST_F(CommonTest, SurplusEntriesAreReadAndDropped) {
  // Each table is larger than the program's own: 330 for 326, 150 for 145, 30 for 26 and 35 for
  // 30. The surplus must still be read, or the tables behind it and the closing number would be
  // taken from the wrong place.
  ASSERT_EQ(ReadInto(m_doc, 380, RawRecord(m_doc, 380, 330, 150, 30, std::vector<BYTE>(35, 1))), 0x5EED);
  EXPECT_EQ(common().nGetShort(325), 325);
  EXPECT_DOUBLE_EQ(common().dGetDouble(144), 144.5);
  EXPECT_EQ(common().sGetString(25), "t25");
  EXPECT_EQ(common().bGetBool(29), 1);
}

TEST_F(CommonTest, TruncatedRecordRaisesTheArchiveException) {
  const Bytes bytes = RawRecord(m_doc, 380, 326, 145, 26, std::vector<BYTE>(30, 1));
  // The cuts fall before and inside the first count, at 100 inside the short values, at 700 inside
  // the reals, and 6 bytes before the end. The closing number takes 4 of those 6, so the last cut
  // leaves the on/off table 2 values short.
  for (size_t n : {size_t{0}, size_t{1}, size_t{100}, size_t{700}, bytes.size() - 6}) {
    SCOPED_TRACE(n);
    CMemFile file(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &m_doc;
    m_doc.m_nVerToLoad = 380;
    EXPECT_THROW(common().Serialize(ar), CArchiveException);
  }
}

TEST_F(CommonTest, UkProjectsKeepTheWindSettingsOutOfTheTable) {
  // Static, because a member function of a local class cannot use an automatic variable of the
  // function around it.
  static int s_nToCommon = 0;
  struct CRecords : docdoubles::CDesignRecords {
    void vWindToCommon(CVogDoc&) override { ++s_nToCommon; }
  } records;
  const TRServiceScope<CRDocDesignRecordServices> scope(&records);
  s_nToCommon = 0;
  // The two writes differ only in the design code: with 3 the wind settings are not moved to the
  // table, with 2 they are moved once.
  m_doc.m_nDesignCode = 3;
  WriteWith(m_doc, 466, [&](CArchive& ar) { common().Serialize(ar); });
  EXPECT_EQ(s_nToCommon, 0);
  m_doc.m_nDesignCode = 2;
  WriteWith(m_doc, 466, [&](CArchive& ar) { common().Serialize(ar); });
  EXPECT_EQ(s_nToCommon, 1);
}

TEST_F(CommonTest, OldSettingsRulesFollowTheFileVersion) {
  // The file is empty, so a rule that tried to read from the archive would throw. The archive
  // gives only its direction and its document.
  CMemFile file;
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &m_doc;
  m_doc.m_nDesignCode = 15;
  // Version 300 lies before the limits 311, 316 and 427 but after 282, so text 15 must keep its
  // default although text 14 is set.
  m_doc.m_nVerToLoad = 300;
  common().vSetShort(124, 2);
  common().vSetShort(305, 0);
  common().vSetString(14, "p14");
  common().vSetDouble(14, 321);
  common().vUpdateOldSettings(ar);
  EXPECT_EQ(common().nGetShort(214), 1) << "before 311: 214 from 124 == 2";
  EXPECT_EQ(common().nGetShort(221), 1) << "SA before 316";
  EXPECT_DOUBLE_EQ(common().dGetDouble(73), 500);
  EXPECT_EQ(common().sGetString(15), "prof01.bmp") << "only files before 282 copy text 14 into text 15";
  EXPECT_DOUBLE_EQ(common().dGetDouble(125), 321) << "305 below 1: real 125 takes real 14";
  // With 305 now at 1, its condition "below 1" no longer holds and the copy into real 125 is not
  // repeated.
  EXPECT_EQ(common().nGetShort(305), 1);
  EXPECT_EQ(common().bGetBool(19), 1) << "SA before 427";

  // A writing archive changes nothing.
  CVogDoc other;
  CMemFile out;
  CArchive store(&out, CArchive::store);
  store.m_pDocument = &other;
  other.m_nDesignCode = 15;
  other.m_nVerToLoad = 300;
  other.pGetCommon()->vUpdateOldSettings(store);
  EXPECT_EQ(other.pGetCommon()->nGetShort(221), 0);
  // Abort closes the archive without writing out what it holds.
  store.Abort();
}

TEST_F(CommonTest, OldTemplateRulesRenameTheTextures) {
  CMemFile file;
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &m_doc;
  m_doc.m_nVerToLoad = 200;
  // The name is in capitals and is still replaced, so the comparison ignores case.
  common().vSetString(4, "WALL01.BMP");
  common().vSetDouble(9, 700);
  common().vUpdateOldTemplate(ar);
  EXPECT_EQ(common().sGetString(4), "wall03.bmp");
  EXPECT_EQ(common().sGetString(5), "wall04y.bmp");
  EXPECT_EQ(common().sGetString(7), "roof02.bmp");
  EXPECT_EQ(common().nGetShort(151), 1);
  EXPECT_EQ(common().nGetShort(196), 1);
  EXPECT_EQ(common().nGetShort(212), 0) << "no design-code file: [SplicePin] Default is 0";
}

TEST_F(CommonTest, ResetValuesListTheFourSettings) {
  const auto& values = common().GetResetValues();
  // An assert and not an expectation, because the lines below index into the list.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].m_nSetting, 275);
  EXPECT_EQ(values[3].m_nTextId, 62020);
  m_doc.vSetCommonShort(123, 0);
  EXPECT_TRUE(values[1].bIsChecked(common())) << "inverted: checked while 0";
  values[1].vSetChecked(common(), false);
  // Unticking writes 1 into setting 123, because the box is inverted. It is read through the
  // document, whose shortcut reaches the same table.
  EXPECT_EQ(m_doc.nGetCommonShort(123), 1);
  EXPECT_FALSE(values[1].sGetText().IsEmpty());
}

}  // namespace
