// What an opening answers about its trim rectangle: the rectangle itself
// along the eaves (or along its own first side off the roof), whether a
// truss lies along one of its edges and half its length along the trusses,
// and whether it lies between two lines (an infill section's) so that it
// stops trimming.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

// A face rising northwards from eaves along y = 0, 12 x 6 m.
struct CFace {
  CFace() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CROpening* Add(double x, double y, double dAngle) {
    auto* p = new CROpening(&doc, CGPoint(x, y), dAngle);
    p->m_dWidth = 900;
    p->m_dLength = 1000;
    p->vBuildOutline();
    p->vAdd(&doc);
    return p;
  }
  CRTruss* Truss(double x) {
    auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = CGPoint(x, 0);
    t->m_pntEnd[1] = CGPoint(x, 6000);
    doc.pGetTrussAr()->Add(t);
    return t;
  }
  CVogDoc doc;
};

void ExpectCorners(const CGPointArray& rect, std::initializer_list<CGPoint> want, const char* pszWhat) {
  ASSERT_EQ(rect.GetSize(), static_cast<int>(want.size())) << pszWhat;
  int i = 0;
  for (const CGPoint& w : want) {
    EXPECT_NEAR(rect[i].x, w.x, 1e-6) << pszWhat << ", corner " << i;
    EXPECT_NEAR(rect[i].y, w.y, 1e-6) << pszWhat << ", corner " << i;
    ++i;
  }
}

TEST(OpeningTrimRectTest, AlongTheEavesOnTheRoofAndAlongItsFirstSideOffIt) {
  CFace face;
  CGPointArray rect;
  // Turned by 90 degrees on the roof: the rectangle still runs along the eaves.
  face.Add(3000, 2000, 90)->vGetTrimRect(&face.doc, rect);
  ExpectCorners(rect, {{2000, 2000}, {3000, 2000}, {3000, 2900}, {2000, 2900}}, "turned, on the roof");
  // Off the roof, turned by 90 degrees: along its own first side (up y).
  face.Add(20000, 2000, 90)->vGetTrimRect(&face.doc, rect);
  ExpectCorners(rect, {{20000, 2000}, {20000, 2900}, {19000, 2900}, {19000, 2000}}, "turned, off the roof");
  // No document to look in: no rectangle.
  face.Add(3000, 2000, 0)->vGetTrimRect(nullptr, rect);
  EXPECT_EQ(rect.GetSize(), 0);
}

TEST(OpeningTrimRectTest, ATrussAlongAnEdgeGivesHalfTheLengthAlongTheTrusses) {
  CFace face;
  CROpening* p = face.Add(2850, 2000, 0);  // 2850 to 3750 along the eaves, 2000 to 3000 up
  struct Case {
    const char* pszWhat;
    double x;
    bool bAlong;
  };
  const Case cases[] = {
      {"on the left edge", 2850, true},
      {"on the right edge", 3750, true},
      {"through the opening", 3000, false},
      {"beside it", 2400, false},
  };
  for (const Case& c : cases) {
    CRTruss* t = face.Truss(c.x);
    EXPECT_EQ(p->bTrussAlongEdge(&face.doc, t), c.bAlong) << c.pszWhat;
    double dHalf = -1;
    EXPECT_EQ(p->bGetTrimHalfLength(&face.doc, t, dHalf), c.bAlong) << c.pszWhat;
    if (c.bAlong) EXPECT_NEAR(dHalf, 500, 1e-6) << c.pszWhat;
  }
  EXPECT_FALSE(p->bTrussAlongEdge(&face.doc, nullptr));
}

TEST(OpeningTrimRectTest, AnOpeningBetweenTwoLinesStopsTrimming) {
  const auto vertical = [](double x, double y0, double y1) { return CGLine(CGPoint(x, y0), CGPoint(x, y1)); };
  struct Case {
    const char* pszWhat;
    CGLine a, b;
    bool bNoTrim;
  };
  const Case cases[] = {
      {"between two trusses either side", vertical(2400, 0, 6000), vertical(4200, 6000, 0), true},
      {"one line crosses it", vertical(3000, 0, 6000), vertical(4200, 0, 6000), false},
      {"the lines end before its far side", vertical(2400, 0, 2500), vertical(4200, 0, 2500), false},
  };
  for (const Case& c : cases) {
    CFace face;
    CROpening* p = face.Add(2850, 2000, 0);
    p->vSetNoTrimIfBetween(c.a, c.b);
    EXPECT_EQ(!p->bTrimsTrusses(), c.bNoTrim) << c.pszWhat;
  }
  CROpening empty;
  empty.m_aOutline.RemoveAll();
  empty.vSetNoTrimIfBetween(vertical(2400, 0, 6000), vertical(4200, 0, 6000));
  EXPECT_TRUE(empty.bTrimsTrusses()) << "no corners: between nothing";
}

}  // namespace
