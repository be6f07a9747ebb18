// CRInput: the base of the inputs through which a command asks for its values.
// The plan view owns its current input and hands it every mouse button, typed
// character and key-down (commands/view_input.h). The input shows a prompt in
// the command bar, filters and echoes typed characters, reads typed numbers and
// coordinates and takes clicks; when its value is complete it hands the
// command an event (CRInputEvent: the step, next step, Enter or Esc, and the
// value) through the host's queue, never by calling the command.
//
// Every input has four mouse behaviours of its own: the temporary zoom and pan
// tools on the right and middle buttons, the context menu on a right click,
// moving the insertion point with Alt and a left click, and opening a truss's
// drawing with a double click. A plain CRInput is the idle input of the
// selection command.
#pragma once

#include "commands/input_event.h"
#include "geometry/point.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRCommand;
class CRCommandTable;
class CRTruss;
class CVogDoc;
class CVogView;

class CRInput {
 public:
  // bResetCursor: the view shows the standard arrow and the command's marker goes off.
  // The plain input a view makes for itself leaves both alone.
  explicit CRInput(bool bResetCursor = false);
  virtual ~CRInput();
  CRInput(const CRInput&) = delete;
  CRInput& operator=(const CRInput&) = delete;

  // Point inputs switch the command's marker cross on.
  virtual bool bIsPntInput() const { return false; }
  // Each answers true when the input took the event.
  virtual bool bOnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) { return false; }
  virtual bool bOnLButtonUp(UINT nFlags, CPoint point);
  virtual bool bOnLButtonDblClk(UINT nFlags, CPoint point);
  virtual bool bOnRButtonDown(UINT nFlags, CPoint point);
  virtual bool bOnRButtonUp(UINT nFlags, CPoint point);
  virtual UINT nGetKeyFlags() const { return m_nKeyFlags; }
  virtual bool bOnKeyDown(UINT /*nChar*/, UINT /*nRepeat*/, UINT /*nFlags*/) { return false; }
  virtual void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags);
  virtual void vSetCoordMode(int /*nMode*/) {}
  // The function button of the command bar: the command's vOnFunction.
  virtual void vOnFunction();
  // The input itself; a decorator answers the input it wraps.
  virtual CRInput* pGetInput() { return this; }
  // Backspace, Tab, Enter and Esc only.
  virtual bool bAcceptChar(UINT nChar) const;
  // The event this input hands on for a step: the step's id and what
  // completed it, with the input's point, text and key flags, and the kind's
  // value (vFillEvent). A decorator answers the event of the input it wraps.
  virtual CRInputEvent MakeEvent(UINT nID, EInputKind eKind) const;
  // The kind's own value in the event; the base reads its text as a number.
  virtual void vFillEvent(CRInputEvent& ev) const;

  // Ends a temporary tool: the tool is terminated and deleted, the command it
  // suspended is current again.
  void vEndTempTool();
  bool bHasSuspended() const { return m_pSuspended != nullptr; }
  // The keyboard's context-menu key (or Shift+F10): the object menu of the
  // selection, or the whitespace menu when nothing is selected. The object
  // under the mouse is not picked: the keyboard does not point at one.
  void vOpenKeyboardContextMenu();
  // The Alt key is held.
  static bool bIsAltDown();
  // The typed text read as a number (0 when empty), without default.
  double dGetNumber() const;
  const CString& sGetText() const { return m_sText; }
  const CGPoint& pntGet() const { return m_pnt; }
  // Posts ID_CMD_FUNCTION when the document's settings 114 = 0, 253 != 0 and 208 = 0.
  static void vAutoFunction(CVogDoc* pDoc);

 protected:
  // Shows a prompt text in the command bar's prompt field (the typed text follows it).
  static void vShowPrompt(const CString& sText);
  // A client pixel as a model point of the active plan view.
  static CGPoint pntToModel(CPoint pixel);
  // Snaps a model point through the active view's point buffer.
  static bool bSnap(const CGPoint& pnt, CGPoint& snapped);
  // A left click after a pop-up menu closed without a choice: the selection
  // is drawn plainly and emptied, the flag cleared. True when that happened.
  static bool bEndClosedMenu();
  // The right-click context menu at the press point.
  void vOpenContextMenu();
  // Hands an event on to the current command: posted, so that the step runs
  // after the handler that completed the input has returned.
  static void vHandOn(const CRInputEvent& ev);
  void vHandOn(UINT nID, EInputKind eKind = EInputKind::kCommand) const { vHandOn(MakeEvent(nID, eKind)); }

 public:
  // Members, in order.
  UINT m_nKeyFlags = 0;
  CString m_sText;
  CString m_sPrompt;
  CGPoint m_pnt;
  CRCommand* m_pSuspended = nullptr;
};

// Whether a truss has its design file, and the path of its drawing (the PDF
// named after it in the project's folder). Waits for the truss design files
// (CRTruss::bHasKbiFile and the drawing's path); until a hook is installed a
// double click opens nothing.
using CRTrussDrawingHook = bool (*)(CRTruss* pTruss, CString& sPath);
CRTrussDrawingHook pSetTrussDrawingHook(CRTrussDrawingHook pfn);

// The ids the frame routes to the active view's input: the function button
// (32981) and the coordinate modes (32778, 32780, 32779; the command, then
// the input, then the document take the mode).
void vAddInputCommands(CRCommandTable& table);
