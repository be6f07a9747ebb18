/*
 * Checks how the plan extents of listed objects are combined, and how dimension lines bound to
 * listed objects are gathered. The box objects feed chosen rectangles to the extent functions
 * through their override, while a service installed halfway through the last test decides which
 * lines are bound. The lists are filled with addresses of objects on the test's stack, so those
 * objects are declared first.
 */
#include "model/extents.h"

#include <gtest/gtest.h>

#include "model/model_services.h"
#include "model/obarray.h"
#include "object_test_helpers.h"

namespace {

using objtest::CTestObj;
using objtest::CTestProject;

// An object whose plan extent is a given rectangle, or none.
class CBoxObj : public CTestObj {
 public:
  CBoxObj() = default;
  CBoxObj(double x0, double y0, double x1, double y1) : m_bHasExtent(true), m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1) {}
  // Without an extent nothing is added. Adding the zero defaults instead would pull the origin
  // into the common range.
  void vGetExtent(CGExtent& e) const override {
    if (!m_bHasExtent) return;
    e.m_X.vAdd(m_x0);
    e.m_X.vAdd(m_x1);
    e.m_Y.vAdd(m_y0);
    e.m_Y.vAdd(m_y1);
  }
  bool m_bHasExtent = false;
  double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
};

TEST(ExtentsTest, NearestCornerAndTheCommonRange) {
  CBoxObj none;
  CBoxObj a(0, 0, 10, 10);
  CBoxObj b(100, -5, 120, 40);
  CRObAr objects;
  // The object without an extent comes first, so the range has to start from the second one.
  objects.Add(&none);
  objects.Add(&a);
  objects.Add(&b);

  CGPoint nearest;
  double dist = -1, minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The point lies 1 left of and 1 below the corner (100, -5) of b, hence the distance of root 2.
  // The range spans both boxes: x from 0 to 120, y from -5 to 40.
  ASSERT_TRUE(bGetNearestExtentCorner(objects, CGPoint(99, -6, 0), &nearest, &dist, &minX, &minY, &maxX, &maxY));
  EXPECT_EQ(nearest.x, 100);
  EXPECT_EQ(nearest.y, -5);
  EXPECT_NEAR(dist, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(minY, -5);
  EXPECT_EQ(maxX, 120);
  EXPECT_EQ(maxY, 40);

  CGMinMax xs, ys;
  ASSERT_TRUE(bGetCommonExtent(objects, xs, ys));
  EXPECT_EQ(xs.m_Min.m_Value, 0);
  EXPECT_EQ(ys.m_Max.m_Value, 40);
}

TEST(ExtentsTest, ObjectsWithoutExtentsLeaveTheOutputsAlone) {
  CBoxObj none;
  CRObAr objects;
  objects.Add(&none);
  CGPoint nearest(7, 7, 7);
  double dist = 3, minX = 4;
  // The last three outputs are left out, which the function allows. The others hold marker values
  // that must survive a false result.
  EXPECT_FALSE(bGetNearestExtentCorner(objects, CGPoint(), &nearest, &dist, &minX));
  EXPECT_EQ(nearest.x, 7);
  EXPECT_EQ(dist, 3);
  EXPECT_EQ(minX, 4);
  CGMinMax xs, ys;
  EXPECT_FALSE(bGetCommonExtent(CRObAr(), xs, ys));
}

TEST(ExtentsTest, BoundDimensionLinesAreCollectedOnce) {
  CTestProject project;
  CTestObj wall, bound, loose, already;
  project.rArray(ERDocArray::mlines).Add(&bound);
  project.rArray(ERDocArray::mlines).Add(&loose);
  project.rArray(ERDocArray::mlines).Add(&already);
  CRObAr set, target;
  set.Add(&wall);
  target.Add(&already);

  EXPECT_EQ(nCollectBoundMLines(project.m_doc, set, target), 0) << "without the dimension-line class nothing is bound";
  // A local class cannot use the automatic variables of the function around it, so the address
  // goes through a static.
  static const CRObject* s_pLoose = &loose;
  class CBoundUnlessLoose : public CRModelAnnotationServices {
   public:
    void vGetArcPoint(const CRIDArc&, CGPoint&) override {}
    void vGetRectangleCorner(const CRIDRectangle&, CGPoint&) override {}
    // Says yes for already too, so the count of 1 below shows that a line present in target is
    // neither added nor counted again.
    bool bMLineBoundTo(const CRObject* p, const CRObAr&) override { return p != s_pLoose; }
  } annotation;
  const TRServiceScope<CRModelAnnotationServices> scope(&annotation);
  EXPECT_EQ(nCollectBoundMLines(project.m_doc, set, target), 1);
  ASSERT_EQ(target.GetSize(), 2);
  // New lines go behind those that target held before.
  EXPECT_EQ(target[1], &bound);
}

}  // namespace
