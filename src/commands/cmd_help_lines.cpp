/*
 * Draws construction lines through four commands that run as step machines: a step sets the next
 * input and moves on, and the answer comes back to vDo as the last event. Once the geometry is
 * complete, the shared base class puts the new line into the project as one undo step, and the
 * command returns to its first step for another line. Angles, slopes and distances entered are
 * kept and offered as the next default. The parallel command also keeps an XOR arrow on screen,
 * which has to be drawn and erased in pairs.
 */
#include "commands/cmd_help_lines.h"

#include <cmath>

#include "annotation/help_geometry.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "commands/xor_draw.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"

IMPLEMENT_DYNAMIC(CRCmdHelpBase, CRCommand)
IMPLEMENT_DYNAMIC(CRHlPnt, CRCmdHelpBase)
IMPLEMENT_DYNAMIC(CRHlPar, CRCmdHelpBase)
IMPLEMENT_DYNAMIC(CRCmdHlCenter, CRCmdHelpBase)
IMPLEMENT_DYNAMIC(CRCmdSlPnt, CRCmdHelpBase)

double CRHlPar::s_dLastDistance = 0;

namespace {

// Undo kinds of the new objects.
constexpr int kUndoHelpLine = 1;
constexpr int kUndoSpaceLine = 5;
// The side arrow, in device pixels: the shaft, and the point of the shaft
// whose turn about the tip gives a head stroke's far end (so the strokes are
// 25 pixels long).
constexpr double kArrowShaft = 35;
constexpr double kArrowHeadBase = 10;
constexpr double kArrowHeadAngle = 30;

}  // namespace

// ------------------------------------------------------------ the base

CRCmdHelpBase::CRCmdHelpBase(UINT nID) {
  // Help geometry is switched on at the start, as the new lines would otherwise be added without
  // being seen.
  m_nID = nID;
  m_bBand = 0;
  vShowTitle(nID);
  vShowItemOn(SHOW_HELP_GEOMETRY);
}

void CRCmdHelpBase::vTerminate() {
  vStopBand();
  if (CRToolEntry* pEntry = pGetToolEntry()) pEntry->vSetPrompt(CString());
}

// Takes ownership of pLine: it is deleted when no document is open, otherwise it goes to the
// project. The undo point must precede vAdd, and layer, document and update must come before it
// too, so that the line is complete when it enters the project.
void CRCmdHelpBase::vFinish(CRHelpLine* pLine, int nUndoKind) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) {
    delete pLine;
    return;
  }
  vAddUndo(nUndoKind);
  pLine->vSetLayer(nActiveLayer());
  // A space line finds its end on the project's roof before it shows.
  pLine->vSetDoc(pDoc);
  pLine->vUpdate();
  pLine->vAdd(pDoc);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}

void CRCmdHelpBase::vStartFrom(const CGPoint& pnt) {
  vSetActiveInsertPnt(pnt);
  vStartBand(pnt);
}

// ------------------------------------------------------------ through a point

CRHlPnt::CRHlPnt() : CRCmdHelpBase(ID_HELP_LINE_POINT) {
  vEnableMarker();
  vRunStep(EStep::kAsk);
}

void CRHlPnt::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_HELP_PROMPT_POINT);
      vGoTo(EStep::kPoint);
      return;
    case EStep::kPoint:
      m_pnt = LastEvent().pnt;
      vStartFrom(m_pnt);
      vSetViewInput(new CRInpAngle(IDS_HELP_PROMPT_ANGLE, kKindAngle, m_dLastAngle, m_pnt));
      vGoTo(EStep::kAngle);
      return;
    case EStep::kAngle:
      m_dLastAngle = LastEvent().dValue;
      vStopBand();
      // The angle is brought into one full turn for the line only; the value as entered stays the
      // next default.
      vFinish(new CRHelpLine(m_pnt, dNormAngle360(m_dLastAngle)), kUndoHelpLine);
      vRunStep(EStep::kAsk);
      return;
  }
}

// ------------------------------------------------------------ parallel

CRHlPar::CRHlPar() : CRCmdHelpBase(ID_HELP_LINE_PARALLEL) { vRunStep(EStep::kAsk); }

// Return is taken only once a line has been picked, since before that there is no distance to
// confirm.
bool CRHlPar::bInUse(UINT nID) const {
  if (nID == ID_CMD_ESCAPE) return true;
  return nID == ID_CMD_RETURN && m_nStep > static_cast<short>(EStep::kLine);
}

// The direction square to the line, towards the given side: a line at 30 degrees gives 120 on its
// positive side and -60 on the other.
double CRHlPar::dAcrossFor(const CGPoint& side) const {
  return bIsOnPositiveSide(m_pntLine, m_dLineAngle, side) ? m_dLineAngle + 90.0 : m_dLineAngle - 90.0;
}

void CRHlPar::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vSetViewInput(new CRInpLine(IDS_HELP_PROMPT_LINE));
      vGoTo(EStep::kLine);
      return;
    case EStep::kLine: {
      const CRInputEvent& ev = LastEvent();
      // Only a picked line carries a line; anything else asks again.
      if (ev.eKind != EInputKind::kPick) {
        vRunStep(EStep::kAsk);
        return;
      }
      // The click itself tells the side, while the event's point and angle describe the picked
      // line, so the two are kept apart.
      m_pntSide = ev.pntClick;
      m_pntLine = CGPoint(ev.pnt.x, ev.pnt.y, 0);
      m_dLineAngle = ev.dAngle;
      m_dAcross = dAcrossFor(m_pntSide);
      vSetViewInput(new CRInpClick(IDS_HELP_PROMPT_DISTANCE, kKindLength, s_dLastDistance));
      // The step must change before the arrow is drawn, because vDrawSideArrow does nothing below
      // kDistance.
      vGoTo(EStep::kDistance);
      vDrawSideArrow();
      return;
    }
    case EStep::kDistance: {
      const CRInputEvent& ev = LastEvent();
      s_dLastDistance = ev.dValue;
      // This second XOR drawing erases the arrow. It has to come before m_pntSide and m_dAcross
      // change, or it would draw a new arrow elsewhere and leave the old one standing.
      vDrawSideArrow();
      // A click in place of a typed value also chooses the side anew; otherwise the side of the
      // pick holds.
      if (ev.bClicked) m_pntSide = ev.pnt;
      vCreateLine();
      vRunStep(EStep::kAsk);
      return;
    }
  }
}

void CRHlPar::vOnReturn() {
  if (eGetStep<EStep>() == EStep::kLine) return;
  vDo();
}

void CRHlPar::vOnEscape() {
  if (eGetStep<EStep>() == EStep::kLine) {
    vEnd();
    return;
  }
  // Erased while the step is still kDistance; after vRunStep the call would return at once and the
  // arrow would stay.
  if (eGetStep<EStep>() == EStep::kDistance) vDrawSideArrow();
  vRunStep(EStep::kAsk);
}

void CRHlPar::vTerminate() {
  // Ending the command from outside, in the middle of the distance step, must also erase the
  // arrow, which is possible only while a plan view is there.
  if (eGetStep<EStep>() == EStep::kDistance && pActivePlanView()) vDrawSideArrow();
  CRCmdHelpBase::vTerminate();
}

void CRHlPar::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  const CRPaintDCScope paint(pDC);
  // A repaint has wiped the arrow, so it is drawn again to keep the next XOR call an erasing one.
  vDrawSideArrow();
}

// With a line through (0, 0) at 0 degrees, a distance of 500 and the positive side, m_dAcross is
// 90 and the new line runs through (0, 500), again at 0 degrees.
void CRHlPar::vCreateLine() {
  m_dAcross = dAcrossFor(m_pntSide);
  CGPoint pnt;
  vPolarPnt(m_pntLine, s_dLastDistance, m_dAcross, pnt);
  pnt.z = 0;
  vFinish(new CRHelpLine(pnt, m_dLineAngle), kUndoHelpLine);
}

// One call shows the arrow and the next, with the same m_pntLine, m_dAcross and view, removes it.
// Its size is in device pixels, so it does not change with the zoom.
void CRHlPar::vDrawSideArrow() {
  if (m_nStep < static_cast<short>(EStep::kDistance)) return;
  bWithXorDC(pActivePlanView(), [&](CDC& dc, const FnToLogical& map) {
    const CPoint base = map(m_pntLine);
    // Device y runs down, the model's up.
    const double a = m_dAcross * M_PI / 180.0;
    const double ux = std::cos(a);
    const double uy = -std::sin(a);
    const CPoint tip(base.x + static_cast<int>(std::lround(kArrowShaft * ux)),
                     base.y + static_cast<int>(std::lround(kArrowShaft * uy)));
    dc.MoveTo(base);
    dc.LineTo(tip);
    // The shaft's point kArrowHeadBase from its base, seen from the tip and
    // turned about it either way, gives the far ends of the head's strokes.
    const double vx = -ux * (kArrowShaft - kArrowHeadBase);
    const double vy = -uy * (kArrowShaft - kArrowHeadBase);
    for (const double dTurn : {-kArrowHeadAngle, kArrowHeadAngle}) {
      const double t = dTurn * M_PI / 180.0;
      const double fx = vx * std::cos(t) - vy * std::sin(t);
      const double fy = vx * std::sin(t) + vy * std::cos(t);
      dc.MoveTo(tip);
      dc.LineTo(CPoint(tip.x + static_cast<int>(std::lround(fx)), tip.y + static_cast<int>(std::lround(fy))));
    }
  });
}

// ------------------------------------------------------------ through the middle

CRCmdHlCenter::CRCmdHlCenter() : CRCmdHelpBase(ID_HELP_LINE_CENTRE) { vRunStep(EStep::kAsk); }

void CRCmdHlCenter::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_HELP_PROMPT_FIRST);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      m_pntFirst = pntSnappedToDrawing(LastEvent().pnt);
      vStartFrom(m_pntFirst);
      vAskPoint(IDS_HELP_PROMPT_SECOND);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond: {
      // The second point is snapped to the drawing first and then aligned with regard to the first
      // point, so the result may differ from the point clicked.
      vOrthoSnap(pGetCommandDoc(), m_pntFirst, pntSnappedToDrawing(LastEvent().pnt), m_pntSecond);
      vSetActiveInsertPnt(m_pntSecond);
      vStopBand();
      // Two points in one place give no direction: the second is asked again.
      if (m_pntSecond.bSame2D(m_pntFirst)) {
        // The step stays kSecond, so the next point comes back here with the first one kept.
        vStartBand(m_pntFirst);
        vAskPoint(IDS_HELP_PROMPT_SECOND);
        return;
      }
      // From (0, 0) to (1000, 0) the middle is (500, 0) and the direction 0, which gives a help
      // line at 90 degrees: the perpendicular bisector of the two points.
      const CGPoint middle((m_pntFirst.x + m_pntSecond.x) / 2, (m_pntFirst.y + m_pntSecond.y) / 2, 0);
      vFinish(new CRHelpLine(middle, dNormAngle360(dGetDirection(m_pntFirst, m_pntSecond) + 90.0)), kUndoHelpLine);
      vRunStep(EStep::kAsk);
      return;
    }
  }
}

// ------------------------------------------------------------ space line

CRCmdSlPnt::CRCmdSlPnt() : CRCmdHelpBase(ID_SPACE_LINE) { vRunStep(EStep::kAsk); }

void CRCmdSlPnt::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_HELP_PROMPT_POINT);
      vGoTo(EStep::kPoint);
      return;
    case EStep::kPoint:
      m_pnt = LastEvent().pnt;
      vStartFrom(m_pnt);
      // The picked point's own height is offered as the default, and the answer replaces it, so
      // plan position and height can come from different sources.
      vSetViewInput(new CRInpClick(IDS_HELP_PROMPT_HEIGHT, kKindLength, m_pnt.z));
      vGoTo(EStep::kHeight);
      return;
    case EStep::kHeight:
      m_pnt.z = LastEvent().dValue;
      vSetViewInput(new CRInpAngle(IDS_HELP_PROMPT_SPACE_ANGLE, kKindAngle, m_dLastAngle, m_pnt));
      vGoTo(EStep::kAngle);
      return;
    case EStep::kAngle:
      m_dLastAngle = LastEvent().dValue;
      vSetViewInput(new CRInpClick(IDS_HELP_PROMPT_SPACE_SLOPE, kKindAngle, m_dLastSlope));
      vGoTo(EStep::kSlope);
      return;
    case EStep::kSlope:
      m_dLastSlope = LastEvent().dValue;
      vStopBand();
      // The line is built only at this last step, so ending the command earlier leaves neither an
      // object nor an undo step.
      vFinish(new CRSpaceLine(m_pnt, m_dLastAngle, m_dLastSlope), kUndoSpaceLine);
      vRunStep(EStep::kAsk);
      return;
  }
}

// ------------------------------------------------------------ the table

void vAddHelpLineCommands(CRCommandTable& table) {
  // The help-line commands start afresh when chosen while they run; the
  // space line goes on.
  table.vAdd(
      ID_HELP_LINE_POINT,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, true, []() { return new CRHlPnt; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_HELP_LINE_PARALLEL,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, true, []() { return new CRHlPar; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_HELP_LINE_CENTRE,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, true, []() { return new CRCmdHlCenter; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_SPACE_LINE,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, false, []() { return new CRCmdSlPnt; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
}
