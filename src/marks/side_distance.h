// How far along a truss its neighbour on one side stands: the distance from
// the truss's design origin to where a hip, valley or girder it meets at that
// side begins. Trusses of one design that share this distance share a
// position for the load they hand on.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "model/obarray.h"

class CRTruss;
class CVogDoc;

// The side distance (side 0 or 1) of a truss of main type 0: for girders
// (sub-types 3 and 8, common setting 55 on) up to their end-1 valley truss or
// the nearest crossing valley (else their overall length); for hips and
// jacks (common setting 25 at 2 or more) up to the hip that carries the other
// side, plus the start extension. False for other kinds or without a
// neighbour.
bool bGetSideDistance(CVogDoc& doc, const CRTruss& truss, int nSide, double& dDistance);

// The positions along a design where its trusses hand on load, from the side
// distances of the trusses of the array with the truss's design name (exact
// names, the truss included), falling: side 1 for girders, both sides for
// hips (side 1 the position, side 0 in `others` at the same index), and for
// jacks the side the load does not come from. Positions within 0.1 count
// once (a hip's only when its other sides are within 0.1 too). Nothing when
// the truss itself has no side distance.
void vGetLoadTransferPositions(CVogDoc& doc, const CRTruss& truss, const CObArray& trusses,
                               std::vector<double>& positions, std::vector<double>& others);
// The index, among the load-transfer positions of the truss's design, of
// where the truss hands on its load at the point: a hip's side-1 distance, a
// girder's distance from the point to its outer end 1, a jack's distance on
// the side its load does not come from; 0 for other kinds or none near
// (within 100).
int nGetSideDistanceIndex(CVogDoc& doc, const CRTruss& truss, const CObArray& trusses, const CGPoint& pnt);
