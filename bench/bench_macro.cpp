// A macro file of 100,000 lines (a converted drawing: lines, polylines, arcs,
// circles, texts on layers, and a few hundred walls) interpreted into a new
// project, beside a raw counterpart that only reads the same file line by
// line and splits each line at its first blank.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/vogdoc.h"
#include "model/obarray.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run.h"
#include "services/macro/macro_truss.h"
#include "wiring/install_model.h"

namespace {

constexpr int kLines = 100'000;

const std::string& MacroFile() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / ("tegvald-bench-" + std::to_string(getpid()) + ".vgt")).string();
    std::ofstream out(p, std::ios::binary);
    int n = 0;
    const auto line = [&](const std::string& s) {
      out << s << "\n";
      ++n;
    };
    line("; a converted drawing");
    line("NewWallType 300,45,10,\"Outer\"");
    line("SetWallType Outer");
    for (int i = 0; n < kLines; ++i) {
      const int x = (i % 200) * 1000;
      const int y = (i / 200) * 1000;
      switch (i % 10) {
        case 0:
          line("LAYER Sheet " + std::to_string(i % 7));
          break;
        case 1:
          line("LINETYPE 1,2");
          break;
        case 2:
          line("STARTPOLYLINE " + std::to_string(x) + "," + std::to_string(y));
          line("POLYLINE " + std::to_string(x + 500) + "," + std::to_string(y));
          line("POLYLINE " + std::to_string(x + 500) + "," + std::to_string(y + 500));
          line("ENDPOLYLINE 1");
          break;
        case 3:
          line("ARC " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 800) + "," +
               std::to_string(y) + ",90");
          break;
        case 4:
          line("CIRCLE " + std::to_string(x) + "," + std::to_string(y) + ",250");
          break;
        case 5:
          line("TEXTEX " + std::to_string(x) + "," + std::to_string(y) + ",0,0,0,1,1,0,1,2.5,\"Room " +
               std::to_string(i) + "\"");
          break;
        case 6:
          // A few hundred walls: every wall of a run is linked to the others at its end.
          if (i % 200 == 6) {
            line("StartWall " + std::to_string(x) + "," + std::to_string(y));
            line("EndWall " + std::to_string(x + 900) + "," + std::to_string(y) + ",0,2500");
            break;
          }
          [[fallthrough]];
        default:
          line("LINE " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 900) + "," +
               std::to_string(y + 900));
          break;
      }
    }
    return p;
  }();
  return path;
}

void BM_InterpretMacro(benchmark::State& state) {
  vInstallModel();
  const CString file(MacroFile().c_str());
  for (auto _ : state) {
    CVogDoc doc;
    const CRCurrentDocScope scope(&doc);
    CObArray objects;
    CRTrussMacroParserAr parsers;
    CRMacroReader reader(&doc);
    reader.vRun(file, objects, parsers);
    if (reader.bFailed()) state.SkipWithError(reader.GetError().sDescribe(file).c_str());
    benchmark::DoNotOptimize(objects.GetSize());
    state.PauseTiming();
    vDeleteRunObjects(objects);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_InterpretMacro)->Unit(benchmark::kMillisecond);

// The least any interpreter must do: read the lines and find each keyword.
void BM_ReadLinesRaw(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(MacroFile(), std::ios::binary);
    std::string line;
    size_t nKeywordBytes = 0;
    while (std::getline(in, line)) {
      const size_t nBlank = line.find(' ');
      nKeywordBytes += nBlank == std::string::npos ? line.size() : nBlank;
    }
    benchmark::DoNotOptimize(nKeywordBytes);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadLinesRaw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
