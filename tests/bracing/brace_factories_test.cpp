// The rafter and ceiling factories with their fallback to continuing runs and
// their report of unbraced trusses, and the straight chains of the
// longitudinal, runner and strongback factories, over rows of trusses whose
// design files the tests write by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_factories.h"
#include "bracing/brace_settings.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "support/temp_folder.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"

namespace {

// A flat rafter line 1200 long, a ceiling line below it, a runner at x 3000,
// 800 up (thickness 45, width 145, plane angle 20), and a joint with a
// longitudinal brace at x 2000, 100 up (plane angle 30, chord plane 2).
constexpr const char* kDesign =
    "[Geo_Kbw]\r\nJnt_No=2\r\nJnt_1=1,2000,0,2,2000,0,1,1,2000,100,30\r\nJnt_2=1,2600,0,1,2600,0,1\r\n\r\n"
    "[Bracing]\r\nNoChords=2\r\nChord_1=0,0,0,0,0,0,1200,0\r\nChord_2=0,0,1,0,0,0,1200,0\r\n"
    "NoRunners=1\r\nRunner_1=3000,800,45,145,20\r\n";

class BraceFactories : public ::testing::Test {
 protected:
  BraceFactories() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_folder.Write("F1.kbi", kDesign);
    m_doc.m_nDesignCode = 3;  // UK: every brace type exists
  }
  ~BraceFactories() override { Clear(); }
  void Clear() {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // Trusses along x at the given positions across (y).
  std::vector<CRTruss*> Row(const std::vector<double>& ys, CRTrussKind kind = CRTrussKind(0, 0),
                            const char* pszMark = "F1") {
    std::vector<CRTruss*> out;
    for (double y : ys) {
      auto* t = new CRTruss(&m_doc, kind);
      t->iSetMark(pszMark);
      t->vDesignNameFromMark();
      t->m_pntEnd[0] = CGPoint(0, y);
      t->m_pntEnd[1] = CGPoint(8000, y);
      m_doc.pGetTrussAr()->Add(t);
      out.push_back(t);
    }
    return out;
  }
  std::vector<CRBrace*> Braces() {
    std::vector<CRBrace*> out;
    for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) out.push_back(m_doc.pGetBraceAr()->GetAt(i));
    return out;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
};

CRBracePair Pair(CRTruss* t, CGPoint a, CGPoint b) {
  CRBracePair r;
  r.m_pTruss = t;
  r.m_pnt0 = a;
  r.m_pnt1 = b;
  return r;
}

}  // namespace

TEST(BraceContinuation, FacingRecordsWithinReachAbreastAtExactlyOneEnd) {
  CRTruss hip;
  hip.m_nMainType = 0;
  hip.m_nSubType = 1;
  CRTruss plain;
  const CRBraceRun a = {Pair(&hip, CGPoint(0, 0), CGPoint(1000, 0))};
  struct CCase {
    const char* pszName;
    CGPoint f0, f1;
    CRTruss* pTruss;
    bool bContinues;
  } const cases[] = {
      {"abreast at its start, 1300 across", CGPoint(0, 1300), CGPoint(1200, 1300), &plain, true},
      {"1300.5 across", CGPoint(0, 1300.5), CGPoint(1200, 1300.5), &plain, false},
      {"abreast at both ends", CGPoint(0, 600), CGPoint(1000, 600), &plain, false},
      {"abreast at its end only", CGPoint(300, 600), CGPoint(1000, 600), &plain, true},
      {"abreast at neither end", CGPoint(300, 600), CGPoint(900, 600), &plain, false},
  };
  for (const CCase& c : cases) {
    const CRBraceRun b = {Pair(c.pTruss, c.f0, c.f1)};
    EXPECT_EQ(CRAlternativeFactory::bContinues(a, b), c.bContinues) << c.pszName;
  }
  // Neither facing truss of a hip or valley kind: never a continuation.
  const CRBraceRun plainA = {Pair(&plain, CGPoint(0, 0), CGPoint(1000, 0))};
  const CRBraceRun b = {Pair(&plain, CGPoint(0, 600), CGPoint(1200, 600))};
  EXPECT_FALSE(CRAlternativeFactory::bContinues(plainA, b));
  EXPECT_FALSE(CRAlternativeFactory::bContinues(CRBraceRun(), b));
}

TEST(BraceDistributionEx, TheChainMustSpanTheOtherRunsTrusses) {
  CRTruss t[5];
  CRBraceRun alt;
  for (CRTruss& x : t) alt.push_back(Pair(&x, CGPoint(), CGPoint()));
  const CRBraceRun run = {alt[3], alt[1]};
  CRComputeDistributionEx d(2, alt, run);
  EXPECT_TRUE(d.bStopAt(1, 0)) << "no first brace from the position of the run's first truss on";
  EXPECT_FALSE(d.bStopAt(0, 0));
  EXPECT_TRUE(d.bIsEnd(1, 5)) << "the chain may close two before the run's last truss";
  EXPECT_FALSE(d.bIsEnd(0, 5));
  CRTruss stranger;
  const CRBraceRun missing = {Pair(&stranger, CGPoint(), CGPoint())};
  CRComputeDistributionEx none(2, alt, missing);
  EXPECT_TRUE(none.bStopAt(0, 0)) << "a truss not in the row: no chain can start";
}

// Rafter braces over two spacings of 600 lean 45 degrees: the row gets its
// chain; a row too short for a brace is reported, unless its trusses are
// floor joists or it is a ceiling row.
TEST_F(BraceFactories, RafterAndCeilingRowsAndTheirReport) {
  struct CCase {
    const char* pszName;
    int nBraceType;
    int nTrusses;
    CRTrussKind kind;
    size_t nBraces;
    int nReported;
  } const cases[] = {
      {"rafter row of three", 4, 3, CRTrussKind(0, 0), 1, 0},
      {"rafter row of six", 4, 6, CRTrussKind(0, 0), 2, 0},
      {"rafter row of two", 4, 2, CRTrussKind(0, 0), 0, 2},
      {"rafter row of two floor joists", 4, 2, CRTrussKind(8, 0), 0, 0},
      {"rafter row of hip trusses (0, 1): skipped", 4, 3, CRTrussKind(0, 1), 0, 0},
      {"ceiling row of three", 3, 3, CRTrussKind(0, 0), 1, 0},
      {"ceiling row of two", 3, 2, CRTrussKind(0, 0), 0, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    Clear();
    std::vector<double> ys;
    for (int i = 0; i < c.nTrusses; ++i) ys.push_back(i * 600.0);
    std::vector<CRTruss*> row = Row(ys, c.kind);
    CRTrussGroup group(row.begin(), row.end());
    CObArray unbraced;
    if (c.nBraceType == 4)
      CRRafterUKFactory(&m_doc).vGenerate(group, unbraced);
    else
      CRCeilingFactory(&m_doc).vGenerate(group, unbraced);
    const std::vector<CRBrace*> braces = Braces();
    ASSERT_EQ(braces.size(), c.nBraces);
    EXPECT_EQ(unbraced.GetSize(), c.nReported);
    for (CRBrace* b : braces) {
      EXPECT_EQ(b->m_nType, c.nBraceType);
      EXPECT_NEAR(b->m_pntEnd.x - b->m_pntStart.x, 1200, 1e-6) << "along the chord line";
      EXPECT_NEAR(b->m_pntEnd.y - b->m_pntStart.y, 1200, 1e-6) << "over two spacings";
    }
  }
}

// One longitudinal brace through the flagged joints of a row; the chain is
// cut where the row jumps more than the truss spacing + 300.
TEST_F(BraceFactories, LongitudinalChainsAcrossTheRow) {
  m_doc.vSetCommonDouble(9, 600);
  struct CCase {
    std::vector<double> ys;
    std::vector<std::pair<double, double>> braces;  // start y, end y
  } const cases[] = {
      {{0, 600, 1200, 1800}, {{0, 1800}}},
      {{0, 600, 1200, 2100}, {{0, 2100}}},
      {{0, 600, 1200, 2101}, {{0, 1200}}},
      {{0, 901, 1802}, {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ys.size() << " trusses, the last at " << c.ys.back());
    Clear();
    std::vector<CRTruss*> row = Row(c.ys);
    CRTrussGroup group(row.begin(), row.end());
    CObArray unbraced;
    CRLongitudinalFactory(&m_doc).vGenerate(group, unbraced);
    EXPECT_TRUE(unbraced.IsEmpty());
    const std::vector<CRBrace*> braces = Braces();
    ASSERT_EQ(braces.size(), c.braces.size());
    for (size_t k = 0; k < braces.size(); ++k) {
      const CRBrace& b = *braces[k];
      EXPECT_EQ(b.m_nType, 0);
      EXPECT_NEAR(std::min(b.m_pntStart.y, b.m_pntEnd.y), c.braces[k].first, 1e-6);
      EXPECT_NEAR(std::max(b.m_pntStart.y, b.m_pntEnd.y), c.braces[k].second, 1e-6);
      EXPECT_NEAR(b.m_pntStart.x, b.m_pntEnd.x, 1e-6) << "straight across the trusses";
      EXPECT_NEAR(b.m_pntStart.z - row[0]->pntGetKbwOrigin(0, -1).z, 100, 1e-6) << "at the joint's brace height";
      EXPECT_DOUBLE_EQ(b.m_dPlaneAngle, 30);
      EXPECT_EQ(b.m_nChordPlane, 2);
    }
  }
}

TEST_F(BraceFactories, RunnerBracesTakeTheRunnersSection) {
  std::vector<CRTruss*> row = Row({0, 600, 1200});
  CRTrussGroup group(row.begin(), row.end());
  CObArray unbraced;
  CRRunnerFactory(&m_doc).vGenerate(group, unbraced);
  const std::vector<CRBrace*> braces = Braces();
  ASSERT_EQ(braces.size(), 1u);
  EXPECT_EQ(braces[0]->m_nType, 12);
  EXPECT_EQ(braces[0]->m_nChordPlane, 1);
  EXPECT_DOUBLE_EQ(braces[0]->m_dWidth, 145);
  EXPECT_DOUBLE_EQ(braces[0]->m_dThickness, 45);
  EXPECT_NEAR(std::fabs(braces[0]->m_pntEnd.y - braces[0]->m_pntStart.y), 1200, 1e-6);
}

// Strongbacks join the joists' strongback points, never the plan-only ones;
// in floor mode the strongback factory is the only one.
TEST_F(BraceFactories, StrongbacksJoinTheJoistsStrongbackPoints) {
  constexpr int kCommonFloorMode = 245;
  m_doc.pGetCommon()->vSetShort(kCommonFloorMode, 1);
  std::vector<CRTruss*> row = Row({0, 600, 1200}, CRTrussKind(8, 0));
  for (CRTruss* t : row)
    for (int nState : {1, 3}) {
      CRStrongbackData r;
      r.m_nState = nState;
      r.m_pnt = CGPoint(nState == 1 ? 2000 : 5000, t->m_pntEnd[0].y, 0);
      t->pGetLoads()->m_aStrongbacks.push_back(r);
    }
  CRBraceSettings& s = *m_doc.pGetBraceSettings();
  for (int t = 0; t < kBraceTypes; ++t) s.vSetEnabled(t, true);
  std::vector<std::unique_ptr<CRBraceFactory>> factories;
  vCreateBraceFactories(&m_doc, factories);
  ASSERT_EQ(factories.size(), 1u);
  EXPECT_EQ(factories[0]->nGetBraceType(), 8);
  CObArray trusses;
  for (CRTruss* t : row) trusses.Add(t);
  vGenerateBracing(&m_doc, trusses);
  const std::vector<CRBrace*> braces = Braces();
  ASSERT_EQ(braces.size(), 1u);
  EXPECT_EQ(braces[0]->m_nType, 8);
  EXPECT_DOUBLE_EQ(braces[0]->m_pntStart.x, 2000);
  EXPECT_DOUBLE_EQ(braces[0]->m_pntEnd.x, 2000);
  EXPECT_EQ(braces[0]->m_nChordPlane, 2);
}

// A web marked for two restraints: on one truss one brace along the web; on
// five abreast two braces across all of them, at a third and two thirds of
// the web, rising with it.
TEST_F(BraceFactories, RestraintBracesAlongOneTrussAndAcrossARow) {
  m_folder.Write("D1.kbi", "[Bracing]\r\nNoWebs=1\r\nWeb_1=0,0,2,2,2000,0,2600,600,95\r\n");
  {
    std::vector<CRTruss*> row = Row({0}, CRTrussKind(0, 0), "D1");
    CRTrussGroup group(row.begin(), row.end());
    CObArray unbraced;
    CRDesignFactory(&m_doc).vGenerate(group, unbraced);
    const std::vector<CRBrace*> braces = Braces();
    ASSERT_EQ(braces.size(), 1u);
    EXPECT_EQ(braces[0]->m_nType, 5);
    EXPECT_NEAR(braces[0]->m_pntEnd.x - braces[0]->m_pntStart.x, 600, 1e-6) << "along the web";
    EXPECT_NEAR(braces[0]->m_pntEnd.z - braces[0]->m_pntStart.z, 600, 1e-6);
    EXPECT_NEAR(braces[0]->m_pntEnd.y, braces[0]->m_pntStart.y, 1e-6);
  }
  Clear();
  std::vector<CRTruss*> row = Row({0, 600, 1200, 1800, 2400}, CRTrussKind(0, 0), "D1");
  CRTrussGroup group(row.begin(), row.end());
  CObArray unbraced;
  CRDesignFactory(&m_doc).vGenerate(group, unbraced);
  EXPECT_TRUE(unbraced.IsEmpty());
  const std::vector<CRBrace*> braces = Braces();
  ASSERT_EQ(braces.size(), 2u);
  const double x0 = pntFromDesign(*row[0], CGPoint(2000, 0, 0)).x;
  const double z0 = pntFromDesign(*row[0], CGPoint(2000, 0, 0)).z;
  for (int k = 0; k < 2; ++k) {
    const CRBrace& b = *braces[static_cast<size_t>(k)];
    EXPECT_NEAR(b.m_pntStart.x, x0 + 200 * (k + 1), 1e-6);
    EXPECT_NEAR(b.m_pntEnd.x, b.m_pntStart.x, 1e-6) << "straight across";
    EXPECT_NEAR(std::fabs(b.m_pntEnd.y - b.m_pntStart.y), 2400, 1e-6) << "over all five trusses";
    EXPECT_NEAR(b.m_pntStart.z, z0 + 200 * (k + 1), 1e-6);
    EXPECT_NEAR(b.m_pntEnd.z, b.m_pntStart.z, 1e-6);
  }
}

// The chains found through the points ordered by height and place across
// are the ones the walk over every later point finds, in the same order,
// and the lists keep the same points: rows where every truss's points
// chain, heights stepping by more than the chains allow, points a little
// off the line (inside and outside the 0.1 degrees), points at one place,
// lists without points, rows turned, and random points.
TEST(ChainLists, TheIndexFindsWhatTheWalkFinds) {
  std::mt19937 rng(31);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  const auto same = [](const std::vector<CRJointChain>& a, const std::vector<CRJointChain>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].size() != b[i].size()) return false;
      for (size_t j = 0; j < a[i].size(); ++j)
        if (a[i][j].m_pnt.x != b[i][j].m_pnt.x || a[i][j].m_pnt.y != b[i][j].m_pnt.y ||
            a[i][j].m_pnt.z != b[i][j].m_pnt.z || a[i][j].m_dPlaneAngle != b[i][j].m_dPlaneAngle)
          return false;
    }
    return true;
  };
  size_t nChains = 0;
  for (int nCase = 0; nCase < 300; ++nCase) {
    const int nKind = nCase % 6;
    const int n = 1 + static_cast<int>(rng() % 40);
    const double dRow = nKind == 5 ? uniform(0, 360) : 90.0 * (nCase % 4);
    const double r = dRow * dPI / 180;
    const auto place = [r](double along, double across, double z) {
      return CGPoint(along * std::cos(r) - across * std::sin(r), along * std::sin(r) + across * std::cos(r), z);
    };
    std::vector<CRJointChain> lists(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const int nPoints = nKind == 3 ? static_cast<int>(rng() % 3) : 1 + static_cast<int>(rng() % 3);
      for (int m = 0; m < nPoints; ++m) {
        CRJointPair e;
        e.m_dPlaneAngle = i * 10 + m;  // tells the points apart
        double along = 2000.0 * m, z = 100.0 * m;
        if (nKind == 1) z = 250.0 * (i % 5);                // steps too high to chain
        if (nKind == 2) along += uniform(-1, 1) * i * 1.2;  // about the 0.1 degrees' edge
        if (nKind == 3 && rng() % 3 == 0) along = 0, z = 0;
        if (nKind == 4) along = std::round(uniform(0, 3)) * 1000, z = std::round(uniform(0, 3)) * 150;
        if (nKind == 5) along = uniform(-3000, 3000), z = uniform(0, 600);
        e.m_pnt = place(along, i * 600.0 * (nKind == 3 && i % 4 == 0 ? 0 : 1), z);
        lists[static_cast<size_t>(i)].push_back(e);
      }
    }
    const double x = dRow + 90;
    std::vector<CRJointChain> listsWalk = lists, listsIndex = lists;
    std::vector<CRJointChain> walked, indexed;
    CRLongitudinalFactory::vBuildAllChains(x, listsWalk, walked, false);
    CRLongitudinalFactory::vBuildAllChains(x, listsIndex, indexed, true);
    ASSERT_TRUE(same(walked, indexed)) << "case " << nCase << " kind " << nKind;
    ASSERT_TRUE(same(listsWalk, listsIndex)) << "what is left, case " << nCase;
    nChains += walked.size();
  }
  EXPECT_GT(nChains, 0u);
}
