// The automatic load transfer between trusses: every designed truss (the
// source) hands the reaction of each of its design supports to the truss
// that carries it. The sweeps of the trusses' recalculation run, for every
// truss, the upkeep of its manual transfers, the choice of its receivers, the
// collection of the transfers arriving on it and the check whether they
// moved since its design was made.
#pragma once

#include <unordered_map>
#include <vector>

#include "geometry/point.h"
#include "truss/support_result.h"
#include "truss/truss_services.h"

class CObArray;
class CRTruss;
class CRTransferData;
class CRTransferTargets;
class CVogDoc;

// The source takes part as a source: its flag is on and its kind is none of
// (0,4), (5,10), (5,11), (5,12), (5,18), (11, any).
bool bIsActiveLoadSource(const CRTruss& truss);

// How a candidate m relates to the source T: 0 unrelated, 1 crossing (the
// crossing point in out), 2 near.
int nClassifyReceiver(const CRTruss& T, const CRTruss& m, CGPoint& out);

// The distance of support S's centre from T's start along its axis, and T's
// base height (the design origin's height on face 1).
double dSupportPlace(CVogDoc* pDoc, const CRTruss& T, const CRSupportResult& S);

// Support i of T lies at distance a along T within the receiver's reach.
bool bSupportAt(CVogDoc* pDoc, CRTruss& T, int i, double a, const CRTruss& X);

// The support may transfer at all: the end-link span rules and, with common
// setting 55, the reference-code rules of trusses (0,3) and (0,8).
bool bSupportInSpan(CVogDoc* pDoc, const CRTruss& T, const CRSupportResult& S, double p);

// The support (position along T, width, absolute height) rests on a wall
// crossed by T: on a wall-crossing pair, then on an end-wall pair of T's load
// container, when the height lies between the wall's foot and 100 over its
// top and the support's extent meets the pair's (within 1).
bool bSupportOnWall(const CRTruss& T, double p, double w, double h);

// The first transfer support of T (reference code other than -1) the
// receiver can take at distance a along T; -1 for none, and for a girder of
// main type 1. A support resting on a wall leaves the open supports.
int nFindSupportAt(CVogDoc* pDoc, CRTruss& T, double a, const CRTruss& X);

// Support i of a main-type-5 source covers enough of a crossing with an
// outer or fire wall (pairs in T's frame); true for a support that hands no
// load on.
bool bSupportOnWallLine(CVogDoc* pDoc, const CRTruss& T, int i, const std::vector<CGPoint>& pairs);

// The closing passes over T's open supports once the receivers are chosen:
// a support reached by another truss (from T's start towards it), a support
// on a wall, a support in a wall that rises past it: each leaves them.
void vDropOpenOnTrusses(CVogDoc& doc, CRTruss& T, const std::vector<CRTruss*>& others);
void vDropOpenOnWalls(CVogDoc& doc, CRTruss& T);
void vDropOpenOnWallEnds(CVogDoc& doc, CRTruss& T);

// T's wall-crossing and end-wall pairs made again (heights raised by the
// height of end 0) into its load container.
void vTakeWallPairs(CVogDoc& doc, CRTruss& T);

// Where T's support bears on the receiver: a receiver of main type 1 takes it
// at the foot of its midpoint on T's axis, a parallel one at the support's own
// place, any other at the crossing of both axes; (0, 0, 0) without either.
CGPoint pntTransferPoint(CVogDoc* pDoc, const CRTruss& T, const CRTruss* pReceiver, int nSupport);

// The entry step: T's pairs chosen anew (into its load container), support by
// support, among the trusses that cross it or lie near it.
void vTransferLoads(CVogDoc& doc, CRTruss& T, CRTransferTargets& targets);

// The receiver's automatic incoming transfers rebuilt from every other
// truss's pairs.
void vCollectIncoming(CVogDoc& doc, CRTruss& R, const CRTransferTargets& targets);

// A manual transfer stays valid while its receiver lies under the source's support.
bool bOnReceiver(CVogDoc* pDoc, const CRTransferData& t, const CRTruss& source);
// The upkeep of T's own manual transfers: receivers gone or supports gone
// drop out, points follow the trusses, receivers no longer under the support
// drop out.
void vCheckManual(CVogDoc& doc, CRTruss& T);
// The other trusses' manual transfers naming R copied in, and the distances
// of everything that arrived at the last recalculation measured.
int nCollectManualIn(CVogDoc& doc, CRTruss& R);
// The arriving loads differ in number, or a previous one has no current one
// within 10. With test flag 42 the finding is shown.
bool bLoadsChanged(CVogDoc& doc, const CRTruss& R);

// The trusses the transfer has looked at since the program started: every
// source a collection of arriving transfers examined and every truss an
// index of the trusses filed. A measure of the transfer's work, not of time.
unsigned long long nTransferTrussesVisited();

// Appends, once each, the trusses the truss hands load to or takes load from
// (automatic and manual transfers).
void vGetTransferNeighbours(const CRTruss& truss, std::vector<CRTruss*>& out);

// The project's trusses as one sweep of the load transfer sees them: their
// order, a grid of their plan boxes for finding the trusses near a source,
// and which sources name each receiver (manual transfers, automatic pairs).
// A sweep lives while the trusses stand still: for one stage of the
// trusses' recalculation. Each stage then costs about n log n instead of
// every truss looking at every other. A sweep serves only the very truss
// array it indexed: once a truss has left the array or joined it, the
// sweep is no longer found, whatever the count.
class CRTransferSweep {
 public:
  explicit CRTransferSweep(CVogDoc& doc);
  ~CRTransferSweep();
  CRTransferSweep(const CRTransferSweep&) = delete;
  CRTransferSweep& operator=(const CRTransferSweep&) = delete;

  // The sweep running for the document, or none.
  static CRTransferSweep* pActive(const CVogDoc& doc);

  const std::vector<CRTruss*>& Trusses() const { return m_trusses; }
  bool bContains(const CRTruss* p) const;
  // The trusses that may cross the source or lie near it, in array order:
  // every truss whose plan box, widened by both reaches, meets the source's.
  void vCandidates(const CRTruss& T, std::vector<CRTruss*>& out) const;
  // The trusses whose manual transfers named the receiver when the sweep
  // began, and those whose automatic pairs name it (read when first asked),
  // in array order.
  const std::vector<CRTruss*>& ManualSources(const CRTruss* pReceiver);
  const std::vector<CRTruss*>& PairSources(const CRTruss* pReceiver);

 private:
  struct CBox {
    double x0, y0, x1, y1;
  };
  static CBox BoxOf(const CRTruss& t);
  void vCellRange(const CBox& b, long long& i0, long long& j0, long long& i1, long long& j1) const;

  CVogDoc* m_pDoc;
  CRTransferSweep* m_pOuter;
  // The truss array's size and the trusses' census when it was indexed.
  size_t m_nArraySize = 0;
  unsigned long long m_nLifeEvents = 0;
  std::vector<CRTruss*> m_trusses;
  std::unordered_map<const CRTruss*, size_t> m_order;
  std::vector<CBox> m_boxes;
  double m_dCell = 4000;
  std::unordered_map<long long, std::vector<size_t>> m_grid;
  std::vector<size_t> m_huge;  // boxes too large for the grid: always candidates
  bool m_bManualRead = false;
  std::unordered_map<const CRTruss*, std::vector<CRTruss*>> m_manual;
  bool m_bPairsRead = false;
  std::unordered_map<const CRTruss*, std::vector<CRTruss*>> m_pairs;
};

// What the trusses' recalculation asks of the loads: the sweeps of the load
// transfer. The quantities of locked marks and the outer supports of marks
// are served beside it by the composition root.
class CRLoadTransferSweeps {
 public:
  static void vTakeLoadLine(CVogDoc& doc, CRTruss& truss);
  static void vAssignSupports(CVogDoc& doc, CRTruss& truss);
  static void vCollectTransfers(CVogDoc& doc, CRTruss& truss);
  static bool bTransfersDiffer(CVogDoc& doc, const CRTruss& truss);
  static void vClearTransfer(CRTruss& truss);
  // Each stage runs over trusses that stand still: its sweep is built when
  // it begins and dropped when the stages end.
  static void vBeginStage(CVogDoc& doc, int nStage);
  static void vEndStages(CVogDoc& doc);
};
