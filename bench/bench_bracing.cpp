// Automatic bracing of one row of parallel trusses 600 apart, whose shared
// design carries a raking web: the driver groups the row, reads the web
// lines, cuts them into a run, chooses the diagonals and binds each brace's
// ends to the web's joints. Beside it the raw counterpart on the same
// trusses: every second truss joined to the one two further on, with the
// points computed directly, no design file and no search.
//
// Growth, measured (Release, -O1, one core of a shared machine): 50 trusses
// 0.50 ms, 500 4.8 ms, 5,000 54 ms, 50,000 703 ms; the raw counterpart 0.3
// us, 3 us, 34 us and 0.79 ms. Each record looks for brace ends only within
// the run's reach (the distance along the run a brace no flatter than the
// smallest accepted angle can span, from the run's largest rise and
// sideways offset), the cheapest chain comes from spans computed once per
// start, and a run is sorted by one sort. Before, every record tested every
// later one and the chain search retried starts, erasing records one by one
// moved the rest each time: 5,000 trusses took 896 ms, growing about N^2.
// What the raw side leaves out: the design file reads, the grouping into
// runs, the slope and opening tests and the brace objects; reading the
// design files once per truss and per brace end is most of the project
// side's time and grows linearly.
//
// With every factory of the UK code at work on the same row (chevron, runner,
// ceiling, rafter, longitudinal, restraint and raking braces), processor
// time: 50 trusses 4.8 ms, 500 53 ms, 5,000 507 ms, 50,000 4.1 s (on a
// quieter machine 2.9, 29, 334 and 3,475 ms), linear; the raw side 1 us,
// 12 us, 0.18 ms and 3.9 ms. Before, 5,000 trusses took 815 ms, growing
// with the square: the chains were ordered by an exchange sort. They are
// now ordered by one sort when their places all differ (the exchange sort
// still runs otherwise, for its own order of equal places), and a point
// looks for its chain only near its height and its line.
//
// Under the SA code (runner, tie-beam, SA rafter, restraint and web bracing
// factories on the same row): 50 trusses 0.68-0.79 ms, 500 6.3-7.4 ms,
// 5,000 75-76 ms, 50,000 1.02-1.18 s (on a machine shared with seven other
// builds). The truss supports the tie-beam factory asks of every truss come
// from a grid of the trusses' plan boxes made once for the run, and the
// trusses along a run are ordered by one sort with the exchanged order of
// equal places kept. Before, the marks library tested every other truss for
// each truss's supports and an exchange sort ordered the run's trusses:
// 0.75 ms, 15 ms and 1.24-1.45 s, growing with the square (50,000 not run).
// What is left at 50,000 is mostly the kernel's (design file reads) and the
// bracing library's own. Without the tie-beam factory: 0.47 ms, 4.3 ms, 48 ms and
// 0.76 s at 50,000; over rows of ten, each a run of its own: 0.75 ms,
// 7.9 ms, 54 ms, 0.76 s. Before, 5,000 trusses took 4.6 s: the rafter
// factory walked every truss for the truss ahead of each probe, every later
// record for each record's partner, every candidate for each position's
// brace and every truss of kind (0, 1) for each run's chains; the web
// bracing read every record's line and walked every brace for restraints
// at each position. Each now looks only near: a grid of the trusses along
// the probe's ray, a window along the run, candidates ordered across the
// trusses, cells of the chain candidates, the restraints kept between
// positions, each checked against the walk it replaces.
//
// Each design file is now read once per run: its INI keys (web, chord and
// runner lines, SpanMax) through an INI read scope around the factories, its
// joints through a joint read scope, a truss's joint paths made once, and a
// truss's joints looked up once for all its webs. Processor time, the same
// machine, load and build for both sides, medians of three:
//   every UK factory: 500 trusses 32.4 -> 2.81 ms, 5,000 466 -> 33.0 ms,
//     50,000 4,009 -> 684 ms; raw 0.012, 0.21 and 3.8 ms;
//   SA: 500 8.34 -> 3.96 ms, 5,000 95.3 -> 49.0 ms, 50,000 982 -> 684 ms;
//     raw 0.001, 0.009 and 0.24 ms.
// The step from 5,000 to 50,000 (about 20 times for ten times the trusses)
// is the trusses' own geometry (origins, outlines, supports) asked per
// factory from objects that no longer fit the caches, not a search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_factory.h"
#include "bracing/brace_settings.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

constexpr const char* kDesign =
    "[Geo_Kbw]\r\nJnt_No=2\r\nJnt_1=1,2000,0,1,2000,0,1\r\nJnt_2=1,2600,600,1,2600,600,1\r\n\r\n"
    "[Bracing]\r\nNoWebs=1\r\nWeb_1=1,2,2,0,2000,0,2600,600,95\r\n";

// The same design with every kind of bracing line: a chevron web, rafter and
// ceiling lines, a runner, a joint flagged for a longitudinal brace and a web
// marked for two restraints.
constexpr const char* kFullDesign =
    "[Geo_Kbw]\r\nJnt_No=3\r\nJnt_1=1,2000,0,1,2000,0,1\r\nJnt_2=1,2600,600,1,2600,600,1\r\n"
    "Jnt_3=1,4000,0,2,4000,0,1,1,4000,100,30\r\n\r\n"
    "[Bracing]\r\nNoWebs=3\r\nWeb_1=1,2,2,0,2000,0,2600,600,95\r\nWeb_2=0,0,1,0,5000,0,5600,600,0\r\n"
    "Web_3=0,0,1,2,6000,0,6600,600,0\r\nNoChords=2\r\nChord_1=0,0,0,0,0,0,1200,0\r\nChord_2=0,0,1,0,0,0,1200,0\r\n"
    "NoRunners=1\r\nRunner_1=3000,800,45,145,20\r\n";

// The same row under the SA code: a raking web, a rafter line, a runner and
// the design program's SpanMax of 10000 (span class 0: face braces, no beams).
constexpr const char* kSaDesign =
    "[Bracing]\r\nSpanMax=10000\r\nNoWebs=1\r\nWeb_1=0,0,2,0,2000,0,2600,600,95\r\n"
    "NoChords=1\r\nChord_1=0,0,0,0,0,0,8000,0\r\nNoRunners=1\r\nRunner_1=3000,800,45,145,20\r\n";

enum class EDesign { kRaking, kAll, kSa };

struct CProject {
  explicit CProject(int n, bool bAllTypes = false) : CProject(n, bAllTypes ? EDesign::kAll : EDesign::kRaking) {}
  // nRow > 0: rows of nRow trusses, each row its own group, 50 rows side
  // by side along x and then the next 50 further along y.
  CProject(int n, EDesign eDesign, int nRow = 0) : scope(&doc) {
    const bool bAllTypes = eDesign == EDesign::kAll;
    std::string templ = (std::filesystem::temp_directory_path() / "tegvald-bench-XXXXXX").string();
    if (mkdtemp(templ.data())) folder = templ;
    std::ofstream(folder / "W1.kbi", std::ios::binary) << (eDesign == EDesign::kSa ? kSaDesign
                                                           : bAllTypes             ? kFullDesign
                                                                                   : kDesign);
    doc.m_pData->m_sProjectDir = CString(folder.string().c_str());
    doc.m_nDesignCode = eDesign == EDesign::kSa ? 15 : 3;
    CRBraceSettings& s = *doc.pGetBraceSettings();
    for (int t = 0; t < kBraceTypes; ++t)
      s.vSetEnabled(t, eDesign == EDesign::kSa ? (t == 2 || t == 3 || t == 4 || t == 5 || t == 12)
                       : bAllTypes             ? t != 11
                                               : t == 2);
    for (int i = 0; i < n; ++i) {
      auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
      t->iSetMark("W1");
      t->vDesignNameFromMark();
      double x = 0, y = i * 600.0;
      if (nRow > 0) {
        const int r = i / nRow;
        x = (r % 50) * 10000.0;
        y = (r / 50) * (nRow * 600.0 + 8000) + (i % nRow) * 600.0;
      }
      t->m_pntEnd[0] = CGPoint(x, y);
      t->m_pntEnd[1] = CGPoint(x + 8000, y);
      doc.pGetTrussAr()->Add(t);
    }
  }
  ~CProject() {
    vDeleteBraces(&doc, true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  CVogDoc doc;
  CRCurrentDocScope scope;
};

void BM_GenerateBracing(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CObArray trusses;
    for (CObject* o : *project.doc.pGetTrussAr()) trusses.Add(o);
    vGenerateBracing(&project.doc, trusses);
    benchmark::DoNotOptimize(project.doc.pGetBraceAr()->GetSize());
    state.PauseTiming();
    vDeleteBraces(&project.doc, true);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateBracing)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// Every factory of the UK code over the same row: chevron, runner, ceiling,
// rafter, longitudinal, restraint and raking braces.
void BM_GenerateBracingAllFactories(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    CObArray trusses;
    for (CObject* o : *project.doc.pGetTrussAr()) trusses.Add(o);
    vGenerateBracing(&project.doc, trusses);
    benchmark::DoNotOptimize(project.doc.pGetBraceAr()->GetSize());
    state.PauseTiming();
    vDeleteBraces(&project.doc, true);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateBracingAllFactories)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The raw counterpart of every UK factory on the same trusses: for each of
// the four diagonal kinds (raking, chevron, ceiling, rafter) every second
// truss joined to the one two further on, and for each of the three chain
// kinds (runner, longitudinal, restraint) one line along the whole row, the
// points computed directly from the design's numbers. It leaves out the
// design file reads, the grouping into runs, the chain and distribution
// searches, the slope, opening and fire-wall tests, the brace objects and
// binding their ends to the trusses' joints.
void BM_RawAllFactories(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), true);
  CRTrussAr& trusses = *project.doc.pGetTrussAr();
  const double dDiagonals[4][4] = {{2000, 0, 2600, 600}, {5000, 0, 5600, 600}, {0, 0, 1200, 0}, {0, 0, 1200, 0}};
  for (auto _ : state) {
    std::vector<CGLine> lines;
    for (const auto& d : dDiagonals)
      for (int i = 0; i + 2 < trusses.GetSize(); i += 2) {
        const CGPoint a = trusses.pGetTruss(i)->pntGetEnd(0);
        const CGPoint b = trusses.pGetTruss(i + 2)->pntGetEnd(0);
        lines.emplace_back(CGPoint(a.x + d[0], a.y, a.z + d[1]), CGPoint(b.x + d[2], b.y, b.z + d[3]));
      }
    const CGPoint first = trusses.pGetTruss(0)->pntGetEnd(0);
    const CGPoint last = trusses.pGetTruss(trusses.GetSize() - 1)->pntGetEnd(0);
    for (const double x : {3000.0, 4000.0, 6000.0})
      lines.emplace_back(CGPoint(first.x + x, first.y, first.z), CGPoint(last.x + x, last.y, last.z));
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RawAllFactories)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// Every factory of the SA code over the same row: runners, tie-beam braces
// between the runner crossings, SA rafter braces with their face braces, and
// the web bracing's zigzags.
void BM_GenerateBracingSA(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), EDesign::kSa);
  for (auto _ : state) {
    CObArray trusses;
    for (CObject* o : *project.doc.pGetTrussAr()) trusses.Add(o);
    vGenerateBracing(&project.doc, trusses);
    benchmark::DoNotOptimize(project.doc.pGetBraceAr()->GetSize());
    state.PauseTiming();
    vDeleteBraces(&project.doc, true);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateBracingSA)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The SA factories but the tie-beam one (runner, SA rafter, restraint and
// web bracing) over the same row: the bracing library's own share, without
// the truss supports the tie-beam factory asks for each truss.
void BM_GenerateBracingSAWithoutTies(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), EDesign::kSa);
  project.doc.pGetBraceSettings()->vSetEnabled(3, false);
  for (auto _ : state) {
    CObArray trusses;
    for (CObject* o : *project.doc.pGetTrussAr()) trusses.Add(o);
    vGenerateBracing(&project.doc, trusses);
    benchmark::DoNotOptimize(project.doc.pGetBraceAr()->GetSize());
    state.PauseTiming();
    vDeleteBraces(&project.doc, true);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateBracingSAWithoutTies)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The same factories over rows of ten trusses, each row a group and a run
// of its own: what each run asks of the whole project shows here.
void BM_GenerateBracingSAManyRows(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), EDesign::kSa, 10);
  project.doc.pGetBraceSettings()->vSetEnabled(3, false);
  for (auto _ : state) {
    CObArray trusses;
    for (CObject* o : *project.doc.pGetTrussAr()) trusses.Add(o);
    vGenerateBracing(&project.doc, trusses);
    benchmark::DoNotOptimize(project.doc.pGetBraceAr()->GetSize());
    state.PauseTiming();
    vDeleteBraces(&project.doc, true);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateBracingSAManyRows)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The raw counterpart of the SA factories on the same trusses: one runner
// line along the row; at every 24th truss (the run limit over the spacing)
// a rafter brace to the truss 13 further on (45 degrees over the 8000 of
// the rafter line), its probe ending on the next truss in the list, a web
// zigzag of two braces over the three trusses there and a tie zigzag to the
// next truss. It leaves out the design file reads, the grouping into runs
// and aisles, the searches for partners, neighbours and nearest trusses,
// the truss supports, the brace objects and the trusses' joints.
// The raw side's work on one row: trusses [nFirst, nFirst + n).
void vRawSaRow(CRTrussAr& trusses, int nFirst, int n, std::vector<CGLine>& lines) {
  const CGPoint first = trusses.pGetTruss(nFirst)->pntGetEnd(0);
  const CGPoint last = trusses.pGetTruss(nFirst + n - 1)->pntGetEnd(0);
  lines.emplace_back(CGPoint(first.x + 3000, first.y, 800), CGPoint(last.x + 3000, last.y, 800));
  for (int i = nFirst; i + 13 < nFirst + n || (i == nFirst && i + 2 < nFirst + n); i += 24) {
    const CGPoint a = trusses.pGetTruss(i)->pntGetEnd(0);
    const CGPoint next = trusses.pGetTruss(i + 1)->pntGetEnd(0);
    const CGPoint b = trusses.pGetTruss(std::min(i + 13, nFirst + n - 1))->pntGetEnd(0);
    lines.emplace_back(CGPoint(a.x, (a.y + next.y) / 2, 0), CGPoint(b.x + 8000, b.y, 0));
    const CGPoint c = trusses.pGetTruss(i + 2)->pntGetEnd(0);
    lines.emplace_back(CGPoint(a.x + 2000, a.y, 0), CGPoint(next.x + 2600, next.y, 600));
    lines.emplace_back(CGPoint(next.x + 2000, next.y, 0), CGPoint(c.x + 2600, c.y, 600));
    lines.emplace_back(CGPoint(a.x + 3000, a.y, 0), CGPoint(next.x + 8000, next.y, 0));
  }
}

void BM_RawSa(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), EDesign::kSa);
  CRTrussAr& trusses = *project.doc.pGetTrussAr();
  for (auto _ : state) {
    std::vector<CGLine> lines;
    vRawSaRow(trusses, 0, trusses.GetSize(), lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RawSa)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The raw side over the rows of ten: the same work row by row.
void BM_RawSaManyRows(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)), EDesign::kSa, 10);
  CRTrussAr& trusses = *project.doc.pGetTrussAr();
  for (auto _ : state) {
    std::vector<CGLine> lines;
    for (int i = 0; i + 10 <= trusses.GetSize(); i += 10) vRawSaRow(trusses, i, 10, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RawSaManyRows)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RawDiagonals(benchmark::State& state) {
  vInstallModel();
  CProject project(static_cast<int>(state.range(0)));
  CRTrussAr& trusses = *project.doc.pGetTrussAr();
  for (auto _ : state) {
    std::vector<CGLine> lines;
    for (int i = 0; i + 2 < trusses.GetSize(); i += 2) {
      const CGPoint a = trusses.pGetTruss(i)->pntGetEnd(0);
      const CGPoint b = trusses.pGetTruss(i + 2)->pntGetEnd(0);
      lines.emplace_back(CGPoint(a.x + 2000, a.y, a.z), CGPoint(b.x + 2600, b.y, b.z + 600));
    }
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RawDiagonals)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
