// CRCommand: the current interactive command of the main frame. Exactly one
// command is current; the plan view hands it every mouse move and lets it draw
// its rubber band last in every paint.
//
// Only the empty command exists so far: the command engine with its steps,
// marker cross and view switching replaces these no-op operations.
#pragma once

#include "platform/types.h"

class CDC;
class CRDrawContext;

class CRCommand {
 public:
  CRCommand() = default;
  virtual ~CRCommand() = default;
  CRCommand(const CRCommand&) = delete;
  CRCommand& operator=(const CRCommand&) = delete;

  // The main window closes.
  virtual void vOnClose() {}
  // The command's view lost the activation, or another view got it.
  virtual void vOnDeactivate() {}
  virtual void vOnViewSwitch() {}
  virtual void vOnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {}
  // The rubber band and the marker, drawn last in every paint of the view.
  virtual void vDraw(CDC* /*pDC*/, CRDrawContext* /*pCtx*/) {}
  virtual void vEnableMarker() {}
  virtual void vDisableMarker() {}
  // The catalogue text shown in the status bar for a command id.
  virtual UINT nGetMessageID(UINT nID) const { return nID; }
};
