// Macro keywords for walls and wall types.
#include <gtest/gtest.h>

#include "macro_support.h"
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

TEST_F(MacroWallTest, DirectionsAfterTheFirstWallReachTheFollowingWalls) {
  auto run = RunLines(doc, {"SetWallDir 2", "StartWall 0,0", "EndWall 1000,0", "SetWallDir 1", "StartWall 0,500",
                            "EndWall 1000,500", "SetWallDir 3"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto walls = run->Of<CRWall>();
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(walls[0]->nGetDir(), 2);
  EXPECT_EQ(walls[1]->nGetDir(), 1);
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

TEST_F(MacroWallTest, WallsOfARunAreLinkedAtTheirCorners) {
  auto run = RunLines(doc, {"StartWall 0,0", "EndWall 4000,0", "StartWall 4000,0", "EndWall 4000,3000",
                            "StartWall 4000,3000", "EndWall 0,3000", "StartWall 0,3000", "EndWall 0,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  for (const CRWall* w : run->Of<CRWall>()) {
    EXPECT_TRUE(w->bIsLinked(0));
    EXPECT_TRUE(w->bIsLinked(1));
  }
}

TEST_F(MacroWallTest, WrongArgumentCountsAreErrors) {
  for (const char* line :
       {"StartWall 0", "StartWall 0,0,1", "EndWall 1,2,3", "EndWall 1,2,3,4,5,6,7,8,9,10", "SetWallHeight 2400",
        "Chimney 1,2,3,4,5,6", "NewWallTypeEx 0,1,2,3,\"abc\",1", "DeleteAllWallTypes now"}) {
    auto run = RunLines(doc, {line});
    EXPECT_TRUE(run->bFailed()) << line;
  }
}

}  // namespace
