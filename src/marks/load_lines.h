// Where the roof rests on a truss: its load line of a side in its own frame
// (x along the truss from its design origin, z above its end-0 height), the
// base segment the load line is measured along, and the roof lines over the
// truss's three side lines that the exchange file lists as surface lines.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"

class CRRoofSurfaceLine;
class CRTruss;
class CVogDoc;

// The base segment of a truss: when a roof-surface line crosses both end
// sides of its plan rectangle (the line runs along the truss), its crossings
// with them, the one at end 0 first, and the line; otherwise the ends of the
// truss's middle line (its side end where an end reaches its link, else where
// the middle line leaves the outline) and no line (null).
void vGetSurfaceCutEnds(CVogDoc& doc, const CRTruss& truss, CGPoint& s0, CGPoint& s1, CRRoofSurfaceLine*& pLine);
// The load line of side nSide (0 or 1), appended: a beam's side 0 is its top
// over its sloped length; a post-like truss (kind (5, 10)) with bPostRule
// stands from its base to its top; any other truss carries the roof segments
// over its base segment, the start moved out by the start offset.
void vBuildLoadLine(CVogDoc& doc, const CRTruss& truss, bool bPostRule, CGPointArray& out, int nSide);
// Side 0 (nSides 0 or 2) and then side 1 (nSides 1 or 2), with the post rule.
void vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out, int nSides);
// Side 0 without the post rule.
void vGetLoadLineRaw(CVogDoc& doc, const CRTruss& truss, CGPointArray& out);
// The lines over the truss for side nSide: [1] its load line, [0] and [2] the
// roof segments over its side lines 0 and 2 (empty for a beam, and for a
// post-like truss with bSpecial).
void vGetChordSurfaceLines(CVogDoc& doc, const CRTruss& truss, bool bSpecial, CGPointArray lines[3], int nSide);
