// The editing commands at size: moving 10,000 selected lines in one move
// command (the typed displacement, the undo step, the recalculation and the
// views, as the user runs it), and one cursor step of the move's rubber band
// over a 1,000-line selection (the ghost erased and drawn again in XOR on the
// plan view). Each runs beside the raw transform of the same points: every
// end point shifted in a plain array. A frame is 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>
#include <vector>

#include "annotation/line.h"
#include "commands/cmd_move.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "geometry/point.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "program_main.h"
#include "shell/current_doc.h"
#include "views/vogview.h"

namespace {

// Lines of up to 2 m scattered over a 60 m x 34 m plan.
std::vector<CRLine*> MakeLines(CVogDoc& doc, int n) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(0, 60000), y(0, 34000), d(-1000, 1000);
  std::vector<CRLine*> lines;
  for (int i = 0; i < n; ++i) {
    const CGPoint a(x(random), y(random), 0);
    auto* p = new CRLine(a, CGPoint(a.x + d(random), a.y + d(random), 0));
    p->vAdd(&doc);
    lines.push_back(p);
  }
  return lines;
}

std::vector<CGPoint> EndsOf(const std::vector<CRLine*>& lines) {
  std::vector<CGPoint> points;
  for (CRLine* p : lines) {
    CGPoint a, b;
    p->vGetPnts(a, b);
    points.push_back(a);
    points.push_back(b);
  }
  return points;
}

struct CPlan {
  CVogDoc doc;
  CRCurrentDocScope scope{&doc};
  CVogView* pView = nullptr;
  std::vector<CRLine*> lines;
  explicit CPlan(int n) {
    lines = MakeLines(doc, n);
    pView = new CVogView(&doc);
    pView->resize(1920, 1080);
    pView->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
    pView->show();
    vSetActiveVogView(pView);
    pView->OnInitialUpdate();
    pView->vFitToExtents(true);
    pView->vRedraw();
    pView->GetPicture();
    doc.m_nCoordMode = 1;
  }
  ~CPlan() {
    GetCommandEngine().vSetCommand(nullptr);
    vSetActiveVogView(nullptr);
    delete pView;
  }
  CRSelAr* pSelectAll() const {
    auto* pSel = new CRSelAr;
    for (CRLine* p : lines) pSel->Add(p);
    return pSel;
  }
};

// The move command on 10,000 lines: started with the selection, the typed
// displacement posted, the move applied as one undo step.
void BM_MoveCommand10000(benchmark::State& state) {
  CPlan plan(10000);
  CRCommandEngine& engine = GetCommandEngine();
  double dx = 1;
  for (auto _ : state) {
    engine.vSetCommand(new CRCmdMove(ID_EDIT_MOVE, 0, plan.pSelectAll()));
    engine.nProcessPosted();
    engine.vPostEvent(CRInputEvent::TypedPoint(CGPoint(dx, -dx), "1,-1"));
    engine.nProcessPosted();
    dx = -dx;
  }
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_MoveCommand10000)->Unit(benchmark::kMillisecond);

// The same selection's model change alone: the three passes of the selection's move.
void BM_MoveSelection10000(benchmark::State& state) {
  CPlan plan(10000);
  const std::unique_ptr<CRSelAr> pSel(plan.pSelectAll());
  double dx = 1;
  for (auto _ : state) {
    pSel->vMove(dx, -dx);
    dx = -dx;
  }
}
BENCHMARK(BM_MoveSelection10000)->Unit(benchmark::kMillisecond);

void BM_RawTransform10000(benchmark::State& state) {
  CVogDoc doc;
  CRCurrentDocScope scope(&doc);
  std::vector<CGPoint> points = EndsOf(MakeLines(doc, 10000));
  double dx = 1;
  for (auto _ : state) {
    for (CGPoint& p : points) {
      p.x += dx;
      p.y -= dx;
    }
    benchmark::DoNotOptimize(points.data());
    dx = -dx;
  }
}
BENCHMARK(BM_RawTransform10000)->Unit(benchmark::kMillisecond);

// One cursor step of the move's band over 1,000 lines: the old ghost erased,
// the cursor point moved, the new ghost drawn.
void BM_MoveBand1000(benchmark::State& state) {
  CPlan plan(1000);
  auto* pMove = new CRCmdMove(ID_EDIT_MOVE, 0, plan.pSelectAll());
  GetCommandEngine().vSetCommand(pMove);
  GetCommandEngine().vClearPosted();
  pMove->m_pntFix = CGPoint(30000, 17000);
  pMove->m_pntCur = pMove->m_pntFix;
  pMove->m_bBand = 1;
  pMove->m_bBandVisible = 1;
  pMove->vDrawBand();
  double d = 0;
  for (auto _ : state) {
    pMove->vDrawBand();
    d = d > 5000 ? 0 : d + 37;
    pMove->vSetCurPnt(CGPoint(30000 + d, 17000 + d / 2));
    pMove->vDrawBand();
  }
  pMove->vDrawBand();
}
BENCHMARK(BM_MoveBand1000)->Unit(benchmark::kMillisecond);

void BM_RawTransform1000(benchmark::State& state) {
  CVogDoc doc;
  CRCurrentDocScope scope(&doc);
  const std::vector<CGPoint> points = EndsOf(MakeLines(doc, 1000));
  std::vector<CGPoint> moved(points.size());
  double d = 0;
  for (auto _ : state) {
    d = d > 5000 ? 0 : d + 37;
    for (size_t i = 0; i < points.size(); ++i) moved[i] = CGPoint(points[i].x + d, points[i].y + d / 2, 0);
    benchmark::DoNotOptimize(moved.data());
  }
}
BENCHMARK(BM_RawTransform1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return nRunProgramBenchmarks(argc, argv); }
