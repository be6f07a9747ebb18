/*
 * Runs measuring as a loop of drags: a press fixes the snapped start and a rubber band, the
 * release fixes the snapped end, draws the line and writes the status text, and the command asks
 * again. The drag flag tells Esc whether to drop the measurement under way or leave the command.
 * The count of drawn lines tells it whether the views need a redraw on the way out.
 */
#include "commands/cmd_distance.h"

#include <cmath>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "util/format.h"

IMPLEMENT_DYNAMIC(CRCmdDistance, CRCommand)

namespace {

// Heights closer than this are measured in the plan.
constexpr double kFlat = 0.1;

}  // namespace

CRCmdDistance::CRCmdDistance(UINT nID) {
  m_bSnap = 0;
  vBegin(nID, false);
}

// From (0, 0, 0) to (3000, 4000, 5000) the plan distance is 5000, the 3-D distance about 7071 and
// the slope 45 degrees. dx, dy and dz are shown without sign, so the sign of the slope alone tells
// a rise from a fall.
CString CRCmdDistance::sMeasure(const CGPoint& a, const CGPoint& b) {
  if (!a.bDiffers(b)) return CString::Formatted(sLoadString(IDS_DISTANCE_POINT).c_str(), a.x, a.y, a.z);
  const double dx = std::fabs(b.x - a.x);
  const double dy = std::fabs(b.y - a.y);
  const double d = std::sqrt(dx * dx + dy * dy);
  const double dAngle = dGetDirection(a, b);
  const double dz = std::fabs(b.z - a.z);
  if (dz < kFlat) return CString::Formatted(sLoadString(IDS_DISTANCE_PLAN).c_str(), dx, dy, d, dAngle);
  // Points straight above each other have d = 0, which must not be divided by; they get 90 or -90
  // degrees.
  const double dSlope = d > 0 ? std::atan((b.z - a.z) / d) * 180.0 / M_PI : (b.z > a.z ? 90.0 : -90.0);
  return CString::Formatted(sLoadString(IDS_DISTANCE_SLOPE).c_str(), dx, dy, d, dAngle, dz, std::sqrt(d * d + dz * dz),
                            dSlope);
}

void CRCmdDistance::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpSel>(IDS_DISTANCE_PROMPT);
      vGoTo(EStep::kFrom);
      return;
    case EStep::kFrom:
      // After Esc during a drag the button is still down, and its release arrives at this step;
      // asking for a press ignores it.
      if (ev.eKind != EInputKind::kPoint || !ev.bPressed) return;
      m_bDrag = 1;
      m_pntFrom = pntSnappedToDrawing(ev.pnt);
      m_pntTo = m_pntFrom;
      vStartBand(m_pntFrom);
      GetCommandHost().vSetPrompt(sLoadString(IDS_DISTANCE_PROMPT_TO));
      vGoTo(EStep::kTo);
      return;
    case EStep::kTo:
      if (ev.eKind != EInputKind::kPoint) return;
      m_pntTo = ev.pnt;
      vStopBand();
      if (ev.bPressed) return;
      m_bDrag = 0;
      m_pntTo = pntSnappedToDrawing(m_pntTo);
      // A click without movement leaves no line to draw, yet still reaches sMeasure, which then
      // gives the coordinates.
      if (m_pntFrom.bDiffers(m_pntTo)) {
        vDrawXorLine(m_pntFrom, m_pntTo);
        ++m_nDrawn;
      }
      GetCommandHost().vSetPaneText(0, sMeasure(m_pntFrom, m_pntTo));
      vRunStep(EStep::kAsk);
      return;
  }
}

void CRCmdDistance::vOnEscape() {
  vStopBand();
  if (m_bDrag) {
    m_bDrag = 0;
    vGoTo(EStep::kFrom);
    return;
  }
  // The measured lines go with a redraw.
  if (m_nDrawn > 0)
    if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
  vEnd();
}

void CRCmdDistance::vTerminate() {
  vStopBand();
  GetCommandHost().vSetPrompt(CString());
}

void vAddDistanceCommand(CRCommandTable& table) {
  table.vAdd(
      ID_MEASURE_DISTANCE,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, true, [&ev]() { return new CRCmdDistance(ev.nID); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
