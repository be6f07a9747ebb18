// Automatic bracing: the driver that groups parallel trusses and runs the
// bracing factories over every group, the factory base with its default
// scheme (candidate records from the design program's bracing data, cut into
// runs of records abreast, diagonals distributed along each run), and the
// chevron and raking factories.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "platform/tstring.h"

class CObArray;
class CROpening;
class CRTruss;
class CVogDoc;

// A candidate record: the two ends a brace may use on one truss.
struct CRBracePair {
  CGPoint m_pnt0;
  CGPoint m_pnt1;
  CRTruss* m_pTruss = nullptr;
  double m_dDepth = 0;
  int m_nRestraints = 0;
  bool m_bReversed = false;
  bool m_bJointFlag = false;
  // Exchanges the points and toggles the reversed flag.
  void vReverse();
};

using CRBraceRun = std::vector<CRBracePair>;
using CRTrussGroup = std::vector<CRTruss*>;

// Chooses the chain of diagonals along a run with the smallest total span.
class CRComputeDistribution {
 public:
  CRComputeDistribution(int nStep, int nRecords) : m_nWorst(nRecords), m_nStep(nStep) {}
  virtual ~CRComputeDistribution() = default;
  // May a brace ending at this position close the chain.
  virtual bool bIsEnd(int nTo, int nCount) const { return nTo >= nCount - 2; }
  // Stop trying first ends from this position on.
  virtual bool bStopAt(int nFrom, int nStart) const { return nStart == 0 && nFrom > 1; }
  // The path as (from, to) pairs; empty for runs of fewer than 3 records.
  void vCompute(size_t nRecords, const std::vector<std::vector<int>>& lists, std::vector<int>& path);

 private:
  static constexpr int kNoChain = 1 << 30;
  // Calls visit(from, to, span to an end) for each brace a chain starting
  // at nStart may take next, in order, while visit answers false; the spans
  // of later starts come from m_memo.
  template <class Visit>
  void vForEachBrace(const std::vector<std::vector<int>>& lists, int nStart, Visit visit) const;

  int m_nWorst;
  int m_nStep;
  // The smallest span from each start to an end, kNoChain where none ends.
  std::vector<int> m_memo;
};

// Where along a run a brace from one record can end: the records' second
// points ordered by their distance along the run. Built only when every
// record's truss runs in the run's direction; a brace steeper than the
// flattest accepted angle cannot reach farther along the run than its rise
// and sideways offset allow, so a record looks only at that window.
class CRRunReach {
 public:
  explicit CRRunReach(const CRBraceRun& run);
  bool bUsable() const { return m_bUsable; }
  // The positions after nPos + 1 a brace from run[nPos] might reach, ascending.
  void vGetReachable(const CRBraceRun& run, int nPos, std::vector<int>& out) const;

 private:
  bool m_bUsable = false;
  double m_ux = 0, m_uy = 0, m_wx = 0, m_wy = 0;
  double m_dMinU = 0, m_dMaxU = 0, m_dMinZ = 0, m_dMaxZ = 0;
  double m_dSlack = 0;
  std::vector<std::pair<double, int>> m_along;
};

class CRBraceFactory {
 public:
  CRBraceFactory(CVogDoc* pDoc, int nBraceType, int nLayer = 0);
  virtual ~CRBraceFactory() = default;
  CRBraceFactory(const CRBraceFactory&) = delete;
  CRBraceFactory& operator=(const CRBraceFactory&) = delete;

  virtual void vGenerate(CRTrussGroup& group, CObArray& unbraced);
  virtual void vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) = 0;
  // The largest step, in run positions, from one brace's end to the next one's start.
  virtual int nGetBraceCount() const { return 2; }
  virtual void vCreateBraces(const CRBraceRun& chosen);
  virtual CGLine vGetBraceLine(const CRBracePair& a, const CRBracePair& b) const { return CGLine(a.m_pnt0, b.m_pnt1); }
  virtual bool bSkipOpening(CROpening*) const { return false; }

  int nGetBraceType() const { return m_nBraceType; }
  // Clears the manual flag, puts the brace on the factory's layer and adds it.
  void vAddBrace(class CRBrace* pBrace);
  bool bCrossesOpening(const CGLine& line) const;
  bool bCrossesFireWall(const CGLine& line) const;

  // Candidate records of the group's webs (or chord lines) of a kind.
  void vCollectWebPairs(const CRTrussGroup& group, int nKind, CRBraceRun& out) const;
  void vCollectChordPairs(const CRTrussGroup& group, int nKind, CRBraceRun& out) const;
  // Consumes the records.
  void vSplitIntoRuns(CRBraceRun& records, std::vector<CRBraceRun>& runs) const;
  // The group's candidate records (vCollectPairs), split into runs.
  std::vector<CRBraceRun> GroupRuns(const CRTrussGroup& group);
  static void vSortRun(CRBraceRun& run, bool bTurn);
  // Cuts the run where consecutive records lie farther apart than its
  // spacing + 100 or across a fire wall: the run keeps the records up to the
  // first cut, the later pieces are appended to the runs, last piece first.
  void vSplitRunAtGaps(CRBraceRun& run, std::vector<CRBraceRun>& runs) const;

  void vDistribute(const CRBraceRun& run, CRComputeDistribution& d, CRBraceRun& chosen) const;
  // With a usable reach of the same run, only the records within it are
  // tested; without one, every later record is.
  void vGetCandidates(const CRBraceRun& run, int nPos, std::vector<double>& angles, std::vector<int>& positions,
                      const CRRunReach* pReach = nullptr) const;
  void vCandidatesStrict(const CRBraceRun& run, int nPos, std::vector<int>& out,
                         const CRRunReach* pReach = nullptr) const;
  void vCandidatesLoose(const CRBraceRun& run, int nPos, std::vector<int>& out,
                        const CRRunReach* pReach = nullptr) const;

 protected:
  int m_nBraceType;
  CVogDoc* m_pDoc;
  int m_nLayer;

 private:
  template <class Rule>
  void vDistributeWith(Rule rule, const CRBraceRun& run, CRComputeDistribution& d, CRBraceRun& chosen) const;
};

class CRChevronFactory final : public CRBraceFactory {
 public:
  explicit CRChevronFactory(CVogDoc* pDoc, int nLayer = 0) : CRBraceFactory(pDoc, 1, nLayer) {}
  void vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) override { vCollectWebPairs(group, 1, out); }
  int nGetBraceCount() const override;
};

class CRRakingFactory : public CRBraceFactory {
 public:
  explicit CRRakingFactory(CVogDoc* pDoc, int nLayer = 0) : CRBraceFactory(pDoc, 2, nLayer) {}
  void vCollectPairs(const CRTrussGroup& group, CRBraceRun& out) override { vCollectWebPairs(group, 2, out); }
};

// The plan point of design coordinates (x along the truss, z up) on a truss:
// from its design origin moved half the plan width sideways.
CGPoint pntFromDesign(const CRTruss& t, const CGPoint& design);
// The name the truss's design exchange file goes by.
CString sBracingDesignName(const CRTruss& t);

// The run's most frequent distance between consecutive first points; 600 for
// fewer than two records.
double dGetRunSpacing(const CRBraceRun& run);
// The first stored value within 1 of x counts once more, else x is appended.
void vTallyValue(double x, std::vector<double>& values, std::vector<int>& counts);
// Of candidates (angle, position), those nearest to 45 degrees.
void vKeepNearest45(const std::vector<double>& angles, const std::vector<int>& positions, std::vector<int>& out);

// The slope of a brace from start to end across the trusses, measured from
// the direction across the first truss; false without a reference.
bool bGetRoofSlopeAt(const CVogDoc* pDoc, int nBraceType, const CRTruss* pTruss1, const CRTruss* pTruss2,
                     const CGPoint& start, const CGPoint& end, double& dSlope);

bool bBraceTypeAllowed(short nDesignCode, int nBraceType, bool bFloorMode);
bool bBraceTypeEnabled(CVogDoc* pDoc, int nBraceType);
void vCreateBraceFactories(CVogDoc* pDoc, std::vector<std::unique_ptr<CRBraceFactory>>& out, int nLayer = 0);
void vGroupTrussesForBracing(const CObArray& trusses, std::vector<CRTrussGroup>& groups);
bool bOmitFromUnbraced(const CRTruss* pTruss);
// On entry the trusses to brace, on return those reported as unbraced. The
// braces are added to the document as they are made.
void vGenerateBracing(CVogDoc* pDoc, CObArray& trusses, int nLayer = 0);

// Before automatic bracing: whether the project holds braces placed by hand,
// and the removal of the existing braces (the manual ones only with bManual).
bool bHasManualBraces(CVogDoc* pDoc);
void vDeleteBraces(CVogDoc* pDoc, bool bManual);
