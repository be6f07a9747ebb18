// Chains of joined walls and the outer wall beside a line.
#include "marks/wall_lookups.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "marks_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

class WallLookupsTest : public markstest::MarksTest {
 protected:
  ~WallLookupsTest() override { Doc().pGetWallAr()->RemoveAll(); }

  CRWall* Wall(CGPoint a, CGPoint b, bool bOuter = true) {
    auto* w = new CRWall;
    m_walls.emplace_back(w);
    w->vSetWallType(bOuter ? &m_outer : &m_inner);
    w->vSetEnd(0, a);
    w->vSetEnd(1, b);
    Doc().pGetWallAr()->Add(w);
    return w;
  }
  // End n of a joined to end m of b.
  static void Join(CRWall* a, int n, CRWall* b, int m) {
    a->pLink[n] = b;
    a->vSetLinkType(n, 2);
    b->pLink[m] = a;
    b->vSetLinkType(m, 2);
  }
  CObArray Walls() {
    CObArray out;
    for (CObject* p : *Doc().pGetWallAr()) out.Add(p);
    return out;
  }

  CRWallType m_outer{"Outer", 300.0, 45.0, 10.0, CRWallType::kOuter};
  CRWallType m_inner{"Inner", 120.0, 45.0, 0.0, CRWallType::kInner};
  std::vector<std::unique_ptr<CRWall>> m_walls;
};

TEST_F(WallLookupsTest, ChainsFollowTheJoinsAndARingStopsAtItsFirstWall) {
  // A ring of four walls, each end 1 joined to the next one's end 0, then a
  // loose pair listed from its second wall, and a wall on its own.
  CRWall* r[4] = {Wall({0, 0}, {1000, 0}), Wall({1000, 0}, {1000, 1000}), Wall({1000, 1000}, {0, 1000}),
                  Wall({0, 1000}, {0, 0})};
  for (int i = 0; i < 4; ++i) Join(r[i], 1, r[(i + 1) % 4], 0);
  CRWall* p1 = Wall({5000, 0}, {6000, 0});
  CRWall* p0 = Wall({4000, 0}, {5000, 0});
  Join(p0, 1, p1, 0);
  CRWall* single = Wall({8000, 0}, {9000, 0});
  std::vector<std::vector<CRWall*>> chains;
  vGetWallChains(Walls(), chains);
  ASSERT_EQ(chains.size(), 3u);
  // From r0: end 0 leads back round the ring (r3, r2, r1), end 1 finds them taken.
  EXPECT_EQ(chains[0], (std::vector<CRWall*>{r[0], r[3], r[2], r[1]}));
  EXPECT_EQ(chains[1], (std::vector<CRWall*>{p1, p0})) << "the first wall, then its end-0 join";
  EXPECT_EQ(chains[2], (std::vector<CRWall*>{single}));
  // As wall arrays, behind a chain the list already holds.
  std::vector<CRWallAr> arrays(1);
  arrays[0].Add(single);
  vAppendWallChains(Walls(), arrays);
  ASSERT_EQ(arrays.size(), 4u);
  EXPECT_EQ(arrays[0].GetSize(), 1);
  for (size_t i = 0; i < 3; ++i) {
    std::vector<CRWall*> got;
    for (int k = 0; k < arrays[i + 1].GetSize(); ++k) got.push_back(arrays[i + 1].pGetAt(k));
    EXPECT_EQ(got, chains[i]) << i;
  }
}

TEST_F(WallLookupsTest, TheParallelOuterWallIsTheNearestOnTheSide) {
  Wall({0, 300}, {10000, 300});
  CRWall* below = Wall({0, -200}, {10000, -200});
  Wall({0, 100}, {10000, 100}, false);          // an inner wall is never taken
  Wall({0, 0}, {10000, 50});                    // not parallel
  CRWall* back = Wall({10000, 800}, {0, 800});  // running the other way counts
  struct Case {
    bool bPositive;
    CGPoint p;
    CRWall* pWall;
    double dDist;
  } cases[] = {{true, {5000, 0}, m_walls[0].get(), 300},
               {false, {5000, 0}, below, 200},
               {true, {5000, 500}, back, 300},
               {true, {12000, 0}, nullptr, 0}};
  for (const Case& c : cases) {
    std::vector<CRWall*> found;
    std::vector<double> dists;
    vFindParallelOuterWall(Walls(), c.p, 0, c.bPositive, found, dists);
    if (!c.pWall) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], c.pWall) << c.p.y << " " << c.bPositive;
    EXPECT_NEAR(dists[0], c.dDist, 1e-9);
  }
  // A wall through the point itself counts on either side.
  std::vector<CRWall*> found;
  std::vector<double> dists;
  vFindParallelOuterWall(Walls(), CGPoint(5000, -200), 0, true, found, dists);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], below);
}

TEST_F(WallLookupsTest, AlongALineTheOddSampleOutIsLeftAside) {
  // Samples at 3000, 6000 and 9000 along A-B from (0, 0) to (12000, 0).
  struct Case {
    const char* pszName;
    std::vector<std::pair<CGPoint, CGPoint>> walls;
    int nExpected;  // index of the wall, -1 none
  } cases[] = {
      {"2000, 300, 300: the second", {{{0, 2000}, {3500, 2000}}, {{4000, 300}, {10000, 300}}}, 1},
      {"300, 2000, 300: the third",
       {{{0, 300}, {4000, 300}}, {{0, 2000}, {12000, 2000}}, {{8000, 300}, {12000, 300}}},
       2},
      {"300, 300, 2000: the first", {{{0, 300}, {7000, 300}}, {{8000, 2000}, {12000, 2000}}}, 0},
      {"one sample", {{{5000, 700}, {7000, 700}}}, 0},
      {"two samples: the nearer", {{{0, 900}, {4000, 900}}, {{5000, 400}, {7000, 400}}}, 1},
      {"all apart: the nearest", {{{0, 900}, {4000, 900}}, {{5000, 400}, {7000, 400}}, {{8000, 600}, {12000, 600}}}, 1},
      {"none", {}, -1},
  };
  for (const Case& c : cases) {
    Doc().pGetWallAr()->RemoveAll();
    m_walls.clear();
    for (const auto& [a, b] : c.walls) Wall(a, b);
    CRWall* p = pFindOuterWallAlong(Doc(), CGPoint(0, 0), CGPoint(12000, 0), true);
    EXPECT_EQ(p, c.nExpected < 0 ? nullptr : m_walls[static_cast<size_t>(c.nExpected)].get()) << c.pszName;
  }
}

}  // namespace

namespace {

class FaceLineTest : public markstest::MarksTest {};

// A truss along x with plies of 45 centred on its line: the face of ply k
// lies 45 k + 22.5 - 67.5 to the left for three plies.
TEST_F(FaceLineTest, ThePointsSideChoosesTheLastPlyOrTheFirst) {
  CRTruss* t = Add("F", 0, 0, {0, 0}, {1000, 0});
  t->m_nPlies = 3;
  t->m_dPlyThickness = 45;
  t->m_nRefLine = 1;
  struct Case {
    short nPlies;
    CGPoint pnt;
    double dY;
  };
  for (const Case& c :
       {Case{3, {500, 800}, 45}, Case{3, {500, -800}, -45}, Case{1, {500, 800}, 0}, Case{1, {500, -800}, 0}}) {
    t->m_nPlies = c.nPlies;
    const CGLine l = lnGetFaceLineTowards(*t, c.pnt);
    EXPECT_NEAR(l.m_pntStart.x, 0, 1e-9) << c.nPlies << " " << c.pnt.y;
    EXPECT_NEAR(l.m_pntEnd.x, 1000, 1e-9);
    EXPECT_NEAR(l.m_pntStart.y, c.dY, 1e-9) << c.nPlies << " " << c.pnt.y;
    EXPECT_NEAR(l.m_pntEnd.y, c.dY, 1e-9);
  }
}

}  // namespace
