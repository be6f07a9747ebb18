/*
 * Draws arcs in the plan from two end points and a radius that is either clicked or typed. vDo
 * runs from the first point to the second to the radius, then starts over for the next arc.
 * dGetArcRadius does the geometry for the click, the rubber band and the coordinate text, so all
 * three agree. Two results travel together: a negative radius marks the flipped arc, and bExchange
 * tells the caller to swap the end points.
 */
#include "commands/cmd_arc.h"

#include <cmath>
#include <memory>

#include "annotation/arc.h"
#include "commands/cmd_line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "geometry/circle.h"
#include "geometry/plane.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdArc, CRCommand)

int CRCmdArc::s_bArcDialog = 1;

namespace {

// The quarter-circle snap points, recorded without an object.
constexpr short kKindSnap = 26;
// A default radius this close to 0 is none.
constexpr double kNoRadius = 0.0005;
// The rubber-band drawing mode.
constexpr short kModeBand = 3;

// Null without an active plan view, without an input, or while another kind of input runs; callers
// then take the radius as clicked and not flipped.
CRInp2pRadius* pRadiusInput() {
  CVogView* pView = pActivePlanView();
  if (!pView) return nullptr;
  CRInput* pInput = pPlanLink()->pGetInput(pView);
  return pInput ? dynamic_cast<CRInp2pRadius*>(pInput->pGetInput()) : nullptr;
}

}  // namespace

double dGetTwoPointRadius(const CGPoint& first, const CGPoint& second, const CGPoint& cursor, bool& bExchange,
                          double& dEntered) {
  const CRInp2pRadius* pInput = pRadiusInput();
  const bool bFlip = pInput && pInput->m_bFlip;
  bExchange = false;
  if (!pInput || pInput->m_bByClick) {
    dEntered = dGetArcRadius(first, second, cursor, bFlip, bExchange);
    return dEntered;
  }
  // The sign of a typed value means exchange, not flip: -3000 without flip sets bExchange and
  // returns 3000, while dEntered keeps -3000 as the next default.
  dEntered = pInput->dGetValue();
  bExchange = dEntered < 0;
  return bFlip ? -std::fabs(dEntered) : std::fabs(dEntered);
}

double dGetArcRadius(const CGPoint& first, const CGPoint& second, const CGPoint& cursor, bool bFlip, bool& bExchange) {
  const CGPoint m((first.x + second.x) / 2, (first.y + second.y) / 2, first.z);
  // Half the chord is the smallest radius that can reach both points, so it serves as the limit
  // and the fallback below.
  const double h = first.dDist2D(second) / 2;
  const double dir = dGetDirection(first, second);
  CGPoint onBisector;
  vPolarPntZ(m, 100.0, dir + 90.0, onBisector);
  // Only the cursor's distance from the chord counts: its foot on the perpendicular bisector
  // becomes the arc's third point.
  CGPoint s;
  bPerpFoot(m, onBisector, cursor, s);
  const double dS = m.dDist2D(s);
  CGPoint turned;
  // Turning the chord level lets a plain y comparison tell the cursor's side. On the chord itself
  // the points are exchanged too.
  vRotateAbout(first, s, -dir, turned);
  bExchange = !(turned.y > first.y);
  CGPoint centre;
  double r = h;
  const bool bThrough = bCircle3Pnt(first, s, second, centre, r);
  // Chord (0,0) to (2000,0), cursor at (1000,500): h = 1000, dS = 500, and the circle through the
  // three points has r = 1250. Unflipped this gives 1250; flipped it gives -1000, because dS is
  // below h. At (1000,2000) the answers are 1000 and -1250. A cursor on the chord gives no circle,
  // hence h.
  if (!bFlip) return dS <= h && bThrough ? r : h;
  return dS >= h && bThrough ? -r : -h;
}

CRCmdArc::CRCmdArc() { vBeginDrawing(ID_DRAW_ARC, SHOW_DRAWING_OBJECTS, &s_bArcDialog); }

bool bTwoPointRadiusFlipped() {
  const CRInp2pRadius* p = pRadiusInput();
  return p && p->m_bFlip;
}

bool CRCmdArc::bFlipped() const { return bTwoPointRadiusFlipped(); }

void CRCmdArc::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstPointOfObject(m_pntLast);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      vTakeFirstPointOfObject(m_pntFirst);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond:
      m_pntSecond = LastEvent().pnt;
      // A second point on the first has no direction or chord; the step stays, so another point
      // can be given.
      if (m_pntSecond.bSame2D(m_pntFirst)) return;
      vSetActiveInsertPnt(m_pntSecond);
      vAddSnapPoints();
      vStopBand();
      // Without an earlier radius the quarter circle's is offered: chord 2000 gives about 1414.2.
      if (std::fabs(m_dDefRadius) < kNoRadius) m_dDefRadius = m_pntFirst.dDist2D(m_pntSecond) / std::sqrt(2.0);
      vAskInput<CRInp2pRadius>(IDS_ARC_PROMPT_RADIUS, m_dDefRadius, true);
      vGoTo(EStep::kRadius);
      vStartBand(m_pntFirst);
      return;
    case EStep::kRadius: {
      // The band is removed before the swap below, while the points it was drawn from are
      // unchanged.
      vStopBand();
      bool bExchange = false;
      m_dRadius = dGetTwoPointRadius(m_pntFirst, m_pntSecond, m_pntCur, bExchange, m_dDefRadius);
      if (bExchange) std::swap(m_pntFirst, m_pntSecond);
      vCreateArc();
      vRunStep(EStep::kAsk);
      return;
    }
  }
}

void CRCmdArc::vAddSnapPoints() {
  CRPntBuffer* b = pActivePntBuffer();
  if (!b) return;
  // For a chord from (0,0) to (2000,0), d is 1414.2. The first step reaches the quarter circle's
  // centre (1000,-1000), the second its top (1000,414.2); the other pair mirrors this below the
  // chord. Snapping there makes dGetArcRadius return d when not flipped.
  const double d = m_pntFirst.dDist2D(m_pntSecond) / std::sqrt(2.0);
  const double a = dGetDirection(m_pntFirst, m_pntSecond);
  CGPoint p;
  vPolarPntZ(m_pntFirst, d, a - 45.0, p);
  vPolarPntZ(p, d, a + 90.0, p);
  b->vAddSeg(kKindSnap, nullptr, p, p);
  vPolarPntZ(m_pntFirst, d, a + 45.0, p);
  vPolarPntZ(p, d, a - 90.0, p);
  b->vAddSeg(kKindSnap, nullptr, p, p);
}

void CRCmdArc::vCreateArc() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  auto pArc = std::make_unique<CRArc>(m_pntFirst, m_pntSecond, m_dRadius);
  pArc->vSetDoc(pDoc);  // its dialog offers this project's line types
  // Asked before the undo step is opened, so cancelling leaves neither an arc nor an empty undo
  // step, and m_pntLast stays as it was.
  if (s_bArcDialog && pArc->nProperties(nullptr) != IDOK) return;
  vAddUndo();
  pArc->vSetLayer(nActiveLayer());
  pDoc->vAddToDrawList(pArc.release(), 2);
  m_pntLast = m_pntSecond;
  vShowAddedObjects(pDoc);
}

void CRCmdArc::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || m_pntFix.bSame2D(m_pntCur)) return;
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  if (eGetStep<EStep>() != EStep::kRadius) {
    vDrawXorLine(m_pntFix, m_pntCur);
    return;
  }
  bool bExchange = false;
  const double r = dGetArcRadius(m_pntFirst, m_pntSecond, m_pntCur, bFlipped(), bExchange);
  CRArc arc(bExchange ? m_pntSecond : m_pntFirst, bExchange ? m_pntFirst : m_pntSecond, r);
  pPlanLink()->vWithEraseDC(pView, [&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    // The preview draws through a copy of the view without a point buffer, so the passing arc
    // leaves no snap points behind.
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, DRAWOUT_SCREEN, nullptr);
    arc.vDraw(&dc, &ctx, kModeBand, 0);
  });
}

void CRCmdArc::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  // The repaint cleared the point buffer: the snap points go in again.
  if (eGetStep<EStep>() == EStep::kRadius) vAddSnapPoints();
}

CString CRCmdArc::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  if (eGetStep<EStep>() != EStep::kRadius) return CRCommand::sGetCoordText(pnt, bThree);
  bool bExchange = false;
  const bool bFlip = bFlipped();
  double r = dGetArcRadius(m_pntFirst, m_pntSecond, m_pntCur, bFlip, bExchange);
  // The flip's minus is taken out again, so the sign shown means exchange, as in a typed value:
  // 1250 on the exchanged side reads -1250.00, flipped or not.
  if (bExchange) r = -r;
  if (bFlip) r = -r;
  return CString::Formatted("%.2f", r);
}

// Escape after the first point gives up the current arc and asks for a new one; before that it
// ends the command.
void CRCmdArc::vOnEscape() {
  switch (eGetStep<EStep>()) {
    case EStep::kSecond:
      vStopBand();
      vSetActiveInsertPnt(m_pntLast);
      break;
    case EStep::kRadius:
      vStopBand();
      break;
    default:
      vEnd();
      return;
  }
  vRunStep(EStep::kAsk);
}

void CRCmdArc::vTerminate() { vDropObject(); }

void vAddArcCommand(CRCommandTable& table) {
  table.vAdd(
      ID_DRAW_ARC,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, false, []() { return new CRCmdArc; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
}
