// A combined plane split into manual planes: one plane per surface, with the
// surface's outline as its limit lines, its heights and values, and the old
// plane gone.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof_fixtures.h"

namespace {

using rooftest::Roof;

TEST(ManualPlanes, AHipRoofBecomesFourPlanesOfOneSurfaceEach) {
  CVogDoc doc;
  const CRCurrentDocScope scope(&doc);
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
  const CRCurrentDocScope scope(&doc);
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

}  // namespace
