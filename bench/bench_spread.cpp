// A grid of 10,000 rows: filling it through the spreadsheet wrapper and
// scrolling it from top to bottom, beside a raw Qt table (a standard item
// model in a table view) filled and scrolled the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdlib>

#include "widgets/spread.h"

namespace {

// Both benchmarks make their table anew in every iteration, put the same values into it and page
// through it with one shared scroll routine, so the time covers building, filling, painting and
// destruction alike.
constexpr int kRows = 10'000;
constexpr int kCols = 4;

// Pages through the view and paints each page, as scrolling does.
void vScrollThrough(QAbstractItemView& view) {
  QScrollBar* pBar = view.verticalScrollBar();
  // The step is at least 1, as a page step of 0 would keep the loop from ending.
  for (int v = pBar->minimum(); v <= pBar->maximum(); v += std::max(1, pBar->pageStep())) {
    pBar->setValue(v);
    // repaint() paints at once; update() would only queue a paint, and the pages would merge into
    // one.
    view.viewport()->repaint();
  }
}

void BM_SpreadFillAndScroll(benchmark::State& state) {
  const CGSpreadCol cols[kCols] = {
      {0.25f, kSpreadEditLeft, 20}, {0.25f, kSpreadEditRight, 10}, {0.25f, kSpreadEditRight, 10}, {0.25f, 0, 0}};
  for (auto _ : state) {
    CGSpread grid;
    grid.resize(600, 400);
    grid.vSetMaxRows(kRows);
    grid.vSetupColumns(cols, kCols, "Mark|Quantity|Span|Note", FALSE);
    for (int r = 1; r <= kRows; ++r) {
      grid.Model().vSetText(1, r, CString::Formatted("T%d", r));
      grid.vSetCellInt(2, r, r % 9);
      grid.vSetCellDouble(3, r, r * 0.5, 1);
      grid.Model().vSetText(4, r, "text");
    }
    grid.show();
    vScrollThrough(grid);
    // Reads the last row back: 10,000 % 9 = 1.
    if (grid.nGetCellInt(2, kRows) != kRows % 9) state.SkipWithError("wrong cell");
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpreadFillAndScroll)->Unit(benchmark::kMillisecond);

void BM_RawQtTableFillAndScroll(benchmark::State& state) {
  for (auto _ : state) {
    QStandardItemModel model(kRows, kCols);
    model.setHorizontalHeaderLabels({"Mark", "Quantity", "Span", "Note"});
    // Rows count from 0 here and from 1 in the grid, hence r + 1: the first row holds T1, 1 and
    // 0.5 on both sides.
    for (int r = 0; r < kRows; ++r) {
      // The model takes ownership of its items and deletes them.
      model.setItem(r, 0, new QStandardItem(QString("T%1").arg(r + 1)));
      model.setItem(r, 1, new QStandardItem(QString::number((r + 1) % 9)));
      model.setItem(r, 2, new QStandardItem(QString::number((r + 1) * 0.5, 'f', 1)));
      model.setItem(r, 3, new QStandardItem("text"));
    }
    // Declared after the model, so destroyed before it; setModel() does not take ownership.
    QTableView view;
    view.resize(600, 400);
    view.setModel(&model);
    view.show();
    vScrollThrough(view);
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawQtTableFillAndScroll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication, which picks its platform on construction; the 0 keeps a value
  // already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
