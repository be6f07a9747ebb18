// The 3-D scene renderer's frame beside a raw display list of the same
// triangles, on one off-screen context in one run: frames per second for a
// scene of 100,000 triangles: 100 roof surfaces with comb-shaped outlines of
// 1,002 points each, tessellated into 1,000 triangles apiece.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/show_mode.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "shell/current_doc.h"
#include "wiring/install_model.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kSurfaces = 100;
constexpr int kTeeth = 250;  // 4 points a tooth, 2 closing points: 1,002 points

struct CScene {
  std::vector<unsigned char> buffer = std::vector<unsigned char>(kWidth * kHeight * 4);
  OSMesaContext ctx = nullptr;
  CVogDoc doc;
  CRShowMode show;
  std::unique_ptr<CRRenderer> renderer;
  CRTriangleCache cache;
  GLuint nRawList = 0;

  CScene() {
    vInstallModel();
    ctx = OSMesaCreateContextExt(OSMESA_RGBA, 32, 8, 0, nullptr);
    if (!ctx || !OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) std::abort();
    const CRCurrentDocScope scope(&doc);
    // Roof planes in a row, each a rectangle with one surface on its first
    // line; the surface's outline is then replaced by a comb in its plane.
    for (int k = 0; k < kSurfaces; ++k) {
      const double x0 = (k % 10) * 12000.0, y0 = (k / 10) * 12000.0;
      auto* p = new CRRoofPlane;
      const CGPoint c[4] = {{x0, y0}, {x0 + 10000, y0}, {x0 + 10000, y0 + 8000}, {x0, y0 + 8000}};
      for (int i = 0; i < 4; ++i) p->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
      p->vAdd(&doc);
      CRRoofSurface* sf = p->pAddSurface(p->pGetLineAt(0), 30.0);
      sf->m_bOwnColour = true;
      sf->m_crColour = RGB(170, 60, 40);
      CGPointArray& a = sf->m_aPolygon;
      a.RemoveAll();
      const double w = 10000.0 / kTeeth;
      for (int t = 0; t < kTeeth; ++t) {
        const double x = x0 + t * w;
        a.Add(CGPoint(x, y0 + 1000, 577));
        a.Add(CGPoint(x, y0 + 7000, 4041));
        a.Add(CGPoint(x + w / 2, y0 + 7000, 4041));
        a.Add(CGPoint(x + w / 2, y0 + 1000, 577));
      }
      a.Add(CGPoint(x0 + 10000, y0, 0));
      a.Add(CGPoint(x0, y0, 0));
    }
    doc.pGetCommon()->vSetString(7, "Roof.bmp");
    show.vClearAll();
    show.vSetValue(7, 1);   // roof surfaces
    show.vSetValue(23, 1);  // filled
    renderer = std::make_unique<CRRenderer>(&doc, &show, nullptr, 0);
    renderer->vComputeExtents();
    renderer->bResize(kWidth, kHeight);
    renderer->vLoadTextures();
    // The first frame compiles the scene and records its triangles.
    vBeginTriangleCache(&cache);
    vRendererFrame();
    vBeginTriangleCache(nullptr);
    // The raw counterpart: the same triangles, one normal each, in one list.
    nRawList = glGenLists(1);
    glNewList(nRawList, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (const auto& [key, list] : cache.m_Map)
      for (const CGPointArray& t : list) {
        const CGPoint n = (t[1] - t[0]).vCross(t[2] - t[0]);
        glNormal3d(n.x, n.y, n.z);
        for (int k = 0; k < 3; ++k) glVertex3d(t[k].x, t[k].y, t[k].z);
      }
    glEnd();
    glEndList();
  }

  void vRendererFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    renderer->vSetCamera();
    renderer->vDrawScene(kSceneNormal, false);
    glPopMatrix();
    glFinish();
  }

  void vRawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadMatrixd(renderer->pGetLastModelView());
    // The state the surfaces are drawn in: plain colour, both sides.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glColor3d(170 / 255.0, 60 / 255.0, 40 / 255.0);
    glCallList(nRawList);
    glEnable(GL_CULL_FACE);
    glPopMatrix();
    glFinish();
  }
};

CScene& Scene() {
  static CScene s;
  return s;
}

void BM_RendererFrame(benchmark::State& state) {
  CScene& s = Scene();
  for (auto _ : state) s.vRendererFrame();
  state.counters["triangles"] = s.cache.nGetTriangleCount();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RawDisplayList(benchmark::State& state) {
  CScene& s = Scene();
  for (auto _ : state) s.vRawFrame();
  state.counters["triangles"] = s.cache.nGetTriangleCount();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawDisplayList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
