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
