// Operations on a truss's ends as a whole: panel link types passed across an
// end-to-end link, reversal, splitting at an opening, the part of the axis
// inside an opening; and the stretch of a truss under a roof polygon between
// the plates of its outer walls.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "model/command_ids.h"
#include "model/meas_obj.h"
#include "roof/building_fixture.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss_loads.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

CGPointArray Rect(double x0, double y0, double x1, double y1) {
  CGPointArray p;
  p.Add(CGPoint(x0, y0));
  p.Add(CGPoint(x1, y0));
  p.Add(CGPoint(x1, y1));
  p.Add(CGPoint(x0, y1));
  return p;
}

void ExpectPlan(const CGPoint& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

// ---------------------------------------------------------------- panel link types

TEST_F(TrussTest, APanelLinkTypeTakesItsDefaultsAndPassesMirroredAcrossAnEndToEndLink) {
  Doc().vSetCommonDouble(94, 12.5);
  Doc().vSetCommonShort(292, 3);
  CRTruss* a = Add(9, 0, "P1", {0, 0}, {3000, 0});
  CRTruss* b = Add(9, 0, "P2", {3000, 0}, {6000, 0});
  a->iLink(1, b, 10);

  a->vSetPanelLinkType(1, 2, true);
  EXPECT_EQ(a->m_nPanelLinkType[1], 2);
  EXPECT_DOUBLE_EQ(a->dGetPanelTolerance(1), 12.5);
  EXPECT_EQ(a->m_nPanelCorner[1], 0);
  // b's end 0 lies on a's end 1: it takes the mirror, with that type's defaults.
  EXPECT_EQ(b->m_nPanelLinkType[0], 3);
  EXPECT_DOUBLE_EQ(b->dGetPanelTolerance(0), 0);
  EXPECT_EQ(b->m_nPanelCorner[0], 3);
  EXPECT_EQ(b->m_nPanelLinkType[1], 1);

  // Without following, the neighbour keeps its type; 4 mirrors to itself, others to 1.
  a->vSetPanelLinkType(1, 4, false);
  EXPECT_EQ(b->m_nPanelLinkType[0], 3);
  a->vSetPanelLinkType(1, 4, true);
  EXPECT_EQ(b->m_nPanelLinkType[0], 4);
  a->vSetPanelLinkType(1, 7, true);
  EXPECT_EQ(b->m_nPanelLinkType[0], 1);
  EXPECT_EQ(b->m_nPanelCorner[0], 0);

  // The same type again keeps a tolerance edited since.
  a->vSetPanelLinkType(0, 2, false);
  a->m_dPanelTolerance[0] = 40;
  a->vSetPanelLinkType(0, 2, false);
  EXPECT_DOUBLE_EQ(a->dGetPanelTolerance(0), 40);

  CRTruss* common = Add(0, 0, "C1");
  common->vSetPanelLinkType(0, 2, true);
  EXPECT_EQ(common->m_nPanelLinkType[0], 1) << "only wall panels have panel link types";
}

// ---------------------------------------------------------------- reversal

TEST_F(TrussTest, ReversingExchangesTheEndsAndTwiceRestoresEverything) {
  CRTruss* girder = Add(0, 0, "G1", {6000, -2000}, {6000, 2000});
  CRTruss* t = Add(0, 0, "R1", {0, 0, 5}, {6000, 0, 7});
  t->iLink(1, girder, 3);
  t->m_nLinkIndex[1] = 4;
  t->m_dHeight[0] = 100;
  t->m_dHeight[1] = 200;
  t->m_bHeightSet[0] = 0;
  t->m_bStub[1] = true;
  t->m_nDormerType[0] = 2;
  t->m_dRefOffset = 30;
  t->m_dTilt = 5;
  t->m_nRefLine = 0;
  t->pGetLoads()->m_bEndSupported[0] = true;
  t->pGetLoads()->m_pntEndSupport[0] = CGPoint(10, 0);
  t->vAddCut(CGPoint(5800, 0), 60);
  ASSERT_EQ(t->pGetLoads()->m_aCuts.size(), 1u);
  const CRCutData cut = t->pGetLoads()->m_aCuts[0];
  auto ref = std::make_unique<CRIDTruss>(t, short{0}, short{0}, short{-1});

  t->vReverse();
  ExpectPlan(t->m_pntEnd[0], 6000, 0);
  ExpectPlan(t->m_pntEnd[1], 0, 0);
  EXPECT_EQ(t->pGetLink(0), girder);
  EXPECT_EQ(t->pGetLink(1), nullptr);
  EXPECT_EQ(t->nGetLinkType(0), 3);
  EXPECT_EQ(t->m_nLinkIndex[0], 4);
  EXPECT_DOUBLE_EQ(t->m_dHeight[0], 200);
  EXPECT_EQ(t->m_bHeightSet[1], 0);
  EXPECT_TRUE(t->m_bStub[0]);
  EXPECT_EQ(t->m_nDormerType[1], 2);
  EXPECT_DOUBLE_EQ(t->m_dRefOffset, -30);
  EXPECT_DOUBLE_EQ(t->m_dTilt, -5);
  EXPECT_EQ(t->m_nRefLine, 2);
  EXPECT_TRUE(t->pGetLoads()->m_bEndSupported[1]);
  ExpectPlan(t->pGetLoads()->m_pntEndSupport[1], 10, 0);
  EXPECT_EQ(t->pGetLoads()->m_aCuts[0].nEnd, 1 - cut.nEnd);
  EXPECT_DOUBLE_EQ(t->pGetLoads()->m_aCuts[0].dDistance, -cut.dDistance);
  EXPECT_EQ(ref->m_nEnd, 1);

  t->vReverse();
  ExpectPlan(t->m_pntEnd[0], 0, 0);
  EXPECT_EQ(t->pGetLink(1), girder);
  EXPECT_EQ(t->m_nRefLine, 0);
  EXPECT_DOUBLE_EQ(t->m_dRefOffset, 30);
  EXPECT_EQ(t->pGetLoads()->m_aCuts[0].nEnd, cut.nEnd);
  EXPECT_DOUBLE_EQ(t->pGetLoads()->m_aCuts[0].dDistance, cut.dDistance);
  EXPECT_EQ(ref->m_nEnd, 0);

  // The middle reference line stays.
  t->m_nRefLine = 1;
  t->vReverse();
  EXPECT_EQ(t->m_nRefLine, 1);
}

TEST_F(TrussTest, AReversedCutStaysWhereItWasInPlan) {
  CRTruss* t = Add(0, 0, "R2", {0, 0}, {6000, 0});
  t->vAddCut(CGPoint(5700, 0), 60);
  CGPoint before[6];
  const int n = t->nGetOutlinePoints(before);
  CGPointArray a;
  for (int i = 0; i < n; ++i) a.Add(before[i]);
  t->vReverse();
  CGPoint after[6];
  ASSERT_EQ(t->nGetOutlinePoints(after), n);
  // Every corner is still a corner (the order may start elsewhere).
  for (int i = 0; i < n; ++i) {
    bool bFound = false;
    for (int j = 0; j < n; ++j) bFound = bFound || after[j].bSame2D(before[i]);
    EXPECT_TRUE(bFound) << before[i].x << "," << before[i].y;
  }
}

// ---------------------------------------------------------------- splitting

TEST_F(TrussTest, ASplitPointThatCannotStayMovesAnEndInstead) {
  struct Case {
    const char* name;
    short nMain;
    CGPoint a, b;
    bool bSplit;
    CGPoint end0, end1;
  };
  const Case cases[] = {
      {"joist: A 250 from end 0", 8, {250, 0}, {1250, 0}, false, {1250, 0}, {6000, 0}},
      {"joist: A 301 from end 0", 8, {301, 0}, {1250, 0}, true, {0, 0}, {301, 0}},
      {"common: A on end 0 (0.4)", 0, {0.4, 0}, {1250, 0}, false, {1250, 0}, {6000, 0}},
      {"common: A 0.6 from end 0", 0, {0.6, 0}, {1250, 0}, true, {0, 0}, {0.6, 0}},
      {"common: A 1.1 off the axis", 0, {2000, 1.1}, {3000, 0}, false, {3000, 0}, {6000, 0}},
      {"common: A 0.9 off the axis", 0, {2000, 0.9}, {3000, 0}, true, {0, 0}, {2000, 0.9}},
      {"common: B on end 1", 0, {2000, 0}, {5999.6, 0}, false, {0, 0}, {2000, 0}},
      {"joist: B 250 before end 1", 8, {2000, 0}, {5750, 0}, false, {0, 0}, {2000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRTruss* t = Add(c.nMain, 0, "S1");
    const int nBefore = Trusses().GetSize();
    CRTruss* pNew = t->pSplitAt(&Doc(), c.a, c.b);
    EXPECT_EQ(pNew != nullptr, c.bSplit);
    EXPECT_EQ(Trusses().GetSize(), nBefore + (c.bSplit ? 1 : 0));
    ExpectPlan(t->m_pntEnd[0], c.end0.x, c.end0.y);
    ExpectPlan(t->m_pntEnd[1], c.end1.x, c.end1.y);
  }
}

TEST_F(TrussTest, ASplitTrussResumesBeyondTheOpening) {
  CRTruss* girder = Add(0, 0, "G1", {6000, -2000}, {6000, 2000});
  CRTruss* t = Add(0, 0, "S2", {0, 0}, {6000, 0});
  t->iLink(1, girder, 3);
  ASSERT_EQ(girder->m_aLinkedBy.Find(t), 0);
  CRTruss* pNew = t->pSplitAt(&Doc(), {2000, 0}, {3000, 0});
  ASSERT_NE(pNew, nullptr);
  // This truss stops at A with a free end 1; the new piece is reversed and
  // starts at the old end 1, where it rests on the girder instead.
  ExpectPlan(t->m_pntEnd[0], 0, 0);
  ExpectPlan(t->m_pntEnd[1], 2000, 0);
  EXPECT_EQ(t->pGetLink(1), nullptr);
  ExpectPlan(pNew->m_pntEnd[0], 6000, 0);
  ExpectPlan(pNew->m_pntEnd[1], 3000, 0);
  EXPECT_EQ(pNew->pGetLink(0), girder);
  EXPECT_EQ(pNew->pGetLink(1), nullptr);
  EXPECT_EQ(Trusses().Find(pNew), 2);
  EXPECT_EQ(girder->m_aLinkedBy.Find(t), -1);
  EXPECT_EQ(girder->m_aLinkedBy.Find(pNew), 0);
  EXPECT_EQ(pNew->m_sMark, CString("S2"));
}

TEST_F(TrussTest, ASplitFloorTrussKeepsItsDirection) {
  CRTruss* t = Add(8, 0, "F1", {0, 0}, {6000, 0});
  CRTruss* pNew = t->pSplitAt(&Doc(), {2000, 0}, {3000, 0});
  ASSERT_NE(pNew, nullptr);
  ExpectPlan(pNew->m_pntEnd[0], 3000, 0);
  ExpectPlan(pNew->m_pntEnd[1], 6000, 0);
  ExpectPlan(t->m_pntEnd[1], 2000, 0);
}

// ---------------------------------------------------------------- the axis inside an opening

TEST_F(TrussTest, TheOpeningSpanIsThePartOfTheAxisInsideThePolygon) {
  CRTruss* t = Add(0, 0, "O1", {0, 0}, {6000, 0});
  CGPoint a;
  CGPoint b;
  // Crossed twice.
  ASSERT_TRUE(t->bGetOpeningSpan(Rect(2000, -500, 3000, 500), a, b));
  ExpectPlan(a, 2000, 0);
  ExpectPlan(b, 3000, 0);
  // Beside the truss: nothing.
  EXPECT_FALSE(t->bGetOpeningSpan(Rect(2000, 100, 3000, 500), a, b));
  // Over end 1: from the crossing to end 1.
  ASSERT_TRUE(t->bGetOpeningSpan(Rect(5000, -500, 7000, 500), a, b));
  ExpectPlan(a, 5000, 0);
  ExpectPlan(b, 6000, 0);
  // Over end 0: from end 0 to the crossing.
  ASSERT_TRUE(t->bGetOpeningSpan(Rect(-1000, -500, 1000, 500), a, b));
  ExpectPlan(a, 0, 0);
  ExpectPlan(b, 1000, 0);
  // Touching end 1 only.
  EXPECT_FALSE(t->bGetOpeningSpan(Rect(6000, -500, 7000, 500), a, b));
}

TEST_F(TrussTest, AnEndWithoutBracingRecordsHasTheDefaultBraceValue) {
  CRTruss* t = Add(0, 0, "B1");
  EXPECT_DOUBLE_EQ(t->dGetEndBraceValue({100, 0}), 400);
}

// ---------------------------------------------------------------- roving load stretch

class RovingLineTest : public TrussTest {
 protected:
  RovingLineTest() {
    m_pType = new CRWallType("T100", 100.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(m_pType);
    m_pTruss = Add(0, 0, "L1", {0, 0}, {10000, 0});
  }
  // First plate of each wall: outer edge 10 and inner edge 55 from the outer face, inwards.
  void LeftWall() { rooftest::AddWall(Doc(), m_pType, {2000, -3000}, {2000, 3000}); }
  void RightWall() { rooftest::AddWall(Doc(), m_pType, {8000, 3000}, {8000, -3000}); }
  CGLine Roving(const CGPointArray& polygon) {
    CGLine out;
    m_pTruss->lnGetRovingLine(out, &Doc(), polygon, m_pTruss->lnGetLine());
    return out;
  }
  CRWallType* m_pType = nullptr;
  CRTruss* m_pTruss = nullptr;
};

TEST_F(RovingLineTest, TheStretchEndsAtTheInnerEdgesOfTheWallPlatesInsideThePolygon) {
  LeftWall();
  RightWall();
  CGLine l = Roving(Rect(1000, -500, 9000, 500));
  ExpectPlan(l.m_pntStart, 2055, 0);
  ExpectPlan(l.m_pntEnd, 7945, 0);
  // A polygon inside the plates keeps its own crossings; each side on its own.
  l = Roving(Rect(3000, -500, 7000, 500));
  ExpectPlan(l.m_pntStart, 3000, 0);
  ExpectPlan(l.m_pntEnd, 7000, 0);
  l = Roving(Rect(2054, -500, 7946, 500));
  ExpectPlan(l.m_pntStart, 2055, 0);
  ExpectPlan(l.m_pntEnd, 7945, 0);
  l = Roving(Rect(2056, -500, 7944, 500));
  ExpectPlan(l.m_pntStart, 2056, 0);
  ExpectPlan(l.m_pntEnd, 7944, 0);
}

TEST_F(RovingLineTest, WithoutTwoCrossingsTheWholeLineIsTaken) {
  LeftWall();
  CGLine l = Roving(Rect(1000, 100, 9000, 500));
  ExpectPlan(l.m_pntStart, 0, 0);
  ExpectPlan(l.m_pntEnd, 10000, 0);
  CGPointArray touch;
  touch.Add(CGPoint(4000, 0));
  touch.Add(CGPoint(5000, 1000));
  touch.Add(CGPoint(3000, 1000));
  l = Roving(touch);
  ExpectPlan(l.m_pntStart, 0, 0);
  ExpectPlan(l.m_pntEnd, 10000, 0);
}

TEST_F(RovingLineTest, OneWallTrimsOnlyTheSideAwayFromALinkedEnd) {
  RightWall();
  // Neither end linked: nothing trimmed.
  CGLine l = Roving(Rect(1000, -500, 9000, 500));
  ExpectPlan(l.m_pntStart, 1000, 0);
  ExpectPlan(l.m_pntEnd, 9000, 0);
  // End 0 rests on a truss: the far side comes back to the wall.
  CRTruss* other = Add(0, 0, "X1", {0, -2000}, {0, 2000});
  m_pTruss->iLink(0, other, 3);
  m_pTruss->vSetLinkUsed(0, 1);
  l = Roving(Rect(1000, -500, 9000, 500));
  ExpectPlan(l.m_pntStart, 1000, 0);
  ExpectPlan(l.m_pntEnd, 7945, 0);
  // Both ends linked: nothing trimmed again.
  m_pTruss->iLink(1, other, 3);
  m_pTruss->vSetLinkUsed(1, 1);
  l = Roving(Rect(1000, -500, 9000, 500));
  ExpectPlan(l.m_pntEnd, 9000, 0);
  // Only end 1 linked: the near side is trimmed, and the only wall is on the far side.
  m_pTruss->vClearLink(0);
  l = Roving(Rect(1000, -500, 9000, 500));
  ExpectPlan(l.m_pntStart, 7990, 0);
  ExpectPlan(l.m_pntEnd, 9000, 0);
}

TEST_F(RovingLineTest, InnerWallsDoNotTrim) {
  auto* pInner = new CRWallType("I100", 100.0, 45.0, 10.0, CRWallType::kInner);
  Doc().pGetWallTypeAr()->Add(pInner);
  rooftest::AddWall(Doc(), pInner, {2000, -3000}, {2000, 3000});
  rooftest::AddWall(Doc(), pInner, {8000, 3000}, {8000, -3000});
  CGLine l = Roving(Rect(1000, -500, 9000, 500));
  ExpectPlan(l.m_pntStart, 1000, 0);
  ExpectPlan(l.m_pntEnd, 9000, 0);
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

// Load lines in the truss's frame: x along the truss, z up, in pairs.
CGPointArray Pairs(std::initializer_list<std::array<double, 4>> pairs) {
  CGPointArray line;
  for (const auto& p : pairs) {
    line.Add(CGPoint(p[0], 0, p[1]));
    line.Add(CGPoint(p[2], 0, p[3]));
  }
  return line;
}

TEST(LoadLineTest, CleaningDropsLoosePairsAwayFromTheStart) {
  struct Case {
    const char* name;
    CGPointArray line;
    int nKept;
  };
  const Case cases[] = {
      {"a single pair stays", Pairs({{5000, 0, 6000, 10}}), 2},
      {"a loose pair goes", Pairs({{0, 0, 3000, 1500}, {3000, 1500, 6000, 0}, {8000, 0, 9000, 500}}), 4},
      {"0.4 from a point of another pair: joined",
       Pairs({{0, 0, 3000, 1500}, {3000, 1500, 6000, 0}, {6000.4, 0.4, 9000, 500}}), 6},
      {"0.6 from it: loose", Pairs({{0, 0, 3000, 1500}, {3000, 1500, 6000, 0}, {6000.6, 0, 9000, 500}}), 4},
      {"starting at x 0.0004 counts as the start", Pairs({{0, 0, 3000, 1500}, {0.0004, 2000, 500, 2000}}), 4},
      {"starting at x 0.0006 does not", Pairs({{0, 0, 3000, 1500}, {0.0006, 2000, 500, 2000}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGPointArray line;
    line.Copy(c.line);
    CRTruss::vCleanLoadLine(line);
    EXPECT_EQ(line.GetSize(), c.nKept);
  }
}

TEST(LoadLineTest, SlopeRunsReachFromTheLineStartAndToItsEnd) {
  double dRise = -1;
  double dFall = -1;
  // Overhangs of 600 on a 6000 span, pitched at 26.57 degrees.
  CRTruss::vSlopeRunsOf(Pairs({{-600, -300, 0, 0}, {0, 0, 3000, 1500}, {3000, 1500, 6000, 0}, {6000, 0, 6600, -300}}),
                        dRise, dFall);
  EXPECT_DOUBLE_EQ(dRise, 3600);
  EXPECT_DOUBLE_EQ(dFall, 3600);
  // A mono slope: no falling pair.
  CRTruss::vSlopeRunsOf(Pairs({{0, 0, 4000, 2000}}), dRise, dFall);
  EXPECT_DOUBLE_EQ(dRise, 4000);
  EXPECT_DOUBLE_EQ(dFall, 0);
  // Heights 0.09 apart are flat; 0.1 apart rise.
  CRTruss::vSlopeRunsOf(Pairs({{0, 0, 4000, 0.09}}), dRise, dFall);
  EXPECT_DOUBLE_EQ(dRise, 0);
  CRTruss::vSlopeRunsOf(Pairs({{0, 0, 4000, 0.1}}), dRise, dFall);
  EXPECT_DOUBLE_EQ(dRise, 4000);
  // A falling pair that starts on the line's farthest point is its own run.
  CRTruss::vSlopeRunsOf(Pairs({{0, 0, 3000, 900}, {3000, 900, 1000, 0}}), dRise, dFall);
  EXPECT_DOUBLE_EQ(dRise, 3000);
  EXPECT_DOUBLE_EQ(dFall, 2000);
  CRTruss::vSlopeRunsOf(CGPointArray(), dRise, dFall);
  EXPECT_DOUBLE_EQ(dRise, 0);
  EXPECT_DOUBLE_EQ(dFall, 0);
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

class CFakeSection : public CObject {};

class CRefusingInfill : public CRTrussBracingServices {
 public:
  int nBraceFlag(CVogDoc&) override { return 0; }
  void vDrawInfillPart(CObject&, const CRTruss&, CDC*, CRDrawContext&, short) override {}
  bool bInfillAllowsCommand(CObject&, const CRTruss&, UINT nCmd) override { return nCmd == ID_DELETE_INFILL_SECTIONS; }
};

TEST_F(TrussTest, ATrussAllowsTheCommandsThatApplyToIt) {
  CRTruss* t = Add(0, 0, "A1");
  for (UINT nCmd : {ID_EDIT_DELETE, ID_EDIT_MOVE, ID_EDIT_COPY, ID_CHANGE_LAYER, ID_PROPERTIES, ID_MANUAL_CUT})
    EXPECT_TRUE(t->bAllowCommand(nCmd)) << nCmd;
  for (UINT nCmd : {ID_EDIT_MEASURE_POINTS, ID_JOIN, ID_EXTEND_WALLS, ID_CHANGE_PITCH, ID_DELETE_INFILL_SECTIONS,
                    ID_CLEAR_MANUAL_CUTS, ID_CLEAR_LOAD_TRANSFERS, ID_TOGGLE_CHORD_OFFSET})
    EXPECT_FALSE(t->bAllowCommand(nCmd)) << nCmd;
  // Cuts of the user's to clear.
  t->vAddCut(CGPoint(5800, 0), 60);
  EXPECT_TRUE(t->bAllowCommand(ID_CLEAR_MANUAL_CUTS));
  // Manual transfers clear only with project short 72 on.
  t->pGetLoads()->m_aManual.emplace_back();
  EXPECT_FALSE(t->bAllowCommand(ID_CLEAR_LOAD_TRANSFERS));
  Doc().vSetCommonShort(72, 1);
  EXPECT_TRUE(t->bAllowCommand(ID_CLEAR_LOAD_TRANSFERS));
}

TEST_F(TrussTest, AnInfillTrussGoesWithItsSections) {
  CRTruss* t = Add(5, 0, "I1");
  EXPECT_TRUE(t->bAllowCommand(ID_EDIT_DELETE)) << "no sections";
  CFakeSection section;
  t->m_aInfill.Add(&section);
  EXPECT_FALSE(t->bAllowCommand(ID_EDIT_DELETE)) << "without the bracing no section allows it";
  CRefusingInfill bracing;
  const TRServiceScope<CRTrussBracingServices> scope(&bracing);
  EXPECT_FALSE(t->bAllowCommand(ID_EDIT_DELETE));
  EXPECT_TRUE(t->bAllowCommand(ID_DELETE_INFILL_SECTIONS));
  EXPECT_FALSE(t->bAllowCommand(ID_REMOVE_INFILL_SECTIONS));
  // Another kind is not held back by its sections.
  t->m_nMainType = 0;
  EXPECT_TRUE(t->bAllowCommand(ID_EDIT_DELETE));
  t->m_aInfill.RemoveAll();
}

TEST_F(TrussTest, TheChamferToggleIsRefusedWherePlacementEdgesApply) {
  CRTruss* hipEnd = Add(0, 1, "H1");
  hipEnd->m_bChamfer = true;
  // Option 36 is set at 3 or 4.
  for (int v : {2, 3, 4, 5}) {
    Doc().vSetCommonShort(36, v);
    EXPECT_EQ(hipEnd->bAllowCommand(ID_TRUSS_TOGGLE), v != 3 && v != 4) << v;
  }
  hipEnd->m_bChamfer = false;
  EXPECT_TRUE(hipEnd->bAllowCommand(ID_TRUSS_TOGGLE));
  CRTruss* panel = Add(9, 0, "W1");
  panel->m_bChamfer = true;
  EXPECT_FALSE(panel->bAllowCommand(ID_TRUSS_TOGGLE));
  // A common truss only with option 97 and an end resting on a truss (type 2 or 3).
  CRTruss* common = Add(0, 0, "C1");
  common->m_bChamfer = true;
  Doc().vSetCommonShort(97, 3);
  EXPECT_TRUE(common->bAllowCommand(ID_TRUSS_TOGGLE));
  common->iLink(1, panel, 3);
  common->vSetLinkUsed(1, 1);
  EXPECT_FALSE(common->bAllowCommand(ID_TRUSS_TOGGLE));
  Doc().vSetCommonShort(97, 1);
  EXPECT_TRUE(common->bAllowCommand(ID_TRUSS_TOGGLE));
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

// A hip end under a roof surface of three lines: the eave, the hip up to the
// ridge corner (7000, 4000) and the ridge. A truss of a hip end crosses the
// hip at (8500, 2000) and the ridge at (5000, 4000); the ridge corner lies
// 6,000,000 / 6046.6933 = 992.2778 from its axis, on its right.
class RowIndexTest : public TrussTest {
 protected:
  RowIndexTest() {
    auto* pPlane = new CRRoofPlane;
    auto* pSurface = new CRRoofSurface;
    const CGPoint pnts[] = {{0, 0, 0}, {10000, 0, 0}, {7000, 4000, 2000}, {3000, 4000, 2000}};
    for (int i = 0; i < 3; ++i) {
      auto* pLine = new CRRoofSurfaceLine(pSurface);
      pLine->vSetPnts(pnts[i], pnts[i + 1]);
      pSurface->m_aLines.Add(pLine);
    }
    pPlane->vAdoptSurface(pSurface);
    Doc().pGetRoofPlaneAr()->Add(pPlane);
    m_pTruss = Add(0, 1, "H1", kStart, kEnd);
  }
  // A parallel truss moved across by s towards the ridge corner.
  CRTruss* Parallel(double s, short nSub = 1) {
    const CGPoint n(3000 / kLength, 5250 / kLength);
    return Add(0, nSub, "H2", kStart + n * s, kEnd + n * s);
  }
  static constexpr double kLength = 6046.6932450;
  inline static const CGPoint kStart{9375, 1500};
  inline static const CGPoint kEnd{4125, 4500};
  CRTruss* m_pTruss = nullptr;
};

TEST_F(RowIndexTest, ATrussAloneUnderTheRidgeIsInRowTwo) {
  EXPECT_EQ(m_pTruss->nGetRowIndex(), 2);
  // Other kinds: type index 0 is row 1, the rest have none.
  m_pTruss->m_nSubType = 0;
  EXPECT_EQ(m_pTruss->nGetRowIndex(), 1);
  m_pTruss->m_nSubType = 3;
  EXPECT_EQ(m_pTruss->nGetRowIndex(), 0);
  // Away from the ridge.
  m_pTruss->m_nSubType = 5;
  m_pTruss->m_pntEnd[1] = CGPoint(9375, 6000);
  EXPECT_EQ(m_pTruss->nGetRowIndex(), -1);
}

TEST_F(RowIndexTest, EachParallelTrussBetweenItAndTheRidgeAddsOne) {
  Parallel(500);
  EXPECT_EQ(m_pTruss->nGetRowIndex(), 3);
  Parallel(992.2);
  EXPECT_EQ(m_pTruss->nGetRowIndex(), 4);
  // Farther than the ridge, on the other side, of another kind: not counted.
  Parallel(992.4);
  Parallel(-500);
  Parallel(400, 3);
  EXPECT_EQ(m_pTruss->nGetRowIndex(), 4);
}

}  // namespace
}  // namespace trusstest
