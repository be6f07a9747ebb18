/*
 * Steps an animation through endless cycles: the watch starts at value 0, the step command is
 * posted, and once the value passes its end the time is reported and the value returns to 0. The
 * last step is still waiting in the event loop when the time is taken.
 */
#include "views/view3d_animator.h"

#include <utility>

#include "model/command_ids.h"

namespace {

// The report interval of the sun: unused by its steps, kept for the report.
constexpr int kDayInterval = 10;
constexpr int kFullCircle = 360;

}  // namespace

CRAnimator::CRAnimator(int nInterval, int nCounter, PFN_POST post, PFN_REPORT report)
    : m_nInterval(nInterval), m_nCounter(nCounter), m_post(std::move(post)), m_report(std::move(report)) {}

void CRAnimator::vReport() {
  m_Watch.vStop();
  CString sTime;
  m_Watch.vFormat(sTime);
  if (m_report) m_report(sTime);
}

void CRAnimator::vStep() {
  if (m_nCounter == 0) m_Watch.vStart();
  if (m_post) m_post(ID_3D_ANIMATION_STEP, m_nCounter);
  ++m_nCounter;
  if (m_nCounter <= m_nInterval) return;
  vReport();
  m_nCounter = 0;
}

CRDayAnimator::CRDayAnimator(PFN_POST post, PFN_REPORT report)
    : CRAnimator(kDayInterval, 0, std::move(post), std::move(report)) {}

void CRDayAnimator::vStep() {
  if (m_nSunAngle == 0) m_Watch.vStart();
  if (m_post) m_post(ID_3D_SUN_STEP, m_nSunAngle);
  m_nSunAngle += kAngleStep;
  // Both 0 and 360 are posted, so a cycle has 73 steps.
  if (m_nSunAngle <= kFullCircle) return;
  vReport();
  m_nSunAngle = 0;
}
