// The roof a truss carries, over a gable roof: a 12 m by 6 m plane with a
// 30 degree surface rising from each long side to the ridge at y = 3000, so
// the roof stands tan(30) * 3000 = 1732.05 high at the ridge. Cases worked by hand.
#include "marks/roof_lines.h"

#include <cmath>
#include <vector>

#include "marks_fixture.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace roof_lines_test {

using markstest::MarksTest;

const double kRidge = std::tan(30 * M_PI / 180) * 3000;

class RoofLinesTest : public MarksTest {
 protected:
  RoofLinesTest() {
    m_pSouth = AddGable(0);
    m_pNorth = m_pSouth->pGetParent()->pGetSurface(1);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRRoofSurface* AddGable(double dY) {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, dY}, {12000, dY}, {12000, dY + 6000}, {0, dY + 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    CRRoofSurface* s = pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    return s;
  }
  // The surface line of the surface from a to b (in either direction).
  CRRoofSurfaceLine* Line(CRRoofSurface* s, const CGPoint& a, const CGPoint& b) {
    for (int i = 0; i < s->nGetLineCount(); ++i) {
      CRRoofSurfaceLine* l = s->pGetLine(i);
      if ((l->m_Pnt1.bSame2D(a) && l->m_Pnt2.bSame2D(b)) || (l->m_Pnt1.bSame2D(b) && l->m_Pnt2.bSame2D(a))) return l;
    }
    return nullptr;
  }
  CRRoofSurface* m_pSouth = nullptr;
  CRRoofSurface* m_pNorth = nullptr;
};

void ExpectPoints(const CGPointArray& got, std::initializer_list<std::pair<double, double>> xz) {
  ASSERT_EQ(got.GetSize(), static_cast<int>(xz.size()));
  int i = 0;
  for (const auto& [x, z] : xz) {
    EXPECT_NEAR(got[i].x, x, 1e-3) << "point " << i;
    EXPECT_NEAR(got[i].y, 0, 1e-6) << "point " << i;
    EXPECT_NEAR(got[i].z, z, 1e-3) << "point " << i;
    ++i;
  }
}

TEST_F(RoofLinesTest, RoofSegmentsOverALineAcrossTheRoofInTheTrussFrame) {
  CRTruss* t = Add("C1", 0, 0, CGPoint(5000, 0), CGPoint(5000, 6000));
  t->m_dHeight[0] = 100;
  CGPointArray out;
  out.Add(CGPoint(-1, -1, -1));  // what the caller holds stays first
  vGetRoofLines(Doc(), *t, CGPoint(5000, 0), CGPoint(5000, 6000), true, out, 0);
  ASSERT_EQ(out.GetSize(), 5);
  out.RemoveAt(0, 1);
  // Up the south surface to the ridge, down the north one; z above the truss's 100.
  ExpectPoints(out, {{0, -100}, {3000, kRidge - 100}, {3000, kRidge - 100}, {6000, -100}});

  // Only surfaces of switch 0 are there: key 1 finds nothing, and the list stays.
  CGPointArray none;
  vGetRoofLines(Doc(), *t, CGPoint(5000, 0), CGPoint(5000, 6000), true, none, 1);
  EXPECT_EQ(none.GetSize(), 0);
  // Outside the roof nothing is crossed.
  vGetRoofLines(Doc(), *t, CGPoint(20000, 0), CGPoint(20000, 6000), true, none, 0);
  EXPECT_EQ(none.GetSize(), 0);
}

// A surface's switch is its surface type: with the north surface of type 1,
// key 0 finds only the south surface and key 1 only the north one.
TEST_F(RoofLinesTest, TheKeyChoosesTheSurfacesOfThatType) {
  m_pNorth->m_nSurfaceType = 1;
  CRTruss* t = Add("C1", 0, 0, CGPoint(5000, 0), CGPoint(5000, 6000));
  t->m_dHeight[0] = 100;
  struct Case {
    int nKey;
    std::initializer_list<std::pair<double, double>> points;
  };
  const Case cases[] = {
      {0, {{0, -100}, {3000, kRidge - 100}}},
      {1, {{3000, kRidge - 100}, {6000, -100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKey);
    CGPointArray out;
    vGetRoofLines(Doc(), *t, CGPoint(5000, 0), CGPoint(5000, 6000), true, out, c.nKey);
    ExpectPoints(out, c.points);
  }
}

TEST_F(RoofLinesTest, AFlyingKindCentresItsSegmentsOnItsMiddle) {
  CRTruss* t = Add("F1", 5, 10, CGPoint(5000, 0), CGPoint(5000, 6000));
  CGPointArray out;
  vGetRoofLines(Doc(), *t, CGPoint(5000, 0), CGPoint(5000, 6000), true, out, 0);
  ExpectPoints(out, {{-3000, 0}, {0, kRidge}, {0, kRidge}, {3000, 0}});
}

TEST_F(RoofLinesTest, RepeatsFromOverlappingPlanesAreDroppedBelowOneMillimetreAndAHalf) {
  struct Case {
    double dShift;  // where the second gable starts in y
    int nPoints;
  } cases[] = {
      {0, 4},    // the same segments twice: one set is left
      {0.5, 4},  // within 0.9 of each other in x: still repeats
      {2, 8},    // 2 apart: a second set
  };
  for (const Case& c : cases) {
    CRRoofPlane* pOther = AddGable(c.dShift)->pGetParent();
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
    CRTruss* t = Add("C1", 0, 0, CGPoint(300, 0), CGPoint(300, 6000));
    CGPointArray out;
    vGetRoofLines(Doc(), *t, CGPoint(300, 0), CGPoint(300, 6000), true, out, 0);
    EXPECT_EQ(out.GetSize(), c.nPoints) << c.dShift;
    pOther->vRemove(&Doc());
    delete pOther;
  }
}

TEST_F(RoofLinesTest, WithoutARoofLineAFreeEndMovesToTheTrussEnd) {
  // The truss ends 500 inside the roof at each side; its start offset of 200
  // lies before end 0.
  CRTruss* t = Add("C1", 0, 0, CGPoint(5000, 500), CGPoint(5000, 5500));
  t->m_dExtraLength = 200;
  CGPointArray out;
  vGetRoofLines(Doc(), *t, CGPoint(5000, 0), CGPoint(5000, 6000), false, out, 0);
  const double dTan = std::tan(30 * M_PI / 180);
  // The frame starts at y = 300: the roof there is 300 * tan 30 high.
  ExpectPoints(out, {{0, 300 * dTan}, {2700, kRidge}, {2700, kRidge}, {5200, 500 * dTan}});
}

TEST(MostParallelSurface, TheSmallestDeviationEitherWayTheFirstOfEqualOnes) {
  CVogDoc doc;
  CRTruss t(&doc, CRTrussKind(0, 0));
  struct Case {
    double dTruss;
    std::vector<double> bases;  // base-line directions; NAN: a base line that is a point
    int nExpected;
  } cases[] = {
      {10, {100, 185, 20}, 1},  // 90, 5 and 10 away
      {0, {NAN, 180}, 0},       // a point runs at 0; 180 runs along too: the first
      {0, {180, NAN}, 0},       // the same the other way round
      {350, {10, 165}, 1},      // 20 away across 0, and 5 away the other way round
      {90, {}, -1},
  };
  for (const Case& c : cases) {
    t.m_pntEnd[0] = CGPoint(0, 0);
    t.m_pntEnd[1] = CGPoint(1000 * std::cos(c.dTruss * M_PI / 180), 1000 * std::sin(c.dTruss * M_PI / 180));
    std::vector<std::unique_ptr<CRRoofSurface>> owned;
    std::vector<CRRoofSurface*> surfaces;
    for (double d : c.bases) {
      owned.push_back(std::make_unique<CRRoofSurface>());
      const double r = std::isnan(d) ? 0 : 1000;
      owned.back()->vSetBaseStart(CGPoint(50, 50), nullptr);
      owned.back()->vSetBaseEnd(CGPoint(50 + r * std::cos(d * M_PI / 180), 50 + r * std::sin(d * M_PI / 180)), nullptr);
      surfaces.push_back(owned.back().get());
    }
    const CRRoofSurface* pGot = pGetMostParallelSurface(t, surfaces);
    EXPECT_EQ(pGot, c.nExpected < 0 ? nullptr : surfaces[static_cast<size_t>(c.nExpected)]) << c.dTruss;
  }
}

TEST_F(RoofLinesTest, RoofHeightAtTheOuterPointOfEachEnd) {
  // Along the roof 1000 up the south slope: the roof stands 1000 * tan 30 over it.
  CRTruss* t = Add("L1", 0, 0, CGPoint(1000, 1000), CGPoint(5000, 1000));
  for (int e = 0; e < 2; ++e) {
    CGPoint m;
    double z = -1;
    vGetRoofHeightAtEnd(Doc(), *t, e, m, z);
    EXPECT_NEAR(m.x, e == 0 ? 1000 : 5000, 1e-6);
    EXPECT_NEAR(m.y, 1000, 1e-6);
    EXPECT_NEAR(z, 1000 * std::tan(30 * M_PI / 180), 1e-6);
  }
  // No roof anywhere near: 0.
  CRTruss* pAway = Add("A1", 0, 0, CGPoint(30000, 1000), CGPoint(34000, 1000));
  CGPoint m;
  double z = -1;
  vGetRoofHeightAtEnd(Doc(), *pAway, 1, m, z);
  EXPECT_EQ(z, 0);
}

TEST_F(RoofLinesTest, TheSurfaceAboveATrussRunsAlongItOverItsMiddle) {
  EXPECT_EQ(pGetRoofSurface(&Doc(), *Add("S1", 0, 0, CGPoint(1000, 1000), CGPoint(5000, 1000))), m_pSouth);
  // Pointing the other way along the north surface.
  EXPECT_EQ(pGetRoofSurface(&Doc(), *Add("N1", 0, 0, CGPoint(5000, 5000), CGPoint(1000, 5000))), m_pNorth);
  // On the ridge both run along it at the same height: the earlier one.
  EXPECT_EQ(pGetRoofSurface(&Doc(), *Add("R1", 0, 0, CGPoint(1000, 3000), CGPoint(5000, 3000))), m_pSouth);
  // Across the slope no base line runs along the truss; none outside the roof.
  EXPECT_EQ(pGetRoofSurface(&Doc(), *Add("C1", 0, 0, CGPoint(5000, 1000), CGPoint(5000, 2000))), nullptr);
  EXPECT_EQ(pGetRoofSurface(nullptr, *Add("A1", 0, 0, CGPoint(30000, 1000), CGPoint(34000, 1000))), nullptr)
      << "the current document";
}

TEST_F(RoofLinesTest, AnOnTopTrussFallsBackToTheSurfaceOfItsSlopingRoofLine) {
  CRTruss* t = Add("O1", 0, 4, CGPoint(0, 1000), CGPoint(0, 2000));
  EXPECT_EQ(pGetRoofSurface(&Doc(), *t), nullptr) << "across the slope, no link";
  // Linked to the gable edge of the south surface, which rises to the ridge.
  CRRoofSurfaceLine* pGable = Line(m_pSouth, CGPoint(0, 0), CGPoint(0, 3000));
  ASSERT_NE(pGable, nullptr);
  t->m_pLink[0] = pGable;
  t->m_nLinkType[0] = 100;
  EXPECT_EQ(pGetRoofSurface(&Doc(), *t), m_pSouth);
  // A level eaves line is passed over.
  CRRoofSurfaceLine* pEaves = Line(m_pSouth, CGPoint(0, 0), CGPoint(12000, 0));
  ASSERT_NE(pEaves, nullptr);
  t->m_pLink[0] = pEaves;
  EXPECT_EQ(pGetRoofSurface(&Doc(), *t), nullptr);
  t->m_pLink[0] = nullptr;
  t->m_nLinkType[0] = 0;
}

}  // namespace roof_lines_test
