// Project file throughput: a project with many drawing objects written to and
// read back from memory through the document's own Serialize, in the current
// format and in the oldest saveable one.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/circle.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "wiring/install_model.h"

namespace {

// The project holds the records of every headless library: installed by the
// headless root before the first document is made, as the program does at its
// start (a document made earlier holds stand-ins for their records and cannot
// be saved or read back).
struct CInstalled {
  CInstalled() { vInstallModel(); }
};
const CInstalled g_installed;

void vFill(CVogDoc& doc, int nObjects) {
  for (int i = 0; i < 14; ++i) doc.vSetProjectText(i, CString::Formatted("project text %d", i));
  for (int i = 0; i < nObjects; ++i) {
    auto* pCircle = new CGCircle(CGPoint(i * 10.0, i * 20.0, 0.0), 100.0 + i % 50);
    if (i % 2)
      doc.m_DrawObjs2.AddTail(pCircle);
    else
      doc.m_DrawObjs.AddTail(pCircle);
  }
}

void vWrite(CVogDoc& doc, int nKey, CMemFile& file) {
  doc.m_pData->m_nSaveVersionKey = nKey;
  CArchive ar(&file, CArchive::store, 1 << 16);
  doc.Serialize(ar);
  ar.Close();
}

std::vector<BYTE> Write(CVogDoc& doc, int nKey) {
  CMemFile file;
  vWrite(doc, nKey, file);
  if (doc.bLastSerializeFailed()) std::fprintf(stderr, "saving failed: %s\n", doc.sGetLastSaveError().c_str());
  return file.Detach();
}

// Why a read failed, for the benchmark's error.
std::string ReadError(const CVogDoc& doc) {
  return std::string("the project did not read back: ") + doc.GetLoadResult().sReason.c_str();
}

void vCounters(benchmark::State& state, int nObjects, size_t nBytes) {
  const double n = static_cast<double>(state.iterations());
  state.counters["objects/s"] = benchmark::Counter(nObjects * n, benchmark::Counter::kIsRate);
  state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(nBytes) * n, benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(nBytes);
}

void BM_WriteProject(benchmark::State& state) {
  const int nObjects = static_cast<int>(state.range(0));
  const int nKey = static_cast<int>(state.range(1));
  CVogDoc doc;
  vFill(doc, nObjects);
  size_t nBytes = 0;
  for (auto _ : state) nBytes = Write(doc, nKey).size();
  vCounters(state, nObjects, nBytes);
}
BENCHMARK(BM_WriteProject)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

// The same into a memory file emptied and written again, as the raw
// counterpart stores into memory it had before: what remains is the archive's
// own work, without the system handing out fresh pages (on a loaded virtual
// machine that alone costs about a millisecond per megabyte).
void BM_WriteProjectWarm(benchmark::State& state) {
  const int nObjects = static_cast<int>(state.range(0));
  const int nKey = static_cast<int>(state.range(1));
  CVogDoc doc;
  vFill(doc, nObjects);
  CMemFile file;
  vWrite(doc, nKey, file);
  for (auto _ : state) {
    file.SetLength(0);
    vWrite(doc, nKey, file);
  }
  vCounters(state, nObjects, static_cast<size_t>(file.GetLength()));
}
BENCHMARK(BM_WriteProjectWarm)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State& state) {
  const int nObjects = static_cast<int>(state.range(0));
  const int nKey = static_cast<int>(state.range(1));
  std::vector<BYTE> bytes;
  {
    CVogDoc doc;
    vFill(doc, nObjects);
    bytes = Write(doc, nKey);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto* pDoc = new CVogDoc;
    CMemFile file(bytes);
    state.ResumeTiming();
    CArchive ar(&file, CArchive::load, 1 << 16);
    pDoc->Serialize(ar);
    if (pDoc->bLastSerializeFailed()) {
      state.SkipWithError(ReadError(*pDoc).c_str());
      delete pDoc;
      break;
    }
    state.PauseTiming();
    delete pDoc;
    state.ResumeTiming();
  }
  vCounters(state, nObjects, bytes.size());
}
BENCHMARK(BM_ReadProject)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

// Memory of a loaded project beside its file: what the heap holds after
// reading (chunk headers and unused room included), less what it held before.
// Not a time: the counters are the result.
void BM_LoadedProjectMemory(benchmark::State& state) {
  const int nObjects = static_cast<int>(state.range(0));
  std::vector<BYTE> bytes;
  {
    CVogDoc doc;
    vFill(doc, nObjects);
    bytes = Write(doc, 0);
  }
  const auto heapInUse = [] {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
  };
  double dHeld = 0.0;
  for (auto _ : state) {
    CMemFile file(bytes);
    malloc_trim(0);
    const double dBefore = heapInUse();
    auto* pDoc = new CVogDoc;
    {
      CArchive ar(&file, CArchive::load, 1 << 16);
      pDoc->Serialize(ar);
    }
    if (pDoc->bLastSerializeFailed()) state.SkipWithError(ReadError(*pDoc).c_str());
    dHeld = heapInUse() - dBefore;
    delete pDoc;
  }
  state.counters["file bytes"] = static_cast<double>(bytes.size());
  state.counters["held bytes"] = dHeld;
  state.counters["held/file"] = dHeld / static_cast<double>(bytes.size());
  state.counters["held/object"] = dHeld / nObjects;
}
BENCHMARK(BM_LoadedProjectMemory)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The raw counterparts on the same data: reading is at least creating and
// deleting the objects and looking at every byte once; writing is at least
// walking the objects (visiting each: asking its class, as a writer must) and
// storing the bytes.
void BM_ReadProjectRaw(benchmark::State& state) {
  const int nObjects = static_cast<int>(state.range(0));
  std::vector<BYTE> bytes;
  {
    CVogDoc doc;
    vFill(doc, nObjects);
    bytes = Write(doc, 0);
  }
  std::vector<CGCircle*> objects(static_cast<size_t>(nObjects));
  for (auto _ : state) {
    unsigned nSum = 0;
    for (const BYTE b : bytes) nSum += b;
    benchmark::DoNotOptimize(nSum);
    for (int i = 0; i < nObjects; ++i) objects[static_cast<size_t>(i)] = new CGCircle(CGPoint(i, i, 0.0), 100.0);
    benchmark::ClobberMemory();
    for (CGCircle* p : objects) delete p;
  }
  vCounters(state, nObjects, bytes.size());
}
BENCHMARK(BM_ReadProjectRaw)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_WriteProjectRaw(benchmark::State& state) {
  const int nObjects = static_cast<int>(state.range(0));
  CVogDoc doc;
  vFill(doc, nObjects);
  const std::vector<BYTE> bytes = Write(doc, 0);
  for (auto _ : state) {
    int nWalked = 0;
    for (POSITION pos = doc.m_DrawObjs.GetHeadPosition(); pos;)
      nWalked += doc.m_DrawObjs.GetNext(pos)->GetRuntimeClass() != nullptr;
    for (POSITION pos = doc.m_DrawObjs2.GetHeadPosition(); pos;)
      nWalked += doc.m_DrawObjs2.GetNext(pos)->GetRuntimeClass() != nullptr;
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(nWalked);
  }
  vCounters(state, nObjects, bytes.size());
}
BENCHMARK(BM_WriteProjectRaw)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
