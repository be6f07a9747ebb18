// The plan's DXF export of the sample house scaled to 5,000 trusses (the
// house's trusses repeated over a grid of houses) through the running
// program's export, beside writing the same group codes with fprintf: the
// raw side writes exactly the pairs the export wrote, read back once, so one
// run gives the ratio. Both sides write a file in the same temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "views/vogview.h"
#include "wiring/program/install_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTrusses = 5000;

fs::path Folder() { return fs::temp_directory_path() / ("tegvald-bench-dxf-export-" + std::to_string(::getpid())); }

CVogDoc* g_pDoc = nullptr;

// The sample's trusses copied house by house, 15 m apart in rows of ten
// houses, until the project holds kTrusses.
void vScale(CVogDoc& doc) {
  const CRCurrentDocScope scope(&doc);
  std::vector<CRTruss*> house;
  for (CObject* p : *doc.pGetTrussAr()) house.push_back(static_cast<CRTruss*>(p));
  if (house.empty()) return;
  for (int n = static_cast<int>(house.size()), k = 1; n < kTrusses; ++k) {
    const CGPoint shift((k % 10) * 15000.0, (k / 10) * 12000.0);
    for (const CRTruss* t : house) {
      if (n >= kTrusses) break;
      auto* p = new CRTruss(&doc, CRTrussKind(t->m_nMainType, t->m_nSubType));
      p->iSetMark(t->m_sMark);
      p->m_pntEnd[0] = t->m_pntEnd[0] + shift;
      p->m_pntEnd[1] = t->m_pntEnd[1] + shift;
      p->m_dPlyThickness = t->m_dPlyThickness;
      p->m_nPlies = t->m_nPlies;
      doc.pGetTrussAr()->Add(p);
      ++n;
    }
  }
  doc.pRefillAllTrusses();
}

// The group codes of a DXF file, each code with its value.
std::vector<std::pair<int, std::string>> Pairs(const fs::path& file) {
  std::vector<std::pair<int, std::string>> pairs;
  std::ifstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) pairs.emplace_back(std::atoi(code.c_str()), value);
  return pairs;
}

void vCounters(benchmark::State& state, const fs::path& file) {
  state.counters["trusses"] = kTrusses;
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_DxfExportOfTheScaledSample(benchmark::State& state) {
  const fs::path file = Folder() / "plan.dxf";
  for (auto _ : state) g_pDoc->vWriteDxf(CString(file.c_str()), nullptr);
  if (!fs::exists(file))
    state.SkipWithError("the export wrote no file");
  else
    vCounters(state, file);
}
BENCHMARK(BM_DxfExportOfTheScaledSample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfExportOfTheScaledSampleRaw(benchmark::State& state) {
  const fs::path ours = Folder() / "plan.dxf";
  g_pDoc->vWriteDxf(CString(ours.c_str()), nullptr);
  const auto pairs = Pairs(ours);
  const fs::path file = Folder() / "raw.dxf";
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
      state.SkipWithError("no raw file");
      return;
    }
    for (const auto& [nCode, sValue] : pairs) std::fprintf(f, "%3d\n%s\n", nCode, sValue.c_str());
    std::fclose(f);
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
  vCounters(state, file);
}
BENCHMARK(BM_DxfExportOfTheScaledSampleRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  fs::create_directories(Folder() / "home");
  fs::create_directories(Folder() / "runtime");
  fs::permissions(Folder() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TEGVALD_HOME", (Folder() / "home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (Folder() / "runtime").c_str(), 1);
  QApplication qt(argc, argv);
  // The windows and the export reach each other through the links the root installs.
  vInstallProgram();
  int nResult = EXIT_FAILURE;
  {
    CVogApp app;
    const char* args[] = {"tegvald", TEGVALD_SAMPLE};
    if (app.InitInstance(2, args) && app.pGetMainFrame() && app.pGetMainFrame()->pGetActiveDocument()) {
      GetCommandEngine().nProcessPosted();
      // The export writes the plan of the active view.
      app.pGetMainFrame()->show();
      QApplication::processEvents();
      if (CChildFrame* pChild = app.pGetMainFrame()->pGetActiveChildFrame()) vSetActiveVogView(pChild->GetView());
      g_pDoc = app.pGetMainFrame()->pGetActiveDocument();
      vScale(*g_pDoc);
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      nResult = EXIT_SUCCESS;
    } else {
      std::fprintf(stderr, "bench_dxf_export: the program did not open the sample %s\n", TEGVALD_SAMPLE);
    }
    app.ExitInstance();
  }
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return nResult;
}
