// Finding trusses that were placed under different marks but are the same
// truss (same kind, same load line, same bearings), so that they can take
// the mark and the design of the trusses they equal.
//
// A finder is made for one document and one run: it caches two profiles per
// truss (load line and support line) and never refreshes them.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/point_array.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRComparator;
class CRParallelCutIndex;
class CRTruss;
class CVogDoc;

// What the search reads of a truss beyond its kind, plies, girder flag and
// marks: the two profiles and the values of the truss that only the rules use.
class CRMatchInputs {
 public:
  virtual ~CRMatchInputs() = default;
  // The load line of both sides in the truss's own frame.
  virtual void vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) = 0;
  // The wall bearings as the design exchange finds them.
  virtual void vGetWallCrossings(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) = 0;
  // The zero-width bearings at ends that rest on a supporting object.
  virtual void vAddEndBearings(CVogDoc& doc, const CRTruss& truss, CGPointArray& supports) = 0;
  // The match-group value saved with the truss.
  virtual int nGetMatchGroup(const CRTruss& truss) = 0;
  virtual void vSetMatchGroup(CRTruss& truss, int nGroup) = 0;
  // The layout policy number (0 to 4) and the end type of an end.
  virtual int nGetPolicy(const CRTruss& truss) = 0;
  virtual int nGetEndType(const CRTruss& truss, int nEnd) = 0;
  // The rise of the truss's staged reference truss; false when it has none.
  virtual bool bGetStagedRise(CVogDoc& doc, const CRTruss& truss, double& dRise) = 0;
};

// The inputs as the model gives them: the profiles through the trusses'
// bearing services, the match group and layout policy the truss keeps, its
// own end types, and the rise of its staged reference truss among the
// document's trusses.
class CRModelMatchInputs : public CRMatchInputs {
 public:
  void vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) override;
  void vGetWallCrossings(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) override;
  void vAddEndBearings(CVogDoc& doc, const CRTruss& truss, CGPointArray& supports) override;
  int nGetMatchGroup(const CRTruss& truss) override;
  void vSetMatchGroup(CRTruss& truss, int nGroup) override;
  int nGetPolicy(const CRTruss& truss) override;
  int nGetEndType(const CRTruss& truss, int nEnd) override;
  bool bGetStagedRise(CVogDoc& doc, const CRTruss& truss, double& dRise) override;

 private:
  // The rise of each truss's side-0 load line, once per truss: the staged
  // rule asks for the rises of a truss's neighbours at every pair test, and
  // one set of inputs serves one run.
  double dRiseOf(CVogDoc& doc, const CRTruss& truss);
  std::unordered_map<const CRTruss*, double> m_rises;
  // The document's trusses by direction and span, for the staged rule.
  std::shared_ptr<CRParallelCutIndex> m_pCuts;
  const CObArray* m_pCutsOf = nullptr;
};

// The staged reference truss of a truss among the trusses, with the rise of
// each truss's side-0 load line: a girder stands for itself; else the
// nearest staged girder (kind (0, 1) or (0, 5)) on the line across the
// truss's middle that rises at most 5 more, unless a main truss stands
// between them; without such a girder the lowest truss of the truss's run of
// close neighbours on that line. Null when there is none.
CRTruss* pFindStagedReference(const CObArray& trusses, const CRTruss& truss,
                              const std::function<double(const CRTruss&)>& fnRise);
// The same among the trusses given, in the list's order: any that the line
// across the truss's middle cuts and that lie parallel to it must be there.
CRTruss* pFindStagedReferenceAmong(const std::vector<CRTruss*>& trusses, const CRTruss& truss,
                                   const std::function<double(const CRTruss&)>& fnRise);

// (truss, mark it is identical to) pairs; the trusses are not owned.
class CRMatchAr : public CArray<std::pair<CRTruss*, CString>> {
 public:
  // Removes, from the end, every pair whose truss is listed.
  void vRemoveTrusses(const CObArray& trusses);
};

// The matches grouped for confirmation: trusses that share both their
// current mark and their target mark (both compared with case).
class CRMatchGroups {
 public:
  explicit CRMatchGroups(const CRMatchAr& matches);
  int nGetCount() const { return static_cast<int>(m_groups.size()); }
  // Appends group i's trusses and gives its target mark; an index outside
  // the groups changes nothing.
  void vGetGroup(int i, CObArray& trusses, CString& sMark) const;

 private:
  std::vector<std::pair<CString, std::vector<CRTruss*>>> m_groups;
};

class CRFindMatching {
 public:
  // pInputs null: the model's inputs.
  explicit CRFindMatching(CVogDoc* pDoc, CRMatchInputs* pInputs = nullptr);
  virtual ~CRFindMatching();
  CRFindMatching(const CRFindMatching&) = delete;
  CRFindMatching& operator=(const CRFindMatching&) = delete;

  // Appends (candidate, mark) for every candidate identical to the trusses of
  // a reference mark; marks are tried in natural order and a candidate takes
  // the first mark it matches. The two arrays may be the same.
  void vFindMatches(const CObArray& candidates, const CObArray& references, CRMatchAr& matches);
  // The same run with the document's trusses as both arrays, one line per
  // match: index in the truss array, design name, target mark.
  void vTraceMatches(CStringArray& lines);
  // The distinct current marks of the matched trusses (with case).
  static void vGetMatchedMarks(const CRMatchAr& matches, CStringArray& marks);
  // Every matched truss takes its target mark, the design definition of the
  // target mark's first truss and its ladder counts.
  void vApplyMatches(const CRMatchAr& matches);
  // Drops the marks some truss of the document still carries and sorts the rest.
  void vGetVanishedMarks(CStringArray& marks);
  // The number of pair tests of the last run.
  int nGetTestCount() const { return m_nTests; }
  // Candidates are only compared with references of the same kind, match
  // group, plies (with linking off) and number of support points, which
  // every rule requires, and only when they hold a key of the reference's
  // probes under a rule that accepts them; off, every candidate of the pool
  // is walked. Both find the same matches in the same order.
  void vSetBucketed(bool b) { m_bBucketed = b; }

 private:
  struct Profiles {
    CGPointArray load;
    CGPointArray supports;
  };
  const Profiles& Prepare(CRTruss* pTruss);
  bool bMatches(CRTruss& cand, CRTruss& ref);

  CVogDoc* m_pDoc;
  std::unique_ptr<CRMatchInputs> m_pOwnInputs;
  CRMatchInputs* m_pInputs;
  std::vector<std::unique_ptr<CRComparator>> m_comparators;
  int m_nTests = 0;
  bool m_bBucketed = true;
  std::unordered_map<const CRTruss*, Profiles> m_cache;
};
