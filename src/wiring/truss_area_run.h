// The truss-area run: fills the roof with truss macros area by area. The
// roof-area lookers find the areas in eight steps; each area is offered the
// truss macros proposed for its type and goes forwards, back or is skipped by
// the answer; the chosen macros make their trusses. One run is one undo step.
#pragma once

#include "roof/roof_lookers.h"

class CVogDoc;

class CRTrussAreaRun {
 public:
  // Start mode 0 from the menu command, 5 (finish) from the regression runner.
  explicit CRTrussAreaRun(int nStartMode = 0) : m_nStartMode(nStartMode) {}
  void vRun(CVogDoc* pDoc);

  // Shows each area of one step in turn (from the last when coming back with
  // result 2) and returns the last result: 1 cancel (the areas deleted),
  // 2 back before the first area, else that of the last area; areas skipped
  // (4) are deleted at the end.
  static int nProcessAreas(CRTrussAreaList& areas, int nResult);
  // The areas the lookers of step b (0 to 7) find in the document.
  static void vLookStep(CVogDoc* pDoc, int nStep, CRTrussAreaList& out);

  static constexpr int kStepCount = 8;
  // Results of one area.
  enum : int {
    kAgain = CRTrussArea::kAgain,
    kCancel = CRTrussArea::kCancel,
    kBack = CRTrussArea::kBack,
    kNext = CRTrussArea::kNext,
    kSkip = CRTrussArea::kSkip,
    kFinish = CRTrussArea::kFinish
  };

  // The number of areas kept over all steps by the last run.
  int nGetAreaTotal() const { return m_nAreaTotal; }

 private:
  int m_nStartMode = 0;
  int m_nAreaTotal = 0;
};

// The run from the main window's roof-area command.
void vRunTrussAreas(CVogDoc* pDoc);
