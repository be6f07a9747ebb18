// A row of 1,000 trusses in one truss-row command (the model picked, the
// spacing and the count typed, the copies linked, added to the project as one
// undo step, recalculated and the views updated), beside the raw counterpart:
// 1,000 new trusses with their ends set and appended to a plain array.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "building/cmd_truss_rows.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "program_main.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "views/vogview.h"

namespace {

constexpr int kCount = 1000;

struct CPlan {
  CVogDoc doc;
  CRCurrentDocScope scope{&doc};
  CVogView* pView = nullptr;
  CRTruss* pModel = nullptr;
  CPlan() {
    pModel = new CRTruss(&doc, CRTrussKind(0, 0));
    pModel->vSetEnd(0, CGPoint(0, 0));
    pModel->vSetEnd(1, CGPoint(0, 8000));
    pModel->vAdd(&doc);
    pView = new CVogView(&doc);
    pView->resize(1920, 1080);
    pView->m_ShowMode.vSetValue(SHOW_TRUSSES, 1);
    pView->show();
    vSetActiveVogView(pView);
    pView->OnInitialUpdate();
    pView->vFitToExtents(true);
  }
  ~CPlan() {
    GetCommandEngine().vSetCommand(nullptr);
    vSetActiveVogView(nullptr);
    delete pView;
  }
  // Removes the copies of the last row, keeping the model.
  void vClear() {
    CObArray copies;
    for (int i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
      if (doc.pGetTrussAr()->GetAt(i) != pModel) copies.Add(doc.pGetTrussAr()->GetAt(i));
    doc.vDeleteObjects(copies);
  }
};

void BM_TrussRowCommand1000(benchmark::State& state) {
  CPlan plan;
  CRCommandEngine& engine = GetCommandEngine();
  for (auto _ : state) {
    engine.vSetCommand(new CRCmdTCAnt(plan.pModel, ID_TC_ANT));
    engine.vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, "600", 600));
    engine.vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, "1000", kCount));
    engine.nProcessPosted();
    state.PauseTiming();
    if (plan.doc.pGetTrussAr()->GetSize() != kCount + 1) state.SkipWithError("the row was not made");
    plan.vClear();
    state.ResumeTiming();
  }
  state.counters["trusses"] = kCount;
}
BENCHMARK(BM_TrussRowCommand1000)->Unit(benchmark::kMillisecond);

void BM_RawTrussRow1000(benchmark::State& state) {
  CVogDoc doc;
  CRCurrentDocScope scope(&doc);
  CRTruss model(&doc, CRTrussKind(0, 0));
  for (auto _ : state) {
    std::vector<std::unique_ptr<CRTruss>> row;
    row.reserve(kCount);
    for (int k = 1; k <= kCount; ++k) {
      row.push_back(std::make_unique<CRTruss>(&doc, CRTrussKind(0, 0)));
      row.back()->vSetEnd(0, CGPoint(600.0 * k, 0));
      row.back()->vSetEnd(1, CGPoint(600.0 * k, 8000));
    }
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_RawTrussRow1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nRunProgramBenchmarks(argc, argv); }
