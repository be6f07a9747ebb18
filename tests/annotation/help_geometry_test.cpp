// Help geometry: the division of a help circle, the moves of help and space
// lines, where a space line meets the roof (through the project's
// recalculation), and what the drawings record for snapping. Values worked
// out by hand.
#include <cmath>

#include "annotation/help_geometry.h"
#include "annotation_support.h"
#include "document/recalc.h"
#include "roof/roof_fixtures.h"

namespace annotest {
namespace {

std::vector<double> Angles(const CRHelpCircle& c) {
  std::vector<double> out;
  for (int i = 0; i < c.m_DivAngles.GetSize(); ++i) out.push_back(c.m_DivAngles[i]);
  return out;
}

CGPoint AtAngle(double dDegrees) {
  const double a = dDegrees * M_PI / 180.0;
  return CGPoint(1000 * std::cos(a), 1000 * std::sin(a), 0);
}

TEST(HelpCircleDivisions, TheShorterWayTheWholeCircleOrTwiceTheParts) {
  struct Case {
    const char* what;
    double a1, a2;
    short n;
    std::vector<double> angles;
  };
  const Case cases[] = {
      {"one direction: the whole circle", 0, 0, 4, {0, 90, 180, 270, 360}},
      {"opposite points: the whole circle in 2n parts", 30, 210, 3, {30, 90, 150, 210, 270, 330, 390}},
      {"across 0 the short way", 350, 10, 2, {350, 360, 370}},
      {"clockwise the short way", 10, 350, 2, {10, 0, -10}},
      {"no parts", 10, 80, 0, {}},
      {"a negative count", 10, 80, -2, {}},
  };
  for (const Case& c : cases) {
    CRHelpCircle circle(CGPoint(), 1000);
    circle.m_DivAngles.Add(5.0);  // replaced, never added to
    circle.vSetDivisions(AtAngle(c.a1), AtAngle(c.a2), c.n);
    const std::vector<double> got = Angles(circle);
    ASSERT_EQ(got.size(), c.angles.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.angles[i], 1e-6) << c.what << " " << i;
  }
}

TEST(HelpLineMoves, ThePointMovesAndTheDirectionTurnsOrIsReflected) {
  CRHelpLine line(CGPoint(1000, 0, 250), 30);
  line.vRotate(CGPoint(), 90);
  EXPECT_NEAR(line.m_Pnt.x, 0, 1e-9);
  EXPECT_NEAR(line.m_Pnt.y, 1000, 1e-9);
  EXPECT_EQ(line.m_Pnt.z, 250) << "the height is kept";
  EXPECT_DOUBLE_EQ(line.dAng, 120);
  // Mirrored about the x axis: the point to the other side, 120 to -120.
  line.vMirror(CGPoint(), 0);
  EXPECT_NEAR(line.m_Pnt.y, -1000, 1e-9);
  EXPECT_DOUBLE_EQ(line.dAng, -120);
  line.vMoveDir(0, 500);
  EXPECT_NEAR(line.m_Pnt.x, 500, 1e-9);
  EXPECT_EQ(line.m_Pnt.z, 250);

  CRSpaceLine space(CGPoint(0, 0, 100), 0, 45);
  space.m_PntEnd = CGPoint(1000, 0, 1100);
  space.vMove(10, 20);
  EXPECT_EQ(space.m_PntEnd.x, 1010);
  EXPECT_EQ(space.m_PntEnd.y, 20);
  std::unique_ptr<CRObject> copy(space.pCopy(nullptr, nullptr, nullptr));
  auto* pCopy = dynamic_cast<CRSpaceLine*>(copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->dSlope, 45);
  EXPECT_TRUE(pCopy->m_PntEnd.bSame2D(space.m_PntEnd));
}

// A 10 x 8 m single roof face at 45 degrees from eaves along y = 0: the
// height of a point is its y.
class SpaceLineRoof : public ::testing::Test {
 protected:
  SpaceLineRoof() {
    rooftest::BuildRoof(m_doc.m_doc, rooftest::Roof::kSingle);
    m_doc.m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRSpaceLine* Add(const CGPoint& p, double dAngle, double dSlope) {
    auto* pLine = new CRSpaceLine(p, dAngle, dSlope);
    pLine->vAdd(&m_doc.m_doc);
    m_owned.emplace_back(pLine);
    return pLine;
  }
  ~SpaceLineRoof() override {
    for (auto& p : m_owned) p->vRemove(&m_doc.m_doc);
  }
  CProject m_doc;
  std::vector<std::unique_ptr<CRSpaceLine>> m_owned;
};

TEST_F(SpaceLineRoof, TheRecalculationEndsEachLineWhereItMeetsTheRoof) {
  // Straight up from (5000, 2000): the roof is 2000 high there; the start
  // takes that height.
  CRSpaceLine* pUp = Add(CGPoint(5000, 2000, 0), 0, 90);
  // Level towards the eaves from under the roof at height 1000: it leaves
  // the roof where y is 1000.
  CRSpaceLine* pLevel = Add(CGPoint(5000, 3000, 1000), 270, 0);
  // Down and away from the roof, outside it: no hit, far along the ray.
  CRSpaceLine* pMiss = Add(CGPoint(-5000, 0, 0), 180, 0);
  m_doc.m_doc.vRecalc(kRecalcSpaces);
  EXPECT_NEAR(pUp->m_PntEnd.z, 2000, 0.01);
  EXPECT_NEAR(pUp->m_Pnt.z, 2000, 0.01) << "a vertical line shrinks to its roof point";
  EXPECT_NEAR(pLevel->m_PntEnd.y, 1000, 0.01);
  EXPECT_NEAR(pLevel->m_PntEnd.x, 5000, 0.01);
  EXPECT_NEAR(pMiss->m_PntEnd.x, -5000 - 1e10, 1);
}

TEST_F(SpaceLineRoof, AStartOnTheRoofFindsNoHitAtItself) {
  CRSpaceLine* pOn = Add(CGPoint(5000, 2000, 2000), 0, 90);
  pOn->vUpdate();
  EXPECT_GT(pOn->m_PntEnd.z, 1e9) << "the hit at the start point is ignored";
  EXPECT_EQ(pOn->m_Pnt.z, 2000) << "meeting nothing, the start is not lifted far away";
}

TEST(HelpDrawing, LinesAndCirclesAreRecordedForSnappingOnShownLayersOnly) {
  CProject doc;
  CDrawPass pass;
  CRHelpLine line(CGPoint(0, 0), 0);
  line.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  ASSERT_EQ(pass.m_buffer.nGetCount(), 1);
  EXPECT_EQ(pass.m_buffer.GetItem(0).pObject, &line);
  EXPECT_GT(std::fabs(pass.m_buffer.GetItem(0).P1.x), 1e9) << "reaching far out";

  CRHelpCircle circle(CGPoint(1000, 1000), 500);
  circle.vSetDivisions(CGPoint(1500, 1000), CGPoint(1500, 1000), 2);
  const int nBefore = pass.m_buffer.nGetCount();
  circle.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  // The circle, three division points and the centre.
  ASSERT_EQ(pass.m_buffer.nGetCount(), nBefore + 5);
  const CRPntBufItem& last = pass.m_buffer.GetItem(pass.m_buffer.nGetCount() - 1);
  EXPECT_TRUE(last.P1.bSame2D(CGPoint(1000, 1000)));
  EXPECT_EQ(last.pObject, nullptr);

  // The rubber band (mode 3) records nothing.
  const int nBand = pass.m_buffer.nGetCount();
  line.vDraw(&pass.m_dc, &pass.ctx(), 3, 0);
  circle.vDraw(&pass.m_dc, &pass.ctx(), 3, 0);
  EXPECT_EQ(pass.m_buffer.nGetCount(), nBand);
}

}  // namespace
}  // namespace annotest
