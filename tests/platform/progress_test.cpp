/*
 * Drives CRProgress first without a service, then with a recording one installed through
 * TRService. The recorder hands out a Report that writes back into it, so a test reads from the
 * service what the progress object passed on. Set returns the previous service, and each test
 * installs that one again as its last step.
 */
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what a long operation reported; cancels after a given position.
class RecordingService : public CRProgressService {
 public:
  struct Report : CRProgressReport {
    RecordingService* pOwner;
    explicit Report(RecordingService* p) : pOwner(p) {}
    ~Report() override { pOwner->bEnded = true; }
    void vSetPos(int nPos) override { pOwner->positions.push_back(nPos); }
    void vStepIt() override { pOwner->positions.push_back(-1); }
    // Counts the question, then compares the number of reports so far with the limit: with
    // nCancelAfter 2 the answer turns true after the second report.
    bool bIsCancelled() override {
      ++pOwner->nAsked;
      return pOwner->positions.size() >= pOwner->nCancelAfter;
    }
  };
  std::unique_ptr<CRProgressReport> pStart(const CString& text, int nMax, bool bCancellable) override {
    sText = text;
    nStartMax = nMax;
    bStartCancellable = bCancellable;
    return std::make_unique<Report>(this);
  }
  CString sText;
  int nStartMax = -1;
  bool bStartCancellable = false;
  std::vector<int> positions;  // -1 for a step
  size_t nCancelAfter = 1000;
  int nAsked = 0;
  bool bEnded = false;
};

TEST(Progress, WithoutAServiceItCountsAndNeverCancels) {
  CRProgressService* pOld = TRService<CRProgressService>::Set(nullptr);
  CRProgress progress("Reading", 2, true);
  progress.vStepIt();
  progress.vStepIt();
  progress.vStepIt();
  EXPECT_EQ(progress.nGetPos(), 2);  // held at the end
  progress.vSetPos(-5);
  EXPECT_EQ(progress.nGetPos(), 0);
  EXPECT_FALSE(progress.bIsCancelled());
  TRService<CRProgressService>::Set(pOld);
}

TEST(Progress, ReportsGoToTheServiceAndEndWithTheOperation) {
  RecordingService service;
  CRProgressService* pOld = TRService<CRProgressService>::Set(&service);
  {
    CRProgress progress("Reading objects", 5);
    EXPECT_EQ(service.sText, "Reading objects");
    EXPECT_EQ(service.nStartMax, 5);
    EXPECT_FALSE(service.bStartCancellable);
    progress.vStepIt();
    // 9 lies beyond the maximum of 5, so the service must receive 5; the step before it was
    // recorded as -1.
    progress.vSetPos(9);
    EXPECT_EQ(service.positions, (std::vector<int>{-1, 5}));
    // Not cancellable: the service is never asked.
    service.nCancelAfter = 0;
    // With a limit of 0 the recorder would answer true, so false can only come from CRProgress
    // itself.
    EXPECT_FALSE(progress.bIsCancelled());
    EXPECT_EQ(service.nAsked, 0);
    EXPECT_FALSE(service.bEnded);
  }
  EXPECT_TRUE(service.bEnded);
  TRService<CRProgressService>::Set(pOld);
}

TEST(Progress, ACancelledOperationStaysCancelled) {
  RecordingService service;
  service.nCancelAfter = 2;
  CRProgressService* pOld = TRService<CRProgressService>::Set(&service);
  CRProgress progress("Searching", 10, true);
  int nDone = 0;
  for (int i = 0; i < 10 && !progress.bIsCancelled(); ++i) {
    progress.vStepIt();
    ++nDone;
  }
  EXPECT_EQ(nDone, 2);
  // The recorder would now deny the cancellation (2 reports against 1000), so a true answer must
  // have been remembered.
  service.nCancelAfter = 1000;
  EXPECT_TRUE(progress.bIsCancelled());
  TRService<CRProgressService>::Set(pOld);
}

}  // namespace
