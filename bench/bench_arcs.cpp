// Solid arcs drawn through the drawing context into a 2,000 x 2,000 picture,
// beside QPainter drawing the same chords (the context's 3.6-degree steps,
// rounded to device pixels as the context rounds them) as one polyline per
// arc on the same picture: one run gives the ratio. Full circles and partial
// arcs are measured apart, since the context finds a full circle's chord ends
// in its table and works out a partial arc's.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>
#include <vector>

#include "bench_pass.h"
#include "geometry/point.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/qt/paint_thread.h"
#include "platform/qt/qpainter_dc.h"

namespace {

constexpr int kArcs = 20'000;
constexpr int kSize = 2000;

struct CArc {
  CGPoint centre;
  double r;
  double a1;  // degrees
  double a2;
};

std::vector<CArc> Arcs(bool bFull) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(100, kSize - 100), r(5, 90), a(0, 360);
  std::vector<CArc> arcs(kArcs);
  for (CArc& c : arcs) {
    c = CArc{CGPoint(x(random), x(random), 0), r(random), 0, 360};
    if (!bFull) {
      c.a1 = a(random);
      c.a2 = c.a1 + 30 + a(random) / 2;
    }
  }
  return arcs;
}

CGPoint PointAt(const CArc& c, double a) {
  const double t = a * M_PI / 180.0;
  return CGPoint(c.centre.x + c.r * std::cos(t), c.centre.y + c.r * std::sin(t), 0);
}

void DrawArcsInto(QPainter& painter, const std::vector<CArc>& arcs, bool bRecord) {
  static CPass pass;
  CQPainterDC dc(painter);
  pass.buffer.vClear();
  CRDrawContext ctx(dc, pass.view, DRAWOUT_SCREEN, nullptr);
  ctx.nSetRecord(bRecord ? 1 : 0);
  ctx.vSetClipRect(CGRect(0, kSize, kSize, 0));
  for (const CArc& a : arcs) {
    if (a.a2 - a.a1 >= 360)
      ctx.vDrawCircle(a.centre, a.r, false);
    else
      ctx.vDrawArc(a.centre, a.r, PointAt(a, a.a1), PointAt(a, a.a2));
  }
}

void DrawArcs(QPainter& painter, const std::vector<CArc>& arcs) { DrawArcsInto(painter, arcs, false); }
// As a plan view draws them: each arc also recorded for picking.
void DrawArcsRecorded(QPainter& painter, const std::vector<CArc>& arcs) { DrawArcsInto(painter, arcs, true); }

// The chords as the context makes them: steps of 3.6 degrees, the last one short.
void RawChords(QPainter& painter, const std::vector<CArc>& arcs) {
  painter.setPen(QPen(Qt::black, 0));
  std::vector<QPoint> points;
  for (const CArc& a : arcs) {
    points.clear();
    const auto add = [&](double angle) {
      const CGPoint p = PointAt(a, angle);
      points.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(kSize - p.y)));
    };
    add(a.a1);
    for (double angle = a.a1; a.a2 - angle > 0.0005;) {
      angle = std::min(angle + 3.6, a.a2);
      add(angle);
    }
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
}

// The same chords handed to the painter as separate lines, all of a run at
// once: the cheapest way the painter takes them (a polyline of a hundred
// points goes through its stroker, separate one-pixel lines do not).
void RawChordLines(QPainter& painter, const std::vector<CArc>& arcs) {
  painter.setPen(QPen(Qt::black, 0));
  std::vector<QLine> lines;
  for (const CArc& a : arcs) {
    QPoint last;
    bool bFirst = true;
    const auto add = [&](double angle) {
      const CGPoint p = PointAt(a, angle);
      const QPoint q(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(kSize - p.y)));
      if (!bFirst) lines.emplace_back(last, q);
      last = q;
      bFirst = false;
    };
    add(a.a1);
    for (double angle = a.a1; a.a2 - angle > 0.0005;) {
      angle = std::min(angle + 3.6, a.a2);
      add(angle);
    }
  }
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void IntoImage(benchmark::State& state, bool bFull, void (*draw)(QPainter&, const std::vector<CArc>&)) {
  const std::vector<CArc> arcs = Arcs(bFull);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, arcs);
  }
  state.counters["arcs"] = kArcs;
}

// The same on one thread: the picture's raster runs beside the drawing on
// the paint thread unless it is off, as on a machine of one processor.
void OnOneThread(benchmark::State& state, bool bFull, void (*draw)(QPainter&, const std::vector<CArc>&)) {
  CPaintThread::vSetEnabled(false);
  IntoImage(state, bFull, draw);
  CPaintThread::vSetEnabled(true);
}

void BM_CirclesContext(benchmark::State& s) { IntoImage(s, true, &DrawArcs); }
void BM_CirclesContextOneThread(benchmark::State& s) { OnOneThread(s, true, &DrawArcs); }
void BM_ArcsContextOneThread(benchmark::State& s) { OnOneThread(s, false, &DrawArcs); }
void BM_CirclesContextRecorded(benchmark::State& s) { IntoImage(s, true, &DrawArcsRecorded); }
void BM_CirclesRawChords(benchmark::State& s) { IntoImage(s, true, &RawChords); }
void BM_ArcsContext(benchmark::State& s) { IntoImage(s, false, &DrawArcs); }
void BM_ArcsRawChords(benchmark::State& s) { IntoImage(s, false, &RawChords); }
void BM_CirclesRawLines(benchmark::State& s) { IntoImage(s, true, &RawChordLines); }
void BM_ArcsRawLines(benchmark::State& s) { IntoImage(s, false, &RawChordLines); }
// Each warms up first: the first run of a program otherwise pays for the
// picture's first touch and the painter's first use, which showed as a third
// more time on whichever benchmark happened to run first.
BENCHMARK(BM_CirclesContext)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_CirclesContextRecorded)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_CirclesRawChords)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_ArcsContext)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_ArcsRawChords)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_CirclesRawLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_ArcsRawLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_CirclesContextOneThread)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->UseRealTime();
BENCHMARK(BM_ArcsContextOneThread)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
