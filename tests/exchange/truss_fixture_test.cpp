// Trusses with their design records in a project file: the project's own
// record lists, the truss-mark formats, the truss links, the rim-joist
// defaults, and the definition records of two marks, laid out byte by byte
// at the current version and at 349; one truss hands a support on to another
// (a manual transfer) and carries rim-joist data. The files are
// tests/data/trusses_466.vgp and trusses_349.vgp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_bytes.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"
#include "platform/service.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"
#include "truss/truss_links.h"
#include "truss/truss_loads.h"

namespace truss_fixture_test {

using namespace designbytes;
using fixtures::Bytes;
using fixtures::CWriter;

// Builds a document in memory, saves it at a chosen version and checks what reading gives back.
// BuildTrusses fills the slots through vHandRecords with closures that write their bytes for the
// writer's version, and ExpectTrusses compares the loaded document with the same constant tables.
// EntriesOf, LiveOf and BracingOf decide what a version stores, while the Expect functions also
// state what the reader fills in for the rest. A change to a table or a version limit therefore
// has to agree on both sides.
const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

// ------------------------------------------------------------------ formats

// The types of each group a file of version v holds.
std::vector<int> EntriesOf(int g, int v) {
  // One size per group, so the valid entries of group g run from 0 to kSizes[g] - 1. Version 466
  // keeps all of them; version 349 keeps 7 of 9 in group 0, 1 of 3 in group 4, 15 of 19 in group 5
  // and 1 of 2 in group 9.
  const int kSizes[12] = {9, 1, 3, 1, 3, 19, 1, 2, 2, 2, 1, 1};
  std::vector<int> e;
  for (int i = 0; i < kSizes[g]; ++i) e.push_back(i);
  // Erases by value, not by position, so the entries left keep their own numbers and the order of
  // the drops does not matter.
  const auto drop = [&](int entry) { e.erase(std::remove(e.begin(), e.end(), entry), e.end()); };
  if (v <= 392 && g == 0) drop(7), drop(8);
  if (v <= 350 && g == 5) drop(15), drop(16), drop(17);
  if (v < 414 && g == 5) drop(18);
  if (v < 435 && g == 4) drop(1);
  if (v < 436 && g == 4) drop(2);
  // The lower limit matches FormatsBytes, which writes only groups 0 to 6 before version 338 and
  // so never asks for group 9 there.
  if (v <= 380 && v >= 338 && g == 9) drop(1);
  return e;
}

std::string sPattern(int g, int e) {
  // ExpectFormats looks for these three strings again. At 349 the first two also have to turn up
  // at types 7 and 8 of group 0, which that file does not hold.
  if (g == 0 && e == 0) return "TR##%";
  if (g == 0 && e == 3) return "S%-X";
  if (g == 2 && e == 1) return "BB&";
  return std::string(CRFormats::sDefaultPattern(g, e, 7).c_str());
}

std::string sName(int g, int e) {
  if (g == 8) return e == 0 ? "Joist A" : "Joist B";
  return std::string(CRFormats::sDefaultName(g, e).c_str());
}

// Each list carries its own count, even though the lists of one group are equally long. Per group
// come patterns, names, starts and the show flags, then from 417 on the colour flags and colours;
// two lists for group 5 close the record. The order is the file layout and cannot be rearranged.
Bytes FormatsBytes(int v) {
  CWriter w(v);
  const int nGroups = v < 338 ? 7 : 12;
  w.u16(static_cast<unsigned>(nGroups));
  for (int g = 0; g < nGroups; ++g) {
    const std::vector<int> e = EntriesOf(g, v);
    w.count(static_cast<unsigned>(e.size()));
    for (int i : e) w.text(sPattern(g, i));
    w.count(static_cast<unsigned>(e.size()));
    for (int i : e) w.text(sName(g, i));
    w.count(static_cast<unsigned>(e.size()));
    for (int i : e) w.text(g == 0 && i == 0 ? "5" : g == 2 && i == 1 ? "c" : "1");
    w.count(static_cast<unsigned>(e.size()));
    // Group 1 alone is written as hidden, which gives ExpectFormats one false and one true answer
    // from bShowMark.
    for (size_t n = 0; n < e.size(); ++n) w.i32(g == 1 ? 0 : 1);
    if (v >= 417) {
      w.count(static_cast<unsigned>(e.size()));
      for (int i : e) w.i32(g == 3 && i == 0 ? 1 : 0);
      w.count(static_cast<unsigned>(e.size()));
      for (int i : e) w.u32(g == 3 && i == 0 ? 0x00302010u : 0u);
    }
  }
  const std::vector<int> five = EntriesOf(5, v);
  w.count(static_cast<unsigned>(five.size()));
  // The value follows the type's number, not its place in the list: type 3 gives 33 and type 16
  // gives 46. An entry read into the wrong type would show.
  for (int i : five) w.f64(30.0 + i);
  w.count(static_cast<unsigned>(five.size()));
  // States cycle through 0, 1, 2, so type 4 is stored as 1, the value ExpectFormats asks for.
  for (int i : five) w.i16(i % 3);
  return w.bytes();
}

void ExpectFormats(const CRFormats& f, int v) {
  // The sizes are the full ones at both versions: a 349 file holds only 7, 1 and 15 entries of
  // these groups, and reading has to complete them.
  EXPECT_EQ(f.nGetGroupSize(0), 9);
  EXPECT_EQ(f.nGetGroupSize(4), 3);
  EXPECT_EQ(f.nGetGroupSize(5), 19);
  EXPECT_EQ(f.sGetPattern(0, 0), CString("TR##%"));
  EXPECT_EQ(f.sGetStart(0, 0), CString("5"));
  EXPECT_EQ(f.sGetPattern(0, 3), CString("S%-X"));
  EXPECT_EQ(f.sGetPattern(2, 1), CString("BB&"));
  EXPECT_EQ(f.sGetStart(2, 1), CString("c"));
  EXPECT_FALSE(f.bShowMark(1, 0));
  EXPECT_TRUE(f.bShowMark(2, 0));
  EXPECT_EQ(f.sGetName(8, 0), CString("Joist A")) << "group 8 keeps the names of the file";
  EXPECT_EQ(f.sGetName(8, 1), CString("Joist B"));
  EXPECT_DOUBLE_EQ(f.dGetReal(3), 33.0);
  EXPECT_EQ(f.nGetState(4), 1);
  if (v >= 417) {
    EXPECT_TRUE(f.bHasOwnColor(3, 0));
    EXPECT_EQ(f.nGetColor(3, 0), 0x00302010u);
  } else {
    EXPECT_FALSE(f.bHasOwnColor(3, 0));
  }
  if (v <= 392) {
    // The types the version did not know come in with the patterns of their older kin.
    EXPECT_EQ(f.sGetPattern(0, 7), CString("TR##%"));
    EXPECT_EQ(f.sGetPattern(0, 8), CString("S%-X"));
    EXPECT_FALSE(f.bIsActive(0, 8));
    EXPECT_EQ(f.sGetPattern(4, 1), CString("L_VB%"));
    EXPECT_DOUBLE_EQ(f.dGetReal(15), f.dGetReal(7));
    EXPECT_DOUBLE_EQ(f.dGetReal(16), 72.0);
    EXPECT_DOUBLE_EQ(f.dGetReal(18), 47.0);
  } else {
    // These are the file's own numbers, 30 + 16 and 30 + 18, whereas the branch above expects
    // values that a 349 file does not contain.
    EXPECT_DOUBLE_EQ(f.dGetReal(16), 46.0);
    EXPECT_DOUBLE_EQ(f.dGetReal(18), 48.0);
  }
}

// ------------------------------------------------------------------ design records

struct MarkRecords {
  std::vector<DeadRecord> dead;
  std::vector<LiveRecord> live;
  std::vector<BracRecord> bracing;
  int dimValue0;
};

// The project's lists differ from those of both marks in value, so a record set that ends up in
// the wrong owner fails the comparison.
const MarkRecords kProject = {
    {{0, 1, 700, 1.25}, {1, 2, 310, 1.3}, {2, 3, 290, 1.2}, {3, 4, 880, 1.1}},
    {{1, 1, 100, 1.5, 1}, {1, 2, 0, 1, 0}, {2, 1, 50, 1, 0}, {2, 2, 0, 1, 0}, {3, 1, 5, 1, 0}, {3, 2, 6, 1, 1}},
    {{0, 1, 1, 2, 410, 3},
     {1, 2, 1, 0, 0, 0},
     {2, 3, 2, 1, 0, 0},
     {3, 4, 1, 3, 0, 0},
     {4, 5, 1, 2, 505, 0},
     {5, 6, 1, 2, 500, 0}},
    160};
const MarkRecords kMarkA = {
    {{0, 1, 820, 1.35}, {1, 2, 330, 1.5}, {2, 3, 300, 1.2}, {3, 4, 950, 1.2}},
    {{1, 1, 150, 1.5, 1}, {1, 2, 0, 1, 0}, {2, 1, 210, 1.3, 1}, {2, 2, 0, 1, 0}, {3, 1, 0, 1, 0}, {3, 2, 0, 1, 0}},
    {{0, 1, 1, 2, 450, 7},
     {1, 2, 1, 0, 0, 0},
     {2, 3, 2, 1, 0, 0},
     {3, 4, 1, 3, 0, 0},
     {4, 5, 1, 2, 520, 0},
     {5, 6, 1, 2, 500, 0}},
    175};
// Five dead load records instead of four, so the count has to come from the file. All live flags
// are 0 here, yet at 349 kinds 1 and 2 are expected to read as set, because one flag then serves
// all records.
const MarkRecords kMarkB = {
    {{0, 1, 600, 1.2}, {1, 2, 250, 1.2}, {2, 3, 250, 1.2}, {3, 4, 700, 1.2}, {5, 8, 99, 1.4}},
    {{1, 1, 90, 1.5, 0}, {1, 2, 0, 1, 0}, {2, 1, 0, 1, 0}, {2, 2, 0, 1, 0}, {3, 1, 0, 1, 0}, {3, 2, 0, 1, 0}},
    {{0, 1, 1, 2, 380, 0},
     {1, 2, 1, 0, 0, 0},
     {2, 3, 2, 1, 0, 0},
     {3, 4, 1, 3, 0, 0},
     {4, 5, 1, 2, 500, 0},
     {5, 6, 1, 2, 500, 0}},
    131};

// The stored records of one definition at version v (what that version held).
std::vector<LiveRecord> LiveOf(const MarkRecords& m, int v) {
  std::vector<LiveRecord> r;
  // Before 445 the kind 3 records are left out and the single flags cleared, so six records become
  // four. ExpectRecords still wants six after reading, with value 0 and no flag for kind 3.
  for (const LiveRecord& l : m.live)
    if (v >= 445 || l.kind != 3) r.push_back(v >= 445 ? l : LiveRecord{l.kind, l.sub, l.value, l.factor, 0});
  return r;
}

std::vector<BracRecord> BracingOf(const MarkRecords& m, int v) {
  std::vector<BracRecord> r = m.bracing;
  // Removes the last record by position, so each table has to keep its sixth bracing record at the
  // end. The reader is expected to bring the count back to 6.
  if (v < 376) r.pop_back();
  return r;
}

std::vector<DimRecord> DimsOf(const MarkRecords& m) {
  std::vector<DimRecord> r;
  for (int k = 0; k < 48; ++k)
    // Kind 20 keeps 145: reading an older file copies it into a common setting.
    r.push_back({k, k + 1,
                 k == 0    ? m.dimValue0
                 : k == 20 ? 145
                           : 145 + k,
                 "", k == 1 ? "heel" : "", -1, 0, k == 1 ? "t3" : ""});
  return r;
}

void vHandRecords(CRRecordSlot& dead, CRRecordSlot& live, CRRecordSlot& bracing, CRRecordSlot& dims,
                  const MarkRecords& m) {
  // The closures capture m by value, so they stay valid whatever becomes of the caller's record
  // set, and they take the version from the writer when they run.
  fixtures::vHandSlot(dead, RUNTIME_CLASS(CRDeadLoad), [m](CWriter& w) { w.append(DeadBytes(w.v(), m.dead, 1)); });
  fixtures::vHandSlot(live, RUNTIME_CLASS(CRLiveLoad),
                      [m](CWriter& w) { w.append(LiveBytes(w.v(), LiveOf(m, w.v()), 1)); });
  fixtures::vHandSlot(bracing, RUNTIME_CLASS(CRBracing),
                      [m](CWriter& w) { w.append(BracingBytes(w.v(), BracingOf(m, w.v()), 1)); });
  fixtures::vHandSlot(dims, RUNTIME_CLASS(CRDimensions),
                      [m](CWriter& w) { w.append(DimBytes(w.v(), DimsOf(m), 1, 1, 0, 1)); });
}

void ExpectRecords(CRRecordSlot& deadSlot, CRRecordSlot& liveSlot, CRRecordSlot& bracingSlot, CRRecordSlot& dimSlot,
                   const MarkRecords& m, int v) {
  const auto* dead = deadSlot.pAs<CRDeadLoad>();
  const auto* live = liveSlot.pAs<CRLiveLoad>();
  const auto* bracing = bracingSlot.pAs<CRBracing>();
  const auto* dims = dimSlot.pAs<CRDimensions>();
  // Stops before a missing record is dereferenced. A fatal failure leaves only this helper;
  // ExpectTrusses carries on with its next check.
  ASSERT_TRUE(dead && live && bracing && dims);
  ASSERT_EQ(dead->nGetCount(), static_cast<int>(m.dead.size()));
  for (size_t i = 0; i < m.dead.size(); ++i) {
    EXPECT_DOUBLE_EQ(dead->GetAt(static_cast<int>(i)).m_dValue, m.dead[i].value);
    EXPECT_DOUBLE_EQ(dead->GetAt(static_cast<int>(i)).m_dFactor, m.dead[i].factor);
    EXPECT_EQ(dead->GetAt(static_cast<int>(i)).m_nTextIndex, m.dead[i].text);
  }
  ASSERT_EQ(live->nGetCount(), 6);
  for (const LiveRecord& l : m.live) {
    // Turns kind and sub into a number from 1 to 6: kind 2, sub 1 gives 3, and kind 3, sub 2 gives
    // 6.
    const int nCase = 2 * (l.kind - 1) + l.sub;
    EXPECT_DOUBLE_EQ(live->dGetValue(nCase), v >= 445 || l.kind != 3 ? l.value : 0.0) << nCase;
    // Older files hold one flag for all records (stored as 1 here).
    EXPECT_EQ(live->bGetFlag(nCase), v >= 445 ? l.flag != 0 : l.kind != 3) << nCase;
  }
  ASSERT_EQ(bracing->nGetCount(), 6);
  // The fifth value is expected only from version 356 on: the project's 3 and mark A's 7 both come
  // back as 0 from a 349 file.
  EXPECT_EQ(bracing->GetAt(0).m_nFifth, v >= 356 ? m.bracing[0].fifth : 0);
  EXPECT_DOUBLE_EQ(bracing->GetAt(0).m_dReal, m.bracing[0].real);
  EXPECT_DOUBLE_EQ(bracing->GetAt(4).m_dReal, m.bracing[4].real);
  ASSERT_EQ(dims->nGetCount(), 48);
  EXPECT_EQ(dims->nGetValue(0), m.dimValue0);
  EXPECT_EQ(dims->nGetValue(47), 145 + 47);
  EXPECT_EQ(dims->sGetText2(1), CString("heel"));
  EXPECT_EQ(dims->m_bTextFlag, 1);
  EXPECT_EQ(dims->m_bExtraBFlag, 1);
}

// ------------------------------------------------------------------ the project

CRTruss* pHostTruss(CVogDoc& doc, const char* pszMark, double x) {
  // A truss as the program makes one for the project (its number, its design values).
  auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
  p->vSetupDesignValues(false);
  p->m_sMark = pszMark;
  p->m_sDesignName = pszMark;
  p->m_pntEnd[0] = CGPoint(x, 0);
  p->m_pntEnd[1] = CGPoint(x, 8000);
  // The order of the calls is the order in the array, and ExpectTrusses finds the trusses by
  // index.
  doc.pGetTrussAr()->Add(p);
  return p;
}

Bytes BuildTrusses(int v) {
  const auto pDoc = fixtures::pHostDocument(v);
  CVogDoc& doc = *pDoc;
  CRProjectData& d = *doc.m_pData;
  fixtures::vHandSlot(d.m_Formats, RUNTIME_CLASS(CRFormats), [](CWriter& w) { w.append(FormatsBytes(w.v())); });
  vHandRecords(d.m_DeadLoad, d.m_LiveLoad, d.m_Bracing, d.m_Dimensions, kProject);
  // Two entries, each a mark with its variant count: A has 2 and B has 1, matching the trusses
  // added below.
  fixtures::vHandSlot(d.m_TrussLinks, RUNTIME_CLASS(CRTrussLinks),
                      [](CWriter& w) { w.i32(2).text("A").i32(2).text("B").i32(1); });
  fixtures::vHandSlot(d.m_RimJoistSettings, RUNTIME_CLASS(CRRimJoistData),
                      [](CWriter& w) { w.f64(240).f64(480).i32(2).i32(3); });
  // Only the first truss of mark A is handed records. The second gets none here, so finding kMarkA
  // on it after reading shows that the definition is shared by mark.
  CRTruss* a1 = pHostTruss(doc, "A", 0);
  pHostTruss(doc, "A", 600);
  CRTruss* b = pHostTruss(doc, "B", 1200);
  vHandRecords(a1->m_DeadLoad, a1->m_LiveLoad, a1->m_Bracing, a1->m_Dimensions, kMarkA);
  vHandRecords(b->m_DeadLoad, b->m_LiveLoad, b->m_Bracing, b->m_Dimensions, kMarkB);
  // One transfer names a receiver and one has none, so both a resolved link and a null one pass
  // through the file. The receiver has to stay the first truss added.
  b->pGetLoads()->m_aManual.emplace_back(1, a1, CGPoint(1200, 4000.5, 12));
  b->pGetLoads()->m_aManual.emplace_back(2, nullptr, CGPoint(1200, 7000));
  // 260 and 4 differ from the project's 240 and 3, so a truss that merely picked up the defaults
  // would be noticed.
  b->pGetLoads()->m_RimJoist.dHeight = 260;
  b->pGetLoads()->m_RimJoist.nEndType[1] = 4;
  return fixtures::SaveAt(doc, v);
}

void ExpectTrusses(CVogDoc& doc, int v) {
  ASSERT_TRUE(doc.pGetFormats());
  ExpectFormats(*doc.pGetFormats(), v);
  CRProjectData& d = *doc.m_pData;
  ExpectRecords(d.m_DeadLoad, d.m_LiveLoad, d.m_Bracing, d.m_Dimensions, kProject, v);
  ASSERT_TRUE(doc.pGetTrussLinks());
  EXPECT_EQ(doc.pGetTrussLinks()->nGetVariantCount("A"), 2);
  EXPECT_EQ(doc.pGetTrussLinks()->nGetVariantCount("B"), 1);
  const CRTrussAr& trusses = *doc.pGetTrussAr();
  ASSERT_EQ(trusses.GetSize(), 3);
  // Both trusses of mark A take A's definition; B its own.
  for (int i : {0, 1}) {
    // Names the truss index in any failure inside ExpectRecords, which is called with the same
    // table for both.
    SCOPED_TRACE(i);
    CRTruss& t = *trusses.pGetTruss(i);
    ExpectRecords(t.m_DeadLoad, t.m_LiveLoad, t.m_Bracing, t.m_Dimensions, kMarkA, v);
  }
  CRTruss& b = *trusses.pGetTruss(2);
  ExpectRecords(b.m_DeadLoad, b.m_LiveLoad, b.m_Bracing, b.m_Dimensions, kMarkB, v);
  const auto& manual = b.pGetLoads()->m_aManual;
  ASSERT_EQ(manual.size(), 2u);
  EXPECT_EQ(manual[0].m_nSupport, 1);
  EXPECT_EQ(manual[0].m_pTruss, trusses.pGetTruss(0)) << "the receiver is the first truss of the file";
  EXPECT_TRUE(manual[0].m_pntTransfer.bEqual(CGPoint(1200, 4000.5, 12)));
  EXPECT_EQ(manual[1].m_pTruss, nullptr);
  // The project's rim-joist defaults are checked from 460 on and the truss's own data from 463 on;
  // at 349 neither is.
  if (v >= 460) {
    ASSERT_TRUE(doc.pGetRimJoistSettings());
    EXPECT_DOUBLE_EQ(doc.pGetRimJoistSettings()->dHeight, 240);
    EXPECT_DOUBLE_EQ(doc.pGetRimJoistSettings()->dSpacing, 480);
    EXPECT_EQ(doc.pGetRimJoistSettings()->nEndType[1], 3);
  }
  if (v >= 463) {
    EXPECT_DOUBLE_EQ(b.pGetLoads()->m_RimJoist.dHeight, 260);
    EXPECT_EQ(b.pGetLoads()->m_RimJoist.nEndType[1], 4);
  }
}

// The stored variant counts are the file's; the recalculation after reading
// links the trusses anew (with linking off it empties the counts), which the
// file's round trip leaves out.
TEST(TrussFixtures, CurrentVersion) {
  // A named object lasts to the end of the test and so covers all of vCheckFixture; a temporary
  // would be gone before that call.
  const TRServiceScope<CRDocTrussListServices> noRelinking(nullptr);
  fixtures::vCheckFixture(
      "trusses_466.vgp", 466, [] { return BuildTrusses(466); }, [](CVogDoc& doc) { ExpectTrusses(doc, 466); });
}

TEST(TrussFixtures, Version349) {
  const TRServiceScope<CRDocTrussListServices> noRelinking(nullptr);
  // The version appears three times, for the fixture, the builder and the checks, and all three
  // have to agree.
  fixtures::vCheckFixture(
      "trusses_349.vgp", 349, [] { return BuildTrusses(349); }, [](CVogDoc& doc) { ExpectTrusses(doc, 349); });
}

}  // namespace truss_fixture_test
