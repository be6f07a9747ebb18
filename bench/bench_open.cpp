// Opening a viewer package of about 10 MB of project: the program's own path
// (unpack into its folder, read the project through the document) beside the
// raw counterpart on the same package (unzip the same entry with libzip to a
// file and read its bytes back into memory).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/viewer_package.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "platform/zipfile.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;

// Circles until the project file holds about 10 MB.
constexpr int kCircles = 280'000;

struct CRBenchPackage {
  fs::path folder;
  fs::path package;
  size_t nProjectBytes = 0;
};

// The function-local static runs the lambda once, at the first call, and later calls return the
// same package. Both benchmarks first call it ahead of their timed loops, so building the package
// is never measured.
const CRBenchPackage& Package() {
  static const CRBenchPackage s_package = [] {
    vInstallModel();
    CRBenchPackage p;
    p.folder = fs::temp_directory_path() / "tegvald-bench-open";
    fs::remove_all(p.folder);
    fs::create_directories(p.folder / "work");
    const fs::path project = p.folder / "work" / "big.vgp";
    {
      CVogDoc doc;
      for (int i = 0; i < kCircles; ++i) {
        // Odd circles go to m_DrawObjs2, even ones to m_DrawObjs. Circle 1000 is centred at
        // (10000, 460), since 1000 % 977 is 23, with radius 100.
        auto* pCircle = new CGCircle(CGPoint(i * 10.0, (i % 977) * 20.0, 0.0), 100.0 + i % 50);
        (i % 2 ? doc.m_DrawObjs2 : doc.m_DrawObjs).AddTail(pCircle);
      }
      if (!doc.OnSaveDocument(CString(project.string().c_str()))) std::abort();
    }
    // Taken from the project before zipping, so the rates count unpacked bytes, not the package's
    // size.
    p.nProjectBytes = fs::file_size(project);
    // The package lies beside the work folder, not in it, so it is not among the files being
    // packed.
    p.package = p.folder / "big.vgv";
    CGZipFile zip;
    zip.m_sFolder = CString((p.folder / "work").string().c_str());
    zip.m_arItems.Add("big.vgp");
    zip.m_bRemoveFirst = TRUE;
    zip.vSetArchivePath(CString(p.package.string().c_str()));
    if (!zip.bZip()) std::abort();
    return p;
  }();
  return s_package;
}

void vCounters(benchmark::State& state) {
  // kIsRate divides the total by the elapsed time: 10 MB opened 20 times in 4 s gives 50 MB/s.
  state.counters["project bytes/s"] =
      benchmark::Counter(static_cast<double>(Package().nProjectBytes) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["project bytes"] = static_cast<double>(Package().nProjectBytes);
}

void BM_OpenViewerPackage(benchmark::State& state) {
  const CString sPackage(Package().package.string().c_str());
  for (auto _ : state) {
    auto* pDoc = new CVogDoc;
    if (!bOpenViewerPackage(*pDoc, sPackage)) state.SkipWithError("the package did not open");
    // Destroying the document is kept off the clock; only making it and opening the package are
    // timed.
    state.PauseTiming();
    delete pDoc;
    state.ResumeTiming();
  }
  vCounters(state);
}
// Wall-clock time also counts waits on the disk, which CPU time would leave out.
BENCHMARK(BM_OpenViewerPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawUnzipAndRead(benchmark::State& state) {
  const fs::path out = Package().folder / "raw" / "big.vgp";
  fs::create_directories(out.parent_path());
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    int nError = 0;
    zip_t* pZip = zip_open(Package().package.string().c_str(), ZIP_RDONLY, &nError);
    // A failed zip_open also leaves pEntry null, so the one test below covers both failures.
    zip_file_t* pEntry = pZip ? zip_fopen(pZip, "big.vgp", 0) : nullptr;
    if (!pEntry) {
      state.SkipWithError("the package did not unzip");
      if (pZip) zip_close(pZip);
      break;
    }
    {
      // The inner scope closes the stream, flushing its last bytes before the file is read back.
      std::ofstream file(out, std::ios::binary);
      for (zip_int64_t n; (n = zip_fread(pEntry, buffer.data(), buffer.size())) > 0;)
        file.write(buffer.data(), static_cast<std::streamsize>(n));
    }
    zip_fclose(pEntry);
    zip_close(pZip);
    std::ifstream file(out, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
  vCounters(state);
}
BENCHMARK(BM_RawUnzipAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  // The path is spelled out because calling Package() would build the package when a filter ran no
  // benchmark. With ec, a failed removal does not throw.
  fs::remove_all(fs::temp_directory_path() / "tegvald-bench-open", ec);
  return 0;
}
