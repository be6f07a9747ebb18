// A macro file of 100,000 lines (a converted drawing: lines, polylines, arcs,
// circles, texts on layers, and a few hundred walls) interpreted into a new
// project, beside a raw counterpart that only reads the same file line by
// line and splits each line at its first blank; and a file of 100,000 walls
// (read and linked to each other) beside reading its lines and numbers, and
// beside linking the same walls alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/obarray.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run.h"
#include "services/macro/macro_truss.h"
#include "shell/current_doc.h"
#include "walls/wall.h"
#include "walls/wall_linker.h"
#include "walls/wall_type.h"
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
    CRMacroReader reader(doc);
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

// A block of walls (100,000 of them below): rooms drawn wall by wall, each
// wall meeting its neighbours end to end at the corners of the rooms, every
// other wall across the rows stopping at the face of the next row's wall.
struct CRWallEnds {
  int x0, y0, x1, y1;
};

std::vector<CRWallEnds> WallLayout(int nWalls) {
  std::vector<CRWallEnds> walls;
  walls.reserve(static_cast<size_t>(nWalls));
  // Rooms in a square block: 2 x side x (side + 1) walls, the rest along one more row.
  int nSide = 1;
  while (2 * (nSide + 1) * (nSide + 2) <= nWalls) ++nSide;
  int n = 0;
  for (int j = 0; j <= nSide; ++j)
    for (int i = 0; i < nSide && n < nWalls; ++i, ++n) walls.push_back({4000 * i, 4000 * j, 4000 * (i + 1), 4000 * j});
  for (int i = 0; i <= nSide; ++i)
    for (int j = 0; j < nSide && n < nWalls; ++j, ++n)
      walls.push_back({4000 * i, 4000 * j, 4000 * i, 4000 * (j + 1) - ((i + j) % 2 == 1 ? 300 : 0)});
  for (int i = 0; n < nWalls; ++i, ++n) walls.push_back({4000 * i, -8000, 4000 * (i + 1), -8000});
  return walls;
}

// The block as a macro file.
const std::string& WallFile(int nWalls) {
  static std::map<int, std::string> files;
  std::string& p = files[nWalls];
  if (!p.empty()) return p;
  p = (std::filesystem::temp_directory_path() /
       ("tegvald-bench-walls-" + std::to_string(nWalls) + "-" + std::to_string(getpid()) + ".vgt"))
          .string();
  std::ofstream out(p, std::ios::binary);
  out << "NewWallType 300,45,10,\"Outer\"\nSetWallType Outer\n";
  for (const CRWallEnds& w : WallLayout(nWalls))
    out << "StartWall " << w.x0 << "," << w.y0 << "\nEndWall " << w.x1 << "," << w.y1 << ",0,2500\n";
  return p;
}

void BM_InterpretWalls(benchmark::State& state) {
  vInstallModel();
  const int nWalls = static_cast<int>(state.range(0));
  const CString file(WallFile(nWalls).c_str());
  for (auto _ : state) {
    CVogDoc doc;
    const CRCurrentDocScope scope(&doc);
    CObArray objects;
    CRTrussMacroParserAr parsers;
    CRMacroReader reader(doc);
    reader.vRun(file, objects, parsers);
    if (reader.bFailed()) state.SkipWithError(reader.GetError().sDescribe(file).c_str());
    if (objects.GetSize() != nWalls) state.SkipWithError("the walls were not all made");
    benchmark::DoNotOptimize(objects.GetSize());
    state.PauseTiming();
    vDeleteRunObjects(objects);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * nWalls);
}
BENCHMARK(BM_InterpretWalls)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The least a reader of those walls must do: read each line, find its
// keyword and take its numbers.
void BM_ReadWallsRaw(benchmark::State& state) {
  const int nWalls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::ifstream in(WallFile(nWalls), std::ios::binary);
    std::string line;
    double dSum = 0.0;
    while (std::getline(in, line)) {
      const size_t nBlank = line.find(' ');
      if (nBlank == std::string::npos) continue;
      const char* p = line.c_str() + nBlank + 1;
      char* pEnd = nullptr;
      for (double d = std::strtod(p, &pEnd); pEnd != p; d = std::strtod(p, &pEnd)) {
        dSum += d;
        p = *pEnd == ',' ? pEnd + 1 : pEnd;
      }
    }
    benchmark::DoNotOptimize(dSum);
  }
  state.SetItemsProcessed(state.iterations() * nWalls);
}
BENCHMARK(BM_ReadWallsRaw)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The linking alone, of the same walls made in memory (the same ends, the
// same type): the share of the interpretation above that linking takes.
void BM_LinkWalls(benchmark::State& state) {
  vInstallModel();
  const int nWalls = static_cast<int>(state.range(0));
  const std::vector<CRWallEnds> layout = WallLayout(nWalls);
  CVogDoc doc;
  const CRCurrentDocScope scope(&doc);
  CRWallType type("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  for (auto _ : state) {
    state.PauseTiming();
    CObArray walls;
    for (const CRWallEnds& e : layout) {
      auto* w = new CRWall;
      w->vSetWallType(&type);
      w->vSetEnd(0, CGPoint(e.x0, e.y0, 0.0));
      w->vSetEnd(1, CGPoint(e.x1, e.y1, 0.0));
      for (int k = 0; k < 2; ++k) w->vSetHeight(k, 1, 2500.0);
      walls.Add(w);
    }
    state.ResumeTiming();
    CRWallLinker linker(walls);
    linker.vLinkAll();
    benchmark::DoNotOptimize(linker.nGetProbes());
    state.PauseTiming();
    for (CObject* o : walls) delete o;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * nWalls);
}
BENCHMARK(BM_LinkWalls)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
