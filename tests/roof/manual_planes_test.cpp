// A combined plane split into manual planes: one plane per surface, with the
// surface's outline as its limit lines, its heights and values, and the old
// plane gone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof_fixtures.h"

namespace {

using rooftest::Roof;

TEST(ManualPlanes, AHipRoofBecomesFourPlanesOfOneSurfaceEach) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kHip);
  CRRoofPlaneAr& planes = *doc.pGetRoofPlaneAr();
  planes.vRecutSurfaces();
  CRRoofPlane* pOld = planes.pGetAt(0);
  pOld->pGetSurface(0)->m_dTextHeight = 321;
  // Points on each face and their heights before the split.
  const CGPoint probes[4] = {{5000, 1000}, {9000, 4000}, {5000, 7000}, {1000, 4000}};
  double before[4];
  for (int i = 0; i < 4; ++i) {
    CGPoint p = probes[i];
    ASSERT_TRUE(pOld->bHeightAt(p, before[i]));
  }
  CObArray sel;
  sel.Add(pOld->pGetSurface(0));
  vSplitSurfacePlanes(doc, sel);
  ASSERT_EQ(planes.GetSize(), 4);
  bool bTextHeightKept = false;
  for (int k = 0; k < planes.GetSize(); ++k) {
    CRRoofPlane* p = planes.pGetAt(k);
    EXPECT_FALSE(p->bIsCombined());
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    const int nLines = p->nGetLineCount();
    EXPECT_TRUE(nLines == 3 || nLines == 4) << "a hip end or a side face";
    if (p->pGetSurface(0)->m_dTextHeight == 321) bTextHeightKept = true;
  }
  EXPECT_TRUE(bTextHeightKept);
  // Each face keeps its heights: every probe lies on one plane at its old height.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    int nFound = 0;
    for (int k = 0; k < planes.GetSize(); ++k) {
      double h = 0;
      CGPoint p = probes[i];
      if (!planes.pGetAt(k)->bHeightAt(p, h)) continue;
      ++nFound;
      EXPECT_NEAR(h, before[i], 1e-3);
    }
    EXPECT_EQ(nFound, 1);
  }
}

TEST(ManualPlanes, AManualPlaneIsNotSplitAgain) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kGable);
  CRRoofPlaneAr& planes = *doc.pGetRoofPlaneAr();
  planes.vRecutSurfaces();
  CObArray list;
  CRRoofPlane* p = planes.pGetAt(0);
  p->vSetManual();
  vSplitIntoManualPlanes(*p, list);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(planes.GetSize(), 1);
}

// A manual plane of the project over the rectangle, one surface on its first
// side at the slope from the base height; in the project's list with bAdd.
CRRoofPlane* ManualPlane(CVogDoc& doc, double x0, double x1, double dSlope, double dHeight, bool bAdd) {
  auto* p = new CRRoofPlane(&doc);
  const CGPoint c[4] = {{x0, 0}, {x1, 0}, {x1, 6000}, {x0, 6000}};
  for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  p->vSetManual();
  CRRoofSurface* s = p->pAddSurfaceAt(c[0]);
  s->vSetBaseEnd(c[1], p->pGetLineAt(0));
  s->vSetPlaneAngle(dSlope);
  s->vSetBaseHeight(0, dHeight);
  s->vSetBaseHeight(1, dHeight);
  s->vBuildFromPlane();
  if (bAdd) p->vAdd(&doc);
  return p;
}

TEST(ManualPlanes, ANewPlaneTakesSlopeAndHeightFromTheManualPlaneItTouches) {
  CVogDoc doc;
  // On its own a new plane proposes its own slope and start height.
  std::unique_ptr<CRRoofPlane> alone(ManualPlane(doc, 6000, 12000, 30, 2500, false));
  double dSlope = 0, dHeight = 0;
  ASSERT_TRUE(alone->bProposeSlope(dSlope, dHeight));
  EXPECT_DOUBLE_EQ(dSlope, 30);
  EXPECT_DOUBLE_EQ(dHeight, 2500);
  EXPECT_FALSE(CRRoofPlane().bProposeSlope(dSlope, dHeight)) << "no surface";
  // Beside a plane at 45 degrees from 1000 whose sloped east side it shares,
  // the new plane continues it.
  ManualPlane(doc, 0, 6000, 45, 1000, true);
  std::unique_ptr<CRRoofPlane> beside(ManualPlane(doc, 6000, 12000, 30, 2500, false));
  ASSERT_TRUE(beside->bProposeSlope(dSlope, dHeight));
  EXPECT_NEAR(dSlope, 45, 1e-9);
  EXPECT_NEAR(dHeight, 1000, 1e-6);
  // The height at a point 3 m up its own 30-degree slope, from the shared eaves corner.
  ASSERT_TRUE(beside->bProposeHeight(dHeight, CGPoint(9000, 3000)));
  EXPECT_NEAR(dHeight, 1000 + std::tan(30 * dPI / 180) * 3000, 1e-6);
}

}  // namespace
