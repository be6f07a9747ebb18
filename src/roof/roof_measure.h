// Measures of the finished roof: plan areas and the tiling check of cut
// surfaces, lookups of surfaces at a plan point, the roof-line sums (ridges,
// valleys, hips, eaves, sloped edges, verges), the folds of the triangulated
// roof and the wall lengths by role. All lengths in millimetres, areas in
// square metres; the given document's roof planes and walls are measured.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/types.h"

class CObArray;
class CRCommLine;
class CRRoofPlane;
class CRRoofSurface;
class CVogDoc;

// Plan area of a closed outline in square metres, whatever its orientation.
double dPolygonArea(const CGPointArray& polygon);
// A point on the surface's base line standing for the surface: the middle of
// the first outline side lying along the base line, else the first outline
// corner on the base line, else the base line's middle.
CGPoint pntBaseReference(const CRRoofSurface& s);
// The cut surfaces of every plane neither cross each other nor leave gaps.
bool bSurfacesTile(const CObArray& planes);
bool bOutlinesDisjoint(const CRRoofSurface* pP, const CRRoofSurface* pQ);
void vGetSharedOutlinePoints(const CRRoofSurface* pA, const CRRoofSurface* pB, CGPointArray* pOut);
// The surfaces of the document's other planes that are not combined.
void vCollectUncutSurfaces(const CRRoofPlane* pPlane, CObArray& out);
bool bFootOnSurfaceLine(const CGPoint& a, const CGPoint& b, const CRRoofSurface& surface, CGPoint& out);

// With test flag 59 at 1 or 3 the ridges counted, at 2 or 3 the eaves (red),
// sloped edges (green) and verges (blue) are also added to the drawing.
void vGetCommonLineLengths(CVogDoc& doc, double& dRidge, double& dValley, double& dHip);
void vGetEdgeLineLengths(CVogDoc& doc, double& dEaves, double& dSloped, double& dVerge);
// A line of the colour added to the document's drawing (a second line over
// one of another colour is drawn thicker, so that both stay visible).
void vAddDebugLine(CVogDoc& doc, const CGPoint& a, const CGPoint& b, COLORREF colour);
void vGetFoldLengths(CVogDoc& doc, double& dConvex, double& dConcave);
void vCountFolds(CVogDoc& doc, int& nConcave, int& nConvex);
// 1 ridge, 2 valley, 3 hip, 0 none of them (the document's surfaces beside the line decide).
int nClassifyCommonLine(CVogDoc* pDoc, const CRCommLine& line);
// 1 eaves, 2 sloped, 3 verge, 0 a joint inside the roof.
int nClassifyEdgeLine(CVogDoc* pDoc, const CRCommLine& line);
bool bLineOverWall(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b);
void vGetWallLengths(CVogDoc& doc, double& dSide, double& dHead, double& dSupport, double& dInner, double& dOuter,
                     double& dFire);

// The surfaces of the document's roof planes at the plan point (none without a document).
CRRoofSurface* pFindSurfaceAt(const CVogDoc* pDoc, const CGPoint& p, bool bOnOutline, const CRRoofSurface* pExcept);
void vFindSurfacesAt(const CVogDoc* pDoc, const CGPoint& p, CObArray& out, bool bOnOutline);
void vFindDistinctPair(const CObArray& a, const CObArray& b, CRRoofSurface*& pA, CRRoofSurface*& pB);

// Begin, move and end every object in turn, so that linked objects move together.
void vMoveObjects(const CObArray& objects, double dx, double dy);
// The common part of two plan triangles (three points each); empty when they
// do not overlap.
void vTriangleOverlap(const CGPointArray& mine, const CGPointArray& theirs, CGPointArray& out);

// A plane of its own for the surface, manual, with the surface's outline as
// its limit lines and one surface like this one on the same base line; null
// when the outline or the base end does not allow it. The new plane is not
// yet in the document.
CRRoofPlane* pMakeOwnPlane(const CRRoofSurface& surface);
// Each surface of a combined plane not yet in the list gets a plane of its
// own, added to the document; the plane is listed for the caller to remove.
void vSplitIntoManualPlanes(CRRoofPlane& plane, CObArray& list);
// The planes of the surfaces split into manual planes, the old planes deleted.
void vSplitSurfacePlanes(CVogDoc& doc, const CObArray& surfaces);
