// Hoist load lines distributed over trusses, checked against loads worked by
// hand: crossings share the line load half-way to their neighbours and take
// the overhang (or half the way to the next truss along an adjoining line),
// trusses along the line take its intensity at both ends of the overlap. The
// load points of a segment, the shares of a moving point load, and the load
// of an area at a point and across a section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/load_provides.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// A project with trusses and hoist lines; the test owns the lines.
class HoistDistributionTest : public ::testing::Test {
 protected:
  ~HoistDistributionTest() override { m_doc.pGetHoistLoadLineAr()->RemoveAll(); }

  CRTruss* AddTruss(CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  CRHoistLoadLine* AddLine(CGPoint a, CGPoint b, const char* pszName, double dStart = 400, double dEnd = 400) {
    m_lines.push_back(std::make_unique<CRHoistLoadLine>(&m_doc, a, b));
    CRHoistLoadLine* p = m_lines.back().get();
    p->sName = pszName;
    p->lvStart.d3 = dStart;
    p->lvEnd.d3 = dEnd;
    m_doc.pGetHoistLoadLineAr()->Add(p);
    return p;
  }
  void Distribute() { CRLoadsForDocument().vDistributeHoistLoads(m_doc); }
  // A vertical truss (running along y) at x.
  CRTruss* Upright(double x) { return AddTruss(CGPoint(x, -1000, 0), CGPoint(x, 2000, 0)); }

  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRHoistLoadLine>> m_lines;
};

TEST_F(HoistDistributionTest, CrossedTrussesTakeHalfTheWayToTheirNeighboursAndTheOverhang) {
  // Three trusses 600 apart, 300 of line beyond each outer one, 400 per metre:
  // every truss takes 600 x 400 / 1000 = 240.
  CRTruss* t[3] = {Upright(300), Upright(900), Upright(1500)};
  CRHoistLoadLine* pLine = AddLine(CGPoint(0, 0, 0), CGPoint(1800, 0, 0), "H1");
  Distribute();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CRHoistLoadData* r = pLine->pGetRecord(t[i]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nType, 0);
    EXPECT_NEAR(r->dValue, 240, 1e-9);
    EXPECT_NEAR(r->dPos, 1000, 1e-9) << "from the truss's end 0 to the crossing";
    EXPECT_EQ(r->bEndTruss, i != 1);
    EXPECT_DOUBLE_EQ(r->dPointLoad1, 400);
    EXPECT_DOUBLE_EQ(r->dPointLoad2, 500);
  }
}

TEST_F(HoistDistributionTest, EndSharesAlongTheChain) {
  struct {
    const char* name;
    double x2;  // where a second line (another name) ends; 0: none
    bool bSecondTruss;
    double expected;  // load on the truss at 300
  } cases[] = {
      // 300 before and 700 after the crossing, nothing beyond: the whole line.
      {"single line", 0, false, 120 + 280},
      // Beyond the end at 1000 a second line runs to 1500 and meets no truss: the
      // load runs on to its free end (1200 of line beyond the crossing).
      {"continued to a free end", 1500, false, 120 + 1200 * 0.4},
      // The second line crosses a truss at 1600: of the 1300 up to it the
      // truss at 300 takes half, 650 x 0.4.
      {"continued to a truss", 2000, true, 120 + 650 * 0.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc& doc = m_doc;
    doc.pGetHoistLoadLineAr()->RemoveAll();
    m_lines.clear();
    while (doc.pGetTrussAr()->GetSize() > 0) {
      delete doc.pGetTrussAr()->GetAt(0);
      doc.pGetTrussAr()->RemoveAt(0);
    }
    CRTruss* pTruss = Upright(300);
    if (c.bSecondTruss) Upright(1600);
    CRHoistLoadLine* pLine = AddLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 0), "H1");
    if (c.x2 > 0) AddLine(CGPoint(c.x2, 0, 0), CGPoint(1000, 0, 0), "H2");
    Distribute();
    const CRHoistLoadData* r = pLine->pGetRecord(pTruss);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->dValue, c.expected, 1e-9);
  }
}

TEST_F(HoistDistributionTest, TrussesAlongTheLineTakeTheIntensityAtBothEndsOfTheOverlap) {
  // The intensity runs from 400 to 800 over the 1000 of the line.
  CRTruss* pSame = AddTruss(CGPoint(200, 0, 0), CGPoint(700, 0, 0));
  CRTruss* pReversed = AddTruss(CGPoint(900, 0, 0), CGPoint(-500, 0, 0));
  CRHoistLoadLine* pLine = AddLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 0), "H1", 400, 800);
  pSame->m_nPlies = pReversed->m_nPlies = 1;
  pSame->m_dPlyThickness = pReversed->m_dPlyThickness = 45;
  Distribute();
  const auto* r = dynamic_cast<const CRParallelLoadData*>(pLine->pGetRecord(pSame));
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->dPos, 0, 1e-9);
  EXPECT_NEAR(r->dPos2, 500, 1e-9);
  EXPECT_NEAR(r->dValue, 480, 1e-9);
  EXPECT_NEAR(r->dValue2, 680, 1e-9);
  // The truss running the other way measures from its start at x 900: the
  // overlap reaches from there (760 per metre) to x 0 (400), 900 along it.
  const auto* q = dynamic_cast<const CRParallelLoadData*>(pLine->pGetRecord(pReversed));
  ASSERT_NE(q, nullptr);
  const bool bFirstAtStart = std::fabs(q->dPos) < 1e-6;
  EXPECT_NEAR(bFirstAtStart ? q->dValue : q->dValue2, 760, 1e-6);
  EXPECT_NEAR(bFirstAtStart ? q->dPos2 : q->dPos, 900, 1e-6);
  EXPECT_NEAR(bFirstAtStart ? q->dValue2 : q->dValue, 400, 1e-6);
}

TEST_F(HoistDistributionTest, ParallelTestBothSidesOfItsTolerances) {
  struct {
    const char* name;
    double dAngle;   // degrees the truss turns off the line
    double dOffset;  // distance across the line
    bool bParallel;
  } cases[] = {
      {"on the line", 0, 0, true},
      {"0.009 degrees off", 0.009, 0, true},
      {"0.011 degrees off", 0.011, 0, false},
      {"inside half the width + 0.9", 0, 22.5 + 0.89, true},
      {"beyond half the width + 0.9", 0, 22.5 + 0.91, false},
  };
  CRHoistLoadLine line(&m_doc, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRTruss truss;
    truss.m_nPlies = 1;
    truss.m_dPlyThickness = 45;
    const double a = c.dAngle * 3.14159265359 / 180;
    truss.vSetEnd(0, CGPoint(100, c.dOffset, 0));
    truss.vSetEnd(1, CGPoint(100 + 500 * std::cos(a), c.dOffset + 500 * std::sin(a), 0));
    EXPECT_EQ(line.bIsParallel(truss), c.bParallel);
  }
}

TEST_F(HoistDistributionTest, TrussesTheLineMayNotLoadGetNoRecord) {
  CRTruss* pOff = Upright(300);
  pOff->m_bHoistLoads = false;
  CRTruss* pType3 = AddTruss(CGPoint(600, -1000, 0), CGPoint(600, 1000, 0), 3, 0);
  CRTruss* pType04 = AddTruss(CGPoint(700, -1000, 0), CGPoint(700, 1000, 0), 0, 4);
  CRTruss* pOther = Upright(800);
  pOther->vSetLayer(5);
  m_doc.vSetCommonShort(266, 0);
  CRTruss* pTaken = Upright(900);
  CRHoistLoadLine* pLine = AddLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 0), "H1");
  Distribute();
  EXPECT_EQ(pLine->pGetRecord(pOff), nullptr);
  EXPECT_EQ(pLine->pGetRecord(pType3), nullptr);
  EXPECT_EQ(pLine->pGetRecord(pType04), nullptr);
  EXPECT_EQ(pLine->pGetRecord(pOther), nullptr) << "another layer, with setting 266 at 0";
  ASSERT_NE(pLine->pGetRecord(pTaken), nullptr);
  EXPECT_NEAR(pLine->pGetRecord(pTaken)->dValue, 1000 * 0.4, 1e-9) << "the only truss takes the whole line";
  m_doc.vSetCommonShort(266, 1);
  Distribute();
  EXPECT_NE(pLine->pGetRecord(pOther), nullptr) << "setting 266 on: any layer";
}

TEST_F(HoistDistributionTest, ChainsGroupByNameWithoutCaseAndIntensityFollowsTheChain) {
  CRHoistLoadLine* a = AddLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 0), "h1", 400, 800);
  AddLine(CGPoint(0, 500, 0), CGPoint(100, 500, 0), "H2");
  CRHoistLoadLine* c = AddLine(CGPoint(2000, 0, 0), CGPoint(1000, 0, 0), "H1", 400, 800);
  const auto groups = vGroupHoistLinesByName(*m_doc.pGetHoistLoadLineAr());
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0]->GetSize(), 2);
  EXPECT_EQ(groups[0]->pGetLine(1), c);
  EXPECT_DOUBLE_EQ(groups[0]->dLength(), 2000);
  EXPECT_DOUBLE_EQ(groups[0]->dDistAlong(CGPoint(1500, 0, 0)), 1500) << "the second line walked from its end";
  EXPECT_DOUBLE_EQ(a->dIntensityAt(CGPoint(1500, 0, 0), *groups[0]), 700);
  a->lvEnd.d3 = 400.0004;
  EXPECT_DOUBLE_EQ(a->dIntensityAt(CGPoint(1500, 0, 0), *groups[0]), 400) << "equal within 0.0005";
}

// Every line's records, truss by truss in the array's order.
std::string HoistRecordsDump(CVogDoc& doc, const std::vector<std::unique_ptr<CRHoistLoadLine>>& lines) {
  std::string out;
  char buf[160];
  for (size_t l = 0; l < lines.size(); ++l)
    for (int t = 0; t < doc.pGetTrussAr()->GetSize(); ++t) {
      const auto* pTruss = static_cast<const CRTruss*>(doc.pGetTrussAr()->GetAt(t));
      const CRHoistLoadData* r = lines[l]->pGetRecord(pTruss);
      if (!r) continue;
      const auto* pPar = dynamic_cast<const CRParallelLoadData*>(r);
      std::snprintf(buf, sizeof buf, "line %zu truss %d: pos %.6f value %.6f end %d along %d %.6f %.6f\n", l, t,
                    r->dPos, r->dValue, r->bEndTruss ? 1 : 0, pPar ? 1 : 0, pPar ? pPar->dPos2 : 0.0,
                    pPar ? pPar->dValue2 : 0.0);
      out += buf;
    }
  return out;
}

TEST_F(HoistDistributionTest, TheIndexOfTrussesNearALineChangesNoRecord) {
  // Rows of uprights crossed by straight, diagonal and stepped lines, trusses
  // lying along lines just inside and just outside the tolerance, lines that
  // adjoin and carry their end shares on to the next truss, a line ending on
  // a truss, and trusses far from any line.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-40, 40);
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 12; ++k) {
      const double x = k * 600.0 + jitter(random);
      const double y = row * 5000.0;
      AddTruss(CGPoint(x, y, 0), CGPoint(x + jitter(random), y + 4000, 0));
    }
  AddTruss(CGPoint(-2000, 1990, 0), CGPoint(-200, 1990, 0));     // along line a, 10 off
  AddTruss(CGPoint(-2000, 2200, 0), CGPoint(-200, 2200, 0));     // 200 off: beyond the tolerance
  AddTruss(CGPoint(9000, 12000, 0), CGPoint(20000, 12000, 0));   // along line d
  AddTruss(CGPoint(50000, 50000, 0), CGPoint(54000, 50000, 0));  // far from every line
  AddLine(CGPoint(-2500, 2000, 0), CGPoint(7500, 2000, 0), "a", 300, 900);
  AddLine(CGPoint(7500, 2000, 0), CGPoint(7500, 7000, 0), "b");             // adjoins a, runs on to row 1
  AddLine(CGPoint(-100, 5500, 0), CGPoint(6700, 18000, 0), "c", 500, 100);  // diagonal over three rows
  AddLine(CGPoint(8000, 12000, 0), CGPoint(21000, 12000, 0), "d");
  AddLine(CGPoint(1200, 17000, 0), CGPoint(3000, 17000, 0), "e");  // ends on the trusses at 1200 and 3000
  AddLine(CGPoint(100, 100, 0), CGPoint(100, 100, 0), "f");        // no length
  Distribute();
  const std::string indexed = HoistRecordsDump(m_doc, m_lines);
  EXPECT_NE(indexed.find("along 1"), std::string::npos) << "the rows include trusses along a line";
  for (const auto& chain : vGroupHoistLinesByName(*m_doc.pGetHoistLoadLineAr()))
    for (int i = 0; i < chain->GetSize(); ++i) chain->pGetLine(i)->vDistribute(&m_doc, *m_doc.pGetTrussAr(), *chain);
  EXPECT_EQ(indexed, HoistRecordsDump(m_doc, m_lines)) << "the same records as looking at every truss";
}

// ------------------------------------------------------------------ load points and shares

TEST(LoadPoints, ASegmentDividedAtItsSpacing) {
  struct {
    double dLength;
    std::vector<double> expected;
  } cases[] = {
      {1500, {0, 500, 1000, 1500}},
      {1200, {0, 600, 1200}},
      {600.05, {0, 600.05}},
      {599.5, {0, 599.5}},
      // Shorter than the tolerance of a whole spacing: no step in between (the
      // step would be the length divided by zero).
      {0.05, {0, 0.05}},
      {0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dLength);
    std::vector<CGPoint> pnts;
    vDivideSegment(CGLine(CGPoint(100, 50, 0), CGPoint(100 + c.dLength, 50, 0)), 600, pnts);
    ASSERT_EQ(pnts.size(), c.expected.size());
    for (size_t i = 0; i < pnts.size(); ++i) {
      EXPECT_TRUE(std::isfinite(pnts[i].x));
      EXPECT_NEAR(pnts[i].x - 100, c.expected[i], 1e-9);
    }
  }
}

TEST(LoadPoints, SharesOfAMovingPointLoad) {
  struct {
    const char* name;
    double dShare;
    bool bFullStart;
    bool bFirst, bLast;
    double e, d;
  } cases[] = {
      {"middle, share 0.5", 0.5, false, false, false, 0.5, 0.25},
      {"first, share 0.5", 0.5, false, true, false, 0.75, 0.25},
      {"last, share 0.5", 0.5, false, false, true, 0.75, 0.25},
      {"first with a full share at the start", 0.5, true, true, false, 1, 0},
      {"single place", 0.5, false, true, true, 1, 0.25},
      {"share 1", 1, false, false, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRHoistLoadLine line;
    line.dShare = c.dShare;
    line.bFullShareStart = c.bFullStart;
    line.bFullShareEnd = false;
    double e = -1;
    double d = -1;
    line.vGetShares(c.bFirst, c.bLast, e, d);
    EXPECT_DOUBLE_EQ(e, c.e);
    EXPECT_DOUBLE_EQ(d, c.d);
  }
}

// ------------------------------------------------------------------ load areas

CRLoadArea MakeArea(const std::vector<CGPoint>& pnts, const std::vector<int>& flags,
                    const std::vector<double>& values) {
  CRLoadArea area;
  for (const CGPoint& p : pnts) area.m_aVertices.Add(p);
  for (int f : flags) area.m_abVertexSet.Add(static_cast<BYTE>(f));
  CRLoadInfo info("G", 1, static_cast<int>(pnts.size()));
  for (size_t i = 0; i < values.size(); ++i) info.m_adValues[static_cast<int>(i)] = values[i];
  area.m_aCases.push_back(info);
  return area;
}

TEST(LoadAreaValues, ValuesFromTheFlaggedVertices) {
  const std::vector<CGPoint> square = {CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 1000, 0),
                                       CGPoint(0, 1000, 0)};
  const std::vector<CGPoint> edge3 = {CGPoint(0, 0, 0), CGPoint(2000, 0, 0), CGPoint(1000, 0, 0),
                                      CGPoint(2000, 1000, 0), CGPoint(0, 1000, 0)};
  struct {
    const char* name;
    std::vector<CGPoint> pnts;
    std::vector<int> flags;
    std::vector<double> values;
    CGPoint at;
    double expected;
  } cases[] = {
      {"one flagged vertex: uniform", square, {1, 0, 0, 0}, {2, 0, 0, 0}, CGPoint(700, 300, 0), 2},
      {"none flagged", square, {0, 0, 0, 0}, {2, 0, 0, 0}, CGPoint(700, 300, 0), 0},
      {"two: half-way", square, {1, 1, 0, 0}, {0, 1, 0, 0}, CGPoint(500, 0, 0), 0.5},
      {"two: constant across", square, {1, 1, 0, 0}, {0, 1, 0, 0}, CGPoint(500, 900, 0), 0.5},
      {"two: extrapolated", square, {1, 1, 0, 0}, {0, 1, 0, 0}, CGPoint(2000, 0, 0), 2},
      // Flagged in vertex order at 0, 2000 and 1000 along x: sorted along the line.
      {"three on a line, first piece", edge3, {1, 1, 1, 0, 0}, {0, 30, 10, 0, 0}, CGPoint(500, 400, 0), 5},
      {"three on a line, second piece", edge3, {1, 1, 1, 0, 0}, {0, 30, 10, 0, 0}, CGPoint(1500, 400, 0), 20},
      {"three on a line, before", edge3, {1, 1, 1, 0, 0}, {0, 30, 10, 0, 0}, CGPoint(-500, 0, 0), -5},
      {"three on a line, beyond", edge3, {1, 1, 1, 0, 0}, {0, 30, 10, 0, 0}, CGPoint(2500, 0, 0), 40},
      {"polygon: on a vertex", square, {1, 1, 1, 1}, {0, 4, 4, 0}, CGPoint(1000, 0, 0), 4},
      {"polygon: on an edge", square, {1, 1, 1, 1}, {0, 4, 4, 0}, CGPoint(250, 0, 0), 1},
      {"polygon: centre by symmetry", square, {1, 1, 1, 1}, {0, 4, 4, 0}, CGPoint(500, 500, 0), 2},
      {"polygon: equal values", square, {1, 1, 1, 1}, {3, 3, 3, 3}, CGPoint(170, 640, 0), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CRLoadArea area = MakeArea(c.pnts, c.flags, c.values);
    EXPECT_NEAR(area.dGetLoadAt(c.at, 0), c.expected, 1e-9);
  }
}

TEST(LoadAreaValues, TheLoadAcrossASection) {
  // 2.0 over a strip 600 wide: 1.2 per metre of truss.
  const CRLoadArea uniform =
      MakeArea({CGPoint(0, 0, 0), CGPoint(3000, 0, 0), CGPoint(3000, 3000, 0)}, {1, 0, 0}, {2, 0, 0});
  EXPECT_NEAR(uniform.dIntegrateLoad(CGPoint(100, 0, 0), CGPoint(100, 600, 0), 0), 1.2, 1e-12);
  // Linear from 0 at x 0 to 1 at x 1000, across a section from x 0 to x 1000:
  // the mean 0.5 over 1 m.
  const CRLoadArea linear =
      MakeArea({CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 1000, 0)}, {1, 1, 0}, {0, 1, 0});
  EXPECT_NEAR(linear.dIntegrateLoad(CGPoint(0, 500, 0), CGPoint(1000, 500, 0), 0), 0.5, 1e-12);
  EXPECT_NEAR(linear.dGetTotalLoadAt(CGPoint(250, 0, 0)), 0.25, 1e-12);
}

// The record order must be a strict weak order to be sorted with std::sort:
// a record with the greater first value and the smaller second value is not
// both before and after the other.
TEST(LoadAreaRecords, TheOrderIsAStrictWeakOrder) {
  CRLoadAreaData a;
  a.dValue1 = 1;
  a.dValue2 = 2;
  CRLoadAreaData b;
  b.dValue1 = 2;
  b.dValue2 = 1;
  EXPECT_TRUE(a.bLess(b));
  EXPECT_FALSE(b.bLess(a));
  EXPECT_FALSE(a.bLess(a));

  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, 2);
  std::vector<CRLoadAreaData> rows(300);
  for (CRLoadAreaData& r : rows) {
    r.dValue1 = pick(rng);
    r.dValue2 = pick(rng);
    r.dPos1 = pick(rng) * 100;
    r.dPos2 = pick(rng) * 100;
    r.nLevel = pick(rng);
    r.nCase = pick(rng);
  }
  vSortLoadAreaRecords(rows);
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j) {
      ASSERT_FALSE(rows[j].bLess(rows[i])) << i << " " << j;
    }
  // Transitivity over every triple of a small set.
  std::vector<CRLoadAreaData> few(rows.begin(), rows.begin() + 40);
  for (const auto& x : few)
    for (const auto& y : few)
      for (const auto& z : few) {
        if (x.bLess(y) && y.bLess(z)) {
          ASSERT_TRUE(x.bLess(z));
        }
      }
}

}  // namespace
