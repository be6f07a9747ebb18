/*
 * Lets the user pick a truss macro in a dialog, fix a support line in the plan and click the side
 * the floor lies on, then builds the floor's trusses there. vDo is a state machine over the
 * current step: dialog, then either a wall or two points, then the side point, which builds and
 * ends the command. The support line comes from m_pWall when it is set, otherwise from the two
 * stored points. Before building, lnSupport moves the line's ends to the corners of walls that
 * meet it.
 */
#include "building/cmd_floor_macro.h"

#include <algorithm>
#include <cmath>

#include "building/cmd_wall.h"
#include "building/shown_items.h"
#include "building/truss_macro_run.h"
#include "commands/build_tools.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "geometry/plane.h"
#include "model/display_items.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "util/log.h"
#include "walls/floor_area.h"
#include "walls/truss_macro_bas.h"
#include "walls/wall.h"
#include "widgets/status_bar.h"

IMPLEMENT_DYNAMIC(CRCmdFloorMacro, CRCommand)

namespace {

// The plain click of the wall pick.
constexpr UINT kFloorMacroClick = 2;
// The project's settings for the ends of the support line: 2 and 4 take the nearest wall corner.
constexpr int kFloorMacroStartEnd = 243;
constexpr int kFloorMacroEndEnd = 244;
constexpr double kFloorMacroSame = 0.5;
constexpr double kFloorMacroParallel = 0.005;

// Compares each axis separately, so the tolerance is a square: points 0.4 apart in both x and y
// match, points 0.6 apart in x alone do not.
bool bFloorMacroAt(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= kFloorMacroSame && std::fabs(a.y - b.y) <= kFloorMacroSame;
}

}  // namespace

bool bSameAsCorner(const CGPoint& pnt, const CGPoint corners[4]) {
  for (int i = 0; i < 4; ++i)
    if (bFloorMacroAt(pnt, corners[i])) return true;
  return false;
}

// On a tie the first point wins, so the order of the arguments matters for equal distances.
CGPoint pntNearerEnd(const CGPoint& a, const CGPoint& b, const CGPoint& ref) {
  return a.dDist2D(ref) <= b.dDist2D(ref) ? a : b;
}

CRCmdFloorMacro::CRCmdFloorMacro(UINT nID) {
  vWriteLog(0, "CRCmdFloorMacro::CRCmdFloorMacro");
  m_nID = nID;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) {
    bShowActiveItem(*pFrames, SHOW_TRUSSES);
    if (CVogDoc* p = pGetCommandDoc()) pFrames->vUpdateAllViews(*p);
  }
  vShowTitle(nID);
  vRunStep(EStep::kDialog);
}

CRCmdFloorMacro::~CRCmdFloorMacro() = default;

UINT CRCmdFloorMacro::nGetMessageID(UINT nID) const { return nID == ID_CMD_FUNCTION ? IDS_MACRO_FUNCTION_BUTTON : nID; }

void CRCmdFloorMacro::vEnterWall() {
  vAskDecorated<CRInpFunctionDecorator, CRInpPoint>(IDS_FLOOR_MACRO_PROMPT_WALL, kFloorMacroClick);
  vGoTo(EStep::kWall);
}

void CRCmdFloorMacro::vEnterFirst() {
  vAskPoint(IDS_FLOOR_MACRO_PROMPT_FIRST);
  vGoTo(EStep::kFirst);
}

void CRCmdFloorMacro::vEnterSide() {
  vAskPoint(IDS_FLOOR_MACRO_PROMPT_SIDE);
  vGoTo(EStep::kSide);
}

void CRCmdFloorMacro::vDo() {
  vWriteLog(0, "CRCmdFloorMacro::vDo");
  CVogDoc* pDoc = pGetCommandDoc();
  CVogView* pView = pActivePlanView();
  const CGPoint pnt = LastEvent().pnt;
  switch (eGetStep<EStep>()) {
    case EStep::kDialog: {
      // Held locally until OK, so a cancelled dialog leaves m_pMacro untouched; cancelling ends
      // the command.
      std::unique_ptr<CRTrussMacroBas> pChosen;
      if (nRunTrussMacroDialog(pDoc, 3, pChosen) != IDOK || !pChosen) {
        vEnd();
        return;
      }
      m_pMacro = std::move(pChosen);
      if (pDoc) pDoc->vSetChanged();
      vEnterWall();
      return;
    }
    case EStep::kWall:
      // A click that finds no wall leaves the step as it is, so the user can simply click again. A
      // hit skips both point steps.
      m_pWall = pFindWallAt(pnt);
      if (m_pWall) vEnterSide();
      return;
    case EStep::kFirst:
      m_pntLineStart = pnt;
      if (pView && pPlanLink()) {
        // The second point's input also takes a length, so the first point is set as the insertion
        // point and the rubber band starts from it.
        pPlanLink()->vSetInput(pView, new CRInpPnt(IDS_FLOOR_MACRO_PROMPT_SECOND, kKindLength), true);
        pPlanLink()->InsertPnt(pView) = pnt;
      }
      vStartBand(pnt);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond:
      m_pntLineEnd = pnt;
      vPutActiveInsertPnt(pnt);
      vStopBand();
      vEnterSide();
      return;
    case EStep::kSide:
      if (pDoc) vCreateFloor(*pDoc, pnt);
      vEnd();
      return;
  }
}

// m_pWall is a plain pointer that the side step still uses, so the picked wall must not be deleted
// while the command holds it.
bool CRCmdFloorMacro::bMayDelete(CRObject* pObj) { return pObj != m_pWall; }

// The wall pointer is not kept across a reload; only the fact that there was one is remembered for
// vAfterReload.
void CRCmdFloorMacro::vBeforeReload() {
  m_bWallLost = m_pWall != nullptr;
  m_pWall = nullptr;
}

void CRCmdFloorMacro::vAfterReload() {
  m_bFirst = true;
  // Only the side step depends on a picked wall. A line given by two points survives the reload,
  // and its side step simply goes on.
  if (m_bWallLost && eGetStep<EStep>() == EStep::kSide) vEnterWall();
  m_bWallLost = false;
}

// Switches between picking a wall and entering two points; in the other steps the function key
// does nothing.
void CRCmdFloorMacro::vOnFunction() {
  if (eGetStep<EStep>() == EStep::kWall)
    vEnterFirst();
  else if (eGetStep<EStep>() == EStep::kFirst)
    vEnterWall();
}

void CRCmdFloorMacro::vStepBack() {
  switch (eGetStep<EStep>()) {
    case EStep::kWall:
    case EStep::kFirst:
      vRunStep(EStep::kDialog);
      return;
    case EStep::kSecond:
      vStopBand();
      vEnterFirst();
      return;
    case EStep::kSide:
      // Cleared so that the line is not taken from the old wall if the user now switches to two
      // points.
      m_pWall = nullptr;
      vEnterWall();
      return;
    default:
      return;
  }
}

void CRCmdFloorMacro::vOnEscape() {
  vStopBand();
  vRunStep(EStep::kDialog);
}

void CRCmdFloorMacro::vTerminate() {
  vStopBand();
  m_pMacro.reset();
}

// Finds the wall that meets one end of the line and runs off towards the side point. For a line
// from (0,0) to (5000,0) with the side point at (2500,1000), a wall from (0,0) to (0,3000) fits at
// end 0, while one to (0,-3000) is rejected. The first fit in the document's order is returned, or
// null.
CRWall* CRCmdFloorMacro::pEndWall(CVogDoc& doc, const CGLine& line, int nEnd, const CGPoint& pntSide) {
  const CObArray* pWalls = doc.pGetWallAr();
  if (!pWalls) return nullptr;
  const CGPoint at = nEnd == 0 ? line.m_pntStart : line.m_pntEnd;
  const double dLine = dGetDirection(line.m_pntStart, line.m_pntEnd);
  const bool bSideLeft = bIsOnPositiveSide(line.m_pntStart, dLine, pntSide);
  for (CObject* o : *pWalls) {
    auto* w = dynamic_cast<CRWall*>(o);
    // A wall running along the line cannot bound its end, so it is skipped even when it touches
    // there.
    if (!w || bParallel(dLine, w->dGetAngle(), kFloorMacroParallel)) continue;
    bool bMeets = bFloorMacroAt(w->pntGetEnd(0), at) || bFloorMacroAt(w->pntGetEnd(1), at);
    // The wall's own end points may lie off the line's end, for example when the line is a wall
    // face, so the corners of each layer are tried too.
    for (int k = 0; !bMeets && k < w->nGetLayerCount(); ++k) {
      CGPoint c[4];
      w->vGetCorners(CRWall::kLayer, c, k);
      bMeets = bSameAsCorner(at, c);
    }
    if (!bMeets) continue;
    // The wall's end nearer to the line's end is the one that meets it; the
    // other shows on which side of the line the wall runs.
    const CGPoint nearer = pntNearerEnd(w->pntGetEnd(0), w->pntGetEnd(1), at);
    const CGPoint farther = nearer.bSame2D(w->pntGetEnd(0)) ? w->pntGetEnd(1) : w->pntGetEnd(0);
    if (bIsOnPositiveSide(line.m_pntStart, dLine, farther) == bSideLeft) return w;
  }
  return nullptr;
}

CGLine CRCmdFloorMacro::lnSupport(CVogDoc& doc, const CGPoint& pntSide) {
  CGLine line = m_pWall ? m_pWall->lnGetNearestFace(pntSide) : CGLine(m_pntLineStart, m_pntLineEnd);
  // Both ends are worked out from the unmoved line; otherwise moving the start would shift the
  // middle and the search for the second end.
  const CGLine original = line;
  const CGPoint mid = original.vGetMidPnt();
  const double dLine = dGetDirection(original.m_pntStart, original.m_pntEnd);
  for (int nEnd = 0; nEnd < 2; ++nEnd) {
    CRWall* w = pEndWall(doc, original, nEnd, pntSide);
    if (!w) continue;
    const CGPoint at = nEnd == 0 ? original.m_pntStart : original.m_pntEnd;
    // The wall's side corners nearer to the line's end, nearest and farthest from the line's middle.
    bool bAny = false;
    CGPoint nearest;
    CGPoint farthest;
    // At least one pass, so a wall reporting no layers is still asked for corners.
    for (int k = 0; k < std::max(1, w->nGetLayerCount()); ++k) {
      CGPoint c[4];
      w->vGetCorners(CRWall::kLayer, c, k);
      for (const CGPoint& p : {pntNearerEnd(c[0], c[3], at), pntNearerEnd(c[1], c[2], at)}) {
        if (!bAny || p.dDist2D(mid) < nearest.dDist2D(mid)) nearest = p;
        if (!bAny || p.dDist2D(mid) > farthest.dDist2D(mid)) farthest = p;
        bAny = true;
      }
    }
    if (!bAny) continue;
    const int nRule = doc.nGetCommonShort(nEnd == 0 ? kFloorMacroStartEnd : kFloorMacroEndEnd);
    CGPoint moved = nearest;
    // Under the other rules the end keeps the nearest corner's offset across the line but goes as
    // far along it as the farthest corner. With a line along x, nearest (100,0) and farthest
    // (-100,20), it becomes (-100,0); rules 2 and 4 would give (100,0). Without an intersection
    // the end stays where it was.
    if (nRule != 2 && nRule != 4 && !bIntersectDir(nearest, dLine, farthest, dLine + 90.0, moved)) continue;
    (nEnd == 0 ? line.m_pntStart : line.m_pntEnd) = moved;
  }
  return line;
}

void CRCmdFloorMacro::vCreateFloor(CVogDoc& doc, const CGPoint& pntSide) {
  if (!m_pMacro) return;
  CRStatusBar* pBar = CRStatusBar::pGetMain();
  const bool bInfo = pBar && pBar->bIsInfoVisible();
  if (pBar) pBar->vShowInfoPane(false);
  // Taken before the macro touches the project, so that the failure branch below has an undo point
  // to drop.
  vAddUndo();
  CRFloorArea area;
  area.pSet(lnSupport(doc, pntSide), pntSide, m_pWall);
  m_pMacro->vSetFloorArea(area);
  const int nResult = m_pMacro->vSetPrev(m_bFirst ? nullptr : m_pMacro.get());
  m_pMacro->vEndRefresh();
  CObArray made;
  // The trusses are collected before vBuild, and the same list is settled afterwards and decides
  // whether anything was made.
  m_pMacro->vGetTrusses(made);
  m_pMacro->vBuild();
  vSettleMacroTrusses(doc, made, m_pMacro->m_bFitToLinks);
  // Success needs both the result 1 and at least one truss; only then are the loads recalculated,
  // the views updated and an existing order rebuilt.
  if (nResult == 1 && !made.IsEmpty()) {
    m_bFirst = false;
    doc.vRecalc(kRecalcLoads);
    doc.vSetChanged();
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
    if (CRKbpOrder* pOrder = doc.pGetKbpOrder()) pOrder->vRebuild(&doc);
  } else {
    doc.vDropUndo();
  }
  if (pBar) {
    pBar->vShowInfoPane(bInfo);
    pBar->vSetPaneText(0, CString());
  }
}

void vAddFloorMacroCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdFloorMacro>(table, ID_BUILD_FLOOR_MACRO); }
