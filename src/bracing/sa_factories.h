// The bracing factories of the SA design code: the tie-beam factory, which
// braces the trusses at their bearing level where runners cross them (or adds
// beams between them for large spans), the web bracing factory, which lays a
// zigzag over a few trusses at the middle of each stretch of a web run, and
// the members they add to the plan as trusses of their own (struts and beams).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "bracing/brace_factories.h"
#include "bracing/segment_cells.h"
#include "bracing/truss_ahead_index.h"
#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"

class CObArray;
class CRTruss;
class CVogDoc;

// ---------------------------------------------------------------- measures of trusses
// The real of the truss's bracing record of kind 1 when the point lies nearer
// end 0, else of kind 2; 400 without a truss, a record, or for a real of 0.
double dGetEndBracingValue(const CRTruss* pTruss, const CGPoint& pnt);
// The bracing value of a run: its first pair with a truss, at the pair's first point.
double dGetPairBracingValue(const CRBraceRun& run);
// The distance across the bays from B's outer end 0 to A's outer line, less
// half of both plan widths.
double dGetClearGap(const CRTruss& A, const CRTruss& B);
// The highest roof over the line's start less the wall height there (the
// project's wall height setting where no wall is).
double dGetRoofClearance(const CGLine& line, CVogDoc& doc);
// The plan distance between the truss's first and last bearing on walls
// other than inner walls; 0 with fewer than two.
double dGetSupportSpan(CVogDoc& doc, const CRTruss& truss);
// The run limit of the span of the run's first truss; 0 for an empty run.
double dGetPairRunLimit(CVogDoc& doc, const CRBraceRun& run);

// ---------------------------------------------------------------- added members
// The struts and beams the SA factories add during one generation: made,
// added to the document, and given marks when the generation finishes.
class CRAddedTrusses {
 public:
  explicit CRAddedTrusses(CVogDoc* pDoc) : m_pDoc(pDoc) {}

  // A beam (main type 4, sub-type 0) along the line, as deep as the clear gap
  // between A and B; added.
  CRTruss* pAddBeam(const CGLine& line, CRTruss& A, CRTruss& B);
  // Nothing when a truss of the document lies on the line already; else a
  // beam whose ends stand at the line's end-0 height.
  void vAddBeamIfFree(const CGLine& line, CRTruss& A, CRTruss& B);
  // A strut across from A to B at the point; not added.
  CRTruss* pMakeStrut(CRTruss& A, CRTruss& B, const CGPoint& pnt);
  void vAddStrut(CRTruss& A, CRTruss& B, const CGLine& line);
  // A strut and a beam on the same line, unless a truss lies on it already;
  // the number of members added.
  int nAddStrutAndBeam(const CGLine& line, CRTruss& A, CRTruss& B);
  // Marks for what was added, then the document is recalculated.
  void vFinish();

  const std::vector<CRTruss*>& Trusses() const { return m_trusses; }

 private:
  CVogDoc* m_pDoc;
  std::vector<CRTruss*> m_trusses;
};

// ---------------------------------------------------------------- runner records and aisles
// The points along one truss where runners cross it, with its first and last
// bearing, all at the truss's bearing level.
struct CRRunnerData {
  CRTruss* pTruss = nullptr;
  CGPointArray arPnts;

  void vGetOrigin(CGPoint& origin, double& dDirection) const;
  double dGetNormal() const;
  double dPosAlong(const CGPoint& origin, double dDirection) const;
  double dGetDistance(const CRRunnerData& other) const;
  double dGetLength() const;
  CGPoint pntGetMid() const;
  CGLine lnGetMidLink(const CRRunnerData& other) const;
  // The line of the points moved half the plan width towards the point.
  CGLine lnGetFace(const CGPoint& towards) const;
  double dGetSkew(const CRRunnerData& other) const;
  // Index before the first point farther from the outer line's start.
  int nInsertIndex(const CGPoint& pnt) const;
  void vInsert(const CGPoint& pnt) { arPnts.InsertAt(nInsertIndex(pnt), pnt); }
  void vAddRunnerCross(const CGLine& runner);
  void vAddBearings(CVogDoc& doc);
  void vAddTrussTo(CObArray& list) const;
};

// An aisle (or a piece of one): records of trusses that follow each other at
// the usual spacing; it does not own them.
class CRRunAr : public std::vector<CRRunnerData*> {
 public:
  double dGetSpanMax(const CVogDoc* pDoc) const;
  double dGetBracingValue() const;
  int nGetPositionCount() const;
  double dGetTrussSpacing(CVogDoc* pDoc) const;
  double dGetLimit() const;
  double dGetWidth() const;
  int nLastWithin(int i, double x) const;
  void vAddTrussesTo(CObArray& list) const;
  // Pieces no wider than the limit; a last single record forms none.
  void vSplitPieces(std::vector<CRRunAr>& pieces) const;
  void vSplitEvenly(double x, std::vector<CRRunAr>& pieces) const;
};

// ---------------------------------------------------------------- factories
class CRTieBeamFactory final : public CRCeilingFactory {
 public:
  explicit CRTieBeamFactory(CVogDoc* pDoc, int nLayer = 0);
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;

  void vCollectRunners(const CRTrussGroup& group, std::vector<std::unique_ptr<CRRunnerData>>& out) const;
  void vMakeAisles(const std::vector<std::unique_ptr<CRRunnerData>>& records, std::vector<CRRunAr>& aisles) const;
  void vSplitAisle(const CRRunAr& sorted, std::vector<CRRunAr>& aisles) const;
  // Large spans with low bracing values (or very large spans) get beams.
  bool bUseBeams(double dBracingValue) const;
  void vBracePiece(const CRRunAr& piece, CObArray& unbraced);
  // Braces from this record's points to the partner's, crossing over between them.
  void vAddZigzag(const CRRunnerData& record, const CRRunnerData& partner);
  void vPlanBeams(const CRRunAr& aisle, std::vector<std::pair<int, int>>& plan) const;
  void vAddBeams(const CRRunAr& aisle);

  double dSpanMax = 0;
  CRAddedTrusses added;
};

class CRWebBracingFactory final : public CRRakingFactory {
 public:
  explicit CRWebBracingFactory(CVogDoc* pDoc, int nLayer = 0) : CRRakingFactory(pDoc, nLayer) {}
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;
  void vCreateBraces(const CRBraceRun& sub) override;

  void vSplitRun(const CRBraceRun& run, std::vector<CRBraceRun>& subs) const;
  // The middles of equal stretches no longer than the run limit.
  void vPlacePositions(const CRBraceRun& run, double dLength, double dLimit, CGPointArray& out) const;
  // Three (or five) consecutive pairs around the truss nearest the position.
  int nPickPairs(const CRBraceRun& run, const CGPoint& pos, std::vector<CRBraceRun>& subs) const;
  // The same around record b, the one whose line lies nearest.
  static int nPickAround(const CRBraceRun& run, int b, std::vector<CRBraceRun>& subs);
  // Each record's truss's outer line, or the record's own line without a truss.
  static std::vector<CGLine> lnPairLines(const CRBraceRun& run);
  static double dGetDiagonalAngle(const CRBracePair& A, const CRBracePair& B);
  void vAddPairBrace(const CRBracePair& pair);
  // The brace ends, two by two.
  void vGetZigzag(const CRBraceRun& sub, CGPointArray& out) const;
  void vCollectWebCrossings(const CRBraceRun& sub, CGPointArray& out) const;

 private:
  // The project's restraint braces in the list's order, brought up to date
  // with the braces appended since last asked; read again from the start
  // when the list changed otherwise.
  const std::vector<const CRBrace*>& rRestraints() const;

  mutable std::vector<const CRBrace*> m_restraints;
  mutable int m_nBracesRead = 0;
  mutable const void* m_pFirstBraceRead = nullptr;
  mutable const void* m_pLastBraceRead = nullptr;
};

// The rafter bracing (type 4) of the SA code: rafter braces spread evenly
// along each run while the bracing value is low, and supports between
// trusses, spread by position counts over the run and the trusses that
// continue it at both ends, while the span or the bracing value is high.
class CRRafterSAFactory final : public CRRafterUKFactory {
 public:
  explicit CRRafterSAFactory(CVogDoc* pDoc, int nLayer = 0) : CRRafterUKFactory(pDoc, nLayer), added(pDoc) {}
  void vGenerate(CRTrussGroup& group, CObArray& unbraced) override;
  void vBraceRun(const CRBraceRun& run, CRBraceRun* pAlternative, CObArray& unbraced) override;
  void vCreateBraces(const CRBraceRun& chosen) override;
  CGLine vGetBraceLine(const CRBracePair& a, const CRBracePair& b) const override;

  // ---- runs, chains and distribution
  void vPrepareRun(const CRBraceRun& run);
  void vFindChains(const CRBraceRun& run, const std::vector<CRTruss*>& candidates);
  // The trusses continuing the chain from the truss along x. Given the
  // factory's own candidates (and with the chain index on), only those near
  // the current truss are tested.
  void vFollowChain(CRTruss* pTruss, const std::vector<CRTruss*>& candidates, double x,
                    std::vector<CRTruss*>& chain) const;
  int nPlaceRafterPositions(const CRBraceRun& run, double L, double m, CGPointArray& out) const;
  void vDistributeSupports(const CRBraceRun& run, std::vector<std::pair<int, int>>& plan);
  void vSupportInChain(const CRBraceRun& run, const std::vector<CRTruss*>& chain, double x);
  int nSupportByClass(const CRBraceRun& run);

  // ---- braces, ties and supports
  double dGetBraceWidth() const;
  void vPlaceRafterBraces(const CRBraceRun& run);
  // A candidate rafter brace: its line from a pair to the partner nearest 45 degrees.
  struct CRResTrippel {
    CGLine line;
    CRBracePair first;
    CRBracePair second;
  };
  void vGetBraceCandidates(const CRBraceRun& run, std::vector<CRResTrippel>& out) const;
  // For each record but the last, the later record whose brace from it
  // (first point to the other's second) lies nearest 45 degrees across its
  // truss, the first of equally near ones. Windowed, a record stops looking
  // where no later record can come nearer: far enough along the run, every
  // brace is flatter, given the records' largest spread along the trusses.
  static void vFindPartners(const CRBraceRun& run, std::vector<size_t>& partners, bool bWindowed = true);
  // The candidate whose middle lies nearest the position across the trusses;
  // an earlier one stays unless a later one is nearer by more than 0.01.
  static bool bChooseBrace(const std::vector<CRResTrippel>& candidates, const CGPoint& pos, const CRResTrippel*& pBest);
  // The same choice from the candidates near the position only: they are
  // ordered by their middles' place across the first one's truss. Once the
  // first (in the candidates' order) of those nearer than some distance is
  // nearer than it by more than the 0.01, none farther can be chosen, and
  // the choice among the nearer ones is bChooseBrace's.
  class CRBraceChoice {
   public:
    explicit CRBraceChoice(const std::vector<CRResTrippel>& candidates);
    bool bChoose(const CGPoint& pos, const CRResTrippel*& pBest) const;

   private:
    const std::vector<CRResTrippel>& m_candidates;
    bool m_bWalkAll = false;
    double m_nx = 0, m_ny = 1, m_tx = 1, m_ty = 0;
    double m_dCosMin = 1, m_dSinMax = 0, m_dMinAlong = 0, m_dMaxAlong = 0, m_dSlack = 0;
    // Each candidate's middle's place across, with its index, ascending.
    std::vector<std::pair<double, size_t>> m_across;
  };
  bool bFindBestBrace(const CRBraceRun& run, const CGPoint& pos, CGLine& line, CRBracePair& A, CRBracePair& B) const;
  void vMakeRafterBrace(const CGLine& line, const CRBracePair& A);
  void vAddEaveTies(const CRBracePair& A);
  void vAddWallStrut(const CGLine& braceLine, const CRTruss& truss);
  int nSupportBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B);
  CGLine lnGetRoofLine(const CRBraceRun& run, const CRTruss& A, const CRTruss& B) const;
  CGLine lnGetRoofLineAtRun(const CRBraceRun& run, const CRTruss& A, const CRTruss& B) const;
  void vAddStrutBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B);
  int nAddFaceBraceBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B);
  int nAddFaceBrace(const CGLine& line, const CRTruss& A, const CRTruss& B);
  void vAddBattenBracesBetween(const CRBraceRun& run, CRTruss& A, CRTruss& B);
  void vAddBattenBraces(const CGLine& line, const CRTruss& A, const CRTruss& B);

  // The truss a probe from the point at the angle meets first among the
  // document's trusses of the type index (see pFindTrussAhead), through a
  // grid made once for the factory's work, or by walking every truss when
  // the grid is switched off.
  CRTruss* pTrussAhead(int nTypeIndex, const CGPoint& pnt, double dAngle) const;
  void vSetAheadIndexed(bool b) { m_bAheadIndexed = b; }
  // Whether the chains look for the next truss among the candidates near
  // the current one (on) or among all (off, the plain walk kept to compare).
  void vSetChainIndexed(bool b) { m_bChainIndexed = b; }
  // Whether a support looks for the carrying trusses crossing a truss among
  // those whose boxes meet its line (on) or among all (off, the plain walk).
  void vSetCarrierIndexed(bool b) { m_bCarrierIndexed = b; }

  double dSpanMax = 0;
  double dBracingValue = 0;
  CRAddedTrusses added;
  std::vector<CRTruss*> arChainBefore;
  std::vector<CRTruss*> arChainAfter;

 private:
  // The document's trusses of kind (0, 1), kept from run to run: the list
  // is read again only when it changed other than by trusses appended.
  const std::vector<CRTruss*>& rChainCandidates();
  void vForgetChainCandidates();
  // The candidates whose middles may lie within the reach of the segment,
  // in the candidates' order.
  void vCandidatesNear(const CGLine& segment, double dReach, std::vector<size_t>& out) const;

  // The trusses that may carry a support (kind 0 or 5, sub-type 2) that
  // may cross the truss's line, in the document's order; kept like the
  // chain candidates.
  void vCarriersNear(const CRTruss& truss, std::vector<CRTruss*>& out);

  bool m_bAheadIndexed = true;
  bool m_bChainIndexed = true;
  bool m_bCarrierIndexed = true;
  std::vector<CRTruss*> m_carriers;
  std::unique_ptr<CRSegmentCells> m_pCarrierCells;
  int m_nCarriersOf = -1;
  const void* m_pCarriersFirst = nullptr;
  const void* m_pCarriersLast = nullptr;
  mutable std::unique_ptr<CRTrussAheadIndex> m_pAhead;
  std::vector<CRTruss*> m_candidates;
  int m_nCandidatesOf = -1;
  const void* m_pCandidatesFirst = nullptr;
  const void* m_pCandidatesLast = nullptr;
  // The candidates' middles in square cells of m_dCandidateCell: cell key,
  // candidate index, ordered by key.
  double m_dCandidateCell = 0;
  std::vector<std::pair<long long, size_t>> m_candidateCells;
  size_t m_nCandidatesInCells = 0;
};
