#include "document/vogdoc.h"
#include "sample.h"
#include "truss/truss.h"
#include "walls/opening.h"

void vSampleOpenings(CVogDoc& doc) {
  const CRCurrentDocScope scope(&doc);
  // A roof window on the front face: the truss through it is cut at its
  // edges and trimmers across it rest on the trusses either side.
  auto* pWindow = new CROpening(CGPoint(2000.0, 1200.0), 0.0);
  pWindow->m_nSide = 2;
  pWindow->m_nMethod = 0;
  pWindow->m_bTrimmers = true;
  pWindow->m_dWidth = 780.0;
  pWindow->m_dLength = 1400.0;
  pWindow->vBuildOutline();
  pWindow->vAdd(&doc);
  // The loft door: a hatch through the ceiling, with trimmers across the
  // bottom chords between the two trusses beside it.
  auto* pHatch = new CROpening(CGPoint(7000.0, 5000.0), 0.0);
  pHatch->m_nSide = 1;
  pHatch->m_nMethod = 0;
  pHatch->m_bTrimmers = true;
  pHatch->m_dWidth = 700.0;
  pHatch->m_dLength = 1000.0;
  pHatch->vBuildOutline();
  pHatch->vAdd(&doc);
  // A stairwell in the floor beside the inner wall, its loads on the side trusses.
  auto* pStairs = new CRFloorOpening(CGPoint(kInnerWallX + 500.0, 800.0), 0.0);
  pStairs->m_dWidth = 1000.0;
  pStairs->m_dLength = 2600.0;
  pStairs->vBuildOutline();
  // Its loads worked out from the area loads, as the opening command does.
  pStairs->vSetLoadCorner(1);
  pStairs->vAdd(&doc);
  // The trusses are trimmed as the program trims them whenever it recalculates.
  for (int i = 0; i < doc.pGetOpeningAr()->GetSize(); ++i) doc.pGetOpeningAr()->GetAt(i)->vTrimTrusses(&doc);
  // ... and then refits, which gives the trimmers made here their marks'
  // quantities (a truss saved without one shows no count in the list).
  CRTruss::vRecalcTrusses(*doc.pGetTrussAr(), 0);
}
