// The main frame's automatic design jobs: at most one job at a time, reaching
// the design program over its socket link. Each request returns when the
// design program has handled it; its answer is the notification with which
// the job is stepped again, after the current command has returned.
#pragma once

#include <memory>
#include <vector>

#include "exchange/design_job.h"
#include "exchange/design_link.h"

class CMainFrame;
class CRTruss;
class CVogDoc;

class CRDesignJobHost : public CRKbwJobFrame {
 public:
  explicit CRDesignJobHost(CMainFrame& frame);
  ~CRDesignJobHost() override;

  // A new job (bDesign false) or a design job over the selection of the
  // document, else over all its trusses.
  void vStartJob(CVogDoc* pDoc, bool bDesign);
  // An autofit of the chosen trusses with a job over the autofit trusses
  // (the main frame's vStartAutoFit; the check after a change of plies calls it).
  void vStartAutoFit(CVogDoc* pDoc, const std::vector<CRTruss*>& chosen, const std::vector<CRTruss*>& autofit);
  // The done command: the done request of the installed job, which then ends.
  void vDone();
  CRKbwAutoNew* pGetJob() const { return m_pJob.get(); }
  // A request of the frame reached the design program: a design request
  // (5 or 28) takes the links' pending marks along, and the job's outstanding
  // batch is over.
  void vRequestDelivered(int nCode);

  bool bFindKbw(bool bFirst) override;
  void vSendToKbw(int nCode, const CString& sText) override;
  void vPostDone() override;
  bool bAskDesignAgain() override;
  int nAskAutofitVariant(const std::vector<CRTruss*>& firsts) override;
  void vSayBadDesignNames() override;
  int nAskCarriedMark(int i, int n, const CString& sMark) override;
  int nGetTestFlag(int n) const override;

 private:
  void vStep(int nCode);
  void vDeleteJob();

  CMainFrame& m_frame;
  CRDesignLink m_link;
  std::unique_ptr<CRKbwAutoNew> m_pJob;
  CVogDoc* m_pDoc = nullptr;
  bool m_bSent = false;
  bool m_bDonePosted = false;
  int m_nAnswer = 0;
};
