// The supports search through the plan grid gives exactly what the walk over
// every truss gives: random projects, trusses meeting at the edges of their
// boxes, long skew trusses, layers with and without the all-layers setting,
// pairs, posts, links and recorded carriers; and trusses appended or removed
// while a search is open.
#include "marks/support_search.h"

#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "marks/design_supports.h"
#include "marks/kind_tests.h"
#include "marks_fixture.h"
#include "truss/support_data.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"

namespace {

using markstest::MarksTest;

std::string Exact(double d) {
  char s[40];
  std::snprintf(s, sizeof s, "%a", d);
  return s;
}

std::string Exact(const CGPoint& p) { return Exact(p.x) + "," + Exact(p.y) + "," + Exact(p.z); }

class SupportSearchTest : public MarksTest {
 protected:
  // What every truss gets: its supports and its lowest hanging height.
  std::vector<std::string> Answers() {
    std::vector<std::string> out;
    CObArray none;
    for (CObject* o : Trusses()) {
      const auto* t = dynamic_cast<const CRTruss*>(o);
      if (!t) continue;
      std::string s = std::string(t->m_sMark) + ":";
      CRSupportDataAr supports;
      vGetSupports(Doc(), *t, CGPointArray(), supports);
      for (const CRSupportData& d : supports)
        s += " [" + Exact(d.m_pntStart) + " " + Exact(d.m_pntEnd) + " " + std::to_string(d.m_nType) + "]";
      double h = 0;
      s += bGetNearestWall(Doc(), *t, none, h) ? " wall " + Exact(h) : " no wall";
      EXPECT_EQ(s.substr(s.rfind(" wall ") == std::string::npos ? s.rfind(" no wall") : s.rfind(" wall ")),
                WalkedHangingHeight(*t))
          << t->m_sMark;
      out.push_back(s);
    }
    return out;
  }

  // The lowest height at which the truss hangs on any candidate, every
  // candidate tried at both ends, as the walk over the whole list finds it.
  std::string WalkedHangingHeight(const CRTruss& t) {
    bool bFound = false;
    double dLowest = 0;
    if (bIs0or8or10or11(t)) {
      CGPoint p;
      vPolarPnt(pntGetOuterEndOnSide(t, 0, -1), t.m_dExtraLength, t.dGetAngle() + 180, p);
      CObArray candidates;
      vGetCandidateTrusses(Doc(), t, candidates);
      for (CObject* c : candidates) {
        const CRTruss& other = *static_cast<const CRTruss*>(c);
        for (int e = 0; e < 2 && bIs0or8or10or11(other); ++e)
          if (double h = 0; bGetHangerHeight(Doc(), t, other, e, p, h)) {
            if (!bFound || h < dLowest) dLowest = h;
            bFound = true;
          }
      }
    }
    return bFound ? " wall " + Exact(dLowest) : " no wall";
  }

  // The answers under a scope equal those of the walk.
  void ExpectSameUnderScope(const char* pszWhat) {
    const std::vector<std::string> walked = Answers();
    std::vector<std::string> indexed;
    {
      const CRSupportSearchScope scope(Doc());
      indexed = Answers();
      // Asked again, the kept grid answers the same.
      EXPECT_EQ(Answers(), indexed) << pszWhat;
    }
    EXPECT_EQ(indexed, walked) << pszWhat;
  }

  CRTruss* Place(const char* pszMark, short nMain, short nSub, CGPoint a, CGPoint b) {
    CRTruss* t = Add(pszMark, nMain, nSub, a, b);
    t->m_dPlyThickness = 45;
    t->m_dHeight[0] = t->m_dHeight[1] = 2400;
    return t;
  }

  // Kinds that carry, rest, hang and stand: commons, hips, valleys, girders,
  // on-top trusses, rafters, beams, posts, joists and floor trusses.
  void Randomize(CRTruss& t, std::mt19937& rng) {
    static const short kinds[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 7},  {0, 8},  {1, 0}, {2, 0},
                                     {2, 1}, {2, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 10}, {5, 15}, {8, 0}};
    std::uniform_int_distribution<int> kind(0, static_cast<int>(std::size(kinds)) - 1);
    std::uniform_real_distribution<double> unit(0, 1);
    // Half of them kinds that hang on each other.
    const short* k = kinds[kind(rng)];
    static const short hangers[][2] = {{0, 0}, {0, 3}, {8, 0}};
    if (unit(rng) < 0.5) k = hangers[std::uniform_int_distribution<int>(0, 2)(rng)];
    t.m_nMainType = k[0];
    t.m_nSubType = k[1];
    t.m_dPlyThickness = 20 + 80 * unit(rng);
    t.m_dHeight[0] = 2000 + 1000 * unit(rng);
    t.m_dHeight[1] = t.m_dHeight[0] + 200 * unit(rng);
    t.vSetGirder(unit(rng) < 0.3);
    if (unit(rng) < 0.3) {
      t.m_bCeilRelative = true;
      t.m_dCeilHeight = 2000 + 500 * unit(rng);
    }
    if (unit(rng) < 0.2) t.m_dExtraLength = 500 * unit(rng);
    for (int e = 0; e < 2; ++e) t.m_bEndCutoff[e] = unit(rng) < 0.5;
  }

  // Links and recorded carriers to any truss of the list, near or far.
  void Relate(std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> any(0, Trusses().GetSize() - 1);
    for (CObject* o : Trusses()) {
      auto* t = static_cast<CRTruss*>(o);
      for (int e = 0; e < 2; ++e) {
        if (unit(rng) < 0.3) {
          t->m_pLink[e] = Trusses().pGetTruss(any(rng));
          t->m_nLinkUsed[e] = unit(rng) < 0.8 ? 1 : 0;
        }
        if (unit(rng) < 0.3 && t->pGetLoads()) t->pGetLoads()->m_pEndSupport[e] = Trusses().pGetTruss(any(rng));
      }
    }
  }

  void AddRandom(int n, double dExtent, std::mt19937& rng) {
    std::uniform_real_distribution<double> coord(0, dExtent);
    std::uniform_real_distribution<double> length(300, 12000);
    std::uniform_real_distribution<double> angle(0, 360);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < n; ++i) {
      const CGPoint a(coord(rng), coord(rng));
      double d = angle(rng);
      if (unit(rng) < 0.5) d = 90 * static_cast<int>(d / 90);
      const double r = d * 3.14159265358979323846 / 180;
      const double l = length(rng);
      CRTruss* t =
          Place(("R" + std::to_string(i)).c_str(), 0, 0, a, CGPoint(a.x + l * std::cos(r), a.y + l * std::sin(r)));
      Randomize(*t, rng);
      t->vSetLayer(unit(rng) < 0.25 ? 1 : 0);
    }
  }
};

TEST_F(SupportSearchTest, RandomProjectsGetTheWalksAnswers) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    for (CObject* p : Trusses()) delete p;
    Trusses().RemoveAll();
    // Dense and sparse: many crossings, then trusses mostly apart.
    AddRandom(120, seed % 2 ? 15000 : 60000, rng);
    Relate(rng);
    for (const int nAllLayers : {0, 1}) {
      Doc().vSetCommonShort(164, nAllLayers);
      ExpectSameUnderScope(nAllLayers ? "all layers" : "own layer");
    }
  }
}

// Girders across a row of trusses whose ends stop exactly on the girders'
// sides, trusses that end where a box ends, a post beside a truss by its
// thickness, a pair and long skew trusses over everything.
TEST_F(SupportSearchTest, TrussesMeetingAtTheirBoxesEdgesGetTheWalksAnswers) {
  std::mt19937 rng(7);
  CRTruss* g1 = Place("G1", 0, 3, CGPoint(3000, -600), CGPoint(3000, 6600));
  CRTruss* g2 = Place("G2", 2, 0, CGPoint(9000, -600), CGPoint(9000, 6600));
  const double w = g1->dGetPlanWidth();
  for (int i = 0; i <= 10; ++i) {
    const double y = i * 600;
    // Ending on the girder's near side, on its far side, and across it.
    // Each hangs on the girders it ends at.
    CRTruss* a = Place(("A" + std::to_string(i)).c_str(), 0, 0, CGPoint(0, y), CGPoint(3000 - w / 2, y));
    CRTruss* b = Place(("B" + std::to_string(i)).c_str(), 0, 2, CGPoint(3000 + w / 2, y), CGPoint(9000 - w / 2, y));
    for (auto [t, e, g] : {std::tuple(a, 1, g1), std::tuple(b, 0, g1), std::tuple(b, 1, g2)}) {
      t->m_pLink[e] = g;
      t->m_nLinkUsed[e] = 1;
    }
    Place(("C" + std::to_string(i)).c_str(), 1, 0, CGPoint(8000, y), CGPoint(12000, y));
  }
  Place("P1", 5, 10, CGPoint(1000, 300 + 45 + 1), CGPoint(2000, 300 + 45 + 1));
  Place("P2", 5, 10, CGPoint(4000, 900 + 40), CGPoint(5000, 900 + 40));
  CRTruss* pFirst = Place("D1", 0, 0, CGPoint(0, 7200), CGPoint(12000, 7200));
  CRTruss* pSecond = Place("D2", 0, 0, CGPoint(0, 7245), CGPoint(12000, 7245));
  auto* pPair = new CRTrussPair;  // owned by its first truss
  pPair->m_pFirst = pFirst;
  pPair->m_pSecond = pSecond;
  pFirst->m_pPair = pSecond->m_pPair = pPair;
  Place("S1", 2, 0, CGPoint(-5000, -5000), CGPoint(17000, 12000));
  Place("S2", 5, 3, CGPoint(-2000, 14000), CGPoint(15000, -4000));
  Place("S3", 0, 0, CGPoint(-40000, 3100), CGPoint(40000, 3101));
  // Far away, so that the grid's cells are small beside the row.
  for (int i = 0; i < 40; ++i)
    Place(("F" + std::to_string(i)).c_str(), 0, 0, CGPoint(90000, i * 600), CGPoint(96000, i * 600));
  for (CObject* o : Trusses()) static_cast<CRTruss*>(o)->m_bCeilRelative = true;
  g1->vSetGirder(true);
  g2->vSetGirder(true);
  ExpectSameUnderScope("row on girders");
  g2->vSetLayer(1);
  Doc().vSetCommonShort(164, 0);
  ExpectSameUnderScope("girder on another layer");
  Doc().vSetCommonShort(164, 1);
  ExpectSameUnderScope("girder on another layer, all layers meet");
}

// Only the trusses near the truss are offered, in the list's order, and a
// far truss the truss hangs on is offered too.
TEST_F(SupportSearchTest, TheScopeOffersNearTrussesAndRelatedOnesInListOrder) {
  CRTruss* t = Place("T", 0, 0, CGPoint(0, 0), CGPoint(6000, 0));
  CRTruss* far = Place("FAR", 2, 0, CGPoint(50000, -3000), CGPoint(50000, 3000));
  CRTruss* g = Place("G", 2, 0, CGPoint(4000, -3000), CGPoint(4000, 3000));
  CRTruss* h = Place("H", 2, 0, CGPoint(2000, -3000), CGPoint(2000, 3000));
  for (int i = 0; i < 30; ++i) Place("X", 0, 0, CGPoint(20000 + i * 600, 0), CGPoint(20000 + i * 600, 6000));
  CRPlanBox box;
  box.vAdd(CGPoint(0, 0));
  box.vAdd(CGPoint(6000, 0));
  const auto Offered = [&](std::initializer_list<const CObject*> related) {
    CObArray out;
    vGetCandidateTrussesNear(Doc(), *t, box, related, out);
    return std::vector<CObject*>(out.begin(), out.end());
  };
  EXPECT_EQ(Offered({}).size(), static_cast<size_t>(Trusses().GetSize() - 1)) << "without a scope: every candidate";
  const CRSupportSearchScope scope(Doc());
  EXPECT_EQ(Offered({}), (std::vector<CObject*>{g, h}));
  EXPECT_EQ(Offered({far, h}), (std::vector<CObject*>{far, g, h}));
  EXPECT_EQ(nGetTrussPlace(Doc(), h), 3);
  EXPECT_EQ(nGetTrussPlace(Doc(), nullptr), -1);
}

// Trusses appended while the scope is open are found, near or related; a
// truss taken out makes the grid new.
TEST_F(SupportSearchTest, TrussesAddedOrRemovedDuringTheScopeAreSeen) {
  std::mt19937 rng(11);
  AddRandom(150, 12000, rng);
  Relate(rng);
  const std::vector<std::string> walked = Answers();
  // Take the last 80 out, open the scope, ask once, then put them back one
  // by one, asking between (tail and rebuilt grid both).
  std::vector<CObject*> tail;
  while (Trusses().GetSize() > 70) {
    tail.insert(tail.begin(), Trusses().GetAt(Trusses().GetSize() - 1));
    Trusses().RemoveAt(Trusses().GetSize() - 1);
  }
  std::vector<std::string> indexedWithout;
  CObject* pGone = nullptr;
  {
    const CRSupportSearchScope scope(Doc());
    Answers();
    for (CObject* o : tail) {
      Trusses().Add(o);
      CRSupportDataAr supports;
      vGetSupports(Doc(), *static_cast<CRTruss*>(o), CGPointArray(), supports);
    }
    EXPECT_EQ(Answers(), walked);
    pGone = Trusses().GetAt(20);
    Trusses().RemoveAt(20);
    indexedWithout = Answers();
  }
  EXPECT_EQ(indexedWithout, Answers()) << "one taken out of the middle";
  Trusses().Add(pGone);
}

}  // namespace

namespace {

// Trusses moved while the scope is open and told to the search are found
// where they are now: a few (each tested by every search) and many (the grid
// made again).
TEST_F(SupportSearchTest, TrussesMovedDuringTheScopeAreFoundWhereTheyAreNow) {
  for (const int nMoved : {12, 110}) {
    std::mt19937 rng(static_cast<unsigned>(nMoved));
    for (CObject* p : Trusses()) delete p;
    Trusses().RemoveAll();
    AddRandom(150, 12000, rng);
    Relate(rng);
    std::uniform_real_distribution<double> shift(-6000, 6000);
    std::vector<std::string> indexed;
    {
      const CRSupportSearchScope scope(Doc());
      const std::vector<std::string> before = Answers();
      for (int i = 0; i < nMoved; ++i) {
        auto* t = static_cast<CRTruss*>(Trusses().GetAt(i));
        const CGPoint d(shift(rng), shift(rng));
        for (CGPoint& p : t->m_pntEnd) p = CGPoint(p.x + d.x, p.y + d.y, p.z);
        t->m_bOutlineValid = 0;
        vNoteTrussShapeChanged(Doc(), *t);
      }
      indexed = Answers();
      EXPECT_NE(indexed, before) << nMoved << " moved: the moves change what the trusses get";
    }
    EXPECT_EQ(indexed, Answers()) << nMoved << " moved";
  }
}

// A girder fitted to the truss it is linked to while the scope is open (its
// end moves along its line) gives the trusses across its new part their
// supports, as the walk finds them: the program's services tell the search.
TEST_F(SupportSearchTest, AGirderFittedToItsLinkDuringTheScopeGivesItsNewSupports) {
  CRTruss* h = Place("H", 2, 0, CGPoint(-1000, -600), CGPoint(7000, -600));
  CRTruss* g = Place("G", 2, 0, CGPoint(3000, 5400), CGPoint(3000, 6600));
  g->vSetGirder(true);
  g->m_pLink[0] = h;
  g->m_nLinkUsed[0] = 1;
  for (int i = 0; i < 10; ++i)
    Place(("A" + std::to_string(i)).c_str(), 0, 0, CGPoint(0, i * 600.0), CGPoint(4500, i * 600.0));
  for (int i = 0; i < 60; ++i)
    Place(("F" + std::to_string(i)).c_str(), 0, 0, CGPoint(60000, i * 600.0), CGPoint(66000, i * 600.0));
  const std::vector<std::string> before = Answers();
  std::vector<std::string> indexed;
  {
    const CRSupportSearchScope scope(Doc());
    EXPECT_EQ(Answers(), before);
    g->vFitToLinks(&Doc());
    ASSERT_DOUBLE_EQ(g->m_pntEnd[0].y, -600) << "the girder reaches the truss it is linked to";
    indexed = Answers();
  }
  const std::vector<std::string> walked = Answers();
  EXPECT_NE(walked, before) << "the trusses across the girder's new part rest on it";
  EXPECT_EQ(indexed, walked);
}

}  // namespace
