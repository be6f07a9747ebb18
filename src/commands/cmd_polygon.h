// CRCmdPolygon (33135) draws a closed polygon point by point: entering the
// last point or the first point again closes it; a polygon of three or more
// points goes into the project as one undo step, shaped by the project's
// polygon settings. The band shows the closed polygon as it would be. The
// option (32800) opens the polygon dialog on the new polygon first.
#pragma once

#include "commands/command.h"
#include "geometry/point_array.h"

class CRCommandTable;

class CRCmdPolygon : public CRCommand {
  DECLARE_DYNAMIC(CRCmdPolygon)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kNext = 2 };

  explicit CRCmdPolygon(UINT nID);

  void vDo() override;
  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDrawBand() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_STEP_BACK || m_nStep > 1; }
  void vStepBack() override;

  // The building commands built on this one replace these two.
  virtual void vShowObjects();
  virtual void vCreateObject();

  // The option: the polygon dialog on a new polygon (on at start).
  static int s_bOption;

  CGPoint m_pntStart;
  CGPointArray m_aPnts;

 private:
  // The recorded segments taken out of the point buffer again.
  void vForgetSegments();
  void vRestart() override;
};

void vAddPolygonCommand(CRCommandTable& table);
