/*
 * Leads the user through corner, width, length and direction, and turns the answers into one new
 * opening. vDo is a step machine that runs again for each finished input: even steps put the
 * question and start the band, odd steps read LastEvent and fall through to the next question.
 * While a rectangle is being entered, vDrawBand fills the values still open from the cursor.
 * bCreate takes an undo step, builds the opening, has it confirmed and only then adds it. Undo is
 * locked from the corner until the opening is added or given up, so every way out of the command
 * has to allow it again.
 */
#include "building/cmd_opening.h"

#include <cmath>
#include <vector>

#include "building/shown_items.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "walls/opening.h"

IMPLEMENT_DYNAMIC(CRCmdOpening, CRCommand)

int CRCmdOpening::s_bEditNewOpening = 1;

namespace {

// New floor openings put their loads at this corner.
constexpr int kFirstLoadCorner = 1;

}  // namespace

// The angle is in degrees, as the + 90 for the cross direction shows. The first corner is repeated
// at the end so that a polyline through the points closes. For p0 (0,0), w 1200, l 800 and a 0 the
// points are (0,0), (1200,0), (1200,800), (0,800), (0,0).
std::vector<CGPoint> OpeningRectangle(const CGPoint& p0, double w, double l, double a) {
  CGPoint p1;
  CGPoint p2;
  CGPoint p3;
  vPolarPnt(p0, w, a, p1);
  vPolarPnt(p1, l, a + 90, p2);
  vPolarPnt(p0, l, a + 90, p3);
  return {p0, p1, p2, p3, p0};
}

CRCmdOpening::CRCmdOpening(UINT nID) {
  // The toggle points at the static, so the choice outlives this command object and holds for both
  // kinds of opening.
  m_pToggle = &s_bEditNewOpening;
  CVogDoc* pDoc = pGetCommandDoc();
  // The openings must be visible while one is placed.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get(); pFrames && pDoc) bShowActiveItem(*pFrames, SHOW_OPENINGS);
  vBegin(nID, false);
}

// Stepping back is offered from kAskWidth on; before that no corner has been given that could be
// taken back.
bool CRCmdOpening::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_nStep >= static_cast<short>(EStep::kAskWidth);
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_TOGGLE || nID == ID_CMD_RETURN;
}

// The result is signed. With the corner at x 1000, a click snapped to x 2200 gives 1200, and one
// snapped to x 400 gives -600.
double dSnappedSize(const CGPoint& pntClicked, const CGPoint& pntCorner, bool bAlongX) {
  const CGPoint pnt = pntSnappedToDrawing(pntClicked);
  return bAlongX ? pnt.x - pntCorner.x : pnt.y - pntCorner.y;
}

double CRCmdOpening::dClickedSize(bool bAlongX) const { return dSnappedSize(LastEvent().pnt, m_pntCorner, bAlongX); }

void CRCmdOpening::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kRestart:
      vAskPoint(IDS_OPENING_PROMPT_CORNER);
      vSetUndoAllowed(true);
      vGoTo(EStep::kCorner);
      return;
    case EStep::kCorner:
      m_pntCorner = LastEvent().pnt;
      vPutActiveInsertPnt(m_pntCorner);
      vSetUndoAllowed(false);
      // The width is asked in the same call that took the corner. The separate kAskWidth label
      // lets vStepBack repeat the question without reading a corner from an event that holds none.
      [[fallthrough]];
    case EStep::kAskWidth:
      // The value handed over is 1200 at first and later the width last entered, since m_dWidth is
      // not reset between openings.
      vAskInput<CRInpClick>(IDS_OPENING_PROMPT_WIDTH, kKindLength, m_dWidth);
      vGoTo(EStep::kWidth);
      vStartBand(m_pntCorner);
      return;
    case EStep::kWidth:
      vStopBand();
      // A click is measured along the drawing's x axis, not along the opening's direction: the
      // angle is asked last, so the rectangle is still unrotated here.
      m_dWidth = LastEvent().bClicked ? dClickedSize(true) : LastEvent().dValue;
      [[fallthrough]];
    case EStep::kAskLength:
      vAskInput<CRInpClick>(IDS_OPENING_PROMPT_LENGTH, kKindLength, m_dLength);
      vGoTo(EStep::kLength);
      vStartBand(m_pntCorner);
      return;
    case EStep::kLength:
      vStopBand();
      m_dLength = LastEvent().bClicked ? dClickedSize(false) : LastEvent().dValue;
      [[fallthrough]];
    case EStep::kAskAngle:
      vAskInput<CRInpAngle>(IDS_OPENING_PROMPT_ANGLE, kKindAngle, 0, m_pntCorner);
      vGoTo(EStep::kAngle);
      vStartBand(m_pntCorner);
      return;
    case EStep::kAngle:
      vStopBand();
      m_dAngle = LastEvent().dValue;
      // The result is not needed: after a discarded opening the command starts over just as after
      // a placed one.
      bCreate();
      // The next opening starts at once.
      vRunStep(EStep::kRestart);
      return;
  }
}

bool CRCmdOpening::bCreate() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return false;
  // The undo step is taken before anything changes, so each failing exit below has to drop it
  // again.
  vAddUndo();
  CROpening* pOpening = nullptr;
  if (m_nID == ID_CMD_OPENING)
    pOpening = new CROpening(pDoc, m_pntCorner, m_dAngle);
  else if (m_nID == ID_CMD_FLOOR_OPENING)
    pOpening = new CRFloorOpening(pDoc, m_pntCorner, m_dAngle);
  // An id of neither kind leaves the pointer null.
  if (!pOpening) {
    pDoc->vDropUndo();
    return false;
  }
  pOpening->vSetWidth(m_dWidth);
  pOpening->vSetLength(m_dLength);
  // The constructor got only the corner and the direction, so the outline has to wait until both
  // sizes are set.
  pOpening->vBuildOutline();
  if (auto* pFloor = dynamic_cast<CRFloorOpening*>(pOpening)) pFloor->vSetLoadCorner(kFirstLoadCorner);
  {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    vGetDocFrameSettings(*pDoc, &pShowMode, &pLayer);
    if (pLayer) pOpening->vSetLayer(*pLayer);
  }
  // The dialog works on an opening that is not yet in the project, which is why refusing it needs
  // no more than a delete.
  if (!bConfirm(*pOpening)) {
    // Nothing was added: the project is as it was, and no undo step is left.
    delete pOpening;
    pDoc->vDropUndo();
    vSetUndoAllowed(true);
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
    return false;
  }
  // From here on the opening is in the project and this method no longer deletes it.
  pOpening->vAdd(pDoc);
  pDoc->vRecalc(kRecalcLoads);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  pDoc->vUpdateExtents();
  pDoc->vSetChanged();
  vSetUndoAllowed(true);
  return true;
}

bool CRCmdOpening::bConfirm(CROpening& opening) { return bConfirmNewOpening(opening); }

// With the option off no dialog appears and the answer is yes. Otherwise a zero result from the
// dialog means refusal.
bool bConfirmNewOpening(CROpening& opening) {
  if (!CRCmdOpening::s_bEditNewOpening) return true;
  // The truss sheet of the infill section at the opening follows once the
  // infill sections can be found by their side trusses.
  return opening.nProperties(nullptr) != 0;
}

// Values already entered are fixed and the rest follow the cursor: both sizes at kWidth, the
// length alone at kLength, the direction alone at kAngle. The first two steps draw at angle 0,
// matching how a clicked size is measured.
void CRCmdOpening::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  const CGPoint& c = m_pntCur;
  switch (eGetStep<EStep>()) {
    case EStep::kWidth:
      vDrawXorPolyline(OpeningRectangle(m_pntCorner, c.x - m_pntCorner.x, c.y - m_pntCorner.y, 0));
      return;
    case EStep::kLength:
      vDrawXorPolyline(OpeningRectangle(m_pntCorner, m_dWidth, c.y - m_pntCorner.y, 0));
      return;
    case EStep::kAngle:
      vDrawXorPolyline(OpeningRectangle(m_pntCorner, m_dWidth, m_dLength, dGetDirection(m_pntCorner, c)));
      return;
    default:
      return;
  }
}

// Once the direction is asked, the readout shows the angle from the corner to the cursor instead
// of coordinates.
CString CRCmdOpening::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  if (m_nStep >= static_cast<short>(EStep::kAngle))
    return CString::Formatted("%6.1f\xC2\xB0", dGetDirection(m_pntCorner, pnt));
  return CRCommand::sGetCoordText(pnt, bThree);
}

// Escape ends the command only while the corner is awaited. Later it gives up the current
// rectangle and asks for a new corner.
void CRCmdOpening::vOnEscape() {
  if (eGetStep<EStep>() == EStep::kCorner) {
    vEnd();
    return;
  }
  vStopBand();
  vSetUndoAllowed(true);
  vGoToQueued(EStep::kRestart);
}

// Goes back to the question before the current one: from kLength to kAskWidth, from kAngle to
// kAskLength, and from kWidth to kRestart, which asks the corner again. The values entered so far
// stay as the proposals.
void CRCmdOpening::vStepBack() {
  const EStep e = eGetStep<EStep>();
  if (e == EStep::kCorner) return;
  vStopBand();
  if (e == EStep::kAskLength || e == EStep::kLength)
    vGoTo(EStep::kAskWidth);
  else if (e == EStep::kAskAngle || e == EStep::kAngle)
    vGoTo(EStep::kAskLength);
  else
    vGoTo(EStep::kRestart);
  vPostNextStep();
}

// The command may end between the corner and bCreate, while undo is locked. The document is
// checked first because there may be none at this point.
void CRCmdOpening::vTerminate() {
  vStopBand();
  if (pGetCommandDoc()) vSetUndoAllowed(true);
}

// Both ids start the same class; bCreate picks the kind of opening from m_nID.
void vAddOpeningCommand(CRCommandTable& table) {
  for (UINT nID : {static_cast<UINT>(ID_CMD_OPENING), static_cast<UINT>(ID_CMD_FLOOR_OPENING)})
    vAddPlanCommand<CRCmdOpening>(table, nID);
}
