// Macro keywords for walls and wall types.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "macro_support.h"
#include "platform/progress.h"
#include "platform/service.h"
#include "services/macro/macro_services.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using macro_test::MacroTest;
using macro_test::RunLines;

class MacroWallTest : public MacroTest {
 protected:
  MacroWallTest() {
    doc.vSetCommonDouble(2, 2750.0);  // upper height of new walls
    doc.vSetCommonDouble(3, 100.0);   // lower height
    doc.vSetCommonShort(1, 2);        // reference line
    doc.vSetCommonShort(2, 1);        // direction
  }
  CRWallTypeAr& Types() { return *doc.pGetWallTypeAr(); }
  CRWallType* pType(const char* pszName) {
    for (int i = 0; i < Types().GetSize(); ++i)
      if (Types().pGetAt(i)->sGetName() == pszName) return Types().pGetAt(i);
    return nullptr;
  }
};

TEST_F(MacroWallTest, AWallTakesItsEndAndTheProjectDefaults) {
  auto run = RunLines(doc, {"StartWall 0,0", "EndWall 5000,0,0,2500"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(walls.size(), 1u);
  const CRWall& w = *walls[0];
  EXPECT_DOUBLE_EQ(w.pntGetEnd(1).x, 5000.0);
  EXPECT_DOUBLE_EQ(w.dGetHeight(1, 1), 2500.0);
  EXPECT_DOUBLE_EQ(w.dGetHeight(1, 0), 0.0);
  EXPECT_DOUBLE_EQ(w.dGetHeight(0, 1), 2750.0);  // the start keeps the defaults
  EXPECT_DOUBLE_EQ(w.dGetHeight(0, 0), 100.0);
  EXPECT_EQ(w.nGetRef(), 2);
  EXPECT_EQ(w.nGetDir(), 1);
  EXPECT_TRUE(w.bIsSupport());
}

TEST_F(MacroWallTest, EndFlagsAreTakenWhenGiven) {
  auto run = RunLines(doc, {"StartWall 0,0,10,20", "EndWall 5000,0,30,40,0,1,25.5,1,1", "StartWall 0,1000",
                            "EndWallEx 5000,1000,0,2400,1,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_DOUBLE_EQ(walls[0]->dGetHeight(0, 0), 10.0);
  EXPECT_DOUBLE_EQ(walls[0]->dGetHeight(0, 1), 20.0);
  EXPECT_FALSE(walls[0]->bIsSupport());
  EXPECT_EQ(walls[0]->nGetHeightFromRoofSetting(), 1);
  EXPECT_DOUBLE_EQ(walls[0]->dGetRoofTolerance(), 25.5);
  EXPECT_TRUE(walls[0]->bIsOpen());
  EXPECT_TRUE(walls[0]->bIsCutTruss());
  EXPECT_TRUE(walls[1]->bIsSupport());
  EXPECT_EQ(walls[1]->nGetHeightFromRoofSetting(), 0);
  EXPECT_FALSE(walls[1]->bIsOpen());
}

TEST_F(MacroWallTest, EndsGoToTheLastWallBegun) {
  // No wall begun: noted, nothing made.
  auto none = RunLines(doc, {"EndWall 5000,0"});
  ASSERT_FALSE(none->bFailed());
  EXPECT_TRUE(none->Of<CRWall>().empty());
  ASSERT_EQ(none->reader.GetWarnings().GetSize(), 1);
  // Two begun, one ended: the first never got an end and is dropped.
  auto two = RunLines(doc, {"StartWall 0,0", "StartWall 0,1000", "EndWall 5000,1000"});
  ASSERT_EQ(two->Of<CRWall>().size(), 1u);
  EXPECT_DOUBLE_EQ(two->Of<CRWall>()[0]->pntGetEnd(0).y, 1000.0);
  // A wall shorter than 1 in plan goes; one of 1 stays.
  auto tiny = RunLines(doc, {"StartWall 0,0", "EndWall 0.99,0", "StartWall 0,0", "EndWall 1,0"});
  ASSERT_EQ(tiny->Of<CRWall>().size(), 1u);
  EXPECT_DOUBLE_EQ(tiny->Of<CRWall>()[0]->pntGetEnd(1).x, 1.0);
}

TEST_F(MacroWallTest, DefaultsChangeOnlyBeforeTheFirstWall) {
  auto run = RunLines(doc, {"SetWallHeight 0,2400", "SetWallCavityZdif 50", "SetWallDir 2", "StartWall 0,0",
                            "EndWall 1000,0", "SetWallHeight 0,3000"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(2), 2400.0);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(3), 0.0);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(31), 50.0);
  EXPECT_EQ(doc.nGetCommonShort(2), 2);
  EXPECT_DOUBLE_EQ(run->Of<CRWall>()[0]->dGetHeight(0, 1), 2400.0);
  EXPECT_DOUBLE_EQ(run->Of<CRWall>()[0]->dGetCavityZdif(), 50.0);
  EXPECT_EQ(run->reader.GetWarnings().GetSize(), 1);  // the heights after the first wall
  // A cavity after the first wall is the following walls' own.
  auto cavity =
      RunLines(doc, {"StartWall 0,0", "EndWall 1000,0", "SetWallCavityZdif 70", "StartWall 0,500", "EndWall 1000,500"});
  EXPECT_DOUBLE_EQ(cavity->Of<CRWall>()[0]->dGetCavityZdif(), 50.0);
  EXPECT_DOUBLE_EQ(cavity->Of<CRWall>()[1]->dGetCavityZdif(), 70.0);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(31), 50.0);
  // "SetWallHeight" reads integers.
  auto cut = RunLines(doc, {"SetWallHeight 0.9,2400.7"});
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(3), 0.0);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(2), 2400.0);
}

// A direction given once the run has started a wall changes nothing: the
// following walls keep the direction the first one took.
TEST_F(MacroWallTest, DirectionsAfterTheFirstWallAreIgnored) {
  auto run = RunLines(doc, {"SetWallDir 2", "StartWall 0,0", "EndWall 1000,0", "SetWallDir 1", "StartWall 0,500",
                            "EndWall 1000,500", "SetWallDir 3"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(walls[0]->nGetDir(), 2);
  EXPECT_EQ(walls[1]->nGetDir(), 2);
  EXPECT_EQ(doc.nGetCommonShort(2), 2);  // the project's default: as the first wall set it
}

TEST_F(MacroWallTest, ReferenceLinesAndOffsets) {
  auto run = RunLines(doc, {"SetWallRef 4", "SetWallRefOffset 25.5", "StartWall 0,0", "EndWall 1000,0",
                            "StartWall 0,500", "EndWall 1000,500", "SetWallRef 5"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_EQ(doc.nGetCommonShort(1), 4);  // 5 is no reference line
  const auto walls = run->Of<CRWall>();
  EXPECT_EQ(walls[0]->nGetRef(), 4);
  EXPECT_DOUBLE_EQ(walls[0]->dGetWallOffset(), 25.5);
  EXPECT_DOUBLE_EQ(walls[1]->dGetWallOffset(), doc.dGetCommonDouble(30));  // the next wall only
}

TEST_F(MacroWallTest, WallTypesAreMadeOnceAndChosenByTheirExactName) {
  const int nBefore = Types().GetSize();
  auto run = RunLines(
      doc, {"NewWallType 300,45,10,\"Outer\"", "NewWallType 300,45,10,\"Outer\"", "NewWallTypeEx 1,120,45,0,\"Inner\"",
            "NewWallTypeEx 0,400,45,10,\"Cavity\",1,100,45,0", "NewWallTypeEx 0,250,45,5,\"Single\",0,0,0,0",
            "NewWallType 1,2,3,\"\"", "SetWallType outer", "SetWallType \"Inner\"", "StartWall 0,0", "EndWall 1000,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  ASSERT_EQ(Types().GetSize(), nBefore + 4);  // a name of two quotes is too short
  const CRWallType* pOuter = pType("Outer");
  ASSERT_NE(pOuter, nullptr);
  EXPECT_DOUBLE_EQ(pOuter->dGetWidth(), 300.0);
  ASSERT_EQ(pOuter->rGetLayout().GetSize(), 2);
  EXPECT_DOUBLE_EQ(pOuter->rGetLayout()[0], 10.0);  // t2 first, then t1
  EXPECT_DOUBLE_EQ(pOuter->rGetLayout()[1], 45.0);
  const CRWallType* pInner = pType("Inner");
  EXPECT_EQ(pInner->nGetKind(), 1);
  EXPECT_TRUE(pInner->bHasSecondPlate());  // the default
  const CRWallType* pCavity = pType("Cavity");
  ASSERT_EQ(pCavity->rGetLayout().GetSize(), 4);
  EXPECT_DOUBLE_EQ(pCavity->rGetLayout()[2], 100.0);
  EXPECT_DOUBLE_EQ(pCavity->rGetLayout()[3], 45.0);
  EXPECT_FALSE(pCavity->bHasSecondPlate());
  const CRWallType* pSingle = pType("Single");
  EXPECT_EQ(pSingle->rGetLayout().GetSize(), 2);
  EXPECT_FALSE(pSingle->bHasSecondPlate());  // one leaf, its flag given
  // "outer" names no type (case counts); "Inner" becomes current.
  EXPECT_EQ(run->Of<CRWall>()[0]->pGetWallType(), pInner);
  EXPECT_EQ(doc.m_pWallType, pInner);
}

TEST_F(MacroWallTest, DeleteAllWallTypesKeepsThoseInUse) {
  auto* pUsed = new CRWallType("Used", 300, 45, 0, 0);
  auto* pFree = new CRWallType("Free", 300, 45, 0, 0);
  Types().Add(pUsed);
  Types().Add(pFree);
  auto* pWall = new CRWall;
  pWall->vSetWallType(pUsed);
  doc.pGetWallAr()->Add(pWall);
  doc.m_pWallType = pFree;
  auto run = RunLines(doc, {"NewWallType 100,45,0,\"Pending\"", "SetWallType Pending", "StartWall 0,0", "EndWall 100,0",
                            "DeleteAllWallTypes"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  ASSERT_EQ(Types().GetSize(), 2);
  EXPECT_EQ(Types().pGetAt(0), pUsed);
  EXPECT_EQ(Types().pGetAt(1)->sGetName(), "Pending");  // a wall of the run uses it
  EXPECT_EQ(doc.m_pWallType, Types().pGetAt(1));
}

TEST_F(MacroWallTest, AChimneyIsFourWallsOfItsOwnType) {
  auto run = RunLines(
      doc, {"Chimney 1000,1000,0,600,400,3000,0", "Chimney 5000,5000,100,600,400,3000,90", "EndWall 7000,5000"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(walls.size(), 8u);
  int nSkorsten = 0;
  for (int i = 0; i < Types().GetSize(); ++i) nSkorsten += Types().pGetAt(i)->sGetName() == "Skorsten";
  EXPECT_EQ(nSkorsten, 1);
  const double expected[4][2] = {{1000, 1000}, {1600, 1000}, {1600, 1400}, {1000, 1400}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(walls[i]->pntGetEnd(0).x, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(walls[i]->pntGetEnd(0).y, expected[i][1], 1e-9) << i;
    EXPECT_EQ(walls[i]->nGetRef(), 4);
    EXPECT_DOUBLE_EQ(walls[i]->dGetHeight(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(walls[i]->dGetHeight(1, 1), 3000.0);
    EXPECT_EQ(walls[i]->pGetWallType()->sGetName(), "Skorsten");
  }
  // Turned by 90 degrees: the width runs up, the depth to the left.
  EXPECT_NEAR(walls[5]->pntGetEnd(0).x, 5000.0, 1e-9);
  EXPECT_NEAR(walls[5]->pntGetEnd(0).y, 5600.0, 1e-9);
  EXPECT_NEAR(walls[6]->pntGetEnd(0).x, 4600.0, 1e-9);
  EXPECT_DOUBLE_EQ(walls[4]->dGetHeight(0, 1), 3100.0);
  // The end after a chimney moves its last wall's end.
  EXPECT_DOUBLE_EQ(walls[7]->pntGetEnd(1).x, 7000.0);
}

// A chimney at any angle: the width runs along the angle from the corner,
// the depth to its left (angle + 90); the four walls go round from the given
// corner and close on it. Corners worked by hand (cos 30 = 0.8660254,
// cos 45 = 0.7071068).
TEST_F(MacroWallTest, AChimneyTurnedToAnyAngleGoesRoundItsRectangle) {
  const struct {
    const char* pszLine;
    double z, dTop;
    double corners[4][2];
  } cases[] = {
      {"Chimney 0,0,50,600,400,3000,30", 50, 3050, {{0, 0}, {519.6152, 300}, {319.6152, 646.4102}, {-200, 346.4102}}},
      {"Chimney 1000,2000,0,600,400,2500,135",
       0,
       2500,
       {{1000, 2000}, {575.7359, 2424.2641}, {292.8932, 2141.4214}, {717.1573, 1717.1573}}},
      {"Chimney 0,0,0,600,400,1000,180", 0, 1000, {{0, 0}, {-600, 0}, {-600, -400}, {0, -400}}},
      {"Chimney 0,0,-20,500,300,2000,-90", -20, 1980, {{0, 0}, {0, -500}, {300, -500}, {300, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszLine);
    auto run = RunLines(doc, {c.pszLine});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    const auto walls = run->Of<CRWall>();
    ASSERT_EQ(walls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const CRWall& w = *walls[static_cast<size_t>(i)];
      for (int e = 0; e < 2; ++e) {
        const double* corner = c.corners[(i + e) % 4];
        EXPECT_NEAR(w.pntGetEnd(e).x, corner[0], 1e-3) << "wall " << i << " end " << e;
        EXPECT_NEAR(w.pntGetEnd(e).y, corner[1], 1e-3) << "wall " << i << " end " << e;
        EXPECT_DOUBLE_EQ(w.dGetHeight(e, 0), c.z) << "wall " << i << " end " << e;
        EXPECT_DOUBLE_EQ(w.dGetHeight(e, 1), c.dTop) << "wall " << i << " end " << e;
      }
      EXPECT_EQ(w.nGetRef(), 4);
    }
  }
}

// The shell's active window shows layer 3.
class CLayerThreeShell : public CRMacroShellServices {
 public:
  int nCurrentLayer(CVogDoc&) override { return 3; }
  void vShowItem(CVogDoc&, int) override {}
  void vLayersAdded(CVogDoc&) override {}
  bool bDrawingExtents(CVogDoc&, CGRect&) override { return false; }
  void vAfterPlacement(CVogDoc&) override {}
};

// A run puts its walls on the current layer of the active window; the walls
// of a chimney keep the layer a new wall has.
TEST_F(MacroWallTest, ChimneyWallsDoNotTakeTheRunsLayer) {
  CLayerThreeShell shell;
  const TRServiceScope<CRMacroShellServices> scope(&shell);
  auto run = RunLines(doc, {"StartWall 0,0", "EndWall 5000,0", "Chimney 1000,1000,0,600,400,3000,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(walls.size(), 5u);
  EXPECT_EQ(walls[0]->nGetLayer(), 3);
  for (size_t i = 1; i < walls.size(); ++i) EXPECT_EQ(walls[i]->nGetLayer(), 0) << i;
}

TEST_F(MacroWallTest, WallsOfARunAreLinkedAtTheirCorners) {
  auto run = RunLines(doc, {"StartWall 0,0", "EndWall 4000,0", "StartWall 4000,0", "EndWall 4000,3000",
                            "StartWall 4000,3000", "EndWall 0,3000", "StartWall 0,3000", "EndWall 0,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  for (const CRWall* w : run->Of<CRWall>()) {
    EXPECT_TRUE(w->bIsLinked(0));
    EXPECT_TRUE(w->bIsLinked(1));
  }
}

// Walls that meet end to end, in the order drawn or against it, are linked
// at the shared end, each to the other; the far ends stay free.
TEST_F(MacroWallTest, WallsMeetingEndToEndAreLinkedAtTheSharedEnd) {
  struct Case {
    const char* pszName;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a corner", {"StartWall 0,0", "EndWall 4000,0", "StartWall 4000,0", "EndWall 4000,3000"}},
      {"in a straight line", {"StartWall 0,0", "EndWall 4000,0", "StartWall 4000,0", "EndWall 8000,0"}},
      {"the second drawn back to the first's end",
       {"StartWall 0,0", "EndWall 4000,0", "StartWall 4000,3000", "EndWall 4000,0"}},
      {"both drawn away from the shared point",
       {"StartWall 4000,0", "EndWall 0,0", "StartWall 4000,0", "EndWall 4000,3000"}},
      {"with heights of their own",
       {"StartWall 0,0,0,2500", "EndWall 4000,0,0,2500", "StartWall 4000,0,0,2600", "EndWall 4000,3000,0,2600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto run = RunLines(doc, c.lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    const auto walls = run->Of<CRWall>();
    ASSERT_EQ(walls.size(), 2u);
    int nShared = 0;
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        if (!walls[0]->pntGetEnd(a).bSame2D(walls[1]->pntGetEnd(b))) {
          continue;
        }
        ++nShared;
        EXPECT_EQ(walls[0]->pGetLink(a), walls[1]);
        EXPECT_EQ(walls[1]->pGetLink(b), walls[0]);
        EXPECT_EQ(walls[0]->nGetLinkType(a), CRWall::kCorner);
        EXPECT_FALSE(walls[0]->bIsLinked(1 - a));
        EXPECT_FALSE(walls[1]->bIsLinked(1 - b));
      }
    }
    EXPECT_EQ(nShared, 1);
  }
}

// A closed run long enough to show its linking, linked by the model the
// program installs: a staircase of 1,000 steps up to the right, closed by
// three long walls; some walls are drawn backwards, and the first one on the
// other side. Linked, it is one chain: each wall's end meets the start of the
// next, every wall runs on round the chain and takes the side of the walls
// it was linked to.
TEST_F(MacroWallTest, AClosedRunEndsLinkedEndToEndAllRound) {
  struct CRLeg {
    int x0, y0, x1, y1;
  };
  std::vector<CRLeg> legs;
  for (int i = 0; i < 1000; ++i) {
    legs.push_back({1000 * i, 1000 * i, 1000 * (i + 1), 1000 * i});
    legs.push_back({1000 * (i + 1), 1000 * i, 1000 * (i + 1), 1000 * (i + 1)});
  }
  legs.push_back({1'000'000, 1'000'000, 1'000'000, -5000});
  legs.push_back({1'000'000, -5000, 0, -5000});
  legs.push_back({0, -5000, 0, 0});
  const int nWalls = static_cast<int>(legs.size());
  std::vector<std::string> lines = {"NewWallType 300,45,10,\"Outer\"", "SetWallType Outer", "SetWallDir 2"};
  for (int i = 0; i < nWalls; ++i) {
    const CRLeg& l = legs[static_cast<size_t>(i)];
    const bool bBackwards = i % 3 == 2;
    const auto point = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    lines.push_back("StartWall " + (bBackwards ? point(l.x1, l.y1) : point(l.x0, l.y0)));
    lines.push_back("EndWall " + (bBackwards ? point(l.x0, l.y0) : point(l.x1, l.y1)));
    if (i == 0) lines.push_back("SetWallDir 1");
  }
  auto run = RunLines(doc, lines);
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(static_cast<int>(walls.size()), nWalls);
  const CRWall* w = walls[0];
  for (int n = 0; n < nWalls; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(w->bIsLinked(0));
    ASSERT_TRUE(w->bIsLinked(1));
    EXPECT_EQ(w->nGetLinkType(0), CRWall::kCorner);
    EXPECT_EQ(w->nGetLinkType(1), CRWall::kCorner);
    EXPECT_EQ(w->nGetDir(), walls[0]->nGetDir());
    const CRWall* pNext = w->pGetLink(1);
    ASSERT_EQ(pNext->pGetLink(0), w);
    EXPECT_TRUE(w->pntGetEnd(1).bSame2D(pNext->pntGetEnd(0)));
    w = pNext;
    // Round the chain back to the first wall only after the last.
    if (n < nWalls - 1) ASSERT_NE(w, walls[0]);
  }
  EXPECT_EQ(w, walls[0]);
}

// Shows a long run's linking and stops at Escape; records what it was told.
class CRWallProgress : public CRProgressService {
 public:
  struct CRReport : CRProgressReport {
    CRWallProgress* pOwner;
    explicit CRReport(CRWallProgress* p) : pOwner(p) {}
    void vSetPos(int nPos) override { pOwner->positions.push_back(nPos); }
    void vStepIt() override { pOwner->positions.push_back(-1); }
    bool bIsCancelled() override {
      ++pOwner->nAsked;
      return static_cast<int>(pOwner->positions.size()) >= pOwner->nEscapeAt;
    }
  };
  std::unique_ptr<CRProgressReport> pStart(const CString& text, int nMax, bool bCancellable) override {
    sText = text;
    nStartMax = nMax;
    bStartCancellable = bCancellable;
    return std::make_unique<CRReport>(this);
  }
  CString sText;
  int nStartMax = -1;
  bool bStartCancellable = false;
  std::vector<int> positions;
  int nAsked = 0;
  int nEscapeAt = 1 << 30;
};

TEST_F(MacroWallTest, ALongRunShowsItsLinkingAndStopsOnEscape) {
  // Rooms of 4 m in a row, each wall drawn on its own: n walls along x and
  // n along y.
  const auto rooms = [](int nWalls) {
    std::vector<std::string> lines;
    for (int i = 0; i < nWalls / 2; ++i) {
      const std::string x = std::to_string(4000 * i);
      const std::string x1 = std::to_string(4000 * (i + 1));
      lines.insert(lines.end(), {"StartWall " + x + ",0", "EndWall " + x1 + ",0", "StartWall " + x + ",0",
                                 "EndWall " + x + ",4000"});
    }
    return lines;
  };
  // Escape is asked after every wall linked: walls piled on each other can
  // make a single wall slow.
  struct Case {
    int nWalls;
    int nEscapeAt;  // reports before Escape
    bool bShown;
    bool bStopped;
    std::vector<int> positions;
    int nAsked;
  };
  const Case cases[] = {
      {1998, 0, false, false, {}, 0},
      {2000, 1 << 30, true, false, {250, 500, 750, 1000, 1250, 1500, 1750, 2000}, 2000},
      {4000, 3, true, true, {250, 500, 750}, 750},
      {4000, 0, true, true, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nWalls);
    SCOPED_TRACE(c.nEscapeAt);
    CRWallProgress progress;
    progress.nEscapeAt = c.nEscapeAt;
    CRProgressService* pOld = TRService<CRProgressService>::Set(&progress);
    auto run = RunLines(doc, rooms(c.nWalls));
    TRService<CRProgressService>::Set(pOld);
    EXPECT_EQ(progress.nStartMax, c.bShown ? c.nWalls : -1);
    if (c.bShown) {
      EXPECT_EQ(progress.sText, "Linking walls (Esc stops)");
      EXPECT_TRUE(progress.bStartCancellable);
    }
    EXPECT_EQ(progress.positions, c.positions);
    EXPECT_EQ(progress.nAsked, c.nAsked);
    EXPECT_EQ(run->bFailed(), c.bStopped);
    if (c.bStopped) {
      EXPECT_EQ(run->nErrorLine(), 0);
      EXPECT_EQ(run->Reason(), "was stopped while its walls were linked");
      EXPECT_TRUE(run->Of<CRWall>().empty());
    } else {
      EXPECT_EQ(static_cast<int>(run->Of<CRWall>().size()), c.nWalls);
    }
  }
}

// Too few arguments: the line is skipped and noted; more than a keyword
// reads are not read, and the line is carried out.
TEST_F(MacroWallTest, ArgumentCountsAsTheLanguageReadsThem) {
  struct Case {
    std::vector<std::string> lines;
    size_t nWalls;
    const char* note;
  } cases[] = {
      {{"StartWall 0", "EndWall 1000,0"}, 0, "1: skipped: expects at least 2 arguments, not 1"},
      {{"StartWall 0,0,1", "EndWall 1000,0"}, 1, ""},
      {{"StartWall 0,0", "EndWall 1000,0,3"}, 1, ""},
      {{"StartWall 0,0", "EndWall 1000,0,0,2500,1,0,0,0,0,99"}, 1, ""},
      {{"SetWallHeight 2400"}, 0, "1: skipped: expects at least 2 arguments, not 1"},
      {{"Chimney 1,2,3,4,5,6"}, 0, "1: skipped: expects at least 7 arguments, not 6"},
      {{"Chimney 0,0,0,500,500,3000,0"}, 4, ""},
      {{"NewWallType 300,45,10"}, 0, "1: skipped: expects at least 4 arguments, not 3"},
      {{"StartWall 0mm,0", "EndWall 1000mm,0"}, 1, "1: read as far as it goes: argument 1 \"0mm\" read as 0"},
  };
  for (const Case& c : cases) {
    auto run = RunLines(doc, c.lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    EXPECT_EQ(run->Of<CRWall>().size(), c.nWalls) << c.lines[0];
    ASSERT_FALSE(run->Notes().empty() && *c.note) << c.lines[0];
    if (*c.note) {
      EXPECT_EQ(run->Notes()[0], c.note) << c.lines[0];
    } else {
      EXPECT_TRUE(run->Notes().empty()) << c.lines[0];
    }
  }
  // Wall types: a sixth argument without the extended four is not read.
  auto types = RunLines(doc, {"NewWallTypeEx 0,100,2,3,\"abc\",1", "DeleteAllWallTypes now"});
  ASSERT_FALSE(types->bFailed()) << types->Reason();
  EXPECT_EQ(types->Notes(),
            std::vector<std::string>{
                "2: read as far as it goes: \"DeleteAllWallTypes\" takes no arguments; they are ignored"});
}

}  // namespace
