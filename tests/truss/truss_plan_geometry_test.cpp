// Plan geometry of a truss: widths, face and centre points, the basic strip,
// the enclosing rectangle and the lengths, worked by hand in each direction.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane.h"
#include "truss_fixture.h"

namespace trusstest {
namespace truss_plan_geometry_test {

void ExpectPlan(const CGPoint& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-6) << what;
  EXPECT_NEAR(p.y, y, 1e-6) << what;
}

class PlanGeometryTest : public TrussTest {
 protected:
  // A three-ply truss of 45 thick plies, 6000 long from (1000, 1000).
  CRTruss* ThreePly(double dx, double dy, short nRefLine, double dOffset) {
    CRTruss* t = Add(0, 0, "P", {1000, 1000}, {1000 + dx, 1000 + dy});
    t->vSetPlies(3, false);
    t->vSetPlyThickness(45, false);
    t->m_nRefLine = nRefLine;
    t->m_dRefOffset = dOffset;
    return t;
  }
};

// Reference line 1 (the centre) shifted by 10: the first face lies 57.5 to the
// right of the reference line, the second 77.5 to its left.
struct DirectionCase {
  double dx, dy;   // end 1 relative to end 0
  double p[4][2];  // the basic outline, by hand
};

// A ply's offset from the first face: the plies before it and the part of
// its own that the side names (half of it for side 1, all of it for side 2);
// the whole truss (ply -1), main type 3, and main type 4 other than sub-types
// 1 and 2 measure the side on the whole width instead.
TEST_F(PlanGeometryTest, PlyOffsetsByKindAndSide) {
  const struct {
    short nMain, nSub;
    bool bByPly;
  } kinds[] = {{0, 0, true}, {4, 1, true}, {4, 2, true}, {4, 0, false}, {4, 3, false}, {3, 0, false}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.nMain << "," << k.nSub);
    CRTruss* t = ThreePly(6000, 0, 1, 0);
    t->m_nMainType = k.nMain;
    t->m_nSubType = k.nSub;
    for (int nSide = 0; nSide <= 2; ++nSide) {
      const double dWithinPly = nSide == 1 ? 22.5 : nSide == 2 ? 45 : 0;
      EXPECT_NEAR(t->dGetPlyOffset(1, nSide), k.bByPly ? 45 + dWithinPly : t->dGetSideWidth(nSide), 1e-9) << nSide;
      EXPECT_NEAR(t->dGetPlyOffset(-1, nSide), t->dGetSideWidth(nSide), 1e-9) << nSide;
    }
    if (k.nMain == kMainTypeCommon) EXPECT_NEAR(t->dGetSideWidth(2), 135, 1e-9);
  }
}

TEST_F(PlanGeometryTest, BasicOutlineAndEndPointsInEachDirection) {
  const DirectionCase cases[] = {
      {6000, 0, {{1000, 942.5}, {1000, 1077.5}, {7000, 1077.5}, {7000, 942.5}}},
      {0, 6000, {{1057.5, 1000}, {922.5, 1000}, {922.5, 7000}, {1057.5, 7000}}},
      {-6000, 0, {{1000, 1057.5}, {1000, 922.5}, {-5000, 922.5}, {-5000, 1057.5}}},
      {0, -6000, {{942.5, 1000}, {1077.5, 1000}, {1077.5, -5000}, {942.5, -5000}}},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "towards " << c.dx << ", " << c.dy);
    CRTruss* t = ThreePly(c.dx, c.dy, 1, 10);
    CGPoint basic[4];
    t->vGetBasicOutline(basic);
    for (int i = 0; i < 4; ++i) ExpectPlan(basic[i], c.p[i][0], c.p[i][1], "basic corner");
    // Uncut, the outline is the strip: its first and last points are end 0
    // and end 1 on the first face.
    CGPoint out[6];
    ASSERT_EQ(t->nGetOutlinePoints(out), 4);
    ExpectPlan(out[0], c.p[0][0], c.p[0][1], "first outline point");
    ExpectPlan(out[3], c.p[3][0], c.p[3][1], "last outline point");
    CGPoint rect[4];
    t->vGetEnclosingRect(rect);
    for (int i = 0; i < 4; ++i) ExpectPlan(rect[i], c.p[i][0], c.p[i][1], "enclosing corner");
    // Faces and centre line at the ends: side 0 and 2 are the outline's long sides.
    ExpectPlan(t->pntGetSideEnd(-1, 0, 0), c.p[0][0], c.p[0][1], "face 0 at end 0");
    ExpectPlan(t->pntGetSideEnd(-1, 1, 2), c.p[2][0], c.p[2][1], "face 2 at end 1");
    const CGPoint mid0 = t->pntGetSideEnd(-1, 0, 1);
    ExpectPlan(t->pntGetCentreEnd(0), mid0.x, mid0.y, "centre end 0");
    // Ply 1's second face lies two ply thicknesses from the first face.
    ExpectPlan(t->pntGetRectSidePnt(1, 1, 2), c.p[3][0] + (c.p[2][0] - c.p[3][0]) * 2 / 3,
               c.p[3][1] + (c.p[2][1] - c.p[3][1]) * 2 / 3, "ply 1, end 1, second face");
    ExpectPlan(t->pntGetRectSidePnt(0, 2, 0), 0, 0, "no such end");
    EXPECT_NEAR(t->dGetOverallLength(), 6000, 1e-6);
    EXPECT_NEAR(t->dGetLinkedLength(), 6000, 1e-6);
    EXPECT_NEAR(t->dGetDesignLength(&Doc()), 6000, 1e-6) << "no exchange file: the overall length";
  }
}

TEST_F(PlanGeometryTest, ReferenceLinesPlaceTheFaces) {
  // Along x: the faces lie at y = 1000 + offset of the face.
  struct {
    short nRefLine;
    double dOffset;
    double dFirst, dSecond, dCentreEnd, dCentreMid;
  } const cases[] = {
      {0, 0, 1000, 1135, 1067.5, 1067.5},
      {1, 0, 932.5, 1067.5, 1000, 1000},
      {2, 0, 865, 1000, 932.5, 932.5},
      {0, 20, 1020, 1155, 1087.5, 1087.5},
      {2, 20, 885, 1020, 952.5, 952.5},
      // On the centre line the offset moves the centre end, not the middle point.
      {1, 20, 952.5, 1087.5, 1020, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "reference line " << c.nRefLine << ", offset " << c.dOffset);
    CRTruss* t = ThreePly(6000, 0, c.nRefLine, c.dOffset);
    EXPECT_NEAR(t->pntGetSideEnd(-1, 0, 0).y, c.dFirst, 1e-9);
    EXPECT_NEAR(t->pntGetSideEnd(-1, 1, 2).y, c.dSecond, 1e-9);
    EXPECT_NEAR(t->pntGetCentreEnd(1).y, c.dCentreEnd, 1e-9);
    EXPECT_NEAR(t->pntGetCentreMid().y, c.dCentreMid, 1e-9);
    EXPECT_NEAR(t->pntGetCentreMid().x, 4000, 1e-9);
    // At the link-aware end the centre line is the middle point's, and an
    // uncut end is the end point itself.
    ExpectPlan(t->pntGetCentreEndLinked(0), 1000, c.dCentreMid, "linked centre at end 0");
    ExpectPlan(t->pntGetCentreEndLinked(1), 7000, c.dCentreMid, "linked centre at end 1");
  }
  CRTruss* t = ThreePly(6000, 0, 5, 0);
  ExpectPlan(t->pntGetCentreEnd(0), 0, 0, "an unknown reference line: the zero point");
  ExpectPlan(t->pntGetCentreEndLinked(0), 1000, 1000, "linked: the end point itself");
}

TEST_F(PlanGeometryTest, WidthsOfTiltedLeanToAndUprightTrusses) {
  CRTruss* t = Add(4, 1, "L");
  t->vSetPlies(2, false);
  t->vSetPlyThickness(45, false);
  t->m_dDepth = 300;
  struct {
    double dTilt;
    bool bUpright;
    double dWidth;
  } const cases[] = {
      {30, false, 150},    {-30, false, 150},   {0.004, true, 90}, {0.006, false, 300 * std::sin(0.006 * M_PI / 180)},
      {179.996, true, 90}, {359.996, true, 90}, {90, false, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tilt " << c.dTilt);
    t->m_dTilt = c.dTilt;
    EXPECT_EQ(t->bIsUpright(), c.bUpright);
    EXPECT_NEAR(t->dGetOutlineWidth(), c.dWidth, 1e-6);
  }
  // Other sub-types of main type 4 are as wide as they are deep once tilted.
  t->m_nSubType = 0;
  t->m_dTilt = 30;
  EXPECT_NEAR(t->dGetOutlineWidth(), 300, 1e-9);
  EXPECT_NEAR(t->dGetPlanWidth(), 90, 1e-9) << "the plan width stays plies x thickness";
}

TEST_F(PlanGeometryTest, TiltedLeanToOutlineLeansToTheSideOfItsTilt) {
  CRTruss* t = Add(4, 1, "L", {0, 0}, {0, 4000});
  t->vSetPlyThickness(45, false);
  t->m_dDepth = 300;
  t->m_dTilt = 30;  // width 150, to the left of the direction (towards -x)
  CGPoint p[4];
  t->vGetBasicOutline(p);
  ExpectPlan(p[0], 0, 0, "end 0");
  ExpectPlan(p[1], -150, 0, "across");
  ExpectPlan(p[2], -150, 4000, "along");
  ExpectPlan(p[3], 0, 4000, "back across");
  t->m_dTilt = -30;  // to the right
  t->vGetBasicOutline(p);
  ExpectPlan(p[1], 0, 0, "end 0 is point 1");
  ExpectPlan(p[0], 150, 0, "point 0 to the right");
  ExpectPlan(p[2], 0, 4000, "along from point 1");
  ExpectPlan(p[3], 150, 4000, "along from point 0");
}

// Raising a tilted lean-to (main type 4, sub-types 1 and 2) moves it
// sideways too, by tan(tilt) x the rise towards the axis + 90 (here -x for a
// truss up y); a tilt below 0 counts from 360; other trusses only rise.
TEST_F(PlanGeometryTest, RaisingATiltedLeanToMovesItAcrossByItsTilt) {
  const double t30 = std::tan(30 * M_PI / 180);
  const struct {
    short nSub;
    double dTilt, dRise;
    double dX;  // the ends' x afterwards
  } cases[] = {
      {1, 30, 1000, -1000 * t30}, {2, 30, 1000, -1000 * t30}, {1, -30, 1000, 1000 * t30},
      {2, 390, -500, 500 * t30},  {0, 30, 1000, 0},           {1, 0, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sub-type " << c.nSub << ", tilt " << c.dTilt << ", rise " << c.dRise);
    CRTruss* t = Add(4, c.nSub, "L", {0, 0}, {0, 4000});
    t->m_dTilt = c.dTilt;
    t->m_dHeight[0] = 2000;
    t->m_dHeight[1] = 2500;
    t->vMoveHeight(c.dRise, nullptr, FALSE);
    EXPECT_NEAR(t->m_dHeight[0], 2000 + c.dRise, 1e-9);
    EXPECT_NEAR(t->m_dHeight[1], 2500 + c.dRise, 1e-9);
    ExpectPlan(t->m_pntEnd[0], c.dX, 0, "end 0");
    ExpectPlan(t->m_pntEnd[1], c.dX, 4000, "end 1");
  }
}

TEST_F(PlanGeometryTest, BeamWidthFromItsDimensions) {
  class CDims : public CTestTrussRecords {
   public:
    int nGetDimensionValue(const CObject&, int nKind) override { return nKind == 0 ? 240 : 0; }
    int nGetMaxDimensionValue(const CObject&, int nGroup) override { return nGroup == 1 ? 315 : 0; }
  } dims;
  const TRServiceScope<CRTrussRecordServices> scope(&dims);
  CRTruss* t = Add(3, 0, "B");
  t->m_nPlies = 1;
  t->vSetPlyThickness(45, false);
  ASSERT_FALSE(t->m_Dimensions.bIsPending());
  t->m_nDesignStatus = 0;
  EXPECT_EQ(t->dGetOutlineWidth(), 240) << "before a design: the chosen width";
  EXPECT_EQ(t->dGetPlanWidth(), 240);
  t->m_nDesignStatus = 1;
  EXPECT_EQ(t->dGetOutlineWidth(), 315) << "designed: the widest of group 1";
}

TEST_F(PlanGeometryTest, EndsCutOffAtAGirderMeasureFromTheCutOffPoint) {
  CRTruss* t = ThreePly(6000, 0, 0, 0);
  CRTruss* g = Add(0, 0, "G", {6800, -3000}, {6800, 3000});
  g->vSetGirder(true);
  Doc().m_nDesignCode = 3;  // ends may be cut off under a UK code
  ASSERT_TRUE(t->bCutEndAtGirder(&Doc(), 1, g, CGPoint(6500, 1000)));
  ASSERT_TRUE(t->bEndAtLink(1));
  EXPECT_NEAR(t->dGetLinkedLength(), 5500, 1e-9);
  EXPECT_NEAR(t->dGetLength2D(), 6000, 1e-9);
  ExpectPlan(t->pntGetSideEndLinked(-1, 1, 2), 6500, 1135, "linked second face at end 1");
  ExpectPlan(t->pntGetSideEnd(-1, 1, 2), 7000, 1135, "the end point's second face");
  ExpectPlan(t->pntGetCentreEndLinked(1), 6500, 1067.5, "linked centre at end 1");
  ExpectPlan(t->pntGetCentreEndLinked(0), 1000, 1067.5, "end 0 is not cut");
  CGPoint basic[4];
  t->vGetBasicOutline(basic);
  ExpectPlan(basic[2], 6500, 1135, "the strip ends at the cut-off point");
  // Under another code nothing is cut: the lengths are those of the end points.
  Doc().m_nDesignCode = 1;
  EXPECT_NEAR(t->dGetLinkedLength(), 6000, 1e-9);
  ExpectPlan(t->pntGetCentreEndLinked(1), 7000, 1067.5, "uncut");
}

// The girder under an end: the cut's girder, else the girder an end rests on
// through a truss link; never a plain truss, never through a roof-line link.
TEST_F(PlanGeometryTest, GirderUnderAnEndAndTheCutEndPoints) {
  CRTruss* t = ThreePly(6000, 0, 0, 0);
  CRTruss* g = Add(0, 0, "G", {6800, -3000}, {6800, 3000});
  CRTruss* h = Add(0, 0, "H", {1000, -3000}, {1000, 3000});
  g->vSetGirder(true);
  h->vSetGirder(true);
  Doc().m_nDesignCode = 3;
  ASSERT_TRUE(t->bCutEndAtGirder(&Doc(), 1, g, CGPoint(6500, 1000)));
  CGPointArray cuts;
  t->vAddCutEnds(cuts);
  ASSERT_EQ(cuts.GetSize(), 1) << "only end 1 is cut";
  ExpectPlan(cuts[0], 6500, 1000, "the cut-off point");
  EXPECT_EQ(t->pGetGirderAt(1), g);
  EXPECT_EQ(t->pGetGirderAt(0), nullptr) << "a free end has no girder";

  t->m_nLinkUsed[0] = 1;
  t->m_pLink[0] = h;
  t->m_nLinkType[0] = 2;
  EXPECT_EQ(t->pGetGirderAt(0), h) << "resting on a girder through a truss link";
  t->m_nLinkType[0] = 101;
  EXPECT_EQ(t->pGetGirderAt(0), nullptr) << "a roof-line link carries no girder";
  t->m_nLinkType[0] = 2;
  h->vSetGirder(false);
  EXPECT_EQ(t->pGetGirderAt(0), nullptr) << "a linked truss that is no girder";

  // Under a code that does not cut overhangs neither end is cut.
  Doc().m_nDesignCode = 1;
  cuts.RemoveAll();
  t->vAddCutEnds(cuts);
  EXPECT_EQ(cuts.GetSize(), 0);
  EXPECT_EQ(t->pGetGirderAt(1), nullptr);
}

TEST_F(PlanGeometryTest, FirstLongSideWithinATenthOfADegree) {
  // A mitred end 0: points 0, 1, 2 on the end, the side from point 2 along the truss.
  const auto nFirstLong = [](double dSideAngle) {
    const double r = dSideAngle * M_PI / 180;
    const CGPoint p[5] = {{0, 0}, {10, 20}, {20, 45}, {20 + 5000 * std::cos(r), 45 + 5000 * std::sin(r)}, {5000, 0}};
    return CRTruss::nGetFirstLongSide(p, 5, 0);
  };
  EXPECT_EQ(nFirstLong(0.09), 2);
  EXPECT_EQ(nFirstLong(-0.09), 2);
  EXPECT_EQ(nFirstLong(0.11), 1) << "no side along the truss: 1";
  const CGPoint three[3] = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_EQ(CRTruss::nGetFirstLongSide(three, 3, 0), 0);
}

TEST_F(PlanGeometryTest, OverallLengthOfAMitredOutlineFromItsFarCorner) {
  CRTruss* t = ThreePly(6000, 0, 0, 0);
  // A user cut at 45 degrees through end 0 leaves the first face longer.
  t->vAddCut(CGPoint(1000, 1000), 45);
  CGPoint p[6];
  ASSERT_EQ(t->nGetOutlinePoints(p), 4);
  ExpectPlan(p[0], 1000, 1000, "the face point at the cut");
  ExpectPlan(p[1], 1135, 1135, "the other face meets the cut 135 further");
  EXPECT_NEAR(t->dGetOverallLength(), 6000, 1e-6) << "from the far corner of the mitre";
  CGPoint rect[4];
  t->vGetEnclosingRect(rect);
  ExpectPlan(rect[0], 1000, 1000, "the rectangle starts at the mitre's far corner");
  ExpectPlan(t->pntGetOutlineSideEnd(0, 2), 1135, 1135, "second face at the cut end");
  ExpectPlan(t->pntGetOutlineSideEnd(0, 1), 1067.5, 1067.5, "centre at the cut end");
  ExpectPlan(t->pntGetOutlineSideEnd(1, 1), 7000, 1067.5, "the square end");
  CGPoint a;
  CGPoint b;
  t->vGetPlyLine(0, a, b);
  ExpectPlan(a, 1045, 1045, "ply 0's outer face starts on the cut");
  ExpectPlan(b, 7000, 1045, "and ends on the square end");
}

// The angle is kept with the ends it was worked out from: every way of
// moving an end, the fields written directly among them, gives the new
// angle at once, and only x and y count.
TEST_F(PlanGeometryTest, TheAngleFollowsEveryMoveOfTheEnds) {
  CRTruss* t = Add(0, 0, "A", {0, 0}, {1000, 0});
  struct Move {
    const char* pszWhat;
    CGPoint a, b;
    double dAngle;
  };
  const Move moves[] = {
      {"along x", {0, 0}, {1000, 0}, 0},
      {"end 1 up", {0, 0}, {0, 1000}, 90},
      {"end 0 moved", {0, 2000}, {0, 1000}, 270},
      {"heights only", {0, 2000, 500}, {0, 1000, -300}, 270},
      {"a negative zero", {-0.0, 0}, {-1000, 0}, 180},
      {"a diagonal", {0, 0}, {1000, 1000}, 45},
  };
  for (const Move& m : moves) {
    t->m_pntEnd[0] = m.a;
    t->m_pntEnd[1] = m.b;
    EXPECT_NEAR(t->dGetAngle(), m.dAngle, 1e-9) << m.pszWhat;
    EXPECT_EQ(t->dGetAngle(), dGetDirection(m.a, m.b)) << m.pszWhat << ": bit for bit";
  }
}

}  // namespace truss_plan_geometry_test
}  // namespace trusstest
