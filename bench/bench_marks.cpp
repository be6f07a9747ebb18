// Finding identical trusses among many: n trusses of eight kinds, two or
// three bearings and forty roof shapes under n / 10 marks, searched with the
// document's trusses as candidates and references. The search walks, for
// each reference, only the candidates of its kind, match group, plies and
// bearing count (a bucket), which every rule needs equal, and within it
// only the candidates that share a key with the reference; the whole-pool
// walk tests every candidate for every reference, as the rule list alone
// would. The profiles come ready from a table, so all measure the search
// itself.
//
// Growth: within a bucket each rule files a candidate under keys (its load
// line's segments by length and position cells, its length or extent cell,
// its first rafter's direction cell) and a reference tests only the
// candidates filed under the keys of its most selective probe, so the pair
// tests grow with n: 548, 9.5k and 99.5k for 1,000, 10,000 and 100,000
// trusses (the buckets alone made 386k at 10,000). Measured 1.8, 25 and
// 550 ms against the raw side's 0.19, 2.7 and 100 ms; both grow faster than
// n past 10,000 from cache misses in their hash tables, the search through
// more of them (profiles, buckets, keys, marks). The whole-pool walk
// (quadratic) stays as the old reference at the smaller sizes.
//
// The raw counterpart (exact groups) reads the same profiles and groups the
// trusses by an exact hash; it leaves out the rules, the tolerances, the
// marks' natural order and the match groups.
//
// Grouping the matches, listing their marks and applying them go through
// hashed indices (the first truss of a mark is kept while marks change):
// measured 3.8, 52-80 and 756-1078 ms for 548, 9.5k and 99.5k matches, most
// of it each renamed truss reading its design status. Applying alone the old
// way, walking the project for each match, took 3.2 and 489 ms for 1,000
// and 10,000 trusses.
//
// Linking the trusses of every mark into variants runs on every
// recalculation. It groups the trusses by mark once through hashed keys and
// then compares trusses only within their mark, so it grows with n times the
// trusses of a mark; the raw counterpart gathers each mark's trusses by
// walking all trusses, as a lookup by mark does, which grows with n times the
// number of marks (n squared / 10 here). Measured: a rebuild with nothing
// changed 2 ms for 1,000 trusses; the first rebuild, in which every design
// name changes and each renamed truss's exchange files are looked at, 103,
// 210 and 361 ms for 2,500, 5,000 and 10,000 trusses (linear); the raw scan
// 3.2, 20, 79 and 311 ms for 1,000 to 10,000 (n squared).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/vogdoc.h"
#include "marks/find_matching.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/parallel_cut_index.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_links.h"
#include "wiring/install_model.h"

namespace {

class CTableInputs : public CRMatchInputs {
 public:
  void vGetLoadLine(CVogDoc&, const CRTruss& t, CGPointArray& out) override { out = m_load.at(&t); }
  void vGetWallCrossings(CVogDoc&, const CRTruss& t, CGPointArray& out) override { out = m_sup.at(&t); }
  void vAddEndBearings(CVogDoc&, const CRTruss&, CGPointArray&) override {}
  int nGetMatchGroup(const CRTruss&) override { return 0; }
  void vSetMatchGroup(CRTruss&, int) override {}
  int nGetPolicy(const CRTruss&) override { return 0; }
  int nGetEndType(const CRTruss&, int) override { return 0; }
  bool bGetStagedRise(CVogDoc&, const CRTruss&, double&) override { return false; }
  std::unordered_map<const CRTruss*, CGPointArray> m_load, m_sup;
};

CGPointArray Line(std::initializer_list<std::pair<double, double>> xz) {
  CGPointArray a;
  for (const auto& [x, z] : xz) a.Add(CGPoint(x, 0, z));
  return a;
}

void vFill(CVogDoc& doc, CTableInputs& in, int n) {
  const CRCurrentDocScope scope(&doc);
  for (int i = 0; i < n; ++i) {
    const short nSub = static_cast<short>(i % 8 == 0 ? 1 : 2 + i % 7);  // never 0: the main rules' own shapes
    auto* t = new CRTruss(&doc, CRTrussKind(0, nSub));
    t->iSetMark(CString::Formatted("T%d", (i * 7919) % (n / 10)));
    t->m_pntEnd[1] = CGPoint(6000, 0);
    doc.pGetTrussAr()->Add(t);
    const double h = 800 + 25 * ((i / 3) % 40);
    in.m_load[t] = Line({{0, 0}, {3000, h}, {3000, h}, {6000, 0}});
    in.m_sup[t] = i % 5 == 0 ? Line({{0, 0}, {100, 0}, {2950, 0}, {3050, 0}, {5900, 0}, {6000, 0}})
                             : Line({{0, 0}, {100, 0}, {5900, 0}, {6000, 0}});
  }
}

void vRun(benchmark::State& state, bool bBucketed) {
  vInstallModel();
  CVogDoc doc;
  CTableInputs in;
  vFill(doc, in, static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&doc);
  int nTests = 0;
  for (auto _ : state) {
    CRFindMatching finder(&doc, &in);
    finder.vSetBucketed(bBucketed);
    CRMatchAr matches;
    finder.vFindMatches(*doc.pGetTrussAr(), *doc.pGetTrussAr(), matches);
    nTests = finder.nGetTestCount();
    benchmark::DoNotOptimize(matches.GetSize());
  }
  state.counters["pair_tests"] = nTests;
  state.SetComplexityN(state.range(0));
}

// After the search: the matches grouped for confirmation, their marks
// listed, and every match applied (each matched truss takes the definition
// of its target mark's first truss and the mark). Applying reads each
// renamed truss's design status from its exchange files, which none of them
// has here. Each size runs once, on a project placed afresh.
void BM_GroupAndApply(benchmark::State& state) {
  vInstallModel();
  for (auto _ : state) {
    state.PauseTiming();
    auto pDoc = std::make_unique<CVogDoc>();
    CTableInputs in;
    vFill(*pDoc, in, static_cast<int>(state.range(0)));
    const CRCurrentDocScope scope(pDoc.get());
    CRFindMatching finder(pDoc.get(), &in);
    CRMatchAr matches;
    finder.vFindMatches(*pDoc->pGetTrussAr(), *pDoc->pGetTrussAr(), matches);
    state.counters["matches"] = matches.GetSize();
    state.ResumeTiming();
    const CRMatchGroups groups(matches);
    CStringArray marks;
    CRFindMatching::vGetMatchedMarks(matches, marks);
    finder.vApplyMatches(matches);
    benchmark::DoNotOptimize(groups.nGetCount());
    state.PauseTiming();
    pDoc.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// The same matches applied the old way, for comparison: each match walks the
// project for its target mark's first truss.
void BM_ApplyByScan(benchmark::State& state) {
  vInstallModel();
  for (auto _ : state) {
    state.PauseTiming();
    auto pDoc = std::make_unique<CVogDoc>();
    CTableInputs in;
    vFill(*pDoc, in, static_cast<int>(state.range(0)));
    const CRCurrentDocScope scope(pDoc.get());
    CRFindMatching finder(pDoc.get(), &in);
    CRMatchAr matches;
    finder.vFindMatches(*pDoc->pGetTrussAr(), *pDoc->pGetTrussAr(), matches);
    state.ResumeTiming();
    for (const auto& [pTruss, sTarget] : matches) {
      CRTruss* r = pFindTrussByMark(sTarget, *pDoc->pGetTrussAr());
      if (r && r != pTruss) pTruss->vCopyDefinition(r);
      pTruss->iSetMark(sTarget);
    }
    state.PauseTiming();
    pDoc.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Trusses of one mark share a design unless their plies differ.
class CPlyLinks : public CRLinkInputs {
 public:
  bool bSameDesign(CVogDoc&, const CRTruss& a, const CRTruss& b) override { return a.m_nPlies == b.m_nPlies; }
  int nGetLinkID(const CRTruss& t) override { return m_ids[&t]; }
  bool bSetLinkID(CRTruss& t, int nID) override {
    m_ids[&t] = nID;
    return false;
  }
  int nGetLinkClass(const CRTruss&) override { return 0; }
  std::unordered_map<const CRTruss*, int> m_ids;
};

void BM_RebuildLinks(benchmark::State& state) {
  vInstallModel();
  CVogDoc doc;
  CTableInputs in;
  vFill(doc, in, static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&doc);
  doc.vSetCommonShort(100, 1);
  doc.pRefillAllTrusses();
  int i = 0;
  for (CObject* p : *doc.pGetTrussAr()) static_cast<CRTruss*>(p)->m_nPlies = static_cast<short>(1 + (i++ % 7 == 0));
  CPlyLinks links;
  CRTrussLinks record;
  for (auto _ : state) {
    CStringArray redesign;
    vRebuildLinks(doc, record, links, redesign);
    benchmark::DoNotOptimize(redesign.GetSize());
  }
  state.SetComplexityN(state.range(0));
}

// Each mark's trusses gathered by walking all trusses.
void BM_RawLinksByScan(benchmark::State& state) {
  vInstallModel();
  CVogDoc doc;
  CTableInputs in;
  vFill(doc, in, static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&doc);
  for (auto _ : state) {
    CStringArray marks;
    vGetMarks(*doc.pGetTrussAr(), marks);
    int nTotal = 0;
    for (const CString& sMark : marks) {
      CObArray same;
      vGetTrussesByMark(*doc.pGetTrussAr(), sMark, same);
      nTotal += same.GetSize();
    }
    benchmark::DoNotOptimize(nTotal);
  }
  state.SetComplexityN(state.range(0));
}

void BM_FindIdentical(benchmark::State& state) { vRun(state, true); }

// The floor of any search: each truss's profiles read as the search reads
// them, and the trusses grouped by an exact hash of kind, plies and profile
// points. It leaves out the tolerances (trusses within them but not equal
// stay apart), the rules, the marks' order and the match groups.
void BM_RawExactGroups(benchmark::State& state) {
  vInstallModel();
  CVogDoc doc;
  CTableInputs in;
  vFill(doc, in, static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&doc);
  for (auto _ : state) {
    std::unordered_map<std::uint64_t, std::vector<CRTruss*>> groups;
    for (CObject* p : *doc.pGetTrussAr()) {
      auto* t = static_cast<CRTruss*>(p);
      CGPointArray load, sup;
      in.vGetLoadLine(doc, *t, load);
      in.vGetWallCrossings(doc, *t, sup);
      std::uint64_t h = std::hash<int>()(t->m_nMainType * 64 + t->m_nSubType) ^ (std::uint64_t(t->m_nPlies) << 20);
      for (const CGPointArray* a : {&load, &sup})
        for (const CGPoint& q : *a)
          for (double v : {q.x, q.z}) h = (h ^ std::hash<double>()(v)) * 0x100000001B3ull;
      groups[h].push_back(t);
    }
    benchmark::DoNotOptimize(groups.size());
  }
  state.SetComplexityN(state.range(0));
}
void BM_RawWholePool(benchmark::State& state) { vRun(state, false); }

// Staged trusses in rows: rows of twenty parallel hip trusses (0, 5) 600
// apart, a girder (0, 1) first in every row, each row a roof of its own
// placed diagonally from the last (7000 further along the trusses, 13000
// across), so that the line across a truss's middle cuts its own row only.
// (Rows standing in columns, every line across cutting the whole column,
// make the rule itself grow with the column: it orders every truss the line
// cuts.) Each truss's rise comes from a table.
struct CStagedRows {
  explicit CStagedRows(int n) {
    for (int i = 0; i < n; ++i) {
      const int nRow = i / 20;
      const double x = nRow * 7000.0, y = nRow * 13000.0 + (i % 20) * 600.0;
      auto* t = new CRTruss(&doc, CRTrussKind(0, i % 20 == 0 ? 1 : 5));
      t->m_pntEnd[0] = CGPoint(x, y);
      t->m_pntEnd[1] = CGPoint(x + 6000, y);
      t->m_dCC = 600;
      t->vSetGirder(i % 20 == 0);
      doc.pGetTrussAr()->Add(t);
      rises[t] = 1000 + 37 * ((i * 7) % 20);
    }
  }
  CVogDoc doc;
  std::unordered_map<const CRTruss*, double> rises;
};

// The staged reference of every truss as the identical search asks for it:
// the trusses filed by direction and span once (in the timing), then for
// each truss only those its middle's cross line may cut. Its before side,
// BM_StagedByWalk, walks every truss for each; the raw side,
// BM_RawStagedNeighbours, takes each truss's row neighbours by their places
// in the list and keeps the lower: it leaves out the direction and cut
// tests, the order along the cross line, the girder rule and the run's
// distance limits. Measured: 1.9, 22 and 266 ms for 1,000, 10,000 and
// 100,000 trusses (raw 0.012, 0.34 and 13 ms); the walk 41 ms and 6.3 s for
// 1,000 and 10,000.
void vStagedReferences(benchmark::State& state, bool bIndexed) {
  vInstallModel();
  CStagedRows rows(static_cast<int>(state.range(0)));
  const CRTrussAr& all = *rows.doc.pGetTrussAr();
  const auto rise = [&rows](const CRTruss& t) { return rows.rises.at(&t); };
  for (auto _ : state) {
    CRParallelCutIndex index(all);
    int nFound = 0;
    for (CObject* o : all) {
      const CRTruss& t = *static_cast<CRTruss*>(o);
      const CRTruss* pRef = nullptr;
      if (bIndexed) {
        std::vector<CRTruss*> candidates;
        index.vCandidates(t, candidates);
        pRef = pFindStagedReferenceAmong(candidates, t, rise);
      } else {
        pRef = pFindStagedReference(all, t, rise);
      }
      nFound += pRef != nullptr;
    }
    benchmark::DoNotOptimize(nFound);
  }
  state.SetComplexityN(state.range(0));
}
void BM_StagedReferences(benchmark::State& state) { vStagedReferences(state, true); }
void BM_StagedByWalk(benchmark::State& state) { vStagedReferences(state, false); }

void BM_RawStagedNeighbours(benchmark::State& state) {
  vInstallModel();
  CStagedRows rows(static_cast<int>(state.range(0)));
  const CRTrussAr& all = *rows.doc.pGetTrussAr();
  for (auto _ : state) {
    int nFound = 0;
    for (int i = 0; i < all.GetSize(); ++i) {
      const CRTruss* pBest = nullptr;
      for (const int j : {i - 1, i + 1})
        if (j >= 0 && j < all.GetSize() && j / 20 == i / 20) {
          const CRTruss* c = all.pGetTruss(j);
          if (!pBest || rows.rises.at(c) < rows.rises.at(pBest)) pBest = c;
        }
      nFound += pBest != nullptr;
    }
    benchmark::DoNotOptimize(nFound);
  }
  state.SetComplexityN(state.range(0));
}

// Marks in natural order when many tie: n marks over n / 10 numbers, each
// written three ways that pad alike ("A7", "A07", "A007"), in a scrambled
// order. BM_SortTiedMarks sorts them as the program does; its before side,
// BM_SortTiedMarksOneByOne, makes the exchanges one comparison at a time;
// the raw side, BM_RawSortTiedKeys, pads the keys and sorts them stably: it
// leaves out the exchanged order of equal keys. Measured: 0.32, 4.4 and
// 68 ms for 1,000, 10,000 and 100,000 marks (raw 0.26, 3.0 and 41 ms); one
// by one 5.7 ms and 0.50 s for 1,000 and 10,000, growing with the square.
CStringArray TiedMarks(int n) {
  CStringArray marks;
  const char* formats[] = {"A%d", "A%02d", "A%03d"};
  for (int i = 0; i < n; ++i) {
    const int k = static_cast<int>((static_cast<long long>(i) * 7919) % n);
    marks.Add(CString::Formatted(formats[k % 3], (k / 3) % std::max(1, n / 10)));
  }
  return marks;
}

void BM_SortTiedMarks(benchmark::State& state) {
  const CStringArray marks = TiedMarks(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CStringArray sorted;
    for (const CString& s : marks) sorted.Add(s);
    vSortStringArray(sorted);
    benchmark::DoNotOptimize(sorted.GetSize());
  }
  state.SetComplexityN(state.range(0));
}

void BM_SortTiedMarksOneByOne(benchmark::State& state) {
  const CStringArray marks = TiedMarks(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<CString> keys;
    std::vector<CString> sorted;
    for (const CString& s : marks) {
      keys.push_back(sNaturalKey(s));
      sorted.push_back(s);
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i)
      for (size_t j = i + 1; j < keys.size(); ++j)
        if (keys[j].Compare(keys[i]) < 0) {
          std::swap(keys[i], keys[j]);
          std::swap(sorted[i], sorted[j]);
        }
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawSortTiedKeys(benchmark::State& state) {
  const CStringArray marks = TiedMarks(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::pair<CString, CString>> sorted;
    for (const CString& s : marks) sorted.emplace_back(sNaturalKey(s), s);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_FindIdentical)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawExactGroups)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupAndApply)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyByScan)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWholePool)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildLinks)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLinksByScan)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagedReferences)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagedByWalk)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStagedNeighbours)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTiedMarks)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTiedMarksOneByOne)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSortTiedKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
