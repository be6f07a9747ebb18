// The animations of the 3-D view: playing its bookmarks and the sun through a
// day. An animator posts one step command at a time to the view (with the
// step's value); the view shows the step, gives the event loop a turn and
// asks for the next step. At the end of each cycle the time it took is
// reported and the animation starts over.
#pragma once

#include <functional>

#include "platform/stopwatch.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRAnimator {
 public:
  // Posts a command with its value; reports the formatted time of a cycle.
  using PFN_POST = std::function<void(UINT nCommand, int nValue)>;
  using PFN_REPORT = std::function<void(const CString& sTime)>;

  CRAnimator(int nInterval, int nCounter, PFN_POST post, PFN_REPORT report);
  virtual ~CRAnimator() = default;
  CRAnimator(const CRAnimator&) = delete;
  CRAnimator& operator=(const CRAnimator&) = delete;

  // Posts the animation step of the counter; after the last step of a cycle
  // (counter past the interval) reports the cycle's time and starts over.
  virtual void vStep();

  int m_nInterval;
  int m_nCounter;
  CGStopWatch m_Watch;

 protected:
  void vReport();
  PFN_POST m_post;
  PFN_REPORT m_report;
};

// The sun's compass angle from 0 to 360 degrees in steps of 5.
class CRDayAnimator : public CRAnimator {
 public:
  static constexpr int kAngleStep = 5;
  CRDayAnimator(PFN_POST post, PFN_REPORT report);
  void vStep() override;

  int m_nSunAngle = 0;
};
