// Cutting roof surfaces against each other, and the geometry it is built on:
// where two surfaces meet, how that line is clipped to an outline, and how an
// outline takes a cut path so that the surface keeps its proper side.
//
// Plan points coincide when x and y each differ by less than 0.5. A polygon's
// side i runs from vertex i to vertex i + 1 (the last side back to vertex 0);
// side 0 starts at the surface's base start, and a splice keeps the part that
// holds it unless the mode decides otherwise (vSplicePath).
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"

class CObArray;
class CRRoofSurface;
class CVogDoc;

// Debug controls of the cutting passes (both 0 in normal use): nLimit, when
// non-zero, is the number of surfaces that collect cut candidates; nLevel stops
// the passes early (7 or more: every surface keeps its plane's outline).
struct CRCutDebug {
  int nLimit = 0;
  int nLevel = 0;
};

// The main frame's test flags that fill CRCutDebug.
inline constexpr int kTestFlagCutLimit = 7;
inline constexpr int kTestFlagCutLevel = 8;

// The debug controls as the shell's test flags set them; both 0 without a shell.
CRCutDebug CutDebugFromShell();

// Cuts every surface of the array against the others. Surfaces of planes that
// are not combined are dropped from the array during the run; they keep their
// uncut outlines but still cut the others.
void vCutSurfaces(CObArray& surfaces, const CRCutDebug& debug = {});

// Splice modes: 0 surfaces of different planes (S keeps vertex 0 unless T is
// higher there), 1 and 2 a base-line neighbour lower than S at the shared base
// point (1: S keeps vertex 0, 2: S gives it away), 3 surfaces of one plane (S
// keeps vertex 0 unless T is lower there).
void vSplicePath(CGPointArray& polygon, const CGPointArray& path, const CRRoofSurface* pS, const CRRoofSurface* pT,
                 int nMode);
// Splices the path and keeps the part that holds the reference point strictly
// inside; neither part holding it leaves the polygon empty.
void vSplicePathAround(CGPointArray& polygon, const CGPointArray& path, const CRRoofSurface* pS,
                       const CRRoofSurface* pT, const CGPoint& ref);

// Clips a–b to the polygon; of several pieces the one with an end nearest in
// height to dRefHeight wins, a taking that end.
bool bClipLineToPolygon(const CGPointArray& polygon, CGPoint& a, CGPoint& b, double dRefHeight);
void vGetPolygonCrossings(const CGPointArray& polygon, const CGPoint& a, const CGPoint& b, CGPointArray& out);
// Place of a point on an outline: kind 0 at vertex nIndex, 1 inside side
// nIndex; nIndex -1 when off the outline.
void vLocateOnOutline(const CGPointArray& polygon, const CGPoint& p, int& nIndex, int& nKind);
bool bPntNearSeg(const CGPoint& a, const CGPoint& b, const CGPoint& p);
bool bBaseLinesMeet(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2);
// Removes repeated vertices and spikes.
void vCleanOutline(CGPointArray& polygon);
CGPoint vGetFlatReference(const CRRoofSurface& s, const CRRoofSurface& t, const CGPointArray& path);
CGPoint vGetSideReference(const CRRoofSurface& s, const CRRoofSurface& t, const CGPointArray& path);
// Where the valleys of W against T and U meet on W; path holds one point on entry.
bool vJoinAtTop(CRRoofSurface& w, CRRoofSurface& t, CRRoofSurface& u, CGPointArray& path);
void vFollowOutline(const CRRoofSurface& s, const CRRoofSurface& t, CGPoint c, CGPoint d, CGPointArray& path);
void vPathAlongBase(const CRRoofSurface& s, const CRRoofSurface& t, CGPoint c, CGPoint d, CGPointArray& path);
// The crossing of a–b with the face lines (face mode 1) of the document's
// walls nearest to a, and that wall's direction; false without a document.
bool pntNearestWallHit(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b, CGPoint& out, double& dDirection);
