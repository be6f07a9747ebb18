// Loads over many trusses, each beside its raw counterpart on the same data.
//
// Distribution: rows of 50 trusses 600 apart, one hoist line across each row.
// The trusses are filed in a grid of their plan boxes once, and each line
// runs the candidate, parallel and crossing tests only on the trusses whose
// boxes meet it, so the work grows about linearly with the count (n log n
// at worst, from ordering). Two raw counterparts on the same data: the bare
// segment crossing of every line with every truss (what looking at every
// truss costs, the square of the count), and the same crossings over a bare
// grid of the trusses' x ranges per row, which leaves out the records, the
// candidate and parallel tests and the end shares along the chains.
//
// Transfer: groups of ten trusses, a girder and nine jacks; each jack's
// support has the girder and its neighbouring jack as candidates and the
// pairwise rules choose the girder; then the edges are turned round and a
// dependency tree is grown from every girder, and the cycles through every
// jack are searched. All of it is linear in the count. The raw counterpart
// takes the girder without rules and builds the reverse map alone.
//
// Sweeps: the load transfer as the trusses' recalculation runs it, rows of
// 49 designed jacks 600 apart with a girder across their far ends. Each stage
// indexes the trusses' plan boxes in a grid once, so a designed truss sorts
// only the trusses near it into crossing or near, and a receiver looks only
// at the sources whose pairs name it: the work grows about linearly with the
// count (n log n at worst, from ordering the candidates). The raw
// counterpart is the bare segment crossing of every truss with every other,
// which grows with the square of the count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "loads/load_provides.h"
#include "loads/load_transfer.h"
#include "loads/transfer_choice.h"
#include "loads/transfer_tree.h"
#include "model/document_link.h"
#include "shell/current_doc.h"
#include "truss/support_result.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "wiring/install_model.h"

namespace {

struct CProject {
  explicit CProject(int n) {
    for (int k = 0; k < n; ++k) {
      auto* p = new CRTruss;
      const double x = (k % 50) * 600.0;
      const double y = (k / 50) * 12000.0;
      p->vSetEnd(0, CGPoint(x, y, 0));
      p->vSetEnd(1, CGPoint(x, y + 8000, 0));
      p->m_nPlies = 1;
      p->m_dPlyThickness = 45;
      doc.pGetTrussAr()->Add(p);
    }
    for (int r = 0; r < (n + 49) / 50; ++r) {
      const double y = r * 12000.0 + 4000;
      lines.push_back(std::make_unique<CRHoistLoadLine>(&doc, CGPoint(-300, y, 0), CGPoint(30000, y, 0)));
      lines.back()->sName = CString::Formatted("H%d", r);
      doc.pGetHoistLoadLineAr()->Add(lines.back().get());
    }
  }
  ~CProject() { doc.pGetHoistLoadLineAr()->RemoveAll(); }
  CVogDoc doc;
  std::vector<std::unique_ptr<CRHoistLoadLine>> lines;
};

void BM_DistributeHoistLoads(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&project.doc);
  CRLoadsForDocument loads;
  for (auto _ : state) {
    loads.vDistributeHoistLoads(project.doc);
    benchmark::DoNotOptimize(project.lines.front()->nGetRecordCount());
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawLineCrossings(benchmark::State& state) {
  CProject project(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int nCrossings = 0;
    for (const auto& line : project.lines)
      for (CObject* p : *project.doc.pGetTrussAr()) {
        const auto* t = static_cast<CRTruss*>(p);
        CGPoint x;
        if (bSegIntersect(line->m_pntStart, line->m_pntEnd, t->pntGetEnd(0), t->pntGetEnd(1), x)) ++nCrossings;
      }
    benchmark::DoNotOptimize(nCrossings);
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawGridLineCrossings(benchmark::State& state) {
  CProject project(static_cast<int>(state.range(0)));
  constexpr double kCell = 4000;
  for (auto _ : state) {
    // Built inside the timing, as the project's index is.
    std::unordered_map<long long, std::vector<const CRTruss*>> grid;
    for (CObject* p : *project.doc.pGetTrussAr()) {
      const auto* t = static_cast<CRTruss*>(p);
      const CGPoint a = t->pntGetEnd(0);
      const CGPoint b = t->pntGetEnd(1);
      for (auto i = static_cast<long long>(std::floor(std::min(a.x, b.x) / kCell));
           i <= static_cast<long long>(std::floor(std::max(a.x, b.x) / kCell)); ++i)
        for (auto j = static_cast<long long>(std::floor(std::min(a.y, b.y) / kCell));
             j <= static_cast<long long>(std::floor(std::max(a.y, b.y) / kCell)); ++j)
          grid[(i << 32) ^ (j & 0xffffffffLL)].push_back(t);
    }
    int nCrossings = 0;
    std::vector<const CRTruss*> seen;
    for (const auto& line : project.lines) {
      seen.clear();
      const CGPoint a = line->m_pntStart;
      const CGPoint b = line->m_pntEnd;
      for (auto i = static_cast<long long>(std::floor(std::min(a.x, b.x) / kCell));
           i <= static_cast<long long>(std::floor(std::max(a.x, b.x) / kCell)); ++i)
        for (auto j = static_cast<long long>(std::floor(std::min(a.y, b.y) / kCell));
             j <= static_cast<long long>(std::floor(std::max(a.y, b.y) / kCell)); ++j) {
          const auto it = grid.find((i << 32) ^ (j & 0xffffffffLL));
          if (it != grid.end()) seen.insert(seen.end(), it->second.begin(), it->second.end());
        }
      std::sort(seen.begin(), seen.end());
      seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
      for (const CRTruss* t : seen) {
        CGPoint x;
        if (bSegIntersect(a, b, t->pntGetEnd(0), t->pntGetEnd(1), x)) ++nCrossings;
      }
    }
    benchmark::DoNotOptimize(nCrossings);
  }
  state.SetComplexityN(state.range(0));
}

// Groups of ten: truss 10g is a girder, 10g + 1 .. 10g + 9 its jacks.
struct CGroups {
  explicit CGroups(int n) {
    for (int k = 0; k < n; ++k) {
      auto* p = new CRTruss;
      const bool bGirder = k % 10 == 0;
      p->m_nMainType = 0;
      p->m_nSubType = bGirder ? 2 : 3;
      p->vSetGirder(bGirder);
      p->m_sMark = CString::Formatted("T%d", k);
      p->vSetEnd(0, CGPoint(k * 600.0, 0, 0));
      p->vSetEnd(1, CGPoint(k * 600.0, 4000, 0));
      doc.pGetTrussAr()->Add(p);
    }
  }
  CRTruss* At(int k) { return static_cast<CRTruss*>(doc.pGetTrussAr()->GetAt(k)); }
  CVogDoc doc;
};

void BM_ResolveTransfers(benchmark::State& state) {
  vInstallModel();
  const int n = static_cast<int>(state.range(0));
  CGroups g(n);
  const CRCurrentDocScope scope(&g.doc);
  CRTransferTargets targets;
  CRChoiceContext ctx;
  ctx.pDoc = &g.doc;
  ctx.pAll = g.doc.pGetTrussAr();
  ctx.pTargets = &targets;
  for (auto _ : state) {
    targets.vClearAll();
    for (int k = 0; k < n; ++k) {
      if (k % 10 == 0) continue;
      CRTruss* pGirder = g.At(k - k % 10);
      std::vector<CRTruss*> C = {pGirder, g.At(k % 10 == 9 ? k - 1 : k + 1 < n ? k + 1 : k - 1)};
      std::vector<CGPoint> P = {pGirder->pntGetEnd(0), C[1]->pntGetEnd(0)};
      bChooseForSupport(ctx, *g.At(k), 0, CRSupportFacts(), C, P);
    }
    const CRTransferIndex index(*g.doc.pGetTrussAr(), targets);
    size_t nNodes = 0;
    for (int k = 0; k < n; k += 10) {
      CRLoadTransTree root(g.At(k));
      vGrowTree(root, index);
      nNodes += static_cast<size_t>(root.nGetChildCount());
    }
    std::vector<std::vector<CRTruss*>> cycles;
    for (int k = 0; k < n; ++k) vFindCycles(*g.At(k), targets, cycles);
    benchmark::DoNotOptimize(nNodes + cycles.size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawTransferMap(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CGroups g(n);
  for (auto _ : state) {
    std::unordered_map<const CRTruss*, std::vector<CRTruss*>> sources;
    for (int k = 0; k < n; ++k)
      if (k % 10 != 0) sources[g.At(k - k % 10)].push_back(g.At(k));
    benchmark::DoNotOptimize(sources.size());
  }
  state.SetComplexityN(state.range(0));
}

// Rows of 50: truss 50r is a girder across the row at y = 3990, the others
// jacks from y = 0 to y = 4000 that report supports at 0 and 3990.
struct CJackRows {
  explicit CJackRows(int n) {
    for (int k = 0; k < n; ++k) {
      auto* p = new CRTruss;
      const int r = k / 50;
      const double y0 = r * 12000.0;
      p->m_nPlies = 1;
      p->m_dPlyThickness = 45;
      p->m_sMark = CString::Formatted("T%d", k);
      if (k % 50 == 0) {
        p->m_nSubType = 0;
        p->vSetEnd(0, CGPoint(-300, y0 + 3990, 0));
        p->vSetEnd(1, CGPoint(30000, y0 + 3990, 0));
      } else {
        p->m_nSubType = 3;
        p->vSetEnd(0, CGPoint((k % 50) * 600.0, y0, 0));
        p->vSetEnd(1, CGPoint((k % 50) * 600.0, y0 + 4000, 0));
        p->m_nDesignStatus = 2;
        CRSupportResult s;
        s.m_nFlags = 2;
        s.m_pntPos = CGPoint(0, 100, 0);
        p->m_aSupports.push_back(s);
        s.m_pntPos.x = 3990;
        p->m_aSupports.push_back(s);
        p->m_bSupportsRead = true;
      }
      doc.pGetTrussAr()->Add(p);
      trusses.push_back(p);
    }
  }
  CVogDoc doc;
  std::vector<CRTruss*> trusses;
};

void BM_TransferSweeps(benchmark::State& state) {
  vInstallModel();
  CJackRows rows(static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&rows.doc);
  for (auto _ : state) {
    CRLoadTransferSweeps::vBeginStage(rows.doc, 0);
    for (CRTruss* t : rows.trusses) CRLoadTransferSweeps::vTakeLoadLine(rows.doc, *t);
    CRLoadTransferSweeps::vBeginStage(rows.doc, 1);
    for (CRTruss* t : rows.trusses)
      if (t->bHasDesignStatus()) CRLoadTransferSweeps::vAssignSupports(rows.doc, *t);
    CRLoadTransferSweeps::vBeginStage(rows.doc, 2);
    for (CRTruss* t : rows.trusses) CRLoadTransferSweeps::vCollectTransfers(rows.doc, *t);
    CRLoadTransferSweeps::vEndStages(rows.doc);
    size_t nIncoming = 0;
    for (CRTruss* t : rows.trusses) nIncoming += t->pGetLoads()->m_aIncoming.size();
    benchmark::DoNotOptimize(nIncoming);
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawTrussCrossings(benchmark::State& state) {
  CJackRows rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int nCrossings = 0;
    for (const CRTruss* t : rows.trusses)
      for (const CRTruss* m : rows.trusses) {
        CGPoint x;
        if (m != t && bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), m->pntGetEnd(0), m->pntGetEnd(1), x))
          ++nCrossings;
      }
    benchmark::DoNotOptimize(nCrossings);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_TransferSweeps)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
// Not at 50,000: the square of the count takes half a minute a run there.
BENCHMARK(BM_RawTrussCrossings)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DistributeHoistLoads)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RawGridLineCrossings)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RawLineCrossings)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResolveTransfers)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RawTransferMap)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
