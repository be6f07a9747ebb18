// Choosing the one truss that takes the reaction of a source truss's support
// among its candidate receivers: the pairwise rules by kinds, heights, links
// and girders, the girder check of jack trusses beside a girder, and the
// rule that two trusses never hand load to each other.
#pragma once

#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "truss/truss.h"

class CObArray;
class CVogDoc;
class CRTransferTargets;

// Kind tests that the load transfer's files take in with a using-declaration.
namespace transferkinds {
inline bool bKind(const CRTruss* p, short nMain, short nSub) {
  return p && p->m_nMainType == nMain && p->m_nSubType == nSub;
}
inline bool b03or08(const CRTruss* p) { return CRTrussKind(p).bIs0Sub3() || CRTrussKind(p).bIs0Sub8(); }
}  // namespace transferkinds

// What the choice reads of one design support of the source.
struct CRSupportFacts {
  bool bExists = true;    // the design reported the support
  bool bTransfer = true;  // flags hold 2 and the exclusion code is not 4
  int nExclusion = 0;     // exclusion code
  int nKindFilter = -1;   // -1 all, else main type * 100 + sub-type
  double dHeight = 0;     // reported height (above the source's base)
  double dWidth = 0;      // reported width
  CGPoint pntSupport;     // the support point in plan
  // Another support of the source lies closer to this one than half the sum
  // of both widths (the first such), with its reported height.
  bool bCloseNeighbour = false;
  double dNeighbourHeight = 0;
};

// The nearest wall beside a truss's outer line on the side of a point: its
// line. Walls are another library's; without a finder no wall is beside.
class CRWallBesideFinder {
 public:
  virtual ~CRWallBesideFinder() = default;
  virtual bool bFindWallBeside(const CRTruss& truss, const CGPoint& side, CGLine& wallLine) const = 0;
};

// A truss's base height: the first of its two heights.
double dBaseHeight(const CRTruss& truss);

// Of two candidates, A the later in the list and B the earlier, the one that
// keeps the support of the source T; x the support's absolute height, all the
// project's trusses (array order decides between trusses placed earlier).
CRTruss* pChooseReceiver(CVogDoc* pDoc, const CRTruss& T, CRTruss* A, CRTruss* B, double x, const CRSupportFacts& S,
                         const CObArray& all);

// The girder check of a jack candidate Q for the source's midpoint E.
bool bGirderSideOk(const CRTruss& Q, const CGPoint& E, const CObArray& all, const CRWallBesideFinder* pWalls);

// The truss touches the closed polygon: a face line (0 or 2) crosses an edge
// or passes a corner closer than 100, or a corner lies inside the truss's
// outline between its face lines (or on it, within 0.05).
bool bTrussTouchesPolygon(const CRTruss& truss, const CGPointArray& polygon);

// The receiver linked at end 1 of R takes the support too.
bool bSharesWithLink(const CRTruss& T, const CRTruss& R, const CGPoint& pnt);

// One support of T reduced to at most one receiver (and sometimes its
// linked truss), appended to T's pairs: the candidates and their points as
// gathered, in order. Returns whether the support got a receiver (it then
// leaves the open supports). nCode is the project's design code; bGirderCheck
// the girder check switched on (common setting 170 at 0).
struct CRChoiceContext {
  CVogDoc* pDoc = nullptr;
  const CObArray* pAll = nullptr;
  CRTransferTargets* pTargets = nullptr;
  const CRWallBesideFinder* pWalls = nullptr;
  int nCode = 0;
  bool bGirderCheck = true;
};
bool bChooseForSupport(const CRChoiceContext& ctx, CRTruss& T, int nSupport, const CRSupportFacts& S,
                       std::vector<CRTruss*>& candidates, std::vector<CGPoint>& points);
