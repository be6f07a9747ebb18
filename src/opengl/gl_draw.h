// The 3-D drawing primitives every model object draws through, instead of
// calling OpenGL directly. They add a face-side shift of vertices (so the
// front and back faces of thin plates do not fight for depth), one line
// colour for edges, and the geometry dump: while a dump file is open the same
// drawing code writes its filled polygons as text lines in model coordinates.
//
// The state here is process-wide and belongs to the user-interface thread.
#pragma once

#include <cstdio>

#include "geometry/plane.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/types.h"

class CRApplyTexture;

// OpenGL primitive modes used by the callers (GL_LINES, GL_POLYGON).
inline constexpr int kGlLines = 1;
inline constexpr int kGlPolygon = 9;

// Drawing types of the 3-D drawing calls: filled faces with normals and
// texture coordinates, or the edges of the same faces as line segments.
inline constexpr int kDrawFilled = 9;
inline constexpr int kDrawEdges = 1;

// Version written at the head of a geometry dump.
inline constexpr int kGeometryDumpVersion = 103;

// Face-side shift: +1 while a front face is drawn, -1 for a back face, 0 else.
void vSetFaceShift(double dShift);
double dGetFaceShift();

// Primitives.
// OpenGL's own begin, vertex and end, or the batch being recorded (no face
// shift, no dump): for the tessellator, which sends its vertices as they are.
void vGlRawBegin(unsigned int nMode);
void vGlRawVertex(double x, double y, double z);
void vGlRawEnd();
void vGlTexCoord(double s, double t);
void vGlBegin(int nMode);
void vGlVertex(const CGPoint& p);
void vGlEnd();
void vGlColor(COLORREF cr);
void vGlColor4(COLORREF cr, double dAlpha);
void vGlNormal(const CGPoint& n);
// Sends and returns the unit normal (P - Q) x (P - R). Three points on one
// line have no normal: then (0, 0, 1) is sent, so lighting stays defined.
CGPoint vGlNormal3(const CGPoint& p, const CGPoint& q, const CGPoint& r);
COLORREF nGetLineColor();
void vSetLineColor(COLORREF cr);
// The edge colour at start, RGB (109, 56, 31).
inline constexpr COLORREF kDefaultLineColor = RGB(109, 56, 31);

// Texture coordinates of one vertex.
void vTexCoordAlong(const CGPoint& origin, const CGPoint& vertex, double dAngle, double dScale);
void vTexCoordHorizontal(const CGPoint& origin, const CGPoint& vertex, double dScale);

// Closed outlines; nothing for fewer than 2 points or types other than 1 and 9.
void vGlOutlineLines(const CGPointArray& points);
void vGlOutline(const CGPointArray& points, int nType, double dScale);
void vGlOutlineAlong(const CGPointArray& points, int nType, double dScale, double dAngle);
void vGlOutlineApplied(const CGPointArray& points, int nType, CRApplyTexture& applier);

// Geometry dump. The caller opens and closes the file.
void vSetDumpFile(std::FILE* pFile);
void vClearDumpFile();
std::FILE* pGetDumpFile();
void vGlDumpString(const char* pszText);
void vGlDumpTimber(int nTypeCode);
// One "Poly 0,0,..." line of the points in world coordinates, unless the
// primitive being dumped is not a polygon.
void vGlDumpPolygon(const CGPointArray& points);
// The inverse of the camera's model-view matrix, column-major.
void vSetWorldMatrix(const double adMatrix[16]);
// World matrix x current model-view matrix x point.
CGPoint pntToWorld(const CGPoint& p);

// Plan directions (dNormAngle360, dGetDirection, dGetDirectionXY) are the
// geometry library's.

// 4 x 4 column-major matrix helpers shared by the dump and the camera.
void vMatMultiply(const double a[16], const double b[16], double out[16]);
bool bMatInvert(const double m[16], double out[16]);
CGPoint pntMatTransform(const double m[16], const CGPoint& p);
