// Archive throughput: a million small objects and a million plain doubles,
// written to and read back from memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/document.h"

namespace {

// Test record of one int, two doubles and a string. DECLARE_SERIAL here and IMPLEMENT_SERIAL below
// let a loading archive create instances by class, which needs the default constructor.
class CBenchItem : public CObject {
  DECLARE_SERIAL(CBenchItem)

 public:
  int m_nId = 0;
  double m_dX = 0, m_dY = 0;
  CString m_sName;
  // Both branches must list the members in the same order, since the stream is read back purely by
  // position.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_nId << m_dX << m_dY << m_sName;
    } else {
      ar >> m_nId >> m_dX >> m_dY >> m_sName;
    }
  }
};
IMPLEMENT_SERIAL(CBenchItem, CObject, 1)

constexpr int kObjects = 1'000'000;

// Stores the array into a growing memory file and hands its bytes to the caller; the read
// benchmark uses it to prepare its input.
std::vector<BYTE> WriteObjects(const CObArray& items) {
  CMemFile file;
  CDocument doc;
  CArchive ar(&file, CArchive::store, 1 << 16);
  ar.m_pDocument = &doc;
  // Serialize serves both directions and so isn't const; a storing archive only reads the array.
  const_cast<CObArray&>(items).Serialize(ar);
  // Close pushes out what is still in the archive's 65,536-byte buffer, so it must come before
  // Detach or the tail would be lost.
  ar.Close();
  return file.Detach();
}

void BM_WriteObjects(benchmark::State& state) {
  std::vector<std::unique_ptr<CBenchItem>> owned;
  CObArray items;
  for (int i = 0; i < kObjects; ++i) {
    owned.push_back(std::make_unique<CBenchItem>());
    owned.back()->m_nId = i;
    owned.back()->m_sName = "W1";
    items.Add(owned.back().get());
  }
  size_t bytes = 0;
  // Each pass overwrites the size, so the byte counter below multiplies one pass's size by the
  // iterations.
  for (auto _ : state) bytes = WriteObjects(items).size();
  state.counters["objects/s"] = benchmark::Counter(double(kObjects) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/s"] = benchmark::Counter(double(bytes) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond);

void BM_ReadObjects(benchmark::State& state) {
  std::vector<std::unique_ptr<CBenchItem>> owned;
  CObArray items;
  for (int i = 0; i < kObjects; ++i) {
    owned.push_back(std::make_unique<CBenchItem>());
    items.Add(owned.back().get());
  }
  const std::vector<BYTE> data = WriteObjects(items);
  for (auto _ : state) {
    CMemFile file(data);
    CDocument doc;
    CArchive ar(&file, CArchive::load, 1 << 16);
    ar.m_pDocument = &doc;
    CObArray back;
    back.Serialize(ar);
    // Loading created these objects and the array holds bare pointers, so they are freed here,
    // within the measured time.
    for (CObject* p : back) delete p;
  }
  state.counters["objects/s"] = benchmark::Counter(double(kObjects) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/s"] = benchmark::Counter(double(data.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);

void BM_Doubles(benchmark::State& state) {
  for (auto _ : state) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, 1 << 16);
      for (int i = 0; i < kObjects; ++i) ar << double(i);
      // The store must be flushed before the rewind, as the second archive reads the same file
      // from its start.
      ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 1 << 16);
    double sum = 0, d = 0;
    for (int i = 0; i < kObjects; ++i) {
      ar >> d;
      sum += d;
    }
    benchmark::DoNotOptimize(sum);
  }
  // Each pass handles every value twice, once out and once in: 10 passes count as 20 million
  // doubles.
  state.counters["doubles/s"] = benchmark::Counter(2.0 * kObjects * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Doubles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
