// The INI reads of a new project and of a short job, beside their raw
// counterparts, so that one run gives the ratio.
//
// BM_NewProject makes and drops a project (CVogDoc), which reads the program's
// settings file key by key; "disk_reads" is how many times a project read an
// INI file's bytes from the disk, "parses" how many times it parsed them.
// BM_NewProjectRawSettings reads the same settings file once and splits it
// into its keys: the least a project's reading of its settings costs. It
// leaves out everything else a project does when it is made (its records,
// defaults and tables), so the ratio bounds the reads from above.
//
// BM_KeysOfFreshFile reads the 23 keys of a settings file written just before
// (within the clock step in which a file's later change could keep its time
// stamps, so the reader looks at its bytes again at each read) without and
// with a read scope (CIniReadScope), N = 10, 100 and 1,000 rounds of the 23
// keys; BM_KeysOfFreshFileRaw reads the file once, splits it and looks the
// same keys up in the split (it leaves out the reader's rules: case,
// quotes, encodings, the first of a name twice).
//
// One run (Release -O1, CPU time, machine shared, load about 10 on 8 cores):
//   new project, settings just written      72 µs, 5 disk reads, 0 parses
//   new project, settings written long ago  57 µs, 0 disk reads
//   raw reading of its settings file         2.3 µs
// Before the project read its settings in a read scope, a project made while
// its settings file was fresh read it 29 times (each key, and each value
// written as it was read the file again to compare); the 5 reads left are
// those of the document's members, which are made before its constructor's
// body opens the scope. Keys of a fresh file, per job of N rounds of 23 keys:
//   rounds   no scope           scope            raw (one read, split)
//     10     530 µs (230 reads)  50 µs (1 read)   14 µs
//    100     5.3 ms (2,300)      468 µs (1)       94 µs
//   1000     55 ms (23,000)      5.0 ms (1)       0.9 ms
// Within a scope the reader costs some 5 times the raw look-ups: each key is
// folded for its case and each value copied out, which a split into a hash
// map leaves out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bench_ini_raw.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "wiring/install_model.h"

namespace {

constexpr int kFreshKeys = 23;

void BM_NewProject(benchmark::State& state) {
  { CVogDoc warm; }  // the settings file written with its defaults once
  // 0: the settings file was just written (the program's first project after
  // it wrote its defaults); 1: it was written long ago, as a start finds it.
  const bool bOld = state.range(0) != 0;
  if (bOld) vSetProfileClockLead(std::chrono::seconds(60));
  const unsigned long long nReads = nGetProfileReadCount();
  const unsigned long long nParses = nGetProfileParseCount();
  for (auto _ : state) {
    CVogDoc doc;
    benchmark::DoNotOptimize(&doc);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["disk_reads"] = static_cast<double>(nGetProfileReadCount() - nReads) / n;
  state.counters["parses"] = static_cast<double>(nGetProfileParseCount() - nParses) / n;
  vSetProfileClockLead(std::chrono::seconds(0));
}
BENCHMARK(BM_NewProject)->Arg(0)->Arg(1)->ArgName("old")->Unit(benchmark::kMicrosecond);

void BM_NewProjectRawSettings(benchmark::State& state) {
  const std::string path = sResolveIniPath(sGetProgramIni()).str();
  for (auto _ : state) benchmark::DoNotOptimize(RawIniKeys(path));
}
BENCHMARK(BM_NewProjectRawSettings)->Unit(benchmark::kMicrosecond);

// A settings file of the keys, written again before each measurement.
std::string FreshFile() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tegvald-bench-fresh-" + std::to_string(::getpid()) + ".ini"))
          .string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[Settings]\r\n";
  for (int i = 0; i < kFreshKeys; ++i) out << "Key" << i << "=value " << i << "\r\n";
  return path;
}

void BM_KeysOfFreshFile(benchmark::State& state) {
  const int nRounds = static_cast<int>(state.range(0));
  const bool bScope = state.range(1) != 0;
  const std::string path = FreshFile();
  const unsigned long long nReads = nGetProfileReadCount();
  for (auto _ : state) {
    std::optional<CIniReadScope> scope;
    if (bScope) scope.emplace();
    for (int r = 0; r < nRounds; ++r)
      for (int i = 0; i < kFreshKeys; ++i)
        benchmark::DoNotOptimize(sGetIniString("Settings", CString::Formatted("Key%d", i).c_str(), "", path.c_str()));
  }
  state.counters["disk_reads"] =
      static_cast<double>(nGetProfileReadCount() - nReads) / static_cast<double>(state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(BM_KeysOfFreshFile)
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->ArgNames({"rounds", "scope"})
    ->Unit(benchmark::kMicrosecond);

void BM_KeysOfFreshFileRaw(benchmark::State& state) {
  const int nRounds = static_cast<int>(state.range(0));
  const std::string path = FreshFile();
  for (auto _ : state) {
    const auto keys = RawIniKeys(path);
    for (int r = 0; r < nRounds; ++r)
      for (int i = 0; i < kFreshKeys; ++i) benchmark::DoNotOptimize(keys.find("Key" + std::to_string(i)));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_KeysOfFreshFileRaw)->Arg(10)->Arg(100)->Arg(1000)->ArgName("rounds")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The settings read are the program's defaults.
  const CBenchSettingsHome home("tegvald-bench-ini-home");
  vInstallModel();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
