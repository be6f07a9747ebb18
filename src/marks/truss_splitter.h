// Cutting trusses into separate trusses where they cross a bearing: over
// cutting walls (fire walls and walls set to cut trusses), at beam trusses,
// at given points and where a drawn line crosses them. The pieces and the cut
// trusses get their marks through the marking after a split.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "model/obarray.h"

class CRTruss;
class CRWall;
class CVogDoc;

// Whether the wall cuts the truss: a wall whose top follows the roof, or one
// that is no fire wall, always does; a fire wall of its own height lets a
// type-5 side truss pass and cuts others only when it reaches one above
// their bearing level.
bool bSplitsAtWall(CVogDoc& doc, const CRWall& wall, const CRTruss& truss);
// Where the truss stops before the wall (near) and starts again after it
// (far), on the truss's reference line; false when a face of the truss does
// not cross the wall.
bool bGetWallGap(CRWall& wall, const CRTruss& truss, CGPoint& pntNear, CGPoint& pntFar);
// The same gap at a beam truss.
bool bGetBeamGap(const CRTruss& beam, const CRTruss& truss, CGPoint& pntNear, CGPoint& pntFar);
// The level the truss bears at: the wall top under it (the lower of the walls
// nearest its ends), else the second truss's, else common real 2.
double dGetSplitBearingLevel(CVogDoc& doc, const CRTruss& truss, const CRTruss* pSecond);
// A short truss of type (5, 1) along a piece from A to B, at the bearing
// level; none for a type-5 truss or a piece shorter than 200 or longer than
// common real 66. Not added to the document.
CRTruss* pMakeFiller(CVogDoc& doc, const CRTruss& truss, const CGPoint& a, const CGPoint& b,
                     const CRTruss* pSecond = nullptr);
// The same from A up to the nearest girder crossing the piece, for trusses of
// kind (0, 3) and (0, 8); none when no girder crosses.
CRTruss* pMakeGirderFiller(CVogDoc& doc, CRTruss& truss, const CGPoint& a, const CGPoint& b);

// Carries one document through the steps of a split over walls.
class CRTrussSplitter {
 public:
  explicit CRTrussSplitter(CVogDoc& doc) : m_doc(doc) {}
  // The number of new trusses (pieces and added short trusses).
  int nSplitOverWalls(const CObArray& walls, const CObArray& trusses);

 private:
  struct Run {
    std::vector<CRTruss*> cut;
    std::vector<std::vector<CRWall*>> walls;
    std::vector<std::vector<CRTruss*>> added;
    CObArray changedKind;
    CObArray allNew;
  };
  void vCollect(const CObArray& walls, const CObArray& trusses, Run& run);
  void vSplitTruss(CRTruss* pTruss, const std::vector<CRWall*>& walls, Run& run, std::vector<CRTruss*>& added);
  bool bGirderTest(const CRTruss& t, const CGPoint& e0, const CGPoint& e1) const;

  CVogDoc& m_doc;
};

// Every given truss that crosses a shown cutting wall of the list is cut
// there; the new trusses are inserted into the document after their truss.
// 0 without a document or when nothing crosses.
int nSplitTrussesOverWalls(const CObArray& walls, const CObArray& trusses, CVogDoc* pDoc);
// The trusses of the array crossing the beam's line are cut there (an end
// within 200 is only moved onto it) and linked to the beam.
void vSplitTrussesAtBeam(CVogDoc* pDoc, const CObArray& trusses, CRTruss& beam);
// Each truss cut in two at its point (at the beam, with the beam's width as
// gap, when one is given); the number of new pieces, which join the document.
int nSplitTrussesAt(CVogDoc& doc, CRTruss* pBeam, const CObArray& trusses, const std::vector<CGPoint>& points);
// The shown trusses that cross the beam (and pass the kind test) cut at it.
int nSplitAtBeam(CRTruss* pBeam, const CObArray& trusses, CVogDoc* pDoc);
// The shown trusses that the line crosses cut at the crossings.
int nSplitAtLine(const CGLine& line, const CObArray& trusses, CVogDoc* pDoc);
// The shown trusses onto which the point has a foot cut at the feet.
int nSplitAtProjection(const CGPoint& pnt, const CObArray& trusses, CVogDoc* pDoc);
// The trusses of the array that cross the beam's line away from their own
// ends (kind (0, not 0 or 4) or main type 5) cut at the beam.
void vSplitAtCrossingTrusses(CVogDoc& doc, CRTruss& beam, const CObArray& trusses);
// Beams of the full-height layout policy cut the trusses that cross them;
// nothing while test flag 25 is set. The recalculation calls it.
void vSplitAtFullHeightTrusses(CVogDoc& doc, const CObArray& trusses);
// The layout policy number that makes a beam a full-height one.
inline constexpr int kPolicyFullHeight = 4;
// The test flag that keeps the recalculation from cutting at beams.
inline constexpr int kTestFlagNoBeamSplit = 25;
