// What a truss contributes to a roof section: trusses parallel to the
// section line show their members in elevation, trusses it crosses show a
// height rectangle per ply, and the design program's section-cut records of
// a truss (rectangles and polygons of cut members) become lines.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "platform/tstring.h"
#include "truss/truss_services.h"

class CRChord;
class CRTruss;

// The drawer of one roof section: section coordinates are x the distance
// along the section line and y the height.
class CRSectionDrawer {
 public:
  virtual ~CRSectionDrawer() = default;
  virtual CGLine lnGetSectionLine() const = 0;
  // A plan point (with its height) in section coordinates.
  virtual CGPoint pntToSection(const CGPoint& plan) const = 0;
  // A closed polygon of section points, without the segments already drawn.
  virtual void vDrawPolygon(const CGPointArray& pnts) = 0;
  // Drops the lines already drawn from the list and draws the rest.
  virtual void vDrawLines(std::vector<CGLine>& lines) = 0;
  // A text at a section point, its height in millimetres on paper, aligned
  // by the text-align flags (TA_LEFT, TA_CENTER, TA_BOTTOM ...).
  virtual void vDrawText(const CGPoint& at, double dHeightMm, unsigned nAlign, const CString& sText) = 0;
};

// The design program's section-cut records of a truss for a section line,
// one text line each.
class CRTrussSectionServices {
 public:
  static constexpr const char* kServiceName = "trusses <- design data's section cuts";
  virtual ~CRTrussSectionServices() = default;
  virtual void vGetSectionCuts(const CRTruss& truss, CVogDoc* pDoc, const CGLine& section, CStringArray& out) = 0;
};

// The four sides of a cut rectangle centred at (cx, cy) and its two diagonals.
void vAddCutRect(double cx, double cy, double dWidth, double dHeight, std::vector<CGLine>& lines);
// The closed sides of a cut polygon, and its two diagonals when it has four points.
void vAddCutPolygon(const CGPointArray& pnts, std::vector<CGLine>& lines);
// Parses one section-cut record: codes 0 to 9 a rectangle (centre x, centre
// y, width, height), 10 and 11 a polygon (point count, then the pairs); any
// other code, and a record too short for its form, adds nothing.
void vDrawCutRecord(const CString& sRecord, std::vector<CGLine>& lines);
// Member points (x along the truss, z up) placed at a section origin: x
// added (subtracted when mirrored) to the origin's x, z to its height.
void vToSectionPoints(CGPointArray& pnts, const CGPoint& origin, bool bMirror);
void vSectionExtents(const CGPointArray& pnts, CGMinMax& x, CGMinMax& y);
void vLineExtents(const std::vector<CGLine>& lines, CGMinMax& x, CGMinMax& y);
// The rectangle one ply thick over the lowest and highest height of the
// members; false (nothing appended) without member points.
bool bMemberHeightRect(const std::vector<const CRChord*>& members, double dThickness, CGPointArray& out);
