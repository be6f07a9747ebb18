/*
 * Clips segment a-b against a roof plane's surfaces: both methods skip null surfaces and hand on
 * the caller's list uncleared, the second restricted to surfaces whose switch equals nKey.
 */
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

void CRRoofPlane::vGetSegmentCrossings(const CGPoint& a, const CGPoint& b, CGPointArray& out) const {
  for (int i = 0; i < nGetSurfaceCount(); ++i)
    if (const CRRoofSurface* s = pGetSurface(i)) s->bClipSegment(a, b, out);
}

bool CRRoofPlane::bAddSurfaceCrossings(const CGPoint& a, const CGPoint& b, CGPointArray& out, int nKey) const {
  const int nBefore = out.GetSize();
  for (int i = 0; i < nGetSurfaceCount(); ++i)
    if (const CRRoofSurface* s = pGetSurface(i); s && s->nGetSwitch() == nKey) s->bClipSegment(a, b, out);
  return out.GetSize() > nBefore;
}
