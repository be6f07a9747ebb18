// The bracing factories beyond the default scheme: the alternative family
// (rafter and ceiling braces, which join a run that cannot be braced alone
// with the runs that continue it, and report what stays unbraced) and the
// chain family (longitudinal, runner and strongback braces straight across a
// group, through points that lie in one line across the trusses).
#pragma once

#include <vector>

#include "bracing/brace_factory.h"
#include "exchange/kbw_joint.h"

struct CRBraceRunner;

// The default distribution with limits taken from another run: the chain
// must start before the position of the other run's first truss and reach
// the position of its last truss.
class CRComputeDistributionEx final : public CRComputeDistribution {
 public:
  CRComputeDistributionEx(int nStep, const CRBraceRun& run, const CRBraceRun& other);
  bool bIsEnd(int nTo, int) const override { return nTo >= m_nLast - 2; }
  bool bStopAt(int nFrom, int nStart) const override { return nStart == 0 && nFrom >= m_nFirst; }
  // The position of the first record on the truss; -1 none.
  static int nFindTruss(const CRBraceRun& run, const CRTruss* pTruss);

 private:
  int m_nFirst = -1;
  int m_nLast = -1;
};

class CRAlternativeFactory : public CRBraceFactory {
 public:
  using CRBraceFactory::CRBraceFactory;
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;
  int nGetBraceCount() const override;
  virtual void vBraceRun(const CRBraceRun& run, CRBraceRun* pAlternative, CObArray& unbraced);
  virtual bool bUseRun(const CRBraceRun&) const { return true; }

  // Per run: the joined row of the runs that continue it, or none (empty).
  void vFindAlternatives(const std::vector<CRBraceRun>& runs, std::vector<CRBraceRun>& alternatives) const;
  // B continues A: one of the facing trusses is a hip or valley kind, B's
  // first record lies within 1300 across A's last one and is abreast of it
  // at exactly one end.
  static bool bContinues(const CRBraceRun& a, const CRBraceRun& b);
  static bool bNeedsTurn(const CRBraceRun& run);
  static void vTurnAll(CRBraceRun& run);
  // The row is turned so that its longer segment comes last.
  static void vOrderBySegment(CRBraceRun& run);
};

class CRRafterUKFactory : public CRAlternativeFactory {
 public:
  explicit CRRafterUKFactory(CVogDoc* pDoc, int nLayer = 0) : CRAlternativeFactory(pDoc, 4, nLayer) {}
  void vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) override { vCollectChordPairs(group, 0, out); }
  bool bSkipOpening(CROpening* pOpening) const override;
  bool bUseRun(const CRBraceRun& run) const override;
};

class CRCeilingFactory : public CRAlternativeFactory {
 public:
  explicit CRCeilingFactory(CVogDoc* pDoc, int nLayer = 0) : CRAlternativeFactory(pDoc, 3, nLayer) {}
  void vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) override { vCollectChordPairs(group, 1, out); }
  bool bSkipOpening(CROpening* pOpening) const override;
  // Ceiling runs are never reported as unbraced.
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;
};

// A point of a straight chain across the trusses.
struct CRJointPair {
  double m_dPlaneAngle = 0;
  CGPoint m_pnt;
  int m_nChordPlane = 0;
  // The runner's section; the other chains keep the brace's own.
  double m_dWidth = 0;
  double m_dThickness = 0;
};

using CRJointChain = std::vector<CRJointPair>;

class CRLongitudinalFactory : public CRBraceFactory {
 public:
  explicit CRLongitudinalFactory(CVogDoc* pDoc, int nLayer = 0, int nBraceType = 0)
      : CRBraceFactory(pDoc, nBraceType, nLayer) {}
  // Never reports unbraced trusses.
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;
  void vCollectPairs(const CRTrussGroup&, CRBraceRun&) override {}
  virtual void vBuildChains(const CRTrussGroup& group, std::vector<CRJointChain>& chains) const;
  virtual void vCreateChainBrace(const CRJointChain& chain);

  // The bracing joints of a design on the truss.
  static void vCollectJointPairs(const CRKbwJointAr& joints, const CRTruss& truss, CRJointChain& list);
  // Chains through the lists' points at the direction x, each cut where it
  // jumps too far or crosses a fire wall.
  void vChainAll(double x, std::vector<CRJointChain>& lists, std::vector<CRJointChain>& chains) const;
  // The points of the lists from index b on that lie on the line through S
  // at x within 200 in height (taken out of their lists), with S, ordered
  // along x; false when no point joins S.
  static bool bBuildChain(const CRJointPair& S, double x, std::vector<CRJointChain>& lists, size_t b,
                          CRJointChain& chain);
  static void vSortChain(CRJointChain& chain, double x);
  // The chains vChainAll cuts, in its order: for each list, its points from
  // the last, each with the points of later lists bBuildChain joins to it
  // (taken out of their lists). Indexed, a point looks only at the points
  // near its own height and near the line through it at x, within the
  // reach the 0.1 degrees give over the lists' extent; otherwise at all.
  static void vBuildAllChains(double x, std::vector<CRJointChain>& lists, std::vector<CRJointChain>& built,
                              bool bIndexed = true);
  // Cut where consecutive points lie farther apart than the project's truss
  // spacing + 300, then across fire walls.
  void vSplitChain(const CRJointChain& chain, std::vector<CRJointChain>& chains) const;
  void vSplitChainAtFireWalls(const CRJointChain& chain, std::vector<CRJointChain>& chains) const;
};

class CRRunnerFactory final : public CRLongitudinalFactory {
 public:
  explicit CRRunnerFactory(CVogDoc* pDoc, int nLayer = 0) : CRLongitudinalFactory(pDoc, nLayer, 12) {}
  void vBuildChains(const CRTrussGroup& group, std::vector<CRJointChain>& chains) const override;
  void vCreateChainBrace(const CRJointChain& chain) override;
  static void vCollectRunnerPairs(const std::vector<CRBraceRunner>& runners, const CRTruss& truss, CRJointChain& list);
};

class CRStrongbackFactory final : public CRLongitudinalFactory {
 public:
  explicit CRStrongbackFactory(CVogDoc* pDoc, int nLayer = 0) : CRLongitudinalFactory(pDoc, nLayer, 8) {}
  void vBuildChains(const CRTrussGroup& group, std::vector<CRJointChain>& chains) const override;
};

// Restraint braces (type 5) from the webs and restraint lines the design
// program marks: along the member on one or two trusses, across all of them
// at even spacing when the mark stands abreast on three or more.
class CRDesignFactory final : public CRBraceFactory {
 public:
  explicit CRDesignFactory(CVogDoc* pDoc, int nLayer = 0) : CRBraceFactory(pDoc, 5, nLayer) {}
  // Never reports unbraced trusses.
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;
  void vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) override;
  // Pairs of (first, last) records, one per brace row.
  void vCreateBraces(const CRBraceRun& pairs) override;
  void vCollectWebRecords(const CRTrussGroup& group, CRBraceRun& out) const;
  void vCollectChordRecords(const CRTrussGroup& group, CRBraceRun& out) const;
  // As the default runs, but a record joins only with the run's restraint
  // count and within 100 in height at both ends; not turned.
  void vSplitIntoDesignRuns(CRBraceRun& records, std::vector<CRBraceRun>& runs) const;
  // One or two records: each with itself; three or more: the first with the last.
  static void vPairRun(const CRBraceRun& run, CRBraceRun& pairs);
};

// The restraint braces between A and B on the trusses (either may be none):
// n braces across at even steps, or one along the member when B lies within
// 50 of the member's line through A. The braces are not added to the document.
void vCreateDesignBraces(CVogDoc* pDoc, int nCount, CGPoint A, CGPoint B, CRTruss* pTrussA, CRTruss* pTrussB,
                         int nLayer, std::vector<class CRBrace*>& out);
// The slope of the member from A to B and the sideways shift that lays a
// brace on the member's face (none without a truss).
void vGetDesignBraceOffset(const CRTruss* pTruss, CGPoint& A, CGPoint& B, double& dSlope, CGPoint& offset);
// The direction of the first truss whose line crosses the line; 90 without one.
double dGetCrossingTrussAngle(CVogDoc* pDoc, const CGLine& line);

// Appends the truss of every record of the run that the list does not hold yet.
void vAddRunTrusses(const CRBraceRun& run, CObArray& list);
