// 10,000 keys read one by one from a 1 MB INI file, as the start and the
// dialogs read settings, beside reading that file once: the raw bytes, and
// the bytes parsed into the text the INI helpers look keys up in.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/ini.h"
#include "platform/profile.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 400;
constexpr int kReads = 10'000;

// 100 sections of 400 keys, some 1 MB in all.
const std::string& BigIni() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / ("tegvald-bench-keys-" + std::to_string(getpid()) + ".ini")).string();
    {
      std::ofstream out(p, std::ios::binary);
      for (int s = 0; s < kSections; ++s) {
        out << "[Section_" << s << "]\r\n";
        for (int k = 0; k < kKeysPerSection; ++k) out << "Key_" << k << "=value of key " << k << "\r\n";
        out << "\r\n";
      }
    }
    // A program INI is read long after it was written: wait until the file's
    // time stamps are older than a file system's clock step, as they are then.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    return p;
  }();
  return path;
}

void BM_ReadKeysOneByOne(benchmark::State& state) {
  const std::string& ini = BigIni();
  for (auto _ : state) {
    size_t nFound = 0;
    for (int i = 0; i < kReads; ++i) {
      const std::string section = "Section_" + std::to_string(i % kSections);
      const std::string key = "Key_" + std::to_string((i * 7) % kKeysPerSection);
      nFound += sGetIniString(section.c_str(), key.c_str(), "", ini.c_str()).IsEmpty() ? 0 : 1;
    }
    if (nFound != kReads) state.SkipWithError("a key was not found");
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(ini)) + " bytes");
}
BENCHMARK(BM_ReadKeysOneByOne)->Unit(benchmark::kMillisecond);

// The raw counterpart: the file's bytes read once, in one read.
void BM_RawReadFileOnce(benchmark::State& state) {
  const std::string& ini = BigIni();
  for (auto _ : state) {
    std::ifstream in(ini, std::ios::binary);
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(ini)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_RawReadFileOnce)->Unit(benchmark::kMillisecond);

// The file's bytes parsed once into the text with its look-up index.
void BM_ParseFileOnce(benchmark::State& state) {
  const std::string& ini = BigIni();
  std::ifstream in(ini, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    CGProfileText text(bytes);
    text.vBuildIndex();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ParseFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
