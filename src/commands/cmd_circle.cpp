#include "commands/cmd_circle.h"

#include <cmath>
#include <memory>

#include "annotation/arc.h"
#include "annotation/help_geometry.h"
#include "commands/cmd_arc.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/vogdoc.h"
#include "geometry/circle.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdHelpCircle, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdCircle, CRCmdHelpCircle)
IMPLEMENT_DYNAMIC(CRCmdHelpCircle2Pnt, CRCommand)  // the shared base has no record of its own
IMPLEMENT_DYNAMIC(CRCmdHelpCircle3Pnt, CRCommand)

int CRCmdCircle::s_bCircleDialog = 1;
short CRCmdCircle::s_nLineType = 0;
short CRCmdCircle::s_nThickness = 1;

namespace {

constexpr short kKindRadius = 8;

// A full circle as a polygon fine enough for the screen, in XOR.
void vDrawXorCircle(const CGPoint& centre, double r) {
  constexpr int kSides = 72;
  std::vector<CGPoint> ring;
  for (int i = 0; i <= kSides; ++i) {
    const double a = 2 * M_PI * i / kSides;
    ring.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0);
  }
  vDrawXorPolyline(ring);
}

// The centre of the circle of the radius through both points, or their
// midpoint when the radius is below half their distance.
CGPoint pntTwoPointCentre(const CGPoint& a, const CGPoint& b, double r) {
  CGPoint c;
  if (bArcCentre(a, b, r, c)) return CGPoint(c.x, c.y, 0);
  return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
}

// A help circle on the view's current layer; the caller has recorded the undo step.
void vPlaceHelpCircle(CVogDoc& doc, const CGPoint& centre, double dRadius) {
  auto* pCircle = new CRHelpCircle(centre, dRadius);
  pCircle->vSetLayer(nActiveLayer());
  pCircle->vAdd(&doc);
  doc.vSetChanged();
  vRefreshDocViews(&doc);
}

}  // namespace

CRCmdHelpCircle::CRCmdHelpCircle(UINT nID) { vBegin(nID, true); }

void CRCmdHelpCircle::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskPoint(IDS_CIRCLE_PROMPT_CENTRE);
      vGoTo(EStep::kCentre);
      return;
    case EStep::kCentre:
      m_pntCentre = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntCentre);
      vAskInput<CRInpRadius>(IDS_CIRCLE_PROMPT_RADIUS, kKindRadius, m_dRadius, m_pntCentre);
      vStartBand(m_pntCentre);
      vGoTo(EStep::kRadius);
      return;
    case EStep::kRadius: {
      const CRInputEvent& ev = LastEvent();
      if (ev.eKind == EInputKind::kValue) m_dRadius = std::fabs(ev.dValue);
      vStopBand();
      if (m_dRadius > 0) vCreateCircle();
      vRunStep(EStep::kAsk);
      return;
    }
  }
}

void CRCmdHelpCircle::vCreateCircle() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  vAddUndo();
  vPlaceHelpCircle(*pDoc, m_pntCentre, m_dRadius);
}

void CRCmdHelpCircle::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  // The circle and its radius.
  vDrawXorCircle(m_pntFix, m_pntFix.dDist2D(m_pntCur));
  vDrawXorLine(m_pntFix, m_pntCur);
}

void CRCmdHelpCircle::vTerminate() {
  vStopBand();
  m_nStep = 0;
}

CRCmdCircle::CRCmdCircle(UINT nID) : CRCmdHelpCircle(nID) { m_pToggle = &s_bCircleDialog; }

void CRCmdCircle::vCreateCircle() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  auto pCircle = std::make_unique<CRCircle>(m_pntCentre, m_dRadius);
  pCircle->vSetDoc(pDoc);  // its dialog offers this project's line types
  pCircle->m_nLineType = s_nLineType;
  pCircle->m_nThickness = s_nThickness;
  if (s_bCircleDialog && pCircle->nProperties(nullptr) != IDOK) return;
  vAddUndo();
  pCircle->vSetLayer(nActiveLayer());
  s_nLineType = pCircle->m_nLineType;
  s_nThickness = pCircle->m_nThickness;
  pCircle.release()->vAdd(pDoc);
  vShowAddedObjects(pDoc);
}

CRCmdHelpCircle2Pnt::CRCmdHelpCircle2Pnt(UINT nID) { vBegin(nID, true); }

void CRCmdHelpCircle2Pnt::vDo() {
  const CGPoint pnt = LastEvent().pnt;
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstCirclePoint();
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      vTakeFirstCirclePoint();
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond:
      // A second point on the first gives no circle: it is asked again.
      if (pnt.bSame2D(m_pntFirst)) return;
      m_pntSecond = pnt;
      vSetActiveInsertPnt(pnt);
      vStopBand();
      vAskInput<CRInp2pRadius>(IDS_CIRCLE_PROMPT_RADIUS, m_dRadius, true);
      vGoTo(EStep::kRadius);
      vStartBand(m_pntFirst);
      return;
    case EStep::kRadius: {
      vStopBand();
      bool bExchange = false;
      double dEntered = 0;
      m_dRadius = dGetTwoPointRadius(m_pntFirst, m_pntSecond, m_pntCur, bExchange, dEntered);
      if (bExchange) std::swap(m_pntFirst, m_pntSecond);
      CVogDoc* pDoc = pGetCommandDoc();
      if (pDoc && std::fabs(m_dRadius) > 0) {
        vAddUndo();
        vPlaceHelpCircle(*pDoc, pntTwoPointCentre(m_pntFirst, m_pntSecond, m_dRadius), std::fabs(m_dRadius));
      }
      vRunStep(EStep::kAsk);
      return;
    }
  }
}

void CRCmdHelpCircleByPoints::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  if (bAsksCircle())
    vDrawCircleBand();
  else
    CRCommand::vDrawBand();
}

void CRCmdHelpCircle2Pnt::vDrawCircleBand() {
  bool bExchange = false;
  const double r = dGetArcRadius(m_pntFirst, m_pntSecond, m_pntCur, bTwoPointRadiusFlipped(), bExchange);
  const CGPoint& a = bExchange ? m_pntSecond : m_pntFirst;
  const CGPoint& b = bExchange ? m_pntFirst : m_pntSecond;
  if (std::fabs(r) > 0) vDrawXorCircle(pntTwoPointCentre(a, b, r), std::fabs(r));
}

void CRCmdHelpCircleByPoints::vTerminate() { vDropObject(); }

void CRCmdHelpCircleByPoints::vAskFirstCirclePoint() {
  vAskPoint(IDS_CIRCLE_PROMPT_CENTRE);
  vSetUndoAllowed(true);
}

void CRCmdHelpCircleByPoints::vTakeFirstCirclePoint() {
  m_pntFirst = LastEvent().pnt;
  vSetActiveInsertPnt(m_pntFirst);
  vAskPoint(IDS_CIRCLE_PROMPT_CENTRE);
  vSetUndoAllowed(false);
  vStartBand(m_pntFirst);
}

CRCmdHelpCircle3Pnt::CRCmdHelpCircle3Pnt(UINT nID) { vBegin(nID, true); }

void CRCmdHelpCircle3Pnt::vDo() {
  const CGPoint pnt = LastEvent().pnt;
  const auto ask = [&]() { vAskPoint(IDS_CIRCLE_PROMPT_CENTRE); };
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstCirclePoint();
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      vTakeFirstCirclePoint();
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond:
      m_pntSecond = pnt;
      vSetActiveInsertPnt(pnt);
      vStopBand();
      ask();
      vGoTo(EStep::kThird);
      vStartBand(m_pntSecond);
      return;
    case EStep::kThird: {
      m_pntThird = pnt;
      vSetActiveInsertPnt(pnt);
      vStopBand();
      CGPoint centre;
      double r = 0;
      CVogDoc* pDoc = pGetCommandDoc();
      // Three points on one line have no circle: nothing is made.
      if (pDoc && bCircle3Pnt(m_pntFirst, m_pntSecond, m_pntThird, centre, r) && r > 0) {
        vAddUndo();
        vPlaceHelpCircle(*pDoc, CGPoint(centre.x, centre.y, 0), r);
      }
      vRunStep(EStep::kAsk);
      return;
    }
  }
}

void CRCmdHelpCircle3Pnt::vDrawCircleBand() {
  CGPoint centre;
  double r = 0;
  if (bCircle3Pnt(m_pntFirst, m_pntSecond, m_pntCur, centre, r)) vDrawXorCircle(centre, r);
}

void vAddCircleCommands(CRCommandTable& table) {
  vAddPlanCommand<CRCmdHelpCircle>(table, ID_HELP_CIRCLE);
  vAddPlanCommand<CRCmdCircle>(table, ID_DRAW_CIRCLE);
  vAddPlanCommand<CRCmdHelpCircle2Pnt>(table, ID_HELP_CIRCLE_2PNT);
  vAddPlanCommand<CRCmdHelpCircle3Pnt>(table, ID_HELP_CIRCLE_3PNT);
}
