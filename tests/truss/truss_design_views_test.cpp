// What the drawings ask of a truss's design through the installed services:
// the wall-panel boxes of the plan, the top height of a post-like truss for
// the 3-D view, and the depth of a floor joist. Worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bracing/opening_trim.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// A member of the type and side whose shaped outline is the box x0..x1,
// z0..z1 at y.
std::unique_ptr<CRChord> BoxMember(int nType, short nSide, double x0, double x1, double z0, double z1, double y) {
  auto c = std::make_unique<CRChord>();
  c->m_nType = nType;
  c->m_nSide = nSide;
  c->m_dThickness = 45;
  CGPointArray pnts;
  for (const CGPoint& p : {CGPoint(x0, y, z0), CGPoint(x1, y, z0), CGPoint(x1, y, z1), CGPoint(x0, y, z1)}) pnts.Add(p);
  c->m_polyShape.vSetPoints(pnts);
  return c;
}

void ExpectBox(const CGPointArray& got, std::initializer_list<std::pair<double, double>> xy) {
  ASSERT_EQ(got.GetSize(), static_cast<int>(xy.size()));
  int i = 0;
  for (const auto& [x, y] : xy) {
    EXPECT_NEAR(got[i].x, x, 1e-6) << "point " << i;
    EXPECT_NEAR(got[i].y, y, 1e-6) << "point " << i;
    ++i;
  }
}

using TrussDesignViewsTest = TrussTest;

// A wall panel along x from (0, 0), 90 wide on its line's left: the design
// origin of face position 2 is (0, 90), and the members' boxes reach from
// their y one thickness (45) towards the line.
TEST_F(TrussDesignViewsTest, WallPanelBoxesLieOnTheLineFromTheFaceTwoOrigin) {
  CRTruss* t = Add(9, 0, "W1", CGPoint(0, 0), CGPoint(3000, 0));
  t->m_nPlies = 1;
  t->m_dPlyThickness = 90;
  t->m_nRefLine = 0;
  t->m_dRefOffset = 0;
  t->m_aChords.push_back(BoxMember(5, 0, 100, 190, 0, 2400, 0));    // a stud
  t->m_aChords.push_back(BoxMember(1, 0, 0, 3000, 2400, 2445, 0));  // not a panel member
  t->m_aChords.push_back(BoxMember(10, 2, 0, 3000, 0, 45, -45));    // a plate of side 2
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  ASSERT_NE(pExchange, nullptr);
  std::vector<CRSideBox> boxes;
  pExchange->vGetPanelBoxes(*t, &Doc(), boxes);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].nSide, 0);
  ExpectBox(boxes[0].pnts, {{100, 90}, {100, 45}, {190, 45}, {190, 90}});
  EXPECT_EQ(boxes[1].nSide, 2);
  ExpectBox(boxes[1].pnts, {{0, 45}, {0, 0}, {3000, 0}, {3000, 45}});
}

// The same boxes on a line turned by 90 degrees: x along the line becomes y.
TEST(ChordPlanBoxes, BoxesTurnWithTheLineAndMoveToItsStart) {
  auto c = BoxMember(6, 0, 100, 190, 0, 2400, 0);
  std::vector<CGPointArray> boxes;
  c->vGetPlanBoxes(CGLine(CGPoint(1000, 500, 0), CGPoint(1000, 3500, 0)), boxes);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectBox(boxes[0], {{1000, 600}, {1045, 600}, {1045, 690}, {1000, 690}});
  CGPointArray shape;
  c->vAddShapePoints(shape);
  ASSERT_EQ(shape.GetSize(), 4);
  EXPECT_DOUBLE_EQ(shape[2].z, 2400);
}

// A post-like truss under the gable roof of a 6 m wide plane (30 degrees from
// both long sides): its top is the roof over its middle, 1500 from the eaves.
TEST_F(TrussDesignViewsTest, APostStandsAtItsTopCentreUnderTheRoof) {
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&Doc());
  pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
  pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
  Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  CRTruss* pPost = AddCentred(5, 10, "P1", CGPoint(5000, 1400), CGPoint(5000, 1600));
  pPost->m_bHeightSet[0] = 1;  // its base stands where it is set, at 0
  pPost->m_bHeightSet[1] = 0;  // its top follows the roof
  CGPoint at(5000, 1400, 0);
  ASSERT_TRUE(pPost->bGetTopCentre(&Doc(), at));
  EXPECT_NEAR(at.x, 5000, 1e-6);
  EXPECT_NEAR(at.y, 1500, 1e-6);
  EXPECT_NEAR(at.z, std::tan(30 * M_PI / 180) * 1500, 1e-3);
  // Outside every roof and without members there is no top.
  CRTruss* pOut = AddCentred(5, 10, "P2", CGPoint(20000, 1400), CGPoint(20000, 1600));
  pOut->m_bHeightSet[0] = 1;
  pOut->m_bHeightSet[1] = 0;
  EXPECT_FALSE(pOut->bGetTopCentre(&Doc(), at));
  // With members the design program's data give the top: the highest member
  // point (2445) above the origin at the truss's end-0 height (100).
  pOut->m_dHeight[0] = 100;
  pOut->m_aChords.push_back(BoxMember(1, 0, 0, 200, 2400, 2445, 0));
  CGPoint top(20000, 1400, 0);
  ASSERT_TRUE(pOut->bGetTopCentre(&Doc(), top));
  EXPECT_NEAR(top.z, 2545, 1e-6);
}

// A metal-web joist (main type 8) is as deep as its stack: the chord depth of
// dimension 26 above and below (an undesigned joist gives the kind's value
// for both) and the web its height code adds; a floor truss (main type 10)
// has no height code. Other kinds answer 0.
TEST_F(TrussDesignViewsTest, AJoistIsAsDeepAsItsChordsAndItsWeb) {
  CRJoistDepthServices* pDepths = TRService<CRJoistDepthServices>::Get();
  ASSERT_NE(pDepths, nullptr);
  struct CCase {
    short nMain;
    int nChord, nCode;
    double dDepth;
  };
  const CCase cases[] = {
      {8, 47, 10, 47 + 159 + 47},
      {8, 47, 16, 47 + 331 + 47},
      {8, 60, 0, 60 + 60},  // no height code: the chords alone
      {10, 300, 0, 300 + 300},
      {0, 47, 10, 0},
      {11, 47, 0, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMain << " " << c.nChord << " " << c.nCode);
    CRTruss* p = Add(c.nMain, 0, "F1");
    p->vSetDimensionValue(26, c.nChord);
    p->m_nJoistHeight = c.nCode;
    EXPECT_DOUBLE_EQ(pDepths->dGetJoistDepth(*p), c.dDepth);
  }
}

}  // namespace
}  // namespace trusstest
