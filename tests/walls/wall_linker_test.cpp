// Linking a batch of walls through CRWallLinker gives exactly what each
// wall's vAutoLink over the whole batch gives: the same links of both kinds,
// the same walls turned round, the same sides, the same abutting lists in the
// same order, and so the same corners. Each layout is built twice, linked once
// each way and compared wall by wall: hand-made layouts with T-joints,
// corners, collinear runs, overlapping ends, several walls at one point, walls
// drawn against each other, T-joints that find no face to abut on and
// outlines too far-reaching to box, then many generated ones. Then the work
// the linker does stays bounded on a large layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/obarray.h"
#include "walls/wall.h"
#include "walls/wall_linker.h"
#include "walls/wall_type.h"

namespace {

// What a wall of a layout is made of.
struct CRWallSpec {
  CGPoint a;
  CGPoint b;
  int nType = 0;  // index into the fixture's types; -1 none
  short nRef = 1;
  short nDir = 1;
  double dBottom = 0.0;
  double dTop = 2500.0;
  double dOffset = 0.0;
  bool bOpen = false;
  double dEndAngle0 = 90.0;
};

class WallLinkerTest : public ::testing::Test {
 protected:
  WallLinkerTest() {
    // One leaf 300 wide; two leaves; a type without layers.
    m_types.push_back(std::make_unique<CRWallType>("T300", 300.0, 45.0, 10.0, CRWallType::kOuter));
    auto pTwo = std::make_unique<CRWallType>("Two", 400.0, 45.0, 10.0, CRWallType::kOuter);
    CRDoubleAr layout;
    for (const double d : {10.0, 45.0, 200.0, 45.0}) layout.Add(d);
    pTwo->vSetGeometry(400.0, layout, CRWallType::kOuter);
    pTwo->vSetSecondPlate(true);
    m_types.push_back(std::move(pTwo));
    auto pBare = std::make_unique<CRWallType>();
    pBare->vSetGeometry(250.0, CRDoubleAr(), CRWallType::kInner);
    m_types.push_back(std::move(pBare));
  }

  // The layout's walls, owned by the array.
  struct CRBatch {
    CObArray walls;
    ~CRBatch() {
      for (CObject* o : walls) delete o;
    }
    CRWall* pAt(int i) const { return static_cast<CRWall*>(walls.GetAt(i)); }
  };

  std::unique_ptr<CRBatch> Build(const std::vector<CRWallSpec>& specs) {
    auto batch = std::make_unique<CRBatch>();
    for (const CRWallSpec& s : specs) {
      auto* w = new CRWall;
      w->vSetDoc(&m_doc);
      w->vSetWallType(s.nType >= 0 ? m_types[static_cast<size_t>(s.nType)].get() : nullptr);
      w->vSetEnd(0, s.a);
      w->vSetEnd(1, s.b);
      w->nRef = s.nRef;
      w->nDir = s.nDir;
      w->vSetWallOffset(s.dOffset);
      w->vSetOpen(s.bOpen);
      w->vSetEndAngle(0, s.dEndAngle0);
      for (int e = 0; e < 2; ++e) {
        w->vSetHeight(e, 0, s.dBottom);
        w->vSetHeight(e, 1, s.dTop);
      }
      batch->walls.Add(w);
    }
    return batch;
  }

  // Everything linking can change in a wall, then its corners after the update.
  static std::string Describe(const CRBatch& batch, int i, bool bCorners) {
    CRWall* w = batch.pAt(i);
    const auto place = [&](const CRWall* p) { return p ? batch.walls.Find(const_cast<CRWall*>(p)) : -1; };
    std::ostringstream s;
    s.precision(17);
    s << "wall " << i << ": (" << w->PntStart.x << ", " << w->PntStart.y << ") to (" << w->PntEnd.x << ", "
      << w->PntEnd.y << "), side " << w->nDir;
    for (int e = 0; e < 2; ++e)
      s << "; end " << e << " type " << w->nType[e] << " linked " << w->bLinked[e] << " to " << place(w->pLink[e]);
    s << "; abutting";
    for (int k = 0; k < w->rGetAbutting().GetSize(); ++k) s << " " << place(w->rGetAbutting().pGetAt(k));
    if (bCorners) {
      CGPoint c[4];
      w->vGetCorners(CRWall::kWholeWall, c, -1);
      s << "; corners";
      for (const CGPoint& p : c) s << " (" << p.x << ", " << p.y << ")";
    }
    return s.str();
  }

  // Links one copy as each wall's vAutoLink does, the other through the
  // linker, and compares them before and after the walls' update.
  void vExpectSameLinks(const std::vector<CRWallSpec>& specs) {
    auto old = Build(specs);
    auto now = Build(specs);
    for (CObject* o : old->walls) static_cast<CRWall*>(o)->vAutoLink(old->walls);
    CRWallLinker linker(now->walls);
    linker.vLinkAll();
    EXPECT_EQ(linker.nGetDone(), static_cast<int>(specs.size()));
    for (int i = 0; i < old->walls.GetSize(); ++i) ASSERT_EQ(Describe(*now, i, false), Describe(*old, i, false));
    for (auto* batch : {old.get(), now.get()})
      for (CObject* o : batch->walls) static_cast<CRWall*>(o)->vUpdate();
    for (int i = 0; i < old->walls.GetSize(); ++i) ASSERT_EQ(Describe(*now, i, true), Describe(*old, i, true));
  }

  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRWallType>> m_types;
};

// Each layout holds what makes the rule's choices: which end is preferred,
// the first wall found, a link replaced by a later one, chains turned round.
TEST_F(WallLinkerTest, HandMadeLayoutsLinkAsEachWallAlone) {
  const double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* pszName;
    std::vector<CRWallSpec> walls;
  };
  const Case cases[] = {
      {"closed rectangle, walls drawn against each other",
       {{{0, 0}, {10000, 0}}, {{10000, 8000}, {10000, 0}}, {{10000, 8000}, {0, 8000}}, {{0, 0}, {0, 8000}}}},
      {"chain turned round twice",
       {{{0, 0}, {2000, 0}},
        {{4000, 0}, {2000, 0}},
        {{4000, 3000}, {4000, 0}},
        {{4000, 3000}, {7000, 3000}},
        {{9000, 3000}, {7000, 3000}}}},
      {"T-joints on the axis, on the inner face and on a second leaf",
       {{{0, 0}, {10000, 0}},
        {{3000, -4000}, {3000, 0}},
        {{5000, -4000}, {5000, -300}},
        {{7000, 4000}, {7000, 0.3}, 1},
        {{0, 6000}, {10000, 6000}, 1},
        {{4000, 9000}, {4000, 6000 - 10.0 - 45.0}, 1}}},
      {"a wall that takes another side after a wall abutted it: the joint moves to its new face",
       {{{5000, -4000}, {5000, -300}}, {{0, 0}, {10000, 0}}, {{0, 5000}, {0, 0}, 0, 1, 2}, {{1000, -30}, {5000, -30}}}},
      {"collinear runs and a run drawn backwards",
       {{{0, 0}, {2000, 0}},
        {{2000, 0}, {4000, 0}},
        {{4000, 0}, {6000, 0}},
        {{8000, 0}, {6000, 0}},
        {{8000, 0}, {10000, 0}, 1}}},
      {"overlapping ends: same walls twice, ends within the tolerance, overlapping runs",
       {{{0, 0}, {3000, 0}},
        {{0, 0}, {3000, 0}},
        {{3000.4, 0.3}, {3000, 4000}},
        {{2999.7, -0.4}, {6000, 0}},
        {{2000, 0}, {5000, 0}},
        {{1000, 2000}, {1000, 0.2}}}},
      {"several walls at one point",
       {{{0, 5000}, {5000, 5000}},
        {{5000, 5000}, {10000, 5000}},
        {{5000, 0}, {5000, 5000}},
        {{5000, 10000}, {5000, 5000}},
        {{5000, 5000}, {8000, 8000}},
        {{5000, 5000}, {2000, 8000}, 0, 1, 2}}},
      {"other reference lines, sides and heights apart",
       {{{0, 0}, {5000, 0}, 0, 1, 1},
        {{5000, 0}, {5000, 5000}, 0, 2, 1},
        {{5000, 5000}, {0, 5000}, 0, 1, 2},
        {{0, 5000}, {0, 0}, 0, 1, 1, 3500, 6000},
        {{2500, 5000}, {2500, 0}, 0, 1, 1, 3405, 4000},
        {{1000, 0}, {1000, -3000}, 0, 3, 1, 0, 2500, 50.0}}},
      {"T-joints that find no face: walls without layers and without a type",
       {{{0, 0}, {10000, 0}, 2},
        {{3000, -4000}, {3000, 0}, 0},
        {{5000, -4000}, {5000, 0}, 1},
        {{0, 0}, {0, 5000}, -1},
        {{0, 2500}, {4000, 2500}, 0},
        {{4000, 2500}, {4000, 0}, 1},
        {{6000, 2500}, {6000, 0}, 2}}},
      {"a wall almost parallel to the one it ends on, an open wall, leaning ends",
       {{{0, 0}, {10000, 0}},
        {{-5000, 0.8}, {5000, 0}},
        {{10000, 0}, {10000, 5000}, 0, 1, 1, 0, 2500, 0, true},
        {{10000, 5000}, {0, 5000}, 0, 1, 1, 0, 2500, 0, false, 30.0},
        {{0, 5000}, {0, 0}, 1, 1, 1, 0, 2500, 0, false, 150.0}}},
      // The cells of the grid are as wide as the walls' middle length (2000
      // here): these ends lie on either side of a cell line, and as far apart
      // as the same-point and hit tests reach, or just beyond.
      {"near misses at the tolerance, across the grid's cell lines",
       {{{0, 0}, {1999.8, 0}},
        {{2000.2, 0.3}, {2000.2, 2000}},
        {{0, 4000}, {2000, 4000}},
        {{2000.5, 4000}, {2000.5, 6000}},
        {{4000, 4000}, {2000, 3999.51}},
        {{4000, 2000}, {3999.5, 0.49}},
        {{4000, 8000}, {0, 8000}},
        {{2000, 10000}, {2000, 8000.49}},
        {{3000, 10000}, {3000, 8000.5}},
        {{1000, 6000}, {1000, 7699.51}},
        {{1500, 6000}, {1500, 7699.49}},
        {{500, 6000}, {500, 7700.5}},
        {{2500, 12000}, {2500, 8300.49}},
        {{3500, 12000}, {3500, 8300.51}},
        {{-0.49, 12000}, {-0.49, 8000}},
        {{4000.5, 12000}, {4000.5, 8000}},
        {{6000, 8000}, {4000.49, 7999.51}}}},
      {"walls piled on each other, ended on and met end to end",
       {{{0, 0}, {4000, 0}},
        {{0, 0}, {4000, 0}},
        {{4000, 0}, {0, 0}},
        {{0, 0}, {4000, 0}, 1},
        {{0, 0.2}, {4000, -0.2}},
        {{2000, 3000}, {2000, 0}},
        {{2000, -3000}, {2000, -300}},
        {{4000, 0}, {4000, 3000}},
        {{4000, 3000}, {4000, 0}},
        {{0, 3000}, {0, 0}, 0, 2}}},
      {"ends far out and not finite",
       {{{0, 0}, {1e15, 0}},
        {{1e15, 0}, {1e15, 3000}},
        {{0, 0}, {0, kInf}},
        {{5000, 0}, {5000, -3000}},
        {{kInf, 0}, {5000, 0}},
        {{std::nan(""), 0}, {5000, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    vExpectSameLinks(c.walls);
  }
}

// Layouts drawn from a small lattice so that walls meet end to end, end on
// each other's faces, overlap and cross, in every mix of types, sides,
// reference lines and heights.
TEST_F(WallLinkerTest, GeneratedLayoutsLinkAsEachWallAlone) {
  uint64_t nState = 12345;
  const auto next = [&nState](int n) {
    nState = nState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((nState >> 33) % static_cast<uint64_t>(n));
  };
  const auto point = [&]() {
    CGPoint p(1000.0 * next(6), 1000.0 * next(6), 0.0);
    switch (next(8)) {
      case 0:  // on a face of a wall along x or y
        p.y -= 300.0;
        break;
      case 1:  // within the same-point tolerance
        p.x += 0.1 * (next(9) - 4);
        p.y += 0.1 * (next(9) - 4);
        break;
      case 2:  // half way
        p.x += 500.0;
        break;
      default:
        break;
    }
    return p;
  };
  for (int nLayout = 0; nLayout < 300; ++nLayout) {
    SCOPED_TRACE("layout " + std::to_string(nLayout));
    std::vector<CRWallSpec> specs;
    const int nWalls = 4 + next(40);
    while (static_cast<int>(specs.size()) < nWalls) {
      CRWallSpec s;
      s.a = point();
      s.b = point();
      if (s.a.dDist2D(s.b) < 1.0) continue;
      s.nType = next(10) == 0 ? -1 : next(5) % 3;
      s.nRef = next(6) == 0 ? 2 : 1;
      s.nDir = static_cast<short>(1 + next(2));
      if (next(8) == 0) s.dBottom = 3000.0, s.dTop = 5500.0;
      specs.push_back(s);
    }
    vExpectSameLinks(specs);
    if (HasFatalFailure()) return;
  }
}

// A building of 80 x 25 rooms (about 2,000 walls): long walls along x, and
// between them walls along y that start on one's axis and end on the next
// one's face. The linker asks only walls near each end, a few per wall, where
// each wall alone would ask them all; so it does when the walls along x have
// no layers, and the T-joints onto them are let go as they are asked.
TEST_F(WallLinkerTest, LargeLayoutsAskAFewWallsPerEnd) {
  const int nAcross = 80;
  const int nDown = 25;
  const double kRoom = 4000.0;
  struct Case {
    int nRowType;
    double dRowWidth;
    bool bLinked;  // the walls along y keep their T-joints
  };
  for (const Case& c : {Case{0, 300.0, true}, Case{2, 250.0, false}}) {
    SCOPED_TRACE(c.nRowType);
    std::vector<CRWallSpec> specs;
    for (int j = 0; j <= nDown; ++j) specs.push_back({{0, kRoom * j}, {kRoom * nAcross, kRoom * j}, c.nRowType});
    // The walls along x have their body below the axis.
    for (int i = 1; i < nAcross; ++i)
      for (int j = 0; j < nDown; ++j)
        specs.push_back({{kRoom * i, kRoom * j}, {kRoom * i, kRoom * (j + 1) - c.dRowWidth}});
    auto batch = Build(specs);
    CRWallLinker linker(batch->walls);
    linker.vLinkAll();
    const long long nWalls = static_cast<long long>(specs.size());
    EXPECT_LE(linker.nGetProbes(), 8 * nWalls);
    if (!c.bLinked) continue;
    for (int k = nDown + 1; k < batch->walls.GetSize(); ++k) {
      const CRWall* w = batch->pAt(k);
      for (int e = 0; e < 2; ++e) {
        ASSERT_TRUE(w->bIsLinked(e)) << k;
        EXPECT_EQ(w->nGetLinkType(e), CRWall::kAbut);
      }
    }
  }
}

// A staircase of 600 walls linked end to end, every third drawn backwards:
// each of those turns the whole chain linked so far round, and with it every
// outline in it. The walls are filed again only when outlines are next looked
// up, a few times each, not once for every turn.
TEST_F(WallLinkerTest, AChainTurnedRoundAgainAndAgainIsFiledAFewTimesPerWall) {
  std::vector<CRWallSpec> specs;
  for (int i = 0; i < 300; ++i) {
    const double d = 1000.0 * i;
    specs.push_back({{d, d}, {d + 1000, d}});
    specs.push_back({{d + 1000, d}, {d + 1000, d + 1000}});
  }
  for (size_t i = 2; i < specs.size(); i += 3) std::swap(specs[i].a, specs[i].b);
  // A wall ending on the chain's face half way makes the linker look its
  // outlines up once the chain has been turned round many times.
  specs.insert(specs.begin() + 400, CRWallSpec{{150500, 150900}, {150500, 150000.4}});
  vExpectSameLinks(specs);
  auto batch = Build(specs);
  CRWallLinker linker(batch->walls);
  linker.vLinkAll();
  const long long nWalls = static_cast<long long>(specs.size());
  EXPECT_LE(linker.nGetFilings(), 4 * nWalls);
  // The walls of the chain all end up running one way along it.
  std::vector<CRWall*> chain;
  for (int k = 0; k < batch->walls.GetSize(); ++k)
    if (k != 400) chain.push_back(batch->pAt(k));
  const int nOn = chain[0]->pGetLink(1) == chain[1] ? 1 : 0;
  for (size_t k = 0; k + 1 < chain.size(); ++k) {
    ASSERT_EQ(chain[k]->pGetLink(nOn), chain[k + 1]) << k;
    ASSERT_EQ(chain[k + 1]->pGetLink(1 - nOn), chain[k]) << k;
  }
  EXPECT_EQ(batch->pAt(400)->nGetLinkType(1), CRWall::kAbut);
}

}  // namespace
