// The stored forms of the record lists of a truss definition (dead and live
// loads, bracing, dimensions): records laid out byte by byte for a file
// version, read into the class, checked value by value, and written back at
// the same version (the same bytes, unless the version's reader completes the
// list in a way its writer leaves out again). Each gate at both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "design_bytes.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "support/archive_io.h"
#include "support/stored_bytes.h"

namespace {

using stored::Bytes;
using stored::CWriter;
using namespace designbytes;

// Builds a T with its default records, then lets Serialize read the given bytes as a file of
// version v. Whatever the version's reader leaves alone therefore keeps its default. Bytes left
// over fail the test but do not stop it, so the caller still gets the object to check.
template <class T>
std::unique_ptr<T> pRead(CVogDoc& doc, int v, const Bytes& bytes) {
  auto p = std::make_unique<T>();
  LoadWith(doc, static_cast<short>(v), bytes, [&](CArchive& ar) {
    p->Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "the record reads to its end";
  });
  return p;
}

// The counterpart of pRead: stores the record at version v and returns the bytes, to compare with
// a block laid out by hand. The record is not const because the same Serialize both reads and
// writes.
template <class T>
Bytes Write(CVogDoc& doc, int v, T& record) {
  return StoreWith(doc, static_cast<short>(v), [&](CArchive& ar) { record.Serialize(ar); });
}

// ------------------------------------------------------------------ dead loads

struct DeadCase {
  // Shown by SCOPED_TRACE, so a failure names its row.
  const char* name;
  int v;
  std::vector<DeadRecord> stored;
  // Handed to DeadBytes for every row, also for a version that has no place for it: the row for
  // 123 passes 0 and still expects an active list.
  int nActive;
  std::vector<DeadRecord> expected;  // after reading
  int nExpectedActive;
  // False where reading adds a record, since writing would then give more than was read.
  bool bWritesBack;
};

// The factor a record gets when the file holds none. It is 1.2 widened from single precision,
// 1.2000000476837158, so EXPECT_DOUBLE_EQ against a plain 1.2 would fail.
const double k12 = kDefaultDeadFactor;

// Rows stand in pairs around a gate: 294 and 293 for the factor, 124 and 123 for the active flag.
// The rows at 300 show when a list is completed: three records including kind 0 gain {3, 4, 900},
// while three without kind 0, or five with a repeated kind, stay as stored. A factor of 0 in a
// stored row marks a version that does not store it.
const DeadCase kDeadCases[] = {
    {"466, factors and inactive",
     466,
     {{0, 7, 810.5, 1.35}, {1, 2, 320, 1.5}, {2, 3, 0, 1.0}, {3, 9, 955, 1.1}},
     0,
     {{0, 7, 810.5, 1.35}, {1, 2, 320, 1.5}, {2, 3, 0, 1.0}, {3, 9, 955, 1.1}},
     0,
     true},
    {"294 stores the factor",
     294,
     {{0, 1, 700, 1.4}, {1, 2, 300, 1.3}, {2, 3, 300, 1.2}, {3, 4, 900, 1.1}},
     1,
     {{0, 1, 700, 1.4}, {1, 2, 300, 1.3}, {2, 3, 300, 1.2}, {3, 4, 900, 1.1}},
     1,
     true},
    {"293 does not: 1.2 in single precision",
     293,
     {{0, 1, 700, 0}, {1, 2, 300, 0}, {2, 3, 300, 0}, {3, 4, 900, 0}},
     1,
     {{0, 1, 700, k12}, {1, 2, 300, k12}, {2, 3, 300, k12}, {3, 4, 900, k12}},
     1,
     true},
    {"three records with kind 0 gain kind 3",
     300,
     {{0, 1, 750, 1.2}, {1, 2, 300, 1.2}, {2, 3, 300, 1.2}},
     1,
     {{0, 1, 750, 1.2}, {1, 2, 300, 1.2}, {2, 3, 300, 1.2}, {3, 4, 900, k12}},
     1,
     false},
    {"three records without kind 0 stay",
     300,
     {{1, 2, 300, 1.2}, {2, 3, 300, 1.2}, {3, 4, 900, 1.2}},
     1,
     {{1, 2, 300, 1.2}, {2, 3, 300, 1.2}, {3, 4, 900, 1.2}},
     1,
     true},
    {"five records stay",
     300,
     {{0, 1, 1, 1}, {1, 1, 2, 1}, {2, 1, 3, 1}, {0, 1, 4, 1}, {5, 1, 5, 1}},
     1,
     {{0, 1, 1, 1}, {1, 1, 2, 1}, {2, 1, 3, 1}, {0, 1, 4, 1}, {5, 1, 5, 1}},
     1,
     true},
    {"124 stores the active flag",
     124,
     {{0, 1, 750, 0}, {1, 2, 300, 0}, {2, 3, 300, 0}, {3, 4, 900, 0}},
     0,
     {{0, 1, 750, k12}, {1, 2, 300, k12}, {2, 3, 300, k12}, {3, 4, 900, k12}},
     0,
     true},
    {"123 does not: the list stays active",
     123,
     {{0, 1, 750, 0}, {1, 2, 300, 0}, {2, 3, 300, 0}, {3, 4, 900, 0}},
     0,
     {{0, 1, 750, k12}, {1, 2, 300, k12}, {2, 3, 300, k12}, {3, 4, 900, k12}},
     1,
     true},
};

TEST(DeadLoadStoredForm, TableOfCases) {
  for (const DeadCase& c : kDeadCases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    const Bytes bytes = DeadBytes(c.v, c.stored, c.nActive);
    auto p = pRead<CRDeadLoad>(doc, c.v, bytes);
    // Must stop the test on a wrong count, because the loop below indexes the list by the expected
    // size.
    ASSERT_EQ(p->nGetCount(), static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const CRDead& r = p->GetAt(static_cast<int>(i));
      EXPECT_EQ(r.m_nKind, c.expected[i].kind) << i;
      EXPECT_EQ(r.m_nTextIndex, c.expected[i].text) << i;
      EXPECT_DOUBLE_EQ(r.m_dValue, c.expected[i].value) << i;
      EXPECT_DOUBLE_EQ(r.m_dFactor, c.expected[i].factor) << i;
    }
    EXPECT_EQ(p->m_bActive, c.nExpectedActive);
    // Also proves that a default factor stays out of old files: at 293 the records hold 1.2 after
    // reading, yet the bytes written equal those read.
    if (c.bWritesBack) EXPECT_EQ(Write(doc, c.v, *p), bytes);
  }
}

// At 116 the record takes no bytes in either direction. Reading an empty block leaves the four
// records the constructor made, and writing them gives an empty block.
TEST(DeadLoadStoredForm, NothingBefore117AndTheDefaultSetStays) {
  CVogDoc doc;
  auto p = pRead<CRDeadLoad>(doc, 116, Bytes{});
  ASSERT_EQ(p->nGetCount(), 4);
  EXPECT_DOUBLE_EQ(p->dGetValue(0), 750.0);
  EXPECT_DOUBLE_EQ(p->dGetValue(3), 900.0);
  EXPECT_DOUBLE_EQ(p->dGetFactor(2), 1.2000000476837158);
  EXPECT_TRUE(Write(doc, 116, *p).empty());
}

// ------------------------------------------------------------------ live loads

TEST(LiveLoadStoredForm, FlagsPerRecordFrom445) {
  CVogDoc doc;
  const std::vector<LiveRecord> records = {{1, 1, 150, 1.5, 1}, {1, 2, 0, 1, 0},    {2, 1, 210, 1.3, 1},
                                           {2, 2, 0, 1, 0},     {3, 1, 45, 1.1, 0}, {3, 2, 60, 1.2, 1}};
  // The last argument is the single flag of older versions. It is 0 here while cases 1 and 6 read
  // as set, so the flags come from the records.
  const Bytes bytes = LiveBytes(445, records, 0);
  auto p = pRead<CRLiveLoad>(doc, 445, bytes);
  ASSERT_EQ(p->nGetCount(), 6);
  EXPECT_TRUE(p->bGetFlag(1));
  EXPECT_FALSE(p->bGetFlag(2));
  // Lookups go by case number, not position. A case is (kind - 1) * 2 + sub, so case 3 is the
  // record {2, 1, 210} and case 5 is {3, 1, 45}.
  EXPECT_DOUBLE_EQ(p->dGetValue(3), 210.0);
  EXPECT_DOUBLE_EQ(p->dGetFactor(3), 1.3);
  EXPECT_TRUE(p->bGetFlag(6));
  EXPECT_DOUBLE_EQ(p->dGetValue(5), 45.0);
  EXPECT_EQ(Write(doc, 445, *p), bytes);
}

// Version 444 is the last without a flag per record: one flag serves the whole list and is spread
// over the records read. The test runs with both values, since a run with 0 alone could not tell a
// spread flag from a missing one.
TEST(LiveLoadStoredForm, BeforeFlagsOneFlagForAllAndKind3Joins) {
  for (const int nOldFlag : {0, 1}) {
    SCOPED_TRACE(nOldFlag);
    CVogDoc doc;
    const std::vector<LiveRecord> records = {
        {1, 1, 150, 1.5, 0}, {1, 2, 0, 1, 0}, {2, 1, 210, 1.3, 0}, {2, 2, 5, 1, 0}};
    const Bytes bytes = LiveBytes(444, records, nOldFlag);
    auto p = pRead<CRLiveLoad>(doc, 444, bytes);
    // Four records are stored, and the two of kind 3 are added by the reader.
    ASSERT_EQ(p->nGetCount(), 6);
    for (int nCase = 1; nCase <= 4; ++nCase) EXPECT_EQ(p->bGetFlag(nCase), nOldFlag != 0) << nCase;
    // The cases of kind 3 join with no load and no flag.
    for (int nCase : {5, 6}) {
      ASSERT_TRUE(p->bHasCase(nCase));
      EXPECT_DOUBLE_EQ(p->dGetValue(nCase), 0.0);
      EXPECT_DOUBLE_EQ(p->dGetFactor(nCase), 1.0);
      EXPECT_FALSE(p->bGetFlag(nCase));
    }
    // Saved in that version the records of kind 3 stay out again.
    EXPECT_EQ(Write(doc, 444, *p), bytes);
  }
}

TEST(LiveLoadStoredForm, CasesAndKinds) {
  struct {
    int nCase, kind, sub;
  } const cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}, {5, 3, 1}, {6, 3, 2}, {0, 0, 0}, {7, 0, 0}};
  for (const auto& c : cases) {
    // Both start at -1, so the zeros expected for cases 0 and 7 show that vCaseToKind sets its
    // outputs for a case out of range too.
    int k = -1;
    int s = -1;
    CRLiveLoad::vCaseToKind(c.nCase, k, s);
    EXPECT_EQ(k, c.kind) << c.nCase;
    EXPECT_EQ(s, c.sub) << c.nCase;
    // The way back is checked just for real cases; kind 0 stands for no case.
    if (c.kind) EXPECT_EQ(CRLive(c.kind, c.sub, 0, 0, false).nGetCase(), c.nCase);
  }
  // Kind and sub must each be in range before the case is worked out. By the plain formula kind 4,
  // sub 1 would give 7, and kind 1, sub 3 would give 3, which belongs to kind 2, sub 1.
  EXPECT_EQ(CRLive(4, 1, 0, 0, false).nGetCase(), 0);
  EXPECT_EQ(CRLive(1, 3, 0, 0, false).nGetCase(), 0);
}

// ------------------------------------------------------------------ bracing

void ExpectBracing(const CRBracing& b, const std::vector<BracRecord>& expected) {
  // A failed ASSERT leaves just this helper, not the test that called it, so the lines after a
  // call still run.
  ASSERT_EQ(b.nGetCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const CRBracData& r = b.GetAt(static_cast<int>(i));
    EXPECT_EQ(r.m_nKind, expected[i].kind) << i;
    EXPECT_EQ(r.m_nSecond, expected[i].second) << i;
    EXPECT_EQ(r.m_nThird, expected[i].third) << i;
    EXPECT_EQ(r.m_nFourth, expected[i].fourth) << i;
    EXPECT_DOUBLE_EQ(r.m_dReal, expected[i].real) << i;
    EXPECT_EQ(r.m_nFifth, expected[i].fifth) << i;
  }
}

TEST(BracingStoredForm, FifthIntegerFrom356) {
  const std::vector<BracRecord> five = {
      {0, 1, 1, 2, 450, 7}, {1, 2, 1, 0, 0, 0}, {2, 3, 2, 1, 0, 0}, {3, 4, 1, 3, 0, 0}, {4, 5, 1, 2, 520, 9}};
  for (const int v : {355, 356}) {
    SCOPED_TRACE(v);
    CVogDoc doc;
    const Bytes bytes = BracingBytes(v, five, 0);
    auto p = pRead<CRBracing>(doc, v, bytes);
    std::vector<BracRecord> expected = five;
    // Version 355 has no room for the fifth integer, so the 7 and 9 of the table are lost and read
    // as 0.
    if (v < 356)
      for (BracRecord& r : expected) r.fifth = 0;
    // Below 376 the sixth default record joins after the stored ones.
    expected.push_back({5, 6, 1, 2, 500, 0});
    ExpectBracing(*p, expected);
    EXPECT_EQ(p->m_bActive, 0);
    if (v == 356) EXPECT_EQ(Write(doc, v, *p), bytes);
  }
}

// At 376 the sixth record is part of the file: its 510 and 3 come back instead of the default 500
// and 0. The default form no longer shortens what is written, unlike at 375.
TEST(BracingStoredForm, From376AllRecordsAreStored) {
  CVogDoc doc;
  const std::vector<BracRecord> six = {{0, 1, 1, 2, 450, 7}, {1, 2, 1, 0, 0, 0},   {2, 3, 2, 1, 0, 0},
                                       {3, 4, 1, 3, 0, 0},   {4, 5, 1, 2, 520, 0}, {5, 6, 1, 2, 510, 3}};
  const Bytes bytes = BracingBytes(376, six, 1);
  auto p = pRead<CRBracing>(doc, 376, bytes);
  ExpectBracing(*p, six);
  ASSERT_TRUE(p->bIsDefaultForm());
  EXPECT_EQ(Write(doc, 376, *p), bytes);
}

// Reading at 375 adds a sixth record, and writing must drop it again or the block would grow by a
// record on a load and save. What drops it is the default form, which a list just read is in; with
// that switched off all six are written.
TEST(BracingStoredForm, BelowThe6thRecordTheDefaultFormWritesFive) {
  CVogDoc doc;
  const std::vector<BracRecord> five = {
      {0, 1, 1, 2, 400, 0}, {1, 2, 1, 0, 0, 0}, {2, 3, 2, 1, 0, 0}, {3, 4, 1, 3, 0, 0}, {4, 5, 1, 2, 500, 0}};
  const Bytes bytes = BracingBytes(375, five, 1);
  auto p = pRead<CRBracing>(doc, 375, bytes);
  ASSERT_EQ(p->nGetCount(), 6);
  EXPECT_EQ(p->GetAt(5).m_nKind, 5);
  EXPECT_DOUBLE_EQ(p->GetAt(5).m_dReal, 500.0);
  ASSERT_TRUE(p->bIsDefaultForm());
  EXPECT_EQ(Write(doc, 375, *p), bytes);
  // A list in its explicit form keeps all six.
  p->vSetDefaultForm(false);
  std::vector<BracRecord> six = five;
  six.push_back({5, 6, 1, 2, 500, 0});
  EXPECT_EQ(Write(doc, 375, *p), BracingBytes(375, six, 1));
}

// Kind 3 joins at 169 but no longer at 170, while kind 5 joins at both. Kind 2 is absent from the
// first list and stays absent, so completion does not fill every gap. Joined records follow the
// stored ones.
TEST(BracingStoredForm, Version169GainsKinds3And5) {
  CVogDoc doc;
  auto p = pRead<CRBracing>(doc, 169, BracingBytes(169, {{0, 1, 1, 2, 400, 0}, {1, 2, 1, 0, 0, 0}}, 1));
  ExpectBracing(*p, {{0, 1, 1, 2, 400, 0}, {1, 2, 1, 0, 0, 0}, {3, 4, 1, 3, 0, 0}, {5, 6, 1, 2, 500, 0}});
  auto q = pRead<CRBracing>(doc, 170, BracingBytes(170, {{0, 1, 1, 2, 400, 0}}, 1));
  ExpectBracing(*q, {{0, 1, 1, 2, 400, 0}, {5, 6, 1, 2, 500, 0}});
}

TEST(BracingRecords, LookupsOfKindAndSecond) {
  CRBracing b;
  // These lookups run on the default set; a kind or second number without a record gives 0.
  EXPECT_EQ(b.nGetFourthOfKind(3), 3);
  EXPECT_EQ(b.nGetFourthOfKind(9), 0);
  EXPECT_DOUBLE_EQ(b.dGetRealOfSecond(5), 500.0);
  EXPECT_DOUBLE_EQ(b.dGetRealOfSecond(9), 0.0);
  // A record of kind 0 before the kind asked for gives the kind itself.
  EXPECT_EQ(b.nMapKind(0), 1);
  EXPECT_EQ(b.nMapKind(2), 2);
  EXPECT_EQ(b.nMapKind(7), 0);
  b.vRemoveAll();
  // Now kind 2 stands before kind 0, and nMapKind(2) gives that record's second number, 9, rather
  // than 2. The order of these two calls is what the check rests on.
  b.vAddRecord(2, 9, 1, 1, 0, 0);
  b.vAddRecord(0, 4, 1, 1, 0, 0);
  EXPECT_EQ(b.nMapKind(2), 9);
  // The 2 is a kind, not a position: the list has two records, and the one changed is at position
  // 0.
  b.vSetReal(2, 12.5);
  EXPECT_DOUBLE_EQ(b.GetAt(0).m_dReal, 12.5);
}

// ------------------------------------------------------------------ dimensions

// A full list of 48 records with values of its own.
std::vector<DimRecord> FullDims() {
  // Every value differs from its neighbours, so a record read at the wrong offset shows. The
  // optional fields are filled at a few kinds only: the first text at 5, the second and third at
  // 7, the extras at 9.
  std::vector<DimRecord> r;
  for (int k = 0; k < 48; ++k)
    r.push_back({k, k + 1, 100 + 3 * k, k == 5 ? "t1" : "", k == 7 ? "heel" : "", k == 9 ? 4 : -1, k == 9 ? 2 : 0,
                 k == 7 ? "x" : ""});
  return r;
}

TEST(DimensionsStoredForm, EveryGateBothSides) {
  // The last version without a field and the first with it: the second text from 163, the extras
  // from 169, the third text from 391. 463 and 464 lie on both sides of the change in how the
  // count is stored.
  struct {
    int v;
    bool bText2, bExtras, bText3;
  } const gates[] = {{162, false, false, false}, {163, true, false, false}, {168, true, false, false},
                     {169, true, true, false},   {390, true, true, false},  {391, true, true, true},
                     {463, true, true, true},    {464, true, true, true},   {466, true, true, true}};
  for (const auto& g : gates) {
    SCOPED_TRACE(g.v);
    CVogDoc doc;
    const Bytes bytes = DimBytes(g.v, FullDims(), 0, 1, 1, 0);
    auto p = pRead<CRDimensions>(doc, g.v, bytes);
    // Lists of the versions before 281 are completed with the kinds their
    // programs did not keep, after the 48 stored ones.
    if (g.v >= 281) {
      ASSERT_EQ(p->nGetCount(), 48);
    }
    // Holds for completed lists too, because added records go after the stored 48.
    EXPECT_EQ(p->nGetValue(47), 100 + 3 * 47);
    EXPECT_EQ(p->GetAt(5).m_sText1, CString("t1"));
    EXPECT_EQ(p->sGetText2(7), CString(g.bText2 ? "heel" : ""));
    EXPECT_EQ(p->nGetExtraA(9), g.bExtras ? 4 : -1);
    EXPECT_EQ(p->GetAt(9).m_nExtraB, g.bExtras ? 2 : 0);
    EXPECT_EQ(p->sGetText3(7), CString(g.bText3 ? "x" : ""));
    EXPECT_EQ(p->m_bActive, 0);
    // The flags are passed as 1 for every version, so a 0 here means that the version did not
    // store the flag.
    EXPECT_EQ(p->m_bTextFlag, g.bText2 ? 1 : 0);
    EXPECT_EQ(p->m_bExtraAFlag, g.bExtras ? 1 : 0);
    // Older versions are not compared: their lists may be completed on reading or shortened on
    // writing, as the 327 test below shows.
    if (g.v >= 338) EXPECT_EQ(Write(doc, g.v, *p), bytes);
  }
}

TEST(DimensionsStoredForm, TheCountIsScrambledFrom464ForEveryCount) {
  for (const int n : {0, 1, 48, 300}) {
    CVogDoc doc;
    std::vector<DimRecord> r;
    // Kinds start at 1 on purpose. A short list with a record of kind 0 would be completed on
    // reading, and the count would no longer be n.
    for (int i = 0; i < n; ++i) r.push_back({i + 1, i + 2, i, "", "", -1, 0, ""});
    const Bytes bytes = DimBytes(464, r, 1, 0, 0, 0);
    // The count is the first 16 bits, low byte first. For 48 (0x0030) it is stored as 0x5A0C, the
    // bytes 0C 5A; an empty list gives 0x5A3C, not 0.
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), n ^ 0x5A3C);
    auto p = pRead<CRDimensions>(doc, 464, bytes);
    EXPECT_EQ(p->nGetCount(), n);
    EXPECT_EQ(Write(doc, 464, *p), bytes);
  }
}

// Writing at 327 keeps kinds 0 to 25 of the 48, and reading adds the other 22, so a second write
// gives the same bytes. The 333 differs from the default 145, which shows that kind 3 came from
// the file.
TEST(DimensionsStoredForm, BelowWideListsA327FileHoldsTwentySix) {
  CVogDoc doc;
  CRDimensions full;
  full.vSetValue(3, 333);
  const Bytes bytes = Write(doc, 327, full);
  auto p = pRead<CRDimensions>(doc, 327, bytes);
  // Read back, the list is completed to the 48 kinds again.
  ASSERT_EQ(p->nGetCount(), 48);
  EXPECT_EQ(p->nGetValue(3), 333);
  for (int k = 0; k < 26; ++k) EXPECT_EQ(p->GetAt(k).m_nKind, k);
  EXPECT_EQ(Write(doc, 327, *p), bytes);
  // At 327 the count is still stored plainly.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 26);
}

TEST(DimensionsStoredForm, A182ListIsCompletedInTheTableOrder) {
  for (const bool bUk : {false, true}) {
    SCOPED_TRACE(bUk ? "UK" : "not UK");
    CVogDoc doc;
    // Code 3 takes the UK values and 7 the others.
    doc.m_nDesignCode = bUk ? 3 : 7;
    // A thickness of 44.6 tells the two conversions apart: cut off it gives 44 (kind 26, not UK),
    // rounded it gives 45 (kind 33).
    doc.vSetCommonDouble(10, 44.6);
    std::vector<DimRecord> r;
    // Kinds 0 to 8 hold 150 to 158, so an added dimension that takes its value from a stored
    // record can be traced to it.
    for (int k = 0; k <= 8; ++k) r.push_back({k, k + 1, 150 + k, "", "", -1, 0, ""});
    auto p = pRead<CRDimensions>(doc, 182, DimBytes(182, r, 1, 0, 0, 0));
    ASSERT_EQ(p->nGetCount(), 48);
    const int expectedOrder[] = {9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47};
    // Nine records are stored and 39 join, each landing at the position equal to its kind.
    for (int i = 0; i < 39; ++i) EXPECT_EQ(p->GetAt(9 + i).m_nKind, expectedOrder[i]) << i;
    EXPECT_EQ(p->nGetValue(10), bUk ? 72 : 145);
    // Non-UK kind 11 is -1, which a 16-bit value keeps as 65535 once stored.
    EXPECT_EQ(p->nGetValue(11), bUk ? 60 : -1);
    EXPECT_EQ(p->nGetValue(13), 155);  // the record at position 5
    EXPECT_EQ(p->nGetValue(14), 156);  // the record at position 6
    EXPECT_EQ(p->nGetValue(17), bUk ? 147 : 155);
    EXPECT_EQ(p->nGetValue(20), p->nGetValue(10));
    EXPECT_EQ(p->nGetValue(26), bUk ? 47 : 44);  // truncated
    EXPECT_EQ(p->nGetValue(30), bUk ? 0 : 0);
    EXPECT_EQ(p->nGetValue(31), bUk ? 97 : 170);
    EXPECT_EQ(p->nGetValue(33), 45);  // rounded half up
    EXPECT_EQ(p->nGetValue(35), bUk ? 47 : 45);
    EXPECT_EQ(p->nGetValue(36), 150);
    EXPECT_EQ(p->nGetValue(37), 153);
    EXPECT_EQ(p->nGetValue(38), 219);
    // Kinds 41 and 47 follow kind 26, so they change with the design code as well: 47 for UK, 44
    // otherwise.
    EXPECT_EQ(p->nGetValue(41), p->nGetValue(26));
    EXPECT_EQ(p->nGetValue(44), 120);
    EXPECT_EQ(p->nGetValue(47), p->nGetValue(26));
    for (int i = 9; i < 48; ++i) EXPECT_EQ(p->GetAt(i).m_nGroup, p->GetAt(i).m_nKind + 1);
  }
}

TEST(DimensionsStoredForm, ShortListsOfTheFirstProgramsGainHipMeasures) {
  // With kind 0 present, a list of 4 or 5 records is filled up to kind 8 and then gains 41 and 42:
  // 4 + 5 + 2 = 11 and 5 + 4 + 2 = 11. Six records are past the short-list rule and gain just the
  // last two, 8 in all.
  struct {
    int nStored;
    std::vector<int> kinds;
  } const cases[] = {{4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 41, 42}},
                     {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 41, 42}},
                     {6, {0, 1, 2, 3, 4, 5, 41, 42}}};
  for (const auto& c : cases) {
    CVogDoc doc;
    std::vector<DimRecord> r;
    for (int k = 0; k < c.nStored; ++k) r.push_back({k, k + 1, 150, "", "", -1, 0, ""});
    // 466: no completion by version; the short-list rule, and kinds 41 and 42
    // that every list of at most 41 records gains.
    auto p = pRead<CRDimensions>(doc, 466, DimBytes(466, r, 1, 0, 0, 0));
    ASSERT_EQ(p->nGetCount(), static_cast<int>(c.kinds.size())) << c.nStored;
    for (size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(p->GetAt(static_cast<int>(i)).m_nKind, c.kinds[i]);
  }
  // Without a record of kind 0 nothing joins.
  CVogDoc doc;
  auto p = pRead<CRDimensions>(doc, 466, DimBytes(466, {{1, 2, 150, "", "", -1, 0, ""}}, 1, 0, 0, 0));
  EXPECT_EQ(p->nGetCount(), 1);
}

TEST(DimensionRecords, DefaultSetForTheDesignCode) {
  CRDimensions plain;
  ASSERT_EQ(plain.nGetCount(), 48);
  // Indexed by kind. This is the set made without a document, so no design code or timber
  // thickness enters into it.
  const int values[48] = {145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 0,   145, 145, 145, 145,
                          145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 47,  47,  47,  47,  0,   0,
                          0,   48,  36,  45,  145, 145, 47,  0,   0,   145, 145, 140, 120, 140, 100, 72};
  for (int k = 0; k < 48; ++k) {
    EXPECT_EQ(plain.GetAt(k).m_nKind, k);
    EXPECT_EQ(plain.GetAt(k).m_nGroup, k + 1);
    EXPECT_EQ(plain.GetAt(k).m_nValue, values[k]) << k;
    EXPECT_EQ(plain.GetAt(k).m_nExtraA, -1);
  }
  CVogDoc doc;
  // Code 102 gets the same UK values for kinds 10 and 11 as code 3 does above.
  doc.m_nDesignCode = 102;
  doc.vSetCommonDouble(10, 38.5);
  CRDimensions uk;
  uk.vSetDefaults(&doc);
  EXPECT_EQ(uk.nGetValue(10), 72);
  EXPECT_EQ(uk.nGetValue(20), 72);
  EXPECT_EQ(uk.nGetValue(11), 60);
  // 38.5 rounds half up to 39. Kinds 33 and 39 take the timber thickness here, in place of the
  // plain 48 and 0.
  EXPECT_EQ(uk.nGetValue(33), 39);
  EXPECT_EQ(uk.nGetValue(39), 39);
  EXPECT_EQ(uk.nGetValue(35), 47);
  doc.m_nDesignCode = 104;
  CRDimensions no;
  no.vSetDefaults(&doc);
  EXPECT_EQ(no.nGetValue(33), 48);  // codes 2 and 104 keep their own
  EXPECT_EQ(no.nGetValue(35), 48);
}

// A damaged file may give the timber thickness any real: the dimensions
// taken from it stay at the ends of the integers, and a value that is no
// number gives 0.
TEST(DimensionRecords, ATimberThicknessBeyondTheIntegersIsHeldAtTheirEnds) {
  struct Case {
    double dThickness;
    int nExpected;
  };
  for (const Case c : {Case{44.5, 45}, Case{1e300, std::numeric_limits<int>::max()},
                       Case{-1e300, std::numeric_limits<int>::min()}, Case{std::nan(""), 0}}) {
    SCOPED_TRACE(c.dThickness);
    CVogDoc doc;
    // The code matters: under 104 kind 33 keeps its own 48 and the thickness would not reach it.
    doc.m_nDesignCode = 102;
    doc.vSetCommonDouble(10, c.dThickness);
    CRDimensions uk;
    uk.vSetDefaults(&doc);
    // The limits have to be applied before the conversion, since turning a double that does not
    // fit, or a NaN, into an int is undefined in C++.
    EXPECT_EQ(uk.nGetValue(33), c.nExpected);
  }
}

TEST(DimensionRecords, AssignCopiesAllButText3AndTheDefaultForm) {
  CRDimensions a;
  // Each member of a is moved off the value a new list has, so that b shows for each whether it
  // was copied. The third text and the default form keep b's own values.
  a.vSetText2(4, "four");
  a.GetAt(4).m_sText3 = "three";
  a.m_bTextFlag = 1;
  a.m_bActive = 0;
  a.vSetDefaultForm(false);
  CRDimensions b;
  b.vAssign(a);
  EXPECT_EQ(b.sGetText2(4), CString("four"));
  EXPECT_TRUE(b.sGetText3(4).IsEmpty());
  EXPECT_EQ(b.m_bTextFlag, 1);
  EXPECT_EQ(b.m_bActive, 0);
  EXPECT_TRUE(b.bIsDefaultForm());
}

}  // namespace
