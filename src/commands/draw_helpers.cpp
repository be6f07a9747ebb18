/*
 * Steps shared by the drawing commands reach the active plan view through the plan link, and leave
 * their results in the command's fields and the view's insertion point. Undo is allowed while an
 * object's first point is awaited and barred once that point is taken. A point taken against a
 * fixed one passes through two snaps before it is used.
 */
#include "commands/draw_helpers.h"

#include "commands/command.h"

#include "commands/command_host.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"

void vShowItemOn(int nItem) {
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  CRPlanLink* pLink = pPlanLink();
  bool bSwitched = false;
  pLink->vWithClientDC(pView, [&](CDC&, const CRDrawView& v) {
    // Any nonzero value counts as on and is kept: a 2 is not lowered to 1.
    if (!v.m_pShowMode || v.m_pShowMode->nGetValue(nItem)) return;
    v.m_pShowMode->vSetValue(nItem, 1);
    bSwitched = true;
  });
  if (bSwitched) pLink->vRedraw(pView);
}

int nActiveLayer() {
  int nLayer = 0;
  if (CVogView* pView = pActivePlanView())
    pPlanLink()->vWithClientDC(pView, [&](CDC&, const CRDrawView& v) { nLayer = v.m_nFrameLayer; });
  return nLayer;
}

void vShowAddedObjects(CVogDoc* pDoc) {
  vRefreshDocViews(pDoc);
  pDoc->vUpdateExtents();
  pDoc->vSetChanged();
}

void vAskFirstPoint(CGPoint& pntInsert) {
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  CRPlanLink* pLink = pPlanLink();
  pntInsert = pLink->InsertPnt(pView);
  pLink->vSetInput(pView, new CRInpPnt(IDS_DRAW_PROMPT_FIRST, kKindLength), true);
}

void vAskNextPoint(const CGPoint* pFrom) {
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  if (pFrom) vSetInsertPnt(pView, *pFrom);
  pPlanLink()->vSetInput(pView, new CRInpPnt(IDS_DRAW_PROMPT_NEXT, kKindLength), true);
}

void CRCommand::vBeginDrawing(UINT nID, int nItem, int* pOption) {
  m_nID = nID;
  vShowTitle(nID);
  vShowItemOn(nItem);
  m_pToggle = pOption;
  m_bBand = 0;
  m_nStep = 0;
  // Runs last, so that it finds the id, option, band and step number already set.
  vDo();
}

void CRCommand::vAskFirstPointOfObject(CGPoint& pntInsert) {
  vAskFirstPoint(pntInsert);
  vSetUndoAllowed(true);
}

CGPoint CRCommand::pntTakeNextPoint(const CGPoint& pntFixed) {
  CGPoint ortho;
  vOrthoSnap(pGetCommandDoc(), pntFixed, LastEvent().pnt, ortho);
  // Starting from the ortho result keeps that point valid when there is no active point buffer for
  // the second snap.
  CGPoint pnt = ortho;
  if (CRPntBuffer* pBuffer = pActivePntBuffer()) pBuffer->vPerpSnap(pntFixed, ortho, pnt);
  vSetActiveInsertPnt(pnt);
  return pnt;
}

void CRCommand::vTakeFirstPointOfObject(CGPoint& pntFirst) {
  pntFirst = LastEvent().pnt;
  vAskNextPoint(&pntFirst);
  vSetUndoAllowed(false);
  vStartBand(pntFirst);
}
