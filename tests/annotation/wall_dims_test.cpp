// Automatic wall dimension lines: one line per wall or one per run of walls
// continuing each other on a straight line, which walls join a run, where the
// line goes, chains of joined walls, and lines measuring the same chain.
#include <algorithm>
#include <cmath>

#include "annotation/wall_dims.h"
#include "annotation_support.h"
#include "model/common_settings.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace annotest {
namespace {

class WallDims : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(m_pType);
    Doc().vSetCommonDouble(kCommonRealWallDimDistance, 1000);
    Doc().vSetCommonDouble(kCommonRealWallDimRunTolerance, 10);
    Doc().vSetCommonShort(kCommonShortWallDimRuns, 1);
    Doc().vSetCommonBool(kCommonBoolWallDimAtEnds, 1);
  }
  void TearDown() override {
    for (CObject* p : m_lines) delete p;
  }
  CVogDoc& Doc() { return m_scope.m_doc; }
  CRWall* Wall(const CGPoint& a, const CGPoint& b) {
    auto* p = new CRWall;
    p->vSetWallType(m_pType);
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->vAdd(&Doc());
    p->vUpdate();
    return p;
  }
  // The lines for the walls as one chain.
  void Dimension(std::initializer_list<CRWall*> walls) {
    CObArray chain;
    for (CRWall* p : walls) chain.Add(p);
    vCreateWallDimLines(Doc(), chain, m_lines);
    EXPECT_EQ(chain.GetSize(), 0);
  }
  CRMLine& Line(int i) { return *static_cast<CRMLine*>(m_lines[i]); }
  // The measured points of a line, sorted by x then y.
  static std::vector<std::pair<double, double>> Points(const CRMLine& line) {
    std::vector<std::pair<double, double>> out;
    for (const CRMPoint* p : line.m_arrMPoints) {
      CGPoint at;
      p->vGetPnt(at);
      out.emplace_back(std::round(at.x), std::round(at.y));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  CProject m_scope;
  CRWallType* m_pType = nullptr;
  CObArray m_lines;
};

using Pts = std::vector<std::pair<double, double>>;

TEST_F(WallDims, WithoutRunsEveryWallGetsALineOfItsTwoEnds) {
  Doc().vSetCommonShort(kCommonShortWallDimRuns, 0);
  Dimension({Wall(CGPoint(0, 0), CGPoint(3000, 0)), Wall(CGPoint(3000, 0), CGPoint(5000, 0))});
  ASSERT_EQ(m_lines.GetSize(), 2);
  EXPECT_EQ(Points(Line(0)), (Pts{{0, 0}, {3000, 0}}));
  EXPECT_EQ(Points(Line(1)), (Pts{{3000, 0}, {5000, 0}}));
}

TEST_F(WallDims, WhichWallsJoinARun) {
  struct Case {
    const char* what;
    CGPoint a, b;  // the second wall; the first runs from (0, 0) to (3000, 0)
    Pts first;     // what the first line measures
    int nLines;
  };
  for (const Case& c : {
           // The shared end is offered twice and cancels out.
           Case{"continuing end to start", CGPoint(3000, 0), CGPoint(5000, 0), Pts{{0, 0}, {5000, 0}}, 1},
           Case{"continuing before the start", CGPoint(-2000, 0), CGPoint(0, 0), Pts{{-2000, 0}, {3000, 0}}, 1},
           // Joined, but the two ends are not the same point: both are measured.
           Case{"0.4 off the end joins", CGPoint(3000.4, 0), CGPoint(5000, 0),
                Pts{{0, 0}, {3000, 0}, {3000, 0}, {5000, 0}}, 1},
           Case{"0.6 off the end does not", CGPoint(3000.6, 0), CGPoint(5000, 0), Pts{{0, 0}, {3000, 0}}, 2},
           Case{"running the other way does not", CGPoint(5000, 0), CGPoint(3000, 0), Pts{{0, 0}, {3000, 0}}, 2},
           Case{"beside the line does not", CGPoint(3000, 500), CGPoint(5000, 500), Pts{{0, 0}, {3000, 0}}, 2},
       }) {
    for (CObject* p : m_lines) delete p;
    m_lines.RemoveAll();
    Dimension({Wall(CGPoint(0, 0), CGPoint(3000, 0)), Wall(c.a, c.b)});
    ASSERT_EQ(m_lines.GetSize(), c.nLines) << c.what;
    EXPECT_EQ(Points(Line(0)), c.first) << c.what;
  }
}

TEST_F(WallDims, TheLineLiesAtTheDistanceOnTheRightOfTheRun) {
  Dimension({Wall(CGPoint(0, 0), CGPoint(3000, 0))});
  ASSERT_EQ(m_lines.GetSize(), 1);
  // The run runs along +x: its right is -y; the outer end is the one lowest across it.
  EXPECT_TRUE(pntOuterWallEnd([&] {
                CObArray run;
                run.Add(Wall(CGPoint(0, 0), CGPoint(1000, -50)));
                return run;
              }())
                  .bSame2D(CGPoint(1000, -50)));
  EXPECT_NEAR(Line(0).m_PntAlignAbs.y, -1000.0, 0.5);
  EXPECT_EQ(Line(0).m_nSide, 1) << "the walls lie on the line's left";
}

TEST_F(WallDims, ChainsFollowTheJoinsAndAWallWithoutJoinsIsAChainOfItsOwn) {
  CRWall* a = Wall(CGPoint(0, 0), CGPoint(3000, 0));
  CRWall* b = Wall(CGPoint(3000, 0), CGPoint(3000, 3000));
  CRWall* lone = Wall(CGPoint(9000, 0), CGPoint(9000, 3000));
  a->vJoinEnds(1, b);
  CObArray walls;
  for (CRWall* p : {b, lone, a}) walls.Add(p);
  std::vector<CObArray*> chains;
  vSplitWallChains(walls, chains);
  ASSERT_EQ(chains.size(), 2u);
  const CObArray& joined = chains[0]->GetSize() == 2 ? *chains[0] : *chains[1];
  const CObArray& alone = chains[0]->GetSize() == 2 ? *chains[1] : *chains[0];
  ASSERT_EQ(joined.GetSize(), 2);
  EXPECT_EQ(joined.GetAt(0), a) << "a chain starts at its open end";
  EXPECT_EQ(joined.GetAt(1), b);
  ASSERT_EQ(alone.GetSize(), 1);
  EXPECT_EQ(alone.GetAt(0), lone);
  for (CObArray* p : chains) delete p;
}

}  // namespace
}  // namespace annotest
