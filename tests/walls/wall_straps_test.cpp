// Straps of walls: which sides have a truss beside the wall, the top length
// straps are counted on, and the counts with the project's switch and spacings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/doc_links.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "platform/service.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

class CFixedTrusses : public CRWallTrussServices {
 public:
  void vSplitTrussesOver(CVogDoc&, CRWall&) override {}
  void vGetTrussLines(CVogDoc&, std::vector<CRWallTrussLine>& out) override { out = lines; }
  std::vector<CRWallTrussLine> lines;
};

class CFixedRoof : public CRWallRoofServices {
 public:
  bool bHighestRoofHeight(CDocument*, CGPoint&) override { return false; }
  bool bLowestRoofHeight(CDocument*, CGPoint&) override { return false; }
  void vGetRoofPieces(CVogDoc&, int, bool, const CGPoint&, const CGPoint&, std::vector<CGLine>& out) override {
    out = pieces;
  }
  std::vector<CGLine> pieces;
};

class WallStraps : public ::testing::Test {
 protected:
  WallStraps() : m_linkScope(&m_link), m_docScope(&m_docServices), m_trussScope(&m_trusses), m_roofScope(&m_roof) {
    m_pOuter = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_pInner = new CRWallType("I100", 100.0, 45.0, 10.0, CRWallType::kInner);
    m_doc.pGetWallTypeAr()->Add(m_pOuter);
    m_doc.pGetWallTypeAr()->Add(m_pInner);
    m_pWall = AddWall(m_doc, m_pOuter, {0, 0}, {10000, 0});
  }
  static CRWallTrussLine Line(double x0, double y0, double x1, double y1, short nMain = 0, short nSub = 0) {
    return {CGPoint(x0, y0), CGPoint(x1, y1), nMain, nSub};
  }

  CVogDoc m_doc;
  // The wall reaches its document as the program does.
  CRVogDocLink m_link;
  TRServiceScope<CRDocumentLink> m_linkScope;
  // No project is current: the walls ask their own.
  struct CDocServices : CRVogDocServices {
  } m_docServices;
  TRServiceScope<CRDocServices> m_docScope;
  CFixedTrusses m_trusses;
  CFixedRoof m_roof;
  TRServiceScope<CRWallTrussServices> m_trussScope;
  TRServiceScope<CRWallRoofServices> m_roofScope;
  CRWallType* m_pOuter = nullptr;
  CRWallType* m_pInner = nullptr;
  CRWall* m_pWall = nullptr;
};

// Worked for a 10 m wall along x: a truss counts for its side when it runs
// parallel, its middle within 600 of the axis, and overlaps the wall by more
// than 5 m; one crossing truss clears all.
TEST_F(WallStraps, TrussesBesideTheWallCountTheirSides) {
  struct Case {
    const char* pszName;
    std::vector<CRWallTrussLine> lines;
    int nSides;
  };
  const Case cases[] = {
      {"one side", {Line(0, 300, 6000, 300)}, 1},
      {"drawn the other way", {Line(6000, 300, 0, 300)}, 1},
      {"both sides", {Line(0, 300, 6000, 300), Line(0, -400, 10000, -400)}, 2},
      {"two on one side", {Line(0, 300, 6000, 300), Line(2000, 500, 9000, 500)}, 1},
      {"a crossing truss", {Line(0, 300, 6000, 300), Line(5000, -1000, 5000, 1000)}, 0},
      {"too far", {Line(0, 700, 10000, 700)}, 0},
      {"overlap of only half", {Line(5000, 300, 12000, 300)}, 0},
      {"skipped kinds", {Line(0, 300, 9000, 300, 8), Line(0, -300, 9000, -300, 0, 4)}, 0},
      {"not parallel", {Line(0, 300, 9000, 500)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(m_pWall->nParallelTrussSides(c.lines), c.nSides);
  }
  m_pWall->vSetWallType(m_pInner);
  EXPECT_EQ(m_pWall->nParallelTrussSides(std::vector<CRWallTrussLine>{Line(0, 300, 6000, 300)}), 0)
      << "inner walls have no gable straps";
}

// The longest run: pieces joined where one starts where the run ends (0.9);
// the first joint also in height; twins count once.
TEST(RoofRun, TheLongestRunOfJoinedPiecesOverTheLine) {
  const CGPoint a(0, 0);
  const CGPoint b(10000, 0);
  const auto L = [](double x0, double z0, double x1, double z1) {
    return CGLine(CGPoint(x0, 0, z0), CGPoint(x1, 0, z1));
  };
  struct Case {
    const char* pszName;
    std::vector<CGLine> pieces;
    double dLength;
  };
  const double ridge = std::hypot(5000, 3000);
  const Case cases[] = {
      {"no roof", {}, 0},
      {"one level piece", {L(0, 2500, 10000, 2500)}, 10000},
      {"up and down to a ridge", {L(0, 2500, 5000, 5500), L(10000, 2500, 5000, 5500)}, 2 * ridge},
      {"a twin counts once",
       {L(0, 2500, 5000, 5500), L(0.5, 2500.5, 5000, 5500), L(5000, 5500, 10000, 2500)},
       2 * ridge},
      {"a step in height at the first joint breaks the run",
       {L(0, 2500, 4000, 2500), L(4000, 3000, 10000, 3000)},
       6000},
      {"a gap breaks the run", {L(0, 2500, 4000, 2500), L(4002, 2500, 10000, 2500)}, 5998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_NEAR(dLongestRoofRun(a, b, c.pieces), c.dLength, 1e-6);
  }
}

TEST_F(WallStraps, TopLengthIsTheSlopeOfASlopingWallElseTheRoofRun) {
  m_roof.pieces = {CGLine(CGPoint(0, 0, 2500), CGPoint(10000, 0, 2500))};
  EXPECT_NEAR(m_pWall->dGetTopLength(m_doc), 10000, 1e-6);
  m_pWall->vSetHeight(1, 1, 2503.9);
  EXPECT_NEAR(m_pWall->dGetTopLength(m_doc), 10000, 1e-6) << "under 4: the roof";
  m_pWall->vSetHeight(1, 1, 2500 + 4000);
  m_roof.pieces.clear();
  EXPECT_NEAR(m_pWall->dGetTopLength(m_doc), std::hypot(10000, 4000), 1e-6) << "4 or more: the slope";
}

// Worked: a 10 m wall at a spacing of 1000 takes 10000 / 1000 - 1 = 9 straps
// per side; the top run of 10 m the same; wall-plate straps at 2000: 4.
TEST_F(WallStraps, CountsFollowTheSwitchTheSpacingsAndHandSetCounts) {
  m_trusses.lines = {Line(0, 300, 10000, 300), Line(0, -300, 10000, -300)};
  m_roof.pieces = {CGLine(CGPoint(0, 0, 2500), CGPoint(10000, 0, 2500))};
  m_doc.vSetCommonDouble(78, 1000);
  m_doc.vSetCommonDouble(79, 2000);
  int nGable = -1;
  int nPlate = -1;
  m_pWall->vGetStrapCounts(m_doc, nGable, nPlate);
  EXPECT_EQ(nGable, 0) << "not counted while the switch is off";
  EXPECT_EQ(nPlate, 0);
  m_doc.vSetCommonShort(239, 1);
  EXPECT_EQ(m_pWall->nGableStrapsLength(m_doc), 18);
  EXPECT_EQ(m_pWall->nGableStrapsTop(m_doc), 18);
  EXPECT_EQ(m_pWall->nWallplateStraps(m_doc), 4);
  m_pWall->vGetStrapCounts(m_doc, nGable, nPlate);
  EXPECT_EQ(nGable, 36);
  EXPECT_EQ(nPlate, 4);
  // Refreshing keeps the counts on the wall; a hand-set count stays.
  EXPECT_EQ(m_pWall->nRefreshStraps(1), 18);
  EXPECT_EQ(m_pWall->nGetStrapCount(1), 18);
  m_pWall->vSetStrapSet(3, true);
  m_pWall->vSetStrapCount(3, 7);
  EXPECT_EQ(m_pWall->nRefreshStraps3(), 7);
  // A wall that carries nothing takes no wall-plate straps.
  m_pWall->vSetStrapSet(3, false);
  m_pWall->m_bSupport = 0;
  EXPECT_EQ(m_pWall->nWallplateStraps(m_doc), 0);
}

}  // namespace
