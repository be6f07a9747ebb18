// Reading a project of trusses with their records: 1,000, 10,000 and 100,000
// trusses of 100 marks (so the time per truss shows how reading grows),
// each mark's definition with its dead and live loads, bracing and 48
// dimensions, each truss with manual load transfers, cut pieces and rim-joist
// data; then every truss's members (chords) and connector plates from the
// lines of its design file. Beside it, the raw counterpart on the same data:
// the same objects allocated (trusses with their record lists, transfers,
// chords with their outlines, plates) and filled with values taken straight
// from the same bytes and lines, without the archive, its version gates and
// the steps after reading (the design origins, the extra lengths and the load
// transfer's stages, whose hand-made transfers are collected by receiver).
// Both sides delete their objects outside the timing. One run gives both;
// their ratio is the cost of reading a project over just making its objects.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "shell/current_doc.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "wiring/install_model.h"

namespace {

struct CInstalled {
  CInstalled() { vInstallModel(); }
};
const CInstalled g_installed;

constexpr int kMarks = 100;

// The member and plate lines of a designed truss, as its design file holds them.
const std::vector<CString>& MemberLines() {
  static const std::vector<CString> lines = {
      "45,4,0,0,4000,1200,4000,1297,0,97,0,1,1",  "45,4,4000,1200,8000,0,8000,97,4000,1297,0,1001,1",
      "45,4,0,0,8000,0,8000,120,0,120,0,3,10,36", "45,3,900,97,1800,1100,1700,1150,0,5,7",
      "45,3,2000,120,2800,820,2900,780,0,6,7",    "45,4,3900,120,4100,120,4100,1200,3900,1200,0,8,1",
      "45,3,5200,120,6200,780,6100,820,0,6,7",    "45,4,6150,97,7100,1100,7000,1150,6050,97,-45,2005,101"};
  return lines;
}

const std::vector<CString>& PlateLines() {
  static const std::vector<CString> lines = {
      "100,60,0,45,0,200,100,0,1,0,P1",       "1800,700,0,45,30,160,100,0,1,0,P2",
      "4000,1180,0,45,0,240,120,0,3,0,P3,90", "6200,700,0,45,-30,160,100,0,1,-1,P2",
      "7900,60,0,45,0,200,100,0,2,1,P1",      "4000,60,0,45,0,120,80,40,4,3,B1"};
  return lines;
}

void vFill(CVogDoc& doc, int nTrusses) {
  CRCurrentDocScope scope(&doc);
  CRTruss* pPrevious = nullptr;
  for (int i = 0; i < nTrusses; ++i) {
    auto* p = new CRTruss(&doc, CRTrussKind(0, i % 3));
    p->iSetMark(CString::Formatted("T%d", i % kMarks));
    const double x = (i % 100) * 600.0;
    const double y = (i / 100) * 10000.0;
    p->m_pntEnd[0] = CGPoint(x, y);
    p->m_pntEnd[1] = CGPoint(x, y + 8000);
    p->m_dPlyThickness = 45;
    p->m_nPlies = 1 + i % 2;
    if (auto* pDead = p->m_DeadLoad.pAs<CRDeadLoad>()) pDead->vSetValue(0, 700 + i % kMarks);
    if (auto* pDims = p->m_Dimensions.pAs<CRDimensions>()) pDims->vSetValue(5, 150 + i % kMarks);
    CRTrussLoads& loads = *p->pGetLoads();
    loads.m_aManual.emplace_back(0, pPrevious, CGPoint(x, y + 100));
    loads.m_aManual.emplace_back(1, nullptr, CGPoint(x, y + 7900));
    for (int k = 0; k < 3; ++k) loads.m_aCuts.push_back({1000.0 * k, 30.0 + k, static_cast<short>(k % 2)});
    loads.m_RimJoist.dHeight = 200 + i % 7;
    doc.pGetTrussAr()->Add(p);
    pPrevious = p;
  }
}

std::vector<BYTE> Write(CVogDoc& doc) {
  CRCurrentDocScope scope(&doc);
  CMemFile file;
  CArchive ar(&file, CArchive::store, 1 << 16);
  doc.Serialize(ar);
  ar.Close();
  return file.Detach();
}

const std::vector<BYTE>& ProjectBytes(int n) {
  static std::vector<BYTE> bytes;
  static int nFor = -1;
  if (nFor != n) {
    CVogDoc doc;
    vFill(doc, n);
    bytes = Write(doc);
    nFor = n;
  }
  return bytes;
}

void vCounters(benchmark::State& state, int n) {
  state.counters["us/truss"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The program's path: the project through the document's reader, then each
// truss's members and plates from their lines.
void BM_ReadTrussRecords(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = ProjectBytes(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto* pDoc = new CVogDoc;
    CMemFile file(bytes);
    state.ResumeTiming();
    {
      CArchive ar(&file, CArchive::load, 1 << 16);
      pDoc->Serialize(ar);
    }
    const CRTrussAr& trusses = *pDoc->pGetTrussAr();
    for (CObject* o : trusses) {
      auto* t = static_cast<CRTruss*>(o);
      int nNumber = 0;
      for (const CString& s : MemberLines()) {
        auto c = std::make_unique<CRChord>();
        if (c->bSetLines(++nNumber, s, CString(), false, CString())) t->m_aChords.push_back(std::move(c));
      }
      for (const CString& s : PlateLines()) {
        auto p = std::make_unique<CRPlate>();
        if (p->bSetLine(s, CString(), false)) t->m_aPlates.push_back(std::move(p));
      }
    }
    state.PauseTiming();
    const bool bOk = !pDoc->bLastSerializeFailed() && trusses.GetSize() == n &&
                     static_cast<CRTruss*>(trusses[n - 1])->m_aChords.size() == MemberLines().size();
    delete pDoc;
    if (!bOk) {
      state.SkipWithError("the project did not read back");
      break;
    }
    state.ResumeTiming();
  }
  vCounters(state, n);
}
BENCHMARK(BM_ReadTrussRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Numbers of a comma list taken as they come, the least a reader must do.
int nNumbers(const char* p, double* out, int nMax) {
  int n = 0;
  const char* const pEnd = p + std::strlen(p);
  while (p < pEnd && n < nMax) {
    while (p < pEnd && *p == ' ') ++p;
    double d = 0;
    const auto r = std::from_chars(p, pEnd, d);
    out[n++] = d;
    p = r.ptr;
    while (p < pEnd && *p != ',') ++p;
    if (p < pEnd) ++p;
  }
  return n;
}

// The raw counterpart: the same objects made and filled from the same bytes
// and lines (every byte of the file looked at once).
void BM_ReadTrussRecordsRaw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = ProjectBytes(n);
  CVogDoc doc;  // the project whose defaults new trusses take
  for (auto _ : state) {
    CRCurrentDocScope scope(&doc);
    std::vector<CRTruss*> trusses(static_cast<size_t>(n));
    const BYTE* pAt = bytes.data();
    const BYTE* pEnd = bytes.data() + bytes.size() - 64;
    const auto next = [&]() {
      double d = 0;
      std::memcpy(&d, pAt, sizeof d);
      pAt = pAt + 8 < pEnd ? pAt + 8 : bytes.data();
      return d;
    };
    unsigned nSum = 0;
    for (const BYTE b : bytes) nSum += b;
    benchmark::DoNotOptimize(nSum);
    for (int i = 0; i < n; ++i) {
      auto* t = new CRTruss;
      trusses[static_cast<size_t>(i)] = t;
      t->m_sMark = CString::Formatted("T%d", i % kMarks);
      t->m_pntEnd[0] = CGPoint(next(), next(), next());
      t->m_pntEnd[1] = CGPoint(next(), next(), next());
      t->m_dPlyThickness = next();
      t->m_dHeight[0] = next();
      t->m_dHeight[1] = next();
      if (auto* pDead = t->m_DeadLoad.pAs<CRDeadLoad>())
        for (int k = 0; k < 4; ++k) pDead->vSetValue(k, next());
      if (auto* pDims = t->m_Dimensions.pAs<CRDimensions>())
        for (int k = 0; k < CRDimensions::kKinds; ++k) pDims->GetAt(k).m_nValue = static_cast<int>(next());
      CRTrussLoads& loads = *t->pGetLoads();
      loads.m_aManual.emplace_back(0, i > 0 ? trusses[static_cast<size_t>(i) - 1] : nullptr,
                                   CGPoint(next(), next(), next()));
      loads.m_aManual.emplace_back(1, nullptr, CGPoint(next(), next(), next()));
      for (int k = 0; k < 3; ++k) loads.m_aCuts.push_back({next(), next(), static_cast<short>(k)});
      loads.m_RimJoist.dHeight = next();
      double v[32];
      for (const CString& s : MemberLines()) {
        auto c = std::make_unique<CRChord>();
        c->m_sLine = s;
        c->m_sCamberLine = s;
        const int nv = nNumbers(s.c_str(), v, 32);
        c->m_dThickness = v[0];
        const int nPnts = static_cast<int>(v[1]);
        for (int k = 0; k < nPnts && 3 + 2 * k < nv; ++k)
          c->m_polyShape.vAddPnt(CGPoint(v[2 + 2 * k], 0, v[3 + 2 * k]));
        c->m_nType = static_cast<int>(v[nv - 2]) % 1000;
        c->m_nSection = static_cast<int>(v[nv - 1]);
        c->m_polyDesign = c->m_polyShape;
        t->m_aChords.push_back(std::move(c));
      }
      for (const CString& s : PlateLines()) {
        auto p = std::make_unique<CRPlate>();
        p->m_sLine = s;
        p->m_sCamberLine = s;
        nNumbers(s.c_str(), v, 12);
        p->m_pntPos = CGPoint(v[0], v[2], v[1]);
        p->m_nTimber = static_cast<int>(v[3]);
        p->m_dAngle = v[4];
        p->m_nLength = static_cast<int>(v[5]);
        p->m_nWidth = static_cast<int>(v[6]);
        p->m_nType = static_cast<int>(v[8]);
        p->m_sName = "P1";
        t->m_aPlates.push_back(std::move(p));
      }
    }
    benchmark::ClobberMemory();
    // Freed outside the time, as the document the program reads into is.
    state.PauseTiming();
    for (CRTruss* t : trusses) delete t;
    state.ResumeTiming();
  }
  vCounters(state, n);
}
BENCHMARK(BM_ReadTrussRecordsRaw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
