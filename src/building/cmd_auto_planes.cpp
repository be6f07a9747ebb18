/*
 * Lets the user set the height of automatically made roof planes group by group. The constructor
 * builds the groups, then vDo works as a state machine: show a group, take a point or a typed
 * height, take a height for the point, accept, and go on to the next group. Planes waiting for a
 * height sit in m_aGroup, settled ones in m_aAccepted. vOnClose deletes whatever these lists still
 * hold, so the planes stay in the project once m_aAccepted is emptied after the last group.
 */
#include "building/cmd_auto_planes.h"

#include <cmath>

#include "building/cmd_plane_macro.h"
#include "building/shown_items.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "dialogs/auto_planes_dlg.h"
#include "dialogs/dlg_util.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/polygon.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/point_buffer.h"
#include "opengl/roof_3d.h"
#include "platform/service.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdAutoPlanes, CRCommand)

namespace {

// A surface of this kind starts at its eaves height.
constexpr short kKindEaves = 1;

// Works on a copy because vSetPointHeight writes the height into the point it gets.
double dHeightOn(const CRRoofSurface& s, const CGPoint& p) {
  CGPoint q = p;
  s.vSetPointHeight(q);
  return q.z;
}

}  // namespace

CRCmdAutoPlanes::CRCmdAutoPlanes(UINT nID, CObArray& walls, double dEngineValue, double dPitch)
    : m_Planes(dEngineValue, dPitch) {
  m_nID = nID;
  vShowTitle(nID);
  CVogDoc* pDoc = pGetCommandDoc();
  // The planes must be visible while they are placed.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get(); pFrames && pDoc) bShowRoofFaces(*pFrames, pDoc);
  vAddUndo();
  m_nGroup = 0;
  // vRestart runs step 0 at once, so the groups and m_nGroup must be ready before it.
  m_Planes.vCreate(pDoc, walls);
  vRestart(false);
}

CRCmdAutoPlanes::~CRCmdAutoPlanes() = default;

bool CRCmdAutoPlanes::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_nStep == static_cast<short>(EStep::kHeightValue);
  return nID != ID_CMD_TOGGLE;
}

void CRCmdAutoPlanes::vUpdateViews() {
  if (CVogDoc* p = pGetCommandDoc())
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*p);
}

// True keeps the group already in the document and asks for its point again; false lets step 0
// take group m_nGroup.
void CRCmdAutoPlanes::vRestart(bool bRestart) {
  m_bRestart = bRestart;
  vRunStep(EStep::kShowGroup);
}

void CRCmdAutoPlanes::vShowGroup() {
  CVogDoc* pDoc = pGetCommandDoc();
  m_Planes.vTakeGroup(m_nGroup, m_aGroup);
  for (CObject* o : m_aGroup) static_cast<CRRoofPlane*>(o)->vAdd(pDoc);
  if (pDoc) pDoc->vRecalc(kRecalcRoof);
  vUpdateViews();
}

CRRoofSurface* CRCmdAutoPlanes::pGetFirstSurface() const {
  for (CObject* o : m_aGroup) {
    const auto* p = static_cast<const CRRoofPlane*>(o);
    if (p->nGetSurfaceCount() > 0) return p->pGetSurface(0);
  }
  return nullptr;
}

// One difference d moves the whole group, so its planes keep their heights relative to each other.
// It comes from the first surface containing the point, else from the one with the smallest
// difference: of -200 and 300, -200 is taken. A point at 3500 where the surface is 3000 high gives
// d = 500, and a base height of 2800 becomes 3300. Without surfaces nothing moves.
void CRCmdAutoPlanes::vShiftGroupHeight(const CGPoint& pnt) {
  std::vector<CRRoofSurface*> surfaces;
  for (CObject* o : m_aGroup) {
    const auto* p = static_cast<const CRRoofPlane*>(o);
    for (int k = 0; k < p->nGetSurfaceCount(); ++k)
      if (CRRoofSurface* s = p->pGetSurface(k)) surfaces.push_back(s);
  }
  double d = 0;
  bool bFound = false;
  for (CRRoofSurface* s : surfaces)
    if (s->bIsInside(pnt)) {
      d = pnt.z - dHeightOn(*s, pnt);
      bFound = true;
      break;
    }
  if (!bFound) {
    double dBest = 0;
    for (CRRoofSurface* s : surfaces) {
      const double dz = pnt.z - dHeightOn(*s, pnt);
      if (!bFound || std::fabs(dz) < dBest) {
        dBest = std::fabs(dz);
        d = dz;
        bFound = true;
      }
    }
  }
  for (CRRoofSurface* s : surfaces) {
    CGPoint start;
    s->vGetBaseStart(start);
    s->vSetHeightAtPnt(s->dGetBaseHeight(0) + d, start);
  }
}

void CRCmdAutoPlanes::vAcceptGroup() {
  vShiftGroupHeight(m_pntHeight);
  // The planes change lists, so that vOnClose meets each of them once.
  for (CObject* o : m_aGroup) m_aAccepted.Add(o);
  m_aGroup.RemoveAll();
  ++m_nGroup;
  vSetUndoAllowed(true);
  if (CVogDoc* pDoc = pGetCommandDoc()) {
    pDoc->vSetChanged();
    pDoc->vUpdateExtents();
    pDoc->vRecalc(kRecalcRoof);
  }
  vUpdateViews();
}

void CRCmdAutoPlanes::vDo() {
  CVogDoc* pDoc = pGetCommandDoc();
  switch (eGetStep<EStep>()) {
    case EStep::kShowGroup: {
      if (m_nGroup >= m_Planes.nGetGroupCount()) {
        // Every group has its height: the planes stay.
        m_aAccepted.RemoveAll();
        vEnd();
        return;
      }
      // After a step back the group is still in the document and must not be added twice.
      if (!m_bRestart) vShowGroup();
      m_bRestart = false;
      CRRoofSurface* s = pGetFirstSurface();
      if (!s) {
        vEnd();
        return;
      }
      vAskInput<CRInpPntOrHeight>(IDS_PLANE_MACRO_PROMPT_PNT_OR_HEIGHT, kKindLength, s->dGetPlaneAngle());
      // Undo stays blocked while a group waits for its height; vAcceptGroup and vOnClose allow it
      // again.
      vSetUndoAllowed(false);
      const CGPointArray& outline = s->rGetPolygon();
      m_pntHeight =
          s->nGetSurfaceType() == kKindEaves && outline.GetSize() > 0 ? outline[0] : m_Planes.pntGetGroupPnt(m_nGroup);
      vPutActiveInsertPnt(m_pntHeight);
      vStartBand(m_pntHeight);
      vGoTo(EStep::kHeightPoint);
      return;
    }
    case EStep::kHeightPoint: {
      const CRInputEvent& ev = LastEvent();
      CRRoofSurface* s = pGetFirstSurface();
      double dTyped = 0;
      // A typed height needs no clicked point: it applies at the base start of the group's first
      // surface, and the value step is skipped.
      if (bTypedHeight(ev, dTyped) && s) {
        vStopBand();
        s->vGetBaseStart(m_pntHeight);
        m_pntHeight.z = dTyped;
        break;
      }
      m_pntHeight = ev.pnt;
      vPutActiveInsertPnt(m_pntHeight);
      vStartBand(m_pntHeight);
      const CRRoofSurface* pAt = pFindSurfaceAt(pDoc, m_pntHeight, true, nullptr);
      const double dPitch = pAt ? pAt->dGetPlaneAngle() : (pDoc ? pDoc->dGetCommonDouble(kCommonRealRoofPitch) : 0);
      const double dWall = dWallHeightAt(pDoc, m_pntHeight);
      double dProposed = 0;
      // The proposal is the project's wall height for an eaves surface, the fixed roof height when
      // that setting is on, and otherwise a height worked out from pitch, thickness and wall
      // height.
      if (s && s->nGetSurfaceType() == kKindEaves && pDoc)
        dProposed = pDoc->dGetCommonDouble(kCommonRealWallHeight);
      else if (pDoc && pDoc->nGetCommonShort(kCommonShortFixedHeight) != 0)
        dProposed = pDoc->dGetCommonDouble(kCommonRealRoofHeight);
      else {
        int nThickness = 0;
        if (auto* pRecords = TRService<CRDocDesignRecordServices>::Get(); pRecords && pDoc)
          nThickness = pRecords->nGetDimensionValue(*pDoc, 0);
        dProposed = dPitchHeight(dPitch, nThickness, 0, dWall);
      }
      vAskDecorated<CRInpFunctionDecorator, CRInpSurfHeight>(IDS_PLANE_MACRO_PROMPT_HEIGHT, kKindLength, dProposed,
                                                             dPitch, dWall, 0);
      vGoTo(EStep::kHeightValue);
      return;
    }
    case EStep::kHeightValue:
      vStopBand();
      m_pntHeight.z = LastEvent().dValue;
      break;
  }
  // Both ways to a height, typed at once or entered for a clicked point, break out of the switch
  // to here.
  vAcceptGroup();
  vRestart(false);
}

void CRCmdAutoPlanes::vOnClose() {
  vSetUndoAllowed(true);
  CVogDoc* pDoc = pGetCommandDoc();
  for (CRObAr* pList : {&m_aAccepted, &m_aGroup}) {
    for (CObject* o : *pList) {
      auto* p = static_cast<CRRoofPlane*>(o);
      // Taken out of the document before the delete, while the pointer is still valid.
      p->vRemove(pDoc);
      delete p;
    }
    pList->RemoveAll();
  }
  if (CRPntBuffer* pBuffer = pActivePntBuffer()) pBuffer->vClear();
}

void CRCmdAutoPlanes::vTerminate() {
  vStopBand();
  vOnClose();
  if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->vRecalc(kRecalcRoof);
  vUpdateViews();
}

void CRCmdAutoPlanes::vStepBack() {
  // Surfaces are not shifted until vAcceptGroup, so going back has no height to restore.
  if (m_nStep != static_cast<short>(EStep::kHeightValue)) return;
  vStopBand();
  vRestart(true);
}

void CRCmdAutoPlanes::vOnEscape() {
  vStopBand();
  // In the value step Escape returns to the point; before that it drops the planes, settled groups
  // included, and ends the command.
  if (m_nStep >= static_cast<short>(EStep::kHeightValue)) {
    vRestart(true);
    return;
  }
  vOnClose();
  if (CVogDoc* pDoc = pGetCommandDoc()) {
    pDoc->pRefillAllTrusses();
    pDoc->vRecalc(kRecalcRoof);
  }
  vUpdateViews();
  vEnd();
}

void vAddAutoPlanesCommand(CRCommandTable& table) {
  table.vAdd(
      ID_CMD_AUTO_PLANES,
      [](const CRInputEvent& ev) {
        if (bIsCurrentCommand(ev.nID)) return;
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        CRAutoPlanesDlg dlg(pDoc);
        dlg.setWindowTitle(dlgutil::ToQ(sGetMenuText(ev.nID, 0)));
        if (dlg.DoModal() != IDOK) return;
        CObArray walls;
        if (pDoc->m_pSelection) pDoc->m_pSelection->vGetByCode(kClassWall, &walls);
        if (walls.IsEmpty() && pDoc->pGetWallAr())
          for (CObject* o : *pDoc->pGetWallAr()) walls.Add(o);
        const double dEngine = dlg.m_dEngineValue;
        const double dPitch = dlg.m_dPitch;
        // The lambda holds ev and walls by reference, so it has to run before this handler
        // returns.
        GetCommandEngine().vStartCommand(ev.nID, false, [&ev, &walls, dEngine, dPitch]() {
          return new CRCmdAutoPlanes(ev.nID, walls, dEngine, dPitch);
        });
      },
      &bNotFloorMode, &bIsCurrentCommand);
}
