// CRCmdRotate (32775) turns the selection about a centre point: the angle is
// typed (the last one offered as default), or clicked, when it is the
// direction of the clicked point as seen from the centre. A point selection
// turns only its picked points. One undo step, recorded just before the
// selection turns (a rotation left with Esc leaves the undo history alone);
// then back to the selection command.
#pragma once

#include <memory>

#include "commands/command.h"
#include "model/obarray.h"
#include "platform/string_ids.h"

enum : UINT {
  IDS_ROTATE_PROMPT_CENTRE = IDS_PROMPT_START_POINT,    // the centre of the rotation
  IDS_ROTATE_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,  // the angle
};

class CRCmdRotate : public CRCommand {
  DECLARE_DYNAMIC(CRCmdRotate)

 public:
  enum class EStep : short { kAsk = 0, kCentre = 1, kAngle = 2 };

  CRCmdRotate(UINT nID, UINT nPrevID, CRSelAr* pSel);
  ~CRCmdRotate() override;

  void vOnReturn() override { vDo(); }
  void vOnEscape() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  bool bMayPick(CRObject* pObj) override;
  bool bAllowUndo() override { return false; }

  // Turns the selection about the centre as one undo step and goes back to the selection command.
  void vApplyRotation(double dAngle);

  // The last angle, for the whole program run.
  static double s_dLastAngle;

  std::unique_ptr<CRSelAr> m_pSel;
  UINT m_nPrevID = 0;
  CGPoint m_pntCentre;
};
