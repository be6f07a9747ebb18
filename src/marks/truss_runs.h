// Runs of trusses: rows of parallel trusses standing next to each other at
// about the project's truss spacing, and the valley groups built from the
// stricter valley runs (named, with groups of the same designs merged).
#pragma once

#include <memory>
#include <vector>

#include "platform/tstring.h"
#include "truss/truss.h"

class CVogDoc;

class CRRunSet {
 public:
  CRRunSet(CVogDoc* pDoc, const CRTrussAr& trusses, bool bAtticOnly);
  CRRunSet(CVogDoc* pDoc, bool bAtticOnly);
  virtual ~CRRunSet();
  CRRunSet(const CRRunSet&) = delete;
  CRRunSet& operator=(const CRRunSet&) = delete;

  // The runs built anew; a truss that no other joins is in none.
  void vBuild(const CRTrussAr& trusses);
  int nGetRunCount() const { return static_cast<int>(m_runs.size()); }
  // Raises CInvalidArgException for an index outside the runs.
  CRTrussAr* pGetRun(int i) const;
  // Parallel (either way within 0.5 degrees) to the run's first truss, and
  // the midpoint of its outer line has a foot on some truss of the run
  // closer than twice the truss spacing plus 5.
  virtual bool bBelongs(const CRTrussAr& run, CRTruss* pTruss) const;

 protected:
  bool m_bAtticOnly;
  CRTrussAr m_pool;
  CVogDoc* m_pDoc;
  std::vector<std::unique_ptr<CRTrussAr>> m_runs;
};

// Runs whose trusses all point the same way (opposite ones do not join).
class CRValleyRunSet : public CRRunSet {
 public:
  // Built here, not in the base: only then does the build ask this class's test.
  CRValleyRunSet(CVogDoc* pDoc, const CRTrussAr& trusses, bool bAtticOnly) : CRRunSet(pDoc, bAtticOnly) {
    vBuild(trusses);
  }
  CRValleyRunSet(CVogDoc* pDoc, bool bAtticOnly) : CRRunSet(pDoc, bAtticOnly) {}
  bool bBelongs(const CRTrussAr& run, CRTruss* pTruss) const override;
};

// A list of trusses with a name (a valley group).
class CRNamedTrussAr : public CRTrussAr {
 public:
  CString m_sName;
};

// The distinct design names of the trusses, sorted naturally.
void vGetSortedVariants(const CObArray& trusses, CStringArray& names);
// The same number of trusses and the same sorted design names.
bool bSameComposition(const CObArray& a, const CObArray& b);
// Appends the valley groups of the trusses: each valley run, then each truss
// of no run alone; groups of the same composition merged into the first;
// named "Valley group %d" from 1 in order.
void vGetValleyGroups(CVogDoc* pDoc, const CRTrussAr& trusses, std::vector<std::unique_ptr<CRNamedTrussAr>>& groups);
