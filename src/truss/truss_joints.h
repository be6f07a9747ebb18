// The joints the design program lists for a truss, placed in the plan: the
// design program gives each joint along the truss from its own origin (x) and
// above it (z), with a second point; the truss turns them into plan points
// from the origin of the design program and
// answers which joint lies at a point and which support joints carry its ends.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

// One joint in the design program's frame of the truss.
struct CRJointPos {
  int nType = 0;  // 2 and 3 are support joints
  double x = 0;
  double z = 0;
  double x2 = 0;
  double z2 = 0;
  bool bIsSupport() const { return nType == 2 || nType == 3; }
};

// The project's joint lists by design name, kept with the design exchange.
class CRTrussJointServices {
 public:
  static constexpr const char* kServiceName = "trusses <- design joints";
  virtual ~CRTrussJointServices() = default;
  // False when the project has no joint list under the name.
  virtual bool bGetJoints(CVogDoc& doc, const CString& sName, std::vector<CRJointPos>& out) = 0;
};

// The joints of the truss's design name, else of its mark.
void vGetJoints(const CRTruss& truss, CVogDoc* pDoc, std::vector<CRJointPos>& out);
// Drops the joints that lie beyond the truss's ends (1 of slack).
void vKeepJointsInRange(const CRTruss& truss, std::vector<CRJointPos>& joints);
// The plan point of joint n (its second point with bSecond); false when
// there is no such joint or it lies beyond the truss.
bool bGetJointPnt(const CRTruss& truss, CVogDoc* pDoc, int n, bool bSecond, CGPoint& out);
// The joint at the point in plan, the one nearest in height among several; -1 none.
int nFindJointAt(const CRTruss& truss, CVogDoc* pDoc, const CGPoint& pnt);
// The support joints nearest to end 0 and to end 1; one joint nearest to
// both is kept for the end it is nearer to.
void vGetEndSupportJoints(const CRTruss& truss, CVogDoc* pDoc, CGPoint& p0, bool& b0, CGPoint& p1, bool& b1);
// The support joint nearest to the end; the flag false when there is none.
void vGetSupportJointAt(const CRTruss& truss, CVogDoc* pDoc, int nEnd, CGPoint& out, bool& bFound);
