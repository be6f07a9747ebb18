// CRCommand: the base of every interactive command of the plan. A command is
// a step machine: it asks for one value at a time through an input that the
// plan view holds, and each finished input hands the command an event
// (CRInputEvent: the step it asks for and the value) through the queue of the
// command host; vOnEvent takes it and runs the step. Exactly one command is
// current; the selection command when nothing else runs.
//
// The base gives every command an XOR rubber band from a fixed point to the
// current point, an XOR marker cross at the snapped cursor position, the mouse
// move with snapping and the coordinates in the status bar, and an optional
// on/off option toggled by one menu command. Everything it draws is drawn in
// XOR, so drawing a figure a second time erases it; every routine that moves
// the band or the marker erases the old figure first.
//
// Step convention: step 0 is the set-up; the first vDo does it, creates the
// first input and moves to step 1. Esc at step 1 leaves the command; Esc at a
// later step starts the current object again. A command class names its steps
// with an enum class over m_nStep; a command that has asked to go back to the
// selection command has ended (bEnded) and takes no further events.
#pragma once

#include "commands/input_event.h"
#include "geometry/point.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDC;
class CRCommandTable;
class CRDrawContext;
class CRObject;
class CVogView;

class CRCommand : public CObject {
  DECLARE_DYNAMIC(CRCommand)

 public:
  CRCommand() = default;
  ~CRCommand() override = default;
  CRCommand(const CRCommand&) = delete;
  CRCommand& operator=(const CRCommand&) = delete;

  // The option the command points to; false when it has none.
  bool bGetToggle() const { return m_pToggle != nullptr && *m_pToggle != 0; }
  void vSetToggle(int nValue) {
    if (m_pToggle) *m_pToggle = nValue;
  }
  // The band from a fixed point to the cursor: on, and off (with the capture released).
  void vStartBand(const CGPoint& pnt);
  void vStopBand();
  // The marker cross follows the snap-cross option of the application.
  virtual void vEnableMarker();
  void vDrawMarker(const CGPoint& pnt);
  void vMoveMarker(const CGPoint& pnt);
  void vHideMarker();
  virtual void vDisableMarker();

  // The one entry of the events: the step ids reach the operations below
  // (32813 vDo, 32802 vOnReturn, 32799 vOnEscape, 32801 vStepBack, 32800 the
  // option), the event kept for the step to read (LastEvent). An ended
  // command ignores every event.
  virtual void vOnEvent(const CRInputEvent& ev);
  // The event of the step that runs (or ran last); a bare one before any.
  const CRInputEvent& LastEvent() const { return m_event; }
  // The command has asked to go back to the selection command.
  bool bEnded() const { return m_nStep == kStepEnded; }

  // The operations through which the main frame, the plan view, the document
  // and the inputs talk to whatever command is current, with harmless defaults.
  virtual void vOnEscape();
  virtual void vOnReturn() {}
  virtual void vStepBack() {}
  virtual void vOnTab(UINT /*nChar*/, UINT /*nRepeat*/, UINT /*nFlags*/) {}
  virtual void vOnBackspace(UINT /*nChar*/, UINT /*nRepeat*/, UINT /*nFlags*/) {}
  virtual void vOnFunction() {}
  // The band and the marker, drawn last in every paint of the view.
  virtual void vDraw(CDC* pDC, CRDrawContext* pCtx);
  virtual void vDrawBand();
  virtual void vDo() {}
  virtual void vOnMouseMove(UINT nFlags, CPoint point);
  virtual void vShowCoords(const CGPoint& pnt, bool bThree);
  virtual void vShowObjectInfo(const CGPoint& pnt);
  // The main frame is about to delete the command: it erases what it drew.
  virtual void vTerminate() {}
  virtual void vOnClose() {}
  // Whether the step commands 32799, 32800, 32801 and 32802 are offered.
  virtual bool bInUse(UINT /*nID*/) const { return false; }
  virtual void vRestart();
  virtual void vSetCoordMode(int /*nMode*/) {}
  virtual void vOnComboSelect() {}
  virtual void vBeforeReload() {}
  virtual void vAfterReload() {}
  virtual void vSetCurPnt(const CGPoint& pnt) { m_pntCur = pnt; }
  virtual void vOnViewSwitch();
  virtual void vOnDeactivate() {}
  virtual bool bMayPick(CRObject* /*pObj*/) { return true; }
  virtual bool bAllowListSelect() { return true; }
  virtual bool bNeedsRefresh() { return false; }
  virtual void vRefresh() {}
  virtual bool bAllowUndo() { return true; }
  virtual bool bMayDelete(CRObject* /*pObj*/) { return true; }
  // The catalogue text shown in the status bar and the tool tips for a command id.
  virtual UINT nGetMessageID(UINT nID) const { return nID; }
  virtual CString sGetCoordText(const CGPoint& pnt, bool bThree) const;

  // The plan view the command works in (set when installed) and its id.
  CVogView* pGetView() const { return m_pView; }
  void vSetView(CVogView* pView) { m_pView = pView; }
  UINT nGetID() const { return m_nID; }
  short nGetStep() const { return m_nStep; }

  // Members, in order.
  short m_nStep = 0;
  UINT m_nID = 0;
  int m_bBandStarted = 1;
  CGPoint m_pntFix;
  CGPoint m_pntCur;
  int m_bBand = 0;
  int m_bBandVisible = 1;
  int m_bSnap = 1;
  int* m_pToggle = nullptr;
  int m_bMarker = 0;
  int m_bMarkerShown = 0;
  CGPoint m_pntMarker;
  CVogView* m_pView = nullptr;

  // The step of an ended command.
  static constexpr short kStepEnded = -1;

 protected:
  // A command class's steps: an enum class over m_nStep (0 the set-up, 1 the
  // first input, and so on).
  template <class EStep>
  EStep eGetStep() const {
    return static_cast<EStep>(m_nStep);
  }
  template <class EStep>
  void vGoTo(EStep eStep) {
    m_nStep = static_cast<short>(eStep);
  }
  // Moves to the step and runs it at once: the way a step that is done asks
  // for the next value (or the next object) without waiting for an event.
  template <class EStep>
  void vRunStep(EStep eStep) {
    vGoTo(eStep);
    vDo();
  }
  // Moves to the step and lets it run from the command queue (32813), once
  // the event being handled is done: the way a step hands on to a step that
  // asks for a new input.
  template <class EStep>
  void vGoToQueued(EStep eStep) {
    vGoTo(eStep);
    vPostNextStep();
  }
  void vPostNextStep();
  // A window dragged with the mouse: a press starts the band at its point
  // (bDrag set, pntDown and pntUp there); the release clears bDrag, sets
  // pntUp and answers true, the window being pntDown..pntUp. Events that
  // bring no clicked point change nothing.
  bool bWindowDragged(const CRInputEvent& ev, int& bDrag, CGPoint& pntDown, CGPoint& pntUp);
  // The command is replaced while an object may be half entered: the band
  // goes, undo is allowed again and the command is back at its set-up step.
  void vDropObject();
  // Esc while an object is entered point by point: at eFirst, the step that
  // takes the object's first point, the command ends (true); at a later step
  // the band goes and the caller starts the object again (false).
  template <class EStep>
  bool bEscapeEnds(EStep eFirst) {
    if (eGetStep<EStep>() == eFirst) {
      vEnd();
      return true;
    }
    vStopBand();
    return false;
  }
  // The explicit end: the command posts 32814 (back to the selection
  // command) once and takes no more events until the frame deletes it.
  void vEnd();

  // Shows the command's name (the menu text of its id) in the command bar's title.
  void vShowTitle(UINT nID);
  // Draws the segment between two model points with the XOR pen on the active view.
  static void vDrawXorLine(const CGPoint& a, const CGPoint& b);
  // Whether the cursor lies inside the visible part of the active view.
  static bool bCursorInView();
  // The document's undo-allowed flag: set while the command waits for the
  // first input of an object, cleared while an object is half entered. The
  // command remembers whether it holds undo back: when it is replaced while
  // holding it, the engine gives the permission back (bHoldsUndo).
  void vSetUndoAllowed(bool bAllowed);
  // The opening steps of the commands that draw an object from a first point
  // (defined with the drawing helpers): the first point asked for (pntInsert
  // keeps the insertion point) with undo allowed while no object is begun;
  // then the first point taken from the last event, the next point asked for
  // from it with the band on, and undo held back until the object is done.
  void vAskFirstPointOfObject(CGPoint& pntInsert);
  void vTakeFirstPointOfObject(CGPoint& pntFirst);
  // A further point of an object from the last event: squared to pntFixed by
  // ortho mode, then snapped perpendicular to the drawing from it; the view's
  // insertion point moves there.
  CGPoint pntTakeNextPoint(const CGPoint& pntFixed);
  // Marks an undo point for this command just before it changes the project.
  void vAddUndo(int nKind = 0) const;
  // The start the point commands share: the id, no band yet, the command's
  // name as title, with bMarker the insertion marker, and step 0 run at once.
  void vBegin(UINT nID, bool bMarker);
  // The start of the commands that draw objects of one display item (defined
  // with the drawing helpers): the id and the command's name as title, the
  // item switched on in the active view, pOption as the option, no band yet,
  // and step 0 run at once.
  void vBeginDrawing(UINT nID, int nItem, int* pOption);
  // The commands that drag one thing at a time (step 0 asks for it). A drop:
  // the project is marked changed (with its extents when the dragged thing
  // can widen them), drawn anew, and the next drag is asked for at once.
  void vFinishDrag(bool bExtents);
  // A drag given up, after the band is gone and the thing is back: its undo
  // point goes; with bAskAgain (Esc) the views are drawn anew and the next
  // drag is asked for through the command queue.
  void vAbandonDrag(bool bAskAgain);

 public:
  // Whether this command's last word on undo was to hold it back.
  bool bHoldsUndo() const { return m_bHoldsUndo; }

 private:
  CRInputEvent m_event;
  bool m_bHoldsUndo = false;
};

// The ids the frame routes to the current command: the steps (32813, 32802,
// 32799, 32801) and the option (32800), each enabled when the command uses
// it (bInUse).
void vAddStepCommands(CRCommandTable& table);
// Registers a plan command the usual way: its id starts a new command made
// by pfnCreate (another running command is replaced; the same one goes on),
// offered while a document is open (or as pfnEnabled says) and checked while
// it runs.
using FnPlanCommandState = bool (*)(UINT nID);
void vAddPlanCommand(CRCommandTable& table, UINT nID, CRCommand* (*pfnCreate)(UINT nID),
                     FnPlanCommandState pfnEnabled = nullptr);
template <class TCmd>
void vAddPlanCommand(CRCommandTable& table, UINT nID, FnPlanCommandState pfnEnabled = nullptr) {
  vAddPlanCommand(
      table, nID, [](UINT n) -> CRCommand* { return new TCmd(n); }, pfnEnabled);
}
// The check mark of a command's menu item: a document is open and the current
// command was started with this id.
bool bIsCurrentCommand(UINT nID);

// The snap-cross option of the application ("InfoSettings", "SnapCross", default 1).
bool bGetSnapCrossOption();
void vSetSnapCrossOption(bool bOn);
