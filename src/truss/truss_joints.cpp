/*
 * Turns the joints that CRTrussJointServices supplies for a truss into plan points, and finds the
 * joint at a point or the support joint near an end. Joints are given as a distance along the
 * truss and a height, and are placed from the truss's origin along its plan angle. Each query
 * fetches the list again through vGetJoints and keeps nothing, so a joint index is valid only
 * while the service returns the same list.
 */
#include "truss/truss_joints.h"

#include <cmath>

#include "geometry/plane.h"
#include "truss/truss.h"

namespace {

// The angle is in degrees and turns x only; z is added to the origin's height. From (100, 200, 0)
// with x 50, z 30 and 90 degrees the result is (100, 250, 30).
CGPoint pntAlong(const CGPoint& o, double x, double z, double dAngle) {
  const double a = dDegToRad(dAngle);
  return CGPoint(o.x + x * std::cos(a), o.y + x * std::sin(a), o.z + z);
}

// The joints' extent along the truss seen from the origin o.
void vRange(const CRTruss& t, const CGPoint& o, double& lo, double& hi) {
  // Plan distances have no sign, so end 0 is taken to lie on the negative side of o and end 1 on
  // the positive side.
  lo = t.m_dExtraLength - o.dDist2D(t.pntGetSideEnd(-1, 0, 0));
  hi = o.dDist2D(t.pntGetSideEnd(-1, 1, 0)) + t.m_dExtraLength;
}

// Allows one unit beyond either limit and tests the first point only, never x2.
bool bInRange(const CRJointPos& j, double lo, double hi) { return lo - 1 <= j.x && j.x <= hi + 1; }

CGPoint pntOf(const CRTruss& t, const CGPoint& o, const CRJointPos& j, bool bSecond) {
  return bSecond ? pntAlong(o, j.x2, j.z2, t.dGetAngle()) : pntAlong(o, j.x, j.z, t.dGetAngle());
}

// The support joint nearest to the point, from the origin o.
bool bNearestSupport(const CRTruss& t, const CGPoint& o, const std::vector<CRJointPos>& joints, const CGPoint& p,
                     CGPoint& out) {
  bool bFound = false;
  double dBest = 0;
  for (const CRJointPos& j : joints) {
    if (!j.bIsSupport()) continue;
    const CGPoint q = pntOf(t, o, j, false);
    const double d = q.dDist2D(p);
    // The first support is taken at any distance; on a tie the earlier joint stays. Without a
    // support, out is left untouched.
    if (bFound && d >= dBest) continue;
    out = q;
    dBest = d;
    bFound = true;
  }
  return bFound;
}

}  // namespace

void vGetJoints(const CRTruss& truss, CVogDoc* pDoc, std::vector<CRJointPos>& out) {
  out.clear();
  CRTrussJointServices* p = TRService<CRTrussJointServices>::Get();
  if (!p || !pDoc) return;
  if (p->bGetJoints(*pDoc, truss.m_sDesignName, out) && !out.empty()) return;
  // Drops whatever the failed lookup by design name left behind before trying the mark. An empty
  // list afterwards means no joints.
  out.clear();
  p->bGetJoints(*pDoc, truss.m_sMark, out);
}

void vKeepJointsInRange(const CRTruss& truss, std::vector<CRJointPos>& joints) {
  double lo = 0;
  double hi = 0;
  vRange(truss, truss.pntGetKbwOrigin(0, -1), lo, hi);
  // Runs backwards so that erasing does not shift joints still to be tested. Indexes into the
  // shortened list no longer match those of bGetJointPnt and nFindJointAt.
  for (size_t i = joints.size(); i-- > 0;)
    if (!bInRange(joints[i], lo, hi)) joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(i));
}

bool bGetJointPnt(const CRTruss& truss, CVogDoc* pDoc, int n, bool bSecond, CGPoint& out) {
  std::vector<CRJointPos> joints;
  vGetJoints(truss, pDoc, joints);
  // n counts in the full list, as returned by nFindJointAt, before the range test.
  if (n < 0 || n >= static_cast<int>(joints.size())) return false;
  const CGPoint o = truss.pntGetKbwOriginMid();
  double lo = 0;
  double hi = 0;
  vRange(truss, o, lo, hi);
  const CRJointPos& j = joints[static_cast<size_t>(n)];
  if (!bInRange(j, lo, hi)) return false;
  out = pntOf(truss, o, j, bSecond);
  return true;
}

int nFindJointAt(const CRTruss& truss, CVogDoc* pDoc, const CGPoint& pnt) {
  std::vector<CRJointPos> joints;
  vGetJoints(truss, pDoc, joints);
  if (joints.empty()) return -1;
  const CGPoint o = truss.pntGetKbwOriginMid();
  double lo = 0;
  double hi = 0;
  vRange(truss, o, lo, hi);
  int nBest = -1;
  double dBest = 0;
  for (size_t i = 0; i < joints.size(); ++i) {
    if (!bInRange(joints[i], lo, hi)) continue;
    const CGPoint q = pntOf(truss, o, joints[i], false);
    if (!q.bSame2D(pnt)) continue;
    const double dz = std::fabs(q.z - pnt.z);
    // Of joints above one another the nearest in height wins: for a point at z 2000, a joint at
    // 2500 beats one at 0.
    if (nBest >= 0 && dz >= dBest) continue;
    nBest = static_cast<int>(i);
    dBest = dz;
  }
  return nBest;
}

void vGetEndSupportJoints(const CRTruss& truss, CVogDoc* pDoc, CGPoint& p0, bool& b0, CGPoint& p1, bool& b1) {
  std::vector<CRJointPos> joints;
  vGetJoints(truss, pDoc, joints);
  vKeepJointsInRange(truss, joints);
  const CGPoint o = truss.pntGetKbwOriginMid();
  b0 = bNearestSupport(truss, o, joints, truss.m_pntEnd[0], p0);
  b1 = bNearestSupport(truss, o, joints, truss.m_pntEnd[1], p1);
  // A lone support is found for both ends. If it is 1000 from end 0 and 5000 from end 1, only b0
  // stays true; equal distances also go to end 0. The dropped end's point stays filled, so test
  // the flag first.
  if (!b0 || !b1 || !p0.bSame2D(p1)) return;
  // One joint for both ends: it carries the end it is nearer to.
  if (p0.dDist2D(truss.m_pntEnd[0]) > p0.dDist2D(truss.m_pntEnd[1]))
    b0 = false;
  else
    b1 = false;
}

void vGetSupportJointAt(const CRTruss& truss, CVogDoc* pDoc, int nEnd, CGPoint& out, bool& bFound) {
  std::vector<CRJointPos> joints;
  vGetJoints(truss, pDoc, joints);
  // Unlike vGetEndSupportJoints, this skips the range filter and may give the same joint for both
  // ends. Only the lowest bit of nEnd counts, so 2 means end 0.
  bFound = bNearestSupport(truss, truss.pntGetKbwOriginMid(), joints, truss.m_pntEnd[nEnd & 1], out);
}
