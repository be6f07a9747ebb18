// The placement edges of trusses as the program computes them, with the mark
// lists' lookups installed: the truss an end is linked to, the roof surfaces
// beside and along a truss, the hip end under two surfaces, and the warning
// when the trusses of one mark are placed differently. The roof is a 12 m by
// 6 m gable whose south surface rises at 30 degrees from y = 0 and whose north
// surface rises at 45 degrees from y = 6000, so the ridge lies at
// y = 6000 / (tan 30 + 1).
#include "marks/placement_lookups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/doc_shell.h"
#include "marks_fixture.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/doc_service_doubles.h"
#include "truss/avf_info.h"

namespace {

using markstest::MarksTest;

const double kRidgeY = 6000 / (std::tan(30 * 3.14159265358979 / 180) + 1);

class PlacementLookupsTest : public MarksTest {
 protected:
  PlacementLookupsTest() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    m_pSouth = pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    m_pNorth = pPlane->pAddSurface(pPlane->pGetLineAt(2), 45);
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRTruss* AddTruss(const CString& sMark, short nMain, short nSub, CGPoint a, CGPoint b) {
    CRTruss* t = Add(sMark, nMain, nSub, a, b);
    t->m_dPlyThickness = 45;
    return t;
  }
  // The roof's height at the point.
  double dRoofAt(double x, double y) const {
    CGPoint p(x, y);
    (y < kRidgeY ? m_pSouth : m_pNorth)->vSetPointHeight(p);
    return p.z;
  }
  CRRoofSurface* m_pSouth = nullptr;
  CRRoofSurface* m_pNorth = nullptr;
};

TEST_F(PlacementLookupsTest, TheProgramInstallsTheLookups) {
  EXPECT_NE(dynamic_cast<CRPlacementLookups*>(TRService<CRTrussPlacementServices>::Get()), nullptr);
}

// A truss of kind (0, 1) along x from the origin, its end 1 at x = 3000,
// against a truss crossing its line at x = 3500 at an angle.
TEST_F(PlacementLookupsTest, AnEndIsBevelledAgainstTheTrussItIsLinkedTo) {
  Doc().vSetCommonShort(36, 3);
  struct Case {
    const char* what;
    double dAngle;  // of the crossing truss
    bool bLinked;
    short nLinkType;
    bool bFound;
  } cases[] = {
      {"linked to a truss at 45 degrees", 45, true, 2, true},
      {"linked to a truss at 120 degrees", 120, true, 3, true},
      {"linked to a truss standing square: no bevel", 90, true, 2, false},
      {"not linked", 45, false, 2, false},
      {"linked as a roof line", 45, true, 101, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double r = c.dAngle * 3.14159265358979 / 180;
    CRTruss* pMet = AddTruss("M", 0, 0, CGPoint(3500 - 2000 * std::cos(r), -2000 * std::sin(r)),
                             CGPoint(3500 + 2000 * std::cos(r), 2000 * std::sin(r)));
    CRTruss* t = AddTruss("A", 0, 1, CGPoint(0, 0), CGPoint(3000, 0));
    if (c.bLinked) {
      t->vSetLink(1, pMet);
      t->vSetLinkType(1, c.nLinkType);
    }
    bool found[4];
    CRAvfInfo rec[4];
    t->vGetPlacementEdges(&Doc(), found, rec);
    // A truss held as a roof line is a link no project keeps (a roof-line
    // link is let go through its line when the truss goes): unlinked before
    // the project is taken down, whatever the checks below find.
    t->vClearLink(1);
    EXPECT_FALSE(found[0]) << "end 0 is free";
    ASSERT_EQ(found[1], c.bFound);
    if (c.bFound) {
      // The end is cut along the crossing truss's side: one angle is the
      // crossing's departure from square, the other 0.
      const double dBevel = std::fabs(90 - std::fmod(c.dAngle, 180));
      EXPECT_NEAR(std::max(rec[1].dFrontAngle, rec[1].dBackAngle), dBevel, 1e-6);
      EXPECT_NEAR(std::min(rec[1].dFrontAngle, rec[1].dBackAngle), 0, 1e-6);
    }
  }
}

TEST_F(PlacementLookupsTest, AnEndLinkedToATrussOutsideTheProjectMeetsNothing) {
  CRTruss* pMet = AddTruss("M", 0, 0, CGPoint(2000, -1500), CGPoint(5000, 1500));
  CRTruss* t = AddTruss("A", 0, 1, CGPoint(0, 0), CGPoint(3000, 0));
  t->vSetLink(1, pMet);
  t->vSetLinkType(1, 2);
  CRPlacementLookups lookups;
  EXPECT_EQ(lookups.pMetTruss(Doc(), *t, 1), pMet);
  EXPECT_EQ(lookups.pMetTruss(Doc(), *t, 0), nullptr);
  Trusses().RemoveAt(Trusses().Find(pMet));
  EXPECT_EQ(lookups.pMetTruss(Doc(), *t, 1), nullptr);
  Trusses().Add(pMet);
}

TEST_F(PlacementLookupsTest, ARidgeHipSlopesAgainstTheSurfacesOnItsTwoSides) {
  Doc().vSetCommonShort(37, -1);
  CRTruss* hip = AddTruss("H", 0, 2, CGPoint(1000, kRidgeY), CGPoint(11000, kRidgeY));
  hip->m_dHeight[0] = hip->m_dHeight[1] = dRoofAt(6000, kRidgeY);
  hip->m_dRefOffset = 12;
  bool found[4];
  CRAvfInfo rec[4];
  hip->vGetPlacementEdges(&Doc(), found, rec);
  ASSERT_TRUE(found[3]);
  // Left of an eastward truss is the north surface (45), right the south (30).
  EXPECT_NEAR(rec[3].dBackAngle, 45, 1e-6);
  EXPECT_NEAR(rec[3].dFrontAngle, 30, 1e-6);
  EXPECT_NEAR(rec[3].dOffset, -12, 1e-9);
  EXPECT_TRUE(rec[3].bOffsetValid);
  // Down the south slope the surface on its north side rises away: no pair of surfaces.
  CRTruss* low = AddTruss("L", 0, 2, CGPoint(1000, 1000), CGPoint(11000, 1000));
  low->vGetPlacementEdges(&Doc(), found, rec);
  EXPECT_FALSE(found[3]);
}

TEST_F(PlacementLookupsTest, AHipEndUnderTwoSurfacesIsBevelledAgainstItsParallelSurface) {
  Doc().vSetCommonShort(145, 2);
  struct Case {
    const char* what;
    double y;  // of the truss's line
    int nOvh;  // its first overhang number
    bool bFound;
  } cases[] = {
      {"on the ridge with overhang number 3", kRidgeY, 3, true},
      {"on the ridge with overhang number 2", kRidgeY, 2, false},
      {"under the south surface alone", 1000, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRTruss* t = AddTruss("J", 5, 0, CGPoint(1000, c.y), CGPoint(11000, c.y));
    t->m_nOvh[0] = c.nOvh;
    bool found[4];
    CRAvfInfo rec[4];
    t->vGetPlacementEdges(&Doc(), found, rec);
    ASSERT_EQ(found[0], c.bFound);
    // Both surfaces run along it: the one nearest its bearing height gives
    // its pitch on the side where it lies, the other angle stays square.
    if (c.bFound) {
      const double dHigh = std::max(rec[0].dFrontAngle, rec[0].dBackAngle);
      EXPECT_TRUE(std::fabs(dHigh - 30) < 1e-6 || std::fabs(dHigh - 45) < 1e-6) << dHigh;
      EXPECT_NEAR(std::min(rec[0].dFrontAngle, rec[0].dBackAngle), 0, 1e-9);
      EXPECT_FALSE(rec[0].bOffsetValid);
    }
  }
}

TEST_F(PlacementLookupsTest, AChamferedBeamTakesThePitchOfTheSurfaceBesideIt) {
  struct Case {
    const char* what;
    CGPoint a, b;
    bool bFound;
    double dFront, dBack;
  } cases[] = {
      {"along the south eaves, eastward", {1000, 1000}, {11000, 1000}, true, 30, 0},
      {"along the south eaves, westward", {11000, 1000}, {1000, 1000}, true, 0, 30},
      {"outside the roof", {1000, -1000}, {11000, -1000}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRTruss* t = AddTruss("B", 3, 0, c.a, c.b);
    t->vSetChamfer(true);
    bool found[4];
    CRAvfInfo rec[4];
    t->vGetPlacementEdges(&Doc(), found, rec);
    ASSERT_EQ(found[0], c.bFound);
    if (c.bFound) {
      EXPECT_NEAR(rec[0].dFrontAngle, c.dFront, 1e-6);
      EXPECT_NEAR(rec[0].dBackAngle, c.dBack, 1e-6);
    }
  }
}

TEST_F(PlacementLookupsTest, TrussesOfOneMarkPlacedDifferentlyWarnUntilSilenced) {
  docdoubles::CWarningShell shell;
  const TRServiceScope<CRDocShellServices> scope(&shell);
  CRTruss* a = AddTruss("W", 4, 2, CGPoint(0, 1000), CGPoint(6000, 1000));
  CRTruss* b = AddTruss("W", 4, 2, CGPoint(0, 2000), CGPoint(6000, 2000));
  a->vSetTilt(30);
  b->vSetTilt(30);
  EXPECT_EQ(a->nCheckPlacement(&Doc(), Trusses()), a->m_nPlies + b->m_nPlies);
  EXPECT_TRUE(shell.m_shown.empty()) << "placed alike";
  b->vSetTilt(31);
  EXPECT_EQ(a->nCheckPlacement(&Doc(), Trusses()), a->m_nPlies);
  ASSERT_EQ(shell.m_shown.size(), 1u);
  EXPECT_NE(shell.m_shown[0].Find("W"), -1) << shell.m_shown[0].c_str();
  // The user asks not to be warned again: the project remembers it.
  shell.m_bSilence = true;
  a->nCheckPlacement(&Doc(), Trusses());
  EXPECT_EQ(Doc().nGetCommonShort(kCommonNoPlacementWarning), 1);
  a->nCheckPlacement(&Doc(), Trusses());
  EXPECT_EQ(shell.m_shown.size(), 2u);
}

TEST(PlacementLookupsWarning, EachStateHasItsOwnTextAndStateZeroNone) {
  CVogDoc doc;
  docdoubles::CWarningShell shell;
  const TRServiceScope<CRDocShellServices> scope(&shell);
  CRPlacementLookups lookups;
  lookups.vWarnPlacement(doc, "K7", 0);
  EXPECT_TRUE(shell.m_shown.empty());
  lookups.vWarnPlacement(doc, "K7", 2);
  lookups.vWarnPlacement(doc, "K7", 1);
  ASSERT_EQ(shell.m_shown.size(), 2u);
  EXPECT_NE(shell.m_shown[0], shell.m_shown[1]);
  for (const CString& s : shell.m_shown) EXPECT_NE(s.Find("K7"), -1) << s.c_str();
}

}  // namespace
