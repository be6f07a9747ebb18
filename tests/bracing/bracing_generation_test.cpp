// Automatic bracing: the design program's bracing lines, grouping, runs,
// the choice of diagonals along a run, and whole factory runs over rows of
// trusses whose design files a test writes by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_factory.h"
#include "bracing/brace_settings.h"
#include "bracing/bracing_data.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace bracing_generation_test {

// A design with a raking web from x 2000 at the bottom to x 2600 at 600 up,
// a chevron web further on, a rafter line and two joints at the raking web's ends.
constexpr const char* kDesign =
    "[Geo_Kbw]\r\nJnt_No=2\r\nJnt_1=1,2000,0,1,2000,0,1\r\nJnt_2=1,2600,600,1,2600,600,1\r\n\r\n"
    "[Bracing]\r\nNoWebs=2\r\nWeb_1=1,2,2,0,2000,0,2600,600,95\r\nWeb_2=0,0,1,0,5000,0,5600,600,0,7\r\n"
    "NoChords=1\r\nChord_1=0,0,0,0,100,100,3900,1900\r\n";

class BracingGeneration : public ::testing::Test {
 protected:
  BracingGeneration() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_folder.Write("W1.kbi", kDesign);
    m_doc.m_nDesignCode = 3;  // UK: every brace type exists
  }
  void Clear() {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // A row of trusses along x, spaced across in y; reversed ones run the other way.
  std::vector<CRTruss*> Row(int n, double dSpacing, double dY0 = 0, const std::vector<int>& reversed = {}) {
    std::vector<CRTruss*> out;
    for (int i = 0; i < n; ++i) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
      t->iSetMark("W1");
      t->vDesignNameFromMark();
      const bool bRev = std::find(reversed.begin(), reversed.end(), i) != reversed.end();
      t->m_pntEnd[bRev ? 1 : 0] = CGPoint(0, dY0 + i * dSpacing);
      t->m_pntEnd[bRev ? 0 : 1] = CGPoint(8000, dY0 + i * dSpacing);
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

TEST(BracingData, LinesParseWithTheirMinimumFields) {
  CRWeb w;
  EXPECT_FALSE(w.bParse("1,2,2,0,2000,0,2600,600"));
  ASSERT_TRUE(w.bParse("1, 2,2,3,2000,10,2600,600,95"));
  EXPECT_EQ(w.m_nExtra, 0);
  EXPECT_EQ(w.m_nRestraints, 3);
  EXPECT_DOUBLE_EQ(w.m_pnt1.z, 10);
  EXPECT_EQ(w.m_nDepth, 95);
  ASSERT_TRUE(w.bParse("1,2,2,3,2000,10,2600,600,95,7"));
  EXPECT_EQ(w.m_nExtra, 7);
  CRBraceChord c;
  EXPECT_FALSE(c.bParse("0,0,1,0,100,100,3900"));
  EXPECT_TRUE(c.bParse("0,0,1,0,100,100,3900,1900"));
  CRBraceRunner r;
  ASSERT_TRUE(r.bParse("1500,900,47,72,30"));
  EXPECT_DOUBLE_EQ(r.m_dThickness, 47);
  EXPECT_DOUBLE_EQ(r.m_dWidth, 72);
  EXPECT_DOUBLE_EQ(r.m_dPlaneAngle, 30);
}

TEST(BracingData, AMissingOrShortItemIsSkippedAndReadingGoesOn) {
  CTempFolder folder;
  const std::string path =
      folder.Write("X.kbi",
                   "[Bracing]\r\nNoWebs=3\r\nWeb_1=1,2,1,0,0,0,1,1,0\r\nWeb_3=1,2,2,0,0,0,1,1,0\r\n"
                   "NoChords=2\r\nChord_1=1,2,0\r\nChord_2=0,0,1,0,1,2,3,4\r\n");
  std::vector<CRWeb> webs;
  vReadWebs(path.c_str(), webs);
  ASSERT_EQ(webs.size(), 2u);
  EXPECT_EQ(webs[0].m_nKind, 1);
  EXPECT_EQ(webs[1].m_nKind, 2);
  std::vector<CRBraceChord> chords;
  vReadBraceChords(path.c_str(), chords);
  ASSERT_EQ(chords.size(), 1u);
  EXPECT_EQ(chords[0].m_nKind, 1);
  std::vector<CRBraceRunner> runners;
  vReadBraceRunners((folder / "none.kbi").c_str(), runners);
  EXPECT_TRUE(runners.empty());
}

// A damaged count would ask for two billion keys: the list is not read.
TEST(BracingData, ACountBeyondWhatAFileHoldsReadsNothing) {
  CTempFolder folder;
  const std::string path = folder.Write("X.kbi",
                                        "[Bracing]\r\nNoWebs=2000000000\r\nWeb_1=1,2,1,0,0,0,1,1,0\r\nNoRunners=3\r\n"
                                        "Runner_1=3000,800,45,145,20\r\n");
  std::vector<CRWeb> webs;
  vReadWebs(path.c_str(), webs);
  EXPECT_TRUE(webs.empty());
  std::vector<CRBraceRunner> runners;
  vReadBraceRunners(path.c_str(), runners);
  EXPECT_EQ(runners.size(), 1u) << "the other lists still read";
}

TEST(BracingDistribution, NearestTo45) {
  struct CCase {
    std::vector<double> angles;
    std::vector<int> kept;
  };
  const CCase cases[] = {
      {{44.5, 45.3, 46.5}, {0, 1}},
      {{47.5, 45.0}, {1}},
      {{50, 40}, {0, 1}},
      {{}, {}},
  };
  for (const CCase& c : cases) {
    std::vector<int> positions;
    for (size_t i = 0; i < c.angles.size(); ++i) positions.push_back(static_cast<int>(i));
    std::vector<int> out;
    vKeepNearest45(c.angles, positions, out);
    EXPECT_EQ(out, c.kept);
  }
}

TEST(BracingDistribution, TheCheapestChainFromTheFirstTwoToTheLastTwoPositions) {
  struct CCase {
    const char* pszWhat;
    std::vector<std::vector<int>> lists;
    int nStep;
    std::vector<int> path;
  };
  const CCase cases[] = {
      {"one diagonal closes a run of three", {{2}, {}, {}}, 2, {0, 2}},
      {"position three closes a run of five", {{2}, {3}, {4}, {}, {}}, 2, {1, 3}},
      {"a zig-zag along six", {{2}, {}, {4}, {}, {}, {}}, 2, {0, 2, 2, 4}},
      {"a tie keeps the chain found first", {{2, 4}, {}, {4}, {}, {}}, 2, {0, 2, 2, 4}},
      {"a cheaper chain found later wins", {{2, 4}, {}, {5}, {}, {}, {}}, 2, {0, 4}},
      {"a gap wider than the step breaks the chain", {{2}, {}, {}, {}, {}, {}, {7}, {}, {}}, 2, {}},
      {"a wider step bridges it", {{2}, {}, {}, {}, {}, {}, {7}, {}, {}}, 4, {0, 2, 6, 7}},
      {"no chain may start after position one", {{}, {}, {4}, {}, {}}, 2, {}},
      {"two records get nothing", {{1}, {}}, 2, {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRComputeDistribution d(c.nStep, static_cast<int>(c.lists.size()));
    std::vector<int> path;
    d.vCompute(c.lists.size(), c.lists, path);
    EXPECT_EQ(path, c.path);
  }
}

TEST(BracingDistribution, ALongRowGetsAnUnbrokenChain) {
  // Every position reaches two further on, as in a long row of equal trusses:
  // many chains share their costs, and each position is searched once.
  const int n = 400;
  std::vector<std::vector<int>> lists(n);
  for (int i = 0; i + 2 < n; ++i) lists[i] = {i + 2};
  CRComputeDistribution d(2, n);
  std::vector<int> path;
  d.vCompute(lists.size(), lists, path);
  ASSERT_GE(path.size(), 2u);
  EXPECT_LE(path.front(), 1);
  EXPECT_GE(path.back(), n - 2);
  for (size_t k = 2; k + 1 < path.size(); k += 2) EXPECT_LE(path[k] - path[k - 1], 2) << "no gap wider than the step";
}

// The chain rule stated plainly: every chain in the order the positions and
// their lists give, the first of the smallest total span kept.
struct CPlainChains {
  const std::vector<std::vector<int>>& lists;
  int nStep;
  std::function<bool(int, int)> fnEnd, fnStop;
  int nBest;
  std::vector<int> best, current;
  void vWalk(int nStart, int nCost) {
    const int n = static_cast<int>(lists.size());
    for (int from = nStart; from < n && from <= nStart + nStep; ++from) {
      if (fnStop(from, nStart)) break;
      for (const int to : lists[static_cast<size_t>(from)]) {
        current.push_back(from);
        current.push_back(to);
        const int e = nCost + (to - from);
        if (fnEnd(to, n)) {
          if (e < nBest) {
            nBest = e;
            best = current;
          }
        } else {
          vWalk(to, e);
        }
        current.pop_back();
        current.pop_back();
      }
    }
  }
};

// Ends and starts as the alternative run's distribution sets them.
class CNarrowDistribution final : public CRComputeDistribution {
 public:
  CNarrowDistribution(int nStep, int nRecords, int nFirst, int nLast)
      : CRComputeDistribution(nStep, nRecords), m_nFirst(nFirst), m_nLast(nLast) {}
  bool bIsEnd(int nTo, int) const override { return nTo >= m_nLast - 2; }
  bool bStopAt(int nFrom, int nStart) const override { return nStart == 0 && nFrom >= m_nFirst; }
  int m_nFirst, m_nLast;
};

TEST(BracingDistribution, TheChosenChainIsTheFirstOfTheShortest) {
  // Many small rows with ties, gaps and lists out of order, each checked
  // against every chain walked in order.
  unsigned nSeed = 12345;
  const auto nNext = [&nSeed](int nMod) {
    nSeed = nSeed * 1103515245u + 12345u;
    return static_cast<int>((nSeed >> 16) % static_cast<unsigned>(nMod));
  };
  for (int nCase = 0; nCase < 400; ++nCase) {
    const int n = 3 + nNext(10);
    const int nStep = 1 + nNext(3);
    std::vector<std::vector<int>> lists(static_cast<size_t>(n));
    for (int i = 0; i + 2 < n; ++i)
      for (int k = nNext(4); k > 0; --k) lists[static_cast<size_t>(i)].push_back(i + 2 + nNext(n - i - 2));
    const bool bNarrow = nCase % 3 == 0;
    const int nFirst = 1 + nNext(3), nLast = n - nNext(2);
    SCOPED_TRACE(testing::Message() << "case " << nCase << " n " << n << " step " << nStep);
    std::unique_ptr<CRComputeDistribution> pDist;
    if (bNarrow)
      pDist = std::make_unique<CNarrowDistribution>(nStep, n, nFirst, nLast);
    else
      pDist = std::make_unique<CRComputeDistribution>(nStep, n);
    CPlainChains plain{lists,
                       nStep,
                       [&](int to, int count) { return pDist->bIsEnd(to, count); },
                       [&](int from, int start) { return pDist->bStopAt(from, start); },
                       n,
                       {},
                       {}};
    plain.vWalk(0, 0);
    std::vector<int> path;
    pDist->vCompute(lists.size(), lists, path);
    EXPECT_EQ(path, plain.best);
  }
}

TEST(BracingDistribution, ALongRowIsChainedOnce) {
  // A row as long as a large project's: each position reaches two and three
  // further on, the chain covers it from end to end without a gap.
  const int n = 20000;
  std::vector<std::vector<int>> lists(n);
  for (int i = 0; i + 3 < n; ++i) lists[i] = {i + 3, i + 2};
  CRComputeDistribution d(2, n);
  std::vector<int> path;
  d.vCompute(lists.size(), lists, path);
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path[0], 0);
  EXPECT_EQ(path[1], 2) << "the shorter diagonal spans less";
  EXPECT_GE(path.back(), n - 2);
}

// A row of parallel trusses 600 apart, one record on each: the web from x
// 2000 at the bottom to x 2600 at 600 up, raised on some trusses.
struct CReachRow {
  CVogDoc doc;
  CRBraceRun run;
  CReachRow(const std::vector<double>& rises, double dAngle = 0) {
    for (size_t i = 0; i < rises.size(); ++i) {
      // The whole row turned by dAngle about the origin.
      const double c = std::cos(dAngle * dPI / 180), s = std::sin(dAngle * dPI / 180);
      const auto Turned = [c, s](double x, double y, double z) { return CGPoint(x * c - y * s, x * s + y * c, z); };
      auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
      const double y = static_cast<double>(i) * 600;
      t->m_pntEnd[0] = Turned(0, y, 0);
      t->m_pntEnd[1] = Turned(8000, y, 0);
      doc.pGetTrussAr()->Add(t);
      CRBracePair r;
      r.m_pTruss = t;
      r.m_pnt0 = Turned(2000, y, 0);
      r.m_pnt1 = Turned(2600, y, 600 + rises[i]);
      run.push_back(r);
    }
  }
};

TEST(BracingCandidates, TheReachFindsWhatTheWholeRowWalkFinds) {
  struct CCase {
    const char* pszWhat;
    std::vector<double> rises;
    double dAngle;
  };
  std::vector<double> far(40, 0);
  far[30] = 15000;  // so high that braces reach it from 19 to 37 records back
  std::vector<double> steps(40);
  for (size_t i = 0; i < steps.size(); ++i) steps[i] = 350.0 * static_cast<double>(i % 7);
  const CCase cases[] = {
      {"an even row", std::vector<double>(40, 0), 0},
      {"one record far off and high", far, 0},
      {"rises stepping up and down", steps, 0},
      {"a row on a slant", steps, 30},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CReachRow row(c.rises, c.dAngle);
    CRRakingFactory f(&row.doc);
    const CRRunReach reach(row.run);
    EXPECT_TRUE(reach.bUsable());
    bool bAny = false;
    for (int a = 0; a < static_cast<int>(row.run.size()); ++a) {
      std::vector<double> angles, anglesAll;
      std::vector<int> positions, positionsAll;
      f.vGetCandidates(row.run, a, angles, positions, &reach);
      f.vGetCandidates(row.run, a, anglesAll, positionsAll);
      EXPECT_EQ(positions, positionsAll) << "from " << a;
      EXPECT_EQ(angles, anglesAll) << "from " << a;
      bAny = bAny || !positionsAll.empty();
    }
    EXPECT_TRUE(bAny);
  }
  // The far record is reached from 25 records back, far beyond an even row's reach.
  CReachRow row(far);
  CRRakingFactory f(&row.doc);
  const CRRunReach reach(row.run);
  std::vector<double> angles;
  std::vector<int> positions;
  f.vGetCandidates(row.run, 5, angles, positions, &reach);
  EXPECT_NE(std::find(positions.begin(), positions.end(), 30), positions.end());
}

TEST(BracingCandidates, TrussesOfOtherDirectionsAreWalkedWhole) {
  CReachRow row(std::vector<double>(6, 0));
  row.run[3].m_pTruss->m_pntEnd[1] = CGPoint(8000, 1900);
  EXPECT_FALSE(CRRunReach(row.run).bUsable());
  CRBraceRun loose = row.run;
  loose[2].m_pTruss = nullptr;
  EXPECT_FALSE(CRRunReach(loose).bUsable());
}

TEST(BracingDistribution, RunSpacingIsTheMostFrequentDistance) {
  CRBraceRun run(5);
  const double y[] = {0, 600, 1201, 1801, 3301};
  for (int i = 0; i < 5; ++i) run[i].m_pnt0 = CGPoint(0, y[i]);
  EXPECT_DOUBLE_EQ(dGetRunSpacing(run), 600);
  EXPECT_DOUBLE_EQ(dGetRunSpacing(CRBraceRun(1)), 600);
  CVogDoc doc;
  CRRakingFactory f(&doc);
  std::vector<CRBraceRun> pieces;
  f.vSplitRunAtGaps(run, pieces);
  EXPECT_EQ(run.size(), 4u) << "cut before the record 1500 away";
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 1u);
}

TEST(BracingTypes, AvailabilityByDesignCode) {
  struct CCase {
    short nCode;
    bool bFloor;
    int nType;
    bool bAllowed;
  };
  const CCase cases[] = {
      {7, false, 5, true},   {7, false, 11, true},  {7, false, 2, false},  {7, true, 2, true},   {3, false, 1, true},
      {102, false, 0, true}, {15, false, 0, false}, {15, false, 1, false}, {15, false, 2, true}, {15, false, 12, true},
  };
  for (const CCase& c : cases)
    EXPECT_EQ(bBraceTypeAllowed(c.nCode, c.nType, c.bFloor), c.bAllowed)
        << "code " << c.nCode << " floor " << c.bFloor << " type " << c.nType;
}

TEST_F(BracingGeneration, ParallelOverlappingTrussesGroupReversedOnesToo) {
  std::vector<CRTruss*> row = Row(3, 600, 0, {1});
  auto* pApart = new CRTruss(&m_doc, CRTrussKind(0, 0));
  pApart->m_pntEnd[0] = CGPoint(20000, 0);
  pApart->m_pntEnd[1] = CGPoint(28000, 0);
  m_doc.pGetTrussAr()->Add(pApart);
  CObArray all;
  for (CObject* o : *m_doc.pGetTrussAr()) all.Add(o);
  std::vector<CRTrussGroup> groups;
  vGroupTrussesForBracing(all, groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].size(), 3u);
  EXPECT_EQ(groups[0].back(), row[0]) << "the reference joins last";
  EXPECT_EQ(groups[1].size(), 1u);

  // A truss whose ends are no numbers forms a group of its own; the others
  // group as before.
  auto* pBroken = new CRTruss(&m_doc, CRTrussKind(0, 0));
  pBroken->m_pntEnd[0] = CGPoint(std::nan(""), 0);
  pBroken->m_pntEnd[1] = CGPoint(8000, std::nan(""));
  CObArray withBroken;
  withBroken.Add(pBroken);
  for (CObject* o : *m_doc.pGetTrussAr()) withBroken.Add(o);
  m_doc.pGetTrussAr()->Add(pBroken);
  groups.clear();
  vGroupTrussesForBracing(withBroken, groups);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], (CRTrussGroup{pBroken}));
  EXPECT_EQ(groups[1].size(), 3u);
  EXPECT_EQ(groups[1].back(), row[0]);
}

TEST_F(BracingGeneration, RakingBracesPerRow) {
  // Across 600 with a web rising 600 over 600 along the truss, a diagonal
  // over two spacings leans 35.3 degrees: the only accepted one. Over 1000
  // spacings no diagonal reaches 35.
  struct CCase {
    int nTrusses;
    double dSpacing;
    std::vector<std::pair<int, int>> braces;  // from truss, to truss
  };
  const CCase cases[] = {
      {2, 600, {}},  {3, 600, {{0, 2}}}, {5, 600, {{1, 3}}}, {6, 600, {{0, 2}, {2, 4}}}, {7, 600, {{0, 2}, {3, 5}}},
      {4, 1000, {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nTrusses << " trusses " << c.dSpacing << " apart");
    Clear();
    std::vector<CRTruss*> row = Row(c.nTrusses, c.dSpacing);
    CRTrussGroup group(row.begin(), row.end());
    CObArray unbraced;
    CRRakingFactory f(&m_doc);
    f.vGenerate(group, unbraced);
    EXPECT_TRUE(unbraced.IsEmpty());
    const std::vector<CRBrace*> braces = Braces();
    ASSERT_EQ(braces.size(), c.braces.size());
    for (size_t k = 0; k < braces.size(); ++k) {
      const CRBrace& b = *braces[k];
      EXPECT_EQ(b.m_nType, 2);
      EXPECT_FALSE(b.bIsManual());
      EXPECT_EQ(b.m_pTruss[0], row[c.braces[k].first]);
      EXPECT_EQ(b.m_pTruss[1], row[c.braces[k].second]);
      // From the web's foot on the first truss to its head on the last.
      EXPECT_NEAR(b.m_pntEnd.x - b.m_pntStart.x, 600, 1e-6);
      EXPECT_NEAR(b.m_pntEnd.z - b.m_pntStart.z, 600, 1e-6);
      EXPECT_NEAR(b.m_pntEnd.y - b.m_pntStart.y, c.dSpacing * (c.braces[k].second - c.braces[k].first), 1e-6);
      EXPECT_DOUBLE_EQ(b.m_dDepth, 95) << "the web's depth";
      EXPECT_TRUE(b.m_bBound[0] && b.m_bBound[1]) << "both ends on the web's joints";
      EXPECT_EQ(b.m_nJoint[0], 0);
      EXPECT_EQ(b.m_nJoint[1], 1);
    }
  }
}

TEST_F(BracingGeneration, TheDriverRunsTheEnabledFactoriesAndKeepsManualBracesWhenAsked) {
  Row(6, 600);
  auto* pManual = new CRBrace(&m_doc, 0, CGPoint(0, 0), CGPoint(0, 2400));
  pManual->vAdd(&m_doc);
  CRBraceSettings& s = *m_doc.pGetBraceSettings();
  for (int t = 0; t < kBraceTypes; ++t) s.vSetEnabled(t, t == 1 || t == 2);
  ASSERT_TRUE(bHasManualBraces(&m_doc));
  vDeleteBraces(&m_doc, false);
  ASSERT_EQ(Braces().size(), 1u);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vGenerateBracing(&m_doc, trusses);
  EXPECT_TRUE(trusses.IsEmpty());
  int nChevrons = 0, nRaking = 0;
  for (CRBrace* b : Braces()) {
    if (b->m_nType == 1) ++nChevrons;
    if (b->m_nType == 2) ++nRaking;
  }
  EXPECT_EQ(nChevrons, 2);
  EXPECT_EQ(nRaking, 2);
  // A second run replaces the generated braces, not the manual one.
  vDeleteBraces(&m_doc, false);
  ASSERT_EQ(Braces().size(), 1u);
  EXPECT_EQ(Braces()[0], pManual);
  // Without the types enabled nothing is generated.
  s.vSetEnabled(1, false);
  s.vSetEnabled(2, false);
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vGenerateBracing(&m_doc, trusses);
  EXPECT_EQ(Braces().size(), 1u);
}

TEST_F(BracingGeneration, EndsFollowTheirJointsAndLetGoOfDeletedTrusses) {
  std::vector<CRTruss*> row = Row(3, 600);
  CRTrussGroup group(row.begin(), row.end());
  CObArray unbraced;
  CRRakingFactory(&m_doc).vGenerate(group, unbraced);
  ASSERT_EQ(Braces().size(), 1u);
  CRBrace& b = *Braces()[0];
  // The last truss moves 100 along: the brace's end follows its joint.
  row[2]->vMove(100, 0);
  const CGPoint before = b.m_pntEnd;
  b.vUpdateEnds();
  EXPECT_NEAR(b.m_pntEnd.x - before.x, 100, 1e-6);
  EXPECT_TRUE(b.m_bBound[1]);
  // Without design data the binding stays as it was.
  m_folder.Write("W1.kbi", "");
  b.vUpdateEnds();
  EXPECT_TRUE(b.m_bBound[0] && b.m_bBound[1]);
  // A truss that left the document lets go.
  m_doc.pGetTrussAr()->RemoveAt(0);
  b.vUpdateEnds();
  EXPECT_FALSE(b.m_bBound[0]);
  EXPECT_EQ(b.m_pTruss[0], nullptr);
  EXPECT_TRUE(b.m_bBound[1]);
  delete row[0];
}

// A longitudinal brace takes the chord plane of the joint its first bound end
// sits on; an end bound to a joint the design lacks is passed over, and
// other brace types keep their own plane.
TEST_F(BracingGeneration, ALongitudinalBraceTakesTheChordPlaneOfItsFirstBoundJoint) {
  m_folder.Write("W1.kbi", "[Geo_Kbw]\r\nJnt_No=2\r\nJnt_1=1,2000,0,1,2000,0,1\r\nJnt_2=1,2600,600,2,2600,600,1\r\n");
  std::vector<CRTruss*> row = Row(2, 600);
  struct Case {
    int nType;
    int nStartJoint;  // -1: the start is not bound
    int nEndJoint;
    int nPlane;
  };
  const Case cases[] = {
      {0, 0, 1, 1},    // the start comes first
      {0, -1, 1, 2},   // an unbound start is passed over
      {0, 5, 1, 2},    // so is a start on a joint the design lacks
      {0, -1, -1, 0},  // no bound end: the type's own plane
      {4, -1, 1, 1},   // not longitudinal: the type's own plane
  };
  for (const Case& c : cases) {
    CRBrace b(&m_doc, c.nType, CGPoint(2000, 0), CGPoint(2600, 600));
    if (c.nStartJoint >= 0) b.vBindEnd(0, row[0], c.nStartJoint);
    if (c.nEndJoint >= 0) b.vBindEnd(1, row[1], c.nEndJoint);
    b.vTakeChordFromJoint();
    EXPECT_EQ(b.nGetChordPlane(), c.nPlane) << "type " << c.nType << ", joints " << c.nStartJoint << " " << c.nEndJoint;
  }
}

TEST_F(BracingGeneration, DeletingBracesLeavesTheKeptOnesInOrderAndTheSelectionClear) {
  // Generated, manual and generated braces in turn, some selected, one
  // listed twice: the generated ones leave the list and the selection once
  // each, the manual ones stay in their order.
  std::vector<CRBrace*> made;
  for (int i = 0; i < 6; ++i) {
    auto* b = new CRBrace(&m_doc, 2, CGPoint(0, i * 600.0), CGPoint(600, i * 600.0 + 600));
    if (i % 3 != 1) b->vClearManual();  // braces are manual until the factories say otherwise
    b->vAdd(&m_doc);
    made.push_back(b);
  }
  m_doc.pGetBraceAr()->Add(made[3]);
  m_doc.m_pSelection->Add(made[0]);
  m_doc.m_pSelection->Add(made[1]);
  m_doc.m_pSelection->Add(made[3]);
  vDeleteBraces(&m_doc, false);
  EXPECT_EQ(Braces(), (std::vector<CRBrace*>{made[1], made[4]}));
  ASSERT_EQ(m_doc.m_pSelection->GetSize(), 1);
  EXPECT_EQ(m_doc.m_pSelection->pGetObject(0), made[1]);
  vDeleteBraces(&m_doc, true);
  EXPECT_TRUE(Braces().empty());
  EXPECT_EQ(m_doc.m_pSelection->GetSize(), 0);
}

}  // namespace bracing_generation_test
