// The grid of the trusses' outer lines that the member lists of the exchange
// files ask which trusses a line may cross: it must never miss a crossing,
// whatever the sizes and positions, and a batch must not use a grid of
// trusses that are no longer the project's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "annotation/module_line.h"
#include "document/vogdoc.h"
#include "exchange/crossing_index.h"
#include "exchange/kbi_exchange.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "platform/ini.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class CrossingIndexTest : public ::testing::Test {
 protected:
  CrossingIndexTest() { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  ~CrossingIndexTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : m_trusses) delete p;
  }

  CRTruss& Truss(const char* pszMark, CGPoint a, CGPoint b, short nMain = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    m_trusses.push_back(p);
    p->iSetMark(pszMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    p->m_dPlyThickness = 45;
    p->m_nPlies = 1;
    // One member, so that a truss that counts leaves a line in the lists.
    auto c = std::make_unique<CRChord>();
    EXPECT_TRUE(c->bSetLines(1, "45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1", "", false, ""));
    p->m_aChords.push_back(std::move(c));
    m_doc.pGetTrussAr()->Add(p);
    return *p;
  }

  // What crosses each of the three lines, as the exchange files list it.
  std::vector<CStringArray> Lists(const CRTruss& t) {
    std::vector<CStringArray> out(3);
    for (int nSide = 0; nSide < 3; ++nSide) {
      CGLine line;
      vGetSectionLine(t, nSide, line);
      vCollectCrossingMembers(t, &m_doc, line, nSide == 1, out[static_cast<size_t>(nSide)]);
    }
    return out;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
};

TEST_F(CrossingIndexTest, EveryCrossedOuterLineIsACandidateInOrder) {
  // Short, long, diagonal, far away, enormous and broken lines.
  Truss("S", CGPoint(100, 100), CGPoint(900, 100));
  Truss("L", CGPoint(-30000, 5000), CGPoint(30000, 5000));
  Truss("D", CGPoint(-4000, -4000), CGPoint(9000, 9000));
  Truss("F", CGPoint(1e6, 1e6), CGPoint(1e6 + 6000, 1e6));
  Truss("H", CGPoint(-1e9, 2000), CGPoint(1e9, 2000));
  Truss("N", CGPoint(std::numeric_limits<double>::quiet_NaN(), 0), CGPoint(0, 0));
  Truss("E", CGPoint(2000, -100), CGPoint(2000, 100));
  const CRCrossingIndex index(*m_doc.pGetTrussAr());
  ASSERT_EQ(index.nGetSize(), 7);
  // Table: query lines, from a cell's corner to lines as long as the plan.
  const CGLine queries[] = {
      CGLine(CGPoint(500, -50), CGPoint(500, 6000)),      CGLine(CGPoint(1999.9995, -500), CGPoint(1999.9995, 500)),
      CGLine(CGPoint(0, 0), CGPoint(4000, 4000)),         CGLine(CGPoint(1e6 + 10, -10), CGPoint(1e6 + 10, 2e6)),
      CGLine(CGPoint(-1e8, -1e8), CGPoint(1e8, 1e8)),     CGLine(CGPoint(2000, 0), CGPoint(2000, 0)),
      CGLine(CGPoint(-5000, 1999), CGPoint(-5000, 2001)),
  };
  for (const CGLine& q : queries) {
    std::vector<int> candidates;
    index.vCandidates(q, candidates);
    EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
    EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end()) << "each once";
    for (int i = 0; i < index.nGetSize(); ++i) {
      const CRTruss& t = *index.pGetTruss(i);
      const CGLine outer(pntGetOuterEnd(t, 0), pntGetOuterEnd(t, 1));
      CGPoint x;
      if (q.bCrossing(outer, x))
        EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i))
            << t.m_sMark << " crossed by the line from " << q.m_pntStart.x << "," << q.m_pntStart.y;
    }
  }
  // A line far from every filed truss finds only the unfiled ones.
  std::vector<int> far;
  index.vCandidates(CGLine(CGPoint(-7e5, -7e5), CGPoint(-7e5 + 10, -7e5)), far);
  EXPECT_EQ(far, (std::vector<int>{4, 5}));
}

TEST_F(CrossingIndexTest, TheListsAreTheSameInABatchAndOutOfIt) {
  // A grid of crossing trusses, a beam far along one line and a tied truss.
  for (int i = 0; i < 6; ++i) {
    // Its member (2000 long from its start) is where Y1 crosses it.
    Truss(CString::Formatted("X%d", i), CGPoint(i * 1700.0, 1000), CGPoint(i * 1700.0, 9000));
    Truss(CString::Formatted("Y%d", i), CGPoint(-500, i * 1600.0), CGPoint(9000, i * 1600.0));
  }
  CRTruss& beam = Truss("B", CGPoint(40000, 1800), CGPoint(46000, 1800), 4);
  beam.m_dDepth = 300;
  CRTruss& t = *m_trusses[3];  // Y1, along y = 1600
  CRTruss& tied = Truss("T", CGPoint(60000, 0), CGPoint(66000, 0));
  t.m_aLinkedBy.Add(&tied);
  std::vector<std::vector<CStringArray>> plain;
  for (CRTruss* p : m_trusses) plain.push_back(Lists(*p));
  {
    const CRKbiBatch batch;
    for (size_t i = 0; i < m_trusses.size(); ++i) {
      const std::vector<CStringArray> inBatch = Lists(*m_trusses[i]);
      for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(std::vector<CString>(inBatch[k].begin(), inBatch[k].end()),
                  std::vector<CString>(plain[i][k].begin(), plain[i][k].end()))
            << m_trusses[i]->m_sMark << " line " << k;
    }
  }
  // The members crossing Y1 are those of the six X trusses, in the project's
  // order, on each of its three lines (the beam and the tied truss, asked
  // too, have no member the lines cut).
  const std::vector<CStringArray>& y1 = plain[3];
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_EQ(y1[k].GetSize(), 6) << "line " << k;
    for (int i = 0; i < 6; ++i) EXPECT_NE(y1[k][i].Find(CString::Formatted(",X%d", i)), -1) << y1[k][i];
  }
  t.m_aLinkedBy.RemoveAll();
}

TEST_F(CrossingIndexTest, ABatchSeesTrussesAddedWhileItRuns) {
  CRTruss& t = Truss("A", CGPoint(0, 0), CGPoint(6000, 0));
  const CRKbiBatch batch;
  EXPECT_EQ(Lists(t)[1].GetSize(), 0);
  Truss("C", CGPoint(3000, -1000), CGPoint(3000, 1000));
  EXPECT_EQ(Lists(t)[1].GetSize(), 1) << "the grid of the old trusses would miss the new one";
  // A truss taken out of the project is no longer asked about.
  m_doc.pGetTrussAr()->RemoveAt(1);
  EXPECT_EQ(Lists(t)[1].GetSize(), 0);
  m_doc.pGetTrussAr()->Add(m_trusses[1]);
}

TEST_F(CrossingIndexTest, TheModuleLinesEachLineCrossesAreListedWithTheirLabels) {
  CRTruss& t = Truss("A", CGPoint(0, 0), CGPoint(6000, 0));
  t.m_dHeight[0] = 2500;
  t.m_dHeight[1] = 4000;
  // Table: module lines, two across the truss and one beside it.
  const struct {
    CGPoint a, b;
    const char* pszLabel;
  } lines[] = {{CGPoint(1000, -3000), CGPoint(1000, 3000), "A"},
               {CGPoint(4500, 3000), CGPoint(4500, -3000), "12"},
               {CGPoint(-500, 2000), CGPoint(7000, 2000), "C"}};
  std::vector<std::unique_ptr<CRModuleLine>> owned;
  for (const auto& l : lines) {
    owned.push_back(std::make_unique<CRModuleLine>());
    owned.back()->m_pntStart = l.a;
    owned.back()->m_pntEnd = l.b;
    owned.back()->m_sLabel = l.pszLabel;
    m_doc.pGetModuleLineAr()->Add(owned.back().get());
  }
  vExchangeKbi(t, &m_doc, true, 0, false);
  const CString sPath = t.sGetKbiPath(&m_doc);
  for (const char* pszGroup : {"", "1", "2"}) {
    const auto key = [&](const char* pszFormat, int n = 0) {
      return sGetIniString("Section", CString::Formatted(pszFormat, pszGroup, n).c_str(), "<none>", sPath.c_str());
    };
    EXPECT_EQ(key("Mod%s_no"), CString("2")) << pszGroup;
    EXPECT_EQ(key("Mod%s_%d", 1), CString("1000.00,A")) << pszGroup;
    EXPECT_EQ(key("Mod%s_%d", 2), CString("4500.00,12")) << pszGroup;
    EXPECT_EQ(key("Mod%s_%d", 3), CString("<none>")) << pszGroup;
  }
  m_doc.pGetModuleLineAr()->RemoveAll();
}

}  // namespace
