/*
 * Draws roofs by hand with two commands. CRCmdRoof takes a chain of points, each new side becoming
 * a limit line with a pitch, and a closed new chain is then given its height; CRCmdSurf adds a
 * single surface between two points on existing limit lines. In CRCmdRoof m_aLines and m_aSurfaces
 * record what was added so that it can be taken back in reverse order, with a null surface
 * standing for a vertical side. m_bNewPlane decides ownership: a new plane belongs to the command
 * until vFinishPlane adds it to the project, while a continued one belongs to the project
 * throughout. Both commands lock undo while work is unfinished and put the display of the roof
 * planes back when they end.
 */
#include "building/cmd_roof.h"

#include <cmath>
#include <limits>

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
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "model/view_transform.h"
#include "platform/service.h"
#include "roof/limit_line.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdRoof, CRCmdPnts)
IMPLEMENT_DYNAMIC(CRCmdSurf, CRCommand)

int CRCmdRoof::s_bEditRoofSurfaces = 0;
int CRCmdSurf::s_bEditNewSurface = 1;

namespace {

// Input kinds: a click point taken when the button is released (a press
// and a release would hand on the same click twice), and a pitch as an
// angle or a ratio.
constexpr short kRoofKindPlain = 2;
constexpr short kKindPitch = 9;
// A side of this pitch is vertical: it gets no surface.
constexpr double kVerticalPitch = 90.0;
// A limit-line point counts for a click within this many pixels.
constexpr int kPickPixels = 6;
// A snap point must be this much nearer than the limit-line point to win.
constexpr double kSnapMargin = 1.0;

CRDocFrameLink* Frames() { return TRService<CRDocFrameLink>::Get(); }

void vRoofUpdateAll() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (Frames()) Frames()->vUpdateAllViews(*pDoc);
  vRefreshDocViews(pDoc);
}

// Both roof commands show the plane outlines and the planes while they run;
// answers display item 12 as it was.
int nShowPlanes() {
  CRDocFrameLink* f = Frames();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!f || !pDoc) return 0;
  // Read before the toggle, so the caller can keep the user's setting and hand it to
  // vRestoreItem12. The toggle runs only when the item is off, as it would otherwise hide the
  // planes.
  const int nItem12 = f->nGetActiveViewItem(SHOW_ROOF_PLANES);
  if (nItem12 == 0) f->bToggleActiveViewItem(SHOW_ROOF_PLANES);
  bShowRoofFaces(*f, pDoc);
  f->vUpdateAllViews(*pDoc);
  return nItem12;
}

// Compares shown or hidden, not the exact numbers, and toggles only on a difference. Saved 0 and
// now 1 switches the item off; saved 1 and now 1 leaves it alone.
void vRestoreItem12(int nSaved) {
  CRDocFrameLink* f = Frames();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!f || !pDoc || (f->nGetActiveViewItem(SHOW_ROOF_PLANES) != 0) == (nSaved != 0)) return;
  f->bToggleActiveViewItem(SHOW_ROOF_PLANES);
  f->vUpdateAllViews(*pDoc);
}

}  // namespace

// ---------------------------------------------------------------- limit-line helpers

bool bNearestLimitPnt(const CRRoofPlane& plane, const CGPoint& p, CGPoint& out) {
  // Finds the nearest of the ends, midpoints and perpendicular feet of all limit lines, measured
  // in plan. Without any line the answer is false and out is left untouched.
  double dBest = std::numeric_limits<double>::max();
  bool bAny = false;
  for (int i = 0; i < plane.nGetLineCount(); ++i) {
    const CRPlaneLimitLine* l = plane.pGetLineAt(i);
    if (!l) continue;
    CGPoint cand[4] = {l->m_Pnt1, l->m_Pnt2,
                       CGPoint((l->m_Pnt1.x + l->m_Pnt2.x) / 2, (l->m_Pnt1.y + l->m_Pnt2.y) / 2, l->m_Pnt1.z), p};
    // The fourth slot counts only when a foot was found; until then it merely holds the click
    // itself, which would win with distance 0.
    const int n = bPerpFoot(l->m_Pnt1, l->m_Pnt2, p, cand[3]) ? 4 : 3;
    for (int k = 0; k < n; ++k) {
      // A foot beyond the ends is no point of the line. For a line from (0,0) to (1000,0) and a
      // click at (1200,50) the foot (1200,0) lies 200 outside, so the end (1000,0) is taken.
      if (k == 3 && dDistToSeg(cand[3], l->m_Pnt1, l->m_Pnt2) > 0.01) continue;
      const double d = cand[k].dDist2D(p);
      if (d < dBest) {
        dBest = d;
        out = cand[k];
        bAny = true;
      }
    }
  }
  return bAny;
}

// Gives the surface its base end on the limit line at p. It answers false, with the surface
// unchanged, when no line passes there or the end is too close to the start.
bool bSetSurfaceEnd(CRRoofPlane& plane, CRRoofSurface& surface, const CGPoint& p) {
  CRPlaneLimitLine* pLine = plane.pLineAt(p);
  if (!pLine) return false;
  CGPoint start;
  surface.vGetBaseStart(start);
  // The end is refused only when it is near the start along both axes; enough distance along one
  // of them makes a usable base.
  if (std::fabs(p.x - start.x) < CRCmdSurf::kMinBase && std::fabs(p.y - start.y) < CRCmdSurf::kMinBase) return false;
  surface.vSetBaseEnd(p, pLine);
  // Index 0 is the start and 1 the end. The base takes its heights from the points themselves, so
  // it may slope.
  surface.vSetBaseHeight(0, start.z);
  surface.vSetBaseHeight(1, p.z);
  return true;
}

// ---------------------------------------------------------------- CRCmdRoof

CRCmdRoof::CRCmdRoof(UINT nID) {
  m_nID = nID;
  vShowTitle(nID);
  m_nSavedItem12 = nShowPlanes();
  // The project's settings are only the first proposals; pitches and heights entered later replace
  // them for this run of the command.
  if (CVogDoc* pDoc = pGetCommandDoc()) {
    m_dPitch = pDoc->dGetCommonDouble(kCommonRealRoofPitch);
    m_dHeight = pDoc->dGetCommonDouble(kCommonRealRoofHeight);
  }
  m_pToggle = &s_bEditRoofSurfaces;
  // Step 0 makes the call below ask the first point at once.
  m_nStep = 0;
  vDo();
}

CRCmdRoof::~CRCmdRoof() {
  // A plane still marked new has not been handed over to the project, so nobody else would free
  // it.
  if (m_bNewPlane) delete m_pPlane;
}

// Stepping back needs two points, that is, at least one side; everything else is taken at any
// time.
bool CRCmdRoof::bInUse(UINT nID) const { return m_aPnts.GetSize() >= 2 || nID != ID_CMD_STEP_BACK; }

// An entry may be null for a vertical side, so a filled list does not yet mean that there is a
// surface.
bool CRCmdRoof::bHasSurface() const {
  for (CObject* o : m_aSurfaces)
    if (o) return true;
  return false;
}

void CRCmdRoof::vAsk(UINT nPrompt, short nKind) { vAskInput<CRInpPnt>(nPrompt, nKind); }

void CRCmdRoof::vUpdateViews() { vRoofUpdateAll(); }

// Continues the first project plane that answers status 2 at the point, and otherwise starts an
// empty one. A continued plane's own line goes in as entry 0 of m_aLines, which the functions that
// take sides back must leave alone.
void CRCmdRoof::vStartPlane(const CGPoint& p) {
  CVogDoc* pDoc = pGetCommandDoc();
  m_pPlane = nullptr;
  m_bNewPlane = false;
  if (CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr)
    for (int i = 0; i < pPlanes->GetSize() && !m_pPlane; ++i)
      if (CRRoofPlane* q = pPlanes->pGetAt(i); q && q->nStatusAt(p) == 2) {
        m_pPlane = q;
        m_aLines.Add(q->pLineAt(p));
      }
  if (!m_pPlane) {
    m_pPlane = new CRRoofPlane(pDoc);
    if (pDoc) m_pPlane->vSetLayer(nGetDocFrameLayer(*pDoc));
    m_bNewPlane = true;
  }
}

void CRCmdRoof::vAskHeight() {
  if (CVogView* pView = pActivePlanView())
    pPlanLink()->vSetInput(
        pView, pNewPntOrHeightInput(pGetCommandDoc(), IDS_ROOF_PROMPT_PNT_OR_HEIGHT, m_dPitch, m_pPlane), true);
}

void CRCmdRoof::vDo() {
  CVogDoc* pDoc = pGetCommandDoc();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vSetUndoAllowed(true);
      m_aSurfaces.RemoveAll();
      m_aLines.RemoveAll();
      vAsk(IDS_ROOF_PROMPT_POINT, kKindLength);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      m_pntLast = LastEvent().pnt;
      vStartPlane(m_pntLast);
      // One undo step covers the whole plane; the locked undo keeps the user from undoing into a
      // half-drawn chain.
      vAddUndo();
      vSetUndoAllowed(false);
      vAddPnt(m_pntLast);
      vGoTo(EStep::kAskNext);
      [[fallthrough]];
    case EStep::kAskNext:
      vAsk(IDS_ROOF_PROMPT_POINT, kKindLength);
      vGoTo(EStep::kNext);
      return;
    case EStep::kNext: {
      CGPoint p = LastEvent().pnt;
      if (m_aPnts.GetSize() > 0) {
        CGPoint r = p;
        vOrthoSnap(pGetCommandDoc(), m_aPnts[m_aPnts.GetSize() - 1], p, r);
        p = r;
        // Giving the last point again closes the chain: after A, B and C a second click on C is
        // replaced by A, so the side from C to A is added.
        if (p.bSame2D(m_aPnts[m_aPnts.GetSize() - 1])) p = m_aPnts[0];
      }
      m_pntNew = p;
      // A closed chain takes no further side: the same input stays.
      if (m_pPlane->bIsClosed()) {
        vAsk(IDS_ROOF_PROMPT_POINT, kKindLength);
        return;
      }
      CRPlaneLimitLine* pLine = nullptr;
      const int nAdded = m_pPlane->nAddSegment(m_pntLast, m_pntNew, &pLine);
      // A refused side is not recorded anywhere, so points, lines and surfaces stay in step, and
      // the point is asked again.
      if (nAdded == 0 || !pLine) {
        vAsk(IDS_ROOF_PROMPT_POINT, kKindLength);
        return;
      }
      // A roof drawn round clockwise would slope outward: the closed chain
      // runs counter-clockwise before the closing side gets its surface.
      if (nAdded == CRPlaneLimitArea::kSegmentClosedLoop) m_pPlane->bTurnCounterClockwise();
      // The segment may come back as a line already in the list; a second entry would later make
      // one line be taken out twice.
      if (m_aLines.Find(pLine) < 0) m_aLines.Add(pLine);
      vAddPnt(m_pntNew);
      vAskInput<CRInpClick>(IDS_ROOF_PROMPT_PITCH, kKindPitch, m_dPitch);
      vGoTo(EStep::kPitch);
      return;
    }
    case EStep::kPitch: {
      const double dPitch = LastEvent().dValue;
      CRRoofSurface* s = nullptr;
      // The surface goes on the last line of the list, the side just drawn. The comparison is
      // exact: 90 gives no surface, 89.9 does.
      if (dPitch != kVerticalPitch && !m_aLines.IsEmpty())
        s = m_pPlane->pAddSurface(static_cast<CRPlaneLimitLine*>(m_aLines.GetAt(m_aLines.GetSize() - 1)), dPitch);
      if (s) {
        // Only a pitch that produced a surface becomes the proposal for the next side, so a
        // vertical side does not change it.
        m_dPitch = dPitch;
        if (pDoc) vRefreshDocViews(pDoc);
      }
      // Also added when null, so that each side given a pitch has its entry and stepping back
      // removes one of each.
      m_aSurfaces.Add(s);
      vRunStep(EStep::kSide);
      return;
    }
    case EStep::kSide:
      m_pntLast = m_pntNew;
      if (!m_pPlane->bIsClosed()) {
        vRunStep(EStep::kAskNext);
        return;
      }
      // No height is asked when there is no surface, or when the plane was continued. In the
      // latter case the height the plane already has at the last point is used.
      if (!bHasSurface() || !m_bNewPlane) {
        double h = 0;
        CGPoint at = m_pntLast;
        if (bHasSurface() && m_pPlane->bHeightAt(at, h)) m_pPlane->vSetHeightAt(h, m_pntLast);
        vFinishPlane();
        vRunStep(EStep::kStart);
        return;
      }
      vGoTo(EStep::kHeightOrPoint);
      // The new plane is cut once in the project to show its surfaces.
      if (pDoc) {
        // Added only for the recalculation and then taken out of the array, so the command owns
        // the plane again. Left in, it would be added a second time by vFinishPlane.
        m_pPlane->vAdd(pDoc);
        // Tells vDropPlane that the project has already worked with this plane and must be
        // recalculated if it is given up.
        m_bShownInProject = true;
        pDoc->vRecalc(kRecalcRoof);
        if (CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr())
          if (const int n = pPlanes->Find(m_pPlane); n >= 0) pPlanes->RemoveAt(n);
      }
      vUpdateViews();
      vAskHeight();
      return;
    case EStep::kHeightOrPoint: {
      double dTyped = 0;
      if (bTypedHeight(LastEvent(), dTyped)) {
        // A typed height has no place in the plan, so it applies at the base start of the first
        // surface.
        if (m_pPlane->nGetSurfaceCount() > 0) {
          CGPoint start;
          m_pPlane->pGetSurface(0)->vGetBaseStart(start);
          m_pPlane->vSetHeightAt(dTyped, start);
        }
        vFinishPlane();
        vRunStep(EStep::kStart);
        return;
      }
      m_pntLast = LastEvent().pnt;
      vPutActiveInsertPnt(m_pntLast);
      vStartBand(m_pntLast);
      const CRRoofSurface* pAt = pFindSurfaceAt(pGetCommandDoc(), m_pntLast, true, nullptr);
      // A roof already under the point supplies the proposed height. Elsewhere the last height is
      // proposed and the height function opens at once, after the step is set.
      if (pAt) {
        CGPoint q = m_pntLast;
        pAt->vSetPointHeight(q);
        m_dHeight = q.z;
      }
      vAskDecorated<CRInpFunctionDecorator, CRInpSurfHeight>(IDS_ROOF_PROMPT_HEIGHT, kKindLength, m_dHeight, m_dPitch,
                                                             dWallHeightAt(pDoc, m_pntLast), 0);
      vGoTo(EStep::kHeightAtPoint);
      if (!pAt && pDoc) CRInput::vAutoFunction(pDoc);
      return;
    }
    case EStep::kHeightAtPoint:
      m_dHeight = LastEvent().dValue;
      vStopBand();
      // The plane is set to this height at the clicked point, which m_pntLast still holds.
      m_pPlane->vSetHeightAt(m_dHeight, m_pntLast);
      vFinishPlane();
      vRunStep(EStep::kStart);
      return;
  }
}

// Completes the plane and hands it over. The surfaces are updated before the plane is added, and
// the optional dialog comes before the final recalculation, so changes made there are included.
void CRCmdRoof::vFinishPlane() {
  CVogDoc* pDoc = pGetCommandDoc();
  vStopBand();
  vDropPnts();
  for (CObject* o : m_aSurfaces)
    if (o) static_cast<CRRoofSurface*>(o)->vUpdate();
  // A continued plane is already in the project and must not be added again.
  if (m_bNewPlane && pDoc) m_pPlane->vAdd(pDoc);
  if (s_bEditRoofSurfaces && m_pPlane && m_pPlane->nGetSurfaceCount() > 0) {
    // One dialog serves the whole plane: the first surface opens it and receives the list of them
    // all.
    CObArray all;
    for (int i = 0; i < m_pPlane->nGetSurfaceCount(); ++i) all.Add(m_pPlane->pGetSurface(i));
    m_pPlane->pGetSurface(0)->nProperties(&all);
  }
  // Forgotten once the project has it; otherwise vDropPlane, which vTerminate calls, would delete
  // the finished plane.
  m_pPlane = nullptr;
  m_bNewPlane = false;
  m_bShownInProject = false;
  m_aSurfaces.RemoveAll();
  m_aLines.RemoveAll();
  vSetUndoAllowed(true);
  if (pDoc) {
    pDoc->vSetChanged();
    pDoc->vRecalc(kRecalcRoof);
    pDoc->vUpdateExtents();
  }
  vUpdateViews();
}

// Removes the last entry in any case. For a vertical side it is null, and there is nothing more to
// do.
void CRCmdRoof::vDropLastSurface() {
  if (m_aSurfaces.IsEmpty()) return;
  auto* s = static_cast<CRRoofSurface*>(m_aSurfaces.GetAt(m_aSurfaces.GetSize() - 1));
  m_aSurfaces.RemoveAt(m_aSurfaces.GetSize() - 1);
  if (s && m_pPlane) {
    // The limit lines forget the surface before it goes: the side stepped
    // back next walks their surfaces when it is taken out.
    for (CRPlaneLimitLine* pLine : {s->m_pBase1Line, s->m_pBase2Line})
      if (pLine) pLine->vRemoveAssociatedSurface(s, true);
    for (CObject* o : s->m_aLines)
      if (CRPlaneLimitLine* pLine = static_cast<CRRoofSurfaceLine*>(o)->pGetLimitLine())
        pLine->vRemoveAssociatedSurface(s, true);
    // Taken out of the plane before it is deleted, so the plane keeps no pointer to it.
    m_pPlane->vRemoveSurface(s, false);
    delete s;
  }
}

void CRCmdRoof::vDropLastLine() {
  // Entry 0 of a continued plane is the plane's own line: it stays.
  if (m_aLines.IsEmpty() || (!m_bNewPlane && m_aLines.GetSize() == 1)) return;
  auto* l = static_cast<CRPlaneLimitLine*>(m_aLines.GetAt(m_aLines.GetSize() - 1));
  m_aLines.RemoveAt(m_aLines.GetSize() - 1);
  // Only the pointer is compared here: a line the plane no longer holds is neither touched nor
  // deleted.
  if (!m_pPlane || !m_pPlane->bHasLine(l)) return;
  if (m_bNewPlane && m_pPlane->nGetLineCount() == 1) {
    // Its only line gone, the new plane starts empty again.
    const int nLayer = m_pPlane->nGetLayer();
    // The layer was read beforehand so that the new empty plane lands on the same one.
    delete m_pPlane;
    m_pPlane = new CRRoofPlane(pGetCommandDoc());
    m_pPlane->vSetLayer(nLayer);
    return;
  }
  // The line is unlinked from the project first and deleted after that.
  l->vRemove(pGetCommandDoc());
  delete l;
}

// Gives up the plane in work. A new one is deleted as a whole; a continued one loses only what
// this command added, surfaces before lines, and keeps entry 0. Without a plane nothing but the
// lists and the undo lock is reset, so vTerminate can call it at any time.
void CRCmdRoof::vDropPlane() {
  if (m_bNewPlane) {
    delete m_pPlane;
    // A plane cut once in the project may have left its surfaces with the
    // trusses: they are found again without it.
    if (CVogDoc* pDoc = m_bShownInProject ? pGetCommandDoc() : nullptr) pDoc->vRecalc(kRecalcRoof);
  } else if (m_pPlane) {
    while (!m_aSurfaces.IsEmpty()) vDropLastSurface();
    while (m_aLines.GetSize() > 1) vDropLastLine();
  }
  m_pPlane = nullptr;
  m_bNewPlane = false;
  m_bShownInProject = false;
  m_aSurfaces.RemoveAll();
  m_aLines.RemoveAll();
  vClearPnts(false);
  vSetUndoAllowed(true);
}

// Means three things, by step: before the first point it cancels the command, at the pitch
// question it makes the side vertical and carries on, and later it gives up the whole plane.
void CRCmdRoof::vOnEscape() {
  const auto e = eGetStep<EStep>();
  if (e == EStep::kStart || e == EStep::kFirst) {
    // Posted rather than run here, so this method has returned before the command is taken down.
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  if (e == EStep::kPitch) {
    // No pitch: a vertical side.
    m_aSurfaces.Add(nullptr);
    vRunStep(EStep::kSide);
    return;
  }
  vStopBand();
  if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->pRefillAllTrusses();
  vDropPlane();
  vUpdateViews();
  vRunStep(EStep::kStart);
}

void CRCmdRoof::vStepBack() {
  // Kept at the start because the steps run below change the current one.
  const auto e = eGetStep<EStep>();
  // The point given for the height is not part of the chain, so the base class must not take a
  // chain point back for it.
  if (e != EStep::kHeightAtPoint) CRCmdPnts::vStepBack();
  // The next side starts at m_pntLast, so it has to follow the chain back to the last point that
  // remains.
  if (!m_aPnts.IsEmpty()) m_pntLast = m_aPnts[m_aPnts.GetSize() - 1];
  switch (e) {
    case EStep::kNext:
      // No side of this command is left: the list is empty, or holds only the line of the
      // continued plane. The start point is then taken back too.
      if (m_aLines.IsEmpty() || (!m_bNewPlane && m_aLines.GetSize() == 1)) {
        if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->pRefillAllTrusses();
        vDropPlane();
        vRunStep(EStep::kStart);
        return;
      }
      // At kNext the last side already has both its surface entry and its line. The surface goes
      // first because it refers to the line.
      vDropLastSurface();
      vDropLastLine();
      vUpdateViews();
      vRunStep(EStep::kAskNext);
      return;
    case EStep::kPitch:
      // The side's pitch has not been answered yet, so it has a line but no surface entry;
      // dropping a surface here would hit the side before.
      vDropLastLine();
      vRunStep(EStep::kAskNext);
      return;
    case EStep::kHeightOrPoint:
      // The chain was closed; removing its last side opens it again so that another point can be
      // asked.
      vDropLastSurface();
      vDropLastLine();
      vUpdateViews();
      vRunStep(EStep::kAskNext);
      return;
    case EStep::kHeightAtPoint:
      vStopBand();
      if (!m_aPnts.IsEmpty()) vStartBand(m_aPnts[m_aPnts.GetSize() - 1]);
      // Only the height point is withdrawn; the closed plane stays as it is.
      vAskHeight();
      vGoTo(EStep::kHeightOrPoint);
      return;
    default:
      return;
  }
}

void CRCmdRoof::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCmdPnts::vDraw(pDC, pCtx);
  // While it is drawn, a new plane is not in the project's list, so the command draws it itself. A
  // continued plane is in that list.
  if (m_bNewPlane && m_pPlane && pCtx && m_aPnts.GetSize() >= 2) m_pPlane->vDraw(pDC, pCtx, 0, 0);
}

void CRCmdRoof::vTerminate() {
  // Unfinished work is dropped before the display item is restored, whose view update should no
  // longer find it.
  vStopBand();
  vDropPlane();
  vRestoreItem12(m_nSavedItem12);
}

// ---------------------------------------------------------------- CRCmdSurf

CRCmdSurf::CRCmdSurf(UINT nID) {
  m_nID = nID;
  vShowTitle(nID);
  m_nSavedItem12 = nShowPlanes();
  m_pToggle = &s_bEditNewSurface;
  m_nStep = 0;
  vDo();
}

// Return is not taken by this command, and stepping back needs a start point.
bool CRCmdSurf::bInUse(UINT nID) const {
  if (nID == ID_CMD_RETURN) return false;
  if (nID == ID_CMD_STEP_BACK) return m_nStep >= static_cast<short>(EStep::kSecond);
  return true;
}

void CRCmdSurf::vAsk(UINT nPrompt, short nKind) { vAskInput<CRInpPoint>(nPrompt, nKind); }

// Chooses between the nearest limit-line point and the drawing's own snap point. While no plane is
// chosen, only the first plane of the project is searched for limit points.
CGPoint CRCmdSurf::pntSnapToLimit(const CGPoint& click) const {
  CVogDoc* pDoc = pGetCommandDoc();
  CVogView* pView = pActivePlanView();
  const CRRoofPlane* pPlane = m_pPlane;
  if (!pPlane && pDoc && pDoc->pGetRoofPlaneAr() && pDoc->pGetRoofPlaneAr()->GetSize() > 0)
    pPlane = pDoc->pGetRoofPlaneAr()->pGetAt(0);
  CGPoint limit;
  bool bLimit = pPlane && bNearestLimitPnt(*pPlane, click, limit);
  if (bLimit && pView) {
    // The reach is fixed in pixels and converted, so it feels the same at any zoom: at 10 model
    // units per pixel it is 60 units to each side.
    const double dBox = pPlanLink()->Transform(pView).dPixelsToModel(kPickPixels);
    bLimit = std::fabs(limit.x - click.x) <= dBox && std::fabs(limit.y - click.y) <= dBox;
  }
  CGPoint snapped = click;
  CRPntBuffer* b = pActivePntBuffer();
  const bool bSnap = b && b->bSnapPnt(click, snapped);
  if (!bSnap) return bLimit ? limit : click;
  if (!bLimit) return snapped;
  // The limit point is preferred because a surface has to start and end on a limit line. With that
  // point 20 away, a snap point at 19.5 loses (20.5 is not below 20), while one at 18 wins.
  return snapped.dDist2D(click) + kSnapMargin < limit.dDist2D(click) ? snapped : limit;
}

void CRCmdSurf::vDropSurface() {
  CVogDoc* pDoc = pGetCommandDoc();
  CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr;
  // The plane is looked up in the project by its pointer before it is used, so one that has gone
  // in the meantime is not touched.
  if (m_pSurface && m_pPlane && pPlanes && pPlanes->Find(m_pPlane) >= 0 && m_pPlane->bHasSurface(m_pSurface)) {
    m_pPlane->vRemoveSurface(m_pSurface, false);
    delete m_pSurface;
  }
  m_pSurface = nullptr;
  m_pPlane = nullptr;
  if (pDoc) pDoc->pRefillAllTrusses();
  vSetUndoAllowed(true);
}

void CRCmdSurf::vDo() {
  CVogDoc* pDoc = pGetCommandDoc();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAsk(IDS_SURF_PROMPT_START, kRoofKindPlain);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst: {
      const CGPoint p = pntSnapToLimit(LastEvent().pnt);
      vAddUndo();
      vSetUndoAllowed(false);
      m_pSurface = nullptr;
      // Tries to start a surface on plane q and sets the members only on success. A surface that
      // does not combine with the plane's existing ones is taken out and deleted again, leaving q
      // as before for the next try.
      const auto bTry = [&](CRRoofPlane* q) {
        CRRoofSurface* s = q->pAddSurfaceAt(p);
        if (!s) return false;
        if (q->nGetSurfaceCount() > 1 && !q->bIsCombined()) {
          q->vRemoveSurface(s, false);
          delete s;
          return false;
        }
        m_pPlane = q;
        m_pSurface = s;
        return true;
      };
      bool bStarted = m_pPlane && bTry(m_pPlane);
      if (CRRoofPlaneAr* pPlanes = pDoc ? pDoc->pGetRoofPlaneAr() : nullptr)
        for (int i = 0; i < pPlanes->GetSize() && !bStarted; ++i) bStarted = bTry(pPlanes->pGetAt(i));
      // No plane takes the point: undo is allowed again and the step stays kFirst, so the next
      // click is a new start.
      if (!bStarted) {
        m_pPlane = nullptr;
        if (pDoc) pDoc->pRefillAllTrusses();
        vSetUndoAllowed(true);
        vAsk(IDS_SURF_PROMPT_START, kRoofKindPlain);
        return;
      }
      vPutActiveInsertPnt(p);
      vStartBand(p);
      vAsk(IDS_SURF_PROMPT_END, kRoofKindPlain);
      vGoTo(EStep::kSecond);
      return;
    }
    case EStep::kSecond: {
      const CGPoint p = pntSnapToLimit(LastEvent().pnt);
      // An unusable end keeps both the started surface and the step, and the next click is tried
      // as the end.
      if (!m_pPlane || !m_pSurface || !bSetSurfaceEnd(*m_pPlane, *m_pSurface, p)) {
        vAsk(IDS_SURF_PROMPT_END, kRoofKindPlain);
        return;
      }
      vPutActiveInsertPnt(p);
      vStopBand();
      // The surface is already part of the plane while its dialog is open, so refusing it means
      // undoing the base end, not deleting the surface.
      if (s_bEditNewSurface && m_pSurface->nProperties(nullptr) != IDOK) {
        // Cancelled: the start stays and a new end is asked.
        m_pSurface->vClearBaseEnd();
        CGPoint start;
        m_pSurface->vGetBaseStart(start);
        vStartBand(start);
        vAsk(IDS_SURF_PROMPT_START, kRoofKindPlain);
        return;
      }
      m_pSurface->vUpdate();
      // The surface now belongs to the plane for good. Clearing both pointers keeps a later
      // vDropSurface from deleting it.
      m_pSurface = nullptr;
      m_pPlane = nullptr;
      if (pDoc) {
        pDoc->vSetChanged();
        pDoc->vRecalc(kRecalcRoof);
      }
      vRoofUpdateAll();
      vSetUndoAllowed(true);
      vRunStep(EStep::kStart);
      return;
    }
  }
}

void CRCmdSurf::vOnEscape() {
  vStopBand();
  // Without a started surface there is nothing to give up, so the command itself is cancelled.
  if (m_nStep < static_cast<short>(EStep::kSecond)) {
    GetCommandHost().vPostCommand(ID_CMD_CANCEL);
    return;
  }
  vDropSurface();
  vRoofUpdateAll();
  vRunStep(EStep::kStart);
}

// The only step back is from the end to the start: the started surface is deleted and the start
// asked again.
void CRCmdSurf::vStepBack() {
  if (m_nStep < static_cast<short>(EStep::kSecond)) return;
  vStopBand();
  vDropSurface();
  vRoofUpdateAll();
  vAsk(IDS_SURF_PROMPT_START, kRoofKindPlain);
  vGoTo(EStep::kFirst);
}

void CRCmdSurf::vTerminate() {
  // At kSecond the surface in the plane has no confirmed end yet, so it must not stay behind when
  // the command ends.
  if (m_nStep >= static_cast<short>(EStep::kSecond)) vDropSurface();
  vStopBand();
  vRestoreItem12(m_nSavedItem12);
}

// Both commands are registered with the bNotFloorMode condition, like the plane macro.
void vAddRoofCommands(CRCommandTable& table) {
  vAddPlanCommand<CRCmdRoof>(table, ID_CMD_ROOF, &bNotFloorMode);
  vAddPlanCommand<CRCmdSurf>(table, ID_CMD_SURFACE, &bNotFloorMode);
}
