#include "commands/cmd_circle.h"

#include <cmath>
#include <memory>

#include "annotation/arc.h"
#include "annotation/help_geometry.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/vogdoc.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdHelpCircle, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdCircle, CRCmdHelpCircle)

int CRCmdCircle::s_bCircleDialog = 1;
short CRCmdCircle::s_nLineType = 0;
short CRCmdCircle::s_nThickness = 1;

namespace {

constexpr short kKindRadius = 8;

int nCurrentLayer() {
  int nLayer = 0;
  if (CVogView* pView = pActivePlanView())
    TRService<CRPlanLink>::Get()->vWithClientDC(pView, [&](CDC&, const CRDrawView& v) { nLayer = v.m_nFrameLayer; });
  return nLayer;
}

}  // namespace

CRCmdHelpCircle::CRCmdHelpCircle(UINT nID) {
  m_nID = nID;
  m_bBand = 0;
  vShowTitle(nID);
  vEnableMarker();
  vGoTo(EStep::kAsk);
  vDo();
}

void CRCmdHelpCircle::vDo() {
  CVogView* pView = pActivePlanView();
  CRPlanLink* pLink = TRService<CRPlanLink>::Get();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      if (pView) pLink->vSetInput(pView, new CRInpPnt(IDS_CIRCLE_PROMPT_CENTRE, kKindLength), true);
      vGoTo(EStep::kCentre);
      return;
    case EStep::kCentre:
      m_pntCentre = LastEvent().pnt;
      if (pView) {
        vSetInsertPnt(pView, m_pntCentre);
        pLink->vSetInput(pView, new CRInpRadius(IDS_CIRCLE_PROMPT_RADIUS, kKindRadius, m_dRadius, m_pntCentre), true);
      }
      vStartBand(m_pntCentre);
      vGoTo(EStep::kRadius);
      return;
    case EStep::kRadius: {
      const CRInputEvent& ev = LastEvent();
      if (ev.eKind == EInputKind::kValue) m_dRadius = std::fabs(ev.dValue);
      vStopBand();
      if (m_dRadius > 0) vCreateCircle();
      vGoTo(EStep::kAsk);
      vDo();
      return;
    }
  }
}

void CRCmdHelpCircle::vCreateCircle() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  vAddUndo();
  auto* pCircle = new CRHelpCircle(m_pntCentre, m_dRadius);
  pCircle->vSetLayer(nCurrentLayer());
  pCircle->vAdd(pDoc);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}

void CRCmdHelpCircle::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  const double r = m_pntFix.dDist2D(m_pntCur);
  // The circle as a polygon fine enough for the screen, and the radius.
  constexpr int kSides = 72;
  std::vector<CGPoint> ring;
  for (int i = 0; i <= kSides; ++i) {
    const double a = 2 * M_PI * i / kSides;
    ring.emplace_back(m_pntFix.x + r * std::cos(a), m_pntFix.y + r * std::sin(a), 0);
  }
  vDrawXorPolyline(ring);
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
  pCircle->m_nLineType = s_nLineType;
  pCircle->m_nThickness = s_nThickness;
  if (s_bCircleDialog && pCircle->nProperties(nullptr) != IDOK) return;
  vAddUndo();
  pCircle->vSetLayer(nCurrentLayer());
  s_nLineType = pCircle->m_nLineType;
  s_nThickness = pCircle->m_nThickness;
  pCircle.release()->vAdd(pDoc);
  vRefreshDocViews(pDoc);
  pDoc->vUpdateExtents();
  pDoc->vSetChanged();
}

void vAddCircleCommands(CRCommandTable& table) {
  table.vAdd(
      ID_HELP_CIRCLE,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, [&ev]() { return new CRCmdHelpCircle(ev.nID); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_DRAW_CIRCLE,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, [&ev]() { return new CRCmdCircle(ev.nID); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
