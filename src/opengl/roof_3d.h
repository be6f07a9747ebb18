// 3-D drawing of roof surfaces and plane objects: a textured, lit polygon, in
// a plain colour, translucent, or as its outline; also written to the geometry
// dump. These are the 3-D drawing operations of CRRoofSurface and CRPlane,
// kept here with the rest of the OpenGL code so the roof library stays free of
// OpenGL.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/types.h"

class CRRoofSurface;
class CRRoofPlane;
class CRPlane;
class CRRenderer;
class CRExtent3D;
class CVogDoc;

// Surface drawing modes: textured, plain-colour style, outline.
inline constexpr int kSurfaceTextured = 0;
inline constexpr int kSurfacePlain = 1;
inline constexpr int kSurfaceOutline = 2;

// CRRoofSurface::vDraw3D.
void vDrawRoofSurface3D(CRRoofSurface& surface, CRRenderer& renderer, int nMode, int nRenderArg);
// CRRoofSurface::pntToPlaneCoords.
CGPoint pntToPlaneCoords(const CRRoofSurface& surface, const CGPoint& p);
void vGlRoofPolygon(int nType, const CGPointArray& outline, const CRRoofSurface& surface);
// CRPlane::vDraw3D.
void vDrawPlane3D(const CRPlane& plane, CRRenderer& renderer, bool bFilled, int nMode);

// Extents in three coordinates.
void vGetExtent3D(const CRRoofSurface& surface, CRExtent3D& ext);
void vGetExtent3D(const CRRoofPlane& plane, CRExtent3D& ext);
void vGetExtent3D(const CRPlane& plane, CRExtent3D& ext);

double dPitchHeight(double dPitch, double dThickness, double dDistance, double dBase);

// The colour a surface is drawn in (mode, plain colour or not).
COLORREF nGetSurfaceColour(int nMode, const CVogDoc* pDoc, const CRRoofSurface& surface, bool bPlain);

// Removes spikes from the model points and their plane points together.
void vRemoveSpikes(CGPointArray& model, CGPointArray& plane);
// Splits an outline at seams where it runs out and back along three points;
// each piece with its plane-point piece.
void vSplitAtSeams(const CGPointArray& model, const CGPointArray& plane, std::vector<CGPointArray>& modelPieces,
                   std::vector<CGPointArray>& planePieces);
