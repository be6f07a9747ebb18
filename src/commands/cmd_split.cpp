/*
 * Splits plan objects at a point or along a line, again and again until Escape ends it. The steps
 * form two loops, one for each mode, and the function button switches between them. Both modes
 * gather objects and split points in parallel arrays and meet in vSplit, which records one undo
 * step for the whole batch, lets other objects split themselves and hands the trusses together to
 * the installed hooks.
 */
#include "commands/cmd_split.h"

#include <algorithm>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "model/view_transform.h"

IMPLEMENT_DYNAMIC(CRCmdSplitObject, CRCommand)

namespace {

CRTrussSplitHooks g_trussSplit;

}  // namespace

CRTrussSplitHooks SetTrussSplitHooks(const CRTrussSplitHooks& hooks) {
  const CRTrussSplitHooks old = g_trussSplit;
  g_trussSplit = hooks;
  return old;
}

// One hook alone does not count as installed, although vSplit tests each of them separately.
bool bTrussSplitInstalled() { return g_trussSplit.pfnAt != nullptr && g_trussSplit.pfnAlong != nullptr; }

CRCmdSplitObject::CRCmdSplitObject(UINT nID) { vBegin(nID, false); }

void CRCmdSplitObject::vAsk(UINT nPrompt, EStep eNext) {
  vAskDecorated<CRInpFunctionDecorator, CRInpPnt>(nPrompt, kKindLength);
  vGoTo(eNext);
}

void CRCmdSplitObject::vDo() {
  const CGPoint pnt = LastEvent().pnt;
  switch (eGetStep<EStep>()) {
    case EStep::kAskPoint:
      vAsk(IDS_SPLIT_PROMPT_POINT, EStep::kPoint);
      return;
    case EStep::kPoint:
      vSetActiveInsertPnt(pnt);
      vSplitAtPoint(pnt);
      // Asks for the next point at once, which keeps the point mode repeating.
      vRunStep(EStep::kAskPoint);
      return;
    case EStep::kAskLine:
      vAsk(IDS_SPLIT_PROMPT_LINE1, EStep::kLineStart);
      return;
    case EStep::kLineStart:
      m_pntLineStart = pnt;
      vSetActiveInsertPnt(pnt);
      vAsk(IDS_SPLIT_PROMPT_LINE2, EStep::kLineEnd);
      vStartBand(m_pntLineStart);
      return;
    case EStep::kLineEnd:
      vStopBand();
      vSetActiveInsertPnt(pnt);
      vSplitAlongLine(CGLine(m_pntLineStart, pnt));
      vRunStep(EStep::kAskLine);
      return;
  }
}

void CRCmdSplitObject::vFindAtPoint(const CGPoint& pnt, CObArray& objects) {
  CRPntBuffer* b = pActivePntBuffer();
  CVogView* pView = pActivePlanView();
  if (!b || !pView) return;
  // A square of a few pixels around the point, whatever the zoom.
  const CGViewTransform& t = pPlanLink()->Transform(pView);
  // Half the side of the square in model units: if three pixels measure 6 units, h is 6.09. The
  // fixed part keeps the square from shrinking to nothing at a close zoom.
  const double h = t.dPixelsToModel(3) + 0.09;
  CObArray found;
  b->bObjectsInRect(1, CGRect(pnt.x - h, pnt.y + h, pnt.x + h, pnt.y - h), found);
  for (int i = 0; i < found.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(found.GetAt(i));
    // Trusses are taken without asking bCanSplitAt, as a hook splits them; other objects must
    // accept the point.
    if (pObj && nFindPtr(objects, pObj) < 0 && (nGetClassCode(pObj) == kClassTruss || pObj->bCanSplitAt(pnt)))
      objects.Add(pObj);
  }
}

void CRCmdSplitObject::vFindAlongLine(const CGLine& line, CObArray& objects, std::vector<CGPoint>& points) {
  CRPntBuffer* b = pActivePntBuffer();
  if (!b) return;
  CObArray crossed;
  for (int i = 0; i < b->nGetCount(); ++i) {
    const CRPntBufItem& e = b->GetItem(i);
    // An object already caught by one segment is skipped, so it is listed and split only once.
    if (e.nShape != CRPntBufItem::kSegment || !e.pObject || nFindPtr(crossed, e.pObject) >= 0) continue;
    CGPoint x;
    if (bSegIntersect(line.m_pntStart, line.m_pntEnd, e.P1, e.P2, x)) crossed.Add(e.pObject);
  }
  // Going backwards and inserting at the front keeps the order of crossed: with A, B and C crossed
  // and B refusing, C goes in first and A before it, giving A, C. Both inserts must stay paired,
  // because vSplit matches points to objects by index.
  for (int i = crossed.GetSize() - 1; i >= 0; --i) {
    auto* pObj = static_cast<CRObject*>(crossed.GetAt(i));
    CGPoint at;
    if (!pObj->bSplitPntWith(line, at)) continue;
    objects.InsertAt(0, pObj);
    points.insert(points.begin(), at);
  }
}

void CRCmdSplitObject::vSplitAtPoint(const CGPoint& pnt) {
  CObArray objects;
  vFindAtPoint(pnt, objects);
  std::vector<CGPoint> points(static_cast<size_t>(objects.GetSize()), pnt);
  vSplit(objects, points, &pnt, nullptr);
}

void CRCmdSplitObject::vSplitAlongLine(const CGLine& line) {
  CObArray objects;
  std::vector<CGPoint> points;
  vFindAlongLine(line, objects, points);
  vSplit(objects, points, nullptr, &line);
}

// The points array must hold one entry for each object at the same index. The callers pass either
// pPoint or pLine and null for the other, which selects the truss hook.
void CRCmdSplitObject::vSplit(CObArray& objects, const std::vector<CGPoint>& points, const CGPoint* pPoint,
                              const CGLine* pLine) {
  CVogDoc* pDoc = pGetCommandDoc();
  // Returning before vAddUndo keeps a click that hits nothing out of the undo history.
  if (!pDoc || objects.IsEmpty()) return;
  vAddUndo();
  CObArray trusses;
  for (int i = 0; i < objects.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(objects.GetAt(i));
    if (nGetClassCode(pObj) == kClassTruss) {
      trusses.Add(pObj);
      continue;
    }
    pObj->vSplit(pDoc, points[static_cast<size_t>(i)]);
  }
  if (!trusses.IsEmpty()) {
    if (pPoint && g_trussSplit.pfnAt) g_trussSplit.pfnAt(pDoc, trusses, *pPoint);
    if (pLine && g_trussSplit.pfnAlong) g_trussSplit.pfnAlong(pDoc, trusses, *pLine);
  }
  // Recalculates once, after the whole batch is split.
  pDoc->vRecalc(kRecalcAll);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
}

void CRCmdSplitObject::vOnFunction() {
  vStopBand();
  // The comparison relies on the point mode's steps being numbered below kAskLine.
  vRunStep(m_nStep < static_cast<short>(EStep::kAskLine) ? EStep::kAskLine : EStep::kAskPoint);
}

void CRCmdSplitObject::vOnEscape() {
  // Escape at the second point drops only the line begun; at any other step it ends the command.
  if (eGetStep<EStep>() == EStep::kLineEnd) {
    vStopBand();
    vRunStep(EStep::kAskLine);
    return;
  }
  vEnd();
}

void CRCmdSplitObject::vTerminate() { vStopBand(); }

void vAddSplitCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdSplitObject>(table, ID_SPLIT_OBJECTS); }
