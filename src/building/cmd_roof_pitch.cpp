/*
 * Changes the slope of roof surfaces selected in the project. One command gives them a common
 * pitch and shifts base lines so that a clicked point on a sloped surface keeps its height; the
 * other leaves the base lines alone and pitches each surface to reach a typed height at a clicked
 * point. Both measure from the foot of the perpendicular on a surface's base line, open an undo
 * step before the first change, then recalculate and redraw. They keep plain pointers to the
 * surfaces while they run, which is why bMayDelete refuses those objects.
 */
#include "building/cmd_roof_pitch.h"

#include <cmath>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "util/format.h"

IMPLEMENT_DYNAMIC(CRCmdChangePitch, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMatchHeight, CRCommand)

namespace {

// In degrees. It decides whether two pitches are equal, whether a surface counts as flat and
// whether a typed pitch is too close to vertical.
constexpr double kSamePitch = 0.1;
constexpr double kNearBaseLine = 10;
constexpr double kSameCorner = 0.5;
constexpr short kRoofPitchModeSelected = 1;

double dTanDeg(double d) { return std::tan(std::fmod(d, 360.0) * dPI / 180.0); }

void vRoofPitchUpdateViews(CVogDoc& doc) {
  doc.vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
}

// Dropping other objects here is what allows the unchecked static_casts on m_Surfaces later on.
void vTakeSurfaces(const CObArray& in, CObArray& out) {
  for (CObject* o : in)
    if (dynamic_cast<CRRoofSurface*>(o)) out.Add(o);
}

}  // namespace

bool bBaseLineFoot(const CRRoofSurface& surface, const CGPoint& pnt, CGPoint& foot) {
  CGPoint a, b;
  surface.vGetBaseStart(a);
  // Without a second end, or with both ends at the same place in plan, there is no line to drop a
  // perpendicular on, and foot stays unset.
  if (!surface.bGetBaseEnd(b) || a.bSame2D(b)) return false;
  bPerpFoot(a, b, pnt, foot);
  return true;
}

double dHeightChange(const CRRoofSurface& surface, const CGPoint& pnt, double dPitch) {
  CGPoint p = pnt;
  // Replaces the z of the copied point with the surface's height there; the caller's point is not
  // touched.
  surface.vSetPointHeight(p);
  CGPoint q;
  if (!bBaseLineFoot(surface, p, q)) return 0;
  surface.vSetPointHeight(q);
  const double r = p.z - q.z;
  const double b = surface.dGetPlaneAngle();
  // A flat surface has a tangent near zero, which cannot be divided by.
  if (std::fabs(b) < kSamePitch) return r;
  // The rise r from the base line to the point grows by the ratio of the tangents, and the base
  // must move the other way by the difference. From 30 to 45 degrees with r = 1000 the rise
  // becomes 1732, so the result is -732 and the point keeps its height.
  return (1 - dTanDeg(dPitch) / dTanDeg(b)) * r;
}

bool bHighestCommonCorner(const CObArray& surfaces, CGPoint& out) {
  if (surfaces.GetSize() == 0) return false;
  const auto* pFirst = dynamic_cast<const CRRoofSurface*>(surfaces[0]);
  if (!pFirst) return false;
  CGPointArray corners;
  // Starts from the first surface's corners and strikes out those another surface lacks, so the
  // height of the result comes from the first surface.
  for (int i = 0; i < pFirst->rGetPolygon().GetSize(); ++i) corners.Add(pFirst->rGetPolygon()[i]);
  for (int k = 1; k < surfaces.GetSize(); ++k) {
    const auto* s = dynamic_cast<const CRRoofSurface*>(surfaces[k]);
    if (!s) continue;
    // Runs backwards because RemoveAt moves the later corners down; going forwards would skip one.
    for (int i = corners.GetSize() - 1; i >= 0; --i) {
      bool bShared = false;
      // Corners are matched in plan only, less than 0.5 apart in x and in y, so surfaces that meet
      // at different heights still share the corner.
      for (int j = 0; j < s->rGetPolygon().GetSize() && !bShared; ++j)
        bShared = std::fabs(corners[i].x - s->rGetPolygon()[j].x) < kSameCorner &&
                  std::fabs(corners[i].y - s->rGetPolygon()[j].y) < kSameCorner;
      if (!bShared) corners.RemoveAt(i);
    }
  }
  if (corners.GetSize() == 0) return false;
  out = corners[0];
  // Among corners of equal height the earliest one stays.
  for (int i = 1; i < corners.GetSize(); ++i)
    if (corners[i].z > out.z) out = corners[i];
  return true;
}

// ---------------------------------------------------------------- change pitch

CRCmdChangePitch::CRCmdChangePitch(UINT nID, const CObArray& surfaces) {
  m_nID = nID;
  vTakeSurfaces(surfaces, m_Surfaces);
  vShowTitle(nID);
  vGoToQueued(0);
}

bool CRCmdChangePitch::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_nStep == static_cast<short>(EStep::kPitch);
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN;
}

CRRoofSurface* CRCmdChangePitch::pSurfaceAt(const CGPoint& pnt) const {
  for (CObject* o : m_Surfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    // Allows 0.05 around the outline, so a click on an edge can count. Where surfaces overlap, the
    // first in selection order wins.
    if (nPntInPoly(pnt, s->rGetPolygon(), 0.05) >= 0) return s;
  }
  return nullptr;
}

bool CRCmdChangePitch::bSamePitch(double& dPitch) const {
  if (m_Surfaces.GetSize() == 0) return false;
  dPitch = static_cast<CRRoofSurface*>(m_Surfaces[0])->dGetPlaneAngle();
  // Compared with the first surface only: 30.0, 30.08 and 29.92 pass, although the last two differ
  // by 0.16. dPitch is written even when the result is false, so use it only on true.
  for (CObject* o : m_Surfaces)
    if (std::fabs(static_cast<CRRoofSurface*>(o)->dGetPlaneAngle() - dPitch) > kSamePitch) return false;
  return true;
}

void CRCmdChangePitch::vDo() {
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink()) return;
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      if (m_Surfaces.GetSize() == 0) {
        vEnd();
        return;
      }
      pPlanLink()->vSetInput(pView, new CRInpPnt(IDS_PITCH_PROMPT_POINT, kKindLength), true);
      vGoTo(EStep::kPoint);
      return;
    case EStep::kPoint: {
      m_pntRef = LastEvent().pnt;
      // A click beside the surfaces is ignored; the step and its input stay as they are.
      if (!pSurfaceAt(m_pntRef)) return;
      pPlanLink()->InsertPnt(pView) = m_pntRef;
      vStartBand(m_pntRef);
      double dPitch = 0;
      // A pitch is proposed only when the surfaces agree on one.
      CRInput* pInput = bSamePitch(dPitch) ? new CRInpFloat(IDS_PITCH_PROMPT_PITCH, kKindLength, dPitch, 2)
                                           : new CRInpFloat(IDS_PITCH_PROMPT_PITCH, kKindLength);
      pPlanLink()->vSetInput(pView, pInput, true);
      vGoTo(EStep::kPitch);
      return;
    }
    case EStep::kPitch: {
      vStopBand();
      const CRInputEvent& ev = LastEvent();
      // An empty entry changes nothing, nor does a pitch within 0.1 of 90 or -90, where the
      // tangent grows without limit: 89.95 is dropped, 89.8 is applied. The command ends either
      // way.
      if (!ev.sText.IsEmpty() && std::fabs(std::fabs(ev.dValue) - 90) > kSamePitch) vApply(ev.dValue);
      vEnd();
      return;
    }
  }
}

void CRCmdChangePitch::vApply(double dPitch) {
  CVogDoc* pDoc = pGetCommandDoc();
  CRRoofSurface* s = pSurfaceAt(m_pntRef);
  if (!pDoc || !s) return;
  vAddUndo();
  // Has to be worked out before any surface changes, since it reads the old pitch and base height.
  const double d = dHeightChange(*s, m_pntRef, dPitch);
  CObArray all;
  for (CObject* o : m_Surfaces) {
    CRRoofPlane* pPlane = static_cast<CRRoofSurface*>(o)->pGetParent();
    if (!pPlane) {
      if (all.Find(o) < 0) all.Add(o);
      continue;
    }
    // The shift reaches the unselected surfaces of a plane too, so the plane moves as a whole. The
    // Find test keeps a surface from being listed twice: with two selected surfaces in one plane,
    // each would otherwise rise by 2d.
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
      if (CRRoofSurface* p = pPlane->pGetSurface(i); p && all.Find(p) < 0) all.Add(p);
  }
  for (CObject* o : all) {
    auto* p = static_cast<CRRoofSurface*>(o);
    // Equal shifts at both ends keep the slope of the base line itself.
    for (int e = 0; e < 2; ++e) p->vSetBaseHeight(e, p->dGetBaseHeight(e) + d);
  }
  // Only the selected surfaces take the new pitch; their neighbours in the plane were just moved.
  for (CObject* o : m_Surfaces) static_cast<CRRoofSurface*>(o)->vSetPlaneAngle(dPitch);
  pDoc->vRecalc(kRecalcAll);
  vRoofPitchUpdateViews(*pDoc);
  pDoc->vSetChanged();
}

void CRCmdChangePitch::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  if (pCtx)
    for (CObject* o : m_Surfaces) static_cast<CRRoofSurface*>(o)->vDraw(pDC, pCtx, kRoofPitchModeSelected, 0);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdChangePitch::vTerminate() {
  // The band is still up when the command ends while waiting for the pitch.
  vStopBand();
  if (CVogDoc* pDoc = pGetCommandDoc()) vRoofPitchUpdateViews(*pDoc);
}

// ---------------------------------------------------------------- match height

CRCmdMatchHeight::CRCmdMatchHeight(UINT nID, const CObArray& surfaces) {
  m_nID = nID;
  vShowTitle(nID);
  // Must be filled before vDo runs below, because the start step looks for a corner the surfaces
  // share.
  vTakeSurfaces(surfaces, m_Surfaces);
  m_nStep = 0;
  vDo();
}

void CRCmdMatchHeight::vDo() {
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kStart: {
      CGPoint corner;
      // Places the insert point on the highest shared corner, such as a ridge end; without one it
      // stays where it was.
      if (pView && pPlanLink() && bHighestCommonCorner(m_Surfaces, corner)) pPlanLink()->InsertPnt(pView) = corner;
      vAskPoint(IDS_PITCH_PROMPT_POINT);
      vGoTo(EStep::kPoint);
      return;
    }
    case EStep::kPoint: {
      m_pntRef = LastEvent().pnt;
      vPutActiveInsertPnt(m_pntRef);
      CString sHeight;
      // The height of the point itself is the proposed value.
      vFormatNumber(m_pntRef.z, sHeight, 2, 0);
      vAskInput<CRInpZHeight>(IDS_MATCH_PROMPT_HEIGHT, sHeight);
      vGoTo(EStep::kHeight);
      return;
    }
    case EStep::kHeight:
      vMatch(LastEvent().dValue);
      vEnd();
      return;
  }
}

void CRCmdMatchHeight::vMatch(double dHeight) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  vAddUndo();
  for (CObject* o : m_Surfaces) {
    auto* s = static_cast<CRRoofSurface*>(o);
    CGPoint q;
    // A surface without a usable base line is left as it is, and the others are still matched.
    if (!bBaseLineFoot(*s, m_pntRef, q)) continue;
    const double d = q.dDist2D(m_pntRef);
    // So close to the base line even a small height difference would give a nearly vertical pitch,
    // and at zero distance the division fails.
    if (d < kNearBaseLine) continue;
    s->vSetPointHeight(q);
    // A base height of 2500, a distance of 2000 and a wanted height of 3500 give atan(0.5), about
    // 26.57 degrees. A wanted height below the base line gives a negative pitch.
    s->vSetPlaneAngle(std::atan((dHeight - q.z) / d) * 180.0 / dPI);
  }
  pDoc->vRecalc(kRecalcAll);
  vRoofPitchUpdateViews(*pDoc);
  pDoc->vSetChanged();
}

void CRCmdMatchHeight::vOnEscape() {
  // Escape at the height goes back to choosing the point; at the point it ends the command.
  if (eGetStep<EStep>() == EStep::kHeight) {
    vGoToQueued(EStep::kStart);
    return;
  }
  vEnd();
}

// ---------------------------------------------------------------- the table

namespace {

// The selected roof surfaces, none when something else is selected too.
bool bOnlySurfacesSelected(CObArray& out) {
  CVogDoc* pDoc = pGetCommandDoc();
  CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  if (!pSel || pSel->GetSize() == 0) return false;
  for (int i = 0; i < pSel->GetSize(); ++i) {
    // out may already hold some surfaces at this return, so callers use it only when the result is
    // true.
    if (pSel->nGetItemCode(i) != kClassRoofSurface) return false;
    out.Add(pSel->pGetObject(i));
  }
  return true;
}

bool bHasSurfaces(UINT) {
  CObArray surfaces;
  return bOnlySurfacesSelected(surfaces);
}

}  // namespace

// A surface deleted while the command runs would leave a dangling pointer in m_Surfaces.
bool CRCmdChangePitch::bMayDelete(CRObject* pObj) { return nFindPtr(m_Surfaces, pObj) < 0; }

bool CRCmdMatchHeight::bMayDelete(CRObject* pObj) { return nFindPtr(m_Surfaces, pObj) < 0; }

void vAddRoofPitchCommands(CRCommandTable& table) {
  table.vAdd(
      ID_CHANGE_PITCH,
      [](const CRInputEvent& ev) {
        CObArray surfaces;
        if (!bOnlySurfacesSelected(surfaces)) return;
        // The command copies the pointers in its constructor, so it does not depend on this local
        // array afterwards.
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdChangePitch(ev.nID, surfaces); });
      },
      &bHasSurfaces);
  table.vAdd(
      ID_MATCH_HEIGHT,
      [](const CRInputEvent& ev) {
        CObArray surfaces;
        if (!bOnlySurfacesSelected(surfaces)) return;
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdMatchHeight(ev.nID, surfaces); });
      },
      &bHasSurfaces);
  // Each plane of the selected surfaces becomes one manual plane per surface.
  table.vAdd(
      ID_SPLIT_INTO_MANUAL_PLANES,
      [](const CRInputEvent&) {
        CObArray surfaces;
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc || !bOnlySurfacesSelected(surfaces)) return;
        // Runs at once without a command object, so the handler itself marks the document changed
        // and updates the views.
        vSplitSurfacePlanes(*pDoc, surfaces);
        pDoc->vSetChanged();
        vRoofPitchUpdateViews(*pDoc);
      },
      &bHasSurfaces);
}

void vAddRoofPitchMenuRules(CRMenuRules& rules) {
  rules.vAdd({ID_CHANGE_PITCH, ID_MATCH_HEIGHT, ID_SPLIT_INTO_MANUAL_PLANES}, &bMenuRuleOfKind);
  // The pitch changes one kind at a time.
  rules.vSetAllKinds({ID_CHANGE_PITCH}, CRAllKinds::kNever);
}
