#include "document/vogdoc.h"
#include "sample.h"
#include "walls/opening.h"

void vSampleOpenings(CVogDoc& doc) {
  const CRCurrentDocScope scope(&doc);
  // A roof window through the top chords on the front face, doubled trusses.
  auto* pWindow = new CROpening(CGPoint(2000.0, 1200.0), 0.0);
  pWindow->m_nSide = 0;
  pWindow->m_nMethod = 1;
  pWindow->m_dWidth = 780.0;
  pWindow->m_dLength = 1400.0;
  pWindow->vBuildOutline();
  pWindow->vAdd(&doc);
  // The loft door: a hatch through the ceiling, trimmed between two trusses.
  auto* pHatch = new CROpening(CGPoint(7000.0, 5000.0), 0.0);
  pHatch->m_nSide = 1;
  pHatch->m_nMethod = 0;
  pHatch->m_dWidth = 700.0;
  pHatch->m_dLength = 1000.0;
  pHatch->vBuildOutline();
  pHatch->vAdd(&doc);
  // A stairwell in the floor beside the inner wall, its loads on the side trusses.
  auto* pStairs = new CRFloorOpening(CGPoint(kInnerWallX + 500.0, 800.0), 0.0);
  pStairs->m_dWidth = 1000.0;
  pStairs->m_dLength = 2600.0;
  pStairs->vBuildOutline();
  pStairs->vAdd(&doc);
}
