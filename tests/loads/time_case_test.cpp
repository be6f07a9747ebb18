// Time cases of moving point loads, worked by hand: one case per place along
// a chain, the truss under the place keeping its share and the neighbouring
// places taking the rest; places along a truss at the line's spacing; chains
// joined end to end whatever the order they were drawn in; crossing cases of
// two chains on one truss merged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/time_case.h"
#include "truss/truss.h"

namespace {

class TimeCaseTest : public ::testing::Test {
 protected:
  CRTruss* Upright(double x) {
    auto* p = new CRTruss;
    p->vSetEnd(0, CGPoint(x, -1000, 0));
    p->vSetEnd(1, CGPoint(x, 2000, 0));
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  CRHoistLoadLine* Line(CGPoint a, CGPoint b, double dShare = 1) {
    m_lines.push_back(std::make_unique<CRHoistLoadLine>(&m_doc, a, b));
    CRHoistLoadLine* p = m_lines.back().get();
    p->nKind = 1;
    p->dShare = dShare;
    p->bFullShareStart = p->bFullShareEnd = false;
    p->lvStart.d1 = 400;
    p->lvStart.d2 = 500;
    return p;
  }
  CRHoistLoadLineAr Set(std::initializer_list<CRHoistLoadLine*> lines) {
    CRHoistLoadLineAr set;
    for (CRHoistLoadLine* p : lines) set.Add(p);
    return set;
  }
  // The shares of a case's loads, by truss.
  static std::vector<std::pair<CRTruss*, double>> Shares(const CRTimeCase& c) {
    std::vector<std::pair<CRTruss*, double>> v;
    for (const auto& l : c.m_loads) v.emplace_back(l->pTruss, l->dValue1 / 400);
    return v;
  }

  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRHoistLoadLine>> m_lines;
};

TEST_F(TimeCaseTest, SharesAlongThreeCrossings) {
  CRTruss* t[3] = {Upright(300), Upright(900), Upright(1500)};
  using Shares_t = std::vector<std::pair<CRTruss*, double>>;
  struct {
    const char* name;
    double dShare;
    bool bFullStart;
    Shares_t first, middle, last;
  } cases[] = {
      {"share 1", 1, false, {{t[0], 1}}, {{t[1], 1}}, {{t[2], 1}}},
      {"share 0.5",
       0.5,
       false,
       {{t[0], 0.75}, {t[1], 0.25}},
       {{t[1], 0.5}, {t[0], 0.25}, {t[2], 0.25}},
       {{t[2], 0.75}, {t[1], 0.25}}},
      {"share 0.5, full at the start",
       0.5,
       true,
       {{t[0], 1}},
       {{t[1], 0.5}, {t[0], 0.25}, {t[2], 0.25}},
       {{t[2], 0.75}, {t[1], 0.25}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRHoistLoadLine* pLine = Line(CGPoint(0, 0, 0), CGPoint(1800, 0, 0), c.dShare);
    pLine->bFullShareStart = c.bFullStart;
    const CRHoistLoadLineAr set = Set({pLine});
    CRTimeCaseAr cases;
    vBuildTimeCases(set, &m_doc, *m_doc.pGetTrussAr(), cases);
    ASSERT_EQ(cases.nGetSize(), 3);
    EXPECT_EQ(Shares(cases.GetAt(0)), c.first);
    EXPECT_EQ(Shares(cases.GetAt(1)), c.middle);
    EXPECT_EQ(Shares(cases.GetAt(2)), c.last);
    const CRTimeCasePointLoad& load = *cases.GetAt(1).m_loads[0];
    EXPECT_DOUBLE_EQ(load.dPos, 1000) << "from the truss's end 0";
    EXPECT_DOUBLE_EQ(load.dValue2, 500 * c.dShare);
    EXPECT_EQ(load.nRadius, c.dShare == 1 ? 100 : 70);
    EXPECT_EQ(cases.GetAt(1).m_direct.front(), t[1]);
    EXPECT_EQ(cases.GetAt(1).m_lineSets.front(), &set);
  }
}

TEST_F(TimeCaseTest, PlacesAlongATrussAtTheSpacing) {
  struct {
    double dLength;
    std::vector<double> expected;
  } cases[] = {{1500, {0, 500, 1000, 1500}}, {1200, {0, 600, 1200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dLength);
    CVogDoc doc;
    auto* pTruss = new CRTruss;
    pTruss->vSetEnd(0, CGPoint(0, 0, 0));
    pTruss->vSetEnd(1, CGPoint(c.dLength, 0, 0));
    doc.pGetTrussAr()->Add(pTruss);
    CRHoistLoadLine line(&doc, CGPoint(0, 0, 0), CGPoint(c.dLength, 0, 0));
    line.dSpacing = 600;
    CRTimeCaseDataAr places;
    vDistributeTimeCases(line, &doc, *doc.pGetTrussAr(), places);
    ASSERT_EQ(places.size(), c.expected.size());
    for (size_t i = 0; i < places.size(); ++i) {
      EXPECT_TRUE(places[i]->bAlong);
      EXPECT_NEAR(places[i]->pnt.x, c.expected[i], 1e-9);
    }
  }
}

TEST_F(TimeCaseTest, AChainDrawnBackwardsMeetingOnATruss) {
  CRTruss* t[3] = {Upright(300), Upright(900), Upright(1500)};
  // Drawn from the last segment to the first; the segments meet on the middle truss.
  CRHoistLoadLine* pSecond = Line(CGPoint(1800, 0, 0), CGPoint(900, 0, 0));
  CRHoistLoadLine* pFirst = Line(CGPoint(0, 0, 0), CGPoint(900, 0, 0));
  const CRHoistLoadLineAr set = Set({pSecond, pFirst});
  CRTimeCaseAr cases;
  vBuildTimeCases(set, &m_doc, *m_doc.pGetTrussAr(), cases);
  ASSERT_EQ(cases.nGetSize(), 3) << "one place where the segments meet";
  EXPECT_EQ(cases.GetAt(0).m_loads[0]->pTruss, t[2]);
  EXPECT_EQ(cases.GetAt(1).m_loads[0]->pTruss, t[1]);
  EXPECT_EQ(cases.GetAt(2).m_loads[0]->pTruss, t[0]);
}

TEST_F(TimeCaseTest, CrossingCasesOfTwoChainsOnOneTrussMerge) {
  CRTruss* pTruss = Upright(300);
  CRHoistLoadLine* a = Line(CGPoint(0, 0, 0), CGPoint(600, 0, 0));
  CRHoistLoadLine* b = Line(CGPoint(0, 500, 0), CGPoint(600, 500, 0));
  CRHoistLoadLine* c = Line(CGPoint(0, 500.3, 0), CGPoint(600, 500.3, 0));
  const CRHoistLoadLineAr sa = Set({a});
  const CRHoistLoadLineAr sb = Set({b});
  const CRHoistLoadLineAr sc = Set({c});
  CRTimeCaseAr cases;
  for (const CRHoistLoadLineAr* s : {&sa, &sb}) vBuildTimeCases(*s, &m_doc, *m_doc.pGetTrussAr(), cases);
  cases.vMerge();
  ASSERT_EQ(cases.nGetSize(), 3) << "the two, and the merged case with both loads";
  EXPECT_EQ(cases.GetAt(2).m_loads.size(), 2u);
  EXPECT_EQ(cases.GetAt(2).m_direct, (std::vector<CRTruss*>{pTruss, pTruss}));
  // At the same point (within 0.5) they do not merge.
  CRTimeCaseAr same;
  for (const CRHoistLoadLineAr* s : {&sb, &sc}) vBuildTimeCases(*s, &m_doc, *m_doc.pGetTrussAr(), same);
  same.vMerge();
  EXPECT_EQ(same.nGetSize(), 2);
}

TEST(TimeCaseRecords, TextAndRadius) {
  CRHoistLoadLine line;
  line.sName = "H3";
  line.nSide = 1;
  CRLoadTriple triple;
  triple.d1 = 400;
  triple.d2 = 500;
  CRTimeCasePointLoad load;
  load.pLine = &line;
  load.dPos = 1234.567;
  load.vSetShare(0.25, triple);
  EXPECT_EQ(load.nRadius, 50);
  EXPECT_EQ(load.sGetText(), CString("1234.57,100.00,125.00,1,H3"));
}

}  // namespace

// The lines of one case for the design program's file of design name A.
// Trusses A1, A2, A3, B1, B2 in the project; loads 1 on A2, 2 on A1, 3 on B2;
// A3 only receives through load transfer. Written truss A1 hands load to B1
// and B2: B1 carries nothing of the case (no number), B2 is the first loaded
// B, so the pair is (2, 1).
TEST(TimeCaseExchange, PointsTasksAndTransferPairs) {
  CVogDoc doc;
  std::vector<CRTruss*> t;
  for (const char* pszName : {"A", "A", "A", "B", "B"}) {
    auto* p = new CRTruss;
    p->m_sDesignName = pszName;
    doc.pGetTrussAr()->Add(p);
    t.push_back(p);
  }
  CRTruss* A1 = t[0];
  CRTruss* A2 = t[1];
  CRTruss* A3 = t[2];
  CRTruss* B1 = t[3];
  CRTruss* B2 = t[4];
  CRTimeCase c(0);
  const struct {
    CRTruss* pTruss;
    double dPos;
  } loads[] = {{A2, 100}, {A1, 250.5}, {B2, 300}};
  for (const auto& l : loads) {
    auto p = std::make_unique<CRTimeCasePointLoad>();
    p->pTruss = l.pTruss;
    p->dPos = l.dPos;
    p->dValue1 = 1;
    p->dValue2 = 2;
    c.m_loads.push_back(std::move(p));
  }
  c.vUpdateTrusses();
  c.m_indirect.push_back(A3);

  CStringArray points;
  CStringArray tasks;
  c.vWriteExchange(doc, {A1, A2, A3}, {B1, B2}, points, tasks);
  ASSERT_EQ(points.GetSize(), 2);
  EXPECT_EQ(points[0], CString("100.00,1.00,2.00,0,"));
  EXPECT_EQ(points[1], CString("250.50,1.00,2.00,0,"));
  ASSERT_EQ(tasks.GetSize(), 3);
  EXPECT_EQ(tasks[0], CString("1")) << "A2 carries the first load";
  EXPECT_EQ(tasks[1], CString("2"));
  EXPECT_EQ(tasks[2], CString("|2,1")) << "only indirect: the transfer text alone";

  // A design name none of whose trusses is loaded or indirect: empty lists.
  points.RemoveAll();
  tasks.RemoveAll();
  c.vWriteExchange(doc, {B1}, {}, points, tasks);
  EXPECT_EQ(points.GetSize(), 0);
  EXPECT_EQ(tasks.GetSize(), 0);
}
