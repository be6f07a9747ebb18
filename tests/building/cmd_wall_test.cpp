// The wall command: chains of typed points that close on themselves or end on
// a wall of the project, Escape and step back, and the shaped entries of its
// point input (arc and part of a regular polygon).
#include <cmath>
#include <memory>

#include "building/cmd_wall.h"
#include "commands/harness.h"
#include "dialogs/wall_dialogs.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

class WallCommandTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pType = new CRWallType("Outer 365", 365, 90, 20, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(m_pType);
    Doc().m_pWallType = m_pType;
    m_bEdit = CRCmdWall::s_bEditNewWalls;
    CRCmdWall::s_bEditNewWalls = 0;
  }
  void TearDown() override {
    CRCmdWall::s_bEditNewWalls = m_bEdit;
    CommandHarness::TearDown();
  }
  void vStart() {
    Post(ID_CMD_WALL);
    Run();
  }
  CRCmdWall* Walls() const { return dynamic_cast<CRCmdWall*>(Cmd()); }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  int nWalls() { return Doc().pGetWallAr()->GetSize(); }
  CRWall* Wall(int n) { return static_cast<CRWall*>(Doc().pGetWallAr()->GetAt(n)); }

  CRWallType* m_pType = nullptr;
  int m_bEdit = 1;
  CRScriptedDialogs m_dialogs;
  CRScriptedMessages m_messages;
};

TEST_F(WallCommandTest, AChainThatReturnsToItsStartClosesIntoALoop) {
  vStart();
  ASSERT_NE(Walls(), nullptr);
  vPoint(0, 0);
  vPoint(6000, 0);
  vPoint(6000, 4000);
  vPoint(0, 4000);
  // The chain stays outside the project until it finishes.
  EXPECT_EQ(nWalls(), 0);
  ASSERT_NE(Walls(), nullptr);
  EXPECT_EQ(Walls()->Chain().GetSize(), 3);
  vPoint(0, 0);
  ASSERT_EQ(nWalls(), 4);
  EXPECT_TRUE(Walls()->Chain().IsEmpty());
  // The loop is closed: the last wall's end meets the first wall's start.
  EXPECT_EQ(Wall(0)->pLink[0], Wall(3));
  EXPECT_EQ(Wall(3)->pLink[1], Wall(0));
  EXPECT_EQ(Wall(1)->pLink[0], Wall(0));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Wall(i)->pGetWallType(), m_pType);
  // The command waits for the next chain's start point.
  EXPECT_EQ(Walls()->nGetStep(), static_cast<short>(CRCmdWall::EStep::kStart));
}

TEST_F(WallCommandTest, ARepeatedPointFinishesAnOpenChain) {
  vStart();
  vPoint(0, 0);
  vPoint(5000, 0);
  vPoint(5000, 3000);
  vPoint(5000, 3000);
  ASSERT_EQ(nWalls(), 2);
  EXPECT_EQ(Wall(0)->pLink[1], Wall(1));
  EXPECT_FALSE(Wall(0)->bIsLinked(0));
}

TEST_F(WallCommandTest, EscapeDiscardsTheChainAndStepBackDropsItsLastWall) {
  vStart();
  vPoint(0, 0);
  vPoint(5000, 0);
  vPoint(5000, 3000);
  ASSERT_EQ(Walls()->Chain().GetSize(), 2);
  Post(ID_CMD_STEP_BACK);
  Run();
  ASSERT_EQ(Walls()->Chain().GetSize(), 1);
  EXPECT_FALSE(Walls()->Chain().pGetAt(0)->bIsLinked(1));
  Post(ID_CMD_ESCAPE);
  Run();
  ASSERT_NE(Walls(), nullptr);
  EXPECT_TRUE(Walls()->Chain().IsEmpty());
  EXPECT_EQ(nWalls(), 0);
  // At the start point Escape ends the command.
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(Walls(), nullptr);
}

// Three of eight sides of a regular octagon between two points 10000 apart:
// the walls are equally long and turn by 45 degrees at each corner.
TEST_F(WallCommandTest, PartOfARegularPolygonGivesEqualWalls) {
  CRWallCmdDlg dlg;
  dlg.m_nMode = 2;
  dlg.m_nPolySides = 3;
  dlg.m_nPolyCount = 8;
  for (int k : {3, 5}) {
    SCOPED_TRACE(k);
    dlg.m_nPolySides = static_cast<short>(k);
    CRInpWallPnt input(IDS_WALL_PROMPT_NEXT, 7, nullptr, CGPoint(0, 0), &dlg);
    CGPointArray pts;
    input.vGetPolygonPnts(CGPoint(0, 0), CGPoint(10000, 0), pts);
    ASSERT_EQ(pts.GetSize(), k);
    EXPECT_EQ(pts[k - 1].x, 10000);
    // Every side is the chord of 45 degrees of the same circle.
    CGPoint prev(0, 0);
    std::vector<double> lengths;
    for (int i = 0; i < pts.GetSize(); ++i) {
      lengths.push_back(prev.dDist2D(pts[i]));
      prev = pts[i];
    }
    for (double d : lengths) EXPECT_NEAR(d, lengths[0], 0.01);
  }
}

TEST_F(WallCommandTest, AnArcIsSplitBySegmentCountOrByItsLongestChord) {
  CRWallCmdDlg dlg;
  dlg.m_nMode = 1;
  dlg.m_dRadius = 5000;
  CRInpWallPnt input(IDS_WALL_PROMPT_NEXT, 7, nullptr, CGPoint(0, 0), &dlg);
  struct Case {
    short nRule;
    short nSegments;
    double dLongest;
    int nPoints;
  };
  // A half circle of radius 5000: the chord of 180 / n degrees.
  const Case cases[] = {
      {1, 4, 0, 4},
      {0, 0, 10000, 1},                      // one chord of exactly the longest: one wall
      {0, 0, dChordLength(5000, 60), 3},     // 60 degrees per wall
      {0, 0, dChordLength(5000, 60) - 1, 4}  // just below: one more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPoints);
    dlg.m_nArcDivision = c.nRule;
    dlg.m_nSegments = c.nSegments;
    dlg.m_dMaxSegment = c.dLongest;
    CGPointArray pts;
    input.vGetShapePnts(CGPoint(0, 0), CGPoint(10000, 0), pts);
    ASSERT_EQ(pts.GetSize(), c.nPoints);
    for (int i = 0; i + 1 < pts.GetSize(); ++i) EXPECT_NEAR(pts[i].dDist2D(CGPoint(5000, 0)), 5000, 0.01);
  }
}

TEST_F(WallCommandTest, ARadiusBelowHalfTheChordGivesAHalfCircleJoinedByStraightWalls) {
  CRWallCmdDlg dlg;
  dlg.m_nMode = 1;
  dlg.m_dRadius = 1000;
  dlg.m_nArcDivision = 1;
  dlg.m_nSegments = 2;
  CRInpWallPnt input(IDS_WALL_PROMPT_NEXT, 7, nullptr, CGPoint(0, 0), &dlg);
  CGPointArray pts;
  input.vGetShapePnts(CGPoint(0, 0), CGPoint(10000, 0), pts);
  // n + 1 points about the midpoint, then the end point.
  ASSERT_EQ(pts.GetSize(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(pts[i].dDist2D(CGPoint(5000, 0)), 1000, 0.01);
  EXPECT_EQ(pts[3].x, 10000);
}

}  // namespace
