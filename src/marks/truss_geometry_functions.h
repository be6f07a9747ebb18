// Small geometry functions of the truss library: runs from rises, turns,
// clipped lines, sides and ends of trusses, crossing tests and searches
// along a ray.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point_array.h"
#include "model/obarray.h"

class CRRoofSurface;
class CRRoofSurfaceLine;
class CRTruss;
class CVogDoc;

// The run of a rise from a to b at the pitch (degrees), plus c over the sine
// when the sine is not almost 0.
double dRunFromRise(double a, double b, double dPitch, double c);
// The turns b - a and a - c, folded into 0 up to below 180, differ by less than 0.1.
bool bSameTurn(double a, double b, double c);
// P0-P1 clipped where Q0-Q1 crosses it: mode 1 keeps P0 to the crossing, mode 2
// the crossing to P1; the whole of P when they do not cross.
void vClipLine(const CGPoint& p0, const CGPoint& p1, const CGPoint& q0, const CGPoint& q1, int nMode, CGPoint& a,
               CGPoint& b);
// 0 when the truss does not cross A-B, or crosses it more than 5 from the foot
// of C; otherwise 2 when the truss's far end lies on the positive side of A-B, else 1.
int nSideOfFarEnd(const CRTruss& truss, const CGPoint& a, const CGPoint& b, const CGPoint& c);
// A centre-line end of A lies on a face of B (within 0.05).
bool bEndOnFaces(const CRTruss& a, const CRTruss& b);
// Main type 7, or main type 0 of a sub-type other than 2, 3, 4, 6 and 8.
bool bIs7Or0Not23468(const CRTruss& truss);
// B crosses the segment P-Q away from its own ends, is not linked to A and does not lie against A.
bool bCrossesOther(const CRTruss& a, const CRTruss& b, const CGPoint& p, const CGPoint& q);
// 1 when the point is nearer end 0, else 2.
int nNearerEnd(const CRTruss& truss, const CGPoint& pnt);
// The end heights set, with the integers stored beside them cleared.
void vSetEndHeights(CRTruss& truss, double d0, double d1);
// Both end heights set to the value, with the ends' height flags cleared.
void vSetTrussEndHeights(CRTruss& truss, double d);
// The base height of the truss from its ceiling value: the value itself when
// the truss keeps it relative (its ceiling flag); else the value above the
// nearest wall crossing of the truss among the project's walls, or the value
// alone when its line crosses no wall.
double dGetTrussBaseHeight(CVogDoc& doc, const CRTruss& truss);
// The side of the polygons (the last corner joined to the first) nearest to
// the line a-b that runs its way (within 5 degrees, no wrap round 0), whose
// middle has its foot on a-b and which, starting left of the line, starts on
// a-b (within 0.05); nearness by the plan distance of its middle to that
// foot, the first of equal ones. The line a-b itself when none qualifies.
CGLine lnFindParallelOutlineEdge(const CGPoint& a, const CGPoint& b, const std::vector<CGPointArray>& polygons);
int nLeftCode(const CGLine& line, const CGPoint& pnt);
int nRightCode(const CGLine& line, const CGPoint& pnt);
// (plan width - timber thickness) / 2.
double dGetSideOffset(const CRTruss& truss);
// Of the trusses of the type index, the one whose segment the ray's line cuts nearest the point.
CRTruss* pFindTrussOnRay(CVogDoc* pDoc, const CObArray& trusses, int nTypeIndex, const CGPoint& pnt, double dAngle);
// Of the document's trusses of the type index, the one whose segment the
// line through the point at the angle cuts ahead of the point (on the
// positive side of the line through it at angle - 90), nearest to it.
CRTruss* pFindTrussAhead(CVogDoc& doc, int nTypeIndex, const CGPoint& pnt, double dAngle);
// A truss of main type 5 that no truss of another main type crosses without
// a link between the two at an end.
bool bIsFreeType5(const CRTruss& truss, CVogDoc& doc);
// The lowest roof surface at the point 0.2 timber thicknesses beside the
// truss's midpoint (its direction + 90); null when none.
CRRoofSurface* pGetSurfaceBeside(CVogDoc& doc, const CRTruss& truss);
// The plan length along the slope of the surface; the plan length itself
// on a vertical surface.
double dSlopeLength(double dPlanLength, const CRRoofSurface& surface);
// The surface is lower 50 from the truss's midpoint in the truss's
// direction plus the offset than 100 from it.
bool bRisesAway(const CRRoofSurface& surface, const CRTruss& truss, double dOffset);
// The first line of a roof surface, plane by plane, that both segments cross.
CRRoofSurfaceLine* pFindSurfaceLineCrossedBy(CVogDoc& doc, const CGPoint& a0, const CGPoint& a1, const CGPoint& b0,
                                             const CGPoint& b1);
// The line parallel to the truss's line at its side offset, on the point's side.
void lnBesideOuterLine(CGLine& out, const CRTruss& truss, const CGPoint& pnt);

// The trusses of the current document that cross F: shown trusses of kind
// (7, any) or (0, not 2, 4, 6) that F's ends are not linked to, whose
// centre line crosses both of F's faces, or one face away from its own ends.
// Appended to the list; the list's new size (0 without a truss, list or document).
int vCollectCrossingTrusses(const CRTruss* pTruss, CObArray* pList);
// The same for a truss of kind (7, any) or (0, not 2, 3, 4, 6, 8); 0 for others.
int nCollectCrossingTrussesOfKind(const CRTruss* pTruss, CObArray* pList);
// The line between the feet of the point on A's and B's outer lines, moved
// by the offset square to it, away from A's midpoint.
void lnBetweenTrusses(CGLine& out, const CRTruss& a, const CRTruss& b, const CGPoint& pnt, double dOffset);
