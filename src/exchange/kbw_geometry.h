// The designed geometry that the design program writes into the designed
// section of a truss's exchange file, as far as the members' reader does not
// take it itself: the outlines of the designed members as plain polygons, and
// the openings it leaves through members.
//
// The file comes from another program: it is checked as a whole first
// (kbi_check.h); an unfit file gives nothing and its reason goes to the log.
// Within a fit file a missing or malformed item is skipped, no count is
// trusted beyond the check's item limit, and a field that is no number reads 0.
#pragma once

#include <memory>
#include <vector>

#include "exchange/kbw_opening.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"

class CRChord;
class CRKbiText;
class CRTruss;
class CVogDoc;

// The designed members' outlines: the points (x, depth, z) of every accepted
// member line go to pnts, the index of each item's last point to ends, and
// one polygon per item is appended to outline (which is not emptied first).
// Answers the number of polygons appended.
int nGetGeom(const CRKbiText& text, std::vector<CGPoint>& pnts, std::vector<int>& ends,
             std::vector<std::unique_ptr<CGPointArray>>& outline);
int nGetGeom(const CString& sPath, std::vector<CGPoint>& pnts, std::vector<int>& ends,
             std::vector<std::unique_ptr<CGPointArray>>& outline);

// The openings ("Open_no", "Open_%d" and their members "OpenPoly_%d"), appended.
void vReadKbwOpenings(const CRKbiText& text, std::vector<CRKbwOpening>& out);
void vReadKbwOpenings(const CString& sPath, std::vector<CRKbwOpening>& out);

// Each opening that applies to the member cuts its outline: the first part
// left stays the member's outline, a second one becomes a piece of it.
void vCutChordByOpenings(const std::vector<CRKbwOpening>& openings, CRChord& chord);
// Whether a plate position (x, 0, z) lies inside one of the openings.
bool bInKbwOpening(const std::vector<CRKbwOpening>& openings, const CGPoint& pnt);

// The design reference height of a truss in origin mode 1 (0 in any other
// mode): the wall crossing nearest height 0 (within 10 the lower one), less
// the file's "Zref".
// The ceiling height of a truss as the truss library finds it, which comes
// after the exchange in the library order: where a truss without wall
// crossings hangs on a girder, its reference height is the girder's ceiling.
class CRExchangeHeightServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- ceiling heights of the truss library";
  virtual ~CRExchangeHeightServices() = default;
  virtual bool bGetCeilingHeight(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt, double dDirection,
                                 double& dHeight) = 0;
};

double dGetZref(const CRTruss& truss, CVogDoc* pDoc, const CRKbiText& text);
double dGetZref(const CRTruss& truss, CVogDoc* pDoc, const CString& sPath);
