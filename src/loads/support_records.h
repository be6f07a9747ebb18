// The records a truss writes for the design program about every truss that
// bears on it or crosses it: kind, distance along the truss, hip opening,
// relation, angle, slope, height, width, girder flag and end type. The rules
// of a truss's neighbourhood they need: its slope at a point, whether it meets
// another truss beside it, and which girders the triangular roof beside a
// valley leaves out.
#pragma once

#include "geometry/point.h"
#include "platform/tstring.h"

class CRRoofSurface;
class CRTruss;
class CStringArray;
class CVogDoc;

// The roof beside a valley truss (main type 0 or 5, sub-type 2): the one
// triangular surface found 100 to one side of its middle; invalid for other
// kinds and when both sides or neither is triangular.
class CRTriangleRef {
 public:
  CRTriangleRef(CVogDoc& doc, const CRTruss& truss);
  // A girder along the triangle's fall line that is not linked to one of the
  // surface's lines: its support is left out.
  bool bPassesGirder(const CRTruss& girder) const;

  bool m_bValid = false;
  double m_dAngle = 0;
  CRRoofSurface* m_pSurface = nullptr;
};

// The slope (degrees) of truss T's load line where it crosses at the plan
// point: of the pieces over the point the least steep (less than 0.1 counts
// as level), else the sloped piece whose middle lies nearest; 0 for none.
double dGetSlopeAt(CVogDoc& doc, const CRTruss& t, const CGPoint& pnt);
// A valley truss (main type 0 or 5, sub-type 2) running between roof lines at
// both ends across more than one wall.
bool bIsRoofLinkedSub2(CVogDoc& doc, const CRTruss& truss);
// At which end the truss meets the other: the end linked to it; for a roof-
// linked valley truss -1 when a long edge of each cross; else bDefault.
bool bGetMeetingEnd(CVogDoc& doc, const CRTruss& truss, const CRTruss& other, bool bDefault, int& nEnd);
// A (5, 8) truss whose top (end-0 height, dimension (4, 2) and 300) stays
// below a (5, 7) truss's end-0 height.
bool bRaisedAbove(const CRTruss& s, const CRTruss& t);
// For a dormer truss (0, 6) or a valley jack (5, 2) S and an attic truss
// (0, 0) T: the end type of T's end nearer the crossing of their lines (end 1
// on a tie); -1 for other kinds and for lines that never meet.
int nGetEndTypeNear(const CRTruss& s, const CRTruss& t);
// The same with the crossing given.
int nGetEndTypeNearPoint(const CRTruss& s, const CRTruss& t, const CGPoint& x);
// The support records of the truss, in order, one text of eleven fields each
// (a closing ten-field record for a hip with no girder among them).
void vGetSupportRecords(CVogDoc& doc, const CRTruss& truss, CStringArray& out);
