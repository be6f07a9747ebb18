// The selection commands.
//
// CRCmdSel (32771) is the idle command: a click toggles the object under the
// cursor (a truss, a wall, a roof surface, a limit line, an opening or a roof
// section line; the commands derived from it pick trusses only), a dragged
// rectangle toggles every truss it catches (dragged to the right: window, only
// what lies inside; to the left: crossing, also what it touches). Holding
// Shift while dragging turns the rectangle with the drag direction. It never
// ends by itself; Esc only empties the selection.
//
// CRCmdSelArea (32840) picks single points of any object into the point
// selection that the move and rotate commands act on; Esc with nothing picked
// returns to the selection command.
#pragma once

#include "commands/command.h"
#include "commands/pickable.h"
#include "geometry/rect.h"

class CRCommandTable;

class CRCmdSel : public CRCommand {
  DECLARE_DYNAMIC(CRCmdSel)

 public:
  // The set-up, then picking for as long as the command runs: every press
  // and every release of the selection input is one event at kPick.
  enum class EStep : short { kSetUp = 0, kPick = 1 };

  explicit CRCmdSel(UINT nID);

  void vOnEscape() override;
  void vOnFunction() override;
  void vDrawBand() override;
  void vDo() override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  void vSetCurPnt(const CGPoint& pnt) override;
  bool bMayPick(CRObject* pObj) override;
  UINT nGetMessageID(UINT nID) const override;
  // Toggles the object under the point that bClickPicks takes and redraws it.
  virtual void vSelectAtPnt(const CGPoint& pnt);
  // Whether a click takes the object: any plan object of bIsClickPickable for
  // the idle command itself, only a plain truss for the commands derived from it.
  virtual bool bClickPicks(const CRObject* pObj, short nCode) const;
  // Toggles every truss the rectangle (in the frame turned by dAngle) catches.
  virtual void vSelectInRect(const CGRect& rect, bool bCrossing, double dAngle);

  // Whether the drag from the fixed point to pnt selects by crossing (leftwards in the rectangle's frame).
  bool bIsCrossing(const CGPoint& pnt) const;

  CGPoint m_pntDown;
  CGPoint m_pntUp;
  int m_bDrag = 0;
  CGPoint m_pntCorner2;
  CGPoint m_pntCorner4;
  double m_dAngle = 0;
  double m_dAngleOffset = 0;
  int m_bRotate = 0;
  int m_bRotateStart = 0;

 protected:
  // A press starts the band; a release toggles what the click or the rectangle caught.
  void vPick(const CRInputEvent& ev);
};

class CRCmdSelArea : public CRCommand {
  DECLARE_DYNAMIC(CRCmdSelArea)

 public:
  enum class EStep : short { kSetUp = 0, kPick = 1 };

  explicit CRCmdSelArea(UINT nID);

  void vOnEscape() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  bool bMayPick(CRObject* pObj) override;
  bool bAllowListSelect() override { return false; }
  void vAfterReload() override;

  CGPoint m_pntDown;
  CGPoint m_pntUp;
  int m_bDrag = 0;

 protected:
  // A press starts the band; a release picks the points of the rectangle or the click.
  void vPick(const CRInputEvent& ev);
};

// The selection commands the frame routes: 32771 and 32840 (each restarts
// its command; enabled with a document, checked while current) and select
// all (32884) and all trusses (33019).
void vAddSelectionCommands(CRCommandTable& table);

// The truss query dialog (CRSelQuery) the selection command's function button
// opens. Waits for the truss query dialog; until installed the button does nothing.
using CRSelQueryHook = void (*)();
CRSelQueryHook pSetSelQueryHook(CRSelQueryHook pfn);
