// A roof surface picked on its own moves, turns and copies as an object:
// the move goes to the limit lines that bound it (all of them on a manual
// plane, the base line alone on a combined one), and a copy is a copy of its
// whole plane unless the plane is copied anyway.
#include <gtest/gtest.h>

#include <memory>

#include "roof/limit_line.h"
#include "roof_fixtures.h"

namespace surface_as_object_test {

using rooftest::AddRect;
using rooftest::AddSurface;

// The plane's limit lines as (start, end) in plan, in the area's order.
std::vector<std::pair<CGPoint, CGPoint>> Lines(const CRRoofPlane& p) {
  std::vector<std::pair<CGPoint, CGPoint>> out;
  for (int k = 0; k < p.nGetLineCount(); ++k) out.emplace_back(p.pGetLineAt(k)->m_Pnt1, p.pGetLineAt(k)->m_Pnt2);
  return out;
}

void ExpectLines(const CRRoofPlane& p, const std::vector<std::pair<CGPoint, CGPoint>>& expected) {
  const auto got = Lines(p);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    EXPECT_TRUE(got[i].first.bSame2D(expected[i].first)) << got[i].first.x << "," << got[i].first.y;
    EXPECT_TRUE(got[i].second.bSame2D(expected[i].second)) << got[i].second.x << "," << got[i].second.y;
  }
}

TEST(SurfaceAsObject, AManualPlanesSurfaceMovesWithAllItsLines) {
  CVogDoc doc;
  CRRoofPlane* p = AddRect(doc);
  CRRoofSurface* s = AddSurface(p, 0, 45.0);
  p->vSetManual();
  s->vUpdate();
  s->vBeginMove();
  s->vMove(1000, 500);
  s->vEndMove();
  ExpectLines(*p, {{{1000, 500}, {11000, 500}},
                   {{11000, 500}, {11000, 8500}},
                   {{11000, 8500}, {1000, 8500}},
                   {{1000, 8500}, {1000, 500}}});
  CGPoint start;
  s->vGetBaseStart(start);
  EXPECT_TRUE(start.bSame2D(CGPoint(1000, 500))) << "the surface follows its lines";
}

TEST(SurfaceAsObject, ACombinedPlanesSurfaceMovesItsBaseLineOnly) {
  CVogDoc doc;
  CRRoofPlane* p = AddRect(doc);
  CRRoofSurface* s = AddSurface(p, 0, 45.0);
  AddSurface(p, 2, 45.0);
  ASSERT_TRUE(p->bIsCombined());
  s->vUpdate();
  s->vBeginMove();
  s->vMoveDir(270.0, 500.0);
  s->vEndMove();
  // The eaves at y 0 go to y -500; the gable ends stretch to meet it; the
  // far eaves stay.
  ExpectLines(
      *p,
      {{{0, -500}, {10000, -500}}, {{10000, -500}, {10000, 8000}}, {{10000, 8000}, {0, 8000}}, {{0, 8000}, {0, -500}}});
}

TEST(SurfaceAsObject, AManualSurfaceTurnsAboutTheCentre) {
  CVogDoc doc;
  CRRoofPlane* p = AddRect(doc);
  CRRoofSurface* s = AddSurface(p, 0, 45.0);
  p->vSetManual();
  s->vUpdate();
  s->vBeginRotate();
  s->vRotate(CGPoint(0, 0), 90.0);
  s->vEndRotate();
  ExpectLines(*p,
              {{{0, 0}, {0, 10000}}, {{0, 10000}, {-8000, 10000}}, {{-8000, 10000}, {-8000, 0}}, {{-8000, 0}, {0, 0}}});
}

TEST(SurfaceAsObject, ACopyOfASurfaceIsACopyOfItsPlane) {
  CVogDoc doc;
  CRRoofPlane* p = AddRect(doc);
  CRRoofSurface* s0 = AddSurface(p, 0, 45.0);
  CRRoofSurface* s1 = AddSurface(p, 2, 45.0);
  {
    // Both surfaces picked: the first brings the plane, the second nothing.
    CObArray copied;
    copied.Add(s0);
    copied.Add(s1);
    CObArray olds, news;
    std::unique_ptr<CRObject> first(s0->pCopy(&copied, &olds, &news));
    std::unique_ptr<CRObject> second(s1->pCopy(&copied, &olds, &news));
    auto* plane = dynamic_cast<CRRoofPlane*>(first.get());
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->nGetSurfaceCount(), 2);
    ExpectLines(*plane, Lines(*p));
    EXPECT_EQ(copied[0], p) << "the plane took the surface's place";
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(copied[1], nullptr);
  }
  {
    // The plane picked too: the surface leaves the copying to it.
    CObArray copied;
    copied.Add(s0);
    copied.Add(p);
    CObArray olds, news;
    EXPECT_EQ(s0->pCopy(&copied, &olds, &news), nullptr);
    EXPECT_EQ(copied[0], nullptr);
    EXPECT_EQ(copied[1], p);
  }
}

}  // namespace surface_as_object_test
