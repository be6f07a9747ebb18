// Small rules the bearings and support records of the exchange share: how far
// a set of points reaches, how far the level part of a load line lies above
// the lowest support, the heights of designed trusses from their dimension
// sets, the first main-type-3 truss across a truss, and the roof surfaces that
// have an edge.
#pragma once

#include <vector>

class CGPoint;
class CGPointArray;
class CObArray;
class CRRoofSurface;
class CRTruss;
class CVogDoc;

// Largest x minus smallest x; 0 for no points.
double dGetPointsExtentX(const CGPointArray& points);
// The highest start of the level load-line segments (ends within 1 in height)
// less the lowest start of the support segments; 0 without load-line segments
// or without a level one; the highest level start alone without supports.
double dGetBearingRise(const CGPointArray& loadLine, const CGPointArray& supports);
// The height of a hip truss: undesigned, the value of kind 0 of its dimension
// set; designed, the largest value of group 1, else of group 2, else the value
// of kind 0 of the project's dimension set.
double dGetHipHeight(const CRTruss& hip, CVogDoc& doc);
// The height of a truss from its dimension set: undesigned, the value of kind
// 5 (main type 5) or 0; designed, for (0, 1), (0, 3) and (0, 8) the largest of
// group 1 when not 0, otherwise the largest of the maxima of groups 1 to 3
// (0 when none is above 0).
int nGetDesignHeight(const CRTruss& truss);
// The first truss of the document with main type 3 whose segment crosses the truss's.
CRTruss* pFindCrossingMain3Truss(const CRTruss& truss, CVogDoc& doc);
// The surfaces with a corner at P whose next or previous corner is Q (in
// plan, within 0.5), once for each such corner.
void vGetSurfacesWithEdge(const std::vector<CRRoofSurface*>& surfaces, const CGPoint& p, const CGPoint& q,
                          std::vector<CRRoofSurface*>& out);
