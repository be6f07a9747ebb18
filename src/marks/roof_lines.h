// What roof a truss carries, in the truss's own frame: the roof-surface
// segments over a line of the truss, the roof height at the outermost point of
// an end, and the roof surface that lies above the truss (the one parallel to
// it nearest its bearing height, else for an on-top truss the surface of the
// sloping roof line it hangs on).
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"

class CRRoofSurface;
class CRTruss;
class CVogDoc;

// The segments where the roof surfaces whose switch equals the key cross the
// plan line a-b (points with heights), appended to out in the truss's frame:
// x along the truss from a, z above the truss's end-0 height, each pair
// ordered by x, repeats within 0.9 dropped. Without a roof-surface line the
// ends of a truss end that does not reach its link move to the truss's own
// end (end 0 less its start offset). A truss of kind (5, 10) centres the whole
// list on x = 0. Nothing is appended when fewer than two points are found.
void vGetRoofLines(CVogDoc& doc, const CRTruss& truss, const CGPoint& a, const CGPoint& b, bool bSurfaceLine,
                   CGPointArray& out, int nKey);
// Of the surfaces, the one whose base line runs most nearly along the truss
// (either way; a base line that is a point runs at 0 degrees), the first of
// equal ones; null for none.
CRRoofSurface* pGetMostParallelSurface(const CRTruss& truss, const std::vector<CRRoofSurface*>& surfaces);
// For an end linked to a sloping roof-surface line, the type-0 surface with
// that edge most parallel to the truss (end 0 first); null when none.
CRRoofSurface* pGetRoofLineSurface(CVogDoc& doc, const CRTruss& truss);
// The roof height over the outermost outline point of an end (nEnd 1: the
// largest x along the truss, 0: the smallest), taken in the middle of the
// truss's width: the highest surface there, else the highest crossing of
// the width with the roof, else the first plane over the outline point, else 0.
void vGetRoofHeightAtEnd(CVogDoc& doc, const CRTruss& truss, int nEnd, CGPoint& mid, double& dHeight);
// The roof surface above the truss: of the surfaces whose base line runs along
// the truss and that lie over its middle, the one nearest to its bearing
// height (the lower roof height at its ends, or its own end-0 height when that
// does not follow the roof). Null document: the current one.
CRRoofSurface* pGetRoofSurface(CVogDoc* pDoc, const CRTruss& truss);
