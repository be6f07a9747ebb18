/*
 * Collects parallel neighbouring trusses into runs and turns the runs into named valley groups.
 * vBuild moves trusses from a private pool into one run at a time, asking the virtual bBelongs
 * about each candidate, so a derived class changes what counts as a run without touching the
 * growth. vGetValleyGroups copies such runs, adds the leftover trusses as groups of one, merges
 * groups with equal design names and numbers what remains.
 */
#include "marks/truss_runs.h"

#include <cmath>

#include "document/vogdoc.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "platform/exceptions.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace {

using kinds::TrussOf;

// Runs count directions as parallel within this many degrees.
constexpr double kRunAngleTol = 0.5;

bool bParallelForRun(double a1, double a2) {
  // Opposite directions count as parallel, and so do angles on both sides of 0: 0.2 and 179.9
  // differ by 179.7, 359.8 and 0.1 by 359.7.
  const double a = std::fabs(a1 - a2);
  return a < kRunAngleTol || std::fabs(a - 180) < kRunAngleTol || std::fabs(a - 360) < kRunAngleTol;
}

bool bTrussRunsSameAngle(double a1, double a2) {
  // The remainder brings 359.7 to -0.3, which passes, while a difference of 180 stays 180 in size
  // and fails.
  const double a = std::fabs(std::remainder(a1 - a2, 360.0));
  return a < kRunAngleTol;
}

}  // namespace

CRRunSet::CRRunSet(CVogDoc* pDoc, const CRTrussAr& trusses, bool bAtticOnly) : CRRunSet(pDoc, bAtticOnly) {
  vBuild(trusses);
}

CRRunSet::CRRunSet(CVogDoc* pDoc, bool bAtticOnly) : m_bAtticOnly(bAtticOnly), m_pDoc(pDoc) {}

CRRunSet::~CRRunSet() = default;

CRTrussAr* CRRunSet::pGetRun(int i) const {
  if (i < 0 || i >= nGetRunCount()) throw CInvalidArgException(CString::Formatted("run %d of %d", i, nGetRunCount()));
  return m_runs[static_cast<size_t>(i)].get();
}

void CRRunSet::vBuild(const CRTrussAr& trusses) {
  m_runs.clear();
  m_pool.RemoveAll();
  m_pool.Append(trusses);
  while (!m_pool.IsEmpty()) {
    auto run = std::make_unique<CRTrussAr>();
    run->Add(m_pool[0]);
    m_pool.RemoveAt(0);
    // Passes from the pool's end until one adds nothing: the row grows truss by truss.
    for (bool bAdded = true; bAdded;) {
      bAdded = false;
      // Walking backwards keeps the indices still to be visited valid when an entry is removed.
      for (int i = m_pool.GetSize() - 1; i >= 0; --i) {
        if (!bBelongs(*run, TrussOf(m_pool[i]))) continue;
        run->Add(m_pool[i]);
        m_pool.RemoveAt(i);
        bAdded = true;
      }
    }
    if (run->GetSize() >= 2) m_runs.push_back(std::move(run));
  }
}

bool CRRunSet::bBelongs(const CRTrussAr& run, CRTruss* t) const {
  if (run.IsEmpty() || !t) return false;
  if (m_bAtticOnly && !t->bIsAtticTruss()) return false;
  if (!bParallelForRun(TrussOf(run[0])->dGetAngle(), t->dGetAngle())) return false;
  // With a spacing of 600 the limit is 1205, so a row holds together across one missing truss (a
  // distance of 1200). Without a document the limit is 5.
  const double dLimit = 2 * (m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0.0) + 5;
  const CGLine outer = t->lnGetOuterLineOrAxis();
  const CGPoint m = outer.m_pntStart.vGetMid(outer.m_pntEnd);
  for (CObject* p : run) {
    CGPoint foot;
    if (TrussOf(p)->lnGetOuterLineOrAxis().bProject(m, foot) && foot.dDist2D(m) < dLimit) return true;
  }
  return false;
}

bool CRValleyRunSet::bBelongs(const CRTrussAr& run, CRTruss* t) const {
  if (!t) return false;
  // Each member is compared, not just the first, and this comes before the base test, which would
  // accept opposite directions.
  for (CObject* p : run)
    if (!bTrussRunsSameAngle(TrussOf(p)->dGetAngle(), t->dGetAngle())) return false;
  return CRRunSet::bBelongs(run, t);
}

// Names already in the output are kept, count as seen and are sorted together with the new ones.
void vGetSortedVariants(const CObArray& trusses, CStringArray& names) {
  CStringArray all;
  vGetVariants(trusses, all);
  for (const CString& s : all) {
    bool bSeen = false;
    for (const CString& t : names) bSeen = bSeen || t.Compare(s) == 0;
    if (!bSeen) names.Add(s);
  }
  vSortStringArray(names);
}

bool bSameComposition(const CObArray& a, const CObArray& b) {
  // Only the total and the distinct names count, not how often each occurs: A, A, B and A, B, B
  // are the same composition.
  if (a.GetSize() != b.GetSize()) return false;
  CStringArray na, nb;
  vGetSortedVariants(a, na);
  vGetSortedVariants(b, nb);
  if (na.GetSize() != nb.GetSize()) return false;
  for (int i = 0; i < na.GetSize(); ++i)
    if (na[i].Compare(nb[i]) != 0) return false;
  return true;
}

void vGetValleyGroups(CVogDoc* pDoc, const CRTrussAr& trusses, std::vector<std::unique_ptr<CRNamedTrussAr>>& groups) {
  const CRValleyRunSet runs(pDoc, trusses, false);
  std::vector<std::unique_ptr<CRNamedTrussAr>> mine;
  CObArray rest;
  rest.Append(trusses);
  for (int i = 0; i < runs.nGetRunCount(); ++i) {
    auto g = std::make_unique<CRNamedTrussAr>();
    g->Append(*runs.pGetRun(i));
    for (CObject* p : *g)
      if (const int k = rest.Find(p); k >= 0) rest.RemoveAt(k);
    mine.push_back(std::move(g));
  }
  for (CObject* p : rest) {
    auto g = std::make_unique<CRNamedTrussAr>();
    g->Add(p);
    mine.push_back(std::move(g));
  }
  // Groups of the same designs become one.
  for (size_t i = 0; i < mine.size(); ++i) {
    // Matches are collected before anything is appended: a group of 2 that had taken in another
    // would hold 4 and no longer equal a third group of 2. Erasing from the highest index down
    // keeps the remaining indices valid.
    std::vector<size_t> same;
    for (size_t j = i + 1; j < mine.size(); ++j)
      if (bSameComposition(*mine[i], *mine[j])) same.push_back(j);
    for (auto it = same.rbegin(); it != same.rend(); ++it) {
      mine[i]->Append(*mine[*it]);
      mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(*it));
    }
  }
  // Numbering follows the merge, so the numbers have no gaps; it starts at 1 whatever groups
  // already holds.
  for (size_t k = 0; k < mine.size(); ++k) {
    mine[k]->m_sName = sLoadFormat(IDS_VALLEY_GROUP, static_cast<int>(k + 1));
    groups.push_back(std::move(mine[k]));
  }
}
