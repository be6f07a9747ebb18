// The exchange files of 100, 1,000 and 10,000 trusses: written by the exchange driver and read
// back (its sections and the design program's results, checked), beside
// writing and reading the same bytes raw, file by file. Each side runs as one
// command over all trusses, so the project folder's names are read once.
// The raw write leaves out the atomic replacement (a temporary file, its
// flush to disk and the rename), the sections' text and finding each truss's
// supports, records and same-mark trusses among the project's; the raw read leaves
// out the fitness check of each file and its index, the INI text and index
// the sections are read through, "general.kbi" beside the files (taken again
// while it counts as just written), the look-ups of files that are not there
// under their exact names (the design code's own file) and applying the
// values to the truss.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/design_result.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbw_geometry.h"
#include "platform/folder_names.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

// A project of n trusses in a folder of its own, their exchange files
// written once and completed with results as the design program writes them.
struct CProject {
  explicit CProject(int n) : nTrusses(n) {
    vInstallModel();
    folder = std::filesystem::temp_directory_path() /
             ("tegvald-bench-exchange-" + std::to_string(getpid()) + "-" + std::to_string(n));
    std::filesystem::create_directories(folder);
    pDoc = std::make_unique<CVogDoc>();
    pScope = std::make_unique<CRCurrentDocScope>(pDoc.get());
    // A project folder ends with its separator, as the program keeps it.
    pDoc->m_pData->m_sProjectDir = CString((folder.string() + "/").c_str());
    for (int i = 0; i < n; ++i) {
      auto* t = new CRTruss(pDoc.get(), CRTrussKind(0, 0));
      t->iSetMark(CString::Formatted("T%d", i + 1));
      t->m_pntEnd[0] = CGPoint(0, i * 600.0);
      t->m_pntEnd[1] = CGPoint(6000 + i, i * 600.0);
      t->m_dHeight[0] = t->m_dHeight[1] = 2500;
      pDoc->pGetTrussAr()->Add(t);
      trusses.push_back(t);
    }
    // Written as one command over the whole project: its indexes are made once.
    const CRKbiBatch batch;
    for (CRTruss* t : trusses) {
      vExchangeKbi(*t, pDoc.get(), true, 0, false);
      const CString p = t->sGetKbiPath(pDoc.get());
      bWriteIniValues("Geo_Kbw",
                      {{"Member_no", "2"},
                       {"Member_1", "45,4,0,0,6000,0,6000,120,0,120,0,3,0"},
                       {"Member_2", "45,4,0,120,3000,1500,3000,1355,0,0,0,1,0"},
                       {"Open_no", "1"},
                       {"Open_1", "2000,100,2400,1000"},
                       {"OpenPoly_1", "2,2"},
                       {"Plate_no", "1"},
                       {"Plate_1", "100,60,0,45,0,200,100,0,1,0,P"}},
                      p);
      bWriteIniValues("Load_Trans", {{"Sup_No", "1"}, {"Sup_1", "2,75,0,150,2"}}, p);
      bWriteIniString("Result", "Status", "1", p);
      paths.push_back(p.str());
      std::ifstream in(paths.back(), std::ios::binary);
      bytes.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  }
  ~CProject() {
    pDoc->pGetTrussAr()->RemoveAll();
    for (CRTruss* t : trusses) delete t;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  int nTrusses;
  std::filesystem::path folder;
  std::unique_ptr<CVogDoc> pDoc;
  std::unique_ptr<CRCurrentDocScope> pScope;
  std::vector<CRTruss*> trusses;
  std::vector<std::string> paths;
  std::vector<std::string> bytes;
};

// One project at a time (each makes its document current): the benchmarks
// of one size run one after another.
CProject& Project(benchmark::State& state) {
  static std::unique_ptr<CProject> pProject;
  const int n = static_cast<int>(state.range(0));
  if (!pProject || pProject->nTrusses != n) {
    pProject.reset();
    pProject = std::make_unique<CProject>(n);
  }
  return *pProject;
}

void BM_WriteExchangeFiles(benchmark::State& state) {
  CProject& p = Project(state);
  const unsigned long long nReadsBefore = nFolderReads();
  for (auto _ : state) {
    // One command over all trusses: "general.kbi" written once.
    const CRKbiBatch batch;
    for (CRTruss* t : p.trusses) vExchangeKbi(*t, p.pDoc.get(), true, 0, false);
  }
  // How often the project folder was listed a run: once, however many
  // names were missed.
  state.counters["folder_reads"] =
      static_cast<double>(nFolderReads() - nReadsBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// The same bytes written raw: open, write, close, no atomic replacement.
// The flush to disk of the file and of its folder that the atomic
// replacement makes (two fsync calls a file), the temporary file and the
// rename are a fair cost the raw side leaves out: a file the design program
// reads must never be found half written after a crash. They are most of the
// write's time at every size, so the ratio to this side stays far above what
// the text and the look-ups alone cost; what shows the write stays linear is
// the growth from N to 100N.
void BM_WriteRawBytes(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state)
    for (size_t i = 0; i < p.paths.size(); ++i) {
      std::FILE* f = std::fopen((p.paths[i] + ".raw").c_str(), "wb");
      std::fwrite(p.bytes[i].data(), 1, p.bytes[i].size(), f);
      std::fclose(f);
    }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// Every truss's exchange file and results read back, each truss as one
// operation; with bOneScope, within one INI read scope over the whole batch.
void vReadBackAll(benchmark::State& state, bool bOneScope) {
  CProject& p = Project(state);
  const unsigned long long nReadsBefore = nFolderReads();
  const unsigned long long nParsesBefore = nGetProfileParseCount();
  const unsigned long long nDiskBefore = nGetProfileReadCount();
  const unsigned long long nWritesBefore = nGetProfileWriteCount();
  for (auto _ : state) {
    // One command over all trusses: the folder's names read once, as the
    // command that reads the results back does.
    const CRFolderNamesScope names;
    std::unique_ptr<CIniReadScope> pBatch;
    if (bOneScope) pBatch = std::make_unique<CIniReadScope>();
    for (CRTruss* t : p.trusses) {
      CRDesignResult r;
      CString why;
      if (!bReadBackDesign(*t, p.pDoc.get(), 0, r, why) || r.nMembers != 2) state.SkipWithError(why.c_str());
    }
  }
  // How often the project folder was listed a run: once, however many
  // names were missed.
  state.counters["folder_reads"] =
      static_cast<double>(nFolderReads() - nReadsBefore) / static_cast<double>(state.iterations());
  // INI texts parsed and files read from the disk (by the INI service or
  // handed over to it) for each truss: one of each for its exchange file,
  // plus the files beside it.
  const double nTrussReads = static_cast<double>(state.iterations() * p.nTrusses);
  state.counters["ini_parses"] = static_cast<double>(nGetProfileParseCount() - nParsesBefore) / nTrussReads;
  state.counters["disk_reads"] = static_cast<double>(nGetProfileReadCount() - nDiskBefore) / nTrussReads;
  state.counters["ini_writes"] = static_cast<double>(nGetProfileWriteCount() - nWritesBefore) / nTrussReads;
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

void BM_ReadExchangeFiles(benchmark::State& state) { vReadBackAll(state, false); }

// The same reading with one INI read scope over the whole batch, as a
// printout's run over the trusses holds: the files beside the trusses' own
// ("general.kbi", the design code's) are taken once for all of them.
void BM_ReadExchangeFilesInOneScope(benchmark::State& state) { vReadBackAll(state, true); }

// The designed members' outlines and the openings through them, as the plan
// and the members' reader take them from the same files (read raw just above).
void BM_ReadDesignedGeometry(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state)
    for (const std::string& path : p.paths) {
      std::vector<CGPoint> pnts;
      std::vector<int> ends;
      std::vector<std::unique_ptr<CGPointArray>> outline;
      std::vector<CRKbwOpening> openings;
      const CString sPath(path.c_str());
      vReadKbwOpenings(sPath, openings);
      if (nGetGeom(sPath, pnts, ends, outline) != 2 || openings.size() != 1) state.SkipWithError("not read");
    }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// The same bytes read raw.
void BM_ReadRawBytes(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state)
    for (const std::string& path : p.paths) {
      std::ifstream in(path, std::ios::binary);
      const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(s);
    }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// Each size's benchmarks together, so that its project is made once.
#define TEGVALD_EXCHANGE_SIZE(n)                                                                   \
  BENCHMARK(BM_WriteExchangeFiles)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);          \
  BENCHMARK(BM_WriteRawBytes)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);               \
  BENCHMARK(BM_ReadExchangeFiles)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);           \
  BENCHMARK(BM_ReadExchangeFilesInOneScope)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1); \
  BENCHMARK(BM_ReadDesignedGeometry)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);        \
  BENCHMARK(BM_ReadRawBytes)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1)
TEGVALD_EXCHANGE_SIZE(100);
TEGVALD_EXCHANGE_SIZE(1000);
TEGVALD_EXCHANGE_SIZE(10000);

}  // namespace

BENCHMARK_MAIN();
