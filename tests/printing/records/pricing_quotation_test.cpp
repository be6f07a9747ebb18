// Pricing tables and quotation records: stored forms written field by field,
// read at both sides of every gate and written back; the legacy entries of
// version 380 and the INI defaults of a new project.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "printing/records/pricing.h"
#include "printing/records/quotation.h"
#include "support/stored_cases.h"
#include "support/temp_folder.h"

namespace {

// Nine entries: entry i on when i is odd, value 10 * i + 0.5, category i;
// entry 8 as entry 3 when bEntry8AsEntry3.
void Table(CRStoredBytes& b, bool bEntry8AsEntry3 = false) {
  b.I32(9);
  for (int i = 0; i < 9; ++i) {
    // Entry 3 lends entry 8 only its switch and value, never its category: with the flag set,
    // entry 8 is stored as 1, 30.5, 8 instead of 0, 80.5, 8.
    const int nFrom = i == 8 && bEntry8AsEntry3 ? 3 : i;
    b.U8(nFrom % 2).F64(10.0 * nFrom + 0.5).U8(static_cast<unsigned>(i));
  }
}

// The category is expected to equal the index, so this suits only tables whose entries were
// stored, or left by default, in that order.
void ExpectEntry(const CRPricingTable& t, int i, bool bOn, double dValue) {
  SCOPED_TRACE(i);
  EXPECT_EQ(t.m_aEntries[i].bOn, bOn);
  EXPECT_DOUBLE_EQ(t.m_aEntries[i].dValue, dValue);
  EXPECT_EQ(t.m_aEntries[i].nType, i);
}

// A case gives its name, the stored version, a writer of the bytes, a maker of the empty record
// and the checks after reading. The trailing false stands where a write cannot give the same bytes
// back, as with eleven stored entries read into a table that keeps nine.
const CRStoredCase kCases[] = {
    {"pricing 466", 466, [](CRStoredBytes& b) { Table(b); }, [] { return new CRPricingTable; },
     [](CObject& o) {
       auto& t = StoredAs<CRPricingTable>(o);
       // Switch and value change from entry to entry, so an entry read one place off shows up:
       // entry 2 is off with 20.5, entry 3 on with 30.5.
       for (int i = 0; i < 9; ++i) ExpectEntry(t, i, i % 2 == 1, 10.0 * i + 0.5);
     }},
    {"pricing 432: entry 8 of its own", 432, [](CRStoredBytes& b) { Table(b); }, [] { return new CRPricingTable; },
     [](CObject& o) { ExpectEntry(StoredAs<CRPricingTable>(o), 8, false, 80.5); }},
    {"pricing 431: entry 8 takes entry 3's", 431, [](CRStoredBytes& b) { Table(b, true); },
     [] { return new CRPricingTable; }, [](CObject& o) { ExpectEntry(StoredAs<CRPricingTable>(o), 8, true, 30.5); }},
    {"pricing 466: further entries are dropped", 466,
     [](CRStoredBytes& b) {
       b.I32(11);
       // Entries 9 and 10 are the surplus. Entry 8 must still hold 8 afterwards, which shows that
       // neither of them was written over it.
       for (int i = 0; i < 11; ++i) b.U8(1).F64(i).U8(static_cast<unsigned>(i));
     },
     [] { return new CRPricingTable; }, [](CObject& o) { ExpectEntry(StoredAs<CRPricingTable>(o), 8, true, 8); },
     false},
    {"quotation roof line 466", 466,
     [](CRStoredBytes& b) { b.U16(15).Text("Hip tiles").Text("*1.1").Text("").F64(12.5).F64(0.3).F64(45).F64(8); },
     [] { return new CRQuoRoof; },
     [](CObject& o) {
       auto& q = StoredAs<CRQuoRoof>(o);
       EXPECT_EQ(q.m_nType, 15);
       EXPECT_EQ(q.sGetName(), "Hip tiles");
       // The quantity is a text and comes back as typed, with its leading sign; it is not turned
       // into a number on reading.
       EXPECT_EQ(q.sGetQuantityText(), "*1.1");
       EXPECT_DOUBLE_EQ(q.m_dUnitPrice, 12.5);
       EXPECT_DOUBLE_EQ(q.m_dUnitTime, 0.3);
       EXPECT_DOUBLE_EQ(q.m_dHourRate, 45);
       EXPECT_DOUBLE_EQ(q.m_dProfitPct, 8);
     }},
    {"quotation roof line 240: an own item without mark-up", 240,
     [](CRStoredBytes& b) { b.U16(0xFFFF).Text("Crane").Text("2").Text("h").F64(90).F64(0).F64(0); },
     [] { return new CRQuoRoof; },
     [](CObject& o) {
       auto& q = StoredAs<CRQuoRoof>(o);
       // The stored 0xFFFF is taken as a signed 16-bit number, which gives -1, the type of an own
       // item.
       EXPECT_EQ(q.m_nType, -1);
       // A type of -1 cannot serve as an index itself, so nGetTypeIndex answers 18 for it.
       EXPECT_EQ(q.nGetTypeIndex(), 18);
       EXPECT_EQ(q.m_sUnit, "h");
       // The form of version 240 ends after three doubles, so the mark-up stays 0. From 241 a
       // fourth double carries it, as the next case shows.
       EXPECT_DOUBLE_EQ(q.m_dProfitPct, 0);
     }},
    {"quotation roof line 241: the mark-up", 241,
     [](CRStoredBytes& b) { b.U16(3).Text("").Text("").Text("").F64(0).F64(0).F64(0).F64(12); },
     [] { return new CRQuoRoof; }, [](CObject& o) { EXPECT_DOUBLE_EQ(StoredAs<CRQuoRoof>(o).m_dProfitPct, 12); }},
    {"quotation truss 466", 466,
     [](CRStoredBytes& b) { b.Text("T7").F64(1).F64(2).F64(3).F64(9).F64(4).F64(5).F64(6).F64(7).F64(10).F64(11); },
     [] { return new CRQuoTruss; },
     [](CObject& o) {
       auto& q = StoredAs<CRQuoTruss>(o);
       EXPECT_EQ(q.m_sMark, "T7");
       EXPECT_DOUBLE_EQ(q.m_dTimber, 1);
       EXPECT_DOUBLE_EQ(q.m_dPlate, 2);
       EXPECT_DOUBLE_EQ(q.m_dTreat, 3);
       // The total is stored between the treatment and the press set-up time. Its 9 breaks the run
       // 1, 2, 3, 4 on purpose, so a total read in another place gives wrong values here and in
       // the fields after it.
       EXPECT_DOUBLE_EQ(q.m_dTotal, 9);
       EXPECT_DOUBLE_EQ(q.m_dPressSetup, 4);
       EXPECT_DOUBLE_EQ(q.m_dCutTime, 7);
       EXPECT_DOUBLE_EQ(q.m_dArea, 10);
       EXPECT_DOUBLE_EQ(q.m_dOpeningArea, 11);
     }},
    {"quotation truss 439: no areas", 439,
     [](CRStoredBytes& b) { b.Text("T7").F64(1).F64(2).F64(3).F64(9).F64(4).F64(5).F64(6).F64(7); },
     [] { return new CRQuoTruss; },
     [](CObject& o) {
       EXPECT_DOUBLE_EQ(StoredAs<CRQuoTruss>(o).m_dCutTime, 7);
       EXPECT_DOUBLE_EQ(StoredAs<CRQuoTruss>(o).m_dArea, 0);
     }},
    {"quotation truss 427: no times", 427, [](CRStoredBytes& b) { b.Text("T7").F64(1).F64(2).F64(3).F64(9); },
     [] { return new CRQuoTruss; },
     [](CObject& o) {
       EXPECT_DOUBLE_EQ(StoredAs<CRQuoTruss>(o).m_dTotal, 9);
       EXPECT_DOUBLE_EQ(StoredAs<CRQuoTruss>(o).m_dPressSetup, 0);
     }},
    {"quotation truss 219: no treatment; the total follows the plate", 219,
     [](CRStoredBytes& b) { b.Text("T7").F64(1).F64(2).F64(9); }, [] { return new CRQuoTruss; },
     [](CObject& o) {
       // Only three doubles are stored here: 1, 2 and 9. A reader that still expected the
       // treatment would put the 9 there and run out of data at the total.
       EXPECT_DOUBLE_EQ(StoredAs<CRQuoTruss>(o).m_dTreat, 0);
       EXPECT_DOUBLE_EQ(StoredAs<CRQuoTruss>(o).m_dTotal, 9);
     }},
};

TEST(PricingQuotationTest, StoredFormsReadAndWriteBack) {
  CVogDoc doc;
  // The same table feeds the truncation test below, so a case added to kCases is run by both.
  for (const CRStoredCase& c : kCases) vRunStoredCase(c, doc);
}

TEST(PricingQuotationTest, ATruncatedRecordFailsToRead) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) vExpectTruncationsFail(c, doc);
}

TEST(PricingQuotationTest, AnOlderVersionWritesEntry8AsItReads) {
  CRPricingTable t;
  // Entries 3 and 8 differ in both switch and value, so the bytes show which of the two was
  // written in place 8.
  t.m_aEntries[3] = CRPricing(true, 7, 3);
  t.m_aEntries[8] = CRPricing(false, 99, 8);
  CVogDoc doc;
  // The document's version selects the stored form for writing as well as for reading; 380 lies
  // below 432, where entry 8 gets its own values.
  doc.m_nVerToLoad = 380;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    t.Serialize(ar);
    // Closing the archive flushes what it has buffered; the bytes are taken from the file only
    // after that.
    ar.Close();
  }
  CRStoredBytes expected(380);
  expected.I32(9);
  for (int i = 0; i < 9; ++i) {
    // Place 8 is expected as 1, 7, 8: switch and value of entry 3, but its own category. Entries
    // the test never set must carry their index as category too.
    const CRPricing& e = t.m_aEntries[i == 8 ? 3 : i];
    expected.U8(e.bOn ? 1 : 0).F64(e.dValue).U8(static_cast<unsigned>(i));
  }
  EXPECT_EQ(file.Detach(), expected.Bytes());
  EXPECT_DOUBLE_EQ(t.m_aEntries[8].dValue, 99) << "the table itself is not changed";
}

// The owner of the legacy entries records what it is handed.
class CRecordingOwner : public CRPricingLegacyOwner {
 public:
  // Entries are kept by index, so the size of the map counts different indexes, and an index
  // handed over twice counts once.
  void vTakeLegacyEntry(int nIndex, const CRPricing& entry) override { m_entries[nIndex] = entry.dValue; }
  std::map<int, double> m_entries;
};

TEST(PricingQuotationTest, Version380HandsLegacyEntriesToTheirOwners) {
  for (const int nCount : {14, 22, 13}) {
    SCOPED_TRACE(nCount);
    CRStoredBytes b(380);
    b.I32(nCount);
    // The value tells the stored position, 100 for the first and 121 for the last of 22. The
    // category wraps after nine entries, so position 9 carries category 0.
    for (int i = 0; i < nCount; ++i) b.U8(1).F64(100 + i).U8(static_cast<unsigned>(i % 9));
    CRecordingOwner first;
    CRecordingOwner second;
    CRPricingTable t;
    // The owners must be linked before Serialize, because the entries are handed over while the
    // table is being read.
    t.vSetLinks(&first, &second);
    CVogDoc doc;
    doc.m_nVerToLoad = 380;
    CMemFile file(b.Bytes());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    t.Serialize(ar);
    // The surplus entries must be consumed for each count, even for 13 where no owner gets them;
    // otherwise whatever follows the table in an archive would be read from the wrong place.
    EXPECT_EQ(ar.GetRemaining(), 0u);
    if (nCount == 13) {
      EXPECT_TRUE(first.m_entries.empty()) << "not a legacy count";
      EXPECT_DOUBLE_EQ(t.m_aEntries[7].dValue, 107);
      continue;
    }
    EXPECT_DOUBLE_EQ(t.m_aEntries[7].dValue, 107);
    // The 108 stored in place 8 does not reach the table: it goes to the first owner under index
    // 8, while the table's entry 8 copies the 103 of entry 3.
    EXPECT_DOUBLE_EQ(t.m_aEntries[8].dValue, 103) << "entry 8 as entry 3 (before 432)";
    // Indexes 8 to 14 are the first owner's, 15 to 21 the second's.
    EXPECT_EQ(first.m_entries.size(), nCount == 22 ? 7u : 6u);
    // Looking up a missing index in a map inserts it, so the size has to be checked before these
    // lines.
    EXPECT_DOUBLE_EQ(first.m_entries[8], 108);
    EXPECT_DOUBLE_EQ(first.m_entries[13], 113);
    EXPECT_EQ(second.m_entries.size(), nCount == 22 ? 7u : 0u);
    if (nCount == 22) {
      EXPECT_DOUBLE_EQ(second.m_entries[21], 121);
    }
  }
}

TEST(PricingQuotationTest, DefaultsFromTheProgramIni) {
  CTempFolder folder;
  const CString sIni((folder / "prog.ini").c_str());
  // The key is the index of the entry and the text its switch and value, in exactly two pieces.
  bWriteIniString("PricingDefaults", "3", "1,12.5", sIni);
  bWriteIniString("PricingDefaults", "4", "1", sIni);
  bWriteIniString("PricingDefaults", "5", "1,2,3", sIni);
  bWriteIniString("PricingDefaults", "7", "0,4", sIni);
  CRPricingTable t;
  t.vReadDefaults(sIni);
  ExpectEntry(t, 3, true, 12.5);
  // A text of one piece or of three is refused as a whole: its leading 1 does not switch the entry
  // on.
  ExpectEntry(t, 4, false, 0);
  ExpectEntry(t, 5, false, 0);
  // A switch of 0 does not discard the value, so the 4 is there once the entry is switched on.
  ExpectEntry(t, 7, false, 4);
  ExpectEntry(t, 0, false, 0);
  // The INI has no line for entry 8, so its price code and key do not depend on the defaults read.
  EXPECT_EQ(t.m_aEntries[8].nGetPriceCode(), 250);
  EXPECT_EQ(t.m_aEntries[7].sGetKey(), "Discount");
  EXPECT_EQ(t.m_aEntries[8].sGetKey(), "General");
}

TEST(PricingQuotationTest, AMarkHasOneTrussRecordWhateverItsCase) {
  CRQuoTrussAr records;
  auto p = std::make_unique<CRQuoTruss>("T1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  records.Add(p.get());
  EXPECT_EQ(records.pFind("t1"), p.get());
  EXPECT_EQ(records.pFind("T2"), nullptr);
  // The constructor takes the total as its last number and the area as the eighth, unlike the
  // stored form, where the total comes fourth.
  EXPECT_DOUBLE_EQ(p->m_dTotal, 10);
  EXPECT_DOUBLE_EQ(p->m_dArea, 8);
  // The array holds a plain pointer to a record that p owns. Locals are destroyed in reverse
  // order, p before records, so the array is emptied first and never holds a pointer to a deleted
  // record.
  records.RemoveAll();
}

}  // namespace
