// Redrawing a plan: 200,000 segments drawn into a 1920 x 1080 picture through
// the plan view's paint (draw passes, drawing context, clipping, transformation
// and point buffer), beside raw QPainter drawing the same segments into a
// picture of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "designed_trusses.h"
#include "document/vogdoc.h"
#include "geometry/point.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/object.h"
#include "model/plan_passes.h"
#include "platform/dc_record.h"
#include "platform/qt/paint_thread.h"
#include "program_main.h"
#include "shell/current_doc.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"

namespace {

constexpr int kSegments = 200'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A drawing object that draws one segment.
class CBenchSegment : public CRObject {
 public:
  CBenchSegment(const CGPoint& a, const CGPoint& b) : m_a(a), m_b(b) {}
  void vDraw(CDC*, CRDrawContext* pCtx, short, int) override { pCtx->bDrawLine(m_a, m_b); }
  CGPoint m_a, m_b;
};

// Segments of up to 2 m scattered over a 60 m x 34 m plan.
std::vector<std::pair<CGPoint, CGPoint>> Segments() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, 60000), y(0, 34000), d(-1000, 1000);
  std::vector<std::pair<CGPoint, CGPoint>> segments;
  segments.reserve(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    const CGPoint a(x(random), y(random), 0);
    segments.emplace_back(a, CGPoint(a.x + d(random), a.y + d(random), 0));
  }
  return segments;
}

// The view sized so that its picture is kWidth by kHeight. A view never shown
// keeps the viewport it was made with (its layout waits for the showing), so
// it is shown, off the screen; the frame around the viewport (scroll bars
// shown or not) is then measured and added.
void vSizeToPicture(CVogView& view) {
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  for (int nTry = 0; nTry < 3 && view.viewport()->size() != QSize(kWidth, kHeight); ++nTry) {
    view.resize(kWidth + view.width() - view.viewport()->width(), kHeight + view.height() - view.viewport()->height());
    QCoreApplication::processEvents();
  }
}

// The view of the designed trusses as the benchmarks paint it: trusses and
// supports, one side (the member rectangles), fitted to the picture and
// painted once (the first paint reads every truss's members, plates and supports).
void vShowDesignedTrusses(CVogView& view) {
  view.m_Transform.nScrollMode = SCROLL_FREE;
  const auto vShow = [&] {
    view.m_ShowMode.vSetValue(SHOW_TRUSSES, 1);
    view.m_ShowMode.vSetValue(SHOW_SUPPORT_MARKS, 1);
    view.m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, 2);
  };
  vShow();
  view.OnInitialUpdate();
  vShow();
  vSizeToPicture(view);
  view.vFitToExtents(true);
  view.vRedraw();
  view.GetPicture();
}

// A screen of the picture's size that paints nothing.
CDeviceInfo ScreenOf(const CVogView& view) {
  CDeviceInfo screen;
  screen.m_nWidth = kWidth;
  screen.m_nHeight = kHeight;
  screen.m_nDpiX = screen.m_nDpiY = view.logicalDpiX();
  return screen;
}

void BM_PlanViewRedraw(benchmark::State& state) {
  const auto segments = Segments();
  CVogDoc doc;
  for (const auto& [a, b] : segments) doc.m_DrawObjs.AddTail(new CBenchSegment(a, b));
  CVogView view(&doc);
  view.m_Transform.nScrollMode = SCROLL_FREE;
  // Drawing objects are hidden in a new view's display settings.
  view.m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
  view.OnInitialUpdate();
  vSizeToPicture(view);
  view.vFitToExtents(true);
  for (auto _ : state) {
    view.vRedraw();
    benchmark::DoNotOptimize(view.GetPicture().constBits());
  }
  state.counters["segments/s"] =
      benchmark::Counter(double(kSegments) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
}
BENCHMARK(BM_PlanViewRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawQPainter(benchmark::State& state) {
  const auto segments = Segments();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const double dScale = kWidth / 60000.0;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    for (const auto& [a, b] : segments)
      painter.drawLine(QLineF(a.x * dScale, kHeight - a.y * dScale, b.x * dScale, kHeight - b.y * dScale));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments/s"] =
      benchmark::Counter(double(kSegments) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawQPainter)->Unit(benchmark::kMillisecond);

// 5,000 designed trusses painted by the plan view into its 1920 x 1080
// picture: the member rectangles of one side with their ply lines, the
// supports and the outlines, through the truss passes, drawing context,
// clipping and point buffer. The picture's raster runs on the paint thread
// beside the passes, so the time is the wall clock's; the second run paints
// on the one thread, as a machine of one processor does. Nothing changes
// between the frames, so the truss passes are replayed (the frame that keeps
// them is painted before the timing): the frame of a plan looked at.
//
// One core (taskset -c 5), load 9 to 12, medians of three, one thread: 6.6,
// 20.3 and 158 ms at 500, 5,000 and 50,000 trusses (25.5 and 228 ms at
// 5,000 and 50,000 when every frame walked the trusses); raw with its
// raster 4.2, 16.4 and 115 ms. At 5,000 the raster of the picture is most
// of it: the passes are 3.5 ms.
void vPlanViewTrusses(benchmark::State& state, bool bPaintThread) {
  CPaintThread::vSetEnabled(bPaintThread);
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  view.vRedraw();
  view.GetPicture();
  for (auto _ : state) {
    view.vRedraw();
    benchmark::DoNotOptimize(view.GetPicture().constBits());
  }
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
  // How the last frame drew the truss passes (0 walked, 1 kept, 2 replayed).
  state.counters["paint"] = static_cast<double>(view.Replay().LastPaint());
  CPaintThread::vSetEnabled(true);
}
// The passes alone: the same 5,000 designed trusses drawn by the plan view's
// passes into a device that paints nothing (a screen of the picture's size),
// so the time is that of the passes, the drawing context, clipping and the
// point buffer, with the replay of kept passes off: the walk every first
// frame after a change makes. The goal is 6 ms on one core (taskset -c 0)
// for the frame as the program paints it, which replays (below). Measured on a
// loaded shared machine, medians of three, alternating the truss library
// with and without the truss keeping its angle: 15.0-19.5 ms against
// 18.9-28.7 ms before; the profile then shows no arctangent. What remains
// is spread over every pass touching every truss: the plan key made once a
// paint (a fifth), the member rectangles, the support symbols, the mark
// label and the point buffer's records (a tenth each).
//
// Sizes 500, 5,000 and 50,000 show how that grows (one core, loaded
// machine, medians of three): 0.77 ms, 13 ms, 208 ms, that is 1.5, 2.6 and
// 4.2 microseconds a truss. The raw side (BM_RawQPainterTrusses: the same
// member rectangles and support boxes made once, no passes, no point buffer,
// no clipping, no mark labels) grows linearly: 3.2, 15.8, 122 ms with its
// raster. The time a truss takes rises with the count because the passes are
// bound by memory, not by arithmetic: a truss is 2,944 bytes (46 cache
// lines) and each of the ten truss passes reads several of its lines, its
// kept plan key (some hundreds of bytes, compared once a paint) and its kept
// shapes, and writes 96 bytes a primitive into the point buffer. At 500
// trusses that stays in the caches, at 5,000 it does not. BM_PlanTrussPass
// gives each pass apart (5,000 trusses: outline 2.4 ms with the plan key,
// supports 2.3 ms with the plan key, marks 1.7 ms, centre lines 0.65 ms,
// detail, ladders and markers 0.2-0.3 ms each though they draw nothing
// here); together in one paint they took about half as long again, each
// pass pushing the trusses the last one read out of the caches.
//
// Since then the outline pass lists, for the centre-line, detail, ladder
// and marker passes, the trusses that draw anything in them, and those
// passes visit only these (BM_PlanTrussPass still walks every truss, as
// the passes did). Same machine, medians of three: 0.66 ms, 9.0-9.5 ms,
// 132 ms against 0.77, 13.0-13.4 and 208 ms; the one-thread paint
// (BM_PlanViewTrussesOneThread) 25.5 ms and 228 ms against 28.0 and 298 ms
// at 5,000 and 50,000. What is left is the outline, mark and support passes,
// which draw for every truss, and the plan key each truss checks once a
// paint; going below that needs a truss to tell its changes (a count or a
// flag every change raises), so that what it drew could be kept from one
// paint to the next.
void BM_PlanPassesNullDevice(benchmark::State& state) {
  // The passes walking the trusses at every paint, as a frame after a change does.
  CRPlanPassReplay::vSetEnabled(false);
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  const CDeviceInfo screen = ScreenOf(view);
  for (auto _ : state) {
    CNullDC dc(screen);
    view.OnPrepareDC(dc);
    view.OnDraw(dc);
  }
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
  CRPlanPassReplay::vSetEnabled(true);
}
BENCHMARK(BM_PlanPassesNullDevice)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same paint with the truss passes kept and replayed, as the program
// paints. BM_PlanPassesReplayed measures a replayed frame: no truss's
// fingerprint (every value of it the passes read) changed since the last
// paint, nor the project's generation, so the truss passes draw their
// records again (every pen and primitive mapped and clipped by the device)
// and add their snapping entries instead of walking the trusses; the other
// passes, the selection and the grid run as always. The fingerprints are
// made at every paint, and their cost is inside it (BM_PlanTrussFingerprints
// gives it apart). BM_PlanPassesRecording measures the frame that keeps (the
// second after a change; the first after it draws as BM_PlanPassesNullDevice
// does, and while something changes at every paint, as in a drag, every
// frame is such a first one): the passes walk the trusses into a recording
// device and the records are drawn, the cost of keeping them included.
// The raw side is BM_RawQPainterTrusses as for the passes above: it draws
// the same member rectangles and support boxes made once, with its raster,
// and leaves out the passes, the other objects, the point buffer and its
// snapping entries, clipping, the mark labels and any check that a truss
// changed.
//
// One core (taskset -c 5), loaded shared machine (load 6 to 12), medians of
// three, at 500, 5,000 and 50,000 trusses: walking (BM_PlanPassesNullDevice)
// 0.83, 12.6 and 159 ms; replayed 0.47, 3.5 and 71 ms, of which the
// fingerprints 0.09, 1.8 and 41 ms; the keeping frame 3.4, 31 and 446 ms
// (more than twice the walk: every record holds its points, pens and font);
// raw with its raster 4.2, 15.7 and 124 ms. The fingerprints grow faster
// than the count: a truss is about 3 KB and each fingerprint reads a few of
// its lines and its outline, members and supports, from memory once the
// trusses no longer fit the caches (the reads are asked ahead of their turn,
// which halved their time at 5,000).
void vPlanPassesKept(benchmark::State& state, bool bChangeEachFrame) {
  CRPlanPassReplay::vSetEnabled(true);
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  const CDeviceInfo screen = ScreenOf(view);
  const auto vPaint = [&] {
    CNullDC dc(screen);
    view.OnPrepareDC(dc);
    view.OnDraw(dc);
  };
  vPaint();
  vPaint();
  for (auto _ : state) {
    if (bChangeEachFrame) {
      // The paint after a change draws as without the replay; the one after
      // it keeps, and that one is measured.
      state.PauseTiming();
      project.doc.vRaiseModelGeneration();
      vPaint();
      state.ResumeTiming();
    }
    vPaint();
  }
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
  // How the last frame measured drew the truss passes (0 drawn, 1 kept, 2 replayed).
  state.counters["paint"] = static_cast<double>(view.Replay().LastPaint());
  CRPlanPassReplay::vSetEnabled(false);
}
void BM_PlanPassesReplayed(benchmark::State& state) { vPlanPassesKept(state, false); }
void BM_PlanPassesRecording(benchmark::State& state) { vPlanPassesKept(state, true); }
BENCHMARK(BM_PlanPassesReplayed)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPassesRecording)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// What a replayed frame adds to the replay of the records: the fingerprint
// of every truss, made at every paint so that a truss changed without the
// project knowing is drawn anew. There is no raw side: the replay of the
// records (BM_PlanPassesReplayed less this) is its counterpart.
void BM_PlanTrussFingerprints(benchmark::State& state) {
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  CRPlanReplayKey key;
  for (auto _ : state) {
    key.trusses.clear();
    key.bKeepable = true;
    vAddTrussesToKey(key, project.doc.m_pData->m_Trusses.pGetObArray());
    benchmark::DoNotOptimize(key.trusses.data());
  }
  state.counters["keepable"] = key.bKeepable ? 1 : 0;
}
BENCHMARK(BM_PlanTrussFingerprints)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One truss pass at a time, through the context the view's paint makes, into
// the same device that paints nothing: where the passes' time goes. The first
// argument is the pass, the second the number of trusses. The plan shapes a
// truss keeps are checked at its first look of a context; here every pass
// has a context of its own, so each pass pays that check, as the outline
// pass alone does in the view's paint. There is no raw side: the raw
// counterpart of all passes together is BM_RawQPainterTrusses.
void BM_PlanTrussPass(benchmark::State& state) {
  const int nPass = static_cast<int>(state.range(0));
  CDesignedProject project(static_cast<int>(state.range(1)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  const CDeviceInfo screen = ScreenOf(view);
  CObArray* pTrusses = project.doc.m_pData->m_Trusses.pGetObArray();
  for (auto _ : state) {
    CNullDC dc(screen);
    view.OnPrepareDC(dc);
    const CRDrawView drawView = view.GetDrawView();
    CRDrawContext ctx(dc, drawView, DRAWOUT_SCREEN, nullptr);
    view.m_PntBuffer.vClear();
    project.doc.vDrawTrussArray(pTrusses, &dc, &ctx, 0, nPass);
  }
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
}
BENCHMARK(BM_PlanTrussPass)
    ->ArgsProduct({{kTrussPassOutline, kTrussPassCentreLines, kTrussPassMarks, kTrussPassSupports, kTrussPassDetail,
                    kTrussPassLadderOutline, kTrussPassLadderCentre, kTrussPassMarkers},
                   {500, 5000}})
    ->Unit(benchmark::kMillisecond);

void BM_PlanViewTrusses(benchmark::State& state) { vPlanViewTrusses(state, true); }
void BM_PlanViewTrussesOneThread(benchmark::State& state) { vPlanViewTrusses(state, false); }
BENCHMARK(BM_PlanViewTrusses)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanViewTrussesOneThread)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw counterpart: the same member rectangles and support boxes, made
// once, drawn by QPainter as segments into a picture of the same size.
void BM_RawQPainterTrusses(benchmark::State& state) {
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  std::vector<CGPointArray> polys = PlanPolygons(project);
  // The run fitted into the picture as the view fits it.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const CGPointArray& a : polys)
    for (int k = 0; k < a.GetSize(); ++k) {
      x0 = std::min(x0, a[k].x), x1 = std::max(x1, a[k].x);
      y0 = std::min(y0, a[k].y), y1 = std::max(y1, a[k].y);
    }
  const double dScale = std::min(kWidth / (x1 - x0), kHeight / (y1 - y0));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  long long nSegments = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    nSegments = 0;
    for (const CGPointArray& a : polys)
      for (int k = 0; k < a.GetSize(); ++k) {
        const CGPoint& p = a[k];
        const CGPoint& q = a[(k + 1) % a.GetSize()];
        painter.drawLine(QLineF((p.x - x0) * dScale, kHeight - (p.y - y0) * dScale, (q.x - x0) * dScale,
                                kHeight - (q.y - y0) * dScale));
        ++nSegments;
      }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] = static_cast<double>(nSegments);
}
BENCHMARK(BM_RawQPainterTrusses)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nRunProgramBenchmarks(argc, argv); }
