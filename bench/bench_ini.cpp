// A numbered list of 10,000 items read from an INI file: the program's reader
// beside a raw counterpart that only splits the same bytes into lines and keys.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "bench_ini_raw.h"
#include "bench_temp.h"
#include "platform/collections.h"
#include "util/inilist.h"

namespace {

constexpr int kItems = 10'000;

// The list file, written once for the run and removed at its end.
const std::string& ListFile() {
  static const CBenchTempPath file("tegvald-bench-" + std::to_string(getpid()) + ".ini");
  static const std::string path = [] {
    const std::string p = file.Path().string();
    std::ofstream out(p, std::ios::binary);
    out << "[Other]\r\nA=1\r\n\r\n[Lists]\r\nItem_No=" << kItems << "\r\n";
    for (int i = 1; i <= kItems; ++i) out << "Item_" << i << "=item number " << i << "\r\n";
    return p;
  }();
  return path;
}

void BM_ReadStringList(benchmark::State& state) {
  const CString file(ListFile());
  for (auto _ : state) {
    CStringArray items;
    vReadStringList("Lists", "Item", file, items);
    if (items.GetSize() != kItems) state.SkipWithError("wrong item count");
    benchmark::DoNotOptimize(items);
  }
}
BENCHMARK(BM_ReadStringList)->Unit(benchmark::kMillisecond);

// The least any reader must do: read the bytes and split them into keys and values.
void BM_RawSplitKeys(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RawIniKeys(ListFile()));
}
BENCHMARK(BM_RawSplitKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
