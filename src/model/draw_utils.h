// Small drawing and view helpers shared by the model objects' drawing code,
// the views, the commands' rubber bands and the printouts.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDC;
class CGViewTransform;
struct CBitmapImage;

// Conversions between output and model lengths. dDeviceToWorld ignores the
// device; the Logical form first converts both pixel points from device to
// logical units of the device. Results never depend on the sign of the input.
double dDeviceToWorld(int nPixels, const CDC& dc, const CGViewTransform& transform);
double dDeviceToWorldLogical(int nPixels, const CDC& dc, const CGViewTransform& transform);
int nWorldToPixels(double dLength, const CDC& dc, const CGViewTransform& transform);
// Millimetres on paper to model units: mm * 10 / the transformation's print scale.
double dMillimetresToModel(double dMillimetres, const CGViewTransform& transform);

// Pen width in pixels of a line-thickness code (1 to 5) in a drawing mode; 33
// marks the invisible pen, 0 an unknown code.
int nGetPenWidth(int nThickness, int nDrawMode);
// The number a thickness code is written as in macro text.
int nGetMacroThickness(int nThickness);

// Lines (left, top) -> (left, bottom) -> (right, bottom) -> (right, top) -> back, nothing filled.
void vDrawRectOutline(CDC& dc, const CRect& rect);
void vDrawModelLine(CDC& dc, const CGViewTransform& transform, const CGPoint& p, const CGPoint& q);
// A shaft of 35 units of the output from the point along the direction, with two head strokes at 30 degrees.
void vDrawDirectionArrow(CDC& dc, const CGViewTransform& transform, const CGPoint& pnt, double dDirection);
// Appends the four corners of the rectangle centred on the point, length along the direction.
void vAddRectCorners(const CGPoint& centre, double dDirection, double dLength, double dWidth, CGPointArray& points);
// The points at the distance before the start and after the end, on the segment's line.
void vExtendSegment(const CGPoint& start, const CGPoint& end, double dDist, CGPoint& before, CGPoint& after);
// The extent of a new, empty document: -20000 .. 20000 both ways.
void vSetDefaultExtent(CGRect& rect);
// Fits the rectangle to the aspect (width / height): inside it, or covering it with bCover; centred with bCentre.
void vFitRectToAspect(CRect& rect, double dAspect, bool bCover, bool bCentre);
// Bytes of a bottom-up device-independent bitmap: rows padded to 32 bits.
int nGetDibSize(int nWidth, int nHeight, int nBitsPerPixel);
// The picture at (x, y), scaled; flag 0x8000 mirrors it left to right.
void vDrawBitmapScaled(CDC& dc, const CBitmapImage& image, int x, int y, UINT nFlags, double dScale);

// Every view of the document rebuilds (3-D) and repaints; nothing without views.
class CDocument;
void vRefreshDocViews(CDocument* pDoc);

// Angles and points of the drawing code (degrees; pi taken as 3.14159265359).
double dCosDeg(double dAngle);
double dSinDeg(double dAngle);
// The point at the distance along the angle from p, keeping p's z.
void vPolarPntZ(const CGPoint& p, double dDist, double dAngle, CGPoint& out);

// The same as a value, for the files that take it in with a using-declaration.
namespace drawutil {
inline CGPoint pntMoved(const CGPoint& p, double dDist, double dAngle) {
  CGPoint out;
  vPolarPntZ(p, dDist, dAngle, out);
  return out;
}
}  // namespace drawutil
double dDist2D(const CGPoint& p, const CGPoint& q);
// a < b and the two differ by at least the tolerance.
bool bClearlyLess(double a, double b, double dTolerance);
