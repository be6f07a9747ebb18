/*
 * Places a ready-made wall outline in three steps: the dialog supplies the macro, a point places
 * it, and an angle turns it before its walls are made. The outline is previewed in XOR from the
 * current step, cursor, placement point and angle. All code that changes one of these while the
 * preview is visible must first hide it with vShowPreview(false) and may then show it again;
 * otherwise the old outline stays on the plan. Mouse moves only steer the preview, while the final
 * point and angle come from the input events handled in vDo.
 */
#include "building/cmd_wall_macro.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/input.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "dialogs/wall_macro_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "util/log.h"
#include "views/vogview.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"

IMPLEMENT_DYNAMIC(CRCmdMacro, CRCommand)

namespace {

// The main frame's test flag whose values above 1 show the developer's trace boxes.
constexpr int kTestFlagTrace = 40;

// Shows nothing unless the host supplies a test-flag function and the flag is above 1.
void vTraceBox(const char* psz) {
  const auto& fn = GetCommandHost().m_fnTestFlag;
  if (fn && fn(kTestFlagTrace) > 1) nMessageBoxText(psz, MB_OK);
}

}  // namespace

CRCmdMacro::CRCmdMacro(UINT nID) {
  vWriteLog(0, "CRCmdMacro::CRCmdMacro");
  m_nID = nID;
  CVogDoc* p = pDoc();
  if (!p || !p->bEnsureWallType()) {
    vTraceBox("Har inga v\xC3\xA4ggtyper");
    vEnd();
    return;
  }
  vShowTitle(nID);
  // Opens the dialog at once, from within the constructor.
  vRunStep(EStep::kDialog);
}

CRCmdMacro::~CRCmdMacro() = default;

CVogDoc* CRCmdMacro::pDoc() const { return pGetCommandDoc(); }

bool CRCmdMacro::bInUse(UINT nID) const {
  vWriteLog(1, "CRCmdMacro::bInUse");
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_TOGGLE || nID == ID_CMD_RETURN;
}

void CRCmdMacro::vUpdateViews() {
  if (CVogDoc* p = pDoc())
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*p);
}

void CRCmdMacro::vOnProperties() {
  vWriteLog(0, "CRCmdMacro::vOnProperties");
  vTraceBox("Skapar dialogobjektet");
  CRWallMacroDlg dlg(pDoc());
  vTraceBox("DoModal");
  if (dlg.DoModal() == IDOK) {
    // The command takes ownership of the macro, which therefore outlives the dialog. The pointer
    // may be null, and vDo checks for that.
    m_pMacro.reset(dlg.pGetChosenMacro());
    if (m_pMacro) m_pMacro->vSetAngle(m_dAngle);
    if (CVogDoc* p = pDoc()) p->vSetChanged();
  } else {
    // With the macro gone, vDo sees that the dialog was cancelled and does not ask for a point.
    m_pMacro.reset();
    vEnd();
  }
  vUpdateViews();
}

// The step decides the position: the outline follows the cursor until the point is given, then
// stays at the placement point and only turns.
bool CRCmdMacro::bDrawMacro(CRDrawContext* pCtx) {
  vWriteLog(1, "CRCmdMacro::vDrawMacro");
  if (!m_pMacro || !pCtx) return false;
  switch (eGetStep<EStep>()) {
    case EStep::kPoint:
      m_pMacro->vDrawAt(pCtx, m_pntCursor);
      return true;
    case EStep::kAngle:
      m_pMacro->vDrawAt(pCtx, m_pntPlace);
      return true;
    default:
      return false;
  }
}

void CRCmdMacro::vShowPreview(bool bShow) {
  // Drawn in XOR: drawing the outline again erases it, so only a change of
  // state draws; an outline never drawn is never "erased" onto the plan.
  if (bShow == m_bPreviewShown) return;
  CVogView* pView = pActivePlanView();
  // Returning here leaves the flag alone, since nothing on the screen has changed.
  if (!pView || !pPlanLink() || !m_pMacro) return;
  bool bDrawn = false;
  pPlanLink()->vWithEraseDC(pView, [this, &bDrawn](CDC& dc, const CRDrawView& view) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    bDrawn = bDrawMacro(&ctx);
  });
  // The callback reports whether an outline was really drawn; at the dialog step none is, and the
  // flag must not change.
  if (bDrawn) m_bPreviewShown = bShow;
}

void CRCmdMacro::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vWriteLog(1, "CRCmdMacro::vDraw");
  CRCommand::vDraw(pDC, pCtx);
  // The paint starts from a clean picture.
  m_bPreviewShown = false;
  if (!pDC || !pCtx || !pActivePlanView()) return;
  // The paint draws with the same XOR mode as the preview, so that a later vShowPreview(false) can
  // erase what was drawn here. The old mode is put back for whoever uses the device context next.
  const int nOldRop = pDC->SetROP2(R2_XORPEN);
  m_bPreviewShown = bDrawMacro(pCtx);
  pDC->SetROP2(nOldRop);
}

void CRCmdMacro::vAskPoint() { ::vAskPoint(IDS_WALL_MACRO_PROMPT_POINT); }

void CRCmdMacro::vDo() {
  vWriteLog(0, "CRCmdMacro::vDo");
  CVogDoc* p = pDoc();
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kDialog:
      vOnProperties();
      // After Cancel the command has already ended, so it must not move on to the point step.
      if (!m_pMacro) return;
      vAskPoint();
      vGoTo(EStep::kPoint);
      m_pntCursor = m_pntPlace;
      return;
    case EStep::kPoint: {
      // Hidden while the step is still kPoint, because bDrawMacro would otherwise draw at the
      // placement point and leave the outline at the cursor.
      vShowPreview(false);
      m_pntPlace = LastEvent().pnt;
      if (pView) {
        // Kept so that Escape in the angle step can put the insertion point back.
        m_pntSavedInsert = pPlanLink()->InsertPnt(pView);
        pPlanLink()->InsertPnt(pView) = m_pntPlace;
        // A point at an outline corner of a wall moves onto the wall's end.
        if (CRPntBuffer* pBuffer = pPlanLink()->pGetPntBuffer(pView)) {
          CRObject* pObj = nullptr;
          short nCode = 0;
          if (pBuffer->bPickObjAt(m_pntPlace, false, pObj, nCode) && nCode == kClassWall)
            if (auto* pWall = dynamic_cast<CRWall*>(pObj)) pWall->nSnapOnWall(m_pntPlace, -9999.0);
        }
        // Created after the snap, so the angle is measured from the point on the wall, with the
        // current angle passed along.
        pPlanLink()->vSetInput(pView, new CRInpAngle(IDS_WALL_MACRO_PROMPT_ANGLE, kKindAngle, m_dAngle, m_pntPlace),
                               true);
      }
      vGoTo(EStep::kAngle);
      vShowPreview(true);
      return;
    }
    case EStep::kAngle:
      vShowPreview(false);
      // Replaces the angle the preview last had from the mouse, so a typed value wins over the
      // cursor's position.
      m_dAngle = LastEvent().dValue;
      if (m_pMacro) {
        m_pMacro->vSetAngle(m_dAngle);
        // Taken before the walls are made, so that one undo removes them all.
        vAddUndo();
        m_pMacro->vPlaceAt(m_pntPlace);
      }
      if (p) p->vRecalc(kRecalcWalls);
      vEnd();
      if (p) p->vUpdateExtents();
      GetCommandHost().vPostCommand(ID_ZOOM_EXTENTS);
      vUpdateViews();
      return;
  }
}

void CRCmdMacro::vOnMouseMove(UINT nFlags, CPoint point) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView || !pLink->bHasFocus(pView)) return;
  CRCommand::vOnMouseMove(nFlags, point);
  // Must come before the cursor and angle change below, as erasing repeats the outline exactly as
  // it was drawn.
  vShowPreview(false);
  const CGPoint raw = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, point));
  CGPoint snapped = raw;
  // A failed snap may have touched the output, so the raw point is put back.
  if (CRPntBuffer* pBuffer = pLink->pGetPntBuffer(pView); !pBuffer || !pBuffer->bSnapPnt(raw, snapped)) snapped = raw;
  m_pntCursor = snapped;
  if (eGetStep<EStep>() == EStep::kAngle) {
    CGPoint ortho;
    vOrthoSnap(pGetCommandDoc(), m_pntPlace, m_pntCursor, ortho);
    m_pntCursor = ortho;
    // A cursor on the placement point has no direction, so the outline keeps its last angle.
    // m_dAngle is not changed here; only the macro turns.
    if (m_pMacro && !m_pntCursor.bSame2D(m_pntPlace)) m_pMacro->vSetAngle(dGetDirection(m_pntPlace, m_pntCursor));
  }
  vShowPreview(true);
}

// In the angle step the coordinate display shows the direction from the placement point in
// degrees: with the cursor straight above it, 90.0 with a degree sign.
CString CRCmdMacro::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  if (m_nStep >= static_cast<short>(EStep::kAngle))
    return CString::Formatted("%6.1f\xC2\xB0", dGetDirection(m_pntPlace, pnt));
  return CRCommand::sGetCoordText(pnt, bThree);
}

// In the angle step Escape goes back one step, with the angle reset to 0 and the outline at the
// cursor again. In the other steps it ends the command.
void CRCmdMacro::vOnEscape() {
  vWriteLog(0, "CRCmdMacro::vOnEscape");
  vShowPreview(false);
  if (eGetStep<EStep>() != EStep::kAngle) {
    vEnd();
    return;
  }
  m_dAngle = 0;
  if (m_pMacro) m_pMacro->vSetAngle(0);
  vAskPoint();
  vPutActiveInsertPnt(m_pntSavedInsert);
  m_pntPlace = m_pntCursor;
  vGoTo(EStep::kPoint);
  vShowPreview(true);
}

void CRCmdMacro::vTerminate() {
  vWriteLog(0, "CRCmdMacro::vTerminate");
  // The outline has to be erased while the macro still exists, or it would stay on the plan after
  // the command.
  vShowPreview(false);
  GetCommandHost().vSetPrompt(CString());
}

void vAddWallMacroCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdMacro>(table, ID_CMD_WALL_MACRO); }
