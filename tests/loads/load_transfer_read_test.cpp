// Reading a project runs the load transfer's stages over the trusses read:
// the hand-made transfers are kept up, each receiver collects the ones naming
// it and measures where they arrive. Each stage indexes the trusses once, so
// the collection gives what every truss looking at every other gives, and its
// work grows with the trusses, not with their square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "loads/load_transfer.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/service.h"
#include "truss/transfer_data.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_stage_services.h"
#include "wiring/install_model.h"

namespace {

// A project laid out by a layout function, written and read back.
using Layout = std::function<void(std::vector<CRTruss*>&)>;

std::vector<BYTE> ProjectWith(int nTrusses, const Layout& layout) {
  CVogDoc doc;
  std::vector<CRTruss*> trusses;
  for (int i = 0; i < nTrusses; ++i) {
    auto* p = new CRTruss(&doc, CRTrussKind(0, static_cast<short>(i % 3)));
    p->iSetMark(CString::Formatted("T%d", i));
    p->m_pntEnd[0] = CGPoint((i % 50) * 600.0, (i / 50) * 10000.0);
    p->m_pntEnd[1] = CGPoint((i % 50) * 600.0, (i / 50) * 10000.0 + 8000);
    p->m_dPlyThickness = 45;
    doc.pGetTrussAr()->Add(p);
    trusses.push_back(p);
  }
  layout(trusses);
  CMemFile file;
  CArchive ar(&file, CArchive::store, 1 << 16);
  doc.Serialize(ar);
  ar.Close();
  return file.Detach();
}

void vReadTrussBytes(CVogDoc& doc, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load, 1 << 16);
  doc.Serialize(ar);
  ASSERT_FALSE(doc.bLastSerializeFailed());
}

// Every truss's hand-made transfers, those arriving on it and where they
// arrive, in order.
std::vector<std::string> TransferSnapshot(CVogDoc& doc) {
  std::vector<std::string> out;
  const auto name = [](const CRTruss* p) { return p ? std::string(p->m_sMark.c_str()) : std::string("-"); };
  for (CObject* p : *doc.pGetTrussAr()) {
    const auto* t = static_cast<CRTruss*>(p);
    const CRTrussLoads& L = *t->pGetLoads();
    std::string s = name(t) + ":";
    for (const CRTransferData& m : L.m_aManual) s += " >" + name(m.m_pTruss) + "#" + std::to_string(m.m_nSupport);
    for (const CRTransferData& m : L.m_aManualIn) s += " =" + name(m.m_pTruss) + "#" + std::to_string(m.m_nSupport);
    for (double d : L.m_aIncomingDist) s += " @" + std::to_string(std::lround(d));
    out.push_back(s);
  }
  return out;
}

void vManual(CRTruss* from, int nSupport, CRTruss* to, double y) {
  from->pGetLoads()->m_aManual.emplace_back(nSupport, to, CGPoint(from->m_pntEnd[0].x, y));
}

class TransferReadTest : public ::testing::Test {
 protected:
  void SetUp() override { vInstallModel(); }
};

TEST_F(TransferReadTest, ReadingCollectsWhatEveryTrussLookingAtEveryOtherCollects) {
  struct Case {
    const char* name;
    int nTrusses;
    Layout layout;
  } cases[] = {
      {"a chain, each truss onto the one before", 30,
       [](std::vector<CRTruss*>& t) {
         for (size_t i = 1; i < t.size(); ++i) vManual(t[i], 0, t[i - 1], 100);
       }},
      {"many sources onto one receiver read after them", 12,
       [](std::vector<CRTruss*>& t) {
         for (size_t i = 0; i + 1 < t.size(); ++i) vManual(t[i], static_cast<int>(i % 2), t.back(), 500.0 * i);
       }},
      {"one source, both supports onto one receiver read before it", 6,
       [](std::vector<CRTruss*>& t) {
         vManual(t[4], 1, t[0], 7900);
         vManual(t[4], 0, t[0], 100);
         vManual(t[5], 0, t[0], 300);
       }},
      {"transfers onto no truss and onto the source itself", 5,
       [](std::vector<CRTruss*>& t) {
         vManual(t[1], 0, nullptr, 100);
         vManual(t[2], 0, t[2], 100);
         vManual(t[3], 1, t[1], 4000);
       }},
      {"receivers far apart, rows of 50", 120,
       [](std::vector<CRTruss*>& t) {
         for (size_t i = 0; i + 50 < t.size(); i += 7) vManual(t[i], 0, t[i + 50], 200);
         vManual(t[119], 1, t[0], 7000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BYTE> bytes = ProjectWith(c.nTrusses, c.layout);
    CVogDoc plain;
    {
      // Without the stages' index: every truss looks at every other.
      const TRServiceScope<CRTrussStageServices> none(nullptr);
      vReadTrussBytes(plain, bytes);
    }
    CVogDoc indexed;
    vReadTrussBytes(indexed, bytes);
    const std::vector<std::string> expected = TransferSnapshot(plain);
    EXPECT_EQ(TransferSnapshot(indexed), expected);
    // The case is not empty: something arrived somewhere.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                            [](const std::string& s) { return s.find(" =") != std::string::npos; }));
  }
}

// Worked by hand: T1 and T2 both hand support 0 to T0 (read before them);
// T0 lists them in the order read, whatever order they were made in, and
// the plan distance of each one's point from T0's start.
TEST_F(TransferReadTest, AReceiverListsItsSourcesInTheOrderRead) {
  const std::vector<BYTE> bytes = ProjectWith(3, [](std::vector<CRTruss*>& t) {
    vManual(t[2], 0, t[0], 2500);
    vManual(t[1], 0, t[0], 1000);
  });
  CVogDoc doc;
  vReadTrussBytes(doc, bytes);
  const std::vector<std::string> s = TransferSnapshot(doc);
  ASSERT_EQ(s.size(), 3u);
  // T1's point (600, 1000) lies 1166 from T0's start, T2's (1200, 2500) 2773.
  EXPECT_EQ(s[0], "T0: =T1#0 =T2#0 @1166 @2773");
  EXPECT_EQ(s[1], "T1: >T0#0");
}

// Reading N trusses, each with a hand-made transfer onto the one before,
// looks at a bounded number of trusses for each truss read.
TEST_F(TransferReadTest, ReadingLooksAtEachTrussABoundedNumberOfTimes) {
  for (const int n : {500, 2000}) {
    SCOPED_TRACE(n);
    const std::vector<BYTE> bytes = ProjectWith(n, [](std::vector<CRTruss*>& t) {
      for (size_t i = 1; i < t.size(); ++i) vManual(t[i], 0, t[i - 1], 100);
    });
    CVogDoc doc;
    const unsigned long long nBefore = nTransferTrussesVisited();
    vReadTrussBytes(doc, bytes);
    const unsigned long long nVisited = nTransferTrussesVisited() - nBefore;
    EXPECT_GT(nVisited, 0u);
    // One index per stage of each truss list read (the project's trusses and
    // its basic trusses) and each receiver's own sources: a few per truss.
    // Every truss looking at every other would visit about 2 n^2.
    EXPECT_LE(nVisited, 12ull * static_cast<unsigned long long>(n));
  }
}

}  // namespace
