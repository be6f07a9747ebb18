// Roof-surface queries for trusses: the surfaces of the project in order, the
// surfaces at a plan point, the roof surface beside or over a truss, the
// steepest surface along a truss, the highest roof point over a segment, the
// hip truss that carries a truss, a truss under two surfaces, and the number
// of on-top trusses in a row. Surfaces are taken plane by plane, every
// surface of every roof plane, in the order of the planes and their surfaces.
#pragma once

#include "geometry/point.h"
#include "model/obarray.h"
#include "roof/surface_search.h"

class CRRoofPlane;
class CRRoofSurface;
class CRTruss;
class CVogDoc;

// The first surface, plane by plane, containing the point; null when none.
CRRoofSurface* pGetFirstSurfaceAt(CVogDoc& doc, const CGPoint& pnt);
// Of the surfaces containing the point, the highest there (the first of
// equal heights); null when none.
CRRoofSurface* pGetHighestSurfaceAt(CVogDoc& doc, const CGPoint& pnt);
// Of the surfaces containing the point, the lowest there (the first of equal
// heights); null when none.
CRRoofSurface* pGetLowestSurfaceAt(CVogDoc& doc, const CGPoint& pnt);
// Of the surfaces of type 0 containing the point, the lowest whose height
// there exceeds the point's z - 10; null when none.
CRRoofSurface* pGetSurfaceAbove(CVogDoc& doc, const CGPoint& pnt);
// The same among the surfaces facing the angle (their direction + 90 within
// 5 degrees, also half and full turns apart) when one of them qualifies.
CRRoofSurface* pGetSurfaceAboveFacing(CVogDoc& doc, const CGPoint& pnt, double dAngle);

// The highest z of the surface's outline points (0 for an empty outline).
double dGetMaxHeight(const CRRoofSurface& surface);
// The heights at the eaves of the plane that the walls under it give: for the
// first surface of the plane with an outer wall parallel to its base line on
// the surface's side (looked for square from the middle of the base line,
// then from its quarters), the wall's top square from the base line's start
// and from its end (at the wall's end where the eaves run beyond it). False
// when no surface has such a wall.
bool bGetEavesHeights(CVogDoc& doc, const CRRoofPlane& plane, double& dStart, double& dEnd);

// The hip end a ray from M at angle d meets: the nearest triangular surface
// whose outline the ray crosses, with P the midpoint of its base line and a
// the base line's direction + 90; false when none.
bool bFindHipEndBase(CVogDoc& doc, const CGPoint& m, double d, CGPoint& p, double& a);
// The base the line through the point at the angle meets: of the triangular
// surfaces whose sides the line cuts (either side of the point, within 0.05
// of a side), the one cut nearest to the point; the middle of its base line
// (in 3-D) and the base direction + 90 (not brought below 360). Without such
// a surface the old planes whose level sides the segment from the point
// 20000 along the angle crosses, the nearest crossing first, with the middle
// of their base line. False when neither finds one.
bool bFindBaseAlongLine(CVogDoc& doc, const CGPoint& pnt, double dAngle, CGPoint& middle, double& dNormal);

// Number of on-top trusses, kind (0, 4), in the truss's row; 0 for any other
// kind, 1 when the row's line cannot be found.
int nCountOnTopTrusses(const CRTruss& truss, CVogDoc& doc);
// A truss of kind (5, 0) whose first overhang number is 3 and whose line's
// midpoint lies in exactly two surfaces; false for every other truss.
bool bLiesUnderTwoSurfaces(CVogDoc& doc, const CRTruss& truss);
// The largest plane angle of the surfaces with a line running along the
// truss; 0 and false when there is none.
bool bGetRoofPitchAtTruss(CVogDoc& doc, const CRTruss& truss, double& dAngle);
// The highest roof point over the segment a-b; false when none.
bool bGetHighestRoofPoint(CVogDoc& doc, const CGPoint& a, const CGPoint& b, CGPoint& out);
// The longest hip truss crossing the truss on side nSide (0 or 1, any other
// value both) of its highest point; null when none.
CRTruss* pFindCarryingHip(CVogDoc& doc, const CRTruss& truss, int nSide);
// The surface beside the truss in its direction plus dOffset (degrees); null
// when none or when it rises away from the truss.
CRRoofSurface* pGetSideSurface(CVogDoc& doc, const CRTruss& truss, double dOffset);
// The roof surface over the truss; null when none.
CRRoofSurface* pGetSurfaceOver(CVogDoc& doc, const CRTruss& truss);
