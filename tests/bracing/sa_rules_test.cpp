// The rules of the SA bracing factories, with the numbers worked by hand:
// angles, run limits, span classes, the bay of a second support, position
// counts and the design program's SpanMax read from a truss's exchange file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "bracing/sa_rules.h"
#include "document/vogdoc.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

TEST(SaRules, Angles) {
  // Angles fold by half turns into -90 to 90, with both ends kept: -90 stays -90, while 270 - 180
  // gives 90 and 135 - 180 gives -45.
  const struct { double a, expected; } norm[] = {{-90, -90}, {270, 90}, {-450, -90}, {45, 45}, {135, -45}};
  for (const auto& c : norm) EXPECT_DOUBLE_EQ(dNormAngle90(c.a), c.expected) << c.a;
  EXPECT_DOUBLE_EQ(dAtan2Deg(0, 0), 0);
  EXPECT_NEAR(dAtan2Deg(1, 0), 90, 1e-9);
  // Lines count without a direction, so 10 and 190 are the same axis, 0 and 135 lie 180 - 135 = 45
  // apart, and 350 to 10 is measured across zero.
  const struct { double a, b, expected; } axis[] = {{10, 190, 0}, {0, 135, 45}, {0, 90, 90}, {350, 10, 20}};
  for (const auto& c : axis) EXPECT_NEAR(dAxisAngleDiff(c.a, c.b), c.expected, 1e-9) << c.a << " " << c.b;

  // A truss along x: a brace straight across it (along y) has no skew; one
  // at 45 degrees to it has 45.
  CRTruss truss;
  truss.vSetEnd(0, CGPoint(0, 0, 0));
  truss.vSetEnd(1, CGPoint(5000, 0, 0));
  CRBracePair a;
  a.m_pTruss = &truss;
  a.m_pnt0 = CGPoint(1000, 0, 0);
  CRBracePair b;
  b.m_pnt1 = CGPoint(1000, 600, 0);
  EXPECT_NEAR(dGetBraceSkew(a, b), 0, 1e-9);
  // The brace runs from the first pair's m_pnt0 to the second pair's m_pnt1, and here only the
  // first pair names a truss. Moving the end 600 along x for 600 across turns the brace halfway
  // towards the truss.
  b.m_pnt1 = CGPoint(1600, 600, 0);
  EXPECT_NEAR(dGetBraceSkew(a, b), 45, 1e-9);
}

TEST(SaRules, RunLimitsAndSpanClasses) {
  EXPECT_DOUBLE_EQ(dGetRunLimit(0), 14500);
  EXPECT_DOUBLE_EQ(dGetRunLimit(10000), 13500);
  // The class does not rise steadily with the span: at bracing 400, 10000 gives 0 but both 9000
  // and 10500 give 2.
  const struct {
    double span, bracing;
    int nClass;
  } classes[] = {{10000, 400, 0}, {9000, 400, 2}, {10500, 400, 2}, {12000, 450, 1}, {15000, 500, 2}};
  for (const auto& c : classes) EXPECT_EQ(nGetSpanClass(c.span, c.bracing), c.nClass) << c.span << " " << c.bracing;
  // Either value alone is enough. A span of exactly 9000 already counts as high, whereas bracing
  // of 450 does not and 451 does.
  EXPECT_FALSE(bSpanOrBracingHigh(8000, 450));
  EXPECT_TRUE(bSpanOrBracingHigh(9000, 0));
  EXPECT_TRUE(bSpanOrBracingHigh(0, 451));
  // Only 3.2, clearly between a whole and a half, gives its whole part 3. The others give 6, one
  // past the 5 passed in; 3.005 and 3.4996 show that nearly whole and nearly half positions count
  // as such.
  const struct {
    double pos;
    int nBay;
  } bays[] = {{3.0, 6}, {3.5, 6}, {3.2, 3}, {3.005, 6}, {3.4996, 6}, {3.7, 6}};
  for (const auto& c : bays) EXPECT_EQ(nGetSecondBay(c.pos, 5), c.nBay) << c.pos;
  // A SpanMax of 0 (a missing key) or above 200000 distributes nothing and never divides by zero.
  EXPECT_EQ(nGetCountsPerPosition(0), 0);
  EXPECT_EQ(nGetCountsPerPosition(-5), 0);
  EXPECT_EQ(nGetCountsPerPosition(200001), 0);
  // 200000 / 9000 is 22.2, cut down to 22.
  EXPECT_EQ(nGetCountsPerPosition(9000), 22);
}

TEST(SaRules, PositionCountsRunsAndLines) {
  CRTruss one, two, three;
  one.m_nPlies = 1;
  two.m_nPlies = 2;
  three.m_nPlies = 3;
  // Positions are not plies: two plies take 3 and three take 4, so the sum below is 1 + 3 + 4.
  EXPECT_EQ(nGetPositionCount(one), 1);
  EXPECT_EQ(nGetPositionCount(two), 3);
  EXPECT_EQ(nGetPositionCount(three), 4);
  EXPECT_EQ(nGetTrussPositionCount({&one, &two, &three}), 8);
  CRBraceRun run(3);
  run[0].m_pTruss = &one;
  run[0].m_pnt0 = CGPoint(0, 0, 0);
  run[1].m_pTruss = &two;
  run[2].m_pnt0 = CGPoint(0, 1800, 50);
  // The third pair has no truss and adds nothing, leaving 1 + 3.
  EXPECT_EQ(nGetPairPositionCount(run), 4);
  // Length is measured in plan from the first pair to the last; with the height difference of 50
  // it would come to about 1800.7.
  EXPECT_DOUBLE_EQ(dGetPairRunLength(run), 1800);
  EXPECT_DOUBLE_EQ(dGetPairRunLength(CRBraceRun(1)), 0);
  EXPECT_DOUBLE_EQ(dGetPairSpanMax(CRBraceRun(2), nullptr), 9000) << "no pair has a truss";

  // A missing truss agrees with whichever is given; only two different trusses have none in
  // common.
  EXPECT_EQ(pCommonTruss(&one, nullptr), &one);
  EXPECT_EQ(pCommonTruss(&one, &one), &one);
  EXPECT_EQ(pCommonTruss(nullptr, &two), &two);
  EXPECT_EQ(pCommonTruss(&one, &two), nullptr);

  const CGLine projected = lnProjectOnLine(CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 0)),
                                           CGLine(CGPoint(200, 300, 0), CGPoint(700, -100, 0)));
  EXPECT_NEAR(projected.m_pntStart.x, 200, 1e-9);
  EXPECT_NEAR(projected.m_pntEnd.x, 700, 1e-9);
  EXPECT_NEAR(projected.m_pntEnd.y, 0, 1e-9);

  auto* t = new CRTruss;
  t->vSetEnd(0, CGPoint(0, 0, 0));
  t->vSetEnd(1, CGPoint(3000, 0, 0));
  CObArray trusses;
  trusses.Add(t);
  // Ends may be slightly off: 0.4 in both x and y still matches, 0.6 in x alone does not.
  EXPECT_TRUE(bLineTaken(trusses, CGLine(CGPoint(0.4, -0.4, 0), CGPoint(3000.5, 0, 0))));
  EXPECT_FALSE(bLineTaken(trusses, CGLine(CGPoint(0.6, 0, 0), CGPoint(3000, 0, 0))));
  EXPECT_FALSE(bLineTaken(trusses, CGLine(CGPoint(3000, 0, 0), CGPoint(0, 0, 0)))) << "ends in order";
  // The array holds only pointers, so the truss is deleted by hand after its last use.
  delete t;
}

TEST(SaRules, SpanMaxFromTheExchangeFile) {
  vInstallModel();
  CTempFolder folder;
  CVogDoc doc;
  doc.SetPathName((folder / "house.vgp").c_str(), false);
  CRTruss truss;
  truss.m_sMark = "T1";
  truss.m_sDesignName = "T1";
  // The document's path and the design name are set before this, so that the exchange file is
  // looked for inside the temporary folder. Write takes names relative to that folder, hence the
  // conversion below.
  const std::string path = truss.sGetKbiPath(&doc).str();
  folder.Write(std::filesystem::relative(path, folder.Path()).string(), "[Bracing]\nNoWebs=0\n");
  EXPECT_DOUBLE_EQ(dGetSpanMax(truss, &doc), 0) << "no key: 0";
  // The same file is written over between two questions to the same truss, so an answer remembered
  // from the first read would fail here.
  folder.Write(std::filesystem::relative(path, folder.Path()).string(), "[Bracing]\nSpanMax=11250.5\n");
  EXPECT_DOUBLE_EQ(dGetSpanMax(truss, &doc), 11250.5);
  CRBraceRun run(2);
  run[1].m_pTruss = &truss;
  EXPECT_DOUBLE_EQ(dGetPairSpanMax(run, &doc), 11250.5) << "the first pair with a truss";
}

// Two supporting walls across x at 2000 and 5000, their bearing layer 45
// wide: a line from x 0 towards 8000 meets the first one, at the far face of
// that layer (2022.5); one from 6000 back towards 0 meets the second one
// first (4977.5).
TEST(SaRules, WallCuts) {
  vInstallModel();
  CVogDoc doc;
  auto* pType = new CRWallType("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
  doc.pGetWallTypeAr()->Add(pType);
  CObArray walls;
  for (double x : {2000.0, 5000.0}) {
    auto* w = new CRWall;
    w->vSetWallType(pType);
    w->vSetEnd(0, CGPoint(x, -1000));
    w->vSetEnd(1, CGPoint(x, 1000));
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, 2500);
    }
    doc.pGetWallAr()->Add(w);
    walls.Add(w);
  }
  CGPoint cut;
  // Half of the 45 layer counts, not half of the 120 wall, which would give 2060.
  ASSERT_TRUE(bFindWallCut(walls, CGPoint(0, 0, 0), CGPoint(8000, 0, 0), cut));
  EXPECT_NEAR(cut.x, 2022.5, 0.01) << "the far face of the first wall";
  // The nearest wall is judged from the line's start, not by its place in the list, and the far
  // face follows the direction of travel: 5000 - 22.5.
  ASSERT_TRUE(bFindWallCut(walls, CGPoint(6000, 0, 0), CGPoint(0, 0, 0), cut));
  EXPECT_NEAR(cut.x, 4977.5, 0.01);
  EXPECT_FALSE(bFindWallCut(walls, CGPoint(0, 1500, 0), CGPoint(8000, 1500, 0), cut)) << "beyond the walls' ends";
  const CGLine free(CGPoint(0, 1500, 0), CGPoint(8000, 1500, 0));
  // With no wall in the way the line's own start comes back; otherwise the cut does, as the next
  // check shows.
  EXPECT_NEAR(pntClipAtWall(free, walls).x, 0, 1e-9);
  EXPECT_NEAR(pntClipAtWall(CGLine(CGPoint(0, 0, 0), CGPoint(8000, 0, 0)), walls).x, 2022.5, 0.01);
}
