// Intermediate beams: the beam lines across a gap and their fit to the walls,
// worked out by hand, and the command driven through the view on two
// neighbouring trusses (typed count and overhang, Esc, one undo step).
#include "building/cmd_inter_beam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "commands/context_menu.h"
#include "commands/harness.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/menus.h"
#include "wiring/program/install_building.h"

namespace {

// Ends are compared in order, so a line running the opposite way fails even when it covers the
// same stretch. The tolerance of 0.01 absorbs the rounding of thirds such as 2000 / 3.
void vExpectLine(const CGLine& line, double x0, double y0, double x1, double y1) {
  EXPECT_NEAR(line.m_pntStart.x, x0, 0.01);
  EXPECT_NEAR(line.m_pntStart.y, y0, 0.01);
  EXPECT_NEAR(line.m_pntEnd.x, x1, 0.01);
  EXPECT_NEAR(line.m_pntEnd.y, y1, 0.01);
}

// The near side stays fixed along x from (0,0) to (10000,0), and the cases vary the far side, the
// count and the spacing. Lines are expected in order from the near side to the far one, each
// running the way the near side does.
TEST(InterBeamLines, EvenlyAcrossTheGapAndTrimmedToTheConnectors) {
  const CGLine fa(CGPoint(0, 0), CGPoint(10000, 0));
  struct Case {
    const char* pszName;
    CGLine fb;
    int n;
    double dSpacing;
    // Each row holds start x, start y, end x and end y; an empty list means that no beam may be
    // made.
    std::vector<std::array<double, 4>> expected;
  };
  // With n beams the gap is cut into n + 1 equal parts: 3000 / 3 puts two beams at 1000 and 2000,
  // and 601.5 / 3 puts them at 200.5 and 401. On slanted connectors the ends move in by the same
  // share: a third of the way up, the start is at 2000 / 3 = 666.67 and the end at 9333.33.
  const Case cases[] = {
      {"two beams at a third and two thirds",
       CGLine(CGPoint(0, 3000), CGPoint(10000, 3000)),
       2,
       600,
       {{0, 1000, 10000, 1000}, {0, 2000, 10000, 2000}}},
      {"the far side drawn the other way",
       CGLine(CGPoint(10000, 3000), CGPoint(0, 3000)),
       2,
       600,
       {{0, 1000, 10000, 1000}, {0, 2000, 10000, 2000}}},
      {"the far side on the right",
       CGLine(CGPoint(0, -3000), CGPoint(10000, -3000)),
       1,
       600,
       {{0, -1500, 10000, -1500}}},
      // The connectors run from (0,0) to (2000,3000) and from (10000,0) to (8000,3000).
      {"a shorter far side trims the beams",
       CGLine(CGPoint(2000, 3000), CGPoint(8000, 3000)),
       2,
       600,
       {{2000.0 / 3, 1000, 10000 - 2000.0 / 3, 1000}, {4000.0 / 3, 2000, 10000 - 4000.0 / 3, 2000}}},
      {"no beams", CGLine(CGPoint(0, 3000), CGPoint(10000, 3000)), 0, 600, {}},
      // The gap must exceed the spacing / (n + 1): 1800 / 3 = 600.
      {"a gap equal to the limit", CGLine(CGPoint(0, 600), CGPoint(10000, 600)), 2, 1800, {}},
      {"a gap below the limit", CGLine(CGPoint(0, 599), CGPoint(10000, 599)), 2, 1800, {}},
      {"a gap above the limit",
       CGLine(CGPoint(0, 601.5), CGPoint(10000, 601.5)),
       2,
       1800,
       {{0, 200.5, 10000, 200.5}, {0, 401, 10000, 401}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Declared inside the loop so that each case starts with an empty list.
    std::vector<CGLine> lines;
    vInterBeamLines(fa, c.fb, c.n, c.dSpacing, lines);
    // The loop below indexes the expected rows by the lines returned, so a differing count has to
    // stop the test here.
    ASSERT_EQ(lines.size(), c.expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto& e = c.expected[i];
      vExpectLine(lines[i], e[0], e[1], e[2], e[3]);
    }
  }
}

// The line lies on the x axis from 0 to 10000, so a crossing's distance along it is also its x.
TEST(InterBeamLines, TheFitToTheWallsItCrosses) {
  const CGPoint k(0, 0);
  const CGPoint l(10000, 0);
  struct Case {
    const char* pszName;
    std::vector<double> crossings;
    double dOverhang;
    double dFrom, dTo;
  };
  // Only the outermost crossings count, moved outwards by the overhang: 1000 - 300 = 700 and 9000
  // + 300 = 9300, while 1100 and 8900 have no effect. An end without a wall near it stays at 0 or
  // 10000 and gets no overhang.
  const Case cases[] = {
      {"no wall: the whole line", {}, 300, 0, 10000},
      {"two walls: from the first to the last, each with the overhang", {1000, 1100, 8900, 9000}, 300, 700, 9300},
      {"one wall near the start: on to the far end", {1000, 1200}, 300, 700, 10000},
      {"one wall near the end: from the start on", {8800, 9000}, 300, 0, 9300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const CGLine line = lnFitInterBeam(k, l, c.crossings, c.dOverhang);
    vExpectLine(line, c.dFrom, 0, c.dTo, 0);
  }
}

// Starts each test with two parallel trusses selected, at x = 0 and x = 1200, and with known
// defaults for the beam count and overhang.
class InterBeamTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    // Passes undo requests on to the document's own stack, whose count the tests read. The former
    // hook is kept for TearDown.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    // Count and overhang are static and outlive a test, and a typed count becomes the next
    // default. They are saved before being overwritten, so that TearDown can put them back.
    m_nCount = CRCmdInterBeam::s_nBeamCount;
    m_dOverhang = CRCmdInterBeam::s_dOverhang;
    CRCmdInterBeam::s_nBeamCount = 1;
    CRCmdInterBeam::s_dOverhang = 0;
    Doc().vSetCommonDouble(9, 1200);
    // Two trusses 1,200 apart: neighbours of one run.
    m_pA = AddTruss(CGPoint(0, 0), CGPoint(0, 8000), "A1");
    m_pB = AddTruss(CGPoint(1200, 0), CGPoint(1200, 8000), "A2");
    if (!Doc().m_pSelection) vSetDocSelection(&Doc(), new CRSelAr);
    Sel().Add(m_pA);
    Sel().Add(m_pB);
    Redraw();
  }
  void TearDown() override {
    CRCmdInterBeam::s_nBeamCount = m_nCount;
    CRCmdInterBeam::s_dOverhang = m_dOverhang;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  // Null as soon as another command is active, which is how the tests see that this one has ended.
  CRCmdInterBeam* Beams() const { return dynamic_cast<CRCmdInterBeam*>(Cmd()); }
  // Answers the current question and runs the engine, so the step reached can be checked right
  // after the call.
  void vTyped(const QString& text) {
    Type(text);
    Enter();
    Run();
  }
  int nTrusses() { return Doc().pGetTrussAr()->GetSize(); }
  CRTruss* Truss(int n) { return static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(n)); }

  CRTruss* m_pA = nullptr;
  CRTruss* m_pB = nullptr;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nCount = 1;
  double m_dOverhang = 0;
};

// A beam beside a truss starts at that truss's height on the walls under it
// (the top of the first wall its line meets from end 0), at the project's
// wall height when it stands on none, and at the project's beam height
// without a truss.
TEST_F(InterBeamTest, TheBeamsHeightComesFromTheWallsUnderItsTruss) {
  // Two different heights, so the result tells which setting was used.
  Doc().vSetCommonDouble(60, 2700);
  Doc().vSetCommonDouble(2, 2400);
  EXPECT_DOUBLE_EQ(dGetMasterHeight(Doc(), nullptr), 2700);
  EXPECT_DOUBLE_EQ(dGetMasterHeight(Doc(), m_pA), 2400) << "no wall under it";
  auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  Doc().pGetWallTypeAr()->Add(pType);
  // The farther wall is added first, so taking the first wall in the list would give 6000 instead
  // of 1000. Each wall's height equals its y, so the height returned identifies the wall.
  for (const double y : {6000.0, 1000.0}) {
    auto* pWall = new CRWall;
    pWall->vSetWallType(pType);
    pWall->vSetEnd(0, CGPoint(-1000, y));
    pWall->vSetEnd(1, CGPoint(3000, y));
    for (int e = 0; e < 2; ++e) pWall->vSetHeight(e, 1, y);
    pWall->vAdd(&Doc());
    pWall->vUpdate();
  }
  EXPECT_NEAR(dGetMasterHeight(Doc(), m_pA), 1000, 1e-6) << "the wall nearer to end 0";
}

TEST_F(InterBeamTest, TypedCountAndOverhangLayTheBeamsAsOneUndoStep) {
  ASSERT_TRUE(Engine().bIsEnabled(ID_INTER_BEAMS)) << "two trusses are selected";
  Post(ID_INTER_BEAMS);
  Run();
  ASSERT_NE(Beams(), nullptr);
  // Taken once the command is running, so the difference below covers only the two answers and the
  // laying.
  const int nUndo = Doc().m_pData->m_Undo.nGetCount();
  vTyped("3");
  EXPECT_EQ(Beams()->nGetStep(), static_cast<short>(CRCmdInterBeam::EStep::kOverhang));
  vTyped("0");
  EXPECT_EQ(Beams(), nullptr) << "the command ends after laying the beams";
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo + 1);
  // Two trusses plus three beams. The loop below reads the first three entries, so a wrong count
  // must stop the test.
  ASSERT_EQ(nTrusses(), 5);
  // The beams stand at the front of the trusses, a quarter of the gap apart.
  std::vector<double> xs;
  for (int i = 0; i < 3; ++i) {
    CRTruss* t = Truss(i);
    EXPECT_EQ(t->GetKind(), CRTrussKind(2, 2));
    EXPECT_NEAR(t->m_pntEnd[0].x, t->m_pntEnd[1].x, 1e-6) << "parallel to the trusses";
    EXPECT_NEAR(t->dGetLength2D(), 8000, 0.01) << "no wall: the whole length between the trusses' ends";
    EXPECT_EQ(t->m_bHeightSet[0], 0);
    xs.push_back(t->m_pntEnd[0].x);
  }
  // Sorted because the order of the beams among themselves is not checked; 1200 / 4 gives 300, 600
  // and 900.
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 300, 0.01);
  EXPECT_NEAR(xs[1], 600, 0.01);
  EXPECT_NEAR(xs[2], 900, 0.01);
  EXPECT_EQ(Truss(0)->m_sMark, Truss(2)->m_sMark) << "beams of one length share a mark";
  // Without this, two empty marks would also pass as a shared one.
  EXPECT_FALSE(Truss(0)->m_sMark.IsEmpty());
  EXPECT_EQ(m_pA->m_dIntJoist, 3) << "the trusses keep their beam count";
  EXPECT_EQ(CRCmdInterBeam::s_nBeamCount, 3) << "the default of the next run";
  // An undo can replace the document's objects, so the trusses are checked before it and only the
  // list's size afterwards.
  Doc().m_pData->m_Undo.vUndo();
  EXPECT_EQ(Doc().pGetTrussAr()->GetSize(), 2);
}

TEST_F(InterBeamTest, EscAtTheOverhangAsksTheCountAgainAndAtTheCountLeaves) {
  Post(ID_INTER_BEAMS);
  Run();
  // Moves on to the overhang, so the first Esc has a step to go back from.
  vTyped("2");
  Escape();
  Run();
  ASSERT_NE(Beams(), nullptr);
  EXPECT_EQ(Beams()->nGetStep(), static_cast<short>(CRCmdInterBeam::EStep::kCount));
  // A right click changes nothing.
  const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
  Press(CGPoint(-3000, -3000), Qt::RightButton);
  Release(CGPoint(-3000, -3000), Qt::RightButton);
  CGContextMenu::SetChooser(old);
  Run();
  ASSERT_NE(Beams(), nullptr);
  EXPECT_EQ(Beams()->nGetStep(), static_cast<short>(CRCmdInterBeam::EStep::kCount));
  // At the count there is no earlier question, so this Esc ends the command.
  Escape();
  Run();
  EXPECT_EQ(Beams(), nullptr);
  EXPECT_EQ(nTrusses(), 2) << "nothing was laid";
}

// The first entry answers the count and the second the overhang. The default count is 1 here, so
// the 0 read at the end comes from the negative entry.
TEST_F(InterBeamTest, ACountOfZeroLaysNothingAndANegativeOneCountsAsZero) {
  Post(ID_INTER_BEAMS);
  Run();
  vTyped("-2");
  vTyped("0");
  EXPECT_EQ(nTrusses(), 2);
  EXPECT_EQ(CRCmdInterBeam::s_nBeamCount, 0);
  EXPECT_EQ(m_pA->m_dIntJoist, 0);
}

}  // namespace
