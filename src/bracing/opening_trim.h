// What a roof opening does to the trusses around it, run by the document's
// recalculation for every opening in turn. The opening finds the eaves
// direction of the roof surface it stands on, lays a rectangle aligned with it
// around itself, and sorts the trusses it treats into those that pass through
// the rectangle (cut trusses) and those beside it (side trusses). The trim
// method then cuts the trusses through both chords at the rectangle and lays
// trimmer trusses across the opening between the nearest side trusses.
//
// A floor opening trims the floor trusses it crosses its own way: edge joists
// along its sides (made when no truss or bearing wall is there), the joists
// through it split at its edges, and headers across it carrying their ends.
#pragma once

#include <vector>

#include "geometry/point_array.h"
#include "walls/wall_services.h"

#include "platform/service.h"

class CObArray;
class CStringArray;
class CRWall;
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
  bool bLoadsDiffer(CVogDoc& doc, const CRFloorOpening& opening, const CRFloorOpening* pOther) override;
  CObject* pFindInfillSection(CVogDoc& doc, const CROpening& opening) override;
  void vMakeTrimRectFor(CVogDoc& doc, const CROpening& opening, double a, CGPointArray& out) override;
  bool bGetEavesDirectionAt(CVogDoc& doc, const CGPoint& pnt, double& a) override;
  bool bTrussLiesAlongEdge(const CObject& truss, const CGPointArray& polygon) override;
};

// The depth of a floor joist (its chord depths and the web its height code
// adds), kept with the truss marks and lists.
class CRJoistDepthServices {
 public:
  static constexpr const char* kServiceName = "opening trimming <- joist depths";
  virtual ~CRJoistDepthServices() = default;
  virtual double dGetJoistDepth(const CRTruss& truss) = 0;
};

// A point lies on a wall: between the feet on its zero-line face and its far
// face, less than 30 from the piece between them.
bool bPntOnWall(const CRWall& wall, const CGPoint& p);
// The first bearing wall that both points lie on; null when none.
CRWall* pWallCarrying(CVogDoc& doc, const CGPoint& a, const CGPoint& b);
// A truss has exactly this line (either way round), or a bearing wall carries it.
bool bCarriedAt(CVogDoc& doc, const CGPoint& a, const CGPoint& b);
// The floor's direction across its joists: the angle of the first floor truss
// (else metal-web joist) crossing the opening's outline, plus 90.
bool bGetFloorDirection(CVogDoc& doc, const CRFloorOpening& opening, double& dAngle);
// The floor opening's trimming: the trusses it cuts and sides, then edge
// joists, split joists and headers.
void vTrimFloorOpening(CVogDoc& doc, CRFloorOpening& opening);
// The joists a trimming of the floor opening would cut; false without a floor direction.
bool bGetCrossingTrusses(CVogDoc& doc, CRFloorOpening& opening, CObArray& out);

// Floor trusses and floor headers: the trusses that carry floor-opening loads.
bool bIsFloorBeam(const CRTruss& truss);
// The two point loads of the floor opening on the truss as lines of the
// design exchange ("position,load 1,load 2,code,name"); none while the
// opening puts no loads on a truss.
void vAddLoadTexts(const CRFloorOpening& opening, const CRTruss& truss, CStringArray& lines);
// The loads of two floor openings differ (either may be missing: no loads),
// in value or, with loads, in their places along the trusses carrying them.
bool bLoadsDiffer(CVogDoc& doc, const CRFloorOpening* pThis, const CRFloorOpening* pOther);

// The places of the trusses between F and G at spacing s: from F's face-1
// line towards G, every s while two spacings are left, and one more halfway
// into a last gap wider than s.
void vGetStations(const CRTruss& F, const CRTruss& G, double s, std::vector<CGPoint>& out);
// The first and last trusses of the run stay; those between are made as
// many as the stations (copies of the first added, the leading ones deleted)
// and moved onto them; the run keeps those between. False (and the run as it
// was) below a spacing of 1.1 or with two trusses or fewer.
bool bRedistribute(CVogDoc& doc, CObArray& run, double s);
// The trusses beside an edge of a doubled opening (e0 to e1, the opening on
// its left), from the edge outwards while each is within a spacing and a
// little of the run (the first of the edge), up to a truss that keeps its
// place (unless it is L or R), sorted across the trusses; a fire wall between
// the run's ends shortens it from its start. The row's usual spacing too.
void vRespaceRow(CVogDoc& doc, const CGPoint& e0, const CGPoint& e1, const CRTruss* L, const CRTruss* R, CObArray& run,
                 double& dSpacing);

// Two adjacent infill openings (the opening and its m_pAdjacent) between the
// edge trusses L and R: where the trusses between them go. A station stands
// flush beside each opening's near and far edge (seen from L) where there is
// room for a truss; the stations on the way from L to R come first, then the
// run layout between the inner plies of L and R, broken at the stations, at
// the spacing s.
void vGetAdjacentInfillPositions(const CROpening& opening, const CRTruss& L, const CRTruss& R, double s,
                                 CGPointArray& out);
// The opening's cut trusses (L and R left out) made as many as the positions
// (copies of the first added, the leading ones deleted) and moved onto them
// as single-ply common trusses on their centre lines; the opening keeps the
// list as it ends. Without a cut truss nothing is placed.
void vLayoutAdjacentInfill(CVogDoc& doc, CROpening& opening, CRTruss& L, CRTruss& R, double s);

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
// With the document, openings of the same variant in the same row (their
// centres' eaves lines crossing the truss nearest to this one's centre) that
// overlap the rectangle along the eaves widen it to take them in.
void vMakeTrimRect(const CROpening& opening, double dAngle, CGPointArray& out, CVogDoc* pDoc = nullptr);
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
