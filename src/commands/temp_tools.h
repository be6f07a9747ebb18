// The temporary button tools and the point-list base.
//
// CRCmdZoom and CRCmdPan interrupt whatever command runs while the right
// (zoom) or middle (pan) button is held; the input that started them hands
// the interrupted command back on release or Esc, exactly as it was. They are
// never installed through the main frame's command installation.
//
// CRCmdPnts collects a polyline of points, draws it in XOR as it grows and
// removes the last point on step back.
#pragma once

#include "commands/command.h"
#include "geometry/point_array.h"

class CRCmdButton : public CRCommand {
 public:
  explicit CRCmdButton(CRCommand* pSuspended);
  // The interrupted command keeps Esc, Enter, step back and the option.
  bool bInUse(UINT nID) const override;
  // No undo while the button is held: the interrupted command would miss
  // the reload of the objects it holds. Nor may they be deleted.
  bool bAllowUndo() override { return false; }
  bool bMayDelete(CRObject* pObj) override { return !m_pSuspended || m_pSuspended->bMayDelete(pObj); }
  virtual void vOnButtonUp(UINT /*nFlags*/, CPoint /*logical*/) {}
  virtual bool bWasClick() const { return true; }

  CRCommand* m_pSuspended;
};

class CRCmdZoom : public CRCmdButton {
 public:
  CRCmdZoom(const CGPoint& pnt, CRCommand* pSuspended);
  void vDrawBand() override;
  void vTerminate() override { vStopBand(); }
  void vOnDeactivate() override;
  void vOnButtonUp(UINT nFlags, CPoint logical) override;
  bool bWasClick() const override { return m_bClick != 0; }

  int m_bClick = 0;
  CGPoint m_pntPress;
  int m_nClickDist = 0;
};

class CRCmdPan : public CRCmdButton {
 public:
  CRCmdPan(const CGPoint& pnt, CRCommand* pSuspended);
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vTerminate() override;
  void vOnButtonUp(UINT nFlags, CPoint logical) override;
  bool bWasClick() const override { return false; }

  CGPoint m_pntPress;
  CGPoint m_pntOrigin;
};

class CRCmdPnts : public CRCommand {
 public:
  CRCmdPnts();
  void vOnEscape() override { vDropPnts(); }
  void vStepBack() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override { vDropPnts(); }
  bool bInUse(UINT nID) const override;

  void vAddPnt(const CGPoint& pnt);
  void vClearPnts(bool bErase);
  void vDropPnts() { vClearPnts(false); }

  CGPoint m_pntStart;
  CGPointArray m_aPnts;
};
