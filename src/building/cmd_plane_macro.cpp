/*
 * Builds a roof from a macro chosen in a dialog, then sets its height. vDo first collects the
 * points in m_aPnts, with m_nPnts as both their count and the index of the next one, and hands
 * them to the macro as its outline. From kHeightPoint on the planes exist in the project, and
 * bRoofBuilt tells vStepBack and vOnEscape that they must be removed before points are asked
 * again. The height comes as a typed number or as a clicked point followed by a value, and each of
 * these ways ends in kFinish. The command owns the macro from the dialog until vTerminate.
 */
#include "building/cmd_plane_macro.h"

#include <cmath>

#include "building/shown_items.h"
#include "building/truss_macro_run.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "dialogs/plane_macro_dlg.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "opengl/roof_3d.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "roof/plane_macro.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "util/format.h"
#include "views/vogview.h"
#include "walls/wall.h"

IMPLEMENT_DYNAMIC(CRCmdPlaneMacro, CRCommand)

namespace {

// A clicked point this close to a surface's base line lies on its eaves.
constexpr double kEavesReach = 1.0;

// The distance is taken to the base segment, not to its endless extension, so a point in line with
// the eaves but beyond their end does not count.
bool bOnEavesEdge(const CRRoofSurface& surface, const CGPoint& pnt) {
  CGLine base;
  surface.vGetBaseLine(base);
  return base.dDistToSeg(pnt) < kEavesReach;
}

}  // namespace

// The top height of the wall nearest the point (0 without walls).
double dWallHeightAt(CVogDoc* pDoc, const CGPoint& pnt) {
  CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  if (!pWalls) return 0;
  const CRWall* pBest = nullptr;
  double dBest = 0;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    const auto* pWall = static_cast<const CRWall*>(pWalls->GetAt(i));
    if (!pWall) continue;
    // Walls are compared by the distance to their segment between start and end. On a tie the wall
    // met first is kept, because only a smaller distance replaces it.
    const double d = CGLine(pWall->PntStart, pWall->PntEnd).dDistToSeg(pnt);
    if (!pBest || d < dBest) {
      pBest = pWall;
      dBest = d;
    }
  }
  return pBest ? pBest->dGetHeightAt(1, pnt) : 0;
}

// A typed height: a single number, not a point.
bool bTypedHeight(const CRInputEvent& ev, double& dHeight) {
  // A number can arrive in two forms: as a value, or as text typed where a point was expected.
  // Text with a separator is a point: "1200,500" and "@300<45" are refused, while "2850" is read
  // as a height. dHeight is written only when the answer is true.
  if (ev.eKind == EInputKind::kValue) {
    dHeight = ev.dValue;
    return true;
  }
  if (ev.eKind != EInputKind::kTypedPoint || ev.sText.IsEmpty()) return false;
  const CString s = ev.sText;
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] == ',' || s[i] == ';' || s[i] == '<' || s[i] == '@') return false;
  dHeight = dTextToDouble(s.c_str());
  return true;
}

// The dialog step comes last, since it can end the command on Cancel; the insert point and the
// display settings are dealt with before it.
CRCmdPlaneMacro::CRCmdPlaneMacro(UINT nID) {
  m_nID = nID;
  m_nPnts = 0;
  m_aPnts.RemoveAll();
  // Kept so that vOnEscape can put the insert point back where it was before the command moved it.
  if (CVogView* pView = pActivePlanView()) m_pntSavedInsert = pPlanLink()->InsertPnt(pView);
  vShowTitle(nID);
  // The planes must be visible while the roof is built.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) bShowRoofFaces(*pFrames, pDoc());
  vRunStep(EStep::kDialog);
}

// The QPointer turns null when the view has already deleted the picture as its child, so nothing
// is deleted twice.
CRCmdPlaneMacro::~CRCmdPlaneMacro() { delete m_pPicture; }

CVogDoc* CRCmdPlaneMacro::pDoc() const { return pGetCommandDoc(); }

// While the dialog step is current no id is taken, and the toggle never is, as this command sets
// no option for it.
bool CRCmdPlaneMacro::bInUse(UINT nID) const { return m_nStep > 0 && nID != ID_CMD_TOGGLE; }

bool CRCmdPlaneMacro::bRoofBuilt() const { return m_nStep >= static_cast<short>(EStep::kHeightPoint); }

// The old macro goes before the dialog opens, so after Cancel the pointer is null, which vDo takes
// as the sign to end. On OK the command takes over the chosen macro and frees it later.
void CRCmdPlaneMacro::vSelectAtPnt() {
  m_pMacro.reset();
  CRPlaneMacroDlg dlg(pDoc());
  if (dlg.DoModal() == IDOK) m_pMacro.reset(dlg.pGetChosenMacro());
}

bool CRCmdPlaneMacro::bPictureShown() const { return m_pPicture && !m_pPicture->isHidden(); }

void CRCmdPlaneMacro::vShowPicture(bool bShow) {
  if (!bShow) {
    if (m_pPicture) m_pPicture->hide();
    return;
  }
  CVogView* pView = pGetView() ? pGetView() : pActivePlanView();
  if (!pView || !m_pMacro) return;
  // The picture is made on first use and made anew when another view has become the target,
  // because it is a child widget of the view it lies on.
  if (!m_pPicture || m_pPicture->parentWidget() != pView) {
    delete m_pPicture;
    m_pPicture = new CRPlaneMacroPicture(pView);
    // Clicks pass through the picture to the plan, so points can be given underneath it.
    m_pPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The picture works with a bare pointer to the macro. Each path that replaces or frees the macro
  // hides the picture first; keep that order.
  m_pPicture->vSetMacro(m_pMacro.get());
  const int w = 160;
  const int h = 120;
  // Placed 24 pixels from the right edge, but never left of the view: a view 800 wide gives x 616,
  // one 150 wide gives 0.
  m_pPicture->setGeometry(std::max(0, pView->width() - w - 24), 4, w, h);
  m_pPicture->show();
  m_pPicture->raise();
}

void CRCmdPlaneMacro::vUpdateViews() {
  if (CVogDoc* p = pDoc())
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*p);
}

void CRCmdPlaneMacro::vAskNextPnt() {
  CVogView* pView = pActivePlanView();
  if (!pView || !m_pMacro) return;
  CRInput* pInput = nullptr;
  // The macro decides for each point, by its index from 0, whether a direction or a point is
  // asked. The prompt counts from 1, so index 0 is shown as point 1.
  if (m_pMacro->bAngleInput(m_nPnts)) {
    const CGPoint base = m_nPnts > 0 ? m_aPnts[m_nPnts - 1] : CGPoint();
    pInput = new CRInpAngle(IDS_PLANE_MACRO_PROMPT_ANGLE, kKindAngle, 0, base);
  } else {
    CString sFormat = sLoadString(IDS_PLANE_MACRO_PROMPT_PNT);
    // Without a catalogue text the built-in one keeps the %d that the formatting below relies on.
    if (sFormat.IsEmpty()) sFormat = "Point %d:";
    pInput = new CRInpPnt(CString::Formatted(sFormat.c_str(), m_nPnts + 1), kKindLength);
  }
  pPlanLink()->vSetInput(pView, pInput, true);
}

// Must run before m_nPnts is raised, since that index selects the kind of input. A direction
// becomes a point kAngleReach away from the previous one: from (1000,0) an angle of 90 gives
// (1000,400).
CGPoint CRCmdPlaneMacro::pntGetInput() const {
  const CRInputEvent& ev = LastEvent();
  if (m_pMacro && m_pMacro->bAngleInput(m_nPnts)) {
    const CGPoint prev = m_nPnts > 0 ? m_aPnts[m_nPnts - 1] : CGPoint();
    const double a = ev.dValue * dPI / 180.0;
    return CGPoint(prev.x + kAngleReach * std::cos(a), prev.y + kAngleReach * std::sin(a), prev.z);
  }
  return ev.pnt;
}

double CRCmdPlaneMacro::dProposeHeight(const CGPoint& pnt, bool& bDialog) const {
  CVogDoc* p = pDoc();
  const CRRoofSurface* pSurface = pFindSurfaceAt(p, pnt, true, nullptr);
  // A first answer that the cases below may override: the height dialog opens where there is no
  // surface, or where the point lies on one away from its eaves.
  bDialog = pSurface && !bOnEavesEdge(*pSurface, pnt);
  if (!pSurface) bDialog = true;
  // Such a macro supplies the height itself, so this comes before all other sources.
  if (m_pMacro && m_pMacro->bSkipHeightMatch()) {
    bDialog = false;
    return m_pMacro->dGetHeightAt(pnt);
  }
  // The macro's own planes say nothing about the height wanted, so they are treated like an empty
  // spot. The project's fixed height is used if that setting is on; otherwise the height follows
  // from the pitch and the nearest wall's top.
  if (!pSurface || (m_pMacro && m_pMacro->bOwnsSurface(pSurface))) {
    if (p && p->nGetCommonShort(kCommonShortFixedHeight) != 0) return p->dGetCommonDouble(kCommonRealRoofHeight);
    const double dPitch = pSurface ? pSurface->dGetPlaneAngle() : (p ? p->dGetCommonDouble(kCommonRealRoofPitch) : 0);
    int nThickness = 0;
    if (auto* pRecords = TRService<CRDocDesignRecordServices>::Get(); pRecords && p)
      nThickness = pRecords->nGetDimensionValue(*p, 0);
    return dPitchHeight(dPitch, nThickness, 0, dWallHeightAt(p, pnt));
  }
  // The point lies on a roof that is not the macro's: that roof's height there is proposed, so the
  // two can meet, and no dialog is needed. vSetPointHeight writes into the point, hence the copy.
  bDialog = false;
  CGPoint q = pnt;
  pSurface->vSetPointHeight(q);
  return q.z;
}

void CRCmdPlaneMacro::vDo() {
  CVogDoc* p = pDoc();
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kDialog:
      vSelectAtPnt();
      if (!m_pMacro) {
        // Cancelled: the command ends.
        vEnd();
        return;
      }
      vShowPicture(true);
      vGoTo(EStep::kAskPoints);
      [[fallthrough]];
    case EStep::kAskPoints:
      vAskNextPnt();
      vGoTo(EStep::kPoint);
      return;
    case EStep::kPoint: {
      // Both this answer and pntGetInput depend on the index of the point just given, so they come
      // before the count is raised.
      const bool bAngle = m_pMacro->bAngleInput(m_nPnts);
      const CGPoint pnt = pntGetInput();
      m_aPnts.Add(pnt);
      ++m_nPnts;
      // A direction leaves the insert point and the band where they are; only a real point moves
      // them.
      if (!bAngle) {
        vPutActiveInsertPnt(pnt);
        vStartBand(pnt);
      }
      // The step stays kPoint until the macro has enough points: with three needed, the first two
      // ask again and the third goes on to kBuild.
      if (m_nPnts < m_pMacro->m_nPointCount) {
        vAskNextPnt();
        return;
      }
      vRunStep(EStep::kBuild);
      return;
    }
    case EStep::kBuild: {
      vShowPicture(false);
      vStopBand();
      // Taken before the macro touches the project. Undo then stays locked until the roof is
      // finished, removed or refused.
      vAddUndo();
      vSetUndoAllowed(false);
      m_pMacro->vSetOutline(m_aPnts);
      // Zero means built; any other value is the id of the message that tells the user why not.
      const UINT nRefusal = m_pMacro->nBuildChecked();
      if (nRefusal != 0) {
        // Nothing was built: the same macro asks its points again.
        nMessageBox(nRefusal, MB_OK | MB_ICONWARNING);
        vSetUndoAllowed(true);
        m_aPnts.RemoveAll();
        m_nPnts = 0;
        vShowPicture(true);
        vRunStep(EStep::kAskPoints);
        return;
      }
      m_pMacro->vSetCurrentLayer();
      if (p) p->vRecalc(kRecalcRoof);
      vUpdateViews();
      if (m_pMacro->bNoHeight()) {
        vEnd();
        return;
      }
      CRRoofSurface* pFirst = m_pMacro->pGetFirstSurface();
      // Without a surface there is nothing whose height could be set, so the height questions are
      // skipped.
      if (!pFirst) {
        vRunStep(EStep::kFinish);
        return;
      }
      if (pView)
        pPlanLink()->vSetInput(pView,
                               pNewPntOrHeightInput(p, IDS_PLANE_MACRO_PROMPT_PNT_OR_HEIGHT, pFirst->dGetPlaneAngle(),
                                                    pFirst->pGetParent()),
                               true);
      vGoTo(EStep::kHeightPoint);
      return;
    }
    case EStep::kHeightPoint: {
      const CRInputEvent& ev = LastEvent();
      double dHeight = 0;
      if (bTypedHeight(ev, dHeight)) {
        // A typed height comes without a place in the plan, so it is applied at the base start of
        // surface 0, or of the first surface there is when slot 0 is empty.
        if (CRRoofSurface* s = m_pMacro->pGetSurface(0) ? m_pMacro->pGetSurface(0) : m_pMacro->pGetFirstSurface())
          s->vGetBaseStart(m_pntHeight);
        m_pntHeight.z = dHeight;
        m_pMacro->vMatchHeight(m_pntHeight);
        if (p) p->vRecalc(kRecalcAll);
        vRunStep(EStep::kFinish);
        return;
      }
      m_pntHeight = ev.pnt;
      vPutActiveInsertPnt(m_pntHeight);
      vStartBand(m_pntHeight);
      bool bDialog = false;
      const double dProposed = dProposeHeight(m_pntHeight, bDialog);
      const CRRoofSurface* pSurface = pFindSurfaceAt(p, m_pntHeight, true, nullptr);
      const double dPitch = pSurface ? pSurface->dGetPlaneAngle() : (p ? p->dGetCommonDouble(kCommonRealRoofPitch) : 0);
      vAskDecorated<CRInpFunctionDecorator, CRInpSurfHeight>(IDS_PLANE_MACRO_PROMPT_HEIGHT, kKindLength, dProposed,
                                                             dPitch, dWallHeightAt(p, m_pntHeight), 0);
      if (bDialog && p) CRInput::vAutoFunction(p);
      vGoTo(EStep::kHeightValue);
      return;
    }
    case EStep::kHeightValue:
      vStopBand();
      // Only z is replaced; x and y remain those of the point clicked in the step before.
      m_pntHeight.z = LastEvent().dValue;
      m_pMacro->vMatchHeight(m_pntHeight);
      vGoTo(EStep::kFinish);
      [[fallthrough]];
    case EStep::kFinish:
      // Reached after a typed height, after a height at a point, and directly when there was no
      // surface. The planes are adjusted first, so the trusses are attached to their final
      // position.
      m_pMacro->vAdjustPlanes();
      m_pMacro->vRefreshSurfaces();
      m_pMacro->vAttachTrusses();
      if (p) {
        p->vSetChanged();
        p->vRecalc(kRecalcAll);
        p->vUpdateExtents();
      }
      vUpdateViews();
      vEnd();
      return;
  }
}

void CRCmdPlaneMacro::vRemoveRoof() {
  if (!m_pMacro) return;
  m_pMacro->vRemovePlanes();
  if (CVogDoc* p = pDoc()) {
    // The trusses are refilled after the planes are gone and before the roof is recalculated.
    p->pRefillAllTrusses();
    p->vRecalc(kRecalcRoof);
  }
  vUpdateViews();
}

// Takes back one point. With none given it returns to the dialog. With the roof built the planes
// go first and the last point with them: after three points, two remain and the third is asked
// again.
void CRCmdPlaneMacro::vStepBack() {
  if (m_nPnts == 0) {
    vShowPicture(false);
    vRunStep(EStep::kDialog);
    return;
  }
  if (bRoofBuilt()) {
    vRemoveRoof();
    vSetUndoAllowed(true);
    vShowPicture(true);
  }
  // There is at least one point here, because the case of none has returned above.
  m_aPnts.RemoveAt(m_aPnts.GetSize() - 1);
  --m_nPnts;
  if (m_nPnts == 0)
    vStopBand();
  else
    vStartBand(m_aPnts[m_nPnts - 1]);
  vAskNextPnt();
  vGoTo(EStep::kPoint);
}

// Drops all points. A built roof is removed and its points are asked again for the same macro;
// before that, Escape leads back to the dialog, and in the dialog step it ends the command.
void CRCmdPlaneMacro::vOnEscape() {
  vPutActiveInsertPnt(m_pntSavedInsert);
  vStopBand();
  vShowPicture(false);
  if (m_nStep == static_cast<short>(EStep::kDialog)) {
    vEnd();
    return;
  }
  // Remembered now because the target step is chosen after the roof has been removed.
  const bool bBuilt = bRoofBuilt();
  if (bBuilt) {
    vRemoveRoof();
    vSetUndoAllowed(true);
  }
  m_aPnts.RemoveAll();
  m_nPnts = 0;
  vGoToQueued(bBuilt ? EStep::kAskPoints : EStep::kDialog);
}

// The picture is hidden before the macro it shows is freed. Undo is allowed again in case the
// command ends while a built roof still waits for its height.
void CRCmdPlaneMacro::vTerminate() {
  vShowPicture(false);
  vStopBand();
  vSetUndoAllowed(true);
  m_pMacro.reset();
}

void vAddPlaneMacroCommand(CRCommandTable& table) {
  vAddPlanCommand<CRCmdPlaneMacro>(table, ID_CMD_PLANE_MACRO, &bNotFloorMode);
}
