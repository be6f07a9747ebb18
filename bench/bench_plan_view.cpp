// Redrawing a plan: 200,000 segments drawn into a 1920 x 1080 picture through
// the plan view's paint (draw passes, drawing context, clipping, transformation
// and point buffer), beside raw QPainter drawing the same segments into a
// picture of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdlib>
#include <random>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/point.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/object.h"
#include "views/vogview.h"
#include "wiring/program/install_program.h"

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

void BM_PlanViewRedraw(benchmark::State& state) {
  const auto segments = Segments();
  CVogDoc doc;
  for (const auto& [a, b] : segments) doc.m_DrawObjs.AddTail(new CBenchSegment(a, b));
  CVogView view(&doc);
  view.resize(kWidth + view.verticalScrollBar()->sizeHint().width(),
              kHeight + view.horizontalScrollBar()->sizeHint().height());
  view.m_Transform.nScrollMode = SCROLL_FREE;
  // Drawing objects are hidden in a new view's display settings.
  view.m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
  view.OnInitialUpdate();
  view.vFitToExtents(true);
  for (auto _ : state) {
    view.vRedraw();
    benchmark::DoNotOptimize(view.GetPicture().constBits());
  }
  state.counters["segments/s"] =
      benchmark::Counter(double(kSegments) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["recorded"] = view.m_PntBuffer.nGetCount();
}
BENCHMARK(BM_PlanViewRedraw)->Unit(benchmark::kMillisecond);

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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The plan view draws through the links the program's root installs.
  vInstallProgram();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
