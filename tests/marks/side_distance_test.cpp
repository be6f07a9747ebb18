// Side distances and the load-transfer positions of a design: girders of
// kind (0, 3) that run out free take their overall length, so girders of one
// design with different lengths hand on their load at different positions.
#include "marks/side_distance.h"

#include <algorithm>
#include <vector>

#include "marks_fixture.h"
#include "truss/chord.h"
#include "truss/support_result.h"

namespace {

using markstest::MarksTest;

class SideDistanceTest : public MarksTest {
 protected:
  CRTruss* Girder(double dLength) {
    CRTruss* t = Add("G1", 0, 3, CGPoint(0, m_dY), CGPoint(dLength, m_dY));
    t->vSetDesignName("G1");
    m_dY += 2000;
    return t;
  }
  double m_dY = 0;
};

TEST_F(SideDistanceTest, OnlyHipsJacksAndGirdersUnderTheirSettingsHaveOne) {
  CRTruss* g = Girder(6000);
  CRTruss* c = Add("C1", 0, 0, CGPoint(0, -5000), CGPoint(6000, -5000));
  CRTruss* h = Add("H1", 0, 1, CGPoint(0, -9000), CGPoint(6000, -9000));
  double d = 0;
  Doc().vSetCommonShort(55, 0);
  Doc().vSetCommonShort(25, 0);
  EXPECT_FALSE(bGetSideDistance(Doc(), *g, 1, d)) << "girders need setting 55";
  EXPECT_FALSE(bGetSideDistance(Doc(), *c, 1, d)) << "common trusses never";
  EXPECT_FALSE(bGetSideDistance(Doc(), *h, 1, d)) << "hips need setting 25 at 2 or 3";
  Doc().vSetCommonShort(55, 1);
  ASSERT_TRUE(bGetSideDistance(Doc(), *g, 1, d));
  EXPECT_DOUBLE_EQ(d, g->dGetOverallLength()) << "a girder running out free";
  Doc().vSetCommonShort(25, 2);
  EXPECT_FALSE(bGetSideDistance(Doc(), *h, 1, d)) << "no hip carries its other side";
}

TEST_F(SideDistanceTest, GirdersOfOneDesignHandOnLoadAtTheirDifferentLengths) {
  Doc().vSetCommonShort(55, 1);
  CRTruss* a = Girder(6000);
  CRTruss* b = Girder(6000.05);  // within 0.1: the same position
  CRTruss* c = Girder(5000);
  std::vector<double> positions;
  std::vector<double> others;
  vGetLoadTransferPositions(Doc(), *a, Trusses(), positions, others);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_DOUBLE_EQ(positions[0], a->dGetOverallLength()) << "falling";
  EXPECT_DOUBLE_EQ(positions[1], c->dGetOverallLength());
  EXPECT_TRUE(others.empty()) << "only hips have a second side";
  (void)b;
  // A load handed on 5020 before the girder's outer end 1 lies at the second position.
  const CGPoint end1 = c->pntGetEnd(1);
  EXPECT_EQ(nGetSideDistanceIndex(Doc(), *c, Trusses(), CGPoint(end1.x - 5020, end1.y)), 1);
  EXPECT_EQ(nGetSideDistanceIndex(Doc(), *c, Trusses(), CGPoint(end1.x - 200, end1.y)), 0);
  // Another design name: none of these positions.
  c->vSetDesignName("G2");
  positions.clear();
  vGetLoadTransferPositions(Doc(), *c, Trusses(), positions, others);
  ASSERT_EQ(positions.size(), 1u);
}

// The truss itself answers with the distance the marks measure: supports on
// neighbouring trusses move to it and the members of the two sides stop at it.
TEST_F(SideDistanceTest, TheTrussTakesItsSideDistanceForSupportsAndMembers) {
  Doc().vSetCommonShort(55, 1);
  CRTruss* g = Girder(6000);
  const double L = g->dGetOverallLength();
  double d = 0;
  ASSERT_TRUE(g->bGetSideDistance(&Doc(), 1, d));
  EXPECT_DOUBLE_EQ(d, L);
  struct Case {
    int n55, nKind;
    double dStored, dExpected;
  } cases[] = {
      {1, 4, L + 500, L},                                  // beyond the distance: back to it
      {1, 5, L + 500, L},       {1, 4, L - 500, L - 500},  // within it: stays
      {1, 1, L + 500, L + 500},                            // a wall bearing keeps its place
      {0, 4, L + 500, L + 500},                            // without the girders' setting
  };
  for (const Case& c : cases) {
    Doc().vSetCommonShort(55, c.n55);
    CRSupportResult s;
    s.m_nType = c.nKind;
    s.m_pntPos = CGPoint(c.dStored, 0, 0);
    EXPECT_DOUBLE_EQ(g->dGetSupportPosition(&Doc(), s), c.dExpected) << c.n55 << " " << c.nKind << " " << c.dStored;
  }
  Doc().vSetCommonShort(55, 1);
  for (const int nType : {1, 2}) {
    CRChord chord;
    ASSERT_TRUE(chord.bSetLines(1, CString::Formatted("45,4,0,0,%f,0,%f,200,0,200,0,%d,1", L + 1000, L + 1000, nType),
                                "", false, ""));
    chord.vTrim(*g, nullptr);
    double xMin = 1e9;
    double xMax = -1e9;
    for (int i = 0; i < chord.m_polyShape.nGetCount(); ++i) {
      xMin = std::min(xMin, chord.m_polyShape.pntGetAt(i).x);
      xMax = std::max(xMax, chord.m_polyShape.pntGetAt(i).x);
    }
    EXPECT_DOUBLE_EQ(xMin, nType == 1 ? 0 : L + 1) << nType;
    EXPECT_DOUBLE_EQ(xMax, nType == 1 ? L - 1 : L + 1000) << nType;
  }
}

}  // namespace
