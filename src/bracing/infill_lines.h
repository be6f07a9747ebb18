// Where the members of an infill section lie in plan, before any member is
// made: the spacing rule and its variants, the cutting of member lines at
// openings and crossing trusses, and the line sources per member sub-type.
// Lines are two parallel point arrays: starts and ends, index i of each one
// line.
#pragma once

#include <functional>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"

class CRInfillSection;
class CRTruss;
class CVogDoc;

// Lines shorter than this are not kept.
inline constexpr double kInfillMinLine = 200;
// Lines starting this near an opening interval are removed; lines shorter
// than this are removed after cutting at openings.
inline constexpr double kInfillNearOpening = 300;

// The spacing rule over a run of length f at spacing s: a line one spacing
// from the start, the next while a further full spacing still fits behind it
// (within 1), and one in the middle of a remaining gap above s + 0.6. Make
// is called with each position. No lines without a positive spacing, and
// none when the run would take more than kInfillMaxLines of them: a spacing
// read from a damaged file must not lay out millions of members.
inline constexpr double kInfillMaxLines = 2000;
void vSpacingRule(double f, double s, const std::function<void(double)>& make);

// Lines across between S and E: each position along the advance direction
// gives the line at the line angle from the first truss's line to the far edge.
void vDistribute(const CRInfillSection& sec, const CGPoint& S, const CGPoint& E, double dLineAngle, double dAdvance,
                 double dSpacing, CGPointArray& starts, CGPointArray& ends);
// Lines at right angles to the advance direction, cut by the outline, from S
// to the level of R, each position shifted by the offset.
void vDistributeOffset(const CRInfillSection& sec, const CGPoint& S, const CGPoint& R, double dAdvance, double dOffset,
                       double dShift1, double dShift2, double dSpacing, CGPointArray& starts, CGPointArray& ends);
// Copies of the template A-B shifted along the advance direction from S to
// the level of R, clipped to the outline.
void vDistributeClipped(const CRInfillSection& sec, const CGPoint& S, const CGPoint& R, const CGPoint& A,
                        const CGPoint& B, double dAdvance, double dOffset, double dSpacing, CGPointArray& starts,
                        CGPointArray& ends);

// Line-list operations. Segments are consecutive point pairs.
void vRemoveNearSegments(const CGPointArray& segments, CGPointArray& starts, CGPointArray& ends);
void vRemoveOnSegments(const CGPointArray& segments, CGPointArray& points);
// Each interval of the first truss's line cuts the lines at its two lines
// across the section: a line crossing both keeps its parts before and after
// the opening, a line crossing one loses its part inside; lines shorter than
// 300 are then removed.
void vCutLinesAtSegments(const CRInfillSection& sec, double dDir, const CGPointArray& segments, CGPointArray& starts,
                         CGPointArray& ends);
// Lines are split where they cross the trusses' lines; parts shorter than 200 go.
void vMergeLineCuts(const std::vector<CRTruss*>& trusses, CGPointArray& starts, CGPointArray& ends);

// The slope in degrees of the load line's segment over x (segments by x,
// the first that spans it); false on a flat stretch or where none spans x.
bool bFindSlopeAt(const CGPointArray& loadLine, double x, double& dSlope);
// Lines crossing a truss of kind (0 or 5, 2): the part from the line's end
// farther from the truss's start to the crossing, appended to out.
void vCutLinesAtTrusses(const CObArray& trusses, const CGPointArray& starts, const CGPointArray& ends,
                        CGPointArray& outStarts, CGPointArray& outEnds);
// Lines that cross one of the trusses, shortened to start-crossing, move to
// the output (last first) with the truss each was shortened to; trusses that
// no line crosses leave the list.
void vTakeCrossings(std::vector<CRTruss*>& trusses, CGPointArray& starts, CGPointArray& ends, CGPointArray& outStarts,
                    CGPointArray& outEnds, std::vector<CRTruss*>& outTrusses);
// Each point takes the height of the lowest roof surface above the height at it.
void vLiftToSurfaces(const CVogDoc& doc, CGPointArray& points, double dHeight);
