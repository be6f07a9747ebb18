// What a roof opening does to the trusses around it, run by the document's
// recalculation for every opening in turn. The opening finds the eaves
// direction of the roof surface it stands on, lays a rectangle aligned with it
// around itself, and sorts the trusses it treats into those that pass through
// the rectangle (cut trusses) and those beside it (side trusses). The trim
// method then cuts the trusses through both chords at the rectangle and lays
// trimmer trusses across the opening between the nearest side trusses.
//
// The double and infill methods, the row merge of neighbouring openings and a
// floor opening's own trimming of its joists are not treated yet: such an
// opening keeps its trusses as they are.
#pragma once

#include "geometry/point_array.h"
#include "walls/wall_services.h"

class CObArray;
class CRFloorOpening;
class CROpening;
class CRTruss;
class CVogDoc;

class CROpeningTrim final : public CROpeningTrussServices {
 public:
  void vTrimTrusses(CVogDoc& doc, CROpening& opening) override;
  void vMatchSideTrusses(CVogDoc& doc, CROpening& opening) override;
  CObject* pGetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) override;
  void vResetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) override;
};

// The truss lies along an edge of the closed polygon: parallel to it, both
// ends within twice its plan width of the edge's line, overlapping it by
// more than 0.5.
bool bLiesAlongEdge(const CRTruss& truss, const CGPointArray& polygon);

// Some edge of the closed polygon a and some edge of the closed polygon b
// share a piece of line (collinear within 0.1).
bool bSharesEdge(const CGPointArray& a, const CGPointArray& b);
// The direction of the base line of the lowest roof surface at the point;
// false where no surface lies.
bool bGetEavesDirection(CVogDoc& doc, const CGPoint& pnt, double& dAngle);
// The rectangle around the opening in the frame of the eaves direction a:
// c0 least along and least across, c1 greatest along, c2 greatest along and
// across, c3 least along and greatest across.
void vMakeTrimRect(const CROpening& opening, double dAngle, CGPointArray& out);
// The point lies within the truss's plan width about its outer line.
bool bPntOnTruss(const CRTruss& truss, const CGPoint& pnt);
// The segment p-q crosses the truss: one of its long faces away from p and
// q, or both of them.
bool bEdgeCrossesTruss(const CGPoint& p, const CGPoint& q, const CRTruss& truss);
// Fills the opening's cut and side trusses for the rectangle.
void vCollectTrusses(CVogDoc& doc, CROpening& opening, const CGPointArray& rect);
// The nearest truss of the list on the left (c0-c3) side and on the right
// (c1-c2) side of the rectangle; L and R come in as trusses to leave out.
void vFindSideTrusses(const CObArray& trusses, const CGPointArray& rect, CRTruss*& pLeft, CRTruss*& pRight);
