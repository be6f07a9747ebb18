// Side distances and the load-transfer positions of a design: girders of
// kind (0, 3) that run out free take their overall length, so girders of one
// design with different lengths hand on their load at different positions.
#include "marks/side_distance.h"

#include <vector>

#include "marks_fixture.h"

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

}  // namespace
