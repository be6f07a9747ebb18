// Measure points of a truss inside a rectangle, for the dimension-line commands.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/mpoint.h"
#include "geometry/rect.h"
#include "truss/truss.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

class MeasurePointsTest : public TrussTest {
 protected:
  MeasurePointsTest() {
    t = Add(0, 0, "M1");
    t->m_dPlyThickness = 100;
    t->vSetPlies(2, false);
  }
  // The points of the measure points made for the rectangle, which are deleted again.
  std::vector<CGPoint> Points(const CGRect& rect, int nMode) {
    CObArray out;
    t->vGetMeasurePoints(rect, nMode, out);
    std::vector<CGPoint> pnts;
    for (CObject* p : out) {
      std::unique_ptr<CRMPoint> pPoint(static_cast<CRMPoint*>(p));
      CGPoint pnt(-1, -1);
      pPoint->vGetPnt(pnt);
      pnts.push_back(pnt);
    }
    return pnts;
  }
  CRTruss* t = nullptr;
};

TEST_F(MeasurePointsTest, PlyEndsOrSideEndsInsideTheRectangle) {
  const CGRect aroundEnd0(CGPoint(-500, -500), CGPoint(500, 500));
  // Mode 1: the centre-line ends of both plies at end 0, ply 0 first.
  std::vector<CGPoint> pnts = Points(aroundEnd0, 1);
  ASSERT_EQ(pnts.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    const CGPoint expected = t->pntGetSideEnd(j, 0, 1);
    EXPECT_NEAR(pnts[j].x, expected.x, 1e-9) << j;
    EXPECT_NEAR(pnts[j].y, expected.y, 1e-9) << j;
  }
  EXPECT_NE(pnts[0].y, pnts[1].y);
  // Other modes: the end at the side position of the mode, when a reference finds it.
  for (int nMode : {0, 2}) {
    pnts = Points(aroundEnd0, nMode);
    ASSERT_EQ(pnts.size(), 1u) << nMode;
    const CGPoint expected = t->pntGetSideEnd(-1, 0, nMode);
    EXPECT_NEAR(pnts[0].x, expected.x, 1e-9) << nMode;
    EXPECT_NEAR(pnts[0].y, expected.y, 1e-9) << nMode;
  }
  // Both ends in a rectangle over the whole truss; none in one beside it.
  EXPECT_EQ(Points(CGRect(CGPoint(-500, -500), CGPoint(6500, 500)), 1).size(), 4u);
  EXPECT_TRUE(Points(CGRect(CGPoint(1000, -500), CGPoint(5000, 500)), 1).empty());
  // Deleted measure points leave no reference on the truss.
  EXPECT_EQ(t->m_aRefs.GetSize(), 0);
}

}  // namespace
}  // namespace trusstest
