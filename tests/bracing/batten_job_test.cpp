// Battens laid over a roof surface as the bracing run lays them: the truss
// that lies most inside the surface gives the batten lines, the battens run
// across the surface at their places up the slope, raised by half their
// thickness across the slope. Worked by hand on a 12 m by 6 m roof with one
// 30 degree surface rising from y = 0, through the program's own services.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bracing/battens.h"
#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "platform/resources.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

const double kBattenTan30 = std::tan(30 * M_PI / 180);
const double kBattenCos30 = std::cos(30 * M_PI / 180);

class BattenJobTest : public ::testing::Test {
 protected:
  BattenJobTest() {
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
  }
  // The 12 m by 6 m roof: one surface rising from y = 0, or with a second
  // rising from y = 6000 to a ridge at y = 3000.
  void vBuildRoof(bool bGable) {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&m_doc);
    m_pSurface = pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    if (bGable) pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  ~BattenJobTest() override {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }

  // A truss up the slope at x from y0 to y1 whose design holds one batten
  // line: slope 30, range 0..10000, first offset 100 (first batten 40 thick,
  // 70 wide), no second spacing, battens 50 thick and 50 wide, end offset 50,
  // and a fixed spacing.
  CRTruss* AddBattenTruss(const char* pszMark, double x, double y0, double y1, double dFixedSpacing) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->iSetMark(pszMark);
    t->vDesignNameFromMark();
    t->m_pntEnd[0] = CGPoint(x, y0);
    t->m_pntEnd[1] = CGPoint(x, y1);
    t->m_dHeight[0] = t->m_dHeight[1] = 0;
    t->m_dPlyThickness = 45;
    t->m_nPlies = 1;
    m_doc.pGetTrussAr()->Add(t);
    m_folder.Write(std::string(pszMark) + ".kbi",
                   "[Bracing]\r\nNoBattens=1\r\nBattenCC_1=0,10000,30,100,40,70,0,50,50,50," +
                       std::to_string(-dFixedSpacing) + "\r\n");
    return t;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRRoofSurface* m_pSurface = nullptr;
};

TEST_F(BattenJobTest, TheTrussMostInsideTheSurfaceGivesTheBattensRaisedByHalfTheirThickness) {
  vBuildRoof(false);
  ASSERT_NE(m_pSurface, nullptr);
  // Outside the roof; half inside (3000); wholly inside (6000): the last one
  // gives the lines, whatever the order.
  AddBattenTruss("B1", -500, 0, 6000, 700);
  AddBattenTruss("B2", 3000, -3000, 3000, 1500);
  AddBattenTruss("B3", 6000, 0, 6000, 1000);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vBattenRoofSurfaces(&m_doc, trusses, 0);

  // Up the span of 6000 less the end offset (50), the width (50) and 1: the
  // first at 100, then every 1000 while below 5899.
  const std::vector<double> ys = {100, 1100, 2100, 3100, 4100, 5100};
  ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), static_cast<int>(ys.size()));
  for (size_t i = 0; i < ys.size(); ++i) {
    SCOPED_TRACE(ys[i]);
    const CRBrace* b = m_doc.pGetBraceAr()->GetAt(static_cast<int>(i));
    EXPECT_EQ(b->m_nType, 11);
    const double dThickness = i == 0 ? 40 : 50;
    const double dWidth = i == 0 ? 70 : 50;
    const double z = ys[i] * kBattenTan30 + dThickness * 0.5 / kBattenCos30;
    // Across the whole surface at that place up the slope, drawn along the
    // surface's base line turned back (from x 12000 to 0); turned by 90 that
    // is not the battens' direction (up the slope), so the plane angle is
    // the slope itself.
    EXPECT_NEAR(b->m_pntStart.x, 12000, 1e-6);
    EXPECT_NEAR(b->m_pntEnd.x, 0, 1e-6);
    for (const CGPoint& p : {b->m_pntStart, b->m_pntEnd}) {
      EXPECT_NEAR(p.y, ys[i], 1e-6);
      EXPECT_NEAR(p.z, z, 1e-6);
    }
    EXPECT_DOUBLE_EQ(b->m_dThickness, dThickness);
    EXPECT_DOUBLE_EQ(b->m_dWidth, dWidth);
    EXPECT_DOUBLE_EQ(b->m_dPlaneAngle, 30);
  }
}

// A group of parallel trusses stands in descending order of the trusses'
// places in the list (the one that opened it last), and of two trusses wholly
// inside the surface the first of the group gives the lines: here the later
// one (spacing 700), not the one before it (1000) nor the one half inside.
TEST_F(BattenJobTest, OfTrussesEquallyInsideTheFirstOfTheGroupGivesTheBattens) {
  vBuildRoof(false);
  ASSERT_NE(m_pSurface, nullptr);
  AddBattenTruss("B3", 6000, 0, 6000, 1000);
  AddBattenTruss("B4", 9000, 0, 6000, 700);
  AddBattenTruss("B2", 3000, -3000, 3000, 1500);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vBattenRoofSurfaces(&m_doc, trusses, 0);
  // Every 700 from 100 while below 5899.
  const std::vector<double> ys = {100, 800, 1500, 2200, 2900, 3600, 4300, 5000, 5700};
  ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), static_cast<int>(ys.size()));
  for (size_t i = 0; i < ys.size(); ++i) {
    const CRBrace* b = m_doc.pGetBraceAr()->GetAt(static_cast<int>(i));
    EXPECT_NEAR(b->m_pntStart.y, ys[i], 1e-6) << i;
    EXPECT_NEAR(b->m_pntEnd.y, ys[i], 1e-6) << i;
  }
}

TEST_F(BattenJobTest, ASurfaceWithNoTrussInsideGetsNoBattens) {
  vBuildRoof(false);
  ASSERT_NE(m_pSurface, nullptr);
  // 99 of the truss's line lies inside the roof: not enough to choose it.
  AddBattenTruss("B1", 6000, -3000, 99, 1000);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vBattenRoofSurfaces(&m_doc, trusses, 0);
  EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);
}

// Over a gable both surfaces take their battens from the truss most inside
// each; up the far surface the places run from its eaves at y = 6000 towards
// the ridge, against the truss's own direction: 100, 1100 and 2100 up each
// span of 3000 (less 50, 50 and 1).
TEST_F(BattenJobTest, BothSurfacesOfAGableAreBattenedFromTheirEaves) {
  vBuildRoof(true);
  AddBattenTruss("B1", -500, 0, 6000, 700);
  AddBattenTruss("B2", 3000, -3000, 2000, 1500);
  AddBattenTruss("B3", 6000, 0, 6000, 1000);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vBattenRoofSurfaces(&m_doc, trusses, 0);
  const struct {
    double y;
    double dUp;  // distance up the slope from the eaves
    double dThickness;
    double dStartX;
  } expected[] = {
      {100, 100, 40, 12000}, {1100, 1100, 50, 12000}, {2100, 2100, 50, 12000},
      {5900, 100, 40, 0},    {4900, 1100, 50, 0},     {3900, 2100, 50, 0},
  };
  ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 6);
  for (int i = 0; i < 6; ++i) {
    const auto& e = expected[i];
    SCOPED_TRACE(e.y);
    const CRBrace* b = m_doc.pGetBraceAr()->GetAt(i);
    EXPECT_NEAR(b->m_pntStart.x, e.dStartX, 1e-6);
    EXPECT_NEAR(b->m_pntEnd.x, 12000 - e.dStartX, 1e-6);
    for (const CGPoint& p : {b->m_pntStart, b->m_pntEnd}) {
      EXPECT_NEAR(p.y, e.y, 1e-6);
      EXPECT_NEAR(p.z, e.dUp * kBattenTan30 + e.dThickness * 0.5 / kBattenCos30, 1e-6);
    }
    EXPECT_DOUBLE_EQ(b->m_dThickness, e.dThickness);
    EXPECT_DOUBLE_EQ(b->m_dPlaneAngle, 30);
  }
}

}  // namespace
