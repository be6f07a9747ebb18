// Redrawing a plan: 200,000 segments drawn into a 1920 x 1080 picture through
// the plan view's paint (draw passes, drawing context, clipping, transformation
// and point buffer), beside raw QPainter drawing the same segments into a
// picture of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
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
#include "platform/qt/qpainter_dc.h"
#include "program_main.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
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
// beside the passes, so the time is the wall clock's; the runs named
// OneThread paint on the one thread, as a machine of one processor does.
//
// Looked at (BM_PlanViewTrusses, BM_PlanViewTrussesOneThread): nothing changes
// between the frames, so the truss passes are replayed (the frame that keeps
// them is painted before the timing), and the frame's calls to the painter,
// hashed as they are made, are those of the frame before: the picture is
// kept, not painted. Painted (...Painted): the same frames with the pictures'
// frame check off, each painted whole, as every frame was before the check.
// Changed (...Changed): one truss moved 30 m back and forth between frames, the
// project not told: every frame makes the fingerprints, finds the one that
// changed, draws that truss anew and replays the others, and is painted,
// with the check on; the same with the check off is
// ...ChangedUnchecked, so the two differ by what the check costs a frame that
// differs (hashing the calls, holding them while they repeat the last frame's).
//
// Before the check, one core (taskset -c 5), load 9 to 12, medians of three,
// one thread: 6.6, 20.3 and 158 ms at 500, 5,000 and 50,000 trusses (25.5 and
// 228 ms at 5,000 and 50,000 when every frame walked the trusses); raw with
// its raster 4.2, 16.4 and 115 ms. At 5,000 the raster of the picture was
// most of it: the passes are 3.5 ms. The profile of that frame (perf, one
// core) put 56% in Qt's raster (the one-pixel line stroker and drawLines)
// and most of the rest in the replay, the fingerprints and the context's
// mapping. The raster is handed one drawLines call per run of lines of one
// pen, whole polygons, and pens and brushes only when they change, so per
// segment it does less than the raw side's drawLine of floating points. What
// it did twice: a member squeezed onto one line of pixels (most of a
// zoomed-out plan) was drawn as its four edges, two of them of no length and
// one going back over another; it now hands each of its pixels' lines once
// (the same pixels, compared byte for byte at all three sizes): painted
// one-thread frames 18.0 -> 15.1-16.3 ms at 5,000, 153 -> 126 ms at 50,000.
//
// With the check, load 2 to 3.4, medians of three; one thread on one core
// (taskset -c 6), then with the paint thread on two (taskset -c 6,7), at
// 500 / 5,000 / 50,000 trusses:
//   looked at, one thread      0.75 / 4.7 / 75 ms  (before 7.1 / 19.2 / 155,
//                                                    the same machine and load)
//   looked at, paint thread    0.97 / 5.7 / 78 ms  (before - / 16.8 / -)
//   painted, one thread        5.6 / 15.1 / 126 ms
//   painted, paint thread      5.8 / 13.5 / 100 ms
//   changed, one thread        6.5 / 27.9 / 262 ms (unchecked 6.6 / 27.4 / 272)
//   changed, paint thread      6.1 / 18.5 / 225 ms (unchecked 6.3 / 21.3 / 244)
//   raw with its raster        3.4 / 16.0 / 114 ms
// Every picture of these frames (kept or painted, one thread or two, at the
// three sizes) was saved and compared byte for byte with the picture of the
// program before the check: the same. The check's cost on a frame that
// differs is within the noise of these runs
// (10% from run to run); the profile gives hashing the calls 0.8% of the
// changed one-thread frame at 5,000, about 0.25 ms. The looked-at frame left
// is the replay of the kept truss passes through the context (mapping and
// clipping every record) and the fingerprints (41 ms of the 75 at 50,000).
//
// Each truss's records are now kept apart in each pass, so the changed frame
// replays the records of the trusses that did not change and draws the moved
// one alone in its place (a patch). Another machine, one core (taskset -c 3),
// load 2 to 15, medians of three, the builds before and after alternated, at
// 500 / 5,000 / 50,000 trusses:
//   changed, one thread   3.9 / 9.2-9.9 / 80 ms  (before 4.5 / 19.6 / 196)
//   looked at, one thread 0.63 / 5.0-5.8 / 57 ms (before the same)
//   raw with its raster   1.75 / 7.2-7.8 / 55 ms
// Keeping the passes (BM_PlanPassesRecording) costs what it did: 15.6 ms at
// 5,000 against 16.0 before.
// The raw side leaves out everything but the raster of the member and
// support outlines: the passes, the other objects, the labels, clipping, the
// point buffer and its snapping entries, any check of what changed, and so
// also keeping the picture; it paints every frame.
void vPlanViewFrames(benchmark::State& state, bool bPaintThread, bool bCheck, bool bChange) {
  CPaintThread::vSetEnabled(bPaintThread);
  CPaintFrameCheck::vSetEnabled(bCheck);
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  view.vRedraw();
  view.GetPicture();
  auto* pMoved = static_cast<CRTruss*>(project.doc.pGetTrussAr()->GetAt(0));
  // Half a row of trusses over: some pixels at every size measured.
  double dStep = 30000;
  for (auto _ : state) {
    if (bChange) {
      pMoved->vMove(dStep, 0);
      dStep = -dStep;
    }
    view.vRedraw();
    benchmark::DoNotOptimize(view.GetPicture().constBits());
  }
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
  // How the last frame drew the truss passes (0 walked, 1 kept, 2 replayed).
  state.counters["paint"] = static_cast<double>(view.Replay().LastPaint());
  CPaintThread::vSetEnabled(true);
  CPaintFrameCheck::vSetEnabled(true);
}
// raw with its raster 4.2, 15.7 and 124 ms. The fingerprints grow faster
// than the count: a truss is about 3 KB and each fingerprint reads a few of
// its lines and its outline, members and supports, from memory once the
// trusses no longer fit the caches (the reads are asked ahead of their turn,
// which halved their time at 5,000).
// The truss passes of a paint alone, through the view's paint into a device
// that draws nothing, in three kinds of frame. Replayed: nothing changes
// between the frames. Recording: each frame measured keeps the passes, the
// frame after a change. Walked: each frame is the scale one step of the
// mouse wheel in or out, by turns, so every truss is walked, as in a zoom's
// frame (the scale is in everything a truss draws). There is no raw side:
// the raw counterpart of the frame's drawing is BM_RawQPainterTrusses, and
// ...ZoomedOneThread is the walked frame with its picture's raster.
//
// The replayed frame read what it drew from memory that nothing else holds:
// 5,000 trusses keep tens of thousands of records of 216 bytes and 47,500
// snapping entries of 96, and every still frame read them all, copying the
// entries into the point buffer, beside the fingerprints' reads of the trusses.
// Once the machine's other work shares the last-level cache, those reads
// come from memory. Now the entries the last paint put where this one puts
// them are not copied again, the records are packed (each state once, the
// points side by side) and set the device's state only where it changes,
// and a pass the window holds whole is drawn by its runs without reading its
// slices. Callgrind, a later replayed frame at 5,000: 14.04 -> 7.85 million
// instructions; with a 2 MB last-level cache simulated, read misses 300,100
// -> 150,600 and write misses 75,900 -> 4,500 (the fingerprints' reads are
// most of what is left). The keeping frame 63.1 -> 65.7 million (packing),
// the walked frame unchanged. Timed against the build before (with the
// fingerprint's older step, 6% cheaper), alternated on one core in the same
// busy minutes, the ratio a geometric mean of the pairs: replayed passes at
// 500 / 5,000 / 50,000 trusses 0.55 / 0.54 / 0.78 (medians 0.38 -> 0.21,
// 6.29 -> 3.96 and 46.3 -> 40.6 ms), the looked-at frame
// (BM_PlanViewTrussesOneThread) 0.73 at 5,000 and 0.82 at 50,000; the
// walked passes 0.87 and the zoom frame 0.94, within the noise.
enum class EPasses { kReplayed, kRecording, kWalked };
void vPlanPasses(benchmark::State& state, EPasses ePasses) {
  // The frames measured after these have the replay as the program has it.
  const bool bWasEnabled = CRPlanPassReplay::bEnabled();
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
  int nStep = 0;
  for (auto _ : state) {
    if (ePasses == EPasses::kRecording) {
      // The paint after a change draws as without the replay; the one after
      // it keeps, and that one is measured. The change is a display item
      // the trusses do not read (the project holds no texts).
      state.PauseTiming();
      view.m_ShowMode.vSetValue(SHOW_TEXTS, view.m_ShowMode.bIsOn(SHOW_TEXTS) ? 0 : 1);
      vPaint();
      state.ResumeTiming();
    }
    if (ePasses == EPasses::kWalked) view.m_Transform.dScale *= (nStep++ & 1) != 0 ? 1 / 1.1 : 1.1;
    vPaint();
  }
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
  // How the last frame measured drew the truss passes (0 drawn, 1 kept, 2 replayed).
  state.counters["paint"] = static_cast<double>(view.Replay().LastPaint());
  CRPlanPassReplay::vSetEnabled(bWasEnabled);
}
void BM_PlanPassesReplayed(benchmark::State& state) { vPlanPasses(state, EPasses::kReplayed); }
void BM_PlanPassesRecording(benchmark::State& state) { vPlanPasses(state, EPasses::kRecording); }
void BM_PlanPassesWalked(benchmark::State& state) { vPlanPasses(state, EPasses::kWalked); }
BENCHMARK(BM_PlanPassesReplayed)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPassesRecording)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanPassesWalked)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// What a replayed frame adds to the replay of the records: the fingerprint
// of every truss, made at every paint so that a truss changed without the
// project knowing is drawn anew. There is no raw side: the replay of the
// records (BM_PlanPassesReplayed less this) is its counterpart. Each value
// is multiplied before it joins the fingerprint, since a test found
// two runs meeting without it (a sign turned, and the next value's sign and
// one bit): callgrind at 5,000, 5.27 -> 5.60 million instructions.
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

void BM_PlanViewTrusses(benchmark::State& state) { vPlanViewFrames(state, true, true, false); }
void BM_PlanViewTrussesOneThread(benchmark::State& state) { vPlanViewFrames(state, false, true, false); }
void BM_PlanViewTrussesPainted(benchmark::State& state) { vPlanViewFrames(state, true, false, false); }
void BM_PlanViewTrussesPaintedOneThread(benchmark::State& state) { vPlanViewFrames(state, false, false, false); }
void BM_PlanViewTrussesChanged(benchmark::State& state) { vPlanViewFrames(state, true, true, true); }
void BM_PlanViewTrussesChangedOneThread(benchmark::State& state) { vPlanViewFrames(state, false, true, true); }
void BM_PlanViewTrussesChangedUnchecked(benchmark::State& state) { vPlanViewFrames(state, true, false, true); }
void BM_PlanViewTrussesChangedUncheckedOneThread(benchmark::State& state) {
  vPlanViewFrames(state, false, false, true);
}
// The sizes of the frames, timed by the wall clock (the paint thread's time included).
void vFrameSizes(benchmark::internal::Benchmark* pBenchmark) {
  pBenchmark->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_PlanViewTrusses)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesPainted)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesPaintedOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesChanged)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesChangedOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesChangedUnchecked)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesChangedUncheckedOneThread)->Apply(vFrameSizes);

// Frames of a view that moves, one thread (the picture's raster on the same
// thread, as a machine of one processor paints), at 500 / 5,000 / 50,000
// trusses.
//
// Zoomed (...ZoomedOneThread): each frame is one step of the mouse wheel
// about the picture's centre, in and out by turns. The scale changes what
// every truss draws, so the frame walks every truss in every pass and paints
// the whole picture. ...ZoomedInCanvasOneThread: the same in canvas mode at
// three times the fitting scale, where the plan fills the canvas and the
// window shows a fifteenth of it.
//
// Panned (...PannedOneThread): each frame is one mouse move of the pan tool
// (the middle button held): the model origin moves by eight pixels, back and
// forth, and the quick picture is drawn on the view's picture (the trusses'
// outlines and centre lines, the walls, help geometry and roof planes), as
// the pan tool draws it; the full picture follows when the button comes up.
//
// Scrolled (...ScrolledOneThread): canvas mode, the fitting scale, each
// frame a line of the vertical scroll bar, down and up by turns, and the
// picture painted. ...ScrolledInCanvasOneThread: at three times that scale.
// The trusses, clipped to the canvas, draw the same wherever the window
// stands, so a scroll replays what they drew.
//
// Still (...StillInCanvasOneThread): canvas mode at three times the fitting
// scale, nothing changing between frames: the passes kept of the whole
// canvas are replayed where the window shows them.
//
// Keys (...KeysOneThread): free mode at the fitting scale, each frame an
// arrow key, down and up by turns. The truss passes are drawn through the
// anchor, the view as it stood, onto the device moved by the keys, so a key
// replays what they drew.
//
// Their raw counterpart is BM_RawQPainterTrusses: the raster of the same
// member and support outlines, every frame, and nothing else (no passes, no
// labels, no clipping, no point buffer, no view moving).
//
// One core (taskset), the builds before and after the canvas clip alternated
// in separate processes, five rounds at 5,000 trusses and two at the other
// sizes, the least of each side (on this shared machine the medians wander
// by half), at 500 / 5,000 / 50,000 trusses:
//   scrolled             4.9 / 17.5 / 169 ms -> 4.1 / 9.9 / 81 ms
//   scrolled, 3x canvas  3.7 / 16.2 / 125 ms -> 2.4 / 7.2 / 56 ms
//   still, 3x canvas     0.29 / 4.4 / 45 ms  -> 0.33 / 4.3 / 46 ms
//   zoomed               - / 16.9 / 168 ms   -> - / 16.8 / 164 ms
//   zoomed, 3x canvas    3.0 / 16.6 / 135 ms -> 3.3 / 15.9 / 125 ms
//   panned               - / 9.1 / -         -> - / 9.2 / -
//   raw with its raster  1.9-2.3 / 7.2-7.4 / 50-51 ms
// A zoom still walks every truss. Its first frame after a kept one at 5,000
// (callgrind, the same frame on both builds) ran 120.5 million instructions
// before the cosine table was shared, the per-thread buffers were reached
// without a lookup call and the item tests went in line, and 113 million
// after; timed, the difference lies within this shared machine's spread.
// Of those, 45 million are the picture's raster and the rest the passes,
// spread over the trusses' drawing, the drawing context and the point
// buffer with no part above a tenth. Simulated with a 2 MB last cache,
// four fifths of the frame's 364,000 misses there are reads of the trusses'
// fields, kept plan keys and shapes: the frame walks 5,000 objects of
// 2.9 kB each three or four times, and none stays cached from one pass to
// the next. Gathering the fields every pass reads into a few lines of the
// object took those misses down by 3.5% only, and was not kept.
//
// Then the arrow keys of free mode replayed, the invisible lines that only
// record a support symbol's sides for picking left out before the device,
// a support symbol's corners turned with one cosine and sine, and the
// painter's brush left alone by the lines between the member fills.
// Callgrind, the same frames on both builds: a zoom frame 113 (115 with the
// anchor's wider clip) -> 103 million instructions, a key frame 118
// (walked) -> 74 (replayed). Timed, one core, the builds alternated, the least of each side
// at 500 / 5,000 / 50,000 trusses (the frames of both come out near either
// 17-19 or 26-34 ms at 5,000 from one run to the next on this machine):
//   keys                 4.6 / 16.0 / 153 ms -> 4.4 / 9.1 / 77 ms
//   zoomed               - / 16.4 / 145 ms   -> - / 14.7 / 133 ms
//   panned               - / 8.6 / 77 ms     -> - / 8.8 / 67 ms
//   raw with its raster  3.7-4.2 / 6.4-12.4 / 49-90 ms
// In the quietest rounds the zoom frames of the builds after ran 14.7-16.0
// ms at 5,000, those before 16.4-17.4.
//
// Then a label's font measured once for its measuring and its drawing (the
// sizes kept with the font and its height in pixels), its turn asked of Qt
// once per angle, the last text font kept with what it was made from, a
// support symbol's pixels per model unit kept through the paint, the later
// passes' lists filled from the passes named only, a squeezed polygon's
// edges gathered in a buffer kept, and the sides that only pick a support
// symbol or a label made entries of the point buffer without a pen or a
// line. Callgrind, the same frames on both builds at 5,000: the zoom frame
// 103.1 -> 97.7 million instructions, of which the part before the raster
// (collection off in the painter's chunks) 58.9 -> 53.5; the walked passes
// into a device that draws nothing (BM_PlanPassesWalked) 42.3 -> 39.0. The
// first walked frame after a kept one also dropped what was kept, 22,500
// records each with a block of its own, 4.8 million instructions of
// freeing; a record now holds up to four points itself, and that frame went
// 47.2 -> 39.3 million (the keeping one 74.8 -> 70.8). Timed on this machine
// the frames of both builds spread over two to three times their least from
// one run to the next, and sets of runs differ more than the builds: the
// least of each side in four sets of alternated runs, walked passes 9.1 ->
// 5.6, 7.3 -> 9.5, 8.3 -> 6.8 and 11.5 -> 11.2 ms, zoomed 15.5 -> 14.2,
// 15.7 -> 17.7, 15.6 -> 15.6 and 21.3 -> 20.3 ms.
//
// Then a label laid out along the cosines kept with its ends, its font
// handed to the device by moving it and its type font's face made once, the
// project's records answering their own class without a cast's search, a
// polygon inside the clip mapped as it came, with its snapping sides written
// in one call, and a continuous line drawn without asking for its length.
// Callgrind, the same frames on both builds at 5,000: the zoom frame 97.4 ->
// 93.9 million instructions, before the raster 53.2 -> 49.7; the walked
// passes 39.0 -> 35.5; the frame that keeps them 68.9 -> 66.8. Timed, one
// core, the builds alternated, the least of each side in three sets of 8 to
// 30 runs: walked passes 4.2 -> 5.1, 8.9 -> 7.3 and 6.4 -> 6.1 ms (their
// 25th percentiles 5.9 -> 5.4, 10.9 -> 10.6 and 8.6 -> 7.2); zoomed 11.6 ->
// 10.2 and 14.6 -> 12.3 ms.
//
// Then the formats asked once a paint for each kind whether they show its
// label, a truss's kind made from its two numbers, a support symbol turned
// by its truss's cosine asked once, and a text's length on the device
// measured through the x formula alone. Callgrind at 5,000: the walked
// passes 35.4 -> 33.4 million instructions, the zoom frame 93.8 -> 91.9
// (before the raster 49.6 -> 47.7), the keeping frame 66.7 -> 64.8. Two
// builds of one and the same code, in two trees, timed alternately, differed
// by 4% in one set and by 9 to 17% in others, when only one tree's program
// folder held the catalogue and menus the program reads at start-up (the
// heap it leaves differs): a comparison of builds is no finer than that.
// With both folders alike, two sets of alternated runs gave the walked
// passes 4.9 -> 5.4 and 6.0 -> 5.7 ms at the least (at 500 trusses, whose
// data stay in the cache, 0.396 -> 0.382 ms).
//
// Then a truss's plan key compared where it is kept, value by value, with
// its pointers held as their bits; a label's font selected from where it is
// kept, not copied first; and an end's cut flag asked before the project's
// design code. Callgrind at 5,000: the walked passes 33.5 -> 32.1 million
// instructions, the zoom frame 91.9 -> 90.5 (before the raster 47.7 ->
// 46.3), the keeping frame 64.8 -> 63.1. Timed on this machine the same
// build's walked passes at 5,000 ran 4.2 to 5.1 ms in quiet minutes and 6.6
// to 15.9 ms in others of the same load average (the raw side 7.5 to 12.7
// ms beside them), and 5.6 to 9.7 ms beside four copies of the 50,000 run
// on other cores: the frame waits on memory shared with the machine's
// other work. A software prefetch of the next trusses' fields (their hot
// lines, two to six trusses ahead) made them slower at 50,000 in every
// alternated round and was not kept.
//
// Then what a look at a truss reads of its kept shapes laid in two lines,
// each side's shapes together after them, and whether its supports stand
// where the neighbours put them kept with the key instead of asked of the
// supports in every supports pass. Callgrind at 5,000: the walked passes
// 32.1 million instructions as before, their read misses in a simulated
// 1 MB last-level cache 409,600 -> 391,500. A key kept as a sum of its
// values (one word read in place of seventy) took those misses to 333,000
// at the same instructions; but a sum of the values' bare bits loses a
// double's sign and exponent to the products (a truss mirrored, two small
// numbers exchanged, summed the same: the tests now try both), and mixing
// each value first added 8 million instructions a frame: not kept. Beside
// the program before the replay (4b29de94, every frame walking every
// truss), timed in the same minutes on one core, alternated, medians of six
// in a noisy hour: the passes 25.1 -> 14.6 ms, the frame with its raster
// 41.5 -> 29.8 ms (15.7 ms were measured for those passes then; quiet
// minutes give 4.2 to 5.1 ms now). Both programs lose about 10 ms to the
// noisy hour: the time of the frame's waits on the trusses' lines once the
// machine's other work shares the memory.
//
// Then the passes a paint drops destroyed on a thread of their own, below
// the drawing's priority, instead of in the frame that drops them. The first
// walked frame after still ones (a zoom's first step from a still view,
// the frame callgrind counts in a run of one iteration) went 32.06 -> 31.75
// million instructions, its read misses in the simulated 1 MB cache
// 391,500 -> 335,400; the frames after it drop nothing and are unchanged.
//
// Then the plan key and the label's three keys kept as fingerprints of
// their values (a word each, where the values took nine lines and three),
// and what every pass reads of a truss moved into the lines of its kind and
// label. Callgrind at 5,000: the walked frame 31.75 -> 32.83 million
// instructions, its read misses in the simulated 1 MB cache 335,400 ->
// 254,700 (the moved fields alone: 31.75 million, 315,400). Timed against
// the build before, alternated on one core in the same minutes: at 5,000
// 0.98 of the time (40 rounds, 95% interval 0.88-1.09; the moved fields
// alone 0.96, 0.88-1.04), at 50,000 slower, faster in 5 of 26 rounds
// (both changes, and the moved fields alone twice). A walk that reads
// fewer lines spread over each truss is not faster here, and may be slower
// where nothing stays in the caches; neither was kept.
//
// Where a zoom's frame stands against its raw side, a slower hour of
// another machine (load 1 to 2, one core each, medians of three to five),
// at 5,000: the raw side 16.0 to 18.1 ms, the walked passes 10.4 to 12.6
// (0.65 to 0.75 of it), the replayed passes 2.35 to 3.46, the zoom frame
// with its raster 32.6 ms against 16.9 raw. Callgrind counts that frame at
// 90.2 million instructions: 41.9 in Qt (the raster), 48 in ours, of which
// the walk into a device that draws nothing is 31.75 (the member outlines
// 9.6, the mark labels 8.0, the supports 7.1) and the rest the painter
// device's gathering of lines and texts. The walk's profile is flat: no
// function's own work above 8% of it, the largest the truss's pass
// dispatch (7.7%), the plan key's check (6.9%) and the labels' placing
// (6.4%); most of what a truss draws depends on the scale (the labels' font
// and measure, the supports' pixel sizes, the fill below a scale).
//
// Then the walk asks the memory ahead: each object's first line eight
// objects ahead of its turn, and four ahead (once that line is in) the
// lines its pass reads of a truss: the kept plan and side, the plan key and
// the lines it is checked against in the outline pass, the label's cache in
// the marks pass, the supports in theirs. The same lines were asked for
// without the pass's own (the kind, status and kept plan alone): no faster
// (1.04). Alternated with the walk that does not ask, same build, one core
// each, in those slower minutes: the walked passes at 5,000 0.82 of the
// time (13 rounds, 0.76-0.88, faster in 12; medians 12.2 -> 9.85 ms), the
// zoom frame with its raster 0.84 (0.74-0.95, faster in 11; 23.7 -> 22.2
// ms), the walked passes at 50,000 0.63 (3 rounds, each faster; 161 -> 117
// ms), the keeping frame 0.87 (3 rounds). Asking for the lines the next
// asked lines point to as well (the member rectangles' points, two objects
// ahead) was no faster than this.
//
// Then trusses made side by side in blocks of two megabytes of their own,
// each asked of the system as one large page (truss_store.cpp), where the
// general heap had put each truss of 3 kB among the small objects made with
// it. The same experiment's build with the blocks switched off by the
// environment, alternated on one core each, medians of three, at 5,000:
// in quiet minutes (8 rounds) the walked passes 0.72 of the time (0.66-0.78,
// faster in 8; 8.11 -> 6.05 ms), the replayed passes 0.59 (0.53-0.65, 8 of 8;
// 3.26 -> 2.10 ms), the zoom frame with its raster 0.88 (0.81-0.96, 6 of 8;
// 20.1 -> 17.4 ms), and the walked passes at 50,000 0.77 (0.65-0.92, 7 of 8;
// 87.6 -> 70.5 ms); beside the test suite running on the other cores (7
// rounds) the walked passes 0.68 (0.56-0.84, 6 of 7; 10.4 -> 6.65 ms), the
// replayed 0.64, the zoom frame 0.86. Against the raw side in the same
// process and minutes: the walked passes 0.36 of it in quiet minutes (6
// rounds, 0.33-0.38; 5.79 against 16.3 ms) and 0.39 in busy ones (0.28-0.50;
// 0.54 with the blocks off), the zoom frame with its raster 1.02 (0.98-1.07)
// and 1.06 (0.89-1.37; 1.16 off), the replayed passes 0.10. The environment's
// own switch for the heap's large pages (glibc.malloc.hugetlb=1) gave the
// walked passes 0.9 of the time with the trusses where the heap puts them.
enum class EMove { kZoom, kPan, kScroll, kZoomInCanvas, kScrollInCanvas, kStillInCanvas, kKeys };
void vPlanViewMoves(benchmark::State& state, EMove eMove) {
  CPaintThread::vSetEnabled(false);
  CDesignedProject project(static_cast<int>(state.range(0)));
  CRCurrentDocScope scope(&project.doc);
  CVogView view(&project.doc);
  vShowDesignedTrusses(view);
  if (eMove != EMove::kZoom && eMove != EMove::kPan && eMove != EMove::kKeys) {
    view.m_Transform.nScrollMode = SCROLL_CANVAS;
    view.m_bCentrePending = 1;
    if (eMove != EMove::kScroll) view.m_Transform.dScale *= 3;
    view.OnUpdate();
  }
  // Drawn, then kept: a scroll replays from the first frame on.
  for (int n = 0; n < 2; ++n) {
    view.vRedraw();
    view.GetPicture();
  }
  const QPoint centre(kWidth / 2, kHeight / 2);
  const CGPoint origin = view.m_Transform.pntOrigin;
  const double dPanStep = 8 / view.dPixelsPerLogical() / view.m_Transform.dScale;
  int nStep = 0;
  for (auto _ : state) {
    const bool bBack = (nStep++ & 1) != 0;
    switch (eMove) {
      case EMove::kZoom:
      case EMove::kZoomInCanvas:
        view.vWheelZoom(centre, bBack ? -120 : 120);
        break;
      case EMove::kPan:
        view.m_Transform.pntOrigin.x = origin.x + (bBack ? 0 : dPanStep);
        view.vWithClientDC([&view](CDC& dc) { view.vDrawQuick(dc); });
        break;
      case EMove::kStillInCanvas:
        view.vRedraw();
        break;
      case EMove::kKeys: {
        QKeyEvent key(QEvent::KeyPress, bBack ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&view, &key);
        break;
      }
      case EMove::kScroll:
      case EMove::kScrollInCanvas: {
        QScrollBar* pBar = view.verticalScrollBar();
        pBar->setValue(pBar->value() + (bBack ? -1 : 1) * pBar->singleStep());
        break;
      }
    }
    benchmark::DoNotOptimize(view.GetPicture().constBits());
  }
  // How the last frame drew the truss passes (0 walked, 1 kept, 2 replayed).
  state.counters["paint"] = static_cast<double>(view.Replay().LastPaint());
  CPaintThread::vSetEnabled(true);
}
void BM_PlanViewTrussesZoomedOneThread(benchmark::State& state) { vPlanViewMoves(state, EMove::kZoom); }
void BM_PlanViewTrussesZoomedInCanvasOneThread(benchmark::State& state) { vPlanViewMoves(state, EMove::kZoomInCanvas); }
void BM_PlanViewTrussesPannedOneThread(benchmark::State& state) { vPlanViewMoves(state, EMove::kPan); }
void BM_PlanViewTrussesScrolledOneThread(benchmark::State& state) { vPlanViewMoves(state, EMove::kScroll); }
void BM_PlanViewTrussesScrolledInCanvasOneThread(benchmark::State& state) {
  vPlanViewMoves(state, EMove::kScrollInCanvas);
}
BENCHMARK(BM_PlanViewTrussesZoomedOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesZoomedInCanvasOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesPannedOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesScrolledOneThread)->Apply(vFrameSizes);
BENCHMARK(BM_PlanViewTrussesScrolledInCanvasOneThread)->Apply(vFrameSizes);
void BM_PlanViewTrussesStillInCanvasOneThread(benchmark::State& state) { vPlanViewMoves(state, EMove::kStillInCanvas); }
BENCHMARK(BM_PlanViewTrussesStillInCanvasOneThread)->Apply(vFrameSizes);
void BM_PlanViewTrussesKeysOneThread(benchmark::State& state) { vPlanViewMoves(state, EMove::kKeys); }
BENCHMARK(BM_PlanViewTrussesKeysOneThread)->Apply(vFrameSizes);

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
