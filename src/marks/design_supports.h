// The supports other trusses give a truss, for the design program: where its
// ends hang on girders and carrying trusses, and where it rests on trusses
// under it. Measured from the outer end point of end 0 (x along the truss,
// z above its end-0 height).
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"

class CRSupportDataAr;
class CRTruss;
class CVogDoc;

// The truss's plan line crosses the other truss's line within 0.2 of one of
// the other truss's wall bearings: it rests on that wall, not on the truss.
bool bRestsOnWallOf(CVogDoc& doc, const CRTruss& truss, const CRTruss& other);
// End nEnd of the truss hangs on the other truss: the other carries it (the
// end reaches the link the load container records), or is its link target
// and a girder (any truss for main types 5 and 8 under a UK code); never
// where the truss rests on a wall of the other.
bool bHangsOn(CVogDoc& doc, const CRTruss& truss, int nEnd, const CRTruss& other);
// The height at which the end hangs: the other truss's ceiling height at the
// point in the truss's direction, else the truss's own at the other's end 0.
bool bGetHangerHeight(CVogDoc& doc, const CRTruss& truss, const CRTruss& other, int nEnd, const CGPoint& pnt,
                      double& dHeight);
// Hangs end nEnd of the truss on the carrier: when the end has a support
// point and the carrier's line crosses the truss's line within 300 of it, the
// load container records the carrier as the truss that carries the end;
// false and nothing changed otherwise.
bool bSetCarrierAtEnd(CVogDoc& doc, CRTruss& truss, int nEnd, CRTruss* pCarrier);
// The project's trusses a truss meets: those on its layer, or all with common
// setting 164 on, in project order, the truss itself left out.
void vGetCandidateTrusses(CVogDoc& doc, const CRTruss& truss, CObArray& out);
// The supports the other trusses give the truss, appended (bearings found
// so far give the lowest bearing height); supports inside others dropped.
// Nothing for a post (5, 10); the first truss of a pair keeps its own.
void vGetSupports(CVogDoc& doc, const CRTruss& truss, const CGPointArray& bearings, CRSupportDataAr& out);
// The lowest bearing height of the truss: the first cut point of each given
// wall with its line, and for the kinds that hang on others the heights at
// which its ends hang on the candidate trusses; false when none is found.
bool bGetNearestWall(CVogDoc& doc, const CRTruss& truss, const CObArray& walls, double& dHeight);
// The height of the truss on the walls under it: the top of the first wall
// its line meets from its start point towards its end; false when its line
// meets no wall that carries trusses.
bool bHeightOnWalls(CVogDoc& doc, const CRTruss& truss, double& dHeight);
// The bearing height of a carrying truss under the line through pnt at
// dAngle: the height of its wall bearing there (interpolated between the
// bearings nearest its two ends), on its base height; false without wall bearings.
bool bGetBearingHeightAt(CVogDoc& doc, const CRTruss& carrier, const CGPoint& pnt, double dAngle, double& dHeight);
// A 100-long segment in the truss frame at each end that stands in a fire
// wall, at the roof height over the end point (without a roof there: the
// wall's top at its first end), and the wall's first height at its first
// end in heights. Nothing for a post (5, 10).
void vGetEndWalls(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, CRDoubleAr& heights);
