// Output paths beside their raw counterparts on the same data, so one run
// gives the ratio: arcs and lines through the drawing context into a picture
// and onto a PDF page beside QPainter's own calls. (The DXF writer has its
// own benchmark, bench_dxf.)
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdio>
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
#include "platform/qt/qpainter_dc.h"

namespace {

constexpr int kArcs = 20'000;
constexpr int kLines = 200'000;
constexpr int kSize = 2000;

struct CArc {
  CGPoint centre;
  double r;
};

std::vector<CArc> Arcs() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(100, kSize - 100), r(5, 90);
  std::vector<CArc> arcs(kArcs);
  for (CArc& a : arcs) a = CArc{CGPoint(x(random), x(random), 0), r(random)};
  return arcs;
}

std::vector<std::pair<CGPoint, CGPoint>> Lines(int n) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, kSize), d(-50, 50);
  std::vector<std::pair<CGPoint, CGPoint>> lines(static_cast<size_t>(n));
  for (auto& l : lines) {
    const CGPoint a(x(random), x(random), 0);
    l = {a, CGPoint(a.x + d(random), a.y + d(random), 0)};
  }
  return lines;
}

// The view keeps its pass (and with it the point buffer) from one drawing to
// the next: a redraw records into the buffer's entries of the drawing before.
CPass& ViewPass() {
  static CPass pass;
  return pass;
}

void DrawArcs(QPainter& painter, const std::vector<CArc>& arcs) {
  CQPainterDC dc(painter);
  CPass& pass = ViewPass();
  pass.buffer.vClear();
  CRDrawContext ctx(dc, pass.view, DRAWOUT_SCREEN, nullptr);
  ctx.vSetClipRect(CGRect(0, kSize, kSize, 0));
  for (const CArc& a : arcs) ctx.vDrawCircle(a.centre, a.r, false);
}

void RawArcs(QPainter& painter, const std::vector<CArc>& arcs) {
  painter.setPen(QPen(Qt::black, 0));
  for (const CArc& a : arcs)
    painter.drawArc(QRectF(a.centre.x - a.r, kSize - a.centre.y - a.r, 2 * a.r, 2 * a.r), 0, 360 * 16);
}

// The chords the context draws (100 per turn), straight into QPainter: what
// any drawing of an arc as chords costs at least. QPainter's own arc flattens
// its curve into fewer, longer pieces, which its rasterizer draws faster.
void RawChords(QPainter& painter, const std::vector<CArc>& arcs) {
  painter.setPen(QPen(Qt::black, 0));
  std::vector<QPoint> points(101);
  for (const CArc& a : arcs) {
    for (int i = 0; i <= 100; ++i) {
      const double t = i * 3.6 * M_PI / 180.0;
      points[static_cast<size_t>(i)] = QPoint(static_cast<int>(std::lround(a.centre.x + a.r * std::cos(t))),
                                              static_cast<int>(std::lround(kSize - (a.centre.y + a.r * std::sin(t)))));
    }
    painter.drawPolyline(points.data(), 101);
  }
}

void DrawLines(QPainter& painter, const std::vector<std::pair<CGPoint, CGPoint>>& lines) {
  CQPainterDC dc(painter);
  CPass& pass = ViewPass();
  pass.buffer.vClear();
  CRDrawContext ctx(dc, pass.view, DRAWOUT_SCREEN, nullptr);
  ctx.vSetClipRect(CGRect(0, kSize, kSize, 0));
  for (const auto& [a, b] : lines) ctx.bDrawLine(a, b);
}

void RawLines(QPainter& painter, const std::vector<std::pair<CGPoint, CGPoint>>& lines) {
  painter.setPen(QPen(Qt::black, 0));
  for (const auto& [a, b] : lines) painter.drawLine(QPointF(a.x, kSize - a.y), QPointF(b.x, kSize - b.y));
}

template <class Data>
void IntoImage(benchmark::State& state, const Data& data, void (*draw)(QPainter&, const Data&)) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, data);
  }
}

template <class Data>
void IntoPdf(benchmark::State& state, const Data& data, void (*draw)(QPainter&, const Data&)) {
  qint64 nBytes = 0;
  for (auto _ : state) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&file);
      pdf.setResolution(300);
      QPainter painter(&pdf);
      draw(painter, data);
    }
    nBytes = file.size();
  }
  state.counters["bytes"] = static_cast<double>(nBytes);
}

void BM_ArcsImage(benchmark::State& s) { IntoImage(s, Arcs(), &DrawArcs); }
void BM_ArcsImageRaw(benchmark::State& s) { IntoImage(s, Arcs(), &RawArcs); }
void BM_ArcsImageRawChords(benchmark::State& s) { IntoImage(s, Arcs(), &RawChords); }
void BM_LinesImage(benchmark::State& s) { IntoImage(s, Lines(kLines), &DrawLines); }
void BM_LinesImageRaw(benchmark::State& s) { IntoImage(s, Lines(kLines), &RawLines); }
// A million segments: the point buffer then holds about 100 MB of entries.
void BM_LinesImage1M(benchmark::State& s) { IntoImage(s, Lines(1'000'000), &DrawLines); }
void BM_LinesImage1MRaw(benchmark::State& s) { IntoImage(s, Lines(1'000'000), &RawLines); }
void BM_ArcsPdf(benchmark::State& s) { IntoPdf(s, Arcs(), &DrawArcs); }
void BM_ArcsPdfRaw(benchmark::State& s) { IntoPdf(s, Arcs(), &RawArcs); }
void BM_LinesPdf(benchmark::State& s) { IntoPdf(s, Lines(kLines / 4), &DrawLines); }
void BM_LinesPdfRaw(benchmark::State& s) { IntoPdf(s, Lines(kLines / 4), &RawLines); }
BENCHMARK(BM_ArcsImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcsImageRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcsImageRawChords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesImageRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesImage1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesImage1MRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcsPdfRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesPdfRaw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
