// Trusses in quantity: a project of many trusses read through the document's
// own loader and drawn through the plan's truss passes, beside raw
// counterparts on the same data (the bare archive reads of the same bytes,
// and the bare device lines of the same outlines, both drawn into a device
// that only counts). Loading grows linearly in
// trusses: the per-truss time stays flat from 1,250 to 10,000 trusses, as the
// raw read's does at the same sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "document/vogdoc.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

// A device that only counts what reaches it: the benchmarks measure the
// drawing, not a store of its primitives.
class CCountingDC : public CDC {
 public:
  CCountingDC() : CDC(CDeviceInfo{10000, 10000, 96, 96, false}) {}
  long long m_nCalls = 0;
  long long m_nSum = 0;

 protected:
  void Note(CPoint p) {
    ++m_nCalls;
    m_nSum += p.x + p.y;
  }
  void DoLine(CPoint from, CPoint to) override { Note(from), Note(to); }
  void DoPolyline(const CPoint* p, int n) override {
    for (int i = 0; i < n; ++i) Note(p[i]);
  }
  void DoPolygon(const CPoint* p, int n) override {
    for (int i = 0; i < n; ++i) Note(p[i]);
  }
  void DoRectangle(const CRect& r) override { Note(r.TopLeft()); }
  void DoEllipse(const CRect& r) override { Note(r.TopLeft()); }
  void DoArc(const CRect& r, CPoint, CPoint) override { Note(r.TopLeft()); }
  void DoTextOut(CPoint pt, const CString&) override { Note(pt); }
  void DoInvertRect(const CRect& r) override { Note(r.TopLeft()); }
  void DoInvertPixel(CPoint pt) override { Note(pt); }
  void DoFillSolidRect(const CRect& r, COLORREF) override { Note(r.TopLeft()); }
  void DoStretchBlt(const CRect& r, const CBitmapImage&) override { Note(r.TopLeft()); }
};

// A run of trusses in rows of 100, 600 apart, marks repeating every 20.
void vFill(CVogDoc& doc, int nTrusses) {
  CRCurrentDocScope scope(&doc);
  for (int i = 0; i < nTrusses; ++i) {
    auto* p = new CRTruss(&doc, CRTrussKind(0, i % 3));
    p->iSetMark(CString::Formatted("T%d", i % 20));
    const double x = (i % 100) * 600.0;
    const double y = (i / 100) * 10000.0;
    p->m_pntEnd[0] = CGPoint(x, y);
    p->m_pntEnd[1] = CGPoint(x, y + 8000);
    p->m_dPlyThickness = 45;
    p->m_nPlies = 1 + i % 2;
    doc.pGetTrussAr()->Add(p);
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

void BM_LoadTrusses(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<BYTE> bytes;
  {
    CVogDoc doc;
    vFill(doc, n);
    bytes = Write(doc);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto* pDoc = new CVogDoc;
    CMemFile file(bytes);
    state.ResumeTiming();
    CArchive ar(&file, CArchive::load, 1 << 16);
    pDoc->Serialize(ar);
    state.PauseTiming();
    if (pDoc->bLastSerializeFailed() || pDoc->pGetTrussAr()->GetSize() != n) {
      std::fprintf(stderr, "read %d of %d trusses\n", pDoc->pGetTrussAr()->GetSize(), n);
      delete pDoc;
      state.SkipWithError("not read back");
      break;
    }
    delete pDoc;
    state.ResumeTiming();
  }
  state.counters["trusses/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["us/truss"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadTrusses)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The raw counterpart: the same bytes read as plain values, without objects.
void BM_LoadTrussesRaw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<BYTE> bytes;
  {
    CVogDoc doc;
    vFill(doc, n);
    bytes = Write(doc);
  }
  for (auto _ : state) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load, 1 << 16);
    ULONGLONG nSum = 0;
    BYTE b = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      ar >> b;
      nSum += b;
    }
    benchmark::DoNotOptimize(nSum);
  }
  state.counters["us/truss"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadTrussesRaw)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The plan's truss passes over every truss, into a recording device.
void BM_DrawTrusses(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CVogDoc doc;
  vFill(doc, n);
  CRCurrentDocScope scope(&doc);
  CRShowMode show;
  show.vSetValue(6, 1);
  show.vSetValue(5, 1);
  show.vSetValue(11, 1);
  CGViewTransform transform;
  transform.dScale = 0.01;
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pShowMode = &show;
  for (auto _ : state) {
    CCountingDC dc;
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    for (const int nPass : {1, 8, 2, 9, 3, 4, 7, 10})
      for (CObject* p : *doc.pGetTrussAr()) static_cast<CRTruss*>(p)->vDraw(&dc, &ctx, 0, nPass);
    benchmark::DoNotOptimize(dc.m_nSum);
    state.counters["points"] = static_cast<double>(dc.m_nCalls);
  }
}
BENCHMARK(BM_DrawTrusses)->Arg(5000)->Unit(benchmark::kMillisecond);

// The raw counterpart: the same outlines as bare device lines.
void BM_DrawTrussesRaw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CVogDoc doc;
  vFill(doc, n);
  CGViewTransform transform;
  transform.dScale = 0.01;
  std::vector<CGPoint> outlines;
  for (CObject* p : *doc.pGetTrussAr()) {
    CGPoint pnts[6];
    const int k = static_cast<CRTruss*>(p)->nGetOutlinePoints(pnts);
    outlines.insert(outlines.end(), pnts, pnts + k);
  }
  for (auto _ : state) {
    CCountingDC dc;
    for (size_t i = 0; i + 3 < outlines.size(); i += 4)
      for (int k = 0; k < 4; ++k) {
        dc.MoveTo(transform.vToDevice(outlines[i + k]));
        dc.LineTo(transform.vToDevice(outlines[i + (k + 1) % 4]));
      }
    benchmark::DoNotOptimize(dc.m_nSum);
    state.counters["points"] = static_cast<double>(dc.m_nCalls);
  }
}
BENCHMARK(BM_DrawTrussesRaw)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The project holds the records of these libraries: installed before any document is made.
  vInstallModel();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
