// Cutting the roof of one long house of 40 planes: a terrace of twenty
// winged hipped roofs built by the plane macros side by side, their main
// roofs touching at the hips, every wing joined to its main roof. The raw
// counterpart runs the same number of polygon clips the cutting asks for:
// one half-plane clip of a surface's outline for every pair of surfaces whose
// plan boxes overlap, with nothing found, ordered or spliced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "roof/surface_cut.h"
#include "shell/current_doc.h"
#include "wiring/install_model.h"

namespace {

constexpr int kHouses = 20;  // two planes each
constexpr double kBay = 12000.0;

void vBuildTerrace(CVogDoc& doc) {
  const CRCurrentDocScope scope(&doc);
  CRPlaneMacroValues::vResetMacroDefaults(&doc);
  for (int k = 0; k < kHouses; ++k) {
    const double x = k * kBay;
    CRPlaneMacro3B m(&doc);
    CRDoubleAr v;
    for (double d : {500, 500, 300, 300, 0, 0, 300, 40, 40, 45, 40, 40, 45, 45}) v.Add(d);
    m.vSetValues(v);
    CGPointArray pts;
    pts.Add(CGPoint(x, 0));
    pts.Add(CGPoint(x + kBay, 0));
    pts.Add(CGPoint(x + 8000, 14000));
    pts.Add(CGPoint(x + 4000, 9000));
    m.vSetOutline(pts);
    m.nBuildChecked();
  }
}

void vGather(CVogDoc& doc, CObArray& out) {
  for (CObject* o : *doc.pGetRoofPlaneAr()) out.Append(static_cast<CRRoofPlane*>(o)->m_aSurfaces);
}

struct Box {
  double x0, y0, x1, y1;
};

Box BoxOf(const CGPointArray& poly) {
  Box b{1e300, 1e300, -1e300, -1e300};
  for (const CGPoint& p : poly) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

bool bOverlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// One half-plane clip: the part of the polygon left of the line a -> b.
void vClip(const std::vector<CGPoint>& in, const CGPoint& a, const CGPoint& b, std::vector<CGPoint>& out) {
  out.clear();
  const auto side = [&](const CGPoint& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  for (size_t i = 0; i < in.size(); ++i) {
    const CGPoint& p = in[i];
    const CGPoint& q = in[(i + 1) % in.size()];
    const double sp = side(p);
    const double sq = side(q);
    if (sp >= 0) out.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      const double t = sp / (sp - sq);
      out.emplace_back(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
    }
  }
}

void BM_CutFortyPlaneHouse(benchmark::State& state) {
  vInstallModel();
  CVogDoc doc;
  vBuildTerrace(doc);
  const CRCurrentDocScope scope(&doc);
  for (auto _ : state) {
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    benchmark::DoNotOptimize(doc.pGetRoofPlaneAr()->GetSize());
  }
  state.counters["planes"] = doc.pGetRoofPlaneAr()->GetSize();
}

void BM_RawPolygonClips(benchmark::State& state) {
  vInstallModel();
  CVogDoc doc;
  vBuildTerrace(doc);
  const CRCurrentDocScope scope(&doc);
  CObArray all;
  vGather(doc, all);
  // The uncut outlines and their boxes, and the clipping line of each
  // overlapping pair (the other surface's base line).
  std::vector<std::vector<CGPoint>> outlines;
  std::vector<Box> boxes;
  std::vector<CGLine> bases;
  for (CObject* o : all) {
    auto* s = static_cast<CRRoofSurface*>(o);
    CGPointArray poly;
    s->vGetPlaneOutline(poly);
    outlines.emplace_back(poly.begin(), poly.end());
    boxes.push_back(BoxOf(poly));
    CGLine base;
    s->vGetBaseLine(base);
    bases.push_back(base);
  }
  std::vector<CGPoint> a;
  std::vector<CGPoint> b;
  int nClips = 0;
  for (auto _ : state) {
    nClips = 0;
    for (size_t i = 0; i < outlines.size(); ++i) {
      a = outlines[i];
      for (size_t j = 0; j < outlines.size(); ++j) {
        if (i == j || !bOverlap(boxes[i], boxes[j])) continue;
        vClip(a, bases[j].m_pntStart, bases[j].m_pntEnd, b);
        ++nClips;
        benchmark::DoNotOptimize(b.data());
      }
    }
  }
  state.counters["planes"] = doc.pGetRoofPlaneAr()->GetSize();
  state.counters["clips"] = nClips;
}

}  // namespace

BENCHMARK(BM_CutFortyPlaneHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPolygonClips)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
