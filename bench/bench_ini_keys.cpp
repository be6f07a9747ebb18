// 10,000 keys read one by one from a 1 MB INI file, as the start and the
// dialogs read settings, beside reading that file once: the raw bytes, and
// the bytes parsed into the text the INI helpers look keys up in.
//
// Then keys of seventeen design files of a quarter of a million sections each
// (some 6 MB a file, under the reader's 8 MiB), read in turn from every file
// as a project's trusses read them while it opens, beside the same bytes read
// once and parsed once a file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench_temp.h"
#include "platform/ini.h"
#include "platform/profile.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 400;
constexpr int kReads = 10'000;

// 100 sections of 400 keys, some 1 MB in all.
const std::string& BigIni() {
  static const CBenchTempPath file("tegvald-bench-keys-" + std::to_string(getpid()) + ".ini");
  static const std::string path = [] {
    const std::string p = file.Path().string();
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

constexpr int kDesignFiles = 17;
constexpr int kDesignSections = 250'000;
constexpr int kDesignReads = 68;

// The design files, written once; their paths.
const std::vector<std::string>& DesignFiles() {
  static const CBenchTempPath designFolder("tegvald-bench-design-" + std::to_string(getpid()));
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> files;
    const std::filesystem::path& folder = designFolder.Path();
    std::filesystem::create_directories(folder);
    for (int f = 0; f < kDesignFiles; ++f) {
      const std::string p = (folder / ("MARK" + std::to_string(f) + ".kbi")).string();
      std::ofstream out(p, std::ios::binary);
      out << "[Truss]\r\nSpan=" << 8000 + f << "\r\nPitch=27\r\n";
      for (int s = 0; s < kDesignSections; ++s) out << "[Member_" << s << "]\r\nX=" << s * 7 << "\r\n";
      files.push_back(p);
    }
    // Read long after they were written, as the files of an opened package are
    // once the first read has trusted their time stamps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    return files;
  }();
  return paths;
}

double dPeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// An opening: nothing kept yet, the design files listed in the INI trace,
// then keys of every file in turn, each read within a truss's own trace, the
// opening's trace closed at the end. The parses counter is 17 when each file
// is parsed once.
void BM_ReadKeysOfManyDesignFiles(benchmark::State& state) {
  const std::vector<std::string>& files = DesignFiles();
  unsigned long long nParses = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vForgetProfileEncodings();
    const unsigned long long nBefore = nGetProfileParseCount();
    state.ResumeTiming();
    for (const std::string& file : files) vAddIniTrace(file.c_str());
    size_t nFound = 0;
    for (int i = 0; i < kDesignReads; ++i) {
      // Each truss's exchange opens its own trace over its file within the opening's.
      const char* pszFile = files[static_cast<size_t>(i % kDesignFiles)].c_str();
      vInitIniTrace(pszFile);
      const std::string section = "Member_" + std::to_string((i * 7919) % kDesignSections);
      nFound += sGetIniString(section.c_str(), "X", "", pszFile).IsEmpty() ? 0 : 1;
      vEndIniTrace();
    }
    vEndIniTrace();
    nParses += nGetProfileParseCount() - nBefore;
    if (nFound != kDesignReads) state.SkipWithError("a key was not found");
  }
  state.counters["parses"] = benchmark::Counter(static_cast<double>(nParses), benchmark::Counter::kAvgIterations);
  state.counters["peak MB"] = dPeakMegabytes();
  state.SetLabel(std::to_string(kDesignFiles) + " files of " + std::to_string(std::filesystem::file_size(files[0])) +
                 " bytes");
}
BENCHMARK(BM_ReadKeysOfManyDesignFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The raw counterpart: every file's bytes read once, in one read.
void BM_RawReadDesignFiles(benchmark::State& state) {
  const std::vector<std::string>& files = DesignFiles();
  for (auto _ : state) {
    for (const std::string& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string bytes(static_cast<size_t>(std::filesystem::file_size(file)), '\0');
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      benchmark::DoNotOptimize(bytes);
    }
  }
}
BENCHMARK(BM_RawReadDesignFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every file's bytes parsed once into the text with its look-up index.
void BM_ParseDesignFilesOnce(benchmark::State& state) {
  const std::vector<std::string>& files = DesignFiles();
  std::vector<std::string> bytes;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    bytes.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  size_t nMemory = 0, nBytes = 0;
  for (auto _ : state) {
    nMemory = nBytes = 0;
    for (const std::string& b : bytes) {
      CGProfileText text(b);
      text.vBuildIndex();
      benchmark::DoNotOptimize(text);
      nMemory += text.nMemoryBytes();
      nBytes += b.size();
    }
  }
  // What the texts take in memory for each byte of their files.
  state.counters["memory/bytes"] = static_cast<double>(nMemory) / static_cast<double>(nBytes);
}
BENCHMARK(BM_ParseDesignFilesOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
