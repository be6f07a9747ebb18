// Time cases: the positions of the moving point loads of hoist load lines. A
// place is where a line's point loads can stand (a crossed truss, or a point
// at a spacing along a truss that runs along the line); a time case is one
// such position, with the point load on the truss under it and the shares
// the neighbouring places take. The project keeps the list of its cases.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point.h"
#include "loads/hoist_line.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CDC;
class CObArray;
class CRDrawContext;
class CRHoistLoadLine;
class CRHoistLoadLineAr;
class CRTruss;
class CRTimeCase;
class CVogDoc;
struct CRLoadTriple;

// A point load of one time case.
class CRTimeCasePointLoad {
 public:
  virtual ~CRTimeCasePointLoad() = default;

  virtual bool bContains(const CRTruss*) const { return false; }
  virtual bool bCanAdd(const CRTruss*) const { return true; }
  virtual std::unique_ptr<CRTimeCasePointLoad> pClone() const { return std::make_unique<CRTimeCasePointLoad>(*this); }
  // Both values times the share; the marker's radius is 100 x the share's root.
  void vSetShare(double dShare, const CRLoadTriple& triple);
  // "%.2f,%.2f,%.2f,%d,%s": position, both values, the line's side and name.
  CString sGetText() const;

  double dPos = 0;  // plan distance from the truss's end 0 to the point
  CGPoint pnt;
  const CRHoistLoadLine* pLine = nullptr;
  CRTruss* pTruss = nullptr;
  double dValue2 = 0;
  double dValue1 = 0;
  int nRadius = 0;
};

// A point load of a roving line: it keeps the trusses that its place
// excludes from the load's way through the load transfer.
class CRTimeCaseRovingLoad : public CRTimeCasePointLoad {
 public:
  // The truss is one of the excluded (never the load's own truss).
  bool bContains(const CRTruss* pOther) const override;
  // The truss is linked to the load's truss by load transfer and not excluded.
  bool bCanAdd(const CRTruss* pOther) const override;
  std::unique_ptr<CRTimeCasePointLoad> pClone() const override { return std::make_unique<CRTimeCaseRovingLoad>(*this); }

  std::vector<CRTruss*> m_aExcluded;
};

// A place where a line's point loads can stand.
class CRTimeCaseData {
 public:
  virtual ~CRTimeCaseData() = default;
  virtual void vAddTruss(CRTruss*) {}
  virtual std::unique_ptr<CRTimeCasePointLoad> pNewLoad() const { return std::make_unique<CRTimeCasePointLoad>(); }
  // The same truss, and points within 0.5 in x and y.
  bool bSamePlace(const CRTimeCaseData& other) const;
  // The point load of this place with the share, added to the case.
  void vAddLoad(double dShare, CRTimeCase& timeCase) const;

  const CRHoistLoadLine* pLine = nullptr;
  CRTruss* pTruss = nullptr;
  CGPoint pnt;
  bool bAlong = false;
};

// A place of a roving line, with the trusses linked by load transfer that a
// load standing here does not reach.
class CRTimeCaseRovingData : public CRTimeCaseData {
 public:
  void vAddTruss(CRTruss* pTruss) override { m_aExcluded.push_back(pTruss); }
  std::unique_ptr<CRTimeCasePointLoad> pNewLoad() const override;

  std::vector<CRTruss*> m_aExcluded;
};

using CRTimeCaseDataAr = std::vector<std::unique_ptr<CRTimeCaseData>>;

// The truss's load-transfer joint (a support of its design that hands load
// on) nearest to the point: when the point lies within 1.5 x the joint's
// width of it, the point moves onto the joint and the answer is half the
// width; else -1.
double dNearTransferJoint(const CRTruss& truss, CVogDoc* pDoc, CGPoint& pnt);

class CRTimeCase {
 public:
  explicit CRTimeCase(int nKind) : m_nKind(nKind) {}

  // A truss of the list carries a load of the case, directly or not.
  bool bTouches(const std::vector<const CRTruss*>& trusses) const;
  // The case's loads on trusses of the list, in the case's order.
  void vGetLoadsOn(const std::vector<const CRTruss*>& trusses, std::vector<const CRTimeCasePointLoad*>& out) const;
  // The direct trusses: those of the loads, each once, in load order.
  void vUpdateTrusses();
  // The same number of loads, each point on a point of the other.
  bool bSame(const CRTimeCase& other) const;
  void vAddLineSet(const CRHoistLoadLineAr* pSet) { m_lineSets.push_back(pSet); }
  // A blue circle of each point load's radius about its point, in a solid
  // pen 15 model units wide at the view's scale.
  void vDraw(CDC* pDC, CRDrawContext& ctx) const;
  bool bShareLineSet(const CRTimeCase& other) const;
  bool bShareIndirect(const CRTimeCase& other) const;
  bool bShareDirect(const CRTimeCase& other) const;
  std::unique_ptr<CRTimeCase> pMerge(const CRTimeCase& other) const;
  // The case's lines for the design program's file of one design name: a
  // "Point" line per load on those trusses, and per truss (ordered by its
  // first load) a "Task" line of the 1-based numbers of its loads; an
  // indirect truss adds, after "|", the pairs (i, k) of the written truss's
  // i-th receiver and that receiver's number among the loaded trusses of its
  // own design name.
  void vWriteExchange(CVogDoc& doc, const std::vector<const CRTruss*>& design,
                      const std::vector<const CRTruss*>& receivers, CStringArray& points, CStringArray& tasks) const;

  int m_nKind = 0;  // 0 where lines cross trusses, 1 along trusses
  std::vector<CRTruss*> m_direct;
  std::vector<CRTruss*> m_indirect;
  std::vector<std::unique_ptr<CRTimeCasePointLoad>> m_loads;
  std::vector<const CRHoistLoadLineAr*> m_lineSets;
};

// The project's time cases (a record of the document).
class CRTimeCaseAr : public CObject {
  DECLARE_DYNCREATE(CRTimeCaseAr)

 public:
  // Appends the case unless an existing one is the same; whether it did.
  bool bAddUnique(std::unique_ptr<CRTimeCase>& pCase);
  void vUpdateTrusses();
  // Cases sharing indirect trusses, then crossing cases sharing direct
  // trusses at different points, merged into further cases.
  void vMerge();
  void vRemoveAll() {
    m_cases.clear();
    m_chains.clear();
  }
  int nGetSize() const { return static_cast<int>(m_cases.size()); }
  CRTimeCase& GetAt(int i) { return *m_cases[static_cast<size_t>(i)]; }

  std::vector<std::unique_ptr<CRTimeCase>> m_cases;
  // The chains the cases were built from (their line sets), kept with them.
  std::vector<std::unique_ptr<CRHoistLoadLineAr>> m_chains;
};

// The places of one line along its connected chain, as the line makes them.
void vDistributeTimeCases(const CRHoistLoadLine& line, CVogDoc* pDoc, const CObArray& trusses,
                          CRTimeCaseDataAr& places);
// Builds the time cases of a set of lines (one chain of equal names) and appends them.
void vBuildTimeCases(const CRHoistLoadLineAr& set, CVogDoc* pDoc, const CObArray& trusses, CRTimeCaseAr& cases);
// The project's time cases rebuilt from its hoist lines.
void vRebuildTimeCases(CVogDoc& doc);
