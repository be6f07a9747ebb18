// Truss heights and small outline edits: the top of a truss's load line,
// marks ordered by the height of their trusses, the quantity of one mark,
// and the point-array edits and tests used while outlines are built.
#pragma once

#include <functional>
#include <vector>

#include "geometry/point_array.h"
#include "platform/tstring.h"

class CGLine;
class CObArray;
class CRTruss;
class CVogDoc;

// A mark and the height of its trusses, kept only while marks are sorted.
struct CRHeightSortingData {
  CString sMark;
  double dHeight = 0;
};

// The side-0 load line of a truss in its own frame.
using LoadLineReader = std::function<void(const CRTruss&, CGPointArray&)>;
// The load line as the trusses' bearing services give it (empty without them).
void vReadLoadLine(const CRTruss& truss, CGPointArray& line);

// The largest z of the truss's side-0 load line (0 for an empty line) and its number of points.
void vGetLoadLineTop(const CRTruss& truss, double& dTop, int& nCount, const LoadLineReader& read = vReadLoadLine);
// Highest first; for each position every later entry that is higher
// changes places with it, so equal heights keep their places only while no
// exchange moves them.
void vSortByHeight(std::vector<CRHeightSortingData>& data);
// Marks by the load-line top of their first truss among the trusses,
// highest first; a mark no truss carries counts as height 0. Fewer than two
// marks stay as they are.
void vSortMarksByHeight(const CObArray& trusses, CStringArray& marks, const LoadLineReader& read = vReadLoadLine);
// The quantity of the first truss with the mark; 0 when no truss has it.
int nGetQuantityOfMark(const CString& sMark, const CObArray& trusses);

// The first point not on the segment (within 0.05); false when all are.
bool bFirstOffLine(const CGPointArray& points, const CGLine& line, CGPoint& out);
// Every point lies on one side of the line through a towards b; true when empty.
bool bAllOnOneSide(const CGPoint& a, const CGPoint& b, const CGPointArray& points);
// Points 0 and 1 (the last two with bLast) slide along the array's own
// direction (first point to last) onto the line through p at the angle.
// Fewer than two points: nothing.
void vSlideEndPair(bool bLast, const CGPoint& p, double dAngle, CGPointArray& points);
// The points are segment pairs; each point within 0.5 of `from` moves to
// `to`, taking the height its segment's line reaches there in plan.
void vMoveEnds(const CGPoint& from, const CGPoint& to, CGPointArray& points);
