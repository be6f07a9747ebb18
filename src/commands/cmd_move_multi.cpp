/*
 * Runs press, drag and release as three steps of vDo. The press finds an object through
 * bFindTarget, records undo and keeps the object's mid point in m_pntSaved; the release places the
 * object. In between, vDrawBand moves the real object rather than a copy, so Esc and termination
 * must put m_pntSaved back before they clear m_pObj. Preview and release both take their position
 * from pntGetDropPnt, so the line lands where it was shown.
 */
#include "commands/cmd_move_multi.h"

#include <cmath>

#include "annotation/mline.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "model/view_link.h"
#include "platform/dc.h"

IMPLEMENT_DYNAMIC(CRCmdMoveMulti, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdMoveMultMLine, CRCmdMoveMulti)

namespace {

// Primitive kind of dimension lines in the point buffer.
constexpr WORD kKindMLine = 7;
// How far the picked line may turn from the target's direction and still land on it.
constexpr double kAlignDegrees = 1.0;

}  // namespace

bool CRCmdMoveMulti::bAlignOnTarget(const CRObject& picked, const CGPoint& pntPicked, const CRObject& target,
                                    CGPoint& out) {
  const double a = picked.dGetAngle();
  const double b = target.dGetAngle();
  // fmod keeps the sign of its first argument, so 360 is added and the remainder taken again to
  // land in 0 to 360. With a = 0.5 and b = 359.8 the difference -359.3 becomes 0.7, which is
  // accepted.
  const double d = std::fmod(std::fmod(a - b, 360.0) + 360.0, 360.0);
  if (d > kAlignDegrees) return false;
  CGPoint pntTarget;
  target.vGetMidPnt(pntTarget);
  // The picked line slides only along its own normal until it meets the target's line; it does not
  // shift along its length.
  return bIntersectDir(pntPicked, a + 90.0, pntTarget, b, out);
}

// Adds the cursor's travel since the press to the saved mid point. Saved at (100, 50), pressed at
// (120, 50) and now at (150, 80) gives (130, 80), so the line does not jump to the cursor. Every
// case without a usable target falls back to this point, and z is kept.
CGPoint CRCmdMoveMulti::pntGetDropPnt(const CGPoint& pnt) {
  const CGPoint plain(m_pntSaved.x + pnt.x - m_pntFix.x, m_pntSaved.y + pnt.y - m_pntFix.y, m_pntSaved.z);
  if (!m_pObj || m_pObj->bAcceptsPnt(pnt)) return plain;
  CRObject* pTarget = nullptr;
  if (!bFindTarget(pnt, pTarget) || !pTarget || pTarget == m_pObj) return plain;
  CGPoint aligned;
  if (!bAlignOnTarget(*m_pObj, m_pntSaved, *pTarget, aligned)) return plain;
  return CGPoint(aligned.x, aligned.y, m_pntSaved.z);
}

void CRCmdMoveMulti::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpSel>(IDS_MOVE_MULTI_PROMPT);
      vGoTo(EStep::kPress);
      return;
    case EStep::kPress: {
      // A release without a press, or a press beside every line, is ignored.
      if (ev.eKind != EInputKind::kPoint || !ev.bPressed) return;
      CRObject* pObj = nullptr;
      if (!bFindTarget(ev.pnt, pObj) || !pObj) return;
      m_pntFix = ev.pnt;
      m_pObj = pObj;
      // Recorded before the band starts, because the preview already changes the object.
      vAddUndo();
      m_pObj->vGetMidPnt(m_pntSaved);
      m_pntCur = ev.pnt;
      vStartBand(ev.pnt);
      vGoTo(EStep::kRelease);
      return;
    }
    case EStep::kRelease: {
      if (ev.eKind != EInputKind::kPoint || ev.bPressed) return;
      vStopBand();
      const CGPoint drop = pntGetDropPnt(ev.pnt);
      m_pObj->vPlaceAt(drop);
      m_pObj->vUpdate();
      m_pObj = nullptr;
      vFinishDrag(true);
      return;
    }
  }
}

void CRCmdMoveMulti::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !m_pObj) return;
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pLink) return;
  m_pObj->vSetRefPnt(pntGetDropPnt(m_pntCur));
  pLink->bWithEraseDC([&](CDC& dc, const CRDrawView& view) {
    CRDrawView ghost = view;
    // The copied view has no point buffer, so the ghost cannot be recorded there; the caller's
    // view stays as it was.
    ghost.m_pPntBuffer = nullptr;
    CRDrawContext ctx(dc, ghost, 3, nullptr);
    m_pObj->vDraw(&dc, &ctx, 3, 0);
  });
}

void CRCmdMoveMulti::vOnEscape() {
  if (eGetStep<EStep>() != EStep::kRelease) {
    vEnd();
    return;
  }
  vStopBand();
  if (m_pObj) m_pObj->vSetRefPnt(m_pntSaved);
  m_pObj = nullptr;
  vAbandonDrag(true);
}

void CRCmdMoveMulti::vTerminate() {
  if (eGetStep<EStep>() != EStep::kRelease) return;
  vStopBand();
  // The line goes back where it was: the drag was not finished.
  if (m_pObj) m_pObj->vSetRefPnt(m_pntSaved);
  m_pObj = nullptr;
  vAbandonDrag(false);
}

CRCmdMoveMultMLine::CRCmdMoveMultMLine(UINT nID) { vBegin(nID, false); }

bool CRCmdMoveMultMLine::bFindTarget(const CGPoint& pnt, CRObject*& pObj) {
  pObj = nullptr;
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return false;
  // The search is limited to dimension lines, and the filter is cleared again afterwards so that
  // it does not affect later searches in the same buffer.
  pBuffer->vClearKinds();
  pBuffer->vAddKind(kKindMLine);
  CRObject* pFound = nullptr;
  short nCode = 0;
  const bool bFound = pBuffer->bFindObjAt(pnt, pFound, nCode);
  pBuffer->vClearKinds();
  if (!bFound || !pFound || nGetClassCode(pFound) != kClassMLine) return false;
  pObj = pFound;
  return true;
}

void vAddMoveMultiCommand(CRCommandTable& table) {
  table.vAdd(
      ID_MOVE_MULTI_MLINE,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, [&ev]() { return new CRCmdMoveMultMLine(ev.nID); });
      },
      [](UINT) {
        CVogDoc* pDoc = pGetCommandDoc();
        return pDoc && pDoc->pGetMLineAr() && !pDoc->pGetMLineAr()->IsEmpty();
      },
      &bIsCurrentCommand);
}
