// Trusses in quantity: a project of many trusses read through the document's
// own loader and drawn through the plan's truss passes, beside raw
// counterparts on the same data (the same trusses made and filled from the
// same bytes, and the bare device lines of the same outlines, both drawn into
// a device that only counts). Loading grows linearly in
// trusses: the per-truss time stays flat from 1,000 to 100,000 trusses, as
// the raw side's does (it makes the same trusses from the same bytes).
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designed_trusses.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "opengl/gl_batch.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"
#include "opengl/truss_3d.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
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

std::vector<BYTE> Write(CVogDoc& doc) {
  CRCurrentDocScope scope(&doc);
  CMemFile file;
  CArchive ar(&file, CArchive::store, 1 << 16);
  doc.Serialize(ar);
  ar.Close();
  return file.Detach();
}

// The project of n plain trusses as the document writes it, made once per size.
const std::vector<BYTE>& PlainTrussBytes(int n) {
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

void vPerTrussCounters(benchmark::State& state, int n) {
  state.counters["trusses/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["us/truss"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The program's path: the project's bytes through the document's reader.
// The document is made and deleted outside the time.
void BM_LoadTrusses(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = PlainTrussBytes(n);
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
  vPerTrussCounters(state, n);
}
BENCHMARK(BM_LoadTrusses)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The raw counterpart: the same trusses allocated, taking the project's
// defaults, and filled with values taken straight from the same bytes (every
// byte looked at once); deleted outside the time, as the program's side is.
// It leaves out the archive (class tags, version gates, the per-field
// reads), the document's truss array and its links between trusses, and the
// steps after reading (the link resolution and the load-transfer stages).
void BM_LoadTrussesRaw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = PlainTrussBytes(n);
  CVogDoc doc;  // the project whose defaults new trusses take
  std::vector<CRTruss*> trusses(static_cast<size_t>(n));
  for (auto _ : state) {
    CRCurrentDocScope scope(&doc);
    const BYTE* pAt = bytes.data();
    const BYTE* const pEnd = bytes.data() + bytes.size() - 64;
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
      auto* t = new CRTruss(&doc);
      trusses[static_cast<size_t>(i)] = t;
      t->m_nMainType = 0;
      t->m_nSubType = static_cast<short>(i % 3);
      t->m_sMark = CString::Formatted("T%d", i % 20);
      t->m_pntEnd[0] = CGPoint(next(), next(), next());
      t->m_pntEnd[1] = CGPoint(next(), next(), next());
      t->m_dPlyThickness = next();
      t->m_nPlies = static_cast<short>(static_cast<int>(next()) % 3 + 1);
      t->m_dHeight[0] = next();
      t->m_dHeight[1] = next();
    }
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (CRTruss* t : trusses) delete t;
    state.ResumeTiming();
  }
  vPerTrussCounters(state, n);
}
BENCHMARK(BM_LoadTrussesRaw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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

CRShowMode DesignedShow() {
  CRShowMode show;
  show.vSetValue(6, 1);
  show.vSetValue(28, 1);  // supports
  show.vSetValue(37, 2);  // one side: the member rectangles
  return show;
}

// The plan's truss passes over 5,000 designed trusses: member rectangles with
// ply lines, supports, outlines, into a device that only counts.
void BM_DrawDesignedTrusses(benchmark::State& state) {
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CRShowMode show = DesignedShow();
  CGViewTransform transform;
  transform.dScale = 1920.0 / 60000.0;  // the 60 m wide run across a 1080p picture
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pShowMode = &show;
  bool bPainting = true;
  view.m_pbPainting = &bPainting;
  const auto vPaint = [&](CCountingDC& dc) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    for (const int nPass : {1, 8, 2, 9, 3, 4, 7, 10})
      for (CObject* p : *project.doc.pGetTrussAr()) static_cast<CRTruss*>(p)->vDraw(&dc, &ctx, 0, nPass);
  };
  // The first paint reads every truss's members, plates and supports, as the
  // raw counterpart does before it is timed: a paint after that is measured.
  CCountingDC warm;
  vPaint(warm);
  for (auto _ : state) {
    CCountingDC dc;
    vPaint(dc);
    benchmark::DoNotOptimize(dc.m_nSum);
    state.counters["points"] = static_cast<double>(dc.m_nCalls);
  }
}
BENCHMARK(BM_DrawDesignedTrusses)->Arg(5000)->Unit(benchmark::kMillisecond);

// The raw counterpart: the same member rectangles and support boxes, computed
// once, as bare device lines.
void BM_DrawDesignedTrussesRaw(benchmark::State& state) {
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CGViewTransform transform;
  transform.dScale = 1920.0 / 60000.0;
  std::vector<CGPointArray> polys = PlanPolygons(project);
  for (auto _ : state) {
    CCountingDC dc;
    for (const CGPointArray& a : polys)
      for (int k = 0; k < a.GetSize(); ++k) {
        dc.MoveTo(transform.vToDevice(a[k]));
        dc.LineTo(transform.vToDevice(a[(k + 1) % a.GetSize()]));
      }
    benchmark::DoNotOptimize(dc.m_nSum);
    state.counters["points"] = static_cast<double>(dc.m_nCalls);
  }
}
BENCHMARK(BM_DrawDesignedTrussesRaw)->Arg(5000)->Unit(benchmark::kMillisecond);

// The 3-D scene of 5,000 designed trusses, each drawn with its members as
// solids, beside raw display lists of the same primitives on the same
// off-screen context. The 3-D view compiles its scene into display lists once
// per change and replays them on every repaint: a frame is a replay, and the
// building is measured apart. Each scene has its own raw counterpart: as the
// view shows it (faces and edges) beside every triangle and line it draws,
// and with faces only beside every triangle it draws, so that the cost of
// the edges shows apart from that of the faces.
struct CTrussScene {
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  std::vector<unsigned char> buffer = std::vector<unsigned char>(kWidth * kHeight * 4);
  OSMesaContext ctx = nullptr;
  CDesignedProject project{5000};
  CRShowMode show;
  std::unique_ptr<CRRenderer> renderer;
  CRTriangleCache cache;
  GLuint nRawList = 0;
  // The same triangles with the plates' and the edges' lines: every
  // primitive the scene draws, in one triangle and one line batch; and the
  // triangles of that alone.
  GLuint nRawAllList = 0;
  GLuint nRawAllTrianglesList = 0;
  size_t nAllTriangles = 0;
  size_t nAllLines = 0;

  explicit CTrussScene(bool bEdges) {
    ctx = OSMesaCreateContextExt(OSMESA_RGBA, 32, 8, 0, nullptr);
    vMakeCurrent();
    const CRCurrentDocScope scope(&project.doc);
    for (CObject* p : *project.doc.pGetTrussAr()) static_cast<CRTruss*>(p)->m_dHeight[0] = 2500;
    show.vClearAll();
    // Trusses, drawn as solids with their faces (and edges).
    for (int n : {SHOW_TRUSSES, SHOW_3D_TRUSS_STYLE_B}) show.vSetValue(n, 1);
    if (bEdges) show.vSetValue(SHOW_3D_TRUSS_STYLE_A, 1);
    // The triangles are recorded from before the scene is first compiled: the
    // first frame reads the members and compiles the scene.
    vBeginTriangleCache(&cache);
    renderer = std::make_unique<CRRenderer>(&project.doc, &show, nullptr, 0);
    renderer->vComputeExtents();
    renderer->bResize(kWidth, kHeight);
    // The state the 3-D window sets up for its own context: thin lines. (The
    // fat lines of a fresh context belong to printed pictures.)
    renderer->vSetGlState(false);
    vRendererFrame();
    vBeginTriangleCache(nullptr);
    // A scene without the member solids would measure nothing.
    if (cache.nGetTriangleCount() == 0) {
      std::fputs("bench_truss: the truss scene holds no triangles\n", stderr);
      std::abort();
    }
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
    vCompileRawAll(bEdges);
  }

  // Each scene has a context of its own (the renderer's list numbers are its
  // own too): made current before its frames.
  void vMakeCurrent() {
    if (!ctx || !OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) std::abort();
  }

  void vCompileRawAll(bool bEdges) {
    const CRCurrentDocScope scope(&project.doc);
    CRGlBatch batch;
    glPushMatrix();
    glLoadMatrixd(renderer->pGetLastModelView());
    batch.vStart();
    CRTruss3DRequest request;
    request.bEdges = bEdges;
    for (CObject* p : *project.doc.pGetTrussAr()) vDrawTruss3D(*static_cast<CRTruss*>(p), *renderer, request);
    batch.vStop();
    glPopMatrix();
    nAllTriangles = batch.nGetTriangleCount();
    nAllLines = batch.nGetLineCount();
    const auto vTriangles = [&] {
      glBegin(GL_TRIANGLES);
      for (const CRGlBatch::CGroup& g : batch.Groups())
        if (!g.state.bLines)
          for (const CRGlBatch::CVertex& v : g.aVertices) {
            glNormal3fv(v.afNormal);
            glVertex3fv(v.afPos);
          }
      glEnd();
    };
    nRawAllTrianglesList = glGenLists(1);
    glNewList(nRawAllTrianglesList, GL_COMPILE);
    vTriangles();
    glEndList();
    nRawAllList = glGenLists(1);
    glNewList(nRawAllList, GL_COMPILE);
    vTriangles();
    glDisable(GL_LIGHTING);
    glColor3d(0, 0, 0);
    glBegin(GL_LINES);
    for (const CRGlBatch::CGroup& g : batch.Groups())
      if (g.state.bLines)
        for (const CRGlBatch::CVertex& v : g.aVertices) glVertex3fv(v.afPos);
    glEnd();
    glEndList();
  }

  void vRawListFrame(GLuint nList) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadMatrixd(renderer->pGetLastModelView());
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3d(0.8, 0.6, 0.3);
    glCallList(nList);
    glPopMatrix();
    glFinish();
  }
  ~CTrussScene() {
    if (ctx) OSMesaDestroyContext(ctx);
  }

  void vRendererFrame() {
    const CRCurrentDocScope scope(&project.doc);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    renderer->vSetCamera();
    renderer->vDrawScene(kSceneNormal, false);
    glPopMatrix();
    glFinish();
  }

  void vRawFrame() { vRawListFrame(nRawList); }
};

CTrussScene& TrussScene() {
  static CTrussScene s(true);
  s.vMakeCurrent();
  return s;
}

CTrussScene& TrussFacesScene() {
  static CTrussScene s(false);
  s.vMakeCurrent();
  return s;
}

void BM_DrawDesignedTrusses3D(benchmark::State& state) {
  CTrussScene& s = TrussScene();
  for (auto _ : state) s.vRendererFrame();
  state.counters["triangles"] = s.cache.nGetTriangleCount();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDesignedTrusses3D)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw counterpart of the scene as the view shows it: every primitive the
// scene draws, the members' and plates' triangles and then the edges, each
// as one batch without textures.
void BM_DrawDesignedTrusses3DRaw(benchmark::State& state) {
  CTrussScene& s = TrussScene();
  for (auto _ : state) s.vRawListFrame(s.nRawAllList);
  state.counters["triangles"] = static_cast<double>(s.nAllTriangles);
  state.counters["lines"] = static_cast<double>(s.nAllLines);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDesignedTrusses3DRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The member triangles alone as one raw list: what the edges and plates add
// to the scene shows against this (it is no counterpart of either scene).
void BM_DrawDesignedTrussMemberTriangles3DRaw(benchmark::State& state) {
  CTrussScene& s = TrussScene();
  for (auto _ : state) s.vRawFrame();
  state.counters["triangles"] = s.cache.nGetTriangleCount();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDesignedTrussMemberTriangles3DRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a change costs the 3-D view: the scene's lists dropped and the scene
// compiled (and drawn) again, as the first repaint after an edit does.
void BM_BuildDesignedTrusses3D(benchmark::State& state) {
  CTrussScene& s = TrussScene();
  for (auto _ : state) {
    s.renderer->vDeleteLists();
    s.vRendererFrame();
  }
  state.counters["triangles"] = static_cast<double>(s.nAllTriangles);
}
BENCHMARK(BM_BuildDesignedTrusses3D)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scene with faces only, beside every triangle it draws (members and
// plates) as one raw list.
void BM_DrawDesignedTrussFaces3D(benchmark::State& state) {
  CTrussScene& s = TrussFacesScene();
  for (auto _ : state) s.vRendererFrame();
  state.counters["triangles"] = static_cast<double>(s.nAllTriangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDesignedTrussFaces3D)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawDesignedTrussFaces3DRaw(benchmark::State& state) {
  CTrussScene& s = TrussFacesScene();
  for (auto _ : state) s.vRawListFrame(s.nRawAllTrianglesList);
  state.counters["triangles"] = static_cast<double>(s.nAllTriangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDesignedTrussFaces3DRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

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
