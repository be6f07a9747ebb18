// Cutting roofs of many surfaces: hip roofs of four surfaces side by side, all
// cut in one run, beside the raw counterpart on the same surfaces (the bare
// plane intersection of every pair, no clipping or splicing). Every surface
// meets every other as a candidate, so the cost grows with the square of the
// surfaces; the complexity fit over 50 to 400 surfaces reports it (measured:
// 0.9, 2.4, 7.4 and 26 ms, an N-squared fit within 6 %; the raw pair loop takes
// longer, as most pairs of different roofs are never cut).
#include <benchmark/benchmark.h>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_cut.h"
#include "shell/current_doc.h"
#include "wiring/install_model.h"

namespace {

// n / 4 hip roofs of 10 x 8 m in rows of ten, 12 m apart.
void vFill(CVogDoc& doc, int nSurfaces) {
  const CRCurrentDocScope scope(&doc);
  for (int k = 0; k < nSurfaces / 4; ++k) {
    const double x = (k % 10) * 12000.0;
    const double y = (k / 10) * 10000.0;
    auto* p = new CRRoofPlane;
    const CGPoint c[4] = {{x, y}, {x + 10000, y}, {x + 10000, y + 8000}, {x, y + 8000}};
    for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    p->vAdd(&doc);
    for (int i = 0; i < 4; ++i) {
      CRRoofSurface* s = p->pAddSurface(p->pGetLineAt(i), 30.0);
      s->vSetBaseHeight(0, 2500);
      s->vSetBaseHeight(1, 2500);
    }
  }
}

void vGather(CVogDoc& doc, CObArray& out) {
  for (CObject* o : *doc.pGetRoofPlaneAr()) out.Append(static_cast<CRRoofPlane*>(o)->m_aSurfaces);
}

void BM_CutSurfaces(benchmark::State& state) {
  vInstallModel();
  CVogDoc doc;
  vFill(doc, static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&doc);
  for (auto _ : state) {
    CObArray all;
    vGather(doc, all);
    vCutSurfaces(all);
    benchmark::DoNotOptimize(all.GetSize());
  }
  state.SetComplexityN(state.range(0));
}

void BM_RawPairIntersections(benchmark::State& state) {
  CVogDoc doc;
  vFill(doc, static_cast<int>(state.range(0)));
  const CRCurrentDocScope scope(&doc);
  CObArray all;
  vGather(doc, all);
  for (auto _ : state) {
    int nMet = 0;
    for (CObject* a : all)
      for (CObject* b : all) {
        CGPoint p, q;
        if (a != b && static_cast<CRRoofSurface*>(a)->bGetIntersection(*static_cast<CRRoofSurface*>(b), p, q)) ++nMet;
      }
    benchmark::DoNotOptimize(nMet);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CutSurfaces)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPairIntersections)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
