// Basic trusses (trusses ordered by number, never placed) in a project file:
// the project's list of them laid out byte by byte at the current version and
// at 349, with the definition records of their marks, which carry their
// quantities 3 and 5. No placed truss carries either mark (the one placed
// truss is "T1"). Each truss record itself is the program's; the list, the
// definitions and each entry's count, count override and group counts are
// written here. The files are tests/data/basic_trusses_466.vgp and
// basic_trusses_349.vgp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design_bytes.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "platform/service.h"
#include "support/record_fixtures.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"

namespace basic_truss_fixture_test {

using namespace designbytes;
using fixtures::Bytes;
using fixtures::CWriter;

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

// One entry of the list, with the values of its mark's definition record.
struct Entry {
  const char* pszMark;
  int nQuantity;
  double dPlyThickness;
  double dSpan;
  int nCount;
  int nOverride;
  int nGroup;
  int nGroupCount;
  double dDead0;
};

const Entry kEntries[] = {
    {"B7", 3, 45, 7200, 2, -1, 1, 3, 640},
    {"B9", 5, 36, 9600, 4, 6, 2, 5, 730},
};

std::vector<LiveRecord> BasicLive(int v) {
  const std::vector<LiveRecord> all = {{1, 1, 150, 1.5, 1}, {1, 2, 0, 1, 0}, {2, 1, 210, 1.3, 1},
                                       {2, 2, 0, 1, 0},     {3, 1, 0, 1, 0}, {3, 2, 0, 1, 0}};
  std::vector<LiveRecord> r;
  // Files before 445 hold no kind 3 and one flag for the whole list.
  for (const LiveRecord& l : all)
    if (v >= 445 || l.kind != 3) r.push_back(v >= 445 ? l : LiveRecord{l.kind, l.sub, l.value, l.factor, 0});
  return r;
}

std::vector<BracRecord> BasicBracing(int v) {
  std::vector<BracRecord> r = {{0, 1, 1, 2, 450, 7}, {1, 2, 1, 0, 0, 0},   {2, 3, 2, 1, 0, 0},
                               {3, 4, 1, 3, 0, 0},   {4, 5, 1, 2, 520, 0}, {5, 6, 1, 2, 500, 0}};
  if (v < 376) r.pop_back();
  return r;
}

std::vector<DimRecord> BasicDims() {
  std::vector<DimRecord> r;
  // Kind 20 keeps 145: reading an older file copies it into a common setting.
  for (int k = 0; k < 48; ++k) r.push_back({k, k + 1, k == 20 ? 145 : 150 + k, "", "", -1, 0, ""});
  return r;
}

// The definition record of an entry's mark at version v; bCC: the C/C is the
// definition's (project setting 100 is 0).
Bytes DefinitionBytes(int v, const Entry& e, bool bCC) {
  CWriter w(v);
  w.text(e.pszMark).f64(e.dPlyThickness).i16(0).i16(0);  // mark, ply thickness, main type, sub-type
  for (int i = 0; i < 7; ++i) w.text(i == 2 ? "roof" : "");
  w.u8(1);  // load case
  if (bCC) w.f64(600);
  w.append(DeadBytes(v, {{0, 1, e.dDead0, 1.25}, {1, 2, 310, 1.3}, {2, 3, 290, 1.2}, {3, 4, 880, 1.1}}, 1));
  w.append(LiveBytes(v, BasicLive(v), 1));
  w.append(BracingBytes(v, BasicBracing(v), 1));
  w.append(DimBytes(v, BasicDims(), 1, 1, 0, 1));
  w.u8(0);         // quantity lock
  w.u8(0).u8(0);   // stubs
  w.u8(0);         // chamfer
  w.f64(0);        // ladder width
  w.i32(2);        // family
  w.f64(e.dSpan);  // span
  for (double d : {22.5, 22.5, 450.0, 450.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) w.f64(d);
  w.f64(95).f64(95);  // heel heights
  w.f64(70).f64(70);  // support widths
  w.i32(e.nQuantity);
  for (int i = 0; i < 6; ++i) w.u8(0);  // French heels, extended bottom chords, overhang supports
  w.i32(0);                             // family option
  w.i32(12);                            // joist height
  w.i16(-1).i16(-1);                    // dormer types
  w.i16(0).i16(0);                      // joist ends
  if (v >= 352) w.u16(0).u16(0);        // joist flags
  if (v >= 385) w.u16(0).u16(0);        // rafter ends
  if (v >= 411) w.text("2026-03-01");   // production date
  w.i32(1);                             // same context
  if (v >= 402) w.i32(0);               // ladder input
  return w.bytes();
}

// An entry whose own fields (after the truss record, which the program writes)
// are laid out here.
class CHandBasicTruss : public CRBasicTruss {
 public:
  CHandBasicTruss(CVogDoc* pDoc, const Entry& e) : CRBasicTruss(pDoc, CRTrussKind(0, 0)), m_entry(e) {
    iSetMark(e.pszMark);
    m_sDesignName = e.pszMark;
  }
  void Serialize(CArchive& ar) override {
    CRTruss::Serialize(ar);
    stored::vWriteInto(ar, [this](CWriter& w) {
      w.i32(m_entry.nCount);
      if (w.v() >= 273) w.i32(m_entry.nOverride);
      if (w.v() >= 355) w.i32(1).i32(m_entry.nGroup).i32(m_entry.nGroupCount);
    });
  }

 private:
  Entry m_entry;
};

Bytes BuildBasicTrusses(int v) {
  const auto pDoc = fixtures::pHostDocument(v);
  CVogDoc& doc = *pDoc;
  // A placed truss whose mark is neither entry's.
  auto* pPlaced = new CRTruss(&doc, CRTrussKind(0, 0));
  pPlaced->vSetupDesignValues(false);
  pPlaced->iSetMark("T1");
  pPlaced->m_sDesignName = "T1";
  pPlaced->m_pntEnd[0] = CGPoint(0, 0);
  pPlaced->m_pntEnd[1] = CGPoint(0, 8000);
  doc.pGetTrussAr()->Add(pPlaced);
  std::vector<std::unique_ptr<CHandBasicTruss>> entries;
  for (const Entry& e : kEntries) entries.push_back(std::make_unique<CHandBasicTruss>(&doc, e));
  const bool bCC = doc.nGetCommonShort(100) == 0;
  fixtures::vHandSlotArchive(doc.m_pData->m_BasicTrusses, RUNTIME_CLASS(CRTrussAr), [&entries, bCC](CArchive& ar) {
    const int nVer = ar.nGetVersion();
    stored::vWriteInto(ar, [&](CWriter& w) {
      w.u16(static_cast<unsigned>(std::size(kEntries)));
      for (const Entry& e : kEntries) w.append(DefinitionBytes(nVer, e, bCC));
      if (nVer >= 362) w.u16(0);  // no mark:group records for entries
      w.count(static_cast<unsigned>(entries.size()));
    });
    for (const auto& p : entries) ar.WriteObject(p.get());
    stored::vWriteInto(ar, [&](CWriter& w) {
      for (size_t i = 0; i < entries.size(); ++i) w.i16(0);  // no pairs
    });
  });
  return fixtures::SaveAt(doc, v);
}

void ExpectBasicTrusses(CVogDoc& doc, int v) {
  ASSERT_EQ(doc.pGetTrussAr()->GetSize(), 1);
  EXPECT_EQ(doc.pGetTrussAr()->pGetTruss(0)->m_sMark, CString("T1"));
  const CRTrussAr& basic = *doc.pGetBasicTrussAr();
  ASSERT_EQ(basic.GetSize(), static_cast<int>(std::size(kEntries)));
  for (int i = 0; i < basic.GetSize(); ++i) {
    const Entry& e = kEntries[i];
    SCOPED_TRACE(e.pszMark);
    auto* b = dynamic_cast<CRBasicTruss*>(basic.pGetTruss(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_sMark, CString(e.pszMark));
    EXPECT_EQ(b->nGetQuantity(), e.nQuantity) << "the quantity of the mark's definition record";
    EXPECT_EQ(b->m_nCount, e.nCount);
    EXPECT_EQ(b->nGetCountOverride(), e.nOverride);
    EXPECT_EQ(b->nGetGroupCount(e.nGroup), v >= 355 ? e.nGroupCount : 0);
    // The rest of the definition reaches the entry too.
    EXPECT_DOUBLE_EQ(b->m_dPlyThickness, e.dPlyThickness);
    EXPECT_DOUBLE_EQ(b->m_dSpan, e.dSpan);
    EXPECT_EQ(b->m_sProdText[2], CString("roof"));
    ASSERT_NE(b->m_DeadLoad.pAs<CRDeadLoad>(), nullptr);
    EXPECT_DOUBLE_EQ(b->m_DeadLoad.pAs<CRDeadLoad>()->GetAt(0).m_dValue, e.dDead0);
    if (v >= 411) {
      EXPECT_EQ(b->m_sProdDate, CString("2026-03-01"));
    }
  }
}

TEST(BasicTrussFixtures, CurrentVersion) {
  const TRServiceScope<CRDocTrussListServices> noRelinking(nullptr);
  fixtures::vCheckFixture(
      "basic_trusses_466.vgp", 466, [] { return BuildBasicTrusses(466); },
      [](CVogDoc& doc) { ExpectBasicTrusses(doc, 466); });
}

TEST(BasicTrussFixtures, Version349) {
  const TRServiceScope<CRDocTrussListServices> noRelinking(nullptr);
  fixtures::vCheckFixture(
      "basic_trusses_349.vgp", 349, [] { return BuildBasicTrusses(349); },
      [](CVogDoc& doc) { ExpectBasicTrusses(doc, 349); });
}

}  // namespace basic_truss_fixture_test
