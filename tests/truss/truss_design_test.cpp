// The design records' setters and tolerances, reading the design data back,
// trusses taking the project defaults, suffix numbers, the design-file reader's
// number checks, ladders read from damaged files and spaced along the roof,
// and truss ends tied to roof-surface lines.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/string_ids.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/kbi_file.h"
#include "truss/ladder.h"
#include "truss/truss_loads.h"
#include "truss/truss_roof_links.h"
#include "truss_fixture.h"
#include "util/log.h"

namespace trusstest {
namespace {

// ---------------------------------------------------------------- stand-in design records

// The record lists of a truss as the loads library will hold them: records of
// a kind, each with the fields the setters reach. Keyed by the record object.
struct FakeRecord {
  // Several records of one list may share this number, and the setters address records by it
  // alone.
  int nKind;
  // Indexed by ERTrussRecordField cast to a number, so a field used here must stay below 9. A new
  // record holds 0 in each place.
  std::array<double, 9> fields{};
};
// One map serves the whole test program. Looking up an unknown object adds an empty list for it,
// so an absent key reads as "no records" and is no error.
std::map<const CObject*, std::vector<FakeRecord>>& Records() {
  static std::map<const CObject*, std::vector<FakeRecord>> records;
  return records;
}
// Answers from the first record of the kind and leaves d as it was when there is none. The
// setters' old value is therefore the first record's, whatever the later ones hold.
bool bGetField(const CObject& list, int nField, int nKind, double& d) {
  for (const FakeRecord& r : Records()[&list])
    if (r.nKind == nKind) {
      d = r.fields[static_cast<size_t>(nField)];
      return true;
    }
  return false;
}
// Writes to each record of the kind, unlike bGetField, which stops at the first. A kind that is
// not in the list is skipped and no record is made for it.
void vSetField(CObject& list, int nField, int nKind, double d) {
  for (FakeRecord& r : Records()[&list])
    if (r.nKind == nKind) r.fields[static_cast<size_t>(nField)] = d;
}
// Has to be set to 0 before the call under test, since it counts over the whole program run.
int g_nExchangeReads = 0;

class CRecordLoads : public CTestTrussRecords {
 public:
  bool bGetRecordField(const CObject& list, int nField, int nKind, double& d) override {
    return bGetField(list, nField, nKind, d);
  }
  void vSetRecordField(CObject& list, int nField, int nKind, double d) override { vSetField(list, nField, nKind, d); }
};
// A read is only counted and changes nothing in the truss, so records given before vReadKbi are
// still there after it.
class CCountingExchange : public CTestTrussExchange {
 public:
  void vReadExchange(CRTruss&, int) override { ++g_nExchangeReads; }
};

class DesignRecordsTest : public TrussTest {
 protected:
  DesignRecordsTest() : m_loadsScope(&m_loads), m_exchangeScope(&m_exchange) {
    Records().clear();
    g_nExchangeReads = 0;
    // Exchange files are looked for in the project folder under the truss's mark, so a test writes
    // "R1.kbi" to the temporary folder to give truss R1 its file.
    Doc().m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
  }
  // The keys are bare addresses. A list left behind could be found by a record object of a later
  // test that happens to get the same address.
  ~DesignRecordsTest() override { Records().clear(); }

  CRecordLoads m_loads;
  CCountingExchange m_exchange;
  TRServiceScope<CRTrussRecordServices> m_loadsScope;
  TRServiceScope<CRTrussExchangeServices> m_exchangeScope;
  // Two records of kind 1 (the first with every field 10) and one of kind 0.
  void vGiveRecords(CRTruss& t) {
    // All four slots get the same three records, so a case can test a setter of whichever slot
    // with the same old value.
    for (CRRecordSlot* slot : {&t.m_DeadLoad, &t.m_LiveLoad, &t.m_Bracing, &t.m_Dimensions}) {
      FakeRecord first{1, {}};
      first.fields.fill(10);
      // Assigned, not appended: a slot object at an address used by an earlier truss starts again
      // from these three records.
      Records()[slot->pGet()] = {first, FakeRecord{1, {}}, FakeRecord{0, {}}};
    }
  }
  // Looks up the object the slot holds at this moment. Once a slot has renewed its object, this
  // gives an empty list.
  std::vector<FakeRecord>& Of(const CRRecordSlot& slot) { return Records()[slot.pGet()]; }

  CTempFolder m_folder;
};

// The numbered keys of an exchange file follow the catalogue's format when
// it holds one "%d" and nothing else to format; else the design program's own.
TEST(KbiKeys, NumberedKeysFollowASafeCatalogueFormat) {
  // The "Web_" fallbacks differ from the catalogue's formats, so the key shows which of the two
  // was used: with 69205 and n = 3 the fallback "Web_%d" gives "Web_3".
  const struct {
    UINT nId;
    const char* pszFallback;
    int n;
    const char* pszKey;
  } cases[] = {
      {IDS_KBI_MEMBER_KEY_FORMAT, "Member_%d", 1, "Member_1"},
      {IDS_KBI_MEMBER_KEY_FORMAT, "Member_%d", 1234, "Member_1234"},
      {IDS_KBI_PLATE_KEY_FORMAT, "Plate_%d", 7, "Plate_7"},
      {69205, "Web_%d", 3, "Web_3"},             // "Truss %s": not a key format
      {999999, "Web_%d_end", 12, "Web_12_end"},  // no such text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CRKbiNumberedKeys(c.nId, c.pszFallback).sKey(c.n), CString(c.pszKey)) << c.nId << " " << c.n;
  }
  EXPECT_EQ(sKbiMemberKey(12), CString("Member_12"));
  EXPECT_EQ(sKbiPlateKey(3), CString("Plate_3"));
}

// A setter compares the new value with the first record's, writes it in any case, and puts the
// design status back to 1 only when the difference is large enough. A dead load going from 10 to
// 10.05 is stored and the status stays 3; 10.2 is stored and the status becomes 1. Live-load
// factors are held tighter, as 10.02 already resets, and for the integer fields a change of 1 is
// enough.
TEST_F(DesignRecordsTest, SettersChangeEveryRecordOfTheKindAndResetOnlyBeyondTheTolerance) {
  using F = ERTrussRecordField;
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. Those for integer fields
    // cast the value themselves, so one table serves both kinds of setter.
    void (*set)(CRTruss&, double);
    // A pointer to the member, so the loop can look in the very list that the setter had to
    // change.
    CRRecordSlot CRTruss::*slot;
    F field;
    double value;  // the first record's old value is 10
    bool resets;
  };
  const Case cases[] = {
      {"dead load by 0.05", [](CRTruss& t, double d) { t.vSetDeadLoad(1, d); }, &CRTruss::m_DeadLoad, F::kDeadLoadValue,
       10.05, false},
      {"dead load by 0.2", [](CRTruss& t, double d) { t.vSetDeadLoad(1, d); }, &CRTruss::m_DeadLoad, F::kDeadLoadValue,
       10.2, true},
      {"dead-load factor by 0.2", [](CRTruss& t, double d) { t.vSetDeadLoadFactor(1, d); }, &CRTruss::m_DeadLoad,
       F::kDeadLoadFactor, 10.2, true},
      {"live load by 0.05", [](CRTruss& t, double d) { t.vSetLiveLoad(1, d); }, &CRTruss::m_LiveLoad, F::kLiveLoadValue,
       9.95, false},
      {"live-load factor by 0.005", [](CRTruss& t, double d) { t.vSetLiveLoadFactor(1, d); }, &CRTruss::m_LiveLoad,
       F::kLiveLoadFactor, 10.005, false},
      {"live-load factor by 0.02", [](CRTruss& t, double d) { t.vSetLiveLoadFactor(1, d); }, &CRTruss::m_LiveLoad,
       F::kLiveLoadFactor, 10.02, true},
      {"bracing value the same", [](CRTruss& t, double d) { t.vSetBracingValue(1, static_cast<int>(d)); },
       &CRTruss::m_Bracing, F::kBracingValue, 10, false},
      {"bracing value by 1", [](CRTruss& t, double d) { t.vSetBracingValue(1, static_cast<int>(d)); },
       &CRTruss::m_Bracing, F::kBracingValue, 11, true},
      {"bracing real by 0.05", [](CRTruss& t, double d) { t.vSetBracingReal(1, d); }, &CRTruss::m_Bracing,
       F::kBracingReal, 10.05, false},
      {"dimension by 1", [](CRTruss& t, double d) { t.vSetDimension(1, static_cast<int>(d)); }, &CRTruss::m_Dimensions,
       F::kDimensionValue, 9, true},
      {"dimension integer 1 by 1", [](CRTruss& t, double d) { t.vSetDimensionInt1(1, static_cast<int>(d)); },
       &CRTruss::m_Dimensions, F::kDimensionInt1, 11, true},
      {"dimension integer 2 the same", [](CRTruss& t, double d) { t.vSetDimensionInt2(1, static_cast<int>(d)); },
       &CRTruss::m_Dimensions, F::kDimensionInt2, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRTruss t(&Doc(), CRTrussKind(0, 0));
    vGiveRecords(t);
    // Any status other than 1 would do here; it has to differ from the value a reset leaves.
    t.m_nDesignStatus = 3;
    c.set(t, c.value);
    EXPECT_EQ(t.m_nDesignStatus, c.resets ? 1 : 3);
    const std::vector<FakeRecord>& records = Of(t.*c.slot);
    const auto i = static_cast<size_t>(c.field);
    EXPECT_DOUBLE_EQ(records[0].fields[i], c.value) << "every record of the kind";
    // The second record started at 0, not 10, so it shows that the write reaches past the first
    // match.
    EXPECT_DOUBLE_EQ(records[1].fields[i], c.value) << "every record of the kind";
    EXPECT_DOUBLE_EQ(records[2].fields[i], 0) << "other kinds untouched";
  }
}

// With no record of kind 7 there is no old value to compare with, so even 99 neither resets the
// status nor adds a record.
TEST_F(DesignRecordsTest, AKindWithoutRecordsChangesNothing) {
  CRTruss t(&Doc(), CRTrussKind(0, 0));
  vGiveRecords(t);
  t.m_nDesignStatus = 3;
  t.vSetDeadLoad(7, 99);
  t.vSetDimension(7, 99);
  EXPECT_EQ(t.m_nDesignStatus, 3);
  for (const FakeRecord& r : Of(t.m_DeadLoad)) EXPECT_NE(r.fields[0], 99);
}

// An exchange file that exists is read whatever the status is. Without one, the data is dropped
// only if the status says the truss was designed, and the onlyWithFile switch returns before that
// can happen.
TEST_F(DesignRecordsTest, ReadingBackKeepsClearsOrReadsTheDesignData) {
  struct Case {
    const char* name;
    bool data, file, onlyWithFile;
    short status;
    bool read, cleared;
  };
  const Case cases[] = {
      {"designed, file there: read", true, true, false, 2, true, false},
      {"data only, file there: read", true, true, false, 0, true, false},
      {"designed, file gone: cleared", true, false, false, 2, false, true},
      {"data, file gone, no status: kept", true, false, false, 0, false, false},
      {"status, no data, file gone: kept", false, false, false, 2, false, false},
      {"only with a file, none: untouched", true, false, true, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the mark R1 and so the same file name; the file of the case before must go.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(m_folder.Path() / "R1.kbi");
    if (c.file) m_folder.Write("R1.kbi", "[Result]\nStatus=1\n");
    CRTruss* t = Add(0, 0, "R1");
    if (c.data) vGiveRecords(*t);
    t->m_nDesignStatus = c.status;
    g_nExchangeReads = 0;
    t->vReadKbi(&Doc(), c.onlyWithFile, 0);
    EXPECT_EQ(g_nExchangeReads, c.read ? 1 : 0);
    // Emptying renews the record objects: the stand-in lists are not found any more.
    EXPECT_EQ(t->bHasDesignData(), c.data && !c.cleared);
  }
}

// A missing key and a value that is not a number both count as 0 and give status 1. Only a missing
// file gives 0, so "file without a result" and "no file" stay apart.
TEST_F(DesignRecordsTest, TheDesignStatusIsTheFileValuePlusOneAndZeroWithoutAFile) {
  struct Case {
    const char* name;
    const char* file;  // null: no exchange file
    short status;
  };
  const Case cases[] = {
      {"no file", nullptr, 0},
      {"file without the key", "[Truss]\nSpan=1\n", 1},
      {"key 0: no valid design", "[Result]\nStatus=0\n", 1},
      {"key 1: designed", "[Result]\nStatus=1\n", 2},
      {"key 2: designed with failures", "[Result]\nStatus=2\n", 3},
      {"key not a number", "[Result]\nStatus=x\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(m_folder.Path() / "S1.kbi");
    if (c.file) m_folder.Write("S1.kbi", c.file);
    CRTruss* t = Add(0, 0, "S1");
    // 7 is none of the expected results, so a status that was not written would show, also in the
    // case without a file.
    t->m_nDesignStatus = 7;
    EXPECT_EQ(t->iReadDesignStatus(&Doc()), c.file ? 0 : 1) << "0 with an exchange file, 1 without";
    EXPECT_EQ(t->m_nDesignStatus, c.status);
  }
}

// Project values 64 and 65 become the inside wind values 0 and 1. Either design data in memory or
// an exchange file on disk is enough to keep a truss's own values.
TEST_F(DesignRecordsTest, TrussesWithoutDesignDataTakeTheProjectDefaults) {
  Doc().vSetCommonDouble(64, 0.35);
  Doc().vSetCommonDouble(65, -0.2);
  CRTruss* bare = Add(0, 0, "B1");
  CRTruss* designed = Add(0, 0, "B2");
  vGiveRecords(*designed);
  CRTruss* withFile = Add(0, 0, "B3");
  m_folder.Write("B3.kbi", "[Result]\nStatus=1\n");
  for (CRTruss* t : {bare, designed, withFile}) {
    // A marker that differs from both project values: where 9 is still found, the refresh left the
    // truss alone.
    t->m_dInsideWind[0] = 9;
    t->m_nDesignStatus = 5;
  }
  // Cleared after the set-up, so that the flag at the end can only come from the refresh.
  Doc().SetModifiedFlag(false);
  CRTruss::vRefreshFromDoc(Trusses(), &Doc());
  EXPECT_DOUBLE_EQ(bare->m_dInsideWind[0], 0.35);
  EXPECT_DOUBLE_EQ(bare->m_dInsideWind[1], -0.2);
  EXPECT_EQ(bare->m_nDesignStatus, 0) << "no exchange file: no status";
  EXPECT_DOUBLE_EQ(designed->m_dInsideWind[0], 9);
  EXPECT_DOUBLE_EQ(withFile->m_dInsideWind[0], 9);
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(TrussTest, SuffixNumbersReportOnlyARenumberedDesignedTruss) {
  struct Case {
    int stored, next;
    short status;
    int regen;
    bool report;
  };
  // The first case meets all the conditions: an old number that is not 0, a different new one, a
  // design status and a regen value that are not 0. Each further case breaks just one of them, and
  // the report stays away.
  for (const Case& c : {Case{2, 3, 2, 1, true}, Case{0, 3, 2, 1, false}, Case{3, 3, 2, 1, false},
                        Case{2, 3, 0, 1, false}, Case{2, 3, 2, 0, false}}) {
    CRTruss t(&Doc(), CRTrussKind(0, 0));
    t.m_nSuffixNo = c.stored;
    t.m_nDesignStatus = c.status;
    t.pGetLoads()->m_nRegen = c.regen;
    EXPECT_EQ(t.bSetSuffixNo(c.next), c.report) << c.stored << " " << c.next << " " << c.status << " " << c.regen;
    // The new number is stored whether or not the change is reported.
    EXPECT_EQ(t.m_nSuffixNo, c.next);
  }
}

// ---------------------------------------------------------------- the design-file reader

TEST(KbiFileTest, NumbersAreCheckedWhole) {
  struct Case {
    const char* text;
    bool isInt, isReal;
  };
  // The whole text must be a number, with blanks around it allowed: " -7 " passes and "3x" does
  // not. 99999999999 is too large for a 32-bit int but fits a double. "1e999" overflows a double
  // and is refused like "nan" and "inf", so no value that is not finite gets through.
  for (const Case& c :
       {Case{"12", true, true}, Case{" -7 ", true, true}, Case{"2.5", false, true}, Case{"1e3", false, true},
        Case{"two", false, false}, Case{"3x", false, false}, Case{"99999999999", false, true},
        Case{"nan", false, false}, Case{"inf", false, false}, Case{"1e999", false, false}, Case{"", false, false}}) {
    int n = 0;
    double d = 0;
    EXPECT_EQ(bParseKbiInt(c.text, n), c.isInt) << c.text;
    EXPECT_EQ(bParseKbiReal(c.text, d), c.isReal) << c.text;
  }
}

// Three outcomes are kept apart: a damaged value returns false and leaves the output alone, a
// missing key returns true with the default, and a missing file returns false.
TEST(KbiFileTest, ReadersKeepTheValueOfADamagedKeyAndCutLongTexts) {
  CTempFolder folder;
  const std::string path =
      folder.Write("k.kbi", "[Truss]\nSpan=" + std::string(200, 'x') + "\nBad=1,5\n[Price]\nWeight=abc\n");
  const CRKbiFile kbi(CString(path.c_str()));
  EXPECT_EQ(kbi.sReadText("Truss", "Span", 80).GetLength(), 80);
  // 4 differs from the default 0 passed below, so it shows that a damaged key gives neither the
  // default nor part of the number: "1,5" is not read as 1.
  int n = 4;
  EXPECT_FALSE(kbi.bReadInt("Truss", "Bad", 0, n));
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(kbi.bReadInt("Truss", "Missing", 6, n));
  EXPECT_EQ(n, 6);
  double d = 1.5;
  EXPECT_FALSE(kbi.bReadReal("Price", "Weight", 0, d));
  EXPECT_EQ(d, 1.5);
  const CRKbiFile gone(CString((folder / "gone.kbi").c_str()));
  EXPECT_FALSE(gone.bReadInt("Truss", "Span", 0, n));
  EXPECT_TRUE(gone.sReadText("Truss", "Span", 80).IsEmpty());
}

// An entry counts as a whole or not at all. In "Dim=2, x, 400" the 2 is readable by itself, yet
// the number of rafters stays 1, because the width after it is no number.
TEST(LadderReadTest, DamagedEntriesLeaveTheLadderAsItWas) {
  CTempFolder folder;
  for (const char* text : {"[Ladder]\nDim=2, x, 400\n", "[Ladder]\nDim=2,45,\n", "[Ladder]\nFollow=yes\nHorTC=z\n",
                           "[Lad", "\xff\xfe\x00\x01"}) {
    const std::string path = folder.Write("L.kbi", text);
    // A new ladder for each text, so the values below are those of the constructor: 45 as passed
    // in, the others its defaults.
    CRLadder ladder(45);
    ladder.vRead(CString(path.c_str()), CString());
    EXPECT_EQ(ladder.m_nRafters, 1) << text;
    EXPECT_EQ(ladder.m_dWidth, 45) << text;
    EXPECT_EQ(ladder.m_dNoggCtrs, 600) << text;
    EXPECT_EQ(ladder.m_bFollow, 0) << text;
    EXPECT_EQ(ladder.m_bHorTC, 1) << text;
  }
}

// ---------------------------------------------------------------- roofs under trusses

// A 10 x 8 m plane with a surface on its first side, pitched at the angle.
CRRoofPlane* AddRoof(CVogDoc& doc, double dPitch) {
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
  // The remainder closes the outline: side 3 runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);
  // The sides must be in place first, as the surface is put on one of them.
  pPlane->pAddSurface(pPlane->pGetLineAt(0), dPitch);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  return pPlane;
}

// The 600 is measured up the slope, so in plan it shrinks by the cosine of the pitch: 600 x cos 60
// = 300. Where no roof lies over the point the factor is left out.
TEST_F(TrussTest, LadderNogginsAreSpacedAlongTheRoof) {
  CRLadder ladder(45);
  EXPECT_DOUBLE_EQ(ladder.dGetPlanSpacing(&Doc(), CGPoint(5000, 3000)), 600) << "no roof: spacing in plan";
  AddRoof(Doc(), 60);
  EXPECT_NEAR(ladder.dGetPlanSpacing(&Doc(), CGPoint(5000, 3000)), 300, 1e-9);
  EXPECT_DOUBLE_EQ(ladder.dGetPlanSpacing(&Doc(), CGPoint(50000, 3000)), 600) << "outside the roof";
  EXPECT_DOUBLE_EQ(ladder.dGetPlanSpacing(nullptr, CGPoint(5000, 3000)), 600) << "no project: spacing in plan";
}

class RoofLinkTest : public TrussTest {
 protected:
  // A truss whose end 0 sits on the start of the surface's first line.
  CRTruss* LinkedTruss(CRRoofSurfaceLine*& pLine) {
    CRRoofPlane* pPlane = AddRoof(Doc(), 30);
    CRRoofSurface* pSurface = pPlane->pGetSurface(0);
    pLine = pSurface->pGetLine(1);
    CRTruss* t = Add(0, 0, "L", pLine->pntGetStart(), pLine->pntGetStart() + CGPoint(0, 3000));
    t->m_nLinkUsed[0] = 1;
    t->vLinkEnd(0, pLine, 101);
    // The tie is held at both ends: vLinkEnd gives the truss its line, and this call gives the
    // line its truss. The line needs its list to free the trusses when the roof is deleted.
    vAddTrussToRoofLine(*pLine, *t);
    return t;
  }
};

TEST_F(RoofLinkTest, ALinkToARoofLineSurvivesSavingAndLoading) {
  CRRoofSurfaceLine* pLine = nullptr;
  LinkedTruss(pLine);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    Doc().Serialize(ar);
    // Closing writes out what the archive still buffers, so it has to come before the bytes are
    // taken from the file.
    ar.Close();
  }
  CVogDoc loaded;
  {
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
  }
  ASSERT_EQ(loaded.pGetTrussAr()->GetSize(), 1);
  CRTruss* t = loaded.pGetTrussAr()->pGetTruss(0);
  auto* pLoadedLine = dynamic_cast<CRRoofSurfaceLine*>(t->m_pLink[0]);
  ASSERT_NE(pLoadedLine, nullptr);
  EXPECT_EQ(t->m_nLinkType[0], 101);
  // The loaded line is a new object, so it is compared by its place and not by its address.
  EXPECT_TRUE(pLoadedLine->pntGetStart().bSame2D(pLine->pntGetStart()));
  EXPECT_GE(pLoadedLine->rGetTrusses().Find(t), 0) << "the line knows its truss again";
  EXPECT_EQ(t->m_pLink[1], nullptr);
}

TEST_F(RoofLinkTest, ACopyIsFreedWithTheOriginalWhenTheRoofGoes) {
  CRRoofSurfaceLine* pLine = nullptr;
  CRTruss* t = LinkedTruss(pLine);
  // The copy is not in the document's truss array. Only the line's own list can lead to it when
  // the roof goes, so copying must enter the copy there as well.
  auto copy = std::make_unique<CRTruss>(&Doc(), CRTrussKind(0, 0));
  t->vCopyTo(copy.get());
  EXPECT_EQ(copy->m_pLink[0], pLine);
  EXPECT_GE(pLine->rGetTrusses().Find(copy.get()), 0);
  CRRoofPlaneAr* pPlanes = Doc().pGetRoofPlaneAr();
  CRRoofPlane* pPlane = pPlanes->pGetAt(0);
  // Taken out before it is deleted, so the array does not keep a pointer to a plane that is gone.
  // RemoveAt itself deletes nothing.
  pPlanes->RemoveAt(0);
  delete pPlane;
  EXPECT_EQ(copy->m_pLink[0], nullptr) << "no pointer into a roof that is gone";
  EXPECT_EQ(t->m_pLink[0], nullptr);
}

TEST_F(RoofLinkTest, AnIndexOutsideTheRoofLeavesTheEndFree) {
  // Each row puts one of the three indices out of range, below 0 in the last, while the others are
  // 0. The roof has one plane with one surface, so each must be checked before it is used.
  const short bad[][3] = {{5, 0, 0}, {0, 9, 0}, {0, 0, 99}, {-1, 0, 0}};
  AddRoof(Doc(), 30);
  for (const auto& index : bad)
    EXPECT_EQ(pRoofLineOfIndex(Doc(), index), nullptr) << index[0] << "," << index[1] << "," << index[2];
}

TEST_F(RoofLinkTest, EitherSideGoingAwayUnties) {
  CRRoofSurfaceLine* pLine = nullptr;
  CRTruss* t = LinkedTruss(pLine);
  // The truss removed: the line forgets it, and the truss keeps no pointer into the roof.
  t->vRemove(&Doc());
  EXPECT_LT(pLine->rGetTrusses().Find(t), 0);
  EXPECT_EQ(t->m_pLink[0], nullptr);
  // Once removed, the truss no longer belongs to the document, and the test has to delete it.
  delete t;

  // This adds a second roof beside the first, and pLine now points into the new one. The loop
  // below therefore deletes two planes.
  CRTruss* u = LinkedTruss(pLine);
  // The roof deleted: the truss's end is freed.
  CRRoofPlaneAr* pPlanes = Doc().pGetRoofPlaneAr();
  // Always index 0, because the rest move down after each removal.
  while (pPlanes->GetSize() > 0) {
    CRRoofPlane* pPlane = pPlanes->pGetAt(0);
    pPlanes->RemoveAt(0);
    delete pPlane;
  }
  EXPECT_EQ(u->m_pLink[0], nullptr);
  EXPECT_EQ(u->m_nLinkUsed[0], 0);
}

TEST_F(RoofLinkTest, RaisingATrussApartFromItsRoofLetsGoOfTheSetHeight) {
  CRRoofSurfaceLine* pLine = nullptr;
  CRTruss* t = LinkedTruss(pLine);
  // Both ends are marked as set, so that losing the mark at the linked end alone can be seen.
  t->m_bHeightSet[0] = t->m_bHeightSet[1] = 1;
  CObArray moved;
  moved.Add(t);
  // The list holds the surface that the line belongs to, not the line itself; that is what tells
  // the truss its roof moves too.
  moved.Add(pLine->pGetSurface());
  t->vMoveHeight(100, &moved, FALSE);
  EXPECT_EQ(t->m_bHeightSet[0], 1) << "the roof moves along";
  moved.RemoveAt(1);
  t->vMoveHeight(100, &moved, FALSE);
  EXPECT_EQ(t->m_bHeightSet[0], 0) << "the roof stays behind";
  EXPECT_EQ(t->m_bHeightSet[1], 1) << "end 1 is free";
  // Letting go of the set height changes only the mark; both ends have still risen by the same
  // amount.
  EXPECT_DOUBLE_EQ(t->m_dHeight[1] - t->m_dHeight[0], 0);
}

// ---------------------------------------------------------------- small accessors

std::vector<const CObject*>& Dropped() {
  static std::vector<const CObject*> dropped;
  return dropped;
}
class CDroppingMarks : public CTestTrussMarks {
 public:
  void vGroupmarkDrop(CObject& groupmark, CRTruss&) override { Dropped().push_back(&groupmark); }
};

// Setting the same mark twice tells nobody. Changing from a to b tells a once, with the truss
// still known to it.
TEST_F(TrussTest, AnotherGroupmarkFirstDropsTheTruss) {
  CDroppingMarks marks;
  const TRServiceScope<CRTrussMarkServices> scope(&marks);
  Dropped().clear();
  CObArray a;
  CObArray b;
  {
    // The inner block ends the truss's life before the last check, so a call from its destructor
    // would be counted. The marks and the scope outlive it.
    CRTruss t(&Doc(), CRTrussKind(0, 0));
    t.vSetGroupmark(&a);
    t.vSetGroupmark(&a);
    EXPECT_TRUE(Dropped().empty());
    t.vSetGroupmark(&b);
    ASSERT_EQ(Dropped().size(), 1u);
    EXPECT_EQ(Dropped()[0], &a);
    t.vForgetGroupmark();
  }
  EXPECT_EQ(Dropped().size(), 1u) << "a forgotten mark is not told, not even when the truss goes";
}

TEST_F(TrussTest, TypeCodeTests) {
  struct Case {
    int code;
    bool atLeast100, of149To155, is160, is163;
  };
  // 151 is left out although 149 and 155 belong, so the middle test is not a plain range
  // comparison and must not be turned into one.
  for (const Case& c : {Case{99, false, false, false, false}, Case{149, true, true, false, false},
                        Case{151, true, false, false, false}, Case{155, true, true, false, false},
                        Case{160, true, false, true, false}, Case{163, true, false, false, true}}) {
    CRTruss t(&Doc(), CRTrussKind(0, 0));
    t.m_nTypeCode = c.code;
    EXPECT_EQ(t.bTypeCodeAtLeast100(), c.atLeast100) << c.code;
    EXPECT_EQ(t.bTypeCodeOf149To155(), c.of149To155) << c.code;
    EXPECT_EQ(t.bTypeCodeIs160(), c.is160) << c.code;
    EXPECT_EQ(t.bTypeCodeIs163(), c.is163) << c.code;
  }
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

// The listed trusses only supply the marks, A and B, and are not returned themselves. Mark B has
// no other truss and adds nothing.
TEST_F(TrussTest, OthersOfMarksLeaveOutEachListedTrussOnce) {
  CRTruss* a1 = Add(0, 0, "A");
  CRTruss* a2 = Add(0, 0, "A");
  CRTruss* b1 = Add(0, 0, "B");
  Add(0, 0, "a");  // another mark: case counts
  CObArray listed;
  listed.Add(a1);
  listed.Add(b1);
  CObArray out;
  CRTruss::vCollectOthersOfMarks(listed, out);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0], a2);
}

class CWallAndApex : public CTestTrussLoads {
 public:
  bool bNearestWallHeight(CVogDoc&, const CRTruss&, double& d) override {
    d = 2500;
    return true;
  }
  // Only the height in the apex point is filled in; the two further outputs stay as the caller set
  // them.
  bool bLoadLineApex(CVogDoc&, const CRTruss&, CGPoint& apex, double&, double&) override {
    apex = CGPoint(3000, 0, 1800);
    return true;
  }
};

TEST_F(TrussTest, HeightAboveTheWallNeedsAWallAndAnApex) {
  CRTruss* t = Add(0, 0, "H");
  t->m_dHeight[0] = 2600;
  t->m_dCeilHeight = 200;
  double d = -1;
  EXPECT_FALSE(t->bGetHeightAboveWall(d)) << "without walls and load lines";
  CWallAndApex loads;
  const TRServiceScope<CRTrussLoadServices> scope(&loads);
  EXPECT_TRUE(t->bGetHeightAboveWall(d));
  // The apex height counts from end 0 of the truss: 2600 + 1800 = 4400 for the top, less the
  // wall's 2500 and the ceiling's 200, gives 1700.
  EXPECT_DOUBLE_EQ(d, 2600 + 1800 - 2500 - 200);
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

class CLayer3Hidden : public CRTrussViewServices {
 public:
  bool bLayerHiddenInActiveView(CVogDoc&, int nLayer) override { return nLayer == 3; }
};

// The count is plies times quantity, here 2 x 5 = 10, and drops to 0 as a whole when the layer is
// hidden.
TEST_F(TrussTest, AnEntryOnAHiddenLayerCountsOnlyWhenAllAreAsked) {
  CRBasicTruss entry(&Doc(), CRTrussKind(0, 0));
  entry.m_nPlies = 2;
  entry.m_nQuantity = 5;
  entry.vSetLayer(3);
  EXPECT_EQ(entry.nGetVisibleCount(false), 10) << "without plan views every layer counts";
  CLayer3Hidden views;
  const TRServiceScope<CRTrussViewServices> scope(&views);
  EXPECT_EQ(entry.nGetVisibleCount(false), 0);
  EXPECT_EQ(entry.nGetVisibleCount(true), 10);
  entry.vSetLayer(4);
  EXPECT_EQ(entry.nGetVisibleCount(false), 10);
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

// A metal-work record of three items.
CObArray& MetalItems() {
  static CObArray items;
  return items;
}
class CMetalItems : public CTestTrussLoads {
 public:
  void vMetalWorkItems(const CRTruss&, CObArray& out) override { out.Append(MetalItems()); }
};

// Each item has one offset in the first array, reached as element -1, and two in the second, as
// elements 0 and 1 at place element + 2 x item. Three items thus need 3 and 6 places.
TEST_F(TrussTest, MetalWorkLabelOffsetsFollowTheRecord) {
  CObArray a, b, c, stranger;
  // The list outlives the test and holds addresses of local objects, so it is emptied before use.
  MetalItems().RemoveAll();
  for (CObArray* p : {&a, &b, &c}) MetalItems().Add(p);
  CRTruss t(&Doc(), CRTrussKind(0, 0));
  t.vSyncMetalMarks();
  EXPECT_EQ(t.m_aMetalMarkPnts.GetSize(), 0) << "no record without the loads library";
  CMetalItems loads;
  const TRServiceScope<CRTrussLoadServices> scope(&loads);
  t.vSyncMetalMarks();
  EXPECT_EQ(t.m_aMetalMarkPnts.GetSize(), 3);
  EXPECT_EQ(t.m_aMetalMarkPnts2.GetSize(), 6);
  t.vSetMetalMarkOffset(&b, -1, CGPoint(5, 6));
  t.vSetMetalMarkOffset(&c, 1, CGPoint(7, 8));
  t.vSetMetalMarkOffset(&stranger, -1, CGPoint(9, 9));
  t.vSetMetalMarkOffset(&a, 2, CGPoint(9, 9));  // element 2 of item 0 is item 1's first
  t.vSyncMetalMarks();
  EXPECT_TRUE(t.pntGetMetalMarkOffset(&b, -1).bSame2D(CGPoint(5, 6))) << "a second sync keeps the offsets";
  EXPECT_TRUE(t.m_aMetalMarkPnts2[5].bSame2D(CGPoint(7, 8))) << "item 2, index 1: element 1 + 2 x 2";
  EXPECT_TRUE(t.pntGetMetalMarkOffset(&stranger, -1).bSame2D(CGPoint()));
  EXPECT_TRUE(t.pntGetMetalMarkOffset(&c, 7).bSame2D(CGPoint())) << "an element that does not exist";
  // Item b is still in the record, yet its offset is lost too: the arrays go by position, and
  // after a change of size the places can no longer be matched to items.
  MetalItems().RemoveAt(2);
  t.vSyncMetalMarks();
  EXPECT_EQ(t.m_aMetalMarkPnts.GetSize(), 2) << "a record of another size starts again";
  EXPECT_TRUE(t.pntGetMetalMarkOffset(&b, -1).bSame2D(CGPoint()));
}

TEST_F(TrussTest, TheLoadSideFollowsTheReferenceLine) {
  CRTruss t(&Doc(), CRTrussKind(0, 0));
  t.m_pntEnd[1] = CGPoint(6000, 0);
  const CGPoint left(3000, 500);
  const CGPoint right(3000, -500);
  t.m_nRefLine = 0;
  EXPECT_NE(t.bOnLoadSide(left), t.bOnLoadSide(right));
  const bool bLeft = t.bOnLoadSide(left);
  t.m_nRefLine = 2;
  EXPECT_EQ(t.bOnLoadSide(left), !bLeft);
  t.m_nRefLine = 1;
  EXPECT_TRUE(t.bOnLoadSide(left) && t.bOnLoadSide(right));
}

}  // namespace
}  // namespace trusstest
