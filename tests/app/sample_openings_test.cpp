// The sample house as the program opens it: its roof window, loft hatch and
// stairwell, the trusses they cut standing in pieces with their designs (so
// the 3-D view draws them trimmed), and the openings placed in 3-D.
#include <gtest/gtest.h>

#include <cmath>

#include "app_fixture.h"
#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "opengl/opening_3d.h"
#include "truss/truss.h"
#include "walls/opening.h"

namespace {

using SampleOpeningsTest = apptest::SampleProgramTest;

// A member of an infill section, not one of its boundaries.
bool bIsInfillMember(const CRTruss& t) {
  for (CObject* p : t.m_aInfill)
    if (!static_cast<const CRInfillSection*>(p)->bHasTruss(&t)) return true;
  return false;
}

TEST_F(SampleOpeningsTest, TheTrussesTheOpeningsCutAreDesignedPiecesAndTheOpeningsLieIn3D) {
  CROpeningTypedAr& openings = *m_pDoc->pGetOpeningAr();
  ASSERT_EQ(openings.GetSize(), 3);
  CROpening& window = *openings.GetAt(0);
  CROpening& hatch = *openings.GetAt(1);
  CROpening& stairs = *openings.GetAt(2);
  EXPECT_EQ(window.nGetSide(), 2);
  EXPECT_EQ(hatch.nGetSide(), 1);
  EXPECT_TRUE(stairs.bIsFloorOpening());

  // Every truss, the pieces and trimmers included, has a design to draw.
  CRTrussAr& trusses = *m_pDoc->pGetTrussAr();
  int nTrimmers = 0;
  int nPiecesAtWindow = 0;
  CGPoint centre;
  ASSERT_TRUE(window.bGetCentre(centre));
  for (int i = 0; i < trusses.GetSize(); ++i) {
    const CRTruss& t = *trusses.pGetTruss(i);
    SCOPED_TRACE(t.m_sMark.c_str());
    // The hip ends' infill members are laid out by the program and wait
    // for the design program like any new member.
    if (bIsInfillMember(t)) continue;
    EXPECT_GT(t.m_nDesignStatus, 0);
    EXPECT_TRUE(t.bLoadMembers(m_pDoc));
    EXPECT_FALSE(t.m_aChords.empty());
    if (t.m_nMainType == kMainTypeInfill) ++nTrimmers;
    // The truss through the window stops at its edges: two pieces on its
    // line, neither reaching into the window.
    if (t.m_nMainType == kMainTypeCommon && std::fabs(t.m_pntEnd[0].x - t.m_pntEnd[1].x) < 1.0 &&
        t.m_pntEnd[0].x > window.m_aOutline[0].x && t.m_pntEnd[0].x < window.m_aOutline[1].x) {
      ++nPiecesAtWindow;
      double dNear = 0.0;
      double dFar = 0.0;
      EXPECT_FALSE(window.bGetCutRange(CGLine(t.m_pntEnd[0], t.m_pntEnd[1]), dNear, dFar));
    }
  }
  EXPECT_EQ(nPiecesAtWindow, 2);
  // Two across the window on each chord side, two across the hatch's bottom chords.
  EXPECT_EQ(nTrimmers, 6);

  // In 3-D the window lies on the roof, above the wall tops; the hatch at the
  // top of the bottom chords; the stairwell, with no floor trusses, on the ground.
  CGPointArray c;
  ASSERT_TRUE(bGetOpeningCorners3D(*m_pDoc, window, c));
  for (int i = 0; i < 4; ++i) EXPECT_GT(c[i].z, 2750.0 + 300.0);
  ASSERT_TRUE(bGetOpeningCorners3D(*m_pDoc, hatch, c));
  EXPECT_NEAR(c[0].z, 2750.0 + 120.0, 1.0);
  ASSERT_TRUE(bGetOpeningCorners3D(*m_pDoc, stairs, c));
  EXPECT_DOUBLE_EQ(c[0].z, 0.0);
}

}  // namespace
