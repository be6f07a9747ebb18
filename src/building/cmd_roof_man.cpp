/*
 * Turns clicked points into one roof plane with a single surface, driven by a step machine: vDo
 * reads the last input event for the current step, asks for the next input and moves the step on.
 * The outline grows in m_aPnts, and vAccept records a matching segment in the point buffer, so
 * whoever empties the array must first take that many segments off the buffer. bMakePlane builds
 * the plane from the closed outline, and the command owns it until vFinish adds it to the
 * document. vStepBack undoes one step, while vOnEscape and vTerminate throw the whole outline
 * away.
 */
#include "building/cmd_roof_man.h"

#include <cmath>

#include "building/cmd_plane_macro.h"
#include "building/shown_items.h"
#include "building/truss_macro_run.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

IMPLEMENT_DYNAMIC(CRCmdRoofMan, CRCommand)

int CRCmdRoofMan::s_bEditManualSurface = 0;

namespace {

// The pitch input takes an angle or a ratio.
constexpr short kRoofManKindPitch = 9;
// The outline's segments are recorded in the point buffer with this kind.
constexpr short kKindOutline = 13;

// Goes x along dAngle from o, then y at right angles to it, so a positive y lies to the left of
// the direction and a negative one to the right. With o at (0, 0), angle 0, x = 100 and y = -300
// the result is (100, -300).
CGPoint pntLocal(const CGPoint& o, double dAngle, double x, double y) {
  CGPoint along;
  vPolarPnt(o, x, dAngle, along);
  CGPoint out;
  vPolarPnt(along, y, dAngle + 90, out);
  return out;
}

}  // namespace

CRCmdRoofMan::CRCmdRoofMan(UINT nID) {
  m_nID = nID;
  m_pToggle = &s_bEditManualSurface;
  vShowTitle(nID);
  // The planes must be visible while a roof is drawn.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) {
    CVogDoc* pDoc = pGetCommandDoc();
    if (bShowRoofFaces(*pFrames, pDoc) && pDoc) pFrames->vUpdateAllViews(*pDoc);
  }
  vGoToQueued(0);
}

// Deletes a plane that was never finished; one already handed to the document is no longer owned
// and stays.
CRCmdRoofMan::~CRCmdRoofMan() { vDeletePlane(); }

bool CRCmdRoofMan::bInUse(UINT nID) const {
  // The comparisons rely on the numeric order of EStep. From kSecond on there is at least one
  // point that can be taken back.
  if (nID == ID_CMD_STEP_BACK) return m_nStep >= static_cast<short>(EStep::kSecond);
  if (nID == ID_CMD_RETURN) return m_nStep >= static_cast<short>(EStep::kMore);
  return true;
}

void CRCmdRoofMan::vAsk(UINT nPrompt) { vAskPoint(nPrompt); }

CGPoint CRCmdRoofMan::pntSnapped() const {
  CGPoint p = LastEvent().pnt;
  // The first point has nothing to snap to and is returned as entered.
  if (m_aPnts.GetSize() > 0) {
    CGPoint r = p;
    vOrthoSnap(pGetCommandDoc(), m_aPnts[m_aPnts.GetSize() - 1], p, r);
    p = r;
  }
  return p;
}

void CRCmdRoofMan::vAccept(const CGPoint& p) {
  // The segment starts at the point that is still last, so it has to be recorded before p is
  // appended. The first point adds none, which leaves n points with n - 1 segments.
  if (m_aPnts.GetSize() > 0)
    if (CRPntBuffer* b = pActivePntBuffer()) b->vAddSeg(kKindOutline, nullptr, m_aPnts[m_aPnts.GetSize() - 1], p);
  m_aPnts.Add(p);
  m_pntLast = p;
  m_pntBandStart = p;
  vPutActiveInsertPnt(p);
  vStartBand(p);
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
}

void CRCmdRoofMan::vDropLast() {
  if (m_aPnts.IsEmpty()) return;
  // Mirrors vAccept: the first point brought no segment, so nothing may be taken off the buffer
  // when it is the only one left.
  if (m_aPnts.GetSize() > 1)
    if (CRPntBuffer* b = pActivePntBuffer()) b->bRemoveLast();
  m_aPnts.RemoveAt(m_aPnts.GetSize() - 1);
  vStopBand();
  if (!m_aPnts.IsEmpty()) {
    m_pntLast = m_pntBandStart = m_aPnts[m_aPnts.GetSize() - 1];
    vPutActiveInsertPnt(m_pntLast);
    vStartBand(m_pntLast);
  }
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
}

void CRCmdRoofMan::vDeletePlane() {
  // The surface belongs to the plane and goes with it, so its pointer is only cleared.
  if (m_bOwnsPlane) delete m_pPlane;
  m_pPlane = nullptr;
  m_pSurface = nullptr;
  m_bOwnsPlane = false;
}

bool CRCmdRoofMan::bMakePlane() {
  const int n = m_aPnts.GetSize();
  // The closing point repeats the first, so four entries are the least that make a polygon: a
  // triangle A, B, C is stored as A, B, C, A.
  if (n < 4) return false;
  // Held by a unique_ptr until the surface exists, so the early returns below free the half-built
  // plane and leave the members untouched.
  auto plane = std::make_unique<CRRoofPlane>(pGetCommandDoc());
  plane->vSetManual();
  for (int i = 0; i < n; ++i)
    if (plane->nAddPoint(m_aPnts[i], nullptr) == 0) return false;
  // An outline drawn round clockwise runs counter-clockwise, and the eaves
  // line with it from the second point to the first: the roof rises from its
  // eaves into the outline whichever way it was drawn.
  const bool bTurned = plane->bTurnCounterClockwise();
  // Only the plane's own lines are turned; m_aPnts keeps the drawing order, hence the swapped
  // indexes.
  const CGPoint& eavesStart = m_aPnts[bTurned ? 1 : 0];
  const CGPoint& eavesEnd = m_aPnts[bTurned ? 0 : 1];
  CRRoofSurface* s = plane->pAddSurfaceAt(eavesStart);
  if (!s) return false;
  s->vSetBaseEnd(eavesEnd, plane->pLineAt(eavesEnd));
  s->vUpdate();
  m_pPlane = plane.release();
  m_bOwnsPlane = true;
  m_pSurface = s;
  // The plane proposes the pitch and height of the manual planes it touches,
  // else the project's pitch and roof height.
  if (CVogDoc* pDoc = pGetCommandDoc()) {
    m_dPitch = pDoc->dGetCommonDouble(kCommonRealRoofPitch);
    m_dHeight = pDoc->dGetCommonDouble(kCommonRealRoofHeight);
    s->vSetPlaneAngle(m_dPitch);
    // Both ends of the base line get the same height, so the eaves line is level.
    s->vSetBaseHeight(0, m_dHeight);
    s->vSetBaseHeight(1, m_dHeight);
    m_pPlane->bProposeSlope(m_dPitch, m_dHeight);
  }
  return true;
}

void CRCmdRoofMan::vAskHeight() {
  CVogView* pView = pActivePlanView();
  if (!pView || !m_pSurface) return;
  pPlanLink()->vSetInput(
      pView,
      pNewPntOrHeightInput(pGetCommandDoc(), IDS_ROOF_MAN_PROMPT_PNT_OR_HEIGHT, m_pSurface->dGetPlaneAngle(), m_pPlane),
      true);
}

void CRCmdRoofMan::vDo() {
  CVogDoc* pDoc = pGetCommandDoc();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAsk(IDS_ROOF_MAN_PROMPT_FIRST);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      vAccept(LastEvent().pnt);
      // Undo stays locked while the outline is drawn; vFinish and vTerminate allow it again.
      vSetUndoAllowed(false);
      vAsk(IDS_ROOF_MAN_PROMPT_SECOND);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond: {
      const CGPoint p = pntSnapped();
      // Refused only when both distances are under 5: an offset of (3, 4) asks again, while (3,
      // 200) is accepted.
      if (std::fabs(p.x - m_aPnts[0].x) < kMinBase && std::fabs(p.y - m_aPnts[0].y) < kMinBase) {
        vAsk(IDS_ROOF_MAN_PROMPT_SECOND);
        return;
      }
      vAccept(p);
      vAsk(IDS_ROOF_MAN_PROMPT_NEXT);
      vGoTo(EStep::kThird);
      return;
    }
    case EStep::kThird: {
      const CGPoint p = pntSnapped();
      // A repeated point is ignored and the step stays. With only two points, a click on the first
      // cannot close the outline yet.
      if (!m_aPnts.bContains(p)) {
        vAccept(p);
        vGoTo(EStep::kMore);
      }
      vAsk(IDS_ROOF_MAN_PROMPT_NEXT);
      return;
    }
    case EStep::kMore: {
      const CGPoint p = pntSnapped();
      // Compared in plan only, so a different z does not keep the outline open. Clicking the last
      // point also closes back to the first.
      const bool bClose = p.bSame2D(m_aPnts[0]) || p.bSame2D(m_aPnts[m_aPnts.GetSize() - 1]);
      if (!bClose) {
        // A point already in the outline would cross it.
        if (!m_aPnts.bContains(p)) vAccept(p);
        vAsk(IDS_ROOF_MAN_PROMPT_NEXT);
        return;
      }
      // Copied, because vAccept appends to the very array that holds this point.
      const CGPoint first = m_aPnts[0];
      vAccept(first);
      vStopBand();
      if (!bMakePlane()) {
        // The outline makes no plane: its last point goes again.
        vDropLast();
        vAsk(IDS_ROOF_MAN_PROMPT_NEXT);
        return;
      }
      vAskInput<CRInpClick>(IDS_ROOF_MAN_PROMPT_PITCH, kRoofManKindPitch, m_dPitch);
      vGoTo(EStep::kPitch);
      return;
    }
    case EStep::kPitch:
      m_dPitch = dReduceAngle(LastEvent().dValue);
      // The surface needs the new pitch before vAskHeight runs, which reads the angle back from
      // it.
      if (m_pSurface) {
        m_pSurface->vSetPlaneAngle(m_dPitch);
        m_pSurface->vUpdate();
      }
      vAskHeight();
      vGoTo(EStep::kHeightOrPoint);
      return;
    case EStep::kHeightOrPoint: {
      double dTyped = 0;
      // A typed height applies to the whole eaves line and finishes the roof at once; a clicked
      // point needs the height there as one more step.
      if (bTypedHeight(LastEvent(), dTyped)) {
        if (m_pSurface) {
          m_pSurface->vSetBaseHeight(0, dTyped);
          m_pSurface->vSetBaseHeight(1, dTyped);
        }
        vFinish();
        return;
      }
      m_pntHeight = LastEvent().pnt;
      vPutActiveInsertPnt(m_pntHeight);
      // A copy is passed on, so m_pntHeight keeps the clicked point for vSetHeightAtPnt in the
      // next step.
      CGPoint at = m_pntHeight;
      const bool bFound = m_pPlane && m_pPlane->bHeightAt(at, m_dHeight);
      vAskDecorated<CRInpFunctionDecorator, CRInpSurfHeight>(IDS_ROOF_MAN_PROMPT_HEIGHT, kKindLength, m_dHeight,
                                                             m_dPitch, dWallHeightAt(pDoc, m_pntHeight), 0);
      vGoTo(EStep::kHeightAtPoint);
      if (!bFound && pDoc) CRInput::vAutoFunction(pDoc);
      return;
    }
    case EStep::kHeightAtPoint:
      m_dHeight = LastEvent().dValue;
      // This height belongs to the clicked point, not to the eaves line.
      if (m_pSurface) m_pSurface->vSetHeightAtPnt(m_dHeight, m_pntHeight);
      vFinish();
      return;
    case EStep::kFinish:
      vFinish();
      return;
  }
}

void CRCmdRoofMan::vFinish() {
  CVogDoc* pDoc = pGetCommandDoc();
  // Reset first, so the early return below also leaves the command at its start.
  vGoTo(EStep::kStart);
  if (!pDoc || !m_pPlane || !m_pSurface) {
    vDeletePlane();
    return;
  }
  m_pSurface->vUpdate();
  // A closed rectangle has five points and four segments, so counting from 1 removes exactly the
  // outline's own. It must run before m_aPnts is emptied.
  if (CRPntBuffer* b = pActivePntBuffer())
    for (int i = 1; i < m_aPnts.GetSize(); ++i) b->bRemoveLast();
  if (s_bEditManualSurface) m_pSurface->nProperties(nullptr);
  // Undo is unlocked and the undo step opened before the plane joins the document, so that the
  // step covers it.
  vSetUndoAllowed(true);
  vAddUndo();
  m_pPlane->vSetLayer(nGetDocFrameLayer(*pDoc));
  m_pPlane->vAdd(pDoc);
  // The document holds the plane now; if the flag stayed set, the next vDeletePlane would delete a
  // plane still in use.
  m_bOwnsPlane = false;
  m_pPlane = nullptr;
  m_pSurface = nullptr;
  m_aPnts.RemoveAll();
  pDoc->vRecalc(kRecalcRoof);
  pDoc->vSetChanged();
  pDoc->vUpdateExtents();
  vUpdateViews();
  vPostNextStep();
}

void CRCmdRoofMan::vUpdateViews() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  vRefreshDocViews(pDoc);
}

void CRCmdRoofMan::vOnReturn() {
  // Enter hands on the number typed (or the value proposed); an outline is
  // closed only by a point.
  const auto e = eGetStep<EStep>();
  if (e == EStep::kPitch || e == EStep::kHeightOrPoint || e == EStep::kHeightAtPoint) vDo();
}

void CRCmdRoofMan::vStepBack() {
  switch (eGetStep<EStep>()) {
    case EStep::kSecond:
      vDropLast();
      vStopBand();
      vGoToQueued(EStep::kStart);
      return;
    case EStep::kThird:
      vDropLast();
      vAsk(IDS_ROOF_MAN_PROMPT_SECOND);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kMore:
      vDropLast();
      // kMore needs at least three points: dropping one of three leaves two and returns to kThird,
      // while dropping one of four stays here.
      if (m_aPnts.GetSize() == 2) vGoTo(EStep::kThird);
      vAsk(IDS_ROOF_MAN_PROMPT_NEXT);
      return;
    case EStep::kPitch:
      // The plane was built from the closed outline, so it goes first; vDropLast then removes the
      // repeated first point and restarts the band for further points.
      vDeletePlane();
      vDropLast();
      vAsk(IDS_ROOF_MAN_PROMPT_NEXT);
      vGoTo(EStep::kMore);
      return;
    case EStep::kHeightOrPoint:
      // Asked again, the pitch takes an angle only.
      vAskInput<CRInpClick>(IDS_ROOF_MAN_PROMPT_PITCH, kKindAngle, m_dPitch);
      vGoTo(EStep::kPitch);
      return;
    case EStep::kHeightAtPoint:
      vAskHeight();
      vGoTo(EStep::kHeightOrPoint);
      return;
    default:
      return;
  }
}

void CRCmdRoofMan::vOnEscape() {
  vStopBand();
  // With no point accepted yet, Escape ends the command; later it only discards the outline and
  // begins again.
  if (m_nStep <= static_cast<short>(EStep::kFirst)) {
    vSetUndoAllowed(true);
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  if (CRPntBuffer* b = pActivePntBuffer())
    for (int i = 1; i < m_aPnts.GetSize(); ++i) b->bRemoveLast();
  vDeletePlane();
  m_aPnts.RemoveAll();
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
  vGoToQueued(EStep::kStart);
}

void CRCmdRoofMan::vTerminate() {
  vSetUndoAllowed(true);
  // After vFinish or vOnEscape the array is already empty and this loop removes nothing.
  if (CRPntBuffer* b = pActivePntBuffer())
    for (int i = 1; i < m_aPnts.GetSize(); ++i) b->bRemoveLast();
  m_aPnts.RemoveAll();
  vStopBand();
  vDeletePlane();
  m_nStep = 0;
  if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
}

void vGetSlopeArrow(const CGPoint& o, const CGPoint& b, CGPoint shaft[2], CGPoint head[3]) {
  const double d = dGetDirection(o, b);
  // Half the line's length is the distance from o to its middle. For a line from (0, 0) to (4000,
  // 0) the shaft runs from (2000, 500) to (2000, -300), and the head has its tip at (2000, -500)
  // and its corners at (1900, -300) and (2100, -300).
  const double L = o.dDist2D(b) / 2;
  using C = CRCmdRoofMan;
  shaft[0] = pntLocal(o, d, L, C::kArrowBack);
  shaft[1] = pntLocal(o, d, L, -C::kArrowFront);
  head[0] = pntLocal(o, d, L, -C::kArrowTip);
  head[1] = pntLocal(o, d, L - C::kArrowHalfWidth, -C::kArrowFront);
  head[2] = pntLocal(o, d, L + C::kArrowHalfWidth, -C::kArrowFront);
}

void CRCmdRoofMan::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  // The plane is not in the document yet, so the command has to draw it itself.
  if (m_pPlane && pCtx) m_pPlane->vDraw(pDC, pCtx, 0, 0);
  const int n = m_aPnts.GetSize();
  if (n < 2 || !pCtx) return;
  for (int i = 1; i < n; ++i) pCtx->bDrawLine(m_aPnts[i - 1], m_aPnts[i]);
  // The eaves line's two points, and the arrow to the side the roof rises to.
  const double r = pCtx->GetTransform().dPixelsToModel(kMarkRadius);
  for (int k = 0; k < 2; ++k) {
    const CGPoint& p = m_aPnts[k];
    CGPoint ring[16];
    // Sixteen steps of 22.5 degrees make the full circle.
    for (int i = 0; i < 16; ++i) vPolarPnt(p, r, i * 22.5, ring[i]);
    pCtx->vDrawOutline(ring, 16);
    pCtx->bDrawLine(CGPoint(p.x - r, p.y, p.z), CGPoint(p.x + r, p.y, p.z));
    pCtx->bDrawLine(CGPoint(p.x, p.y - r, p.z), CGPoint(p.x, p.y + r, p.z));
  }
  CGPoint shaft[2];
  CGPoint head[3];
  vGetSlopeArrow(m_aPnts[0], m_aPnts[1], shaft, head);
  pCtx->bDrawLine(shaft[0], shaft[1]);
  pCtx->vDrawOutline(head, 3);
}

void vAddManualRoofCommand(CRCommandTable& table) {
  vAddPlanCommand<CRCmdRoofMan>(table, ID_CMD_MANUAL_ROOF, &bNotFloorMode);
}
