/*
 * Runs interactive selection in the plan, for whole objects in CRCmdSel and for single points in
 * CRCmdSelArea. In both, the press gives the anchor and the release is measured in screen pixels
 * to tell a click from a drag. CRCmdSel toggles membership in the document's m_pSelection and
 * redraws the changed objects, while CRCmdSelArea asks the objects themselves to select their
 * points. Each constructor puts a fresh selection array of its own kind into the document, and
 * termination deselects what is left in it.
 */
#include "commands/cmd_sel.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/drag_rect.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "platform/keys.h"
#include "platform/string_ids.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdSel, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdSelArea, CRCommand)

namespace {

// The kind trusses record their primitives with.
constexpr WORD kTrussKind = 10;
// A release this many pixels or more from the press (in x or in y) is a drag.
constexpr int kDragPixelsSel = 2;
constexpr int kDragPixelsArea = 3;
// A point lies on a recorded segment within this distance.
constexpr double kOnSegment = 0.01;

CRSelQueryHook g_pfnSelQuery = nullptr;

// Whether two model points lie at least n pixels apart in x or in y on the active view.
bool bApartInPixels(const CGPoint& a, const CGPoint& b, int n) {
  // Without a plan link or an active view nothing counts as apart, so a release is taken as a
  // click. The axes are tested separately: with n = 2, an offset of (1, 1) is a click and (2, 0)
  // is a drag.
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return false;
  const CPoint pa = pLink->ptPixelOf(pView, pLink->ptToScreen(pView, a));
  const CPoint pb = pLink->ptPixelOf(pView, pLink->ptToScreen(pView, b));
  return std::abs(pa.x - pb.x) >= n || std::abs(pa.y - pb.y) >= n;
}

// Draws objects in a mode in every plan view of the document, and refreshes the other views.
void vDrawInAllViews(CVogDoc* pDoc, const std::vector<CRObject*>& objects, short nMode, bool bDeselecting) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pDoc || !pLink || objects.empty()) return;
  // The flag brackets the drawing and has to be cleared afterwards, or later drawing would still
  // count as deselecting.
  if (bDeselecting) pLink->vSetDeselecting(true);
  pLink->vForEachPlanView(pDoc, [&](CDC& dc, const CRDrawView& view) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    for (CRObject* pObj : objects) pObj->vDraw(&dc, &ctx, nMode, 0);
  });
  if (bDeselecting) pLink->vSetDeselecting(false);
  pLink->vRefreshOtherViews(pDoc);
}

std::vector<CRObject*> ObjectsOf(const CObArray& array) {
  std::vector<CRObject*> objects;
  for (int i = 0; i < array.GetSize(); ++i) objects.push_back(static_cast<CRObject*>(array.GetAt(i)));
  return objects;
}

double dNormalizeDegrees(double d) {
  // fmod keeps the sign of its argument, so negative results are lifted by a full turn: -90
  // becomes 270, and 725 becomes 5.
  d = std::fmod(d, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

// The distance from p to the segment a-b in the plan.
double dDistToSegment(const CGPoint& p, const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double d2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero; t = 0 then measures the distance to a.
  double t = d2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2 : 0.0;
  // Clamping keeps the nearest point on the segment. For a = (0, 0), b = (10, 0) and p = (13, 4),
  // t = 1.3 becomes 1 and the distance is 5.
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The class code of the selection command (CRCmdSel).

// Command 32771: the selection command afresh, selection mode 1.
void vStartSelection() {
  CRCommandHost& host = GetCommandHost();
  // The old command must terminate before the new one is constructed: its vTerminate may deselect
  // the document's selection, which the CRCmdSel constructor then replaces with an empty array.
  host.pGetCommand()->vTerminate();
  host.m_nSelMode = 1;
  host.vSetCommand(new CRCmdSel(ID_CMD_SELECT));
}

// Commands 32884 and 33019: everything, or every truss, the active view shows
// becomes the selection.
void vSelectAllShown(bool bTrussesOnly) {
  CRCommandHost& host = GetCommandHost();
  // This has to come before the selecting, because starting the selection command installs a new
  // empty array. When it is already running, its array is kept.
  if (nGetClassCode(host.pGetCommand()) != kClassCmdSel) vStartSelection();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (bTrussesOnly)
    pDoc->vSelectAllTrusses();
  else
    pDoc->vSelectAll();
  vRefreshDocViews(pDoc);
  host.vSelectInLists(pDoc);
}

}  // namespace

void vAddSelectionCommands(CRCommandTable& table) {
  table.vAdd(
      ID_CMD_SELECT, [](const CRInputEvent&) { vStartSelection(); }, &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_CMD_SELECT_AREA,
      [](const CRInputEvent&) {
        CRCommandHost& host = GetCommandHost();
        host.pGetCommand()->vTerminate();
        host.m_nSelMode = 2;
        host.vSetCommand(new CRCmdSelArea(ID_CMD_SELECT_AREA));
      },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_SELECT_ALL, [](const CRInputEvent&) { vSelectAllShown(false); }, &bHasCommandDoc);
  table.vAdd(
      ID_SELECT_ALL_TRUSSES, [](const CRInputEvent&) { vSelectAllShown(true); }, &bHasCommandDoc);
}

// Returns the previous hook, so that a caller can restore it.
CRSelQueryHook pSetSelQueryHook(CRSelQueryHook pfn) {
  CRSelQueryHook pOld = g_pfnSelQuery;
  g_pfnSelQuery = pfn;
  return pOld;
}

// CRCmdSel

CRCmdSel::CRCmdSel(UINT nID) {
  m_nID = nID;
  vShowTitle(nID);
  // vSelectAtPnt and vSelectInRect give up without a selection array, so it is installed before
  // any input is asked.
  vSetDocSelection(pGetCommandDoc(), new CRSelAr);
  m_nStep = 0;
  m_bSnap = 0;
  m_bBand = 0;
  // Performs the set-up step at once, which relies on m_nStep being 0. Inside this constructor the
  // call reaches CRCmdSel's own vDo, even when a derived command is being built.
  vDo();
}

void CRCmdSel::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kSetUp:
      vAskDecorated<CRInpFunctionDecorator, CRInpSel>(IDS_PROMPT_SELECT);
      vGoTo(EStep::kPick);
      m_bRotateStart = 0;
      return;
    case EStep::kPick:
      vPick(LastEvent());
      return;
  }
}

void CRCmdSel::vPick(const CRInputEvent& ev) {
  // Only a press or a release of the selection input picks.
  if (ev.eKind != EInputKind::kPoint) return;
  m_bDrag = ev.bPressed ? 1 : 0;
  m_pntUp = ev.pnt;
  if (m_bDrag) {
    m_pntDown = m_pntUp;
    // Each drag starts unturned, so the angle of the previous rectangle does not carry over.
    m_dAngle = 0;
    m_dAngleOffset = 0;
    m_bRotate = 0;
    vStartBand(m_pntDown);
    return;
  }
  vStopBand();
  if (bApartInPixels(m_pntDown, m_pntUp, kDragPixelsSel)) {
    // The rectangle the band showed: the release point decides window or crossing.
    const CRDragRect rect(m_pntDown, m_pntUp, m_dAngle);
    // Turning the recorded geometry by the opposite angle makes the tilted rectangle upright: for
    // one tilted by 30 degrees, the copy is turned by -30 about m_pntDown and a plain rectangle
    // test is enough.
    vSelectInRect(rect.rcTurned(), rect.bCrossing(), -m_dAngle);
  } else {
    vSelectAtPnt(m_pntUp);
  }
  GetCommandHost().vSelectInLists(pGetCommandDoc());
}

bool CRCmdSel::bIsCrossing(const CGPoint& pnt) const { return CRDragRect(m_pntFix, pnt, m_dAngle).bCrossing(); }

void CRCmdSel::vSelectAtPnt(const CGPoint& pnt) {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pBuffer || !pDoc || !pDoc->m_pSelection) return;
  CRObject* pObj = nullptr;
  short nCode = 0;
  if (!pBuffer->bPickObjAt(pnt, false, pObj, nCode) || !pObj) return;
  if (!bClickPicks(pObj, nCode)) return;
  CRSelAr& sel = *pDoc->m_pSelection;
  // A negative index means the object is not selected yet, so the same click adds it or takes it
  // out.
  const int nAt = nFindPtr(sel, pObj);
  if (nAt < 0) {
    sel.Add(pObj);
    vDrawInAllViews(pDoc, {pObj}, 1, false);
  } else {
    sel.RemoveAt(nAt);
    vDrawInAllViews(pDoc, {pObj}, 0, true);
  }
}

bool bIsClickPickable(short nCode) {
  switch (nCode) {
    case kClassTruss:
    case kClassWall:
    case kClassRoofSurface:
    case kClassPlaneLimitLine:
    case kClassOpening:
    case kClassFloorOpening:
    // A roof section's line: its object menu is where its section drawing
    // is made anew ("Generate section").
    case kClassRoofSection:
      return true;
    default:
      return false;
  }
}

bool CRCmdSel::bClickPicks(const CRObject* pObj, short nCode) const {
  if (!pObj) return false;
  // The exact class is compared, not the family: a derived command with a runtime class of its own
  // falls through to the truss rule, and that rule in turn refuses objects of classes derived from
  // CRTruss.
  if (GetRuntimeClass() == RUNTIME_CLASS(CRCmdSel)) return bIsClickPickable(nCode);
  return pObj->GetRuntimeClass() == RUNTIME_CLASS(CRTruss);
}

void CRCmdSel::vSelectInRect(const CGRect& rect, bool bCrossing, double dAngle) {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pBuffer || !pDoc || !pDoc->m_pSelection) return;
  // Works on a copy, because the active buffer must go on describing the view as it is drawn.
  CRPntBuffer turned(*pBuffer);
  turned.vRotateAll(m_pntDown, dAngle);
  // The truss kind is what confines the rectangle to trusses; a click has its own rule in
  // bClickPicks.
  turned.vAddKind(kTrussKind);
  CObArray removed;
  CObArray added;
  if (!turned.bSelectInRect(bCrossing ? 1 : 0, rect, *pDoc->m_pSelection, removed, added, true)) return;
  vDrawInAllViews(pDoc, ObjectsOf(added), 1, false);
  vDrawInAllViews(pDoc, ObjectsOf(removed), 0, true);
}

void CRCmdSel::vOnEscape() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  GetCommandHost().vSelectInLists(pDoc);
}

void CRCmdSel::vOnFunction() {
  if (g_pfnSelQuery) g_pfnSelQuery();
}

void CRCmdSel::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  CRDragRect(m_pntFix, m_pntCur, m_dAngle).vPreview(true);
}

void CRCmdSel::vOnMouseMove(UINT nFlags, CPoint point) {
  if (m_bDrag) {
    // Letting go of Shift freezes m_dAngle at its present value. Pressing it during a drag only
    // raises m_bRotateStart, and the turning begins with the next vSetCurPnt, which knows the drag
    // direction.
    if (!(nFlags & MK_SHIFT))
      m_bRotate = 0;
    else if (!m_bRotate)
      m_bRotateStart = 1;
  }
  CRCommand::vOnMouseMove(nFlags, point);
}

void CRCmdSel::vSetCurPnt(const CGPoint& pnt) {
  m_pntCur = pnt;
  const double d = dGetDirection(m_pntFix, m_pntCur);
  if (m_bRotateStart) {
    m_bRotate = 1;
    m_bRotateStart = 0;
    // The offset keeps the rectangle from jumping when turning begins. With m_dAngle 0 and a drag
    // direction of 40 it is -40, so the angle stays 0; moving on to direction 55 gives 15.
    m_dAngleOffset = m_dAngle - d;
  }
  if (m_bRotate) m_dAngle = dNormalizeDegrees(d + m_dAngleOffset);
  const CRDragRect rect(m_pntFix, m_pntCur, m_dAngle);
  m_pntCorner2 = rect.Corner2();
  m_pntCorner4 = rect.Corner4();
}

void CRCmdSel::vTerminate() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pDoc->m_pSelection || pDoc->m_pSelection->GetSize() == 0) return;
  pDoc->m_pSelection->vDeselectAll();
  GetCommandHost().vSelectInLists(pDoc);
  if (CVogView* pView = pActivePlanView()) pPlanLink()->vRedraw(pView);
}

// Escape and Return count only while something is selected, since Escape here does no more than
// empty the selection.
bool CRCmdSel::bInUse(UINT nID) const {
  if (nID != ID_CMD_ESCAPE && nID != ID_CMD_RETURN) return false;
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0;
}

bool CRCmdSel::bMayPick(CRObject* pObj) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return !pDoc || !pDoc->m_pSelection || nFindPtr(*pDoc->m_pSelection, pObj) < 0;
}

UINT CRCmdSel::nGetMessageID(UINT nID) const { return nID == ID_CMD_FUNCTION ? IDS_SELECT_QUERY_TIP : nID; }

// CRCmdSelArea

CRCmdSelArea::CRCmdSelArea(UINT nID) {
  m_nID = nID;
  vSetDocSelection(pGetCommandDoc(), new CRSelPntAr);
  vShowTitle(nID);
  m_bBand = 0;
  m_bSnap = 0;
  vDo();
}

void CRCmdSelArea::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kSetUp:
      vAskInput<CRInpSel>(IDS_PROMPT_SELECT);
      vGoTo(EStep::kPick);
      return;
    case EStep::kPick:
      vPick(LastEvent());
      return;
  }
}

void CRCmdSelArea::vPick(const CRInputEvent& ev) {
  // A false result means there is nothing to pick yet; afterwards m_pntDown and m_pntUp hold the
  // two ends of the drag or click.
  if (!bWindowDragged(ev, m_bDrag, m_pntDown, m_pntUp)) return;
  vStopBand();
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return;
  if (bApartInPixels(m_pntDown, m_pntUp, kDragPixelsArea)) {
    const CGRect rect = CRDragRect(m_pntDown, m_pntUp).rcTurned();
    CObArray caught;
    // The first argument is the same whichever way the rectangle was dragged, so the direction
    // plays no part here, unlike in CRCmdSel. The rectangle is not turned either.
    pBuffer->bObjectsInRect(1, rect, caught);
    for (int i = 0; i < caught.GetSize(); ++i) static_cast<CRObject*>(caught.GetAt(i))->vSelectPntsInRect(rect);
    return;
  }
  // A click that snaps to nothing picks nothing (rather than the model origin).
  CGPoint snapped;
  if (!pBuffer->bSnapPnt(m_pntUp, snapped)) return;
  // Several objects may meet at the snapped point, and all with a segment there are collected.
  // Each is listed once, even if several of its segments touch the point, so that
  // vSelectNearestPnt runs once per object.
  std::vector<CRObject*> objects;
  for (int i = 0; i < pBuffer->nGetCount(); ++i) {
    const CRPntBufItem& e = pBuffer->GetItem(i);
    if (e.nShape != CRPntBufItem::kSegment || !e.pObject) continue;
    if (dDistToSegment(snapped, e.P1, e.P2) > kOnSegment) continue;
    if (std::find(objects.begin(), objects.end(), e.pObject) == objects.end()) objects.push_back(e.pObject);
  }
  for (CRObject* pObj : objects) pObj->vSelectNearestPnt(snapped);
}

void CRCmdSelArea::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  CRDragRect(m_pntFix, m_pntCur).vPreview(false);
}

void CRCmdSelArea::vOnEscape() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  // Escape works in two stages: the first empties the picked points, and the next, with nothing
  // picked, ends the command.
  if (pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0)
    pDoc->m_pSelection->vDeselectAll();
  else
    vEnd();
}

void CRCmdSelArea::vTerminate() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
}

bool CRCmdSelArea::bInUse(UINT nID) const {
  // Escape is in use even with nothing picked, because it then ends the command; Return needs a
  // selection.
  if (nID == ID_CMD_ESCAPE) return true;
  if (nID != ID_CMD_RETURN) return false;
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0;
}

// The answer does not depend on the object, only on whether anything is selected already.
bool CRCmdSelArea::bMayPick(CRObject*) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0;
}

// Starts over with an empty array, so points picked before the reload are no longer selected.
void CRCmdSelArea::vAfterReload() { vSetDocSelection(pGetCommandDoc(), new CRSelPntAr); }
